#pragma once

#include "settings/storeprovider.h"

#include <QString>

#include <string>

namespace settings {

// Opens IniStore sessions on one file.
class IniStoreProvider : public StoreProvider
{
public:
    // The per-user file: Quorvel.ini in $XDG_CONFIG_HOME, or in ~/.config
    // when that is unset, empty or not an absolute path. The path is made of
    // the variables' bytes as they are, whatever the locale makes of them.
    static std::string defaultFilePath();

    explicit IniStoreProvider(std::string filePath = defaultFilePath());
    explicit IniStoreProvider(const QString &filePath);

    std::unique_ptr<Store> OpenSettings() override;

    const std::string &filePath() const { return m_filePath; }

private:
    std::string m_filePath;
};

} // namespace settings
