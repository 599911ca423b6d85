#include "app/programend.h"
#include "tests/support/windowfixture.h"

#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>

#include <csignal>
#include <vector>

// The program told to stop, or the desktop session ending: the game ends as
// a confirmed exit would, its options written first, but nobody is asked,
// nothing rolls, and nothing can hold the end up.
class ProgramEndTest : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    int left = 0;
    std::vector<int> rollSteps;

    std::unique_ptr<ProgramEnd> programEnd()
    {
        return std::make_unique<ProgramEnd>(
            [this] { form->writeOptions(); }, [this] { form->endWithoutAsking(); }, [this] { ++left; });
    }

private slots:
    void init()
    {
        openWindow();
        left = 0;
        rollSteps.clear();
        form->setRollStepObserver([this](int h) { rollSteps.push_back(h); });
        // A colour count chosen in this run: stored at once, and taken out of
        // the store again, so what follows shows the end's own write.
        action("N5colors1")->trigger();
        QCOMPARE(store.value("Options/Rangi"), "6");
        store.values.erase("Options/Rangi");
    }

    void cleanup() { closeWindow(); }

    void aSignalEndsTheGameUnasked_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void aSignalEndsTheGameUnasked()
    {
        QFETCH(int, signal);
        const auto end = programEnd();
        QVERIFY(std::raise(signal) == 0);
        QTRY_COMPARE(left, 1);
        QCOMPARE(store.value("Options/Rangi"), "6");
        // Qt closes the window on the way out: it goes without the question or the roll.
        QVERIFY(form->close());
        QVERIFY(prompter.boxes.isEmpty());
        QVERIFY(rollSteps.empty());
        // A second signal finds the end already under way: once it has been
        // read, nothing more has happened.
        auto *notifier = end->findChild<QSocketNotifier *>();
        QVERIFY(notifier != nullptr);
        QSignalSpy read(notifier, &QSocketNotifier::activated);
        QVERIFY(std::raise(SIGTERM) == 0);
        QTRY_COMPARE(read.count(), 1);
        QCOMPARE(left, 1);
    }

    void aQuitFromTheDesktopEndsItTheSameWay()
    {
        const auto end = programEnd();
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        QCOMPARE(left, 1);
        QCOMPARE(store.value("Options/Rangi"), "6");
        QVERIFY(form->close());
        QVERIFY(prompter.boxes.isEmpty());
        QVERIFY(rollSteps.empty());
    }

    void savingBeforeALogoutOnlyWritesTheOptions()
    {
        // The logout may yet be cancelled: then the game goes on, and a
        // close still asks.
        const auto end = programEnd();
        end->commitData(nullptr);
        QCOMPARE(store.value("Options/Rangi"), "6");
        QCOMPARE(left, 0);
        QVERIFY(prompter.boxes.isEmpty());
        prompter.answers = {false};
        QVERIFY(!form->close());
        QCOMPARE(prompter.boxes.size(), 1);
        QVERIFY(form->isVisible());
    }

    void aSignalIgnoredAtTheStartStaysIgnored()
    {
        // As under nohup, or for a background job of a script.
        const auto previous = std::signal(SIGHUP, SIG_IGN);
        const auto end = programEnd();
        QVERIFY(std::raise(SIGHUP) == 0);
        // The pause shows that nothing comes of it: there is no state to wait for.
        QTest::qWait(50);
        QCOMPARE(left, 0);
        QCOMPARE(store.value("Options/Rangi"), "<none>");
        std::signal(SIGHUP, previous);
    }

    void theSignalsAreTheProgramsOwnAgainAfterwards()
    {
        // Without a ProgramEnd a signal does what it did before: here, a
        // handler of the test's own.
        static volatile std::sig_atomic_t seen = 0;
        const auto previous = std::signal(SIGHUP, [](int) { seen = 1; });
        programEnd().reset();
        QVERIFY(std::raise(SIGHUP) == 0);
        QCOMPARE(int(seen), 1);
        // The pause shows that nothing else comes of it: there is no state to wait for.
        QTest::qWait(20);
        QCOMPARE(left, 0);
        std::signal(SIGHUP, previous);
    }
};

QTEST_MAIN(ProgramEndTest)
#include "tst_programend.moc"
