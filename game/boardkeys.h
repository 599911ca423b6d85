#pragma once

#include <optional>

namespace game {

// What a key does on the board. Every front end turns its own key events
// into these, so the board plays the same from any keyboard and toolkit.
enum class BoardKeyKind {
    Left, // focus the cell to the left in the current row
    Right, // focus the cell to the right
    Up, // pick the palette colour above the picked one
    Down, // pick the palette colour below the picked one
    Select, // paint the focused cell with the picked colour, as a click does
    Submit, // submit the row, as the tick-mark button does
    PickColour, // pick a palette colour, paint the focused cell with it, focus the next cell
};

struct BoardKey
{
    BoardKeyKind kind = BoardKeyKind::Select;
    // The palette colour for PickColour, 1..12; 0 for every other key.
    int colour = 0;

    static const BoardKey Left;
    static const BoardKey Right;
    static const BoardKey Up;
    static const BoardKey Down;
    static const BoardKey Select;
    static const BoardKey Submit;
    static constexpr BoardKey PickColour(int colour) { return {BoardKeyKind::PickColour, colour}; }

    friend bool operator==(const BoardKey &, const BoardKey &) = default;
};

inline constexpr BoardKey BoardKey::Left{BoardKeyKind::Left};
inline constexpr BoardKey BoardKey::Right{BoardKeyKind::Right};
inline constexpr BoardKey BoardKey::Up{BoardKeyKind::Up};
inline constexpr BoardKey BoardKey::Down{BoardKeyKind::Down};
inline constexpr BoardKey BoardKey::Select{BoardKeyKind::Select};
inline constexpr BoardKey BoardKey::Submit{BoardKeyKind::Submit};

// A key press as the keyboard reports it, before the board gives it a meaning.
struct KeyPress
{
    // The keys the board knows by name; every other key is known by the
    // character it types.
    enum class Named { None, Left, Right, Up, Down, Space, Enter };

    Named named = Named::None;
    // The character the key types with the layout in use, 0 for none.
    char32_t character = 0;
    // From the numeric keypad.
    bool keypad = false;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;
    // Sent again because the key is held down.
    bool repeat = false;
};

// The board's meaning of a key press, or nothing when the key is not the
// board's: the press is then left to the menu and the window.
//
// A press with Control, Alt or the logo key belongs to the menu, and so does
// a named key with Shift (the menu has Shift+Del). Shift does not count for
// the colour keys, since some layouts need it to type a digit. The colour
// keys are 1..9, 0, - and = for palette colours 1..12, and the keypad's
// digits. A held Enter is not repeated: each submit takes its own press, as
// each click on the tick-mark button does.
std::optional<BoardKey> BoardKeyOf(const KeyPress &press);

} // namespace game
