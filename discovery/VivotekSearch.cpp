#include "VivotekSearch.h"

#include <string.h>
#include <string>

const unsigned char g_vivotekProbe[5] = { 0x01, 0xFD, 0x93, 0x2B, 0x00 };

VivotekSearch::VivotekSearch()
{
}

int VivotekSearch::Open()
{
    Close();
    return OpenSocket("255.255.255.255", PORT, BROADCAST);
}

void VivotekSearch::Close()
{
    CloseSocket();
}

int VivotekSearch::Send()
{
    if (!m_pSocket)
        return 0;
    return m_pSocket->Send(g_vivotekProbe, sizeof(g_vivotekProbe)) == (int)sizeof(g_vivotekProbe)
               ? 1 : 0;
}

int VivotekSearch::Receive(SearchResult& result)
{
    bool readDone = false;
    UdpPacket packet;
    while (TakePacket(m_pSocket, MAX_REPLY, readDone, packet)) {
        if (packet.length < MIN_REPLY || !IsNewAddress(packet.sender))
            continue;
        SearchResult parsed;
        if (!ParseVivotekReply(packet.data, packet.length, parsed))
            continue;
        AddAddress(packet.sender);
        result = parsed;
        return 1;
    }
    return 0;
}

namespace {

// The second '-'-separated token of a vendor text such as A-B-C.
std::string SecondToken(const std::string& text)
{
    size_t p = text.find_first_not_of('-');
    if (p == std::string::npos)
        return std::string();
    p = text.find('-', p);
    if (p == std::string::npos)
        return std::string();
    p = text.find_first_not_of('-', p);
    if (p == std::string::npos)
        return std::string();
    size_t e = text.find('-', p);
    return text.substr(p, e == std::string::npos ? std::string::npos : e - p);
}

const char* VendorForCode(const std::string& code)
{
    static const struct { const char* code; const char* vendor; } kVendors[] = {
        { "QRLN", "Quorlane" },
        { "DLNK", "DLNK" },
        { "VVTK", "Vivotek" },
        { "CLSS", "Cisco" },
    };
    for (const auto& v : kVendors) {
        if (_stricmp(code.c_str(), v.code) == 0)
            return v.vendor;
    }
    return "";
}

} // namespace

int ParseVivotekReply(const unsigned char* data, int length, SearchResult& result)
{
    if (!data || length < VivotekSearch::MIN_REPLY || data[0] != 2)
        return 0;

    SearchResult r;
    r.port = 80;  // a camera without a port item serves the web on 80
    int p = 5;
    int end = length;
    // An item cut off by the end of the datagram or of its container ends
    // the parse; the items before it count (a stray pad byte must not hide
    // a camera).
    while (p < end) {
        if (end - p < 2)
            break;
        const int type = data[p];
        const int len = data[p + 1] & 0x7F;
        p += 2;
        if (type == 4) {
            // Continue with the container's first item; a container cut off
            // keeps the items it holds before the cut.
            if (len < end - p)
                end = p + len;
            continue;
        }
        if (len > end - p)
            break;
        const unsigned char* value = data + p;
        switch (type) {
        case 1: {
            // A NUL inside the value ends the text.
            std::string text((const char*)value, strnlen((const char*)value, (size_t)len));
            r.vendor = VendorForCode(SecondToken(text));
            break;
        }
        case 2:
            if (len == 6) {
                r.mac = FormatToString("%02x-%02x-%02x-%02x-%02x-%02x", value[0], value[1],
                                       value[2], value[3], value[4], value[5]);
            }
            break;
        case 3:
            if (len == 4)
                r.ip = FormatToString("%d.%d.%d.%d", value[0], value[1], value[2], value[3]);
            break;
        case 6:
            if (len >= 2)
                r.port = value[0] | (value[1] << 8);
            break;
        case 9: {
            std::string text((const char*)value, strnlen((const char*)value, (size_t)len));
            r.model = text.c_str();
            break;
        }
        default:
            break;
        }
        p += len;
    }
    if (!IsDottedQuadIPv4(r.ip))
        return 0;
    result = r;
    return 1;
}
