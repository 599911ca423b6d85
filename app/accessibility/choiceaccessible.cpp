/*
 * Replaces the toolkit's interface for combo boxes that take no typing. Once install has
 * registered choiceFactory, Qt asks it for an interface when an object needs one, and a null
 * answer leaves the object to the other factories. Name, value and the text interface all read the
 * box's current text at the moment of the call, so there is no copy to keep in step.
 */
#include "app/accessibility/choiceaccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

QAccessibleInterface *choiceFactory(const QString &, QObject *object)
{
    auto *box = qobject_cast<QComboBox *>(object);
    if (box && !box->isEditable())
        return new ChoiceAccessible(box);
    return nullptr;
}

} // namespace

ChoiceAccessible::ChoiceAccessible(QComboBox *box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

void ChoiceAccessible::install()
{
    // A local static is initialised once, so calling install again registers no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(&choiceFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QComboBox *ChoiceAccessible::box() const
{
    return static_cast<QComboBox *>(widget());
}

void *ChoiceAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the text base is needed before the pointer becomes void: that base lies at
    // another address than the first one, and the caller casts straight back to it.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ChoiceAccessible::text(QAccessible::Text t) const
{
    // The name is the chosen item, as the toolkit's own combo box has it; a
    // reader puts the label in front.
    if (t == QAccessible::Name || t == QAccessible::Value)
        return box()->currentText();
    return QAccessibleWidget::text(t);
}

QAccessible::State ChoiceAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    const bool open = box()->view() && box()->view()->isVisible();
    s.expanded = open;
    s.collapsed = !open;
    return s;
}

// The list that drops down, as the toolkit's own combo box has it.
int ChoiceAccessible::childCount() const
{
    return box()->view() ? 1 : 0;
}

QAccessibleInterface *ChoiceAccessible::child(int index) const
{
    return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
}

int ChoiceAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child && box()->view() && child->object() == box()->view() ? 0 : -1;
}

QStringList ChoiceAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void ChoiceAccessible::doAction(const QString &actionName)
{
    // Both actions open the list and leave the choice as it is; other names are ignored.
    if (actionName == showMenuAction() || actionName == pressAction())
        box()->showPopup();
}

void ChoiceAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString ChoiceAccessible::text(int startOffset, int endOffset) const
{
    // The end offset is exclusive: for "Large", 1 to 3 becomes mid(1, 2), which is "ar".
    return box()->currentText().mid(startOffset, endOffset - startOffset);
}

int ChoiceAccessible::characterCount() const
{
    return static_cast<int>(box()->currentText().size());
}

QString ChoiceAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    // With no formatting to report, the whole text counts as one run, 0 to 5 for "Large".
    return {};
}
