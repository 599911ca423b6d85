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

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

about::MouseButton buttonOf(const QMouseEvent *event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        return about::MouseButton::Left;
    case Qt::MiddleButton:
        return about::MouseButton::Middle;
    default:
        return about::MouseButton::Right;
    }
}

} // namespace

TActiveButton::TActiveButton(QWidget *parent)
    : QFrame(parent)
    , m_behaviour(*this)
{
    resize(about::ActiveButton::DefaultWidth, about::ActiveButton::DefaultHeight);
    // Tab only: a press takes the focus in the mouse-down handler, after the
    // bevel has been lowered, and not before it as Qt's click focus would.
    setFocusPolicy(Qt::TabFocus);
    // The behaviour learns that the mouse came in from its first move, so
    // moves have to arrive with no button held.
    setMouseTracking(true);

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

void TActiveButton::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QSize TActiveButton::sizeHint() const
{
    return {about::ActiveButton::DefaultWidth, about::ActiveButton::DefaultHeight};
}

void TActiveButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect area = rect();
    // No face of its own: the parent shows through, so a flat button is just
    // its caption on the page, whatever colour the style gives the page.

    if (bevelOuter() != PanelBevel::None) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const bool raised = bevelOuter() == PanelBevel::Raised;
        const QColor topLeft = raised ? light : dark;
        const QColor bottomRight = raised ? dark : light;
        // One ring a pixel wide per unit of bevel width, lit from the top left.
        for (int ring = 0; ring < bevelWidth() && area.width() > 1 && area.height() > 1; ++ring) {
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
    m_behaviour.mousePressed(buttonOf(event));
}

void TActiveButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_behaviour.mouseReleased(buttonOf(event), rect().contains(event->position().toPoint()));
}

void TActiveButton::mouseMoveEvent(QMouseEvent *event)
{
    // While a mouse button is held, Qt keeps sending moves to this button
    // wherever the mouse goes; with none held, only while it is over it.
    const QPoint screen = event->globalPosition().toPoint();
    m_behaviour.mouseMoved({screen.x(), screen.y()}, rect().contains(event->position().toPoint()));
}

void TActiveButton::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
    // A form's default button takes Enter before the focused control sees it.
    // Ignoring the key lets it travel up to the dialog, which clicks that button.
    if (isEnterKey(event) && formHasDefaultButton()) {
        return;
    }
    const int key = isEnterKey(event) ? about::ActiveButton::EnterKey : event->key();
    if (m_behaviour.keyPressed(key)) {
        event->accept();
    }
}

void TActiveButton::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    // Coming back from a popup menu is no new focus for the form.
    if (event->reason() == Qt::PopupFocusReason) {
        return;
    }
    m_behaviour.focusReceived();
}

void TActiveButton::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    // When another window (a message box, say) comes to the front, the button
    // stays the form's focused control and keeps its look.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    m_behaviour.focusLost();
}

// Qt's enter events are left alone: Qt sends one at the release of a button
// held elsewhere, before the mouse has moved, and the behaviour hears of
// entering from the first move instead.
void TActiveButton::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    m_behaviour.mouseLeft();
}

bool TActiveButton::canTakeFocus() const
{
    // Both account for every parent up to the window.
    return isVisible() && isEnabled();
}

void TActiveButton::takeFocus()
{
    setFocus(Qt::OtherFocusReason);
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
