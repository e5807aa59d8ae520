// Customize mode, the toolbar list, the registered messages, the hot-tracking
// mouse hook and the toolbar-wide options, with the statics of the toolbar
// unit in their start-up order.
#include "RAZPToolBar.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPFrameClasses.h"
#include "RAZPFrameImpl.h"
#include "RAZPGlobalData.h"

#include <cmath>

#include "RAZPCmdUsageCount.h"
#include "RAZPGlobalData.h"
#include "RAZPPopupMenu.h"
#include "RAZPToolbarDropSource.h"
#include "RAZPToolbarMenuButton.h"

// Registered before any window exists ("RAZTOOLBAR_POPUPMENU" is the docking
// unit's).
UINT RAZTOOLBAR_CUSTOMIZE = ::RegisterWindowMessageA("RAZTOOLBAR_CUSTOMIZE");
UINT RAZTOOLBAR_CREATE = ::RegisterWindowMessageA("RAZTOOLBAR_CREATE");
UINT RAZTOOLBAR_DELETE = ::RegisterWindowMessageA("RAZTOOLBAR_DELETE");
UINT RAZTOOLBAR_CUSTOMIZEHELP = ::RegisterWindowMessageA("RAZTOOLBAR_CUSTOMIZEHELP");
UINT RAZTOOLBAR_RESETTOOLBAR = ::RegisterWindowMessageA("RAZTOOLBAR_RESETTOOLBAR");
UINT RAZTOOLBAR_RESETMENU = ::RegisterWindowMessageA("RAZTOOLBAR_RESETMENU");
UINT RAZTOOLBAR_SHOWREGULARMENU = ::RegisterWindowMessageA("RAZTOOLBAR_SHOWREGULARMENU");
UINT RAZTOOLBAR_RESETCONTEXTMENU = ::RegisterWindowMessageA("RAZTOOLBAR_RESETCONTEXTMENU");
UINT RAZTOOLBAR_RESETKEYBAORD = ::RegisterWindowMessageA("RAZTOOLBAR_RESETKEYBAORD");
UINT RAZTOOLBAR_RESETRPROMPT = ::RegisterWindowMessageA("RAZTOOLBAR_RESETRPROMPT");
UINT RAZPMSG_CUSTOMIZE_TOOLBAR = ::RegisterWindowMessageA("RAZPMSG_CUSTOMIZE_TOOLBAR");

CRAZPToolbarDropSource CRAZPToolBar::m_DropSource;

CRAZPToolBarImages CRAZPToolBar::m_Images;
CRAZPToolBarImages CRAZPToolBar::m_ColdImages;
CRAZPToolBarImages CRAZPToolBar::m_MenuImages;
CRAZPToolBarImages CRAZPToolBar::m_DisabledImages;
CRAZPToolBarImages CRAZPToolBar::m_DisabledMenuImages;
CRAZPToolBarImages CRAZPToolBar::m_LargeImages;
CRAZPToolBarImages CRAZPToolBar::m_LargeColdImages;
CRAZPToolBarImages CRAZPToolBar::m_LargeDisabledImages;
CMap<UINT, UINT, int, int> CRAZPToolBar::m_DefaultImages;
CList<UINT, UINT> CRAZPToolBar::m_lstUnpermittedCommands;
CList<UINT, UINT> CRAZPToolBar::m_lstBasicCommands;
CCmdUsageCount CRAZPToolBar::m_UsageCount;

// kept: the program's strip, given by SetUserImages for the bars' life (NULL takes it back)
CRAZPToolBarImages* CRAZPToolBar::m_pUserImages = NULL;
CSize CRAZPToolBar::m_sizeButton(23, 22);
CSize CRAZPToolBar::m_sizeImage(16, 15);
CSize CRAZPToolBar::m_sizeLargeButton(23, 22);
CSize CRAZPToolBar::m_sizeLargeImage(16, 15);
CSize CRAZPToolBar::m_sizeMenuButton(-1, -1);
CSize CRAZPToolBar::m_sizeMenuImage(-1, -1);
double CRAZPToolBar::m_dblLargeImageRatio = 2.0;
BOOL CRAZPToolBar::m_bLargeIcons = FALSE;

BOOL CRAZPToolBar::m_bAltCustomization = FALSE;
BOOL CRAZPToolBar::m_bShowTooltips = TRUE;
BOOL CRAZPToolBar::m_bShowShortcutKeys = TRUE;
COLORREF CRAZPToolBar::m_clrTextHot = (COLORREF)-1;
BOOL CRAZPToolBar::m_bAutoGrayColdImages = FALSE;
int CRAZPToolBar::m_nGrayImagePercentage = 0;
HHOOK CRAZPToolBar::m_hookMouse = NULL;
// kept: cleared by OnDestroy, checked live before use
CRAZPToolBar* CRAZPToolBar::m_pLastHookedToolbar = NULL;

// kept: cleared by CRAZPToolBar::OnDestroy, and when the bar hides or customizing ends
CRAZPToolBar* g_pSelectedToolBar = NULL;
BOOL g_bAltCustomizing = FALSE;

namespace
{
// The toolbar object of a live window in g_allToolbars, else NULL.
BOOL IsLiveToolbar(const CRAZPToolBar* pBar)
{
    return pBar != NULL && g_allToolbars.Find((CObject*)pBar) != NULL && ::IsWindow(pBar->GetSafeHwnd());
}

CSize ScaleSize(CSize size, double dblRatio)
{
    return CSize((int)std::lround(size.cx * dblRatio), (int)std::lround(size.cy * dblRatio));
}

// The first bar of the list whose window is alive and which is not in
// lstDone, NULL when there is none.
CRAZPToolBar* NextUntold(const CList<HWND, HWND>& lstDone)
{
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolBar* pBar = (CRAZPToolBar*)g_allToolbars.GetNext(pos);
        HWND hwnd = pBar != NULL ? pBar->GetSafeHwnd() : NULL;
        if (hwnd != NULL && ::IsWindow(hwnd) && lstDone.Find(hwnd) == NULL)
            return pBar;
    }
    return NULL;
}
}  // namespace

const CObList& CRAZPToolBar::GetAllToolbars()
{
    return g_allToolbars;
}

BOOL CRAZPToolBar::SetCustomizeMode(BOOL bSet)
{
    const UINT_PTR nValue = (UINT_PTR)bSet;
    if (nValue == g_pToolbarCustomizeWnd)
        return FALSE;

    // Every bar alive during the walk is told once, also bars that
    // OnCustomizeMode creates; bars destroyed meanwhile leave the list.
    CList<HWND, HWND> lstTold;
    // (The same for the walks below: a bar destroyed meanwhile has left the
    // list each step reads again.)
    for (CRAZPToolBar* pBar = NextUntold(lstTold); pBar != NULL; pBar = NextUntold(lstTold))
    {
        lstTold.AddTail(pBar->GetSafeHwnd());
        CRAZPSenderGuard guard(pBar);
        if (!RAZPNotify(guard, [&] { pBar->OnCustomizeMode(nValue != 0); }))
            continue;
    }

    g_pToolbarCustomizeWnd = nValue;

    CList<HWND, HWND> lstLaidOut;
    for (CRAZPToolBar* pBar = NextUntold(lstLaidOut); pBar != NULL; pBar = NextUntold(lstLaidOut))
    {
        lstLaidOut.AddTail(pBar->GetSafeHwnd());
        if (nValue != 0 && pBar->MakesToolTipOnFirstUse())
            pBar->m_DropTarget.Register(pBar);  // nothing for a registered bar
        CRAZPSenderGuard guard(pBar);
        if (!pBar->IsLocked() && !RAZPNotify(guard, [&] { pBar->RepositionContents(); }))
            continue;
    }

    BOOL bFrameLaidOut = FALSE;
    CList<HWND, HWND> lstRedrawn;
    for (CRAZPToolBar* pBar = NextUntold(lstRedrawn); pBar != NULL; pBar = NextUntold(lstRedrawn))
    {
        lstRedrawn.AddTail(pBar->GetSafeHwnd());
        if (!pBar->IsWindowVisible())
            continue;

        // The first visible bar in a frame has that frame laid out again.
        CFrameWnd* pFrame = bFrameLaidOut ? NULL : pBar->GetParentFrame();
        if (pFrame != NULL)
        {
            bFrameLaidOut = TRUE;
            CRAZPSenderGuard guard(pBar);
            if (!RAZPNotify(guard, [&] { pFrame->RecalcLayout(); }))
                continue;
        }
        pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    }

    if (nValue == 0)
        g_pSelectedToolBar = NULL;
    return TRUE;
}

void CRAZPToolBar::OnCustomizeMode(BOOL bSet)
{
    m_iPressed = -1;
    m_iHighlighted = -1;
    m_iSelected = -1;

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (pButton == NULL)
            continue;
        // A button's menu that closes may take the button, or the bar.
        CRAZPSenderGuard guard(this, pButton->LiveMark());
        if (!RAZPNotify(guard, [&] { pButton->OnCancelMode(); }))
            return;
        if ((pButton->m_nStyle & TBBS_DISABLED) == 0)
            pButton->EnableWindow(!bSet);
    }
}

void CRAZPToolBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CRAZPBaseToolBar::OnShowWindow(bShow, nStatus);

    if (!bShow && g_pSelectedToolBar == this)
    {
        g_pSelectedToolBar = NULL;
        if (m_iSelected >= 0)
        {
            const int iSelected = m_iSelected;
            m_iSelected = -1;
            InvalidateButton(iSelected);
        }
    }
    // The toolbars page keeps the check marks of the bars it edits.
    if (IsCustomizeMode() && g_pActiveCustomizeSheet != NULL && !IsLocked())
        ::SendMessage(g_pActiveCustomizeSheet->GetSafeHwnd(), RAZPMSG_CUSTOMIZE_TOOLBAR, bShow ? 1 : 0, (LPARAM)this);
}

BOOL CRAZPToolBar::IsUserDefined() const
{
    // The top-level MDI, SDI or OLE in-place frame knows its user toolbars'
    // id range.
    CFrameWnd* pFrame = RAZPGetTopLevelFrame(this);
    CRuntimeClass* const kFrameClasses[] = {RUNTIME_CLASS(CRAZPMDIFrameWnd), RUNTIME_CLASS(CRAZPFrameWnd),
                                            RUNTIME_CLASS(CRAZPOleIPFrameWnd)};
    for (CRuntimeClass* pClass : kFrameClasses)
    {
        if (pFrame != NULL && pFrame->IsKindOf(pClass))
        {
            CRAZPFrameImpl* pImpl = RAZPFrameImplOf(pFrame);
            return pImpl != NULL && pImpl->IsUserToolbar(this);
        }
    }
    return FALSE;
}

void CRAZPToolBar::SetLargeIcons(BOOL bLargeIcons)
{
    m_bLargeIcons = bLargeIcons;

    if (m_bLargeIcons)
    {
        m_sizeLargeButton = ScaleSize(m_sizeButton, m_dblLargeImageRatio);
        m_sizeLargeImage = ScaleSize(m_sizeImage, m_dblLargeImageRatio);
    }
    else
    {
        m_sizeLargeButton = m_sizeButton;
        m_sizeLargeImage = m_sizeImage;
    }

    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolBar* pBar = (CRAZPToolBar*)g_allToolbars.GetNext(pos);
        if (pBar == NULL || !::IsWindow(pBar->GetSafeHwnd()) || !pBar->m_bLocked)
            continue;

        const CSize sizeButton =
            m_bLargeIcons ? ScaleSize(pBar->m_sizeOwnButton, m_dblLargeImageRatio) : pBar->m_sizeOwnButton;
        const CSize sizeImage =
            m_bLargeIcons ? ScaleSize(pBar->m_sizeOwnImage, m_dblLargeImageRatio) : pBar->m_sizeOwnImage;
        if (pBar->m_sizeOwnLargeButton != sizeButton || pBar->m_sizeOwnLargeImage != sizeImage)
        {
            pBar->m_sizeOwnLargeButton = sizeButton;
            pBar->m_sizeOwnLargeImage = sizeImage;
        }
    }

    // A bar destroyed meanwhile has left the list each step reads again.
    CList<HWND, HWND> lstLaidOut;
    for (CRAZPToolBar* pBar = NextUntold(lstLaidOut); pBar != NULL; pBar = NextUntold(lstLaidOut))
    {
        lstLaidOut.AddTail(pBar->GetSafeHwnd());
        CRAZPSenderGuard guard(pBar);
        if (!RAZPNotify(guard, [&] { pBar->RepositionContents(); }) || !pBar->m_bLocked)
            continue;
        CRAZPBaseControlBar* pParentBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, pBar->GetParent());
        if (pParentBar != NULL)
            // last act: the parent is laid out after its bar; the walk reads the list again
            pParentBar->RepositionContents();
    }
}

void CRAZPToolBar::SetHotTrackingHook(BOOL bSet)
{
    if (bSet)
    {
        if (m_hookMouse == NULL)
            m_hookMouse = ::SetWindowsHookEx(WH_MOUSE, ToolBarMouseProc, NULL, ::GetCurrentThreadId());
        return;
    }

    if (m_hookMouse != NULL)
    {
        ::UnhookWindowsHookEx(m_hookMouse);
        m_hookMouse = NULL;
    }
    m_pLastHookedToolbar = NULL;

    // A bar destroyed meanwhile has left the list each step reads again.
    CList<HWND, HWND> lstCancelled;
    for (CRAZPToolBar* pBar = NextUntold(lstCancelled); pBar != NULL; pBar = NextUntold(lstCancelled))
    {
        lstCancelled.AddTail(pBar->GetSafeHwnd());
        CRAZPSenderGuard guard(pBar);
        if (!RAZPSendNotice(guard, pBar, WM_CANCELMODE, 0, 0))
            continue;
    }
}

LRESULT CALLBACK CRAZPToolBar::ToolBarMouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode != HC_ACTION)
        return ::CallNextHookEx(m_hookMouse, nCode, wParam, lParam);

    if (wParam != WM_MOUSEMOVE || lParam == 0)
        return 0;

    const MOUSEHOOKSTRUCT* pInfo = (const MOUSEHOOKSTRUCT*)lParam;
    CPoint ptScreen = pInfo->pt;

    CRAZPToolBar* pBar = DYNAMIC_DOWNCAST(CRAZPToolBar, CWnd::FromHandlePermanent(::WindowFromPoint(ptScreen)));
    if (pBar != NULL)
    {
        CPoint ptClient = ptScreen;
        pBar->ScreenToClient(&ptClient);
        pBar->OnMouseMove(0, ptClient);
    }

    // The move handling may have destroyed either bar.
    if (!IsLiveToolbar(pBar))
        pBar = NULL;
    if (!IsLiveToolbar(m_pLastHookedToolbar))
        m_pLastHookedToolbar = NULL;

    CRAZPToolBar* pPrevBar = m_pLastHookedToolbar;
    if (pBar != pPrevBar)
    {
        if (pPrevBar != NULL && pPrevBar->m_iHighlighted >= 0)
        {
            // A bar in a popup menu opened from the previous bar keeps it hot.
            BOOL bChildPopup = FALSE;
            if (pBar != NULL)
            {
                CRAZPPopupMenu* pPopup = DYNAMIC_DOWNCAST(CRAZPPopupMenu, pBar->GetParent());
                CRAZPToolbarMenuButton* pParentButton = pPopup != NULL ? pPopup->GetParentButton() : NULL;
                bChildPopup = pParentButton != NULL && pParentButton->GetParentWnd() == pPrevBar;
            }

            if (!bChildPopup)
            {
                const int iHighlighted = pPrevBar->m_iHighlighted;
                pPrevBar->m_iHighlighted = -1;
                // A menu that closes tells the frame, whose handler may
                // destroy the bar.
                CRAZPSenderGuard guard(pPrevBar);
                if (RAZPNotify(guard, [&] { pPrevBar->OnChangeHot(-1); }))
                {
                    pPrevBar->InvalidateButton(iHighlighted);
                    pPrevBar->UpdateWindow();
                }
                else if (!IsLiveToolbar(pBar))
                    pBar = NULL;
            }
        }
        m_pLastHookedToolbar = pBar;
    }
    return 0;
}

COLORREF CRAZPToolBar::GetHotTextColor()
{
    return m_clrTextHot == (COLORREF)-1 ? g_razpGlobalData.clrBtnText : m_clrTextHot;
}
