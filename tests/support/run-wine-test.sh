#!/usr/bin/env bash
# CTest's launcher of a test program under Wine.
#
#   run-wine-test.sh [--gui] PROGRAM.exe [ARGS...]
#
# A GUI test that CTest gave a "display" resource (tools/test.sh writes the
# resource spec) runs on that slot's display with the slot's Wine prefix and
# wineserver, alone on its screen. A GUI test run without a resource spec
# (plain ctest) takes turns on the current display through a lock file.
# Other tests run with the environment they are given.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../tools/wine-env.sh
. "$root/tools/wine-env.sh"

gui=0
if [ "${1:-}" = --gui ]; then
  gui=1
  shift
fi

if [ "$gui" = 1 ]; then
  if [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAY:-}" ]; then
    # "id:K,slots:1"
    slot=${CTEST_RESOURCE_GROUP_0_DISPLAY#id:}
    slot=${slot%%,*}
    env_file=${ORVISK_TEST_SLOTS_DIR:?ORVISK_TEST_SLOTS_DIR not set}/slot-$slot.env
    [ -f "$env_file" ] || { echo "run-wine-test: no display slot $slot ($env_file)" >&2; exit 1; }
    # shellcheck disable=SC1090
    . "$env_file"
  else
    : "${DISPLAY:?run-wine-test: a GUI test needs a display}"
    exec 9>"${TMPDIR:-/tmp}/orvisk-display-${DISPLAY//[^0-9A-Za-z]/_}.lock"
    flock 9
  fi
fi

# Input through the X server (tests/support/x_input.h) comes from this agent.
[ "$gui" = 1 ] && orvisk_export_x_input_agent

# A GoogleTest program that ends before its tests did fails even when its exit
# code is 0, as it is after some faults the system swallows or a stack
# overflow: GoogleTest removes this file only when it finishes normally.
premature=$(mktemp -u "${TMPDIR:-/tmp}/orvisk-premature.XXXXXX")
export TEST_PREMATURE_EXIT_FILE="Z:$premature"
# Its results also go to a file, read when it fails: what it said is kept
# even where its output was lost.
results=$(mktemp -u "${TMPDIR:-/tmp}/orvisk-results.XXXXXX").xml
export GTEST_OUTPUT="xml:Z:$results"
status=0
orvisk_wine "$@" || status=$?
if [ -e "$premature" ]; then
  rm -f "$premature"
  echo "run-wine-test: $(basename "$1") ended before its tests finished (exit code $status)" >&2
  [ "$status" != 0 ] || status=1
elif [ "$status" != 0 ]; then
  echo "run-wine-test: $(basename "$1") exited with code $status" >&2
fi
if [ "$status" != 0 ] && [ -f "$results" ]; then
  echo "run-wine-test: its results file:" >&2
  grep -o '<testsuites [^>]*>' "$results" | head -n 1 >&2 || true
  grep -B 1 '<failure' "$results" | grep -o '<testcase name="[^"]*"[^>]*classname="[^"]*"' >&2 || true
  grep -A 3 '<failure' "$results" | head -n 40 >&2 || true
fi
rm -f "$results"
exit "$status"
