#pragma once

#include <string_view>

// The About dialog as both front ends build it: its frame, every control's
// place in its parent (pixels at 96 dpi) and every fixed text. The contact
// links, with what a click on each does, are in about/core/contactlinks.h.

namespace about::layout {

struct Place
{
    int left;
    int top;
    int width;
    int height;
};

inline constexpr std::string_view Caption = "About Zintaro V1.03";
inline constexpr int ClientWidth = 379;
inline constexpr int ClientHeight = 360;
// The layout was drawn for an 8 point face at 96 dpi (11 pixels) and a 10
// point face (13 pixels) for the title and the text box.
inline constexpr int SmallFontPixels = 11;
inline constexpr int LargeFontPixels = 13;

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

// The dialog's Tab order: Tab goes down the list and from its last control
// round to the first, Shift+Tab up it; the controls of the page not showing
// are passed over. Page 1 goes field, Memo1, ok; page 2 field, the four
// links, ok.
inline constexpr std::string_view TabOrder[]
    = {"field", "Memo1", "ActiveButton3", "ActiveButton1", "ActiveButton4", "ActiveButton2", "ok"};

} // namespace about::layout
