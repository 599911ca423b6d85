#!/usr/bin/env bash
# install.sh SETUP EXE OLDER_SETUP: installs Zintaro under wine, as a player
# without administrator rights would: silently (/S) over the install of an
# older version (OLDER_SETUP), checks what it put where and that one entry
# of the newer version is left, checks that neither setup nor the
# uninstaller touches the install while the game runs, starts the installed
# program, uninstalls it silently and checks that the program and its
# entries are gone while the player's HKCU\Quorvel key is kept. EXE is the
# program the installers were built from. Runs in a fresh wine prefix,
# removed afterwards, on the X display it is given (tests/support/on-x.sh
# --wm gives it a private one with a window manager).
set -uo pipefail
setup=$(realpath "$1") exe=$(realpath "$2") older=$(realpath "$3")
# shellcheck source=install-common.sh
. "$(dirname "$0")/install-common.sh"

# An older version's install, which the newer setup replaces.
wine "$older" /S
wineserver -w
check "the older version is installed" test "$(reg_value "$uninstall_key" DisplayVersion)" = 1.02

# While the game runs, a silent setup or uninstall, which cannot ask the
# player to close it, ends with the install as it was.
check "the older version's game starts" start_game
before=$(install_state)
wine "$setup" /S
status=$?
check "a silent setup fails while the game runs (exit code $status)" test "$status" -ne 0
check "a silent setup leaves the install as it was while the game runs" test "$(install_state)" = "$before"
wine "$programs/uninstall.exe" /S "_?=$(windows_path "$programs")"
status=$?
check "a silent uninstall fails while the game runs (exit code $status)" test "$status" -ne 0
check "a silent uninstall leaves the install as it was while the game runs" test "$(install_state)" = "$before"
check "a silent uninstall leaves the Start menu entry while the game runs" test -f "$shortcut"
stop_game
wineserver -w

wine "$setup" /S
wineserver -w
check "the program is installed in the user's own program folder" cmp "$exe" "$programs/zintaro.exe"
check "the uninstaller is installed beside it" test -f "$programs/uninstall.exe"
check "the Start menu has an entry" test -f "$shortcut"
location=$(reg_value "$uninstall_key" InstallLocation)
check "the uninstaller is registered under HKCU ($location)" test -n "$location"
check "the registered uninstaller is the installed one" \
    grep -qi 'uninstall.exe' <<<"$(reg_value "$uninstall_key" UninstallString)"
check "the registered name is Zintaro" test "$(reg_value "$uninstall_key" DisplayName)" = Zintaro
check "the registered version is 1.03" test "$(reg_value "$uninstall_key" DisplayVersion)" = 1.03
while IFS='|' read -r name want; do
    got=$(reg_value "$uninstall_key" "$name")
    check "the Uninstall entry's $name is $want ($got)" test "$got" = "$want"
done <<EOF_VALUES
Publisher|The Zintaro developers
URLInfoAbout|https://example.org/zintaro/
DisplayIcon|$location\zintaro.exe,0
NoModify|0x1
NoRepair|0x1
EOF_VALUES
# The size of the two files in KiB, as the list of installed programs shows it.
kib=$((($(stat -c %s "$programs/zintaro.exe") + $(stat -c %s "$programs/uninstall.exe")) / 1024))
size=$(($(reg_value "$uninstall_key" EstimatedSize)))
check "the Uninstall entry's EstimatedSize is the files' $kib KiB ($size)" test $((size - kib)) -ge 0 -a $((size - kib)) -le 2
entries=$(wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
    grep -c '^ *DisplayName  *REG_SZ  *Zintaro$')
check "one Uninstall entry is left after the upgrade ($entries)" test "$entries" = 1
check "the upgrade keeps the player's record" test "$(reg_value 'HKCU\Quorvel\Scores' Record)" = 1234
check "nothing is registered for all users" \
    bash -c "! wine reg query 'HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zintaro'"

check "the installed program shows its window" start_game
stop_game
wineserver -w

wine "$programs/uninstall.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself, which may still be finishing.
check "the program folder is removed" wait_until test ! -e "$programs"
check "the Start menu entry is removed" test ! -e "$shortcut"
check "the Uninstall entry is removed" bash -c "! wine reg query '$uninstall_key'"
check "the player's record is kept" test "$(reg_value 'HKCU\Quorvel\Scores' Record)" = 1234

finish
