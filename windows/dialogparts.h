#pragma once

#include <string>
#include <string_view>
#include <windows.h>

// What the program's dialogs are made of, whichever dialog it is.

// A face of `pixels` pixels at 96 dpi, scaled to `dpi`.
HFONT makeDialogFont(int pixels, int dpi, const wchar_t *face, bool bold = false, bool underline = false);

// A child control of `parent` at `place` (pixels of its client area), in
// `font`, visible.
HWND makeDialogControl(const wchar_t *className,
    const std::wstring &text,
    DWORD style,
    DWORD exStyle,
    HWND parent,
    const RECT &place,
    HFONT font,
    int id);

// The face of the system's message boxes at `dpi`, which the dialogs use.
std::wstring messageFace(int dpi);

// Windows 10 1703 and later ask a window of a per-monitor program for its
// size at a new scale before they move it there; older Windows never ask.
inline constexpr UINT GetDpiScaledSizeMessage = 0x02E4;

// What each of the program's dialogs is built on. The base ties the window
// to its object, shows it with a loop of its own or without one, makes the
// controls at the window's scale, sizes the frame to the dialog's client
// area at that scale and centres it on the work area; when the window
// moves to a screen of another scale it makes the controls again at the
// new scale, in the frame the system suggests, and gives the focus back to
// the control that had it. What the controls are, what their commands do
// and what closing means are the dialog's own.
class DialogBase
{
public:
    // The window: its caption, its styles and its client area in pixels at 96 dpi.
    struct Frame
    {
        std::string_view caption;
        DWORD style;
        DWORD exStyle;
        int clientWidth;
        int clientHeight;
    };

    DialogBase(const DialogBase &) = delete;
    DialogBase &operator=(const DialogBase &) = delete;

    HWND handle() const { return m_hwnd; }
    int dpi() const { return m_dpi; }
    // The outer size of the frame at `dpi`, for the client area the dialog has.
    SIZE frameSize(int dpi) const;

protected:
    explicit DialogBase(const Frame &frame);
    // Only destroys a window that is still there, without asking the dialog
    // anything: a dialog's own destructor calls destroyWindow() so that its
    // controls are taken down while it still is one.
    virtual ~DialogBase();

    // With a loop of its own over `owner`, returning the result it ended with.
    INT_PTR runModal(HWND owner);
    // Without a loop of its own: made on the first call, and shown.
    HWND showModeless(HWND owner);
    bool isModal() const { return m_modal; }
    // Ends the loop of a modal dialog with `result`; hides a modeless one.
    void endDialog(INT_PTR result);
    void destroyWindow();

    int scaled(int pixels) const;
    // A place given in pixels at 96 dpi, at the dialog's scale.
    RECT scaledRect(int left, int top, int width, int height) const;

    // The controls at dpi(), and the fonts and other objects they use; made
    // as the dialog opens and at each change of scale, taken down before
    // each change of scale and when the window goes.
    virtual void makeControls() = 0;
    virtual void destroyControls() = 0;
    // The control that has the focus as the dialog opens.
    virtual HWND firstFocus() const = 0;
    // Runs once the frame is in its place as the dialog opens.
    virtual void opened() { }
    // The close box, and Esc where the dialog leaves it to the close box.
    virtual void close() = 0;
    // Every other message, answered as a dialog procedure answers.
    virtual INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

private:
    static INT_PTR CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR frameMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void rescale(int dpi, const RECT &suggested);

    Frame m_frame;
    // The outer size the frame was given, once it has one.
    SIZE m_frameSize{};
    HWND m_hwnd = nullptr;
    bool m_modal = false;
    int m_dpi = 96;
};
