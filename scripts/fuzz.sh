#!/usr/bin/env bash
# Builds every libFuzzer target under fuzz/ with clang (ASan, UBSan) and runs each for a
# bounded time from a copy of its seed corpus (fuzz/NAME/corpus/), so the repository's
# corpus stays as committed. A new target is a folder fuzz/NAME/ with its sources and a
# corpus/ folder; nothing else needs to change.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [build-dir, default build-fuzz]
# FUZZ_ONLY="NAME ..." runs just those targets (folder names under fuzz/).
# Stops at the first target that finds something and names the reproducer: replay it with
# BUILD/fuzz/fuzz_NAME FILE, and turn it into a regression test in the normal suite.
# Exit status: 0 when every target ran clean; 1 when one found a crash, a leak or a hang,
# 2 when the build failed.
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
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp
for target_dir in fuzz/*/; do
    name=$(basename "$target_dir")
    if [ -n "${FUZZ_ONLY:-}" ] && [[ " $FUZZ_ONLY " != *" $name "* ]]; then
        continue
    fi
    binary="$dir/fuzz/fuzz_$name"
    [ -x "$binary" ] || continue
    work="$dir/fuzz-corpus/$name"
    artifacts="$dir/fuzz-artifacts/$name/"
    mkdir -p "$work" "$artifacts"
    [ -d "$target_dir/corpus" ] && cp -n "$target_dir"/corpus/* "$work"/ 2>/dev/null || true
    echo "== fuzz_$name for ${seconds}s"
    if ! "$binary" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -artifact_prefix="$artifacts" \
        -print_final_stats=1 "$work" >"$dir/fuzz-$name.log" 2>&1; then
        tail -40 "$dir/fuzz-$name.log" >&2
        reproducer=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$dir/fuzz-$name.log" | tail -1)
        echo "fuzz_$name found a problem; log: $dir/fuzz-$name.log" >&2
        echo "reproducer: ${reproducer:-none written (see the log)}" >&2
        [ -n "$reproducer" ] && echo "replay: $binary $reproducer" >&2
        exit 1
    fi
    grep -E 'stat::number_of_executed_units|cov:' "$dir/fuzz-$name.log" | tail -2
done
exit 0
