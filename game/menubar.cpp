/*
 * Holds the main menu as one fixed table and turns shortcuts into the text a menu shows. The table
 * is flat, so order and depth alone give the nesting: the four depth 2 lines after Difficulty form
 * its submenu, and the separator at depth 1 ends it. A line that is moved or given another depth
 * can land in another menu. MainMenu() hands out a view of the table, and ShortcutText() words the
 * shortcut of an entry.
 */
#include "game/menubar.h"

#include <array>

namespace game {

namespace {

// Builds a shortcut without Ctrl or Shift: F2 becomes {F2, false, false}. Entries with a modifier
// spell out all three fields.
constexpr Shortcut key(Key k)
{
    return {k, false, false};
}

// clang-format off
constexpr std::array<MenuEntry, 28> Entries = {{
    {0, Menu::Game1,          nullptr, "Game",               {},                          false, true},
    {1, Menu::StartNewGame1,  nullptr, "&New Game",          key(Key::F2),                false, false},
    {1, Menu::Giveup1,        nullptr, "&Give up",           {Key::G, true, false},       false, false},
    {1, Menu::Statistics1,    nullptr, "&Statistics",        {Key::H, true, false},       false, false},
    {1, Menu::ReviewLastGame1, nullptr, "&Review Last Game", {},                          false, false},
    {1, Menu::Dificulty1,     nullptr, "&Difficulty",        {},                          false, true},
    {2, Menu::N5colors1,      nullptr, "&6 colors",          key(Key::F6),                true,  false},
    {2, Menu::N6colors1,      nullptr, "&8 colors",          key(Key::F8),                true,  false},
    {2, Menu::N7colors1,      nullptr, "1&0 colors",         key(Key::F10),               true,  false},
    {2, Menu::N121,           nullptr, "1&2",                key(Key::F12),               true,  false},
    {1, std::nullopt,         "N1",    nullptr,              {},                          false, false},
    {1, Menu::Exit1,          nullptr, "&Quit",              {Key::X, true, false},       false, false},
    {0, Menu::Options1,       nullptr, "Options",            {},                          false, true},
    {1, Menu::Pause1,         nullptr, "Pause",              {},                          true,  false},
    {1, std::nullopt,         "N3",    nullptr,              {},                          false, false},
    {1, Menu::Hard1,          nullptr, "Dont Show Place",    {},                          true,  false},
    {1, Menu::Tell1,          nullptr, "Show Place",         {},                          true,  false},
    {1, std::nullopt,         "N4",    nullptr,              {},                          false, false},
    {1, Menu::Clear1,         nullptr, "Clear Score Record", {Key::Delete, false, true},  false, false},
    {1, std::nullopt,         "N8",    nullptr,              {},                          false, false},
    {1, Menu::ShowSymbols1,   nullptr, "Show Symbols",       {},                          true,  false},
    {1, Menu::CodesLeft1,     nullptr, "Show Codes Left",    {},                          true,  false},
    {0, Menu::Help1,          nullptr, "Help",               {},                          false, true},
    {1, Menu::HelponPlaying1, nullptr, "Help on Playing",    key(Key::F1),                false, false},
    {1, std::nullopt,         "N7",    nullptr,              {},                          false, false},
    {1, Menu::Scores1,        nullptr, "Scores",             {},                          false, false},
    {1, std::nullopt,         "N2",    nullptr,              {},                          false, false},
    {1, Menu::About2,         nullptr, "About",              {},                          false, false},
}};
// clang-format on

} // namespace

// The span points into an array with static storage, so it stays valid for the whole run and the
// caller frees nothing.
std::span<const MenuEntry> MainMenu()
{
    return Entries;
}

std::string ShortcutText(Shortcut shortcut)
{
    std::string name;
    // There is no default case: a key added to the enum needs its own case here, or name stays
    // empty and Ctrl with it gives just "Ctrl+".
    switch (shortcut.key) {
    case Key::None:
        // Returns before the modifiers are looked at, so a shortcut without a key gives an empty
        // text even with ctrl set.
        return {};
    case Key::F1:
        name = "F1";
        break;
    case Key::F2:
        name = "F2";
        break;
    case Key::F6:
        name = "F6";
        break;
    case Key::F8:
        name = "F8";
        break;
    case Key::F10:
        name = "F10";
        break;
    case Key::F12:
        name = "F12";
        break;
    case Key::G:
        name = "G";
        break;
    case Key::H:
        name = "H";
        break;
    case Key::X:
        name = "X";
        break;
    case Key::Delete:
        name = "Del";
        break;
    }
    // The first part is made a std::string because two plain literals cannot be joined with +.
    // Ctrl stands before Shift: X with both gives "Ctrl+Shift+X".
    return std::string(shortcut.ctrl ? "Ctrl+" : "") + (shortcut.shift ? "Shift+" : "") + name;
}

} // namespace game
