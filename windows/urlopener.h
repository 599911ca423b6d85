#pragma once

#include <string>

// Hands an address (a "mailto:" address or a web page) to whatever opens it.
// The About dialog opens its contact links through this, so tests can see the
// address without starting a mail program or a browser.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed on; whether it really opened is up to
    // the handler.
    virtual bool open(const std::wstring &address) = 0;
};
