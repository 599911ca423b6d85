#pragma once

#include "game/controls.h"

#include <QAccessibleWidget>

class TForm1;

// What assistive technology sees of one control of the board. The role comes
// from the kind of control; the name is read from the game each time it is
// asked (see game/boardnames.h), so it never goes stale. Guess cells, palette cells
// and the submit button can be pressed: the press does what a mouse click on
// them does, through the same handlers and with the same refusals.
class BoardAccessible : public QAccessibleWidget
{
public:
    BoardAccessible(QWidget *widget, TForm1 &form, game::Control control);

    // The factory that gives the board's controls their interfaces; every
    // other object is left to Qt.
    static QAccessibleInterface *factory(const QString &key, QObject *object);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QAccessibleInterface *parent() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    bool pressable() const;

    TForm1 &m_form;
    game::Control m_control;
};
