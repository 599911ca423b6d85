#pragma once

#include "game/controls.h"

#include <QtGlobal>

#include <functional>

class BoardIndex;
namespace game {
class Game;
}

QT_BEGIN_NAMESPACE
class QAccessibleInterface;
class QObject;
class QString;
QT_END_NAMESPACE

// Gives the board's objects their accessible interfaces: the client area, the
// row groups of the marks and every control, read from the board index and the
// game and pressed through the window's own press. Objects that are not the
// board's (menus, message boxes, the About dialog) are left to Qt. One per
// window, for the window's life.
class BoardAccessibility
{
public:
    using Press = std::function<void(game::Control)>;

    BoardAccessibility(const BoardIndex &index, const game::Game &game, Press press);
    ~BoardAccessibility();
    BoardAccessibility(const BoardAccessibility &) = delete;
    BoardAccessibility &operator=(const BoardAccessibility &) = delete;

    // Once the board is built: Qt asks for a widget's interface as soon as the
    // widget is created, before the index knows what the widget stands for,
    // and such an early interface is a plain one. This drops those, so the
    // next question gets the board's own. While no assistive technology has
    // switched accessibility on, nobody reads the interfaces, and the pass
    // waits for the switch (which comes before the first client's question).
    void adoptBoard();

private:
    friend class AccessibilityActivation;
    void dropPlainInterfaces() const;

    static QAccessibleInterface *factory(const QString &key, QObject *object);
    QAccessibleInterface *interfaceFor(QObject *object) const;
    bool isBoardObject(const QObject *object) const;

    const BoardIndex &m_index;
    const game::Game &m_game;
    Press m_press;
    bool m_built = false;
};
