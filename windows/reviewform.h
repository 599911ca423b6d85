#pragma once

#include <string>
#include <vector>
#include <windows.h>

// The review of the last game, without a loop of its own so that the main
// window stays usable: a list with one line per row, the summary and the
// solver's own game, as the core words and places them, and Close. A list
// box reads each line to a screen reader as it is selected. It shows the
// core's working text until the lines come.
class ReviewForm
{
public:
    ReviewForm() = default;
    ~ReviewForm();
    ReviewForm(const ReviewForm &) = delete;
    ReviewForm &operator=(const ReviewForm &) = delete;

    HWND show(HWND owner);
    void showLines(const std::vector<std::string> &lines);
    void close();
    HWND handle() const { return m_hwnd; }
    // What the list shows now, line by line.
    std::vector<std::wstring> lines() const;

private:
    static INT_PTR CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void build();
    int scaled(int pixels) const;
    void freeFont();

    HWND m_hwnd = nullptr;
    HWND m_list = nullptr;
    HWND m_close = nullptr;
    HFONT m_font = nullptr;
    int m_dpi = 96;
};
