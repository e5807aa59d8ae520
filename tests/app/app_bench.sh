#!/usr/bin/env bash
# Listing benchmark of the main dialog (not a test); build first
# (tools/build.sh app_bench). Prints BENCH lines:
#   - bursts of records posted straight to the real dialog (no network);
#   - searches of the real dialog in the simulated camera network (root and
#     network namespaces needed; skipped otherwise).
#
#   tests/app/app_bench.sh [--bursts "1000 4000"] [--cameras "1000 4000"]
#                          [--search-ms N] [--jitter-ms N] [--exe app_bench.exe]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
exe=$build_root/x86_64/tests/app/app_bench.exe
bursts="1000 4000" cameras="1000 4000" search_ms=30000 jitter=0
while [ $# -gt 0 ]; do
  case $1 in
    --bursts) bursts=$2; shift 2 ;;
    --cameras) cameras=$2; shift 2 ;;
    --search-ms) search_ms=$2; shift 2 ;;
    --jitter-ms) jitter=$2; shift 2 ;;
    --exe) exe=$2; shift 2 ;;
    *) echo "app_bench: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -f "$exe" ] || { echo "app_bench: $exe not built" >&2; exit 2; }
. "$root/tools/wine-env.sh"
trap orvisk_stop_all EXIT
[ -n "${DISPLAY:-}" ] || orvisk_start_xvfb

if [ -n "$bursts" ]; then
  orvisk_start_wine "$build_root/x86_64/wineprefix-bench"
  for n in $bursts; do
    "$WINE" "$exe" --burst="$n" | grep '^BENCH' || echo "app_bench: burst of $n failed"
  done
  "$WINE" "$exe" --reflect=100000 | grep '^BENCH' || echo "app_bench: reflection run failed"
  "$WINESERVER" -k >/dev/null 2>&1 || true
  orvisk_started_wineserver=""
fi

work=$build_root/x86_64/netsim-bench
mkdir -p "$work"
for n in $cameras; do
  echo "== $n simulated camera(s), search $search_ms ms, reply jitter $jitter ms"
  bash "$root/tools/netsim/netsim.sh" run --work "$work/runs" \
    --plan-args "--count $n --foreign-every 3 --jitter-ms $jitter" -- \
    bash "$root/tools/netsim/wine-ns.sh" --template "$work/prefix-template" --prefix-root "$work" -- \
    "$exe" --netsim --search-ms="$search_ms" | grep '^BENCH' || echo "app_bench: search with $n cameras failed"
done
