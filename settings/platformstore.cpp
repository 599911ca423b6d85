/*
 * Picks the settings backend at compile time and hands the caller a new provider that it owns.
 */
#include "settings/platformstore.h"

#ifdef _WIN32
#include "settings/registrystoreprovider.h"
#else
#include "settings/inistoreprovider.h"
#endif

namespace settings {

std::unique_ptr<StoreProvider> platformStore()
{
#ifdef _WIN32
    return std::make_unique<RegistryStoreProvider>();
#else
    return std::make_unique<IniStoreProvider>();
#endif
}

} // namespace settings
