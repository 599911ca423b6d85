#pragma once

#include "windows/urlopener.h"

// Opens an address with the shell's default handler for it: the default verb,
// the handler's window shown normally.
class ShellUrlOpener : public UrlOpener
{
public:
    bool open(const std::wstring &address) override;
};
