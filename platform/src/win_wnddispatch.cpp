// CWnd message dispatch: message-map lookup, argument cracking, commands,
// notifications and their reflection to the sending control.
#include "afxwin.h"
#include "afxnotice.h"
#include "afxpriv.h"

// Turns raw window messages into calls of C++ handlers and falls back to the window's former
// procedure when no handler takes them. WindowProc asks OnWndMsg, which sends WM_COMMAND and
// WM_NOTIFY to OnCommand and OnNotify and finds the rest through the message maps; CallWindowEntry
// then unpacks the parameters by signature. A message from a control can be reflected: the
// control's object looks it up again under a number raised by WM_REFLECT_BASE. Reflection and
// Default read the thread's m_lastSentMsg, so they fit only while it still describes the message
// being handled.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // The guard has to exist before any handler runs, because it is asked afterwards whether the
    // window survived. DefWindowProc reads m_pfnSuper and m_hWnd, so it may be reached only if it
    // did.
    CDispatchGuard guard(this);
    // last act: a message a handler took ends here; one no handler took asks the guard first
    if (OnWndMsg(message, wParam, lParam, &lResult))
        return lResult;
    // A handler that destroyed the window took its default processing with it.
    if (!guard.Lived())
        return lResult;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window must go on to its former procedure, or the control would lose its
    // built-in behaviour. CallWindowProc is needed because the value Windows hands out may be a
    // special handle instead of a callable address.
    if (m_pfnSuper != NULL)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProc(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    // Time and position are filled in only on request. The returned pointer leads to the thread's
    // shared record, so its contents change when that record is written again.
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    pState->m_lastSentMsg.time = ::GetMessageTime();
    DWORD pos = ::GetMessagePos();
    // The cast to short keeps the sign for monitors left of or above the primary one: a low word
    // of 0xFFF6 becomes -10, not 65526.
    pState->m_lastSentMsg.pt.x = (short)LOWORD(pos);
    pState->m_lastSentMsg.pt.y = (short)HIWORD(pos);
    return &pState->m_lastSentMsg;
}

static const AFX_MSGMAP_ENTRY* FindWindowEntry(const AFX_MSGMAP* pMap, UINT message)
{
    for (; pMap != NULL; pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
    {
        // Numbers from 0xC000 up come from RegisterWindowMessage and are known only at run time.
        // Their entries carry 0xC000 in nMessage and point through pnRegID to the variable holding
        // the real number, so they need a scan of their own: message 0xC123 matches an entry whose
        // *pnRegID is 0xC123.
        if (message < 0xC000)
        {
            const AFX_MSGMAP_ENTRY* p = CCmdTarget::FindMessageEntry(pMap->lpEntries, message, 0, 0);
            if (p != NULL)
                return p;
        }
        else
        {
            for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != OrvSig_end; ++p)
            {
                if (p->nMessage == 0xC000 && p->pnRegID != NULL && *p->pnRegID == message)
                    return p;
            }
        }
    }
    return NULL;
}

// The entry's nSig is what tells which type the handler had when its pointer was stored, so the
// type named in a case must agree with the handler's declaration.
#define ORV_CALL(type, ...) (pWnd->*OrvMsgUncast<type>(pfn))(__VA_ARGS__)

// Calls a message-map entry with the arguments its signature cracks from the
// message, one case per signature; FALSE when the handler leaves the message
// to default processing or the signature is unknown.
static BOOL CallWindowEntry(CWnd* pWnd, const AFX_MSGMAP_ENTRY* lpEntry, UINT message, WPARAM wParam,
    LPARAM lParam, UINT nCtlType, LRESULT* pResult)
{
    AFX_PMSG pfn = lpEntry->pfn;
    LRESULT lResult = 0;
    switch (lpEntry->nSig)
    {
    case OrvSig_vv: ORV_CALL(void (CCmdTarget::*)()); break;
    case OrvSig_bv: lResult = ORV_CALL(BOOL (CCmdTarget::*)()); break;
    case OrvSig_lv: lResult = ORV_CALL(LRESULT (CCmdTarget::*)()); break;
    case OrvSig_uv: lResult = ORV_CALL(UINT (CCmdTarget::*)()); break;
    case OrvSig_vb: ORV_CALL(void (CCmdTarget::*)(BOOL), (BOOL)wParam); break;
    case OrvSig_bb: lResult = ORV_CALL(BOOL (CCmdTarget::*)(BOOL), (BOOL)wParam); break;
    case OrvSig_vu: ORV_CALL(void (CCmdTarget::*)(UINT), (UINT)wParam); break;
    case OrvSig_bu: lResult = ORV_CALL(BOOL (CCmdTarget::*)(UINT), (UINT)wParam); break;
    case OrvSig_vup: ORV_CALL(void (CCmdTarget::*)(UINT_PTR), (UINT_PTR)wParam); break;
    // Coordinates are signed 16-bit halves of lParam: a point 5 pixels left of the client area
    // arrives as 0xFFFB and must become -5, not 65531.
    case OrvSig_vuP:
        ORV_CALL(void (CCmdTarget::*)(UINT, CPoint), (UINT)wParam,
            CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        break;
    case OrvSig_buhP:
    {
        CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        lResult = ORV_CALL(BOOL (CCmdTarget::*)(UINT, short, CPoint), (UINT)LOWORD(wParam), (short)HIWORD(wParam), pt);
        break;
    }
    case OrvSig_vuii:
        ORV_CALL(void (CCmdTarget::*)(UINT, int, int), (UINT)wParam, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam));
        break;
    case OrvSig_vii:
        ORV_CALL(void (CCmdTarget::*)(int, int), (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam));
        break;
    case OrvSig_vuuu:
        ORV_CALL(void (CCmdTarget::*)(UINT, UINT, UINT), (UINT)wParam, (UINT)LOWORD(lParam), (UINT)HIWORD(lParam));
        break;
    // WM_CAPTURECHANGED names the other window in lParam, while the other messages with this
    // signature are read from wParam.
    case OrvSig_vW: ORV_CALL(void (CCmdTarget::*)(CWnd*), CWnd::FromHandle(message == WM_CAPTURECHANGED ? (HWND)lParam : (HWND)wParam)); break;
    case OrvSig_hDWu:
    {
        HBRUSH hbr = ORV_CALL(HBRUSH (CCmdTarget::*)(CDC*, CWnd*, UINT), CDC::FromHandle((HDC)wParam),
            CWnd::FromHandle((HWND)lParam), nCtlType);
        lResult = (LRESULT)hbr;
        break;
    }
    case OrvSig_hDu:
    {
        AFX_CTLCOLOR* pCtl = (AFX_CTLCOLOR*)lParam;
        HBRUSH hbr = ORV_CALL(HBRUSH (CCmdTarget::*)(CDC*, UINT), CDC::FromHandle(pCtl->hDC), pCtl->nCtlType);
        if (hbr == NULL)
            return FALSE;  // not handled: the parent decides
        lResult = (LRESULT)hbr;
        break;
    }
    case OrvSig_bD: lResult = ORV_CALL(BOOL (CCmdTarget::*)(CDC*), CDC::FromHandle((HDC)wParam)); break;
    case OrvSig_bWuu:
        lResult = ORV_CALL(BOOL (CCmdTarget::*)(CWnd*, UINT, UINT), CWnd::FromHandle((HWND)wParam), (UINT)LOWORD(lParam), (UINT)HIWORD(lParam));
        break;
    case OrvSig_iWuu:
        lResult = ORV_CALL(int (CCmdTarget::*)(CWnd*, UINT, UINT), CWnd::FromHandle((HWND)wParam), (UINT)LOWORD(lParam), (UINT)HIWORD(lParam));
        break;
    case OrvSig_lP:
        lResult = ORV_CALL(LRESULT (CCmdTarget::*)(CPoint), CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        break;
    case OrvSig_vbNCCALC: ORV_CALL(void (CCmdTarget::*)(BOOL, NCCALCSIZE_PARAMS*), (BOOL)wParam, (NCCALCSIZE_PARAMS*)lParam); break;
    case OrvSig_vuWb:
        ORV_CALL(void (CCmdTarget::*)(UINT, CWnd*, BOOL), (UINT)LOWORD(wParam), CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam));
        break;
    case OrvSig_vbd: ORV_CALL(void (CCmdTarget::*)(BOOL, DWORD), (BOOL)wParam, (DWORD)lParam); break;
    case OrvSig_vbu: ORV_CALL(void (CCmdTarget::*)(BOOL, UINT), (BOOL)wParam, (UINT)lParam); break;
    case OrvSig_vPOS: ORV_CALL(void (CCmdTarget::*)(WINDOWPOS*), (WINDOWPOS*)lParam); break;
    case OrvSig_vMMI: ORV_CALL(void (CCmdTarget::*)(MINMAXINFO*), (MINMAXINFO*)lParam); break;
    // The position is widened through short, so a high word of 0xFFFF reaches the handler as
    // 0xFFFFFFFF, which reads as -1 when cast to int.
    case OrvSig_vuuS:
        ORV_CALL(void (CCmdTarget::*)(UINT, UINT, CScrollBar*), (UINT)LOWORD(wParam), (UINT)(short)HIWORD(wParam),
            (CScrollBar*)CWnd::FromHandle((HWND)lParam));
        break;
    case OrvSig_vWP:
        ORV_CALL(void (CCmdTarget::*)(CWnd*, CPoint), CWnd::FromHandle((HWND)wParam), CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        break;
    case OrvSig_vul: ORV_CALL(void (CCmdTarget::*)(UINT, LPARAM), (UINT)wParam, lParam); break;
    case OrvSig_vus: ORV_CALL(void (CCmdTarget::*)(UINT, LPCTSTR), (UINT)wParam, (LPCTSTR)lParam); break;
    // Windows expects TRUE from whoever processes WM_DRAWITEM or WM_MEASUREITEM, but these
    // handlers return void, so the case supplies it. The forms without a control ID do the same.
    case OrvSig_viDIS: ORV_CALL(void (CCmdTarget::*)(int, LPDRAWITEMSTRUCT), (int)wParam, (LPDRAWITEMSTRUCT)lParam); lResult = TRUE; break;
    case OrvSig_viMIS: ORV_CALL(void (CCmdTarget::*)(int, LPMEASUREITEMSTRUCT), (int)wParam, (LPMEASUREITEMSTRUCT)lParam); lResult = TRUE; break;
    case OrvSig_iiCIS: lResult = ORV_CALL(int (CCmdTarget::*)(int, LPCOMPAREITEMSTRUCT), (int)wParam, (LPCOMPAREITEMSTRUCT)lParam); break;
    case OrvSig_vDIS: ORV_CALL(void (CCmdTarget::*)(LPDRAWITEMSTRUCT), (LPDRAWITEMSTRUCT)lParam); lResult = TRUE; break;
    case OrvSig_vMIS: ORV_CALL(void (CCmdTarget::*)(LPMEASUREITEMSTRUCT), (LPMEASUREITEMSTRUCT)lParam); lResult = TRUE; break;
    case OrvSig_iCIS: lResult = ORV_CALL(int (CCmdTarget::*)(LPCOMPAREITEMSTRUCT), (LPCOMPAREITEMSTRUCT)lParam); break;
    case OrvSig_vMub:
        ORV_CALL(void (CCmdTarget::*)(CMenu*, UINT, BOOL), CMenu::FromHandle((HMENU)wParam), (UINT)LOWORD(lParam), (BOOL)HIWORD(lParam));
        break;
    case OrvSig_vuuh: ORV_CALL(void (CCmdTarget::*)(UINT, UINT, HMENU), (UINT)LOWORD(wParam), (UINT)HIWORD(wParam), (HMENU)lParam); break;
    case OrvSig_viSS: ORV_CALL(void (CCmdTarget::*)(int, LPSTYLESTRUCT), (int)wParam, (LPSTYLESTRUCT)lParam); break;
    case OrvSig_iCS: lResult = ORV_CALL(int (CCmdTarget::*)(LPCREATESTRUCT), (LPCREATESTRUCT)lParam); break;
    case OrvSig_bCS: lResult = ORV_CALL(BOOL (CCmdTarget::*)(LPCREATESTRUCT), (LPCREATESTRUCT)lParam); break;
    case OrvSig_bHELPINFO: lResult = ORV_CALL(BOOL (CCmdTarget::*)(HELPINFO*), (HELPINFO*)lParam); break;
    case OrvSig_vDROP: ORV_CALL(void (CCmdTarget::*)(HDROP), (HDROP)wParam); break;
    case OrvSig_iuLu:
        lResult = ORV_CALL(int (CCmdTarget::*)(UINT, CListBox*, UINT), (UINT)LOWORD(wParam), (CListBox*)CWnd::FromHandle((HWND)lParam), (UINT)HIWORD(wParam));
        break;
    case OrvSig_vuu: ORV_CALL(void (CCmdTarget::*)(UINT, UINT), (UINT)LOWORD(wParam), (UINT)(short)HIWORD(wParam)); break;
    case OrvSig_lwl: lResult = ORV_CALL(LRESULT (CCmdTarget::*)(WPARAM, LPARAM), wParam, lParam); break;
    case OrvSig_vuR:
        ORV_CALL(void (CCmdTarget::*)(UINT, LPRECT), (UINT)wParam, (LPRECT)lParam);
        lResult = TRUE;
        break;
    case OrvSig_luuM:
        lResult = ORV_CALL(LRESULT (CCmdTarget::*)(UINT, UINT, CMenu*), (UINT)LOWORD(wParam), (UINT)HIWORD(wParam),
            CMenu::FromHandle((HMENU)lParam));
        break;
    // When activation goes from child A to child B, both get A in wParam and B in lParam. A finds
    // that lParam is not its own handle and is called with FALSE, B with TRUE; both handlers
    // receive B first and A second.
    case OrvSig_vbWW:
        // Sent to the child losing (wParam) and the one gaining (lParam) activation.
        ORV_CALL(void (CCmdTarget::*)(BOOL, CWnd*, CWnd*), (BOOL)((HWND)lParam == pWnd->m_hWnd),
            CWnd::FromHandle((HWND)lParam), CWnd::FromHandle((HWND)wParam));
        break;
    case OrvSig_vM: ORV_CALL(void (CCmdTarget::*)(CMenu*), CMenu::FromHandle((HMENU)wParam)); break;
    case OrvSig_vuW: ORV_CALL(void (CCmdTarget::*)(UINT, CWnd*), (UINT)wParam, CWnd::FromHandle((HWND)lParam)); break;
    default:
        return FALSE;
    }
    *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult != NULL)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
    {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        if (pNMHDR == NULL || pNMHDR->hwndFrom == NULL || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        if (pResult != NULL)
            *pResult = lResult;
        return TRUE;
    }

    UINT nLookup = message;
    UINT nCtlType = 0;
    // The seven colour messages share one WM_CTLCOLOR map entry. Their order matches the CTLCOLOR_
    // constants, so the distance from the first gives the control type: WM_CTLCOLORSTATIC, 0x138,
    // less 0x132 is 6, CTLCOLOR_STATIC.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    {
        nLookup = WM_CTLCOLOR;
        nCtlType = message - WM_CTLCOLORMSGBOX;
    }
    const AFX_MSGMAP_ENTRY* lpEntry = FindWindowEntry(GetMessageMap(), nLookup);
    if (lpEntry == NULL)
    {
        // Owner-draw bookkeeping and list-box keyboard messages go to the
        // control when it handles them itself.
        if ((message == WM_DELETEITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM) && lParam != 0)
        {
            // WM_DELETEITEM carries its control inside the structure, the two keyboard messages
            // carry it as lParam itself. The control searches under a reflected number, which the
            // condition above does not match, so reflection does not loop back here.
            HWND hWndCtl = message == WM_DELETEITEM ? ((LPDELETEITEMSTRUCT)lParam)->hwndItem : (HWND)lParam;
            if (hWndCtl != NULL && ReflectLastMsg(hWndCtl, pResult))
                return TRUE;
        }
        return FALSE;
    }
    if (!CallWindowEntry(this, lpEntry, message, wParam, lParam, nCtlType, &lResult))
        return FALSE;
    // The handler may have deleted this object, as OnNcDestroy can through PostNcDestroy, so from
    // here on only locals and pResult are used.
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

#undef ORV_CALL

// ---------------------------------------------------------------------------
// Commands and notifications
// ---------------------------------------------------------------------------

namespace {
// Records whether an update handler disabled a command.
class CTestCmdUI : public CCmdUI
{
public:
    // Starts as TRUE so that a command whose update no handler answers still runs.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};
}  // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (hWndCtrl == NULL)
    {
        if (nID == 0)
            return FALSE;
        // A menu or accelerator command disabled by its update handler is
        // ignored.
        CTestCmdUI state;
        state.m_nID = nID;
        CDispatchGuard guard(this);
        if (!AfxNotify(guard, [&] { OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, NULL); }))
            return TRUE;  // the update handler destroyed the window: no command is left to run
        if (!state.m_bEnabled)
            return TRUE;
        // Menus send 0 in the high word and accelerators 1; both become CN_COMMAND so that one
        // handler entry serves either.
        nCode = CN_COMMAND;
    }
    else
    {
        // Tested before reflection, so during UpdateData the control's own reflected handlers stay
        // quiet too.
        if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
            return TRUE;  // notifications caused by UpdateData are ignored
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;  // handled by the control itself
        // The ID is checked only after reflection: a control without an ID can still handle its
        // own notification, but the parent has nothing to look it up by.
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    HWND hWndCtrl = pNMHDR->hwndFrom;
    UINT nID = hWndCtrl != NULL ? (UINT)::GetDlgCtrlID(hWndCtrl) : (UINT)pNMHDR->idFrom;
    if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // Code and message share one number: for NM_CLICK, -2, the low word is 0xFFFE and the high
    // word WM_NOTIFY, 0x4E, giving 0x004EFFFE.
    return OnCmdMsg(nID, MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, NULL);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Handlers of the control's own need a permanent C++ object, so a plain window handle returns
    // FALSE and the parent goes on with the message itself.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (pWnd == NULL)
        return FALSE;
    return pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the control's object. The calls are qualified with CWnd::, so overrides of OnWndMsg or
// OnCmdMsg in derived classes are bypassed, while OnWndMsg still starts its search from the map
// that GetMessageMap returns.
BOOL CWnd::ReflectChildNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (uMsg)
    {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + uMsg, wParam, lParam, pResult);
    case WM_COMMAND:
    {
        // Reflected commands are looked up under ID 0, because the control needs no ID to
        // recognise itself; the notification code tells them apart.
        int nCode = HIWORD(wParam);
        if (CWnd::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), NULL, NULL))
        {
            if (pResult != NULL)
                *pResult = 1;
            return TRUE;
        }
        break;
    }
    case WM_NOTIFY:
    {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        AFX_NOTIFY notify;
        LRESULT lDummy = 0;
        notify.pResult = pResult != NULL ? pResult : &lDummy;
        notify.pNMHDR = pNMHDR;
        return CWnd::OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }
    default:
        if (uMsg >= WM_CTLCOLORMSGBOX && uMsg <= WM_CTLCOLORSTATIC)
        {
            // Packs the values into one structure for lParam, which the OrvSig_hDu case unpacks.
            // It lives on this stack frame, so a handler must not keep the pointer.
            AFX_CTLCOLOR ctl;
            ctl.hDC = (HDC)wParam;
            ctl.nCtlType = uMsg - WM_CTLCOLORMSGBOX;
            ctl.hWnd = m_hWnd;
            return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, (LPARAM)&ctl, pResult);
        }
        break;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Default handlers that reflect to the control
// ---------------------------------------------------------------------------

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For menus hwndItem holds an HMENU, not a window, so it must not go to ReflectLastMsg.
    if (lpDrawItemStruct->CtlType == ODT_MENU)
    {
        CMenu* pMenu = CMenu::FromHandle((HMENU)lpDrawItemStruct->hwndItem);
        if (pMenu != NULL)
        {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    }
    else
    {
        BOOL bDone = FALSE;
        CDispatchGuard guard(this);
        // AfxNotify returns FALSE when the window died during the call; Default must not run then,
        // since it uses m_hWnd and m_pfnSuper. The lambda sets bDone by reference, which tells a
        // handled message from a declined one. The handlers below follow the same pattern.
        if (!AfxNotify(guard, [&] { bDone = ReflectLastMsg(lpDrawItemStruct->hwndItem); }) || bDone)
            return;
    }
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType != ODT_MENU)
    {
        // MEASUREITEMSTRUCT has no window handle, so the control is looked up by ID among the
        // descendants with a permanent object; if none is found, Default runs.
        CWnd* pChild = GetDescendantWindow((int)lpMeasureItemStruct->CtlID, TRUE);
        BOOL bDone = FALSE;
        CDispatchGuard guard(this);
        if (pChild != NULL && (!AfxNotify(guard, [&] { bDone = pChild->SendChildNotifyLastMsg(); }) || bDone))
            return;
    }
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult = 0;
    BOOL bDone = FALSE;
    CDispatchGuard guard(this);
    if (!AfxNotify(guard, [&] { bDone = ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult); }) || bDone)
        return (int)lResult;
    return (int)Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    BOOL bDone = FALSE;
    CDispatchGuard guard(this);
    // A dialog asking for its own background names itself as the control; without the handle
    // comparison it would reflect the message to itself.
    if (pWnd != NULL && pWnd->m_hWnd != m_hWnd &&
        (!AfxNotify(guard, [&] { bDone = ReflectLastMsg(pWnd->m_hWnd, &lResult); }) || bDone))
        return (HBRUSH)lResult;
    return (HBRUSH)Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    BOOL bDone = FALSE;
    CDispatchGuard guard(this);
    // The window's own scroll bars send no control handle, so there is nothing to reflect for
    // them.
    if (pScrollBar != NULL &&
        (!AfxNotify(guard, [&] { bDone = ReflectLastMsg(((CWnd*)pScrollBar)->m_hWnd); }) || bDone))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    BOOL bDone = FALSE;
    CDispatchGuard guard(this);
    if (pScrollBar != NULL &&
        (!AfxNotify(guard, [&] { bDone = ReflectLastMsg(((CWnd*)pScrollBar)->m_hWnd); }) || bDone))
        return;
    Default();
}

void CWnd::OnNcDestroy()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
    {
        if (pThread->m_pMainWnd == this)
        {
            AfxPostQuitMessage(0);
            pThread->m_pMainWnd = NULL;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = NULL;
    }

    // Default processing, then restore the original procedure unless
    // someone subclassed the window after us, and let go of the handle.
    WNDPROC pfnWndProc = (WNDPROC)::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC);
    // Must run before Detach and before m_pfnSuper is cleared, since it uses the handle and that
    // pointer. Default processing may itself swap the procedure, so the value is read before and
    // after it, and only an unchanged one is replaced.
    Default();
    if ((WNDPROC)::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC) == pfnWndProc && m_pfnSuper != NULL)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    Detach();
    // Cleared so that no link to the old window's procedure remains in the object. PostNcDestroy
    // has to stay the last call, with no member touched after it.
    m_pfnSuper = NULL;
    PostNcDestroy();  // may delete this
}
