#include "settings/storeprovider.h"

namespace settings {

void StoreProvider::CloseSettings(std::unique_ptr<Store> store)
{
    store.reset();
}

} // namespace settings
