// The menu bar's saved state: one button set per menu under "RAZMenuBar",
// the original items of a menu resource, the menu reset and default images.
#include "RAZPMenuBar.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPCustomizeButton.h"
#include "RAZPMenuHash.h"
#include "RAZPMenuPage.h"
#include "RAZPNotify.h"
#include "RAZPTearOffManager.h"
#include "RAZPRegistry.h"
#include "RAZPWorkspaceManager.h"
#include "RAZPFrameHooks.h"
#include "RAZPFrameImpl.h"

namespace {

const TCHAR kMenuBarSection[] = _T("RAZMenuBar");

CDocManager* DocManager()
{
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL ? pApp->m_pDocManager : NULL;
}

// Every multi-document template that has a shared menu.
template <class Fn>
void ForEachMenuTemplate(Fn fn)
{
    // With no application object or no document manager there are no templates, so the callers'
    // loops simply do nothing.
    CDocManager* pManager = DocManager();
    if (pManager == NULL)
        return;
    // GetNextDocTemplate moves pos on before fn runs. The loop has no way to stop early, so a
    // callback that must give up sets a flag of its own and returns at once on the remaining
    // templates.
    for (POSITION pos = pManager->GetFirstDocTemplatePosition(); pos != NULL;) {
        CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pManager->GetNextDocTemplate(pos));
        if (pTemplate != NULL && pTemplate->m_hMenuShared != NULL)
            fn(pTemplate);
    }
}

HMENU LoadMenuResource(UINT uiResId)
{
    if (uiResId == 0)
        return NULL;
    // AfxFindResourceHandle searches the extension DLLs as well as the program for the menu. The
    // caller owns the loaded menu and must destroy it or hand it on.
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(uiResId), RT_MENU);
    return ::LoadMenu(hInst, MAKEINTRESOURCE(uiResId));
}

CString MenuText(HMENU hMenu, int iPos)
{
    // The buffer starts empty, so a failed call yields an empty text. A text of more than 255
    // bytes is cut to fit.
    char szText[256] = "";
    ::GetMenuStringA(hMenu, (UINT)iPos, szText, (int)sizeof(szText), MF_BYPOSITION);
    return CString(szText);
}

}  // namespace

BOOL CRAZPMenuBar::LoadOriginalItems(UINT uiMenuResID)
{
    // The old list is emptied before any early return, so a FALSE result leaves no items of the
    // previously handled menu behind.
    while (!m_OrigButtons.IsEmpty())
        delete m_OrigButtons.RemoveHead();

    CRAZPWorkspaceManager* pWorkspace = RAZPGetWorkspaceManager();
    if (pWorkspace == NULL || !pWorkspace->m_bKeepOriginalState)
        return FALSE;
    HMENU hMenu = LoadMenuResource(uiMenuResID);
    if (hMenu == NULL)
        return FALSE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++) {
        // GetMenuItemID returns 0 for a separator and -1 for an item that opens a popup. A menu of
        // a popup, a separator and command 100 thus gives -1, 0, 100 and takes the second, first
        // and third branch in turn.
        const UINT uiID = ::GetMenuItemID(hMenu, i);
        if (uiID == 0) {
            CRAZPToolbarButton* pSep = new CRAZPToolbarButton;
            pSep->m_nStyle = TBBS_SEPARATOR;
            m_OrigButtons.AddTail(pSep);
        } else if (uiID == (UINT)-1) {
            // The submenu belongs to hMenu and goes with it at DestroyMenu below, so its handle is
            // good only inside this loop.
            CRAZPToolbarMenuButton* pItem = NewSubMenuButton(::GetSubMenu(hMenu, i));
            pItem->m_strText = MenuText(hMenu, i);
            m_OrigButtons.AddTail(pItem);
        } else {
            m_OrigButtons.AddTail(new CRAZPToolbarButton(uiID, -1, MenuText(hMenu, i), FALSE, FALSE));
        }
    }
    ::DestroyMenu(hMenu);
    return TRUE;
}

// Uses the bar itself as the work area: each menu's button set is fetched from the hash into the
// bar and written by the base class, then the set that was showing is put back. The ID passed in
// is ignored, since each record is keyed by its template's resource ID.
BOOL CRAZPMenuBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT)
{
    const CString strPath = RAZPBuildRegistryPath(kMenuBarSection, lpszProfileName);

    // The buttons leaving and coming, and the frame laid out again, may
    // destroy the bar: the save stops then.
    CRAZPSenderGuard guard(this);
    const BOOL bMaximize = m_bMaximizeMode;
    if (!RAZPNotify(guard, [&] { SetMaximizeMode(FALSE, NULL, FALSE); }))
        return FALSE;
    // Comes after the maximised child's buttons have left, so they don't end up in the stored set,
    // and before the loop, whose LoadMenuBar calls replace the buttons on the bar.
    StoreCurrentInHash();

    if (m_bMenuTemplates) {
        ForEachMenuTemplate([&](CMultiDocTemplate* pTemplate) {
            // A menu with no set in the hash is skipped and gets no record in this save.
            if (g_menuHash.LoadMenuBar(pTemplate->m_hMenuShared, this)) {
                LoadOriginalItems(pTemplate->GetResourceID());
                CRAZPToolBar::SaveState(strPath, nIndex, pTemplate->GetResourceID());
            }
        });
    }
    if (m_hDefaultMenu != NULL && g_menuHash.LoadMenuBar(m_hDefaultMenu, this)) {
        LoadOriginalItems(m_uiDefMenuResId);
        // The default menu is stored under ID 0, not under m_uiDefMenuResId. LoadState reads it
        // back with the same 0, so the two must change together.
        CRAZPToolBar::SaveState(strPath, nIndex, 0);
    }

    const BOOL bLoaded = LoadCurrentFromHash();
    // When the set was loaded, the frame is laid out just below, so RestoreMaximizeMode is told to
    // skip its own layout. Otherwise it has to do it.
    if (bMaximize && !RAZPNotify(guard, [&] { RestoreMaximizeMode(!bLoaded); }))
        return FALSE;
    if (GetSafeHwnd() != NULL) {
        if (!IsExclusiveRow() && m_pParentDockBar != NULL)
            ResizeToFixedSize(TRUE);
        if (bLoaded) {
            CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentWnd);
            if (pFrame != NULL && !RAZPNotify(guard, [&] { pFrame->RecalcLayout(); }))
                return FALSE;
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        }
        if (!RAZPNotify(guard, [&] { RepositionContents(); }))
            return FALSE;
    }
    return TRUE;
}

// One menu's record: TRUE when it was read and is up to date.
BOOL CRAZPMenuBar::LoadMenuState(LPCTSTR lpszPath, int nIndex, UINT uiResId)
{
    // Cleared for each record, so that a change noted for one menu doesn't make the next menu's
    // record look outdated.
    m_bResourceWasChanged = FALSE;
    // A record that cannot be used is left to the caller, which rebuilds
    // from the menu.
    BOOL bRecordBad = FALSE;
    const BOOL bLoaded = LoadStateRecord(lpszPath, nIndex, uiResId, FALSE, bRecordBad);
    return bLoaded && !bRecordBad && !IsResourceChanged();
}

// For each menu, reads its record into the bar and files the result in the hash; where the record
// is missing, bad or outdated, the buttons are rebuilt from the menu instead. The menu that was
// showing is put back at the end.
BOOL CRAZPMenuBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT)
{
    const CString strPath = RAZPBuildRegistryPath(kMenuBarSection, lpszProfileName);

    // The owner's handlers of the notices, and the buttons leaving and
    // coming, may destroy the bar: the load then stops and touches it no more.
    CRAZPSenderGuard guard(this);
    const BOOL bMaximize = m_bMaximizeMode;
    if (!RAZPNotify(guard, [&] { SetMaximizeMode(FALSE, NULL, FALSE); }))
        return FALSE;
    StoreCurrentInHash();
    const HMENU hCurrent = m_hMenu;

    CWnd* pOwner = GetOwner() != NULL ? GetOwner() : GetParent();
    BOOL bGone = FALSE;
    // Builds one menu's set afresh and files it in the hash. It overwrites m_hMenu, which is why
    // hCurrent was kept. If the owner has no window, nothing is built and the hash keeps what it
    // had.
    auto rebuild = [&](HMENU hMenu, BOOL bDefault, UINT uiResId) {
        if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
            return;
        m_hMenu = NULL;
        if (!RAZPNotify(guard, [&] { CreateFromMenu(hMenu, bDefault, TRUE); })) {
            bGone = TRUE;
            return;
        }
        // Sent only for a default menu without a resource ID, ahead of the reset notice.
        if (bDefault && uiResId == 0 && !RAZPSendNotice(guard, pOwner, WM_HELPHITTEST, 0, 0)) {
            bGone = TRUE;
            return;
        }
        // The owner is told before the set is saved, so changes its handler makes to the buttons
        // are kept in the hash with them.
        if (!RAZPSendNotice(guard, pOwner, RAZTOOLBAR_RESETMENU, uiResId, 0)) {
            bGone = TRUE;
            return;
        }
        g_menuHash.SaveMenuBar(hMenu, this);
    };

    if (m_bMenuTemplates) {
        ForEachMenuTemplate([&](CMultiDocTemplate* pTemplate) {
            // bGone is a local, so it can still be read after the bar is destroyed; nothing of the
            // bar is touched once it is set.
            if (bGone)
                return;
            const UINT uiResId = pTemplate->GetResourceID();
            LoadOriginalItems(uiResId);
            if (LoadMenuState(strPath, nIndex, uiResId))
                g_menuHash.SaveMenuBar(pTemplate->m_hMenuShared, this);
            else
                rebuild(pTemplate->m_hMenuShared, FALSE, uiResId);
        });
    }
    if (!bGone && m_hDefaultMenu != NULL) {
        LoadOriginalItems(m_uiDefMenuResId);
        if (LoadMenuState(strPath, nIndex, 0))
            g_menuHash.SaveMenuBar(m_hDefaultMenu, this);
        else
            rebuild(m_hDefaultMenu, TRUE, m_uiDefMenuResId);
    }
    if (bGone)
        return FALSE;

    // The rebuilds leave m_hMenu at another menu, so it is set back before the current set is
    // fetched.
    m_hMenu = hCurrent;
    const BOOL bLoaded = LoadCurrentFromHash();
    if (bMaximize && !RAZPNotify(guard, [&] { RestoreMaximizeMode(!bLoaded); }))
        return FALSE;
    if (GetSafeHwnd() != NULL) {
        if (bLoaded) {
            CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentWnd);
            if (pFrame != NULL && !RAZPNotify(guard, [&] { pFrame->RecalcLayout(); }))
                return FALSE;
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        }
        if (!RAZPNotify(guard, [&] { RepositionContents(); }))
            return FALSE;
    }
    // The loads above replaced the buttons, so the mnemonics are collected again from the set now
    // showing.
    RebuildMnemonicMap();
    return TRUE;
}

// Gives the child frames of a template's open documents its present shared menu and accelerators.
// RestoreOriginalState relies on this before it destroys the old menu, whose handle the frames
// would otherwise keep. A frame with two views is given the same handles twice.
void CRAZPMenuBar::UpdateMDIChildrenMenus(CDocTemplate* pTemplate)
{
    CMultiDocTemplate* pMulti = DYNAMIC_DOWNCAST(CMultiDocTemplate, pTemplate);
    if (pMulti == NULL)
        return;
    for (POSITION pos = pMulti->GetFirstDocPosition(); pos != NULL;) {
        CDocument* pDoc = pMulti->GetNextDoc(pos);
        if (pDoc == NULL)
            continue;
        for (POSITION posView = pDoc->GetFirstViewPosition(); posView != NULL;) {
            CView* pView = pDoc->GetNextView(posView);
            CMDIChildWnd* pChild = pView != NULL ? DYNAMIC_DOWNCAST(CMDIChildWnd, pView->GetParentFrame()) : NULL;
            if (pChild != NULL)
                pChild->SetHandles(pMulti->m_hMenuShared, pMulti->m_hAccelTable);
        }
    }
}

// Loads each menu afresh from its resource, rebuilds its buttons, and then shows the active
// document's menu, or the default one if there is none.
BOOL CRAZPMenuBar::RestoreOriginalState()
{
    StoreCurrentInHash();
    // The customize button is copied before the sets are rebuilt. The copy belongs to this
    // function until it joins m_Buttons near the end, so each early return before that must delete
    // it.
    CCustomizeButton* pChevron =
        m_pCustomizeBtn != NULL ? (CCustomizeButton*)CRAZPToolbarButton::CreateCopy(*m_pCustomizeBtn) : NULL;
    if (g_pTearOffManager != NULL)
    {
        // The IDs are released while the old menu handles are still in place; the loop below
        // replaces them.
        ForEachMenuTemplate([](CMultiDocTemplate* p) { g_pTearOffManager->ReleaseMenuIds(p->m_hMenuShared); });
        g_pTearOffManager->ReleaseMenuIds(m_hDefaultMenu);
    }
    // The buttons leaving and coming, the program's hooks and the frame
    // laid out again may destroy the bar: the reset stops then.
    CRAZPSenderGuard guard(this);
    BOOL bGone = FALSE;
    const BOOL bMaximize = m_bMaximizeMode;
    if (!RAZPNotify(guard, [&] { SetMaximizeMode(FALSE, NULL, TRUE); })) {
        delete pChevron;
        return FALSE;
    }

    HMENU hShow = NULL;
    CMDIFrameWnd* pMDIFrame = GetMDIFrame();
    CDocTemplate* pActiveTemplate = NULL;
    if (pMDIFrame != NULL) {
        CMDIChildWnd* pChild = pMDIFrame->MDIGetActive();
        CDocument* pDoc = pChild != NULL ? pChild->GetActiveDocument() : NULL;
        pActiveTemplate = pDoc != NULL ? pDoc->GetDocTemplate() : NULL;
    }

    ForEachMenuTemplate([&](CMultiDocTemplate* pTemplate) {
        // If the resource can't be loaded, the template keeps its old menu and button set.
        HMENU hNew = bGone ? NULL : LoadMenuResource(pTemplate->GetResourceID());
        if (hNew == NULL)
            return;
        HMENU hOld = pTemplate->m_hMenuShared;
        pTemplate->m_hMenuShared = hNew;
        if (!RAZPNotify(guard, [&] { CreateFromMenu(hNew, FALSE, TRUE); })) {
            bGone = TRUE;
            return;
        }
        // The order matters: the new set is filed and the child frames are moved to hNew before
        // the old menu leaves the hash and is destroyed.
        g_menuHash.SaveMenuBar(hNew, this);
        if (pTemplate == pActiveTemplate)
            hShow = hNew;
        UpdateMDIChildrenMenus(pTemplate);
        g_menuHash.RemoveMenu(hOld);
        // IsMenu guards against a handle that has already been destroyed elsewhere.
        if (hOld != NULL && hOld != hNew && ::IsMenu(hOld))
            ::DestroyMenu(hOld);
    });

    if (bGone) {
        delete pChevron;
        return FALSE;
    }

    // Without a resource ID there is nothing to reload from, so the default menu stays as it is.
    if (m_uiDefMenuResId != 0) {
        HMENU hNew = LoadMenuResource(m_uiDefMenuResId);
        if (hNew != NULL) {
            HMENU hOld = m_hDefaultMenu;
            // The hook runs before the buttons are built, so changes an override makes to the new
            // menu show up in them.
            if (!RAZPNotify(guard, [&] { OnDefaultMenuLoaded(hNew); }) ||
                !RAZPNotify(guard, [&] { CreateFromMenu(hNew, TRUE, TRUE); })) {
                delete pChevron;
                return FALSE;
            }
            g_menuHash.SaveMenuBar(hNew, this);
            // An active document's menu found in the loop above takes precedence; the default is
            // shown only when there was none.
            if (hShow == NULL)
                hShow = hNew;
            // MFC's frame keeps its own handle to the default menu. It must be moved to the new
            // one before the old menu is destroyed below.
            if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentWnd))
                pFrame->m_hMenuDefault = hNew;
            // A toolkit frame hands its own copy to the bar when the last
            // MDI child closes.
            if (CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(m_pParentWnd)) {
                if (CRAZPFrameImpl* pImpl = pHooks->GetFrameImpl())
                    pImpl->SetDefaultMenu(hNew);
            }
            if (hOld != NULL && hOld != hNew) {
                g_menuHash.RemoveMenu(hOld);
                if (::IsMenu(hOld))
                    ::DestroyMenu(hOld);
            }
        }
    }

    if (hShow != NULL) {
        m_hMenu = hShow;
        LoadCurrentFromHash();
        // In maximise mode the layout waits for RestoreMaximizeMode(TRUE) further down, once the
        // child's buttons are back.
        if (!bMaximize && GetSafeHwnd() != NULL) {
            CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentWnd);
            if (pFrame != NULL && !RAZPNotify(guard, [&] { pFrame->RecalcLayout(); })) {
                delete pChevron;
                return FALSE;
            }
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        }
    }
    // An open menu page shows the active document type's menu again; the
    // menu it showed is gone.
    CRAZPMenuPage* pMenuPage = DYNAMIC_DOWNCAST(CRAZPMenuPage, CWnd::FromHandlePermanent(m_hwndMenuPage));
    // The steps run left to right and stop at the first one that destroys the bar, so the later
    // ones never touch it.
    if ((pMDIFrame != NULL && !RAZPNotify(guard, [&] { pMDIFrame->OnUpdateFrameMenu(m_hMenu); })) ||
        (bMaximize && !RAZPNotify(guard, [&] { RestoreMaximizeMode(TRUE); })) ||
        (pMenuPage != NULL && pMenuPage->GetSafeHwnd() != NULL &&
         !RAZPNotify(guard, [&] { pMenuPage->SelectMenu(pActiveTemplate, FALSE); }))) {
        delete pChevron;
        return FALSE;
    }

    if (pChevron != NULL) {
        // The rebuild may have left a customize button of its own. It is unlinked from the list
        // before it is deleted, and the saved copy takes its place at the end of the bar.
        if (m_pCustomizeBtn != NULL) {
            POSITION pos = m_Buttons.Find(m_pCustomizeBtn);
            if (pos != NULL)
                m_Buttons.RemoveAt(pos);
            m_pCustomizeBtn->LiveMark().Clear();
            delete m_pCustomizeBtn;
        }
        m_Buttons.AddTail(pChevron);
        m_pCustomizeBtn = pChevron;
        // The bar owns the copy by now, so this failure path, unlike those above, doesn't delete
        // it.
        if (!RAZPNotify(guard, [&] { pChevron->OnChangeParentWnd(this); }))
            return FALSE;
    }
    if (GetSafeHwnd() != NULL) {
        if (!RAZPNotify(guard, [&] { RepositionContents(); }))
            return FALSE;
        if (!IsExclusiveRow() && m_pParentDockBar != NULL)
            ResizeToFixedSize(TRUE);
    }
    return TRUE;
}

// Resets the images of each menu's set, not just the one showing, by passing the sets through the
// bar one at a time.
void CRAZPMenuBar::RestoreDefaultImages()
{
    StoreCurrentInHash();
    auto restore = [&](HMENU hMenu) {
        if (hMenu != NULL && g_menuHash.LoadMenuBar(hMenu, this)) {
            CRAZPToolBar::RestoreDefaultImages();
            // The reset changed only the buttons on the bar, so the set must be filed again before
            // the next one replaces it.
            g_menuHash.SaveMenuBar(hMenu, this);
        }
    };
    ForEachMenuTemplate([&](CMultiDocTemplate* pTemplate) { restore(pTemplate->m_hMenuShared); });
    restore(m_hDefaultMenu);
    // The last menu handled is still on the bar here, so the current menu's set is fetched back
    // before the frame is laid out.
    if (LoadCurrentFromHash() && GetSafeHwnd() != NULL) {
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentWnd);
        CRAZPSenderGuard guard(this);
        if (pFrame != NULL && !RAZPNotify(guard, [&] { pFrame->RecalcLayout(); }))
            return;
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}
