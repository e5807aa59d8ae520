#!/usr/bin/env bash
# Sets up, builds both architectures and runs every test under Wine.
# Extra arguments go to ctest (e.g. -R platform).
#
# ORVISK_TEST_JOBS tests run at once (default: the number of cores). Each GUI
# test runs in one of as many display slots (ORVISK_TEST_SLOTS), an Xvfb
# display with a Wine session of its own; the other tests share one more
# display and the build's Wine prefix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
jobs=${ORVISK_TEST_JOBS:-$(nproc)}
slots=${ORVISK_TEST_SLOTS:-$jobs}
[ "${ORVISK_SKIP_SETUP:-0}" = 1 ] || "$root/tools/setup.sh"
"$root/tools/build.sh"
. "$root/tools/wine-env.sh"
trap orvisk_stop_all EXIT
trap 'exit 130' INT TERM HUP
build=$build_root/x86_64
orvisk_start_xvfb
orvisk_start_wine "$build/wineprefix"
orvisk_start_slots "$build/wineprefix" "$build/test-slots" "$slots"
export ORVISK_TEST_SLOTS_DIR=$build/test-slots
mkdir -p "$build/test-output"
cd "$build"
# ctest's summary line ("N% tests passed, ...") is printed last.
set +e
ctest --output-on-failure -j "$jobs" --resource-spec-file "$ORVISK_TEST_SLOTS_DIR/resources.json" "$@" 2>&1 |
  awk '/^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ { summary = $0; next }
       { print; fflush() }
       END { if (summary != "") print summary }'
status=("${PIPESTATUS[@]}")
set -e
[ "${status[0]}" = 0 ] || exit "${status[0]}"
exit "${status[1]}"
