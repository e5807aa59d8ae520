// The day view's appointments: sub-columns of overlapping timed appointments,
// rows of the all-day area, visibility, drawing order, duration strips and
// the painting of one appointment piece.
#include "RAZPPlannerViewDay.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include "RAZPDrawManager.h"
#include <math.h>

namespace {

// Seconds are dropped, so 10:00:40 counts as 600, the same as 10:00.
int MinutesOfDay(const CDateTime& t)
{
    return t.GetHour() * 60 + t.GetMinute();
}

// Rectangles that only touch share no area and do not count, so an appointment starting where
// another ends can stay in the same column or row. An empty rectangle overlaps nothing.
BOOL Overlaps(const CRect& a, const CRect& b)
{
    CRect r;
    return r.IntersectRect(a, b);
}

}  // namespace

void CRAZPPlannerViewDay::PlaceDayColumns(XRAZPAppointmentArray& arDay, const CRect& rectDay, const CDateTime& day)
{
    // The gap of 3 leaves a strip for the shadow between neighbouring sub-columns; a view that
    // draws no shadow needs none.
    RAZPSpreadOverColumns(arDay, rectDay, day, IsDrawShadow() ? 3 : 0, FALSE);
}

// The rectangle of a long appointment's first piece, or its single rectangle.
static CRect FirstRectOf(const CRAZPAppointment* pApp, BOOL bPrintSet)
{
    // Pieces drawn per day sit in a map. When the map is empty the appointment has one rectangle,
    // read with an empty date. SetFirstRectOf makes the same choice, so a rectangle is written
    // back to where it was read.
    if (bPrintSet)
    {
        const CRAZPAppointmentDSMap& map = pApp->GetPrintMap();
        return map.IsEmpty() ? pApp->GetPrintRect(CDateTime()) : map.GetAt(0).m_pDS->GetRect();
    }
    const CRAZPAppointmentDSExMap& map = pApp->GetDrawMap();
    return map.GetCount() > 0 ? map.GetAt(0).m_pDS->GetRect() : pApp->GetDrawRect(CDateTime());
}

static void SetFirstRectOf(CRAZPAppointment* pApp, const CRect& rect, BOOL bPrintSet)
{
    if (bPrintSet)
    {
        const CRAZPAppointmentDSMap& map = pApp->GetPrintMap();
        if (map.IsEmpty())
            pApp->SetPrintRect(rect, CDateTime());
        else
            map.GetAt(0).m_pDS->SetRect(rect);
        return;
    }
    const CRAZPAppointmentDSExMap& map = pApp->GetDrawMap();
    if (map.GetCount() > 0)
        map.GetAt(0).m_pDS->SetRect(rect);
    else
        pApp->SetDrawRect(rect, CDateTime());
}

void RAZPPlaceAllDayRows(const XRAZPAppointmentArray& arLong, const CArray<CRect, CRect&>& arDayRects,
                         const CDateTime& dtFirstDay, int yTop, int nRowHeight, int nPitch, BOOL bPrintSet)
{
    const int nDays = (int)arDayRects.GetSize();
    // Every piece starts in the top row; the second loop then moves colliding appointments down.
    // All pieces must exist first, because that loop compares rectangles.
    for (INT_PTR k = 0; k < arLong.GetSize(); k++)
    {
        for (int d = 0; d < nDays; d++)
        {
            CDateTime day = dtFirstDay + RAZPDays(d);
            if (CRAZPPlannerView::IsAppointmentOnDate(arLong[k], day))
                RAZPSetPieceRect(arLong[k], CRect(arDayRects[d].left, yTop, arDayRects[d].right, yTop + nRowHeight), day,
                             bPrintSet);
        }
    }
    // The order of arLong decides the rows: an earlier entry keeps its place and a later one gives
    // way. With yTop 41, height 20 and pitch 22, three appointments starting on the same day end
    // up at 41, 63 and 85.
    for (INT_PTR k = 1; k < arLong.GetSize(); k++)
    {
        CRect rk = FirstRectOf(arLong[k], bPrintSet);
        for (INT_PTR j = 0; j < k; j++)
        {
            CRect rj = FirstRectOf(arLong[j], bPrintSet);
            if (Overlaps(rk, rj))
            {
                rk.top = rj.top + nPitch;
                rk.bottom = rj.bottom + nPitch;
                SetFirstRectOf(arLong[k], rk, bPrintSet);
                // The move may have landed on an entry that was already passed, so the scan
                // restarts from 0 after the increment. It ends because each move goes further
                // down, as long as nPitch is larger than nRowHeight.
                j = -1;  // compare with the earlier ones again
            }
        }
    }
}

// The start is rounded down and the finish up to whole rows. With 30-minute rows 20 high and yTop
// 100, 9:10 to 10:15 gives rows 18 to 21, so top 460 and bottom 520.
CRect RAZPTimedPieceRect(const CRAZPAppointment* pApp, const CDateTime& day, int xLeft, int xRight, int yTop,
                         int nRowHeight, int nRowMinutes)
{
    CRect r(xLeft, yTop, xRight, yTop);
    r.top = (MinutesOfDay(pApp->GetStart()) / nRowMinutes) * nRowHeight + yTop;
    // Without this case a start and finish both at 9:00 would round to the same row edge and give
    // a piece of no height.
    if (pApp->GetStart() == pApp->GetFinish())
    {
        r.bottom = r.top + nRowHeight;
        return r;
    }
    int nEnd = MinutesOfDay(pApp->GetFinish());
    // The minutes of start and finish belong to different days here. On the start day the piece
    // runs to minute 1440; on another day it begins at yTop and keeps the finish's own minutes.
    if (!IsSameDay(pApp->GetStart(), pApp->GetFinish()))
    {
        if (IsSameDay(pApp->GetStart(), day))
            nEnd = 1440;
        else
            r.top = yTop;
    }
    r.bottom = (int)ceil(nEnd / (double)nRowMinutes) * nRowHeight + yTop;
    return r;
}

void RAZPSpreadOverColumns(XRAZPAppointmentArray& arDay, const CRect& rectDay, const CDateTime& day, int nGap,
                           BOOL bPrintSet)
{
    // A single appointment keeps its full width. The return also guarantees that the first column
    // has an entry for col[0] below.
    if (arDay.GetSize() < 2)
        return;
    // The column arrays are created here and deleted at the end; the appointments in them are only
    // borrowed.
    CArray<XRAZPAppointmentArray*, XRAZPAppointmentArray*> arColumns;
    XRAZPAppointmentArray* pFirst = new XRAZPAppointmentArray;
    pFirst->Copy(arDay);
    arColumns.Add(pFirst);
    // arColumns grows while this loop runs: what does not fit in column c is handled when the loop
    // reaches c + 1. A column is added only together with its first appointment, so col[0] exists
    // in each one.
    for (INT_PTR c = 0; c < arColumns.GetSize(); c++)
    {
        XRAZPAppointmentArray& col = *arColumns[c];
        CRAZPAppointment* pLast = col[0];
        for (INT_PTR i = 1; i < col.GetSize();)
        {
            CRAZPAppointment* pApp = col[i];
            // Only the last kept appointment is compared. That is enough when arDay is in order of
            // start, since the last one kept then also ends lowest; nothing here sorts the list.
            // For 9-11, 10-12 and 11-12, the second moves on and the third stays under the first.
            if (Overlaps(RAZPGetPieceRect(pApp, day, bPrintSet), RAZPGetPieceRect(pLast, day, bPrintSet)))
            {
                if (c + 1 == arColumns.GetSize())
                    arColumns.Add(new XRAZPAppointmentArray);
                arColumns[c + 1]->Add(pApp);
                // The next entry slides into position i, so i must not advance here.
                col.RemoveAt(i);
            }
            else
            {
                pLast = pApp;
                i++;
            }
        }
    }
    const INT_PTR n = arColumns.GetSize();
    if (n >= 2)
    {
        const int w = rectDay.Width() / (int)n;
        // All left edges are set before any right edge is cut. The pieces still reach the far side
        // of the day, so the overlap test in the next pass is decided by their times and not by
        // their columns.
        for (INT_PTR c = 0; c < n; c++)
        {
            for (INT_PTR i = 0; i < arColumns[c]->GetSize(); i++)
            {
                CRAZPAppointment* pApp = arColumns[c]->GetAt(i);
                CRect r = RAZPGetPieceRect(pApp, day, bPrintSet);
                r.left = rectDay.left + (int)c * w;
                RAZPSetPieceRect(pApp, r, day, bPrintSet);
            }
        }
        // Columns go from left to right, so those to the right are still at full width when they
        // are tested. With a day 200 wide from 0, two columns and a gap of 3, a left piece with a
        // neighbour ends at 97; without one it keeps its full right edge.
        for (INT_PTR c = 0; c < n; c++)
        {
            for (INT_PTR i = 0; i < arColumns[c]->GetSize(); i++)
            {
                CRAZPAppointment* pA = arColumns[c]->GetAt(i);
                BOOL bDone = FALSE;
                for (INT_PTR c2 = c + 1; c2 < n && !bDone; c2++)
                {
                    for (INT_PTR j = 0; j < arColumns[c2]->GetSize() && !bDone; j++)
                    {
                        if (Overlaps(RAZPGetPieceRect(arColumns[c2]->GetAt(j), day, bPrintSet), RAZPGetPieceRect(pA, day, bPrintSet)))
                        {
                            CRect r = RAZPGetPieceRect(pA, day, bPrintSet);
                            r.right = rectDay.left + (int)c2 * w - nGap;
                            RAZPSetPieceRect(pA, r, day, bPrintSet);
                            bDone = TRUE;
                        }
                    }
                }
            }
        }
    }
    for (INT_PTR c = 0; c < n; c++)
        delete arColumns[c];
}

void CRAZPPlannerViewDay::AdjustAppointments()
{
    XRAZPAppointmentArray* pQuery = GetQueriedAppointments();
    const int nDays = GetViewDuration();
    // Placement needs one rectangle per day and a positive row height. Otherwise the icons are
    // cleared and the appointments keep the rectangles they had.
    if (((pQuery == NULL || pQuery->GetSize() == 0) && m_arDragAppointments.GetSize() == 0)
        || m_DayRects.GetSize() != nDays || m_nRowHeight <= 0)
    {
        ClearUpDownIcons();
        return;
    }
    const BOOL bPreview = IsPreviewCounted();
    XRAZPAppointmentArray* lists[2] = {pQuery, bPreview ? &m_arDragAppointments : NULL};
    // Both lists are reset in full before the first new rectangle is set, because the loop over
    // the days adds pieces day by day to the same appointments.
    for (int l = 0; l < 2; l++)
        for (INT_PTR i = 0; lists[l] != NULL && i < lists[l]->GetSize(); i++)
            if (lists[l]->GetAt(i) != NULL)
                lists[l]->GetAt(i)->ResetDraw();

    const int delta = GetTimeDelta();
    const int nOffset = m_nScrollOffset * m_nRowHeight;
    XRAZPAppointmentArray arLong;
    for (int d = 0; d < nDays; d++)
    {
        CDateTime day = m_DateStart + RAZPDays(d);
        const CRect rectDay = m_DayRects[d];
        // Top of the day's first row after scrolling; it can lie above the visible area. Scrolled
        // by 4 rows of 20, it is 80 above rectDay.top.
        const int y0 = rectDay.top - nOffset;
        for (int l = 0; l < 2; l++)
        {
            if (lists[l] == NULL)
                continue;
            // Each list is spread on its own, so dragged appointments do not make the existing
            // ones narrower.
            XRAZPAppointmentArray arDay;
            for (INT_PTR i = 0; i < lists[l]->GetSize(); i++)
            {
                CRAZPAppointment* pApp = lists[l]->GetAt(i);
                if (pApp == NULL || !IsAppointmentOnDate(pApp, day))
                    continue;
                if (RAZPIsLongAppointment(pApp))
                {
                    // A long appointment turns up again on each day it covers but must enter
                    // arLong once, or it would collide with itself in the all-day rows.
                    BOOL bKnown = FALSE;
                    for (INT_PTR k = 0; k < arLong.GetSize() && !bKnown; k++)
                        bKnown = arLong[k] == pApp;
                    if (!bKnown)
                        arLong.Add(pApp);
                    continue;
                }
                // The 6 pixels left free at the right of the column stay open for clicking or
                // selecting slots beside a piece.
                CRect r = RAZPTimedPieceRect(pApp, day, rectDay.left, rectDay.right - 6, y0 - 1, m_nRowHeight, delta);
                pApp->SetDrawRect(r, day);
                arDay.Add(pApp);
            }
            if (arDay.GetSize() >= 2)
                PlaceDayColumns(arDay, rectDay, day);
        }
    }

    // Runs after the loop over the days, when arLong is complete. The top is taken from the
    // caption height without nOffset, so the all-day rows do not scroll with the time slots.
    RAZPPlaceAllDayRows(arLong, m_DayRects, m_DateStart, m_nHeaderHeight + 1, m_nRowHeight, m_nRowHeight + 2, FALSE);
    // Visibility and the icons depend on the final rectangles, so they come after both kinds of
    // placement.
    for (int d = 0; d < nDays; d++)
        CheckVisibleAppointments(m_DateStart + RAZPDays(d), m_rectView, FALSE);
    AdjustUpDownIcons(FALSE);
    m_bUpdateToolTips = TRUE;
}

void CRAZPPlannerViewDay::CheckVisibleAppointments(const CDateTime& date, const CRect& rectClip, BOOL bFull)
{
    CheckVisibleOnDate(date, rectClip, bFull, TRUE, m_nHeaderAllDayHeight);
}

// The icons sit on the time bar and serve the whole view, so the day's rectangle is not used and a
// second call for the same direction adds nothing. Bit 1 asks for the upper icon, bit 2 for the
// lower one.
void CRAZPPlannerViewDay::AddUpDownIcon(BYTE nFlags, const CRect&)
{
    if (m_pPlanner == NULL)
        return;
    CSize size = m_pPlanner->GetUpDownIconSize();
    if ((nFlags & 1) != 0 && m_UpRects.GetSize() == 0)
    {
        int top = m_rectTimeBar.top + m_nHeaderHeight + m_nHeaderAllDayHeight + 1;
        CRect rect(m_rectTimeBar.right - size.cx, top, m_rectTimeBar.right, top + size.cy);
        m_UpRects.Add(rect);
    }
    if ((nFlags & 2) != 0 && m_DownRects.GetSize() == 0)
    {
        CRect rect(m_rectTimeBar.right - size.cx, m_rectTimeBar.bottom - size.cy - 1, m_rectTimeBar.right,
                   m_rectTimeBar.bottom - 1);
        m_DownRects.Add(rect);
    }
}

// The position of rect selects what is painted: if it meets m_rectView the timed appointments are
// drawn, otherwise the long ones. The result tells where timed pieces of the date are hidden, bit
// 1 for above and bit 2 for below.
BYTE CRAZPPlannerViewDay::OnDrawAppointments(CDC* pDC, const CRect& rect, const CDateTime& date)
{
    XRAZPAppointmentArray* pQuery = GetQueriedAppointments();
    if ((pQuery == NULL || pQuery->GetSize() == 0) && m_arDragAppointments.GetSize() == 0)
        return 0;
    CRect inter;
    const BOOL bTimeArea = inter.IntersectRect(rect, m_rectView);
    const BOOL bDate = !RAZPIsEmptyDate(date);
    const BOOL bDragEffect = IsDragging() && GetDropEffect() != DROPEFFECT_NONE;
    XRAZPAppointmentArray arSelected;
    BYTE nResult = 0;
    for (int l = 0; l < 2; l++)
    {
        XRAZPAppointmentArray* pList = l == 0 ? pQuery : &m_arDragAppointments;
        if (pList == NULL)
            continue;
        for (INT_PTR i = 0; i < pList->GetSize(); i++)
        {
            CRAZPAppointment* pApp = pList->GetAt(i);
            if (pApp == NULL || (bDate && !IsAppointmentOnDate(pApp, date)))
                continue;
            const BOOL bLong = RAZPIsLongAppointment(pApp);
            if (bLong == bTimeArea)
                continue;
            // Selected appointments are held back and drawn last, so that they lie over their
            // neighbours. While a drop is possible, only those of the drag list are held back.
            if (pApp->IsSelected() && (l == 1 || !bDragEffect))
                arSelected.Add(pApp);
            if (!bDate || pApp->IsVisibleDraw(date))
            {
                if (bDragEffect)
                {
                    if (!pApp->IsSelected())
                    {
                        pApp->OnDraw(pDC, this, date);
                    }
                    else if (l == 0 && ((GetDropEffect() & DROPEFFECT_COPY) != 0 || IsDragPointUnchanged()))
                    {
                        pApp->SetSelected(FALSE);
                        pApp->OnDraw(pDC, this, date);
                        pApp->SetSelected(TRUE);
                    }
                }
                else if (!pApp->IsSelected())
                {
                    pApp->OnDraw(pDC, this, date);
                }
            }
            if (!bLong && bDate && !pApp->IsVisibleDraw(date))
            {
                if (rect.IsRectEmpty())
                    nResult |= 1;
                else if (rect.top < pApp->GetDrawRect(date).bottom)
                    nResult |= 2;
                else
                    nResult |= 1;
            }
        }
    }
    // Goes backwards, so the first selected appointment in list order is painted last and ends up
    // on top.
    for (INT_PTR i = arSelected.GetSize() - 1; i >= 0; i--)
    {
        CRAZPAppointment* pApp = arSelected[i];
        if (bDate)
        {
            if (RAZPIsLongAppointment(pApp))
            {
                if (!pApp->IsVisibleDraw(date))
                    continue;
            }
            else
            {
                CRect r = pApp->GetDrawRect(date);
                // A selected timed piece has grips reaching 5 pixels beyond its top and bottom.
                // Without this margin they would vanish as soon as the piece itself left rect.
                r.InflateRect(0, 5);
                CRect x;
                if (!x.IntersectRect(r, rect))
                    continue;
            }
        }
        pApp->OnDraw(pDC, this, date);
    }
    return nResult;
}

// Draws a narrow strip at the left of each day column that a long appointment covers, in its
// duration colour. Appointments with the default colour get none.
void CRAZPPlannerViewDay::OnDrawDurationBars(CDC* pDC)
{
    XRAZPAppointmentArray* pQuery = GetQueriedAppointments();
    const int nDays = GetViewDuration();
    const int delta = GetTimeDelta();
    if (m_DayRects.GetSize() != nDays)
        return;
    // In a move the originals are left out, because the strips of the drag list show the new
    // place. In a copy, or before the drag has moved, the originals keep theirs.
    const BOOL bMovedAway = IsDragging() && GetDropEffect() != DROPEFFECT_NONE
                            && (GetDropEffect() & DROPEFFECT_COPY) == 0 && !IsDragPointUnchanged();
    for (int l = 0; l < 2; l++)
    {
        XRAZPAppointmentArray* pList = l == 0 ? pQuery : &m_arDragAppointments;
        if (pList == NULL)
            continue;
        for (INT_PTR i = 0; i < pList->GetSize(); i++)
        {
            CRAZPAppointment* pApp = pList->GetAt(i);
            if (pApp == NULL || !RAZPIsLongAppointment(pApp) || pApp->GetDurationColor() == CLR_DEFAULT)
                continue;
            if (l == 0 && pApp->IsSelected() && bMovedAway)
                continue;
            CDateTime from = RAZPDayOf(pApp->GetStart()), to = RAZPDayOf(pApp->GetFinish());
            // The flags remember that the real start or finish lies outside the view. The strip
            // then fills the first or last shown day instead of being cut at a time that belongs
            // to another day.
            BOOL bStartClipped = FALSE, bFinishClipped = FALSE;
            if (from < m_DateStart)
            {
                from = m_DateStart;
                bStartClipped = TRUE;
            }
            if (to > m_DateEnd)
            {
                to = RAZPDayOf(m_DateEnd);
                bFinishClipped = TRUE;
            }
            int k = (int)(from - m_DateStart).GetTotalDays();
            // nLast is one past the last day. In a view starting on Monday, Tuesday 14:00 to
            // Thursday 10:00 gives k = 1 and nLast = 4, so days 1 to 3 are painted.
            int nLast = k + (int)(to - from).GetTotalDays() + 1;
            if (nLast > nDays)
                nLast = nDays;
            CBrush br(pApp->GetDurationColor());
            for (int d = k; d < nLast; d++)
            {
                if (d < 0)
                    continue;
                const CRect& rectDay = m_DayRects[d];
                CRect strip(d == 0 ? rectDay.left - 1 : rectDay.left, rectDay.top - 1, rectDay.left + 7,
                            rectDay.top - 1 + GetRowsPerDay() * m_nRowHeight);
                strip.DeflateRect(1, 0);
                if (!pApp->IsAllDay())
                {
                    strip.OffsetRect(0, -m_nScrollOffset * m_nRowHeight);
                    // Both cuts are measured from midnight, so the top is kept before strip.top
                    // moves. With 30-minute slots 20 high, a start at 14:00 is 560 below it and a
                    // finish at 10:00 is 400 below it.
                    int nTop = strip.top;
                    if (d == nLast - 1 && !bFinishClipped)
                        strip.bottom = nTop + RoundHalfUp(MinutesOfDay(pApp->GetFinish()) / (double)delta * m_nRowHeight);
                    if (d == k && !bStartClipped)
                        strip.top += RoundHalfUp(MinutesOfDay(pApp->GetStart()) / (double)delta * m_nRowHeight);
                    strip.IntersectRect(strip, rectDay);
                }
                else
                {
                    // An all-day strip has no times to follow, so it ignores the scroll position
                    // and is only cut to the visible column.
                    strip.IntersectRect(strip, rectDay);
                }
                pDC->FillRect(strip, &br);
            }
        }
    }
}

// The steps share ap.rect and change it, so their order matters: the shape sets the clip, the fill
// paints inside it, the content follows, and the frame puts the clip back for rounded pieces.
void CRAZPPlannerViewDay::OnDrawAppointment(CDC* pDC, CRAZPAppointment* pApp, CRAZPAppointmentDrawStructEx* pDS)
{
    AppointmentPaint ap;
    if (!BeginAppointmentPaint(pDC, pApp, pDS, ap))
        return;
    CRgn rgn;
    CRect rectClipSaved;
    ShapeDayAppointment(ap, rgn, rectClipSaved);
    GetAppointmentColors(ap);
    FillDayAppointment(ap);
    // Comes after the fill, which would paint over the bar, and before the content, which starts
    // at the left edge the bar has moved.
    const BOOL bUnaligned = ap.bLong ? FALSE : DrawDurationBar(ap);
    COLORREF clrOldText = pDC->SetTextColor(ap.clrText);
    const BOOL bTruncated = DrawDayAppointmentContent(ap, bUnaligned);
    pDC->SetTextColor(clrOldText);
    SetDayAppointmentRects(ap);
    FrameDayAppointment(ap, rgn, rectClipSaved);
    pDS->SetTextTruncated(bTruncated);
}

// The rounded shape joins the clip (the previous clip box is kept for the
// frame); the rectangle narrows to the fill.
void CRAZPPlannerViewDay::ShapeDayAppointment(AppointmentPaint& ap, CRgn& rgn, CRect& rectClipSaved)
{
    CRect& r = ap.rect;
    const BOOL bLong = ap.bLong;
    const int nBorder = ap.nBorder;
    // Without rounding, rgn and rectClipSaved are left unset; FrameDayAppointment reads them only
    // when bRounded is set.
    if (!ap.bRounded)
    {
        if (bLong)
            r.DeflateRect(4, 0);
        return;
    }
    int l = 0, rt = 0;
    if (bLong)
    {
        // A long piece is inset by 4 on the side where the appointment really starts (bit 1) or
        // finishes (bit 2). On a side where it goes on, the inset drops to 0 so that it reaches
        // the day's edge.
        l = rt = 4;
        if (nBorder != 3)
        {
            if ((nBorder & 1) == 0)
                l = 0;
            if ((nBorder & 2) == 0)
                rt = 0;
        }
        if (ap.bSelected)
            r.InflateRect(0, 1);
    }
    else if (ap.bSelected && !ap.bPlain)
    {
        // Widens the shape to take in the grips that FrameDayAppointment draws; the fill rectangle
        // is narrowed again by the same 5 below.
        r.InflateRect(0, 5);
    }
    r.right -= rt;
    r.left += l;
    rgn.CreateRoundRectRgn(r.left, r.top, r.right + 1, r.bottom + 1, 5, 5);
    // Square corners where the piece goes on.
    CRect sq[2];
    if (bLong)
    {
        sq[0] = CRect(r.left, r.top, r.left + 3, r.bottom);
        sq[1] = CRect(r.right - 3, r.top, r.right, r.bottom);
    }
    else
    {
        sq[0] = CRect(r.left, r.top - 1, r.right, r.top + 3);
        sq[1] = CRect(r.left, r.bottom - 4, r.right, r.bottom + 1);
    }
    for (int side = 0; side < 2 && nBorder != 3; side++)
    {
        // Side 0 is the start and tests bit 1, side 1 is the finish and tests bit 2. A set bit
        // means a real end, which keeps its rounded corners.
        if ((nBorder & (1 << side)) != 0)
            continue;
        CRgn r2;
        r2.CreateRectRgnIndirect(sq[side]);
        rgn.CombineRgn(&rgn, &r2, RGN_OR);
    }
    if (bLong)
    {
        r.DeflateRect(1, 0);
        if (ap.bSelected)
            r.DeflateRect(0, 1);
    }
    else if (ap.bSelected && !ap.bPlain)
    {
        r.DeflateRect(0, 5);
    }
    // The box must be read before the region is selected, or it would be that of the piece itself.
    // RGN_AND keeps the drawing inside the clip already in force.
    ap.pDC->GetClipBox(rectClipSaved);
    ap.pDC->SelectClipRgn(&rgn, RGN_AND);
}

// Shadow and background.
void CRAZPPlannerViewDay::FillDayAppointment(AppointmentPaint& ap)
{
    CDC* pDC = ap.pDC;
    const CRect& r = ap.rect;
    if (IsDrawShadow() && !ap.bLong && !ap.bSelected)
    {
        CRAZPDrawManager dm(*pDC);
        if (ap.bRounded)
        {
            // The shadow falls outside the shape: the clip follows it.
            pDC->OffsetClipRgn(5, 5);
            CRect rs(r.left, r.top, r.right, r.bottom + 1);
            rs.OffsetRect(-3, -3);
            dm.DrawShadow(rs, 8, 100, 75, NULL, NULL, (COLORREF)-1, TRUE);
            // Moves the clip back to the shape; otherwise the background below would be cut off
            // along the top and left.
            pDC->OffsetClipRgn(-5, -5);
        }
        else
        {
            dm.DrawShadow(CRect(r.left, r.top, r.right, r.bottom + 1), 5, 100, 75, NULL, NULL, (COLORREF)-1, TRUE);
        }
    }
    if (ap.bSelected && ap.bLong && !ap.bPlain)
    {
        pDC->FillSolidRect(r, ap.clrBack1);
    }
    else if ((ap.dwStyle & 1) != 0)
    {
        CRAZPDrawManager dm(*pDC);
        dm.FillGradient(r, ap.clrBack1, ap.clrBack2, TRUE, 0, 0);
    }
    else if (ap.clrBack1 != CLR_DEFAULT)
    {
        pDC->FillSolidRect(r, ap.clrBack1);
    }
}

// For 9:10 to 10:15 in 30-minute slots, a is 18.33 and b is 20.5, so the times are unaligned. The
// piece covers slots 18 to 21; with a height of 60 each slot is 20, and the coloured part starts 6
// below the top and ends 10 above the bottom.
BOOL CRAZPPlannerViewDay::DrawDurationBar(AppointmentPaint& ap)
{
    CDC* pDC = ap.pDC;
    CRAZPAppointment* pApp = ap.pApp;
    CRect& r = ap.rect;
    const int delta = GetTimeDelta();
    CDateTime s = pApp->GetStart(), f = pApp->GetFinish();
    double a = (s.GetHour() * 60 + s.GetMinute()) / (double)delta;
    double b = (f.GetHour() * 60 + f.GetMinute()) / (double)delta;
    // Taken from the real times, before a or b is replaced for a piece that crosses midnight.
    const BOOL bUnaligned = a != floor(a) || b != floor(b);
    if (!IsSameDay(s, f))
    {
        // A piece with only the start runs to the end of the day, one with only the finish begins
        // at midnight.
        if (ap.nBorder == 1)
            b = 1440.0 / delta;
        else if (ap.nBorder == 2)
            a = 0;
    }
    CRect bar(r.left, r.top, r.left + 6, r.bottom);
    pDC->FillRect(bar, &g_razpGlobalData.brWindow);
    int first = (int)a;
    int past = (int)ceil(b);
    COLORREF clrDuration = pApp->GetDurationColor() == CLR_DEFAULT ? g_razpGlobalData.clrWindow
                                                                   : pApp->GetDurationColor();
    CBrush br(clrDuration);
    CPen pen(PS_SOLID, 0, ap.clrFrame1);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // A point in time has no length to fill, so it is marked with a triangle at the top of the
    // bar.
    if (s == f)
    {
        CBrush* pOldBr = pDC->SelectObject(&br);
        POINT pts[3] = {{bar.left, bar.top}, {bar.right, bar.top}, {bar.right, bar.top + bar.Width()}};
        pDC->Polygon(pts, 3);
        pDC->SelectObject(pOldBr);
    }
    else if (past > first)
    {
        // Slots of a piece: at least one, so that the bar stays inside it.
        double p = (bar.bottom - bar.top) / (double)(past - first);
        CRect fill(bar.left, bar.top + (int)(p * (a - first)), bar.right, bar.bottom - (int)(p * (past - b)));
        fill.IntersectRect(fill, bar);
        fill.right++;
        pDC->FillRect(fill, &br);
        CBrush brFrame(ap.clrFrame1);
        pDC->FrameRect(fill, &brFrame);
    }
    pDC->MoveTo(bar.right, bar.top);
    pDC->LineTo(bar.right, bar.bottom);
    pDC->SelectObject(pOldPen);
    // The content begins to the right of the bar. SetDayAppointmentRects later takes the left edge
    // back from rectPiece.
    r.left = bar.right + 1;
    return bUnaligned;
}

BOOL CRAZPPlannerViewDay::DrawDayAppointmentContent(AppointmentPaint& ap, BOOL bUnaligned)
{
    CDC* pDC = ap.pDC;
    CRAZPAppointment* pApp = ap.pApp;
    CRect& r = ap.rect;
    const BOOL bLong = ap.bLong;
    const CSize szClock = GetClockIconSize();
    if (bLong && !pApp->IsAllDay() && szClock != CSize(0, 0))
        DrawLongAppointmentClocks(ap);

    const int nIndent = bLong ? 1 : 4;
    int x = r.left + nIndent;
    CArray<int, int> arImages;
    // When bCut is set, neither times nor description are drawn and the method reports TRUE.
    const BOOL bCut = CollectAppointmentImages(pApp, x, r.right, arImages);
    CString strText = pApp->GetDescription();
    CSize szText = pDC->GetTextExtent(strText);
    if (arImages.GetSize() > 0)
    {
        CPoint pos(r.left + nIndent, r.top + 1);
        // Centres images and text together by adding half of the free width. With r from 0 to 200,
        // x at 21, text 100 wide and an indent of 1, the images start at 40.
        if (bLong && x + szText.cx - r.left < r.Width())
            pos.x = (r.right - szText.cx - x) / 2 + nIndent + r.left;
        r.left = DrawAppointmentImages(pDC, pos, arImages);
    }
    if (!bLong && !bCut)
    {
        if (IsDrawTimeAsIcons() && szClock != CSize(0, 0))
            DrawTimedAppointmentClocks(ap);
        else if (bUnaligned)
            DrawUnalignedTimes(ap);
    }
    if (strText.IsEmpty() || bCut)
        return bCut;

    CRect box;
    if (bLong && arImages.GetSize() == 0 && szText.cx < r.Width())
    {
        r.left += (r.Width() - szText.cx) / 2;
        box = CRect(r.left + 4, r.top + 1, r.right - 1, r.bottom);
    }
    else if (!bLong && bUnaligned && r.Width() < szText.cx + 4 && 2 * szText.cy < r.Height())
    {
        // Below the times when they leave no room beside them.
        box = CRect(ap.rectPiece.left + 11, r.top + szText.cy + 1, r.right - 1, r.bottom + szText.cy);
    }
    else
    {
        box = CRect(r.left + 4, r.top + 1, r.right - 1, r.bottom);
    }
    pDC->DrawText(strText, box, DT_NOPREFIX);
    // Compares the box with the width of the description on one line; the height is not checked.
    return box.Width() < szText.cx;
}

void CRAZPPlannerViewDay::DrawUnalignedTimes(AppointmentPaint& ap)
{
    CDC* pDC = ap.pDC;
    CRAZPAppointment* pApp = ap.pApp;
    CRect& r = ap.rect;
    // The start stands alone when either text is empty or when start and finish are equal.
    CString t = pApp->GetStartText();
    if (!pApp->GetStartText().IsEmpty() && !pApp->GetFinishText().IsEmpty() && pApp->GetStart() != pApp->GetFinish())
        t = pApp->GetStartText() + _T("-") + pApp->GetFinishText();
    if (t.IsEmpty())
        return;
    pDC->DrawText(t, CRect(r.left + 4, r.top + 1, r.right - 1, r.bottom), DT_NOPREFIX);
    // Moves the left edge past the times and one blank, so that the description follows on the
    // same line.
    r.left += pDC->GetTextExtent(t).cx + pDC->GetTextExtent(CString(" ")).cx;
}

// The in-place edit's and the tooltip text's rectangles.
void CRAZPPlannerViewDay::SetDayAppointmentRects(AppointmentPaint& ap)
{
    CRect& r = ap.rect;
    const CRect& rectPiece = ap.rectPiece;
    const int nBorder = ap.nBorder;
    // The bar, images and text have moved the left edge. It is reset in ap.rect itself because
    // FrameDayAppointment draws its frame around that rectangle next.
    r.left = rectPiece.left;
    if (ap.bLong)
    {
        r.right = rectPiece.right;
        r.DeflateRect(4, 0);
    }
    CRect e = r;
    if (ap.bLong && ap.bRounded)
    {
        e.DeflateRect(1, 0);
        // Where the appointment goes on into another day, the rectangle reaches almost to the edge
        // of the piece.
        if ((nBorder & 1) == 0)
            e.left = rectPiece.left + 1;
        if ((nBorder & 2) == 0)
            e.right = rectPiece.right - 1;
    }
    else if (ap.bLong)
    {
        if ((nBorder & 1) == 0)
            e.left = r.left - 1;
        if ((nBorder & 2) == 0)
            e.right += 1;
        e.top -= 1;
        e.bottom += 1;
    }
    else
    {
        e.left = rectPiece.left + 8;
        if (ap.bRounded || ap.bPlain)
        {
            e.top += 1;
            e.right -= 1;
            e.bottom -= 1;
        }
        // Keeps the edit box of a partly scrolled piece within the time area.
        e.IntersectRect(e, m_rectView);
    }
    // A rectangle that begins right at the top of the view keeps its top edge; elsewhere it
    // shrinks by one pixel on each side.
    if (e.top == m_rectView.top)
    {
        e.left += 1;
        e.right -= 1;
        e.bottom -= 1;
    }
    else
    {
        e.DeflateRect(1, 1);
    }
    ap.pDS->SetEditRect(e);
    // The edit rectangle is already stored, so this narrows only the text rectangle.
    if (ap.bLong)
        e.DeflateRect(0, 1);
    ap.pDS->SetTextRect(e);
}

void CRAZPPlannerViewDay::FrameDayAppointment(AppointmentPaint& ap, CRgn& rgn, const CRect& rectClipSaved)
{
    CDC* pDC = ap.pDC;
    CRect& r = ap.rect;
    const int nBorder = ap.nBorder;
    if (!ap.bLong)
    {
        pDC->Draw3dRect(r, ap.clrFrame1, ap.clrFrame1);
        if (ap.bSelected && !ap.bPlain)
        {
            // Grips on the edges that can be dragged.
            COLORREF clrGrip = ap.pApp->GetDurationColor() == CLR_DEFAULT ? g_razpGlobalData.clrWindow
                                                                           : ap.pApp->GetDurationColor();
            // A grip appears only at a real start or finish, not where the piece goes on into
            // another day. It is 4 high, and r grows by 5 so that the second frame encloses it.
            if (nBorder & 1)
            {
                pDC->FillSolidRect(CRect(r.left + 1, r.top - 4, r.right - 1, r.top), clrGrip);
                r.top -= 5;
            }
            if (nBorder & 2)
            {
                pDC->FillSolidRect(CRect(r.left + 1, r.bottom, r.right - 1, r.bottom + 4), clrGrip);
                r.bottom += 5;
            }
        }
        if (ap.bSelected && !ap.bRounded)
        {
            // The second frame goes inside the first, which would otherwise be painted over.
            if (ap.bPlain)
                r.DeflateRect(1, 1);
            pDC->Draw3dRect(r, ap.clrFrame2, ap.clrFrame2);
        }
    }
    else if (!ap.bRounded)
    {
        CPen pen(PS_SOLID, 0, g_razpGlobalData.clrWindowFrame);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (nBorder == 3)
        {
            pDC->MoveTo(r.left, r.top);
            pDC->LineTo(r.right - 1, r.top);
            pDC->LineTo(r.right - 1, r.bottom - 1);
            pDC->LineTo(r.left, r.bottom - 1);
            // LineTo leaves out its end point, so the outline is closed by returning to the start.
            pDC->LineTo(r.left, r.top);
        }
        else
        {
            DrawLongAppointmentEdges(pDC, r, nBorder);
        }
        if (ap.bSelected)
            DrawLongAppointmentSelection(pDC, r, nBorder);
        pDC->SelectObject(pOldPen);
    }
    if (ap.bRounded)
    {
        // The clip goes back to the saved box before the outline is drawn, so later drawing is not
        // limited to this piece's shape.
        CRgn rgnSaved;
        rgnSaved.CreateRectRgnIndirect(rectClipSaved);
        pDC->SelectClipRgn(&rgnSaved);
        CBrush br(ap.clrFrame2);
        int n = (ap.bSelected && ap.bLong) || ap.bPlain ? 2 : 1;
        pDC->FrameRgn(&rgn, &br, n, n);
    }
}
