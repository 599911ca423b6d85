#pragma once

#include "app/prompter.h"

#include <QStringList>

#include <deque>
#include <functional>

// Records every box the window would show and answers questions from a
// script (Yes when the script has run out).
class FakePrompter : public Prompter
{
public:
    QStringList boxes;
    std::optional<QPoint> lastPlace;
    std::deque<bool> answers;
    // Runs while a box is "open", as the event loop would under a real one.
    std::function<void()> whileOpen;

    void tell(const QString &text, std::optional<QPoint> at = std::nullopt) override
    {
        lastPlace = at;
        record(text);
    }
    bool ask(const QString &text, const QString &caption, Icon icon = Icon::None) override
    {
        record(QStringLiteral("ask [%1]%2 %3").arg(caption, icon == Icon::Question ? "?" : "", text));
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void fail(const QString &text) override { record("error " + text); }

    void reset()
    {
        boxes.clear();
        lastPlace.reset();
        answers.clear();
        whileOpen = nullptr;
    }

private:
    void record(const QString &text)
    {
        boxes << text;
        if (whileOpen)
            whileOpen();
    }
};
