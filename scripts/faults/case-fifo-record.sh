#!/usr/bin/env bash
# A printer record that is a FIFO (or anything but a regular file) is refused at once: the other
# folders go on printing, the file waits, and SIGTERM still ends the program.
source "$(dirname "$0")/lib.sh"
fault_begin fifo-record
folder=$FAULT_TAG
mkdir -p "$F/base/$folder"
mkfifo "$F/start/PrinterConfigs/$folder.tcf"
name="waits-$FAULT_TAG.prn"
printf 'waits for a real record\n' | tee "$F/expected/$name" >"$F/base/$folder/$name"

fault_canary_start
fault_start
fault_check "the folder is reported without settings" fault_wait_for 20 eval '[ "$(fault_log_count "Printer settings are not defined!")" -ge 1 ]'
sleep 6
fault_check "nothing printed from the folder" test "$(fault_job_count "$name")" -eq 0
fault_check "the file waits" cmp -s "$F/base/$folder/$name" "$F/expected/$name"
fault_end
