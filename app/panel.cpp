#include "app/panel.h"

#include "game/symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QColor plainColor(game::ColorValue value)
{
    return QColor(static_cast<int>(value & 0xFF),
        static_cast<int>((value >> 8) & 0xFF),
        static_cast<int>((value >> 16) & 0xFF));
}

// Symbol n of the palette, filled in its ink over an outline of the other
// colour, at the place the game gives for a cell of this size.
void paintSymbol(QPainter &p, int symbol, QSize cell)
{
    const game::SymbolPlace place = game::SymbolPlaceIn(cell.width(), cell.height());
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const game::SymbolPolygon &polygon : game::SymbolShape(symbol)) {
        QPolygonF corners;
        for (const game::SymbolPoint &point : polygon)
            corners << QPointF(place.left + point.x * place.side, place.top + point.y * place.side);
        path.addPolygon(corners);
        path.closeSubpath();
    }
    const game::SymbolColours colours
        = game::SymbolColoursOn(game::Palette[static_cast<std::size_t>(symbol - 1)]);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Twice as wide as the outline, half of it outside the shape; the fill covers the inner half.
    p.strokePath(path,
        QPen(plainColor(colours.outline), 2 * place.outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, plainColor(colours.ink));
    p.restore();
}

} // namespace

Panel::Panel(QWidget *parent)
    : QWidget(parent)
{
    // Not marked opaque, though it paints every pixel: the toolkit keeps the
    // parts of the board under opaque children out of the board's own paint,
    // and with some eighty of them that bookkeeping costs more than the plain
    // fill it saves. A panel that moves often is marked by its owner.
}

QColor Panel::toColor(game::ColorValue value, const QPalette &palette)
{
    if (value == game::EmptyColor)
        return palette.color(QPalette::Active, QPalette::Button);
    return plainColor(value);
}

game::ColorValue Panel::toValue(const QColor &color)
{
    const QRgb rgb = color.rgb();
    return static_cast<game::ColorValue>(qRed(rgb)) | static_cast<game::ColorValue>(qGreen(rgb)) << 8
        | static_cast<game::ColorValue>(qBlue(rgb)) << 16;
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

void Panel::setSymbol(int symbol)
{
    if (m_symbol == symbol)
        return;
    m_symbol = symbol;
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

    if (m_symbol != 0)
        paintSymbol(p, m_symbol, r.size());

    if (!m_caption.isEmpty()) {
        p.setPen(pal.color(QPalette::Active, QPalette::ButtonText));
        p.drawText(r, Qt::AlignCenter, m_caption);
    }
}
