/*
 * Paints the stripes the core works out for an etched frame or line, adding only the palette's two
 * shades.
 */
#include "app/bevel.h"

#include "game/etching.h"

#include <QPainter>

Bevel::Bevel(Shape shape, QWidget *parent)
    : QWidget(parent)
    , m_shape(shape)
{
    // Clicks and moves go through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The Active group is named outright, so the shades stay the same when the window loses focus.
    const QColor dark = palette().color(QPalette::Active, QPalette::Dark);
    const QColor light = palette().color(QPalette::Active, QPalette::Light);
    const auto fill = [&](const game::layout::Stripe &s) {
        p.fillRect(s.box.left,
            s.box.top,
            s.box.width,
            s.box.height,
            s.shade == game::layout::Shade::Dark ? dark : light);
    };
    const game::layout::Box box{0, 0, width(), height()};
    if (m_shape == Shape::TopLine) {
        for (const game::layout::Stripe &s : game::layout::EtchedLine(box, 1))
            fill(s);
        return;
    }
    for (const game::layout::Stripe &s : game::layout::EtchedFrame(box, 1))
        fill(s);
}
