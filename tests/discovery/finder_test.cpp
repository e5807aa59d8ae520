// The search cycle's bookkeeping and the end-of-search worker. No searcher is
// opened here: the finder thread itself is only run inside the simulated
// camera network.
#include "UPnPDeviceFinder.h"
#include "UPnPInfoRetriever.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <string.h>
#include <vector>

namespace {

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

TEST(InfoRetriever, PostsTheEndAfterItsLimitAndOnStop)
{
    Mailbox box;
    ASSERT_NE((HWND)NULL, box.hwnd);
    CUPnPInfoRetriever retriever(400);
    retriever.SetNotifyWindow(box.hwnd);
    DWORD t0 = GetTickCount();
    ASSERT_TRUE(retriever.Start());
    WPARAM w = 1;
    ASSERT_TRUE(box.Next(5000, w));
    DWORD took = GetTickCount() - t0;
    EXPECT_EQ(0u, w);
    EXPECT_GE(took, 390u);
    // Repeated on every turn until stopped.
    ASSERT_TRUE(box.Next(1000, w));
    EXPECT_EQ(0u, w);
    EXPECT_TRUE(retriever.StopThread());
    EXPECT_FALSE(retriever.HasThread());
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
    CUPnPDeviceFinder* finder = new CUPnPDeviceFinder(60000);
    ASSERT_TRUE(finder->GetRetriever().Start());
    delete finder;
    SUCCEED();
}

} // namespace
