// What one vendor searcher fills for each accepted reply.
#pragma once

#include <afx.h>

struct SearchResult
{
    CString vendor;  // "" when the protocol names none
    CString model;
    CString ip;      // dotted IPv4 text; "" means no address
    int port;
    CString mac;     // in the protocol's own spelling
    int spare;
    CString ip2;     // the address again

    SearchResult() : port(0), spare(0) {}
};
