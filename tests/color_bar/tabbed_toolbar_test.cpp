// The tabbed toolbar: tabs added before and after creation, labels and
// grippers, widening, tab clicks with the real mouse, docking sides and
// floating.
#include <afxole.h>

#include "color_test_host.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPTabbedToolbar.h"

#include <gtest/gtest.h>

#include "ole_text_data.h"
#include "screenshot.h"

namespace ORVISK_TEST_FILE {

using namespace color_test;

// Exercises a tabbed toolbar inside a live frame window. Each test starts with a new frame, a
// tabbed bar object that has no window yet and two ordinary bars, one of two buttons and one of
// six. Tests that need the tabbed bar's window call CreateTabbed first, then hand the ordinary
// bars to AddTab, which puts them under its tab window. Messages are pumped before visibility or
// settled positions are read. The fixture owns the three bar objects throughout, even after
// AddTab.
class TabbedToolbarTest : public ::testing::Test
{
protected:
    CColorTestFrame* pFrame = NULL;
    CRAZPTabbedToolbar* pTabbed = NULL;
    CRAZPToolBar* pNarrow = NULL;
    CRAZPToolBar* pWide = NULL;

    // If the frame is missing, the assertion leaves SetUp at once and the test body is skipped;
    // the bar pointers stay NULL, which TearDown can still delete.
    void SetUp() override
    {
        pFrame = CreateColorFrame();
        ASSERT_NE(pFrame, (CColorTestFrame*)NULL);
        pTabbed = new CRAZPTabbedToolbar;
        pNarrow = MakeBar(_T("Narrow"), 2, 0xE811);
        pWide = MakeBar(_T("Wide"), 6, 0xE812);
    }
    void TearDown() override
    {
        // The frame's window goes first, taking the bars' child windows with it while their C++
        // objects still exist to receive the last messages.
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpMessages(30);
        delete pTabbed;
        delete pNarrow;
        delete pWide;
    }

    CRAZPToolBar* MakeBar(LPCTSTR lpszName, int nButtons, UINT nID)
    {
        CRAZPToolBar* pBar = new CRAZPToolBar;
        pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER, nID);
        // AddTab is given no label, and a test expects the tab to show this text, so it is set
        // before the bar is added.
        pBar->SetWindowText(lpszName);
        // Command IDs restart at 5000 for every bar, so 5000 and 5001 occur in both; only nID
        // tells the bars apart.
        for (int i = 0; i < nButtons; i++)
            pBar->InsertButton(*new CRAZPToolbarButton(5000 + i, 0, NULL));
        return pBar;
    }
    // FALSE means that CreateEx failed; the results of docking and layout are not checked here.
    BOOL CreateTabbed()
    {
        if (!pTabbed->CreateEx(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_LEFT | CBRS_RIGHT, 0xE810))
            return FALSE;
        pTabbed->SetWindowText(_T("Tabbed"));
        pTabbed->SetEnabledAlignment(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        pFrame->DockControlBar(pTabbed, AFX_IDW_DOCKBAR_TOP);
        pFrame->RecalcLayout();
        return TRUE;
    }
};

TEST_F(TabbedToolbarTest, BeforeItsWindowExistsAddTabFailsAndSizingWorks)
{
    EXPECT_FALSE(pTabbed->AddTab(pNarrow));
    EXPECT_EQ(pTabbed->GetTabWnd(), (CRAZPTabWnd*)NULL);
    const CSize size = pTabbed->CalcFixedSize(FALSE, TRUE);
    EXPECT_GE(size.cx, 0);
    EXPECT_GE(size.cy, 0);
    pTabbed->AdjustLayout();  // no tab window: nothing to lay out, no crash
}

TEST_F(TabbedToolbarTest, AddedToolbarsLoseTheGripperKeepTheirNameAndWidenTheBar)
{
    ASSERT_TRUE(CreateTabbed());
    // CreateTabbed passes CBRS_LEFT and CBRS_RIGHT, which contain these alignment bits, so they
    // must have been dropped by now.
    EXPECT_EQ(pTabbed->GetBarStyle() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT), 0u);
    EXPECT_NE(CRAZPToolBar::GetAllToolbars().Find(pTabbed), (POSITION)NULL);

    ASSERT_TRUE(pTabbed->AddTab(pNarrow, TRUE, TRUE, FALSE));
    PumpMessages(20);
    CRAZPTabWnd* pTabWnd = pTabbed->GetTabWnd();
    ASSERT_NE(pTabWnd, (CRAZPTabWnd*)NULL);
    EXPECT_EQ(pNarrow->GetBarStyle() & CBRS_GRIPPER, 0u);
    EXPECT_EQ(pNarrow->GetParent(), (CWnd*)pTabWnd);
    CString strLabel;
    pTabWnd->GetTabLabel(0, strLabel);
    EXPECT_EQ(strLabel, CString(_T("Narrow")));
    // Widths with only the narrow bar inside are the baseline for the growth measured below.
    CRect rectBar1;
    pTabbed->GetWindowRect(rectBar1);
    CRect rectTab1;
    pTabWnd->GetWindowRect(rectTab1);

    ASSERT_TRUE(pTabbed->AddTab(pWide, TRUE, FALSE, FALSE));
    pFrame->RecalcLayout();
    PumpMessages(20);
    CRect rectTab2;
    pTabWnd->GetWindowRect(rectTab2);
    CRect rectBar2;
    pTabbed->GetWindowRect(rectBar2);
    // The tab window must grow to the wide bar's width plus a border on both sides. With a
    // 150-pixel bar, a border of 3 and a present width of 100, that is 150 - 100 + 6 = 56.
    const int nGrowth = pWide->CalcFixedSize(FALSE, TRUE).cx - rectTab1.Width() + 2 * pTabWnd->GetTabBorderSize();
    // Without real growth the two equalities below would not show any widening.
    EXPECT_GT(nGrowth, 0);
    EXPECT_EQ(rectTab2.Width() - rectTab1.Width(), nGrowth);
    EXPECT_EQ(rectBar2.Width() - rectBar1.Width(), nGrowth);
    orvisk_test::SaveWindowPng(pFrame->GetSafeHwnd(), "tabbed_toolbar");
}

TEST_F(TabbedToolbarTest, AClickOnATabShowsItsToolbar)
{
    ASSERT_TRUE(CreateTabbed());
    ASSERT_TRUE(pTabbed->AddTab(pNarrow, TRUE, TRUE, FALSE));
    ASSERT_TRUE(pTabbed->AddTab(pWide, TRUE, FALSE, FALSE));
    PumpMessages(30);
    CRAZPTabWnd* pTabWnd = pTabbed->GetTabWnd();
    EXPECT_EQ(pTabWnd->GetActiveTab(), 0);
    EXPECT_TRUE(pNarrow->IsWindowVisible());
    EXPECT_FALSE(pWide->IsWindowVisible());

    CRect rectTab;
    ASSERT_TRUE(pTabWnd->GetTabRect(1, rectTab));
    // GetTabRect answers in the tab window's client coordinates, while the click needs a screen
    // position.
    pTabWnd->ClientToScreen(rectTab);
    ClickAt(rectTab.CenterPoint());
    PumpMessages(30);
    EXPECT_EQ(pTabWnd->GetActiveTab(), 1);
    EXPECT_TRUE(pWide->IsWindowVisible());
    EXPECT_FALSE(pNarrow->IsWindowVisible());
}

TEST_F(TabbedToolbarTest, FloatsInAMiniFrameOfItsSize)
{
    ASSERT_TRUE(CreateTabbed());
    ASSERT_TRUE(pTabbed->AddTab(pNarrow, TRUE, TRUE, FALSE));
    pTabbed->FloatControlBar(CRect(300, 300, 500, 400));
    PumpMessages(50);
    ASSERT_TRUE(pTabbed->IsFloating());
    CRAZPMiniFrameWnd* pMini = pTabbed->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMini, (CRAZPMiniFrameWnd*)NULL);
    CRect rectMini, rectBar;
    pMini->GetClientRect(rectMini);
    pTabbed->GetWindowRect(rectBar);
    EXPECT_GE(rectMini.Width(), rectBar.Width());
    // The mini frame may be a little wider than the bar, but not keep the 200 pixels asked for if
    // the bar is much narrower.
    EXPECT_LE(rectMini.Width() - rectBar.Width(), 20);
    pFrame->DockControlBar(pTabbed, AFX_IDW_DOCKBAR_BOTTOM);
    PumpMessages(20);
    EXPECT_FALSE(pTabbed->IsFloating());
}

TEST_F(TabbedToolbarTest, AToolbarButtonDraggedOverATabActivatesItAndMovesOrCopies)
{
    ASSERT_TRUE(CreateTabbed());
    ASSERT_TRUE(pTabbed->AddTab(pNarrow, TRUE, TRUE, FALSE));
    ASSERT_TRUE(pTabbed->AddTab(pWide, TRUE, FALSE, FALSE));
    PumpMessages(30);
    CRAZPTabWnd* pTabWnd = pTabbed->GetTabWnd();
    ASSERT_EQ(pTabWnd->GetActiveTab(), 0);

    COleDataSource buttonSource;
    ASSERT_TRUE(pWide->GetButton(0)->PrepareDrag(buttonSource));
    COleDataObject buttonData;
    // FALSE leaves the reference with the source, which therefore has to outlive this object;
    // locals are destroyed in reverse order, so declaring the source first ensures that.
    buttonData.Attach(buttonSource.GetDataObject(), FALSE);
    COleDataSource textSource;
    orvisk_test::CacheText(textSource, "hello");
    COleDataObject textData;
    textData.Attach(textSource.GetDataObject(), FALSE);

    CRect rectTab1;
    ASSERT_TRUE(pTabWnd->GetTabRect(1, rectTab1));
    const CPoint pt = rectTab1.CenterPoint();

    // Data that makes no toolbar button is refused and switches nothing.
    EXPECT_EQ((DWORD)DROPEFFECT_NONE, pTabWnd->OnDragOver(&textData, 0, pt));
    EXPECT_EQ(pTabWnd->GetActiveTab(), 0);

    // The handlers are called directly, with no real drag. No key gives a move; MK_CONTROL below
    // gives a copy.
    EXPECT_EQ((DWORD)DROPEFFECT_MOVE, pTabWnd->OnDragOver(&buttonData, 0, pt));
    EXPECT_EQ(pTabWnd->GetActiveTab(), 1);
    EXPECT_TRUE(pWide->IsWindowVisible());
    EXPECT_FALSE(pNarrow->IsWindowVisible());

    CRect rectTab0;
    ASSERT_TRUE(pTabWnd->GetTabRect(0, rectTab0));
    // Tab 1 is in front now, so this also shows that entering over a tab switches, not only moving
    // over it.
    EXPECT_EQ((DWORD)DROPEFFECT_COPY, pTabWnd->OnDragEnter(&buttonData, MK_CONTROL, rectTab0.CenterPoint()));
    EXPECT_EQ(pTabWnd->GetActiveTab(), 0);

    // A tab window elsewhere takes no toolbar button.
    CRAZPTabWnd plain;
    ASSERT_TRUE(plain.Create(CRAZPTabWnd::TABSTYLE_3D, CRect(0, 0, 200, 100), pFrame, 1234));
    CWnd child;
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(0, 0, 10, 10), &plain, 7));
    CWnd child2;
    ASSERT_TRUE(child2.Create(AfxRegisterWndClass(0), _T(""), WS_CHILD, CRect(0, 0, 10, 10), &plain, 8));
    plain.m_bDestroyWindowsOnRemove = FALSE;
    plain.AddTab(&child, _T("One"));
    plain.AddTab(&child2, _T("Two"));
    CRect rectPlain1;
    ASSERT_TRUE(plain.GetTabRect(1, rectPlain1));
    // The same data was accepted above, so the refusal comes from the window, whose parent is the
    // frame and not a tabbed toolbar.
    EXPECT_EQ((DWORD)DROPEFFECT_NONE, plain.OnDragOver(&buttonData, 0, rectPlain1.CenterPoint()));
    EXPECT_EQ(plain.GetActiveTab(), 0);
    // Destroyed while both children are still in scope, so their windows go with it before the
    // destructors run.
    plain.DestroyWindow();
}

}  // namespace
