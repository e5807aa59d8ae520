// Drawing of the planner view base: appointment pieces in day cells, up and
// down icons for hidden appointments, visibility, captions and header bands.
#include "RAZPPlannerView.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include "RAZPDrawManager.h"

// Print and screen rectangles are held separately for each day. This switch lets RAZPPlaceInCell
// serve both.
CRect RAZPGetPieceRect(const CRAZPAppointment* pApp, const CDateTime& day, BOOL bPrintSet)
{
    return bPrintSet ? pApp->GetPrintRect(day) : pApp->GetDrawRect(day);
}

void RAZPSetPieceRect(CRAZPAppointment* pApp, const CRect& rect, const CDateTime& day, BOOL bPrintSet)
{
    if (bPrintSet)
        pApp->SetPrintRect(rect, day);
    else
        pApp->SetDrawRect(rect, day);
}

BOOL RAZPHasPieces(const CRAZPAppointment* pApp, BOOL bPrintSet)
{
    return bPrintSet ? !pApp->GetPrintMap().IsEmpty() : pApp->GetDrawMap().GetCount() > 0;
}

// Puts one day's piece of an appointment on a row of its cell and returns the row really used,
// which can differ from nRow. With an area top of 20 and a pitch of 18, row 2 starts at 56; a
// piece held at 38 returns row 1.
int RAZPPlaceInCell(CRAZPAppointment* pApp, const CDateTime& date, const CRect& cell, const CRect& area, int nRow,
                    int nRowHeight, int nPitch, BOOL bContinuesLine, BOOL bLineBreaks, int nOffset, BOOL bPrintSet)
{
    const BOOL bLong = RAZPIsLongAppointment(pApp);
    CRect r(area.left, area.top + nRow * nPitch, area.right, area.top + nRow * nPitch + nRowHeight);
    const BOOL bHasPieces = RAZPHasPieces(pApp, bPrintSet);
    // A long appointment keeps the height it had the day before, so its bar runs straight across
    // the cells even if another row was asked for. An empty rectangle means there was no piece
    // yesterday.
    if (bContinuesLine && bLong && bHasPieces)
    {
        CRect prev = RAZPGetPieceRect(pApp, date - RAZPDays(1), bPrintSet);
        if (!prev.IsRectEmpty() && prev.top != r.top)
        {
            r.top = prev.top;
            r.bottom = prev.bottom;
        }
    }
    if (bHasPieces)
    {
        BOOL bNewPiece = !bLong && !IsSameDay(pApp->GetStart(), pApp->GetFinish());
        if (!bNewPiece && bLong && bContinuesLine && bLineBreaks)
        {
            CRect inter;
            inter.IntersectRect(r, cell);
            bNewPiece = inter.Height() < r.Height() || inter.bottom >= area.bottom;
        }
        if (bNewPiece)
        {
            CRect lower(r);
            lower.OffsetRect(0, nOffset);
            RAZPSetPieceRect(pApp, lower, date, bPrintSet);
        }
    }
    RAZPSetPieceRect(pApp, r, date, bPrintSet);
    return nPitch > 0 ? (r.top - area.top) / nPitch : 0;
}

// An all-day appointment includes its finish day. A timed one excludes the finish itself: Monday
// 22:00 to Tuesday 00:00 is on Monday only.
BOOL CRAZPPlannerView::IsAppointmentOnDate(const CRAZPAppointment* pApp, const CDateTime& date)
{
    CDateTime d = RAZPDayOf(date);
    CDateTime s = RAZPDayOf(pApp->GetStart());
    if (pApp->IsAllDay())
        return s <= d && d <= RAZPDayOf(pApp->GetFinish());
    if (s <= d && d < pApp->GetFinish())
        return TRUE;
    // An appointment that starts and finishes at the same midnight has no length and fails the
    // test above, yet belongs to that day.
    return s == d && d == pApp->GetFinish();
}

// Draws a day's appointments and returns what stayed hidden: bit 1 for above the rectangle, bit 2
// for below. An empty date draws without the day and visibility tests. Visibility must be up to
// date, as CheckVisibleAppointments sets it.
BYTE CRAZPPlannerView::OnDrawAppointments(CDC* pDC, const CRect& rect, const CDateTime& date)
{
    XRAZPAppointmentArray* pQuery = GetQueriedAppointments();
    if ((pQuery == NULL || pQuery->GetSize() == 0) && m_arDragAppointments.GetSize() == 0)
        return 0;
    const BOOL bDate = !RAZPIsEmptyDate(date);
    const BOOL bDragEffect = IsDragging() && GetDropEffect() != DROPEFFECT_NONE;
    BYTE nResult = 0;
    for (int nList = 0; nList < 2; nList++)
    {
        // The queried list comes first, so the dragged copies are painted over it.
        XRAZPAppointmentArray* pList = nList == 0 ? pQuery : &m_arDragAppointments;
        if (pList == NULL)
            continue;
        for (INT_PTR i = 0; i < pList->GetSize(); i++)
        {
            CRAZPAppointment* pApp = pList->GetAt(i);
            if (pApp == NULL)
                continue;
            if (bDate && !IsAppointmentOnDate(pApp, date))
                continue;
            // Its preview copy shows where it goes: neither drawn nor hidden.
            if (nList == 0 && IsMovedAway(pApp))
                continue;
            if (bDate && !pApp->IsVisibleDraw(date))
            {
                const CRect& r = pApp->GetDrawRect(date);
                // With an all-zero rectangle there is no position to compare, so hidden
                // appointments are reported as above.
                if ((rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) || r.bottom <= rect.top)
                    nResult |= 1;
                else
                    nResult |= 2;
                continue;
            }
            // During a drag the preview stands for the selection. The original is drawn only when
            // it stays in place, for a copy or an unmoved pointer, and then unselected; the flag
            // is set back straight after drawing.
            if (nList == 0 && bDragEffect && pApp->IsSelected())
            {
                if ((GetDropEffect() & DROPEFFECT_COPY) != 0 || IsDragPointUnchanged())
                {
                    pApp->SetSelected(FALSE);
                    pApp->OnDraw(pDC, this, date);
                    pApp->SetSelected(TRUE);
                }
                continue;
            }
            pApp->OnDraw(pDC, this, date);
        }
    }
    return nResult;
}

void CRAZPPlannerView::CheckVisibleAppointments(const CDateTime& date, const CRect& rectArea, BOOL bFull)
{
    CheckVisibleOnDate(date, rectArea, bFull, FALSE, 0);
}

// Sets the visible flag that drawing and the up and down icons read later, so it has to run after
// the draw rectangles are placed and before those two.
void CRAZPPlannerView::CheckVisibleOnDate(const CDateTime& date, const CRect& rectArea, BOOL bFull, BOOL bBand,
                                          int nBandHeight)
{
    const BOOL bDate = !RAZPIsEmptyDate(date);
    XRAZPAppointmentArray* pQuery = GetQueriedAppointments();
    // The band lies directly above the area: an area top of 60 and a band height of 30 give 30 to
    // 60. Long appointments are measured against it when bBand is set, since they do not lie in
    // the area below.
    const CRect rectBand(rectArea.left, rectArea.top - nBandHeight, rectArea.right, rectArea.top);
    for (int nList = 0; nList < 2; nList++)
    {
        // Dragged copies are checked only while the preview counts; the queried list is checked in
        // either case.
        XRAZPAppointmentArray* pList = nList == 0 ? (IsPreviewCounted() ? &m_arDragAppointments : NULL) : pQuery;
        if (pList == NULL)
            continue;
        for (INT_PTR i = 0; i < pList->GetSize(); i++)
        {
            CRAZPAppointment* pApp = pList->GetAt(i);
            if (pApp == NULL || (bDate && !IsAppointmentOnDate(pApp, date)))
                continue;
            const BOOL bInBand = bBand && RAZPIsLongAppointment(pApp);
            CheckVisibleInArea(pApp, date, bInBand ? rectBand : rectArea, bFull);
        }
    }
}

void CRAZPPlannerView::CheckVisibleInArea(CRAZPAppointment* pApp, const CDateTime& date, const CRect& rectArea, BOOL bFull)
{
    CRect r = pApp->GetDrawRect(date);
    CRect inter;
    inter.IntersectRect(r, rectArea);
    // Full visibility needs the whole height and a bottom strictly above the area's: in an area
    // ending at 100, a piece from 79 to 99 passes and one from 80 to 100 fails. Otherwise two
    // pixel rows are enough.
    BOOL bVisible = bFull ? (inter.Height() == r.Height() && inter.bottom < rectArea.bottom) : inter.Height() >= 2;
    pApp->SetVisibleDraw(bVisible, date);
}

// Sorts a list into one bucket per day shown, so that the icon pass need not test each appointment
// against each day.
void CRAZPPlannerView::ListByDay(const XRAZPAppointmentArray* pList, XDayLists& days) const
{
    const int nDays = GetViewDuration();
    // The buckets are made before the null test, so a missing list still gives one empty bucket
    // per day.
    days.assign((size_t)(nDays > 0 ? nDays : 0), std::vector<CRAZPAppointment*>());
    if (pList == NULL || nDays <= 0)
        return;
    const double dDayTicks = (double)RAZPDays(1).GetTicks();
    const LONGLONG nFirst = m_DateStart.GetTicks();
    for (INT_PTR i = 0; i < pList->GetSize(); i++)
    {
        CRAZPAppointment* pApp = pList->GetAt(i);
        if (pApp == NULL)
            continue;
        // The days an appointment is on are consecutive from its start day:
        // the walk begins a day or two before it and ends at the first day past.
        const LONGLONG nStart = RAZPDayOf(pApp->GetStart()).GetTicks();
        int k = 0;
        if (nStart > nFirst)
        {
            // Two days are taken off as a margin: a start 10 days into the range begins the walk
            // at day 8. The subtraction in doubles cannot overflow as 64-bit ticks could.
            double dDay = ((double)nStart - (double)nFirst) / dDayTicks - 2.0;
            // A start far past the range gives nDays, so the loop does not run; one before the
            // range begins at day 0.
            k = dDay >= (double)nDays ? nDays : (dDay > 0.0 ? (int)dDay : 0);
        }
        BOOL bFound = FALSE;
        for (; k < nDays; k++)
        {
            CDateTime date = m_DateStart + RAZPDays(k);
            if (IsAppointmentOnDate(pApp, date))
            {
                days[(size_t)k].push_back(pApp);
                bFound = TRUE;
            }
            else if (bFound || RAZPDayOf(date).GetTicks() >= nStart)
            {
                break;
            }
        }
    }
}

void CRAZPPlannerView::ClearUpDownIcons()
{
    m_UpRects.RemoveAll();
    m_DownRects.RemoveAll();
}

void CRAZPPlannerView::AdjustUpDownIcons(BOOL bBelowOnly)
{
    // The old icons go before the early exits, so none is left when icons are off or no
    // appointments remain.
    ClearUpDownIcons();
    XRAZPAppointmentArray* pQuery = GetQueriedAppointments();
    if (m_pPlanner == NULL || m_pPlanner->GetUpDownIconSize() == CSize(0, 0))
        return;
    if ((pQuery == NULL || pQuery->GetSize() == 0) && m_arDragAppointments.GetSize() == 0)
        return;
    const BOOL bPreview = IsPreviewCounted();
    LONGLONG nSpan = (m_DateEnd - m_DateStart).GetTotalDays();
    if ((m_DateEnd - m_DateStart).GetTicks() < 0)
        return;
    // The range ends on the last second of its last day, so whole days fall one short: 6 days
    // 23:59:59 count as 6 and give 7.
    int nDays = (int)nSpan + 1;
    XDayLists byDay[2];
    ListByDay(pQuery, byDay[0]);
    ListByDay(&m_arDragAppointments, byDay[1]);
    for (int i = 0; i < nDays && i < m_DayRects.GetSize(); i++)
    {
        CDateTime day = m_DateStart + RAZPDays(i);
        CRect R = m_DayRects[i];
        BYTE nFlags = 0;
        // Both loops stop at 3, when both icons are already needed and no further appointment can
        // change the result.
        for (int nList = 0; nList < 2 && nFlags != 3; nList++)
        {
            // The buckets follow GetViewDuration while this loop follows the range's dates, so the
            // index is checked.
            if ((size_t)i >= byDay[nList].size())
                continue;
            const std::vector<CRAZPAppointment*>& onDay = byDay[nList][(size_t)i];
            for (size_t k = 0; k < onDay.size() && nFlags != 3; k++)
            {
                CRAZPAppointment* pApp = onDay[k];
                if (pApp->IsVisibleDraw(day))
                    continue;
                // An appointment moved away by the drag is represented by its preview copy and
                // must not call for an icon as well.
                if (nList == 0 && bPreview && IsMovedAway(pApp))
                    continue;
                // In this mode a hidden appointment counts as below, whatever its rectangle.
                if (bBelowOnly)
                {
                    nFlags |= 2;
                }
                else if (!R.IsRectNull())
                {
                    const CRect& r = pApp->GetDrawRect(day);
                    if (r.bottom <= R.top)
                        nFlags |= 1;
                    // A piece with a single pixel row inside the cell counts as below: with a cell
                    // bottom of 100, a top of 99 qualifies. This matches the two rows
                    // CheckVisibleInArea asks for.
                    if (r.top + 1 >= R.bottom)
                        nFlags |= 2;
                }
            }
        }
        if (nFlags != 0)
            AddUpDownIcon(nFlags, R);
    }
}

void CRAZPPlannerView::OnDrawUpDownIcons(CDC* pDC)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || m_pPlanner == NULL)
        return;
    CSize size = m_pPlanner->GetUpDownIconSize();
    for (int nIcon = 0; nIcon < 2; nIcon++)
    {
        const CArray<CRect, CRect&>& rects = nIcon == 0 ? m_UpRects : m_DownRects;
        if (rects.GetSize() == 0)
            continue;
        // The handle is owned here: one is fetched for each direction, used for all its rectangles
        // and destroyed afterwards, so GetUpDownIcon has to give out a handle that may be
        // destroyed.
        HICON hIcon = m_pPlanner->GetUpDownIcon(nIcon);
        if (hIcon == NULL)
            continue;
        for (INT_PTR i = 0; i < rects.GetSize(); i++)
            ::DrawIconEx(pDC->GetSafeHdc(), rects[i].left, rects[i].top, hIcon, size.cx, size.cy, 0, NULL, DI_NORMAL);
        ::DestroyIcon(hIcon);
    }
}

void CRAZPPlannerView::OnDrawHeader(CDC* pDC, const CRect& rect, int nCellWidth)
{
    CRAZPVisualManager::GetInstance()->DrawPlannerDayHeader(pDC, this, rect);
    // A width of zero or less would keep the loop below from ever reaching its end.
    if (nCellWidth <= 0)
        return;
    // The borders stand at the right edge of each cell but the last. Cells of 100 in a header from
    // 0 to 300 get them at 99 and 199; 299 is past the limit of 296.
    for (int x = rect.left + nCellWidth - 1; x < rect.right - 4; x += nCellWidth)
        CRAZPVisualManager::GetInstance()->DrawPlannerDayHeaderBorder(pDC, this,
                                                                      CRect(x, rect.top + 2, x + 2, rect.bottom - 2));
}

void CRAZPPlannerView::OnDrawCaption(CDC* pDC, CRect rect, const CString& strText, COLORREF clrText, int nAlign,
                                     BOOL bHighlight)
{
    CRAZPVisualManager::GetInstance()->DrawPlannerCaption(pDC, this, rect, strText, clrText, nAlign, bHighlight);
}

void CRAZPPlannerView::OnDrawCaptionDate(CDC* pDC, CRect rect, const CDateTime& date, COLORREF clrText, int nAlign,
                                         BOOL bHighlight)
{
    SYSTEMTIME st;
    date.GetAsSystemTime(st);
    char sz[261];
    // The size passed is one less than the buffer. When formatting fails the buffer's content is
    // not to be relied on, so the caption becomes empty.
    if (::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, m_strCaptionFormat, sz, 260) <= 0)
        sz[0] = 0;
    OnDrawCaption(pDC, rect, CString(sz), clrText, nAlign, bHighlight);
}

COLORREF CRAZPPlannerView::GetSeparatorColor(BOOL bWorkingHours, BOOL bHour) const
{
    return CRAZPVisualManager::GetInstance()->GetPlannerSeparatorColor(const_cast<CRAZPPlannerView*>(this),
                                                                       bWorkingHours, bHour);
}

void CRAZPPlannerView::OnFillTimeArea(CDC* pDC, CRect rect, BOOL bWorkTime)
{
    CRAZPVisualManager::GetInstance()->FillPlannerTimeArea(pDC, this, rect, bWorkTime);
}

COLORREF CRAZPPlannerView::OnFillAppointment(CDC* pDC, CRect rect, BOOL bFirst, BOOL bSelected, BOOL bNoLine)
{
    return CRAZPVisualManager::GetInstance()->DrawPlannerAppointment(pDC, this, rect, bFirst, bSelected, bNoLine);
}

// ---------------------------------------------------------------------------
// Steps shared by the pieces of every view

namespace {

void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

BOOL HasTimeOfDay(const CDateTime& t)
{
    return t.GetHour() != 0 || t.GetMinute() != 0 || t.GetSecond() != 0;
}

}  // namespace

// Collects what the drawing steps share. On FALSE, ap is not filled and nothing may be drawn. The
// steps narrow ap.rect as they use up space, while rectPiece keeps the full piece for the edit and
// text rectangles.
BOOL CRAZPPlannerView::BeginAppointmentPaint(CDC* pDC, CRAZPAppointment* pApp, CRAZPAppointmentDrawStructEx* pDS,
                                             AppointmentPaint& ap)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pApp == NULL || pDS == NULL || m_pPlanner == NULL)
        return FALSE;
    ap.pDC = pDC;
    ap.pApp = pApp;
    ap.pDS = pDS;
    // In the flags, bit 1 asks for a gradient, bit 2 for rounded shapes and bit 4 for plain ones.
    ap.dwStyle = m_pPlanner->GetDrawFlags();
    ap.bRounded = (ap.dwStyle & 2) != 0;
    ap.bPlain = (ap.dwStyle & 4) != 0;
    ap.bLong = RAZPIsLongAppointment(pApp);
    ap.bSelected = pApp->IsSelected();
    ap.nBorder = pDS->GetBorder();
    ap.rectPiece = pDS->GetRect();
    ap.rect = ap.rectPiece;
    ap.clrBack1 = ap.clrBack2 = ap.clrFrame1 = ap.clrFrame2 = ap.clrText = CLR_DEFAULT;
    return TRUE;
}

void CRAZPPlannerView::GetAppointmentColors(AppointmentPaint& ap)
{
    // The appointment's own colors go in as starting values before the visual manager is asked.
    // Both background colors start equal, so a gradient between them is flat unless they are
    // changed.
    ap.clrBack1 = ap.clrBack2 = ap.pApp->GetBackgroundColor();
    ap.clrFrame1 = ap.clrFrame2 = g_razpGlobalData.clrWindowFrame;
    ap.clrText = ap.pApp->GetForegroundColor();
    CRAZPVisualManager::GetInstance()->GetPlannerAppointmentColors(this, ap.bSelected, !ap.bLong, ap.dwStyle,
                                                                   ap.clrBack1, ap.clrBack2, ap.clrFrame1,
                                                                   ap.clrFrame2, ap.clrText);
}

void CRAZPPlannerView::DrawLongAppointmentClocks(AppointmentPaint& ap) const
{
    const CSize szIcon = GetClockIconSize();
    const CDateTime& s = ap.pApp->GetStart();
    const CDateTime& f = ap.pApp->GetFinish();
    // Border bit 1 marks the piece with the real start and bit 2 the one with the real finish, so
    // pieces in between get no clock. An end at midnight gets none either.
    if ((ap.nBorder & 1) && HasTimeOfDay(s))
    {
        DrawClockIcon(ap.pDC, CPoint(ap.rect.left + 1, ap.rect.top + 1), s);
        ap.rect.left += szIcon.cx + 3;
    }
    if ((ap.nBorder & 2) && HasTimeOfDay(f))
    {
        DrawClockIcon(ap.pDC, CPoint(ap.rect.right - szIcon.cx - 1, ap.rect.top + 1), f);
        ap.rect.right -= szIcon.cx + 3;
    }
}

void CRAZPPlannerView::DrawTimedAppointmentClocks(AppointmentPaint& ap) const
{
    const CSize szIcon = GetClockIconSize();
    // With icons 16 wide the start clock needs 48 pixels and takes 19. The finish clock then needs
    // 64 more, so both show from a width of 83.
    if (ap.rect.Width() < 3 * szIcon.cx)
        return;
    DrawClockIcon(ap.pDC, CPoint(ap.rect.left + 1, ap.rect.top + 1), ap.pApp->GetStart());
    ap.rect.left += szIcon.cx + 3;
    if (ap.rect.Width() >= 4 * szIcon.cx && IsDrawTimeFinish())
    {
        DrawClockIcon(ap.pDC, CPoint(ap.rect.left + 1, ap.rect.top + 1), ap.pApp->GetFinish());
        ap.rect.left += szIcon.cx + 3;
    }
}

// Chooses the images that fit between x and nRight and moves x past them, so the caller can
// measure before drawing. TRUE means that at least one image of the appointment's list was left
// out.
BOOL CRAZPPlannerView::CollectAppointmentImages(const CRAZPAppointment* pApp, int& x, int nRight,
                                                CArray<int, int>& arImages)
{
    const CSize szImage = CRAZPPlannerManagerCtrl::GetImageSize();
    if (szImage == CSize(0, 0))
        return FALSE;
    // The recurrence mark needs more than one and a half image widths, over 24 pixels for images
    // of 16. Leaving it out is not reported as a cut.
    if (pApp->IsRecurrenceClone() && 1.5 * szImage.cx < nRight - x)
    {
        arImages.Add(pApp->IsRecurrenceException() ? 1 : 0);
        x += szImage.cx;
    }
    const CList<int, int>& lst = pApp->GetImageList();
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
    {
        int nImage = lst.GetNext(pos);
        if (nRight - x <= szImage.cx)
            return TRUE;
        arImages.Add(nImage);
        x += szImage.cx;
    }
    return FALSE;
}

int CRAZPPlannerView::DrawAppointmentImages(CDC* pDC, CPoint point, const CArray<int, int>& arImages)
{
    const int cx = CRAZPPlannerManagerCtrl::GetImageSize().cx;
    for (INT_PTR i = 0; i < arImages.GetSize(); i++)
    {
        CRAZPPlannerManagerCtrl::DrawImage(pDC, point, arImages[i]);
        point.x += cx;
    }
    return point.x;
}

// Draws the sides that are real ends. A side where the appointment continues in the next cell
// stays open, so the pieces read as one bar.
void CRAZPPlannerView::DrawLongAppointmentEdges(CDC* pDC, const CRect& rect, int nBorder)
{
    DrawLine(pDC, rect.left, rect.top, rect.right, rect.top);
    DrawLine(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    if (nBorder & 1)
        DrawLine(pDC, rect.left, rect.top, rect.left, rect.bottom);
    if (nBorder & 2)
        DrawLine(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
}

void CRAZPPlannerView::DrawLongAppointmentSelection(CDC* pDC, const CRect& rect, int nBorder)
{
    // The lines lie just outside the piece and thicken its edges. On an open side they reach one
    // pixel further, towards the neighboring piece.
    int l = (nBorder & 1) ? rect.left : rect.left - 1;
    int r = (nBorder & 2) ? rect.right : rect.right + 1;
    DrawLine(pDC, l, rect.top - 1, r, rect.top - 1);
    DrawLine(pDC, l, rect.bottom, r, rect.bottom);
}

// ---------------------------------------------------------------------------
// One appointment piece in a week or month cell

void CRAZPPlannerView::OnDrawAppointment(CDC* pDC, CRAZPAppointment* pApp, CRAZPAppointmentDrawStructEx* pDS)
{
    AppointmentPaint ap;
    if (!BeginAppointmentPaint(pDC, pApp, pDS, ap))
        return;
    // The region lives here because ShapeCellAppointment builds it and FrameCellAppointment draws
    // its outline later.
    CRgn rgn;
    ShapeCellAppointment(ap, rgn);
    // Colors must be known before filling, since BeginAppointmentPaint leaves them all at
    // CLR_DEFAULT.
    GetAppointmentColors(ap);
    FillCellAppointment(ap);
    COLORREF clrOldText = pDC->SetTextColor(ap.clrText);
    FrameCellAppointment(ap, rgn);
    const BOOL bCut = DrawCellAppointmentTimes(ap);
    // This comes after the times and before the images: the text rectangle starts beside the times
    // but still covers the images.
    SetCellAppointmentRects(ap);
    const BOOL bTruncated = DrawCellAppointmentContent(ap, bCut);
    pDC->SetTextColor(clrOldText);
    // Only the rounded shape sets a clip; left in place, it would cut off whatever is drawn next.
    if (ap.bRounded)
        pDC->SelectClipRgn(NULL);
    pDS->SetTextTruncated(bTruncated);
}

// The rounded shape becomes the clip; the rectangle narrows to the fill.
void CRAZPPlannerView::ShapeCellAppointment(AppointmentPaint& ap, CRgn& rgn)
{
    CRect& rect = ap.rect;
    const int nBorder = ap.nBorder;
    const BOOL bFull = ap.bLong ? nBorder == 3 : TRUE;
    if (!ap.bRounded)
    {
        if (ap.bLong)
            rect.DeflateRect(3, 0);
        else if (!ap.bSelected)
            rect.DeflateRect(ap.bPlain ? 3 : 5, 0);
        else if (ap.bPlain)
            rect.DeflateRect(3, 0);
        return;
    }
    int L = 3, R = 3;
    if (ap.bLong)
    {
        // Only closed sides are inset. An open side runs to the edge of the piece and meets the
        // next one.
        if (!bFull)
        {
            L = (nBorder & 1) ? 3 : 0;
            R = (nBorder & 2) ? 3 : 0;
        }
        // A selected piece gets a region one pixel taller at top and bottom for its thicker frame.
        // The rectangle itself shrinks back at the end, so the fill keeps its height.
        if (ap.bSelected)
            rect.InflateRect(0, 1);
    }
    else if (ap.bSelected)
    {
        // A selected timed piece that is not plain is filled over its full width;
        // FillCellAppointment applies the inset afterwards.
        if (ap.bPlain)
            rect.InflateRect(0, 1);
        else
            L = R = 0;
    }
    rect.left += L;
    rect.right -= R;
    rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, 5, 5);
    if (ap.bLong && !bFull)
    {
        if ((nBorder & 1) == 0)
        {
            // A rectangle joined to the region squares off the rounded corners on the open side.
            CRgn r2;
            r2.CreateRectRgn(rect.left - 1, rect.top, rect.left + 3, rect.bottom);
            rgn.CombineRgn(&rgn, &r2, RGN_OR);
        }
        if ((nBorder & 2) == 0)
        {
            CRgn r2;
            r2.CreateRectRgn(rect.right - 4, rect.top, rect.right + 1, rect.bottom);
            rgn.CombineRgn(&rgn, &r2, RGN_OR);
        }
    }
    // The device context takes a copy of the region, so rgn can still be used for the frame.
    ap.pDC->SelectClipRgn(&rgn, RGN_COPY);
    if (ap.bSelected && (ap.bLong || ap.bPlain))
        rect.DeflateRect(0, 1);
}

// Background and shadow.
void CRAZPPlannerView::FillCellAppointment(AppointmentPaint& ap)
{
    CDC* pDC = ap.pDC;
    CRect& rect = ap.rect;
    if (ap.bSelected && !ap.bPlain)
    {
        pDC->FillSolidRect(rect, ap.clrBack1);
        // The inset left out while shaping is made up here, so the text stands where it does in an
        // unselected piece.
        if (!ap.bLong)
            rect.DeflateRect(ap.bRounded ? 3 : 5, 0);
    }
    else if ((ap.dwStyle & 1) != 0)
    {
        CRAZPDrawManager dm(*pDC);
        dm.FillGradient(rect, ap.clrBack1, ap.clrBack2, TRUE, 0, 0);
    }
    else if (ap.pApp->GetBackgroundColor() != CLR_DEFAULT || ap.bLong)
    {
        if (ap.clrBack1 != CLR_DEFAULT)
            pDC->FillSolidRect(rect, ap.clrBack1);
    }
    if (IsDrawShadow() && !ap.bSelected)
    {
        CRAZPDrawManager dm(*pDC);
        dm.DrawShadow(CRect(rect.left, rect.top, rect.right, rect.bottom + 1), 5, 100, 75, NULL, NULL, (COLORREF)-1,
                      TRUE);
    }
}

void CRAZPPlannerView::FrameCellAppointment(AppointmentPaint& ap, CRgn& rgn)
{
    CDC* pDC = ap.pDC;
    CRect& rect = ap.rect;
    if (ap.bRounded)
    {
        if (ap.bLong || (ap.bSelected && ap.bPlain))
        {
            CBrush br(ap.clrFrame2);
            int n = ap.bSelected ? 2 : 1;
            pDC->FrameRgn(&rgn, &br, n, n);
        }
        rect.DeflateRect(ap.bLong ? 1 : 3, 0);
    }
    else if (ap.bLong)
    {
        CPen pen(PS_SOLID, 1, ap.clrFrame2);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (ap.nBorder == 3)
            pDC->Draw3dRect(rect, ap.clrFrame2, ap.clrFrame2);
        else
            DrawLongAppointmentEdges(pDC, rect, ap.nBorder);
        if (ap.bSelected)
            DrawLongAppointmentSelection(pDC, rect, ap.nBorder);
        // The pen has to leave the device context before it is destroyed at the end of this block.
        pDC->SelectObject(pOldPen);
        if (ap.bPlain)
            rect.DeflateRect(1, 0);
    }
    else if (ap.bPlain)
    {
        if (ap.bSelected)
        {
            CRect r(rect);
            // Two nested one-pixel frames make a border two pixels thick, the outer one reaching a
            // pixel above and below the piece.
            r.DeflateRect(1, 0);
            pDC->Draw3dRect(r, ap.clrFrame2, ap.clrFrame2);
            r.InflateRect(1, 1);
            pDC->Draw3dRect(r, ap.clrFrame2, ap.clrFrame2);
        }
        // Together with the 3 pixels from shaping this makes 5, the inset of a timed piece that is
        // neither plain nor rounded.
        rect.DeflateRect(2, 0);
    }
}

// Draws the times and moves rect.left past them. TRUE means that they are not fully shown as text,
// and the piece is then reported as truncated even when its description fits.
BOOL CRAZPPlannerView::DrawCellAppointmentTimes(AppointmentPaint& ap)
{
    CDC* pDC = ap.pDC;
    CRAZPAppointment* pApp = ap.pApp;
    CRect& rect = ap.rect;
    const CSize szIcon = GetClockIconSize();
    const BOOL bAsIcons = IsDrawTimeAsIcons();
    if (ap.bLong)
    {
        // An all-day appointment gets clocks only when times are shown as icons. Long pieces show
        // no time text.
        if (szIcon != CSize(0, 0) && (bAsIcons || !pApp->IsAllDay()))
            DrawLongAppointmentClocks(ap);
        return FALSE;
    }
    if (bAsIcons && szIcon != CSize(0, 0))
    {
        DrawTimedAppointmentClocks(ap);
        return TRUE;
    }
    CString strStart = pApp->GetStartText();
    CString strFinish = pApp->GetFinishText();
    // A piece ending or starting at midnight shows midnight there.
    if (!IsSameDay(pApp->GetStart(), pApp->GetFinish()))
    {
        CString strMidnight = FormatTimeText(RAZPDayOf(pApp->GetFinish()), TIME_NOSECONDS, FALSE);
        strMidnight.MakeLower();
        // For 22:00 to 02:00, the first day's piece reads 22:00 to midnight and the second day's
        // midnight to 02:00.
        if (ap.nBorder == 1)
            strFinish = strMidnight;
        else if (ap.nBorder == 2)
            strStart = strMidnight;
    }
    if (strStart.IsEmpty())
        return FALSE;
    CDateTime sample(2005, 1, 1, 23, 59, 0);
    // One late sample time sets the column width for all pieces, so the times line up below each
    // other.
    CString strSample = sample.Format(Is24HourClock() ? "%H:%M" : "%H:%M%p");
    strSample.MakeLower();
    int w = pDC->GetTextExtent(strSample).cx;
    int sp = pDC->GetTextExtent(CString(" ")).cx;
    // With a sample 30 wide, the start needs 60 pixels. After it and a space, the finish needs
    // another 90, so that room is left for the description.
    if (rect.Width() < 2 * w)
        return TRUE;
    CRect box(rect.left, rect.top + 1, rect.left + w, rect.bottom);
    pDC->DrawText(strStart, box, DT_RIGHT | DT_NOPREFIX);
    rect.left = box.right + sp;
    if (!IsDrawTimeFinish())
        return FALSE;
    if (rect.Width() < 3 * w)
        return TRUE;
    CRect box2(rect.left, rect.top + 1, rect.left + w, rect.bottom);
    // Equal times are not repeated, but the column is still skipped so that descriptions stay
    // aligned.
    if (pApp->GetStart() != pApp->GetFinish())
        pDC->DrawText(strFinish, box2, DT_RIGHT | DT_NOPREFIX);
    rect.left += w + sp;
    return FALSE;
}

// The in-place edit's and the tooltip text's rectangles.
void CRAZPPlannerView::SetCellAppointmentRects(AppointmentPaint& ap)
{
    const CRect& rect = ap.rect;
    const CRect& rectPiece = ap.rectPiece;
    CRect T(rect.left, rect.top, rectPiece.right, rect.bottom);
    if (ap.bLong && !ap.bRounded)
        T.right -= 3;
    else if (!ap.bLong && ap.bPlain)
        T.right -= 4;
    // A long piece's edit spans the piece, clocks included; a timed piece's
    // edit is its text area beside the times.
    CRect E(T);
    if (ap.bLong)
    {
        E.left = rectPiece.left;
        if (ap.bRounded)
        {
            if (ap.nBorder & 1)
                E.left += 4;
            if (ap.nBorder & 2)
                E.right -= 4;
        }
        else
        {
            E.left = rectPiece.left + 3;
            // The extra pixel at top and bottom is taken off again by the deflate below, so this
            // edit is as tall as the piece's rectangle.
            E.InflateRect(0, 1);
            if ((ap.nBorder & 1) == 0)
                E.left -= 1;
            if ((ap.nBorder & 2) == 0)
                E.right += 1;
        }
    }
    E.DeflateRect(1, 1);
    ap.pDS->SetEditRect(E);
    CRect rectText(T);
    rectText.DeflateRect(1, 1);
    ap.pDS->SetTextRect(rectText);
}

// Draws images and description in the space the times left. Returns TRUE when text was cut or left
// out, otherwise what the times step reported.
BOOL CRAZPPlannerView::DrawCellAppointmentContent(AppointmentPaint& ap, BOOL bCut)
{
    CDC* pDC = ap.pDC;
    CRect& rect = ap.rect;
    CArray<int, int> arImages;
    int x = rect.left + 1;
    const BOOL bImagesCut = CollectAppointmentImages(ap.pApp, x, rect.right, arImages);
    CString strText = ap.pApp->GetDescription();
    const int G = pDC->GetTextExtent(strText).cx;
    if (arImages.GetSize() > 0)
    {
        int xImage = rect.left + 1;
        // Images and text are centered as one group if both fit. In a width of 200, with 17 used
        // by images and 83 by text, the group moves right by 50.
        if (ap.bLong && (x - rect.left) + G < rect.Width())
            xImage = rect.left + 1 + (rect.Width() - (x - rect.left) - G) / 2;
        rect.left = DrawAppointmentImages(pDC, CPoint(xImage, rect.top + 1), arImages) + 1;
    }
    // When images were left out there is no room for the description, so it is skipped and
    // reported as truncated. With no description only the times count.
    if (strText.IsEmpty() || bImagesCut)
        return strText.IsEmpty() ? bCut : TRUE;
    CRect box(rect.left + 4, rect.top + 1, rect.right - 1, rect.bottom);
    if (ap.bLong && arImages.GetSize() == 0 && G < box.Width())
        box.left += (box.Width() - G) / 2;
    pDC->DrawText(strText, box, DT_NOPREFIX);
    return box.Width() < G ? TRUE : bCut;
}
