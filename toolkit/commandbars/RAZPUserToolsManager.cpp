// The user-tools manager: the tool list, its command ids and running tools.
#include "RAZPUserToolsManager.h"

#include "RAZPAllToolbars.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsLink.h"

// kept: set and cleared by the manager's constructor and destructor
CRAZPUserToolsManager* g_pUserToolsManager = NULL;

CRAZPUserToolsManager::CRAZPUserToolsManager(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast,
                                             CRuntimeClass* pToolRTC, LPCTSTR lpszFilter, LPCTSTR lpszDefExt,
                                             UINT uiArgMenuID, UINT uiInitDirMenuID)
    : m_uiCmdToolsDummy(uiCmdToolsDummy),
      m_uiCmdFirst(uiCmdFirst),
      m_uiCmdLast(uiCmdLast),
      m_pToolRTC(pToolRTC != NULL ? pToolRTC : RUNTIME_CLASS(CRAZPUserTool)),
      m_strFilter(lpszFilter != NULL ? lpszFilter : _T("Programs (*.exe)|*.exe|All Files (*.*)|*.*||")),
      m_strDefExt(lpszDefExt != NULL ? lpszDefExt : _T("exe")),
      m_uiArgumentsMenuID(uiArgMenuID),
      m_uiInitialDirMenuID(uiInitDirMenuID)
{
    // The manager built last is the one that RAZPFindUserTool, RAZPInvokeUserTool and the other
    // free functions ask.
    g_pUserToolsManager = this;
}

CRAZPUserToolsManager::~CRAZPUserToolsManager()
{
    while (!m_lstUserTools.IsEmpty())
        delete m_lstUserTools.RemoveHead();
    // Only the registered manager clears the pointer, so destroying an older one leaves a newer
    // one in place.
    if (g_pUserToolsManager == this)
        g_pUserToolsManager = NULL;
}

int CRAZPUserToolsManager::GetMaxTools() const
{
    if (m_uiCmdLast < m_uiCmdFirst)
        return 0;
    // Counted in 64 bits: ids 100 to 109 give 10, but 0 to 0xFFFFFFFF gives 4294967296, which
    // would wrap to 0 in a UINT. The answer is capped at INT_MAX.
    const ULONGLONG nIds = (ULONGLONG)m_uiCmdLast - m_uiCmdFirst + 1;
    return nIds > (ULONGLONG)INT_MAX ? INT_MAX : (int)nIds;
}

CRAZPUserTool* CRAZPUserToolsManager::CreateNewTool()
{
    if (GetMaxTools() == 0 || m_lstUserTools.GetCount() >= GetMaxTools())
        return NULL;

    UINT uiCmdId = 0;
    BOOL bFound = FALSE;
    // With the range 100 to 102 and tools on 100 and 102, FindTool(101) is NULL, so 101 is taken.
    // The end is tested after each id instead of with uiId <= m_uiCmdLast, which could not turn
    // false for a last id of 0xFFFFFFFF.
    for (UINT uiId = m_uiCmdFirst;; uiId++)
    {
        if (FindTool(uiId) == NULL)
        {
            uiCmdId = uiId;
            bFound = TRUE;
            break;
        }
        if (uiId == m_uiCmdLast)
            break;
    }
    if (!bFound || m_pToolRTC == NULL)
        return NULL;

    CObject* pObject = m_pToolRTC->CreateObject();
    // A runtime class that does not derive from CRAZPUserTool gives NULL here. Its object is
    // deleted again and the list stays unchanged.
    CRAZPUserTool* pTool = DYNAMIC_DOWNCAST(CRAZPUserTool, pObject);
    if (pTool == NULL)
    {
        delete pObject;
        return NULL;
    }
    pTool->m_uiCmdId = uiCmdId;
    m_lstUserTools.AddTail(pTool);
    return pTool;
}

BOOL CRAZPUserToolsManager::RemoveTool(CRAZPUserTool* pTool)
{
    POSITION pos = pTool != NULL ? m_lstUserTools.Find(pTool) : NULL;
    if (pos == NULL)
        return FALSE;
    // Unlisted before it is deleted, so FindTool can no longer answer this tool while its buttons
    // are being removed. The id is copied out next, because the buttons are matched by it after
    // the tool is gone.
    m_lstUserTools.RemoveAt(pos);
    const UINT uiCmdId = pTool->GetCommandId();
    delete pTool;

    // The bars are re-found by handle: a button's leaving may destroy a bar.
    CList<HWND, HWND> lstBars;
    for (POSITION posBar = g_allToolbars.GetHeadPosition(); posBar != NULL;)
    {
        CRAZPToolBar* pBar = (CRAZPToolBar*)g_allToolbars.GetNext(posBar);
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
            lstBars.AddTail(pBar->GetSafeHwnd());
    }
    for (POSITION posBar = lstBars.GetHeadPosition(); posBar != NULL;)
    {
        CRAZPToolBar* pBar = DYNAMIC_DOWNCAST(CRAZPToolBar, CWnd::FromHandlePermanent(lstBars.GetNext(posBar)));
        if (pBar == NULL)
            continue;
        CRAZPSenderGuard guard(pBar);
        BOOL bRemoved = FALSE;
        BOOL bLived = TRUE;
        // Runs from the last button down, so a removal does not shift the buttons still to be
        // visited. bLived turns FALSE when the bar is destroyed during a removal, and the loop
        // then ends before touching the bar again.
        for (int i = pBar->GetCount() - 1; bLived && i >= 0; i--)
        {
            CRAZPToolbarButton* pButton = pBar->GetButton(i);
            if (pButton == NULL || pButton->m_nID != uiCmdId)
                continue;
            BOOL bDone = FALSE;
            bLived = RAZPNotify(guard, [&] { bDone = pBar->RemoveButton(i); });
            bRemoved = bRemoved || bDone;
        }
        if (bLived && bRemoved && !RAZPNotify(guard, [&] { pBar->RepositionContents(); }))
            continue;
    }
    return TRUE;
}

BOOL CRAZPUserToolsManager::MoveToolUp(CRAZPUserTool* pTool)
{
    return MoveTool(pTool, TRUE);
}

BOOL CRAZPUserToolsManager::MoveToolDown(CRAZPUserTool* pTool)
{
    return MoveTool(pTool, FALSE);
}

BOOL CRAZPUserToolsManager::MoveTool(CRAZPUserTool* pTool, BOOL bUp)
{
    POSITION pos = pTool != NULL ? m_lstUserTools.Find(pTool) : NULL;
    if (pos == NULL)
        return FALSE;
    POSITION posNeighbour = pos;
    if (bUp)
        m_lstUserTools.GetPrev(posNeighbour);
    else
        m_lstUserTools.GetNext(posNeighbour);
    if (posNeighbour == NULL)
        return FALSE;
    // Taking out one node leaves the positions of the others valid, so posNeighbour still marks
    // the place. Moving B up in A, B, C finds A, removes B and inserts it before A: B, A, C. At
    // either end of the list the neighbour was NULL and nothing has changed.
    m_lstUserTools.RemoveAt(pos);
    if (bUp)
        m_lstUserTools.InsertBefore(posNeighbour, pTool);
    else
        m_lstUserTools.InsertAfter(posNeighbour, pTool);
    return TRUE;
}

CRAZPUserTool* CRAZPUserToolsManager::FindTool(UINT uiCmdId) const
{
    if (!IsUserToolCmd(uiCmdId))
        return NULL;
    for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos != NULL;)
    {
        CRAZPUserTool* pTool = (CRAZPUserTool*)m_lstUserTools.GetNext(pos);
        if (pTool->GetCommandId() == uiCmdId)
            return pTool;
    }
    return NULL;
}

BOOL CRAZPUserToolsManager::InvokeTool(UINT uiCmdId)
{
    CRAZPUserTool* pTool = FindTool(uiCmdId);
    return pTool != NULL && pTool->Invoke();
}

BOOL RAZPInvokeUserTool(UINT uiCmdId)
{
    return g_pUserToolsManager != NULL && g_pUserToolsManager->InvokeTool(uiCmdId);
}

CRAZPUserTool* RAZPFindUserTool(UINT uiCmdId)
{
    return g_pUserToolsManager != NULL ? g_pUserToolsManager->FindTool(uiCmdId) : NULL;
}

CRAZPUserTool* RAZPFindUserToolWithIcon(UINT uiCmdId)
{
    CRAZPUserTool* pTool = RAZPFindUserTool(uiCmdId);
    // A tool without an icon answers NULL here, just as an unknown command does, so a caller that
    // gets a tool can draw it.
    return pTool != NULL && pTool->GetIcon() != NULL ? pTool : NULL;
}

BOOL RAZPIsUserToolCmd(UINT uiCmdId)
{
    return g_pUserToolsManager != NULL && g_pUserToolsManager->IsUserToolCmd(uiCmdId);
}

BOOL RAZPIsFrameworkCommand(UINT uiCmdId, UINT uiLastReserved)
{
    static const struct
    {
        UINT uiFirst, uiLast;
    } kRanges[] = {{0xE110, 0xE11F}, {0xF000, 0xF1EF}, {0xE210, 0xE21F}};
    // Both ends belong to a range: 0xE11F is inside the first one, 0xE120 is outside all three.
    // The fourth range starts at 0xFF00 and ends where the caller says; an end below 0xFF00 makes
    // it empty.
    for (const auto& range : kRanges)
    {
        if (uiCmdId >= range.uiFirst && uiCmdId <= range.uiLast)
            return TRUE;
    }
    if (uiCmdId >= 0xFF00 && uiCmdId <= uiLastReserved)
        return TRUE;
    return g_pUserToolsManager != NULL && uiCmdId == g_pUserToolsManager->GetToolsEntryCmd();
}

BOOL IsSpecialCommandID(UINT uiCmdId)
{
    // With this bound every id from 0xFF00 to 0x7FFFFFFF counts as special, besides the fixed
    // ranges and the tools placeholder command.
    return RAZPIsFrameworkCommand(uiCmdId, 0x7FFFFFFF);
}
