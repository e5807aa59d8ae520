// The maximised MDI child's icon and window buttons on the menu bar.
#include "RAZPMDIButtons.h"
#include "RAZPPopupMenu.h"
#include "RAZPToolBar.h"
#include "RAZPVisualManager.h"
#include "RAZPGlobalData.h"

IMPLEMENT_SERIAL(CRAZPToolbarSystemMenuButton, CRAZPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CRAZPToolbarMenuButtonsButton, CRAZPToolbarButton, VERSIONABLE_SCHEMA | 1)

CRAZPToolbarSystemMenuButton::CRAZPToolbarSystemMenuButton() : m_hSysMenuIcon(NULL), m_hSystemMenu(NULL) {}

CRAZPToolbarSystemMenuButton::CRAZPToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon)
    : CRAZPToolbarMenuButton(0, hSystemMenu, -1, NULL, FALSE), m_hSysMenuIcon(hSystemIcon),
      m_hSystemMenu(hSystemMenu)
{
}

CRAZPToolbarSystemMenuButton::~CRAZPToolbarSystemMenuButton() {}

void CRAZPToolbarSystemMenuButton::CopyFrom(const CRAZPToolbarButton& s)
{
    CRAZPToolbarMenuButton::CopyFrom(s);
    const CRAZPToolbarSystemMenuButton* pSrc =
        DYNAMIC_DOWNCAST(CRAZPToolbarSystemMenuButton, (CObject*)&s);
    if (pSrc != NULL) {
        m_hSysMenuIcon = pSrc->m_hSysMenuIcon;
        m_hSystemMenu = pSrc->m_hSystemMenu;
    }
}

void CRAZPToolbarSystemMenuButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages*, BOOL, BOOL,
                                          BOOL, BOOL, BOOL)
{
    if (m_hSysMenuIcon == NULL)
        return;
    const int cx = ::GetSystemMetrics(SM_CXMENUSIZE);
    const int cy = ::GetSystemMetrics(SM_CYMENUSIZE);
    const int y = rect.top + (rect.Height() - cy) / 2;
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left, y, m_hSysMenuIcon, cx, cy, 0, NULL, DI_NORMAL);
}

SIZE CRAZPToolbarSystemMenuButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), sizeDefault.cy);
}

void CRAZPToolbarSystemMenuButton::OnDblClk(CWnd*)
{
    if (CRAZPToolBar::IsCustomizeMode())
        return;
    // The menu that closes tells the frame, whose handler may rebuild the
    // bar with this button.
    CRAZPSenderGuard guard(m_pParentBar, m_liveMark);
    if (!RAZPNotify(guard, [&] { OnCancelMode(); }))
        return;
    CFrameWnd* pFrame = RAZPGetParentFrame(m_pParentBar);
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pFrame->GetParent());
    CMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pFrame);
    if (pMDIFrame == NULL)
        return;
    CMDIChildWnd* pChild = pMDIFrame->MDIGetActive();
    if (pChild == NULL)
        return;
    CMenu* pSysMenu = pChild->GetSystemMenu(FALSE);
    if (pSysMenu != NULL) {
        const UINT uiState = ::GetMenuState(pSysMenu->GetSafeHmenu(), SC_CLOSE, MF_BYCOMMAND);
        if (uiState != (UINT)-1 && (uiState & (MF_GRAYED | MF_DISABLED)))
            return;
    }
    // last act: the child closes
    pChild->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void CRAZPToolbarSystemMenuButton::OnCancelMode()
{
    CRAZPPopupMenu* pPopup = m_pPopupMenu;
    const BOOL bOpen = pPopup != NULL && ::IsWindow(pPopup->GetSafeHwnd());
    if (bOpen && pPopup->IsMenuCommandRunning())
        return;
    // The button forgets the menu before it closes (whose end may take the
    // button away).
    m_pPopupMenu = NULL;
    m_bToBeClosed = FALSE;
    if (!bOpen)
        return;
    pPopup->SaveState();
    pPopup->m_pParentBtn = NULL;
    pPopup->CloseMenu(FALSE);
}

void CRAZPToolbarSystemMenuButton::CreateFromMenu(HMENU hMenu)
{
    m_hSystemMenu = hMenu;
}

HMENU CRAZPToolbarSystemMenuButton::CreateMenu() const
{
    if (m_hSystemMenu == NULL || !::IsMenu(m_hSystemMenu))
        return NULL;
    // The exported menu is a copy of the system menu with its states.
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == NULL)
        return NULL;
    const int nCount = ::GetMenuItemCount(m_hSystemMenu);
    for (int i = 0; i < nCount; i++) {
        const UINT uiID = ::GetMenuItemID(m_hSystemMenu, i);
        if (uiID == 0) {
            ::AppendMenuA(hMenu, MF_SEPARATOR, 0, NULL);
            continue;
        }
        char szText[256] = "";
        ::GetMenuStringA(m_hSystemMenu, (UINT)i, szText, (int)sizeof(szText), MF_BYPOSITION);
        const UINT uiState = ::GetMenuState(m_hSystemMenu, (UINT)i, MF_BYPOSITION);
        UINT uiFlags = MF_STRING;
        if (uiState & MF_CHECKED)
            uiFlags |= MF_CHECKED;
        if (uiState & MF_DISABLED)
            uiFlags |= MF_DISABLED;
        if (uiState & MF_GRAYED)
            uiFlags |= MF_GRAYED;
        ::AppendMenuA(hMenu, uiFlags, uiID, szText);
    }
    return hMenu;
}

CRAZPToolbarMenuButtonsButton::CRAZPToolbarMenuButtonsButton() : m_uiSystemCommand(0) {}

CRAZPToolbarMenuButtonsButton::CRAZPToolbarMenuButtonsButton(UINT uiCmdId) : m_uiSystemCommand(uiCmdId) {}

CRAZPToolbarMenuButtonsButton::~CRAZPToolbarMenuButtonsButton() {}

void CRAZPToolbarMenuButtonsButton::CopyFrom(const CRAZPToolbarButton& s)
{
    CRAZPToolbarButton::CopyFrom(s);
    const CRAZPToolbarMenuButtonsButton* pSrc =
        DYNAMIC_DOWNCAST(CRAZPToolbarMenuButtonsButton, (CObject*)&s);
    if (pSrc != NULL)
        m_uiSystemCommand = pSrc->m_uiSystemCommand;
}

void CRAZPToolbarMenuButtonsButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages*, BOOL, BOOL,
                                           BOOL bHighlight, BOOL, BOOL)
{
    CRAZPVisualManager::GetInstance()->DrawMenuSystemButton(pDC, rect, m_uiSystemCommand, m_nStyle,
                                                              bHighlight);
}

SIZE CRAZPToolbarMenuButtonsButton::OnCalculateSize(CDC*, const CSize&, BOOL)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}
