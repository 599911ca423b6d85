#pragma once

#include "game/game.h"
#include "tests/game/recordingview.h"
#include "tests/support/gameprint.h"
#include "tests/support/memorystore.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <memory>

// A game on a recording view with a fake clock and an in-memory store, and
// the moves most tests need: close the cover, fill a row, play a game out.
class GameFixture
{
protected:
    RecordingView view;
    FakeTime time;
    MemoryStoreProvider store;
    std::unique_ptr<game::Game> g;

    void reset()
    {
        view = RecordingView();
        time = FakeTime();
        store = MemoryStoreProvider();
        g = std::make_unique<game::Game>(view, time, store);
        g->FormCreate();
    }

    static int paletteIndexOf(game::ColorValue color)
    {
        const auto at = std::find(game::Palette.begin(), game::Palette.end(), color);
        return at == game::Palette.end() ? 0 : static_cast<int>(at - game::Palette.begin()) + 1;
    }

    void closeCover()
    {
        for (int i = 0; i < 100 && g->isTimerRunning(game::GameTimer::Hider); ++i)
            g->HiderTimer();
        QVERIFY(!g->isTimerRunning(game::GameTimer::Hider));
    }

    void startAndCloseCover()
    {
        g->StartNewGame();
        closeCover();
    }

    // Drops these palette cells into the current row, column by column.
    void fillRow(const std::array<int, 5> &paletteIndexes)
    {
        for (int c = 1; c <= 5; ++c)
            g->a1DragDrop(
                game::GuessCell(g->CurrentRow(), c), paletteIndexes[static_cast<std::size_t>(c - 1)]);
    }

    std::array<int, 5> secretIndexes() const
    {
        std::array<int, 5> s{};
        for (int c = 1; c <= 5; ++c)
            s[static_cast<std::size_t>(c - 1)] = paletteIndexOf(g->color(game::CodeCell(c)));
        return s;
    }

    // A palette cell in play whose colour the secret does not hold.
    int missIndex() const
    {
        const game::Row secret = g->secret();
        for (int i = 1; i <= g->NumColors(); ++i) {
            if (std::find(secret.begin(), secret.end(), game::Palette[static_cast<std::size_t>(i - 1)])
                == secret.end())
                return i;
        }
        return 0;
    }

    // A new game, `misses` rows that match nothing, then a win or a give-up.
    void play(int misses, bool win)
    {
        startAndCloseCover();
        const int miss = missIndex();
        for (int r = 0; r < misses; ++r) {
            fillRow({miss, miss, miss, miss, miss});
            g->MoveClick();
        }
        if (win) {
            fillRow(secretIndexes());
            g->MoveClick();
        } else {
            g->Giveup1Click();
        }
    }
};
