#!/usr/bin/env bash
# What one small raw file costs against the size of the print server. For a private scheduler with
# 4 and with 1000 queues (started here, on its own socket): FILES small raw files printed with
# `lp -o raw` and the same number drained from a print folder by the real program (Frequency 1) into
# the same queue; per file the time beyond the designed pauses and its ratio to lp, the CPU of the
# client and of the scheduler, and the program's CPU while idle. Needs root and a build:
#   bash bench/print-server-size.sh [FILES [IDLE_SECONDS]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
files="${1:-40}"
idle_seconds="${2:-30}"
# The scan cycle pumps this long before each file; everything else between two files is cost.
file_pause_ms=300
[ "$files" -ge 3 ] || { echo "FILES must be at least 3" >&2; exit 2; }
source "$root/bench/lib.sh"

declare -A row
measure() { # queues
    local queues="$1" dir="$work/server-$1" queue="queue$1"
    start_scheduler "$dir" "$queues"
    local capture="$dir/capture"

    # lp, one process per file, as a script would print them.
    make_files "$work/lp-$queues" "lp-$queues-" "$files"
    local s0 s1 t0 t1
    s0="$(cpu_ms "$cupsd_pid")"
    t0="$(now_us)"
    /usr/bin/time -f '%U %S' -o "$work/lp-time" bash -c \
        'for f in "$@"; do lp -d "$0" -o raw -t "$(basename "$f")" "$f" >/dev/null; done' \
        "$queue" "$work/lp-$queues"/*
    t1="$(now_us)"
    s1="$(cpu_ms "$cupsd_pid")"
    wait_captured "$capture" "lp-$queues-" "$files"
    local lp_cpu
    lp_cpu="$(awk '{printf "%.0f", ($1 + $2) * 1000}' "$work/lp-time")"
    row[lp_ms]="$(awk -v t="$((t1 - t0))" -v n="$files" 'BEGIN {printf "%.1f", t / 1000 / n}')"
    row[lp_cpu]="$(awk -v c="$lp_cpu" -v n="$files" 'BEGIN {printf "%.1f", c / n}')"
    row[lp_sched]="$(awk -v c="$((s1 - s0))" -v n="$files" 'BEGIN {printf "%.1f", c / n}')"

    # The program, with one print folder on the queue.
    local user="$work/user-$queues"
    make_user "$user"
    add_folder "$user" RAW "$queue"
    # The window run, offscreen: its designed pauses are what the figures are measured beyond.
    start_trelvo "$user" QT_QPA_PLATFORM=offscreen
    nap 5

    local c0 c1
    c0="$(cpu_ms "$trelvo_pid")"
    s0="$(cpu_ms "$cupsd_pid")"
    t0="$(now_us)"
    nap "$idle_seconds"
    t1="$(now_us)"
    c1="$(cpu_ms "$trelvo_pid")"
    s1="$(cpu_ms "$cupsd_pid")"
    row[idle]="$(awk -v c="$((c1 - c0))" -v t="$((t1 - t0))" 'BEGIN {printf "%.2f", c * 100000 / t}')"
    row[idle_sched]="$(awk -v c="$((s1 - s0))" -v t="$((t1 - t0))" 'BEGIN {printf "%.2f", c * 100000 / t}')"

    # All files appear at once; the program's removal of each marks the end of its print-out.
    make_files "$user/stage" "t-$queues-" "$files"
    c0="$(cpu_ms "$trelvo_pid")"
    s0="$(cpu_ms "$cupsd_pid")"
    mv "$user/stage"/* "$user/base/RAW/"
    local left="$files" removed=() listing
    deadline=$((SECONDS + files + 60))
    while [ "$left" -gt 0 ]; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "the program left $left files (see $user/start/Trelvo.log)" >&2; exit 1; }
        nap 0.005
        listing=("$user/base/RAW"/*)
        [ -e "${listing[0]}" ] || listing=()
        while [ "${#listing[@]}" -lt "$left" ]; do
            removed+=("$(now_us)")
            left=$((left - 1))
        done
    done
    c1="$(cpu_ms "$trelvo_pid")"
    s1="$(cpu_ms "$cupsd_pid")"
    wait_captured "$capture" "t-$queues-" "$files"
    stop_trelvo

    # Between two removals: the pause, then the next file's whole way. A file left for the next
    # cycle adds a countdown to one gap, so the median gap counts.
    row[trelvo_ms]="$(for ((i = 1; i < ${#removed[@]}; i++)); do echo $((removed[i] - removed[i - 1])); done |
        sort -n | awk -v pause="$file_pause_ms" '{gap[NR] = $1} END {printf "%.1f", gap[int((NR + 1) / 2)] / 1000 - pause}')"
    row[trelvo_cpu]="$(awk -v c="$((c1 - c0))" -v n="$files" 'BEGIN {printf "%.1f", c / n}')"
    row[trelvo_sched]="$(awk -v c="$((s1 - s0))" -v n="$files" 'BEGIN {printf "%.1f", c / n}')"
    row[ratio]="$(awk -v a="${row[trelvo_ms]}" -v b="${row[lp_ms]}" 'BEGIN {printf "%.2f", a / b}')"

    stop_scheduler
}

echo "$files raw files of 2000 bytes per size; idle measured over $idle_seconds s at Frequency 1"
line='%7s | %8s %10s %6s | %13s %13s | %8s %8s\n'
printf "$line" "" "per file" "beyond" "pauses" "CPU per file" "(ms)" "idle CPU" "(%)"
printf "$line" queues "Trelvo" "lp -o raw" ratio "Trelvo+cupsd" "lp+cupsd" Trelvo cupsd
for queues in 4 1000; do
    measure "$queues"
    printf "$line" "$queues" "${row[trelvo_ms]}" "${row[lp_ms]}" "${row[ratio]}" \
        "${row[trelvo_cpu]}+${row[trelvo_sched]}" "${row[lp_cpu]}+${row[lp_sched]}" "${row[idle]}" "${row[idle_sched]}"
done
echo "ms per file beyond the ${file_pause_ms} ms pause; ratio = Trelvo / lp (goal <= 1.2, flat); idle in % of one core"
