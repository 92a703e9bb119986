#!/usr/bin/env bash
# Every file printed exactly once: a removal that keeps failing after the print, SIGKILL at each step of
# a large raw job and of a multi-copy job, and two and three instances on one base directory with one
# of them killed mid-run. Prints per case the files lost and the duplicate print-outs; fails on any.
# Runs standalone as root (`bash scripts/faults/case-exactly-once.sh [full] [removal kills shared2
# shared3]`) or from run.sh. By default (what the test suite runs) the files are small and few; "full"
# uses a 200 MB raw job, 20 MB copies and 500 files on the shared base directory.
set -uo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
quick=1
if [ "${1:-}" = full ]; then
    quick=0
    shift
fi
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(removal kills shared2 shared3)
large_mb=$([ $quick = 1 ] && echo 20 || echo 200)
multi_mb=$([ $quick = 1 ] && echo 4 || echo 20)
shared_files=$([ $quick = 1 ] && echo 40 || echo 500)
removal_seconds=$([ $quick = 1 ] && echo 35 || echo 60)

TRELVO_BINARY=${TRELVO_BINARY:-$root/build/app/trelvo}
if [ -z "${TRELVO_CUPS_RAW_QUEUE:-}" ]; then
    services=()
    # shellcheck source=/dev/null
    source "$root/scripts/test-env/cups.sh" || exit 1
fi
# shellcheck source=scripts/faults/lib.sh
source "$root/scripts/faults/lib.sh"
capture=$TRELVO_CUPS_CAPTURE_DIR
queue=$TRELVO_CUPS_RAW_QUEUE
tag="x$(printf '%x%x' $$ "$(date +%s)")"
work=$(mktemp -d /tmp/trelvo-exactly-once.XXXXXX)
chmod 0755 "$work"
declare -A node_pid=()
failures=0

cleanup() {
    local n
    for n in "${!node_pid[@]}"; do kill -KILL "${node_pid[$n]}" 2>/dev/null; done
    chattr -R -i "$work" 2>/dev/null
    rm -rf "$work"
    rm -f "$capture"/*"$tag"*
}
trap cleanup EXIT

le32() {
    local v=$1
    printf "\\$(printf '%03o' $((v & 255)))\\$(printf '%03o' $(((v >> 8) & 255)))"
    printf "\\$(printf '%03o' $(((v >> 16) & 255)))\\$(printf '%03o' $(((v >> 24) & 255)))"
}

# node_init NODE BASE: a Trelvo of its own (settings, data directory) on the base directory BASE.
node_init() {
    local d="$work/node$1"
    mkdir -p "$d"/{home,config/Morvantis,runtime,start/PrinterConfigs} "$2"
    chmod 0700 "$d/runtime"
    printf '[General]\nBaseDirectory=%s/\nFrequency=1\nStartMinimized=0\nPrintFileDelete=1\nNoStopOnError=1\n%s\n' \
        "$2" 'LogDate=1
LogTime=1
LogFileName=1
LogNumberOfFiles=0
LogPrinterPath=0
UseAdobe=0
LogMaxSize=1000
ClaimTakeOverSeconds=8' >"$d/config/Morvantis/Trelvo.conf"
}

# node_folder NODE BASE FOLDER COPIES: the folder and its printer record (raw capture queue).
node_folder() {
    mkdir -p "$2/$3"
    {
        printf '%s' "$queue"
        head -c $((256 - ${#queue})) /dev/zero
        le32 "$4"
        head -c $((512 - 260)) /dev/zero
    } >"$work/node$1/start/PrinterConfigs/$3.tcf"
}

node_start() {
    local d="$work/node$1"
    (
        cd "$d/start" || exit 1
        exec env -i PATH=/usr/bin:/bin HOME="$d/home" XDG_CONFIG_HOME="$d/config" XDG_RUNTIME_DIR="$d/runtime" \
            QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$TRELVO_BINARY"
    ) >>"$d/program.out" 2>&1 &
    node_pid[$1]=$!
}

node_kill() {
    kill -KILL "${node_pid[$1]}" 2>/dev/null
    wait "${node_pid[$1]}" 2>/dev/null
    unset "node_pid[$1]"
}

node_stop() {
    kill -TERM "${node_pid[$1]}" 2>/dev/null
    wait "${node_pid[$1]}" 2>/dev/null
    unset "node_pid[$1]"
}

node_log_count() {
    grep -cF -- "$2" "$work/node$1/start/Trelvo.log" 2>/dev/null
}

node_log_count_is() {
    [ "$(node_log_count "$1" "$2")" -eq "$3" ]
}

# Print-outs of the job titled NAME that reached the capture queue.
printed() {
    local n=0 path job
    for path in "$capture"/*-"$1"; do
        job=${path##*/}
        [[ -e "$path" && "${job%%-*}" =~ ^[0-9]+$ && "${job#*-}" == "$1" ]] && n=$((n + 1))
    done
    echo "$n"
}


# figures CASE NAME COPIES...: each file should have been printed exactly as often as its copies say.
lost=0
duplicates=0
tally() {
    local got
    got=$(printed "$1")
    if [ "$got" -lt "$2" ]; then
        lost=$((lost + 1))
        echo "  $1: $got of $2 print-outs"
    elif [ "$got" -gt "$2" ]; then
        duplicates=$((duplicates + got - $2))
        echo "  $1: $got print-outs for $2 copies"
    fi
}

report() {
    echo "case $1: files $2, files lost $lost, duplicate print-outs $duplicates"
    [ "$lost" -eq 0 ] && [ "$duplicates" -eq 0 ] || failures=$((failures + 1))
    lost=0
    duplicates=0
}

check() {
    local what=$1
    shift
    if "$@"; then echo "  ok: $what"; else echo "  FAILED: $what"; failures=$((failures + 1)); fi
}

# --- 1. The removal fails after the print: one job, one report, removed once the folder is writable.
case_removal() {
    local base="$work/base1" name="removal-$tag.prn"
    node_init 1 "$base"
    node_folder 1 "$base" P 1
    echo "removal" >"$base/P/$name"
    chattr +i "$base/P"
    node_start 1
    sleep "$removal_seconds"
    check "one print-out while the removal fails" [ "$(printed "$name")" -eq 1 ]
    check "the failed removal is reported once" [ "$(node_log_count 1 "couldn't be moved or deleted")" -eq 1 ]
    chattr -i "$base/P"
    check "the file is removed once the folder can be written" fault_wait_for 15 test ! -e "$base/P/$name"
    # The log line follows the removal by a moment.
    check "the end of the condition is reported" fault_wait_for 10 node_log_count_is 1 "was printed before and is now removed" 1
    tally "$name" 1
    node_stop 1
    report removal-fails 1
}

# kill_at NODE CLAIM STEP: SIGKILL once the claim file shows the step (a regular expression).
kill_at() {
    if fault_wait_for 60 grep -qE "$3" "$2" 2>/dev/null; then
        node_kill "$1"
    else
        echo "  step '$3' never seen"
        node_kill "$1"
    fi
}

# --- 2. SIGKILL at each step of a large raw job and of a 3-copy job; a restart prints what is missing.
case_kills() {
    local base="$work/base2" files=0 step name claim copies mb folder locked
    node_init 2 "$base"
    node_folder 2 "$base" BIG 1
    node_folder 2 "$base" MULTI 3
    # A step marked "locked" runs with the folder unwritable, so the kill comes after the print and
    # during the failing removal; the folder is writable again for the restart.
    for kill_point in "BIG 1 $large_mb ^sending" "BIG 1 $large_mb ^job" "BIG 1 $large_mb ^printed locked" \
        "MULTI 3 $multi_mb ^job" "MULTI 3 $multi_mb ^accepted" "MULTI 3 $multi_mb twice" \
        "MULTI 3 $multi_mb ^printed locked"; do
        read -r folder copies mb step locked <<<"$kill_point"
        files=$((files + 1))
        name="kill$files-$tag.prn"
        claim="$base/.trelvo-claims/$folder/$name"
        head -c $((mb * 1024 * 1024)) /dev/urandom >"$work/$name"
        mv "$work/$name" "$base/$folder/$name"
        [ -n "$locked" ] && chattr +i "$base/$folder"
        node_start 2
        if [ "$step" = twice ]; then
            fault_wait_for 120 sh -c 'n=$(grep -c ^accepted "$1" 2>/dev/null); [ "${n:-0}" -ge 2 ]' sh "$claim"
            node_kill 2
        else
            kill_at 2 "$claim" "$step"
        fi
        echo "  killed at '$step' of $name ($copies copies, $mb MB)"
        [ -n "$locked" ] && chattr -i "$base/$folder"
        node_start 2
        fault_wait_for 180 test ! -e "$base/$folder/$name" || echo "  $name still waiting"
        fault_wait_for 60 sh -c '[ "$(lpstat -o "$1" 2>/dev/null | wc -l)" -eq 0 ]' sh "$queue"
        tally "$name" "$copies"
        node_stop 2
    done
    report kill-at-each-step "$files"
}

# --- 3. Several instances on one base directory, files dropped while they run, one killed mid-run.
case_shared() {
    local count=$1 base="$work/base3-$1" i n name
    for ((n = 1; n <= count; n++)); do
        node_init "$count$n" "$base"
        node_folder "$count$n" "$base" S1 1
        node_folder "$count$n" "$base" S2 1
        node_start "$count$n"
    done
    for ((i = 1; i <= shared_files; i++)); do
        name="shared$i-$tag.prn"
        echo "file $i" >"$work/$name"
        mv "$work/$name" "$base/S$((i % 2 + 1))/$name"
        [ $((i % 10)) -eq 0 ] && sleep 0.5
        [ "$i" -eq $((shared_files / 2)) ] && node_kill "${count}1"
    done
    fault_wait_for 300 sh -c '[ -z "$(find "$1/S1" "$1/S2" -type f)" ]' sh "$base" ||
        echo "  files left: $(find "$base/S1" "$base/S2" -type f | wc -l)"
    fault_wait_for 60 sh -c '[ "$(lpstat -o "$1" 2>/dev/null | wc -l)" -eq 0 ]' sh "$queue"
    for ((i = 1; i <= shared_files; i++)); do
        tally "shared$i-$tag.prn" 1
    done
    for ((n = 2; n <= count; n++)); do node_stop "$count$n"; done
    report "$count-instances-one-killed" "$shared_files"
    rm -f "$capture"/*"shared"*"$tag"*
}

for c in "${cases[@]}"; do
    case "$c" in
    removal) case_removal ;;
    kills) case_kills ;;
    shared2) case_shared 2 ;;
    shared3) case_shared 3 ;;
    *) echo "unknown case $c" >&2; exit 2 ;;
    esac
done
[ "$failures" -eq 0 ]
