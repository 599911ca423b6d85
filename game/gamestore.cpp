// What the game keeps between runs: the score and the record at the end of
// a game, the record cleared, and the options read and written.

#include "game/boardnames.h"
#include "game/game.h"
#include "game/gameparts.h"
#include "game/gameview.h"
#include "game/score.h"
#include "game/statisticsstore.h"
#include "settings/storeerror.h"
#include "settings/storelayout.h"
#include "settings/storeprovider.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

using parts::DifficultyItems;

void Game::Scores(bool won)
{
    const int score = ScoreFor(m_numColors, m_currentRow, won);
    std::optional<int> oldRecord;
    std::optional<int> lastScore;
    auto store = m_store.OpenSettings();
    try {
        oldRecord
            = store->ReadInteger(settings::Record.section, settings::Record.name, settings::Record.fallback);
        // The higher of the two is kept in one step under the store's lock,
        // which also gives the record as it stood just before: another
        // instance may have ended a game since the read above.
        oldRecord = store->KeepHigher(
            settings::Record.section, settings::Record.name, settings::Record.fallback, score);
        lastScore = store->ReadInteger(settings::Last.section, settings::Last.name, settings::Last.fallback);
        store->WriteInteger(settings::Last.section, settings::Last.name, score);
    } catch (const std::exception &) {
        // The store's errors never interrupt the end of a game.
    }
    m_store.CloseSettings(std::move(store));

    // A figure the store could not give shows as a dash: nothing known.
    const auto figure
        = [](std::optional<int> value) { return value ? std::to_string(*value) : std::string("-"); };
    setText(StatusPanel(1), "Score  : " + std::to_string(score));
    setText(StatusPanel(2), "Last Score  : " + figure(lastScore));
    setText(StatusPanel(3), "Record : " + figure(oldRecord));
    announce(scoreFigures(score, lastScore, oldRecord));
}

void Game::dropGame()
{
    if (m_stage == Stage::SecretPending || m_stage == Stage::SecretDrawn)
        countGame(GameEnd::GaveUp);
}

void Game::countGame(GameEnd end)
{
    if (m_counted)
        return;
    m_counted = true;
    const int seconds = static_cast<int>(elapsedMilliseconds() / 1000);
    RecordGame(m_store, {m_gameColors, end, m_currentRow, seconds});
}

void Game::ClearRec()
{
    auto store = m_store.OpenSettings();
    int record = 0;
    try {
        record
            = store->ReadInteger(settings::Record.section, settings::Record.name, settings::Record.fallback);
    } catch (const settings::StoreError &error) {
        m_store.CloseSettings(std::move(store));
        reportError(error.what());
        return;
    }
    if (record >= 1) {
        const Question question{"This will clear the current record (" + std::to_string(record) + "). "
                + "Do you want to continue?",
            "Zintaro",
            false};
        if (ask(question)) {
            try {
                store->WriteInteger(settings::Record.section, settings::Record.name, 0);
            } catch (const settings::StoreError &error) {
                m_store.CloseSettings(std::move(store));
                tell("could not write into the registry.");
                reportError(error.what());
                return;
            }
        }
    }
    m_store.CloseSettings(std::move(store));
}

void Game::Ini(std::string_view command)
{
    auto store = m_store.OpenSettings();
    if (command == "read")
        ReadSettings(*store);
    else if (command == "write")
        WriteSettings(*store);
    m_store.CloseSettings(std::move(store));
}

void Game::ReadSettings(settings::Store &store)
{
    try {
        const int stored
            = store.ReadInteger(settings::Rangi.section, settings::Rangi.name, settings::Rangi.fallback);
        // The count picks palette entries 1..NumColors; a stored count outside
        // the palette would reach past it, so it counts as no count at all.
        m_numColors = stored >= 1 && stored <= PaletteSize ? stored : settings::Rangi.fallback;
        m_storedOptions[std::string(settings::Rangi.name)] = m_numColors;
        for (Menu item : DifficultyItems) {
            if (MenuTag(item) == m_numColors) {
                setMenuChecked(item, true);
                NumberOfColors();
            } else {
                setMenuChecked(item, false);
            }
        }
    } catch (const std::exception &) {
        // Whatever was read before the failure stays.
    }
    // Read on its own, so that a store written before symbols existed, or
    // one that fails here, reads the colour count as it always did.
    try {
        const int stored = store.ReadInteger(
            settings::Symbols.section, settings::Symbols.name, settings::Symbols.fallback);
        // Only 1 turns symbols on; any other figure is no choice at all.
        setMenuChecked(Menu::ShowSymbols1, stored == 1);
        m_storedOptions[std::string(settings::Symbols.name)] = stored == 1 ? 1 : 0;
        updateAllSymbols();
    } catch (const std::exception &) {
        // The symbols stay as they were.
    }
    try {
        const int stored = store.ReadInteger(
            settings::CodesLeft.section, settings::CodesLeft.name, settings::CodesLeft.fallback);
        setMenuChecked(Menu::CodesLeft1, stored == 1);
        m_storedOptions[std::string(settings::CodesLeft.name)] = stored == 1 ? 1 : 0;
    } catch (const std::exception &) {
        // The option stays as it was.
    }
}

void Game::WriteSettings(settings::Store &store)
{
    try {
        store.WriteString(settings::Product.section, settings::Product.name, settings::Product.text);
        store.WriteString(settings::Version.section, settings::Version.name, settings::Version.text);
        for (const auto &[entry, value] : options()) {
            store.WriteInteger(entry.section, entry.name, value);
            m_storedOptions[std::string(entry.name)] = value;
        }
    } catch (const std::exception &) {
        // Whatever was written before the failure stays.
    }
}

std::vector<std::pair<settings::IntegerEntry, int>> Game::options() const
{
    return {{settings::Rangi, m_numColors},
        {settings::Symbols, isMenuChecked(Menu::ShowSymbols1) ? 1 : 0},
        {settings::CodesLeft, isMenuChecked(Menu::CodesLeft1) ? 1 : 0}};
}

void Game::WriteChangedOptions()
{
    std::vector<std::pair<settings::IntegerEntry, int>> changed;
    for (const auto &option : options()) {
        const auto stored = m_storedOptions.find(option.first.name);
        if (stored == m_storedOptions.end() || stored->second != option.second)
            changed.push_back(option);
    }
    if (changed.empty())
        return;
    auto store = m_store.OpenSettings();
    for (const auto &[entry, value] : changed) {
        try {
            store->WriteInteger(entry.section, entry.name, value);
            m_storedOptions[std::string(entry.name)] = value;
        } catch (const std::exception &) {
            // Tried again after the next menu command, and at the close.
        }
    }
    m_store.CloseSettings(std::move(store));
}

} // namespace game
