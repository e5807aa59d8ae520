#!/usr/bin/env bash
# Sets up, builds both architectures and runs every test under Wine.
# Extra arguments go to ctest (e.g. -R platform).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
[ "${ORVISK_SKIP_SETUP:-0}" = 1 ] || "$root/tools/setup.sh"
"$root/tools/build.sh"
. "$root/tools/wine-env.sh"
trap orvisk_stop_all EXIT
orvisk_start_xvfb
orvisk_start_wine "$build_root/x86_64/wineprefix"
mkdir -p "$build_root/x86_64/test-output"
cd "$build_root/x86_64"
ctest --output-on-failure -j "${ORVISK_TEST_JOBS:-$(nproc)}" "$@"
