#!/usr/bin/env bash
# The X11 test: starts Xvfb on a free display (no window manager), runs the dialog test
# through the X11 backend with synthetic input, and stops Xvfb by its process ID.
# Usage: scripts/x11-test.sh [build-dir]   (default build-test; CI passes build-ci)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-test}

for tool in Xvfb cmake; do
  command -v "$tool" >/dev/null || { echo "x11-test: $tool is missing (scripts/deps.sh ci installs it)" >&2; exit 1; }
done

# Reuse the tests' build (configured with the sanitizers) and build only the X11 test there.
log=$(mktemp)
if { [ -f "$dir/CMakeCache.txt" ] ||
     cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_BUILD_BENCH=OFF; } >"$log" 2>&1 &&
   cmake --build "$dir" -j "$(nproc)" --target x11_tests >>"$log" 2>&1; then
  rm -f "$log"
else
  cat "$log" >&2
  rm -f "$log"
  echo "x11-test: building x11_dialog_test failed (X11 and Xtst development files are needed)" >&2
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=
stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
  xvfb_pid=
}
trap 'stop_xvfb; rm -rf "$work"' EXIT

# -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  disown "$xvfb_pid"  # stopped by its ID below; no job notice when the test kills it
  for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "x11-test: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "x11-test: Xvfb gave no display within 10 s" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}

export QV_BACKEND=x11
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
passed=0 failed=0
run_case() {  # name, then the test's arguments (QV_X11_TEST_PROGRAM: another test program)
  local name=$1 status=0
  shift
  timeout 60 "$dir/tests/x11/${QV_X11_TEST_PROGRAM:-x11_dialog_test}" "$@" || status=$?
  [ "$status" -eq 124 ] && echo "x11-test: $name did not finish within 60 s" >&2
  if [ "$status" -eq 0 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "x11-test: $name failed" >&2; fi
}

# A dialog driven by synthetic input on its own server.
start_xvfb
run_case "dialog"
stop_xvfb

# The same without MIT-SHM: the plain XPutImage path a remote display takes.
start_xvfb
QV_X11_NO_SHM=1 run_case "dialog without MIT-SHM"
stop_xvfb

# The colour picker: drags in its view and on its strip, then OK.
start_xvfb
run_case "colour picker" --color
stop_xvfb

# The server killed under a running dialog: the dialog ends as Cancel would.
start_xvfb
QV_X11_TEST_XVFB_PID=$xvfb_pid run_case "lost display" --lose-display
stop_xvfb

# Color Resolution: a list changed with a key, OK with Return.
start_xvfb
QV_X11_TEST_PROGRAM=x11_color_res_test run_case "colour resolution"
stop_xvfb

# The adjustment dialogs (Gamma, Local Histo, the channel weights) typed into and confirmed.
start_xvfb
QV_X11_TEST_PROGRAM=x11_adjustment_test run_case "adjustment dialogs"
stop_xvfb

# Remap Intensity and Remap Hue: a curve dragged in the editor, then OK.
start_xvfb
QV_X11_TEST_PROGRAM=x11_remap_test run_case "remap dialogs"
stop_xvfb

# Window Level (a right drag in the viewer, OK) and Customize Palette (a cell added, OK or Close).
start_xvfb
QV_X11_TEST_PROGRAM=x11_level_palette_test run_case "window level and customize palette"
stop_xvfb

# Intensity Detect (a low level typed, OK) and Halftone's short form (a type chosen with keys, OK).
start_xvfb
QV_X11_TEST_PROGRAM=x11_detect_halftone_test run_case "intensity detect and halftone"
stop_xvfb

echo "x11: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
