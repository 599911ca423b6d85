#include "settings/store.h"

#include "settings/readrules.h"

#include <limits>

namespace settings {

int Store::ReadInteger(std::string_view section, std::string_view name, int fallback)
{
    const std::optional<std::string> text = readText(section, name);
    return text ? integerOr(*text, fallback) : fallback;
}

void Store::WriteInteger(std::string_view section, std::string_view name, int value)
{
    WriteString(section, name, std::to_string(value));
}

void Store::WriteString(std::string_view section, std::string_view name, std::string_view text)
{
    writeText(section, name, text);
}

int Store::UpdateInteger(
    std::string_view section, std::string_view name, int fallback, const std::function<int(int)> &change)
{
    const std::optional<std::string> before
        = updateText(section, name, [change, fallback](const std::optional<std::string> &text) {
              const int value = text ? integerOr(*text, fallback) : fallback;
              const int changed = change(value);
              return changed == value ? std::nullopt : std::optional<std::string>(std::to_string(changed));
          });
    return before ? integerOr(*before, fallback) : fallback;
}

int Store::KeepHigher(std::string_view section, std::string_view name, int fallback, int value)
{
    return UpdateInteger(
        section, name, fallback, [value](int stored) { return stored < value ? value : stored; });
}

int Store::AddTo(std::string_view section, std::string_view name, int amount)
{
    return UpdateInteger(section, name, 0, [amount](int stored) {
        if (amount > 0 && stored > std::numeric_limits<int>::max() - amount) {
            return std::numeric_limits<int>::max();
        }
        if (amount < 0 && stored < std::numeric_limits<int>::min() - amount) {
            return std::numeric_limits<int>::min();
        }
        return stored + amount;
    });
}

} // namespace settings
