# Sourced by the test scripts that need a real X server.
#
# start_xvfb DIR [SCREEN] starts a private Xvfb on a free display (files in
# DIR), waits until it takes connections and exports DISPLAY. The server's
# pid is in xvfb_pid; the caller stops it (kill "$xvfb_pid") in its EXIT trap.
# The server does not reset when its last client leaves (-noreset): a check
# that connects and goes would otherwise leave the next client knocking on a
# server that is just starting over.
start_xvfb() {
    local dir=$1 screen=${2:-800x600x24} _
    exec 3<> "$dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        sleep 0.05
    done
    if ! [ -s "$dir/display" ]; then
        echo "FAIL: Xvfb did not start"
        cat "$dir/xvfb.log"
        return 1
    fi
    # A server that cannot run exits at once, after it has named its display.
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
    for _ in $(seq 100); do
        xprop -root -len 0 _NET_SUPPORTED >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "FAIL: Xvfb on $DISPLAY takes no connections"
    cat "$dir/xvfb.log"
    return 1
}

# start_openbox DIR starts the openbox window manager on $DISPLAY (its log in
# DIR) and waits until it manages the screen: it has put its check window on
# the root window, which it does once it redirects the root's map requests.
# The manager's pid is in wm_pid; the caller stops it (kill "$wm_pid") in its
# EXIT trap, before the server. Its settings are openbox's system defaults,
# whatever the caller's own configuration says.
start_openbox() {
    local dir=$1 check attempt _
    mkdir -p "$dir/wm-config"
    # Now and then openbox aborts while it starts (seen once in some fifty
    # starts, several servers starting at once), so it gets a second try
    # before the run is given up.
    for attempt in 1 2; do
        XDG_CONFIG_HOME="$dir/wm-config" openbox --sm-disable >"$dir/openbox.log" 2>&1 &
        wm_pid=$!
        for _ in $(seq 100); do
            check=$(xprop -root -notype 32x ' $0' _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '{print $2}')
            if [ -n "$check" ] && xprop -id "$check" -notype _NET_WM_NAME >/dev/null 2>&1; then
                return 0
            fi
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.05
        done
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

# wait_until COMMAND... runs the command every 50 ms until it succeeds, for at
# most ten seconds; false when it never did. For a loaded machine, where a
# fixed pause is sometimes too short.
wait_until() {
    local _
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# focused_window_is NAME: the window with the input focus has this title.
focused_window_is() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ]; }
