# What the benchmarks that run the real program against a private scheduler share; sourced, not run.
# The sourcing script sets `root` (the source tree) first and adds every process it starts to `pids`.

trelvo="$root/build/app/trelvo"
record_tool="$root/build/bench/bench_printer_record"
hz="$(getconf CLK_TCK)"
[ -x "$trelvo" ] && [ -x "$record_tool" ] || { echo "build first (bash scripts/build.sh)" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "needs root (the capture backend runs as root)" >&2; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

exec {tick}<> <(:)
nap() { read -r -t "$1" -u "$tick" || true; }
now_us() { echo "${EPOCHREALTIME/./}"; }
cpu_ms() { # pid -> user + system CPU in ms
    local stat
    read -r -a stat <"/proc/$1/stat"
    echo $(((stat[13] + stat[14]) * 1000 / hz))
}
rss_kb() { # pid -> resident set size in KiB
    awk '/^VmRSS:/ {print $2}' "/proc/$1/status"
}
captured() { # dir prefix -> number of jobs stored under titles starting with prefix
    local jobs=("$1"/*-"$2"*)
    [ -e "${jobs[0]}" ] && echo "${#jobs[@]}" || echo 0
}
wait_captured() { # dir prefix count [seconds]
    local deadline=$((SECONDS + ${4:-120}))
    until [ "$(captured "$1" "$2")" -ge "$3" ]; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "only $(captured "$1" "$2") of $3 jobs '$2' arrived" >&2; return 1; }
        nap 0.05
    done
}
# The body every small raw file shares: 2000 bytes with the file's name on the first line.
small_file_body="$(head -c 1980 < <(yes "raw line of a small print file"))"
make_files() { # dir prefix count -> count small raw files named prefix1 ... prefixcount
    mkdir -p "$1"
    local i
    for ((i = 1; i <= $3; i++)); do
        printf '%-19s\n%s' "$2$i" "$small_file_body" >"$1/$2$i"
    done
}

# Starts a private scheduler with QUEUES capture queues named queue1 ... under DIR and points
# CUPS_SERVER at it; sets cupsd_pid.
start_scheduler() { # dir queues
    bash "$root/scripts/private-cupsd.sh" "$1" "$2" queue
    # Thousands of jobs may wait at once for the capture backend.
    echo "MaxJobs 0" >>"$1/cupsd.conf"
    cupsd -f -c "$1/cupsd.conf" -s "$1/cups-files.conf" &
    cupsd_pid=$!
    pids+=("$cupsd_pid")
    export CUPS_SERVER="$1/cups.sock"
    local deadline=$((SECONDS + 60))
    until [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "the private scheduler did not come up" >&2; exit 1; }
        nap 0.1
    done
}

stop_scheduler() {
    kill -TERM "$cupsd_pid"
    wait "$cupsd_pid" || true
    unset CUPS_SERVER
}

# A user of its own for the program under USER: settings with the base directory USER/base,
# Frequency 1, printed files deleted; the program starts in USER/start, where records and log live.
make_user() { # user
    mkdir -p "$1"/{home,config/Morvantis,runtime,start,base,stage}
    chmod 0700 "$1/runtime"
    cat >"$1/config/Morvantis/Trelvo.conf" <<EOF
[General]
BaseDirectory=$1/base/
Frequency=1
StartMinimized=0
ShowIfPrinting=0
PrintFileDelete=1
PrintFileMoveDir=/tmp
LogDate=1
LogTime=1
LogFileName=1
LogNumberOfFiles=0
LogPrinterPath=0
UseAdobe=0
LogMaxSize=1000
EOF
}

add_folder() { # user folder queue
    mkdir -p "$1/base/$2"
    "$record_tool" "$1/start" "$2" "$3"
}

# Starts the program as USER with the given environment settings and arguments; sets trelvo_pid.
start_trelvo() { # user [VAR=value ...] [-- argument ...]
    local user="$1" settings=() arguments=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
    [ $# -gt 0 ] && shift && arguments=("$@")
    (cd "$user/start" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$user/home" \
        XDG_CONFIG_HOME="$user/config" XDG_RUNTIME_DIR="$user/runtime" "${settings[@]}" \
        "$trelvo" "${arguments[@]}" >"$user/out" 2>&1) &
    trelvo_pid=$!
    pids+=("$trelvo_pid")
}

stop_trelvo() {
    kill -TERM "$trelvo_pid"
    wait "$trelvo_pid" || true
}
