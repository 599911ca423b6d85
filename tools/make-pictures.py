#!/usr/bin/env python3
# Writes the board pictures of resources/ as XPM text: the mark pictures, the
# pointer and the tick glyph, each also at twice the size for high-density
# screens. Run: tools/make-pictures.py resources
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
    files[f"pointer@{f}x"] = xpm("pointer", 32*f, 16*f, pcolors, scale(pointer, f))
    files[f"tick@{f}x"] = xpm("tick", 16*f, 14*f, tcolors, scale(tick, f))
    files[f"tick-disabled@{f}x"] = xpm("tick_disabled", 16*f, 14*f, tdis, scale(tick, f))
import os
d = sys.argv[1]
for n, t in files.items():
    open(os.path.join(d, n + ".xpm"), "w").write(t)
