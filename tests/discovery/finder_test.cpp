// The search cycle's bookkeeping, its polling of the searchers (fed queued
// datagrams) and the end-of-search worker. No searcher is opened here: the
// finder thread itself is only run inside the simulated camera network.
#include "BrickcomSearch.h"
#include "DynacolorSearch.h"
#include "SercommSearch.h"
#include "UPnPDeviceFinder.h"
#include "UPnPInfoRetriever.h"
#include "VivotekSearch.h"
#include "fixtures.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace ORVISK_TEST_FILE {

SearchResult Result(const char* vendor, const char* model, const char* ip, int port, const char* mac)
{
    SearchResult r;
    r.vendor = vendor;
    r.model = model;
    r.ip = ip;
    r.port = port;
    r.mac = mac;
    return r;
}

TEST(FinderRecords, BuildsRecordAndDropsKnownAddresses)
{
    CUPnPDeviceFinder finder;
    DeviceInfo* info = finder.TakeResult(Result("Vivotek", "IP8130", "198.18.1.10", 8080, "00-02-d1-00-00-01"));
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(0, info->flag);
    EXPECT_STREQ("Vivotek", (const char*)info->vendor);
    EXPECT_STREQ("IP8130", (const char*)info->model);
    EXPECT_STREQ("IP8130", (const char*)info->matchedModel);
    EXPECT_STREQ("198.18.1.10:8080", (const char*)info->address);
    EXPECT_STREQ("00-02-d1-00-00-01", (const char*)info->mac);
    EXPECT_TRUE(info->spare1.IsEmpty() && info->spare2.IsEmpty() && info->spare3.IsEmpty());
    EXPECT_EQ(0, info->http10Time + info->http11Time + info->http10Length + info->http11Length);
    DeleteDeviceInfo(info);

    // The same address from another protocol or cycle is dropped; so is an
    // empty one. Comparison is exact.
    EXPECT_EQ(nullptr, finder.TakeResult(Result("", "other", "198.18.1.10", 80, "x")));
    EXPECT_EQ(nullptr, finder.TakeResult(Result("", "m", "", 80, "x")));
    info = finder.TakeResult(Result("", "m", "198.18.1.100", 80, "x"));
    ASSERT_NE(nullptr, info);
    EXPECT_STREQ("198.18.1.100:80", (const char*)info->address);
    DeleteDeviceInfo(info);

    // A new search takes every address again.
    finder.ResetFound();
    info = finder.TakeResult(Result("", "m", "198.18.1.10", 80, "x"));
    EXPECT_NE(nullptr, info);
    DeleteDeviceInfo(info);
}

TEST(DeviceInfoRecord, CopyKeepsEveryField)
{
    DeviceInfo a;
    a.flag = 3;
    a.vendor = "v"; a.model = "m"; a.matchedModel = "mm"; a.address = "1.2.3.4:80"; a.mac = "mac";
    a.spare1 = "s1"; a.spare2 = "s2"; a.spare3 = "s3";
    a.http10Time = 1; a.http11Time = 2; a.http10Length = 3; a.http11Length = 4;
    DeviceInfo b(a);
    DeviceInfo c;
    c = a;
    for (const DeviceInfo* d : { &b, &c }) {
        EXPECT_EQ(3, d->flag);
        EXPECT_STREQ("mm", (const char*)d->matchedModel);
        EXPECT_STREQ("1.2.3.4:80", (const char*)d->address);
        EXPECT_STREQ("s3", (const char*)d->spare3);
        EXPECT_EQ(4, d->http11Length);
    }
    EXPECT_EQ(0x401, WM_DEVICE_FOUND);
}

// Collects WM_DEVICE_FOUND posts on a message-only window.
struct Mailbox
{
    HWND hwnd = NULL;
    Mailbox()
    {
        hwnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    }
    ~Mailbox()
    {
        MSG msg;
        while (PeekMessageA(&msg, hwnd, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_REMOVE)) {
            if (msg.wParam)
                DeleteDeviceInfo(reinterpret_cast<DeviceInfo*>(msg.wParam));
        }
        DestroyWindow(hwnd);
    }
    // Takes every WM_DEVICE_FOUND waiting: the records (owned by the caller)
    // and the number of end posts (wParam 0).
    int TakeAll(std::vector<DeviceInfo*>* records = NULL)
    {
        int ends = 0;
        MSG msg;
        while (PeekMessageA(&msg, hwnd, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_REMOVE)) {
            if (!msg.wParam)
                ++ends;
            else if (records)
                records->push_back(reinterpret_cast<DeviceInfo*>(msg.wParam));
            else
                DeleteDeviceInfo(reinterpret_cast<DeviceInfo*>(msg.wParam));
        }
        return ends;
    }
    // Waits up to timeoutMs for the next WM_DEVICE_FOUND; false on time-out.
    bool Next(DWORD timeoutMs, WPARAM& wParam)
    {
        DWORD t0 = GetTickCount();
        MSG msg;
        for (;;) {
            if (PeekMessageA(&msg, hwnd, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_REMOVE)) {
                wParam = msg.wParam;
                return true;
            }
            if (GetTickCount() - t0 > timeoutMs)
                return false;
            MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_POSTMESSAGE);
        }
    }
};

TEST(InfoRetriever, PostsTheEndOncePerSearch)
{
    Mailbox box;
    ASSERT_NE((HWND)NULL, box.hwnd);
    CUPnPInfoRetriever retriever(300);
    retriever.SetNotifyWindow(box.hwnd);
    for (int search = 1; search <= 2; ++search) {
        SCOPED_TRACE(search);
        DWORD t0 = GetTickCount();
        ASSERT_TRUE(retriever.Start());
        WPARAM w = 1;
        ASSERT_TRUE(box.Next(20000, w));  // hang guard
        DWORD took = GetTickCount() - t0;
        EXPECT_EQ(0u, w);
        EXPECT_GE(took, 290u);
        // Hundreds of 1 ms turns after the limit, and the stop: no second post.
        Sleep(500);
        EXPECT_TRUE(retriever.StopThread());
        EXPECT_FALSE(retriever.HasThread());
        EXPECT_EQ(0, box.TakeAll());
    }
}

TEST(InfoRetriever, NothingBeforeTheLimitButTheStopPost)
{
    Mailbox box;
    CUPnPInfoRetriever retriever;  // 30,000 ms
    EXPECT_EQ(30000u, retriever.GetSearchTime());
    retriever.SetNotifyWindow(box.hwnd);
    ASSERT_TRUE(retriever.Start());
    // A reply text without a location is consumed without a record.
    const char* reply = "HTTP/1.1 200 OK\r\nST: upnp:rootdevice\r\n\r\n";
    char* text = new char[strlen(reply) + 1];
    strcpy(text, reply);
    retriever.QueueSearchReply(text);
    WPARAM w = 1;
    EXPECT_FALSE(box.Next(300, w));
    EXPECT_TRUE(retriever.StopThread());
    ASSERT_TRUE(box.Next(1000, w));  // the post on the way out
    EXPECT_EQ(0u, w);
    EXPECT_FALSE(box.Next(50, w));
}

TEST(Finder, StopEndsTheRetrieverEvenWhenTheFinderNeverRan)
{
    Mailbox box;
    CUPnPDeviceFinder finder(60000);
    finder.SetNotifyWindow(box.hwnd);
    EXPECT_EQ(box.hwnd, finder.GetRetriever().GetNotifyWindow());
    ASSERT_TRUE(finder.GetRetriever().Start());
    EXPECT_FALSE(finder.HasThread());
    EXPECT_EQ(1, finder.Stop());
    EXPECT_FALSE(finder.GetRetriever().HasThread());
}

TEST(Finder, DestroyingWithARunningRetrieverStopsIt)
{
    Mailbox box;
    CUPnPDeviceFinder* finder = new CUPnPDeviceFinder(60000);
    finder->SetNotifyWindow(box.hwnd);
    ASSERT_TRUE(finder->GetRetriever().Start());
    Sleep(20);
    DWORD t0 = GetTickCount();
    delete finder;
    DWORD took = GetTickCount() - t0;
    printf("[ timing   ] destroying the finder took %lu ms\n", (unsigned long)took);
    EXPECT_LT(took, 10000u);  // hang guard; a stop takes one 1 ms turn
    // The retriever's body ran to its end before the object went: its one
    // end post, made on the way out, is queued.
    EXPECT_EQ(1, box.TakeAll());
}

// A reply of each protocol naming the given address; the model tells the
// protocol. Brickcom's reply is an address and an information reply.
std::vector<Bytes> ProtocolReply(char protocol, const char* ip, int port)
{
    std::vector<Bytes> out;
    unsigned a, b, c, d;
    sscanf(ip, "%u.%u.%u.%u", &a, &b, &c, &d);
    switch (protocol) {
    case 'V': {
        Bytes r = VivotekHeader();
        AddItem(r, 3, Bytes{ (unsigned char)a, (unsigned char)b, (unsigned char)c, (unsigned char)d });
        AddItem(r, 6, Bytes{ (unsigned char)port, (unsigned char)(port >> 8) });
        AddItem(r, 9, Str("model-V"));
        out.push_back(r);
        break;
    }
    case 'D':
        out.push_back(Str(DynacolorReply("Dyna,f2,model-D,f4,f5," + std::string(ip) + "," +
                                         std::to_string(port) + ",f8,f9,f10,MAC")));
        break;
    case 'B':
        out.push_back(BrickcomAddressReply("00-1B-00-00-00-01", ip));
        out.push_back(BrickcomInfoReply("model-B", "00-1B-00-00-00-01", (uint32_t)port));
        break;
    case 'S': {
        SercommFields f;
        const unsigned char mac[6] = { 0x00, 0x0e, 0x8f, 1, 2, 3 };
        memcpy(f.mac, mac, 6);
        f.model = "model-S";
        f.ip[0] = (unsigned char)a; f.ip[1] = (unsigned char)b; f.ip[2] = (unsigned char)c; f.ip[3] = (unsigned char)d;
        f.portPresent = 1;
        f.port = (unsigned)port;
        out.push_back(SercommEncipher(SercommPlainReply(f, 424, false)));
        break;
    }
    }
    return out;
}

// The finder's own searchers, fed queued replies per poll.
struct PolledSearch
{
    CUPnPDeviceFinder finder;
    Mailbox box;
    std::vector<PradletBase*> searchers;
    PolledSearch()
    {
        finder.SetNotifyWindow(box.hwnd);
        finder.CreateSearchers(searchers);
    }
    ~PolledSearch() { finder.DeleteSearchers(searchers); }
    PradletBase* For(char protocol)
    {
        const char* order = "VDBS";
        return searchers[(size_t)(strchr(order, protocol) - order)];
    }
    // Queues each protocol's reply from ip, runs one poll and returns the
    // models of the records posted, in order.
    std::vector<std::string> Poll(const std::string& protocols, const char* ip, int port = 80)
    {
        for (char p : protocols) {
            for (const Bytes& b : ProtocolReply(p, ip, port))
                For(p)->QueuePacket(MakePacket(b, ip));
        }
        testing::internal::CaptureStdout();  // "decode OK" of Sercomm
        finder.PollSearchers(searchers);
        testing::internal::GetCapturedStdout();
        std::vector<DeviceInfo*> records;
        box.TakeAll(&records);
        std::vector<std::string> models;
        for (DeviceInfo* info : records) {
            models.push_back((const char*)info->model);
            addresses.push_back((const char*)info->address);
            DeleteDeviceInfo(info);
        }
        return models;
    }
    std::vector<std::string> addresses;
};

TEST(FinderPoll, SearchersArePolledVivotekDynacolorBrickcomSercomm)
{
    PolledSearch s;
    ASSERT_EQ(4u, s.searchers.size());
    EXPECT_NE(nullptr, dynamic_cast<VivotekSearch*>(s.searchers[0]));
    EXPECT_NE(nullptr, dynamic_cast<DynacolorSearch*>(s.searchers[1]));
    EXPECT_NE(nullptr, dynamic_cast<BrickcomSearch*>(s.searchers[2]));
    EXPECT_NE(nullptr, dynamic_cast<SercommSearch*>(s.searchers[3]));
}

TEST(FinderPoll, AnAddressAnsweringSeveralProtocolsIsListedOnceByTheFirstSeen)
{
    // Replies of one poll are taken in protocol order; a reply of a later
    // poll for an address already listed is dropped, whatever its protocol.
    struct Case
    {
        std::vector<std::string> polls;  // protocols answering in each poll
        std::string winner;
    };
    const Case cases[] = {
        { { "VDBS" }, "model-V" },
        { { "SBDV" }, "model-V" },  // queue order within a poll does not matter
        { { "DBS" }, "model-D" },
        { { "BS" }, "model-B" },
        { { "VS" }, "model-V" },
        { { "DS" }, "model-D" },
        { { "S", "VDB" }, "model-S" },
        { { "B", "V" }, "model-B" },
        { { "D", "V", "BS" }, "model-D" },
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& p : c.polls)
            trace += p + " ";
        SCOPED_TRACE(trace);
        PolledSearch s;
        std::vector<std::string> listed;
        for (const std::string& protocols : c.polls) {
            std::vector<std::string> models = s.Poll(protocols, "198.18.1.50");
            listed.insert(listed.end(), models.begin(), models.end());
        }
        ASSERT_EQ(1u, listed.size());
        EXPECT_EQ(c.winner, listed[0]);
        EXPECT_EQ("198.18.1.50:80", s.addresses[0]);
    }
}

TEST(FinderPoll, PortOutsideTheTcpRangeBecomes80)
{
    // Through each protocol's parse and the record: ports 1 and 65535 are
    // kept; 0, negative and too large ones give 80.
    struct Case
    {
        char protocol;
        int port;
        const char* address;
    };
    const Case cases[] = {
        { 'V', 0, "198.18.1.60:80" },       // port item 00 00
        { 'V', 1, "198.18.1.60:1" },
        { 'V', 65535, "198.18.1.60:65535" },
        { 'D', 0, "198.18.1.60:80" },
        { 'D', -8080, "198.18.1.60:80" },
        { 'D', 99999, "198.18.1.60:80" },
        { 'D', 65535, "198.18.1.60:65535" },
        { 'B', 0, "198.18.1.60:80" },
        { 'B', 65536, "198.18.1.60:80" },
        { 'B', -1, "198.18.1.60:80" },      // FF FF FF FF
        { 'B', (int)0x80000000, "198.18.1.60:80" },
        { 'B', 8080, "198.18.1.60:8080" },
        { 'S', 0, "198.18.1.60:80" },       // port present, value 0
        { 'S', 1, "198.18.1.60:1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.protocol) + " " + std::to_string(c.port));
        PolledSearch s;
        std::vector<std::string> models = s.Poll(std::string(1, c.protocol), "198.18.1.60", c.port);
        ASSERT_EQ(1u, models.size());
        EXPECT_EQ(c.address, s.addresses[0]);
    }
    // A Dynacolor reply without a port field, or with one that is no number.
    for (const char* fields : { "Dyna,f2,M,f4,f5,198.18.1.61", "Dyna,f2,M,f4,f5,198.18.1.61,http,f8" }) {
        SCOPED_TRACE(fields);
        PolledSearch s;
        s.For('D')->QueuePacket(MakePacket(Str(DynacolorReply(fields)), "198.18.1.61"));
        s.finder.PollSearchers(s.searchers);
        std::vector<DeviceInfo*> records;
        s.box.TakeAll(&records);
        ASSERT_EQ(1u, records.size());
        EXPECT_STREQ("198.18.1.61:80", (const char*)records[0]->address);
        DeleteDeviceInfo(records[0]);
    }
}

}  // namespace
