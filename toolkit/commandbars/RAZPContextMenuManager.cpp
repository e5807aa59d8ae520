// Context menus by id and name, tracked as toolkit popups.
#include "RAZPContextMenuManager.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenu.h"

// kept: the application's; the manager's destructor clears it
CRAZPContextMenuManager* g_pContextMenuManager = NULL;

namespace {
// A deep copy of a popup menu: items, states, bitmaps ids and submenus.
HMENU RAZPCopyPopupMenu(HMENU hSource)
{
    // Recursion gives every submenu a handle of its own, so destroying the copy leaves the source
    // tree whole. The caller owns the result. An item that cannot be read, or whose submenu cannot
    // be copied, is left out and the rest still goes through.
    HMENU hCopy = ::CreatePopupMenu();
    if (hCopy == NULL)
        return NULL;
    const int nCount = ::GetMenuItemCount(hSource);
    for (int i = 0; i < nCount; i++)
    {
        TCHAR szText[512] = {0};
        // The structure is set up anew for each item: GetMenuItemInfo overwrites cch with the
        // length of the text it found, which would shrink the room for the next one.
        MENUITEMINFO info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = szText;
        info.cch = 511;
        if (!::GetMenuItemInfo(hSource, i, TRUE, &info))
            continue;
        if (info.hSubMenu != NULL)
        {
            info.hSubMenu = RAZPCopyPopupMenu(info.hSubMenu);
            if (info.hSubMenu == NULL)
                continue;
        }
        info.dwTypeData = szText;
        // The position is the copy's own count, not i, so items still append correctly after a
        // skipped one. A successful insert hands the submenu to hCopy; after a failed one nothing
        // owns it, so it is destroyed here.
        if (!::InsertMenuItem(hCopy, (UINT)::GetMenuItemCount(hCopy), TRUE, &info) && info.hSubMenu != NULL)
            ::DestroyMenu(info.hSubMenu);
    }
    return hCopy;
}
}  // namespace

CRAZPContextMenuManager::CRAZPContextMenuManager() : m_bTrackedFromPopup(FALSE), m_nLastCommand(0)
{
}

CRAZPContextMenuManager::~CRAZPContextMenuManager()
{
    // A manager that is not the published one leaves the pointer alone.
    if (g_pContextMenuManager == this)
        g_pContextMenuManager = NULL;
    // A menu registered under an id and a name is destroyed once.
    CList<HMENU, HMENU> lstDone;
    POSITION pos = m_Menus.GetStartPosition();
    while (pos != NULL)
    {
        UINT nId = 0;
        HMENU hMenu = NULL;
        m_Menus.GetNextAssoc(pos, nId, hMenu);
        if (hMenu != NULL && lstDone.Find(hMenu) == NULL)
            lstDone.AddTail(hMenu);
    }
    pos = m_MenuNames.GetStartPosition();
    while (pos != NULL)
    {
        CString strName;
        HMENU hMenu = NULL;
        m_MenuNames.GetNextAssoc(pos, strName, hMenu);
        if (hMenu != NULL && lstDone.Find(hMenu) == NULL)
            lstDone.AddTail(hMenu);
    }
    for (POSITION p = lstDone.GetHeadPosition(); p != NULL;)
    {
        HMENU hMenu = lstDone.GetNext(p);
        if (::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
    }
}

BOOL CRAZPContextMenuManager::AddMenu(LPCTSTR lpszName, UINT uiMenuResId)
{
    HMENU hExisting = NULL;
    if (lpszName == NULL || lpszName[0] == 0 || m_MenuNames.Lookup(lpszName, hExisting))
        return FALSE;
    // A resource is loaded once. Registering id 130 as "Edit" and later as "Text" gives two names
    // for one handle, which is why the destructor has to look for duplicates.
    if (m_Menus.Lookup(uiMenuResId, hExisting))
    {
        m_MenuNames.SetAt(lpszName, hExisting);
        return TRUE;
    }
    HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(uiMenuResId));
    if (hMenu == NULL)
        return FALSE;
    m_Menus.SetAt(uiMenuResId, hMenu);
    m_MenuNames.SetAt(lpszName, hMenu);
    return TRUE;
}

BOOL CRAZPContextMenuManager::AddMenu(UINT uiMenuNameResId, UINT uiMenuResId)
{
    CString strName;
    if (!strName.LoadString(uiMenuNameResId))
        return FALSE;
    return AddMenu((LPCTSTR)strName, uiMenuResId);
}

BOOL CRAZPContextMenuManager::AddMenu(LPCTSTR lpszName, HMENU hMenu)
{
    HMENU hExisting = NULL;
    // A value that is no menu is refused with nothing to destroy; a real menu with an unusable
    // name is destroyed below.
    if (hMenu == NULL || !::IsMenu(hMenu))
        return FALSE;
    if (lpszName == NULL || lpszName[0] == 0 || m_MenuNames.Lookup(lpszName, hExisting))
    {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    m_MenuNames.SetAt(lpszName, hMenu);
    return TRUE;
}

void CRAZPContextMenuManager::GetMenuNames(CStringList& listOfNames) const
{
    listOfNames.RemoveAll();
    POSITION pos = m_MenuNames.GetStartPosition();
    while (pos != NULL)
    {
        CString strName;
        HMENU hMenu = NULL;
        m_MenuNames.GetNextAssoc(pos, strName, hMenu);
        listOfNames.AddTail(strName);
    }
}

HMENU CRAZPContextMenuManager::GetMenuByName(LPCTSTR lpszName, UINT* puiOrigResID) const
{
    HMENU hMenu = NULL;
    if (lpszName == NULL || !m_MenuNames.Lookup(lpszName, hMenu))
        return NULL;
    // Names carry no id, so the id map is searched for the same handle. Each load makes a new
    // handle, so at most one id matches.
    if (puiOrigResID != NULL)
    {
        *puiOrigResID = 0;
        POSITION pos = m_Menus.GetStartPosition();
        while (pos != NULL)
        {
            UINT nId = 0;
            HMENU hById = NULL;
            m_Menus.GetNextAssoc(pos, nId, hById);
            if (hById == hMenu)
            {
                *puiOrigResID = nId;
                break;
            }
        }
    }
    return hMenu;
}

HMENU CRAZPContextMenuManager::GetMenuById(UINT nMenuResId) const
{
    HMENU hMenu = NULL;
    return m_Menus.Lookup(nMenuResId, hMenu) ? hMenu : NULL;
}

UINT CRAZPContextMenuManager::TrackPopupMenu(HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL bRightAlign)
{
    // Cleared before the early returns, so that a menu that never opens cannot report the choice
    // of an earlier one.
    m_nLastCommand = 0;
    if (hMenu == NULL || !::IsMenu(hMenu))
        return 0;

    // The popup destroys the copy it shows; the registered menu stays.
    HMENU hCopy = RAZPCopyPopupMenu(hMenu);
    if (hCopy == NULL)
        return 0;

    // Nothing here deletes the popup or hCopy after Create: the popup ends its own life and takes
    // the copy with it.
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    pPopup->SetTrackMode(TRUE);
    pPopup->SetRightAlign(bRightAlign);
    if (!pPopup->Create(pWndOwner, x, y, hCopy, FALSE, TRUE))
    {
        // A failed Create has destroyed the window and the object.
        return 0;
    }

    // The handle is taken while the popup exists. The loop tests only this handle, because the
    // object may be gone as soon as its window is.
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    CWinThread* pThread = AfxGetThread();
    while (::IsWindow(hwndPopup))
    {
        // A false result means WM_QUIT was taken from the queue. It is posted again so that the
        // message loop that called us ends too.
        if (pThread != NULL ? !pThread->PumpMessage() : !AfxPumpMessage())
        {
            ::PostQuitMessage(0);
            break;
        }
    }
    return m_nLastCommand;
}
