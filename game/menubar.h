#pragma once

#include "game/controls.h"

#include <optional>
#include <span>
#include <string>

namespace game {

// The keys the main menu's shortcuts use.
enum class Key { None, F1, F2, F6, F8, F10, F12, G, H, X, Delete };

struct Shortcut
{
    Key key = Key::None;
    bool ctrl = false;
    bool shift = false;

    friend bool operator==(const Shortcut &, const Shortcut &) = default;
};

// One line of the main menu, in the menu's order. Depth 0 is a menu of the
// bar, depth 1 an entry of that menu, depth 2 an entry of the submenu that
// stands last above it. A separator has no item, only its name.
struct MenuEntry
{
    int depth = 0;
    std::optional<Menu> item;
    const char *separatorName = nullptr;
    // "&" marks the access key.
    const char *caption = nullptr;
    Shortcut shortcut{};
    bool checkable = false;
    // A submenu opens from this entry (the bar's menus and Difficulty).
    bool submenu = false;
};

// The whole main menu, which every front end builds as it stands.
std::span<const MenuEntry> MainMenu();

// The shortcut as a menu shows it beside the caption: "F2", "Ctrl+G",
// "Shift+Del"; empty for none.
std::string ShortcutText(Shortcut shortcut);

} // namespace game
