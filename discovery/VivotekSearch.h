// Vivotek discovery: a 5-byte broadcast probe to UDP port 10000 and replies
// of type-length-value items.
#pragma once

#include "PradletBase.h"

extern const unsigned char g_vivotekProbe[5];

class VivotekSearch : public PradletBase
{
public:
    enum { PORT = 10000, MAX_REPLY = 1024, MIN_REPLY = 9 };

    VivotekSearch();

    int Open() override;
    void Close() override;
    int Send() override;
    int Receive(SearchResult& result) override;
    void ReadAhead() override { ReadAheadFrom(m_pSocket, MAX_REPLY); }
};

// Parses one reply datagram. 1 when it is an acceptable camera reply (type
// 2 with an IPv4 item); the result is filled then. Items are read up to the
// first one cut off by the end of the datagram or of its container.
int ParseVivotekReply(const unsigned char* data, int length, SearchResult& result);
