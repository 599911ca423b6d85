#include "about/tactivebutton.h"
#include "about/tform2.h"
#include "app/messageboxprompter.h"
#include "app/tform1.h"
#include "tests/support/faketime.h"
#include "tests/support/memorystore.h"
#include "tests/support/recordingurlopener.h"
#include "tests/support/waituntil.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <functional>
#include <memory>

using game::Menu;

namespace {

// What the X server and the window manager say, asked with the standard
// X tools, so that the answers are the desktop's own and not Qt's idea of it.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(waitTimeoutMs()))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString rootProperty(const char *name)
{
    return runTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QLatin1String(name)});
}

QString windowProperty(WId window, const char *name)
{
    return runTool(
        QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QLatin1String(name)});
}

// The numbers of a property such as "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 1"
// or the ids of "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400006, 0x40000c".
QList<qulonglong> numbers(const QString &property)
{
    QList<qulonglong> found;
    const int start = std::max(property.indexOf(QLatin1Char('=')), property.indexOf(QLatin1Char('#')));
    if (start < 0)
        return found;
    static const QRegularExpression number(QStringLiteral("0x[0-9a-fA-F]+|[0-9]+"));
    for (const QRegularExpressionMatch &m : number.globalMatch(property.mid(start)))
        found << m.captured().toULongLong(nullptr, 0);
    return found;
}

bool windowManagerRuns()
{
    return !numbers(rootProperty("_NET_SUPPORTING_WM_CHECK")).isEmpty();
}

WId topOfStack()
{
    const QList<qulonglong> stack = numbers(rootProperty("_NET_CLIENT_LIST_STACKING"));
    return stack.isEmpty() ? 0 : stack.last();
}

WId activeWindow()
{
    const QList<qulonglong> active = numbers(rootProperty("_NET_ACTIVE_WINDOW"));
    return active.isEmpty() ? 0 : active.first();
}

WId inputFocus()
{
    return runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed().toULongLong();
}

// A window's outer frame on the screen in the server's pixels: where the
// server has its client area, grown by the frame the manager says it drew.
QRect frameOnScreen(WId window)
{
    const QString info
        = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    auto field = [&info](const char *name) {
        const QRegularExpression re(QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    QRect frame(
        field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    const QList<qulonglong> extents = numbers(windowProperty(window, "_NET_FRAME_EXTENTS"));
    if (extents.size() == 4)
        frame.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    return frame;
}

// The part of the screen windows may cover, in the server's pixels.
QRect workArea()
{
    const QList<qulonglong> area = numbers(rootProperty("_NET_WORKAREA"));
    if (area.size() >= 4)
        return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    const QString info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    const QRegularExpression size(QStringLiteral("-geometry (\\d+)x(\\d+)"));
    const QRegularExpressionMatch m = size.match(info);
    return QRect(0, 0, m.captured(1).toInt(), m.captured(2).toInt());
}

// The pointer events that reach the program's windows, so that a step sent
// through the X server can wait until the program has had it.
class PointerLog : public QObject
{
public:
    PointerLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~PointerLog() override { QCoreApplication::instance()->removeEventFilter(this); }
    PointerLog(const PointerLog &) = delete;
    PointerLog &operator=(const PointerLog &) = delete;

    int presses = 0;
    int releases = 0;
    // Where the last move went, in the server's pixels.
    QPoint lastMove{-1, -1};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window hands its events on to its widgets: each is counted once, at the window.
        if (!watched->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            ++presses;
            break;
        case QEvent::MouseButtonRelease:
            ++releases;
            break;
        case QEvent::MouseMove: {
            const qreal ratio = static_cast<QWindow *>(watched)->devicePixelRatio();
            lastMove = (static_cast<QMouseEvent *>(event)->globalPosition() * ratio).toPoint();
            break;
        }
        default:
            break;
        }
        return false;
    }
};

bool isOnTopAndFocused(const QWidget &window)
{
    const WId id = window.winId();
    return topOfStack() == id && activeWindow() == id && inputFocus() == id;
}

} // namespace

// The program on a real X server under a real window manager (openbox), as
// on a player's desktop: the boxes come up above the window that opened them
// with the focus, the windows offer no maximise, and the main window opens
// centred on the screen, or kept in reach where the screen is too small.
// Run without a manager, only the placement is checked (nothing moves or
// frames the window then).
class DesktopTest : public QObject
{
    Q_OBJECT

private:
    FakeTime time;
    MemoryStoreProvider store;
    RecordingUrlOpener urlOpener;
    MessageBoxPrompter prompter;
    std::unique_ptr<TForm1> form;

    QAction *action(const char *name) const { return form->findChild<QAction *>(QLatin1String(name)); }

    void needWindowManager()
    {
        if (!windowManagerRuns())
            QSKIP("no window manager runs on this display");
    }

    // Once a box is up, gives the manager time to stack and focus it (and
    // the box time to take its place, as `placed` judges its frame), notes
    // what it saw, and closes the box with `answer`.
    struct BoxSeen
    {
        QString text;
        QRect frame;
        bool onTopAndFocused = false;
        bool placed = false;
        QString state;
    };
    using PlaceCheck = std::function<bool(const QRect &frame)>;
    void whenBoxOpens(BoxSeen &seen, QMessageBox::StandardButton answer, PlaceCheck placed)
    {
        QTimer::singleShot(0, this, [this, &seen, answer, placed] {
            QMessageBox *box = nullptr;
            waitUntil([&] {
                box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return false;
                seen.onTopAndFocused = isOnTopAndFocused(*box);
                seen.frame = frameOnScreen(box->winId());
                seen.placed = placed(seen.frame);
                return seen.onTopAndFocused && seen.placed;
            });
            if (!box) {
                seen.state = QStringLiteral("no box came up");
                return;
            }
            seen.text = box->text();
            seen.state = QStringLiteral("box %1 at %2,%3 %4x%5, top of the stack %6, active %7, focus %8")
                             .arg(box->winId())
                             .arg(seen.frame.x())
                             .arg(seen.frame.y())
                             .arg(seen.frame.width())
                             .arg(seen.frame.height())
                             .arg(topOfStack())
                             .arg(activeWindow())
                             .arg(inputFocus());
            box->button(answer)->click();
        });
    }

    // Shows About and runs `whileOpen` once the manager has it active; then closes it.
    void withAbout(const std::function<void(TForm2 &)> &whileOpen)
    {
        QTimer::singleShot(0, this, [&whileOpen] {
            TForm2 *about = nullptr;
            const bool up = waitUntil([&] {
                about = qobject_cast<TForm2 *>(QApplication::activeModalWidget());
                return about && activeWindow() == about->winId();
            });
            if (about) {
                if (up)
                    whileOpen(*about);
                about->accept();
            }
        });
        action("About2")->trigger();
    }

private slots:
    void init()
    {
        time = FakeTime();
        store = MemoryStoreProvider();
        form = std::make_unique<TForm1>(prompter, time, store, urlOpener);
        prompter.setParent(form.get());
        form->setRollStepTime(std::chrono::milliseconds(0));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup()
    {
        form.reset();
        prompter.setParent(nullptr);
    }

    void everyBoxComesUpOnTopWithTheFocus_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("fromAbout");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("help, a plain box") << "help" << false << "How to play";
        QTest::newRow("scores, a plain box") << "scores" << false << "Scores";
        QTest::newRow("clear the record, a question") << "clear" << false << "This will clear the current record";
        QTest::newRow("a store error") << "error" << false << "Record";
        QTest::newRow("the exit question") << "exit" << false << "Do you really want to Exit Zintaro?";
        QTest::newRow("show place, a confirmation") << "showplace" << false << "This is helpfull";
        QTest::newRow("not complete") << "incomplete" << false << "Not complete";
        QTest::newRow("About: the address box") << "address" << true << "";
        QTest::newRow("About: a plain box") << "plain" << true << "A message";
        QTest::newRow("About: a question") << "question" << true << "A question?";
        QTest::newRow("About: an error") << "fail" << true << "An error";
        // clang-format on
    }

    void everyBoxComesUpOnTopWithTheFocus()
    {
        needWindowManager();
        QFETCH(QString, box);
        QFETCH(bool, fromAbout);
        QFETCH(QString, text);
        QVERIFY2(waitUntil([&] { return activeWindow() == form->winId(); }),
            "the main window never became active");
        // Off the screen's centre, so that a box centred over it would not be centred on the screen.
        form->setGeometry(QRect(QPoint(60, 60), form->size()));
        QVERIFY(waitUntil([&] {
            const QRect frame = frameOnScreen(form->winId());
            return frame.contains(QPoint(60, 60)) && form->frameGeometry() == frame;
        }));

        // Questions are answered No, so that nothing is cleared and the window stays.
        const bool question = box == "clear" || box == "exit" || box == "showplace" || box == "question";
        const QMessageBox::StandardButton answer = question ? QMessageBox::No : QMessageBox::Ok;
        // Every box stands centred on the screen, the application's and not
        // the window's, but "Not complete", which has its frame's top-left
        // corner just below and right of a1, the first empty cell.
        const QRect window = frameOnScreen(form->winId());
        const QRect area = workArea();
        PlaceCheck placed = [area](const QRect &frame) {
            return std::abs(frame.center().x() - area.center().x()) <= 1
                && std::abs(frame.center().y() - area.center().y()) <= 1;
        };
        if (box == "incomplete") {
            placed = [window](const QRect &frame) {
                return frame.topLeft() == window.topLeft() + QPoint(124 + 26, 303 + 17);
            };
        }
        BoxSeen seen;
        if (fromAbout) {
            withAbout([&](TForm2 &about) {
                whenBoxOpens(seen, answer, placed);
                if (box == "address")
                    about.ActiveButton1Click();
                else if (box == "plain")
                    prompter.tell(text);
                else if (box == "question")
                    prompter.ask(text, QStringLiteral("Zintaro"));
                else
                    prompter.fail(text);
            });
        } else {
            whenBoxOpens(seen, answer, placed);
            if (box == "help") {
                action("HelponPlaying1")->trigger();
            } else if (box == "scores") {
                action("Scores1")->trigger();
            } else if (box == "clear") {
                store.values["Scores/Record"] = "500";
                action("Clear1")->trigger();
            } else if (box == "error") {
                store.failReads = {"Record"};
                action("Clear1")->trigger();
            } else if (box == "exit") {
                form->close();
            } else if (box == "showplace") {
                action("Tell1")->trigger();
            } else {
                action("N6colors1")->trigger();
                form->MoveClick();
            }
        }
        QVERIFY2(seen.onTopAndFocused, qPrintable(seen.state));
        QVERIFY2(seen.placed, qPrintable(seen.state));
        QVERIFY2(seen.text.contains(text), qPrintable(seen.text));
        QVERIFY(form->isVisible());
    }

    void windowsOfferNoMaximise()
    {
        // What the manager lets the player do with each window, from the
        // hints the program gave it.
        needWindowManager();
        const auto refusesToGrow = [](const QWidget &window, QString &actions) {
            return waitUntil([&] {
                actions = windowProperty(window.winId(), "_NET_WM_ALLOWED_ACTIONS");
                return actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE"))
                    && !actions.contains(QLatin1String("MAXIMIZE"))
                    && !actions.contains(QLatin1String("_NET_WM_ACTION_RESIZE"));
            });
        };
        QString actions;
        QVERIFY2(refusesToGrow(*form, actions), qPrintable(actions));
        QVERIFY2(actions.contains(QLatin1String("_NET_WM_ACTION_MINIMIZE")), qPrintable(actions));

        bool aboutRefuses = false;
        QString aboutActions;
        withAbout([&](TForm2 &about) { aboutRefuses = refusesToGrow(about, aboutActions); });
        QVERIFY2(aboutRefuses, qPrintable(aboutActions));
    }

    void aboutOpensCentredOnTheScreen()
    {
        // Its frame, as the manager draws it, wherever the main window stands.
        needWindowManager();
        form->setGeometry(QRect(QPoint(60, 60), form->size()));
        const QRect area = workArea();
        QRect frame;
        bool centred = false;
        withAbout([&](TForm2 &about) {
            centred = waitUntil([&] {
                frame = frameOnScreen(about.winId());
                return std::abs(frame.center().x() - area.center().x()) <= 1
                    && std::abs(frame.center().y() - area.center().y()) <= 1;
            });
        });
        QVERIFY2(centred,
            qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())));
    }

    void aHoverButtonReleasedOnWakesAtTheFirstMove()
    {
        // Real pointer input through the server: a press on one contact
        // button, held onto another and released there. The button under
        // the pointer stays as it was at the release and comes up at the
        // pointer's first move.
        needWindowManager();
        bool arrived = false;
        bool heldDown = false;
        bool idleAtRelease = false;
        bool activeAfterMove = false;
        int widthAtRelease = -1;
        withAbout([&](TForm2 &about) {
            about.findChild<QTabWidget *>(QStringLiteral("field"))->setCurrentIndex(1);
            auto *from = about.findChild<TActiveButton *>(QStringLiteral("ActiveButton3"));
            auto *to = about.findChild<TActiveButton *>(QStringLiteral("ActiveButton1"));
            // Each step waits until the program has had its event.
            PointerLog log;
            const auto moveTo = [&](const TActiveButton *button, int dx) {
                const QPoint p
                    = button->mapToGlobal(button->rect().center()) * about.devicePixelRatio() + QPoint(dx, 0);
                runTool(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
                return waitUntil([&] { return (log.lastMove - p).manhattanLength() <= 1; });
            };
            const auto button = [&](const char *step, const int &count) {
                const int before = count;
                runTool(QStringLiteral("xdotool"), {QLatin1String(step), QStringLiteral("1")});
                return waitUntil([&] { return count > before; });
            };
            arrived = moveTo(from, 0) && button("mousedown", log.presses) && moveTo(to, 0);
            // The held button stays lowered off its edge.
            heldDown = from->bevelOuter() == TActiveButton::PanelBevel::Lowered;
            arrived = arrived && button("mouseup", log.releases);
            widthAtRelease = to->bevelWidth();
            idleAtRelease = widthAtRelease == to->BWidthInActive();
            arrived = arrived && moveTo(to, 3);
            activeAfterMove = waitUntil([&] { return to->bevelWidth() == to->BWidthActive(); });
        });
        QVERIFY2(arrived, "the program never had one of the pointer's steps");
        QVERIFY(heldDown);
        QVERIFY2(
            idleAtRelease, qPrintable(QStringLiteral("bevel width %1 at the release").arg(widthAtRelease)));
        QVERIFY(activeAfterMove);
    }

    void mainWindowOpensCentredOnTheScreen()
    {
        // With a manager the frame it draws is centred; without one the
        // window itself. A window larger than the screen keeps its frame's
        // top-left corner on the screen, so its menu stays in reach.
        const QRect area = workArea();
        const bool framed = windowManagerRuns();
        // The window is placed in Qt's pixels, which may be several of the server's.
        const int slack = 2 * qCeil(form->devicePixelRatioF());
        QRect frame;
        const auto placed = [&] {
            frame = frameOnScreen(form->winId());
            if (framed && numbers(windowProperty(form->winId(), "_NET_FRAME_EXTENTS")).size() != 4)
                return false;
            const bool centredX = frame.width() > area.width()
                ? frame.left() >= area.left() && frame.left() <= area.left() + slack
                : std::abs(frame.center().x() - area.center().x()) <= slack;
            const bool centredY = frame.height() > area.height()
                ? frame.top() >= area.top() && frame.top() <= area.top() + slack
                : std::abs(frame.center().y() - area.center().y()) <= slack;
            return centredX && centredY;
        };
        QVERIFY2(waitUntil(placed),
            qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(area.width())
                           .arg(area.height())));
    }
};

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
