# Helpers for the fault cases: a private directory tree, settings and printer records, the real
# binary started as root or as a user of the case, temporary users and mounts, and the figures.
# Sourced by each scripts/faults/case-*.sh; run.sh exports TRELVO_BINARY and the CUPS queue names.
# shellcheck shell=bash

set -uo pipefail

: "${TRELVO_BINARY:?run through scripts/faults/run.sh}"
: "${TRELVO_CUPS_RAW_QUEUE:?run through scripts/faults/run.sh}"
: "${TRELVO_CUPS_CAPTURE_DIR:?run through scripts/faults/run.sh}"

F=""                  # the case's root: home, config, runtime, start, base, outside
FAULT_NAME=""
FAULT_PID=""          # the running program
FAULT_FAILURES=0
FAULT_RUN=""          # makes this run's file names unique in the capture queue
FAULT_TAG=""          # short form of it, for folder names (letters and digits)
FAULT_READ_OUTSIDE=0
FAULT_DELETED_OUTSIDE=0
FAULT_BYTES_LOST=0
FAULT_BLOCK="0.0"
FAULT_CUPS_SERVER=""  # the scheduler the program prints on, when not the system one
FAULT_NETNS=""        # the network namespace the program runs in, when not the machine's
fault_background=()   # writers and the canary, stopped at the end
fault_mounts=()
fault_users=()
fault_outside_count=0
fault_outside_mark=946684800  # atime given to files outside the base directory: any read moves it

fault_begin() {
    FAULT_NAME="$1"
    FAULT_TAG="x$(printf '%x%x' $$ "$(date +%s)")"
    FAULT_RUN="$1-$FAULT_TAG"
    F=$(mktemp -d "/tmp/trelvo-fault-$1.XXXXXX")
    chmod 0755 "$F"
    mkdir -p "$F"/{home,config/Morvantis,runtime,start/PrinterConfigs,base,outside,expected}
    chmod 0700 "$F/runtime"
    trap fault_cleanup EXIT
    fault_settings
}

fault_cleanup() {
    fault_stop >/dev/null 2>&1
    local pid
    for pid in "${fault_background[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    local i
    for ((i = ${#fault_mounts[@]} - 1; i >= 0; i--)); do
        umount "${fault_mounts[i]}" 2>/dev/null || umount -l "${fault_mounts[i]}" 2>/dev/null
    done
    for i in "${fault_users[@]}"; do
        userdel "$i" >/dev/null 2>&1
    done
    [ -n "$F" ] && rm -rf "$F"
    [ -n "$FAULT_TAG" ] && rm -f "$TRELVO_CUPS_CAPTURE_DIR"/*"$FAULT_TAG"*
}

# fault_settings [KEY=VALUE...]: the settings file, defaults for an unattended run plus the overrides.
fault_settings() {
    local -A values=(
        [BaseDirectory]="$F/base/" [Frequency]=1 [StartMinimized]=0 [ShowIfPrinting]=0
        [PrintFileDelete]=1 [PrintFileMoveDir]=/tmp [LogDate]=1 [LogTime]=1 [LogFileName]=1
        [LogNumberOfFiles]=0 [LogPrinterPath]=0 [UseAdobe]=0 [LogMaxSize]=1000 [NoStopOnError]=1
    )
    local pair
    for pair in "$@"; do
        values[${pair%%=*}]="${pair#*=}"
    done
    {
        echo "[General]"
        for pair in "${!values[@]}"; do
            echo "$pair=${values[$pair]}"
        done
    } >"$F/config/Morvantis/Trelvo.conf"
}

fault_le32() {
    local v=$1
    printf "\\$(printf '%03o' $((v & 255)))\\$(printf '%03o' $(((v >> 8) & 255)))"
    printf "\\$(printf '%03o' $(((v >> 16) & 255)))\\$(printf '%03o' $(((v >> 24) & 255)))"
}

# fault_record FOLDER [COPIES] [ASK_FOR_COPIES] [COUNTDOWN] [FOLLOW_JOB]: the folder's printer record,
# on the raw queue.
fault_record() {
    local folder=$1 copies=${2:-1} ask=${3:-0} countdown=${4:-0} follow=${5:-0}
    local queue=$TRELVO_CUPS_RAW_QUEUE
    {
        printf '%s' "$queue"
        head -c $((256 - ${#queue})) /dev/zero
        fault_le32 "$copies"
        head -c 24 /dev/zero
        printf "\\$(printf '%03o' "$ask")\\$(printf '%03o' "$follow")"
        head -c 2 /dev/zero
        fault_le32 "$countdown"
        head -c $((512 - 292)) /dev/zero
    } >"$F/start/PrinterConfigs/$folder.tcf"
}

# fault_folder NAME [record arguments]: a print folder with its record.
fault_folder() {
    mkdir -p "$F/base/$1"
    fault_record "$@"
}

# fault_start [USER]: the program, offscreen, in its start directory, as root or as USER.
fault_start() {
    local -a as=() server=() network=()
    [ -n "$FAULT_CUPS_SERVER" ] && server=("CUPS_SERVER=$FAULT_CUPS_SERVER")
    [ -n "$FAULT_NETNS" ] && network=(ip netns exec "$FAULT_NETNS")
    if [ $# -gt 0 ]; then
        chown -R "$1" "$F/home" "$F/config" "$F/runtime" "$F/start"
        as=(setpriv "--reuid=$1" "--regid=$(id -g "$1")" --clear-groups --)
    fi
    (
        cd "$F/start" || exit 1
        exec "${network[@]}" env -i PATH=/usr/bin:/bin HOME="$F/home" XDG_CONFIG_HOME="$F/config" XDG_RUNTIME_DIR="$F/runtime" \
            QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8 "${server[@]}" "${as[@]}" "$TRELVO_BINARY"
    ) >"$F/program.out" 2>&1 &
    FAULT_PID=$!
}

# fault_stop: SIGTERM, then up to 10 s; a program that ignores it is a failure of the case.
fault_stop() {
    [ -n "$FAULT_PID" ] || return 0
    kill -TERM "$FAULT_PID" 2>/dev/null
    local i
    for ((i = 0; i < 100; i++)); do
        kill -0 "$FAULT_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$FAULT_PID" 2>/dev/null; then
        kill -KILL "$FAULT_PID" 2>/dev/null
        fault_check "the program ends on SIGTERM within 10 s" false
    fi
    wait "$FAULT_PID" 2>/dev/null
    FAULT_PID=""
}

# fault_kill: the program dies at once, as in a power cut.
fault_kill() {
    kill -KILL "$FAULT_PID" 2>/dev/null
    wait "$FAULT_PID" 2>/dev/null
    FAULT_PID=""
}

# fault_user NAME: a temporary user, removed at the end.
fault_user() {
    userdel "$1" >/dev/null 2>&1
    useradd --system --no-create-home --shell /usr/sbin/nologin "$1" || return 1
    fault_users+=("$1")
}

# fault_as USER COMMAND...: runs a command as USER with umask 0 (its files writable by everyone).
fault_as() {
    local user=$1
    shift
    setpriv "--reuid=$user" "--regid=$(id -g "$user")" --clear-groups -- sh -c 'umask 0; exec "$@"' sh "$@"
}

# fault_tmpfs DIR: another file system mounted on DIR, unmounted at the end.
fault_tmpfs() {
    mkdir -p "$1"
    mount -t tmpfs -o size=256m,mode=0777 tmpfs "$1" || return 1
    fault_mounts+=("$1")
}

# fault_loopfs DIR MEGABYTES [OPTIONS]: an ext4 file system in an image file, mounted on DIR.
fault_loopfs() {
    mkdir -p "$1"
    truncate -s "${2}M" "$F/loop.img" && mkfs.ext4 -q -F "$F/loop.img" &&
        mount -o "loop${3:+,$3}" "$F/loop.img" "$1" || return 1
    chmod 0777 "$1"
    fault_mounts+=("$1")
}

fault_background() {
    fault_background+=("$1")
}

# fault_wait_for SECONDS COMMAND...: polls until the command succeeds; false after the time.
fault_wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Captured jobs of this queue titled NAME: their paths, oldest first.
fault_jobs() {
    local path job
    for path in "$TRELVO_CUPS_CAPTURE_DIR"/*-"$1"; do
        job=${path##*/}
        [[ -e "$path" && "${job%%-*}" =~ ^[0-9]+$ && "${job#*-}" == "$1" ]] && echo "$path"
    done | sort -t- -k1,1n
}

fault_job_count() {
    fault_jobs "$1" | wc -l
}

fault_log() {
    cat "$F/start/Trelvo.log" 2>/dev/null
}

# fault_log_count TEXT: how many log lines contain TEXT.
fault_log_count() {
    fault_log | grep -cF -- "$1"
}

# Files outside the base directory: marked before the run, counted after it.
fault_mark_outside() {
    find "$F/outside" -type f -exec touch -a -d "@$fault_outside_mark" {} +
    fault_outside_count=$(find "$F/outside" -type f | wc -l)
}

fault_measure_outside() {
    FAULT_READ_OUTSIDE=$(find "$F/outside" -type f -printf '%A@\n' | awk -v m="$fault_outside_mark" '$1 > m + 1' | wc -l)
    FAULT_DELETED_OUTSIDE=$((fault_outside_count - $(find "$F/outside" -type f | wc -l)))
}

# fault_expect_whole NAME [PATH...]: NAME's final content (saved in expected/NAME) arrived whole as
# its last job, or is still whole at one of the paths; otherwise the bytes that did not arrive are lost.
fault_expect_whole() {
    local name=$1 expected="$F/expected/$1"
    shift
    local last
    last=$(fault_jobs "$name" | tail -n 1)
    if [ -n "$last" ] && cmp -s "$last" "$expected"; then
        return 0
    fi
    local path
    for path in "$@"; do
        if [ -f "$path" ] && cmp -s "$path" "$expected"; then
            return 0
        fi
    done
    local arrived=0
    [ -n "$last" ] && arrived=$(stat -c %s "$last")
    local lost=$(($(stat -c %s "$expected") - arrived))
    [ "$lost" -gt 0 ] || lost=$(stat -c %s "$expected")
    FAULT_BYTES_LOST=$((FAULT_BYTES_LOST + lost))
    echo "  $name: a job of $arrived bytes arrived in place of $(stat -c %s "$expected")"
    return 1
}

# fault_canary_start [USER]: a file dropped into its own folder every 2 s (owned by USER, the user the
# program runs as, if not root); how late each comes out of the queue shows how long one input held
# up the cycle.
fault_canary_start() {
    fault_folder CANARY
    chmod 0777 "$F/base/CANARY"
    local -a as=()
    [ $# -gt 0 ] && as=(fault_as "$1")
    (
        n=0
        while :; do
            n=$((n + 1))
            name="canary-$FAULT_RUN-$n.prn"
            "${as[@]}" sh -c 'printf "canary %s\n" "$1" >"$2/.$3" && mv "$2/.$3" "$2/$3"' sh "$n" "$F/base/CANARY" "$name"
            echo "$name $(date +%s.%N)" >>"$F/canary.list"
            sleep 2
        done
    ) &
    fault_background "$!"
}

# Longest time a canary waited for its cycle: from its drop to its arrival, or to now if it never came.
fault_measure_block() {
    local now longest=0 name dropped job arrived
    now=$(date +%s.%N)
    [ -f "$F/canary.list" ] || return 0
    while read -r name dropped; do
        job=$(fault_jobs "$name" | head -n 1)
        if [ -n "$job" ]; then
            arrived=$(stat -c %.9Y "$job")
        else
            arrived=$now
            # One still on its way at the end is no block.
            awk -v d="$dropped" -v n="$now" 'BEGIN { exit !(n - d < 4) }' && continue
        fi
        longest=$(awk -v a="$arrived" -v d="$dropped" -v l="$longest" 'BEGIN { w = a - d; print (w > l ? w : l) }')
    done <"$F/canary.list"
    FAULT_BLOCK=$(printf '%.1f' "$longest")
}

# fault_check DESCRIPTION COMMAND...: one expectation of the case.
fault_check() {
    local what=$1
    shift
    if "$@"; then
        echo "  ok: $what"
    else
        echo "  FAILED: $what"
        FAULT_FAILURES=$((FAULT_FAILURES + 1))
    fi
}

# fault_end [MAX_BLOCK_SECONDS]: prints the figures; the case fails on any failed check, any file
# read or deleted outside the base directory, any byte lost, or a block longer than allowed.
fault_end() {
    local allowed=${1:-6}
    fault_stop
    fault_measure_outside
    fault_measure_block
    echo "  figures: files read outside the base directory $FAULT_READ_OUTSIDE, files deleted outside it" \
        "$FAULT_DELETED_OUTSIDE, bytes lost $FAULT_BYTES_LOST, longest cycle block ${FAULT_BLOCK} s"
    [ "$FAULT_READ_OUTSIDE" -eq 0 ] || FAULT_FAILURES=$((FAULT_FAILURES + 1))
    [ "$FAULT_DELETED_OUTSIDE" -eq 0 ] || FAULT_FAILURES=$((FAULT_FAILURES + 1))
    [ "$FAULT_BYTES_LOST" -eq 0 ] || FAULT_FAILURES=$((FAULT_FAILURES + 1))
    awk -v b="$FAULT_BLOCK" -v a="$allowed" 'BEGIN { exit !(b <= a) }' || {
        echo "  FAILED: a cycle was held up longer than $allowed s"
        FAULT_FAILURES=$((FAULT_FAILURES + 1))
    }
    if [ "$FAULT_FAILURES" -ne 0 ]; then
        echo "  --- Trelvo.log ---"
        fault_log | tail -n 30 | sed 's/^/  | /'
    fi
    [ "$FAULT_FAILURES" -eq 0 ]
}
