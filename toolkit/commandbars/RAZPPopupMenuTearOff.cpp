// Tearing a submenu off its popup: the floating toolbar made of its items.
#include "RAZPPopupMenu.h"

#include <algorithm>
using std::max;
using std::min;

#include "RAZPControlBar.h"
#include "RAZPFrameClasses.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPTearOffManager.h"

BOOL CRAZPPopupMenu::TearOff(CPoint point)
{
    if (m_pParentBtn == NULL || m_pParentBtn->m_uiTearOffBarID == 0)
        return FALSE;
    CFrameWnd* pFrame = GetOwnerFrame();
    CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(pFrame);
    CRAZPDockManager* pManager = RAZPDockManagerOfSite(pFrame);
    if (pHooks == NULL || pManager == NULL)
        return FALSE;

    const UINT uiID = m_pParentBtn->m_uiTearOffBarID;
    ClientToScreen(&point);

    CRAZPBaseControlBar* pExisting = pManager->FindBarByID(uiID, TRUE);
    if (pExisting != NULL)
    {
        // Asked first, as for a first tear-off; a frame that refuses leaves
        // the bar the user already has where it is.
        CRAZPSenderGuard guard(this);
        guard.Watch(pExisting);
        BOOL bTearOff = FALSE;
        if (!RAZPNotify(guard, [&] { bTearOff = pHooks->OnTearOffMenu(this, pExisting); }) || !bTearOff)
            return FALSE;
        // A cancelled drag puts the bar back where it is now.
        const CRAZPBarPlace placeBefore(pExisting);
        if (!RAZPNotify(guard, [&] { pExisting->ShowControlBar(TRUE, FALSE, TRUE); }) ||
            !RAZPNotify(guard, [&] { pExisting->OnUpdateCmdUI(pFrame, TRUE); }))
            return FALSE;
        // Floated at the point with its horizontal size, then dragged until
        // the button goes up.
        CRAZPMiniFrameWnd* pMiniFrame = pExisting->GetParentMiniFrame(TRUE);
        if (pMiniFrame == NULL)
        {
            CRect rectBar;
            pExisting->GetWindowRect(rectBar);
            CSize size = rectBar.Size();
            if (CRAZPToolBar* pToolBar = DYNAMIC_DOWNCAST(CRAZPToolBar, pExisting))
                size = pToolBar->CalcFixedSize(FALSE, TRUE);
            if (!RAZPNotify(guard, [&] { pExisting->FloatControlBar(CRect(point, size), 3); }))
                return FALSE;
        }
        else
        {
            pMiniFrame->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (!guard.Lived())
                return FALSE;
        }
        if (!RAZPNotify(guard, [&] { pExisting->AdjustLayout(); }) || !RAZPNotify(guard, [&] { pFrame->RecalcLayout(); }))
            return FALSE;
        pMiniFrame = pExisting->GetParentMiniFrame(TRUE);
        // last act: the drag loop's answer is the tear-off's
        return pMiniFrame != NULL && pMiniFrame->TearOffDragLoop(this, &placeBefore);
    }

    CString strName = m_pParentBtn->m_strText;
    strName.Remove(_T('&'));
    CRAZPToolBar* pBar = CreateTearOffBar(pFrame, uiID, strName);
    if (pBar == NULL)
        return FALSE;

    // The frame's handler may close this popup or destroy the new bar: a
    // bar the frame did not take is given up.
    CRAZPSenderGuard guard(this);
    guard.Watch(pBar);
    BOOL bTakeBar = FALSE;
    const BOOL bLived = RAZPNotify(guard, [&] { bTakeBar = pHooks->OnTearOffMenu(this, pBar); });
    if (!bLived || !bTakeBar)
    {
        if (CRAZPBaseControlBar::IsLiveBarObject(pBar))
        {
            // last act: a self-deleting bar may go here; the live-bar list is read without touching it
            pBar->DestroyWindow();
            if (CRAZPBaseControlBar::IsLiveBarObject(pBar))
                delete pBar;
        }
        return FALSE;
    }

    // The frame owns the torn-off bar from now on.
    CRAZPFrameImpl* pImpl = pHooks->GetFrameImpl();
    if (pImpl != NULL)
        pImpl->AddTearOffBar(pBar);
    // The bar's update handlers, its floating and the frame's layout may
    // close this popup or destroy the bar.
    if (!RAZPNotify(guard, [&] { pBar->OnUpdateCmdUI(pFrame, TRUE); }))
        return FALSE;
    const CSize size = pBar->CalcFixedSize(FALSE, TRUE);
    if (!RAZPNotify(guard, [&] { pBar->FloatControlBar(CRect(point, size), 3); }) ||
        !RAZPNotify(guard, [&] { pBar->RecalcLayout(); }) || !RAZPNotify(guard, [&] { pFrame->RecalcLayout(); }))
        return FALSE;

    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
    if (pMiniFrame == NULL)
        return FALSE;
    // last act: the drag loop's answer is the tear-off's
    return pMiniFrame->TearOffDragLoop(this);
}

CRAZPToolBar* CRAZPPopupMenu::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    if (m_hMenu == NULL || !::IsMenu(m_hMenu) || pWndMain == NULL)
        return NULL;

    CRAZPToolBar* pBar = new CRAZPToolBar;
    if (!pBar->Create(pWndMain, 0x50402808, uiID))
    {
        if (CRAZPBaseControlBar::IsLiveBarObject(pBar))
            delete pBar;
        return NULL;
    }
    pBar->SetWindowText(lpszName);
    // The buttons coming tell themselves; the bar may go (NULL then).
    CRAZPSenderGuard guard(pBar);

    const int nCount = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < nCount; i++)
    {
        TCHAR szText[1025];
        szText[0] = 0;
        ::GetMenuString(m_hMenu, i, szText, 1024, MF_BYPOSITION);
        CString strText = szText;
        const UINT uiCmd = ::GetMenuItemID(m_hMenu, i);
        HMENU hSubMenu = ::GetSubMenu(m_hMenu, i);

        if (hSubMenu == NULL && uiCmd == 0)
        {
            if (i < nCount - 1 && !RAZPNotify(guard, [&] { pBar->InsertSeparator(); }))
                return NULL;
            continue;
        }

        CRAZPToolbarButton* pButton = NULL;
        if (hSubMenu != NULL)
        {
            const UINT uiTearOffId = g_pTearOffManager != NULL ? DecodeTearOffId(strText) : 0;
            const int nTab = strText.Find(_T('\t'));
            if (nTab >= 0)
                strText = strText.Left(nTab);
            CRAZPToolbarMenuButton* pMenuButton = new CRAZPToolbarMenuButton((UINT)-1, hSubMenu, -1, strText);
            if (uiTearOffId != 0)
                pMenuButton->SetTearOff(uiTearOffId);
            pButton = pMenuButton;
        }
        else if (!RAZPIsStandardCommand(uiCmd))
        {
            const int nTab = strText.Find(_T('\t'));
            if (nTab >= 0)
                strText = strText.Left(nTab);
            pButton = new CRAZPToolbarButton(uiCmd, -1, strText);
        }
        if (pButton == NULL)
            continue;
        if (pButton->GetImage() < 0)
        {
            pButton->m_bShowText = TRUE;
            pButton->m_bShowImage = FALSE;
        }
        if (!RAZPNotify(guard, [&] { pBar->InsertNewButton(pButton); }))
            return NULL;
    }

    pBar->SetBarStyle(pBar->GetBarStyle() | 0x34);
    pBar->SetEnabledAlignment(0xF000);

    if (m_pParentBtn != NULL && m_pParentBtn->IsMenuPaletteMode())
    {
        // A row count from an archive may be 0 or negative: it counts as 1.
        const int nRows = max(1, m_pParentBtn->m_nPaletteRows);
        const int nColumns = pBar->GetCount() / nRows + 1;
        pBar->WrapToolBar(nColumns * pBar->GetColumnWidth());
    }
    return pBar;
}
