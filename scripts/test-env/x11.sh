# Sourced by scripts/test.sh: a virtual X display with a window manager for the x11 tests.
# Exports DISPLAY; appends the server's and the manager's PIDs to `services`.
# A slow or busy machine gets a minute and a second try for each, and a manager that will not run on
# one server gets a fresh server on another display; every failure prints the program's log.

x11_display_answers() { xdpyinfo >/dev/null 2>&1; }
x11_manager_answers() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]; }

# x11_start NAME CHECK COMMAND...: starts COMMAND in the background until CHECK holds, two tries of
# 60 s; its PID goes to `services` and `x11_started`.
x11_start() {
  local name="$1" check="$2" log="/tmp/trelvo-$1.log"
  shift 2
  : >"$log"
  local attempt pid
  for attempt in 1 2; do
    "$@" >>"$log" 2>&1 &
    pid=$!
    for _ in $(seq 600); do
      if "$check"; then
        services+=("$pid")
        x11_started=$pid
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    echo "$name did not come up on $DISPLAY (try $attempt); its log:" >&2
    cat "$log" >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  return 1
}

x11_up=false
x11_display=99
for x11_server_try in 1 2; do
  while [ -e "/tmp/.X11-unix/X$x11_display" ] || [ -e "/tmp/.X$x11_display-lock" ]; do
    x11_display=$((x11_display + 1))
  done
  export DISPLAY=":$x11_display"
  if ! x11_start xvfb x11_display_answers Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp; then
    x11_display=$((x11_display + 1))
    continue
  fi
  x11_server=$x11_started
  # The manager sets _NET_ACTIVE_WINDOW and the client list the window port reads.
  if x11_start openbox x11_manager_answers openbox --sm-disable; then
    x11_up=true
    break
  fi
  echo "a fresh X server for the window manager (try $x11_server_try)" >&2
  kill "$x11_server" 2>/dev/null || true
  wait "$x11_server" 2>/dev/null || true
  x11_display=$((x11_display + 1))
done
$x11_up || exit 1
