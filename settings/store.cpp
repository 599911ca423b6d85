#include "settings/store.h"

#include "settings/readrules.h"
#include "settings/storeerror.h"

#include <limits>
#include <utility>

namespace settings {

int Store::ReadInteger(std::string_view section, std::string_view name, int fallback)
{
    const std::optional<std::string> text = currentText(section, name);
    return text ? integerOr(*text, fallback) : fallback;
}

void Store::WriteInteger(std::string_view section, std::string_view name, int value)
{
    WriteString(section, name, std::to_string(value));
}

void Store::WriteString(std::string_view section, std::string_view name, std::string_view text)
{
    save({std::string(section),
        std::string(name),
        [stored = std::string(text)](const std::optional<std::string> &) { return stored; },
        false});
}

int Store::UpdateInteger(
    std::string_view section, std::string_view name, int fallback, const std::function<int(int)> &change)
{
    const auto integer = [fallback](const std::optional<std::string> &text) {
        return text ? integerOr(*text, fallback) : fallback;
    };
    WaitingSaves::Save update{std::string(section),
        std::string(name),
        [change, integer](const std::optional<std::string> &text) {
            const int value = integer(text);
            const int changed = change(value);
            return changed == value ? std::nullopt : std::optional<std::string>(std::to_string(changed));
        },
        true};
    if (!m_waiting) {
        return integer(updateText(section, name, update.change));
    }
    // Made at once, it tells the value it was made on; left waiting, the
    // value as it stands now, waiting saves included.
    if (saveWaiting()) {
        try {
            return integer(updateText(section, name, update.change));
        } catch (const StoreBusy &) {
            m_keptBack = true;
        }
    }
    const int before = integer(currentText(section, name));
    m_waiting->saves.push_back(std::move(update));
    return before;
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

std::optional<std::string> Store::currentText(std::string_view section, std::string_view name)
{
    std::optional<std::string> text = readText(section, name);
    if (m_waiting) {
        for (const WaitingSaves::Save &waiting : m_waiting->saves) {
            if (waiting.section == section && waiting.name == name) {
                if (std::optional<std::string> changed = waiting.change(text)) {
                    text = std::move(changed);
                }
            }
        }
    }
    return text;
}

void Store::save(WaitingSaves::Save save)
{
    if (!m_waiting) {
        make(save);
        return;
    }
    // Behind the saves that wait, so that the last one made stays.
    if (saveWaiting()) {
        try {
            make(save);
            return;
        } catch (const StoreBusy &) {
            m_keptBack = true;
        }
    }
    m_waiting->saves.push_back(std::move(save));
}

bool Store::saveWaiting()
{
    std::vector<WaitingSaves::Save> &saves = m_waiting->saves;
    while (!saves.empty()) {
        // One wait for the lock in a session: its later saves go behind.
        if (m_keptBack) {
            return false;
        }
        try {
            make(saves.front());
        } catch (const StoreBusy &) {
            m_keptBack = true;
            return false;
        } catch (const StoreError &) {
            // Not the lock: this save cannot be made, now or later.
        }
        saves.erase(saves.begin());
    }
    return true;
}

void Store::make(const WaitingSaves::Save &save)
{
    if (save.update) {
        updateText(save.section, save.name, save.change);
    } else {
        writeText(save.section, save.name, *save.change(std::nullopt));
    }
}

} // namespace settings
