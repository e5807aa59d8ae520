// The toolkit's MDI frame (see RAZPMDIFrameWnd.h): layout, docking
// forwarders, window list in popup menus, menus of the children, docking
// panes as documents, print preview and close.
#include "RAZPMDIFrameWnd.h"
#include "RAZPMDIChildWnd.h"
#include "RAZPNotify.h"
#include "RAZPBaseControlBar.h"
#include "RAZPDockingControlBar.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPPopupMenu.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPRibbonBar.h"
#include "RAZPVisualManager.h"
#include "RAZPDockingState.h"
#include "RAZPMenuBar.h"
#include "RAZPPrintPreviewView.h"
#include "RAZPLocalResource.h"
#include "RAZPDockingRes.h"
#include <afxpriv.h>
#include <afxres.h>
#include <afxole.h>

// Runs the main window of a multiple-document application. Layout goes through RecalcLayout: the
// dock manager places the bars, then AdjustClientArea gives the MDI client what is left, unless a
// print preview or a notify hook takes over. The window popup found by GetWindowMenuPopup is kept
// in m_hmenuWindow, and AddPopupMenuItems copies its window list into toolkit popups. A docking
// pane becomes a document through DockBarAsMDIChild and goes back through UndockBarFromMDIChild,
// which the tab context menu also reaches. Calls that can run application code are wrapped in a
// sender guard, and a FALSE from RAZPNotify means no member may be touched afterwards. Closing
// ends a recorded preview first, and m_bClosing then cuts OnSize down to the base handling.
IMPLEMENT_DYNCREATE(CRAZPMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CRAZPMDIFrameWnd, CMDIFrameWnd)
    RAZP_ON_FRAME_WINDOW_MESSAGES()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_CREATE()
    ON_WM_CONTEXTMENU()
    ON_WM_EXITSIZEMOVE()
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
END_MESSAGE_MAP()

CRAZPMDIFrameWnd::CRAZPMDIFrameWnd()
    : m_uiWindowsDlgMenuId(0), m_bShowWindowsDlgAlways(FALSE), m_bDockingPanesAsDocuments(FALSE),
      m_bCanConvertControlBarToMDIChild(FALSE), m_nMDIStateID(0), m_hmenuWindow(NULL), m_Impl(this),
      m_bDoSubclass(TRUE), m_bWasMaximized(FALSE), m_bIsMinimized(FALSE),
      m_bClosing(FALSE), m_hwndPrintPreviewFrame(NULL)
{
}

CRAZPMDIFrameWnd::~CRAZPMDIFrameWnd()
{
}

BOOL CRAZPMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    BindDockManager(cs, TRUE);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

BOOL CRAZPMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                 CCreateContext* pContext)
{
    return LoadToolkitFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext, TRUE);
}

BOOL CRAZPMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!CMDIFrameWnd::OnCreateClient(lpcs, pContext))
        return FALSE;
    // With m_bDoSubclass off the client stays a plain MDI client window, and AdjustClientArea then
    // positions it directly instead of through m_wndClientArea.
    if (m_bDoSubclass && m_hWndMDIClient != NULL)
        m_wndClientArea.SubclassWindow(m_hWndMDIClient);
    return TRUE;
}

HMENU CRAZPMDIFrameWnd::GetMenuBarWindowMenu()
{
    CRAZPMenuBar* pMenuBar = m_Impl.GetMenuBar();
    return pMenuBar != NULL ? pMenuBar->GetMenu() : NULL;
}

// Called for its side effect: the override of GetWindowMenuPopup stores the popup it finds in
// m_hmenuWindow. A NULL menu keeps the popup found earlier.
void CRAZPMDIFrameWnd::SetMDIWindowMenu(HMENU hMenu)
{
    if (hMenu != NULL)
        GetWindowMenuPopup(hMenu);
}

// Returns NULL when the id belongs to no docking pane or when the MDI child could not be made or
// kept.
CWnd* CRAZPMDIFrameWnd::DockBarAsMDIChildByID(int nBarID)
{
    CRAZPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, GetControlBar((UINT)nBarID));
    if (pBar == NULL)
        return NULL;
    // A tab of a tabbed bar remembers its tab place and leaves the tabbed bar.
    CRAZPBaseTabbedBar* pTabbed = pBar->GetParentTabbedBar();
    if (pTabbed != NULL)
        pBar->PrepareTabDetach();
    CWnd* pChild = DockBarAsMDIChild(pBar);
    // The tab is removed only after a child has taken the pane, so a failed creation leaves it in
    // its tabbed bar.
    if (pChild != NULL && pTabbed != NULL && ::IsWindow(pTabbed->GetSafeHwnd()))
        pTabbed->RemoveTabBar(pBar);
    return pChild;
}

// The base searches the menu bar for the popup with the window commands. The answer is cached even
// when it is NULL, and AddPopupMenuItems then adds nothing.
HMENU CRAZPMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    m_hmenuWindow = CMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
    return m_hmenuWindow;
}

int CRAZPMDIFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    // The dock manager is created once the base has succeeded and before the visual manager
    // notice, so that notice meets a frame whose dock manager exists.
    m_dockManager.Create(this);
    m_Impl.SetHasBorder((lpcs->style & WS_BORDER) != 0);
    CRAZPFrameImpl::AddFrame(this);
    m_Impl.OnChangeVisualManager();
    return 0;
}

BOOL CRAZPMDIFrameWnd::AreMDITabs() const
{
    return m_wndClientArea.AreMDITabsOn();
}

BOOL CRAZPMDIFrameWnd::IsMDITabbedGroup() const
{
    return m_wndClientArea.AreTabGroupsOn();
}

// Returns FALSE only when there is no live MDI client window. The rectangle is the dock manager's
// free area less m_rectBorder, the space negotiated for an in-place OLE object. For example, an
// area of (0,30)-(800,600) with a top border of 20 gives the client (0,50)-(800,600).
BOOL CRAZPMDIFrameWnd::AdjustClientArea()
{
    if (m_hWndMDIClient == NULL || !::IsWindow(m_hWndMDIClient))
        return FALSE;
    CRect rect = m_dockManager.GetClientAreaBounds();
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    if (m_wndClientArea.GetSafeHwnd() != NULL)
    {
        // The client area places its tabs and itself in the rectangle.
        m_wndClientArea.CalcWindowRect(rect, 0);
        return TRUE;
    }
    CWnd* pClient = CWnd::FromHandle(m_hWndMDIClient);
    pClient->SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOACTIVATE);
    return TRUE;
}

// m_bInRecalcLayout stops a layout that is started from inside this one, since moving bars and the
// client can ask for another. A minimized frame is skipped because it has no useful area to
// divide.
void CRAZPMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout || IsIconic())
        return;
    m_bInRecalcLayout = TRUE;
    if (!m_dockManager.IsPrintPreviewValid() && m_pNotifyHook == NULL)
    {
        // The bars go first: the client rectangle is read from the dock manager and is right only
        // after they have been placed.
        m_dockManager.AdjustDockingLayout(NULL);
        AdjustClientArea();
    }
    else
    {
        // With a preview or a notify hook the active child's view is looked at first, and the
        // frame's own view only when no child is active.
        CMDIChildWnd* pActiveChild = MDIGetActive();
        CView* pView = pActiveChild != NULL ? pActiveChild->GetActiveView() : GetActiveView();
        // A preview view parented directly to this frame covers the area inside the bars, so the
        // view is moved here instead of the MDI client. A preview inside a child frame takes the
        // other path.
        if (pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CRAZPPrintPreviewView)) &&
            pView->GetParentFrame() == this)
        {
            m_dockManager.AdjustDockingLayout(NULL);
            const CRect rect = m_dockManager.GetClientAreaBounds();
            pView->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
        }
        else if (!RecalcByHookOrBase(bNotify, bNotify && m_dockManager.IsOleInPlaceActive() && m_pNotifyHook != NULL))
            return;
    }
    m_bInRecalcLayout = FALSE;
}

BOOL CRAZPMDIFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    return NegotiateDockBorder(nBorderCmd, lpRectBorder, TRUE);
}

BOOL CRAZPMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // -1 means the frame implementation left the message alone. Any other value is the final
    // answer, so a 0 also skips the base and lets the message be dispatched normally.
    const int nResult = m_Impl.PreTranslateFrameMessage(pMsg, FALSE);
    if (nResult != -1)
        return nResult;
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CRAZPMDIFrameWnd::AddControlBar(CRAZPBaseControlBar* pBar, BOOL bTail)
{
    RememberRibbonBar(pBar);
    return CRAZPFrameShell::AddControlBar(pBar, bTail);
}

// Adds the list only to a popup that already holds a window command, and only before it is shown,
// so a popup on screen doesn't gain entries. Nothing is added in customize mode.
void CRAZPMDIFrameWnd::AddPopupMenuItems(CRAZPPopupMenu* pMenuPopup)
{
    if (CRAZPToolBar::IsCustomizeMode() || m_hmenuWindow == NULL || !::IsMenu(m_hmenuWindow) ||
        pMenuPopup == NULL || pMenuPopup->m_bShown)
        return;
    HMENU hPopup = pMenuPopup->GetHMenu();
    BOOL bHasWindowCommand = FALSE;
    const int nPopupItems = hPopup != NULL ? ::GetMenuItemCount(hPopup) : 0;
    for (int i = 0; i < nPopupItems && !bHasWindowCommand; i++)
    {
        const UINT uiID = ::GetMenuItemID(hPopup, i);
        // Ids 0xE130 to 0xE13F, both ends included, count as window commands, and the loop stops
        // at the first one found.
        bHasWindowCommand = uiID >= 0xE130 && uiID <= 0xE13F;
    }
    if (!bHasWindowCommand)
        return;

    BOOL bFirst = TRUE;
    BOOL bMoreWindows = FALSE;
    const int nCount = ::GetMenuItemCount(m_hmenuWindow);
    for (int i = 0; i < nCount; i++)
    {
        const UINT uiID = ::GetMenuItemID(m_hmenuWindow, i);
        // The window entries start at 0xFF00; separators and ordinary commands have lower ids. A
        // submenu reports -1, which as an unsigned number would pass the first test, so it is
        // excluded by itself.
        if (uiID <= 0xFEFF || uiID == (UINT)-1)
            continue;
        // When the application has its own windows dialog, entry 0xFF09 is not copied. It only
        // records that the list goes on, and the application's command is added after the loop.
        if (m_uiWindowsDlgMenuId != 0 && uiID == 0xFF09)
        {
            bMoreWindows = TRUE;
            continue;
        }
        // The separator waits for the first real entry, so a list without windows leaves no stray
        // line at the end of the popup.
        if (bFirst)
        {
            pMenuPopup->InsertSeparator();
            SendMessage(WM_MDIREFRESHMENU);
            bFirst = FALSE;
        }
        TCHAR szText[256];
        // Cleared first so that a failed text query gives an empty label instead of stack
        // contents. Longer titles are cut to fit the buffer.
        szText[0] = 0;
        ::GetMenuString(m_hmenuWindow, i, szText, 255, MF_BYPOSITION);
        CRAZPToolbarMenuButton* pItem = new CRAZPToolbarMenuButton(uiID, NULL, -1, szText);
        // The check mark of the source menu, which shows the active window, is carried over to the
        // new item as style bit 0x10000.
        if ((::GetMenuState(m_hmenuWindow, i, MF_BYPOSITION) & MF_CHECKED) != 0)
            pItem->m_nStyle |= 0x10000;
        RAZPInsertPopupItem(pMenuPopup, pItem);
    }
    if (m_uiWindowsDlgMenuId != 0 && (bMoreWindows || m_bShowWindowsDlgAlways))
    {
        // Shortened menus keep the command shown.
        if (!CRAZPToolBar::m_lstBasicCommands.IsEmpty())
            CRAZPToolBar::AddBasicCommand(m_uiWindowsDlgMenuId);
        RAZPInsertPopupItem(pMenuPopup,
                            new CRAZPToolbarMenuButton(m_uiWindowsDlgMenuId, NULL, -1, m_strWindowsDlgMenuText));
    }
}

// TRUE means the toolkit has dealt with the menu and the window's native menu is removed. FALSE
// leaves the native menu as it is.
BOOL CRAZPMDIFrameWnd::OnSetMenu(HMENU hMenu)
{
    // While an OLE object is active in place with a window of its own, the menu is not replaced.
    COleClientItem* pItem = GetActiveInPlaceItem();
    if (pItem != NULL && pItem->GetInPlaceWindow() != NULL)
        return FALSE;
    // A visible ribbon takes precedence over the menu bar: no menu is loaded, and the ribbon is
    // only told which child its caption buttons belong to.
    CRAZPRibbonBar* pRibbon = m_Impl.GetRibbonBar();
    if (pRibbon != NULL && ::IsWindow(pRibbon->GetSafeHwnd()) && pRibbon->IsWindowVisible())
    {
        ::SetMenu(m_hWnd, NULL);
        pRibbon->SetCaptionButtonsWnd(MDIGetActive());
        return TRUE;
    }
    if (m_Impl.GetMenuBar() == NULL)
        return FALSE;
    ::SetMenu(m_hWnd, NULL);
    // A NULL menu selects the default menu, which is how OnUpdateFrameMenu brings it back after
    // the last child has closed.
    m_Impl.GetMenuBar()->CreateFromMenu(hMenu != NULL ? hMenu : m_Impl.GetDefaultMenu(), FALSE, FALSE);
    return TRUE;
}

void CRAZPMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    // The default menu lives in the menu bar: without an active child the
    // bar shows it again.
    CRAZPSenderGuard guard(this);
    if (hMenuAlt == NULL && m_hWndMDIClient != NULL && MDIGetActive() == NULL && m_Impl.GetMenuBar() != NULL &&
        !RAZPNotify(guard, [&] { OnSetMenu(NULL); }))
        return;
    KeepWindowMenuOff(hMenuAlt);
}

void CRAZPMDIFrameWnd::OnWindowPosChanged(WINDOWPOS*)
{
    // The default handling is what sends WM_SIZE, so OnSize has already run for a size change when
    // the maximize state is read below.
    Default();
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pChild = m_hWndMDIClient != NULL ? MDIGetActive(&bMaximized) : NULL;
    if (m_Impl.GetMenuBar() != NULL && ::IsWindow(m_Impl.GetMenuBar()->GetSafeHwnd()))
        m_Impl.GetMenuBar()->SetMaximizeMode(bMaximized, pChild, TRUE);
    if (CRAZPRibbonBar* pRibbon = m_Impl.GetRibbonBar())
        pRibbon->SetMaximizeMode(bMaximized, pChild);
}

// Maximizing, minimizing and leaving the maximized state use the base handling, with a full layout
// after the first and last. Other sizing lays out the bars with the dock manager's m_bSizeFrame
// set.
void CRAZPMDIFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    if (m_bClosing)
    {
        CMDIFrameWnd::OnSize(nType, cx, cy);
        return;
    }
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    m_dockManager.ShowOrHideMiniFrames(!m_bIsMinimized);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized)
    {
        CMDIFrameWnd::OnSize(nType, cx, cy);
        // For example, restoring a maximized frame arrives as SIZE_RESTORED with m_bWasMaximized
        // TRUE: it is laid out here, the flag drops to FALSE, and the next border drag takes the
        // other branch.
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
    }
    else
    {
        // The layout runs the bars' hooks, which may close this frame.
        CRAZPSenderGuard guard(this);
        m_dockManager.m_bSizeFrame = TRUE;
        if (!RAZPNotify(guard, [&] { AdjustDockingLayout(NULL); }) ||
            !RAZPNotify(guard, [&] { CMDIFrameWnd::OnSize(nType, cx, cy); }))
            return;
        m_dockManager.m_bSizeFrame = FALSE;
        // Starts as TRUE so that a failed query counts as full-window dragging. When only an
        // outline is dragged, the size arrives once at the end, and a complete layout is made
        // then.
        BOOL bDragFull = TRUE;
        ::SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &bDragFull, 0);
        if (!bDragFull)
            RecalcLayout(TRUE);
    }
    m_Impl.UpdateCaption();
}

void CRAZPMDIFrameWnd::OnExitSizeMove()
{
    m_dockManager.NotifyDockBars();
}

// The preview frame is kept as a window handle, so one that has been destroyed reads as NULL
// instead of leaving a dangling pointer. The permanent map yields only real frame objects, not
// temporary wrappers.
CFrameWnd* CRAZPMDIFrameWnd::GetPrintPreviewFrame() const
{
    if (m_hwndPrintPreviewFrame == NULL || !::IsWindow(m_hwndPrintPreviewFrame))
        return NULL;
    return DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(m_hwndPrintPreviewFrame));
}

void CRAZPMDIFrameWnd::SetPrintPreviewFrame(CFrameWnd* pFrame)
{
    m_hwndPrintPreviewFrame = pFrame != NULL ? pFrame->GetSafeHwnd() : NULL;
}

// The tabs are hidden before the mode switch and the layout runs after it, because RecalcLayout
// picks its branch by whether a preview is valid.
void CRAZPMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (m_wndClientArea.AreMDITabsOn())
    {
        // No layout shows the tabs again while the preview runs.
        m_wndClientArea.SetTabsVisible(!bPreview);
        CRAZPTabWnd& wndTab = m_wndClientArea.GetTabWnd();
        if (wndTab.GetSafeHwnd() != NULL)
            wndTab.ShowWindow(bPreview ? SW_HIDE : SW_SHOWNOACTIVATE);
    }
    // A preview in this frame is recorded here too, so WM_CLOSE ends it.
    if (bPreview || GetPrintPreviewFrame() == this)
        SetPrintPreviewFrame(bPreview ? this : NULL);
    SwitchPreviewMode(bPreview, pState);
    AdjustDockingLayout(NULL);
    RecalcLayout(TRUE);
    PostPreviewLook(bPreview);
}

// A close during a preview ends just the preview and leaves the frame open; the user has to close
// again to end the frame.
void CRAZPMDIFrameWnd::OnClose()
{
    CFrameWnd* pPreview = GetPrintPreviewFrame();
    // Forgotten before any message is sent, so a further WM_CLOSE takes the normal path even if
    // the preview window is still there.
    m_hwndPrintPreviewFrame = NULL;
    if (pPreview == this)
    {
        // last act: closing the preview ends the close
        SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
        return;
    }
    if (pPreview != NULL)
    {
        pPreview->SendMessage(WM_CLOSE);
        return;
    }
    // Set before the in-place object is deactivated, so size messages caused by the teardown no
    // longer start a toolkit layout.
    m_bClosing = TRUE;
    COleClientItem* pItem = GetActiveInPlaceItem();
    CRAZPSenderGuard guard(this);
    if (pItem != NULL && !RAZPNotify(guard, [&] { pItem->Deactivate(); }))
        return;
    if (!m_Impl.OnCloseFrame())
        return;
    // Copied to a local because the base close can destroy the window and delete this object. The
    // test after it uses just the handle and the pointer value, and the map lookup also rules out
    // a handle that now belongs to another window.
    HWND hwnd = m_hWnd;
    CMDIFrameWnd::OnClose();
    // The application refused to close: the frame lays its bars out again.
    if (::IsWindow(hwnd) && CWnd::FromHandlePermanent(hwnd) == this)
        m_bClosing = FALSE;
}

void CRAZPMDIFrameWnd::OnDestroy()
{
    // A parent gets WM_DESTROY before its child windows are destroyed, so the MDI client handle is
    // still usable here.
    DestroyFrameParts(m_hWndMDIClient);
    CMDIFrameWnd::OnDestroy();
}

// Right clicks come from the client window, where a tab group may lie under the point, or from the
// main tab window. Over the client but off a group, the frame is asked by notice first, and a
// nonzero answer brings up the bars' menu.
void CRAZPMDIFrameWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (m_wndClientArea.GetTabWnd().GetSafeHwnd() == NULL || g_pActivePopupMenu != NULL ||
        ::GetKeyState(VK_LBUTTON) < 0)
        return;
    CRAZPTabWnd* pTabWnd = NULL;
    if (pWnd != NULL && pWnd->GetSafeHwnd() == m_hWndMDIClient)
    {
        CWnd* pUnder = CWnd::WindowFromPoint(point);
        if (pUnder != NULL && m_wndClientArea.GetSafeHwnd() != NULL && m_wndClientArea.IsGroupWindow(pUnder))
            pTabWnd = DYNAMIC_DOWNCAST(CRAZPTabWnd, pUnder);
        else
        {
            // The frame's own answer may close it.
            CRAZPSenderGuard guard(this);
            LRESULT lShow = 0;
            if (RAZPSendNotice(guard, m_hWnd, RAZTOOLBAR_POPUPMENU, (WPARAM)GetSafeHwnd(),
                               MAKELPARAM(point.x, point.y), &lShow) &&
                lShow != 0)
                m_dockManager.ShowBarsContextMenu(point);
            return;
        }
    }
    else if (pWnd != NULL && pWnd == &m_wndClientArea.GetTabWnd())
        pTabWnd = &m_wndClientArea.GetTabWnd();
    if (pTabWnd == NULL || pTabWnd->GetSafeHwnd() == NULL)
        return;
    CPoint ptClient = point;
    pTabWnd->ScreenToClient(&ptClient);
    const int iTab = pTabWnd->GetTabFromPoint(ptClient);
    if (iTab < 0)
        return;
    // The activation is announced: its handler may close the child or the
    // frame.
    CRAZPSenderGuard guard(this);
    // The tab window is watched as well as the frame, since activating a tab can destroy either of
    // them.
    guard.Watch(pTabWnd);
    // The clicked tab has to be active before the menu opens, because ShowMDIChildBarMenu acts on
    // the active MDI child.
    if (!RAZPNotify(guard, [&] { pTabWnd->SetActiveTab(iTab); }))
        return;
    // last act: the menu ends the right click
    ShowMDIChildBarMenu(point, m_wndClientArea.GetGroupMenuFlags(), FALSE);
}

// Returns FALSE without a context menu manager or when bit 0x10 is missing from the allowed items.
// Otherwise it returns TRUE, even if the user dismissed the menu.
BOOL CRAZPMDIFrameWnd::ShowMDIChildBarMenu(CPoint point, DWORD dwAllowedItems, BOOL)
{
    if ((dwAllowedItems & 0x10) == 0 || g_pContextMenuManager == NULL)
        return FALSE;
    CMenu menu;
    menu.CreatePopupMenu();
    CString strText;
    {
        // The inner scope ends this object's lifetime straight after the string is loaded, before
        // the menu runs its message loop.
        CRAZPLocalResource locaRes;
        strText.LoadString(IDS_RAZP_DOCKMENU_TABBED);
    }
    menu.AppendMenu(MF_STRING | MF_CHECKED, (UINT)-106, strText);
    // The menu's commands may close the frame.
    CRAZPSenderGuard guard(this);
    UINT uiCommand = 0;
    const BOOL bLived = RAZPNotify(guard, [&] {
        uiCommand = g_pContextMenuManager->TrackPopupMenu(menu.GetSafeHmenu(), point.x, point.y, this, FALSE);
    });
    menu.DestroyMenu();
    if (bLived && uiCommand == (UINT)-106)
    {
        // The active child is looked up after the menu has closed, since its message loop can
        // change which child is active.
        CRAZPMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, MDIGetActive());
        if (pChild != NULL)
            UndockBarFromMDIChild(pChild);
    }
    return TRUE;
}

// Builds an MDI child with the pane's caption and small icon, then moves the pane into it. The
// caller gets NULL if there is no pane window, the creation fails or the pane goes away while
// being attached.
CRAZPMDIChildWnd* CRAZPMDIFrameWnd::DockBarAsMDIChild(CRAZPDockingControlBar* pBar)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    CRAZPMDIChildWnd* pChild = new CRAZPMDIChildWnd;
    CString strText;
    pBar->GetWindowText(strText);
    HICON hIcon = (HICON)pBar->SendMessage(WM_GETICON, ICON_SMALL);
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, NULL, (HBRUSH)(COLOR_BTNFACE + 1), hIcon);
    // A failed creation deletes the child object (its PostNcDestroy); the
    // pane stays where it was.
    if (!pChild->Create(lpszClass, strText, 0x50CF8000, rectDefault, this))
        return NULL;
    // The title is stored in the frame object as well as the window, because MFC composes later
    // captions from the stored title.
    pChild->SetTitle(strText);
    pChild->SetWindowText(strText);
    // On FALSE the child has gone together with the pane, so pChild must not be used again.
    if (!pChild->AttachPane(pBar))
        return NULL;
    return pChild;
}

// Returns the hosted pane to its last dock place and closes the emptied child. If the pane's
// window no longer exists, just the child is closed.
BOOL CRAZPMDIFrameWnd::UndockBarFromMDIChild(CRAZPMDIChildWnd* pChild)
{
    if (pChild == NULL || pChild->GetTabbedControlBar() == NULL)
        return FALSE;
    CRAZPDockingControlBar* pBar = pChild->GetTabbedControlBar();
    if (::IsWindow(pBar->GetSafeHwnd()))
    {
        pBar->ShowWindow(SW_HIDE);
        // The pane must leave the child before WM_CLOSE is sent: destroying a window destroys its
        // child windows too, and the pane would go with it.
        pBar->SetParent(this);
        pBar->m_bMDITabbed = FALSE;
        pChild->DetachPane();
        pBar->DockToRecent();
    }
    pChild->SendMessage(WM_CLOSE);
    return TRUE;
}

// m_nMDIStateID selects the stored state and has to hold the same value here as when SaveMDIState
// ran.
BOOL CRAZPMDIFrameWnd::LoadMDIState(LPCTSTR lpszProfile)
{
    return m_wndClientArea.LoadState(lpszProfile, (int)m_nMDIStateID);
}

BOOL CRAZPMDIFrameWnd::SaveMDIState(LPCTSTR lpszProfile)
{
    return m_wndClientArea.SaveState(lpszProfile, (int)m_nMDIStateID);
}

// Opens nothing by itself; a derived frame that can open a document by name overrides it.
CRAZPMDIChildWnd* CRAZPMDIFrameWnd::CreateDocumentWindow(LPCTSTR, CObject*)
{
    return NULL;
}

// Both arguments are ignored: the new window is another view of the active child's document. The
// result is NULL when no child is active or the active one is not a toolkit child.
CRAZPMDIChildWnd* CRAZPMDIFrameWnd::CreateNewWindow(LPCTSTR, CObject*)
{
    OnWindowNew();
    return DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, MDIGetActive());
}

void CRAZPMDIFrameWnd::OnWindowNew()
{
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    if (pActive == NULL)
        return;
    // The maximized child is restored before the new one is created, and the maximized state is
    // then given to whichever child is active. If no new window came up, that is the old child,
    // which returns to its former state.
    if (bMaximized)
        pActive->ShowWindow(SW_RESTORE);
    CMDIFrameWnd::OnWindowNew();
    if (bMaximized)
    {
        CMDIChildWnd* pNew = MDIGetActive();
        if (pNew != NULL)
            pNew->ShowWindow(SW_MAXIMIZE);
    }
}

