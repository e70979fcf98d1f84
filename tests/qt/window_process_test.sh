#!/usr/bin/env bash
# The window program's command line and its start without a display, run as
# a user runs it. Usage: window_process_test.sh HOSTMUSTER VERSION
set -uo pipefail

program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run NAME STATUS ENV... -- ARGS...: runs the program with a clean display
# environment plus ENV, and checks its exit status.
run() {
  local name=$1 want=$2
  shift 2
  local env_args=()
  while [ "$1" != "--" ]; do env_args+=("$1"); shift; done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
    "${env_args[@]}" "$program" "$@" >"$work/out" 2>"$work/err" </dev/null
  local got=$?
  [ "$got" -eq "$want" ] || fail "$name: exit status $got, want $want ($(cat "$work/err"))"
}

one_line_on_stderr() {
  local name=$1 pattern=$2
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: want one line on stderr, got: $(cat "$work/err")"
  grep -q -- "$pattern" "$work/err" || fail "$name: stderr lacks '$pattern': $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$name: wrote to stdout: $(cat "$work/out")"
}

# Answers come before any display is looked for.
run help 0 -- --help
head -n1 "$work/out" | grep -qx 'usage: hostmuster \[--help\] \[--version\] \[FILE\]' ||
  fail "help: first line is '$(head -n1 "$work/out")'"
[ ! -s "$work/err" ] || fail "help: wrote to stderr"

run version 0 -- --version
[ "$(cat "$work/out")" = "hostmuster $version" ] || fail "version: '$(cat "$work/out")'"

run "unknown option" 2 QT_QPA_PLATFORM=offscreen -- --verbose
one_line_on_stderr "unknown option" "unknown argument '--verbose'"

run "help, short" 0 -- -h
head -n1 "$work/out" | grep -q '^usage: hostmuster' || fail "-h: '$(head -n1 "$work/out")'"

run "two files" 2 QT_QPA_PLATFORM=offscreen -- a.hostmuster.json b.json
one_line_on_stderr "two files" "one list file at a time, not also 'b.json'"

run "control characters" 2 -- $'--a\nb'
one_line_on_stderr "control characters" '--a\\x0ab'

# No display: one line and status 1, never the toolkit's abort.
run "no display" 1 --
one_line_on_stderr "no display" "no display found"

run "x11 asked, no display" 1 QT_QPA_PLATFORM=xcb --
one_line_on_stderr "x11 asked, no display" "no display found"

if [ ! -e /tmp/.X11-unix/X4242 ]; then
  run "display that is not there" 1 DISPLAY=:4242 --
  one_line_on_stderr "display that is not there" "cannot open the display :4242"
fi

# A platform that needs no display opens the window and keeps it open.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
  timeout 2 "$program" >"$work/out" 2>"$work/err" </dev/null
status=$?
[ "$status" -eq 124 ] || fail "offscreen: ended with status $status before it was closed ($(cat "$work/err"))"

# A file made to break the reader is refused in the window, which stays
# open: a number past a double must not end the program.
printf '1e400' >"$work/huge.hostmuster.json"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
  timeout 2 "$program" "$work/huge.hostmuster.json" >"$work/out" 2>"$work/err" </dev/null
status=$?
[ "$status" -eq 124 ] || fail "1e400: ended with status $status before it was closed ($(cat "$work/err"))"

# Settings that are a FIFO: the window opens on its defaults without
# waiting for a writer, and leaves the FIFO as it was.
mkdir -p "$work/config/Hostmuster"
mkfifo "$work/config/Hostmuster/Hostmuster.conf"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
  XDG_CONFIG_HOME="$work/config" \
  timeout 3 "$program" >"$work/out" 2>"$work/err" </dev/null &
window=$!
sleep 1
# A writer finds a reader only if the window is blocked opening the FIFO.
if timeout 1 bash -c 'echo x >"$1"' _ "$work/config/Hostmuster/Hostmuster.conf"; then
  fail "settings FIFO: the window opened it for reading"
fi
wait "$window"
status=$?
[ "$status" -eq 124 ] || fail "settings FIFO: ended with status $status before it was closed ($(cat "$work/err"))"
[ -p "$work/config/Hostmuster/Hostmuster.conf" ] || fail "settings FIFO: replaced"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "window process tests passed"
