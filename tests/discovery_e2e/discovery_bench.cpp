// Discovery benchmark (not a test): one search against the simulated camera
// network; reports the time from the start of the search until the last
// camera was posted and how many cameras each probe cycle found.
// Started by tools/netsim/bench.sh inside the network's tool namespace.
//
//   discovery_bench.exe [--limit-ms=N]
#include "netsim_support.h"

namespace {

// Watches the finder's probe rounds: its Vivotek broadcast probe also
// reaches a socket of our own on port 10000 of this host.
struct ProbeWatch
{
    SOCKET s = INVALID_SOCKET;
    volatile LONG stop = 0;
    std::vector<DWORD> rounds;   // timeGetTime() of each round
    HANDLE thread = NULL;

    static DWORD WINAPI Main(LPVOID param)
    {
        ProbeWatch* w = static_cast<ProbeWatch*>(param);
        static const unsigned char probe[5] = {0x01, 0xFD, 0x93, 0x2B, 0x00};
        while (!w->stop) {
            fd_set rs;
            FD_ZERO(&rs);
            FD_SET(w->s, &rs);
            timeval tv = {0, 50000};
            if (select(0, &rs, NULL, NULL, &tv) < 1)
                continue;
            char buf[64];
            int n = recv(w->s, buf, sizeof(buf), 0);
            DWORD now = timeGetTime();
            // One round leaves once per local address within a few ms.
            if (n == 5 && memcmp(buf, probe, 5) == 0 &&
                (w->rounds.empty() || now - w->rounds.back() > 50))
                w->rounds.push_back(now);
        }
        return 0;
    }

    bool Start()
    {
        s = socket(AF_INET, SOCK_DGRAM, 0);
        if (s == INVALID_SOCKET)
            return false;
        BOOL on = TRUE;
        setsockopt(s, SOL_SOCKET, SO_REUSEADDR, (const char*)&on, sizeof(on));
        sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_port = htons(10000);
        if (bind(s, (sockaddr*)&a, sizeof(a)) != 0)
            return false;
        thread = CreateThread(NULL, 0, Main, this, 0, NULL);
        return thread != NULL;
    }

    void Stop()
    {
        InterlockedExchange(&stop, 1);
        if (thread) {
            WaitForSingleObject(thread, 2000);
            CloseHandle(thread);
        }
        if (s != INVALID_SOCKET)
            closesocket(s);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    DWORD limitMs = 10000;
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], "--limit-ms=", 11) == 0)
            limitMs = (DWORD)atoi(argv[i] + 11);
    }
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return 1;
    std::string why;
    if (!netsim::SocketsInSimulatedNetwork(&why)) {
        fprintf(stderr, "bench: not inside the simulated network: %s\n", why.c_str());
        return 2;
    }
    std::vector<netsim::Expected> cams = netsim::LoadExpected(netsim::StatePath("expected.tsv"));
    std::map<std::string, bool> ids;
    for (const netsim::Expected& e : cams) {
        if (e.present)
            ids[e.id] = true;
    }
    size_t want = ids.size();
    HWND sink = netsim::CreateSinkWindow();
    if (!sink || want == 0)
        return 3;

    timeBeginPeriod(1);
    ProbeWatch watch;
    bool watching = watch.Start();
    CUPnPDeviceFinder finder(limitMs);
    DWORD t0 = 0;
    netsim::SearchRun run = netsim::RunSearch(finder, sink, limitMs + 5000, want, &t0);
    watch.Stop();
    timeEndPeriod(1);

    // Round 1 leaves at the start; each turn of the finder then polls, sends
    // the next round and sleeps 1 s. Probe cycle k is turn k: its records
    // are posted by its poll, before round k + 1 leaves (given 500 ms to
    // reach us; nothing is posted during the sleep after a round).
    std::vector<DWORD> ends;   // end of cycle k, ms after the start
    for (size_t i = 1; watching && i < watch.rounds.size(); ++i)
        ends.push_back(watch.rounds[i] - t0 + 500);
    int cycle[4] = {0, 0, 0, 0};
    int half[64] = {0};
    DWORD last = 0;
    for (const netsim::Received& r : run.records) {
        last = r.ms > last ? r.ms : last;
        int k = 0;   // a record after the last round seen belongs to the cycle still open
        while (k < 3 && k < (int)ends.size() && r.ms >= ends[k])
            ++k;
        ++cycle[k];
        int b = (int)(r.ms / 250);
        ++half[b < 63 ? b : 63];
    }
    std::vector<netsim::Received> all = run.records;
    all.insert(all.end(), run.late.begin(), run.late.end());
    std::vector<std::string> problems = netsim::CompareWithCameras(all, cams);
    int missing = 0, other = 0;
    for (const std::string& p : problems) {
        if (p.find("was not listed") != std::string::npos)
            ++missing;
        else
            ++other;
    }
    if (!watching)
        printf("BENCH probe rounds not observed; cycles unknown\n");
    printf("BENCH cameras=%u found=%u last_ms=%lu cycle1=%d cycle2=%d cycle3=%d later=%d "
           "missing=%d wrong_or_duplicate=%d\n",
           (unsigned)want, (unsigned)run.records.size(), (unsigned long)last, cycle[0], cycle[1],
           cycle[2], cycle[3], missing, other);
    printf("BENCH probe rounds at (ms):");
    for (size_t i = 0; i < watch.rounds.size() && i < 12; ++i)
        printf(" %lu", (unsigned long)(watch.rounds[i] - t0));
    printf("\n");
    printf("BENCH timeline (cameras posted per 250 ms):");
    for (int b = 0; b < 64; ++b) {
        if (half[b])
            printf(" %d-%dms:%d", b * 250, b * 250 + 250, half[b]);
    }
    printf("\n");
    int shown = 0;
    for (const std::string& p : problems) {
        if (p.find("was not listed") == std::string::npos && shown++ < 10)
            printf("BENCH problem: %s\n", p.c_str());
    }
    DestroyWindow(sink);
    WSACleanup();
    return 0;
}
