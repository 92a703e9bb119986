#!/usr/bin/env bash
# "Ask for copies": while the countdown runs, the producer writes the same name again, slowly. The
# file is tested once more after the dialog, so only the whole second version prints.
source "$(dirname "$0")/lib.sh"
fault_begin copies-rewrite
fault_settings WinCopiesCDown=1
folder=$FAULT_TAG
fault_folder "$folder" 1 1 5
name="again-$FAULT_TAG.prn"
for c in E F G H I; do head -c 1000 /dev/zero | tr '\0' "$c"; done >"$F/expected/$name"

fault_canary_start
fault_start
fault_check "the program is cycling" fault_wait_for 20 eval '[ "$(fault_log_count "PRINTED canary-")" -ge 1 ]'
head -c 2000 /dev/zero | tr '\0' V >"$F/base/$folder/.$name"
mv "$F/base/$folder/.$name" "$F/base/$folder/$name"
# The dialog comes up within about a second and counts down 5 s; the second version starts in it
# and is still being written when it closes.
sleep 2
sh -c 'exec 3>"$1"; for c in E F G H I; do head -c 1000 /dev/zero | tr "\0" "$c" >&3; sleep 1.5; done' \
    sh "$F/base/$folder/$name"
fault_check "printed" fault_wait_for 30 eval '[ "$(fault_job_count "$name")" -ge 1 ]'
sleep 2
fault_check "printed once" test "$(fault_job_count "$name")" -eq 1
fault_check "the second version printed whole" fault_expect_whole "$name"
# Each dialog holds the cycle for its countdown by design.
fault_end 10
