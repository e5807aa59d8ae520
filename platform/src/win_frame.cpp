// Frame windows: creation from resources, layout of control bars and the
// pane, accelerators, idle command updates, menus, titles, message strings,
// print-preview mode and closing through the documents.
#include "afxwin.h"
#include "afxext.h"
#include "afxnotice.h"
#include "afxole.h"
#include "afxpriv.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_ENTERIDLE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE_VOID(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_MESSAGE(WM_RECALCPARENT, OnRecalcParent)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
    : m_bAutoMenuEnable(TRUE), m_nWindow(-1), m_hMenuDefault(NULL), m_hAccelTable(NULL),
      m_dwPromptContext(0), m_bHelpMode(FALSE), m_pNextFrameWnd(NULL), m_nIDHelp(0),
      m_nIdleFlags(0), m_nShowDelay(-1), m_bInRecalcLayout(FALSE), m_pNotifyHook(NULL),
      m_nIDTracking(0), m_nIDLastMessage(0), m_hMenuAlt(NULL), m_lpfnCloseProc(NULL),
      m_pViewActive(NULL)
{
}

CFrameWnd::~CFrameWnd()
{
    // Bars registered here outlive their frame only as objects; forget them.
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos != NULL)
    {
        CControlBar* pBar = (CControlBar*)m_listControlBars.GetNext(pos);
        if (pBar->m_pDockSite == this)
            pBar->m_pDockSite = NULL;
    }
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
    {
        if (!AfxDeferRegisterClass(AFX_WND_REG))
            return FALSE;
        cs.lpszClass = AFX_WNDFRAMEORVIEW;
    }
    // Top-level document frames read "Document - Application".
    if ((cs.style & FWS_ADDTOTITLE) && (cs.style & WS_CHILD) == 0 && !IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = NULL;
    if (lpszMenuName != NULL)
    {
        hMenu = ::LoadMenu(AfxFindResourceHandle(lpszMenuName, RT_MENU), lpszMenuName);
        if (hMenu == NULL)
        {
            PostNcDestroy();  // the object goes as it would with a failed window
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName;
    m_hMenuDefault = hMenu;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
            rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), hMenu, (LPVOID)pContext))
    {
        // The object is gone (PostNcDestroy); only the menu is left to free.
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    if (m_hAccelTable != NULL)
        return FALSE;  // only once
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR);
    m_hAccelTable = ::LoadAccelerators(hInst, lpszResourceName);
    return m_hAccelTable != NULL;
}

LPCTSTR CFrameWnd::PrepareLoadFrame(UINT nIDResource)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0);
    // A class of our own with the resource's icon, when there is one.
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_GROUP_ICON);
    HICON hIcon = ::LoadIcon(hInst, MAKEINTRESOURCE(nIDResource));
    if (hIcon == NULL)
        return NULL;
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1), hIcon);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    LPCTSTR lpszClass = PrepareLoadFrame(nIDResource);

    // Child frames (MDI children) have no menu of their own.
    LPCTSTR lpszMenu = (dwDefaultStyle & WS_CHILD) ? NULL : MAKEINTRESOURCE(nIDResource);
    if (lpszMenu != NULL && ::FindResource(AfxFindResourceHandle(lpszMenu, RT_MENU), lpszMenu, RT_MENU) == NULL)
        lpszMenu = NULL;
    CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd, lpszMenu, 0, pContext))
        return FALSE;  // the object has been deleted

    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCE(nIDResource));
    // A view's handler may close the new frame: then it has been deleted.
    CNoticeGuard guard(this);
    if (pContext == NULL && !AfxNotify(guard, [&] { SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE); }))
        return FALSE;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return OnCreateHelper(lpcs, (CCreateContext*)lpcs->lpCreateParams);
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CNoticeGuard guard(this);
    BOOL bClient = FALSE;
    if (!AfxNotify(guard, [&] { bClient = OnCreateClient(lpcs, pContext); }) || !bClient)
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != NULL && pContext->m_pNewViewClass != NULL)
    {
        if (CreateView(pContext, AFX_IDW_PANE_FIRST) == NULL)
            return FALSE;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (pContext == NULL || pContext->m_pNewViewClass == NULL)
        return NULL;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(CWnd)))
    {
        delete pObject;
        return NULL;
    }
    CWnd* pView = (CWnd*)pObject;
    // A failed creation deletes the view (PostNcDestroy).
    if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return NULL;
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = NULL;
    if (GetActiveView() == NULL)
    {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        {
            pView = (CView*)pWnd;
            SetActiveView(pView, FALSE);
        }
    }
    // The views' handlers may close the frame, the view or the document.
    CNoticeGuard guard(this);
    guard.Watch(pView);
    if (pDoc != NULL)
        guard.Watch(pDoc->LiveMark());
    if (bMakeVisible)
    {
        if (!AfxNotify(guard, [&] { SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE); }))
            return;
        if (pView != NULL && !AfxNotify(guard, [&] { pView->OnActivateView(TRUE, pView, pView); }))
            return;
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL && pApp->m_pMainWnd == NULL && (GetStyle() & WS_CHILD) == 0)
            nCmdShow = pApp->m_nCmdShow;
        ActivateFrame(nCmdShow);
        if (pView != NULL && !AfxNotify(guard, [&] { pView->OnActivateView(TRUE, pView, pView); }))
            return;
    }
    // Number the document's frames (and title them) now that this one shows.
    if (pDoc != NULL && !AfxNotify(guard, [&] { pDoc->UpdateFrameCounts(); }))
        return;
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
    {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
        else
            nCmdShow = SW_SHOW;
    }
    ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE && nCmdShow != SW_MINIMIZE && nCmdShow != SW_SHOWMINNOACTIVE &&
        nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE)
    {
        BringWindowToTop();
    }
}

void CFrameWnd::PostNcDestroy()
{
    delete this;  // frames are always allocated with new
}

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout || m_hWnd == NULL)
        return;
    m_bInRecalcLayout = TRUE;
    CNoticeGuard guard(this);
    if (bNotify && m_pNotifyHook != NULL && !AfxNotify(guard, [&] { m_pNotifyHook->OnRecalcLayout(); }))
        return;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd)
    {
    case borderGet:
        // The space the bars leave free, in client coordinates.
        if (lpRectBorder != NULL)
            RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, lpRectBorder);
        return TRUE;
    case borderRequest:
        return TRUE;
    case borderSet:
        if (lpRectBorder == NULL)
        {
            if (m_rectBorder.IsRectNull())
                return FALSE;
            m_rectBorder.SetRectEmpty();
            return TRUE;
        }
        if (::EqualRect(m_rectBorder, lpRectBorder))
            return FALSE;
        m_rectBorder.CopyRect(lpRectBorder);
        return TRUE;
    default:
        return FALSE;
    }
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    Default();
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

LRESULT CFrameWnd::OnRecalcParent(WPARAM, LPARAM)
{
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The pane covers the client area; erasing behind it only flickers.
    CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pPane != NULL && pPane->IsWindowVisible())
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return NULL;
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos != NULL)
    {
        CControlBar* pBar = (CControlBar*)m_listControlBars.GetNext(pos);
        if (pBar->m_hWnd != NULL && (UINT)pBar->GetDlgCtrlID() == nID)
            return pBar;
    }
    return NULL;
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (pBar != NULL && m_listControlBars.Find(pBar) == NULL)
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    POSITION pos = m_listControlBars.Find(pBar);
    if (pos != NULL)
        m_listControlBars.RemoveAt(pos);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == NULL || pBar->m_hWnd == NULL)
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == NULL)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == NULL)
    {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

// ---------------------------------------------------------------------------
// Messages, commands and accelerators
// ---------------------------------------------------------------------------

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    return m_hAccelTable;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        HACCEL hAccel = GetDefaultAccelerator();
        return hAccel != NULL && ::TranslateAccelerator(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (and through it the document) first, then the frame,
    // then the application.
    // A view's or document's handler may destroy the frame.
    CView* pView = GetActiveView();
    BOOL bDone = FALSE;
    CDispatchGuard guard(this);
    if (pView != NULL && !AfxNotify(guard, [&] { bDone = pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo); }))
        return bDone;
    if (bDone)
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND hWndCtrl = (HWND)lParam;
    UINT nID = LOWORD(wParam);
    // In help mode a menu or accelerator command asks for help on itself.
    if (m_bHelpMode && hWndCtrl == NULL && nID != ID_HELP && nID != ID_DEFAULT_HELP && nID != ID_CONTEXT_HELP)
    {
        ExitHelpMode();
        WinHelp(HID_BASE_COMMAND + nID, HELP_CONTEXT);
        return TRUE;
    }
    // The frame may be destroyed by the command; nothing here touches it after.
    return CWnd::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------
// Idle updates and menus
// ---------------------------------------------------------------------------

void CFrameWnd::OnIdleUpdateCmdUI()
{
    CNoticeGuard guard(this);
    if (m_nIdleFlags & idleMenu)
    {
        m_nIdleFlags &= ~idleMenu;
        HMENU hMenuAlt = m_hMenuAlt;
        m_hMenuAlt = NULL;
        if (!AfxNotify(guard, [&] { OnUpdateFrameMenu(hMenuAlt); }))
            return;
    }
    if (m_nIdleFlags & idleTitle)
    {
        m_nIdleFlags &= ~idleTitle;
        if (!AfxNotify(guard, [&] { OnUpdateFrameTitle(TRUE); }))
            return;
    }
    if (m_nIdleFlags & idleLayout)
    {
        BOOL bNotify = (m_nIdleFlags & idleNotify) != 0;
        m_nIdleFlags &= ~(idleLayout | idleNotify);
        if (!AfxNotify(guard, [&] { RecalcLayout(bNotify); }))
            return;
        UpdateWindow();
    }
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (hMenuAlt == NULL)
    {
        // The active document's template may supply a menu.
        hMenuAlt = m_hMenuDefault;
    }
    if (hMenuAlt != NULL && ::GetMenu(m_hWnd) != hMenuAlt && (GetStyle() & WS_CHILD) == 0 &&
        !IsInPreviewMode())
        ::SetMenu(m_hWnd, hMenuAlt);
}

void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    m_hMenuAlt = hMenuAlt;
    m_nIdleFlags |= idleMenu;
}

HMENU CFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    // The popup whose items include a Window command.
    if (hMenuBar == NULL)
        return NULL;
    int nCount = ::GetMenuItemCount(hMenuBar);
    for (int i = nCount - 1; i >= 0; i--)
    {
        HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        if (hPopup == NULL)
            continue;
        int nItems = ::GetMenuItemCount(hPopup);
        for (int j = 0; j < nItems; j++)
        {
            UINT nID = ::GetMenuItemID(hPopup, j);
            if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST)
                return hPopup;
        }
    }
    return NULL;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || pMenu == NULL)
        return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0)
            continue;  // separator
        if (state.m_nID == (UINT)-1)
            continue;  // popups are not commands
        state.m_pSubMenu = NULL;
        // System and MDI child commands (0xF000 and up) are never disabled
        // for lack of a handler.
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        // An update handler may have removed or added items.
        UINT nCount = pMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax)
        {
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    if (nFlags == 0xFFFF && hSysMenu == NULL)
    {
        // The menu closed.
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    }
    else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
    {
        m_nIDTracking = 0;
    }
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
    {
        m_nIDTracking = AFX_IDS_SCFIRST + ((nItemID - 0xF000) >> 4);
    }
    else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
    {
        m_nIDTracking = AFX_IDS_MDICHILD;
    }
    else
    {
        m_nIDTracking = nItemID;
    }
    SendMessage(WM_SETMESSAGESTRING, (WPARAM)m_nIDTracking);
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    CWnd::OnEnterIdle(nWhy, pWho);
}

// ---------------------------------------------------------------------------
// Message strings
// ---------------------------------------------------------------------------

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage.Empty();
    CString str;
    if (str.LoadString(nID))
        AfxExtractSubString(rMessage, str, 0);  // the prompt before the tool tip
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    m_nIDLastMessage = (UINT)wParam;
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != NULL)
    {
        CString strMessage;
        LPCTSTR lpsz = NULL;
        if (lParam != 0)
        {
            lpsz = (LPCTSTR)lParam;
        }
        else if (wParam != 0)
        {
            GetMessageString((UINT)wParam, strMessage);
            lpsz = strMessage;
        }
        pMessageBar->SetWindowText(lpsz != NULL ? lpsz : "");
    }
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    if (m_nFlags & WF_NOPOPMSG)
        return 0;
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID);
}

// ---------------------------------------------------------------------------
// Titles
// ---------------------------------------------------------------------------

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != NULL)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(NULL);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strText;
    if (lpszDocName == NULL || *lpszDocName == '\0')
    {
        strText = m_strTitle;
    }
    else
    {
        CString strDoc = lpszDocName;
        if (m_nWindow > 0)
        {
            CString strNumber;
            strNumber.Format(":%d", m_nWindow);
            strDoc += strNumber;
        }
        if (GetStyle() & FWS_PREFIXTITLE)
            strText = m_strTitle.IsEmpty() ? strDoc : strDoc + " - " + m_strTitle;
        else
            strText = m_strTitle.IsEmpty() ? strDoc : m_strTitle + " - " + strDoc;
    }
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strText)
        SetWindowText(strText);
}

// ---------------------------------------------------------------------------
// Views and documents
// ---------------------------------------------------------------------------

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = NULL;  // no command routing to the old view while it is told
    CNoticeGuard guard(this);
    guard.Watch(pViewNew);
    if (pViewOld != NULL && bNotify && !AfxNotify(guard, [&] { pViewOld->OnActivateView(FALSE, pViewNew, pViewOld); }))
        return;
    m_pViewActive = pViewNew;
    if (pViewNew != NULL && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != NULL ? pView->GetDocument() : NULL;
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pViewActive != NULL && m_pViewActive->m_hWnd != NULL)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // Mini frames that follow this frame's activation repaint their caption.
    BOOL bActive = nState != WA_INACTIVE && !bMinimized;
    CNoticeGuard guard(this);
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        if (::GetWindow(hWnd, GW_OWNER) != m_hWnd)
            continue;
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && (pWnd->GetStyle() & MFS_SYNCACTIVE) &&
            !AfxSendNotice(guard, pWnd, WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE, 0))
            return;
    }
    if (bActive && m_pViewActive != NULL && m_pViewActive->m_hWnd != NULL && nState != WA_INACTIVE)
        m_pViewActive->OnActivateFrame(nState, this);
}

// ---------------------------------------------------------------------------
// Closing and destruction
// ---------------------------------------------------------------------------

void CFrameWnd::OnClose()
{
    if (m_lpfnCloseProc != NULL)
    {
        // Closing a preview only ends the preview.
        (*m_lpfnCloseProc)(this);
        return;
    }
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != NULL && !pDocument->CanCloseFrame(this))
        return;

    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this)
    {
        // The main window: every document must agree to close.
        if (!pApp->SaveAllModified())
            return;
        HWND hWnd = m_hWnd;
        pApp->CloseAllDocuments(FALSE);
        if (::IsWindow(hWnd))
            DestroyWindow();
        return;
    }

    if (pDocument != NULL && pDocument->m_bAutoDelete)
    {
        // The last frame of a document closes the document (and its frames).
        BOOL bOtherFrame = FALSE;
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos != NULL)
        {
            CView* pView = pDocument->GetNextView(pos);
            if (pView->GetParentFrame() != this)
            {
                bOtherFrame = TRUE;
                break;
            }
        }
        if (!bOtherFrame)
        {
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // Give the window its own menu back, so that destroying the window never
    // destroys a menu that belongs to a document template.
    if (m_hMenuDefault != NULL && ::GetMenu(m_hWnd) != m_hMenuDefault && (GetStyle() & WS_CHILD) == 0)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    if (m_pViewActive != NULL)
        SetActiveView(NULL, FALSE);
    if (m_bHelpMode)
        ExitHelpMode();
    CWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// Print-preview mode
// ---------------------------------------------------------------------------

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (pState == NULL)
        return;
    if (bPreview)
    {
        // Hide the visible control bars (the preview bar excepted) and remember them.
        pState->dwStates = 0;
        for (UINT nID = AFX_IDW_CONTROLBAR_FIRST; nID <= AFX_IDW_CONTROLBAR_FIRST + 31; nID++)
        {
            if (nID == AFX_IDW_PREVIEW_BAR)
                continue;
            CWnd* pBar = GetDlgItem((int)nID);
            if (pBar != NULL && (pBar->GetStyle() & WS_VISIBLE))
            {
                pState->dwStates |= AFX_CONTROLBAR_MASK(nID);
                pBar->ShowWindow(SW_HIDE);
            }
        }
        // The menu and accelerators wait; the main pane steps aside.
        pState->hMenu = ::GetMenu(m_hWnd);
        if (pState->hMenu != NULL && (GetStyle() & WS_CHILD) == 0)
            ::SetMenu(m_hWnd, NULL);
        pState->hAccelTable = m_hAccelTable;
        m_hAccelTable = NULL;
        CWnd* pPane = GetDlgItem((int)pState->nIDMainPane);
        if (pPane != NULL)
        {
            pPane->ShowWindow(SW_HIDE);
            pPane->SetDlgCtrlID(AFX_IDW_PANE_SAVE);
        }
        m_lpfnCloseProc = pState->lpfnCloseProc;
    }
    else
    {
        m_lpfnCloseProc = NULL;
        CWnd* pPane = GetDlgItem(AFX_IDW_PANE_SAVE);
        if (pPane != NULL)
        {
            pPane->SetDlgCtrlID((int)pState->nIDMainPane);
            pPane->ShowWindow(SW_SHOW);
        }
        m_hAccelTable = pState->hAccelTable;
        pState->hAccelTable = NULL;
        if (pState->hMenu != NULL && (GetStyle() & WS_CHILD) == 0)
            ::SetMenu(m_hWnd, pState->hMenu);
        for (UINT nID = AFX_IDW_CONTROLBAR_FIRST; nID <= AFX_IDW_CONTROLBAR_FIRST + 31; nID++)
        {
            if (pState->dwStates & AFX_CONTROLBAR_MASK(nID))
            {
                CWnd* pBar = GetDlgItem((int)nID);
                if (pBar != NULL)
                    pBar->ShowWindow(SW_SHOWNOACTIVATE);
            }
        }
    }
    RecalcLayout();
}

// ---------------------------------------------------------------------------
// Help
// ---------------------------------------------------------------------------

void CFrameWnd::WinHelp(DWORD_PTR, UINT)
{
    // No help system here: the call is accepted and does nothing.
}

void CFrameWnd::HtmlHelp(DWORD_PTR, UINT)
{
}

BOOL CFrameWnd::CanEnterHelpMode()
{
    return !m_bHelpMode && m_lpfnCloseProc == NULL;
}

void CFrameWnd::ExitHelpMode()
{
    if (!m_bHelpMode)
        return;
    m_bHelpMode = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    PostMessage(WM_EXITHELPMODE);
}

void CFrameWnd::OnContextHelp()
{
    // Help mode: the next click or command asks for help on what it hits.
    if (!CanEnterHelpMode())
        return;
    m_bHelpMode = TRUE;
    CNoticeGuard guard(this);
    if (!AfxSendNotice(guard, m_hWnd, WM_SETMESSAGESTRING, (WPARAM)AFX_IDS_HELPMODEMESSAGE, 0))
        return;
    MSG msg;
    SetCapture();
    while (m_bHelpMode && ::GetCapture() == m_hWnd)
    {
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN)
        {
            POINT pt = msg.pt;
            HWND hWndHit = ::WindowFromPoint(pt);
            DWORD_PTR dwContext = 0;
            for (HWND h = hWndHit; h != NULL && dwContext == 0; h = ::GetParent(h))
            {
                POINT ptClient = pt;
                ::ScreenToClient(h, &ptClient);
                LRESULT lOurs = 0;
                if (!AfxSendNotice(guard, h, WM_QUERYAFXWNDPROC, 0, 0, &lOurs))
                    return;
                LRESULT lContext = 0;
                if (lOurs != 0 && !AfxSendNotice(guard, h, WM_HELPHITTEST, 0, MAKELPARAM(ptClient.x, ptClient.y), &lContext))
                    return;
                dwContext = (DWORD_PTR)lContext;
                if (h == m_hWnd)
                    break;
            }
            ExitHelpMode();
            WinHelp(dwContext != 0 ? dwContext : HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
            break;
        }
        if (msg.message == WM_COMMAND || msg.message == WM_SYSCOMMAND ||
            (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
            msg.message == WM_PAINT || msg.message == WM_TIMER || msg.message == WM_SETMESSAGESTRING)
        {
            if (!AfxPreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            if (!guard.Lived())
                return;  // a command closed the frame
        }
    }
    ExitHelpMode();
    SendMessage(WM_SETMESSAGESTRING, (WPARAM)AFX_IDS_IDLEMESSAGE);
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam)
{
    if (lParam == 0)
        lParam = HID_BASE_RESOURCE + m_nIDHelp;
    WinHelp((DWORD_PTR)lParam, HELP_CONTEXT);
    return TRUE;
}

LRESULT CFrameWnd::OnHelpHitTest(WPARAM, LPARAM)
{
    return m_nIDHelp != 0 ? HID_BASE_RESOURCE + m_nIDHelp : 0;
}
