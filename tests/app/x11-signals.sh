#!/usr/bin/env bash
# Tells the real program to stop, on a real X server under a window manager,
# after the player has picked 6 colours: with SIGTERM, SIGHUP and SIGINT in
# turn it must end at once, without asking and with status 0, having stored
# the colour count, also while the exit question is up; started again, it
# shows the 6 colours. Last, the X server goes away under a running game:
# the program ends, as it must without its display, and the colour count
# the player picked is stored all the same.
#   x11-signals.sh <path to zintaro>
set -euo pipefail
game=$1
# shellcheck source=../support/xvfb.sh
. "$(dirname "$0")/../support/xvfb.sh"
need_tools Xvfb openbox xprop xdotool xwininfo import convert

start_desktop

failed=0
check() { # name condition...
    local name=$1
    shift
    if "$@"; then echo "ok: $name"; else echo "FAIL: $name"; failed=1; fi
}

# start_game: the game on a fresh store of its own; its window in $wid. A
# script starts its background jobs with SIGINT ignored, which the game
# would keep; it gets the signals as a terminal's program has them.
start_game() {
    XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb env --default-signal=INT,HUP,TERM "$game" \
        >"$work/game.log" 2>&1 &
    game_pid=$!
    wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zintaro Version 1.03$' | head -n1)
    wait_until focused_window_is "Zintaro Version 1.03" || echo "  the game's window has no focus"
    board_place "$wid"
}

# seventh_hidden: the seventh palette cell (yellow, no blue in it) is not on the screen.
seventh_hidden() { [ "$(screen_pixel $((board_x + 343)) $((board_y + 192)) | cut -d, -f3)" -ne 0 ]; }

# six_colours: F6, and wait until the palette shows six.
six_colours() {
    xdotool windowfocus --sync "$wid" key F6
    wait_until seventh_hidden || echo "  F6 did not take the palette to six colours"
}

# stops_on SIGNAL: true when the game ends after it (at once, unless the
# machine is loaded), with status 0.
stops_on() {
    local status=0
    kill -"$1" "$game_pid"
    if ! wait_gone "$game_pid"; then
        echo "  still running ${ZINTARO_WAIT_SECONDS:-30} s after SIG$1"
        import -window root "$work/still-running.png" 2>/dev/null || true
        return 1
    fi
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 0 ] || echo "  exit status $status"
    [ "$status" -eq 0 ]
}

stored_count() { sed -n 's/^Rangi=//p' "$work/config/Quorvel.ini" 2>/dev/null; }

for signal in TERM HUP INT; do
    rm -rf "$work/config"
    start_game
    six_colours
    check "SIG$signal ends the game unasked" stops_on "$signal"
    check "SIG$signal leaves the 6 colours stored (found '$(stored_count)')" test "$(stored_count)" = 6
done

# With the exit question up, the end does not wait for an answer.
rm -rf "$work/config"
start_game
six_colours
xdotool key ctrl+x
check "the exit question is up" wait_until focused_window_is "Confirm Exit-Zintaro"
check "SIGTERM with the exit question up ends the game" stops_on TERM
check "SIGTERM with the exit question up leaves the 6 colours stored" test "$(stored_count)" = 6

# Started again, the game shows six colours: the seventh palette cell is gone.
start_game
check "started again, the seventh palette cell (yellow) is hidden" wait_until seventh_hidden
kill -9 "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=

# The X server killed under a running game, 6 colours picked: the count is
# in the file although the program never got to its close.
rm -rf "$work/config"
start_game
six_colours
kill -9 "$xvfb_pid"
ended=
for _ in $(seq 200); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
        ended=yes
        break
    fi
    sleep 0.05
done
check "the game ends when its X server goes" test -n "$ended"
wait "$game_pid" 2>/dev/null || true
game_pid=
xvfb_pid=
check "the X server gone, the 6 colours are stored (found '$(stored_count)')" test "$(stored_count)" = 6

if [ "$failed" -ne 0 ]; then
    echo "0 passed, 1 failed"
    exit 1
fi
echo "1 passed, 0 failed"
