/*
 * Finds cameras in two exchanges over one socket. Send queries the MACs remembered so far and then
 * repeats the general probe. Receive tells replies apart by length: an address reply stores a MAC
 * with its IP, an information reply completes a result. The m_macs map links the two, so an
 * information reply counts only if an address reply for its MAC came first. An answered MAC leaves
 * the map, which ends its queries.
 */
#include "BrickcomSearch.h"

#include <string.h>

const unsigned char g_brickcomProbe[64] = {
    'W', 'I', 'P', 'C', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 0..15
    0x6E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,               // 16..31
    0, 0, 0, 0, 0, 0, 0x01, 0xC0, 0xA8, 0x01, 0x5A,                  // 32..42
    0xFF, 0xFF, 0xFC, 0x00,                                          // 43..46
    0xC0, 0xA8, 0x01, 0x01,                                          // 47..50
    0xC0, 0xA8, 0x01, 0x01,                                          // 51..54
    0, 0, 0, 0, 0, 0, 0, 0, 0                                        // 55..63
};

namespace {

const int kMacOffset = 18;
const int kIpOffset = 71;
const int kModelOffset = 0;
const int kPortOffset = 68;

std::string StdTextAt(const unsigned char* data, int length, int offset)
{
    if (!data || offset < 0 || offset >= length)
        return std::string();
    const char* start = (const char*)data + offset;
    // The bounded strnlen keeps the read inside the packet when the field has no NUL.
    return std::string(start, strnlen(start, (size_t)(length - offset)));
}

} // namespace

void BuildBrickcomQuery(const std::string& macKey, unsigned char query[64])
{
    memset(query, 0, 64);
    memcpy(query, "WIPCF", 5);
    query[16] = 0x7B;
    // 18 bytes: the key with its NUL when it is shorter than that.
    size_t n = macKey.size() < 18 ? macKey.size() : 18;
    // A 17-character MAC fills bytes 18 to 34, and byte 35 stays zero from the memset.
    memcpy(query + kMacOffset, macKey.data(), n);
}

BrickcomSearch::BrickcomSearch()
{
}

int BrickcomSearch::Open()
{
    Close();
    return OpenSocket("234.2.2.9", PORT, MULTICAST);
}

void BrickcomSearch::Close()
{
    CloseSocket();
}

int BrickcomSearch::Send()
{
    if (!m_pSocket)
        return 0;
    unsigned char query[PACKET_SIZE];
    for (const auto& entry : m_macs) {
        BuildBrickcomQuery(entry.first, query);
        m_pSocket->Send(query, PACKET_SIZE);
    }
    // The return value rests on the probe alone; a query that failed above is sent again by the
    // next call while its MAC is remembered.
    return m_pSocket->Send(g_brickcomProbe, PACKET_SIZE) == PACKET_SIZE ? 1 : 0;
}

int BrickcomSearch::Receive(SearchResult& result)
{
    bool readDone = false;
    UdpPacket packet;
    while (TakePacket(m_pSocket, MAX_REPLY, readDone, packet)) {
        if (!IsNewAddress(packet.sender))
            continue;
        if (packet.length == ADDRESS_REPLY_SIZE) {
            HandleAddressReply(packet.data, packet.length, packet.sender);
        } else if (packet.length == INFO_REPLY_SIZE) {
            SearchResult parsed;
            if (HandleInfoReply(packet.data, packet.length, parsed)) {
                // The sender is recorded here and not on its address reply, which would make the
                // check above skip the information reply that follows.
                AddAddress(packet.sender);
                result = parsed;
                return 1;
            }
        }
    }
    return 0;
}

int BrickcomSearch::HandleAddressReply(const unsigned char* data, int length, const char* sender)
{
    if (!data || length != ADDRESS_REPLY_SIZE)
        return 0;
    std::string mac = StdTextAt(data, length, kMacOffset);
    std::string ip = StdTextAt(data, length, kIpOffset);
    if (mac.empty() || !IsDottedQuadIPv4(ip.c_str()))
        return 0;
    auto known = m_macs.find(mac);
    if (known != m_macs.end()) {
        if (known->second.empty())
            known->second = ip;
        return 1;
    }
    if (m_macs.size() >= MAX_MACS)
        return 0;
    // The lookup creates a zero count for a new sender. It comes after the total limit, so a full
    // map adds no sender entries. The count is not lowered when HandleInfoReply forgets a MAC.
    int& added = m_macsBySender[sender ? sender : ""];
    if (added >= MAX_MACS_PER_SENDER)
        return 0;
    ++added;
    m_macs[mac] = ip;
    return 1;
}

int BrickcomSearch::HandleInfoReply(const unsigned char* data, int length, SearchResult& result)
{
    if (!data || length != INFO_REPLY_SIZE)
        return 0;
    std::string mac = StdTextAt(data, length, kMacOffset);
    auto it = m_macs.find(mac);
    if (mac.empty() || it == m_macs.end() || !IsDottedQuadIPv4(it->second.c_str()))
        return 0;  // no address known yet: the camera is asked again next cycle
    const unsigned char* port = data + kPortOffset;
    result.vendor = "";
    result.model = StdTextAt(data, length, kModelOffset).c_str();
    result.ip = it->second.c_str();
    // The port is stored low byte first: 0x90 0x1F 0x00 0x00 gives 0x1F90, which is 8080.
    result.port = (int)((unsigned)port[0] | ((unsigned)port[1] << 8) | ((unsigned)port[2] << 16) |
                        ((unsigned)port[3] << 24));
    result.mac = mac.c_str();
    result.ip2 = it->second.c_str();
    // Erased last, because the lines above read the address through the iterator.
    m_macs.erase(it);
    return 1;
}
