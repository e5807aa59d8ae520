/*
 * Builds Vivotek discovery replies item by item and checks what ParseVivotekReply makes of them.
 * Cases() pairs each datagram with the verdict and fields expected, and the table test runs them
 * through the parser; a second test cuts one valid reply at every length to check the bounds. A
 * reply is a 5-byte header followed by items, each a type byte, a length byte and the value.
 * Without a complete IP item that the parser reaches, the reply is refused.
 */
#include "VivotekSearch.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

Bytes Mac() { return Bytes{ 0x00, 0x02, 0xD1, 0xAB, 0xCD, 0xEF }; }
Bytes Ip(unsigned char a, unsigned char b, unsigned char c, unsigned char d) { return Bytes{ a, b, c, d }; }

// An accepted row is compared in every field, so an absent item must be expected as "" or, for the
// port, as 80. For a rejected row only the verdict and an empty ip are checked.
struct VivotekCase
{
    const char* name;
    Bytes reply;
    bool accepted;
    const char* vendor;
    const char* model;
    const char* ip;
    int port;
    const char* mac;
};

std::vector<VivotekCase> Cases()
{
    std::vector<VivotekCase> cases;
    {
        // The vendor comes from the second '-' separated token of item 1, here VVTK; the model
        // comes from item 9, not from the rest of that text.
        Bytes b = VivotekHeader();
        AddItem(b, 1, Str("AB-VVTK-IP8130"));
        AddItem(b, 2, Mac());
        AddItem(b, 3, Ip(198, 18, 1, 10));
        AddItem(b, 6, Bytes{ 0x50, 0x00 });
        AddItem(b, 9, Str("IP8130"));
        cases.push_back({ "full reply", b, true, "Vivotek", "IP8130", "198.18.1.10", 80, "00-02-d1-ab-cd-ef" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 1, Str("--x--qrln-z"));  // runs of '-' and lower case
        // The length byte 0x84 counts as 0x84 & 0x7F = 4; taken as 132 it would run past the
        // datagram and the IP would be lost.
        AddItem(b, 3, Ip(10, 0, 0, 1), 0x80);  // bit 7 of the length is ignored
        // The port is stored low byte first: 0x1F90 = 8080.
        AddItem(b, 6, Bytes{ 0x90, 0x1F });
        cases.push_back({ "vendor code case-insensitive, length bit 7", b, true, "Quorlane", "", "10.0.0.1", 8080, "" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 1, Str("A-DLNK"));
        AddItem(b, 3, Ip(1, 2, 3, 4));
        cases.push_back({ "no port item gives 80", b, true, "DLNK", "", "1.2.3.4", 80, "" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 1, Str("A-CLSS-B"));
        AddItem(b, 7, Str("skipped"));
        AddItem(b, 3, Ip(1, 2, 3, 4));
        cases.push_back({ "unknown item skipped", b, true, "Cisco", "", "1.2.3.4", 80, "" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 1, Str("A-XXXX-B"));
        AddItem(b, 3, Ip(1, 2, 3, 4));
        cases.push_back({ "unknown vendor code", b, true, "", "", "1.2.3.4", 80, "" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 1, Str("NOTOKEN"));
        AddItem(b, 3, Ip(1, 2, 3, 4));
        cases.push_back({ "no second token", b, true, "", "", "1.2.3.4", 80, "" });
    }
    {
        // A container holding the IP and the model; items after it are not read.
        Bytes inner;
        AddItem(inner, 3, Ip(198, 18, 0, 7));
        AddItem(inner, 9, Str("FD8169"));
        Bytes b = VivotekHeader();
        AddItem(b, 4, inner);
        AddItem(b, 3, Ip(9, 9, 9, 9));
        AddItem(b, 9, Str("outside"));
        cases.push_back({ "container", b, true, "", "FD8169", "198.18.0.7", 80, "" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 3, Ip(1, 1, 1, 1));
        AddItem(b, 3, Ip(2, 2, 2, 2));
        AddItem(b, 2, Mac());
        AddItem(b, 2, Bytes{ 1, 2, 3, 4, 5, 6 });
        cases.push_back({ "second IP and MAC replace", b, true, "", "", "2.2.2.2", 80, "01-02-03-04-05-06" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 3, Ip(1, 2, 3, 4));
        AddItem(b, 3, Bytes{ 5, 6, 7 });             // wrong size: ignored
        AddItem(b, 2, Bytes{ 1, 2, 3, 4, 5 });       // wrong size: ignored
        // Taken as a port, 0x51 would give 81 instead of the default 80.
        AddItem(b, 6, Bytes{ 0x51 });                // too short: ignored
        cases.push_back({ "wrong field sizes ignored", b, true, "", "", "1.2.3.4", 80, "" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 9, Str("M"));
        AddItem(b, 3, Ip(1, 2, 3, 4));
        AddItem(b, 6, Bytes{ 0x50, 0x00, 0x12, 0x34 });  // longer port value: low two bytes
        cases.push_back({ "long port item", b, true, "", "M", "1.2.3.4", 80, "" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 9, Bytes{ 'A', 0, 'B' });
        AddItem(b, 3, Ip(1, 2, 3, 4));
        cases.push_back({ "NUL inside text ends it", b, true, "", "A", "1.2.3.4", 80, "" });
    }
    // Rejections.
    {
        Bytes b = VivotekHeader(3);
        AddItem(b, 3, Ip(1, 2, 3, 4));
        cases.push_back({ "reply type other than 2", b, false, "", "", "", 0, "" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 9, Str("nameonly"));
        cases.push_back({ "no IP item", b, false, "", "", "", 0, "" });
    }
    // Cut off at the end: the items before the cut count.
    {
        Bytes b = VivotekHeader();
        AddItem(b, 3, Ip(1, 2, 3, 4));
        AddItem(b, 6, Bytes{ 0x90, 0x1F });
        b.push_back(9);
        // Only one of the 20 bytes is there, so the item is dropped whole: the model stays empty
        // instead of becoming "x".
        b.push_back(20);  // claims 20 bytes
        b.push_back('x');
        cases.push_back({ "item longer than the datagram", b, true, "", "", "1.2.3.4", 8080, "" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 1, Str("A-VVTK-B"));
        b.push_back(4);
        // The container is read as far as the datagram goes: 6 bytes of IP item, 3 of model and 3
        // of a MAC item. The first two count; the MAC has one of its six bytes, so mac stays
        // empty.
        b.push_back(0x7F);  // container of 127 bytes, 12 present
        AddItem(b, 3, Ip(1, 2, 3, 4));
        AddItem(b, 9, Str("M"));
        b.push_back(2);
        b.push_back(6);  // MAC cut off
        b.push_back(0);
        cases.push_back({ "container longer than the datagram", b, true, "Vivotek", "M", "1.2.3.4", 80, "" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 9, Str("M"));
        b.push_back(3);
        b.push_back(4);  // the IP item itself cut off
        b.push_back(1);
        b.push_back(2);
        cases.push_back({ "IP item cut off", b, false, "", "", "", 0, "" });
    }
    {
        Bytes inner;
        AddItem(inner, 9, Str("abc"));
        inner.push_back(3);
        inner.push_back(4);  // IP claims 4 bytes, container ends first
        Bytes b = VivotekHeader();
        AddItem(b, 4, inner);
        AddItem(b, 7, Ip(1, 2, 3, 4));  // the bytes are in the datagram, outside the container
        cases.push_back({ "item past the container's end", b, false, "", "", "", 0, "" });
    }
    {
        Bytes b = VivotekHeader();
        AddItem(b, 3, Ip(1, 2, 3, 4));
        AddItem(b, 9, Str("M"));
        b.push_back(0);  // one stray pad byte
        cases.push_back({ "item header cut off", b, true, "", "M", "1.2.3.4", 80, "" });
    }
    {
        Bytes b = VivotekHeader();
        // Four zeros read as two items of type 0 and length 0, so the parser must move on by the
        // two header bytes even when there is no value.
        b.push_back(0);
        b.push_back(0);
        b.push_back(0);
        b.push_back(0);
        cases.push_back({ "9 bytes without items of use", b, false, "", "", "", 0, "" });
    }
    return cases;
}

TEST(VivotekParse, Table)
{
    for (const VivotekCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        SearchResult r;
        int ok = ParseVivotekReply(c.reply.data(), (int)c.reply.size(), r);
        ASSERT_EQ(c.accepted ? 1 : 0, ok);
        if (!c.accepted) {
            EXPECT_TRUE(r.ip.IsEmpty());
            continue;
        }
        EXPECT_STREQ(c.vendor, (const char*)r.vendor);
        EXPECT_STREQ(c.model, (const char*)r.model);
        EXPECT_STREQ(c.ip, (const char*)r.ip);
        EXPECT_EQ(c.port, r.port);
        EXPECT_STREQ(c.mac, (const char*)r.mac);
    }
}

TEST(VivotekParse, NeverReadsPastTheDatagram)
{
    // Every cut of a valid reply is parsed within its length: the bytes after
    // the cut look like further items and must not count.
    Bytes b = VivotekHeader();
    AddItem(b, 1, Str("A-VVTK-B"));
    AddItem(b, 3, Ip(1, 2, 3, 4));
    AddItem(b, 9, Str("MODEL"));
    for (size_t n = 0; n <= b.size(); ++n) {
        Bytes cut(b.begin(), b.begin() + n);
        // The filler would complete a cut item for a parser that ignored n: at n = 19 the address
        // has only its 1 and 2, and two filler bytes would make it 1.2.3.3. It also keeps the
        // buffer from being empty at n = 0.
        cut.resize(n + 16, 0x03);  // bytes after the end look like IP items
        SearchResult r;
        int ok = ParseVivotekReply(cut.data(), (int)n, r);
        // The reply has 28 bytes: header 5, vendor item 10, IP item 6, model item 7. The IP is
        // therefore complete from n = 21.
        if (n < b.size() - 7) {  // the IP item is not complete
            EXPECT_EQ(0, ok) << n;
            continue;
        }
        // A cut after the IP item keeps the camera; the cut model is not taken.
        ASSERT_EQ(1, ok) << n;
        EXPECT_STREQ("1.2.3.4", (const char*)r.ip) << n;
        EXPECT_STREQ("Vivotek", (const char*)r.vendor) << n;
        // At n = 26 only "MOD" is there, and the partial text must give "".
        EXPECT_STREQ(n == b.size() ? "MODEL" : "", (const char*)r.model) << n;
    }
}

// ProbeWatch in the benchmark matches the same five bytes, so a changed probe must be changed
// there too or its rounds go unseen.
TEST(VivotekParse, ProbeBytes)
{
    const unsigned char expected[5] = { 0x01, 0xFD, 0x93, 0x2B, 0x00 };
    EXPECT_EQ(0, memcmp(expected, g_vivotekProbe, 5));
}

}  // namespace
