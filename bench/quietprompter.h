#pragma once

#include "app/prompter.h"

// Answers every box at once without showing it: Yes to every question. Counts
// the boxes, and keeps nothing else, so a long run does not grow with them.
class QuietPrompter : public Prompter
{
public:
    long shown = 0;

    void tell(const QString &, std::optional<QPoint> = std::nullopt) override { ++shown; }
    bool ask(const QString &, const QString &, Icon = Icon::None) override
    {
        ++shown;
        return true;
    }
    void fail(const QString &) override { ++shown; }
};
