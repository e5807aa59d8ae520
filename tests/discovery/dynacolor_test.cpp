/*
 * Checks the Base64 decoder, the reply parser built on inverted Base64 text, and the fixed probe
 * text. Decode wraps the raw decoder so that the table and round-trip tests can compare strings.
 * The parser tests go the other way: field text is inverted and encoded into a reply, then parsed
 * into a SearchResult whose fields are compared.
 */
#include "DynacolorSearch.h"
#include "fixtures.h"

#include <gtest/gtest.h>
#include <string.h>

namespace ORVISK_TEST_FILE {

std::string Decode(const char* text)
{
    // Starting at -1 makes the check below fail if the decoder leaves the length unset.
    int n = -1;
    unsigned char* out = Base64Decode(text, &n);
    EXPECT_NE(nullptr, out);
    if (!out)
        return std::string();
    EXPECT_GE(n, 0);
    // This reads one byte past the decoded length, so the decoder's buffer must be larger than its
    // result, even for empty text.
    EXPECT_EQ(0, out[n]);  // zero-filled past the decoded bytes
    // The length is passed explicitly so that decoded NUL bytes survive, as the "AAAA" case needs.
    // The array belongs to the caller and is released with delete[].
    std::string s((const char*)out, (size_t)n);
    delete[] out;
    return s;
}

TEST(DynacolorBase64, Table)
{
    // Each character carries six bits and only whole bytes come out: "TWE" holds 18 bits, giving
    // the two bytes of "Ma" and dropping two bits, while "T" holds six and gives nothing.
    struct { const char* in; std::string out; } cases[] = {
        { "TWFu", "Man" },
        { "TWE=", "Ma" },            // three characters and padding
        { "TQ==", "M" },             // two characters and padding
        { "TWE", "Ma" },             // no padding
        { "TQ", "M" },
        { "TWFu\r\n", "Man" },       // CR LF after the text
        { "TW\r\nFu", "Man" },       // CR LF inside
        { "T W*F.u", "Man" },        // characters outside the alphabet skipped
        { "TWE=TWFu", "Ma" },        // '=' ends the text
        { "", "" },
        { "====", "" },
        { "T", "" },                 // a lone character gives no byte
        { "+/+/", std::string("\xfb\xff\xbf", 3) },
        { "AAAA", std::string("\0\0\0", 3) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, Decode(c.in)) << c.in;

    int n = 7;
    // NULL text gives NULL, unlike empty text, which gives a buffer of length 0.
    EXPECT_EQ(nullptr, Base64Decode(NULL, &n));
}

TEST(DynacolorBase64, MatchesAnIndependentEncoder)
{
    Bytes data;
    for (int len = 0; len < 40; ++len) {
        // The comparison comes before the push, so lengths 0 to 39 are tested, covering every
        // remainder modulo 3 and so every padding form.
        EXPECT_EQ(std::string(data.begin(), data.end()), Decode(Base64Encode(data).c_str())) << len;
        data.push_back((unsigned char)(len * 53 + 17));
    }
}

struct DynacolorCase
{
    const char* name;
    std::string fields;  // text before inversion and Base64
    bool accepted;
    const char* vendor;
    const char* model;
    const char* ip;
    int port;
    const char* mac;
};

TEST(DynacolorParse, Table)
{
    // Vendor is field 1, model 3, IP 6, port 7 and MAC 11. Spaces stay inside the vendor ("Dyna
    // Color Inc") but split later fields, and a run of separators counts as one, so an empty value
    // would shift the fields after it. A reply needs a valid dotted IP; a missing or unreadable
    // port becomes 0 and a missing MAC stays empty.
    const DynacolorCase cases[] = {
        { "eleven fields", "Dyna Color Inc,f2,DC-N100,f4,f5,198.18.4.2,8080,f8,f9,f10,00:11:22:33:44:55,f12",
          true, "Dyna Color Inc", "DC-N100", "198.18.4.2", 8080, "00:11:22:33:44:55" },
        { "runs of separators", "V,  f2 ,, M   f4,f5  10.0.0.1 ,81,,f8 f9 f10 mac",
          true, "V", "M", "10.0.0.1", 81, "mac" },
        { "leading comma skipped", ",,V,f2,M,f4,f5,1.2.3.4,80,f8,f9,f10,AA",
          true, "V", "M", "1.2.3.4", 80, "AA" },
        { "seven fields: MAC missing", "V,f2,M,f4,f5,1.2.3.4,554",
          true, "V", "M", "1.2.3.4", 554, "" },
        { "six fields: port missing", "V,f2,M,f4,f5,1.2.3.4",
          true, "V", "M", "1.2.3.4", 0, "" },
        { "port not a number", "V,f2,M,f4,f5,1.2.3.4,abc",
          true, "V", "M", "1.2.3.4", 0, "" },
        { "five fields: no IP", "V,f2,M,f4,f5", false, "", "", "", 0, "" },
        { "one field", "just a vendor", false, "", "", "", 0, "" },
        { "empty", "", false, "", "", "", 0, "" },
        { "IP not dotted quad", "V,f2,M,f4,f5,1.2.3.4;reboot,80", false, "", "", "", 0, "" },
        { "IP with five parts", "V,f2,M,f4,f5,1.2.3.4.5,80", false, "", "", "", 0, "" },
        { "IP host name", "V,f2,M,f4,f5,camera.local,80", false, "", "", "", 0, "" },
        { "IP octet too large", "V,f2,M,f4,f5,1.2.3.300,80", false, "", "", "", 0, "" },
    };
    for (const DynacolorCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reply = DynacolorReply(c.fields);
        // A fresh result for each case lets the rejected ones show that no IP was written.
        SearchResult r;
        ASSERT_EQ(c.accepted ? 1 : 0, ParseDynacolorReply(reply.c_str(), r));
        if (!c.accepted) {
            EXPECT_TRUE(r.ip.IsEmpty());
            continue;
        }
        EXPECT_STREQ(c.vendor, (const char*)r.vendor);
        EXPECT_STREQ(c.model, (const char*)r.model);
        EXPECT_STREQ(c.ip, (const char*)r.ip);
        EXPECT_STREQ(c.ip, (const char*)r.ip2);
        EXPECT_EQ(c.port, r.port);
        EXPECT_STREQ(c.mac, (const char*)r.mac);
    }
    SearchResult r;
    EXPECT_EQ(0, ParseDynacolorReply(NULL, r));
}

TEST(DynacolorParse, ReplyWithCrLfAndInvertedNul)
{
    // A CR LF after the Base64 text changes nothing; an inverted 0xFF byte
    // (a NUL) ends the field text.
    std::string text = "V,f2,M,f4,f5,1.2.3.4,80,f8,f9,f10,MAC";
    std::string reply = DynacolorReply(text) + "\r\n";
    SearchResult r;
    ASSERT_EQ(1, ParseDynacolorReply(reply.c_str(), r));
    EXPECT_STREQ("MAC", (const char*)r.mac);

    Bytes b;
    for (char ch : std::string("V,f2,M,f4,f5,1.2.3.4,80"))
        b.push_back((unsigned char)~(unsigned char)ch);
    b.push_back(0xFF);
    for (char ch : std::string(",f8,f9,f10,MAC"))
        b.push_back((unsigned char)~(unsigned char)ch);
    SearchResult r2;
    ASSERT_EQ(1, ParseDynacolorReply(Base64Encode(b).c_str(), r2));
    // The NUL falls right after the seventh field, so the port is still read while the MAC behind
    // it is not.
    EXPECT_EQ(80, r2.port);
    EXPECT_STREQ("", (const char*)r2.mac);
}

TEST(DynacolorProbe, Text)
{
    // Both checks stop at the first NUL, so they pin the text but not any bytes after it.
    EXPECT_EQ(24u, strlen(g_dynacolorProbe));
    EXPECT_STREQ("Hx4Tq9WmZr2Lk7Np3Ds8Vb6Y", g_dynacolorProbe);
}

}  // namespace
