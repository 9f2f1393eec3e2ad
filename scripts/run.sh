#!/usr/bin/env bash
# The main job: builds the library and the demo host and runs it.
# Without a display it writes the headless gallery to out/gallery (index.html).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
dir=${QV_BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF
cmake --build "$dir" -j "$(nproc)"
mkdir -p out
demo="$dir/apps/qvdemo/qvdemo"
if [ -x "$demo" ]; then
  # On a display: the launcher (arguments go to qvdemo, e.g. an image). Exit code 6 means
  # the display cannot be used (or this build has no X11 backend): fall back to the gallery.
  if [ -n "${DISPLAY:-}" ] && [ "${QV_BACKEND:-}" != headless ]; then
    rc=0
    "$demo" "$@" || rc=$?
    [ "$rc" -ne 6 ] && exit "$rc"
    echo "run.sh: no usable display; writing the gallery to out/gallery instead" >&2
  fi
  "$demo" --gallery out/gallery
  echo "open out/gallery/index.html"
  exit 0
fi
exec "$dir/apps/sample/qvsample" out/sample.png
