// Sercomm discovery: three 29-byte broadcast probes to UDP port 916; replies
// carry an 8-byte header and a body enciphered in 8-byte blocks.
#pragma once

#include "PradletBase.h"

#include <stdint.h>

extern const uint32_t g_sercommKey[4];

class SercommSearch : public PradletBase
{
public:
    enum {
        PORT = 916,
        PROBE_SIZE = 29,
        HEADER_SIZE = 8,
        LONG_LAYOUT_FROM = 426,  // replies this long or longer use the long layout
        MIN_SHORT_REPLY = 368,   // room for every short-layout field
        MIN_LONG_REPLY = 440,    // room for every long-layout field
        MAX_REPLY = 4095
    };

    SercommSearch();

    int Open() override;
    void Close() override;
    int Send() override;
    int Receive(SearchResult& result) override;
    void ReadAhead() override { ReadAheadFrom(m_pSocket, MAX_REPLY); }
};

// The probe with the given header (0, 1 or 2) and two random bytes.
void BuildSercommProbe(int index, unsigned char randomA, unsigned char randomB,
                       unsigned char probe[29]);

// Deciphers one 8-byte block in place.
void SercommDecipherBlock(unsigned char* block);

// Deciphers every block in place: -1 for NULL data, 1 when the length is not
// a multiple of 8 (nothing changed), else 0.
int SercommDecipherBuffer(int length, unsigned char* data);

// Deciphers and parses one reply datagram (the datagram is not changed).
// 1 when its length fits its layout and the result was filled; prints
// "decode OK\n" then.
int ParseSercommReply(const unsigned char* data, int length, SearchResult& result);
