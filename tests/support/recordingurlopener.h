#pragma once

#include "about/urlopener.h"

#include <QList>
#include <QUrl>

// Keeps the addresses it is asked to open and opens nothing.
class RecordingUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }

    QList<QUrl> opened;
};
