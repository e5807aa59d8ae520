#!/usr/bin/env bash
# Builds and runs the docking demo: a host frame with coloured bars docked in
# rows on all four edges and one floating bar.
#
#   tools/run-docking-demo.sh [--out FILE.png] [--no-build]
#
# Without a display, Xvfb is started, the demo writes a screenshot PNG of the
# screen once its layout settled, and the script prints its path. With a
# display, the demo stays open until it is closed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
out="" build=1
while [ $# -gt 0 ]; do
  case $1 in
    --out) out=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    *) echo "run-docking-demo: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out=$build_root/demo/docking-demo.png
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")

if [ "$build" = 1 ]; then
  [ "${ORVISK_SKIP_SETUP:-0}" = 1 ] || "$root/tools/setup.sh"
  ORVISK_BUILD_ROOT=$build_root ORVISK_ARCHES=x86_64 "$root/tools/build.sh"
fi
exe=$build_root/x86_64/tests/docking_demo/docking_demo.exe

# shellcheck source=wine-env.sh
. "$root/tools/wine-env.sh"
trap orvisk_stop_all EXIT
if [ -n "${DISPLAY:-}" ]; then
  orvisk_start_wine "$build_root/x86_64/wineprefix"
  "$WINE" "$exe"
  exit 0
fi
orvisk_start_xvfb
orvisk_start_wine "$build_root/x86_64/wineprefix"
"$WINE" "$exe" --screenshot "Z:$out"
echo "Screenshot of the docking demo: $out"
