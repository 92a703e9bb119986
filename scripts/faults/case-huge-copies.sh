#!/usr/bin/env bash
# A record asking for 2 147 483 647 copies prints the most the setup offers (100), once, and says so.
source "$(dirname "$0")/lib.sh"
fault_begin huge-copies
folder=$FAULT_TAG
fault_folder "$folder" 2147483647
name="many-$FAULT_TAG.prn"
printf 'one page\n' | tee "$F/expected/$name" >"$F/base/$folder/$name"

fault_start
fault_check "the file is printed and gone" fault_wait_for 120 eval '[ ! -e "$F/base/$folder/$name" ]'
sleep 4 # later cycles must not print it again
fault_check "exactly 100 copies were spooled" test "$(fault_job_count "$name")" -eq 100
fault_check "every copy arrived whole" fault_expect_whole "$name"
fault_check "the cut is reported" test "$(fault_log_count "2147483647 copies set for folder $folder: printing 100")" -ge 1
# The copies are one input's designed work: measured by the canary only after them.
fault_canary_start
sleep 5
fault_end
