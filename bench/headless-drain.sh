#!/usr/bin/env bash
# Throughput without a window: FILES small raw files spread over FOLDERS print folders, all on one
# queue of a private scheduler (started here, on its own socket), drained by the real program started
# with --headless (Frequency 1), beside a tight `lp -o raw` loop over the same number of files into
# the same queue. Prints both rates, their ratio (goal >= 0.8) and the program's memory before,
# halfway and after. Needs root and a build:
#   bash bench/headless-drain.sh [FILES [FOLDERS]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
files="${1:-5000}"
folders="${2:-50}"
[ "$folders" -ge 1 ] && [ "$files" -ge "$folders" ] || { echo "need FILES >= FOLDERS >= 1" >&2; exit 2; }
source "$root/bench/lib.sh"
per_folder=$((files / folders))
files=$((per_folder * folders))
queue=queue1

remaining() { # user -> files still in the print folders
    find "$1/base"/F* -maxdepth 1 -type f | wc -l
}
rate() { # files microseconds -> files per second
    awk -v n="$1" -v t="$2" 'BEGIN {printf "%.1f", n * 1000000 / t}'
}

start_scheduler "$work/server" 4
capture="$work/server/capture"

# The program's files, staged folder by folder; lp gets files of the same size.
user="$work/user"
make_user "$user"
for ((k = 1; k <= folders; k++)); do
    add_folder "$user" "F$k" "$queue"
    make_files "$user/stage/F$k" "t-F$k-" "$per_folder"
done
make_files "$work/lp" "lp-" "$files"

# lp, one process per file, as tight as a shell loop gets.
t0="$(now_us)"
/usr/bin/time -f '%U %S' -o "$work/lp-time" bash -c \
    'for f in "$@"; do lp -d "$0" -o raw -t "${f##*/}" "$f" >/dev/null; done' "$queue" "$work/lp"/*
t1="$(now_us)"
lp_us=$((t1 - t0))
lp_cpu_ms="$(awk '{printf "%.0f", ($1 + $2) * 1000}' "$work/lp-time")"
wait_captured "$capture" "lp-" "$files" 600

# The program: every file appears at once; done when the last one is removed after printing.
start_trelvo "$user" -- --headless
nap 5
rss_start="$(rss_kb "$trelvo_pid")"
c0="$(cpu_ms "$trelvo_pid")"
t0="$(now_us)"
for ((k = 1; k <= folders; k++)); do
    mv "$user/stage/F$k"/* "$user/base/F$k/"
done
rss_half=""
deadline=$((SECONDS + files + 120))
while left="$(remaining "$user")" && [ "$left" -gt 0 ]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "the program left $left files (see $user/start/Trelvo.log)" >&2; exit 1; }
    [ -n "$rss_half" ] || [ "$left" -gt $((files / 2)) ] || rss_half="$(rss_kb "$trelvo_pid")"
    nap 0.05
done
t1="$(now_us)"
c1="$(cpu_ms "$trelvo_pid")"
rss_end="$(rss_kb "$trelvo_pid")"
trelvo_us=$((t1 - t0))
wait_captured "$capture" "t-F" "$files" 600
printed="$(grep -c ' PRINTED t-F' "$user/start/Trelvo.log" || true)"
stop_trelvo
stop_scheduler

lp_rate="$(rate "$files" "$lp_us")"
trelvo_rate="$(rate "$files" "$trelvo_us")"
echo "$files raw files of 2000 bytes in $folders folders, one queue of a private scheduler"
printf '%-22s %10s %12s %14s\n' "" "files/s" "seconds" "CPU ms/file"
printf '%-22s %10s %12s %14s\n' "lp -o raw loop" "$lp_rate" "$(awk -v t="$lp_us" 'BEGIN {printf "%.1f", t / 1e6}')" \
    "$(awk -v c="$lp_cpu_ms" -v n="$files" 'BEGIN {printf "%.2f", c / n}')"
printf '%-22s %10s %12s %14s\n' "trelvo --headless" "$trelvo_rate" "$(awk -v t="$trelvo_us" 'BEGIN {printf "%.1f", t / 1e6}')" \
    "$(awk -v c="$((c1 - c0))" -v n="$files" 'BEGIN {printf "%.2f", c / n}')"
echo "ratio (trelvo / lp rate): $(awk -v a="$trelvo_rate" -v b="$lp_rate" 'BEGIN {printf "%.2f", a / b}') (goal >= 0.8)"
echo "trelvo RSS KiB: start $rss_start, halfway $rss_half, end $rss_end; PRINTED lines in the log: $printed of $files"
echo "jobs captured: lp $(captured "$capture" lp-), trelvo $(captured "$capture" t-F)"
