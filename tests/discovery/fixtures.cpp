/*
 * Makes in memory the datagrams that the discovery tests queue into the searchers. Replies are
 * built by appending items, by writing text and numbers at fixed offsets of a zeroed buffer, or by
 * inverting text and coding it in Base64. A Sercomm reply takes two calls, the plain layout first
 * and the encipherment over it second. MakePacket comes last and joins the finished bytes to a
 * sender address.
 */
#include "fixtures.h"

#include <string.h>

Bytes VivotekHeader(unsigned char type)
{
    return Bytes{ type, 0xAA, 0xBB, 0xCC, 0xDD };
}

// Size and flags share one byte, so the value must be short enough to stay clear of the flag bits.
// A four-byte address of type 3 without flags is appended as 03 04 and its four bytes.
void AddItem(Bytes& b, unsigned char type, const Bytes& value, unsigned char lengthFlags)
{
    b.push_back(type);
    b.push_back((unsigned char)(value.size() | lengthFlags));
    b.insert(b.end(), value.begin(), value.end());
}

Bytes Str(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Text running past the buffer is cut off, and no terminator is written: shorter text ends at the
// zeros already there.
static void PutText(Bytes& b, size_t offset, const std::string& s)
{
    for (size_t i = 0; i < s.size() && offset + i < b.size(); ++i)
        b[offset + i] = (unsigned char)s[i];
}

Bytes BrickcomAddressReply(const std::string& mac, const std::string& ip)
{
    Bytes b(924, 0);
    memcpy(b.data(), "WIPCF", 5);
    PutText(b, 18, mac);
    PutText(b, 71, ip);
    return b;
}

Bytes BrickcomInfoReply(const std::string& model, const std::string& mac, uint32_t port)
{
    Bytes b(80, 0);
    PutText(b, 0, model);
    PutText(b, 18, mac);
    // Low byte first: 8080 (0x1F90) is stored as 90 1F 00 00.
    b[68] = (unsigned char)port;
    b[69] = (unsigned char)(port >> 8);
    b[70] = (unsigned char)(port >> 16);
    b[71] = (unsigned char)(port >> 24);
    return b;
}

Bytes SercommPlainReply(const SercommFields& f, int totalLength, bool longLayout)
{
    Bytes b((size_t)totalLength, 0);
    for (int i = 0; i < 8 && i < totalLength; ++i)
        b[i] = (unsigned char)(0x10 + i);
    const size_t d = 8;
    auto put = [&](size_t off, unsigned char v) {
        // Fields beyond totalLength are left out silently. The long layout's port ends at byte
        // 432, so it needs at least 433 bytes.
        if (d + off < b.size())
            b[d + off] = v;
    };
    for (int i = 0; i < 6; ++i)
        put(21 + i, f.mac[i]);
    for (size_t i = 0; i < f.model.size(); ++i)
        put(27 + i, (unsigned char)f.model[i]);
    const size_t ip = longLayout ? 195 : 127;
    const size_t pp = longLayout ? 422 : 354;
    for (int i = 0; i < 4; ++i)
        put(ip + i, f.ip[i]);
    put(pp, f.portPresent);
    put(pp + 1, (unsigned char)(f.port & 0xFF));
    put(pp + 2, (unsigned char)(f.port >> 8));
    return b;
}

// The round steps of the decipherment undone in reverse order.
void SercommEncipherBlock(unsigned char* block)
{
    const uint32_t k[4] = { 0x1776519Bu, 0x593535C3u, 0x57261746u, 0x724589A0u };
    uint32_t y = block[0] | (block[1] << 8) | (block[2] << 16) | ((uint32_t)block[3] << 24);
    uint32_t z = block[4] | (block[5] << 8) | (block[6] << 16) | ((uint32_t)block[7] << 24);
    uint32_t sum = 0xC6EF3720u;
    // The additions wrap around 32 bits and bring sum to exactly 0, where enciphering starts.
    for (int i = 0; i < 32; ++i)
        sum += 0x61C88647u;  // the value after the last deciphering round
    for (int i = 0; i < 32; ++i) {
        sum -= 0x61C88647u;
        y += ((z ^ k[0]) + k[1]) + ((z >> 5) ^ sum) + (z << 4);
        // Uses the y just changed, so deciphering has to undo z before y.
        z += ((y ^ k[2]) + k[3]) + ((y >> 5) ^ sum) + (y << 4);
    }
    for (int i = 0; i < 4; ++i) {
        block[i] = (unsigned char)(y >> (8 * i));
        block[4 + i] = (unsigned char)(z >> (8 * i));
    }
}

Bytes SercommEncipher(const Bytes& plain)
{
    Bytes b = plain;
    // A tail of fewer than 8 bytes stays plain. A 424-byte reply is the 8-byte header and 52 whole
    // blocks.
    for (size_t i = 8; i + 8 <= b.size(); i += 8)
        SercommEncipherBlock(b.data() + i);
    return b;
}

std::string Base64Encode(const Bytes& data)
{
    static const char* kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        uint32_t g = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(g >> 18) & 63];
        out += kAlphabet[(g >> 12) & 63];
        out += kAlphabet[(g >> 6) & 63];
        out += kAlphabet[g & 63];
    }
    // One left-over byte fills two characters: BB gives "uw==".
    if (data.size() - i == 1) {
        uint32_t g = data[i] << 16;
        out += kAlphabet[(g >> 18) & 63];
        out += kAlphabet[(g >> 12) & 63];
        out += "==";
    } else if (data.size() - i == 2) {
        uint32_t g = (data[i] << 16) | (data[i + 1] << 8);
        out += kAlphabet[(g >> 18) & 63];
        out += kAlphabet[(g >> 12) & 63];
        out += kAlphabet[(g >> 6) & 63];
        out += "=";
    }
    return out;
}

std::string DynacolorReply(const std::string& fieldsText)
{
    Bytes b;
    for (char c : fieldsText)
        b.push_back((unsigned char)~(unsigned char)c);
    return Base64Encode(b);
}

UdpPacket MakePacket(const Bytes& data, const char* sender)
{
    UdpPacket p;
    const size_t cap = (size_t)UdpPacket::DATA_SIZE;
    size_t n = data.size() < cap ? data.size() : cap;
    memcpy(p.data, data.data(), n);
    // Counts only the bytes copied, after any cut to DATA_SIZE.
    p.length = (int)n;
    strncpy(p.sender, sender, sizeof(p.sender) - 1);
    p.sender[sizeof(p.sender) - 1] = 0;
    return p;
}
