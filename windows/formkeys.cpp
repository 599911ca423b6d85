// The keys the board takes, as the keyboard gives them to the window.

#include "windows/tform1.h"

bool TForm1::boardKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    game::KeyPress press;
    if (message == WM_KEYDOWN) {
        m_keypad = wParam >= VK_NUMPAD0 && wParam <= VK_NUMPAD9;
        switch (wParam) {
        case VK_LEFT:
            press.named = game::KeyPress::Named::Left;
            break;
        case VK_RIGHT:
            press.named = game::KeyPress::Named::Right;
            break;
        case VK_UP:
            press.named = game::KeyPress::Named::Up;
            break;
        case VK_DOWN:
            press.named = game::KeyPress::Named::Down;
            break;
        case VK_SPACE:
            press.named = game::KeyPress::Named::Space;
            break;
        case VK_RETURN:
            press.named = game::KeyPress::Named::Enter;
            break;
        default:
            // A typing key: the board reads it from the character it types.
            return false;
        }
    } else {
        // Space and Enter type characters too; they were taken as named keys.
        if (wParam == L' ' || wParam == L'\r')
            return true;
        press.character = static_cast<char32_t>(wParam);
        press.keypad = m_keypad;
    }
    press.shift = GetKeyState(VK_SHIFT) < 0;
    press.control = GetKeyState(VK_CONTROL) < 0;
    press.alt = GetKeyState(VK_MENU) < 0;
    press.meta = GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0;
    press.repeat = (lParam & (1 << 30)) != 0;
    const std::optional<game::BoardKey> key = game::BoardKeyOf(press);
    if (!key)
        return false;
    m_game.keyDown(*key);
    return true;
}
