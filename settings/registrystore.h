#pragma once

#include "settings/store.h"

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
class RegistryStore : public Store
{
public:
    // Opens (creating if needed) HKEY_CURRENT_USER\rootPath with full access.
    // When that fails the store reads as empty and every write fails.
    explicit RegistryStore(const std::wstring &rootPath);
    ~RegistryStore() override;

    RegistryStore(const RegistryStore &) = delete;
    RegistryStore &operator=(const RegistryStore &) = delete;

protected:
    std::optional<std::string> readText(std::string_view section, std::string_view name) override;
    void writeText(std::string_view section, std::string_view name, std::string_view text) override;

private:
    HKEY m_root = nullptr;
};

} // namespace settings
