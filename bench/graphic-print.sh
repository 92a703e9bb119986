#!/usr/bin/env bash
# Bitmap printing of a 6000 x 9000 PNG and a 20-page fax TIFF against lp of the same files on the
# CUPS capture queues: time until the job is captured, peak memory (/usr/bin/time -v), job size,
# pages and images of the job. Needs the capture queues of scripts/test-env/cups.sh and a build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
raw="${TRELVO_CUPS_RAW_QUEUE:?start the capture queues first (source scripts/test-env/cups.sh)}"
filtered="${TRELVO_CUPS_FILTERED_QUEUE:-}"
capture="${TRELVO_CUPS_CAPTURE_DIR:?start the capture queues first}"
bench="$root/build/bench/bench_graphic_print"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tag="$(date +%s%N)"

png="$work/poster-$tag.png"
tif="$work/fax-$tag.tif"
convert -size 6000x9000 gradient:navy-orange -depth 8 -type TrueColor "$png"
pages=()
for i in $(seq 1 20); do
  convert -size 1728x2200 xc:white -fill black -pointsize 90 -annotate +150+300 "Fax page $i" \
    -draw "rectangle 150,500 1578,2000" -monochrome "$work/page-$i.png"
  pages+=("$work/page-$i.png")
done
convert "${pages[@]}" -compress Group4 -units PixelsPerInch -density 204x196 "$tif"

peak_mb() { awk -F': ' '/Maximum resident set size/ {printf "%.0f", $2 / 1024}' "$1"; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
wait_for_job() { # title -> path of the captured job
  for _ in $(seq 1 3000); do
    for f in "$capture"/*-"$1"; do [ -e "$f" ] && { echo "$f"; return; }; done
    sleep 0.02
  done
  echo "job '$1' never arrived" >&2; return 1
}
describe() { # path -> "pages images" for a PDF, "- -" otherwise
  if pdfinfo "$1" >/dev/null 2>&1; then
    echo "$(pdfinfo "$1" | awk '/^Pages:/ {print $2}') $(pdfimages -list "$1" | tail -n +3 | wc -l)"
  else
    echo "- -"
  fi
}

printf '%-22s %-26s %10s %9s %12s %6s %7s\n' file way "ms" "peak MB" "job bytes" pages images
for file in "$png" "$tif"; do
  name="$(basename "$file")"
  /usr/bin/time -v -o "$work/time" "$bench" "$raw" "$capture" "$file" > "$work/out"
  job="$(sed -n 's/.* job=//p' "$work/out")"
  ms="$(sed -n 's/.*captured_ms=\([0-9]*\).*/\1/p' "$work/out")"
  read -r npages nimages < <(describe "$job")
  printf '%-22s %-26s %10s %9s %12s %6s %7s\n' "${name%%-*}${name##*[0-9]}" "bitmap printing ($raw)" \
    "$ms" "$(peak_mb "$work/time")" "$(stat -c %s "$job")" "$npages" "$nimages"

  for queue in "$raw" $filtered; do
    title="lp $queue $name"
    start="$(now_ms)"
    /usr/bin/time -v -o "$work/time" lp -s -d "$queue" -t "$title" "$file"
    job="$(wait_for_job "$title")"
    ms=$(( $(now_ms) - start ))
    read -r npages nimages < <(describe "$job")
    printf '%-22s %-26s %10s %9s %12s %6s %7s\n' "${name%%-*}${name##*[0-9]}" "lp ($queue)" \
      "$ms" "$(peak_mb "$work/time")" "$(stat -c %s "$job")" "$npages" "$nimages"
  done
done
echo "decoded PNG: 6000 x 9000 x 4 bytes = $(( 6000 * 9000 * 4 / 1048576 )) MB; lp's peak is the client's only"
