// The backend-free part of the store: the integer read rules, the error
// texts, and how Store turns raw texts into integers and back.

#include "settings/readrules.h"
#include "settings/store.h"
#include "settings/storeerror.h"
#include "settings/storeprovider.h"
#include "tests/support/oneatatime.h"

#include <QTest>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

// Raw texts in memory, keyed by (section, name).
class MemoryStore : public settings::Store
{
public:
    // Open to the tests, which seed texts here and look at the outcome; texts put in this way
    // bypass writeText and are not counted in `writes`.
    std::map<std::pair<std::string, std::string>, std::string> values;

protected:
    std::optional<std::string> readText(std::string_view section, std::string_view name) override
    {
        const auto it = values.find({std::string(section), std::string(name)});
        // A missing value is reported as nullopt, apart from a stored empty text, so updates() can
        // tell "nothing stored" from "something unusable stored".
        if (it == values.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    void writeText(std::string_view section, std::string_view name, std::string_view text) override
    {
        values[{std::string(section), std::string(name)}] = std::string(text);
        // Counts a write even when the text is the same as before, which is how updates() would
        // notice a needless rewrite.
        ++writes;
    }
    std::optional<std::string> updateText(
        std::string_view section, std::string_view name, const TextChange &change) override
    {
        const std::optional<std::string> before = readText(section, name);
        // No text from `change` means the stored one stands and nothing is written: keeping the
        // higher of "0x0A" and 10 leaves "0x0A" as it is and `writes` at 0.
        if (const std::optional<std::string> text = change(before)) {
            writeText(section, name, *text);
        }
        return before;
    }
    settings::Texts updateTexts(std::string_view section,
        const std::vector<std::string> &names,
        const settings::TextsChange &change) override
    {
        // The lambdas hold `section` and this store by reference, so they are good only while this
        // call runs. They use the same readText and writeText as single updates, so a write made
        // through them counts in `writes`.
        return updateOneAtATime(
            names,
            change,
            [&](const std::string &name) { return readText(section, name); },
            [&](const std::string &name, const std::string &text) { writeText(section, name, text); });
    }

public:
    int writes = 0;
};

// A store another process can keep locked: while `busy`, every save throws
// StoreBusy, and each attempt is counted; saves of the names in `broken`
// fail as a full disk would.
class LockedProvider : public settings::StoreProvider
{
public:
    // Kept in the provider and not in the session, so the texts outlive each session and a test
    // can change them between two, as another process would.
    std::map<std::pair<std::string, std::string>, std::string> values;
    std::set<std::string> broken;
    bool busy = false;
    // Counts update calls, not reads: a plain write is one, and so is a whole batch, however many
    // names it has.
    int attempts = 0;

    std::unique_ptr<settings::Store> OpenSettings() override
    {
        auto store = std::make_unique<Session>(*this);
        // Done before the store is handed out, so that the first save to meet the lock can already
        // wait rather than throw StoreBusy at the caller.
        keepWaitingSaves(*store);
        return store;
    }

private:
    class Session : public settings::Store
    {
    public:
        explicit Session(LockedProvider &owner)
            : m_owner(owner)
        {
        }

    protected:
        // Looks at neither `busy` nor `attempts`: reading works while the store is locked, so a
        // test can check what reads return without changing the count of tries.
        std::optional<std::string> readText(std::string_view section, std::string_view name) override
        {
            const auto it = m_owner.values.find({std::string(section), std::string(name)});
            return it == m_owner.values.end() ? std::nullopt : std::optional<std::string>(it->second);
        }
        void writeText(std::string_view section, std::string_view name, std::string_view text) override
        {
            // A plain write takes the path of an update, so that it is counted and meets the lock
            // and the broken names by the same checks. The lambda ignores the old text and has to
            // return one, or nothing would be stored.
            updateText(
                section, name, [&text](const std::optional<std::string> &) { return std::string(text); });
        }
        std::optional<std::string> updateText(
            std::string_view section, std::string_view name, const TextChange &change) override
        {
            // Counted ahead of the checks, so that a try that ends in an exception counts too.
            ++m_owner.attempts;
            if (m_owner.busy) {
                throw settings::StoreBusy(name);
            }
            // Comes after the lock check, so a broken name shows itself only once the store is
            // free. It throws before `change` runs, leaving the stored text untouched.
            if (m_owner.broken.count(std::string(name))) {
                throw settings::StoreError::setDataFailed(name);
            }
            // Read at the time of the try, so an update made again later works on what is stored
            // then, not on what its first caller saw.
            const std::optional<std::string> before = readText(section, name);
            if (std::optional<std::string> text = change(before)) {
                m_owner.values[{std::string(section), std::string(name)}] = *text;
            }
            return before;
        }
        // As the file does it: the whole batch is stored, or nothing of it.
        settings::Texts updateTexts(std::string_view section,
            const std::vector<std::string> &names,
            const settings::TextsChange &change) override
        {
            ++m_owner.attempts;
            if (m_owner.busy) {
                // One name stands for the whole batch in the exception; `names` must not be empty
                // here.
                throw settings::StoreBusy(names.front());
            }
            settings::Texts before;
            for (const std::string &name : names) {
                // Each name gets an entry, with nullopt where nothing is stored, so `change` can
                // look up any name of the batch.
                before[name] = readText(section, name);
            }
            const std::map<std::string, std::string> changed = change(before);
            // All names are checked before the first is stored. In a single loop, a batch of "A"
            // and "Bad" with "Bad" broken would leave "A" stored when the exception is thrown.
            for (const auto &[name, text] : changed) {
                if (m_owner.broken.count(name)) {
                    throw settings::StoreError::setDataFailed(name);
                }
            }
            for (const auto &[name, text] : changed) {
                m_owner.values[{std::string(section), name}] = text;
            }
            return before;
        }

    private:
        // A reference, so the provider must outlive its sessions; the tests declare the provider
        // before the store, which destroys them in the right order.
        LockedProvider &m_owner;
    };
};

// Reads in a session of its own, so what it finds was kept beyond the session that saved it. The
// fallback of -1 sets a missing value apart from a stored 0.
int readThrough(settings::StoreProvider &provider, const char *name)
{
    std::unique_ptr<settings::Store> store = provider.OpenSettings();
    const int value = store->ReadInteger("S", name, -1);
    provider.CloseSettings(std::move(store));
    return value;
}

} // namespace

// Qt Test runs each slot once for every row its _data slot adds, and a slot without one just once.
// As the class stands in a .cpp file, its moc output has to be included at the end.
class StoreTest : public QObject
{
    Q_OBJECT

private slots:
    void parseInteger_data();
    void parseInteger();
    void errorTexts_data();
    void errorTexts();
    void readIntegerFallsBackWhereNothingUsable();
    void writeIntegerStoresDecimalText();
    void updates_data();
    void updates();
    void savesWaitForALockedStore();
    void batchesWaitForALockedStore();
};

// Stored text against the integer read; where it does not parse, the fallback is read.
void StoreTest::parseInteger_data()
{
    // The column names and types must match the QFETCH lines of the test. Bytes are used rather
    // than a QString so that a row can hold a zero byte.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("value");

    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    // clang-format off
    QTest::newRow("decimal") << QByteArray("10") << true << 10;
    QTest::newRow("leading zeros") << QByteArray("007") << true << 7;
    QTest::newRow("negative") << QByteArray("-3") << true << -3;
    QTest::newRow("plus sign") << QByteArray("+7") << true << 7;
    QTest::newRow("0x hex") << QByteArray("0x0A") << true << 10;
    QTest::newRow("0X hex, lower digits") << QByteArray("0X0a") << true << 10;
    QTest::newRow("0x with one digit") << QByteArray("0x1") << true << 1;
    // The limit is on the value, not on the number of digits: leading zeros beyond eight digits
    // still read as 10, while 0x100000000 below needs a 33rd bit and is refused.
    QTest::newRow("0x long leading zeros") << QByteArray("0x000000000000A") << true << 10;
    QTest::newRow("dollar hex") << QByteArray("$1F") << true << 31;
    QTest::newRow("negative dollar hex") << QByteArray("-$1F") << true << -31;
    QTest::newRow("largest") << QByteArray("2147483647") << true << Max;
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << Min;
    // Hex digits give the 32 bits of the int, so 4294967295 is no overflow here but reads as -1,
    // whereas decimal text above 2147483647 is refused.
    QTest::newRow("hex all bits") << QByteArray("0xFFFFFFFF") << true << -1;
    QTest::newRow("dollar all bits") << QByteArray("$FFFFFFFF") << true << -1;
    // The bits 80000000 are already the smallest int, and negating them in 32 bits gives the same
    // value again.
    QTest::newRow("negative dollar sign bit") << QByteArray("-$80000000") << true << Min;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("0x alone") << QByteArray("0x") << false << 0;
    QTest::newRow("0X alone") << QByteArray("0X") << false << 0;
    QTest::newRow("dollar alone") << QByteArray("$") << false << 0;
    QTest::newRow("sign alone") << QByteArray("-") << false << 0;
    QTest::newRow("letters") << QByteArray("abc") << false << 0;
    QTest::newRow("trailing letters") << QByteArray("12abc") << false << 0;
    QTest::newRow("bad hex digit") << QByteArray("0xg") << false << 0;
    QTest::newRow("sign after 0x") << QByteArray("0x-1") << false << 0;
    // A sign may stand before the dollar form, as in -$1F, but not before the 0x form.
    QTest::newRow("sign before 0x") << QByteArray("-0x1F") << false << 0;
    QTest::newRow("leading blank") << QByteArray(" 10") << false << 0;
    QTest::newRow("trailing blank") << QByteArray("10 ") << false << 0;
    QTest::newRow("list") << QByteArray("1, 2") << false << 0;
    QTest::newRow("decimal point") << QByteArray("1.03") << false << 0;
    QTest::newRow("too large") << QByteArray("99999999999") << false << 0;
    QTest::newRow("one above largest") << QByteArray("2147483648") << false << 0;
    QTest::newRow("one below smallest") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("hex over 32 bits") << QByteArray("0x100000000") << false << 0;
    QTest::newRow("dollar over 32 bits") << QByteArray("$100000000") << false << 0;
    // The octal escape takes three digits, so the bytes are '1', zero and '2'. Without the length
    // of 3 the text would end at the zero and be "1", which parses.
    QTest::newRow("embedded zero") << QByteArray("1\0002", 3) << false << 0;
    // clang-format on
}

// Guards the one set of rules every backend reads integers by.
void StoreTest::parseInteger()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, parses);
    QFETCH(int, value);

    // Built with the size, as a view made from the pointer alone would stop at an embedded zero.
    const std::string_view view(text.constData(), static_cast<size_t>(text.size()));
    const std::optional<int> parsed = settings::parseInteger(view);
    QCOMPARE(parsed.has_value(), parses);
    // No row has 8 as its value, so reading 8 can only mean that the fallback was used.
    QCOMPARE(settings::integerOr(view, 8), parses ? value : 8);
    if (parses) {
        QCOMPARE(*parsed, value);
    }
}

void StoreTest::errorTexts_data()
{
    // The texts are copied into a QString at once, since the exception that owns what() is a
    // temporary gone at the end of the statement.
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    using settings::StoreError;
    // clang-format off
    QTest::newRow("invalid type") << QString(StoreError::invalidDataType("Rangi").what())
                                  << "Invalid data type for 'Rangi'";
    QTest::newRow("get data") << QString(StoreError::getDataFailed("Record").what())
                              << "Failed to get data for 'Record'";
    QTest::newRow("create key") << QString(StoreError::createKeyFailed("Scores").what())
                                << "Failed to create key Scores";
    QTest::newRow("set data") << QString(StoreError::setDataFailed("Last").what())
                              << "Failed to set data for 'Last'";
    // clang-format on
}

// The player reads these texts in "Clear Score Record"; they must stay exact.
void StoreTest::errorTexts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void StoreTest::readIntegerFallsBackWhereNothingUsable()
{
    MemoryStore store;
    store.values[{"Options", "Rangi"}] = "0x0A";
    store.values[{"Options", "Empty"}] = "";
    store.values[{"Options", "Word"}] = "abc";

    QCOMPARE(store.ReadInteger("Options", "Rangi", 8), 10);
    QCOMPARE(store.ReadInteger("Options", "Empty", 8), 8);
    QCOMPARE(store.ReadInteger("Options", "Word", 8), 8);
    QCOMPARE(store.ReadInteger("Options", "Missing", 8), 8);
    // The name exists, but in another section: both parts of the key have to match.
    QCOMPARE(store.ReadInteger("Missing", "Rangi", -5), -5);
}

void StoreTest::writeIntegerStoresDecimalText()
{
    MemoryStore store;
    store.WriteInteger("Scores", "Record", 1501);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
    // plain literal of that type.
    store.WriteInteger("Scores", "Last", -2147483647 - 1);
    store.WriteString("Sema", "product", "Zintaro");

    QCOMPARE(store.values.at({"Scores", "Record"}), std::string("1501"));
    QCOMPARE(store.values.at({"Scores", "Last"}), std::string("-2147483648"));
    QCOMPARE(store.values.at({"Sema", "product"}), std::string("Zintaro"));
    QCOMPARE(store.ReadInteger("Scores", "Last", 0), -2147483647 - 1);
}

void StoreTest::updates_data()
{
    QTest::addColumn<QString>("operation"); // "keep higher" or "add to"
    QTest::addColumn<QByteArray>("stored"); // null: no value
    QTest::addColumn<int>("operand");
    QTest::addColumn<int>("returned"); // the value before
    QTest::addColumn<QByteArray>("after"); // the stored text after; null: none

    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    const QByteArray none;
    // clang-format off
    QTest::newRow("higher replaces") << "keep higher" << QByteArray("1101") << 2300 << 1101 << QByteArray("2300");
    QTest::newRow("lower stays") << "keep higher" << QByteArray("2300") << 1101 << 2300 << QByteArray("2300");
    QTest::newRow("equal is not written") << "keep higher" << QByteArray("0x0A") << 10 << 10 << QByteArray("0x0A");
    QTest::newRow("none, higher than fallback") << "keep higher" << none << 34 << 0 << QByteArray("34");
    // A score of 0 is not higher than the fallback of 0, so no value is created.
    QTest::newRow("none, zero score") << "keep higher" << none << 0 << 0 << none;
    QTest::newRow("unparsable counts as fallback") << "keep higher" << QByteArray("abc") << 5 << 0 << QByteArray("5");
    QTest::newRow("negative stored") << "keep higher" << QByteArray("-7") << 0 << -7 << QByteArray("0");
    QTest::newRow("add to none") << "add to" << none << 1 << 0 << QByteArray("1");
    // The stored hex is read as 16, and the sum goes back as decimal text.
    QTest::newRow("add to hex") << "add to" << QByteArray("$10") << 1 << 16 << QByteArray("17");
    QTest::newRow("add nothing") << "add to" << QByteArray("41") << 0 << 41 << QByteArray("41");
    // 2147483646 + 5 would overflow an int; the sum is held at the largest one, and the returned
    // value is still the one before.
    QTest::newRow("add stops at the top") << "add to" << QByteArray("2147483646") << 5 << Max - 1
                                          << QByteArray("2147483647");
    QTest::newRow("at the top stays") << "add to" << QByteArray("2147483647") << 1 << Max << QByteArray("2147483647");
    QTest::newRow("subtract stops at the bottom") << "add to" << QByteArray("-2147483647") << -5 << Min + 1
                                                  << QByteArray("-2147483648");
    QTest::newRow("subtract") << "add to" << QByteArray("3") << -5 << 3 << QByteArray("-2");
    // clang-format on
}

// The read-modify-write steps a record and counters are kept with: what they
// store, what they return, and that an unchanged value is not written again.
void StoreTest::updates()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, stored);
    QFETCH(int, operand);
    QFETCH(int, returned);
    QFETCH(QByteArray, after);

    MemoryStore store;
    // A null array leaves the value out of the store altogether, which is not the same as storing
    // an empty text.
    if (!stored.isNull()) {
        store.values[{"Scores", "Record"}] = stored.toStdString();
    }
    const int before = operation == QLatin1String("keep higher")
        ? store.KeepHigher("Scores", "Record", 0, operand)
        : store.AddTo("Scores", "Record", operand);
    QCOMPARE(before, returned);
    const auto at = store.values.find({"Scores", "Record"});
    QCOMPARE(at == store.values.end() ? QByteArray() : QByteArray::fromStdString(at->second), after);
    // Same text before and after must mean no write at all, not a rewrite of the same text; any
    // other row allows exactly one.
    QCOMPARE(store.writes, after == stored ? 0 : 1);
}

// Saves the lock keeps back wait in the provider: one try of the lock a
// session, reads that see them, the last write of a value kept, the order of
// updates kept, and a save that fails for another reason dropped.
void StoreTest::savesWaitForALockedStore()
{
    LockedProvider provider;
    provider.values[{"S", "Record"}] = "1501";
    provider.busy = true;

    std::unique_ptr<settings::Store> store = provider.OpenSettings();
    store->WriteInteger("S", "Rangi", 10);
    store->WriteInteger("S", "Rangi", 12);
    QCOMPARE(store->KeepHigher("S", "Record", 0, 2300), 1501);
    // The waiting 2300 is what this call sees as the value before, not the stored 1501, and 1101
    // does not beat it.
    QCOMPARE(store->KeepHigher("S", "Record", 0, 1101), 2300);
    QCOMPARE(store->AddTo("S", "Won", 1), 0);
    store->WriteInteger("S", "Bad", 1);
    QCOMPARE(store->AddTo("S", "Won", 1), 1);
    provider.CloseSettings(std::move(store));
    // Only the first save tried the lock; the six after it joined the queue without a try.
    QCOMPARE(provider.attempts, 1);
    QCOMPARE(readThrough(provider, "Rangi"), 12);
    QCOMPARE(readThrough(provider, "Record"), 2300);
    QCOMPARE(readThrough(provider, "Won"), 2);

    // The retry gives up at the first busy answer, so it adds one attempt although several saves
    // wait.
    QVERIFY(!provider.RetryWaitingSaves());
    QCOMPARE(provider.attempts, 2);
    QVERIFY(provider.HasWaitingSaves());
    // Only the seeded record is in the store: what the reads above returned came from the waiting
    // saves.
    QCOMPARE(provider.values.size(), size_t(1));

    // Meanwhile the other instance stores a record between the two.
    provider.busy = false;
    // 1900 lies between the old record and the waiting 2300. The comparison is made again on 1900,
    // and 2300 still wins.
    provider.values[{"S", "Record"}] = "1900";
    provider.broken = {"Bad"};
    store = provider.OpenSettings();
    store->WriteInteger("S", "Last", 0);
    provider.CloseSettings(std::move(store));
    // Holds although "Bad" failed: a save that fails for a reason other than the lock is not kept
    // for another try.
    QVERIFY(!provider.HasWaitingSaves());
    QCOMPARE(provider.values.at({"S", "Rangi"}), std::string("12"));
    QCOMPARE(provider.values.at({"S", "Record"}), std::string("2300"));
    QCOMPARE(provider.values.at({"S", "Won"}), std::string("2"));
    QCOMPARE(provider.values.at({"S", "Last"}), std::string("0"));
    QCOMPARE(provider.values.count({"S", "Bad"}), size_t(0));
}

// A batch the lock keeps back waits as a single save does: behind the saves
// before it and seen by reads, then made on the values as they are once the
// lock is free; a batch that cannot be stored is dropped whole, and what was
// stored before it stays.
void StoreTest::batchesWaitForALockedStore()
{
    LockedProvider provider;
    provider.values[{"S", "Record"}] = "1501";
    provider.busy = true;
    const auto counted = [](int score) {
        // Takes `score` by value, because the returned function is used after the call that made
        // it has ended.
        return [score](settings::Store::Integers &values) {
            ++values["Won"];
            ++values["Played"];
            values["Record"] = std::max(values["Record"], score);
        };
    };

    std::unique_ptr<settings::Store> store = provider.OpenSettings();
    QCOMPARE(store->AddTo("S", "Won", 1), 0);
    const settings::Store::Integers read
        = store->UpdateIntegers("S", {"Won", "Played", "Record"}, 0, counted(2300));
    // The value before the batch: "Won" is 1 from the save waiting ahead of it, the rest is as
    // stored. The outer parentheses keep the macro from splitting its arguments at the commas in
    // the braces.
    QCOMPARE(read, (settings::Store::Integers{{"Won", 1}, {"Played", 0}, {"Record", 1501}}));
    QCOMPARE(store->UpdateIntegers("S",
                 {"Played", "Bad"},
                 0,
                 [](settings::Store::Integers &values) {
                     ++values["Played"];
                     values["Bad"] = 1;
                 }),
        (settings::Store::Integers{{"Played", 1}, {"Bad", 0}}));
    provider.CloseSettings(std::move(store));
    QCOMPARE(provider.attempts, 1);
    QCOMPARE(readThrough(provider, "Won"), 2);
    // One from each of the two waiting batches.
    QCOMPARE(readThrough(provider, "Played"), 2);
    QCOMPARE(readThrough(provider, "Record"), 2300);

    // Meanwhile the other instance counts games of its own.
    provider.busy = false;
    // The waiting saves are made again on this value: 5, then 6 by AddTo, then 7 by the first
    // batch. Storing the totals worked out earlier would give 2 and lose the other games.
    provider.values[{"S", "Won"}] = "5";
    provider.broken = {"Bad"};
    // True means nothing waits any more, not that everything was stored: the batch with "Bad" was
    // dropped.
    QVERIFY(provider.RetryWaitingSaves());
    QCOMPARE(provider.values.at({"S", "Won"}), std::string("7"));
    // Only the first batch counts; the second one's "Played" went with its "Bad", though that name
    // alone could have been stored.
    QCOMPARE(provider.values.at({"S", "Played"}), std::string("1"));
    QCOMPARE(provider.values.at({"S", "Record"}), std::string("2300"));
    QCOMPARE(provider.values.count({"S", "Bad"}), size_t(0));
}

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(StoreTest)
#include "tst_store.moc"
