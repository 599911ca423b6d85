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
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zintaro Version 1.03$' | head -n1)

wait_until board_shown "$wid" || echo "the board did not show (ColorPanel1 shows $seen_pixel)"
cx=$board_x
cy=$board_y
pixel() { screen_pixel $((cx + $1)) $((cy + $2)); } # x y -> "r,g,b" as shown on screen

at() { xdotool mousemove $((cx + $1)) $((cy + $2)); }
windows() { visible_windows "$game_pid"; }
windows_are() { [ "$(windows)" -eq "$1" ]; }
drag() { # from x y to x y
    local before
    before=$(windows)
    at "$1" "$2"
    xdotool mousedown 1
    # A press on a palette cell starts the drag at once: the cell's picture
    # shows in a window of its own beside the pointer.
    wait_until windows_are $((before + 1)) || echo "no drag started at $1,$2"
    at $((($1 + $3) / 2)) $((($2 + $4) / 2))
    at "$3" "$4"
    xdotool mouseup 1
    # The picture goes once the drop has been handled.
    wait_until windows_are "$before" || echo "the drag from $1,$2 did not end"
}
expect() { # name got want
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1 shows $2, want $3"
        failed=1
    else
        echo "ok: $1 shows $2"
    fi
}
expect_pixel() { # name x y want: waits until the pixel shows it
    wait_pixel $((cx + $2)) $((cy + $3)) "$4" || true
    expect "$1" "$seen_pixel" "$4"
}
# game_started: the cover is closed over the secret (its bottom bevel lies
# at the code cells' bottom edge, and no higher) and the tick mark is green.
game_started() {
    pixel_is $((cx + 137)) $((cy + 20)) 239,239,239 && pixel_is $((cx + 137)) $((cy + 21)) 159,159,159 &&
        pixel_is $((cx + 301)) $((cy + 316)) 32,176,32
}
new_game() {
    xdotool windowfocus --sync "$wid" key F2
    wait_until game_started || echo "the cover did not close (its bottom edge shows $seen_pixel)"
}
failed=0

empty=$(pixel 137 311)
# Before a game every guess cell is disabled: a drop on a1 changes nothing.
drag 343 95 137 311
expect "a1 before a game" "$(pixel 137 311)" "$empty"

new_game
drag 343 95 137 311       # ColorPanel3 (blue) onto a1
expect_pixel "a1 after a drop" 137 311 "43,5,250"
at 169 311; xdotool click 1   # a click on a2 repeats blue
expect_pixel "a2 after a click" 169 311 "43,5,250"
drag 343 143 201 311      # ColorPanel5 (green) onto a3
expect_pixel "a3 after a drop" 201 311 "50,183,43"
drag 343 143 201 287      # onto b3, which is not in play
expect "b3 (disabled) after a drop" "$(pixel 201 287)" "$empty"

# Give up: every panel is disabled, the loss message comes up and Enter closes it.
xdotool windowfocus --sync "$wid" key ctrl+g
wait_until focused_window_is Zintaro || echo "the loss message did not come up"
xdotool key Return
wait_until focused_window_is "Zintaro Version 1.03" || echo "the loss message did not go"
before=$(windows)
# A press on ColorPanel1 (pink), held while the pointer moves away: a drag
# would show the cell's picture in a window of its own beside the pointer.
# The pause shows that none comes: there is no state to wait for.
at 343 47; xdotool mousedown 1
at 300 80; at 250 120; sleep 0.5
during=$(windows)
xdotool mouseup 1
expect "windows while holding a press on the disabled palette" "$during" "$before"
# The colour picked last is still green: a new game's a1 takes it on a click.
new_game
at 137 311; xdotool click 1
expect_pixel "a1 clicked after a press on the disabled palette" 137 311 "50,183,43"

if [ "$failed" -ne 0 ]; then
    echo "0 passed, 1 failed"
    exit 1
fi
echo "1 passed, 0 failed"
