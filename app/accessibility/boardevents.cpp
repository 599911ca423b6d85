/*
 * Turns board changes into accessibility events. The change methods look up their object in the
 * board index and pass it to raise, which tells the observer first and Qt only while accessibility
 * is active. Spoken lines go to a SpokenLines object instead.
 */
#include "app/accessibility/boardevents.h"

#include "app/boardindex.h"

#include <QWidget>

BoardEvents::BoardEvents(const BoardIndex &index, std::function<void()> listenerCame)
    : m_index(index)
    , m_listenerCame(std::move(listenerCame))
{
    // Qt keeps this bare pointer, so the destructor has to remove it.
    QAccessible::installActivationObserver(this);
}

BoardEvents::~BoardEvents()
{
    QAccessible::removeActivationObserver(this);
}

void BoardEvents::accessibilityActiveChanged(bool active)
{
    // Only switching on is passed along; an empty callback is allowed.
    if (active && m_listenerCame)
        m_listenerCame();
}

bool BoardEvents::listening() const
{
    // An observer counts as a listener even with accessibility off, since raise still calls it.
    return QAccessible::isActive() || m_observer;
}

bool BoardEvents::boardHasFocus() const
{
    return m_index.client() && m_index.client()->hasFocus();
}

void BoardEvents::raise(QObject *object, QAccessible::Event type) const
{
    if (m_observer)
        m_observer(object, type);
    // With no assistive technology listening the event would go nowhere, but
    // the toolkit would still build the object's interface to send it.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

void BoardEvents::nameChanged(game::Control control)
{
    raise(m_index.control(control), QAccessible::NameChanged);
}

void BoardEvents::marksNameChanged(int row)
{
    raise(m_index.marksRow(row), QAccessible::NameChanged);
}

void BoardEvents::clockBarDescriptionChanged()
{
    raise(m_index.clockBar(), QAccessible::DescriptionChanged);
}

void BoardEvents::descriptionChanged(game::Control cell)
{
    raise(m_index.control(cell), QAccessible::DescriptionChanged);
}

void BoardEvents::focusMoved(game::Control cell)
{
    raise(m_index.control(cell), QAccessible::Focus);
}

void BoardEvents::speak(const std::string &line)
{
    // Without a client the line is dropped and the next call tries again; once made, the same
    // object speaks every later line.
    if (!m_spoken && m_index.client())
        m_spoken = std::make_unique<SpokenLines>(m_index.client()->window());
    if (m_spoken)
        m_spoken->say(QString::fromStdString(line));
}
