/*
 * Turns the shared drawings into Qt pixmaps and icons. An icon holds an engine that picks a
 * drawing by mode, works out the scale at which it fits the requested size, has
 * pictures::picture() render it and passes the pixels through pixmapOf(). Painting and both kinds
 * of pixmap request go through scaledPixmap(), which keeps the last result in one of two slots:
 * disabled, or every other mode.
 */
#include "resources/qtpictures.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

class PictureIconEngine : public QIconEngine
{
public:
    PictureIconEngine(pictures::Name normal, pictures::Name disabled)
        : m_normal(normal)
        , m_disabled(disabled)
    {
    }

    QIconEngine *clone() const override { return new PictureIconEngine(m_normal, m_disabled); }
    QString key() const override { return QStringLiteral("zintaro-picture"); }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const double scale = fit(size, mode);
        const pictures::Drawing &d = pictures::drawing(nameFor(mode));
        return {pictures::scaledLength(d.width, scale), pictures::scaledLength(d.height, scale)};
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State) override
    {
        const pictures::Drawing &d = pictures::drawing(nameFor(mode));
        return {QSize(d.width, d.height)};
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` is in the screen's pixels: the picture is drawn to fit it, at
    // that many screen pixels to a picture pixel.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        // A button asks at every paint; the last drawing of each picture is kept.
        Drawn &drawn = m_drawn[mode == QIcon::Disabled ? 1 : 0];
        // A new Drawn has an invalid size and scale 0, so the first request for a real size draws.
        // The scale is compared too because the pixmap carries it: 48 x 48 pixels asked for at
        // ratio 1 and at ratio 2 give the same pixels but show at different sizes.
        if (drawn.size != size || drawn.scale != scale) {
            drawn.pixmap = pictures::pixmapOf(pictures::picture(nameFor(mode), fit(size, mode)));
            drawn.pixmap.setDevicePixelRatio(std::max<qreal>(scale, 1.0));
            drawn.size = size;
            drawn.scale = scale;
        }
        return drawn.pixmap;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // The rect is in logical units, the drawing in screen pixels. The 32 x 16 pencil in a 24 x
        // 24 rect at ratio 2 is asked for at 48 x 48, drawn at scale 1.5 as 48 x 24, shown as 24 x
        // 12 and so placed 6 units down.
        const QPixmap pixmap = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        const QSize shown = pixmap.deviceIndependentSize().toSize();
        painter->drawPixmap(
            QRect(rect.topLeft()
                    + QPoint((rect.width() - shown.width()) / 2, (rect.height() - shown.height()) / 2),
                shown),
            pixmap);
    }

private:
    pictures::Name nameFor(QIcon::Mode mode) const { return mode == QIcon::Disabled ? m_disabled : m_normal; }

    // The scale at which the picture fills `size` without passing it.
    double fit(const QSize &size, QIcon::Mode mode) const
    {
        const pictures::Drawing &d = pictures::drawing(nameFor(mode));
        return std::min(double(size.width()) / d.width, double(size.height()) / d.height);
    }

    struct Drawn
    {
        QSize size;
        qreal scale = 0;
        QPixmap pixmap;
    };

    pictures::Name m_normal;
    pictures::Name m_disabled;
    std::array<Drawn, 2> m_drawn;
};

} // namespace

namespace pictures {

QPixmap pixmapOf(const Picture &picture)
{
    // With no see-through pixel the image needs no alpha channel, so Qt can draw it without
    // blending.
    const bool opaque = std::all_of(
        picture.argb.cbegin(), picture.argb.cend(), [](std::uint32_t p) { return p >> 24 == 0xFF; });
    QImage image(picture.width, picture.height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.argb.cbegin() + y * picture.width,
            picture.width,
            reinterpret_cast<std::uint32_t *>(image.scanLine(y)));
    return QPixmap::fromImage(std::move(image));
}

QPixmap pixmapFor(Name name, qreal ratio)
{
    QPixmap pixmap = pixmapOf(picture(name, ratio));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon iconOf(Name normal, Name disabled)
{
    // QIcon takes ownership of the engine and deletes it.
    return QIcon(new PictureIconEngine(normal, disabled));
}

} // namespace pictures
