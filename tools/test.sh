#!/usr/bin/env bash
# Sets up, builds both architectures and runs every test under Wine.
# Extra arguments go to ctest (e.g. -R platform).
#
# ORVISK_TEST_JOBS tests run at once (default: three per core; most of a GUI
# test's time is spent waiting on its windows, not computing). Each GUI test
# runs in one of as many display slots (ORVISK_TEST_SLOTS), an Xvfb display
# with a Wine session of its own; the other tests share one more display and
# the build's Wine prefix. CTest starts the longest tests first (their costs
# are in tests/test-costs.txt). Each phase's wall time is printed ("Phase:").
# ORVISK_SKIP_BUILD=1 runs the programs as they were last built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
jobs=${ORVISK_TEST_JOBS:-$((3 * $(nproc)))}
slots=${ORVISK_TEST_SLOTS:-$jobs}
started=$SECONDS
if [ "${ORVISK_SKIP_SETUP:-0}" != 1 ]; then
  "$root/tools/setup.sh"
  echo "Phase: setup took $((SECONDS - started)) s"
fi
[ "${ORVISK_SKIP_BUILD:-0}" = 1 ] || "$root/tools/build.sh"
tests_started=$SECONDS
. "$root/tools/wine-env.sh"
trap orvisk_stop_all EXIT
trap 'exit 130' INT TERM HUP
build=$build_root/x86_64
orvisk_export_x_input_agent
orvisk_start_xvfb
orvisk_session_keeper=$build/tests/support/orvisk_session_keeper.exe
orvisk_start_wine "$build/wineprefix"
orvisk_keep_desktop
orvisk_start_slots "$build/wineprefix" "$build/test-slots" "$slots"
export ORVISK_TEST_SLOTS_DIR=$build/test-slots
mkdir -p "$build/test-output" "$build/Testing/Temporary"
# CTest starts the tests that cost most first, from the costs of the last run
# in this build tree or, in a new tree, from the measured costs kept with the
# tests, so no long program starts last and leaves the other jobs idle.
costs=$build/Testing/Temporary/CTestCostData.txt
[ -s "$costs" ] || sed '/^#/d' "$root/tests/test-costs.txt" > "$costs"
cd "$build"
# ctest's summary line ("N% tests passed, ...") is printed last.
summary_file=$build/test-output/ctest-summary.txt
rm -f "$summary_file"
set +e
ctest --output-on-failure -j "$jobs" --resource-spec-file "$ORVISK_TEST_SLOTS_DIR/resources.json" "$@" 2>&1 |
  awk -v summary_file="$summary_file" '
       /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ { summary = $0; next }
       { print; fflush() }
       END { if (summary != "") print summary > summary_file }'
status=("${PIPESTATUS[@]}")
set -e
echo "Phase: tests took $((SECONDS - tests_started)) s ($jobs at once); all phases $((SECONDS - started)) s"
[ -f "$summary_file" ] && cat "$summary_file"
[ "${status[0]}" = 0 ] || exit "${status[0]}"
exit "${status[1]}"
