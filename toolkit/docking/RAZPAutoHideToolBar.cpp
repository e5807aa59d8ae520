// Auto-hide toolbar (see RAZPAutoHideToolBar.h).
#include "RAZPAutoHideToolBar.h"
#include "RAZPAutoHideButton.h"
#include "RAZPAutoHideDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPDockingControlBar.h"
#include "RAZPDockingState.h"
#include "RAZPMemDC.h"
#include "RAZPNotify.h"
#include <vector>

// Holds the buttons that stand for auto-hidden panes at a frame edge and turns a hover or a click
// on one into showing its pane. Buttons come in through AddAutoHideWindow; when
// RemoveAutoHideWindow takes the last one, it destroys the window, and OnNcDestroy then deletes
// the object. OnMouseMove starts a timer, and OnTimer tests the cursor again before the pane is
// shown, with m_bReadyToDisplayAHWnd and m_nDisplayAHWndTimerID carrying the pending hover between
// them. Restoring panes and moving the focus can run handlers that end the toolbar, so those calls
// go through a CRAZPSenderGuard.
IMPLEMENT_DYNCREATE(CRAZPAutoHideToolBar, CRAZPControlBar)

CRuntimeClass* CRAZPAutoHideToolBar::s_pAutoHideToolBarRTC = RUNTIME_CLASS(CRAZPAutoHideToolBar);
// AddAutoHideWindow creates its buttons from this class. A replacement must derive from
// CRAZPAutoHideButton, or the downcast there gives NULL and no button is added.
CRuntimeClass* CRAZPAutoHideToolBar::s_pAutoHideButtonRTC = RUNTIME_CLASS(CRAZPAutoHideButton);
UINT CRAZPAutoHideToolBar::s_nHoverDelay = 400;

// Must not be zero, since m_nDisplayAHWndTimerID uses 0 for "no timer running".
static const UINT_PTR kHoverTimer = 1;

BEGIN_MESSAGE_MAP(CRAZPAutoHideToolBar, CRAZPControlBar)
    ON_WM_CREATE()
    ON_WM_MOUSEMOVE()
    ON_WM_NCDESTROY()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRAZPAutoHideToolBar::CRAZPAutoHideToolBar()
    : m_lstAutoHideButtons(10), m_pHighlightedButton(NULL), m_bReadyToDisplayAHWnd(FALSE),
      m_nDisplayAHWndTimerID(0)
{
}

CRAZPAutoHideToolBar::~CRAZPAutoHideToolBar()
{
    RemoveAllButtons();
}

int CRAZPAutoHideToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CRAZPControlBar::OnCreate(lpCreateStruct);
}

// Returns NULL, with the button list unchanged, for a missing pane, an object of another class or
// a button that cannot be created. On success the list owns the button.
CRAZPAutoHideButton* CRAZPAutoHideToolBar::AddAutoHideWindow(CRAZPDockingControlBar* pAutoHideWnd,
                                                             DWORD dwAlignment)
{
    if (pAutoHideWnd == NULL || !pAutoHideWnd->IsKindOf(RUNTIME_CLASS(CRAZPDockingControlBar)))
        return NULL;
    CRAZPAutoHideButton* pButton =
        s_pAutoHideButtonRTC != NULL ? DYNAMIC_DOWNCAST(CRAZPAutoHideButton, s_pAutoHideButtonRTC->CreateObject())
                                     : NULL;
    if (pButton == NULL)
        return NULL;
    if (!pButton->Create(this, pAutoHideWnd, dwAlignment))
    {
        delete pButton;
        return NULL;
    }
    // Only the first button enlarges the window here: a 0 by 0 window and an 80 by 22 button give
    // 80 by 22. Later buttons leave the size alone until CalcBarSize sets it from the last one.
    if (m_lstAutoHideButtons.IsEmpty() && GetSafeHwnd() != NULL)
    {
        CRect rectWnd;
        GetWindowRect(rectWnd);
        const CSize size = pButton->GetSize();
        SetWindowPos(NULL, 0, 0, rectWnd.Width() + size.cx, rectWnd.Height() + size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_lstAutoHideButtons.AddTail(pButton);
    return pButton;
}

// Cancels a pending hover before looking for the button, so the hover is dropped even when the
// pane has no button here and the result is FALSE. After TRUE the toolbar itself may be gone,
// namely when this was its last button.
BOOL CRAZPAutoHideToolBar::RemoveAutoHideWindow(CRAZPDockingControlBar* pAutoHideWnd)
{
    if (m_nDisplayAHWndTimerID != 0 && GetSafeHwnd() != NULL)
        KillTimer(m_nDisplayAHWndTimerID);
    m_nDisplayAHWndTimerID = 0;
    m_bReadyToDisplayAHWnd = FALSE;
    CRAZPAutoHideButton* pButton = FindButton(pAutoHideWnd);
    if (pButton == NULL)
        return FALSE;
    if (m_pHighlightedButton == pButton)
        m_pHighlightedButton = NULL;
    m_lstAutoHideButtons.RemoveAt(m_lstAutoHideButtons.Find(pButton));
    delete pButton;
    // The pane must not keep pointers to the button, nor to this toolbar
    // when it goes away below.
    if (pAutoHideWnd->m_pAutoHideButton == pButton)
        pAutoHideWnd->m_pAutoHideButton = NULL;
    if (m_lstAutoHideButtons.IsEmpty())
    {
        if (pAutoHideWnd->m_pAutoHideBar == this)
            pAutoHideWnd->m_pAutoHideBar = NULL;
        CRAZPDockBar* pDockBar = GetParentDockBar();
        if (pDockBar != NULL)
        {
            // Taken out of the dock bar while the window still exists, so that the rows are laid
            // out again without it.
            pDockBar->RemoveControlBar(this);
            CRect rectClient;
            pDockBar->GetClientRect(rectClient);
            pDockBar->AdjustRowsToRect(rectClient);
        }
        // Ends in OnNcDestroy, which deletes this object: no member may be read from here on.
        DestroyWindow();
    }
    return TRUE;
}

// Needs the toolbar still in its row, since the neighbours are found through the row's group. In a
// group A, B, C, a leaving C that is last and active makes B last and active; a leaving A hands
// its roles to B. A toolbar alone in its group hands on nothing. The flags are set directly, so no
// layout runs.
void CRAZPAutoHideToolBar::HandOnGroupRoles()
{
    CRAZPDockBarRow* pRow = GetDockBarRow();
    if (pRow == NULL)
        return;
    CObList lstGroup;
    pRow->GetBarGroup(this, lstGroup);
    POSITION pos = lstGroup.Find(this);
    if (pos == NULL)
        return;
    POSITION posPrev = pos, posNext = pos;
    // Both calls return this toolbar and step the position past it; a position that becomes NULL
    // means there is no neighbour on that side.
    lstGroup.GetPrev(posPrev);
    lstGroup.GetNext(posNext);
    CRAZPControlBar* pPrev = posPrev != NULL ? (CRAZPControlBar*)lstGroup.GetAt(posPrev) : NULL;
    CRAZPControlBar* pNext = posNext != NULL ? (CRAZPControlBar*)lstGroup.GetAt(posNext) : NULL;
    if (m_bFirstInGroup && pNext != NULL)
        pNext->m_bFirstInGroup = TRUE;
    if (m_bLastInGroup && pPrev != NULL)
        pPrev->m_bLastInGroup = TRUE;
    CRAZPControlBar* pHeir = pNext != NULL ? pNext : pPrev;
    if (m_bActiveInGroup && pHeir != NULL)
        pHeir->m_bActiveInGroup = TRUE;
}

void CRAZPAutoHideToolBar::UnSetAutoHideMode(CRAZPDockingControlBar* pFirstBarInGroup)
{
    // Restoring a pane removes its button (and with the last, this toolbar),
    // and the notices of its docking may close other panes: each button is
    // found again by its pane.
    std::vector<HWND> panes;
    // Window handles are collected instead of pane pointers, because a pane may be deleted while
    // an earlier one is being restored.
    for (POSITION pos = m_lstAutoHideButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pPane = ((CRAZPAutoHideButton*)m_lstAutoHideButtons.GetNext(pos))->GetAutoHideWindow();
        if (pPane != NULL)
            panes.push_back(pPane->GetSafeHwnd());
    }
    CRAZPSenderGuard guard(this);
    for (HWND hwndPane : panes)
    {
        CRAZPDockingControlBar* pPane =
            (CRAZPDockingControlBar*)RAZPLiveWindowOfClass(hwndPane, RUNTIME_CLASS(CRAZPDockingControlBar));
        CRAZPAutoHideButton* pButton = pPane != NULL ? FindButton(pPane) : NULL;
        if (pButton != NULL && !RAZPNotify(guard, [&] { pButton->UnSetAutoHide(pFirstBarInGroup); }))
            return;
    }
}

int CRAZPAutoHideToolBar::GetVisibleButtonsCount() const
{
    int nCount = 0;
    for (POSITION pos = m_lstAutoHideButtons.GetHeadPosition(); pos != NULL;)
        if (((CRAZPAutoHideButton*)m_lstAutoHideButtons.GetNext(pos))->IsVisible())
            nCount++;
    return nCount;
}

CRAZPAutoHideButton* CRAZPAutoHideToolBar::FindButton(CRAZPDockingControlBar* pAutoHideWnd) const
{
    for (POSITION pos = m_lstAutoHideButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPAutoHideButton* pButton = (CRAZPAutoHideButton*)m_lstAutoHideButtons.GetNext(pos);
        if (pButton->GetAutoHideWindow() == pAutoHideWnd)
            return pButton;
    }
    return NULL;
}

// The first pass tests only top buttons, the second every visible one. DoPaint draws the top
// button last, so where two buttons overlap the hit goes to the one seen in front.
CRAZPAutoHideButton* CRAZPAutoHideToolBar::ButtonFromPoint(CPoint pt) const
{
    for (int nPass = 0; nPass < 2; nPass++)
        for (POSITION pos = m_lstAutoHideButtons.GetHeadPosition(); pos != NULL;)
        {
            CRAZPAutoHideButton* pButton = (CRAZPAutoHideButton*)m_lstAutoHideButtons.GetNext(pos);
            if (!pButton->IsVisible() || (nPass == 0 && !pButton->IsTop()))
                continue;
            if (pButton->GetRect().PtInRect(pt))
                return pButton;
        }
    return NULL;
}

CRAZPDockingControlBar* CRAZPAutoHideToolBar::GetFirstPane() const
{
    if (m_lstAutoHideButtons.IsEmpty())
        return NULL;
    return ((CRAZPAutoHideButton*)m_lstAutoHideButtons.GetHead())->GetAutoHideWindow();
}

BOOL CRAZPAutoHideToolBar::SetButtonVisible(CRAZPDockingControlBar* pAutoHideWnd, BOOL bShow)
{
    CRAZPAutoHideButton* pButton = FindButton(pAutoHideWnd);
    if (pButton == NULL)
        return FALSE;
    pButton->ShowButton(bShow);
    UpdateVisibility();
    return TRUE;
}

void CRAZPAutoHideToolBar::UpdateVisibility()
{
    CRAZPDockBar* pDockBar = GetParentDockBar();
    if (pDockBar == NULL)
        return;
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (GetVisibleButtonsCount() > 0)
    {
        if (!bVisible)
            pDockBar->ShowControlBarInRow(this, TRUE, FALSE, FALSE);
    }
    else
        pDockBar->ShowControlBarInRow(this, FALSE, FALSE, FALSE);
}

// A pane's pointers are cleared only while they still name the button being deleted; a pane that
// has moved on to another button keeps its new links.
void CRAZPAutoHideToolBar::RemoveAllButtons()
{
    while (!m_lstAutoHideButtons.IsEmpty())
    {
        CRAZPAutoHideButton* pButton = (CRAZPAutoHideButton*)m_lstAutoHideButtons.RemoveHead();
        CRAZPDockingControlBar* pPane = pButton->GetAutoHideWindow();
        if (pPane != NULL && pPane->m_pAutoHideButton == pButton)
        {
            pPane->m_pAutoHideButton = NULL;
            pPane->m_pAutoHideBar = NULL;
        }
        delete pButton;
    }
    m_pHighlightedButton = NULL;
}

// Not a pure query: it also resizes the window to the last button's size, which CalcFixedSize
// later reads back from the window.
CSize CRAZPAutoHideToolBar::CalcBarSize(int, BOOL)
{
    if (m_lstAutoHideButtons.IsEmpty())
        return CSize(0, 0);
    const CSize size = ((CRAZPAutoHideButton*)m_lstAutoHideButtons.GetTail())->GetSize();
    if (GetSafeHwnd() != NULL)
        SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

CSize CRAZPAutoHideToolBar::CalcFixedSize(BOOL, BOOL)
{
    CRect rectWnd(0, 0, 0, 0);
    if (GetSafeHwnd() != NULL)
        GetWindowRect(rectWnd);
    return rectWnd.Size();
}

// The other toolbars of the group get FALSE and return right after the base call, so the calls do
// not go round in circles. The rows are laid out once, after the flags are settled.
void CRAZPAutoHideToolBar::SetActiveInGroup(BOOL bActive)
{
    CRAZPControlBar::SetActiveInGroup(bActive);
    if (!bActive)
        return;
    CRAZPDockBarRow* pRow = GetDockBarRow();
    if (pRow != NULL)
    {
        CObList lstGroup;
        pRow->GetBarGroup(this, lstGroup);
        for (POSITION pos = lstGroup.GetHeadPosition(); pos != NULL;)
        {
            CRAZPControlBar* pBar = (CRAZPControlBar*)lstGroup.GetNext(pos);
            if (pBar != this)
                pBar->SetActiveInGroup(FALSE);
        }
    }
    CRAZPDockBar* pDockBar = GetParentDockBar();
    if (pDockBar != NULL)
    {
        CRect rectEmpty(0, 0, 0, 0);
        pDockBar->AdjustRowsToRect(rectEmpty);
    }
}

void CRAZPAutoHideToolBar::DoPaint(CDC* pDC)
{
    CRAZPControlBar::DoPaint(pDC);
    CRAZPAutoHideButton* pTopButton = NULL;
    for (POSITION pos = m_lstAutoHideButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPAutoHideButton* pButton = (CRAZPAutoHideButton*)m_lstAutoHideButtons.GetNext(pos);
        if (!pButton->IsVisible())
            continue;
        if (pButton->IsTop())
            pTopButton = pButton;
        else
            pButton->OnDraw(pDC);
    }
    if (pTopButton != NULL)
        pTopButton->OnDraw(pDC);
}

void CRAZPAutoHideToolBar::OnPaint()
{
    CPaintDC dc(this);
    CRAZPMemDC memDC(dc, this);
    DoPaint(&memDC.GetDC());
}

// The pending flag keeps further moves from restarting the delay: with 400 ms, a move 300 ms after
// the first leaves 100 ms to wait. Which button the pointer is on by then is decided in OnTimer.
void CRAZPAutoHideToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CRAZPAutoHideButton* pButton = ButtonFromPoint(point);
    if (pButton != NULL && !m_bReadyToDisplayAHWnd)
    {
        CRAZPDockingControlBar* pPane = pButton->GetAutoHideWindow();
        if (pPane != NULL && (pPane->GetStyle() & WS_VISIBLE) == 0)
        {
            m_bReadyToDisplayAHWnd = TRUE;
            if (m_nDisplayAHWndTimerID != 0)
                KillTimer(m_nDisplayAHWndTimerID);
            m_nDisplayAHWndTimerID = SetTimer(kHoverTimer, s_nHoverDelay, NULL);
        }
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CRAZPAutoHideToolBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHoverTimer)
    {
        CRAZPControlBar::OnTimer(nIDEvent);
        return;
    }
    // A window timer repeats until it is killed; the hover needs it once.
    KillTimer(kHoverTimer);
    m_nDisplayAHWndTimerID = 0;
    CPoint pt;
    // present state: the hover timer asks where the cursor rests now
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    CRAZPAutoHideButton* pButton = ButtonFromPoint(pt);
    CRect rectClient;
    GetClientRect(rectClient);
    // A cursor that has left the client area drops the hover, even if a button's rectangle would
    // still contain the point.
    if (!rectClient.PtInRect(pt))
        pButton = NULL;
    const BOOL bPending = m_bReadyToDisplayAHWnd;
    m_bReadyToDisplayAHWnd = FALSE;
    if (pButton != NULL && bPending)
    {
        CRAZPDockingControlBar* pPane = pButton->GetAutoHideWindow();
        if (pPane != NULL && (pPane->GetStyle() & WS_VISIBLE) == 0)
            pButton->ShowAttachedWindow(TRUE);  // last act: nothing of the toolbar is read after it
    }
}

void CRAZPAutoHideToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRAZPAutoHideButton* pButton = ButtonFromPoint(point);
    CRAZPDockingControlBar* pPane = pButton != NULL ? pButton->GetAutoHideWindow() : NULL;
    if (pPane != NULL)
    {
        // The pane takes the focus, which shows it at once: a hover still
        // waiting for its delay has nothing left to do. The focus change runs
        // the handlers of the windows that lose and take it, which may close
        // the pane (and with it this toolbar).
        CRAZPSenderGuard guard(this);
        // The pane is watched as well as the toolbar, because both are used again after the focus
        // change.
        guard.Watch(pPane);
        if (!RAZPNotify(guard, [&] { pPane->SetFocus(); }))
            return;
        if (pPane->IsAutoHideMode() && (pPane->GetStyle() & WS_VISIBLE) == 0)
        {
            if (m_nDisplayAHWndTimerID != 0)
                KillTimer(m_nDisplayAHWndTimerID);
            m_nDisplayAHWndTimerID = 0;
            m_bReadyToDisplayAHWnd = FALSE;
            if (!RAZPNotify(guard, [&] { pButton->ShowAttachedWindow(TRUE); }))
                return;
        }
    }
    CRAZPControlBar::OnLButtonDown(nFlags, point);
}

// The timer is killed first, while the window handle is still attached. The object deletes itself
// here, so it must come from the heap, and its destructor then frees the remaining buttons.
void CRAZPAutoHideToolBar::OnNcDestroy()
{
    if (m_nDisplayAHWndTimerID != 0)
        KillTimer(m_nDisplayAHWndTimerID);
    m_nDisplayAHWndTimerID = 0;
    CRAZPControlBar::OnNcDestroy();
    delete this;
}
