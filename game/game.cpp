#include "game/game.h"

#include "game/boardgeometry.h"
#include "game/boardnames.h"
#include "game/gameview.h"
#include "game/score.h"
#include "game/statisticsstore.h"
#include "game/symbols.h"
#include "game/timesource.h"
#include "settings/storeerror.h"
#include "settings/storelayout.h"
#include "settings/storeprovider.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdio>
#include <utility>

namespace game {

namespace {

constexpr std::array DifficultyItems = {Menu::N5colors1, Menu::N6colors1, Menu::N7colors1, Menu::N121};

std::string upper(std::string_view word)
{
    std::string s(word);
    std::transform(
        s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Counts a modal box as open for as long as it lives.
class BoxOpen
{
public:
    explicit BoxOpen(int &count)
        : m_count(count)
    {
        ++m_count;
    }
    ~BoxOpen() { --m_count; }
    BoxOpen(const BoxOpen &) = delete;
    BoxOpen &operator=(const BoxOpen &) = delete;

private:
    int &m_count;
};

ColorValue paletteColor(int index)
{
    return Palette[static_cast<std::size_t>(index - 1)];
}

} // namespace

Game::Game(GameView &view, const TimeSource &time, settings::StoreProvider &store)
    : m_view(view)
    , m_time(time)
    , m_store(store)
{
}

Game::Cell &Game::cell(Control control)
{
    return const_cast<Cell &>(std::as_const(*this).cell(control));
}

// The accessors below serve one kind of control each, and a control of
// another kind is a fault of the caller: the asserts stop it where it is made
// instead of letting it read a cell of index -1 or another control's value.

const Game::Cell &Game::cell(Control control) const
{
    // Only the guess cells and the code cells hold a colour and a bevel.
    assert(control.kind == ControlKind::GuessCell || control.kind == ControlKind::CodeCell);
    if (control.kind == ControlKind::CodeCell)
        return m_code[static_cast<std::size_t>(control.column - 1)];
    return m_guess[static_cast<std::size_t>(control.row - 1)][static_cast<std::size_t>(control.column - 1)];
}

void Game::FormCreate()
{
    m_numColors = 8;
    for (int r = 1; r <= RowCount; ++r) {
        for (int c = 1; c <= ColumnCount; ++c) {
            setPicture(FeedbackCell(r, c), Mark::Empty);
            setVisible(FeedbackCell(r, c), true);
            setColor(GuessCell(r, c), EmptyColor);
            setEnabled(GuessCell(r, c), false);
        }
        setVisible(RowLabel(r), false);
    }
    HighlightCell(std::nullopt);
    for (int c = 1; c <= ColumnCount; ++c) {
        setColor(CodeCell(c), EmptyColor);
        setEnabled(CodeCell(c), true);
    }
    for (int i = 1; i <= PaletteSize; ++i) {
        setEnabled(PaletteCell(i), true);
        setVisible(PaletteCell(i), i <= m_numColors);
    }
    setEnabled(Cover, true);
    setCoverHeight(0);
    setVisible(Pointer, true);
    setTop(Pointer, layout::PointerTop(1));
    setEnabled(Move, false);
    setTop(Move, layout::GuessCellTop(1));
    m_focusColumn = 1;
    setCurrentRow(1);
    setText(Timecounter, "00:00");
    for (int p = 1; p <= 3; ++p)
        setText(StatusPanel(p), "");
    for (int m = 0; m < MenuCount; ++m) {
        const auto item = static_cast<Menu>(m);
        setMenuEnabled(item, item != Menu::Giveup1 && item != Menu::Pause1);
    }
    // Only these items carry a check mark.
    for (Menu item : DifficultyItems)
        setMenuChecked(item, item == Menu::N6colors1);
    setMenuChecked(Menu::Pause1, false);
    setMenuChecked(Menu::Hard1, true);
    setMenuChecked(Menu::Tell1, false);
    setMenuChecked(Menu::ShowSymbols1, false);
    setTimerRunning(GameTimer::Hider, false);
    setTimerRunning(GameTimer::Shower, false);
    setTimerRunning(GameTimer::Timer1, false);
    m_clockState = ClockState::Stopped;
    m_stage = Stage::NoGame;
}

void Game::StartNewGame()
{
    // A game left for a new one counts as given up, so that no streak is
    // kept by leaving a game before it is lost.
    dropGame();
    m_stage = Stage::SecretPending;
    m_gameColors = m_numColors;
    m_counted = false;
    setVisible(Pointer, true);
    for (int p = 1; p <= 3; ++p)
        setText(StatusPanel(p), "");
    setEnabled(Move, true);
    setMenuEnabled(Menu::Pause1, true);
    setMenuEnabled(Menu::Giveup1, true);
    CoverCommand("Close");
    for (int r = 1; r <= RowCount; ++r) {
        for (int c = 1; c <= ColumnCount; ++c) {
            setPicture(FeedbackCell(r, c), Mark::Empty);
            setColor(GuessCell(r, c), EmptyColor);
            setEnabled(GuessCell(r, c), false);
        }
    }
    for (int i = 1; i <= PaletteSize; ++i)
        setEnabled(PaletteCell(i), true);
    for (int r = 1; r <= RowCount; ++r)
        setVisible(RowLabel(r), false);
    setRowEnabled(1, true);
    setTop(Move, layout::GuessCellTop(1));
    m_focusColumn = 1;
    setCurrentRow(1);
    setTop(Pointer, layout::PointerTop(1));
    HighlightCell(std::nullopt);
    m_clockState = ClockState::StartPending;
}

void Game::N5colors1Click(Menu item)
{
    m_numColors = MenuTag(item);
    NumberOfColors();
    for (Menu m : DifficultyItems)
        setMenuChecked(m, false);
    setMenuChecked(item, true);
    StartNewGame();
}

bool Game::MenuCommand(Menu item)
{
    switch (item) {
    case Menu::Giveup1:
        Giveup1Click();
        return true;
    case Menu::N5colors1:
    case Menu::N6colors1:
    case Menu::N7colors1:
    case Menu::N121:
        N5colors1Click(item);
        return true;
    case Menu::Pause1:
        Pause1Click();
        return true;
    case Menu::Hard1:
        Hard1Click();
        return true;
    case Menu::Tell1:
        Tell1Click();
        return true;
    case Menu::Clear1:
        ClearRec();
        return true;
    case Menu::Scores1:
        Scores1Click();
        return true;
    case Menu::ShowSymbols1:
        ShowSymbols1Click();
        return true;
    default:
        return false;
    }
}

void Game::NumberOfColors()
{
    for (int i = 1; i <= m_numColors; ++i)
        setVisible(PaletteCell(i), true);
    for (int i = m_numColors + 1; i <= PaletteSize; ++i)
        setVisible(PaletteCell(i), false);
}

void Game::seedFromTimeOfDay()
{
    m_random.seed(static_cast<std::uint32_t>(m_time.utcMillisecondsOfDay()));
}

void Game::ChooseSecret()
{
    seedFromTimeOfDay();
    std::array<int, ColumnCount> r{};
    for (int &draw : r)
        draw = m_random.draw(m_numColors);
    // The draws go into the code cells in this order: r1, r2, r5, r3, r4.
    setColor(CodeCell(1), paletteColor(r[0] + 1));
    setColor(CodeCell(2), paletteColor(r[1] + 1));
    setColor(CodeCell(3), paletteColor(r[4] + 1));
    setColor(CodeCell(4), paletteColor(r[2] + 1));
    setColor(CodeCell(5), paletteColor(r[3] + 1));
    if (m_stage == Stage::SecretPending)
        m_stage = Stage::SecretDrawn;
}

void Game::CoverCommand(std::string_view word)
{
    const std::string command = upper(word);
    const bool close = command == "CLOSE";
    const bool open = command == "OPEN";
    // The game takes both timers' new states at once and then tells the view
    // one after the other, so that no step sees the cover stand still between
    // closing and opening.
    m_timerRunning[static_cast<std::size_t>(GameTimer::Hider)] = close;
    m_timerRunning[static_cast<std::size_t>(GameTimer::Shower)] = open;
    m_view.setTimerRunning(GameTimer::Hider, close);
    m_view.setTimerRunning(GameTimer::Shower, open);
}

bool Game::coverClosed() const
{
    return layout::CoverTop + m_coverHeight == layout::CoverClosedBottom;
}

CoverState Game::coverState() const
{
    if (isTimerRunning(GameTimer::Hider))
        return CoverState::Closing;
    if (isTimerRunning(GameTimer::Shower))
        return CoverState::Opening;
    return m_coverHeight >= layout::CoverClosedHeight ? CoverState::Closed : CoverState::Open;
}

Phase Game::phase() const
{
    switch (m_stage) {
    case Stage::NoGame:
        return Phase::NoGame;
    case Stage::SecretPending:
    case Stage::SecretDrawn:
        if (m_clockState == ClockState::Paused)
            return Phase::Paused;
        return m_stage == Stage::SecretPending ? Phase::CoverClosing : Phase::Playing;
    case Stage::Over:
        break;
    }
    return coverState() == CoverState::Open ? Phase::Ended : Phase::CoverOpening;
}

void Game::HiderTimer()
{
    if (layout::CoverTop + m_coverHeight < layout::CoverClosedBottom) {
        setCoverHeight(m_coverHeight + 1);
        if (m_coverHeight < 15) {
            // Every cell reseeds from the clock, so within one millisecond the
            // five cells show the same colour: the cover flickers as a whole.
            for (int c = 1; c <= ColumnCount; ++c) {
                seedFromTimeOfDay();
                const int k = m_random.draw(m_numColors + 1);
                setColor(CodeCell(c), k == 0 ? EmptyColor : paletteColor(k));
            }
        } else {
            for (int c = 1; c <= ColumnCount; ++c)
                setColor(CodeCell(c), EmptyColor);
        }
    } else {
        ChooseSecret();
        setTimerRunning(GameTimer::Hider, false);
    }
}

void Game::ShowerTimer()
{
    if (m_coverHeight > 0)
        setCoverHeight(m_coverHeight - 1);
    else
        setTimerRunning(GameTimer::Shower, false);
}

void Game::MoveClick()
{
    if (isEnabled(GuessCell(m_currentRow, 1))) {
        for (int c = 1; c <= ColumnCount; ++c) {
            if (color(GuessCell(m_currentRow, c)) == EmptyColor) {
                tellBeside("Not complete", GuessCell(m_currentRow, c));
                return;
            }
        }
        setVisible(RowLabel(m_currentRow), true);
        CheckRow();
    } else {
        tell(m_currentRow == 1 ? "You have not Started a New Game yet" : "Game Over");
    }
}

void Game::CheckRow()
{
    const bool packed = isMenuChecked(Menu::Hard1);
    const int r = m_currentRow;
    const RowVerdict verdict = game::CheckRow(guessRow(r), secret(), packed);
    for (int c = 1; c <= ColumnCount; ++c) {
        const Mark mark = verdict.marks[static_cast<std::size_t>(c - 1)];
        if (mark != Mark::Empty)
            setPicture(FeedbackCell(r, c), mark);
    }
    // Told before anything else of the row's end: the next row's focus, the box, the game's end.
    announce(rowResult(r, verdict.Exact, verdict.Near));

    if (verdict.Exact == ColumnCount) {
        gameover(true);
        return;
    }
    if (r < RowCount) {
        // The keys start the next row at its first cell.
        m_focusColumn = 1;
        setCurrentRow(r + 1);
        for (int c = 1; c <= ColumnCount; ++c) {
            setEnabled(GuessCell(r + 1, c), true);
            setEnabled(GuessCell(r, c), false);
        }
        setTop(Move, layout::GuessCellTop(r + 1));
        setTop(Pointer, layout::PointerTop(r + 1));
    } else {
        gameover(false);
        return;
    }
    const std::string message = RowMessage(verdict.Exact, verdict.Near);
    if (!message.empty())
        tell(message);
}

void Game::gameover(bool won)
{
    m_stage = Stage::Over;
    Scores(won);
    countGame(won ? GameEnd::Won : m_givingUp ? GameEnd::GaveUp : GameEnd::Lost);
    setVisible(Pointer, false);
    setMenuEnabled(Menu::Pause1, false);
    if (won)
        setTimerRunning(GameTimer::Timer1, true);
    setMenuEnabled(Menu::Giveup1, false);
    m_clockState = ClockState::Stopped;
    for (int r = 1; r <= RowCount; ++r) {
        for (int c = 1; c <= ColumnCount; ++c)
            setEnabled(GuessCell(r, c), false);
    }
    for (int c = 1; c <= ColumnCount; ++c)
        setEnabled(CodeCell(c), false);
    for (int i = 1; i <= PaletteSize; ++i)
        setEnabled(PaletteCell(i), false);
    setEnabled(Cover, false);
    CoverCommand("open");
    announce(secretName(*this));
    tell(won ? "Congratulation! You Have Got All the Colors in Their Right Places"
             : "Oh! You Have not Got all the Right Colors in the Right Places");
    HighlightCell(std::nullopt);
    setEnabled(Move, false);
}

void Game::Giveup1Click()
{
    m_givingUp = true;
    gameover(false);
    m_givingUp = false;
}

void Game::dialogOpened()
{
    // Pause1 is enabled exactly while a game runs, and checked while it is paused.
    m_pausedForDialog = isMenuEnabled(Menu::Pause1) && !isMenuChecked(Menu::Pause1);
    if (m_pausedForDialog)
        Pause1Click();
}

void Game::dialogClosed()
{
    if (std::exchange(m_pausedForDialog, false) && isMenuChecked(Menu::Pause1))
        Pause1Click();
}

void Game::dropGame()
{
    if (m_stage == Stage::SecretPending || m_stage == Stage::SecretDrawn)
        countGame(GameEnd::GaveUp);
}

void Game::countGame(GameEnd end)
{
    if (m_counted)
        return;
    m_counted = true;
    const int seconds = static_cast<int>(elapsedMilliseconds() / 1000);
    RecordGame(m_store, {m_gameColors, end, m_currentRow, seconds});
}

void Game::Hard1Click()
{
    if (isMenuChecked(Menu::Hard1))
        return;
    setMenuChecked(Menu::Hard1, true);
    setMenuChecked(Menu::Tell1, false);
}

void Game::Tell1Click()
{
    if (isMenuChecked(Menu::Tell1))
        return;
    const Question question{
        "This is helpfull for UNEXPERIENCED PLAYERS. Do you wish to continue?", "Confirm", true};
    if (ask(question)) {
        setMenuChecked(Menu::Tell1, true);
        setMenuChecked(Menu::Hard1, false);
    }
}

void Game::Scores(bool won)
{
    const int score = ScoreFor(m_numColors, m_currentRow, won);
    std::optional<int> oldRecord;
    std::optional<int> lastScore;
    auto store = m_store.OpenSettings();
    try {
        oldRecord
            = store->ReadInteger(settings::Record.section, settings::Record.name, settings::Record.fallback);
        if (*oldRecord < score)
            store->WriteInteger(settings::Record.section, settings::Record.name, score);
        lastScore = store->ReadInteger(settings::Last.section, settings::Last.name, settings::Last.fallback);
        store->WriteInteger(settings::Last.section, settings::Last.name, score);
    } catch (const std::exception &) {
        // The store's errors never interrupt the end of a game.
    }
    m_store.CloseSettings(std::move(store));

    // A figure the store could not give shows as a dash: nothing known.
    const auto figure
        = [](std::optional<int> value) { return value ? std::to_string(*value) : std::string("-"); };
    setText(StatusPanel(1), "Score  : " + std::to_string(score));
    setText(StatusPanel(2), "Last Score  : " + figure(lastScore));
    setText(StatusPanel(3), "Record : " + figure(oldRecord));
    announce(scoreFigures(score, lastScore, oldRecord));
}

void Game::ClearRec()
{
    auto store = m_store.OpenSettings();
    int record = 0;
    try {
        record
            = store->ReadInteger(settings::Record.section, settings::Record.name, settings::Record.fallback);
    } catch (const settings::StoreError &error) {
        m_store.CloseSettings(std::move(store));
        reportError(error.what());
        return;
    }
    if (record >= 1) {
        const Question question{"This will clear the current record (" + std::to_string(record) + "). "
                + "Do you want to continue?",
            "Zintaro",
            false};
        if (ask(question)) {
            try {
                store->WriteInteger(settings::Record.section, settings::Record.name, 0);
            } catch (const settings::StoreError &error) {
                m_store.CloseSettings(std::move(store));
                tell("could not write into the registry.");
                reportError(error.what());
                return;
            }
        }
    }
    m_store.CloseSettings(std::move(store));
}

void Game::Scores1Click()
{
    tell("Scores:\r"
         "______\r"
         "-Scores range from 1 to 2300.\r"
         "\r"
         "-The higher the difficuly level the higher the scores can get.\r"
         " and the higer sooner you get the colours right, the higher the score.");
}

void Game::Ini(std::string_view command)
{
    auto store = m_store.OpenSettings();
    if (command == "read")
        ReadSettings(*store);
    else if (command == "write")
        WriteSettings(*store);
    m_store.CloseSettings(std::move(store));
}

void Game::ReadSettings(settings::Store &store)
{
    try {
        const int stored
            = store.ReadInteger(settings::Rangi.section, settings::Rangi.name, settings::Rangi.fallback);
        // The count picks palette entries 1..NumColors; a stored count outside
        // the palette would reach past it, so it counts as no count at all.
        m_numColors = stored >= 1 && stored <= PaletteSize ? stored : settings::Rangi.fallback;
        for (Menu item : DifficultyItems) {
            if (MenuTag(item) == m_numColors) {
                setMenuChecked(item, true);
                NumberOfColors();
            } else {
                setMenuChecked(item, false);
            }
        }
    } catch (const std::exception &) {
        // Whatever was read before the failure stays.
    }
    // Read on its own, so that a store written before symbols existed, or
    // one that fails here, reads the colour count as it always did.
    try {
        const int stored = store.ReadInteger(
            settings::Symbols.section, settings::Symbols.name, settings::Symbols.fallback);
        // Only 1 turns symbols on; any other figure is no choice at all.
        setMenuChecked(Menu::ShowSymbols1, stored == 1);
        updateAllSymbols();
    } catch (const std::exception &) {
        // The symbols stay as they were.
    }
}

void Game::WriteSettings(settings::Store &store)
{
    try {
        store.WriteString(settings::Product.section, settings::Product.name, settings::Product.text);
        store.WriteString(settings::Version.section, settings::Version.name, settings::Version.text);
        store.WriteInteger(settings::Rangi.section, settings::Rangi.name, m_numColors);
        store.WriteInteger(
            settings::Symbols.section, settings::Symbols.name, isMenuChecked(Menu::ShowSymbols1) ? 1 : 0);
    } catch (const std::exception &) {
        // Whatever was written before the failure stays.
    }
}

void Game::ColorPanel1StartDrag(int paletteIndex)
{
    if (isEnabled(PaletteCell(paletteIndex)) && isVisible(PaletteCell(paletteIndex)))
        setSelectedColor(paletteColor(paletteIndex));
}

bool Game::a1DragOver(Control target) const
{
    return (target.kind == ControlKind::GuessCell || target.kind == ControlKind::CodeCell)
        && isEnabled(target);
}

void Game::a1DragDrop(Control target, int paletteIndex)
{
    // A disabled cell takes no drop; the palette cell must be one the player can see.
    if (a1DragOver(target) && isVisible(PaletteCell(paletteIndex))) {
        setColor(target, paletteColor(paletteIndex));
        announce(controlName(*this, target));
        // The keys go on from the cell the mouse filled last.
        if (target.kind == ControlKind::GuessCell)
            setFocusColumn(target.column);
    }
}

void Game::a1Click(Control target)
{
    if (target.kind == ControlKind::GuessCell && isEnabled(target)) {
        setColor(target, m_selectedColor);
        // Said before the focus moves on, if it does.
        announce(controlName(*this, target));
        setFocusColumn(target.column);
    }
}

void Game::a1MouseMove(Control target)
{
    if (a1DragOver(target))
        HighlightCell(target);
}

void Game::HighlightCell(std::optional<Control> highlighted)
{
    for (int r = 1; r <= RowCount; ++r) {
        for (int c = 1; c <= ColumnCount; ++c) {
            const Control guess = GuessCell(r, c);
            const int width = highlighted == guess ? 3 : 1;
            cell(guess).bevelWidth = width;
            m_view.setBevelWidth(guess, width);
        }
    }
}

void Game::TimerTimer()
{
    switch (m_clockState) {
    case ClockState::StartPending:
        m_startTime = m_time.localMillisecondsOfDay();
        m_clockState = ClockState::Running;
        break;
    case ClockState::Running: {
        const long long seconds = elapsedMilliseconds() / 1000;
        char caption[8];
        std::snprintf(caption,
            sizeof caption,
            "%02d:%02d",
            static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60));
        setText(Timecounter, caption);
        break;
    }
    case ClockState::Paused:
        m_startTime += 1000;
        break;
    case ClockState::Stopped:
        break;
    }
}

long long Game::elapsedMilliseconds() const
{
    // Before the clock's first tick the game has no time yet.
    if (m_clockState != ClockState::Running && m_clockState != ClockState::Paused)
        return 0;
    // Time of day wraps at midnight; counting modulo one day keeps the
    // elapsed time right across it (and the caption shows minutes and
    // seconds only, which a whole day leaves unchanged).
    long long elapsed = (m_time.localMillisecondsOfDay() - m_startTime) % MillisecondsPerDay;
    if (elapsed < 0)
        elapsed += MillisecondsPerDay;
    return elapsed;
}

void Game::Pause1Click()
{
    const bool paused = !isMenuChecked(Menu::Pause1);
    // The clock changes before the check mark is shown, so that every step
    // of the pause and of the resume already sees the new phase.
    if (paused) {
        m_savedClockState = m_clockState;
        m_clockState = ClockState::Paused;
    } else {
        m_clockState = m_savedClockState;
    }
    setMenuChecked(Menu::Pause1, paused);
    if (paused) {
        setAllMenusEnabled(false);
        setMenuEnabled(Menu::Pause1, true);
        setMenuEnabled(Menu::Options1, true);
        setRowEnabled(m_currentRow, false);
        setEnabled(Move, false);
    } else {
        setAllMenusEnabled(true);
        setRowEnabled(m_currentRow, true);
        setEnabled(Move, true);
    }
    announce(pauseName(paused));
}

void Game::Timer1Timer()
{
    const bool hide = isVisible(FeedbackCell(m_currentRow, 1));
    for (int c = 1; c <= ColumnCount; ++c)
        setVisible(FeedbackCell(m_currentRow, c), !hide);
    if (coverClosed()) {
        for (int r = 1; r <= RowCount; ++r) {
            for (int c = 1; c <= ColumnCount; ++c)
                setVisible(FeedbackCell(r, c), true);
        }
        setTimerRunning(GameTimer::Timer1, false);
    }
}

ColorValue Game::color(Control control) const
{
    return cell(control).color;
}

Row Game::guessRow(int row) const
{
    Row colors{};
    for (int c = 1; c <= ColumnCount; ++c)
        colors[static_cast<std::size_t>(c - 1)] = color(GuessCell(row, c));
    return colors;
}

Row Game::secret() const
{
    Row colors{};
    for (int c = 1; c <= ColumnCount; ++c)
        colors[static_cast<std::size_t>(c - 1)] = color(CodeCell(c));
    return colors;
}

bool *Game::enabledFlag(Control control)
{
    const auto at = [](int n) { return static_cast<std::size_t>(n - 1); };
    switch (control.kind) {
    case ControlKind::GuessCell:
    case ControlKind::CodeCell:
        return &cell(control).enabled;
    case ControlKind::PaletteCell:
        return &m_paletteEnabled[at(control.column)];
    case ControlKind::Cover:
        return &m_coverEnabled;
    case ControlKind::Move:
        return &m_moveEnabled;
    default:
        return nullptr;
    }
}

bool *Game::visibleFlag(Control control)
{
    const auto at = [](int n) { return static_cast<std::size_t>(n - 1); };
    switch (control.kind) {
    case ControlKind::FeedbackCell:
        return &m_feedback[at(control.row)][at(control.column)].visible;
    case ControlKind::PaletteCell:
        return &m_paletteVisible[at(control.column)];
    case ControlKind::RowLabel:
        return &m_labelVisible[at(control.row)];
    case ControlKind::Pointer:
        return &m_pointerVisible;
    default:
        return nullptr;
    }
}

bool Game::isEnabled(Control control) const
{
    // The controls whose state the rules do not track are always enabled.
    const bool *flag = const_cast<Game *>(this)->enabledFlag(control);
    return flag ? *flag : true;
}

bool Game::isVisible(Control control) const
{
    const bool *flag = const_cast<Game *>(this)->visibleFlag(control);
    return flag ? *flag : true;
}

int Game::bevelWidth(Control control) const
{
    return cell(control).bevelWidth;
}

Game::Feedback &Game::feedback(Control control)
{
    return const_cast<Feedback &>(std::as_const(*this).feedback(control));
}

const Game::Feedback &Game::feedback(Control control) const
{
    assert(control.kind == ControlKind::FeedbackCell);
    return m_feedback[static_cast<std::size_t>(control.row - 1)]
                     [static_cast<std::size_t>(control.column - 1)];
}

Mark Game::picture(Control control) const
{
    return feedback(control).picture;
}

int &Game::topOf(Control control)
{
    return const_cast<int &>(std::as_const(*this).topOf(control));
}

const int &Game::topOf(Control control) const
{
    // Only the submit button and the pointer move.
    assert(control.kind == ControlKind::Move || control.kind == ControlKind::Pointer);
    return control.kind == ControlKind::Move ? m_moveTop : m_pointerTop;
}

int Game::top(Control control) const
{
    return topOf(control);
}

std::string &Game::textOf(Control control)
{
    return const_cast<std::string &>(std::as_const(*this).textOf(control));
}

const std::string &Game::textOf(Control control) const
{
    // The clock and the three status panels have texts; the status bar itself has none.
    assert(control.kind == ControlKind::Timecounter
        || (control.kind == ControlKind::Points && control.column >= 1));
    if (control.kind == ControlKind::Points)
        return m_status[static_cast<std::size_t>(control.column - 1)];
    return m_caption;
}

std::string Game::text(Control control) const
{
    return textOf(control);
}

void Game::setEnabled(Control control, bool enabled)
{
    if (bool *flag = enabledFlag(control))
        *flag = enabled;
    m_view.setEnabled(control, enabled);
    if (control.kind == ControlKind::GuessCell || control.kind == ControlKind::PaletteCell)
        updateFrames();
}

void Game::setVisible(Control control, bool visible)
{
    if (bool *flag = visibleFlag(control))
        *flag = visible;
    m_view.setVisible(control, visible);
    if (control.kind == ControlKind::PaletteCell)
        updateFrames();
}

void Game::setColor(Control control, ColorValue value)
{
    cell(control).color = value;
    m_view.setColor(control, value);
    updateSymbol(control);
}

void Game::setPicture(Control control, Mark value)
{
    feedback(control).picture = value;
    m_view.setPicture(control, value);
}

void Game::setTop(Control control, int value)
{
    topOf(control) = value;
    m_view.setTop(control, value);
}

void Game::setCoverHeight(int height)
{
    m_coverHeight = height;
    m_view.setHeight(Cover, height);
    updateCodeSymbols();
}

void Game::setText(Control control, const std::string &value)
{
    textOf(control) = value;
    m_view.setText(control, value);
}

void Game::setMenuEnabled(Menu item, bool enabled)
{
    m_menuEnabled[index(item)] = enabled;
    m_view.setMenuEnabled(item, enabled);
}

void Game::setMenuChecked(Menu item, bool checked)
{
    m_menuChecked[index(item)] = checked;
    m_view.setMenuChecked(item, checked);
}

void Game::setTimerRunning(GameTimer timer, bool running)
{
    m_timerRunning[static_cast<std::size_t>(timer)] = running;
    m_view.setTimerRunning(timer, running);
}

void Game::setAllMenusEnabled(bool enabled)
{
    for (int m = 0; m < MenuCount; ++m)
        setMenuEnabled(static_cast<Menu>(m), enabled);
}

void Game::setRowEnabled(int row, bool enabled)
{
    for (int c = 1; c <= ColumnCount; ++c)
        setEnabled(GuessCell(row, c), enabled);
}

void Game::setCurrentRow(int row)
{
    m_currentRow = row;
    updateFrames();
}

void Game::setFocusColumn(int column)
{
    m_focusColumn = column;
    updateFrames();
}

void Game::setSelectedColor(ColorValue color)
{
    m_selectedColor = color;
    updateFrames();
}

bool Game::inPlay(int paletteIndex) const
{
    return paletteIndex >= 1 && paletteIndex <= m_numColors && isVisible(PaletteCell(paletteIndex));
}

void Game::keyDown(BoardKey key)
{
    showKeyboardCues();
    if (m_boxesOpen > 0)
        return;
    if (!focusCell()) {
        // The board does not change while paused; a listener hears why.
        if (phase() == Phase::Paused)
            announce(pauseName(true));
        return;
    }
    const Control focused = *focusCell();
    switch (key.kind) {
    // At the row's end the focus stays, and a listener, who hears no move,
    // is told why.
    case BoardKeyKind::Left:
        if (m_focusColumn > 1)
            setFocusColumn(m_focusColumn - 1);
        else
            announce(rowEndName(*this, focused));
        break;
    case BoardKeyKind::Right:
        if (m_focusColumn < ColumnCount)
            setFocusColumn(m_focusColumn + 1);
        else
            announce(rowEndName(*this, focused));
        break;
    case BoardKeyKind::Up:
    case BoardKeyKind::Down: {
        // From no colour in play, Down starts at the top of the palette and
        // Up at its bottom; at either end the pick stays where it is.
        const int step = key.kind == BoardKeyKind::Down ? 1 : -1;
        const int picked = SymbolOf(m_selectedColor);
        int next = inPlay(picked) ? picked + step : (step > 0 ? 1 : m_numColors);
        while (next >= 1 && next <= m_numColors && !inPlay(next))
            next += step;
        if (inPlay(next))
            ColorPanel1StartDrag(next);
        // The focused cell keeps the focus, so its name is not heard again:
        // the pick is told, also when it stays at the palette's end.
        announce(pickDescription(*this));
        break;
    }
    case BoardKeyKind::Select:
        a1Click(focused);
        break;
    case BoardKeyKind::Submit:
        if (isEnabled(Move))
            MoveClick();
        break;
    case BoardKeyKind::PickColour:
        if (!inPlay(key.colour))
            break;
        // A press on the palette cell, then a click on the focused cell.
        ColorPanel1StartDrag(key.colour);
        a1Click(focused);
        if (m_focusColumn < ColumnCount)
            setFocusColumn(m_focusColumn + 1);
        break;
    }
}

void Game::showKeyboardCues()
{
    if (m_keyboardCues)
        return;
    m_keyboardCues = true;
    updateFrames();
}

std::optional<Control> Game::focusCell() const
{
    const Control focused = GuessCell(m_currentRow, m_focusColumn);
    if (!isEnabled(focused))
        return std::nullopt;
    return focused;
}

bool Game::isFramed(Control control) const
{
    return m_framedGuess == control || m_framedPalette == control;
}

void Game::updateFrames()
{
    std::optional<Control> guess;
    std::optional<Control> palette;
    if (m_keyboardCues) {
        guess = focusCell();
        const int picked = SymbolOf(m_selectedColor);
        if (picked != 0 && isVisible(PaletteCell(picked)) && isEnabled(PaletteCell(picked)))
            palette = PaletteCell(picked);
    }
    moveFrame(m_framedGuess, guess);
    moveFrame(m_framedPalette, palette);
}

void Game::moveFrame(std::optional<Control> &framed, std::optional<Control> to)
{
    if (framed == to)
        return;
    if (framed)
        m_view.setFramed(*framed, false);
    framed = to;
    if (to)
        m_view.setFramed(*to, true);
}

void Game::ShowSymbols1Click()
{
    setMenuChecked(Menu::ShowSymbols1, !isMenuChecked(Menu::ShowSymbols1));
    updateAllSymbols();
}

bool Game::codeCovered() const
{
    // Any part of the cover over the code cells hides them.
    return layout::CoverTop + m_coverHeight > layout::CodeCellTop;
}

int Game::symbolFor(Control control) const
{
    if (!isMenuChecked(Menu::ShowSymbols1))
        return 0;
    switch (control.kind) {
    case ControlKind::PaletteCell:
        return control.column;
    case ControlKind::CodeCell:
        if (codeCovered())
            return 0;
        return SymbolOf(color(control));
    case ControlKind::GuessCell:
        return SymbolOf(color(control));
    default:
        return 0;
    }
}

int Game::symbol(Control control) const
{
    if (control.kind == ControlKind::PaletteCell)
        return m_paletteSymbol[static_cast<std::size_t>(control.column - 1)];
    return cell(control).symbol;
}

void Game::updateSymbol(Control control)
{
    int &shown = control.kind == ControlKind::PaletteCell
        ? m_paletteSymbol[static_cast<std::size_t>(control.column - 1)]
        : cell(control).symbol;
    const int wanted = symbolFor(control);
    if (shown == wanted)
        return;
    shown = wanted;
    m_view.setSymbol(control, wanted);
}

void Game::updateCodeSymbols()
{
    for (int c = 1; c <= ColumnCount; ++c)
        updateSymbol(CodeCell(c));
}

void Game::updateAllSymbols()
{
    for (int i = 1; i <= PaletteSize; ++i)
        updateSymbol(PaletteCell(i));
    for (int r = 1; r <= RowCount; ++r) {
        for (int c = 1; c <= ColumnCount; ++c)
            updateSymbol(GuessCell(r, c));
    }
    updateCodeSymbols();
}

void Game::tell(const std::string &text)
{
    const BoxOpen open(m_boxesOpen);
    m_view.tell(text);
}

void Game::tellBeside(const std::string &text, Control control)
{
    const BoxOpen open(m_boxesOpen);
    m_view.tellBeside(text, control);
}

bool Game::ask(const Question &question)
{
    const BoxOpen open(m_boxesOpen);
    return m_view.ask(question);
}

void Game::reportError(const std::string &message)
{
    const BoxOpen open(m_boxesOpen);
    m_view.reportError(message);
}

void Game::announce(const std::string &text)
{
    m_view.announce(text);
}

} // namespace game
