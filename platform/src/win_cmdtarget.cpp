// Command targets: message-map lookup, command routing, command UI updates.
#include "afxwin.h"
#include "afxnotice.h"
#include "afxpriv.h"

// Routes commands by message map: the target's own class is searched first, then its bases, and
// the entry found is called through a member pointer cast according to its signature code.
// OnCmdMsg joins the two halves, splitting the notification code, looking up the entry and
// dispatching it. One path serves to run a command, to update a CCmdUI and, when a handler-info
// record is passed, just to report that a handler exists. CCmdUI::DoUpdate uses the last two in
// turn, so an item without a handler can be disabled. The CCmdUI setters act on a menu item or a
// control window, whichever is set.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() {}
CCmdTarget::~CCmdTarget() {}

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
        { 0, 0, 0, 0, OrvSig_end, (AFX_PMSG)0, NULL }
    };
    // The NULL base getter is what ends the walk in FindCommandEntry; a derived map that links
    // here stops after this empty table.
    static const AFX_MSGMAP messageMap = { NULL, &_messageEntries[0] };
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* PASCAL CCmdTarget::FindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry,
    UINT nMsg, UINT nCode, UINT nID)
{
    // The table carries no length, so it must end with an OrvSig_end entry. The first match wins:
    // an entry for 100 to 109 placed before one for 105 takes command 105.
    for (; lpEntry->nSig != OrvSig_end; ++lpEntry)
    {
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode &&
            nID >= lpEntry->nID && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return NULL;
}

BOOL AFXAPI _AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode,
    AFX_PMSG pfn, void* pExtra, UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Query mode: the handler is recorded but not called. The signature is not looked at, so TRUE
    // means only that an entry was found.
    if (pHandlerInfo != NULL)
    {
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pmf = pfn;
        return TRUE;
    }
    AFX_NOTIFY* pNotify = (AFX_NOTIFY*)pExtra;
    switch (nSig)
    {
    // A void handler counts as having handled the command, while a BOOL handler decides for itself
    // and can return FALSE to have it treated as unhandled.
    case OrvSig_vv:
        (pTarget->*OrvMsgUncast<void (CCmdTarget::*)()>(pfn))();
        return TRUE;
    case OrvSig_bv:
        return (pTarget->*OrvMsgUncast<BOOL (CCmdTarget::*)()>(pfn))();
    case OrvSig_vu:
        (pTarget->*OrvMsgUncast<void (CCmdTarget::*)(UINT)>(pfn))(nID);
        return TRUE;
    case OrvSig_bu:
        return (pTarget->*OrvMsgUncast<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case OrvSig_cmdui:
    {
        CCmdUI* pCmdUI = (CCmdUI*)pExtra;
        if (pCmdUI == NULL)
            return FALSE;
        // Cleared before the call so that a handler which ignores the flag counts as handled. One
        // that sets it makes the result FALSE, as if no entry had matched.
        pCmdUI->m_bContinueRouting = FALSE;
        // last act: the CCmdUI is the updating caller's local record, which no update handler can free
        (pTarget->*OrvMsgUncast<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    case OrvSig_cmduiu:
    {
        CCmdUI* pCmdUI = (CCmdUI*)pExtra;
        if (pCmdUI == NULL)
            return FALSE;
        pCmdUI->m_bContinueRouting = FALSE;
        // last act: the CCmdUI is the updating caller's local record, which no update handler can free
        (pTarget->*OrvMsgUncast<void (CCmdTarget::*)(CCmdUI*, UINT)>(pfn))(pCmdUI, nID);
        return !pCmdUI->m_bContinueRouting;
    }
    case OrvSig_vNMHDRpl:
        if (pNotify == NULL)
            return FALSE;
        (pTarget->*OrvMsgUncast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    case OrvSig_bNMHDRpl:
        if (pNotify == NULL)
            return FALSE;
        return (pTarget->*OrvMsgUncast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR, pNotify->pResult);
    case OrvSig_vuNMHDRpl:
        if (pNotify == NULL)
            return FALSE;
        (pTarget->*OrvMsgUncast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    case OrvSig_buNMHDRpl:
        if (pNotify == NULL)
            return FALSE;
        return (pTarget->*OrvMsgUncast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR, pNotify->pResult);
    default:
        break;
    }
    (void)nCode;
    return FALSE;
}

// The first entry for a command in a message map or the maps it derives from.
static const AFX_MSGMAP_ENTRY* FindCommandEntry(const AFX_MSGMAP* pMessageMap, UINT nMsg, UINT nEntryCode, UINT nID)
{
    for (; pMessageMap != NULL;
         pMessageMap = pMessageMap->pfnGetBaseMap != NULL ? pMessageMap->pfnGetBaseMap() : NULL)
    {
        const AFX_MSGMAP_ENTRY* lpEntry = CCmdTarget::FindMessageEntry(pMessageMap->lpEntries, nMsg, nEntryCode, nID);
        if (lpEntry != NULL)
            return lpEntry;
    }
    return NULL;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = 0;
    UINT nEntryCode;
    // This must be tested before the split: the constant is -1 as a UINT, which would otherwise
    // break into message 0xFFFF and code 0xFFFF.
    if ((UINT)nCode == CN_UPDATE_COMMAND_UI)
    {
        nEntryCode = CN_UPDATE_COMMAND_UI;
    }
    else
    {
        // The high word holds the message and the low word the notification code: 0x004E0005 gives
        // WM_NOTIFY with code 5. Only 16 bits of the code survive, so map entries must store it in
        // that form. A zero high word means WM_COMMAND.
        nMsg = HIWORD(nCode);
        nEntryCode = LOWORD(nCode);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    const AFX_MSGMAP_ENTRY* lpEntry = FindCommandEntry(GetMessageMap(), nMsg, nEntryCode, nID);
    if (lpEntry == NULL)
        return FALSE;
    return _AfxDispatchCmdMsg(this, nID, (int)nEntryCode, lpEntry->pfn, pExtra, lpEntry->nSig, pHandlerInfo);
}

void CCmdTarget::BeginWaitCursor()
{
    // Passes +1 here and -1 in EndWaitCursor, so the calls must be paired; RestoreWaitCursor
    // passes 0 and leaves the count as it is.
    if (AfxGetApp() != NULL)
        AfxGetApp()->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    if (AfxGetApp() != NULL)
        AfxGetApp()->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    if (AfxGetApp() != NULL)
        AfxGetApp()->DoWaitCursor(0);
}

// ---------------------------------------------------------------------------
// CCmdUI
// ---------------------------------------------------------------------------

CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_pMenu(NULL), m_pSubMenu(NULL), m_pParentMenu(NULL),
      m_pOther(NULL), m_bEnableChanged(FALSE), m_bContinueRouting(FALSE), m_nIndexMax(0)
{
}

void CCmdUI::Enable(BOOL bOn)
{
    // Setting m_bEnableChanged tells DoUpdate that the handler chose a state. The popup branch
    // returns without setting it.
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return;  // popup items are not enabled/disabled by commands
        ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex,
            MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
    else if (m_pOther != NULL && m_pOther->m_hWnd != NULL)
    {
        HWND hWnd = m_pOther->m_hWnd;
        m_bEnableChanged = TRUE;
        // Move the focus away before disabling the focused control.
        if (!bOn && ::GetFocus() == hWnd)
        {
            // A disabled window gets no keyboard input, so focus left on it would be stuck. The
            // zero arguments ask the dialog for the next tab stop.
            HWND hWndParent = ::GetParent(hWnd);
            if (hWndParent != NULL)
                ::SendMessage(hWndParent, WM_NEXTDLGCTL, 0, FALSE);
        }
        ::EnableWindow(hWnd, bOn);
        return;
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return;
        ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    else if (m_pOther != NULL && m_pOther->m_hWnd != NULL)
    {
        // BM_SETCHECK has a meaning only for buttons, so the control is asked what it is first. A
        // button receives nCheck unchanged, so 2 gives the indeterminate state, which the menu
        // branch shows as plain checked.
        if (::SendMessage(m_pOther->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)
            ::SendMessage(m_pOther->m_hWnd, BM_SETCHECK, nCheck, 0);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    // The radio group is one item wide, so neighbouring items keep their marks. For item 3 the
    // range is 3 to 3, with 3 checked when on.
    if (m_pMenu != NULL && m_pSubMenu == NULL)
    {
        ::CheckMenuRadioItem(m_pMenu->m_hMenu, m_nIndex, m_nIndex, bOn ? m_nIndex : m_nIndex + 1, MF_BYPOSITION);
        if (!bOn)
            ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
        return;
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (lpszText == NULL)
        lpszText = "";
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return;
        UINT nState = ::GetMenuState(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION);
        // ModifyMenu replaces all flags, so the checked and grayed bits are carried over. The type
        // bits must go: MF_POPUP, for one, would make m_nID be taken for a menu handle.
        nState &= ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP | MF_HILITE);
        ::ModifyMenu(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
    }
    else if (m_pOther != NULL && m_pOther->m_hWnd != NULL)
    {
        char szOld[256];
        int nLen = ::GetWindowText(m_pOther->m_hWnd, szOld, sizeof(szOld));
        // Unchanged text is not set again, which avoids a needless repaint. A read of 255
        // characters may be cut short, so the comparison is not relied on then.
        if (nLen >= (int)sizeof(szOld) - 1 || lstrcmp(szOld, lpszText) != 0)
            ::SetWindowText(m_pOther->m_hWnd, lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;  // separators and static ids are never updated
    if (pTarget == NULL)
        return FALSE;
    // A flag left over from an earlier use of this CCmdUI would suppress the automatic disabling
    // below.
    m_bEnableChanged = FALSE;
    // An update handler may destroy the target window; the CCmdUI itself is
    // the updating caller's local record.
    CDispatchGuard guard(DYNAMIC_DOWNCAST(CWnd, pTarget));
    const UINT nID = m_nID;
    BOOL bResult = FALSE;
    // A false AfxNotify ends the update before pTarget is touched again.
    if (!AfxNotify(guard, [&] { bResult = pTarget->OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, this, NULL); }))
        return bResult;
    if (bDisableIfNoHndler && !m_bEnableChanged)
    {
        // Passing &info selects query mode, so the command is looked up without being run. The
        // return value still reports the update routing alone, so it can be FALSE for an item
        // enabled here.
        AFX_CMDHANDLERINFO info;
        info.pTarget = NULL;
        BOOL bHandler = FALSE;
        if (!AfxNotify(guard, [&] { bHandler = pTarget->OnCmdMsg(nID, CN_COMMAND, this, &info); }))
            return bResult;
        Enable(bHandler);
    }
    return bResult;
}
