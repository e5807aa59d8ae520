// The searchers' handling of a batch of datagrams, fed without sockets.
#include "BrickcomSearch.h"
#include "DynacolorSearch.h"
#include "SercommSearch.h"
#include "VivotekSearch.h"
#include "fixtures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ORVISK_TEST_FILE {

// Calls Receive until it returns 0 and keeps the results in the order they came. A rejected
// datagram must not make Receive return 0 while others wait, or the tests below would miss the
// replies queued behind it.
std::vector<SearchResult> Drain(PradletBase& s)
{
    std::vector<SearchResult> out;
    SearchResult r;
    while (s.Receive(r)) {
        out.push_back(r);
        // Starts from a blank result, so a field that the next reply does not set cannot show the
        // previous camera's value.
        r = SearchResult();
    }
    return out;
}

Bytes VivotekReply(unsigned char lastOctet)
{
    Bytes b = VivotekHeader();
    AddItem(b, 3, Bytes{ 198, 18, 1, lastOctet });
    AddItem(b, 9, Str("IP" + std::to_string(lastOctet)));
    return b;
}

TEST(SearcherBatch, VivotekTakesEveryCameraOfOneBatch)
{
    VivotekSearch s;
    for (int i = 1; i <= 50; ++i)
        s.QueuePacket(MakePacket(VivotekReply((unsigned char)i), ("198.18.1." + std::to_string(i)).c_str()));
    std::vector<SearchResult> found = Drain(s);
    // One result per sender, in queue order, with nothing left pending afterwards.
    ASSERT_EQ(50u, found.size());
    EXPECT_STREQ("198.18.1.1", (const char*)found.front().ip);
    EXPECT_STREQ("198.18.1.50", (const char*)found.back().ip);
    EXPECT_EQ(0u, s.GetPendingCount());
}

TEST(SearcherBatch, VivotekRejectedReplyDoesNotSilenceItsSender)
{
    VivotekSearch s;
    Bytes wrongType = VivotekReply(7);
    // Byte 0 is the reply type, which VivotekHeader sets to 2 by default.
    wrongType[0] = 3;
    Bytes truncated = VivotekReply(7);
    // Byte 6 is the length of the address item, right after its type at byte 5.
    truncated[6] = 0x40;  // IP item claims more bytes than there are
    s.QueuePacket(MakePacket(Bytes{ 2, 0, 0, 0, 0, 3, 4, 1 }, "198.18.1.7"));  // 8 bytes: too short
    s.QueuePacket(MakePacket(wrongType, "198.18.1.7"));
    s.QueuePacket(MakePacket(truncated, "198.18.1.7"));
    // Queued behind three bad replies of the same sender: if any of those marked the address as
    // seen, this one would be ignored and camera 7 would be missing from the results.
    s.QueuePacket(MakePacket(VivotekReply(7), "198.18.1.7"));
    s.QueuePacket(MakePacket(VivotekReply(7), "198.18.1.7"));  // second reply: ignored
    s.QueuePacket(MakePacket(VivotekReply(8), "198.18.1.8"));
    std::vector<SearchResult> found = Drain(s);
    ASSERT_EQ(2u, found.size());
    EXPECT_STREQ("198.18.1.7", (const char*)found[0].ip);
    EXPECT_STREQ("198.18.1.8", (const char*)found[1].ip);
    EXPECT_EQ(0, s.IsNewAddress("198.18.1.7"));

    // Later batches from a taken sender are ignored for the rest of the search.
    s.QueuePacket(MakePacket(VivotekReply(7), "198.18.1.7"));
    EXPECT_TRUE(Drain(s).empty());
}

// Brickcom needs two replies per camera. The address reply only files the camera under its MAC and
// gives no result; the information reply gives one if its MAC is already on file.
TEST(SearcherBatch, BrickcomAddressRepliesDoNotEndThePoll)
{
    BrickcomSearch s;
    const char* macs[] = { "00-11-22-33-44-AA", "00-11-22-33-44-55", "00-11-22-33-44-77" };
    // Address replies of three cameras with a stray packet between them.
    s.QueuePacket(MakePacket(BrickcomAddressReply(macs[0], "198.18.2.1"), "198.18.2.1"));
    s.QueuePacket(MakePacket(Bytes(100, 1), "198.18.2.9"));
    s.QueuePacket(MakePacket(BrickcomAddressReply(macs[1], "198.18.2.2"), "198.18.2.2"));
    s.QueuePacket(MakePacket(BrickcomAddressReply(macs[2], "198.18.2.3"), "198.18.2.3"));
    EXPECT_TRUE(Drain(s).empty());
    ASSERT_EQ(3u, s.GetMacMap().size());
    // Queries go out in ascending MAC order.
    auto it = s.GetMacMap().begin();
    // The map sorts its keys as text, so 55 comes before 77 and AA although AA arrived first. Each
    // ++it below moves the same iterator, so these checks depend on their order.
    EXPECT_EQ("00-11-22-33-44-55", it->first);
    EXPECT_EQ("00-11-22-33-44-77", (++it)->first);
    EXPECT_EQ("00-11-22-33-44-AA", (++it)->first);

    // The information replies of the next cycle, all in one batch, plus an
    // info reply of an unknown MAC first from a camera that is then seen.
    s.QueuePacket(MakePacket(BrickcomInfoReply("X", "00-11-22-33-44-99", 80), "198.18.2.4"));
    for (int i = 0; i < 3; ++i)
        s.QueuePacket(MakePacket(BrickcomInfoReply("CB-" + std::to_string(i), macs[i], 80 + i),
                                 ("198.18.2." + std::to_string(i + 1)).c_str()));
    std::vector<SearchResult> found = Drain(s);
    ASSERT_EQ(3u, found.size());
    // Results follow the arrival of the information replies, not the order of the map: the camera
    // with the MAC ending in AA is first. Ports are 80 + i, so the third is 82.
    EXPECT_STREQ("198.18.2.1", (const char*)found[0].ip);
    EXPECT_STREQ("CB-0", (const char*)found[0].model);
    EXPECT_EQ(80, found[0].port);
    EXPECT_STREQ("198.18.2.3", (const char*)found[2].ip);
    EXPECT_EQ(82, found[2].port);
    EXPECT_EQ(1, s.IsNewAddress("198.18.2.4"));  // not silenced

    // Both replies sit in one batch, and the address reply has to be first so that the MAC is
    // known when the information reply is read. Only the second gives a result.
    s.QueuePacket(MakePacket(BrickcomAddressReply("00-11-22-33-44-99", "198.18.2.4"), "198.18.2.4"));
    s.QueuePacket(MakePacket(BrickcomInfoReply("X", "00-11-22-33-44-99", 80), "198.18.2.4"));
    found = Drain(s);
    ASSERT_EQ(1u, found.size());
    EXPECT_STREQ("198.18.2.4", (const char*)found[0].ip);
}

TEST(SearcherBatch, SercommMalformedThenValidFromTheSameSender)
{
    SercommSearch s;
    SercommFields f;
    const unsigned char mac[6] = { 0x00, 0x0e, 0x8f, 1, 2, 3 };
    memcpy(f.mac, mac, 6);
    f.model = "ICxxx";
    const unsigned char ip[4] = { 198, 18, 3, 9 };
    memcpy(f.ip, ip, 4);
    // SercommFields has no default values, so every member is set here. With the port marked
    // absent, the result is expected to fall back to 80.
    f.portPresent = 0;
    f.port = 0;
    Bytes good = SercommEncipher(SercommPlainReply(f, 424, false));
    s.QueuePacket(MakePacket(Bytes(5, 0), "198.18.3.9"));     // 1 to 8 bytes: rejected
    s.QueuePacket(MakePacket(Bytes(16, 0), "198.18.3.9"));    // one block, too short
    s.QueuePacket(MakePacket(Bytes(425, 0), "198.18.3.9"));   // not whole blocks
    s.QueuePacket(MakePacket(good, "198.18.3.9"));
    s.QueuePacket(MakePacket(good, "198.18.3.9"));
    testing::internal::CaptureStdout();
    std::vector<SearchResult> found = Drain(s);
    // The captured text is fetched before the first ASSERT, since a failing ASSERT leaves the test
    // at once and the capture would stay on.
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(1u, found.size());
    EXPECT_STREQ("198.18.3.9", (const char*)found[0].ip);
    EXPECT_STREQ("", (const char*)found[0].vendor);
    EXPECT_EQ(80, found[0].port);
    // Exactly one line: neither the malformed replies nor the repeated good one print it.
    EXPECT_EQ("decode OK\n", out);
}

TEST(SearcherBatch, DynacolorSkipsEmptyAndMalformed)
{
    DynacolorSearch s;
    // Counting from 0, field 0 is the vendor, 2 the model, 5 the address, 6 the port and 10 the
    // MAC.
    std::string good = DynacolorReply("Dyna,f2,DM1,f4,f5,198.18.4.4,80,f8,f9,f10,MAC4");
    s.QueuePacket(MakePacket(Bytes(), "198.18.4.4"));
    s.QueuePacket(MakePacket(Str("!!!not base64!!!"), "198.18.4.4"));
    // Stops after the model, so there is no address field to list.
    s.QueuePacket(MakePacket(Str(DynacolorReply("Dyna,f2,DM1")), "198.18.4.4"));
    s.QueuePacket(MakePacket(Str(good + "\r\n"), "198.18.4.4"));
    s.QueuePacket(MakePacket(Str(good), "198.18.4.4"));
    // A reply filling the whole buffer without a terminator.
    s.QueuePacket(MakePacket(Bytes(UdpPacket::DATA_SIZE, 'Q'), "198.18.4.5"));
    // Both well-formed replies, with and without the line end, share one sender, so a single
    // result is expected from them.
    std::vector<SearchResult> found = Drain(s);
    ASSERT_EQ(1u, found.size());
    EXPECT_STREQ("Dyna", (const char*)found[0].vendor);
    EXPECT_STREQ("MAC4", (const char*)found[0].mac);
}

TEST(SearcherBase, SeenAddresses)
{
    VivotekSearch s;
    EXPECT_EQ(0, s.IsNewAddress(NULL));
    EXPECT_EQ(0, s.AddAddress(NULL));
    EXPECT_EQ(1, s.IsNewAddress("198.18.0.1"));
    EXPECT_EQ(1, s.AddAddress("198.18.0.1"));
    // Adding a known address again also returns 1, so the return value does not tell whether it
    // was new.
    EXPECT_EQ(1, s.AddAddress("198.18.0.1"));
    EXPECT_EQ(0, s.IsNewAddress("198.18.0.1"));
    EXPECT_EQ(1, s.IsNewAddress("198.18.0.10"));
}

TEST(SearcherBase, WithoutSocketsNothingIsSentOrRead)
{
    VivotekSearch v;
    DynacolorSearch d;
    BrickcomSearch b;
    SercommSearch s;
    PradletBase* all[] = { &v, &d, &b, &s };
    for (PradletBase* p : all) {
        SearchResult r;
        // With nothing queued and no socket open, Receive returns 0, which is also what ends the
        // loop in Drain.
        EXPECT_EQ(0, p->Receive(r));
    }
    EXPECT_EQ(0, v.Send());
    EXPECT_EQ(0, d.Send());
    EXPECT_EQ(0, b.Send());
    EXPECT_EQ(0, s.Send());
}

TEST(Helpers, DottedQuad)
{
    const char* good[] = { "0.0.0.0", "198.18.0.1", "255.255.255.255", "1.2.3.4", "010.0.0.1" };
    const char* bad[] = { "", "1.2.3", "1.2.3.4.", ".1.2.3.4", "1.2.3.4.5", "256.1.1.1", "1.2.3.1000",
                          "1..3.4", "a.b.c.d", "1.2.3.4 ", " 1.2.3.4", "1.2.3.4:80", "1.2.3.-4",
                          "1.2.3.4\"", "0x1.2.3.4" };
    for (const char* g : good)
        EXPECT_TRUE(IsDottedQuadIPv4(g)) << g;
    for (const char* b : bad)
        EXPECT_FALSE(IsDottedQuadIPv4(b)) << b;
    EXPECT_FALSE(IsDottedQuadIPv4(NULL));
}

TEST(Helpers, FormatToStringLongText)
{
    std::string big(2000, 'x');
    CString s = FormatToString("%s-%d", big.c_str(), 42);
    // 2000 characters plus "-42" make 2003, so long output must come back uncut.
    EXPECT_EQ(2003, s.GetLength());
    EXPECT_STREQ("ab:7", (const char*)FormatToString("%s:%d", "ab", 7));
}

}  // namespace
