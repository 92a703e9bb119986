#!/usr/bin/env bash
# An empty raw file with no start or stop codes is printed (there is nothing to send) and removed
# once, instead of being refused by CUPS and reported every cycle.
source "$(dirname "$0")/lib.sh"
fault_begin empty-raw
folder=$FAULT_TAG
fault_folder "$folder"
name="empty-$FAULT_TAG.prn"
: >"$F/base/$folder/$name"

fault_canary_start
fault_start
fault_check "the empty file is done and gone" fault_wait_for 20 eval '[ ! -e "$F/base/$folder/$name" ]'
sleep 4
fault_check "reported printed once" test "$(fault_log_count "PRINTED $name")" -eq 1
fault_check "no printing error reported" test "$(fault_log_count "ERROR while")" -eq 0
fault_end
