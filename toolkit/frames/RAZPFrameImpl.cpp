// Frame implementation: the frame list, window placement, user-defined and
// torn-off toolbars, and the menu bar that replaces the window menu.
#include "RAZPFrameImpl.h"
#include "RAZPFrameWnd.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPDockManager.h"
#include "RAZPToolBar.h"
#include "RAZPDockBar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPWorkspaceManager.h"
#include "RAZPMenuBar.h"
#include "RAZPFramePlacement.h"
#include "RAZPNotify.h"
#include "RAZPRibbonBar.h"
#include "RAZPCaptionButton.h"
#include "RAZPLocalResource.h"
#include <afxres.h>

#include "../../res/toolkit/frames_ids.h"
#include "../core/RAZPInitOrder.h"

// Carries a frame from its creation to its close and owns the toolbars made for it.
// RestorePosition puts a stored placement into the CREATESTRUCT and OnCloseFrame writes the
// placement back; both go through g_pWorkspaceManager and do nothing without it. User toolbars
// draw their control IDs from one range and stay in an owner list until they are deleted, their
// window dies or the frame goes. Steps that may run foreign hooks are wrapped in RAZPNotify with a
// CRAZPSenderGuard; when it fails, a watched object is gone and the method returns at once, since
// this object is itself a member of the frame.
CMap<UINT, UINT, int, int> g_addRemoveMenuCommands __attribute__((init_priority(RAZP_INIT_SUBSYSTEM_STATE)))(10);

// Both toolbar bounds start as (UINT)-1, which GetFreeCtrlBarID treats as no range, so
// CreateUserToolbar refuses until SetUserToolbarRange has been called.
CRAZPFrameImpl::CRAZPFrameImpl(CFrameWnd* pFrame)
    : m_uiUserToolbarFirst((UINT)-1), m_uiUserToolbarLast((UINT)-1), m_pMenuBar(NULL),
      m_hDefaultMenu(NULL), m_pFrame(pFrame), m_pDockManager(NULL), m_nIDDefaultResource(0),
      m_FullScreenMgr(this), m_pCustomUserToolBarRTC(RUNTIME_CLASS(CRAZPToolBar)),
      m_uiControlbarsMenuEntryID(0), m_bViewMenuShowsToolbarsOnly(FALSE), m_hwndRibbonBar(NULL),
      m_nHotSysButton(0), m_nHitSysButton(0), m_rectRedraw(0, 0, 0, 0), m_bIsWindowRgn(FALSE),
      m_bHasBorder(FALSE)
{
}

namespace {

// Deletes every bar of an owner list that is still a live object; a bar
// whose window is alive loses its window first.
void DeleteOwnedBars(CObList& list)
{
    while (!list.IsEmpty())
    {
        // The bar leaves the list before its window is destroyed, so OnOwnedBarDestroyed, if
        // called on the way, finds nothing to remove and the loop cannot meet the bar twice.
        CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)list.RemoveHead();
        if (!CRAZPBaseControlBar::IsLiveBarObject(pBar))
            continue;
        // last act: the bar is looked up again among the live bars before it is deleted
        if (::IsWindow(pBar->GetSafeHwnd()))
            pBar->DestroyWindow();
        // Destroying the window may already have deleted the object; deleting it again would free
        // it twice.
        if (CRAZPBaseControlBar::IsLiveBarObject(pBar))
            delete pBar;
    }
}

}  // namespace

CRAZPFrameImpl::~CRAZPFrameImpl()
{
    DeleteOwnedBars(m_listUserDefinedToolbars);
    DeleteOwnedBars(m_listTearOffToolbars);
    // The caption buttons were allocated by UpdateCaption and belong to this list.
    while (!m_lstCaptionSysButtons.IsEmpty())
        delete (CRAZPFrameCaptionButton*)m_lstCaptionSysButtons.RemoveHead();
}

void CRAZPFrameImpl::AddFrame(CFrameWnd* pFrame)
{
    if (pFrame == NULL)
        return;
    for (POSITION pos = g_allFrames.GetHeadPosition(); pos != NULL;)
    {
        CFrameWnd* pListed = g_allFrames.GetNext(pos);
        // Frames are compared by window handle, so a frame must have its window when it is added:
        // two frames without one would both compare as NULL and the second would be left out.
        if (pListed->GetSafeHwnd() == pFrame->GetSafeHwnd())
            return;
    }
    g_allFrames.AddTail(pFrame);
}

void CRAZPFrameImpl::RemoveFrame(CFrameWnd* pFrame)
{
    if (pFrame == NULL)
        return;
    for (POSITION pos = g_allFrames.GetHeadPosition(); pos != NULL;)
    {
        // GetNext moves pos on, so the position of the entry just read is kept for RemoveAt.
        POSITION posCur = pos;
        CFrameWnd* pListed = g_allFrames.GetNext(pos);
        if (pListed == pFrame || pListed->GetSafeHwnd() == pFrame->GetSafeHwnd())
        {
            g_allFrames.RemoveAt(posCur);
            return;
        }
    }
}

BOOL CRAZPFrameImpl::LoadLargeIconsState()
{
    if (g_pWorkspaceManager == NULL)
        return FALSE;
    return CRAZPToolBar::LoadParameters(g_pWorkspaceManager->GetRegSectionPath(_T("")));
}

void CRAZPFrameImpl::OnLoadFrame()
{
    if (g_pWorkspaceManager != NULL)
        g_pWorkspaceManager->LoadState(NULL, this);
}

// Must run before the window is created, as it only edits cs. Without a stored placement cs stays
// untouched; when RAZPPlaceRestoredWindow refuses, cs also stays, but the application's show
// command has already been changed.
void CRAZPFrameImpl::RestorePosition(CREATESTRUCT& cs)
{
    if (g_pWorkspaceManager == NULL || cs.hInstance == NULL)
        return;

    // A CREATESTRUCT holds a position and a size, the placement a rectangle: x 100 with cx 800
    // gives a right edge of 900, and the way back below takes Width() again.
    CRect rectNormal(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    int nFlags = 0;
    int nShowCmd = SW_SHOWNORMAL;
    if (!g_pWorkspaceManager->LoadWindowPlacement(rectNormal, nFlags, nShowCmd))
        return;
    // Any state but maximized counts as normal, so a stored minimized state does not bring the
    // frame back minimized.
    if (nShowCmd != SW_SHOWMAXIMIZED)
        nShowCmd = SW_SHOWNORMAL;

    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->m_nCmdShow = RAZPStartupShowCommand(pApp->m_nCmdShow, nShowCmd);

    CRect rectWork;
    MONITORINFO mi;
    mi.cbSize = sizeof(mi);
    // The nearest monitor is taken even if the stored corner now lies on no monitor at all; the
    // primary work area serves when its data cannot be read.
    HMONITOR hMonitor = ::MonitorFromPoint(rectNormal.TopLeft(), MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);

    CRect rectResult;
    if (!RAZPPlaceRestoredWindow(rectNormal, nShowCmd, rectWork, rectResult))
        return;
    cs.x = rectResult.left;
    cs.y = rectResult.top;
    cs.cx = rectResult.Width();
    cs.cy = rectResult.Height();
}

BOOL CRAZPFrameImpl::StoreWindowPlacement()
{
    if (m_pFrame == NULL || !::IsWindow(m_pFrame->GetSafeHwnd()))
        return FALSE;
    WINDOWPLACEMENT wp;
    wp.length = sizeof(wp);
    if (!::GetWindowPlacement(m_pFrame->GetSafeHwnd(), &wp))
        return FALSE;
    // Only two states are ever stored, matching what RestorePosition accepts.
    const int nShowCmd = wp.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    CRect rectWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    CRect rectNormal = wp.rcNormalPosition;
    // GetWindowPlacement gives workspace coordinates, which count from the work area's corner,
    // while window creation wants screen coordinates. With a 40 pixel taskbar at the top, a top of
    // 100 is stored as 140.
    rectNormal.OffsetRect(rectWork.left, rectWork.top);
    if (g_pWorkspaceManager == NULL)
        return FALSE;
    return g_pWorkspaceManager->StoreWindowPlacement(rectNormal, (int)wp.flags, nShowCmd);
}

BOOL CRAZPFrameImpl::OnCloseFrame()
{
    if (g_pWorkspaceManager == NULL)
        return TRUE;
    // The restored bars and the workspace's hook may destroy the frame.
    CRAZPSenderGuard guard(m_pFrame);
    // Full screen ends first, so that the workspace state and the placement saved below are taken
    // from the restored frame.
    if (m_FullScreenMgr.IsFullScreen() && m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()) &&
        !RAZPNotify(guard, [&] { m_FullScreenMgr.RestoreState(m_pFrame); }))
        return FALSE;
    if (!RAZPNotify(guard, [&] { g_pWorkspaceManager->OnClosingMainFrame(this); }))
        return FALSE;
    // A failed save does not stop the close: the result is dropped and TRUE is returned.
    StoreWindowPlacement();
    return TRUE;
}

// Goes by the control ID alone, not by the owner list, so a bar created elsewhere with an ID in
// the range counts too.
BOOL CRAZPFrameImpl::IsUserToolbar(const CRAZPToolBar* pBar) const
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return FALSE;
    const UINT uiID = (UINT)pBar->GetDlgCtrlID();
    return uiID >= m_uiUserToolbarFirst && uiID <= m_uiUserToolbarLast;
}

// Returns the lowest ID in the range that no listed bar's window uses, or 0 when there is none.
// With 100 to 104 and bars on 100 and 102 the answer is 101; an ID freed by a deleted bar is given
// out again.
UINT CRAZPFrameImpl::GetFreeCtrlBarID(UINT uiFirstID, UINT uiLastID, const CObList& lstCtrlBars)
{
    if (uiFirstID == (UINT)-1 || uiLastID == (UINT)-1 || uiLastID < uiFirstID)
        return 0;
    // Both ends belong to the range, hence the + 1: 100 to 104 has room for five bars.
    if ((UINT)lstCtrlBars.GetCount() >= uiLastID - uiFirstID + 1)
        return 0;
    for (UINT uiID = uiFirstID; uiID <= uiLastID; uiID++)
    {
        BOOL bTaken = FALSE;
        for (POSITION pos = lstCtrlBars.GetHeadPosition(); pos != NULL && !bTaken;)
        {
            CWnd* pBar = (CWnd*)lstCtrlBars.GetNext(pos);
            // A bar without a window has no control ID and so blocks none.
            bTaken = pBar->GetSafeHwnd() != NULL && (UINT)pBar->GetDlgCtrlID() == uiID;
        }
        if (!bTaken)
            return uiID;
        if (uiID == uiLastID)
            break;
    }
    return 0;
}

CRAZPToolBar* CRAZPFrameImpl::CreateUserToolbar(LPCTSTR lpszName)
{
    const UINT uiID = GetFreeCtrlBarID(m_uiUserToolbarFirst, m_uiUserToolbarLast,
                                       m_listUserDefinedToolbars);
    if (uiID == 0)
    {
        CString strFormat;
        {
            CRAZPLocalResource locaRes;
            strFormat.LoadString(IDS_RAZP_USER_TOOLBARS_LIMIT);
        }
        CString strMessage;
        // With both bounds at (UINT)-1 the plain formula would give 1, so a missing range is
        // reported as 0.
        const UINT uiMax = (m_uiUserToolbarFirst == (UINT)-1 || m_uiUserToolbarLast == (UINT)-1)
                               ? 0
                               : m_uiUserToolbarLast - m_uiUserToolbarFirst + 1;
        strMessage.Format(strFormat, uiMax);
        AfxMessageBox(strMessage, MB_OK | MB_ICONINFORMATION);
        return NULL;
    }

    // The runtime class must be CRAZPToolBar or derived from it, because the result is cast
    // unchecked; CreateObject gives NULL for a class that cannot be created dynamically.
    CRAZPToolBar* pNewToolbar = (CRAZPToolBar*)m_pCustomUserToolBarRTC->CreateObject();
    if (pNewToolbar == NULL)
        return NULL;
    if (!pNewToolbar->Create(m_pFrame, 0x50402808, uiID))
    {
        // A failed Create may already have deleted the object, so it is looked up among the live
        // bars first.
        if (CRAZPBaseControlBar::IsLiveBarObject(pNewToolbar))
            delete pNewToolbar;
        return NULL;
    }
    pNewToolbar->SetWindowText(lpszName);
    pNewToolbar->SetBarStyle(pNewToolbar->GetBarStyle() | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY);
    pNewToolbar->SetEnabledAlignment(CBRS_ALIGN_ANY);

    CRect rectBar;
    pNewToolbar->GetWindowRect(rectBar);
    const int cx = ::GetSystemMetrics(SM_CXFULLSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYFULLSCREEN);
    // The bar keeps its size and its top left corner goes to the middle of the screen: 1920 by
    // 1040 puts it at 960, 520.
    CRect rectFloat(CPoint(cx / 2, cy / 2), rectBar.Size());
    // Floating and the layout run hooks that may destroy the bar or the frame.
    CRAZPSenderGuard guard(m_pFrame);
    guard.Watch(pNewToolbar);
    if (!RAZPNotify(guard, [&] { pNewToolbar->FloatControlBar(rectFloat, RAZP_DM_UNKNOWN, TRUE); }))
        return NULL;
    pNewToolbar->m_nMRUWidth = 32767;
    if (!RAZPNotify(guard, [&] { m_pFrame->RecalcLayout(TRUE); }))
        return NULL;

    // The bar is listed only after both guarded steps left it and the frame alive, so the list
    // never receives a dead pointer.
    m_listUserDefinedToolbars.AddTail(pNewToolbar);
    return pNewToolbar;
}

// FALSE means only that the bar is not in the user list. Once it has been taken off, the answer is
// TRUE, even if the frame went during the removal.
BOOL CRAZPFrameImpl::DeleteUserToolbar(CRAZPToolBar* pBar)
{
    POSITION pos = pBar != NULL ? m_listUserDefinedToolbars.Find(pBar) : NULL;
    if (pos == NULL)
        return FALSE;
    m_listUserDefinedToolbars.RemoveAt(pos);
    pBar->RemoveStateFromRegistry(m_strControlBarRegEntry, -1, (UINT)-1);

    // Both parents are read before the bar is taken out, while it is still attached. The mini
    // frame is asked to remove it only if no dock bar holds it.
    CRAZPDockBar* pDockBar = pBar->GetParentDockBar();
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
    // Taking the bar out and destroying it run hooks that may destroy the
    // frame; the bar is looked up among the live bars at each step.
    CRAZPSenderGuard guard(m_pFrame);
    if (pDockBar != NULL && !RAZPNotify(guard, [&] { pDockBar->RemoveControlBar(pBar); }))
        return TRUE;
    if (pDockBar == NULL && pMiniFrame != NULL && !RAZPNotify(guard, [&] { pMiniFrame->RemoveControlBar(pBar); }))
        return TRUE;

    if (CRAZPBaseControlBar::IsLiveBarObject(pBar) && ::IsWindow(pBar->GetSafeHwnd()) &&
        !RAZPNotify(guard, [&] { pBar->DestroyWindow(); }))
        return TRUE;
    if (CRAZPBaseControlBar::IsLiveBarObject(pBar))
        delete pBar;
    // Reached only if the frame outlived each guarded step, so m_pFrame can still be used.
    m_pFrame->RecalcLayout(TRUE);
    return TRUE;
}

void CRAZPFrameImpl::AddTearOffBar(CRAZPBaseControlBar* pBar)
{
    if (pBar != NULL && m_listTearOffToolbars.Find(pBar) == NULL)
        m_listTearOffToolbars.AddTail(pBar);
}

// Only unlists the bar; deleting it is then up to the caller.
void CRAZPFrameImpl::RemoveTearOffBar(CRAZPBaseControlBar* pBar)
{
    POSITION pos = m_listTearOffToolbars.Find(pBar);
    if (pos != NULL)
        m_listTearOffToolbars.RemoveAt(pos);
}

void CRAZPFrameImpl::OnOwnedBarDestroyed(CRAZPBaseControlBar* pBar)
{
    POSITION pos = m_listUserDefinedToolbars.Find(pBar);
    if (pos != NULL)
        m_listUserDefinedToolbars.RemoveAt(pos);
    RemoveTearOffBar(pBar);
}

// With NULL only the pointer is cleared and m_hDefaultMenu keeps its handle. Otherwise
// m_nIDDefaultResource must be set before the call, as it is handed to the bar at the end.
void CRAZPFrameImpl::SetMenuBar(CRAZPMenuBar* pMenuBar)
{
    m_pMenuBar = pMenuBar;
    if (m_pFrame == NULL || pMenuBar == NULL)
        return;
    // The bar owns the default menu from now on and destroys it; the frame
    // forgets it so that its window never takes it back.
    m_hDefaultMenu = ::GetMenu(m_pFrame->GetSafeHwnd());
    if (m_pFrame->m_hMenuDefault == m_hDefaultMenu)
        m_pFrame->m_hMenuDefault = NULL;
    // If the bar or the frame goes while the menu is read, the window menu is not taken off.
    CRAZPSenderGuard guard(m_pFrame);
    guard.Watch(pMenuBar);
    if (!RAZPNotify(guard, [&] { pMenuBar->CreateFromMenu(m_hDefaultMenu, TRUE, FALSE); }))
        return;
    ::SetMenu(m_pFrame->GetSafeHwnd(), NULL);
    pMenuBar->SetDefaultMenuResId(m_nIDDefaultResource);
}

BOOL CRAZPFrameImpl::IsPrintPreview() const
{
    return m_pDockManager != NULL && m_pDockManager->IsPrintPreviewValid();
}
