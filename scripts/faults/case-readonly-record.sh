#!/usr/bin/env bash
# Running as root, a read-only printer record counts as missing, as it does for any other user: the
# folder's file stays until the record is writable again.
source "$(dirname "$0")/lib.sh"
fault_begin readonly-record
folder=$FAULT_TAG
fault_folder "$folder"
chmod 0444 "$F/start/PrinterConfigs/$folder.tcf"
name="held-$FAULT_TAG.prn"
printf 'waits for its record\n' | tee "$F/expected/$name" >"$F/base/$folder/$name"

fault_canary_start
fault_start
fault_check "the folder is reported without settings" fault_wait_for 20 eval '[ "$(fault_log_count "Printer settings are not defined!")" -ge 1 ]'
sleep 3
fault_check "nothing printed while the record is read-only" test "$(fault_job_count "$name")" -eq 0
fault_check "the file waits" cmp -s "$F/base/$folder/$name" "$F/expected/$name"
chmod 0644 "$F/start/PrinterConfigs/$folder.tcf"
fault_check "printed once the record is writable" fault_wait_for 20 eval '[ "$(fault_job_count "$name")" -ge 1 ]'
fault_check "it arrived whole" fault_expect_whole "$name"
fault_end
