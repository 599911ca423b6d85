#pragma once

#include "app/tform1.h"
#include "tests/support/fakeprompter.h"
#include "tests/support/faketime.h"
#include "tests/support/gameprint.h"
#include "tests/support/memorystore.h"
#include "tests/support/recordingurlopener.h"

#include <QAction>
#include <QTest>

#include <chrono>
#include <memory>

// The real main window on fakes: every box is recorded and answered from a
// script, the time of day stands still until a test moves it, the settings
// live in memory and no address is really opened. Rolls do not wait.
class WindowFixture
{
protected:
    FakePrompter prompter;
    FakeTime time;
    MemoryStoreProvider store;
    RecordingUrlOpener urlOpener;
    std::unique_ptr<TForm1> form;

    // A fresh window on a fresh store, shown and exposed.
    void openWindow()
    {
        form.reset();
        prompter.reset();
        time = FakeTime();
        store = MemoryStoreProvider();
        showWindow();
    }

    // Builds and shows the window on the fakes as they stand.
    void showWindow()
    {
        form = std::make_unique<TForm1>(prompter, time, store, urlOpener);
        form->setRollStepTime(std::chrono::milliseconds(0));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Closes without a question left unanswered.
    void closeWindow()
    {
        prompter.answers = {true};
        form.reset();
    }

    template <typename T = QWidget> T *find(const char *name) const
    {
        T *w = form->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control named %s", name);
        return w;
    }
    QAction *action(const char *name) const { return find<QAction>(name); }
};
