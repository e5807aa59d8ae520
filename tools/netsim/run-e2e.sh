#!/usr/bin/env bash
# End-to-end discovery test: builds the simulated camera network (a tool
# with two addresses; three cameras of each vendor, every third in another
# subnet, one per vendor sending a malformed reply before each valid one;
# one camera speaking two protocols; one camera for each pair of protocols
# whose replies arrive together, listed only through the protocol polled
# first (Brickcom's answer needs a second cycle); one behind the router out of the
# probes' reach; replies spread over 150 ms; with --noise N also a host that
# answers every probe with N junk datagrams, empty ones among them), runs
# the test program under Wine inside the tool
# namespace, checks that every protocol's probes reached the cameras from
# each tool address and from no other, and removes the network. Exit 77
# (skipped) where network namespaces are not available. With --flood EXE a
# native junk sender (udpflood.c, built by the build) floods the tool's
# Dynacolor reply port while the flood test runs; only that test runs then.
#
# --no-pairs leaves the protocol-pair cameras out (the application test lists
# a fixed table of rows).
#
#   run-e2e.sh --exe discovery_e2e.exe --work DIR [--limit-ms N] [--noise N] [--flood EXE] [--no-pairs] [--keep]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe="" work="" limit=5000 keep="" noise=0 flood="" pairs=--pairs
while [ $# -gt 0 ]; do
  case $1 in
    --exe) exe=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --limit-ms) limit=$2; shift 2 ;;
    --keep) keep=--keep; shift ;;
    --noise) noise=$2; shift 2 ;;
    --flood) flood=$2; shift 2 ;;
    --no-pairs) pairs=""; shift ;;
    *) echo "run-e2e: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$exe" ] && [ -n "$work" ] || { echo "usage: run-e2e.sh --exe EXE --work DIR" >&2; exit 2; }
mkdir -p "$work"
flood_args=() test_args=()
if [ -n "$flood" ]; then
  flood_args=(--flood-exe "$flood" --flood-port 6667)
  test_args=(--gtest_filter='SimulatedNetwork.*:*Flood*')
fi
exec bash "$here/netsim.sh" run --check-probes --work "$work/runs" $keep "${flood_args[@]}" \
  --tool-addrs 2 --plan-args "--per-vendor 3 --foreign-every 3 --malformed-every 3 --noise $noise --jitter-ms 150 --shared $pairs --far 1" -- \
  bash "$here/wine-ns.sh" --template "$work/prefix-template" --prefix-root "$work" -- \
  "$exe" --limit-ms="$limit" "${test_args[@]}"
