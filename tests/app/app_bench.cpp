// Listing benchmark of the main dialog (not a test). Two modes:
//
//   app_bench.exe --burst=N [--queued]
//       The real dialog with its workers left out (no network traffic):
//       N records are posted to it from another thread as fast as possible.
//       Prints the time from the first post until the last row is in the
//       list and until the list has painted it, and the UI thread's CPU time
//       over the same span. With --queued all records are posted before
//       the dialog takes the first (the listing alone is timed).
//   app_bench.exe --reflect=N
//       The cost of a list notification reflected through the dialog.
//   app_bench.exe --netsim [--search-ms=N]
//       Inside the simulated camera network only (tests/app/app_bench.sh):
//       the real dialog searches. Prints the time from the start of the
//       search (the first probes leave then) until the last camera is
//       listed, the largest delay between a record's post and its row, and
//       the rows listed when the search ends.
#include "PradletDlg.h"
#include "resource.h"
#include "netsim_support.h"

#include "test_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

ULONGLONG ThreadCpuMs(HANDLE thread)
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(thread, &created, &exited, &kernel, &user))
        return 0;
    ULARGE_INTEGER k, u;
    k.LowPart = kernel.dwLowDateTime;
    k.HighPart = kernel.dwHighDateTime;
    u.LowPart = user.dwLowDateTime;
    u.HighPart = user.dwHighDateTime;
    return (k.QuadPart + u.QuadPart) / 10000;
}

double NowMs()
{
    static LARGE_INTEGER freq = {};
    if (freq.QuadPart == 0)
        QueryPerformanceFrequency(&freq);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart * 1000.0 / freq.QuadPart;
}

// The real dialog; in burst mode its workers are not started. Records the
// largest delay between a record's post and the return of its handler.
class CBenchDlg : public CPradletDlg
{
public:
    CBenchDlg(bool workers, DWORD searchMs) : CPradletDlg(searchMs), m_workers(workers) {}
    DWORD maxLagMs = 0;
    int handled = 0;
    double endTaken = 0;  // when the first end of the search was taken

protected:
    BOOL StartWorkers() override
    {
        return m_workers ? CPradletDlg::StartWorkers() : TRUE;
    }
    void StopWorkers() override
    {
        if (m_workers)
            CPradletDlg::StopWorkers();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DEVICE_FOUND && wParam == 0 && endTaken == 0)
            endTaken = NowMs();
        if (message != WM_DEVICE_FOUND || wParam == 0)
            return CPradletDlg::WindowProc(message, wParam, lParam);
        const DWORD posted = (DWORD)GetMessageTime();
        LRESULT r = CPradletDlg::WindowProc(message, wParam, lParam);
        const DWORD lag = GetTickCount() - posted;
        if (lag > maxLagMs && lag < 0x80000000u)
            maxLagMs = lag;
        ++handled;
        return r;
    }

private:
    bool m_workers;
};

int Rows(HWND list)
{
    return (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
}

void PumpOnce(DWORD waitMs)
{
    MSG msg;
    if (!PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE))
        MsgWaitForMultipleObjects(0, NULL, FALSE, waitMs, QS_ALLINPUT);
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::string Text(HWND hwnd)
{
    char buf[256] = {0};
    GetWindowTextA(hwnd, buf, sizeof buf);
    return buf;
}

HWND Open(CBenchDlg& dlg)
{
    if (!dlg.Create(IDD_PRADLET_DIALOG, NULL))
        return NULL;
    HWND hwnd = dlg.GetSafeHwnd();
    ShowWindow(hwnd, SW_SHOW);
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd);
    UpdateWindow(hwnd);
    return hwnd;
}

struct Poster
{
    HWND target;
    int count;
    static DWORD WINAPI Main(LPVOID param)
    {
        Poster* p = static_cast<Poster*>(param);
        for (int i = 0; i < p->count; ++i) {
            DeviceInfo* info = new DeviceInfo;
            info->vendor = i % 3 == 0 ? "Quorlane" : "Vivotek";
            info->model.Format("IP%04d", 8000 + i % 1000);
            info->matchedModel = info->model;
            // Every third camera lies in another subnet.
            info->address.Format("%s.%d.%d:%d", i % 3 == 2 ? "198.19" : "198.18", 1 + i / 250, 1 + i % 250, 80);
            info->mac.Format("00-02-d1-00-%02x-%02x", (i >> 8) & 0xFF, i & 0xFF);
            while (!PostMessageA(p->target, WM_DEVICE_FOUND, (WPARAM)info, 0))
                Sleep(1);
        }
        return 0;
    }
};

int Burst(int count, bool queued)
{
    CBenchDlg dlg(false, CUPnPInfoRetriever::DEFAULT_SEARCH_TIME_MS);
    HWND hwnd = Open(dlg);
    if (!hwnd)
        return 1;
    HWND list = GetDlgItem(hwnd, IDC_DEVICE_LIST);
    for (DWORD start = GetTickCount(); !dlg.IsSearching() && GetTickCount() - start < 5000;)
        PumpOnce(10);
    for (int i = 0; i < 20; ++i)
        PumpOnce(10);

    HANDLE self;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    Poster poster = {hwnd, count};
    HANDLE thread = NULL;
    if (queued) {
        // All records wait in the queue before the dialog takes the first.
        Poster::Main(&poster);
        thread = CreateThread(NULL, 0, [](LPVOID) -> DWORD { return 0; }, NULL, 0, NULL);
    }
    const ULONGLONG cpu0 = ThreadCpuMs(self);
    const double t0 = NowMs();
    if (!queued)
        thread = CreateThread(NULL, 0, Poster::Main, &poster, 0, NULL);
    double tListed = 0, tPainted = 0;
    ULONGLONG cpuListed = 0;
    while (NowMs() - t0 < 600000) {
        PumpOnce(5);
        if (tListed == 0 && Rows(list) >= count) {
            tListed = NowMs();
            cpuListed = ThreadCpuMs(self);
        }
        if (tListed != 0 && !GetUpdateRect(list, NULL, FALSE)) {
            MSG msg;
            if (!PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
                tPainted = NowMs();
                break;
            }
        }
    }
    const ULONGLONG cpuPainted = ThreadCpuMs(self);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    printf("BENCH burst%s records=%d rows=%d count_text=\"%s\" listed_ms=%.0f painted_ms=%.0f "
           "ui_cpu_listed_ms=%lu ui_cpu_painted_ms=%lu passes=%d\n",
           queued ? "_queued" : "", count, Rows(list), Text(GetDlgItem(hwnd, IDC_COUNT_TEXT)).c_str(), tListed - t0,
           tPainted - t0, (unsigned long)(cpuListed - cpu0), (unsigned long)(cpuPainted - cpu0), dlg.handled);
    CloseHandle(self);
    dlg.DestroyWindow();
    return tPainted != 0 ? 0 : 1;
}

// The cost of one list notification that the dialog reflects back to the
// list (as the list sends for every item change), against a message that
// the dialog's window procedure handles without reflection.
int Reflect(int count)
{
    CBenchDlg dlg(false, CUPnPInfoRetriever::DEFAULT_SEARCH_TIME_MS);
    HWND hwnd = Open(dlg);
    if (!hwnd)
        return 1;
    HWND list = GetDlgItem(hwnd, IDC_DEVICE_LIST);
    NMLISTVIEW nm = {};
    nm.hdr.hwndFrom = list;
    nm.hdr.idFrom = IDC_DEVICE_LIST;
    nm.hdr.code = LVN_ITEMCHANGED;
    nm.iItem = 0;
    nm.uChanged = LVIF_TEXT;
    double t0 = NowMs();
    for (int i = 0; i < count; ++i)
        SendMessageA(hwnd, WM_NOTIFY, IDC_DEVICE_LIST, (LPARAM)&nm);
    const double notify = (NowMs() - t0) * 1000.0 / count;
    t0 = NowMs();
    for (int i = 0; i < count; ++i)
        SendMessageA(hwnd, WM_NULL, 0, 0);
    const double plain = (NowMs() - t0) * 1000.0 / count;
    printf("BENCH reflect notifications=%d us_per_notification=%.2f us_per_plain_message=%.2f\n", count, notify,
           plain);
    dlg.DestroyWindow();
    return 0;
}

// Where the time of a row goes: N rows inserted with the list's redraw off,
// each step timed on its own, in the dialog's list and in a plain list view.
int Insert(int count)
{
    CBenchDlg dlg(false, CUPnPInfoRetriever::DEFAULT_SEARCH_TIME_MS);
    HWND hwnd = Open(dlg);
    if (!hwnd)
        return 1;
    HWND lists[2] = {GetDlgItem(hwnd, IDC_DEVICE_LIST),
                     CreateWindowExA(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 300, 200,
                                     hwnd, NULL, NULL, NULL)};
    for (int c = 0; c < 6; ++c) {
        LVCOLUMNA col = {};
        col.mask = LVCF_WIDTH | LVCF_SUBITEM;
        col.cx = 50;
        col.iSubItem = c;
        SendMessageA(lists[1], LVM_INSERTCOLUMNA, c, (LPARAM)&col);
    }
    for (int l = 0; l < 2; ++l) {
        HWND list = lists[l];
        double insert = 0, set = 0;
        SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        for (int i = 0; i < count; ++i) {
            double t = NowMs();
            LVITEMA item = {};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
            item.pszText = const_cast<LPSTR>("Hidden");
            int row = (int)SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&item);
            insert += NowMs() - t;
            t = NowMs();
            for (int c = 1; c < 6; ++c) {
                LVITEMA sub = {};
                sub.mask = LVIF_TEXT;
                sub.iItem = row;
                sub.iSubItem = c;
                sub.pszText = const_cast<LPSTR>("198.18.1.1:80");
                SendMessageA(list, LVM_SETITEMA, 0, (LPARAM)&sub);
            }
            set += NowMs() - t;
        }
        const double t = NowMs();
        SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        printf("BENCH insert list=%s rows=%d insert_ms=%.1f set_ms=%.1f redraw_on_ms=%.1f\n",
               l == 0 ? "dialog" : "plain", count, insert, set, NowMs() - t);
    }
    double t = NowMs();
    for (int i = 0; i < 10; ++i) {
        CString own, mask;
        GetFirstAdapterAddress(own, mask);
    }
    const double adapter = (NowMs() - t) / 10;
    t = NowMs();
    for (int i = 0; i < 10; ++i)
        SetDlgItemTextA(hwnd, IDC_COUNT_TEXT, i % 2 ? "1 cameras have been found" : "2 cameras have been found");
    const double countText = (NowMs() - t) / 10;
    t = NowMs();
    for (int i = 0; i < 10; ++i) {
        InvalidateRect(lists[0], NULL, TRUE);
        UpdateWindow(lists[0]);
    }
    printf("BENCH per_pass adapter_query_ms=%.2f count_text_ms=%.2f list_paint_ms=%.2f\n", adapter, countText,
           (NowMs() - t) / 10);
    dlg.DestroyWindow();
    return 0;
}

// Notes from another thread when the status text first reads "Complete"
// (the UI thread may be busy stopping the workers then).
struct CompleteWatch
{
    HWND status;
    volatile LONG stop;
    double seen;
    static DWORD WINAPI Main(LPVOID param)
    {
        CompleteWatch* w = static_cast<CompleteWatch*>(param);
        while (!w->stop && w->seen == 0) {
            WCHAR text[64] = {0};
            InternalGetWindowText(w->status, text, 64);
            if (lstrcmpW(text, L"Complete") == 0)
                w->seen = NowMs();
            Sleep(1);
        }
        return 0;
    }
};

int NetSim(DWORD searchMs)
{
    std::string why;
    if (!netsim::SocketsInSimulatedNetwork(&why)) {
        fprintf(stderr, "app_bench: %s\n", why.c_str());
        return 1;
    }
    std::set<std::string> cameras;
    for (const auto& e : netsim::LoadExpected(netsim::StatePath("expected.tsv")))
        if (e.present)
            cameras.insert(e.id);

    CBenchDlg dlg(true, searchMs);
    HWND hwnd = Open(dlg);
    if (!hwnd)
        return 1;
    HWND list = GetDlgItem(hwnd, IDC_DEVICE_LIST);
    CompleteWatch watch = {GetDlgItem(hwnd, IDC_STATUS_TEXT), 0, 0};
    HANDLE watcher = CreateThread(NULL, 0, CompleteWatch::Main, &watch, 0, NULL);
    double tStart = 0, tLast = 0, tEnd = 0;
    int rows = 0, rowsAtEnd = -1;
    const double t0 = NowMs();
    while (NowMs() - t0 < searchMs + 120000.0) {
        PumpOnce(5);
        if (tStart == 0 && dlg.IsSearching())
            tStart = NowMs();
        const int n = Rows(list);
        if (n != rows) {
            rows = n;
            tLast = NowMs();
        }
        if (tStart != 0 && tEnd == 0 && !dlg.IsSearching()) {
            tEnd = NowMs();
            rowsAtEnd = n;
            break;
        }
    }
    InterlockedExchange(&watch.stop, 1);
    WaitForSingleObject(watcher, INFINITE);
    CloseHandle(watcher);
    printf("BENCH netsim cameras=%d search_ms=%lu rows_at_end=%d last_listed_ms=%.0f end_taken_ms=%.0f "
           "complete_shown_ms=%.0f workers_stopped_ms=%.0f max_post_to_row_ms=%lu status=\"%s\" "
           "count_text=\"%s\"\n",
           (int)cameras.size(), (unsigned long)searchMs, rowsAtEnd, tLast - tStart, dlg.endTaken - tStart,
           watch.seen - tStart, tEnd - tStart,
           (unsigned long)dlg.maxLagMs, Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)).c_str(),
           Text(GetDlgItem(hwnd, IDC_COUNT_TEXT)).c_str());
    dlg.DestroyWindow();
    return rowsAtEnd >= 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    int burst = 0, reflect = 0, insert = 0;
    bool queued = false;
    bool netsimMode = false;
    DWORD searchMs = CUPnPInfoRetriever::DEFAULT_SEARCH_TIME_MS;
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], "--burst=", 8) == 0)
            burst = atoi(argv[i] + 8);
        else if (strcmp(argv[i], "--queued") == 0)
            queued = true;
        else if (strncmp(argv[i], "--insert=", 9) == 0)
            insert = atoi(argv[i] + 9);
        else if (strncmp(argv[i], "--reflect=", 10) == 0)
            reflect = atoi(argv[i] + 10);
        else if (strcmp(argv[i], "--netsim") == 0)
            netsimMode = true;
        else if (strncmp(argv[i], "--search-ms=", 12) == 0)
            searchMs = (DWORD)atol(argv[i] + 12);
    }
    if (reflect > 0)
        return Reflect(reflect);
    if (insert > 0)
        return Insert(insert);
    if (burst <= 0 && !netsimMode) {
        fprintf(stderr, "usage: app_bench.exe --burst=N | --reflect=N | --netsim [--search-ms=N]\n");
        return 2;
    }
    // Lists that admit every record of both modes (an empty line admits
    // the cameras that report no vendor).
    const std::string folder = (LPCSTR)GetExecutableFolder();
    orvisk_test::WriteBytes(folder + "\\SupportBrands.ini",
                            "Vivotek\r\nQuorlane\r\nCisco\r\nDLNK\r\nDyna Color Inc\r\nQuorlane Vision\r\n"
                            "DYNACOLOR\r\n\r\n");
    orvisk_test::WriteBytes(folder + "\\SupportModels.ini", "");
    if (netsimMode) {
        WSADATA wsa;
        WSAStartup(MAKEWORD(2, 2), &wsa);
    }
    int rc = netsimMode ? NetSim(searchMs) : Burst(burst, queued);
    DeleteFileA((folder + "\\SupportBrands.ini").c_str());
    DeleteFileA((folder + "\\SupportModels.ini").c_str());
    return rc;
}
