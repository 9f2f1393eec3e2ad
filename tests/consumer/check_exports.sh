#!/usr/bin/env bash
# libqvdlg exports exactly the twenty functions qvdlg.h declares, and no library exports
# the C++ runtime's template copies. Usage: check_exports.sh BUILD_DIR
set -euo pipefail
build=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
exported() { nm -D --defined-only "$1" | awk '{print $3}' | grep -vxE '_edata|_end|__bss_start|_init|_fini' | sort; }
lib=$(find "$build/src/qvdlg" -name 'libqvdlg.so' | head -1)
declared=$(grep -oE '\bQ_Dlg[A-Za-z]+\(' "$src/include/qvdlg/qvdlg.h" | tr -d '(' | sort -u)
if ! diff <(echo "$declared") <(exported "$lib") > /tmp/qvdlg_exports.$$; then
  echo "libqvdlg's exports differ from qvdlg.h's declarations (< declared only, > exported only):"
  cat /tmp/qvdlg_exports.$$; rm -f /tmp/qvdlg_exports.$$; exit 1
fi
rm -f /tmp/qvdlg_exports.$$
[ "$(echo "$declared" | wc -l)" -eq 20 ] || { echo "qvdlg.h declares $(echo "$declared" | wc -l) exports, not 20"; exit 1; }
for l in qvdialogkernel qvtoolkit qvplatform; do
  f=$(find "$build/src" -name "lib$l.so" | head -1)
  if nm -DC --defined-only "$f" | cut -d' ' -f3- |
     grep -E '^([A-Za-z_]+ )?(std::|__gnu_cxx::)|^(typeinfo|typeinfo name|vtable) for (std|__gnu_cxx)::' | head -5 | grep .; then
    echo "lib$l exports C++ runtime copies (above)"; exit 1
  fi
done
echo "libqvdlg exports exactly its 20 functions; the layers export only their interfaces"
