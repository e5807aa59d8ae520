#include "HttpHelper.h"

#include "loopback_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

ScriptedReply Reply(const std::string& bytes, ScriptedReply::Mode mode = ScriptedReply::kClose)
{
    ScriptedReply r;
    r.bytes = bytes;
    r.mode = mode;
    return r;
}

struct GetResult
{
    int result;
    std::string body;
    double seconds;
    std::vector<std::string> requests;
};

// Hang guards: far above the time a passing run takes even on a loaded
// machine; they only tell a wait that never ends from one that does.
const double kHangGuardSeconds = 50.0;

GetResult RunGet(const ScriptedReply& reply, int version = CHttpHelper::kHttp11,
                 const char* credentials = "", const char* path = "/desc.xml",
                 DWORD requestTimeoutMs = CSocketHelper::kRequestTimeoutMs)
{
    LoopbackHttpServer server([reply](const std::string&) { return reply; });
    CHttpHelper http;
    http.SetRequestTimeout(requestTimeoutMs);
    EXPECT_TRUE(http.SetHost("127.0.0.1"));
    EXPECT_TRUE(http.SetCredentials(credentials));
    http.SetPort(server.Port());
    CString body;
    auto start = std::chrono::steady_clock::now();
    GetResult out;
    out.result = http.Get(path, body, version);
    out.seconds = SecondsSince(start);
    out.body = static_cast<LPCSTR>(body);
    EXPECT_EQ(0u, static_cast<unsigned>(http.GetSocket())) << "socket left open";
    out.requests = server.Requests();
    return out;
}

}  // namespace

TEST(HttpClient, Status200WithCloseGivesWholeBody)
{
    std::string body = "<root>\r\n<device>x</device>\r\n</root>\r\n";
    GetResult r = RunGet(Reply("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: text/xml\r\n\r\n" + body));
    EXPECT_EQ(1, r.result);
    EXPECT_EQ(body, r.body);
    // The close ends the body, not the 5 s quiet gap (expected: a few ms).
    EXPECT_LT(r.seconds, 4.0);
}

TEST(HttpClient, KeepAliveBodyEndsAfterQuietGap)
{
    // The request's own time limit is set far away, so only the gap can end it.
    GetResult r = RunGet(Reply("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", ScriptedReply::kKeepOpen),
                         CHttpHelper::kHttp11, "", "/desc.xml", 600000);
    EXPECT_EQ(1, r.result);
    EXPECT_EQ("hello", r.body);
    EXPECT_GT(r.seconds, 4.5);
    EXPECT_LT(r.seconds, kHangGuardSeconds);
    printf("[ timing   ] keep-alive body ended after %.2f s\n", r.seconds);
}

TEST(HttpClient, StatusOtherThan200Fails)
{
    struct Case
    {
        const char* response;
        int expected;
    };
    const Case cases[] = {
        {"HTTP/1.1 404 Not Found\r\n\r\nnot here", 0},
        {"HTTP/1.0 500 Internal Server Error\r\n\r\noops", 0},
        {"HTTP/1.1 301 Moved Permanently\r\nLocation: /x\r\n\r\n", 0},
        {"HTTP/1.1 401 Unauthorized\r\n\r\n", 0},
        {"HTTP/1.1 2000 OK\r\n\r\nbody", 0},
        {"HTTP/1.1 -200 OK\r\n\r\nbody", 0},
        {"HTTP/1.1 OK 200\r\n\r\nbody", 0},
        {"\r\n\r\nbody", 0},
        {"HTTP/1.1 200 Fine\r\n\r\nbody", 1},  // the reason text is not compared
        {"HTTP/1.0 200\r\n\r\nbody", 1},
    };
    for (const Case& c : cases)
    {
        GetResult r = RunGet(Reply(c.response));
        EXPECT_EQ(c.expected, r.result) << c.response;
        EXPECT_EQ(c.expected ? "body" : "", r.body) << c.response;
    }
}

TEST(HttpClient, RequestBytesForVersionAndCredentials)
{
    struct Case
    {
        int version;
        const char* credentials;
        const char* request;
    };
    const Case cases[] = {
        {CHttpHelper::kHttp10, "", "GET /desc.xml HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n"},
        {CHttpHelper::kHttp11, "", "GET /desc.xml HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"},
        {CHttpHelper::kHttp10, "YWRtaW46c2VjcmV0", "GET /desc.xml HTTP/1.0\r\nAuthorization: Basic YWRtaW46c2VjcmV0\r\n\r\n"},
        {CHttpHelper::kHttp11, "YWRtaW46c2VjcmV0", "GET /desc.xml HTTP/1.1\r\nAuthorization: Basic YWRtaW46c2VjcmV0\r\n\r\n"},
    };
    for (const Case& c : cases)
    {
        GetResult r = RunGet(Reply("HTTP/1.1 200 OK\r\n\r\nok"), c.version, c.credentials);
        EXPECT_EQ(1, r.result);
        ASSERT_EQ(1u, r.requests.size());
        EXPECT_EQ(c.request, r.requests[0]);
    }
}

TEST(HttpClient, HostAndCredentialsThatDoNotFitAreRefused)
{
    CHttpHelper http;
    std::string host31(31, 'h');
    EXPECT_TRUE(http.SetHost(host31.c_str()));
    EXPECT_EQ(host31, http.GetHost());
    std::string host32(32, 'h');
    EXPECT_FALSE(http.SetHost(host32.c_str()));
    EXPECT_STREQ("", http.GetHost());

    std::string cred127(127, 'Q');
    EXPECT_TRUE(http.SetCredentials(cred127.c_str()));
    EXPECT_EQ(cred127, http.GetCredentials());
    std::string cred4000(4000, 'Q');
    EXPECT_FALSE(http.SetCredentials(cred4000.c_str()));
    EXPECT_STREQ("", http.GetCredentials());
}

TEST(HttpClient, OverlongHostIsNeverContacted)
{
    // Cut to 31 characters the name would stand for another host: it is
    // refused, nothing is looked up and nothing is contacted.
    LoopbackHttpServer server([](const std::string&) { return Reply("HTTP/1.1 200 OK\r\n\r\nok"); });
    CHttpHelper http;
    std::string host = std::string(60, '1') + ".1";
    EXPECT_FALSE(http.SetHost(host.c_str()));
    http.SetPort(server.Port());
    CString body;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(0, http.Get("/", body, CHttpHelper::kHttp11));
    EXPECT_LT(SecondsSince(start), 10.0);  // hang guard: no lookup, no connect
    EXPECT_TRUE(body.IsEmpty());
    EXPECT_TRUE(server.Requests().empty());
}

TEST(HttpClient, UnresolvableHostFailsAtOnce)
{
    // All digits and dots but no IPv4 address: the C library's resolver
    // refuses it before any name service is asked.
    EnsureWinsock();
    CHttpHelper http;
    ASSERT_TRUE(http.SetHost("999.999.999.999"));
    http.SetPort(80);
    CString body;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(0, http.Get("/", body, CHttpHelper::kHttp10));
    EXPECT_LT(SecondsSince(start), 10.0);  // hang guard: nothing to connect to
    EXPECT_TRUE(body.IsEmpty());
}

TEST(HttpClient, RefusedConnectIsNotConnected)
{
    EnsureWinsock();
    int port = ClosedLoopbackPort();
    CSocketHelper sock;
    auto start = std::chrono::steady_clock::now();
    sock.Connect("127.0.0.1", port);
    EXPECT_EQ(0u, static_cast<unsigned>(sock.GetSocket()));
    EXPECT_FALSE(sock.IsConnected());
    EXPECT_LT(SecondsSince(start), 30.0);  // hang guard

    CHttpHelper http;
    http.SetHost("127.0.0.1");
    http.SetPort(port);
    CString body;
    EXPECT_EQ(0, http.Get("/", body, CHttpHelper::kHttp11));
}

TEST(HttpClient, ConnectGivesUpAfterThreeSeconds)
{
    // A listener whose accept queue is full drops further connection
    // attempts, so the handshake never completes.
    EnsureWinsock();
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)));
    ASSERT_EQ(0, listen(listener, 1));
    int len = sizeof(addr);
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::vector<SOCKET> fillers;
    for (int i = 0; i < 8; ++i)
    {
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        u_long nb = 1;
        ioctlsocket(s, FIONBIO, &nb);
        connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        fillers.push_back(s);
    }
    Sleep(200);

    CSocketHelper sock;
    auto start = std::chrono::steady_clock::now();
    sock.Connect("127.0.0.1", ntohs(addr.sin_port));
    double seconds = SecondsSince(start);
    EXPECT_FALSE(sock.IsConnected());
    EXPECT_GT(seconds, 2.5);
    EXPECT_LT(seconds, 30.0);  // hang guard
    printf("[ timing   ] connect gave up after %.2f s\n", seconds);

    for (SOCKET s : fillers)
        closesocket(s);
    closesocket(listener);
}

TEST(HttpClient, SilentServerTimesOutAfterFiveSeconds)
{
    GetResult r = RunGet(Reply("", ScriptedReply::kSilent), CHttpHelper::kHttp11, "", "/desc.xml", 600000);
    EXPECT_EQ(0, r.result);
    EXPECT_TRUE(r.body.empty());
    EXPECT_GT(r.seconds, 4.5);
    EXPECT_LT(r.seconds, kHangGuardSeconds);
    printf("[ timing   ] silent server given up after %.2f s\n", r.seconds);
    ASSERT_EQ(1u, r.requests.size());
}

// The NUL bytes are dropped from the header text but counted: a block of
// more than 16 KiB is refused whatever it holds. The header is read a byte at
// a time, so each case is a test of its own and the test program's shards
// read them side by side.
struct HeaderCapCase
{
    size_t nulsOverFit;  // NUL bytes beyond those that exactly fill the cap
    int expected;
};

class HeaderCap : public ::testing::TestWithParam<HeaderCapCase>
{
};

TEST_P(HeaderCap, NulBytesCountAgainstTheHeaderCap)
{
    const std::string status = "HTTP/1.1 200 OK\r\n";
    const HeaderCapCase& c = GetParam();
    const size_t fits = CSocketHelper::kMaxHeaderBytes - status.size() - 2;
    const size_t nuls = fits + c.nulsOverFit;
    // On a loaded machine 16 KiB can take longer than the request limit,
    // which is not under test.
    GetResult r = RunGet(Reply(status + std::string(nuls, '\0') + "\r\nbody"), CHttpHelper::kHttp11, "",
                         "/desc.xml", 600000);
    EXPECT_EQ(c.expected, r.result) << nuls;
    EXPECT_EQ(c.expected ? "body" : "", r.body) << nuls;
}

INSTANTIATE_TEST_SUITE_P(HttpClient, HeaderCap,
                         ::testing::Values(HeaderCapCase{0, 1},       // exactly 16 KiB with the blank line
                                           HeaderCapCase{1, 0},       // one byte more
                                           HeaderCapCase{200000, 0}  // far more
                                           ));

TEST(HttpClient, NulBytesCountAgainstTheBodyCap)
{
    // Reading stops after 4 MiB received bytes, NUL bytes included.
    const std::string head = "HTTP/1.1 200 OK\r\n\r\n";
    const size_t cap = CHttpHelper::kMaxBodyBytes;
    struct Case
    {
        std::string body;
        std::string kept;
    };
    const Case cases[] = {
        {"ab" + std::string(cap - 4, '\0') + "yz", "abyz"},      // 4 MiB exactly
        {"ab" + std::string(cap - 2, '\0') + "yz", "ab"},        // "yz" lie past the cap
        {std::string(cap + 100000, '\0') + "tail", ""},
    };
    for (const Case& c : cases)
    {
        GetResult r = RunGet(Reply(head + c.body), CHttpHelper::kHttp11, "", "/desc.xml", 600000);
        EXPECT_EQ(1, r.result) << c.body.size();
        EXPECT_EQ(c.kept, r.body) << c.body.size();
    }
}

TEST(HttpClient, TrickleIsCutAtTheRequestTimeLimit)
{
    // One byte every 100 ms never leaves a 5 s gap; the request's overall
    // limit (1.5 s here, 30 s by default) ends it all the same.
    EXPECT_EQ(30000u, CHttpHelper().GetRequestTimeout());
    struct Case
    {
        const char* name;
        std::string head;
        std::string trickle;
        int result;
    };
    const Case cases[] = {
        {"header", "HTTP/1.1 200 OK\r\nX-Slow: ", "abc", 0},
        {"body", "HTTP/1.1 200 OK\r\n\r\n", "xyz", 1},
    };
    for (const Case& c : cases)
    {
        ScriptedReply reply = Reply(c.head);
        reply.trickle = c.trickle;
        reply.trickleMs = 100;
        GetResult r = RunGet(reply, CHttpHelper::kHttp11, "", "/desc.xml", 1500);
        EXPECT_EQ(c.result, r.result) << c.name;
        EXPECT_GE(r.seconds, 1.4) << c.name;
        EXPECT_LT(r.seconds, 20.0) << c.name;  // hang guard, below the 30 s default
        printf("[ timing   ] %s trickle cut after %.2f s\n", c.name, r.seconds);
        if (c.result)
        {
            // What arrived before the limit is the body.
            EXPECT_FALSE(r.body.empty());
            for (size_t i = 0; i < r.body.size(); ++i)
                EXPECT_EQ(c.trickle[i % 3], r.body[i]);
        }
    }
}

class OverlongStatusLine : public ::testing::TestWithParam<int>
{
};

TEST_P(OverlongStatusLine, FailsWithoutCrash)
{
    const std::string cases[] = {
        // A protocol token far longer than any fixed buffer, then "200".
        "HTTP/1.1" + std::string(5000, 'A') + " 200 OK\r\n\r\nbody",
        // A status line that never ends.
        "HTTP/1.1 200 " + std::string(64 * 1024, 'B'),
        // A huge status number.
        "HTTP/1.1 " + std::string(3000, '9') + "200 OK\r\n\r\nbody",
    };
    const std::string& c = cases[GetParam()];
    GetResult r = RunGet(Reply(c));
    EXPECT_EQ(0, r.result) << c.substr(0, 40);
    EXPECT_TRUE(r.body.empty());
}

INSTANTIATE_TEST_SUITE_P(HttpClient, OverlongStatusLine, ::testing::Range(0, 3));

TEST(HttpClient, HeaderCutShortFails)
{
    GetResult r = RunGet(Reply("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n"));
    EXPECT_EQ(0, r.result);
    EXPECT_TRUE(r.body.empty());
}

TEST(HttpClient, NulBytesInBodyAreDropped)
{
    GetResult r = RunGet(Reply(std::string("HTTP/1.1 200 OK\r\n\r\nab\0cd", 24)));
    EXPECT_EQ(1, r.result);
    EXPECT_EQ("abcd", r.body);
}

TEST(HttpClient, StatusLineParse)
{
    EXPECT_TRUE(CHttpHelper::IsStatusOk("HTTP/1.1 200 OK\r\n\r\n"));
    EXPECT_TRUE(CHttpHelper::IsStatusOk(" \r\nHTTP/1.0\r\n200\r\n\r\n"));
    EXPECT_FALSE(CHttpHelper::IsStatusOk("HTTP/1.1\r\n\r\n"));
    EXPECT_FALSE(CHttpHelper::IsStatusOk(""));
    EXPECT_FALSE(CHttpHelper::IsStatusOk((std::string(32, 'H') + " 200 OK").c_str()));
    EXPECT_TRUE(CHttpHelper::IsStatusOk((std::string(31, 'H') + " 200 OK").c_str()));
}
