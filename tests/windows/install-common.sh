# Sourced by the installer's tests (install.sh, install-running.sh), with
# $exe set to the program the installers were built from: makes a fresh wine
# prefix for it, removed on exit, with the user's paths and a player's record
# in it, and gives the checks and helpers the tests share.
# shellcheck source=wine-arch.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-arch.sh"
# shellcheck source=../support/wait.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/wait.sh"

dir=$(mktemp -d "${TMPDIR:-/tmp}/zintaro-install.XXXXXX") || exit 1
use_wine_for "$exe" "$dir" || exit 1
export WINEPREFIX=$dir/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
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
        echo "PASS $what"
    else
        echo "FAIL $what"
        failed=$((failed + 1))
    fi
}
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
reg_value() { # reg_value KEY NAME: the value's data, as reg query shows it
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
game_shown() { xdotool search --onlyvisible --name '^Zintaro Version' >/dev/null 2>&1; }
wait_for_game() { wait_until game_shown; }
# start_game: starts the installed program and waits for its window.
start_game() {
    wine "$programs/zintaro.exe" >/dev/null 2>&1 &
    game_pid=$!
    wait_for_game
}
# stop_game: ends the game and waits until it has gone: its window, and the
# process start_game ran it in (wine runs the program in that one), which is
# killed if it stays, since a wait for the server would otherwise never end.
stop_game() {
    wine taskkill /f /im zintaro.exe >/dev/null 2>&1
    wait_until not game_shown
    if [ -n "$game_pid" ]; then
        wait_gone "$game_pid" || { echo "note: taskkill left the game running"; kill -9 "$game_pid" 2>/dev/null; }
        game_pid=
    fi
}
# What a player has installed: the program and uninstaller, and the version
# the Uninstall entry names.
install_state() {
    md5sum "$programs/zintaro.exe" "$programs/uninstall.exe" 2>&1 | awk '{ print $1 }'
    reg_value "$uninstall_key" DisplayVersion
}
# A folder in the Windows form, for the uninstaller's _?= (run in place).
windows_path() { wine winepath -w "$1" 2>/dev/null | tr -d '\r'; }

wineboot -i >/dev/null 2>&1
wineserver -w
user_dir=$(ls -d "$WINEPREFIX/drive_c/users/"*/ | grep -v '/Public/$' | head -n1)
programs="$user_dir/AppData/Local/Programs/Zintaro"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zintaro.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zintaro'
runonce_key='HKCU\Software\Microsoft\Windows\CurrentVersion\RunOnce'
# The player's own record from an earlier install: it has to survive.
wine reg add 'HKCU\Quorvel\Scores' /v Record /t REG_SZ /d 1234 /f >/dev/null 2>&1
