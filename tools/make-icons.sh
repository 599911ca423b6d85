#!/usr/bin/env bash
# Renders the application icon resources/icons/zintaro.svg into the PNG sizes
# that are installed into the hicolor theme. The PNGs are committed, so a
# build never needs a renderer; run this again after changing the SVG.
#
# Needs rsvg-convert (Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."

src=resources/icons/zintaro.svg
sizes=(16 22 24 32 48 64 128 256)

if ! command -v rsvg-convert >/dev/null; then
    echo "rsvg-convert is missing (apt-get install librsvg2-bin)" >&2
    exit 1
fi

for size in "${sizes[@]}"; do
    out=resources/icons/hicolor/${size}x${size}/zintaro.png
    mkdir -p "$(dirname "$out")"
    rsvg-convert --width "$size" --height "$size" --format png --output "$out" "$src"
    echo "$out"
done
