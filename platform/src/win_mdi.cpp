// MDI frames and children: the MDI client window, the Window menu, shared
// menus and accelerators of the active child's template.
#include "afxwin.h"
#include "afxpriv.h"
#include "afxnotice.h"

// Runs the frame and child windows of an MDI application around the system's MDICLIENT window. The
// frame creates that client and sends it WM_MDI messages to create, activate, arrange and destroy
// children; a child finds its frame by walking up through the client. Commands and accelerators go
// to the active child before the frame, and each activation updates the menu bar, the active view
// and the title. Handlers called on the way may destroy the window that called them, so guards are
// checked before members are used again.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_MENUCHAR()
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(NULL)
{
}

CMDIFrameWnd::~CMDIFrameWnd()
{
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // The system fills in the list of open children in this popup. It is looked up in
    // m_hMenuDefault, so the frame's menu must be known before the client is created.
    HMENU hWindowMenu = GetWindowMenuPopup(m_hMenuDefault);
    return CreateClient(lpcs, hWindowMenu != NULL ? CMenu::FromHandle(hWindowMenu) : NULL);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    CLIENTCREATESTRUCT ccs;
    ccs.hWindowMenu = pWindowMenu->GetSafeHmenu();
    // Children get consecutive ids from here, and their Window menu entries use the same ids as
    // commands. No other command may fall in that range.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // MDIS_ALLCHILDSTYLES makes the client accept the styles a child asks for instead of forcing
    // its standard set.
    DWORD dwStyle = WS_VISIBLE | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL |
        MDIS_ALLCHILDSTYLES;
    // Created with no size; the frame's layout gives it its place between the bars later.
    m_hWndMDIClient = ::CreateWindowEx(WS_EX_CLIENTEDGE, "MDICLIENT", NULL, dwStyle, 0, 0, 0, 0, m_hWnd,
        (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, AfxGetInstanceHandle(), (LPVOID)&ccs);
    if (m_hWndMDIClient == NULL)
        return FALSE;
    ::SetWindowPos(m_hWndMDIClient, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    return CFrameWnd::GetWindowMenuPopup(hMenuBar);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Messages arrive while the frame itself is being created, before there is a client. Once it
    // exists, DefFrameProc must get the rest, because it carries out child selection from the
    // Window menu and other MDI work.
    if (m_hWndMDIClient == NULL)
        return CFrameWnd::DefWindowProc(nMsg, wParam, lParam);
    return ::DefFrameProc(m_hWnd, m_hWndMDIClient, nMsg, wParam, lParam);
}

void CMDIFrameWnd::OnSize(UINT nType, int, int)
{
    // Not the default processing: it would size the client over the bars.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

LRESULT CMDIFrameWnd::OnMenuChar(UINT, UINT, CMenu*)
{
    // Reaches DefFrameProc, which opens the active child's system menu on Alt+minus.
    return Default();
}

HWND CMDIFrameWnd::FirstChild() const
{
    if (m_hWndMDIClient == NULL)
        return NULL;
    // Icon titles are owned windows, not children of ours.
    HWND hChild = ::GetWindow(m_hWndMDIClient, GW_CHILD);
    while (hChild != NULL && ::GetWindow(hChild, GW_OWNER) != NULL)
        hChild = ::GetWindow(hChild, GW_HWNDNEXT);
    return hChild;
}

void CMDIFrameWnd::OnDestroy()
{
    // The children go first, each through the client while the frame is
    // whole (their menus and the client's window list are then consistent).
    HWND hChild;
    // The first child is looked up afresh each time, since destroying one can change the others. A
    // child that survives the message ends the loop, which would otherwise ask for the same one
    // for ever.
    while ((hChild = FirstChild()) != NULL)
    {
        ::SendMessage(m_hWndMDIClient, WM_MDIDESTROY, (WPARAM)hChild, 0);
        if (::IsWindow(hChild))
            break;  // refused: the system destroys it with the frame
    }
    // A maximized child has merged its system menu into the menu bar; give
    // it back before the frame's own menu returns.
    BOOL bMaximized = FALSE;
    // After the loop a child is still active only if one refused to go.
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    if (pActive != NULL && bMaximized)
        ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)pActive->m_hWnd, 0);
    // The client gives the frame its own menu back (and keeps no reference
    // to a template's menu).
    if (m_hMenuDefault != NULL && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)m_hMenuDefault,
            (LPARAM)GetWindowMenuPopup(m_hMenuDefault));
    // The base class runs last, when the children are gone and the frame has its own menu back.
    CFrameWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// Commands and accelerators
// ---------------------------------------------------------------------------

HACCEL CMDIFrameWnd::GetDefaultAccelerator()
{
    // Same preference as in PreTranslateMessage: the active child's table, or the frame's if the
    // child has none.
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive != NULL && pActive->m_hAccelTable != NULL)
        return pActive->m_hAccelTable;
    return m_hAccelTable;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Accelerators come from keyboard messages only, so everything else skips the client query
    // below.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    CMDIChildWnd* pActive = MDIGetActive();
    // Handles the system's MDI keys such as Ctrl+F4 and Ctrl+F6, which make sense only with an
    // active child.
    if (pActive != NULL && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return TRUE;
    // The active child's template accelerators, then the frame's own.
    HACCEL hAccelChild = pActive != NULL ? pActive->m_hAccelTable : NULL;
    if (hAccelChild != NULL && ::TranslateAccelerator(m_hWnd, hAccelChild, pMsg))
        return TRUE;
    // If child and frame share one table it has just been tried, so it is not searched again.
    // Either table sends its command to the frame, and OnCmdMsg then offers it to the child.
    return m_hAccelTable != NULL && m_hAccelTable != hAccelChild &&
        ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child (its view and document) first; during a preview the
    // children are hidden and the preview view comes first.
    CMDIChildWnd* pActive = IsInPreviewMode() ? NULL : MDIGetActive();
    // The frame sees only what the child declines, so a child can override a frame command with
    // the same id. This also decides who enables the menu items.
    if (pActive != NULL && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Unhandled commands (the Window menu's child list) go on to
    // DefFrameProc through the default processing.
    return CFrameWnd::OnCommand(wParam, lParam);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActive = IsInPreviewMode() ? NULL : MDIGetActive();
    // Does not return NULL: without an active child, or during a preview, the frame itself is the
    // answer.
    return pActive != NULL ? (CFrameWnd*)pActive : (CFrameWnd*)this;
}

CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu, HACCEL hAccel)
{
    // The class check makes the cast below valid, since CreateObject returns whatever class it was
    // given.
    if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CMDIChildWnd)))
        return NULL;
    CMDIChildWnd* pFrame = (CMDIChildWnd*)pClass->CreateObject();
    if (pFrame == NULL)
        return NULL;
    // Set before LoadFrame so that the first activation already finds the child's menu. LoadFrame
    // gets a null context here and so leaves these handles alone.
    pFrame->SetHandles(hMenu, hAccel);
    // last act: LoadFrame answers TRUE only while the frame it made lives (FALSE: deleted)
    if (!pFrame->LoadFrame(nResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, this, NULL))
        return NULL;
    CNoticeGuard guard(pFrame);
    // Showing and activating the child runs handlers that may close it. The pointer is returned
    // only if the child outlived them.
    if (!AfxNotify(guard, [&] { pFrame->InitialUpdateFrame(NULL, TRUE); }))
        return NULL;
    return pFrame;
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID)
    {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); break;
    case ID_WINDOW_CASCADE: MDICascade(); break;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); break;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); break;
    // FALSE tells the ON_COMMAND_EX routing that the command was not handled, so the search for a
    // handler goes on.
    default: return FALSE;
    }
    return TRUE;
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    // Also serves ID_WINDOW_NEW. It asks only for an active child, so OnWindowNew must still cope
    // with one that has no document or template.
    pCmdUI->Enable(MDIGetActive() != NULL);
}

void CMDIFrameWnd::OnWindowNew()
{
    // Each link of the chain from child to document to template may be missing; one null carries
    // through to the single test below.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild != NULL ? pActiveChild->GetActiveDocument() : NULL;
    CDocTemplate* pTemplate = pDocument != NULL ? pDocument->GetDocTemplate() : NULL;
    if (pTemplate == NULL)
    {
        ::MessageBeep(0);
        return;
    }
    // Opens a second frame on the same document, so no file is loaded again. The active child is
    // passed along as the frame to model the new one on.
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
    if (pFrame == NULL)
    {
        AfxMessageBox(OrvGetFrameworkText(AFX_IDP_FAILED_TO_CREATE_DOC));
        return;
    }
    // The views get their first update only now, when the frame is complete.
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

// ---------------------------------------------------------------------------
// Menus and titles
// ---------------------------------------------------------------------------

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // The preview has put its own menu state in place, which must not be replaced.
    if (IsInPreviewMode())
        return;
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive != NULL)
    {
        CNoticeGuard guard(this);
        // The child chooses the menu, with hMenuAlt taking precedence if given. If the frame is
        // destroyed meanwhile, the DrawMenuBar call below must not be reached.
        if (!AfxNotify(guard, [&] { pActive->OnUpdateFrameMenu(TRUE, pActive, hMenuAlt); }))
            return;
    }
    else
    {
        if (hMenuAlt == NULL)
            hMenuAlt = m_hMenuDefault;
        ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt, (LPARAM)GetWindowMenuPopup(hMenuAlt));
    }
    ::DrawMenuBar(m_hWnd);
}

void CMDIFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    // The flag is set first, because the frame may no longer exist when OnUpdateFrameMenu returns.
    m_nIdleFlags |= idleMenu;
    OnUpdateFrameMenu(hMenuAlt);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    CDocument* pDocument = pActive != NULL ? pActive->GetActiveDocument() : NULL;
    // A maximized child's name is added by the system ("App - [Doc1]").
    if (bAddToTitle && pDocument != NULL && !bMaximized)
    {
        CString strDoc = pDocument->GetTitle();
        // Numbered only when a document has several windows: the second window of Doc1 appears as
        // "Doc1:2". The child builds its own caption the same way.
        if (pActive->m_nWindow > 0)
        {
            CString strNumber;
            strNumber.Format(":%d", pActive->m_nWindow);
            strDoc += strNumber;
        }
        UpdateFrameTitleForDocument(strDoc);
    }
    else
    {
        // No document name is passed, so the title falls back to the frame's own. That covers a
        // maximized child too, whose caption the system appends.
        UpdateFrameTitleForDocument(NULL);
    }
}

// ---------------------------------------------------------------------------
// MDI operations
// ---------------------------------------------------------------------------

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    BOOL bMaximized = FALSE;
    // The client may not exist yet while the frame is being created; that counts as no active
    // child.
    HWND hWnd = m_hWndMDIClient != NULL ?
        (HWND)::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMaximized) : NULL;
    // The permanent map is used so that a foreign window in the client yields NULL. A temporary
    // wrapper would not be a CMDIChildWnd, and the cast at the end would be wrong.
    CWnd* pWnd = hWnd != NULL ? CWnd::FromHandlePermanent(hWnd) : NULL;
    if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
    {
        pWnd = NULL;
        // The flag is reset together with the pointer, so callers never see "maximized" without a
        // child.
        bMaximized = FALSE;
    }
    if (pbMaximized != NULL)
        *pbMaximized = bMaximized;
    return (CMDIChildWnd*)pWnd;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pWndActivate->GetSafeHwnd(), 0);
}

void CMDIFrameWnd::MDIIconArrange()
{
    ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)pWnd->GetSafeHwnd(), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// The same message as in MDINext; the non-zero last parameter reverses the direction.
void CMDIFrameWnd::MDIPrev()
{
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)pWnd->GetSafeHwnd(), 0);
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    // The client swaps the menu but does not repaint the bar, so callers follow up with
    // DrawMenuBar.
    HMENU hOld = (HMENU)::SendMessage(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)pFrameMenu->GetSafeHmenu(),
        (LPARAM)pWindowMenu->GetSafeHmenu());
    // The previous menu comes back, usually in a temporary wrapper; keep the HMENU rather than the
    // pointer if it is needed later.
    return CMenu::FromHandle(hOld);
}

// Zero equals MDITILE_VERTICAL, so this tiles side by side like ID_WINDOW_TILE_VERT.
void CMDIFrameWnd::MDITile()
{
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, (WPARAM)nType, 0);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDICascade(int nType)
{
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, (WPARAM)nType, 0);
}

// ---------------------------------------------------------------------------
// CMDIChildWnd
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() : m_hMenuShared(NULL), m_bPseudoInactive(FALSE)
{
}

CMDIChildWnd::~CMDIChildWnd()
{
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Children live inside the client, so WS_CHILD is forced whatever style the caller passed.
    cs.style |= WS_CHILD;
    // A child without an icon of its own shows the standard application icon.
    if (cs.lpszClass == NULL)
    {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1), ::LoadIcon(NULL, IDI_APPLICATION));
    }
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (pParentWnd == NULL)
    {
        // Without an explicit parent the main window is used, provided it is an MDI frame.
        CWnd* pMainWnd = AfxGetMainWnd();
        if (pMainWnd != NULL && pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            pParentWnd = (CMDIFrameWnd*)pMainWnd;
    }
    if (pParentWnd == NULL || pParentWnd->m_hWndMDIClient == NULL)
    {
        PostNcDestroy();  // the object goes as with any failed creation
        return FALSE;
    }
    if (m_strTitle.IsEmpty() && lpszWindowName != NULL)
        m_strTitle = lpszWindowName;

    CREATESTRUCT cs;
    memset(&cs, 0, sizeof(cs));
    // The child is created hidden and in normal size. Both styles are applied from dwStyle at the
    // end, once its contents exist.
    cs.style = (LONG)(dwStyle & ~(WS_MAXIMIZE | WS_VISIBLE));
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    // The parent is the client window, not the frame. GetMDIFrame depends on these two levels.
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = (LPVOID)pContext;
    // PreCreateWindow may change any of these fields, so the MDI structure is filled from cs only
    // afterwards.
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }
    MDICREATESTRUCT mcs;
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // Masked a second time, because PreCreateWindow may have put the bits back.
    mcs.style = (DWORD)cs.style & ~(WS_MAXIMIZE | WS_VISIBLE);
    // The creation context travels here and is unpacked again in OnCreate.
    mcs.lParam = (LPARAM)cs.lpCreateParams;

    // The hook connects the window to this object during its creation, so even the earliest
    // messages reach it. It must be removed right after the message, before another window is
    // created.
    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();  // creation failed before our window existed
    // If the window existed and creation then failed, the object may already have gone with it.
    // From here on only locals and parameters are used, no members.
    if (hWnd == NULL)
        return FALSE;
    if (dwStyle & WS_VISIBLE)
    {
        ::ShowWindow(hWnd, (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        ::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    LPCTSTR lpszClass = PrepareLoadFrame(nIDResource);

    CMDIFrameWnd* pParent = NULL;
    // Any other kind of parent becomes NULL, and Create then falls back to the main window.
    if (pParentWnd != NULL && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        pParent = (CMDIFrameWnd*)pParentWnd;
    // A local copy, since Create may delete this object while the text is still in use.
    CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle | WS_CHILD, rectDefault, pParent, pContext))
        return FALSE;  // the object has been deleted

    // The template's menu and accelerators are the child's.
    if (pContext != NULL && pContext->m_pNewDocTemplate != NULL &&
        pContext->m_pNewDocTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate)))
    {
        CMultiDocTemplate* pTemplate = (CMultiDocTemplate*)pContext->m_pNewDocTemplate;
        // The same handles go to each child of the template; the child borrows them and does not
        // free them.
        SetHandles(pTemplate->m_hMenuShared, pTemplate->m_hAccelTable);
    }
    // A view's handler may close the new frame: then it has been deleted.
    CNoticeGuard guard(this);
    // Without a context nobody else sends the first update, so it happens here. With one, the
    // caller does it through InitialUpdateFrame, as OnWindowNew shows.
    if (pContext == NULL && !AfxNotify(guard, [&] { SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE); }))
        return FALSE;
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // For an MDI child the system passes the MDICREATESTRUCT here, and the context sits one level
    // deeper in its lParam. Reading lpCreateParams as the context directly would use the wrong
    // structure.
    MDICREATESTRUCT* lpmcs = (MDICREATESTRUCT*)lpcs->lpCreateParams;
    CCreateContext* pContext = lpmcs != NULL ? (CCreateContext*)lpmcs->lParam : NULL;
    return OnCreateHelper(lpcs, pContext);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // DefMDIChildProc replaces the ordinary default procedure, because it does the child's part in
    // maximizing, activation and menu handling. Handlers must call Default for those messages.
    return ::DefMDIChildProc(m_hWnd, nMsg, wParam, lParam);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    // Window, client and frame are looked up in advance, because the object cannot be asked once
    // the client has destroyed it.
    HWND hWnd = m_hWnd;
    HWND hWndClient = ::GetParent(hWnd);
    if (hWndClient == NULL)
        return CFrameWnd::DestroyWindow();
    CMDIFrameWnd* pFrame = GetMDIFrame();
    HWND hWndFrame = pFrame != NULL ? pFrame->m_hWnd : NULL;
    // The client destroys the child (activating the next one); the object
    // is deleted on the way, so nothing of it is used afterwards.
    ::SendMessage(hWndClient, WM_MDIDESTROY, (WPARAM)hWnd, 0);
    // The client's answer does not tell whether the child went, so the window itself is tested.
    // The frame is also looked up again before use, in case it was destroyed meanwhile.
    BOOL bDestroyed = !::IsWindow(hWnd);
    // The frame's title follows the child that is active now (if any).
    if (hWndFrame != NULL && CWnd::FromHandlePermanent(hWndFrame) == pFrame)
        pFrame->OnUpdateFrameTitle(TRUE);
    return bDestroyed;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // Keys are translated by the MDI frame with this child's accelerators.
    return CWnd::PreTranslateMessage(pMsg);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame()
{
    // Two steps up: the child's parent is the client, and the client's parent is the frame. The
    // result is NULL when either is missing or the outer window is not an MDI frame of this
    // thread, so callers must test it.
    HWND hWndClient = ::GetParent(m_hWnd);
    HWND hWndFrame = hWndClient != NULL ? ::GetParent(hWndClient) : NULL;
    CWnd* pWnd = hWndFrame != NULL ? CWnd::FromHandlePermanent(hWndFrame) : NULL;
    if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return NULL;
    return (CMDIFrameWnd*)pWnd;
}

void CMDIChildWnd::SetHandles(HMENU hMenu, HACCEL hAccel)
{
    // Only stores the handles. The menu bar changes at the next OnUpdateFrameMenu, normally on
    // activation.
    m_hMenuShared = hMenu;
    m_hAccelTable = hAccel;
}

void CMDIChildWnd::MDIDestroy()
{
    DestroyWindow();
}

void CMDIChildWnd::MDIActivate()
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != NULL)
        pFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize()
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != NULL)
        pFrame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore()
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != NULL)
        pFrame->MDIRestore(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == NULL)
    {
        CFrameWnd::ActivateFrame(nCmdShow);
        return;
    }
    // Read before ShowWindow changes it; it decides both the default show command and the menu
    // refresh below.
    BOOL bVisibleThen = IsWindowVisible();
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = pFrame->MDIGetActive(&bMaximized);
    // -1 means "choose". A hidden child opens maximized if another active child is maximized,
    // otherwise normal; a visible one is restored if iconic and just shown if not.
    if (nCmdShow == -1)
    {
        if (!bVisibleThen)
            nCmdShow = (pActive != NULL && pActive != this && bMaximized) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        else
            nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    }
    ShowWindow(nCmdShow);
    // Hiding a child must not activate it.
    if (nCmdShow != SW_HIDE)
        pFrame->MDIActivate(this);
    // A child that was hidden until now still needs its entry in the Window menu.
    if (!bVisibleThen)
        ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    ::DrawMenuBar(pFrame->m_hWnd);
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == NULL || pFrame->IsInPreviewMode())
        return;
    HMENU hMenu = NULL;
    // Order of preference: the menu passed in, the child's shared menu, the frame's default.
    if (bActivate)
        hMenu = hMenuAlt != NULL ? hMenuAlt : (m_hMenuShared != NULL ? m_hMenuShared : pFrame->m_hMenuDefault);
    else if (pActivateWnd == NULL)
        hMenu = pFrame->m_hMenuDefault;  // no child is active any more
    // Stays NULL when this child yields to another one. The newcomer sets its own menu, so the bar
    // changes once and not twice.
    if (hMenu != NULL)
        ::SendMessage(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenu,
            (LPARAM)pFrame->GetWindowMenuPopup(hMenu));
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    // The system's own activation work comes first, and the menu, view and title then build on its
    // result.
    Default();
    m_bPseudoInactive = FALSE;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == NULL)
        return;
    // Inside the system MDI client's activation, which goes on after it
    // whatever happens: the guard only keeps this code from a destroyed
    // child (the frame goes with its children).
    CDispatchGuard guard(this);
    if (!AfxNotify(guard, [&] { OnUpdateFrameMenu(bActivate, pActivateWnd, NULL); }))
        return;
    ::DrawMenuBar(pFrame->m_hWnd);
    // Fetched after the menu update, since handlers run there could have changed the active view.
    CView* pView = GetActiveView();
    if (pView != NULL && !AfxNotify(guard, [&] { pView->OnActivateView(bActivate, pView, pView); }))
        return;
    // Runs on deactivation too, so the title loses the document name when the last child goes.
    pFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximizing and restoring change how the frame names the child.
    if (nType == SIZE_MAXIMIZED || nType == SIZE_RESTORED)
    {
        CMDIFrameWnd* pFrame = GetMDIFrame();
        // The frame's title names only the active child, so size changes of the others do not
        // matter.
        if (pFrame != NULL && pFrame->MDIGetActive() == this)
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // The frame is updated first, and that call may end with this child destroyed. The guard is
    // checked before the child's own style and title are read.
    CNoticeGuard guard(this);
    if (pFrame != NULL && !AfxNotify(guard, [&] { pFrame->OnUpdateFrameTitle(bAddToTitle); }))
        return;
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    // Without a document, or when the name is not wanted, the caption is the title kept from
    // creation.
    CString strText = (bAddToTitle && pDocument != NULL) ? pDocument->GetTitle() : m_strTitle;
    if (m_nWindow > 0)
    {
        CString strNumber;
        strNumber.Format(":%d", m_nWindow);
        strText += strNumber;
    }
    CString strOld;
    GetWindowText(strOld);
    // Unchanged text is left alone, which avoids repainting the caption and rebuilding the Window
    // menu on each update.
    if (strOld != strText)
    {
        SetWindowText(strText);
        // The Window menu shows the new name too.
        ::SendMessage(::GetParent(m_hWnd), WM_MDIREFRESHMENU, 0, 0);
    }
}
