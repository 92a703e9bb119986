#!/usr/bin/env bash
# Writes the configuration of a private CUPS scheduler under DIR, with COUNT raw capture queues named
# PREFIX1 ... PREFIXCOUNT; it starts nothing. Start it yourself, so you own its PID:
#   cupsd -f -c DIR/cupsd.conf -s DIR/cups-files.conf
# and reach it with CUPS_SERVER=DIR/cups.sock. It listens on that socket only, logs every request to
# DIR/log/access_log (one line per IPP operation), and its queues keep each job as "<job id>-<title>"
# in DIR/capture. Needs root, like scripts/test-env/cups.sh, whose capture backend it uses.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 DIR COUNT [PREFIX]" >&2
    exit 2
fi
dir="$(mkdir -p "$1" && cd "$1" && pwd)"
count="$2"
prefix="${3:-queue}"
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

install -m 0700 "$source_dir/scripts/cups-capture-backend" /usr/lib/cups/backend/trelvo-capture
mkdir -p "$dir"/{root,spool/tmp,state,cache,log,capture}
# The scheduler hands the spool to its unprivileged user for filters and backends.
chmod 0755 "$dir"
chmod 0710 "$dir/spool"
chgrp lp "$dir/spool" "$dir/spool/tmp"
chmod 1770 "$dir/spool/tmp"

cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir/root
RequestRoot $dir/spool
TempDir $dir/spool/tmp
StateDir $dir/state
CacheDir $dir/cache
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
EOF

cat >"$dir/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel warn
AccessLogLevel all
MaxLogSize 0
Browsing No
WebInterface No
DefaultAuthType Basic
PreserveJobHistory No
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

{
    echo "NextPrinterId $((count + 1))"
    for i in $(seq 1 "$count"); do
        cat <<EOF
<Printer $prefix$i>
PrinterId $i
Info $prefix$i
DeviceURI trelvo-capture:$dir/capture
State Idle
StateTime 0
Type 4
Accepting Yes
Shared No
JobSheets none none
QuotaPeriod 0
PageLimit 0
KLimit 0
OpPolicy default
ErrorPolicy stop-printer
</Printer>
EOF
    done
} >"$dir/root/printers.conf"
chmod 0600 "$dir/root/printers.conf"
