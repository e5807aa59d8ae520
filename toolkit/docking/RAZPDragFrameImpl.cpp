// Drag outline of a standard drag (see RAZPDragFrameImpl.h).
#include "RAZPDragFrameImpl.h"
#include "RAZPControlBar.h"
#include "RAZPDockManager.h"
#include "RAZPDockingState.h"
#include "RAZPFrameList.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPDummyDockingControlBar.h"
#include "RAZPBaseTabWnd.h"
#include <cstdlib>

// Shows where a dragged bar would land, as an inverted outline on the desktop, a temporary tab in
// the target pane, or the place marker while smart docking runs. Init binds the window and its
// dock manager, MoveDragFrame then works out the target for each cursor position and picks the
// form of feedback, and EndDrawDragFrame takes it away and notes the final target.
// m_nInsertedTabID tells whether a tab preview is up and m_bDragStarted whether an outline is; the
// drawing steps rely on both, because an outline is erased by drawing it a second time. Target
// panes are held as window handles and looked up at use.
BEGIN_MESSAGE_MAP(CRAZPDummyDockingControlBar, CRAZPDockingControlBar)
END_MESSAGE_MAP()

CRAZPDragFrameImpl::CRAZPDragFrameImpl()
    : m_ptOrigin(0, 0), m_bDragStarted(FALSE),
      m_nCurrentWidth(g_razpGlobalData.nDragFrameThicknessFloat), m_pDockManager(NULL),
      m_pDraggedWnd(NULL), m_hFinalTargetBar(NULL), m_hOldTargetBar(NULL), m_bDockToTab(FALSE), m_bDropping(FALSE),
      m_nInsertedTabID(-1), m_hTargetBar(NULL), m_pDummyBar(NULL)
{
    // An empty m_rectDrag marks a drag whose outline has not been placed yet; MoveDragFrame builds
    // the first rectangle when it sees this.
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
}

CRAZPDragFrameImpl::~CRAZPDragFrameImpl()
{
    // The member is cleared before the window is destroyed, so code that runs during DestroyWindow
    // and reads m_pDummyBar finds NULL and not a half-destroyed pane.
    CRAZPDummyDockingControlBar* pDummy = m_pDummyBar;
    m_pDummyBar = NULL;
    if (pDummy == NULL)
        return;
    // last act: the placeholder is this object's alone; only it is deleted after
    if (::IsWindow(pDummy->GetSafeHwnd()))
        pDummy->DestroyWindow();
    delete pDummy;
}

namespace {
// Turns a stored handle back into a pane at the moment of use. The plain cast holds only as long
// as the lookup gives back nothing but objects of the class passed to it.
CRAZPDockingControlBar* LivePane(HWND hwnd)
{
    return (CRAZPDockingControlBar*)RAZPLiveWindowOfClass(hwnd, RUNTIME_CLASS(CRAZPDockingControlBar));
}
}  // namespace

// Has a value between EndDrawDragFrame(TRUE) and the next MoveDragFrame, which clears the handle
// first thing.
CRAZPDockingControlBar* CRAZPDragFrameImpl::FinalTargetBar() const
{
    return LivePane(m_hFinalTargetBar);
}

CRAZPDockingControlBar* CRAZPDragFrameImpl::OldTargetBar() const
{
    return LivePane(m_hOldTargetBar);
}

CRAZPDockingControlBar* CRAZPDragFrameImpl::TargetBar() const
{
    return LivePane(m_hTargetBar);
}

// Makes the placeholder if there is none and may be called repeatedly. It can leave m_pDummyBar
// NULL when there is no dragged window, no parent or no window, so callers test the member
// afterwards.
void CRAZPDragFrameImpl::CreateDummyBar()
{
    if (m_pDummyBar != NULL && !::IsWindow(m_pDummyBar->GetSafeHwnd()))
    {
        // Its window went with a tabbed bar that held it.
        delete m_pDummyBar;
        m_pDummyBar = NULL;
    }
    if (m_pDummyBar != NULL || m_pDraggedWnd == NULL)
        return;
    // The parent is the active in-place frame if it has a window, else the top-level frame of the
    // dragged window, else the main window.
    CWnd* pParent = g_pActiveInPlaceFrame;
    if (pParent == NULL || pParent->GetSafeHwnd() == NULL)
        pParent = m_pDraggedWnd->GetTopLevelFrame();
    if (pParent == NULL)
        pParent = AfxGetMainWnd();
    if (pParent == NULL)
        return;
    m_pDummyBar = new CRAZPDummyDockingControlBar;
    // Created without WS_VISIBLE and with an empty rectangle, so nothing appears on the screen
    // until a tab window takes the pane in.
    if (!m_pDummyBar->Create(_T(""), pParent, CRect(0, 0, 0, 0), FALSE, (UINT)-2, WS_CHILD,
                             RAZP_CBRS_REGULAR_TABS, RAZP_DOCK_FLAGS_DEFAULT))
    {
        // Dropping the object after a failed Create lets the next call try again from the start.
        delete m_pDummyBar;
        m_pDummyBar = NULL;
    }
}

// Tells whether the pane has a tab strip that can take a real tab. With IsHideSingleTab one
// visible tab is not enough: 1 gives FALSE and 2 gives TRUE, while without it 1 already gives
// TRUE. ShowTabPreview and MoveDragFrame cast the pane to CRAZPBaseTabbedBar on the strength of a
// TRUE answer.
BOOL CRAZPDragFrameImpl::TakesRealPreview(CRAZPDockingControlBar* pBar) const
{
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pBar);
    if (pTabbed == NULL)
        return FALSE;
    const int nVisible = pTabbed->GetVisibleTabsNum();
    return pTabbed->IsHideSingleTab() ? nVisible > 1 : nVisible > 0;
}

void CRAZPDragFrameImpl::ShowTabPreview(CRAZPDockingControlBar* pBar)
{
    if (pBar == NULL)
        return;
    if (TakesRealPreview(pBar))
    {
        m_hTargetBar = pBar->GetSafeHwnd();
        // TRUE for bFirstTime keeps PlaceTabPreview from erasing a desktop outline first.
        PlaceTabPreview((CRAZPBaseTabbedBar*)pBar, TRUE);
        return;
    }
    if (m_nInsertedTabID == -1)
    {
        DrawFrameTab(pBar, FALSE);
        m_hTargetBar = pBar->GetSafeHwnd();
        m_hOldTargetBar = pBar->GetSafeHwnd();
        // For the drawn outline the 1 is merely a mark that a preview is up, not the index of a
        // tab.
        m_nInsertedTabID = 1;
    }
}

void CRAZPDragFrameImpl::PlaceTabPreview(CRAZPBaseTabbedBar* pTabbedBar, BOOL bFirstTime)
{
    // One preview at a time: while an index is set, further calls for the same drag change nothing
    // until RemoveTabPreview sets it back to -1.
    if (m_nInsertedTabID != -1 || pTabbedBar == NULL || pTabbedBar->GetTabWnd() == NULL)
        return;
    // The outline has to go before the tab appears, since it is erased by inverting the same
    // pixels again. FALSE keeps m_rectDrag, so the outline can come back when the cursor leaves
    // the tab.
    if (!bFirstTime)
        EndDrawDragFrame(FALSE);
    CString strLabel;
    CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, m_pDraggedWnd);
    // A floating frame with a single visible bar lends the tab that bar's title; otherwise the
    // title of the dragged window itself is used.
    CWnd* pLabelled = pMiniFrame != NULL && pMiniFrame->GetSingleVisibleBar() != NULL
                          ? pMiniFrame->GetSingleVisibleBar()
                          : m_pDraggedWnd;
    if (pLabelled != NULL)
        pLabelled->GetWindowText(strLabel);
    CreateDummyBar();
    if (m_pDummyBar == NULL)
        return;
    CRAZPBaseTabWnd* pTabWnd = pTabbedBar->GetTabWnd();
    const int nTab = pTabWnd->AddTab(m_pDummyBar, strLabel, (UINT)-1, TRUE);
    // On failure m_nInsertedTabID stays -1, so the next move over this pane tries again.
    if (nTab < 0)
        return;
    if (m_pDockManager != NULL && m_pDockManager->IsSmartDockingStarted() && m_pDraggedWnd != NULL)
        m_pDraggedWnd->ShowWindow(SW_HIDE);
    m_nInsertedTabID = pTabWnd->GetTabFromHwnd(m_pDummyBar->GetSafeHwnd());
    m_hOldTargetBar = pTabbedBar->GetSafeHwnd();
}

// Undoes either form of preview: a placeholder is taken out of the tab window and handed back to
// the frame, a drawn outline is drawn once more to erase it. Without a preview it does nothing.
// The tab change can run foreign handlers, so members may be used after it only once the guards
// have been asked.
void CRAZPDragFrameImpl::RemoveTabPreview(CRAZPDockingControlBar* pBar)
{
    if (pBar == NULL)
        pBar = OldTargetBar();
    if (m_nInsertedTabID == -1)
        return;
    const BOOL bSmart = m_pDockManager != NULL && m_pDockManager->IsSmartDockingStarted();
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pBar);
    if (pTabbed != NULL && pTabbed->GetTabWnd() != NULL)
    {
        if (m_pDummyBar != NULL && m_pDummyBar->GetSafeHwnd() != NULL)
        {
            m_pDummyBar->ShowWindow(SW_HIDE);
            // Outside smart docking the update lock is lifted while the tab goes, so that the
            // strip can repaint, and is taken again afterwards because the drag continues to draw
            // on the desktop.
            if (!bSmart && m_pDockManager != NULL)
                m_pDockManager->LockUpdate(FALSE);
            CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
            // The index is checked against the placeholder before use; if the tabs have shifted
            // meanwhile, no other pane's tab is removed by mistake.
            if (pTabWnd->GetTabWnd(m_nInsertedTabID) == m_pDummyBar)
            {
                // At a drop the docked pane's tab lays out and paints the
                // strip once; the strip without the preview never shows.
                // The tab change's handlers may close the tabbed bar, or the
                // dragged window that holds this object.
                CRAZPSenderGuard guardOwner(m_pDraggedWnd);
                // Two guards answer two questions. This one fails if the dragged window, the
                // tabbed bar or the placeholder has gone; guardOwner, which watches the dragged
                // window alone, then tells whether this object still exists.
                CRAZPSenderGuard guard(m_pDraggedWnd);
                guard.Watch(pTabbed).Watch(m_pDummyBar);
                if (!RAZPNotify(guard, [&] { pTabWnd->RemoveTab(m_nInsertedTabID, !m_bDropping); }))
                {
                    // The dragged window holds this object as a member, so once it has gone not
                    // even a member may be reset.
                    if (!guardOwner.Lived())
                        return;
                    if (!bSmart && m_pDockManager != NULL)
                        m_pDockManager->LockUpdate(TRUE);
                    // The object itself still stands but the bar or the placeholder has gone, so
                    // the preview is just forgotten. CreateDummyBar deletes a placeholder left
                    // without a window when it is next called.
                    m_nInsertedTabID = -1;
                    m_hOldTargetBar = NULL;
                    return;
                }
                // Back to the frame, so that it outlives the tabbed bar.
                CWnd* pFrame = pTabbed->GetTopLevelFrame();
                if (pFrame != NULL)
                    m_pDummyBar->SetParent(pFrame);
            }
            if (!bSmart && m_pDockManager != NULL)
                m_pDockManager->LockUpdate(TRUE);
        }
    }
    else if (pBar != NULL)
        DrawFrameTab(pBar, TRUE);
    if (bSmart && m_pDraggedWnd != NULL && !m_bDropping)
        m_pDraggedWnd->ShowWindow(SW_SHOWNOACTIVATE);
    m_nInsertedTabID = -1;
    m_hOldTargetBar = NULL;
}

// Draws a body with a small tab attached, or erases it by the same calls. Take a pane of
// (0,0)-(200,150), w 3, h 20 and tabs at the bottom: the tab is (10,130)-(50,150) and the body
// (0,0)-(200,130). The joint (13,127)-(47,133) inverts the two borders between them a second time,
// which removes them and leaves one open shape.
void CRAZPDragFrameImpl::DrawFrameTab(CRAZPDockingControlBar* pBar, BOOL bErase)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    CRect rectWnd;
    pBar->GetWindowRect(rectWnd);
    const int w = g_razpGlobalData.nDragFrameThicknessDock;
    const int h = g_razpGlobalData.nTextHeightHorz;
    const BOOL bTop = CRAZPTabbedControlBar::s_bTabsOnTop;
    CRect rectTab(rectWnd.left + 10, 0, rectWnd.left + 50, 0);
    // Keeps the tab inside a narrow pane: at a width of 45 and w 3 the right edge moves from 50 to
    // 38.
    if (rectTab.right >= rectWnd.right)
        rectTab.right = rectWnd.right - w - 4;
    CRect rectBody = rectWnd;
    int nJoint;
    if (bTop)
    {
        rectTab.top = rectWnd.top;
        rectTab.bottom = rectWnd.top + h;
        rectBody.top = rectTab.bottom;
        nJoint = rectTab.bottom;
    }
    else
    {
        rectTab.top = rectWnd.bottom - h;
        rectTab.bottom = rectWnd.bottom;
        rectBody.bottom = rectTab.top;
        nJoint = rectTab.top;
    }
    const BOOL bSmart = m_pDockManager != NULL && m_pDockManager->IsSmartDockingStarted();
    if (bSmart)
    {
        if (bErase)
            m_pDockManager->m_pSDManager->HidePlaceMarker();
        else
            m_pDockManager->m_pSDManager->ShowTabbedPlaceMarker(rectBody, 10, rectTab.Width(), h);
        return;
    }
    const CRect rectJoint(rectTab.left + w, nJoint - w, rectTab.right - w, nJoint + w);
    CWnd* pDesktop = CWnd::GetDesktopWindow();
    // DCX_LOCKWINDOWUPDATE lets this drawing through while window updates are locked for the drag.
    CDC* pDC = pDesktop->GetDCEx(NULL, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (pDC == NULL)
        return;
    const CSize size(w, w);
    pDC->DrawDragRect(rectTab, size, NULL, size);
    pDC->DrawDragRect(rectBody, size, NULL, size);
    pDC->DrawDragRect(rectJoint, size, NULL, size);
    pDesktop->ReleaseDC(pDC);
    m_bDragStarted = !bErase;
}

void CRAZPDragFrameImpl::Init(CWnd* pDraggedWnd)
{
    m_pDraggedWnd = pDraggedWnd;
    m_pDockManager = NULL;
    if (pDraggedWnd == NULL)
        return;
    if (pDraggedWnd->IsKindOf(RUNTIME_CLASS(CRAZPMiniFrameWnd)))
    {
        m_pDockManager = g_razpGlobalUtils.GetDockManager(pDraggedWnd);
        return;
    }
    CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pDraggedWnd);
    if (pBar == NULL)
        return;
    // A bar in a floating frame gets its manager by way of that frame; any other bar by way of its
    // dock site.
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
    if (pMiniFrame != NULL)
        m_pDockManager = g_razpGlobalUtils.GetDockManager(pMiniFrame);
    else
        m_pDockManager = g_razpGlobalUtils.GetDockManager(pBar->GetDockSite());
}

// Forgets the state without drawing anything. An outline or tab still on the screen has to be
// ended first, as its rectangle and index are lost here.
void CRAZPDragFrameImpl::Reset()
{
    m_ptOrigin = CPoint(-1, -1);
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
    m_bDragStarted = FALSE;
    m_hFinalTargetBar = NULL;
    m_hOldTargetBar = NULL;
    m_bDockToTab = FALSE;
    m_nInsertedTabID = -1;
}

void CRAZPDragFrameImpl::DrawFrame(const CRect& rectNew, const CRect& rectOld, BOOL bFirstTime,
                                   int nNewWidth, int nOldWidth)
{
    // With smart docking the place marker shows the rectangle instead.
    if (m_pDockManager != NULL && m_pDockManager->IsSmartDockingStarted())
    {
        m_pDockManager->m_pSDManager->ShowPlaceMarker(rectNew);
        return;
    }
    CWnd* pDesktop = CWnd::GetDesktopWindow();
    CDC* pDC = pDesktop->GetDCEx(NULL, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (pDC == NULL)
        return;
    // One call erases the old rectangle and draws the new one. The old rectangle and width must
    // match exactly what is on the screen, or traces remain; on the first draw NULL says there is
    // nothing to erase.
    pDC->DrawDragRect(rectNew, CSize(nNewWidth, nNewWidth), bFirstTime ? NULL : (LPCRECT)rectOld,
                      CSize(nOldWidth, nOldWidth));
    pDesktop->ReleaseDC(pDC);
}

// Runs one step of the drag: find the target, swap or place a tab preview, else move the outline.
// It needs Init to have found a dock manager and returns at once without one.
void CRAZPDragFrameImpl::MoveDragFrame(BOOL bForce)
{
    m_hFinalTargetBar = NULL;
    if (m_pDraggedWnd == NULL || m_pDockManager == NULL)
        return;
    CreateDummyBar();

    CPoint ptCursor;
    RAZPGetDragCursorPos(&ptCursor);
    const int dx = ptCursor.x - m_ptOrigin.x;
    const int dy = ptCursor.y - m_ptOrigin.y;
    const CSize sizeDrag = RAZPGetDragThreshold();
    // A move is skipped only if both distances are below the threshold: with 4 by 4, (3,2) is
    // skipped but (3,5) is not. m_ptOrigin stays put on a skip, so small moves add up. The first
    // outline is exempt.
    if (std::abs(dx) < sizeDrag.cx && std::abs(dy) < sizeDrag.cy && !m_rectDrag.IsRectEmpty() && !bForce)
        return;

    m_bDragStarted = TRUE;
    // Smart docking draws no outline on the desktop, so nothing is locked.
    const BOOL bSmartDocking = m_pDockManager->IsSmartDockingStarted();
    if (!bSmartDocking)
        m_pDockManager->LockUpdate(TRUE);
    // Taken before anything below changes the members, since this is the rectangle now on the
    // screen and the one to erase.
    const CRect rectOld = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
    BOOL bFirstTime = m_rectDrag.IsRectEmpty();
    if (bFirstTime)
    {
        m_pDraggedWnd->GetWindowRect(m_rectDrag);
        CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, m_pDraggedWnd);
        if (pBar != NULL && !pBar->IsFloating())
        {
            // A docked bar is outlined at the size it last had when floating. If the cursor then
            // falls outside, the outline slides sideways until its left edge is 5 pixels left of
            // the cursor: with the cursor at x 400, left becomes 395.
            const CRect rectFloat = pBar->GetRecentDockInfo().m_rectLastFloating;
            m_rectDrag.right = m_rectDrag.left + rectFloat.Width();
            m_rectDrag.bottom = m_rectDrag.top + rectFloat.Height();
            if (!m_rectDrag.PtInRect(m_ptOrigin))
                m_rectDrag.OffsetRect(m_ptOrigin.x - 5 - m_rectDrag.left, 0);
        }
    }

    // Where the bar would dock: beside a pane, at a side of the frame or as
    // a tab of the pane under the cursor.
    // A target that ended meanwhile is NULL here: its preview went with it.
    const BOOL bHadTarget = m_hTargetBar != NULL;
    CRAZPDockingControlBar* pOldTarget = TargetBar();
    CRAZPDockingControlBar* pTarget = NULL;
    CRect rectExpected;
    BOOL bDrawTab = FALSE;
    m_pDockManager->CalcExpectedDockedRect(m_pDraggedWnd, ptCursor, rectExpected, bDrawTab, &pTarget);
    m_hTargetBar = pTarget != NULL ? pTarget->GetSafeHwnd() : NULL;

    // A preview goes when its pane has ended, when another pane is the target, or when the same
    // pane would no longer take the bar as a tab.
    if (bHadTarget && m_nInsertedTabID != -1 && (pOldTarget == NULL || pOldTarget != pTarget || !bDrawTab))
    {
        RemoveTabPreview(pOldTarget);
        // No free outline is on the screen after a tab preview, so the next drawing must not try
        // to erase one.
        bFirstTime = TRUE;
    }
    CRAZPControlBar* pDraggedBar = DYNAMIC_DOWNCAST(CRAZPControlBar, m_pDraggedWnd);
    const BOOL bCanBeTabbed =
        m_pDraggedWnd->IsKindOf(RUNTIME_CLASS(CRAZPMiniFrameWnd)) || (pDraggedBar != NULL && pDraggedBar->CanBeTabbed());
    if (pTarget != NULL && bCanBeTabbed && bDrawTab)
    {
        if (TakesRealPreview(pTarget))
        {
            PlaceTabPreview((CRAZPBaseTabbedBar*)pTarget, bFirstTime);
            return;
        }
        if (m_nInsertedTabID == -1)
        {
            if (!bFirstTime)
                EndDrawDragFrame(FALSE);
            DrawFrameTab(pTarget, FALSE);
            m_hOldTargetBar = m_hTargetBar;
            m_nInsertedTabID = 1;
        }
        return;
    }

    // The tab cases return above without touching m_ptOrigin or m_rectDrag. The first move after
    // leaving a tab therefore shifts the outline by the whole distance travelled meanwhile.
    m_rectDrag.OffsetRect(dx, dy);
    m_ptOrigin = ptCursor;
    m_rectExpectedDocked = rectExpected;
    const int nNewWidth = m_rectExpectedDocked.IsRectEmpty()
                              ? g_razpGlobalData.nDragFrameThicknessFloat
                              : g_razpGlobalData.nDragFrameThicknessDock;
    // If the cursor has slipped off the free outline, it is centred under it with the top 5 pixels
    // above: for a width of 200 and a cursor at (500,300), left is 400 and top 295.
    if (m_rectExpectedDocked.IsRectEmpty() && !m_rectDrag.PtInRect(ptCursor))
        m_rectDrag.OffsetRect(ptCursor.x - m_rectDrag.Width() / 2 - m_rectDrag.left,
                              ptCursor.y - 5 - m_rectDrag.top);
    const CRect rectNew = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
    // During smart docking the dragged window itself shows the free position; only a docking
    // rectangle needs the marker.
    if (bSmartDocking && m_rectExpectedDocked.IsRectEmpty())
        return;
    DrawFrame(rectNew, rectOld, bFirstTime, nNewWidth, m_nCurrentWidth);
    // Stored after DrawFrame, which needed the former width to erase the old border.
    m_nCurrentWidth = nNewWidth;
    m_bDragStarted = TRUE;
}

// Takes the feedback off the screen. With FALSE the rectangles and the target stay, as
// PlaceTabPreview needs in the middle of a drag; with TRUE the drag is over and the target moves
// on to m_hFinalTargetBar.
void CRAZPDragFrameImpl::EndDrawDragFrame(BOOL bClearInternalRects)
{
    if (m_pDockManager == NULL)
        return;
    const BOOL bSmartDocking = m_pDockManager->IsSmartDockingStarted();
    if (bSmartDocking)
        m_pDockManager->m_pSDManager->HidePlaceMarker();
    // Said anew at each end: a drag that did not dock (cancelled, or let go
    // where nothing took the bar) leaves nothing for the next one.
    m_bDockToTab = m_nInsertedTabID != -1;
    // Drawing the same rectangle at the same width inverts it away. Under a tab preview the free
    // outline has already been erased, and drawing it here would make it appear again.
    if (!m_bDockToTab && !bSmartDocking && m_bDragStarted)
    {
        const CRect rect = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
        CWnd* pDesktop = CWnd::GetDesktopWindow();
        CDC* pDC = pDesktop->GetDCEx(NULL, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
        if (pDC != NULL)
        {
            pDC->DrawDragRect(rect, CSize(m_nCurrentWidth, m_nCurrentWidth), NULL,
                              CSize(m_nCurrentWidth, m_nCurrentWidth));
            pDesktop->ReleaseDC(pDC);
        }
    }
    if (bClearInternalRects)
    {
        // The placeholder goes; a tab-shaped outline is erased.
        RemoveTabPreview(NULL);
        m_rectDrag.SetRectEmpty();
        m_rectExpectedDocked.SetRectEmpty();
        m_hFinalTargetBar = m_hTargetBar;
        m_hTargetBar = NULL;
    }
    if (m_bDragStarted && !bSmartDocking)
        m_pDockManager->LockUpdate(FALSE);
    m_bDragStarted = FALSE;
}
