#pragma once

#include "windows/dialogparts.h"
#include "windows/tactivebutton.h"

#include <commctrl.h>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <windows.h>

class UrlOpener;

// The About box: a page about the game and a page of contact links, each
// link a hover button, over a tab control. The caller pauses a running game
// before showing it and gets FormClose back once for every close, however the
// dialog is closed (Ok, Enter, the close box). Esc does nothing, as the dialog
// has no cancel button. Every place, text and link comes from about/core.
class TForm2 : public DialogBase
{
public:
    // showMessage shows a plain message box (Ok, no icon, the game's title)
    // owned by the given window; onClose runs from FormClose.
    using MessageFunction = std::function<void(HWND owner, const std::string &text)>;
    using CloseFunction = std::function<void()>;

    TForm2(UrlOpener &opener, MessageFunction showMessage, CloseFunction onClose);
    ~TForm2() override;

    // Shows the dialog modally over `owner` and returns when it has closed.
    INT_PTR ShowModal(HWND owner);
    // Shows it without a loop of its own (for tests, which pump the
    // messages); it stays until close or destruction and can be shown again.
    HWND show(HWND owner);

    void ActiveButton1Click();
    void ActiveButton2Click();
    void ActiveButton3Click();
    void ActiveButton4Click();
    void okClick();
    void FormClose();

    // A control by its name ("field", "Label1", "Memo1", "GroupBox2",
    // "ActiveButton3", "ok", ...), or null.
    HWND control(std::string_view name) const;
    TActiveButton *activeButton(std::string_view name) const;
    // The hint shown for a control, as its tooltip holds it.
    std::wstring hintOf(HWND control) const;
    // Shows page 0 ("Zintaro") or 1 ("Contact"), as a click on its tab does.
    void showPage(int page);

private:
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void makeControls() override;
    void destroyControls() override;
    HWND firstFocus() const override { return field; }
    void deleteResources();
    void buildAboutPage();
    void buildContactPage();
    HWND makePage();
    HWND makeControl(const wchar_t *className,
        std::string_view text,
        DWORD style,
        HWND parent,
        int left,
        int top,
        int width,
        int height,
        HFONT font,
        int id = 0);
    // Lays the windows in the order the dialog manager tabs through.
    void applyTabOrder();
    void separateOverlaps();
    void follow(std::string_view name);
    void close() override;

    UrlOpener &m_opener;
    MessageFunction m_showMessage;
    CloseFunction m_onClose;

    // Shown and not yet closed.
    bool m_open = false;
    // The page showing, kept over a change of scale.
    int m_page = 0;
    HFONT m_smallFont = nullptr;
    HFONT m_titleFont = nullptr;
    HFONT m_memoFont = nullptr;
    HBRUSH m_white = nullptr;
    HIMAGELIST m_okGlyph = nullptr;
    HWND m_tooltip = nullptr;
    HWND m_pages[2] = {};

    HWND field = nullptr;
    HWND Label1 = nullptr;
    HWND Label4 = nullptr;
    HWND Label2 = nullptr;
    HWND Memo1 = nullptr;
    HWND GroupBox1 = nullptr;
    HWND GroupBox2 = nullptr;
    HWND GroupBox3 = nullptr;
    std::unique_ptr<TActiveButton> ActiveButton1;
    std::unique_ptr<TActiveButton> ActiveButton2;
    std::unique_ptr<TActiveButton> ActiveButton3;
    std::unique_ptr<TActiveButton> ActiveButton4;
    HWND ok = nullptr;
};
