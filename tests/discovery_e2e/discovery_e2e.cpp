// End-to-end discovery against the simulated camera network. Runs only
// inside the network's tool namespace (tools/netsim/run-e2e.sh starts it
// there, under a wineserver of its own started in the same namespace).
#include "netsim_support.h"

#include <gtest/gtest.h>

namespace {

DWORD g_limitMs = 5000;
// An end of search seen this long after the limit marks a starved search.
const DWORD kStarvedAfterLimitMs = 1500;
bool g_inNetwork = false;
std::string g_whyNot = "the network check did not run";

std::string Join(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += "  " + l + "\n";
    return s;
}

// Runs first (tests run in the order of the file): every later test sends
// discovery traffic only when this one found our sockets inside the
// simulated network.
TEST(SimulatedNetwork, SocketsLiveInTheToolNamespace)
{
    g_inNetwork = netsim::SocketsInSimulatedNetwork(&g_whyNot);
    ASSERT_TRUE(g_inNetwork) << g_whyNot;
}

class DiscoveryEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_inNetwork) << "no discovery traffic sent: " << g_whyNot;
        cams_ = netsim::LoadExpected(netsim::StatePath("expected.tsv"));
        ASSERT_FALSE(cams_.empty()) << "no simulated cameras in " << netsim::StatePath("expected.tsv");
        sink_ = netsim::CreateSinkWindow();
        ASSERT_TRUE(sink_ != NULL);
    }
    void TearDown() override
    {
        if (sink_)
            DestroyWindow(sink_);
    }

    // One search of the given finder, checked against the cameras.
    void SearchAndCheck(CUPnPDeviceFinder& finder, const char* which)
    {
        // A hang guard, far above the limit even on a loaded machine.
        const DWORD guardMs = 10 * g_limitMs;
        netsim::SearchRun run;
        std::vector<std::string> problems;
        for (int attempt = 1;; attempt++) {
            run = netsim::RunSearch(finder, sink_, guardMs);
            ASSERT_TRUE(run.ended) << which << ": no end-of-search post within " << guardMs << " ms";
            std::vector<netsim::Received> all = run.records;
            all.insert(all.end(), run.late.begin(), run.late.end());
            problems = netsim::CompareWithCameras(all, cams_);
            // The end of the search is posted at the limit; seen much later,
            // the machine starved this process or the cameras for seconds,
            // and the replies' time passed unread. Such a search is no
            // verdict on the finder: it runs again (twice at most).
            const bool starved = run.endMs > g_limitMs + kStarvedAfterLimitMs;
            if (problems.empty() || !starved || attempt == 3)
                break;
            printf("[ netsim   ] %s: %u records, end of search seen at %lu ms: starved, searching again\n", which,
                   (unsigned)all.size(), (unsigned long)run.endMs);
        }
        EXPECT_GE(run.endMs + 30, g_limitMs) << which << ": the search ended early";
        EXPECT_EQ(0, run.endPostsAfterStop) << which << ": the end of the search was posted more than once";
        EXPECT_TRUE(problems.empty()) << which << ": " << run.records.size() << " records, "
                                      << run.late.size() << " after the end:\n" << Join(problems);
        DWORD last = 0;
        std::string lastOne;
        for (const netsim::Received& r : run.records) {
            if (r.ms >= last) {
                last = r.ms;
                lastOne = netsim::Describe(r.info);
            }
        }
        printf("[ netsim   ] %s: %u records, last at %lu ms %s, end of search at %lu ms\n", which,
               (unsigned)run.records.size(), (unsigned long)last, lastOne.c_str(),
               (unsigned long)run.endMs);
    }

    // Starts a search as the dialog does, stops it after runMs and returns
    // how long the stop took (printed as what); both workers must be gone
    // and the stop answered within a hang guard (about a second is expected:
    // the rest of one turn).
    DWORD StopAfter(CUPnPDeviceFinder& finder, DWORD runMs, const char* what)
    {
        finder.SetNotifyWindow(sink_);
        finder.GetRetriever().Start();
        finder.Start();
        Sleep(runMs);
        DWORD t0 = timeGetTime();
        finder.Stop();
        DWORD took = timeGetTime() - t0;
        printf("[ netsim   ] %s took %lu ms\n", what, (unsigned long)took);
        EXPECT_LT(took, 10000u) << what;
        EXPECT_FALSE(finder.HasThread());
        EXPECT_FALSE(finder.GetRetriever().HasThread());
        MSG msg;
        while (PeekMessageA(&msg, sink_, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_REMOVE)) {
            if (msg.wParam)
                DeleteDeviceInfo(reinterpret_cast<DeviceInfo*>(msg.wParam));
        }
        return took;
    }

    std::vector<netsim::Expected> cams_;
    HWND sink_ = NULL;
};

// Every camera in reach is listed once with the record its protocol gives
// (across protocols, probe cycles and all its replies), none out of reach is,
// and the end of the search follows the limit. The same finder then serves
// a second search that lists every camera again.
TEST_F(DiscoveryEndToEnd, EveryCameraListedOnceThenEndOfSearch)
{
    CUPnPDeviceFinder finder(g_limitMs);
    SearchAndCheck(finder, "first search");
    SearchAndCheck(finder, "second search");
}

// Stopping a search in its first second ends both workers within about a
// second, with the sockets open and replies arriving.
TEST_F(DiscoveryEndToEnd, StopInFirstSecondIsPrompt)
{
    CUPnPDeviceFinder finder(g_limitMs);
    StopAfter(finder, 300, "Stop");
}

// One sender floods the tool's Dynacolor reply port with junk datagrams as
// fast as it can (more than the tool can read: its receive buffer
// overflows). The per-socket read limit keeps each poll short, so the
// cameras are still listed, the search ends at its limit, and a stop is
// answered within about a second. Runs only where the flood sender was
// started (run-e2e.sh --flood).
TEST_F(DiscoveryEndToEnd, JunkFloodOnAReplyPortKeepsTheSearchWorking)
{
    if (!netsim::FloodAvailable())
        GTEST_SKIP() << "no flood sender in this run (run-e2e.sh --flood)";
    netsim::UdpCounters before, after;
    ASSERT_TRUE(netsim::ReadUdpCounters(&before));
    std::string why;
    ASSERT_TRUE(netsim::StartFlood(&why)) << why;

    CUPnPDeviceFinder finder(g_limitMs);
    SearchAndCheck(finder, "search under a junk flood");

    // A stop in the middle of a search, after polls that met the flood.
    StopAfter(finder, 2500, "Stop under the flood");

    netsim::FloodResult flood;
    ASSERT_TRUE(netsim::StopFlood(&flood, &why)) << why;
    ASSERT_TRUE(netsim::ReadUdpCounters(&after));
    const unsigned long long received = after.inDatagrams - before.inDatagrams;
    const unsigned long long dropped = after.rcvbufErrors - before.rcvbufErrors;
    printf("[ netsim   ] flood: %llu datagrams in %.1f s (%.0f per second) from %s to port %s\n", flood.sent,
           flood.seconds, flood.rate, netsim::Env("NETSIM_FLOOD_SOURCE").c_str(),
           netsim::Env("NETSIM_FLOOD_PORT").c_str());
    printf("[ netsim   ] tool namespace: %llu datagrams queued to sockets, %llu dropped with a full receive buffer\n",
           received, dropped);
    // The flood outran the tool's reading: it was at full rate all along.
    EXPECT_GT(dropped, 0u);
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], "--limit-ms=", 11) == 0)
            g_limitMs = (DWORD)atoi(argv[i] + 11);
    }
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
        fprintf(stderr, "WSAStartup failed\n");
        return 1;
    }
    int rc = RUN_ALL_TESTS();
    WSACleanup();
    return rc;
}
