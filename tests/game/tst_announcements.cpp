// What assistive technology is told as the game goes on, decided once for
// every front end: the names that changed, the focus, the focused cell's
// description as the pick changes.

#include "game/announcingview.h"
#include "game/boardnames.h"
#include "game/game.h"
#include "game/gameparts.h"
#include "tests/game/recordingview.h"
#include "tests/support/announcementtable.h"
#include "tests/support/faketime.h"
#include "tests/support/memorystore.h"

#include <QTest>

#include <map>
#include <optional>
#include <random>
#include <set>

using game::Control;

namespace {

// Writes down what it is told, in the table's words.
class RecordingEvents : public game::AccessibleEvents
{
public:
    // Both answers stay true in these tests: nothing here switches them off, so the view always
    // reports to a listener with the focus on the board.
    bool listens = true;
    bool focused = true;
    // Cleared by the tests before each step, so it holds what a single step told, in the order it
    // came, repeats included.
    std::vector<std::string> events;
    // Spoken lines are kept apart, so they never mix with the events that the tests compare.
    std::vector<std::string> lines;

    bool listening() const override { return listens; }
    bool boardHasFocus() const override { return focused; }
    void nameChanged(Control c) override { events.push_back(announcements::nameChanged(c)); }
    void marksNameChanged(int row) override { events.push_back(announcements::marksChanged(row)); }
    void clockBarDescriptionChanged() override { events.push_back(announcements::clockBarChanged()); }
    void descriptionChanged(Control c) override { events.push_back(announcements::descriptionChanged(c)); }
    void focusMoved(Control c) override { events.push_back(announcements::focusMoved(c)); }
    void speak(const std::string &line) override { lines.push_back(line); }
};

// Every name of the board as a listener reads it now, in the table's words.
std::map<std::string, std::string> everyName(const game::Game &g)
{
    // The key is the event that a change of the name would raise, the value is the name's text
    // now. Two snapshots compared key by key therefore give the list of events that should have
    // been told between them.
    std::map<std::string, std::string> names;
    for (const Control c : game::everyControl())
        names[announcements::nameChanged(c)] = game::controlName(g, c);
    // The rows of marks and the clock bar are read through functions of their own, so the loop
    // over the controls does not cover them.
    for (int r = 1; r <= game::RowCount; ++r)
        names[announcements::marksChanged(r)] = game::marksRowName(g, r);
    names[announcements::clockBarChanged()] = game::groupDescription(g, game::BoardGroup::ClockBar);
    return names;
}

} // namespace

// A game whose view tells a recording of what a listener would hear, as
// the windows hold theirs.
struct Board
{
    RecordingView window;
    RecordingEvents events;
    FakeTime time;
    MemoryStoreProvider store;
    // The view and the game refer to each other, so one has to be named before it is built.
    // Members are built in the order declared: window, events, time and store must stay above
    // these two, which take them.
    game::AnnouncingView view{window, events, g};
    game::Game g{view, time, store};

    // A window just shown, and a game started from the menu.
    void startGame()
    {
        // The game sets up its board before the view is told that the names are known, and only
        // then does play start. What this tells is dropped, as both tests clear the events before
        // each step.
        g.FormCreate();
        view.namesKnown();
        g.StartNewGame();
    }

    void run(const announcements::Step &step)
    {
        using announcements::Input;
        switch (step.input) {
        case Input::CoverCloses:
            // One step of the table runs the whole closing, however many ticks it takes; it ends
            // only because the game stops its own timer.
            while (g.isTimerRunning(game::GameTimer::Hider))
                g.HiderTimer();
            break;
        case Input::ClockTick:
            // The timer runs both before and after the fake clock moves, so the second run comes
            // exactly 1000 after the first, whatever the earlier steps did to the clock.
            g.TimerTimer();
            time.local += 1000;
            g.TimerTimer();
            break;
        case Input::Key:
            g.keyDown(step.key);
            break;
        case Input::ClickPalette:
            g.ColorPanel1StartDrag(step.target.column);
            break;
        case Input::ClickCell:
            g.a1Click(step.target);
            break;
        }
    }
};

class TestAnnouncements : public QObject
{
    Q_OBJECT

private slots:
    // The one table: each key, click and timer step with what it must raise.
    void eachStepTellsWhatItChanged_data()
    {
        // A row carries only the index of its step, since the test has to replay all the steps
        // before it.
        QTest::addColumn<int>("last");
        const auto &steps = announcements::steps();
        for (int i = 0; i < static_cast<int>(steps.size()); ++i)
            QTest::newRow(steps[static_cast<std::size_t>(i)].name) << i;
    }
    void eachStepTellsWhatItChanged()
    {
        QFETCH(int, last);
        Board b;
        b.startGame();
        const auto &steps = announcements::steps();
        // Each row starts a fresh board and replays the table from the top, because a step builds
        // on the state the earlier ones left. With last = 2, steps 0, 1 and 2 run, and the
        // clearing leaves only what step 2 told.
        for (int i = 0; i <= last; ++i) {
            b.events.events.clear();
            b.run(steps[static_cast<std::size_t>(i)]);
        }
        const announcements::Step &step = steps[static_cast<std::size_t>(last)];
        // In any order; a name that changes twice in one step (a row's
        // marks: checked, then its marks set) is told each time.
        QCOMPARE(announcements::joined(announcements::told(b.events.events)),
            announcements::joined(announcements::expected(step, b.g)));
    }

    // Whatever the player does, exactly the names that changed are told:
    // none left out, none told that stayed; the focus is told as it moves to
    // a cell, and the focused cell's description as the pick changes.
    void everyChangedNameIsToldAndNoOther()
    {
        Board b;
        b.startGame();
        // A fixed seed repeats the same walk, so a failing step number can be found again with the
        // same standard library; another library's distribution may draw other numbers.
        std::mt19937 random(18);
        const auto any
            = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        std::map<std::string, std::string> before = everyName(b.g);
        std::optional<Control> focusBefore = b.g.focusCell();
        // Gathers events over the whole walk, for the check of its reach at the end.
        std::set<std::string> everTold;
        for (int i = 0; i < 4000; ++i) {
            b.events.events.clear();
            const game::ColorValue pickBefore = b.g.SelectedColor();
            std::string input;
            // Both bounds are included, so this draws one of 14 cases. Keys and drops have three
            // cases each, and so come up three times as often as the others.
            switch (any(0, 13)) {
            case 0:
            case 1:
            case 2: {
                static const game::BoardKey keys[] = {game::BoardKey::Left,
                    game::BoardKey::Right,
                    game::BoardKey::Up,
                    game::BoardKey::Down,
                    game::BoardKey::Select,
                    game::BoardKey::Submit};
                // 0 to 5 choose a key from the array; 6 stands for a colour key with a random
                // palette index.
                const int k = any(0, 6);
                b.g.keyDown(k < 6 ? keys[k] : game::BoardKey::PickColour(any(1, game::PaletteSize)));
                input = "key " + std::to_string(k);
                break;
            }
            case 3:
                b.g.ColorPanel1StartDrag(any(1, game::PaletteSize));
                input = "palette click";
                break;
            case 4:
                b.g.a1Click(game::GuessCell(any(1, game::RowCount), any(1, game::ColumnCount)));
                input = "cell click";
                break;
            case 5:
            case 12:
            case 13: {
                // Four drops in five aim at the current row, so that rows do fill up; the fifth
                // goes to a code cell.
                const Control target = any(0, 4)
                    ? game::GuessCell(b.g.CurrentRow(), any(1, game::ColumnCount))
                    : game::CodeCell(any(1, game::ColumnCount));
                b.g.a1DragDrop(target, any(1, game::PaletteSize));
                input = "drop";
                break;
            }
            case 6:
                // A single tick, unlike the full closing in Board::run, so other inputs also
                // arrive while the cover is part of the way.
                if (b.g.isTimerRunning(game::GameTimer::Hider))
                    b.g.HiderTimer();
                if (b.g.isTimerRunning(game::GameTimer::Shower))
                    b.g.ShowerTimer();
                input = "cover tick";
                break;
            case 7:
                b.time.local += 1000;
                b.g.TimerTimer();
                input = "clock tick";
                break;
            case 8:
                if (b.g.isEnabled(game::Move))
                    b.g.MoveClick();
                input = "submit";
                break;
            case 9:
                // Kept rare so that games can get somewhere: of 4000 steps about 286 land in this
                // case, and a tenth of those, about 29, start a new game.
                if (any(0, 9) == 0)
                    b.g.StartNewGame();
                else if (any(0, 5) == 0 && b.g.isMenuEnabled(game::Menu::Giveup1))
                    b.g.Giveup1Click();
                input = "new game or give up";
                break;
            case 10:
                if (any(0, 3) == 0)
                    b.g.Pause1Click();
                input = "pause";
                break;
            case 11:
                if (any(0, 20) == 0)
                    b.g.N5colors1Click(game::parts::DifficultyItems[static_cast<std::size_t>(any(0, 3))]);
                input = "difficulty";
                break;
            }
            const std::map<std::string, std::string> after = everyName(b.g);
            std::vector<std::string> changed;
            for (const auto &[event, name] : after) {
                // Both snapshots must have the same keys; at() throws if one is missing from the
                // earlier.
                if (before.at(event) != name)
                    changed.push_back(event);
            }
            everTold.insert(b.events.events.begin(), b.events.events.end());
            std::vector<std::string> toldNames;
            std::vector<std::string> toldFocus;
            bool toldDescription = false;
            for (const std::string &e : b.events.events) {
                // Sorted by how the event's text begins; whatever is neither focus nor description
                // is held against the changed names.
                if (e.rfind("focus ", 0) == 0)
                    toldFocus.push_back(e);
                else if (e.rfind("description ", 0) == 0)
                    toldDescription = true;
                else
                    toldNames.push_back(e);
            }
            const std::string step = "step " + std::to_string(i) + ", " + input;
            // The changed list comes out of a map, so it is in key order without repeats, and
            // told() must bring the events to that same form for the two to match. The message
            // shows them as they came.
            QVERIFY2(announcements::joined(announcements::told(toldNames)) == announcements::joined(changed),
                (step + ": told " + announcements::joined(toldNames) + ", changed "
                    + announcements::joined(changed))
                    .c_str());

            const std::optional<Control> focus = b.g.focusCell();
            // A step may move the focus more than once, so only the last move told has to name the
            // cell where it ended. Losing the focus altogether demands no event.
            if (focus && focus != focusBefore)
                QVERIFY2(!toldFocus.empty() && toldFocus.back() == announcements::focusMoved(*focus),
                    step.c_str());
            if (!toldFocus.empty())
                QVERIFY2(focus && toldFocus.back() == announcements::focusMoved(*focus), step.c_str());
            // Checked both ways: a new pick with a focused cell must be told, and a description
            // told without a new pick is an error. Which cell was described is not compared here.
            if (b.g.SelectedColor() != pickBefore && focus)
                QVERIFY2(toldDescription, step.c_str());
            if (toldDescription)
                QVERIFY2(b.g.SelectedColor() != pickBefore, step.c_str());
            // The next step is measured from here; an old snapshot would count this step's changes
            // again.
            before = after;
            focusBefore = focus;
        }
        // The walk went through whole games, not round one spot.
        for (const char *e :
            {"name cl1", "name Cover", "marks 3", "name Points", "name ColorPanel12", "focus d2"})
            QVERIFY2(everTold.count(e), e);
    }
};

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
