#pragma once

#include "about/core/activebutton.h"

#include <QString>

// A hover button's look as one word: the outer bevel and its width, e.g.
// "raised3". Works for the behaviour and for every skin that shows it.
template <typename Button> QString lookOf(const Button &button)
{
    switch (button.bevelOuter()) {
    case about::PanelBevel::None:
        return QStringLiteral("flat%1").arg(button.bevelWidth());
    case about::PanelBevel::Lowered:
        return QStringLiteral("lowered%1").arg(button.bevelWidth());
    case about::PanelBevel::Raised:
        return QStringLiteral("raised%1").arg(button.bevelWidth());
    }
    return {};
}
