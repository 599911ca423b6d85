# Sourced by the test scripts that need a real X server. It sources wait.sh
# beside it, whose helpers wait for a state (a window, a pixel, a process's
# end) instead of sleeping.
# shellcheck source=wait.sh
. "$(dirname "${BASH_SOURCE[0]}")/wait.sh"
#
# start_xvfb DIR [SCREEN] starts a private Xvfb on a free display (files in
# DIR), waits until it takes connections and exports DISPLAY. The server's
# pid is in xvfb_pid; the caller stops it (kill "$xvfb_pid") in its EXIT trap.
# The server does not reset when its last client leaves (-noreset): a check
# that connects and goes would otherwise leave the next client knocking on a
# server that is just starting over.
start_xvfb() {
    local dir=$1 screen=${2:-800x600x24}
    exec 3<> "$dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    if ! wait_until display_named "$dir" "$xvfb_pid"; then
        echo "FAIL: Xvfb did not start"
        cat "$dir/xvfb.log"
        return 1
    fi
    # A server that cannot run exits at once, after it has named its display.
    # This pause shows that it did not: there is no state to wait for.
    sleep 0.1
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "FAIL: Xvfb exited"
        cat "$dir/xvfb.log"
        return 1
    fi
    DISPLAY=":$(head -n1 "$dir/display")"
    export DISPLAY
    # Wait until it answers a client, where there is a client to ask with.
    command -v xprop >/dev/null || return 0
    wait_until xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1 && return 0
    echo "FAIL: Xvfb on $DISPLAY takes no connections"
    cat "$dir/xvfb.log"
    return 1
}

# display_named DIR PID: the server has written its display's number, or has
# exited (then waiting longer is no use).
display_named() { [ -s "$1/display" ] || ! kill -0 "$2" 2>/dev/null; }

# start_openbox DIR starts the openbox window manager on $DISPLAY (its log in
# DIR) and waits until it manages the screen: it has put its check window on
# the root window, which it does once it redirects the root's map requests.
# The manager's pid is in wm_pid; the caller stops it (kill "$wm_pid") in its
# EXIT trap, before the server. Its settings are openbox's system defaults,
# whatever the caller's own configuration says.
start_openbox() {
    local dir=$1 attempt
    mkdir -p "$dir/wm-config"
    # Now and then openbox aborts while it starts (seen once in some fifty
    # starts, several servers starting at once), so it gets a second try
    # before the run is given up.
    for attempt in 1 2; do
        XDG_CONFIG_HOME="$dir/wm-config" openbox --sm-disable >"$dir/openbox.log" 2>&1 &
        wm_pid=$!
        wait_until openbox_up_or_gone
        openbox_manages && return 0
        if kill -0 "$wm_pid" 2>/dev/null; then
            echo "FAIL: openbox did not take the screen"
            cat "$dir/openbox.log"
            return 1
        fi
        echo "openbox exited while starting (attempt $attempt):"
        cat "$dir/openbox.log"
    done
    echo "FAIL: openbox exited"
    return 1
}

# openbox_manages: the window manager's check window is on the root window.
openbox_manages() {
    local check
    check=$(xprop -root -notype 32x ' $0' _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '{print $2}')
    [ -n "$check" ] && xprop -id "$check" -notype _NET_WM_NAME >/dev/null 2>&1
}
openbox_up_or_gone() { openbox_manages || ! kill -0 "$wm_pid" 2>/dev/null; }

# need_tools TOOL... skips the test (status 77) when one of them is not installed.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

# stop_x stops the window manager and the server started above, for the
# caller's EXIT trap.
stop_x() {
    if [ -n "${wm_pid:-}" ]; then kill "$wm_pid" 2>/dev/null || true; fi
    if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}

# start_desktop [SCREEN] makes a work folder ($work), starts a private Xvfb
# with openbox on it, and stops them, the game whose pid is in $game_pid and
# the folder when the script exits.
start_desktop() {
    work=$(mktemp -d)
    trap stop_desktop EXIT
    start_xvfb "$work" "${1:-800x600x24}"
    start_openbox "$work"
}

stop_desktop() {
    if [ -n "${game_pid:-}" ]; then kill -9 "$game_pid" 2>/dev/null || true; fi
    stop_x
    rm -rf "$work"
}

# window_place WID: sets win_left, win_top, win_width and win_height to the
# window's place on the screen now (the manager may move it after it maps).
window_place() {
    read -r win_left win_top win_width win_height < <(xwininfo -id "$1" |
        awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width/ {w=$NF} /Height/ {h=$NF}
             END {print x, y, w, h}')
}

# Zintaro's board, on screen: board_place WID sets board_x and board_y to the
# top left corner of the client area of the game's window, which starts
# below the menu bar, 359 pixels above the window's bottom. board_shown WID:
# the window is placed and painted, its first palette cell shows pink.
board_place() {
    window_place "$1"
    board_x=$win_left
    board_y=$((win_top + win_height - 359))
}
board_shown() {
    board_place "$1"
    pixel_is $((board_x + 343)) $((board_y + 47)) 253,115,153
}

# focused_window_is NAME: the window with the input focus has this title.
focused_window_is() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ]; }
