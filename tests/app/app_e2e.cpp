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
#include "test_files.h"
#include "window_helpers.h"

#include <map>
#include <set>
#include <string>

namespace {

using orvisk_test::PumpMessages;
using orvisk_test::WriteBytes;

const DWORD SEARCH_MS = 8000;

template <typename Pred>
bool PumpUntil(Pred pred, DWORD ms)
{
    DWORD start = GetTickCount();
    while (!pred()) {
        if (GetTickCount() - start >= ms)
            return false;
        PumpMessages(10);
    }
    return true;
}

std::string Text(HWND hwnd)
{
    char buf[512] = {0};
    GetWindowTextA(hwnd, buf, sizeof buf);
    return buf;
}

class AppE2E : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        WSADATA wsa;
        WSAStartup(MAKEWORD(2, 2), &wsa);
    }

    std::string Item(HWND list, int row, int column)
    {
        char buf[512] = {0};
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = buf;
        item.cchTextMax = sizeof buf;
        SendMessageA(list, LVM_GETITEMTEXTA, row, (LPARAM)&item);
        return buf;
    }
    int Image(HWND list, int row, int column)
    {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        item.iSubItem = column;
        SendMessageA(list, LVM_GETITEMA, 0, (LPARAM)&item);
        return item.iImage;
    }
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
    CStringList brands, models;
    brands.AddTail("Vivotek");
    brands.AddTail("Quorlane");
    brands.AddTail("Dyna Color Inc");
    brands.AddTail("");
    models.AddTail("RC8");

    // The records each camera may be listed by, when the lists admit them.
    std::map<std::string, std::string> cameraOfAddress;
    std::map<std::string, std::vector<netsim::Expected>> admitted;
    std::set<std::string> absent;
    for (const auto& e : netsim::LoadExpected(netsim::StatePath("expected.tsv"))) {
        if (!e.present) {
            absent.insert(e.address);
            continue;
        }
        DeviceInfo info;
        info.vendor = e.vendor.c_str();
        info.matchedModel = e.model.c_str();
        ApplyModelBrandRule(info, models);
        if (IsBrandListed(info.vendor, brands))
            admitted[e.id].push_back(e);
    }
    ASSERT_GE(admitted.size(), 6u);

    CString own, mask;
    ASSERT_TRUE(GetFirstAdapterAddress(own, mask));

    CPradletDlg dlg(SEARCH_MS);
    ASSERT_TRUE(dlg.Create(IDD_PRADLET_DIALOG, NULL));
    HWND hwnd = dlg.GetSafeHwnd();
    HWND list = GetDlgItem(hwnd, IDC_DEVICE_LIST);
    ShowWindow(hwnd, SW_SHOW);
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd);

    const DWORD opened = GetTickCount();
    ASSERT_TRUE(PumpUntil([&] { return dlg.IsSearching(); }, 1000));
    EXPECT_LT(GetTickCount() - opened, 1000u);
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_START_STOP)), "Stop search");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)), "Searching");

    ASSERT_TRUE(PumpUntil([&] { return !dlg.IsSearching(); }, SEARCH_MS + 5000));
    EXPECT_GE(GetTickCount() - opened, SEARCH_MS - 100);
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)), "Complete");
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_START_STOP)), "Start Search");

    const int rows = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    EXPECT_EQ(rows, (int)admitted.size());
    char count[64];
    snprintf(count, sizeof count, "%d cameras have been found", rows);
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_COUNT_TEXT)), count);
    std::set<std::string> listed;
    int same = 0, other = 0;
    for (int r = 0; r < rows; ++r) {
        const std::string address = Item(list, r, 1);
        EXPECT_EQ(absent.count(address), 0u) << address;
        bool found = false;
        for (const auto& cam : admitted) {
            bool matches = false;
            for (const auto& e : cam.second)
                matches = matches || (e.address == address && e.model == Item(list, r, 2) &&
                                      e.mac == Item(list, r, 3));
            if (matches) {
                found = true;
                EXPECT_TRUE(listed.insert(cam.first).second) << "listed twice: " << cam.first;
            }
        }
        EXPECT_TRUE(found) << "unexpected row " << address << " " << Item(list, r, 2) << " "
                           << Item(list, r, 3);
        const bool inSubnet = IsAddressInSubnet(own, mask, address.c_str()) != 0;
        EXPECT_EQ(Item(list, r, 5), inSubnet ? "TRUE" : "FALSE") << address;
        EXPECT_EQ(Image(list, r, 4), inSubnet ? STATUS_IMAGE_BLUE_GLOW : STATUS_IMAGE_RED_GLOW) << address;
        (inSubnet ? same : other)++;
    }
    EXPECT_GT(same, 0);
    EXPECT_GT(other, 0);
    orvisk_test::SaveWindowPng(hwnd, "app_e2e_complete");

    // Stop and Start: the list is cleared and fills again.
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_START_STOP, BN_CLICKED), 0);
    EXPECT_TRUE(dlg.IsSearching());
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_TRUE(PumpUntil([&] { return SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == rows; }, 5000));
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_START_STOP, BN_CLICKED), 0);
    EXPECT_FALSE(dlg.IsSearching());
    EXPECT_EQ(Text(GetDlgItem(hwnd, IDC_STATUS_TEXT)), "Complete");

    // Closing during a search returns within about a second and leaves no
    // record queued.
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDC_START_STOP, BN_CLICKED), 0);
    PumpMessages(1500);
    ASSERT_TRUE(dlg.IsSearching());
    const DWORD closing = GetTickCount();
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_LT(GetTickCount() - closing, 1500u);
    EXPECT_FALSE(dlg.IsSearching());
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, hwnd, WM_DEVICE_FOUND, WM_DEVICE_FOUND, PM_NOREMOVE));
    dlg.DestroyWindow();

    DeleteFileA((folder + "\\SupportBrands.ini").c_str());
    DeleteFileA((folder + "\\SupportModels.ini").c_str());
}

}  // namespace
