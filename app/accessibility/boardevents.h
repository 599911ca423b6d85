#pragma once

#include "app/accessibility/spokenlines.h"
#include "game/announcingview.h"

#include <QAccessible>

#include <functional>
#include <memory>
#include <string>

class BoardIndex;

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

// Raises the accessibility events game::AnnouncingView decides on, for the
// board's widgets: assistive technology hears of them through Qt's bridge.
class BoardEvents : public game::AccessibleEvents, private QAccessible::ActivationObserver
{
public:
    // `listenerCame` is called as assistive technology starts listening.
    BoardEvents(const BoardIndex &index, std::function<void()> listenerCame);
    ~BoardEvents() override;
    BoardEvents(const BoardEvents &) = delete;
    BoardEvents &operator=(const BoardEvents &) = delete;

    // Called with every event raised for an object of the board, whether or
    // not assistive technology listens (without a platform bridge nobody
    // does): for tests.
    using Observer = std::function<void(const QObject *, QAccessible::Event)>;
    void setObserver(Observer observer) { m_observer = std::move(observer); }

    bool listening() const override;
    bool boardHasFocus() const override;
    void nameChanged(game::Control control) override;
    void marksNameChanged(int row) override;
    void clockBarDescriptionChanged() override;
    void descriptionChanged(game::Control cell) override;
    void focusMoved(game::Control cell) override;
    void speak(const std::string &line) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void raise(QObject *object, QAccessible::Event type) const;

    const BoardIndex &m_index;
    std::function<void()> m_listenerCame;
    Observer m_observer;
    // Made with the first line, once the board and its window exist.
    std::unique_ptr<SpokenLines> m_spoken;
};
