#!/usr/bin/env bash
# Plays a short game through the accessibility tree with a real AT-SPI client
# (pyatspi): a virtual X server with a window manager, a session bus of its own, the accessibility
# bus and registry on it, the game with its accessibility bridge on, then
# the client script, atspi-game.py unless another is named. Everything
# started here is stopped on exit.
#   atspi-game.sh <path to zintaro> [client script]
# With ATSPI_GAME_LATE=1 the game is started first and the accessibility bus
# only once its window is up, as when a screen reader starts after the game.
# ATSPI_CLIENT_TIMEOUT is the client's time in seconds, 80 unless set.
set -euo pipefail
game=$1
script=${2:-atspi-game.py}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/xvfb.sh
. "$here/../support/xvfb.sh"
# Debian's own interpreter: pyatspi is a Debian package, not on every python3 of PATH.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
need_tools Xvfb openbox xprop dbus-run-session xdotool xwininfo import "$launcher" "$python"
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

if [ -z "${ATSPI_GAME_INNER:-}" ]; then
    work=$(mktemp -d)
    cleanup() {
        stop_x
        rm -rf "$work"
    }
    trap cleanup EXIT
    start_xvfb "$work"
    start_openbox "$work"
    mkdir -m 700 "$work/run"
    status=0
    XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" \
        ATSPI_GAME_INNER="$work" timeout $((${ATSPI_CLIENT_TIMEOUT:-80} + 20)) dbus-run-session -- "$0" "$game" "$script" || status=$?
    exit "$status"
fi

# Inside the session bus.
work=$ATSPI_GAME_INNER
cleanup_inner() {
    [ -n "${game_pid:-}" ] && kill -9 "$game_pid" 2>/dev/null || true
    [ -n "${launcher_pid:-}" ] && kill "$launcher_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup_inner EXIT
start_bus() {
    "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
    launcher_pid=$!
}
[ -n "${ATSPI_GAME_LATE:-}" ] || start_bus
QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$game" >"$work/game.log" 2>&1 &
game_pid=$!
if ! wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zintaro Version 1.03$' | head -n1); then
    echo "FAIL: the game's window did not appear"
    cat "$work/game.log"
    exit 1
fi
if [ -n "${ATSPI_GAME_LATE:-}" ]; then
    # The game has painted its board: it is running its event loop, with no bus to talk to.
    wait_until board_shown "$wid" || echo "the board did not show (ColorPanel1 shows $seen_pixel)"
    start_bus
fi
status=0
timeout "${ATSPI_CLIENT_TIMEOUT:-80}" "$python" "$here/$script" "$wid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- game output"
    cat "$work/game.log"
fi
exit "$status"
