#!/usr/bin/env bash
# Network printers (AppSocket and IPP) named by their host name while the name server never answers:
# each job fails at the connect time-out, naming the host, the files stay, and SIGTERM during a
# look-up ends the program within 5 s. The resolver alone would wait 30 s × 3 tries.
source "$(dirname "$0")/lib.sh"
fault_begin silent-name-server
# A network of the case's own, whose name server takes every question and answers none.
ns="trelvo-$FAULT_TAG"
remove_namespace() {
    ip netns delete "$ns" 2>/dev/null
    rm -rf "/etc/netns/$ns"
}
trap 'fault_cleanup; remove_namespace' EXIT
ip netns add "$ns" || exit 1
ip -n "$ns" link set lo up
ip netns exec "$ns" python3 -c '
import socket
server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
server.bind(("127.0.0.1", 53))
while True:
    server.recv(4096)
' &
fault_background $!
mkdir -p "/etc/netns/$ns"
printf 'nameserver 127.0.0.1\noptions timeout:30 attempts:3\n' >"/etc/netns/$ns/resolv.conf"
FAULT_NETNS=$ns

# One folder on an AppSocket printer, one on an IPP printer, both named by the same host name.
TRELVO_CUPS_RAW_QUEUE=socket://printer.example:9100 fault_folder "S$FAULT_TAG"
TRELVO_CUPS_RAW_QUEUE=ipp://printer.example/ipp/print fault_folder "I$FAULT_TAG"
name="label-$FAULT_TAG.prn"
for folder in "S$FAULT_TAG" "I$FAULT_TAG"; do
    printf 'label\n' | tee "$F/expected/$name" >"$F/base/$folder/$name"
done
stays() { cmp -s "$F/base/S$FAULT_TAG/$name" "$F/expected/$name" && cmp -s "$F/base/I$FAULT_TAG/$name" "$F/expected/$name"; }
started=$SECONDS
fault_start
fault_check "each job fails at the 10 s connect time-out, naming the host" fault_wait_for 60 eval \
    '[ "$(fault_log_count "printer.example cannot be found (no answer within 10 s)")" -ge 1 ] &&
     [ "$(fault_log_count "printer.example cannot be found, no answer within 10 s")" -ge 1 ]'
fault_check "both within 30 s of the start" test $((SECONDS - started)) -le 30
fault_check "the files stay" stays

# The next cycles look the name up again; a stop comes in the middle of one.
sleep 3
stop_sent=$(date +%s%N)
kill -TERM "$FAULT_PID"
wait "$FAULT_PID"
FAULT_PID=""
stop_ms=$((($(date +%s%N) - stop_sent) / 1000000))
echo "  SIGTERM during the look-up: ended after $stop_ms ms"
fault_check "the program ends within 5 s" test "$stop_ms" -le 5000
fault_check "the files still stay" stays
fault_end
