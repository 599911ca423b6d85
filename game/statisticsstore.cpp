#include "game/statisticsstore.h"

#include "settings/store.h"
#include "settings/storelayout.h"
#include "settings/storeprovider.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace game {

namespace {

// How a value takes a change when another instance of the program changed it
// since it was read: counts take what this game adds, bests keep the better,
// the last game's values are this game's.
enum class Merge {
    Add,
    // A streak grows as a count does and is broken outright.
    Run,
    Higher,
    Lower,
    Latest,
};

struct Field
{
    std::string name;
    Merge merge;
    std::function<int &(Tally &)> value;
    // A best streak is never below its streak as it ends up stored.
    std::string atLeast = {};
};

std::vector<Field> makeFields()
{
    std::vector<Field> fields;
    for (int size : PaletteSizes) {
        const std::string n = std::to_string(size);
        const auto counts = [size](Tally &t) -> SizeCounts & { return t.of(size); };
        fields.push_back(
            {"Played" + n, Merge::Add, [counts](Tally &t) -> int & { return counts(t).played; }});
        fields.push_back({"Won" + n, Merge::Add, [counts](Tally &t) -> int & { return counts(t).won; }});
        fields.push_back({"Lost" + n, Merge::Add, [counts](Tally &t) -> int & { return counts(t).lost; }});
        fields.push_back(
            {"GaveUp" + n, Merge::Add, [counts](Tally &t) -> int & { return counts(t).gaveUp; }});
        for (std::size_t r = 0; r < RowCount; ++r) {
            fields.push_back({"Rows" + n + "_" + std::to_string(r + 1),
                Merge::Add,
                [counts, r](Tally &t) -> int & { return counts(t).winsIn[r]; }});
        }
        fields.push_back(
            {"Streak" + n, Merge::Run, [counts](Tally &t) -> int & { return counts(t).streak; }});
        fields.push_back({"BestStreak" + n,
            Merge::Higher,
            [counts](Tally &t) -> int & { return counts(t).bestStreak; },
            "Streak" + n});
        fields.push_back(
            {"BestTime" + n, Merge::Lower, [counts](Tally &t) -> int & { return counts(t).bestTime; }});
        fields.push_back(
            {"TimeSum" + n, Merge::Add, [counts](Tally &t) -> int & { return counts(t).timeSum; }});
        fields.push_back(
            {"LastRows" + n, Merge::Latest, [counts](Tally &t) -> int & { return counts(t).lastRows; }});
    }
    fields.push_back({"Streak", Merge::Run, [](Tally &t) -> int & { return t.streak; }});
    fields.push_back({"BestStreak", Merge::Higher, [](Tally &t) -> int & { return t.bestStreak; }, "Streak"});
    fields.push_back({"LastSize", Merge::Latest, [](Tally &t) -> int & { return t.lastSize; }});
    return fields;
}

const std::vector<Field> &fields()
{
    static const std::vector<Field> all = makeFields();
    return all;
}

// The values already settled by updateEach, by name.
using Settled = std::map<std::string, int>;
using Change = std::function<int(int)>;

// Every change the statistics make to the store goes through here, as one
// batch under the store's lock and in one write of it: each value is read as
// it stands now, and what its change makes of it is written when that
// differs, with no other instance's write in between. changeOf sees the
// values settled before, in the order of fields(). A value that cannot be
// read keeps what it had; one that cannot be written is lost with the rest of
// the batch where the store writes it whole, and alone where it writes value
// by value.
void updateEach(settings::StoreProvider &provider,
    const std::function<std::optional<Change>(const Field &, const Settled &)> &changeOf)
{
    const std::vector<std::string> names = StatisticsValueNames();
    std::unique_ptr<settings::Store> store = provider.OpenSettings();
    try {
        store->UpdateIntegers(
            settings::StatisticsSection, names, 0, [changeOf](settings::Store::Integers &values) {
                Settled settled;
                for (const Field &field : fields()) {
                    const auto value = values.find(field.name);
                    if (value == values.end())
                        continue;
                    if (const std::optional<Change> change = changeOf(field, settled)) {
                        value->second = (*change)(value->second);
                        settled[field.name] = value->second;
                    }
                }
            });
    } catch (const std::exception &) {
        // What could not be written keeps what it had, and the game goes on.
    }
    provider.CloseSettings(std::move(store));
}

Tally readTally(settings::Store &store)
{
    Tally tally;
    try {
        const settings::Store::Integers values
            = store.ReadIntegers(settings::StatisticsSection, StatisticsValueNames(), 0);
        for (const Field &field : fields()) {
            // Unreadable counts as none.
            if (const auto value = values.find(field.name); value != values.end())
                field.value(tally) = value->second;
        }
    } catch (const std::exception &) {
    }
    return tally;
}

int merged(Merge merge, int stored, int before, int after)
{
    switch (merge) {
    case Merge::Add:
        break;
    case Merge::Run:
        if (after == 0)
            return 0;
        break;
    case Merge::Higher:
        return std::max(stored, after);
    case Merge::Lower:
        return std::min(stored, after);
    case Merge::Latest:
        return after;
    }
    const std::int64_t sum = std::int64_t{stored} + after - before;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
}

} // namespace

Tally ReadStatistics(settings::StoreProvider &provider)
{
    std::unique_ptr<settings::Store> store = provider.OpenSettings();
    const Tally tally = readTally(*store);
    provider.CloseSettings(std::move(store));
    return tally;
}

void RecordGame(settings::StoreProvider &provider, const GameResult &result)
{
    Tally read = ReadStatistics(provider);
    Tally before = read.Clamped();
    Tally after = before.After(result);
    updateEach(provider,
        [read, before, after](const Field &field, const Settled &settled) mutable -> std::optional<Change> {
            const int raw = field.value(read);
            const int from = field.value(before);
            int to = field.value(after);
            if (!field.atLeast.empty()) {
                if (const auto streak = settled.find(field.atLeast); streak != settled.end())
                    to = std::max(to, streak->second);
            }
            if (raw == to)
                return std::nullopt;
            // Unchanged since it was read: the clamped and counted value. Changed
            // by another instance meanwhile: that value with this game's part in it.
            return [merge = field.merge, raw, from, to](
                       int stored) { return stored == raw ? to : merged(merge, stored, from, to); };
        });
}

void ResetStatistics(settings::StoreProvider &provider)
{
    updateEach(provider,
        [](const Field &, const Settled &) -> std::optional<Change> { return [](int) { return 0; }; });
}

std::vector<std::string> StatisticsValueNames()
{
    std::vector<std::string> names;
    for (const Field &field : fields())
        names.push_back(field.name);
    return names;
}

} // namespace game
