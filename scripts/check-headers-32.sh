#!/usr/bin/env bash
# Compiles every public header as C11 and C++20, for 64-bit and with -m32, so that the
# records' fixed 32-bit layout (static asserts in qvdlg_layout.h) is proven on every CI run.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
for h in $(cd include && find . -name '*.h' | sort); do
  echo "#include \"${h#./}\"" >> "$tmp/all.h"
done
printf '#include "all.h"\nint main(void) { return 0; }\n' > "$tmp/c.c"
cp "$tmp/c.c" "$tmp/cpp.cpp"
for arch in -m64 -m32; do
  gcc $arch -std=c11 -Wall -Werror -pedantic -Iinclude -I"$tmp" -fsyntax-only "$tmp/c.c"
  g++ $arch -std=c++20 -Wall -Werror -Iinclude -I"$tmp" -fsyntax-only "$tmp/cpp.cpp"
done
echo "public headers: C11 and C++20 compile for -m64 and -m32; 32-bit record layouts hold"
