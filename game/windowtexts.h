#pragma once

// The fixed texts of the main window that every front end shows as they
// stand: the caption, the cover's label, the marks' hint, the help text and
// the exit question. Lines of a box's text are separated by a carriage
// return; a front end turns that into its own line break.

namespace game::texts {

inline constexpr const char *ApplicationTitle = "Zintaro";
inline constexpr const char *WindowCaption = "Zintaro Version 1.03";
inline constexpr const char *CoverCaption = "Zintaro Knows the Colors";

// Four blanks on each side of the ampersand, as the game has always shown it.
inline constexpr const char *FeedbackHint
    = "Black=Right Color in a Right Place    &    White=Right Color in a Wrong Place";

// The trailing blanks of some lines and the leading one of the white-square
// line are part of the text.
inline constexpr const char *HelpOnPlaying
    = "How to play\r"
      "___________\r"
      "-Choose the level of difficulty from the Game Menu. \r"
      "\r"
      "-Select \"Start New Game\" from the Game Menu. \r"
      "\r"
      "-Choose colors from the color palette on the right hand side and drop them on the "
      "controls in the row indicated by the pointer on the left hand side.\r"
      "\r"
      "-Press the button with the tick-mark when finished filling one line of colors.\r"
      "\r"
      "Note:The colours you are to look for are hidden in the cover on top labeled "
      "\"Zintaro Knows The Colors\". \r"
      "\r"
      "-A black Square means \"ONE RIGHT COLOUR IN A RIGHT PLACE\",\r"
      " A white square means \"ONE RIGHT COLOUR IN A WRONG PLACE\".\r"
      "\r"
      "Scores are displayed at the bottom status bar.";

// Asked on every attempt to close the window, with Yes and No and no icon.
inline constexpr const char *ExitQuestion = "Do you really want to Exit Zintaro?";
inline constexpr const char *ExitCaption = "Confirm Exit-Zintaro";

} // namespace game::texts
