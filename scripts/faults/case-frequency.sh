#!/usr/bin/env bash
# A stored Frequency far out of range neither stops the cycles nor overflows the countdown: the
# smallest number runs a cycle every second, the largest is kept to the setup's 9999 seconds.
source "$(dirname "$0")/lib.sh"
fault_begin frequency
fault_settings Frequency=-2147483648
fault_canary_start
fault_start
sleep 12
fault_check "cycles keep running after the first" test "$(fault_job_count "canary-$FAULT_RUN-4.prn")" -eq 1
fault_end || exit 1
fault_cleanup

fault_begin frequency-huge
fault_settings Frequency=2147483647
fault_folder "$FAULT_TAG"
name="first-$FAULT_TAG.prn"
printf 'first cycle\n' | tee "$F/expected/$name" >"$F/base/$FAULT_TAG/$name"
FAULT_BLOCK=0.0 # no canary here: with 9999 s between cycles only the first one runs in the case's time
fault_start
fault_check "the first cycle runs" fault_wait_for 20 eval '[ "$(fault_job_count "$name")" -ge 1 ]'
fault_check "the countdown is kept to 9999 s" fault_wait_for 10 grep -qx 'Frequency=9999' "$F/config/Morvantis/Trelvo.conf"
fault_end
