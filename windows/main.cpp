#include "settings/platformstore.h"
#include "windows/messageboxprompter.h"
#include "windows/shellurlopener.h"
#include "windows/systemtimesource.h"
#include "windows/tform1.h"
#include "windows/tform2.h"

#include <objbase.h>

namespace {

// COM on the window thread, for the objects the windows hand to assistive
// technology; for as long as the program runs.
struct ComApartment
{
    ComApartment()
        : joined(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    {
    }
    ~ComApartment()
    {
        if (joined)
            CoUninitialize();
    }
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;
    const bool joined;
};

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    const ComApartment com;
    SystemTimeSource time;
    MessageBoxPrompter prompter;
    const std::unique_ptr<settings::StoreProvider> store = settings::platformStore();
    ShellUrlOpener urlOpener;
    TForm1 form(prompter, time, *store, [&](HWND owner, std::function<void()> closed) {
        TForm2 dialog(
            urlOpener,
            [&prompter](HWND over, const std::string &text) { prompter.tellOver(over, text); },
            std::move(closed));
        dialog.ShowModal(owner);
    });
    prompter.setOwner(form.handle());
    form.setDestroyedHandler([] { PostQuitMessage(0); });
    form.show(showCommand);

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (form.translateAccelerator(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
