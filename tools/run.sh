#!/usr/bin/env bash
# Sets up, builds and runs Orvisk under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
[ "${ORVISK_SKIP_SETUP:-0}" = 1 ] || "$root/tools/setup.sh"
ORVISK_ARCHES=x86_64 ORVISK_BUILD_TESTS=OFF "$root/tools/build.sh"
. "$root/tools/wine-env.sh"
trap orvisk_stop_all EXIT
[ -n "${DISPLAY:-}" ] || orvisk_start_xvfb
orvisk_start_wine "$build_root/x86_64/wineprefix"
"$WINE" "$build_root/x86_64/app/Orvisk.exe" "$@"
