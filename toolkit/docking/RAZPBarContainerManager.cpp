// The container tree of one group of panes (see RAZPBarContainerManager.h).
#include "RAZPBarContainerManager.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPArchiveBytesLeft.h"
#include "RAZPBarContainer.h"
#include "RAZPContainerGeometry.h"
#include "RAZPDockManager.h"
#include "RAZPDockingControlBar.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPRecentDockInfo.h"
#include "RAZPSlider.h"
#include "RAZPSmartDockingManager.h"
#include <algorithm>

// Keeps one group of docked or floating panes as a tree of nodes and carries out the operations on
// it: insertion, removal, merging with another group, slider moves, hit tests and archiving. The
// tree under m_pRoot says where panes stand, while m_lstBars and m_lstSliders list the same
// windows flat for loops, so an operation that adds or removes a pane has to update both. An
// insertion finds the node holding the target, computes rectangles in the owner's client
// coordinates, creates a slider and puts a new node in the target's place. Layout and minimum
// sizes are passed down to the root node. Create, or the first Serialize, has to build the root
// before panes can be added.
IMPLEMENT_DYNCREATE(CRAZPBarContainerManager, CObject)

UINT CRAZPBarContainerManager::s_nNextSliderID = 1;
CRuntimeClass* CRAZPBarContainerManager::s_pManagerRTC = RUNTIME_CLASS(CRAZPBarContainerManager);
// Handed to RAZPDefaultSliderRange together with the frame's client area when GetMinMaxOffset
// limits the default slider.
int CRAZPBarContainerManager::s_nClientAreaMargin = 4;

namespace {

// Screen to client coordinates of a window, left and right kept in order
// under right-to-left layout.
void ToClient(const CWnd* pWnd, CRect& rect)
{
    // Without a window there is nothing to convert against, and the rectangle stays in screen
    // coordinates.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    pWnd->ScreenToClient(rect);
    rect.NormalizeRect();
}

BOOL IsRTL(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

// Tests the window's own WS_VISIBLE style, not IsWindowVisible, so a shown pane in a hidden frame
// still counts as shown.
BOOL IsShown(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

// Smallest entry of the record's bar list: one id.
const ULONGLONG nStoredBarBytes = 4;

}  // namespace

// Starts with no root node, a state in which the methods that work on the tree do nothing or
// answer FALSE, NULL or zero. The 10 is only the allocation block size of the two lists.
CRAZPBarContainerManager::CRAZPBarContainerManager()
    : m_lstBars(10), m_lstSliders(10), m_pRoot(NULL), m_pContainerRTC(NULL), m_pDefaultSlider(NULL),
      m_bOwnsTree(TRUE), m_pOwner(NULL)
{
}

CRAZPBarContainerManager::~CRAZPBarContainerManager()
{
    // FALSE after AddContainerManager handed this tree to another manager without copying: nodes
    // and sliders then belong to that manager and must not be touched here.
    if (m_bOwnsTree)
    {
        // Deleting the nodes destroys their sliders, so each slider loses its link first and
        // cannot call back into a manager that is being destroyed.
        for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != NULL;)
            ((CRAZPSlider*)m_lstSliders.GetNext(pos))->SetContainerManager(NULL);
        CRAZPBarContainer* pRoot = m_pRoot;
        // Cleared before the deletion, so that anything calling back while the nodes go finds no
        // tree instead of a half-deleted one.
        m_pRoot = NULL;
        CRAZPBarContainer::DeleteTree(pRoot);
    }
    m_pRoot = NULL;
    // The lists hold plain pointers; emptying them deletes no window.
    m_lstSliders.RemoveAll();
    m_lstBars.RemoveAll();
}

// Callers pass the negated answer as the docked flag of a pane's recent dock info, so this test
// decides whether the docked or the floating part is read and written.
BOOL CRAZPBarContainerManager::IsOwnerMiniFrame() const
{
    return m_pOwner != NULL && m_pOwner->IsKindOf(RUNTIME_CLASS(CRAZPMiniFrameWnd));
}

// Tries the sources in a fixed order: a mini frame's parent, then the dock site of the default
// slider, then the owner itself. The result can be NULL, and callers that need a dock manager
// check for it.
CRAZPDockManager* CRAZPBarContainerManager::GetDockManager() const
{
    if (IsOwnerMiniFrame())
        return g_razpGlobalUtils.GetDockManager(m_pOwner->GetParent());
    if (m_pDefaultSlider != NULL && m_pDefaultSlider->GetDockSite() != NULL)
        return g_razpGlobalUtils.GetDockManager(m_pDefaultSlider->GetDockSite());
    return m_pOwner != NULL ? g_razpGlobalUtils.GetDockManager(m_pOwner) : NULL;
}

// Can be called on a manager that already has a tree: the present one is detached from m_pRoot,
// deleted and replaced by a single empty node.
BOOL CRAZPBarContainerManager::Create(CWnd* pOwner, CRAZPSlider* pDefaultSlider, CRuntimeClass* pContainerRTC)
{
    m_pOwner = pOwner;
    m_pDefaultSlider = pDefaultSlider;
    // Has to be set before NewNode runs below, which reads it to choose the class of the root.
    m_pContainerRTC = pContainerRTC;
    CRAZPBarContainer* pOldRoot = m_pRoot;
    m_pRoot = NULL;
    CRAZPBarContainer::DeleteTree(pOldRoot);
    m_pRoot = NewNode();
    return TRUE;
}

// Makes a node of the class given to Create. With no class given, or when CreateObject yields
// nothing usable as a CRAZPBarContainer, a plain CRAZPBarContainer is used, so the result is not
// NULL.
CRAZPBarContainer* CRAZPBarContainerManager::NewNode()
{
    CRAZPBarContainer* pNode = NULL;
    if (m_pContainerRTC != NULL)
        pNode = DYNAMIC_DOWNCAST(CRAZPBarContainer, m_pContainerRTC->CreateObject());
    if (pNode == NULL)
        pNode = new CRAZPBarContainer;
    // Not recursive, as a fresh node has no sub-nodes yet.
    pNode->SetManager(this, FALSE);
    return pNode;
}

// Common first step of both insertions. rectOther comes in as screen coordinates and goes out,
// like rectTarget, in the owner's client coordinates. When no node holds the target the answer is
// NULL and the rectangles are left as they were.
CRAZPBarContainer* CRAZPBarContainerManager::HolderAndRects(CRAZPDockingControlBar* pTarget, CRect& rectOther,
                                                             CSize sizeMinOther, CRect& rectTarget,
                                                             BOOL& bTargetLeft) const
{
    CRAZPBarContainer* pHolder = FindContainer(pTarget, bTargetLeft);
    if (pHolder == NULL)
        return NULL;
    pTarget->GetWindowRect(rectTarget);
    // Grown to the minimum from the top left corner: a width of 80 with a minimum of 120 becomes
    // 120, while a width of 200 stays.
    rectOther.right = rectOther.left + std::max((int)rectOther.Width(), (int)sizeMinOther.cx);
    rectOther.bottom = rectOther.top + std::max((int)rectOther.Height(), (int)sizeMinOther.cy);
    // The panes are moved and the slider is created as children of the owner, which takes client
    // coordinates.
    ToClient(m_pOwner, rectTarget);
    ToClient(m_pOwner, rectOther);
    return pHolder;
}

// Links slider and manager in both directions. The search keeps a slider that is bound again from
// being listed twice.
void CRAZPBarContainerManager::BindSlider(CRAZPSlider* pSlider)
{
    pSlider->SetContainerManager(this);
    if (m_lstSliders.Find(pSlider) == NULL)
        m_lstSliders.AddTail(pSlider);
}

// Creates, shows and lists a slider as a child of the owner. An nID of -1 takes the next free
// number; any other nID is kept unless one of the listed sliders already uses it. NULL when the
// object or its window cannot be made.
CRAZPSlider* CRAZPBarContainerManager::CreateSlider(CRect rect, DWORD dwStyle, int nID)
{
    CRuntimeClass* pRTC = CRAZPSlider::s_pSliderRTC != NULL ? CRAZPSlider::s_pSliderRTC : RUNTIME_CLASS(CRAZPSlider);
    CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pRTC->CreateObject());
    if (pSlider == NULL)
        return NULL;
    pSlider->Init(FALSE, m_pOwner);

    // The counter is shared by all managers and stays ahead of explicit ids: with the counter at
    // 5, -1 gives 5 and leaves 6, while an explicit 9 moves the counter to 10.
    if (nID == -1)
        nID = (int)s_nNextSliderID++;
    else if ((UINT)nID >= s_nNextSliderID)
        s_nNextSliderID = (UINT)nID + 1;
    // Every id the manager's sliders use is skipped.
    for (BOOL bUsed = TRUE; bUsed;)
    {
        // A replacement id is itself unchecked, so the whole list is searched again until one pass
        // finds no slider with that id.
        bUsed = FALSE;
        for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != NULL && !bUsed;)
            bUsed = ((CRAZPSlider*)m_lstSliders.GetNext(pos))->GetDlgCtrlID() == nID;
        if (bUsed)
            nID = (int)s_nNextSliderID++;
    }

    if (!pSlider->CreateEx(0, dwStyle, rect, m_pOwner, (UINT)nID, NULL))
    {
        delete pSlider;
        return NULL;
    }
    pSlider->ShowWindow(SW_SHOW);
    // Bound only once its window exists, so a slider that could not be created never enters the
    // list.
    BindSlider(pSlider);
    return pSlider;
}

// Puts the pane straight on the root's left side without a slider, which suits the first pane of a
// tree. Later panes go in beside a listed one through InsertBarNextTo.
void CRAZPBarContainerManager::AppendBar(CRAZPDockingControlBar* pBar)
{
    if (pBar == NULL || m_pRoot == NULL)
        return;
    m_pRoot->SetBar(pBar, TRUE);
    m_lstBars.AddTail(pBar);
}

BOOL CRAZPBarContainerManager::InsertBarNextTo(CRAZPDockingControlBar* pBar, CRAZPDockingControlBar* pTarget,
                                               DWORD dwAlignment)
{
    // The list position serves both as proof that the target belongs here and as the place where
    // the new pane is listed.
    POSITION pos = m_lstBars.Find(pTarget);
    if (pos == NULL)
        return FALSE;
    // The argument order changes here: InsertControlBar takes the target first and the new pane
    // second.
    return InsertControlBar(pTarget, pBar, pos, dwAlignment);
}

// Splits the target's place in two. A new node takes the target and the new pane as its sides with
// a slider between them, and that node replaces the target in its holder, so the tree grows one
// level deeper at this point.
BOOL CRAZPBarContainerManager::InsertControlBar(CRAZPDockingControlBar* pTarget, CRAZPDockingControlBar* pBar,
                                                POSITION posTarget, DWORD dwAlignment)
{
    if (pTarget == NULL || pBar == NULL || posTarget == NULL || m_pRoot == NULL)
        return FALSE;
    // Exactly one alignment flag is accepted; a combination of flags is refused before any window
    // is moved.
    if (dwAlignment != CBRS_ALIGN_LEFT && dwAlignment != CBRS_ALIGN_TOP && dwAlignment != CBRS_ALIGN_RIGHT &&
        dwAlignment != CBRS_ALIGN_BOTTOM)
        return FALSE;
    CSize sizeMinBar;
    pBar->GetMinSize(sizeMinBar);
    CRect rectTarget, rectBar;
    pBar->GetWindowRect(rectBar);
    BOOL bTargetLeft = TRUE;
    CRAZPBarContainer* pHolder = HolderAndRects(pTarget, rectBar, sizeMinBar, rectTarget, bTargetLeft);
    if (pHolder == NULL)
        return FALSE;

    RAZPInsertPlacement place;
    // Yields the rectangles of both panes and the slider, the slider's style and which side the
    // new pane takes. The owner's right-to-left layout is taken into account here, so no side is
    // swapped afterwards.
    if (!RAZPPlaceBeside(rectTarget, rectBar, dwAlignment, IsRTL(m_pOwner), CRAZPSlider::s_nSliderWidth, place))
        return FALSE;

    pTarget->SetWindowPos(NULL, place.rectTarget.left, place.rectTarget.top, place.rectTarget.Width(),
                          place.rectTarget.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->SetWindowPos(NULL, place.rectBar.left, place.rectBar.top, place.rectBar.Width(), place.rectBar.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    CRAZPSlider* pSlider = CreateSlider(place.rectSlider, place.dwSliderStyle, -1);
    if (pSlider == NULL)
        return FALSE;

    // Example: target T is on the holder's left side and bBarIsLeft is FALSE. The new node gets T
    // on its left and the new pane on its right, and becomes the holder's left side.
    CRAZPBarContainer* pNode = NewNode();
    pNode->SetBar(place.bBarIsLeft ? pBar : pTarget, TRUE);
    pNode->SetBar(place.bBarIsLeft ? pTarget : pBar, FALSE);
    pNode->SetSlider(pSlider);

    // The pane is taken off the side before the node goes on it, so that the side does not hold a
    // pane and a sub-node at once.
    pHolder->SetBar(NULL, bTargetLeft);
    pHolder->SetContainer(pNode, bTargetLeft);

    // The list follows the visual order: a pane docked at the left or top is listed before its
    // target, otherwise after it.
    const BOOL bBefore = dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_TOP;
    if (bBefore)
        m_lstBars.InsertBefore(posTarget, pBar);
    else
        m_lstBars.InsertAfter(posTarget, pBar);
    return TRUE;
}

// Computes a placement without moving any window. Right-to-left layout is passed as FALSE;
// AddContainerToTree, which calls this, swaps the sides for it.
void CRAZPBarContainerManager::CalcRects(const CRect& rectTarget, const CRect& rectOther, DWORD dwAlignment,
                                         CRect& rectNewTarget, CRect& rectNewOther, CRect& rectSlider,
                                         DWORD& dwSliderStyle, BOOL& bOtherIsLeft) const
{
    RAZPInsertPlacement place;
    if (!RAZPPlaceBeside(rectTarget, rectOther, dwAlignment, FALSE, CRAZPSlider::s_nSliderWidth, place))
    {
        // Fallback when no placement can be made: both rectangles stay as given, the slider's is
        // empty and the other item goes to the right side.
        place.rectTarget = rectTarget;
        place.rectBar = rectOther;
        place.rectSlider.SetRectEmpty();
        place.dwSliderStyle = 2;
        place.bBarIsLeft = FALSE;
    }
    rectNewTarget = place.rectTarget;
    rectNewOther = place.rectBar;
    rectSlider = place.rectSlider;
    dwSliderStyle = place.dwSliderStyle;
    bOtherIsLeft = place.bBarIsLeft;
}

// Does for a whole sub-tree what InsertControlBar does for one pane. Only the nodes, the target
// and the new slider are dealt with; listing the panes and sliders of the sub-tree is left to
// AddContainerManager.
BOOL CRAZPBarContainerManager::AddContainerToTree(CRAZPDockingControlBar* pTarget, CRAZPBarContainer* pOtherRoot,
                                                  DWORD dwAlignment)
{
    if (pTarget == NULL || pOtherRoot == NULL || m_pRoot == NULL)
        return FALSE;
    CSize sizeMinOther;
    pOtherRoot->GetMinSize(sizeMinOther);
    CRect rectTarget, rectOther;
    pOtherRoot->GetWindowRect(rectOther);
    BOOL bTargetLeft = TRUE;
    CRAZPBarContainer* pHolder = HolderAndRects(pTarget, rectOther, sizeMinOther, rectTarget, bTargetLeft);
    if (pHolder == NULL)
        return FALSE;

    CRect rectNewTarget, rectNewOther, rectSlider;
    DWORD dwSliderStyle = 2;
    BOOL bOtherIsLeft = FALSE;
    CalcRects(rectTarget, rectOther, dwAlignment, rectNewTarget, rectNewOther, rectSlider, dwSliderStyle,
              bOtherIsLeft);
    // In a mirrored owner the two sides trade places, but only for slider style 2; with any other
    // style the sides stay as computed.
    if (IsRTL(m_pOwner) && dwSliderStyle == 2)
        bOtherIsLeft = !bOtherIsLeft;

    pTarget->SetWindowPos(NULL, rectNewTarget.left, rectNewTarget.top, rectNewTarget.Width(),
                          rectNewTarget.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    HDWP hdwp = NULL;
    // The sub-tree is first given its new size, then moved so that its top left corner matches the
    // computed rectangle.
    pOtherRoot->ResizeContainer(rectNewOther, hdwp, TRUE);
    pOtherRoot->Move(rectNewOther.left, rectNewOther.top);

    CRAZPSlider* pSlider = CreateSlider(rectSlider, dwSliderStyle, -1);
    if (pSlider == NULL)
        return FALSE;
    CRAZPBarContainer* pNode = NewNode();
    pNode->SetSlider(pSlider);
    // The target takes whichever side the sub-tree does not.
    pNode->SetBar(pTarget, !bOtherIsLeft);
    pNode->SetContainer(pOtherRoot, bOtherIsLeft);

    pHolder->SetBar(NULL, bTargetLeft);
    pHolder->SetContainer(pNode, bTargetLeft);
    // Raises the slider above its sibling windows without moving, sizing or activating it, so the
    // panes next to it do not cover it.
    pSlider->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Merges another manager's panes beside a target pane. With bCopy only the shown part moves over,
// as a copied tree, and the source keeps its hidden panes. Without it this manager takes the
// source's own nodes.
BOOL CRAZPBarContainerManager::AddContainerManager(CRAZPDockingControlBar* pTargetBar, DWORD dwAlignment,
                                                   CRAZPBarContainerManager& srcManager, BOOL bCopy)
{
    CObList lstBars, lstSliders;
    // Collected first, because RemoveVisibleItems below takes these same windows off the source's
    // lists.
    srcManager.GetControlBars(&lstBars, &lstSliders);
    BOOL bLeft = TRUE;
    // The target is looked up in the tree and in the list before the source is changed, so a wrong
    // target leaves both groups as they were.
    if (FindContainer(pTargetBar, bLeft) == NULL)
        return FALSE;
    POSITION posTarget = m_lstBars.Find(pTargetBar);
    if (posTarget == NULL || srcManager.m_pRoot == NULL)
        return FALSE;

    CRAZPBarContainer* pOtherRoot = NULL;
    if (bCopy)
    {
        // The copy has to be made while the source still lists its shown items; only then are they
        // removed there.
        pOtherRoot = srcManager.m_pRoot->CopyVisible(m_pRoot);
        pOtherRoot->SetManager(this, TRUE);
        srcManager.RemoveVisibleItems();
    }
    else
        pOtherRoot = srcManager.m_pRoot;

    CObList lstAll;
    lstAll.AddTail(&lstBars);
    lstAll.AddTail(&lstSliders);
    // The windows change parent before they are placed, since AddContainerToTree positions them in
    // client coordinates of this owner.
    g_razpGlobalUtils.ReparentBars(lstAll, m_pOwner, TRUE);

    if (!AddContainerToTree(pTargetBar, pOtherRoot, dwAlignment))
    {
        // The insertion failed, so the windows go back to the source's owner.
        g_razpGlobalUtils.ReparentBars(lstAll, srcManager.m_pOwner, TRUE);
        if (bCopy)
            delete pOtherRoot;
        return FALSE;
    }

    // Both branches keep the source's order. With target T and panes A and B, inserting before the
    // fixed position gives A, B, T; inserting after while the position moves along gives T, A, B.
    const BOOL bBefore = (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP)) != 0;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pBar = lstBars.GetNext(pos);
        if (bBefore)
            m_lstBars.InsertBefore(posTarget, pBar);
        else
            posTarget = m_lstBars.InsertAfter(posTarget, pBar);
    }
    // The moved sliders join this manager's list and now point to it, so a later move or
    // destruction is reported here.
    for (POSITION pos = lstSliders.GetHeadPosition(); pos != NULL;)
        BindSlider((CRAZPSlider*)lstSliders.GetNext(pos));
    if (!bCopy)
    {
        // The source still points to the root it gave away; this flag keeps its destructor from
        // deleting the nodes.
        srcManager.m_bOwnsTree = FALSE;
        pOtherRoot->SetManager(this, TRUE);
    }
    // Runs over the whole list, not just the added panes, so the panes that were here before also
    // get their captions measured and redrawn beside the new ones.
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pBar = (CRAZPDockingControlBar*)m_lstBars.GetNext(pos);
        pBar->UpdateCaptionHeight(TRUE);
        pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    UpdateSliderVisibility();
    // Stored last, when every pane stands at its final place.
    StoreProportions();
    return TRUE;
}

// Fills an empty tree with the shown part of another one. The source's tree is copied here in
// every case, so the source keeps its own nodes and its hidden panes.
BOOL CRAZPBarContainerManager::AddContainerManagerToEmpty(CRAZPBarContainerManager& srcManager, BOOL bOuterEdge)
{
    if (m_pRoot == NULL || !m_pRoot->IsEmpty() || srcManager.m_pRoot == NULL)
        return FALSE;
    // Needed to register the panes at the end, so it is checked before either manager is changed.
    CRAZPDockManager* pDockManager = GetDockManager();
    if (pDockManager == NULL)
        return FALSE;

    // The lists are cleared because they are filled directly as the output of GetControlBars,
    // which only appends.
    m_lstBars.RemoveAll();
    m_lstSliders.RemoveAll();
    srcManager.GetControlBars(&m_lstBars, &m_lstSliders);
    // Copying comes before RemoveVisibleItems, and both come before the panes change parent.
    CRAZPBarContainer* pCopy = srcManager.m_pRoot->CopyVisible(m_pRoot);
    srcManager.RemoveVisibleItems();
    pCopy->SetManager(this, TRUE);
    m_pRoot->SetContainer(pCopy, TRUE);

    CObList lstAll;
    lstAll.AddTail(&m_lstBars);
    lstAll.AddTail(&m_lstSliders);
    g_razpGlobalUtils.ReparentBars(lstAll, m_pOwner, TRUE);
    // These sliders are already in the list, so only their link back to the manager has to be set.
    for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != NULL;)
        ((CRAZPSlider*)m_lstSliders.GetNext(pos))->SetContainerManager(this);
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pBar = (CRAZPDockingControlBar*)m_lstBars.GetNext(pos);
        // A docked group has a default slider: each pane is told its window and alignment. Without
        // one, as the pointer may be NULL, the panes keep what they had.
        if (m_pDefaultSlider != NULL)
        {
            pBar->SetDefaultSlider(m_pDefaultSlider->GetSafeHwnd());
            pBar->SetCurrentAlignment(m_pDefaultSlider->GetCurrentAlignment());
        }
        pDockManager->AddControlBar(pBar, !bOuterEdge, FALSE, bOuterEdge);
        pBar->UpdateCaptionHeight(TRUE);
    }
    UpdateSliderVisibility();
    StoreProportions();
    return TRUE;
}

// Joins the source's shown panes to the target as tabs, one after another. FALSE when the target
// is not listed here or is closed on the way; panes joined by then stay joined.
BOOL CRAZPBarContainerManager::AddContainerManagerAsTabs(CRAZPDockingControlBar* pTargetBar,
                                                         CRAZPBarContainerManager& srcManager)
{
    if (pTargetBar == NULL || m_lstBars.Find(pTargetBar) == NULL)
        return FALSE;
    CObList lstBars;
    srcManager.GetControlBars(&lstBars, NULL);
    // Each pane's joining notifies: a handler may close the target or the
    // panes still to come, which are found again by their handles.
    CList<HWND, HWND> lstHandles;
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
        lstHandles.AddTail(((CWnd*)lstBars.GetNext(pos))->GetSafeHwnd());
    CRAZPSenderGuard guard(pTargetBar);
    for (POSITION pos = lstHandles.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pBar = (CRAZPDockingControlBar*)RAZPLiveWindowOfClass(
            lstHandles.GetNext(pos), RUNTIME_CLASS(CRAZPDockingControlBar));
        // This pane was closed by a handler while an earlier one was joining, so it is passed over
        // and the rest go on.
        if (pBar == NULL)
            continue;
        CRAZPDockingControlBar* pTabbed = NULL;
        // FALSE from RAZPNotify means that the target did not outlive the call. The loop stops,
        // because pTargetBar may no longer be used.
        if (!RAZPNotify(guard, [&] { pBar->AttachToTabbedBar(pTargetBar, 1, TRUE, &pTabbed); }))
            return FALSE;
    }
    return TRUE;
}

// Puts a pane back into the node it remembers. Returns the pane itself when it took a side of its
// own, a different pointer when it was attached elsewhere, such as in a tab group, and NULL when
// nothing could be done.
CRAZPDockingControlBar* CRAZPBarContainerManager::AddControlBarToRecentContainer(CRAZPDockingControlBar* pBar,
                                                                                 CRAZPBarContainer* pNode)
{
    // A remembered node may have left this tree since, so it is searched for by its pointer before
    // any of its members is read.
    if (pBar == NULL || pNode == NULL || m_pRoot == NULL || m_pRoot->Find(pNode, CRAZPBarContainer::FIND_NODE) == NULL)
        return NULL;

    if (!pNode->IsEmpty())
    {
        // The node gave its slider to a copy and kept only the style and rectangle; a slider is
        // made again from these. A saved style of 0 means that none was handed over.
        if (pNode->GetSlider() == NULL && pNode->GetSavedSliderStyle() != 0)
            pNode->SetSlider(CreateSlider(pNode->GetSavedSliderRect(), pNode->GetSavedSliderStyle(), -1));
    }
    else
    {
        // When the node is empty, nodes above it may have lost their sliders too, so the walk goes
        // up through the parents. It stops below the root, which has no slider.
        for (CRAZPBarContainer* p = pNode; p != NULL && p != m_pRoot; p = p->GetParentContainer())
            if (p->GetSlider() == NULL && p->GetSavedSliderStyle() != 0)
                p->SetSlider(CreateSlider(p->GetSavedSliderRect(), p->GetSavedSliderStyle(), -1));
    }

    CRAZPDockingControlBar* pResult = pNode->AddRecentBar(pBar);
    if (pResult == pBar)
    {
        UpdateSliderVisibility();
        // Back at its place in the list: after the nearest pane that was
        // listed before it when it left and is listed again.
        CRAZPRecentContainerInfo& info = RecentContainerInfo(pBar, !IsOwnerMiniFrame());
        // Example: the saved order is A, B, C and C returns while B is away. The walk goes back
        // from C, finds B unlisted and then A listed, so C goes after A.
        POSITION posAfter = NULL;
        POSITION posOwn = info.m_lstLastBars.Find(pBar->GetSafeHwnd());
        for (POSITION pos = posOwn; pos != NULL && posAfter == NULL;)
        {
            HWND hwnd = info.m_lstLastBars.GetPrev(pos);
            // The walk starts at the pane's own entry, which is no neighbour.
            if (hwnd == pBar->GetSafeHwnd())
                continue;
            for (POSITION posList = m_lstBars.GetHeadPosition(); posList != NULL && posAfter == NULL;)
            {
                POSITION posCur = posList;
                CWnd* pListed = (CWnd*)m_lstBars.GetNext(posList);
                // The saved order holds window handles, so listed panes are compared by handle and
                // a pane destroyed meanwhile simply finds no match.
                if (pListed->GetSafeHwnd() == hwnd)
                    posAfter = posCur;
            }
        }
        if (m_lstBars.Find(pBar) == NULL)
        {
            // Without an earlier neighbour in the list, or without a saved entry of its own, the
            // pane becomes the first.
            if (posAfter != NULL)
                m_lstBars.InsertAfter(posAfter, pBar);
            else
                m_lstBars.AddHead(pBar);
        }
    }
    return pResult;
}

void CRAZPBarContainerManager::OnMoveSlider(CRAZPSlider* pSlider, CRect, CPoint ptOffset, HDWP& hdwp)
{
    if (pSlider == NULL || m_pRoot == NULL)
        return;
    // An inner slider only shares room between the two sides of its node; the default slider,
    // handled below, changes the size of the whole tree.
    if (!pSlider->IsDefault())
    {
        CRAZPBarContainer* pNode = m_pRoot->Find(pSlider, CRAZPBarContainer::FIND_SLIDER);
        if (pNode != NULL)
            pNode->MoveSlider(ptOffset, hdwp);
        return;
    }

    // Works on the tree's rectangle in the owner's client coordinates: the edge next to the slider
    // moves by the offset while the opposite one stays.
    CRect rect;
    GetWindowRect(rect);
    ToClient(m_pOwner, rect);
    CSize sizeMin;
    GetMinSize(sizeMin);
    const BOOL bRTL = IsRTL(m_pOwner);
    switch (pSlider->GetCurrentAlignment())
    {
    case CBRS_ALIGN_LEFT:
        // In a mirrored owner the horizontal edges trade roles, so the other edge follows the
        // slider.
        if (bRTL)
            rect.left += ptOffset.x;
        else
            rect.right += ptOffset.x;
        // The minimum is restored on the moved edge only. A tree from 100 to 300 dragged by -150
        // would be 50 wide; with a minimum of 80 its right edge goes to 180 and the left stays at
        // 100.
        if (rect.Width() < sizeMin.cx)
        {
            if (bRTL)
                rect.left = rect.right - sizeMin.cx;
            else
                rect.right = rect.left + sizeMin.cx;
        }
        break;
    case CBRS_ALIGN_TOP:
        rect.bottom += ptOffset.y;
        if (rect.Height() < sizeMin.cy)
            rect.bottom = rect.top + sizeMin.cy;
        break;
    // Mirror image of the left case: the left edge moves, and the right one is the fixed edge when
    // the minimum is applied.
    case CBRS_ALIGN_RIGHT:
        if (bRTL)
            rect.right += ptOffset.x;
        else
            rect.left += ptOffset.x;
        if (rect.Width() < sizeMin.cx)
        {
            if (bRTL)
                rect.right = rect.left + sizeMin.cx;
            else
                rect.left = rect.right - sizeMin.cx;
        }
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top += ptOffset.y;
        if (rect.Height() < sizeMin.cy)
            rect.top = rect.bottom - sizeMin.cy;
        break;
    default:
        break;
    }
    ResizeBarContainers(rect, hdwp);
}

void CRAZPBarContainerManager::GetWindowRect(CRect& rect) const
{
    rect.SetRectEmpty();
    if (m_pRoot != NULL)
        m_pRoot->GetWindowRect(rect);
}

// Finds the part of the root's rectangle that no pane or slider covers, in screen coordinates.
void CRAZPBarContainerManager::GetAvailableSpace(CRect& rect) const
{
    CRect rectRoot;
    GetWindowRect(rectRoot);
    CRect rectUsed;
    CObList* lists[2] = {(CObList*)&m_lstBars, (CObList*)&m_lstSliders};
    for (CObList* pList : lists)
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        {
            CWnd* pWnd = (CWnd*)pList->GetNext(pos);
            // A listed object may have no window, and then it takes up no room.
            if (pWnd->GetSafeHwnd() == NULL)
                continue;
            CRect rectWnd;
            pWnd->GetWindowRect(rectWnd);
            rectUsed.UnionRect(rectUsed, rectWnd);
        }
    // SubtractRect can only cut off a full strip. With the root 100 wide and windows covering its
    // full height up to 60, the result runs from 60 to 100; when the used part spans neither full
    // width nor full height, the whole root rectangle comes back.
    rect.SubtractRect(rectRoot, rectUsed);
}

// Takes a pane out of both the tree and the list. The answer tells whether the tree held it: a
// pane that was only listed is still removed from the list but gives FALSE.
BOOL CRAZPBarContainerManager::RemoveControlBar(CRAZPDockingControlBar* pBar)
{
    BOOL bLeft = TRUE;
    CRAZPBarContainer* pNode = FindContainer(pBar, bLeft);
    if (pNode != NULL)
    {
        pNode->DeleteControlBar(pBar, !bLeft);
        UpdateSliderVisibility();
        // Comes after the general slider update, so the slider of the node that lost the pane ends
        // up hidden whatever that update decided.
        if (pNode->GetSlider() != NULL && pNode->GetSlider()->GetSafeHwnd() != NULL)
            pNode->GetSlider()->ShowWindow(SW_HIDE);
    }
    POSITION pos = m_lstBars.Find(pBar);
    if (pos != NULL)
    {
        // The order is saved while the pane is still in the list. AddControlBarToRecentContainer
        // starts from the pane's own entry to find its former neighbours, so that entry has to be
        // there.
        CList<HWND, HWND> lstHandles;
        for (POSITION p = m_lstBars.GetHeadPosition(); p != NULL;)
            lstHandles.AddTail(((CWnd*)m_lstBars.GetNext(p))->GetSafeHwnd());
        pBar->GetRecentDockInfo().SaveListOfRecentBars(lstHandles, !IsOwnerMiniFrame());
        m_lstBars.RemoveAt(pos);
    }
    return pNode != NULL;
}

void CRAZPBarContainerManager::ResizeBarContainers(CRect rect, HDWP& hdwp)
{
    if (m_pRoot != NULL)
        m_pRoot->ResizeContainer(rect, hdwp);
}

// Kinds 1 and 2 stretch the tree along x, any other kind along y. nDelta is the amount and bGrow
// its direction: 20 with bGrow FALSE stretches by -20.
void CRAZPBarContainerManager::ResizeBarContainersByDelta(int nKind, BOOL bGrow, int nDelta, HDWP& hdwp)
{
    if (m_pRoot != NULL)
        m_pRoot->StretchContainer(bGrow ? nDelta : -nDelta, nKind == 1 || nKind == 2, TRUE, TRUE, hdwp);
}

// Swaps one pane for another at the same side of the same node and at the same list position. A
// former pane that is not listed makes the new one go to the end of the list; the answer is TRUE
// either way.
BOOL CRAZPBarContainerManager::ReplaceControlBar(CRAZPDockingControlBar* pOldBar, CRAZPDockingControlBar* pNewBar)
{
    BOOL bLeft = TRUE;
    CRAZPBarContainer* pNode = FindContainer(pOldBar, bLeft);
    if (pNode != NULL)
        pNode->SetBar(pNewBar, bLeft);
    POSITION pos = m_lstBars.Find(pOldBar);
    if (pos == NULL)
    {
        m_lstBars.AddTail(pNewBar);
        return TRUE;
    }
    // Inserted before the removal, since the position is no longer valid once its entry is gone.
    m_lstBars.InsertAfter(pos, pNewBar);
    m_lstBars.RemoveAt(pos);
    return TRUE;
}

// Computes how far a slider may be dragged from where it stands. All rectangles are in screen
// coordinates. Without a root, a slider window or a node for the slider, the range is zero and the
// step -1.
void CRAZPBarContainerManager::GetMinMaxOffset(CRAZPSlider* pSlider, int& nMinOffset, int& nMaxOffset, int& nStep)
{
    nMinOffset = nMaxOffset = 0;
    nStep = -1;
    if (pSlider == NULL || m_pRoot == NULL || pSlider->GetSafeHwnd() == NULL)
        return;
    CRect rectSlider;
    pSlider->GetWindowRect(rectSlider);
    if (!pSlider->IsDefault())
    {
        CRAZPBarContainer* pNode = m_pRoot->Find(pSlider, CRAZPBarContainer::FIND_SLIDER);
        if (pNode == NULL)
            return;
        CRect rectNode;
        pNode->GetWindowRect(rectNode);
        CSize sizeMinLeft, sizeMinRight;
        // An inner slider may travel until one of its node's sides reaches its minimum size.
        pNode->GetMinSizeLeft(sizeMinLeft);
        pNode->GetMinSizeRight(sizeMinRight);
        RAZPInnerSliderRange(rectNode, rectSlider, sizeMinLeft, sizeMinRight, pSlider->IsHorizontal(), nMinOffset,
                             nMaxOffset);
        nStep = pNode->GetResizeStep();
        return;
    }
    // The default slider is limited by the minimum size of the whole tree on one hand and by the
    // frame's remaining client area on the other.
    CRect rectTree;
    GetWindowRect(rectTree);
    CSize sizeMin;
    m_pRoot->GetMinSize(sizeMin);
    CRect rectClientArea;
    CRAZPDockManager* pDockManager = GetDockManager();
    if (pDockManager != NULL && pDockManager->GetDockSiteFrameWnd() != NULL)
    {
        rectClientArea = pDockManager->GetClientAreaBounds();
        // Brought to screen coordinates like the tree and slider rectangles; normalizing puts left
        // and right in order for a mirrored frame.
        pDockManager->GetDockSiteFrameWnd()->ClientToScreen(rectClientArea);
        rectClientArea.NormalizeRect();
    }
    RAZPDefaultSliderRange(rectTree, sizeMin, rectClientArea, s_nClientAreaMargin, rectSlider,
                           pSlider->GetCurrentAlignment(), nMinOffset, nMaxOffset);
    nStep = m_pRoot->GetResizeStep();
}

void CRAZPBarContainerManager::UpdateSliderVisibility()
{
    if (m_pRoot != NULL)
        m_pRoot->CheckSliderVisibility();
}

// Updates the sliders first, then tells whether any pane is shown, so a caller can decide about
// the container itself.
BOOL CRAZPBarContainerManager::CheckVisibility()
{
    UpdateSliderVisibility();
    return IsBarVisible();
}

BOOL CRAZPBarContainerManager::IsBarVisible() const
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        if (IsShown((CWnd*)m_lstBars.GetNext(pos)))
            return TRUE;
    return FALSE;
}

void CRAZPBarContainerManager::GetMinSize(CSize& size) const
{
    size = CSize(0, 0);
    if (m_pRoot != NULL)
        m_pRoot->GetMinSize(size);
}

int CRAZPBarContainerManager::GetVisibleBarCount() const
{
    int n = 0;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        if (IsShown((CWnd*)m_lstBars.GetNext(pos)))
            n++;
    return n;
}

void CRAZPBarContainerManager::UpdateCaptionHeights(BOOL bRequest)
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        ((CRAZPDockingControlBar*)m_lstBars.GetNext(pos))->UpdateCaptionHeight(bRequest);
}

// Hides the windows only; tree and lists keep their entries. From then on GetControlBars and
// GetVisibleBarCount find none of them.
void CRAZPBarContainerManager::HideAll()
{
    CObList* lists[2] = {&m_lstBars, &m_lstSliders};
    for (CObList* pList : lists)
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        {
            CWnd* pWnd = (CWnd*)pList->GetNext(pos);
            if (pWnd->GetSafeHwnd() != NULL)
                pWnd->ShowWindow(SW_HIDE);
        }
}

// One pane that can float is enough, so an empty group answers FALSE. CanBeTabbed is the opposite:
// every pane must agree, and an empty group answers TRUE.
BOOL CRAZPBarContainerManager::CanFloat() const
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        if (((CRAZPDockingControlBar*)m_lstBars.GetNext(pos))->CanFloat())
            return TRUE;
    return FALSE;
}

BOOL CRAZPBarContainerManager::AllowInsertBefore() const
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        if (((CRAZPDockingControlBar*)m_lstBars.GetNext(pos))->AllowInsertBefore())
            return TRUE;
    return FALSE;
}

// Finds the pane under a screen point, testing for each shown pane its tab areas, its caption and
// then its body. bAsTab is reset here, but bOnCaption is written only on some hits, so the caller
// has to set it beforehand.
CRAZPDockingControlBar* CRAZPBarContainerManager::BarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                               BOOL& bAsTab, BOOL& bOnCaption)
{
    bAsTab = FALSE;
    // A closed pane keeps its old window rectangle under the panes that now
    // cover it: only shown panes are found.
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pBar = (CRAZPDockingControlBar*)m_lstBars.GetNext(pos);
        if (!IsShown(pBar))
            continue;
        CRect rectTop, rectBottom;
        pBar->GetTabArea(rectTop, rectBottom);
        // Tab areas come first, so a point on a tab strip is reported as a tab target and not as
        // part of the body.
        if (rectTop.PtInRect(point) || rectBottom.PtInRect(point))
        {
            bAsTab = TRUE;
            return pBar;
        }
        if (pBar->HitTest(point, TRUE) == 2)
        {
            bOnCaption = TRUE;
            return pBar;
        }
        CRect rectBody;
        pBar->GetWindowRect(rectBody);
        // Caption and bottom tab strip do not belong to the body: a pane 200 high with a 20 pixel
        // caption and a 24 pixel strip leaves 156.
        rectBody.top += pBar->GetCaptionHeight();
        rectBody.bottom -= rectBottom.Height();
        if (!rectBody.PtInRect(point))
            continue;
        // While smart-docking markers show, the whole body is the target;
        // the centre marker makes it a tab.
        CRAZPDockManager* pDockManager = g_razpGlobalUtils.GetDockManager(pBar->GetDockSite());
        CRAZPSmartDockingManager* pSDManager = pDockManager != NULL ? pDockManager->m_pSDManager : NULL;
        if (pSDManager != NULL && pSDManager->IsStarted() && pSDManager->AreMarkersShown())
        {
            const int nMarker = pSDManager->GetHighlightedMarkerNo();
            // Only the central markers change bOnCaption, and the range test relies on the order
            // of their constants. With any other marker the caller's value stays.
            if (nMarker >= RAZP_SDM_CENTRAL_LEFT && nMarker <= RAZP_SDM_CENTRAL_TAB)
                bOnCaption = nMarker == RAZP_SDM_CENTRAL_TAB;
            return pBar;
        }
        // Zero sensitivity makes the whole body a hit.
        if (nSensitivity == 0)
            return pBar;
        // Otherwise only a rim counts. In a body 200 by 200 with a sensitivity of 15, the point
        // (10, 100) hits, while (100, 100) lies inside the shrunken rectangle and the search goes
        // on.
        rectBody.DeflateRect(nSensitivity, nSensitivity);
        if (!rectBody.PtInRect(point))
            return pBar;
    }
    // The looser second pass accepts points up to nSensitivity outside a pane. It also returns a
    // pane whose middle the first pass skipped, as the grown rectangle contains that too. Where
    // grown rectangles overlap, the pane listed first wins.
    if (!bExactBar)
    {
        for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        {
            CRAZPDockingControlBar* pBar = (CRAZPDockingControlBar*)m_lstBars.GetNext(pos);
            if (!IsShown(pBar))
                continue;
            CRect rect;
            pBar->GetWindowRect(rect);
            rect.InflateRect(nSensitivity, nSensitivity);
            if (rect.PtInRect(point))
                return pBar;
        }
    }
    return NULL;
}

// Lets the frame's caption stand for its pane: applies only to a multi-pane mini frame that shows
// exactly one pane. Otherwise pPane is NULL and the answer FALSE.
BOOL CRAZPBarContainerManager::FindTabbedBarByCaption(CPoint point, CRAZPDockingControlBar*,
                                                      CRAZPDockingControlBar*& pPane)
{
    pPane = NULL;
    CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, m_pOwner);
    if (pMiniFrame == NULL || !pMiniFrame->IsKindOf(RUNTIME_CLASS(CRAZPMultiMiniFrameWnd)) ||
        GetVisibleBarCount() > 1)
        return FALSE;
    CRAZPDockingControlBar* pVisible = GetFirstVisibleBar();
    if (pVisible == NULL)
        return FALSE;
    CRect rectCaption, rectWnd;
    pMiniFrame->GetCaptionRect(rectCaption);
    pMiniFrame->GetWindowRect(rectWnd);
    // The caption rectangle is relative to the window's corner: with the window at (300, 200), the
    // screen point (310, 205) becomes (10, 5).
    const CPoint ptRel(point.x - rectWnd.left, point.y - rectWnd.top);
    if (!rectCaption.PtInRect(ptRel))
        return FALSE;
    pPane = pVisible;
    return TRUE;
}

CRAZPDockingControlBar* CRAZPBarContainerManager::GetFirstBar() const
{
    return m_lstBars.IsEmpty() ? NULL : (CRAZPDockingControlBar*)m_lstBars.GetHead();
}

CRAZPDockingControlBar* CRAZPBarContainerManager::GetFirstVisibleBar() const
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pBar = (CRAZPDockingControlBar*)m_lstBars.GetNext(pos);
        if (IsShown(pBar))
            return pBar;
    }
    return NULL;
}

BOOL CRAZPBarContainerManager::CanBeTabbed() const
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        if (!((CRAZPDockingControlBar*)m_lstBars.GetNext(pos))->CanBeTabbed())
            return FALSE;
    return TRUE;
}

void CRAZPBarContainerManager::SetKeepShown(BOOL bKeepShown)
{
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        ((CRAZPDockingControlBar*)m_lstBars.GetNext(pos))->SetKeepShown(bKeepShown);
}

// Forgets a slider, for example when its window ends, without destroying it.
void CRAZPBarContainerManager::RemoveSlider(CRAZPSlider* pSlider)
{
    POSITION pos = m_lstSliders.Find(pSlider);
    if (pos != NULL)
    {
        pSlider->SetContainerManager(NULL);
        m_lstSliders.RemoveAt(pos);
    }
    // The tree is searched even when the slider was not listed, so that no node keeps a pointer to
    // a slider that is gone.
    CRAZPBarContainer* pNode = m_pRoot != NULL ? m_pRoot->Find(pSlider, CRAZPBarContainer::FIND_SLIDER) : NULL;
    if (pNode != NULL)
        pNode->SetSlider(NULL);
}

void CRAZPBarContainerManager::StoreRecentDockInfo(CRAZPDockingControlBar* pBar)
{
    BOOL bLeft = TRUE;
    CRAZPBarContainer* pNode = FindContainer(pBar, bLeft);
    if (pNode != NULL)
        pNode->StoreRecentDockInfo(pBar);
}

// Finds the node holding a pane and the side it is on, by one search for left sides and a second
// for right sides. bLeftBar is written only when the pane is found.
CRAZPBarContainer* CRAZPBarContainerManager::FindContainer(CRAZPDockingControlBar* pBar, BOOL& bLeftBar) const
{
    if (m_pRoot == NULL || pBar == NULL)
        return NULL;
    CRAZPBarContainer* pNode = m_pRoot->Find(pBar, CRAZPBarContainer::FIND_LEFT_BAR);
    if (pNode != NULL)
    {
        bLeftBar = TRUE;
        return pNode;
    }
    pNode = m_pRoot->Find(pBar, CRAZPBarContainer::FIND_RIGHT_BAR);
    if (pNode != NULL)
        bLeftBar = FALSE;
    return pNode;
}

// Appends the shown panes and sliders to the caller's lists without emptying these first. Either
// list may be NULL when it is not wanted.
void CRAZPBarContainerManager::GetControlBars(CObList* pBars, CObList* pSliders) const
{
    if (pBars != NULL)
        for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        {
            CWnd* pWnd = (CWnd*)m_lstBars.GetNext(pos);
            if (IsShown(pWnd))
                pBars->AddTail(pWnd);
        }
    if (pSliders != NULL)
        for (POSITION pos = m_lstSliders.GetHeadPosition(); pos != NULL;)
        {
            CWnd* pWnd = (CWnd*)m_lstSliders.GetNext(pos);
            if (IsShown(pWnd))
                pSliders->AddTail(pWnd);
        }
}

// Counterpart of GetControlBars: it removes exactly what the same test for shown windows selects.
// It has to run before the windows are hidden or shown differently, or the two would not match.
void CRAZPBarContainerManager::RemoveVisibleItems()
{
    CObList* lists[2] = {&m_lstBars, &m_lstSliders};
    for (CObList* pList : lists)
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        {
            // GetNext moves pos on before the entry is removed, so the loop never steps from a
            // removed entry.
            POSITION posCur = pos;
            if (IsShown((CWnd*)pList->GetNext(pos)))
                pList->RemoveAt(posCur);
        }
}

CRAZPDockingControlBar* CRAZPBarContainerManager::FindTabbedBarByTabID(int nTabID) const
{
    return m_pRoot != NULL ? m_pRoot->FindTabbedBarByTabID(nTabID) : NULL;
}

int CRAZPBarContainerManager::GetNodeCount() const
{
    return m_pRoot != NULL ? m_pRoot->GetNodeCount() : 0;
}

namespace {

// Counts the remembered positions that refer to this node or any node below it; a NULL node ends
// the recursion with 0.
int RefCountSum(const CRAZPBarContainer* pNode)
{
    if (pNode == NULL)
        return 0;
    return pNode->GetRefCount() + RefCountSum(pNode->GetLeftContainer()) + RefCountSum(pNode->GetRightContainer());
}

}  // namespace

int CRAZPBarContainerManager::GetRefCountSum() const
{
    return RefCountSum(m_pRoot);
}

BOOL CRAZPBarContainerManager::IsBarValid(CRAZPDockingControlBar* pBar) const
{
    return pBar != NULL && ::IsWindow(pBar->GetSafeHwnd()) && CRAZPBaseTabbedBar::IsIdentifiedBar(pBar);
}

// Takes the pane off the list alone; the side that holds it in the tree is not changed here. The
// pointer is only compared, not followed.
void CRAZPBarContainerManager::RemoveInvalidBar(CRAZPDockingControlBar* pBar)
{
    POSITION pos = m_lstBars.Find(pBar);
    if (pos != NULL)
        m_lstBars.RemoveAt(pos);
}

void CRAZPBarContainerManager::RemoveInvalidBars()
{
    if (m_pRoot != NULL)
        m_pRoot->RemoveInvalidBars();
}

void CRAZPBarContainerManager::StoreProportions()
{
    if (m_pRoot != NULL)
        m_pRoot->StoreProportions();
}

// Lays the tree out from where its sliders stand, taking the default slider's position as the
// measure for the inner edge and the length. Does nothing without a default slider, a parent
// window for it or a tree with some extent.
void CRAZPBarContainerManager::LayAlongSliders()
{
    CWnd* pOwner = m_pDefaultSlider != NULL ? m_pDefaultSlider->GetParent() : NULL;
    if (m_pRoot == NULL || pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return;
    CRect rect;
    m_pRoot->GetWindowRect(rect);
    if (rect.IsRectEmpty())
        return;
    pOwner->ScreenToClient(rect);
    rect.NormalizeRect();
    // The default slider stands along the tree's inner edge, as long as the tree.
    CRect rectSlider;
    m_pDefaultSlider->GetWindowRect(rectSlider);
    pOwner->ScreenToClient(rectSlider);
    rectSlider.NormalizeRect();
    const DWORD dwAlignment = m_pDefaultSlider->GetCurrentAlignment();
    // The edge facing the slider is moved to it: a left-aligned tree from 0 to 200 with its slider
    // at 180 gets a right edge of 180.
    if (dwAlignment == CBRS_ALIGN_LEFT)
        rect.right = rectSlider.left;
    else if (dwAlignment == CBRS_ALIGN_RIGHT)
        rect.left = rectSlider.right;
    else if (dwAlignment == CBRS_ALIGN_TOP)
        rect.bottom = rectSlider.top;
    else if (dwAlignment == CBRS_ALIGN_BOTTOM)
        rect.top = rectSlider.bottom;
    else
        return;
    // Across the docking direction the tree takes the slider's full length.
    if (dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))
    {
        rect.top = rectSlider.top;
        rect.bottom = rectSlider.bottom;
    }
    else
    {
        rect.left = rectSlider.left;
        rect.right = rectSlider.right;
    }
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // A tree stored too thin for any one of its panes (its slider at or past
    // the outer edge) gets its minimum: its inner edge moves out. One stored
    // thinner than all its panes together but with room for a pane is laid
    // out as stored.
    CSize sizeMin, sizePaneMin(0, 0);
    GetMinSize(sizeMin);
    // Collects the largest minimum of the panes on each axis separately; the two values may come
    // from different panes.
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
    {
        CSize size;
        ((CRAZPControlBar*)m_lstBars.GetNext(pos))->GetMinSize(size);
        sizePaneMin.cx = std::max(sizePaneMin.cx, size.cx);
        sizePaneMin.cy = std::max(sizePaneMin.cy, size.cy);
    }
    // With pane minimums of 100 and 80, a left tree stored 120 wide passes and keeps its width, as
    // a zero minimum changes nothing below. One stored 90 wide is widened to the minimum of the
    // whole tree.
    if (rect.Width() >= sizePaneMin.cx && rect.Height() >= sizePaneMin.cy)
        sizeMin = CSize(0, 0);
    // The outer edge stays fixed and the edge at the default slider gives way.
    if (dwAlignment == CBRS_ALIGN_LEFT)
        rect.right = std::max(rect.right, rect.left + sizeMin.cx);
    else if (dwAlignment == CBRS_ALIGN_RIGHT)
        rect.left = std::min(rect.left, rect.right - sizeMin.cx);
    else if (dwAlignment == CBRS_ALIGN_TOP)
        rect.bottom = std::max(rect.bottom, rect.top + sizeMin.cy);
    else
        rect.top = std::min(rect.top, rect.bottom - sizeMin.cy);
    m_pRoot->LayAlongSliders(rect);
}

// ---------------------------------------------------------------------------
// Archive record

void CRAZPBarContainerManager::Serialize(CArchive& ar)
{
    // Both directions need a root; an empty tree is made from the settings already held.
    if (m_pRoot == NULL)
        Create(m_pOwner, m_pDefaultSlider, m_pContainerRTC);
    if (ar.IsStoring())
    {
        // Nodes that ran empty are collapsed before writing, so they do not enter the record. The
        // root itself is not collapsed, only what lies below it.
        if (m_pRoot->GetLeftContainer() != NULL)
            m_pRoot->GetLeftContainer()->CheckAllForCollapse();
        if (m_pRoot->GetRightContainer() != NULL)
            m_pRoot->GetRightContainer()->CheckAllForCollapse();
        // The tree is written before the bar list, and loading depends on this order: list entries
        // are matched with the tabbed bars and side ids that the tree's record brought in.
        m_pRoot->Serialize(ar);
        // A tabbed bar (id -1) is listed by its first tab's id; one without
        // tabs is not counted, so that the count equals the entries.
        CObList lstWritten;
        for (POSITION pos = m_lstBars.GetHeadPosition(); pos != NULL;)
        {
            CWnd* pBar = (CWnd*)m_lstBars.GetNext(pos);
            if (pBar->GetSafeHwnd() == NULL)
                continue;
            CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pBar);
            if (pBar->GetDlgCtrlID() == -1 && (pTabbed == NULL || pTabbed->GetTabBar(0) == NULL))
                continue;
            lstWritten.AddTail(pBar);
        }
        // Followed by that many entries: a plain pane is its id alone, a tabbed bar is -1 and then
        // the id of its first tab.
        ar << (int)lstWritten.GetCount();
        for (POSITION pos = lstWritten.GetHeadPosition(); pos != NULL;)
        {
            CWnd* pBar = (CWnd*)lstWritten.GetNext(pos);
            ar << (int)pBar->GetDlgCtrlID();
            if (pBar->GetDlgCtrlID() == -1)
                ar << (int)((CRAZPBaseTabbedBar*)pBar)->GetTabBar(0)->GetDlgCtrlID();
        }
        return;
    }

    m_pRoot->Serialize(ar);
    try
    {
        LoadBarList(ar);
    }
    catch (CException*)
    {
        // The tabbed bars the tree's record created go with the failed load.
        m_pRoot->DropLoadedTabbedBars();
        // Passed on so that the caller learns of the failed load.
        throw;
    }
}

// Matches the stored ids with live panes and fills m_lstBars in the stored order. Expects the tree
// to have been read already. Entries that match no pane are skipped without an error.
void CRAZPBarContainerManager::LoadBarList(CArchive& ar)
{
    CRAZPDockManager* pDockManager = GetDockManager();
    // Without a dock manager no id can be turned into a pane, so the load is given up as a whole.
    if (pDockManager == NULL)
        AfxThrowArchiveException(CArchiveException::none);
    int nCount = 0;
    ar >> nCount;
    // A count the rest of the record cannot hold is refused before any bar
    // is looked up.
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Four bytes is the least an entry takes: with 10 bytes left a count of 3 is refused and 2
    // passes. Tabbed entries take eight, so reading can still reach the end later, which the
    // archive reports by its own exception.
    if ((ULONGLONG)nCount > RAZPArchiveBytesLeft(ar) / nStoredBarBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    for (int i = 0; i < nCount; i++)
    {
        int nID = 0;
        ar >> nID;
        if (nID == -1)
        {
            int nTabID = 0;
            ar >> nTabID;
            // The tabbed bar was created with the tree, so it is only looked up here by one of its
            // tabs.
            CRAZPDockingControlBar* pTabbed = FindTabbedBarByTabID(nTabID);
            if (pTabbed != NULL && m_lstBars.Find(pTabbed) == NULL)
                m_lstBars.AddTail(pTabbed);
            continue;
        }
        // The order of the tests below matters: SetBarByID fills a side of the tree, so it comes
        // last and is not reached for a pane already listed, which would otherwise take a second
        // side.
        CRAZPDockingControlBar* pBar =
            DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pDockManager->FindBarByID((UINT)nID, TRUE));
        // Only a bar that takes a side saved with its ID is held by the tree.
        if (pBar != NULL && m_lstBars.Find(pBar) == NULL && m_pRoot->SetBarByID(nID, pBar))
            m_lstBars.AddTail(pBar);
    }
}


// Returns a reference into the pane's own dock info, so it must not be kept longer than the pane
// lives.
CRAZPRecentContainerInfo& CRAZPBarContainerManager::RecentContainerInfo(CRAZPDockingControlBar* pBar, BOOL bDocked)
{
    return pBar->GetRecentDockInfo().GetPart(bDocked);
}
