#include "settings/registrystoreprovider.h"

#include "settings/registrystore.h"
#include "settings/storelayout.h"

#include <utility>

namespace settings {

RegistryStoreProvider::RegistryStoreProvider(std::wstring rootPath)
    : m_rootPath(std::move(rootPath))
{
}

std::wstring RegistryStoreProvider::defaultRootPath()
{
    return std::wstring(RootName.begin(), RootName.end());
}

std::unique_ptr<Store> RegistryStoreProvider::OpenSettings()
{
    return std::make_unique<RegistryStore>(m_rootPath);
}

} // namespace settings
