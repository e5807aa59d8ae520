// Brickcom discovery over multicast group 234.2.2.9, port 14675: a general
// probe brings 924-byte address replies (MAC, IP); each remembered MAC is
// then queried and answered by an 80-byte information reply (model, port).
#pragma once

#include "PradletBase.h"

#include <map>
#include <string>

extern const unsigned char g_brickcomProbe[64];

class BrickcomSearch : public PradletBase
{
public:
    enum {
        PORT = 14675,
        PACKET_SIZE = 64,
        ADDRESS_REPLY_SIZE = 924,
        INFO_REPLY_SIZE = 80,
        MAX_REPLY = 4095,
        // Every remembered MAC costs a query per socket on every cycle: a
        // sender may announce only a few, and all together stay bounded.
        MAX_MACS_PER_SENDER = 4,
        MAX_MACS = 4096
    };

    BrickcomSearch();

    int Open() override;
    void Close() override;
    int Send() override;
    int Receive(SearchResult& result) override;
    void ReadAhead() override { ReadAheadFrom(m_pSocket, MAX_REPLY); }

    // A 924-byte address reply from sender: remembers its MAC with its IP
    // text (a valid dotted IPv4 address only; a remembered IP is kept). A
    // new MAC is dropped once its sender has announced MAX_MACS_PER_SENDER
    // MACs in this search, or while MAX_MACS are remembered. 1 when taken.
    int HandleAddressReply(const unsigned char* data, int length, const char* sender);
    // An 80-byte information reply: fills the result from it and the
    // remembered IP of its MAC and forgets the MAC. 1 only when the MAC was
    // remembered (the result then has its address).
    int HandleInfoReply(const unsigned char* data, int length, SearchResult& result);

    const std::map<std::string, std::string>& GetMacMap() const { return m_macs; }

private:
    std::map<std::string, std::string> m_macs;  // MAC text -> IP text
    std::map<std::string, int> m_macsBySender;  // sender -> MACs it added
};

// The 64-byte query for one MAC key (at most 18 bytes of it are copied).
void BuildBrickcomQuery(const std::string& macKey, unsigned char query[64]);
