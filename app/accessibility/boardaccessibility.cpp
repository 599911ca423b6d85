/*
 * Gives Qt the board's own accessible interfaces instead of its plain widget ones. One factory and
 * one activation observer serve the program; the factory asks each registered board in turn until
 * one knows the object. Plain interfaces that Qt cached before a board was built are deleted once
 * that board is built and accessibility is on, whichever comes last.
 */
#include "app/accessibility/boardaccessibility.h"

#include "app/accessibility/boardaccessible.h"
#include "app/accessibility/boardclientaccessible.h"
#include "app/accessibility/boardgroupaccessible.h"
#include "app/boardindex.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// The boards of the windows alive now; the factory asks each in turn.
std::vector<BoardAccessibility *> &boards()
{
    static std::vector<BoardAccessibility *> list;
    return list;
}

// Whether accessibility is switched on, as last heard: while it is, every
// board built is adopted at once.
bool switchedOn = false;

} // namespace

// Hears accessibility being switched on (a client connecting to the
// accessibility bus) and adopts the boards built before that.
class AccessibilityActivation : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        switchedOn = active;
        if (!active)
            return;
        // A board not yet built is skipped, as its index may have no client to walk; adoptBoard
        // sees to it later through switchedOn.
        for (const BoardAccessibility *board : boards()) {
            if (board->m_built)
                board->dropPlainInterfaces();
        }
    }
};

BoardAccessibility::BoardAccessibility(const BoardIndex &index, const game::Game &game, Press press)
    : m_index(index)
    , m_game(game)
    , m_press(std::move(press))
{
    // Installed once for the program: later windows reuse it.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&BoardAccessibility::factory);
        static AccessibilityActivation activation;
        QAccessible::installActivationObserver(&activation);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // The list holds bare pointers, so the destructor must take this one out before the factory
    // runs again.
    boards().push_back(this);
}

BoardAccessibility::~BoardAccessibility()
{
    auto &list = boards();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

QAccessibleInterface *BoardAccessibility::factory(const QString &, QObject *object)
{
    if (!object)
        return nullptr;
    for (const BoardAccessibility *board : boards()) {
        if (QAccessibleInterface *iface = board->interfaceFor(object))
            return iface;
    }
    // Null sends Qt on to its other factories, which is how menus and dialogs keep their usual
    // interfaces.
    return nullptr;
}

QAccessibleInterface *BoardAccessibility::interfaceFor(QObject *object) const
{
    if (object == m_index.client())
        return new BoardClientAccessible(m_index.client(), m_index);
    if (const std::optional<BoardIndex::GroupOf> g = m_index.groupOf(object))
        return new BoardGroupAccessible(object, m_index, m_game, g->group, g->row);
    if (const std::optional<game::Control> c = m_index.controlOf(object))
        return new BoardAccessible(m_index.control(*c), m_index, m_game, m_press, *c);
    return nullptr;
}

bool BoardAccessibility::isBoardObject(const QObject *object) const
{
    // Must accept the same objects as interfaceFor: one missed here would keep its plain
    // interface.
    return object == m_index.client() || m_index.groupOf(object) || m_index.controlOf(object);
}

void BoardAccessibility::adoptBoard()
{
    // Set even while accessibility is off, so that a later switch finds this board ready to adopt.
    m_built = true;
    if (QAccessible::isActive() || switchedOn)
        dropPlainInterfaces();
}

void BoardAccessibility::dropPlainInterfaces() const
{
    // The client heads the list because findChildren returns only what lies beneath it, at any
    // depth.
    QObjectList objects{m_index.client()};
    objects += m_index.client()->findChildren<QObject *>();
    for (QObject *o : std::as_const(objects)) {
        if (!isBoardObject(o))
            continue;
        // An object with no interface yet gets one here through the factory, so it is already the
        // board's own and stays.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o);
        if (!iface)
            continue;
        const bool ours = dynamic_cast<BoardAccessible *>(iface)
            || dynamic_cast<BoardClientAccessible *>(iface) || dynamic_cast<BoardGroupAccessible *>(iface);
        // Deleting it clears Qt's cache entry, and the next query runs the factory again.
        if (!ours)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}
