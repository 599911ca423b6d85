// The file backend of the store on real files: the file's format, hand-made
// and damaged files, what else may stand at its path, failing writes and
// failing system calls, and two processes or a crash mid-save.

#include "settings/inistore.h"
#include "settings/inistoreprovider.h"
#include "settings/storeerror.h"
#include "settings/storelayout.h"
#include "tests/support/faultyfilesystem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The error text a write throws, or an empty text when it succeeds.
QString writeError(
    settings::Store &store, std::string_view section, std::string_view name, std::string_view text)
{
    try {
        store.WriteString(section, name, text);
    } catch (const settings::StoreError &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

bool runningAsRoot()
{
    return geteuid() == 0;
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The names in a folder, sorted, as the bytes they are; the store's lock
// file, made by the first write, is left out when asked.
enum class Lock { Shown, Left };
QList<QByteArray> entries(const QByteArray &folder, Lock lock = Lock::Shown)
{
    std::vector<std::string> names;
    if (settings::FileSystem::system().listFolder(folder.constData(), names) != 0) {
        return {QByteArray("(unlistable)")};
    }
    QList<QByteArray> list;
    for (const std::string &name : names) {
        if (lock == Lock::Shown || name != "Quorvel.ini.lock") {
            list << QByteArray::fromStdString(name);
        }
    }
    std::sort(list.begin(), list.end());
    return list;
}

// What stands at a path, without opening it: its type, and the target of a
// link or the bytes of a regular file.
QByteArray fingerprint(const QString &path)
{
    struct stat info = {};
    if (::lstat(native(path).constData(), &info) != 0) {
        return "missing";
    }
    if (S_ISLNK(info.st_mode)) {
        return "link to " + native(QFile::symLinkTarget(path));
    }
    if (S_ISREG(info.st_mode)) {
        return "file " + readAll(path);
    }
    return "type " + QByteArray::number(info.st_mode & S_IFMT, 8);
}

// Text in a wider encoding, after its byte-order mark; ASCII only.
QByteArray widened(const QByteArray &mark, const QByteArray &ascii, int width, bool bigEndian)
{
    QByteArray wide = mark;
    for (const char c : ascii) {
        QByteArray unit(width, '\0');
        unit[bigEndian ? width - 1 : 0] = c;
        wide += unit;
    }
    return wide;
}

// Sets an environment variable (null: unsets it) until it goes out of scope.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        set(value.isNull() ? std::nullopt : std::optional<QByteArray>(value));
    }
    ~ScopedVariable() { set(m_had ? std::optional<QByteArray>(m_old) : std::nullopt); }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    void set(const std::optional<QByteArray> &value)
    {
        if (value) {
            ::setenv(m_name, value->constData(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class IniStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void writesPlainSectionedText();
    void writeKeepsWhatItDoesNotOwn();
    void storedTexts_data();
    void storedTexts();
    void damagedFiles_data();
    void damagedFiles();
    void whatStandsAtThePath_data();
    void whatStandsAtThePath();
    void writeKeepsPermissions();
    void staleTemporariesAreRemoved();
    void batchUpdates_data();
    void batchUpdates();
    void failingEachCallOfASave_data();
    void failingEachCallOfASave();
    void failingEachCallOfARead();
    void unusableNames_data();
    void unusableNames();
    void deniedAccess_data();
    void deniedAccess();
    void defaultFilePath_data();
    void defaultFilePath();
    void folderNameIsBytes();
    void killedWriterLeavesWholeFile();
    void twoProcessesLoseNoWrite();
    void updatesOfTwoProcessesTakeTurns_data();
    void updatesOfTwoProcessesTakeTurns();
    void savesWaitWhileAnotherProcessHoldsTheLock();
    void endOfRunWaitsOnce_data();
    void endOfRunWaitsOnce();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void IniStoreTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("Quorvel.ini"));
}

// Guards the file's format: one "[section]" line, then "name=text" lines.
void IniStoreTest::writesPlainSectionedText()
{
    settings::IniStoreProvider provider(m_path);
    std::unique_ptr<settings::Store> store = provider.OpenSettings();
    store->WriteString(settings::Product.section, settings::Product.name, settings::Product.text);
    store->WriteString(settings::Version.section, settings::Version.name, settings::Version.text);
    store->WriteInteger(settings::Rangi.section, settings::Rangi.name, 10);
    store->WriteInteger("Scores", "Record", 1501);
    store->WriteInteger("Scores", "Last", 0);
    store->WriteInteger("Scores", "Record", -7);
    provider.CloseSettings(std::move(store));

    QCOMPARE(readAll(m_path),
        QByteArray("[Sema]\nproduct=Zintaro\n\n"
                   "[Configuration]\nVersion=1.03\n\n"
                   "[Options]\nRangi=10\n\n"
                   "[Scores]\nRecord=-7\nLast=0\n"));

    store = provider.OpenSettings();
    QCOMPARE(store->ReadInteger("Options", "Rangi", 8), 10);
    QCOMPARE(store->ReadInteger("Scores", "Record", 0), -7);
    QCOMPARE(store->ReadInteger("Scores", "Last", 5), 0);
    QCOMPARE(store->ReadInteger("Scores", "Missing", 5), 5);
    QCOMPARE(store->ReadInteger("Missing", "Last", 5), 5);
}

// Comments, unknown sections and a hand-made layout survive a write.
void IniStoreTest::writeKeepsWhatItDoesNotOwn()
{
    const QByteArray before = "; kept by hand\r\n"
                              "[Scores]\r\n"
                              "Record = 1501\r\n"
                              "Note=1, 2\r\n"
                              "\r\n"
                              "[Other]\r\n"
                              "x=y\r\n";
    QVERIFY(writeFile(m_path, before));

    settings::IniStore store(m_path);
    store.WriteInteger("Scores", "Last", 34);
    store.WriteInteger("Scores", "Record", 2300);

    QCOMPARE(readAll(m_path),
        QByteArray("; kept by hand\r\n"
                   "[Scores]\r\n"
                   "Record=2300\r\n"
                   "Note=1, 2\r\n"
                   "Last=34\r\n"
                   "\r\n"
                   "[Other]\r\n"
                   "x=y\r\n"));
}

void IniStoreTest::storedTexts_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("rangi");

    // clang-format off
    QTest::newRow("decimal") << QByteArray("[Options]\nRangi=12\n") << 12;
    QTest::newRow("hex") << QByteArray("[Options]\nRangi=0x0A\n") << 10;
    QTest::newRow("blanks around") << QByteArray("  [ Options ]  \n\tRangi =  6 \n") << 6;
    QTest::newRow("CRLF lines") << QByteArray("[Options]\r\nRangi=10\r\n") << 10;
    QTest::newRow("no final line break") << QByteArray("[Options]\nRangi=10") << 10;
    QTest::newRow("letters") << QByteArray("[Options]\nRangi=abc\n") << 8;
    QTest::newRow("empty value") << QByteArray("[Options]\nRangi=\n") << 8;
    QTest::newRow("no equals sign") << QByteArray("[Options]\nRangi\n") << 8;
    // clang-format on
    // Texts other INI writers would turn into lists or typed values are
    // only texts here, and do not parse.
    // clang-format off
    QTest::newRow("list") << QByteArray("[Options]\nRangi=10, 12\n") << 8;
    QTest::newRow("quoted") << QByteArray("[Options]\nRangi=\"10\"\n") << 8;
    QTest::newRow("typed") << QByteArray("[Options]\nRangi=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\n)\n") << 8;
    QTest::newRow("other section") << QByteArray("[Scores]\nRangi=10\n") << 8;
    QTest::newRow("before any section") << QByteArray("Rangi=10\n[Options]\n") << 8;
    QTest::newRow("general section") << QByteArray("[General]\nRangi=10\n") << 8;
    QTest::newRow("names are exact") << QByteArray("[options]\nrangi=10\n") << 8;
    QTest::newRow("commented out") << QByteArray("[Options]\n;Rangi=10\n#Rangi=12\n") << 8;
    QTest::newRow("first of repeats")
        << QByteArray("[Options]\nRangi=6\nRangi=12\n[Options]\nRangi=10\n") << 6;
    QTest::newRow("value holds equals") << QByteArray("[Options]\nRangi==10\n") << 8;
    // clang-format on
}

// Guards reading hand-made files: the raw text after "=", then the read rules.
void IniStoreTest::storedTexts()
{
    QFETCH(QByteArray, content);
    QFETCH(int, rangi);
    QVERIFY(writeFile(m_path, content));

    settings::IniStore store(m_path);
    QCOMPARE(store.ReadInteger("Options", "Rangi", 8), rangi);
}

void IniStoreTest::damagedFiles_data()
{
    QTest::addColumn<QString>("setup"); // what stands where the file should be
    QTest::addColumn<QByteArray>("content"); // of the file, when there is one
    QTest::addColumn<QString>("error"); // of a write, empty when it succeeds

    QByteArray binary;
    for (int i = 0; i < 4096; ++i) {
        binary += static_cast<char>((i * 7919) % 256);
    }
    // clang-format off
    QTest::newRow("missing") << "nothing" << QByteArray() << QString();
    QTest::newRow("empty") << "file" << QByteArray("") << QString();
    QTest::newRow("truncated header") << "file" << QByteArray("[Opti") << QString();
    QTest::newRow("truncated value") << "file" << QByteArray("[Options]\nRan") << QString();
    QTest::newRow("binary") << "file" << binary << QString();
    QTest::newRow("NULs alone") << "file" << QByteArray(4096, '\0') << QString();
    QTest::newRow("NULs in a value") << "file" << QByteArray("[Scores]\nLast=3\0\0\0\0\0\n", 21) << QString();
    QTest::newRow("directory") << "directory" << QByteArray() << "Failed to set data for 'Rangi'";
    QTest::newRow("folder is a file") << "folder is a file" << QByteArray() << "Failed to create key Options";
    // clang-format on
}

// Nothing crashes on a bad file; reads give the default, and a write either
// stores its value or reports that it could not.
void IniStoreTest::damagedFiles()
{
    QFETCH(QString, setup);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QString path = m_path;
    if (setup == QLatin1String("file")) {
        QVERIFY(writeFile(path, content));
    } else if (setup == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(path));
    } else if (setup == QLatin1String("folder is a file")) {
        QVERIFY(writeFile(m_dir->filePath(QStringLiteral("config")), "x"));
        path = m_dir->filePath(QStringLiteral("config/Quorvel.ini"));
    }

    settings::IniStore store(path);
    QCOMPARE(store.ReadInteger("Options", "Rangi", 8), 8);
    QCOMPARE(writeError(store, "Options", "Rangi", "12"), error);
    QCOMPARE(store.ReadInteger("Options", "Rangi", 8), error.isEmpty() ? 12 : 8);
    if (setup == QLatin1String("file")) {
        QVERIFY(readAll(path).startsWith(content));
    }
}

void IniStoreTest::whatStandsAtThePath_data()
{
    QTest::addColumn<QString>("kind"); // what is made at the path
    QTest::addColumn<QByteArray>("content"); // of the file made, for the kinds that have one
    QTest::addColumn<int>("rangi"); // read from it
    QTest::addColumn<QByteArray>("after"); // the file after Rangi=12 is written; null: refused

    const QByteArray refused;
    const QByteArray options = "[Options]\nRangi=10\n";
    const QByteArray nine = "[Options]\nRangi=9\n";
    const QByteArray scores = "[Scores]\nRecord=2300\n";
    // clang-format off
    QTest::newRow("UTF-8 mark") << "file" << "\xEF\xBB\xBF" + options << 10
                                << QByteArray("\xEF\xBB\xBF[Options]\nRangi=12\n");
    QTest::newRow("UTF-8 mark, new section") << "file" << QByteArray("\xEF\xBB\xBF[Scores]\r\nRecord=5\r\n") << 8
        << QByteArray("\xEF\xBB\xBF[Scores]\r\nRecord=5\r\n\r\n[Options]\r\nRangi=12\r\n");
    QTest::newRow("UTF-16LE") << "file" << widened("\xFF\xFE", options, 2, false) << 8 << refused;
    QTest::newRow("UTF-16BE") << "file" << widened("\xFE\xFF", options, 2, true) << 8 << refused;
    QTest::newRow("UTF-32LE") << "file" << widened(QByteArray("\xFF\xFE\0\0", 4), options, 4, false) << 8 << refused;
    QTest::newRow("UTF-32BE") << "file" << widened(QByteArray("\0\0\xFE\xFF", 4), options, 4, true) << 8 << refused;
    QTest::newRow("UTF-16LE without mark") << "file" << widened("", options, 2, false) << 8 << refused;
    QTest::newRow("UTF-16BE without mark") << "file" << widened("", options, 2, true) << 8 << refused;
    QTest::newRow("UTF-16LE without mark, CRLF, a non-ASCII comment")
        << "file" << widened("", "[Options]\r\nRangi=10\r\n", 2, false) + QByteArray("\xAC\x20\r\0\n\0", 6) << 8 << refused;
    QTest::newRow("UTF-32LE without mark") << "file" << widened("", options, 4, false) << 8 << refused;
    QTest::newRow("UTF-32BE without mark") << "file" << widened("", options, 4, true) << 8 << refused;
    QTest::newRow("CRLF, value replaced") << "file" << QByteArray("[Options]\r\nRangi=10\r\n\r\n[S]\r\nx=1\r\n") << 10
        << QByteArray("[Options]\r\nRangi=12\r\n\r\n[S]\r\nx=1\r\n");
    QTest::newRow("CRLF, value added") << "file" << QByteArray("[Options]\r\nX=1\r\n\r\n[S]\r\n") << 8
        << QByteArray("[Options]\r\nX=1\r\nRangi=12\r\n\r\n[S]\r\n");
    QTest::newRow("CRLF, no final break") << "file" << QByteArray("[Options]\r\nX=1") << 8
        << QByteArray("[Options]\r\nX=1\r\nRangi=12\r\n");
    QTest::newRow("LF, no final break") << "file" << QByteArray("[Options]\nX=1") << 8
        << QByteArray("[Options]\nX=1\nRangi=12\n");
    QTest::newRow("mixed endings kept") << "file" << QByteArray("[Options]\nRangi=10\r\nX=1\r\n") << 10
        << QByteArray("[Options]\nRangi=12\r\nX=1\r\n");
    QTest::newRow("10 MB file") << "file" << options + QByteArray(10 << 20, ';') << 8 << refused;
    QTest::newRow("one byte over the cap")
        << "file" << options + QByteArray(settings::IniStore::MaxFileSize + 1 - options.size(), '\n') << 8 << refused;
    QTest::newRow("at the cap")
        << "file" << QByteArray(settings::IniStore::MaxFileSize - options.size(), '\n') + options << 10
        << QByteArray(settings::IniStore::MaxFileSize - options.size(), '\n') + "[Options]\nRangi=12\n";
    QTest::newRow("at the cap, the save would cross it")
        << "file" << QByteArray(settings::IniStore::MaxFileSize - nine.size(), '\n') + nine << 9 << refused;
    QTest::newRow("at the cap, a new section would cross it")
        << "file" << QByteArray(settings::IniStore::MaxFileSize - scores.size(), '\n') + scores << 8 << refused;
    QTest::newRow("one byte below the cap, the save reaches it")
        << "file" << QByteArray(settings::IniStore::MaxFileSize - 1 - nine.size(), '\n') + nine << 9
        << QByteArray(settings::IniStore::MaxFileSize - 1 - nine.size(), '\n') + "[Options]\nRangi=12\n";
    QTest::newRow("link to a file") << "link to a file" << options << 10 << QByteArray("[Options]\nRangi=12\n");
    QTest::newRow("link to nothing") << "link to nothing" << QByteArray() << 8 << refused;
    QTest::newRow("link to /dev/zero") << "link to /dev/zero" << QByteArray() << 8 << refused;
    QTest::newRow("named pipe") << "named pipe" << QByteArray() << 8 << refused;
    QTest::newRow("socket") << "socket" << QByteArray() << 8 << refused;
    // clang-format on
}

// Only a regular file in a byte encoding, of a sane size, is read, and only
// such a file is replaced, keeping its byte-order mark and line endings.
// Anything else reads as empty, without blocking, and is left as it is.
void IniStoreTest::whatStandsAtThePath()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(int, rangi);
    QFETCH(QByteArray, after);

    QString changed = m_path; // where the written file is looked for
    if (kind == QLatin1String("file")) {
        QVERIFY(writeFile(m_path, content));
    } else if (kind == QLatin1String("link to a file")) {
        QVERIFY(QDir().mkdir(m_dir->filePath(QStringLiteral("real"))));
        changed = m_dir->filePath(QStringLiteral("real/settings.ini"));
        QVERIFY(writeFile(changed, content));
        QVERIFY(QFile::link(QStringLiteral("real/settings.ini"), m_path));
    } else if (kind == QLatin1String("link to nothing")) {
        QVERIFY(QFile::link(QStringLiteral("nowhere/settings.ini"), m_path));
    } else if (kind == QLatin1String("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_path));
    } else if (kind == QLatin1String("named pipe")) {
        QCOMPARE(::mkfifo(native(m_path).constData(), 0600), 0);
    } else if (kind == QLatin1String("socket")) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray path = native(m_path);
        QVERIFY(static_cast<size_t>(path.size()) < sizeof address.sun_path);
        std::copy(path.begin(), path.end(), address.sun_path);
        const int bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        ::close(fd);
        QCOMPARE(bound, 0);
    }
    const QByteArray before = fingerprint(m_path);
    const QList<QByteArray> folderBefore = entries(native(m_dir->path()), Lock::Left);

    settings::IniStore store(m_path);
    QCOMPARE(store.ReadInteger("Options", "Rangi", 8), rangi);
    const QString error = writeError(store, "Options", "Rangi", "12");
    if (after.isNull()) {
        QCOMPARE(error, QStringLiteral("Failed to set data for 'Rangi'"));
        QCOMPARE(fingerprint(m_path), before);
        QCOMPARE(entries(native(m_dir->path()), Lock::Left), folderBefore);
        QCOMPARE(store.ReadInteger("Options", "Rangi", 8), rangi);
    } else {
        QCOMPARE(error, QString());
        QCOMPARE(readAll(changed), after);
        QCOMPARE(store.ReadInteger("Options", "Rangi", 8), 12);
        if (changed != m_path) {
            QCOMPARE(fingerprint(m_path), before); // still the same link
        }
    }
}

void IniStoreTest::writeKeepsPermissions()
{
    QVERIFY(writeFile(m_path, "[Options]\nRangi=10\n"));
    QCOMPARE(::chmod(native(m_path).constData(), 0640), 0);
    settings::IniStore(m_path).WriteInteger("Options", "Rangi", 12);
    struct stat info = {};
    QCOMPARE(::stat(native(m_path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, 0640u);
}

// The temporary files of killed writers go with the next write; files that
// only look a little like them stay.
void IniStoreTest::staleTemporariesAreRemoved()
{
    const QStringList stale{"Quorvel.ini.new-Ab12Cd", "Quorvel.ini.new-zzzzzz"};
    const QStringList kept{"Quorvel.ini.backup",
        "Quorvel.ini.new-abc",
        "Quorvel.ini.new-abc1234",
        "Quorvel.ini.new-ab.c12",
        "Other.ini.new-Ab12Cd",
        "Quorvel.ini.new-folder"};
    for (const QString &name : stale + kept) {
        if (name.endsWith(QLatin1String("folder"))) {
            QVERIFY(QDir().mkdir(m_dir->filePath(name)));
        } else {
            QVERIFY(writeFile(m_dir->filePath(name), "[Scores]\nRecord=1\n"));
        }
    }
    QVERIFY(QFile::link(
        QStringLiteral("Quorvel.ini.backup"), m_dir->filePath(QStringLiteral("Quorvel.ini.new-linked"))));

    settings::IniStore(m_path).WriteInteger("Scores", "Record", 5);

    QList<QByteArray> expected{"Quorvel.ini", "Quorvel.ini.lock", "Quorvel.ini.new-linked"};
    for (const QString &name : kept) {
        expected << native(name);
    }
    std::sort(expected.begin(), expected.end());
    QCOMPARE(entries(native(m_dir->path())), expected);
}

// Whichever system call of a save fails, and with whatever error: the write
// fails with the store's error, and the file is still the old one byte for
// byte, with no temporary file left. Only once the new file has been renamed
// into place can a failure (of flushing the folder) leave the new file.
// Several values read and written as one step under one lock: what the
// change is handed, what it gives back stored in one replace of the file
// (none when nothing changed), in the file's own style, and the values read
// returned.
void IniStoreTest::batchUpdates_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("handed"); // "name=value" of what the change got
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("replaces");

    // Each value the change gets is doubled and one is added, but for those
    // whose name starts with "Keep", left as they are.
    QTest::newRow("two values, one new")
        << QByteArray("[Scores]\r\nRecord=1501\r\nLast=34\r\n") << "Scores" << QStringList{"Last", "Games"}
        << "Games=0 Last=34" << QByteArray("[Scores]\r\nRecord=1501\r\nLast=69\r\nGames=1\r\n") << 1;
    QTest::newRow("a new section, in the order of the names")
        << QByteArray("[Scores]\nRecord=1501\n") << "Statistics" << QStringList{"Won8", "Played8"}
        << "Played8=0 Won8=0" << QByteArray("[Scores]\nRecord=1501\n\n[Statistics]\nWon8=1\nPlayed8=1\n")
        << 1;
    QTest::newRow("bad text reads as the fallback")
        << QByteArray("[S]\nA=x\nB= 7 \n") << "S" << QStringList{"A", "B"} << "A=0 B=7"
        << QByteArray("[S]\nA=1\nB=15\n") << 1;
    QTest::newRow("nothing changed, nothing written")
        << QByteArray("[S]\nKeepA=0\n") << "S" << QStringList{"KeepA", "KeepZ"} << "KeepA=0 KeepZ=0"
        << QByteArray("[S]\nKeepA=0\n") << 0;
}

void IniStoreTest::batchUpdates()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QStringList, names);
    QFETCH(QString, handed);
    QFETCH(QByteArray, after);
    QFETCH(int, replaces);
    QVERIFY(writeFile(m_path, before));

    std::vector<std::string> nameList;
    for (const QString &name : names) {
        nameList.push_back(name.toStdString());
    }
    FaultyFileSystem fs;
    settings::IniStore store(m_path, fs);
    QStringList got;
    const settings::Store::Integers read
        = store.UpdateIntegers(section.toStdString(), nameList, 0, [&got](settings::Store::Integers &values) {
              for (auto &[name, value] : values) {
                  got << QString::fromStdString(name) + '=' + QString::number(value);
                  if (name.rfind("Keep", 0) != 0) {
                      value = value * 2 + 1;
                  }
              }
          });
    QCOMPARE(got.join(' '), handed);
    QStringList returned;
    for (const auto &[name, value] : read) {
        returned << QString::fromStdString(name) + '=' + QString::number(value);
    }
    QCOMPARE(returned.join(' '), handed);
    QCOMPARE(readAll(m_path), after);
    QCOMPARE(static_cast<int>(std::count_if(fs.calls.begin(),
                 fs.calls.end(),
                 [](const std::string &call) { return call.rfind("rename", 0) == 0; })),
        replaces);
    QCOMPARE(static_cast<int>(std::count_if(fs.calls.begin(),
                 fs.calls.end(),
                 [](const std::string &call) { return call.rfind("flock", 0) == 0; })),
        1);
}

void IniStoreTest::failingEachCallOfASave_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QByteArray>("after");

    const QByteArray before = "\xEF\xBB\xBF; by hand\r\n[Scores]\r\nRecord=1501\r\nLast=34\r\n";
    QTest::newRow("a write") << false << before + "\r\n[Options]\r\nRangi=6\r\n";
    // A full disk half way through a batch loses none of it and nothing older.
    QTest::newRow("a batch") << true << before + "\r\n[Options]\r\nRangi=6\r\nKala=3\r\n";
}

void IniStoreTest::failingEachCallOfASave()
{
    QFETCH(bool, batch);
    QFETCH(QByteArray, after);
    const QByteArray before = "\xEF\xBB\xBF; by hand\r\n[Scores]\r\nRecord=1501\r\nLast=34\r\n";
    const QString stale = m_path + QStringLiteral(".new-Ab12Cd");
    const QByteArray folder = native(m_dir->path());
    const int errors[] = {ENOSPC, EIO, EDQUOT, EROFS};
    // Steps whose failure the save must report; the others (closing what was
    // only read, removing stale files) it may get past.
    const QStringList mustFail{"write", "fchmod", "fsync", "flock", "read", "rename", "mkdir"};

    FaultyFileSystem fs;
    int steps = 0;
    for (int at = 1;; ++at) {
        QVERIFY(writeFile(m_path, before));
        QCOMPARE(::chmod(native(m_path).constData(), 0640), 0);
        QVERIFY(writeFile(stale, "stale"));
        const QList<QByteArray> folderBefore = entries(folder, Lock::Left);
        fs.reset(at, errors[at % 4]);

        settings::IniStore store(m_path, fs);
        QString error;
        if (batch) {
            try {
                store.UpdateIntegers("Options", {"Rangi", "Kala"}, 0, [](settings::Store::Integers &values) {
                    values["Rangi"] = 6;
                    values["Kala"] = 3;
                });
            } catch (const settings::StoreError &failure) {
                error = QString::fromUtf8(failure.what());
            }
        } else {
            error = writeError(store, "Options", "Rangi", "6");
        }
        if (!fs.failed()) {
            // No call was left to fail: this save went through.
            QCOMPARE(error, QString());
            QCOMPARE(readAll(m_path), after);
            QVERIFY(!QFile::exists(stale));
            steps = at - 1;
            break;
        }
        const QString call = QString::fromStdString(fs.failedCall());
        const int renamed = fs.numberOf("rename");
        const QByteArray now = readAll(m_path);
        const QString where = QStringLiteral("call %1: %2, error '%3'").arg(at).arg(call, error);
        if (renamed == 0 || at <= renamed) {
            if (!error.isEmpty()) {
                QVERIFY2(error == QLatin1String("Failed to set data for 'Rangi'")
                        || error == QLatin1String("Failed to create key Options"),
                    qPrintable(where));
                QVERIFY2(now == before, qPrintable(where));
                QVERIFY2(entries(folder, Lock::Left) == folderBefore, qPrintable(where));
            } else {
                QVERIFY2(now == after, qPrintable(where));
            }
            QVERIFY2(!error.isEmpty() || !mustFail.contains(call.section(QLatin1Char(' '), 0, 0)),
                qPrintable(where));
        } else {
            // After the rename only flushing the folder counts.
            const bool flush = call == QLatin1String("fsync") || call == QLatin1String("open ") + folder;
            QVERIFY2(error.isEmpty() != flush, qPrintable(where));
            QVERIFY2(now == after, qPrintable(where));
        }
        struct stat info = {};
        QCOMPARE(::stat(native(m_path).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, 0640u);
    }
    // The file, its lock, the temporary file, the folder flush: a save that
    // makes far fewer calls skips a step.
    QVERIFY2(steps >= 15, qPrintable(QString::number(steps)));
}

// A read whose system calls fail gives the fallback, or the store's error
// when the file was there but its bytes could not be had.
void IniStoreTest::failingEachCallOfARead()
{
    QVERIFY(writeFile(m_path, "[Scores]\nRecord=1501\n"));
    FaultyFileSystem fs;
    for (int at = 1;; ++at) {
        fs.reset(at, EIO);
        settings::IniStore store(m_path, fs);
        std::optional<int> record;
        QString error;
        try {
            record = store.ReadInteger("Scores", "Record", -1);
        } catch (const settings::StoreError &e) {
            error = QString::fromUtf8(e.what());
        }
        if (!fs.failed()) {
            QCOMPARE(record, std::optional<int>(1501));
            break;
        }
        const QString call = QString::fromStdString(fs.failedCall());
        if (call == QLatin1String("read")) {
            QCOMPARE(error, QStringLiteral("Failed to get data for 'Record'"));
        } else {
            QVERIFY2(record == -1 || record == 1501, qPrintable(call));
        }
    }
}

void IniStoreTest::unusableNames_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");

    // clang-format off
    QTest::newRow("section with bracket")
        << QByteArray("Sco]res") << QByteArray("Last") << QByteArray("1") << "Failed to create key Sco]res";
    QTest::newRow("section with line break")
        << QByteArray("A\nB") << QByteArray("Last") << QByteArray("1") << "Failed to create key A\nB";
    QTest::newRow("empty section") << QByteArray("") << QByteArray("Last") << QByteArray("1")
                                   << "Failed to create key ";
    QTest::newRow("name with equals")
        << QByteArray("Scores") << QByteArray("a=b") << QByteArray("1") << "Failed to set data for 'a=b'";
    QTest::newRow("comment name") << QByteArray("Scores") << QByteArray(";x") << QByteArray("1")
                                  << "Failed to set data for ';x'";
    QTest::newRow("text with line break") << QByteArray("Scores") << QByteArray("Last")
                                          << QByteArray("1\n[Options]") << "Failed to set data for 'Last'";
    QTest::newRow("text with blank ends")
        << QByteArray("Scores") << QByteArray("Last") << QByteArray(" 1") << "Failed to set data for 'Last'";
    // clang-format on
}

// What could not be read back as written is refused, not stored changed.
void IniStoreTest::unusableNames()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, text);
    QFETCH(QString, error);

    settings::IniStore store(m_path);
    QCOMPARE(writeError(store, section.toStdString(), name.toStdString(), text.toStdString()), error);
    QVERIFY(!QFile::exists(m_path));
}

void IniStoreTest::deniedAccess_data()
{
    QTest::addColumn<QString>("denied"); // "file" or "folder"
    QTest::addColumn<int>("permissions"); // octal mode bits given to it
    QTest::addColumn<int>("rangi"); // read while denied

    // clang-format off
    QTest::newRow("unreadable file") << "file" << 0200 << 8;
    QTest::newRow("read-only file") << "file" << 0444 << 10;
    QTest::newRow("read-only folder") << "folder" << 0555 << 10;
    // clang-format on
}

// A write that may not be stored fails and leaves the file as it was.
void IniStoreTest::deniedAccess()
{
    QFETCH(QString, denied);
    QFETCH(int, permissions);
    QFETCH(int, rangi);
    if (runningAsRoot()) {
        QSKIP("Permission bits do not stop root; damagedFiles covers failing writes that stop root too");
    }
    const QByteArray before = "[Options]\nRangi=10\n";
    QVERIFY(writeFile(m_path, before));
    const QString target = denied == QLatin1String("file") ? m_path : m_dir->path();
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), static_cast<mode_t>(permissions)), 0);

    settings::IniStore store(m_path);
    const int read = store.ReadInteger("Options", "Rangi", 8);
    const QString error = writeError(store, "Options", "Rangi", "12");
    QCOMPARE(
        ::chmod(QFile::encodeName(target).constData(), denied == QLatin1String("file") ? 0644 : 0755), 0);

    QCOMPARE(read, rangi);
    QCOMPARE(error, QStringLiteral("Failed to set data for 'Rangi'"));
    QCOMPARE(readAll(m_path), before);
}

void IniStoreTest::defaultFilePath_data()
{
    QTest::addColumn<QByteArray>("configHome"); // null: unset
    QTest::addColumn<QString>("expected"); // relative to the temporary folder

    // clang-format off
    QTest::newRow("set") << QByteArray("/conf") << "/conf/Quorvel.ini";
    QTest::newRow("unset") << QByteArray() << "home/.config/Quorvel.ini";
    QTest::newRow("empty") << QByteArray("") << "home/.config/Quorvel.ini";
    QTest::newRow("relative") << QByteArray("conf") << "home/.config/Quorvel.ini";
    QTest::newRow("trailing slash") << QByteArray("/conf/") << "/conf/Quorvel.ini";
    // clang-format on
}

void IniStoreTest::defaultFilePath()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);

    const ScopedVariable home("HOME", native(m_dir->filePath(QStringLiteral("home"))));
    const ScopedVariable config("XDG_CONFIG_HOME", configHome);
    const std::string path = settings::IniStoreProvider::defaultFilePath();
    const std::string providerPath = settings::IniStoreProvider().filePath();

    const QByteArray wanted
        = native(expected.startsWith(QLatin1Char('/')) ? expected : m_dir->filePath(expected));
    QCOMPARE(QByteArray::fromStdString(path), wanted);
    QCOMPARE(QByteArray::fromStdString(providerPath), wanted);
}

// A configuration folder whose name is not valid UTF-8 is used as it is
// named: its file is read and written, and no look-alike folder is made.
void IniStoreTest::folderNameIsBytes()
{
    const QByteArray folder = native(m_dir->path()) + "/caf\xE9-\xFF";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    {
        FILE *raw = std::fopen((folder + "/Quorvel.ini").constData(), "w");
        QVERIFY(raw);
        std::fputs("[Options]\nRangi=10\n", raw);
        QCOMPARE(std::fclose(raw), 0);
    }
    const QList<QByteArray> before = entries(native(m_dir->path()));

    const ScopedVariable config("XDG_CONFIG_HOME", folder);
    settings::IniStoreProvider provider;
    QCOMPARE(QByteArray::fromStdString(provider.filePath()), folder + "/Quorvel.ini");
    std::unique_ptr<settings::Store> store = provider.OpenSettings();
    QCOMPARE(store->ReadInteger("Options", "Rangi", 8), 10);
    store->WriteInteger("Options", "Rangi", 12);
    provider.CloseSettings(std::move(store));

    QCOMPARE(entries(native(m_dir->path())), before);
    QCOMPARE(entries(folder), (QList<QByteArray>{"Quorvel.ini", "Quorvel.ini.lock"}));
    QCOMPARE(settings::IniStore(std::string(folder.constData()) + "/Quorvel.ini")
                 .ReadInteger("Options", "Rangi", 8),
        12);

    // Qt would not find these names to remove them.
    QCOMPARE(::unlink((folder + "/Quorvel.ini").constData()), 0);
    QCOMPARE(::unlink((folder + "/Quorvel.ini.lock").constData()), 0);
    QCOMPARE(::rmdir(folder.constData()), 0);
}

// A writer killed at any moment leaves a file that holds one of the states
// it saved, whole: the values written before it started, and a Record/Last
// pair from the same or the previous step; and no temporary file outlives
// the next save.
void IniStoreTest::killedWriterLeavesWholeFile()
{
    {
        settings::IniStore store(m_path);
        store.WriteString("Sema", "product", "Zintaro");
    }
    int lastRecord = 0;
    for (int round = 0; round < 5; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(ZINTARO_SETTINGS_WRITER), {m_path, QStringLiteral("loop")});
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        const int target = lastRecord + 10 + 7 * round;
        QTRY_VERIFY_WITH_TIMEOUT(
            settings::IniStore(m_path).ReadInteger("Scores", "Record", 0) >= target, 30000);
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const QByteArray content = readAll(m_path);
        settings::IniStore store(m_path);
        const int record = store.ReadInteger("Scores", "Record", -1);
        const int last = store.ReadInteger("Scores", "Last", -1);
        QVERIFY2(record >= target, content.constData());
        QVERIFY2(last == record || last == record - 1, content.constData());
        const QByteArray whole = "[Sema]\nproduct=Zintaro\n\n[Scores]\nRecord=" + QByteArray::number(record)
            + "\nLast=" + QByteArray::number(last) + "\n";
        QCOMPARE(content, whole);
        lastRecord = record;
    }
    // A writer killed mid-save may leave its temporary file; the next save
    // that goes through takes every one away.
    settings::IniStore(m_path).WriteInteger("Scores", "Last", 0);
    QCOMPARE(entries(native(m_dir->path())), (QList<QByteArray>{"Quorvel.ini", "Quorvel.ini.lock"}));
}

// Two processes storing different values at the same time both keep all
// their writes: each write is made on the file as the other left it.
void IniStoreTest::twoProcessesLoseNoWrite()
{
    constexpr int Count = 200;
    QProcess first;
    QProcess second;
    const QString writer = QStringLiteral(ZINTARO_SETTINGS_WRITER);
    const QString count = QString::number(Count);
    first.start(writer, {m_path, QStringLiteral("race"), QStringLiteral("A"), QStringLiteral("B"), count});
    second.start(writer, {m_path, QStringLiteral("race"), QStringLiteral("B"), QStringLiteral("A"), count});
    QVERIFY(first.waitForFinished(60000));
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QVERIFY2(first.exitCode() == 0, first.readAllStandardError().constData());
    QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());

    settings::IniStore store(m_path);
    QCOMPARE(store.ReadInteger("Race", "A", 0), Count);
    QCOMPARE(store.ReadInteger("Race", "B", 0), Count);
}

void IniStoreTest::updatesOfTwoProcessesTakeTurns_data()
{
    QTest::addColumn<QString>("operation"); // "higher", "add", or "batch" (adds to Last too)
    QTest::addColumn<int>("stored"); // before both
    QTest::addColumn<int>("first"); // of the process paused at its temporary file
    QTest::addColumn<int>("second"); // of the one that comes while it is paused
    QTest::addColumn<int>("result");

    // clang-format off
    QTest::newRow("record: the higher first") << "higher" << 0 << 2300 << 1101 << 2300;
    QTest::newRow("record: the higher second") << "higher" << 0 << 1101 << 2300 << 2300;
    QTest::newRow("record: the second between") << "higher" << 1501 << 2300 << 1701 << 2300;
    QTest::newRow("count") << "add" << 5 << 1 << 1 << 7;
    QTest::newRow("counts in one batch") << "batch" << 5 << 1 << 2 << 8;
    // clang-format on
}

// Two instances ending a game at once: one is stopped in the middle of its
// update, its temporary file made, while the other starts its own. The second
// must read the value only once the first has stored it, so neither a record
// nor a count goes back.
void IniStoreTest::updatesOfTwoProcessesTakeTurns()
{
    QFETCH(QString, operation);
    QFETCH(int, stored);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, result);
    settings::IniStore(m_path).WriteInteger("Scores", "Record", stored);

    const QString writer = QStringLiteral(ZINTARO_SETTINGS_WRITER);
    QProcess paused;
    paused.start(writer,
        {m_path, operation, QStringLiteral("Record"), QString::number(first), QStringLiteral("pause")});
    QVERIFY(paused.waitForReadyRead(10000));
    QCOMPARE(paused.readLine(), QByteArray("paused\n"));

    QProcess coming;
    coming.start(writer, {m_path, operation, QStringLiteral("Record"), QString::number(second)});
    QVERIFY(coming.waitForReadyRead(10000));
    QCOMPARE(coming.readLine(), QByteArray("waiting\n"));

    paused.write("\n");
    QVERIFY(paused.waitForFinished(10000));
    QVERIFY(coming.waitForFinished(10000));
    QCOMPARE(paused.exitCode(), 0);
    QCOMPARE(coming.exitCode(), 0);
    QCOMPARE(settings::IniStore(m_path).ReadInteger("Scores", "Record", -1), result);
    QCOMPARE(paused.readAll(), "read " + QByteArray::number(stored) + "\n");
    const int afterFirst = operation == QLatin1String("higher") ? std::max(stored, first) : stored + first;
    QCOMPARE(coming.readAll(), "read " + QByteArray::number(afterFirst) + "\n");
    // Every value of a batch waits for the other's batch, not only the first.
    const int last = operation == QLatin1String("batch") ? first + second : -1;
    QCOMPARE(settings::IniStore(m_path).ReadInteger("Scores", "Last", -1), last);
}

// Another instance holds the store's lock for as long as the test says: no
// save through the provider waits for it more than a frame's worth, none is
// lost, and reads see them. Once the lock is free they are made on the file
// as it is then: an update on what the other instance stored meanwhile.
void IniStoreTest::savesWaitWhileAnotherProcessHoldsTheLock()
{
    const QByteArray before = "[Options]\nRangi=10\n\n[Scores]\nRecord=1501\nLast=34\n";
    QVERIFY(writeFile(m_path, before));
    QProcess other;
    other.start(QStringLiteral(ZINTARO_SETTINGS_WRITER), {m_path, QStringLiteral("hold")});
    QVERIFY(other.waitForReadyRead(10000));
    QCOMPARE(other.readLine(), QByteArray("held\n"));

    settings::IniStoreProvider provider(m_path);
    QElapsedTimer clock;
    qint64 longest = 0;
    const auto timed = [&](const std::function<void(settings::Store &)> &use) {
        clock.start();
        std::unique_ptr<settings::Store> store = provider.OpenSettings();
        use(*store);
        provider.CloseSettings(std::move(store));
        longest = std::max(longest, clock.elapsed());
    };
    int oldRecord = -1;
    int lastBefore = -1;
    timed([](settings::Store &store) { store.WriteInteger("Options", "Rangi", 12); });
    timed([&](settings::Store &store) {
        oldRecord = store.KeepHigher("Scores", "Record", 0, 2300);
        lastBefore = store.UpdateInteger("Scores", "Last", 0, [](int) { return 2300; });
        store.AddTo("Scores", "Won", 1);
    });
    timed([](settings::Store &store) { store.AddTo("Scores", "Won", 1); });
    QVERIFY(!provider.RetryWaitingSaves());
    timed([&](settings::Store &store) {
        QCOMPARE(store.ReadInteger("Options", "Rangi", 8), 12);
        QCOMPARE(store.ReadInteger("Scores", "Record", 0), 2300);
        QCOMPARE(store.ReadInteger("Scores", "Won", 0), 2);
    });
    QCOMPARE(oldRecord, 1501);
    QCOMPARE(lastBefore, 34);
    QVERIFY(provider.HasWaitingSaves());
    QCOMPARE(readAll(m_path), before);
    // Each session waits FrameWait once; far below the seconds a save that
    // waits for the lock itself would take, with room for a busy machine.
    QVERIFY2(longest < 500, qPrintable(QString::number(longest)));

    other.write("\n");
    QVERIFY(other.waitForFinished(10000));
    // The other instance stores a higher record before ours gets its turn.
    settings::IniStore(m_path).WriteInteger("Scores", "Record", 2400);
    QVERIFY(provider.RetryWaitingSaves());
    QVERIFY(!provider.HasWaitingSaves());
    QCOMPARE(readAll(m_path), QByteArray("[Options]\nRangi=12\n\n[Scores]\nRecord=2400\nLast=2300\nWon=2\n"));
}

void IniStoreTest::endOfRunWaitsOnce_data()
{
    QTest::addColumn<int>("held"); // ms the other instance holds the lock after our saves
    QTest::addColumn<int>("wait"); // ms the end of the run waits at most
    QTest::addColumn<bool>("saved");

    // clang-format off
    QTest::newRow("let go in time") << 300 << 5000 << true;
    QTest::newRow("held past the wait") << 1500 << 300 << false;
    // clang-format on
}

// At the end of the run the saves still waiting are made, waiting for the
// lock once, up to the given time for all of them together.
void IniStoreTest::endOfRunWaitsOnce()
{
    QFETCH(int, held);
    QFETCH(int, wait);
    QFETCH(bool, saved);
    QVERIFY(writeFile(m_path, "[Options]\nRangi=10\n"));
    QProcess other;
    other.start(
        QStringLiteral(ZINTARO_SETTINGS_WRITER), {m_path, QStringLiteral("hold"), QString::number(held)});
    QVERIFY(other.waitForReadyRead(10000));
    QCOMPARE(other.readLine(), QByteArray("held\n"));

    QElapsedTimer clock;
    clock.start();
    bool finished = false;
    {
        settings::IniStoreProvider provider(m_path);
        std::unique_ptr<settings::Store> store = provider.OpenSettings();
        for (const char *name : {"Rangi", "Symbols", "CodesLeft"}) {
            store->WriteInteger("Options", name, 1);
        }
        provider.CloseSettings(std::move(store));
        finished = provider.FinishWaitingSaves(std::chrono::milliseconds(wait));
        QVERIFY(!provider.HasWaitingSaves());
    }
    const qint64 took = clock.elapsed();
    QCOMPARE(finished, saved);
    QCOMPARE(readAll(m_path),
        saved ? QByteArray("[Options]\nRangi=1\nSymbols=1\nCodesLeft=1\n")
              : QByteArray("[Options]\nRangi=10\n"));
    // Once: not once for each save.
    QVERIFY2(took < std::min(held, wait) + 1000, qPrintable(QString::number(took)));
    QVERIFY(other.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(IniStoreTest)
#include "tst_inistore.moc"
