// The popup menu window: placement and flipping at the work area's edges,
// frame hooks (veto, logo band), shadow and border by pixels, scrolling,
// animation and lifetimes.
#include <gtest/gtest.h>

#include <algorithm>

#include "RAZPActivePopupMenu.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include "RAZPCommandManager.h"
#include "RAZPCmdUsageCount.h"
#include "RAZPDockingControlBar.h"
#include "RAZPMenuBar.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPNotify.h"
#include "popup_test_host.h"
#include "screenshot.h"
#include "poisoned_delete.h"
#include "toolbar_images.h"

namespace ORVISK_TEST_FILE {

using namespace popup_test;

class PopupWindowTest : public ::testing::Test
{
protected:
    CPopupTestFrame* pFrame = NULL;
    int nWindowsBefore = 0;

    void SetUp() override
    {
        pFrame = CreateFrame();
        ASSERT_NE(pFrame, (CPopupTestFrame*)NULL);
        PumpMessages(20);
        nWindowsBefore = CountThreadWindows();
    }
    void TearDown() override
    {
        while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
        PumpMessages(20);
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpMessages(20);
        EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
        g_pActivePopupMenu = NULL;
        g_nAnimationType = 0;
        g_bMenuShadows = TRUE;
    }
};

using orvisk_test::ScreenPixel;

int Brightness(COLORREF clr)
{
    return GetRValue(clr) + GetGValue(clr) + GetBValue(clr);
}

TEST_F(PopupWindowTest, FlipsAtTheRightAndBottomEdges)
{
    const CRect rectWork = WorkArea(CPoint(10, 10));

    // Near the right edge: the popup ends at the work area's right edge - 1.
    CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(rectWork.right - 20, 100), BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    CRect rect = WindowRect(pPopup);
    EXPECT_EQ(rect.right - pPopup->GetShadowSize(), rectWork.right - 1);
    EXPECT_EQ(rect.top, 100);
    pPopup->SendMessage(WM_CLOSE);

    // Near the bottom without a button: it moves up by its height.
    pPopup = OpenPopup(pFrame, CPoint(200, rectWork.bottom - 10), BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    rect = WindowRect(pPopup);
    EXPECT_EQ(rect.bottom - pPopup->GetShadowSize(), rectWork.bottom - 10);
    EXPECT_FALSE(pPopup->IsScrollable());

    // Its submenu, opened next to a popup that touches the right edge, goes
    // to the left of its parent.
    pPopup->SendMessage(WM_CLOSE);
    pPopup = OpenPopup(pFrame, CPoint(rectWork.right - 20, 100), BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    CRAZPPopupMenu* pSub = g_pActivePopupMenu;
    ASSERT_TRUE(pSub != NULL && pSub != pPopup);
    const CRect rectParent = WindowRect(pPopup);
    const CRect rectSub = WindowRect(pSub);
    EXPECT_LE(rectSub.right - pSub->GetShadowSize(), rectParent.left);
    EXPECT_EQ(pSub->GetDropDirection(), (int)CRAZPPopupMenu::DROP_DIRECTION_LEFT);
}

// A visual manager that joins menus to their parent and records the area
// each shadow leaves out.
class CJoinedMenusManager : public CRAZPVisualManager
{
public:
    CJoinedMenusManager() : CRAZPVisualManager(TRUE) { OnUpdateSystemColors(); }
    BOOL IsMenuJoinedToParent() override { return TRUE; }
    BOOL DrawMenuShadow(CDC* pDC, const CRect* pRect, const CRect* pRect2, int nDepth, int iMinBrightness,
                        int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL) override
    {
        m_rectExcluded = pRect2 != NULL ? *pRect2 : CRect(0, 0, 0, 0);
        return CRAZPVisualManager::DrawMenuShadow(pDC, pRect, pRect2, nDepth, iMinBrightness, iMaxBrightness,
                                                  pBmpSaveBottom, pBmpSaveRight, bRTL);
    }
    CRect m_rectExcluded;
};

// With joined menus a shortened submenu of a fully shown menu opens against
// its item, and on the left its shadow leaves the item out; a fully shown
// submenu keeps the usual place beside its parent.
TEST_F(PopupWindowTest, JoinedMenusPlaceAShortenedSubmenuAgainstItsItem)
{
    // Dark is rarely used: the submenu of Colors is shortened.
    const BOOL bOldRecent = CRAZPMenuBar::m_bRecentlyUsedMenus;
    CRAZPToolBar::AddBasicCommand(ID_NEW);
    for (UINT n = 0; n < CCmdUsageCount::m_nStartCount + 10; n++)
        CRAZPToolBar::m_UsageCount.AddCmd(ID_RED);
    ASSERT_TRUE(CRAZPToolBar::IsCommandRarelyUsed(ID_DARK));
    CRAZPMenuBar::m_bRecentlyUsedMenus = TRUE;
    CRAZPMenuBar::m_bShowAllCommands = FALSE;
    CJoinedMenusManager manager;
    CRAZPVisualManager* pOldManager = CRAZPVisualManager::GetInstance();
    const CRect rectWork = WorkArea(CPoint(10, 10));

    struct Case
    {
        CRAZPVisualManager* pManager;
        int x;  // where the parent opens
        bool bJoined;
    };
    const Case cases[] = {{&manager, 200, true}, {&manager, (int)rectWork.right - 60, true}, {pOldManager, 200, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        g_pVisualManager = c.pManager;
        manager.m_rectExcluded.SetRectEmpty();
        CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(c.x, 100), BuildSmallMenu());
        ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
        ASSERT_TRUE(pPopup->GetMenuBar()->AreAllCommandsShown());
        Key(VK_DOWN);
        Key(VK_DOWN);
        Key(VK_RETURN);
        CRAZPPopupMenu* pSub = g_pActivePopupMenu;
        ASSERT_TRUE(pSub != NULL && pSub != pPopup);
        PumpMessages(50);
        ASSERT_FALSE(pSub->GetMenuBar()->AreAllCommandsShown());
        EXPECT_EQ(ItemIndex(pSub, ID_DARK), -1);

        CRAZPPopupMenuBar* pParentBar = pPopup->GetMenuBar();
        CRect rectItem = pParentBar->GetButton(ItemIndexByText(pPopup, _T("&Colors")))->m_rect;
        pParentBar->ClientToScreen(rectItem);
        const CRect rectSub = WindowRect(pSub);
        if (c.x == 200)
        {
            EXPECT_EQ(pSub->GetDropDirection(), (int)CRAZPPopupMenu::DROP_DIRECTION_RIGHT);
            EXPECT_EQ(rectSub.left, c.bJoined ? rectItem.right : WindowRect(pParentBar).right + 1);
            EXPECT_EQ(rectSub.top, c.bJoined ? rectItem.top : rectItem.top - 2);
        }
        else
        {
            // Flipped to the left of its parent: the item stays out of the shadow.
            EXPECT_EQ(pSub->GetDropDirection(), (int)CRAZPPopupMenu::DROP_DIRECTION_LEFT);
            EXPECT_LE(rectSub.right - pSub->GetShadowSize(), WindowRect(pPopup).left);
            pSub->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
            CRect rectExcluded = manager.m_rectExcluded;
            pSub->ClientToScreen(rectExcluded);
            CRect rectExpected = rectItem;
            rectExpected.bottom += 2;
            EXPECT_EQ(rectExcluded, rectExpected);
        }
        while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
        PumpMessages(20);
    }
    g_pVisualManager = pOldManager;
    CRAZPMenuBar::m_bRecentlyUsedMenus = bOldRecent;
    CRAZPMenuBar::m_bShowAllCommands = FALSE;
    CRAZPToolBar::m_UsageCount.Reset();
    CRAZPToolBar::m_lstBasicCommands.RemoveAll();
}

TEST_F(PopupWindowTest, RightToLeftAndRightAlignedAnchorsAreTheRightEdge)
{
    g_bMenuShadows = FALSE;
    const CRect rectWork = WorkArea(CPoint(10, 10));
    CPopupTestFrame* pRTL = new CPopupTestFrame;
    ASSERT_TRUE(pRTL->Create(NULL, _T("RTL host"), WS_POPUP | WS_BORDER | WS_VISIBLE, CRect(60, 60, 700, 500), NULL,
                             NULL, WS_EX_LAYOUTRTL));
    PumpMessages(20);

    // Right to left: the anchor is the popup's right edge; near the left
    // edge of the work area the popup stays inside it.
    struct Case
    {
        const char* name;
        CWnd* pOwner;
        BOOL bRightAlign;
        int xAnchor;
        int nRight;  // expected right edge; 0: the popup lies against the work area's left edge
    } cases[] = {
        {"right to left", pRTL, FALSE, 400, 400},
        {"right to left at the left edge", pRTL, FALSE, rectWork.left + 20, 0},
        {"right aligned", pFrame, TRUE, 400, 401},
        {"right aligned at the left edge", pFrame, TRUE, rectWork.left + 20, 0},
    };
    for (const Case& c : cases) {
        CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
        pPopup->SetRightAlign(c.bRightAlign);
        ASSERT_TRUE(pPopup->Create(c.pOwner, c.xAnchor, 200, BuildSmallMenu(), FALSE, TRUE)) << c.name;
        PumpMessages(20);
        const CRect rect = WindowRect(pPopup);
        EXPECT_EQ(rect.top, 200) << c.name;
        if (c.nRight != 0)
            EXPECT_EQ(rect.right, c.nRight) << c.name;
        else {
            EXPECT_GE(rect.left, rectWork.left) << c.name;
            EXPECT_LE(rect.left, rectWork.left + 1) << c.name;
        }
        EXPECT_GT(rect.Width(), 40) << c.name;
        pPopup->SendMessage(WM_CLOSE);
        PumpMessages(20);
    }

    // A submenu of a right-to-left popup opens on its left: its right edge
    // lies the popup gap left of the parent's items.
    CRAZPPopupMenu* pPopup = OpenPopup(pRTL, CPoint(500, 150), BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    EXPECT_TRUE(pPopup->GetExStyle() & WS_EX_LAYOUTRTL);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    CRAZPPopupMenu* pSub = g_pActivePopupMenu;
    ASSERT_TRUE(pSub != NULL && pSub != pPopup);
    EXPECT_EQ(WindowRect(pSub).right,
              WindowRect(pPopup->GetMenuBar()).left - CRAZPVisualManager::GetInstance()->GetPopupMenuGap());
    EXPECT_LT(WindowRect(pSub).left, WindowRect(pPopup).left);
    EXPECT_EQ(pSub->GetDropDirection(), (int)CRAZPPopupMenu::DROP_DIRECTION_LEFT);
    pSub->SendMessage(WM_CLOSE);
    PumpMessages(20);
    pRTL->DestroyWindow();
    PumpMessages(20);
}

// The application of the popup window tests: its recent file list fills
// the "Recent File" placeholder.
CWinApp g_popupWindowTestApp("OrviskPopupWindowTests");

TEST_F(PopupWindowTest, TheRecentFilePlaceholderBecomesOneItemPerFile)
{
    auto menu = [] {
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenu(hMenu, MF_STRING, ID_NEW, _T("&New"));
        ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
        ::AppendMenu(hMenu, MF_STRING, 0xE110, _T("Recent File"));
        ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
        ::AppendMenu(hMenu, MF_STRING, ID_OPEN, _T("E&xit"));
        return hMenu;
    };
    auto texts = [](CRAZPPopupMenu* pPopup) {
        std::vector<CString> v;
        for (int i = 0; i < pPopup->GetMenuItemCount(); i++) {
            CRAZPToolbarButton* p = pPopup->GetMenuBar()->GetButton(i);
            v.push_back((p->m_nStyle & TBBS_SEPARATOR) ? CString(_T("-")) : p->m_strText);
        }
        return v;
    };
    CWinApp* pApp = AfxGetApp();
    ASSERT_NE(pApp, (CWinApp*)NULL);

    // Owned by the frame and by a window that is no frame (the popup then
    // expands the placeholder itself).
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), _T("Plain owner"), WS_CHILD | WS_VISIBLE,
                               CRect(0, 0, 100, 100), pFrame, 0x1234));
    for (CWnd* pOwner : {(CWnd*)pFrame, &plain})
    {
        SCOPED_TRACE(pOwner == &plain ? "plain window" : "frame");
        CRecentFileList* pMRU = new CRecentFileList(0, _T("Recent File List"), _T("File%d"), 4);
        pMRU->Add(_T("C:\\docs\\beta.txt"));
        pMRU->Add(_T("C:\\docs\\alpha.txt"));
        pApp->m_pRecentFileList = pMRU;

        CRAZPPopupMenu* pPopup = OpenPopup(pOwner, CPoint(150, 120), menu());
        ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
        std::vector<CString> v = texts(pPopup);
        ASSERT_EQ(v.size(), 6u);
        EXPECT_EQ(v[0], CString(_T("&New")));
        EXPECT_EQ(v[1], CString(_T("-")));
        EXPECT_EQ(v[2].Left(3), CString(_T("&1 ")));
        EXPECT_GE(v[2].Find(_T("alpha.txt")), 0);
        EXPECT_EQ(v[3].Left(3), CString(_T("&2 ")));
        EXPECT_GE(v[3].Find(_T("beta.txt")), 0);
        EXPECT_EQ(v[4], CString(_T("-")));
        EXPECT_EQ(v[5], CString(_T("E&xit")));
        EXPECT_EQ(pPopup->GetMenuItem(2)->m_nID, 0xE110u);
        EXPECT_EQ(pPopup->GetMenuItem(3)->m_nID, 0xE111u);
        pPopup->SendMessage(WM_CLOSE);
        PumpMessages(20);

        // An empty list: the placeholder goes and one separator stays.
        pApp->m_pRecentFileList = new CRecentFileList(0, _T("Recent File List"), _T("File%d"), 4);
        delete pMRU;
        pPopup = OpenPopup(pOwner, CPoint(150, 120), menu());
        ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
        EXPECT_EQ(texts(pPopup), std::vector<CString>({_T("&New"), _T("-"), _T("E&xit")}));
        pPopup->SendMessage(WM_CLOSE);
        PumpMessages(20);
        delete pApp->m_pRecentFileList;
        pApp->m_pRecentFileList = NULL;
    }
    plain.DestroyWindow();
}

TEST_F(PopupWindowTest, VetoedPopupNeverShowsAndIsDeletedOnce)
{
    pFrame->bVeto = TRUE;
    for (int i = 0; i < 200; i++)
    {
        CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
        ASSERT_FALSE(pPopup->Create(pFrame, 100, 100, BuildSmallMenu(), FALSE, TRUE));
    }
    PumpMessages(20);
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(CountThreadWindows(), nWindowsBefore);
}

// A handler that closes the popup being made at the nth point its making
// reaches (0: none), as the popup's items or the frame told of it may; the
// points are counted.
struct ClosingAtPoint
{
    static int s_nCloseAt;
    static int s_nPoints;
    static CRAZPPopupMenu* s_pPopup;  // NULL once closed
    static void Probe(const char*, int, const CRAZPSenderGuard&)
    {
        if (++s_nPoints != s_nCloseAt || s_pPopup == NULL || s_pPopup->GetSafeHwnd() == NULL)
            return;
        CRAZPPopupMenu* pPopup = s_pPopup;
        s_pPopup = NULL;
        pPopup->DestroyWindow();
    }
};
int ClosingAtPoint::s_nCloseAt = 0;
int ClosingAtPoint::s_nPoints = 0;
CRAZPPopupMenu* ClosingAtPoint::s_pPopup = NULL;

// A popup placed by its right edge (a chevron's) lays its items out again
// once its window is made: a handler that closes it at any point of its
// making, that layout's too, leaves nothing of it behind and nothing
// touches it afterwards (a deleted popup's pages fault when read).
TEST_F(PopupWindowTest, AHandlerThatClosesARightAlignedPopupAtAnyPointOfItsMakingBreaksNothing)
{
    const RAZP_NOTICE_PROBE pfnOld = RAZPSetNoticeProbe(ClosingAtPoint::Probe);
    int nPoints = 0;
    for (int nCloseAt = 0; nCloseAt == 0 || nCloseAt <= nPoints; nCloseAt++)
    {
        SCOPED_TRACE(nCloseAt);
        // A fault inside a message the system sends may end its handler
        // quietly: it is counted.
        orvisk_test::FaultCounter faults;
        CRAZPPopupMenu* pPopup = new orvisk_test::GuardedOnDelete<CRAZPPopupMenu>;
        pPopup->SetRightAlign(TRUE);
        ClosingAtPoint::s_nCloseAt = nCloseAt;
        ClosingAtPoint::s_nPoints = 0;
        ClosingAtPoint::s_pPopup = pPopup;
        const BOOL bMade = pPopup->Create(pFrame, 400, 200, BuildSmallMenu(), FALSE, TRUE);
        const BOOL bClosed = nCloseAt != 0 && ClosingAtPoint::s_pPopup == NULL;
        ClosingAtPoint::s_pPopup = NULL;
        if (nCloseAt == 0)
        {
            ASSERT_TRUE(bMade);
            nPoints = ClosingAtPoint::s_nPoints;
            ASSERT_GT(nPoints, 0);
        }
        if (bMade && !bClosed)
            pPopup->SendMessage(WM_CLOSE);
        PumpMessages(20);
        EXPECT_EQ(faults.Faults(), 0);
        EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
        EXPECT_EQ(CountThreadWindows(), nWindowsBefore);
    }
    RAZPSetNoticeProbe(pfnOld);
}

// Frame changes asked of child windows (SWP_FRAMECHANGED) while it counts.
class FrameChangeCounter
{
public:
    FrameChangeCounter()
    {
        s_nCount = 0;
        m_hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, Hook, NULL, ::GetCurrentThreadId());
    }
    ~FrameChangeCounter() { ::UnhookWindowsHookEx(m_hHook); }
    int Count() const { return s_nCount; }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* pMsg = (const CWPSTRUCT*)lParam;
        if (nCode == HC_ACTION && pMsg->message == WM_WINDOWPOSCHANGING &&
            (((const WINDOWPOS*)pMsg->lParam)->flags & SWP_FRAMECHANGED) != 0 &&
            (::GetWindowLong(pMsg->hwnd, GWL_STYLE) & WS_CHILD) != 0)
            s_nCount++;
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static int s_nCount;
    HHOOK m_hHook;
};
int FrameChangeCounter::s_nCount = 0;

TEST_F(PopupWindowTest, OpeningAPopupAsksNoFrameChangeOfItsItemsBar)
{
    // The bar has no window region to give up: each needless SetWindowRgn
    // made the system lay out its frame again.
    FrameChangeCounter counter;
    CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(100, 100), BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    EXPECT_TRUE(pPopup->IsWindowVisible());
    EXPECT_EQ(counter.Count(), 0);
    pPopup->SendMessage(WM_CLOSE);
}

TEST_F(PopupWindowTest, LogoBandIsDrawnByTheFrameAndHitTests)
{
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    pPopup->EnableMenuLogo(24);
    ASSERT_TRUE(pPopup->Create(pFrame, 150, 120, BuildSmallMenu(), FALSE, TRUE));
    PumpMessages(60);
    pPopup->UpdateWindow();

    ASSERT_FALSE(pFrame->rectLogo.IsRectEmpty());
    EXPECT_EQ(pFrame->rectLogo.Width(), 24);
    CRect rectLogo = pFrame->rectLogo;
    pPopup->ClientToScreen(rectLogo);
    const CPoint ptLogo = rectLogo.CenterPoint();
    EXPECT_EQ(pPopup->HitTest(ptLogo), CRAZPPopupMenu::LOGO);
    EXPECT_EQ(ScreenPixel(ptLogo), pFrame->clrLogo);
    EXPECT_EQ(pPopup->HitTest(ItemPoint(pPopup, 0)), CRAZPPopupMenu::MENU);
    EXPECT_EQ(pPopup->HitTest(CPoint(5, 5)), CRAZPPopupMenu::OUTSIDE);
}

// A visual manager that counts the shadows drawn afresh: from what lay
// under the popup, with no saved shadow strips to copy back.
class CFreshShadowCounter : public CRAZPVisualManager
{
public:
    CFreshShadowCounter() : CRAZPVisualManager(TRUE) { OnUpdateSystemColors(); }
    BOOL DrawMenuShadow(CDC* pDC, const CRect* pRect, const CRect* pRect2, int nDepth, int iMinBrightness,
                        int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL) override
    {
        if (pBmpSaveRight != NULL && pBmpSaveRight->GetSafeHandle() == NULL)
            m_nFresh++;
        return CRAZPVisualManager::DrawMenuShadow(pDC, pRect, pRect2, nDepth, iMinBrightness, iMaxBrightness,
                                                  pBmpSaveBottom, pBmpSaveRight, bRTL);
    }
    int m_nFresh = 0;
};

// A right click on a docking pane while a popup menu is open refreshes the
// popup's shadows: they are taken again from what lies under them.
TEST_F(PopupWindowTest, ARightClickOnADockingPaneRefreshesTheOpenPopupsShadows)
{
    g_bMenuShadows = TRUE;
    CFreshShadowCounter manager;
    struct ManagerSwap
    {
        CRAZPVisualManager* pOld = CRAZPVisualManager::GetInstance();
        ~ManagerSwap() { g_pVisualManager = pOld; }
    } swap;
    g_pVisualManager = &manager;
    CRAZPDockingControlBar* pPane = new CRAZPDockingControlBar;
    ASSERT_TRUE(pPane->CreateWithSize(_T("Pane"), pFrame, CSize(320, 300), TRUE, 0x321,
                                      WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
    ASSERT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
    pFrame->RecalcLayout();
    PumpMessages(30);

    const CRect rectPane = WindowRect(pPane);
    CRAZPPopupMenu* pPopup = OpenPopup(pFrame, rectPane.TopLeft() + CPoint(20, 40), BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    PumpMessages(60);
    ASSERT_GT(pPopup->GetShadowSize(), 0);
    const CRect rect = WindowRect(pPopup);
    ASSERT_TRUE(rectPane.PtInRect(CPoint(rect.left + 30, rect.bottom - 2)));
    const int nFreshBefore = manager.m_nFresh;
    ASSERT_GT(nFreshBefore, 0);

    pPane->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    PumpMessages(30);
    ASSERT_EQ(g_pActivePopupMenu, pPopup);
    EXPECT_GT(manager.m_nFresh, nFreshBefore);
    EXPECT_EQ(pPopup->GetShadowSize(), CRAZPVisualManager::GetInstance()->m_nPopupShadowSize);
    orvisk_test::SaveScreenPng(CRect(rect.left - 20, rect.top - 20, rect.right + 20, rect.bottom + 20),
                               "popup_shadow_after_pane_right_click");

    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(20);
    pPane->DestroyWindow();
    delete pPane;
}

TEST_F(PopupWindowTest, ShadowDarkensWhatLiesUnderIt)
{
    // A white surface under the popup.
    CRect rectFrame = WindowRect(pFrame);
    CWnd* pView = pFrame;
    (void)pView;
    const CPoint ptAnchor(rectFrame.left + 100, rectFrame.top + 100);

    for (int nCase = 0; nCase < 2; nCase++)
    {
        g_bMenuShadows = nCase == 0;
        CRAZPPopupMenu* pPopup = OpenPopup(pFrame, ptAnchor, BuildSmallMenu());
        ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
        PumpMessages(60);
        const CRect rect = WindowRect(pPopup);
        const int nShadow = pPopup->GetShadowSize();
        if (nCase == 0)
        {
            ASSERT_EQ(nShadow, CRAZPVisualManager::GetInstance()->m_nPopupShadowSize);
            // Under the right strip, against the frame's face beside it.
            const CPoint ptStrip(rect.right - 2, rect.CenterPoint().y);
            const CPoint ptBeside(rect.right + 3, rect.CenterPoint().y);
            EXPECT_LT(Brightness(ScreenPixel(ptStrip)), Brightness(ScreenPixel(ptBeside)));
            const CPoint ptBottom(rect.CenterPoint().x, rect.bottom - 2);
            const CPoint ptBelow(rect.CenterPoint().x, rect.bottom + 3);
            EXPECT_LT(Brightness(ScreenPixel(ptBottom)), Brightness(ScreenPixel(ptBelow)));
            EXPECT_EQ(pPopup->HitTest(ptStrip), CRAZPPopupMenu::SHADOW_RIGHT);
            EXPECT_EQ(pPopup->HitTest(ptBottom), CRAZPPopupMenu::SHADOW_BOTTOM);
            orvisk_test::SaveScreenPng(CRect(rect.left - 40, rect.top - 40, rect.right + 40, rect.bottom + 40), "popup_shadow");
        }
        else
        {
            EXPECT_EQ(nShadow, 0);
        }
        // The border: two 3-D levels at the top-left corner.
        const CPoint ptCorner(rect.left + 5, rect.top);
        EXPECT_EQ(ScreenPixel(ptCorner), g_razpGlobalData.clrBarLight);
        EXPECT_EQ(ScreenPixel(ptCorner + CPoint(0, 1)), g_razpGlobalData.clrBarHighlight);
        pPopup->SendMessage(WM_CLOSE);
        PumpMessages(20);
    }

    // At 8 bits per pixel there is no shadow.
    const int nBits = g_razpGlobalData.nBitsPerPixel;
    g_razpGlobalData.nBitsPerPixel = 8;
    g_bMenuShadows = TRUE;
    CRAZPPopupMenu* pPopup = OpenPopup(pFrame, ptAnchor, BuildSmallMenu());
    g_razpGlobalData.nBitsPerPixel = nBits;
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(pPopup->GetShadowSize(), 0);
    pPopup->SendMessage(WM_CLOSE);
}

// Two 16 x 15 toolbar images, blue and green, each with a ring of the
// strip's transparent colour.
const COLORREF kImageColors[] = {RGB(0, 0, 220), RGB(0, 160, 0)};

void LoadTwoImages()
{
    CRAZPToolBar::m_Images.Clear();
    CRAZPToolBar::m_Images.SetImageSize(CSize(16, 15));
    CRAZPToolBar::m_Images.SetTransparentColor(RGB(192, 192, 192));
    orvisk_test::AddSquareImages(CRAZPToolBar::m_Images, {kImageColors[0], kImageColors[1]}, CRect(1, 1, 15, 14),
                                 RGB(192, 192, 192));
}

// Pixels of one item of an open popup, in the item's own coordinates.
class CItemPixels
{
public:
    CItemPixels(CRAZPPopupMenu* pPopup, int iIndex)
    {
        CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
        m_rect = pBar->GetButton(iIndex)->m_rect;
        pBar->ClientToScreen(m_rect);
        m_image = orvisk_test::CaptureDC(m_hdc = ::GetDC(NULL), m_rect.left, m_rect.top, m_rect.Width(),
                                         m_rect.Height());
        ::ReleaseDC(NULL, m_hdc);
    }
    COLORREF At(int x, int y) const { return m_image.ColorAt(x, y); }
    int Width() const { return m_rect.Width(); }
    int Height() const { return m_rect.Height(); }
    // Pixels of a colour in a part of the item.
    int Count(COLORREF clr, int x0, int x1) const
    {
        int n = 0;
        for (int y = 0; y < Height(); y++)
            for (int x = x0; x < x1; x++)
                n += At(x, y) == clr;
        return n;
    }
    // Pixels close to a colour (the sum of the channel differences at most
    // nTolerance): the smoothed edges of a font glyph.
    int CountNear(COLORREF clr, int x0, int x1, int nTolerance) const
    {
        int n = 0;
        for (int y = 0; y < Height(); y++)
            for (int x = x0; x < x1; x++)
            {
                const COLORREF c = At(x, y);
                n += abs(GetRValue(c) - GetRValue(clr)) + abs(GetGValue(c) - GetGValue(clr)) +
                         abs(GetBValue(c) - GetBValue(clr)) <=
                     nTolerance;
            }
        return n;
    }
    // Rightmost column holding a colour, -1 when none.
    int Rightmost(COLORREF clr) const
    {
        for (int x = Width() - 1; x >= 0; x--)
            for (int y = 0; y < Height(); y++)
                if (At(x, y) == clr)
                    return x;
        return -1;
    }

private:
    HDC m_hdc = NULL;
    CRect m_rect;
    orvisk_test::Image m_image;
};

TEST_F(PopupWindowTest, MenuItemsByPixels)
{
    LoadTwoImages();
    CRAZPCommandManager* pManager = CRAZPCommandManager::GetCommandManager();
    pManager->SetCmdImage(ID_NEW, 0, FALSE);
    pManager->SetCmdImage(ID_OPEN, 1, FALSE);

    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenu(hSub, MF_STRING, ID_RED, _T("&Red"));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_NEW, _T("&Image"));
    ::AppendMenu(hMenu, MF_STRING | MF_CHECKED, ID_OPEN, _T("Checked image"));
    ::AppendMenu(hMenu, MF_STRING | MF_CHECKED, ID_CHECKED, _T("Checked"));
    ::AppendMenu(hMenu, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, ID_RADIO, _T("Radio"));
    ::AppendMenu(hMenu, MF_STRING | MF_GRAYED, ID_GRAYED, _T("Grayed"));
    ::AppendMenu(hMenu, MF_STRING, ID_DEFAULT, _T("Same"));
    ::AppendMenu(hMenu, MF_STRING, ID_LONG, _T("Same\tCtrl+K"));
    ::AppendMenu(hMenu, MF_POPUP, (UINT_PTR)hSub, _T("Sub"));
    ::AppendMenu(hMenu, MF_STRING, ID_COLUMN2, _T("Frame's image"));
    ::SetMenuDefaultItem(hMenu, ID_DEFAULT, FALSE);
    pFrame->idImageByFrame = ID_COLUMN2;
    g_bMenuShadows = FALSE;
    CRect rectFrame = WindowRect(pFrame);
    CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(rectFrame.left + 100, rectFrame.top + 60), hMenu);
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    // the popup skips the first move; the cursor stays off the items
    MoveTo(CPoint(rectFrame.right - 20, rectFrame.bottom - 20), 60);
    PumpMessages(60);
    orvisk_test::SaveWindowPng(pPopup->GetSafeHwnd(), "popup_menu_items");

    const COLORREF clrText = g_razpGlobalData.clrWindowText;
    const COLORREF clrShadow = g_razpGlobalData.clrBarShadow;
    const COLORREF clrLight = g_razpGlobalData.clrBarHighlight;
    LOGBRUSH lb;
    g_razpGlobalData.brLight.GetLogBrush(&lb);
    // The image column: 2 + 16 + 2 pixels from the left; its box one wider
    // on each side and one shorter at the top and bottom.
    const int xColumn = 2, cxColumn = 18;
    auto item = [&](UINT id) { return CItemPixels(pPopup, ItemIndex(pPopup, id)); };

    const CItemPixels image = item(ID_NEW);
    const int yImage = (image.Height() - 15) / 2;
    EXPECT_EQ(image.At(xColumn + 9, image.Height() / 2), kImageColors[0]);
    EXPECT_NE(image.At(xColumn - 1, image.Height() / 2), clrShadow);  // no box

    const CItemPixels checkedImage = item(ID_OPEN);
    EXPECT_EQ(checkedImage.At(xColumn + 9, checkedImage.Height() / 2), kImageColors[1]);
    EXPECT_EQ(checkedImage.At(xColumn - 1, checkedImage.Height() / 2), clrShadow);   // sunken box
    EXPECT_EQ(checkedImage.At(xColumn + cxColumn, checkedImage.Height() / 2), clrLight);
    EXPECT_EQ(checkedImage.At(xColumn + 1, yImage), lb.lbColor);                 // light fill
    EXPECT_EQ(checkedImage.Count(clrText, 0, xColumn + cxColumn + 1), 0);         // no check mark

    // Check and radio marks without an image: different glyphs in the column.
    const CItemPixels checked = item(ID_CHECKED);
    const CItemPixels radio = item(ID_RADIO);
    const int nCheckInk = checked.Count(clrText, 0, xColumn + cxColumn);
    EXPECT_GT(nCheckInk, 4);
    EXPECT_GT(radio.Count(clrText, 0, xColumn + cxColumn), 4);
    int nDiffer = 0;
    for (int y = 0; y < checked.Height(); y++)
        for (int x = 0; x < xColumn + cxColumn; x++)
            nDiffer += (checked.At(x, y) == clrText) != (radio.At(x, y) == clrText);
    EXPECT_GT(nDiffer, 2);

    // A disabled item: grey text over its embossed copy.
    const CItemPixels grayed = item(ID_GRAYED);
    EXPECT_GT(grayed.Count(g_razpGlobalData.clrGrayText, xColumn + cxColumn, grayed.Width()), 10);
    EXPECT_GT(grayed.Count(g_razpGlobalData.clrBtnHighlight, xColumn + cxColumn, grayed.Width()), 10);
    EXPECT_EQ(grayed.Count(clrText, 0, grayed.Width()), 0);

    // The default item is drawn in another (the bold) font than the same
    // label of an item that is not the default.
    const CItemPixels bold = item(ID_DEFAULT);
    const CItemPixels regular = item(ID_LONG);
    const int xKeys = regular.Width() / 2;
    int nFontDiffers = 0;
    for (int y = 0; y < bold.Height(); y++)
        for (int x = xColumn + cxColumn + 1; x < xKeys; x++)
            nFontDiffers += bold.At(x, y) != regular.At(x, y);
    EXPECT_GT(nFontDiffers, 10);

    // The shortcut is right-aligned, ending the glyph width + 3 before the
    // right edge; the submenu's arrow lies in that last part.
    const int xGlyphs = regular.Width() - CRAZPMenuGlyphs::Size().cx - 3;
    EXPECT_GT(regular.Count(clrText, xKeys, regular.Width()), 10);
    EXPECT_LT(regular.Rightmost(clrText), xGlyphs);
    EXPECT_GE(regular.Rightmost(clrText), xGlyphs - 4);
    const CItemPixels sub = item((UINT)-1);
    // The arrow is a glyph of the symbol font, drawn smoothed.
    EXPECT_GT(sub.CountNear(clrText, xGlyphs, sub.Width(), 240), 3);
    EXPECT_EQ(regular.CountNear(clrText, xGlyphs, regular.Width(), 240), 0);

    // The frame draws the image of an item that has none.
    const CItemPixels byFrame = item(ID_COLUMN2);
    EXPECT_EQ(byFrame.At(xColumn + 9, byFrame.Height() / 2), pFrame->clrLogo);
    EXPECT_EQ(checked.Count(pFrame->clrLogo, 0, checked.Width()), 0);

    // Highlighted, an item with an image gets a raised box and the text part
    // the highlight.
    Key(VK_HOME);
    ASSERT_EQ(pPopup->GetMenuBar()->m_iHighlighted, ItemIndex(pPopup, ID_NEW));
    PumpMessages(60);
    const CItemPixels hot = item(ID_NEW);
    EXPECT_EQ(hot.At(xColumn - 1, hot.Height() / 2), clrLight);
    EXPECT_EQ(hot.At(xColumn + cxColumn, hot.Height() / 2), clrShadow);
    EXPECT_EQ(hot.At(hot.Width() - 3, hot.Height() / 2), g_razpGlobalData.clrHighlight);

    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(20);
    pManager->ClearAllCmdImages();
    CRAZPToolBar::m_Images.Clear();
}

TEST_F(PopupWindowTest, SeparatorsRunAcrossTheMenu)
{
    g_bMenuShadows = FALSE;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_NEW, _T("&New item with a long label"));
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_STRING, ID_OPEN, _T("&Open"));
    const CRect rectFrame = WindowRect(pFrame);
    CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(rectFrame.left + 100, rectFrame.top + 60), hMenu);
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    MoveTo(CPoint(rectFrame.right - 20, rectFrame.bottom - 20), 60);
    PumpMessages(60);
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_EQ(pBar->GetCount(), 3);
    CRect rectSep = pBar->GetButton(1)->m_rect;
    CRect rectClient;
    pBar->GetClientRect(rectClient);
    // The separator spans the menu but for its insets...
    EXPECT_GT(rectSep.Width(), rectClient.Width() * 2 / 3);
    pBar->ClientToScreen(rectSep);
    // ...and is drawn as two lines, dark over light, along its whole width.
    const int yLine = rectSep.top + rectSep.Height() / 2 - 1;
    int nDark = 0, nLight = 0;
    for (int x = rectSep.left; x < rectSep.right; x++) {
        nDark += ScreenPixel(CPoint(x, yLine)) == g_razpGlobalData.clrBarShadow;
        nLight += ScreenPixel(CPoint(x, yLine + 1)) == g_razpGlobalData.clrBarHighlight;
    }
    EXPECT_GE(nDark, rectSep.Width() - 2);
    EXPECT_GE(nLight, rectSep.Width() - 2);
    // Not a short vertical tick: the rows above and below are the menu's.
    EXPECT_NE(ScreenPixel(CPoint(rectSep.CenterPoint().x, yLine - 2)), g_razpGlobalData.clrBarShadow);
    EXPECT_NE(ScreenPixel(CPoint(rectSep.CenterPoint().x, yLine + 3)), g_razpGlobalData.clrBarShadow);
    pPopup->SendMessage(WM_CLOSE);
}

TEST_F(PopupWindowTest, TallMenuScrollsWithButtonsAndWheel)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < kBigCount; i++)
    {
        CString str;
        str.Format(_T("Item %d"), i);
        ::AppendMenu(hMenu, MF_STRING, ID_BIG_FIRST + i, str);
    }
    CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(200, 50), hMenu);
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    const CRect rectWork = WorkArea(CPoint(200, 50));
    const CRect rect = WindowRect(pPopup);
    EXPECT_TRUE(pPopup->IsScrollable());
    EXPECT_TRUE(pPopup->IsWindowVisible());
    EXPECT_EQ(ScreenPixel(CPoint(rect.left + 5, rect.top)), g_razpGlobalData.clrBarLight) << rect.left << "," << rect.top << " " << rect.Width();
    EXPECT_EQ(rect.bottom - pPopup->GetShadowSize(), rectWork.bottom);
    EXPECT_TRUE(pPopup->m_rectScrollUp.IsRectEmpty());
    ASSERT_FALSE(pPopup->m_rectScrollDn.IsRectEmpty());
    EXPECT_FALSE(pPopup->CanScrollUp());
    EXPECT_TRUE(pPopup->CanScrollDown());

    // Holding the cursor on the scroll-down button scrolls.
    CRect rectDn = pPopup->m_rectScrollDn;
    pPopup->ClientToScreen(rectDn);
    MoveTo(rectDn.CenterPoint(), 10);
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pBar->GetOffset() >= 3; }, 5000,
                                       [] { orvisk_test::DispatchPending(); }));
    EXPECT_FALSE(pPopup->m_rectScrollUp.IsRectEmpty())
        << pPopup->IsScrollable() << " " << pBar->GetOffset() << " " << pPopup->m_rectScrollDn.top << " "
        << pPopup->m_nMenuBarHeight;
    MoveTo(CPoint(rect.left + 20, rect.top + 80));  // off the button: it stops
    PumpMessages(200);
    const int nOffset = pBar->GetOffset();
    PumpMessages(200);
    EXPECT_EQ(pBar->GetOffset(), nOffset);

    // The wheel: one row per 120 units, only for the active popup.
    ASSERT_EQ(g_pActivePopupMenu, pPopup);
    pPopup->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-240), 0);
    EXPECT_EQ(pBar->GetOffset(), nOffset + 2);
    pPopup->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(pBar->GetOffset(), nOffset + 1);
    g_pActivePopupMenu = NULL;
    pPopup->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(pBar->GetOffset(), nOffset + 1);
    g_pActivePopupMenu = pPopup;

    // End highlights the last item and scrolls towards it; held on the
    // scroll-down button, the menu scrolls to its end, where the button goes.
    Key(VK_END);
    PumpMessages(30);
    EXPECT_EQ(pBar->m_iHighlighted, kBigCount - 1);
    EXPECT_GT(pBar->GetOffset(), nOffset + 100);
    if (pPopup->CanScrollDown())
    {
        rectDn = pPopup->m_rectScrollDn;
        pPopup->ClientToScreen(rectDn);
        MoveTo(rectDn.CenterPoint(), 10);
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return !pPopup->CanScrollDown(); }, 10000,
                                           [] { orvisk_test::DispatchPending(); }));
    }
    PumpMessages(200);
    EXPECT_TRUE(pPopup->m_rectScrollDn.IsRectEmpty());
    EXPECT_FALSE(pPopup->m_rectScrollUp.IsRectEmpty());
    CRect rectLast = pBar->GetButton(kBigCount - 1)->m_rect;
    CRect rectBarClient;
    pBar->GetClientRect(rectBarClient);
    // Scrolling ends once less than a row is left below.
    EXPECT_LE(rectLast.bottom, rectBarClient.bottom + pBar->GetRowHeight());
    pPopup->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages(50);
    // The shadow reaches below the screen: the picture is cut to it.
    CRect rectShot = WindowRect(pPopup);
    rectShot.bottom = std::min<LONG>(rectShot.bottom, ::GetSystemMetrics(SM_CYSCREEN));
    orvisk_test::SaveScreenPng(rectShot, "popup_scrolling");
}

TEST_F(PopupWindowTest, AnimationsEndWithTheFinalPicture)
{
    // The picture of the popup without animation.
    const CPoint ptAnchor(160, 140);
    CRAZPPopupMenu* pPopup = OpenPopup(pFrame, ptAnchor, BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    PumpMessages(100);
    const CRect rect = WindowRect(pPopup);
    orvisk_test::SaveScreenPng(rect, "popup_anim_reference");
    std::vector<COLORREF> reference;
    HDC hdc = ::GetDC(NULL);
    for (int y = rect.top; y < rect.bottom - pPopup->GetShadowSize(); y += 3)
        for (int x = rect.left; x < rect.right - pPopup->GetShadowSize(); x += 3)
            reference.push_back(::GetPixel(hdc, x, y));
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(60);

    for (int nType : { 1, 2, 3 })
    {
        g_nAnimationType = nType;
        pPopup = OpenPopup(pFrame, ptAnchor, BuildSmallMenu());
        ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
        ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPopup->m_bAnimationIsDone == TRUE; }, 5000,
                                           [] { orvisk_test::DispatchPending(); }))
            << nType;
        PumpMessages(100);
        EXPECT_GE(pPopup->m_iFadePercent, 0);
        EXPECT_LE(pPopup->m_iFadePercent, 100);
        EXPECT_EQ(WindowRect(pPopup), rect) << nType;
        size_t k = 0, nDiffer = 0;
        for (int y = rect.top; y < rect.bottom - pPopup->GetShadowSize(); y += 3)
            for (int x = rect.left; x < rect.right - pPopup->GetShadowSize(); x += 3)
                nDiffer += ::GetPixel(hdc, x, y) != reference[k++];
        EXPECT_EQ(nDiffer, 0u) << nType;
        if (nDiffer != 0)
            orvisk_test::SaveScreenPng(rect, "popup_anim_" + std::to_string(nType));
        pPopup->SendMessage(WM_CLOSE);
        PumpMessages(60);
    }
    ::ReleaseDC(NULL, hdc);
    g_nAnimationType = 0;
}

TEST_F(PopupWindowTest, AnimationTypeFollowsTheSystemAndLowColour)
{
    const BOOL bFade = g_razpGlobalData.bMenuFadeEffect;
    const BOOL bAnim = g_razpGlobalData.bMenuAnimation;
    g_nAnimationType = 999;
    g_razpGlobalData.bMenuFadeEffect = TRUE;
    EXPECT_EQ(CRAZPPopupMenu::GetAnimationType(), 3);
    g_razpGlobalData.bMenuFadeEffect = FALSE;
    g_razpGlobalData.bMenuAnimation = TRUE;
    EXPECT_EQ(CRAZPPopupMenu::GetAnimationType(), 2);
    g_razpGlobalData.bMenuAnimation = FALSE;
    EXPECT_EQ(CRAZPPopupMenu::GetAnimationType(), 0);

    // Fade at 8 bits per pixel switches animation off for good.
    g_nAnimationType = 3;
    const int nBits = g_razpGlobalData.nBitsPerPixel;
    g_razpGlobalData.nBitsPerPixel = 8;
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    g_razpGlobalData.nBitsPerPixel = nBits;
    EXPECT_EQ(g_nAnimationType, 0);
    EXPECT_TRUE(pPopup->m_bAnimationIsDone);
    delete pPopup;
    g_razpGlobalData.bMenuFadeEffect = bFade;
    g_razpGlobalData.bMenuAnimation = bAnim;
}

TEST_F(PopupWindowTest, ChainsOfCommandsAndEscapesLeaveNothingBehind)
{
    for (int i = 0; i < 200; i++)
    {
        CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(150, 100), BuildTestMenu());
        ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
        const HWND hwnd = pPopup->GetSafeHwnd();
        Key('C');  // Colors
        Key('S');  // Shades
        Key('E');  // Deeper
        if (i % 2 == 0)
        {
            Key('B');  // Black: the command runs, the chain goes
        }
        else
        {
            for (int k = 0; k < 4; k++)
                Key(VK_ESCAPE);
        }
        PumpMessages(5);
        ASSERT_FALSE(::IsWindow(hwnd)) << i;
    }
    PumpMessages(30);
    EXPECT_EQ(pFrame->Count(ID_BLACK), 100);
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(CountThreadWindows(), nWindowsBefore);
}

// The screen point of a popup's item.
CPoint ItemOnScreen(CRAZPPopupMenu* pPopup, int iItem)
{
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    CRect rect = pBar->GetButton(iItem)->Rect();
    pBar->ClientToScreen(rect);
    return rect.CenterPoint();
}

// The mouse rests on a submenu's item until the submenu opens, then on
// another item until the delay closes it, its item letting it go; the
// frame's handler of the parent popup's showing again fills the parent anew,
// which takes that item away: the closing submenu goes without reaching back
// to it (the checking heap fills what is freed).
TEST_F(PopupWindowTest, ASubmenuWhoseItemTheShowingHandlerRemovesAsItClosesGoesWithoutIt)
{
    CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(150, 100), BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    const int iColors = ItemIndexByText(pPopup, _T("&Colors"));
    const int iNew = ItemIndex(pPopup, ID_NEW);
    ASSERT_GE(iColors, 0);
    ASSERT_GE(iNew, 0);
    const CPoint ptColors = ItemOnScreen(pPopup, iColors);
    const CPoint ptNew = ItemOnScreen(pPopup, iNew);
    orvisk_test::MoveCursorTo(CPoint(ptColors.x - 3, ptColors.y));
    PumpMessages(20);
    orvisk_test::MoveCursorTo(ptColors);
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return g_pActivePopupMenu != NULL && g_pActivePopupMenu != pPopup; },
                                       orvisk_test::kEffectLimitMs));
    const HWND hwndSub = g_pActivePopupMenu->GetSafeHwnd();

    int nRefilled = 0;
    pFrame->onShowing = [&](CRAZPPopupMenu* pShowing) {
        if (pShowing != pPopup || nRefilled > 0 || !::IsWindow(hwndPopup))
            return;
        nRefilled++;
        HMENU hMenu = BuildSmallMenu();
        pPopup->GetMenuBar()->ImportFromMenu(hMenu, TRUE);
        ::DestroyMenu(hMenu);
    };
    // A fault inside a message the system sends may end its handler
    // quietly: it is counted.
    orvisk_test::FaultCounter faults;
    orvisk_test::MoveCursorTo(CPoint(ptNew.x - 3, ptNew.y));
    PumpMessages(20);
    orvisk_test::MoveCursorTo(ptNew);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hwndSub); }, orvisk_test::kEffectLimitMs));
    pFrame->onShowing = nullptr;
    EXPECT_EQ(nRefilled, 1);
    if (::IsWindow(hwndPopup))
        ::SendMessage(hwndPopup, WM_CLOSE, 0, 0);
    PumpMessages(30);
    EXPECT_EQ(faults.Faults(), 0);
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    EXPECT_EQ(CountThreadWindows(), nWindowsBefore);
}

TEST_F(PopupWindowTest, ApplicationSwitchClosesUnlessACommandRuns)
{
    CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(150, 100), BuildSmallMenu());
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    const HWND hwnd = pPopup->GetSafeHwnd();
    pPopup->GetMenuBar()->m_bIsRunningCommand = TRUE;
    pPopup->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    PumpMessages(20);
    EXPECT_TRUE(::IsWindow(hwnd));
    pPopup->GetMenuBar()->m_bIsRunningCommand = FALSE;
    pPopup->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    PumpMessages(20);
    EXPECT_FALSE(::IsWindow(hwnd));
}

// The tooltip control of a popup's items is made when the mouse first moves
// over them; a hovered item then shows its tip as before.
TEST_F(PopupWindowTest, TheItemsTooltipIsMadeOnTheFirstMouseMoveAndShowsTheTip)
{
    pFrame->idTip = ID_OPEN;
    pFrame->strTip = _T("Opens a file");
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_NEW, _T("&New"));
    ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
    ::AppendMenu(hMenu, MF_STRING, ID_OPEN, _T("&Open"));
    ::AppendMenu(hMenu, MF_STRING, ID_CHECKED, _T("&Checked"));
    orvisk_test::MoveCursorTo(CPoint(20, 20));
    PumpMessages(30);
    CRAZPPopupMenu* pPopup = OpenPopup(pFrame, CPoint(200, 150), hMenu);
    ASSERT_NE(pPopup, (CRAZPPopupMenu*)NULL);
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    EXPECT_EQ(pBar->m_pToolTip, (CToolTipCtrl*)NULL);
    EXPECT_EQ(pBar->m_nTooltipsCount, 0);

    // The bar pre-translates its messages, as the framework's loop lets it.
    auto pumpOnce = [pBar] {
        orvisk_test::DispatchPending([pBar](MSG* pMsg) {
            return pMsg->hwnd == pBar->GetSafeHwnd() && pBar->PreTranslateMessage(pMsg);
        });
    };
    const CPoint pt = ItemPoint(pPopup, ItemIndex(pPopup, ID_OPEN));
    orvisk_test::MoveCursorTo(pt);
    orvisk_test::PumpFor(60, pumpOnce);
    ASSERT_NE(pBar->m_pToolTip, (CToolTipCtrl*)NULL);
    ASSERT_TRUE(::IsWindow(pBar->m_pToolTip->GetSafeHwnd()));
    // A tool for each item but the separator.
    EXPECT_EQ(pBar->m_pToolTip->GetToolCount(), 3);
    EXPECT_EQ(pBar->m_nTooltipsCount, 3);
    CToolTipCtrl* pTip = pBar->m_pToolTip;

    orvisk_test::MoveCursorTo(pt + CPoint(1, 0));
    HWND hwndShown = NULL;
    ASSERT_TRUE(orvisk_test::PumpUntil(
        [&] {
            hwndShown = ::IsWindowVisible(pTip->GetSafeHwnd()) ? pTip->GetSafeHwnd() : NULL;
            return hwndShown != NULL;
        },
        5000, pumpOnce));
    TCHAR szText[64] = {};
    ::GetWindowText(hwndShown, szText, 63);
    EXPECT_STREQ(szText, _T("Opens a file"));
    // Later moves keep the one control.
    orvisk_test::MoveCursorTo(pt + CPoint(2, 0));
    orvisk_test::PumpFor(60, pumpOnce);
    EXPECT_EQ(pBar->m_pToolTip, pTip);
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(30);
    ::DestroyMenu(hMenu);
}

}  // namespace
