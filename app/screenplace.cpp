#include "app/screenplace.h"

#include "game/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The frame the window manager has put round the window, asked of the
// window system itself: the widget's own idea of it may not have caught up
// with the manager yet.
QMargins frameMargins(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

QPoint frameTopLeft(
    const QWidget &window, const QScreen &screen, const QMargins &frame, const FramePlace &where)
{
    return where(window.size().grownBy(frame), screen.availableGeometry());
}

// The window is placed by its client area, which the manager then frames
// where it stands: a top-level widget's plain position would count the frame
// or not depending on whether Qt had seen the frame yet.
void place(QWidget &window, const QScreen &screen, const QMargins &frame, const FramePlace &where)
{
    const QPoint at = frameTopLeft(window, screen, frame, where);
    window.setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window.size()));
}

// Waits for the window's first expose and places it again there if its real
// frame or its size has moved it off its place; then it goes.
class PlaceWhenFramed : public QObject
{
public:
    PlaceWhenFramed(QWidget &window, QScreen &screen, FramePlace where)
        : QObject(&window)
        , m_window(&window)
        , m_screen(&screen)
        , m_where(std::move(where))
    {
        if (QWindow *handle = window.windowHandle())
            handle->installEventFilter(this);
        else
            window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_window->removeEventFilter(this);
            if (QWindow *handle = m_window->windowHandle())
                handle->installEventFilter(this);
        } else if (watched != m_window && event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            if (m_window && m_screen) {
                const QMargins frame = frameMargins(*m_window);
                const QPoint frameAt = m_window->geometry().topLeft() - QPoint(frame.left(), frame.top());
                if (frameTopLeft(*m_window, *m_screen, frame, m_where) != frameAt)
                    place(*m_window, *m_screen, frame, m_where);
            }
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QScreen> m_screen;
    FramePlace m_where;
};

} // namespace

void placeOnScreen(QWidget &window, const QWidget *reference, FramePlace where)
{
    QScreen *screen = reference != nullptr ? reference->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QMargins known = frameMargins(window);
    place(window, *screen, known.isNull() && reference != nullptr ? frameMargins(*reference) : known, where);
    if (known.isNull())
        new PlaceWhenFramed(window, *screen, std::move(where));
}

QPoint centredFrame(const QSize &frame, const QRect &area)
{
    const game::ScreenPoint at = game::centredPlace(
        {area.x(), area.y(), area.width(), area.height()}, frame.width(), frame.height());
    return {at.x, at.y};
}

void centreOnScreen(QWidget &window, const QWidget *reference)
{
    placeOnScreen(window, reference, centredFrame);
}
