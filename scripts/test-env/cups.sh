# Test environment: a CUPS scheduler with two capture queues whose backend keeps every job's bytes.
# Sourced by scripts/test.sh (root, fresh Debian 12, no systemd). Exports for the tests:
#   TRELVO_CUPS_RAW_QUEUE       queue without a driver: the backend receives each job's bytes unchanged
#   TRELVO_CUPS_FILTERED_QUEUE  queue with the generic PostScript driver: documents pass CUPS' filters
#   TRELVO_CUPS_CAPTURE_DIR     where both queues store each job as "<job id>-<title>"; a file appears
#                               only once the job is complete (written under a hidden name, then renamed)
# Queue names and the capture directory may be preset, so several checkouts can test side by side.
# Starts `cupsd -f` only when no scheduler answers, and then appends its PID to `services`.

trelvo_cups_running() {
    [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

trelvo_cups_env() {
    local source_dir
    source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    export TRELVO_CUPS_RAW_QUEUE="${TRELVO_CUPS_RAW_QUEUE:-trelvo-raw}"
    export TRELVO_CUPS_FILTERED_QUEUE="${TRELVO_CUPS_FILTERED_QUEUE:-trelvo-filtered}"
    export TRELVO_CUPS_CAPTURE_DIR="${TRELVO_CUPS_CAPTURE_DIR:-/var/tmp/trelvo-capture}"

    if [ "$(id -u)" -ne 0 ]; then
        echo "cups.sh: installing the capture backend needs root" >&2
        return 1
    fi
    mkdir -p "$TRELVO_CUPS_CAPTURE_DIR"
    install -m 0700 "$source_dir/scripts/cups-capture-backend" /usr/lib/cups/backend/trelvo-capture

    if ! trelvo_cups_running; then
        mkdir -p /run/cups
        cupsd -f &
        services+=($!)
        local tries=0
        until trelvo_cups_running; do
            tries=$((tries + 1))
            if [ "$tries" -gt 100 ]; then
                echo "cups.sh: cupsd did not come up" >&2
                return 1
            fi
            sleep 0.1
        done
    fi

    local uri="trelvo-capture:$TRELVO_CUPS_CAPTURE_DIR"
    lpadmin -p "$TRELVO_CUPS_RAW_QUEUE" -E -v "$uri"
    lpadmin -p "$TRELVO_CUPS_FILTERED_QUEUE" -E -v "$uri" -m drv:///sample.drv/generic.ppd
}

trelvo_cups_env
