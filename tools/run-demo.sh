#!/usr/bin/env bash
# Builds Orvisk and runs it.
#
#   tools/run-demo.sh [--real-network] [--seconds N] [--out FILE.png] [--no-build]
#
# By default (root needed) the tool runs inside the simulated camera network
# of tools/netsim (network namespaces, addresses in 198.18.0.0/15) with fake
# cameras of all four vendors: some in the tool's subnet, some in another
# subnet on the same segment, two behind a router out of the probes' reach.
# SupportBrands.ini and SupportModels.ini beside the executable admit the
# four vendors. Without a display, Xvfb is started; the script waits for the
# 30-second search to complete, writes a screenshot PNG, prints its path and
# closes the tool. With a display, the tool stays open until it is closed.
#
# --real-network runs the tool on this machine's own network instead: it
# sends discovery broadcasts to the LAN. Use it only where that is wanted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
real=0 seconds=45 out="" build=1 inside=0
while [ $# -gt 0 ]; do
  case $1 in
    --real-network) real=1; shift ;;
    --seconds) seconds=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    --inside) inside=1; shift ;;
    *) echo "run-demo: unknown option $1" >&2; exit 2 ;;
  esac
done
demo=$build_root/demo
[ -n "$out" ] || out=$demo/orvisk-demo.png

# shellcheck source=wine-env.sh
. "$root/tools/wine-env.sh"

# Inside the tool namespace of the simulated network (called by netsim.sh).
if [ "$inside" = 1 ]; then
  prefix=$demo/prefix
  headless=0
  if [ -z "${DISPLAY:-}" ]; then
    headless=1
    orvisk_start_xvfb
    trap orvisk_stop_all EXIT
  fi
  if [ ! -f "$prefix/system.reg" ]; then
    # A prefix of our own whose wineserver runs in this namespace only.
    WINEPREFIX=$prefix orvisk_make_prefix
  fi
  if [ "$headless" = 0 ]; then
    exec bash "$root/tools/netsim/wine-ns.sh" --prefix "$prefix" -- "$demo/Orvisk.exe"
  fi
  bash "$root/tools/netsim/wine-ns.sh" --prefix "$prefix" -- "$demo/Orvisk.exe" &
  tool=$!
  sleep "$seconds"
  rc=0
  import -display "$DISPLAY" -window root "$out" || rc=1
  # Ends the tool: every process of the demo prefix, then its wineserver.
  WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1 || true
  wait "$tool" 2>/dev/null || true
  [ "$rc" = 0 ] && echo "Screenshot of the running tool: $out"
  exit $rc
fi

if [ "$build" = 1 ]; then
  [ "${ORVISK_SKIP_SETUP:-0}" = 1 ] || "$root/tools/setup.sh"
  ORVISK_BUILD_ROOT=$build_root ORVISK_ARCHES=x86_64 ORVISK_BUILD_TESTS=OFF "$root/tools/build.sh"
fi
mkdir -p "$demo"
cp "$build_root/x86_64/app/Orvisk.exe" "$demo/Orvisk.exe"
# Brand list: the vendors the fake cameras report, and the empty vendor
# (Brickcom and some Sercomm cameras report none). Model list: the Sercomm
# models become Quorlane cameras.
printf 'Vivotek\r\nQuorlane\r\nDyna Color Inc\r\nDYNACOLOR\r\n\r\n' > "$demo/SupportBrands.ini"
printf 'RC8\r\n' > "$demo/SupportModels.ini"

if [ "$real" = 1 ]; then
  trap orvisk_stop_all EXIT
  [ -n "${DISPLAY:-}" ] || orvisk_start_xvfb
  orvisk_start_wine "$build_root/x86_64/wineprefix"
  "$WINE" "$demo/Orvisk.exe"
  exit 0
fi

exec bash "$root/tools/netsim/netsim.sh" run \
  --plan-args "--per-vendor 3 --foreign-every 3 --far 2" -- \
  bash "$root/tools/run-demo.sh" --inside --seconds "$seconds" --out "$out" --no-build
