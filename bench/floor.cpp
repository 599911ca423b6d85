// The floors for the start-up and memory benchmarks: what any Qt 6 Widgets
// program of the game's shape costs.
//
// zintaro_floor: a main window with a 366 x 359 client area, a menu bar with
// as many menus and items as the game's, and as many plain child widgets in
// the client as the game's board has; it does nothing else.
//
// zintaro_floor --tick: the same, with one of those children a label whose
// text changes every second, as the game's clock does: the floor for the
// idle benchmark.
//
// zintaro_floor --bare: the bare window a start-up goal is read against:
// the same size, the game's own menus (captions, shortcuts, check marks and
// separators), the stock status bar with three panels, and as many widgets in
// the whole window as the game's window holds, every one a plain one.
//
// zintaro_floor --bare --count: prints how many widgets the bare window
// holds (window_widgets=N) and ends, so bench/run can hold it to the game's.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

// The game's client area holds 174 widgets: 60 guess cells, 60 feedback
// cells, 12 palette cells, 12 row labels, 5 code cells, 16 bevels, the layer
// of the focus frames, the cover, the pointer, the submit button, the clock
// and the status bar with its 3 panels; its whole window 182. bench_scale
// prints the counts it finds, and bench/run compares them with these.
constexpr int ChildWidgets = 174;
constexpr int WindowWidgets = 182;
constexpr int ClientWidth = 366;
constexpr int ClientHeight = 359;

void addPlainMenus(QMenuBar *bar)
{
    // Game: 5 items and a submenu of 4; Options: 5; Help: 3; as the game's menu.
    QMenu *game = bar->addMenu(QStringLiteral("Game"));
    for (const char *item : {"New", "Give up"})
        game->addAction(QString::fromLatin1(item));
    QMenu *levels = game->addMenu(QStringLiteral("Difficulty"));
    for (const char *item : {"6", "8", "10", "12"})
        levels->addAction(QString::fromLatin1(item))->setCheckable(true);
    game->addSeparator();
    game->addAction(QStringLiteral("Quit"));
    QMenu *options = bar->addMenu(QStringLiteral("Options"));
    for (const char *item : {"Pause", "Hard", "Tell", "Clear", "Symbols"})
        options->addAction(QString::fromLatin1(item))->setCheckable(true);
    QMenu *help = bar->addMenu(QStringLiteral("Help"));
    for (const char *item : {"Help", "Scores", "About"})
        help->addAction(QString::fromLatin1(item));
}

void addGameMenus(QMenuBar *bar)
{
    auto add = [](QMenu *menu, const char *caption, QKeySequence shortcut, bool checkable = false) {
        QAction *action = menu->addAction(QString::fromUtf8(caption));
        action->setShortcut(shortcut);
        action->setCheckable(checkable);
    };
    QMenu *game = bar->addMenu(QStringLiteral("Game"));
    add(game, "&New Game", Qt::Key_F2);
    add(game, "&Give up", Qt::CTRL | Qt::Key_G);
    QMenu *levels = game->addMenu(QStringLiteral("&Difficulty"));
    add(levels, "&6 colors", Qt::Key_F6, true);
    add(levels, "&8 colors", Qt::Key_F8, true);
    add(levels, "1&0 colors", Qt::Key_F10, true);
    add(levels, "1&2", Qt::Key_F12, true);
    game->addSeparator();
    add(game, "&Quit", Qt::CTRL | Qt::Key_X);
    QMenu *options = bar->addMenu(QStringLiteral("Options"));
    add(options, "Pause", {}, true);
    options->addSeparator();
    add(options, "Dont Show Place", {}, true);
    add(options, "Show Place", {}, true);
    options->addSeparator();
    add(options, "Clear Score Record", Qt::SHIFT | Qt::Key_Delete);
    options->addSeparator();
    add(options, "Show Symbols", {}, true);
    QMenu *help = bar->addMenu(QStringLiteral("Help"));
    add(help, "Help on Playing", Qt::Key_F1);
    help->addSeparator();
    add(help, "Scores", {});
    help->addSeparator();
    add(help, "About", {});
}

void addPlainChild(QWidget *client, int i)
{
    auto *child = new QWidget(client);
    child->setGeometry((i * 7) % (ClientWidth - 26), (i * 13) % (ClientHeight - 17), 26, 17);
}

} // namespace

int main(int argc, char **argv)
{
    bool tick = false;
    bool bare = false;
    bool count = false;
    for (int i = 1; i < argc; ++i) {
        tick = tick || std::strcmp(argv[i], "--tick") == 0;
        bare = bare || std::strcmp(argv[i], "--bare") == 0;
        count = count || std::strcmp(argv[i], "--count") == 0;
    }

    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    auto *client = new QWidget(&window);
    client->setFixedSize(ClientWidth, ClientHeight);
    window.setCentralWidget(client);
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

    if (bare) {
        addGameMenus(window.menuBar());
        for (int p = 0; p < 3; ++p) {
            auto *panel = new QLabel(window.statusBar());
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            window.statusBar()->addWidget(panel, 1);
        }
        // The status bar sits below the client in a stock window: the client
        // gives up its height, so the window keeps the game's size.
        const int statusHeight = window.statusBar()->sizeHint().height();
        client->setFixedSize(ClientWidth, ClientHeight - statusHeight);
        // Counted once: asking the object tree for every widget after each
        // one added would cost the bare window work the game does not do.
        const auto stock = static_cast<int>(window.findChildren<QWidget *>().size());
        for (int i = 0; i < WindowWidgets - stock; ++i)
            addPlainChild(client, i);
    } else {
        addPlainMenus(window.menuBar());
        for (int i = tick ? 1 : 0; i < ChildWidgets; ++i)
            addPlainChild(client, i);
    }
    if (count) {
        std::printf("window_widgets=%lld\n", static_cast<long long>(window.findChildren<QWidget *>().size()));
        return 0;
    }

    window.setFixedSize(ClientWidth, window.menuBar()->sizeHint().height() + ClientHeight);
    window.show();
    return QApplication::exec();
}
