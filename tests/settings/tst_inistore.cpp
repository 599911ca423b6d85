// The file backend of the store on real files: the file's format, hand-made
// and damaged files, failing writes, and two processes or a crash mid-save.

#include "settings/inistore.h"
#include "settings/inistoreprovider.h"
#include "settings/storeerror.h"
#include "settings/storelayout.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>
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
    void unusableNames_data();
    void unusableNames();
    void deniedAccess_data();
    void deniedAccess();
    void defaultFilePath_data();
    void defaultFilePath();
    void killedWriterLeavesWholeFile();
    void twoProcessesLoseNoWrite();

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
                   "Record=2300\n"
                   "Note=1, 2\r\n"
                   "Last=34\n"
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
    // clang-format on
}

void IniStoreTest::defaultFilePath()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);

    const QByteArray oldHome = qgetenv("HOME");
    const bool hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("home"))));
    if (configHome.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", configHome);
    }
    const QString path = settings::IniStoreProvider::defaultFilePath();
    const QString providerPath = settings::IniStoreProvider().filePath();
    qputenv("HOME", oldHome);
    if (hadConfigHome) {
        qputenv("XDG_CONFIG_HOME", oldConfigHome);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }

    const QString wanted = expected.startsWith(QLatin1Char('/')) ? expected : m_dir->filePath(expected);
    QCOMPARE(path, wanted);
    QCOMPARE(providerPath, wanted);
}

// A writer killed at any moment leaves a file that holds one of the states
// it saved, whole: the values written before it started, and a Record/Last
// pair from the same or the previous step.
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

QTEST_GUILESS_MAIN(IniStoreTest)
#include "tst_inistore.moc"
