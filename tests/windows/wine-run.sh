#!/usr/bin/env bash
# Runs one Windows program under wine, as the cross build's test emulator:
# in a fresh prefix made for this run and removed after it, with wine's own
# messages off, so nothing of the user's wine set-up is touched. Exits with
# the program's exit code. The prefix is a 32-bit one for a 32-bit program,
# as on the 32-bit Windows it is built for, and a 64-bit one otherwise.
#
# Windows get a private Xvfb with openbox started for the run, so no window
# reaches the user's screen and the tests need no display of their own. Set
# ZINTARO_WINE_DISPLAY to run on a given X display instead, and
# ZINTARO_WINE_DPI (96, 144, 192, ...) to give the prefix a screen scale.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine-arch.sh
. "$here/wine-arch.sh"

dir=$(mktemp -d "${TMPDIR:-/tmp}/zintaro-wine.XXXXXX") || exit 1
use_wine_for "$1" "$dir" || exit 1
export WINEPREFIX=$dir/prefix WINEDEBUG=-all
# No mono or gecko installer dialog on the prefix's first start.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY
xvfb_pid=
wm_pid=

cleanup() {
    wineserver -k >/dev/null 2>&1
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

if [ -n "${ZINTARO_WINE_DISPLAY:-}" ]; then
    export DISPLAY=$ZINTARO_WINE_DISPLAY
else
    # shellcheck source=../support/xvfb.sh
    . "$here/../support/xvfb.sh"
    start_xvfb "$dir" 1280x1024x24 || exit 1
    # A window manager, as a player's desktop has: without one, wine waits
    # two seconds for every hidden or destroyed window to be withdrawn.
    start_openbox "$dir" || exit 1
fi

if [ -n "${ZINTARO_WINE_DPI:-}" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ZINTARO_WINE_DPI" /f >/dev/null 2>&1
    wineserver -w
fi

wine "$@"
status=$?
# Wait for the server, so whatever the program wrote is in the prefix's
# registry files before they are thrown away with it.
wineserver -w
exit "$status"
