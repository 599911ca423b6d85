#pragma once

#include "settings/storeprovider.h"

#include <memory>

namespace settings {

// The per-user store of the platform the program runs on: the registry on
// Windows, a file in the user's configuration folder elsewhere.
std::unique_ptr<StoreProvider> platformStore();

} // namespace settings
