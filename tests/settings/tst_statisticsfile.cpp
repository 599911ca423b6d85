// The statistics in the file store: they come back as counted, a file of
// the version before them reads as no games, and what that version wrote
// stays as it was, so it still reads its own values.

#include "game/statistics.h"
#include "game/statisticsstore.h"
#include "settings/inistoreprovider.h"
#include "settings/store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file as the version before the statistics left it, edited by hand.
const QByteArray PreviousFile = "; my settings\r\n"
                                "[Options]\r\n"
                                "Rangi=12\r\n"
                                "Symbols=1\r\n"
                                "[Sema]\r\n"
                                "product=Zintaro\r\n"
                                "[Configuration]\r\n"
                                "Version=1.03\r\n"
                                "[Scores]\r\n"
                                "Record=1501\r\n"
                                "Last=0\r\n";

} // namespace

class StatisticsFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = m_dir->filePath("Quorvel.ini");
    }

    void countsComeBackAsCounted()
    {
        settings::IniStoreProvider provider(m_path);
        const std::vector<game::GameResult> games = {{8, game::GameEnd::Won, 4, 75},
            {8, game::GameEnd::Lost},
            {12, game::GameEnd::Won, 1, 12},
            {6, game::GameEnd::GaveUp},
            {12, game::GameEnd::Won, 7, 300}};
        game::Tally counted;
        for (const game::GameResult &result : games) {
            counted = counted.After(result);
            game::RecordGame(provider, result);
        }
        QVERIFY(game::ReadStatistics(provider) == counted);
        QCOMPARE(counted.of(12).won, 2);
        QCOMPARE(counted.streak, 1);
        QCOMPARE(counted.bestStreak, 1);

        // Another session of the program reads the same.
        settings::IniStoreProvider again(m_path);
        QVERIFY(game::ReadStatistics(again) == counted);

        game::ResetStatistics(provider);
        QVERIFY(game::ReadStatistics(provider) == game::Tally{});
    }

    void aFileOfThePreviousVersionReadsAsNoGames()
    {
        {
            QFile file(m_path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(PreviousFile);
        }
        settings::IniStoreProvider provider(m_path);
        QVERIFY(game::ReadStatistics(provider) == game::Tally{});

        game::RecordGame(provider, {12, game::GameEnd::Won, 2, 40});
        QCOMPARE(game::ReadStatistics(provider).of(12).won, 1);

        // The old lines are kept byte for byte ahead of the new section, so
        // the previous version finds its values where they always were.
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY2(content.startsWith(PreviousFile), content.constData());
        QVERIFY(content.contains("\r\n[Statistics]\r\n"));
        QVERIFY(content.contains("\r\nPlayed12=1\r\n"));
        std::unique_ptr<settings::Store> store = provider.OpenSettings();
        QCOMPARE(store->ReadInteger("Options", "Rangi", 8), 12);
        QCOMPARE(store->ReadInteger("Scores", "Record", 0), 1501);
        provider.CloseSettings(std::move(store));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(StatisticsFileTest)
#include "tst_statisticsfile.moc"
