#include "about/tactivebutton.h"

#include "about/tactivebuttonaccessible.h"

#include <QAccessible>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int DefaultWidth = 73;
constexpr int DefaultHeight = 25;

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

TActiveButton::TActiveButton(QWidget *parent)
    : QFrame(parent)
{
    resize(DefaultWidth, DefaultHeight);
    // Tab only: a press takes the focus in the mouse-down handler, after the
    // bevel has been lowered, and not before it as Qt's click focus would.
    setFocusPolicy(Qt::TabFocus);
    // Mouse-move has to arrive with no button held, to activate the button
    // under the mouse after a release elsewhere.
    setMouseTracking(true);

    m_onClick = [this] { builtInClick(); };
    m_onKeyPress = [this](QKeyEvent *event) { builtInKeyPress(event); };
    m_onEnter = [this] { builtInEnter(); };
    m_onExit = [this] { builtInExit(); };
    m_onMouseDown = [this](QMouseEvent *event) { builtInMouseDown(event); };
    m_onMouseMove = [this](QMouseEvent *event) { builtInMouseMove(event); };
    m_onMouseUp = [this](QMouseEvent *event) { builtInMouseUp(event); };

    // A button with a role and a press action for assistive technology. Qt may
    // have made a plain interface for the frame while the frame was being
    // built; that one is dropped for the button's own.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&TActiveButtonAccessible::factory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this);
    if (iface && !dynamic_cast<TActiveButtonAccessible *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void TActiveButton::setBWidthActive(int width)
{
    m_bWidthActive = width;
    if (hasFocus() || MouseInside) {
        setBevelWidth(width);
    }
}

void TActiveButton::setBWidthInActive(int width)
{
    m_bWidthInActive = width;
    if (!MouseInside) {
        Deactivate();
    }
}

void TActiveButton::setBevelOuterInActive(PanelBevel bevel)
{
    m_bevelOuterInActive = bevel;
    if (!MouseInside) {
        Deactivate();
    }
}

void TActiveButton::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TActiveButton::Click()
{
    if (m_onClick) {
        m_onClick();
    }
}

QSize TActiveButton::sizeHint() const
{
    return {DefaultWidth, DefaultHeight};
}

void TActiveButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect area = rect();
    // No face of its own: the parent shows through, so a flat button is just
    // its caption on the page, whatever colour the style gives the page.

    if (m_bevelOuter != PanelBevel::None) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const bool raised = m_bevelOuter == PanelBevel::Raised;
        const QColor topLeft = raised ? light : dark;
        const QColor bottomRight = raised ? dark : light;
        // One ring a pixel wide per unit of bevel width, lit from the top left.
        for (int ring = 0; ring < m_bevelWidth && area.width() > 1 && area.height() > 1; ++ring) {
            painter.setPen(topLeft);
            painter.drawLine(area.topLeft(), area.topRight() - QPoint(1, 0));
            painter.drawLine(area.topLeft(), area.bottomLeft() - QPoint(0, 1));
            painter.setPen(bottomRight);
            painter.drawLine(area.topRight(), area.bottomRight());
            painter.drawLine(area.bottomLeft(), area.bottomRight());
            area.adjust(1, 1, -1, -1);
        }
    }

    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}

void TActiveButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_clickPending = true;
    }
    m_heldInside = true;
    if (m_onMouseDown) {
        m_onMouseDown(event);
    }
}

void TActiveButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    const bool click = left && m_clickPending && rect().contains(event->position().toPoint());
    if (left) {
        m_clickPending = false;
    }
    // The click comes before mouse-up, so a click that opens a message box
    // runs while the button still looks pressed.
    const QPointer<TActiveButton> self(this);
    if (click) {
        Click();
    }
    if (self && m_onMouseUp) {
        m_onMouseUp(event);
    }
}

void TActiveButton::mouseMoveEvent(QMouseEvent *event)
{
    // While a mouse button is held, Qt keeps sending moves to this button but
    // no leave or enter when the mouse crosses its edge; the press look needs
    // both, so the crossing is noticed here.
    if (event->buttons() != Qt::NoButton) {
        const bool inside = rect().contains(event->position().toPoint());
        if (inside != m_heldInside) {
            m_heldInside = inside;
            if (inside) {
                mouseEntered();
            } else {
                mouseLeft();
            }
        }
    }
    if (m_onMouseMove) {
        m_onMouseMove(event);
    }
}

void TActiveButton::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
    // A form's default button takes Enter before the focused control sees it.
    // Ignoring the key lets it travel up to the dialog, which clicks that button.
    if (isEnterKey(event) && formHasDefaultButton()) {
        return;
    }
    if (m_onKeyPress) {
        m_onKeyPress(event);
    }
}

void TActiveButton::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    // Coming back from a popup menu is no new focus for the form.
    if (event->reason() == Qt::PopupFocusReason) {
        return;
    }
    if (m_onEnter) {
        m_onEnter();
    }
}

void TActiveButton::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    // When another window (a message box, say) comes to the front, the button
    // stays the form's focused control and keeps its look.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    if (m_onExit) {
        m_onExit();
    }
}

void TActiveButton::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    mouseEntered();
}

void TActiveButton::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    mouseLeft();
}

void TActiveButton::mouseEntered()
{
    // Only the held button hears of crossings while the left button is down,
    // so coming back onto it keeps it pressed.
    if (Pressed) {
        setBevelOuter(PanelBevel::Lowered);
    } else {
        MouseInside = true;
        Activate();
    }
}

void TActiveButton::mouseLeft()
{
    MouseInside = false;
    Deactivate();
}

void TActiveButton::builtInClick()
{
    if (canTakeFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
}

void TActiveButton::builtInKeyPress(QKeyEvent *event)
{
    if (isEnterKey(event) && hasFocus()) {
        event->accept();
        Click();
    }
}

void TActiveButton::builtInEnter()
{
    if (canTakeFocus()) {
        setFocus(Qt::OtherFocusReason);
        Activate();
    }
}

void TActiveButton::builtInExit()
{
    Deactivate();
}

void TActiveButton::builtInMouseDown(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        setBevelOuter(PanelBevel::Lowered);
        Pressed = true;
    }
    if (canTakeFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
}

void TActiveButton::builtInMouseMove(QMouseEvent *)
{
    // Only a button the mouse has not entered, or has entered while another
    // one was held, needs this; inside, moving changes nothing.
    if (!MouseInside) {
        Activate();
    }
}

void TActiveButton::builtInMouseUp(QMouseEvent *)
{
    // Flat again even with the mouse still over it, until it leaves and comes back.
    setBevelOuter(m_bevelOuterInActive);
    Pressed = false;
}

void TActiveButton::Activate()
{
    setBevelWidth(m_bWidthActive);
    if (m_bevelOuter != PanelBevel::Raised && !Pressed) {
        setBevelOuter(PanelBevel::Raised);
    }
}

void TActiveButton::Deactivate()
{
    if (hasFocus()) {
        return;
    }
    setBevelWidth(m_bWidthInActive);
    setBevelOuter(m_bevelOuterInActive);
}

bool TActiveButton::canTakeFocus() const
{
    // Both account for every parent up to the window.
    return isVisible() && isEnabled();
}

bool TActiveButton::formHasDefaultButton() const
{
    const auto *dialog = qobject_cast<const QDialog *>(window());
    if (dialog == nullptr) {
        return false;
    }
    const auto buttons = dialog->findChildren<QPushButton *>();
    return std::any_of(buttons.cbegin(), buttons.cend(), [](const QPushButton *button) {
        return button->isDefault() && button->isVisible();
    });
}

void TActiveButton::setBevelWidth(int width)
{
    if (m_bevelWidth != width) {
        m_bevelWidth = width;
        update();
    }
}

void TActiveButton::setBevelOuter(PanelBevel bevel)
{
    if (m_bevelOuter != bevel) {
        m_bevelOuter = bevel;
        update();
    }
}
