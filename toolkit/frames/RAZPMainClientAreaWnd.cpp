// MDI client area: plain MDI, MDI tabs and the MDI messages it answers.
// Tab groups are in RAZPMainClientAreaGroups.cpp, the saved arrangement in
// RAZPMainClientAreaState.cpp.
#include "RAZPMainClientAreaWnd.h"
#include "RAZPNotify.h"
#include "RAZPDockingState.h"
#include "RAZPMainClientAreaHost.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include <algorithm>

// Registered while the program starts. Whoever registers the same string gets the same number, so
// the strings are what the senders and receivers share. The message map takes the address of such
// a variable, so a constant will not do.
UINT RAZM_ON_MOVETOTABGROUP = ::RegisterWindowMessageA("RAZM_ON_MOVETOTABGROUP");
UINT RAZM_WINDOW_HELP = ::RegisterWindowMessageA("WINDOW_HELP");
UINT g_razpDestroyRemovedGroupsMsg = ::RegisterWindowMessageA("RAZM_DESTROYREMOVEDGROUPS");
CString g_strMDIClientAreaSection = _T("MDIClientArea");
HCURSOR g_hcurTabDropAllowed = NULL;
HCURSOR g_hcurTabDropRefused = NULL;
// TRUE keeps OnMDIDestroy from switching redrawing off while a child goes.
BOOL g_bNoMDIRedrawFreeze = FALSE;


// --- Child and host defaults -------------------------------------------------------

CString CRAZPMDITabChild::GetFrameText() const
{
    CString str;
    CWnd* pWnd = GetTabChildWnd();
    if (pWnd->GetSafeHwnd() != NULL)
        pWnd->GetWindowText(str);
    return str;
}

HICON CRAZPMDITabChild::GetFrameIcon() const
{
    CWnd* pWnd = GetTabChildWnd();
    if (pWnd->GetSafeHwnd() == NULL)
        return NULL;
    HICON hIcon = (HICON)pWnd->SendMessage(WM_GETICON, ICON_SMALL, 0);
    if (hIcon == NULL)
        hIcon = (HICON)::GetClassLongPtr(pWnd->GetSafeHwnd(), GCLP_HICONSM);
    return hIcon;
}

// --- Settings --------------------------------------------------------------------

CRAZPMDITabSettings::CRAZPMDITabSettings()
    : m_nLocation(CRAZPBaseTabWnd::LOCATION_TOP),
      m_nStyle(CRAZPTabWnd::TABSTYLE_3D_SCROLLED),
      m_bTabIcons(FALSE),
      m_bFlatFrame(TRUE),
      m_bCustomTooltips(FALSE),
      m_bAutoColor(FALSE),
      m_nCloseButtonMode(CRAZPTabWnd::CLOSE_BUTTON_NONE),
      m_bTabReordering(TRUE),
      m_nBorderSize(CRAZPVisualManager::GetInstance()->GetMDITabsBorderSize()),
      m_bPageFrame(TRUE)
{
}

// The order is the stored format and must be the same on both sides. Custom tooltips and the page
// frame are not part of it. Nothing is checked here: the loader calls IsValid afterwards.
void CRAZPMDITabSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_nLocation << m_nStyle << m_bFlatFrame << m_bTabIcons << m_bAutoColor
           << m_nCloseButtonMode << m_bTabReordering << m_nBorderSize;
    }
    else
    {
        ar >> m_nLocation >> m_nStyle >> m_bFlatFrame >> m_bTabIcons >> m_bAutoColor >>
            m_nCloseButtonMode >> m_bTabReordering >> m_nBorderSize;
    }
}

// Meant for values fresh from an archive, before they reach a tab window. A border of -1 is valid
// and stands for the default; the flags need no check, as any value but 0 counts as TRUE.
BOOL CRAZPMDITabSettings::IsValid() const
{
    return (m_nLocation == 0 || m_nLocation == 1) && m_nStyle >= CRAZPTabWnd::TABSTYLE_3D &&
           m_nStyle <= CRAZPTabWnd::TABSTYLE_ROUNDED_SCROLLED &&
           (m_nCloseButtonMode == CRAZPTabWnd::CLOSE_BUTTON_NONE ||
            m_nCloseButtonMode == CRAZPTabWnd::CLOSE_BUTTON_STRIP) &&
           m_nBorderSize >= -1;
}

// --- Object ----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRAZPMainClientAreaWnd, CWnd)

BEGIN_MESSAGE_MAP(CRAZPMainClientAreaWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_STYLECHANGING()
    ON_MESSAGE(WM_MDISETMENU, OnMDISetMenu)
    ON_MESSAGE(WM_MDIREFRESHMENU, OnMDIRefreshMenu)
    ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroy)
    ON_MESSAGE(WM_MDINEXT, OnMDINext)
    ON_MESSAGE(RAZP_WM_SYNCTABS, OnSyncTabsRequest)
    ON_REGISTERED_MESSAGE(RAZM_GETDRAGBOUNDS, OnGetDragBounds)
    ON_REGISTERED_MESSAGE(RAZM_ON_DRAGCOMPLETE, OnDragComplete)
    ON_REGISTERED_MESSAGE(RAZM_ON_TABGROUPMOUSEMOVE, OnTabGroupMouseMove)
    ON_REGISTERED_MESSAGE(RAZM_ON_CANCELTABMOVE, OnCancelTabMove)
    ON_REGISTERED_MESSAGE(RAZM_ON_MOVETABCOMPLETE, OnMoveTabComplete)
    ON_REGISTERED_MESSAGE(g_razpDestroyRemovedGroupsMsg, OnDestroyRemovedGroups)
END_MESSAGE_MAP()

CRAZPMainClientAreaWnd::CRAZPMainClientAreaWnd()
    : m_bTabsVisible(FALSE),
      m_bMDITabs(FALSE),
      m_bTabGroups(FALSE),
      m_nArrangement(0),
      m_nMinGroupExtent(40),
      m_rectDropFeedback(0, 0, 0, 0),
      m_bNewGroupSideBySide(FALSE),
      m_nDropZoneWidth(40),
      m_bUpdating(FALSE),
      m_nLayoutRemainder(0),
      m_bDestroyPosted(FALSE)
{
    m_mapIcons.InitHashTable(17);
    m_mapGroupImages.InitHashTable(17);
}

static void DeleteTabWindow(CRAZPTabWnd* pWnd)
{
    // last act: the group is the caller's own, and only it deletes the group
    if (pWnd->GetSafeHwnd() != NULL)
        pWnd->DestroyWindow();
    delete pWnd;
}

// The tab windows go before the image lists made for them. Afterwards the deleted groups remain
// only as keys in the two maps, where they serve as plain addresses and are not used as objects.
CRAZPMainClientAreaWnd::~CRAZPMainClientAreaWnd()
{
    while (!m_lstGroups.IsEmpty())
        DeleteTabWindow((CRAZPTabWnd*)m_lstGroups.RemoveTail());
    while (!m_lstRemovedGroups.IsEmpty())
        DeleteTabWindow((CRAZPTabWnd*)m_lstRemovedGroups.RemoveTail());
    for (POSITION pos = m_mapGroupImages.GetStartPosition(); pos != NULL;)
    {
        CWnd* pKey = NULL;
        CImageList* pList = NULL;
        m_mapGroupImages.GetNextAssoc(pos, pKey, pList);
        delete pList;
    }
    m_mapGroupImages.RemoveAll();
    for (POSITION pos = m_mapGroupIcons.GetStartPosition(); pos != NULL;)
    {
        CWnd* pKey = NULL;
        void* pMap = NULL;
        m_mapGroupIcons.GetNextAssoc(pos, pKey, pMap);
        // The map holds void pointers, so the cast must name the very type CreateTabGroup
        // allocated, or its destructor would not run.
        delete (CMap<HICON, HICON, int, int>*)pMap;
    }
    m_mapGroupIcons.RemoveAll();
}

// The handle is already attached at this point, so GetParent inside CreateTabGroup finds the
// frame. A failure is not reported from here: test the handle of m_wndTab before using it.
void CRAZPMainClientAreaWnd::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    CreateTabGroup(&m_wndTab);
}

// Creates the window for a given tab window (m_wndTab) or, for NULL, for a new one that the caller
// then owns. m_bTabGroups must be right beforehand: when set, the parent is this client area and
// the group gets images of its own; otherwise the parent is the frame and the shared list is used.
// Returns NULL on failure.
CRAZPTabWnd* CRAZPMainClientAreaWnd::CreateTabGroup(CRAZPTabWnd* pWndTab)
{
    const BOOL bAllocated = pWndTab == NULL;
    if (bAllocated)
        pWndTab = new CRAZPTabWnd;
    if (m_settings.m_bCustomTooltips)
        pWndTab->EnableCustomToolTips(TRUE);

    CWnd* pParent = m_bTabGroups ? (CWnd*)this : GetParent();
    // The new group's first layout notifies: a handler may close this client
    // area or the new group.
    CRAZPSenderGuard guard(this);
    // One guard stands for this window and the group together, the other for the group alone.
    // After a failure the second one tells whether the group still exists, so that it is not
    // deleted twice; a window passed in is left to its owner.
    guard.Watch(pWndTab->LiveMark());
    CRAZPSenderGuard guardGroup(pWndTab->LiveMark());
    BOOL bCreated = FALSE;
    const BOOL bLive = RAZPNotify(guard, [&] {
        bCreated = pWndTab->Create(m_settings.m_nStyle, CRect(0, 0, 0, 0), pParent, (UINT)-1,
                                   m_settings.m_nLocation,
                                   m_settings.m_nCloseButtonMode == CRAZPTabWnd::CLOSE_BUTTON_STRIP);
    });
    // The settings lay the group out again, with the same notices.
    const BOOL bSet = bLive && bCreated && RAZPNotify(guard, [&] {
        pWndTab->m_bFlatFrame = m_settings.m_bFlatFrame;
        ApplyTabSettings(pWndTab);
    });
    if (!bSet)
    {
        if (bAllocated && guardGroup.Lived())
            DeleteTabWindow(pWndTab);
        return NULL;
    }
    if (!m_bTabsVisible)
        pWndTab->ShowWindow(SW_HIDE);

    if (!m_bTabGroups)
    {
        if (m_imagesTab.GetSafeHandle() == NULL)
            m_imagesTab.Create(g_razpGlobalData.cxSmallIcon, g_razpGlobalData.cySmallIcon,
                               ILC_MASK | ILC_COLOR32, 0, 1);
    }
    else
    {
        // Each group has its own images and its own map from icon to index, both keyed by the
        // group. The destructor frees what the two maps still hold.
        CImageList* pImages = new CImageList;
        pImages->Create(g_razpGlobalData.cxSmallIcon, g_razpGlobalData.cySmallIcon,
                        ILC_MASK | ILC_COLOR32, 0, 1);
        m_mapGroupImages.SetAt(pWndTab, pImages);
        m_mapGroupIcons.SetAt(pWndTab, new CMap<HICON, HICON, int, int>);
    }
    return pWndTab;
}

void CRAZPMainClientAreaWnd::ApplyTabSettings(CRAZPTabWnd* pWndTab)
{
    if (pWndTab == NULL)
        return;
    pWndTab->SetTabStyle(m_settings.m_nStyle);
    pWndTab->SetLocation(m_settings.m_nLocation);
    pWndTab->m_bFlatFrame = m_settings.m_bFlatFrame;
    pWndTab->SetCloseButtonMode(m_settings.m_nCloseButtonMode);
    // Switching the automatic colours clears every tab's own colour: only a change does.
    if (pWndTab->IsAutoColor() != m_settings.m_bAutoColor)
        pWndTab->EnableAutoColor(m_settings.m_bAutoColor);
    pWndTab->m_bAllowReorder = m_settings.m_bTabReordering;
    pWndTab->SetTabBorderSize(m_settings.m_nBorderSize, TRUE);
    pWndTab->EnableCustomToolTips(m_settings.m_bCustomTooltips);

    // The fixed MDI look.
    pWndTab->m_bHideInactiveWindows = FALSE;
    pWndTab->SetTabAreaFlagA(TRUE);
    // The children remain windows of the MDI client. CalcWindowRect sizes them, and SyncTabs
    // removes the tab of a child that is only hidden, so the tab window must neither resize nor
    // destroy them.
    pWndTab->m_bResizeTabWindows = FALSE;
    pWndTab->m_bDestroyWindowsOnRemove = FALSE;
    pWndTab->SetPageFrame(m_settings.m_bPageFrame);
    pWndTab->m_bNoEraseBackground = TRUE;
    pWndTab->m_bTopLine = TRUE;
    pWndTab->SetDrawFrame(TRUE, FALSE);
    pWndTab->SetTabAreaFlagB(TRUE);
    pWndTab->m_bActivateLastAfterRemove = TRUE;
    pWndTab->m_bRightClickActivates = TRUE;
    pWndTab->SetMDITabLook(TRUE);
}

// --- Helpers ------------------------------------------------------------------------

static CWnd* FrameOf(CWnd* pClient)
{
    return pClient->GetSafeHwnd() != NULL ? pClient->GetParent() : NULL;
}

// The way to a new layout: MFC's frame places its bars and then calls CalcWindowRect on the window
// left in the middle, the client area.
static void RecalcFrame(CWnd* pClient)
{
    CWnd* pFrame = FrameOf(pClient);
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        ((CFrameWnd*)pFrame)->RecalcLayout(TRUE);
}

// TRUE only without tab groups and with an active child that has a system menu. CalcWindowRect
// makes the same distinction and does not stretch such a child over the client area.
BOOL CRAZPMainClientAreaWnd::KeepsClientEdge()
{
    if (m_bTabGroups || GetSafeHwnd() == NULL)
        return FALSE;
    HWND hwndActive = (HWND)SendMessage(WM_MDIGETACTIVE);
    return ::IsWindow(hwndActive) && (::GetWindowLong(hwndActive, GWL_STYLE) & WS_SYSMENU) != 0;
}

// --- Modes ------------------------------------------------------------------------

void CRAZPMainClientAreaWnd::SetTabsMode(BOOL bEnable, const CRAZPMDITabSettings& settings)
{
    if (m_bTabGroups)
        SetGroupsMode(FALSE, settings);

    m_bMDITabs = bEnable;
    m_bTabsVisible = bEnable;
    // Serialize passes m_settings itself, so both may be the same object; the assignment then
    // changes nothing.
    m_settings = settings;
    if (m_wndTab.GetSafeHwnd() != NULL)
        ApplyTabSettings(&m_wndTab);

    if (GetSafeHwnd() != NULL)
    {
        if (bEnable)
        {
            // The flags have to be set by now, as SyncTabs does nothing while m_bTabsVisible is
            // FALSE. A FALSE result means this window has gone, and no member may be touched any
            // more.
            if (!SyncTabs(FALSE))
                return;
            if (!KeepsClientEdge())
                ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        }
        else if (!KeepsClientEdge())
        {
            ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        }
    }

    if (m_wndTab.GetSafeHwnd() != NULL)
        m_wndTab.ShowWindow(SW_SHOW);
    if (GetSafeHwnd() == NULL)
        return;
    // The tab window is a sibling that covers the whole space, with the client area lying inside
    // it. The client area has to be on top, or the tab window would hide the children.
    BringWindowToTop();
    if (GetParent() != NULL)
    {
        RecalcFrame(this);
        const UINT nFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;
        if (m_wndTab.GetSafeHwnd() != NULL)
            m_wndTab.RedrawWindow(NULL, NULL, nFlags);
        RedrawWindow(NULL, NULL, nFlags);
    }
}

// Keeps the sunken edge off even when the change does not come from this class. The new value is
// built from the old style, so no other extended style changes in the same call.
void CRAZPMainClientAreaWnd::OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    if (nStyleType == GWL_EXSTYLE && !KeepsClientEdge())
        lpStyleStruct->styleNew = lpStyleStruct->styleOld & ~WS_EX_CLIENTEDGE;
    CWnd::OnStyleChanging(nStyleType, lpStyleStruct);
}

// --- Layout -------------------------------------------------------------------------

void CRAZPMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // The rectangle arrives as the space the frame leaves and goes back as the place of the client
    // area, with the tabs cut off. Nothing is laid out during a load; Serialize asks the frame for
    // a layout at its end.
    if (m_bUpdating)
        return;
    if (m_bTabGroups)
    {
        LayoutGroups(lpClientRect);
        CWnd::CalcWindowRect(lpClientRect, nAdjustType);
        return;
    }

    if (m_wndTab.GetSafeHwnd() != NULL)
    {
        if (m_bTabsVisible)
        {
            m_wndTab.SetWindowPos(NULL, lpClientRect->left, lpClientRect->top,
                                  lpClientRect->right - lpClientRect->left,
                                  lpClientRect->bottom - lpClientRect->top,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
            // The client area gets what the tabs leave. With a space of 0,0,800,600 and a page
            // area of 2,26,798,598 in a tab window of that size, the rectangle becomes
            // 2,26,798,598. Only differences are applied, so the space need not start at 0,0.
            CRect rectArea, rectTabClient;
            m_wndTab.GetWndArea(rectArea);
            m_wndTab.GetClientRect(rectTabClient);
            lpClientRect->left += rectArea.left - rectTabClient.left;
            lpClientRect->top += rectArea.top - rectTabClient.top;
            lpClientRect->right -= rectTabClient.right - rectArea.right;
            lpClientRect->bottom -= rectTabClient.bottom - rectArea.bottom;
            m_wndTab.ShowWindow(SW_SHOWNA);
        }
        else
        {
            m_wndTab.ShowWindow(SW_HIDE);
        }

        CRect rectOld;
        GetWindowRect(rectOld);
        // Moved here already, so that the host and the loop below can be given the rectangles from
        // before and after.
        SetWindowPos(NULL, lpClientRect->left, lpClientRect->top,
                     lpClientRect->right - lpClientRect->left,
                     lpClientRect->bottom - lpClientRect->top, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rectNew;
        GetWindowRect(rectNew);
        CRAZPMDIClientHost* pHost = RAZPClientHostOf(GetParent());
        CRAZPSenderGuard guard(this);
        if (pHost != NULL && !RAZPNotify(guard, [&] { pHost->OnSizeMDIClient(rectOld, rectNew); }))
            return;

        if (!m_bTabsVisible)
        {
            // Minimized children keep their distance from the bottom edge.
            const int nDelta = rectNew.Height() - rectOld.Height();
            // If the height falls from 600 to 560, nDelta is -40 and an icon at 500 moves to 460;
            // the top edge is the limit. A maximized child ends the loop.
            for (HWND hwnd = ::GetWindow(GetSafeHwnd(), GW_CHILD); hwnd != NULL && nDelta != 0;
                 hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
            {
                if (::IsZoomed(hwnd))
                    break;
                if (!::IsIconic(hwnd))
                    continue;
                CRect rectChild;
                ::GetWindowRect(hwnd, rectChild);
                ScreenToClient(rectChild);
                const int y = std::max<int>(0, rectChild.top + nDelta);
                ::SetWindowPos(hwnd, NULL, rectChild.left, y, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    }

    CWnd::CalcWindowRect(lpClientRect, nAdjustType);

    // The children of the tabs fill the client area.
    if (m_wndTab.GetSafeHwnd() == NULL)
        return;
    const int nWidth = lpClientRect->right - lpClientRect->left;
    const int nHeight = lpClientRect->bottom - lpClientRect->top;
    const int nActive = m_wndTab.GetActiveTab();
    for (int i = 0; i < m_wndTab.GetTabsNum(); i++)
    {
        CWnd* pChild = m_wndTab.GetTabWnd(i);
        if (pChild->GetSafeHwnd() == NULL)
            continue;
        // A child with a system menu keeps the place and state it has: it is neither restored here
        // nor resized below.
        const BOOL bSysMenu = (pChild->GetStyle() & WS_SYSMENU) != 0;
        if (pChild->IsIconic() && !bSysMenu)
            pChild->ShowWindow(SW_RESTORE);

        // Target: the client area in its own coordinates, widened by the
        // child's border, compared in client coordinates of this window.
        CRect rectWindow, rectClient;
        pChild->GetWindowRect(rectWindow);
        pChild->GetClientRect(rectClient);
        pChild->ClientToScreen(rectClient);
        // The child's border is pushed outside the client area, so that its own client area fills
        // the space. With 800 by 600 and a border of 4 at the sides and bottom and 30 at the top,
        // the target is -4,-30,804,604.
        CRect rectTarget(0, 0, nWidth, nHeight);
        rectTarget.left -= rectClient.left - rectWindow.left;
        rectTarget.top -= rectClient.top - rectWindow.top;
        rectTarget.right += rectWindow.right - rectClient.right;
        rectTarget.bottom += rectWindow.bottom - rectClient.bottom;
        CRect rectCurrent = rectWindow;
        ScreenToClient(rectCurrent);
        if (rectCurrent == rectTarget || bSysMenu)
            continue;
        // Only the active child is raised and redrawn; the others take their new size without
        // changing their place in the Z order.
        const UINT nFlags = i == nActive ? SWP_NOACTIVATE
                                         : SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER;
        pChild->SetWindowPos(&CWnd::wndTop, rectTarget.left, rectTarget.top, rectTarget.Width(),
                             rectTarget.Height(), nFlags);
    }
}

// --- Synchronising the tabs ---------------------------------------------------------

BOOL CRAZPMainClientAreaWnd::SyncTabs(BOOL bScroll)
{
    // Makes the tabs match the MDI children: missing tabs are added, changed labels and icons
    // renewed, tabs of hidden children removed. FALSE means that a handler ended this window, and
    // the caller must return without touching it.
    if (m_bUpdating)
        return TRUE;
    if (m_bTabGroups)
        return SyncGroupTabs(bScroll);
    if (m_wndTab.GetSafeHwnd() == NULL || !m_bTabsVisible || GetSafeHwnd() == NULL)
        return TRUE;

    const BOOL bHadNoTabs = m_wndTab.GetTabsNum() == 0;
    BOOL bChanged = FALSE;
    // The tab window announces its changes: a handler may close the frame.
    CRAZPSenderGuard guard(this);

    // Without icons the image list and the map are emptied together, because the map's indexes
    // would otherwise name images that are gone. Remove(-1) drops the images but keeps the list.
    if (!m_settings.m_bTabIcons)
    {
        if (m_wndTab.GetImageList() != NULL || m_imagesTab.GetImageCount() > 0)
            bChanged = TRUE;
        m_wndTab.ResetImageList();
        m_mapIcons.RemoveAll();
        if (m_imagesTab.GetSafeHandle() != NULL)
            m_imagesTab.Remove(-1);
    }

    for (CWnd* pWnd = GetWindow(GW_CHILD); pWnd != NULL; pWnd = pWnd->GetWindow(GW_HWNDNEXT))
    {
        if (CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()) != NULL &&
            CWnd::FromHandlePermanent(pWnd->GetSafeHwnd())->IsKindOf(RUNTIME_CLASS(CRAZPTabWnd)))
            continue;
        CWnd* pPerm = CWnd::FromHandlePermanent(pWnd->GetSafeHwnd());
        CRAZPMDITabChild* pChild = pPerm != NULL ? RAZPTabChildOf(pPerm) : NULL;
        // A temporary CWnd, which MFC deletes when idle, should not be kept by a tab if a
        // permanent object exists. Only the permanent one can carry the hook.
        CWnd* pTabTarget = pPerm != NULL ? pPerm : pWnd;
        const BOOL bShow = pChild != NULL ? pChild->CanShowOnMDITabs() : TRUE;

        int iImage = -1;
        if (m_settings.m_bTabIcons)
        {
            HICON hIcon = NULL;
            if (pChild != NULL)
                hIcon = pChild->GetFrameIcon();
            else
            {
                hIcon = (HICON)pWnd->SendMessage(WM_GETICON, ICON_SMALL, 0);
                if (hIcon == NULL)
                    hIcon = (HICON)::GetClassLongPtr(pWnd->GetSafeHwnd(), GCLP_HICONSM);
            }
            // Children with the same icon share one image: three children with two different icons
            // need just the indexes 0 and 1. The tab window is given the list when its first image
            // arrives.
            if (hIcon != NULL && !m_mapIcons.Lookup(hIcon, iImage))
            {
                iImage = m_imagesTab.Add(hIcon);
                m_mapIcons.SetAt(hIcon, iImage);
                if (m_imagesTab.GetImageCount() == 1)
                    m_wndTab.SetImageList(m_imagesTab.GetSafeHandle());
            }
        }

        CString strLabel;
        if (pChild != NULL)
            strLabel = pChild->GetFrameText();
        else
            pWnd->GetWindowText(strLabel);

        const int iTab = m_wndTab.GetTabFromHwnd(pWnd->GetSafeHwnd());
        if (iTab >= 0)
        {
            // Reads the child's own style bit. IsWindowVisible would also be FALSE while the frame
            // is hidden, and the tabs would go.
            if (pWnd->GetStyle() & WS_VISIBLE)
            {
                CString strOld;
                m_wndTab.GetTabLabel(iTab, strOld);
                if (strOld != strLabel)
                {
                    m_wndTab.SetTabLabel(iTab, strLabel);
                    bChanged = TRUE;
                }
                if ((int)m_wndTab.GetTabIcon(iTab) != iImage)
                {
                    m_wndTab.SetTabIcon(iTab, (UINT)iImage);
                    bChanged = TRUE;
                }
            }
            else
            {
                // Only the tab goes; the child stays open and gets a new tab from a later call
                // once it is visible again.
                if (!RAZPNotify(guard, [&] { m_wndTab.RemoveTab(iTab, TRUE); }))
                    return FALSE;
                bChanged = TRUE;
            }
        }
        else if ((pChild == NULL || !pChild->m_bBeingDestroyed) && bShow &&
                 (pWnd->GetStyle() & WS_VISIBLE))
        {
            // A child in the middle of WM_MDIDESTROY is still among the windows listed here; the
            // test of m_bBeingDestroyed keeps it from getting its tab back. A new tab is followed
            // by activating the last one.
            m_wndTab.AddTab(pTabTarget, strLabel, (UINT)iImage, TRUE);
            if (!RAZPNotify(guard, [&] { m_wndTab.SetActiveTab(m_wndTab.GetTabsNum() - 1); }))
                return FALSE;
            bChanged = TRUE;
        }
    }

    if (bChanged)
        RecalcFrame(this);
    if (bScroll)
        m_wndTab.EnsureTabVisible(m_wndTab.GetActiveTab());
    // When the first tab appears or none is left, the whole area changes, so it is laid out again
    // and painted at once.
    if ((bHadNoTabs && m_wndTab.GetTabsNum() > 0) || m_wndTab.GetTabsNum() == 0)
    {
        RecalcFrame(this);
        RedrawWindow(NULL, NULL,
                     RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    }
    return TRUE;
}

LRESULT CRAZPMainClientAreaWnd::OnSyncTabsRequest(WPARAM, LPARAM)
{
    SyncTabs(FALSE);
    return 0;
}

// Makes the child's tab the active one and, in group mode, its group the active group. FALSE means
// only that this client area has gone; a child without a tab gives TRUE.
BOOL CRAZPMainClientAreaWnd::ActivateChildTab(HWND hwndChild)
{
    if (m_bUpdating)
        return TRUE;
    if (m_bTabGroups)
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hwndChild);
        CRAZPMDITabChild* pChild = pWnd != NULL ? RAZPTabChildOf(pWnd) : NULL;
        if (pChild == NULL || pChild->m_pTabGroup == NULL)
            return TRUE;
        CRAZPTabWnd* pGroup = pChild->m_pTabGroup;
        const int iTab = pGroup->GetTabFromHwnd(hwndChild);
        if (iTab < 0)
            return TRUE;
        // The layout and the activation are announced: a handler may close
        // the group or the frame.
        const HWND hwndSelf = m_hWnd;
        CRAZPSenderGuard guard(this);
        // The guard fails when either window goes, but the caller only asks about this one. The
        // failure paths therefore look it up by the handle copied beforehand, since m_hWnd cannot
        // be read from a deleted object.
        guard.Watch(pGroup);
        CRect rectGroup;
        pGroup->GetClientRect(rectGroup);
        // A group without any size has nothing to show its tab in, so the frame is laid out before
        // the tab is activated.
        if (rectGroup.IsRectEmpty())
        {
            CFrameWnd* pTop = pWnd->GetTopLevelFrame();
            if (pTop != NULL && !RAZPNotify(guard, [&] { pTop->RecalcLayout(TRUE); }))
                return RAZPIsPermanentWindow(hwndSelf, this);
        }
        CRAZPTabWnd* pOld = GetActiveGroup();
        if (pOld != NULL)
        {
            pOld->m_bActiveGroup = FALSE;
            pOld->InvalidateTab(pOld->GetActiveTab());
        }
        // The flag moves before SetActiveTab, so that a handler of its notice already finds the
        // new active group.
        pGroup->m_bActiveGroup = TRUE;
        if (!RAZPNotify(guard, [&] { pGroup->SetActiveTab(iTab); }))
            return RAZPIsPermanentWindow(hwndSelf, this);
        pGroup->InvalidateTab(pGroup->GetActiveTab());
        return TRUE;
    }
    if (m_bTabsVisible && m_wndTab.GetSafeHwnd() != NULL)
    {
        const int iTab = m_wndTab.GetTabFromHwnd(hwndChild);
        if (iTab >= 0)
        {
            CRAZPSenderGuard guard(this);
            return RAZPNotify(guard, [&] { m_wndTab.SetActiveTab(iTab); });
        }
    }
    return TRUE;
}

// NULL means the MDI children of the whole client area, otherwise those of one tab window. Once
// the first WM_CLOSE is sent only the local list is used, because a close may end this window; the
// caller has to guard itself. A child may refuse and stay open.
void CRAZPMainClientAreaWnd::CloseChildren(CRAZPTabWnd* pWndTab)
{
    // The children by handle: closing one may end the group, or others.
    CList<HWND, HWND> lstChildren;
    if (pWndTab != NULL)
    {
        for (int i = pWndTab->GetTabsNum() - 1; i >= 0; i--)
        {
            CWnd* pWnd = pWndTab->GetTabWnd(i);
            if (pWnd->GetSafeHwnd() != NULL)
                lstChildren.AddTail(pWnd->GetSafeHwnd());
        }
    }
    else
    {
        if (GetSafeHwnd() == NULL)
            return;
        for (HWND hwnd = ::GetWindow(GetSafeHwnd(), GW_CHILD); hwnd != NULL; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        {
            // Tab groups are child windows here as well, but are no documents to close.
            CWnd* pPerm = CWnd::FromHandlePermanent(hwnd);
            if (pPerm != NULL && pPerm->IsKindOf(RUNTIME_CLASS(CRAZPTabWnd)))
                continue;
            lstChildren.AddTail(hwnd);
        }
    }
    for (POSITION pos = lstChildren.GetHeadPosition(); pos != NULL;)
    {
        HWND hwnd = lstChildren.GetNext(pos);
        if (::IsWindow(hwnd))
            ::SendMessage(hwnd, WM_CLOSE, 0, 0);
    }
}

// --- MDI messages -------------------------------------------------------------------

LRESULT CRAZPMainClientAreaWnd::OnMDINext(WPARAM wParam, LPARAM lParam)
{
    CRAZPTabWnd* pCurrent = NULL;
    if (m_bTabGroups)
        pCurrent = GetActiveGroup();
    else if (m_bMDITabs)
        pCurrent = &m_wndTab;
    // No group marked active (or none at all): the standard stepping.
    if (pCurrent == NULL || pCurrent->GetSafeHwnd() == NULL || pCurrent->GetTabsNum() == 0)
        return Default();

    // An lParam of 0 asks for the next child, any other value for the previous one. With three
    // tabs, going on from tab 2 gives 3, which wraps to 0; going back from 0 gives -1, which wraps
    // to 2.
    int iTab = pCurrent->GetActiveTab() + (lParam == 0 ? 1 : -1);
    if (iTab < 0)
    {
        if (m_bTabGroups)
        {
            // GetPrev moves pos to the neighbour and returns the group it left. NULL then means
            // there was none before it, so the step goes round to the last group, whose last tab
            // is taken below.
            POSITION pos = m_lstGroups.Find(pCurrent);
            m_lstGroups.GetPrev(pos);
            pCurrent = (CRAZPTabWnd*)(pos != NULL ? m_lstGroups.GetAt(pos) : m_lstGroups.GetTail());
        }
        iTab = pCurrent->GetTabsNum() - 1;
    }
    else if (iTab >= pCurrent->GetTabsNum())
    {
        if (m_bTabGroups)
        {
            POSITION pos = m_lstGroups.Find(pCurrent);
            m_lstGroups.GetNext(pos);
            pCurrent = (CRAZPTabWnd*)(pos != NULL ? m_lstGroups.GetAt(pos) : m_lstGroups.GetHead());
        }
        iTab = 0;
    }
    CWnd* pWnd = pCurrent->GetTabWnd(iTab);
    HWND hwnd = pWnd->GetSafeHwnd();
    if (hwnd != (HWND)wParam && hwnd != NULL)
        ActivateChildTab(hwnd);
    return 0;
}

// Takes the child's tab away before the standard processing destroys its window, so that no tab is
// left for a dead window. After each step that runs handlers a failed guard ends the method.
// Layout and the activation of another group follow at the end.
LRESULT CRAZPMainClientAreaWnd::OnMDIDestroy(WPARAM wParam, LPARAM lParam)
{
    CWnd* pFrame = GetParent();
    CRAZPMDIClientHost* pHost = RAZPClientHostOf(pFrame);
    const BOOL bClosing = pHost != NULL && pHost->IsMDIFrameClosing();
    const BOOL bFreeze = !bClosing && !g_bNoMDIRedrawFreeze;
    // The tab windows announce the changes and the children's activation
    // follows: a handler may close the frame (this window with it).
    CRAZPSenderGuard guard(this);
    // Switched on again at the end. The early returns need no such step, as they are taken only
    // when this window has gone.
    if (bFreeze && !RAZPSendNotice(guard, this, WM_SETREDRAW, FALSE, 0))
        return 0;

    HWND hwndChild = (HWND)wParam;
    CWnd* pPerm = CWnd::FromHandlePermanent(hwndChild);
    CRAZPMDITabChild* pChild = pPerm != NULL ? RAZPTabChildOf(pPerm) : NULL;
    BOOL bRecalc = FALSE;
    HWND hwndToActivate = NULL;

    if (pChild != NULL && pChild->m_pTabGroup != NULL)
    {
        CRAZPTabWnd* pGroup = pChild->m_pTabGroup;
        // Cleared before the removal, so that handlers no longer reach the group through the
        // child; the group itself may be dropped below.
        pChild->m_pTabGroup = NULL;
        const int nHeight = pGroup->GetTabsHeight();
        const int iTab = pGroup->GetTabFromHwnd(hwndChild);
        if (iTab >= 0)
        {
            pChild->m_bBeingDestroyed = TRUE;
            if (!RAZPNotify(guard, [&] { pGroup->RemoveTab(iTab, TRUE); }))
                return 0;
        }
        if (pGroup->GetTabsNum() > 0)
        {
            if (nHeight != pGroup->GetTabsHeight())
                bRecalc = TRUE;
        }
        else if (m_lstGroups.Find(pGroup) != NULL)
        {
            // If the emptied group was the active one, its successor is chosen while it is still
            // in the list: the next group or, after the last, the first. Of A, B and C, losing C
            // leads to A. A handle is kept, as the window may be gone by the time it is used.
            if (m_lstGroups.GetCount() > 1 && pGroup->m_bActiveGroup)
            {
                POSITION pos = m_lstGroups.Find(pGroup);
                m_lstGroups.GetNext(pos);
                CRAZPTabWnd* pNext =
                    (CRAZPTabWnd*)(pos != NULL ? m_lstGroups.GetAt(pos) : m_lstGroups.GetHead());
                CWnd* pActive = pNext->GetActiveWnd();
                if (pActive == NULL)
                    pActive = pNext->GetTabWnd(0);
                hwndToActivate = pActive->GetSafeHwnd();
            }
            DropGroup(pGroup);
        }
    }

    if (m_wndTab.GetSafeHwnd() != NULL)
    {
        const int nHeight = m_wndTab.GetTabsHeight();
        // The child's window exists until DefWindowProc runs, so a SyncTabs called from a handler
        // would add the tab anew. The flag raised before RemoveTab prevents that.
        const int iTab = m_wndTab.GetTabFromHwnd(hwndChild);
        if (iTab >= 0)
        {
            // The child is looked up again: a handler above may have gone
            // on to destroy it.
            if (pChild != NULL && CWnd::FromHandlePermanent(hwndChild) == pPerm)
                pChild->m_bBeingDestroyed = TRUE;
            if (!RAZPNotify(guard, [&] { m_wndTab.RemoveTab(iTab, TRUE); }))
                return 0;
            if (nHeight != m_wndTab.GetTabsHeight())
                bRecalc = TRUE;
        }
    }

    LRESULT lResult = 0;
    // This destroys the child. lResult is a local, so it can be returned even when this window did
    // not survive.
    if (!RAZPNotify(guard, [&] { lResult = DefWindowProc(WM_MDIDESTROY, wParam, lParam); }))
        return lResult;

    if (bRecalc)
        RecalcFrame(this);
    if (!bClosing)
    {
        // Comes after the destruction, in which the MDI client activates a child of its own
        // choice; the group picked above must have the last word.
        if (hwndToActivate != NULL && ::IsWindow(hwndToActivate) && !ActivateChildTab(hwndToActivate))
            return lResult;
        if (bFreeze)
        {
            if (!RAZPSendNotice(guard, this, WM_SETREDRAW, TRUE, 0))
                return lResult;
            if (pFrame != NULL)
                pFrame->RedrawWindow(NULL, NULL,
                                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    }
    return lResult;
}

// When the host takes the menu, the standard processing gets NULL in its place and leaves the
// frame's menu as it is. The window menu in lParam is passed on either way.
LRESULT CRAZPMainClientAreaWnd::OnMDISetMenu(WPARAM wParam, LPARAM lParam)
{
    HMENU hFrameMenu = (HMENU)wParam;
    CRAZPMDIClientHost* pHost = RAZPClientHostOf(GetParent());
    CRAZPSenderGuard guard(this);
    BOOL bTaken = TRUE;
    if (pHost != NULL && !RAZPNotify(guard, [&] { bTaken = pHost->OnSetMenu(hFrameMenu); }))
        return 0;
    if (bTaken)
        hFrameMenu = NULL;
    return DefWindowProc(WM_MDISETMENU, (WPARAM)hFrameMenu, lParam);
}

// The standard refresh runs first, so that the menu bar is handed its window menu after it.
LRESULT CRAZPMainClientAreaWnd::OnMDIRefreshMenu(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    CRAZPMDIClientHost* pHost = RAZPClientHostOf(GetParent());
    if (pHost != NULL && pHost->HasMDIMenuBar())
        pHost->SetMDIWindowMenu(pHost->GetMenuBarWindowMenu());
    return lResult;
}

// Three painters are asked in turn: the frame, the visual manager, the standard erasing. The first
// that answers TRUE ends the search, so nothing is painted over its background.
BOOL CRAZPMainClientAreaWnd::OnEraseBkgnd(CDC* pDC)
{
    CRAZPMDIClientHost* pHost = RAZPClientHostOf(GetParent());
    if (pHost != NULL && pHost->OnEraseMDIClientBkgnd(pDC))
        return TRUE;
    CRect rectClient;
    GetClientRect(rectClient);
    if (CRAZPVisualManager::GetInstance()->EraseClientAreaBackground(pDC, rectClient))
        return TRUE;
    return (BOOL)Default();
}
