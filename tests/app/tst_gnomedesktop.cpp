// Reading the GNOME desktop's interface font without GTK: the window
// system's settings (XSETTINGS) as the settings manager writes them, and
// GTK's font names as Qt's GNOME themes turn them into fonts.

#include "app/gnomedesktop.h"
#include "tests/support/xsettingsdata.h"

#include <QTest>

#include <cstdint>
#include <vector>

class GnomeDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFontName_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("least significant byte first") << false;
        QTest::newRow("most significant byte first") << true;
    }

    void readsTheFontName()
    {
        QFETCH(bool, bigEndian);
        // Other settings of every type before and after it, names not a
        // multiple of four long, so that every padding rule is crossed.
        const std::vector<std::uint8_t> data = XSettingsData(bigEndian)
                                                   .integer("Net/DoubleClickTime", 400)
                                                   .colour("Gtk/Colour")
                                                   .string("Net/ThemeName", "Adwaita")
                                                   .string("Gtk/FontName", "Cantarell 11")
                                                   .integer("Xft/DPI", 98304)
                                                   .data();
        QCOMPARE(gnomedesktop::xsettingsString(data, "Gtk/FontName"), std::optional<QString>("Cantarell 11"));
        QCOMPARE(gnomedesktop::xsettingsString(data, "Net/ThemeName"), std::optional<QString>("Adwaita"));
        // A setting of another type, or none, is no string.
        QVERIFY(!gnomedesktop::xsettingsString(data, "Xft/DPI"));
        QVERIFY(!gnomedesktop::xsettingsString(data, "Gtk/KeyThemeName"));
    }

    void cutShortOrBrokenDataGivesNothing_data()
    {
        QTest::addColumn<int>("keep");
        const int whole
            = static_cast<int>(XSettingsData(false).string("Gtk/FontName", "Cantarell 11").data().size());
        for (int keep : {0, 4, 11, 12, 15, 20, whole - 1})
            QTest::addRow("%d of %d bytes", keep, whole) << keep;
    }

    void cutShortOrBrokenDataGivesNothing()
    {
        QFETCH(int, keep);
        std::vector<std::uint8_t> data = XSettingsData(false).string("Gtk/FontName", "Cantarell 11").data();
        data.resize(static_cast<std::size_t>(keep));
        QVERIFY(!gnomedesktop::xsettingsString(data, "Gtk/FontName"));
    }

    void unknownSettingTypeStopsTheReading()
    {
        std::vector<std::uint8_t> data
            = XSettingsData(false).integer("A", 1).string("Gtk/FontName", "Sans 10").data();
        data[12] = 9; // the first setting's type
        QVERIFY(!gnomedesktop::xsettingsString(data, "Gtk/FontName"));
    }

    void fontFromGtkName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::newRow("GNOME's") << "Cantarell 11"
                                 << "Cantarell" << 11;
        QTest::newRow("GTK's default") << "Sans 10"
                                       << "Sans" << 10;
        QTest::newRow("family of several words") << "DejaVu Sans Condensed 9"
                                                 << "DejaVu Sans Condensed" << 9;
        QTest::newRow("fractional size, as Qt's themes cut it") << "Noto Sans 10.5"
                                                                << "Noto Sans" << 10;
    }

    void fontFromGtkName()
    {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, points);
        const QFont font = gnomedesktop::fontFromGtkName(name);
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSize(), points);
    }
};

QTEST_MAIN(GnomeDesktopTest)
#include "tst_gnomedesktop.moc"
