#!/usr/bin/env bash
# Simulated camera network: network namespaces of our own, joined by veth
# pairs, addresses in 198.18.0.0/15 only, with fake cameras answering the
# four discovery protocols. Discovery traffic never leaves these namespaces.
#
#   netsim.sh run [options] -- COMMAND [ARGS...]
#       Builds the network, starts the fake cameras, runs COMMAND inside the
#       tool namespace, stops the cameras and removes everything again.
#       Exits with COMMAND's status; 77 when the machine cannot host the
#       network (not root, no "ip netns").
#   netsim.sh cleanup
#       Removes namespaces left by runs whose script is gone.
#
# Options of run:
#   --work DIR         state directory root (default /tmp/orvisk-netsim)
#   --keep             keep the run's state directory (plan, stats, logs)
#   --plan-args "..."  arguments for "fakecams.py plan" (default: --per-vendor 3)
#   --tool-addrs N     1 (default) or 2: the tool namespace gets a second
#                      interface on the cameras' segment, 198.19.64.1/24, so
#                      the host has two IPv4 addresses
#   --check-probes     fail unless every protocol's probe reached the cameras
#                      from each of the tool's addresses and from no other,
#                      none was malformed, and none reached the far subnet
#   --flood-exe EXE    a native junk sender (udpflood.c) started in the
#                      cameras' namespace from 198.18.0.98 towards UDP port
#   --flood-port P     P of the tool's 198.18.0.1; it waits for the command
#                      to create $NETSIM_DIR/flood-go, floods until
#                      $NETSIM_DIR/flood-stop exists and reports in
#                      $NETSIM_DIR/flood-stats
#
# Topology (ID unique per run):
#   ID-tool  lan0 198.18.0.1/16        the program under test
#            (lan1 198.19.64.1/24      with --tool-addrs 2)
#   ID-cams  lan0 198.18.0.2/16        fake cameras: aliases 198.18.1.x (same
#                                      subnet as the tool) and 198.19.1.x (another
#                                      subnet on the same segment; the tool
#                                      reaches 198.19.0.0/17 on-link)
#   ID-rtr   lan0 198.18.0.254/16, wan0 198.19.128.1/17 (forwarding)
#   ID-far   lan0 198.19.128.2/17      cameras behind the router (aliases
#                                      198.19.129.x): unicast only, no broadcast
#                                      or multicast reaches them
# NETSIM_TRACE=1 makes the fake cameras log every datagram (fakecams-*.log
# in the kept state directory). Inside COMMAND: NETSIM_ID, NETSIM_DIR (state dir: plan.json, expected.tsv),
# NETSIM_TOOL_NS, NETSIM_TOOL_ADDR, NETSIM_TOOL_ADDRS (all, comma-separated),
# NETSIM_CAMS_ADDR, NETSIM_ECHO_PORT; with a flood sender also NETSIM_FLOOD_PORT
# and NETSIM_FLOOD_SOURCE.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
PY=/usr/bin/python3
[ -x "$PY" ] || PY=$(command -v python3)
STATE_ROOT=/run/orvisk-netsim
FLOOD_SOURCE=198.18.0.98

die() { echo "netsim: $*" >&2; exit 1; }

prerequisites() {
  if [ "$(id -u)" != 0 ]; then
    echo "netsim: needs root (network namespaces)" >&2; return 77
  fi
  if ! command -v ip >/dev/null || ! ip netns list >/dev/null 2>&1; then
    echo "netsim: 'ip netns' is not available" >&2; return 77
  fi
  local probe="orvprobe$$"
  if ! ip netns add "$probe" 2>/dev/null; then
    echo "netsim: cannot create network namespaces here" >&2; return 77
  fi
  if ! ip netns exec "$probe" true 2>/dev/null; then
    ip netns del "$probe"
    echo "netsim: 'ip netns exec' does not work here (in a chroot, / must be a mount point)" >&2
    return 77
  fi
  ip netns del "$probe"
  return 0
}

# Namespaces of a run whose owning script has exited are removed.
cleanup_stale() {
  local d id pid
  [ -d "$STATE_ROOT" ] || return 0
  for d in "$STATE_ROOT"/*; do
    [ -f "$d/owner" ] || continue
    pid=$(cat "$d/owner")
    if ! kill -0 "$pid" 2>/dev/null; then
      id=$(basename "$d")
      echo "netsim: removing stale network $id" >&2
      teardown_id "$id"
    fi
  done
}

teardown_id() {
  local id=$1 ns p
  for ns in "$id-tool" "$id-cams" "$id-rtr" "$id-far"; do
    if [ -e "/run/netns/$ns" ]; then
      # Everything still inside our namespace was started by this run.
      for p in $(ip netns pids "$ns" 2>/dev/null); do kill "$p" 2>/dev/null || true; done
      sleep 0.2
      for p in $(ip netns pids "$ns" 2>/dev/null); do kill -9 "$p" 2>/dev/null || true; done
      ip netns del "$ns" 2>/dev/null || true
    fi
    rm -rf "/etc/netns/$ns"
  done
  rm -rf "${STATE_ROOT:?}/$id"
}

add_aliases() {   # ns, device, file of addresses, prefix length
  local ns=$1 dev=$2 file=$3 len=$4 batch
  [ -s "$file" ] || return 0
  batch=$(mktemp)
  awk -v dev="$dev" -v len="$len" '{ print "addr add " $1 "/" len " dev " dev }' "$file" > "$batch"
  ip -n "$ns" -batch "$batch"
  rm -f "$batch"
}

setup_network() {
  local id=$1 dir=$2 tool_addrs=$3
  local t="$id-tool" c="$id-cams" r="$id-rtr" f="$id-far" ns
  for ns in "$t" "$c" "$r" "$f"; do
    ip netns add "$ns"
    ip -n "$ns" link set lo up
  done
  # Segment A: tool, cameras, router (a bridge-less three-way segment is not
  # possible with veth, so the router hangs off the cameras' namespace side
  # through a bridge there).
  ip -n "$c" link add br0 type bridge mcast_snooping 0
  ip -n "$c" link set br0 up
  ip -n "$t" link add lan0 type veth peer name p-tool netns "$c"
  ip -n "$r" link add lan0 type veth peer name p-rtr netns "$c"
  ip -n "$c" link set p-tool master br0 up
  ip -n "$c" link set p-rtr master br0 up
  ip -n "$t" addr add 198.18.0.1/16 dev lan0
  ip -n "$t" link set lan0 up
  ip -n "$c" addr add 198.18.0.2/16 dev br0
  ip -n "$r" addr add 198.18.0.254/16 dev lan0
  if [ "$tool_addrs" = 2 ]; then
    ip -n "$t" link add lan1 type veth peer name p-tool2 netns "$c"
    ip -n "$c" link set p-tool2 master br0 up
    ip -n "$t" addr add 198.19.64.1/24 dev lan1
    ip -n "$t" link set lan1 up
  fi
  ip -n "$r" link set lan0 up
  # Segment B behind the router.
  ip -n "$f" link add lan0 type veth peer name wan0 netns "$r"
  ip -n "$r" addr add 198.19.128.1/17 dev wan0
  ip -n "$r" link set wan0 up
  ip -n "$f" addr add 198.19.128.2/17 dev lan0
  ip -n "$f" link set lan0 up
  ip netns exec "$r" sysctl -qw net.ipv4.ip_forward=1

  # Routes: limited broadcast and multicast out of the segment; the cameras'
  # second subnet on-link; the far subnet through the router. No default
  # route anywhere.
  ip -n "$t" route add 255.255.255.255/32 dev lan0
  ip -n "$t" route add 224.0.0.0/4 dev lan0
  ip -n "$t" route add 198.19.0.0/17 dev lan0
  ip -n "$t" route add 198.19.128.0/17 via 198.18.0.254 dev lan0
  ip -n "$c" route add 255.255.255.255/32 dev br0
  ip -n "$c" route add 224.0.0.0/4 dev br0
  ip -n "$c" route add 198.19.128.0/17 via 198.18.0.254 dev br0
  ip -n "$f" route add 198.18.0.0/16 via 198.19.128.1 dev lan0
  ip -n "$f" route add 198.19.0.0/17 via 198.19.128.1 dev lan0
  ip -n "$r" route add 198.19.0.0/17 dev lan0

  # Camera addresses: same subnet as the tool as /16, the other subnet as /17.
  grep '^198\.18\.' "$dir/aliases-lan" > "$dir/aliases-lan-a" || true
  grep '^198\.19\.' "$dir/aliases-lan" > "$dir/aliases-lan-b" || true
  add_aliases "$c" br0 "$dir/aliases-lan-a" 16
  add_aliases "$c" br0 "$dir/aliases-lan-b" 17
  add_aliases "$f" lan0 "$dir/aliases-far" 17

  # Name resolution inside the namespaces: the host name is the tool's address.
  local host
  host=$(hostname)
  mkdir -p "/etc/netns/$t" "/etc/netns/$c"
  {
    printf '127.0.0.1\tlocalhost\n198.18.0.1\t%s orvisk-tool\n' "$host"
    [ "$tool_addrs" = 2 ] && printf '198.19.64.1\t%s orvisk-tool\n' "$host"
    printf '198.18.0.2\torvisk-cams\n'
  } > "/etc/netns/$t/hosts"
  printf '127.0.0.1\tlocalhost\n198.18.0.2\t%s orvisk-cams\n198.18.0.1\torvisk-tool\n' "$host" \
    > "/etc/netns/$c/hosts"
}

start_cams() {   # ns, zone, interface address, dir
  local ns=$1 zone=$2 addr=$3 dir=$4
  rm -f "$dir/ready-$zone"
  ip netns exec "$ns" "$PY" "$here/fakecams.py" serve --plan "$dir/plan.json" --zone "$zone" \
    --iface-addr "$addr" --stats "$dir/stats-$zone.json" --ready "$dir/ready-$zone" \
    ${NETSIM_TRACE:+--trace} \
    >"$dir/fakecams-$zone.log" 2>&1 &
  echo $! > "$dir/fakecams-$zone.pid"
  for _ in $(seq 100); do
    [ -s "$dir/ready-$zone" ] && return 0
    kill -0 "$(cat "$dir/fakecams-$zone.pid")" 2>/dev/null || break
    sleep 0.1
  done
  cat "$dir/fakecams-$zone.log" >&2
  die "fake cameras ($zone) did not start"
}

# The junk sender in the cameras' namespace (a host of its own, no camera).
start_flood() {   # ns, dir, exe, port
  local ns=$1 dir=$2 exe=$3 port=$4
  [ -x "$exe" ] || die "no flood sender at $exe"
  ip -n "$ns" addr add "$FLOOD_SOURCE/16" dev br0
  rm -f "$dir/flood-go" "$dir/flood-stop" "$dir/flood-stats"
  ip netns exec "$ns" "$exe" --source "$FLOOD_SOURCE" --dest 198.18.0.1 --port "$port" \
    --go "$dir/flood-go" --stop "$dir/flood-stop" --stats "$dir/flood-stats" \
    >"$dir/flood.log" 2>&1 &
  echo $! > "$dir/fakecams-flood.pid"
}

stop_cams() {
  local dir=$1 zone pid
  for zone in lan far flood; do
    [ -f "$dir/fakecams-$zone.pid" ] || continue
    pid=$(cat "$dir/fakecams-$zone.pid")
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$dir/fakecams-$zone.pid"
  done
}

cmd_run() {
  local work=/tmp/orvisk-netsim keep=0 plan_args="--per-vendor 3" check=0 tool_addrs=1
  local flood_exe="" flood_port=""
  while [ $# -gt 0 ]; do
    case $1 in
      --flood-exe) flood_exe=$2; shift 2 ;;
      --flood-port) flood_port=$2; shift 2 ;;
      --work) work=$2; shift 2 ;;
      --keep) keep=1; shift ;;
      --plan-args) plan_args=$2; shift 2 ;;
      --check-probes) check=1; shift ;;
      --tool-addrs) tool_addrs=$2; shift 2 ;;
      --) shift; break ;;
      *) die "unknown option $1" ;;
    esac
  done
  [ $# -gt 0 ] || die "no command given"
  local rc=0
  prerequisites || return $?
  cleanup_stale

  local id
  id="orv$(printf '%x' "$$")$(printf '%04x' $((RANDOM)))"
  local dir="$work/$id"
  mkdir -p "$dir" "$STATE_ROOT/$id"
  echo $$ > "$STATE_ROOT/$id/owner"
  NETSIM_CUR_ID=$id NETSIM_CUR_DIR=$dir NETSIM_KEEP=$keep
  trap 'on_exit' EXIT
  trap 'exit 130' INT TERM

  # shellcheck disable=SC2086
  "$PY" "$here/fakecams.py" plan $plan_args --out "$dir/plan.json" \
    --expected "$dir/expected.tsv" --aliases-lan "$dir/aliases-lan" --aliases-far "$dir/aliases-far"
  case $tool_addrs in 1|2) ;; *) die "--tool-addrs is 1 or 2" ;; esac
  local addrs=198.18.0.1
  [ "$tool_addrs" = 2 ] && addrs=198.18.0.1,198.19.64.1
  setup_network "$id" "$dir" "$tool_addrs"
  start_cams "$id-cams" lan 198.18.0.2 "$dir"
  if [ -s "$dir/aliases-far" ]; then
    start_cams "$id-far" far 198.19.128.2 "$dir"
  fi
  local flood_env=()
  if [ -n "$flood_exe" ]; then
    [ -n "$flood_port" ] || die "--flood-exe needs --flood-port"
    start_flood "$id-cams" "$dir" "$flood_exe" "$flood_port"
    flood_env=(NETSIM_FLOOD_PORT="$flood_port" NETSIM_FLOOD_SOURCE="$FLOOD_SOURCE")
  fi

  ip netns exec "$id-tool" env NETSIM_ID="$id" NETSIM_DIR="$dir" NETSIM_TOOL_NS="$id-tool" \
    NETSIM_TOOL_ADDR=198.18.0.1 NETSIM_TOOL_ADDRS="$addrs" NETSIM_CAMS_ADDR=198.18.0.2 NETSIM_ECHO_PORT=9999 \
    "${flood_env[@]}" "$@" || rc=$?

  local zone
  for zone in lan far; do
    if [ -f "$dir/fakecams-$zone.pid" ] && ! kill -0 "$(cat "$dir/fakecams-$zone.pid")" 2>/dev/null; then
      echo "netsim: the fake cameras ($zone) died during the run:" >&2
      cat "$dir/fakecams-$zone.log" >&2
      rc=1
    fi
  done
  stop_cams "$dir"
  if [ "$check" = 1 ] && [ "$rc" = 0 ] && [ "$rc" = 0 ]; then
    "$PY" "$here/fakecams.py" check --stats "$dir/stats-lan.json" --source "$addrs" \
      --min-queries 1 || rc=1
    if [ -f "$dir/stats-far.json" ]; then
      "$PY" "$here/fakecams.py" check --stats "$dir/stats-far.json" --none || rc=1
    fi
  fi
  return $rc
}

on_exit() {
  local rc=$?
  [ -n "${NETSIM_CUR_DIR:-}" ] && stop_cams "$NETSIM_CUR_DIR"
  [ -n "${NETSIM_CUR_ID:-}" ] && teardown_id "$NETSIM_CUR_ID"
  if [ "${NETSIM_KEEP:-0}" = 1 ]; then
    echo "netsim: state kept in $NETSIM_CUR_DIR" >&2
  elif [ -n "${NETSIM_CUR_DIR:-}" ]; then
    rm -rf "$NETSIM_CUR_DIR"
  fi
  exit "$rc"
}

case ${1:-} in
  run) shift; cmd_run "$@" ;;
  cleanup) prerequisites || exit $?; cleanup_stale ;;
  *) sed -n '2,30p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
