// The MDI frame with a document template and toolkit MDI children: the
// window list in toolkit popups, Window New, the children's menus in the
// menu bar, children without a system menu, bars docked in a child, docking
// panes as documents, print preview from a child, closing and menu handles.
#include "frames_test_host.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPPopupMenuBar.h"
#include "screenshot.h"
#include "gdi_probe.h"
#include <gtest/gtest.h>

using namespace frames_test;

namespace {

class CMdiTestFrame : public CRAZPMDIFrameWnd
{
public:
    CRAZPMenuBar m_wndMenuBar;
    CRAZPToolBar m_wndToolBar;
    CRAZPDockingControlBar m_wndPane;
    CRAZPFrameImpl& Impl() { return m_Impl; }
    BOOL ClosingFlag() const { return m_bClosing; }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CRAZPMDIFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        EnableDocking(CBRS_ALIGN_ANY);
        if (!m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81F))
            return -1;
        if (m_Impl.GetMenuBar() == NULL)
            m_Impl.SetMenuBar(&m_wndMenuBar);
        if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR) ||
            !m_wndToolBar.LoadToolBar(IDR_TEST_TOOLBAR))
            return -1;
        if (!m_wndPane.CreateWithSize(_T("Pane"), this, CSize(140, 200), TRUE, 0xE820,
                                      WS_CHILD | WS_VISIBLE | CBRS_LEFT))
            return -1;
        m_wndMenuBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_wndToolBar.SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_wndPane.SetEnabledAlignment(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndMenuBar);
        DockControlBar(&m_wndToolBar);
        DockControlBar(&m_wndPane);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMdiTestFrame, CRAZPMDIFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class MdiFrameTest : public ::testing::Test
{
protected:
    CMdiTestFrame* pFrame = NULL;
    CMultiDocTemplate* pTemplate = NULL;
    CMultiDocTemplate* pTemplate2 = NULL;

    void SetUp() override
    {
        App();
        pTemplate = new CMultiDocTemplate(IDR_DOC_TYPE, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CRAZPMDIChildWnd),
                                          RUNTIME_CLASS(CTestView));
        pTemplate2 = new CMultiDocTemplate(IDR_DOC_TYPE2, RUNTIME_CLASS(CTestDoc),
                                           RUNTIME_CLASS(CRAZPMDIChildWnd), RUNTIME_CLASS(CTestView));
        App().AddDocTemplate(pTemplate);
        App().AddDocTemplate(pTemplate2);
        pFrame = new CMdiTestFrame;
        ASSERT_TRUE(pFrame->LoadFrame(IDR_MDI_FRAME));
        App().m_pMainWnd = pFrame;
        pFrame->SetWindowPos(NULL, 20, 20, 900, 640, SWP_NOZORDER);
        pFrame->ShowWindow(SW_SHOW);
        orvisk_test::Activate(pFrame->GetSafeHwnd());
    }
    void TearDown() override
    {
        while (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
        App().CloseAllDocuments(TRUE);
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        App().m_pMainWnd = NULL;
        PumpMessages(20);
        // The templates go with the application's document manager.
        delete App().m_pDocManager;
        App().m_pDocManager = NULL;
        g_pActivePopupMenu = NULL;
    }
    CRAZPMDIChildWnd* NewChild(CMultiDocTemplate* pTmpl = NULL)
    {
        CDocument* pDoc = (pTmpl != NULL ? pTmpl : pTemplate)->OpenDocumentFile(NULL);
        PumpMessages(20);
        if (pDoc == NULL)
            return NULL;
        return DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, pFrame->MDIGetActive());
    }
};

TEST_F(MdiFrameTest, WindowPopupListsTheChildrenAfterASeparatorWithTheActiveOneChecked)
{
    for (int i = 0; i < 3; i++)
        ASSERT_NE(NewChild(), (CRAZPMDIChildWnd*)NULL);
    HMENU hWindow = ::CreatePopupMenu();
    ::AppendMenu(hWindow, MF_STRING, ID_WINDOW_NEW, _T("New Window"));
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    ASSERT_TRUE(pPopup->Create(pFrame, 100, 100, hWindow, FALSE, TRUE));
    PumpMessages(20);
    ASSERT_EQ(pPopup->GetMenuItemCount(), 5);
    CRAZPPopupMenuBar* pBar = pPopup->GetMenuBar();
    int nSeparators = 0;
    for (int i = 0; i < pBar->GetCount(); i++)
        nSeparators += (pBar->GetButton(i)->m_nStyle & TBBS_SEPARATOR) != 0;
    EXPECT_EQ(nSeparators, 1);
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(20);

    // A popup without a window command gets no list.
    HMENU hOther = ::CreatePopupMenu();
    ::AppendMenu(hOther, MF_STRING, ID_TEST_CMD_A, _T("A"));
    CRAZPPopupMenu* pOther = new CRAZPPopupMenu;
    ASSERT_TRUE(pOther->Create(pFrame, 100, 100, hOther, FALSE, TRUE));
    PumpMessages(20);
    EXPECT_EQ(pOther->GetMenuItemCount(), 1);
    pOther->SendMessage(WM_CLOSE);
    PumpMessages(20);
    ::DestroyMenu(hWindow);
    ::DestroyMenu(hOther);
}

TEST_F(MdiFrameTest, WindowNewKeepsAMaximizedChildMaximized)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    pChild->MDIMaximize();
    PumpMessages(20);
    pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    PumpMessages(30);
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pNew = pFrame->MDIGetActive(&bMaximized);
    EXPECT_NE(pNew, pChild);
    EXPECT_TRUE(bMaximized);
    pNew->MDIRestore();
    PumpMessages(20);
    pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    PumpMessages(30);
    pFrame->MDIGetActive(&bMaximized);
    EXPECT_FALSE(bMaximized);
}

TEST_F(MdiFrameTest, ChildMenusGoToTheMenuBarAndTheFrameKeepsNoWindowMenu)
{
    HMENU hDefault = pFrame->Impl().GetDefaultMenu();
    ASSERT_TRUE(::IsMenu(hDefault));
    EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), (HMENU)NULL);
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), (HMENU)NULL);
    EXPECT_EQ(pFrame->m_wndMenuBar.GetMenu(), pTemplate->m_hMenuShared);
    // WM_MDISETMENU with a menu bar: no window menu, the bar takes the menu.
    pFrame->MDISetMenu(CMenu::FromHandle(hDefault), NULL);
    PumpMessages(20);
    EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), (HMENU)NULL);
    EXPECT_EQ(pFrame->m_wndMenuBar.GetMenu(), hDefault);
    pChild->MDIDestroy();
    PumpMessages(30);
    EXPECT_EQ(::GetMenu(pFrame->GetSafeHwnd()), (HMENU)NULL);
}

TEST_F(MdiFrameTest, ChildWithoutSystemMenuCoversTheClientAreaAndGetsItsCaptionBack)
{
    CRAZPMDIChildWnd* pChild = new CRAZPMDIChildWnd;
    ASSERT_TRUE(pChild->Create(NULL, _T("Full"), WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME,
                               CRect(30, 30, 330, 230), pFrame));
    PumpMessages(20);
    CRect rectClient;
    pChild->GetClientRect(rectClient);
    pChild->ClientToScreen(rectClient);
    CRect rectMDI;
    ::GetClientRect(pFrame->m_hWndMDIClient, rectMDI);
    ::ClientToScreen(pFrame->m_hWndMDIClient, (POINT*)&rectMDI.left);
    ::ClientToScreen(pFrame->m_hWndMDIClient, (POINT*)&rectMDI.right);
    EXPECT_EQ(rectClient, rectMDI);
    EXPECT_FALSE(pChild->IsZoomed());
    // WS_SYSMENU back: the former rectangle returns.
    pChild->ModifyStyle(0, WS_SYSMENU);
    PumpMessages(20);
    CRect rectWindow;
    pChild->GetWindowRect(rectWindow);
    CWnd::FromHandle(pFrame->m_hWndMDIClient)->ScreenToClient(rectWindow);
    EXPECT_EQ(rectWindow, pChild->GetNormalRect());
    EXPECT_EQ(pChild->GetNormalRect(), CRect(30, 30, 330, 230));
    pChild->MDIDestroy();
}

TEST_F(MdiFrameTest, ToolbarDockedIntoAChildCanNoLongerFloat)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    pChild->EnableDocking(CBRS_ALIGN_ANY);
    CRAZPToolBar* pBar = new CRAZPToolBar;
    ASSERT_TRUE(pBar->Create(pChild, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE850));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR));
    ASSERT_TRUE(pBar->CanFloat());
    pChild->DockControlBar(pBar);
    EXPECT_FALSE(pBar->CanFloat());
    EXPECT_EQ(pBar->GetEnabledAlignment(), (DWORD)CBRS_ALIGN_ANY);
    pChild->MDIDestroy();
    PumpMessages(20);
    delete pBar;
}

TEST_F(MdiFrameTest, DockingPaneAsDocumentReturnsAndClosingItsChildHidesIt)
{
    CRAZPDockingControlBar* pPane = &pFrame->m_wndPane;
    CRAZPMDIChildWnd* pChild = pFrame->DockBarAsMDIChild(pPane);
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    EXPECT_EQ(pPane->GetParent(), (CWnd*)pChild);
    EXPECT_TRUE(pPane->IsMDITabbed());
    EXPECT_EQ(pChild->GetHostedBarID(), 0xE820);
    // Back to its place.
    EXPECT_TRUE(pFrame->UndockBarFromMDIChild(pChild));
    PumpMessages(30);
    EXPECT_FALSE(pPane->IsMDITabbed());
    EXPECT_NE(pPane->GetParent(), (CWnd*)NULL);
    EXPECT_TRUE(pPane->GetParentDockBar() != NULL || pPane->GetParentMiniFrame(TRUE) != NULL ||
                pPane->GetParent() != NULL);

    // Closing the hosting child hides the pane in the frame's hidden list.
    pChild = pFrame->DockBarAsMDIChild(pPane);
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    pChild->SendMessage(WM_CLOSE);
    PumpMessages(30);
    EXPECT_EQ(pPane->GetParent(), (CWnd*)pFrame);
    EXPECT_FALSE(pPane->IsWindowVisible());
    EXPECT_NE(pFrame->GetDockManager()->m_lstMDITabbedBars.Find(pPane->GetSafeHwnd()), (POSITION)NULL);
}

TEST_F(MdiFrameTest, ClosingRefusedByTheDocumentKeepsTheLayoutRunning)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    CTestDoc* pDoc = (CTestDoc*)pChild->GetActiveDocument();
    ASSERT_NE(pDoc, (CTestDoc*)NULL);
    pDoc->m_bRefuseClose = TRUE;
    pDoc->SetModifiedFlag(TRUE);
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(20);
    ASSERT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
    EXPECT_FALSE(pFrame->ClosingFlag());
    // WM_SIZE lays the bars out again.
    pFrame->SetWindowPos(NULL, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages(20);
    CRect rectMDI;
    ::GetWindowRect(pFrame->m_hWndMDIClient, rectMDI);
    pFrame->ScreenToClient(rectMDI);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    EXPECT_EQ(rectMDI.right, rectClient.right);
    EXPECT_EQ(rectMDI.bottom, rectClient.bottom);
    pDoc->m_bRefuseClose = FALSE;
    pDoc->SetModifiedFlag(FALSE);
}

TEST_F(MdiFrameTest, PreviewFromAChildEndsWithANewChildAndLeavesNoRecord)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    CView* pView = pChild->GetActiveView();
    ASSERT_NE(pView, (CView*)NULL);
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    PumpMessages(50);
    ASSERT_TRUE(pFrame->GetDockManager()->IsPrintPreviewValid());
    EXPECT_FALSE(pFrame->m_wndToolBar.IsWindowVisible());
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    orvisk_test::SaveScreenPng(rectFrame, "frames-mdi-print-preview");
    // A new child ends the preview.
    ASSERT_NE(NewChild(), (CRAZPMDIChildWnd*)NULL);
    EXPECT_FALSE(pFrame->GetDockManager()->IsPrintPreviewValid());
    EXPECT_TRUE(pFrame->m_wndToolBar.IsWindowVisible());
    EXPECT_EQ(pFrame->GetPrintPreviewFrame(), (CFrameWnd*)NULL);

    // Preview again, then WM_CLOSE of the frame ends only the preview.
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    PumpMessages(50);
    ASSERT_TRUE(pFrame->GetDockManager()->IsPrintPreviewValid());
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(30);
    ASSERT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
    EXPECT_FALSE(pFrame->GetDockManager()->IsPrintPreviewValid());
}

TEST_F(MdiFrameTest, ChildRecordedAsPreviewFrameIsForgottenWhenItDies)
{
    CRAZPMDIChildWnd* pChild = NewChild();
    ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
    pFrame->SetPrintPreviewFrame(pChild);
    pChild->MDIDestroy();
    PumpMessages(20);
    EXPECT_EQ(pFrame->GetPrintPreviewFrame(), (CFrameWnd*)NULL);
    // WM_CLOSE now closes the frame instead of messaging a dead child.
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(20);
    EXPECT_FALSE(::IsWindow(pFrame->GetSafeHwnd()));
    pFrame = NULL;
    App().m_pMainWnd = NULL;
}

TEST_F(MdiFrameTest, FiftyChildrenLeaveNoWindowOrObjectBehind)
{
    const int nBars = CRAZPBaseControlBar::GetLiveBarCount();
    const int nFrames = (int)g_allFrames.GetCount();
    const int nGdi = orvisk_test::CountProcessGdiObjects();
    for (int i = 0; i < 50; i++)
    {
        CRAZPMDIChildWnd* pChild = NewChild(i % 2 == 0 ? pTemplate : pTemplate2);
        ASSERT_NE(pChild, (CRAZPMDIChildWnd*)NULL);
        pChild->SendMessage(WM_CLOSE);
        PumpMessages(5);
    }
    PumpMessages(20);
    EXPECT_EQ((int)g_allFrames.GetCount(), nFrames);
    EXPECT_EQ(CRAZPBaseControlBar::GetLiveBarCount(), nBars);
    EXPECT_LE(orvisk_test::CountProcessGdiObjects(), nGdi + 2);
}

TEST_F(MdiFrameTest, ClosingTheFrameDestroysEveryMenuHandleOnceByItsOwner)
{
    ASSERT_NE(NewChild(), (CRAZPMDIChildWnd*)NULL);
    ASSERT_NE(NewChild(pTemplate2), (CRAZPMDIChildWnd*)NULL);
    HMENU hDefault = pFrame->Impl().GetDefaultMenu();
    HMENU hShared = pTemplate->m_hMenuShared;
    HMENU hShared2 = pTemplate2->m_hMenuShared;
    ASSERT_TRUE(::IsMenu(hDefault));
    App().CloseAllDocuments(TRUE);
    pFrame->DestroyWindow();
    pFrame = NULL;
    App().m_pMainWnd = NULL;
    PumpMessages(20);
    // The bar destroyed the default menu; the templates still hold theirs.
    EXPECT_FALSE(::IsMenu(hDefault));
    EXPECT_TRUE(::IsMenu(hShared));
    EXPECT_TRUE(::IsMenu(hShared2));
    delete App().m_pDocManager;
    App().m_pDocManager = NULL;
    EXPECT_FALSE(::IsMenu(hShared));
    EXPECT_FALSE(::IsMenu(hShared2));
}

}  // namespace
