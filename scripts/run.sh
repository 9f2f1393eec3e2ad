#!/usr/bin/env bash
# The main job: builds the library and the demo host and runs it.
# Without a display it writes the headless sample (or gallery) to ./out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
dir=${QV_BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF
cmake --build "$dir" -j "$(nproc)"
mkdir -p out
if [ -x "$dir/apps/qvdemo/qvdemo" ]; then
  if [ -n "${DISPLAY:-}" ]; then exec "$dir/apps/qvdemo/qvdemo" "$@"; fi
  exec "$dir/apps/qvdemo/qvdemo" --gallery out/gallery "$@"
fi
exec "$dir/apps/sample/qvsample" out/sample.png
