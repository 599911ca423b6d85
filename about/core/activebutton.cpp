/*
 * Turns the pointer, key and focus calls of a toolkit's skin into the bevel to be painted. A
 * public call does its own bookkeeping, then runs the replaceable handler of its event, at first
 * the matching builtIn...() method. Activate(), Deactivate() and the press and release handlers
 * settle the look, and the two bevel setters report only real changes to the host. Pressed and
 * LastPointer are shared by all buttons, so a press on one alters how the others react.
 */
#include "about/core/activebutton.h"

namespace about {

ActiveButton::ActiveButton(ActiveButtonHost &host)
    : m_host(host)
{
    m_onClick = [this] { builtInClick(); };
    m_onKeyPress = [this](int key) { return builtInKeyPress(key); };
    m_onEnter = [this] { builtInEnter(); };
    m_onExit = [this] { builtInExit(); };
    m_onMouseDown = [this](MouseButton button) { builtInMouseDown(button); };
    m_onMouseMove = [this] { builtInMouseMove(); };
    m_onMouseUp = [this](MouseButton button) { builtInMouseUp(button); };
}

void ActiveButton::resetPressed()
{
    Pressed = false;
    LastPointer.reset();
}

void ActiveButton::setBWidthActive(int width)
{
    m_bWidthActive = width;
    if (m_host.focused() || MouseInside) {
        setBevelWidth(width);
    }
}

void ActiveButton::setBWidthInActive(int width)
{
    m_bWidthInActive = width;
    // Deactivate() leaves a focused button alone, so there the new width waits until the button
    // next goes idle.
    if (!MouseInside) {
        Deactivate();
    }
}

void ActiveButton::setBevelOuterInActive(PanelBevel bevel)
{
    m_bevelOuterInActive = bevel;
    if (!MouseInside) {
        Deactivate();
    }
}

void ActiveButton::Click()
{
    if (m_onClick) {
        m_onClick();
    }
}

bool ActiveButton::keyPressed(int key)
{
    return m_onKeyPress && m_onKeyPress(key);
}

void ActiveButton::focusReceived()
{
    if (m_onEnter) {
        m_onEnter();
    }
}

void ActiveButton::focusLost()
{
    if (m_onExit) {
        m_onExit();
    }
}

void ActiveButton::mousePressed(MouseButton button)
{
    if (button == MouseButton::Left) {
        m_clickPending = true;
    }
    // A press proves the pointer is here even if no move came first, so dragging off afterwards
    // counts as a crossing.
    m_pointerOver = true;
    if (m_onMouseDown) {
        m_onMouseDown(button);
    }
}

void ActiveButton::mouseReleased(MouseButton button, bool over)
{
    // Worked out before the pending flag is cleared. A left press dragged off and released outside
    // gives no click, yet mouse-up still runs.
    const bool click = button == MouseButton::Left && m_clickPending && over;
    if (button == MouseButton::Left) {
        m_clickPending = false;
    }
    // This local copy outlives the button: if the click handler destroys it, m_alive goes too and
    // no member is touched afterwards.
    const std::weak_ptr<bool> alive = m_alive;
    if (click) {
        Click();
    }
    if (!alive.expired() && m_onMouseUp) {
        m_onMouseUp(button);
    }
}

void ActiveButton::mouseMoved(Point screen, bool over)
{
    if (LastPointer == screen) {
        return;
    }
    LastPointer = screen;
    // Only the button holding the capture hears of crossings while a mouse
    // button is held, so coming back onto it keeps it lowered (Pressed is set).
    if (over != m_pointerOver) {
        m_pointerOver = over;
        if (over) {
            mouseEntered();
        } else {
            mouseLeaving();
        }
    }
    if (m_onMouseMove) {
        m_onMouseMove();
    }
}

void ActiveButton::mouseLeft()
{
    m_pointerOver = false;
    mouseLeaving();
}

void ActiveButton::mouseEntered()
{
    // MouseInside stays false in this branch, so builtInMouseMove() keeps calling Activate() on
    // the moves that follow.
    if (Pressed) {
        setBevelOuter(PanelBevel::Lowered);
    } else {
        MouseInside = true;
        Activate();
    }
}

void ActiveButton::mouseLeaving()
{
    MouseInside = false;
    Deactivate();
}

void ActiveButton::builtInClick()
{
    if (m_host.canTakeFocus()) {
        m_host.takeFocus();
    }
}

bool ActiveButton::builtInKeyPress(int key)
{
    if (key == EnterKey && m_host.focused()) {
        Click();
        return true;
    }
    return false;
}

void ActiveButton::builtInEnter()
{
    if (m_host.canTakeFocus()) {
        m_host.takeFocus();
        Activate();
    }
}

void ActiveButton::builtInExit()
{
    Deactivate();
}

void ActiveButton::builtInMouseDown(MouseButton button)
{
    // Pressed has to be set before the focus is taken: that can come back through focusReceived()
    // to Activate(), which would otherwise raise the lowered bevel.
    if (button == MouseButton::Left) {
        setBevelOuter(PanelBevel::Lowered);
        Pressed = true;
    }
    if (m_host.canTakeFocus()) {
        m_host.takeFocus();
    }
}

void ActiveButton::builtInMouseMove()
{
    // Only a button the mouse has not entered, or has entered while another
    // one was held, needs this; inside, moving changes nothing.
    if (!MouseInside) {
        Activate();
    }
}

void ActiveButton::builtInMouseUp(MouseButton)
{
    // Flat again even with the mouse still over it, until it leaves and comes back.
    setBevelOuter(m_bevelOuterInActive);
    Pressed = false;
}

void ActiveButton::Activate()
{
    setBevelWidth(m_bWidthActive);
    // Pressed may belong to another button; this one then gets the wide bevel but is not raised.
    if (m_bevelOuter != PanelBevel::Raised && !Pressed) {
        setBevelOuter(PanelBevel::Raised);
    }
}

void ActiveButton::Deactivate()
{
    // Focus outranks the pointer. On focusLost() the host must already answer false here, or the
    // button keeps its active look.
    if (m_host.focused()) {
        return;
    }
    setBevelWidth(m_bWidthInActive);
    setBevelOuter(m_bevelOuterInActive);
}

void ActiveButton::setBevelWidth(int width)
{
    if (m_bevelWidth != width) {
        m_bevelWidth = width;
        m_host.lookChanged();
    }
}

void ActiveButton::setBevelOuter(PanelBevel bevel)
{
    if (m_bevelOuter != bevel) {
        m_bevelOuter = bevel;
        m_host.lookChanged();
    }
}

} // namespace about
