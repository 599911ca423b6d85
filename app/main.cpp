#include "about/desktopurlopener.h"
#include "app/messageboxprompter.h"
#include "app/systemtimesource.h"
#include "app/tform1.h"
#include "settings/platformstore.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zintaro"));
    // Lets the desktop match the running window with its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZINTARO_APP_ID));
    SystemTimeSource time;
    MessageBoxPrompter prompter;
    const std::unique_ptr<settings::StoreProvider> store = settings::platformStore();
    DesktopUrlOpener urlOpener;
    TForm1 form(prompter, time, *store, urlOpener);
    prompter.setParent(&form);
    form.show();
    // The icon's pictures are decoded once the window is up, off the way to its first frame.
    QTimer::singleShot(0, &form, [] {
        QIcon icon;
        for (int size : {16, 32, 48, 64, 128})
            icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/zintaro.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
    });
    return QApplication::exec();
}
