// The button sets of customized menus, kept in temporary files per menu.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>

class CRAZPToolBar;

class CMenuHash
{
public:
    CMenuHash();
    virtual ~CMenuHash();

    BOOL SaveMenuBar(HMENU hMenu, CRAZPToolBar* pBar);
    BOOL LoadMenuBar(HMENU hMenu, CRAZPToolBar* pBar);
    BOOL RemoveMenu(HMENU hMenu);
    void CleanUp();
    BOOL IsLocked() const { return m_bIsLocked; }

    CMap<HMENU, HMENU, HANDLE, HANDLE> m_StoredMenues;
    BOOL m_bIsLocked;  // a bar is being written or read
};

extern CMenuHash g_menuHash;
