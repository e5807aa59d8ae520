// Customize mode, the toolbar list, the registered messages, the hot-tracking
// mouse hook and the toolbar-wide options, with the statics of the toolbar
// unit in their start-up order.
#include "RAZPToolBar.h"
#include "RAZPToolbarDropSource.h"
#include "RAZPCmdUsageCount.h"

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
CRAZPToolBar* CRAZPToolBar::m_pLastHookedToolbar = NULL;

CRAZPToolBar* g_pSelectedToolBar = NULL;
BOOL g_bAltCustomizing = FALSE;

const CObList& CRAZPToolBar::GetAllToolbars()
{
    return g_allToolbars;
}

BOOL CRAZPToolBar::SetCustomizeMode(BOOL bSet)
{
    if ((UINT_PTR)bSet == g_pToolbarCustomizeWnd)
        return FALSE;
    g_pToolbarCustomizeWnd = (UINT_PTR)bSet;
    return TRUE;
}

void CRAZPToolBar::OnCustomizeMode(BOOL)
{
    m_iPressed = -1;
    m_iHighlighted = -1;
    m_iSelected = -1;
}

void CRAZPToolBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CRAZPBaseToolBar::OnShowWindow(bShow, nStatus);
}

BOOL CRAZPToolBar::IsUserDefined() const
{
    return FALSE;
}

void CRAZPToolBar::SetLargeIcons(BOOL bLargeIcons)
{
    m_bLargeIcons = bLargeIcons;
}

void CRAZPToolBar::SetHotTrackingHook(BOOL)
{
}

LRESULT CALLBACK CRAZPToolBar::ToolBarMouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return ::CallNextHookEx(m_hookMouse, nCode, wParam, lParam);
}

COLORREF CRAZPToolBar::GetHotTextColor()
{
    return m_clrTextHot == (COLORREF)-1 ? ::GetSysColor(COLOR_BTNTEXT) : m_clrTextHot;
}
