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

void AnnouncingView::announce(QObject *object) const
{
    if (m_observer)
        m_observer(object);
    // With no assistive technology listening the event would go nowhere, but
    // the toolkit would still build the object's interface to send it.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(object, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void AnnouncingView::announce(Control control) const
{
    announce(m_index.control(control));
}

void AnnouncingView::followPhase()
{
    // The cover moves a pixel a tick; it is announced only when it changes
    // between open, closing, closed and opening.
    const game::CoverState cover = m_game.coverState();
    if (m_cover && cover != *m_cover)
        announce(game::Cover);
    m_cover = cover;
    // As a game begins and ends, the code cells fall silent or speak.
    const bool secretNamed = game::secretMayBeNamed(m_game.phase());
    if (m_secretNamed && secretNamed != *m_secretNamed) {
        for (int c = 1; c <= game::ColumnCount; ++c)
            announce(game::CodeCell(c));
    }
    m_secretNamed = secretNamed;
}

void AnnouncingView::announceFocus(Control cell) const
{
    // Only while the board itself has the keyboard's focus: a box or a menu
    // keeps it meanwhile.
    if (!QAccessible::isActive() || !m_index.client() || !m_index.client()->hasFocus())
        return;
    QAccessibleEvent event(m_index.control(cell), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void AnnouncingView::boardFocused() const
{
    if (const std::optional<Control> cell = m_game.focusCell())
        announceFocus(*cell);
}

void AnnouncingView::colorPicked() const
{
    for (int i = 1; i <= game::PaletteSize; ++i)
        announce(game::PaletteCell(i));
    // The cell the keys act on keeps the focus as Up and Down pick; what it
    // says of the pick changes, and the listener hears that.
    if (!QAccessible::isActive())
        return;
    if (const std::optional<Control> cell = m_game.focusCell()) {
        QAccessibleEvent event(m_index.control(*cell), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// Each call is passed on first, then told: a listener that asks at once reads the new state.

void AnnouncingView::setEnabled(Control c, bool enabled)
{
    m_window.setEnabled(c, enabled);
    followPhase();
}

void AnnouncingView::setVisible(Control c, bool visible)
{
    m_window.setVisible(c, visible);
    // A row's number shows once the row has been checked, and so do its marks.
    if (c.kind == ControlKind::RowLabel)
        announce(m_index.marksRow(c.row));
    followPhase();
}

void AnnouncingView::setColor(Control c, game::ColorValue color)
{
    m_window.setColor(c, color);
    // The code cells flicker and take the secret while hidden; nothing of it is told.
    if (c.kind != ControlKind::CodeCell || game::secretMayBeNamed(m_game.phase()))
        announce(c);
    followPhase();
}

void AnnouncingView::setBevelWidth(Control c, int width)
{
    m_window.setBevelWidth(c, width);
    followPhase();
}

void AnnouncingView::setSymbol(Control c, int symbol)
{
    m_window.setSymbol(c, symbol);
    followPhase();
}

void AnnouncingView::setFramed(Control c, bool framed)
{
    m_window.setFramed(c, framed);
    // The frame on the palette is the pick.
    if (framed && c.kind == ControlKind::PaletteCell)
        colorPicked();
    followPhase();
}

void AnnouncingView::setKeyFocus(Control c)
{
    m_window.setKeyFocus(c);
    // Assistive technology's focus goes with the keys, framed or not.
    announceFocus(c);
    followPhase();
}

void AnnouncingView::setPicture(Control c, game::Mark picture)
{
    m_window.setPicture(c, picture);
    announce(c);
    announce(m_index.marksRow(c.row));
    followPhase();
}

void AnnouncingView::setTop(Control c, int top)
{
    m_window.setTop(c, top);
    announce(c);
    followPhase();
}

void AnnouncingView::setHeight(Control c, int height)
{
    m_window.setHeight(c, height);
    followPhase();
}

void AnnouncingView::setText(Control c, const std::string &text)
{
    m_window.setText(c, text);
    announce(c);
    followPhase();
}

void AnnouncingView::setMenuEnabled(game::Menu item, bool enabled)
{
    m_window.setMenuEnabled(item, enabled);
    followPhase();
}

void AnnouncingView::setMenuChecked(game::Menu item, bool checked)
{
    m_window.setMenuChecked(item, checked);
    followPhase();
}

void AnnouncingView::setTimerRunning(game::GameTimer timer, bool running)
{
    m_window.setTimerRunning(timer, running);
    followPhase();
}

// A box opens its own event loop, in which a listener may look around: the
// board is told before the box opens.

void AnnouncingView::tell(const std::string &text)
{
    followPhase();
    m_window.tell(text);
}

void AnnouncingView::tellBeside(const std::string &text, Control cell)
{
    followPhase();
    m_window.tellBeside(text, cell);
}

bool AnnouncingView::ask(const game::Question &question)
{
    followPhase();
    return m_window.ask(question);
}

void AnnouncingView::reportError(const std::string &message)
{
    followPhase();
    m_window.reportError(message);
}

void AnnouncingView::announce(const std::string &text)
{
    followPhase();
    m_window.announce(text);
    if (!m_spoken && m_index.client())
        m_spoken = std::make_unique<SpokenLines>(m_index.client()->window());
    if (m_spoken)
        m_spoken->say(QString::fromStdString(text));
}
