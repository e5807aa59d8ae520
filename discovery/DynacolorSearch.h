// Dynacolor discovery: a fixed Base64 text broadcast to UDP port 6666;
// replies to port 6667 are Base64 text whose decoded bytes, inverted, form a
// list of comma- and space-separated fields.
#pragma once

#include "PradletBase.h"

extern const char g_dynacolorProbe[25];

class DynacolorSearch : public PradletBase
{
public:
    enum { PROBE_PORT = 6666, REPLY_PORT = 6667, PROBE_SIZE = 24, MAX_REPLY = 4095 };

    DynacolorSearch();
    ~DynacolorSearch() override;

    int Open() override;
    void Close() override;
    int Send() override;
    int Receive(SearchResult& result) override;
    // Keeps only the datagrams that parse as replies: the reply port is
    // open to anyone, and junk sent to it must not fill the queue.
    void ReadAhead() override;

private:
    UDPSocketHelper* m_pReceiver;  // bound to REPLY_PORT; m_pSocket sends
};

// Decodes standard Base64 (characters outside the alphabet are skipped, '='
// or the end of the text ends it). Returns a new zero-filled buffer one byte
// longer than the input, with the decoded bytes first; *length (in: ignored,
// out: the number of decoded bytes). Free it with delete[]. NULL for NULL text.
unsigned char* Base64Decode(const char* text, int* length);

// Decodes, inverts and splits a reply text into the result. 1 when the text
// names a dotted IPv4 address; missing fields are left empty.
int ParseDynacolorReply(const char* text, SearchResult& result);
