#pragma once

#include "settings/storeprovider.h"

#include <QString>

namespace settings {

// Opens IniStore sessions on one file.
class IniStoreProvider : public StoreProvider
{
public:
    // The per-user file: Quorvel.ini in $XDG_CONFIG_HOME, or in ~/.config
    // when that is unset, empty or not an absolute path.
    static QString defaultFilePath();

    explicit IniStoreProvider(QString filePath = defaultFilePath());

    std::unique_ptr<Store> OpenSettings() override;

    const QString &filePath() const { return m_filePath; }

private:
    QString m_filePath;
};

} // namespace settings
