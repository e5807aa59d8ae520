// Mini frames: small popup frames with a tool-window caption.
#include "afxext.h"
#include "afxpriv.h"

// Implements a popup frame window that gets the small tool-window caption and can keep that
// caption looking active together with its owner. Creation runs from Create to CreateEx, and
// PreCreateWindow then enforces the popup style once more. After that the window works by
// messages: OnNcActivate and OnFloatStatus both decide how the caption looks, share the answer in
// m_bActive and have DefWindowProc draw it.
IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCACTIVATE()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
END_MESSAGE_MAP()

CMiniFrameWnd::CMiniFrameWnd() : m_bActive(FALSE), m_bSysTracking(FALSE), m_bInSys(FALSE)
{
}

CMiniFrameWnd::~CMiniFrameWnd()
{
}

LPCTSTR PASCAL CMiniFrameWnd::GetMiniFrameClass()
{
    static LPCTSTR s_lpszClass = NULL;
    if (s_lpszClass == NULL)
        s_lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
            (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    return s_lpszClass;
}

BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle,
    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    m_strCaption = lpWindowName;
    m_strTitle = lpWindowName;
    // A popup has no child id, so the id is kept for help and the menu argument of CWnd::CreateEx
    // below stays NULL.
    m_nIDHelp = nID;
    if (lpClassName == NULL)
        lpClassName = GetMiniFrameClass();
    // Always a popup owned by the parent; a caption is the small one.
    dwStyle &= ~WS_CHILD;
    dwStyle |= WS_POPUP;
    if (dwStyle & (MFS_THICKFRAME | MFS_4THICKFRAME))
        dwStyle |= WS_THICKFRAME;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared: WS_BORDER
    // alone does not bring the tool-window caption.
    if ((dwStyle & WS_CAPTION) == WS_CAPTION)
        dwExStyle |= WS_EX_TOOLWINDOW;
    return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwStyle, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), NULL, lpParam);
}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
        cs.lpszClass = GetMiniFrameClass();
    cs.style &= ~WS_CHILD;
    cs.style |= WS_POPUP;
    return TRUE;
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive)
{
    if (GetStyle() & MFS_SYNCACTIVE)
    {
        // The caption looks active while this window or its owner is.
        HWND hWndActive = ::GetActiveWindow();
        HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
        // While the owner is the active window, a request to draw this caption inactive (bActive
        // FALSE) turns into TRUE here.
        bActive = bActive || (hWndActive != NULL && (hWndActive == m_hWnd || hWndActive == hWndOwner));
    }
    m_bActive = bActive;
    return (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0);
}

void CMiniFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits itself, so 0xF093 has to be compared as SC_MOUSEMENU
    // (0xF090).
    UINT nCmd = nID & 0xFFF0;
    if ((GetStyle() & MFS_BLOCKSYSMENU) && (nCmd == SC_KEYMENU || nCmd == SC_MOUSEMENU))
        return;  // no system menu
    DefWindowProc(WM_SYSCOMMAND, nID, lParam);
}

LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    if ((GetStyle() & MFS_SYNCACTIVE) && (wParam & (FS_ACTIVATE | FS_DEACTIVATE)))
    {
        // FS_DEACTIVATE leaves the caption active as long as this window is itself the active one.
        BOOL bActive = (wParam & FS_ACTIVATE) != 0 || ::GetActiveWindow() == m_hWnd;
        if (bActive != m_bActive)
        {
            m_bActive = bActive;
            DefWindowProc(WM_NCACTIVATE, bActive, 0);
        }
    }
    return TRUE;
}
