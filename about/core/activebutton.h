#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace about {

enum class PanelBevel { None, Lowered, Raised };
enum class MouseButton { Left, Right, Middle };

// What the behaviour needs from the control it drives. A skin (one per
// toolkit) implements it in a line or two per call.
class ActiveButtonHost
{
public:
    virtual ~ActiveButtonHost() = default;
    virtual bool focused() const = 0;
    // The control and all its parents up to its window are visible and enabled.
    virtual bool canTakeFocus() const = 0;
    virtual void takeFocus() = 0;
    // The bevel width or the outer bevel changed: paint the control again.
    virtual void lookChanged() = 0;
};

// How a flat link button behaves: flat while idle, raised with a wide bevel
// while the mouse is over it or it has the focus, lowered while the left
// button is held on it. Plain C++, so every toolkit's skin shares it; the
// skin turns its toolkit's events into the calls below and paints the look.
//
// Each of the seven events (click, key-press, enter, exit, mouse-down,
// mouse-move, mouse-up) starts out with the button's built-in handler; a form
// replaces them one by one with the setOn...() calls, and an empty handler
// leaves the event with none. Mouse-enter and mouse-leave are notifications,
// not events, and cannot be replaced.
//
// The mouse capture is the toolkit's: while a button is held on one control,
// that control alone hears of the pointer, and crossing its edge is noticed
// here from the moves. Entering is noticed from the first move over the
// control, never from a toolkit's enter message, so a release over another
// button changes nothing there until the mouse moves.
class ActiveButton
{
public:
    using Handler = std::function<void()>;
    // Returns whether the key was used (it goes no further then).
    using KeyHandler = std::function<bool(int key)>;
    using MouseHandler = std::function<void(MouseButton)>;

    static constexpr int DefaultWidth = 73;
    static constexpr int DefaultHeight = 25;
    static constexpr int EnterKey = 13;

    struct Point
    {
        int x = 0;
        int y = 0;
        friend bool operator==(const Point &, const Point &) = default;
    };

    explicit ActiveButton(ActiveButtonHost &host);
    ActiveButton(const ActiveButton &) = delete;
    ActiveButton &operator=(const ActiveButton &) = delete;

    int BWidthActive() const { return m_bWidthActive; }
    void setBWidthActive(int width);
    int BWidthInActive() const { return m_bWidthInActive; }
    void setBWidthInActive(int width);
    PanelBevel BevelOuterInActive() const { return m_bevelOuterInActive; }
    void setBevelOuterInActive(PanelBevel bevel);

    // The look as it is to be painted now.
    int bevelWidth() const { return m_bevelWidth; }
    PanelBevel bevelOuter() const { return m_bevelOuter; }

    // The one flag for all buttons of the program: the left button is held
    // down on one of them.
    static bool isPressed() { return Pressed; }
    // Forgets the shared state (the flag and the last pointer position), as
    // at the start of the program.
    static void resetPressed();

    void setOnClick(Handler handler) { m_onClick = std::move(handler); }
    void setOnKeyPress(KeyHandler handler) { m_onKeyPress = std::move(handler); }
    void setOnEnter(Handler handler) { m_onEnter = std::move(handler); }
    void setOnExit(Handler handler) { m_onExit = std::move(handler); }
    void setOnMouseDown(MouseHandler handler) { m_onMouseDown = std::move(handler); }
    void setOnMouseMove(Handler handler) { m_onMouseMove = std::move(handler); }
    void setOnMouseUp(MouseHandler handler) { m_onMouseUp = std::move(handler); }

    // Fires the click event, as a release over the button or Enter does.
    void Click();

    // What the toolkit tells the control. A key the toolkit gives to the
    // form's default button first never comes here.
    bool keyPressed(int key);
    void focusReceived();
    void focusLost();
    void mousePressed(MouseButton button);
    // A release of a left press made on this button, over the button, is a
    // click; the click comes before mouse-up, so a click that opens a message
    // box runs while the button still looks pressed.
    void mouseReleased(MouseButton button, bool over);
    // A move of the pointer to `screen` (in any fixed frame) that reaches this
    // control, over it or, while it holds the capture, anywhere. Toolkits also
    // report "moves" with the pointer standing still (when a capture ends,
    // say); those are no moves.
    void mouseMoved(Point screen, bool over);
    // The toolkit says the pointer has left the control.
    void mouseLeft();

private:
    void builtInClick();
    bool builtInKeyPress(int key);
    void builtInEnter();
    void builtInExit();
    void builtInMouseDown(MouseButton button);
    void builtInMouseMove();
    void builtInMouseUp(MouseButton button);

    void mouseEntered();
    void mouseLeaving();
    void Activate();
    void Deactivate();
    void setBevelWidth(int width);
    void setBevelOuter(PanelBevel bevel);

    static inline bool Pressed = false;
    static inline std::optional<Point> LastPointer;

    ActiveButtonHost &m_host;
    // Lets an event that runs a handler notice that the handler destroyed the button.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    int m_bWidthActive = 3;
    int m_bWidthInActive = 1;
    PanelBevel m_bevelOuterInActive = PanelBevel::Raised;
    int m_bevelWidth = 1;
    PanelBevel m_bevelOuter = PanelBevel::Raised;
    bool MouseInside = false;
    // Where the pointer is as far as this button knows from its moves.
    bool m_pointerOver = false;
    // A left press on this button not yet released.
    bool m_clickPending = false;

    Handler m_onClick;
    KeyHandler m_onKeyPress;
    Handler m_onEnter;
    Handler m_onExit;
    MouseHandler m_onMouseDown;
    Handler m_onMouseMove;
    MouseHandler m_onMouseUp;
};

} // namespace about
