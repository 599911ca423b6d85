// Dragging a colour from the palette onto a cell, with the half-seen image
// of the cell that follows the pointer.

#include "windows/formparts.h"
#include "windows/tform1.h"

using game::Control;
using game::ControlKind;
using namespace formparts;

// Paints from the colour startColorDrag keeps in GWLP_USERDATA, so the image window needs no way
// back to the form.
LRESULT CALLBACK formparts::dragImageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        fill(dc, r, static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
        raisedBevel(dc, r, 1);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // The image lies right under the pointer; HTTRANSPARENT hands the hit test on to the form's
    // window beneath it.
    if (message == WM_NCHITTEST)
        return HTTRANSPARENT;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Colour input -------------------------------------------------------------

void TForm1::pickColor(int paletteIndex)
{
    m_game.ColorPanel1StartDrag(paletteIndex);
}

void TForm1::startColorDrag(Control palette, POINT inForm)
{
    pickColor(palette.column);
    m_dragFrom = palette;
    // With the capture, mouse messages keep reaching the form when the pointer leaves it.
    SetCapture(m_hwnd);

    // The image under the pointer: the cell itself, half seen through.
    const RECT cell = controlRect(palette);
    m_dragImage = CreateWindowExW(
        WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST,
        DragImageClass,
        L"",
        WS_POPUP,
        0,
        0,
        cell.right - cell.left,
        cell.bottom - cell.top,
        m_hwnd,
        nullptr,
        instance(),
        nullptr);
    // Stored before the window is shown, so that its first WM_PAINT finds the colour.
    SetWindowLongPtrW(
        m_dragImage, GWLP_USERDATA, static_cast<LONG_PTR>(colorOf(game::Palette[at(palette.column)])));
    // An alpha of 160 out of 255 is about 63% opaque.
    SetLayeredWindowAttributes(m_dragImage, 0, 160, LWA_ALPHA);
    // Moves the image from its 0, 0 start to the pointer while it is still hidden.
    dragTo(inForm);
    ShowWindow(m_dragImage, SW_SHOWNOACTIVATE);
}

// Both the cursor in dragTo and the drop in endColorDrag ask here, so they go by the same test.
std::optional<Control> TForm1::dropTarget(POINT inForm) const
{
    // Disabled cells are found too: the game says whether they take the colour.
    const std::optional<Control> c = controlAt(inForm, false);
    if (!c || (c->kind != ControlKind::GuessCell && c->kind != ControlKind::CodeCell))
        return std::nullopt;
    if (!m_game.a1DragOver(*c))
        return std::nullopt;
    return c;
}

void TForm1::dragTo(POINT inForm)
{
    if (m_dragImage) {
        RECT image{};
        GetWindowRect(m_dragImage, &image);
        POINT screen = inForm;
        // A popup is placed in screen coordinates. With the pointer at x 500, an image 40 wide
        // gets its left edge at 480.
        ClientToScreen(m_hwnd, &screen);
        // Held at its middle, as the cell was picked up.
        SetWindowPos(m_dragImage,
            nullptr,
            screen.x - (image.right - image.left) / 2,
            screen.y - (image.bottom - image.top) / 2,
            0,
            0,
            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetCursor(LoadCursorW(nullptr, dropTarget(inForm) ? IDC_ARROW : IDC_NO));
}

void TForm1::endColorDrag(bool drop, POINT inForm)
{
    if (!m_dragFrom)
        return;
    // Copied out before the reset, as the drop below still needs it. The reset comes before
    // ReleaseCapture, which sends WM_CAPTURECHANGED at once: a call made from there would find no
    // drag and return.
    const int paletteIndex = m_dragFrom->column;
    m_dragFrom.reset();
    if (m_dragImage)
        DestroyWindow(m_dragImage);
    m_dragImage = nullptr;
    if (GetCapture())
        ReleaseCapture();
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    if (!drop)
        return;
    if (const std::optional<Control> target = dropTarget(inForm))
        m_game.a1DragDrop(*target, paletteIndex);
}
