#include "game/gameview.h"
#include "settings/platformstore.h"
#include "windows/instance.h"
#include "windows/latelibraries.h"
#include "windows/messageboxprompter.h"
#include "windows/shellurlopener.h"
#include "windows/statisticsform.h"
#include "windows/systemtimesource.h"
#include "windows/tform1.h"
#include "windows/tform2.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    // Held until the process ends, so that setup and the uninstaller can tell
    // that the game runs and ask the player to close it before they touch its files.
    const HANDLE running = CreateMutexW(nullptr, FALSE, RunningMutexName);
    SystemTimeSource time;
    MessageBoxPrompter prompter;
    const std::unique_ptr<settings::StoreProvider> store = settings::platformStore();
    ShellUrlOpener urlOpener;
    TForm1 form(
        prompter,
        time,
        *store,
        [&](HWND owner, std::function<void()> closed) {
            TForm2 dialog(
                urlOpener,
                [&prompter](HWND over, const std::string &text) { prompter.tellOver(over, text); },
                std::move(closed));
            dialog.ShowModal(owner);
        },
        [&](HWND owner, int numColors) {
            StatisticsForm dialog(*store, numColors, [&prompter](HWND over, const game::Question &question) {
                return prompter.askOver(over,
                    question.text,
                    question.caption,
                    question.questionIcon ? Prompter::Icon::Question : Prompter::Icon::None);
            });
            dialog.ShowModal(owner);
        });
    prompter.setOwner(form.handle());
    form.setDestroyedHandler([] { PostQuitMessage(0); });
    form.show(showCommand);

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (form.preTranslate(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // COM was joined only if a screen reader asked the windows for their objects.
    late::leaveComApartment();
    if (running)
        CloseHandle(running);
    return static_cast<int>(msg.wParam);
}
