#include "app/messageboxprompter.h"
#include "app/systemtimesource.h"
#include "app/tform1.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zintaro"));

    SystemTimeSource time;
    MessageBoxPrompter prompter;
    TForm1 form(prompter, time);
    prompter.setParent(&form);
    form.show();
    return QApplication::exec();
}
