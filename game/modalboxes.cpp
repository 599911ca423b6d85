// The modal boxes the game opens, counted while they are open: no key acts
// on the board meanwhile.

#include "game/game.h"
#include "game/gameview.h"

namespace game {

namespace {

// Counts a modal box as open for as long as it lives.
class BoxOpen
{
public:
    explicit BoxOpen(int &count)
        : m_count(count)
    {
        ++m_count;
    }
    ~BoxOpen() { --m_count; }
    BoxOpen(const BoxOpen &) = delete;
    BoxOpen &operator=(const BoxOpen &) = delete;

private:
    int &m_count;
};

} // namespace

void Game::tell(const std::string &text)
{
    const BoxOpen open(m_boxesOpen);
    m_view.tell(text);
}

void Game::tellBeside(const std::string &text, Control control)
{
    const BoxOpen open(m_boxesOpen);
    m_view.tellBeside(text, control);
}

bool Game::ask(const Question &question)
{
    const BoxOpen open(m_boxesOpen);
    return m_view.ask(question);
}

void Game::reportError(const std::string &message)
{
    const BoxOpen open(m_boxesOpen);
    m_view.reportError(message);
}

} // namespace game
