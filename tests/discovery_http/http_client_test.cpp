#include "HttpHelper.h"

#include "loopback_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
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

GetResult RunGet(const ScriptedReply& reply, int version = CHttpHelper::kHttp11,
                 const char* credentials = "", const char* path = "/desc.xml")
{
    LoopbackHttpServer server([reply](const std::string&) { return reply; });
    CHttpHelper http;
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
    EXPECT_LT(r.seconds, 2.0);
}

TEST(HttpClient, KeepAliveBodyEndsAfterQuietGap)
{
    GetResult r = RunGet(Reply("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", ScriptedReply::kKeepOpen));
    EXPECT_EQ(1, r.result);
    EXPECT_EQ("hello", r.body);
    EXPECT_GT(r.seconds, 4.5);
    EXPECT_LT(r.seconds, 8.0);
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
    EXPECT_LT(SecondsSince(start), 1.0);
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
    EXPECT_LT(SecondsSince(start), 1.0);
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
    EXPECT_LT(SecondsSince(start), 3.5);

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
    EXPECT_LT(seconds, 5.0);

    for (SOCKET s : fillers)
        closesocket(s);
    closesocket(listener);
}

TEST(HttpClient, SilentServerTimesOutAfterFiveSeconds)
{
    GetResult r = RunGet(Reply("", ScriptedReply::kSilent));
    EXPECT_EQ(0, r.result);
    EXPECT_TRUE(r.body.empty());
    EXPECT_GT(r.seconds, 4.5);
    EXPECT_LT(r.seconds, 8.0);
    ASSERT_EQ(1u, r.requests.size());
}

TEST(HttpClient, OverlongStatusLinesFailWithoutCrash)
{
    const std::string cases[] = {
        // A protocol token far longer than any fixed buffer, then "200".
        "HTTP/1.1" + std::string(5000, 'A') + " 200 OK\r\n\r\nbody",
        // A status line that never ends.
        "HTTP/1.1 200 " + std::string(64 * 1024, 'B'),
        // A huge status number.
        "HTTP/1.1 " + std::string(3000, '9') + "200 OK\r\n\r\nbody",
    };
    for (const std::string& c : cases)
    {
        GetResult r = RunGet(Reply(c));
        EXPECT_EQ(0, r.result) << c.substr(0, 40);
        EXPECT_TRUE(r.body.empty());
    }
}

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
