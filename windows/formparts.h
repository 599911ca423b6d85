#pragma once

// What the main window's source files share: its window classes and private
// message, the table of the board's elements for assistive technology, and
// the small drawing helpers of its painter.

#include "game/boardnames.h"
#include "game/colorvalue.h"
#include "game/controls.h"
#include "game/controlslots.h"
#include "resources/pictures.h"
#include "windows/instance.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>
#include <windows.h>

namespace formparts {

inline constexpr const wchar_t *FormClass = MainWindowClass;
inline constexpr wchar_t DragImageClass[] = L"ZintaroDragImage";
// A fixed single border with the system menu and minimize only.
inline constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

inline constexpr UINT FirstCommand = 1000;
// A press from assistive technology, run from the window's own loop.
inline constexpr UINT PressMessage = WM_APP + 1;
// The review's lines are ready; wParam is the run they belong to.
inline constexpr UINT ReviewReadyMessage = WM_APP + 2;

// The elements of the board for assistive technology, by child id. The
// client area's own children come first and are numbered 1 to n in the order
// they lie, bottom to top, as clients that count children expect: the clock
// bar over the rows of guess cells, each row's marks and number, the code
// cells, the palette, the pointer, the clock, the submit button, the status
// bar and the cover over the code cells. The cells of each row's marks and
// the status bar's panels follow, then the rows the clock bar holds and
// their sixty guess cells, and last the lines the window gives a screen
// reader to speak (TForm1::announce), which are no controls and lie nowhere
// on the board.
//
// A client may also count a group's children from 1. The guess cells come
// after the sixty marks, so that none of them has an id from 1 to 60: a
// count in the rows is never taken for a cell's id.
struct Element
{
    std::optional<game::Control> control;
    // The group the element is, if it is one.
    std::optional<game::BoardGroup> group;
    // The row whose marks the element holds, or 0.
    int marksRow = 0;
    // The controls shown where the element lies, in the order they lie,
    // bottom to top: the control itself (the status bar, then its panels),
    // or the controls the group holds.
    std::vector<game::Control> shows;
};

struct Elements
{
    std::vector<Element> byId{Element{}};
    game::ControlSlots<long> ofControl;
    std::array<long, game::RowCount> ofMarksRow{};
    long clockBar = 0;
    long rows = 0;
    long topCount = 0;
};

const Elements &elements();
// The number of elements, the client area itself (id 0) left out.
long elementCount();
std::optional<game::Control> controlOfElement(long id);
int marksRowOfElement(long id);
std::optional<game::BoardGroup> groupOfElement(long id);
bool isSpokenLine(long id);

// The index of a 1-based row, column or palette number.
inline std::size_t at(int n)
{
    return static_cast<std::size_t>(n - 1);
}

// Where a picture's bitmap is kept among the window's pictures.
inline std::size_t pictureIndex(pictures::Name name)
{
    return static_cast<std::size_t>(name);
}

HINSTANCE instance();
// The system's colour of a game colour; the empty colour is the button face.
COLORREF colorOf(game::ColorValue value);
void fill(HDC dc, const RECT &r, COLORREF colour);
// A raised bevel of `width` pixels: light on the top and left edges, dark on
// the bottom and right.
void raisedBevel(HDC dc, const RECT &r, int width);
LRESULT CALLBACK dragImageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace formparts
