// One node of a container tree (see RAZPBarContainer.h).
#include "RAZPBarContainer.h"
#include "RAZPObjectReader.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPTabWnd.h"
#include "RAZPBarContainerManager.h"
#include "RAZPContainerGeometry.h"
#include "RAZPDockingControlBar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPRecentDockInfo.h"
#include "RAZPSlider.h"
#include <algorithm>
#include <cstdlib>

// Divides a dock area among panes as a binary tree: a node has a left (or top) and a right (or
// bottom) side, a pane or a sub-node on each, and a slider between them. ResizeContainer computes
// the left side's extent, fits it to the minimums and passes both rectangles to LaySide, which
// goes down into sub-nodes. The division a node wants is stored apart from the one last laid out,
// so squeezing a group does not wear its proportions away. Nodes that remembered positions still
// reference are retired, not deleted. Layout can run handlers that remove the node, so guarded
// calls report whether it may still be used.
IMPLEMENT_DYNAMIC(CRAZPBarContainer, CObject)

BOOL CRAZPBarContainer::s_bExactRecentExtent = FALSE;

namespace {

// Deletes the retired nodes when the process ends.
struct CRetiredNodes
{
    CList<CRAZPBarContainer*, CRAZPBarContainer*> m_lst;
    // The flag is raised before the list is emptied: destructors of the deleted nodes call
    // DeleteTree, which must then delete sub-nodes at once instead of adding them to a list that
    // is going away.
    ~CRetiredNodes()
    {
        s_bGone = TRUE;
        while (!m_lst.IsEmpty())
            delete m_lst.RemoveHead();
    }
    // Kept outside the object's own data so that it can still be read after the list has been
    // destroyed.
    static BOOL s_bGone;
};

BOOL CRetiredNodes::s_bGone = FALSE;

CRetiredNodes& Retired()
{
    static CRetiredNodes s_nodes;
    return s_nodes;
}

// Screen to client coordinates of the tree's owner, left and right in order
// under right-to-left layout.
void ToOwnerClient(const CWnd* pOwner, CRect& rect)
{
    // Without an owner window the rectangle stays in screen coordinates.
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return;
    pOwner->ScreenToClient(rect);
    rect.NormalizeRect();
}

// Measures along the axis that the slider divides. A horizontal slider lies between sides stacked
// one above the other, so there the height counts.
int Extent(const CRect& rect, BOOL bHorz)
{
    return bHorz ? rect.Height() : rect.Width();
}

// While s_pLayoutSource is set, the rectangles recorded there replace the live ones, so a layout
// can start from where the panes were before. A pane without a window gives an empty rectangle,
// and one missing from the list gives its present rectangle.
CRect BarWindowRect(const CRAZPDockingControlBar* pBar)
{
    CRect rect;
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return rect;
    if (const std::vector<std::pair<HWND, CRect>>* pSource = CRAZPBarContainer::s_pLayoutSource)
    {
        const HWND hwnd = pBar->GetSafeHwnd();
        // The binary search needs the list sorted by window handle in ascending order.
        const auto it = std::lower_bound(pSource->begin(), pSource->end(), hwnd,
                                         [](const std::pair<HWND, CRect>& source, HWND h) { return source.first < h; });
        if (it != pSource->end() && it->first == hwnd)
            return it->second;
    }
    pBar->GetWindowRect(rect);
    return rect;
}

// Tests the window's own style bit, so a shown pane still counts while a parent window is hidden.
BOOL HasVisibleStyle(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

// The slider of a node leaving the tree: unlisted and destroyed.
void DropSlider(CRAZPBarContainerManager* pManager, CRAZPSlider* pSlider)
{
    if (pSlider == NULL)
        return;
    if (pManager != NULL)
        pManager->RemoveSlider(pSlider);
    if (::IsWindow(pSlider->GetSafeHwnd()))
        pSlider->DestroyWindow();
}

}  // namespace

// Borrowed, not owned. While it is set, TakesPresentDivision does not replace a division already
// kept.
const std::vector<std::pair<HWND, CRect>>* CRAZPBarContainer::s_pLayoutSource = NULL;
// While TRUE, DeleteControlBar does not spread the remaining panes over the freed space.
BOOL CRAZPBarContainer::s_bTreeLeft = FALSE;

CList<CRAZPBarContainer*, CRAZPBarContainer*>& CRAZPBarContainer::RetiredNodes()
{
    return Retired().m_lst;
}

void CRAZPBarContainer::DeleteRetiredNodes()
{
    // A node that a remembered position still names stays until exit; a
    // deleted one may hand such nodes of its sub-tree to the list.
    CList<CRAZPBarContainer*, CRAZPBarContainer*>& lst = Retired().m_lst;
    // The scan starts again from the head after each deletion, because the destructor may have
    // appended nodes. It ends when a full pass finds no node with a reference count of 0.
    for (BOOL bDeleted = TRUE; bDeleted;)
    {
        bDeleted = FALSE;
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL && !bDeleted;)
        {
            const POSITION posNode = pos;
            CRAZPBarContainer* pNode = lst.GetNext(pos);
            if (pNode->m_nRefCount > 0)
                continue;
            lst.RemoveAt(posNode);
            delete pNode;
            bDeleted = TRUE;
        }
    }
}

BOOL CRAZPBarContainer::AreRetiredNodesGone()
{
    return CRetiredNodes::s_bGone;
}

// A node still referenced is cut from its parent, stripped by RetireTree and listed once, hence
// the search before adding. Otherwise it is deleted with its sub-nodes. Once the retired list is
// gone at exit, the count no longer holds a node back.
void CRAZPBarContainer::DeleteTree(CRAZPBarContainer* pNode)
{
    if (pNode == NULL)
        return;
    if (pNode->m_nRefCount > 0 && !CRetiredNodes::s_bGone)
    {
        pNode->m_pParentNode = NULL;
        if (!pNode->m_bRetired)
            pNode->RetireTree();
        if (Retired().m_lst.Find(pNode) == NULL)
            Retired().m_lst.AddTail(pNode);
        return;
    }
    delete pNode;
}

// A wanted extent of 0 means that no division is kept yet. The saved IDs start at -1, a value
// SetBarByID refuses to look for, so a node that was not loaded is not matched by ID.
CRAZPBarContainer::CRAZPBarContainer(CRAZPBarContainerManager* pManager, CRAZPDockingControlBar* pLeftBar,
                                     CRAZPDockingControlBar* pRightBar, CRAZPSlider* pSlider)
    : m_pLeftBar(pLeftBar), m_pRightBar(pRightBar), m_pSlider(pSlider), m_pLeftNode(NULL),
      m_pRightNode(NULL), m_pParentNode(NULL), m_pManager(pManager), m_nPercent(50),
      m_bSavedHorizontal(FALSE), m_nRefCount(0), m_dwSavedSliderStyle(0), m_nSavedLeftID(-1),
      m_nSavedRightID(-1), m_nSavedSliderID(-1), m_lstLeftTabIDs(10), m_lstRightTabIDs(10), m_nSpare(0),
      m_bRetired(FALSE), m_nWantedLeft(0), m_nWantedExtent(0), m_bKeptAtHide(FALSE), m_nLaidLeft(0),
      m_nLaidExtent(0)
{
}

// The sub-nodes and the slider go with the node; the panes are not owned and are left alone.
CRAZPBarContainer::~CRAZPBarContainer()
{
    // Unlinked before deletion: a slider destroyed on the way asks the
    // manager to search the tree.
    CRAZPBarContainer* pLeft = m_pLeftNode;
    CRAZPBarContainer* pRight = m_pRightNode;
    m_pLeftNode = m_pRightNode = NULL;
    DeleteTree(pLeft);
    DeleteTree(pRight);
    CRAZPSlider* pSlider = m_pSlider;
    m_pSlider = NULL;
    if (pSlider != NULL && ::IsWindow(pSlider->GetSafeHwnd()))
        pSlider->DestroyWindow();
}

// ---------------------------------------------------------------------------
// What counts

BOOL CRAZPBarContainer::IsAutoHideSlider() const
{
    CRAZPSlider* pDefault = m_pManager != NULL ? m_pManager->GetDefaultSlider() : NULL;
    return pDefault != NULL && pDefault->IsAutoHideMode();
}

// In an auto-hide group a pane is hidden in the ordinary course, so there a hidden pane keeps its
// place in the layout. Elsewhere a hidden pane takes no space.
BOOL CRAZPBarContainer::BarCounts(const CRAZPDockingControlBar* pBar) const
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return FALSE;
    return HasVisibleStyle(pBar) || IsAutoHideSlider();
}

// Follows the rule for panes: in auto-hide mode a sub-node with only hidden panes counts, but one
// without any pane does not.
BOOL CRAZPBarContainer::NodeCounts(const CRAZPBarContainer* pNode) const
{
    if (pNode == NULL)
        return FALSE;
    return pNode->IsVisible() || (IsAutoHideSlider() && !pNode->IsEmpty());
}

BOOL CRAZPBarContainer::SideCounts(BOOL bLeft) const
{
    return bLeft ? (BarCounts(m_pLeftBar) || NodeCounts(m_pLeftNode))
                 : (BarCounts(m_pRightBar) || NodeCounts(m_pRightNode));
}

// In screen coordinates, and empty when the side does not count. A pane goes before a sub-node on
// the same side.
CRect CRAZPBarContainer::GetSideRect(BOOL bLeft) const
{
    CRAZPDockingControlBar* pBar = bLeft ? m_pLeftBar : m_pRightBar;
    CRAZPBarContainer* pNode = bLeft ? m_pLeftNode : m_pRightNode;
    CRect rect;
    if (BarCounts(pBar))
        rect = BarWindowRect(pBar);
    else if (NodeCounts(pNode))
        pNode->GetWindowRect(rect);
    return rect;
}

// Ignores visibility, unlike GetSideRect. A sub-node's m_nPercent is that node's share within this
// one, not the way it divides its own space. The result is -1 when the side is empty.
int CRAZPBarContainer::SideShare(BOOL bLeft) const
{
    CRAZPDockingControlBar* pBar = bLeft ? m_pLeftBar : m_pRightBar;
    CRAZPBarContainer* pNode = bLeft ? m_pLeftNode : m_pRightNode;
    if (pBar != NULL)
        return pBar->GetShare();
    if (pNode != NULL)
        return pNode->m_nPercent;
    return -1;
}

void CRAZPBarContainer::SetSideShare(BOOL bLeft, int nShare)
{
    CRAZPDockingControlBar* pBar = bLeft ? m_pLeftBar : m_pRightBar;
    CRAZPBarContainer* pNode = bLeft ? m_pLeftNode : m_pRightNode;
    if (pBar != NULL)
        pBar->SetShare(nShare);
    else if (pNode != NULL)
        pNode->m_nPercent = nShare;
}

CWnd* CRAZPBarContainer::SliderParent() const
{
    return m_pManager != NULL ? m_pManager->GetOwner() : NULL;
}

// The new node is not linked into the tree; SetContainer does that and sets its parent.
CRAZPBarContainer* CRAZPBarContainer::NewNode(CRAZPDockingControlBar* pLeft, CRAZPDockingControlBar* pRight,
                                              CRAZPSlider* pSlider) const
{
    CRAZPBarContainer* pNode = m_pManager != NULL ? m_pManager->NewNode() : new CRAZPBarContainer;
    pNode->m_pLeftBar = pLeft;
    pNode->m_pRightBar = pRight;
    pNode->m_pSlider = pSlider;
    return pNode;
}

// ---------------------------------------------------------------------------
// Slots

void CRAZPBarContainer::GetWindowRect(CRect& rect, BOOL bIgnoreVisibility) const
{
    // The result is the union, in screen coordinates, of what the node holds, and stays empty if
    // nothing counts. The slider is not added itself. With bIgnoreVisibility, hidden panes are
    // included too.
    rect.SetRectEmpty();
    CRAZPDockingControlBar* bars[2] = {m_pLeftBar, m_pRightBar};
    for (CRAZPDockingControlBar* pBar : bars)
    {
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
            continue;
        if (!bIgnoreVisibility && !BarCounts(pBar))
            continue;
        CRect rectBar = BarWindowRect(pBar);
        // UnionRect ignores an empty rectangle, so a pane squeezed to nothing would lose its
        // place; it is taken at its minimum size from its top-left corner instead.
        if (rectBar.IsRectEmpty())
        {
            CSize sizeMin;
            pBar->GetMinSize(sizeMin);
            rectBar.right = rectBar.left + sizeMin.cx;
            rectBar.bottom = rectBar.top + sizeMin.cy;
        }
        if (rect.IsRectEmpty())
            rect = rectBar;
        else
            rect.UnionRect(rect, rectBar);
    }
    CRAZPBarContainer* nodes[2] = {m_pLeftNode, m_pRightNode};
    for (CRAZPBarContainer* pNode : nodes)
    {
        if (pNode == NULL || pNode->IsEmpty())
            continue;
        CRect rectNode;
        pNode->GetWindowRect(rectNode, bIgnoreVisibility);
        if (rectNode.IsRectEmpty())
            continue;
        if (rect.IsRectEmpty())
            rect = rectNode;
        else
            rect.UnionRect(rect, rectNode);
    }
}

// Along the slider's axis the minimums add up with the slider's thickness; across it the largest
// one counts. With a horizontal slider 4 thick and sides of 100 by 50 and 120 by 60, the result is
// 120 by 114.
void CRAZPBarContainer::GetMinSize(CSize& size) const
{
    CSize sizes[4] = {CSize(0, 0), CSize(0, 0), CSize(0, 0), CSize(0, 0)};
    if (BarCounts(m_pLeftBar))
        m_pLeftBar->GetMinSize(sizes[0]);
    if (BarCounts(m_pRightBar))
        m_pRightBar->GetMinSize(sizes[1]);
    const BOOL bLeftNode = NodeCounts(m_pLeftNode), bRightNode = NodeCounts(m_pRightNode);
    if (bLeftNode)
        m_pLeftNode->GetMinSize(sizes[2]);
    if (bRightNode)
        m_pRightNode->GetMinSize(sizes[3]);

    const BOOL bSliderShown = m_pSlider != NULL && (HasVisibleStyle(m_pSlider) || IsAutoHideSlider());
    // Without a shown slider nothing is added up: the panes give the larger of their sizes, and a
    // sub-node that counts replaces that, the right one after the left.
    if (!bSliderShown)
    {
        size.cx = std::max(sizes[0].cx, sizes[1].cx);
        size.cy = std::max(sizes[0].cy, sizes[1].cy);
        if (bLeftNode)
            size = sizes[2];
        if (bRightNode)
            size = sizes[3];
        return;
    }
    const int nThickness = m_pSlider->GetThickness();
    size = CSize(0, 0);
    if (m_pSlider->IsHorizontal())
    {
        size.cy = nThickness;
        for (const CSize& s : sizes)
        {
            size.cx = std::max(size.cx, s.cx);
            size.cy += s.cy;
        }
    }
    else
    {
        size.cx = nThickness;
        for (const CSize& s : sizes)
        {
            size.cy = std::max(size.cy, s.cy);
            size.cx += s.cx;
        }
    }
}

void CRAZPBarContainer::GetMinSizeLeft(CSize& size) const
{
    SideMinSize(TRUE, size);
}

void CRAZPBarContainer::GetMinSizeRight(CSize& size) const
{
    SideMinSize(FALSE, size);
}

// Gives 0 by 0 for a side that does not count, so callers can use the result without testing the
// side first.
void CRAZPBarContainer::SideMinSize(BOOL bLeft, CSize& size) const
{
    size = CSize(0, 0);
    CRAZPDockingControlBar* pBar = bLeft ? m_pLeftBar : m_pRightBar;
    CRAZPBarContainer* pNode = bLeft ? m_pLeftNode : m_pRightNode;
    CSize s;
    if (BarCounts(pBar))
    {
        pBar->GetMinSize(s);
        size.cx = std::max(size.cx, s.cx);
        size.cy = std::max(size.cy, s.cy);
    }
    if (NodeCounts(pNode))
    {
        pNode->GetMinSize(s);
        size.cx = std::max(size.cx, s.cx);
        size.cy = std::max(size.cy, s.cy);
    }
}

// The larger step of the two sides, with a sub-node's step replacing a pane's on the same side; -1
// if the node holds nothing.
int CRAZPBarContainer::GetResizeStep() const
{
    int nLeft = m_pLeftBar != NULL ? m_pLeftBar->GetResizeStep() : -1;
    int nRight = m_pRightBar != NULL ? m_pRightBar->GetResizeStep() : -1;
    if (m_pLeftNode != NULL)
        nLeft = m_pLeftNode->GetResizeStep();
    if (m_pRightNode != NULL)
        nRight = m_pRightNode->GetResizeStep();
    return std::max(nLeft, nRight);
}

// Gives the node's whole rectangle, measured with hidden panes included, to a single item: the
// first pane other than pBarToSkip, left before right, or else a sub-node in the same order.
void CRAZPBarContainer::FillWithRemainingItem(CRAZPDockingControlBar* pBarToSkip, BOOL bSkipAll)
{
    if (bSkipAll)
        return;
    CRect rect;
    GetWindowRect(rect, TRUE);
    CWnd* pOwner = SliderParent();
    ToOwnerClient(pOwner, rect);
    CRAZPDockingControlBar* pBar = NULL;
    if (m_pLeftBar != NULL && m_pLeftBar != pBarToSkip)
        pBar = m_pLeftBar;
    else if (m_pRightBar != NULL && m_pRightBar != pBarToSkip)
        pBar = m_pRightBar;
    if (pBar != NULL)
    {
        pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    CRAZPBarContainer* pNode = m_pLeftNode != NULL ? m_pLeftNode : m_pRightNode;
    if (pNode != NULL)
    {
        HDWP hdwp = NULL;
        pNode->ResizeContainer(rect, hdwp, TRUE);
    }
}

// The left slots of the whole tree are searched before the right ones. A pane that is not in the
// tree is ignored.
void CRAZPBarContainer::RemoveControlBar(CRAZPDockingControlBar* pBar)
{
    CRAZPBarContainer* pNode = Find(pBar, FIND_LEFT_BAR);
    BOOL bRight = FALSE;
    if (pNode == NULL)
    {
        pNode = Find(pBar, FIND_RIGHT_BAR);
        bRight = TRUE;
    }
    if (pNode != NULL)
        pNode->DeleteControlBar(pBar, bRight);
}

void CRAZPBarContainer::DeleteControlBar(CRAZPDockingControlBar* pBar, BOOL bRightSide)
{
    CRect rectNode;
    // Both rectangles are read before the slot is cleared; afterwards the node's rectangle would
    // no longer include the leaving pane.
    GetWindowRect(rectNode, TRUE);
    const CRect rectBar = BarWindowRect(pBar);

    if (bRightSide)
        m_pRightBar = NULL;
    else
        m_pLeftBar = NULL;
    // The division kept for the sides ends with the side.
    ForgetDivision();

    if (!s_bTreeLeft)
        FillFreedSide(rectNode, rectBar, bRightSide);

    // The root (no slider) is emptied: its bars are cleared and its
    // sub-nodes retired with their sliders.
    if (m_pSlider == NULL)
    {
        m_pLeftBar = m_pRightBar = NULL;
        RetireSubNode(TRUE);
        RetireSubNode(FALSE);
    }
}

// A remaining pane takes the whole node and a remaining sub-node is laid out in it anew. If
// nothing remains, the space goes to the nearest ancestor that still holds something, through that
// ancestor's slider.
void CRAZPBarContainer::FillFreedSide(const CRect& rectNode, const CRect& rectBar, BOOL bRightSide)
{
    HDWP hdwp = ::BeginDeferWindowPos(10);
    CRAZPDockingControlBar* pOtherBar = bRightSide ? m_pLeftBar : m_pRightBar;
    CRAZPBarContainer* pOtherNode = bRightSide ? m_pLeftNode : m_pRightNode;
    if (pOtherBar != NULL)
    {
        pOtherBar->ResizeToRect(rectNode);
    }
    else if (pOtherNode == NULL || pOtherNode->IsEmpty())
    {
        CRAZPBarContainer* pAncestor = m_pParentNode;
        while (pAncestor != NULL && pAncestor->IsEmpty())
            pAncestor = pAncestor->m_pParentNode;
        if (pAncestor != NULL && pAncestor->m_pSlider != NULL)
        {
            const BOOL bHorz = pAncestor->m_pSlider->IsHorizontal();
            // With a slider 4 thick and a pane that measured 100 along the axis, k is 4 + 200 + 2
            // = 206. The sign and the edge flag below depend on which side of the ancestor is
            // empty: the near edge moves back by k, or the far edge moves on by k.
            const int k = pAncestor->m_pSlider->GetThickness() + 2 * Extent(rectBar, bHorz) + 2;
            if (pAncestor->IsLeftSideEmpty())
                pAncestor->StretchContainer(-k, !bHorz, FALSE, TRUE, hdwp);
            else if (pAncestor->IsRightSideEmpty())
                pAncestor->StretchContainer(k, !bHorz, TRUE, TRUE, hdwp);
        }
    }
    else
    {
        CRect rect = rectNode;
        CWnd* pOwner = SliderParent();
        ToOwnerClient(pOwner, rect);
        ResizeContainer(rect, hdwp, FALSE);
    }
    // The handle is replaced by what each move returns and may have become NULL; only an open
    // batch can be ended.
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
}

void CRAZPBarContainer::RetireSubNode(BOOL bLeft)
{
    CRAZPBarContainer* pNode = bLeft ? m_pLeftNode : m_pRightNode;
    if (pNode == NULL)
        return;
    (bLeft ? m_pLeftNode : m_pRightNode) = NULL;
    pNode->m_pParentNode = NULL;
    pNode->RetireTree();
    // Remembered dock positions may still hold nodes of the subtree: it is
    // deleted with the other retired nodes when the process ends.
    Retired().m_lst.AddTail(pNode);
}

// Strips the nodes from the leaves up but leaves them linked to one another, so deleting the top
// node later deletes the rest. The caller lists only that top node. m_bRetired stops a later
// Release from collapsing the node and listing it a second time.
void CRAZPBarContainer::RetireTree()
{
    if (m_pLeftNode != NULL)
        m_pLeftNode->RetireTree();
    if (m_pRightNode != NULL)
        m_pRightNode->RetireTree();
    m_pLeftBar = m_pRightBar = NULL;
    CRAZPSlider* pSlider = m_pSlider;
    m_pSlider = NULL;
    // The member is cleared first, so a search of the tree during the destruction does not find
    // the slider here.
    DropSlider(m_pManager, pSlider);
    // The manager may be deleted before a remembered position releases
    // this node.
    m_pManager = NULL;
    m_bRetired = TRUE;
}

// A pane in an auto-hide group has its place remembered only if it stands in a mini frame.
void CRAZPBarContainer::StoreRecentDockInfo(CRAZPDockingControlBar* pBar)
{
    if (pBar == NULL)
        return;
    CRAZPSlider* pDefault = pBar->GetDefaultSlider();
    if (pDefault != NULL && pDefault->IsAutoHideMode() && pBar->GetParentMiniFrame(TRUE) == NULL)
        return;
    pBar->GetRecentDockInfo().StoreDockInfo(this, NULL);
}

// Shifts the contents to a new top-left corner without resizing them, hidden panes included. With
// a vertical slider, a left side 100 wide and a slider 4 thick moved to x = 10 put the slider at
// 110 and the right side at 114.
void CRAZPBarContainer::Move(int x, int y)
{
    const BOOL bHorz = IsHorizontal();
    CWnd* pOwner = SliderParent();
    CPoint pt(x, y);
    for (int nSide = 0; nSide < 2; nSide++)
    {
        const BOOL bLeft = nSide == 0;
        CRAZPDockingControlBar* pBar = bLeft ? m_pLeftBar : m_pRightBar;
        CRAZPBarContainer* pNode = bLeft ? m_pLeftNode : m_pRightNode;
        CRect rect;
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        {
            rect = BarWindowRect(pBar);
            pBar->SetWindowPos(NULL, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        else if (pNode != NULL)
        {
            pNode->GetWindowRect(rect, TRUE);
            pNode->Move(pt.x, pt.y);
        }
        else
            continue;
        if (bHorz)
            pt.y += rect.Height();
        else
            pt.x += rect.Width();
        if (bLeft && m_pSlider != NULL && m_pSlider->GetSafeHwnd() != NULL)
        {
            CRect rectSlider;
            m_pSlider->GetWindowRect(rectSlider);
            m_pSlider->SetWindowPos(NULL, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (bHorz)
                pt.y += rectSlider.Height();
            else
                pt.x += rectSlider.Width();
        }
    }
    (void)pOwner;
}

// Moves one outer edge of the node by nDelta: the right or bottom one with bFarEdge, else the left
// or top one. Returns the change after limiting, which is 0 when the node cannot shrink further or
// when a handler has removed it.
int CRAZPBarContainer::StretchContainer(int nDelta, BOOL bAlongX, BOOL bFarEdge, BOOL bMoveSlider, HDWP& hdwp)
{
    CWnd* pMain = AfxGetMainWnd();
    // In a right-to-left main window the horizontal axis is mirrored, so the horizontal change is
    // reversed.
    if (bAlongX && pMain != NULL && pMain->GetSafeHwnd() != NULL && (pMain->GetExStyle() & WS_EX_LAYOUTRTL))
        nDelta = -nDelta;

    CSize sizeAvail;
    CalcAvailableSize(sizeAvail, bAlongX ? nDelta : 0, bAlongX ? 0 : nDelta, bFarEdge);
    const int nLimited = bAlongX ? sizeAvail.cx : sizeAvail.cy;
    if (nLimited == 0)
        return 0;

    // True when the edge moves across the slider's line, so that the two sides share the change.
    // In the other direction both sides change alike and the slider only gets longer or shorter.
    const BOOL bAlongAxis = m_pSlider != NULL && ((!m_pSlider->IsHorizontal() && bAlongX) ||
                                                  (m_pSlider->IsHorizontal() && !bAlongX));
    if (bAlongAxis)
    {
        const int g = abs(CalcStretch(nDelta, m_pLeftBar, m_pLeftNode, bFarEdge));
        const int r = abs(CalcStretch(nDelta, m_pRightBar, m_pRightNode, bFarEdge));
        // If both sides could take the same change, the slider moves by half of it plus one: a
        // delta of -40 that each side can take in full gives -(20 + 1) = -21. Otherwise it moves
        // by the whole limited change.
        const int h = g == r ? (nDelta < 0 ? -(g / 2 + 1) : g / 2 + 1) : nLimited;
        // The slider's move lays the group out: a pane's handler may close
        // the group.
        CRAZPSenderGuard guard(m_liveMark);
        if (bMoveSlider && !RAZPNotify(guard, [&] { m_pSlider->Move(bAlongX ? CPoint(h, 0) : CPoint(0, h)); }))
            return 0;
        // The slider has already shared the space out; the outer edge is moved only on the side
        // that touches it.
        if (bFarEdge)
            StretchSide(nLimited, m_pRightBar, m_pRightNode, bAlongX, bFarEdge, hdwp);
        else
            StretchSide(nLimited, m_pLeftBar, m_pLeftNode, bAlongX, bFarEdge, hdwp);
        return nLimited;
    }

    StretchSide(nLimited, m_pLeftBar, m_pLeftNode, bAlongX, bFarEdge, hdwp);
    StretchSide(nLimited, m_pRightBar, m_pRightNode, bAlongX, bFarEdge, hdwp);
    if (bMoveSlider && m_pSlider != NULL && HasVisibleStyle(m_pSlider))
    {
        CRect rect;
        m_pSlider->GetWindowRect(rect);
        if (bAlongX)
            (bFarEdge ? rect.right : rect.left) += nLimited;
        else
            (bFarEdge ? rect.bottom : rect.top) += nLimited;
        CWnd* pOwner = SliderParent();
        ToOwnerClient(pOwner, rect);
        hdwp = m_pSlider->MoveWindowRect(rect, TRUE, hdwp);
    }
    return nLimited;
}

// Returns the offset asked for along the axis, not what the minimums left of it. The result is 0
// without a slider, or when laying the left side has taken the node out of the tree.
int CRAZPBarContainer::MoveSlider(CPoint ptOffset, HDWP& hdwp)
{
    if (m_pSlider == NULL)
        return 0;
    const BOOL bHorz = m_pSlider->IsHorizontal();
    const int nOffset = bHorz ? ptOffset.y : ptOffset.x;
    CWnd* pOwner = SliderParent();

    CSize sizeMinLeft, sizeMinRight;
    GetMinSizeLeft(sizeMinLeft);
    GetMinSizeRight(sizeMinRight);
    CRect rectLeft = GetSideRect(TRUE), rectRight = GetSideRect(FALSE);
    ToOwnerClient(pOwner, rectLeft);
    ToOwnerClient(pOwner, rectRight);
    if (bHorz)
    {
        // Each side stops at its own minimum: a top side 100 high with a minimum of 30 and an
        // offset of -90 becomes 30 high, not 10.
        rectLeft.bottom = std::max(rectLeft.bottom + nOffset, rectLeft.top + sizeMinLeft.cy);
        rectRight.top = std::min(rectRight.top + nOffset, rectRight.bottom - sizeMinRight.cy);
    }
    else
    {
        rectLeft.right = std::max(rectLeft.right + nOffset, rectLeft.left + sizeMinLeft.cx);
        rectRight.left = std::min(rectRight.left + nOffset, rectRight.right - sizeMinRight.cx);
    }
    // The user divides the node anew: the division it keeps from now on.
    if (!rectLeft.IsRectEmpty() && !rectRight.IsRectEmpty())
    {
        // The laid-out values are set together with the wanted ones, so that the next layout
        // recognises this division as the node's own and keeps it.
        m_nWantedLeft = m_nLaidLeft = Extent(rectLeft, bHorz);
        m_nWantedExtent = m_nLaidExtent = bHorz ? rectRight.bottom - rectLeft.top : rectRight.right - rectLeft.left;
        m_bKeptAtHide = FALSE;
    }
    if (!LaySide(TRUE, rectLeft, hdwp, TRUE))
        return 0;
    LaySide(FALSE, rectRight, hdwp, TRUE);  // last act: nothing of the node is read after it
    return nOffset;
}

// Takes a rectangle in the owner's client coordinates. FALSE means that the node may no longer be
// used and the caller must return at once; a side with nothing to lay out gives TRUE.
BOOL CRAZPBarContainer::LaySide(BOOL bLeft, const CRect& rectClient, HDWP& hdwp, BOOL bRepaint)
{
    CRAZPDockingControlBar* pBar = bLeft ? m_pLeftBar : m_pRightBar;
    CRAZPBarContainer* pNode = bLeft ? m_pLeftNode : m_pRightNode;
    // A pane's move runs its hooks, whose handlers may close it and take
    // this node out of the tree with it.
    CRAZPSenderGuard guard(m_liveMark);
    if (BarCounts(pBar))
        return RAZPNotify(guard, [&] { hdwp = pBar->MoveWindowRect(rectClient, bRepaint, hdwp); });
    if (NodeCounts(pNode))
        return RAZPNotify(guard, [&] { pNode->ResizeContainer(rectClient, hdwp, bRepaint); });
    return TRUE;
}

// A pane is resized directly in screen coordinates, outside the deferred batch. A sub-node limits
// the change itself, so it may return less than nDelta, and an empty side returns 0.
int CRAZPBarContainer::StretchSide(int nDelta, CRAZPDockingControlBar* pBar, CRAZPBarContainer* pNode,
                                   BOOL bAlongX, BOOL bFarEdge, HDWP& hdwp)
{
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
    {
        CRect rect = BarWindowRect(pBar);
        if (bAlongX)
            (bFarEdge ? rect.right : rect.left) += nDelta;
        else
            (bFarEdge ? rect.bottom : rect.top) += nDelta;
        pBar->ResizeToRect(rect);
        return nDelta;
    }
    if (pNode != NULL)
        return pNode->StretchContainer(nDelta, bAlongX, bFarEdge, TRUE, hdwp);
    return 0;
}

// Only a trial, nothing moves: it asks how much of nDelta the side would take along the node's
// axis. An empty side reports the whole delta.
int CRAZPBarContainer::CalcStretch(int nDelta, CRAZPDockingControlBar* pBar, CRAZPBarContainer* pNode,
                                   BOOL bFarEdge) const
{
    const BOOL bHorz = IsHorizontal();
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
    {
        CRect rect = BarWindowRect(pBar);
        if (bHorz)
            (bFarEdge ? rect.bottom : rect.top) += nDelta;
        else
            (bFarEdge ? rect.right : rect.left) += nDelta;
        const CSize sizeChange = pBar->CalcSizeChange(rect);
        return bHorz ? sizeChange.cy : sizeChange.cx;
    }
    if (pNode != NULL)
    {
        CSize size;
        pNode->CalcAvailableSize(size, bHorz ? 0 : nDelta, bHorz ? nDelta : 0, bFarEdge);
        return bHorz ? size.cy : size.cx;
    }
    return nDelta;
}

// Limits shrinking only; growth is returned as asked. With a width of 200 and a minimum of 150,
// moving the right edge by -80 would leave 120, so dx becomes -50. Moving the left edge by +80
// gives +50 in the same way.
void CRAZPBarContainer::CalcAvailableSize(CSize& sizeDelta, int dx, int dy, BOOL bFarEdge) const
{
    CRect rect;
    GetWindowRect(rect);
    CSize sizeMin;
    GetMinSize(sizeMin);
    sizeDelta = CSize(dx, dy);
    const int nNewWidth = bFarEdge ? rect.Width() + dx : rect.Width() - dx;
    const int nNewHeight = bFarEdge ? rect.Height() + dy : rect.Height() - dy;
    if (dx != 0 && nNewWidth < sizeMin.cx)
    {
        // Held at 0 for a node already below its minimum; a negative value would turn the shrink
        // into growth.
        const int nAvail = std::max(0, (int)(rect.Width() - sizeMin.cx));
        sizeDelta.cx = dx < 0 ? -nAvail : nAvail;
    }
    if (dy != 0 && nNewHeight < sizeMin.cy)
    {
        const int nAvail = std::max(0, (int)(rect.Height() - sizeMin.cy));
        sizeDelta.cy = dy < 0 ? -nAvail : nAvail;
    }
}

// Collects the present geometry for the split calculation; a negative nNew stands for the present
// extent. This must run before anything is moved, since the figures come from the window
// rectangles.
RAZPSplitInput CRAZPBarContainer::SplitInput(int nNew) const
{
    const BOOL bHorz = IsHorizontal();
    CRect rectPresent;
    GetWindowRect(rectPresent);
    const CRect rectL = GetSideRect(TRUE), rectR = GetSideRect(FALSE);
    RAZPSplitInput in;
    in.nPresent = Extent(rectPresent, bHorz);
    in.nLeft = Extent(rectL, bHorz);
    in.nRight = Extent(rectR, bHorz);
    in.bBothNonEmpty = !rectL.IsRectEmpty() && !rectR.IsRectEmpty();
    // A side as large as the whole node leaves no room for the other, as when it was shown alone
    // at full size.
    in.bLeftFills = in.nPresent > 0 && in.nLeft >= in.nPresent;
    in.bRightFills = in.nPresent > 0 && in.nRight >= in.nPresent;
    in.nLeftShare = SideShare(TRUE);
    in.nRightShare = SideShare(FALSE);
    in.bHorizontal = bHorz;
    in.nNew = nNew >= 0 ? nNew : in.nPresent;
    in.nWantedLeft = m_nWantedLeft;
    in.nWantedExtent = m_nWantedExtent;
    return in;
}

// Both sides lie apart inside the node.
static BOOL IsDivided(const RAZPSplitInput& in)
{
    // Sides of 100 and 96 in a node of 200 lie apart, with 4 left for the slider. Sides of 200 and
    // 96 overlap, and their rectangles say nothing about a division.
    return in.nPresent > 0 && in.nPresent >= in.nLeft + in.nRight && in.bBothNonEmpty;
}

// The division on the screen is adopted if none is kept yet, or if it differs from the node's last
// layout. Laid out at 60 of 200 and found at 80 of 200, the sides were moved by something else, so
// 80 counts. Found at 60 of 200, they show the node's own result, and the kept division stays.
BOOL CRAZPBarContainer::TakesPresentDivision(const RAZPSplitInput& in) const
{
    const BOOL bOwnLayout = in.nLeft == m_nLaidLeft && in.nPresent == m_nLaidExtent;
    // Laid out from the rectangles a squeezed group had before: those are
    // not what anyone made of the node now.
    return IsDivided(in) && (m_nWantedExtent <= 0 || (!bOwnLayout && s_pLayoutSource == NULL));
}

// Settles what the coming layout starts from and writes it into the input. TRUE means the kept
// division applies; with FALSE both wanted values are 0, and the split has to work from the
// shares.
BOOL CRAZPBarContainer::KeepPresentDivision(RAZPSplitInput& in)
{
    const BOOL bDivided = IsDivided(in);
    if (TakesPresentDivision(in))
    {
        m_nWantedLeft = in.nLeft;
        m_nWantedExtent = in.nPresent;
        m_bKeptAtHide = FALSE;
    }
    // Sides that overlap (one shown at full size) take the kept division
    // only when it was kept as a side was hidden; otherwise they start from
    // their shares.
    const BOOL bUse = m_nWantedExtent > 0 && (bDivided || (in.nPresent > 0 && m_bKeptAtHide));
    in.nWantedLeft = bUse ? m_nWantedLeft : 0;
    in.nWantedExtent = bUse ? m_nWantedExtent : 0;
    return bUse;
}

// A wanted extent of 0 is the mark for "nothing kept". The laid-out values go too, so that a later
// arrangement is not taken for the node's own.
void CRAZPBarContainer::ForgetDivision()
{
    m_nWantedLeft = m_nWantedExtent = 0;
    m_bKeptAtHide = FALSE;
    m_nLaidLeft = m_nLaidExtent = 0;
}

// Answers what the next layout would keep without changing the node, so asking has no effect on
// that layout.
RAZPKeptDivision CRAZPBarContainer::GetKeptDivision() const
{
    RAZPKeptDivision kept;
    kept.nLeft = m_nWantedLeft;
    kept.nExtent = m_nWantedExtent;
    kept.bKeptAtHide = m_bKeptAtHide;
    // The next layout takes the present division where KeepPresentDivision would.
    const RAZPSplitInput in = SplitInput(-1);
    if (TakesPresentDivision(in))
    {
        kept.nLeft = in.nLeft;
        kept.nExtent = in.nPresent;
        kept.bKeptAtHide = FALSE;
    }
    return kept;
}

// The left side's extent at a node extent, brought to the sides' minimums
// where both fit; else kept inside the node.
int CRAZPBarContainer::FitToMinimums(int nLeft, int nExtent, BOOL* pbFits) const
{
    const BOOL bHorz = IsHorizontal();
    CSize sizeMinLeft, sizeMinRight;
    GetMinSizeLeft(sizeMinLeft);
    GetMinSizeRight(sizeMinRight);
    // Counting at least one pixel per side keeps both rectangles from becoming empty, which other
    // methods take for a missing side.
    const int nMinLeft = std::max(1, (int)(bHorz ? sizeMinLeft.cy : sizeMinLeft.cx));
    const int nMinRight = std::max(1, (int)(bHorz ? sizeMinRight.cy : sizeMinRight.cx));
    const int nThickness = m_pSlider != NULL ? m_pSlider->GetThickness() : 0;
    // With an extent of 200, a slider of 4 and minimums of 50 and 60, the left side may have 50 to
    // 136: 150 becomes 136 and 20 becomes 50. With an extent of 100 the limit is 36, below 50, so
    // the minimums are given up and the value is only held between 0 and 96.
    const int nMaxLeft = nExtent - nThickness - nMinRight;
    if (pbFits != NULL)
        *pbFits = nMaxLeft >= nMinLeft;
    if (nMaxLeft >= nMinLeft)
        return std::min(std::max(nLeft, nMinLeft), nMaxLeft);
    return std::min(std::max(nLeft, 0), std::max(0, nExtent - nThickness));
}

void CRAZPBarContainer::TakeKeptDivision(const RAZPKeptDivision& kept)
{
    // A division whose extent cannot hold the slider and each side's
    // minimum is not taken.
    BOOL bFits = FALSE;
    RAZPKeptDivision taken = kept;
    taken.nLeft = FitToMinimums(kept.nLeft, kept.nExtent, &bFits);
    if (!bFits)
        return;
    const RAZPSplitInput in = SplitInput(-1);
    // Laid out at the node's own extent, whatever extent it was kept at, it
    // gives each side its minimum; one that does not is kept as laid out.
    if (in.nPresent > 0)
    {
        RAZPSplitInput at = in;
        at.nNew = in.nPresent;
        at.nWantedLeft = taken.nLeft;
        at.nWantedExtent = taken.nExtent;
        // Runs the same calculation that ResizeContainer would, to learn beforehand whether the
        // scaled division respects the minimums at the node's present extent.
        const int nLaid = RAZPSplitContainer(at).nLeft;
        const int nFitted = FitToMinimums(nLaid, in.nPresent);
        if (nFitted != nLaid)
        {
            taken.nLeft = nFitted;
            taken.nExtent = in.nPresent;
        }
    }
    m_nWantedLeft = taken.nLeft;
    m_nWantedExtent = taken.nExtent;
    m_bKeptAtHide = taken.bKeptAtHide;
    // The present arrangement is recorded as the node's own layout; otherwise the next layout
    // would adopt it and lose the division just taken.
    m_nLaidLeft = in.nLeft;
    m_nLaidExtent = in.nPresent;
}

// Has to run while both sides still count, so before a pane is hidden. It goes from this node up
// to the root, because hiding a pane can change the division of its ancestors as well. Nodes with
// one side showing are passed over and keep what they had.
void CRAZPBarContainer::RememberSplits()
{
    for (CRAZPBarContainer* pNode = this; pNode != NULL; pNode = pNode->m_pParentNode)
    {
        if (pNode->m_pSlider == NULL || !pNode->SideCounts(TRUE) || !pNode->SideCounts(FALSE))
            continue;
        RAZPSplitInput in = pNode->SplitInput(-1);
        pNode->KeepPresentDivision(in);
        // Lets KeepPresentDivision use this division again even if the sides overlap when the
        // hidden one comes back.
        pNode->m_bKeptAtHide = pNode->m_nWantedExtent > 0;
    }
}

// Lays the node out in a rectangle of the owner's client coordinates. A side that counts alone
// gets all of it without the slider, and the kept division is not touched in that case.
void CRAZPBarContainer::ResizeContainer(CRect rect, HDWP& hdwp, BOOL bRepaint)
{
    CWnd* pOwner = SliderParent();
    const BOOL bLeft = SideCounts(TRUE), bRight = SideCounts(FALSE);
    if (!bLeft && !bRight)
        return;
    if (!bLeft || !bRight)
    {
        LaySide(bLeft, rect, hdwp, bRepaint);  // last act: nothing of the node is read after it
        return;
    }

    const BOOL bHorz = IsHorizontal();
    RAZPSplitInput in = SplitInput(Extent(rect, bHorz));
    const BOOL bFromKept = KeepPresentDivision(in);
    RAZPSplitResult res = RAZPSplitContainer(in);
    // Each side keeps its minimum where the node holds both: a kept
    // division scaled to this extent, a side shrunk in proportion, or sides
    // that overlap (a loaded record left them where their own records put
    // them). A node too small for both stays squeezed as it was laid out.
    BOOL bFits = FALSE;
    const int nFitted = FitToMinimums(res.nLeft, in.nNew, &bFits);
    // A kept division is held inside the node even when the minimums do not fit. A division made
    // from the shares is corrected only if they do.
    if (bFromKept || bFits)
        res.nLeft = nFitted;
    // Laid out otherwise (from the shares), the node keeps what this layout
    // makes of it from the next one on.
    if (!bFromKept)
        ForgetDivision();
    // Recorded before the sides are moved, since a handler run by the move may remove the node.
    m_nLaidLeft = res.nLeft;
    m_nLaidExtent = in.nNew;

    const int nThickness = m_pSlider != NULL ? m_pSlider->GetThickness() : 0;
    CRect rectNewLeft = rect, rectSlider = rect, rectNewRight = rect;
    if (bHorz)
    {
        // For a rectangle from 0 to 200, a left extent of 96 and a slider of 4, the top side gets
        // 0 to 96, the slider 96 to 100 and the bottom side 100 to 200.
        rectNewLeft.bottom = rect.top + res.nLeft;
        rectSlider.top = rectNewLeft.bottom;
        rectSlider.bottom = rectSlider.top + nThickness;
        rectNewRight.top = rectSlider.bottom;
    }
    else
    {
        rectNewLeft.right = rect.left + res.nLeft;
        rectSlider.left = rectNewLeft.right;
        rectSlider.right = rectSlider.left + nThickness;
        rectNewRight.left = rectSlider.right;
    }
    if (!LaySide(TRUE, rectNewLeft, hdwp, bRepaint) || !LaySide(FALSE, rectNewRight, hdwp, bRepaint))
        return;
    // The value -1 means that the shares stay as they were. Otherwise the two add up to 100.
    if (res.nLeftShare != -1)
    {
        SetSideShare(TRUE, res.nLeftShare);
        SetSideShare(FALSE, 100 - res.nLeftShare);
    }
    if (m_pSlider != NULL && HasVisibleStyle(m_pSlider))
        hdwp = m_pSlider->MoveWindowRect(rectSlider, bRepaint, hdwp);
    (void)pOwner;
}

// Moves the side's inner edge, the one next to the slider: a negative delta shrinks the left side,
// a positive one the right. A right side from 100 to 300 with a minimum of 120 and a delta of +100
// stops at 180, not 200.
void CRAZPBarContainer::ResizeSide(int nDelta, BOOL bLeftSide, HDWP& hdwp)
{
    CRect rect = GetSideRect(bLeftSide);
    if (rect.IsRectEmpty())
        return;
    CSize sizeMin;
    if (bLeftSide)
        GetMinSizeLeft(sizeMin);
    else
        GetMinSizeRight(sizeMin);
    const BOOL bHorz = IsHorizontal();
    if (bHorz)
    {
        if (bLeftSide)
            rect.bottom = std::max(rect.bottom + nDelta, rect.top + sizeMin.cy);
        else
            rect.top = std::min(rect.top + nDelta, rect.bottom - sizeMin.cy);
    }
    else
    {
        if (bLeftSide)
            rect.right = std::max(rect.right + nDelta, rect.left + sizeMin.cx);
        else
            rect.left = std::min(rect.left + nDelta, rect.right - sizeMin.cx);
    }
    CWnd* pOwner = SliderParent();
    ToOwnerClient(pOwner, rect);
    LaySide(bLeftSide, rect, hdwp, TRUE);  // last act: nothing of the node is read after it
}

// Splits the tree in two rather than copying it: visible panes and shown sliders move to the new
// tree, and hidden ones stay here. The new tree has the same shape, including nodes that end up
// holding nothing.
CRAZPBarContainer* CRAZPBarContainer::CopyVisible(CRAZPBarContainer* pParent)
{
    CRAZPBarContainer* pCopy = NewNode(m_pLeftBar, m_pRightBar, NULL);
    pCopy->m_nPercent = m_nPercent;
    pCopy->m_pParentNode = pParent;
    if (HasVisibleStyle(m_pLeftBar))
        m_pLeftBar = NULL;
    else
        pCopy->m_pLeftBar = NULL;
    if (HasVisibleStyle(m_pRightBar))
        m_pRightBar = NULL;
    else
        pCopy->m_pRightBar = NULL;
    if (m_pLeftNode != NULL)
        pCopy->SetContainer(m_pLeftNode->CopyVisible(pCopy), TRUE);
    if (m_pRightNode != NULL)
        pCopy->SetContainer(m_pRightNode->CopyVisible(pCopy), FALSE);
    if (m_pSlider != NULL && HasVisibleStyle(m_pSlider))
    {
        // The slider's style, direction and place are saved before it is given away. IsHorizontal
        // answers from the saved direction once this node has no slider.
        m_dwSavedSliderStyle = m_pSlider->GetSliderStyle() & ~WS_VISIBLE;
        m_bSavedHorizontal = m_pSlider->IsHorizontal();
        m_pSlider->GetWindowRect(m_rectSavedSlider);
        ToOwnerClient(m_pSlider->GetParent(), m_rectSavedSlider);
        pCopy->m_pSlider = m_pSlider;
        m_pSlider = NULL;
    }
    return pCopy;
}

// ---------------------------------------------------------------------------
// Sides and the tree

void CRAZPBarContainer::SetBar(CRAZPDockingControlBar* pBar, BOOL bLeft)
{
    (bLeft ? m_pLeftBar : m_pRightBar) = pBar;
}

// Links both ways. A sub-node that stood here before is neither deleted nor told, so the caller
// must have dealt with it.
void CRAZPBarContainer::SetContainer(CRAZPBarContainer* pNode, BOOL bLeft)
{
    (bLeft ? m_pLeftNode : m_pRightNode) = pNode;
    if (pNode != NULL)
        pNode->m_pParentNode = this;
}

// Searches this node, then the left branch, then the right, and returns the first match. nKind
// chooses which member is compared with the object; a NULL object is not found, so empty slots
// cannot match.
CRAZPBarContainer* CRAZPBarContainer::Find(const CObject* pObject, int nKind)
{
    if (pObject == NULL)
        return NULL;
    switch (nKind)
    {
    case FIND_LEFT_BAR:
        if ((const CObject*)m_pLeftBar == pObject)
            return this;
        break;
    case FIND_RIGHT_BAR:
        if ((const CObject*)m_pRightBar == pObject)
            return this;
        break;
    case FIND_SLIDER:
        if ((const CObject*)m_pSlider == pObject)
            return this;
        break;
    default:
        if (pObject == this)
            return this;
        break;
    }
    CRAZPBarContainer* pFound = m_pLeftNode != NULL ? m_pLeftNode->Find(pObject, nKind) : NULL;
    if (pFound == NULL && m_pRightNode != NULL)
        pFound = m_pRightNode->Find(pObject, nKind);
    return pFound;
}

// Counts hidden panes as content. IsLeftSideEmpty and IsRightSideEmpty test visibility instead, so
// a node with only hidden panes is not empty here although both its sides are empty there.
BOOL CRAZPBarContainer::IsEmpty() const
{
    if (m_pLeftBar != NULL || m_pRightBar != NULL)
        return FALSE;
    return (m_pLeftNode == NULL || m_pLeftNode->IsEmpty()) && (m_pRightNode == NULL || m_pRightNode->IsEmpty());
}

BOOL CRAZPBarContainer::IsVisible() const
{
    return HasVisibleStyle(m_pLeftBar) || HasVisibleStyle(m_pRightBar) ||
           (m_pLeftNode != NULL && m_pLeftNode->IsVisible()) || (m_pRightNode != NULL && m_pRightNode->IsVisible());
}

BOOL CRAZPBarContainer::IsLeftSideEmpty() const
{
    return !HasVisibleStyle(m_pLeftBar) && (m_pLeftNode == NULL || !m_pLeftNode->IsVisible());
}

BOOL CRAZPBarContainer::IsRightSideEmpty() const
{
    return !HasVisibleStyle(m_pRightBar) && (m_pRightNode == NULL || !m_pRightNode->IsVisible());
}

// A node without a slider, such as one that CopyVisible took it from, keeps the direction it had.
BOOL CRAZPBarContainer::IsHorizontal() const
{
    return m_pSlider != NULL ? m_pSlider->IsHorizontal() : m_bSavedHorizontal;
}

void CRAZPBarContainer::CheckSliderVisibility()
{
    if (m_pLeftNode != NULL)
        m_pLeftNode->CheckSliderVisibility();
    if (m_pRightNode != NULL)
        m_pRightNode->CheckSliderVisibility();
    if (m_pSlider == NULL || m_pSlider->GetSafeHwnd() == NULL)
        return;
    // A slider is of use only between two sides that both show something.
    const BOOL bShow = !IsLeftSideEmpty() && !IsRightSideEmpty();
    m_pSlider->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Puts a pane into the first free slot whose loaded ID matches. The ID -1 is refused because it
// marks a tabbed bar, which LoadTabbedSide creates itself.
BOOL CRAZPBarContainer::SetBarByID(int nID, CRAZPDockingControlBar* pBar)
{
    if (nID == -1)
        return FALSE;
    if (m_nSavedLeftID == nID && m_pLeftBar == NULL)
    {
        m_pLeftBar = pBar;
        return TRUE;
    }
    if (m_nSavedRightID == nID && m_pRightBar == NULL)
    {
        m_pRightBar = pBar;
        return TRUE;
    }
    return (m_pLeftNode != NULL && m_pLeftNode->SetBarByID(nID, pBar)) ||
           (m_pRightNode != NULL && m_pRightNode->SetBarByID(nID, pBar));
}

void CRAZPBarContainer::SetManager(CRAZPBarContainerManager* pManager, BOOL bRecursive)
{
    m_pManager = pManager;
    if (!bRecursive)
        return;
    if (m_pLeftNode != NULL)
        m_pLeftNode->SetManager(pManager, TRUE);
    if (m_pRightNode != NULL)
        m_pRightNode->SetManager(pManager, TRUE);
}

int CRAZPBarContainer::GetNodeCount() const
{
    int n = 1;
    if (m_pLeftNode != NULL)
        n += m_pLeftNode->GetNodeCount();
    if (m_pRightNode != NULL)
        n += m_pRightNode->GetNodeCount();
    return n;
}

// Reaching 0 does not delete the node but may collapse it out of the tree. A node already retired
// waits for DeleteRetiredNodes or the end of the process. The count does not go below 0.
int CRAZPBarContainer::Release()
{
    if (m_nRefCount > 0)
        m_nRefCount--;
    const int nCount = m_nRefCount;
    if (nCount == 0)
        CheckForCollapse();
    return nCount;
}

// Removes a node that holds at most one item and is not referenced, handing the item to the parent
// on the same side: a parent with sub-node (A) on the left and B on the right becomes one with A
// and B. Returns TRUE only if the node was taken out.
BOOL CRAZPBarContainer::CheckForCollapse()
{
    if (m_bRetired)
        return FALSE;
    const int nItems = (m_pLeftBar != NULL) + (m_pRightBar != NULL) + (m_pLeftNode != NULL) + (m_pRightNode != NULL);
    if (nItems > 1 || m_nRefCount > 0)
        return FALSE;
    // The root, its direct children and a node with the default slider stay in the tree; the
    // default slider is asked to check for emptiness instead.
    if ((m_pSlider != NULL && m_pSlider->IsDefault()) || m_pParentNode == NULL ||
        m_pParentNode->m_pParentNode == NULL)
    {
        CRAZPSlider* pDefault = m_pManager != NULL ? m_pManager->GetDefaultSlider() : NULL;
        if (pDefault != NULL)
            pDefault->CheckEmpty();
        return FALSE;
    }

    CRAZPBarContainer* pParent = m_pParentNode;
    const BOOL bLeftInParent = pParent->m_pLeftNode == this;
    if (bLeftInParent)
        pParent->m_pLeftNode = NULL;
    else
        pParent->m_pRightNode = NULL;
    if (m_pLeftBar != NULL || m_pRightBar != NULL)
        pParent->SetBar(m_pLeftBar != NULL ? m_pLeftBar : m_pRightBar, bLeftInParent);
    else if (m_pLeftNode != NULL || m_pRightNode != NULL)
        pParent->SetContainer(m_pLeftNode != NULL ? m_pLeftNode : m_pRightNode, bLeftInParent);

    // The item now belongs to the parent and the slider goes with its
    // window: the retired node keeps pointers to neither.
    m_pLeftBar = m_pRightBar = NULL;
    m_pLeftNode = m_pRightNode = NULL;
    m_pParentNode = NULL;
    CRAZPSlider* pSlider = m_pSlider;
    m_pSlider = NULL;
    DropSlider(m_pManager, pSlider);
    m_pManager = NULL;
    m_bRetired = TRUE;
    // Listed, not deleted, because Release or CheckAllForCollapse may still be running in this
    // node.
    Retired().m_lst.AddTail(this);
    return TRUE;
}

// The sub-nodes come first, so a lone pane can rise several levels in one pass: once the inner
// node has handed it up, the outer one holds a single item and can collapse as well.
void CRAZPBarContainer::CheckAllForCollapse()
{
    if (m_pLeftNode != NULL)
        m_pLeftNode->CheckAllForCollapse();
    if (m_pRightNode != NULL)
        m_pRightNode->CheckAllForCollapse();
    if (m_pParentNode != NULL && m_pParentNode->m_pParentNode != NULL)
        CheckForCollapse();
}

// A node without a manager cannot have its panes confirmed and drops them. The pointers may be
// stale, so here they are only handed to the manager, not followed.
void CRAZPBarContainer::RemoveInvalidBars()
{
    if (m_pLeftBar != NULL && (m_pManager == NULL || !m_pManager->IsBarValid(m_pLeftBar)))
    {
        if (m_pManager != NULL)
            m_pManager->RemoveInvalidBar(m_pLeftBar);
        m_pLeftBar = NULL;
    }
    if (m_pRightBar != NULL && (m_pManager == NULL || !m_pManager->IsBarValid(m_pRightBar)))
    {
        if (m_pManager != NULL)
            m_pManager->RemoveInvalidBar(m_pRightBar);
        m_pRightBar = NULL;
    }
    if (m_pLeftNode != NULL)
        m_pLeftNode->RemoveInvalidBars();
    if (m_pRightNode != NULL)
        m_pRightNode->RemoveInvalidBars();
}

// bLeft names the side of the new node on which the pane already stands, not a side of this node.
// The new node takes the pane's slot here. The pane must be in one of the two slots: if it is not
// on the left, it is taken to be on the right.
void CRAZPBarContainer::ReplaceBarByNode(CRAZPBarContainer* pNode, BOOL bLeft)
{
    if (pNode == NULL)
        return;
    CRAZPDockingControlBar* pBar = bLeft ? pNode->m_pLeftBar : pNode->m_pRightBar;
    if (pBar == NULL)
        return;
    if (m_pLeftBar == pBar)
    {
        m_pLeftBar = NULL;
        SetContainer(pNode, TRUE);
    }
    else
    {
        m_pRightBar = NULL;
        SetContainer(pNode, FALSE);
    }
}

// Turns the present extents into shares, sub-nodes first. Two sides get shares that add up to 100,
// a side alone gets 100, and a result of -1 leaves the old shares.
void CRAZPBarContainer::StoreProportions()
{
    if (m_pLeftNode != NULL)
        m_pLeftNode->StoreProportions();
    if (m_pRightNode != NULL)
        m_pRightNode->StoreProportions();
    const BOOL bLeft = SideCounts(TRUE), bRight = SideCounts(FALSE);
    if (bLeft && bRight)
    {
        const int nShare = RAZPStoreLeftShare(SplitInput(-1));
        if (nShare != -1)
        {
            SetSideShare(TRUE, nShare);
            SetSideShare(FALSE, 100 - nShare);
        }
    }
    else if (bLeft || bRight)
        SetSideShare(bLeft, 100);
}

// Works the other way round from ResizeContainer: the slider stays where it is and the sides are
// fitted around it. The rectangle is in client coordinates. If both sides count but the slider is
// hidden or not strictly inside the rectangle, the branch is left as it is.
void CRAZPBarContainer::LayAlongSliders(const CRect& rect)
{
    const BOOL bLeft = SideCounts(TRUE), bRight = SideCounts(FALSE);
    CRect rectLeft = rect, rectRight = rect;
    if (bLeft && bRight)
    {
        if (!HasVisibleStyle(m_pSlider))
            return;
        CRect rectSlider;
        m_pSlider->GetWindowRect(rectSlider);
        ToOwnerClient(SliderParent(), rectSlider);
        // A division that leaves a side less than its minimum moves until
        // each has it, as far as the node holds both.
        CSize sizeLeft, sizeRight;
        SideMinSize(TRUE, sizeLeft);
        SideMinSize(FALSE, sizeRight);
        if (IsHorizontal())
        {
            if (rectSlider.top <= rect.top || rectSlider.bottom >= rect.bottom)
                return;
            const int nTop = RAZPKeepSidesMinimum(rectSlider.top, rectSlider.Height(), rect.top, rect.bottom,
                                                  sizeLeft.cy, sizeRight.cy);
            rectLeft.bottom = nTop;
            rectRight.top = nTop + rectSlider.Height();
        }
        else
        {
            if (rectSlider.left <= rect.left || rectSlider.right >= rect.right)
                return;
            const int nLeft = RAZPKeepSidesMinimum(rectSlider.left, rectSlider.Width(), rect.left, rect.right,
                                                   sizeLeft.cx, sizeRight.cx);
            rectLeft.right = nLeft;
            rectRight.left = nLeft + rectSlider.Width();
        }
    }
    for (int nSide = 0; nSide < 2; nSide++)
    {
        const BOOL bLeftSide = nSide == 0;
        CRAZPDockingControlBar* pBar = bLeftSide ? m_pLeftBar : m_pRightBar;
        CRAZPBarContainer* pNode = bLeftSide ? m_pLeftNode : m_pRightNode;
        const CRect& rectSide = bLeftSide ? rectLeft : rectRight;
        if (BarCounts(pBar))
            pBar->MoveWindowRect(rectSide, FALSE, NULL);
        else if (NodeCounts(pNode))
            pNode->LayAlongSliders(rectSide);
    }
}

// Looks through the tab IDs read from the archive, not the tabs a bar has now. A side whose bar is
// gone does not match.
CRAZPDockingControlBar* CRAZPBarContainer::FindTabbedBarByTabID(int nTabID)
{
    if (m_lstLeftTabIDs.Find(nTabID) != NULL && m_pLeftBar != NULL)
        return m_pLeftBar;
    if (m_lstRightTabIDs.Find(nTabID) != NULL && m_pRightBar != NULL)
        return m_pRightBar;
    CRAZPDockingControlBar* pBar = m_pLeftNode != NULL ? m_pLeftNode->FindTabbedBarByTabID(nTabID) : NULL;
    if (pBar == NULL && m_pRightNode != NULL)
        pBar = m_pRightNode->FindTabbedBarByTabID(nTabID);
    return pBar;
}

CRAZPBarContainer* CRAZPBarContainer::NearestNonEmptyAncestor() const
{
    CRAZPBarContainer* pAncestor = m_pParentNode;
    while (pAncestor != NULL && pAncestor->IsEmpty())
        pAncestor = pAncestor->m_pParentNode;
    return pAncestor;
}

// Works in the owner's client coordinates and moves nothing. A node that is empty or has no slider
// offers its whole place; otherwise the pane gets a strip on the side where it last stood.
CRect CRAZPBarContainer::RecentBarRect(CRAZPDockingControlBar* pBar, const CRAZPRecentContainerInfo& info,
                                       const CRect& rectNode, const CRect& rectAncestor) const
{
    // The node's size, else the ancestor's, else the remembered one; the
    // top-left corner likewise; at least the bar's minimum size.
    int cx = rectNode.Width(), cy = rectNode.Height();
    if (cx < 1)
        cx = rectAncestor.Width();
    if (cy < 1)
        cy = rectAncestor.Height();
    if (cx == 0)
        cx = info.m_rectLastPane.Width();
    if (cy == 0)
        cy = info.m_rectLastPane.Height();
    const CPoint ptTopLeft = !rectNode.IsRectEmpty()       ? rectNode.TopLeft()
                             : !rectAncestor.IsRectEmpty() ? rectAncestor.TopLeft()
                                                           : info.m_rectLastPane.TopLeft();
    CSize sizeMin;
    pBar->GetMinSize(sizeMin);
    CRect rect(ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + std::max(cx, (int)sizeMin.cx),
               ptTopLeft.y + std::max(cy, (int)sizeMin.cy));
    if (IsEmpty() || m_pSlider == NULL)
        return rect;

    // Beside what the node holds, the remembered share gives the extent.
    const BOOL bLeftSide = info.m_bLastLeftSide;
    const BOOL bHorz = IsHorizontal();
    const int nNode = Extent(rectNode, bHorz);
    int nSide = RAZPRecentSideExtent(nNode, RAZPSplitShare(info.m_nLastPercent), bLeftSide, m_pSlider->GetThickness());
    // The share keeps the extent only to a percent of the node. Undoing a
    // drag, the bar's remembered rectangle gives it to the pixel while it
    // still ends at the node's edge on the bar's side and agrees with the
    // share to that precision (nothing was laid out anew since the bar left).
    const CRect& rectLast = info.m_rectLastPane;
    const int nLast = Extent(rectLast, bHorz);
    const BOOL bAtEdge = bHorz ? (bLeftSide ? rectLast.top == rectNode.top : rectLast.bottom == rectNode.bottom)
                               : (bLeftSide ? rectLast.left == rectNode.left : rectLast.right == rectNode.right);
    // In a node of 400 the tolerance is 400 / 100 + 1 = 5: if the share gives 130, a remembered
    // 133 is used, while 140 is too far off and 130 stays. The remembered extent must also leave
    // more room than the slider needs.
    if (s_bExactRecentExtent && bAtEdge && nLast > 0 && nLast + m_pSlider->GetThickness() < nNode &&
        std::abs(nLast - nSide) <= nNode / 100 + 1)
        nSide = nLast;
    if (bHorz)
    {
        if (bLeftSide)
            rect.bottom = rect.top + nSide;
        else
            rect.top = rectNode.bottom - nSide;
    }
    else
    {
        if (bLeftSide)
            rect.right = rect.left + nSide;
        else
            rect.left = rectNode.right - nSide;
    }
    return rect;
}

CRAZPDockingControlBar* CRAZPBarContainer::AttachRecentBarAsTab(CRAZPDockingControlBar* pBar,
                                                               CRAZPDockingControlBar* pSideBar, BOOL bLeftSide)
{
    // The place is taken: the pane joins the bar there as a tab.
    CRAZPDockingControlBar* pTabbedBar = NULL;
    CRAZPSenderGuard guard(m_liveMark);
    if (!RAZPNotify(guard, [&] { pBar->AttachToTabbedBar(pSideBar, 2, TRUE, &pTabbedBar); }))
        return NULL;
    // Joining has made a new tabbed bar around both panes. It must replace the old pane in the
    // manager's list and in this node, or both would go on naming a pane that is now a tab.
    if (pTabbedBar != NULL && pTabbedBar != pSideBar)
    {
        if (!m_pManager->ReplaceControlBar(pSideBar, pTabbedBar))
            m_pManager->AppendBar(pTabbedBar);
        SetBar(pTabbedBar, bLeftSide);
    }
    return pTabbedBar;
}

// Puts the pane into the slot before anything is laid out, so the node already holds it when
// handlers run. If the other side does not count, the slider is hidden and the pane keeps the
// rectangle given.
void CRAZPBarContainer::TakeFreeSide(CRAZPDockingControlBar* pBar, const CRect& rect, BOOL bLeftSide, HDWP& hdwp)
{
    SetBar(pBar, bLeftSide);
    CRect rectOther = GetSideRect(!bLeftSide);
    ToOwnerClient(SliderParent(), rectOther);
    if (m_pSlider == NULL)
        return;
    // The slider right after the bar, the other side after the slider.
    const int nThickness = m_pSlider->GetThickness();
    CRect rectSlider = rect;
    if (IsHorizontal())
    {
        if (bLeftSide)
        {
            // The other side gives way only at the edge facing the pane: a top pane ending at 100
            // and a slider of 4 put the slider at 100 to 104, and the lower side then starts at
            // 104.
            rectSlider.SetRect(rect.left, rect.bottom, rect.right, rect.bottom + nThickness);
            rectOther.top = rectSlider.bottom;
        }
        else
        {
            rectSlider.SetRect(rect.left, rect.top - nThickness, rect.right, rect.top);
            rectOther.bottom = rectSlider.top;
        }
    }
    else
    {
        if (bLeftSide)
        {
            rectSlider.SetRect(rect.right, rect.top, rect.right + nThickness, rect.bottom);
            rectOther.left = rectSlider.right;
        }
        else
        {
            rectSlider.SetRect(rect.left - nThickness, rect.top, rect.left, rect.bottom);
            rectOther.right = rectSlider.left;
        }
    }
    if (SideCounts(!bLeftSide))
    {
        if (!LaySide(!bLeftSide, rectOther, hdwp, TRUE))
            return;
        m_pSlider->ShowWindow(SW_SHOW);
        hdwp = m_pSlider->MoveWindowRect(rectSlider, TRUE, hdwp);
    }
    else
        m_pSlider->ShowWindow(SW_HIDE);
}

// Needed when this node was empty, because the ancestor's other side had the space until now. The
// ancestor must have a slider, which the caller checks.
void CRAZPBarContainer::MakeRoomInAncestor(CRAZPBarContainer* pAncestor, const CRect& rect, HDWP& hdwp) const
{
    // The ancestor's slider beside this node, its other side shrunk by the
    // bar and the slider.
    const BOOL bInLeft = pAncestor->m_pLeftNode != NULL && pAncestor->m_pLeftNode->Find(this, FIND_NODE) != NULL;
    const BOOL bHorz = pAncestor->IsHorizontal();
    const int nThickness = pAncestor->m_pSlider->GetThickness();
    CRect rectSlider = rect;
    if (bHorz)
        rectSlider = bInLeft ? CRect(rect.left, rect.bottom, rect.right, rect.bottom + nThickness)
                             : CRect(rect.left, rect.top - nThickness, rect.right, rect.top);
    else
        rectSlider = bInLeft ? CRect(rect.right, rect.top, rect.right + nThickness, rect.bottom)
                             : CRect(rect.left - nThickness, rect.top, rect.left, rect.bottom);
    hdwp = pAncestor->m_pSlider->MoveWindowRect(rectSlider, TRUE, hdwp);
    // A pane 100 wide and a slider of 4 take 104 from the ancestor's other side; ResizeSide still
    // stops at that side's minimum.
    const int nShrink = Extent(rect, bHorz) + nThickness;
    pAncestor->ResizeSide(bInLeft ? -nShrink : nShrink, !bInLeft, hdwp);
}

// Returns the pane itself, the tabbed bar it joined, or NULL if it could not be placed or a
// handler removed something needed. The slot on the remembered side decides the way: free, held by
// a pane, or held by a sub-node.
CRAZPDockingControlBar* CRAZPBarContainer::AddRecentBar(CRAZPDockingControlBar* pBar)
{
    if (pBar == NULL || m_pManager == NULL)
        return NULL;
    CWnd* pOwner = SliderParent();
    CRAZPRecentContainerInfo& info = CRAZPBarContainerManager::RecentContainerInfo(pBar, !m_pManager->IsOwnerMiniFrame());

    CRect rectNode;
    GetWindowRect(rectNode);
    ToOwnerClient(pOwner, rectNode);
    // Asked before the pane is put in; afterwards the node would not be empty, and the ancestor
    // would not be made to give room.
    const BOOL bWasEmpty = IsEmpty();
    CRAZPBarContainer* pAncestor = bWasEmpty ? NearestNonEmptyAncestor() : NULL;
    CRect rectAncestor;
    if (pAncestor != NULL)
    {
        pAncestor->GetWindowRect(rectAncestor);
        ToOwnerClient(pOwner, rectAncestor);
    }
    const CRect rect = RecentBarRect(pBar, info, rectNode, rectAncestor);

    // From here on, each way out has to end the batch if the handle is not NULL.
    HDWP hdwp = ::BeginDeferWindowPos(10);
    // The pane's hook may close it, or take this node out of the tree.
    CRAZPSenderGuard guardBar(pBar, m_liveMark);
    if (!RAZPNotify(guardBar, [&] { hdwp = pBar->MoveWindowRect(rect, TRUE, hdwp); }))
    {
        if (hdwp != NULL)
            ::EndDeferWindowPos(hdwp);
        return NULL;
    }

    const BOOL bLeftSide = info.m_bLastLeftSide;
    CRAZPBarContainer* pSideNode = bLeftSide ? m_pLeftNode : m_pRightNode;
    CRAZPDockingControlBar* pSideBar = bLeftSide ? m_pLeftBar : m_pRightBar;
    // The place has been divided since the pane left, so the search goes on inside that sub-node.
    // This batch is ended first because the inner call opens its own.
    if (pSideNode != NULL)
    {
        if (hdwp != NULL)
            ::EndDeferWindowPos(hdwp);
        return pSideNode->AddRecentBar(pBar);
    }
    CRAZPDockingControlBar* pResult = pBar;
    // Joining the bar there as a tab notifies: the handlers may take this
    // node or its ancestor out of the tree.
    CRAZPSenderGuard guard(m_liveMark);
    if (pAncestor != NULL)
        guard.Watch(pAncestor->m_liveMark);
    if (pSideBar != NULL)
    {
        if (!RAZPNotify(guard, [&] { pResult = AttachRecentBarAsTab(pBar, pSideBar, bLeftSide); }))
        {
            if (hdwp != NULL)
                ::EndDeferWindowPos(hdwp);
            return NULL;
        }
    }
    else if (!RAZPNotify(guardBar, [&] { TakeFreeSide(pBar, rect, bLeftSide, hdwp); }))
    {
        if (hdwp != NULL)
            ::EndDeferWindowPos(hdwp);
        return NULL;
    }

    if (bWasEmpty && pAncestor != NULL && pAncestor->m_pSlider != NULL)
        MakeRoomInAncestor(pAncestor, rect, hdwp);
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
    return pResult;
}

// ---------------------------------------------------------------------------
// Archive record

// A side stored as -1 holds a tabbed bar: its tab IDs, the bar object with
// its class, its window style and its tab window's record follow.
void CRAZPBarContainer::LoadTabbedSide(CArchive& ar, BOOL bLeft)
{
    // Any other ID stands for a pane that exists elsewhere and is put in later by SetBarByID;
    // nothing more is stored for it at this point.
    if ((bLeft ? m_nSavedLeftID : m_nSavedRightID) != -1)
        return;
    CList<int, int>& lstIDs = bLeft ? m_lstLeftTabIDs : m_lstRightTabIDs;
    lstIDs.RemoveAll();
    CRAZPBaseTabbedBar::LoadTabIDs(ar, lstIDs);
    // Only a tabbed bar of its own may stand here: no other class, no
    // reference to an object read before.
    CRAZPBaseTabbedBar* pTabbed =
        static_cast<CRAZPBaseTabbedBar*>(RAZPReadOwnedObject(ar, RUNTIME_CLASS(CRAZPBaseTabbedBar)));
    if (pTabbed == NULL)
        AfxThrowArchiveException(CArchiveException::badClass);
    // Made by the reader, the bar is owned by nobody else: it goes with its
    // window, whatever the record says.
    pTabbed->m_bAutoDestroy = TRUE;
    int nStyle = 0;
    // The bar has no window yet, so on a failed read deleting the object is enough.
    try
    {
        ar >> nStyle;
    }
    catch (CException*)
    {
        delete pTabbed;
        throw;
    }
    // Always a child window with pane styles, whatever the record says.
    const DWORD dwStyle = WS_CHILD | ((DWORD)nStyle & (WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 0xFFFF));
    const CRect rect = pTabbed->GetRecentDockInfo().m_dockedPart.m_rectLastPane;
    // Creating the window takes its rectangle as the floating one: the read one is kept.
    const CRect rectFloating = pTabbed->GetRecentDockInfo().m_rectLastFloating;
    // The empty title and the ID (UINT)-1 match what Serialize expects of a tabbed bar: its
    // control ID of -1 is what selects the long form of the record.
    if (!pTabbed->Create(_T(""), SliderParent(), rect, TRUE, (UINT)-1, dwStyle, pTabbed->GetDockingFlags(),
                         RAZP_DOCK_FLAGS_DEFAULT))
    {
        lstIDs.RemoveAll();
        if (pTabbed->GetSafeHwnd() == NULL)
            delete pTabbed;
        // The side is dropped; its tab window's record is still read.
        CRAZPTabWnd tabsDiscarded;
        // Reads past the record so that the next field is taken from its proper place in the
        // archive.
        tabsDiscarded.Serialize(ar);
        return;
    }
    pTabbed->GetRecentDockInfo().m_rectLastFloating = rectFloating;
    pTabbed->GetRecentDockInfo().m_bFloatRectKnown = TRUE;
    // The bar now has a window, so a failure goes through DestroyLoadedTabbedBar, not a plain
    // delete.
    try
    {
        pTabbed->SerializeTabWindow(ar);
    }
    catch (CException*)
    {
        DestroyLoadedTabbedBar(pTabbed);
        throw;
    }
    SetBar(pTabbed, bLeft);
}

void CRAZPBarContainer::DestroyLoadedTabbedBar(CRAZPBaseTabbedBar* pTabbed)
{
    // Read before the window is destroyed, because a bar that deletes itself is gone afterwards.
    const BOOL bAutoDelete = pTabbed->m_bAutoDestroy;
    // last act: a bar that does not delete itself with its window is the
    // load's own object, freed here only; one that does is not touched after.
    pTabbed->DestroyWindow();
    if (!bAutoDelete)
        delete pTabbed;
}

// The record runs in a fixed order that LoadRecord must follow exactly: left side, right side,
// slider, then for each sub-node a flag of 0 or 1 and its own record. For a side, 0 means empty,
// -1 a tabbed bar stored in full, and another value the pane's control ID.
void CRAZPBarContainer::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        CRAZPDockingControlBar* bars[2] = {m_pLeftBar, m_pRightBar};
        for (CRAZPDockingControlBar* pBar : bars)
        {
            int nID = 0;
            if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
                nID = pBar->GetDlgCtrlID();
            CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pBar);
            // A tabbed bar is written in full only if it has tabs, since it has no ID by which to
            // find it again.
            if (nID == -1 && pTabbed != NULL && pTabbed->GetTabsNum() > 0)
            {
                ar << nID;
                pTabbed->SaveTabIDs(ar);
                ar << (CObject*)pTabbed;
                ar << (int)pTabbed->GetStyle();
                pTabbed->SerializeTabWindow(ar);
                continue;
            }
            // Any other bar without an id (a tabbed bar without tabs) is
            // written as an empty side, so that the record stays readable.
            if (nID == -1)
                nID = 0;
            ar << nID;
        }
        if (m_pSlider != NULL && m_pSlider->GetSafeHwnd() != NULL)
        {
            ar << (int)m_pSlider->GetDlgCtrlID();
            m_pSlider->Serialize(ar);
        }
        else
            ar << (int)0;
        ar << (int)(m_pLeftNode != NULL ? 1 : 0);
        if (m_pLeftNode != NULL)
            m_pLeftNode->Serialize(ar);
        ar << (int)(m_pRightNode != NULL ? 1 : 0);
        if (m_pRightNode != NULL)
            m_pRightNode->Serialize(ar);
        return;
    }

    try
    {
        // If reading breaks off, the tabbed bars created so far are destroyed before the exception
        // goes on. In a nested record each level does this; a bar already dropped below has left
        // its slot, so it is not destroyed twice.
        LoadRecord(ar);
    }
    catch (CException*)
    {
        DropLoadedTabbedBars();
        throw;
    }
}

// Touches only bars that the load created: tabbed ones on a side stored as -1. The class is tested
// too, because a saved ID of -1 is also the starting value of a node that was not loaded.
void CRAZPBarContainer::DropLoadedTabbedBars()
{
    for (int nSide = 0; nSide < 2; nSide++)
    {
        const BOOL bLeft = nSide == 0;
        CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, bLeft ? m_pLeftBar : m_pRightBar);
        if (pTabbed != NULL && (bLeft ? m_nSavedLeftID : m_nSavedRightID) == -1)
        {
            // The slot is emptied first, so nothing run by the destruction finds the bar in the
            // tree.
            SetBar(NULL, bLeft);
            DestroyLoadedTabbedBar(pTabbed);
        }
    }
    if (m_pLeftNode != NULL)
        m_pLeftNode->DropLoadedTabbedBars();
    if (m_pRightNode != NULL)
        m_pRightNode->DropLoadedTabbedBars();
}

// Collects by the same test as DropLoadedTabbedBars. The bars stay in the tree; the list receives
// only pointers to them.
void CRAZPBarContainer::GetLoadedTabbedBars(CObList& lstBars) const
{
    for (int nSide = 0; nSide < 2; nSide++)
    {
        const BOOL bLeft = nSide == 0;
        CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, bLeft ? m_pLeftBar : m_pRightBar);
        if (pTabbed != NULL && (bLeft ? m_nSavedLeftID : m_nSavedRightID) == -1)
            lstBars.AddTail(pTabbed);
    }
    if (m_pLeftNode != NULL)
        m_pLeftNode->GetLoadedTabbedBars(lstBars);
    if (m_pRightNode != NULL)
        m_pRightNode->GetLoadedTabbedBars(lstBars);
}

void CRAZPBarContainer::LoadRecord(CArchive& ar)
{
    ar >> m_nSavedLeftID;
    // Must follow its ID directly: for -1 the tabbed bar's data stands between the two side IDs.
    LoadTabbedSide(ar, TRUE);
    ar >> m_nSavedRightID;
    LoadTabbedSide(ar, FALSE);

    ar >> m_nSavedSliderID;
    // An ID of 0 means that no slider was stored and the sub-node flags follow at once.
    if (m_nSavedSliderID != 0)
    {
        CRAZPSlider* pSlider = CRAZPSlider::LoadFromArchive(ar, FALSE, SliderParent());
        m_pSlider = pSlider;
        if (m_pManager != NULL)
            m_pManager->BindSlider(pSlider);
    }

    for (int nSide = 0; nSide < 2; nSide++)
    {
        int nFlag = 0;
        ar >> nFlag;
        // Serialize writes only 0 or 1, so another value shows that the record is damaged or the
        // reading is out of step.
        if (nFlag != 0 && nFlag != 1)
            AfxThrowArchiveException(CArchiveException::badIndex);
        if (nFlag == 1)
        {
            // A tree nests no deeper than the reader's bound.
            CRAZPReadNesting nesting(ar);
            CRAZPBarContainer* pNode = NewNode(NULL, NULL, NULL);
            // Linked before its record is read, so that if the reading fails, the clean-up from
            // this node reaches what the sub-node has loaded, and the node is freed with the tree.
            SetContainer(pNode, nSide == 0);
            pNode->Serialize(ar);
        }
    }
}
