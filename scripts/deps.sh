#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests or the demo need and
# the machine lacks. Usage: scripts/deps.sh [build|test|ci]
set -euo pipefail
what=${1:-build}
need=(cmake ninja-build g++ pkg-config libfreetype-dev libfontconfig-dev fonts-dejavu-core
      fonts-liberation2
      libpng-dev libjpeg-dev libx11-dev libxext-dev)
case "$what" in
  test) need+=(libgtest-dev libgmock-dev) ;;
  ci)   need+=(libgtest-dev libgmock-dev g++-multilib xvfb libxtst-dev clang libclang-rt-14-dev) ;;  # clang: fuzz targets
esac
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
