#!/bin/bash
# Syntax check against the neighbours' published headers until they land in main.
cd /work/wt/controls
for f in "$@"; do
  g++ -std=c++20 -fsyntax-only -Wall -Wextra -Wno-unused-parameter -Isrc -I/work/wt/core/src -I/work/wt/gdi/src -I/work/wt/dialogs/src -Iinclude "$f" || echo "FAILED $f"
done
