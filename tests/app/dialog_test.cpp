// The main dialog with its real template and resources: opening, searching
// state, rows from posted records, sorting, the hidden columns, stopping,
// opening a camera's page and the export file. The discovery workers are
// replaced by counters: these tests send no network traffic.
#include "PradletDlg.h"
#include "ExportFileDialog.h"
#include "resource.h"
#include "screenshot.h"

#include <gtest/gtest.h>
#include "control_text.h"
#include "dialog_catcher.h"
#include "input_helpers.h"
#include "test_files.h"
#include "window_helpers.h"

#include <atomic>
#include <vector>
#include <cstdio>
#include <string>
#include <thread>

namespace ORVISK_TEST_FILE {

constexpr auto Text = orvisk_test::WindowTextOf;
using orvisk_test::CenterOnScreen;
using orvisk_test::PumpMessages;
using orvisk_test::PumpUntil;
using orvisk_test::WriteBytes;
using orvisk_test::ReadBytes;

std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

std::string ExeFolder()
{
    return (LPCSTR)GetExecutableFolder();
}

DeviceInfo* NewRecord(const char* vendor, const char* model, const char* address, const char* mac)
{
    DeviceInfo* info = new DeviceInfo;
    info->vendor = vendor;
    info->model = model;
    info->matchedModel = model;
    info->address = address;
    info->mac = mac;
    return info;
}

// A worker that acknowledges its stop at once and then, while held, does not
// end (a worker blocked on its way out).
class CHeldWorker : public CNuThread
{
public:
    bool hold = false;
    HANDLE release = CreateEventA(NULL, TRUE, FALSE, NULL);
    ~CHeldWorker() override
    {
        SetEvent(release);
        StopThread();
        JoinThread();
        CloseHandle(release);
    }

protected:
    DWORD ThreadMain() override
    {
        while (PollCommand() != CMD_STOP)
            Sleep(1);
        if (hold)
            WaitForSingleObject(release, INFINITE);
        return 0;
    }
};

// The dialog with the discovery workers and the adapter query replaced:
// by counters, or by the given stand-in threads.
class CTestPradletDlg : public CPradletDlg
{
public:
    int starts = 0;
    int stops = 0;
    int ownQueries = 0;
    BOOL ownOk = TRUE;
    CNuThread* retriever = nullptr;
    CNuThread* finder = nullptr;

protected:
    BOOL StartWorkers() override
    {
        ++starts;
        return finder ? StartSearchWorkers(*retriever, *finder) : TRUE;
    }
    void StopWorkers() override
    {
        ++stops;
        if (finder) {
            finder->StopThread();
            retriever->StopThread();
        }
    }
    BOOL QueryOwnAddress(CString& own, CString& mask) override
    {
        ++ownQueries;
        if (!ownOk)
            return FALSE;
        own = "198.18.0.1";
        mask = "255.255.0.0";
        return TRUE;
    }
};

// Creates the dialog over the others, active, and lets its search start.
HWND OpenDialog(CTestPradletDlg& dlg)
{
    if (!dlg.Create(IDD_PRADLET_DIALOG, NULL))
        return NULL;
    HWND hwnd = dlg.GetSafeHwnd();
    orvisk_test::Activate(hwnd);
    // The search starts from a timer once the dialog's messages flow.
    PumpUntil([&] { return dlg.starts > 0; }, 10000);
    PumpMessages(100);
    return hwnd;
}

// A left click (two for a double-click) at a point of the screen.
void ClickAt(POINT screen, int clicks)
{
    SetCursorPos(screen.x, screen.y);
    PumpMessages(50);
    orvisk_test::ClickHere(clicks);
    PumpMessages(200);
}

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lists beside the executable: a blank brand line admits cameras
        // without a vendor; the model file ends its lines with LF alone.
        WriteBytes(ExeFolder() + "\\SupportBrands.ini", "Vivotek\r\nQuorlane\r\n");
        WriteBytes(ExeFolder() + "\\SupportModels.ini", "WCB-1\nRC8\n");
        hwnd = OpenDialog(dlg);
        ASSERT_NE(hwnd, (HWND)NULL);
        list = GetDlgItem(hwnd, IDC_DEVICE_LIST);
    }
    void TearDown() override
    {
        if (IsWindow(hwnd))
            dlg.DestroyWindow();
        DeleteFileA((ExeFolder() + "\\SupportBrands.ini").c_str());
        DeleteFileA((ExeFolder() + "\\SupportModels.ini").c_str());
    }

    std::string Item(int row, int column) { return orvisk_test::ListItemText(list, row, column); }
    int Image(int row, int column) { return orvisk_test::ListItemImage(list, row, column); }
    int Rows() { return (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); }
    void Post(DeviceInfo* info) { PostMessageA(hwnd, WM_DEVICE_FOUND, (WPARAM)info, 0); }
    void Click(int id) { SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(hwnd, id)); }
    void PostCameras()
    {
        Post(NewRecord("Vivotek", "IP8332", "198.18.1.10:80", "00:02:D1:11:22:33"));
        Post(NewRecord("Cisco", "CIVS", "198.18.1.11:80", "00:02:D1:11:22:34"));  // not a listed brand
        Post(NewRecord("Brickcom", "WCB-100Ap", "198.19.129.5:8080", "00-1F-3A-AA-BB-CC"));
        PumpMessages(100);
    }

    CTestPradletDlg dlg;
    HWND hwnd = NULL;
    HWND list = NULL;
};

TEST_F(DialogTest, OpensAndStartsSearching)
{
    EXPECT_EQ(dlg.starts, 1);
    EXPECT_TRUE(dlg.IsSearching());
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_START_STOP)), "Stop search");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)), "Searching");
    EXPECT_EQ(Text(hwnd), "Orvisk");
    EXPECT_NE(GetDlgItem(hwnd, IDC_NATIVE_FONT), (HWND)NULL);

    const int hidden[] = {IDC_TOTAL_TIME, IDC_EXPORT, IDCANCEL, IDC_OPTION_GROUP, IDC_CAMERA_NAME,
                          IDC_USER_NAME, IDC_PASSWORD, IDC_CAMERA_NAME_LABEL, IDC_USER_NAME_LABEL,
                          IDC_PASSWORD_LABEL};
    for (int id : hidden)
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd, id))) << id;
    const int shown[] = {IDOK, IDC_START_STOP, IDC_DEVICE_LIST, IDC_STATUS_TEXT, IDC_COUNT_TEXT};
    for (int id : shown)
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(hwnd, id))) << id;

    const char* headers[] = {"Hidden", "IP", "MODEL", "MAC", "Status", "Status_hidden"};
    const int widths[] = {0, 250, 150, 267, 40, 0};
    for (int i = 0; i < 6; ++i) {
        char buf[64] = {0};
        LVCOLUMNA col = {};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = buf;
        col.cchTextMax = sizeof buf;
        ASSERT_TRUE(SendMessageA(list, LVM_GETCOLUMNA, i, (LPARAM)&col)) << i;
        EXPECT_STREQ(buf, headers[i]);
        EXPECT_EQ(col.cx, widths[i]) << i;
    }
    DWORD ex = (DWORD)SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    EXPECT_EQ(ex & 0x22, 0x22u);
    EXPECT_EQ(dlg.GetBrandList().GetCount(), 2);
    EXPECT_EQ(dlg.GetModelList().GetCount(), 2);
}

TEST_F(DialogTest, ListsAdmittedCamerasWithSubnetStatus)
{
    PostCameras();
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_COUNT_TEXT)), "2 cameras have been found");
    const char* expect[2][6] = {
        {"Hidden", "198.18.1.10:80", "IP8332", "00:02:D1:11:22:33", "", "TRUE"},
        {"Hidden", "198.19.129.5:8080", "WCB-100Ap", "00-1F-3A-AA-BB-CC", "", "FALSE"},
    };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(Item(r, c), expect[r][c]) << r << "," << c;
    EXPECT_EQ(Image(0, 4), STATUS_IMAGE_BLUE_GLOW);
    EXPECT_EQ(Image(1, 4), STATUS_IMAGE_RED_GLOW);
    EXPECT_EQ(dlg.GetKeptCount(), 2);

    // The adapter is asked once per search: a change shows from the next
    // search on.
    dlg.ownOk = FALSE;
    Post(NewRecord("vivotek", "IP9", "198.18.1.12:80", "m"));
    PumpMessages(50);
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Item(2, 5), "TRUE");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_COUNT_TEXT)), "3 cameras have been found");
    EXPECT_EQ(dlg.ownQueries, 1);

    // Without a readable adapter a camera counts as being in another
    // subnet, until the adapter answers.
    Click(IDC_START_STOP);
    Click(IDC_START_STOP);
    ASSERT_TRUE(dlg.IsSearching());
    Post(NewRecord("vivotek", "IP9", "198.18.1.12:80", "m"));
    PumpMessages(50);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Item(0, 5), "FALSE");
    EXPECT_EQ(Image(0, 4), STATUS_IMAGE_RED_GLOW);
    dlg.ownOk = TRUE;
    Post(NewRecord("vivotek", "IP10", "198.18.1.13:80", "m"));
    PumpMessages(50);
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Item(1, 5), "TRUE");
    EXPECT_EQ(Image(1, 4), STATUS_IMAGE_BLUE_GLOW);
    Post(NewRecord("Vivotek", "IP11", "198.19.1.14:80", "m"));
    PumpMessages(50);
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Item(2, 5), "FALSE");
    EXPECT_EQ(dlg.ownQueries, 4);  // two starts, two passes until it answered
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_COUNT_TEXT)), "3 cameras have been found");

    RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages(200);
    ASSERT_TRUE(orvisk_test::SaveWindowPng(hwnd, "app_dialog_rows").size() > 0);
}

// The status images the rows use: 3 a blue lamp, 1 a red lamp, over the
// transparent mask colour.
TEST_F(DialogTest, StatusImagesAreBlueAndRedLamps)
{
    HIMAGELIST images = (HIMAGELIST)SendMessageA(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0);
    ASSERT_NE(images, (HIMAGELIST)NULL);
    EXPECT_EQ(ImageList_GetImageCount(images), 6);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    EXPECT_EQ(cx, 22);
    EXPECT_EQ(cy, 22);

    HDC screen = GetDC(NULL);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 22, 22);
    HGDIOBJ old = SelectObject(mem, bmp);
    auto count = [&](int index, auto pred) {
        RECT rc = {0, 0, 22, 22};
        FillRect(mem, &rc, (HBRUSH)GetStockObject(WHITE_BRUSH));
        ImageList_Draw(images, index, mem, 0, 0, ILD_TRANSPARENT);
        orvisk_test::Image im = orvisk_test::CaptureDC(mem, 0, 0, 22, 22);
        int n = 0;
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 22; ++x)
                n += pred(im.ColorAt(x, y)) ? 1 : 0;
        return n;
    };
    auto blue = [](COLORREF c) { return GetBValue(c) > 150 && GetRValue(c) < 100; };
    auto red = [](COLORREF c) { return GetRValue(c) > 150 && GetBValue(c) < 100 && GetGValue(c) < 100; };
    auto mask = [](COLORREF c) { return c == RGB(236, 233, 216); };
    EXPECT_GT(count(STATUS_IMAGE_BLUE_GLOW, blue), 40);
    EXPECT_EQ(count(STATUS_IMAGE_BLUE_GLOW, red), 0);
    EXPECT_GT(count(STATUS_IMAGE_RED_GLOW, red), 40);
    EXPECT_EQ(count(STATUS_IMAGE_RED_GLOW, blue), 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(count(i, mask), 0) << i;  // the mask colour is transparent
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(NULL, screen);
}

TEST_F(DialogTest, SortsByRecordsAndKeepsHiddenColumnsFixed)
{
    PostCameras();
    Post(NewRecord("Quorlane", "Z1", "198.18.1.100:80", "m3"));
    PumpMessages(50);
    ASSERT_EQ(Rows(), 3);
    dlg.GetList().Sort(CUPnPDeviceList::COL_STATUS, TRUE);
    EXPECT_EQ(Item(0, 5), "FALSE");
    EXPECT_EQ(Item(2, 5), "TRUE");
    dlg.GetList().Sort(CUPnPDeviceList::COL_STATUS, FALSE);
    EXPECT_EQ(Item(0, 5), "TRUE");
    EXPECT_EQ(Item(2, 5), "FALSE");
    dlg.GetList().Sort(CUPnPDeviceList::COL_ADDRESS, TRUE);
    EXPECT_EQ(Item(0, 1), "198.18.1.100:80");  // addresses sort as texts
    EXPECT_EQ(Item(1, 1), "198.18.1.10:80");
    EXPECT_EQ(Item(2, 1), "198.19.129.5:8080");
    // Every row still carries its own record after sorting.
    for (int r = 0; r < 3; ++r) {
        LVITEMA item = {};
        item.mask = LVIF_PARAM;
        item.iItem = r;
        SendMessageA(list, LVM_GETITEMA, 0, (LPARAM)&item);
        ASSERT_NE(item.lParam, 0);
        EXPECT_EQ(Item(r, 1), (LPCSTR)reinterpret_cast<DeviceInfo*>(item.lParam)->address);
    }

    HWND header = (HWND)SendMessageA(list, LVM_GETHEADER, 0, 0);
    const struct
    {
        UINT code;
        int item;
        LRESULT result;
    } tracks[] = {{HDN_BEGINTRACKA, 0, 1}, {HDN_BEGINTRACKW, 5, 1}, {HDN_BEGINTRACKA, 1, 0}, {HDN_BEGINTRACKW, 4, 0}};
    for (const auto& t : tracks) {
        NMHEADERA nmh = {};
        nmh.hdr.hwndFrom = header;
        nmh.hdr.idFrom = GetDlgCtrlID(header);
        nmh.hdr.code = t.code;
        nmh.iItem = t.item;
        EXPECT_EQ(SendMessageA(list, WM_NOTIFY, nmh.hdr.idFrom, (LPARAM)&nmh), t.result) << t.item;
    }
}

TEST_F(DialogTest, EndOfSearchStopAndRestart)
{
    PostCameras();
    PostMessageA(hwnd, WM_DEVICE_FOUND, 0, 0);
    PumpMessages(50);
    EXPECT_FALSE(dlg.IsSearching());
    EXPECT_EQ(dlg.stops, 1);
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)), "Complete");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_START_STOP)), "Start Search");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_TOTAL_TIME)).rfind("Total cost ", 0), 0u);
    EXPECT_EQ(Rows(), 2);

    // A record that arrives after the stop is not listed.
    Post(NewRecord("Vivotek", "late", "198.18.1.50:80", "m"));
    PumpMessages(50);
    EXPECT_EQ(Rows(), 2);

    // Start clears the list and searches anew.
    Click(IDC_START_STOP);
    EXPECT_EQ(dlg.starts, 2);
    EXPECT_TRUE(dlg.IsSearching());
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(dlg.GetKeptCount(), 0);
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_START_STOP)), "Stop search");

    // Records still queued when the user stops are never shown.
    Post(NewRecord("Vivotek", "q1", "198.18.1.60:80", "m"));
    Post(NewRecord("Vivotek", "q2", "198.18.1.61:80", "m"));
    Click(IDC_START_STOP);
    EXPECT_EQ(dlg.stops, 2);
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)), "Complete");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_START_STOP)), "Start Search");
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, hwnd, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_NOREMOVE));
    PumpMessages(50);
    EXPECT_EQ(Rows(), 0);

    // Start again: a camera found before is listed again.
    Click(IDC_START_STOP);
    PostCameras();
    EXPECT_EQ(Rows(), 2);

    // Closing during a search stops it.
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(dlg.stops, 3);
    EXPECT_FALSE(dlg.IsSearching());
}

TEST_F(DialogTest, ExportWritesTheRows)
{
    PostCameras();
    const std::string expected = ReadBytes(ORVISK_APP_TEST_DIR "/export_expected.txt");
    ASSERT_FALSE(expected.empty());
    const std::string path = TempPath("orvisk_dialog_export.txt");
    EXPECT_EQ(dlg.WriteExportFile(path.c_str()), 1);
    EXPECT_EQ(ReadBytes(path), expected);
    DeleteFileA(path.c_str());
}

std::string WaitForLines(const std::string& path, int lines, DWORD ms)
{
    DWORD start = GetTickCount();
    std::string s;
    do {
        s = ReadBytes(path);
        int n = 0;
        for (char c : s)
            n += c == '\n';
        if (n >= lines)
            break;
        Sleep(50);
    } while (GetTickCount() - start < ms);
    return s;
}

// Moves Internet Explorer of this prefix aside for its lifetime; whatever
// stands at its path then is removed and the browser put back.
struct BrowserAside
{
    std::string browser = (LPCSTR)GetBrowserPath();
    std::string saved = browser + ".orvisk-saved";
    bool had = GetFileAttributesA(browser.c_str()) != INVALID_FILE_ATTRIBUTES;
    bool moved = !had || MoveFileExA(browser.c_str(), saved.c_str(), MOVEFILE_REPLACE_EXISTING);

    BrowserAside() { CreateDirectoryA(browser.substr(0, browser.rfind('\\')).c_str(), NULL); }
    ~BrowserAside()
    {
        DeleteFileA(browser.c_str());
        if (had && moved)
            MoveFileExA(saved.c_str(), browser.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
};

#ifndef ORVISK_RECORD_LAUNCH_EXE
#error ORVISK_RECORD_LAUNCH_EXE must name the recording stand-in
#endif

TEST_F(DialogTest, DoubleClickOpensPageInInternetExplorer)
{
    PostCameras();
    ASSERT_EQ(Rows(), 2);

    // The recording stand-in takes Internet Explorer's place in this prefix.
    BrowserAside aside;
    ASSERT_TRUE(aside.moved);
    const std::string& browser = aside.browser;
    ASSERT_TRUE(CopyFileA(ORVISK_RECORD_LAUNCH_EXE, browser.c_str(), FALSE));
    const std::string record = TempPath("orvisk_launch_record.txt");
    DeleteFileA(record.c_str());
    SetEnvironmentVariableA("ORVISK_LAUNCH_RECORD", record.c_str());
    SetEnvironmentVariableA("WINEDLLOVERRIDES", "iexplore.exe=n");

    auto dblclk = [&](int row) {
        NMITEMACTIVATE nm = {};
        nm.hdr.hwndFrom = list;
        nm.hdr.idFrom = IDC_DEVICE_LIST;
        nm.hdr.code = NM_DBLCLK;
        nm.iItem = row;
        return SendMessageA(hwnd, WM_NOTIFY, IDC_DEVICE_LIST, (LPARAM)&nm);
    };

    orvisk_test::DialogCatcher closer("Warning", IDOK, hwnd);  // closes the dialog's warning boxes
    EXPECT_EQ(dblclk(0), 0);  // same subnet: no warning
    std::string lines = WaitForLines(record, 1, 10000);
    EXPECT_EQ(closer.Seen(), 0);
    EXPECT_NE(lines.find("IEXPLORE.EXE"), std::string::npos) << lines;
    EXPECT_NE(lines.find(" http://198.18.1.10:80\n"), std::string::npos) << lines;

    dblclk(1);  // another subnet: the warning first, then the page
    lines = WaitForLines(record, 2, 10000);
    EXPECT_EQ(closer.Seen(), 1);
    EXPECT_EQ(closer.LastText(), "This camera is on the extranet, please check the IP address of this camera.");
    EXPECT_NE(lines.find(" http://198.19.129.5:8080\n"), std::string::npos) << lines;

    dblclk(-1);  // below the last row
    Sleep(500);
    EXPECT_EQ(WaitForLines(record, 3, 300), lines);

    DeleteFileA(record.c_str());
}

struct FindOwned
{
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwnedDialog(HWND hwnd, LPARAM param)
{
    FindOwned* f = reinterpret_cast<FindOwned*>(param);
    char cls[32] = {0};
    GetClassNameA(hwnd, cls, sizeof cls);
    // The save dialog: any other visible top-level dialog of the thread.
    if (strcmp(cls, "#32770") == 0 && hwnd != f->owner && IsWindowVisible(hwnd)) {
        f->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

TEST_F(DialogTest, ExportCommandSavesThroughTheFileDialog)
{
    PostCameras();
    const std::string expected = ReadBytes(ORVISK_APP_TEST_DIR "/export_expected.txt");
    const std::string path = TempPath("orvisk_save_dialog.txt");
    DeleteFileA(path.c_str());

    std::atomic<bool> done{false};
    std::atomic<bool> listSubclassed{false};
    std::atomic<LRESULT> rightClick{-1};
    std::thread helper([&] {
        DWORD start = GetTickCount();
        while (!done && GetTickCount() - start < 20000) {
            FindOwned f = {hwnd, NULL};
            EnumThreadWindows(GetWindowThreadProcessId(hwnd, NULL), FindOwnedDialog, (LPARAM)&f);
            if (f.found) {
                // The dialog's file list, once it is made and subclassed.
                HWND files = NULL;
                orvisk_test::WaitWithoutPumping([&] {
                    HWND view = FindWindowExA(f.found, NULL, "SHELLDLL_DefView", NULL);
                    files = view ? FindWindowExA(view, NULL, "SysListView32", NULL) : NULL;
                    return files != NULL && (WNDPROC)GetWindowLongPtrA(files, GWLP_WNDPROC) == FileListWndProc;
                });
                if (files) {
                    listSubclassed = (WNDPROC)GetWindowLongPtrA(files, GWLP_WNDPROC) == FileListWndProc;
                    rightClick = SendMessageA(files, WM_CONTEXTMENU, (WPARAM)files, MAKELPARAM(10, 10));
                }
                SendMessageA(f.found, CDM_SETCONTROLTEXT, 1148, (LPARAM)path.c_str());
                PostMessageA(f.found, WM_COMMAND, IDOK, 0);
                break;
            }
            Sleep(50);
        }
    });
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_EXPORT, BN_CLICKED), 0);
    done = true;
    helper.join();
    EXPECT_TRUE(listSubclassed);
    EXPECT_EQ(rightClick, 0);
    EXPECT_EQ(ReadBytes(path), expected);
    DeleteFileA(path.c_str());
}

// Modal, as the application runs it: OK during a search stops it, and the
// kept records go with the rows.
TEST(ModalDialog, OkStopsSearchAndEmptiesList)
{
    WriteBytes(ExeFolder() + "\\SupportBrands.ini", "Vivotek\r\n");
    CTestPradletDlg dlg;
    std::atomic<bool> posted{false};
    std::atomic<LRESULT> rowsBeforeOk{-1};
    std::thread helper([&] {
        DWORD start = GetTickCount();
        HWND wnd = NULL;
        while (!wnd && GetTickCount() - start < 10000) {
            wnd = FindWindowA("#32770", "Orvisk");
            Sleep(20);
        }
        if (!wnd)
            return;
        // A record is listed only during a search, which the dialog's first
        // timer starts: wait for it (hang guard only).
        for (DWORD opened = GetTickCount();
             Text(GetDlgItem(wnd, IDC_STATUS_TEXT)) != "Searching" && GetTickCount() - opened < 10000;)
            Sleep(20);
        PostMessageA(wnd, WM_DEVICE_FOUND, (WPARAM)NewRecord("Vivotek", "IP1", "198.18.1.1:80", "m"), 0);
        // Hang guard only: the row is there within milliseconds.
        for (DWORD listed = GetTickCount(); GetTickCount() - listed < 10000; Sleep(20)) {
            rowsBeforeOk = SendMessageA(GetDlgItem(wnd, IDC_DEVICE_LIST), LVM_GETITEMCOUNT, 0, 0);
            if (rowsBeforeOk == 1)
                break;
        }
        posted = true;
        PostMessageA(wnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    helper.join();
    EXPECT_TRUE(posted);
    EXPECT_EQ(rowsBeforeOk, 1);
    EXPECT_EQ(dlg.starts, 1);
    EXPECT_EQ(dlg.stops, 1);
    EXPECT_FALSE(dlg.IsSearching());
    EXPECT_EQ(dlg.GetKeptCount(), 0);
    DeleteFileA((ExeFolder() + "\\SupportBrands.ini").c_str());
}

// A row of the list under a real double-click.
void DoubleClickRow(HWND list, int row)
{
    RECT rc = {};
    rc.top = CUPnPDeviceList::COL_ADDRESS;
    rc.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageA(list, LVM_GETSUBITEMRECT, row, (LPARAM)&rc));
    ClickAt(CenterOnScreen(list, rc), 2);
}

TEST_F(DialogTest, DoubleClickOnAnInvalidAddressTellsTheUser)
{
    Post(NewRecord("Vivotek", "bad-ip", "198.18.1.300:80", "m1"));
    Post(NewRecord("Vivotek", "bad-port", "198.18.1.10:99999", "m2"));
    Post(NewRecord("Vivotek", "no-port", "198.18.1.11", "m3"));
    PumpMessages(100);
    ASSERT_EQ(Rows(), 3);

    BrowserAside aside;
    ASSERT_TRUE(aside.moved);
    ASSERT_TRUE(CopyFileA(ORVISK_RECORD_LAUNCH_EXE, aside.browser.c_str(), FALSE));
    const std::string record = TempPath("orvisk_launch_invalid.txt");
    DeleteFileA(record.c_str());
    SetEnvironmentVariableA("ORVISK_LAUNCH_RECORD", record.c_str());
    SetEnvironmentVariableA("WINEDLLOVERRIDES", "iexplore.exe=n");

    orvisk_test::DialogCatcher closer("Warning", IDOK, hwnd);  // closes the dialog's warning boxes
    const char* expected[] = {"The address of this camera is not valid: 198.18.1.300:80",
                              "The address of this camera is not valid: 198.18.1.10:99999",
                              "The address of this camera is not valid: 198.18.1.11"};
    for (int row = 0; row < 3; ++row) {
        DoubleClickRow(list, row);
        for (DWORD start = GetTickCount(); closer.Seen() < row + 1 && GetTickCount() - start < 10000;)
            PumpMessages(20);
        ASSERT_EQ(closer.Seen(), row + 1) << row;
    }
    PumpMessages(100);
    EXPECT_EQ(closer.Texts(), std::vector<std::string>(expected, expected + 3));
    Sleep(500);
    EXPECT_EQ(ReadBytes(record), "");  // nothing was started
    DeleteFileA(record.c_str());
}

TEST_F(DialogTest, BrowserThatCannotStartIsReported)
{
    PostCameras();
    ASSERT_EQ(Rows(), 2);
    BrowserAside aside;  // nothing stands at the browser's path
    ASSERT_TRUE(aside.moved);
    ASSERT_EQ(GetFileAttributesA(aside.browser.c_str()), INVALID_FILE_ATTRIBUTES);

    orvisk_test::DialogCatcher closer("Warning", IDOK, hwnd);  // closes the dialog's warning boxes
    DoubleClickRow(list, 0);
    for (DWORD start = GetTickCount(); closer.Seen() < 1 && GetTickCount() - start < 10000;)
        PumpMessages(20);
    PumpMessages(100);
    EXPECT_EQ(closer.Texts(),
              std::vector<std::string>{"Internet Explorer could not be started to open http://198.18.1.10:80"});
}

// Lists of the fixtures beside the executable: a stray CR at the end of the
// brand file admits no camera that reports no vendor; a real empty line does.
TEST(DialogLists, StrayCarriageReturnDoesNotAdmitCamerasWithoutVendor)
{
    const struct
    {
        const char* fixture;
        int rows;
    } cases[] = {{"brands_stray_cr.ini", 1}, {"brands_empty_line.ini", 2}};
    for (const auto& c : cases) {
        ASSERT_TRUE(CopyFileA((std::string(ORVISK_APP_TEST_DIR "/fixtures/") + c.fixture).c_str(),
                              (ExeFolder() + "\\SupportBrands.ini").c_str(), FALSE));
        WriteBytes(ExeFolder() + "\\SupportModels.ini", "");
        CTestPradletDlg dlg;
        HWND hwnd = OpenDialog(dlg);
        ASSERT_NE(hwnd, (HWND)NULL);
        PostMessageA(hwnd, WM_DEVICE_FOUND, (WPARAM)NewRecord("Vivotek", "IP1", "198.18.1.1:80", "m1"), 0);
        PostMessageA(hwnd, WM_DEVICE_FOUND, (WPARAM)NewRecord("", "WOB-002Np", "198.18.1.2:80", "m2"), 0);
        // Wait for the expected rows (a busy machine may take a while), then
        // long enough for a row that should not come.
        const HWND hwndList = GetDlgItem(hwnd, IDC_DEVICE_LIST);
        for (DWORD start = GetTickCount();
             SendMessageA(hwndList, LVM_GETITEMCOUNT, 0, 0) < c.rows && GetTickCount() - start < 10000;)
            PumpMessages(20);
        PumpMessages(300);
        EXPECT_EQ(SendMessageA(hwndList, LVM_GETITEMCOUNT, 0, 0), c.rows) << c.fixture;
        dlg.DestroyWindow();
    }
    DeleteFileA((ExeFolder() + "\\SupportBrands.ini").c_str());
    DeleteFileA((ExeFolder() + "\\SupportModels.ini").c_str());
}

// The workers of a search start only when neither still runs.
TEST(SearchWorkers, StartOnlyWhenNoWorkerIsLeftRunning)
{
    CHeldWorker retriever, finder;
    ASSERT_TRUE(StartSearchWorkers(retriever, finder));
    EXPECT_TRUE(retriever.HasThread());
    EXPECT_TRUE(finder.HasThread());
    ASSERT_TRUE(finder.StopThread());
    // The end-of-search worker still runs: nothing starts.
    EXPECT_FALSE(StartSearchWorkers(retriever, finder));
    EXPECT_FALSE(finder.HasThread());
    ASSERT_TRUE(retriever.StopThread());
    ASSERT_TRUE(finder.Start());
    EXPECT_FALSE(StartSearchWorkers(retriever, finder));
    EXPECT_FALSE(retriever.HasThread());
    ASSERT_TRUE(finder.StopThread());
    EXPECT_TRUE(StartSearchWorkers(retriever, finder));
}

// A discovery worker that does not end within its stop wait keeps its
// thread: the next start cannot happen, and the dialog says so instead of
// searching for an end that never comes.
TEST(SearchWorkers, StartAfterAStopThatTimedOutIsReported)
{
    WriteBytes(ExeFolder() + "\\SupportBrands.ini", "Vivotek\r\n");
    CHeldWorker retriever, finder;
    finder.hold = true;
    CTestPradletDlg dlg;
    dlg.retriever = &retriever;
    dlg.finder = &finder;
    HWND hwnd = OpenDialog(dlg);
    ASSERT_NE(hwnd, (HWND)NULL);
    ASSERT_TRUE(dlg.IsSearching());
    ASSERT_TRUE(finder.HasThread());

    // Stop: the finder acknowledges but does not end within 10 s.
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_START_STOP, BN_CLICKED), 0);
    EXPECT_FALSE(dlg.IsSearching());
    EXPECT_TRUE(finder.HasThread());
    EXPECT_FALSE(retriever.HasThread());

    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_START_STOP, BN_CLICKED), 0);
    EXPECT_EQ(dlg.starts, 2);
    EXPECT_FALSE(dlg.IsSearching());
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)), "The search could not start");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_START_STOP)), "Start Search");
    EXPECT_FALSE(retriever.HasThread());
    // Records of the old search are not listed.
    PostMessageA(hwnd, WM_DEVICE_FOUND, (WPARAM)NewRecord("Vivotek", "IP1", "198.18.1.1:80", "m"), 0);
    PumpMessages(50);
    EXPECT_EQ(SendMessageA(GetDlgItem(hwnd, IDC_DEVICE_LIST), LVM_GETITEMCOUNT, 0, 0), 0);

    // Once the old worker has ended a search starts again.
    SetEvent(finder.release);
    ASSERT_TRUE(finder.WaitForExit());
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_START_STOP, BN_CLICKED), 0);
    EXPECT_TRUE(dlg.IsSearching());
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)), "Searching");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_START_STOP)), "Stop search");
    dlg.DestroyWindow();
    DeleteFileA((ExeFolder() + "\\SupportBrands.ini").c_str());
}

// Real clicks on the column headers sort the rows: the first click on a
// column descending, the next ascending.
TEST_F(DialogTest, HeaderClicksSortTheRows)
{
    PostCameras();
    Post(NewRecord("Quorlane", "Z1", "198.18.1.100:80", "m3"));
    PumpMessages(50);
    ASSERT_EQ(Rows(), 3);
    orvisk_test::Activate(hwnd);
    HWND header = (HWND)SendMessageA(list, LVM_GETHEADER, 0, 0);
    CRAZPHeaderCtrl& sortState = dlg.GetList().GetHeaderCtrl();
    auto clickHeader = [&](int column, int state) {
        RECT rc = {};
        ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, column, (LPARAM)&rc));
        ClickAt(CenterOnScreen(header, rc), 1);
        // Hang guard only: the click is taken at once.
        for (DWORD start = GetTickCount();
             sortState.GetColumnState(column) != state && GetTickCount() - start < 10000;)
            PumpMessages(20);
        Sleep(GetDoubleClickTime() + 100);  // the next click is no double-click
    };
    auto addresses = [&] {
        std::vector<std::string> out;
        for (int r = 0; r < Rows(); ++r)
            out.push_back(Item(r, CUPnPDeviceList::COL_ADDRESS));
        return out;
    };
    clickHeader(CUPnPDeviceList::COL_ADDRESS, -1);
    EXPECT_EQ(addresses(), (std::vector<std::string>{"198.19.129.5:8080", "198.18.1.10:80", "198.18.1.100:80"}));
    EXPECT_EQ(sortState.GetColumnState(CUPnPDeviceList::COL_ADDRESS), -1);
    clickHeader(CUPnPDeviceList::COL_ADDRESS, 1);
    EXPECT_EQ(addresses(), (std::vector<std::string>{"198.18.1.100:80", "198.18.1.10:80", "198.19.129.5:8080"}));
    EXPECT_EQ(sortState.GetColumnState(CUPnPDeviceList::COL_ADDRESS), 1);

    // Status: descending puts the blue lamps (image 3) first.
    clickHeader(CUPnPDeviceList::COL_STATUS, -1);
    EXPECT_EQ(Image(0, 4), STATUS_IMAGE_BLUE_GLOW);
    EXPECT_EQ(Image(1, 4), STATUS_IMAGE_BLUE_GLOW);
    EXPECT_EQ(Image(2, 4), STATUS_IMAGE_RED_GLOW);
    EXPECT_EQ(sortState.GetColumnState(CUPnPDeviceList::COL_ADDRESS), 0);
    clickHeader(CUPnPDeviceList::COL_STATUS, 1);
    EXPECT_EQ(Image(0, 4), STATUS_IMAGE_RED_GLOW);
    EXPECT_EQ(Item(0, CUPnPDeviceList::COL_STATUS_HIDDEN), "FALSE");
    EXPECT_EQ(Image(2, 4), STATUS_IMAGE_BLUE_GLOW);
    ASSERT_TRUE(orvisk_test::SaveWindowPng(hwnd, "app_dialog_sorted").size() > 0);
}

// Real clicks on the word "IP" near the left edge of its header item, where
// the divider of the hidden column before it lies (that column may not be
// resized): each sorts by the address as a click on the item's middle does;
// a double click there sorts once, as one in the middle does, and leaves the
// hidden column hidden. On both input paths.
TEST_F(DialogTest, ClicksNearTheLeftEdgeOfTheAddressHeaderSortByTheAddress)
{
    PostCameras();
    ASSERT_EQ(Rows(), 2);
    orvisk_test::Activate(hwnd);
    HWND header = (HWND)SendMessageA(list, LVM_GETHEADER, 0, 0);
    CRAZPHeaderCtrl& sortState = dlg.GetList().GetHeaderCtrl();
    RECT rc = {};
    ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, CUPnPDeviceList::COL_ADDRESS, (LPARAM)&rc));
    const int column = CUPnPDeviceList::COL_ADDRESS;
    auto clickAt = [&](int dx, int clicks) {
        POINT pt = {rc.left + dx, (rc.top + rc.bottom) / 2};
        ClientToScreen(header, &pt);
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpInput(0);
        orvisk_test::ClickHere(clicks);
        orvisk_test::PumpInput(50);
    };
    int click = 0;
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths)
    {
        orvisk_test::ScopedInputPath scopedPath(path);
        // 8 and 4 pixels in: on the word, 6 pixels apart (no double click).
        for (int dx : {8, 4})
        {
            SCOPED_TRACE(testing::Message() << orvisk_test::InputPathName(path) << ", " << dx << " pixels in");
            const int before = sortState.GetColumnState(column);
            clickAt(dx, 1);
            EXPECT_EQ(before == -1 ? 1 : -1, sortState.GetColumnState(column));
            click++;
        }
    }
    EXPECT_EQ(4, click);
    // A double click 5 pixels in, after a click elsewhere (the status column).
    RECT rcStatus = {};
    ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, CUPnPDeviceList::COL_STATUS, (LPARAM)&rcStatus));
    POINT ptStatus = {(rcStatus.left + rcStatus.right) / 2, (rcStatus.top + rcStatus.bottom) / 2};
    ClientToScreen(header, &ptStatus);
    ClickAt(ptStatus, 1);
    ASSERT_EQ(0, sortState.GetColumnState(column));
    clickAt(5, 2);
    EXPECT_EQ(-1, sortState.GetColumnState(column));
    RECT rcHidden = {};
    ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, CUPnPDeviceList::COL_HIDDEN, (LPARAM)&rcHidden));
    EXPECT_EQ(0, rcHidden.right - rcHidden.left);
}

// A drag from the divider between two columns that may be resized still
// resizes the left one.
TEST_F(DialogTest, ADragOnTheDividerOfAColumnThatMayBeResizedResizesIt)
{
    orvisk_test::Activate(hwnd);
    HWND header = (HWND)SendMessageA(list, LVM_GETHEADER, 0, 0);
    RECT rc = {};
    ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, CUPnPDeviceList::COL_ADDRESS, (LPARAM)&rc));
    POINT from = {rc.right - 2, (rc.top + rc.bottom) / 2};
    ClientToScreen(header, &from);
    orvisk_test::DragOptions o;
    orvisk_test::Drag(from, {from.x + 40, from.y}, o, [](DWORD ms) { orvisk_test::PumpInput(ms); });
    RECT rcAfter = {};
    ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, CUPnPDeviceList::COL_ADDRESS, (LPARAM)&rcAfter));
    EXPECT_NEAR(rc.right - rc.left + 40, rcAfter.right - rcAfter.left, 2);
}

// Real clicks on the first letters of MODEL, MAC and "Status", 5 and 9
// pixels right of the divider before each (its column may be resized): each
// sorts by its column as a click on the middle does, resizes nothing, and
// the cursor there is the arrow. A click 1 pixel in, beside the line, is
// the divider's: it neither sorts nor resizes. A double click 6 pixels in sorts
// once and leaves the column before as wide as it was. On both input paths.
TEST_F(DialogTest, ClicksOnTheFirstLettersOfAColumnThatMayBeResizedSortByIt)
{
    orvisk_test::Activate(hwnd);
    PostCameras();
    ASSERT_EQ(Rows(), 2);
    HWND header = (HWND)SendMessageA(list, LVM_GETHEADER, 0, 0);
    CRAZPHeaderCtrl& sortState = dlg.GetList().GetHeaderCtrl();
    const HCURSOR arrow = LoadCursor(NULL, IDC_ARROW);
    auto pointIn = [&](int column, int dx) {
        RECT rc = {};
        EXPECT_TRUE(SendMessageA(header, HDM_GETITEMRECT, column, (LPARAM)&rc));
        POINT pt = {rc.left + dx, (rc.top + rc.bottom) / 2};
        ClientToScreen(header, &pt);
        return pt;
    };
    auto width = [&](int column) {
        RECT rc = {};
        EXPECT_TRUE(SendMessageA(header, HDM_GETITEMRECT, column, (LPARAM)&rc));
        return rc.right - rc.left;
    };
    auto moveTo = [&](POINT pt) {
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpInput(0);
    };
    auto clickHere = [&](int clicks) {
        orvisk_test::ClickHere(clicks);
        orvisk_test::PumpInput(50);
    };
    const int columns[] = {CUPnPDeviceList::COL_MODEL, CUPnPDeviceList::COL_MAC, CUPnPDeviceList::COL_STATUS};
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths)
    {
        orvisk_test::ScopedInputPath scopedPath(path);
        for (int dx : {5, 9})
        {
            for (int column : columns)
            {
                SCOPED_TRACE(testing::Message() << orvisk_test::InputPathName(path) << ", column " << column << ", "
                                                << dx << " pixels in");
                const int before = sortState.GetColumnState(column);
                const int widthBefore = width(column - 1);
                moveTo(pointIn(column, dx));
                EXPECT_EQ(arrow, GetCursor());
                clickHere(1);
                EXPECT_EQ(before == -1 ? 1 : -1, sortState.GetColumnState(column));
                EXPECT_EQ(widthBefore, width(column - 1));
            }
        }
    }

    // Beside the line the press is the divider's.
    const int column = CUPnPDeviceList::COL_MODEL;
    const int before = sortState.GetColumnState(column);
    const int widthBefore = width(column - 1);
    moveTo(pointIn(column, 1));
    EXPECT_NE(arrow, GetCursor());
    clickHere(1);
    EXPECT_EQ(before, sortState.GetColumnState(column));
    EXPECT_EQ(widthBefore, width(column - 1));

    // A double click 6 pixels in, after a click elsewhere (the status column).
    moveTo(pointIn(CUPnPDeviceList::COL_STATUS, 20));
    clickHere(1);
    ASSERT_EQ(0, sortState.GetColumnState(column));
    moveTo(pointIn(column, 6));
    clickHere(2);
    EXPECT_EQ(-1, sortState.GetColumnState(column));
    EXPECT_EQ(widthBefore, width(column - 1));
}

// The pixels of a header item's sort-arrow square (a 5-pixel inset, square
// at the item's right end) that differ from the blank face just left of it
// on the same line.
int ArrowPixels(const orvisk_test::Image& image, const RECT& item)
{
    const int top = item.top + 5, bottom = item.bottom - 5;
    const int right = item.right - 5, left = right - (bottom - top);
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += image.At(x, y) != image.At(left - 3, y);
    return n;
}

// A new search lists its rows in the order they are found: after a sort by
// MODEL, "Stop search" and "Start Search" clicked with the mouse leave no
// column sorted and no arrow on the header, and the next click on MODEL is
// a first click again (descending).
TEST_F(DialogTest, ANewSearchListsUnsortedRowsUnderAHeaderWithoutArrow)
{
    PostCameras();
    ASSERT_EQ(Rows(), 2);
    orvisk_test::Activate(hwnd);
    HWND header = (HWND)SendMessageA(list, LVM_GETHEADER, 0, 0);
    HWND button = GetDlgItem(hwnd, IDC_START_STOP);
    CRAZPHeaderCtrl& sortState = dlg.GetList().GetHeaderCtrl();
    const int column = CUPnPDeviceList::COL_MODEL;
    RECT rc = {};
    ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, column, (LPARAM)&rc));
    RECT rcButton = {};
    GetClientRect(button, &rcButton);
    const POINT ptButton = CenterOnScreen(button, rcButton);
    // The header as drawn with the cursor away from it (no hot item).
    auto headerImage = [&] {
        orvisk_test::MoveCursorTo(ptButton);
        // Hang guard only: the mouse leave comes at once.
        EXPECT_TRUE(PumpUntil([&] { return sortState.GetHighlightedItem() < 0; }, 10000));
        return orvisk_test::CaptureWindow(header);
    };

    ClickAt(CenterOnScreen(header, rc), 1);
    ASSERT_TRUE(PumpUntil([&] { return sortState.GetColumnState(column) != 0; }, 10000));
    ASSERT_EQ(-1, sortState.GetColumnState(column));
    ASSERT_EQ("WCB-100Ap", Item(0, column));
    ASSERT_GT(ArrowPixels(headerImage(), rc), 4);

    // Stop, then start; the second click 20 pixels aside is no double click.
    ClickAt(ptButton, 1);
    ASSERT_TRUE(PumpUntil([&] { return !dlg.IsSearching(); }, 10000));
    ClickAt({ptButton.x + 20, ptButton.y}, 1);
    ASSERT_TRUE(PumpUntil([&] { return dlg.IsSearching(); }, 10000));
    EXPECT_EQ(2, dlg.starts);
    PostCameras();
    ASSERT_TRUE(PumpUntil([&] { return Rows() == 2; }, 10000));
    EXPECT_EQ("IP8332", Item(0, column));
    EXPECT_EQ("WCB-100Ap", Item(1, column));
    for (int c = CUPnPDeviceList::COL_HIDDEN; c <= CUPnPDeviceList::COL_STATUS_HIDDEN; ++c)
        EXPECT_EQ(0, sortState.GetColumnState(c)) << c;
    EXPECT_EQ(-1, dlg.GetList().GetSortColumn());
    EXPECT_EQ(0, ArrowPixels(headerImage(), rc));

    const int before = sortState.GetColumnState(column);
    ClickAt(CenterOnScreen(header, rc), 1);
    ASSERT_TRUE(PumpUntil([&] { return sortState.GetColumnState(column) != before; }, 10000));
    EXPECT_EQ(-1, sortState.GetColumnState(column));
    EXPECT_EQ("WCB-100Ap", Item(0, column));
}

// A burst of records as the discovery worker posts them.
struct Burst
{
    static bool Admitted(int i) { return i % 5 != 4; }  // every fifth is a Cisco camera
    static bool SameSubnet(int i) { return i % 3 != 2; }
    static std::string Address(int i)
    {
        char buf[64];
        snprintf(buf, sizeof buf, "%s.%d.%d:%d", SameSubnet(i) ? "198.18" : "198.19", 1 + i / 200,
                 1 + i % 200, 80 + i % 2);
        return buf;
    }
    static std::string Model(int i) { return "IP" + std::to_string(1000 + i); }
    static std::string Mac(int i) { return "00-02-d1-00-00-" + std::to_string(i); }
    static void Post(HWND hwnd, int first, int count)
    {
        for (int i = first; i < first + count; ++i)
            PostMessageA(hwnd, WM_DEVICE_FOUND,
                         (WPARAM)NewRecord(Admitted(i) ? (i % 2 ? "Vivotek" : "QUORLANE") : "Cisco",
                                           Model(i).c_str(), Address(i).c_str(), Mac(i).c_str()),
                         0);
    }
    static int AdmittedBelow(int n)
    {
        int k = 0;
        for (int i = 0; i < n; ++i)
            k += Admitted(i);
        return k;
    }
};

TEST_F(DialogTest, BurstOfRecordsIsListedCompletely)
{
    const int posted = 1000, admitted = Burst::AdmittedBelow(posted);
    Burst::Post(hwnd, 0, posted);
    // Hang guard only: the burst takes well under a second.
    ASSERT_TRUE(PumpUntil([&] { return Rows() == admitted; }, 60000)) << Rows();
    PumpMessages(100);
    EXPECT_EQ(Rows(), admitted);
    EXPECT_EQ(dlg.GetKeptCount(), admitted);
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_COUNT_TEXT)), std::to_string(admitted) + " cameras have been found");
    // Rows in the order of the posts, each with its own texts and lamp.
    int row = 0;
    for (int i = 0; i < posted; ++i) {
        if (!Burst::Admitted(i))
            continue;
        ASSERT_EQ(Item(row, 1), Burst::Address(i)) << i;
        EXPECT_EQ(Item(row, 2), Burst::Model(i)) << i;
        EXPECT_EQ(Item(row, 3), Burst::Mac(i)) << i;
        EXPECT_EQ(Image(row, 4), Burst::SameSubnet(i) ? STATUS_IMAGE_BLUE_GLOW : STATUS_IMAGE_RED_GLOW) << i;
        EXPECT_EQ(Item(row, 5), Burst::SameSubnet(i) ? "TRUE" : "FALSE") << i;
        ++row;
    }
    // The adapter is asked once per search, not once per camera.
    EXPECT_EQ(dlg.ownQueries, 1);
    EXPECT_FALSE(GetUpdateRect(list, NULL, FALSE));  // painted
    ASSERT_TRUE(orvisk_test::SaveWindowPng(hwnd, "app_dialog_burst").size() > 0);
}

TEST_F(DialogTest, EndOfSearchBehindABurstListsEveryRecordAheadOfIt)
{
    const int ahead = 700, behind = 20;
    Burst::Post(hwnd, 0, ahead);
    PostMessageA(hwnd, WM_DEVICE_FOUND, 0, 0);
    Burst::Post(hwnd, ahead, behind);  // posted after the end: dropped
    PostMessageA(hwnd, WM_DEVICE_FOUND, 0, 0);
    // Hang guard only: the end is shown well within a second.
    ASSERT_TRUE(PumpUntil([&] { return !dlg.IsSearching(); }, 30000));
    EXPECT_EQ(Rows(), Burst::AdmittedBelow(ahead));
    EXPECT_EQ(Item(Rows() - 1, 1), Burst::Address(ahead - 2));  // ahead - 1 is a Cisco camera
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)), "Complete");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_START_STOP)), "Start Search");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_COUNT_TEXT)),
              std::to_string(Burst::AdmittedBelow(ahead)) + " cameras have been found");
    EXPECT_EQ(dlg.stops, 1);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, hwnd, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_NOREMOVE));
    PumpMessages(50);
    EXPECT_EQ(Rows(), Burst::AdmittedBelow(ahead));
}

}  // namespace
