#!/usr/bin/env bash
# install-running.sh SETUP EXE OLDER_SETUP HELPER: the installer and the
# uninstaller under wine while Zintaro runs, clicked through by keys as a
# player would: both ask the player to close the game; Cancel leaves the
# install as it was; Retry after the game is closed goes on and succeeds;
# the finish page's "Run Zintaro" starts the game. Then an uninstall that
# cannot remove the program (HELPER keeps it open) leaves the rest
# removed, schedules the program for removal at the next sign-in and does
# not end as done. EXE is the program the installers were built from;
# OLDER_SETUP an older version's setup. Runs in a fresh wine prefix on the X
# display it is given (tests/support/on-x.sh --wm).
#   ZINTARO_INSTALL_SHOTS=<folder> install-running.sh ...   keeps screenshots
set -uo pipefail
setup=$(realpath "$1") exe=$(realpath "$2") older=$(realpath "$3") helper=$(realpath "$4")
# shellcheck source=install-common.sh
. "$(dirname "$0")/install-common.sh"

shots=0
shot() { # shot NAME: keeps a screenshot when ZINTARO_INSTALL_SHOTS names a folder
    shots=$((shots + 1))
    [ -n "${ZINTARO_INSTALL_SHOTS:-}" ] && import -window root "$ZINTARO_INSTALL_SHOTS/$shots-$1.png"
    return 0
}
# The width of the window in front, in pixels.
front_width() {
    xdotool getactivewindow getwindowgeometry 2>/dev/null | sed -n 's/^ *Geometry: \([0-9]*\)x.*/\1/p'
}
# run_wizard NAME PROGRAM...: starts a setup or uninstaller and waits for its
# window; wizard_width is that window's width.
run_wizard() {
    local name=$1
    shift
    wine "$@" >/dev/null 2>&1 &
    wizard_pid=$!
    wizard=$(timeout 30 xdotool search --sync --onlyvisible --name "^$name" | head -n1)
    wait_until wizard_in_front
    wizard_width=$(front_width)
}
# wizard_in_front: the wizard is the active window, after asking for it. A
# game that has just started (the finish page's Run Zintaro) can take the
# focus a moment after the wizard came up, and a key sent then is lost.
wizard_in_front() {
    xdotool windowactivate --sync "$wizard" >/dev/null 2>&1
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$wizard" ]
}
# wizard_key KEY: presses KEY on the wizard's page, with the wizard in front.
wizard_key() {
    wait_until wizard_in_front
    xdotool key "$1"
}
# asks: whether a box narrower than the wizard comes to the front.
narrower_in_front() {
    local width
    width=$(front_width)
    [ -n "$width" ] && [ "$width" -lt "$wizard_width" ]
}
asks() { wait_until narrower_in_front; }
wizard_ended() { wait_gone "$wizard_pid"; }

# An older version installed, and the game running from another folder:
# setup must tell that it runs by the game itself, not by a file it cannot
# write (which it would also be asked about).
wine "$older" /S
wineserver -w
mkdir -p "$dir/elsewhere"
cp "$exe" "$dir/elsewhere/zintaro.exe"
wine "$dir/elsewhere/zintaro.exe" >/dev/null 2>&1 &
check "the game runs" wait_for_game
before=$(install_state)

# Setup: Next on the welcome page, Install on the folder page; it asks, and
# Cancel ends it with the install as it was.
run_wizard 'Zintaro 1.03 Setup' "$setup"
shot setup-welcome
wizard_key Return
sleep 1
shot setup-folder
wizard_key Return
check "setup asks to close the running game" asks
shot setup-asks
xdotool key Escape
sleep 1
shot setup-cancelled
xdotool key Return
check "setup ends after Cancel" wizard_ended
check "Cancel leaves the install as it was" test "$(install_state)" = "$before"
check "the game still runs after Cancel" game_shown

# Again, and Retry once the game is closed: setup installs, and its finish
# page starts the new game.
run_wizard 'Zintaro 1.03 Setup' "$setup"
wizard_key Return
sleep 1
wizard_key Return
check "setup asks again" asks
stop_game
xdotool key Return
wait_until test "$(reg_value "$uninstall_key" DisplayVersion)" = 1.03
sleep 2
shot setup-finish
check "Retry installs the new version" test "$(reg_value "$uninstall_key" DisplayVersion)" = 1.03
check "Retry installs the new program" cmp "$exe" "$programs/zintaro.exe"
xdotool key Return
check "setup ends on Finish" wizard_ended
check "Finish with Run Zintaro starts the game" wait_for_game

# The uninstaller, with the game still running: Uninstall on its first page;
# it asks, and Cancel removes nothing.
installed=$(install_state)
run_wizard 'Zintaro 1.03 Uninstall' "$programs/uninstall.exe"
shot uninstall-confirm
wizard_key Return
check "the uninstaller asks to close the running game" asks
shot uninstall-asks
xdotool key Escape
sleep 1
shot uninstall-cancelled
xdotool key Return
check "the uninstaller ends after Cancel" wizard_ended
check "Cancel leaves the install as it was" test "$(install_state)" = "$installed"
check "Cancel leaves the Start menu entry" test -f "$shortcut"

# Again, and Retry once the game is closed: everything of the program goes,
# the player's record stays.
run_wizard 'Zintaro 1.03 Uninstall' "$programs/uninstall.exe"
wizard_key Return
check "the uninstaller asks again" asks
stop_game
xdotool key Return
wait_until test ! -e "$programs/zintaro.exe"
sleep 2
shot uninstall-done
xdotool key Return
check "the uninstaller ends" wizard_ended
check "Retry removes the program folder" wait_until test ! -e "$programs"
check "Retry removes the Start menu entry" test ! -e "$shortcut"
check "Retry removes the Uninstall entry" bash -c "! wine reg query '$uninstall_key'"
check "the player's record is kept" test "$(reg_value 'HKCU\Quorvel\Scores' Record)" = 1234

# A program file held open by something other than the game: the silent
# uninstall removes what it can, leaves the rest to the player's next sign-in
# and fails.
wine "$setup" /S
wineserver -w
wine "$helper" hold "$(windows_path "$programs/zintaro.exe")" 20 >"$dir/held" 2>/dev/null &
holder=$!
check "the program file is held open" wait_until grep -q held "$dir/held"
wine "$programs/uninstall.exe" /S "_?=$(windows_path "$programs")"
status=$?
check "an uninstall that leaves a file fails (exit code $status)" test "$status" -ne 0
check "the file it cannot remove is left" test -e "$programs/zintaro.exe"
check "the Start menu entry is removed all the same" test ! -e "$shortcut"
check "the Uninstall entry is removed all the same" bash -c "! wine reg query '$uninstall_key'"
later=$(reg_value "$runonce_key" 'Zintaro')
check "the file is left to the next sign-in ($later)" grep -qi 'zintaro.exe' <<<"$later"
wait "$holder"
# The player's next sign-in, where Windows runs the RunOnce entries (wine
# does not run the user's).
wine "$helper" run "$later" >/dev/null 2>&1
wineserver -w
check "the next sign-in removes what was left" test ! -e "$programs"

finish
