#!/usr/bin/env bash
# Builds and runs the docking benchmark (not a test) under Wine, on a fresh
# Xvfb display unless DISPLAY is set, and prints its table:
#   tools/run-docking-bench.sh [--no-build] [--exe FILE] [tabs] [repaint] [layout] [resize] [outlook]
# --exe runs another build of the benchmark (e.g. one kept from an older
# commit) in the same way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
build=1 exe=$build_root/x86_64/tests/docking_demo/docking_bench.exe
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) build=0; shift ;;
    --exe) exe=$2; build=0; shift 2 ;;
    tabs|repaint|layout|resize|outlook) args+=("$1"); shift ;;
    *) echo "usage: run-docking-bench.sh [--no-build] [--exe FILE] [tabs] [repaint] [layout] [resize] [outlook]" >&2; exit 2 ;;
  esac
done
if [ "$build" = 1 ]; then
  [ "${ORVISK_SKIP_SETUP:-0}" = 1 ] || "$root/tools/setup.sh"
  ORVISK_BUILD_ROOT=$build_root ORVISK_ARCHES=x86_64 "$root/tools/build.sh" docking_bench
fi
[ -f "$exe" ] || { echo "run-docking-bench: $exe not built" >&2; exit 1; }

# shellcheck source=wine-env.sh
. "$root/tools/wine-env.sh"
trap orvisk_stop_all EXIT
[ -n "${DISPLAY:-}" ] || orvisk_start_xvfb
orvisk_start_wine "$build_root/x86_64/wineprefix"
timeout 600 "$WINE" "$exe" "${args[@]}" </dev/null
