#pragma once

#include "settings/storeprovider.h"

#include <QString>

#include <string>

namespace settings {

// Opens IniStore sessions on one file. Saves that wait for another
// process's lock when the provider goes are made then, waiting EndWait at most.
class IniStoreProvider : public StoreProvider
{
public:
    // The per-user file: Quorvel.ini in $XDG_CONFIG_HOME, or in ~/.config
    // when that is unset, empty or not an absolute path. The path is made of
    // the variables' bytes as they are, whatever the locale makes of them.
    static std::string defaultFilePath();

    explicit IniStoreProvider(std::string filePath = defaultFilePath());
    explicit IniStoreProvider(const QString &filePath);
    ~IniStoreProvider() override;

    IniStoreProvider(const IniStoreProvider &) = delete;
    IniStoreProvider &operator=(const IniStoreProvider &) = delete;

    std::unique_ptr<Store> OpenSettings() override;

    const std::string &filePath() const { return m_filePath; }

protected:
    std::unique_ptr<Store> openWaiting(std::chrono::milliseconds lockWait) override;

private:
    std::string m_filePath;
};

} // namespace settings
