#!/usr/bin/env bash
# Runs gearhaven in a window: once for two seconds of game time, once to write a screenshot
# read back from the window, and checks that the window opened, the picture was written and
# both runs ended cleanly; and that with a display that cannot be opened it runs headless. Uses xvfb-run (a virtual X display) when installed, else the
# display of the session; exits 77 (skipped) when there is neither.
set -u
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy
# Under the sanitizers: the X11, D-Bus and GL libraries keep allocations until the process
# ends, which LeakSanitizer reports; leaks of our own code are checked by the off-screen tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
# A display that is named but not there: the same game runs headless.
out="$(env -u WAYLAND_DISPLAY DISPLAY=:9999 "$bin" --data-dir "$data" --seconds 5 --speed 50 2>&1)"
if ! grep -q "running headless" <<<"$out" || ! grep -q "gearhaven \[5.0 s\] map 1, coins " <<<"$out"; then
  printf '%s\n' "$out"
  echo "with a display that is not there, the run is not headless"
  exit 1
fi

if command -v xvfb-run >/dev/null 2>&1; then
  runner=(xvfb-run -a -s "-screen 0 1280x1024x24")
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  runner=()
else
  echo "no display and no xvfb-run: skipped"
  exit 77
fi

run() {
  out="$("${runner[@]}" "$bin" --data-dir "$data" "$@" 2>&1)"
  rc=$?
  printf '%s\n' "$out"
  if [ "$rc" -ne 0 ]; then
    echo "gearhaven $* ended with exit code $rc"
    exit 1
  fi
  if ! grep -q "gearhaven: window of" <<<"$out"; then
    echo "gearhaven $*: no window was opened"
    exit 1
  fi
}

run --seconds 2
run --screenshot "$data/window.png" --at 1
if [ "$(head -c 4 "$data/window.png" | tail -c 3)" != "PNG" ]; then
  echo "the window's screenshot is not a PNG picture"
  exit 1
fi
echo "window test passed"
