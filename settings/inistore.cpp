#include "settings/inistore.h"

#include "settings/storeerror.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace settings {

namespace {

using Lines = QList<QByteArray>;

// How long a write waits for another process's write to finish.
constexpr int LockWaitMs = 5000;

QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

Lines splitLines(const QByteArray &content)
{
    Lines lines = content.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast(); // the text after the final line break
    }
    return lines;
}

QByteArray joinLines(const Lines &lines)
{
    QByteArray content;
    for (const QByteArray &line : lines) {
        content += line;
        content += '\n';
    }
    return content;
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

void setValue(Lines &lines, const QByteArray &section, const QByteArray &name, const QByteArray &text)
{
    const QByteArray line = name + '=' + text;
    const std::optional<SectionRange> range = findSection(lines, section);
    if (!range) {
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty()) {
            lines.append(QByteArray());
        }
        lines.append('[' + section + ']');
        lines.append(line);
        return;
    }
    if (const std::optional<qsizetype> at = findValue(lines, *range, name)) {
        lines[*at] = line;
        return;
    }
    // After the section's last line that is not blank, so the blank line
    // before the next section stays where it is.
    qsizetype at = range->end;
    while (at > range->header + 1 && lines[at - 1].trimmed().isEmpty()) {
        --at;
    }
    lines.insert(at, line);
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

// Holds an exclusive lock on a lock file beside the store for as long as it
// lives, so that writes of several processes take turns. The kernel drops
// the lock when its holder dies, so a writer killed at any moment never
// leaves the store locked, whatever is left on disk.
class WriteLock
{
public:
    explicit WriteLock(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
    }
    ~WriteLock()
    {
        if (m_fd >= 0) {
            ::close(m_fd); // releases the lock too
        }
    }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

    // Waits for other writers; false when the lock file cannot be made (for
    // example in a folder we may not write to) or the lock is not had within
    // LockWaitMs.
    bool acquire()
    {
        if (m_fd < 0) {
            return false;
        }
        const QDeadlineTimer deadline(LockWaitMs);
        auto pause = std::chrono::milliseconds(1);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                return false;
            }
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(20));
        }
        return true;
    }

private:
    int m_fd;
};

} // namespace

IniStore::IniStore(QString filePath)
    : m_filePath(std::move(filePath))
{
}

std::optional<std::string> IniStore::readText(std::string_view section, std::string_view name)
{
    // A missing, unreadable or otherwise unopenable file holds no values, as
    // a registry key we may not open does.
    QFile file(m_filePath);
    if (QFileInfo(m_filePath).isDir() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw StoreError::getDataFailed(name);
    }
    const Lines lines = splitLines(content);
    const std::optional<SectionRange> range = findSection(lines, bytes(section));
    if (!range) {
        return std::nullopt;
    }
    const std::optional<qsizetype> at = findValue(lines, *range, bytes(name));
    if (!at) {
        return std::nullopt;
    }
    return textOf(lines[*at]).toStdString();
}

void IniStore::writeText(std::string_view section, std::string_view name, std::string_view text)
{
    const QByteArray sectionBytes = bytes(section);
    const QByteArray nameBytes = bytes(name);
    const QByteArray textBytes = bytes(text);
    if (!isWritableName(sectionBytes) || sectionBytes.contains(']')) {
        throw StoreError::createKeyFailed(section);
    }
    // Blanks around a text would be trimmed away on reading, and a line
    // break would end the value early and start a line of its own.
    if (!isWritableName(nameBytes) || nameBytes.contains('=') || hasLineBreak(textBytes)
        || textBytes != textBytes.trimmed()) {
        throw StoreError::setDataFailed(name);
    }

    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath())) {
        throw StoreError::createKeyFailed(section);
    }

    WriteLock lock(m_filePath + QStringLiteral(".lock"));
    if (!lock.acquire()) {
        throw StoreError::setDataFailed(name);
    }

    // Read again under the lock, so what other processes stored since we
    // last looked goes into the new file too. A file that exists but cannot
    // be read is never replaced: that would lose whatever it holds.
    QByteArray content;
    const QFileInfo info(m_filePath);
    if (info.exists()) {
        QFile current(m_filePath);
        if (info.isDir() || !current.open(QIODevice::ReadOnly)) {
            throw StoreError::setDataFailed(name);
        }
        content = current.readAll();
        if (current.error() != QFileDevice::NoError) {
            throw StoreError::setDataFailed(name);
        }
    }
    Lines lines = splitLines(content);
    setValue(lines, sectionBytes, nameBytes, textBytes);

    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        throw StoreError::setDataFailed(name);
    }
    const QByteArray newContent = joinLines(lines);
    if (file.write(newContent) != newContent.size() || !file.commit()) {
        throw StoreError::setDataFailed(name);
    }
}

} // namespace settings
