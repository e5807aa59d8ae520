#!/usr/bin/env python3
"""Fake IP cameras for the simulated camera network.

Speaks the discovery protocols of the four camera families Orvisk searches
for, each camera answering from its own address:

  vivotek    UDP 10000, broadcast probe 01 FD 93 2B 00, TLV reply
  brickcom   multicast 234.2.2.9:14675, "WIPCF" probe and MAC query,
             924-byte address reply and 80-byte information reply
  sercomm    UDP 916, 29-byte probes, reply body enciphered in 8-byte blocks
  dynacolor  UDP 6666 probe text, Base64 reply (inverted bytes) to port 6667

Written from the wire formats alone, deliberately sharing no code with the
product. Sub-commands:

  plan   build a camera plan (JSON) plus the expected records and the alias
         address lists the namespace script assigns
  serve  answer probes for the cameras of one zone of a plan (run inside the
         cameras' namespace); writes statistics on SIGTERM
  check  verify a statistics file (probes seen, their sources, bad probes)
  selftest  cipher and encoding round trips, no network
"""

import argparse
import base64
import heapq
import ipaddress
import json
import os
import random
import select
import signal
import socket
import struct
import sys
import time

VIVOTEK_PORT = 10000
BRICKCOM_GROUP = "234.2.2.9"
BRICKCOM_PORT = 14675
SERCOMM_PORT = 916
DYNACOLOR_PROBE_PORT = 6666
DYNACOLOR_REPLY_PORT = 6667
ECHO_PORT = 9999

VIVOTEK_PROBE = bytes([0x01, 0xFD, 0x93, 0x2B, 0x00])
DYNACOLOR_PROBE = b"Hx4Tq9WmZr2Lk7Np3Ds8Vb6Y"

BRICKCOM_PROBE = (b"WIPCF" + bytes(11) + bytes([0x6E]) + bytes(21) + bytes([0x01])
                  + bytes([0xC0, 0xA8, 0x01, 0x5A]) + bytes([0xFF, 0xFF, 0xFC, 0x00])
                  + bytes([0xC0, 0xA8, 0x01, 0x01]) + bytes([0xC0, 0xA8, 0x01, 0x01])
                  + bytes(9))
assert len(BRICKCOM_PROBE) == 64

SERCOMM_HEADERS = (bytes([0, 0, 0, 0]), bytes([0, 1, 0, 0]), bytes([4, 1, 0, 0]))
SERCOMM_KEY = (0x1776519B, 0x593535C3, 0x57261746, 0x724589A0)
SERCOMM_DELTA = 0x9E3779B9
M32 = 0xFFFFFFFF

VIVOTEK_CODES = {"Quorlane": "QRLN", "DLNK": "DLNK", "Vivotek": "VVTK", "Cisco": "CLSS"}

PROTOCOLS = ("vivotek", "dynacolor", "brickcom", "sercomm")   # the finder's polling order
PAIRS = (("vivotek", "sercomm"), ("dynacolor", "sercomm"), ("vivotek", "dynacolor"),
         ("brickcom", "sercomm"), ("dynacolor", "brickcom"), ("vivotek", "brickcom"))
PAIR_DELAY_MS = 500   # half the finder's probe interval
PAIR_LAG_MS = 20      # a pair camera's losing reply after the winner's

IP_PKTINFO = getattr(socket, "IP_PKTINFO", 8)   # Linux value; not exported by every Python


# ---------------------------------------------------------------- encodings

def sercomm_encipher_block(block):
    """Inverse of the searcher's 32-round decipherment of one 8-byte block."""
    y, z = struct.unpack("<II", block)
    k0, k1, k2, k3 = SERCOMM_KEY
    s = SERCOMM_DELTA
    for _ in range(32):
        y = (y + ((((z ^ k0) + k1) & M32) + ((z >> 5) ^ s) + ((z << 4) & M32))) & M32
        z = (z + ((((y ^ k2) + k3) & M32) + ((y >> 5) ^ s) + ((y << 4) & M32))) & M32
        s = (s + SERCOMM_DELTA) & M32
    return struct.pack("<II", y, z)


def sercomm_decipher_block(block):
    """The decipherment as the searcher performs it (for the self-test)."""
    y, z = struct.unpack("<II", block)
    k0, k1, k2, k3 = SERCOMM_KEY
    s = 0xC6EF3720
    for _ in range(32):
        z = (z - ((((y ^ k2) + k3) & M32) + ((y >> 5) ^ s) + ((y << 4) & M32))) & M32
        y = (y - ((((z ^ k0) + k1) & M32) + ((z >> 5) ^ s) + ((z << 4) & M32))) & M32
        s = (s + 0x61C88647) & M32
    return struct.pack("<II", y, z)


def sercomm_encipher(body):
    assert len(body) % 8 == 0
    return b"".join(sercomm_encipher_block(body[i:i + 8]) for i in range(0, len(body), 8))


def mac_bytes(mac_text):
    parts = mac_text.replace(":", "-").split("-")
    return bytes(int(p, 16) for p in parts)


def tlv(item_type, value):
    assert len(value) <= 0x7F
    return bytes([item_type, len(value)]) + value


# ---------------------------------------------------------------- replies

def vivotek_reply(cam):
    items = []
    code = VIVOTEK_CODES.get(cam["vendor"], cam.get("vendor_code", "XXXX"))
    items.append(tlv(1, ("CAM-%s-%s" % (code, cam["model"][:8])).encode()))
    items.append(tlv(2, mac_bytes(cam["mac"])))
    inner = [tlv(3, ipaddress.IPv4Address(cam["ip"]).packed)]
    if cam.get("port_item", True):
        inner.append(tlv(6, struct.pack("<H", cam["port"])))
    inner.append(tlv(9, cam["model"].encode()))
    inner.append(tlv(7, b"fw-1.0"))          # an item the searcher skips
    if cam.get("container"):
        items.append(tlv(4, b"".join(inner)))
    else:
        items.extend(inner)
    return bytes([2, 0, 0, 0, 0]) + b"".join(items)


def brickcom_mac_field(mac):
    raw = mac.encode() + b"\0"
    return raw


def brickcom_address_reply(cam):
    buf = bytearray(924)
    buf[0:5] = b"WIPCF"
    buf[16] = 0x6E
    mac = brickcom_mac_field(cam["mac"])
    buf[18:18 + len(mac)] = mac
    ip = cam["ip"].encode() + b"\0"
    buf[71:71 + len(ip)] = ip
    return bytes(buf)


def brickcom_info_reply(cam):
    buf = bytearray(80)
    model = cam["model"].encode()[:17] + b"\0"
    buf[0:len(model)] = model
    mac = brickcom_mac_field(cam["mac"])
    buf[18:18 + len(mac)] = mac
    buf[68:72] = struct.pack("<I", cam["port"])
    return bytes(buf)


def brickcom_query_key(data):
    """MAC key text of a 64-byte query, or None when it is not a query."""
    if len(data) != 64 or data[0:5] != b"WIPCF" or data[16] != 0x7B:
        return None
    if any(data[5:16]) or data[17] != 0 or any(data[36:64]):
        return None
    key = data[18:36]
    if b"\0" not in key:
        return None
    return key.split(b"\0", 1)[0].decode("latin-1")


def sercomm_reply(cam):
    long_layout = cam.get("layout", "short") == "long"
    body_len = 432 if long_layout else 416     # replies of 440 and 424 bytes
    d = bytearray(body_len)
    for i in range(body_len):                   # filler the searcher must not read
        d[i] = (i * 7 + 3) & 0xFF
    d[21:27] = mac_bytes(cam["mac"])
    model = cam["model"].encode() + b"\0"
    d[27:27 + len(model)] = model
    ip_at, port_at = (195, 422) if long_layout else (127, 354)
    d[ip_at:ip_at + 4] = ipaddress.IPv4Address(cam["ip"]).packed
    if cam.get("port_item", True):
        d[port_at] = 1
        d[port_at + 1] = cam["port"] & 0xFF
        d[port_at + 2] = (cam["port"] >> 8) & 0xFF
    else:
        d[port_at] = 0
    header = bytes([0x00, 0x01, 0x00, 0x00, 0x5A, 0xA5, 0x00, 0x00])
    return header + sercomm_encipher(bytes(d))


def dynacolor_text(cam):
    fields = [
        cam["vendor"],                       # 1: up to the first ','
        "NVS",                               # 2
        cam["model"],                        # 3
        "FW-2.1.0",                          # 4
        "HW-A",                              # 5
        cam["ip"],                           # 6
        str(cam["port"]),                    # 7
        "255.255.0.0",                       # 8
        "198.18.0.254",                      # 9
        "DHCP-OFF",                          # 10
        cam["mac"],                          # 11
        "END",                               # 12
    ]
    return fields[0] + "," + " ".join(fields[1:6]) + ", ,," + " ".join(fields[6:])


def dynacolor_reply(cam):
    text = dynacolor_text(cam).encode()
    inverted = bytes((~b) & 0xFF for b in text)
    return base64.b64encode(inverted) + b"\r\n"


def malformed_reply(cam, proto):
    """A reply the searchers must reject, sent from the camera's address just
    before its valid reply: it must neither produce a record nor keep the
    valid reply behind it from being taken."""
    if proto == "vivotek":
        # The IP item cut off by the end: the items before it would count,
        # but a reply without an address is no camera.
        head = bytes([2, 0, 0, 0, 0]) + tlv(2, mac_bytes(cam["mac"]))
        return head + tlv(3, ipaddress.IPv4Address(cam["ip"]).packed)[:4]
    if proto == "dynacolor":
        bad = dict(cam, ip="cam.local")           # not a dotted-quad address
        return dynacolor_reply(bad)
    if proto == "sercomm":
        return sercomm_reply(cam)[:16]            # one block, fields past the end
    if proto == "brickcom-info":
        return brickcom_info_reply(cam)[:79]      # 79 bytes: no information reply
    return brickcom_address_reply(cam) + b"\0"   # 925 bytes: no address reply


def noise_datagram(proto, rng):
    """A random datagram that no searcher can take as a camera's reply."""
    if proto == "vivotek":
        data = bytearray(rng.randrange(256) for _ in range(rng.randrange(1, 1025)))
        if data[0] == 2:
            data[0] = 3
        return bytes(data)
    if proto == "sercomm":
        n = rng.choice([rng.randrange(1, 368), rng.randrange(425, 432)])
        return bytes(rng.randrange(256) for _ in range(n))
    if proto == "dynacolor":
        kind = rng.randrange(3)
        if kind == 0:     # too few fields: no address
            text = bytes((~b) & 0xFF for b in b"Noise Maker,x y")
            return base64.b64encode(text)
        if kind == 1:     # raw bytes, mostly outside the Base64 alphabet
            return bytes(rng.randrange(256) for _ in range(rng.randrange(1, 1400)))
        return b""        # an empty datagram
    # brickcom: any length but the two reply lengths, or an information reply
    # for a MAC that no address reply announced
    if rng.randrange(2):
        n = rng.choice([rng.randrange(1, 80), rng.randrange(81, 924), rng.randrange(925, 1400)])
        return bytes(rng.randrange(256) for _ in range(n))
    buf = bytearray(80)
    buf[0:6] = b"NOISE\0"
    buf[18:36] = b"ZZ-ZZ-ZZ-ZZ-ZZ-%02d\0" % rng.randrange(100)
    return bytes(buf)


# ---------------------------------------------------------------- plan

def vendor_names(proto, i):
    if proto == "vivotek":
        return ["Vivotek", "Quorlane", "Cisco", "DLNK"][i % 4]
    if proto == "dynacolor":
        return ["Dyna Color Inc", "Quorlane Vision", "DYNACOLOR"][i % 3]
    return None


def build_plan(args):
    rng = random.Random(args.seed)
    cams = []
    lan_net = ipaddress.IPv4Network("198.18.0.0/16")
    foreign_net = ipaddress.IPv4Network("198.19.0.0/17")
    far_net = ipaddress.IPv4Network("198.19.128.0/17")
    counters = {"lan": 0, "foreign": 0, "far": 0}

    def next_addr(zone):
        counters[zone] += 1
        n = counters[zone]
        if zone == "lan":          # 198.18.1.1 onward
            return str(lan_net.network_address + 256 + n)
        if zone == "foreign":      # 198.19.1.1 onward
            return str(foreign_net.network_address + 256 + n)
        return str(far_net.network_address + 256 + n)

    protos = []
    if args.count is not None:
        for i in range(args.count):
            protos.append(PROTOCOLS[i % 4])
    else:
        for p in PROTOCOLS:
            protos.extend([p] * args.per_vendor)

    for i, proto in enumerate(protos):
        if args.foreign_every and i % args.foreign_every == args.foreign_every - 1:
            zone = "foreign"
        else:
            zone = "lan"
        addr = next_addr(zone)
        n = len(cams)
        cam = {
            "id": "cam%04d" % n,
            "protocols": [proto],
            "zone": zone,
            "source": addr,
            "ip": addr,
            "port": [80, 8080, 81, 554 + n % 7][n % 4],
            "malformed_first": bool(args.malformed_every and i % args.malformed_every == 0),
        }
        if proto == "vivotek":
            cam["vendor"] = vendor_names(proto, n)
            cam["mac"] = "00:02:d1:%02x:%02x:%02x" % ((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF)
            cam["model"] = "IP%04d" % (8000 + n)
            cam["container"] = (n % 3 == 1)
            cam["port_item"] = (n % 5 != 2)
        elif proto == "dynacolor":
            cam["vendor"] = vendor_names(proto, n)
            # Replies go to port 6667 of the prober, or of every host.
            cam["reply_to"] = "broadcast" if n % 2 else "prober"
            cam["mac"] = "00:0F:7C:%02X:%02X:%02X" % ((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF)
            cam["model"] = "DC-%03dV" % (n % 1000)
        elif proto == "brickcom":
            cam["vendor"] = ""
            cam["mac"] = "00-1B-%02X-%02X-%02X-%02X" % (rng.randrange(256), (n >> 16) & 0xFF,
                                                      (n >> 8) & 0xFF, n & 0xFF)
            cam["model"] = "WOB-%03dNp" % (n % 1000)
        elif proto == "sercomm":
            prefix = "00:c0:02" if n % 2 == 0 else "00:0e:8f"
            cam["mac"] = "%s:%02x:%02x:%02x" % (prefix, (n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF)
            cam["vendor"] = "Quorlane" if prefix == "00:c0:02" else ""
            cam["model"] = "RC%04d" % (8000 + n % 1000)
            cam["layout"] = "long" if n % 2 else "short"
            cam["port_item"] = (n % 3 != 2)
            cam["sercomm_headers"] = "all" if n % 3 == 0 else "first"
        cams.append(cam)

    if args.shared:
        # One camera that speaks two protocols from one address: it must be
        # listed once.
        addr = next_addr("lan")
        n = len(cams)
        cams.append({
            "id": "cam%04d" % n, "protocols": ["vivotek", "sercomm"], "zone": "lan",
            "source": addr, "ip": addr, "port": 80,
            "vendor": "Vivotek", "mac": "00:c0:02:aa:bb:%02x" % (n & 0xFF),
            "model": "DUAL%02d" % n, "layout": "short", "sercomm_headers": "all",
        })
    if args.pairs:
        # Cameras answering two protocols from one address, every reply a
        # fixed time after its probe, so that both replies of a probe arrive
        # together between two polls of the finder, which takes them in the
        # order Vivotek, Dynacolor, Brickcom, Sercomm and drops an address
        # already listed. Brickcom's record needs a second probe cycle
        # (address reply, then the query's answer), so its partner's record
        # is always first. Only the second probe of a search (its sockets,
        # so its source ports, are new) is answered: it leaves right after
        # the first poll, the next poll follows a second later, so the
        # replies arrive half-way between two polls. A reply to the first
        # probe could arrive during the first poll (reaching a later
        # protocol's socket before it is read, an earlier one's after), and
        # one to a search's last probe during the next search. Brickcom's
        # query is answered late enough (three probe intervals) to miss the
        # poll that takes the partner's reply, however long the polls
        # before it took on a busy machine; a reply still due when the
        # tool's search has ended is not sent.
        for pair in PAIRS:
            addr = next_addr("lan")
            n = len(cams)
            others = [p for p in PROTOCOLS if p in pair and p != "brickcom"]
            cams.append({
                "id": "cam%04d" % n, "protocols": list(pair), "zone": "lan",
                "source": addr, "ip": addr, "port": 80 + n,
                "vendor": "Vivotek" if "vivotek" in pair else "Dyna Pair",
                "mac": "00:c0:02:ab:cd:%02x" % (n & 0xFF), "model": "PAIR%02d" % n,
                "layout": "short", "sercomm_headers": "first", "reply_to": "prober",
                "delay_ms": PAIR_DELAY_MS, "only_probe": 2, "info_delay_ms": 3000,
                "winner": others[0] if others else "brickcom",
            })
    for _ in range(args.far):
        addr = next_addr("far")
        n = len(cams)
        cams.append({
            "id": "cam%04d" % n, "protocols": ["vivotek"], "zone": "far",
            "source": addr, "ip": addr, "port": 80,
            "vendor": "Vivotek", "mac": "00:02:d1:ff:ff:%02x" % (n & 0xFF),
            "model": "FAR%02d" % n,
        })
    plan = {"seed": args.seed, "jitter_ms": args.jitter_ms, "cams": cams}
    if args.noise:
        # A host that is no camera answers every probe with junk.
        plan["noise"] = {"source": "198.18.0.99", "count": args.noise}
    with open(args.out, "w") as f:
        json.dump(plan, f, indent=1)
    for zone, path in (("lan", args.aliases_lan), ("far", args.aliases_far)):
        if not path:
            continue
        with open(path, "w") as f:
            for cam in cams:
                in_zone = cam["zone"] == "far" if zone == "far" else cam["zone"] != "far"
                if in_zone:
                    f.write(cam["source"] + "\n")
            if zone == "lan" and args.noise:
                f.write(plan["noise"]["source"] + "\n")
    if args.expected:
        write_expected(cams, args.expected)


def expected_record(cam, proto):
    """The record the finder must post for this camera through this protocol."""
    port = cam["port"]
    vendor = cam["vendor"]
    mac = cam["mac"]
    if proto == "vivotek":
        mac = mac.replace(":", "-").lower()
        if not cam.get("port_item", True):
            port = 80
    elif proto == "sercomm":
        mac = mac.replace(":", "-").lower()
        vendor = "Quorlane" if mac.startswith("00-c0-02") else ""
        if not cam.get("port_item", True):
            port = 80
    elif proto == "brickcom":
        vendor = ""
    return (vendor, cam["model"], "%s:%d" % (cam["ip"], port), mac)


def write_expected(cams, path):
    """One line per acceptable record: id, presence, vendor, model, address, MAC
    (tab-separated). A camera with several lines may be listed through any of
    them, but only once; 'absent' cameras must not be listed at all. A camera
    with a "winner" is acceptable only through that protocol."""
    with open(path, "w") as f:
        for cam in cams:
            presence = "absent" if cam["zone"] == "far" else "present"
            for proto in cam["protocols"]:
                if cam.get("winner", proto) != proto:
                    continue
                rec = expected_record(cam, proto)
                f.write("\t".join((cam["id"], presence) + rec) + "\n")


# ---------------------------------------------------------------- server

class Stats:
    def __init__(self):
        self.probes = {p: 0 for p in PROTOCOLS}
        self.queries = 0
        self.sources = {p: set() for p in PROTOCOLS}
        self.bad = []
        self.replies = 0
        self.echoes = 0
        self.first_probe = None

    def probe(self, proto, src):
        self.probes[proto] += 1
        self.sources[proto].add(src)
        if self.first_probe is None:
            self.first_probe = time.time()

    def bad_packet(self, proto, src, data):
        if len(self.bad) < 50:
            self.bad.append({"protocol": proto, "source": src, "hex": data[:96].hex()})

    def dump(self, path):
        out = {
            "probes": self.probes,
            "queries": self.queries,
            "sources": {p: sorted(s) for p, s in self.sources.items()},
            "bad": self.bad,
            "replies": self.replies,
            "echoes": self.echoes,
        }
        tmp = path + ".tmp"
        with open(tmp, "w") as f:
            json.dump(out, f, indent=1)
        os.replace(tmp, path)


def udp_socket(port, rcvbuf=4 << 20):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    try:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, rcvbuf)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, rcvbuf)
    except OSError:
        pass
    s.bind(("0.0.0.0", port))
    s.setblocking(False)
    return s


def serve(args):
    with open(args.plan) as f:
        plan = json.load(f)
    zone_cams = [c for c in plan["cams"]
                 if (c["zone"] == "far") == (args.zone == "far")]
    by_proto = {p: [c for c in zone_cams if p in c["protocols"]] for p in PROTOCOLS}
    jitter = plan.get("jitter_ms", 0) / 1000.0
    rng = random.Random(plan.get("seed", 1))

    # Replies are built once; every camera answers every probe.
    replies = {}
    for c in zone_cams:
        for p in c["protocols"]:
            if c.get("malformed_first"):
                replies[(c["id"], p + "-malformed")] = malformed_reply(c, p)
                if p == "brickcom":
                    replies[(c["id"], "brickcom-info-malformed")] = malformed_reply(c, "brickcom-info")
            if p == "vivotek":
                replies[(c["id"], p)] = vivotek_reply(c)
            elif p == "dynacolor":
                replies[(c["id"], p)] = dynacolor_reply(c)
            elif p == "sercomm":
                replies[(c["id"], p)] = sercomm_reply(c)
            elif p == "brickcom":
                replies[(c["id"], "brickcom-address")] = brickcom_address_reply(c)
                replies[(c["id"], "brickcom-info")] = brickcom_info_reply(c)
    brickcom_by_mac = {c["mac"]: c for c in by_proto["brickcom"]}
    noise = plan.get("noise") if args.zone == "lan" else None
    noise_rng = random.Random(plan.get("seed", 1) + 1)

    socks = {
        "vivotek": udp_socket(VIVOTEK_PORT),
        "sercomm": udp_socket(SERCOMM_PORT),
        "dynacolor": udp_socket(DYNACOLOR_PROBE_PORT),
        "brickcom": udp_socket(BRICKCOM_PORT),
        "echo": udp_socket(ECHO_PORT),
    }
    mreq = struct.pack("4s4s", socket.inet_aton(BRICKCOM_GROUP), socket.inet_aton(args.iface_addr))
    socks["brickcom"].setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, mreq)
    socks["brickcom"].setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_LOOP, 0)
    by_fd = {s.fileno(): name for name, s in socks.items()}

    stats = Stats()
    stopping = []
    signal.signal(signal.SIGTERM, lambda *_: stopping.append(1))
    signal.signal(signal.SIGINT, lambda *_: stopping.append(1))

    pending = []   # heap of (due, seq, sock, data, source, dest, search or None)
    seq = [0]
    # The tool's current search per host: a Vivotek probe from a new source
    # port starts one (each search opens new sockets). A pair camera's reply
    # still due when its search has ended is not sent.
    searches = {}      # host -> (source port, number)

    def search_of(host):
        return searches.get(host, (None, 0))[1]

    t_start = time.monotonic()

    def trace(what):
        if args.trace:
            print("%8.1f ms %s" % ((time.monotonic() - t_start) * 1000, what), flush=True)

    def send_from(sock, data, source, dest):
        if args.trace and source != (noise or {}).get("source"):
            trace("reply %d bytes %s -> %s:%d" % (len(data), source, dest[0], dest[1]))
        anc = [(socket.IPPROTO_IP, IP_PKTINFO,
                struct.pack("=I4s4s", 0, socket.inet_aton(source), bytes(4)))]
        try:
            sock.sendmsg([data], anc, 0, dest)
            stats.replies += 1
        except BlockingIOError:
            # Let the queue drain, then try once more.
            select.select([], [sock], [], 0.05)
            try:
                sock.sendmsg([data], anc, 0, dest)
                stats.replies += 1
            except OSError:
                pass
        except OSError:
            pass

    def reply(sock, data, source, dest, cam=None, proto=None):
        bad = replies.get((cam["id"], proto + "-malformed")) if cam else None
        if bad is not None:
            send_from(sock, bad, source, dest)
            send_from(sock, data, source, dest)
            return
        delay = None
        if cam and proto == "brickcom-info" and cam.get("info_delay_ms"):
            delay = cam["info_delay_ms"] / 1000.0
        elif cam and cam.get("delay_ms"):
            delay = cam["delay_ms"] / 1000.0
            # The winner's reply goes first: a poll that a busy machine
            # delays in between the two can then only take the winner's.
            if cam.get("winner") and proto != cam["winner"]:
                delay += PAIR_LAG_MS / 1000.0
        if delay is None and jitter > 0:
            delay = rng.random() * jitter
        if delay:
            seq[0] += 1
            search = search_of(dest[0]) if cam and cam.get("only_probe") else None
            heapq.heappush(pending, (time.monotonic() + delay, seq[0], sock, data, source, dest, search))
        else:
            send_from(sock, data, source, dest)

    def send_noise(sock, proto, dest):
        if noise:
            for _ in range(noise["count"]):
                send_from(sock, noise_datagram(proto, noise_rng), noise["source"], dest)

    probes_from = {}   # (protocol, source address and port) -> probes seen

    def nth_probe(name, src):
        probes_from[(name, src)] = probes_from.get((name, src), 0) + 1
        return probes_from[(name, src)]

    def handle(name, sock, data, src):
        host, port = src
        trace("%s datagram %d bytes from %s:%d" % (name, len(data), host, port))
        if name == "echo":
            stats.echoes += 1
            send_from(sock, ("seen %s:%d" % (host, port)).encode(), args.iface_addr, src)
            return
        if name == "vivotek":
            if data != VIVOTEK_PROBE:
                stats.bad_packet(name, host, data)
                return
            stats.probe(name, host)
            if searches.get(host, (None, 0))[0] != port:
                searches[host] = (port, search_of(host) + 1)
            send_noise(sock, name, src)
            n = nth_probe(name, src)
            for c in by_proto["vivotek"]:
                if c.get("only_probe", n) != n:
                    continue
                reply(sock, replies[(c["id"], "vivotek")], c["source"], src, c, "vivotek")
        elif name == "dynacolor":
            if data != DYNACOLOR_PROBE:
                stats.bad_packet(name, host, data)
                return
            stats.probe(name, host)
            send_noise(sock, name, (host, DYNACOLOR_REPLY_PORT))
            n = nth_probe(name, src)
            for c in by_proto["dynacolor"]:
                if c.get("only_probe", n) != n:
                    continue
                dest = host
                if c.get("reply_to") == "broadcast":
                    dest = "255.255.255.255"
                reply(sock, replies[(c["id"], "dynacolor")], c["source"], (dest, DYNACOLOR_REPLY_PORT),
                      c, "dynacolor")
        elif name == "sercomm":
            if (len(data) != 29 or data[0:4] not in SERCOMM_HEADERS or any(data[6:29])):
                stats.bad_packet(name, host, data)
                return
            stats.probe(name, host)
            send_noise(sock, name, src)
            first = data[0:4] == SERCOMM_HEADERS[0]
            n = nth_probe(name, src) if first else 0
            for c in by_proto["sercomm"]:
                if not (first or c.get("sercomm_headers") == "all"):
                    continue
                if first and c.get("only_probe", n) != n:
                    continue
                reply(sock, replies[(c["id"], "sercomm")], c["source"], src, c, "sercomm")
        elif name == "brickcom":
            if data == BRICKCOM_PROBE:
                stats.probe(name, host)
                send_noise(sock, name, src)
                for c in by_proto["brickcom"]:
                    reply(sock, replies[(c["id"], "brickcom-address")], c["source"], src, c, "brickcom")
                return
            key = brickcom_query_key(data)
            if key is None:
                stats.bad_packet(name, host, data)
                return
            stats.queries += 1
            c = brickcom_by_mac.get(key)
            if c is not None:
                reply(sock, replies[(c["id"], "brickcom-info")], c["source"], src, c, "brickcom-info")

    if args.ready:
        with open(args.ready, "w") as f:
            f.write("%d\n" % os.getpid())
    last_dump = time.monotonic()
    while not stopping:
        now = time.monotonic()
        while pending and pending[0][0] <= now:
            _, _, s, data, source, dest, search = heapq.heappop(pending)
            if search is None or search == search_of(dest[0]):
                send_from(s, data, source, dest)
        timeout = 0.5
        if pending:
            timeout = max(0.0, min(timeout, pending[0][0] - now))
        try:
            ready, _, _ = select.select(list(socks.values()), [], [], timeout)
        except InterruptedError:
            continue
        for s in ready:
            name = by_fd[s.fileno()]
            for _ in range(256):
                try:
                    data, src = s.recvfrom(4096)
                except (BlockingIOError, InterruptedError):
                    break
                except OSError:
                    break
                handle(name, s, data, src)
        if args.stats and time.monotonic() - last_dump > 1.0:
            stats.dump(args.stats)
            last_dump = time.monotonic()
    if args.stats:
        stats.dump(args.stats)


# ---------------------------------------------------------------- check

def check(args):
    with open(args.stats) as f:
        st = json.load(f)
    problems = []
    if args.none:
        for p, n in st["probes"].items():
            if n:
                problems.append("%d %s probe(s) reached cameras that are out of reach" % (n, p))
        for line in problems:
            print("netsim check: " + line)
        return 1 if problems else 0
    for p in args.protocols.split(","):
        if st["probes"].get(p, 0) == 0:
            problems.append("no %s probe arrived" % p)
        seen = st["sources"].get(p, [])
        allowed = args.source.split(",")
        bad_sources = [s for s in seen if s not in allowed]
        if bad_sources:
            problems.append("%s probes from unexpected sources %s" % (p, bad_sources))
        missing = [s for s in allowed if s not in seen]
        if st["probes"].get(p, 0) and missing:
            problems.append("no %s probe left through %s" % (p, ", ".join(missing)))
    if args.min_queries and st["queries"] < args.min_queries:
        problems.append("only %d brickcom queries" % st["queries"])
    for b in st["bad"]:
        problems.append("malformed %s probe from %s: %s" % (b["protocol"], b["source"], b["hex"]))
    for line in problems:
        print("netsim check: " + line)
    if not problems:
        print("netsim check: probes %s from %s, %d queries, %d replies" % (
            st["probes"], args.source, st["queries"], st["replies"]))
    return 1 if problems else 0


# ---------------------------------------------------------------- self-test

def selftest(_args):
    rng = random.Random(7)
    for _ in range(200):
        block = bytes(rng.randrange(256) for _ in range(8))
        assert sercomm_decipher_block(sercomm_encipher_block(block)) == block
    # A known vector, so a searcher's test can share the fixture.
    vec = sercomm_encipher_block(bytes(range(8)))
    print("sercomm encipher 00..07 ->", vec.hex())
    cam = {"vendor": "Dyna Color Inc", "model": "DC-1", "ip": "198.18.1.2", "port": 8080,
           "mac": "00:0F:7C:00:00:01"}
    raw = base64.b64decode(dynacolor_reply(cam).strip())
    text = bytes((~b) & 0xFF for b in raw).decode()
    head, rest = text.split(",", 1)
    toks = [t for t in rest.replace(",", " ").split(" ") if t]
    fields = [head] + toks
    assert fields[0] == "Dyna Color Inc" and fields[2] == "DC-1" and fields[5] == "198.18.1.2"
    assert fields[6] == "8080" and fields[10] == "00:0F:7C:00:00:01", fields
    r = vivotek_reply({"vendor": "Vivotek", "model": "IP8000", "mac": "00:02:d1:00:00:01",
                       "ip": "198.18.1.1", "port": 80, "container": True})
    assert r[0] == 2 and len(r) <= 1024
    s = sercomm_reply({"mac": "00:c0:02:00:00:01", "model": "RC1", "ip": "198.18.1.9",
                       "port": 8080, "layout": "short"})
    assert len(s) == 424
    s = sercomm_reply({"mac": "00:c0:02:00:00:01", "model": "RC1", "ip": "198.18.1.9",
                       "port": 8080, "layout": "long"})
    assert len(s) == 440
    # What the cameras send as malformed or junk must be unusable by any
    # reading of the formats, or a failing search would blame the searchers.
    viv = {"vendor": "Vivotek", "model": "IP8000", "mac": "00:02:d1:00:00:01",
           "ip": "198.18.1.1", "port": 80}
    bad = malformed_reply(viv, "vivotek")
    pos, end = 5, len(bad)
    complete = []
    while pos < end:
        if end - pos < 2 or 2 + (bad[pos + 1] & 0x7F) > end - pos:
            break
        complete.append(bad[pos])
        pos += 2 + (bad[pos + 1] & 0x7F)
    assert pos < end and 3 not in complete and 4 not in complete
    dyn = dict(cam)
    raw = base64.b64decode(malformed_reply(dyn, "dynacolor").strip())
    text = bytes((~b) & 0xFF for b in raw).decode()
    assert [t for t in text.split(",", 1)[1].replace(",", " ").split(" ") if t][4] == "cam.local"
    ser = {"mac": "00:c0:02:00:00:01", "model": "RC1", "ip": "198.18.1.9", "port": 8080}
    assert len(malformed_reply(ser, "sercomm")) < 368
    bri = {"mac": "00-1B-00-00-00-01", "model": "WOB", "ip": "198.18.1.5", "port": 81}
    assert len(malformed_reply(bri, "brickcom")) == 925
    assert len(malformed_reply(bri, "brickcom-info")) == 79
    for _ in range(300):
        assert noise_datagram("vivotek", rng)[0] != 2
        n = len(noise_datagram("sercomm", rng))
        assert n < 368 or (n - 8) % 8 != 0
        b = noise_datagram("brickcom", rng)
        assert len(b) != 924 and (len(b) != 80 or b[18:20] == b"ZZ")
    print("fakecams selftest OK")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = ap.add_subparsers(dest="cmd", required=True)

    p = sub.add_parser("plan")
    g = p.add_mutually_exclusive_group()
    g.add_argument("--per-vendor", type=int, default=3)
    g.add_argument("--count", type=int, help="total cameras, vendors in turn")
    p.add_argument("--foreign-every", type=int, default=3,
                   help="every Nth camera gets an address outside the tool's subnet (0: none)")
    p.add_argument("--shared", action="store_true", help="add a camera speaking two protocols")
    p.add_argument("--pairs", action="store_true",
                   help="add cameras answering two protocols each, for which the record must win")
    p.add_argument("--malformed-every", type=int, default=0,
                   help="every Nth camera sends a malformed reply before each valid one (0: none)")
    p.add_argument("--far", type=int, default=0, help="cameras behind the router")
    p.add_argument("--jitter-ms", type=int, default=0, help="reply delay spread")
    p.add_argument("--noise", type=int, default=0,
                   help="junk datagrams a non-camera host sends per probe and protocol")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--out", required=True)
    p.add_argument("--expected")
    p.add_argument("--aliases-lan")
    p.add_argument("--aliases-far")

    p = sub.add_parser("serve")
    p.add_argument("--plan", required=True)
    p.add_argument("--zone", choices=("lan", "far"), default="lan")
    p.add_argument("--iface-addr", required=True, help="address of the namespace's interface")
    p.add_argument("--stats")
    p.add_argument("--ready")
    p.add_argument("--trace", action="store_true", help="log every datagram taken and sent")

    p = sub.add_parser("check")
    p.add_argument("--stats", required=True)
    p.add_argument("--source", default="",
                   help="the tool's addresses, comma-separated: probes must come from each, and only from them")
    p.add_argument("--protocols", default=",".join(PROTOCOLS))
    p.add_argument("--min-queries", type=int, default=0)
    p.add_argument("--none", action="store_true", help="no probe may have arrived")

    sub.add_parser("selftest")

    args = ap.parse_args()
    if args.cmd == "plan":
        build_plan(args)
        return 0
    if args.cmd == "serve":
        serve(args)
        return 0
    if args.cmd == "check":
        return check(args)
    return selftest(args)


if __name__ == "__main__":
    sys.exit(main())
