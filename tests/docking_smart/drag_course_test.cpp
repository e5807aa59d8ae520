// The course of a docking pane's drag with smart docking, with the real
// mouse: the floating frame under the cursor, the docking preview beside it,
// Escape, the drop and the caption's menus.
#include "RAZPSmartDockingGroup.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPContextMenuManager.h"
#include "RAZPTabbedControlBar.h"
#include "screenshot.h"
#include "tabbed_host.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace tabbed_test;

const DWORD kSmart = RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART;

class DragCourseTest : public TabbedTest
{
protected:
    // Two panes stacked on the left, two tabs of a tabbed bar at the bottom.
    void Layout(CSize sizeBottom = CSize(190, 180))
    {
        Host(CRect(60, 40, 900, 700));
        m_pTop = Docked(401, CSize(190, 240), CBRS_ALIGN_LEFT, kSmart, RGB(50, 110, 170));
        m_pBottom = CreatePane(m_pFrame, 402, sizeBottom, TRUE, RAZP_DOCK_FLAGS_DEFAULT, kSmart,
                               new CTestPane(RGB(150, 80, 40)));
        ASSERT_TRUE(m_pTop != NULL && m_pBottom != NULL);
        ASSERT_TRUE(m_pBottom->DockNextTo(m_pTop, CBRS_ALIGN_BOTTOM));
        m_pOutput = Docked(403, CSize(300, 130), CBRS_ALIGN_BOTTOM, kSmart, RGB(60, 140, 80));
        ASSERT_NE(m_pOutput, (CTestPane*)NULL);
        m_pCalls = CreatePane(m_pFrame, 404, CSize(300, 130), TRUE, RAZP_DOCK_FLAGS_DEFAULT, kSmart,
                              new CTestPane(RGB(110, 110, 60)));
        ASSERT_NE(m_pCalls, (CTestPane*)NULL);
        ASSERT_NE(m_pCalls->AttachToTabbedBar(m_pOutput, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
        m_pFrame->RecalcLayout();
        PumpMessages(60);
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
    }
    // A pane docked on the right and floated (it may join multi-pane
    // frames); NULL when that failed.
    CTestPane* FloatedPane()
    {
        CTestPane* pPane = CreatePane(m_pFrame, 405, CSize(220, 150), TRUE, RAZP_DOCK_FLAGS_DEFAULT, kSmart,
                                      new CTestPane(RGB(120, 60, 140)));
        if (pPane == NULL || !pPane->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE))
            return NULL;
        pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_FLOAT_MULTI);
        pPane->FloatControlBar(CRect(520, 150, 740, 300), RAZP_DM_UNKNOWN);
        PumpMessages(60);
        return pPane->GetParentMiniFrame(TRUE) != NULL ? pPane : NULL;
    }
    CTestPane* m_pTop = NULL;
    CTestPane* m_pBottom = NULL;
    CTestPane* m_pOutput = NULL;
    CTestPane* m_pCalls = NULL;
};

// Every docked window of the layout (panes, tabbed bar, sliders) on the
// screen, in a fixed order.
std::vector<CRect> DockedRects(CRAZPFrameWnd* pFrame)
{
    std::vector<CRect> rects;
    for (CWnd* pChild = pFrame->GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetWindow(GW_HWNDNEXT))
        if (pChild->IsKindOf(RUNTIME_CLASS(CRAZPBaseControlBar)) && pChild->IsWindowVisible())
            rects.push_back(WindowRect(pChild));
    std::sort(rects.begin(), rects.end(), [](const CRect& a, const CRect& b) {
        return a.left != b.left ? a.left < b.left : a.top != b.top ? a.top < b.top : a.right < b.right;
    });
    return rects;
}

std::string Describe(const std::vector<CRect>& rects)
{
    std::string str;
    for (const CRect& r : rects)
    {
        char sz[64];
        std::snprintf(sz, sizeof(sz), "(%d,%d %dx%d) ", (int)r.left, (int)r.top, r.Width(), r.Height());
        str += sz;
    }
    return str;
}

// Escape in the middle of a drag puts the pane back where it was: every
// docked window takes its rectangle of before the drag again, to the pixel.
TEST_F(DragCourseTest, EscapeDuringAPaneDragRestoresTheLayoutExactly)
{
    struct Case
    {
        const char* pszName;
        int nPane;        // 0 the upper pane, 1 the lower pane, 2 the tab
        CSize sizeBottom;  // the lower pane's size (its share of the group)
    } cases[] = {{"lower pane", 1, CSize(190, 240)},
                 {"upper pane", 0, CSize(190, 240)},
                 {"lower pane, another split", 1, CSize(190, 333)},
                 {"tab", 2, CSize(190, 240)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Layout(c.sizeBottom);
        CTestPane* pPane = c.nPane == 0 ? m_pTop : c.nPane == 1 ? m_pBottom : m_pCalls;
        const std::vector<CRect> before = DockedRects(m_pFrame);
        CPoint ptStart = PaneCaptionPoint(pPane, 40);
        if (c.nPane == 2)
        {
            CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(m_pCalls);
            ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
            ptStart = TabOnScreen(pTabbed, pTabbed->GetTabWnd()->GetTabFromHwnd(m_pCalls->GetSafeHwnd())).CenterPoint();
        }
        // Slowly out of the group, then on over the view.
        PressLeft(ptStart);
        MoveInSteps(ptStart, ptStart + CSize(3, -3), 3);
        const CPoint ptOut = ptStart + CSize(260, c.nPane == 2 ? -200 : 40);
        MoveInSteps(ptStart + CSize(3, -3), ptOut, 10);
        ASSERT_TRUE(pPane->IsFloating());
        orvisk_test::PressKey(VK_ESCAPE);
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsFloating(); }, 5000));
        ReleaseLeft();
        PumpMessages(60);
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        const std::vector<CRect> after = DockedRects(m_pFrame);
        EXPECT_EQ(Describe(after), Describe(before));
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
    }
}


// A point of the dragged pane's client area that the docking preview
// covers and no marker window does; (-1, -1) when there is none.
CPoint PointUnderThePreview(CWnd* pPane, CRAZPSmartDockingManager* pSD)
{
    CRect rectClient;
    pPane->GetClientRect(rectClient);
    pPane->ClientToScreen(rectClient);
    CRect rectBoth;
    if (!rectBoth.IntersectRect(rectClient, WindowRect(&pSD->GetPlaceMarker())))
        return CPoint(-1, -1);
    rectBoth.DeflateRect(4, 4);
    std::vector<CRect> markers;
    for (int i = RAZP_SDM_LEFT; i <= RAZP_SDM_BOTTOM; i++)
        if (pSD->GetMarker(i)->m_wndBmp.IsWindowVisible())
            markers.push_back(WindowRect(&pSD->GetMarker(i)->m_wndBmp));
    if (pSD->GetCentralGroup()->IsShown())
        markers.push_back(WindowRect(&pSD->GetCentralGroup()->m_Wnd));
    const CPoint corners[] = {rectBoth.TopLeft(), CPoint(rectBoth.right, rectBoth.top),
                              CPoint(rectBoth.left, rectBoth.bottom), rectBoth.BottomRight()};
    for (const CPoint& pt : corners)
        if (!rectBoth.IsRectEmpty() &&
            std::none_of(markers.begin(), markers.end(), [&](const CRect& r) { return r.PtInRect(pt) != FALSE; }))
            return pt;
    return CPoint(-1, -1);
}

// A pane torn out of a tabbed bar, or a floating pane, carried over the
// centre marker or over another pane's caption: the docking preview shows,
// the frame stays where the target caught it, the preview never covers it,
// and away from the target the frame is under the cursor again.
TEST_F(DragCourseTest, TheDraggedFrameStaysAboveThePreviewAndFollowsAgainAwayFromTheTarget)
{
    enum Source
    {
        kTornOutTab,
        kFloatingPane
    };
    enum Target
    {
        kCentreMarker,
        kPaneCaption,
        kTabbedBarCaption  // a preview tab in its strip
    };
    struct Case
    {
        const char* pszName;
        Source source;
        Target target;
        const char* pszShot;
    } cases[] = {{"tab over the centre marker", kTornOutTab, kCentreMarker, "drag_course_tab_centre"},
                 {"tab over a caption", kTornOutTab, kPaneCaption, "drag_course_tab_caption"},
                 {"floating pane over the centre marker", kFloatingPane, kCentreMarker, "drag_course_floating_centre"},
                 {"floating pane over a caption", kFloatingPane, kPaneCaption, "drag_course_floating_caption"},
                 {"floating pane over a tabbed bar's caption", kFloatingPane, kTabbedBarCaption,
                  "drag_course_floating_tabbed"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Layout();
        CTestPane* pPane = m_pCalls;
        CPoint ptStart;
        if (c.source == kTornOutTab)
        {
            CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(m_pCalls);
            ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
            ptStart = TabOnScreen(pTabbed, pTabbed->GetTabWnd()->GetTabFromHwnd(m_pCalls->GetSafeHwnd())).CenterPoint();
        }
        else
        {
            pPane = FloatedPane();
            ASSERT_NE(pPane, (CTestPane*)NULL);
            orvisk_test::Activate(pPane->GetParentMiniFrame(TRUE)->GetSafeHwnd());
            PumpMessages(30);
            ptStart = CaptionPoint(pPane->GetParentMiniFrame(TRUE), 30);
        }
        PressLeft(ptStart);
        CPoint ptNow = ptStart + CSize(120, -150);
        MoveInSteps(ptStart, ptNow, 8);
        CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
        CRAZPSmartDockingManager* pSD = m_pFrame->GetDockManager()->m_pSDManager;
        ASSERT_TRUE(pSD != NULL && pSD->IsStarted());
        // Where the frame stands against the cursor while it follows freely.
        const CSize offset = WindowRect(pMiniFrame).TopLeft() - ptNow;

        // To the target, through the upper pane's body.
        const CRect rectTop = WindowRect(m_pTop);
        const CPoint ptBody(rectTop.CenterPoint().x, rectTop.bottom - 40);
        MoveInSteps(ptNow, ptBody, 8);
        ptNow = ptBody;
        CPoint ptTarget;
        if (c.target == kCentreMarker)
        {
            ASSERT_TRUE(pSD->IsCentralGroupShown());
            ptTarget = WindowRect(&pSD->GetCentralGroup()->m_Wnd).TopLeft() + CSize(44, 44);
        }
        else if (c.target == kPaneCaption)
            ptTarget = PaneCaptionPoint(m_pBottom, 50);
        else
            ptTarget = PaneCaptionPoint(TabbedBarOf(m_pCalls), 60);
        MoveInSteps(ptNow, ptTarget, 6);
        ptNow = ptTarget;
        // Over a tabbed bar's caption the frame gives way to a preview tab.
        const BOOL bFrameShown = c.target != kTabbedBarCaption;
        EXPECT_EQ(bFrameShown, pMiniFrame->IsWindowVisible());
        const CRect rectHeld = WindowRect(pMiniFrame);
        // And on a little, still over the target: the frame stays.
        for (int i = 0; i < 3; i++)
        {
            const CPoint ptNext = ptNow + CSize(2, 1);
            MoveInSteps(ptNow, ptNext, 1);
            ptNow = ptNext;
            if (c.target == kCentreMarker)
            {
                ASSERT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_CENTRAL_TAB);
            }
            if (c.target != kTabbedBarCaption)
            {
                ASSERT_TRUE(pSD->GetPlaceMarker().IsWindowVisible());
            }
            EXPECT_EQ(bFrameShown, pMiniFrame->IsWindowVisible());
            EXPECT_EQ(WindowRect(pMiniFrame), rectHeld) << "step " << i;
        }
        PumpMessages(60);
        orvisk_test::SaveScreenPng(WindowRect(m_pFrame), c.pszShot);
        if (c.target != kTabbedBarCaption)
        {
            const CPoint ptCovered = PointUnderThePreview(pPane, pSD);
            ASSERT_NE(ptCovered, CPoint(-1, -1));
            EXPECT_EQ(orvisk_test::ScreenPixel(ptCovered), pPane->m_clr) << ptCovered.x << "," << ptCovered.y;
        }

        // Away from the target the preview goes; the frame follows again.
        const CPoint ptAway = WindowRect(m_pFrame->m_pView).CenterPoint() + CSize(120, 0);
        MoveInSteps(ptNow, ptAway, 6);
        EXPECT_FALSE(pSD->GetPlaceMarker().IsWindowVisible());
        EXPECT_TRUE(pMiniFrame->IsWindowVisible());
        EXPECT_EQ(WindowRect(pMiniFrame).TopLeft(), ptAway + offset);
        ReleaseLeft();
        PumpMessages(60);
        EXPECT_TRUE(pPane->IsFloating());
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
    }
}


// What the screen goes through while a drop is handled: every paint of a
// window of the host frame's thread, with the state the screen was in then.
struct CPaintRecord
{
    HWND hwnd;
    UINT message;           // WM_PAINT or WM_NCPAINT
    bool bFrameShownEmpty;  // the dragged floating frame visible without the pane
    bool bPaneInPlace;      // the pane already docked or a tab of a tabbed bar
};

class CPaintRecorder
{
public:
    CPaintRecorder(HWND hwndFloating, CWnd* pPane) : m_hwndFloating(hwndFloating), m_hwndPane(pPane->GetSafeHwnd())
    {
        s_pCurrent = this;
        m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, Hook, NULL, ::GetCurrentThreadId());
    }
    ~CPaintRecorder()
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_pCurrent = NULL;
    }
    std::vector<CPaintRecord> m_records;

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* pMsg = (const CWPSTRUCT*)lParam;
        CPaintRecorder* self = s_pCurrent;
        if (nCode == HC_ACTION && self != NULL && (pMsg->message == WM_PAINT || pMsg->message == WM_NCPAINT))
        {
            CPaintRecord record;
            record.hwnd = pMsg->hwnd;
            record.message = pMsg->message;
            record.bFrameShownEmpty = ::IsWindow(self->m_hwndFloating) && ::IsWindowVisible(self->m_hwndFloating) &&
                                      !::IsChild(self->m_hwndFloating, self->m_hwndPane);
            CRAZPDockingControlBar* pPane =
                DYNAMIC_DOWNCAST(CRAZPDockingControlBar, CWnd::FromHandlePermanent(self->m_hwndPane));
            record.bPaneInPlace = pPane != NULL && !::IsChild(self->m_hwndFloating, self->m_hwndPane) &&
                                  (TabbedBarOf(pPane) != NULL || pPane->GetDefaultSlider() != NULL);
            self->m_records.push_back(record);
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static inline CPaintRecorder* s_pCurrent = NULL;
    HHOOK m_hHook = NULL;
    HWND m_hwndFloating, m_hwndPane;
};

// Dropped on the centre marker over a tabbed bar, a floating pane becomes its
// tab, on a side marker over a pane it docks beside it; the screen goes from the old layout to the new in one
// step: nothing is painted while the emptied floating frame still shows, and
// no client area of the dock site (the tab strip without the preview tab,
// what the preview covered) is painted before the pane has its new place.
TEST_F(DragCourseTest, ADropGoesFromTheOldLayoutToTheNewWithoutAMixedScreen)
{
    struct Case
    {
        const char* pszName;
        bool bOntoTabbedBar;  // else beside the upper pane
        CPoint ptMarker;      // the marker's point in the central group
    } cases[] = {{"onto the tabbed bar", true, CPoint(44, 44)}, {"beside a pane", false, CPoint(10, 44)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Layout();
        CTestPane* pPane = FloatedPane();
        ASSERT_NE(pPane, (CTestPane*)NULL);
        CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
        const HWND hwndFloating = pMiniFrame->GetSafeHwnd();
        orvisk_test::Activate(hwndFloating);
        PumpMessages(30);
        const CPoint ptStart = CaptionPoint(pMiniFrame, 30);
        PressLeft(ptStart);
        const CPoint ptOut = ptStart + CSize(-20, 30);
        MoveInSteps(ptStart, ptOut, 6);
        CRAZPSmartDockingManager* pSD = m_pFrame->GetDockManager()->m_pSDManager;
        ASSERT_TRUE(pSD != NULL && pSD->IsStarted());
        CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(m_pCalls);
        ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
        const CRect rectTarget = c.bOntoTabbedBar ? WindowRect(pTabbed) : WindowRect(m_pTop);
        const CPoint ptBody(rectTarget.CenterPoint().x, rectTarget.CenterPoint().y + 20);
        MoveInSteps(ptOut, ptBody, 8);
        ASSERT_TRUE(pSD->IsCentralGroupShown());
        const CPoint ptMarker = WindowRect(&pSD->GetCentralGroup()->m_Wnd).TopLeft() + c.ptMarker;
        MoveInSteps(ptBody, ptMarker, 4);
        ASSERT_EQ(pSD->GetHighlightedMarkerNo(), c.bOntoTabbedBar ? RAZP_SDM_CENTRAL_TAB : RAZP_SDM_CENTRAL_LEFT);
        PumpMessages(60);

        std::vector<CPaintRecord> records;
        {
            CPaintRecorder recorder(hwndFloating, pPane);
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
            ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsFloating(); }, 5000));
            PumpMessages(200);
            records = recorder.m_records;
        }
        if (c.bOntoTabbedBar)
            EXPECT_EQ(TabbedBarOf(pPane), pTabbed);
        else
            EXPECT_EQ(pPane->GetDefaultSlider(), m_pTop->GetDefaultSlider());
        EXPECT_FALSE(::IsWindow(hwndFloating) && ::IsWindowVisible(hwndFloating));
        ASSERT_FALSE(records.empty());
        for (size_t i = 0; i < records.size(); i++)
        {
            const CPaintRecord& r = records[i];
            char cls[64] = "";
            ::GetClassNameA(r.hwnd, cls, sizeof(cls));
            EXPECT_FALSE(r.bFrameShownEmpty) << "paint " << i << " of " << cls;
            if (r.message == WM_PAINT && ::IsChild(m_pFrame->GetSafeHwnd(), r.hwnd))
            {
                EXPECT_TRUE(r.bPaneInPlace) << "paint " << i << " of " << cls;
            }
        }
        orvisk_test::SaveScreenPng(WindowRect(m_pFrame),
                                   c.bOntoTabbedBar ? "drag_course_drop_tabbed" : "drag_course_drop_beside");
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
    }
}


// Right after a drop has taken effect (the pane docked), the screen shows no
// marker, no preview and no piece of the dragged frame: the frame's area
// equals what a full repaint of the new layout shows. Drops on the outer
// right marker, on the central group's right marker beside a pane and on its
// centre marker.
TEST_F(DragCourseTest, RightAfterADropNoMarkerPreviewOrFramePixelsRemain)
{
    struct Case
    {
        const char* pszName;
        int nMarker;
        const char* pszShot;
    } cases[] = {{"outer right marker", RAZP_SDM_RIGHT, "drag_course_after_right"},
                 {"central right marker beside a pane", RAZP_SDM_CENTRAL_RIGHT, "drag_course_after_beside"},
                 {"centre marker", RAZP_SDM_CENTRAL_TAB, "drag_course_after_centre"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Layout();
        CTestPane* pPane = FloatedPane();
        ASSERT_NE(pPane, (CTestPane*)NULL);
        CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
        const CPoint ptStart = CaptionPoint(pMiniFrame, 30);
        PressLeft(ptStart);
        const CPoint ptOut = ptStart + CSize(-20, 30);
        MoveInSteps(ptStart, ptOut, 6);
        CRAZPSmartDockingManager* pSD = m_pFrame->GetDockManager()->m_pSDManager;
        ASSERT_TRUE(pSD != NULL && pSD->IsStarted());
        CPoint ptMarker;
        CPoint ptLast = ptOut;
        if (c.nMarker == RAZP_SDM_RIGHT)
        {
            ptMarker = WindowRect(&pSD->GetMarker(RAZP_SDM_RIGHT)->m_wndBmp).CenterPoint();
        }
        else
        {
            const CRect rectTarget = WindowRect(m_pTop);
            const CPoint ptBody(rectTarget.CenterPoint().x, rectTarget.CenterPoint().y + 20);
            MoveInSteps(ptOut, ptBody, 8);
            ptLast = ptBody;
            ASSERT_TRUE(pSD->IsCentralGroupShown());
            const CPoint ptInGroup = c.nMarker == RAZP_SDM_CENTRAL_TAB ? CPoint(44, 44) : CPoint(78, 44);
            ptMarker = WindowRect(&pSD->GetCentralGroup()->m_Wnd).TopLeft() + ptInGroup;
        }
        MoveInSteps(ptLast, ptMarker, 4);
        ASSERT_EQ(pSD->GetHighlightedMarkerNo(), c.nMarker);
        PumpMessages(60);

        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pPane->IsFloating(); }, 5000));
        const CRect rectFrame = WindowRect(m_pFrame);
        HDC hdcScreen = ::GetDC(NULL);
        const orvisk_test::Image after =
            orvisk_test::CaptureDC(hdcScreen, rectFrame.left, rectFrame.top, rectFrame.Width(), rectFrame.Height());
        EXPECT_FALSE(pSD->GetPlaceMarker().IsWindowVisible());
        EXPECT_FALSE(pSD->GetCentralGroup()->m_Wnd.IsWindowVisible());
        for (int i = RAZP_SDM_LEFT; i <= RAZP_SDM_BOTTOM; i++)
            EXPECT_FALSE(pSD->GetMarker(i)->m_wndBmp.IsWindowVisible()) << i;
        // What the new layout shows once everything has been painted again.
        PumpMessages(300);
        m_pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpMessages(100);
        const orvisk_test::Image settled =
            orvisk_test::CaptureDC(hdcScreen, rectFrame.left, rectFrame.top, rectFrame.Width(), rectFrame.Height());
        ::ReleaseDC(NULL, hdcScreen);
        int nDiffer = 0;
        CRect rectDiffer(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = 0; y < after.height; y++)
            for (int x = 0; x < after.width; x++)
                if (after.At(x, y) != settled.At(x, y))
                {
                    nDiffer++;
                    rectDiffer.left = std::min<LONG>(rectDiffer.left, x);
                    rectDiffer.top = std::min<LONG>(rectDiffer.top, y);
                    rectDiffer.right = std::max<LONG>(rectDiffer.right, x + 1);
                    rectDiffer.bottom = std::max<LONG>(rectDiffer.bottom, y + 1);
                }
        EXPECT_EQ(nDiffer, 0) << Describe({rectDiffer});
        if (nDiffer != 0)
            orvisk_test::WritePng(after, orvisk_test::OutputDir() + "/" + c.pszShot + ".png");
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
    }
}

// A context-menu manager that records the menu it is asked to track (its
// commands and their states, the point) and chooses nothing.
class CRecordingContextMenuManager : public CRAZPContextMenuManager
{
public:
    CRecordingContextMenuManager() : m_pSaved(g_pContextMenuManager) { g_pContextMenuManager = this; }
    ~CRecordingContextMenuManager() override { g_pContextMenuManager = m_pSaved; }
    UINT TrackPopupMenu(HMENU hMenu, int x, int y, CWnd*, BOOL) override
    {
        m_nTracked++;
        m_pt = CPoint(x, y);
        m_commands.clear();
        for (int i = 0; i < ::GetMenuItemCount(hMenu); i++)
            m_commands.push_back(::GetMenuItemID(hMenu, i));
        return 0;
    }
    int m_nTracked = 0;
    CPoint m_pt;
    std::vector<UINT> m_commands;

private:
    CRAZPContextMenuManager* m_pSaved;
};

// Right-clicks a screen point with the real mouse.
void RightClick(CPoint pt)
{
    MoveCursor(pt);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTDOWN);
    PumpMessages(30);
    orvisk_test::SendMouse(MOUSEEVENTF_RIGHTUP);
    PumpMessages(60);
}

// A right-click on a caption, of a docked pane, of a floating frame or of a
// tabbed bar: with a context-menu manager it tracks the docking-state menu at
// the point; without one the point is offered to the frame for its bars menu.
TEST_F(DragCourseTest, ARightClickOnACaptionShowsTheDockingStateMenuOrOffersThePointToTheFrame)
{
    Layout();
    CTestPane* pPane = CreatePane(m_pFrame, 405, CSize(220, 150), TRUE, RAZP_DOCK_FLAGS_DEFAULT, kSmart,
                                  new CTestPane(RGB(120, 60, 140)));
    ASSERT_NE(pPane, (CTestPane*)NULL);
    ASSERT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
    pPane->FloatControlBar(CRect(520, 150, 740, 300), RAZP_DM_UNKNOWN);
    PumpMessages(60);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(m_pCalls);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    struct Case
    {
        const char* pszName;
        CPoint pt;
        CWnd* pBar;  // the bar whose menu it is
    } cases[] = {{"docked pane", PaneCaptionPoint(m_pBottom, 40), m_pBottom},
                 {"floating frame", CaptionPoint(pMiniFrame, 30), pPane},
                 {"tabbed bar", PaneCaptionPoint(pTabbed, 40), pTabbed}};
    // Float, dock, tabbed document, auto-hide, hide.
    const std::vector<UINT> dockingStateCommands = {0xFF9A, 0xFF99, 0xFF96, 0xFF98, 0xFF97};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        {
            CRecordingContextMenuManager manager;
            m_pFrame->m_nPopupMenus = 0;
            RightClick(c.pt);
            EXPECT_EQ(manager.m_nTracked, 1);
            EXPECT_EQ(manager.m_pt, c.pt);
            EXPECT_EQ(manager.m_commands, dockingStateCommands);
            EXPECT_EQ(m_pFrame->m_nPopupMenus, 0);
        }
        m_pFrame->m_nPopupMenus = 0;
        RightClick(c.pt);
        EXPECT_EQ(m_pFrame->m_nPopupMenus, 1);
        EXPECT_EQ(m_pFrame->m_hwndPopupMenuBar, c.pBar->GetSafeHwnd());
        EXPECT_EQ(m_pFrame->m_ptPopupMenu, c.pt);
    }
}

}  // namespace
