#include "app/messageboxprompter.h"
#include "app/systemtimesource.h"
#include "app/tform1.h"
#include "settings/platformstore.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zintaro"));

    SystemTimeSource time;
    MessageBoxPrompter prompter;
    const std::unique_ptr<settings::StoreProvider> store = settings::platformStore();
    TForm1 form(prompter, time, *store);
    prompter.setParent(&form);
    form.show();
    return QApplication::exec();
}
