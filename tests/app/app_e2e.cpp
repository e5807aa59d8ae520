// End to end inside the simulated camera network (started by
// tools/netsim/run-e2e.sh, never in the machine's own network): the real
// main dialog searches, filters by the brand and model lists beside the
// executable, lists the admitted cameras with their subnet status, ends the
// search by itself, restarts, and closes during a search.
#include "PradletDlg.h"
#include "resource.h"
#include "screenshot.h"
#include "netsim_support.h"

#include <gtest/gtest.h>
#include "control_text.h"
#include "test_files.h"
#include "window_helpers.h"

#include <set>
#include <string>

namespace {

using orvisk_test::PumpMessages;
using orvisk_test::PumpUntil;
using orvisk_test::WriteBytes;

const DWORD SEARCH_MS = 8000;

constexpr auto Text = orvisk_test::WindowTextOf;

class AppE2E : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        WSADATA wsa;
        WSAStartup(MAKEWORD(2, 2), &wsa);
    }

    std::string Item(HWND list, int row, int column) { return orvisk_test::ListItemText(list, row, column); }
    int Image(HWND list, int row, int column) { return orvisk_test::ListItemImage(list, row, column); }
};

TEST_F(AppE2E, SearchListsAdmittedCameras)
{
    std::string why;
    ASSERT_TRUE(netsim::SocketsInSimulatedNetwork(&why)) << why;

    // Brands: three vendors and the empty one (cameras that report none);
    // models: the Sercomm cameras become Quorlane cameras.
    const std::string folder = (LPCSTR)GetExecutableFolder();
    WriteBytes(folder + "\\SupportBrands.ini", "Vivotek\r\nQuorlane\r\nDyna Color Inc\r\n\r\n");
    WriteBytes(folder + "\\SupportModels.ini", "RC8\r\n");

    // The rows the simulated network of tools/netsim/run-e2e.sh gives with
    // these lists (plan "--per-vendor 3 --foreign-every 3 --malformed-every 3
    // --shared --far 1", seed 1; the tool's first adapter 198.18.0.1/16).
    struct Row
    {
        const char* address;
        const char* model;
        const char* mac;
        bool sameSubnet;
    };
    const Row expected[] = {
        {"198.18.1.1:80", "IP8000", "00-02-d1-00-00-00", true},        // Vivotek
        {"198.18.1.2:8080", "IP8001", "00-02-d1-00-00-01", true},      // Quorlane (Vivotek protocol)
        {"198.18.1.3:557", "DC-003V", "00:0F:7C:00:00:03", true},      // Dyna Color Inc
        {"198.18.1.5:81", "WOB-006Np", "00-1B-44-00-00-06", true},     // Brickcom: no vendor
        {"198.18.1.6:554", "WOB-007Np", "00-1B-20-00-00-07", true},
        {"198.19.1.3:80", "WOB-008Np", "00-1B-82-00-00-08", false},
        {"198.18.1.7:8080", "RC8009", "00-0e-8f-00-00-09", true},      // Sercomm, made Quorlane by RC8
        {"198.18.1.8:81", "RC8010", "00-c0-02-00-00-0a", true},
        {"198.19.1.4:80", "RC8011", "00-0e-8f-00-00-0b", false},
        {"198.18.1.9:80", "DUAL12", "00-c0-02-aa-bb-0c", true},        // Vivotek and Sercomm: once
    };
    // Cisco, Quorlane Vision and DYNACOLOR are no listed brands; the last
    // camera is behind the router, out of the probes' reach.
    const char* dropped[] = {"198.19.1.1:80", "198.18.1.4:80", "198.19.1.2:8080", "198.19.129.1:80"};

    CPradletDlg dlg(SEARCH_MS);
    ASSERT_TRUE(dlg.Create(IDD_PRADLET_DIALOG, NULL));
    HWND hwnd = dlg.GetSafeHwnd();
    HWND list = GetDlgItem(hwnd, IDC_DEVICE_LIST);
    ShowWindow(hwnd, SW_SHOW);
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd);

    const DWORD opened = GetTickCount();
    // Hang guards only: the search starts about 1 ms after the dialog opens.
    ASSERT_TRUE(PumpUntil([&] { return dlg.IsSearching(); }, 30000));
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_START_STOP)), "Stop search");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)), "Searching");

    ASSERT_TRUE(PumpUntil([&] { return !dlg.IsSearching(); }, SEARCH_MS + 60000));
    EXPECT_GE(GetTickCount() - opened, SEARCH_MS - 100);
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)), "Complete");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_START_STOP)), "Start Search");

    const int rows = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    const int expectedRows = (int)(sizeof(expected) / sizeof(expected[0]));
    EXPECT_EQ(rows, expectedRows);
    char count[64];
    snprintf(count, sizeof count, "%d cameras have been found", expectedRows);
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_COUNT_TEXT)), count);
    std::set<std::string> listed;
    for (int r = 0; r < rows; ++r) {
        const std::string address = Item(list, r, 1);
        EXPECT_TRUE(listed.insert(address).second) << "listed twice: " << address;
        for (const char* d : dropped)
            EXPECT_NE(address, d);
        const Row* row = NULL;
        for (const Row& e : expected)
            row = address == e.address ? &e : row;
        ASSERT_NE(row, (const Row*)NULL) << "unexpected row " << address;
        EXPECT_EQ(Item(list, r, 2), row->model) << address;
        EXPECT_EQ(Item(list, r, 3), row->mac) << address;
        EXPECT_EQ(Item(list, r, 5), row->sameSubnet ? "TRUE" : "FALSE") << address;
        EXPECT_EQ(Image(list, r, 4), row->sameSubnet ? STATUS_IMAGE_BLUE_GLOW : STATUS_IMAGE_RED_GLOW) << address;
    }
    orvisk_test::SaveWindowPng(hwnd, "app_e2e_complete");

    // Stop and Start: the list is cleared and fills again.
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_START_STOP, BN_CLICKED), 0);
    EXPECT_TRUE(dlg.IsSearching());
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_TRUE(PumpUntil([&] { return SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == rows; }, 60000));
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_START_STOP, BN_CLICKED), 0);
    EXPECT_FALSE(dlg.IsSearching());
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)), "Complete");

    // Closing during a search returns (within about a second; the bound is
    // a hang guard) and leaves no record queued.
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_START_STOP, BN_CLICKED), 0);
    PumpMessages(1500);
    ASSERT_TRUE(dlg.IsSearching());
    const DWORD closing = GetTickCount();
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_LT(GetTickCount() - closing, 15000u);
    EXPECT_FALSE(dlg.IsSearching());
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, hwnd, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_NOREMOVE));
    dlg.DestroyWindow();

    DeleteFileA((folder + "\\SupportBrands.ini").c_str());
    DeleteFileA((folder + "\\SupportModels.ini").c_str());
}

}  // namespace
