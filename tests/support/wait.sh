# Sourced by the test scripts that drive a real program from outside (X,
# wine, signals, AT-SPI): they wait for the state they need instead of
# sleeping a fixed time, since on a loaded machine with two cores a roll, a
# box or a drop can take many times as long as on an idle one.
#
#   wait_until COMMAND...     runs the command every 50 ms until it succeeds;
#                             false when it never did within the timeout
#   wait_gone PID             waits until the process has ended
#   not COMMAND...            true when the command fails: wait_until not ...
#
#   screen_pixel X Y          prints the screen's pixel at (X, Y) as "r,g,b"
#   pixel_is X Y RGB          the screen's pixel at (X, Y) is RGB now
#   wait_pixel X Y RGB        waits until it is; the last colour seen is in
#                             $seen_pixel either way, for the failure message
#   wait_pixel_not X Y RGB    waits until it is something else
#   visible_windows PID       the number of visible X windows of the process
#
# The timeout is ZINTARO_WAIT_SECONDS, 30 seconds unless it is set: only a
# failing test ever waits that long. A pause that shows that something does
# NOT happen (no box comes up, no drag starts) cannot wait for a state; it
# stays a fixed sleep, with a comment saying so.
#
# The screen helpers need xdotool and ImageMagick's import on $DISPLAY.

# wait_until COMMAND...: see above.
wait_until() {
    local end=$((SECONDS + ${ZINTARO_WAIT_SECONDS:-30}))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.05
    done
}

not() { ! "$@"; }

process_gone() { ! kill -0 "$1" 2>/dev/null; }

# wait_gone PID: see above.
wait_gone() { wait_until process_gone "$1"; }

# screen_pixel X Y: see above.
screen_pixel() {
    local rgb
    rgb=$(import -window root -crop "1x1+$1+$2" +repage -depth 8 rgb:- | od -An -tu1)
    # shellcheck disable=SC2086 # the three numbers, split
    printf '%s,%s,%s\n' $rgb
}

# pixel_is X Y RGB: see above; sets $seen_pixel.
pixel_is() {
    seen_pixel=$(screen_pixel "$1" "$2")
    [ "$seen_pixel" = "$3" ]
}

seen_pixel=
wait_pixel() { wait_until pixel_is "$@"; }
wait_pixel_not() { wait_until not pixel_is "$@"; }

# visible_windows PID: see above.
visible_windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
