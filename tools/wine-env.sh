# shellcheck shell=bash
# Sourced by the run and test scripts: a Wine prefix inside the build tree
# with a persistent wineserver, Xvfb displays, and the display slots of the
# GUI tests; everything started here is stopped by orvisk_stop_all.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=${WINEDEBUG:--all}
# The HID and USB bus drivers poll for devices in every prefix's device
# host (a tenth of a core each, all the time); nothing here uses them.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=;winebus.sys=d;wineusb.sys=d"
export WINEARCH=win64

# orvisk_wine ARGS...: runs "$WINE" ARGS and returns its exit code. Wine now
# and then fails to start a process because the address space was laid out
# over a range Wine needs ("failed to map the shared user data"); the program
# never ran, so it is started again, up to three times in all.
orvisk_wine() {
  local errors status attempt=1
  errors=$(mktemp "${TMPDIR:-/tmp}/orvisk-wine-errors.XXXXXX")
  while :; do
    set +e
    { "$WINE" "$@" 2>&1 1>&3 3>&- | tee "$errors" >&2 3>&-; } 3>&1
    status=${PIPESTATUS[0]}
    set -e
    [ "$status" != 0 ] && [ "$attempt" -lt 3 ] &&
      grep -q "failed to map the shared user data" "$errors" || break
    echo "orvisk_wine: Wine did not start $(basename "$1") (attempt $attempt); starting it again" >&2
    attempt=$((attempt + 1))
  done
  rm -f "$errors"
  return "$status"
}

orvisk_xvfb_pids=""
orvisk_wineserver_prefixes=""
orvisk_slots_dir=""
orvisk_tools_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# orvisk_wm_state_keeper: prints the path of the display's WM_STATE keeper
# (tools/xstate), compiling it first when it is missing or older than its
# source; prints nothing when it cannot be built.
orvisk_wm_state_keeper() {
  local src=$orvisk_tools_dir/xstate/wm_state_keeper.c
  local out=${ORVISK_BUILD_ROOT:-$orvisk_tools_dir/../build}/host/wm_state_keeper
  if [ ! -x "$out" ] || [ "$src" -nt "$out" ]; then
    mkdir -p "$(dirname "$out")"
    if ! gcc -O2 -Wall -Wextra -Werror -o "$out.$$" "$src" -lX11 >&2; then
      rm -f "$out.$$"
      echo "wm_state_keeper did not build: hiding a window will wait for a window manager" >&2
      return 0
    fi
    mv -f "$out.$$" "$out"
  fi
  echo "$out"
}

# orvisk_x_input_agent: prints the path of the program that sends input
# through the X server (tools/xinput), compiling it first when it is missing
# or older than its source; prints nothing when it cannot be built.
orvisk_x_input_agent() {
  local src=$orvisk_tools_dir/xinput/x_input_agent.c
  local out=${ORVISK_BUILD_ROOT:-$orvisk_tools_dir/../build}/host/x_input_agent
  if [ ! -x "$out" ] || [ "$src" -nt "$out" ]; then
    mkdir -p "$(dirname "$out")"
    if ! gcc -O2 -Wall -Wextra -Werror -o "$out.$$" "$src" -lXtst -lX11 >&2; then
      rm -f "$out.$$"
      echo "x_input_agent did not build: tests of input through the X server will fail" >&2
      return 0
    fi
    mv -f "$out.$$" "$out"
  fi
  echo "$out"
}

# orvisk_export_x_input_agent: ORVISK_X_INPUT names the agent for the test
# programs (tests/support/x_input.h), unless it is set already.
orvisk_export_x_input_agent() {
  [ -n "${ORVISK_X_INPUT:-}" ] || ORVISK_X_INPUT=$(orvisk_x_input_agent)
  export ORVISK_X_INPUT
}

# orvisk_new_xvfb: starts an Xvfb on a free display number and sets
# orvisk_display to it (":N").
orvisk_new_xvfb() {
  local fdfile pid
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 </dev/null &
  pid=$!
  orvisk_xvfb_pids="$orvisk_xvfb_pids $pid"
  for _ in $(seq 600); do
    [ -s "$fdfile" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$fdfile" ]; then
    rm -f "$fdfile"
    echo "Xvfb did not start" >&2
    return 1
  fi
  orvisk_display=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  # No window manager runs on the display; this keeps the one window
  # property Wine waits for when it hides a window.
  local keeper=""
  [ "${ORVISK_WM_STATE_KEEPER:-1}" = 0 ] || keeper=$(orvisk_wm_state_keeper)
  if [ -n "$keeper" ]; then
    DISPLAY=$orvisk_display "$keeper" >/dev/null 2>&1 </dev/null &
    orvisk_xvfb_pids="$orvisk_xvfb_pids $!"
  fi
}

orvisk_start_xvfb() {
  orvisk_new_xvfb
  export DISPLAY=$orvisk_display
}

# Starts the persistent wineserver of WINEPREFIX and Wine's own long-lived
# processes (services, devices, the desktop window's explorer, which opens
# the current DISPLAY), detached from our output: started by a test they
# would hold its output pipe open and the test would never end.
orvisk_start_wineserver() {
  "$WINESERVER" -p || true  # one may already serve this prefix
  orvisk_wineserver_prefixes="$orvisk_wineserver_prefixes $WINEPREFIX"
  "$WINE" wineboot >/dev/null 2>&1 </dev/null || true
}

# orvisk_prefix_works: a program starts in WINEPREFIX.
orvisk_prefix_works() {
  [ -f "$WINEPREFIX/system.reg" ] &&
    [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] &&
    "$WINE" cmd /c exit 0 >/dev/null 2>&1 </dev/null
}

# orvisk_stop_wineserver: ends the wineserver of WINEPREFIX, which writes
# the registry to the disk.
orvisk_stop_wineserver() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  "$WINESERVER" -w >/dev/null 2>&1 || true
}

# orvisk_install_glyph_font: copies Wine's Marlett font (the glyphs of
# caption buttons, menu arrows and check marks) into the prefix's Fonts
# folder when it is missing there. This Wine looks for its own fonts in a
# folder its packaging does not have, so without the copy those glyphs show
# as letters and digits.
orvisk_install_glyph_font() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" dir
  [ -f "$fonts/marlett.ttf" ] && return 0
  [ -d "$WINEPREFIX/drive_c/windows" ] || return 0
  for dir in /usr/share/wine/fonts /usr/local/share/wine/fonts /opt/wine/share/wine/fonts \
             "$(dirname "$WINE")/../../share/wine/fonts"; do
    if [ -f "$dir/marlett.ttf" ]; then
      mkdir -p "$fonts"
      cp "$dir/marlett.ttf" "$fonts/marlett.ttf"
      return 0
    fi
  done
  return 0
}

# orvisk_make_prefix: creates WINEPREFIX afresh, and again while the new one
# cannot start a program (up to three times); the last creation's messages
# are in WINEPREFIX.log. Leaves no server of the prefix running.
orvisk_make_prefix() {
  local attempt
  for attempt in 1 2 3; do
    orvisk_stop_wineserver
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$WINESERVER" -p || true  # one may already serve this prefix
    WINEDEBUG=err+all "$WINE" wineboot --init >"$WINEPREFIX.log" 2>&1 </dev/null || true
    orvisk_stop_wineserver
    "$WINESERVER" -p || true  # one may already serve this prefix
    if orvisk_prefix_works; then
      orvisk_stop_wineserver
      orvisk_install_glyph_font
      return 0
    fi
    orvisk_stop_wineserver
    echo "The new Wine prefix $WINEPREFIX cannot start a program (attempt $attempt):" >&2
    tail -n 30 "$WINEPREFIX.log" >&2
  done
  return 1
}

# orvisk_start_wine PREFIX: starts the prefix's server, creating the prefix
# first when it is new or cannot start a program.
# orvisk_draw_own_frames yes|no: whether Wine draws the captions and borders
# of top-level windows itself (yes: a display without a window manager, so
# screenshots show windows as a user sees them) or leaves them to the window
# manager (no, Wine's default). Kept in the registry of WINEPREFIX.
orvisk_draw_own_frames() {
  if [ "$1" = yes ]; then
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 </dev/null || true
  else
    "$WINE" reg delete 'HKCU\Software\Wine\X11 Driver' /v Decorated /f >/dev/null 2>&1 </dev/null || true
  fi
}

orvisk_start_wine() {
  export WINEPREFIX=$1
  mkdir -p "$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating Wine prefix $WINEPREFIX"
    orvisk_make_prefix
  fi
  orvisk_install_glyph_font
  orvisk_start_wineserver
  orvisk_prefix_works && return 0
  echo "Wine prefix $WINEPREFIX cannot start a program; creating it again" >&2
  orvisk_make_prefix
  orvisk_start_wineserver
}

# orvisk_clone_prefix FROM TO: a copy of an initialised prefix. The DLL
# directories, which Wine only reads, are hard links; everything else
# (registry, profile, temporary files) is a file of the copy's own.
orvisk_clone_prefix() {
  local from=$1 to=$2
  rm -rf "$to"
  mkdir -p "$to"
  cp -al "$from/." "$to/"
  find "$to" -type f -links +1 \
       ! -path "$to/drive_c/windows/system32/*" \
       ! -path "$to/drive_c/windows/syswow64/*" \
       ! -path "$to/drive_c/windows/winsxs/*" \
       -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +
}

# orvisk_keep_desktop: when orvisk_session_keeper names a built program,
# runs it in the session of WINEPREFIX and DISPLAY and waits (two minutes
# at most) until it has the desktop; the desktop then stays up until the
# session's wineserver ends (tests/support/session_keeper.cpp says why).
orvisk_keep_desktop() {
  [ -n "${orvisk_session_keeper:-}" ] && [ -f "$orvisk_session_keeper" ] || return 0
  local out=$WINEPREFIX.keeper
  rm -f "$out"
  "$WINE" "$orvisk_session_keeper" >"$out" 2>&1 </dev/null &
  for _ in $(seq 1200); do
    grep -q '^ready' "$out" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "The desktop of $WINEPREFIX did not come up; each test program starts its own" >&2
}

# orvisk_start_slots BASE_PREFIX DIR COUNT: COUNT display slots for the GUI
# tests. Slot K is an Xvfb display of its own with a clone of BASE_PREFIX
# (the prefix must have no server running that has not saved its registry)
# whose persistent wineserver and desktop run on that display, so a test's
# windows, its screen captures and Wine's desktop are all on one screen that
# no other test uses. Writes DIR/slot-K.env (DISPLAY, WINEPREFIX) and
# DIR/resources.json, CTest's resource spec with COUNT "display" resources.
orvisk_start_slots() {
  local base=$1 dir=$2 count=$3 k pids="" pid
  orvisk_slots_dir=$dir
  rm -rf "$dir"
  mkdir -p "$dir"
  for k in $(seq 0 $((count - 1))); do
    orvisk_new_xvfb
    orvisk_clone_prefix "$base" "$dir/prefix-$k"
    printf 'export DISPLAY=%s\nexport WINEPREFIX=%s\n' "$orvisk_display" "$dir/prefix-$k" >"$dir/slot-$k.env"
    orvisk_wineserver_prefixes="$orvisk_wineserver_prefixes $dir/prefix-$k"
  done
  for k in $(seq 0 $((count - 1))); do
    (
      # shellcheck disable=SC1090
      . "$dir/slot-$k.env"
      "$WINESERVER" -p || true  # one may already serve this prefix
      # No window manager runs on the display.
      orvisk_draw_own_frames yes
      # A program that crashes ends with its backtrace on stderr; the crash
      # dialog would wait for a click that never comes until the test's limit.
      "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null || true
      "$WINE" wineboot >/dev/null 2>&1 </dev/null || true
      orvisk_keep_desktop
    ) &
    pids="$pids $!"
  done
  for pid in $pids; do
    wait "$pid"
  done
  {
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"display": ['
    for k in $(seq 0 $((count - 1))); do
      [ "$k" = 0 ] || printf ', '
      printf '{"id": "%s", "slots": 1}' "$k"
    done
    printf ']}]}\n'
  } >"$dir/resources.json"
}

# orvisk_end_pids PID...: ends processes started by this shell and waits
# for them.
orvisk_end_pids() {
  local pid
  for pid in "$@"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "$@"; do
    wait "$pid" 2>/dev/null || true
  done
}

orvisk_stop_all() {
  local prefix
  for prefix in $orvisk_wineserver_prefixes; do
    WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1 || true
  done
  for prefix in $orvisk_wineserver_prefixes; do
    WINEPREFIX=$prefix "$WINESERVER" -w >/dev/null 2>&1 || true
  done
  orvisk_wineserver_prefixes=""
  # shellcheck disable=SC2086
  orvisk_end_pids $orvisk_xvfb_pids
  orvisk_xvfb_pids=""
  if [ -n "$orvisk_slots_dir" ]; then
    rm -rf "$orvisk_slots_dir"
    orvisk_slots_dir=""
  fi
}
