# Sourced by the run and test scripts: a Wine prefix inside the build tree
# with a persistent wineserver, and an Xvfb display, both stopped on exit.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
[ -x "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
export WINEARCH=win64

orvisk_started_xvfb=""
orvisk_started_wineserver=""

orvisk_start_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  orvisk_started_xvfb=$!
  for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
}

# orvisk_start_wine PREFIX: creates the prefix on first use.
orvisk_start_wine() {
  export WINEPREFIX=$1
  mkdir -p "$WINEPREFIX"
  "$WINESERVER" -p
  orvisk_started_wineserver=$WINEPREFIX
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating Wine prefix $WINEPREFIX"
    "$WINE" wineboot --init >/dev/null 2>&1 || true
  fi
  # Start Wine's own long-lived processes (services, devices, the desktop
  # window's explorer) here, detached from our output: started by a test
  # they would hold its output pipe open and the test would never end.
  "$WINE" wineboot >/dev/null 2>&1 </dev/null || true
}

orvisk_stop_all() {
  if [ -n "$orvisk_started_wineserver" ]; then
    WINEPREFIX=$orvisk_started_wineserver "$WINESERVER" -k >/dev/null 2>&1 || true
    orvisk_started_wineserver=""
  fi
  if [ -n "$orvisk_started_xvfb" ]; then
    kill "$orvisk_started_xvfb" 2>/dev/null || true
    orvisk_started_xvfb=""
  fi
}
