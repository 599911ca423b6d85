#pragma once

#include <QPoint>
#include <QString>

#include <optional>

// Every modal box the program shows goes through this, so tests can read
// each message and answer each question. The program's own one shows real
// modal boxes; the window's timers keep firing while one is open.
class Prompter
{
public:
    enum class Icon { None, Question };

    virtual ~Prompter() = default;

    // A plain message: OK button, no icon, the program's title as caption.
    // With `at`, the box's top-left corner goes there (a negative coordinate
    // leaves the box centred along that axis).
    virtual void tell(const QString &text, std::optional<QPoint> at = std::nullopt) = 0;
    // Yes and No, Yes the default. True for Yes.
    virtual bool ask(const QString &text, const QString &caption, Icon icon = Icon::None) = 0;
    // The general error report: an error box with the failure's own message.
    virtual void fail(const QString &text) = 0;
};
