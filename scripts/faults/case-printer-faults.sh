#!/usr/bin/env bash
# Printer faults: the print server stopped in the middle of a cycle and started again, a queue
# disabled then enabled, and jobs the printer aborts in a folder that follows its jobs to the printer.
# All on a scheduler of the case's own (the system one is never touched). For each: the files stay
# while the fault lasts, the condition is reported once as it begins and once as it ends, and after
# recovery every file is printed exactly once. Prints per sub-case the files lost and the duplicate
# print-outs; fails on any. Runs from run.sh, or standalone with the sub-cases to run as arguments
# (server-stopped queue-disabled job-aborted) and run.sh's environment.
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/faults/lib.sh
source "$here/lib.sh"

fault_begin printer-faults
cups="$F/cups"
prefix="${FAULT_TAG}q"
cupsd_pid=""
mkdir -p "$F/stage"

cups_tool() {
    CUPS_SERVER="$cups/cups.sock" "$@"
}

scheduler_up() {
    [ "$(cups_tool lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

cupsd_start() {
    cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" &
    cupsd_pid=$!
    fault_wait_for 10 scheduler_up
}

cupsd_stop() {
    [ -n "$cupsd_pid" ] || return 0
    kill -TERM "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
    cupsd_pid=""
}

trap 'fault_stop >/dev/null 2>&1; cupsd_stop; fault_cleanup' EXIT

# Three capture queues; jobs stay in the scheduler's memory once done, so they can be followed.
bash "$here/../private-cupsd.sh" "$cups" 3 "$prefix" >/dev/null || exit 1
sed -i 's/^PreserveJobHistory No$/PreserveJobHistory Yes/' "$cups/cupsd.conf"
install -m 0700 "$here/../cups-abort-backend" /usr/lib/cups/backend/trelvo-abort
cupsd_start || { echo "  the case's scheduler did not come up"; exit 1; }
TRELVO_CUPS_CAPTURE_DIR="$cups/capture"
FAULT_CUPS_SERVER="$cups/cups.sock"

# --- the figures of one sub-case
lost=0
duplicates=0
files=()
tally() {
    local name got
    for name in "${files[@]}"; do
        got=$(fault_job_count "$name")
        if [ "$got" -lt 1 ]; then
            lost=$((lost + 1))
            echo "  $name: never printed"
        elif [ "$got" -gt 1 ]; then
            duplicates=$((duplicates + got - 1))
            echo "  $name: $got print-outs"
        fi
    done
}

report() {
    echo "  figures: case $1: files ${#files[@]}, files lost $lost, duplicate print-outs $duplicates"
    [ "$lost" -eq 0 ] && [ "$duplicates" -eq 0 ] || FAULT_FAILURES=$((FAULT_FAILURES + 1))
    lost=0
    duplicates=0
    files=()
}

# drop FOLDER NAME [BYTES]: a file appears whole in the folder, as a producer that renames it in.
drop() {
    if [ $# -gt 2 ]; then
        head -c "$3" /dev/urandom >"$F/stage/$2"
    else
        printf 'file %s\n' "$2" >"$F/stage/$2"
    fi
    mv "$F/stage/$2" "$F/base/$1/$2"
    files+=("$2")
}

# Every file not printed yet is still in FOLDER.
kept() {
    local name ok=0
    for name in "${files[@]}"; do
        if [ "$(fault_job_count "$name")" -eq 0 ] && [ ! -e "$F/base/$1/$name" ]; then
            echo "  $name: gone without a print-out"
            ok=1
        fi
    done
    return $ok
}

printed_none() {
    local name
    for name in "${files[@]}"; do
        [ "$(fault_job_count "$name")" -eq 0 ] || return 1
    done
}

folder_empty() {
    [ -z "$(find "$F/base/$1" -type f)" ]
}

queue_empty() {
    [ "$(cups_tool lpstat -o "$1" 2>/dev/null | wc -l)" -eq 0 ]
}

# The log of the running sub-case only.
log_mark=0
mark_log() {
    log_mark=$(fault_log | wc -l)
}
log_count() {
    fault_log | tail -n "+$((log_mark + 1))" | grep -cF -- "$1"
}
log_count_is() {
    [ "$(log_count "$1")" -eq "$2" ]
}

recover() {
    fault_wait_for 30 folder_empty "$1" || echo "  files left in $1: $(find "$F/base/$1" -type f | wc -l)"
    if ! fault_wait_for 10 queue_empty "$2"; then
        echo "  jobs left on $2:"
        cups_tool lpstat -l -o "$2" | sed 's/^/    /'
    fi
}

# --- 1. The print server stops while a cycle hands a large file over, and starts again.
case_server_stopped() {
    local queue="${prefix}1" i claim step="between two files"
    TRELVO_CUPS_RAW_QUEUE=$queue fault_folder STOP
    mark_log
    fault_start
    drop STOP "stop-big-$FAULT_RUN.prn" $((30 * 1024 * 1024))
    for i in 1 2 3; do drop STOP "stop$i-$FAULT_RUN.prn"; done
    claim="$F/base/.trelvo-claims/STOP/stop-big-$FAULT_RUN.prn"
    for ((i = 0; i < 1000; i++)); do
        if grep -q '^job' "$claim" 2>/dev/null; then
            step="while a large file was being handed over"
            break
        fi
        sleep 0.01
    done
    cupsd_stop
    echo "  print server stopped $step"
    for i in 4 5 6; do drop STOP "stop$i-$FAULT_RUN.prn"; done
    sleep 5
    fault_check "files not printed stay in the folder while the server is down" kept STOP
    fault_check "the files dropped meanwhile wait" test -e "$F/base/STOP/stop6-$FAULT_RUN.prn"
    fault_check "the server's absence is reported once" log_count_is "PROBLEM: queue $queue gives no state" 1
    cupsd_start || echo "  the case's scheduler did not come up again"
    recover STOP "$queue"
    fault_check "its return ends the condition once" fault_wait_for 5 log_count_is "PROBLEM ENDED: queue $queue gives no state" 1
    fault_check "the condition was not reported again" log_count_is "PROBLEM: queue $queue gives no state" 1
    tally
    fault_stop
    report server-stopped
}

# --- 2. The queue is disabled: jobs wait in it, and the files, followed to the printer, stay.
case_queue_disabled() {
    local queue="${prefix}2" i
    TRELVO_CUPS_RAW_QUEUE=$queue fault_folder DISABLED 1 0 0 1
    cups_tool cupsdisable "$queue"
    mark_log
    fault_start
    for i in 1 2 3 4; do drop DISABLED "disabled$i-$FAULT_RUN.prn"; done
    sleep 5
    fault_check "nothing comes out of the disabled queue" printed_none
    fault_check "the files stay in the folder" kept DISABLED
    fault_check "the stopped queue is reported once" log_count_is "PROBLEM: queue $queue stopped" 1
    cups_tool cupsenable "$queue"
    recover DISABLED "$queue"
    fault_check "enabling it ends the condition once" fault_wait_for 5 log_count_is "PROBLEM ENDED: queue $queue stopped" 1
    fault_check "the condition was not reported again" log_count_is "PROBLEM: queue $queue stopped" 1
    tally
    fault_stop
    report queue-disabled
}

# --- 3. The printer aborts every job; the operator mends it and asks for the files again by touching them.
case_job_aborted() {
    local queue="${prefix}3" i name
    cups_tool lpadmin -p "$queue" -v trelvo-abort:/ -o printer-error-policy=abort-job
    TRELVO_CUPS_RAW_QUEUE=$queue fault_folder ABORTED 1 0 0 1
    mark_log
    fault_start
    for i in 1 2 3; do drop ABORTED "aborted$i-$FAULT_RUN.prn"; done
    for name in "${files[@]}"; do
        fault_wait_for 20 log_count_is "PROBLEM: file $F/base/ABORTED/$name not printed to the end" 1 ||
            echo "  $name: no abort reported"
    done
    sleep 3
    fault_check "nothing was printed" printed_none
    fault_check "the files whose jobs were aborted stay" kept ABORTED
    for name in "${files[@]}"; do
        fault_check "the abort of $name is reported once" \
            log_count_is "PROBLEM: file $F/base/ABORTED/$name not printed to the end" 1
    done
    cups_tool lpadmin -p "$queue" -v "trelvo-capture:$TRELVO_CUPS_CAPTURE_DIR"
    for name in "${files[@]}"; do touch "$F/base/ABORTED/$name"; done
    recover ABORTED "$queue"
    for name in "${files[@]}"; do
        fault_check "the print-out of $name ends its condition once" fault_wait_for 5 \
            log_count_is "PROBLEM ENDED: file $F/base/ABORTED/$name not printed to the end" 1
    done
    tally
    fault_stop
    report job-aborted
}

subcases=("$@")
[ ${#subcases[@]} -gt 0 ] || subcases=(server-stopped queue-disabled job-aborted)
for subcase in "${subcases[@]}"; do
    case "$subcase" in
    server-stopped) case_server_stopped ;;
    queue-disabled) case_queue_disabled ;;
    job-aborted) case_job_aborted ;;
    *) echo "unknown sub-case $subcase" >&2; exit 2 ;;
    esac
done
fault_end
