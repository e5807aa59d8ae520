// Dock-bar row (see RAZPDockBarRow.h).
#include "RAZPDockBarRow.h"
#include "RAZPControlBar.h"
#include "RAZPDockBar.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalData.h"
#include "RAZPAutoHideButton.h"
#include "RAZPVisualManager.h"
#include "RAZPNotify.h"
#include <utility>
#include <vector>

// Keeps the bars of one dock-bar row in order along the row and fits them into its length. Most
// changes of layout go through RunModel: LoadModel copies the bars' screen extents into a
// RAZPRowModel, a RAZPRow function changes the model, and ApplyModel moves the windows, reorders
// the list and then tells stretched bars. The row does not own its bars, and it asks the parent
// dock bar to change its thickness, to show or hide it, or to remove it. Bar handlers run during
// these steps and can destroy bars or the row itself, so code that goes on afterwards must first
// check the guards or the returned BOOL.
IMPLEMENT_DYNAMIC(CRAZPDockBarRow, CObject)

namespace {
// SWP_NOSIZE is absent on purpose of use: moves with these flags pass width and height too, so one
// call can both shift and stretch a bar.
const UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE;
}

// The alignment is read from the dock bar once, here, and later moves use this copy. The 10 given
// to the list is its allocation block size, not a limit on bars. The constructor does not enter
// the row in the dock bar's list.
CRAZPDockBarRow::CRAZPDockBarRow(CRAZPDockBar* pParent, int nOffset, int nHeight)
    : m_bIncludeHidden(FALSE), m_bVisible(TRUE), m_nRowHeight(nHeight), m_nRowOffset(nOffset),
      m_lstControlBars(10), m_dwRowAlignment(pParent != NULL ? pParent->GetCurrentAlignment() : 0),
      m_pParentDockBar(pParent), m_nExtraSpace(0), m_nExtraAlignment(0)
{
}

CRAZPDockBarRow::~CRAZPDockBarRow()
{
}

// With m_bIncludeHidden set, hidden bars take part in counting, sizing and layout exactly as shown
// ones do.
BOOL CRAZPDockBarRow::IsBarVisible(const CRAZPControlBar* pBar) const
{
    return m_bIncludeHidden || pBar->IsVisible();
}

// Hidden bars are counted too, so the index matches the bar's place in the model that LoadModel
// fills from the same list. -1 means the bar is not in this row.
int CRAZPDockBarRow::IndexOf(const CRAZPControlBar* pBar) const
{
    int i = 0;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL; i++)
        if (m_lstControlBars.GetNext(pos) == pBar)
            return i;
    return -1;
}

// Takes the dock bar's window rectangle and cuts it across the row. For a horizontal dock bar with
// its top at 100, a row of offset 26 and height 28 spans 126 to 154. Without a dock bar window the
// result is empty, which ArrangeBars tests for.
void CRAZPDockBarRow::GetRowScreenRect(RECT* pRect) const
{
    CRect rect;
    rect.SetRectEmpty();
    if (m_pParentDockBar != NULL && m_pParentDockBar->GetSafeHwnd() != NULL)
    {
        m_pParentDockBar->GetWindowRect(rect);
        if (IsHorizontal())
        {
            rect.top += m_nRowOffset;
            rect.bottom = rect.top + m_nRowHeight;
        }
        else
        {
            rect.left += m_nRowOffset;
            rect.right = rect.left + m_nRowHeight;
        }
    }
    *pRect = rect;
}

// The row's offset is taken out again, so across the row this rectangle does not tell where the
// row lies in the dock bar. Code that places a bar adds m_nRowOffset itself; the extent along the
// row is unaffected.
void CRAZPDockBarRow::GetRowClientRect(RECT* pRect) const
{
    CRect rect;
    GetRowScreenRect(rect);
    if (m_pParentDockBar != NULL && m_pParentDockBar->GetSafeHwnd() != NULL)
        m_pParentDockBar->ScreenToClient(rect);
    if (IsHorizontal())
        rect.OffsetRect(0, -m_nRowOffset);
    else
        rect.OffsetRect(-m_nRowOffset, 0);
    *pRect = rect;
}

void CRAZPDockBarRow::GetRemainingRect(RECT* pRect)
{
    CRect rect;
    GetRowScreenRect(rect);
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPControlBar* pBar = (CRAZPControlBar*)m_lstControlBars.GetNext(pos);
        if (!IsBarVisible(pBar))
            continue;
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        if (IsHorizontal())
            rect.DeflateRect(rectBar.Width(), 0);
        else
            rect.DeflateRect(0, rectBar.Height());
    }
    *pRect = rect;
}

int CRAZPDockBarRow::GetVisibleBarCount()
{
    int n = 0;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
        if (IsBarVisible((CRAZPControlBar*)m_lstControlBars.GetNext(pos)))
            n++;
    return n;
}

// A hidden row asks no bar for its size and hands the helper an empty list along with the visible
// flag.
CSize CRAZPDockBarRow::CalcFixedSize(BOOL bStretch, BOOL bHorz)
{
    std::vector<CSize> sizes;
    if (m_bVisible)
    {
        for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
        {
            CRAZPControlBar* pBar = (CRAZPControlBar*)m_lstControlBars.GetNext(pos);
            if (IsBarVisible(pBar))
                sizes.push_back(pBar->CalcFixedSize(bStretch, bHorz));
        }
    }
    return RAZPRowCalcFixedSize(sizes, m_bVisible != FALSE, IsHorizontal() != FALSE, m_nExtraSpace);
}

// All positions are screen coordinates along the row, left to right or top to bottom. The tag is
// the bar's index in the list, hidden bars included; it is what lets ApplyModel find the bar again
// after a step has reordered the model.
RAZPRowModel CRAZPDockBarRow::LoadModel(BOOL)
{
    RAZPRowModel model;
    CRect rectRow;
    GetRowScreenRect(rectRow);
    model.rowStart = BarStart(rectRow);
    model.rowEnd = BarEnd(rectRow);
    int nTag = 0;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL; nTag++)
    {
        CRAZPControlBar* pBar = (CRAZPControlBar*)m_lstControlBars.GetNext(pos);
        RAZPRowBar bar;
        CRect rectWnd, rectFull;
        pBar->GetWindowRect(rectWnd);
        pBar->GetFullSizeRect(rectFull);
        CSize sizeMin;
        pBar->GetMinSize(sizeMin);
        bar.start = BarStart(rectWnd);
        bar.end = BarEnd(rectWnd);
        bar.fullStart = BarStart(rectFull);
        bar.fullEnd = BarEnd(rectFull);
        bar.minLength = IsHorizontal() ? sizeMin.cx : sizeMin.cy;
        bar.visible = IsBarVisible(pBar) != FALSE;
        bar.tag = nTag;
        model.bars.push_back(bar);
    }
    return model;
}

// lstBars must be the list the model was loaded from, in the same order, because the tags index
// into it. FALSE means that the row itself is gone, so the caller must not touch any member
// afterwards.
BOOL CRAZPDockBarRow::ApplyModel(const RAZPRowModel& model, CObList& lstBars)
{
    CObList lstOrdered;
    std::vector<std::pair<HWND, int>> stretched;
    for (const RAZPRowBar& bar : model.bars)
    {
        POSITION posBar = lstBars.FindIndex(bar.tag);
        if (posBar == NULL)
            continue;
        CRAZPControlBar* pBar = (CRAZPControlBar*)lstBars.GetAt(posBar);
        lstOrdered.AddTail(pBar);

        CRect rectWnd;
        pBar->GetWindowRect(rectWnd);
        if (BarStart(rectWnd) == bar.start && BarEnd(rectWnd) == bar.end)
            continue;
        // Measured before the move, while the window still has its old length. A bar at 200 to 300
        // that the model puts at 200 to 260 gives -40; a bar that is only shifted gives 0 and gets
        // no stretch call.
        const int nDelta = bar.Length() - (BarEnd(rectWnd) - BarStart(rectWnd));
        // Both axes carry the same pair of values, so MoveBarAlong can read left and right or top
        // and bottom, whichever suits the row's direction.
        const RECT rectAlong = {bar.start, bar.start, bar.end, bar.end};
        MoveBarAlong(pBar, rectAlong);
        if (nDelta != 0)
            stretched.emplace_back(pBar->GetSafeHwnd(), nDelta);
    }
    // The new order is taken over only if it accounts for as many bars as the row now holds;
    // otherwise the old list stays, so that no bar drops out of the row.
    if (lstOrdered.GetCount() == m_lstControlBars.GetCount())
    {
        m_lstControlBars.RemoveAll();
        m_lstControlBars.AddTail(&lstOrdered);
    }
    // The bars hear of their new lengths once the row is laid out: a hook
    // of a derived bar may destroy it (or another bar of the row), which
    // leaves the row, and the last bar to leave takes the row away. Each
    // is found again by its window.
    CRAZPSenderGuard guardRow(m_liveMark);
    for (const auto& step : stretched)
    {
        CRAZPControlBar* pBar =
            (CRAZPControlBar*)RAZPLiveWindowOfClass(step.first, RUNTIME_CLASS(CRAZPControlBar));
        if (pBar == NULL)
            continue;
        CRAZPSenderGuard guard(pBar, m_liveMark);
        // The death of one bar does not end the loop, as the others still have to hear of their
        // lengths. Only the loss of the row does, since m_liveMark and the rest of this object are
        // then gone.
        if (!RAZPNotify(guard, [&] { pBar->OnAfterStretch(step.second); }) && !guardRow.Lived())
            return FALSE;
    }
    return TRUE;
}

// Runs one layout step on a fresh model and applies it. The list is copied first because
// ApplyModel empties and refills m_lstControlBars while the tags still refer to the old order.
// FALSE is passed on from ApplyModel: the row no longer exists.
template <class F>
BOOL CRAZPDockBarRow::RunModel(F step)
{
    CObList lstBars;
    lstBars.AddTail(&m_lstControlBars);
    RAZPRowModel model = LoadModel();
    step(model);
    return ApplyModel(model, lstBars);
}

// Only the position along the row comes from lpRect; across it the bar goes to the row's offset. A
// null or empty rectangle means appending, after the last bar if bAfterLast is set. If the bar or
// the dock bar dies during the move, the bar is not listed.
void CRAZPDockBarRow::AddBarAtRect(CRAZPControlBar* pBar, int, LPCRECT lpRect, BOOL bAfterLast)
{
    CRect rectClient;
    GetRowClientRect(rectClient);
    int nAlong, nAcross = m_nRowOffset;
    if (lpRect != NULL && !::IsRectEmpty(lpRect))
    {
        CRect rect(lpRect);
        m_pParentDockBar->ScreenToClient(rect);
        nAlong = IsHorizontal() ? rect.left - rectClient.left : rect.top - rectClient.top;
    }
    else
    {
        nAlong = RAZPRowAppendPosition(IsHorizontal() ? rectClient.left : rectClient.top,
                                       bAfterLast ? GetLastBarEnd() : 0,
                                       g_razpGlobalData.nAutoHideToolBarSpacing);
        if (m_nExtraAlignment == 1)
            nAcross += m_nExtraSpace;
    }
    const CSize size = pBar->CalcFixedSize(FALSE, IsHorizontal());
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    // The move runs the bar's handlers, which may close it, or its dock bar
    // with this row: the callers watch them.
    CRAZPSenderGuard guard(pBar);
    guard.Watch(m_pParentDockBar);
    const int x = IsHorizontal() ? nAlong : nAcross, y = IsHorizontal() ? nAcross : nAlong;
    if (!RAZPNotify(guard, [&] { pBar->SetWindowPosDeferred(NULL, x, y, size.cx, size.cy, nFlags); }))
        return;
    // The bar has to be moved before this call, because AddControlBar finds its place in the list
    // from its window rectangle.
    AddControlBar(pBar);
    pBar->UpdateFullSizeRect();
}

// With method 1 the bar is placed under the drag cursor, otherwise where its window already stands
// along the row. In both cases its size is kept and only its offset across is set to the row's.
void CRAZPDockBarRow::AddBarFromPoint(CRAZPControlBar* pBar, int nMethod)
{
    CRect rectWnd;
    pBar->GetWindowRect(rectWnd);
    int nAlong;
    if (nMethod == 1)
    {
        CPoint pt;
        RAZPGetDragCursorPos(&pt);
        m_pParentDockBar->ScreenToClient(&pt);
        CRect rectClient;
        pBar->GetClientRect(rectClient);
        pBar->ClientToScreen(rectClient);
        // The drag offset is applied together with the width of the bar's left border. With the
        // cursor at client x 300, a drag offset of 40 and a border of 3, the bar's window starts
        // at 257.
        const int b = rectClient.left - rectWnd.left;
        nAlong = IsHorizontal() ? pt.x - pBar->m_ptDragOffset.x - b : pt.y - pBar->m_ptDragOffset.y - b;
    }
    else
    {
        m_pParentDockBar->ScreenToClient(rectWnd);
        nAlong = IsHorizontal() ? rectWnd.left : rectWnd.top;
    }
    const UINT nFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (IsHorizontal())
        pBar->SetWindowPosDeferred(NULL, nAlong, m_nRowOffset, 0, 0, nFlags);
    else
        pBar->SetWindowPosDeferred(NULL, m_nRowOffset, nAlong, 0, 0, nFlags);
    AddControlBar(pBar);
    pBar->UpdateFullSizeRect();
}

// The bar goes in front of the first listed bar whose IsLeftOf test succeeds for its rectangle, or
// to the end if none does. The window must therefore already be in position when this is called.
void CRAZPDockBarRow::AddControlBar(CRAZPControlBar* pBar)
{
    CRect rectWnd;
    pBar->GetWindowRect(rectWnd);
    POSITION posBefore = NULL;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        POSITION posCur = pos;
        CRAZPControlBar* pOther = (CRAZPControlBar*)m_lstControlBars.GetNext(pos);
        if (pOther->IsLeftOf(rectWnd, TRUE))
        {
            posBefore = posCur;
            break;
        }
    }
    if (posBefore != NULL)
        m_lstControlBars.InsertBefore(posBefore, pBar);
    else
        m_lstControlBars.AddTail(pBar);

    // The delay flag reaches the dock bar inverted, as bAdjustFrame, so a row that becomes visible
    // here does not ask for a frame layout.
    UpdateVisibleState(TRUE);
    const int nThickness = IsHorizontal() ? rectWnd.Height() : rectWnd.Width();
    // Adding a bar can only make the row thicker. A bar 30 thick in a row of 24 with an extra
    // space of 2 makes the row 32; a thinner bar leaves it as it is.
    if (nThickness > m_nRowHeight)
        m_pParentDockBar->ResizeRow(this, nThickness + m_nExtraSpace, TRUE);
    pBar->m_pDockBarRow = this;
    ResolveLayout(pBar);
}

void CRAZPDockBarRow::RemoveControlBar(CRAZPControlBar* pBar)
{
    if (m_lstControlBars.Find(pBar) == NULL)
        return;
    // The bar's stretch hooks may destroy it: the row lets it go all the same.
    CRAZPSenderGuard guard(pBar);
    const BOOL bLived = RAZPNotify(guard, [&] { pBar->StretchBar(0xFFFF); });
    // Searched again rather than kept from the first test, since the stretch hooks may already
    // have taken the bar out of the list.
    POSITION pos = m_lstControlBars.Find(pBar);
    if (pos == NULL)
        return;
    m_lstControlBars.RemoveAt(pos);
    if (bLived)
        pBar->m_pDockBarRow = NULL;
    if (m_lstControlBars.IsEmpty())
    {
        m_pParentDockBar->RemoveRow(this);  // deletes this row
        return;
    }
    // The remaining bars first go back to their full-size extents, so that the freed length is
    // shared out from those and not from lengths squeezed by the departed bar.
    SyncFullSizeRects(TRUE, pBar);
    if (!ExpandStretchedBars())
        return;
    UpdateVisibleState(FALSE);
    // The row shrinks to its thickest visible bar. With no extra space, taking the 40 thick bar
    // out of a row that also holds one of 24 brings the row from 40 down to 24.
    const int nThickness = GetMaxBarThickness(FALSE);
    if (nThickness < m_nRowHeight)
        m_pParentDockBar->ResizeRow(this, nThickness, TRUE);  // the row keeps what it applied
}

// FALSE only means that the bar is not in this row. Once it was found the result is TRUE, even
// when a hook destroyed the bar or the row on the way.
BOOL CRAZPDockBarRow::ShowControlBar(CRAZPControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (m_lstControlBars.Find(pBar) == NULL)
        return FALSE;
    // The bars' hooks (also those the frame's layout runs as the row is
    // shown or hidden) may close the bar, or take the row away with its
    // last bar.
    CRAZPSenderGuard guard(pBar, m_liveMark);
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    if (!RAZPNotify(guard, [&] { UpdateVisibleState(bDelay); }))
        return TRUE;
    if (bShow)
    {
        if (bDelay)
            return TRUE;
        if (!RAZPNotify(guard, [&] { pBar->RepositionContents(); }))
            return TRUE;
        ResolveLayout(pBar);
        if (!guard.Lived())
            return TRUE;
    }
    else
    {
        // The order of the two tests matters: the other bars take up the freed length even in a
        // delayed hide, and only the fitting of the rows to the dock bar below is put off.
        if (!ExpandStretchedBars() || bDelay)
            return TRUE;
    }
    CRect rectClient;
    GetRowClientRect(rectClient);
    m_pParentDockBar->AdjustRowsToRect(rectClient);
    ArrangeBars(rectClient, -1, FALSE, 0);
    return TRUE;
}

void CRAZPDockBarRow::UpdateVisibleState(BOOL bDelay)
{
    // While the frame is hidden, a bar restored from a saved state is judged by its recorded
    // visibility. Other bars are judged by their own WS_VISIBLE style, which, unlike
    // IsWindowVisible, does not depend on the parents being shown.
    const BOOL bFrameHidden = m_pParentDockBar->GetParent() == NULL ||
                              !m_pParentDockBar->GetParent()->IsWindowVisible();
    BOOL bNew = FALSE;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL && !bNew;)
    {
        CRAZPControlBar* pBar = (CRAZPControlBar*)m_lstControlBars.GetNext(pos);
        if (bFrameHidden && pBar->WasStateLoaded())
            bNew = pBar->GetRecentVisibleState();
        else
            bNew = (pBar->GetStyle() & WS_VISIBLE) != 0;
    }
    // Showing or hiding the row lays out the frame, whose hooks may close
    // the row's last bar and the row with it: ShowRow has set the field.
    if (bNew != m_bVisible)
        ShowRow(bNew, bDelay);
}

// The field is set before the dock bar is called, and nothing follows the call, because the frame
// layout it may start can take this row away.
void CRAZPDockBarRow::ShowRow(BOOL bShow, BOOL bDelay)
{
    m_bVisible = bShow;
    m_pParentDockBar->ShowRow(this, bShow, !bDelay);
}

// Exchanges only the list entry, which keeps the place in the row. The bars' m_pDockBarRow
// pointers and windows are left as they are, so the caller has to see to those.
BOOL CRAZPDockBarRow::ReplaceControlBar(CRAZPControlBar* pBarOld, CRAZPControlBar* pBarNew)
{
    POSITION pos = m_lstControlBars.Find(pBarOld);
    if (pos == NULL)
        return FALSE;
    m_lstControlBars.SetAt(pos, pBarNew);
    return TRUE;
}

// nOffset is the change in thickness, not the new thickness. The height is updated before the bars
// adjust, so a bar that asks the row during AdjustLayout gets the new value.
int CRAZPDockBarRow::Resize(int nOffset)
{
    m_nRowHeight += nOffset;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstControlBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CRAZPControlBar)))
            ((CRAZPControlBar*)pObj)->AdjustLayout();
    }
    return nOffset;
}

// Bars and row offset must shift by the same amount: the row's rectangle is computed from
// m_nRowOffset, while the bars' positions are read from their windows.
void CRAZPDockBarRow::Move(int nOffset)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstControlBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CRAZPControlBar)))
            ((CRAZPControlBar*)pObj)->MoveByAlignment(m_dwRowAlignment, nOffset);
    }
    m_nRowOffset += nOffset;
}

int CRAZPDockBarRow::GetAvailableLength(BOOL bFullSize)
{
    RAZPRowModel model = LoadModel();
    return RAZPRowAvailableLength(model, bFullSize != FALSE);
}

// A single bar that cannot share makes the whole row exclusive, and hidden bars count as well.
BOOL CRAZPDockBarRow::IsExclusiveRow() const
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
        if (!((CRAZPControlBar*)m_lstControlBars.GetNext(pos))->CanShareRow())
            return TRUE;
    return FALSE;
}

CRAZPControlBar* CRAZPDockBarRow::GetFirstVisibleBar(BOOL bFromStart)
{
    POSITION pos = bFromStart ? m_lstControlBars.GetHeadPosition() : m_lstControlBars.GetTailPosition();
    while (pos != NULL)
    {
        CRAZPControlBar* pBar = (CRAZPControlBar*)(bFromStart ? m_lstControlBars.GetNext(pos)
                                                              : m_lstControlBars.GetPrev(pos));
        if (IsBarVisible(pBar))
            return pBar;
    }
    return NULL;
}

// Uses the last listed bar whether or not it is visible. The result is in client coordinates of
// the dock bar, and 0 for an empty row.
int CRAZPDockBarRow::GetLastBarEnd()
{
    if (m_lstControlBars.IsEmpty())
        return 0;
    CRAZPControlBar* pBar = (CRAZPControlBar*)m_lstControlBars.GetTail();
    CRect rect;
    pBar->GetWindowRect(rect);
    m_pParentDockBar->ScreenToClient(rect);
    return BarEnd(rect);
}

int CRAZPDockBarRow::GetMaxBarThickness(BOOL bIncludeHidden)
{
    int nMax = 0;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPControlBar* pBar = (CRAZPControlBar*)m_lstControlBars.GetNext(pos);
        if (!bIncludeHidden && !IsBarVisible(pBar))
            continue;
        CRect rect;
        pBar->GetWindowRect(rect);
        const int n = IsHorizontal() ? rect.Height() : rect.Width();
        if (n > nMax)
            nMax = n;
    }
    // The extra space is added once for the row, not for each bar: bars of 24 and 30 with an extra
    // space of 2 give 32. If no bar counted, the result stays 0 instead of being the bare extra
    // space.
    return nMax != 0 ? nMax + m_nExtraSpace : 0;
}

BOOL CRAZPDockBarRow::ExpandStretchedBars()
{
    if (m_lstControlBars.IsEmpty())
        return TRUE;
    return RunModel([](RAZPRowModel& model) {
        int nFree = RAZPRowAvailableLength(model, false);
        // Each visible bar from the start takes what is left; a row already
        // too long shrinks only its first bar here.
        for (RAZPRowBar& bar : model.bars)
        {
            if (!bar.visible)
                continue;
            // The bar is offered all of the free length, and what the call returns is deducted. If
            // 50 is free and the first visible bar takes 30, the next one is offered 20.
            nFree -= RAZPRowStretchBar(bar, nFree);
            if (nFree <= 0)
                break;
        }
        RAZPRowResolveLayout(model, -1);
    });
}

// Works in two directions. Without bApply each visible bar records its present rectangle as its
// full size; with it, bars that differ are set back to their recorded extent along the row. Bars
// may overlap after that, so a layout step has to follow.
void CRAZPDockBarRow::SyncFullSizeRects(BOOL bApply, CRAZPControlBar* pBarToSkip)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPControlBar* pBar = (CRAZPControlBar*)m_lstControlBars.GetNext(pos);
        if (pBar == pBarToSkip || !IsBarVisible(pBar))
            continue;
        if (!bApply)
        {
            pBar->UpdateFullSizeRect();
            continue;
        }
        CRect rectWnd, rectFull;
        pBar->GetWindowRect(rectWnd);
        pBar->GetFullSizeRect(rectFull);
        if (rectWnd != rectFull)
            MoveBarAlong(pBar, rectFull);
    }
}

void CRAZPDockBarRow::RedrawAllBars()
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
        ((CWnd*)m_lstControlBars.GetNext(pos))->RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
}

// nOffset counts from the start of the row. With the row starting at screen position 100 and the
// bar at 150, an offset of 30 moves the bar by -20. Neighbours are not pushed aside here.
void CRAZPDockBarRow::MoveBarToOffset(CRAZPControlBar* pBar, int nOffset)
{
    CRect rectRow, rectWnd;
    GetRowScreenRect(rectRow);
    pBar->GetWindowRect(rectWnd);
    OffsetBar(pBar, BarStart(rectRow) + nOffset - BarStart(rectWnd), TRUE);
}

void CRAZPDockBarRow::OffsetBar(CRAZPControlBar* pBar, int nDelta, BOOL bForward)
{
    if (nDelta == 0)
        return;
    CRect rect;
    pBar->GetWindowRect(rect);
    m_pParentDockBar->ScreenToClient(rect);
    const int d = bForward ? nDelta : -nDelta;
    if (IsHorizontal())
        rect.OffsetRect(d, 0);
    else
        rect.OffsetRect(0, d);
    pBar->SetWindowPosDeferred(NULL, rect.left, rect.top, rect.Width(), rect.Height(), kMoveFlags);
}

// r is in screen coordinates and only its extent along the row is used; the bar keeps its own
// position and thickness across it.
void CRAZPDockBarRow::MoveBarAlong(CRAZPControlBar* pBar, const RECT& r)
{
    CRect rect;
    pBar->GetWindowRect(rect);
    if (IsHorizontal())
    {
        rect.left = r.left;
        rect.right = r.right;
    }
    else
    {
        rect.top = r.top;
        rect.bottom = r.bottom;
    }
    m_pParentDockBar->ScreenToClient(rect);
    pBar->SetWindowPosDeferred(NULL, rect.left, rect.top, rect.Width(), rect.Height(), kMoveFlags);
}

BOOL CRAZPDockBarRow::ShiftBars(CRAZPControlBar* pBar, int nDelta, BOOL bForward)
{
    const int i = pBar != NULL ? IndexOf(pBar) : -1;
    return RunModel([&](RAZPRowModel& model) { RAZPRowShiftBars(model, i, nDelta, bForward != FALSE); });
}

BOOL CRAZPDockBarRow::GetRoom(CRAZPControlBar* pBar, BOOL bForward, int& nRoom)
{
    const int i = IndexOf(pBar);
    // nRoom is left untouched in this case, so the caller must look at the result before using it.
    if (i < 0)
        return FALSE;
    RAZPRowModel model = LoadModel();
    return RAZPRowGetRoom(model, i, bForward != FALSE, nRoom);
}

// The stretch hooks run from here may destroy the bar or the row, and no result reports it. A
// caller that goes on afterwards needs its own guard, as in ShowControlBar.
void CRAZPDockBarRow::ResolveLayout(CRAZPControlBar* pBar)
{
    if (m_lstControlBars.IsEmpty())
        return;
    const int i = pBar != NULL ? IndexOf(pBar) : -1;
    RunModel([&](RAZPRowModel& model) { RAZPRowResolveLayout(model, i); });
}

BOOL CRAZPDockBarRow::MoveBarBy(CRAZPControlBar* pBar, int dx, int dy, BOOL bAllowSwap)
{
    const int i = IndexOf(pBar);
    // The result tells whether the row still exists, not whether a bar moved, so a bar that is not
    // in the row also gives TRUE.
    if (i < 0)
        return TRUE;
    const int d = IsHorizontal() ? dx : dy;
    return RunModel([&](RAZPRowModel& model) { RAZPRowMoveBarBy(model, i, d, bAllowSwap != FALSE); });
}

// pNewRect is in client coordinates of the dock bar and is turned into screen coordinates to match
// the model. An empty row, one with no visible bar, or one whose own rectangle is empty is left
// alone.
void CRAZPDockBarRow::ArrangeBars(const RECT* pNewRect, int nType, BOOL bGrew, int nAmount)
{
    if (m_lstControlBars.IsEmpty() || GetVisibleBarCount() == 0 || pNewRect == NULL)
        return;
    CRect rectRow;
    GetRowScreenRect(rectRow);
    if (rectRow.IsRectEmpty())
        return;
    CRect rectNew(pNewRect);
    m_pParentDockBar->ClientToScreen(rectNew);
    // An exclusive row bypasses the model: its first bar simply gets the whole new length and the
    // row's height, and SWP_NOMOVE keeps its position.
    if (IsExclusiveRow())
    {
        CRAZPControlBar* pBar = (CRAZPControlBar*)m_lstControlBars.GetHead();
        const int nLength = IsHorizontal() ? rectNew.Width() : rectNew.Height();
        pBar->SetWindowPosDeferred(NULL, 0, 0, IsHorizontal() ? nLength : m_nRowHeight,
                                   IsHorizontal() ? m_nRowHeight : nLength,
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    const int nNewStart = BarStart(rectNew), nNewEnd = BarEnd(rectNew);
    RunModel([&](RAZPRowModel& model) {
        RAZPRowArrangeBars(model, nNewStart, nNewEnd, nType, bGrew != FALSE, nAmount, false,
                           IsHorizontal() != FALSE);
    });
}

BOOL CRAZPDockBarRow::RepositionBars()
{
    if (m_lstControlBars.IsEmpty())
        return TRUE;
    return RunModel([](RAZPRowModel& model) {
        int nFree = RAZPRowAvailableLength(model, false);
        for (RAZPRowBar& bar : model.bars)
        {
            if (!bar.visible)
                continue;
            // Unlike ExpandStretchedBars, this leaves the bars' lengths alone when the row is
            // exactly full. A negative value, for a row that is too long, still goes to the first
            // visible bar to shrink it.
            if (nFree == 0)
                break;
            nFree -= RAZPRowStretchBar(bar, nFree);
            if (nFree <= 0)
                break;
        }
        if (model.Count() > 1)
            RAZPRowResolveLayout(model, -1);
    });
}

// ---------------------------------------------------------------------------
// Groups of auto-hide toolbars
// ---------------------------------------------------------------------------

void CRAZPDockBarRow::ArrangeBarsInGroups(int nStart, int nGap)
{
    CRect rectRow;
    GetRowScreenRect(rectRow);
    const BOOL bHorz = IsHorizontal();
    // nPos runs in screen coordinates and is where the next bar starts; each rectangle is
    // converted to the bar's parent just before the move.
    int nPos = (bHorz ? rectRow.left : rectRow.top) + nStart;
    const BOOL bCentre = CRAZPVisualManager::GetInstance()->QueryAutoHideButtonStyle();
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPControlBar* pBar = (CRAZPControlBar*)m_lstControlBars.GetNext(pos);
        if (!IsBarVisible(pBar))
            continue;
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        if (!pBar->m_bFirstInGroup)
        {
            // Takes back the gap added after the previous bar, so that gaps remain only between
            // groups. With a gap of 10 and a border size of 4, a bar ending at 100 leaves nPos at
            // 110 and the next one in its group starts at 96, or at 84 if bCentre is set and it is
            // 24 thick.
            nPos -= nGap + CRAZPAutoHideButton::s_nBorderSize;
            if (bCentre)
                nPos -= (bHorz ? rectBar.Height() : rectBar.Width()) / 2;
        }
        if (bHorz)
            rectBar.OffsetRect(nPos - rectBar.left, 0);
        else
            rectBar.OffsetRect(0, nPos - rectBar.top);
        CWnd* pParent = pBar->GetParent();
        if (pParent != NULL)
            pParent->ScreenToClient(rectBar);
        pBar->SetWindowPos(NULL, rectBar.left, rectBar.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The bar may size itself here; the next one follows its window.
        pBar->CalcBarSize(bHorz ? rectBar.Width() : rectBar.Height(), !bHorz);
        pBar->GetWindowRect(rectBar);
        nPos += (bHorz ? rectBar.Width() : rectBar.Height()) + nGap;
    }
}

void CRAZPDockBarRow::GetBarGroup(CRAZPControlBar* pBar, CObList& lstGroup)
{
    // Walks back to the nearest bar marked first in its group, then forward to the one marked
    // last, or to the end of the row if none is. The bars are appended to lstGroup, which is not
    // emptied first; with no first mark found, nothing is added.
    POSITION pos = m_lstControlBars.Find(pBar);
    if (pos == NULL)
        return;
    POSITION posStart = NULL;
    for (POSITION p = pos; p != NULL;)
    {
        POSITION posCur = p;
        CRAZPControlBar* pCur = (CRAZPControlBar*)m_lstControlBars.GetPrev(p);
        if (pCur->m_bFirstInGroup)
        {
            posStart = posCur;
            break;
        }
    }
    for (POSITION p = posStart; p != NULL;)
    {
        CRAZPControlBar* pCur = (CRAZPControlBar*)m_lstControlBars.GetNext(p);
        lstGroup.AddTail(pCur);
        if (pCur->m_bLastInGroup)
            break;
    }
}
