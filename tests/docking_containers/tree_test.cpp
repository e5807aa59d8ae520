// Container trees of docked panes in the host frame: how nodes share size
// changes between their sides, a side that comes in at full size, the
// removal of a side's last pane, the collapse of unreferenced nodes and the
// retired list, nodes without extent and unique slider ids.
#include <gtest/gtest.h>
#include <vector>
#include "pane_tree_host.h"

namespace ORVISK_TEST_FILE {

using namespace tree_test;

// A node that records the stretches asked of it.
class CRecordingNode : public CRAZPBarContainer
{
    DECLARE_DYNCREATE(CRecordingNode)

public:
    struct Call
    {
        CRecordingNode* pNode;
        int nDelta;
        BOOL bAlongX;
        BOOL bFarEdge;
    };
    static std::vector<Call>& Calls()
    {
        static std::vector<Call> s_calls;
        return s_calls;
    }
    int StretchContainer(int nDelta, BOOL bAlongX, BOOL bFarEdge, BOOL bMoveSlider, HDWP& hdwp) override
    {
        Calls().push_back({this, nDelta, bAlongX, bFarEdge});
        return CRAZPBarContainer::StretchContainer(nDelta, bAlongX, bFarEdge, bMoveSlider, hdwp);
    }
};

IMPLEMENT_DYNCREATE(CRecordingNode, CRAZPBarContainer)

class TreeTest : public CHostTest
{
protected:
    CRAZPBarContainerManager* Manager(CRAZPSlider* pSlider) { return pSlider->GetContainerManager(); }

    // A left group: pane A, pane B on its right and pane C below B, with
    // the outer node (A | B and C) and the inner one (B over C).
    struct Group
    {
        CTestPane* pA;
        CTestPane* pB;
        CTestPane* pC;
        CRAZPSlider* pDefault;
        CRAZPBarContainer* pOuter;
        CRAZPBarContainer* pInner;
    };
    Group ThreePanes(CRuntimeClass* pNodeRTC = NULL, CSize sizeB = CSize(200, 300))
    {
        Group g;
        g.pA = Pane(101);
        g.pB = Pane(102, sizeB);
        g.pC = Pane(103);
        g.pDefault = DockToSide(m_pFrame, g.pA, CBRS_ALIGN_LEFT);
        EXPECT_NE(g.pDefault, (CRAZPSlider*)NULL);
        Manager(g.pDefault)->m_pContainerRTC = pNodeRTC;
        EXPECT_TRUE(DockBeside(g.pB, g.pA, CBRS_ALIGN_RIGHT));
        EXPECT_TRUE(DockBeside(g.pC, g.pB, CBRS_ALIGN_BOTTOM));
        Relayout(m_pFrame);
        g.pOuter = Manager(g.pDefault)->GetRootContainer()->GetLeftContainer();
        g.pInner = g.pOuter != NULL ? g.pOuter->GetRightContainer() : NULL;
        EXPECT_NE(g.pInner, (CRAZPBarContainer*)NULL);
        return g;
    }

    // A left group of a top and a bottom pane; the node holding them.
    CRAZPBarContainer* TopAndBottom(CTestPane*& pTop, CTestPane*& pBottom, CSize sizeMin = CSize(20, 20))
    {
        pTop = Pane(101, CSize(200, 300), sizeMin);
        pBottom = Pane(102, CSize(200, 300), sizeMin);
        CRAZPSlider* pDefault = DockToSide(m_pFrame, pTop, CBRS_ALIGN_LEFT);
        EXPECT_NE(pDefault, (CRAZPSlider*)NULL);
        EXPECT_TRUE(DockBeside(pBottom, pTop, CBRS_ALIGN_BOTTOM));
        Relayout(m_pFrame);
        return pDefault != NULL ? Manager(pDefault)->GetRootContainer()->GetLeftContainer() : NULL;
    }

    // Puts a node's two panes and its slider at given client rectangles.
    void Place(CWnd* pWnd, const CRect& rect)
    {
        pWnd->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
};

TEST_F(TreeTest, ANodeGrowsAndShrinksItsSidesByTheirProportions)
{
    CTestPane *pTop = NULL, *pBottom = NULL;
    CRAZPBarContainer* pNode = TopAndBottom(pTop, pBottom);
    ASSERT_NE(pNode, (CRAZPBarContainer*)NULL);
    ASSERT_TRUE(pNode->IsHorizontal());
    EXPECT_EQ(pNode->GetLeftBar(), pTop);
    EXPECT_EQ(pNode->GetRightBar(), pBottom);

    // A node 100 high whose top side is 30 high.
    Place(pTop, CRect(0, 0, 200, 30));
    Place(pNode->GetSlider(), CRect(0, 30, 200, 34));
    Place(pBottom, CRect(0, 34, 200, 100));

    HDWP hdwp = NULL;
    pNode->ResizeContainer(CRect(0, 0, 200, 200), hdwp);
    EXPECT_EQ(RectInParent(pTop), CRect(0, 0, 200, 100));
    EXPECT_EQ(RectInParent(pNode->GetSlider()), CRect(0, 100, 200, 104));
    EXPECT_EQ(RectInParent(pBottom), CRect(0, 104, 200, 200));
    EXPECT_EQ(pTop->GetShare(), 30);
    EXPECT_EQ(pBottom->GetShare(), 70);

    // Back by 100: the top side, now half of the node, gives half.
    pNode->ResizeContainer(CRect(0, 0, 200, 100), hdwp);
    EXPECT_EQ(RectInParent(pTop), CRect(0, 0, 200, 50));
    EXPECT_EQ(RectInParent(pBottom), CRect(0, 54, 200, 100));
    EXPECT_EQ(pTop->GetShare(), 50);
    EXPECT_EQ(pBottom->GetShare(), 50);
}

TEST_F(TreeTest, ASideAddedAtFullSizeIsCutBackToTheComplementShare)
{
    CTestPane *pTop = NULL, *pBottom = NULL;
    CRAZPBarContainer* pNode = TopAndBottom(pTop, pBottom);
    ASSERT_NE(pNode, (CRAZPBarContainer*)NULL);

    struct Case
    {
        int nBottomShare;
        int nTopHeight;
    } cases[] = {{30, 140}, {40, 120}, {100, 100}, {0, 100}};
    for (const Case& c : cases)
    {
        // The top pane comes back filling the whole node.
        Place(pTop, CRect(0, 0, 200, 200));
        Place(pNode->GetSlider(), CRect(0, 96, 200, 100));
        Place(pBottom, CRect(0, 100, 200, 200));
        pBottom->SetShare(c.nBottomShare);
        HDWP hdwp = NULL;
        pNode->ResizeContainer(CRect(0, 0, 200, 200), hdwp);
        EXPECT_EQ(RectInParent(pTop).Height(), c.nTopHeight) << c.nBottomShare;
        EXPECT_EQ(RectInParent(pBottom).top, c.nTopHeight + 4) << c.nBottomShare;
        EXPECT_EQ(pTop->GetShare(), c.nTopHeight / 2) << c.nBottomShare;
    }
}

TEST_F(TreeTest, RemovingTheLastPaneOfASideStretchesTheNearestAncestor)
{
    const Group g = ThreePanes(RUNTIME_CLASS(CRecordingNode), CSize(160, 300));
    ASSERT_NE(g.pInner, (CRAZPBarContainer*)NULL);
    CTestPane *pA = g.pA, *pB = g.pB, *pC = g.pC;
    CRAZPSlider* pDefault = g.pDefault;
    CRAZPBarContainer* pOuter = g.pOuter;
    ASSERT_EQ(pOuter->GetLeftBar(), pA);
    const int nThickness = pOuter->GetSlider()->GetThickness();

    // The first removal leaves the other pane of the node to take it all.
    const CRect rectInner = WindowRect(pB) | WindowRect(pC);
    pDefault->RemoveControlBar(pC);
    pC->DestroyWindow();
    EXPECT_EQ(WindowRect(pB), rectInner);
    EXPECT_TRUE(CRecordingNode::Calls().empty());

    // The second empties the side: the ancestor is asked to stretch by
    // twice the pane's extent plus the slider and 2.
    const int nWidth = WindowRect(pB).Width();
    pB->ShowWindow(SW_HIDE);
    pDefault->RemoveControlBar(pB);
    ASSERT_FALSE(CRecordingNode::Calls().empty());
    const CRecordingNode::Call call = CRecordingNode::Calls().front();
    EXPECT_EQ(call.pNode, pOuter);
    EXPECT_EQ(call.nDelta, 2 * nWidth + nThickness + 2);
    EXPECT_TRUE(call.bAlongX);
    EXPECT_TRUE(call.bFarEdge);
    CRecordingNode::Calls().clear();
    pB->DestroyWindow();

    Relayout(m_pFrame);
    EXPECT_TRUE(::IsWindow(pDefault->GetSafeHwnd()));
    EXPECT_FALSE(pOuter->GetSlider() != NULL && pOuter->GetSlider()->IsWindowVisible());
}

// The root is emptied when its bar goes: a sub-node it also held (only a
// damaged tree has both) leaves the tree, retired with its sliders.
TEST_F(TreeTest, TheRootEmptiedOfItsBarRetiresTheSubNodesItHeld)
{
    const Group g = ThreePanes();
    ASSERT_NE(g.pInner, (CRAZPBarContainer*)NULL);
    CRAZPBarContainerManager* pManager = Manager(g.pDefault);
    CRAZPBarContainer* pRoot = pManager->GetRootContainer();
    CRAZPBarContainer* pOuter = g.pOuter;
    CRAZPBarContainer* pInner = g.pInner;
    ASSERT_EQ(pRoot->GetLeftContainer(), pOuter);
    ASSERT_EQ(pRoot->GetSlider(), (CRAZPSlider*)NULL);
    CRAZPSlider* pOuterSlider = pOuter->GetSlider();
    CRAZPSlider* pInnerSlider = pInner->GetSlider();
    ASSERT_NE(pOuterSlider, (CRAZPSlider*)NULL);
    ASSERT_NE(pInnerSlider, (CRAZPSlider*)NULL);
    ASSERT_EQ(pManager->GetSliders().GetCount(), 2);

    CTestPane* pD = Pane(104);
    pRoot->SetBar(pD, FALSE);
    const INT_PTR nRetiredBefore = CRAZPBarContainer::RetiredNodes().GetCount();
    pRoot->DeleteControlBar(pD, TRUE);

    EXPECT_EQ(pRoot->GetLeftBar(), (CRAZPDockingControlBar*)NULL);
    EXPECT_EQ(pRoot->GetRightBar(), (CRAZPDockingControlBar*)NULL);
    EXPECT_EQ(pRoot->GetLeftContainer(), (CRAZPBarContainer*)NULL);
    EXPECT_EQ(pRoot->GetRightContainer(), (CRAZPBarContainer*)NULL);
    EXPECT_EQ(pManager->GetNodeCount(), 1);
    // The dropped subtree: retired as one, its sliders gone.
    ASSERT_EQ(CRAZPBarContainer::RetiredNodes().GetCount(), nRetiredBefore + 1);
    EXPECT_EQ(CRAZPBarContainer::RetiredNodes().GetTail(), pOuter);
    EXPECT_TRUE(pOuter->IsRetired());
    EXPECT_TRUE(pInner->IsRetired());
    EXPECT_EQ(pOuter->GetParentContainer(), (CRAZPBarContainer*)NULL);
    EXPECT_FALSE(::IsWindow(pOuterSlider->GetSafeHwnd()));
    EXPECT_FALSE(::IsWindow(pInnerSlider->GetSafeHwnd()));
    EXPECT_EQ(pManager->GetSliders().GetCount(), 0);
    // A release through a remembered position does nothing to a retired node.
    pInner->AddRef();
    EXPECT_EQ(pInner->Release(), 0);
    EXPECT_EQ(CRAZPBarContainer::RetiredNodes().GetCount(), nRetiredBefore + 1);
    pD->DestroyWindow();
}

TEST_F(TreeTest, AnUnreferencedNodeWithOneItemCollapsesIntoItsParent)
{
    const Group g = ThreePanes();
    ASSERT_NE(g.pInner, (CRAZPBarContainer*)NULL);
    CTestPane *pB = g.pB, *pC = g.pC;
    CRAZPSlider* pDefault = g.pDefault;
    CRAZPBarContainerManager* pManager = Manager(pDefault);
    CRAZPBarContainer *pOuter = g.pOuter, *pInner = g.pInner;
    CRAZPSlider* pInnerSlider = pInner->GetSlider();
    ASSERT_EQ(pManager->GetNodeCount(), 3);
    ASSERT_EQ(pManager->GetSliders().GetCount(), 2);

    // A remembered position keeps the node while the pane is away.
    pInner->AddRef();
    pDefault->RemoveControlBar(pC);
    pC->DestroyWindow();
    EXPECT_EQ(pManager->GetNodeCount(), 3);
    EXPECT_EQ(pOuter->GetRightContainer(), pInner);

    const INT_PTR nRetiredBefore = CRAZPBarContainer::RetiredNodes().GetCount();
    EXPECT_EQ(pInner->Release(), 0);
    // The node is gone from the tree; its pane moved up to its side.
    EXPECT_EQ(pManager->GetNodeCount(), 2);
    EXPECT_EQ(pOuter->GetRightContainer(), (CRAZPBarContainer*)NULL);
    EXPECT_EQ(pOuter->GetRightBar(), pB);
    BOOL bLeft = TRUE;
    EXPECT_EQ(pManager->FindContainer(pB, bLeft), pOuter);
    EXPECT_FALSE(bLeft);
    EXPECT_FALSE(::IsWindow(pInnerSlider->GetSafeHwnd()));
    EXPECT_EQ(pManager->GetSliders().GetCount(), 1);

    // Retired, it holds nothing the tree still uses.
    ASSERT_EQ(CRAZPBarContainer::RetiredNodes().GetCount(), nRetiredBefore + 1);
    EXPECT_EQ(CRAZPBarContainer::RetiredNodes().GetTail(), pInner);
    EXPECT_TRUE(pInner->IsRetired());
    EXPECT_EQ(pInner->GetLeftBar(), (CRAZPDockingControlBar*)NULL);
    EXPECT_EQ(pInner->GetRightBar(), (CRAZPDockingControlBar*)NULL);
    EXPECT_EQ(pInner->GetSlider(), (CRAZPSlider*)NULL);
    EXPECT_EQ(pInner->GetLeftContainer(), (CRAZPBarContainer*)NULL);
    EXPECT_EQ(pInner->GetRightContainer(), (CRAZPBarContainer*)NULL);
}

TEST_F(TreeTest, DeletingRetiredNodesLeavesTheLiveTreeAlone)
{
    // A node whose single item is a sub-node: the collapse hands the
    // sub-node up, and the retired node must not delete it later.
    CTestPane* pA = Pane(101);
    CTestPane* pB = Pane(102);
    CTestPane* pC = Pane(103);
    CTestPane* pD = Pane(104);
    CRAZPSlider* pDefault = DockToSide(m_pFrame, pA, CBRS_ALIGN_LEFT);
    ASSERT_TRUE(DockBeside(pB, pA, CBRS_ALIGN_RIGHT));
    ASSERT_TRUE(DockBeside(pC, pB, CBRS_ALIGN_BOTTOM));
    ASSERT_TRUE(DockBeside(pD, pC, CBRS_ALIGN_RIGHT));
    Relayout(m_pFrame);
    CRAZPBarContainerManager* pManager = Manager(pDefault);
    ASSERT_EQ(pManager->GetNodeCount(), 4);
    CRAZPBarContainer* pOuter = pManager->GetRootContainer()->GetLeftContainer();
    CRAZPBarContainer* pMiddle = pOuter->GetRightContainer();
    ASSERT_NE(pMiddle, (CRAZPBarContainer*)NULL);
    CRAZPBarContainer* pLowest = pMiddle->GetRightContainer();
    ASSERT_NE(pLowest, (CRAZPBarContainer*)NULL);

    pMiddle->AddRef();
    pDefault->RemoveControlBar(pB);
    pB->DestroyWindow();
    EXPECT_EQ(pMiddle->GetLeftBar(), (CRAZPDockingControlBar*)NULL);
    pMiddle->Release();
    ASSERT_TRUE(pMiddle->IsRetired());
    EXPECT_EQ(pOuter->GetRightContainer(), pLowest);
    EXPECT_EQ(pLowest->GetParentContainer(), pOuter);

    CRAZPBarContainer::DeleteRetiredNodes();
    EXPECT_TRUE(CRAZPBarContainer::RetiredNodes().IsEmpty());
    // The handed-up node and its slider live on.
    EXPECT_EQ(pManager->GetNodeCount(), 3);
    ASSERT_NE(pLowest->GetSlider(), (CRAZPSlider*)NULL);
    EXPECT_TRUE(::IsWindow(pLowest->GetSlider()->GetSafeHwnd()));
    BOOL bLeft = FALSE;
    EXPECT_EQ(pManager->FindContainer(pC, bLeft), pLowest);
    EXPECT_TRUE(bLeft);
    EXPECT_EQ(pManager->FindContainer(pD, bLeft), pLowest);
    Relayout(m_pFrame);
}

TEST_F(TreeTest, ANodeWithoutExtentKeepsItsShares)
{
    CTestPane *pTop = NULL, *pBottom = NULL;
    CRAZPBarContainer* pNode = TopAndBottom(pTop, pBottom, CSize(0, 0));
    ASSERT_NE(pNode, (CRAZPBarContainer*)NULL);

    // A collapsed group: both panes without extent.
    Place(pTop, CRect(0, 0, 0, 0));
    Place(pBottom, CRect(0, 0, 0, 0));
    pTop->SetShare(30);
    pBottom->SetShare(70);
    pNode->StoreProportions();
    EXPECT_EQ(pTop->GetShare(), 30);
    EXPECT_EQ(pBottom->GetShare(), 70);

    HDWP hdwp = NULL;
    pNode->ResizeContainer(CRect(0, 0, 200, 204), hdwp);
    EXPECT_EQ(pTop->GetShare(), 30);
    EXPECT_EQ(pBottom->GetShare(), 70);
    EXPECT_EQ(RectInParent(pTop).Height(), 204 * 30 / 100);
}

TEST_F(TreeTest, NewSlidersSkipEveryIdTheManagersSlidersUse)
{
    CTestPane* pA = Pane(101);
    CRAZPSlider* pDefault = DockToSide(m_pFrame, pA, CBRS_ALIGN_LEFT);
    CRAZPBarContainerManager* pManager = Manager(pDefault);
    const UINT nSavedCounter = CRAZPBarContainerManager::s_nNextSliderID;

    CRAZPBarContainerManager::s_nNextSliderID = 1;
    CRAZPSlider* p6 = pManager->CreateSlider(CRect(0, 0, 4, 50), 2, 6);
    CRAZPSlider* p5 = pManager->CreateSlider(CRect(10, 0, 14, 50), 2, 5);
    ASSERT_NE(p6, (CRAZPSlider*)NULL);
    ASSERT_NE(p5, (CRAZPSlider*)NULL);
    EXPECT_EQ(p6->GetDlgCtrlID(), 6);
    EXPECT_EQ(p5->GetDlgCtrlID(), 5);

    // The counter stands at an id in use, and the next one is in use too.
    CRAZPBarContainerManager::s_nNextSliderID = 5;
    CRAZPSlider* pNew = pManager->CreateSlider(CRect(20, 0, 24, 50), 2, -1);
    ASSERT_NE(pNew, (CRAZPSlider*)NULL);
    EXPECT_NE(pNew->GetDlgCtrlID(), 5);
    EXPECT_NE(pNew->GetDlgCtrlID(), 6);
    EXPECT_EQ(pNew->GetDlgCtrlID(), 7);
    // An explicit id already in use is replaced as well.
    CRAZPSlider* pAgain = pManager->CreateSlider(CRect(30, 0, 34, 50), 2, 6);
    ASSERT_NE(pAgain, (CRAZPSlider*)NULL);
    EXPECT_EQ(pAgain->GetDlgCtrlID(), 8);

    CRAZPSlider* sliders[] = {p6, p5, pNew, pAgain};
    for (CRAZPSlider* pSlider : sliders)
        pSlider->DestroyWindow();
    EXPECT_TRUE(pManager->GetSliders().IsEmpty());
    CRAZPBarContainerManager::s_nNextSliderID = nSavedCounter;
}

TEST_F(TreeTest, ARememberedPositionHoldsItsNodeUntilItRemembersAnother)
{
    const Group g = ThreePanes();
    ASSERT_NE(g.pInner, (CRAZPBarContainer*)NULL);
    CTestPane *pB = g.pB, *pC = g.pC;
    CRAZPSlider* pDefault = g.pDefault;
    CRAZPBarContainerManager* pManager = Manager(pDefault);
    CRAZPBarContainer *pOuter = g.pOuter, *pInner = g.pInner;

    CRAZPRecentContainerInfo& info = pC->GetRecentDockInfo().GetPart(TRUE);
    pC->SetShare(37);
    info.StoreDockInfo(pInner, pC);
    EXPECT_EQ(info.m_pLastContainer, pInner);
    EXPECT_FALSE(info.m_bLastLeftSide);
    EXPECT_EQ(info.m_nLastPercent, 37);
    EXPECT_EQ(info.m_rectLastPane, WindowRect(pC));
    EXPECT_EQ(pInner->GetRefCount(), 1);

    // While remembered, the node outlives the pane's leaving.
    pDefault->RemoveControlBar(pC);
    EXPECT_EQ(pManager->GetNodeCount(), 3);

    // Remembering another node releases it, and it collapses.
    info.StoreDockInfo(pOuter, pC);
    EXPECT_EQ(pOuter->GetRefCount(), 1);
    EXPECT_EQ(pManager->GetNodeCount(), 2);
    EXPECT_TRUE(pInner->IsRetired());
    EXPECT_EQ(pOuter->GetRightBar(), pB);
    info.StoreDockInfo(NULL, pC);
    EXPECT_EQ(pOuter->GetRefCount(), 0);
    EXPECT_EQ(info.m_pLastContainer, (CRAZPBarContainer*)NULL);
    pC->DestroyWindow();
}

// A pane destroyed releases the node its remembered position names: the
// node, left with one item, collapses into its parent.
TEST_F(TreeTest, ARememberedNodeIsReleasedWhenItsPaneIsDestroyed)
{
    const Group g = ThreePanes();
    ASSERT_NE(g.pInner, (CRAZPBarContainer*)NULL);
    CRAZPBarContainerManager* pManager = Manager(g.pDefault);
    CRAZPBarContainer *pOuter = g.pOuter, *pInner = g.pInner;

    g.pC->GetRecentDockInfo().GetPart(TRUE).StoreDockInfo(pInner, g.pC);
    ASSERT_EQ(pInner->GetRefCount(), 1);
    g.pDefault->RemoveControlBar(g.pC);
    ASSERT_EQ(pManager->GetNodeCount(), 3);
    ASSERT_FALSE(pInner->IsRetired());

    g.pC->DestroyWindow();  // the pane deletes itself with its window
    PumpMessages(20);
    EXPECT_EQ(pManager->GetNodeCount(), 2);
    EXPECT_TRUE(pInner->IsRetired());
    EXPECT_EQ(pOuter->GetRightBar(), g.pB);
}

// A node that a remembered position names outlives the tree it was in: it
// is retired with the tree, and the position releases it later.
TEST_F(TreeTest, ARememberedNodeOutlivesItsTree)
{
    const Group g = ThreePanes();
    ASSERT_NE(g.pInner, (CRAZPBarContainer*)NULL);
    CRAZPBarContainer* pInner = g.pInner;
    CTestPane* pC = g.pC;
    pC->GetRecentDockInfo().GetPart(TRUE).StoreDockInfo(pInner, pC);
    g.pDefault->RemoveControlBar(pC);
    ASSERT_EQ(pInner->GetRefCount(), 1);

    g.pDefault->DestroyWindow();  // the default slider deletes the tree
    PumpMessages(20);
    const CList<CRAZPBarContainer*, CRAZPBarContainer*>& lstRetired = CRAZPBarContainer::RetiredNodes();
    ASSERT_NE(lstRetired.Find(pInner), (POSITION)NULL);
    EXPECT_TRUE(pInner->IsRetired());
    EXPECT_EQ(pInner->GetRefCount(), 1);
    CRAZPBarContainer::DeleteRetiredNodes();
    ASSERT_NE(lstRetired.Find(pInner), (POSITION)NULL) << "still named";

    pC->DestroyWindow();
    PumpMessages(20);
    EXPECT_EQ(pInner->GetRefCount(), 0);
    CRAZPBarContainer::DeleteRetiredNodes();
    EXPECT_EQ(lstRetired.Find(pInner), (POSITION)NULL);
}

TEST_F(TreeTest, APanesFirstShowBesideASliderSetsItsShareToHalf)
{
    CTestPane* pA = Pane(101);
    CTestPane* pB = Pane(102);
    CRAZPSlider* pDefault = DockToSide(m_pFrame, pA, CBRS_ALIGN_LEFT);
    ASSERT_NE(pDefault, (CRAZPSlider*)NULL);
    ASSERT_TRUE(DockBeside(pB, pA, CBRS_ALIGN_BOTTOM));
    // In the tree but never shown beside A (as a loaded layout leaves a
    // closed pane): no division of the node is remembered for it.
    pB->ShowWindow(SW_HIDE);
    Relayout(m_pFrame);
    pB->SetShare(100);
    pB->ShowControlBar(TRUE, TRUE, FALSE);
    EXPECT_EQ(pB->GetShare(), 50);
    Relayout(m_pFrame);
    // Laid out again, the pane that came back takes half of the node (less
    // the slider).
    const CRect rectA = WindowRect(pA), rectB = WindowRect(pB);
    EXPECT_LE(abs(rectA.Height() - (rectB.Height() + 4)), 1);
    EXPECT_EQ(rectB.top, rectA.bottom + 4);
}

}  // namespace
