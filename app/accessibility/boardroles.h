#pragma once

#include "game/boardnames.h"

#include <QAccessible>

// The toolkit's role for what a control or a group of the board is to
// assistive technology (game::AccessibleRole). A filler, a container with
// nothing of its own to say, is the toolkit's client role.
constexpr QAccessible::Role qtRole(game::AccessibleRole role)
{
    switch (role) {
    case game::AccessibleRole::Button:
        return QAccessible::Button;
    case game::AccessibleRole::Graphic:
        return QAccessible::Graphic;
    case game::AccessibleRole::StatusBar:
        return QAccessible::StatusBar;
    case game::AccessibleRole::ToolBar:
        return QAccessible::ToolBar;
    case game::AccessibleRole::Filler:
        return QAccessible::Client;
    case game::AccessibleRole::Group:
        return QAccessible::Grouping;
    case game::AccessibleRole::Text:
        break;
    }
    return QAccessible::StaticText;
}
