#pragma once

#include "game/controls.h"

namespace game {

class Game;

// The menu commands a window carries out itself, around the rules: New Game
// with its roll-down, Quit, Help on Playing, About, Statistics and the
// review of the last game.
class WindowCommands
{
public:
    virtual ~WindowCommands() = default;

    virtual void StartNewGame1Click() = 0;
    virtual void Exit1Click() = 0;
    virtual void HelponPlaying1Click() = 0;
    virtual void About2Click() = 0;
    // The statistics dialog, over a game that waits while it is open.
    virtual void Statistics1Click() = 0;
    // Opens the review of the last ended game.
    virtual void ReviewLastGame1Click() = 0;
};

// Runs the command of a menu item: the rules' own through the game, the
// window's own through `window`; the menus of the bar run nothing.
void RunMenuCommand(Game &game, WindowCommands &window, Menu item);

} // namespace game
