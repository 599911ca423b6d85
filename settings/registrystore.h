#pragma once

#include "settings/store.h"

#include <chrono>
#include <string>
#include <windows.h>

namespace settings {

// The store in the per-user registry: a root key below HKEY_CURRENT_USER,
// one sub-key per section, one string value per value name.
//
// Texts are stored as REG_SZ whose data is the UTF-16 characters without a
// terminating zero. Reading accepts REG_SZ and REG_EXPAND_SZ (not expanded),
// with or without a terminating zero; an empty value of any type reads as an
// empty text.
//
// Each value is written by the registry as one step, but a value updated
// from what is stored (UpdateInteger, UpdateIntegers) is a read and a write:
// instances take turns for those, all the values of a batch in one turn,
// through a named mutex ("Local\ZintaroStore:" followed by the root path),
// so that two instances ending at once never undo each other's update. The
// system releases the mutex of a process that dies holding it; the next
// instance takes it over.
class RegistryStore : public Store
{
public:
    // Opens (creating if needed) HKEY_CURRENT_USER\rootPath with full access.
    // When that fails the store reads as empty and every write fails.
    // An update waits up to lockWait for another instance's update.
    explicit RegistryStore(
        const std::wstring &rootPath, std::chrono::milliseconds lockWait = std::chrono::milliseconds(5000));
    ~RegistryStore() override;

    RegistryStore(const RegistryStore &) = delete;
    RegistryStore &operator=(const RegistryStore &) = delete;

protected:
    std::optional<std::string> readText(std::string_view section, std::string_view name) override;
    void writeText(std::string_view section, std::string_view name, std::string_view text) override;
    std::optional<std::string> updateText(
        std::string_view section, std::string_view name, const TextChange &change) override;
    Texts updateTexts(
        std::string_view section, const std::vector<std::string> &names, const TextsChange &change) override;

private:
    HKEY m_root = nullptr;
    std::wstring m_mutexName;
    std::chrono::milliseconds m_lockWait;
};

} // namespace settings
