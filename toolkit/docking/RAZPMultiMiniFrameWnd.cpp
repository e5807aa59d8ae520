// The floating frame of several docking panes, laid out by its own container
// tree.
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPBarContainer.h"
#include "RAZPDockManager.h"
#include "RAZPDockingControlBar.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalUtils.h"
#include "RAZPRecentDockInfo.h"
#include "RAZPSlider.h"
#include "RAZPTabbedControlBar.h"
#include <algorithm>
#include <vector>

// Hosts several docking panes in one floating window. The panes hang in the container tree of
// m_barContainerManager, whose sliders split the client area; changes to the tree are followed by
// an update of the captions, RecalcLayout and a non-client paint. Panes enter beside a pane, as
// tabs or at a remembered node, and leave one by one or with the whole tree. Whether a frame
// without panes goes or only hides is decided in OnCheckEmptyFrame. Hooks run on the way may
// destroy panes or the frame, so such calls go through RAZPNotify under a CRAZPSenderGuard, and a
// failed call ends the work on those objects. A loaded frame is complete only after Serialize and
// then RestoreBarsAfterLoad.
IMPLEMENT_SERIAL(CRAZPMultiMiniFrameWnd, CRAZPMiniFrameWnd, VERSIONABLE_SCHEMA | 2)

namespace {

// Timer ID handed to SetTimer; the value it returns is kept in m_nRollTimer, where nonzero also
// means that the timer is running.
const UINT_PTR kRollUpTimer = 5;
// In milliseconds, so the timer fires about four times a second.
const UINT kRollUpPeriod = 250;

// Tests the window, not the C++ object: a pane without a window gives FALSE, but the pointer
// itself must still be valid. Code that may outlive a pane therefore keeps its HWND instead.
BOOL IsLivePane(const CWnd* pWnd)
{
    return pWnd != NULL && ::IsWindow(pWnd->GetSafeHwnd());
}

// Reads the pane's own WS_VISIBLE bit. IsWindowVisible would also require a visible parent, so it
// would report no visible panes while this frame is hidden.
BOOL HasVisibleStyle(const CWnd* pWnd)
{
    return IsLivePane(pWnd) && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

}  // namespace

// A handler listed here runs in place of a base frame handler for the same message. Default()
// passes the message to the window procedure, not to the base class, so a handler that needs the
// base behaviour must call it by name, as OnCreate does.
BEGIN_MESSAGE_MAP(CRAZPMultiMiniFrameWnd, CRAZPMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_GETMINMAXINFO()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_REGISTERED_MESSAGE(RAZPMSG_CHECKEMPTYMINIFRAME, OnCheckEmptyFrame)
END_MESSAGE_MAP()

CRAZPMultiMiniFrameWnd::CRAZPMultiMiniFrameWnd() : m_hLastFocusedBar(NULL), m_bDeleteOnDestroy(TRUE)
{
    // The tree takes docking panes only, as the casts in AddControlBar show, so the base frame's
    // toolbar flag is cleared from the start.
    m_bHostsToolbar = FALSE;
}

CRAZPMultiMiniFrameWnd::~CRAZPMultiMiniFrameWnd() {}

// Asks the bar for its parent mini frame and casts the answer. NULL comes back for a null bar, a
// bar without a window, a bar that is not a CRAZPBaseControlBar, and one whose parent mini frame
// is missing or of another class.
CRAZPMultiMiniFrameWnd* CRAZPMultiMiniFrameWnd::OfPane(const CWnd* pBar)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    // The MFC cast macro takes a non-const object; the bar is not changed here.
    const CRAZPBaseControlBar* pBase = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, const_cast<CWnd*>(pBar));
    CRAZPMiniFrameWnd* pFrame = pBase != NULL ? pBase->GetParentMiniFrame(TRUE) : NULL;
    return DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, pFrame);
}

int CRAZPMultiMiniFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base goes first, and its -1 is passed on, which makes the window creation fail before
    // the tree is attached to this frame.
    if (CRAZPMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_barContainerManager.Create(this, NULL, NULL);
    return 0;
}

// Fills a list of the caller's own with borrowed pointers. Walking that copy stays possible while
// the tree changes, which is not so for the reference that GetBars returns. The copy does not keep
// a pane alive.
void CRAZPMultiMiniFrameWnd::GetPanes(CObList& lstPanes) const
{
    m_barContainerManager.GetControlBars(&lstPanes, NULL);
}

// Takes handles because the hook of one pane may destroy another one in the list. A handle that no
// longer maps to a docking pane is skipped, so callers may pass a list collected before the
// docking began.
void CRAZPMultiMiniFrameWnd::NotifyPanesDocked(const CList<HWND, HWND>& lstPanes)
{
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pBar =
            DYNAMIC_DOWNCAST(CRAZPDockingControlBar, CWnd::FromHandlePermanent(lstPanes.GetNext(pos)));
        if (pBar == NULL || !::IsWindow(pBar->GetSafeHwnd()))
            continue;
        // The next pane is found again by its handle.
        CRAZPSenderGuard guard(pBar);
        if (!RAZPNotify(guard, [&] { pBar->NotifyDocked(); }))
            continue;
    }
}

// ---------------------------------------------------------------------------
// Hosting
// ---------------------------------------------------------------------------

BOOL CRAZPMultiMiniFrameWnd::CanBeAttached(CRAZPBaseControlBar* pBar) const
{
    if (pBar == NULL)
        return FALSE;
    CObList lstPanes;
    GetPanes(lstPanes);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pPane = (CRAZPBaseControlBar*)lstPanes.GetNext(pos);
        // Both sides must consent, and one agreeing pane is enough. A frame without panes answers
        // FALSE.
        if (pBar->CanAcceptBar(pPane) && pPane->CanAcceptBar(pBar))
            return TRUE;
    }
    return FALSE;
}

BOOL CRAZPMultiMiniFrameWnd::CanBeTabbed() const
{
    return m_barContainerManager.CanBeTabbed();
}

// Takes only the first pane. When the tree already holds one, the bar is not added and just the
// roll-up timer is looked at; further panes come in through DockPaneIntoFrame, AddRecentPane or
// DockFrame.
void CRAZPMultiMiniFrameWnd::AddControlBar(CRAZPBaseControlBar* pBar)
{
    CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar);
    if (pPane != NULL && m_barContainerManager.IsEmpty())
    {
        // The tree gets the pane before the base runs, so an override reached from the base call,
        // such as GetControlBarCount or SizeToBar, already counts it.
        m_barContainerManager.AppendBar(pPane);
        CRAZPMiniFrameWnd::AddControlBar(pBar);
    }
    StartRollUpTimer();
}

// Takes the pane out of the tree first and then picks the path by what is left: an empty tree lets
// the base frame drop the bar, otherwise the first remaining pane takes its place in the base.
// Returns the number of panes left, hidden ones included, or 0 when a hook ended the frame, so a
// caller must not take 0 as proof that the frame still exists.
int CRAZPMultiMiniFrameWnd::RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy, BOOL)
{
    CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar);
    if (pPane != NULL)
        m_barContainerManager.RemoveControlBar(pPane);
    // The bar's hook may destroy the bar or this frame.
    CRAZPSenderGuard guard(this);
    if (m_barContainerManager.IsEmpty())
    {
        if (!RAZPNotify(guard, [&] { CRAZPMiniFrameWnd::RemoveControlBar(pBar, FALSE, FALSE); }))
            return 0;
        // A handle to a window that is gone would mislead GetControlBar and AddRecentPane, which
        // both look at this member first.
        if (m_hEmbeddedBar == NULL || !::IsWindow(m_hEmbeddedBar))
            m_hEmbeddedBar = NULL;
    }
    else
    {
        // The base version is named on purpose: the override would also try to swap the two panes
        // in the tree, which pBar has left already. With panes A and B and A removed, the base
        // goes over from A to B.
        CRAZPMiniFrameWnd::ReplaceControlBar(pBar, m_barContainerManager.GetFirstBar());
        AddRemoveBarFromGlobalList(pBar, FALSE);
        if (pBar != NULL && !RAZPNotify(guard, [&] { pBar->OnRemoveFromMiniFrame(this); }))
            return 0;
    }
    // Posted, not sent: the check may destroy the frame, and the caller is still inside one of its
    // methods. The layout is skipped too, as there is nothing left to arrange.
    if (bDestroy && m_barContainerManager.IsEmpty())
        PostMessage(RAZPMSG_CHECKEMPTYMINIFRAME);
    else
    {
        if (!RAZPNotify(guard, [&] { UpdateCaptionVisibility(); }))
            return 0;
        RecalcLayout();
        if (!RAZPSendNotice(guard, this, WM_NCPAINT, 0, 0))
            return 0;
    }
    // Comes after the removal, so that only the remaining panes decide whether the timer and the
    // pin button stay.
    StopRollUpTimer();
    return GetControlBarCount();
}

// The tree swaps only when both bars are docking panes, while the base frame is told in either
// case. Code that has already changed the tree calls the base version directly, as
// RemoveControlBar does.
void CRAZPMultiMiniFrameWnd::ReplaceControlBar(CRAZPBaseControlBar* pBarOrg, CRAZPBaseControlBar* pBarNew)
{
    CRAZPDockingControlBar* pOld = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBarOrg);
    CRAZPDockingControlBar* pNew = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBarNew);
    if (pOld != NULL && pNew != NULL)
        m_barContainerManager.ReplaceControlBar(pOld, pNew);
    CRAZPMiniFrameWnd::ReplaceControlBar(pBarOrg, pBarNew);
}

// Enters the bar in the process-wide map of floating bars and nothing more: its place in the tree
// is not touched, both flags are ignored and the result is TRUE in each case.
BOOL CRAZPMultiMiniFrameWnd::RegisterPane(CRAZPBaseControlBar* pBar, BOOL, BOOL)
{
    AddRemoveBarFromGlobalList(pBar, TRUE);
    return TRUE;
}

// Shares the title between the frame and its panes. With one visible pane the frame shows that
// pane's text and the pane is told to drop its own caption; otherwise the frame's text is empty
// and the panes are told to show theirs. It can end with this frame destroyed, so callers that go
// on afterwards run it under a guard.
void CRAZPMultiMiniFrameWnd::UpdateCaptionVisibility()
{
    // The frame's caption names the pane only while it is the one visible.
    const CString strCaption = GetCaptionText();
    // The text is compared first, so that an unchanged title causes no caption repaint and runs no
    // paint handlers.
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strCaption)
    {
        SetWindowText(strCaption);
        CRAZPSenderGuard guard(this);
        if (!RAZPSendNotice(guard, this, WM_NCPAINT, 0, 0))
            return;
    }
    // The panes of a hidden frame are left as they are. OnShowControlBar shows the frame before it
    // calls this method, so they are brought up to date then.
    if (!IsWindowVisible())
        return;
    CObList lstPanes;
    GetPanes(lstPanes);
    const int nVisible = GetVisibleBarCount();
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pPane = (CRAZPDockingControlBar*)lstPanes.GetNext(pos);
        if (!IsLivePane(pPane))
            continue;
        // With A and B both visible, nVisible is 2 and both get TRUE. Once B is hidden, nVisible
        // is 1: A gets FALSE and gives up its caption to the frame, while the hidden B still gets
        // TRUE.
        pPane->UpdateCaptionHeight(!(nVisible == 1 && HasVisibleStyle(pPane)));
    }
}

// Counts hidden panes too; GetVisibleBarCount is the one to ask for those on view.
int CRAZPMultiMiniFrameWnd::GetControlBarCount() const
{
    return (int)m_barContainerManager.GetBars().GetCount();
}

// Goes by the style bit of each pane, so the result does not depend on whether the frame itself is
// shown.
int CRAZPMultiMiniFrameWnd::GetVisibleBarCount() const
{
    int nCount = 0;
    const CObList& lst = m_barContainerManager.GetBars();
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
        if (HasVisibleStyle((CWnd*)lst.GetNext(pos)))
            nCount++;
    return nCount;
}

// Looks in three places in turn: the hosted bar of the base frame if its window and object still
// exist, the first visible pane, and then the first pane of the tree, which may be a hidden one.
CWnd* CRAZPMultiMiniFrameWnd::GetControlBar() const
{
    if (m_hEmbeddedBar != NULL && ::IsWindow(m_hEmbeddedBar))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(m_hEmbeddedBar);
        if (pWnd != NULL)
            return pWnd;
    }
    CWnd* pVisible = GetSingleVisibleBar();
    return pVisible != NULL ? pVisible : m_barContainerManager.GetFirstBar();
}

// Returns the first visible pane even when there are several, and NULL when there is none. A
// caller that needs it to be the only one checks GetVisibleBarCount as well, as GetCaptionText
// does.
CWnd* CRAZPMultiMiniFrameWnd::GetSingleVisibleBar() const
{
    const CObList& lst = m_barContainerManager.GetBars();
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pWnd = (CWnd*)lst.GetNext(pos);
        if (HasVisibleStyle(pWnd))
            return pWnd;
    }
    return NULL;
}

void CRAZPMultiMiniFrameWnd::SizeToBar()
{
    // The first pane gives the frame its size; later panes share it.
    if (GetControlBarCount() <= 1)
        CRAZPMiniFrameWnd::SizeToBar();
}

// Gives an empty text for no visible pane and for two or more; UpdateCaptionVisibility relies on
// this to clear the frame's title.
CString CRAZPMultiMiniFrameWnd::GetCaptionText()
{
    CString str;
    if (GetVisibleBarCount() == 1)
    {
        CWnd* pBar = GetSingleVisibleBar();
        if (pBar != NULL)
            pBar->GetWindowText(str);
    }
    return str;
}

// The outputs are reset before anything else, so they are defined on each return. TRUE only says
// that the tree was asked; whether a place was found must be read from the rectangle and the
// target.
BOOL CRAZPMultiMiniFrameWnd::CalcExpectedDockedRect(CWnd* pWnd, CPoint point, CRect& rectResult, BOOL& bDrawTab,
                                                    CRAZPBaseControlBar** ppTarget)
{
    rectResult.SetRectEmpty();
    bDrawTab = FALSE;
    if (ppTarget != NULL)
        *ppTarget = NULL;
    // Rolled up, the frame shows just its caption, so there is no pane area to dock against.
    if (m_bRolledUp)
        return FALSE;
    CRAZPBaseControlBar* pTarget = NULL;
    g_razpGlobalUtils.CalcExpectedDockedRectInContainer(&m_barContainerManager, pWnd, point, rectResult, bDrawTab,
                                                        pTarget);
    if (ppTarget != NULL)
        *ppTarget = pTarget;
    return TRUE;
}

// bCheckVisibility concerns the frame alone. The tree also reports whether the point lies on a tab
// or a caption; these two answers are dropped here, and DockFrame asks the tree directly to get
// them.
CRAZPBaseControlBar* CRAZPMultiMiniFrameWnd::BarFromPoint(CPoint point, int nSensitivity, BOOL bCheckVisibility)
{
    if (bCheckVisibility && !IsWindowVisible())
        return NULL;
    BOOL bAsTab = FALSE, bOnCaption = FALSE;
    return m_barContainerManager.BarFromPoint(point, nSensitivity, TRUE, bAsTab, bOnCaption);
}

// Fits the tree to the current client area. With window regions on, it may also enlarge the frame
// so that the tree's minimum size fits.
void CRAZPMultiMiniFrameWnd::RecalcLayout()
{
    // Size messages can reach the frame before its tree has a root or while there is no window;
    // there is nothing to lay out then.
    if (GetSafeHwnd() == NULL || m_barContainerManager.GetRootContainer() == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The moves are collected and applied together, which spares the panes intermediate repaints.
    // The 20 is only a starting capacity that Windows enlarges as needed.
    HDWP hdwp = ::BeginDeferWindowPos(20);
    m_barContainerManager.ResizeBarContainers(rectClient, hdwp);
    // BeginDeferWindowPos returns NULL when it fails, and then there is no batch to finish.
    if (hdwp != NULL)
        ::EndDeferWindowPos(hdwp);
    if (g_razpGlobalData.bWindowRegions)
    {
        // A client area smaller than the tree's minimum grows the frame by the difference.
        CSize sizeMin;
        m_barContainerManager.GetMinSize(sizeMin);
        // With a minimum of 200 by 150 and a client area of 180 by 170, cxGrow is 20 and cyGrow is
        // max(0, -20) = 0, so the frame gets wider but not lower.
        const int cxGrow = std::max(0, (int)sizeMin.cx - rectClient.Width());
        const int cyGrow = std::max(0, (int)sizeMin.cy - rectClient.Height());
        if (cxGrow > 0 || cyGrow > 0)
        {
            CRect rectWnd;
            GetWindowRect(rectWnd);
            // The shortage is added to the outer size because the border and caption keep theirs.
            // The size change comes back through OnSize to this method; once the client area has
            // grown by the missing amount, both values are 0 and the recursion ends.
            SetWindowPos(NULL, 0, 0, rectWnd.Width() + cxGrow, rectWnd.Height() + cyGrow,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void CRAZPMultiMiniFrameWnd::AdjustLayout()
{
    RecalcLayout();
}

// Every pane of the tree keeps its record, a hidden (closed) one included.
BOOL CRAZPMultiMiniFrameWnd::SaveState(LPCTSTR lpszProfileName, UINT)
{
    const CObList& lstPanes = m_barContainerManager.GetBars();
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pPane = (CRAZPBaseControlBar*)lstPanes.GetNext(pos);
        if (IsLivePane(pPane))
            pPane->SaveState(lpszProfileName, -1, (UINT)-1);
    }
    return TRUE;
}

// Lets each live pane read its own record and returns TRUE whatever they answer. The tree is not
// rebuilt here: that takes Serialize and RestoreBarsAfterLoad.
BOOL CRAZPMultiMiniFrameWnd::LoadState(LPCTSTR lpszProfileName, UINT)
{
    const CObList& lstPanes = m_barContainerManager.GetBars();
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pPane = (CRAZPBaseControlBar*)lstPanes.GetNext(pos);
        if (IsLivePane(pPane))
            pPane->LoadState(lpszProfileName, -1, (UINT)-1);
    }
    return TRUE;
}

void CRAZPMultiMiniFrameWnd::ForgetBarIfUnidentified()
{
    m_barContainerManager.RemoveInvalidBars();
    CObList lstPanes;
    // A copy, since RemoveInvalidBar can change the manager's list during the walk. The const cast
    // is there because AddTail takes a non-const list, which it only reads.
    lstPanes.AddTail(const_cast<CObList*>(&m_barContainerManager.GetBars()));
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pPane = (CRAZPDockingControlBar*)lstPanes.GetNext(pos);
        if (!m_barContainerManager.IsBarValid(pPane))
            m_barContainerManager.RemoveInvalidBar(pPane);
    }
}

// One pane with the roll-up flag is enough, and a hidden one counts as well. Both timer methods
// base their decision on this.
BOOL CRAZPMultiMiniFrameWnd::AnyPaneRollsUp() const
{
    CObList lstPanes;
    GetPanes(lstPanes);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pPane = (CRAZPBaseControlBar*)lstPanes.GetNext(pos);
        if (IsLivePane(pPane) && (pPane->GetDockingFlags() & RAZP_DOCK_FLAG_ROLLUP) != 0)
            return TRUE;
    }
    return FALSE;
}

// May be called after any change of the panes: it does nothing while the timer runs, before the
// window exists or when no pane rolls up.
void CRAZPMultiMiniFrameWnd::StartRollUpTimer()
{
    if (m_nRollTimer != 0 || GetSafeHwnd() == NULL || !AnyPaneRollsUp())
        return;
    m_nRollTimer = SetTimer(kRollUpTimer, kRollUpPeriod, NULL);
    // The pin button comes and goes with the timer, and the other flags stay. With only the close
    // button, 0x02 becomes 0x03 here, and StopRollUpTimer turns it back into 0x02.
    SetCaptionButtons(m_dwCaptionButtons | RAZP_CAPTION_BTN_PIN);
}

// Despite its name it stops the timer only when no pane in the tree needs it any more, so callers
// take a pane out first and call this afterwards.
void CRAZPMultiMiniFrameWnd::StopRollUpTimer()
{
    if (m_nRollTimer == 0 || AnyPaneRollsUp())
        return;
    KillTimer(m_nRollTimer);
    m_nRollTimer = 0;
    SetCaptionButtons(m_dwCaptionButtons & ~RAZP_CAPTION_BTN_PIN);
}

// SWP_FRAMECHANGED makes Windows recalculate the non-client area of each pane, while the other
// flags keep its size, position, order and activation as they are.
void CRAZPMultiMiniFrameWnd::RedrawPaneFrames()
{
    CObList lstPanes;
    GetPanes(lstPanes);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pPane = (CWnd*)lstPanes.GetNext(pos);
        if (IsLivePane(pPane))
            pPane->SetWindowPos(NULL, 0, 0, 0, 0,
                                SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

// Every pane gets the rectangle of the whole frame, so that AddRecentPane can put the frame back
// there, whichever pane floats first.
void CRAZPMultiMiniFrameWnd::StoreRecentFloatRect()
{
    GetWindowRect(m_rectLastFloating);
    CObList lstPanes;
    GetPanes(lstPanes);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CRAZPRecentDockInfo& info = ((CRAZPDockingControlBar*)lstPanes.GetNext(pos))->GetRecentDockInfo();
        info.m_rectLastFloating = m_rectLastFloating;
        info.m_bFloatRectKnown = TRUE;
    }
}

void CRAZPMultiMiniFrameWnd::HideFrame()
{
    // The frame's hook may close this frame itself.
    CRAZPSenderGuard guard(this);
    BOOL bClose = FALSE;
    if (!RAZPNotify(guard, [&] { bClose = CanBeClosed(); }) || !bClose)
        return;
    // Frame and tree are kept, only hidden; OnShowControlBar brings the frame back when one of its
    // panes is shown again.
    ShowWindow(SW_HIDE);
    m_barContainerManager.HideAll();
}

// Remembers the tree node that holds the pane, so this must run while the pane is still in the
// tree; for a pane not found there nothing is stored. Remembered nodes also matter to
// OnCheckEmptyFrame, which keeps a frame without panes while one of them is referenced.
void CRAZPMultiMiniFrameWnd::SaveRecentFloatingState(CRAZPDockingControlBar* pBar)
{
    if (pBar == NULL)
        return;
    BOOL bLeft = TRUE;
    CRAZPBarContainer* pNode = m_barContainerManager.FindContainer(pBar, bLeft);
    if (pNode != NULL)
        pBar->GetRecentDockInfo().StoreDockInfo(pNode, NULL);
}

// A pane inside a tabbed bar is looked up through that bar, because the tree node holds the tabbed
// bar. The bar is stored along with the node, where SaveRecentFloatingState passes NULL.
void CRAZPMultiMiniFrameWnd::SaveRecentTabbedState(CRAZPDockingControlBar* pBar, CRAZPDockingControlBar* pTabbedBar)
{
    if (pBar == NULL || pTabbedBar == NULL)
        return;
    BOOL bLeft = TRUE;
    CRAZPBarContainer* pNode = m_barContainerManager.FindContainer(pTabbedBar, bLeft);
    if (pNode != NULL)
        pBar->GetRecentDockInfo().StoreDockInfo(pNode, pTabbedBar);
}

// Brings the frame in line with a pane that was just shown or hidden: first the tree and the
// frame's own visibility, then the captions and the layout. The captions must come after
// ShowWindow, as UpdateCaptionVisibility skips the panes of a hidden frame.
void CRAZPMultiMiniFrameWnd::OnShowControlBar(CRAZPDockingControlBar* pBar, BOOL bShow)
{
    m_barContainerManager.CheckVisibility();
    if (bShow)
    {
        // SW_SHOWNA shows the frame without activating it, so the window the user works in stays
        // active.
        ShowWindow(SW_SHOWNA);
        StartRollUpTimer();
    }
    else if (m_barContainerManager.GetVisibleBarCount() == 0 && GetVisibleBarCount() == 0)
    {
        // Reached only when both the tree's own count and the count by window style are zero; a
        // single visible pane keeps the frame on screen.
        ShowWindow(SW_HIDE);
        StopRollUpTimer();
    }
    (void)pBar;
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { UpdateCaptionVisibility(); }))
        return;
    RecalcLayout();
    // The captions and buttons may have changed the non-client area, and SWP_FRAMECHANGED makes
    // Windows work it out anew.
    SetWindowPos(NULL, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CRAZPMultiMiniFrameWnd::ConvertToTabbedDocument()
{
    CObList lstPanes;
    GetPanes(lstPanes);
    std::vector<HWND> panes;
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
        panes.push_back(((CWnd*)lstPanes.GetNext(pos))->GetSafeHwnd());
    // A pane's conversion may destroy another pane of the list, or this
    // frame: each is found again by its window.
    CRAZPSenderGuard guard(this);
    for (HWND hwndPane : panes)
    {
        CRAZPDockingControlBar* pPane = (CRAZPDockingControlBar*)RAZPLiveWindowOfClass(
            hwndPane, RUNTIME_CLASS(CRAZPDockingControlBar));
        if (pPane != NULL && !RAZPNotify(guard, [&] { pPane->ConvertToTabbedDocument(FALSE); }))
            return;
    }
    // Posted so that the frame, probably empty now, is not destroyed while this method or its
    // caller still runs on it.
    PostMessage(RAZPMSG_CHECKEMPTYMINIFRAME);
}

// ---------------------------------------------------------------------------
// Docking into the frame and out of it
// ---------------------------------------------------------------------------

BOOL CRAZPMultiMiniFrameWnd::DockPaneIntoFrame(CRAZPDockingControlBar* pBar)
{
    // The result is TRUE when the pane was not inserted and FALSE when it was, even if a handler
    // closed the pane or this frame right afterwards. A caller must therefore not use either of
    // them on FALSE without checking.
    if (pBar == NULL)
        return TRUE;
    CPoint pt;
    RAZPGetDragCursorPos(&pt);
    BOOL bAsTab = FALSE, bOnCaption = FALSE;
    // The tab and caption answers are not used: this method only places a pane beside another one.
    CRAZPDockingControlBar* pTarget = m_barContainerManager.BarFromPoint(
        pt, CRAZPDockManager::s_nDockSensitivity, TRUE, bAsTab, bOnCaption);
    DWORD dwSide = 0;
    // The cursor must be near enough to an edge of a pane other than pBar itself; CheckAlignment
    // then reports that edge in dwSide. Up to here nothing has changed, so a refusal leaves the
    // pane where it was.
    if (pTarget == NULL || pTarget == pBar ||
        !g_razpGlobalUtils.CheckAlignment(pt, pTarget, CRAZPDockManager::s_nDockSensitivity, NULL, FALSE, dwSide,
                                          CBRS_ALIGN_ANY, NULL))
        return TRUE;

    // Leaving its frame runs a hook of a derived pane, which may destroy it
    // (or this frame): nothing is inserted then.
    CRAZPSenderGuard guard(this);
    guard.Watch(pBar);
    if (!RAZPNotify(guard, [&] { pBar->UndockControlBar(FALSE); }))
        return TRUE;
    // The pane has let go of its former host by now, so it can take this frame as its parent
    // before it gets a node in the tree.
    pBar->SetParent(this);
    const BOOL bInserted = m_barContainerManager.InsertBarNextTo(pBar, pTarget, dwSide);
    if (bInserted)
    {
        AddRemoveBarFromGlobalList(pBar, TRUE);
        pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_FLOATING);
        pBar->ShowWindow(SW_SHOWNA);
        // Inserted: the handlers of the caption may close the pane or this
        // frame.
        if (!RAZPNotify(guard, [&] { UpdateCaptionVisibility(); }))
            return FALSE;
        RecalcLayout();
        if (!RAZPSendNotice(guard, this, WM_NCPAINT, 0, 0))
            return FALSE;
    }
    StartRollUpTimer();
    // The focus moves only to a pane that asks for it, and only after the layout is in place.
    if (bInserted && pBar->TakesFocusOnFloat())
        pBar->SetFocus();
    RecalcLayout();
    return !bInserted;
}

// Puts a pane back where it was in this frame. A remembered node of its own comes first, then a
// node where it was tabbed; without either the answer is FALSE and nothing has been touched. FALSE
// is also returned when a hook ended the pane or the frame on the way.
BOOL CRAZPMultiMiniFrameWnd::AddRecentPane(CRAZPDockingControlBar* pBar)
{
    if (pBar == NULL)
        return FALSE;
    CRAZPRecentContainerInfo& info = pBar->GetRecentDockInfo().m_floatingPart;
    CRAZPBarContainer* pRecent = info.m_pLastContainer;
    CRAZPBarContainer* pTabbedNode = info.m_pLastTabbedContainer;
    // The frame's hook and the pane's tab hooks may close the pane or this
    // frame.
    CRAZPSenderGuard guard(this);
    guard.Watch(pBar);
    if (pRecent != NULL)
    {
        pBar->SetParent(this);
        AddRemoveBarFromGlobalList(pBar, TRUE);
        // The tree returns the bar it really added, which need not be pBar, so the steps below
        // work with pAdded.
        CRAZPDockingControlBar* pAdded = m_barContainerManager.AddControlBarToRecentContainer(pBar, pRecent);
        if (pAdded == NULL)
            return FALSE;
        if (m_hEmbeddedBar == NULL || !::IsWindow(m_hEmbeddedBar))
            m_hEmbeddedBar = pAdded->GetSafeHwnd();
        // The old rectangle is restored only while at most one pane is visible. With more on view,
        // the frame stays where the user has it.
        if (GetVisibleBarCount() <= 1 && !pBar->GetRecentDockInfo().m_rectLastFloating.IsRectEmpty())
        {
            const CRect& rect = pBar->GetRecentDockInfo().m_rectLastFloating;
            SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        pAdded->ShowWindow(SW_SHOWNA);
        if (!RAZPNotify(guard, [&] { OnShowControlBar(pAdded, TRUE); }))
            return FALSE;
    }
    else if (pTabbedNode != NULL)
    {
        pBar->SetParent(this);
        AddRemoveBarFromGlobalList(pBar, TRUE);
        // The remembered side tells which half of the node held the bar that the pane was tabbed
        // with.
        CRAZPDockingControlBar* pNeighbour =
            info.m_bLastLeftSide ? pTabbedNode->GetLeftBar() : pTabbedNode->GetRightBar();
        if (pNeighbour != NULL)
        {
            // The neighbour has a guard of its own because its hooks can destroy it independently.
            // The last check of the first guard covers the pane and this frame, which the
            // neighbour's hooks may have closed as well.
            CRAZPSenderGuard guardNeighbour(pNeighbour);
            if (!RAZPNotify(guard, [&] { pBar->AttachToTabbedBar(pNeighbour, RAZP_DM_DBL_CLICK, TRUE, NULL); }) ||
                !RAZPNotify(guardNeighbour, [&] { pNeighbour->ShowControlBar(TRUE, FALSE, TRUE); }) ||
                !guard.Lived())
                return FALSE;
            RecalcLayout();
        }
        else
        {
            // The former neighbour is gone but its node is still there, so the pane takes a place
            // of its own in it.
            CRAZPDockingControlBar* pAdded = m_barContainerManager.AddControlBarToRecentContainer(pBar, pTabbedNode);
            if (pAdded != NULL && !RAZPNotify(guard, [&] { OnShowControlBar(pAdded, TRUE); }))
                return FALSE;
        }
    }
    else
        return FALSE;
    StartRollUpTimer();
    return TRUE;
}

// Docks one pane with the same DockTo call that DockToRecentSide makes for all of them. The pane
// leaves the map of floating bars first, since it is about to stop being one.
void CRAZPMultiMiniFrameWnd::DockPaneBack(CRAZPDockingControlBar* pBar)
{
    if (pBar == NULL)
        return;
    AddRemoveBarFromGlobalList(pBar, FALSE);
    pBar->DockTo(pBar, NULL, RAZP_DM_DBL_CLICK);
}

// Docks the whole frame. Method 2 attaches the panes one by one as tabs of the target, method 1
// puts the tree beside the target at the side under the cursor, and without a target the tree goes
// into a new slider at an edge of the dock site. Method 0 does nothing. nContinue says whether a
// drag goes on: 1 hands it to the pane that was visible first.
BOOL CRAZPMultiMiniFrameWnd::DockFloatingBars(int nMethod, CRAZPBaseControlBar* pTargetPane, UINT_PTR nContinue)
{
    CRAZPDockingControlBar* pTarget = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pTargetPane);
    if (nMethod == 0 || (nMethod == 2 && (pTarget == NULL || !pTarget->CanBeTabbed())))
        return TRUE;
    CRAZPDockManager* pDockManager = GetDockManager();
    if (pDockManager == NULL)
        return TRUE;

    // Fetched now, because the tree that answers this question is handed over below.
    CRAZPDockingControlBar* pFirstVisible = (CRAZPDockingControlBar*)GetSingleVisibleBar();
    CObList lstPanes;
    GetPanes(lstPanes);
    CList<HWND, HWND> lstHandles;
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pPane = (CRAZPDockingControlBar*)lstPanes.GetNext(pos);
        // The present place can be recorded only while the pane is still in this tree. The handles
        // go in the same order as the pointers, so the two lists can be walked in step later.
        pPane->SaveRecentDockPosition();
        lstHandles.AddTail(pPane->GetSafeHwnd());
    }
    CRAZPDockingControlBar* pFirst = m_barContainerManager.GetFirstBar();

    if (pTarget != NULL)
    {
        // Consent is asked for the first pane only and stands for the whole tree, unlike
        // CanBeAttached, which looks for any pane that agrees.
        if (pFirst == NULL || !pTarget->CanAcceptBar(pFirst) || !pFirst->CanAcceptBar(pTarget))
            return TRUE;
        // Sets the style bit of a lone hidden pane without a ShowWindow call, so that checks that
        // go by the style, such as HasVisibleStyle, take it as visible during the docking.
        if (GetControlBarCount() == 1 && !HasVisibleStyle(pFirst) &&
            (pFirst->GetDockingMode() & RAZP_DOCK_MODE_STANDARD) != 0)
            pFirst->ModifyStyle(0, WS_VISIBLE);
        if (nMethod == 1)
        {
            CPoint pt;
            RAZPGetDragCursorPos(&pt);
            DWORD dwSide = 0;
            if (!g_razpGlobalUtils.CheckAlignment(pt, pTarget, CRAZPDockManager::s_nDockSensitivity, NULL, FALSE,
                                                  dwSide, CBRS_ALIGN_ANY, NULL) ||
                !pTarget->DockToRecentSlider(&m_barContainerManager, dwSide))
                return TRUE;
        }
        else
        {
            // A pane's docking hooks may destroy it, the target or this
            // frame: the attaching stops there, and a frame that lives on
            // keeps the panes it still holds.
            CRAZPSenderGuard guard(this);
            // Two guards for two questions: this one fails when the frame or the target is lost,
            // which ends the attaching, while the first one tells whether the frame alone can
            // still be used.
            CRAZPSenderGuard guardBoth(this);
            guardBoth.Watch(pTarget);
            POSITION posHandle = lstHandles.GetHeadPosition();
            for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
            {
                CRAZPDockingControlBar* pPane = (CRAZPDockingControlBar*)lstPanes.GetNext(pos);
                // Both lists advance before the comparison, so they stay in step when a pane is
                // skipped. The old pointer is only compared, not followed, as the pane may have
                // been destroyed by the hooks of an earlier one.
                if (CWnd::FromHandlePermanent(lstHandles.GetNext(posHandle)) != pPane)
                    continue;
                AddRemoveBarFromGlobalList(pPane, FALSE);
                if (!RAZPNotify(guardBoth, [&] { pPane->AttachToTabbedBar(pTarget, (int)nContinue, TRUE, NULL); }))
                {
                    // The panes that left the frame are docked.
                    CList<HWND, HWND> lstDocked;
                    // Without a live frame all panes count as gone from it; otherwise only those
                    // whose parent frame is another one or none. If A was attached and the target
                    // was lost before C had its turn, A is reported as docked and C stays here.
                    for (POSITION posLeft = lstHandles.GetHeadPosition(); posLeft != NULL;)
                    {
                        const HWND hwndPane = lstHandles.GetNext(posLeft);
                        if (!guard.Lived() || OfPane(CWnd::FromHandlePermanent(hwndPane)) != this)
                            lstDocked.AddTail(hwndPane);
                    }
                    if (guard.Lived() && RAZPSendNotice(guard, this, RAZPMSG_CHECKEMPTYMINIFRAME, 0, 0))
                        RecalcLayout();
                    NotifyPanesDocked(lstDocked);
                    return TRUE;
                }
            }
            // Hidden before it is moved, so the user does not see the frame jump from the drop
            // point back to its last floating rectangle.
            ShowWindow(SW_HIDE);
            if (!m_rectLastFloating.IsRectEmpty())
                SetWindowPos(NULL, m_rectLastFloating.left, m_rectLastFloating.top, m_rectLastFloating.Width(),
                             m_rectLastFloating.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            OnCancelMode();
            // An empty frame destroys itself.
            if (RAZPSendNotice(guard, this, RAZPMSG_CHECKEMPTYMINIFRAME, 0, 0))
                return TRUE;
            NotifyPanesDocked(lstHandles);
            return TRUE;
        }
    }
    else
    {
        CPoint pt;
        RAZPGetDragCursorPos(&pt);
        DWORD dwAlignment = 0;
        BOOL bOuterEdge = FALSE;
        // Without a target the cursor has to be at an edge of the dock site. The test gives the
        // side and whether it is the outer edge, which decides how the slider is registered below.
        if (!pDockManager->HitTestDockSite(pt, dwAlignment, bOuterEdge))
            return TRUE;
        CWnd* pParentFrame = CWnd::FromHandlePermanent(m_hParentFrame);
        if (pParentFrame == NULL)
            pParentFrame = GetParent();
        CRAZPSlider* pSlider = CRAZPDockingControlBar::CreateDefaultSlider(dwAlignment, pParentFrame, NULL);
        if (pSlider == NULL)
            return TRUE;
        pSlider->SetCurrentAlignment(dwAlignment);
        CRect rectTree;
        m_barContainerManager.GetWindowRect(rectTree);
        pParentFrame->ScreenToClient(rectTree);
        // The tree keeps its floating size as far as the dock site allows: the rectangle is turned
        // into parent coordinates, limited, and applied to the panes before the slider takes them
        // over.
        pDockManager->ClampDockedSize(rectTree, dwAlignment);
        HDWP hdwp = NULL;
        m_barContainerManager.ResizeBarContainers(rectTree, hdwp);
        if (bOuterEdge)
        {
            pDockManager->AddControlBar(pSlider, FALSE, FALSE, TRUE);
            pSlider->AddContainerManagerToEmpty(m_barContainerManager, TRUE);
        }
        else
        {
            pSlider->AddContainerManagerToEmpty(m_barContainerManager, FALSE);
            pDockManager->AddControlBar(pSlider, TRUE, FALSE, FALSE);
        }
        for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
        {
            CRAZPDockingControlBar* pPane = (CRAZPDockingControlBar*)lstPanes.GetNext(pos);
            // The panes now sit in a docked slider, so they lose both signs of floating, the entry
            // in the map and the CBRS_FLOATING style.
            AddRemoveBarFromGlobalList(pPane, FALSE);
            pPane->SetBarStyle(pPane->GetBarStyle() & ~CBRS_FLOATING);
        }
    }

    // The frame is finished (an empty one destroys itself); panes it no
    // longer holds are docked.
    CRAZPSenderGuard guard(this);
    // Sent, not posted, because the next lines need to know at once whether the frame survived. A
    // frame can stay without panes if a remembered position still refers to one of its nodes.
    const BOOL bLived = RAZPSendNotice(guard, this, RAZPMSG_CHECKEMPTYMINIFRAME, 0, 0);
    if (bLived && !m_rectLastFloating.IsRectEmpty())
        SetWindowPos(NULL, m_rectLastFloating.left, m_rectLastFloating.top, m_rectLastFloating.Width(),
                     m_rectLastFloating.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The window is checked again, since the pane may have been closed while it was docked.
    if (nContinue == 1 && pFirstVisible != NULL && ::IsWindow(pFirstVisible->GetSafeHwnd()))
        pFirstVisible->EnterDragMode(FALSE);
    if (pTarget != NULL)
        pTarget->AdjustLayout();
    else if (pFirst != NULL && ::IsWindow(pFirst->GetSafeHwnd()))
        pFirst->RecalcDockSiteLayout();
    if (guard.Lived())
        StartRollUpTimer();
    NotifyPanesDocked(lstHandles);
    return FALSE;
}

// The outcome is in bDocked; the returned pointer is NULL on each path, so a caller learns nothing
// from it.
CRAZPControlBar* CRAZPMultiMiniFrameWnd::DockHostedPaneAtCursor(BOOL& bDocked)
{
    bDocked = FALSE;
    if (!CanDockOnMove())
        return NULL;
    CObList lstPanes;
    GetPanes(lstPanes);
    CList<HWND, HWND> lstHandles;
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
        lstHandles.AddTail(((CWnd*)lstPanes.GetNext(pos))->GetSafeHwnd());
    // Docking shows and moves windows, which can shift the focus. It is put back below if its
    // window still exists.
    HWND hwndFocus = ::GetFocus();

    CPoint pt;
    RAZPGetDragCursorPos(&pt);
    CRAZPDockManager* pDockManager = GetDockManager();
    // Another floating frame of this kind under the cursor is tried before the dock targets of the
    // main frame.
    CRAZPMultiMiniFrameWnd* pOther =
        pDockManager != NULL
            ? DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, pDockManager->MiniFrameFromPoint(pt, this, TRUE))
            : NULL;
    if (pOther != NULL)
        bDocked = !pOther->DockFrame(this, 5);
    else
    {
        // The target that the drag outline ended on comes first, so the drop matches what the user
        // saw. The hit test below is the fallback when there was none or its window is gone.
        CRAZPDockingControlBar* pTarget = m_dragFrameImpl.FinalTargetBar();
        if (pTarget != NULL && !::IsWindow(pTarget->GetSafeHwnd()))
            pTarget = NULL;
        if (pTarget == NULL && pDockManager != NULL)
        {
            CRAZPBaseControlBar* pFound = NULL;
            const int nCode = pDockManager->FindDockTargetFromPoint(
                pt, CRAZPDockManager::s_nDockSensitivity, CBRS_ALIGN_ANY, &pFound, NULL,
                DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar()));
            CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pFound);
            // A pane of this same frame is no target, as the tree cannot be docked beside one of
            // its own parts.
            if (pPane != NULL && pPane->GetParentMiniFrame(TRUE) != this && nCode != 0)
                pTarget = pPane;
        }
        // Tabs need both the outline's tab mark and a target; in other cases method 1 is used,
        // which without a target goes on to the edges of the dock site.
        const BOOL bAsTab = m_dragFrameImpl.m_bDockToTab && pTarget != NULL;
        bDocked = !DockFloatingBars(bAsTab ? 2 : 1, pTarget, 5);
    }
    if (hwndFocus != NULL && ::IsWindow(hwndFocus))
        ::SetFocus(hwndFocus);
    if (bDocked)
        NotifyPanesDocked(lstHandles);
    return NULL;
}

// Takes over the panes of another frame, as tabs of the pane under the cursor or beside it. FALSE
// means they were taken over and TRUE that the request was refused, hence the negation in
// DockHostedPaneAtCursor. Only methods 1 and 5 look for a pane; with another value none is found
// and the answer is TRUE.
BOOL CRAZPMultiMiniFrameWnd::DockFrame(CRAZPMiniFrameWnd* pOtherFrame, int nMethod)
{
    CRAZPMultiMiniFrameWnd* pOther = DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, pOtherFrame);
    if (pOther == NULL || pOther == this)
        return TRUE;
    CRAZPBaseControlBar* pOtherVisible = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, pOther->GetSingleVisibleBar());
    // The first visible bar speaks for the other frame: if it may not dock at any side, the whole
    // frame is refused.
    if (pOtherVisible == NULL || (pOtherVisible->GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0)
        return TRUE;

    CPoint pt;
    RAZPGetDragCursorPos(&pt);
    CRAZPDockingControlBar* pPane = NULL;
    DWORD dwSide = 0;
    BOOL bAsTab = FALSE;
    if (nMethod == 1 || nMethod == 5)
    {
        BOOL bOnCaption = FALSE;
        pPane = m_barContainerManager.BarFromPoint(pt, CRAZPDockManager::s_nDockSensitivity, TRUE, bAsTab,
                                                   bOnCaption);
        if (pPane == NULL)
            return TRUE;
        // The tab area and the caption both mean tabs, and no side is needed then. Anywhere else
        // the cursor must be near an edge of the pane.
        bAsTab = bAsTab || bOnCaption;
        if (!bAsTab && !g_razpGlobalUtils.CheckAlignment(pt, pPane, CRAZPDockManager::s_nDockSensitivity, NULL,
                                                         FALSE, dwSide, CBRS_ALIGN_ANY, NULL))
            return TRUE;
    }
    if (pPane == NULL)
        return TRUE;

    CRAZPBarContainerManager& other = pOther->GetContainerManager();
    CObList lstMoved;
    other.GetControlBars(&lstMoved, NULL);
    CWnd* pContinue = NULL;
    BOOL bDone = FALSE;
    if (bAsTab)
    {
        // Noted before the trees are joined, when the other frame can still name its visible bar.
        // For a tabbed bar its first visible tab is kept instead, if it has one.
        pContinue = pOther->GetSingleVisibleBar();
        CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pContinue);
        int iTab = 0;
        CWnd* pFirstTab = pTabbed != NULL ? pTabbed->GetFirstVisibleTab(iTab) : NULL;
        if (pFirstTab != NULL)
            pContinue = pFirstTab;
        // As tabs the moved bars give up their own entries in the map of floating bars. Placed
        // beside a pane they go on floating, now in this frame, so the other branch leaves the
        // entries alone.
        for (POSITION pos = lstMoved.GetHeadPosition(); pos != NULL;)
            AddRemoveBarFromGlobalList((CRAZPBaseControlBar*)lstMoved.GetNext(pos), FALSE);
        bDone = m_barContainerManager.AddContainerManagerAsTabs(pPane, other);
    }
    else
    {
        bDone = m_barContainerManager.AddContainerManager(pPane, dwSide, other, TRUE);
    }
    if (!bDone)
        return TRUE;

    // The other frame, empty now, destroys itself.
    CRAZPSenderGuard guardOther(pOther);
    // A frame kept for a remembered position goes back to its last floating rectangle, so it does
    // not reappear at the drop point.
    if (RAZPSendNotice(guardOther, pOther, RAZPMSG_CHECKEMPTYMINIFRAME, 0, 0) &&
        !pOther->GetRecentFloatRect().IsRectEmpty())
    {
        const CRect& rect = pOther->GetRecentFloatRect();
        pOther->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The handlers of the caption may close this frame.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { UpdateCaptionVisibility(); }))
        return FALSE;
    RecalcLayout();
    if (!RAZPSendNotice(guard, this, WM_NCPAINT, 0, 0))
        return FALSE;
    // Method 1 goes on with the drag after tabs were made, since only that branch sets pContinue.
    // Method 5, which comes from the release of the drag, ends here.
    if (nMethod == 1 && pContinue != NULL && ::IsWindow(pContinue->GetSafeHwnd()))
    {
        CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pContinue);
        if (pBar != NULL)
            pBar->EnterDragMode(TRUE);
    }
    StartRollUpTimer();
    return FALSE;
}

// Sends all panes back to their recent docked places. FALSE is returned only for a frame without
// panes; TRUE does not promise that the frame or the dock site still exists.
BOOL CRAZPMultiMiniFrameWnd::DockToRecentSide()
{
    CObList lstPanes;
    GetPanes(lstPanes);
    if (lstPanes.IsEmpty())
        return FALSE;
    // The floating rectangle and the recent positions are stored for all panes before the first
    // one leaves, because each departure changes the tree they are read from.
    StoreRecentFloatRect();
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
        ((CRAZPDockingControlBar*)lstPanes.GetNext(pos))->SaveRecentDockPosition();
    CRAZPDockManager* pDockManager = GetDockManager();
    // Copied to a local, because the member cannot be read once the frame has been destroyed in
    // the loop.
    HWND hwndThis = m_hWnd;
    // A pane's docking hooks may close panes still to come (each is found
    // again by its handle) or the dock site with its manager. This frame
    // may go with its last pane.
    CList<HWND, HWND> lstHandles;
    RAZPHandlesOf(lstPanes, lstHandles);
    // Watches the dock site and not this frame: the loop uses only locals and a static method, so
    // it can go on docking panes after the frame is gone, but not without the site.
    CRAZPSenderGuard guard(pDockManager != NULL ? pDockManager->GetDockSiteFrameWnd() : NULL);
    for (POSITION pos = lstHandles.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pPane = (CRAZPDockingControlBar*)RAZPLiveWindowOfClass(
            lstHandles.GetNext(pos), RUNTIME_CLASS(CRAZPDockingControlBar));
        if (pPane == NULL)
            continue;
        AddRemoveBarFromGlobalList(pPane, FALSE);
        if (!RAZPNotify(guard, [&] { pPane->DockTo(pPane, NULL, RAZP_DM_DBL_CLICK); }))
            return TRUE;
    }
    // One forced layout for the whole group, after the last pane has been docked.
    g_razpGlobalUtils.ForceAdjustLayout(pDockManager, TRUE);
    if (RAZPIsPermanentWindow(hwndThis, this))
        SendMessage(RAZPMSG_CHECKEMPTYMINIFRAME);  // last act: an empty frame destroys itself
    return TRUE;
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------

LRESULT CRAZPMultiMiniFrameWnd::OnCheckEmptyFrame(WPARAM, LPARAM)
{
    // Invalid bars go first, as the counts below would otherwise keep a frame alive for them.
    m_barContainerManager.RemoveInvalidBars();
    // A tree that holds no bar goes with its frame unless a remembered dock
    // position still names one of its nodes: the pane it belongs to comes
    // back into this frame at that place (a double-click on its caption).
    if (m_barContainerManager.GetNodeCount() == 0 ||
        (m_barContainerManager.IsEmpty() && m_barContainerManager.GetRefCountSum() == 0))
    {
        // The move ends before the window does, so that no capture or drag outline outlives it.
        OnCancelMode();
        // Destroying the window can delete this object through PostNcDestroy, so no member may be
        // used after this line.
        DestroyWindow();
        return 0;
    }
    // Here the frame stays although nothing is visible. With one node left, no bar in it and one
    // remembered position that refers to it, the test above fails and the frame is just hidden,
    // ready for AddRecentPane.
    if (GetVisibleBarCount() == 0)
    {
        ShowWindow(SW_HIDE);
        OnCancelMode();
    }
    return 0;
}

void CRAZPMultiMiniFrameWnd::OnSize(UINT, int, int)
{
    Default();
    // The panes are placed first, then the caption buttons are arranged for the new width, and the
    // caption is painted last so that it shows them at their new places.
    RecalcLayout();
    ArrangeCaptionButtons();
    SendMessage(WM_NCPAINT);
}

void CRAZPMultiMiniFrameWnd::OnSizing(UINT, LPRECT)
{
    Default();
}

void CRAZPMultiMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // Windows sends this message already during creation, before the tree has a root to give a
    // minimum size.
    if (m_barContainerManager.GetRootContainer() != NULL)
    {
        CSize sizeMin;
        m_barContainerManager.GetMinSize(sizeMin);
        CalcMinMaxTrackSize(sizeMin, lpMMI);
    }
    Default();
}

void CRAZPMultiMiniFrameWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // On a caption button: the mini frame's second click.
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // ButtonFromPoint expects screen coordinates, while the message brings client ones.
    if (ButtonFromPoint(ptScreen) != NULL)
    {
        CRAZPMiniFrameWnd::OnLButtonDblClk(nFlags, point);
        return;
    }
    CRAZPSenderGuard guard(this);
    // Docking the panes may destroy this frame, and Default() needs its window, so it is called
    // only if the guard still holds.
    if (RAZPNotify(guard, [&] { DockToRecentSide(); }))
        Default();
}

// Passes the focus on from the frame to a pane. The pane that had it last is preferred as long as
// it is still in the tree, otherwise the first visible one gets it. If no pane has been remembered
// yet, the first visible one gets it only when it asks for the focus on floating.
void CRAZPMultiMiniFrameWnd::OnSetFocus(CWnd*)
{
    Default();
    CWnd* pFocus = NULL;
    if (m_hLastFocusedBar != NULL)
    {
        CWnd* pLast = CWnd::FromHandlePermanent(m_hLastFocusedBar);
        // The tree is searched as well, because the remembered window may live on docked somewhere
        // else.
        if (::IsWindow(m_hLastFocusedBar) && pLast != NULL &&
            m_barContainerManager.GetBars().Find(pLast) != NULL)
            pFocus = pLast;
        else
            pFocus = GetSingleVisibleBar();
    }
    else
    {
        CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetSingleVisibleBar());
        if (pBar != NULL && pBar->TakesFocusOnFloat())
            pFocus = pBar;
    }
    if (pFocus != NULL && ::IsWindow(pFocus->GetSafeHwnd()))
        pFocus->SetFocus();
    CWnd* pParent = CWnd::FromHandle(m_hParentFrame);
    // Raises the main frame along with its floating frame, without activating or moving it.
    if (pParent != NULL && pParent->GetSafeHwnd() != NULL)
        pParent->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------
// Archive record and layout restore
// ---------------------------------------------------------------------------

void CRAZPMultiMiniFrameWnd::Serialize(CArchive& ar)
{
    // The base record comes first and the tree second, on storing as on loading; the archive is a
    // plain stream, so both directions must keep this order.
    CRAZPMiniFrameWnd::Serialize(ar);
    if (ar.IsStoring())
    {
        m_barContainerManager.Serialize(ar);
        return;
    }
    try
    {
        m_barContainerManager.Serialize(ar);
    }
    catch (...)
    {
        // The reader deletes the object: the window goes without it.
        m_bDeleteOnDestroy = FALSE;
        // DestroyWindow ends in PostNcDestroy, which reads the flag cleared above and then skips
        // the base version. The exception is thrown on afterwards, so the load still fails.
        if (GetSafeHwnd() != NULL)
            DestroyWindow();
        throw;
    }
}

void CRAZPMultiMiniFrameWnd::PostNcDestroy()
{
    if (m_bDeleteOnDestroy)
        CRAZPMiniFrameWnd::PostNcDestroy();
}

// The panes of a read tree take the places its sliders were saved at.
void CRAZPMultiMiniFrameWnd::PlaceBySliders(CRAZPBarContainer* pNode, CRect rect)
{
    // Ends the recursion: a node without a child on one side calls this with NULL.
    if (pNode == NULL)
        return;
    CRect rectLeft = rect, rectRight = rect;
    CRAZPSlider* pSlider = pNode->GetSlider();
    // Without a visible slider both halves keep the full rectangle, so when only one side is on
    // view it fills the whole area.
    if (pSlider != NULL && ::IsWindow(pSlider->GetSafeHwnd()) && (pSlider->GetStyle() & WS_VISIBLE) != 0)
    {
        CRect rectSlider;
        pSlider->GetWindowRect(rectSlider);
        ScreenToClient(rectSlider);
        if (pSlider->IsHorizontal())
        {
            // The slider's edges are limited to the rectangle. For a height of 0 to 300 and a
            // slider at 120 to 124, the left side gets 0 to 120 and the right one 124 to 300. A
            // slider saved at 350 to 354 gives 0 to 300 and an empty 300 to 300, never a negative
            // height.
            rectLeft.bottom = std::max((int)rect.top, std::min((int)rect.bottom, (int)rectSlider.top));
            rectRight.top = std::min((int)rect.bottom, std::max((int)rect.top, (int)rectSlider.bottom));
        }
        else
        {
            rectLeft.right = std::max((int)rect.left, std::min((int)rect.right, (int)rectSlider.left));
            rectRight.left = std::min((int)rect.right, std::max((int)rect.left, (int)rectSlider.right));
        }
    }
    CWnd* sides[2] = {pNode->GetLeftBar(), pNode->GetRightBar()};
    const CRect rects[2] = {rectLeft, rectRight};
    for (int i = 0; i < 2; i++)
        if (sides[i] != NULL && ::IsWindow(sides[i]->GetSafeHwnd()) && (sides[i]->GetStyle() & WS_VISIBLE) != 0)
            sides[i]->SetWindowPos(NULL, rects[i].left, rects[i].top, rects[i].Width(), rects[i].Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    // Each child node divides only the half it was given, so nested sliders cut up the area step
    // by step.
    PlaceBySliders(pNode->GetLeftContainer(), rectLeft);
    PlaceBySliders(pNode->GetRightContainer(), rectRight);
}

// Second half of a load, run when the tree has been read. Tabbed bars get their tabs, then the
// panes move from wherever they are into this frame, and the layout is rebuilt from the saved
// sliders. The frame may be destroyed on the way or at the end, so a caller must not rely on it
// afterwards.
void CRAZPMultiMiniFrameWnd::RestoreBarsAfterLoad(CRAZPDockManager* pDockManager)
{
    if (m_barContainerManager.IsEmpty() || pDockManager == NULL)
    {
        PostMessage(RAZPMSG_CHECKEMPTYMINIFRAME);
        return;
    }
    // Tabbed bars read with the tree take their tabs back; one that gets no
    // tab leaves the tree.
    CObList lstTabbed;
    if (m_barContainerManager.GetRootContainer() != NULL)
        m_barContainerManager.GetRootContainer()->GetLoadedTabbedBars(lstTabbed);
    // By handle: a bar that lost its last tab may have gone.
    const HWND hwndThis = GetSafeHwnd();
    CList<HWND, HWND> lstTabbedWnds;
    for (POSITION pos = lstTabbed.GetHeadPosition(); pos != NULL;)
        lstTabbedWnds.AddTail(((CWnd*)lstTabbed.GetNext(pos))->GetSafeHwnd());
    for (POSITION pos = lstTabbedWnds.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseTabbedBar* pTabbed =
            DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, CWnd::FromHandlePermanent(lstTabbedWnds.GetNext(pos)));
        if (pTabbed == NULL)
            continue;
        BOOL bLeft = TRUE;
        CRAZPBarContainer* pNode = m_barContainerManager.FindContainer(pTabbed, bLeft);
        // FindContainer sets bLeft to the side on which the bar was found, and that picks the
        // matching list of saved tab IDs.
        if (pNode != NULL && pDockManager->AttachLoadedTabs(pTabbed, *pNode->GetTabIDList(bLeft)))
        {
            pTabbed->SetBarStyle(pTabbed->GetBarStyle() | CBRS_FLOATING);
            AddRemoveBarFromGlobalList(pTabbed, TRUE);
            continue;
        }
        // The bar's hooks may destroy it, or this frame.
        CRAZPSenderGuard guardTabbed(this);
        guardTabbed.Watch(pTabbed);
        // The bar leaves the tree before it is destroyed, so no node keeps a pointer to it. When
        // the guard fails, the window handle tells which one was lost: without the frame the load
        // ends, without the bar it goes on with the next.
        if (RAZPNotify(guardTabbed, [&] { RemoveControlBar(pTabbed, FALSE, TRUE); }))
            CRAZPBarContainer::DestroyLoadedTabbedBar(pTabbed);
        else if (!::IsWindow(hwndThis))
            return;
    }

    CObList lstPanes;
    // A copy, because taking panes out of their old places below can change the manager's own
    // list.
    lstPanes.AddTail(const_cast<CObList*>(&m_barContainerManager.GetBars()));
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pPane = (CRAZPDockingControlBar*)lstPanes.GetNext(pos);
        if (!IsLivePane(pPane))
            continue;
        // A pane for which no state was loaded is shown, so it does not stay hidden without a
        // record that says so.
        const BOOL bVisible = pPane->WasStateLoaded() ? pPane->GetRecentVisibleState() : TRUE;
        // The pane's hooks may destroy it (the load goes on without it), or
        // this frame.
        CRAZPSenderGuard guard(this);
        guard.Watch(pPane);
        if (pPane->IsAutoHideMode() &&
            !RAZPNotify(guard, [&] { pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE); }))
        {
            if (!::IsWindow(hwndThis))
                return;
            continue;
        }
        // The pane leaves wherever it is now: a tabbed bar, a tree or another
        // floating frame.
        CRAZPBaseTabbedBar::LeaveTabbedBar(pPane, CWnd::FromHandle(m_hParentFrame));
        CRAZPMiniFrameWnd* pOldFrame = pPane->GetParentMiniFrame(TRUE);
        // The pane is already at home in this frame, so its parent, style and visibility are left
        // alone.
        if (pOldFrame == this)
            continue;
        if (pOldFrame != NULL)
        {
            if (!RAZPNotify(guard, [&] { pOldFrame->RemoveControlBar(pPane, FALSE, FALSE); }))
            {
                if (!::IsWindow(hwndThis))
                    return;
                continue;
            }
        }
        else
            pPane->UndockControlBar(TRUE);
        // Only after the pane has left its old host does it get this frame as parent, the floating
        // style and its entry in the map.
        pPane->SetParent(this);
        pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_FLOATING);
        pPane->ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);
        AddRemoveBarFromGlobalList(pPane, TRUE);
    }
    m_barContainerManager.RemoveInvalidBars();
    if (m_barContainerManager.IsEmpty())
    {
        SendMessage(RAZPMSG_CHECKEMPTYMINIFRAME);  // last act: an empty frame destroys itself
        return;
    }
    CRAZPDockingControlBar* pFirst = m_barContainerManager.GetFirstBar();
    if (GetControlBarCount() == 1)
    {
        // The base version is called because the tree holds the pane already: the override adds a
        // bar only to an empty tree and would not reach the base. The hosted bar is cleared first,
        // so the base starts without an old one.
        m_hEmbeddedBar = NULL;
        CRAZPMiniFrameWnd::AddControlBar(pFirst);
    }
    else
        m_hEmbeddedBar = pFirst->GetSafeHwnd();
    StartRollUpTimer();
    SetCaptionButtons(m_dwCaptionButtons);
    m_barContainerManager.CheckVisibility();
    CRect rectClient;
    GetClientRect(rectClient);
    // The panes are first placed by the saved sliders and the proportions are then taken from
    // those places. RecalcLayout comes last, so that it works from the saved division and not from
    // an earlier one.
    PlaceBySliders(m_barContainerManager.GetRootContainer(), rectClient);
    m_barContainerManager.StoreProportions();
    UpdateCaptionVisibility();
    RecalcLayout();
}
