/*
 * Runs a game from set-up to its end and carries out the menu commands. StartNewGame clears the
 * board and sets the cover closing; HiderTimer lowers it a pixel a tick and, once it is shut, has
 * the secret drawn, which moves the stage from SecretPending to SecretDrawn. MoveClick checks that
 * a row may be submitted, and CheckRow marks it, then opens the next row or calls gameover, which
 * sets the cover opening. The marked rows in m_rows feed both the count of codes left and the
 * record of the ended game.
 */
#include "game/game.h"

#include "game/boardgeometry.h"
#include "game/boardnames.h"
#include "game/codesleft.h"
#include "game/gameparts.h"
#include "game/gameview.h"
#include "game/statisticsstore.h"
#include "game/timesource.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace game {

using parts::DifficultyItems;
using parts::paletteColor;

namespace {

// The lambda takes an unsigned char because std::toupper is undefined for negative values, which a
// plain char may hold.
std::string upper(std::string_view word)
{
    std::string s(word);
    std::transform(
        s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace

// The board is not set up here; FormCreate does that.
Game::Game(GameView &view, const TimeSource &time, settings::StoreProvider &store)
    : m_view(view)
    , m_time(time)
    , m_store(store)
{
}

// Sets the state before the first game: cover fully open, guess cells disabled, no secret. The
// eight colours set first must agree with the difficulty item checked below, N6colors1, whose tag
// is 8.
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
        // Giving up and pausing need a running game and reviewing needs an ended one; StartNewGame
        // and gameover enable these items when that holds.
        setMenuEnabled(item, item != Menu::Giveup1 && item != Menu::Pause1 && item != Menu::ReviewLastGame1);
    }
    // Only these items carry a check mark.
    for (Menu item : DifficultyItems)
        setMenuChecked(item, item == Menu::N6colors1);
    setMenuChecked(Menu::Pause1, false);
    setMenuChecked(Menu::Hard1, true);
    setMenuChecked(Menu::Tell1, false);
    setMenuChecked(Menu::ShowSymbols1, false);
    setMenuChecked(Menu::CodesLeft1, false);
    setTimerRunning(GameTimer::Hider, false);
    setTimerRunning(GameTimer::Shower, false);
    setTimerRunning(GameTimer::Timer1, false);
    m_clockState = ClockState::Stopped;
    m_stage = Stage::NoGame;
}

// dropGame has to come first, while the stage, the rows and the counted flag still describe the
// old game; the lines after it overwrite them.
void Game::StartNewGame()
{
    // A game left for a new one counts as given up, so that no streak is
    // kept by leaving a game before it is lost.
    dropGame();
    m_stage = Stage::SecretPending;
    m_rows.clear();
    // The set of codes left belongs to the old rows. Kept, its row counter would make
    // followCodesLeft skip the first rows of the new game.
    m_codesLeftKnown = false;
    // N5colors1Click changes m_numColors before the old game is dropped, so until this line
    // m_gameColors still holds the count the old game was played with.
    m_gameColors = m_numColors;
    m_counted = false;
    setVisible(Pointer, true);
    for (int p = 1; p <= 3; ++p)
        setText(StatusPanel(p), "");
    setEnabled(Move, true);
    setMenuEnabled(Menu::Pause1, true);
    setMenuEnabled(Menu::Giveup1, true);
    // The secret is not drawn here but by HiderTimer, once the cover is down.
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

// Serves all four difficulty items, taking the count from the item's tag. The checks are cleared
// first so that one item alone ends up checked, and a new game starts because the secret and the
// palette depend on the count.
void Game::N5colors1Click(Menu item)
{
    m_numColors = MenuTag(item);
    NumberOfColors();
    for (Menu m : DifficultyItems)
        setMenuChecked(m, false);
    setMenuChecked(item, true);
    StartNewGame();
}

// Options are written after the command has run, so that its changes are included. False means
// that the item is not handled here and nothing was written.
bool Game::MenuCommand(Menu item)
{
    const bool handled = runMenuCommand(item);
    if (handled)
        WriteChangedOptions();
    return handled;
}

bool Game::runMenuCommand(Menu item)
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
    case Menu::CodesLeft1:
        CodesLeft1Click();
        return true;
    default:
        return false;
    }
}

// Both loops are needed because the count can rise or fall. Going from 12 to 6 hides cells 7 to
// 12; with 12 colours the second loop does nothing.
void Game::NumberOfColors()
{
    for (int i = 1; i <= m_numColors; ++i)
        setVisible(PaletteCell(i), true);
    for (int i = m_numColors + 1; i <= PaletteSize; ++i)
        setVisible(PaletteCell(i), false);
}

void Game::seedFromTimeOfDay()
{
    // A day has 86,400,000 milliseconds, so the value fits in 32 bits.
    m_random.seed(static_cast<std::uint32_t>(m_time.utcMillisecondsOfDay()));
}

void Game::ChooseSecret()
{
    seedFromTimeOfDay();
    // Each cell is drawn independently, so colours may repeat. Draws count from 0 and palette
    // cells from 1: draws 3, 0, 5, 2, 7 put palette colours 4, 1, 8, 6, 3 into code cells 1 to 5.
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

// Case does not matter, and callers do pass both "Close" and "open". At most one of the two timers
// ends up running; any other word stops both and leaves the cover where it is.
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

// An exact comparison is enough because HiderTimer adds one pixel at a time and stops at this
// bottom edge.
bool Game::coverClosed() const
{
    return layout::CoverTop + m_coverHeight == layout::CoverClosedBottom;
}

// A running timer outranks the height. A cover that has just reached full height still counts as
// Closing until the next tick, which draws the secret and stops the timer.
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
        // A pause hides which of the two stages the game is in, so it is tested before them.
        if (m_clockState == ClockState::Paused)
            return Phase::Paused;
        return m_stage == Stage::SecretPending ? Phase::CoverClosing : Phase::Playing;
    case Stage::Over:
        break;
    }
    // An ended game reports CoverOpening until the cover is open and its timer has stopped.
    return coverState() == CoverState::Open ? Phase::Ended : Phase::CoverOpening;
}

void Game::HiderTimer()
{
    if (layout::CoverTop + m_coverHeight < layout::CoverClosedBottom) {
        setCoverHeight(m_coverHeight + 1);
        // For heights 1 to 14 the code cells flicker; from 15 on they are blanked at each tick
        // until the cover is shut.
        if (m_coverHeight < 15) {
            // Every cell reseeds from the clock, so within one millisecond the
            // five cells show the same colour: the cover flickers as a whole.
            for (int c = 1; c <= ColumnCount; ++c) {
                seedFromTimeOfDay();
                // One value more than there are colours, so that 0 can stand for an empty cell:
                // with 8 colours k runs from 0 to 8.
                const int k = m_random.draw(m_numColors + 1);
                setColor(CodeCell(c), k == 0 ? EmptyColor : paletteColor(k));
            }
        } else {
            for (int c = 1; c <= ColumnCount; ++c)
                setColor(CodeCell(c), EmptyColor);
        }
    } else {
        // The secret's colours go into the code cells themselves, so they are drawn only when the
        // cover is fully down. This takes one tick more than the movement.
        ChooseSecret();
        setTimerRunning(GameTimer::Hider, false);
    }
}

void Game::ShowerTimer()
{
    // The tick after the height reaches 0 stops the timer, and that is when coverState turns to
    // Open.
    if (m_coverHeight > 0)
        setCoverHeight(m_coverHeight - 1);
    else
        setTimerRunning(GameTimer::Shower, false);
}

void Game::MoveClick()
{
    // The first cell stands for the whole row: StartNewGame and CheckRow enable the current row,
    // and gameover disables them all.
    if (isEnabled(GuessCell(m_currentRow, 1))) {
        for (int c = 1; c <= ColumnCount; ++c) {
            // The first empty cell from the left stops the submission, and the message is shown
            // beside it.
            if (color(GuessCell(m_currentRow, c)) == EmptyColor) {
                tellBeside("Not complete", GuessCell(m_currentRow, c));
                return;
            }
        }
        if (isMenuChecked(Menu::CodesLeft1)) {
            // Asked before anything is marked, so answering No leaves the row open for changes. No
            // reason found means no question.
            const std::optional<std::string> reason
                = ImpossibleRowReason(solver(), m_rows, RowDigits(guessRow(m_currentRow), m_numColors));
            if (reason && !ask(ImpossibleRowQuestion(*reason)))
                return;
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
    // The qualifier picks the free function, which works out the marks; without it the name would
    // find this member function.
    const RowVerdict verdict = game::CheckRow(guessRow(r), secret(), packed);
    for (int c = 1; c <= ColumnCount; ++c) {
        const Mark mark = verdict.marks[static_cast<std::size_t>(c - 1)];
        // Empty marks can be skipped because StartNewGame has already cleared the feedback cells.
        if (mark != Mark::Empty)
            setPicture(FeedbackCell(r, c), mark);
    }
    // Told before anything else of the row's end: the next row's focus, the box, the game's end.
    announce(rowResult(r, verdict.Exact, verdict.Near));
    // Stored before the count below, which must include this row, and before gameover, which
    // records m_rows as the ended game.
    m_rows.push_back({RowDigits(guessRow(r), m_numColors), {verdict.Exact, verdict.Near}});
    // Shown before the row's message, and overwritten by the score when the
    // game ends with this row.
    if (isMenuChecked(Menu::CodesLeft1)) {
        const std::string left = CodesLeftText(codesLeft());
        setText(StatusPanel(1), left);
        announce(left);
    }

    // Five exact marks win, even in row 12, so this test comes before the one for the last row.
    if (verdict.Exact == ColumnCount) {
        gameover(true);
        return;
    }
    if (r < RowCount) {
        // The keys start the next row at its first cell.
        m_focusColumn = 1;
        setCurrentRow(r + 1);
        for (int c = 1; c <= ColumnCount; ++c) {
            // The marked row is closed as the next one opens, so its colours can no longer be
            // changed by the player.
            setEnabled(GuessCell(r + 1, c), true);
            setEnabled(GuessCell(r, c), false);
        }
        setTop(Move, layout::GuessCellTop(r + 1));
        setTop(Pointer, layout::PointerTop(r + 1));
    } else {
        gameover(false);
        return;
    }
    // Told last, when the board already stands at the next row. An empty message shows no box.
    const std::string message = RowMessage(verdict.Exact, verdict.Near);
    if (!message.empty())
        tell(message);
}

// The common end for a win, a loss and giving up. CheckRow returns straight after calling it, so
// no row message follows.
void Game::gameover(bool won)
{
    // From here phase() no longer answers Playing or Paused, even though the cover has yet to
    // move.
    m_stage = Stage::Over;
    Scores(won);
    // A win is tested first; m_givingUp then tells a game given up from one lost in the last row.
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
    // This also stops a cover that is still closing, so a game given up early does not go on to
    // draw a secret.
    CoverCommand("open");
    announce(secretName(*this));
    tell(won ? "Congratulation! You Have Got All the Colors in Their Right Places"
             : "Oh! You Have not Got all the Right Colors in the Right Places");
    HighlightCell(std::nullopt);
    setEnabled(Move, false);
    // Needs the rows and the code cells as they stand now, before the next game clears the rows
    // and flickers the cells. Reviewing is enabled once this record exists.
    m_lastGame = EndedGame{m_numColors, m_rows, RowDigits(secret(), m_numColors)};
    setMenuEnabled(Menu::ReviewLastGame1, true);
}

void Game::Giveup1Click()
{
    // The flag is raised just for this call, so that gameover counts GaveUp instead of Lost; left
    // set, it would turn later losses into games given up.
    m_givingUp = true;
    gameover(false);
    m_givingUp = false;
}

void Game::dialogOpened()
{
    // Pause1 is enabled exactly while a game runs, and checked while it is paused.
    m_pausedForDialog = isMenuEnabled(Menu::Pause1) && !isMenuChecked(Menu::Pause1);
    // Remembering who paused matters: a game the player had paused already must stay paused when
    // the dialog closes.
    if (m_pausedForDialog)
        Pause1Click();
}

void Game::dialogClosed()
{
    // The exchange clears the flag as it reads it, so a second close does nothing. The check mark
    // is tested too, because Pause1Click on a game already resumed would pause it again.
    if (std::exchange(m_pausedForDialog, false) && isMenuChecked(Menu::Pause1))
        Pause1Click();
}

// Hard1 and Tell1 exclude each other. Clicking the one already checked changes nothing, so neither
// can be switched off except by choosing the other.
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
    // Both marks change after a Yes; a No leaves the earlier choice standing.
    if (ask(question)) {
        setMenuChecked(Menu::Tell1, true);
        setMenuChecked(Menu::Hard1, false);
    }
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

void Game::announce(const std::string &text)
{
    m_view.announce(text);
}

void Game::CodesLeft1Click()
{
    const bool on = !isMenuChecked(Menu::CodesLeft1);
    // With no row marked yet the panel is left alone, and CheckRow fills it after the first row.
    setMenuChecked(Menu::CodesLeft1, on);
    // Mid-game the panel follows the option at once; after a game it keeps the score.
    if (m_stage == Stage::SecretDrawn && !m_rows.empty())
        setText(StatusPanel(1), on ? CodesLeftText(codesLeft()) : "");
}

// Built when first needed and rebuilt when the number of colours changes. The codes left were
// worked out by the old solver, so they are dropped with it.
const Solver &Game::solver()
{
    if (!m_solver || m_solver->shape().colours != m_numColors) {
        m_solver = std::make_unique<Solver>(CodeShape{ColumnCount, m_numColors});
        m_codesLeftKnown = false;
    }
    return *m_solver;
}

// Brings the set of codes left up to date with m_rows. m_codesLeftRows counts the rows already
// applied, so a repeated call does no narrowing; if the option is turned on after three rows, the
// next call applies all three.
void Game::followCodesLeft()
{
    // Fetched before the flag is tested, because solver() may clear it.
    const Solver &s = solver();
    if (!m_codesLeftKnown) {
        m_codesLeft = s.allCodes();
        m_codesLeftRows = 0;
        m_codesLeftKnown = true;
    }
    // One row at a time, each narrowing what the last left.
    for (; m_codesLeftRows < m_rows.size(); ++m_codesLeftRows)
        m_codesLeft = s.narrow(m_codesLeft, m_rows[m_codesLeftRows]);
}

int Game::codesLeft()
{
    followCodesLeft();
    // Twelve colours in five places make 248,832 codes at most, well within an int.
    return static_cast<int>(m_codesLeft.size());
}

} // namespace game
