#pragma once

#include "game/boardgeometry.h"

#include <QRect>
#include <QString>

#include <string_view>

// The core's texts and places as the Qt dialogs take them.
inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QRect rectOf(const game::layout::Box &place)
{
    return {place.left, place.top, place.width, place.height};
}
