#include "app/clockfont.h"

#include <QFontMetricsF>
#include <QRawFont>

#include <algorithm>

namespace {

// The clock's widest caption.
const QString WidestClock = QStringLiteral("00:00");

// The width of the widest caption in the face of `loaded` at another pixel
// size, measured on a resized copy of that engine: the same face, so no font
// is matched and loaded for it.
qreal widestClockAt(const QRawFont &loaded, int pixelSize)
{
    QRawFont resized = loaded;
    resized.setPixelSize(pixelSize);
    qreal width = 0;
    const QList<QPointF> advances = resized.advancesForGlyphIndexes(
        resized.glyphIndexesForString(WidestClock), QRawFont::KernedAdvances);
    for (const QPointF &advance : advances)
        width += advance.x();
    return width;
}

} // namespace

QFont clockFont(const QFont &board, qreal limit)
{
    constexpr int Smallest = 6;
    const int largest = board.pixelSize();
    QFont bold = board;
    bold.setBold(true);
    if (largest <= Smallest)
        return bold;
    const auto fits = [&bold, limit](int pixelSize) {
        bold.setPixelSize(pixelSize);
        return QFontMetricsF(bold).horizontalAdvance(WidestClock) <= limit;
    };
    const qreal plainPerPixel = QFontMetricsF(board).horizontalAdvance(WidestClock) / largest;
    const qreal guess = plainPerPixel > 0 ? limit / (plainPerPixel * 1.1) : largest;
    int size = static_cast<int>(std::clamp<qreal>(guess, Smallest, largest));
    const bool guessFits = fits(size);
    const QRawFont loaded = QRawFont::fromFont(bold);
    if (guessFits) {
        while (size < largest && widestClockAt(loaded, size + 1) <= limit)
            ++size;
    } else if (size > Smallest) {
        --size;
        while (size > Smallest && widestClockAt(loaded, size) > limit)
            --size;
    }
    // The size kept is measured on its own font, as it will be drawn.
    while (size > Smallest && !fits(size))
        --size;
    bold.setPixelSize(size);
    return bold;
}
