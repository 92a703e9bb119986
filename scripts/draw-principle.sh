#!/usr/bin/env bash
# Draws data/ap_principle.jpg, the principle picture of the Basic Setup tab (needs ImageMagick).
set -euo pipefail
cd "$(dirname "$0")/.."

font=Liberation-Sans
bold=Liberation-Sans-Bold
arrow() { # x1 y1 x2 y2: a line with a head at x2,y2 pointing right
  printf -- "-draw 'line %d,%d %d,%d' -draw 'polygon %d,%d %d,%d %d,%d' " \
    "$1" "$2" "$3" "$4" "$3" "$4" $(($3 - 9)) $(($4 - 5)) $(($3 - 9)) $(($4 + 5))
}

programs=(Accounting "Label system" "Scan station")
folders=(LASER LABELS COLOR)
printers=("Laser (CUPS)" "Label printer" "Colour printer")
files=("invoice.pdf" "label.zpl" "photo.jpg")

cmd="convert -size 755x340 xc:'#f4f1e8' -font $font -pointsize 13 -stroke '#33414e' -strokewidth 1.5"
cmd+=" -fill '#dfe9f3' -draw 'roundrectangle 240,28 470,326 10,10'"
cmd+=" -stroke none -fill '#1d2b38' -font $bold -pointsize 14 -annotate +252+50 'Base directory  /srv/trelvo/'"
cmd+=" -font $font -pointsize 12 -fill '#3b4a58' -annotate +20+24 'Programs write files' -annotate +600+24 'Printers'"
cmd+=" -pointsize 11 -annotate +252+314 'LASER.pdf put here moves into LASER/'"
for i in 0 1 2; do
  y=$((78 + i * 82))
  cmd+=" -stroke '#33414e' -strokewidth 1.5 -fill '#ffffff' -draw 'roundrectangle 18,$y 168,$((y + 46)) 6,6'"
  cmd+=" -fill '#fbe7a1' -draw 'polygon 270,$y 300,$y 306,$((y + 6)) 440,$((y + 6)) 440,$((y + 52)) 270,$((y + 52))'"
  cmd+=" -fill '#ffffff' -draw 'roundrectangle 590,$y 738,$((y + 46)) 6,6'"
  cmd+=" -fill '#c9d3dc' -draw 'rectangle 602,$((y + 12)) 628,$((y + 34))'"
  cmd+=" -fill '#b5482f' -stroke '#b5482f' -strokewidth 2 $(arrow 170 $((y + 23)) 266 $((y + 26)))"
  cmd+=" -fill '#2f7d3f' -stroke '#2f7d3f' $(arrow 442 $((y + 26)) 586 $((y + 23)))"
  cmd+=" -stroke none -fill '#1d2b38' -font $bold -pointsize 13 -annotate +30+$((y + 28)) '${programs[$i]}'"
  cmd+=" -annotate +282+$((y + 26)) '${folders[$i]}/'"
  cmd+=" -annotate +636+$((y + 28)) '${printers[$i]}'"
  cmd+=" -font $font -pointsize 11 -fill '#5a4a1a' -annotate +282+$((y + 44)) '${files[$i]}'"
done
cmd+=" -font $font -pointsize 11 -fill '#b5482f' -annotate +178+66 'write'"
cmd+=" -fill '#2f7d3f' -annotate +480+58 'Trelvo prints,' -annotate +480+71 'then deletes or archives'"
cmd+=" -fill '#3b4a58' -annotate +482+314 'folders checked every few seconds'"
cmd+=" -quality 90 data/ap_principle.jpg"
eval "$cmd"
