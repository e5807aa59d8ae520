// Dock bars and rows with real windows in the host frame; geometry read back
// with GetWindowRect.
#include <gtest/gtest.h>
#include "dock_test_host.h"
#include "poisoned_delete.h"

#include <vector>

namespace ORVISK_TEST_FILE {

using namespace dock_test;

class DockBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreateHost();
        ASSERT_NE(m_pFrame, (CHostFrame*)NULL);
        m_pTop = DockBar(m_pFrame, CBRS_ALIGN_TOP);
        m_pLeft = DockBar(m_pFrame, CBRS_ALIGN_LEFT);
        ASSERT_NE(m_pTop, (CRAZPDockBar*)NULL);
        ASSERT_NE(m_pLeft, (CRAZPDockBar*)NULL);
    }
    void TearDown() override
    {
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        DestroyHost(m_pFrame);
    }
    CTestBar* Docked(UINT nID, CSize size, UINT nDockBarID = AFX_IDW_DOCKBAR_TOP)
    {
        CTestBar* pBar = CreateBar(m_pFrame, nID, size, RGB(200, 60, 60));
        EXPECT_TRUE(m_pFrame->DockControlBar(pBar, nDockBarID));
        return pBar;
    }
    // One step (dx, dy) of a docked bar's drag as a mouse move makes it: the
    // bar's full-size rectangle moves by the step, then its dock bar moves
    // the bar.
    BOOL DragStep(CTestBar* pBar, int dx, int dy)
    {
        pBar->OffsetFullSizeRect(dx, dy);
        return m_pTop->MoveControlBar(pBar, 0, dx, dy);
    }
    // A second bar docked by the mouse into the row of pFirst, after it.
    CTestBar* DockedAfter(CTestBar* pFirst, UINT nID, CSize size)
    {
        CTestBar* pBar = CreateBar(m_pFrame, nID, size, RGB(60, 60, 200));
        MoveCursor(CPoint(WindowRect(pFirst).right + 50, WindowRect(pFirst).top + 5));
        EXPECT_TRUE(pBar->DockByMouse(m_pTop));
        pBar->EndDrag();
        EXPECT_EQ(pBar->GetDockBarRow(), pFirst->GetDockBarRow());
        return pBar;
    }
    int RowCount(CRAZPDockBar* pDockBar) { return (int)pDockBar->GetRows().GetCount(); }
    CRAZPDockBarRow* Row(CRAZPDockBar* pDockBar, int i)
    {
        return (CRAZPDockBarRow*)pDockBar->GetRows().GetAt(pDockBar->GetRows().FindIndex(i));
    }

    CHostFrame* m_pFrame = NULL;
    CRAZPDockBar* m_pTop = NULL;
    CRAZPDockBar* m_pLeft = NULL;
};

TEST_F(DockBarTest, NewDockBarsLieCollapsedOnTheirEdgesWithTheirIDs)
{
    const CRect rectClient = ClientAreaOnScreen(m_pFrame);
    const CRect rectTop = WindowRect(m_pTop);
    EXPECT_EQ(m_pTop->GetDlgCtrlID(), 0xE81B);
    EXPECT_EQ(rectTop.Height(), 0);
    EXPECT_EQ(rectTop.top, rectClient.top);
    EXPECT_EQ(rectTop.Width(), rectClient.Width());
    const CRect rectLeft = WindowRect(m_pLeft);
    EXPECT_EQ(m_pLeft->GetDlgCtrlID(), 0xE81C);
    EXPECT_EQ(rectLeft.Width(), 0);
    EXPECT_EQ(rectLeft.left, rectClient.left);
    EXPECT_EQ(DockBar(m_pFrame, CBRS_ALIGN_RIGHT)->GetDlgCtrlID(), 0xE81D);
    EXPECT_EQ(DockBar(m_pFrame, CBRS_ALIGN_BOTTOM)->GetDlgCtrlID(), 0xE81E);
    // The view fills the client area.
    EXPECT_EQ(WindowRect(m_pFrame->m_pView), rectClient);
}

TEST_F(DockBarTest, FirstBarAppendsARowAsThickAsTheBarAndGrowsTheDockBar)
{
    CTestBar* pBar = Docked(101, CSize(120, 26));
    ASSERT_EQ(RowCount(m_pTop), 1);
    EXPECT_EQ(Row(m_pTop, 0)->GetRowHeight(), 26);
    EXPECT_EQ(WindowRect(m_pTop).Height(), 26);
    EXPECT_EQ(pBar->GetParent(), m_pTop);
    EXPECT_EQ(pBar->GetParentDockBar(), m_pTop);
    EXPECT_EQ(pBar->GetDockBarRow(), Row(m_pTop, 0));
    EXPECT_EQ(WindowRect(pBar).Size(), CSize(120, 26));
    EXPECT_TRUE(m_pTop->IsSane());
    // The frame was laid out again: the view starts below the dock bar.
    EXPECT_EQ(WindowRect(m_pFrame->m_pView).top, WindowRect(m_pTop).bottom);
}

TEST_F(DockBarTest, DockingByMouseAboveTheDockBarInsertsTheRowAtTheHead)
{
    CTestBar* pFirst = Docked(101, CSize(120, 26));
    CRAZPDockBarRow* pOldRow = Row(m_pTop, 0);
    const CRect rectFirstBefore = WindowRect(pFirst);

    CTestBar* pSecond = CreateBar(m_pFrame, 102, CSize(90, 30), RGB(60, 60, 200));
    const CRect rectTop = WindowRect(m_pTop);
    MoveCursor(CPoint(rectTop.left + 200, rectTop.top - 3));
    ASSERT_TRUE(pSecond->DockByMouse(m_pTop));
    pSecond->EndDrag();  // docking by mouse goes on dragging

    ASSERT_EQ(RowCount(m_pTop), 2);
    EXPECT_EQ(Row(m_pTop, 0)->GetRowOffset(), 0);
    EXPECT_EQ(Row(m_pTop, 0)->GetRowHeight(), 30);
    EXPECT_EQ(Row(m_pTop, 1), pOldRow);
    EXPECT_EQ(pOldRow->GetRowOffset(), 30);
    EXPECT_EQ(WindowRect(pFirst).top, rectFirstBefore.top + 30);
    EXPECT_EQ(WindowRect(m_pTop).Height(), 56);
    EXPECT_TRUE(m_pTop->IsSane());
}

TEST_F(DockBarTest, DockBeforePlacesTheBarTenPixelsBeforeItsTargetAndListsItFirst)
{
    CTestBar* pTarget = Docked(101, CSize(120, 26));
    // Move the target away from the row start to leave room.
    pTarget->GetDockBarRow()->MoveBarToOffset(pTarget, 200);
    pTarget->UpdateFullSizeRect();
    const CRect rectTarget = WindowRect(pTarget);

    CTestBar* pBar = CreateBar(m_pFrame, 102, CSize(80, 26), RGB(60, 60, 200));
    ASSERT_TRUE(m_pTop->DockControlBarBefore(pBar, pTarget));
    EXPECT_EQ(WindowRect(pBar).right, rectTarget.left - 10);
    EXPECT_EQ(WindowRect(pBar).left, rectTarget.left - 90);
    EXPECT_EQ(m_pTop->GetControlBars().GetHead(), pBar);
    EXPECT_EQ(pBar->GetDockBarRow(), pTarget->GetDockBarRow());
    EXPECT_EQ(pTarget->GetDockBarRow()->GetControlBarList().GetHead(), pBar);
}

TEST_F(DockBarTest, DragAcrossTheRowMovesToANewRowOnlyPastTwoThirds)
{
    CTestBar* pA = Docked(101, CSize(120, 30));
    CTestBar* pB = CreateBar(m_pFrame, 102, CSize(100, 30), RGB(60, 60, 200));
    const CRect rectA = WindowRect(pA);
    MoveCursor(CPoint(rectA.right + 40, rectA.top + 10));
    ASSERT_TRUE(pB->DockByMouse(m_pTop));
    pB->EndDrag();
    ASSERT_EQ(RowCount(m_pTop), 1);
    ASSERT_EQ(pA->GetDockBarRow(), pB->GetDockBarRow());

    // The cursor rests on the bar, inside the dock bar.
    const CRect rectB = WindowRect(pB);
    MoveCursor(rectB.CenterPoint());
    // Steps add up: 20 pixels down is two thirds of the bar, one more is past.
    DragStep(pB, 0, 20);
    EXPECT_EQ(RowCount(m_pTop), 1);
    EXPECT_EQ(pB->GetDockBarRow(), pA->GetDockBarRow());
    DragStep(pB, 0, 1);
    ASSERT_EQ(RowCount(m_pTop), 2);
    EXPECT_NE(pB->GetDockBarRow(), pA->GetDockBarRow());
    EXPECT_EQ(Row(m_pTop, 0), pA->GetDockBarRow());
    EXPECT_EQ(Row(m_pTop, 1), pB->GetDockBarRow());
    EXPECT_EQ(WindowRect(m_pTop).Height(), 60);
    EXPECT_TRUE(m_pTop->IsSane());
}

// A user's drag gives one large step: the bar jumps past its neighbour, which
// is put right after it.
TEST_F(DockBarTest, OneLargeDragStepAlongTheRowLeavesTheBarsInOrderWithoutOverlap)
{
    CTestBar* pA = Docked(101, CSize(120, 30));
    CTestBar* pB = DockedAfter(pA, 102, CSize(100, 30));
    const CRect rectA = WindowRect(pA);
    const CRect rectB = WindowRect(pB);
    ASSERT_LT(rectB.right, rectA.left + 300);  // the step carries A past B
    MoveCursor(rectA.CenterPoint());

    DragStep(pA, 300, 0);
    EXPECT_EQ(WindowRect(pA).left, rectA.left + 300);
    EXPECT_EQ(WindowRect(pA).Width(), 120);
    EXPECT_EQ(WindowRect(pB).left, WindowRect(pA).right);
    EXPECT_EQ(WindowRect(pB).Width(), 100);
    EXPECT_LE(WindowRect(pB).right, WindowRect(m_pTop).right);

    // Back by 350 at once, the cursor with it: only the room before B (the
    // row less A's length) is taken, and A is pushed to the row's start.
    pB->GetDockBarRow()->SyncFullSizeRects(FALSE, NULL);  // the button-up of the first drag
    MoveCursor(WindowRect(pB).CenterPoint() - CSize(350, 0));
    DragStep(pB, -350, 0);
    EXPECT_EQ(WindowRect(pA).left, WindowRect(m_pTop).left);
    EXPECT_EQ(WindowRect(pB).left, WindowRect(pA).right);
    EXPECT_EQ(WindowRect(pA).Width(), 120);
    EXPECT_EQ(WindowRect(pB).Width(), 100);
    EXPECT_EQ(RowCount(m_pTop), 1);
    EXPECT_TRUE(m_pTop->IsSane());
}

TEST_F(DockBarTest, LoneBarDraggedOntoAnExclusiveRowSwapsTheRows)
{
    CTestBar* pExclusive = CreateBar(m_pFrame, 101, CSize(200, 24), RGB(200, 60, 60));
    pExclusive->SetExclusiveRow(TRUE);
    ASSERT_TRUE(m_pFrame->DockControlBar(pExclusive, AFX_IDW_DOCKBAR_TOP));
    CTestBar* pLone = Docked(102, CSize(100, 30));
    ASSERT_EQ(RowCount(m_pTop), 2);
    CRAZPDockBarRow* pExclusiveRow = pExclusive->GetDockBarRow();
    CRAZPDockBarRow* pLoneRow = pLone->GetDockBarRow();
    ASSERT_EQ(Row(m_pTop, 0), pExclusiveRow);

    MoveCursor(WindowRect(pLone).CenterPoint());
    DragStep(pLone, 0, -24);
    EXPECT_EQ(Row(m_pTop, 0), pLoneRow);
    EXPECT_EQ(Row(m_pTop, 1), pExclusiveRow);
    EXPECT_EQ(pLone->GetDockBarRow(), pLoneRow);
    EXPECT_EQ(pLoneRow->GetRowOffset(), 0);
    EXPECT_EQ(pExclusiveRow->GetRowOffset(), 30);
    EXPECT_EQ(WindowRect(pExclusive).top, WindowRect(m_pTop).top + 30);
    EXPECT_TRUE(m_pTop->IsSane());
}

TEST_F(DockBarTest, ResizeRowBelowTheFixedSizeChangesNothing)
{
    CTestBar* pBar = Docked(101, CSize(120, 30));
    CRAZPDockBarRow* pRow = pBar->GetDockBarRow();
    EXPECT_EQ(m_pTop->ResizeRow(pRow, 20, TRUE), 0);
    EXPECT_EQ(pRow->GetRowHeight(), 30);
    EXPECT_EQ(WindowRect(m_pTop).Height(), 30);
    // Without a frame layout the dock bar grows with the row; the next
    // layout gives the row back the thickness of its bars.
    EXPECT_EQ(m_pTop->ResizeRow(pRow, 40, FALSE), 10);
    EXPECT_EQ(WindowRect(m_pTop).Height(), 40);
    EXPECT_TRUE(m_pTop->IsSane());
    m_pFrame->RecalcLayout();
    EXPECT_EQ(pRow->GetRowHeight(), 30);
    EXPECT_EQ(WindowRect(m_pTop).Height(), 30);
}

TEST_F(DockBarTest, HidingAndShowingARowShrinksAndRestoresTheDockBar)
{
    CTestBar* pA = Docked(101, CSize(120, 30));
    CTestBar* pB = Docked(102, CSize(100, 26));
    ASSERT_EQ(RowCount(m_pTop), 2);
    const CRect rectB = WindowRect(pB);
    EXPECT_EQ(WindowRect(m_pTop).Height(), 56);

    m_pTop->ShowRow(pA->GetDockBarRow(), FALSE, TRUE);
    EXPECT_EQ(WindowRect(m_pTop).Height(), 26);
    EXPECT_EQ(pB->GetDockBarRow()->GetRowOffset(), 0);
    EXPECT_EQ(WindowRect(pB).top, rectB.top - 30);

    m_pTop->ShowRow(pA->GetDockBarRow(), TRUE, TRUE);
    EXPECT_EQ(WindowRect(m_pTop).Height(), 56);
    EXPECT_EQ(WindowRect(pB).top, rectB.top);
}

TEST_F(DockBarTest, HidingTheOnlyBarOfARowHidesTheRow)
{
    CTestBar* pA = Docked(101, CSize(120, 30));
    Docked(102, CSize(100, 26));
    pA->ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(pA->GetDockBarRow()->IsVisible());
    EXPECT_EQ(pA->GetDockBarRow()->CalcFixedSize(FALSE, TRUE), CSize(0x7FFF, 0));
    EXPECT_EQ(WindowRect(m_pTop).Height(), 26);
    pA->ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_EQ(WindowRect(m_pTop).Height(), 56);
}

TEST_F(DockBarTest, RemovingTheTallestBarShrinksTheRowAndTheLastBarRemovesIt)
{
    CTestBar* pTall = Docked(101, CSize(120, 34));
    CTestBar* pLow = DockedAfter(pTall, 102, CSize(100, 24));
    ASSERT_EQ(pLow->GetDockBarRow(), pTall->GetDockBarRow());
    CRAZPDockBarRow* pRow = pTall->GetDockBarRow();
    EXPECT_EQ(pRow->GetRowHeight(), 34);

    m_pTop->RemoveControlBar(pTall);
    EXPECT_EQ(pRow->GetRowHeight(), 24);
    EXPECT_EQ(WindowRect(m_pTop).Height(), 24);
    EXPECT_TRUE(m_pTop->IsSane());

    m_pTop->RemoveControlBar(pLow);
    EXPECT_EQ(RowCount(m_pTop), 0);
    EXPECT_EQ(WindowRect(m_pTop).Height(), 0);
}

TEST_F(DockBarTest, RowIndexOfNoRowOrAnotherDockBarsRowIsZero)
{
    CTestBar* pA = Docked(101, CSize(60, 30), AFX_IDW_DOCKBAR_LEFT);
    Docked(102, CSize(60, 30));
    Docked(103, CSize(60, 30));
    EXPECT_EQ(m_pTop->GetRowIndex(NULL), 0);
    EXPECT_EQ(m_pTop->GetRowIndex(pA->GetDockBarRow()), 0);
    EXPECT_EQ(m_pTop->GetRowIndex(Row(m_pTop, 1)), 1);
    // Docked on the left, the bar turns.
    EXPECT_EQ(WindowRect(pA).Size(), CSize(30, 60));
    EXPECT_EQ(WindowRect(m_pLeft).Width(), 30);
}

// A dock bar whose rows cannot be made.
class CNoRowDockBar : public CRAZPDockBar
{
public:
    CRAZPDockBarRow* CreateRow(CRAZPDockBar*, int, int) override { return NULL; }
};

TEST_F(DockBarTest, ARowThatCannotBeMadeLeavesTheDockBarAsItWas)
{
    CNoRowDockBar* pDockBar = new CNoRowDockBar;
    ASSERT_TRUE(pDockBar->Create(CBRS_ALIGN_TOP | WS_VISIBLE, CRect(0, 0, 0, 0), m_pFrame, 0));
    EXPECT_EQ(pDockBar->InsertRow(NULL, 30), (CRAZPDockBarRow*)NULL);
    EXPECT_EQ(WindowRect(pDockBar).Height(), 0);
    CTestBar* pBar = CreateBar(m_pFrame, 101, CSize(100, 30), RGB(1, 2, 3));
    pBar->SetDockBar(pDockBar, RAZP_DM_RECT);
    EXPECT_FALSE(pDockBar->DockControlBar(pBar, RAZP_DM_RECT, NULL));
    EXPECT_EQ(WindowRect(pDockBar).Height(), 0);
    EXPECT_TRUE(pDockBar->IsSane());
    pBar->DestroyWindow();
    pDockBar->DestroyWindow();
}

TEST_F(DockBarTest, RemovingABarKeepsTheRowHeightTheDockBarApplied)
{
    CTestBar* pTall = Docked(101, CSize(120, 34));
    CTestBar* pLow = CreateBar(m_pFrame, 102, CSize(100, 24), RGB(60, 60, 200));
    pLow->m_nStretchThickness = 30;  // the row may not shrink below 30
    MoveCursor(CPoint(WindowRect(pTall).right + 50, WindowRect(pTall).top + 5));
    ASSERT_TRUE(pLow->DockByMouse(m_pTop));
    pLow->EndDrag();
    CRAZPDockBarRow* pRow = pTall->GetDockBarRow();
    ASSERT_EQ(pLow->GetDockBarRow(), pRow);

    m_pTop->RemoveControlBar(pTall);
    // The dock bar refused 24: the row keeps the height it has.
    EXPECT_EQ(pRow->GetRowHeight(), WindowRect(m_pTop).Height());
    EXPECT_TRUE(m_pTop->IsSane());
}

// The bars of the side dock bars are their children: when a top row comes
// or goes, each side dock bar starts below the top one and its bars keep
// their places in it (its first bar at its start), whichever bars the side
// holds.
TEST_F(DockBarTest, SideBarsKeepTheirPlaceInTheirDockBarsAsTopRowsComeAndGo)
{
    CRAZPDockBar* pRight = DockBar(m_pFrame, CBRS_ALIGN_RIGHT);
    ASSERT_NE(pRight, (CRAZPDockBar*)NULL);
    Docked(101, CSize(160, 26));
    CTestBar* pLeft1 = Docked(106, CSize(150, 34), AFX_IDW_DOCKBAR_LEFT);
    CTestBar* pLeft2 = Docked(107, CSize(120, 30), AFX_IDW_DOCKBAR_LEFT);
    CTestBar* pRight1 = Docked(108, CSize(170, 36), AFX_IDW_DOCKBAR_RIGHT);
    m_pFrame->RecalcLayout();
    struct Side
    {
        CTestBar* pBar;
        CRAZPDockBar* pDockBar;
    };
    const Side sides[] = {{pLeft1, m_pLeft}, {pLeft2, m_pLeft}, {pRight1, pRight}};
    auto expectAtTheStart = [&](const char* pszWhen, int nTopHeight) {
        SCOPED_TRACE(pszWhen);
        ASSERT_EQ(WindowRect(m_pTop).Height(), nTopHeight);
        for (const Side& side : sides)
        {
            SCOPED_TRACE(side.pBar->GetDlgCtrlID());
            EXPECT_EQ(side.pBar->GetParent(), side.pDockBar);
            EXPECT_EQ(WindowRect(side.pDockBar).top, WindowRect(m_pTop).bottom);
            EXPECT_EQ(WindowRect(side.pBar).top, WindowRect(side.pDockBar).top);
        }
    };
    expectAtTheStart("one top row", 26);

    // A second and a third top row: the side dock bars start lower and
    // shrink from their start.
    CTestBar* pSecond = Docked(102, CSize(220, 30));
    m_pFrame->RecalcLayout();
    expectAtTheStart("a second top row", 56);
    CTestBar* pThird = Docked(103, CSize(140, 24));
    m_pFrame->RecalcLayout();
    expectAtTheStart("a third top row", 80);

    // The rows go again: the side dock bars grow back at their start.
    ASSERT_TRUE(pThird->FloatControlBar(CRect(420, 400, 560, 424), RAZP_DM_SHOW, TRUE));
    m_pFrame->RecalcLayout();
    expectAtTheStart("the third row gone", 56);
    ASSERT_TRUE(pSecond->FloatControlBar(CRect(420, 300, 640, 330), RAZP_DM_SHOW, TRUE));
    m_pFrame->RecalcLayout();
    expectAtTheStart("the second row gone", 26);
}

// While a layout is restored, a bar whose saved row lies past the rows there
// are gets rows up to its own: bars restored out of row order keep their rows.
TEST_F(DockBarTest, BarsRestoredOutOfRowOrderFindTheirOwnRows)
{
    struct Case
    {
        UINT nID;
        int nRowIndex;
        int nThickness;
    };
    const Case cases[] = {{101, 2, 30}, {102, 0, 26}, {103, 1, 24}};
    std::vector<CTestBar*> bars;
    CRAZPDockManager::s_bLayoutRestoring = TRUE;
    for (const Case& c : cases)
    {
        CTestBar* pBar = CreateBar(m_pFrame, c.nID, CSize(90, c.nThickness), RGB(60, 60, 200));
        pBar->GetRecentDockInfo().m_nLastRowIndex = c.nRowIndex;
        EXPECT_TRUE(m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP));
        bars.push_back(pBar);
    }
    CRAZPDockManager::s_bLayoutRestoring = FALSE;
    ASSERT_EQ(RowCount(m_pTop), 3);
    for (size_t i = 0; i < bars.size(); i++)
    {
        SCOPED_TRACE(cases[i].nID);
        EXPECT_EQ(bars[i]->GetDockBarRow(), Row(m_pTop, cases[i].nRowIndex));
        EXPECT_EQ(Row(m_pTop, cases[i].nRowIndex)->GetControlBarList().GetCount(), 1);
    }
    // The first bar made three rows of its own thickness, and the others
    // took theirs: each row lies below the one before.
    EXPECT_LT(WindowRect(bars[1]).top, WindowRect(bars[2]).top);
    EXPECT_LT(WindowRect(bars[2]).top, WindowRect(bars[0]).top);
    EXPECT_EQ(WindowRect(m_pTop).Height(), 90);
    EXPECT_TRUE(m_pTop->IsSane());
}

// Bars stretched back into their row: a row already too long shrinks its
// first bar before the layout is resolved.
TEST_F(DockBarTest, ExpandingStretchedBarsOfAnOverlongRowShrinksTheFirstBar)
{
    CTestBar* pA = Docked(101, CSize(120, 26));
    CTestBar* pB = DockedAfter(pA, 102, CSize(100, 26));
    CRAZPDockBarRow* pRow = pA->GetDockBarRow();
    ASSERT_EQ(pB->GetDockBarRow(), pRow);
    ASSERT_EQ(pRow->GetControlBarList().GetHead(), pA);

    // A made so long that the row overflows by 50 pixels.
    const int nRow = WindowRect(m_pTop).Width();
    CRect rectA = WindowRect(pA);
    m_pTop->ScreenToClient(rectA);
    pA->SetWindowPos(NULL, rectA.left, rectA.top, nRow - 50, rectA.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(pRow->GetAvailableLength(FALSE), -50);

    pRow->ExpandStretchedBars();
    EXPECT_EQ(WindowRect(pA).Width(), nRow - 100);
    EXPECT_EQ(WindowRect(pB).Width(), 100);
    EXPECT_EQ(WindowRect(pB).left, WindowRect(pA).right);
    EXPECT_EQ(WindowRect(pB).right, WindowRect(m_pTop).right);
}

// Bars laid out in groups (as auto-hide toolbars are): each bar starts where
// the one before ended plus the gap, measured on the bar's window whatever
// size it reports; a bar that continues a group overlaps the one before by
// the gap and the button border.
TEST_F(DockBarTest, BarsInGroupsFollowEachOtherByTheirWindowLengthAndTheGap)
{
    CTestBar* pA = Docked(111, CSize(80, 24));
    CTestBar* pB = DockedAfter(pA, 112, CSize(60, 24));
    CTestBar* pC = DockedAfter(pB, 113, CSize(50, 24));
    CRAZPDockBarRow* pRow = pA->GetDockBarRow();
    ASSERT_EQ(pRow->GetControlBarList().GetCount(), 3);
    ASSERT_EQ(pC->GetDockBarRow(), pRow);
    // In list order: two bars that start groups, then one that continues
    // the second group.
    std::vector<CTestBar*> bars;
    for (POSITION pos = pRow->GetControlBarList().GetHeadPosition(); pos != NULL;)
        bars.push_back((CTestBar*)pRow->GetControlBarList().GetNext(pos));
    bars[0]->m_bFirstInGroup = TRUE;
    bars[1]->m_bFirstInGroup = TRUE;
    bars[2]->m_bFirstInGroup = FALSE;
    const int nLength0 = WindowRect(bars[0]).Width(), nLength1 = WindowRect(bars[1]).Width();

    pRow->ArrangeBarsInGroups(10, 5);
    const int nStart = WindowRect(m_pTop).left;
    EXPECT_EQ(WindowRect(bars[0]).left, nStart + 10);
    EXPECT_EQ(WindowRect(bars[1]).left, nStart + 10 + nLength0 + 5);
    // 5 + 1: the gap and the border taken back for a bar inside a group.
    EXPECT_EQ(WindowRect(bars[2]).left, nStart + 10 + nLength0 + 5 + nLength1 + 5 - (5 + 1));
    EXPECT_EQ(WindowRect(pC).Width(), 50);
}

// Bars closed so far by the armed hooks below.
int g_nClosedByHook = 0;

// A bar whose stretch hook, armed, closes a window (once).
class CStretchClosingBar : public CTestBar
{
public:
    CStretchClosingBar() : CTestBar(CSize(300, 26), RGB(200, 60, 60)) {}
    void OnAfterStretch(int nStretch) override
    {
        CTestBar::OnAfterStretch(nStretch);
        CloseArmedWindow(m_hwndToClose, g_nClosedByHook);
    }
    HWND m_hwndToClose = NULL;
};

// A host frame made inaccessible when deleted: a read of it, or of its dock
// manager, faults at once.
class CGuardedHost : public orvisk_test::GuardedOnDelete<CHostFrame>
{
};

// A guarded host whose top row holds two bars whose stretch hooks, armed,
// close the frame; answers the frame and its window.
void MakeHostClosedByItsTopRowsStretch(CHostFrame** ppFrame, HWND* phwndFrame)
{
    CHostFrame* pFrame = CreateHost<CGuardedHost>();
    *ppFrame = pFrame;
    ASSERT_NE(pFrame, (CHostFrame*)NULL);
    CStretchClosingBar* pFirst = new CStretchClosingBar;
    ASSERT_NE(CreateBar(pFrame, 101, CSize(300, 26), RGB(1, 2, 3), RAZP_DOCK_FLAG_FLOAT, RAZP_DOCK_MODE_IMMEDIATE,
                        pFirst),
              (CTestBar*)NULL);
    ASSERT_TRUE(pFrame->DockControlBar(pFirst, AFX_IDW_DOCKBAR_TOP));
    CStretchClosingBar* pSecond = new CStretchClosingBar;
    ASSERT_NE(CreateBar(pFrame, 102, CSize(300, 26), RGB(1, 2, 3), RAZP_DOCK_FLAG_FLOAT, RAZP_DOCK_MODE_IMMEDIATE,
                        pSecond),
              (CTestBar*)NULL);
    MoveCursor(CPoint(WindowRect(pFirst).right + 20, WindowRect(pFirst).top + 5));
    ASSERT_TRUE(pSecond->DockByMouse(DockBar(pFrame, CBRS_ALIGN_TOP)));
    pSecond->EndDrag();
    ASSERT_EQ(pSecond->GetDockBarRow(), pFirst->GetDockBarRow());
    PumpMessages(20);
    *phwndFrame = pFrame->GetSafeHwnd();
    pFirst->m_hwndToClose = *phwndFrame;
    pSecond->m_hwndToClose = *phwndFrame;
    g_nClosedByHook = 0;
}

// The frame is laid out narrower: the layout shrinks the bars of the top
// row, and a bar's stretch hook closes the frame. The layout stops there:
// nothing of the frame or its dock manager is read afterwards.
TEST(DockBarHookTest, AStretchHookClosingTheFrameAsItsRowShrinksEndsTheFramesLayout)
{
    CHostFrame* pFrame = NULL;
    HWND hwndFrame = NULL;
    MakeHostClosedByItsTopRowsStretch(&pFrame, &hwndFrame);
    ASSERT_FALSE(HasFatalFailure());

    // The frame narrows without a layout; its own layout follows.
    CRAZPDockManager::s_bLayoutDisabled = TRUE;
    ::SetWindowPos(hwndFrame, NULL, 0, 0, 360, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRAZPDockManager::s_bLayoutDisabled = FALSE;
    const orvisk_test::FaultCounter faults;
    pFrame->RecalcLayout();
    PumpMessages(20);
    EXPECT_EQ(g_nClosedByHook, 1);
    EXPECT_FALSE(::IsWindow(hwndFrame));
    EXPECT_EQ(faults.Faults(), 0);
}

// The frame is made narrower by the user's sizing: its WM_SIZE lays the
// bars out, and a bar's stretch hook closes the frame there. Nothing of the
// frame or its dock manager is read after the layout.
TEST(DockBarHookTest, AStretchHookClosingTheFrameAsItsSizeShrinksItsRowEndsTheSizing)
{
    CHostFrame* pFrame = NULL;
    HWND hwndFrame = NULL;
    MakeHostClosedByItsTopRowsStretch(&pFrame, &hwndFrame);
    ASSERT_FALSE(HasFatalFailure());

    const orvisk_test::FaultCounter faults;
    ::SetWindowPos(hwndFrame, NULL, 0, 0, 360, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(20);
    EXPECT_EQ(g_nClosedByHook, 1);
    EXPECT_FALSE(::IsWindow(hwndFrame));
    EXPECT_EQ(faults.Faults(), 0);
}

// A bar whose layout of its contents, armed, closes the bar.
class CRepositionClosingBar : public CTestBar
{
public:
    CRepositionClosingBar() : CTestBar(CSize(200, 26), RGB(60, 200, 60)) {}
    void RepositionContents() override
    {
        CTestBar::RepositionContents();
        if (!m_bCloseArmed)
            return;
        m_bCloseArmed = false;
        g_nClosedByHook++;
        DestroyWindow();
    }
    bool m_bCloseArmed = false;
};

class CGuardedRepositionBar : public orvisk_test::GuardedOnDelete<CRepositionClosingBar>
{
};

// A docked bar hidden, then shown again with its close armed: it closes
// once, and nothing of it faults.
template <class BAR>
void ShowAgainArmed(BAR* pBar)
{
    pBar->ShowControlBar(FALSE, FALSE, FALSE);
    PumpMessages(20);
    ASSERT_NE(pBar->GetDockBarRow(), (CRAZPDockBarRow*)NULL);
    const HWND hwndBar = pBar->GetSafeHwnd();
    g_nClosedByHook = 0;
    pBar->m_bCloseArmed = true;
    const orvisk_test::FaultCounter faults;
    pBar->ShowControlBar(TRUE, FALSE, FALSE);
    PumpMessages(20);
    EXPECT_EQ(g_nClosedByHook, 1);
    EXPECT_FALSE(::IsWindow(hwndBar));
    EXPECT_EQ(faults.Faults(), 0);
}

// A docked bar shown again by its row lays out its contents, and a handler
// there closes the bar: nothing of the bar is read afterwards.
TEST_F(DockBarTest, ABarClosedAsItsRowShowsItIsNotReadAgain)
{
    Docked(100, CSize(150, 26));
    CGuardedRepositionBar* pBar = new CGuardedRepositionBar;
    ASSERT_NE(CreateBar(m_pFrame, 101, CSize(200, 26), RGB(1, 2, 3), RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE,
                        RAZP_DOCK_MODE_IMMEDIATE, pBar),
              (CTestBar*)NULL);
    ASSERT_TRUE(m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP));
    PumpMessages(20);
    ASSERT_NO_FATAL_FAILURE(ShowAgainArmed(pBar));
    const orvisk_test::FaultCounter faults;
    m_pFrame->RecalcLayout();
    PumpMessages(20);
    EXPECT_TRUE(m_pTop->IsSane());
    EXPECT_EQ(faults.Faults(), 0);
}

// Rows that keep their poisoned storage once deleted: a write into a
// deleted row is found.
using CKeptRow = orvisk_test::KeptPoisonedOnDelete<CRAZPDockBarRow>;

class CKeptRowDockBar : public CRAZPDockBar
{
public:
    CRAZPDockBarRow* CreateRow(CRAZPDockBar* pParent, int nOffset, int nHeight) override
    {
        return new CKeptRow(pParent, nOffset, nHeight);
    }
};

// A bar whose measure, armed, closes the bar.
class CMeasureClosingBar : public CTestBar
{
public:
    CMeasureClosingBar() : CTestBar(CSize(200, 26), RGB(60, 200, 60)) {}
    CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override
    {
        if (!m_bCloseArmed)
            return CTestBar::CalcFixedSize(bStretch, bHorz);
        m_bCloseArmed = false;
        g_nClosedByHook++;
        DestroyWindow();
        return CSize(0, 0);
    }
    bool m_bCloseArmed = false;
};

class CGuardedMeasureBar : public orvisk_test::GuardedOnDelete<CMeasureClosingBar>
{
};

// A bar alone in its row shown again shows the row, which lays out the
// frame; the bar's measure there closes it, and its row goes with it.
// Nothing of the bar or the row is read or written afterwards.
TEST_F(DockBarTest, ABarClosedByItsMeasureAsItsRowShowsAgainLeavesTheRowAlone)
{
    CKeptRowDockBar* pDockBar = new CKeptRowDockBar;
    ASSERT_TRUE(pDockBar->Create(CBRS_ALIGN_TOP | WS_VISIBLE, CRect(0, 0, 0, 0), m_pFrame, 0));
    m_pFrame->GetDockManager()->AddControlBar(pDockBar, TRUE, FALSE, FALSE);
    CGuardedMeasureBar* pBar = new CGuardedMeasureBar;
    ASSERT_NE(CreateBar(m_pFrame, 101, CSize(200, 26), RGB(1, 2, 3), RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE,
                        RAZP_DOCK_MODE_IMMEDIATE, pBar),
              (CTestBar*)NULL);
    pBar->SetDockBar(pDockBar, RAZP_DM_RECT);
    ASSERT_TRUE(pDockBar->DockControlBar(pBar, RAZP_DM_RECT, NULL));
    m_pFrame->RecalcLayout();
    PumpMessages(20);
    ASSERT_NO_FATAL_FAILURE(ShowAgainArmed(pBar));
    EXPECT_TRUE(pDockBar->GetRows().IsEmpty());
    EXPECT_TRUE(pDockBar->IsSane());
    EXPECT_TRUE(CKeptRow::KeptIntact());
    CKeptRow::FreeKept();
}

}  // namespace
