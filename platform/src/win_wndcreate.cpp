// CWnd: creation, subclassing, destruction, modal loops, dialog templates.
#include "afxwin.h"
#include "afxpriv.h"
#include "afxnotice.h"

// Gives a CWnd its window, by creating one, loading a dialog template or subclassing an existing
// window, and later takes it away again. Creation arms a hook that attaches the object while the
// system is still making the window, so the object already receives the early messages.
// PostNcDestroy is the last call on an object and may delete it, so code after it uses locals
// only. The modal loop and the dialog data loader work on a window that already exists.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
    {
        if (!AfxDeferRegisterClass(AFX_WND_REG))
            return FALSE;
        cs.lpszClass = AFX_WND;
    }
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
    const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext)
{
    // The system takes a position and a size, so a rectangle of 10, 20, 110, 70 becomes a 100 by
    // 50 window at 10, 20. For a child window the menu argument carries the control id.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
        (HMENU)(UINT_PTR)nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
    DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // WS_CHILD is not added here. Without it in dwStyle, the system would read nID as a menu
    // handle.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
        (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
    DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
    HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd != NULL)
        return FALSE;  // already has a window
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;

    // Runs before the hook is armed and may change any field of cs; the call below therefore reads
    // cs and not the parameters.
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style,
        cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // The hook clears its pending object once it has attached it. A window that fails later, for
    // instance in WM_CREATE, is therefore not reported here, and PostNcDestroy is not called a
    // second time from this place.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();  // creation failed before our window existed
    return hWnd != NULL;
}

void CWnd::PreSubclassWindow()
{
}

void CWnd::PostNcDestroy()
{
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    HWND hWndOrig = m_hWnd;
    // Asked before the call because the object may be deleted during it. Afterwards the handle is
    // looked up again and only the pointer is compared, so a deleted object is not touched.
    BOOL bPermanent = FromHandlePermanent(hWndOrig) == this;
    BOOL bResult = ::DestroyWindow(hWndOrig);
    if (bPermanent)
    {
        // Normally WM_NCDESTROY detached (and maybe deleted) the object; if
        // it is still mapped, the window procedure was replaced by someone
        // else and the object must let go here.
        if (FromHandlePermanent(hWndOrig) == this)
        {
            Detach();
            PostNcDestroy();
        }
    }
    else
    {
        // A temporary object or one not in the map gets no WM_NCDESTROY of its own, so only its
        // handle is cleared.
        m_hWnd = NULL;
    }
    return bResult;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    CDispatchGuard guard(this);
    // The object is attached but the old window procedure is still in place, so messages sent from
    // PreSubclassWindow reach the old one. If the object or window does not survive the call,
    // nothing more may be done with them.
    if (!AfxNotify(guard, [&] { PreSubclassWindow(); }))
        return FALSE;
    WNDPROC afxWndProc = AfxGetAfxWndProc();
    WNDPROC oldWndProc = (WNDPROC)::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)afxWndProc);
    // Storing our own procedure as the one to call next would make messages circle back to it
    // forever.
    if (oldWndProc != afxWndProc)
        *GetSuperWndProcAddr() = oldWndProc;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
    if (hWndControl == NULL)
        return FALSE;
    return SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == NULL)
        return NULL;
    // The window lives on with its former procedure, and its handle goes back to the caller.
    if (m_pfnSuper != NULL)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    m_pfnSuper = NULL;
    return Detach();
}

// ---------------------------------------------------------------------------
// Pre-translation
// ---------------------------------------------------------------------------

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS))
        FilterToolTipMessage(pMsg);
    return FALSE;
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Goes from the message's target outwards, so the innermost window gets the first chance, and
    // hWndStop itself is still asked. If hWndStop is not among the parents, the walk ends at the
    // top.
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        // last act: the walk goes on from handles only; each window's object is found again
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Modal loop
// ---------------------------------------------------------------------------

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL)
    {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // The loop may be waiting for a message; this empty one wakes it so that it sees the
        // cleared flag. A second call replaces the result but posts nothing.
        PostMessage(WM_NULL);
    }
}

int CWnd::RunModalLoop(DWORD dwFlags)
{
    // The loop also ends when the window is destroyed under it (by one of its
    // own handlers, or with its owner); the result is then IDABORT.
    const HWND hWndSelf = m_hWnd;
    // The flag is tested first, so a result given to EndModalLoop is kept even if the window is
    // gone by then. The handle is a copy because m_hWnd is cleared when the window is destroyed.
    auto loopEnded = [this, hWndSelf]() -> bool {
        if (!ContinueModal())
            return true;
        if (::IsWindow(hWndSelf))
            return false;
        m_nModalResult = IDABORT;
        return true;
    };
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // Only a window that starts hidden is shown by the loop, at the first idle moment, when its
    // setup messages have been handled.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    CWinThread* pThread = AfxGetThread();
    MSG msgLocal;
    MSG* pMsg = pThread != NULL ? &pThread->m_msgCur : &msgLocal;

    for (;;)
    {
        // Idle phase: runs until a message arrives.
        while (bIdle && !::PeekMessage(pMsg, NULL, 0, 0, PM_NOREMOVE))
        {
            if (bShowIdle)
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // A modal window's object is its DoModal caller's across the loop;
            // a window destroyed by a handler ends the loop (loopEnded).
            // last act: the modal object outlives its loop, and loopEnded() sees its window destroyed
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != NULL && lIdleCount == 0)
                ::SendMessage(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)m_hWnd);
            // The count is 0 on the first pass of each idle phase, so the temporary maps are freed
            // once per phase. WM_KICKIDLE then repeats with 0, 1, 2 and so on until it returns 0
            // or a message arrives.
            if (lIdleCount == 0)
                OrvFreeTempMapsIfIdle();
            // last act: the modal object outlives its loop, and loopEnded() sees its window destroyed
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
            if (loopEnded())
                goto ExitModal;
        }

        // Message phase: pump until the queue is empty.
        do
        {
            if (!AfxPumpMessage())
            {
                // The quit message was taken from the queue here, so it is posted again for the
                // loops outside this one.
                AfxPostQuitMessage(0);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            if (loopEnded())
                goto ExitModal;
            if (bShowIdle && (pMsg->message == 0x118 || pMsg->message == WM_SYSKEYDOWN))
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (AfxIsIdleMessage(pMsg))
            {
                // Messages that AfxIsIdleMessage rejects do not restart idle work, so they cannot
                // keep the loop busy.
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(pMsg, NULL, 0, 0, PM_NOREMOVE));
    }

ExitModal:
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

// ---------------------------------------------------------------------------
// Dialog templates
// ---------------------------------------------------------------------------

BOOL CWnd::CreateDlg(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResource(hInst, lpszTemplateName, RT_DIALOG);
    if (hResource == NULL)
        return FALSE;
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    if (hTemplate == NULL)
        return FALSE;
    LPCDLGTEMPLATE lpTemplate = (LPCDLGTEMPLATE)::LockResource(hTemplate);
    if (lpTemplate == NULL)
        return FALSE;
    return CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CWnd::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    // Returning FALSE here, or from CreateDlg before this call, does not run PostNcDestroy; the
    // object stays as it was.
    if (lpDialogTemplate == NULL || m_hWnd != NULL)
        return FALSE;
    if (hInst == NULL)
        hInst = AfxGetResourceHandle();
    // The hook takes the first matching window, the dialog itself, and then disarms, so the
    // template's controls are not attached to this object.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParam(hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(), AfxDlgProc, 0);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    return hWnd != NULL;
}

// RT_DLGINIT data: records of { WORD control id; WORD message; DWORD length;
// BYTE data[length] }, ended by a zero control id.
#define WIN16_LB_ADDSTRING 0x0401
#define WIN16_CB_ADDSTRING 0x0403
#define ORV_CB_ADDSTRING   0x1234

// Walks the records and adds their strings to list and combo boxes. A record with id 5 and the
// text "ab" takes 8 header bytes and 3 data bytes; the next one starts at offset 11, where a zero
// id ends the run. Such odd offsets are why fields are copied with memcpy.
static BOOL RunDlgInit(HWND hWnd, const BYTE* p, const BYTE* pEnd)
{
    for (;;)
    {
        if (pEnd != NULL && pEnd - p < 2)
            return pEnd == p;  // a missing terminator at the very end is tolerated
        WORD nIDC;
        memcpy(&nIDC, p, 2);
        if (nIDC == 0)
            return TRUE;
        // Checked only after the id, because the terminator is just 2 bytes and has no full
        // header.
        if (pEnd != NULL && pEnd - p < 8)
            return FALSE;
        WORD nMsg;
        DWORD dwLen;
        memcpy(&nMsg, p + 2, 2);
        memcpy(&dwLen, p + 4, 4);
        p += 8;
        // Comparing the remaining size, instead of adding dwLen to p, keeps a huge length from
        // overflowing the pointer.
        if (pEnd != NULL && (DWORD)(pEnd - p) < dwLen)
            return FALSE;  // record runs past the resource
        if (nMsg == ORV_CB_ADDSTRING)
            nMsg = CBEM_INSERTITEM;
        else if (nMsg == WIN16_LB_ADDSTRING)
            nMsg = LB_ADDSTRING;
        else if (nMsg == WIN16_CB_ADDSTRING)
            nMsg = CB_ADDSTRING;
        if (nMsg == LB_ADDSTRING || nMsg == CB_ADDSTRING)
        {
            // The text must be terminated inside its record.
            if (dwLen == 0 || memchr(p, 0, dwLen) == NULL)
                return FALSE;
            // List and combo boxes report errors as negative values; 0 is the index of a first
            // string.
            if (::SendDlgItemMessageA(hWnd, nIDC, nMsg, 0, (LPARAM)p) < 0)
                return FALSE;
        }
        p += dwLen;
    }
}

BOOL CWnd::ExecuteDlgInit(LPCTSTR lpszResourceName)
{
    if (lpszResourceName == NULL)
        return TRUE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, MAKEINTRESOURCE(240));
    HRSRC hResource = ::FindResource(hInst, lpszResourceName, MAKEINTRESOURCE(240));
    if (hResource == NULL)
        return TRUE;  // no initialisation data
    HGLOBAL hData = ::LoadResource(hInst, hResource);
    const BYTE* p = hData != NULL ? (const BYTE*)::LockResource(hData) : NULL;
    if (p == NULL)
        return FALSE;
    DWORD cb = ::SizeofResource(hInst, hResource);
    BOOL bResult = RunDlgInit(m_hWnd, p, p + cb);
    // Sent after the strings are in place, and only to direct children. A CView among them answers
    // with OnInitialUpdate.
    if (bResult)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, FALSE, FALSE);
    return bResult;
}

BOOL CWnd::ExecuteDlgInit(LPVOID lpResource)
{
    BOOL bResult = TRUE;
    // With no end given, the length checks are off, so the data must be well formed and end with a
    // zero control id.
    if (lpResource != NULL)
        bResult = RunDlgInit(m_hWnd, (const BYTE*)lpResource, NULL);
    if (bResult)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, FALSE, FALSE);
    return bResult;
}

BOOL CWnd::ExecuteDlgInitInternal(LPVOID lpResource)
{
    return ExecuteDlgInit(lpResource);
}
