// The menu bar: building from a menu, MDI-child buttons, layout and keys.
#include "RAZPMenuBar.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPMDIButtons.h"
#include "RAZPCustomizeButton.h"
#include "RAZPMenuHash.h"
#include "RAZPTearOffManager.h"
#include "RAZPPopupMenu.h"  // RAZM_ACCHITTEST
#include "RAZPPopupMenuBar.h"
#include "RAZPMenuPage.h"
#include "RAZPCmdUsageCount.h"
#include "RAZPDockBarRow.h"
#include "RAZPGlobalData.h"
#include "RAZPNotify.h"
#include "RAZPKeyboardManager.h"
#include "RAZPFrameHooks.h"
#include "RAZPFrameImpl.h"
#include <algorithm>
#include "../../res/toolkit/toolkit_res.h"

#ifndef WS_EX_LAYOUTRTL
#define WS_EX_LAYOUTRTL 0x00400000L
#endif
#ifndef OBJID_CLIENT
#define OBJID_CLIENT ((LONG)0xFFFFFFFC)
#endif

namespace {
const UINT_PTR kShowAllTimer = 1;
const UINT kShowAllDelay = 5000;
const UINT kCloseDisabled = 0x40000;  // style bit of a close button that does nothing

BOOL IsCloseItemDisabled(HMENU hSysMenu)
{
    if (hSysMenu == NULL || !::IsMenu(hSysMenu))
        return TRUE;
    const UINT uiState = ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND);
    return uiState == (UINT)-1 || (uiState & (MF_GRAYED | MF_DISABLED)) != 0;
}

// Text of a menu item read by position.
CString MenuItemText(HMENU hMenu, int iPos)
{
    CString str;
    const int nLen = ::GetMenuStringA(hMenu, (UINT)iPos, NULL, 0, MF_BYPOSITION);
    if (nLen > 0) {
        ::GetMenuStringA(hMenu, (UINT)iPos, str.GetBuffer(nLen + 1), nLen + 1, MF_BYPOSITION);
        str.ReleaseBuffer();
    }
    return str;
}
}  // namespace


BOOL CRAZPMenuBar::m_bRecentlyUsedMenus = TRUE;
BOOL CRAZPMenuBar::m_bShowAllCommands = FALSE;
BOOL CRAZPMenuBar::m_bMenuShadows = TRUE;

IMPLEMENT_SERIAL(CHelpComboBoxButton, CRAZPToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CRAZPMenuBar, CRAZPToolBar, VERSIONABLE_SCHEMA | 1)

CHelpComboBoxButton::CHelpComboBoxButton() {}

CHelpComboBoxButton::CHelpComboBoxButton(UINT uiID, int iWidth, LPCTSTR lpszPrompt)
    : CRAZPToolbarComboBoxButton(uiID, -1, CBS_DROPDOWN, iWidth),
      m_strPrompt(lpszPrompt == NULL ? _T("") : lpszPrompt)
{
}

CHelpComboBoxButton::~CHelpComboBoxButton() {}

void CHelpComboBoxButton::CopyFrom(const CRAZPToolbarButton& s)
{
    CRAZPSenderGuard guard(m_liveMark);
    if (!RAZPNotify(guard, [&] { CRAZPToolbarComboBoxButton::CopyFrom(s); }))
        return;
    const CHelpComboBoxButton* pSrc = DYNAMIC_DOWNCAST(CHelpComboBoxButton, (CObject*)&s);
    if (pSrc != NULL)
        m_strPrompt = pSrc->m_strPrompt;
}

void CHelpComboBoxButton::Serialize(CArchive& ar)
{
    CRAZPToolbarComboBoxButton::Serialize(ar);
    if (ar.IsLoading())
        ar >> m_strPrompt;
    else
        ar << m_strPrompt;
}

BEGIN_MESSAGE_MAP(CRAZPMenuBar, CRAZPToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
    ON_REGISTERED_MESSAGE(RAZM_ACCHITTEST, OnAccHitTest)
END_MESSAGE_MAP()

CRAZPMenuBar::CRAZPMenuBar()
    : m_bMenuTemplates(TRUE), m_bClearHashOnClose(FALSE), m_pParentWnd(NULL), m_bMaximizeMode(FALSE),
      m_hMenu(NULL), m_hDefaultMenu(NULL), m_hSysMenu(NULL), m_hSysIcon(NULL), m_uiDefMenuResId(0),
      m_nMDIChildButtons(0), m_nSavedMDIChildButtons(0), m_bHaveImages(FALSE), m_szSystemButton(0, 0),
      m_hwndMenuPage(NULL), m_uiHelpComboID(0), m_nHelpComboWidth(0),
      m_pMenuButtonRTC(RUNTIME_CLASS(CRAZPToolbarMenuButton)), m_pAccessible(NULL),
      m_bFrameOwnsDefaultMenu(FALSE)
{
    m_bExclusiveRow = TRUE;
}


CRAZPMenuBar::~CRAZPMenuBar()
{
    if (m_bClearHashOnClose && m_hMenu != NULL)
        g_menuHash.RemoveMenu(m_hMenu);
    // A template's shared menu belongs to the template; the default menu to
    // the frame when it keeps it as its own, else to the bar.
    if (m_hDefaultMenu != NULL) {
        g_menuHash.RemoveMenu(m_hDefaultMenu);
        if (!m_bFrameOwnsDefaultMenu && ::IsMenu(m_hDefaultMenu))
            ::DestroyMenu(m_hDefaultMenu);
        m_hDefaultMenu = NULL;
    }
    m_hMenu = NULL;
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

BOOL CRAZPMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_pParentWnd = pParentWnd;
    if (!CRAZPToolBar::Create(pParentWnd, dwStyle, nID))
        return FALSE;
    RegisterWithFrame();
    return TRUE;
}

BOOL CRAZPMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_pParentWnd = pParentWnd;
    if (!CRAZPToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID))
        return FALSE;
    RegisterWithFrame();
    return TRUE;
}

// A toolkit frame takes its window menu into the bar once the bar exists.
void CRAZPMenuBar::RegisterWithFrame()
{
    CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(m_pParentWnd);
    CRAZPFrameImpl* pImpl = pHooks != NULL ? pHooks->GetFrameImpl() : NULL;
    if (pImpl != NULL && pImpl->GetMenuBar() != this)
        pImpl->SetMenuBar(this);
}

int CRAZPMenuBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CRAZPToolBar::OnCreate(lpcs) == -1)
        return -1;
    if (m_pParentWnd == NULL)
        m_pParentWnd = GetParent();
    CString strName;
    if (!strName.LoadString(IDS_RAZP_MENU_BAR_TITLE))
        strName = _T("Menu Bar");
    SetWindowText(strName);
    SetBarStyle(GetBarStyle() | CBRS_HIDE_INPLACE);
    CalcSysButtonSize();
    return 0;
}

void CRAZPMenuBar::OnDestroy()
{
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentWnd);
    m_bFrameOwnsDefaultMenu = pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()) &&
                              m_hDefaultMenu != NULL && pFrame->m_hMenuDefault == m_hDefaultMenu;
    KillTimer(kShowAllTimer);
    // The frame forgets its menu bar with the bar's window.
    CRAZPFrameImpl* pImpl = pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()) ? RAZPFrameImplOf(pFrame) : NULL;
    if (pImpl != NULL && pImpl->GetMenuBar() == this)
        pImpl->SetMenuBar(NULL);
    // So does the customize sheet's menu page.
    if (CRAZPMenuPage* pMenuPage = DYNAMIC_DOWNCAST(CRAZPMenuPage, CWnd::FromHandlePermanent(m_hwndMenuPage)))
        pMenuPage->ForgetMenuBar(this);
    m_hwndMenuPage = NULL;
    CRAZPToolBar::OnDestroy();
}

void CRAZPMenuBar::CalcSysButtonSize()
{
    CWindowDC dcScreen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    const int n = ::GetSystemMetrics(SM_CXMENUSIZE);
    bmp.CreateCompatibleBitmap(&dcScreen, n, n);
    CBitmap* pOld = dc.SelectObject(&bmp);
    CRect rect(0, 0, n, n);
    ::DrawFrameControl(dc.GetSafeHdc(), &rect, DFC_CAPTION, DFCS_ADJUSTRECT);
    dc.SelectObject(pOld);
    m_szSystemButton = rect.Size();
}

void CRAZPMenuBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CRAZPToolBar::OnSettingChange(uFlags, lpszSection);
    CalcSysButtonSize();
    if (m_bMaximizeMode)
        AdjustLocations();
}

// ---------------------------------------------------------------------------
// Menus
// ---------------------------------------------------------------------------

CMDIFrameWnd* CRAZPMenuBar::GetMDIFrame() const
{
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentWnd);
}

void CRAZPMenuBar::StoreCurrentInHash()
{
    if (m_hMenu != NULL)
        g_menuHash.SaveMenuBar(m_hMenu, this);
}

BOOL CRAZPMenuBar::LoadCurrentFromHash()
{
    return m_hMenu != NULL && g_menuHash.LoadMenuBar(m_hMenu, this);
}

void CRAZPMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL bForceUpdate)
{
    if (GetSafeHwnd() != NULL && ::GetFocus() == GetSafeHwnd() && m_pParentWnd != NULL)
        m_pParentWnd->SetFocus();

    if (hMenu == m_hMenu && !IsCustomizeMode() && !bForceUpdate) {
        if (m_bMaximizeMode) {
            // The MDI frame puts the buttons back for its active child.
            SetMaximizeMode(FALSE, NULL, TRUE);
            SetMaximizeMode(TRUE, NULL, TRUE);
        }
        InvalidateButton(0);
        return;
    }

    if (g_pTearOffManager != NULL && m_hMenu != NULL)
        g_pTearOffManager->ReleaseMenuIds(m_hMenu);

    // The stored sets never hold the MDI-child buttons.
    const BOOL bMaximize = m_bMaximizeMode;
    if (m_bMaximizeMode)
        SetMaximizeMode(FALSE, NULL, FALSE);
    StoreCurrentInHash();

    m_hMenu = hMenu;
    if (bDefaultMenu)
        m_hDefaultMenu = hMenu;
    const DWORD dwAlignment = GetCurrentAlignment();
    // The buttons leaving and coming tell themselves (a program's buttons may
    // act on it): the bar may go with any of them.
    CRAZPSenderGuard guard(this);

    BOOL bFromHash = FALSE;
    if (!bForceUpdate && hMenu != NULL && !RAZPNotify(guard, [&] { bFromHash = g_menuHash.LoadMenuBar(hMenu, this); }))
        return;
    if (bFromHash) {
        SetBarStyle((GetBarStyle() & ~CBRS_ALIGN_ANY) | dwAlignment);
    } else if (hMenu != NULL) {
        if (!::IsMenu(hMenu))
            return;
        if (g_pTearOffManager != NULL)
            g_pTearOffManager->AssignMenuIds(hMenu);

        CCustomizeButton* pChevron =
            m_pCustomizeBtn != NULL ? (CCustomizeButton*)CRAZPToolbarButton::CreateCopy(*m_pCustomizeBtn) : NULL;
        if (!RAZPNotify(guard, [&] { RemoveAllButtons(); })) {
            delete pChevron;
            return;
        }

        const int nCount = ::GetMenuItemCount(hMenu);
        for (int i = 0; i < nCount; i++) {
            const UINT uiID = ::GetMenuItemID(hMenu, i);
            const CString strText = MenuItemText(hMenu, i);
            BOOL bLived = TRUE;
            if (uiID == 0) {
                CRAZPToolbarButton* pSep = new CRAZPToolbarButton;
                pSep->m_nStyle = TBBS_SEPARATOR;
                pSep->m_iImage = 8;
                bLived = RAZPNotify(guard, [&] { InsertNewButton(pSep); });
            } else if (uiID == (UINT)-1) {
                CRAZPToolbarMenuButton* pItem = NewSubMenuButton(::GetSubMenu(hMenu, i));
                pItem->m_strText = strText;
                if (g_pTearOffManager != NULL)
                    pItem->SetTearOff(DecodeTearOffId(pItem->m_strText));
                pItem->m_bShowText = TRUE;
                pItem->m_bShowImage = FALSE;
                pItem->m_iImage = -1;
                bLived = RAZPNotify(guard, [&] { InsertButtonCopy(*pItem); });
                delete pItem;
            } else {
                CRAZPToolbarButton button(uiID, -1, strText, FALSE, FALSE);
                button.m_bShowText = TRUE;
                button.m_bShowImage = FALSE;
                bLived = RAZPNotify(guard, [&] { InsertButtonCopy(button); });
            }
            if (!bLived) {
                delete pChevron;
                return;
            }
        }

        if (m_uiHelpComboID != 0 && CommandToIndex(m_uiHelpComboID) < 0 && !RAZPNotify(guard, [&] {
                InsertNewButton(new CHelpComboBoxButton(m_uiHelpComboID, m_nHelpComboWidth, m_strHelpComboPrompt));
            })) {
            delete pChevron;
            return;
        }

        if (pChevron != NULL) {
            m_Buttons.AddTail(pChevron);
            m_pCustomizeBtn = pChevron;
            if (!RAZPNotify(guard, [&] { pChevron->OnChangeParentWnd(this); }))
                return;
        }
    }

    if (bMaximize) {
        CMDIFrameWnd* pMDIFrame = GetMDIFrame();
        CWnd* pChild = pMDIFrame != NULL ? (CWnd*)pMDIFrame->MDIGetActive() : NULL;
        if (!RAZPNotify(guard, [&] { SetMaximizeMode(TRUE, pChild, TRUE); }))
            return;
    }
    if (GetSafeHwnd() != NULL) {
        if (!RAZPNotify(guard, [&] { RepositionContents(); }))
            return;
        RebuildMnemonicMap();
        if (!IsExclusiveRow() && m_pParentDockBar != NULL)
            ResizeToFixedSize(TRUE);
        Invalidate();
    }
}

CRAZPToolbarMenuButton* CRAZPMenuBar::NewSubMenuButton(HMENU hSubMenu) const
{
    CRAZPToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton,
        m_pMenuButtonRTC != NULL ? m_pMenuButtonRTC->CreateObject() : NULL);
    if (pItem == NULL)
        pItem = new CRAZPToolbarMenuButton;
    pItem->m_nID = (UINT)-1;
    pItem->CreateFromMenu(hSubMenu);
    return pItem;
}

BOOL CRAZPMenuBar::FindMenuItemText(HMENU hMenu, UINT nItemID, CString& strOutText)
{
    if (hMenu == NULL || nItemID == 0 || nItemID == (UINT)-1 || !::IsMenu(hMenu))
        return FALSE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++) {
        const UINT uiID = ::GetMenuItemID(hMenu, i);
        if (uiID == nItemID) {
            strOutText = MenuItemText(hMenu, i);
            return TRUE;
        }
        if (uiID == (UINT)-1 && FindMenuItemText(::GetSubMenu(hMenu, i), nItemID, strOutText))
            return TRUE;
    }
    return FALSE;
}

BOOL CRAZPMenuBar::SetDefaultButtonText(CRAZPToolbarButton* pButton)
{
    if (pButton == NULL)
        return FALSE;
    CString strText;
    if (FindMenuItemText(m_hMenu, pButton->m_nID, strText)) {
        pButton->m_strText = strText;
        return TRUE;
    }
    return CRAZPToolBar::SetDefaultButtonText(pButton);
}

// ---------------------------------------------------------------------------
// MDI-child buttons
// ---------------------------------------------------------------------------

BOOL CRAZPMenuBar::IsMDIChildButton(const CRAZPToolbarButton* pButton) const
{
    return pButton != NULL && (pButton->IsKindOf(RUNTIME_CLASS(CRAZPToolbarMenuButtonsButton)) ||
                               pButton->IsKindOf(RUNTIME_CLASS(CRAZPToolbarSystemMenuButton)));
}

CRAZPToolbarSystemMenuButton* CRAZPMenuBar::GetSystemMenuButton() const
{
    if (!m_bMaximizeMode || m_Buttons.IsEmpty())
        return NULL;
    return DYNAMIC_DOWNCAST(CRAZPToolbarSystemMenuButton, m_Buttons.GetHead());
}

// Takes every MDI-child button off the bar, wherever customizing moved it.
BOOL CRAZPMenuBar::RemoveMDIChildButtons()
{
    BOOL bRemoved = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
        POSITION posCur = pos;
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (!IsMDIChildButton(pButton))
            continue;
        if (!DeleteButtonAt(posCur))
            return TRUE;
        bRemoved = TRUE;
    }
    if (bRemoved) {
        m_iHighlighted = m_iHot = m_iPressed = m_iSelected = -1;
    }
    return bRemoved;
}

BOOL CRAZPMenuBar::AddMDIChildButtons(CWnd* pChild, HMENU hSysMenu, HICON hIcon)
{
    // The buttons coming tell themselves; the bar may go (FALSE then).
    CRAZPSenderGuard guard(this);
    CRAZPToolbarSystemMenuButton sysButton(hSysMenu, hIcon);
    if (!RAZPNotify(guard, [&] { InsertButtonCopy(sysButton, 0); }))
        return FALSE;
    m_nMDIChildButtons = 0;
    const DWORD dwStyle = pChild != NULL ? pChild->GetStyle() : 0;
    const UINT commands[] = {(dwStyle & WS_MINIMIZEBOX) ? (UINT)SC_MINIMIZE : 0,
                             (dwStyle & WS_MAXIMIZEBOX) ? (UINT)SC_RESTORE : 0, SC_CLOSE};
    for (UINT uiCommand : commands) {
        if (uiCommand == 0)
            continue;
        CRAZPToolbarMenuButtonsButton* pButton = new CRAZPToolbarMenuButtonsButton(uiCommand);
        if (uiCommand == SC_CLOSE && IsCloseItemDisabled(hSysMenu))
            pButton->m_nStyle |= kCloseDisabled;
        int iIndex = -1;
        if (!RAZPNotify(guard, [&] { iIndex = InsertNewButton(pButton); }))
            return FALSE;
        if (iIndex >= 0)
            m_nMDIChildButtons++;
    }
    return TRUE;
}

void CRAZPMenuBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd, BOOL bRecalcLayout)
{
    if (m_bMaximizeMode == bMax)
        return;

    // The child's buttons leaving and coming may take the bar away.
    CRAZPSenderGuard guard(this);
    if (!bMax) {
        m_nSavedMDIChildButtons = m_nMDIChildButtons;
        if (!RAZPNotify(guard, [&] { RemoveMDIChildButtons(); }))
            return;
        m_nMDIChildButtons = 0;
        m_bMaximizeMode = FALSE;
    } else if (pWnd != NULL) {
        HMENU hSysMenu = NULL;
        CMenu* pSysMenu = pWnd->GetSystemMenu(FALSE);
        if (pSysMenu != NULL && ::IsMenu(pSysMenu->GetSafeHmenu())) {
            BOOL bInPlace = FALSE;
            CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pWnd);
            if (pFrame != NULL && pFrame->m_pNotifyHook != NULL)
                bInPlace = TRUE;
            if ((pWnd->GetStyle() & WS_SYSMENU) || bInPlace)
                hSysMenu = pSysMenu->GetSafeHmenu();
        }
        m_hSysMenu = hSysMenu;
        m_hSysIcon = NULL;
        if (hSysMenu != NULL) {
            // The icon the caption shows: the window's own, else its class's;
            // a large one is drawn at the small size.
            m_hSysIcon = (HICON)pWnd->SendMessage(WM_GETICON, ICON_SMALL);
            if (m_hSysIcon == NULL)
                m_hSysIcon = (HICON)pWnd->SendMessage(WM_GETICON, ICON_BIG);
            if (m_hSysIcon == NULL)
                m_hSysIcon = (HICON)::GetClassLongPtr(pWnd->GetSafeHwnd(), GCLP_HICONSM);
            if (m_hSysIcon == NULL)
                m_hSysIcon = (HICON)::GetClassLongPtr(pWnd->GetSafeHwnd(), GCLP_HICON);
            if (!AddMDIChildButtons(pWnd, hSysMenu, m_hSysIcon))
                return;
        }
        m_bMaximizeMode = TRUE;
    } else {
        m_bMaximizeMode = FALSE;
    }

    if (bRecalcLayout && GetSafeHwnd() != NULL) {
        if (!RAZPNotify(guard, [&] { RepositionContents(); }))
            return;
        if (!IsExclusiveRow() && m_pParentDockBar != NULL)
            ResizeToFixedSize(TRUE);
        Invalidate();
    }
}

void CRAZPMenuBar::RestoreMaximizeMode(BOOL bRecalcLayout)
{
    if (m_bMaximizeMode)
        return;
    CMDIFrameWnd* pMDIFrame = GetMDIFrame();
    CWnd* pChild = pMDIFrame != NULL ? (CWnd*)pMDIFrame->MDIGetActive() : NULL;
    if (m_hSysMenu != NULL && pChild != NULL) {
        if (!AddMDIChildButtons(pChild, m_hSysMenu, m_hSysIcon))
            return;
        m_bMaximizeMode = TRUE;
    }
    if (bRecalcLayout && GetSafeHwnd() != NULL) {
        CRAZPSenderGuard guard(this);
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentWnd);
        if ((pFrame != NULL && !RAZPNotify(guard, [&] { pFrame->RecalcLayout(); })) ||
            !RAZPNotify(guard, [&] { RepositionContents(); }))
            return;
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    }
}

BOOL CRAZPMenuBar::OnSendCommand(const CRAZPToolbarButton* pButton)
{
    const CRAZPToolbarMenuButtonsButton* pSysButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButtonsButton,
                                                                        (CObject*)pButton);
    if (pSysButton == NULL)
        return FALSE;
    if (pSysButton->m_nStyle & (kCloseDisabled | TBBS_DISABLED))
        return TRUE;
    const UINT uiCmd = pSysButton->GetSysCommand();
    if (uiCmd != SC_CLOSE && uiCmd != SC_MINIMIZE && uiCmd != SC_RESTORE)
        return TRUE;
    CMDIFrameWnd* pMDIFrame = GetMDIFrame();
    CMDIChildWnd* pChild = pMDIFrame != NULL ? pMDIFrame->MDIGetActive() : NULL;
    if (pChild == NULL) {
        ::MessageBeep((UINT)-1);
        return TRUE;
    }
    // last act: the child's system command
    pChild->SendMessage(WM_SYSCOMMAND, uiCmd);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

int CRAZPMenuBar::GetRowHeight() const
{
    int nHeight;
    if (m_bHaveImages)
        nHeight = GetButtonSize().cy;
    else
        nHeight = (m_sizeMenuButton.cy > 0 ? m_sizeMenuButton.cy : m_sizeButton.cy) - 2;
    const BOOL bVert = IsDocked() && !IsHorizontal();
    const int nText = bVert ? g_razpGlobalData.nTextHeightVert : g_razpGlobalData.nTextHeightHorz;
    return std::max(nHeight, nText);
}

int CRAZPMenuBar::GetColumnWidth() const
{
    if (m_bHaveImages)
        return GetButtonSize().cx;
    return (m_sizeMenuButton.cx > 0 ? m_sizeMenuButton.cx : m_sizeButton.cx) - 2;
}

int CRAZPMenuBar::CalcTextLabelsHeight()
{
    m_bHaveImages = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (IsMDIChildButton(pButton) || !pButton->m_bShowImage)
            continue;
        if ((pButton->m_bUserImage ? pButton->m_iUserImage : pButton->m_iImage) >= 0) {
            m_bHaveImages = TRUE;
            break;
        }
    }
    return GetRowHeight();
}

CSize CRAZPMenuBar::CalcFixedSize(BOOL bStretch, BOOL bHorz)
{
    if (m_Buttons.IsEmpty())
        return GetButtonSize();
    DWORD dwMode = bStretch ? LM_STRETCH : 0;
    dwMode |= bHorz ? LM_HORZ : 0;
    return CalcLayout(dwMode, -1);
}

int CRAZPMenuBar::GetAvailableExpandSize() const
{
    return IsExclusiveRow() ? 0xFFFF : CRAZPToolBar::GetAvailableExpandSize();
}

CSize CRAZPMenuBar::CalcLayout(DWORD dwMode, int nLength)
{
    // A menu that closes tells the frame, whose handler may destroy the bar.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { OnChangeHot(-1); }))
        return CSize(0, 0);
    CalcTextLabelsHeight();
    if (IsFloating() || !IsExclusiveRow() || m_pParentDockBar == NULL)
        return CRAZPToolBar::CalcLayout(dwMode, nLength);

    CRect rectRef;
    if (m_pDockBarRow != NULL)
        m_pDockBarRow->GetRowClientRect(rectRef);
    if (rectRef.IsRectEmpty()) {
        CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
        if (pOwner != NULL)
            pOwner->GetClientRect(rectRef);
    }
    const BOOL bVert = (dwMode & LM_VERTDOCK) || !(dwMode & LM_HORZ);
    CRect rectNc(0, 0, 0, 0);
    AdjustRectForBorders(rectNc, !bVert);
    const int nH = rectNc.left - rectNc.right < 0 ? rectNc.right - rectNc.left : rectNc.left - rectNc.right;
    const int nV = rectNc.top - rectNc.bottom < 0 ? rectNc.bottom - rectNc.top : rectNc.top - rectNc.bottom;
    const int nBordersH = std::abs(rectNc.left) + std::abs(rectNc.right);
    const int nBordersV = std::abs(rectNc.top) + std::abs(rectNc.bottom);
    (void)nH;
    (void)nV;

    CSize size;
    if (!bVert) {
        WrapToolBar(rectRef.Width() - nBordersH - 1);
        const CSize sizeButtons = CalcSize(FALSE);
        size = CSize(rectRef.Width() + nBordersH / 2, sizeButtons.cy + nBordersV);
    } else {
        WrapToolBar(32767);
        const CSize sizeButtons = CalcSize(TRUE);
        size = CSize(sizeButtons.cx + nBordersH, rectRef.Height() + nBordersV / 2);
    }
    RebuildMnemonicMap();
    return size;
}

void CRAZPMenuBar::AdjustLocations()
{
    CHelpComboBoxButton* pHelp = GetHelpCombobox();
    // The buttons' hooks may take them, or the bar, away: the layout stops.
    CRAZPSenderGuard guard(this);
    if (pHelp != NULL) {
        guard.Watch(pHelp->LiveMark());
        pHelp->m_bHidden = TRUE;
        if (!RAZPNotify(guard, [&] { pHelp->Show(FALSE); }))
            return;
    }
    if (!RAZPNotify(guard, [&] { CRAZPToolBar::AdjustLocations(); }) || GetSafeHwnd() == NULL)
        return;

    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bHorz = IsHorizontal();
    int nEdge = bHorz ? rectClient.right : rectClient.bottom;
    if (m_bMaximizeMode) {
        for (POSITION pos = m_Buttons.GetTailPosition(); pos != NULL;) {
            CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetPrev(pos);
            if (!pButton->IsKindOf(RUNTIME_CLASS(CRAZPToolbarMenuButtonsButton)))
                continue;
            CRect rect;
            if (bHorz) {
                rect.SetRect(nEdge - m_szSystemButton.cx, rectClient.top, nEdge, 0);
                rect.top = rectClient.top + (rectClient.Height() - m_szSystemButton.cy) / 2;
                rect.bottom = rect.top + m_szSystemButton.cy;
                nEdge = rect.left - 1;
            } else {
                rect.SetRect(0, nEdge - m_szSystemButton.cy, 0, nEdge);
                rect.left = rectClient.left + (rectClient.Width() - m_szSystemButton.cx) / 2;
                rect.right = rect.left + m_szSystemButton.cx;
                nEdge = rect.top - 1;
            }
            pButton->m_bHidden = FALSE;
            pButton->m_bVisible = TRUE;
            CRAZPSenderGuard guardButton(this, pButton->LiveMark());
            if (rect != pButton->m_rect) {
                pButton->m_rect = rect;
                if (!RAZPNotify(guardButton, [&] { pButton->OnMove(); }))
                    return;
            }
        }
    }
    if (pHelp != NULL) {
        pHelp->m_bHidden = FALSE;
        if (!RAZPNotify(guard, [&] { pHelp->Show(TRUE); }))
            return;
        CRect rect = pHelp->m_rect;
        if (bHorz) {
            const int nRight = m_bMaximizeMode ? nEdge + 1 : rectClient.right;
            rect.right = nRight;
            rect.left = nRight - m_nHelpComboWidth;
        } else {
            rect.SetRectEmpty();
        }
        pHelp->m_rect = rect;
        pHelp->OnMove();
    }
}

int CRAZPMenuBar::FindDropIndex(const CPoint point, CRect& rectDrag) const
{
    int iIndex = CRAZPToolBar::FindDropIndex(point, rectDrag);
    if (!m_bMaximizeMode || iIndex < 0)
        return iIndex;
    if (iIndex == 0 && GetSystemMenuButton() != NULL)
        return -1;
    const int nFirstMDI = GetCount() - (m_pCustomizeBtn != NULL ? 1 : 0) - m_nMDIChildButtons;
    if (iIndex > nFirstMDI) {
        iIndex = nFirstMDI;
        CRAZPToolbarButton* pLast = GetButton(nFirstMDI - 1);
        if (pLast != NULL) {
            const CRect& r = pLast->m_rect;
            rectDrag.SetRect(r.right - 1, r.top + 2, r.right + 1, r.bottom - 2);
        }
    }
    CHelpComboBoxButton* pHelp = GetHelpCombobox();
    if (pHelp != NULL) {
        const int iHelp = ButtonToIndex(pHelp);
        if (iIndex > iHelp)
            iIndex = iHelp;
    }
    return iIndex;
}

int CRAZPMenuBar::GetFloatPopupDirection(CRAZPToolbarButton* pButton)
{
    if (pButton == NULL || ButtonToIndex(pButton) < 0 || !IsFloating())
        return -1;
    BOOL bWrapped = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL && !bWrapped;)
        bWrapped = ((CRAZPToolbarButton*)m_Buttons.GetNext(pos))->m_bWrap;
    if (!bWrapped)
        return -1;
    int nRow = 0;
    int nInRow = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* p = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        if (p == pButton) {
            if (p->m_bWrap)
                return 3;
            if (nInRow == 0)
                return 4;
            return nRow == 0 ? 2 : 1;
        }
        if (p->m_bWrap) {
            nRow++;
            nInRow = 0;
        } else {
            nInRow++;
        }
    }
    return -1;
}

CHelpComboBoxButton* CRAZPMenuBar::GetHelpCombobox() const
{
    if (m_uiHelpComboID == 0)
        return NULL;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;) {
        CHelpComboBoxButton* p = DYNAMIC_DOWNCAST(CHelpComboBoxButton, m_Buttons.GetNext(pos));
        if (p != NULL)
            return p;
    }
    return NULL;
}

void CRAZPMenuBar::EnableHelpCombobox(UINT uiID, LPCTSTR lpszPrompt, int nWidth)
{
    m_uiHelpComboID = uiID;
    m_strHelpComboPrompt = lpszPrompt == NULL ? _T("") : lpszPrompt;
    m_nHelpComboWidth = nWidth;
}

// ---------------------------------------------------------------------------
// Mouse, keys and focus
// ---------------------------------------------------------------------------

INT_PTR CRAZPMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const int iHit = const_cast<CRAZPMenuBar*>(this)->HitTest(point);
    CRAZPToolbarButton* pButton = GetButton(iHit);
    if (pButton == NULL || pButton->IsKindOf(RUNTIME_CLASS(CRAZPToolbarMenuButton)))
        return -1;
    return CRAZPToolBar::OnToolHitTest(point, pTI);
}

BOOL CRAZPMenuBar::IsPureMenuButton(CRAZPToolbarButton* pButton) const
{
    if (m_bMenuMode)
        return TRUE;
    return pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CRAZPToolbarMenuButton));
}

int CRAZPMenuBar::FirstMenuIndex() const
{
    return GetSystemMenuButton() != NULL ? 1 : 0;
}

int CRAZPMenuBar::LastMenuIndex() const
{
    int iLast = GetCount() - 1 - (m_pCustomizeBtn != NULL ? 1 : 0);
    if (m_bMaximizeMode)
        iLast -= m_nMDIChildButtons;
    return iLast;
}

void CRAZPMenuBar::OnChangeHot(int iHot)
{
    // The menus that close and open tell the frame, whose handler may destroy the bar.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { CRAZPToolBar::OnChangeHot(iHot); }) || GetSafeHwnd() == NULL)
        return;
    KillTimer(kShowAllTimer);
    if (GetDroppedDownMenu() != NULL)
        SetTimer(kShowAllTimer, kShowAllDelay, NULL);
    else
        m_bShowAllCommands = FALSE;
}

void CRAZPMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kShowAllTimer) {
        CRAZPToolBar::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kShowAllTimer);
    CRAZPToolbarMenuButton* pDropped = GetDroppedDownMenu();
    if (pDropped == NULL || pDropped->m_pPopupMenu == NULL || pDropped->m_pPopupMenu->GetSafeHwnd() == NULL)
        return;
    CPoint pt;
    // present state: the timer asks whether the mouse still rests on the
    // open menu's button.
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (!pDropped->m_rect.PtInRect(pt))
        return;
    CRAZPPopupMenuBar* pPopupBar = pDropped->m_pPopupMenu->GetMenuBar();
    if (pPopupBar != NULL && !pPopupBar->AreAllCommandsShown())
        pDropped->m_pPopupMenu->ExpandToAllItems();
}

void CRAZPMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click on a child's icon may close the frame with the bar,
    // and a menu that closes or opens tells the frame, whose handler may
    // destroy the bar.
    CRAZPSenderGuard guard(this);
    CRAZPToolBar::OnLButtonDblClk(nFlags, point);
    if (!guard.Lived())
        return;
    const int iHit = HitTest(point);
    CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, GetButton(iHit));
    if (pMenu == NULL || pMenu->IsKindOf(RUNTIME_CLASS(CRAZPToolbarSystemMenuButton)))
        return;
    if (m_bShowAllCommands || !m_bRecentlyUsedMenus || !m_UsageCount.HasEnoughStatistics() ||
        IsCustomizeMode())
        return;
    m_bShowAllCommands = TRUE;
    guard.Watch(pMenu->LiveMark());
    if (!RAZPNotify(guard, [&] { pMenu->OnCancelMode(); }) || (pMenu->m_nStyle & TBBS_DISABLED))
        return;
    BOOL bOpened = FALSE;
    if (RAZPNotify(guard, [&] { bOpened = pMenu->OnClick(this, FALSE); }) && bOpened &&
        RAZPNotify(guard, [&] { OnChangeHot(iHit); })) {
        InvalidateButton(iHit);
        UpdateWindow();
    }
}

BOOL CRAZPMenuBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CRAZPToolBar::PreTranslateMessage(pMsg);
    if (CRAZPToolbarMenuButton* pDropped = GetDroppedDownMenu()) {
        // With the focus on the bar, the open menu takes the keys.
        CRAZPPopupMenu* pPopup = pDropped->GetPopupMenu();
        if (pMsg->hwnd == GetSafeHwnd() && pPopup != NULL && pPopup->GetSafeHwnd() != NULL) {
            CRAZPPopupMenu* pActive = pPopup;
            while (pActive->GetMenuBar() != NULL) {
                CRAZPToolbarMenuButton* pSub = pActive->GetMenuBar()->GetDroppedDownMenu();
                if (pSub == NULL || pSub->GetPopupMenu() == NULL || pSub->GetPopupMenu()->GetSafeHwnd() == NULL)
                    break;
                pActive = pSub->GetPopupMenu();
            }
            pActive->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        return CRAZPBaseToolBar::PreTranslateMessage(pMsg);
    }
    if (pMsg->hwnd != GetSafeHwnd())
        return CRAZPToolBar::PreTranslateMessage(pMsg);

    const int iFirst = FirstMenuIndex();
    const int iLast = LastMenuIndex();
    const int iHighlighted = m_iHighlighted;
    if (iHighlighted < iFirst || iHighlighted > iLast || iLast < iFirst)
        return CRAZPToolBar::PreTranslateMessage(pMsg);

    UINT nKey = (UINT)pMsg->wParam;
    if (nKey == VK_TAB)
        nKey = ::GetKeyState(VK_SHIFT) < 0 ? VK_LEFT : VK_RIGHT;
    if (GetExStyle() & WS_EX_LAYOUTRTL) {
        if (nKey == VK_LEFT)
            nKey = VK_RIGHT;
        else if (nKey == VK_RIGHT)
            nKey = VK_LEFT;
    }
    CRAZPToolbarButton* pButton = GetButton(iHighlighted);

    switch (nKey) {
    case VK_RETURN:
        if (DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pButton) != NULL)
            DropDownMenu(pButton);
        else
            ProcessCommand(pButton);
        return TRUE;
    case VK_ESCAPE: {
        // The frame's prompt handler may destroy the bar.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { Deactivate(); }))
            return TRUE;
        RestoreFocus();
        m_bShowAllCommands = FALSE;
        return CRAZPToolBar::PreTranslateMessage(pMsg);
    }
    case VK_LEFT:
    case VK_RIGHT: {
        const int nStep = nKey == VK_RIGHT ? 1 : -1;
        int iNew = iHighlighted;
        for (int n = iFirst; n <= iLast; n++) {
            iNew += nStep;
            if (iNew > iLast)
                iNew = iFirst;
            if (iNew < iFirst)
                iNew = iLast;
            CRAZPToolbarButton* pNext = GetButton(iNew);
            if (pNext != NULL && !(pNext->m_nStyle & TBBS_SEPARATOR) && pNext->IsVisible() && !pNext->m_bHidden)
                break;
        }
        m_iHighlighted = iNew;
        m_iHot = -1;
        InvalidateButton(iHighlighted);
        InvalidateButton(iNew);
        UpdateWindow();
        g_razpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, iNew + 1);
        CRAZPToolBar::PreTranslateMessage(pMsg);
        return TRUE;
    }
    case VK_DOWN:
        DropDownMenu(pButton);
        return TRUE;
    default:
        break;
    }
    if (TranslateChar(nKey))
        return TRUE;
    return CRAZPToolBar::PreTranslateMessage(pMsg);
}

void CRAZPMenuBar::OnSetFocus(CWnd* pOldWnd)
{
    // The accessibility client told of the menu and the frame's prompt
    // handler may destroy the bar.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] {
            g_razpGlobalData.NotifyWinEvent(EVENT_SYSTEM_MENUSTART, GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
        }))
        return;
    CRAZPToolBar::OnSetFocus(pOldWnd);
    if (GetDroppedDownMenu() != NULL)
        return;
    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    if (pOwner != NULL && !RAZPSendNotice(guard, pOwner, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0))
        return;
    if (m_iHighlighted < 0) {
        const int iIndex = FirstMenuIndex();
        if (iIndex < GetCount()) {
            m_iHighlighted = iIndex;
            InvalidateButton(iIndex);
        }
    }
    NotifyAccFocus();
}

void CRAZPMenuBar::NotifyAccFocus()
{
    g_razpGlobalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, m_iHighlighted + 1);
}

void CRAZPMenuBar::OnKillFocus(CWnd* pNewWnd)
{
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { CRAZPToolBar::OnKillFocus(pNewWnd); }))
        return;
    g_razpGlobalData.NotifyWinEvent(EVENT_SYSTEM_MENUEND, GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
}

LRESULT CRAZPMenuBar::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Served only for the client object, through the accessibility support.
    if ((LONG)lParam != OBJID_CLIENT || g_razpGlobalData.pfnAccessibleResult == NULL)
        return 0;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL)
        return 0;

    struct
    {
        CRAZPMenuBar* pBar;  // kept: this bar, for the one notice below
        WPARAM wParam;
        LPARAM lObjId;
        int nType;
        void* pReserved;
    } request = {this, wParam, (LPARAM)OBJID_CLIENT, 0, NULL};
    CRAZPSenderGuard guard(this);
    if (!RAZPSendNotice(guard, pFrame, RAZM_GETOBGECT, 0, (LPARAM)&request))
        return 0;
    return g_razpGlobalData.GetAccessibleResult(&request, m_pAccessible);
}

LRESULT CRAZPMenuBar::OnAccHitTest(WPARAM, LPARAM lParam)
{
    CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
    ScreenToClient(&pt);
    return HitTest(pt);
}
