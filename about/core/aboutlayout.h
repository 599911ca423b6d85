#pragma once

#include <string_view>

// The About dialog as both front ends build it: its frame, every control's
// place in its parent (pixels at 96 dpi), its font, every fixed text and the
// Tab order. The contact links, with what a click on each does, are in
// about/core/contactlinks.h.

namespace about::layout {

struct Place
{
    int left;
    int top;
    int width;
    int height;
};

// The places are pixels of a screen of this many dots per inch.
inline constexpr int LayoutDpi = 96;

inline constexpr std::string_view Caption = "About Zintaro V1.03";
inline constexpr int ClientWidth = 379;
inline constexpr int ClientHeight = 360;

// A font as the layout names it: a face and a size in points. An empty face
// is the desktop's own face for dialogs, which the program uses in place of
// the bitmap face the layout was drawn with.
struct Font
{
    std::string_view face;
    int points;
    bool bold = false;
    bool underline = false;
};
// The dialog's font, which every control without one of its own takes.
inline constexpr Font DialogFont{"", 8};
// The title: also red.
inline constexpr Font Label1Font{"", 10, true, true};
// The text box. Where Arial itself is missing, the system's font matching
// stands in a face of the same metrics (Liberation Sans on Debian).
inline constexpr Font Memo1Font{"Arial", 10};

// The height in pixels of a font of `points` on a screen of `dpi` dots per
// inch, to the nearest whole pixel of that screen, as the system rounds a
// font's height: 8 points are 11 pixels at 96 dpi and 21 at 192; 10 points
// 13 and 27.
constexpr int FontPixels(int points, int dpi)
{
    return (points * dpi + 36) / 72;
}

// The tabbed notebook; the pages fill it below the tabs.
inline constexpr Place Field{8, 16, 361, 329};
inline constexpr std::string_view AboutTab = "Zintaro";
inline constexpr std::string_view ContactTab = "Contact";

// Page 1. The title is red, bold and underlined.
inline constexpr Place Label1{120, 8, 85, 16};
inline constexpr std::string_view Label1Text = "Zintaro";
inline constexpr Place Label4{104, 32, 119, 13};
inline constexpr std::string_view Label4Text = "Version 1.03 March 1999";
inline constexpr Place Label2{8, 50, 329, 42};
inline constexpr std::string_view Label2Text
    = "Zintaro is free. You may copy it and give it to anyone, as often as you like, as long as it is "
      "passed on whole and unchanged and nobody is asked to pay for it.";
// Read-only, black on white, with a vertical scroll bar; lines end in '\n'.
inline constexpr Place Memo1{8, 104, 337, 153};
inline constexpr std::string_view Memo1Text
    = "Zintaro hides a row of five colours under the cover at the top of the board. "
      "The colours come from a palette of 6, 8, 10 or 12, and a colour may appear more than once.\n"
      "\n"
      "How to play: drag a colour from the palette into a cell of the lowest open row, or click a cell "
      "to put the last colour you picked into it. When all five cells are filled, press the tick-mark "
      "button to check the row.\n"
      "\n"
      "The marks beside a row:\n"
      "  black square - a right colour in the right place;\n"
      "  white square - a right colour in the wrong place.\n"
      "\n"
      "You have twelve rows to find the hidden colours. The fewer rows you need and the more colours "
      "in play, the higher your score. Options / Pause stops the clock and the board.";

// Page 2: three group boxes holding the four links.
struct GroupBox
{
    std::string_view name;
    Place place;
    std::string_view title;
};
inline constexpr GroupBox GroupBoxes[] = {
    {"GroupBox1", {8, 8, 337, 70}, "E-mail"},
    {"GroupBox2", {8, 80, 337, 113}, "Adress"},
    {"GroupBox3", {8, 200, 337, 65}, "My Page"},
};

// The dialog's own default button, over the lower edge of the notebook so
// that both pages show it.
inline constexpr Place Ok{136, 308, 75, 25};
inline constexpr std::string_view OkText = "Ok";

// Every control but the links (about/core/contactlinks.h) with its place in
// its parent and its font; the links take the dialog's font. A single-line
// label grows to its text, keeping its top left corner, so that a face wider
// than the one it was placed for does not cut it off.
struct Control
{
    std::string_view name;
    Place place;
    Font font;
    bool growsToText = false;
};
inline constexpr Control Controls[] = {
    {"field", Field, DialogFont},
    {"Label1", Label1, Label1Font, true},
    {"Label4", Label4, DialogFont, true},
    {"Label2", Label2, DialogFont},
    {"Memo1", Memo1, Memo1Font},
    {GroupBoxes[0].name, GroupBoxes[0].place, DialogFont},
    {GroupBoxes[1].name, GroupBoxes[1].place, DialogFont},
    {GroupBoxes[2].name, GroupBoxes[2].place, DialogFont},
    {"ok", Ok, DialogFont},
};

// The dialog's Tab order: Tab goes down the list and from its last control
// round to the first, Shift+Tab up it; the controls of the page not showing
// are passed over. Page 1 goes field, Memo1, ok; page 2 field, the four
// links, ok.
inline constexpr std::string_view TabOrder[]
    = {"field", "Memo1", "ActiveButton3", "ActiveButton1", "ActiveButton4", "ActiveButton2", "ok"};

} // namespace about::layout
