#!/usr/bin/env bash
# Installs what building and testing Orvisk needs on Debian 12 (as root).
set -euo pipefail
packages=(cmake make gcc libc6-dev g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64
          wine wine64 xvfb xauth libx11-dev libxtst-dev googletest iproute2 procps python3 python3-clang-14 imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # dpkg need not sync each unpacked file: a machine that stops mid-install
  # installs again.
  apt-get install -y -q -o Dpkg::Options::=--force-unsafe-io "${missing[@]}"
fi
