#include "windows/tform1.h"

#include "game/boardgeometry.h"
#include "game/boardnames.h"
#include "game/menubar.h"
#include "game/rolls.h"
#include "game/symbols.h"
#include "game/windowcommands.h"
#include "game/windowtexts.h"
#include "windows/bitmaps.h"
#include "windows/dpi.h"
#include "windows/hints.h"
#include "windows/instance.h"
#include "windows/latelibraries.h"
#include "windows/prompter.h"
#include "windows/wintext.h"
#include "windows/workarea.h"

#include <algorithm>
#include <commctrl.h>
#include <numeric>
#include <oleacc.h>
#include <thread>
#include <windowsx.h>

using namespace game::layout;
using game::Control;
using game::ControlKind;
using game::Menu;

namespace {

constexpr const wchar_t *FormClass = MainWindowClass;
constexpr wchar_t DragImageClass[] = L"ZintaroDragImage";
// A fixed single border with the system menu and minimize only.
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

constexpr UINT FirstCommand = 1000;
// A press from assistive technology, run from the window's own loop.
constexpr UINT PressMessage = WM_APP + 1;

constexpr int MarksRowWidth = 16 * (game::ColumnCount - 1) + FeedbackWidth;

// The board's fonts: the face the system draws its dialogs with, which
// scales cleanly to any DPI, at the board's 11-pixel height.
constexpr wchar_t BoardFace[] = L"Tahoma";
constexpr int BoardFontHeight = 11;

// The elements of the board for assistive technology, by child id. The
// client area's own children come first and are numbered 1 to n in the order
// they lie, bottom to top, as clients that count children expect: each row's
// guess cells, marks and number, the code cells, the palette, the pointer,
// the clock, the submit button, the status bar and the cover over the code
// cells. The marks of each row and the status bar's panels follow.
struct Element
{
    std::optional<Control> control;
    // The row whose marks the element holds, or 0.
    int marksRow = 0;
};

struct Elements
{
    std::vector<Element> byId{Element{}};
    game::ControlSlots<long> ofControl;
    std::array<long, game::RowCount> ofMarksRow{};
    long topCount = 0;
};

const Elements &elements()
{
    static const Elements table = [] {
        Elements t;
        const auto add = [&t](Control c) {
            t.ofControl[c] = static_cast<long>(t.byId.size());
            t.byId.push_back({c, 0});
        };
        for (int r = 1; r <= game::RowCount; ++r) {
            for (int c = 1; c <= game::ColumnCount; ++c)
                add(game::GuessCell(r, c));
            t.ofMarksRow[static_cast<std::size_t>(r - 1)] = static_cast<long>(t.byId.size());
            t.byId.push_back({std::nullopt, r});
            add(game::RowLabel(r));
        }
        for (int c = 1; c <= game::ColumnCount; ++c)
            add(game::CodeCell(c));
        for (int i = 1; i <= game::PaletteSize; ++i)
            add(game::PaletteCell(i));
        for (Control c : {game::Pointer, game::Timecounter, game::Move, game::StatusPanel(0), game::Cover})
            add(c);
        t.topCount = static_cast<long>(t.byId.size()) - 1;
        for (int r = 1; r <= game::RowCount; ++r) {
            for (int c = 1; c <= game::ColumnCount; ++c)
                add(game::FeedbackCell(r, c));
        }
        for (int panel = 1; panel <= 3; ++panel)
            add(game::StatusPanel(panel));
        return t;
    }();
    return table;
}

const long ElementCount = static_cast<long>(elements().byId.size()) - 1;

std::optional<Control> controlOfElement(long id)
{
    if (id < 1 || id > ElementCount)
        return std::nullopt;
    return elements().byId[static_cast<std::size_t>(id)].control;
}

int marksRowOfElement(long id)
{
    if (id < 1 || id > ElementCount)
        return 0;
    return elements().byId[static_cast<std::size_t>(id)].marksRow;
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
    case game::Key::H:
        return 'H';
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

HINSTANCE instance()
{
    return GetModuleHandleW(nullptr);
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

TForm1::TForm1(Prompter &prompter,
    const game::TimeSource &time,
    settings::StoreProvider &store,
    AboutOpener openAbout,
    StatisticsOpener openStatistics)
    : m_prompter(prompter)
    , m_openAbout(std::move(openAbout))
    , m_openStatistics(std::move(openStatistics))
    , m_game(*this, time, store)
    , m_feedbackHint(widen(game::texts::FeedbackHint))
    , m_names(static_cast<std::size_t>(ElementCount) + 1)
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

RECT TForm1::marksRowBoardRect(int row)
{
    return {FeedbackLeft(1),
        FeedbackTop(row),
        FeedbackLeft(1) + MarksRowWidth,
        FeedbackTop(row) + FeedbackHeight};
}

RECT TForm1::marksRowRect(int row) const
{
    return scaledRect(marksRowBoardRect(row));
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
        left = FeedbackLeft(c.column);
        top = FeedbackTop(c.row);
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
            // On the status bar, each panel two pixels narrower than its share.
            left = (c.column - 1) * PointsPanelWidth;
            top = PointsTop + 2;
            width = PointsPanelWidth - 2;
            height = PointsHeight - 2;
        }
        break;
    }
    return {left, top, left + width, top + height};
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
    if (!m_shown) {
        centre();
        // What the board says as it first shows: changes are told from here on.
        for (long id = 1; id <= ElementCount; ++id)
            m_names[static_cast<std::size_t>(id)] = name(id);
    }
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

RECT TForm1::controlRect(Control c) const
{
    return scaledRect(boardRect(c));
}

std::optional<Control> TForm1::controlAt(POINT inClient) const
{
    return controlAt(inClient, false);
}

std::optional<Control> TForm1::controlAt(POINT p, bool enabledOnly) const
{
    const auto shownAt = [&](Control c) {
        const RECT r = controlRect(c);
        return PtInRect(&r, p) && m_game.isVisible(c);
    };
    // From the top down: what lies above takes the point, the cells in a
    // row's marks and the panels on the status bar above their ground.
    for (long id = elements().topCount; id >= 1; --id) {
        std::optional<Control> found;
        if (const int row = marksRowOfElement(id)) {
            for (int column = game::ColumnCount; column >= 1 && !found; --column) {
                if (shownAt(game::FeedbackCell(row, column)))
                    found = game::FeedbackCell(row, column);
            }
        } else if (const Control c = *controlOfElement(id); c == game::StatusPanel(0)) {
            for (int panel = 3; panel >= 0 && !found; --panel) {
                if (shownAt(game::StatusPanel(panel)))
                    found = game::StatusPanel(panel);
            }
        } else if (shownAt(c)) {
            found = c;
        }
        if (found)
            return enabledOnly && !m_game.isEnabled(*found) ? std::nullopt : found;
    }
    return std::nullopt;
}

long TForm1::accessibleId(Control c)
{
    return elements().ofControl[c];
}

long TForm1::marksRowAccessibleId(int row)
{
    return elements().ofMarksRow[at(row)];
}

// Names --------------------------------------------------------------------

void TForm1::rename(Control c)
{
    // Nobody can ask before the window shows; the names it shows with are
    // taken then.
    if (!m_shown)
        return;
    setName(accessibleId(c), game::controlName(m_game, c));
}

void TForm1::setName(long element, const std::string &name)
{
    if (!m_shown)
        return;
    // Told only when it changes, as the system does for a window's text.
    std::wstring text = widen(name);
    std::wstring &now = m_names[static_cast<std::size_t>(element)];
    if (text == now)
        return;
    now = std::move(text);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hwnd, OBJID_CLIENT, element);
}

void TForm1::notify(DWORD event, Control c) const
{
    if (!m_shown)
        return;
    NotifyWinEvent(event, m_hwnd, OBJID_CLIENT, accessibleId(c));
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
    setName(marksRowAccessibleId(row), game::marksRowName(m_game, row));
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

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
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
        return 0;
    }
    case WM_ERASEBKGND:
        // The paint covers the whole of what it is asked to paint.
        return 1;
    case WM_PRINTCLIENT: {
        RECT client{};
        GetClientRect(m_hwnd, &client);
        paintBoard(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        if (mouseMessage(message, lParam))
            return 0;
        break;
    case WM_CAPTURECHANGED:
        if (m_dragFrom)
            endColorDrag(false, {});
        if (m_pressed == game::Move)
            repaint(game::Move);
        m_pressed.reset();
        return 0;
    case WM_SETCURSOR:
        // The code cells and the pointer keep the cursors they have always had.
        if (reinterpret_cast<HWND>(wParam) == m_hwnd && LOWORD(lParam) == HTCLIENT) {
            POINT p{};
            GetCursorPos(&p);
            ScreenToClient(m_hwnd, &p);
            const std::optional<Control> under = controlAt(p, true);
            if (under && under->kind == ControlKind::CodeCell) {
                SetCursor(LoadCursorW(nullptr, IDC_SIZENESW));
                return TRUE;
            }
            if (under && under->kind == ControlKind::Pointer) {
                SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
                return TRUE;
            }
        }
        break;
    case WM_GETOBJECT:
        return answerTreeGetObject(m_hwnd, wParam, lParam, &TForm1::treeOf);
    case WM_NOTIFY: {
        // The mark cells' hint, while the cell shows.
        auto *tip = reinterpret_cast<NMTTDISPINFOW *>(lParam);
        if (tip->hdr.hwndFrom == m_tooltip && tip->hdr.code == TTN_GETDISPINFOW) {
            const std::optional<Control> cell = controlOfElement(static_cast<long>(tip->hdr.idFrom));
            tip->szText[0] = L'\0';
            tip->lpszText = cell && m_game.isVisible(*cell) ? m_feedbackHint.data() : tip->szText;
            return 0;
        }
        break;
    }
    case PressMessage:
        if (const std::optional<Control> c = controlOfElement(static_cast<long>(wParam)))
            pressControl(*c);
        return 0;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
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
        if (message == WM_KEYDOWN && wParam == VK_ESCAPE && m_dragFrom) {
            endColorDrag(false, {});
            return 0;
        }
        if (boardKey(message, wParam, lParam))
            return 0;
        break;
    case WM_GETMINMAXINFO:
        // The rolls take the window down to nothing.
        reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = {0, 0};
        return 0;
    case WM_DPICHANGED: {
        m_dpi = HIWORD(wParam);
        freeBuffer();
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
            m_game.dropGame();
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

bool TForm1::mouseMessage(UINT message, LPARAM lParam)
{
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (m_dragFrom) {
        if (message == WM_MOUSEMOVE)
            dragTo(p);
        else if (message == WM_LBUTTONUP)
            endColorDrag(true, p);
        return true;
    }
    if (m_pressed) {
        // The control a click started on keeps the mouse until the button
        // goes up, and takes the click if it goes up over it.
        const Control pressed = *m_pressed;
        const RECT r = controlRect(pressed);
        const bool over = PtInRect(&r, p) != FALSE;
        if (message == WM_MOUSEMOVE) {
            if (pressed == game::Move) {
                // The submit button looks pressed while the pointer is over it.
                if (over != m_pressedOver)
                    repaint(game::Move);
                m_pressedOver = over;
            } else {
                m_game.a1MouseMove(pressed);
            }
        } else if (message == WM_LBUTTONUP) {
            m_pressed.reset();
            ReleaseCapture();
            if (pressed == game::Move)
                repaint(game::Move);
            if (over && pressed == game::Move)
                MoveClick();
            else if (over)
                m_game.a1Click(pressed);
        }
        return true;
    }
    // A disabled control takes no mouse input, and nothing beneath it does.
    const std::optional<Control> c = controlAt(p, true);
    if (!c)
        return false;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (c->kind == ControlKind::PaletteCell) {
            startColorDrag(*c, p);
            return true;
        }
        if (c->kind == ControlKind::GuessCell || c->kind == ControlKind::Move) {
            m_pressed = c;
            m_pressedOver = true;
            SetCapture(m_hwnd);
            if (*c == game::Move)
                repaint(game::Move);
            return true;
        }
        break;
    case WM_MOUSEMOVE:
        if (c->kind == ControlKind::GuessCell || c->kind == ControlKind::CodeCell)
            m_game.a1MouseMove(*c);
        else if (c->kind == ControlKind::FeedbackCell)
            im121MouseMove(*c);
        return true;
    default:
        break;
    }
    return false;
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
    for (long id = 1; id <= elements().topCount; ++id) {
        if (const int row = marksRowOfElement(id)) {
            // A row's marks lie on a ground of their own.
            RECT ground{};
            const RECT marks = marksRowRect(row);
            if (IntersectRect(&ground, &marks, &area))
                fill(dc, ground, face);
            for (int c = 1; c <= game::ColumnCount; ++c)
                paint(game::FeedbackCell(row, c));
            continue;
        }
        const Control c = *controlOfElement(id);
        if (c == game::StatusPanel(0)) {
            RECT ground{};
            const RECT bar = controlRect(c);
            if (IntersectRect(&ground, &bar, &area))
                fill(dc, ground, face);
            for (int panel = 1; panel <= 3; ++panel)
                paint(game::StatusPanel(panel));
            continue;
        }
        paint(c);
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
    // The etched frames around the board's parts: dark, then light one line
    // in, and the other way round on the bottom and right edges.
    for (const game::layout::Box &f : BevelBoxes) {
        const int l = scaled(f.left);
        const int t = scaled(f.top);
        const int r = scaled(f.left + f.width);
        const int b = scaled(f.top + f.height);
        part(l, t, r - l - line, line, dark);
        part(l, t, line, b - t - line, dark);
        part(l + line, t + line, r - l - 2 * line, line, light);
        part(l + line, t + line, line, b - t - 2 * line, light);
        part(l, b - line, r - l, line, light);
        part(r - line, t, line, b - t, light);
        part(l + line, b - 2 * line, r - l - 2 * line, line, dark);
        part(r - 2 * line, t + line, line, b - t - 2 * line, dark);
    }
    // The lines between the rows of marks.
    for (int top : SeparatorTops) {
        const int l = scaled(SeparatorLeft);
        const int t = scaled(top);
        part(l, t, scaled(SeparatorLeft + SeparatorWidth) - l, line, dark);
        part(l, t + line, scaled(SeparatorLeft + SeparatorWidth) - l, line, light);
    }
    // The frames of keyboard play, in the gap round their cells, over the
    // lines above: the scheme's text colour stands out from its button face.
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    const int width = scaled(FocusFrameWidth);
    for (const Control c : m_framed) {
        const RECT f = frameRect(c);
        part(f.left, f.top, f.right - f.left, width, ink);
        part(f.left, f.bottom - width, f.right - f.left, width, ink);
        part(f.left, f.top, width, f.bottom - f.top, ink);
        part(f.right - width, f.top, width, f.bottom - f.top, ink);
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
        drawPicture(dc, i, r.left, r.top, r);
        break;
    }
    case ControlKind::Pointer: {
        fill(dc, r, face);
        const std::size_t i = pictureIndex(pictures::Name::Pointer);
        drawPicture(dc, i, r.left, r.top, r);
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
    case ControlKind::Move: {
        // A push button with the tick, pushed in while a click on it is held.
        const bool pushed = m_pressed == game::Move && m_pressedOver;
        RECT frame = r;
        DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
        const std::size_t i
            = pictureIndex(m_game.isEnabled(c) ? pictures::Name::Tick : pictures::Name::TickDisabled);
        const SIZE size = m_pictureSizes[i];
        const int shift = pushed ? scaled(1) : 0;
        const int x = r.left + (r.right - r.left - size.cx) / 2 + shift;
        const int y = r.top + (r.bottom - r.top - size.cy) / 2 + shift;
        drawPicture(dc, i, x, y, r);
        break;
    }
    }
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

void TForm1::Statistics1Click()
{
    m_game.dialogOpened();
    if (m_openStatistics)
        m_openStatistics(m_hwnd, m_game.NumColors());
    m_game.dialogClosed();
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
    m_game.dropGame();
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
            notify(EVENT_OBJECT_DESCRIPTIONCHANGE, cell);
    }
}

void TForm1::startColorDrag(Control palette, POINT inForm)
{
    pickColor(palette.column);
    m_dragFrom = palette;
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
    SetWindowLongPtrW(
        m_dragImage, GWLP_USERDATA, static_cast<LONG_PTR>(colorOf(game::Palette[at(palette.column)])));
    SetLayeredWindowAttributes(m_dragImage, 0, 160, LWA_ALPHA);
    dragTo(inForm);
    ShowWindow(m_dragImage, SW_SHOWNOACTIVATE);
}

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

void TForm1::im121MouseMove(Control)
{
    // The mark cells carry a hint; the hint window is made on the first
    // move over one of them, off the way to the first frame.
    if (m_tooltip)
        return;
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    late::InitCommonControlsEx(&controls);
    m_tooltip = createHintWindow(m_hwnd);
    SendMessageW(m_tooltip, TTM_SETMAXTIPWIDTH, 0, 1000);
    for (int r = 1; r <= game::RowCount; ++r) {
        for (int c = 1; c <= game::ColumnCount; ++c) {
            const Control cell = game::FeedbackCell(r, c);
            addHint(m_tooltip, m_hwnd, static_cast<UINT_PTR>(accessibleId(cell)), controlRect(cell));
        }
    }
}

void TForm1::placeHints()
{
    if (!m_tooltip)
        return;
    for (int r = 1; r <= game::RowCount; ++r) {
        for (int c = 1; c <= game::ColumnCount; ++c) {
            const Control cell = game::FeedbackCell(r, c);
            moveHint(m_tooltip, m_hwnd, static_cast<UINT_PTR>(accessibleId(cell)), controlRect(cell));
        }
    }
}

void TForm1::pressControl(Control c)
{
    // A modal box keeps the mouse off the board; a press from assistive
    // technology waits for it the same way.
    if (!m_hwnd || !IsWindowEnabled(m_hwnd) || !m_game.isEnabled(c) || !m_game.isVisible(c))
        return;
    switch (c.kind) {
    case ControlKind::PaletteCell:
        pickColor(c.column);
        break;
    case ControlKind::GuessCell:
        m_game.a1Click(c);
        break;
    case ControlKind::Move:
        MoveClick();
        break;
    default:
        break;
    }
}

// game::GameView -----------------------------------------------------------

void TForm1::setEnabled(Control c, bool)
{
    // Only the submit button looks disabled; the others only stop taking the mouse.
    if (c == game::Move)
        repaint(c);
    notify(EVENT_OBJECT_STATECHANGE, c);
}

void TForm1::setVisible(Control c, bool visible)
{
    repaint(c);
    notify(visible ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, c);
    // A row's number shows once the row has been checked, and so do its marks.
    if (c.kind == ControlKind::RowLabel)
        renameMarksRow(c.row);
}

void TForm1::setColor(Control c, game::ColorValue)
{
    repaint(c);
    rename(c);
}

void TForm1::setBevelWidth(Control c, int)
{
    repaint(c);
}

void TForm1::repaint(Control c)
{
    // Until the window first shows, its first paint draws everything anyway.
    if (!m_shown)
        return;
    const RECT r = controlRect(c);
    InvalidateRect(m_hwnd, &r, FALSE);
}

void TForm1::moved(Control c)
{
    // Where it was shows the board again, and it shows where it is now.
    RECT &before = m_painted[c];
    const RECT now = controlRect(c);
    if (m_shown) {
        InvalidateRect(m_hwnd, &before, FALSE);
        InvalidateRect(m_hwnd, &now, FALSE);
    }
    before = now;
    notify(EVENT_OBJECT_LOCATIONCHANGE, c);
}

void TForm1::setSymbol(Control c, int)
{
    repaint(c);
}

void TForm1::setFramed(Control c, bool framed)
{
    std::erase(m_framed, c);
    if (framed)
        m_framed.push_back(c);
    const RECT f = frameRect(c);
    if (m_shown)
        InvalidateRect(m_hwnd, &f, FALSE);
    // The framed guess cell is where the keys act: assistive technology
    // follows it as the focus.
    if (framed && c.kind == ControlKind::GuessCell && GetFocus() == m_hwnd)
        notify(EVENT_OBJECT_FOCUS, c);
    else if (framed && c.kind == ControlKind::PaletteCell)
        pickDescriptionChanged();
}

void TForm1::setPicture(Control c, game::Mark)
{
    repaint(c);
    rename(c);
    renameMarksRow(c.row);
}

void TForm1::setTop(Control c, int)
{
    moved(c);
    rename(c);
}

void TForm1::setHeight(Control c, int)
{
    moved(c);
    if (c.kind == ControlKind::Cover)
        rename(c);
}

void TForm1::setText(Control c, const std::string &)
{
    repaint(c);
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

// What assistive technology reads -------------------------------------------

AccessibleTree *TForm1::treeOf(HWND window)
{
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (lstrcmpW(className, FormClass) != 0)
        return nullptr;
    auto *form = reinterpret_cast<TForm1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form ? static_cast<AccessibleTree *>(form) : nullptr;
}

std::vector<long> TForm1::children(long element) const
{
    if (element == 0) {
        // The client area's own children, bottom to top.
        std::vector<long> ids(static_cast<std::size_t>(elements().topCount));
        std::iota(ids.begin(), ids.end(), 1L);
        return ids;
    }
    std::vector<long> list;
    if (const int row = marksRowOfElement(element)) {
        for (int c = 1; c <= game::ColumnCount; ++c)
            list.push_back(accessibleId(game::FeedbackCell(row, c)));
    } else if (element == accessibleId(game::StatusPanel(0))) {
        for (int panel = 1; panel <= 3; ++panel)
            list.push_back(accessibleId(game::StatusPanel(panel)));
    }
    return list;
}

long TForm1::parent(long element) const
{
    const std::optional<Control> c = controlOfElement(element);
    if (c && c->kind == ControlKind::FeedbackCell)
        return marksRowAccessibleId(c->row);
    if (c && c->kind == ControlKind::Points && c->column > 0)
        return accessibleId(game::StatusPanel(0));
    return 0;
}

bool TForm1::exists(long element) const
{
    return element >= 0 && element <= ElementCount;
}

std::wstring TForm1::name(long element) const
{
    if (element == 0)
        return widen(game::texts::WindowCaption);
    if (const int row = marksRowOfElement(element))
        return widen(game::marksRowName(m_game, row));
    return widen(game::controlName(m_game, *controlOfElement(element)));
}

std::optional<std::wstring> TForm1::description(long element) const
{
    const std::optional<Control> c = controlOfElement(element);
    if (!c)
        return std::nullopt;
    if (*c == game::Cover)
        return widen(game::texts::CoverCaption);
    // The cell the keys act on says what the space bar would paint it with.
    if (c->kind == ControlKind::GuessCell && m_game.isFramed(*c))
        return widen(game::pickDescription(m_game));
    return std::nullopt;
}

long TForm1::role(long element) const
{
    if (element == 0)
        return ROLE_SYSTEM_CLIENT;
    if (marksRowOfElement(element))
        return ROLE_SYSTEM_GROUPING;
    switch (game::accessibleRole(*controlOfElement(element))) {
    case game::AccessibleRole::Button:
        return ROLE_SYSTEM_PUSHBUTTON;
    case game::AccessibleRole::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    case game::AccessibleRole::StatusBar:
        return ROLE_SYSTEM_STATUSBAR;
    case game::AccessibleRole::Text:
        break;
    }
    return ROLE_SYSTEM_STATICTEXT;
}

long TForm1::state(long element) const
{
    const bool shown = m_hwnd && IsWindowVisible(m_hwnd);
    const std::optional<Control> c = controlOfElement(element);
    if (!c) {
        long s = shown ? 0 : STATE_SYSTEM_INVISIBLE;
        if (element == 0) {
            s |= STATE_SYSTEM_FOCUSABLE;
            if (GetFocus() == m_hwnd && focused() == 0)
                s |= STATE_SYSTEM_FOCUSED;
        }
        return s;
    }
    const RECT r = controlRect(*c);
    long s = 0;
    if (!shown || !m_game.isVisible(*c) || IsRectEmpty(&r))
        s |= STATE_SYSTEM_INVISIBLE;
    if (!m_game.isEnabled(*c))
        s |= STATE_SYSTEM_UNAVAILABLE;
    // The window holds the keyboard's focus for its guess cells: the focused
    // one is the cell the keys act on, framed on screen.
    if (c->kind == ControlKind::GuessCell) {
        s |= STATE_SYSTEM_FOCUSABLE;
        if (focused() == element)
            s |= STATE_SYSTEM_FOCUSED;
    }
    return s;
}

RECT TForm1::rectInClient(long element) const
{
    if (const int row = marksRowOfElement(element))
        return marksRowRect(row);
    if (const std::optional<Control> c = controlOfElement(element))
        return controlRect(*c);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    return client;
}

long TForm1::focused() const
{
    if (!m_hwnd || GetFocus() != m_hwnd)
        return 0;
    for (const Control c : m_framed) {
        if (c.kind == ControlKind::GuessCell)
            return accessibleId(c);
    }
    return 0;
}

std::wstring TForm1::defaultAction(long element) const
{
    const std::optional<Control> c = controlOfElement(element);
    return c && game::isPressable(*c) ? L"Press" : L"";
}

void TForm1::doDefaultAction(long element)
{
    // Posted, so that a box the press opens does not keep the screen reader
    // waiting for its answer.
    PostMessageW(m_hwnd, PressMessage, static_cast<WPARAM>(element), 0);
}
