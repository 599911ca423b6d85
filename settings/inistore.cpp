#include "settings/inistore.h"

#include "settings/storeerror.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace settings {

namespace {

// Whether the first bytes look like ASCII text in code units of width bytes
// (2 or 4), in the given byte order: at least three in four of the bytes that
// ASCII leaves zero are NUL, and as many of the bytes that carry the
// characters are not (so a file of NULs alone is not taken for one).

bool looksWide(const QByteArray &content, int width, bool bigEndian)
{
    constexpr qsizetype Sample = 256;
    const qsizetype units = std::min(content.size(), Sample) / width;
    if (units == 0) {
        return false;
    }
    qsizetype zeroBytes = 0;
    qsizetype characterBytes = 0;
    for (qsizetype unit = 0; unit < units; ++unit) {
        for (int i = 0; i < width; ++i) {
            const bool nul = content[unit * width + i] == '\0';
            if (i == (bigEndian ? width - 1 : 0)) {
                characterBytes += nul ? 0 : 1;
            } else {
                zeroBytes += nul ? 1 : 0;
            }
        }
    }
    return zeroBytes * 4 >= units * (width - 1) * 3 && characterBytes * 4 >= units * 3;
}

} // namespace

bool isForeignEncoding(const QByteArray &content)
{
    // The marks of UTF-16 in either byte order; UTF-32 little-endian starts
    // with the first of them.
    if (content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF")
        || content.startsWith(QByteArray("\0\0\xFE\xFF", 4))) {
        return true;
    }
    // Without a mark: a NUL in every other byte (or three in four) of the
    // first lines is text in a wider encoding, whatever else it holds.
    return looksWide(content, 2, false) || looksWide(content, 2, true) || looksWide(content, 4, false)
        || looksWide(content, 4, true);
}

namespace {

using Lines = QList<QByteArray>;

// Temporary files are named "<file>.new-" and six letters or digits.
constexpr std::string_view TemporaryInfix = ".new-";
constexpr int TemporaryTailLength = 6;

const QByteArray Utf8Mark("\xEF\xBB\xBF");

QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A file descriptor closed when it goes out of scope, unless it was closed
// (and the close checked) before.
class Descriptor
{
public:
    Descriptor(FileSystem &fs, int fd)
        : m_fs(fs)
        , m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0) {
            m_fs.close(m_fd);
        }
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now; false when the close reports an error (a write that never
    // reached the disk may only show here).
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return m_fs.close(fd) == 0;
    }

private:
    FileSystem &m_fs;
    int m_fd;
};

// What stands at the store's path.
struct StoredFile
{
    enum class State {
        Missing, // nothing there yet
        Readable,
        Unreadable, // not ours to read or replace: no values, never written over
        Failed, // reading it went wrong part way
    };
    State state = State::Missing;
    QByteArray text; // without the byte-order mark
    bool utf8Mark = false;
    std::optional<mode_t> permissions; // of a file that is there
};

StoredFile readStoredFile(FileSystem &fs, const std::string &path)
{
    StoredFile file;
    // A look before opening, so that nothing but a regular file is ever
    // opened: opening a device or a pipe can block or have effects of its own.
    struct ::stat info = {};
    if (fs.stat(path.c_str(), &info) != 0) {
        file.state = errno == ENOENT ? StoredFile::State::Missing : StoredFile::State::Unreadable;
        return file;
    }
    file.state = StoredFile::State::Unreadable;
    if (!S_ISREG(info.st_mode) || info.st_size > IniStore::MaxFileSize) {
        return file;
    }
    // Without blocking, and checked again once open, in case something else
    // took the file's place in between.
    Descriptor fd(fs, fs.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (!fd.valid()) {
        if (errno == ENOENT) {
            file.state = StoredFile::State::Missing;
        }
        return file;
    }
    if (fs.fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > IniStore::MaxFileSize) {
        return file;
    }
    file.permissions = info.st_mode & 07777;

    // Read to the end, but never more than one byte over the cap, so that a
    // file that grew past it since the look shows. The buffer starts at the
    // size the look found.
    const qsizetype limit = static_cast<qsizetype>(IniStore::MaxFileSize) + 1;
    QByteArray content(
        std::min<qsizetype>(static_cast<qsizetype>(info.st_size) + 1, limit), Qt::Uninitialized);
    qsizetype size = 0;
    while (size < limit) {
        if (size == content.size()) {
            content.resize(std::min(content.size() * 2, limit));
        }
        const ssize_t got
            = fs.read(fd.get(), content.data() + size, static_cast<size_t>(content.size() - size));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            file.state = StoredFile::State::Failed;
            return file;
        }
        if (got == 0) {
            break;
        }
        size += got;
    }
    if (size > IniStore::MaxFileSize) {
        return file;
    }
    content.truncate(size);
    if (isForeignEncoding(content)) {
        return file;
    }
    file.utf8Mark = content.startsWith(Utf8Mark);
    file.text = file.utf8Mark ? content.mid(Utf8Mark.size()) : std::move(content);
    file.state = StoredFile::State::Readable;
    return file;
}

Lines splitLines(const QByteArray &content)
{
    Lines lines = content.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast(); // the text after the final line break
    }
    return lines;
}

// Every line as it was, "\r" included where it was there, each ended by "\n".
QByteArray joinLines(const Lines &lines)
{
    QByteArray content;
    for (const QByteArray &line : lines) {
        content += line;
        content += '\n';
    }
    return content;
}

// The file's line-ending style, as its first line break has it: "\r" when
// lines end in CR LF, empty when they end in LF alone.
QByteArray carriageReturnOf(const QByteArray &content)
{
    const qsizetype lineBreak = content.indexOf('\n');
    return lineBreak > 0 && content[lineBreak - 1] == '\r' ? QByteArray("\r") : QByteArray();
}

bool isComment(const QByteArray &trimmed)
{
    return trimmed.startsWith(';') || trimmed.startsWith('#');
}

// The section a "[name]" line opens, or nullopt for any other line.
std::optional<QByteArray> sectionOf(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith('[') || !trimmed.endsWith(']')) {
        return std::nullopt;
    }
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

// The value name of a "name=text" line, or nullopt for any other line.
std::optional<QByteArray> nameOf(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf('=');
    if (equals < 0 || isComment(trimmed) || sectionOf(trimmed)) {
        return std::nullopt;
    }
    return trimmed.left(equals).trimmed();
}

QByteArray textOf(const QByteArray &line)
{
    return line.mid(line.indexOf('=') + 1).trimmed();
}

// Where a section's lines are: the header line and the line after its last one.
struct SectionRange
{
    qsizetype header;
    qsizetype end;
};

// The first section of that name; a repeated section is left alone, as a
// repeated value name is.
std::optional<SectionRange> findSection(const Lines &lines, const QByteArray &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (sectionOf(lines[i]) == section) {
            qsizetype end = i + 1;
            while (end < lines.size() && !sectionOf(lines[end])) {
                ++end;
            }
            return SectionRange{i, end};
        }
    }
    return std::nullopt;
}

std::optional<qsizetype> findValue(const Lines &lines, const SectionRange &range, const QByteArray &name)
{
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (nameOf(lines[i]) == name) {
            return i;
        }
    }
    return std::nullopt;
}

// cr is what goes before the "\n" of a line the store adds: the file's style.
void setValue(Lines &lines,
    const QByteArray &section,
    const QByteArray &name,
    const QByteArray &text,
    const QByteArray &cr)
{
    const QByteArray line = name + '=' + text;
    const std::optional<SectionRange> range = findSection(lines, section);
    if (!range) {
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty()) {
            lines.append(cr);
        }
        lines.append('[' + section + ']' + cr);
        lines.append(line + cr);
        return;
    }
    if (const std::optional<qsizetype> at = findValue(lines, *range, name)) {
        // The line keeps its own ending, in a file of mixed endings too.
        lines[*at] = line + (lines[*at].endsWith('\r') ? QByteArray("\r") : QByteArray());
        return;
    }
    // After the section's last line that is not blank, so the blank line
    // before the next section stays where it is.
    qsizetype at = range->end;
    while (at > range->header + 1 && lines[at - 1].trimmed().isEmpty()) {
        --at;
    }
    lines.insert(at, line + cr);
}

// The file's text with the values set (name, text), in the file's own style.
QByteArray withValues(const StoredFile &file,
    const QByteArray &section,
    const std::vector<std::pair<QByteArray, QByteArray>> &values)
{
    const QByteArray cr = carriageReturnOf(file.text);
    Lines lines = splitLines(file.text);
    // A last line without a line break gets one, as the others have it.
    if (!lines.isEmpty() && !file.text.endsWith('\n') && !lines.constLast().endsWith('\r')) {
        lines.last() += cr;
    }
    for (const auto &[name, text] : values) {
        setValue(lines, section, name, text, cr);
    }
    return (file.utf8Mark ? Utf8Mark : QByteArray()) + joinLines(lines);
}

// The text of a value in a file that was read, or nullopt when the file,
// the section or the value is not there.
std::optional<std::string> valueIn(const StoredFile &file, const QByteArray &section, const QByteArray &name)
{
    if (file.state != StoredFile::State::Readable) {
        return std::nullopt;
    }
    const Lines lines = splitLines(file.text);
    const std::optional<SectionRange> range = findSection(lines, section);
    if (!range) {
        return std::nullopt;
    }
    const std::optional<qsizetype> at = findValue(lines, *range, name);
    if (!at) {
        return std::nullopt;
    }
    return textOf(lines[*at]).toStdString();
}

bool hasLineBreak(const QByteArray &text)
{
    return text.contains('\n') || text.contains('\r') || text.contains('\0');
}

// A section or value name that would not read back as itself.
bool isWritableName(const QByteArray &name)
{
    return !name.isEmpty() && name == name.trimmed() && !hasLineBreak(name) && !name.startsWith('[')
        && !isComment(name);
}

// Blanks around a text would be trimmed away on reading, and a line break
// would end the value early and start a line of its own.
bool isWritableText(const QByteArray &text)
{
    return !hasLineBreak(text) && text == text.trimmed();
}

// Names that would not read back as themselves are refused with the error
// of the step that would store them.
void checkNames(std::string_view section, std::string_view name)
{
    const QByteArray sectionBytes = bytes(section);
    const QByteArray nameBytes = bytes(name);
    if (!isWritableName(sectionBytes) || sectionBytes.contains(']')) {
        throw StoreError::createKeyFailed(section);
    }
    if (!isWritableName(nameBytes) || nameBytes.contains('=')) {
        throw StoreError::setDataFailed(name);
    }
}

std::string folderOf(const std::string &path)
{
    const std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string baseNameOf(const std::string &path)
{
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes the folder and the folders above it that are missing; new folders
// are the user's own (0700).
bool makeFolders(FileSystem &fs, const std::string &folder)
{
    struct ::stat info = {};
    if (fs.stat(folder.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode);
    }
    if (errno != ENOENT) {
        return false;
    }
    const std::string parent = folderOf(folder);
    if (parent != folder && !makeFolders(fs, parent)) {
        return false;
    }
    if (fs.mkdir(folder.c_str(), 0700) == 0) {
        return true;
    }
    return errno == EEXIST && fs.stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The file a write replaces: the path itself, or the file a symbolic link
// at the path leads to, so that the link stays a link. Nullopt when what
// stands there is not a regular file, or a link that leads to none: such a
// thing is not written over, and nothing (not even a lock file) is made
// beside what a link leads to; nor is a file we may not write to.
std::optional<std::string> replacedFile(FileSystem &fs, const std::string &path)
{
    struct ::stat info = {};
    if (fs.lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? std::optional<std::string>(path) : std::nullopt;
    }
    std::string target = path;
    if (S_ISLNK(info.st_mode)
        && (fs.realpath(path.c_str(), target) != 0 || fs.stat(target.c_str(), &info) != 0)) {
        return std::nullopt;
    }
    // A file its owner made read-only is meant to stay as it is, though the
    // folder would let a rename replace it.
    if (!S_ISREG(info.st_mode) || fs.access(target.c_str(), W_OK) != 0) {
        return std::nullopt;
    }
    return target;
}

// Holds an exclusive lock on a lock file beside the store for as long as it
// lives, so that writes of several processes take turns. The kernel drops
// the lock when its holder dies, so a writer killed at any moment never
// leaves the store locked, whatever is left on disk.
class WriteLock
{
public:
    WriteLock(FileSystem &fs, const std::string &path)
        : m_fs(fs)
        , m_fd(fs,
              fs.open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0666))
    {
    }

    // Waits up to wait for other writers: Busy when another holds the lock
    // that long, Failed when the lock file cannot be made (for example in a
    // folder we may not write to) or is not a plain file.
    LockResult acquire(std::chrono::milliseconds wait)
    {
        struct ::stat info = {};
        if (!m_fd.valid() || m_fs.fstat(m_fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
            return LockResult::Failed;
        }
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + wait;
        auto pause = std::chrono::milliseconds(1);
        while (m_fs.flock(m_fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                return LockResult::Failed;
            }
            const Clock::time_point now = Clock::now();
            if (now >= deadline) {
                return LockResult::Busy;
            }
            // Never past the deadline, so a short wait stays short.
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
            pause = std::min(pause * 2, std::chrono::milliseconds(20));
        }
        return LockResult::Locked;
    }

private:
    FileSystem &m_fs;
    Descriptor m_fd; // closing it releases the lock too
};

std::string temporaryTail()
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string tail;
    for (int i = 0; i < TemporaryTailLength; ++i) {
        tail += Letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof Letters) - 1)];
    }
    return tail;
}

bool isTemporaryName(const std::string &name, const std::string &fileName)
{
    const std::string prefix = fileName + std::string(TemporaryInfix);
    if (name.size() != prefix.size() + TemporaryTailLength || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

bool writeAll(FileSystem &fs, int fd, const QByteArray &content)
{
    const char *at = content.constData();
    size_t left = static_cast<size_t>(content.size());
    while (left > 0) {
        const ssize_t wrote = fs.write(fd, at, left);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        at += wrote;
        left -= static_cast<size_t>(wrote);
    }
    return true;
}

// The folder's entry of a renamed file is only on disk once the folder is
// flushed too. A file system that cannot flush folders says EINVAL.
bool flushFolder(FileSystem &fs, const std::string &folder)
{
    Descriptor fd(fs, fs.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!fd.valid()) {
        return false;
    }
    return fs.fsync(fd.get()) == 0 || errno == EINVAL;
}

// Writes content to a new temporary file beside path, flushes it and renames
// it over path. False when any step failed: up to the rename, path is then
// as it was and the temporary file is gone; only when the folder could not
// be flushed after the rename does path already hold the new content.
bool replaceFile(
    FileSystem &fs, const std::string &path, const QByteArray &content, std::optional<mode_t> permissions)
{
    std::string temporary;
    int created = -1;
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temporary = path + std::string(TemporaryInfix) + temporaryTail();
        // Private while it is written; the old file's permissions are given
        // to it below.
        created = fs.open(temporary.c_str(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
            permissions ? 0600 : 0666);
        if (created < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (created < 0) {
        return false;
    }
    Descriptor fd(fs, created);
    const bool written = writeAll(fs, fd.get(), content)
        && (!permissions || fs.fchmod(fd.get(), *permissions) == 0) && fs.fsync(fd.get()) == 0;
    if (!written || !fd.close() || fs.rename(temporary.c_str(), path.c_str()) != 0) {
        if (fd.valid()) {
            fd.close();
        }
        fs.unlink(temporary.c_str());
        return false;
    }
    return flushFolder(fs, folderOf(path));
}

// Removes the temporary files of writers that were killed before their
// rename. Called under the write lock, so no other writer is at work on one.
void removeStaleTemporaries(FileSystem &fs, const std::string &path)
{
    const std::string folder = folderOf(path);
    const std::string fileName = baseNameOf(path);
    std::vector<std::string> names;
    if (fs.listFolder(folder.c_str(), names) != 0) {
        return;
    }
    for (const std::string &name : names) {
        if (!isTemporaryName(name, fileName)) {
            continue;
        }
        const std::string stale = folder + '/' + name;
        struct ::stat info = {};
        if (fs.lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            fs.unlink(stale.c_str());
        }
    }
}

} // namespace

IniStore::IniStore(std::string filePath, FileSystem &fileSystem, std::chrono::milliseconds lockWait)
    : m_filePath(std::move(filePath))
    , m_fs(fileSystem)
    , m_lockWait(lockWait)
{
}

IniStore::IniStore(const QString &filePath, FileSystem &fileSystem, std::chrono::milliseconds lockWait)
    : IniStore(QFile::encodeName(filePath).toStdString(), fileSystem, lockWait)
{
}

std::optional<std::string> IniStore::readText(std::string_view section, std::string_view name)
{
    // A missing, unreadable or otherwise unopenable file holds no values, as
    // a registry key we may not open does.
    const StoredFile file = readStoredFile(m_fs, m_filePath);
    if (file.state == StoredFile::State::Failed) {
        throw StoreError::getDataFailed(name);
    }
    return valueIn(file, bytes(section), bytes(name));
}

Texts IniStore::readTexts(std::string_view section, const std::vector<std::string> &names)
{
    // The file read once for all of them; one whose bytes could not be had
    // gives none of them.
    const StoredFile file = readStoredFile(m_fs, m_filePath);
    Texts texts;
    if (file.state != StoredFile::State::Failed) {
        for (const std::string &name : names) {
            texts[name] = valueIn(file, bytes(section), bytes(name));
        }
    }
    return texts;
}

void IniStore::writeText(std::string_view section, std::string_view name, std::string_view text)
{
    // Checked before anything is made on disk.
    checkNames(section, name);
    if (!isWritableText(bytes(text))) {
        throw StoreError::setDataFailed(name);
    }
    updateText(section, name, [&text](const std::optional<std::string> &) {
        return std::optional<std::string>(std::string(text));
    });
}

std::optional<std::string> IniStore::updateText(
    std::string_view section, std::string_view name, const TextChange &change)
{
    const std::string key(name);
    const Texts before = updateTexts(section, {key}, [&key, &change](const Texts &texts) {
        std::map<std::string, std::string> changed;
        if (std::optional<std::string> text = change(texts.at(key))) {
            changed.emplace(key, std::move(*text));
        }
        return changed;
    });
    return before.at(key);
}

Texts IniStore::updateTexts(
    std::string_view section, const std::vector<std::string> &names, const TextsChange &change)
{
    if (names.empty()) {
        return {};
    }
    for (const std::string &name : names) {
        checkNames(section, name);
    }
    const std::string_view first = names.front();
    const QByteArray sectionBytes = bytes(section);
    if (!makeFolders(m_fs, folderOf(m_filePath))) {
        throw StoreError::createKeyFailed(section);
    }
    const std::optional<std::string> path = replacedFile(m_fs, m_filePath);
    if (!path) {
        throw StoreError::setDataFailed(first);
    }

    WriteLock lock(m_fs, *path + ".lock");
    requireLock(lock.acquire(m_lockWait), first);

    // Read again under the lock, so what other processes stored since we
    // last looked goes into the new file too, and the changes are made to
    // the values as they stand. A file that is there but cannot be read is
    // never replaced: that would lose whatever it holds.
    const StoredFile file = readStoredFile(m_fs, *path);
    if (file.state != StoredFile::State::Missing && file.state != StoredFile::State::Readable) {
        throw StoreError::setDataFailed(first);
    }
    Texts before;
    for (const std::string &name : names) {
        before[name] = valueIn(file, sectionBytes, bytes(name));
    }
    // In the order of names, so that new values go into the file in it.
    std::map<std::string, std::string> changed = change(before);
    std::vector<std::pair<QByteArray, QByteArray>> values;
    for (const std::string &name : names) {
        const auto text = changed.find(name);
        if (text == changed.end()) {
            continue;
        }
        const QByteArray textBytes = bytes(text->second);
        if (!isWritableText(textBytes)) {
            throw StoreError::setDataFailed(name);
        }
        values.emplace_back(bytes(name), textBytes);
        changed.erase(text);
    }
    if (!changed.empty()) {
        // Not one of the values the batch read.
        throw StoreError::setDataFailed(changed.begin()->first);
    }
    if (values.empty()) {
        return before;
    }
    // All the values in one replace of the file. A file over the cap is not
    // read, so a save that would take it there fails instead, and the file
    // keeps reading as it did.
    const QByteArray content = withValues(file, sectionBytes, values);
    if (content.size() > MaxFileSize || !replaceFile(m_fs, *path, content, file.permissions)) {
        throw StoreError::setDataFailed(first);
    }
    removeStaleTemporaries(m_fs, *path);
    return before;
}

} // namespace settings
