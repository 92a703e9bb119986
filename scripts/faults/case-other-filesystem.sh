#!/usr/bin/env bash
# The first pass moves a dropped file into its folder; here the folders are on another file system
# (one a link to a mount, one a mount point itself), so the move is a copy. Files still being written
# are not copied ("File not yet moved to directory ...") but moved once complete: nothing is cut.
source "$(dirname "$0")/lib.sh"
fault_begin other-filesystem
linked=l$FAULT_TAG
mounted=m$FAULT_TAG
fault_tmpfs "$F/mnt"
ln -s "$F/mnt" "$F/base/$linked"
fault_record "$linked"
fault_tmpfs "$F/base/$mounted"
fault_record "$mounted"
for folder in "$linked" "$mounted"; do
    for c in A B C D; do head -c 1000 /dev/zero | tr '\0' "$c"; done >"$F/expected/$folder.prn"
done

fault_canary_start
fault_start
sleep 2
pids=()
for folder in "$linked" "$mounted"; do
    sh -c 'exec 3>"$1"; for c in A B C D; do head -c 1000 /dev/zero | tr "\0" "$c" >&3; sleep 1.5; done' \
        sh "$F/base/$folder.prn" &
    pids+=("$!")
    fault_background "$!"
done
wait "${pids[@]}"
for folder in "$linked" "$mounted"; do
    fault_check "$folder.prn printed" fault_wait_for 30 eval '[ "$(fault_job_count "$folder.prn")" -ge 1 ]'
done
sleep 2
for folder in "$linked" "$mounted"; do
    fault_check "$folder.prn printed once" test "$(fault_job_count "$folder.prn")" -eq 1
    fault_check "$folder.prn printed whole" fault_expect_whole "$folder.prn"
done
fault_check "the move waited for the writer" \
    test "$(fault_log_count "File not yet moved to directory")" -ge 1
fault_end
