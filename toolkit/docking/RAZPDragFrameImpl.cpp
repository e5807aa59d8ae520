// Drag outline of a standard drag (see RAZPDragFrameImpl.h).
#include "RAZPDragFrameImpl.h"
#include "RAZPControlBar.h"
#include "RAZPDockManager.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPSmartDockingManager.h"
#include <cstdlib>

namespace {
// System drag thresholds, read once.
const int g_cxDrag = ::GetSystemMetrics(SM_CXDRAG);
const int g_cyDrag = ::GetSystemMetrics(SM_CYDRAG);
}  // namespace

CRAZPDragFrameImpl::CRAZPDragFrameImpl()
    : m_ptOrigin(0, 0), m_bDragStarted(FALSE),
      m_nCurrentWidth(g_razpGlobalData.nDragFrameThicknessFloat), m_pDockManager(NULL),
      m_pDraggedWnd(NULL)
{
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
}

CRAZPDragFrameImpl::~CRAZPDragFrameImpl()
{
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
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
    if (pMiniFrame != NULL)
        m_pDockManager = g_razpGlobalUtils.GetDockManager(pMiniFrame);
    else
        m_pDockManager = g_razpGlobalUtils.GetDockManager(pBar->GetDockSite());
}

void CRAZPDragFrameImpl::Reset()
{
    m_ptOrigin = CPoint(-1, -1);
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
    m_bDragStarted = FALSE;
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
    pDC->DrawDragRect(rectNew, CSize(nNewWidth, nNewWidth), bFirstTime ? NULL : (LPCRECT)rectOld,
                      CSize(nOldWidth, nOldWidth));
    pDesktop->ReleaseDC(pDC);
}

void CRAZPDragFrameImpl::MoveDragFrame(BOOL bForce)
{
    if (m_pDraggedWnd == NULL || m_pDockManager == NULL)
        return;

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    const int dx = ptCursor.x - m_ptOrigin.x;
    const int dy = ptCursor.y - m_ptOrigin.y;
    if (std::abs(dx) < g_cxDrag && std::abs(dy) < g_cyDrag && !m_rectDrag.IsRectEmpty() && !bForce)
        return;

    m_bDragStarted = TRUE;
    // Smart docking draws no outline on the desktop, so nothing is locked.
    const BOOL bSmartDocking = m_pDockManager->IsSmartDockingStarted();
    if (!bSmartDocking)
        m_pDockManager->LockUpdate(TRUE);
    const CRect rectOld = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
    const BOOL bFirstTime = m_rectDrag.IsRectEmpty();
    if (bFirstTime)
    {
        m_pDraggedWnd->GetWindowRect(m_rectDrag);
        CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, m_pDraggedWnd);
        if (pBar != NULL && !pBar->IsFloating())
        {
            const CRect rectFloat = pBar->GetRecentDockInfo().m_rectLastFloating;
            m_rectDrag.right = m_rectDrag.left + rectFloat.Width();
            m_rectDrag.bottom = m_rectDrag.top + rectFloat.Height();
            if (!m_rectDrag.PtInRect(m_ptOrigin))
                m_rectDrag.OffsetRect(m_ptOrigin.x - 5 - m_rectDrag.left, 0);
        }
    }

    // Where the bar would dock: beside a pane or at a side of the frame.
    CRect rectExpected;
    BOOL bDrawTab = FALSE;
    m_pDockManager->CalcExpectedDockedRect(m_pDraggedWnd, ptCursor, rectExpected, bDrawTab, NULL);

    m_rectDrag.OffsetRect(dx, dy);
    m_ptOrigin = ptCursor;
    m_rectExpectedDocked = rectExpected;
    const int nNewWidth = m_rectExpectedDocked.IsRectEmpty()
                              ? g_razpGlobalData.nDragFrameThicknessFloat
                              : g_razpGlobalData.nDragFrameThicknessDock;
    if (m_rectExpectedDocked.IsRectEmpty() && !m_rectDrag.PtInRect(ptCursor))
        m_rectDrag.OffsetRect(ptCursor.x - m_rectDrag.Width() / 2 - m_rectDrag.left,
                              ptCursor.y - 5 - m_rectDrag.top);
    const CRect rectNew = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
    if (bSmartDocking && m_rectExpectedDocked.IsRectEmpty())
        return;
    DrawFrame(rectNew, rectOld, bFirstTime, nNewWidth, m_nCurrentWidth);
    m_nCurrentWidth = nNewWidth;
}

void CRAZPDragFrameImpl::EndDrawDragFrame(BOOL bClearInternalRects)
{
    if (m_pDockManager == NULL)
        return;
    const BOOL bSmartDocking = m_pDockManager->IsSmartDockingStarted();
    if (bSmartDocking)
        m_pDockManager->m_pSDManager->HidePlaceMarker();
    else if (m_bDragStarted)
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
        m_rectDrag.SetRectEmpty();
        m_rectExpectedDocked.SetRectEmpty();
    }
    if (m_bDragStarted && !bSmartDocking)
        m_pDockManager->LockUpdate(FALSE);
    m_bDragStarted = FALSE;
}
