#!/usr/bin/env bash
# Runs tst_gnomedesktopx11 on a private X server as on a GNOME desktop: no
# theme chosen by the user, XDG_CURRENT_DESKTOP=GNOME.
#   gnome-desktop.sh <path to tst_gnomedesktopx11>
set -euo pipefail
test=$1
# shellcheck source=../support/xvfb.sh
. "$(dirname "$0")/../support/xvfb.sh"
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }

work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work"
env -u QT_QPA_PLATFORMTHEME -u WAYLAND_DISPLAY XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORM=xcb \
    HOME="$work" XDG_CONFIG_HOME="$work/config" "$test"
