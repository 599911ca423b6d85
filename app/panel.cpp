#include "app/panel.h"

#include <QPainter>

Panel::Panel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor Panel::toColor(game::ColorValue value, const QPalette &palette)
{
    if (value == game::EmptyColor)
        return palette.color(QPalette::Active, QPalette::Button);
    return QColor(static_cast<int>(value & 0xFF),
        static_cast<int>((value >> 8) & 0xFF),
        static_cast<int>((value >> 16) & 0xFF));
}

void Panel::setColorValue(game::ColorValue color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void Panel::setBevelWidth(int width)
{
    if (m_bevelWidth == width)
        return;
    m_bevelWidth = width;
    update();
}

void Panel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    const QRect r = rect();
    p.fillRect(r, toColor(m_color, pal));

    // A raised bevel: light on the top and left edges, dark on the bottom and right.
    const QColor light = pal.color(QPalette::Active, QPalette::Light);
    const QColor dark = pal.color(QPalette::Active, QPalette::Dark);
    for (int i = 0; i < m_bevelWidth && 2 * i < r.width() && 2 * i < r.height(); ++i) {
        const QRect b = r.adjusted(i, i, -i, -i);
        p.fillRect(b.left(), b.top(), b.width(), 1, light);
        p.fillRect(b.left(), b.top(), 1, b.height(), light);
        p.fillRect(b.left(), b.bottom(), b.width(), 1, dark);
        p.fillRect(b.right(), b.top(), 1, b.height(), dark);
    }

    if (!m_caption.isEmpty()) {
        p.setPen(pal.color(QPalette::Active, QPalette::ButtonText));
        p.drawText(r, Qt::AlignCenter, m_caption);
    }
}
