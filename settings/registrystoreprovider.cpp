/*
 * Opens registry sessions on one root path: short-waiting ones whose blocked saves queue in the
 * provider, and ones with a wait chosen by the caller, used to empty that queue.
 */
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

RegistryStoreProvider::~RegistryStoreProvider()
{
    // Must run here: in the base destructor the override of openWaiting() and m_rootPath would
    // already be gone.
    FinishWaitingSaves();
}

std::unique_ptr<Store> RegistryStoreProvider::OpenSettings()
{
    std::unique_ptr<Store> store = std::make_unique<RegistryStore>(m_rootPath, FrameWait);
    keepWaitingSaves(*store);
    return store;
}

std::unique_ptr<Store> RegistryStoreProvider::openWaiting(std::chrono::milliseconds lockWait)
{
    return std::make_unique<RegistryStore>(m_rootPath, lockWait);
}

} // namespace settings
