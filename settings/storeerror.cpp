/*
 * Builds the messages of the store's errors and turns the outcome of a lock wait into the
 * exception to throw. A busy lock and a failed one give the same text; only the type differs, and
 * by it Store tells a save that can wait from one that cannot.
 */
#include "settings/storeerror.h"

#include <string>

namespace settings {

namespace {

std::string quoted(std::string_view prefix, std::string_view name)
{
    std::string text(prefix);
    text += '\'';
    text += name;
    text += '\'';
    return text;
}

} // namespace

StoreError StoreError::invalidDataType(std::string_view name)
{
    return StoreError(quoted("Invalid data type for ", name));
}

StoreError StoreError::getDataFailed(std::string_view name)
{
    return StoreError(quoted("Failed to get data for ", name));
}

StoreError StoreError::createKeyFailed(std::string_view section)
{
    // The section name stands without quotes in this one.
    return StoreError("Failed to create key " + std::string(section));
}

StoreError StoreError::setDataFailed(std::string_view name)
{
    return StoreError(quoted("Failed to set data for ", name));
}

StoreBusy::StoreBusy(std::string_view name)
    : StoreError(setDataFailed(name))
{
}

void requireLock(LockResult result, std::string_view name)
{
    // Locked passes both tests, so a plain return means the lock was had.
    if (result == LockResult::Busy) {
        throw StoreBusy(name);
    }
    if (result == LockResult::Failed) {
        throw StoreError::setDataFailed(name);
    }
}

} // namespace settings
