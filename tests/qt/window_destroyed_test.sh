#!/usr/bin/env bash
# Destroys the window at X level, as `xdotool windowclose` or a crashing
# window manager does, and checks that the program ends as closing does.
# Usage: window_destroyed_test.sh HOSTMUSTER. Exits 77 (skipped) without
# Xvfb or xdotool.
set -uo pipefail

program=$1
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display, so parallel runs do not collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "skipped: Xvfb did not start"; exit 77; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$program" >"$work/out" 2>"$work/err" </dev/null &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Hostmuster$' | head -n1)
[ -n "$window" ] || { echo "FAIL: the window never appeared: $(cat "$work/err")" >&2; exit 1; }

xdotool windowclose "$window"
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "FAIL: still running 10 s after its window was destroyed" >&2
  exit 1
fi
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status, want 0: $(cat "$work/err")" >&2; exit 1; }
echo "window destroyed test passed"
