// Reads a store file whose bytes the fuzzer chooses, through the sectioned
// file backend, then writes one value into it while one system call of the
// save, chosen by the input's last byte, fails. Whatever the file held:
// reading never fails; a file in another encoding is refused and left byte
// for byte; a save that fails leaves the old file byte for byte (unless it
// failed only after the new file was renamed in); a save that succeeds reads
// back as written, keeps every other line and value, the byte-order mark and
// the line-ending style; and no temporary file is ever left behind.

#include "settings/inistore.h"
#include "settings/storeerror.h"
#include "settings/storelayout.h"
#include "tests/support/faultyfilesystem.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string folder()
{
    // One private folder for the whole run; each input overwrites the file.
    static const std::string path = [] {
        QByteArray name = QFile::encodeName(QDir::tempPath()) + "/zintaro-fuzz-XXXXXX";
        if (!mkdtemp(name.data()))
            std::abort();
        return name.toStdString();
    }();
    return path;
}

[[noreturn]] void fault(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

QByteArray contentOf(const std::string &path)
{
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    if (!file.open(QIODevice::ReadOnly))
        fault("the store file cannot be read back");
    return file.readAll();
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

bool isRecordLine(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    return trimmed.startsWith(settings::Record.name.data())
        && trimmed.mid(static_cast<qsizetype>(settings::Record.name.size())).trimmed().startsWith('=');
}

QList<QByteArray> linesOf(const QByteArray &content)
{
    QList<QByteArray> lines = content.split('\n');
    if (lines.constLast().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1); // line endings are checked on their own
    }
    return lines;
}

// The length of the longest run of lines both have in the same order.
qsizetype commonLines(const QList<QByteArray> &a, const QList<QByteArray> &b)
{
    QList<qsizetype> row(b.size() + 1, 0);
    for (const QByteArray &line : a) {
        qsizetype diagonal = 0;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype above = row[j];
            row[j] = line == b[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Every line of the old file is in the new one, in the same order, but for
// at most one Record line that the write replaced; the byte-order mark is
// kept, and a file whose lines all end in CR LF still has only such lines.
bool keepsAllItHeld(QByteArray before, QByteArray after)
{
    const QByteArray mark("\xEF\xBB\xBF");
    if (before.startsWith(mark) != after.startsWith(mark))
        return false;
    if (before.startsWith(mark)) {
        before.remove(0, mark.size());
        after.remove(0, mark.size());
    }
    const QList<QByteArray> oldLines = linesOf(before);
    const qsizetype kept = commonLines(oldLines, linesOf(after));
    const bool hadRecord = std::any_of(oldLines.begin(), oldLines.end(), isRecordLine);
    if (kept < oldLines.size() - (hadRecord ? 1 : 0))
        return false;
    const bool allCrLf = before.contains('\n') && before.count("\r\n") == before.count('\n');
    return !allCrLf || after.count("\r\n") == after.count('\n');
}

// Nothing of the store's but its file and its lock is left in the folder.
bool leftOnlyItsFiles()
{
    std::vector<std::string> names;
    if (settings::FileSystem::system().listFolder(folder().c_str(), names) != 0)
        return false;
    for (const std::string &name : names) {
        if (name != "Quorvel.ini" && name != "Quorvel.ini.lock")
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string path = folder() + "/Quorvel.ini";
    const QByteArray before(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(before) != before.size())
            std::abort();
    }

    settings::IniStore store(path);
    Seen seen{};
    try {
        seen = readAll(store);
        (void)store.ReadInteger(settings::Record.section, settings::Record.name, settings::Record.fallback);
    } catch (const settings::StoreError &error) {
        std::fprintf(stderr, "reading a readable file failed: %s\n", error.what());
        std::abort();
    }

    // A value derived from the input, so that writes of many sizes and signs happen.
    int value = 0;
    for (std::size_t i = 0; i < size && i < 4; ++i)
        value = static_cast<int>(static_cast<unsigned>(value) << 8 | data[i]);
    // The call to fail: about half the saves see none (a save makes some 20).
    FaultyFileSystem fs;
    const int pick = size > 0 ? data[size - 1] : 0;
    const int errors[] = {ENOSPC, EIO, EDQUOT, EROFS};
    fs.reset(pick % 48, errors[pick % 4]);

    std::string error;
    try {
        settings::IniStore(path, fs).WriteInteger(settings::Record.section, settings::Record.name, value);
    } catch (const settings::StoreError &e) {
        error = e.what();
    }
    const QByteArray after = contentOf(path);
    if (!leftOnlyItsFiles())
        fault("a save left a temporary file");

    const bool storeError
        = error == "Failed to set data for 'Record'" || error == "Failed to create key Scores";
    if (settings::isForeignEncoding(before)) {
        if (!storeError || after != before)
            fault("a file in another encoding was not refused, or was changed");
        return 0;
    }
    const int renamed = fs.numberOf("rename");
    const bool newFileIn = !error.empty() && renamed > 0 && fs.failAt > renamed;
    if (!error.empty() && !newFileIn) {
        if (!fs.failed())
            fault("a save failed with no fault to explain it");
        if (!storeError)
            fault("a failed save gave an error of its own");
        if (after != before)
            fault("a failed save changed the file");
        return 0;
    }

    // A fallback that differs from the value written, so a read that falls back shows.
    const int readBack = store.ReadInteger(settings::Record.section, settings::Record.name, value ^ 1);
    if (readBack != value) {
        std::fprintf(stderr, "wrote %d, read back %d\n", value, readBack);
        std::abort();
    }
    const Seen now = readAll(store);
    if (now.rangi != seen.rangi || now.last != seen.last || now.version != seen.version)
        fault("a write of Scores/Record changed another value");
    if (!keepsAllItHeld(before, after))
        fault("a write lost a line, the byte-order mark or the line-ending style");
    return 0;
}
