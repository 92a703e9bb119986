#!/bin/sh
# The systemd units as installed must pass systemd-analyze verify without a single complaint.
#   verify-units.sh SOURCE_DIR LAUNCHER       exit 77 (skipped) where systemd is not installed
set -eu
command -v systemd-analyze >/dev/null || { echo "systemd-analyze not installed: skipped"; exit 77; }
source_dir=$1
launcher=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/user" "$work/system" "$work/runtime"
chmod 700 "$work/runtime"
sed "s|@TRELVO_LAUNCHER@|$launcher|" "$source_dir/packaging/trelvo-user.service.in" > "$work/user/trelvo.service"
sed "s|@TRELVO_LAUNCHER@|$launcher|" "$source_dir/packaging/trelvo-system.service.in" > "$work/system/trelvo.service"

status=0
check() {
  # verify exits 0 on many faults it only warns about: any line naming the unit counts as a failure.
  if ! "$@" > "$work/out" 2>&1 || grep -q 'trelvo.service' "$work/out"; then
    cat "$work/out"
    status=1
  fi
}
check systemd-analyze verify "$work/system/trelvo.service"
check env XDG_RUNTIME_DIR="$work/runtime" systemd-analyze --user verify "$work/user/trelvo.service"
[ "$status" -eq 0 ] && echo "both units verified"
exit "$status"
