#!/usr/bin/env bash
# Long pass of the saved-format fuzzer (tests/fuzz): any number of inputs per
# format. An input that crashes the program is kept as
# tests/fuzz/regress/<format>/crash-<index>.bin and the pass goes on after
# it; inputs that fail another check (hang, leak, changed state) are kept in
# the output folder. A summary line per format is printed at the end.
#
#   tools/fuzz-long.sh [--inputs N] [--first I] [--chunk N] [--out DIR]
#                      [--heap-check] [--no-build] [FORMAT...]
#
# Without formats, every format runs (also those switched off in CI).
# --heap-check runs under Wine's heap checking (slow).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_root=${ORVISK_BUILD_ROOT:-$root/build}
build=$build_root/x86_64
inputs=20000
first=0
chunk=2000
out=$build/fuzz-long
heap=0
build_it=1
formats=()
while [ $# -gt 0 ]; do
  case $1 in
    --inputs) inputs=$2; shift 2 ;;
    --first) first=$2; shift 2 ;;
    --chunk) chunk=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --heap-check) heap=1; shift ;;
    --no-build) build_it=0; shift ;;
    -*) echo "fuzz-long: unknown option $1" >&2; exit 2 ;;
    *) formats+=("$1"); shift ;;
  esac
done

mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ "$build_it" = 1 ]; then
  cmake --build "$build" --target fuzz_formats orvisk_session_keeper -j "${ORVISK_JOBS:-3}"
fi
exe=$build/tests/fuzz/fuzz_formats.exe
[ -f "$exe" ] || { echo "fuzz-long: $exe not built" >&2; exit 1; }
if [ ${#formats[@]} = 0 ]; then
  mapfile -t formats < <(grep -o '{"[a-z_]*", New' "$root/tests/fuzz/formats.cpp" | sed 's/{"\([a-z_]*\)".*/\1/')
fi

. "$root/tools/wine-env.sh"
trap orvisk_stop_all EXIT
trap 'exit 130' INT TERM HUP
orvisk_start_xvfb
orvisk_start_wine "$out/wineprefix"
# A program that has to start the desktop itself waits only ten seconds for
# it, which a loaded machine can exceed; the keeper holds it for the pass.
orvisk_session_keeper=$build/tests/support/orvisk_session_keeper.exe
orvisk_keep_desktop
if [ "$heap" = 1 ]; then export WINEDEBUG=warn+heap; fi

current=$out/current.bin
summary=()
for format in "${formats[@]}"; do
  regress=$root/tests/fuzz/regress/$format
  crashes=0
  heap_errors=0
  unfinished=0
  rm -f "$out/$format"-*.bin
  i=$first
  end=$((first + inputs))
  start=$(date +%s)
  while [ "$i" -lt "$end" ]; do
    n=$((end - i))
    [ "$n" -gt "$chunk" ] && n=$chunk
    rm -f "$current" "$current.index"
    log=$out/$format-$i.log
    set +e
    ORVISK_FUZZ_FORMATS=$format ORVISK_FUZZ_INPUTS=$n ORVISK_FUZZ_FIRST=$i \
      ORVISK_FUZZ_CURRENT="Z:$current" ORVISK_FUZZ_FINDINGS="Z:$out" \
      timeout 3600 "$WINE" "$exe" --gtest_brief=1 "--gtest_filter=Formats/Fuzz.Pass/$format" >"$log" 2>&1 </dev/null
    status=$?
    set -e
    # Under the heap checker, heap damage is reported on the program's output.
    heap_errors=$((heap_errors + $(grep -c -E "err:heap|HEAP_|Heap corruption" "$log" || true)))
    if [ -f "$current.index" ]; then
      # The program died on this input: keep it and go on after it.
      at=$(cat "$current.index")
      mkdir -p "$regress"
      cp "$current" "$regress/crash-$at.bin"
      crashes=$((crashes + 1))
      echo "fuzz-long: $format input $at ended the program (status $status), kept as $regress/crash-$at.bin"
      i=$((at + 1))
      continue
    fi
    if [ "$status" = 3 ] && [ ! -f "$current.index" ]; then
      echo "fuzz-long: $format ended the program before its first input (status 3): its own record crashes; see $log"
      crashes=$((crashes + 1))
      break
    fi
    if ! grep -q "fuzz $format: inputs" "$log"; then
      echo "fuzz-long: $format inputs $i.. gave no summary (status $status); see $log" >&2
      unfinished=$((unfinished + n))
    fi
    i=$((i + n))
  done
  # Inputs that failed a check other than a crash are kept as <format>-<index>.bin.
  faults=$(find "$out" -maxdepth 1 -name "$format-*.bin" | wc -l)
  secs=$(( $(date +%s) - start ))
  summary+=("$format: $inputs inputs ($first..$((end - 1))), $crashes crashes, $faults failed checks, $heap_errors heap reports, $unfinished inputs in chunks that did not finish, ${secs} s")
done
printf '%s\n' "${summary[@]}"
