#pragma once

#include "settings/storeprovider.h"

#include <string>

namespace settings {

// Opens RegistryStore sessions on one root key below HKEY_CURRENT_USER.
class RegistryStoreProvider : public StoreProvider
{
public:
    // rootPath is relative to HKEY_CURRENT_USER; the default is the game's root.
    explicit RegistryStoreProvider(std::wstring rootPath = defaultRootPath());

    static std::wstring defaultRootPath();

    std::unique_ptr<Store> OpenSettings() override;

private:
    std::wstring m_rootPath;
};

} // namespace settings
