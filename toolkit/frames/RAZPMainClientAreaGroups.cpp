// MDI tab groups: several tab windows side by side or stacked in the client
// area, split off and merged by dragging tabs, resized by their borders.
#include "RAZPMainClientAreaWnd.h"
#include "RAZPNotify.h"
#include "RAZPMainClientAreaHost.h"
#include "RAZPLocalResource.h"
#include <algorithm>

// Keeps MDI children as tabs in one or more tab windows that share the client area. SyncGroupTabs
// walks the child windows, adds or removes their tabs and creates the first group;
// FitGroupChildren then sizes the children to their group's page area. Dragging a tab records a
// rectangle in m_rectDropFeedback, and the release turns it into a move between groups, a split or
// a menu. The list order is the order on screen, and m_nArrangement gives the direction: 0 for at
// most one group, 1 for side by side, 2 for stacked. Calls that may run outside handlers go
// through a CRAZPSenderGuard, and a failed notice ends the work at once.
typedef CMap<HICON, HICON, int, int> CRAZPIconIndexMap;

extern UINT g_razpDestroyRemovedGroupsMsg;

static const UINT kTabDropAllowedCursor = 0x4297;
static const UINT kTabDropRefusedCursor = 0x4298;

// Windows of the groups are always CRAZPTabWnd; the list holds them as CObject*.
static CRAZPTabWnd* GroupAt(const CObList& lst, POSITION pos)
{
    return (CRAZPTabWnd*)lst.GetAt(pos);
}

// Switching off hides the groups but leaves them in the list with their tabs, so switching on
// again shows the same groups. New settings are stored and applied only when switching on with a
// live window.
void CRAZPMainClientAreaWnd::SetGroupsMode(BOOL bEnable, const CRAZPMDITabSettings& settings)
{
    // Plain tabs mode and groups mode exclude each other, so the former is ended before any group
    // state changes.
    if (m_bMDITabs)
        SetTabsMode(FALSE, settings);
    if (m_wndTab.GetSafeHwnd() != NULL)
        m_wndTab.ShowWindow(SW_HIDE);
    // The active child is read before anything changes, because SyncGroupTabs may activate another
    // child when it adds tabs. The last step below puts this one back.
    HWND hwndActive = GetSafeHwnd() != NULL ? (HWND)SendMessage(WM_MDIGETACTIVE) : NULL;

    if (bEnable != m_bTabGroups)
    {
        m_bTabGroups = bEnable;
        if (!bEnable)
        {
            for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
            {
                CRAZPTabWnd* pGroup = GroupAt(m_lstGroups, pos);
                m_lstGroups.GetNext(pos);
                pGroup->ShowWindow(SW_HIDE);
                for (int i = 0; i < pGroup->GetTabsNum(); i++)
                {
                    // SyncGroupTabs strips caption, border and system menu from tabbed children.
                    // They get them back here, since without groups they are ordinary MDI windows
                    // again.
                    CWnd* pWnd = pGroup->GetTabWnd(i);
                    if (pWnd->GetSafeHwnd() != NULL)
                        pWnd->ModifyStyle(0, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU,
                                          SWP_FRAMECHANGED | SWP_NOZORDER);
                }
            }
        }
    }
    m_bTabsVisible = bEnable;

    if (GetSafeHwnd() == NULL)
        return;
    if (!bEnable)
    {
        if (!KeepsClientEdge())
            ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        return;
    }

    m_settings = settings;
    if (!KeepsClientEdge())
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        CRAZPTabWnd* pGroup = GroupAt(m_lstGroups, pos);
        m_lstGroups.GetNext(pos);
        pGroup->ShowWindow(SW_SHOWNA);
        ApplyTabSettings(pGroup);
    }
    // FALSE means that a handler closed something during the update, possibly this window, so no
    // member may be touched afterwards.
    if (!SyncGroupTabs(TRUE))
        return;
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
        ((CRAZPTabWnd*)m_lstGroups.GetNext(pos))->RecalcLayout();
    if (hwndActive != NULL)
        ActivateChildTab(hwndActive);
}

// Brings the groups in line with the MDI children that exist now: new children get a tab, hidden
// ones lose theirs, and labels and icons are refreshed. It returns FALSE when a notice ended the
// work early; the caller must then stop too.
BOOL CRAZPMainClientAreaWnd::SyncGroupTabs(BOOL bScroll)
{
    // During an update or without a window nothing is done, yet the answer is TRUE, so callers
    // carry on as after a normal run.
    if (m_bUpdating || GetSafeHwnd() == NULL)
        return TRUE;
    BOOL bChanged = FALSE;
    HWND hwndToActivate = NULL;

    for (CWnd* pWnd = GetWindow(GW_CHILD); pWnd != NULL; pWnd = pWnd->GetWindow(GW_HWNDNEXT))
    {
        // GetWindow may hand out a temporary CWnd wrapper. Only the permanent object can be a
        // CRAZPMDITabChild, so children without one are skipped.
        CWnd* pPerm = CWnd::FromHandlePermanent(pWnd->GetSafeHwnd());
        CRAZPMDITabChild* pChild = pPerm != NULL ? RAZPTabChildOf(pPerm) : NULL;
        if (pChild == NULL)
            continue;
        // The frame change lets the child drop its caption's non-client area.
        pPerm->ModifyStyle(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MAXIMIZE, 0,
                           SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
        const BOOL bShow = pChild->CanShowOnMDITabs();
        const CString strLabel = pChild->GetFrameText();
        BOOL bRemoved = FALSE;

        // A child joins the active group, or the head of the list when none is marked active. The
        // first child to arrive creates the first group.
        if (pChild->m_pTabGroup == NULL && !pChild->m_bBeingDestroyed && bShow)
        {
            CRAZPTabWnd* pGroup = NULL;
            if (m_lstGroups.IsEmpty())
            {
                CRAZPSenderGuard guard(this);
                pGroup = CreateTabGroup(NULL);
                if (!guard.Lived())
                    return FALSE;
                if (pGroup == NULL)
                    continue;
                m_lstGroups.AddTail(pGroup);
            }
            else
            {
                pGroup = GetActiveGroup();
                if (pGroup == NULL)
                    pGroup = (CRAZPTabWnd*)m_lstGroups.GetHead();
            }
            // The back pointer and the tab must agree, as CheckGroups tests. The pointer is set
            // first, so code that runs while the tab is added already finds the child's group.
            pChild->m_pTabGroup = pGroup;
            pGroup->AddTab(pPerm, strLabel, (UINT)-1, TRUE);
            if (!pGroup->IsWindowVisible())
                pGroup->ShowWindow(SW_SHOWNA);
            // With several new children in one pass, the last one met in the walk is activated,
            // and only after the layout is done.
            hwndToActivate = pPerm->GetSafeHwnd();
        }
        else if (pChild->m_pTabGroup != NULL)
        {
            CRAZPTabWnd* pGroup = pChild->m_pTabGroup;
            const int iTab = pGroup->GetTabFromHwnd(pPerm->GetSafeHwnd());
            if (iTab >= 0)
            {
                // The child's own WS_VISIBLE style decides, not IsWindowVisible, which would also
                // report FALSE whenever a parent window is hidden.
                if (pPerm->GetStyle() & WS_VISIBLE)
                {
                    CString strOld;
                    pGroup->GetTabLabel(iTab, strOld);
                    if (strOld != strLabel)
                    {
                        pGroup->SetTabLabel(iTab, strLabel);
                        bChanged = TRUE;
                    }
                }
                else
                {
                    // The group announces the change: a handler may close
                    // the frame, or the group.
                    CRAZPSenderGuard guard(this);
                    guard.Watch(pGroup);
                    if (!RAZPNotify(guard, [&] { pGroup->RemoveTab(iTab, TRUE); }))
                        return FALSE;
                    pChild->m_pTabGroup = NULL;
                    if (pGroup->GetTabsNum() == 0)
                        DropGroup(pGroup);
                    bChanged = TRUE;
                    bRemoved = TRUE;
                }
            }
        }

        // Read again from the child, because the branches above may have set it or cleared it. A
        // child that just lost its tab has no group here and skips the icon work.
        CRAZPTabWnd* pGroup = pChild->m_pTabGroup;
        CImageList* pImages = NULL;
        void* pMap = NULL;
        if (pGroup != NULL && m_mapGroupImages.Lookup(pGroup, pImages) &&
            m_mapGroupIcons.Lookup(pGroup, pMap))
        {
            CRAZPIconIndexMap* pIcons = (CRAZPIconIndexMap*)pMap;
            if (m_settings.m_bTabIcons)
            {
                HICON hIcon = pChild->GetFrameIcon();
                int iImage = -1;
                // Each icon handle enters the group's image list once, and the map remembers its
                // index, so children with the same icon share an image. A child without an icon
                // keeps -1, the same value AddTab gets for a new tab.
                if (hIcon != NULL && !pIcons->Lookup(hIcon, iImage))
                {
                    iImage = pImages->Add(hIcon);
                    pIcons->SetAt(hIcon, iImage);
                }
                // The underlying handles are compared, not the CImageList pointers, since two
                // wrapper objects can stand for one list.
                if (pGroup->GetImageList() == NULL ||
                    pGroup->GetImageList()->GetSafeHandle() != pImages->GetSafeHandle())
                    pGroup->SetImageList(pImages->GetSafeHandle());
                const int iTab = pGroup->GetTabFromHwnd(pPerm->GetSafeHwnd());
                if (!bRemoved && iTab >= 0 && (int)pGroup->GetTabIcon(iTab) != iImage)
                {
                    pGroup->SetTabIcon(iTab, (UINT)iImage);
                    bChanged = TRUE;
                }
            }
            else if (pImages->GetImageCount() > 0 || pGroup->GetImageList() != NULL)
            {
                // With icons turned off, the tab window lets go of the list before its images are
                // removed. The map is cleared along with them, because its indexes would point at
                // images that are gone; Remove(-1) empties the whole list.
                pGroup->ResetImageList();
                pIcons->RemoveAll();
                pImages->Remove(-1);
                bChanged = TRUE;
            }
        }
    }

    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
        FitGroupChildren((CRAZPTabWnd*)m_lstGroups.GetNext(pos));
    // Label, icon and removal changes make the frame lay itself out again. A newly added tab does
    // not set the flag; it is handled by the activation below.
    if (bChanged)
    {
        CWnd* pFrame = GetParent();
        CRAZPSenderGuard guard(this);
        if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)) &&
            !RAZPNotify(guard, [&] { ((CFrameWnd*)pFrame)->RecalcLayout(TRUE); }))
            return FALSE;
    }
    if (hwndToActivate != NULL && !ActivateChildTab(hwndToActivate))
        return FALSE;
    if (bScroll)
    {
        CRAZPTabWnd* pActive = GetActiveGroup();
        if (pActive != NULL)
            pActive->EnsureTabVisible(pActive->GetActiveTab());
    }
    return TRUE;
}

// Places every tab's window over the group's page area, not just the active one, so that changing
// tabs needs no resize. FALSE means that a handler closed the group or this window, and the caller
// must not go on with either.
BOOL CRAZPMainClientAreaWnd::FitGroupChildren(CRAZPTabWnd* pGroup)
{
    if (pGroup == NULL || pGroup->GetSafeHwnd() == NULL)
        return TRUE;
    // A hidden group is skipped only while g_bNoMDIRedrawFreeze is set; otherwise its children are
    // sized as well.
    if (!pGroup->IsWindowVisible() && g_bNoMDIRedrawFreeze)
        return TRUE;
    CRect rectArea;
    pGroup->GetWndArea(rectArea);
    // The children are positioned in the coordinates of this client area, not of the tab window,
    // so the page area is mapped first.
    pGroup->MapWindowPoints(this, rectArea);
    const int nActive = pGroup->GetActiveTab();
    // A child's layout hooks may close it, the group or this client area.
    CRAZPSenderGuard guard(this);
    guard.Watch(pGroup);
    for (int i = 0; i < pGroup->GetTabsNum(); i++)
    {
        CWnd* pWnd = pGroup->GetTabWnd(i);
        if (pWnd->GetSafeHwnd() == NULL)
            continue;
        // A minimised child would not fill the page, so it is restored before it is sized.
        if (pWnd->IsIconic() && !RAZPNotify(guard, [&] { pWnd->ShowWindow(SW_RESTORE); }))
            return FALSE;
        // The active child goes to the top and is redrawn. The others lie beneath it, so they keep
        // their z-order and are not repainted.
        const UINT nFlags = i == nActive ? SWP_NOACTIVATE
                                         : SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER;
        if (!RAZPNotify(guard, [&] {
                pWnd->SetWindowPos(&CWnd::wndTop, rectArea.left, rectArea.top, rectArea.Width(),
                                   rectArea.Height(), nFlags);
            }))
            return FALSE;
    }
    return TRUE;
}

// Spreads a size change evenly over the groups and carries the pixels that do not divide in
// nRemainder to the next call. For lengths 100, 100, 100 and 310 available, the difference 10
// gives each group 3 with remainder 1, and the result is 103, 103, 104.
void CRAZPMainClientAreaWnd::CalcGroupLengths(const CArray<int, int>& arCurrent, int nAvailable,
                                              int& nRemainder, CArray<int, int>& arResult)
{
    const int nCount = (int)arCurrent.GetSize();
    arResult.SetSize(nCount);
    if (nCount == 0)
        return;
    int nTotal = 0;
    for (int i = 0; i < nCount; i++)
        nTotal += arCurrent[i];
    int nDelta = (nAvailable - nTotal) / nCount;
    nRemainder += (nAvailable - nTotal) % nCount;
    // Growing pixel by pixel would otherwise feed only the last group. Continuing from 103, 103,
    // 104 with remainder 1: at 311 the remainder is 2 and the result 103, 103, 105; at 312 it
    // reaches 3, each group grows by 1, and the result is 104, 104, 104. Shrinking works the same
    // way with negative values.
    if (abs(nRemainder) >= nCount)
    {
        nDelta += nRemainder > 0 ? 1 : -1;
        nRemainder = 0;
    }
    int nPos = 0;
    for (int i = 0; i < nCount; i++)
    {
        int nLength = arCurrent[i] + nDelta;
        // The last group takes whatever is left, so rounding leaves no gap at the edge.
        if (i == nCount - 1)
            nLength = nAvailable - nPos;
        // Shrunk below the groups' total: nothing gets less than 0, and the
        // running position never passes the edge.
        nLength = std::max<int>(0, std::min<int>(nLength, std::max<int>(0, nAvailable - nPos)));
        arResult[i] = nLength;
        nPos += nLength;
    }
}

// Puts the client area itself at the given rectangle, then divides its size among the groups.
// Group positions start at 0, 0 because they are relative to this window.
void CRAZPMainClientAreaWnd::LayoutGroups(LPRECT lpRect)
{
    CRect rect(lpRect);
    SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOACTIVATE);
    if (m_lstGroups.IsEmpty())
        return;
    // A single group fills the area, so the proportional calculation and its remainder are not
    // involved.
    if (m_lstGroups.GetCount() == 1)
    {
        CRAZPTabWnd* pGroup = (CRAZPTabWnd*)m_lstGroups.GetHead();
        pGroup->ShowWindow(SW_SHOWNA);
        pGroup->SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        FitGroupChildren(pGroup);
        return;
    }

    const BOOL bSideBySide = m_nArrangement != 2;
    CArray<int, int> arCurrent, arNew;
    // The present lengths are all read before any group is moved; they are the basis from which
    // the new ones are worked out, so user-made proportions carry over.
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        CRect rectGroup;
        ((CRAZPTabWnd*)m_lstGroups.GetNext(pos))->GetWindowRect(rectGroup);
        arCurrent.Add(bSideBySide ? rectGroup.Width() : rectGroup.Height());
    }
    // m_nLayoutRemainder lives in the window, not in this call, so that the leftover pixels of
    // successive small resizes add up.
    CalcGroupLengths(arCurrent, bSideBySide ? rect.Width() : rect.Height(), m_nLayoutRemainder,
                     arNew);
    int nPos = 0, i = 0;
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL; i++)
    {
        CRAZPTabWnd* pGroup = (CRAZPTabWnd*)m_lstGroups.GetNext(pos);
        if (bSideBySide)
            pGroup->SetWindowPos(NULL, nPos, 0, arNew[i], rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        else
            pGroup->SetWindowPos(NULL, 0, nPos, rect.Width(), arNew[i], SWP_NOZORDER | SWP_NOACTIVATE);
        nPos += arNew[i];
        FitGroupChildren(pGroup);
    }
}

// --- Group queries ------------------------------------------------------------------

BOOL CRAZPMainClientAreaWnd::IsGroupWindow(CWnd* pWnd) const
{
    // While groups mode is off the answer is FALSE even for a listed window, since hidden groups
    // stay in the list.
    return m_bTabGroups && pWnd != NULL && m_lstGroups.Find(pWnd) != NULL;
}

// Goes by the flag on the tab windows, whereas GetGroupOfActiveChild asks the MDI client. The
// result is NULL when no group is marked.
CRAZPTabWnd* CRAZPMainClientAreaWnd::GetActiveGroup() const
{
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        CRAZPTabWnd* pGroup = (CRAZPTabWnd*)m_lstGroups.GetNext(pos);
        if (pGroup->m_bActiveGroup)
            return pGroup;
    }
    return NULL;
}

// Finds the group through the active MDI child's tab. The result is NULL when no child is active
// or the active child has no tab in a group.
CRAZPTabWnd* CRAZPMainClientAreaWnd::GetGroupOfActiveChild()
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    HWND hwndActive = (HWND)SendMessage(WM_MDIGETACTIVE);
    if (hwndActive == NULL)
        return NULL;
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        CRAZPTabWnd* pGroup = (CRAZPTabWnd*)m_lstGroups.GetNext(pos);
        if (pGroup->GetTabFromHwnd(hwndActive) >= 0)
            return pGroup;
    }
    return NULL;
}

// The list order is the screen order, so the next entry is the neighbour to the right or below.
// The last group and a window not in the list both give NULL.
CRAZPTabWnd* CRAZPMainClientAreaWnd::GetNextGroup(CWnd* pGroup) const
{
    POSITION pos = pGroup != NULL ? m_lstGroups.Find(pGroup) : NULL;
    if (pos == NULL)
        return NULL;
    m_lstGroups.GetNext(pos);
    return pos != NULL ? (CRAZPTabWnd*)m_lstGroups.GetAt(pos) : NULL;
}

// Takes screen coordinates and tests the whole group window, tab strip included. PtInRect leaves
// out the right and bottom edges, so a point on a shared border belongs to one group.
CRAZPTabWnd* CRAZPMainClientAreaWnd::GroupFromPoint(CPoint ptScreen) const
{
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        CRAZPTabWnd* pGroup = (CRAZPTabWnd*)m_lstGroups.GetNext(pos);
        CRect rect;
        pGroup->GetWindowRect(rect);
        if (rect.PtInRect(ptScreen))
            return pGroup;
    }
    return NULL;
}

CImageList* CRAZPMainClientAreaWnd::GetGroupImageList(CWnd* pGroup) const
{
    CImageList* pList = NULL;
    return m_mapGroupImages.Lookup(pGroup, pList) ? pList : NULL;
}

// Builds the bits that tell the frame's menu what can be done with the active child's group. For
// two groups side by side, with the active child in the first one among two tabs, bit 1 for a side
// by side split and bit 8 for a following group give 9.
DWORD CRAZPMainClientAreaWnd::GetGroupMenuFlags()
{
    CRAZPTabWnd* pGroup = GetGroupOfActiveChild();
    if (pGroup == NULL)
        return 0;
    DWORD dwFlags = 0;
    // A split needs a tab to move and one to stay. A lone group may be split either way, so both
    // direction bits are set; with several groups only the existing direction is offered.
    if (pGroup->GetTabsNum() >= 2)
    {
        if (m_lstGroups.GetCount() <= 1)
            dwFlags = 3;
        else
            dwFlags = m_nArrangement == 2 ? 2 : (m_nArrangement == 1 ? 1 : 0);
    }
    // Bit 4 says that a group comes before this one, bit 8 that one comes after it. The list
    // cannot be empty here, because the group was found in it.
    if (m_lstGroups.GetHead() != pGroup)
        dwFlags |= 4;
    if (m_lstGroups.GetTail() != pGroup)
        dwFlags |= 8;
    CWnd* pActive = pGroup->GetActiveWnd();
    CRAZPMDITabChild* pChild = pActive != NULL ? RAZPTabChildOf(pActive) : NULL;
    CRAZPMDIClientHost* pHost = RAZPClientHostOf(GetParent());
    if (pChild != NULL && pChild->GetHostedBarID() != -1 &&
        (pHost == NULL || !pHost->IsMDIFrameFullScreen()))
        dwFlags |= 0x10;
    return dwFlags;
}

// --- Splitting, dropping, moving ---------------------------------------------------

CRAZPTabWnd* CRAZPMainClientAreaWnd::SplitGroup(CRAZPTabWnd* pAfter, CRect rectNew,
                                                BOOL bSideBySide)
{
    // Inserts an empty group after pAfter and gives it the size of rectNew, which comes in screen
    // coordinates. The caller has to move a tab into it, since a listed group without tabs breaks
    // what CheckGroups demands. NULL also covers the case that a handler closed something during
    // the split.
    POSITION posAfter = pAfter != NULL ? m_lstGroups.Find(pAfter) : NULL;
    if (posAfter == NULL)
        return NULL;
    CRAZPTabWnd* pNew = CreateTabGroup(NULL);
    if (pNew == NULL)
        return NULL;
    // The new group's first layout may have changed the groups.
    posAfter = m_lstGroups.Find(pAfter);
    if (posAfter == NULL)
    {
        // The new group is not in the list yet, so DropGroup would not find it. Its images are
        // released and its destruction is queued directly.
        ReleaseGroupImages(pNew);
        DestroyGroupLater(pNew);
        return NULL;
    }
    const int nEdge = bSideBySide ? CRAZPTabWnd::RESIZE_RIGHT : CRAZPTabWnd::RESIZE_BOTTOM;
    POSITION posNew = m_lstGroups.InsertAfter(posAfter, pNew);
    // A group carries a sizing edge only when another follows it. pAfter now has a follower for
    // certain, the new group only if it was not inserted at the tail.
    const BOOL bNewHasNext = posNew != m_lstGroups.GetTailPosition();
    // The edge constant doubles as the arrangement value, so RESIZE_RIGHT must stay 1 and
    // RESIZE_BOTTOM 2 for the tests elsewhere to hold.
    m_nArrangement = nEdge;
    // Each group's layout may activate a tab, whose notices may close this
    // client area or either group.
    CRAZPSenderGuard guard(this);
    guard.Watch(pAfter).Watch(pNew);
    if (!RAZPNotify(guard, [&] { pAfter->SetTabAreaValue(nEdge); }) ||
        (bNewHasNext && !RAZPNotify(guard, [&] { pNew->SetTabAreaValue(nEdge); })))
        return NULL;

    // The old group keeps its top left corner and gives up the new group's extent: 400 wide with a
    // new one of 200 leaves it 200. Across the split, the new group takes over the old one's
    // edges.
    CRect rectAfter;
    pAfter->GetWindowRect(rectAfter);
    ScreenToClient(rectAfter);
    ScreenToClient(rectNew);
    if (bSideBySide)
    {
        rectAfter.right -= rectNew.Width();
        rectNew.top = rectAfter.top;
        rectNew.bottom = rectAfter.bottom;
    }
    else
    {
        rectAfter.bottom -= rectNew.Height();
        rectNew.left = rectAfter.left;
        rectNew.right = rectAfter.right;
    }
    if (!RAZPNotify(guard, [&] {
            pAfter->SetWindowPos(NULL, 0, 0, rectAfter.Width(), rectAfter.Height(),
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }) ||
        !RAZPNotify(guard, [&] {
            pNew->SetWindowPos(NULL, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
            pNew->ShowWindow(SW_SHOWNA);
        }))
        return NULL;
    if (!RAZPNotify(guard, [&] { FitGroupChildren(pAfter); }))
        return NULL;
    return pNew;
}

// Takes a group out of the list, gives its space to a neighbour and queues its window for
// destruction. Child back pointers are not cleared here, so the callers above and below drop a
// group only when its last tab is gone.
void CRAZPMainClientAreaWnd::DropGroup(CRAZPTabWnd* pGroup, BOOL)
{
    POSITION pos = pGroup != NULL ? m_lstGroups.Find(pGroup) : NULL;
    if (pos == NULL)
        return;
    // The head's space goes to its follower, any other group's space to the one before it. For the
    // only group there is no neighbour.
    CRAZPTabWnd* pNeighbour = NULL;
    if (pos == m_lstGroups.GetHeadPosition())
    {
        POSITION posNext = pos;
        m_lstGroups.GetNext(posNext);
        pNeighbour = posNext != NULL ? (CRAZPTabWnd*)m_lstGroups.GetAt(posNext) : NULL;
    }
    else
    {
        POSITION posPrev = pos;
        m_lstGroups.GetPrev(posPrev);
        pNeighbour = (CRAZPTabWnd*)m_lstGroups.GetAt(posPrev);
    }
    m_lstGroups.RemoveAt(pos);
    pGroup->ShowWindow(SW_HIDE);
    // The tail may have changed, and the last group must not show a sizing edge, as nothing lies
    // beyond it.
    if (!m_lstGroups.IsEmpty())
        ((CRAZPTabWnd*)m_lstGroups.GetTail())->SetTabAreaValue(CRAZPTabWnd::RESIZE_NONE);
    if (m_lstGroups.GetCount() <= 1)
        m_nArrangement = 0;

    if (pNeighbour != NULL)
    {
        // The two windows are adjacent, so the union of their rectangles is exactly the space of
        // both. Hiding the dropped group has not changed its rectangle.
        CRect rectGroup, rectNeighbour;
        pGroup->GetWindowRect(rectGroup);
        pNeighbour->GetWindowRect(rectNeighbour);
        rectNeighbour.UnionRect(rectNeighbour, rectGroup);
        ScreenToClient(rectNeighbour);
        pNeighbour->SetWindowPos(NULL, rectNeighbour.left, rectNeighbour.top, rectNeighbour.Width(),
                                 rectNeighbour.Height(), SWP_NOZORDER);
        FitGroupChildren(pNeighbour);
    }

    // Images go at once, while the tab window object still exists and can let go of the list; the
    // window itself follows later.
    ReleaseGroupImages(pGroup);
    DestroyGroupLater(pGroup);
}

// The group's image list and icon map go; the group no longer uses the list.
void CRAZPMainClientAreaWnd::ReleaseGroupImages(CRAZPTabWnd* pGroup)
{
    CImageList* pImages = NULL;
    // The maps own the image list and the icon map of a group. The tab window is detached from the
    // list before it is deleted, so it does not keep a handle to a destroyed list.
    if (m_mapGroupImages.Lookup(pGroup, pImages))
    {
        if (pGroup->GetSafeHwnd() != NULL)
            pGroup->ResetImageList();
        delete pImages;
        m_mapGroupImages.RemoveKey(pGroup);
    }
    void* pMap = NULL;
    if (m_mapGroupIcons.Lookup(pGroup, pMap))
    {
        delete (CRAZPIconIndexMap*)pMap;
        m_mapGroupIcons.RemoveKey(pGroup);
    }
}

// A dropped group may be the window whose message (a tab drag's release)
// is still running: it is destroyed from a posted message.
void CRAZPMainClientAreaWnd::DestroyGroupLater(CRAZPTabWnd* pGroup)
{
    m_lstRemovedGroups.AddTail(pGroup);
    // One posted message serves all groups queued until it arrives. Without a window nothing can
    // be posted, and the group just stays in the list.
    if (!m_bDestroyPosted && GetSafeHwnd() != NULL)
    {
        m_bDestroyPosted = TRUE;
        PostMessage(g_razpDestroyRemovedGroupsMsg, 0, 0);
    }
}

LRESULT CRAZPMainClientAreaWnd::OnDestroyRemovedGroups(WPARAM, LPARAM)
{
    // The flag is cleared before the loop, so a group dropped by a handler during this run can
    // post a new message if the run ends early.
    m_bDestroyPosted = FALSE;
    while (!m_lstRemovedGroups.IsEmpty())
    {
        // Taken off the list before it is destroyed, so a nested run of this handler cannot meet
        // the same group twice.
        CRAZPTabWnd* pGroup = (CRAZPTabWnd*)m_lstRemovedGroups.RemoveHead();
        // A handler of the group's end may close the frame: the groups left
        // go with this window's destructor then.
        CRAZPSenderGuard guard(this);
        const BOOL bLived = pGroup->GetSafeHwnd() == NULL || RAZPNotify(guard, [&] { pGroup->DestroyWindow(); });
        // The object is freed even when this window is gone, because it is no longer in the list
        // and nobody else would free it.
        delete pGroup;
        if (!bLived)
            return 0;
    }
    return 0;
}

// Moves one tab and its child window to another group, drops the source group if it becomes empty,
// and activates the child. An iTab of -1 means the source's active tab. FALSE can also mean that a
// handler interrupted the move halfway.
BOOL CRAZPMainClientAreaWnd::MoveChildToGroup(CRAZPTabWnd* pFrom, CRAZPTabWnd* pTo, int iTab)
{
    if (pFrom == NULL || pTo == NULL)
        return FALSE;
    if (iTab == -1)
        iTab = pFrom->GetActiveTab();
    if (iTab == -1)
        return FALSE;
    CWnd* pWnd = pFrom->GetTabWnd(iTab);
    CRAZPMDITabChild* pChild = pWnd != NULL ? RAZPTabChildOf(pWnd) : NULL;
    if (pChild == NULL)
        return FALSE;
    // The handles are taken now for the message to the frame at the end. By then the source group
    // may be dropped, so its pointer is not used there.
    HWND hwndFrom = pFrom->GetSafeHwnd();
    HWND hwndTo = pTo->GetSafeHwnd();

    // The tab windows announce their changes: a handler may close the child,
    // a group or the frame.
    CRAZPSenderGuard guard(this);
    guard.Watch(pFrom).Watch(pTo).Watch(pWnd);
    const CString strLabel = pChild->GetFrameText();
    if (!RAZPNotify(guard, [&] { pFrom->RemoveTab(iTab, TRUE); }))
        return FALSE;
    // Set between removal and insertion, so the child already names its new group when that group
    // announces the added tab.
    pChild->m_pTabGroup = pTo;
    if (!RAZPNotify(guard, [&] { pTo->AddTab(pWnd, strLabel, (UINT)-1, TRUE); }))
        return FALSE;

    if (pFrom->GetTabsNum() == 0)
    {
        // The drop may have enlarged pTo, and the sync brings the remaining groups in line before
        // pTo lays out its tabs again.
        DropGroup(pFrom);
        if (!SyncGroupTabs(TRUE))
            return FALSE;
        pTo->RecalcLayout();
    }
    else if (!FitGroupChildren(pFrom))
    {
        return FALSE;
    }
    if (!FitGroupChildren(pTo))
        return FALSE;
    // A fresh guard watches just this window and the child. Past this point the groups matter only
    // as stored handles, so their end need not stop the activation.
    CRAZPSenderGuard childGuard(this);
    childGuard.Watch(pWnd);
    if (!RAZPNotify(childGuard, [&] { ActivateChildTab(pWnd->GetSafeHwnd()); }))
        return FALSE;
    CWnd* pFrame = GetParent();
    // last act: the frame hears of the move, nothing after it
    if (pFrame != NULL && RAZPClientHostOf(pFrame) != NULL)
        pFrame->SendMessage(RAZM_ON_MOVETOTABGROUP, (WPARAM)hwndFrom, (LPARAM)hwndTo);
    return TRUE;
}

// --- Dragging --------------------------------------------------------------------------

// The group a slider drag message names and the group after it; FALSE when
// groups are off, the group is not one of ours, it is the last one or the
// message carries no rectangle.
BOOL CRAZPMainClientAreaWnd::GetDraggedGroups(WPARAM wParam, LPARAM lParam, CRAZPTabWnd*& pGroup,
                                              CRAZPTabWnd*& pNext) const
{
    // The pointer from the message is only compared with the list entries and is not followed
    // until it is found there.
    pGroup = m_lstGroups.Find((CObject*)wParam) != NULL ? (CRAZPTabWnd*)wParam : NULL;
    if (!m_bTabGroups || m_lstGroups.IsEmpty() || pGroup == NULL || lParam == 0)
        return FALSE;
    pNext = GetNextGroup(pGroup);
    return pNext != NULL;
}

// Answers how far the border between two groups may be dragged, in screen coordinates. With a
// minimum extent of 50 and groups spanning 0 to 300 and 300 to 500, the allowed range is 50 to
// 450.
LRESULT CRAZPMainClientAreaWnd::OnGetDragBounds(WPARAM wParam, LPARAM lParam)
{
    CRAZPTabWnd* pGroup = NULL;
    CRAZPTabWnd* pNext = NULL;
    if (!GetDraggedGroups(wParam, lParam, pGroup, pNext))
        return 0;
    CRect rect1, rect2;
    pGroup->GetWindowRect(rect1);
    pNext->GetWindowRect(rect2);
    CRect rectBounds;
    rectBounds.UnionRect(rect1, rect2);
    if (m_nArrangement == 2)
        rectBounds.DeflateRect(0, m_nMinGroupExtent);
    else
        rectBounds.DeflateRect(m_nMinGroupExtent, 0);
    *(LPRECT)lParam = rectBounds;
    return TRUE;
}

// Applies a finished border drag. The rectangle in lParam is the dragged group's new one in screen
// coordinates, and it is converted in place, so the sender's copy changes too.
LRESULT CRAZPMainClientAreaWnd::OnDragComplete(WPARAM wParam, LPARAM lParam)
{
    CRAZPTabWnd* pGroup = NULL;
    CRAZPTabWnd* pNext = NULL;
    if (!GetDraggedGroups(wParam, lParam, pGroup, pNext))
        return 0;
    CRect& rect = *(CRect*)(LPRECT)lParam;
    ScreenToClient(rect);
    pGroup->SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Only the near edge of the next group moves and its far edge stays, so the other groups are
    // untouched. With groups at 0 to 300 and 300 to 500, a new right edge of 350 leaves the next
    // one 350 to 500.
    CRect rectNext;
    pNext->GetWindowRect(rectNext);
    ScreenToClient(rectNext);
    if (m_nArrangement == 2)
        rectNext.top = rect.bottom;
    else
        rectNext.left = rect.right;
    pNext->SetWindowPos(NULL, rectNext.left, rectNext.top, rectNext.Width(), rectNext.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    if (!FitGroupChildren(pGroup))
        return FALSE;
    return FitGroupChildren(pNext);
}

// DrawDragRect inverts pixels on the screen and removes the old frame by drawing it a second time.
// The old rectangle must therefore be exactly the one drawn last, which is why m_rectDropFeedback
// is updated after each call. An empty new rectangle only erases.
void CRAZPMainClientAreaWnd::DrawDropFeedback(const CRect& rectNew, const CRect& rectOld)
{
    CWindowDC dc(GetDesktopWindow());
    CSize size(4, 4);
    dc.DrawDragRect(rectNew, size, rectOld, size);
}

// Follows a tab drag: picks the cursor, works out what a release here would do, and shows it as a
// rectangle. The release handler acts on that stored rectangle, so an empty one means that no move
// or split is proposed.
LRESULT CRAZPMainClientAreaWnd::OnTabGroupMouseMove(WPARAM, LPARAM lParam)
{
    // The tab window being dragged from holds the mouse capture, which identifies the source.
    CWnd* pCapture = GetCapture();
    CRAZPTabWnd* pSource = pCapture != NULL && pCapture->IsKindOf(RUNTIME_CLASS(CRAZPTabWnd))
                               ? (CRAZPTabWnd*)pCapture
                               : NULL;
    if (pSource == NULL)
        return 0;
    // With one group holding one tab there is neither another group to join nor a tab to leave
    // behind in a split.
    if (m_lstGroups.GetCount() == 1 && ((CRAZPTabWnd*)m_lstGroups.GetHead())->GetTabsNum() == 1)
        return 0;

    // The casts to short keep the sign. Left of or above the source window the coordinates are
    // negative: a low word of 0xFFF6 has to read as -10, not 65526.
    CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    const CRect rectEmpty(0, 0, 0, 0);
    // Back over the source's own tab strip, no move or split is proposed and any frame drawn
    // before is erased.
    if (pSource->IsPtInTabArea(point))
    {
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        DrawDropFeedback(rectEmpty, m_rectDropFeedback);
        m_rectDropFeedback.SetRectEmpty();
        return 0;
    }
    pSource->ClientToScreen(&point);
    // The cursors are loaded on the first drag and kept in globals. Should loading fail, the
    // system cursors below stand in.
    if (g_hcurTabDropAllowed == NULL)
    {
        CRAZPLocalResource res;
        g_hcurTabDropAllowed = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kTabDropAllowedCursor));
        g_hcurTabDropRefused = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(kTabDropRefusedCursor));
    }

    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (!rectClient.PtInRect(point))
    {
        ::SetCursor(g_hcurTabDropRefused != NULL ? g_hcurTabDropRefused : ::LoadCursor(NULL, IDC_NO));
        DrawDropFeedback(rectEmpty, m_rectDropFeedback);
        m_rectDropFeedback.SetRectEmpty();
        return TRUE;
    }
    ::SetCursor(g_hcurTabDropAllowed != NULL ? g_hcurTabDropAllowed : ::LoadCursor(NULL, IDC_ARROW));
    CRAZPTabWnd* pTarget = GroupFromPoint(point);
    if (pTarget == NULL)
    {
        DrawDropFeedback(rectEmpty, m_rectDropFeedback);
        m_rectDropFeedback.SetRectEmpty();
        return 0;
    }

    CRect rectTarget;
    pTarget->GetWindowRect(rectTarget);
    // Existing groups fix the direction. With a single group the nearer edge decides: a point 40
    // from the right and 90 from the bottom proposes a split side by side.
    BOOL bSideBySide = m_nArrangement == 1;
    if (m_nArrangement == 0)
        bSideBySide = rectTarget.right - point.x < rectTarget.bottom - point.y;

    // The zone is the strip along the target's right or bottom edge where a drop splits it; the
    // proposal is the half that the new group would get.
    CRect rectZone = rectTarget;
    CRect rectProposal = rectTarget;
    if (bSideBySide)
    {
        rectZone.left = rectZone.right - m_nDropZoneWidth;
        rectProposal.left = rectProposal.right - rectProposal.Width() / 2;
    }
    else
    {
        rectZone.top = rectZone.bottom - m_nDropZoneWidth;
        rectProposal.top = rectProposal.bottom - rectProposal.Height() / 2;
    }

    // Splitting a group off its own only tab would leave the source empty, so nothing is proposed
    // for that.
    if (rectZone.PtInRect(point))
    {
        if (pTarget == pSource && pSource->GetTabsNum() == 1)
            rectProposal.SetRectEmpty();
    }
    else if (pTarget == pSource)
    {
        rectProposal.SetRectEmpty();
    }
    else
    {
        // Over another group's tab strip the proposal is that group's whole page area.
        // OnMoveTabComplete recognises a join by this exact rectangle, so both places must compute
        // it alike.
        CPoint ptTarget = point;
        pTarget->ScreenToClient(&ptTarget);
        if (pTarget->IsPtInTabArea(ptTarget))
        {
            pTarget->GetWndArea(rectProposal);
            pTarget->ClientToScreen(rectProposal);
        }
        else
        {
            rectProposal.SetRectEmpty();
        }
    }

    DrawDropFeedback(rectProposal, m_rectDropFeedback);
    m_rectDropFeedback = rectProposal;
    // Kept for the release, because the rectangle alone does not tell in which direction to split.
    m_bNewGroupSideBySide = bSideBySide;
    return TRUE;
}

LRESULT CRAZPMainClientAreaWnd::OnCancelTabMove(WPARAM, LPARAM)
{
    DrawDropFeedback(CRect(0, 0, 0, 0), m_rectDropFeedback);
    m_rectDropFeedback.SetRectEmpty();
    return 0;
}

// Ends a tab drag with the proposal last shown: a page-sized rectangle joins the target group,
// another non-empty one splits it, and an empty one may bring up the frame's menu.
LRESULT CRAZPMainClientAreaWnd::OnMoveTabComplete(WPARAM wParam, LPARAM lParam)
{
    // Copied first, since the member is cleared when the frame is erased, while the decision below
    // still needs the value.
    const CRect rectFeedback = m_rectDropFeedback;
    DrawDropFeedback(CRect(0, 0, 0, 0), m_rectDropFeedback);
    m_rectDropFeedback.SetRectEmpty();

    CRAZPTabWnd* pSource = m_lstGroups.Find((CObject*)wParam) != NULL ? (CRAZPTabWnd*)wParam : NULL;
    if (pSource == NULL)
        return 0;
    CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    pSource->ClientToScreen(&point);
    CRAZPTabWnd* pTarget = GroupFromPoint(point);
    if (pTarget == NULL)
        return 0;

    // TRUE stands for no further default action by the menu. It also holds when no menu is shown,
    // so an empty proposal then ends without a change.
    BOOL bAnswer = TRUE;
    if (rectFeedback.IsRectEmpty())
    {
        const DWORD dwFlags = GetGroupMenuFlags();
        CRAZPMDIClientHost* pHost = RAZPClientHostOf(GetParent());
        if (dwFlags != 0 && pHost != NULL)
        {
            // The menu opens where the tab was dropped. A command of the
            // frame's menu may close the groups or the frame.
            CRAZPSenderGuard guard(this);
            guard.Watch(pSource).Watch(pTarget);
            if (!RAZPNotify(guard, [&] { bAnswer = pHost->ShowMDIChildBarMenu(point.x, point.y, dwFlags, TRUE); }))
                return 0;
        }
    }

    // The menu call answered FALSE, so a default applies: a drop on another group moves the tab
    // there, and a drop on the own group splits it in half if a tab remains behind.
    if (!bAnswer)
    {
        if (pTarget != pSource)
        {
            MoveChildToGroup(pSource, pTarget, -1);
        }
        else if (pSource->GetTabsNum() >= 2)
        {
            CRect rectNew;
            pTarget->GetWndArea(rectNew);
            pTarget->ClientToScreen(rectNew);
            // With a single group the arrangement is 0, so this split goes side by side.
            const BOOL bStacked = m_nArrangement == 2;
            if (bStacked)
                rectNew.top = rectNew.bottom - rectNew.Height() / 2;
            else
                rectNew.left = rectNew.right - rectNew.Width() / 2;
            CRAZPTabWnd* pNew = SplitGroup(pTarget, rectNew, !bStacked);
            if (pNew != NULL)
                MoveChildToGroup(pSource, pNew, -1);
        }
        return 0;
    }

    if (rectFeedback.IsRectEmpty())
        return 0;
    CRect rectPage;
    pTarget->GetWndArea(rectPage);
    pTarget->ClientToScreen(rectPage);
    // A split proposal covers only half of the target, so equality with the full page area
    // identifies a join.
    if (rectFeedback == rectPage)
    {
        MoveChildToGroup(pSource, pTarget, -1);
        return 0;
    }
    // The active tab of the source is moved into the new group at once, so that it does not stay
    // empty. NULL means that the split failed or was cut short.
    CRAZPTabWnd* pNew = SplitGroup(pTarget, rectFeedback, m_bNewGroupSideBySide);
    if (pNew != NULL)
        MoveChildToGroup(pSource, pNew, -1);
    return 0;
}

// Tests the rules the other methods rely on and describes the first breach found. An empty string
// means that none was found; nothing is repaired.
CString CRAZPMainClientAreaWnd::CheckGroups()
{
    CString strFault;
    int nActive = 0;
    for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != NULL;)
    {
        CRAZPTabWnd* pGroup = (CRAZPTabWnd*)m_lstGroups.GetNext(pos);
        if (pGroup->GetSafeHwnd() == NULL || pGroup->GetParent() != this)
            return _T("a group is not a live window of the client");
        if (pGroup->GetTabsNum() == 0)
            return _T("a group without tabs is in the list");
        // GetNext has already advanced, so a NULL position marks the last group, the one that must
        // have no edge. The others must carry the edge that matches the arrangement.
        const int nEdge = pos == NULL ? CRAZPTabWnd::RESIZE_NONE : m_nArrangement;
        if (pGroup->GetResizeMode() != nEdge)
        {
            strFault.Format(_T("group edge %d, expected %d"), pGroup->GetResizeMode(), nEdge);
            return strFault;
        }
        if (pGroup->m_bActiveGroup)
            nActive++;
        for (int i = 0; i < pGroup->GetTabsNum(); i++)
        {
            CWnd* pWnd = pGroup->GetTabWnd(i);
            CRAZPMDITabChild* pChild = pWnd != NULL ? RAZPTabChildOf(pWnd) : NULL;
            if (pChild != NULL && pChild->m_pTabGroup != pGroup)
                return _T("a child's group pointer names another group");
        }
    }
    // No active group is accepted, which fits GetActiveGroup returning NULL, but two would make
    // its answer depend on the list order.
    if (nActive > 1)
        return _T("more than one group is marked active");
    if (m_lstGroups.GetCount() <= 1 && m_nArrangement != 0)
        return _T("arrangement set with at most one group");
    return strFault;
}
