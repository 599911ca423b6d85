#pragma once

#include "settings/store.h"

#include <memory>

namespace settings {

// Opens sessions on one settings store. A program holds one provider for its
// whole run and opens a short-lived Store for each use:
//
//     std::unique_ptr<settings::Store> store = provider.OpenSettings();
//     try {
//         store->WriteInteger("Scores", "Last", score);
//     } catch (const settings::StoreError &) {
//     }
//     provider.CloseSettings(std::move(store));
class StoreProvider
{
public:
    virtual ~StoreProvider() = default;

    // Never fails: a store that cannot be reached reads as empty, and its
    // writes fail with a StoreError.
    virtual std::unique_ptr<Store> OpenSettings() = 0;
    // Releases the session. Every write has been stored by the time it
    // returned, so there is nothing left to flush here.
    void CloseSettings(std::unique_ptr<Store> store);

protected:
    StoreProvider() = default;
};

} // namespace settings
