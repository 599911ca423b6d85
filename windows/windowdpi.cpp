// The main window made, sized and centred at the DPI of its screen, and its
// fonts, pictures and off-screen picture made again whenever that DPI changes.

#include "game/boardgeometry.h"
#include "game/windowtexts.h"
#include "windows/bitmaps.h"
#include "windows/dialogparts.h"
#include "windows/dpi.h"
#include "windows/formparts.h"
#include "windows/tform1.h"
#include "windows/wintext.h"
#include "windows/workarea.h"

using namespace game::layout;
using game::Control;
using namespace formparts;

namespace {

// The board's fonts: the face the system draws its dialogs with, which
// scales cleanly to any DPI, at the board's 11-pixel height.
constexpr wchar_t BoardFace[] = L"Tahoma";
constexpr int BoardFontHeight = 11;

} // namespace

HINSTANCE formparts::instance()
{
    return GetModuleHandleW(nullptr);
}

TForm1::TForm1(Prompter &prompter,
    const game::TimeSource &time,
    settings::StoreProvider &store,
    AboutOpener openAbout,
    StatisticsOpener openStatistics)
    : m_prompter(prompter)
    , m_openAbout(std::move(openAbout))
    , m_openStatistics(std::move(openStatistics))
    , m_announcer(*this, *this, m_game)
    , m_game(m_announcer, time, store)
    , m_flows(m_game, *this)
    , m_feedbackHint(widen(game::texts::FeedbackHint))
{
    registerClasses();
    buildMenu();
    // Made at its size and centred on the main screen at once: moving or
    // sizing a window after it is made costs a round through the window
    // system. The screen's scale is the system's until the window knows its own.
    m_dpi = dpi::forSystem();
    const SIZE outer = outerSize();
    const POINT corner = centredInWorkArea(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), outer);
    m_hwnd = CreateWindowExW(0,
        FormClass,
        widen(game::texts::WindowCaption).c_str(),
        FormStyle,
        corner.x,
        corner.y,
        outer.cx,
        outer.cy,
        nullptr,
        m_menuBar,
        instance(),
        this);
    m_dpi = dpi::forWindow(m_hwnd);
    makeFonts();
    makePictures();
    resizeToClient();

    FormCreate();
    // Where the board's moving parts lie, as the first paint will show them.
    for (Control c : {game::Pointer, game::Move, game::Cover})
        m_painted[c] = controlRect(c);
    for (const game::TimerSpec &spec : game::WindowTimers) {
        if (spec.runsFromStart)
            setTimerRunning(spec.timer, true);
    }
}

TForm1::~TForm1()
{
    if (m_hwnd)
        DestroyWindow(m_hwnd);
    if (m_accelerators)
        DestroyAcceleratorTable(m_accelerators);
    freeGdi();
}

void TForm1::registerClasses()
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.hInstance = instance();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);

        wc.lpfnWndProc = &TForm1::formProc;
        wc.lpszClassName = FormClass;
        wc.hIcon = LoadIconW(instance(), MAKEINTRESOURCEW(1));
        RegisterClassExW(&wc);
        wc.hIcon = nullptr;

        wc.lpfnWndProc = &dragImageProc;
        wc.lpszClassName = DragImageClass;
        wc.hbrBackground = nullptr;
        RegisterClassExW(&wc);
        return true;
    }();
    (void)registered;
}

int TForm1::scaled(int length) const
{
    return MulDiv(length, m_dpi, 96);
}

RECT TForm1::scaledRect(const RECT &r) const
{
    return {scaled(r.left), scaled(r.top), scaled(r.right), scaled(r.bottom)};
}

void TForm1::layOut()
{
    for (Control c : {game::Pointer, game::Move, game::Cover})
        m_painted[c] = controlRect(c);
    placeHints();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void TForm1::makeFonts()
{
    if (m_font)
        DeleteObject(m_font);
    if (m_boldFont)
        DeleteObject(m_boldFont);
    m_font = makeDialogFont(BoardFontHeight, m_dpi, BoardFace);
    // Bold, at the board's size, but never wider than the clock's label: the
    // widest caption must fit whole whatever font the system gives us.
    HDC dc = GetDC(m_hwnd);
    for (int pixels = BoardFontHeight; pixels >= 6; --pixels) {
        m_boldFont = makeDialogFont(pixels, m_dpi, BoardFace, true);
        HGDIOBJ old = SelectObject(dc, m_boldFont);
        SIZE extent{};
        GetTextExtentPoint32W(dc, L"00:00", 5, &extent);
        SelectObject(dc, old);
        if (extent.cx <= scaled(TimecounterWidth - 1) || pixels == 6)
            break;
        DeleteObject(m_boldFont);
    }
    ReleaseDC(m_hwnd, dc);
}

void TForm1::makePictures()
{
    if (!m_pictureDc) {
        m_pictureDc = CreateCompatibleDC(nullptr);
        m_pictureDcOld = GetCurrentObject(m_pictureDc, OBJ_BITMAP);
    }
    // The pictures are let go by their DC before they are deleted.
    SelectObject(m_pictureDc, m_pictureDcOld);
    for (HBITMAP &b : m_pictures) {
        if (b)
            DeleteObject(b);
        b = nullptr;
    }
    const COLORREF ground = GetSysColor(COLOR_BTNFACE);
    for (pictures::Name name : {pictures::Name::Empty,
             pictures::Name::RColPla,
             pictures::Name::RCol,
             pictures::Name::Pointer,
             pictures::Name::Tick,
             pictures::Name::TickDisabled}) {
        const std::size_t i = pictureIndex(name);
        m_pictures[i] = makeBitmap(name, m_dpi, ground, m_pictureSizes[i]);
    }
}

void TForm1::freeBuffer()
{
    if (!m_buffer)
        return;
    SelectObject(m_buffer, m_bufferOld);
    DeleteObject(m_bufferPixels);
    DeleteDC(m_buffer);
    m_buffer = nullptr;
    m_bufferPixels = nullptr;
}

void TForm1::freeGdi()
{
    freeBuffer();
    if (m_pictureDc) {
        SelectObject(m_pictureDc, m_pictureDcOld);
        DeleteDC(m_pictureDc);
        m_pictureDc = nullptr;
    }
    for (HBITMAP &b : m_pictures) {
        if (b)
            DeleteObject(b);
        b = nullptr;
    }
    if (m_font)
        DeleteObject(m_font);
    if (m_boldFont)
        DeleteObject(m_boldFont);
    m_font = m_boldFont = nullptr;
}

SIZE TForm1::outerSize() const
{
    RECT r{0, 0, scaled(ClientWidth), scaled(ClientHeight)};
    dpi::adjustWindowRectEx(&r, FormStyle, TRUE, 0, m_dpi);
    return {r.right - r.left, r.bottom - r.top};
}

void TForm1::resizeToClient()
{
    const SIZE size = outerSize();
    RECT now{};
    GetWindowRect(m_hwnd, &now);
    if (now.right - now.left != size.cx || now.bottom - now.top != size.cy)
        SetWindowPos(m_hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps onto a second line takes more than the system
    // reckons with: make up the difference so the client keeps its height.
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const int missing = scaled(ClientHeight) - client.bottom;
    if (missing != 0) {
        RECT outer{};
        GetWindowRect(m_hwnd, &outer);
        SetWindowPos(m_hwnd,
            nullptr,
            0,
            0,
            outer.right - outer.left,
            outer.bottom - outer.top + missing,
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TForm1::centre()
{
    RECT outer{};
    GetWindowRect(m_hwnd, &outer);
    const POINT corner = centredInWorkArea(m_hwnd, {outer.right - outer.left, outer.bottom - outer.top});
    if (corner.x != outer.left || corner.y != outer.top)
        SetWindowPos(m_hwnd, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::show(int showCommand)
{
    // The stored options are applied before the first paint, so the first
    // frame already shows them.
    if (m_flows.FormShow()) {
        // What the board says as it first shows: changes are told from here on.
        m_announcer.namesKnown();
    }
    ShowWindow(m_hwnd, showCommand);
    UpdateWindow(m_hwnd);
    m_shown = true;
}

void TForm1::dpiChanged(int dpi, const RECT &suggested)
{
    m_dpi = dpi;
    freeBuffer();
    makeFonts();
    makePictures();
    dpi::moveToSuggested(m_hwnd, suggested);
    layOut();
    resizeToClient();
}
