#pragma once

#include "game/boardkeys.h"
#include "game/colorvalue.h"
#include "game/controls.h"
#include "game/random.h"
#include "game/reviewrun.h"
#include "game/rowcheck.h"
#include "game/solver.h"
#include "game/statistics.h"
#include "settings/storelayout.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace settings {
class Store;
class StoreProvider;
} // namespace settings

namespace game {

class GameView;
class TimeSource;
struct Question;

// The clock, by what its next tick does.
enum class ClockState {
    // Nothing; the caption keeps its last text.
    Stopped = 0,
    // The next tick takes the start time.
    StartPending = 1,
    // Every tick shows the time since the start.
    Running = 2,
    // Every tick moves the start time a second later.
    Paused = 3,
};

// Where the life of a game stands, as the player sees it.
enum class Phase {
    // No game yet in this run.
    NoGame,
    // A game has started; the cover has yet to close over its secret.
    CoverClosing,
    // The secret is drawn and the rows are being played.
    Playing,
    // A game paused, whether its cover was still closing or not.
    Paused,
    // The game is over and its cover has yet to open fully.
    CoverOpening,
    // The game is over and the cover is open on the secret.
    Ended,
};

enum class CoverState { Open, Closing, Closed, Opening };

// The one board of the program and the life of a game on it: the palette in
// play, the cover and the secret under it, the rows, the marks, the clock and
// the pause. It holds the state of every control the rules change and keeps
// the window in step through GameView, one change at a time, in the order the
// steps run. The handlers keep the names the window binds them under.
//
// It does not know about pixels beyond the board's fixed layout, widgets,
// drag and drop or the window's own effects (the rolls); the window turns its
// events into calls on these handlers.
class Game
{
public:
    Game(GameView &view, const TimeSource &time, settings::StoreProvider &store);

    // The board as the window starts: pushes every control's first state to the view.
    void FormCreate();

    void StartNewGame();
    void N5colors1Click(Menu item);
    void NumberOfColors();
    void ChooseSecret();
    void CoverCommand(std::string_view word);
    void HiderTimer();
    void ShowerTimer();
    void MoveClick();
    void CheckRow();
    void gameover(bool won);
    void Giveup1Click();
    // A dialog opens over the board, and closes again: a game running
    // unpaused waits while it is open, and goes on when it closes.
    void dialogOpened();
    void dialogClosed();
    // The program is ending: a game still being played counts as given up,
    // as one dropped by New Game or a difficulty item does.
    void dropGame();
    void Hard1Click();
    void Tell1Click();

    // Carries out a menu command that is the rules' own and says so; false
    // for the commands the window runs itself (New Game with its roll, Quit,
    // Help on Playing, About) and for the menus of the bar. An option the
    // command changed is stored at once.
    bool MenuCommand(Menu item);

    // "Show Codes Left": after each row the status bar shows how many codes
    // agree with every row's marks, and a row that cannot be the secret is
    // asked about before it is submitted.
    void CodesLeft1Click();
    // The codes still possible in the game under way (every code before its
    // first row); worked out only while the option is on.
    int codesLeft();
    // The last game that ended, for its review; none before the first end.
    const std::optional<EndedGame> &lastGame() const { return m_lastGame; }

    // The score and the settings kept between runs.
    void Scores(bool won);
    void ClearRec();
    void Scores1Click();
    // "read" takes the colour count from the store, "write" stores it; any other word does nothing.
    void Ini(std::string_view command);

    // Colour input.
    void ColorPanel1StartDrag(int paletteIndex);
    bool a1DragOver(Control target) const;
    void a1DragDrop(Control target, int paletteIndex);
    void a1Click(Control target);
    void a1MouseMove(Control target);
    void HighlightCell(std::optional<Control> cell);

    // The clock, the pause and the blink.
    void TimerTimer();
    void Pause1Click();
    void Timer1Timer();

    // Keyboard play: the keys act on the focused cell of the current row as
    // the mouse does on a cell, through the same handlers. A key does nothing
    // where a click could do nothing: no game, a disabled row, a paused
    // game, a box open.
    void keyDown(BoardKey key);
    // The player has used a board key (keyDown does this first): from now on
    // the board frames the cell the keys act on and the picked palette
    // colour. Until then the board looks as it always did; other keys, the
    // menu's shortcuts among them, leave it so.
    void showKeyboardCues();
    // The guess cell the keys act on, while they act at all, framed or not:
    // assistive technology's focus.
    std::optional<Control> focusCell() const;
    // The cells the board frames: the focus cell and the picked palette
    // cell, once the keyboard cues show. The front ends paint from this.
    bool isFramed(Control cell) const;
    std::vector<Control> framedCells() const;

    // "Show Symbols": every palette, guess and uncovered code cell that
    // holds a palette colour shows that colour's symbol.
    void ShowSymbols1Click();
    // The symbol a cell shows, 0 for none.
    int symbol(Control cell) const;

    // What the board shows now.
    int NumColors() const { return m_numColors; }
    int CurrentRow() const { return m_currentRow; }
    ColorValue SelectedColor() const { return m_selectedColor; }
    game::ClockState ClockState() const { return m_clockState; }
    Phase phase() const;
    ColorValue color(Control cell) const;
    Row guessRow(int row) const;
    Row secret() const;
    bool isEnabled(Control control) const;
    bool isVisible(Control control) const;
    int bevelWidth(Control cell) const;
    Mark picture(Control cell) const;
    int coverHeight() const { return m_coverHeight; }
    bool coverClosed() const;
    // Closing or opening while its timer runs; otherwise closed or open by its height.
    CoverState coverState() const;
    int top(Control control) const;
    std::string text(Control control) const;
    bool isMenuEnabled(Menu item) const { return m_menuEnabled[index(item)]; }
    bool isMenuChecked(Menu item) const { return m_menuChecked[index(item)]; }
    bool isTimerRunning(GameTimer timer) const { return m_timerRunning[static_cast<std::size_t>(timer)]; }

private:
    struct Cell
    {
        ColorValue color = EmptyColor;
        bool enabled = false;
        int bevelWidth = 1;
        int symbol = 0;
    };
    struct Feedback
    {
        Mark picture = Mark::Empty;
        bool visible = true;
    };

    static std::size_t index(Menu item) { return static_cast<std::size_t>(item); }
    Cell &cell(Control control);
    const Cell &cell(Control control) const;
    Feedback &feedback(Control control);
    const Feedback &feedback(Control control) const;
    int &topOf(Control control);
    const int &topOf(Control control) const;
    std::string &textOf(Control control);
    const std::string &textOf(Control control) const;
    // Where the rules keep a control's enabled or visible state; null for the
    // controls whose state they do not track.
    bool *enabledFlag(Control control);
    bool *visibleFlag(Control control);

    void setEnabled(Control control, bool enabled);
    void setVisible(Control control, bool visible);
    void setColor(Control control, ColorValue color);
    void setPicture(Control control, Mark picture);
    void setTop(Control control, int top);
    void setCoverHeight(int height);
    void setText(Control control, const std::string &text);
    void setMenuEnabled(Menu item, bool enabled);
    void setMenuChecked(Menu item, bool checked);
    void setTimerRunning(GameTimer timer, bool running);
    void setAllMenusEnabled(bool enabled);
    void setRowEnabled(int row, bool enabled);
    void setCurrentRow(int row);
    void setFocusColumn(int column);
    void setSelectedColor(ColorValue color);
    // A palette colour the keys can pick: in play and shown.
    bool inPlay(int paletteIndex) const;
    void updateFrames();
    void moveFrame(std::optional<Control> &framed, std::optional<Control> to);
    bool codeCovered() const;
    int symbolFor(Control cell) const;
    void updateSymbol(Control cell);
    void updateCodeSymbols();
    void updateAllSymbols();
    // The modal boxes; no key acts while one is open.
    void tell(const std::string &text);
    void tellBeside(const std::string &text, Control cell);
    bool ask(const Question &question);
    void reportError(const std::string &message);
    void announce(const std::string &text);
    void seedFromTimeOfDay();
    // The game clock's time of the running game, pauses excluded.
    long long elapsedMilliseconds() const;
    // Counts the running game in the statistics as ending so, once.
    void countGame(GameEnd end);
    bool runMenuCommand(Menu item);
    void ReadSettings(settings::Store &store);
    void WriteSettings(settings::Store &store);
    // The solver for the palette in play, made when first needed.
    const Solver &solver();
    // Brings the codes left up to the rows played.
    void followCodesLeft();
    // The options kept between runs with the values the game has now, in the
    // order they are written. An option added here is written at every close
    // and whenever a menu command changes it; ReadSettings reads it back.
    std::vector<std::pair<settings::IntegerEntry, int>> options() const;
    // Writes the options whose values differ from the store's as last read or written.
    void WriteChangedOptions();

    GameView &m_view;
    const TimeSource &m_time;
    settings::StoreProvider &m_store;
    // The options' values as the store held them when last read or written, by name.
    std::map<std::string, int, std::less<>> m_storedOptions;
    Random m_random;

    int m_numColors = 8;
    ColorValue m_selectedColor = 0;
    int m_currentRow = 1;

    std::array<std::array<Cell, ColumnCount>, RowCount> m_guess{};
    std::array<Cell, ColumnCount> m_code{};
    std::array<std::array<Feedback, ColumnCount>, RowCount> m_feedback{};
    std::array<bool, PaletteSize> m_paletteEnabled{};
    std::array<bool, PaletteSize> m_paletteVisible{};
    std::array<bool, RowCount> m_labelVisible{};
    bool m_pointerVisible = true;
    int m_pointerTop = 0;
    bool m_moveEnabled = false;
    int m_moveTop = 0;
    int m_coverHeight = 0;
    bool m_coverEnabled = true;
    std::string m_caption;
    std::array<std::string, 3> m_status{};

    std::array<bool, MenuCount> m_menuEnabled{};
    std::array<bool, MenuCount> m_menuChecked{};
    std::array<bool, 3> m_timerRunning{};

    // How far the game has got; a pause is the clock's to tell.
    enum class Stage { NoGame, SecretPending, SecretDrawn, Over };
    Stage m_stage = Stage::NoGame;
    // The palette size the running game was started with, and whether the
    // statistics have counted it yet.
    int m_gameColors = 0;
    bool m_counted = true;
    // Set while a give-up ends the game, which otherwise ends lost.
    bool m_givingUp = false;
    bool m_pausedForDialog = false;

    game::ClockState m_clockState = game::ClockState::Stopped;
    // When the running game started, in milliseconds of the local day; a pause
    // pushes it on by a second a tick, so it may run past one day.
    long long m_startTime = 0;
    game::ClockState m_savedClockState = game::ClockState::Stopped;

    // Keyboard play: the column of the focused cell in the current row.
    int m_focusColumn = 1;
    bool m_keyboardCues = false;
    std::optional<Control> m_framedGuess;
    std::optional<Control> m_framedPalette;
    // The focus cell as last told to the view.
    std::optional<Control> m_toldFocus;
    int m_boxesOpen = 0;
    std::array<int, PaletteSize> m_paletteSymbol{};

    // The rows of the game under way, as submitted, and the codes they
    // leave; m_codesLeftRows tells how many of the rows those codes follow.
    std::vector<Played> m_rows;
    std::unique_ptr<Solver> m_solver;
    std::vector<Code> m_codesLeft;
    std::size_t m_codesLeftRows = 0;
    bool m_codesLeftKnown = false;
    std::optional<EndedGame> m_lastGame;
};

} // namespace game
