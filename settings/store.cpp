#include "settings/store.h"

#include "settings/readrules.h"

namespace settings {

int Store::ReadInteger(std::string_view section, std::string_view name, int fallback)
{
    const std::optional<std::string> text = readText(section, name);
    return text ? integerOr(*text, fallback) : fallback;
}

void Store::WriteInteger(std::string_view section, std::string_view name, int value)
{
    writeText(section, name, std::to_string(value));
}

void Store::WriteString(std::string_view section, std::string_view name, std::string_view text)
{
    writeText(section, name, text);
}

} // namespace settings
