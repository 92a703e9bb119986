#!/usr/bin/env bash
# A crash while a printed file is copied into an archive on another file system: the program is
# killed while the copy is under way. No file of the final name may be cut short; the file is still
# in its folder, and the next run archives it whole.
source "$(dirname "$0")/lib.sh"
fault_begin archive-crash
fault_loopfs "$F/archive" 200 sync
fault_settings PrintFileDelete=0 "PrintFileMoveDir=$F/archive/"
folder=$FAULT_TAG
fault_folder "$folder"
name="big-$FAULT_TAG.prn"
head -c $((32 * 1024 * 1024)) /dev/urandom >"$F/expected/$name"
cp "$F/expected/$name" "$F/base/$folder/.$name"
mv "$F/base/$folder/.$name" "$F/base/$folder/$name"

# Anything under the archive's final name that is shorter than the file is a cut copy.
cut_in_archive() {
    [ -f "$F/archive/$name" ] && [ "$(stat -c %s "$F/archive/$name")" -lt "$(stat -c %s "$F/expected/$name")" ]
}
copy_under_way() {
    [ -n "$(find "$F/archive" -mindepth 1 -maxdepth 1 -newer "$F/expected/$name" -print -quit)" ]
}

fault_start
fault_check "the archive copy starts" fault_wait_for 60 copy_under_way
fault_kill
fault_check "the crash came before the copy was done" eval '! cmp -s "$F/archive/$name" "$F/expected/$name"'
fault_check "no cut file under the final name after the crash" eval '! cut_in_archive'
fault_check "the file is still whole in its folder or whole in the archive" \
    eval 'cmp -s "$F/base/$folder/$name" "$F/expected/$name" || cmp -s "$F/archive/$name" "$F/expected/$name"'

fault_canary_start
fault_start
fault_check "archived whole on the next run" \
    fault_wait_for 60 eval '[ ! -e "$F/base/$folder/$name" ] && cmp -s "$F/archive/$name" "$F/expected/$name"'
fault_check "no cut file under the final name" eval '! cut_in_archive'
fault_end
