/*
 * Finds devices by broadcasting three probes and deciphering the replies. Open must succeed before
 * Send has a socket to use. Receive takes datagrams from the base class queue or socket, skips
 * senders already taken and passes the others to ParseSercommReply. That function deciphers a copy
 * of the body, picks one of two field layouts by the datagram's length and fills the result.
 * Offsets in the layouts count from the start of the body, after the 8-byte header.
 */
#include "SercommSearch.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <vector>

const uint32_t g_sercommKey[4] = { 0x1776519B, 0x593535C3, 0x57261746, 0x724589A0 };

namespace {

const unsigned char kProbeHeaders[3][4] = {
    { 0x00, 0x00, 0x00, 0x00 },
    { 0x00, 0x01, 0x00, 0x00 },
    { 0x04, 0x01, 0x00, 0x00 },
};

uint32_t ReadLE32(const unsigned char* p)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

void WriteLE32(unsigned char* p, uint32_t v)
{
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

struct Layout
{
    int ip;           // offset of the four IP bytes in the body
    int portPresent;  // offset of the port-present byte; the port follows it
};

const int kMacOffset = 21;
const int kModelOffset = 27;
const Layout kShortLayout = { 127, 354 };
const Layout kLongLayout = { 195, 422 };

} // namespace

void BuildSercommProbe(int index, unsigned char randomA, unsigned char randomB,
                       unsigned char probe[29])
{
    memset(probe, 0, SercommSearch::PROBE_SIZE);
    // An index outside 0 to 2 falls back to the first header, so the table is not read out of
    // bounds.
    if (index < 0 || index > 2)
        index = 0;
    memcpy(probe, kProbeHeaders[index], 4);
    probe[4] = randomA;
    probe[5] = randomB;
}

void SercommDecipherBlock(unsigned char* block)
{
    const uint32_t k0 = g_sercommKey[0], k1 = g_sercommKey[1];
    const uint32_t k2 = g_sercommKey[2], k3 = g_sercommKey[3];
    uint32_t y = ReadLE32(block);
    uint32_t z = ReadLE32(block + 4);
    uint32_t sum = 0xC6EF3720u;
    // The order matters: z is restored from y first, then y from the new z. Arithmetic wraps at 32
    // bits, and the 32 additions bring sum from 0xC6EF3720 to exactly 0.
    for (int round = 0; round < 32; ++round) {
        z -= ((y ^ k2) + k3) + ((y >> 5) ^ sum) + (y << 4);
        y -= ((z ^ k0) + k1) + ((z >> 5) ^ sum) + (z << 4);
        sum += 0x61C88647u;
    }
    WriteLE32(block, y);
    WriteLE32(block + 4, z);
}

int SercommDecipherBuffer(int length, unsigned char* data)
{
    if (!data)
        return -1;
    if (length <= 0)
        return 0;
    // A partial block is refused before anything is changed, so the data is deciphered whole or
    // left alone.
    if (length % 8 != 0)
        return 1;
    for (int i = 0; i < length; i += 8)
        SercommDecipherBlock(data + i);
    return 0;
}

int ParseSercommReply(const unsigned char* data, int length, SearchResult& result)
{
    if (!data)
        return 0;
    const bool longLayout = length >= SercommSearch::LONG_LAYOUT_FROM;
    // The minimum keeps the field offsets inside the body. A 432-byte reply selects the long
    // layout but has only 424 body bytes, while the port's high byte is at offset 424, so it is
    // refused. Lengths from 426 to 439 all fail this way.
    if (length < (longLayout ? SercommSearch::MIN_LONG_REPLY : SercommSearch::MIN_SHORT_REPLY))
        return 0;
    const int bodyLength = length - SercommSearch::HEADER_SIZE;
    // Work on a copy, because deciphering happens in place and the caller's datagram must stay as
    // it came.
    std::vector<unsigned char> body(data + SercommSearch::HEADER_SIZE, data + length);
    if (SercommDecipherBuffer(bodyLength, body.data()) != 0)
        return 0;
    fputs("decode OK\n", stdout);
    fflush(stdout);

    const unsigned char* d = body.data();
    const Layout& layout = longLayout ? kLongLayout : kShortLayout;
    SearchResult r;
    const unsigned char* m = d + kMacOffset;
    r.mac = FormatToString("%02x-%02x-%02x-%02x-%02x-%02x", m[0], m[1], m[2], m[3], m[4], m[5]);
    // The prefix relies on the lower-case, hyphenated form written just above; changing that
    // format would break the match.
    r.vendor = strncmp((const char*)r.mac, "00-c0-02", 8) == 0 ? "Quorlane" : "";
    r.model = TextAt(d, bodyLength, kModelOffset);
    const unsigned char* ip = d + layout.ip;
    r.ip = FormatToString("%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
    r.ip2 = r.ip;
    // The port is stored low byte first: bytes 0x90 0x1F give 144 + 256 * 31 = 8080. Any flag
    // other than 1 means port 80.
    if (d[layout.portPresent] == 1)
        r.port = d[layout.portPresent + 1] + 256 * d[layout.portPresent + 2];
    else
        r.port = 80;
    result = r;
    return 1;
}

SercommSearch::SercommSearch()
{
}

int SercommSearch::Open()
{
    Close();
    return OpenSocket("255.255.255.255", PORT, BROADCAST);
}

void SercommSearch::Close()
{
    CloseSocket();
}

int SercommSearch::Send()
{
    srand((unsigned)_time64(NULL));
    if (!m_pSocket)
        return 0;
    unsigned char probe[PROBE_SIZE];
    for (int i = 0; i < 3; ++i) {
        unsigned char a = (unsigned char)(rand() & 0xFF);
        unsigned char b = (unsigned char)(rand() & 0xFF);
        BuildSercommProbe(i, a, b, probe);
        m_pSocket->Send(probe, PROBE_SIZE);
    }
    return 1;
}

int SercommSearch::Receive(SearchResult& result)
{
    bool readDone = false;
    UdpPacket packet;
    while (TakePacket(m_pSocket, MAX_REPLY, readDone, packet)) {
        // Checked again here because several datagrams from one sender can be queued before the
        // first of them is accepted.
        if (!IsNewAddress(packet.sender))
            continue;
        SearchResult parsed;
        if (!ParseSercommReply(packet.data, packet.length, parsed))
            continue;
        // Recorded after parsing succeeds, so a bad datagram does not shut out a later good reply
        // from the same sender.
        AddAddress(packet.sender);
        result = parsed;
        return 1;
    }
    return 0;
}
