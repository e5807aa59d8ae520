/*
 * Checks the Sercomm discovery code from the cipher up: single blocks, whole buffers, the probe
 * bytes, then complete replies. The parser tests take the fields from Camera(), lay them out as a
 * plain reply, encipher it and hand it to ParseSercommReply, so their results also rest on the
 * cipher that the first tests check.
 */
#include "SercommSearch.h"
#include "fixtures.h"

#include <gtest/gtest.h>
#include <string.h>

namespace ORVISK_TEST_FILE {

// The MAC begins 00-C0-02, which the parser reports as Quorlane, and port 8081 differs from the
// fallback 80, so a port read from the reply can be told from the default.
SercommFields Camera()
{
    SercommFields f;
    const unsigned char mac[6] = { 0x00, 0xC0, 0x02, 0x12, 0x34, 0x56 };
    memcpy(f.mac, mac, 6);
    f.model = "RC8221";
    const unsigned char ip[4] = { 198, 18, 3, 4 };
    memcpy(f.ip, ip, 4);
    f.portPresent = 1;
    f.port = 8081;
    return f;
}

TEST(SercommCipher, RoundTripsWithIndependentEncipher)
{
    unsigned char block[8];
    for (int seed = 0; seed < 64; ++seed) {
        for (int i = 0; i < 8; ++i)
            block[i] = (unsigned char)(seed * 37 + i * 91 + 5);
        unsigned char original[8];
        memcpy(original, block, 8);
        SercommEncipherBlock(block);
        // Without this check two routines that did nothing would pass the round trip.
        EXPECT_NE(0, memcmp(block, original, 8));
        SercommDecipherBlock(block);
        EXPECT_EQ(0, memcmp(block, original, 8)) << seed;
    }
}

TEST(SercommCipher, KnownBlocksOfTheFakeCamera)
{
    // Blocks enciphered by the simulated cameras' own (TEA-style) routine.
    struct { unsigned char enciphered[8]; unsigned char plain[8]; } vectors[] = {
        { { 0x52, 0x2b, 0x58, 0xfc, 0xa0, 0x76, 0xd8, 0x30 }, { 0, 0, 0, 0, 0, 0, 0, 0 } },
        { { 0x62, 0xe1, 0xd7, 0x04, 0xbf, 0xed, 0x5e, 0x72 }, { 1, 2, 3, 4, 5, 6, 7, 8 } },
    };
    // Fixed pairs catch an error made alike in both directions, which the round trip would undo
    // and miss.
    for (auto& v : vectors) {
        unsigned char block[8];
        memcpy(block, v.enciphered, 8);
        SercommDecipherBlock(block);
        EXPECT_EQ(0, memcmp(block, v.plain, 8));
        memcpy(block, v.plain, 8);
        SercommEncipherBlock(block);
        EXPECT_EQ(0, memcmp(block, v.enciphered, 8));
    }
    EXPECT_EQ(0x1776519Bu, g_sercommKey[0]);
    EXPECT_EQ(0x593535C3u, g_sercommKey[1]);
    EXPECT_EQ(0x57261746u, g_sercommKey[2]);
    EXPECT_EQ(0x724589A0u, g_sercommKey[3]);
}

TEST(SercommCipher, BufferLengths)
{
    unsigned char buf[24] = { 1, 2, 3 };
    unsigned char copy[24];
    memcpy(copy, buf, sizeof(buf));
    // Length 16 is valid, so -1 can only come from the NULL buffer; 1 is the answer to a length
    // that is not a multiple of 8, and then no byte may change.
    EXPECT_EQ(-1, SercommDecipherBuffer(16, NULL));
    EXPECT_EQ(1, SercommDecipherBuffer(15, buf));
    EXPECT_EQ(0, memcmp(buf, copy, sizeof(buf)));
    EXPECT_EQ(0, SercommDecipherBuffer(0, buf));
    EXPECT_EQ(0, memcmp(buf, copy, sizeof(buf)));
    EXPECT_EQ(0, SercommDecipherBuffer(16, buf));
    EXPECT_NE(0, memcmp(buf, copy, 16));
    EXPECT_EQ(0, memcmp(buf + 16, copy + 16, 8));  // only whole blocks inside the length
}

TEST(SercommProbe, Bytes)
{
    unsigned char p[29];
    const unsigned char headers[3][4] = { { 0, 0, 0, 0 }, { 0, 1, 0, 0 }, { 4, 1, 0, 0 } };
    for (int i = 0; i < 3; ++i) {
        // The filler shows up any byte the builder leaves unset: 4 header bytes, the two given
        // bytes and 23 zeros must cover all 29.
        memset(p, 0xEE, sizeof(p));
        BuildSercommProbe(i, 0xA5, 0x5A, p);
        EXPECT_EQ(0, memcmp(p, headers[i], 4)) << i;
        EXPECT_EQ(0xA5, p[4]);
        EXPECT_EQ(0x5A, p[5]);
        for (int k = 6; k < 29; ++k)
            EXPECT_EQ(0, p[k]) << i << " " << k;
    }
}

struct SercommCase
{
    const char* name;
    // Total size with the 8-byte header; the rest must be whole cipher blocks: 424 leaves 416
    // bytes, or 52 blocks, while 425 leaves 417 and is refused.
    int length;
    bool longLayout;     // where the fixture puts the fields
    unsigned char portPresent;
    bool accepted;
    int port;
};

TEST(SercommParse, Table)
{
    // In the short layout the port-present byte sits at body offset 354: a reply of 368 has a body
    // of 360 that holds it, one of 360 has a body of 352 that ends before it.
    const SercommCase cases[] = {
        { "short layout 424 bytes", 424, false, 1, true, 8081 },
        { "short layout, smallest that holds the port (368)", 368, false, 1, true, 8081 },
        { "short layout without port", 424, false, 0, true, 80 },
        { "port-present byte 2 means no port", 424, false, 2, true, 80 },
        { "long layout 440 bytes", 440, true, 1, true, 8081 },
        { "long layout 1024 bytes", 1024, true, 0, true, 80 },
        { "short too small for its port (360)", 360, false, 1, false, 0 },
        { "long layout too small for its port (432)", 432, true, 1, false, 0 },
        { "body not a multiple of 8 (425)", 425, false, 1, false, 0 },
        { "body not a multiple of 8 (431)", 431, true, 1, false, 0 },
        { "16 bytes", 16, false, 1, false, 0 },
        { "9 bytes", 9, false, 1, false, 0 },
        { "8 bytes, header only", 8, false, 1, false, 0 },
        { "1 byte", 1, false, 1, false, 0 },
    };
    for (const SercommCase& c : cases) {
        SCOPED_TRACE(c.name);
        SercommFields f = Camera();
        f.portPresent = c.portPresent;
        Bytes reply = SercommEncipher(SercommPlainReply(f, c.length, c.longLayout));
        Bytes before = reply;
        SearchResult r;
        ASSERT_EQ(c.accepted ? 1 : 0, ParseSercommReply(reply.data(), (int)reply.size(), r));
        EXPECT_EQ(before, reply);  // the datagram itself stays as received
        if (!c.accepted)
            continue;
        EXPECT_STREQ("00-c0-02-12-34-56", (const char*)r.mac);
        EXPECT_STREQ("Quorlane", (const char*)r.vendor);
        EXPECT_STREQ("RC8221", (const char*)r.model);
        EXPECT_STREQ("198.18.3.4", (const char*)r.ip);
        EXPECT_STREQ("198.18.3.4", (const char*)r.ip2);
        EXPECT_EQ(c.port, r.port);
    }
}

TEST(SercommParse, VendorOnlyForQuorlanePrefixAndBoundedModel)
{
    SercommFields f = Camera();
    f.mac[2] = 0x03;
    f.model = std::string(500, 'Z');  // no NUL before the end of the reply
    // The model starts at body offset 27, so its 500 letters run over the IP at 127 and the
    // port-present byte at 354. None of the values put back may be 0: that would be a NUL and end
    // the model early. So "no port" is given as 2 here.
    Bytes plain = SercommPlainReply(f, 424, false);
    // Keep the IP and port fields that the long model overwrote.
    plain[8 + 127] = 10; plain[8 + 128] = 1; plain[8 + 129] = 1; plain[8 + 130] = 9;
    plain[8 + 354] = 2;
    Bytes reply = SercommEncipher(plain);
    SearchResult r;
    ASSERT_EQ(1, ParseSercommReply(reply.data(), (int)reply.size(), r));
    EXPECT_STREQ("00-c0-03-12-34-56", (const char*)r.mac);
    EXPECT_STREQ("", (const char*)r.vendor);
    EXPECT_STREQ("10.1.1.9", (const char*)r.ip);
    EXPECT_EQ(80, r.port);
    // With no NUL the model stops at the end of the reply: 389 characters, not 500.
    EXPECT_EQ(424 - 8 - 27, r.model.GetLength());
}

}  // namespace
