#pragma once

#include <QFrame>
#include <QString>

#include <functional>

class QEnterEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

// A panel that behaves as a flat link button: flat while idle, raised with a
// wide bevel while the mouse is over it or it has the focus, lowered while the
// left button is held on it. It reaches the focus only through Tab or its own
// handlers (a press takes the focus in the mouse-down handler, not by Qt's
// click focus), so a form that replaces mouse-down also decides about focus.
//
// Each of the seven events (click, key-press, enter, exit, mouse-down,
// mouse-move, mouse-up) starts out with the button's built-in handler; a form
// replaces them one by one with the setOn...() calls. Mouse-enter and
// mouse-leave are notifications, not events, and cannot be replaced.
class TActiveButton : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int BWidthActive READ BWidthActive WRITE setBWidthActive)
    Q_PROPERTY(int BWidthInActive READ BWidthInActive WRITE setBWidthInActive)
    Q_PROPERTY(PanelBevel BevelOuterInActive READ BevelOuterInActive WRITE setBevelOuterInActive)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    enum class PanelBevel { None, Lowered, Raised };
    Q_ENUM(PanelBevel)

    using Handler = std::function<void()>;
    using KeyHandler = std::function<void(QKeyEvent *)>;
    using MouseHandler = std::function<void(QMouseEvent *)>;

    explicit TActiveButton(QWidget *parent = nullptr);

    int BWidthActive() const { return m_bWidthActive; }
    void setBWidthActive(int width);
    int BWidthInActive() const { return m_bWidthInActive; }
    void setBWidthInActive(int width);
    PanelBevel BevelOuterInActive() const { return m_bevelOuterInActive; }
    void setBevelOuterInActive(PanelBevel bevel);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // The look as it is painted now.
    int bevelWidth() const { return m_bevelWidth; }
    PanelBevel bevelOuter() const { return m_bevelOuter; }

    // The one flag for all buttons of the program: the left button is held
    // down on one of them.
    static bool isPressed() { return Pressed; }
    static void resetPressed() { Pressed = false; }

    // An empty handler leaves the event with no handler at all.
    void setOnClick(Handler handler) { m_onClick = std::move(handler); }
    void setOnKeyPress(KeyHandler handler) { m_onKeyPress = std::move(handler); }
    void setOnEnter(Handler handler) { m_onEnter = std::move(handler); }
    void setOnExit(Handler handler) { m_onExit = std::move(handler); }
    void setOnMouseDown(MouseHandler handler) { m_onMouseDown = std::move(handler); }
    void setOnMouseMove(MouseHandler handler) { m_onMouseMove = std::move(handler); }
    void setOnMouseUp(MouseHandler handler) { m_onMouseUp = std::move(handler); }

    // Fires the click event, as a release over the button or Enter does.
    void Click();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void builtInClick();
    void builtInKeyPress(QKeyEvent *event);
    void builtInEnter();
    void builtInExit();
    void builtInMouseDown(QMouseEvent *event);
    void builtInMouseMove(QMouseEvent *event);
    void builtInMouseUp(QMouseEvent *event);

    void mouseEntered();
    void mouseLeft();
    void Activate();
    void Deactivate();
    bool canTakeFocus() const;
    bool formHasDefaultButton() const;
    void setBevelWidth(int width);
    void setBevelOuter(PanelBevel bevel);

    static inline bool Pressed = false;

    int m_bWidthActive = 3;
    int m_bWidthInActive = 1;
    PanelBevel m_bevelOuterInActive = PanelBevel::Raised;
    int m_bevelWidth = 1;
    PanelBevel m_bevelOuter = PanelBevel::Raised;
    bool MouseInside = false;
    // A left press on this button not yet released; a release over the
    // button then counts as a click.
    bool m_clickPending = false;
    // Where the mouse was at the last move with a button held.
    bool m_heldInside = false;
    QString m_caption;

    Handler m_onClick;
    KeyHandler m_onKeyPress;
    Handler m_onEnter;
    Handler m_onExit;
    MouseHandler m_onMouseDown;
    MouseHandler m_onMouseMove;
    MouseHandler m_onMouseUp;
};
