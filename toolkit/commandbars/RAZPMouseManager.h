// Double-click commands of the application's registered views, archived as
// (view id, command) pairs. The manager sets g_pMouseManager while it lives.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>

class CRAZPMouseManager : public CObject
{
    DECLARE_SERIAL(CRAZPMouseManager)

public:
    CRAZPMouseManager();
    virtual ~CRAZPMouseManager();

    // Registers a view: its name, id and icon resource (0 for none). FALSE
    // when the name is empty or already registered, or the id is negative.
    BOOL AddView(int iViewId, LPCTSTR lpszViewName, UINT uiIconId = 0);

    void GetViewNames(CStringList& listOfNames) const;
    int GetViewIdByName(LPCTSTR lpszName) const;
    UINT GetViewDblClickCommand(int iId) const;
    UINT GetViewIconId(int iViewId) const;
    // Command 0 removes the binding.
    void SetCommandForDblClick(int iViewId, UINT uiCmd);

    // The count (32-bit), then each view id and command (32-bit each). A
    // count the archive cannot hold throws the archive exception, and a read
    // that fails leaves the earlier bindings as they were.
    virtual void Serialize(CArchive& ar) override;

protected:
    CMap<CString, LPCTSTR, int, int> m_ViewsNames;        // view name -> view id
    CMap<int, int, UINT, UINT> m_ViewsToCommands;          // view id -> double-click command
    CMap<int, int, UINT, UINT> m_ViewsToIcons;             // view id -> icon resource

private:
    CRAZPMouseManager(const CRAZPMouseManager&) = delete;
    CRAZPMouseManager& operator=(const CRAZPMouseManager&) = delete;
};

// kept: set and cleared by the manager's constructor and destructor
extern CRAZPMouseManager* g_pMouseManager;
