// The tasks pane's visual half: placing the navigation toolbar, the group
// captions, the tasks and the windows of window tasks, scrolling by rows
// with a scroll bar or with arrow buttons drawn in the pane, painting
// through the visual manager, mouse tracking and the collapse animation.
#include <afxpriv.h>
#include <afxres.h>
#include "RAZPTasksPane.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPGlobalData.h"
#include "RAZPMemDC.h"
#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "RAZPVisualManager.h"
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Both timers run on the pane's own window and OnTimer passes other ids on to the base class, so
// these two values must stay distinct from each other and from any id the base class uses.
const UINT_PTR kAnimationTimer = 4;
const UINT_PTR kScrollTimer = 5;
// In milliseconds. OnTimer also divides the elapsed time by this value, so it sets the pace as
// well as the tick: one row for each 30 ms passed, about 33 rows a second for a short group.
const UINT kAnimationPeriod = 30;
const UINT kScrollPeriod = 80;

// Gives the height of one line in the given font. An empty string is measured as a single space,
// so it still gets a full line instead of zero. The previous font is selected back before
// returning.
int TextHeight(CDC& dc, CFont* pFont, const CString& str)
{
    CFont* pOld = dc.SelectObject(pFont);
    CRect rect(0, 0, 32000, 0);
    const int h = dc.DrawText(str.IsEmpty() ? CString(_T(" ")) : str, rect, DT_CALCRECT | DT_SINGLELINE);
    dc.SelectObject(pOld);
    return h;
}

long ElapsedMs(clock_t from, clock_t to)
{
    // The product is taken in double because a 32-bit one would overflow: at 1000 ticks a second,
    // that happens after about 36 minutes between the two times.
    return (long)((double)(to - from) * 1000.0 / CLOCKS_PER_SEC);
}

}  // namespace

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void CRAZPTasksPane::RecalcLayout(BOOL bRedraw)
{
    // Without a window there is no client area to measure, so the call does nothing and the layout
    // is left to a later call, such as the one from OnSize.
    if (GetSafeHwnd() == NULL)
        return;
    if (!RecalcPaneLayout())
        return;
    // Placing task windows sends them messages, and those handlers run before the call returns.
    // The pass therefore goes through RAZPNotify, and a false result ends the method without
    // touching the pane again.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { RepositionTasks(FALSE); }))
        return;
    if (bRedraw)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CRAZPTasksPane::UpdateAndRedraw()
{
    // The order matters: the caption is updated before the client area is measured, and the tasks
    // are placed last because they need the final tasks rectangle and scroll offset. A false
    // result at any step ends the whole update.
    if (!UpdateCaption() || !RecalcPaneLayout())
        return;
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { RepositionTasks(FALSE); }))
        return;
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Divides the client area from the outside in: toolbar at the top, then the scroll bar or the
// scroll buttons, and the rest becomes m_rectTasks. It places no tasks, so callers follow it with
// RepositionTasks(FALSE), or the task rectangles would still match the old area. FALSE means a
// notification failed and the caller must stop; a pane without a window counts as success.
BOOL CRAZPTasksPane::RecalcPaneLayout()
{
    if (GetSafeHwnd() == NULL)
        return TRUE;
    CRect rect;
    GetClientRect(rect);
    // Leaves a one pixel frame free for the border that OnPaint draws around a toolbox.
    if (IsToolBox())
        rect.DeflateRect(1, 1);

    // The old rectangles are kept so that, at the end, both the area a part has left and the one
    // it now covers can be invalidated.
    const CRect rectToolbarOld = m_rectToolbar;
    const CRect rectUpOld = m_rectScrollUp;
    const CRect rectDnOld = m_rectScrollDn;

    if (IsNavigationToolbarShown() && m_wndToolBar.GetSafeHwnd() != NULL)
    {
        const int h = m_wndToolBar.CalcFixedSize(FALSE, TRUE).cy;
        m_rectToolbar.SetRect(rect.left, rect.top, rect.right, rect.top + h);
        m_wndToolBar.SetWindowPos(NULL, m_rectToolbar.left, m_rectToolbar.top, m_rectToolbar.Width(), h,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        m_wndToolBar.ShowWindow(SW_SHOWNOACTIVATE);
        rect.top += h;
    }
    else
    {
        m_rectToolbar.SetRectEmpty();
        if (m_wndToolBar.GetSafeHwnd() != NULL)
            m_wndToolBar.ShowWindow(SW_HIDE);
    }

    // Each pass starts again from the full area below the toolbar. The strips taken for the scroll
    // bar or buttons in the previous pass are given back here, otherwise the area would shrink
    // with every call.
    m_rectTasks = rect;
    // This must come before the scroll bar and buttons are placed, since the range and offset it
    // computes decide whether they are shown at all.
    if (!AdjustScroll())
        return FALSE;

    if (m_wndScrollVert.GetSafeHwnd() != NULL)
    {
        m_wndScrollVert.EnableWindow(!m_bUseScrollButtons);
        // The bar is hidden when the pane scrolls by buttons or when everything fits. Otherwise it
        // takes a strip at the right edge, and the tasks area is narrowed so that tasks are not
        // laid out beneath it.
        if (m_bUseScrollButtons || m_nVertScrollTotal < 1)
            m_wndScrollVert.SetWindowPos(NULL, 0, 0, 0, 0,
                                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
        else
        {
            const int cx = ::GetSystemMetrics(SM_CXHSCROLL);
            m_wndScrollVert.SetWindowPos(NULL, m_rectTasks.right - cx, m_rectTasks.top, cx, m_rectTasks.Height(),
                                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            m_rectTasks.right -= cx;
        }
    }

    if (m_bUseScrollButtons)
    {
        m_rectScrollUp.SetRectEmpty();
        m_rectScrollDn.SetRectEmpty();
        // The up button exists while rows are scrolled off the top. It takes its height from the
        // tasks area, so hit tests and the clip region of the tasks leave it out.
        if (m_nVertScrollOffset > 0)
        {
            m_rectScrollUp.SetRect(m_rectTasks.left, m_rectTasks.top + 1, m_rectTasks.right,
                                   m_rectTasks.top + 1 + m_iScrollBtnHeight);
            m_rectTasks.top = m_rectScrollUp.bottom;
        }
        // Since the largest offset is total - page + 1, this test holds while at least one more
        // row can be scrolled. With total 24 and page 9 the button shows up to offset 15 and
        // disappears at 16.
        if (m_nVertScrollTotal - m_nVertScrollPage >= m_nVertScrollOffset && m_nVertScrollTotal > 0)
        {
            m_rectScrollDn.SetRect(m_rectTasks.left, m_rectTasks.bottom - m_iScrollBtnHeight, m_rectTasks.right,
                                   m_rectTasks.bottom);
            m_rectTasks.bottom = m_rectScrollDn.top - 1;
        }
    }
    else
    {
        m_rectScrollUp.SetRectEmpty();
        m_rectScrollDn.SetRectEmpty();
    }

    // Only parts whose rectangle changed are invalidated, and the pane is painted at once only
    // when there was such a change. A pass that changes nothing causes no painting here.
    BOOL bUpdate = FALSE;
    if (rectToolbarOld != m_rectToolbar)
    {
        InvalidateRect(rectToolbarOld);
        InvalidateRect(m_rectToolbar);
        bUpdate = TRUE;
    }
    if (rectUpOld != m_rectScrollUp)
    {
        InvalidateRect(rectUpOld);
        InvalidateRect(m_rectScrollUp);
        bUpdate = TRUE;
    }
    if (rectDnOld != m_rectScrollDn)
    {
        InvalidateRect(rectDnOld);
        InvalidateRect(m_rectScrollDn);
        bUpdate = TRUE;
    }
    if (!bUpdate)
        return TRUE;
    // Painting runs the drawing hooks.
    CRAZPSenderGuard guard(this);
    return RAZPNotify(guard, [&] { UpdateWindow(); });
}

// Works out the scroll range, page and offset in rows rather than pixels. RepositionTasks(TRUE)
// supplies the content height without moving anything, and a false result means that notification
// failed. Without a scroll bar window the values are left as they are, even when the pane uses
// buttons.
BOOL CRAZPTasksPane::AdjustScroll()
{
    if (m_wndScrollVert.GetSafeHwnd() == NULL)
        return TRUE;
    // The row height is measured by RepositionTasks. While it is zero nothing can be divided into
    // rows, so the pane counts as not scrolling.
    if (m_nRowHeight != 0)
    {
        int H = m_rectTasks.Height();
        // Room for one button and its one pixel gap is set aside whether or not a button is
        // showing, so the page size does not change as buttons come and go.
        if (m_bUseScrollButtons)
            H -= m_iScrollBtnHeight + 1;
        // RepositionTasks returns a bottom edge measured from the top of the client area, toolbar
        // included. Adding the toolbar's height puts both values on the same scale: a 26 pixel
        // toolbar over 274 pixels of tasks gives 300 to compare with.
        if (!m_rectToolbar.IsRectEmpty())
            H += m_rectToolbar.Height();
        m_nVertScrollPage = H / m_nRowHeight - 1;
        int N = 0;
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { N = RepositionTasks(TRUE); }))
            return FALSE;
        // Scrolling starts only when the content is taller than the area. For rows of 16, H = 160
        // and N = 400, the page is 9 and the total 24.
        if (N != 0 && H < N)
            m_nVertScrollTotal = N / m_nRowHeight - 1;
        else
            m_nVertScrollTotal = m_nVertScrollPage = m_nVertScrollOffset = 0;
        // Pulls the offset back into range after the pane has grown or content has gone. With
        // total 24 and page 9 the last offset is 16: 256 pixels are scrolled off and the remaining
        // 144 fit into 160. OnTimer relies on this clamp, as it changes the offset without
        // checking it.
        m_nVertScrollOffset = std::max(0, std::min(m_nVertScrollOffset, m_nVertScrollTotal - m_nVertScrollPage + 1));
    }
    else
        m_nVertScrollTotal = m_nVertScrollPage = m_nVertScrollOffset = 0;

    if (!m_bUseScrollButtons)
    {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // Windows limits the thumb to nMax - nPage + 1, which is the same last position as the
        // clamp above, so the bar and the stored offset agree at the end of the range.
        si.nMax = m_nVertScrollTotal;
        si.nPage = (UINT)std::max(0, m_nVertScrollPage);
        si.nPos = m_nVertScrollOffset;
        m_wndScrollVert.SetScrollInfo(&si, TRUE);
        m_wndScrollVert.EnableScrollBar(m_nVertScrollTotal <= 0 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
    }
    else
        m_wndScrollVert.EnableScrollBar(ESB_DISABLE_BOTH);
    return TRUE;
}

// A group without a name has no caption and takes no height. Otherwise the height is that of the
// bold text plus the vertical offset, but not less than the minimum.
int CRAZPTasksPane::GroupCaptionHeight(CDC& dc, CRAZPTasksPaneGroup* pGroup) const
{
    if (pGroup->m_strName.IsEmpty())
        return 0;
    int nVertOffset = GetGroupCaptionVertOffset();
    int nMin = GetGroupCaptionHeight();
    if (IsToolBox())
    {
        // A toolbox needs at least 5 pixels around the text and, when m_nGroupCaptionHeight is -1,
        // a caption of at least 18. Text of 13 pixels gives 18, text of 16 gives 21.
        nVertOffset = std::max(nVertOffset, 5);
        if (m_nGroupCaptionHeight == -1)
            nMin = 18;
    }
    return std::max(TextHeight(dc, &g_razpGlobalData.fontBold, pGroup->m_strName) + nVertOffset, nMin);
}

// Moves the page's last group to the bottom edge when it is marked for that and has a visible
// task. It applies only when nothing scrolls, because only then is there spare room below. It must
// run after the rectangles are stored and before PlaceTaskWindows, which moves the windows to
// those rectangles.
void CRAZPTasksPane::MoveBottomGroupDown(CRAZPTasksPaneGroup* pLastGroup, int nBottom)
{
    if (pLastGroup != NULL && pLastGroup->m_bIsBottom && !pLastGroup->m_lstTasks.IsEmpty() &&
        m_nVertScrollTotal == 0)
    {
        BOOL bAnyVisible = FALSE;
        for (POSITION posTask = pLastGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
            bAnyVisible |= ((CRAZPTasksPaneTask*)pLastGroup->m_lstTasks.GetNext(posTask))->m_bVisible;
        const int dy = nBottom - pLastGroup->m_rectGroup.bottom;
        // A distance of zero or less means the group already reaches the bottom; moving it then
        // would push it over the groups above.
        if (bAnyVisible && dy > 0)
        {
            pLastGroup->m_rect.OffsetRect(0, dy);
            pLastGroup->m_rectGroup.OffsetRect(0, dy);
            for (POSITION posTask = pLastGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
            {
                CRAZPTasksPaneTask* pTask = (CRAZPTasksPaneTask*)pLastGroup->m_lstTasks.GetNext(posTask);
                if (pTask->m_bVisible)
                    pTask->m_rect.OffsetRect(0, dy);
            }
        }
    }
}

// Brings the child windows in line with the stored rectangles. A handle whose window no longer
// exists is skipped. Windows of a collapsed group are hidden, except while that group is being
// animated, so they stay on view as the area closes over them.
void CRAZPTasksPane::PlaceTaskWindows(CRAZPTasksPanePage* pActivePage)
{
    ForEachTaskOfPage(pActivePage, [this](CRAZPTasksPaneGroup* pGroup, CRAZPTasksPaneTask* pTask) {
        if (pTask->m_hwndTask == NULL || !::IsWindow(pTask->m_hwndTask))
            return;
        const BOOL bShow = pTask->m_bVisible && (!pGroup->m_bIsCollapsed || pGroup == m_pAnimatedGroup) &&
                           !pTask->m_rect.IsRectEmpty();
        if (bShow)
        {
            ::SetWindowPos(pTask->m_hwndTask, NULL, pTask->m_rect.left, pTask->m_rect.top, pTask->m_rect.Width(),
                           pTask->m_rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            ::ShowWindow(pTask->m_hwndTask, SW_SHOWNOACTIVATE);
        }
        else
            ::ShowWindow(pTask->m_hwndTask, SW_HIDE);
    });
}

// A collapsed group: an empty tasks area under its caption, and no room
// for its links.
void CRAZPTasksPane::CollapseGroupRects(CRAZPTasksPaneGroup* pGroup, const CRect& R, int y)
{
    // The area has zero height, so painting skips it, and a later expansion animation starts from
    // that height. Emptying the link rectangles keeps TaskHitTest from finding tasks that are not
    // on view. Window tasks keep theirs, as PlaceTaskWindows hides them by the collapsed flag.
    pGroup->m_rectGroup.SetRect(R.left, y - 1, R.right, y - 1);
    for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
    {
        CRAZPTasksPaneTask* pTask = (CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetNext(posTask);
        if (pTask->m_hwndTask == NULL)
            pTask->m_rect.SetRectEmpty();
    }
}

// The height of a link task inside the area R: its text in the underlined
// font (wrapped beside the icon when wrapping is on), at least the icon's
// height, at least 10 for a separator.
int CRAZPTasksPane::TaskLinkHeight(CDC& dc, const CRAZPTasksPaneTask* pTask, const CRect& R) const
{
    // A task without a command is a label and has its own wrapping switch.
    const BOOL bWrap = pTask->m_uiCommandID != 0 ? m_bWrapTasks : m_bWrapLabels;
    int h;
    if (!bWrap)
        h = TextHeight(dc, &g_razpGlobalData.fontUnderline, pTask->m_strName);
    else
    {
        const int nTaskHorz = GetTasksHorzOffset();
        // The text gets the width left after the margins and the icon. With R from 8 to 192, a
        // margin of 6, an icon of 16 and an icon offset of 4, it runs from 34 to 186, so it wraps
        // at 152 pixels.
        CRect rectText(R.left + nTaskHorz + m_nTaskIconsCX + GetTasksIconHorzOffset(), 0, R.right - nTaskHorz, 0);
        CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontUnderline);
        h = dc.DrawText(pTask->m_strName, rectText, DT_CALCRECT | DT_WORDBREAK);
        dc.SelectObject(pOld);
    }
    h = std::max(h, m_nTaskIconsCY);
    if (pTask->m_bIsSeparator)
        h = std::max(h, 10);
    return h;
}

// Walks the active page's groups from top to bottom with a running y and gives each caption, task
// and group its place. With bCalcOnly no rectangle is stored and no window moves, but the row
// height and m_nHiddenHeight are still updated. The result is the unscrolled bottom of the
// content, or 0 when there is nothing to lay out; in that case the old rectangles stay as they
// were.
int CRAZPTasksPane::RepositionTasks(BOOL bCalcOnly)
{
    if (g_razpGlobalData.bIsRemoteSession)
        m_bAnimationEnabled = FALSE;
    if (GetSafeHwnd() == NULL || m_lstTaskGroups.IsEmpty() || m_rectTasks.IsRectEmpty() || m_rectTasks.top < 0)
        return 0;

    CRect R = m_rectTasks;
    R.DeflateRect(GetHorzMargin(), GetVertMargin());

    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&m_fontBold);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    // A row is as high as a line of the bold font or as an icon, whichever is taller. All
    // scrolling and the animation move by this unit.
    m_nRowHeight = std::max((int)tm.tmHeight, m_nTaskIconsCY);

    // Scrolled rows are taken off the starting point, so every rectangle is stored in the
    // coordinates seen on screen and tasks above the view get positions above the tasks area.
    int y = R.top - m_nVertScrollOffset * m_nRowHeight;
    m_nHiddenHeight = 0;

    CRAZPTasksPanePage* pActivePage = GetPage(GetActivePage());
    const CSize sizeBorder = GetGroupBorderSize();
    const int nTaskSpacing = GetTasksIconVertOffset();
    const int nTaskHorz = GetTasksHorzOffset();
    const int nGroupSpacing = GetGroupVertOffset();
    const BOOL bToolBox = IsToolBox();
    CRAZPTasksPaneGroup* pLastGroup = NULL;
    std::vector<std::pair<HWND, int>> scrollOffsets;

    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
    {
        CRAZPTasksPaneGroup* pGroup = (CRAZPTasksPaneGroup*)m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_pPage != pActivePage)
            continue;
        // The loop leaves the last group of the active page here, the only one MoveBottomGroupDown
        // may move.
        pLastGroup = pGroup;

        // 1. Caption.
        const int C = GroupCaptionHeight(dc, pGroup);
        // 2. A tall icon pushes the caption down.
        if (pGroup->m_hIcon != NULL && pGroup->m_sizeIcon.cx < R.Width() - C && pGroup->m_sizeIcon.cy > C)
            y += pGroup->m_sizeIcon.cy - C;
        // 3.
        if (!bCalcOnly)
            pGroup->m_rect.SetRect(R.left, y, R.right, y + C);
        y += C;
        // Marks the top of the tasks area, both for the group rectangle and for the animation cut
        // below.
        const int yTasks = y;

        // 4. Collapsed.
        dc.SelectObject(CFont::FromHandle(GetPaneFont()));
        // Once a closing group's height has reached zero or less it no longer counts as animated
        // and is laid out as collapsed at once, although the timer may still have a tick to go.
        const BOOL bAnimated = pGroup == m_pAnimatedGroup && m_sizeAnim_cy > 0;
        // The collapsed flag takes effect only for a named group in a pane that allows collapsing.
        // A group without a caption would give the user nothing to click to open it again.
        if (pGroup->m_bIsCollapsed && !pGroup->m_strName.IsEmpty() && m_bCanCollapse && !bAnimated)
        {
            if (!bCalcOnly)
                CollapseGroupRects(pGroup, R, y);
            y += nGroupSpacing;
            continue;
        }

        // 5-7. Tasks.
        BOOL bGapBefore = TRUE;
        const BOOL bCut = pGroup == m_pAnimatedGroup && m_bAnimationEnabled;
        // The lowest y the animated group may reach in this step: its top plus the height
        // currently allowed.
        const int yCut = yTasks + m_sizeAnim_cy;
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
        {
            CRAZPTasksPaneTask* pTask = (CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetNext(posTask);
            CRect rectTask(0, 0, 0, 0);
            if (pTask->m_hwndTask == NULL)
            {
                if (pTask->m_bVisible)
                {
                    if (bGapBefore)
                        y += nTaskSpacing;
                    const int h = TaskLinkHeight(dc, pTask, R);
                    rectTask.SetRect(R.left + nTaskHorz, y, std::max(R.left + nTaskHorz, R.right - nTaskHorz), y + h);
                    y += h + nTaskSpacing;
                    bGapBefore = FALSE;
                }
            }
            else
            {
                if (bGapBefore && pTask->m_bVisible)
                    y += m_bOffsetCustomControls ? nTaskSpacing : sizeBorder.cy;
                const int nHorz = m_bOffsetCustomControls ? nTaskHorz : sizeBorder.cx;
                rectTask.SetRect(R.left + nHorz, y, std::max(R.left + nHorz, R.right - nHorz),
                                 y + pTask->m_nWindowHeight);
                // A child window is not held back by the clip region used for painting, so its
                // rectangle is cut to the tasks area here, or it would cover the toolbar or a
                // scroll button. With the area starting at 26 and a window from -14 to 86, it is
                // shown from 27 to 86 and the 41 pixels cut off become its scroll offset.
                const int nTop = std::max((int)rectTask.top, (int)m_rectTasks.top + 1);
                const int nBottom = std::min((int)rectTask.bottom, (int)m_rectTasks.bottom);
                const int nCutTop = nTop - rectTask.top;
                CRect rectShown(rectTask.left, nTop, rectTask.right, std::max(nTop, nBottom));
                // The window learns how far it is scrolled once it has its
                // new size (a resize makes a toolbox page start at its top).
                if (bToolBox && !bCalcOnly)
                    scrollOffsets.push_back(std::make_pair(pTask->m_hwndTask, rectShown.IsRectEmpty() ? 0 : nCutTop));
                rectTask = rectShown;
                if (pTask->m_bVisible)
                {
                    // The full window height is added, not the part on view, so the content height
                    // stays the same at every scroll position.
                    y += pTask->m_nWindowHeight + (m_bOffsetCustomControls ? nTaskSpacing : sizeBorder.cy);
                    bGapBefore = TRUE;
                }
            }
            // 9. The animation cuts the tasks area.
            if (bCut && y > yCut)
            {
                // The overrun is summed and y set back for each task. With a cut at 130, a task at
                // 120 that moves y to 138 hides 8 and ends at 129. The next one starts at 130,
                // hides its whole 18, and its rectangle becomes empty. OnTimer uses the sum to
                // estimate the group's full height.
                m_nHiddenHeight += y - yCut;
                y = yCut;
                rectTask.bottom = std::min((int)rectTask.bottom, yCut - 1);
                if (rectTask.bottom <= rectTask.top)
                    rectTask.SetRectEmpty();
            }
            if (!bCalcOnly)
                pTask->m_rect = rectTask;
        }
        // 8.
        if (!bCalcOnly)
            pGroup->m_rectGroup.SetRect(R.left, yTasks, R.right, y);
        // The last group adds this spacing too; the return value takes it off again.
        y += nGroupSpacing;
    }
    dc.SelectObject(pOldFont);

    if (!bCalcOnly)
    {
        // The sequence is fixed: the bottom group moves first, then the windows follow the final
        // rectangles, and the scroll offsets are sent last.
        MoveBottomGroupDown(pLastGroup, R.bottom);
        PlaceTaskWindows(pActivePage);
        for (const auto& offset : scrollOffsets)
            SetTaskWindowScrollOffset(offset.first, offset.second);
    }
    // Undoes the scroll shift and adds the bottom margin. With R.top 34, a caption of 22, tasks of
    // 100 and a spacing of 12, an unscrolled y ends at 168; less 12 and plus a margin of 8 the
    // result is 164.
    return y + m_nVertScrollOffset * m_nRowHeight - nGroupSpacing + GetVertMargin();
}

// ---------------------------------------------------------------------------
// Hit tests
// ---------------------------------------------------------------------------

CRAZPTasksPaneTask* CRAZPTasksPane::TaskHitTest(CPoint pt) const
{
    // Link rectangles are not cut to the tasks area, so a half scrolled task may reach under the
    // toolbar or a button. This check keeps clicks there from reaching it.
    if (!m_rectTasks.PtInRect(pt))
        return NULL;
    CRAZPTasksPaneTask* pFound = NULL;
    ForEachTaskOfPage(GetPage(GetActivePage()), [&](CRAZPTasksPaneGroup*, CRAZPTasksPaneTask* pTask) {
        // Labels, which have no command, are not hit. Disabled tasks are, so callers must test
        // m_bEnabled themselves. The walk does not stop early, hence the check that keeps the
        // first match.
        if (pFound == NULL && pTask->m_bVisible && pTask->m_uiCommandID != 0 && pTask->m_rect.PtInRect(pt))
            pFound = pTask;
    });
    return pFound;
}

CRAZPTasksPaneGroup* CRAZPTasksPane::GroupCaptionHitTest(CPoint pt) const
{
    // When collapsing is off no caption is ever reported, which also keeps captions from becoming
    // hot or being clicked.
    if (!m_bCanCollapse || !m_rectTasks.PtInRect(pt))
        return NULL;
    CRAZPTasksPanePage* pActivePage = GetPage(GetActivePage());
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
    {
        CRAZPTasksPaneGroup* pGroup = (CRAZPTasksPaneGroup*)m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_pPage == pActivePage && pGroup->m_rect.PtInRect(pt))
            return pGroup;
    }
    return NULL;
}

// Counts the groups of all pages in list order, not just those of the active page; the result is
// the group number handed to OnClickTask. A group that is not in the list gives -1.
int CRAZPTasksPane::LayoutIndexOfGroup(CRAZPTasksPaneGroup* pGroup) const
{
    int i = 0;
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL; i++)
        if (m_lstTaskGroups.GetNext(pos) == pGroup)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Painting
// ---------------------------------------------------------------------------

BOOL CRAZPTasksPane::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without drawing. OnPaint fills the whole area itself, and a
    // separate erase would flicker.
    return TRUE;
}

void CRAZPTasksPane::OnPaint()
{
    CPaintDC dcPaint(this);
    CRAZPMemDC memDC(dcPaint, this);
    CDC& dc = memDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rect = rectClient;
    if (IsToolBox())
        rect.DeflateRect(1, 1);
    OnDrawTasks(&dc, rect);
    // Drawn last, so the border lies over anything painted at the edge.
    if (IsToolBox())
        CRAZPVisualManager::GetInstance()->DrawTasksPaneBorder(&dc, rectClient);
}

void CRAZPTasksPane::OnFillBackground(CDC* pDC, CRect rectFill)
{
    CRAZPVisualManager::GetInstance()->FillTasksPaneBackground(pDC, rectFill);
}

void CRAZPTasksPane::OnDrawTasks(CDC* pDC, CRect)
{
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();
    CRect rectFill = m_rectTasks;
    // The fill starts at the scrolled top of the content instead of the top of the view, so a
    // background that varies from top to bottom moves along with the tasks.
    rectFill.top -= m_nVertScrollOffset * m_nRowHeight;
    OnFillBackground(pDC, rectFill);
    // Some of the area below the last group may stay outside the tasks
    // rectangle (scroll buttons): fill the whole client area as well.
    {
        CRect rectClient;
        GetClientRect(rectClient);
        if (IsToolBox())
            rectClient.DeflateRect(1, 1);
        CRgn rgnOutside;
        rgnOutside.CreateRectRgnIndirect(rectClient);
        CRgn rgnTasks;
        rgnTasks.CreateRectRgnIndirect(m_rectTasks);
        // The second fill is clipped to the client area without the tasks rectangle, so it cannot
        // paint over the first. SelectClipRgn works on a copy, which lets the region objects go
        // out of scope here.
        rgnOutside.CombineRgn(&rgnOutside, &rgnTasks, RGN_DIFF);
        pDC->SelectClipRgn(&rgnOutside);
        OnFillBackground(pDC, rectClient);
        pDC->SelectClipRgn(NULL);
    }

    CRgn rgnClip;
    rgnClip.CreateRectRgnIndirect(m_rectTasks);
    pDC->SelectClipRgn(&rgnClip);

    const CSize sizeBorder = GetGroupBorderSize();
    CImageList* pIcons = m_lstIcons.GetSafeHandle() != NULL ? &m_lstIcons : NULL;
    CRAZPTasksPanePage* pActivePage = GetPage(GetActivePage());
    for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
    {
        CRAZPTasksPaneGroup* pGroup = (CRAZPTasksPaneGroup*)m_lstTaskGroups.GetNext(pos);
        if (pGroup->m_pPage != pActivePage)
            continue;
        // An animated group is drawn as open even with its collapsed flag set, so its tasks stay
        // visible while the area closes.
        const BOOL bCollapsed = pGroup->m_bIsCollapsed && !pGroup->m_strName.IsEmpty() && m_bCanCollapse &&
                                pGroup != m_pAnimatedGroup;
        if (bCollapsed)
        {
            if (!pGroup->m_rect.IsRectEmpty())
                pVM->DrawTasksPaneGroupCaption(pDC, pGroup, pGroup == m_pHotGroupCaption, FALSE, m_bCanCollapse);
            continue;
        }
        // The painting order builds up layers: background, caption, border, then tasks. A
        // background drawn later would wipe out what lies on it.
        if (!pGroup->m_rectGroup.IsRectEmpty())
            pVM->FillTasksPaneGroupBackground(pDC, pGroup->m_rectGroup, pGroup);
        if (!pGroup->m_rect.IsRectEmpty())
            pVM->DrawTasksPaneGroupCaption(pDC, pGroup, pGroup == m_pHotGroupCaption, FALSE, m_bCanCollapse);
        if (pGroup->m_rectGroup.IsRectEmpty())
            continue;
        if (sizeBorder != CSize(0, 0))
            pVM->DrawTasksPaneGroupBorder(pDC, pGroup->m_rectGroup, pGroup->m_bIsSpecial, pGroup->m_strName.IsEmpty());
        for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
        {
            CRAZPTasksPaneTask* pTask = (CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetNext(posTask);
            if (!pTask->m_bVisible || pTask->m_hwndTask != NULL || pTask->m_rect.IsRectEmpty())
                continue;
            CRgn rgnTask;
            // Each task is clipped to its own rectangle as well as to the tasks area. This cuts
            // off text when the animation has shortened the rectangle.
            CRect rectTaskClip = pTask->m_rect;
            rectTaskClip.IntersectRect(rectTaskClip, m_rectTasks);
            rgnTask.CreateRectRgnIndirect(rectTaskClip);
            pDC->SelectClipRgn(&rgnTask);
            pVM->DrawTasksPaneTask(pDC, pTask, pIcons, pTask == m_pHotTask, FALSE);
            pDC->SelectClipRgn(&rgnClip);
        }
    }
    pDC->SelectClipRgn(NULL);

    if (IsNavigationToolbarShown() && m_wndToolBar.GetSafeHwnd() != NULL)
    {
        m_wndToolBar.Invalidate();
        m_wndToolBar.UpdateWindow();
    }

    if (m_bUseScrollButtons)
    {
        // The buttons lie outside m_rectTasks, so they are drawn once its clip region is gone. The
        // conditions match those RecalcPaneLayout uses to place them, and the sign of
        // m_iScrollMode decides which one is drawn hot.
        if (m_nVertScrollOffset > 0 && !m_rectScrollUp.IsRectEmpty())
            pVM->DrawTasksPaneScrollButton(pDC, m_rectScrollUp, 1, 7, m_iScrollMode < 0);
        if (m_nVertScrollTotal - m_nVertScrollPage >= m_nVertScrollOffset && m_nVertScrollTotal > 0 &&
            !m_rectScrollDn.IsRectEmpty())
            pVM->DrawTasksPaneScrollButton(pDC, m_rectScrollDn, 0, 0, m_iScrollMode > 0);
    }
}

// ---------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------

void CRAZPTasksPane::ScrollTo(int nPos)
{
    // Callers may pass any row number. With total 24 and page 9, both SB_BOTTOM's 24 and a page
    // too far end at 16, and a negative value ends at 0. If the clamped position is the current
    // one, nothing is laid out or repainted.
    nPos = std::max(0, std::min(nPos, m_nVertScrollTotal - m_nVertScrollPage + 1));
    if (nPos == m_nVertScrollOffset)
        return;
    m_nVertScrollOffset = nPos;
    if (m_wndScrollVert.GetSafeHwnd() != NULL && !m_bUseScrollButtons)
        m_wndScrollVert.SetScrollPos(nPos, TRUE);
    // The new offset must be stored before this call, because it decides which scroll buttons
    // appear and so how large the tasks area is.
    RecalcPaneLayout();
    RepositionTasks(FALSE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CRAZPTasksPane::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    // Positions are in rows, so one line is one row and a thumb position can be used directly.
    // Codes that do not move the view, such as the end of scrolling, return early.
    int nNew = m_nVertScrollOffset;
    switch (nSBCode)
    {
    case SB_LINEUP: nNew--; break;
    case SB_LINEDOWN: nNew++; break;
    case SB_PAGEUP: nNew -= m_nVertScrollPage; break;
    case SB_PAGEDOWN: nNew += m_nVertScrollPage; break;
    case SB_TOP: nNew = 0; break;
    case SB_BOTTOM: nNew = m_nVertScrollTotal; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nNew = (int)nPos; break;
    default: return;
    }
    ScrollTo(nNew);
}

BOOL CRAZPTasksPane::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // An open popup menu keeps the wheel from scrolling the pane behind it.
    if (g_pActivePopupMenu != NULL)
        return TRUE;
    if (m_nVertScrollTotal > 0 && zDelta != 0)
    {
        const int nAbs = zDelta < 0 ? -zDelta : zDelta;
        // Rounds up to whole notches of 120, so a fine wheel that reports 30 still moves one row,
        // 120 moves one and 240 moves two.
        const int nSteps = (nAbs + 119) / 120;
        for (int i = 0; i < nSteps; i++)
        {
            OnVScroll(zDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, NULL);
            RedrawWindow(NULL, NULL, RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    }
    (void)nFlags;
    (void)pt;
    return (BOOL)Default();
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------

void CRAZPTasksPane::RedrawTask(CRAZPTasksPaneTask* pTask)
{
    // Only marks the rectangle for painting. Callers follow with UpdateWindow when the change must
    // show at once, and may pass NULL when there is no such item.
    if (pTask != NULL)
        InvalidateRect(pTask->m_rect);
}

void CRAZPTasksPane::RedrawGroupCaption(CRAZPTasksPaneGroup* pGroup)
{
    if (pGroup != NULL)
        InvalidateRect(pGroup->m_rect);
}

void CRAZPTasksPane::SendIdlePrompt()
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    // Posted, as every prompt of the pane.
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        pOwner->PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

void CRAZPTasksPane::OnMouseMove(UINT nFlags, CPoint point)
{
    CRAZPSenderGuard guard(this);
    CRAZPRecurringNotice recurring(guard);  // each move goes on to the base's handling
    if (!RAZPNotify(guard, [&] { CRAZPDockingControlBar::OnMouseMove(nFlags, point); }))
        return;

    if (m_bUseScrollButtons)
    {
        const int nOldMode = m_iScrollMode;
        // A button counts as under the mouse only while it can still scroll. While the mode is
        // set, the timer does the scrolling and the method returns before any caption or task can
        // become hot.
        if (m_rectScrollUp.PtInRect(point) && m_nVertScrollOffset > 0)
            m_iScrollMode = -1;
        else if (m_rectScrollDn.PtInRect(point) &&
                 !(m_nVertScrollTotal - m_nVertScrollPage < m_nVertScrollOffset || m_nVertScrollTotal <= 0))
            m_iScrollMode = 1;
        else
            m_iScrollMode = 0;
        if (m_iScrollMode != nOldMode)
        {
            InvalidateRect(m_rectScrollUp);
            InvalidateRect(m_rectScrollDn);
        }
        if (m_iScrollMode != 0)
        {
            // Setting a timer with the same id restarts it, so repeated moves over the button do
            // not pile up timers.
            SetTimer(kScrollTimer, kScrollPeriod, NULL);
            return;
        }
    }

    CRAZPTasksPaneGroup* pGroup = GroupCaptionHitTest(point);
    CRAZPTasksPaneTask* pTask = TaskHitTest(point);
    // Most moves stay over the same item, and those end here without repainting or sending a
    // prompt.
    if (pGroup == m_pHotGroupCaption && pTask == m_pHotTask)
        return;

    if (pTask != NULL && pGroup == NULL)
    {
        // A disabled task does not become hot; the status line just goes back to the idle message.
        if (!pTask->m_bEnabled)
        {
            SendIdlePrompt();
            return;
        }
        // FALSE means another window holds the mouse capture, and then nothing in the pane may
        // become hot.
        if (!ClearHotItems())
            return;
        m_pHotTask = pTask;
        RedrawTask(pTask);
        if (pTask->m_uiCommandID != 0)
        {
            // The prompt is the program's hook; it follows the hot task.
            CRAZPSenderGuard guard(this);
            CRAZPRecurringNotice recurringPrompt(guard);
            if (!RAZPNotify(guard, [&] { ShowCommandPrompt(pTask->m_uiCommandID); }))
                return;
        }
        UpdateWindow();
        return;
    }
    if (pGroup == NULL)
    {
        RedrawGroupCaption(m_pHotGroupCaption);
        RedrawTask(m_pHotTask);
        m_pHotGroupCaption = NULL;
        m_pHotTask = NULL;
        // The capture is given up once nothing is hot, but kept while a press waits for its
        // release or the caption is being dragged, since the release might otherwise go to another
        // window.
        if (m_pClickedTask == NULL && m_pClickedGroupCaption == NULL && ::GetCapture() == m_hWnd &&
            !IsCaptionDragging())
            ReleaseCapture();
        SendIdlePrompt();
        UpdateWindow();
        return;
    }
    if (!ClearHotItems())
        return;
    m_pHotGroupCaption = pGroup;
    RedrawGroupCaption(pGroup);
    UpdateWindow();
}

BOOL CRAZPTasksPane::ClearHotItems()
{
    // The mouse is captured when something becomes hot after nothing was,
    // unless another window holds the capture.
    if (m_pHotTask == NULL && m_pHotGroupCaption == NULL)
    {
        if (::GetCapture() != NULL && ::GetCapture() != m_hWnd)
            return FALSE;
        // With the capture the pane keeps receiving moves after the mouse has left it. OnMouseMove
        // needs such a move to find nothing under the mouse and remove the highlight.
        SetCapture();
    }
    RedrawTask(m_pHotTask);
    RedrawGroupCaption(m_pHotGroupCaption);
    m_pHotTask = NULL;
    m_pHotGroupCaption = NULL;
    return TRUE;
}

void CRAZPTasksPane::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Only remembers what was pressed. OnLButtonUp acts if the release lands on the same item, so
    // dragging off a task before letting go cancels the click. These pointers must not outlive
    // their group or task.
    m_pClickedGroupCaption = GroupCaptionHitTest(point);
    m_pClickedTask = TaskHitTest(point);
    CRect rectClient;
    GetClientRect(rectClient);
    // Presses on the toolbar strip or outside the client area go to the base class; presses on the
    // tasks stay here.
    if (!rectClient.PtInRect(point) || m_rectToolbar.PtInRect(point))
    {
        CRAZPDockingControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    if (IsToolBox())
        SetFocus();
}

void CRAZPTasksPane::OnLButtonUp(UINT nFlags, CPoint point)
{
    CRAZPDockingControlBar::OnLButtonUp(nFlags, point);
    // The base class handling may have destroyed the window, so the handle is tested before any
    // other call on it.
    if (GetSafeHwnd() == NULL)
        return;
    if (m_pHotTask == NULL && m_pClickedTask == NULL && m_pHotGroupCaption == NULL &&
        m_pClickedGroupCaption == NULL)
        return;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();

    CRAZPTasksPaneGroup* pHotGroup = m_pHotGroupCaption;
    if (pHotGroup != NULL && pHotGroup->m_rect.PtInRect(point) && pHotGroup == m_pClickedGroupCaption)
    {
        m_pClickedGroupCaption = NULL;
        pHotGroup->m_bIsCollapsed = !pHotGroup->m_bIsCollapsed;
        if (m_bAnimationEnabled && !g_razpGlobalData.bIsRemoteSession)
        {
            // The animation starts from the group's present height: the full tasks area when
            // closing, or zero when opening, because a collapsed group's rectangle is empty. Group
            // and size must be set before the layout below, or the group would jump straight to
            // its final state for one frame.
            m_pAnimatedGroup = pHotGroup;
            m_sizeAnim_cx = pHotGroup->m_rectGroup.Width();
            m_sizeAnim_cy = pHotGroup->m_rectGroup.Height();
            SetTimer(kAnimationTimer, kAnimationPeriod, NULL);
            m_nLastAnimTime = clock();
        }
        RecalcPaneLayout();
        RepositionTasks(FALSE);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // The groups have moved under a mouse that did not, so a move is sent to find out what
        // lies under it now.
        SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
        return;
    }

    // The pointers are copied before the members are cleared, so the pressed and hot state is
    // already reset when OnClickTask runs.
    CRAZPTasksPaneTask* pHotTask = m_pHotTask;
    CRAZPTasksPaneTask* pClicked = m_pClickedTask;
    RedrawGroupCaption(m_pHotGroupCaption);
    RedrawTask(m_pHotTask);
    m_pClickedTask = NULL;
    m_pHotTask = NULL;
    m_pClickedGroupCaption = NULL;
    if (pHotTask != NULL && pHotTask == pClicked && pHotTask->m_rect.PtInRect(point))
    {
        CRAZPTasksPaneGroup* pGroup = pHotTask->m_pGroup;
        const int nGroup = LayoutIndexOfGroup(pGroup);
        // The position within the group counts hidden tasks as well, so it is an index into the
        // task list, not into what is seen on screen.
        int nTask = 0;
        for (POSITION pos = pGroup->m_lstTasks.GetHeadPosition(); pos != NULL; nTask++)
            if (pGroup->m_lstTasks.GetNext(pos) == pHotTask)
                break;
        // last act: the task's click ends the release
        OnClickTask(nGroup, nTask, pHotTask->m_uiCommandID, pHotTask->m_dwUserData);
    }
}

void CRAZPTasksPane::OnCancelMode()
{
    // Drops both the hot and the pressed items, so a button release that arrives after the cancel
    // cannot trigger a click.
    CRAZPDockingControlBar::OnCancelMode();
    RedrawTask(m_pHotTask);
    RedrawTask(m_pClickedTask);
    RedrawGroupCaption(m_pHotGroupCaption);
    RedrawGroupCaption(m_pClickedGroupCaption);
    m_pHotTask = m_pClickedTask = NULL;
    m_pHotGroupCaption = m_pClickedGroupCaption = NULL;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
}

BOOL CRAZPTasksPane::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // present state: the cursor's shape is for where it is now
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    CRAZPTasksPaneTask* pTask = TaskHitTest(pt);
    // A pressed item keeps the hand cursor even when the mouse has moved off it. Otherwise the
    // cursor depends on the task or caption under the mouse, and disabled tasks do not get the
    // hand.
    const BOOL bHand = (m_pClickedTask != NULL && m_pClickedTask->m_bEnabled) ||
                       (pTask != NULL && pTask->m_bEnabled) ||
                       (m_bCanCollapse && (m_pClickedGroupCaption != NULL || GroupCaptionHitTest(pt) != NULL));
    if (bHand && g_razpGlobalData.hcurHand != NULL)
    {
        ::SetCursor(g_razpGlobalData.hcurHand);
        return TRUE;
    }
    (void)pWnd;
    (void)nHitTest;
    (void)message;
    return (BOOL)Default();
}

// ---------------------------------------------------------------------------
// Timers: the collapse animation and the scroll buttons
// ---------------------------------------------------------------------------

void CRAZPTasksPane::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kScrollTimer)
    {
        // present state: the timer scrolls while the mouse rests on a button
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // The offset is changed without a check, and RecalcPaneLayout clamps it. When the end is
        // reached the button's rectangle becomes empty, so the next tick finds no button under the
        // mouse and stops the timer.
        if (m_rectScrollUp.PtInRect(pt) && m_iScrollMode < 0)
            m_nVertScrollOffset--;
        else if (m_rectScrollDn.PtInRect(pt) && m_iScrollMode > 0)
            m_nVertScrollOffset++;
        else
        {
            KillTimer(kScrollTimer);
            m_iScrollMode = 0;
            InvalidateRect(m_rectScrollUp);
            InvalidateRect(m_rectScrollDn);
            UpdateWindow();
            return;
        }
        RecalcPaneLayout();
        RepositionTasks(FALSE);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return;
    }
    if (nIDEvent != kAnimationTimer)
    {
        CRAZPDockingControlBar::OnTimer(nIDEvent);
        return;
    }
    // Ends the animation when there is no group to work on or no row height, which is the divisor
    // below.
    if (m_pAnimatedGroup == NULL || m_nRowHeight == 0)
    {
        KillTimer(kAnimationTimer);
        m_pAnimatedGroup = NULL;
        return;
    }
    const clock_t nNow = clock();
    // Steps follow the time that has really passed, rounded to whole periods, so late ticks do not
    // slow the animation down: 80 ms gives 3 steps, while less than 15 ms gives none.
    int nSteps = (int)(ElapsedMs(m_nLastAnimTime, nNow) / (double)kAnimationPeriod + 0.5);
    const int nRows = (int)((m_sizeAnim_cy + m_nHiddenHeight) / (double)m_nRowHeight + 0.5);
    // Tall groups move faster so that they do not take much longer than short ones. With 27 rows a
    // single step becomes 1 * 27 / 9 + 1 = 4 rows, and the whole group takes about 7 ticks.
    if (nRows > 9)
        nSteps = nSteps * nRows / 9 + 1;

    // The group is used again at each tick, so m_pAnimatedGroup must not outlive the group it
    // points to.
    CRAZPTasksPaneGroup* pGroup = m_pAnimatedGroup;
    const int nOldCaptionTop = pGroup->m_rect.top;
    if (pGroup->m_bIsCollapsed)
        m_sizeAnim_cy -= m_nRowHeight * nSteps;
    else
        m_sizeAnim_cy += m_nRowHeight * nSteps;

    CRect rectUpdate(m_rectTasks.left, pGroup->m_rect.top - 1, m_rectTasks.right, pGroup->m_rectGroup.bottom);
    RedrawWindow(rectUpdate, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    RepositionTasks(FALSE);
    // Everything below the caption shifts when the tasks area changes height, so the strip down to
    // the bottom of the pane is marked for painting.
    rectUpdate.SetRect(m_rectTasks.left, std::max(nOldCaptionTop, (int)pGroup->m_rect.top) - 1, m_rectTasks.right,
                       m_rectTasks.bottom);
    RedrawWindow(rectUpdate, NULL, RDW_INVALIDATE | RDW_ERASE);

    // Closing ends when the allowed height drops below zero. Opening ends when the tasks need less
    // than is allowed: with 100 pixels of tasks and rows of 16, the height 96 still cuts and 112
    // finishes.
    const BOOL bDone = pGroup->m_bIsCollapsed ? m_sizeAnim_cy < 0
                                              : pGroup->m_rectGroup.Height() < m_sizeAnim_cy;
    if (bDone)
    {
        // The animated group is cleared before the last layout. That pass then runs without a cut
        // and treats a closed group as collapsed, which also hides its windows.
        m_pAnimatedGroup = NULL;
        m_sizeAnim_cx = m_sizeAnim_cy = 0;
        KillTimer(kAnimationTimer);
        RecalcPaneLayout();
        RepositionTasks(FALSE);
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    m_nLastAnimTime = nNow;
}

// ---------------------------------------------------------------------------
// Size and settings
// ---------------------------------------------------------------------------

void CRAZPTasksPane::OnSize(UINT nType, int cx, int cy)
{
    // The base class gets the size first. If RAZPNotify returns false, the pane is not laid out or
    // repainted.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { CRAZPDockingControlBar::OnSize(nType, cx, cy); }))
        return;
    RecalcPaneLayout();
    RepositionTasks(FALSE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CRAZPTasksPane::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    // Calls CWnd directly, past the docking bar's own class. The layout is then repeated because
    // system metrics may have changed; RecalcPaneLayout reads the scroll bar width anew each time
    // it shows the bar.
    CWnd::OnSettingChange(uFlags, lpszSection);
    RecalcPaneLayout();
    RepositionTasks(FALSE);
}
