// The application's context menus, registered by resource id and by name,
// shown as toolkit popups. Reached through g_pContextMenuManager, which the
// application sets when it creates a manager.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>

class CRAZPContextMenuManager : public CObject
{
public:
    CRAZPContextMenuManager();
    virtual ~CRAZPContextMenuManager();

    // Loads the menu resource and registers it under the name (and the id).
    // FALSE when the name is empty or taken, or the resource cannot be loaded.
    BOOL AddMenu(LPCTSTR lpszName, UINT uiMenuResId);
    // As above, the name read from a string resource.
    BOOL AddMenu(UINT uiMenuNameResId, UINT uiMenuResId);
    // Registers a menu by name only; the manager takes the handle (also on
    // failure, when it destroys it).
    BOOL AddMenu(LPCTSTR lpszName, HMENU hMenu);

    // Empties the list and fills it with every registered name.
    void GetMenuNames(CStringList& listOfNames) const;
    // The menu of that name, NULL when none. With puiOrigResID, it is set to
    // the resource id of the menu (0 when registered by name only); untouched
    // for an unknown name.
    HMENU GetMenuByName(LPCTSTR lpszName, UINT* puiOrigResID = NULL) const;
    // The menu loaded from that resource id, NULL when none.
    HMENU GetMenuById(UINT nMenuResId) const;

    // Shows a copy of the menu as a toolkit popup at a screen point and
    // waits until it closes: the chosen command, 0 when none was chosen.
    virtual UINT TrackPopupMenu(HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);

    // The command chosen in the last tracked popup; the popup menu bar
    // writes it when it runs an item of a tracked menu.
    UINT GetLastCommand() const { return m_nLastCommand; }
    void SetLastCommand(UINT nCmd) { m_nLastCommand = nCmd; }

    // TRUE while the menu being tracked was opened from inside a popup menu.
    BOOL m_bTrackedFromPopup;

protected:
    CMap<UINT, UINT, HMENU, HMENU> m_Menus;             // resource id -> loaded menu
    CMap<CString, LPCTSTR, HMENU, HMENU> m_MenuNames;   // name -> menu
    UINT m_nLastCommand;                                // last chosen command, 0 when none

private:
    CRAZPContextMenuManager(const CRAZPContextMenuManager&) = delete;
    CRAZPContextMenuManager& operator=(const CRAZPContextMenuManager&) = delete;
};

// kept: the application's; the manager's destructor clears it
extern CRAZPContextMenuManager* g_pContextMenuManager;
