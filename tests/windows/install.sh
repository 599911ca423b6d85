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
# shellcheck source=wine-arch.sh
. "$(dirname "$0")/wine-arch.sh"

dir=$(mktemp -d "${TMPDIR:-/tmp}/zintaro-install.XXXXXX") || exit 1
use_wine_for "$exe" "$dir" || exit 1
export WINEPREFIX=$dir/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY
cleanup() {
    wineserver -k >/dev/null 2>&1
    rm -rf "$dir"
}
trap cleanup EXIT

passed=0 failed=0
check() { # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@" >/dev/null 2>&1; then
        passed=$((passed + 1))
    else
        echo "FAIL: $what"
        failed=$((failed + 1))
    fi
}
reg_value() { # reg_value KEY NAME: the value's data, as reg query shows it
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
# start_game: starts the installed program and waits for its window.
start_game() {
    wine "$programs/zintaro.exe" >/dev/null 2>&1 &
    timeout 30 xdotool search --sync --onlyvisible --name '^Zintaro' >/dev/null 2>&1
}
stop_game() {
    wine taskkill /f /im zintaro.exe >/dev/null 2>&1
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^Zintaro' >/dev/null 2>&1 || break
        sleep 0.1
    done
}
# What a player has installed: the program and uninstaller, and the version
# the Uninstall entry names.
install_state() {
    md5sum "$programs/zintaro.exe" "$programs/uninstall.exe" 2>&1 | awk '{ print $1 }'
    reg_value "$uninstall_key" DisplayVersion
}

wineboot -i >/dev/null 2>&1
wineserver -w
user_dir=$(ls -d "$WINEPREFIX/drive_c/users/"*/ | grep -v '/Public/$' | head -n1)
programs="$user_dir/AppData/Local/Programs/Zintaro"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zintaro.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zintaro'

# The player's own record from an earlier install: it has to survive.
wine reg add 'HKCU\Quorvel\Scores' /v Record /t REG_SZ /d 1234 /f >/dev/null 2>&1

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
wine "$programs/uninstall.exe" /S "_?=$(wine winepath -w "$programs" 2>/dev/null | tr -d '\r')"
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
for _ in $(seq 50); do
    [ -e "$programs" ] || break
    sleep 0.1
done
check "the program folder is removed" test ! -e "$programs"
check "the Start menu entry is removed" test ! -e "$shortcut"
check "the Uninstall entry is removed" bash -c "! wine reg query '$uninstall_key'"
check "the player's record is kept" test "$(reg_value 'HKCU\Quorvel\Scores' Record)" = 1234

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
