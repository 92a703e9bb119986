# Sourced by scripts/test.sh: a virtual X display with a window manager for the x11 tests.
# Exports DISPLAY; appends the server's and the manager's PIDs to `services`.
x11_display=99
while [ -e "/tmp/.X11-unix/X$x11_display" ] || [ -e "/tmp/.X$x11_display-lock" ]; do
  x11_display=$((x11_display + 1))
done
Xvfb ":$x11_display" -screen 0 1280x1024x24 -nolisten tcp >/tmp/trelvo-xvfb.log 2>&1 &
services+=($!)
export DISPLAY=":$x11_display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY" >&2; cat /tmp/trelvo-xvfb.log >&2; exit 1; }

# The manager sets _NET_ACTIVE_WINDOW and the client list the window port reads.
openbox --sm-disable >/tmp/trelvo-openbox.log 2>&1 &
services+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
  || { echo "openbox did not start on $DISPLAY" >&2; exit 1; }
