#!/usr/bin/env bash
# Discovery benchmark: for 1, 100 and 1,000 simulated cameras (vendors in
# turn, every third camera in another subnet), one search each; prints the
# time until the last camera was posted and the cameras found per probe
# cycle. Not a test; build it first (tools/build.sh discovery_bench).
#
#   bench.sh [--exe discovery_bench.exe] [--work DIR] [--counts "1 100 1000"]
#            [--jitter-ms N] [--limit-ms N] [--tool-addrs 1|2]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
exe=$build_root/x86_64/tests/discovery_e2e/discovery_bench.exe
work=$build_root/x86_64/netsim
counts="1 100 1000" jitter=0 limit=10000 tool_addrs=1
while [ $# -gt 0 ]; do
  case $1 in
    --exe) exe=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --counts) counts=$2; shift 2 ;;
    --jitter-ms) jitter=$2; shift 2 ;;
    --limit-ms) limit=$2; shift 2 ;;
    --tool-addrs) tool_addrs=$2; shift 2 ;;
    *) echo "bench: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -f "$exe" ] || { echo "bench: $exe not built" >&2; exit 2; }
mkdir -p "$work"
for n in $counts; do
  echo "== $n camera(s), reply jitter $jitter ms, $tool_addrs tool address(es)"
  bash "$here/netsim.sh" run --work "$work/runs" --tool-addrs "$tool_addrs" \
    --plan-args "--count $n --foreign-every 3 --jitter-ms $jitter" -- \
    bash "$here/wine-ns.sh" --template "$work/prefix-template" --prefix-root "$work" -- \
    "$exe" --limit-ms="$limit" | grep '^BENCH' || echo "bench: run for $n cameras failed"
done
