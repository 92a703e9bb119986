#!/usr/bin/env bash
# A text of 10 MB on one line prints in seconds (the preview on screen takes only what it can show),
# the other folders go on, and SIGTERM ends the program even while such a text prints.
source "$(dirname "$0")/lib.sh"
fault_begin long-text
folder=$FAULT_TAG
fault_folder "$folder"
name="long-$FAULT_TAG.txt"
head -c 10000000 /dev/zero | tr '\0' 'x' >"$F/base/$folder/.$name"

fault_canary_start
fault_start
sleep 3
dropped=$SECONDS
mv "$F/base/$folder/.$name" "$F/base/$folder/$name"
fault_check "the text is printed and gone" fault_wait_for 120 eval '[ ! -e "$F/base/$folder/$name" ]'
echo "  figures: 10 MB on one line printed in $((SECONDS - dropped)) s"
fault_check "reported printed" fault_wait_for 5 eval '[ "$(fault_log_count "PRINTED $name")" -eq 1 ]'

# Again, ended while it prints: the program ends once the print-out in hand is done (no longer
# than the print itself), and the file is either printed whole and gone or still there whole.
again="again-$FAULT_TAG.txt"
head -c 10000000 /dev/zero | tr '\0' 'y' | tee "$F/expected/$again" >"$F/base/$folder/.$again"
mv "$F/base/$folder/.$again" "$F/base/$folder/$again"
sleep 3
stopped=$SECONDS
kill -TERM "$FAULT_PID"
fault_check "SIGTERM ends the program mid-print" fault_wait_for 60 eval '! kill -0 "$FAULT_PID" 2>/dev/null'
echo "  figures: ended $((SECONDS - stopped)) s after SIGTERM"
wait "$FAULT_PID" 2>/dev/null
FAULT_PID=""
if [ -e "$F/base/$folder/$again" ]; then
    fault_check "the text stopped mid-print is still whole" cmp -s "$F/base/$folder/$again" "$F/expected/$again"
else
    fault_check "the text stopped mid-print was printed" test "$(fault_log_count "PRINTED $again")" -eq 1
fi
# Printing 10 MB is the input's own work; the canary waits for it.
fault_end 30
