#!/usr/bin/env bash
# Symbolic links out of the base directory: a stranger's link to a private file in a print folder and
# in the base directory, and a print folder replaced by a stranger's link to another directory. None
# is read, moved, printed or deleted, and each is reported once. A folder that the operator made a
# link to a directory of theirs is still served.
source "$(dirname "$0")/lib.sh"
fault_begin links
stranger=trelvo-fault-links
fault_user "$stranger"

folder=$FAULT_TAG # print folder; a file dropped as "$folder.prn" in the base directory goes there
fault_folder "$folder"
fault_record STOLEN
printf 'secret\n' >"$F/outside/secret.txt"
chmod 0600 "$F/outside/secret.txt"
mkdir "$F/outside/elsewhere"
for n in one two; do printf 'not ours\n' >"$F/outside/elsewhere/$n-$FAULT_TAG.prn"; done

in_folder="$F/base/$folder/link-$FAULT_TAG.prn"
dropped="$F/base/$folder.prn"
stolen="$F/base/STOLEN"
ln -s "$F/outside/secret.txt" "$in_folder"
ln -s "$F/outside/secret.txt" "$dropped"
ln -s "$F/outside/elsewhere" "$stolen"
chown -h "$stranger" "$in_folder" "$dropped" "$stolen"

# The operator's choice: a print folder that is their own link to a directory of theirs.
mkdir "$F/operator-dir"
ln -s "$F/operator-dir" "$F/base/OPERATOR"
fault_record OPERATOR
printf 'operator job\n' | tee "$F/expected/op-$FAULT_TAG.prn" >"$F/operator-dir/op-$FAULT_TAG.prn"
printf 'plain job\n' | tee "$F/expected/plain-$FAULT_TAG.prn" >"$F/base/$folder/plain-$FAULT_TAG.prn"

fault_mark_outside
fault_canary_start
fault_start
fault_check "the plain job and the operator's folder are printed" \
    fault_wait_for 30 eval '[ "$(fault_job_count plain-$FAULT_TAG.prn)" -ge 1 ] && [ "$(fault_job_count op-$FAULT_TAG.prn)" -ge 1 ]'
sleep 5 # more cycles: nothing may change, nothing is reported again

fault_check "the plain job arrived whole" fault_expect_whole "plain-$FAULT_TAG.prn"
fault_check "the operator's job arrived whole" fault_expect_whole "op-$FAULT_TAG.prn"
fault_check "the links are where they were" test -L "$in_folder" -a -L "$dropped" -a -L "$stolen"
for title in "link-$FAULT_TAG.prn" "$folder.prn" "one-$FAULT_TAG.prn" "two-$FAULT_TAG.prn"; do
    fault_check "nothing printed as $title" test "$(fault_job_count "$title")" -eq 0
done
for link in "$in_folder" "$dropped" "$stolen"; do
    fault_check "reported once: ${link#"$F/"}" test "$(fault_log_count "Symbolic link $link is left alone")" -eq 1
done
fault_end
