#!/usr/bin/env bash
# Runs gearhaven in a window for two seconds of game time and checks that the window opened
# and the run ended cleanly. Uses xvfb-run (a virtual X display) when installed, else the
# display of the session; exits 77 (skipped) when there is neither.
set -u
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy
# Under the sanitizers: the X11, D-Bus and GL libraries keep allocations until the process
# ends, which LeakSanitizer reports; leaks of our own code are checked by the off-screen tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
if command -v xvfb-run >/dev/null 2>&1; then
  runner=(xvfb-run -a -s "-screen 0 1280x1024x24")
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  runner=()
else
  echo "no display and no xvfb-run: skipped"
  exit 77
fi
out="$("${runner[@]}" "$bin" --seconds 2 --data-dir "$data" 2>&1)"
rc=$?
printf '%s\n' "$out"
if [ "$rc" -ne 0 ]; then
  echo "gearhaven ended with exit code $rc"
  exit 1
fi
if ! grep -q "gearhaven: window of" <<<"$out"; then
  echo "no window was opened"
  exit 1
fi
