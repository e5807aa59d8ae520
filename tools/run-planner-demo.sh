#!/usr/bin/env bash
# Builds and runs the planner demo.
#
#   tools/run-planner-demo.sh [--out DIR] [--no-build]
#
# Without a display, Xvfb is started and the demo writes a screenshot of each
# view (day, work week, week, month) as PNG files into DIR (default
# build/planner-demo) and exits; the paths are printed. With a display, the
# demo stays open: keys 1 to 4 switch the views.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
out="" build=1
while [ $# -gt 0 ]; do
  case $1 in
    --out) out=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    *) echo "run-planner-demo: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out=$build_root/planner-demo
mkdir -p "$out"
out=$(cd "$out" && pwd)

# shellcheck source=wine-env.sh
. "$root/tools/wine-env.sh"

if [ "$build" = 1 ]; then
  [ "${ORVISK_SKIP_SETUP:-0}" = 1 ] || "$root/tools/setup.sh"
  ORVISK_BUILD_ROOT=$build_root ORVISK_ARCHES=x86_64 "$root/tools/build.sh"
fi
demo=$build_root/x86_64/tests/planner_demo/planner_demo.exe
trap orvisk_stop_all EXIT
if [ -n "${DISPLAY:-}" ]; then
  orvisk_start_wine "$build_root/x86_64/wineprefix"
  "$WINE" "$demo"
  exit 0
fi
orvisk_start_xvfb
orvisk_start_wine "$build_root/x86_64/wineprefix"
"$WINE" "$demo" --screenshots "Z:$out" </dev/null
for view in day workweek week month; do
  echo "Screenshot of the planner's $view view: $out/planner-$view.png"
done
