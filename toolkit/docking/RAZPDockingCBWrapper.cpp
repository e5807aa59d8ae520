// The wrapper pane (see RAZPDockingCBWrapper.h).
#include "RAZPDockingCBWrapper.h"
#include "RAZPRegistry.h"
#include "RAZPNotify.h"
#include "RAZPDockingState.h"

// Lets a docking pane carry one other window in its client area. SetWrappedWnd makes that window a
// child of the pane and takes over a bar's alignment and visibility state, and OnSize then keeps
// it as large as the client area. The pane holds the pointer together with the window handle, and
// OnSize asks GetWrappedWnd for the pair to be checked first. SaveState and LoadState keep the
// title in the registry and leave the rest of the state to the base class.
IMPLEMENT_SERIAL(CRAZPDockingCBWrapper, CRAZPDockingControlBar, VERSIONABLE_SCHEMA | 2)

namespace
{
const LPCTSTR kWrapperSection = _T("RAZControlBars");
}

BEGIN_MESSAGE_MAP(CRAZPDockingCBWrapper, CRAZPDockingControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRAZPDockingCBWrapper::CRAZPDockingCBWrapper()
    : m_rectDefault(30, 30, 180, 180), m_dwEnabledAlignmentInit(CBRS_ALIGN_ANY), m_pWnd(NULL), m_hWrapped(NULL),
      m_bDeleteWithWindow(FALSE)
{
}

void CRAZPDockingCBWrapper::PostNcDestroy()
{
    CRAZPDockingControlBar::PostNcDestroy();
    // The flag is read after the base call, and no member may be touched once the delete has run.
    if (m_bDeleteWithWindow)
        delete this;
}

CRAZPDockingCBWrapper::~CRAZPDockingCBWrapper()
{
}

BOOL CRAZPDockingCBWrapper::SetWrappedWnd(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    // The parent changes before the pointer is stored, so GetWrappedWnd does not hand out the new
    // window while it is still moving.
    pWnd->SetParent(this);
    m_pWnd = pWnd;
    m_hWrapped = pWnd->GetSafeHwnd();

    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, pWnd);
    if (pBar == NULL)
        SetEnabledAlignment(m_dwEnabledAlignmentInit);
    else
    {
        SetEnabledAlignment(pBar->GetEnabledAlignment());
        m_bRecentVisibleState = pBar->GetRecentVisibleState();
        SetStateLoaded(pBar->WasStateLoaded());
        CRAZPControlBar* pControlBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pWnd);
        if (pControlBar != NULL)
            m_rectLoadedDocked = pControlBar->m_rectLoadedDocked;
    }
    if (GetSafeHwnd() != NULL)
    {
        CRect rect;
        GetClientRect(rect);
        pWnd->SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

CWnd* CRAZPDockingCBWrapper::GetWrappedWnd() const
{
    // A handle that no longer maps to this very object gives NULL instead of a stale pointer.
    return m_pWnd != NULL && RAZPIsPermanentWindow(m_hWrapped, m_pWnd) ? m_pWnd : NULL;
}

void CRAZPDockingCBWrapper::OnSize(UINT nType, int cx, int cy)
{
    // The row's hook may close the pane.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { CRAZPDockingControlBar::OnSize(nType, cx, cy); }))
        return;
    if (CWnd* pWnd = GetWrappedWnd())
        pWnd->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

CString CRAZPDockingCBWrapper::StateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    return BuildStateKey(kWrapperSection, _T("RAZPDockingCBWrapper"), lpszProfileName, nIndex, uiID,
                         (int)m_nID);
}

BOOL CRAZPDockingCBWrapper::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        if (pReg != NULL && pReg->CreateKey(StateKey(lpszProfileName, nIndex, uiID)))
        {
            CString strTitle;
            GetWindowText(strTitle);
            pReg->WriteString(_T("BarName"), strTitle);
        }
    }
    return CRAZPDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CRAZPDockingCBWrapper::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
        // A missing key ends the load with FALSE before the base class reads anything; an empty
        // stored title leaves the current one in place.
        if (pReg == NULL || !pReg->Open(StateKey(lpszProfileName, nIndex, uiID)))
            return FALSE;
        CString strTitle;
        if (pReg->ReadString(_T("BarName"), strTitle) && !strTitle.IsEmpty())
            SetWindowText(strTitle);
    }
    return CRAZPDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}
