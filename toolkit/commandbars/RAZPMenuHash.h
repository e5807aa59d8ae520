// The button sets of customized menus, one temporary file per menu, written
// and read with the toolbar's archive record.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>

class CRAZPToolBar;

class CMenuHash
{
public:
    CMenuHash();
    virtual ~CMenuHash();

    // Stores the bar's buttons for the menu; FALSE for a bar without buttons
    // (an earlier set stays) or when the file cannot be written (the earlier
    // set, if any, stays).
    BOOL SaveMenuBar(HMENU hMenu, CRAZPToolBar* pBar);
    // Replaces the bar's buttons by the set stored for the menu; FALSE when
    // there is none or it cannot be read.
    BOOL LoadMenuBar(HMENU hMenu, CRAZPToolBar* pBar);
    // Closes (and so deletes) the menu's file; FALSE when it has none.
    BOOL RemoveMenu(HMENU hMenu);

    // TRUE while a bar is written or read: the button records then hold
    // their version-dependent fields without asking the workspace.
    BOOL IsLocked() const { return m_bIsLocked; }

    CMap<HMENU, HMENU, HANDLE, HANDLE> m_StoredMenues;  // menu -> delete-on-close temporary file
    BOOL m_bIsLocked;                                    // a bar is being written or read

private:
    CMenuHash(const CMenuHash&) = delete;
    CMenuHash& operator=(const CMenuHash&) = delete;
};

extern CMenuHash g_menuHash;
