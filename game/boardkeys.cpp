#include "game/boardkeys.h"

namespace game {

namespace {

// The palette colour a typed character picks: the digits in the order of the
// keyboard's top row, then the two keys right of it.
int colourOf(char32_t character)
{
    if (character >= U'1' && character <= U'9')
        return static_cast<int>(character - U'0');
    switch (character) {
    case U'0':
        return 10;
    case U'-':
        return 11;
    case U'=':
        return 12;
    default:
        return 0;
    }
}

} // namespace

std::optional<BoardKey> BoardKeyOf(const KeyPress &press)
{
    if (press.control || press.alt || press.meta)
        return std::nullopt;
    if (press.named != KeyPress::Named::None) {
        if (press.shift)
            return std::nullopt;
        switch (press.named) {
        case KeyPress::Named::Left:
            return BoardKey::Left;
        case KeyPress::Named::Right:
            return BoardKey::Right;
        case KeyPress::Named::Up:
            return BoardKey::Up;
        case KeyPress::Named::Down:
            return BoardKey::Down;
        case KeyPress::Named::Space:
            return BoardKey::Select;
        case KeyPress::Named::Enter:
            if (press.repeat)
                return std::nullopt;
            return BoardKey::Submit;
        case KeyPress::Named::None:
            break;
        }
        return std::nullopt;
    }
    const int colour = colourOf(press.character);
    // The keypad has digits but no = key; its minus is an arithmetic key.
    if (colour == 0 || (press.keypad && colour > 10))
        return std::nullopt;
    return BoardKey::PickColour(colour);
}

} // namespace game
