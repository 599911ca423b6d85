#include "app/accessibility/announcingview.h"

#include "app/boardindex.h"
#include "game/boardnames.h"
#include "game/game.h"

#include <QAccessible>
#include <QWidget>

using game::Control;
using game::ControlKind;

AnnouncingView::AnnouncingView(game::GameView &window, const BoardIndex &index, const game::Game &game)
    : m_window(window)
    , m_index(index)
    , m_game(game)
{
}

void AnnouncingView::announce(QObject *object)
{
    QAccessibleEvent event(object, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void AnnouncingView::announce(Control control) const
{
    announce(m_index.control(control));
}

void AnnouncingView::announceCover()
{
    // The cover moves a pixel a tick; it is announced only when it changes
    // between open, closing, closed and opening.
    std::string name = game::controlName(m_game, game::Cover);
    if (!m_coverName) {
        m_coverName = std::move(name);
        return;
    }
    if (name == *m_coverName)
        return;
    m_coverName = std::move(name);
    announce(game::Cover);
}

void AnnouncingView::announceCodeCells() const
{
    for (int c = 1; c <= game::ColumnCount; ++c)
        announce(game::CodeCell(c));
}

void AnnouncingView::announceFocus(Control cell) const
{
    // Only while the board itself has the keyboard's focus: a box or a menu
    // keeps it meanwhile.
    if (!m_index.client() || !m_index.client()->hasFocus())
        return;
    QAccessibleEvent event(m_index.control(cell), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void AnnouncingView::boardFocused() const
{
    for (int c = 1; c <= game::ColumnCount; ++c) {
        const Control cell = game::GuessCell(m_game.CurrentRow(), c);
        if (m_game.isFramed(cell))
            announceFocus(cell);
    }
}

void AnnouncingView::colorPicked() const
{
    for (int i = 1; i <= game::PaletteSize; ++i)
        announce(game::PaletteCell(i));
}

void AnnouncingView::setEnabled(Control c, bool enabled)
{
    m_window.setEnabled(c, enabled);
}

void AnnouncingView::setVisible(Control c, bool visible)
{
    m_window.setVisible(c, visible);
    // A row's number shows once the row has been checked, and so do its marks.
    if (c.kind == ControlKind::RowLabel)
        announce(m_index.marksRow(c.row));
}

void AnnouncingView::setColor(Control c, game::ColorValue color)
{
    m_window.setColor(c, color);
    // The code cells flicker and take the secret while hidden; nothing of it is told.
    if (c.kind != ControlKind::CodeCell || game::secretMayBeNamed(m_game))
        announce(c);
}

void AnnouncingView::setBevelWidth(Control c, int width)
{
    m_window.setBevelWidth(c, width);
}

void AnnouncingView::setSymbol(Control c, int symbol)
{
    m_window.setSymbol(c, symbol);
}

void AnnouncingView::setFramed(Control c, bool framed)
{
    m_window.setFramed(c, framed);
    if (!framed)
        return;
    // The frame on a guess cell is where the keys act, and assistive
    // technology's focus goes with it; the one on the palette is the pick.
    if (c.kind == ControlKind::GuessCell)
        announceFocus(c);
    else if (c.kind == ControlKind::PaletteCell)
        colorPicked();
}

void AnnouncingView::setPicture(Control c, game::Mark picture)
{
    m_window.setPicture(c, picture);
    announce(c);
    announce(m_index.marksRow(c.row));
}

void AnnouncingView::setTop(Control c, int top)
{
    m_window.setTop(c, top);
    announce(c);
}

void AnnouncingView::setHeight(Control c, int height)
{
    m_window.setHeight(c, height);
    if (c.kind == ControlKind::Cover)
        announceCover();
}

void AnnouncingView::setText(Control c, const std::string &text)
{
    m_window.setText(c, text);
    announce(c);
}

void AnnouncingView::setMenuEnabled(game::Menu item, bool enabled)
{
    m_window.setMenuEnabled(item, enabled);
    // The code cells speak their colours only while no game runs.
    if (item == game::Menu::Giveup1)
        announceCodeCells();
}

void AnnouncingView::setMenuChecked(game::Menu item, bool checked)
{
    m_window.setMenuChecked(item, checked);
}

void AnnouncingView::setTimerRunning(game::GameTimer timer, bool running)
{
    m_window.setTimerRunning(timer, running);
    if (timer != game::GameTimer::Timer1) {
        announceCover();
        // The cover's timers start and stop as a game begins and ends, and
        // with them the code cells fall silent or speak.
        announceCodeCells();
    }
}

void AnnouncingView::tell(const std::string &text)
{
    m_window.tell(text);
}

void AnnouncingView::tellBeside(const std::string &text, Control cell)
{
    m_window.tellBeside(text, cell);
}

bool AnnouncingView::ask(const game::Question &question)
{
    return m_window.ask(question);
}

void AnnouncingView::reportError(const std::string &message)
{
    m_window.reportError(message);
}
