#pragma once

#include "settings/storeprovider.h"

#include <string>

namespace settings {

// Opens RegistryStore sessions on one root key below HKEY_CURRENT_USER.
// Updates that wait for another instance's when the provider goes are made
// then, waiting EndWait at most.
class RegistryStoreProvider : public StoreProvider
{
public:
    // rootPath is relative to HKEY_CURRENT_USER; the default is the game's root.
    explicit RegistryStoreProvider(std::wstring rootPath = defaultRootPath());
    ~RegistryStoreProvider() override;

    RegistryStoreProvider(const RegistryStoreProvider &) = delete;
    RegistryStoreProvider &operator=(const RegistryStoreProvider &) = delete;

    static std::wstring defaultRootPath();

    std::unique_ptr<Store> OpenSettings() override;

protected:
    std::unique_ptr<Store> openWaiting(std::chrono::milliseconds lockWait) override;

private:
    std::wstring m_rootPath;
};

} // namespace settings
