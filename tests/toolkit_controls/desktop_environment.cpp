// The tests read their windows back from the screen. When the Wine session
// reports a screen too small for the test windows (its display settings were
// left at the size of another virtual desktop), the tests move to a desktop
// of their own at 1280 x 1024 before any window of the thread exists.
#include <gtest/gtest.h>
#include <windows.h>

namespace ORVISK_TEST_FILE {

class TestDesktopEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (::GetSystemMetrics(SM_CXSCREEN) >= 800 && ::GetSystemMetrics(SM_CYSCREEN) >= 600)
            return;

        static const char kName[] = "orvisk_toolkit_controls";
        static const char kSize[] = "1280x1024";
        HKEY hKey = NULL;
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Explorer\\Desktops", 0, NULL, 0,
                              KEY_WRITE, NULL, &hKey, NULL) == ERROR_SUCCESS)
        {
            ::RegSetValueExA(hKey, kName, 0, REG_SZ, (const BYTE*)kSize, sizeof(kSize));
            ::RegCloseKey(hKey);
        }
        HDESK hDesk = ::CreateDesktopA(kName, NULL, NULL, 0, GENERIC_ALL, NULL);
        ASSERT_NE(hDesk, (HDESK)NULL);
        ASSERT_TRUE(::SetThreadDesktop(hDesk));
        // The first window makes the desktop current for the session.
        HWND hwnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
        ::DestroyWindow(hwnd);
        EXPECT_GE(::GetSystemMetrics(SM_CXSCREEN), 800);
    }
};

::testing::Environment* const g_pDesktopEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestDesktopEnvironment);

}  // namespace
