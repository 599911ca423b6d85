#pragma once

#include <QAccessibleWidget>

QT_BEGIN_NAMESPACE
class QComboBox;
QT_END_NAMESPACE

// A combo box whose items are only chosen, never typed, as assistive
// technology sees it: a combo box named by its label, whose text is the item
// chosen, so that a screen reader tells the choice with the label ("Palette
// size: combo box, 8") as the focus comes to it and as the choice changes.
// The toolkit's own interface shows the chosen item only as the name, which a
// label hides, and offers no text and no selection a reader could take the
// choice from.
class ChoiceAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ChoiceAccessible(QComboBox *box);

    // Makes every combo box built from now on that takes no typing one of these.
    static void install();

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // The chosen item as a text that cannot be edited or selected.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QComboBox *box() const;
};
