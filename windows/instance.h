#pragma once

// The names by which the game's setup and uninstaller tell that it runs in
// the player's session: the mutex the game holds from its start to its end,
// and the class of its main window (which a build without the mutex has as
// well). windows/zintaro.nsi reads both from the lines below.
inline constexpr wchar_t RunningMutexName[] = L"Zintaro.Running";
inline constexpr wchar_t MainWindowClass[] = L"ZintaroTForm1";
