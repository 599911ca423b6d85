// Reads a store file whose bytes the fuzzer chooses, through the sectioned
// file backend, then writes one value into it. Whatever the file held:
// reading never fails, a written value reads back as written, and values in
// other sections read the same before and after the write.

#include "settings/inistore.h"
#include "settings/storeerror.h"
#include "settings/storelayout.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

QString storePath()
{
    // One private folder for the whole run; each input overwrites the file.
    static const QString path = [] {
        QByteArray folder = QDir::tempPath().toLocal8Bit() + "/zintaro-fuzz-XXXXXX";
        if (!mkdtemp(folder.data()))
            std::abort();
        return QString::fromLocal8Bit(folder) + QStringLiteral("/Quorvel.ini");
    }();
    return path;
}

struct Seen
{
    int rangi;
    int last;
    int version;
};

Seen readAll(settings::Store &store)
{
    return {store.ReadInteger(settings::Rangi.section, settings::Rangi.name, settings::Rangi.fallback),
        store.ReadInteger(settings::Last.section, settings::Last.name, settings::Last.fallback),
        store.ReadInteger("Configuration", "Version", -1)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = storePath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }

    settings::IniStore store(path);
    Seen before{};
    try {
        before = readAll(store);
        (void)store.ReadInteger(settings::Record.section, settings::Record.name, settings::Record.fallback);
    } catch (const settings::StoreError &error) {
        std::fprintf(stderr, "reading a readable file failed: %s\n", error.what());
        std::abort();
    }

    // A value derived from the input, so that writes of many sizes and signs happen.
    int value = 0;
    for (std::size_t i = 0; i < size && i < 4; ++i)
        value = static_cast<int>(static_cast<unsigned>(value) << 8 | data[i]);
    try {
        store.WriteInteger(settings::Record.section, settings::Record.name, value);
    } catch (const settings::StoreError &error) {
        std::fprintf(stderr, "writing a plain value failed: %s\n", error.what());
        std::abort();
    }

    // A fallback that differs from the value written, so a read that falls back shows.
    const int readBack = store.ReadInteger(settings::Record.section, settings::Record.name, value ^ 1);
    if (readBack != value) {
        std::fprintf(stderr, "wrote %d, read back %d\n", value, readBack);
        std::abort();
    }
    const Seen after = readAll(store);
    if (after.rangi != before.rangi || after.last != before.last || after.version != before.version) {
        std::fprintf(stderr, "a write of Scores/Record changed another value\n");
        std::abort();
    }
    return 0;
}
