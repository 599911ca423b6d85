/*
 * Presents a hover button to Qt's accessibility layer, taking its name from the caption and adding
 * a press action. Other texts and actions fall through to QAccessibleWidget.
 */
#include "about/tactivebuttonaccessible.h"

#include "about/tactivebutton.h"

#include <QPointer>
#include <QTimer>

TActiveButtonAccessible::TActiveButtonAccessible(TActiveButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

QAccessibleInterface *TActiveButtonAccessible::factory(const QString &, QObject *object)
{
    if (auto *button = qobject_cast<TActiveButton *>(object))
        return new TActiveButtonAccessible(button);
    // Null leaves any other kind of object to Qt's remaining factories.
    return nullptr;
}

TActiveButton *TActiveButtonAccessible::button() const
{
    // The cast holds because the constructor accepts nothing but a TActiveButton.
    return static_cast<TActiveButton *>(widget());
}

QString TActiveButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return button()->caption();
    return QAccessibleWidget::text(t);
}

QStringList TActiveButtonAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    names.prepend(pressAction());
    return names;
}

void TActiveButtonAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Click() does not look at the enabled state itself, so a disabled button is stopped here.
    if (!button()->isEnabled())
        return;
    // A click may open a message box with an event loop of its own; clicking
    // from the event loop lets the caller hear back first.
    QTimer::singleShot(0, button(), [b = QPointer<TActiveButton>(button())] {
        if (b)
            b->Click();
    });
}

QStringList TActiveButtonAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction())
        return {};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
