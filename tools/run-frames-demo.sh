#!/usr/bin/env bash
# Builds and runs the frames demo (an MDI frame with a button bar, two
# children and print preview) headless on Xvfb, and writes two screenshots:
# frames-demo.png (the MDI frame) and frames-demo-preview.png (the preview).
#
#   tools/run-frames-demo.sh [--out-dir DIR] [--no-build]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
out="" build=1
while [ $# -gt 0 ]; do
  case $1 in
    --out-dir) out=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    *) echo "run-frames-demo: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out=$build_root/demo
mkdir -p "$out"
out=$(cd "$out" && pwd)
if [ "$build" = 1 ]; then
  ORVISK_ARCHES=x86_64 ORVISK_SKIP_SETUP=1 "$root/tools/build.sh"
fi
exe=$build_root/x86_64/tests/frames_demo/frames_demo.exe
[ -f "$exe" ] || { echo "run-frames-demo: $exe not built" >&2; exit 1; }

# shellcheck source=wine-env.sh
. "$root/tools/wine-env.sh"
trap orvisk_stop_all EXIT
orvisk_start_xvfb
orvisk_start_wine "$build_root/x86_64/wineprefix"
rm -f "$out/frames-demo.png" "$out/frames-demo-preview.png"
timeout 120 "$WINE" "$exe" --shots "Z:$out" || true
for f in frames-demo.png frames-demo-preview.png; do
  [ -f "$out/$f" ] || { echo "run-frames-demo: no $f written" >&2; exit 1; }
  echo "$out/$f"
done
