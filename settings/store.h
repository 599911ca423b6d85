#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace settings {

// One open session on the per-user settings store: named sections holding
// named text values. Get one from StoreProvider::OpenSettings() and hand it
// back to CloseSettings() as soon as the work is done; nothing keeps a store
// open between uses.
//
// The integer rules live here, once, so every backend reads the same way; a
// backend only stores and fetches raw text. Every failure is a StoreError.
class Store
{
public:
    virtual ~Store() = default;

    // The value as an integer; fallback when the section or the value does not
    // exist, or its text is empty or does not parse.
    int ReadInteger(std::string_view section, std::string_view name, int fallback);
    // Stores the decimal text of value.
    void WriteInteger(std::string_view section, std::string_view name, int value);
    void WriteString(std::string_view section, std::string_view name, std::string_view text);

protected:
    Store() = default;

    // The value's text (UTF-8), or nullopt when the section or the value does
    // not exist. An existing empty value is an empty text.
    virtual std::optional<std::string> readText(std::string_view section, std::string_view name) = 0;
    // Stores text (UTF-8) as a string value, creating the section if needed.
    virtual void writeText(std::string_view section, std::string_view name, std::string_view text) = 0;
};

} // namespace settings
