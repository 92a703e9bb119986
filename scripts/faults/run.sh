#!/usr/bin/env bash
# The fault script: replays every scripts/faults/case-*.sh against the real built binary, as root
# (cases make temporary users and mounts). Each case prints its figures; exits non-zero on any failure.
#   TRELVO_BINARY  the program (default build/app/trelvo)
#   arguments      case names to run (e.g. links), default all
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/../.."

if [ "$(id -u)" -ne 0 ]; then
    echo "faults: skipped: run as root (the cases create users and mounts)" >&2
    exit 77
fi
export TRELVO_BINARY="${TRELVO_BINARY:-$PWD/build/app/trelvo}"
if [ ! -x "$TRELVO_BINARY" ]; then
    echo "faults: no program at $TRELVO_BINARY: build first (scripts/build.sh)" >&2
    exit 1
fi

services=()
cleanup() { for pid in "${services[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT
# The print server and its capture queues: those of the test run when it set them up (left as they
# are, since other tests print on them meanwhile), else set up here.
if [ -z "${TRELVO_CUPS_RAW_QUEUE:-}" ] || [ -z "${TRELVO_CUPS_CAPTURE_DIR:-}" ] || ! lpstat -p "$TRELVO_CUPS_RAW_QUEUE" >/dev/null 2>&1; then
    # shellcheck source=/dev/null
    source scripts/test-env/cups.sh || exit 1
fi

cases=()
if [ $# -gt 0 ]; then
    for name in "$@"; do cases+=("$here/case-$name.sh"); done
else
    cases=("$here"/case-*.sh)
fi

passed=0
failed=0
for case in "${cases[@]}"; do
    name="$(basename "$case" .sh)"
    echo "== ${name#case-}"
    start=$SECONDS
    if timeout 300 bash "$case"; then
        passed=$((passed + 1))
        echo "   passed in $((SECONDS - start)) s"
    else
        failed=$((failed + 1))
        echo "   FAILED in $((SECONDS - start)) s"
    fi
done
echo "faults: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
