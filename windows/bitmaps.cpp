/*
 * Makes 32-bit GDI bitmaps whose pixels can be written straight through a pointer. A picture is
 * fetched at the scale of the DPI, then copied in with the ground colour in place of its
 * transparent pixels.
 */
#include "windows/bitmaps.h"

#include <algorithm>

HBITMAP makePixelBitmap(int width, int height, std::uint32_t *&bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height stores the top row first.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    bits = static_cast<std::uint32_t *>(pixels);
    return bitmap;
}

HBITMAP makeBitmap(pictures::Name name, int dpi, COLORREF ground, SIZE &size)
{
    const pictures::Picture picture = pictures::picture(name, dpi / 96.0);
    std::uint32_t *bits = nullptr;
    HBITMAP bitmap = makePixelBitmap(picture.width, picture.height, bits);
    if (!bitmap) {
        size = {0, 0};
        return nullptr;
    }
    // COLORREF keeps red in the low byte, the pixels keep blue there: 0x00102030 becomes
    // 0x00302010.
    const std::uint32_t groundRgb = (std::uint32_t{GetRValue(ground)} << 16)
        | (std::uint32_t{GetGValue(ground)} << 8) | std::uint32_t{GetBValue(ground)};
    std::transform(picture.argb.cbegin(), picture.argb.cend(), bits, [groundRgb](std::uint32_t p) {
        // Only alpha 0 counts as transparent.
        return (p >> 24) != 0 ? (p & 0x00FFFFFFu) : groundRgb;
    });
    size = {picture.width, picture.height};
    return bitmap;
}
