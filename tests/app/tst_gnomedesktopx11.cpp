// The program's start on a GNOME desktop, on a real X server: Qt's own GNOME
// theme instead of the GTK 3 plugin (GTK is not loaded, the boxes keep the
// GNOME order of their buttons), the theme choice not handed on to programs
// started from here, and the interface font as GTK would show it: GTK's
// default with no settings manager, the manager's Gtk/FontName once one runs.
// gnome-desktop.sh starts the server and this program with
// XDG_CURRENT_DESKTOP=GNOME.

#include "app/gnomedesktop.h"
#include "tests/support/xsettingsdata.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QStyle>
#include <QTest>

#include <cstdlib>
#include <xcb/xcb.h>

namespace {

bool chosenBeforeTheApplication = false;

xcb_atom_t atom(xcb_connection_t *x, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}

} // namespace

class GnomeDesktopX11Test : public QObject
{
    Q_OBJECT

private slots:
    void qtsOwnGnomeThemeWithoutGtk()
    {
        QVERIFY(chosenBeforeTheApplication);
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY2(!maps.readAll().contains("libgtk-3"), "GTK was loaded");
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_DialogButtonLayout),
            int(QDialogButtonBox::GnomeLayout));
    }

    void gtksDefaultFontWithNoSettingsManager()
    {
        gnomedesktop::applyDesktopFont();
        QVERIFY(qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME"));
        QCOMPARE(QApplication::font().family(), QStringLiteral("Sans"));
        QCOMPARE(QApplication::font().pointSize(), 10);
    }

    void theSettingsManagersFont()
    {
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        QVERIFY(x11);
        xcb_connection_t *x = x11->connection();
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        const xcb_window_t manager = xcb_generate_id(x);
        xcb_create_window(x,
            XCB_COPY_FROM_PARENT,
            manager,
            screen->root,
            0,
            0,
            1,
            1,
            0,
            XCB_WINDOW_CLASS_INPUT_ONLY,
            XCB_COPY_FROM_PARENT,
            0,
            nullptr);
        const xcb_atom_t settings = atom(x, "_XSETTINGS_SETTINGS");
        const std::vector<std::uint8_t> data = XSettingsData(false)
                                                   .integer("Net/DoubleClickTime", 250)
                                                   .string("Gtk/FontName", "DejaVu Serif 13")
                                                   .data();
        xcb_change_property(x,
            XCB_PROP_MODE_REPLACE,
            manager,
            settings,
            settings,
            8,
            static_cast<std::uint32_t>(data.size()),
            data.data());
        xcb_set_selection_owner(x, manager, atom(x, "_XSETTINGS_S0"), XCB_CURRENT_TIME);
        xcb_flush(x);

        gnomedesktop::applyDesktopFont();
        QCOMPARE(QApplication::font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(QApplication::font().pointSize(), 13);
        xcb_destroy_window(x, manager);
        xcb_flush(x);
    }
};

int main(int argc, char **argv)
{
    chosenBeforeTheApplication = gnomedesktop::chooseQtGnomeTheme();
    QApplication app(argc, argv);
    GnomeDesktopX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gnomedesktopx11.moc"
