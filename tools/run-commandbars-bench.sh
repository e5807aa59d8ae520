#!/usr/bin/env bash
# Builds and runs the command bars benchmark (not a test) under Wine, on a
# fresh Xvfb display unless DISPLAY is set, and prints its table:
#   tools/run-commandbars-bench.sh [--no-build] [--exe FILE] [--vs FILE] [--rounds N] [--capture DIR] [popup]
# --exe runs another build of the benchmark (e.g. one kept from an older
# commit); --vs FILE runs FILE and the benchmark in turn, N rounds (default
# 2), in the same Wine session, each table headed by the program's path;
# --capture DIR times nothing and writes the popups' pixels to DIR; popup
# times the popups alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
build=1 exe=$build_root/x86_64/tests/commandbars_bench/commandbars_bench.exe
other="" rounds=2 capture="" only=()
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) build=0; shift ;;
    --exe) exe=$2; build=0; shift 2 ;;
    --vs) other=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --capture) capture=$2; shift 2 ;;
    popup) only=(popup); shift ;;
    *) echo "usage: run-commandbars-bench.sh [--no-build] [--exe FILE] [--vs FILE] [--rounds N] [--capture DIR] [popup]" >&2; exit 2 ;;
  esac
done
if [ "$build" = 1 ]; then
  [ "${ORVISK_SKIP_SETUP:-0}" = 1 ] || "$root/tools/setup.sh"
  ORVISK_BUILD_ROOT=$build_root ORVISK_ARCHES=x86_64 "$root/tools/build.sh" commandbars_bench
fi
[ -f "$exe" ] || { echo "run-commandbars-bench: $exe not built" >&2; exit 1; }
[ -z "$other" ] || [ -f "$other" ] || { echo "run-commandbars-bench: $other not found" >&2; exit 1; }

# shellcheck source=wine-env.sh
. "$root/tools/wine-env.sh"
trap orvisk_stop_all EXIT
[ -n "${DISPLAY:-}" ] || orvisk_start_xvfb
orvisk_start_wine "$build_root/x86_64/wineprefix"
if [ -n "$capture" ]; then
  mkdir -p "$capture"
  capture=$(cd "$capture" && pwd)
  timeout 600 "$WINE" "$exe" --capture "Z:$capture" </dev/null
  exit
fi
if [ -z "$other" ]; then
  timeout 600 "$WINE" "$exe" "${only[@]}" </dev/null
  exit 0
fi
for _ in $(seq "$rounds"); do
  for f in "$other" "$exe"; do
    echo "== $f"
    timeout 600 "$WINE" "$f" "${only[@]}" </dev/null
  done
done
