// Shared by the end-to-end discovery test and the discovery benchmark: the
// guard that the program's sockets live in the simulated network, the
// cameras the network simulates, and one search run against a message-only
// window.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DeviceInfo.h"
#include "UPnPDeviceFinder.h"

namespace netsim {

inline std::string Env(const char* name)
{
    char buf[1024];
    DWORD n = GetEnvironmentVariableA(name, buf, sizeof(buf));
    if (n == 0 || n >= sizeof(buf))
        return std::string();
    return std::string(buf, n);
}

// A path of the simulated network's state directory, as a Windows path.
inline std::string StatePath(const char* file)
{
    std::string dir = Env("NETSIM_DIR");
    if (dir.empty())
        return std::string();
    return "Z:" + dir + "/" + file;
}

inline bool InSimulatedRange(ULONG addrNetworkOrder)
{
    ULONG a = ntohl(addrNetworkOrder);
    return (a & 0xFFFE0000UL) == 0xC6120000UL;   // 198.18.0.0/15
}

// Checks that sockets of this process live inside the simulated network:
// every local host address lies in 198.18.0.0/15, and a datagram sent from
// the tool's address to the cameras' echo service comes back reporting that
// address and our port. Outside the namespace (for instance with a
// wineserver started elsewhere) no echo arrives. On failure, why goes to
// *why and false is returned; no discovery traffic may be sent then.
inline bool SocketsInSimulatedNetwork(std::string* why)
{
    std::string toolAddr = Env("NETSIM_TOOL_ADDR");
    std::string camsAddr = Env("NETSIM_CAMS_ADDR");
    std::string echoPort = Env("NETSIM_ECHO_PORT");
    if (toolAddr.empty() || camsAddr.empty() || echoPort.empty()) {
        *why = "not started by tools/netsim/netsim.sh (NETSIM_* variables missing)";
        return false;
    }
    char host[256] = {0};
    if (gethostname(host, sizeof(host) - 1) != 0) {
        *why = "gethostname failed";
        return false;
    }
    hostent* he = gethostbyname(host);
    if (!he || he->h_addrtype != AF_INET || !he->h_addr_list[0]) {
        *why = std::string("no addresses for the host name ") + host;
        return false;
    }
    bool haveTool = false;
    for (int i = 0; he->h_addr_list[i]; ++i) {
        in_addr a;
        memcpy(&a, he->h_addr_list[i], sizeof(a));
        if (!InSimulatedRange(a.s_addr)) {
            *why = std::string("local address outside 198.18.0.0/15: ") + inet_ntoa(a);
            return false;
        }
        if (toolAddr == inet_ntoa(a))
            haveTool = true;
    }
    if (!haveTool) {
        *why = "the host's addresses do not include " + toolAddr;
        return false;
    }

    SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s == INVALID_SOCKET) {
        *why = "socket failed";
        return false;
    }
    sockaddr_in local = {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = inet_addr(toolAddr.c_str());
    bool ok = false;
    if (bind(s, (sockaddr*)&local, sizeof(local)) != 0) {
        *why = "cannot bind to " + toolAddr;
    } else {
        // Outside the namespace Wine reports such a bind as successful, to
        // 0.0.0.0: nothing is sent then.
        sockaddr_in bound = {};
        int len = sizeof(bound);
        if (getsockname(s, (sockaddr*)&bound, &len) != 0 || bound.sin_addr.s_addr != local.sin_addr.s_addr) {
            *why = "a socket bound to " + toolAddr + " is not bound to it (not in the simulated network)";
            closesocket(s);
            return false;
        }
        sockaddr_in to = {};
        to.sin_family = AF_INET;
        to.sin_port = htons((u_short)atoi(echoPort.c_str()));
        to.sin_addr.s_addr = inet_addr(camsAddr.c_str());
        char expect[64];
        snprintf(expect, sizeof(expect), "seen %s:%u", toolAddr.c_str(), ntohs(bound.sin_port));
        *why = "no echo from " + camsAddr + " (sockets are not in the simulated network)";
        for (int attempt = 0; attempt < 5 && !ok; ++attempt) {
            sendto(s, "netsim", 6, 0, (sockaddr*)&to, sizeof(to));
            fd_set rs;
            FD_ZERO(&rs);
            FD_SET(s, &rs);
            timeval tv = {0, 400000};
            if (select(0, &rs, NULL, NULL, &tv) > 0) {
                char buf[128];
                sockaddr_in from = {};
                int flen = sizeof(from);
                int n = recvfrom(s, buf, sizeof(buf) - 1, 0, (sockaddr*)&from, &flen);
                if (n > 0) {
                    buf[n] = 0;
                    if (strcmp(buf, expect) == 0 && from.sin_addr.s_addr == to.sin_addr.s_addr) {
                        ok = true;
                    } else {
                        *why = std::string("echo says \"") + buf + "\", expected \"" + expect + "\"";
                        break;
                    }
                }
            }
        }
    }
    closesocket(s);
    return ok;
}

// One acceptable record of a simulated camera.
struct Expected
{
    std::string id;
    bool present = true;
    std::string vendor, model, address, mac;
};

// expected.tsv: id, present/absent, vendor, model, address, MAC (tabs).
inline std::vector<Expected> LoadExpected(const std::string& path)
{
    std::vector<Expected> out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return out;
    char line[1024];
    while (fgets(line, sizeof(line), f)) {
        std::vector<std::string> cols;
        std::string cur;
        for (char* p = line; *p && *p != '\n' && *p != '\r'; ++p) {
            if (*p == '\t') {
                cols.push_back(cur);
                cur.clear();
            } else {
                cur += *p;
            }
        }
        cols.push_back(cur);
        if (cols.size() != 6)
            continue;
        Expected e;
        e.id = cols[0];
        e.present = cols[1] == "present";
        e.vendor = cols[2];
        e.model = cols[3];
        e.address = cols[4];
        e.mac = cols[5];
        out.push_back(e);
    }
    fclose(f);
    return out;
}

// A posted record as received, with its arrival time after the search start.
struct Received
{
    DeviceInfo info;
    DWORD ms;
};

struct SearchRun
{
    std::vector<Received> records;
    bool ended = false;        // the end-of-search post arrived
    DWORD endMs = 0;           // when it arrived
    std::vector<Received> late; // records still queued when the search was stopped
    int endPostsAfterStop = 0;
};

inline LRESULT CALLBACK SinkProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    return DefWindowProcA(h, m, w, l);
}

inline HWND CreateSinkWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = SinkProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "OrviskNetsimSink";
    RegisterClassA(&wc);   // fails harmlessly when already registered
    return CreateWindowExA(0, "OrviskNetsimSink", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL,
                           GetModuleHandleA(NULL), NULL);
}

// Runs one search the way the main dialog does: the end-of-search worker
// first, then the finder; pumps messages until the end post arrives (or
// maxMs passes, or stopWhen records have arrived, when stopWhen > 0), then
// stops both workers and removes what is still queued, as the dialog does.
// *startTime receives the timeGetTime() of the start.
inline SearchRun RunSearch(CUPnPDeviceFinder& finder, HWND sink, DWORD maxMs, size_t stopWhen = 0,
                           DWORD* startTime = NULL)
{
    SearchRun run;
    finder.SetNotifyWindow(sink);
    DWORD t0 = timeGetTime();
    if (startTime)
        *startTime = t0;
    finder.GetRetriever().Start();
    finder.Start();
    for (;;) {
        DWORD now = timeGetTime() - t0;
        if (now >= maxMs)
            break;
        MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        bool done = false;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == sink && msg.message == WM_DEVICE_FOUND) {
                DWORD at = timeGetTime() - t0;
                DeviceInfo* info = reinterpret_cast<DeviceInfo*>(msg.wParam);
                if (!info) {
                    run.ended = true;
                    run.endMs = at;
                    done = true;
                    break;
                }
                Received r;
                r.info = *info;
                r.ms = at;
                run.records.push_back(r);
                DeleteDeviceInfo(info);
                if (stopWhen && run.records.size() >= stopWhen) {
                    done = true;
                    break;
                }
            } else {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        if (done)
            break;
    }
    finder.Stop();
    MSG msg;
    while (PeekMessageA(&msg, sink, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_REMOVE)) {
        if (msg.wParam) {
            DeviceInfo* info = reinterpret_cast<DeviceInfo*>(msg.wParam);
            Received r;
            r.info = *info;
            r.ms = timeGetTime() - t0;
            run.late.push_back(r);
            DeleteDeviceInfo(info);
        } else {
            ++run.endPostsAfterStop;
        }
    }
    return run;
}

inline std::string Describe(const DeviceInfo& d)
{
    return std::string("{vendor \"") + d.vendor.GetString() + "\", model \"" + d.model.GetString() +
           "\", address \"" + d.address.GetString() + "\", MAC \"" + d.mac.GetString() + "\"}";
}

// Compares the records of one search with the simulated cameras. Returns the
// list of problems (empty when every present camera was listed exactly once
// with one of its acceptable records and nothing else was listed).
inline std::vector<std::string> CompareWithCameras(const std::vector<Received>& got,
                                                   const std::vector<Expected>& cams)
{
    std::vector<std::string> problems;
    std::map<std::string, int> listed;      // camera id -> times listed
    std::map<std::string, bool> present;
    for (const Expected& e : cams)
        present[e.id] = e.present;
    for (const Received& r : got) {
        const DeviceInfo& d = r.info;
        const Expected* match = NULL;
        for (const Expected& e : cams) {
            if (e.vendor == d.vendor.GetString() && e.model == d.model.GetString() &&
                e.address == d.address.GetString() && e.mac == d.mac.GetString()) {
                match = &e;
                break;
            }
        }
        if (!match) {
            problems.push_back("record of no simulated camera: " + Describe(d));
            continue;
        }
        if (!match->present)
            problems.push_back("camera " + match->id + " is out of the probes' reach yet listed");
        if (++listed[match->id] == 2)
            problems.push_back("camera " + match->id + " listed more than once: " + Describe(d));
        if (d.flag != 0 || strcmp(d.matchedModel.GetString(), d.model.GetString()) != 0 || !d.spare1.IsEmpty() || !d.spare2.IsEmpty() ||
            !d.spare3.IsEmpty() || d.http10Time || d.http11Time || d.http10Length || d.http11Length)
            problems.push_back("record of camera " + match->id + " has other fields set: " + Describe(d));
    }
    for (const auto& p : present) {
        if (p.second && listed.find(p.first) == listed.end())
            problems.push_back("camera " + p.first + " was not listed");
    }
    return problems;
}

// The UDP counters of this network namespace (/proc/net/snmp).
struct UdpCounters
{
    unsigned long long inDatagrams = 0;
    unsigned long long rcvbufErrors = 0;  // datagrams dropped: receive buffer full
};

inline bool ReadUdpCounters(UdpCounters* out)
{
    FILE* f = fopen("Z:/proc/net/snmp", "rb");
    if (!f)
        return false;
    char names[1024] = "", values[1024] = "", line[1024];
    while (fgets(line, sizeof(line), f)) {
        if (strncmp(line, "Udp: ", 5) != 0)
            continue;
        if (!names[0]) {
            strcpy(names, line + 5);
        } else {
            strcpy(values, line + 5);
            break;
        }
    }
    fclose(f);
    if (!values[0])
        return false;
    std::vector<std::string> n, v;
    for (char* t = strtok(names, " \r\n"); t; t = strtok(NULL, " \r\n"))
        n.push_back(t);
    for (char* t = strtok(values, " \r\n"); t; t = strtok(NULL, " \r\n"))
        v.push_back(t);
    bool in = false, buf = false;
    for (size_t i = 0; i < n.size() && i < v.size(); ++i) {
        if (n[i] == "InDatagrams") {
            out->inDatagrams = strtoull(v[i].c_str(), NULL, 10);
            in = true;
        } else if (n[i] == "RcvbufErrors") {
            out->rcvbufErrors = strtoull(v[i].c_str(), NULL, 10);
            buf = true;
        }
    }
    return in && buf;
}

// The junk flood sender that netsim.sh starts with --flood-exe: it begins
// when the go file appears and ends when the stop file does.
inline bool FloodAvailable()
{
    return !Env("NETSIM_FLOOD_PORT").empty();
}

inline std::string ReadStateFile(const char* file)
{
    std::string text;
    FILE* f = fopen(StatePath(file).c_str(), "rb");
    if (!f)
        return text;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        text.append(buf, n);
    fclose(f);
    return text;
}

inline bool TouchStateFile(const char* file)
{
    FILE* f = fopen(StatePath(file).c_str(), "wb");
    if (!f)
        return false;
    fclose(f);
    return true;
}

// Waits up to 10 s until the flood stats file begins with prefix.
inline bool WaitFloodStats(const char* prefix, std::string* stats)
{
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 10000; Sleep(20)) {
        *stats = ReadStateFile("flood-stats");
        if (stats->compare(0, strlen(prefix), prefix) == 0)
            return true;
    }
    return false;
}

inline bool StartFlood(std::string* why)
{
    std::string stats;
    if (!TouchStateFile("flood-go")) {
        *why = "cannot create " + StatePath("flood-go");
        return false;
    }
    if (!WaitFloodStats("running", &stats)) {
        *why = "the flood sender did not start (stats: \"" + stats + "\")";
        return false;
    }
    return true;
}

struct FloodResult
{
    unsigned long long sent = 0;
    double seconds = 0;
    double rate = 0;
};

inline bool StopFlood(FloodResult* result, std::string* why)
{
    std::string stats;
    if (!TouchStateFile("flood-stop") || !WaitFloodStats("sent ", &stats)) {
        *why = "the flood sender did not report (stats: \"" + stats + "\")";
        return false;
    }
    return sscanf(stats.c_str(), "sent %llu seconds %lf rate %lf", &result->sent, &result->seconds,
                  &result->rate) == 3;
}

}  // namespace netsim
