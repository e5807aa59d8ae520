// The outlook bar: creation with its outlook window, docking answers and the
// page that may not leave a single-page bar.
#include "RAZPOutlookBar.h"
#include "RAZPOutlookWnd.h"
#include "RAZPDockManager.h"
#include "RAZPGlobalUtils.h"
#include "RAZPGlobalData.h"

CRAZPToolBarImages g_outlookImages;

IMPLEMENT_DYNAMIC(CRAZPInplaceToolTipCtrl, CWnd)

IMPLEMENT_SERIAL(CRAZPOutlookBar, CRAZPBaseTabbedBar, 1)

BEGIN_MESSAGE_MAP(CRAZPOutlookBar, CRAZPBaseTabbedBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRAZPOutlookBar::CRAZPOutlookBar() : m_bToolbarMode(FALSE), m_pFontButtons(NULL)
{
}

CRAZPOutlookBar::~CRAZPOutlookBar()
{
    while (!m_lstCustomPages.IsEmpty())
        delete m_lstCustomPages.RemoveHead();
}

CRAZPOutlookWnd* CRAZPOutlookBar::GetOutlookWnd() const
{
    return DYNAMIC_DOWNCAST(CRAZPOutlookWnd, (CWnd*)m_pTabWnd);
}

BOOL CRAZPOutlookBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID,
                             DWORD dwStyle, DWORD, DWORD)
{
    if (!CRAZPDockingControlBar::Create(lpszCaption, pParentWnd, rect, FALSE, nID, dwStyle,
                                        RAZP_CBRS_OUTLOOK_TABS, RAZP_DOCK_FLAGS_DEFAULT))
        return FALSE;
    if (lpszCaption != NULL)
        m_strBarName = lpszCaption;
    return TRUE;
}

int CRAZPOutlookBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRAZPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRAZPOutlookWnd* pWnd = new CRAZPOutlookWnd;
    m_pTabWnd = pWnd;
    pWnd->m_bWrapDetachableWnds = TRUE;
    if (!pWnd->Create(CRect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy), this, 101))
    {
        delete pWnd;
        m_pTabWnd = NULL;
        return -1;
    }
    if (CanFloat())
        pWnd->SetTabAreaOption(TRUE);
    return 0;
}

void CRAZPOutlookBar::OnSize(UINT nType, int cx, int cy)
{
    CRAZPBaseTabbedBar::OnSize(nType, cx, cy);
    if (m_pTabWnd->GetSafeHwnd() != NULL)
    {
        CRect rect;
        GetClientRect(rect);
        m_pTabWnd->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CRAZPOutlookBar::CanAcceptBar(const CRAZPBaseControlBar* pBar) const
{
    if (pBar == NULL || m_bToolbarMode)
        return FALSE;
    if (CanFloat())
        return CRAZPDockingControlBar::CanAcceptBar(pBar);
    return RAZPIsKindOfClassName(pBar, "CRAZPOutlookBarDockingPane") ||
           RAZPIsKindOfClassName(pBar, "CRAZPOutlookBarPane") || pBar->IsKindOf(RUNTIME_CLASS(CRAZPOutlookBar));
}

void CRAZPOutlookBar::GetTabArea(CRect& rectTop, CRect& rectBottom) const
{
    rectTop.SetRectEmpty();
    rectBottom.SetRectEmpty();
    CRAZPOutlookWnd* pWnd = GetOutlookWnd();
    if (CanFloat())
    {
        if (pWnd != NULL)
            pWnd->GetTabArea(rectTop, rectBottom);
        return;
    }
    GetClientRect(rectTop);
    ClientToScreen(rectTop);
}

int CRAZPOutlookBar::HitTestForDocking(CPoint ptScreen, int nSensitivity)
{
    CRAZPOutlookWnd* pWnd = GetOutlookWnd();
    if (pWnd == NULL)
        return 0;
    if (pWnd->GetTabsNum() == 0 || pWnd->GetVisibleTabsNum() == 0)
        return 3;
    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);
    const int nHit = HitTest(ptClient, TRUE);
    CRect rectTop, rectBottom;
    GetTabArea(rectTop, rectBottom);
    if (!rectTop.IsRectEmpty())
        rectTop.bottom += nSensitivity;
    if (!rectBottom.IsRectEmpty())
        rectBottom.top -= nSensitivity;
    if (nHit == 2 || rectTop.PtInRect(ptScreen) || rectBottom.PtInRect(ptScreen))
        return 3;
    const int nAnswer = CRAZPDockingControlBar::HitTestForDocking(ptScreen, nSensitivity);
    return (!CanFloat() && nAnswer == 2) ? 0 : nAnswer;
}

BOOL CRAZPOutlookBar::FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide)
{
    CRAZPOutlookWnd* pWnd = GetOutlookWnd();
    if (pWnd == NULL || pWnd->GetTabsNum() < 2)
        return FALSE;
    return CRAZPBaseTabbedBar::FloatTab(pBar, nTabID, nMethod, bHide);
}
