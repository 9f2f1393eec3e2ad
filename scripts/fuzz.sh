#!/usr/bin/env bash
# Builds every libFuzzer target under fuzz/ with clang (ASan, UBSan) and runs each for a
# bounded time from a copy of its seed corpus (fuzz/NAME/corpus/), so the repository's
# corpus stays as committed. A new target is a folder fuzz/NAME/ with its sources and a
# corpus/ folder; nothing else needs to change.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [build-dir, default build-fuzz]
# Exit status: 0 when every target ran clean; 1 when one found a crash (its input is in
# BUILD/fuzz-artifacts/NAME/), 2 when the build failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=${2:-build-fuzz}
jobs=${FUZZ_BUILD_JOBS:-8}

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_FUZZ=ON \
    -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF >/dev/null || exit 2
cmake --build "$dir" -j "$jobs" --target fuzz_all || exit 2

export QV_BACKEND=headless
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
status=0
for target_dir in fuzz/*/; do
    name=$(basename "$target_dir")
    binary="$dir/fuzz/fuzz_$name"
    [ -x "$binary" ] || continue
    work="$dir/fuzz-corpus/$name"
    artifacts="$dir/fuzz-artifacts/$name/"
    mkdir -p "$work" "$artifacts"
    [ -d "$target_dir/corpus" ] && cp -n "$target_dir"/corpus/* "$work"/ 2>/dev/null || true
    echo "== fuzz_$name for ${seconds}s"
    if ! "$binary" -max_total_time="$seconds" -artifact_prefix="$artifacts" -print_final_stats=1 "$work" \
        >"$dir/fuzz-$name.log" 2>&1; then
        echo "fuzz_$name found a problem; see $dir/fuzz-$name.log and $artifacts" >&2
        tail -40 "$dir/fuzz-$name.log" >&2
        status=1
    else
        grep -E 'stat::number_of_executed_units|cov:' "$dir/fuzz-$name.log" | tail -2
    fi
done
exit $status
