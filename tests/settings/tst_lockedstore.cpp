// The game's window on the file store while another instance holds the
// store's lock for ten seconds: no command waits for it more than a frame's
// worth, and what the player did is in the file once the lock is free.

#include "settings/inistore.h"
#include "settings/inistoreprovider.h"
#include "tests/support/storewindow.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class LockedStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void windowWhileAnotherInstanceHoldsTheLock();
};

void LockedStoreTest::windowWhileAnotherInstanceHoldsTheLock()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Quorvel.ini"));
    const QByteArray stored = "[Options]\nRangi=10\n\n[Scores]\nRecord=1501\nLast=34\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(stored), stored.size());
    }

    settings::IniStoreProvider store(path);
    StoreWindow window;
    QVERIFY(window.open(store));
    const std::unique_ptr<TForm1> &form = window.form;

    QProcess other;
    other.start(
        QStringLiteral(ZINTARO_SETTINGS_WRITER), {path, QStringLiteral("hold"), QStringLiteral("10000")});
    QVERIFY(other.waitForReadyRead(10000));
    QCOMPARE(other.readLine(), QByteArray("held\n"));
    QElapsedTimer held;
    held.start();

    qint64 longest = 0;
    const auto timed = [&longest](const std::function<void()> &command) {
        QElapsedTimer clock;
        clock.start();
        command();
        longest = std::max(longest, clock.elapsed());
    };

    // Twelve colours, then a game won on its first row: 2300.
    timed([&] { window.action("N121")->trigger(); });
    window.startGame();
    window.enterTheSecret();
    timed([&] { window.submit(); });
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Points1"))->text(), QStringLiteral("Score  : 2300"));
    QCOMPARE(
        form->findChild<QLabel *>(QStringLiteral("Points2"))->text(), QStringLiteral("Last Score  : 34"));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Points3"))->text(), QStringLiteral("Record : 1501"));
    timed([&] { window.action("ShowSymbols1")->trigger(); });
    // The exit asked for and declined: the options are written before the question.
    window.prompter.answers = {false};
    timed([&] { form->close(); });
    QVERIFY(form->isVisible());

    QVERIFY2(held.elapsed() < 9000, "the commands took the whole time the lock was held");
    QCOMPARE(readAll(path), stored);
    // A frame's wait for the lock at most; the rest is the game's own work,
    // with room for a loaded machine. Each used to wait five seconds.
    QVERIFY2(longest < 500, qPrintable(QStringLiteral("%1 ms").arg(longest)));

    // Once the other instance lets go, the window's clock makes the saves.
    QVERIFY(other.waitForFinished(15000));
    settings::IniStore file(path);
    QTRY_COMPARE_WITH_TIMEOUT(file.ReadInteger("Scores", "Record", 0), 2300, 5000);
    QCOMPARE(file.ReadInteger("Scores", "Last", 0), 2300);
    QCOMPARE(file.ReadInteger("Options", "Rangi", 8), 12);
    QCOMPARE(file.ReadInteger("Options", "Symbols", 0), 1);
    QVERIFY(readAll(path).contains("[Sema]\nproduct=Zintaro\n"));
    QVERIFY(!store.HasWaitingSaves());

    window.close();
}

QTEST_MAIN(LockedStoreTest)
#include "tst_lockedstore.moc"
