// The floor for the start-up and memory benchmarks: what any Qt 6 Widgets
// program of the game's shape costs. A main window with a 366 x 359 client
// area, a menu bar with as many menus and items as the game's, and as many
// plain child widgets in the client as the game's board has; it does
// nothing else.
//
// With --tick, one of those children is a label whose text changes every
// second, as the game's clock does: the floor for the idle benchmark.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

// The game's client area holds 173 widgets: 60 guess cells, 60 feedback
// cells, 12 palette cells, 12 row labels, 5 code cells, 16 bevels, the
// cover, the pointer, the submit button, the clock and the status bar with
// its 3 panels. bench_scale prints the count it finds, to keep this honest.
constexpr int ChildWidgets = 173;
constexpr int ClientWidth = 366;
constexpr int ClientHeight = 359;

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    auto *client = new QWidget(&window);
    client->setFixedSize(ClientWidth, ClientHeight);
    const bool tick = argc > 1 && std::strcmp(argv[1], "--tick") == 0;
    QTimer clock;
    int seconds = 0;
    if (tick) {
        auto *label = new QLabel(QStringLiteral("00:00"), client);
        label->setGeometry(50, 7, 33, 13);
        label->setAutoFillBackground(true);
        QObject::connect(&clock, &QTimer::timeout, label, [label, &seconds] {
            ++seconds;
            label->setText(QString::asprintf("%02d:%02d", seconds / 60 % 60, seconds % 60));
        });
        clock.start(1000);
    }
    for (int i = tick ? 1 : 0; i < ChildWidgets; ++i) {
        auto *child = new QWidget(client);
        child->setGeometry((i * 7) % (ClientWidth - 26), (i * 13) % (ClientHeight - 17), 26, 17);
    }
    window.setCentralWidget(client);

    // Game: 5 items and a submenu of 4; Options: 4; Help: 3; as the game's menu.
    QMenu *game = window.menuBar()->addMenu(QStringLiteral("Game"));
    for (const char *item : {"New", "Give up"})
        game->addAction(QString::fromLatin1(item));
    QMenu *levels = game->addMenu(QStringLiteral("Difficulty"));
    for (const char *item : {"6", "8", "10", "12"})
        levels->addAction(QString::fromLatin1(item))->setCheckable(true);
    game->addSeparator();
    game->addAction(QStringLiteral("Quit"));
    QMenu *options = window.menuBar()->addMenu(QStringLiteral("Options"));
    for (const char *item : {"Pause", "Hard", "Tell", "Clear"})
        options->addAction(QString::fromLatin1(item))->setCheckable(true);
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("Help"));
    for (const char *item : {"Help", "Scores", "About"})
        help->addAction(QString::fromLatin1(item));

    window.setFixedSize(ClientWidth, window.menuBar()->sizeHint().height() + ClientHeight);
    window.show();
    return QApplication::exec();
}
