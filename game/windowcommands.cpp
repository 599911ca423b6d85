/*
 * Offers a menu item to the game first, and hands one the game declines to the window's matching
 * click handler.
 */
#include "game/windowcommands.h"

#include "game/game.h"

namespace game {

void RunMenuCommand(Game &game, WindowCommands &window, Menu item)
{
    // True means the game took the item, so no window handler runs as well.
    if (game.MenuCommand(item))
        return;
    switch (item) {
    case Menu::StartNewGame1:
        window.StartNewGame1Click();
        break;
    case Menu::Exit1:
        window.Exit1Click();
        break;
    case Menu::HelponPlaying1:
        window.HelponPlaying1Click();
        break;
    case Menu::About2:
        window.About2Click();
        break;
    case Menu::Statistics1:
        window.Statistics1Click();
        break;
    case Menu::ReviewLastGame1:
        window.ReviewLastGame1Click();
        break;
    // An item neither side knows is ignored.
    default:
        break;
    }
}

} // namespace game
