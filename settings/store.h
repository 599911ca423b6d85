#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// What an update does with the text it finds (nullopt: there is no such
// value): the text to store, or nullopt to leave the value as it is.
using TextChange = std::function<std::optional<std::string>(const std::optional<std::string> &)>;

// The texts of several values of a section by name (nullopt: there is no
// such value). A value that could not be read is not there at all.
using Texts = std::map<std::string, std::optional<std::string>>;
// What a batch update does with the texts it finds: the texts to store, by
// name; a value it leaves out stays as it is.
using TextsChange = std::function<std::map<std::string, std::string>(const Texts &)>;

// Saves that found the store locked by another process, in the order they
// were made, kept by a StoreProvider until the store is free (see there).
struct WaitingSaves
{
    struct Save
    {
        std::string section;
        std::vector<std::string> names; // one for a plain write
        TextsChange change;
        bool update; // made from the stored values, not a plain write
    };
    std::vector<Save> saves;
};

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

    // Reads the value as ReadInteger does, hands it to change and stores the
    // decimal text of what change returns, as one step: no other session, of
    // this program or of another instance of it, writes the value between that
    // read and that write. Nothing is written when change gives back the value
    // it was handed. Returns the value read.
    //
    // For values that several instances update from what is stored (a record,
    // a count), where a plain read and a later write would let two instances
    // ending at once undo one another. change runs while the store is locked:
    // it must be quick, touch no store, and depend only on its argument and
    // what it holds by value (a save that waits runs it later).
    //
    //     const int oldRecord = store.KeepHigher("Scores", "Record", 0, score);
    //     store.AddTo("Statistics", "Won", 1);
    int UpdateInteger(
        std::string_view section, std::string_view name, int fallback, const std::function<int(int)> &change);
    // The higher of the stored value and value stays; returns the value read.
    int KeepHigher(std::string_view section, std::string_view name, int fallback, int value);
    // Adds amount to the stored value (0 when there is none); the sum stops at
    // the limits of int instead of wrapping round. Returns the value read.
    int AddTo(std::string_view section, std::string_view name, int amount);

    // UpdateInteger for several values of a section as one step: reads them
    // all, hands change those it could read (by name, fallback where there
    // is no such value or its text does not parse) and stores the ones it
    // gives back different, under one lock and, in a file, in one replace
    // of the file. A value that cannot be read is left out of what change
    // gets and is left as it is; change may leave values out too. Returns
    // the values read. The same rules for change as for UpdateInteger.
    //
    //     store.UpdateIntegers("Statistics", {"Played8", "Won8"}, 0, [](Integers &values) {
    //         ++values["Played8"];
    //         ++values["Won8"];
    //     });
    using Integers = std::map<std::string, int>;
    // ReadInteger for several values of a section, in one read of the store
    // where the backend can; a value that cannot be read is left out.
    Integers ReadIntegers(std::string_view section, const std::vector<std::string> &names, int fallback);
    Integers UpdateIntegers(std::string_view section,
        const std::vector<std::string> &names,
        int fallback,
        const std::function<void(Integers &)> &change);

protected:
    Store() = default;

    using TextChange = settings::TextChange;

    // The value's text (UTF-8), or nullopt when the section or the value does
    // not exist. An existing empty value is an empty text.
    virtual std::optional<std::string> readText(std::string_view section, std::string_view name) = 0;
    // The texts of several values of a section, as readText gives them; a
    // value that cannot be read is left out. One readText each, unless the
    // backend reads them all at once.
    virtual Texts readTexts(std::string_view section, const std::vector<std::string> &names);
    // Stores text (UTF-8) as a string value, creating the section if needed.
    virtual void writeText(std::string_view section, std::string_view name, std::string_view text) = 0;
    // One locked read-modify-write of a value: reads its text (UTF-8), hands
    // it to change and stores (UTF-8, as a string value, creating the section
    // if needed) what change returns, with no other session's write of the
    // store in between. Returns the text that was read.
    virtual std::optional<std::string> updateText(
        std::string_view section, std::string_view name, const TextChange &change)
        = 0;
    // updateText for several values at once, under one lock and in one write
    // where the backend can: reads each value (one that cannot be read is
    // left out of what change gets and left as it is), hands change what was
    // read and stores what it returns. Values that cannot be stored do not
    // keep the others from being stored where the backend stores values one
    // by one; the first such failure is thrown once the others are done.
    // Returns the texts that were read.
    virtual Texts updateTexts(
        std::string_view section, const std::vector<std::string> &names, const TextsChange &change)
        = 0;
    // All three throw StoreBusy when another process keeps the store locked
    // for longer than the session waits.

private:
    friend class StoreProvider;

    // The stored texts with the waiting saves made on them. A value of names
    // that cannot be read throws when strict and is left out otherwise.
    Texts currentTexts(std::string_view section, const std::vector<std::string> &names, bool strict);
    // Makes a save now, or leaves it waiting behind those that already wait.
    // Returns the texts it was made on, or those as they stand now, waiting
    // saves included, when it was left waiting.
    Texts save(WaitingSaves::Save save);
    // Makes the waiting saves in order, until the lock keeps one back; a save
    // that fails otherwise is dropped, as a save made at once would have
    // failed. True when none is left waiting. A session waits for the lock
    // once: after that, nothing more is tried in it.
    bool saveWaiting();
    Texts make(const WaitingSaves::Save &save);

    WaitingSaves *m_waiting = nullptr; // null: a save the lock keeps back throws
    bool m_keptBack = false; // a save of this session found the store locked
};

} // namespace settings
