#pragma once

#include "app/tform1.h"
#include "game/colorvalue.h"
#include "game/controls.h"
#include "tests/support/fakeprompter.h"
#include "tests/support/faketime.h"
#include "tests/support/recordingurlopener.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

// The real main window on a store the test gives (a file store, as a rule),
// with the other fakes of the window tests and rolls that do not wait.
struct StoreWindow
{
    FakePrompter prompter;
    FakeTime time;
    RecordingUrlOpener urlOpener;
    std::unique_ptr<TForm1> form;

    // Builds and shows the window; false when it did not come up.
    bool open(settings::StoreProvider &store)
    {
        form = std::make_unique<TForm1>(prompter, time, store, urlOpener);
        form->setRollStepTime(std::chrono::milliseconds(0));
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    QAction *action(const char *name) const { return form->findChild<QAction *>(QLatin1String(name)); }

    // New Game, with the cover closed over the secret.
    void startGame()
    {
        action("StartNewGame1")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!form->Hider->isActive(), 5000);
    }

    // The secret itself into the first row.
    void enterTheSecret()
    {
        const game::Row secret = form->game().secret();
        for (int c = 1; c <= 5; ++c) {
            const auto at
                = std::find(game::Palette.begin(), game::Palette.end(), secret[static_cast<size_t>(c - 1)]);
            QVERIFY(at != game::Palette.end());
            form->game().ColorPanel1StartDrag(static_cast<int>(at - game::Palette.begin()) + 1);
            QTest::mouseClick(form->control(game::GuessCell(1, c)), Qt::LeftButton);
        }
    }

    void submit() { QTest::mouseClick(form->Move, Qt::LeftButton); }

    // A game won on its first row: the highest score of the colour count in play.
    void winOnFirstRow()
    {
        startGame();
        enterTheSecret();
        submit();
    }

    // Closes it, Yes to the exit question.
    void close()
    {
        prompter.reset();
        prompter.answers = {true};
        form.reset();
    }
};
