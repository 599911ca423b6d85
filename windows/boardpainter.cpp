// The board painted with GDI: the ground, its etched frames and lines, the
// keyboard frames, and every control with its colour, picture, symbol or text.

#include "game/boardgeometry.h"
#include "game/etching.h"
#include "game/ink.h"
#include "game/symbols.h"
#include "game/windowtexts.h"
#include "windows/formparts.h"
#include "windows/tform1.h"
#include "windows/wintext.h"

#include <algorithm>

using namespace game::layout;
using game::Control;
using game::ControlKind;
using namespace formparts;

namespace {

pictures::Name markPicture(game::Mark mark)
{
    switch (mark) {
    case game::Mark::RColPla:
        return pictures::Name::RColPla;
    case game::Mark::RCol:
        return pictures::Name::RCol;
    case game::Mark::Empty:
        break;
    }
    return pictures::Name::Empty;
}

} // namespace

COLORREF formparts::colorOf(game::ColorValue value)
{
    // The game's values are the system's own 0x00BBGGRR; the empty value is
    // the button face.
    if (value == game::EmptyColor)
        return GetSysColor(COLOR_BTNFACE);
    return static_cast<COLORREF>(value);
}

void formparts::fill(HDC dc, const RECT &r, COLORREF colour)
{
    SetDCBrushColor(dc, colour);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

namespace {

void fillBox(HDC dc, int left, int top, int width, int height, COLORREF colour)
{
    const RECT r{left, top, left + width, top + height};
    fill(dc, r, colour);
}

} // namespace

void formparts::raisedBevel(HDC dc, const RECT &r, int width)
{
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    for (int i = 0; i < width && 2 * i < w && 2 * i < h; ++i) {
        fillBox(dc, r.left + i, r.top + i, w - 2 * i, 1, light);
        fillBox(dc, r.left + i, r.top + i, 1, h - 2 * i, light);
        fillBox(dc, r.left + i, r.bottom - 1 - i, w - 2 * i, 1, dark);
        fillBox(dc, r.right - 1 - i, r.top + i, 1, h - 2 * i, dark);
    }
}

void TForm1::paintMessage()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    const RECT &area = ps.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        // Painted off screen and shown at once, so that a cell never
        // shows the ground beneath it for a moment. The picture is kept
        // from one paint to the next: making it anew cost more than the
        // clock's paint every second.
        if (!m_buffer) {
            m_buffer = CreateCompatibleDC(dc);
            m_bufferPixels = CreateCompatibleBitmap(dc, scaled(ClientWidth), scaled(ClientHeight));
            m_bufferOld = SelectObject(m_buffer, m_bufferPixels);
        }
        paintBoard(m_buffer, area);
        BitBlt(dc, area.left, area.top, width, height, m_buffer, area.left, area.top, SRCCOPY);
    }
    EndPaint(m_hwnd, &ps);
}

void TForm1::drawPicture(HDC dc, std::size_t picture, int x, int y, const RECT &clip) const
{
    HBITMAP bitmap = m_pictures[picture];
    if (!bitmap)
        return;
    // One source for all the pictures: making a DC for each of the board's
    // sixty marks cost more than the rest of its first paint.
    SelectObject(m_pictureDc, bitmap);
    const int w = std::min<int>(m_pictureSizes[picture].cx, clip.right - x);
    const int h = std::min<int>(m_pictureSizes[picture].cy, clip.bottom - y);
    if (w > 0 && h > 0)
        BitBlt(dc, x, y, w, h, m_pictureDc, 0, 0, SRCCOPY);
}

// Painting -----------------------------------------------------------------

void TForm1::paintBoard(HDC dc, const RECT &area)
{
    paintForm(dc, area);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const auto paint = [&](Control c) {
        const RECT r = controlRect(c);
        RECT common{};
        if (!m_game.isVisible(c) || !IntersectRect(&common, &r, &area))
            return;
        // Each control paints inside its own rectangle: its text and
        // pictures are cut to it as they are drawn.
        paintControl(c, dc, r);
    };
    const auto ground = [&](const RECT &r) {
        RECT common{};
        if (IntersectRect(&common, &r, &area))
            fill(dc, common, face);
    };
    for (long id = 1; id <= elements().topCount; ++id) {
        // A row's marks lie on a ground of their own, the status bar's
        // panels on the bar's.
        if (const int row = marksRowOfElement(id))
            ground(groupRect(game::BoardGroup::MarksRow, row));
        for (const Control c : elements().byId[static_cast<std::size_t>(id)].shows) {
            if (c == game::StatusPanel(0))
                ground(controlRect(c));
            else
                paint(c);
        }
    }
}

void TForm1::paintForm(HDC dc, const RECT &area)
{
    // Only what lies in the area is drawn: the clock's tick every second
    // repaints its own place and nothing more.
    const auto part = [&](int left, int top, int width, int height, COLORREF colour) {
        const RECT r{left, top, left + width, top + height};
        RECT common{};
        if (IntersectRect(&common, &r, &area))
            fill(dc, common, colour);
    };
    fill(dc, area, GetSysColor(COLOR_BTNFACE));
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const int line = std::max(1, scaled(1));
    const auto stripe = [&](const Stripe &s) {
        part(s.box.left, s.box.top, s.box.width, s.box.height, s.shade == Shade::Dark ? dark : light);
    };
    // The etched frames around the board's parts, each edge scaled on its own.
    for (const Box &f : BevelBoxes) {
        const int l = scaled(f.left);
        const int t = scaled(f.top);
        for (const Stripe &s :
            EtchedFrame({l, t, scaled(f.left + f.width) - l, scaled(f.top + f.height) - t}, line))
            stripe(s);
    }
    // The lines between the rows of marks.
    for (int top : SeparatorTops) {
        const int l = scaled(SeparatorLeft);
        for (const Stripe &s :
            EtchedLine({l, scaled(top), scaled(SeparatorLeft + SeparatorWidth) - l, 0}, line))
            stripe(s);
    }
    // The frames of keyboard play, in the gap round their cells, over the
    // lines above: the scheme's text colour stands out from its button face.
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    const int width = scaled(FocusFrameWidth);
    for (const Control c : m_game.framedCells()) {
        const RECT f = frameRect(c);
        part(f.left, f.top, f.right - f.left, width, ink);
        part(f.left, f.bottom - width, f.right - f.left, width, ink);
        part(f.left, f.top, width, f.bottom - f.top, ink);
        part(f.right - width, f.top, width, f.bottom - f.top, ink);
    }
}

void TForm1::paintSymbol(HDC dc, const RECT &r, int symbol) const
{
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const game::SymbolPlace place = game::SymbolPlaceIn(width, height);
    // The path is laid out in sixteenths of a pixel, so the shape keeps its
    // proportions at any size; the system fills it to whole pixels.
    constexpr double Fine = 16.0;
    std::vector<POINT> points;
    std::vector<INT> counts;
    for (const game::SymbolPolygon &polygon : game::SymbolShape(symbol)) {
        for (const game::SymbolPoint &p : polygon)
            points.push_back({static_cast<LONG>((r.left + place.left + p.x * place.side) * Fine + 0.5),
                static_cast<LONG>((r.top + place.top + p.y * place.side) * Fine + 0.5)});
        counts.push_back(static_cast<INT>(polygon.size()));
    }
    if (points.empty())
        return;
    const game::SymbolColours colours = game::SymbolColoursOn(game::Palette[at(symbol)]);
    const int mode = SetGraphicsMode(dc, GM_ADVANCED);
    XFORM fine{};
    GetWorldTransform(dc, &fine);
    XFORM saved = fine;
    fine.eM11 = static_cast<FLOAT>(1.0 / Fine);
    fine.eM22 = static_cast<FLOAT>(1.0 / Fine);
    SetWorldTransform(dc, &fine);
    SetPolyFillMode(dc, ALTERNATE);

    // Twice as wide as the outline, half of it outside the shape; the fill covers the inner half.
    LOGBRUSH outlineBrush{BS_SOLID, static_cast<COLORREF>(colours.outline), 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
        static_cast<DWORD>(2 * place.outline * Fine + 0.5),
        &outlineBrush,
        0,
        nullptr);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    BeginPath(dc);
    PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
    EndPath(dc);
    StrokePath(dc);
    SelectObject(dc, oldPen);
    DeleteObject(pen);

    HBRUSH ink = CreateSolidBrush(static_cast<COLORREF>(colours.ink));
    HGDIOBJ oldBrush = SelectObject(dc, ink);
    BeginPath(dc);
    PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
    EndPath(dc);
    FillPath(dc);
    SelectObject(dc, oldBrush);
    DeleteObject(ink);

    SetWorldTransform(dc, &saved);
    SetGraphicsMode(dc, mode);
}

void TForm1::paintControl(Control c, HDC dc, const RECT &r)
{
    switch (c.kind) {
    case ControlKind::GuessCell:
    case ControlKind::CodeCell:
    case ControlKind::PaletteCell:
        paintCell(c, dc, r);
        break;
    case ControlKind::Cover:
        paintCover(dc, r);
        break;
    case ControlKind::FeedbackCell:
        fill(dc, r, GetSysColor(COLOR_BTNFACE));
        drawPicture(dc, pictureIndex(markPicture(m_game.picture(c))), r.left, r.top, r);
        break;
    case ControlKind::Pointer:
        fill(dc, r, GetSysColor(COLOR_BTNFACE));
        drawPicture(dc, pictureIndex(pictures::Name::Pointer), r.left, r.top, r);
        break;
    case ControlKind::RowLabel:
    case ControlKind::Timecounter:
    case ControlKind::Points:
        paintText(c, dc, r);
        break;
    case ControlKind::Move:
        paintMove(dc, r);
        break;
    }
}

void TForm1::paintCell(Control c, HDC dc, const RECT &r) const
{
    // A palette cell always shows its own colour; the others the game's.
    const bool palette = c.kind == ControlKind::PaletteCell;
    fill(dc, r, colorOf(palette ? game::Palette[at(c.column)] : m_game.color(c)));
    raisedBevel(dc, r, scaled(c.kind == ControlKind::GuessCell ? m_game.bevelWidth(c) : 1));
    if (const int symbol = m_game.symbol(c))
        paintSymbol(dc, r, symbol);
}

void TForm1::paintCover(HDC dc, const RECT &r) const
{
    fill(dc, r, GetSysColor(COLOR_BTNFACE));
    raisedBevel(dc, r, scaled(3));
    HGDIOBJ old = SelectObject(dc, m_font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT text = r;
    const std::wstring caption = widen(game::texts::CoverCaption);
    DrawTextW(dc, caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

void TForm1::paintText(Control c, HDC dc, const RECT &r) const
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    fill(dc, r, face);
    RECT text = r;
    std::wstring caption;
    HFONT font = m_font;
    COLORREF colour = GetSysColor(COLOR_BTNTEXT);
    UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    if (c.kind == ControlKind::RowLabel) {
        caption = std::to_wstring(c.row);
    } else if (c.kind == ControlKind::Timecounter) {
        caption = widen(m_game.text(c));
        font = m_boldFont;
        // Black on the light ground the board was drawn for; on a dark
        // scheme the scheme's own text colour, by the game's ink rule.
        colour = static_cast<COLORREF>(game::InkOn(face, colour));
    } else {
        DrawEdge(dc, &text, BDR_SUNKENOUTER, BF_RECT);
        InflateRect(&text, -scaled(1), -scaled(1));
        text.left += scaled(2);
        caption = widen(m_game.text(c));
        format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    }
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, caption.c_str(), -1, &text, format);
    SelectObject(dc, old);
}

void TForm1::paintMove(HDC dc, const RECT &r) const
{
    // A push button with the tick, pushed in while a click on it is held.
    const bool pushed = m_pressed == game::Move && m_pressedOver;
    RECT frame = r;
    DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    const std::size_t i
        = pictureIndex(m_game.isEnabled(game::Move) ? pictures::Name::Tick : pictures::Name::TickDisabled);
    const SIZE size = m_pictureSizes[i];
    const int shift = pushed ? scaled(1) : 0;
    const int x = r.left + (r.right - r.left - size.cx) / 2 + shift;
    const int y = r.top + (r.bottom - r.top - size.cy) / 2 + shift;
    drawPicture(dc, i, x, y, r);
}
