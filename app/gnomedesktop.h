#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The GNOME desktop without GTK.
//
// On a GNOME desktop Qt loads its GTK 3 theme plugin when it is installed
// (Debian's Qt recommends it), and GTK with it: three times the instructions
// and the memory of this program's start. What this program gets from that
// plugin is the GNOME order of a box's buttons and its icon theme, which Qt's
// own GNOME theme gives as well, and the desktop's interface font. The colours
// (the button colour the empty cells follow, a dark scheme) come from the
// widget style either way. So on GNOME, unless the user has chosen a theme
// with QT_QPA_PLATFORMTHEME, the program asks for Qt's own GNOME theme and
// reads the interface font where GTK reads it on X11: the window system's
// settings (XSETTINGS), Gtk/FontName, else GTK's own default, "Sans 10".
namespace gnomedesktop {

// Before the application object is made: true if the desktop is GNOME, the
// user has not chosen a theme and the program will run on X11; then Qt is
// told to use its own GNOME theme and not to ask the desktop for another.
bool chooseQtGnomeTheme();

// After the application object is made, when chooseQtGnomeTheme() said
// true: forgets the theme choice for the programs this one starts, and gives
// the application the desktop's interface font.
void applyDesktopFont();

// The font GTK names "Family Name 11", as Qt's GNOME themes read it: the
// family up to the last blank, then the size in points.
QFont fontFromGtkName(const QString &name);

// The string setting `name` in the XSETTINGS property data, if there is one.
std::optional<QString> xsettingsString(std::span<const std::uint8_t> data, std::string_view name);

} // namespace gnomedesktop
