#!/usr/bin/env python3
# Writes the board pictures of resources/ as XPM text: the mark pictures, the
# pointer and the tick glyph, the last two also at twice the size for
# high-density screens, with finer outlines. (The solid mark pictures need no
# second size: the window brings them to the screen's pixel size itself.)
# Run: tools/make-pictures.py resources
import sys
def xpm(name, w, h, colors, pixels):
    out = ["/* XPM */", f"static const char *{name}[] = {{", f'"{w} {h} {len(colors)} 1",']
    for k, v in colors.items():
        out.append(f'"{k} c {v}",')
    for i, row in enumerate(pixels):
        assert len(row) == w, (name, i, len(row))
        out.append(f'"{row}"' + ("," if i < h - 1 else ""))
    out.append("};")
    return "\n".join(out) + "\n"

def solid(name, w, h, color):
    return xpm(name, w, h, {".": color}, ["." * w] * h)

def scale(rows, f):
    return ["".join(ch * f for ch in r) for r in rows for _ in range(f)]

def fine(rows, f, outline, background="."):
    # The picture f times as large, with its outlines one screen pixel thin
    # instead of f: a pixel of an outline colour that does not touch the
    # background (or the picture's edge) takes the colour of the fill next to
    # it. Lines keep their place and the drawing gains detail instead of blocks.
    big = scale(rows, f)
    h, w = len(big), len(big[0])
    out = [list(r) for r in big]
    for y in range(h):
        for x in range(w):
            if big[y][x] not in outline:
                continue
            near = [(y - 1, x), (y + 1, x), (y, x - 1), (y, x + 1)]
            if any(not (0 <= yy < h and 0 <= xx < w) or big[yy][xx] == background for yy, xx in near):
                continue
            fills = [big[yy][xx] for yy in range(y - 1, y + 2) for xx in range(x - 1, x + 2)
                     if 0 <= yy < h and 0 <= xx < w and big[yy][xx] not in outline and big[yy][xx] != background]
            if fills:
                out[y][x] = max(sorted(set(fills)), key=fills.count)
    return ["".join(r) for r in out]

# Pencil pointing right, drawn in the left 19 x 14 pixels of a 32 x 16 olive picture.
pencil = [
    "...................",
    "...................",
    "...................",
    "..kkkkkkkkkkkkk....",
    ".kppgyyyyyyyyyybk..",
    ".kppgYYYYYYYYYYbbk.",
    ".kppgyyyyyyyyyybbbk",
    ".kppgyyyyyyyyyybbbk",
    ".kppgYYYYYYYYYYbbk.",
    ".kppgyyyyyyyyyybk..",
    "..kkkkkkkkkkkkk....",
    "...................",
    "...................",
    "...................",
]
pencil = [r[:19] for r in pencil]
pointer = [r + "." * 13 for r in pencil] + ["." * 32] * 2
pcolors = {".": "#808000", "k": "#000000", "p": "#F08080", "g": "#A0A0A0", "y": "#FFD800", "Y": "#E0B000", "b": "#E8C890"}
# The tip: graphite at the point.
tick = [
    "................",
    "..............gg",
    ".............gGg",
    "............gGg.",
    "...........gGg..",
    "..........gGg...",
    ".g.......gGg....",
    "gGg.....gGg.....",
    "gGGg...gGg......",
    ".gGGg.gGGg......",
    "..gGGgGGg.......",
    "...gGGGg........",
    "....gGg.........",
    ".....g..........",
]
tcolors = {".": "None", "g": "#006000", "G": "#20B020"}
tdis = {".": "None", "g": "#808080", "G": "#C0C0C0"}
files = {
    "empty": solid("empty", 15, 10, "#808000"),
    "RColPla": solid("RColPla", 40, 22, "#000000"),
    "RCol": solid("RCol", 40, 22, "#FFFFFF"),
    "pointer": xpm("pointer", 32, 16, pcolors, pointer),
    "tick": xpm("tick", 16, 14, tcolors, tick),
    "tick-disabled": xpm("tick_disabled", 16, 14, tdis, tick),
}
for f in (2,):
    files[f"pointer@{f}x"] = xpm("pointer", 32*f, 16*f, pcolors, fine(pointer, f, "k"))
    files[f"tick@{f}x"] = xpm("tick", 16*f, 14*f, tcolors, fine(tick, f, "g"))
    files[f"tick-disabled@{f}x"] = xpm("tick_disabled", 16*f, 14*f, tdis, fine(tick, f, "g"))
import os
d = sys.argv[1]
for n, t in files.items():
    open(os.path.join(d, n + ".xpm"), "w").write(t)
