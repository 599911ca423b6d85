/*
 * Turns integer and text operations into raw text reads and saves that a backend carries out.
 * Writes and updates become a Save record handed to save(), which makes it at once or, when a
 * provider's queue is attached and the lock is busy, appends it there. Reads replay the section's
 * queued changes over the stored texts, so a value reads as if its waiting saves were already
 * made. The queue is worked strictly from the front, which keeps a later write from being
 * overtaken by an earlier one.
 */
#include "settings/store.h"

#include "settings/readrules.h"
#include "settings/storeerror.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace settings {

namespace {

// What a save of one value does, as a save of several: the value's text,
// when there is one that could be read, to the text change makes of it.
TextsChange forOne(const std::string &name, TextChange change)
{
    // Holds name and change by value, since a waiting save runs this after the caller has
    // returned. A name missing from texts could not be read: change is not called and nothing is
    // stored.
    return [name, change = std::move(change)](const Texts &texts) {
        std::map<std::string, std::string> changed;
        if (const auto read = texts.find(name); read != texts.end()) {
            if (std::optional<std::string> text = change(read->second)) {
                changed.emplace(name, std::move(*text));
            }
        }
        return changed;
    };
}

} // namespace

int Store::ReadInteger(std::string_view section, std::string_view name, int fallback)
{
    const std::string key(name);
    // Strict, so a value that cannot be read throws here instead of passing for the fallback.
    const Texts texts = currentTexts(section, {key}, true);
    const auto text = texts.find(key);
    return text != texts.end() && text->second ? integerOr(*text->second, fallback) : fallback;
}

void Store::WriteInteger(std::string_view section, std::string_view name, int value)
{
    WriteString(section, name, std::to_string(value));
}

void Store::WriteString(std::string_view section, std::string_view name, std::string_view text)
{
    const std::string key(name);
    // The text is copied because the view may be gone by the time a waiting save is made. The
    // change ignores what is stored, so update is false and make() need not read first.
    save({std::string(section),
        {key},
        forOne(key, [stored = std::string(text)](const std::optional<std::string> &) { return stored; }),
        false});
}

int Store::UpdateInteger(
    std::string_view section, std::string_view name, int fallback, const std::function<int(int)> &change)
{
    const std::string key(name);
    // An unreadable value is missing from values, so change is skipped and read lacks the key as
    // well. The change may run more than once: for each replay in currentTexts() and again when
    // the save is made.
    const Integers read = UpdateIntegers(section, {key}, fallback, [key, change](Integers &values) {
        if (const auto value = values.find(key); value != values.end()) {
            value->second = change(value->second);
        }
    });
    if (const auto value = read.find(key); value != read.end()) {
        return value->second;
    }
    // Left out because it could not be read: the reason, as a read tells it.
    return ReadInteger(section, name, fallback);
}

Store::Integers Store::ReadIntegers(
    std::string_view section, const std::vector<std::string> &names, int fallback)
{
    Integers values;
    for (const auto &[name, text] : currentTexts(section, names, false)) {
        values.emplace(name, text ? integerOr(*text, fallback) : fallback);
    }
    return values;
}

Store::Integers Store::UpdateIntegers(std::string_view section,
    const std::vector<std::string> &names,
    int fallback,
    const std::function<void(Integers &)> &change)
{
    const auto integers = [fallback](const Texts &texts) {
        Integers values;
        for (const auto &[name, text] : texts) {
            values.emplace(name, text ? integerOr(*text, fallback) : fallback);
        }
        return values;
    };
    // Compares integers, not texts, and stores only the differences: a missing value with fallback
    // 0 that change leaves at 0 is not created, while "7" raised to 8 is stored as "8". Names that
    // change adds beyond those it was given are ignored.
    const auto update = [change, integers](const Texts &texts) {
        const Integers before = integers(texts);
        Integers after = before;
        change(after);
        std::map<std::string, std::string> changed;
        for (const auto &[name, value] : after) {
            const auto was = before.find(name);
            if (was != before.end() && was->second != value) {
                changed.emplace(name, std::to_string(value));
            }
        }
        return changed;
    };
    // save() returns the texts from before the change, so the caller gets the old integers.
    return integers(save({std::string(section), names, update, true}));
}

int Store::KeepHigher(std::string_view section, std::string_view name, int fallback, int value)
{
    // With 50 stored and a value of 70, 70 is stored and 50 returned; an equal or lower value
    // writes nothing.
    return UpdateInteger(
        section, name, fallback, [value](int stored) { return stored < value ? value : stored; });
}

int Store::AddTo(std::string_view section, std::string_view name, int amount)
{
    return UpdateInteger(section, name, 0, [amount](int stored) {
        // Tests against the limit before adding, as signed overflow is undefined. With amount 5
        // and max - 3 stored, the stored value is above max - 5, so the result is max. The sign
        // test keeps the subtraction itself in range.
        if (amount > 0 && stored > std::numeric_limits<int>::max() - amount) {
            return std::numeric_limits<int>::max();
        }
        if (amount < 0 && stored < std::numeric_limits<int>::min() - amount) {
            return std::numeric_limits<int>::min();
        }
        return stored + amount;
    });
}

Texts Store::readTexts(std::string_view section, const std::vector<std::string> &names)
{
    Texts texts;
    for (const std::string &name : names) {
        try {
            // The right side is evaluated before texts[name] creates an entry, so a failed read
            // leaves none behind that would pass for a missing value.
            texts[name] = readText(section, name);
        } catch (const StoreError &) {
            // Left out.
        }
    }
    return texts;
}

Texts Store::currentTexts(std::string_view section, const std::vector<std::string> &names, bool strict)
{
    // A waiting save made on several values may depend on values not asked
    // for, so those are read as well, all in one read.
    std::vector<const WaitingSaves::Save *> waiting;
    std::vector<std::string> wanted = names;
    if (m_waiting) {
        for (const WaitingSaves::Save &save : m_waiting->saves) {
            if (save.section == section) {
                waiting.push_back(&save);
                wanted.insert(wanted.end(), save.names.begin(), save.names.end());
            }
        }
    }
    Texts known;
    // Only the names asked for may throw; those added for the waiting saves are read leniently
    // below.
    if (strict) {
        for (const std::string &name : names) {
            known[name] = readText(section, name);
        }
    }
    std::vector<std::string> rest;
    for (const std::string &name : wanted) {
        if (!known.count(name) && std::find(rest.begin(), rest.end(), name) == rest.end()) {
            rest.push_back(name);
        }
    }
    if (!rest.empty()) {
        known.merge(readTexts(section, rest));
    }
    // Replayed in queue order, each save on the result of the one before: with "3" stored and two
    // waiting additions of 1, the reader sees "5". Each change gets only its own names, as it will
    // when it is made.
    for (const WaitingSaves::Save *save : waiting) {
        Texts input;
        for (const std::string &name : save->names) {
            if (const auto text = known.find(name); text != known.end()) {
                input.insert(*text);
            }
        }
        for (auto &[name, text] : save->change(input)) {
            known[name] = std::move(text);
        }
    }
    Texts texts;
    for (const std::string &name : names) {
        if (const auto text = known.find(name); text != known.end()) {
            texts.insert(*text);
        }
    }
    return texts;
}

Texts Store::save(WaitingSaves::Save save)
{
    if (!m_waiting) {
        // Without a queue, StoreBusy goes to the caller like any other failure.
        return make(save);
    }
    // Behind the saves that wait, so that the last one made stays. Made at
    // once, it tells the values it was made on; left waiting, the values as
    // they stand now, waiting saves included.
    if (saveWaiting()) {
        try {
            // Errors other than StoreBusy leave from here, so a save that fails for another reason
            // is never queued.
            return make(save);
        } catch (const StoreBusy &) {
            m_keptBack = true;
        }
    }
    // Taken before the push, or the returned texts would already include this save's own change.
    Texts before = currentTexts(save.section, save.names, false);
    m_waiting->saves.push_back(std::move(save));
    return before;
}

// Needs m_waiting to be set. A save is erased only after its attempt, so one that the lock keeps
// back stays at the front and holds its place.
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

Texts Store::make(const WaitingSaves::Save &save)
{
    if (!save.update) {
        // A plain write stores its text whatever is there.
        const std::string &name = save.names.front();
        // The name is passed in with nullopt because forOne() stores nothing for a name it does
        // not find; with it there, at() finds the text.
        writeText(save.section, name, save.change({{name, std::nullopt}}).at(name));
        return {};
    }
    if (save.names.size() == 1) {
        const std::string &name = save.names.front();
        const std::optional<std::string> before = updateText(
            save.section, name, [&save, &name](const std::optional<std::string> &text) {
                std::map<std::string, std::string> changed = save.change({{name, text}});
                const auto to = changed.find(name);
                return to == changed.end() ? std::nullopt : std::optional<std::string>(std::move(to->second));
            });
        return {{name, before}};
    }
    return updateTexts(save.section, save.names, save.change);
}

} // namespace settings
