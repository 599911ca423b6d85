// The menu bar and its shortcuts, made from the game's one menu table, and
// the items' enabled and checked states.

#include "app/formparts.h"
#include "app/tform1.h"
#include "game/menubar.h"

#include <QAction>
#include <QMenuBar>

#include <array>

using game::Menu;

namespace {

QKeySequence keySequence(game::Shortcut shortcut)
{
    int key = 0;
    switch (shortcut.key) {
    case game::Key::None:
        return {};
    case game::Key::F1:
        key = Qt::Key_F1;
        break;
    case game::Key::F2:
        key = Qt::Key_F2;
        break;
    case game::Key::F6:
        key = Qt::Key_F6;
        break;
    case game::Key::F8:
        key = Qt::Key_F8;
        break;
    case game::Key::F10:
        key = Qt::Key_F10;
        break;
    case game::Key::F12:
        key = Qt::Key_F12;
        break;
    case game::Key::G:
        key = Qt::Key_G;
        break;
    case game::Key::H:
        key = Qt::Key_H;
        break;
    case game::Key::X:
        key = Qt::Key_X;
        break;
    case game::Key::Delete:
        key = Qt::Key_Delete;
        break;
    }
    if (shortcut.ctrl)
        key |= Qt::CTRL;
    if (shortcut.shift)
        key |= Qt::SHIFT;
    return QKeySequence(key);
}

} // namespace

void TForm1::buildMenu()
{
    // The menu open at each depth of the table while it is read.
    std::array<QMenu *, 3> open{};
    for (const game::MenuEntry &entry : game::MainMenu()) {
        QMenu *parentMenu = entry.depth > 0 ? open[static_cast<std::size_t>(entry.depth - 1)] : nullptr;
        if (!entry.item) {
            parentMenu->addSeparator()->setObjectName(QLatin1String(entry.separatorName));
            continue;
        }
        const Menu item = *entry.item;
        const QString caption = QString::fromUtf8(entry.caption);
        if (entry.submenu) {
            QMenu *menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(qs(game::MenuName(item) + "Menu"));
            menu->menuAction()->setObjectName(qs(game::MenuName(item)));
            m_board.addMenuItem(item, menu->menuAction());
            open[static_cast<std::size_t>(entry.depth)] = menu;
            continue;
        }
        auto *action = parentMenu->addAction(caption);
        action->setObjectName(qs(game::MenuName(item)));
        action->setShortcut(keySequence(entry.shortcut));
        action->setCheckable(entry.checkable);
        connect(action, &QAction::triggered, this, [this, action, item] {
            game::RunMenuCommand(m_game, m_flows, item);
            // A checkable item shows the game's own idea of its check mark,
            // not the toggle the click made on its own.
            if (action->isCheckable())
                action->setChecked(m_game.isMenuChecked(item));
        });
        m_board.addMenuItem(item, action);
    }
}

void TForm1::setMenuEnabled(Menu item, bool enabled)
{
    menuItem(item)->setEnabled(enabled);
}

void TForm1::setMenuChecked(Menu item, bool checked)
{
    menuItem(item)->setChecked(checked);
}
