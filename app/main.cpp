#include "about/desktopurlopener.h"
#include "app/gnomedesktop.h"
#include "app/messageboxprompter.h"
#include "app/programend.h"
#include "app/systemtimesource.h"
#include "app/tform1.h"
#include "app/windowicon.h"
#include "settings/platformstore.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // GNOME's look without loading GTK: see gnomedesktop.h.
    const bool qtGnomeTheme = gnomedesktop::chooseQtGnomeTheme();
    QApplication app(argc, argv);
    if (qtGnomeTheme)
        gnomedesktop::applyDesktopFont();
    QApplication::setApplicationName(QStringLiteral("Zintaro"));
    // Lets the desktop match the running window with its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZINTARO_APP_ID));
    SystemTimeSource time;
    MessageBoxPrompter prompter;
    const std::unique_ptr<settings::StoreProvider> store = settings::platformStore();
    DesktopUrlOpener urlOpener;
    TForm1 form(prompter, time, *store, urlOpener);
    prompter.setParent(&form);
    // A signal to stop or the end of the desktop session ends the game as a
    // confirmed exit would, without asking.
    ProgramEnd end([&form] { form.writeOptions(); }, [&form] { form.endWithoutAsking(); });
    // Set before the window is shown, so the desktop has the icon from the
    // first map, but after its native window is made: made with an icon, the
    // window would be sent its pixels twice (once as it is made, once more as
    // the widget takes it), and with five sizes that is no small copy.
    form.winId();
    QApplication::setWindowIcon(windowIcon());
    form.show();
    return QApplication::exec();
}
