// The user-tools manager: owns the user tools, hands out their command ids
// from a range set aside for tools and runs a tool for its command. The
// manager sets g_pUserToolsManager while it lives; the application creates
// it when it wants user tools.
#pragma once
#include <afxwin.h>

class CRAZPUserTool;

class CRAZPUserToolsManager : public CObject
{
public:
    // uiCmdToolsDummy: the command of the tools placeholder menu item;
    // uiCmdFirst..uiCmdLast (inclusive): the tools' command ids; pToolRTC:
    // the class of new tools (NULL: CRAZPUserTool); the browse dialog's
    // filter and default extension (NULL: executables); the menu resources
    // whose first submenu offers argument and initial-directory macros (0:
    // none).
    CRAZPUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC = NULL,
                          LPCTSTR lpszFilter = NULL, LPCTSTR lpszDefExt = NULL, UINT uiArgMenuID = 0,
                          UINT uiInitDirMenuID = 0);
    virtual ~CRAZPUserToolsManager();

    // A new tool with the lowest free command id of the range, appended;
    // NULL when every id is taken or the range is empty.
    CRAZPUserTool* CreateNewTool();
    // Deletes a listed tool and removes its buttons from every toolbar.
    BOOL RemoveTool(CRAZPUserTool* pTool);
    // Swap a listed tool with its neighbour; FALSE at the end of the list.
    BOOL MoveToolUp(CRAZPUserTool* pTool);
    BOOL MoveToolDown(CRAZPUserTool* pTool);

    // The tool of a command; NULL outside the range or when none has it.
    CRAZPUserTool* FindTool(UINT uiCmdId) const;
    // Runs the tool of a command; FALSE when there is none.
    BOOL InvokeTool(UINT uiCmdId);

    BOOL IsUserToolCmd(UINT uiCmdId) const { return uiCmdId >= m_uiCmdFirst && uiCmdId <= m_uiCmdLast; }
    // How many tools the range holds (0 for an empty range).
    int GetMaxTools() const;

    const CObList& GetUserTools() const { return m_lstUserTools; }
    UINT GetToolsEntryCmd() const { return m_uiCmdToolsDummy; }
    UINT GetFirstToolCmd() const { return m_uiCmdFirst; }
    UINT GetLastToolCmd() const { return m_uiCmdLast; }
    CRuntimeClass* GetToolRuntimeClass() const { return m_pToolRTC; }
    const CString& GetFilter() const { return m_strFilter; }
    const CString& GetDefExt() const { return m_strDefExt; }
    UINT GetArgumentsMenuID() const { return m_uiArgumentsMenuID; }
    UINT GetInitialDirMenuID() const { return m_uiInitialDirMenuID; }

protected:
    BOOL MoveTool(CRAZPUserTool* pTool, BOOL bUp);

    CObList m_lstUserTools;       // the tools in menu order, owned
    UINT m_uiCmdToolsDummy;       // command of the tools placeholder item
    UINT m_uiCmdFirst;            // first command id of the tool range
    UINT m_uiCmdLast;             // last command id of the tool range (inclusive)
    CRuntimeClass* m_pToolRTC;    // class created for new tools
    CString m_strFilter;          // filter of the browse dialog
    CString m_strDefExt;          // default extension of the browse dialog
    UINT m_uiArgumentsMenuID;     // argument macros menu resource, 0 = none
    UINT m_uiInitialDirMenuID;    // initial-directory macros menu resource, 0 = none

private:
    CRAZPUserToolsManager(const CRAZPUserToolsManager&) = delete;
    CRAZPUserToolsManager& operator=(const CRAZPUserToolsManager&) = delete;
};

// kept: set and cleared by the manager's constructor and destructor
extern CRAZPUserToolsManager* g_pUserToolsManager;
