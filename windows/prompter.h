#pragma once

#include <optional>
#include <string>
#include <windows.h>

// Every modal box the program shows goes through this, so tests can read
// each message and answer each question. The program's own one shows real
// message boxes; the window's timers keep firing while one is open. Texts
// are UTF-8, with lines separated by a carriage return as the game writes them.
class Prompter
{
public:
    enum class Icon { None, Question };

    virtual ~Prompter() = default;

    // A plain message: OK button, no icon, the program's title as caption.
    // With `at`, the box's top-left corner goes to that screen point (a
    // negative coordinate leaves the box centred along that axis).
    virtual void tell(const std::string &text, std::optional<POINT> at = std::nullopt) = 0;
    // Yes and No, Yes the default. True for Yes.
    virtual bool ask(const std::string &text, const std::string &caption, Icon icon = Icon::None) = 0;
    // The general error report: an error box with the failure's own message.
    virtual void fail(const std::string &text) = 0;
};
