/*
 * Puts the figures held by m_dialog on screen and passes the user's actions to it. A new size
 * choice or a click on Reset goes to m_dialog, which reports what to show through the callback to
 * showFigures. That sets the texts and invalidates the bars; the bars are then painted on
 * WM_DRAWITEM, where drawBar reads m_dialog.shown() afresh. No figures are kept here, so controls
 * that are made again can be filled from the same place.
 */
#include "windows/statisticsform.h"

#include "game/gameview.h"
#include "windows/dialogparts.h"
#include "windows/wintext.h"

#include <commctrl.h>
#include <string>
#include <vector>

namespace st = game::statistics;

namespace {

constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// Figures count from 200 at index 0, but bars add their row number, which starts at 1: the bar for
// row 1 has the id 301 and sits at m_bars[0].
enum ControlId : int { SizeChoiceId = 100, ResetId, FirstFigureId = 200, FirstBarId = 300 };

std::wstring wide(std::string_view text)
{
    return widen(std::string(text));
}

} // namespace

// The members are built in the order of their declaration, m_dialog before m_ask, so the question
// callback must not run until construction is over. It reads m_ask at the time of the question,
// and an empty one counts as No.
StatisticsForm::StatisticsForm(settings::StoreProvider &store, int numColors, AskFunction ask)
    : DialogBase({st::Caption, DialogStyle, DialogExStyle, st::ClientWidth, st::ClientHeight})
    , m_dialog(
          store,
          numColors,
          [this](const st::Shown &shown) { showFigures(shown); },
          [this](const game::Question &question) { return m_ask && m_ask(handle(), question); })
    , m_ask(std::move(ask))
{
}

StatisticsForm::~StatisticsForm()
{
    // The window has to go while this class's overrides and members still exist; in the base
    // destructor neither would.
    destroyWindow();
}

void StatisticsForm::ShowModal(HWND owner)
{
    runModal(owner);
}

HWND StatisticsForm::show(HWND owner)
{
    return showModeless(owner);
}

INT_PTR StatisticsForm::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case SizeChoiceId:
            // A combo box also reports opening, closing and focus changes under this id; only a
            // changed selection matters.
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                const auto index = static_cast<int>(SendMessageW(m_sizeChoice, CB_GETCURSEL, 0, 0));
                // CB_GETCURSEL answers -1 when nothing is selected. Picking the entry already
                // shown is dropped, so m_dialog hears of real changes only.
                if (index >= 0 && index != m_dialog.choice())
                    m_dialog.SizeChoiceChange(index);
            }
            return TRUE;
        case ResetId:
            ResetClick();
            return TRUE;
        case IDOK:
        case IDCANCEL:
            CloseClick();
            return TRUE;
        default:
            return FALSE;
        }
    case WM_DRAWITEM:
        drawBar(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

HWND StatisticsForm::makeControl(
    const wchar_t *className, std::string_view text, DWORD style, const st::Place &place, HFONT font, int id)
{
    const RECT area = scaledRect(place.left, place.top, place.width, place.height);
    return makeDialogControl(className, wide(text), style, 0, handle(), area, font, id);
}

void StatisticsForm::opened()
{
    m_dialog.FormShow();
}

void StatisticsForm::makeControls()
{
    const std::wstring face = messageFace(dpi());
    m_font = makeDialogFont(st::FontPixels, dpi(), face.c_str());
    m_bold = makeDialogFont(st::FontPixels, dpi(), face.c_str(), true);
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);

    // Made in Tab order: the dialog manager tabs through the controls in the
    // order they were made, and the label's access key moves to the control
    // made after it.
    m_sizeLabel = makeControl(WC_STATICW, st::SizeLabelText, SS_LEFT, st::SizeLabel, m_font, 0);
    for (st::Stop stop : st::TabOrder) {
        switch (stop) {
        case st::Stop::Sizes: {
            // A drop-down list's height includes its list.
            st::Place place = st::SizeChoice;
            // One row for the closed field and one for each choice: a field 20 high with 4 choices
            // would ask for 100.
            place.height *= st::ChoiceCount + 1;
            m_sizeChoice = makeControl(
                WC_COMBOBOXW, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, place, m_font, SizeChoiceId);
            // The order of adding fixes each entry's index, and that index is what
            // SizeChoiceChange receives and shown.choice holds.
            for (std::string_view text : st::ChoiceTexts)
                SendMessageW(m_sizeChoice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(text).c_str()));
            break;
        }
        case st::Stop::Reset:
            m_reset = makeControl(
                WC_BUTTONW, st::ResetText, WS_TABSTOP | BS_PUSHBUTTON, st::ResetButton, m_font, ResetId);
            break;
        case st::Stop::Close:
            m_close = makeControl(
                WC_BUTTONW, st::CloseText, WS_TABSTOP | BS_DEFPUSHBUTTON, st::CloseButton, m_font, IDCANCEL);
            break;
        }
    }
    SendMessageW(handle(), DM_SETDEFID, IDCANCEL, 0);

    for (int f = 0; f < st::FigureCount; ++f) {
        const auto figure = static_cast<st::Figure>(f);
        m_figures[static_cast<std::size_t>(f)] = makeControl(WC_STATICW,
            "",
            SS_LEFTNOWORDWRAP | SS_NOPREFIX,
            st::FigurePlace(figure),
            m_font,
            FirstFigureId + f);
    }
    m_barsHeading
        = makeControl(WC_STATICW, st::BarsHeadingText, SS_LEFT | SS_NOPREFIX, st::BarsHeading, m_bold, 0);
    // An owner-drawn static sends WM_DRAWITEM to the dialog with its id, from which drawBar finds
    // the row.
    for (int r = 1; r <= game::RowCount; ++r) {
        m_bars[static_cast<std::size_t>(r - 1)] = makeControl(
            WC_STATICW, "", SS_OWNERDRAW | SS_NOPREFIX, st::BarPlace(r), m_font, FirstBarId + r);
    }
    // Fills controls made again while m_dialog already has figures. An empty first figure means
    // there is nothing to show yet.
    if (m_dialog.shown().figures[0].size() > 0)
        showFigures(m_dialog.shown());
}

void StatisticsForm::destroyControls()
{
    // Pointers to the members, not copies of the handles, so that the loop can also reset the
    // members to null.
    std::vector<HWND *> windows = {&m_sizeLabel, &m_sizeChoice, &m_barsHeading, &m_reset, &m_close};
    for (HWND &figure : m_figures)
        windows.push_back(&figure);
    for (HWND &bar : m_bars)
        windows.push_back(&bar);
    for (HWND *window : windows) {
        if (*window != nullptr) {
            DestroyWindow(*window);
            *window = nullptr;
        }
    }
    // Deleted after the controls that were using them.
    for (HFONT *font : {&m_font, &m_bold}) {
        if (*font != nullptr) {
            DeleteObject(*font);
            *font = nullptr;
        }
    }
}

void StatisticsForm::showFigures(const st::Shown &shown)
{
    // Without a window there is nothing to update; m_dialog keeps the figures, and makeControls
    // reads them from there.
    if (handle() == nullptr)
        return;
    // CB_SETCURSEL sends no CBN_SELCHANGE, so setting the choice from here does not come back as a
    // user's choice.
    if (SendMessageW(m_sizeChoice, CB_GETCURSEL, 0, 0) != shown.choice)
        SendMessageW(m_sizeChoice, CB_SETCURSEL, static_cast<WPARAM>(shown.choice), 0);
    for (std::size_t f = 0; f < m_figures.size(); ++f)
        SetWindowTextW(m_figures[f], widen(shown.figures[f]).c_str());
    // The text is just the bar's name. Its length, colour and number are drawn, so they change on
    // screen only with the repaint asked for here.
    for (std::size_t r = 0; r < m_bars.size(); ++r) {
        SetWindowTextW(m_bars[r], widen(shown.bars[r].name).c_str());
        InvalidateRect(m_bars[r], nullptr, TRUE);
    }
}

int StatisticsForm::textWidth(const std::wstring &text, HFONT font) const
{
    HDC dc = GetDC(handle());
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(handle(), dc);
    return extent.cx;
}

int StatisticsForm::barLength(int rows) const
{
    // Takes rows from 1 to game::RowCount and does not check it; drawBar does so before calling.
    const st::Shown &shown = m_dialog.shown();
    const st::Bar &bar = shown.bars[static_cast<std::size_t>(rows - 1)];
    RECT area{};
    GetClientRect(m_bars[static_cast<std::size_t>(rows - 1)], &area);
    // What is left of the control beside the number column and its gap: 300 wide with 30 for those
    // two leaves 270 for the longest bar.
    const int full = area.right - scaled(st::BarNumberWidth + st::BarGap);
    return st::BarLengthFor(bar, shown.mostWins, full, textWidth(widen(bar.text), m_bold), dpi());
}

void StatisticsForm::drawBar(const DRAWITEMSTRUCT &item) const
{
    // Turns the id back into a row: 305 gives 5, whose data is at index 4. An id outside the bars
    // is left undrawn.
    const int rows = static_cast<int>(item.CtlID) - FirstBarId;
    if (rows < 1 || rows > game::RowCount)
        return;
    const st::Bar &bar = m_dialog.shown().bars[static_cast<std::size_t>(rows - 1)];
    HDC dc = item.hDC;
    const RECT &area = item.rcItem;
    // Clears the whole control first, since the new bar may be shorter than the one drawn before.
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);

    const HGDIOBJ old = SelectObject(dc, m_font);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT number{area.left, area.top, area.left + scaled(st::BarNumberWidth), area.bottom};
    const std::wstring rowsText = std::to_wstring(rows);
    DrawTextW(dc, rowsText.c_str(), -1, &number, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    // The same offset that barLength subtracts, so a bar of full length ends exactly at the right
    // edge: 30 + 270 = 300.
    const int left = area.left + scaled(st::BarNumberWidth + st::BarGap);
    RECT filled{left, area.top, left + barLength(rows), area.bottom};
    HBRUSH brush = CreateSolidBrush(bar.last ? st::LastBarColor : st::BarColor);
    FillRect(dc, &filled, brush);
    DeleteObject(brush);
    // The wins are drawn in the bold font because barLength measured them in it.
    SelectObject(dc, m_bold);
    SetTextColor(dc, st::BarTextColor);
    RECT text{filled.left + scaled(st::BarTextMargin),
        filled.top,
        filled.right - scaled(st::BarTextMargin),
        filled.bottom};
    const std::wstring wins = widen(bar.text);
    DrawTextW(dc, wins.c_str(), -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The DC belongs to the system and gets back the font it came with; old still holds that one,
    // despite the second font selected since.
    SelectObject(dc, old);
}

void StatisticsForm::ResetClick()
{
    m_dialog.ResetClick();
}

void StatisticsForm::CloseClick()
{
    close();
}

void StatisticsForm::close()
{
    endDialog(IDCANCEL);
}

HWND StatisticsForm::control(std::string_view name) const
{
    if (name == "SizeLabel")
        return m_sizeLabel;
    if (name == "SizeChoice")
        return m_sizeChoice;
    if (name == "BarsHeading")
        return m_barsHeading;
    if (name == "Reset")
        return m_reset;
    if (name == "Close")
        return m_close;
    for (int f = 0; f < st::FigureCount; ++f) {
        if (name == st::FigureName(static_cast<st::Figure>(f)))
            return m_figures[static_cast<std::size_t>(f)];
    }
    for (int r = 1; r <= game::RowCount; ++r) {
        // Names count rows from 1, so "Bar5" is m_bars[4].
        if (name == "Bar" + std::to_string(r))
            return m_bars[static_cast<std::size_t>(r - 1)];
    }
    return nullptr;
}
