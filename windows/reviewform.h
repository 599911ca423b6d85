#pragma once

#include "windows/dialogparts.h"

#include <string>
#include <vector>
#include <windows.h>

// The review of the last game, without a loop of its own so that the main
// window stays usable: a list with one line per row, the summary and the
// solver's own game, as the core words and places them, and Close. A list
// box reads each line to a screen reader as it is selected. It shows the
// core's working text until the lines come. The program's loop hands it
// its messages through IsDialogMessage, so Tab, Shift+Tab, Enter and Esc
// work in it as in any dialog; Esc, Enter, Close and the close box all
// destroy it.
class ReviewForm : public DialogBase
{
public:
    ReviewForm();
    ~ReviewForm() override;

    HWND show(HWND owner);
    void showLines(const std::vector<std::string> &lines);
    // Destroys the dialog.
    void close() override;
    // What the list shows now, line by line.
    std::vector<std::wstring> lines() const;
    // A control by its name: "Lines", "Close"; or null.
    HWND control(std::string_view name) const;

private:
    void makeControls() override;
    void destroyControls() override;
    HWND firstFocus() const override { return m_list; }
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void fillList();

    // What the list shows, kept over a change of scale with the line
    // selected and the first line in view.
    std::vector<std::wstring> m_lines;
    int m_selected = -1;
    int m_topLine = 0;

    HWND m_list = nullptr;
    HWND m_close = nullptr;
    HFONT m_font = nullptr;
};
