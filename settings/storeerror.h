#pragma once

#include <stdexcept>
#include <string_view>

namespace settings {

// The one error type of the settings store. Its what() is the text shown to
// the player, so the four factories below are the only place those texts live.
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;

    static StoreError invalidDataType(std::string_view name);
    static StoreError getDataFailed(std::string_view name);
    static StoreError createKeyFailed(std::string_view section);
    static StoreError setDataFailed(std::string_view name);
};

// A save that did not go through because another process held the store's
// lock for longer than the session waits; the store is as it was. Its text is
// that of a failed save.
class StoreBusy : public StoreError
{
public:
    explicit StoreBusy(std::string_view name);
};

// What a backend's wait for its lock came to.
enum class LockResult { Locked, Busy, Failed };

// Throws what a save of the value name fails with when the lock was not had:
// StoreBusy when another process held it, the error of a failed save else.
void requireLock(LockResult result, std::string_view name);

} // namespace settings
