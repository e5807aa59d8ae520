#!/usr/bin/env bash
# Builds and runs the planner benchmarks (not tests) under Wine, on a fresh
# Xvfb display unless DISPLAY is set, and prints their tables:
#   tools/run-planner-bench.sh [--no-build] [--dir DIR] [storage] [views] [recurrence]
# storage: the appointment storage (a year queried, against a vector scan);
# views: one navigation of each planner view and each view's layout;
# recurrence: far-reaching data (a daily series from the year 100, an
# appointment over 5,000 years).
# --dir runs the benchmark programs kept in DIR (e.g. built from an older
# commit) in the same way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
build=1 dir=$build_root/x86_64/tests/planner_model
which=()
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) build=0; shift ;;
    --dir) dir=$2; build=0; shift 2 ;;
    storage|views|recurrence) which+=("$1"); shift ;;
    *) echo "usage: run-planner-bench.sh [--no-build] [--dir DIR] [storage] [views] [recurrence]" >&2; exit 2 ;;
  esac
done
[ ${#which[@]} -gt 0 ] || which=(storage views)
if [ "$build" = 1 ]; then
  [ "${ORVISK_SKIP_SETUP:-0}" = 1 ] || "$root/tools/setup.sh"
  ORVISK_BUILD_ROOT=$build_root ORVISK_ARCHES=x86_64 "$root/tools/build.sh" planner_storage_bench planner_views_bench planner_recurrence_bench
fi

# shellcheck source=wine-env.sh
. "$root/tools/wine-env.sh"
trap orvisk_stop_all EXIT
[ -n "${DISPLAY:-}" ] || orvisk_start_xvfb
orvisk_start_wine "$build_root/x86_64/wineprefix"
for w in "${which[@]}"; do
  exe=$dir/planner_${w}_bench.exe
  [ -f "$exe" ] || { echo "run-planner-bench: $exe not built" >&2; exit 1; }
  echo "== $w"
  timeout 600 "$WINE" "$exe" </dev/null
done
