/*
 * Gives the program the GNOME desktop's interface font on X11, using Qt's "gnome" platform theme.
 * chooseQtGnomeTheme sets the environment and must run before the application object exists;
 * applyDesktopFont needs that object, since it reads the settings over Qt's own X connection.
 * There xsettingsFontName fetches the settings manager's property, xsettingsString finds the font
 * entry in its bytes and fontFromGtkName makes a QFont of it. A failure to get the name on that
 * path ends in the default font.
 */
#include "app/gnomedesktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibrary>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace gnomedesktop {

namespace {

// What GTK shows when the desktop's settings name no font.
constexpr auto GtkDefaultFont = "Sans 10";

bool isGnome()
{
    const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP");
    // The variable is a colon-separated list, so "ubuntu:GNOME" matches on its second entry.
    for (const QByteArray &desktop : desktops.split(':')) {
        if (desktop.compare("GNOME", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Whether Qt will pick its X11 platform: asked for, or not asked and no
// Wayland display to pick instead.
bool runsOnX11()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Only the start is compared, as Qt allows options after the name and further platforms after
    // a semicolon.
    if (!platform.isEmpty())
        return platform.startsWith("xcb");
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// xcb allocates its replies with malloc, so they must go back through free and not delete.
struct Freer
{
    void operator()(void *p) const { std::free(p); }
};

// The X calls used here, from the library Qt's X11 platform has loaded
// already. Linking it into the program instead would put it in the way of
// every symbol lookup of every start, on any desktop.
struct Xcb
{
    decltype(&xcb_intern_atom) internAtom;
    decltype(&xcb_intern_atom_reply) internAtomReply;
    decltype(&xcb_get_selection_owner) getSelectionOwner;
    decltype(&xcb_get_selection_owner_reply) getSelectionOwnerReply;
    decltype(&xcb_get_property) getProperty;
    decltype(&xcb_get_property_reply) getPropertyReply;
    decltype(&xcb_get_property_value) getPropertyValue;
    decltype(&xcb_get_property_value_length) getPropertyValueLength;
};

std::optional<Xcb> loadXcb()
{
    // The QLibrary object going out of scope does not unload the library, so the resolved pointers
    // stay valid after the return.
    QLibrary library(QStringLiteral("xcb"), 1);
    if (!library.load())
        return std::nullopt;
    bool all = true;
    // The pointer type is deduced from each field. One missing symbol clears `all`, so callers get
    // a full table or none.
    const auto get = [&library, &all]<typename F>(F &f, const char *name) {
        f = reinterpret_cast<F>(library.resolve(name));
        all = all && f;
    };
    Xcb x{};
    get(x.internAtom, "xcb_intern_atom");
    get(x.internAtomReply, "xcb_intern_atom_reply");
    get(x.getSelectionOwner, "xcb_get_selection_owner");
    get(x.getSelectionOwnerReply, "xcb_get_selection_owner_reply");
    get(x.getProperty, "xcb_get_property");
    get(x.getPropertyReply, "xcb_get_property_reply");
    get(x.getPropertyValue, "xcb_get_property_value");
    get(x.getPropertyValueLength, "xcb_get_property_value_length");
    if (!all)
        return std::nullopt;
    return x;
}

xcb_atom_t atom(const Xcb &xcb, xcb_connection_t *x, const QByteArray &name)
{
    // The 1 asks for an existing atom only. A name no client has registered comes back as
    // XCB_ATOM_NONE, the same answer as a failed request.
    const std::unique_ptr<xcb_intern_atom_reply_t, Freer> reply(xcb.internAtomReply(
        x, xcb.internAtom(x, 1, static_cast<std::uint16_t>(name.size()), name.constData()), nullptr));
    if (!reply)
        return XCB_ATOM_NONE;
    return reply->atom;
}

// Gtk/FontName from the settings manager of the default screen, if it runs.
std::optional<QString> xsettingsFontName()
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // The interface is null when Qt runs on another platform. The connection belongs to Qt and
    // must not be closed here.
    xcb_connection_t *x = x11 ? x11->connection() : nullptr;
    const std::optional<Xcb> xcb = x ? loadXcb() : std::nullopt;
    if (!xcb)
        return std::nullopt;
    int screen = 0;
    const QByteArray display = qgetenv("DISPLAY");
    // A dot counts only after the last colon: ":0.1" gives screen 1, while ":0" or a dot in a host
    // name leaves screen 0.
    if (const qsizetype dot = display.lastIndexOf('.'); dot > display.lastIndexOf(':'))
        screen = display.mid(dot + 1).toInt();
    const xcb_atom_t selection = atom(*xcb, x, "_XSETTINGS_S" + QByteArray::number(screen));
    const xcb_atom_t settings = atom(*xcb, x, "_XSETTINGS_SETTINGS");
    if (selection == XCB_ATOM_NONE || settings == XCB_ATOM_NONE)
        return std::nullopt;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, Freer> owner(
        xcb->getSelectionOwnerReply(x, xcb->getSelectionOwner(x, selection), nullptr));
    // The settings manager announces itself by owning the selection, so no owner means none is
    // running.
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return std::nullopt;
    // The length is in units of four bytes, so up to 4 MiB is read; the 0 before the window leaves
    // the property in place.
    const std::unique_ptr<xcb_get_property_reply_t, Freer> property(xcb->getPropertyReply(
        x, xcb->getProperty(x, 0, owner->owner, settings, settings, 0, 1 << 20), nullptr));
    // A property that does not exist has format 0 and is turned away here too.
    if (!property || property->format != 8)
        return std::nullopt;
    const auto *bytes = static_cast<const std::uint8_t *>(xcb->getPropertyValue(property.get()));
    const auto length = static_cast<std::size_t>(xcb->getPropertyValueLength(property.get()));
    // The bytes belong to `property`; the result is a QString with its own copy, so it outlives
    // the reply.
    return xsettingsString({bytes, length}, "Gtk/FontName");
}

} // namespace

bool chooseQtGnomeTheme()
{
    // A platform theme already set in the environment is left as it is.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME") || !isGnome() || !runsOnX11())
        return false;
    // The theme named first is tried first; without the desktop's own list,
    // the GTK 3 plugin is not among the names tried at all.
    qputenv("QT_QPA_PLATFORMTHEME", "gnome");
    // Qt reads this while the application object is constructed, so a later call would have no
    // effect.
    QGuiApplication::setDesktopSettingsAware(false);
    return true;
}

void applyDesktopFont()
{
    // The theme was chosen when the application was constructed; removing the variable now keeps
    // it from programs started later.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QApplication::setFont(fontFromGtkName(xsettingsFontName().value_or(QString::fromLatin1(GtkDefaultFont))));
}

QFont fontFromGtkName(const QString &name)
{
    // The size follows the last space, so a family may contain spaces: "Sans Bold 11" gives "Sans
    // Bold" at 11 points. A fraction is cut off.
    const qsizetype split = name.lastIndexOf(QLatin1Char(' '));
    const int points = static_cast<int>(QStringView(name).mid(split + 1).toFloat());
    return QFont(name.left(split), points);
}

std::optional<QString> xsettingsString(std::span<const std::uint8_t> data, std::string_view name)
{
    // Byte order, 3 unused, serial, count; then each setting: type, 1 unused,
    // name length (16 bits), the name padded to 4, last-change serial, value.
    if (data.size() < 12)
        return std::nullopt;
    const bool bigEndian = data[0] == 1;
    std::size_t at = 0;
    const auto card16 = [&](std::size_t i) {
        return bigEndian ? static_cast<std::uint32_t>(data[i] << 8 | data[i + 1])
                         : static_cast<std::uint32_t>(data[i + 1] << 8 | data[i]);
    };
    // Both halves and the bytes in them follow the byte order: 01 02 03 04 is 0x01020304
    // big-endian and 0x04030201 little-endian.
    const auto card32 = [&](std::size_t i) {
        const std::uint32_t high = card16(bigEndian ? i : i + 2);
        const std::uint32_t low = card16(bigEndian ? i + 2 : i);
        return high << 16 | low;
    };
    const auto padded = [](std::size_t n) { return (n + 3) / 4 * 4; };
    // Subtracting keeps a huge length from wrapping the sum. It relies on `at` not passing the
    // end, so each advance must follow a check of the same size.
    const auto has = [&](std::size_t n) { return n <= data.size() - at; };
    const std::uint32_t count = card32(8);
    at = 12;
    for (std::uint32_t s = 0; s < count; ++s) {
        if (!has(4))
            return std::nullopt;
        const std::uint8_t type = data[at];
        const std::size_t nameLength = card16(at + 2);
        at += 4;
        // The 4 is the last-change serial. "Gtk/FontName" has 12 bytes and needs no padding, so 16
        // must remain; a name of 13 would need 20.
        if (!has(padded(nameLength) + 4))
            return std::nullopt;
        const std::string_view settingName(reinterpret_cast<const char *>(data.data() + at), nameLength);
        at += padded(nameLength) + 4;
        switch (type) {
        case 0: // integer
            if (!has(4))
                return std::nullopt;
            at += 4;
            break;
        case 1: { // string
            if (!has(4))
                return std::nullopt;
            const std::size_t valueLength = card32(at);
            at += 4;
            if (!has(padded(valueLength)))
                return std::nullopt;
            // Names are compared for string settings only; an integer or colour of the same name
            // is passed over.
            if (settingName == name)
                return QString::fromUtf8(
                    reinterpret_cast<const char *>(data.data() + at), static_cast<qsizetype>(valueLength));
            at += padded(valueLength);
            break;
        }
        case 2: // colour: four 16-bit channels
            if (!has(8))
                return std::nullopt;
            at += 8;
            break;
        // The size of an unknown type is unknown as well, so the next setting cannot be found and
        // the search ends.
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace gnomedesktop
