#!/usr/bin/env bash
# Plays colours into the first row of the real program on a real X server,
# with real pointer presses, drags and releases, and reads the result back off
# the screen: a drag from the palette paints the cell it is dropped on, a
# click repeats the last picked colour, a drop on a disabled cell changes
# nothing, and after a give-up a press on the palette starts no drag and
# picks no colour. Runs under a real window manager, as a player's desktop
# has one.
#   x11-drag-drop.sh <path to zintaro>
set -euo pipefail
game=$1
# shellcheck source=../support/xvfb.sh
. "$(dirname "$0")/../support/xvfb.sh"
need_tools Xvfb openbox xprop xdotool xwininfo import convert

start_desktop

XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$game" >"$work/game.log" 2>&1 &
game_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zintaro Version 1.03$' | head -n1)
sleep 0.3

# The client area starts below the menu bar, 359 pixels above the window's bottom.
read -r left top height < <(xwininfo -id "$wid" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Height/ {h=$NF} END {print x, y, h}')
cx=$left
cy=$((top + height - 359))

at() { xdotool mousemove $((cx + $1)) $((cy + $2)); }
drag() { # from x y to x y
    at "$1" "$2"; xdotool mousedown 1; sleep 0.1
    at $((($1 + $3) / 2)) $((($2 + $4) / 2)); sleep 0.1
    at "$3" "$4"; sleep 0.2
    xdotool mouseup 1; sleep 0.2
}
pixel() { # x y -> "r,g,b" as shown on screen
    import -window root "$work/screen.png"
    convert "$work/screen.png" -format "%[fx:int(255*p{$((cx + $1)),$((cy + $2))}.r)],%[fx:int(255*p{$((cx + $1)),$((cy + $2))}.g)],%[fx:int(255*p{$((cx + $1)),$((cy + $2))}.b)]" info:
}
expect() { # name got want
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1 shows $2, want $3"
        failed=1
    else
        echo "ok: $1 shows $2"
    fi
}
failed=0

empty=$(pixel 137 311)
# Before a game every guess cell is disabled: a drop on a1 changes nothing.
drag 343 95 137 311
expect "a1 before a game" "$(pixel 137 311)" "$empty"

xdotool windowfocus --sync "$wid" key F2
sleep 1
drag 343 95 137 311       # ColorPanel3 (blue) onto a1
at 169 311; xdotool click 1; sleep 0.2   # a click on a2 repeats blue
drag 343 143 201 311      # ColorPanel5 (green) onto a3
drag 343 143 201 287      # onto b3, which is not in play
expect "a1 after a drop" "$(pixel 137 311)" "43,5,250"
expect "a2 after a click" "$(pixel 169 311)" "43,5,250"
expect "a3 after a drop" "$(pixel 201 311)" "50,183,43"
expect "b3 (disabled) after a drop" "$(pixel 201 287)" "$empty"

# Give up: every panel is disabled, the loss message comes up and Enter closes it.
xdotool windowfocus --sync "$wid" key ctrl+g
wait_until focused_window_is Zintaro || echo "the loss message did not come up"
xdotool key Return
wait_until focused_window_is "Zintaro Version 1.03" || echo "the loss message did not go"
windows() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l; }
before=$(windows)
# A press on ColorPanel1 (pink), held while the pointer moves away: a drag
# would show the cell's picture in a window of its own beside the pointer.
at 343 47; xdotool mousedown 1; sleep 0.1
at 300 80; sleep 0.1; at 250 120; sleep 0.3
during=$(windows)
xdotool mouseup 1; sleep 0.2
expect "windows while holding a press on the disabled palette" "$during" "$before"
# The colour picked last is still green: a new game's a1 takes it on a click.
xdotool windowfocus --sync "$wid" key F2
sleep 1
at 137 311; xdotool click 1; sleep 0.2
expect "a1 clicked after a press on the disabled palette" "$(pixel 137 311)" "50,183,43"

if [ "$failed" -ne 0 ]; then
    echo "0 passed, 1 failed"
    exit 1
fi
echo "1 passed, 0 failed"
