#!/usr/bin/env bash
# Under a Turkish locale "scan.tif" is still a picture: it prints as a page (a PDF reaches the
# queue), not as the file's raw bytes.
source "$(dirname "$0")/lib.sh"
fault_begin turkish-locale
# The program started under the Turkish locale (the case's start sets C.UTF-8 before it).
printf '#!/bin/sh\nexec env LC_ALL=tr_TR.UTF-8 LANG=tr_TR.UTF-8 "%s" "$@"\n' "$TRELVO_BINARY" >"$F/trelvo-tr"
chmod 0755 "$F/trelvo-tr"
TRELVO_BINARY="$F/trelvo-tr"
folder=$FAULT_TAG
fault_folder "$folder"
# The measured page an image is laid out on: 300 dpi, A4.
{ fault_le32 300; fault_le32 300; fault_le32 210; fault_le32 297; } |
    dd of="$F/start/PrinterConfigs/$folder.tcf" bs=1 seek=268 conv=notrunc status=none
name="scan-$FAULT_TAG.tif"
python3 - "$F/base/$folder/.$name" <<'PY'
import struct, sys
# An 8 x 8 black-and-white TIFF, uncompressed.
width = height = 8
pixels = bytes([0xAA] * height)
entries = [(256, 3, 1, width), (257, 3, 1, height), (258, 3, 1, 1), (259, 3, 1, 1), (262, 3, 1, 0),
           (273, 4, 1, 8), (277, 3, 1, 1), (278, 3, 1, height), (279, 4, 1, len(pixels))]
ifd = struct.pack('<H', len(entries)) + b''.join(struct.pack('<HHII', *e) for e in entries) + b'\0\0\0\0'
open(sys.argv[1], 'wb').write(b'II*\0' + struct.pack('<I', 8 + len(pixels)) + pixels + ifd)
PY
mv "$F/base/$folder/.$name" "$F/base/$folder/$name"

fault_canary_start
fault_start
fault_check "the picture is printed as a page" fault_wait_for 30 eval '[ "$(fault_job_count "Trelvo bitmap printout: $name")" -eq 1 ]'
fault_check "and gone" fault_wait_for 5 eval '[ ! -e "$F/base/$folder/$name" ]'
sleep 3 # a raw job would have arrived by now
fault_check "no raw copy of the TIFF reached the queue" test "$(fault_job_count "$name")" -eq 0
fault_check "the log names it printed" test "$(fault_log_count "PRINTED $name")" -eq 1
fault_end
