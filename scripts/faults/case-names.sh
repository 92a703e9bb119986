#!/usr/bin/env bash
# File names that are not valid UTF-8: left alone and reported once, not skipped without a word
# every cycle; a name in valid UTF-8 beyond ASCII prints as usual.
source "$(dirname "$0")/lib.sh"
fault_begin names
folder=$FAULT_TAG
fault_folder "$folder"
bad=$(printf 'bad-\377\376-%s.prn' "$FAULT_TAG")
printf 'latin-1 name\n' | tee "$F/expected/bad" >"$F/base/$folder/$bad"
good="grüße-$FAULT_TAG.prn"
printf 'utf-8 name\n' | tee "$F/expected/$good" >"$F/base/$folder/$good"

fault_canary_start
fault_start
fault_check "the UTF-8 name is printed" fault_wait_for 30 eval '[ "$(fault_job_count "$good")" -ge 1 ]'
sleep 5 # more cycles
fault_check "the UTF-8 name arrived whole" fault_expect_whole "$good"
fault_check "the undecodable file is still there, untouched" cmp -s "$F/base/$folder/$bad" "$F/expected/bad"
fault_check "reported once" test "$(fault_log_count "is not valid UTF-8; the file is left alone")" -eq 1
fault_end
