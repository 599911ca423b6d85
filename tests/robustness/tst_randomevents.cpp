#include "about/urlopener.h"
#include "app/focusframes.h"
#include "app/panel.h"
#include "app/tform1.h"
#include "game/boardgeometry.h"
#include "game/symbols.h"
#include "tests/robustness/boardoracle.h"
#include "tests/support/fakeprompter.h"
#include "tests/support/faketime.h"
#include "tests/support/memorystore.h"
#include "tests/support/palettedrop.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

using game::Control;
using game::Menu;

namespace {

// splitmix64: small, fast and the same on every platform, so a seed names
// one sequence of actions everywhere.
class Dice
{
public:
    explicit Dice(std::uint64_t seed)
        : m_state(seed)
    {
    }
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in 0..n-1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t m_state;
};

class CountingUrlOpener : public UrlOpener
{
public:
    int opened = 0;
    bool open(const QUrl &) override
    {
        ++opened;
        return true;
    }
};

constexpr std::array<Menu, 4> Difficulties = {Menu::N5colors1, Menu::N6colors1, Menu::N7colors1, Menu::N121};

struct Shortcut
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
constexpr std::array<Shortcut, 10> Shortcuts = {{{Qt::Key_F2, Qt::NoModifier},
    {Qt::Key_G, Qt::ControlModifier},
    {Qt::Key_F6, Qt::NoModifier},
    {Qt::Key_F8, Qt::NoModifier},
    {Qt::Key_F10, Qt::NoModifier},
    {Qt::Key_F12, Qt::NoModifier},
    {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_Delete, Qt::ShiftModifier},
    {Qt::Key_F1, Qt::NoModifier},
    {Qt::Key_A, Qt::NoModifier}}}; // not bound: must do nothing

constexpr std::array<Menu, 10> ShortcutItems = {Menu::StartNewGame1,
    Menu::Giveup1,
    Menu::N5colors1,
    Menu::N6colors1,
    Menu::N7colors1,
    Menu::N121,
    Menu::Exit1,
    Menu::Clear1,
    Menu::HelponPlaying1,
    Menu::Game1};

QtMessageHandler previousHandler = nullptr;

// Every roll step resizes the window, which the offscreen platform answers
// with the same warning each time; everything else gets through.
void quietRolls(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    previousHandler(type, context, message);
}

constexpr int ExitShortcut = 6;

int actionsPerSeed()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ZINTARO_RANDOM_ACTIONS", &ok);
    return ok && n > 0 ? n : 100000;
}

} // namespace

// Drives the real window offscreen with long random sequences of everything
// a player and the event loop can do to it, and checks after every single
// action that the board is still in a state the rules allow. The timers'
// own signals are blocked: the driver ticks them by calling their handlers,
// so a seed always replays the same run.
class RandomEventsTest : public QObject
{
    Q_OBJECT

private:
    FakePrompter prompter;
    FakeTime time;
    MemoryStoreProvider store;
    CountingUrlOpener urlOpener;
    std::unique_ptr<TForm1> form;
    std::optional<Dice> dice;

    // What the driver expects, kept from the actions it took.
    bool running = false;
    bool paused = false;
    bool firstGameEnded = false;
    std::map<int, game::Marks> submitted; // row -> marks it must show
    std::array<qint64, 3> markKeys{-1, -1, -1};
    long actionCount = 0;
    // The window's controls, looked up once per window: the checks run after every action.
    std::array<std::array<Panel *, 5>, 12> guessCells{};
    std::array<std::array<QLabel *, 5>, 12> marks{};
    std::array<Panel *, 5> codeCells{};
    std::array<QWidget *, 12> paletteCells{};
    std::array<QLabel *, 3> statusPanels{};
    static std::size_t at(int n) { return static_cast<std::size_t>(n - 1); }
    long boxCount = 0;
    QString lastAction;

    void makeForm()
    {
        form.reset();
        form = std::make_unique<TForm1>(prompter, time, store, urlOpener);
        form->setRollStepTime(std::chrono::milliseconds(0));
        for (QTimer *t : {form->Timer, form->Hider, form->Shower, form->Timer1, form->MoveIt})
            t->blockSignals(true);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        for (int r = 1; r <= 12; ++r) {
            for (int c = 1; c <= 5; ++c) {
                guessCells[at(r)][at(c)] = panel(game::GuessCell(r, c));
                marks[at(r)][at(c)] = static_cast<QLabel *>(widget(game::FeedbackCell(r, c)));
            }
        }
        for (int c = 1; c <= 5; ++c)
            codeCells[at(c)] = panel(game::CodeCell(c));
        for (int i = 1; i <= 12; ++i)
            paletteCells[at(i)] = widget(game::PaletteCell(i));
        for (int p = 1; p <= 3; ++p)
            statusPanels[at(p)] = static_cast<QLabel *>(widget(game::StatusPanel(p)));
        running = paused = firstGameEnded = false;
        submitted.clear();
        markKeys = {-1, -1, -1};
    }

    QWidget *widget(Control c) const { return form->control(c); }
    Panel *panel(Control c) const { return static_cast<Panel *>(form->control(c)); }
    QAction *item(Menu m) const { return form->menuItem(m); }
    const game::Game &rules() const { return form->game(); }

    // --- the actions ---------------------------------------------------

    void tickTimer(int which)
    {
        switch (which) {
        case 0:
            time.local += 1000 + dice->below(20);
            form->TimerTimer();
            break;
        case 1:
            if (form->Hider->isActive())
                form->HiderTimer();
            break;
        case 2:
            if (form->Shower->isActive())
                form->ShowerTimer();
            break;
        case 3:
            if (form->Timer1->isActive())
                form->Timer1Timer();
            break;
        default:
            if (form->MoveIt->isActive())
                form->MoveItTimer();
            break;
        }
    }

    // Inside a modal box the event loop keeps ticking the timers, and the
    // player picks any answer.
    void whileBoxOpen()
    {
        for (int n = dice->below(4); n > 0; --n)
            tickTimer(dice->below(4));
        prompter.answers = {dice->chance(50)};
        ++boxCount;
        if (prompter.boxes.size() > 1000)
            prompter.boxes.clear();
    }

    Control randomCell()
    {
        switch (dice->below(4)) {
        case 0:
            return game::CodeCell(1 + dice->below(5));
        case 1:
            return game::PaletteCell(1 + dice->below(12));
        default:
            // Mostly the current row and its neighbours, where play happens.
            if (dice->chance(70)) {
                const int r = std::clamp(rules().CurrentRow() + dice->below(3) - 1, 1, 12);
                return game::GuessCell(r, 1 + dice->below(5));
            }
            return game::GuessCell(1 + dice->below(12), 1 + dice->below(5));
        }
    }

    // What happens to the driver's expectations when a menu item runs.
    void expectMenu(Menu m)
    {
        if (!item(m)->isEnabled())
            return;
        if (m == Menu::StartNewGame1
            || std::find(Difficulties.begin(), Difficulties.end(), m) != Difficulties.end()) {
            running = true;
            paused = false;
            submitted.clear();
        } else if (m == Menu::Giveup1) {
            running = false;
            firstGameEnded = true;
        } else if (m == Menu::Pause1) {
            paused = !paused;
        }
    }

    void closeAboutSoon()
    {
        const int how = dice->below(3);
        QTimer::singleShot(0, form.get(), [how] {
            auto *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            if (how == 0) {
                dialog->close();
                return;
            }
            if (how == 2) {
                if (auto *link = dialog->findChild<QWidget *>("ActiveButton2"))
                    QTest::mouseClick(link, Qt::LeftButton);
            }
            if (auto *ok = dialog->findChild<QPushButton *>("ok"))
                ok->click();
        });
    }

    void runMenu(Menu m)
    {
        lastAction = QStringLiteral("menu %1").arg(QString::fromStdString(game::MenuName(m)));
        if (m == Menu::About2)
            closeAboutSoon();
        expectMenu(m);
        const bool exitAsked = m == Menu::Exit1 && item(m)->isEnabled();
        item(m)->trigger();
        if (exitAsked)
            afterExitRequest();
    }

    void runShortcut(int which)
    {
        const Shortcut &s = Shortcuts[static_cast<std::size_t>(which)];
        const Menu m = ShortcutItems[static_cast<std::size_t>(which)];
        lastAction = QStringLiteral("key %1").arg(QKeySequence(s.key | s.modifiers).toString());
        const bool bound = m != Menu::Game1;
        if (bound)
            expectMenu(m);
        // Keys go to the active window; a closed dialog may leave none active
        // on the offscreen platform, where nothing gives the focus back.
        if (QApplication::activeWindow() != form.get()) {
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
        }
        const bool exitAsked = m == Menu::Exit1 && item(m)->isEnabled();
        QTest::keyClick(form.get(), s.key, s.modifiers);
        if (exitAsked)
            afterExitRequest();
    }

    // The exit question was answered at random: on Yes the window has rolled
    // up and closed, and the next run of the program starts from the store.
    void afterExitRequest()
    {
        if (form->isVisible())
            return;
        makeForm();
    }

    void submit(int how)
    {
        const int r = rules().CurrentRow();
        const bool open = widget(game::GuessCell(r, 1))->isEnabled();
        bool complete = true;
        game::Row guess{};
        game::Row code{};
        for (int c = 1; c <= 5; ++c) {
            guess[static_cast<std::size_t>(c - 1)] = panel(game::GuessCell(r, c))->colorValue();
            code[static_cast<std::size_t>(c - 1)] = panel(game::CodeCell(c))->colorValue();
            complete = complete && guess[static_cast<std::size_t>(c - 1)] != game::EmptyColor;
        }
        const bool packed = item(Menu::Hard1)->isChecked();
        const int colors = rules().NumColors();
        // Mostly the button's own click (the enabled check is the button's);
        // now and then a real mouse click, which also paints the pressed
        // button, the handler called straight, which must refuse a row
        // when no game is running, and the board's Enter key.
        if (how >= 100) {
            lastAction = QStringLiteral("key Enter");
            QTest::keyClick(form->windowHandle(), how == 100 ? Qt::Key_Return : Qt::Key_Enter);
        } else if (how < 5) {
            lastAction = QStringLiteral("mouse click Move");
            QTest::mouseClick(form->Move, Qt::LeftButton);
        } else if (how < 90) {
            lastAction = QStringLiteral("click Move");
            form->Move->click();
        } else {
            lastAction = QStringLiteral("MoveClick()");
            form->MoveClick();
        }
        if (!open || !complete)
            return;

        // The row was judged against the code cells as they stood just now.
        const OracleVerdict v = judgeRow(guess, code, packed);
        submitted[r] = v.marks;
        QVERIFY2(widget(game::RowLabel(r))->isVisibleTo(form.get()), "the submitted row shows its number");
        if (v.exact == 5 || r == 12) {
            running = false;
            firstGameEnded = true;
            const int score = v.exact == 5 ? wonScore(colors, r) : 0;
            QCOMPARE(static_cast<QLabel *>(widget(game::StatusPanel(1)))->text(),
                QStringLiteral("Score  : %1").arg(score));
        } else {
            QCOMPARE(rules().CurrentRow(), r + 1);
        }
    }

    // A key of the board, now and then with a modifier that leaves it to the menu.
    void pressBoardKey()
    {
        static constexpr std::array<Qt::Key, 5> named
            = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space};
        static constexpr std::array<Qt::KeyboardModifiers, 4> modifiers
            = {Qt::ControlModifier, Qt::AltModifier, Qt::ShiftModifier, Qt::KeypadModifier};
        if (QApplication::activeWindow() != form.get()) {
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
        }
        const Qt::KeyboardModifiers with
            = dice->chance(10) ? modifiers[static_cast<std::size_t>(dice->below(4))] : Qt::NoModifier;
        if (dice->chance(40)) {
            const Qt::Key key = named[static_cast<std::size_t>(dice->below(5))];
            lastAction = QStringLiteral("board key %1").arg(QKeySequence(key | with).toString());
            QTest::keyClick(form->windowHandle(), key, with);
        } else {
            const char typed = "1234567890-=q"[dice->below(13)];
            lastAction = QStringLiteral("board key %1 %2").arg(QLatin1Char(typed)).arg(int(with));
            QTest::keyClick(form->windowHandle(), typed, with);
        }
    }

    void act()
    {
        time.utc = (time.utc + 1 + dice->below(5)) % game::MillisecondsPerDay;
        const int pick = dice->below(1000);
        if (pick < 300) {
            // A roll repaints the window a hundred times; real ticks of the
            // cover timers are far more common than new games anyway.
            const int t = dice->below(1000);
            tickTimer(t < 200 ? 0 : t < 550 ? 1 : t < 850 ? 2 : t < 999 ? 3 : 4);
            lastAction = QStringLiteral("timer tick");
        } else if (pick < 420) {
            const Control c = randomCell();
            lastAction = QStringLiteral("drop on %1").arg(QString::fromStdString(game::ControlName(c)));
            dropPaletteColor(widget(c), dice->below(14)); // 0 and 13 are no palette cell
        } else if (pick < 520) {
            const Control c = randomCell();
            lastAction = QStringLiteral("click %1").arg(QString::fromStdString(game::ControlName(c)));
            if (c.kind == game::ControlKind::PaletteCell) {
                // A press on a palette cell picks its colour and starts a drag;
                // the drag's own loop is not run here, drops are sent above.
                if (widget(c)->isVisible() && widget(c)->isEnabled())
                    form->game().ColorPanel1StartDrag(c.column);
            } else {
                QTest::mouseClick(widget(c), Qt::LeftButton);
            }
        } else if (pick < 560) {
            const Control c = randomCell();
            lastAction = QStringLiteral("hover %1").arg(QString::fromStdString(game::ControlName(c)));
            QMouseEvent move(
                QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(widget(c), &move);
        } else if (pick < 680) {
            submit(dice->below(100));
        } else if (pick < 760) {
            if (dice->chance(10))
                submit(100 + dice->below(2));
            else
                pressBoardKey();
        } else if (pick < 840) {
            // Play-relevant items more often than the rest.
            static constexpr std::array<Menu, 21> weighted = {Menu::StartNewGame1,
                Menu::StartNewGame1,
                Menu::Giveup1,
                Menu::N5colors1,
                Menu::N6colors1,
                Menu::N7colors1,
                Menu::N121,
                Menu::Pause1,
                Menu::Pause1,
                Menu::Pause1,
                Menu::Hard1,
                Menu::Tell1,
                Menu::Clear1,
                Menu::HelponPlaying1,
                Menu::Scores1,
                Menu::About2,
                Menu::Game1,
                Menu::Options1,
                Menu::Dificulty1,
                Menu::ShowSymbols1,
                Menu::StartNewGame1};
            runMenu(weighted[static_cast<std::size_t>(dice->below(static_cast<int>(weighted.size())))]);
        } else if (pick < 975) {
            int key = dice->below(static_cast<int>(Shortcuts.size()) - 1);
            runShortcut(key >= ExitShortcut ? key + 1 : key);
        } else if (pick < 976) {
            // Quitting (answered at random) ends this run of the program and
            // starts the next from the store, so it is kept rare.
            if (dice->chance(50))
                runMenu(Menu::Exit1);
            else
                runShortcut(ExitShortcut);
        } else if (pick < 981) {
            // Give the event loop a turn: posted events, paints.
            lastAction = QStringLiteral("process events");
            QCoreApplication::processEvents();
        } else {
            // The stored values change under the program (another run, a hand edit).
            lastAction = QStringLiteral("edit store");
            static const std::array<const char *, 6> texts = {"0", "1501", "-3", "0x10", "junk", "2300"};
            store.values["Scores/Record"] = texts[static_cast<std::size_t>(dice->below(6))];
            store.values["Options/Rangi"] = std::to_string(4 + 2 * dice->below(5));
            static const std::array<const char *, 4> symbols = {"0", "1", "2", "junk"};
            store.values["Options/Symbols"] = symbols[static_cast<std::size_t>(dice->below(4))];
        }
    }

    // --- the invariants --------------------------------------------------

    static bool statusWellFormed(const QString &text, const QString &prefix)
    {
        if (text.isEmpty())
            return true;
        // Scores stored by hand or by other runs may be any integer.
        static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)$"));
        return text.startsWith(prefix) && number.match(text.mid(prefix.size())).hasMatch();
    }

    void checkMarkPicture(int r, int c, game::Mark want)
    {
        QCOMPARE(rules().picture(game::FeedbackCell(r, c)), want);
        const qint64 key = marks[at(r)][at(c)]->pixmap().cacheKey();
        qint64 &known = markKeys[static_cast<std::size_t>(want)];
        if (known == -1) {
            for (qint64 other : markKeys)
                QVERIFY2(other != key, "two marks show the same picture");
            known = key;
        }
        QCOMPARE(key, known);
    }

    void checkInvariants()
    {
        QVERIFY(form->isVisible());
        QVERIFY(form->isEnabled());
        const game::Game &g = rules();
        const int row = g.CurrentRow();
        QVERIFY(row >= 1 && row <= 12);
        QCOMPARE(form->Move->y(), guessCells[at(row)][0]->y());

        // Only the current row takes input, and only while a game runs unpaused.
        const bool playing = running && !paused;
        for (int r = 1; r <= 12; ++r) {
            for (int c = 1; c <= 5; ++c) {
                const Panel *cell = guessCells[at(r)][at(c)];
                const bool want = playing && r == row;
                if (cell->isEnabled() != want || g.isEnabled(game::GuessCell(r, c)) != want)
                    QFAIL(qPrintable(QStringLiteral("cell %1 enabled=%2, expected %3")
                                         .arg(cell->objectName())
                                         .arg(cell->isEnabled())
                                         .arg(want)));
                QCOMPARE(cell->colorValue(), g.color(game::GuessCell(r, c)));
            }
        }
        // The code cells take drops until the first game has ended, never after.
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(codeCells[at(c)]->isEnabled(), !firstGameEnded);
            QCOMPARE(codeCells[at(c)]->colorValue(), g.color(game::CodeCell(c)));
        }
        QCOMPARE(form->Move->isEnabled(), playing);
        QCOMPARE(item(Menu::Pause1)->isEnabled(), running);
        QCOMPARE(item(Menu::Pause1)->isChecked(), paused);
        QCOMPARE(item(Menu::Giveup1)->isEnabled(), playing);
        QCOMPARE(item(Menu::StartNewGame1)->isEnabled(), !paused);

        const int colors = g.NumColors();
        QVERIFY(colors == 6 || colors == 8 || colors == 10 || colors == 12);
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(paletteCells[at(i)]->isVisibleTo(form.get()), i <= colors);
        int checkedLevels = 0;
        for (Menu m : Difficulties)
            checkedLevels += item(m)->isChecked() ? 1 : 0;
        QVERIFY(checkedLevels <= 1);

        // The cover moves between open and closed, one way at a time.
        const int cover = form->Cover->height();
        QVERIFY(cover >= 0 && cover <= 25);
        QCOMPARE(cover, g.coverHeight());
        QVERIFY(!(form->Hider->isActive() && form->Shower->isActive()));
        QCOMPARE(item(Menu::Hard1)->isChecked() + item(Menu::Tell1)->isChecked(), 1);
        QCOMPARE(item(Menu::Hard1)->isChecked(), g.isMenuChecked(Menu::Hard1));

        // Symbols show on every cell that holds a palette colour, except
        // on the code cells while any of the cover lies over them.
        const bool symbols = g.isMenuChecked(Menu::ShowSymbols1);
        QCOMPARE(item(Menu::ShowSymbols1)->isChecked(), symbols);
        const bool covered = game::layout::CoverTop + cover > game::layout::CodeCellTop;
        for (int r = 1; r <= 12; ++r) {
            for (int c = 1; c <= 5; ++c) {
                const Panel *cell = guessCells[at(r)][at(c)];
                QCOMPARE(cell->symbol(), symbols ? game::SymbolOf(cell->colorValue()) : 0);
            }
        }
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(codeCells[at(c)]->symbol(),
                symbols && !covered ? game::SymbolOf(codeCells[at(c)]->colorValue()) : 0);
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(static_cast<Panel *>(paletteCells[at(i)])->symbol(), symbols ? i : 0);

        // The keys act only on the current row of a game in play, and the
        // frames on screen are the game's.
        if (const std::optional<Control> focus = g.focusCell()) {
            QVERIFY(playing);
            QCOMPARE(focus->row, row);
        } else {
            QVERIFY(!playing);
        }
        QList<QRect> framed;
        for (int r = 1; r <= 12; ++r) {
            for (int c = 1; c <= 5; ++c) {
                if (g.isFramed(game::GuessCell(r, c))) {
                    QCOMPARE(game::GuessCell(r, c), *g.focusCell());
                    framed << guessCells[at(r)][at(c)]->geometry();
                }
            }
        }
        for (int i = 1; i <= 12; ++i) {
            if (g.isFramed(game::PaletteCell(i)))
                framed << paletteCells[at(i)]->geometry();
        }
        QList<QRect> shown = form->findChild<FocusFrames *>()->cells();
        std::sort(framed.begin(), framed.end(), [](const QRect &a, const QRect &b) {
            return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
        });
        std::sort(shown.begin(), shown.end(), [](const QRect &a, const QRect &b) {
            return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
        });
        QCOMPARE(shown, framed);

        // Every submitted row keeps the marks it got when it was submitted;
        // every other row shows none.
        for (int r = 1; r <= 12; ++r) {
            const auto found = submitted.find(r);
            for (int c = 1; c <= 5; ++c) {
                checkMarkPicture(r, c, found == submitted.end() ? game::Mark::Empty : found->second[at(c)]);
                if (QTest::currentTestFailed())
                    return;
            }
        }

        const QString score = statusPanels[0]->text();
        const QString last = statusPanels[1]->text();
        const QString record = statusPanels[2]->text();
        QVERIFY2(statusWellFormed(score, QStringLiteral("Score  : ")), qPrintable(score));
        QVERIFY(score.isEmpty() || (score.mid(9).toInt() >= 0 && score.mid(9).toInt() <= 2300));
        QVERIFY2(statusWellFormed(last, QStringLiteral("Last Score  : ")), qPrintable(last));
        QVERIFY2(statusWellFormed(record, QStringLiteral("Record : ")), qPrintable(record));
        QVERIFY(score.isEmpty() == last.isEmpty() && last.isEmpty() == record.isEmpty());
        if (running)
            QVERIFY(score.isEmpty());
        static const QRegularExpression clock(QStringLiteral("^[0-5][0-9]:[0-5][0-9]$"));
        QVERIFY2(clock.match(form->Timecounter->text()).hasMatch(), qPrintable(form->Timecounter->text()));
    }

private slots:
    void initTestCase()
    {
        // Exit answered with Yes closes the only window; the test goes on with a new one.
        QApplication::setQuitOnLastWindowClosed(false);
        previousHandler = qInstallMessageHandler(quietRolls);
    }
    void init()
    {
        prompter.reset();
        prompter.whileOpen = [this] { whileBoxOpen(); };
        time = FakeTime();
        store.values.clear();
        makeForm();
    }
    void cleanup()
    {
        prompter.whileOpen = nullptr;
        prompter.answers = {true};
        form.reset();
    }

    void everyActionLeavesTheBoardConsistent_data()
    {
        QTest::addColumn<quint64>("seed");
        // clang-format off
        QTest::newRow("seed 1") << quint64(1);
        QTest::newRow("seed 20240611") << quint64(20240611);
        QTest::newRow("seed 0xC0DE") << quint64(0xC0DE);
        // clang-format on
        bool ok = false;
        const qulonglong extra = qEnvironmentVariable("ZINTARO_RANDOM_SEED").toULongLong(&ok, 0);
        if (ok)
            QTest::newRow("seed from ZINTARO_RANDOM_SEED") << quint64(extra);
    }

    void everyActionLeavesTheBoardConsistent()
    {
        QFETCH(quint64, seed);
        dice.emplace(seed);
        boxCount = 0;
        const int actions = actionsPerSeed();
        int games = 0;
        for (actionCount = 1; actionCount <= actions; ++actionCount) {
            const bool wasRunning = running;
            act();
            if (!QTest::currentTestFailed())
                checkInvariants();
            if (QTest::currentTestFailed()) {
                qWarning("seed %llu failed at action %ld (%s), active window %p, form %p, focus %p",
                    seed,
                    actionCount,
                    qPrintable(lastAction),
                    static_cast<void *>(QApplication::activeWindow()),
                    static_cast<void *>(form.get()),
                    static_cast<void *>(QApplication::focusWidget()));
                return;
            }
            games += wasRunning && !running ? 1 : 0;
        }
        qInfo("seed %llu: %d actions, %d games ended, %ld boxes, %d links opened",
            seed,
            actions,
            games,
            boxCount,
            urlOpener.opened);
        // A run that never finished a game would have checked little.
        QVERIFY(games > 0);
    }
};

QTEST_MAIN(RandomEventsTest)
#include "tst_randomevents.moc"
