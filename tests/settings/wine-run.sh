#!/usr/bin/env bash
# Runs one Windows program under wine, as the cross build's test emulator:
# in a fresh prefix made for this run and removed after it, with wine's own
# messages off and no display, so nothing of the user's wine set-up or screen
# is touched. Exits with the program's exit code.
set -uo pipefail

prefix=$(mktemp -d "${TMPDIR:-/tmp}/zintaro-wine.XXXXXX") || exit 1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEARCH=win64
# No mono or gecko installer dialog on the prefix's first start.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

cleanup() {
    wineserver -k >/dev/null 2>&1
    rm -rf "$prefix"
}
trap cleanup EXIT

wine "$@"
status=$?
# Wait for the server, so whatever the program wrote is in the prefix's
# registry files before they are thrown away with it.
wineserver -w
exit "$status"
