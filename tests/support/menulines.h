#pragma once

// The main menu as a window shows it, one line an entry, and the lines the
// game's one menu table says it must show, with the states the game has
// given each item now: each window's test reads its own menu into lines and
// compares them with these, so an item missing, extra, moved, renamed or in
// another state than the game's fails on either program.

#include "game/game.h"
#include "game/menubar.h"

#include <algorithm>
#include <string>
#include <vector>

namespace menulines {

struct Line
{
    int depth = 0;
    // The item's name ("StartNewGame1"), "-" for a separator.
    std::string name;
    // As shown, "&" before the access key; the shortcut as the menu shows it beside it.
    std::string caption;
    std::string shortcut;
    bool submenu = false;
    bool enabled = false;
    bool checked = false;
    // Only a toolkit that knows checkable items tells; the others compare false.
    bool checkable = false;

    friend bool operator==(const Line &, const Line &) = default;

    std::string text() const
    {
        std::string out = std::string(static_cast<std::size_t>(2 * depth), ' ') + name;
        if (name == "-")
            return out;
        out += " \"" + caption + "\"";
        if (!shortcut.empty())
            out += " [" + shortcut + "]";
        if (submenu)
            out += " >";
        out += enabled ? " enabled" : " disabled";
        if (checked)
            out += " checked";
        if (checkable)
            out += " checkable";
        return out;
    }
};

inline Line separator(int depth)
{
    Line line;
    line.depth = depth;
    line.name = "-";
    return line;
}

enum class Checkable { Shown, NotShown };

// What the menu must show while the game stands as it does.
inline std::vector<Line> expected(const game::Game &g, Checkable checkable)
{
    std::vector<Line> lines;
    for (const game::MenuEntry &entry : game::MainMenu()) {
        if (!entry.item) {
            lines.push_back(separator(entry.depth));
            continue;
        }
        Line line;
        line.depth = entry.depth;
        line.name = game::MenuName(*entry.item);
        line.caption = entry.caption;
        line.shortcut = game::ShortcutText(entry.shortcut);
        line.submenu = entry.submenu;
        line.enabled = g.isMenuEnabled(*entry.item);
        line.checked = g.isMenuChecked(*entry.item);
        line.checkable = checkable == Checkable::Shown && entry.checkable;
        lines.push_back(line);
    }
    return lines;
}

// How the shown lines differ from the expected ones, one text a difference:
// the lines missing and those extra (a line in another state is both), or,
// when both hold the same lines, the first place their order differs. Empty
// when they agree.
inline std::vector<std::string> differences(const std::vector<Line> &want, const std::vector<Line> &shown)
{
    std::vector<std::string> out;
    const auto count = [](const std::vector<Line> &lines, const Line &line) {
        return std::count(lines.cbegin(), lines.cend(), line);
    };
    for (const Line &line : want) {
        if (count(shown, line) < count(want, line))
            out.push_back("missing: " + line.text());
    }
    for (const Line &line : shown) {
        if (count(want, line) < count(shown, line))
            out.push_back("extra: " + line.text());
    }
    if (out.empty() && want != shown) {
        const auto apart = std::mismatch(want.cbegin(), want.cend(), shown.cbegin());
        out.push_back("out of order: " + apart.second->text() + " where " + apart.first->text() + " belongs");
    }
    return out;
}

inline std::string joined(const std::vector<std::string> &texts)
{
    std::string out;
    for (const std::string &t : texts)
        out += "\n    " + t;
    return out;
}

} // namespace menulines
