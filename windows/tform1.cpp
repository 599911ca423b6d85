#include "windows/tform1.h"

#include "game/boardgeometry.h"
#include "game/boardnames.h"
#include "game/menubar.h"
#include "game/rolls.h"
#include "game/symbols.h"
#include "game/windowcommands.h"
#include "game/windowtexts.h"
#include "windows/accessible.h"
#include "windows/bitmaps.h"
#include "windows/hints.h"
#include "windows/prompter.h"
#include "windows/wintext.h"
#include "windows/workarea.h"

#include <algorithm>
#include <commctrl.h>
#include <thread>
#include <windowsx.h>

using namespace game::layout;
using game::Control;
using game::ControlKind;
using game::Menu;

namespace {

constexpr wchar_t FormClass[] = L"ZintaroTForm1";
constexpr wchar_t ControlClass[] = L"ZintaroControl";
constexpr wchar_t GroupClass[] = L"ZintaroGroup";
constexpr wchar_t DragImageClass[] = L"ZintaroDragImage";
// A fixed single border with the system menu and minimize only.
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD ChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

constexpr UINT FirstCommand = 1000;
constexpr UINT MoveCommand = 900;

constexpr int MarksRowWidth = 16 * (game::ColumnCount - 1) + FeedbackWidth;

// The board's fonts: the face the system draws its dialogs with, which
// scales cleanly to any DPI, at the board's 11-pixel height.
constexpr wchar_t BoardFace[] = L"Tahoma";
constexpr int BoardFontHeight = 11;

// A child window's control, kept as its id: kind, row and column. Never 0,
// and clear of the submit button's command id.
UINT encode(Control c)
{
    return (static_cast<UINT>(c.kind) + 1) << 16 | static_cast<UINT>(c.row) << 8
        | static_cast<UINT>(c.column);
}

std::optional<Control> decode(LONG_PTR value)
{
    if (value == 0)
        return std::nullopt;
    return Control{static_cast<ControlKind>((value >> 16) - 1),
        static_cast<int>((value >> 8) & 0xFF),
        static_cast<int>(value & 0xFF)};
}

std::size_t at(int n)
{
    return static_cast<std::size_t>(n - 1);
}

std::size_t pictureIndex(pictures::Name name)
{
    return static_cast<std::size_t>(name);
}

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

COLORREF colorOf(game::ColorValue value)
{
    // The game's values are the system's own 0x00BBGGRR; the empty value is
    // the button face.
    if (value == game::EmptyColor)
        return GetSysColor(COLOR_BTNFACE);
    return static_cast<COLORREF>(value);
}

UINT virtualKey(game::Key key)
{
    switch (key) {
    case game::Key::None:
        break;
    case game::Key::F1:
        return VK_F1;
    case game::Key::F2:
        return VK_F2;
    case game::Key::F6:
        return VK_F6;
    case game::Key::F8:
        return VK_F8;
    case game::Key::F10:
        return VK_F10;
    case game::Key::F12:
        return VK_F12;
    case game::Key::G:
        return 'G';
    case game::Key::X:
        return 'X';
    case game::Key::Delete:
        return VK_DELETE;
    }
    return 0;
}

void fill(HDC dc, const RECT &r, COLORREF colour)
{
    SetDCBrushColor(dc, colour);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void fill(HDC dc, int left, int top, int width, int height, COLORREF colour)
{
    const RECT r{left, top, left + width, top + height};
    fill(dc, r, colour);
}

// A raised bevel of `width` pixels: light on the top and left edges, dark on
// the bottom and right.
void raisedBevel(HDC dc, const RECT &r, int width)
{
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    for (int i = 0; i < width && 2 * i < w && 2 * i < h; ++i) {
        fill(dc, r.left + i, r.top + i, w - 2 * i, 1, light);
        fill(dc, r.left + i, r.top + i, 1, h - 2 * i, light);
        fill(dc, r.left + i, r.bottom - 1 - i, w - 2 * i, 1, dark);
        fill(dc, r.right - 1 - i, r.top + i, 1, h - 2 * i, dark);
    }
}

void drawBitmap(HDC dc, HBITMAP bitmap, SIZE size, int x, int y, const RECT &clip)
{
    if (!bitmap)
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    const int w = std::min<int>(size.cx, clip.right - x);
    const int h = std::min<int>(size.cy, clip.bottom - y);
    if (w > 0 && h > 0)
        BitBlt(dc, x, y, w, h, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

HINSTANCE instance()
{
    return GetModuleHandleW(nullptr);
}

LRESULT CALLBACK groupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A plain holder of other controls: its own mouse messages go to the form
    // as a disabled board would have them, and it paints only its ground.
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK dragImageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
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
    if (message == WM_NCHITTEST)
        return HTTRANSPARENT;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

TForm1::TForm1(
    Prompter &prompter, const game::TimeSource &time, settings::StoreProvider &store, AboutOpener openAbout)
    : m_prompter(prompter)
    , m_openAbout(std::move(openAbout))
    , m_game(*this, time, store)
    , m_feedbackHint(widen(game::texts::FeedbackHint))
{
    registerClasses();
    buildMenu();
    m_hwnd = CreateWindowExW(0,
        FormClass,
        widen(game::texts::WindowCaption).c_str(),
        FormStyle,
        CW_USEDEFAULT,
        CW_USEDEFAULT,
        ClientWidth,
        ClientHeight,
        nullptr,
        m_menuBar,
        instance(),
        this);
    m_dpi = static_cast<int>(GetDpiForWindow(m_hwnd));
    makeFonts();
    makePictures();
    buildBoard();
    resizeToClient();

    FormCreate();
    startTimer(TimerId, 1000);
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
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);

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

        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &TForm1::controlProc;
        wc.lpszClassName = ControlClass;
        wc.hbrBackground = nullptr;
        RegisterClassExW(&wc);

        wc.style = 0;
        wc.lpfnWndProc = &groupProc;
        wc.lpszClassName = GroupClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClassExW(&wc);

        wc.lpfnWndProc = &dragImageProc;
        wc.lpszClassName = DragImageClass;
        wc.hbrBackground = nullptr;
        RegisterClassExW(&wc);
        return true;
    }();
    (void)registered;
}

void TForm1::FormCreate()
{
    m_game.FormCreate();
}

UINT TForm1::commandId(Menu item)
{
    return FirstCommand + static_cast<UINT>(item);
}

int TForm1::scaled(int length) const
{
    return MulDiv(length, m_dpi, 96);
}

void TForm1::buildMenu()
{
    m_menuBar = CreateMenu();
    // The menu open at each depth of the table while it is read.
    std::array<HMENU, 3> open{m_menuBar, nullptr, nullptr};
    std::array<UINT, 3> count{};
    std::vector<ACCEL> accelerators;
    for (const game::MenuEntry &entry : game::MainMenu()) {
        const auto depth = static_cast<std::size_t>(entry.depth);
        HMENU holder = open[depth];
        const UINT position = count[depth]++;
        if (!entry.item) {
            AppendMenuW(holder, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const Menu item = *entry.item;
        m_menuPlaces[static_cast<std::size_t>(item)] = {holder, position};
        std::wstring caption = widen(entry.caption);
        if (entry.submenu) {
            HMENU submenu = CreatePopupMenu();
            AppendMenuW(holder, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu), caption.c_str());
            open[depth + 1] = submenu;
            count[depth + 1] = 0;
            continue;
        }
        if (entry.shortcut.key != game::Key::None) {
            caption += L"\t" + widen(game::ShortcutText(entry.shortcut));
            BYTE flags = FVIRTKEY;
            if (entry.shortcut.ctrl)
                flags |= FCONTROL;
            if (entry.shortcut.shift)
                flags |= FSHIFT;
            accelerators.push_back({flags,
                static_cast<WORD>(virtualKey(entry.shortcut.key)),
                static_cast<WORD>(commandId(item))});
        }
        AppendMenuW(holder, MF_STRING, commandId(item), caption.c_str());
    }
    m_accelerators = CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size()));
}

HMENU TForm1::menuHolding(Menu item, UINT &position) const
{
    const MenuPlace &place = m_menuPlaces[static_cast<std::size_t>(item)];
    position = place.position;
    return place.holder;
}

bool TForm1::translateAccelerator(MSG &msg)
{
    if (!m_hwnd)
        return false;
    // Every key reaches the board first, the menu's shortcuts too: the player
    // is using the keyboard, so the board shows where the keys act.
    if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && IsWindowEnabled(m_hwnd)
        && (msg.hwnd == m_hwnd || IsChild(m_hwnd, msg.hwnd)))
        m_game.showKeyboardCues();
    return TranslateAcceleratorW(m_hwnd, m_accelerators, &msg) != 0;
}

RECT TForm1::scaledRect(const RECT &r) const
{
    return {scaled(r.left), scaled(r.top), scaled(r.right), scaled(r.bottom)};
}

RECT TForm1::marksRowRect(int row)
{
    return {FeedbackLeft(1),
        FeedbackTop(row),
        FeedbackLeft(1) + MarksRowWidth,
        FeedbackTop(row) + FeedbackHeight};
}

HWND TForm1::makeWindow(
    const wchar_t *className, DWORD style, const RECT &board, HWND parent, const std::string &name, UINT id)
{
    // Made where it stands and with its name, so that nothing of the board
    // is laid out or named twice before the window first shows.
    const RECT r = scaledRect(board);
    std::wstring text = widen(name);
    HWND w = CreateWindowExW(0,
        className,
        text.c_str(),
        style,
        r.left,
        r.top,
        r.right - r.left,
        r.bottom - r.top,
        parent,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
        instance(),
        nullptr);
    m_names[w] = std::move(text);
    return w;
}

HWND TForm1::makeControl(Control c, HWND parent)
{
    // The control it stands for is its child-window id.
    return makeWindow(
        ControlClass, ChildStyle, boardRect(c), parent, game::controlName(m_game, c), encode(c));
}

void TForm1::buildBoard()
{
    for (int r = 1; r <= game::RowCount; ++r) {
        for (int c = 1; c <= game::ColumnCount; ++c)
            m_controls[game::GuessCell(r, c)] = makeControl(game::GuessCell(r, c), m_hwnd);
        // The marks of a row sit in a holder of their own, which assistive
        // technology reads as the row's marks.
        HWND marks = makeWindow(
            GroupClass, ChildStyle | WS_CLIPCHILDREN, marksRowRect(r), m_hwnd, game::marksRowName(m_game, r));
        m_marksRows[at(r)] = marks;
        for (int c = 1; c <= game::ColumnCount; ++c)
            m_controls[game::FeedbackCell(r, c)] = makeControl(game::FeedbackCell(r, c), marks);
        m_controls[game::RowLabel(r)] = makeControl(game::RowLabel(r), m_hwnd);
    }
    for (int c = 1; c <= game::ColumnCount; ++c)
        m_controls[game::CodeCell(c)] = makeControl(game::CodeCell(c), m_hwnd);
    for (int i = 1; i <= game::PaletteSize; ++i)
        m_controls[game::PaletteCell(i)] = makeControl(game::PaletteCell(i), m_hwnd);
    m_controls[game::Pointer] = makeControl(game::Pointer, m_hwnd);
    m_controls[game::Timecounter] = makeControl(game::Timecounter, m_hwnd);
    m_controls[game::Move] = makeWindow(L"BUTTON",
        ChildStyle | BS_OWNERDRAW,
        boardRect(game::Move),
        m_hwnd,
        game::controlName(m_game, game::Move),
        MoveCommand);
    const HWND points = makeWindow(GroupClass,
        ChildStyle | WS_CLIPCHILDREN,
        boardRect(game::StatusPanel(0)),
        m_hwnd,
        game::controlName(m_game, game::StatusPanel(0)),
        encode(game::StatusPanel(0)));
    m_controls[game::StatusPanel(0)] = points;
    for (int p = 1; p <= 3; ++p)
        m_controls[game::StatusPanel(p)] = makeControl(game::StatusPanel(p), points);

    // The cover lies above the code cells.
    m_controls[game::Cover] = makeControl(game::Cover, m_hwnd);
    SetWindowPos(m_controls[game::Cover], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

RECT TForm1::boardRect(Control c) const
{
    int left = 0;
    int top = 0;
    int width = CellWidth;
    int height = CellHeight;
    switch (c.kind) {
    case ControlKind::GuessCell:
        left = GuessCellLeft(c.column);
        top = GuessCellTop(c.row);
        break;
    case ControlKind::CodeCell:
        left = GuessCellLeft(c.column);
        top = CodeCellTop;
        break;
    case ControlKind::PaletteCell:
        left = PaletteLeft;
        top = PaletteTops[at(c.column)];
        height = PaletteCellHeight(c.column);
        break;
    case ControlKind::FeedbackCell:
        // Inside the row's holder of marks.
        left = FeedbackLeft(c.column) - FeedbackLeft(1);
        width = FeedbackWidth;
        height = FeedbackCellHeight(c.row, c.column);
        break;
    case ControlKind::RowLabel:
        left = LabelLeft;
        top = LabelTop(c.row);
        width = LabelWidth(c.row);
        height = LabelHeight;
        break;
    case ControlKind::Cover:
        left = CoverLeft;
        top = CoverTop;
        width = CoverWidth;
        height = m_game.coverHeight();
        break;
    case ControlKind::Pointer:
        left = PointerLeft;
        top = m_game.top(game::Pointer);
        width = PointerWidth;
        height = PointerHeight;
        break;
    case ControlKind::Move:
        left = MoveLeft;
        top = m_game.top(game::Move);
        width = MoveWidth;
        height = MoveHeight;
        break;
    case ControlKind::Timecounter:
        left = TimecounterLeft;
        top = TimecounterTop;
        width = TimecounterWidth;
        height = TimecounterHeight;
        break;
    case ControlKind::Points:
        if (c.column == 0) {
            top = PointsTop;
            width = ClientWidth;
            height = PointsHeight;
        } else {
            // Inside the status bar, each panel two pixels narrower than its share.
            left = (c.column - 1) * PointsPanelWidth;
            top = 2;
            width = PointsPanelWidth - 2;
            height = PointsHeight - 2;
        }
        break;
    }
    return {left, top, left + width, top + height};
}

void TForm1::place(Control c)
{
    const RECT r = scaledRect(boardRect(c));
    SetWindowPos(control(c),
        nullptr,
        r.left,
        r.top,
        r.right - r.left,
        r.bottom - r.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::layOut()
{
    for (int r = 1; r <= game::RowCount; ++r) {
        for (int c = 1; c <= game::ColumnCount; ++c) {
            place(game::GuessCell(r, c));
            place(game::FeedbackCell(r, c));
        }
        const RECT marks = scaledRect(marksRowRect(r));
        SetWindowPos(m_marksRows[at(r)],
            nullptr,
            marks.left,
            marks.top,
            marks.right - marks.left,
            marks.bottom - marks.top,
            SWP_NOZORDER | SWP_NOACTIVATE);
        place(game::RowLabel(r));
    }
    for (int c = 1; c <= game::ColumnCount; ++c)
        place(game::CodeCell(c));
    for (int i = 1; i <= game::PaletteSize; ++i)
        place(game::PaletteCell(i));
    for (Control c : {game::Cover, game::Pointer, game::Move, game::Timecounter, game::StatusPanel(0)})
        place(c);
    for (int p = 1; p <= 3; ++p)
        place(game::StatusPanel(p));
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void TForm1::makeFonts()
{
    if (m_font)
        DeleteObject(m_font);
    if (m_boldFont)
        DeleteObject(m_boldFont);
    auto font = [this](int pixels, int weight) {
        return CreateFontW(-scaled(pixels),
            0,
            0,
            0,
            weight,
            FALSE,
            FALSE,
            FALSE,
            DEFAULT_CHARSET,
            OUT_DEFAULT_PRECIS,
            CLIP_DEFAULT_PRECIS,
            CLEARTYPE_QUALITY,
            DEFAULT_PITCH | FF_SWISS,
            BoardFace);
    };
    m_font = font(BoardFontHeight, FW_NORMAL);
    // Bold, at the board's size, but never wider than the clock's label: the
    // widest caption must fit whole whatever font the system gives us.
    HDC dc = GetDC(m_hwnd);
    for (int pixels = BoardFontHeight; pixels >= 6; --pixels) {
        m_boldFont = font(pixels, FW_BOLD);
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

void TForm1::freeGdi()
{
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

void TForm1::resizeToClient()
{
    RECT r{0, 0, scaled(ClientWidth), scaled(ClientHeight)};
    AdjustWindowRectExForDpi(&r, FormStyle, TRUE, 0, static_cast<UINT>(m_dpi));
    SetWindowPos(m_hwnd,
        nullptr,
        0,
        0,
        r.right - r.left,
        r.bottom - r.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    SetWindowPos(m_hwnd, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::show(int showCommand)
{
    if (!m_shown)
        centre();
    ShowWindow(m_hwnd, showCommand);
    UpdateWindow(m_hwnd);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TForm1::FormShow()
{
    m_game.Ini("read");
}

HWND TForm1::control(Control c) const
{
    return m_controls[c];
}

std::optional<Control> TForm1::controlOf(HWND window) const
{
    if (!window)
        return std::nullopt;
    if (window == m_controls[game::Move])
        return game::Move;
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (lstrcmpW(className, ControlClass) != 0 && window != m_controls[game::StatusPanel(0)])
        return std::nullopt;
    return decode(GetWindowLongPtrW(window, GWLP_ID));
}

HWND TForm1::marksRow(int row) const
{
    return m_marksRows[at(row)];
}

// Names --------------------------------------------------------------------

void TForm1::rename(Control c)
{
    HWND w = control(c);
    if (!w)
        return;
    setName(w, game::controlName(m_game, c));
}

void TForm1::setName(HWND w, const std::string &name)
{
    // Set only when it changes: the system tells assistive technology of each change.
    std::wstring text = widen(name);
    std::wstring &now = m_names[w];
    if (text == now)
        return;
    now = std::move(text);
    SetWindowTextW(w, now.c_str());
}

void TForm1::renameCodeCells()
{
    for (int c = 1; c <= game::ColumnCount; ++c)
        rename(game::CodeCell(c));
    rename(game::Cover);
}

void TForm1::renamePalette()
{
    for (int i = 1; i <= game::PaletteSize; ++i)
        rename(game::PaletteCell(i));
}

void TForm1::renameMarksRow(int row)
{
    setName(marksRow(row), game::marksRowName(m_game, row));
}

// Window messages ----------------------------------------------------------

LRESULT CALLBACK TForm1::formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lParam);
        auto *form = static_cast<TForm1 *>(create->lpCreateParams);
        form->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        form->m_hwnd = nullptr;
        if (form->m_destroyed)
            form->m_destroyed();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return form->handleMessage(message, wParam, lParam);
}

LRESULT CALLBACK TForm1::controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(GetAncestor(hwnd, GA_ROOT), GWLP_USERDATA));
    const std::optional<Control> c = decode(GetWindowLongPtrW(hwnd, GWLP_ID));
    if (!form || !c)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return form->handleControlMessage(hwnd, *c, message, wParam, lParam);
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(m_hwnd, &ps);
        paintForm(dc);
        EndPaint(m_hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        paintForm(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_DRAWITEM:
        if (reinterpret_cast<const DRAWITEMSTRUCT *>(lParam)->hwndItem == m_controls[game::Move]) {
            paintMove(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
            return TRUE;
        }
        break;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        if (reinterpret_cast<HWND>(lParam) == m_controls[game::Move]) {
            if (HIWORD(wParam) == BN_CLICKED) {
                // The keys stay with the board, not with the button.
                SetFocus(m_hwnd);
                MoveClick();
            }
            return 0;
        }
        if (lParam == 0 && id >= FirstCommand && id < FirstCommand + game::MenuCount) {
            const auto item = static_cast<Menu>(id - FirstCommand);
            // A disabled item, its shortcut included, does nothing.
            if (m_game.isMenuEnabled(item))
                game::RunMenuCommand(m_game, *this, item);
            return 0;
        }
        break;
    }
    case WM_TIMER:
        switch (wParam) {
        case TimerId:
            TimerTimer();
            break;
        case HiderId:
            HiderTimer();
            break;
        case ShowerId:
            ShowerTimer();
            break;
        case Timer1Id:
            Timer1Timer();
            break;
        case MoveItId:
            MoveItTimer();
            break;
        default:
            break;
        }
        return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
        if (boardKey(message, wParam, lParam))
            return 0;
        break;
    case WM_GETMINMAXINFO:
        // The rolls take the window down to nothing.
        reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = {0, 0};
        return 0;
    case WM_DPICHANGED: {
        m_dpi = HIWORD(wParam);
        makeFonts();
        makePictures();
        const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(m_hwnd,
            nullptr,
            suggested->left,
            suggested->top,
            suggested->right - suggested->left,
            suggested->bottom - suggested->top,
            SWP_NOZORDER | SWP_NOACTIVATE);
        layOut();
        resizeToClient();
        return 0;
    }
    case WM_SYSCOLORCHANGE:
        makePictures();
        InvalidateRect(m_hwnd, nullptr, TRUE);
        break;
    case WM_CLOSE:
        if (FormClose())
            DestroyWindow(m_hwnd);
        return 0;
    case WM_QUERYENDSESSION:
        // The session asks before it ends, and may still go on: the options
        // are written, nothing is asked, and the game goes on meanwhile.
        m_game.Ini("write");
        return TRUE;
    case WM_ENDSESSION:
        // The session ends: the program ends as a confirmed exit would, its
        // options written, without the question or the roll.
        if (wParam) {
            m_closing = true;
            m_game.Ini("write");
        }
        return 0;
    case WM_DESTROY:
        for (UINT_PTR id = TimerId; id <= MoveItId; ++id)
            stopTimer(id);
        if (m_dragImage)
            DestroyWindow(m_dragImage);
        m_dragImage = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

LRESULT TForm1::handleControlMessage(HWND hwnd, Control c, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto inForm = [&] {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MapWindowPoints(hwnd, m_hwnd, &p, 1);
        return p;
    };
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        paintControl(c, dc, r);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT r;
        GetClientRect(hwnd, &r);
        paintControl(c, reinterpret_cast<HDC>(wParam), r);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (c.kind == ControlKind::PaletteCell) {
            startColorDrag(c, inForm());
            return 0;
        }
        if (c.kind == ControlKind::GuessCell) {
            m_pressed = c;
            SetCapture(hwnd);
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (m_dragFrom) {
            dragTo(inForm());
            return 0;
        }
        if (c.kind == ControlKind::GuessCell || c.kind == ControlKind::CodeCell)
            m_game.a1MouseMove(c);
        else if (c.kind == ControlKind::FeedbackCell)
            im121MouseMove(c);
        return 0;
    case WM_LBUTTONUP:
        if (m_dragFrom) {
            endColorDrag(true, inForm());
            return 0;
        }
        if (m_pressed && *m_pressed == c) {
            m_pressed.reset();
            ReleaseCapture();
            RECT r;
            GetClientRect(hwnd, &r);
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (PtInRect(&r, p))
                m_game.a1Click(c);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        if (m_dragFrom && c.kind == ControlKind::PaletteCell)
            endColorDrag(false, {});
        if (m_pressed && *m_pressed == c)
            m_pressed.reset();
        return 0;
    case WM_GETOBJECT:
        if (c.kind == ControlKind::GuessCell) {
            AccessibleExtras extras;
            // The cell the keys act on says what the space bar would paint it with.
            extras.description = [](HWND cell) -> std::optional<std::wstring> {
                const auto *form = reinterpret_cast<const TForm1 *>(
                    GetWindowLongPtrW(GetAncestor(cell, GA_ROOT), GWLP_USERDATA));
                const std::optional<Control> at = decode(GetWindowLongPtrW(cell, GWLP_ID));
                if (!form || !at || !form->m_game.isFramed(*at))
                    return std::nullopt;
                return widen(game::pickDescription(form->m_game));
            };
            return answerGetObject(hwnd, wParam, lParam, extras);
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && m_dragFrom) {
            endColorDrag(false, {});
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // The code cells and the pointer keep the cursors they have always had.
        if (c.kind == ControlKind::CodeCell) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZENESW));
            return TRUE;
        }
        if (c.kind == ControlKind::Pointer) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Painting -----------------------------------------------------------------

void TForm1::paintForm(HDC dc)
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    fill(dc, client, GetSysColor(COLOR_BTNFACE));
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const int line = std::max(1, scaled(1));
    // The etched frames around the board's parts: dark, then light one line
    // in, and the other way round on the bottom and right edges.
    for (const game::layout::Box &f : BevelBoxes) {
        const int l = scaled(f.left);
        const int t = scaled(f.top);
        const int r = scaled(f.left + f.width);
        const int b = scaled(f.top + f.height);
        fill(dc, l, t, r - l - line, line, dark);
        fill(dc, l, t, line, b - t - line, dark);
        fill(dc, l + line, t + line, r - l - 2 * line, line, light);
        fill(dc, l + line, t + line, line, b - t - 2 * line, light);
        fill(dc, l, b - line, r - l, line, light);
        fill(dc, r - line, t, line, b - t, light);
        fill(dc, l + line, b - 2 * line, r - l - 2 * line, line, dark);
        fill(dc, r - 2 * line, t + line, line, b - t - 2 * line, dark);
    }
    // The lines between the rows of marks.
    for (int top : SeparatorTops) {
        const int l = scaled(SeparatorLeft);
        const int t = scaled(top);
        fill(dc, l, t, scaled(SeparatorLeft + SeparatorWidth) - l, line, dark);
        fill(dc, l, t + line, scaled(SeparatorLeft + SeparatorWidth) - l, line, light);
    }
    // The frames of keyboard play, in the gap round their cells, over the
    // lines above: the scheme's text colour stands out from its button face.
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    const int width = scaled(FocusFrameWidth);
    for (const Control c : m_framed) {
        const RECT f = frameRect(c);
        fill(dc, f.left, f.top, f.right - f.left, width, ink);
        fill(dc, f.left, f.bottom - width, f.right - f.left, width, ink);
        fill(dc, f.left, f.top, width, f.bottom - f.top, ink);
        fill(dc, f.right - width, f.top, width, f.bottom - f.top, ink);
    }
}

RECT TForm1::frameRect(Control cell) const
{
    const RECT r = boardRect(cell);
    const Box f = FocusFrameAround({r.left, r.top, r.right - r.left, r.bottom - r.top});
    return {scaled(f.left), scaled(f.top), scaled(f.left + f.width), scaled(f.top + f.height)};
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
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    switch (c.kind) {
    case ControlKind::GuessCell:
    case ControlKind::CodeCell:
        fill(dc, r, colorOf(m_game.color(c)));
        raisedBevel(dc, r, scaled(c.kind == ControlKind::GuessCell ? m_game.bevelWidth(c) : 1));
        if (const int symbol = m_game.symbol(c))
            paintSymbol(dc, r, symbol);
        break;
    case ControlKind::PaletteCell:
        fill(dc, r, colorOf(game::Palette[at(c.column)]));
        raisedBevel(dc, r, scaled(1));
        if (const int symbol = m_game.symbol(c))
            paintSymbol(dc, r, symbol);
        break;
    case ControlKind::Cover: {
        fill(dc, r, face);
        raisedBevel(dc, r, scaled(3));
        HGDIOBJ old = SelectObject(dc, m_font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        RECT text = r;
        const std::wstring caption = widen(game::texts::CoverCaption);
        DrawTextW(dc, caption.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
        break;
    }
    case ControlKind::FeedbackCell: {
        fill(dc, r, face);
        const std::size_t i = pictureIndex(markPicture(m_game.picture(c)));
        drawBitmap(dc, m_pictures[i], m_pictureSizes[i], 0, 0, r);
        break;
    }
    case ControlKind::Pointer: {
        fill(dc, r, face);
        const std::size_t i = pictureIndex(pictures::Name::Pointer);
        drawBitmap(dc, m_pictures[i], m_pictureSizes[i], 0, 0, r);
        break;
    }
    case ControlKind::RowLabel:
    case ControlKind::Timecounter:
    case ControlKind::Points: {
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
            // scheme the scheme's own text colour, so the clock stays readable.
            colour = GetRValue(face) + GetGValue(face) + GetBValue(face) >= 3 * 128
                ? RGB(0, 0, 0)
                : GetSysColor(COLOR_BTNTEXT);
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
        break;
    }
    case ControlKind::Move:
        break;
    }
}

void TForm1::paintMove(const DRAWITEMSTRUCT &item)
{
    RECT r = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    const std::size_t i = pictureIndex(disabled ? pictures::Name::TickDisabled : pictures::Name::Tick);
    const SIZE size = m_pictureSizes[i];
    const int shift = pressed ? scaled(1) : 0;
    const int x = r.left + (r.right - r.left - size.cx) / 2 + shift;
    const int y = r.top + (r.bottom - r.top - size.cy) / 2 + shift;
    drawBitmap(item.hDC, m_pictures[i], size, x, y, r);
}

// Menu commands ------------------------------------------------------------

void TForm1::StartNewGame1Click()
{
    // The roll-down runs on the timer's first tick, after this handler has returned.
    startTimer(MoveItId, 1);
    m_game.StartNewGame();
}

void TForm1::Exit1Click()
{
    SendMessageW(m_hwnd, WM_CLOSE, 0, 0);
}

void TForm1::HelponPlaying1Click()
{
    m_prompter.tell(game::texts::HelpOnPlaying);
}

void TForm1::About2Click()
{
    // Pause1 is enabled exactly while a game runs unpaused: that game waits
    // while the dialog is open, and goes on when it closes.
    if (m_game.isMenuEnabled(Menu::Pause1))
        m_game.Pause1Click();
    auto closed = [this] {
        if (m_hwnd)
            EnableWindow(m_hwnd, TRUE);
        if (m_game.isMenuEnabled(Menu::Pause1))
            m_game.Pause1Click();
    };
    if (m_openAbout)
        m_openAbout(m_hwnd, closed);
    else
        closed();
}

bool TForm1::FormClose()
{
    // A second close request while the window rolls up is the same close.
    if (m_closing)
        return false;
    // The settings are written before the question, so a declined exit has stored them too.
    m_game.Ini("write");
    if (!m_prompter.ask(game::texts::ExitQuestion, game::texts::ExitCaption))
        return false;
    m_closing = true;
    RECT outer{};
    GetWindowRect(m_hwnd, &outer);
    roll(game::rollUpHeights(outer.bottom - outer.top));
    return true;
}

// Timers -------------------------------------------------------------------

void TForm1::startTimer(UINT_PTR id, UINT interval)
{
    SetTimer(m_hwnd, id, interval, nullptr);
    m_timerActive[id] = true;
}

void TForm1::stopTimer(UINT_PTR id)
{
    if (m_hwnd)
        KillTimer(m_hwnd, id);
    m_timerActive[id] = false;
}

void TForm1::HiderTimer()
{
    m_game.HiderTimer();
}

void TForm1::ShowerTimer()
{
    m_game.ShowerTimer();
}

void TForm1::Timer1Timer()
{
    m_game.Timer1Timer();
}

void TForm1::TimerTimer()
{
    m_game.TimerTimer();
}

void TForm1::MoveClick()
{
    m_game.MoveClick();
}

void TForm1::roll(const std::vector<int> &outerHeights)
{
    RECT outer{};
    GetWindowRect(m_hwnd, &outer);
    const int width = outer.right - outer.left;
    // Each step has its slot on a fixed schedule, so the time the repaints
    // take comes out of the waits instead of adding to the roll.
    auto due = std::chrono::steady_clock::now();
    for (int height : outerHeights) {
        SetWindowPos(m_hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Shown at once: what the new height has uncovered is painted now,
        // the rest keeps the pixels it has.
        RedrawWindow(m_hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (m_rollStepObserver)
            m_rollStepObserver(height);
        due += m_rollStepTime;
        std::this_thread::sleep_until(due);
    }
}

void TForm1::MoveItTimer()
{
    stopTimer(MoveItId);
    RECT outer{};
    GetWindowRect(m_hwnd, &outer);
    roll(game::rollDownHeights(outer.bottom - outer.top));
}

// Colour input -------------------------------------------------------------

void TForm1::pickColor(int paletteIndex)
{
    m_game.ColorPanel1StartDrag(paletteIndex);
    renamePalette();
    pickDescriptionChanged();
}

void TForm1::pickDescriptionChanged()
{
    // The framed cell keeps the focus while the pick changes; what it says
    // of the pick is what changes.
    for (int column = 1; column <= game::ColumnCount; ++column) {
        const Control cell = game::GuessCell(m_game.CurrentRow(), column);
        if (m_game.isFramed(cell))
            NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control(cell), OBJID_CLIENT, CHILDID_SELF);
    }
}

void TForm1::startColorDrag(Control palette, POINT inForm)
{
    pickColor(palette.column);
    HWND source = control(palette);
    m_dragFrom = palette;
    SetCapture(source);
    SetFocus(source);

    // The image under the pointer: the cell itself, half seen through.
    RECT cell{};
    GetWindowRect(source, &cell);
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
    SetWindowLongPtrW(
        m_dragImage, GWLP_USERDATA, static_cast<LONG_PTR>(colorOf(game::Palette[at(palette.column)])));
    SetLayeredWindowAttributes(m_dragImage, 0, 160, LWA_ALPHA);
    dragTo(inForm);
    ShowWindow(m_dragImage, SW_SHOWNOACTIVATE);
}

std::optional<Control> TForm1::dropTarget(POINT inForm) const
{
    HWND under = ChildWindowFromPointEx(m_hwnd, inForm, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    const std::optional<Control> c = controlOf(under);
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
    const int paletteIndex = m_dragFrom->column;
    m_dragFrom.reset();
    if (m_dragImage)
        DestroyWindow(m_dragImage);
    m_dragImage = nullptr;
    if (GetCapture())
        ReleaseCapture();
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    if (m_hwnd && IsChild(m_hwnd, GetFocus()))
        SetFocus(m_hwnd);
    if (!drop)
        return;
    if (const std::optional<Control> target = dropTarget(inForm))
        m_game.a1DragDrop(*target, paletteIndex);
}

bool TForm1::boardKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    game::KeyPress press;
    if (message == WM_KEYDOWN) {
        m_keypad = wParam >= VK_NUMPAD0 && wParam <= VK_NUMPAD9;
        switch (wParam) {
        case VK_LEFT:
            press.named = game::KeyPress::Named::Left;
            break;
        case VK_RIGHT:
            press.named = game::KeyPress::Named::Right;
            break;
        case VK_UP:
            press.named = game::KeyPress::Named::Up;
            break;
        case VK_DOWN:
            press.named = game::KeyPress::Named::Down;
            break;
        case VK_SPACE:
            press.named = game::KeyPress::Named::Space;
            break;
        case VK_RETURN:
            press.named = game::KeyPress::Named::Enter;
            break;
        default:
            // A typing key: the board reads it from the character it types.
            return false;
        }
    } else {
        // Space and Enter type characters too; they were taken as named keys.
        if (wParam == L' ' || wParam == L'\r')
            return true;
        press.character = static_cast<char32_t>(wParam);
        press.keypad = m_keypad;
    }
    press.shift = GetKeyState(VK_SHIFT) < 0;
    press.control = GetKeyState(VK_CONTROL) < 0;
    press.alt = GetKeyState(VK_MENU) < 0;
    press.meta = GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0;
    press.repeat = (lParam & (1 << 30)) != 0;
    const std::optional<game::BoardKey> key = game::BoardKeyOf(press);
    if (!key)
        return false;
    m_game.keyDown(*key);
    return true;
}

void TForm1::im121MouseMove(Control cell)
{
    // The first mark cell has carried the hint from the start; the others
    // take it from there as the mouse moves over them. The hint window is
    // made on the first such move, off the way to the first frame.
    if (!m_tooltip) {
        m_tooltip = createHintWindow(m_hwnd);
        SendMessageW(m_tooltip, TTM_SETMAXTIPWIDTH, 0, 1000);
        addHint(game::FeedbackCell(1, 1));
    }
    addHint(cell);
}

void TForm1::addHint(Control cell)
{
    const std::size_t i = at(cell.row) * game::ColumnCount + at(cell.column);
    if (m_hinted[i])
        return;
    m_hinted[i] = true;
    ::addHint(m_tooltip, m_hwnd, control(cell), m_feedbackHint);
}

// game::GameView -----------------------------------------------------------

void TForm1::setEnabled(Control c, bool enabled)
{
    EnableWindow(control(c), enabled);
}

void TForm1::setVisible(Control c, bool visible)
{
    ShowWindow(control(c), visible ? SW_SHOWNA : SW_HIDE);
    // A row's number shows once the row has been checked, and so do its marks.
    if (c.kind == ControlKind::RowLabel)
        renameMarksRow(c.row);
}

void TForm1::setColor(Control c, game::ColorValue)
{
    repaint(control(c));
    rename(c);
}

void TForm1::setBevelWidth(Control c, int)
{
    repaint(control(c));
}

void TForm1::repaint(HWND w)
{
    // Until the window first shows, its first paint draws everything anyway.
    if (m_shown)
        InvalidateRect(w, nullptr, FALSE);
}

void TForm1::setSymbol(Control c, int)
{
    repaint(control(c));
}

void TForm1::setFramed(Control c, bool framed)
{
    std::erase(m_framed, c);
    if (framed)
        m_framed.push_back(c);
    const RECT f = frameRect(c);
    if (m_shown)
        InvalidateRect(m_hwnd, &f, TRUE);
    // The framed guess cell is where the keys act: assistive technology
    // follows it as the focus.
    if (framed && c.kind == ControlKind::GuessCell && GetFocus() == m_hwnd)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, control(c), OBJID_CLIENT, CHILDID_SELF);
    else if (framed && c.kind == ControlKind::PaletteCell)
        pickDescriptionChanged();
}

void TForm1::setPicture(Control c, game::Mark)
{
    repaint(control(c));
    rename(c);
    renameMarksRow(c.row);
}

void TForm1::setTop(Control c, int)
{
    place(c);
    rename(c);
}

void TForm1::setHeight(Control c, int)
{
    place(c);
    if (c.kind == ControlKind::Cover)
        rename(c);
}

void TForm1::setText(Control c, const std::string &)
{
    repaint(control(c));
    rename(c);
}

void TForm1::setMenuEnabled(Menu item, bool enabled)
{
    UINT position = 0;
    HMENU holder = menuHolding(item, position);
    EnableMenuItem(holder, position, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    if (holder == m_menuBar && m_shown)
        DrawMenuBar(m_hwnd);
    // The code cells speak their colours only while no game runs.
    if (item == Menu::Giveup1)
        renameCodeCells();
}

void TForm1::setMenuChecked(Menu item, bool checked)
{
    UINT position = 0;
    HMENU holder = menuHolding(item, position);
    CheckMenuItem(holder, position, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void TForm1::setTimerRunning(game::GameTimer t, bool running)
{
    UINT_PTR id = HiderId;
    switch (t) {
    case game::GameTimer::Hider:
        id = HiderId;
        break;
    case game::GameTimer::Shower:
        id = ShowerId;
        break;
    case game::GameTimer::Timer1:
        id = Timer1Id;
        break;
    }
    if (running && !m_timerActive[id])
        startTimer(id, t == game::GameTimer::Timer1 ? 500 : 1);
    else if (!running)
        stopTimer(id);
    // The cover's timers start and stop as a game begins and ends, and with
    // them the code cells fall silent or speak.
    if (t != game::GameTimer::Timer1)
        renameCodeCells();
}

void TForm1::tell(const std::string &text)
{
    m_prompter.tell(text);
}

void TForm1::tellBeside(const std::string &text, Control cell)
{
    // The box's corner at the cell's bottom-right corner, reckoned from the
    // window's outer top-left as the game has always placed it.
    RECT frame{};
    GetWindowRect(m_hwnd, &frame);
    const RECT r = boardRect(cell);
    m_prompter.tell(text, POINT{frame.left + scaled(r.right), frame.top + scaled(r.bottom)});
}

bool TForm1::ask(const game::Question &question)
{
    return m_prompter.ask(question.text,
        question.caption,
        question.questionIcon ? Prompter::Icon::Question : Prompter::Icon::None);
}

void TForm1::reportError(const std::string &message)
{
    m_prompter.fail(message);
}
