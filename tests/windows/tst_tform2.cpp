#include "about/core/aboutlayout.h"
#include "about/core/contact.h"
#include "about/core/contactlinks.h"
#include "resources/pictures.h"
#include "tests/windows/accessibleof.h"
#include "tests/windows/controlplace.h"
#include "tests/windows/wintest.h"
#include "windows/bitmaps.h"
#include "windows/tactivebutton.h"
#include "windows/tform2.h"
#include "windows/urlopener.h"
#include "windows/wintext.h"

#include <commctrl.h>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace layout = about::layout;

class RecordingUrlOpener : public UrlOpener
{
public:
    bool open(const std::wstring &address) override
    {
        opened.push_back(address);
        return true;
    }
    std::vector<std::wstring> opened;
};

// The dialog as the main window would make it, with fakes that record what
// it opens, tells and closes.
struct Fixture
{
    Fixture()
        : form(
            opener,
            [this](HWND owner, const std::string &text) {
                owners.push_back(owner);
                messages.push_back(text);
            },
            [this] { ++closes; })
    {
        about::ActiveButton::resetPressed();
        dialog = form.show(nullptr);
        SetForegroundWindow(dialog);
        wintest::pump(dialog);
    }
    ~Fixture() { about::ActiveButton::resetPressed(); }

    HWND get(const char *name) const { return form.control(name); }
    void contactPage()
    {
        form.showPage(1);
        wintest::pump(dialog);
    }

    RecordingUrlOpener opener;
    std::vector<HWND> owners;
    std::vector<std::string> messages;
    int closes = 0;
    TForm2 form;
    HWND dialog = nullptr;
};

int dpiOf(HWND hwnd)
{
    return wintest::systemDpiOf(hwnd);
}

int scaled(int pixels, HWND hwnd)
{
    return MulDiv(pixels, dpiOf(hwnd), 96);
}

// Whether the image list's first image, drawn over a ground of one colour,
// shows `picture` pixel for pixel: its own colours where it is opaque and
// the ground where it is clear.
bool drawsPicture(HIMAGELIST images, const pictures::Picture &picture)
{
    constexpr COLORREF Ground = RGB(1, 2, 3);
    std::uint32_t *shown = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = makePixelBitmap(picture.width, picture.height, shown);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ImageList_SetBkColor(images, Ground);
    ImageList_Draw(images, 0, dc, 0, 0, ILD_NORMAL);
    GdiFlush();
    bool same = true;
    for (int i = 0; same && i < picture.width * picture.height; ++i) {
        const std::uint32_t p = picture.argb[static_cast<std::size_t>(i)];
        const std::uint32_t want = p == 0 ? 0x010203u : (p & 0x00FFFFFFu);
        same = (shown[i] & 0x00FFFFFFu) == want;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return same;
}

// Checks a control's place in its parent against a place of the layout at
// the dialog's scale; a control that grows to its text keeps its top left
// and may only grow.
void checkPlace(HWND control, const layout::Place &place, bool growsToText)
{
    const HWND dialog = GetAncestor(control, GA_ROOT);
    const RECT r = placeOf(control);
    WINTEST_COMPARE(r.left, scaled(place.left, dialog));
    WINTEST_COMPARE(r.top, scaled(place.top, dialog));
    if (growsToText) {
        WINTEST_CHECK(r.right - r.left >= scaled(place.width, dialog));
        WINTEST_CHECK(r.bottom - r.top >= scaled(place.height, dialog));
    } else {
        WINTEST_COMPARE(r.right - r.left, scaled(place.width, dialog));
        WINTEST_COMPARE(r.bottom - r.top, scaled(place.height, dialog));
    }
}

std::wstring textOf(HWND hwnd)
{
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return text;
}

LPARAM at(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

// The look as one word, as the Qt tests spell it.
std::string lookOf(TActiveButton *button)
{
    const about::ActiveButton &b = button->behaviour();
    const char *bevel = b.bevelOuter() == about::PanelBevel::None ? "flat"
        : b.bevelOuter() == about::PanelBevel::Raised             ? "raised"
                                                                  : "lowered";
    return bevel + std::to_string(b.bevelWidth());
}

// What the timers below saw of the windows they looked for.
HWND box = nullptr;
bool boxTopmost = false;
bool ownerDisabled = false;

// Runs inside the message box's loop: notes the box, then closes it.
void CALLBACK findAndCloseBox(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    box = FindWindowW(L"#32770", L"Zintaro");
    boxTopmost = box != nullptr && (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    if (box != nullptr) {
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
}

// Runs inside the modal dialog's loop: notes whether the owner is disabled,
// then presses Ok.
void CALLBACK pressOkOfTheDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    const HWND dialog = FindWindowW(nullptr, L"About Zintaro V1.03");
    ownerDisabled = dialog != nullptr && !IsWindowEnabled(GetWindow(dialog, GW_OWNER));
    if (dialog != nullptr) {
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    }
}

} // namespace

// Guards the dialog's frame: caption, client size, always on top, the two
// tabs with the first page showing, Ok the default button.
WINTEST_CASE(windowAndPages)
{
    Fixture f;
    WINTEST_COMPARE(textOf(f.dialog), std::wstring(L"About Zintaro V1.03"));
    RECT client{};
    GetClientRect(f.dialog, &client);
    WINTEST_COMPARE(client.right, scaled(layout::ClientWidth, f.dialog));
    WINTEST_COMPARE(client.bottom, scaled(layout::ClientHeight, f.dialog));
    WINTEST_CHECK((GetWindowLongPtrW(f.dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    // Centred on the screen's work area.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(f.dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT frame{};
    GetWindowRect(f.dialog, &frame);
    WINTEST_CHECK(std::abs((frame.left + frame.right) - (monitor.rcWork.left + monitor.rcWork.right)) <= 1);
    WINTEST_CHECK(std::abs((frame.top + frame.bottom) - (monitor.rcWork.top + monitor.rcWork.bottom)) <= 1);
    // A fixed size: no sizing frame and no maximise box.
    WINTEST_CHECK((GetWindowLongPtrW(f.dialog, GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX)) == 0);

    const HWND field = f.get("field");
    WINTEST_COMPARE(SendMessageW(field, TCM_GETITEMCOUNT, 0, 0), LRESULT{2});
    for (int i = 0; i < 2; ++i) {
        wchar_t text[32] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 32;
        SendMessageW(field, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        WINTEST_COMPARE(std::wstring(text), std::wstring(i == 0 ? L"Zintaro" : L"Contact"));
    }
    WINTEST_COMPARE(SendMessageW(field, TCM_GETCURSEL, 0, 0), LRESULT{0});
    WINTEST_CHECK(IsWindowVisible(f.get("Memo1")));
    WINTEST_CHECK(!IsWindowVisible(f.get("GroupBox2")));
    WINTEST_CHECK(IsWindowVisible(f.get("ok")));
    WINTEST_COMPARE(LOWORD(SendMessageW(f.dialog, DM_GETDEFID, 0, 0)), WORD{IDOK});
    WINTEST_COMPARE(GetParent(f.get("ok")), f.dialog);
    // Ok shows the tick glyph, at the screen's scale.
    BUTTON_IMAGELIST glyph{};
    WINTEST_CHECK(SendMessageW(f.get("ok"), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&glyph)));
    WINTEST_COMPARE(ImageList_GetImageCount(glyph.himl), 1);
    int glyphWidth = 0;
    int glyphHeight = 0;
    ImageList_GetIconSize(glyph.himl, &glyphWidth, &glyphHeight);
    WINTEST_COMPARE(glyphWidth, scaled(16, f.dialog));
    WINTEST_COMPARE(glyphHeight, scaled(14, f.dialog));
    // The tick drawn for this DPI, not the one of 100 % blown up.
    WINTEST_CHECK(drawsPicture(glyph.himl, pictures::picture(pictures::Name::Tick, dpiOf(f.dialog) / 96.0)));

    const HWND memo = f.get("Memo1");
    WINTEST_CHECK((GetWindowLongPtrW(memo, GWL_STYLE) & (ES_READONLY | ES_MULTILINE | WS_VSCROLL))
        == (ES_READONLY | ES_MULTILINE | WS_VSCROLL));
    WINTEST_CHECK(textOf(memo).find(L"black square") != std::wstring::npos);
    WINTEST_CHECK(textOf(memo).find(L"\r\n") != std::wstring::npos);

    // A click on the second tab shows the contact page.
    NMHDR note{field, static_cast<UINT_PTR>(GetDlgCtrlID(field)), TCN_SELCHANGE};
    SendMessageW(field, TCM_SETCURSEL, 1, 0);
    SendMessageW(f.dialog, WM_NOTIFY, note.idFrom, reinterpret_cast<LPARAM>(&note));
    WINTEST_CHECK(!IsWindowVisible(memo));
    WINTEST_CHECK(IsWindowVisible(f.get("ActiveButton3")));
}

// Guards each control's text and place in its page (the links on the page,
// offset by their group box), and that a single-line label is never cut.
WINTEST_CASE(controlsSitInTheirPlaces)
{
    Fixture f;
    struct Expected
    {
        const char *name;
        layout::Place place;
        const wchar_t *text;
        bool growsToText;
    };
    const Expected rows[] = {
        {"field", layout::Field, nullptr, false},
        {"Label1", layout::Label1, L"Zintaro", true},
        {"Label4", layout::Label4, L"Version 1.03 March 1999", true},
        {"Label2", layout::Label2, nullptr, false},
        {"Memo1", layout::Memo1, nullptr, false},
        {"GroupBox1", {8, 8, 337, 70}, L"E-mail", false},
        {"GroupBox2", {8, 80, 337, 113}, L"Adress", false},
        {"GroupBox3", {8, 200, 337, 65}, L"My Page", false},
        {"ActiveButton3",
            {8 + 16, 8 + 19, 313, 40},
            L"If you have got any comments or critisisms, click here to e-mail me",
            false},
        {"ActiveButton1",
            {8 + 16, 80 + 21, 313, 40},
            L"Click here to get my Current Address (till 24 August 1999)",
            false},
        {"ActiveButton4", {8 + 16, 80 + 68, 313, 40}, L"Check an update of my address in the web", false},
        {"ActiveButton2", {8 + 16, 200 + 16, 313, 40}, L"Vist my page in the web", false},
        {"ok", layout::Ok, L"Ok", false},
    };
    for (const Expected &row : rows) {
        const wintest::Row context(row.name);
        const HWND control = f.get(row.name);
        if (!WINTEST_CHECK(control != nullptr)) {
            continue;
        }
        checkPlace(control, row.place, row.growsToText);
        if (row.text != nullptr) {
            WINTEST_COMPARE(textOf(control), std::wstring(row.text));
        }
    }
    // The pages lie inside the notebook, below its tabs.
    const RECT page = placeOf(GetParent(f.get("Memo1")));
    const RECT field = placeOf(f.get("field"));
    WINTEST_CHECK(page.left > field.left && page.top > field.top + scaled(10, f.dialog));
    WINTEST_CHECK(page.right < field.right && page.bottom < field.bottom);
}

namespace {

// The face a font draws in, as the system matched it to the face asked for.
std::wstring faceDrawn(HFONT font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteDC(dc);
    return face;
}

} // namespace

// Guards every control's place and font against the layout's table at the
// window's dpi: the place in its parent, scaled (a single-line label keeps
// its top left and may only grow); the font's height in whole pixels of that
// dpi by the layout's rule (13 for 10 points at 96 dpi, 27 at 192), bold and
// underline, and the face, the dialog's own where the layout names none,
// else the one named (Arial, or a face of its metrics that the system's
// font matching stands in for it).
WINTEST_CASE(everyControlTakesItsPlaceAndFontFromTheLayout)
{
    Fixture f;
    const int dpi = dpiOf(f.dialog);
    struct Expected
    {
        std::string_view name;
        layout::Font font;
        layout::Place place;
        bool growsToText;
    };
    std::vector<Expected> rows;
    for (const layout::Control &control : layout::Controls) {
        rows.push_back({control.name, control.font, control.place, control.growsToText});
    }
    // A link lies on the page, at its place in its group box.
    for (const about::ContactLink &link : about::ContactLinks()) {
        const layout::Place &box = layout::GroupBoxes[link.groupBox].place;
        const layout::Place &p = link.place;
        rows.push_back(
            {link.name, layout::DialogFont, {box.left + p.left, box.top + p.top, p.width, p.height}, false});
    }
    const std::wstring dialogFace
        = faceDrawn(reinterpret_cast<HFONT>(SendMessageW(f.dialog, WM_GETFONT, 0, 0)));
    for (const Expected &row : rows) {
        const wintest::Row context(std::string(row.name));
        const HWND control = f.form.control(row.name);
        if (!WINTEST_CHECK(control != nullptr)) {
            continue;
        }
        checkPlace(control, row.place, row.growsToText);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        LOGFONTW shown{};
        if (!WINTEST_CHECK(font != nullptr && GetObjectW(font, sizeof shown, &shown) == sizeof shown)) {
            continue;
        }
        WINTEST_COMPARE(shown.lfHeight, LONG{-layout::FontPixels(row.font.points, dpi)});
        WINTEST_COMPARE(shown.lfWeight >= FW_BOLD, row.font.bold);
        WINTEST_COMPARE(shown.lfUnderline != 0, row.font.underline);
        const std::wstring face = faceDrawn(font);
        if (row.font.face.empty()) {
            WINTEST_COMPARE(face, dialogFace);
        } else {
            WINTEST_COMPARE(row.font.face, std::string_view("Arial"));
            WINTEST_CHECK(face == L"Arial" || face == L"Liberation Sans" || face == L"Arimo");
        }
    }
}

// Guards the hint of each link, read back from the dialog's tooltip, and
// that every link idles flat.
WINTEST_CASE(linksShowTheirHintsAndIdleFlat)
{
    Fixture f;
    for (const about::ContactLink &link : about::ContactLinks()) {
        const wintest::Row context(std::string(link.name));
        TActiveButton *button = f.form.activeButton(link.name);
        WINTEST_COMPARE(f.form.hintOf(button->handle()), widen(link.hint));
        WINTEST_COMPARE(lookOf(button), std::string("flat1"));
    }
    WINTEST_COMPARE(f.form.hintOf(f.get("ActiveButton3")), widen(contact::Email));
}

// Guards the Tab order of the contact page and that each focused link looks active.
WINTEST_CASE(tabOrderOnTheContactPage)
{
    Fixture f;
    f.contactPage();
    SetFocus(f.get("ActiveButton3"));
    WINTEST_COMPARE(lookOf(f.form.activeButton("ActiveButton3")), std::string("raised3"));
    const char *order[] = {"ActiveButton1", "ActiveButton4", "ActiveButton2", "ok"};
    for (const char *name : order) {
        const wintest::Row context(name);
        const HWND next = GetNextDlgTabItem(f.dialog, GetFocus(), FALSE);
        WINTEST_COMPARE(next, f.get(name));
        // Tab as the player presses it.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
        wintest::pump(f.dialog);
        WINTEST_COMPARE(GetFocus(), f.get(name));
        if (TActiveButton *hover = f.form.activeButton(name)) {
            WINTEST_COMPARE(lookOf(hover), std::string("raised3"));
        }
    }
    WINTEST_COMPARE(lookOf(f.form.activeButton("ActiveButton3")), std::string("flat1"));
}

namespace {

// Holds Shift down while it lives, as the dialog manager and the text box
// read it when they are told of a Tab.
struct ShiftHeld
{
    ShiftHeld() { set(0x80); }
    ~ShiftHeld() { set(0); }
    ShiftHeld(const ShiftHeld &) = delete;
    ShiftHeld &operator=(const ShiftHeld &) = delete;
    static void set(BYTE state)
    {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = state;
        keys[VK_LSHIFT] = state;
        SetKeyboardState(keys);
    }
};

} // namespace

// Guards the Tab order of both pages, as the one list both dialogs follow
// has it: Tab as the player presses it goes from each control showing to
// the next, from the last round to the first, and Shift+Tab back. The text
// box passes Tab on as the others do.
WINTEST_CASE(tabOrderOnEachPage)
{
    for (const int page : {0, 1}) {
        Fixture f;
        f.form.showPage(page);
        wintest::pump(f.dialog);
        std::vector<std::string_view> order;
        for (const std::string_view name : layout::TabOrder) {
            const HWND control = f.form.control(name);
            WINTEST_CHECK(control != nullptr);
            if (control != nullptr && IsWindowVisible(control)) {
                order.push_back(name);
            }
        }
        WINTEST_COMPARE(order.size(), std::size_t{page == 0 ? 3u : 6u});
        const std::size_t n = order.size();
        for (const bool back : {false, true}) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::string_view to = order[back ? (i + n - 1) % n : (i + 1) % n];
                const wintest::Row context("page " + std::to_string(page + 1)
                    + (back ? ", Shift+Tab from " : ", Tab from ") + std::string(order[i]));
                SetFocus(f.form.control(order[i]));
                std::optional<ShiftHeld> shift;
                if (back) {
                    shift.emplace();
                }
                PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
                wintest::pump(f.dialog);
                shift.reset();
                WINTEST_COMPARE(GetFocus(), f.form.control(to));
            }
        }
    }
}

namespace {

// The buttons that open an address, with the address each opens.
struct LinkButton
{
    const char *name;
    std::wstring address;
};
std::vector<LinkButton> linkButtons()
{
    return {
        {"ActiveButton3", L"mailto:" + widen(contact::Email)},
        {"ActiveButton4", widen(contact::AddressUrl)},
        {"ActiveButton2", widen(contact::HomeUrl)},
    };
}

// Runs `body` on the contact page of a fresh dialog, once for each link
// button, with the button and the address it opens.
template <typename Body> void onEachLink(Body body)
{
    for (const LinkButton &row : linkButtons()) {
        const wintest::Row context(row.name);
        Fixture f;
        f.contactPage();
        body(f, f.get(row.name), row.address);
    }
}

} // namespace

// Guards that a mouse click on a link hands exactly its address to the opener.
WINTEST_CASE(clicksOpenTheirAddresses)
{
    onEachLink([](Fixture &f, HWND button, const std::wstring &address) {
        SendMessageW(button, WM_MOUSEMOVE, 0, at(20, 10));
        SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, at(20, 10));
        WINTEST_COMPARE(GetCapture(), button);
        SendMessageW(button, WM_LBUTTONUP, 0, at(20, 10));
        WINTEST_CHECK(GetCapture() != button);
        WINTEST_COMPARE(f.opener.opened.size(), std::size_t{1});
        if (!f.opener.opened.empty()) {
            WINTEST_COMPARE(f.opener.opened.front(), address);
        }
        WINTEST_CHECK(f.messages.empty());
        WINTEST_CHECK(IsWindowVisible(f.dialog));
    });
}

// Guards what a screen reader hears of the hover buttons: a push button
// named by its caption, pressed as "Press", and the press is the click,
// run from the dialog's loop, so a link reaches the opener.
WINTEST_CASE(buttonsArePushButtonsToScreenReaders)
{
    onEachLink([](Fixture &f, HWND button, const std::wstring &address) {
        const wintest::AccessibleOf object(button);
        WINTEST_CHECK(object.found());
        WINTEST_COMPARE(object.role(), static_cast<long>(ROLE_SYSTEM_PUSHBUTTON));
        WINTEST_COMPARE(object.name(), textOf(button));
        WINTEST_COMPARE(object.defaultAction(), std::wstring(L"Press"));
        WINTEST_COMPARE(object.doDefaultAction(), S_OK);
        WINTEST_CHECK(f.opener.opened.empty());
        wintest::pump(f.dialog);
        WINTEST_COMPARE(f.opener.opened.size(), std::size_t{1});
        if (!f.opener.opened.empty()) {
            WINTEST_COMPARE(f.opener.opened.front(), address);
        }
    });
}

// Guards that the postal address is told in a box of six lines owned by the
// dialog, so that it comes up above the always-on-top dialog.
WINTEST_CASE(addressBoxIsOwnedByTheDialog)
{
    Fixture f;
    f.contactPage();
    const HWND button = f.get("ActiveButton1");
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, at(20, 10));
    SendMessageW(button, WM_LBUTTONUP, 0, at(20, 10));
    WINTEST_COMPARE(f.messages.size(), std::size_t{1});
    WINTEST_COMPARE(f.owners.size(), std::size_t{1});
    if (!f.messages.empty()) {
        WINTEST_COMPARE(f.messages.front(), std::string(contact::PostalAddress));
        WINTEST_COMPARE(f.owners.front(), f.dialog);
    }
    WINTEST_CHECK(f.opener.opened.empty());
}

// Guards, with the real message box, that the box told from the dialog is
// above it: owned by it and topmost as it is.
WINTEST_CASE(realAddressBoxComesUpAboveTheDialog)
{
    RecordingUrlOpener opener;
    static HWND owner = nullptr;
    owner = box = nullptr;
    boxTopmost = false;
    TForm2 form(
        opener,
        [](HWND boxOwner, const std::string &text) {
            owner = boxOwner;
            // Find the box from a timer while it runs its loop, then close it.
            SetTimer(nullptr, 0, 50, &findAndCloseBox);
            MessageBoxW(boxOwner, widen(text).c_str(), L"Zintaro", MB_OK);
        },
        [] {});
    const HWND dialog = form.show(nullptr);
    form.showPage(1);
    wintest::pump(dialog);
    form.ActiveButton1Click();
    WINTEST_COMPARE(owner, dialog);
    WINTEST_CHECK(box != nullptr);
    WINTEST_CHECK(boxTopmost);
}

// Guards that the default button takes Enter before a focused link clicks itself.
WINTEST_CASE(enterClosesWhicheverHasTheFocus)
{
    for (const char *name : {"ActiveButton3", "ActiveButton1", "ActiveButton4", "ActiveButton2", "ok"}) {
        const wintest::Row context(name);
        Fixture f;
        f.contactPage();
        SetFocus(f.get(name));
        WINTEST_COMPARE(GetFocus(), f.get(name));
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
        wintest::pump(f.dialog);
        WINTEST_CHECK(!IsWindowVisible(f.dialog));
        WINTEST_COMPARE(f.closes, 1);
        WINTEST_CHECK(f.opener.opened.empty());
        WINTEST_CHECK(f.messages.empty());
    }
}

// Guards that Esc (no cancel button) and Enter in the text box leave the dialog open.
WINTEST_CASE(escapeAndEnterInTheMemoKeepItOpen)
{
    Fixture f;
    const HWND memo = f.get("Memo1");
    const std::wstring before = textOf(memo);
    SetFocus(memo);
    for (const WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
        PostMessageW(memo, WM_KEYDOWN, key, 0);
        PostMessageW(memo, WM_CHAR, key == VK_RETURN ? L'\r' : 0x1B, 0);
        wintest::pump(f.dialog);
    }
    f.contactPage();
    SetFocus(f.get("ActiveButton4"));
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    wintest::pump(f.dialog);
    WINTEST_CHECK(IsWindowVisible(f.dialog));
    WINTEST_COMPARE(f.closes, 0);
    WINTEST_COMPARE(textOf(memo), before);
}

// Guards that FormClose runs exactly once for each way of closing, and not
// again when a closed dialog is closed once more.
WINTEST_CASE(formCloseRunsOncePerClose)
{
    for (const char *how : {"ok clicked", "close box"}) {
        const wintest::Row context(how);
        Fixture f;
        if (std::string(how) == "ok clicked") {
            SendMessageW(f.get("ok"), BM_CLICK, 0, 0);
        } else {
            SendMessageW(f.dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        wintest::pump(f.dialog);
        WINTEST_CHECK(!IsWindowVisible(f.dialog));
        WINTEST_COMPARE(f.closes, 1);
        SendMessageW(f.dialog, WM_CLOSE, 0, 0);
        f.form.okClick();
        WINTEST_COMPARE(f.closes, 1);
        f.form.show(nullptr);
        SendMessageW(f.dialog, WM_CLOSE, 0, 0);
        WINTEST_COMPARE(f.closes, 2);
    }
}

// Guards the way the main window uses it: the modal loop returns after Ok,
// with FormClose run once and the owner enabled again.
WINTEST_CASE(modalDialogReturnsAfterOk)
{
    const HWND owner = CreateWindowExW(0,
        L"STATIC",
        L"owner",
        WS_OVERLAPPEDWINDOW | WS_VISIBLE,
        0,
        0,
        200,
        100,
        nullptr,
        nullptr,
        GetModuleHandleW(nullptr),
        nullptr);
    RecordingUrlOpener opener;
    int closes = 0;
    ownerDisabled = false;
    TForm2 form(opener, {}, [&closes] { ++closes; });
    SetTimer(nullptr, 0, 50, &pressOkOfTheDialog);
    WINTEST_COMPARE(form.ShowModal(owner), INT_PTR{IDOK});
    WINTEST_COMPARE(closes, 1);
    WINTEST_CHECK(ownerDisabled);
    WINTEST_CHECK(IsWindowEnabled(owner));
    WINTEST_CHECK(form.handle() == nullptr);
    DestroyWindow(owner);
}

// Guards the hover look through the window's own mouse messages, the
// capture while the left button is held, and that a release over another
// link wakes that one at its first move, not at the release.
WINTEST_CASE(hoverLooksFollowMouseMessages)
{
    Fixture f;
    f.contactPage();
    TActiveButton *a = f.form.activeButton("ActiveButton1");
    TActiveButton *b = f.form.activeButton("ActiveButton4");
    const HWND ha = a->handle();
    const HWND hb = b->handle();
    RECT ra{};
    RECT rb{};
    GetWindowRect(ha, &ra);
    GetWindowRect(hb, &rb);
    const int belowA = rb.top - ra.top + 10; // B's middle, in A's coordinates

    SendMessageW(ha, WM_MOUSEMOVE, 0, at(30, 10));
    WINTEST_COMPARE(lookOf(a), std::string("raised3"));
    SendMessageW(ha, WM_LBUTTONDOWN, MK_LBUTTON, at(30, 10));
    WINTEST_COMPARE(lookOf(a), std::string("lowered3"));
    WINTEST_CHECK(about::ActiveButton::isPressed());
    // Held: the moves come to A wherever the pointer goes.
    SendMessageW(ha, WM_MOUSEMOVE, MK_LBUTTON, at(30, belowA));
    WINTEST_COMPARE(lookOf(a), std::string("lowered3"));
    WINTEST_COMPARE(lookOf(b), std::string("flat1"));
    SendMessageW(ha, WM_LBUTTONUP, 0, at(30, belowA));
    WINTEST_COMPARE(lookOf(a), std::string("flat3"));
    WINTEST_CHECK(!about::ActiveButton::isPressed());
    WINTEST_CHECK(f.messages.empty());
    // The pointer has not moved since the release: B stays as it was...
    POINT still{30, belowA};
    ClientToScreen(ha, &still);
    ScreenToClient(hb, &still);
    SendMessageW(hb, WM_MOUSEMOVE, 0, at(still.x, still.y));
    WINTEST_COMPARE(lookOf(b), std::string("flat1"));
    // ...until it moves.
    SendMessageW(hb, WM_MOUSEMOVE, 0, at(still.x + 3, still.y));
    WINTEST_COMPARE(lookOf(b), std::string("raised3"));
    SendMessageW(hb, WM_MOUSELEAVE, 0, 0);
    WINTEST_COMPARE(lookOf(b), std::string("flat1"));
}

// Guards that each look shows on screen: the rings of the bevel, light at the
// top left and dark at the bottom right when raised, and no ring when flat.
WINTEST_CASE(looksArePaintedAsBevels)
{
    Fixture f;
    f.contactPage();
    TActiveButton *button = f.form.activeButton("ActiveButton2");
    const HWND h = button->handle();
    RECT r{};
    GetClientRect(h, &r);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    const COLORREF dark = GetSysColor(COLOR_3DSHADOW);
    // What the button paints, into a bitmap of its size.
    auto sample = [&](int x, int y) {
        HDC screen = GetDC(h);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        const COLORREF c = GetPixel(dc, x, y);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(h, screen);
        return c;
    };
    const int middle = r.bottom / 2;
    WINTEST_COMPARE(sample(0, middle), face);
    SendMessageW(h, WM_MOUSEMOVE, 0, at(30, 10));
    for (int ring = 0; ring < 3; ++ring) {
        char label[] = "raised ring 0";
        label[sizeof label - 2] = static_cast<char>('0' + ring);
        const wintest::Row context(label);
        WINTEST_COMPARE(sample(ring, middle), light);
        WINTEST_COMPARE(sample(r.right - 1 - ring, middle), dark);
    }
    WINTEST_COMPARE(sample(3, middle), face);
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at(30, 10));
    WINTEST_COMPARE(sample(0, middle), dark);
    WINTEST_COMPARE(sample(r.right - 1, middle), light);
    SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, at(-50, -50));
    SendMessageW(h, WM_LBUTTONUP, 0, at(-50, -50));
    WINTEST_COMPARE(sample(0, middle), face);
    WINTEST_CHECK(f.opener.opened.empty());
}

// Guards the move to a screen of another scale: every control is placed and
// drawn again for it, on the page that was showing, and still works.
WINTEST_CASE(movingToAScreenOfAnotherScaleRescalesEverything)
{
    Fixture f;
    f.contactPage();
    const int dpi = dpiOf(f.dialog) * 2;
    RECT frame{};
    GetWindowRect(f.dialog, &frame);
    RECT suggested{frame.left,
        frame.top,
        frame.left + 2 * (frame.right - frame.left),
        frame.top + 2 * (frame.bottom - frame.top)};
    SendMessageW(f.dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    wintest::pump(f.dialog);

    RECT now{};
    GetWindowRect(f.dialog, &now);
    WINTEST_COMPARE(now.right - now.left, suggested.right - suggested.left);
    const RECT ok = placeOf(f.get("ok"));
    WINTEST_COMPARE(ok.left, MulDiv(layout::Ok.left, dpi, 96));
    WINTEST_COMPARE(ok.right - ok.left, MulDiv(layout::Ok.width, dpi, 96));
    const RECT link = placeOf(f.get("ActiveButton2"));
    WINTEST_COMPARE(link.bottom - link.top, MulDiv(40, dpi, 96));
    WINTEST_COMPARE(SendMessageW(f.get("field"), TCM_GETCURSEL, 0, 0), LRESULT{1});
    WINTEST_CHECK(IsWindowVisible(f.get("ActiveButton2")));
    BUTTON_IMAGELIST glyph{};
    SendMessageW(f.get("ok"), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&glyph));
    int glyphWidth = 0;
    int glyphHeight = 0;
    ImageList_GetIconSize(glyph.himl, &glyphWidth, &glyphHeight);
    WINTEST_COMPARE(glyphWidth, MulDiv(16, dpi, 96));
    WINTEST_CHECK(drawsPicture(glyph.himl, pictures::picture(pictures::Name::Tick, dpi / 96.0)));
    WINTEST_COMPARE(f.form.hintOf(f.get("ActiveButton2")), widen(contact::HomeUrl));

    const HWND button = f.get("ActiveButton2");
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, at(20, 10));
    SendMessageW(button, WM_LBUTTONUP, 0, at(20, 10));
    WINTEST_COMPARE(f.opener.opened.size(), std::size_t{1});
}

int main(int argc, char **argv)
{
    // COM carries the buttons' objects to the test, as it does to a screen reader.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int status = wintest::runAll(argc, argv);
    CoUninitialize();
    return status;
}
