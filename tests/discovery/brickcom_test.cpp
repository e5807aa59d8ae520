#include "BrickcomSearch.h"
#include "fixtures.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <string>

namespace ORVISK_TEST_FILE {

TEST(BrickcomPackets, ProbeAndQueryBytes)
{
    const unsigned char probeTail[] = { 0x01, 0xC0, 0xA8, 0x01, 0x5A, 0xFF, 0xFF, 0xFC, 0x00,
                                        0xC0, 0xA8, 0x01, 0x01, 0xC0, 0xA8, 0x01, 0x01 };
    EXPECT_EQ(0, memcmp(g_brickcomProbe, "WIPCF", 5));
    EXPECT_EQ(0x6E, g_brickcomProbe[16]);
    EXPECT_EQ(0, memcmp(g_brickcomProbe + 38, probeTail, sizeof(probeTail)));
    for (int i : { 5, 15, 17, 37, 55, 63 })
        EXPECT_EQ(0, g_brickcomProbe[i]) << i;

    struct { std::string key; int copied; } cases[] = {
        { "00-11-22-33-44-55", 17 },          // key and its NUL
        { "00-11", 5 },                        // short key: the rest stays zero
        { "00-11-22-33-44-55-66-77", 18 },     // long key: 18 bytes, nothing past 35
    };
    for (const auto& c : cases) {
        unsigned char q[64];
        memset(q, 0xEE, sizeof(q));
        BuildBrickcomQuery(c.key, q);
        EXPECT_EQ(0, memcmp(q, "WIPCF", 5));
        EXPECT_EQ(0x7B, q[16]);
        EXPECT_EQ(0, q[17]);
        EXPECT_EQ(0, memcmp(q + 18, c.key.data(), (size_t)c.copied)) << c.key;
        for (int i = 18 + c.copied; i < 64; ++i)
            EXPECT_EQ(0, q[i]) << c.key << " at " << i;
    }
}

TEST(BrickcomReplies, AddressThenInfo)
{
    BrickcomSearch s;
    EXPECT_EQ(1, s.HandleAddressReply(BrickcomAddressReply("00-11-22-33-44-55", "198.18.2.1").data(), 924, "198.18.2.1"));
    // A later address reply for the same MAC keeps the first IP.
    EXPECT_EQ(1, s.HandleAddressReply(BrickcomAddressReply("00-11-22-33-44-55", "198.18.2.99").data(), 924, "198.18.2.1"));
    ASSERT_EQ(1u, s.GetMacMap().size());
    EXPECT_EQ("198.18.2.1", s.GetMacMap().at("00-11-22-33-44-55"));

    SearchResult r;
    Bytes info = BrickcomInfoReply("CB-100Ap", "00-11-22-33-44-55", 80);
    ASSERT_EQ(1, s.HandleInfoReply(info.data(), 80, r));
    EXPECT_STREQ("", (const char*)r.vendor);
    EXPECT_STREQ("CB-100Ap", (const char*)r.model);
    EXPECT_STREQ("198.18.2.1", (const char*)r.ip);
    EXPECT_STREQ("198.18.2.1", (const char*)r.ip2);
    EXPECT_STREQ("00-11-22-33-44-55", (const char*)r.mac);
    EXPECT_EQ(80, r.port);
    EXPECT_TRUE(s.GetMacMap().empty());  // queried no more
}

TEST(BrickcomReplies, MalformedAndUnknown)
{
    struct Case { const char* name; Bytes address; bool taken; };
    std::string longMac(900, 'A');  // no NUL before the end of the datagram
    Bytes noNul(924, 'B');
    Case cases[] = {
        { "IP text not dotted", BrickcomAddressReply("00-11-22-33-44-66", "1.2.3.4/evil"), false },
        { "IP with letters", BrickcomAddressReply("00-11-22-33-44-66", "cam.example"), false },
        { "IP octet over 255", BrickcomAddressReply("00-11-22-33-44-66", "1.2.3.256"), false },
        { "empty MAC", BrickcomAddressReply("", "1.2.3.4"), false },
        { "no NUL anywhere", noNul, false },
        { "valid", BrickcomAddressReply("00-11-22-33-44-66", "10.1.2.3"), true },
    };
    for (const Case& c : cases) {
        BrickcomSearch s;
        EXPECT_EQ(c.taken ? 1 : 0, s.HandleAddressReply(c.address.data(), (int)c.address.size(), "198.18.2.1")) << c.name;
        EXPECT_EQ(c.taken ? 1u : 0u, s.GetMacMap().size()) << c.name;
    }

    // Wrong sizes are not address or info replies.
    BrickcomSearch s;
    Bytes a925 = BrickcomAddressReply("00-11-22-33-44-55", "1.2.3.4");
    a925.push_back(0);
    EXPECT_EQ(0, s.HandleAddressReply(a925.data(), 925, "198.18.2.1"));
    EXPECT_EQ(0, s.HandleAddressReply(a925.data(), 923, "198.18.2.1"));

    // Info reply for a MAC never seen: not taken, no address.
    SearchResult r;
    Bytes info = BrickcomInfoReply("M", "00-11-22-33-44-77", 80);
    EXPECT_EQ(0, s.HandleInfoReply(info.data(), 80, r));
    EXPECT_TRUE(r.ip.IsEmpty());
    EXPECT_EQ(0, s.HandleInfoReply(info.data(), 79, r));

    // A model text without a NUL runs on into the MAC text and ends at its NUL.
    s.HandleAddressReply(BrickcomAddressReply("00-11-22-33-44-55", "1.2.3.4").data(), 924, "198.18.2.1");
    Bytes longModel = BrickcomInfoReply(std::string(18, 'M'), "00-11-22-33-44-55", 80);
    ASSERT_EQ(1, s.HandleInfoReply(longModel.data(), 80, r));
    EXPECT_EQ(std::string(18, 'M') + "00-11-22-33-44-55", (const char*)r.model);

    // An info reply whose MAC runs to the end of the datagram.
    Bytes full(80, 'C');
    EXPECT_EQ(0, s.HandleInfoReply(full.data(), 80, r));
}

TEST(BrickcomReplies, PortIsLittleEndian32)
{
    BrickcomSearch s;
    s.HandleAddressReply(BrickcomAddressReply("00-11-22-33-44-55", "1.2.3.4").data(), 924, "198.18.2.1");
    SearchResult r;
    ASSERT_EQ(1, s.HandleInfoReply(BrickcomInfoReply("M", "00-11-22-33-44-55", 0x1F90).data(), 80, r));
    EXPECT_EQ(8080, r.port);
}

std::string MacText(int n)
{
    char text[32];
    snprintf(text, sizeof(text), "00-1B-00-%02X-%02X-%02X", (n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
    return text;
}

std::string SenderText(int n)
{
    return "198.18." + std::to_string(10 + n / 250) + "." + std::to_string(1 + n % 250);
}

TEST(BrickcomMacMap, FewMacsPerSender)
{
    // Through the searcher's own reading: one host announcing ten MACs.
    BrickcomSearch s;
    for (int i = 0; i < 10; ++i)
        s.QueuePacket(MakePacket(BrickcomAddressReply(MacText(i), "198.18.2.1"), "198.18.2.1"));
    SearchResult r;
    EXPECT_EQ(0, s.Receive(r));
    ASSERT_EQ((size_t)BrickcomSearch::MAX_MACS_PER_SENDER, s.GetMacMap().size());
    for (int i = 0; i < BrickcomSearch::MAX_MACS_PER_SENDER; ++i)
        EXPECT_EQ(1u, s.GetMacMap().count(MacText(i))) << i;  // the first ones stay

    // A MAC already remembered does not count again; other senders are
    // not held back.
    EXPECT_EQ(1, s.HandleAddressReply(BrickcomAddressReply(MacText(0), "198.18.2.1").data(), 924, "198.18.2.1"));
    EXPECT_EQ(0, s.HandleAddressReply(BrickcomAddressReply(MacText(50), "198.18.2.1").data(), 924, "198.18.2.1"));
    EXPECT_EQ(1, s.HandleAddressReply(BrickcomAddressReply(MacText(51), "198.18.2.2").data(), 924, "198.18.2.2"));
    EXPECT_EQ(5u, s.GetMacMap().size());

    // Answered MACs leave the map, but do not give their sender new room.
    Bytes info = BrickcomInfoReply("M", MacText(0), 80);
    ASSERT_EQ(1, s.HandleInfoReply(info.data(), 80, r));
    EXPECT_EQ(0, s.HandleAddressReply(BrickcomAddressReply(MacText(52), "198.18.2.1").data(), 924, "198.18.2.1"));
}

TEST(BrickcomMacMap, BoundedInTotal)
{
    BrickcomSearch s;
    const int senders = BrickcomSearch::MAX_MACS / BrickcomSearch::MAX_MACS_PER_SENDER + 100;
    int mac = 0;
    for (int i = 0; i < senders; ++i) {
        for (int k = 0; k < BrickcomSearch::MAX_MACS_PER_SENDER; ++k, ++mac)
            s.HandleAddressReply(BrickcomAddressReply(MacText(mac), "198.18.2.1").data(), 924, SenderText(i).c_str());
    }
    ASSERT_EQ((size_t)BrickcomSearch::MAX_MACS, s.GetMacMap().size());
    EXPECT_EQ(0, s.HandleAddressReply(BrickcomAddressReply(MacText(mac), "198.18.2.1").data(), 924, "198.18.200.1"));

    // An answered camera makes room for a new one.
    SearchResult r;
    Bytes info = BrickcomInfoReply("M", MacText(7), 80);
    ASSERT_EQ(1, s.HandleInfoReply(info.data(), 80, r));
    EXPECT_EQ(1, s.HandleAddressReply(BrickcomAddressReply(MacText(mac), "198.18.2.1").data(), 924, "198.18.200.1"));
    EXPECT_EQ((size_t)BrickcomSearch::MAX_MACS, s.GetMacMap().size());
}

}  // namespace
