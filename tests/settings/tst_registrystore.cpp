// The registry backend of the store, run under Windows or an emulator of it.
// Plain C++ without a test framework: it prints one line per failed case and
// closes with the line "N passed, M failed", which the test runner checks.

#include "game/statistics.h"
#include "game/statisticsstore.h"
#include "settings/registrystore.h"
#include "settings/registrystoreprovider.h"
#include "settings/storeerror.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Each case starts from a root key of its own, below the per-user hive.
const std::wstring TestRoot = L"ZintaroTest";

// Thrown by expect and caught by main. It does not derive from std::exception, so main can tell a
// failed check from an exception out of the tested code. Update::run catches only std::exception,
// so expect must not be called on its threads.
struct Failure
{
    std::string what;
};

// The first failed check ends the whole case, so a caller has to release raw handles and finish
// its threads before checking. The message is built even when the check holds.
void expect(bool ok, const std::string &what)
{
    if (!ok) {
        throw Failure{what};
    }
}

// The number is the case's index in main's list, so the first case gets ZintaroTest\Case0.
// Separate roots keep the values of one case out of the next.
std::wstring caseRoot(int number)
{
    return TestRoot + L"\\Case" + std::to_wstring(number);
}

// Stores a value the way another program might, bypassing the store.
void setRaw(const std::wstring &root,
    const std::wstring &section,
    const std::wstring &name,
    DWORD type,
    const void *data,
    DWORD size)
{
    HKEY key = nullptr;
    const std::wstring path = root + L"\\" + section;
    // RegCreateKeyExW also makes the missing parent keys and opens a key that already exists, so
    // this works before any store has opened the root.
    expect(RegCreateKeyExW(
               HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
            == ERROR_SUCCESS,
        "could not create the test key");
    // The size is in bytes and no terminating zero is added, so the value holds exactly what the
    // case passes in. The status is kept until the key is closed, because expect may throw.
    const LSTATUS status = RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE *>(data), size);
    RegCloseKey(key);
    expect(status == ERROR_SUCCESS, "could not store the test value");
}

struct RawValue
{
    DWORD type = REG_NONE;
    std::vector<unsigned char> data;
};

// Returns the type and the bytes as the registry holds them, so a terminating zero shows up if one
// was stored. A missing key or value fails the case.
RawValue queryRaw(const std::wstring &root, const std::wstring &section, const std::wstring &name)
{
    HKEY key = nullptr;
    const std::wstring path = root + L"\\" + section;
    expect(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS,
        "the section key does not exist");
    RawValue value;
    DWORD size = 0;
    // Without a buffer the call yields only type and size, 14 for "Zintaro" stored without its
    // zero. The second call then fills a buffer of that size, and an empty value leaves data
    // empty.
    LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
        value.data.resize(size);
        status = RegQueryValueExW(key, name.c_str(), nullptr, &value.type, value.data.data(), &size);
        value.data.resize(size);
    }
    RegCloseKey(key);
    expect(status == ERROR_SUCCESS, "the value does not exist");
    return value;
}

// Gives the text without its terminating zero. A wchar_t has two bytes under Windows, so "12"
// becomes the four bytes 31 00 32 00.
std::vector<unsigned char> utf16Bytes(const std::wstring &text)
{
    std::vector<unsigned char> bytes(text.size() * sizeof(wchar_t));
    std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

// The error text ReadInteger throws, or "" when it does not throw.
std::string readError(settings::Store &store, const char *section, const char *name)
{
    try {
        // The value read is dropped, so the default of 8 does not matter here. An exception other
        // than StoreError passes through and fails the case in main.
        store.ReadInteger(section, name, 8);
    } catch (const settings::StoreError &error) {
        return error.what();
    }
    return {};
}

void roundTrip(const std::wstring &root)
{
    settings::RegistryStoreProvider provider(root);
    auto store = provider.OpenSettings();
    store->WriteInteger("Options", "Rangi", 10);
    // The smallest int is written as a difference because 2147483648 does not fit an int, so a
    // minus sign in front of it would come too late.
    store->WriteInteger("Scores", "Record", -2147483647 - 1);
    store->WriteInteger("Scores", "Last", 1501);
    store->WriteInteger("Scores", "Last", 34);
    // The first session ends here, so the reads below go through a newly opened one.
    provider.CloseSettings(std::move(store));

    store = provider.OpenSettings();
    expect(store->ReadInteger("Options", "Rangi", 8) == 10, "Rangi did not read back");
    expect(store->ReadInteger("Scores", "Record", 0) == -2147483647 - 1, "Record did not read back");
    expect(store->ReadInteger("Scores", "Last", 0) == 34, "Last did not read back its second write");
}

// The case's root is ignored, since a provider made without an argument uses its own. That key
// lies outside TestRoot, so the cleanup in main does not remove it.
void rootKeyCreatedOnOpen(const std::wstring &)
{
    // The game's own root, created on open with nothing written yet.
    settings::RegistryStoreProvider provider;
    auto store = provider.OpenSettings();
    HKEY key = nullptr;
    // Only the result is kept at first. The key is closed and the session handed back before the
    // check, which may throw.
    const bool exists = RegOpenKeyExW(HKEY_CURRENT_USER, L"Quorvel", 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (exists) {
        RegCloseKey(key);
    }
    provider.CloseSettings(std::move(store));
    expect(exists, "HKEY_CURRENT_USER\\Quorvel was not created");
}

// Writes through the store and reads back past it with queryRaw, so a mistake that reading and
// writing share cannot hide.
void exactBytesWithoutZero(const std::wstring &root)
{
    settings::RegistryStoreProvider provider(root);
    auto store = provider.OpenSettings();
    store->WriteString("Sema", "product", "Zintaro");
    store->WriteInteger("Options", "Rangi", 12);
    // The text is handed over as UTF-8 bytes. A hex escape runs on for as long as hex digits
    // follow, and it ends properly here because h is not one.
    store->WriteString("Configuration", "Version", "Z\xc3\xa4h \xe2\x82\xac"); // "Zäh €"
    store->WriteString("Configuration", "Empty", "");
    provider.CloseSettings(std::move(store));

    const RawValue product = queryRaw(root, L"Sema", L"product");
    expect(product.type == REG_SZ, "product is not REG_SZ");
    // Seven letters of two bytes make 14. A stored terminating zero would make it 16.
    expect(product.data == utf16Bytes(L"Zintaro"),
        "product is not the 14 bytes of Zintaro but " + std::to_string(product.data.size()));
    const RawValue rangi = queryRaw(root, L"Options", L"Rangi");
    expect(rangi.type == REG_SZ && rangi.data == utf16Bytes(L"12"), "Rangi is not the 4 bytes of 12");
    const RawValue version = queryRaw(root, L"Configuration", L"Version");
    // Five characters make ten bytes as UTF-16, while the UTF-8 text passed in has eight, so
    // storing the bytes unconverted would show.
    expect(version.data == utf16Bytes(L"Z\u00e4h \u20ac"), "a non-ASCII text is not stored as UTF-16");
    const RawValue empty = queryRaw(root, L"Configuration", L"Empty");
    expect(empty.type == REG_SZ && empty.data.empty(), "an empty text is not an empty REG_SZ");
}

void otherTypesAndForms(const std::wstring &root)
{
    const DWORD dword = 10;
    const unsigned char blob[] = {1, 2, 3};
    const std::wstring expandable = L"12";
    // The explicit length keeps the zero in the string: four characters and the zero, ten bytes in
    // all. Without it the constructor would stop at the zero.
    const std::wstring zeroEnded(L"0x0A\0", 5);
    // A REG_MULTI_SZ ends each string with a zero and the list with another, so this is a list
    // holding the single string "10".
    const std::wstring multi(L"10\0\0", 4);
    setRaw(root, L"Types", L"Dword", REG_DWORD, &dword, sizeof dword);
    setRaw(root, L"Types", L"Binary", REG_BINARY, blob, sizeof blob);
    setRaw(root, L"Types", L"EmptyBinary", REG_BINARY, nullptr, 0);
    setRaw(root, L"Types", L"EmptyText", REG_SZ, nullptr, 0);
    setRaw(root, L"Types", L"Multi", REG_MULTI_SZ, multi.data(), static_cast<DWORD>(multi.size() * 2));
    setRaw(root,
        L"Types",
        L"Expand",
        REG_EXPAND_SZ,
        expandable.data(),
        static_cast<DWORD>(expandable.size() * sizeof(wchar_t)));
    setRaw(root,
        L"Types",
        L"ZeroEnded",
        REG_SZ,
        zeroEnded.data(),
        static_cast<DWORD>(zeroEnded.size() * sizeof(wchar_t)));

    settings::RegistryStoreProvider provider(root);
    auto store = provider.OpenSettings();
    // A value of another type that holds data raises an error naming the value, even though the
    // number 10 in the REG_DWORD would fit.
    expect(
        readError(*store, "Types", "Dword") == "Invalid data type for 'Dword'", "REG_DWORD was not refused");
    expect(readError(*store, "Types", "Binary") == "Invalid data type for 'Binary'",
        "REG_BINARY was not refused");
    expect(readError(*store, "Types", "Multi") == "Invalid data type for 'Multi'",
        "REG_MULTI_SZ was not refused");
    // An empty value counts as missing whatever its type, so this REG_BINARY gives the default
    // where the one with three bytes is refused.
    expect(
        store->ReadInteger("Types", "EmptyBinary", 8) == 8, "an empty REG_BINARY did not give the default");
    expect(store->ReadInteger("Types", "EmptyText", 8) == 8, "an empty REG_SZ did not give the default");
    expect(store->ReadInteger("Types", "Expand", 8) == 12, "REG_EXPAND_SZ was not read");
    // The zero at the end must not become part of the text to parse. What remains, 0x0A, is
    // hexadecimal for 10.
    expect(store->ReadInteger("Types", "ZeroEnded", 8) == 10, "a REG_SZ with its zero was not read");
}

void missingGivesDefault(const std::wstring &root)
{
    settings::RegistryStoreProvider provider(root);
    auto store = provider.OpenSettings();
    expect(store->ReadInteger("Options", "Rangi", 8) == 8, "a missing section did not give the default");
    // This write creates the section, so the next read meets an existing section without the
    // value, where the read before it found no section at all.
    store->WriteString("Options", "Other", "1");
    expect(store->ReadInteger("Options", "Rangi", 8) == 8, "a missing value did not give the default");
    store->WriteString("Options", "Rangi", "abc");
    expect(store->ReadInteger("Options", "Rangi", 8) == 8, "an unparsable text did not give the default");
    store->WriteString("Options", "Rangi", "0x0A");
    expect(store->ReadInteger("Options", "Rangi", 8) == 10, "0x0A did not read as 10");
}

void failedWritesReport(const std::wstring &root)
{
    // Key names are limited to 255 characters, so this section cannot be made.
    const std::string longSection(300, 'S');
    settings::RegistryStoreProvider provider(root);
    auto store = provider.OpenSettings();
    std::string error;
    // The text is checked after the try block. If nothing is thrown, error stays empty and the
    // comparison fails.
    try {
        store->WriteInteger(longSection, "Record", 0);
    } catch (const settings::StoreError &e) {
        error = e.what();
    }
    expect(error == "Failed to create key " + longSection,
        "a section that cannot be made did not fail: " + error);
}

// One update of a store on a thread of its own, as another instance of the
// program would make it.
struct Update
{
    // The thread works on this object through a plain pointer, so the object must outlive it. The
    // fields before and error may be read only once the thread has ended.
    std::wstring root;
    int value = 0;
    HANDLE inside = nullptr; // set once its change runs, the store locked
    HANDLE release = nullptr; // waited for before the change returns; null: none
    bool batch = false; // with one more game in Scores/Last, in one batch
    // The record as read ahead of the change. It stays -1 if the update throws.
    int before = -1;
    std::string error;

    static DWORD WINAPI run(void *self)
    {
        auto *update = static_cast<Update *>(self);
        try {
            // Each thread opens a store of its own, so two updates meet only in the registry. It
            // is opened inside the try because an exception leaving a thread function would end
            // the program.
            settings::RegistryStore store(update->root);
            // Runs in the middle of the update, so waiting for release here keeps the store locked
            // for as long as the test wants. It returns the higher number: with 2300 stored and a
            // value of 1101, the result is 2300.
            const auto record = [update](int stored) {
                if (update->inside) {
                    SetEvent(update->inside);
                }
                if (update->release) {
                    WaitForSingleObject(update->release, INFINITE);
                }
                return stored < update->value ? update->value : stored;
            };
            if (!update->batch) {
                update->before = store.UpdateInteger("Scores", "Record", 0, record);
                return 0;
            }
            update->before = store
                                 .UpdateIntegers("Scores",
                                     {"Last", "Record"},
                                     0,
                                     [record](auto &values) {
                                         // Last is raised before record pauses, so both changes
                                         // belong to the update that is being held.
                                         ++values["Last"];
                                         values["Record"] = record(values["Record"]);
                                     })
                                 .at("Record");
        } catch (const std::exception &e) {
            update->error = e.what();
        }
        return 0;
    }
};

// Two instances ending a game at once: while one is in the middle of its
// update of the record, the other's update waits for it, and then starts
// from the record it stored; neither lowers it, in either order. Likewise
// for a batch of values: the second reads all of them once the first is done.
void updatesTakeTurns(const std::wstring &root)
{
    // Each pair gives the held update's value first, then the coming one's. With 2300 first, the
    // later 1101 must leave the record alone; with 1101 first, 2300 must replace it. Both orders
    // end at 2300.
    const std::pair<int, int> orders[] = {{2300, 1101}, {1101, 2300}};
    for (const bool batch : {false, true})
        for (const auto &[first, second] : orders) {
            // The four runs, two orders for each of the two kinds of update, share one root, so
            // both values go back to 0 each time.
            settings::RegistryStore(root).WriteInteger("Scores", "Record", 0);
            settings::RegistryStore(root).WriteInteger("Scores", "Last", 0);
            Update held;
            held.root = root;
            held.value = first;
            held.batch = batch;
            // Manual-reset events that start unset. Once set they stay set, so it does not matter
            // whether the waiting side gets there first.
            held.inside = CreateEventW(nullptr, TRUE, FALSE, nullptr);
            held.release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
            // Its events stay null, so this update neither signals nor pauses. Only the lock can
            // delay it.
            Update coming;
            coming.root = root;
            coming.value = second;
            coming.batch = batch;
            HANDLE heldThread = CreateThread(nullptr, 0, Update::run, &held, 0, nullptr);
            // The second thread may start only when the first is known to be inside its update, or
            // it could take the lock first.
            expect(
                WaitForSingleObject(held.inside, 10000) == WAIT_OBJECT_0, "the first update did not start");
            HANDLE comingThread = CreateThread(nullptr, 0, Update::run, &coming, 0, nullptr);
            // A thread still running after 300 ms counts as waiting. The result is checked later,
            // since failing here would leave both threads using objects that are about to go.
            const bool waited = WaitForSingleObject(comingThread, 300) == WAIT_TIMEOUT;
            SetEvent(held.release);
            WaitForSingleObject(heldThread, 10000);
            WaitForSingleObject(comingThread, 10000);
            for (HANDLE handle : {heldThread, comingThread, held.inside, held.release}) {
                CloseHandle(handle);
            }
            const std::string order = std::string(batch ? "batch " : "") + std::to_string(first) + " then "
                + std::to_string(second);
            expect(held.error.empty() && coming.error.empty(), order + ": " + held.error + coming.error);
            const int record = settings::RegistryStore(root).ReadInteger("Scores", "Record", -1);
            expect(record == 2300, order + ": the record is " + std::to_string(record));
            expect(waited, order + ": the second update did not wait for the first");
            // Shows that the second update read after the first had stored: in the order 1101 then
            // 2300 it must find 1101, where reading too early would give 0.
            expect(
                coming.before == first, order + ": the second update read " + std::to_string(coming.before));
            const int last = settings::RegistryStore(root).ReadInteger("Scores", "Last", -1);
            // Two batches each add one game, 0 to 1 to 2. If both had read 0, Last would be 1. The
            // single updates never touch Last.
            expect(last == (batch ? 2 : 0), order + ": Last is " + std::to_string(last));
        }
}

// A batch through the registry: what it is handed, what it stores, and a
// value of another type left out and left as it is while the others are
// stored.
void batchRoundTrip(const std::wstring &root)
{
    const unsigned char blob[] = {1, 2, 3};
    setRaw(root, L"Statistics", L"Won8", REG_BINARY, blob, sizeof blob);
    settings::RegistryStore(root).WriteString("Statistics", "Played8", "4");
    settings::RegistryStore store(root);
    std::string handed;
    const settings::Store::Integers read
        = store.UpdateIntegers("Statistics", {"Played8", "Won8", "Lost8"}, 0, [&handed](auto &values) {
              for (auto &[name, value] : values) {
                  handed += name + "=" + std::to_string(value) + " ";
                  ++value;
              }
          });
    // Lost8 does not exist and comes with the default 0. Won8 is left out for its type. The names
    // come in sorted order, not in the order they were asked for.
    expect(handed == "Lost8=0 Played8=4 ", "the batch was handed " + handed);
    // The returned values are those from before the change: Played8 is 4 here although 5 is now
    // stored.
    expect(read.size() == 2 && read.at("Played8") == 4, "the batch did not return what it read");
    expect(store.ReadInteger("Statistics", "Played8", -1) == 5, "Played8 was not stored");
    expect(store.ReadInteger("Statistics", "Lost8", -1) == 1, "Lost8 was not stored");
    expect(queryRaw(root, L"Statistics", L"Won8").type == REG_BINARY, "Won8 was written over");
}

// The statistics through the registry: they come back as counted, as
// decimal strings, and a reset empties them.
void statisticsRoundTrip(const std::wstring &root)
{
    settings::RegistryStoreProvider provider(root);
    const std::vector<game::GameResult> games = {{8, game::GameEnd::Won, 4, 75},
        {8, game::GameEnd::Lost},
        {12, game::GameEnd::Won, 1, 12},
        {12, game::GameEnd::Won, 7, 300}};
    // The same games are counted in memory and through the registry, so the two tallies can be
    // compared as a whole. After returns the new tally, which has to be assigned back.
    game::Tally counted;
    for (const game::GameResult &result : games) {
        counted = counted.After(result);
        game::RecordGame(provider, result);
    }
    expect(game::ReadStatistics(provider) == counted, "the statistics did not read back as counted");
    // The list of wins counts from zero, so the win in 7 is found at index 6. The loss ends the
    // first streak and the two wins after it make 2.
    expect(counted.of(12).winsIn[6] == 1 && counted.streak == 2, "the games were not counted");
    const RawValue played = queryRaw(root, L"Statistics", L"Played8");
    expect(played.type == REG_SZ && played.data == utf16Bytes(L"2"), "Played8 is not the string 2");
    game::ResetStatistics(provider);
    expect(game::ReadStatistics(provider) == game::Tally{}, "the reset left counts behind");
}

// A key the previous version wrote has no statistics: it reads as no games,
// and counting a game leaves that version's own values as they were.
void statisticsBesidePreviousValues(const std::wstring &root)
{
    const std::wstring rangi = L"12";
    const std::wstring record = L"1501";
    // The size is two bytes per character without the terminating zero, the same form the store
    // writes itself.
    setRaw(root, L"Options", L"Rangi", REG_SZ, rangi.data(), static_cast<DWORD>(rangi.size() * 2));
    setRaw(root, L"Scores", L"Record", REG_SZ, record.data(), static_cast<DWORD>(record.size() * 2));
    settings::RegistryStoreProvider provider(root);
    expect(
        game::ReadStatistics(provider) == game::Tally{}, "a key without statistics did not read as no games");
    game::RecordGame(provider, {10, game::GameEnd::GaveUp});
    expect(game::ReadStatistics(provider).of(10).gaveUp == 1, "the give-up was not counted");
    auto store = provider.OpenSettings();
    expect(store->ReadInteger("Options", "Rangi", 8) == 12, "Rangi changed");
    expect(store->ReadInteger("Scores", "Record", 0) == 1501, "Record changed");
    provider.CloseSettings(std::move(store));
}

// While another instance is in the middle of an update (and holds it there
// for as long as the test says), updates through the provider wait for it
// no more than a frame's worth: they wait in the provider with the saves
// that come after them, reads see them, and they are made on the record as
// the other left it once it is done.
void updatesWaitForAnotherInstance(const std::wstring &root)
{
    settings::RegistryStore(root).WriteInteger("Scores", "Record", 1501);
    Update other;
    other.root = root;
    other.value = 2400;
    // Everything from here to the release is only recorded. A check that threw in between would
    // leave the other thread waiting on an object that no longer exists.
    other.inside = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    other.release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, Update::run, &other, 0, nullptr);
    expect(WaitForSingleObject(other.inside, 10000) == WAIT_OBJECT_0, "the other update did not start");

    settings::RegistryStoreProvider provider(root);
    const ULONGLONG start = GetTickCount64();
    auto store = provider.OpenSettings();
    // Returns the record as it stood, 1501, while the read below already sees the waiting 2300.
    const int oldRecord = store->KeepHigher("Scores", "Record", 0, 2300);
    store->AddTo("Scores", "Won", 1);
    store->WriteInteger("Options", "Rangi", 12);
    const int record = store->ReadInteger("Scores", "Record", 0);
    const int rangi = store->ReadInteger("Options", "Rangi", 8);
    provider.CloseSettings(std::move(store));
    const ULONGLONG took = GetTickCount64() - start;
    // The other update still holds the lock, so this attempt must fail and leave the saves
    // waiting.
    const bool retried = provider.RetryWaitingSaves();
    const bool waiting = provider.HasWaitingSaves();

    SetEvent(other.release);
    WaitForSingleObject(thread, 10000);
    for (HANDLE handle : {thread, other.inside, other.release}) {
        CloseHandle(handle);
    }
    expect(oldRecord == 1501 && record == 2300 && rangi == 12, "the waiting saves were not seen");
    expect(!retried && waiting, "the update did not wait in the provider");
    expect(took < 500, "the session took " + std::to_string(took) + " ms");
    // With the lock free, one retry makes all the waiting saves.
    expect(provider.RetryWaitingSaves() && !provider.HasWaitingSaves(), "the update was not made");
    settings::RegistryStore after(root);
    // The other update stored 2400 in the meantime. The waiting one compares its 2300 with that
    // and leaves it, where writing the 2300 seen earlier would lower the record.
    expect(after.ReadInteger("Scores", "Record", 0) == 2400, "the record went back");
    expect(after.ReadInteger("Scores", "Won", 0) == 1, "the count was not made");
    expect(after.ReadInteger("Options", "Rangi", 8) == 12, "the write after them was not made");
}

} // namespace

int main()
{
    // The position in this list is the number of the case's root key. A case that throws is
    // counted as failed, and the ones after it still run.
    const std::vector<std::pair<const char *, std::function<void(const std::wstring &)>>> cases = {
        {"round trip", roundTrip},
        {"root key created on open", rootKeyCreatedOnOpen},
        {"exact bytes without zero", exactBytesWithoutZero},
        {"other types and forms", otherTypesAndForms},
        {"missing gives default", missingGivesDefault},
        {"failed writes report", failedWritesReport},
        {"updates take turns", updatesTakeTurns},
        {"batch round trip", batchRoundTrip},
        {"statistics round trip", statisticsRoundTrip},
        {"statistics beside previous values", statisticsBesidePreviousValues},
        {"updates wait for another instance", updatesWaitForAnotherInstance},
    };
    int passed = 0;
    int failed = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        try {
            cases[i].second(caseRoot(static_cast<int>(i)));
            ++passed;
        } catch (const Failure &failure) {
            std::printf("FAIL: %s: %s\n", cases[i].first, failure.what.c_str());
            ++failed;
        } catch (const std::exception &error) {
            std::printf("FAIL: %s: unexpected %s\n", cases[i].first, error.what());
            ++failed;
        }
    }
    // Removes the keys of all cases, failed ones included. The next run needs empty roots: a
    // leftover Rangi of 0x0A would make the first read in missingGivesDefault return 10 instead of
    // 8.
    RegDeleteTreeW(HKEY_CURRENT_USER, TestRoot.c_str());
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}
