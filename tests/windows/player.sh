#!/usr/bin/env bash
# Plays Zintaro as a player would, from outside the program: starts the exe
# under wine on the X server it is given (DISPLAY, with a window manager; see
# tests/support/on-x.sh), finds the board on a screenshot by the colour of
# its first palette cell, picks 6 colours with F6, drags a colour onto three
# cells of row 1 and clicks a second one onto the other two, presses the
# tick-mark button, reads row 1 and its marks back from a screenshot, gives
# up and reads the secret the open cover shows, checks the marks against it,
# quits with Ctrl+X and Yes, and checks the registry of the prefix holds the
# colour count, as it did already while the game ran.
#   player.sh ZINTARO_EXE
#   ZINTARO_PLAYER_SHOTS=<folder> player.sh ZINTARO_EXE   keeps the screenshots
#   ZINTARO_PLAYER_DPI=192 player.sh ZINTARO_EXE            at a screen scale of 200 %
set -uo pipefail
exe=$(realpath "$1")
# shellcheck source=wine-arch.sh
. "$(dirname "$0")/wine-arch.sh"
# shellcheck source=../support/wait.sh
. "$(dirname "$0")/../support/wait.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/zintaro-player.XXXXXX")
use_wine_for "$exe" "$work" || exit 1
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The screen's dots per inch; the board's figures below are at 96 and are
# scaled to it.
dpi=${ZINTARO_PLAYER_DPI:-96}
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

# Every screenshot is also kept in $ZINTARO_PLAYER_SHOTS, when it names a
# folder, to look at what the test saw.
shots=0
shot() {
    import -window root "$work/shot.png"
    shots=$((shots + 1))
    [ -n "${ZINTARO_PLAYER_SHOTS:-}" ] && cp "$work/shot.png" "$ZINTARO_PLAYER_SHOTS/shot-$shots.png"
    return 0
}
# to X Y: the screen point of the board's point (X, Y), given at 96 dpi.
to() { echo $((ox + $1 * dpi / 96)) $((oy + $2 * dpi / 96)); }
# The colour of a pixel of the client area on the screen now, as "r,g,b".
pixel_now() {
    local x y
    read -r x y <<<"$(to "$1" "$2")"
    screen_pixel "$x" "$y"
}
# The colour of a pixel of the client area on the last screenshot, as "r,g,b".
pixel_is_now() { [ "$(pixel_now "$1" "$2")" = "$3" ]; }
pixel() {
    local x y
    read -r x y <<<"$(to "$1" "$2")"
    convert "$work/shot.png" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}

wineboot -i >/dev/null 2>&1
wineserver -w
if [ "$dpi" != 96 ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -w
fi
wine "$exe" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 60 xdotool search --sync --name '^Zintaro Version 1\.03$' | head -n1)
[ -n "$window" ] || { bad "the window shows"; finish; }
ok "the window shows"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window"

# The first palette cell, pink inside its bevel, has its centre at (343, 47.5)
# of the client area at 96 dpi: where it is on screen gives the board's place,
# once the window is placed and painted.
pink_cell_found() {
    shot
    box=$(convert "$work/shot.png" -fill black +opaque 'rgb(253,115,153)' -format '%@' info:)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] &&
        [ $((BASH_REMATCH[1] * 96 / dpi)) -ge 22 ] && [ $((BASH_REMATCH[1] * 96 / dpi)) -le 26 ] &&
        [ $((BASH_REMATCH[2] * 96 / dpi)) -ge 13 ] && [ $((BASH_REMATCH[2] * 96 / dpi)) -le 17 ]
}
if ! wait_until pink_cell_found; then
    bad "the pink palette cell is found (bounding box $box at $dpi dpi)"
    finish
fi
ox=$((BASH_REMATCH[3] + BASH_REMATCH[1] / 2 - 343 * dpi / 96))
oy=$((BASH_REMATCH[4] + BASH_REMATCH[2] / 2 - 475 * dpi / 960))
ok "the board is on screen at $ox,$oy ($dpi dpi)"

# Eight colours at start: the eighth palette cell is shown, the ninth not.
if [ "$(pixel 343 215)" = "191,169,9" ] && [ "$(pixel 343 239)" != "253,171,2" ]; then
    ok "eight palette colours at start"
else
    bad "eight palette colours at start: cell 8 $(pixel 343 215), cell 9 $(pixel 343 239)"
fi

# cover_closed: its bottom bevel lies at the code cells' bottom edge, and no higher.
cover_closed() { [ "$(pixel_now 137 20)" = 245,245,245 ] && [ "$(pixel_now 137 21)" = 166,166,166 ]; }
xdotool key F6
# The cover closes over the secret.
wait_until cover_closed || bad "the cover closes after F6 (its edge shows $(pixel_now 137 21))"
shot
if [ "$(pixel 343 47)" = "253,115,153" ] && [ "$(pixel 343 167)" = "190,255,0" ] &&
    [ "$(pixel 343 191)" != "255,255,0" ] && [ "$(pixel 343 215)" != "191,169,9" ]; then
    ok "F6 leaves six palette colours"
else
    bad "F6 leaves six palette colours: cell 6 $(pixel 343 167), cell 7 $(pixel 343 191), cell 8 $(pixel 343 215)"
fi
# Stored as it is picked: a program that never gets to its close (killed,
# its session ended) has kept it too.
stored_now=$(wine reg query 'HKCU\Quorvel\Options' /v Rangi 2>/dev/null | tr -d '\r')
if grep -Eq 'Rangi[[:space:]]+REG_[A-Z_]+[[:space:]]+(6|0x6)$' <<<"$stored_now"; then
    ok "the registry has the 6 colours as soon as they are picked"
else
    bad "the registry has the 6 colours as soon as they are picked: '$stored_now'"
fi

# The palette's colours, by cell, as the screenshot shows them.
palette=("" 253,115,153 241,102,253 43,5,250 188,251,254 50,183,43 190,255,0)
palette_index() {
    local i
    for i in 1 2 3 4 5 6; do
        [ "$1" = "${palette[$i]}" ] && { echo "$i"; return; }
    done
    echo "?"
}

# cell_shows COLUMN PALETTE-CELL: row 1's cell shows that palette colour.
cell_shows() { [ "$(pixel_now $((137 + 32 * ($1 - 1))) 311)" = "${palette[$2]}" ]; }
# Cells 1 to 3 of row 1 get the first colour by a drag from the palette.
for c in 1 2 3; do
    xdotool mousemove $(to 343 47) mousedown 1
    xdotool mousemove $(to 303 87)
    xdotool mousemove $(to $((137 + 32 * (c - 1))) 311)
    xdotool mouseup 1
    wait_until cell_shows "$c" 1
done
# A click on the second palette cell picks its colour; clicks on cells 4
# and 5 paint them with it.
xdotool mousemove $(to 343 71) click 1
for c in 4 5; do
    xdotool mousemove $(to $((137 + 32 * (c - 1))) 311) click 1
    wait_until cell_shows "$c" 2
done
guess=(0 1 1 1 2 2)
# Off the board, so the hover bevel leaves the last cell alone; then the
# tick-mark button. The row is checked once the pencil has left it.
xdotool mousemove $(to 305 313) click 1
wait_until not pixel_is_now 13 311 255,216,0 || bad "the pencil leaves row 1 after the tick-mark button"
shot
row=""
for c in 1 2 3 4 5; do
    row+="$(palette_index "$(pixel $((137 + 32 * (c - 1))) 311)")"
done
if [ "$row" = "11122" ]; then
    ok "row 1 reads back as dragged and clicked: $row"
else
    bad "row 1 reads back: $row (palette cells; expected 11122)"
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

# close_box: waits for a message box (titled "Zintaro") to come up, presses
# Return and waits until it has gone.
box_up() { xdotool search --onlyvisible --name '^Zintaro$' >/dev/null 2>&1; }
close_box() {
    wait_until box_up || bad "a message box comes up ($1)"
    xdotool key Return
    wait_until not box_up || bad "the message box goes on Return ($1)"
}
# The counts' box, if anything hit (or the win's box); then give up, which
# opens the cover over the secret, and the give-up's box.
if [ "$marks" != "....." ]; then
    close_box "the counts"
fi
if [ "$marks" != "BBBBB" ]; then
    xdotool windowfocus "$window" 2>/dev/null
    xdotool key ctrl+g
    close_box "the give-up"
fi
# The cover has opened over the secret once every code cell shows a colour of the palette.
secret_shown() {
    local c
    for c in 1 2 3 4 5; do
        [ "$(palette_index "$(pixel_now $((137 + 32 * (c - 1))) 15)")" != "?" ] || return 1
    done
}
wait_until secret_shown || bad "the cover opens over the secret"
shot
secret=(0)
for c in 1 2 3 4 5; do
    secret+=("$(palette_index "$(pixel $((137 + 32 * (c - 1))) 15)")")
done
if [[ ${secret[*]:1} =~ ^[1-6]( [1-6]){4}$ ]]; then
    ok "the open cover shows a secret of six colours: ${secret[*]:1}"
else
    bad "the open cover shows: ${secret[*]:1}"
fi
# What the marks must be for that secret: right colours in the right place,
# then right colours elsewhere, each cell counted once.
exact=0 near=0
declare -A guess_left=() secret_left=()
for c in 1 2 3 4 5; do
    if [ "${guess[$c]}" = "${secret[$c]}" ]; then
        exact=$((exact + 1))
    else
        guess_left[${guess[$c]}]=$((${guess_left[${guess[$c]}]:-0} + 1))
        secret_left[${secret[$c]}]=$((${secret_left[${secret[$c]}]:-0} + 1))
    fi
done
for colour in "${!guess_left[@]}"; do
    g=${guess_left[$colour]} s=${secret_left[$colour]:-0}
    near=$((near + (g < s ? g : s)))
done
expected=$(printf '%*s' "$exact" '' | tr ' ' B)$(printf '%*s' "$near" '' | tr ' ' W)
expected+=$(printf '%*s' $((5 - exact - near)) '' | tr ' ' .)
if [ "$marks" = "$expected" ]; then
    ok "row 1's marks fit the secret: $marks"
else
    bad "row 1's marks $marks, the secret ${secret[*]:1} wants $expected"
fi

xdotool windowfocus "$window" 2>/dev/null
xdotool key ctrl+x
wait_until xdotool search --onlyvisible --name '^Confirm Exit-Zintaro$' >/dev/null 2>&1 ||
    bad "the exit question comes up"
xdotool key Return
if ! wait_gone "$game_pid"; then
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
