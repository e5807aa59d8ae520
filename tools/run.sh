#!/usr/bin/env bash
# Sets up, builds and runs Orvisk: by default inside the simulated camera
# network (root needed); see tools/run-demo.sh for its options.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec bash "$root/tools/run-demo.sh" "$@"
