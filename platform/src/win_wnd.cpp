// CWnd: creation hook, window procedure, creation, subclassing, destruction.
#include "afxwin.h"
#include "afxpriv.h"
#include "afxnotice.h"
#include <atomic>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

static std::atomic<long> g_nLiveWindows(0);

long AFXAPI OrvGetLiveWindowObjectCount()
{
    return g_nLiveWindows.load();
}

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() : m_hWnd(NULL), m_hWndOwner(NULL), m_nFlags(0), m_pfnSuper(NULL), m_nModalResult(0)
{
    ++g_nLiveWindows;
}

CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd), m_hWndOwner(NULL), m_nFlags(0), m_pfnSuper(NULL), m_nModalResult(0)
{
    ++g_nLiveWindows;
}

static bool IsSpecialInsertAfter(const CWnd* p)
{
    return p == &CWnd::wndTop || p == &CWnd::wndBottom || p == &CWnd::wndTopMost || p == &CWnd::wndNoTopMost;
}

CWnd::~CWnd()
{
    if (m_hWnd != NULL && !IsSpecialInsertAfter(this))
    {
        if (FromHandlePermanent(m_hWnd) == this)
            DestroyWindow();  // virtual calls stop at CWnd here
        Detach();
    }
    --g_nLiveWindows;
}

// ---------------------------------------------------------------------------
// Window procedure
// ---------------------------------------------------------------------------

namespace {
// Restores the nesting depth and the current message when a window
// procedure call ends, also when a system exception handler unwinds it.
struct WndProcScope
{
    _AFX_THREAD_STATE* pState;
    MSG oldState;
    explicit WndProcScope(_AFX_THREAD_STATE* p) : pState(p), oldState(p->m_lastSentMsg) { ++pState->m_nWndProcDepth; }
    ~WndProcScope()
    {
        --pState->m_nWndProcDepth;
        pState->m_lastSentMsg = oldState;
    }
};
}  // namespace

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    WndProcScope scope(pState);
    pState->m_lastSentMsg.hwnd = hWnd;
    pState->m_lastSentMsg.message = nMsg;
    pState->m_lastSentMsg.wParam = wParam;
    pState->m_lastSentMsg.lParam = lParam;
    LRESULT lResult = 0;
    try
    {
        // last act: what follows touches only the exception the handler threw
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    }
    catch (CException* e)
    {
        // A handler failed: the message counts as failed, nothing escapes
        // into the system's window procedure frames.
        lResult = (nMsg == WM_CREATE) ? -1 : 0;
        e->Delete();
    }
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_QUERYAFXWNDPROC)
        return 1;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL || pWnd->m_hWnd != hWnd)
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

WNDPROC AFXAPI AfxGetAfxWndProc()
{
    return &AfxWndProc;
}

// Dialog procedure of windows created from templates: everything is handled
// in the subclassed window procedure, so the dialog manager gets defaults.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT nMsg, WPARAM, LPARAM)
{
    if (nMsg == WM_INITDIALOG)
    {
        // Reached through CDialog::HandleInitDialog -> Default().
        CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
        if (pDlg != NULL)
            return pDlg->OnInitDialog();
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Creation hook
// ---------------------------------------------------------------------------

LRESULT CALLBACK _AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (code == HCBT_CREATEWND && pState->m_pWndInit != NULL)
    {
        HWND hWnd = (HWND)wParam;
        char szClass[16];
        // Input-method windows may be created by the system on our thread
        // while our window is being created; they are not ours.
        if (::GetClassNameA(hWnd, szClass, sizeof(szClass)) > 0 && lstrcmpiA(szClass, "IME") == 0)
            return CallNextHookEx(pState->m_hHookOldCbtFilter, code, wParam, lParam);

        // Common dialogs may create helper windows before their own.
        if (pState->m_pszWndInitClass != NULL &&
            (::GetClassNameA(hWnd, szClass, sizeof(szClass)) == 0 || lstrcmpiA(szClass, pState->m_pszWndInitClass) != 0))
            return CallNextHookEx(pState->m_hHookOldCbtFilter, code, wParam, lParam);

        CWnd* pWndInit = pState->m_pWndInit;
        if (pWndInit->Attach(hWnd))
        {
            // The window being made (its hook still sees m_pWndInit): the
            // hook may destroy it.
            CDispatchGuard guard(pWndInit);
            if (AfxNotify(guard, [&] { pWndInit->PreSubclassWindow(); }))
            {
                WNDPROC afxWndProc = AfxGetAfxWndProc();
                WNDPROC oldWndProc = (WNDPROC)::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)afxWndProc);
                if (oldWndProc != afxWndProc)
                    *pWndInit->GetSuperWndProcAddr() = oldWndProc;
            }
        }
        pState->m_pWndInit = NULL;
        pState->m_pszWndInitClass = NULL;
    }
    return CallNextHookEx(pState->m_hHookOldCbtFilter, code, wParam, lParam);
}

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_hHookOldCbtFilter == NULL)
        pState->m_hHookOldCbtFilter = ::SetWindowsHookEx(WH_CBT, _AfxCbtFilterHook, NULL, ::GetCurrentThreadId());
    pState->m_pWndInit = pWnd;
}

BOOL AFXAPI AfxUnhookWindowCreate()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    pState->m_pszWndInitClass = NULL;
    if (pState->m_pWndInit != NULL)
    {
        pState->m_pWndInit = NULL;
        return FALSE;  // the window was never created
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Window classes
// ---------------------------------------------------------------------------

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASS wndcls;
    if (::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &wndcls))
        return TRUE;
    return ::RegisterClass(lpWndClass) != 0;
}

BOOL AFXAPI AfxEndDeferRegisterClass(LONG fToRegister)
{
    WNDCLASS wndcls;
    memset(&wndcls, 0, sizeof(wndcls));
    wndcls.lpfnWndProc = ::DefWindowProc;
    wndcls.hInstance = AfxGetInstanceHandle();
    wndcls.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    BOOL bResult = TRUE;
    if (fToRegister & AFX_WND_REG)
    {
        wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wndcls.lpszClassName = AFX_WND;
        bResult &= AfxRegisterClass(&wndcls);
        wndcls.lpszClassName = AFX_WNDFRAMEORVIEW;
        wndcls.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        bResult &= AfxRegisterClass(&wndcls);
        wndcls.hbrBackground = NULL;
    }
    if (fToRegister & AFX_WNDCOMMCTL_BAR_REG)
    {
        wndcls.style = CS_DBLCLKS;
        wndcls.lpszClassName = AFX_WNDCONTROLBAR;
        wndcls.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        bResult &= AfxRegisterClass(&wndcls);
    }
    if (fToRegister & AFX_WNDCOMMCTLS_REG)
    {
        INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_WIN95_CLASSES };
        bResult &= ::InitCommonControlsEx(&icc);
    }
    return bResult;
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One static name buffer per distinct class: names must outlive the call.
    static CStringList* s_names = new CStringList;
    HINSTANCE hInst = AfxGetInstanceHandle();
    CString strName;
    if (hCursor == NULL && hbrBackground == NULL && hIcon == NULL)
        strName.Format("Afx:%p:%x", (void*)hInst, nClassStyle);
    else
        strName.Format("Afx:%p:%x:%p:%p:%p", (void*)hInst, nClassStyle, (void*)hCursor, (void*)hbrBackground, (void*)hIcon);

    POSITION pos = s_names->Find(strName);
    if (pos == NULL)
    {
        WNDCLASS wndcls;
        memset(&wndcls, 0, sizeof(wndcls));
        wndcls.style = nClassStyle;
        wndcls.lpfnWndProc = ::DefWindowProc;
        wndcls.hInstance = hInst;
        wndcls.hIcon = hIcon;
        wndcls.hCursor = hCursor;
        wndcls.hbrBackground = hbrBackground;
        wndcls.lpszClassName = strName;
        if (!AfxRegisterClass(&wndcls))
            AfxThrowResourceException();
        pos = s_names->AddTail(strName);
    }
    return (LPCTSTR)s_names->GetAt(pos);
}
