// The file store on a real full file system: a small tmpfs of the test's
// own, filled to the last block. Every write fails with the store's error
// and leaves the file byte for byte, through the store and through the
// game's window, where only "Clear Score Record" says so.
//
// Mounting needs root (CI runs as root); the mounts are made in a private
// mount namespace, so they vanish with the test process whatever happens.

#include "app/tform1.h"
#include "game/colorvalue.h"
#include "game/controls.h"
#include "settings/inistore.h"
#include "settings/inistoreprovider.h"
#include "settings/storeerror.h"
#include "tests/support/storewindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const QByteArray Stored = "[Sema]\nproduct=Zintaro\n\n"
                          "[Options]\nRangi=10\n\n"
                          "[Scores]\nRecord=1501\nLast=34\n\n"
                          "; the player's own\n[Mine]\nkept=yes\n";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class FullDiskTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storeWrites_data();
    void storeWrites();
    void readOnlyRemount();
    void window_data();
    void window();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    bool m_mounted = false;

    void fill();
};

void FullDiskTest::initTestCase()
{
    if (geteuid() != 0) {
        QSKIP("Mounting a small tmpfs needs root; the fault-injection tests of tst_inistore cover the same "
              "failures without one");
    }
    if (::unshare(CLONE_NEWNS) != 0) {
        QSKIP(qPrintable(QStringLiteral("No private mount namespace: %1").arg(std::strerror(errno))));
    }
    // Nothing mounted here is seen outside.
    QCOMPARE(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
}

void FullDiskTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QByteArray where = QFile::encodeName(m_dir->path());
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
        QSKIP(qPrintable(QStringLiteral("Cannot mount a tmpfs: %1").arg(std::strerror(errno))));
    }
    m_mounted = true;
    m_path = m_dir->filePath(QStringLiteral("Quorvel.ini"));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(Stored), Stored.size());
    file.close();
    // A write made while there was room: the lock file is there already,
    // as it is for any player who has played before.
    settings::IniStore(m_path).WriteString("Mine", "kept", "yes");
    QCOMPARE(readAll(m_path), Stored);
    fill();
}

void FullDiskTest::cleanup()
{
    if (m_mounted) {
        QCOMPARE(::umount2(QFile::encodeName(m_dir->path()).constData(), MNT_DETACH), 0);
        m_mounted = false;
    }
    m_dir.reset();
}

// Takes every free block with a file of its own.
void FullDiskTest::fill()
{
    QFile filler(m_dir->filePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) { }
    // The last block may have gone in part.
    while (filler.write("x", 1) == 1) { }
    filler.close();
    QFile probe(m_dir->filePath(QStringLiteral("probe")));
    QVERIFY(probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QCOMPARE(probe.write("x", 1), -1);
    probe.close();
    QVERIFY(probe.remove());
}

void FullDiskTest::storeWrites_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("text");

    // clang-format off
    QTest::newRow("a value replaced") << QByteArray("Scores") << QByteArray("Record") << QByteArray("0");
    QTest::newRow("a longer value") << QByteArray("Scores") << QByteArray("Last") << QByteArray("2300");
    QTest::newRow("a new value") << QByteArray("Sema") << QByteArray("other") << QByteArray("Zintaro");
    QTest::newRow("a new section") << QByteArray("Configuration") << QByteArray("Version") << QByteArray("1.03");
    // clang-format on
}

// A full disk fails the write with the store's error and loses nothing; with
// room again, the very same write goes through.
void FullDiskTest::storeWrites()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, text);
    const QStringList before = entries(m_dir->path());

    QString error;
    try {
        settings::IniStore(m_path).WriteString(section.toStdString(), name.toStdString(), text.toStdString());
    } catch (const settings::StoreError &e) {
        error = QString::fromUtf8(e.what());
    }
    QCOMPARE(error, "Failed to set data for '" + QString::fromLatin1(name) + "'");
    QCOMPARE(readAll(m_path), Stored);
    QCOMPARE(entries(m_dir->path()), before);

    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("filler"))));
    settings::IniStore store(m_path);
    store.WriteString(section.toStdString(), name.toStdString(), text.toStdString());
    QCOMPARE(store.ReadInteger("Scores", "Record", -1), name == "Record" ? text.toInt() : 1501);
    QVERIFY(readAll(m_path).contains(name + '=' + text));
}

// A file system remounted read-only under a running game: writes fail, the
// file reads as before.
void FullDiskTest::readOnlyRemount()
{
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("filler"))));
    const QByteArray where = QFile::encodeName(m_dir->path());
    QCOMPARE(::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    settings::IniStore store(m_path);
    QVERIFY_THROWS_EXCEPTION(settings::StoreError, store.WriteInteger("Scores", "Record", 0));
    QCOMPARE(store.ReadInteger("Scores", "Record", 0), 1501);
    QCOMPARE(readAll(m_path), Stored);
}

void FullDiskTest::window_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("exit, declined") << "exit"
                                    << QStringList{
                                           "ask [Confirm Exit-Zintaro] Do you really want to Exit Zintaro?"};
    QTest::newRow("give up") << "give up"
                             << QStringList{"Oh! You Have not Got all the Right Colors in the Right Places"};
    QTest::newRow("a new record") << "win"
                                  << QStringList{
                                         "Congratulation! You Have Got All the Colors in Their Right Places"};
    QTest::newRow("Clear Score Record")
        << "clear"
        << QStringList{"ask [Zintaro] This will clear the current record (1501). Do you want to continue?",
               "could not write into the registry.",
               "error Failed to set data for 'Record'"};
}

// The game on the full disk, with the real file store: every write path of
// the game fails, the file keeps all it held, and only "Clear Score Record"
// tells the player.
void FullDiskTest::window()
{
    QFETCH(QString, command);
    QFETCH(QStringList, boxes);
    const QStringList before = entries(m_dir->path());

    settings::IniStoreProvider store(m_path);
    StoreWindow window;
    QVERIFY(window.open(store));
    FakePrompter &prompter = window.prompter;
    const std::unique_ptr<TForm1> &form = window.form;
    QVERIFY(form->findChild<QAction *>(QStringLiteral("N7colors1"))->isChecked()); // read from the file

    if (command == QLatin1String("exit")) {
        prompter.answers = {false};
        form->close();
    } else if (command == QLatin1String("give up")) {
        form->findChild<QAction *>(QStringLiteral("StartNewGame1"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!form->Hider->isActive(), 5000);
        form->findChild<QAction *>(QStringLiteral("Giveup1"))->trigger();
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Points1"))->text(), QStringLiteral("Score  : 0"));
        QCOMPARE(
            form->findChild<QLabel *>(QStringLiteral("Points3"))->text(), QStringLiteral("Record : 1501"));
    } else if (command == QLatin1String("win")) {
        // The secret itself on the first row: 1901 with ten colours, above
        // the stored record, so the record is the first value written.
        window.winOnFirstRow();
        QCOMPARE(
            form->findChild<QLabel *>(QStringLiteral("Points1"))->text(), QStringLiteral("Score  : 1901"));
        QCOMPARE(
            form->findChild<QLabel *>(QStringLiteral("Points3"))->text(), QStringLiteral("Record : 1501"));
    } else {
        prompter.answers = {true};
        form->findChild<QAction *>(QStringLiteral("Clear1"))->trigger();
    }
    QCOMPARE(prompter.boxes, boxes);
    QCOMPARE(readAll(m_path), Stored);
    QCOMPARE(entries(m_dir->path()), before);

    window.close();
    QCOMPARE(readAll(m_path), Stored);
}

QTEST_MAIN(FullDiskTest)
#include "tst_fulldisk.moc"
