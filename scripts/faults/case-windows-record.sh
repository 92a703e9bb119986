#!/usr/bin/env bash
# A record copied from Windows: escape codes with bytes of its code page are sent as stored; a
# damaged printer name with control bytes reaches the log only as visible text.
source "$(dirname "$0")/lib.sh"
fault_begin windows-record
codes=$FAULT_TAG
fault_folder "$codes"
printf '\351[27]E' | dd of="$F/start/PrinterConfigs/$codes.tcf" bs=1 seek=100 conv=notrunc status=none
printf '\247[12]' | dd of="$F/start/PrinterConfigs/$codes.tcf" bs=1 seek=200 conv=notrunc status=none
name="framed-$FAULT_TAG.prn"
printf 'body' >"$F/base/$codes/$name"
printf '\351\033E''body''\247\014' >"$F/expected/$name"

damaged=D$FAULT_TAG
fault_folder "$damaged"
head -c 100 /dev/zero | dd of="$F/start/PrinterConfigs/$damaged.tcf" bs=1 conv=notrunc status=none
printf 'Laser\033[2J\033]0;owned\007\233H' | dd of="$F/start/PrinterConfigs/$damaged.tcf" bs=1 conv=notrunc status=none
stray="stray-$FAULT_TAG.prn"
printf 'kept\n' >"$F/base/$damaged/$stray"

fault_canary_start
fault_start
fault_check "the framed file is printed" fault_wait_for 20 eval '[ "$(fault_job_count "$name")" -ge 1 ]'
fault_check "its codes arrived as stored" fault_expect_whole "$name"
fault_check "the damaged name is reported" fault_wait_for 20 eval '[ "$(fault_log_count "The target printer Laser")" -ge 1 ]'
# Lines end with CR LF; nothing else below 0x20, no DEL and no C1 control may appear.
fault_check "no control character in the log" eval '! fault_log | tr -d "\r" | LC_ALL=C.UTF-8 grep -aqP "[\x{00}-\x{08}\x{0b}-\x{1f}\x{7f}-\x{9f}]"'
fault_check "the file of the damaged folder waits" test -e "$F/base/$damaged/$stray"
fault_end
