// Docking panes of a toolkit MDI frame that shows MDI tabs: a pane becomes an
// MDI tabbed document and goes back to its place, its child's closing hides
// it (not so the frame's), a failed child creation leaves it alone, tabs and
// whole tabbed bars convert, the centre smart-docking marker over the MDI
// area converts a dragged pane, and a saved layout brings such a pane back
// as a document.
#include "RAZPContextMenuManager.h"
#include "RAZPMDIChildWnd.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPMainClientAreaWnd.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPTabWnd.h"
#include "RAZPWorkspaceManager.h"
#include "pane_test_host.h"
#include "screenshot.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace pane_test;

const LPCTSTR kProfile = _T("Software\\OrviskTests\\DockMdi\\");

// An MDI frame whose panes may become documents; it records, as its object
// goes, whether its dock manager still listed a pane as a hidden document.
class CDockMdiFrame : public CRAZPMDIFrameWnd
{
public:
    BOOL GetMDIOptionFlag() const override { return TRUE; }
    void PostNcDestroy() override
    {
        if (m_pHiddenAtEnd != NULL)
            *m_pHiddenAtEnd = (int)m_dockManager.m_lstMDITabbedBars.GetCount();
        CRAZPMDIFrameWnd::PostNcDestroy();
    }
    int* m_pHiddenAtEnd = NULL;
};

// A workspace of the data version that stores docked bars' IDs with MDI tabs.
class CWorkspace92 : public CRAZPWorkspaceManager
{
public:
    CWorkspace92()
    {
        m_nVersionMajor = 9;
        m_nVersionMinor = 2;
    }
};

// Answers every WM_MDICREATE with failure (the MDI client's own procedure
// follows for everything else).
WNDPROC g_pfnClientProc = NULL;
LRESULT CALLBACK RefuseMdiCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MDICREATE)
        return 0;
    return ::CallWindowProc(g_pfnClientProc, hwnd, message, wParam, lParam);
}

// Chooses the tabbed-document command of every menu it is asked to track,
// noting that item's state.
class CChoosingMenuManager : public CRAZPContextMenuManager
{
public:
    UINT TrackPopupMenu(HMENU hMenu, int, int, CWnd*, BOOL) override
    {
        m_states.push_back(::GetMenuState(hMenu, RAZP_ID_DOCKMENU_TABBED, MF_BYCOMMAND));
        return RAZP_ID_DOCKMENU_TABBED;
    }
    std::vector<UINT> m_states;
};

std::vector<std::string> TabLabels(CRAZPBaseTabWnd& tabs)
{
    std::vector<std::string> labels;
    for (int i = 0; i < tabs.GetTabsNum(); i++)
    {
        CString str;
        tabs.GetTabLabel(i, str);
        labels.push_back((LPCTSTR)str);
    }
    return labels;
}

std::string Str(const CRect& rect)
{
    char sz[80];
    snprintf(sz, sizeof(sz), "(%ld,%ld)-(%ld,%ld)", (long)rect.left, (long)rect.top, (long)rect.right, (long)rect.bottom);
    return sz;
}

CRect ClientOnScreen(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetClientRect(rect);
    pWnd->ClientToScreen(rect);
    return rect;
}

class MdiDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\DockMdi"));
        m_pFrame = CreateFrame();
        ASSERT_NE(m_pFrame, (CDockMdiFrame*)NULL);
    }
    void TearDown() override
    {
        g_pWorkspaceManager = m_pOldWorkspace;
        if (GetCapture() != NULL)
            ReleaseLeft();
        for (CDockMdiFrame* pFrame : {m_pFrame, m_pOther})
            if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
                pFrame->DestroyWindow();
        PumpMessages(30);
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\DockMdi"));
    }

    // A frame with MDI tabs on and two panes docked on the left: 401 above
    // 402 in one tree.
    CDockMdiFrame* CreateFrame()
    {
        CDockMdiFrame* pFrame = new CDockMdiFrame;
        if (!pFrame->Create(NULL, _T("MDI docking"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 40, 760, 560)))
            return NULL;
        orvisk_test::Activate(pFrame->GetSafeHwnd());
        pFrame->EnableDocking(CBRS_ALIGN_ANY);
        CRAZPMDITabSettings settings;
        pFrame->GetClientArea().SetTabsMode(TRUE, settings);
        for (UINT nID : {401u, 402u})
        {
            CTestPane* pPane = CreatePane(pFrame, nID, CSize(180, 160), TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                                          RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART);
            if (pPane == NULL)
                return NULL;
            if (nID == 401)
                pFrame->DockControlBar(pPane);
            else
                pPane->DockNextTo(Pane(pFrame, 401), CBRS_ALIGN_BOTTOM);
        }
        pFrame->RecalcLayout();
        PumpMessages(40);
        return pFrame;
    }
    static CTestPane* Pane(CDockMdiFrame* pFrame, UINT nID)
    {
        return static_cast<CTestPane*>(
            DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pFrame->GetDockManager()->FindBarByID(nID, TRUE)));
    }
    CTestPane* Pane(UINT nID) { return Pane(m_pFrame, nID); }
    CRAZPTabWnd& Tabs() { return m_pFrame->GetClientArea().GetTabWnd(); }
    // A new pane 403 made a tab of the pane: both in one tabbed bar.
    void TabbedPair(CTestPane* pFirst, CTestPane*& pTab, CRAZPBaseTabbedBar*& pTabbed)
    {
        pTab = CreatePane(m_pFrame, 403, CSize(150, 150));
        ASSERT_NE(pTab, (CTestPane*)NULL);
        ASSERT_NE(pTab->AttachToTabbedBar(pFirst, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
        PumpMessages(30);
        pTabbed = RAZPTabbedBarOf(pTab);
        ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
        ASSERT_EQ(pTabbed->GetTabsNum(), 2);
    }
    BOOL IsHiddenDocument(CWnd* pPane)
    {
        return m_pFrame->GetDockManager()->m_lstMDITabbedBars.Find(pPane->GetSafeHwnd()) != NULL;
    }
    // The MDI child hosting the pane, or NULL.
    static CRAZPMDIChildWnd* HostOf(CWnd* pPane)
    {
        CRAZPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, pPane->GetParent());
        return pChild != NULL && pChild->GetTabbedControlBar() == pPane ? pChild : NULL;
    }
    // The pane made a document by its own conversion; its MDI child or NULL.
    static CRAZPMDIChildWnd* MakeDocument(CTestPane* pPane)
    {
        pPane->ConvertToTabbedDocument(TRUE);
        PumpMessages(30);
        return HostOf(pPane);
    }
    // The pane is a document: hosted, without caption, filling its child,
    // labelled on the MDI tabs by its title.
    void ExpectDocument(CTestPane* pPane)
    {
        CRAZPMDIChildWnd* pChild = HostOf(pPane);
        ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
        EXPECT_TRUE(pPane->IsMDITabbed());
        EXPECT_TRUE(pPane->IsWindowVisible());
        EXPECT_EQ(pPane->GetCaptionHeight(), 0);
        EXPECT_EQ(Str(WindowRect(pPane)), Str(ClientOnScreen(pChild)));
        CString strTitle;
        pPane->GetWindowText(strTitle);
        const int iTab = Tabs().GetTabFromHwnd(pChild->GetSafeHwnd());
        ASSERT_GE(iTab, 0);
        EXPECT_EQ(TabLabels(Tabs())[iTab], std::string((LPCTSTR)strTitle));
        EXPECT_FALSE(IsHiddenDocument(pPane));
    }

    CDockMdiFrame* m_pFrame = NULL;
    CDockMdiFrame* m_pOther = NULL;
    CRAZPWorkspaceManager* m_pOldWorkspace = g_pWorkspaceManager;
};

// The two ways into a document: the frame's and the pane's.
class MdiDockRoundTrip : public MdiDockTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(MdiDockRoundTrip, APaneBecomesADocumentAndReturnsToItsPlace)
{
    CTestPane* pPane = Pane(401);
    CTestPane* pOther = Pane(402);
    ASSERT_TRUE(pPane != NULL && pOther != NULL);
    const CRect rectBefore = WindowRect(pPane);
    const CRect rectOtherBefore = WindowRect(pOther);
    const int nCaption = pPane->GetCaptionHeight();
    ASSERT_GT(nCaption, 0);
    ASSERT_TRUE(pPane->CanBeTabbedDocument());

    if (GetParam())
        pPane->ConvertToTabbedDocument(TRUE);
    else
        ASSERT_NE(m_pFrame->DockBarAsMDIChild(pPane), (CRAZPMDIChildWnd*)NULL);
    PumpMessages(40);
    ASSERT_NO_FATAL_FAILURE(ExpectDocument(pPane));
    CRAZPMDIChildWnd* pChild = HostOf(pPane);
    // The other pane of the tree takes the space.
    EXPECT_GT(WindowRect(pOther).Height(), rectOtherBefore.Height());
    orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), GetParam() ? "mdi_pane_document_by_pane"
                                                                   : "mdi_pane_document_by_frame");

    const HWND hwndChild = pChild->GetSafeHwnd();
    EXPECT_TRUE(m_pFrame->UndockBarFromMDIChild(pChild));
    PumpMessages(40);
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_FALSE(pPane->IsMDITabbed());
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_FALSE(pPane->IsFloating());
    EXPECT_EQ(pPane->GetCaptionHeight(), nCaption);
    // Back above the other pane of its tree, with its share of the tree in
    // whole percent.
    const CRect rectAfter = WindowRect(pPane);
    const CRect rectOtherAfter = WindowRect(pOther);
    const int nTolerance = (rectOtherBefore.bottom - rectBefore.top) / 100 + 1;
    EXPECT_EQ(pPane->GetDefaultSlider(), pOther->GetDefaultSlider());
    EXPECT_EQ(Str(CRect(rectAfter.TopLeft(), CSize(rectAfter.Width(), 0))),
              Str(CRect(rectBefore.TopLeft(), CSize(rectBefore.Width(), 0))));
    EXPECT_LE(std::abs(rectAfter.bottom - rectBefore.bottom), nTolerance);
    EXPECT_EQ(rectOtherAfter.top - rectAfter.bottom, rectOtherBefore.top - rectBefore.bottom);
    EXPECT_EQ(rectOtherAfter.bottom, rectOtherBefore.bottom);
    EXPECT_FALSE(IsHiddenDocument(pPane));
    EXPECT_EQ(Tabs().GetTabsNum(), 0);
}

INSTANTIATE_TEST_SUITE_P(ByFrameAndByPane, MdiDockRoundTrip, ::testing::Bool());

TEST_F(MdiDockTest, ThePanesMenuMakesItADocumentAndTakesItBack)
{
    CChoosingMenuManager manager;
    g_pContextMenuManager = &manager;
    CTestPane* pPane = Pane(401);
    const CRect rectBefore = WindowRect(pPane);
    EXPECT_TRUE(pPane->ShowDockingStateMenu(rectBefore.left + 20, rectBefore.top + 5));
    PumpMessages(30);
    const BOOL bDocument = HostOf(pPane) != NULL;
    CRAZPMDIChildWnd* pChild = HostOf(pPane);
    const HWND hwndChild = pChild != NULL ? pChild->GetSafeHwnd() : NULL;
    if (bDocument)
    {
        EXPECT_TRUE(pPane->ShowDockingStateMenu(rectBefore.left + 20, rectBefore.top + 5));
    }
    PumpMessages(30);
    g_pContextMenuManager = NULL;
    ASSERT_TRUE(bDocument);
    ASSERT_EQ(manager.m_states.size(), 2u);
    EXPECT_EQ(manager.m_states[0] & (MF_GRAYED | MF_DISABLED | MF_CHECKED), 0u);
    EXPECT_EQ(manager.m_states[1] & (MF_GRAYED | MF_DISABLED | MF_CHECKED), (UINT)MF_CHECKED);
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_FALSE(pPane->IsMDITabbed());
    EXPECT_EQ(pPane->GetParent(), (CWnd*)m_pFrame);
    EXPECT_EQ(WindowRect(pPane).left, rectBefore.left);
    EXPECT_EQ(WindowRect(pPane).top, rectBefore.top);
}

TEST_F(MdiDockTest, ClosingTheDocumentHidesThePaneAndShowingItOpensANewDocument)
{
    CTestPane* pPane = Pane(401);
    CRAZPMDIChildWnd* pChild = MakeDocument(pPane);
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);

    pChild->SendMessage(WM_CLOSE);
    PumpMessages(40);
    EXPECT_EQ(pPane->GetParent(), (CWnd*)m_pFrame);
    EXPECT_FALSE(pPane->IsWindowVisible());
    EXPECT_TRUE(pPane->IsMDITabbed());
    EXPECT_TRUE(IsHiddenDocument(pPane));
    EXPECT_EQ(Tabs().GetTabsNum(), 0);

    // Shown again: a document again.
    pPane->ShowControlBar(TRUE, FALSE, TRUE);
    PumpMessages(40);
    ASSERT_NO_FATAL_FAILURE(ExpectDocument(pPane));
    EXPECT_EQ(Tabs().GetTabsNum(), 1);

    // Hidden: its child closes.
    const HWND hwndChild = HostOf(pPane)->GetSafeHwnd();
    pPane->ShowControlBar(FALSE, FALSE, FALSE);
    PumpMessages(40);
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_FALSE(pPane->IsWindowVisible());
    EXPECT_TRUE(IsHiddenDocument(pPane));
}

// A document pane destroyed (and deleted with its window) closes its child
// by a posted message: until that arrives the child must not hold the
// deleted pane, which its size changes and its own end would read.
TEST_F(MdiDockTest, ADestroyedDocumentPaneLeavesItsChildAtOnceAndTheChildCloses)
{
    CTestPane* pPane = Pane(401);
    CRAZPMDIChildWnd* pChild = MakeDocument(pPane);
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    const HWND hwndChild = pChild->GetSafeHwnd();

    pPane->DestroyWindow();
    ASSERT_TRUE(::IsWindow(hwndChild));
    EXPECT_EQ(pChild->GetTabbedControlBar(), (CRAZPDockingControlBar*)NULL);
    EXPECT_EQ(pChild->GetHostedBarID(), -1);
    PumpMessages(40);
    EXPECT_FALSE(::IsWindow(hwndChild));
    EXPECT_EQ(Tabs().GetTabsNum(), 0);
    EXPECT_EQ(m_pFrame->GetDockManager()->m_lstMDITabbedBars.GetCount(), 0);
}

TEST_F(MdiDockTest, ClosingTheFrameLeavesNoPaneInTheHiddenList)
{
    CTestPane* pPane = Pane(401);
    ASSERT_NE(m_pFrame->DockBarAsMDIChild(pPane), (CRAZPMDIChildWnd*)NULL);
    PumpMessages(30);
    ASSERT_FALSE(IsHiddenDocument(pPane));
    int nHidden = -1;
    m_pFrame->m_pHiddenAtEnd = &nHidden;
    m_pFrame->SendMessage(WM_CLOSE);
    PumpMessages(40);
    m_pFrame = NULL;
    EXPECT_EQ(nHidden, 0);
}

TEST_F(MdiDockTest, AChildThatCannotBeCreatedLeavesThePaneWhereItWas)
{
    CTestPane* pPane = Pane(401);
    const CRect rectBefore = WindowRect(pPane);
    const long nObjects = OrvGetLiveWindowObjectCount();
    g_pfnClientProc = (WNDPROC)::SetWindowLongPtr(m_pFrame->m_hWndMDIClient, GWLP_WNDPROC, (LONG_PTR)RefuseMdiCreate);
    CRAZPMDIChildWnd* pChild = m_pFrame->DockBarAsMDIChild(pPane);
    ::SetWindowLongPtr(m_pFrame->m_hWndMDIClient, GWLP_WNDPROC, (LONG_PTR)g_pfnClientProc);
    EXPECT_EQ(pChild, (CRAZPMDIChildWnd*)NULL);
    PumpMessages(30);
    EXPECT_EQ(OrvGetLiveWindowObjectCount(), nObjects);
    EXPECT_EQ(pPane->GetParent(), (CWnd*)m_pFrame);
    EXPECT_FALSE(pPane->IsMDITabbed());
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_EQ(Str(WindowRect(pPane)), Str(rectBefore));
    EXPECT_EQ(pPane->GetCaptionHeight() > 0, true);
}

TEST_F(MdiDockTest, ATabBecomesADocumentAndReturnsAsATab)
{
    CTestPane* pFirst = Pane(401);
    CTestPane* pTab = NULL;
    CRAZPBaseTabbedBar* pTabbed = NULL;
    ASSERT_NO_FATAL_FAILURE(TabbedPair(pFirst, pTab, pTabbed));
    pTabbed->GetTabWnd()->SetActiveTab(pTabbed->GetTabWnd()->GetTabFromHwnd(pTab->GetSafeHwnd()));
    const CRect rectTabbed = WindowRect(pTabbed);

    // The tab asks its tabbed bar, which converts the active tab.
    pTab->ConvertToTabbedDocument(TRUE);
    PumpMessages(40);
    ASSERT_NO_FATAL_FAILURE(ExpectDocument(pTab));
    EXPECT_EQ(RAZPTabbedBarOf(pFirst), pTabbed);
    EXPECT_EQ(pTabbed->GetTabsNum(), 1);
    EXPECT_EQ(Str(WindowRect(pTabbed)), Str(rectTabbed));

    EXPECT_TRUE(m_pFrame->UndockBarFromMDIChild(HostOf(pTab)));
    PumpMessages(40);
    EXPECT_FALSE(pTab->IsMDITabbed());
    EXPECT_EQ(RAZPTabbedBarOf(pTab), pTabbed);
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
}

// A saved layout names a tab of a tabbed bar by its ID: the tab becomes the
// document and leaves its tabbed bar, to which it returns.
TEST_F(MdiDockTest, ATabOpenedByItsSavedIdBecomesADocumentAndLeavesItsTabbedBar)
{
    CTestPane* pFirst = Pane(401);
    CTestPane* pTab = NULL;
    CRAZPBaseTabbedBar* pTabbed = NULL;
    ASSERT_NO_FATAL_FAILURE(TabbedPair(pFirst, pTab, pTabbed));
    EXPECT_EQ(m_pFrame->GetDockManager()->FindBarByID(pTab->GetDlgCtrlID(), FALSE), pTab);

    CWnd* pChild = m_pFrame->DockBarAsMDIChildByID(pTab->GetDlgCtrlID());
    ASSERT_NE(pChild, (CWnd*)NULL);
    PumpMessages(40);
    ASSERT_NO_FATAL_FAILURE(ExpectDocument(pTab));
    EXPECT_EQ(RAZPTabbedBarOf(pFirst), pTabbed);
    EXPECT_EQ(pTabbed->GetTabsNum(), 1);
    EXPECT_LT(pTabbed->GetTabWnd()->GetTabFromHwnd(pTab->GetSafeHwnd()), 0);

    EXPECT_TRUE(m_pFrame->UndockBarFromMDIChild(HostOf(pTab)));
    PumpMessages(40);
    EXPECT_FALSE(pTab->IsMDITabbed());
    EXPECT_EQ(RAZPTabbedBarOf(pTab), pTabbed);
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
}

TEST_F(MdiDockTest, ATabbedBarConvertsEveryVisibleTabAndGoes)
{
    CTestPane* pFirst = Pane(401);
    CTestPane* pTab = NULL;
    CRAZPBaseTabbedBar* pTabbed = NULL;
    ASSERT_NO_FATAL_FAILURE(TabbedPair(pFirst, pTab, pTabbed));
    const HWND hwndTabbed = pTabbed->GetSafeHwnd();

    pTabbed->ConvertToTabbedDocument(FALSE);
    PumpMessages(40);
    ASSERT_NO_FATAL_FAILURE(ExpectDocument(pFirst));
    ASSERT_NO_FATAL_FAILURE(ExpectDocument(pTab));
    EXPECT_FALSE(::IsWindow(hwndTabbed));
    EXPECT_EQ(Tabs().GetTabsNum(), 2);
}

TEST_F(MdiDockTest, WithoutMdiTabsNothingConverts)
{
    CRAZPMDITabSettings settings;
    m_pFrame->GetClientArea().SetTabsMode(FALSE, settings);
    CTestPane* pPane = Pane(401);
    EXPECT_FALSE(pPane->CanBeTabbedDocument());
}

// The question is every control bar's, not only a docking pane's: a fixed
// bar of a frame that shows MDI tabs and takes bars as documents may become
// a tabbed document; without MDI tabs it may not.
TEST_F(MdiDockTest, AFixedBarMayBecomeATabbedDocumentOnlyWhileTheFrameShowsMdiTabs)
{
    CRAZPControlBar* pBar = new CRAZPControlBar;
    ASSERT_TRUE(pBar->Create(NULL, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 120, 26), m_pFrame, 0x4F0));
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_pFrame->GetDockManager()->AddControlBar(pBar);
    EXPECT_TRUE(pBar->CanBeTabbedDocument());
    CRAZPMDITabSettings settings;
    m_pFrame->GetClientArea().SetTabsMode(FALSE, settings);
    EXPECT_FALSE(pBar->CanBeTabbedDocument());
    m_pFrame->GetDockManager()->RemoveControlBar(pBar);
    pBar->DestroyWindow();
    delete pBar;
}

// A pane dragged by its caption over the MDI area: the central group stands
// over the area with its centre tab marker, and releasing on that marker
// makes the pane a document.
TEST_F(MdiDockTest, APaneDroppedOnTheCentreMarkerOverTheMdiAreaBecomesADocument)
{
    CTestPane* pPane = Pane(402);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    CRect rectMdi;
    ::GetWindowRect(m_pFrame->m_hWndMDIClient, rectMdi);
    const CPoint ptStart = PaneCaptionPoint(pPane, 40);
    const CPoint ptFloat = rectMdi.CenterPoint() + CSize(60, 60);
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptFloat, 10);
    MoveInSteps(ptFloat, ptFloat + CSize(10, 10), 3);
    ASSERT_TRUE(pPane->IsFloating());
    CRAZPSmartDockingManager* pSD = pManager->m_pSDManager;
    ASSERT_TRUE(pSD != NULL && pSD->IsStarted());
    ASSERT_TRUE(pSD->IsCentralGroupShown());
    ASSERT_TRUE(pSD->GetCentralGroup()->IsCentreTabOn());
    CRAZPSDCentralGroup* pGroup = pSD->GetCentralGroup();
    CRAZPSDCentralGroupMarker* pCentre = pGroup->GetMarker(RAZP_SDM_CENTRAL_TAB);
    ASSERT_TRUE(pCentre->IsVisible());
    // The group stands over the middle of the docking area.
    CRect rectInner = pManager->GetClientAreaBounds();
    m_pFrame->ClientToScreen(rectInner);
    CRect rectGroup = WindowRect(&pGroup->m_Wnd);
    EXPECT_LE(std::abs(rectGroup.CenterPoint().x - rectInner.CenterPoint().x), 1);
    EXPECT_LE(std::abs(rectGroup.CenterPoint().y - rectInner.CenterPoint().y), 1);

    const CPoint ptCentre = rectGroup.CenterPoint();
    MoveInSteps(ptFloat + CSize(10, 10), ptCentre, 8);
    ASSERT_EQ(pSD->GetHighlightedMarkerNo(), RAZP_SDM_CENTRAL_TAB);
    orvisk_test::SaveScreenPng(WindowRect(m_pFrame), "mdi_centre_marker_drag");
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    const HWND hwndMiniFrame = pMiniFrame->GetSafeHwnd();
    ReleaseLeft();
    PumpMessages(60);
    EXPECT_FALSE(pSD->IsStarted());
    EXPECT_FALSE(pGroup->IsShown());
    ASSERT_NO_FATAL_FAILURE(ExpectDocument(pPane));
    EXPECT_FALSE(::IsWindow(hwndMiniFrame));
    EXPECT_EQ(Tabs().GetTabsNum(), 1);
}

// The dock layout and the MDI arrangement saved with a pane as a document
// bring that pane back as a document in a fresh frame.
TEST_F(MdiDockTest, ASavedLayoutBringsThePaneBackAsADocument)
{
    static CWorkspace92 workspace;
    g_pWorkspaceManager = &workspace;
    CTestPane* pPane = Pane(402);
    ASSERT_NE(m_pFrame->DockBarAsMDIChild(pPane), (CRAZPMDIChildWnd*)NULL);
    PumpMessages(30);
    const CRect rectFirst = WindowRect(Pane(401));
    ASSERT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 0));
    ASSERT_TRUE(m_pFrame->SaveMDIState(kProfile));
    m_pFrame->DestroyWindow();
    PumpMessages(30);
    m_pFrame = NULL;

    m_pFrame = CreateFrame();
    ASSERT_NE(m_pFrame, (CDockMdiFrame*)NULL);
    pPane = Pane(402);
    CTestPane* pFirst = Pane(401);
    ASSERT_TRUE(pPane != NULL && pFirst != NULL);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    ASSERT_TRUE(pManager->LoadState(kProfile, 0));
    pManager->SetDockState();
    ASSERT_TRUE(m_pFrame->LoadMDIState(kProfile));
    m_pFrame->RecalcLayout();
    PumpMessages(40);
    ASSERT_NO_FATAL_FAILURE(ExpectDocument(pPane));
    EXPECT_EQ(Tabs().GetTabsNum(), 1);
    EXPECT_EQ(Str(WindowRect(pFirst)), Str(rectFirst));
    orvisk_test::SaveWindowPng(m_pFrame->GetSafeHwnd(), "mdi_pane_document_restored");
}

TEST_F(MdiDockTest, TheBarsMenuListsPanesShownAsDocumentsAndHiddenDocuments)
{
    auto menuIDs = [this] {
        CMenu menu;
        std::vector<UINT> ids;
        if (!menu.CreatePopupMenu())
            return ids;
        m_pFrame->GetDockManager()->BuildBarsMenu(&menu, FALSE);
        for (int i = 0; i < (int)menu.GetMenuItemCount(); i++)
            ids.push_back(menu.GetMenuItemID(i));
        return ids;
    };
    EXPECT_EQ(menuIDs(), (std::vector<UINT>{401, 402}));
    // A pane in an MDI child is listed after the docked ones.
    CTestPane* pPane = Pane(401);
    ASSERT_NE(m_pFrame->DockBarAsMDIChild(pPane), (CRAZPMDIChildWnd*)NULL);
    PumpMessages(40);
    EXPECT_EQ(menuIDs(), (std::vector<UINT>{402, 401}));
    // Toolbars only: no documents.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    m_pFrame->GetDockManager()->BuildBarsMenu(&menu, TRUE);
    EXPECT_EQ(menu.GetMenuItemCount(), 0u);
    // A closed document hides its pane: listed from the MDI-tabbed list.
    HostOf(pPane)->SendMessage(WM_CLOSE);
    PumpMessages(40);
    ASSERT_TRUE(IsHiddenDocument(pPane));
    EXPECT_EQ(menuIDs(), (std::vector<UINT>{402, 401}));
}

// Notes the state of the docking menu's tabbed-document item and chooses
// nothing.
class CNotingMenuManager : public CRAZPContextMenuManager
{
public:
    UINT TrackPopupMenu(HMENU hMenu, int, int, CWnd*, BOOL) override
    {
        m_states.push_back(::GetMenuState(hMenu, RAZP_ID_DOCKMENU_TABBED, MF_BYCOMMAND));
        return 0;
    }
    std::vector<UINT> m_states;
};

TEST_F(MdiDockTest, AnMdiFrameThatRefusesDocumentsGreysTheTabbedDocumentItem)
{
    CNotingMenuManager manager;
    g_pContextMenuManager = &manager;
    CTestPane* pPane = Pane(401);
    ASSERT_TRUE(pPane->CanBeTabbedDocument());
    for (BOOL bRefuse : {FALSE, TRUE})
    {
        m_pFrame->m_bCanConvertControlBarToMDIChild = bRefuse;
        EXPECT_TRUE(pPane->ShowDockingStateMenu(300, 300));
    }
    m_pFrame->m_bCanConvertControlBarToMDIChild = FALSE;
    g_pContextMenuManager = NULL;
    ASSERT_EQ(manager.m_states.size(), 2u);
    EXPECT_EQ(manager.m_states[0] & MF_GRAYED, 0u);
    EXPECT_NE(manager.m_states[1] & MF_GRAYED, 0u);
    EXPECT_FALSE(pPane->IsMDITabbed());
}

}  // namespace
