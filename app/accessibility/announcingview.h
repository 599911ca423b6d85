#pragma once

#include "app/accessibility/spokenlines.h"
#include "game/gameview.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class BoardIndex;
namespace game {
class Game;
enum class CoverState;
} // namespace game

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

// Stands between the game and the window: passes every call on to the window
// unchanged, then tells assistive technology which names the change may have
// altered. The window shows; this is the one place that decides what a
// listener hears about, and when.
class AnnouncingView : public game::GameView
{
public:
    AnnouncingView(game::GameView &window, const BoardIndex &index, const game::Game &game);

    // Called with every object whose name is told to have changed, whether or
    // not assistive technology listens: for tests.
    void setObserver(std::function<void(const QObject *)> observer) { m_observer = std::move(observer); }

    // A colour was picked on the palette: the palette cells' names say which.
    void colorPicked() const;
    // The board has the keyboard focus again: assistive technology's focus
    // goes to the cell the keys act on.
    void boardFocused() const;

    void setEnabled(game::Control control, bool enabled) override;
    void setVisible(game::Control control, bool visible) override;
    void setColor(game::Control control, game::ColorValue color) override;
    void setBevelWidth(game::Control control, int width) override;
    void setSymbol(game::Control control, int symbol) override;
    void setFramed(game::Control control, bool framed) override;
    void setKeyFocus(game::Control control) override;
    void setPicture(game::Control control, game::Mark picture) override;
    void setTop(game::Control control, int top) override;
    void setHeight(game::Control control, int height) override;
    void setText(game::Control control, const std::string &text) override;
    void setMenuEnabled(game::Menu item, bool enabled) override;
    void setMenuChecked(game::Menu item, bool checked) override;
    void setTimerRunning(game::GameTimer timer, bool running) override;
    void tell(const std::string &text) override;
    void tellBeside(const std::string &text, game::Control cell) override;
    bool ask(const game::Question &question) override;
    void reportError(const std::string &message) override;
    void announce(const std::string &text) override;

private:
    // Tells assistive technology that the name of `object` may have changed.
    void announce(QObject *object) const;
    void announce(game::Control control) const;
    // Tells the cover when it starts or stops closing or opening, and the
    // code cells when they start or stop keeping the secret.
    void followPhase();
    void announceFocus(game::Control cell) const;

    game::GameView &m_window;
    const BoardIndex &m_index;
    const game::Game &m_game;
    // As last told; unset until the first call.
    std::optional<game::CoverState> m_cover;
    std::optional<bool> m_secretNamed;
    std::function<void(const QObject *)> m_observer;
    // Made with the first line, once the board and its window exist.
    std::unique_ptr<SpokenLines> m_spoken;
};
