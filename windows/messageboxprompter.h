#pragma once

#include "windows/prompter.h"

// The program's boxes: the system's message boxes, owned by the main window.
// A plain box is moved to the middle of the screen, a placed one to its
// point, as it is activated, before it is drawn.
class MessageBoxPrompter : public Prompter
{
public:
    void setOwner(HWND owner) { m_owner = owner; }

    void tell(const std::string &text, std::optional<POINT> at = std::nullopt) override;
    // A plain message over another window of the program (the About dialog).
    void tellOver(HWND owner, const std::string &text);
    bool ask(const std::string &text, const std::string &caption, Icon icon = Icon::None) override;
    // A question over another window of the program (the statistics dialog).
    bool askOver(HWND owner, const std::string &text, const std::string &caption, Icon icon = Icon::None);
    void fail(const std::string &text) override;

private:
    HWND m_owner = nullptr;
};
