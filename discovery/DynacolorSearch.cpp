/*
 * Broadcasts a fixed probe through one socket and collects the answers on a separate receiver. A
 * reply is Base64 text whose decoded bytes are bit-inverted; ParseDynacolorReply undoes both steps
 * and splits the result into numbered fields. ReadAhead and Receive put packets through that same
 * parser, so a packet counts as a reply only if it yields a valid IPv4 address. Open builds both
 * ends and Close releases them.
 */
#include "DynacolorSearch.h"

#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

const char g_dynacolorProbe[25] = "Hx4Tq9WmZr2Lk7Np3Ds8Vb6Y";

namespace {

int Base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// atoi over a field, without overflow: leading blanks, optional sign, digits.
int FieldToInt(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        // Clamping after each digit keeps the next multiplication within 64 bits: "99999999999"
        // ends as 2147483647.
        if (value > 0x7FFFFFFF)
            value = 0x7FFFFFFF;
        ++i;
    }
    return (int)(negative ? -value : value);
}

} // namespace

// The caller frees the returned array with delete[]. Null text gives NULL, while empty text gives
// a zeroed one-byte array and length 0.
unsigned char* Base64Decode(const char* text, int* length)
{
    if (!text) {
        if (length)
            *length = 0;
        return NULL;
    }
    const size_t n = strlen(text);
    // Decoding yields at most 3 bytes per 4 characters, so this size suffices and leaves a zero
    // byte after the data.
    unsigned char* out = new unsigned char[n + 1];
    memset(out, 0, n + 1);
    size_t produced = 0;
    unsigned int group = 0;
    int count = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = (unsigned char)text[i];
        if (c == '=')
            break;
        // Characters outside the alphabet, such as line breaks, are skipped and do not disturb the
        // grouping.
        const int v = Base64Value(c);
        if (v < 0)
            continue;
        // Four 6-bit values make three bytes: "TWFu" gives 19, 22, 5, 46, together 0x4D616E, the
        // bytes of "Man".
        group = (group << 6) | (unsigned)v;
        if (++count == 4) {
            out[produced++] = (unsigned char)(group >> 16);
            out[produced++] = (unsigned char)(group >> 8);
            out[produced++] = (unsigned char)group;
            group = 0;
            count = 0;
        }
    }
    // A short last group carries spare low bits that are shifted out: "TQ" gives 19 * 64 + 16 =
    // 1232, and 1232 >> 4 is 77, 'M'. A single leftover character holds too few bits and is
    // dropped.
    if (count == 2) {
        out[produced++] = (unsigned char)(group >> 4);
    } else if (count == 3) {
        out[produced++] = (unsigned char)(group >> 10);
        out[produced++] = (unsigned char)(group >> 2);
    }
    if (length)
        *length = (int)produced;
    return out;
}

int ParseDynacolorReply(const char* text, SearchResult& result)
{
    if (!text)
        return 0;
    int decodedLength = 0;
    unsigned char* decoded = Base64Decode(text, &decodedLength);
    if (!decoded)
        return 0;
    for (int i = 0; i < decodedLength; ++i)
        decoded[i] = (unsigned char)~decoded[i];
    // The inverted bytes read as a text up to the first NUL.
    const std::string fieldsText((const char*)decoded, strnlen((const char*)decoded, (size_t)decodedLength));
    delete[] decoded;

    // Field 1 runs to the first ',' (leading commas skipped); the rest are
    // runs separated by ' ' and ','.
    std::vector<std::string> fields;
    // Field 1 may contain spaces: "Acme Cam,a b" gives "Acme Cam", "a" and "b". Runs of separators
    // collapse, so an empty field is not counted and the later ones move up a number.
    size_t p = fieldsText.find_first_not_of(',');
    if (p != std::string::npos) {
        size_t e = fieldsText.find(',', p);
        fields.push_back(fieldsText.substr(p, e == std::string::npos ? std::string::npos : e - p));
        p = e == std::string::npos ? fieldsText.size() : e + 1;
        while (p < fieldsText.size()) {
            p = fieldsText.find_first_not_of(" ,", p);
            if (p == std::string::npos)
                break;
            e = fieldsText.find_first_of(" ,", p);
            fields.push_back(fieldsText.substr(p, e == std::string::npos ? std::string::npos : e - p));
            p = e == std::string::npos ? fieldsText.size() : e;
        }
    }
    auto field = [&fields](size_t number) -> std::string {
        // Numbers start at 1, and a missing field reads as empty text, so a reply with fewer than
        // six fields fails the address test below.
        return number >= 1 && number <= fields.size() ? fields[number - 1] : std::string();
    };

    const std::string ip = field(6);
    if (!IsDottedQuadIPv4(ip.c_str()))
        return 0;
    result.vendor = field(1).c_str();
    result.model = field(3).c_str();
    result.ip = ip.c_str();
    result.port = FieldToInt(field(7));
    result.mac = field(11).c_str();
    result.ip2 = ip.c_str();
    return 1;
}

DynacolorSearch::DynacolorSearch() : m_pReceiver(NULL)
{
}

DynacolorSearch::~DynacolorSearch()
{
    delete m_pReceiver;
    m_pReceiver = NULL;
}

int DynacolorSearch::Open()
{
    Close();
    OpenSocket("255.255.255.255", PROBE_PORT, BROADCAST);
    m_pReceiver = CreateDynacolorReceiver();
    // Either end alone counts as open: without the socket Send returns 0, but the receiver can
    // still deliver replies.
    return (m_pSocket || m_pReceiver) ? 1 : 0;
}

void DynacolorSearch::Close()
{
    CloseSocket();
    delete m_pReceiver;
    m_pReceiver = NULL;
}

int DynacolorSearch::Send()
{
    if (!m_pSocket)
        return 0;
    return m_pSocket->Send(g_dynacolorProbe, PROBE_SIZE) == PROBE_SIZE ? 1 : 0;
}

namespace {
bool IsDynacolorReply(UdpPacket& packet)
{
    // Room is kept for the NUL the text parser needs; a packet that fills the buffer loses its
    // last byte.
    if (packet.length >= UdpPacket::DATA_SIZE)
        packet.length = UdpPacket::DATA_SIZE - 1;
    packet.data[packet.length] = 0;
    SearchResult parsed;
    return ParseDynacolorReply((const char*)packet.data, parsed) != 0;
}
}  // namespace

void DynacolorSearch::ReadAhead()
{
    ReadAheadFrom(m_pReceiver, MAX_REPLY, IsDynacolorReply);
}

int DynacolorSearch::Receive(SearchResult& result)
{
    bool readDone = false;
    UdpPacket packet;
    while (TakePacket(m_pReceiver, MAX_REPLY, readDone, packet)) {
        if (packet.length <= 0 || !IsNewAddress(packet.sender))
            continue;
        if (packet.length >= UdpPacket::DATA_SIZE)
            packet.length = UdpPacket::DATA_SIZE - 1;
        packet.data[packet.length] = 0;
        // Parsing into a local leaves the caller's result untouched by a rejected packet.
        SearchResult parsed;
        if (!ParseDynacolorReply((const char*)packet.data, parsed))
            continue;
        // Recorded after parsing succeeds, so an unreadable packet does not shut out a later good
        // reply from the same sender.
        AddAddress(packet.sender);
        result = parsed;
        return 1;
    }
    return 0;
}
