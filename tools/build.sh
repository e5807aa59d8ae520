#!/usr/bin/env bash
# Builds Orvisk: x86_64 with tests into build/x86_64, i686 (the product and
# the toolkit library, compile and link only; this kernel runs no 32-bit code)
# into build/i686. Arguments name targets to build instead of the default set
# (demos without a test and benchmarks are built only when named, or all of
# them with the target "manual").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
jobs=${ORVISK_JOBS:-$(nproc)}
arches=${ORVISK_ARCHES:-"x86_64 i686"}
for arch in $arches; do
  started=$SECONDS
  tests=OFF
  [ "$arch" = x86_64 ] && tests=${ORVISK_BUILD_TESTS:-ON}
  # A configuration that failed (a compiler not yet installed) leaves a cache
  # whose build-type flags are empty, and every later build would compile
  # without optimization: the cache goes with the failure, and one left so
  # by an earlier failure is made anew.
  cache=$build_root/$arch/CMakeCache.txt
  if [ -f "$cache" ] && grep -q '^CMAKE_CXX_FLAGS_RELEASE:STRING=$' "$cache"; then
    rm -f "$cache"
  fi
  if ! cmake -S "$root" -B "$build_root/$arch" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$arch.cmake" \
        -DORVISK_BUILD_TESTS=$tests >/dev/null; then
    rm -f "$cache"
    exit 1
  fi
  if [ $# -gt 0 ]; then
    cmake --build "$build_root/$arch" -j "$jobs" --target "$@"
  else
    cmake --build "$build_root/$arch" -j "$jobs"
  fi
  echo "Phase: build $arch took $((SECONDS - started)) s"
done
