/*
 * Breaks etched frames and lines into filled one-shade boxes, leaving the painting to the caller.
 */
#include "game/etching.h"

namespace game::layout {

std::array<Stripe, 8> EtchedFrame(const Box &o, int line)
{
    const int right = o.left + o.width;
    const int bottom = o.top + o.height;
    return {{
        {{o.left, o.top, o.width - line, line}, Shade::Dark},
        {{o.left, o.top, line, o.height - line}, Shade::Dark},
        {{o.left + line, o.top + line, o.width - 2 * line, line}, Shade::Light},
        {{o.left + line, o.top + line, line, o.height - 2 * line}, Shade::Light},
        {{o.left, bottom - line, o.width, line}, Shade::Light},
        {{right - line, o.top, line, o.height}, Shade::Light},
        {{o.left + line, bottom - 2 * line, o.width - 2 * line, line}, Shade::Dark},
        {{right - 2 * line, o.top + line, line, o.height - 2 * line}, Shade::Dark},
    }};
}

std::array<Stripe, 2> EtchedLine(const Box &along, int line)
{
    return {{
        {{along.left, along.top, along.width, line}, Shade::Dark},
        {{along.left, along.top + line, along.width, line}, Shade::Light},
    }};
}

} // namespace game::layout
