#!/usr/bin/env bash
# Runs a command on a private X server and stops the server afterwards.
#   on-x.sh [--wm] [--screen WxHxD] [--] command [args...]
# --wm runs the openbox window manager on it as well, as a player's desktop
# has one; without it nothing moves, frames or stacks the windows. Qt
# programs use the server (QT_QPA_PLATFORM=xcb). Exits 77 (skipped) when a
# server it needs is not installed, else with the command's status.
set -euo pipefail
wm=0
screen=1280x1024x24
while [ $# -gt 0 ]; do
    case $1 in
        --wm) wm=1; shift ;;
        --screen) screen=$2; shift 2 ;;
        --) shift; break ;;
        *) break ;;
    esac
done
# shellcheck source=xvfb.sh
. "$(dirname "$0")/xvfb.sh"
tools=(Xvfb xprop xdotool)
[ "$wm" -eq 1 ] && tools+=(openbox)
need_tools "${tools[@]}"

work=$(mktemp -d)
cleanup() {
    stop_x
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" "$screen"
[ "$wm" -eq 1 ] && start_openbox "$work"
status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
