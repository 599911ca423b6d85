#!/usr/bin/env bash
# Plays Zintaro as a player would, from outside the program: starts the exe
# under wine on the X server it is given (DISPLAY, with a window manager; see
# tests/support/on-x.sh), finds the board on a screenshot by the colour of
# its first palette cell, picks 6 colours with F6, drags a colour onto each
# cell of row 1, presses the tick-mark button, reads row 1 and its marks back
# from a screenshot, quits with Ctrl+X and Yes, and checks the registry of
# the prefix holds the colour count.
#   player.sh ZINTARO_EXE
set -uo pipefail
exe=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/zintaro-player.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
passed=0 failed=0
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    wineserver -k >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
ok() { passed=$((passed + 1)); echo "PASS $1"; }
bad() { failed=$((failed + 1)); echo "FAIL $1"; }
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
}

shot() { import -window root "$work/shot.png"; }
# The colour of a pixel of the client area, as "r,g,b".
pixel() {
    convert "$work/shot.png" -format "%[fx:int(255*p{$((ox + $1)),$((oy + $2))}.r)],%[fx:int(255*p{$((ox + $1)),$((oy + $2))}.g)],%[fx:int(255*p{$((ox + $1)),$((oy + $2))}.b)]" info:
}

wineboot -i >/dev/null 2>&1
wineserver -w
wine "$exe" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 60 xdotool search --sync --name '^Zintaro Version 1\.03$' | head -n1)
[ -n "$window" ] || { bad "the window shows"; finish; }
ok "the window shows"
sleep 1
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window"

# The first palette cell, pink inside its one-pixel bevel, stands at (331, 40)
# of the client area: where it is on screen gives the board's place.
shot
box=$(convert "$work/shot.png" -fill black +opaque 'rgb(253,115,153)' -format '%@' info:)
if ! [[ $box =~ ^24x15\+([0-9]+)\+([0-9]+)$ ]]; then
    bad "the pink palette cell is found (bounding box $box)"
    finish
fi
ox=$((BASH_REMATCH[1] - 331)) oy=$((BASH_REMATCH[2] - 40))
ok "the board is on screen at $ox,$oy"

xdotool key F6
# The cover closes over the secret.
sleep 3
for c in 1 2 3 4 5; do
    x=$((ox + 343)) y=$((oy + 47))
    tx=$((ox + 137 + 32 * (c - 1))) ty=$((oy + 311))
    xdotool mousemove "$x" "$y" mousedown 1
    sleep 0.1
    xdotool mousemove $((x - 40)) $((y + 40))
    sleep 0.1
    xdotool mousemove "$tx" "$ty"
    sleep 0.1
    xdotool mouseup 1
    sleep 0.1
done
# Off the board, so the hover bevel leaves the last cell alone.
xdotool mousemove $((ox + 305)) $((oy + 313)) click 1
sleep 1
shot
row=""
for c in 1 2 3 4 5; do
    row+="$(pixel $((137 + 32 * (c - 1))) 311) "
done
if [ "$row" = "253,115,153 253,115,153 253,115,153 253,115,153 253,115,153 " ]; then
    ok "row 1 reads back pink in every cell"
else
    bad "row 1 reads back: $row"
fi
# The marks of row 1, packed to the left: black ones, then white ones, then empty olive.
marks=""
for c in 1 2 3 4 5; do
    case $(pixel $((30 + 16 * (c - 1) + 5)) 311) in
        0,0,0) marks+=B ;;
        255,255,255) marks+=W ;;
        128,128,0) marks+=. ;;
        *) marks+=? ;;
    esac
done
if [[ $marks =~ ^B*W*\.*$ ]]; then
    ok "row 1's marks are packed: $marks"
else
    bad "row 1's marks read: $marks"
fi
# Five of one colour can only hit where the secret has that colour, and never
# in a wrong place.
if [[ $marks =~ W ]]; then bad "a white mark for a row of one colour"; else ok "no white mark"; fi

# The counts' box, if any hit, then Ctrl+X and Yes (the default button).
if [[ $marks =~ B ]]; then
    xdotool key Return
    sleep 0.5
fi
xdotool windowfocus "$window" 2>/dev/null
xdotool key ctrl+x
sleep 1
xdotool key Return
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    bad "the game ends after Yes"
else
    ok "the game ends after Yes"
    game_pid=
fi
wineserver -w
colours=$(wine reg query 'HKCU\Quorvel\Options' 2>/dev/null | tr -d '\r')
echo "$colours"
if grep -Eq 'Rangi[[:space:]]+REG_[A-Z_]+[[:space:]]+(6|0x6)$' <<<"$colours"; then
    ok "the registry keeps 6 colours"
else
    bad "the registry keeps 6 colours"
fi
finish
