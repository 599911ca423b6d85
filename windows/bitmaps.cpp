#include "windows/bitmaps.h"

#include <algorithm>
#include <cstdint>

HBITMAP makeBitmap(pictures::Name name, int dpi, COLORREF ground, SIZE &size)
{
    const int drawnAt = dpi > 96 ? 2 : 1;
    const pictures::Picture large = pictures::picture(name, drawnAt);
    // A picture without a drawing of its own at twice the size comes back plain.
    const pictures::Picture plain = drawnAt == 2 ? pictures::picture(name, 1) : large;
    // The size the plain drawing has at this DPI, rounded.
    const int width = std::max(1, (plain.width * dpi + 48) / 96);
    const int height = std::max(1, (plain.height * dpi + 48) / 96);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        size = {0, 0};
        return nullptr;
    }
    const std::uint32_t groundRgb = (std::uint32_t{GetRValue(ground)} << 16)
        | (std::uint32_t{GetGValue(ground)} << 8) | std::uint32_t{GetBValue(ground)};
    auto *out = static_cast<std::uint32_t *>(bits);
    for (int y = 0; y < height; ++y) {
        const int sy = y * large.height / height;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = large.pixel(x * large.width / width, sy);
            out[y * width + x] = (p >> 24) != 0 ? (p & 0x00FFFFFFu) : groundRgb;
        }
    }
    size = {width, height};
    return bitmap;
}
