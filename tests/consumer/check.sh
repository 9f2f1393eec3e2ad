#!/usr/bin/env bash
# Installs a build into a fresh prefix and builds hosts from the installed tree only: the
# CMake host (find_package), the C host (pkg-config) and the program that docs/host-guide.md
# is made of, once with its CMake lines and once with its pkg-config line. Each opens
# Brightness headless under the automation driver and checks the result. Also checks that
# nothing installed points back into the build or source tree.
# Usage: check.sh BUILD_DIR C_COMPILER CXX_COMPILER [EXTRA_FLAGS]
#   EXTRA_FLAGS: compile and link flags of the hosts (the sanitizers of a sanitized build).
set -euo pipefail
build=$(cd "$1" && pwd)
cc=$2
cxx=$3
flags=${4:-}
src=$(cd "$(dirname "$0")/../.." && pwd)
# C programs linked by clang get only the C half of the sanitizer runtime; the library's C++
# needs the other half too.
cflags=$flags
if [ -n "$flags" ] && "$cc" --version | grep -q clang; then cflags="$flags -fsanitize-link-c++-runtime -lstdc++"; fi
here=$src/tests/consumer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
export QV_BACKEND=headless

step() { echo "== $*"; }

step "install into a fresh prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"
libdir=$(dirname "$(find "$prefix" -name 'libqvdlg.so' | head -1)")
for lib in qvdlg qvdialogkernel qvtoolkit qvplatform; do
  soname=$(objdump -p "$libdir/lib$lib.so" | awk '/SONAME/ {print $2}')
  [ -e "$libdir/$soname" ] || { echo "lib$lib: no file for its SONAME '$soname'"; exit 1; }
  [ -f "$libdir/pkgconfig/$lib.pc" ] || { echo "no $lib.pc"; exit 1; }
done
[ -f "$prefix/include/qvdlg/qvdlg.h" ] && [ -f "$prefix/include/qvplatform/qvp_automation.h" ] ||
  { echo "public headers missing"; exit 1; }
if grep -rlI -e "$build" -e "$src/src" -e "$src/include" "$prefix" > "$work/leaks"; then
  echo "installed files that point into the build or source tree:"; cat "$work/leaks"; exit 1
fi

step "CMake host (find_package(qvdlg))"
cmake -S "$here/cmake_host" -B "$work/cmake_host" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" > "$work/cmake_host.log" ||
  { cat "$work/cmake_host.log"; exit 1; }
cmake --build "$work/cmake_host" > "$work/cmake_host_build.log" || { cat "$work/cmake_host_build.log"; exit 1; }
"$work/cmake_host/brightness_host"

export PKG_CONFIG_PATH=$libdir/pkgconfig
pc=$(pkg-config --cflags --libs qvdlg)
step "C host (pkg-config --cflags --libs qvdlg: $pc)"
# shellcheck disable=SC2086
"$cc" -std=c11 -Wall -Wextra -Werror $cflags "$here/brightness_host.c" $pc -Wl,-rpath,"$libdir" -o "$work/c_host"
if ldd "$work/c_host" | grep -q "$build"; then echo "the C host loads libraries from the build tree"; exit 1; fi
"$work/c_host"

step "docs/host-guide.md: its c blocks as one program"
guide=$work/guide
mkdir -p "$guide"
awk '/^```c$/ {on=1; next} /^```/ {on=0} on' "$src/docs/host-guide.md" > "$guide/host.c"
awk '/^```cmake$/ {on=1; next} /^```/ {on=0} on' "$src/docs/host-guide.md" > "$guide/lines.cmake"
sh_line=$(awk '/^```sh$/ {on=1; next} /^```/ {on=0} on' "$src/docs/host-guide.md" | head -1)
{ echo "cmake_minimum_required(VERSION 3.16)"; echo "project(guide_host C)"; cat "$guide/lines.cmake"; } \
  > "$guide/CMakeLists.txt"
cmake -S "$guide" -B "$guide/build" -G Ninja -DCMAKE_C_COMPILER="$cc" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_FLAGS="-Wall -Wextra -Werror $flags" -DCMAKE_EXE_LINKER_FLAGS="$cflags" > "$guide/cmake.log" ||
  { cat "$guide/cmake.log"; exit 1; }
cmake --build "$guide/build" > "$guide/build.log" || { cat "$guide/build.log"; exit 1; }
"$guide/build/host"
# The guide's pkg-config line as written, with this build's compiler and flags.
(cd "$guide" && CC="$cc" eval "${sh_line/#cc /\"\$CC\" -Wall -Wextra -Werror $cflags -Wl,-rpath,$libdir }")
"$guide/host"
step "cpack -G DEB: the libraries, headers, CMake package and pkg-config files"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" > "$work/cpack.log") ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(find "$work/deb" -maxdepth 1 -name '*.deb' | head -1)
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/deb.list"
for f in include/qvdlg/qvdlg.h include/qvtoolkit/qvkernel.h lib/cmake/qvdlg/qvdlgConfig.cmake \
         lib/pkgconfig/qvdlg.pc "lib/libqvdlg.so.$(cd "$libdir" && ls libqvdlg.so.*.* | head -1 | sed 's/^libqvdlg.so.//')"; do
  grep -q "/usr/$f\$" "$work/deb.list" || { echo "$(basename "$deb") lacks /usr/$f"; exit 1; }
done
echo "$(basename "$deb"): $(wc -l < "$work/deb.list") entries"
echo "consumer checks passed"
