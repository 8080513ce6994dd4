#!/usr/bin/env bash
# Draws the PNG icons from the same shapes as html-pelvo.svg (this ImageMagick reads no SVG, so the
# drawing is repeated in its own drawing language). Run by hand after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
drawing='
stroke-linejoin round
fill #fdfdf8 stroke #2b4a6f stroke-width 2
path "M12 4 H40 L52 16 V58 a2 2 0 0 1 -2 2 H12 a2 2 0 0 1 -2 -2 V6 a2 2 0 0 1 2 -2 Z"
fill #d8e2ee
path "M40 4 V14 a2 2 0 0 0 2 2 H52"
fill none stroke #9aa9bb stroke-linecap round
line 16,12 34,12
line 16,18 30,18
line 16,50 46,50
line 16,55 38,55
stroke #c8102e stroke-width 4
polyline 22,26 14,34 22,42
polyline 40,26 48,34 40,42
stroke #3a8d3a
line 34,24 28,44'
for size in 48 128 256; do
  # Drawn at 256 and scaled down, so small sizes are smooth.
  convert -size 256x256 xc:none -draw "scale 4,4 $drawing" -resize "${size}x${size}" \
    -define png:exclude-chunks=date,time "png32:html-pelvo-${size}.png"
done
