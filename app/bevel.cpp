#include "app/bevel.h"

#include <QPainter>

Bevel::Bevel(Shape shape, QWidget *parent)
    : QWidget(parent)
    , m_shape(shape)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor dark = palette().color(QPalette::Active, QPalette::Dark);
    const QColor light = palette().color(QPalette::Active, QPalette::Light);
    const QRect r = rect();
    if (m_shape == Shape::TopLine) {
        p.fillRect(r.left(), r.top(), r.width(), 1, dark);
        p.fillRect(r.left(), r.top() + 1, r.width(), 1, light);
        return;
    }
    // Dark on the top and left, light on the bottom and right, then the same
    // again one pixel in the other way round: an etched, sunken frame.
    p.fillRect(r.left(), r.top(), r.width() - 1, 1, dark);
    p.fillRect(r.left(), r.top(), 1, r.height() - 1, dark);
    p.fillRect(r.left() + 1, r.top() + 1, r.width() - 2, 1, light);
    p.fillRect(r.left() + 1, r.top() + 1, 1, r.height() - 2, light);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, light);
    p.fillRect(r.right(), r.top(), 1, r.height(), light);
    p.fillRect(r.left() + 1, r.bottom() - 1, r.width() - 2, 1, dark);
    p.fillRect(r.right() - 1, r.top() + 1, 1, r.height() - 2, dark);
}
