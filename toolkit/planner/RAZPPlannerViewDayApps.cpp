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

int MinutesOfDay(const CDateTime& t)
{
    return t.GetHour() * 60 + t.GetMinute();
}

// The rectangle of a long appointment's first piece, or its single rectangle.
CRect FirstRect(const CRAZPAppointment* pApp)
{
    const CRAZPAppointmentDSExMap& map = pApp->GetDrawMap();
    return map.GetCount() > 0 ? map.GetAt(0).m_pDS->GetRect() : pApp->GetDrawRect(CDateTime());
}

void SetFirstRect(CRAZPAppointment* pApp, const CRect& rect)
{
    const CRAZPAppointmentDSExMap& map = pApp->GetDrawMap();
    if (map.GetCount() > 0)
        map.GetAt(0).m_pDS->SetRect(rect);
    else
        pApp->SetDrawRect(rect, CDateTime());
}

BOOL Overlaps(const CRect& a, const CRect& b)
{
    CRect r;
    return r.IntersectRect(a, b);
}

}  // namespace

void CRAZPPlannerViewDay::PlaceDayColumns(XRAZPAppointmentArray& arDay, const CRect& rectDay, const CDateTime& day)
{
    RAZPSpreadOverColumns(arDay, rectDay, day, IsDrawShadow() ? 3 : 0, FALSE);
}

// The rectangle of a day in the view set or the print set.
static CRect DayRectOf(const CRAZPAppointment* pApp, const CDateTime& day, BOOL bPrintSet)
{
    return bPrintSet ? pApp->GetPrintRect(day) : pApp->GetDrawRect(day);
}

static void SetDayRectOf(CRAZPAppointment* pApp, const CRect& rect, const CDateTime& day, BOOL bPrintSet)
{
    if (bPrintSet)
        pApp->SetPrintRect(rect, day);
    else
        pApp->SetDrawRect(rect, day);
}

void RAZPSpreadOverColumns(XRAZPAppointmentArray& arDay, const CRect& rectDay, const CDateTime& day, int nGap,
                           BOOL bPrintSet)
{
    if (arDay.GetSize() < 2)
        return;
    CArray<XRAZPAppointmentArray*, XRAZPAppointmentArray*> arColumns;
    XRAZPAppointmentArray* pFirst = new XRAZPAppointmentArray;
    pFirst->Copy(arDay);
    arColumns.Add(pFirst);
    for (INT_PTR c = 0; c < arColumns.GetSize(); c++)
    {
        XRAZPAppointmentArray& col = *arColumns[c];
        CRAZPAppointment* pLast = col[0];
        for (INT_PTR i = 1; i < col.GetSize();)
        {
            CRAZPAppointment* pApp = col[i];
            if (Overlaps(DayRectOf(pApp, day, bPrintSet), DayRectOf(pLast, day, bPrintSet)))
            {
                if (c + 1 == arColumns.GetSize())
                    arColumns.Add(new XRAZPAppointmentArray);
                arColumns[c + 1]->Add(pApp);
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
        for (INT_PTR c = 0; c < n; c++)
        {
            for (INT_PTR i = 0; i < arColumns[c]->GetSize(); i++)
            {
                CRAZPAppointment* pApp = arColumns[c]->GetAt(i);
                CRect r = DayRectOf(pApp, day, bPrintSet);
                r.left = rectDay.left + (int)c * w;
                SetDayRectOf(pApp, r, day, bPrintSet);
            }
        }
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
                        if (Overlaps(DayRectOf(arColumns[c2]->GetAt(j), day, bPrintSet), DayRectOf(pA, day, bPrintSet)))
                        {
                            CRect r = DayRectOf(pA, day, bPrintSet);
                            r.right = rectDay.left + (int)c2 * w - nGap;
                            SetDayRectOf(pA, r, day, bPrintSet);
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
    XRAZPAppointmentArray* pQuery = GetQueryedAppointments();
    const int nDays = GetViewDuration();
    if (((pQuery == NULL || pQuery->GetSize() == 0) && m_arDragAppointments.GetSize() == 0)
        || m_DayRects.GetSize() != nDays || m_nRowHeight <= 0)
    {
        ClearUpDownIcons();
        return;
    }
    const BOOL bPreview = IsPreviewCounted();
    XRAZPAppointmentArray* lists[2] = {pQuery, bPreview ? &m_arDragAppointments : NULL};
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
        const int y0 = rectDay.top - nOffset;
        for (int l = 0; l < 2; l++)
        {
            if (lists[l] == NULL)
                continue;
            XRAZPAppointmentArray arDay;
            for (INT_PTR i = 0; i < lists[l]->GetSize(); i++)
            {
                CRAZPAppointment* pApp = lists[l]->GetAt(i);
                if (pApp == NULL || !IsAppointmentOnDate(pApp, day))
                    continue;
                if (RAZPIsLongAppointment(pApp))
                {
                    BOOL bKnown = FALSE;
                    for (INT_PTR k = 0; k < arLong.GetSize() && !bKnown; k++)
                        bKnown = arLong[k] == pApp;
                    if (!bKnown)
                        arLong.Add(pApp);
                    continue;
                }
                CRect r(rectDay.left, y0, rectDay.right - 6, rectDay.bottom);
                r.top = (MinutesOfDay(pApp->GetStart()) / delta) * m_nRowHeight + y0 - 1;
                if (pApp->GetStart() == pApp->GetFinish())
                {
                    r.bottom = r.top + m_nRowHeight;
                }
                else
                {
                    int nEnd = MinutesOfDay(pApp->GetFinish());
                    if (!IsSameDay(pApp->GetStart(), pApp->GetFinish()))
                    {
                        if (IsSameDay(pApp->GetStart(), day))
                            nEnd = 1440;
                        else
                            r.top = y0 - 1;
                    }
                    r.bottom = (int)ceil(nEnd / (double)delta) * m_nRowHeight + y0 - 1;
                }
                pApp->SetDrawRect(r, day);
                arDay.Add(pApp);
            }
            if (arDay.GetSize() >= 2)
                PlaceDayColumns(arDay, rectDay, day);
        }
    }

    CRect rectLong(0, m_nHeaderHeight + 1, 0, m_nHeaderHeight + 1 + m_nRowHeight);
    for (INT_PTR k = 0; k < arLong.GetSize(); k++)
    {
        for (int d = 0; d < nDays; d++)
        {
            CDateTime day = m_DateStart + RAZPDays(d);
            if (!IsAppointmentOnDate(arLong[k], day))
                continue;
            rectLong.left = m_DayRects[d].left;
            rectLong.right = m_DayRects[d].right;
            arLong[k]->SetDrawRect(rectLong, day);
        }
    }
    for (INT_PTR k = 1; k < arLong.GetSize(); k++)
    {
        CRect rk = FirstRect(arLong[k]);
        for (INT_PTR j = 0; j < k; j++)
        {
            CRect rj = FirstRect(arLong[j]);
            if (Overlaps(rk, rj))
            {
                rk.top = rj.top + m_nRowHeight + 2;
                rk.bottom = rj.bottom + m_nRowHeight + 2;
                SetFirstRect(arLong[k], rk);
                j = -1;
            }
        }
    }
    for (int d = 0; d < nDays; d++)
        CheckVisibleAppointments(m_DateStart + RAZPDays(d), m_rectView, FALSE);
    AdjustUpDownIcons(FALSE);
    m_bUpdateToolTips = TRUE;
}

void CRAZPPlannerViewDay::CheckVisibleAppointments(const CDateTime& date, const CRect& rectClip, BOOL bFull)
{
    XRAZPAppointmentArray* pQuery = GetQueryedAppointments();
    const BOOL bDate = !RAZPIsEmptyDate(date);
    for (int l = 0; l < 2; l++)
    {
        XRAZPAppointmentArray* pList = l == 0 ? (IsPreviewCounted() ? &m_arDragAppointments : NULL) : pQuery;
        if (pList == NULL)
            continue;
        for (INT_PTR i = 0; i < pList->GetSize(); i++)
        {
            CRAZPAppointment* pApp = pList->GetAt(i);
            if (pApp == NULL || (bDate && !IsAppointmentOnDate(pApp, date)))
                continue;
            CRect area = rectClip;
            if (RAZPIsLongAppointment(pApp))
                area = CRect(rectClip.left, rectClip.top - m_nHeaderAllDayHeight, rectClip.right, rectClip.top);
            const CRect r = pApp->GetDrawRect(date);
            CRect inter;
            inter.IntersectRect(r, area);
            BOOL bVisible = bFull ? (inter.Height() == r.Height() && inter.bottom < area.bottom) : inter.Height() > 1;
            pApp->SetVisibleDraw(bVisible, date);
        }
    }
}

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

BYTE CRAZPPlannerViewDay::OnDrawAppointments(CDC* pDC, const CRect& rect, const CDateTime& date)
{
    XRAZPAppointmentArray* pQuery = GetQueryedAppointments();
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

void CRAZPPlannerViewDay::OnDrawDurationBars(CDC* pDC)
{
    XRAZPAppointmentArray* pQuery = GetQueryedAppointments();
    const int nDays = GetViewDuration();
    const int delta = GetTimeDelta();
    if (m_DayRects.GetSize() != nDays)
        return;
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
                    int nTop = strip.top;
                    if (d == nLast - 1 && !bFinishClipped)
                        strip.bottom = nTop + RoundHalfUp(MinutesOfDay(pApp->GetFinish()) / (double)delta * m_nRowHeight);
                    if (d == k && !bStartClipped)
                        strip.top += RoundHalfUp(MinutesOfDay(pApp->GetStart()) / (double)delta * m_nRowHeight);
                    strip.IntersectRect(strip, rectDay);
                }
                else
                {
                    strip.IntersectRect(strip, rectDay);
                }
                pDC->FillRect(strip, &br);
            }
        }
    }
}

void CRAZPPlannerViewDay::OnDrawAppointment(CDC* pDC, CRAZPAppointment* pApp, CRAZPAppointmentDrawStructEx* pDS)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pApp == NULL || pDS == NULL || m_pPlanner == NULL)
        return;
    const DWORD dwStyle = m_pPlanner->GetDrawFlags();
    const BOOL bRounded = (dwStyle & 2) != 0;
    const BOOL bStyle4 = (dwStyle & 4) != 0;
    const BOOL bLong = RAZPIsLongAppointment(pApp);
    const BOOL bSelected = pApp->IsSelected();
    const BOOL bShadow = IsDrawShadow() && !bLong;
    const BOOL bPointLike = pApp->GetStart() == pApp->GetFinish() && !bLong;
    const int nBorder = pDS->GetBorder();
    const BOOL bBoth = nBorder == 3;
    const CRect rectPiece = pDS->GetRect();
    CRect r = rectPiece;
    const int delta = GetTimeDelta();

    // 1. Shape.
    CRgn rgn;
    CRect rectClipSaved;
    if (bRounded)
    {
        int l = 0, rt = 0;
        if (bLong)
        {
            l = rt = 4;
            if (!bBoth)
            {
                if ((nBorder & 1) == 0)
                    l = 0;
                if ((nBorder & 2) == 0)
                    rt = 0;
            }
            if (bSelected)
                r.InflateRect(0, 1);
        }
        else if (bSelected && !bStyle4)
        {
            r.InflateRect(0, 5);
        }
        r.right -= rt;
        r.left += l;
        rgn.CreateRoundRectRgn(r.left, r.top, r.right + 1, r.bottom + 1, 5, 5);
        if (!bBoth)
        {
            CRect sq;
            BOOL bSquare = TRUE;
            for (int side = 0; side < 2; side++)
            {
                bSquare = FALSE;
                if (bLong && side == 0 && (nBorder & 1) == 0)
                    sq = CRect(r.left, r.top, r.left + 3, r.bottom), bSquare = TRUE;
                else if (bLong && side == 1 && (nBorder & 2) == 0)
                    sq = CRect(r.right - 3, r.top, r.right, r.bottom), bSquare = TRUE;
                else if (!bLong && side == 0 && (nBorder & 1) == 0)
                    sq = CRect(r.left, r.top - 1, r.right, r.top + 3), bSquare = TRUE;
                else if (!bLong && side == 1 && (nBorder & 2) == 0)
                    sq = CRect(r.left, r.bottom - 4, r.right, r.bottom + 1), bSquare = TRUE;
                if (bSquare)
                {
                    CRgn r2;
                    r2.CreateRectRgnIndirect(sq);
                    rgn.CombineRgn(&rgn, &r2, RGN_OR);
                }
            }
        }
        if (bLong)
        {
            r.DeflateRect(1, 0);
            if (bSelected)
                r.DeflateRect(0, 1);
        }
        else if (bSelected && !bStyle4)
        {
            r.DeflateRect(0, 5);
        }
        pDC->GetClipBox(rectClipSaved);
        pDC->SelectClipRgn(&rgn, RGN_AND);
    }
    else if (bLong)
    {
        r.DeflateRect(4, 0);
    }

    // 2. Colours.
    COLORREF clrBack1 = pApp->GetBackgroundColor(), clrBack2 = clrBack1;
    COLORREF clrFrame1 = g_razpGlobalData.clrWindowFrame, clrFrame2 = clrFrame1;
    COLORREF clrText = pApp->GetForegroundColor();
    CRAZPVisualManager::GetInstance()->GetPlannerAppointmentColors(this, bSelected, !bLong, dwStyle, clrBack1, clrBack2,
                                                                   clrFrame1, clrFrame2, clrText);
    // 3, 4. Shadow and fill.
    if (bShadow && !bSelected)
    {
        CRAZPDrawManager dm(*pDC);
        if (bRounded)
        {
            // The shadow falls outside the shape: the clip follows it.
            pDC->OffsetClipRgn(5, 5);
            CRect rs(r.left, r.top, r.right, r.bottom + 1);
            rs.OffsetRect(-3, -3);
            dm.DrawShadow(rs, 8, 100, 75, NULL, NULL, (COLORREF)-1, TRUE);
            pDC->OffsetClipRgn(-5, -5);
        }
        else
        {
            dm.DrawShadow(CRect(r.left, r.top, r.right, r.bottom + 1), 5, 100, 75, NULL, NULL, (COLORREF)-1, TRUE);
        }
    }
    if (bSelected && bLong && !bStyle4)
    {
        pDC->FillSolidRect(r, clrBack1);
    }
    else if ((dwStyle & 1) != 0)
    {
        CRAZPDrawManager dm(*pDC);
        dm.FillGradient(r, clrBack1, clrBack2, TRUE, 0, 0);
    }
    else if (clrBack1 != CLR_DEFAULT)
    {
        pDC->FillSolidRect(r, clrBack1);
    }

    // 5. Duration bar of a timed appointment.
    BOOL bUnaligned = FALSE;
    if (!bLong)
    {
        CDateTime s = pApp->GetStart(), f = pApp->GetFinish();
        const BOOL bSameDay = IsSameDay(s, f);
        double a = (s.GetHour() * 60 + s.GetMinute()) / (double)delta;
        double b = (f.GetHour() * 60 + f.GetMinute()) / (double)delta;
        bUnaligned = a != floor(a) || b != floor(b);
        if (!bSameDay)
        {
            if (nBorder == 1)
                b = 1440.0 / delta;
            else if (nBorder == 2)
                a = 0;
        }
        CRect bar(r.left, r.top, r.left + 6, r.bottom);
        pDC->FillRect(bar, &g_razpGlobalData.brWindow);
        int first = (int)a;
        int past = (int)ceil(b);
        COLORREF clrDuration = pApp->GetDurationColor() == CLR_DEFAULT ? g_razpGlobalData.clrWindow
                                                                       : pApp->GetDurationColor();
        CBrush br(clrDuration);
        CPen pen(PS_SOLID, 0, clrFrame1);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (bPointLike)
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
            CBrush brFrame(clrFrame1);
            pDC->FrameRect(fill, &brFrame);
        }
        pDC->MoveTo(bar.right, bar.top);
        pDC->LineTo(bar.right, bar.bottom);
        pDC->SelectObject(pOldPen);
        r.left = bar.right + 1;
    }

    // 6. Clocks of a long timed appointment.
    COLORREF clrOldText = pDC->SetTextColor(clrText);
    const CSize szClock = GetClockIconSize();
    if (bLong && !pApp->IsAllDay() && szClock != CSize(0, 0))
    {
        const CDateTime& s = pApp->GetStart();
        const CDateTime& f = pApp->GetFinish();
        if ((nBorder & 1) && (s.GetHour() || s.GetMinute() || s.GetSecond()))
        {
            DrawClockIcon(pDC, CPoint(r.left + 1, r.top + 1), s);
            r.left += szClock.cx + 3;
        }
        if ((nBorder & 2) && (f.GetHour() || f.GetMinute() || f.GetSecond()))
        {
            DrawClockIcon(pDC, CPoint(r.right - szClock.cx - 1, r.top + 1), f);
            r.right -= szClock.cx + 3;
        }
    }

    // 7. Images.
    const CSize szImage = CRAZPPlannerManagerCtrl::GetImageSize();
    const int nIndent = bLong ? 1 : 4;
    int x = r.left + nIndent;
    BOOL bCut = FALSE;
    CArray<int, int> arImages;
    if (szImage != CSize(0, 0))
    {
        if (pApp->IsRecurrenceClone() && szImage.cx * 1.5 < r.right - x)
        {
            arImages.Add(pApp->IsRecurrenceException() ? 1 : 0);
            x += szImage.cx;
        }
        const CList<int, int>& lst = pApp->GetImageList();
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
        {
            int nImage = lst.GetNext(pos);
            if (szImage.cx >= r.right - x)
            {
                bCut = TRUE;
                break;
            }
            arImages.Add(nImage);
            x += szImage.cx;
        }
    }

    // 8. Images drawn.
    CString strText = pApp->GetDescription();
    const BOOL bHasText = !strText.IsEmpty() && !bCut;
    CSize szText = pDC->GetTextExtent(strText);
    if (arImages.GetSize() > 0)
    {
        CPoint pos(r.left + nIndent, r.top + 1);
        if (bLong && x + szText.cx - r.left < r.Width())
            pos.x = (r.right - szText.cx - x) / 2 + nIndent + r.left;
        for (INT_PTR i = 0; i < arImages.GetSize(); i++)
        {
            CRAZPPlannerManagerCtrl::DrawImage(pDC, pos, arImages[i]);
            pos.x += szImage.cx;
        }
        r.left = pos.x;
    }

    // 9. Times of an unaligned timed appointment.
    if (!bLong && !bCut)
    {
        if (IsDrawTimeAsIcons() && szClock != CSize(0, 0))
        {
            if (r.Width() >= 3 * szClock.cx)
            {
                DrawClockIcon(pDC, CPoint(r.left + 1, r.top + 1), pApp->GetStart());
                r.left += szClock.cx + 3;
                if (r.Width() >= 4 * szClock.cx && IsDrawTimeFinish())
                {
                    DrawClockIcon(pDC, CPoint(r.left + 1, r.top + 1), pApp->GetFinish());
                    r.left += szClock.cx + 3;
                }
            }
        }
        else if (bUnaligned)
        {
            CString t = pApp->GetStartText();
            if (!pApp->GetStartText().IsEmpty() && !pApp->GetFinishText().IsEmpty() && !bPointLike)
                t = pApp->GetStartText() + _T("-") + pApp->GetFinishText();
            if (!t.IsEmpty())
            {
                pDC->DrawText(t, CRect(r.left + 4, r.top + 1, r.right - 1, r.bottom), DT_NOPREFIX);
                r.left += pDC->GetTextExtent(t).cx + pDC->GetTextExtent(CString(" ")).cx;
            }
        }
    }

    // 10. Description.
    BOOL bTruncated = FALSE;
    if (bHasText)
    {
        CRect box;
        if (bLong && arImages.GetSize() == 0 && szText.cx < r.Width())
        {
            r.left += (r.Width() - szText.cx) / 2;
            box = CRect(r.left + 4, r.top + 1, r.right - 1, r.bottom);
        }
        else if (!bLong && bUnaligned && r.Width() < szText.cx + 4 && 2 * szText.cy < r.Height())
        {
            box = CRect(rectPiece.left + 11, r.top + szText.cy + 1, r.right - 1, r.bottom + szText.cy);
        }
        else
        {
            box = CRect(r.left + 4, r.top + 1, r.right - 1, r.bottom);
        }
        pDC->DrawText(strText, box, DT_NOPREFIX);
        bTruncated = box.Width() < szText.cx;
    }

    // 11. Edit and text rectangles.
    pDC->SetTextColor(clrOldText);
    r.left = rectPiece.left;
    if (bLong)
    {
        r.right = rectPiece.right;
        r.DeflateRect(4, 0);
    }
    CRect e = r;
    if (bLong && bRounded)
    {
        e.DeflateRect(1, 0);
        if ((nBorder & 1) == 0)
            e.left = rectPiece.left + 1;
        if ((nBorder & 2) == 0)
            e.right = rectPiece.right - 1;
    }
    else if (bLong)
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
        if (bRounded || bStyle4)
        {
            e.top += 1;
            e.right -= 1;
            e.bottom -= 1;
        }
        e.IntersectRect(e, m_rectView);
    }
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
    pDS->SetEditRect(e);
    if (bLong)
        e.DeflateRect(0, 1);
    pDS->SetTextRect(e);

    // 12. Frame.
    if (!bLong)
    {
        pDC->Draw3dRect(r, clrFrame1, clrFrame1);
        if (bSelected && !bStyle4)
        {
            COLORREF clrGrip = pApp->GetDurationColor() == CLR_DEFAULT ? g_razpGlobalData.clrWindow
                                                                        : pApp->GetDurationColor();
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
        if (bSelected && !bRounded)
        {
            if (bStyle4)
                r.DeflateRect(1, 1);
            pDC->Draw3dRect(r, clrFrame2, clrFrame2);
        }
    }
    else if (!bRounded)
    {
        CPen pen(PS_SOLID, 0, g_razpGlobalData.clrWindowFrame);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (bBoth)
        {
            pDC->MoveTo(r.left, r.top);
            pDC->LineTo(r.right - 1, r.top);
            pDC->LineTo(r.right - 1, r.bottom - 1);
            pDC->LineTo(r.left, r.bottom - 1);
            pDC->LineTo(r.left, r.top);
        }
        else
        {
            pDC->MoveTo(r.left, r.top);
            pDC->LineTo(r.right, r.top);
            pDC->MoveTo(r.left, r.bottom - 1);
            pDC->LineTo(r.right, r.bottom - 1);
            if (nBorder & 1)
            {
                pDC->MoveTo(r.left, r.top);
                pDC->LineTo(r.left, r.bottom);
            }
            if (nBorder & 2)
            {
                pDC->MoveTo(r.right - 1, r.top);
                pDC->LineTo(r.right - 1, r.bottom);
            }
        }
        if (bSelected)
        {
            int l = (nBorder & 1) ? r.left : r.left - 1;
            int rr = (nBorder & 2) ? r.right : r.right + 1;
            pDC->MoveTo(l, r.top - 1);
            pDC->LineTo(rr, r.top - 1);
            pDC->MoveTo(l, r.bottom);
            pDC->LineTo(rr, r.bottom);
        }
        pDC->SelectObject(pOldPen);
    }
    if (bRounded)
    {
        CRgn rgnSaved;
        rgnSaved.CreateRectRgnIndirect(rectClipSaved);
        pDC->SelectClipRgn(&rgnSaved);
        CBrush br(clrFrame2);
        int n = (bSelected && bLong) || bStyle4 ? 2 : 1;
        pDC->FrameRgn(&rgn, &br, n, n);
    }
    pDS->SetTextTruncated(bCut || bTruncated);
}
