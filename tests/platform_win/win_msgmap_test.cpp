// Message maps: one case per kind of entry, on real windows.
#include "win_test_util.h"
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using wintest::CallLog;
using wintest::Fmt;

// Sends messages to real windows and checks that message map entries bring them to the right
// handler with the right arguments and return value. CMapWnd's handlers write what they received
// to a CallLog; a test sends messages and compares the joined text with the expected calls in
// order. Child controls with handlers of their own either write to the parent's log or keep what
// they saw in members, which shows whether the control or the parent was reached. The fixture
// makes a new window for each test and clears what its creation logged.
const UINT WM_TEST_USER = WM_APP + 5;
// Windows assigns this value at run time, so it is no compile-time constant; the map entry refers
// to the variable and reads it when a message arrives.
const UINT g_msgRegistered = ::RegisterWindowMessageA("OrviskWinTestRegistered");

// Ranges include both ends: 40019 is handled and 40020 is not. The single control IDs lie outside
// 110 to 119, so a range entry cannot catch them by accident. ID_CMD_NOHANDLER must stay without a
// map entry.
enum : UINT
{
    ID_CMD_SINGLE = 40001,
    ID_CMD_RANGE_FIRST = 40010,
    ID_CMD_RANGE_LAST = 40019,
    ID_CMD_EX = 40025,
    ID_CMD_NOHANDLER = 40030,
    IDC_CHILD_A = 100,
    IDC_CHILD_B = 101,
    IDC_RANGE_FIRST = 110,
    IDC_RANGE_LAST = 119,
    IDC_LISTVIEW = 120,
    IDC_REFLECT_BTN = 121,
    IDC_OWNERDRAW_BTN = 122,
    IDC_EXREFLECT = 123,
};

// A control that handles some of its notifications itself.
class CReflectButton : public CButton
{
public:
    // Borrowed from the parent window, so that calls to control and parent appear in one sequence.
    // It must be set before a notification arrives, as the handlers use it unchecked.
    CallLog* log = nullptr;
    BOOL exResult = FALSE;
    void OnClickedReflect() { log->Add("reflect:clicked"); }
    void OnCustomDrawReflect(NMHDR* pNMHDR, LRESULT* pResult)
    {
        log->Add(Fmt("reflect:notify:%d", (int)pNMHDR->code));
        *pResult = 77;
    }
    // The return value decides the routing. TRUE ends it with the result 5; FALSE passes the
    // notification on to the parent, whose handler then sets 6.
    BOOL OnExReflect(NMHDR*, LRESULT* pResult)
    {
        log->Add("reflect:ex");
        *pResult = 5;
        return exResult;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClickedReflect)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDrawReflect)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, OnExReflect)
END_MESSAGE_MAP()

// A real list view whose custom-draw notifications are reflected back.
class CReflectListView : public CWnd
{
public:
    int prePaint = 0;
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // The list view's own structure begins with an NMCUSTOMDRAW, which in turn begins with the
        // NMHDR, so the cast holds. CDRF_DODEFAULT leaves the drawing to the control.
        NMCUSTOMDRAW* pCD = (NMCUSTOMDRAW*)pNMHDR;
        if (pCD->dwDrawStage == CDDS_PREPAINT)
            ++prePaint;
        *pResult = CDRF_DODEFAULT;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectListView, CWnd)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

// Owner-drawn button: WM_DRAWITEM sent to the parent ends up here.
class COwnerButton : public CButton
{
public:
    int drawCount = 0;
    UINT lastCtlID = 0;
    // A virtual function, so the class needs no message map; the parent's WM_DRAWITEM handling
    // passes the structure on to the control.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        ++drawCount;
        lastCtlID = lpDIS->CtlID;
        ::FillRect(lpDIS->hDC, &lpDIS->rcItem, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    }
};

// A static that chooses its own colours.
class CColorStatic : public CStatic
{
public:
    HBRUSH brush = NULL;
    UINT lastType = 99;
    // A NULL brush means that the control gives no answer and the parent's default is used. The
    // text colour is set along with a brush, on the DC that the sender passed in.
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        lastType = nCtlColor;
        if (brush != NULL)
            pDC->SetTextColor(RGB(1, 2, 3));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CMapWnd : public CWnd
{
public:
    CallLog log;
    // -1 leaves the command's state alone, FALSE disables it and TRUE enables it.
    int updateEnable = -1;  // state chosen by the update handler

    void OnLButtonDown(UINT nFlags, CPoint point) { log.Add(Fmt("lbuttondown:%u:%d:%d", nFlags, point.x, point.y)); }
    void OnSize(UINT nType, int cx, int cy) { log.Add(Fmt("size:%u:%d:%d", nType, cx, cy)); }
    void OnTimer(UINT_PTR nIDEvent) { log.Add(Fmt("timer:%u", (unsigned)nIDEvent)); }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { log.Add(Fmt("keydown:%u:%u:%u", nChar, nRepCnt, nFlags)); }
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) { log.Add(Fmt("wheel:%u:%d:%d:%d", nFlags, zDelta, pt.x, pt.y)); return TRUE; }
    void OnContextMenu(CWnd* pWnd, CPoint pt) { log.Add(Fmt("context:%d:%d:%d", pWnd == this, pt.x, pt.y)); }
    LRESULT OnTestUser(WPARAM wParam, LPARAM lParam) { log.Add(Fmt("user:%d:%d", (int)wParam, (int)lParam)); return 1234; }
    LRESULT OnRegistered(WPARAM wParam, LPARAM) { log.Add(Fmt("registered:%d", (int)wParam)); return 99; }
    void OnCmdSingle() { log.Add("cmd:single"); }
    void OnCmdRange(UINT nID) { log.Add(Fmt("cmd:range:%u", nID)); }
    BOOL OnCmdEx(UINT nID) { log.Add(Fmt("cmd:ex:%u", nID)); return TRUE; }
    void OnUpdateSingle(CCmdUI* pCmdUI) { log.Add("update:single"); if (updateEnable >= 0) pCmdUI->Enable(updateEnable); }
    void OnUpdateRange(CCmdUI* pCmdUI) { log.Add(Fmt("update:range:%u", pCmdUI->m_nID)); pCmdUI->SetCheck(1); }
    void OnChildAClicked() { log.Add("bn:a"); }
    void OnChildBSetFocus() { log.Add("control:b:setfocus"); }
    void OnControlRange(UINT nID) { log.Add(Fmt("control:range:%u", nID)); }
    // *pResult becomes the return value of the WM_NOTIFY send, so 11, 12 and 13 tell the test
    // which handler answered.
    void OnNotifyA(NMHDR* pNMHDR, LRESULT* pResult) { log.Add(Fmt("notify:a:%d", (int)pNMHDR->code)); *pResult = 11; }
    void OnNotifyRange(UINT nID, NMHDR*, LRESULT* pResult) { log.Add(Fmt("notify:range:%u", nID)); *pResult = 12; }
    BOOL OnNotifyEx(UINT nID, NMHDR*, LRESULT* pResult) { log.Add(Fmt("notify:ex:%u", nID)); *pResult = 13; return TRUE; }
    void OnParentReflectClick() { log.Add("parent:clicked"); }
    void OnParentCustomDraw(NMHDR*, LRESULT*) { log.Add("parent:customdraw"); }
    void OnParentExReflect(NMHDR*, LRESULT* pResult) { log.Add("parent:ex"); *pResult = 6; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMapWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_TEST_USER, OnTestUser)
    ON_REGISTERED_MESSAGE(g_msgRegistered, OnRegistered)
    ON_COMMAND(ID_CMD_SINGLE, OnCmdSingle)
    ON_COMMAND_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, OnCmdRange)
    ON_COMMAND_EX(ID_CMD_EX, OnCmdEx)
    ON_UPDATE_COMMAND_UI(ID_CMD_SINGLE, OnUpdateSingle)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, OnUpdateRange)
    ON_BN_CLICKED(IDC_CHILD_A, OnChildAClicked)
    ON_CONTROL(BN_SETFOCUS, IDC_CHILD_B, OnChildBSetFocus)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RANGE_FIRST, IDC_RANGE_LAST, OnControlRange)
    ON_NOTIFY(NM_CLICK, IDC_CHILD_A, OnNotifyA)
    ON_NOTIFY_RANGE(NM_DBLCLK, IDC_RANGE_FIRST, IDC_RANGE_LAST, OnNotifyRange)
    ON_NOTIFY_EX(NM_RCLICK, IDC_CHILD_B, OnNotifyEx)
    ON_BN_CLICKED(IDC_REFLECT_BTN, OnParentReflectClick)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_REFLECT_BTN, OnParentCustomDraw)
    ON_NOTIFY(NM_CLICK, IDC_EXREFLECT, OnParentExReflect)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
            (HBRUSH)(COLOR_BTNFACE + 1)), "map", WS_POPUP | WS_CLIPCHILDREN, 10, 10, 300, 200, NULL, NULL));
        wnd.log.calls.clear();  // creation messages
    }
    void TearDown() override
    {
        // Controls local to a test have been destroyed by now. Pumping afterwards removes messages
        // still queued, so that they do not spill into the next test.
        wnd.DestroyWindow();
        wintest::PumpPending();
    }
    HWND MakeChild(LPCTSTR cls, UINT id, DWORD style = 0)
    {
        // These are plain handles with no CWnd and go when wnd is destroyed. For a child window
        // the menu parameter carries the control ID; the inner cast widens it to pointer size
        // first.
        return ::CreateWindowEx(0, cls, "x", WS_CHILD | WS_VISIBLE | style, 0, 0, 60, 20, wnd.m_hWnd,
            (HMENU)(UINT_PTR)id, ::GetModuleHandle(NULL), NULL);
    }
    LRESULT Notify(HWND hWndFrom, UINT id, int code)
    {
        // The header can live on the stack because SendMessage returns after the handler is done.
        // Codes such as NM_CLICK are negative; they are stored as unsigned here and cast back to
        // int for the log, giving -2.
        NMHDR hdr;
        hdr.hwndFrom = hWndFrom;
        hdr.idFrom = id;
        hdr.code = (UINT)code;
        return wnd.SendMessage(WM_NOTIFY, id, (LPARAM)&hdr);
    }
    CMapWnd wnd;
};

struct CrackCase
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* expected;
};

TEST_F(MessageMapTest, WindowMessagesAreCrackedIntoHandlerArguments)
{
    // Mouse coordinates are packed as 16-bit words and must be sign-extended: (WORD)-5 is 0xFFFB
    // and has to come out as -5, not 65531. For a key the low word is the repeat count and the
    // high word the flags, so MAKELPARAM(3, 0x2F) gives 3 and 47 after VK_F5, which is 116.
    const CrackCase cases[] = {
        { WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34), "lbuttondown:1:12:34" },
        { WM_LBUTTONDOWN, 0, MAKELPARAM((WORD)-5, (WORD)-7), "lbuttondown:0:-5:-7" },
        { WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80), "size:0:120:80" },
        { WM_TIMER, 42, 0, "timer:42" },
        { WM_KEYDOWN, VK_F5, MAKELPARAM(3, 0x2F), "keydown:116:3:47" },
        { WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, (WORD)-120), MAKELPARAM(7, 8), "wheel:4:-120:7:8" },
        { WM_CONTEXTMENU, 0, MAKELPARAM(50, 60), "context:0:50:60" },
    };
    for (const auto& c : cases)
    {
        wnd.log.calls.clear();
        wnd.SendMessage(c.message, c.wParam, c.lParam);
        EXPECT_EQ(wnd.log.Joined(), c.expected) << "message " << c.message;
    }
    wnd.log.calls.clear();
    // The handle in wParam reaches the handler as a CWnd pointer, which must be the very object
    // that owns the window, logged as 1. In the table above a handle of 0 gave 0.
    wnd.SendMessage(WM_CONTEXTMENU, (WPARAM)wnd.m_hWnd, MAKELPARAM(1, 2));
    EXPECT_EQ(wnd.log.Joined(), "context:1:1:2");
}

TEST_F(MessageMapTest, UserAndRegisteredMessagesReturnTheHandlerResult)
{
    EXPECT_EQ(wnd.SendMessage(WM_TEST_USER, 3, 4), 1234);
    EXPECT_EQ(wnd.SendMessage(g_msgRegistered, 8, 0), 99);
    EXPECT_EQ(wnd.log.Joined(), "user:3:4,registered:8");
    // Another registered message is not confused with ours.
    UINT other = ::RegisterWindowMessageA("OrviskWinTestOther");
    wnd.log.calls.clear();
    // No entry matches, so default processing answers with 0.
    EXPECT_EQ(wnd.SendMessage(other, 1, 0), 0);
    EXPECT_TRUE(wnd.log.calls.empty());
}

TEST_F(MessageMapTest, CommandsAndRangesReachTheirHandlers)
{
    // With lParam 0 these count as menu commands. The framework asks the update handler before it
    // runs the command, which is why "update:" comes before "cmd:". ID_CMD_EX has no update entry,
    // and 40020 matches nothing and logs nothing.
    wnd.SendMessage(WM_COMMAND, ID_CMD_SINGLE, 0);
    wnd.SendMessage(WM_COMMAND, ID_CMD_RANGE_FIRST + 3, 0);
    wnd.SendMessage(WM_COMMAND, ID_CMD_RANGE_LAST, 0);
    wnd.SendMessage(WM_COMMAND, ID_CMD_RANGE_LAST + 1, 0);  // outside the range: nobody
    wnd.SendMessage(WM_COMMAND, ID_CMD_EX, 0);
    EXPECT_EQ(wnd.log.Joined(),
        "update:single,cmd:single,update:range:40013,cmd:range:40013,update:range:40019,cmd:range:40019,cmd:ex:40025");
}

TEST_F(MessageMapTest, CommandDisabledByItsUpdateHandlerIsIgnored)
{
    wnd.updateEnable = FALSE;
    wnd.SendMessage(WM_COMMAND, ID_CMD_SINGLE, 0);
    EXPECT_EQ(wnd.log.Joined(), "update:single");
}

TEST_F(MessageMapTest, UpdateCommandUiDrivesControlsAndHandlerQuery)
{
    HWND hSingle = MakeChild("BUTTON", ID_CMD_SINGLE, BS_PUSHBUTTON);
    HWND hRange = MakeChild("BUTTON", ID_CMD_RANGE_FIRST + 1, BS_CHECKBOX);
    HWND hNone = MakeChild("BUTTON", ID_CMD_NOHANDLER, BS_PUSHBUTTON);
    wnd.updateEnable = FALSE;
    // TRUE also disables controls whose command has no handler, which is what hNone checks. The
    // hRange box is ticked because OnUpdateRange calls SetCheck(1).
    wnd.UpdateDialogControls(&wnd, TRUE);
    EXPECT_FALSE(::IsWindowEnabled(hSingle));
    EXPECT_EQ(::SendMessage(hRange, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(::IsWindowEnabled(hNone));  // no command handler: disabled

    // The handler-existence query alone.
    AFX_CMDHANDLERINFO info = { NULL, NULL };
    // Passing an info structure turns the call into a question: the target is filled in and the
    // handler is not run.
    EXPECT_TRUE(wnd.OnCmdMsg(ID_CMD_RANGE_FIRST + 2, CN_COMMAND, NULL, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_FALSE(wnd.OnCmdMsg(ID_CMD_NOHANDLER, CN_COMMAND, NULL, &info));
    EXPECT_FALSE(wnd.log.Has("cmd:range:40012"));  // querying does not run the handler

    // CCmdUI::DoUpdate directly.
    wnd.updateEnable = TRUE;
    CCmdUI state;
    CWnd other;
    other.m_hWnd = hSingle;
    state.m_pOther = &other;
    state.m_nID = ID_CMD_SINGLE;
    EXPECT_TRUE(state.DoUpdate(&wnd, TRUE));
    EXPECT_TRUE(::IsWindowEnabled(hSingle));
    // The handle was only borrowed. Left in place, the CWnd destructor would destroy a button that
    // belongs to the parent.
    other.m_hWnd = NULL;
}

TEST_F(MessageMapTest, ControlNotificationsAndRanges)
{
    HWND hA = MakeChild("BUTTON", IDC_CHILD_A);
    HWND hB = MakeChild("BUTTON", IDC_CHILD_B);
    HWND hR = MakeChild("BUTTON", IDC_RANGE_FIRST + 4);
    ::SendMessage(hA, BM_CLICK, 0, 0);  // a real click notification
    // The nonzero lParam marks this as a control notification, so no update handler is asked. It
    // is sent by hand because a button without BS_NOTIFY does not report BN_SETFOCUS itself.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHILD_B, BN_SETFOCUS), (LPARAM)hB);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RANGE_FIRST + 4, BN_CLICKED), (LPARAM)hR);
    EXPECT_EQ(wnd.log.Joined(), "bn:a,control:b:setfocus,control:range:114");
}

TEST_F(MessageMapTest, NotifyEntriesAndRanges)
{
    HWND hA = MakeChild("STATIC", IDC_CHILD_A);
    HWND hB = MakeChild("STATIC", IDC_CHILD_B);
    HWND hR = MakeChild("STATIC", IDC_RANGE_FIRST + 9);
    EXPECT_EQ(Notify(hA, IDC_CHILD_A, NM_CLICK), 11);
    EXPECT_EQ(Notify(hR, IDC_RANGE_FIRST + 9, NM_DBLCLK), 12);
    EXPECT_EQ(Notify(hB, IDC_CHILD_B, NM_RCLICK), 13);
    // The double-click entry covers IDs 110 to 119 and control B is 101, so the result stays 0.
    EXPECT_EQ(Notify(hB, IDC_CHILD_B, NM_DBLCLK), 0);  // no entry
    EXPECT_EQ(wnd.log.Joined(), "notify:a:-2,notify:range:119,notify:ex:101");
}

TEST_F(MessageMapTest, ReflectedHandlersConsumeTheNotification)
{
    CReflectButton btn;
    btn.log = &wnd.log;
    ASSERT_TRUE(btn.Create("r", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &wnd, IDC_REFLECT_BTN));
    ::SendMessage(btn.m_hWnd, BM_CLICK, 0, 0);
    // The parent has its own entry for this ID and code. The result 77, with no
    // "parent:customdraw" in the log, shows that the control came first and ended the routing.
    EXPECT_EQ(Notify(btn.m_hWnd, IDC_REFLECT_BTN, NM_CUSTOMDRAW), 77);
    EXPECT_EQ(wnd.log.Joined(), "reflect:clicked,reflect:notify:-12");

    // The _EX form lets the parent handle it as well when it returns FALSE.
    CReflectButton ex;
    ex.log = &wnd.log;
    ASSERT_TRUE(ex.Create("e", WS_CHILD | WS_VISIBLE, CRect(0, 30, 50, 50), &wnd, IDC_EXREFLECT));
    wnd.log.calls.clear();
    EXPECT_EQ(Notify(ex.m_hWnd, IDC_EXREFLECT, NM_CLICK), 6);
    EXPECT_EQ(wnd.log.Joined(), "reflect:ex,parent:ex");
    ex.exResult = TRUE;
    wnd.log.calls.clear();
    EXPECT_EQ(Notify(ex.m_hWnd, IDC_EXREFLECT, NM_CLICK), 5);
    EXPECT_EQ(wnd.log.Joined(), "reflect:ex");
}

TEST_F(MessageMapTest, ListViewCustomDrawIsReflectedToTheControl)
{
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_LISTVIEW_CLASSES };
    ::InitCommonControlsEx(&icc);
    CReflectListView list;
    ASSERT_TRUE(list.CreateEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT,
        CRect(0, 0, 200, 120), &wnd, IDC_LISTVIEW));
    LVCOLUMN col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 100;
    col.pszText = (LPSTR)"Name";
    list.SendMessage(LVM_INSERTCOLUMN, 0, (LPARAM)&col);
    LVITEM item = {};
    item.mask = LVIF_TEXT;
    item.pszText = (LPSTR)"row";
    list.SendMessage(LVM_INSERTITEM, 0, (LPARAM)&item);
    // A hidden window is not painted, so it is shown, without being activated. The number of
    // paints can vary, hence the check for more than 0.
    wnd.ShowWindow(SW_SHOWNOACTIVATE);
    wnd.UpdateWindow();
    list.RedrawWindow();
    wintest::PumpFor(50);
    EXPECT_GT(list.prePaint, 0);
    wnd.ShowWindow(SW_HIDE);
}

TEST_F(MessageMapTest, DrawItemIsReflectedToTheOwnerDrawButton)
{
    COwnerButton btn;
    ASSERT_TRUE(btn.Create("o", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 45, 25), &wnd, IDC_OWNERDRAW_BTN));
    wnd.ShowWindow(SW_SHOWNOACTIVATE);
    btn.RedrawWindow();
    wintest::PumpFor(30);
    EXPECT_GT(btn.drawCount, 0);
    EXPECT_EQ(btn.lastCtlID, (UINT)IDC_OWNERDRAW_BTN);
    // The control's drawing reached the screen.
    HDC hdc = ::GetDC(btn.m_hWnd);
    // The button is 40 by 20, so (10, 10) in its own client coordinates lies inside the black
    // fill.
    EXPECT_EQ(::GetPixel(hdc, 10, 10), RGB(0, 0, 0));
    ::ReleaseDC(btn.m_hWnd, hdc);
    wnd.ShowWindow(SW_HIDE);
}

TEST_F(MessageMapTest, ControlColourIsReflectedToTheControl)
{
    CColorStatic label;
    ASSERT_TRUE(label.Create("text", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &wnd, 130));
    HBRUSH hbr = (HBRUSH)::GetStockObject(GRAY_BRUSH);
    label.brush = hbr;
    HDC hdc = ::GetDC(label.m_hWnd);
    // Sent by hand with the label's own DC, so the brush comes back as the result and the text
    // colour can be read from the same DC afterwards.
    EXPECT_EQ((HBRUSH)wnd.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)label.m_hWnd), hbr);
    EXPECT_EQ(label.lastType, (UINT)CTLCOLOR_STATIC);
    EXPECT_EQ(::GetTextColor(hdc), RGB(1, 2, 3));
    // No brush from the control: the parent's default answer.
    label.brush = NULL;
    HBRUSH hbrDefault = (HBRUSH)wnd.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)label.m_hWnd);
    EXPECT_NE(hbrDefault, hbr);
    ::ReleaseDC(label.m_hWnd, hdc);
}

}  // namespace
