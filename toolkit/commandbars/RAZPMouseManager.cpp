// Double-click bindings of registered views.
#include "RAZPMouseManager.h"

#include "RAZPArchiveBytesLeft.h"

// Keeps the double-click command of each view id, next to the names and icons of the registered
// views. AddView fills the name and icon maps, SetCommandForDblClick the command map, and the
// getters only look up. Serialize archives the command map alone, so names and icons have to be
// registered through AddView in each run. Other code reaches the manager through g_pMouseManager,
// which points to the one constructed last.
IMPLEMENT_SERIAL(CRAZPMouseManager, CObject, 1)

// kept: set and cleared by the manager's constructor and destructor
CRAZPMouseManager* g_pMouseManager = NULL;

CRAZPMouseManager::CRAZPMouseManager() : m_ViewsNames(10), m_ViewsToCommands(10), m_ViewsToIcons(10)
{
    g_pMouseManager = this;
}

CRAZPMouseManager::~CRAZPMouseManager()
{
    // When a later manager has taken the pointer over, the end of this one must leave it alone.
    if (g_pMouseManager == this)
        g_pMouseManager = NULL;
}

BOOL CRAZPMouseManager::AddView(int iViewId, LPCTSTR lpszViewName, UINT uiIconId)
{
    // Only the name is tested for duplicates: two names given the same id share one command and
    // one icon.
    int iExisting = 0;
    if (lpszViewName == NULL || lpszViewName[0] == 0 || iViewId < 0 || m_ViewsNames.Lookup(lpszViewName, iExisting))
        return FALSE;
    m_ViewsNames.SetAt(lpszViewName, iViewId);
    if (uiIconId != 0)
        m_ViewsToIcons.SetAt(iViewId, uiIconId);
    return TRUE;
}

void CRAZPMouseManager::GetViewNames(CStringList& listOfNames) const
{
    listOfNames.RemoveAll();
    POSITION pos = m_ViewsNames.GetStartPosition();
    while (pos != NULL)
    {
        CString strName;
        int iId = 0;
        m_ViewsNames.GetNextAssoc(pos, strName, iId);
        listOfNames.AddTail(strName);
    }
}

int CRAZPMouseManager::GetViewIdByName(LPCTSTR lpszName) const
{
    int iId = -1;
    // AddView refuses negative ids, so -1 cannot be mistaken for a registered view.
    if (lpszName == NULL || !m_ViewsNames.Lookup(lpszName, iId))
        return -1;
    return iId;
}

UINT CRAZPMouseManager::GetViewDblClickCommand(int iId) const
{
    UINT uiCmd = 0;
    return m_ViewsToCommands.Lookup(iId, uiCmd) ? uiCmd : 0;
}

UINT CRAZPMouseManager::GetViewIconId(int iViewId) const
{
    UINT uiIcon = 0;
    return m_ViewsToIcons.Lookup(iViewId, uiIcon) ? uiIcon : 0;
}

void CRAZPMouseManager::SetCommandForDblClick(int iViewId, UINT uiCmd)
{
    if (uiCmd == 0)
        m_ViewsToCommands.RemoveKey(iViewId);
    else
        m_ViewsToCommands.SetAt(iViewId, uiCmd);
}

void CRAZPMouseManager::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);

    if (ar.IsLoading())
    {
        int nCount = 0;
        // The 64-bit product keeps a large count from wrapping: 0x20000000 pairs would come to 0
        // in 32 bits. With 20 bytes left, a count of 3 needs 24 and throws.
        ar >> nCount;
        // Each pair takes eight bytes.
        if (nCount < 0 || (ULONGLONG)nCount * 8 > RAZPArchiveBytesLeft(ar))
            AfxThrowArchiveException(CArchiveException::badIndex);

        // Read into a temporary map; the bindings change only when all of
        // it was read.
        CMap<int, int, UINT, UINT> mapRead(10);
        for (int i = 0; i < nCount; i++)
        {
            int iViewId = 0;
            UINT uiCmd = 0;
            ar >> iViewId >> uiCmd;
            mapRead.SetAt(iViewId, uiCmd);
        }

        // Loading replaces the bindings and does not merge: a view missing from the archive ends
        // up without a command.
        m_ViewsToCommands.RemoveAll();
        POSITION pos = mapRead.GetStartPosition();
        while (pos != NULL)
        {
            int iViewId = 0;
            UINT uiCmd = 0;
            mapRead.GetNextAssoc(pos, iViewId, uiCmd);
            m_ViewsToCommands.SetAt(iViewId, uiCmd);
        }
    }
    else
    {
        ar << (int)m_ViewsToCommands.GetCount();
        POSITION pos = m_ViewsToCommands.GetStartPosition();
        while (pos != NULL)
        {
            int iViewId = 0;
            UINT uiCmd = 0;
            m_ViewsToCommands.GetNextAssoc(pos, iViewId, uiCmd);
            ar << iViewId << uiCmd;
        }
    }
}
