#pragma once

#include "game/controls.h"

#include <QAccessibleWidget>

#include <functional>

class BoardIndex;
namespace game {
class Game;
}

// What assistive technology sees of one control of the board. The role comes
// from the kind of control; the name is read from the game each time it is
// asked (game/boardnames.h), so it never goes stale. Guess cells, palette
// cells and the submit button can be pressed: the press goes to the window,
// which does what a mouse click does, through the same handlers and with the
// same refusals.
class BoardAccessible : public QAccessibleWidget
{
public:
    using Press = std::function<void(game::Control)>;

    BoardAccessible(
        QWidget *widget, const BoardIndex &index, const game::Game &game, Press press, game::Control control);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QAccessibleInterface *parent() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    bool pressable() const;

    const BoardIndex &m_index;
    const game::Game &m_game;
    Press m_press;
    game::Control m_control;
};
