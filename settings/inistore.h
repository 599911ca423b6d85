#pragma once

#include "settings/filesystem.h"
#include "settings/store.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <string>

namespace settings {

// Whether a file's content is text in UTF-16 or UTF-32, with a byte-order
// mark or plainly without one (NUL in every other byte, or three in four, of
// its first lines): such a file is never read and never written over.
bool isForeignEncoding(const QByteArray &content);

// The store as a sectioned text file ("[Scores]" lines, then "Record=1501"
// lines), for platforms without a registry.
//
// Values are kept as their raw text: no quoting, escaping or type markers, so
// what a person types after "=" (blanks around it trimmed) is what the read
// rules see. Lines the store does not understand (comments, stray text) are
// kept as they are, and so are a UTF-8 byte-order mark and the file's
// line-ending style.
//
// A write never leaves the file with less than it held. Each write is one
// locked read-modify-replace of the whole file: another process's changes
// made since our last look are kept, a value updated from what is stored
// (UpdateInteger, UpdateIntegers) is changed from what the file holds under
// the lock, the values of one batch all go into the same replace, the
// new text is written to a temporary file beside it, flushed to disk and
// swapped in by rename, and every step is checked, so a crash, a full disk
// or a failing device leaves the old file byte for byte (and no temporary
// file) and the write fails. Writers take turns through a lock on
// "<file>.lock", which is left in place beside the file; temporary files
// that a killed writer left behind are removed by the next write that
// succeeds.
//
// Only a regular file (or a symbolic link to one) of at most MaxFileSize
// bytes, in UTF-8 or plain ASCII, is read. Anything else at the path (a
// folder, a pipe, a device, a socket, a huge file, text in UTF-16 or UTF-32,
// with a byte-order mark or without) reads as holding no values and is never
// written over. A save that would make the file larger than MaxFileSize
// fails and leaves it as it was, so a file the store wrote always reads back.
class IniStore : public Store
{
public:
    // Far above any real settings file, small enough to read at once.
    static constexpr long long MaxFileSize = 1 << 20;

    // How long a save waits for another process's save, unless told.
    static constexpr std::chrono::milliseconds LockWait{5000};

    // filePath is the file's name as the system spells it: bytes, not text.
    // A save waits up to lockWait for another process's save to finish, and
    // then fails with StoreBusy.
    explicit IniStore(std::string filePath,
        FileSystem &fileSystem = FileSystem::system(),
        std::chrono::milliseconds lockWait = LockWait);
    explicit IniStore(const QString &filePath,
        FileSystem &fileSystem = FileSystem::system(),
        std::chrono::milliseconds lockWait = LockWait);

protected:
    std::optional<std::string> readText(std::string_view section, std::string_view name) override;
    Texts readTexts(std::string_view section, const std::vector<std::string> &names) override;
    void writeText(std::string_view section, std::string_view name, std::string_view text) override;
    std::optional<std::string> updateText(
        std::string_view section, std::string_view name, const TextChange &change) override;
    Texts updateTexts(
        std::string_view section, const std::vector<std::string> &names, const TextsChange &change) override;

private:
    std::string m_filePath;
    FileSystem &m_fs;
    std::chrono::milliseconds m_lockWait;
};

} // namespace settings
