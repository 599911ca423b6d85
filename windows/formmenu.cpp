// The menu bar and its shortcuts, made from the game's one menu table, and
// the items' enabled and checked states.

#include "game/menubar.h"
#include "windows/formparts.h"
#include "windows/tform1.h"
#include "windows/wintext.h"

using game::Menu;
using namespace formparts;

// The virtual-key code for the accelerator table. Letters have their capital's character code as
// virtual key; None gives 0.
UINT TForm1::virtualKey(game::Key key)
{
    switch (key) {
    case game::Key::None:
        break;
    case game::Key::F1:
        return VK_F1;
    case game::Key::F2:
        return VK_F2;
    case game::Key::F6:
        return VK_F6;
    case game::Key::F8:
        return VK_F8;
    case game::Key::F10:
        return VK_F10;
    case game::Key::F12:
        return VK_F12;
    case game::Key::G:
        return 'G';
    case game::Key::H:
        return 'H';
    case game::Key::X:
        return 'X';
    case game::Key::Delete:
        return VK_DELETE;
    }
    return 0;
}

// Command ids follow the enum's values upwards from FirstCommand, so item 3 is 1003; menuCommand
// subtracts the same base to get the item back.
UINT TForm1::commandId(Menu item)
{
    return FirstCommand + static_cast<UINT>(item);
}

// Reads the flat table from top to bottom: an entry's depth picks the menu it is appended to, so a
// submenu's own entry has to come before the entries it holds.
void TForm1::buildMenu()
{
    m_menuBar = CreateMenu();
    // The menu open at each depth of the table while it is read.
    std::array<HMENU, 3> open{m_menuBar, nullptr, nullptr};
    std::array<UINT, 3> count{};
    std::vector<ACCEL> accelerators;
    for (const game::MenuEntry &entry : game::MainMenu()) {
        const auto depth = static_cast<std::size_t>(entry.depth);
        HMENU holder = open[depth];
        // Separators take a position too, as Windows counts them when an item is addressed by
        // position.
        const UINT position = count[depth]++;
        if (!entry.item) {
            AppendMenuW(holder, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const Menu item = *entry.item;
        // Submenus are recorded as well: they have no command id, so the enabled and checked
        // states are set by position.
        m_menuPlaces[static_cast<std::size_t>(item)] = {holder, position};
        std::wstring caption = widen(entry.caption);
        if (entry.submenu) {
            HMENU submenu = CreatePopupMenu();
            AppendMenuW(holder, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu), caption.c_str());
            // Entries one level deeper now land in this submenu, counted from 0 again. With three
            // levels in the arrays, a submenu may stand at depth 0 or 1 only.
            open[depth + 1] = submenu;
            count[depth + 1] = 0;
            continue;
        }
        if (entry.shortcut.key != game::Key::None) {
            caption += L"\t" + widen(game::ShortcutText(entry.shortcut));
            BYTE flags = FVIRTKEY;
            if (entry.shortcut.ctrl)
                flags |= FCONTROL;
            if (entry.shortcut.shift)
                flags |= FSHIFT;
            // The shortcut sends the same command id as the item, so both arrive in menuCommand.
            // The caption's text after the tab is only shown.
            accelerators.push_back({flags,
                static_cast<WORD>(virtualKey(entry.shortcut.key)),
                static_cast<WORD>(commandId(item))});
        }
        AppendMenuW(holder, MF_STRING, commandId(item), caption.c_str());
    }
    m_accelerators = CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size()));
}

HMENU TForm1::menuHolding(Menu item, UINT &position) const
{
    const MenuPlace &place = m_menuPlaces[static_cast<std::size_t>(item)];
    position = place.position;
    return place.holder;
}

// True means the shortcut has already been sent to the window as a command, and the message needs
// no further dispatch.
bool TForm1::translateAccelerator(MSG &msg)
{
    if (!m_hwnd)
        return false;
    return TranslateAcceleratorW(m_hwnd, m_accelerators, &msg) != 0;
}

void TForm1::setMenuEnabled(Menu item, bool enabled)
{
    UINT position = 0;
    HMENU holder = menuHolding(item, position);
    EnableMenuItem(holder, position, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    // A change to an item on the bar itself shows only once the bar is redrawn; popups are drawn
    // when they open.
    if (holder == m_menuBar && m_shown)
        DrawMenuBar(m_hwnd);
}

void TForm1::setMenuChecked(Menu item, bool checked)
{
    UINT position = 0;
    HMENU holder = menuHolding(item, position);
    CheckMenuItem(holder, position, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}
