// The board as assistive technology sees it: the table of its elements, the
// names, roles and states they are read by, and the changes told as they
// happen.

#include "game/boardnames.h"
#include "game/windowtexts.h"
#include "windows/formparts.h"
#include "windows/tform1.h"
#include "windows/wintext.h"

#include <numeric>
#include <oleacc.h>

using game::Control;
using game::ControlKind;
using namespace formparts;

namespace formparts {

const Elements &elements()
{
    static const Elements table = [] {
        Elements t;
        const auto add = [&t](Control c) {
            t.ofControl[c] = static_cast<long>(t.byId.size());
            t.byId.push_back({c, std::nullopt, 0, {c}});
        };
        const auto addGroup = [&t](game::BoardGroup group, std::vector<Control> shows, int marksRow = 0) {
            t.byId.push_back({std::nullopt, group, marksRow, std::move(shows)});
            return static_cast<long>(t.byId.size()) - 1;
        };
        const std::vector<Control> &guessCells = game::groupCells(game::BoardGroup::Rows, 0);
        // The clock bar lies where the guess cells do, below the rest.
        t.clockBar = addGroup(game::BoardGroup::ClockBar, guessCells);
        for (int r = 1; r <= game::RowCount; ++r) {
            t.ofMarksRow[at(r)]
                = addGroup(game::BoardGroup::MarksRow, game::groupCells(game::BoardGroup::MarksRow, r), r);
            add(game::RowLabel(r));
        }
        for (int c = 1; c <= game::ColumnCount; ++c)
            add(game::CodeCell(c));
        for (int i = 1; i <= game::PaletteSize; ++i)
            add(game::PaletteCell(i));
        for (Control c : {game::Pointer, game::Timecounter, game::Move, game::StatusPanel(0), game::Cover})
            add(c);
        t.topCount = static_cast<long>(t.byId.size()) - 1;
        Element &statusBar = t.byId[static_cast<std::size_t>(t.ofControl[game::StatusPanel(0)])];
        for (int panel = 1; panel <= 3; ++panel)
            statusBar.shows.push_back(game::StatusPanel(panel));
        for (int r = 1; r <= game::RowCount; ++r) {
            for (int c = 1; c <= game::ColumnCount; ++c)
                add(game::FeedbackCell(r, c));
        }
        for (int panel = 1; panel <= 3; ++panel)
            add(game::StatusPanel(panel));
        t.rows = addGroup(game::BoardGroup::Rows, guessCells);
        for (const Control cell : guessCells)
            add(cell);
        t.byId.resize(t.byId.size() + TForm1::SpokenLineCount);
        return t;
    }();
    return table;
}

long elementCount()
{
    static const long count = static_cast<long>(elements().byId.size()) - 1;
    return count;
}

std::optional<Control> controlOfElement(long id)
{
    if (id < 1 || id > elementCount())
        return std::nullopt;
    return elements().byId[static_cast<std::size_t>(id)].control;
}

int marksRowOfElement(long id)
{
    if (id < 1 || id > elementCount())
        return 0;
    return elements().byId[static_cast<std::size_t>(id)].marksRow;
}

std::optional<game::BoardGroup> groupOfElement(long id)
{
    if (id < 1 || id > elementCount())
        return std::nullopt;
    return elements().byId[static_cast<std::size_t>(id)].group;
}

bool isSpokenLine(long id)
{
    return id >= TForm1::spokenLineAccessibleId(0) && id <= elementCount();
}

} // namespace formparts

long TForm1::accessibleId(Control c)
{
    return elements().ofControl[c];
}

long TForm1::marksRowAccessibleId(int row)
{
    return elements().ofMarksRow[at(row)];
}

long TForm1::clockBarAccessibleId()
{
    return elements().clockBar;
}

long TForm1::rowsAccessibleId()
{
    return elements().rows;
}

long TForm1::groupAccessibleId(game::BoardGroup group, int row)
{
    switch (group) {
    case game::BoardGroup::ClockBar:
        return clockBarAccessibleId();
    case game::BoardGroup::Rows:
        return rowsAccessibleId();
    case game::BoardGroup::MarksRow:
        break;
    }
    return row >= 1 && row <= game::RowCount ? marksRowAccessibleId(row) : 0;
}

long TForm1::spokenLineAccessibleId(std::size_t line)
{
    return elementCount() - static_cast<long>(SpokenLineCount - line) + 1;
}

// What the game's announcements tell ---------------------------------------

bool TForm1::listening() const
{
    // Nobody can ask before the window shows; the names it shows with are
    // taken then.
    return m_shown;
}

bool TForm1::boardHasFocus() const
{
    return GetFocus() == m_hwnd;
}

void TForm1::nameChanged(Control c)
{
    notify(EVENT_OBJECT_NAMECHANGE, c);
}

void TForm1::marksNameChanged(int row)
{
    if (m_shown)
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hwnd, OBJID_CLIENT, marksRowAccessibleId(row));
}

void TForm1::clockBarDescriptionChanged()
{
    if (m_shown)
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, m_hwnd, OBJID_CLIENT, clockBarAccessibleId());
}

void TForm1::descriptionChanged(Control cell)
{
    notify(EVENT_OBJECT_DESCRIPTIONCHANGE, cell);
}

void TForm1::focusMoved(Control cell)
{
    notify(EVENT_OBJECT_FOCUS, cell);
}

void TForm1::speak(const std::string &text)
{
    // An alert with the line as its name: screen readers speak an alert's
    // name as it is raised, whatever has the focus. A screen reader reads the
    // name some time after the event, so each line has an element of its
    // own, taken again only after the lines after it: lines told at once are
    // all read as they were.
    m_lastSpokenLine = (m_lastSpokenLine + 1) % SpokenLineCount;
    m_spokenLines[m_lastSpokenLine] = widen(text);
    if (!m_shown)
        return;
    NotifyWinEvent(EVENT_SYSTEM_ALERT, m_hwnd, OBJID_CLIENT, spokenLineAccessibleId(m_lastSpokenLine));
}

void TForm1::notify(DWORD event, Control c) const
{
    if (!m_shown)
        return;
    NotifyWinEvent(event, m_hwnd, OBJID_CLIENT, accessibleId(c));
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
    if (const std::optional<game::BoardGroup> group = groupOfElement(element)) {
        // The groups it holds first, then its cells.
        for (const game::BoardGroup inner : game::groupsIn(*group))
            list.push_back(groupAccessibleId(inner, 0));
        for (const Control cell : game::groupCells(*group, marksRowOfElement(element)))
            list.push_back(accessibleId(cell));
    } else if (element == accessibleId(game::StatusPanel(0))) {
        for (int panel = 1; panel <= 3; ++panel)
            list.push_back(accessibleId(game::StatusPanel(panel)));
    }
    return list;
}

long TForm1::parent(long element) const
{
    if (const std::optional<game::BoardGroup> group = groupOfElement(element)) {
        const std::optional<game::BoardGroup> holder = game::groupOf(*group);
        return holder ? groupAccessibleId(*holder, 0) : 0;
    }
    const std::optional<Control> c = controlOfElement(element);
    if (!c)
        return 0;
    // A guess cell stands in the rows, a mark cell in its row's marks.
    if (const std::optional<game::BoardGroup> group = game::groupOf(*c))
        return groupAccessibleId(*group, c->row);
    if (c->kind == ControlKind::Points && c->column > 0)
        return accessibleId(game::StatusPanel(0));
    return 0;
}

bool TForm1::exists(long element) const
{
    return element >= 0 && element <= elementCount();
}

std::wstring TForm1::name(long element) const
{
    if (element == 0)
        return widen(game::texts::WindowCaption);
    if (isSpokenLine(element))
        return m_spokenLines[static_cast<std::size_t>(element - spokenLineAccessibleId(0))];
    if (const std::optional<game::BoardGroup> group = groupOfElement(element))
        return widen(game::groupName(m_game, *group, marksRowOfElement(element)));
    return widen(game::controlName(m_game, *controlOfElement(element)));
}

std::optional<std::wstring> TForm1::description(long element) const
{
    if (const std::optional<game::BoardGroup> group = groupOfElement(element)) {
        const std::string d = game::groupDescription(m_game, *group);
        return d.empty() ? std::nullopt : std::optional<std::wstring>(widen(d));
    }
    const std::optional<Control> c = controlOfElement(element);
    if (!c)
        return std::nullopt;
    if (*c == game::Cover)
        return widen(game::texts::CoverCaption);
    // The cell the keys act on says what the space bar would paint it with.
    if (c->kind == ControlKind::GuessCell && m_game.focusCell() == *c)
        return widen(game::pickDescription(m_game));
    return std::nullopt;
}

namespace {

long systemRole(game::AccessibleRole role)
{
    switch (role) {
    case game::AccessibleRole::Button:
        return ROLE_SYSTEM_PUSHBUTTON;
    case game::AccessibleRole::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    case game::AccessibleRole::StatusBar:
        return ROLE_SYSTEM_STATUSBAR;
    case game::AccessibleRole::ToolBar:
        return ROLE_SYSTEM_TOOLBAR;
    // A container with nothing of its own to say, as the client area is.
    case game::AccessibleRole::Filler:
        return ROLE_SYSTEM_CLIENT;
    case game::AccessibleRole::Group:
        return ROLE_SYSTEM_GROUPING;
    case game::AccessibleRole::Text:
        break;
    }
    return ROLE_SYSTEM_STATICTEXT;
}

} // namespace

long TForm1::role(long element) const
{
    if (element == 0)
        return ROLE_SYSTEM_CLIENT;
    if (isSpokenLine(element))
        return ROLE_SYSTEM_ALERT;
    if (const std::optional<game::BoardGroup> group = groupOfElement(element))
        return systemRole(game::accessibleRole(*group));
    return systemRole(game::accessibleRole(*controlOfElement(element)));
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
    if (const std::optional<game::BoardGroup> group = groupOfElement(element))
        return groupRect(*group, marksRowOfElement(element));
    if (const std::optional<Control> c = controlOfElement(element))
        return controlRect(*c);
    if (isSpokenLine(element))
        return RECT{};
    RECT client{};
    GetClientRect(m_hwnd, &client);
    return client;
}

long TForm1::focused() const
{
    if (!m_hwnd || GetFocus() != m_hwnd)
        return 0;
    // The cell the keys act on, framed on screen or not yet.
    const std::optional<Control> cell = m_game.focusCell();
    return cell ? accessibleId(*cell) : 0;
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
