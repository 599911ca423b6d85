#!/usr/bin/env bash
# install.sh SETUP EXE: installs Zintaro from SETUP silently (/S) under wine,
# as a player without administrator rights would, checks what it put where,
# starts the installed program, uninstalls it silently and checks that the
# program and its entries are gone while the player's HKCU\Quorvel key is
# kept. EXE is the program the installer was built from. Runs in a fresh
# wine prefix, removed afterwards, on the X display it is given
# (tests/support/on-x.sh --wm gives it a private one with a window manager).
set -uo pipefail
setup=$(realpath "$1") exe=$(realpath "$2")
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

wineboot -i >/dev/null 2>&1
wineserver -w
user_dir=$(ls -d "$WINEPREFIX/drive_c/users/"*/ | grep -v '/Public/$' | head -n1)
programs="$user_dir/AppData/Local/Programs/Zintaro"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zintaro.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zintaro'

# The player's own record from an earlier install: it has to survive.
wine reg add 'HKCU\Quorvel\Scores' /v Record /t REG_SZ /d 1234 /f >/dev/null 2>&1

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
check "nothing is registered for all users" \
    bash -c "! wine reg query 'HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zintaro'"

# The installed program starts and shows its window.
wine "$programs/zintaro.exe" >/dev/null 2>&1 &
shown=
for _ in $(seq 200); do
    if xdotool search --onlyvisible --name '^Zintaro' >/dev/null 2>&1; then
        shown=yes
        break
    fi
    sleep 0.1
done
check "the installed program shows its window" test -n "$shown"
wine taskkill /f /im zintaro.exe >/dev/null 2>&1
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
