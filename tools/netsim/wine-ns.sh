#!/usr/bin/env bash
# Runs a Windows program under Wine inside the current network namespace
# (normally the tool namespace of netsim.sh), with a Wine prefix of its own
# whose wineserver is started here, in this namespace: Wine creates sockets
# in the wineserver, so a wineserver running elsewhere would put the
# program's sockets into another network.
#
#   wine-ns.sh --template DIR [--prefix-root DIR] -- PROGRAM.exe [ARGS...]
#   wine-ns.sh --prefix DIR -- PROGRAM.exe [ARGS...]
#
# With --template the prefix is a fresh clone of the template (created on
# first use with wineboot --init; its DLLs are hard links) and is removed
# afterwards. With --prefix an existing prefix is used as it is; the script
# refuses when a wineserver of it runs in another network namespace. Exits
# with the program's status.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

template="" prefix_root="" given_prefix=""
while [ $# -gt 0 ]; do
  case $1 in
    --template) template=$2; shift 2 ;;
    --prefix) given_prefix=$2; shift 2 ;;
    --prefix-root) prefix_root=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "wine-ns: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] && [ -n "$template$given_prefix" ] || {
  echo "usage: wine-ns.sh --template DIR | --prefix DIR -- PROGRAM [ARGS]" >&2; exit 2; }

# shellcheck source=../wine-env.sh
. "$root/tools/wine-env.sh"
unset WINEPREFIX

my_netns=$(readlink /proc/self/ns/net)
if [ -n "${NETSIM_TOOL_NS:-}" ]; then
  if [ "$(stat -L -c %i "/run/netns/$NETSIM_TOOL_NS")" != "$(stat -L -c %i /proc/self/ns/net)" ]; then
    echo "wine-ns: not inside the namespace $NETSIM_TOOL_NS" >&2; exit 1
  fi
elif [ "$my_netns" = "$(readlink /proc/1/ns/net)" ]; then
  echo "wine-ns: refusing to run in the machine's own network namespace" >&2; exit 1
fi

# PIDs of wineservers serving PREFIX: a wineserver works in its server
# directory, .../server-DEV-INODE of the prefix directory (hexadecimal).
wineservers_of() {
  local prefix=$1 dev ino name pid cwd
  dev=$(stat -c %d "$prefix"); ino=$(stat -c %i "$prefix")
  name=$(printf 'server-%x-%x' "$dev" "$ino")
  for pid in $(pgrep wineserver || true); do
    cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null || true)
    [ "${cwd##*/}" = "$name" ] && echo "$pid"
  done
  return 0
}

# Refuses when a wineserver of PREFIX runs in another network namespace.
check_wineserver_namespace() {
  local prefix=$1 pid ns
  for pid in $(wineservers_of "$prefix"); do
    ns=$(readlink "/proc/$pid/ns/net" 2>/dev/null || true)
    if [ "$ns" != "$my_netns" ]; then
      echo "wine-ns: the wineserver of $prefix (pid $pid) runs in another network namespace; refusing" >&2
      return 1
    fi
  done
}

# Stops the wineserver of the current WINEPREFIX and waits for its end.
stop_wineserver() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  for _ in $(seq 50); do
    [ -z "$(wineservers_of "$WINEPREFIX")" ] && return 0
    sleep 0.1
  done
}

if [ -n "$given_prefix" ]; then
  [ -f "$given_prefix/system.reg" ] || { echo "wine-ns: $given_prefix is not a Wine prefix" >&2; exit 2; }
  export WINEPREFIX=$given_prefix
  check_wineserver_namespace "$WINEPREFIX" || exit 1
  started=""
  if [ -z "$(wineservers_of "$WINEPREFIX")" ]; then
    "$WINESERVER" -p
    started=1
  fi
  cleanup_given() {
    local rc=$?
    [ -n "$started" ] && stop_wineserver
    exit $rc
  }
  trap cleanup_given EXIT
  trap 'exit 130' INT TERM
  check_wineserver_namespace "$WINEPREFIX" || exit 1
  "$WINE" wineboot >/dev/null 2>&1 </dev/null || true
  rc=0
  orvisk_wine "$@" || rc=$?
  exit $rc
fi

# The template is made once per build tree, under a lock (parallel runs).
prefix_root=${prefix_root:-$(dirname "$template")}
mkdir -p "$(dirname "$template")" "$prefix_root"
exec 9>"$template.lock"
flock 9
if [ ! -f "$template/system.reg" ]; then
  echo "wine-ns: creating the Wine prefix template $template" >&2
  rm -rf "$template"
  mkdir -p "$template"
  export WINEPREFIX=$template
  check_wineserver_namespace "$WINEPREFIX"
  orvisk_make_prefix
  unset WINEPREFIX
fi
flock -u 9
exec 9>&-

prefix=$(mktemp -d "$prefix_root/prefix.XXXXXX")
orvisk_clone_prefix "$template" "$prefix"
export WINEPREFIX=$prefix
cleanup() {
  local rc=$?
  stop_wineserver
  rm -rf "$prefix"
  exit $rc
}
trap cleanup EXIT
trap 'exit 130' INT TERM

check_wineserver_namespace "$WINEPREFIX"
"$WINESERVER" -p
# The server of this prefix must now be ours, in this namespace. On a loaded
# machine it can take a moment to show in the process table.
pids=""
for _ in $(seq 100); do
  pids=$(wineservers_of "$WINEPREFIX")
  [ -n "$pids" ] && break
  sleep 0.1
done
[ -n "$pids" ] || { echo "wine-ns: the wineserver did not start" >&2; exit 1; }
check_wineserver_namespace "$WINEPREFIX"

# Wine's own long-lived processes, detached from our output.
"$WINE" wineboot >/dev/null 2>&1 </dev/null || true

rc=0
orvisk_wine "$@" || rc=$?
exit $rc
