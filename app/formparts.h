#pragma once

// What the files of the Qt main window share.

#include <QString>

#include <string>

inline QString qs(const std::string &s)
{
    return QString::fromStdString(s);
}
