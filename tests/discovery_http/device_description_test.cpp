/*
 * Checks how a UPnP search reply becomes a device record. Most tests script a loopback server,
 * build a reply whose location header points at it, and pass that reply either to
 * FetchDeviceDescription, which returns the record, or to RetrieveDeviceDescription, which posts
 * it to a window. The server is asked twice per reply, first with HTTP/1.0 and then with HTTP/1.1,
 * and its request log and the record's fields are compared with the script. The last two tests
 * feed tables of limits and odd spellings straight to the URL splitter and the tag extractor.
 * Tests that reach the server call EnsureWinsock first.
 */
#include "DeviceDescription.h"

#include "loopback_http_server.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{

// The upper-case MANUFACTURER tag and the line break, blanks and stray quote before QN-Dome are
// deliberate input: tags must match in either case, and the value must come out as plain QN-Dome.
// Tests take the body length as sizeof minus one, which leaves out the terminating NUL.
const char kDescription[] =
    "<?xml version=\"1.0\"?>\r\n"
    "<root xmlns=\"urn:schemas-upnp-org:device-1-0\">\r\n"
    "<device>\r\n"
    "<deviceType>urn:schemas-upnp-org:device:Basic:1</deviceType>\r\n"
    "<MANUFACTURER>Quorlane</MANUFACTURER>\r\n"
    "<modelName>\r\n  \"QN-Dome\r\n</modelName>\r\n"
    "<modelNumber>QN-2210</modelNumber>\r\n"
    "<UDN>uuid:0a1b2c3d-0000-1111-2222-00408c123456</UDN>\r\n"
    "<presentationURL>http://198.18.0.20:8080/</presentationURL>\r\n"
    "</device>\r\n"
    "</root>\r\n";

// Records handed out by the code under test belong to the receiver, so each one is wrapped at once
// and freed through DeleteDeviceInfo even when an assertion leaves the test early.
struct RecordDeleter
{
    void operator()(DeviceInfo* info) const { DeleteDeviceInfo(info); }
};
using Record = std::unique_ptr<DeviceInfo, RecordDeleter>;

ScriptedReply Ok(const std::string& body, int delayMs = 0)
{
    ScriptedReply r;
    r.bytes = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: text/xml\r\n\r\n" + body;
    r.delayMs = delayMs;
    return r;
}

// The 404 carries a seven-byte body, so a recorded length of 0 shows that the body of a failed
// request is not counted.
ScriptedReply NotFound()
{
    ScriptedReply r;
    r.bytes = "HTTP/1.1 404 Not Found\r\nConnection: close\r\n\r\nmissing";
    return r;
}

// The leading blank and the line end tie the match to the version at the end of the request line;
// a request that does not match is treated as HTTP/1.1.
bool IsHttp10(const std::string& request)
{
    return request.find(" HTTP/1.0\r\n") != std::string::npos;
}

// The key is passed with its colon, so a caller can vary the spelling of the header name.
std::string SearchReply(const char* locationKey, int port, const char* path = "/desc.xml")
{
    return std::string("HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=1800\r\n") + locationKey + " http://127.0.0.1:" +
           std::to_string(port) + path + "\r\nST: upnp:rootdevice\r\n\r\n";
}

}  // namespace

TEST(DeviceDescription, LocationLeadsToBothRequestsAndPostedRecord)
{
    EnsureWinsock();
    // HTTP/1.0 answered after about 300 ms, HTTP/1.1 after about 900 ms with
    // a longer body, so the two timings and lengths can be told apart.
    const std::string body11 = std::string(kDescription) + "<!-- 1.1 -->";
    LoopbackHttpServer server([&](const std::string& request) {
        return IsHttp10(request) ? Ok(kDescription, 300) : Ok(body11, 900);
    });

    // A message-only window is enough to receive posts. It belongs to this thread, so what is
    // posted to it stays in this thread's queue until PeekMessageA removes it.
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    ASSERT_NE(nullptr, window);

    for (const char* key : {"LOCATION:", "Location:", "location:"})
    {
        SCOPED_TRACE(key);
        const std::string reply = SearchReply(key, server.Port());
        // The server outlives the loop and its log keeps growing, so this pass's requests start at
        // this index.
        size_t before = server.Requests().size();
        const DWORD t0 = timeGetTime();
        ASSERT_TRUE(RetrieveDeviceDescription(reply.c_str(), window));
        const DWORD total = timeGetTime() - t0;

        std::vector<std::string> requests = server.Requests();
        ASSERT_EQ(before + 2, requests.size());
        EXPECT_EQ("GET /desc.xml HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", requests[before]);
        EXPECT_EQ("GET /desc.xml HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", requests[before + 1]);

        MSG msg;
        // PeekMessageA does not wait: the record must already be queued when the call returns.
        ASSERT_TRUE(PeekMessageA(&msg, window, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_REMOVE));
        EXPECT_EQ(0, msg.lParam);
        Record info(reinterpret_cast<DeviceInfo*>(msg.wParam));
        ASSERT_NE(nullptr, info.get());
        // One reply gives one post, although two requests were made.
        EXPECT_FALSE(PeekMessageA(&msg, window, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_REMOVE));

        EXPECT_EQ(0, info->flag);
        EXPECT_STREQ("Quorlane", info->vendor);
        // The model is taken from modelNumber, while modelName ends up in matchedModel.
        EXPECT_STREQ("QN-2210", info->model);
        EXPECT_STREQ("QN-Dome", info->matchedModel);
        EXPECT_STREQ("http://198.18.0.20:8080/", info->address);
        EXPECT_STREQ("uuid:0a1b2c3d-0000-1111-2222-00408c123456", info->mac);
        EXPECT_TRUE(info->spare1.IsEmpty() && info->spare2.IsEmpty() && info->spare3.IsEmpty());
        EXPECT_EQ(static_cast<int>(sizeof(kDescription) - 1), info->http10Length);
        // The HTTP/1.1 body is 12 bytes longer because of the appended comment, so exchanged
        // lengths would fail here.
        EXPECT_EQ(static_cast<int>(body11.size()), info->http11Length);
        // Each time covers its own request's answer delay (swapped or
        // missing times fall short of it) and nothing of the other request:
        // the two lie one after the other within the whole call. Neither
        // depends on how fast a loaded machine runs.
        EXPECT_GE(info->http10Time, 280);
        EXPECT_GE(info->http11Time, 880);
        // With answers after 300 and 900 ms the call takes about 1200 ms. Had the second time been
        // measured from the start of the call, the sum would be about 1500 ms and exceed the total
        // plus 2.
        EXPECT_LE(static_cast<DWORD>(info->http10Time + info->http11Time), total + 2);
        printf("[ timing   ] HTTP/1.0 %d ms, HTTP/1.1 %d ms, whole call %lu ms\n", info->http10Time,
               info->http11Time, static_cast<unsigned long>(total));
    }
    DestroyWindow(window);
}

TEST(DeviceDescription, FieldsComeFromTheRequestThatSucceeded)
{
    EnsureWinsock();
    // Only HTTP/1.0 is answered with 200.
    LoopbackHttpServer server([](const std::string& request) {
        return IsHttp10(request) ? Ok(kDescription) : NotFound();
    });
    Record info(FetchDeviceDescription(SearchReply("LOCATION:", server.Port()).c_str()));
    ASSERT_NE(nullptr, info.get());
    EXPECT_STREQ("Quorlane", info->vendor);
    EXPECT_STREQ("QN-2210", info->model);
    EXPECT_STREQ("uuid:0a1b2c3d-0000-1111-2222-00408c123456", info->mac);
    // HTTP/1.1 is asked last and fails, yet the fields and length from HTTP/1.0 must survive.
    EXPECT_EQ(static_cast<int>(sizeof(kDescription) - 1), info->http10Length);
    EXPECT_EQ(0, info->http11Length);
}

TEST(DeviceDescription, AbsentOrUnclosedElementsGiveEmptyFields)
{
    EnsureWinsock();
    const std::string body =
        "<root><device>\r\n"
        "<manufacturer>Quorlane</manufacturer>\r\n"
        "<modelNumber></modelNumber>\r\n"
        "<presentationURL>http://198.18.0.20/</presentationURL>\r\n"
        "<UDN>uuid:cut-short";  // no end tag, no modelName at all
    LoopbackHttpServer server([&](const std::string&) { return Ok(body); });
    Record info(FetchDeviceDescription(SearchReply("LOCATION:", server.Port()).c_str()));
    ASSERT_NE(nullptr, info.get());
    EXPECT_STREQ("Quorlane", info->vendor);
    // Missing data in a successful answer gives an empty string, not the "Fail" that marks two
    // failed requests.
    EXPECT_STREQ("", info->model);
    EXPECT_STREQ("", info->matchedModel);
    EXPECT_STREQ("http://198.18.0.20/", info->address);
    EXPECT_STREQ("", info->mac);
}

TEST(DeviceDescription, BothRequestsFailingPostsFailRecord)
{
    EnsureWinsock();
    LoopbackHttpServer server([](const std::string&) { return NotFound(); });
    Record info(FetchDeviceDescription(SearchReply("LOCATION:", server.Port()).c_str()));
    ASSERT_NE(nullptr, info.get());
    // A failed HTTP/1.0 request does not stop the HTTP/1.1 one from being tried.
    EXPECT_EQ(2u, server.Requests().size());
    EXPECT_STREQ("Fail", info->vendor);
    EXPECT_STREQ("Fail", info->model);
    EXPECT_STREQ("Fail", info->matchedModel);
    EXPECT_STREQ("Fail", info->mac);
    // With no description to supply an address, the record falls back to host and port from the
    // location.
    EXPECT_EQ("127.0.0.1:" + std::to_string(server.Port()), std::string(static_cast<LPCSTR>(info->address)));
    EXPECT_EQ(0, info->http10Length);
    EXPECT_EQ(0, info->http11Length);
}

TEST(DeviceDescription, HostTooLongForTheClientFailsWithoutLookup)
{
    // Fits the 64-character URL host but not the client's 31 characters.
    const std::string host = std::string(40, '7') + ".1";
    const std::string reply = "LOCATION: http://" + host + ":8080/desc.xml\r\n";
    Record info(FetchDeviceDescription(reply.c_str()));
    ASSERT_NE(nullptr, info.get());
    EXPECT_STREQ("Fail", info->vendor);
    // The address keeps all 42 characters of the host, not a version cut to the client's limit.
    EXPECT_EQ(host + ":8080", std::string(static_cast<LPCSTR>(info->address)));
}

TEST(DeviceDescription, RepliesWithoutUsableLocationPostNothing)
{
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    ASSERT_NE(nullptr, window);
    const std::string longHost = "LOCATION: http://" + std::string(65, '1') + "/desc.xml\r\n";
    const std::string longLocation = "LOCATION: http://127.0.0.1/" + std::string(2000, 'p') + "\r\n";
    // In order: no location header, a scheme other than http, a key with nothing after it, a host
    // one character over the limit of 64, and a path far over 128.
    const char* replies[] = {
        "HTTP/1.1 200 OK\r\nST: upnp:rootdevice\r\n\r\n",
        "HTTP/1.1 200 OK\r\nLOCATION: ftp://127.0.0.1/desc.xml\r\n\r\n",
        "LOCATION:",
        longHost.c_str(),
        longLocation.c_str(),
    };
    for (const char* reply : replies)
        EXPECT_FALSE(RetrieveDeviceDescription(reply, window)) << reply;
    MSG msg;
    // One look after the loop covers all the replies, since a post from an earlier one would still
    // be queued.
    EXPECT_FALSE(PeekMessageA(&msg, window, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_REMOVE));
    DestroyWindow(window);
}

TEST(DeviceDescription, SplitHttpUrl)
{
    struct Case
    {
        std::string url;
        int result;
        // A null host, port or path marks a value at its maximum length, which is checked by
        // length or against a built string.
        const char* host;
        const char* port;
        const char* path;
    };
    // The limits come in pairs, the longest accepted and one more: 64 and 65 for the host, 16 and
    // 17 for the port, 128 and 129 for the path. Other rows show port 80 and path "/" as defaults,
    // repeated slashes folded into one, and a path ending at a blank.
    const Case cases[] = {
        {"http://192.168.1.9:49152/desc.xml", 1, "192.168.1.9", "49152", "/desc.xml"},
        {"HTTP://camera.local///a/b.xml", 1, "camera.local", "80", "/a/b.xml"},
        {"http://10.0.0.1", 1, "10.0.0.1", "80", "/"},
        {"http:// \"10.0.0.1:8080/x y\r\n", 1, "10.0.0.1", "8080", "/x"},
        {"http://10.0.0.1:8080", 1, "10.0.0.1", "8080", "/"},
        {"http://" + std::string(64, 'h') + "/", 1, nullptr, "80", "/"},
        {"http://" + std::string(65, 'h') + "/", 0, "", "", ""},
        {"http://h:" + std::string(16, '1') + "/", 1, "h", nullptr, "/"},
        {"http://h:" + std::string(17, '1') + "/", 0, "", "", ""},
        {"http://h/" + std::string(128, 'p'), 1, "h", "80", nullptr},
        {"http://h/" + std::string(129, 'p'), 0, "", "", ""},
        {"ftp://h/", 0, "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url.substr(0, 40));
        char host[kDescHostMax + 1];
        char port[kDescPortMax + 1];
        // The path limit does not count the leading slash, so 128 characters need 130 bytes with
        // slash and NUL.
        char path[kDescPathMax + 2];
        // The buffers start uninitialised, so a refused URL must still set all three to empty
        // strings.
        EXPECT_EQ(c.result, SplitHttpUrl(c.url.c_str(), host, port, path));
        if (c.host)
            EXPECT_STREQ(c.host, host);
        else
            EXPECT_EQ(64u, strlen(host));
        if (c.port)
            EXPECT_STREQ(c.port, port);
        else
            EXPECT_EQ(16u, strlen(port));
        if (c.path)
            EXPECT_STREQ(c.path, path);
        else
            EXPECT_EQ("/" + std::string(128, 'p'), std::string(path));
    }
}

TEST(DeviceDescription, ExtractTagValue)
{
    struct Case
    {
        std::string text;
        int result;
        std::string value;
    };
    // An empty element succeeds with an empty value, whereas a missing or different end tag fails.
    // A line break ends the value but does not replace the end tag: uuid:2 is accepted, uuid:4 is
    // not. 1024 characters fit and 1025 are refused rather than cut.
    const Case cases[] = {
        {"<UDN>uuid:1</UDN>", 1, "uuid:1"},
        {"<udn>\r\n \"uuid:2\r\n</UDN>", 1, "uuid:2"},
        {"<UDN></UDN>", 1, ""},
        {"<UDN>uuid:3", 0, ""},
        {"<UDN>uuid:4\r\n", 0, ""},
        {"<UDN>uuid:5</modelName>", 0, ""},
        {"<UDN>" + std::string(1024, 'u') + "</UDN>", 1, std::string(1024, 'u')},
        {"<UDN>" + std::string(1025, 'u') + "</UDN>", 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 30));
        char value[kDescValueMax + 1];
        EXPECT_EQ(c.result, ExtractTagValue("<UDN>", value, c.text.c_str()));
        EXPECT_EQ(c.value, std::string(value));
    }
}
