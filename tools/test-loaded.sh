#!/usr/bin/env bash
# Runs every test on a loaded machine: builds first, then keeps each core
# busy with a CPU hog (`yes > /dev/null`) while tools/test.sh runs ctest with
# twice as many jobs as there are cores. The hogs end with the script, also
# on an error or an interrupt. Extra arguments go to ctest.
#
# The cores are those the script may run on, so
#   taskset -c 0,1 tools/test-loaded.sh
# stands for a loaded two-core machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=$(nproc)

# shellcheck source=wine-env.sh
. "$root/tools/wine-env.sh"
hogs=""
stop_hogs() {
  # shellcheck disable=SC2086
  orvisk_end_pids $hogs
  hogs=""
}
trap stop_hogs EXIT
trap 'exit 130' INT TERM HUP

[ "${ORVISK_SKIP_SETUP:-0}" = 1 ] || "$root/tools/setup.sh"
"$root/tools/build.sh"

for _ in $(seq "$cores"); do
  yes >/dev/null &
  hogs="$hogs $!"
done
echo "Loaded: $cores CPU hogs, ctest -j $((2 * cores))"
ORVISK_SKIP_SETUP=1 ORVISK_TEST_JOBS=$((2 * cores)) bash "$root/tools/test.sh" "$@"
