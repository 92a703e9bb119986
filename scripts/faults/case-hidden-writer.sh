#!/usr/bin/env bash
# Another user's writer that the program cannot see: the program runs as one user, a second user
# appends 4 x 1000 bytes with 3 s pauses. The lease is refused (not the owner) and the writer's
# descriptors cannot be read, so the file must stay steady for the set time before it prints: whole.
source "$(dirname "$0")/lib.sh"
fault_begin hidden-writer
operator=trelvo-fault-op
writer=trelvo-fault-wr
fault_user "$operator"
fault_user "$writer"
chmod 0777 "$F/base"
folder=$FAULT_TAG
fault_folder "$folder"
chmod 0777 "$F/base/$folder"
name="slow-$FAULT_TAG.prn"
for c in A B C D; do head -c 1000 /dev/zero | tr '\0' "$c"; done >"$F/expected/$name"

fault_canary_start "$operator"
fault_start "$operator"
sleep 2
fault_as "$writer" sh -c 'exec 3>"$1"; for c in A B C D; do head -c 1000 /dev/zero | tr "\0" "$c" >&3; sleep 3; done' \
    sh "$F/base/$folder/$name"
fault_check "printed after the writer ended" fault_wait_for 40 eval '[ "$(fault_job_count "$name")" -ge 1 ]'
sleep 2
fault_check "printed once" test "$(fault_job_count "$name")" -eq 1
fault_check "printed whole" fault_expect_whole "$name"
fault_end
