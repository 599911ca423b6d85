# Sourced by the test scripts that need a real X server.
#
# start_xvfb DIR [SCREEN] starts a private Xvfb on a free display (files in
# DIR), waits until it takes connections and exports DISPLAY. The server's
# pid is in xvfb_pid; the caller stops it (kill "$xvfb_pid") in its EXIT trap.
start_xvfb() {
    local dir=$1 screen=${2:-800x600x24} _
    exec 3<> "$dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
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
}
