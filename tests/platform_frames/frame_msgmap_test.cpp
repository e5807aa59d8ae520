// Message-map entries of frames: each entry cracks its message's arguments.
#include "frames_test_util.h"
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace frametest;

// Sends a window one message of each mapped kind and checks that the message map unpacks WPARAM
// and LPARAM into the right handler arguments. Each handler writes what it received into log
// through Add, and the test compares that text with the expected string in its table. Handlers
// that get a menu or window object compare its handle with the test's own, so a temporary wrapper
// object is as good as a permanent one.
class CEntryWnd : public CWnd
{
public:
    std::string log;
    // Replaces the log instead of appending, so it holds the last handler's text, cut to 127
    // characters.
    void Add(const char* format, ...)
    {
        char buf[128];
        va_list args;
        va_start(args, format);
        vsnprintf(buf, sizeof(buf), format, args);
        va_end(args);
        log = buf;
    }
    // Logs the edge before changing it: the text shows 30 while the sender gets 77 back.
    void OnSizing(UINT side, LPRECT rect) { Add("sizing %u %ld", side, rect->right); rect->right = 77; }
    void OnMoving(UINT side, LPRECT rect) { Add("moving %u %ld", side, rect->left); }
    LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu)
    {
        Add("menuchar %c %x %d", (char)ch, flags, menu != nullptr && menu->m_hMenu == m_hMenu);
        // Low word 3 is the item position, high word the action to take on it.
        return MAKELRESULT(3, MNC_EXECUTE);
    }
    void OnEnterSizeMove() { Add("entersizemove"); }
    void OnExitSizeMove() { Add("exitsizemove"); }
    void OnNcMButtonDown(UINT hit, CPoint pt) { Add("ncmdown %u %ld,%ld", hit, pt.x, pt.y); }
    void OnNcMButtonUp(UINT hit, CPoint pt) { Add("ncmup %u %ld,%ld", hit, pt.x, pt.y); }
    void OnNcMButtonDblClk(UINT hit, CPoint pt) { Add("ncmdbl %u %ld,%ld", hit, pt.x, pt.y); }
    void OnNcRButtonDblClk(UINT hit, CPoint pt) { Add("ncrdbl %u %ld,%ld", hit, pt.x, pt.y); }
    void OnMButtonDblClk(UINT flags, CPoint pt) { Add("mdbl %u %ld,%ld", flags, pt.x, pt.y); }
    void OnInitMenu(CMenu* menu) { Add("initmenu %d", menu != nullptr && menu->m_hMenu == m_hMenu); }
    void OnEnterIdle(UINT why, CWnd* who) { Add("enteridle %u %d", why, who != nullptr && who->m_hWnd == m_hWnd); }
    void OnTimeChange() { Add("timechange"); }
    void OnMDIActivate(BOOL activate, CWnd* on, CWnd* off)
    {
        Add("mdiactivate %d %d %d", activate, on != nullptr && on->m_hWnd == m_hWnd, off == nullptr);
    }
    HMENU m_hMenu = nullptr;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEntryWnd, CWnd)
    ON_WM_SIZING()
    ON_WM_MOVING()
    ON_WM_MENUCHAR()
    ON_WM_ENTERSIZEMOVE()
    ON_WM_EXITSIZEMOVE()
    ON_WM_NCMBUTTONDOWN()
    ON_WM_NCMBUTTONUP()
    ON_WM_NCMBUTTONDBLCLK()
    ON_WM_NCRBUTTONDBLCLK()
    ON_WM_MBUTTONDBLCLK()
    ON_WM_INITMENU()
    ON_WM_ENTERIDLE()
    ON_WM_TIMECHANGE()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

TEST(FrameMessageMapTest, EntriesCrackTheirArguments)
{
    CEntryWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "entries", WS_OVERLAPPED, 0, 0, 100, 100, NULL, NULL));
    // Never attached to the window, so destroying the window would not free it and the test does
    // so itself.
    wnd.m_hMenu = ::CreateMenu();
    // Shared by the sizing and moving cases. Sizing changes only right, so moving still finds left
    // at 1.
    RECT rect = { 1, 2, 30, 40 };
    struct Case { UINT msg; WPARAM w; LPARAM l; const char* expected; };
    // The numbers in the strings are the values of the constants: HTCAPTION is 2, HTCLOSE 20,
    // MK_MBUTTON 16, and MF_POPUP is 10 in hex. The -5 checks that coordinates are sign-extended
    // from 16 bits.
    const Case cases[] = {
        { WM_SIZING, WMSZ_RIGHT, (LPARAM)&rect, "sizing 2 30" },
        { WM_MOVING, WMSZ_LEFT, (LPARAM)&rect, "moving 1 1" },
        { WM_MENUCHAR, MAKEWPARAM('q', MF_POPUP), (LPARAM)wnd.m_hMenu, "menuchar q 10 1" },
        { WM_ENTERSIZEMOVE, 0, 0, "entersizemove" },
        { WM_EXITSIZEMOVE, 0, 0, "exitsizemove" },
        { WM_NCMBUTTONDOWN, HTCAPTION, MAKELPARAM(12, 34), "ncmdown 2 12,34" },
        { WM_NCMBUTTONUP, HTCAPTION, MAKELPARAM(-5, 7), "ncmup 2 -5,7" },
        { WM_NCMBUTTONDBLCLK, HTCLOSE, MAKELPARAM(1, 2), "ncmdbl 20 1,2" },
        { WM_NCRBUTTONDBLCLK, HTMENU, MAKELPARAM(3, 4), "ncrdbl 5 3,4" },
        { WM_MBUTTONDBLCLK, MK_MBUTTON, MAKELPARAM(8, 9), "mdbl 16 8,9" },
        { WM_INITMENU, (WPARAM)wnd.m_hMenu, 0, "initmenu 1" },
        { WM_ENTERIDLE, MSGF_MENU, (LPARAM)wnd.m_hWnd, "enteridle 2 1" },
        { WM_TIMECHANGE, 0, 0, "timechange" },
        { WM_MDIACTIVATE, 0, (LPARAM)wnd.m_hWnd, "mdiactivate 1 1 1" },
    };
    for (const Case& c : cases)
    {
        // Without this, a message that reached no handler would be compared with the text of the
        // case before.
        wnd.log.clear();
        // Sending to a window of the same thread calls the handler directly, so the log is ready
        // on return.
        LRESULT r = wnd.SendMessage(c.msg, c.w, c.l);
        EXPECT_EQ(wnd.log, c.expected) << std::hex << c.msg;
        if (c.msg == WM_MENUCHAR)
        {
            EXPECT_EQ(r, MAKELRESULT(3, MNC_EXECUTE));
        }
        if (c.msg == WM_SIZING)
        {
            EXPECT_EQ(r, TRUE);
            EXPECT_EQ(rect.right, 77);  // the handler may change the rectangle
        }
    }
    ::DestroyMenu(wnd.m_hMenu);
    wnd.DestroyWindow();
}

}  // namespace
