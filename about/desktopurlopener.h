#pragma once

#include "about/urlopener.h"

// Opens an address with the desktop's default handler for its scheme.
class DesktopUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override;
};
