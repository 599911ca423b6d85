#include "windows/tform2.h"

#include "about/core/aboutlayout.h"
#include "about/core/contactlinks.h"
#include "windows/bitmaps.h"
#include "windows/dialogparts.h"
#include "windows/dpi.h"
#include "windows/hints.h"
#include "windows/latelibraries.h"
#include "windows/urlopener.h"
#include "windows/wintext.h"

#include <algorithm>
#include <commctrl.h>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

namespace layout = about::layout;

constexpr wchar_t PageClass[] = L"ZintaroTForm2Page";
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN;
constexpr DWORD DialogExStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

enum ControlId : int { FieldId = 100, Label1Id, Label4Id, Label2Id, Memo1Id, FirstLinkId = 200 };

std::wstring wide(std::string_view text)
{
    return widen(std::string(text));
}

// The multi-line box breaks its lines at a carriage return and line feed.
std::wstring memoText(std::string_view text)
{
    std::wstring out;
    for (const wchar_t c : wide(text)) {
        if (c == L'\n') {
            out += L'\r';
        }
        out += c;
    }
    return out;
}

// A page forwards what its controls tell their parent to the dialog: the
// multi-line box asks its parent with WM_NEXTDLGCTL to move the focus on at
// Tab and Shift+Tab, which only the dialog can. It also sends WM_CLOSE on
// Esc; a page is not closed.
LRESULT CALLBACK pageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NEXTDLGCTL:
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    case WM_CLOSE:
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// A font of the layout at the dialog's dpi, in the desktop's dialog face
// where the layout names none.
HFONT makeFont(const layout::Font &font, int dpi, const std::wstring &desktopFace)
{
    const std::wstring face = font.face.empty() ? desktopFace : wide(font.face);
    // The height is already in the pixels of `dpi`: none to scale from 96.
    return makeDialogFont(layout::FontPixels(font.points, dpi), 96, face.c_str(), font.bold, font.underline);
}

std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void registerPageClass()
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &pageProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = PageClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

} // namespace

TForm2::TForm2(UrlOpener &opener, MessageFunction showMessage, CloseFunction onClose)
    : DialogBase({layout::Caption, DialogStyle, DialogExStyle, layout::ClientWidth, layout::ClientHeight})
    , m_opener(opener)
    , m_showMessage(std::move(showMessage))
    , m_onClose(std::move(onClose))
{
    static const bool controlsReady = [] {
        INITCOMMONCONTROLSEX init{};
        init.dwSize = sizeof init;
        init.dwICC = ICC_TAB_CLASSES | ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
        return late::InitCommonControlsEx(&init) != FALSE;
    }();
    (void)controlsReady;
    registerPageClass();
}

TForm2::~TForm2()
{
    destroyWindow();
}

INT_PTR TForm2::ShowModal(HWND owner)
{
    m_open = true;
    m_page = 0;
    return runModal(owner);
}

HWND TForm2::show(HWND owner)
{
    if (handle() == nullptr)
        m_page = 0;
    m_open = true;
    return showModeless(owner);
}

INT_PTR TForm2::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            okClick();
        }
        // IDCANCEL (Esc) has no button to press: nothing happens.
        return TRUE;
    case WM_NOTIFY: {
        const auto *note = reinterpret_cast<const NMHDR *>(lParam);
        if (note->hwndFrom == field && note->code == TCN_SELCHANGE) {
            showPage(static_cast<int>(SendMessageW(field, TCM_GETCURSEL, 0, 0)));
            return TRUE;
        }
        return FALSE;
    }
    case WM_CTLCOLORSTATIC: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        const auto from = reinterpret_cast<HWND>(lParam);
        if (from == Label1) {
            SetTextColor(dc, RGB(255, 0, 0));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        }
        if (from == Memo1) {
            // Black text wants a light page under it, whatever the theme.
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            return reinterpret_cast<INT_PTR>(m_white);
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

HWND TForm2::makeControl(const wchar_t *className,
    std::string_view text,
    DWORD style,
    HWND parent,
    int left,
    int top,
    int width,
    int height,
    HFONT font,
    int id)
{
    const DWORD exStyle = lstrcmpW(className, WC_EDITW) == 0 ? WS_EX_CLIENTEDGE : 0;
    const RECT place = scaledRect(left, top, width, height);
    return makeDialogControl(
        className, wide(text), WS_CLIPSIBLINGS | style, exStyle, parent, place, font, id);
}

void TForm2::destroyControls()
{
    if (field != nullptr)
        m_page = static_cast<int>(SendMessageW(field, TCM_GETCURSEL, 0, 0));
    ActiveButton1.reset();
    ActiveButton2.reset();
    ActiveButton3.reset();
    ActiveButton4.reset();
    for (HWND *window : {&m_tooltip, &ok, &m_pages[0], &m_pages[1], &field}) {
        if (*window != nullptr) {
            DestroyWindow(*window);
            *window = nullptr;
        }
    }
    deleteResources();
}

void TForm2::deleteResources()
{
    for (HFONT *font : {&m_smallFont, &m_titleFont, &m_memoFont}) {
        if (*font != nullptr) {
            DeleteObject(*font);
            *font = nullptr;
        }
    }
    if (m_white != nullptr) {
        DeleteObject(m_white);
        m_white = nullptr;
    }
    if (m_okGlyph != nullptr) {
        late::ImageList_Destroy(m_okGlyph);
        m_okGlyph = nullptr;
    }
}

void TForm2::makeControls()
{
    const std::wstring face = messageFace(dpi());
    m_smallFont = makeFont(layout::DialogFont, dpi(), face);
    m_titleFont = makeFont(layout::Label1Font, dpi(), face);
    m_memoFont = makeFont(layout::Memo1Font, dpi(), face);
    m_white = CreateSolidBrush(RGB(255, 255, 255));
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_smallFont), FALSE);
    // The program's icon in the caption, where a window manager shows one (a
    // program without an icon of its own keeps the system's).
    const int iconSize = dpi::systemMetric(SM_CXSMICON, dpi());
    if (HANDLE icon = LoadImageW(
            GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, iconSize, iconSize, LR_SHARED)) {
        SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }

    const layout::Place &f = layout::Field;
    field = makeControl(WC_TABCONTROLW,
        "",
        WS_TABSTOP | WS_CLIPSIBLINGS,
        handle(),
        f.left,
        f.top,
        f.width,
        f.height,
        m_smallFont,
        FieldId);
    int index = 0;
    for (std::string_view caption : {layout::AboutTab, layout::ContactTab}) {
        std::wstring text = wide(caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(field, TCM_INSERTITEMW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
    }
    m_pages[0] = makePage();
    m_pages[1] = makePage();
    buildAboutPage();
    buildContactPage();

    // Ok belongs to the dialog, not to a page, and lies above the pages.
    const layout::Place &o = layout::Ok;
    ok = makeControl(WC_BUTTONW,
        layout::OkText,
        WS_TABSTOP | BS_DEFPUSHBUTTON,
        handle(),
        o.left,
        o.top,
        o.width,
        o.height,
        m_smallFont,
        IDOK);
    SendMessageW(handle(), DM_SETDEFID, IDOK, 0);
    // The OK glyph beside the caption: the game's own green tick.
    constexpr COLORREF Mask = RGB(255, 0, 255);
    SIZE glyphSize{};
    if (HBITMAP glyph = makeBitmap(pictures::Name::Tick, dpi(), Mask, glyphSize)) {
        m_okGlyph = late::ImageList_Create(glyphSize.cx, glyphSize.cy, ILC_COLOR32 | ILC_MASK, 1, 0);
        late::ImageList_AddMasked(m_okGlyph, glyph, Mask);
        DeleteObject(glyph);
        BUTTON_IMAGELIST images{m_okGlyph, {scaled(4), 0, scaled(2), 0}, BUTTON_IMAGELIST_ALIGN_LEFT};
        SendMessageW(ok, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&images));
    }
    applyTabOrder();
    separateOverlaps();

    // The hints of the links.
    m_tooltip = createHintWindow(handle());
    for (const about::ContactLink &link : about::ContactLinks())
        addHint(m_tooltip, handle(), activeButton(link.name)->handle(), wide(link.hint));

    showPage(m_page);
}

HWND TForm2::makePage()
{
    RECT area{};
    GetWindowRect(field, &area);
    MapWindowPoints(HWND_DESKTOP, handle(), reinterpret_cast<POINT *>(&area), 2);
    SendMessageW(field, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return CreateWindowExW(WS_EX_CONTROLPARENT,
        PageClass,
        nullptr,
        WS_CHILD | WS_CLIPSIBLINGS,
        area.left,
        area.top,
        area.right - area.left,
        area.bottom - area.top,
        handle(),
        nullptr,
        GetModuleHandleW(nullptr),
        nullptr);
}

void TForm2::buildAboutPage()
{
    const HWND page = m_pages[0];
    auto label = [&](const layout::Place &p, std::string_view text, DWORD style, HFONT font, int id) {
        return makeControl(
            WC_STATICW, text, style | SS_NOPREFIX, page, p.left, p.top, p.width, p.height, font, id);
    };
    Label1 = label(layout::Label1, layout::Label1Text, SS_LEFTNOWORDWRAP, m_titleFont, Label1Id);
    Label4 = label(layout::Label4, layout::Label4Text, SS_LEFTNOWORDWRAP, m_smallFont, Label4Id);
    Label2 = label(layout::Label2, layout::Label2Text, SS_LEFT, m_smallFont, Label2Id);

    for (const layout::Control &control : layout::Controls) {
        if (!control.growsToText) {
            continue;
        }
        const HWND single = this->control(control.name);
        const std::wstring text = textOf(single);
        HDC dc = GetDC(single);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(single, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(single, dc);
        RECT r{};
        GetWindowRect(single, &r);
        if (extent.cx > r.right - r.left || extent.cy > r.bottom - r.top) {
            SetWindowPos(single,
                nullptr,
                0,
                0,
                std::max<int>(extent.cx, r.right - r.left),
                std::max<int>(extent.cy, r.bottom - r.top),
                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    const layout::Place &m = layout::Memo1;
    Memo1 = makeControl(WC_EDITW,
        "",
        WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
        page,
        m.left,
        m.top,
        m.width,
        m.height,
        m_memoFont,
        Memo1Id);
    SetWindowTextW(Memo1, memoText(layout::Memo1Text).c_str());
}

void TForm2::buildContactPage()
{
    const HWND page = m_pages[1];
    HWND *boxes[] = {&GroupBox1, &GroupBox2, &GroupBox3};
    int index = 0;
    for (const layout::GroupBox &group : layout::GroupBoxes) {
        const layout::Place &p = group.place;
        *boxes[index++] = makeControl(
            WC_BUTTONW, group.title, BS_GROUPBOX, page, p.left, p.top, p.width, p.height, m_smallFont);
    }

    const struct
    {
        const char *name;
        std::unique_ptr<TActiveButton> *button;
        void (TForm2::*click)();
    } handlers[] = {
        {"ActiveButton1", &ActiveButton1, &TForm2::ActiveButton1Click},
        {"ActiveButton2", &ActiveButton2, &TForm2::ActiveButton2Click},
        {"ActiveButton3", &ActiveButton3, &TForm2::ActiveButton3Click},
        {"ActiveButton4", &ActiveButton4, &TForm2::ActiveButton4Click},
    };
    int id = FirstLinkId;
    for (const about::ContactLink &link : about::ContactLinks()) {
        for (const auto &handler : handlers) {
            if (link.name != handler.name) {
                continue;
            }
            // Placed on the page rather than inside the group box, which would
            // keep their messages to itself.
            const layout::Place &box = layout::GroupBoxes[link.groupBox].place;
            const RECT place{scaled(box.left + link.place.left),
                scaled(box.top + link.place.top),
                scaled(box.left + link.place.left + link.place.width),
                scaled(box.top + link.place.top + link.place.height)};
            auto button = std::make_unique<TActiveButton>(page, id++, place, wide(link.caption), m_smallFont);
            button->behaviour().setBevelOuterInActive(about::PanelBevel::None);
            // Only click is replaced; the button keeps its own hover, focus and press handling.
            button->behaviour().setOnClick([this, click = handler.click] { (this->*click)(); });
            *handler.button = std::move(button);
        }
    }
    // The group boxes lie under the links they frame, so that the links are
    // painted over them and not clipped away.
    for (HWND box : {GroupBox1, GroupBox2, GroupBox3}) {
        SetWindowPos(box, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TForm2::applyTabOrder()
{
    // The dialog manager tabs through the windows in their order from the top
    // down, into the pages: each control goes just under the one before it
    // in the layout's order, or, on another page, the page that holds it
    // just under the page or control holding the one before.
    HWND previous = nullptr;
    for (const std::string_view name : layout::TabOrder) {
        const HWND current = control(name);
        if (current == nullptr)
            continue;
        if (previous != nullptr) {
            HWND above = previous;
            HWND below = current;
            while (GetParent(above) != GetParent(below)) {
                if (GetParent(above) == handle())
                    below = GetParent(below);
                else
                    above = GetParent(above);
            }
            SetWindowPos(below, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        previous = current;
    }
}

void TForm2::separateOverlaps()
{
    // The pages lie over the notebook and Ok over both. The dialog manager
    // tabs through the windows in their order from the top down (notebook,
    // pages, Ok), so the upper ones would paint over the lower. Each window is given a region without the
    // windows that lie on it instead: the notebook keeps its tabs and border,
    // a page its area but Ok's.
    auto placeIn = [](HWND control, HWND frame) {
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(HWND_DESKTOP, frame, reinterpret_cast<POINT *>(&r), 2);
        return r;
    };
    auto cutOut = [&placeIn](HWND target, std::initializer_list<HWND> above) {
        RECT whole{};
        GetClientRect(target, &whole);
        HRGN region = CreateRectRgnIndirect(&whole);
        for (HWND window : above) {
            const RECT hole = placeIn(window, target);
            HRGN cut = CreateRectRgnIndirect(&hole);
            CombineRgn(region, region, cut, RGN_DIFF);
            DeleteObject(cut);
        }
        // The window owns the region from here on.
        SetWindowRgn(target, region, FALSE);
    };
    cutOut(field, {m_pages[0], ok});
    cutOut(m_pages[0], {ok});
    cutOut(m_pages[1], {ok});
}

void TForm2::showPage(int page)
{
    SendMessageW(field, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    ShowWindow(m_pages[page], SW_SHOW);
    ShowWindow(m_pages[1 - page], SW_HIDE);
}

HWND TForm2::control(std::string_view name) const
{
    const struct
    {
        std::string_view name;
        HWND hwnd;
    } controls[] = {
        {"Form2", handle()},
        {"field", field},
        {"Label1", Label1},
        {"Label4", Label4},
        {"Label2", Label2},
        {"Memo1", Memo1},
        {"GroupBox1", GroupBox1},
        {"GroupBox2", GroupBox2},
        {"GroupBox3", GroupBox3},
        {"ok", ok},
    };
    for (const auto &c : controls) {
        if (c.name == name) {
            return c.hwnd;
        }
    }
    const TActiveButton *button = activeButton(name);
    return button != nullptr ? button->handle() : nullptr;
}

TActiveButton *TForm2::activeButton(std::string_view name) const
{
    if (name == "ActiveButton1") {
        return ActiveButton1.get();
    }
    if (name == "ActiveButton2") {
        return ActiveButton2.get();
    }
    if (name == "ActiveButton3") {
        return ActiveButton3.get();
    }
    if (name == "ActiveButton4") {
        return ActiveButton4.get();
    }
    return nullptr;
}

std::wstring TForm2::hintOf(HWND control) const
{
    wchar_t text[256] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = handle();
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    SendMessageW(m_tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return text;
}

void TForm2::follow(std::string_view name)
{
    about::FollowLink(
        name,
        [this](const std::string &address) { m_opener.open(widen(address)); },
        [this](const std::string &text) {
            // Owned by this dialog, so the box comes up above it, not under it.
            if (m_showMessage) {
                m_showMessage(handle(), text);
            }
        });
}

void TForm2::ActiveButton1Click()
{
    follow("ActiveButton1");
}

void TForm2::ActiveButton2Click()
{
    follow("ActiveButton2");
}

void TForm2::ActiveButton3Click()
{
    follow("ActiveButton3");
}

void TForm2::ActiveButton4Click()
{
    follow("ActiveButton4");
}

void TForm2::okClick()
{
    close();
}

void TForm2::FormClose()
{
    if (m_onClose) {
        m_onClose();
    }
}

void TForm2::close()
{
    // A dialog that is already closing or closed is not closing again.
    if (handle() == nullptr || !m_open) {
        return;
    }
    m_open = false;
    FormClose();
    endDialog(IDOK);
}
