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

} // namespace settings
