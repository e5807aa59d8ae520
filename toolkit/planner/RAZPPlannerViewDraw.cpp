// Drawing of the planner view base: appointment pieces in day cells, up and
// down icons for hidden appointments, visibility, captions and header bands.
#include "RAZPPlannerView.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include "RAZPDrawManager.h"

BOOL CRAZPPlannerView::IsAppointmentOnDate(const CRAZPAppointment* pApp, const CDateTime& date)
{
    CDateTime d = RAZPDayOf(date);
    CDateTime s = RAZPDayOf(pApp->GetStart());
    if (pApp->IsAllDay())
        return s <= d && d <= RAZPDayOf(pApp->GetFinish());
    if (s <= d && d < pApp->GetFinish())
        return TRUE;
    return s == d && d == pApp->GetFinish();
}

BYTE CRAZPPlannerView::OnDrawAppointments(CDC* pDC, const CRect& rect, const CDateTime& date)
{
    XRAZPAppointmentArray* pQuery = GetQueryedAppointments();
    if ((pQuery == NULL || pQuery->GetSize() == 0) && m_arDragAppointments.GetSize() == 0)
        return 0;
    const BOOL bDate = !RAZPIsEmptyDate(date);
    const BOOL bDragEffect = IsDragging() && GetDropEffect() != DROPEFFECT_NONE;
    BYTE nResult = 0;
    for (int nList = 0; nList < 2; nList++)
    {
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
                if ((rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) || r.bottom <= rect.top)
                    nResult |= 1;
                else
                    nResult |= 2;
                continue;
            }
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
    const BOOL bDate = !RAZPIsEmptyDate(date);
    XRAZPAppointmentArray* pQuery = GetQueryedAppointments();
    for (int nList = 0; nList < 2; nList++)
    {
        XRAZPAppointmentArray* pList = nList == 0 ? (IsPreviewCounted() ? &m_arDragAppointments : NULL) : pQuery;
        if (pList == NULL)
            continue;
        for (INT_PTR i = 0; i < pList->GetSize(); i++)
        {
            CRAZPAppointment* pApp = pList->GetAt(i);
            if (pApp == NULL || (bDate && !IsAppointmentOnDate(pApp, date)))
                continue;
            CheckVisibleInArea(pApp, date, rectArea, bFull);
        }
    }
}

void CRAZPPlannerView::CheckVisibleInArea(CRAZPAppointment* pApp, const CDateTime& date, const CRect& rectArea, BOOL bFull)
{
    CRect r = pApp->GetDrawRect(date);
    CRect inter;
    inter.IntersectRect(r, rectArea);
    BOOL bVisible = bFull ? (inter.Height() == r.Height() && inter.bottom < rectArea.bottom) : inter.Height() >= 2;
    pApp->SetVisibleDraw(bVisible, date);
}

void CRAZPPlannerView::ListByDay(const XRAZPAppointmentArray* pList, XDayLists& days) const
{
    const int nDays = GetViewDuration();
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
            double dDay = ((double)nStart - (double)nFirst) / dDayTicks - 2.0;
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
    ClearUpDownIcons();
    XRAZPAppointmentArray* pQuery = GetQueryedAppointments();
    if (m_pPlanner == NULL || m_pPlanner->GetUpDownIconSize() == CSize(0, 0))
        return;
    if ((pQuery == NULL || pQuery->GetSize() == 0) && m_arDragAppointments.GetSize() == 0)
        return;
    const BOOL bPreview = IsPreviewCounted();
    LONGLONG nSpan = (m_DateEnd - m_DateStart).GetTotalDays();
    if ((m_DateEnd - m_DateStart).GetTicks() < 0)
        return;
    int nDays = (int)nSpan + 1;
    XDayLists byDay[2];
    ListByDay(pQuery, byDay[0]);
    ListByDay(&m_arDragAppointments, byDay[1]);
    for (int i = 0; i < nDays && i < m_DayRects.GetSize(); i++)
    {
        CDateTime day = m_DateStart + RAZPDays(i);
        CRect R = m_DayRects[i];
        BYTE nFlags = 0;
        for (int nList = 0; nList < 2 && nFlags != 3; nList++)
        {
            if ((size_t)i >= byDay[nList].size())
                continue;
            const std::vector<CRAZPAppointment*>& onDay = byDay[nList][(size_t)i];
            for (size_t k = 0; k < onDay.size() && nFlags != 3; k++)
            {
                CRAZPAppointment* pApp = onDay[k];
                if (pApp->IsVisibleDraw(day))
                    continue;
                if (nList == 0 && bPreview && IsMovedAway(pApp))
                    continue;
                if (bBelowOnly)
                {
                    nFlags |= 2;
                }
                else if (!R.IsRectNull())
                {
                    const CRect& r = pApp->GetDrawRect(day);
                    if (r.bottom <= R.top)
                        nFlags |= 1;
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
    if (nCellWidth <= 0)
        return;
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
// One appointment piece in a week or month cell

namespace {

void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

}  // namespace

void CRAZPPlannerView::OnDrawAppointment(CDC* pDC, CRAZPAppointment* pApp, CRAZPAppointmentDrawStructEx* pDS)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pApp == NULL || pDS == NULL || m_pPlanner == NULL)
        return;
    CRect rect = pDS->GetRect();
    const CRect rectPiece = pDS->GetRect();
    const int nBorder = pDS->GetBorder();
    const BOOL bLong = RAZPIsLongAppointment(pApp);
    const BOOL bSelected = pApp->IsSelected();
    const DWORD dwStyle = m_pPlanner->GetDrawFlags();
    const BOOL bRounded = (dwStyle & 2) != 0;
    const BOOL bPlain = (dwStyle & 4) != 0;
    CString strStart = pApp->GetStartText();
    CString strFinish = pApp->GetFinishText();
    const BOOL bZeroLength = pApp->GetStart() == pApp->GetFinish() && !bLong;
    const BOOL bFull = bLong ? nBorder == 3 : TRUE;
    const BOOL bShadow = IsDrawShadow() && !bSelected;

    // 1. Midnight crossing.
    if (!bLong && !IsSameDay(pApp->GetStart(), pApp->GetFinish()))
    {
        CString strMidnight = FormatTimeText(RAZPDayOf(pApp->GetFinish()), TIME_NOSECONDS, FALSE);
        strMidnight.MakeLower();
        if (nBorder == 1)
            strFinish = strMidnight;
        else if (nBorder == 2)
            strStart = strMidnight;
    }

    // 2. Shape.
    CRgn rgn;
    if (bRounded)
    {
        int L = 3, R = 3;
        if (bLong)
        {
            if (!bFull)
            {
                L = (nBorder & 1) ? 3 : 0;
                R = (nBorder & 2) ? 3 : 0;
            }
            if (bSelected)
                rect.InflateRect(0, 1);
        }
        else if (bSelected)
        {
            if (bPlain)
                rect.InflateRect(0, 1);
            else
                L = R = 0;
        }
        rect.left += L;
        rect.right -= R;
        rgn.CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, 5, 5);
        if (bLong && !bFull)
        {
            if ((nBorder & 1) == 0)
            {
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
        pDC->SelectClipRgn(&rgn, RGN_COPY);
        if (bSelected && (bLong || bPlain))
            rect.DeflateRect(0, 1);
    }
    else
    {
        if (bLong)
            rect.DeflateRect(3, 0);
        else if (!bSelected)
            rect.DeflateRect(bPlain ? 3 : 5, 0);
        else if (bPlain)
            rect.DeflateRect(3, 0);
    }

    // 3. Colours.
    COLORREF clrBack1 = pApp->GetBackgroundColor(), clrBack2 = clrBack1;
    COLORREF clrFrame1 = g_razpGlobalData.clrWindowFrame, clrFrame2 = clrFrame1;
    COLORREF clrText = pApp->GetForegroundColor();
    CRAZPVisualManager::GetInstance()->GetPlannerAppointmentColors(this, bSelected, !bLong, dwStyle, clrBack1, clrBack2,
                                                                   clrFrame1, clrFrame2, clrText);
    // 4. Fill.
    if (bSelected && !bPlain)
    {
        pDC->FillSolidRect(rect, clrBack1);
        if (!bLong)
            rect.DeflateRect(bRounded ? 3 : 5, 0);
    }
    else if ((dwStyle & 1) != 0)
    {
        CRAZPDrawManager dm(*pDC);
        dm.FillGradient(rect, clrBack1, clrBack2, TRUE, 0, 0);
    }
    else if (pApp->GetBackgroundColor() != CLR_DEFAULT || bLong)
    {
        if (clrBack1 != CLR_DEFAULT)
            pDC->FillSolidRect(rect, clrBack1);
    }
    // 5. Shadow.
    if (bShadow)
    {
        CRAZPDrawManager dm(*pDC);
        dm.DrawShadow(CRect(rect.left, rect.top, rect.right, rect.bottom + 1), 5, 100, 75, NULL, NULL, (COLORREF)-1,
                      TRUE);
    }
    // 6.
    COLORREF clrOldText = pDC->SetTextColor(clrText);
    BOOL bCut = FALSE;
    // 7. Frame.
    if (bRounded)
    {
        if (bLong || (bSelected && bPlain))
        {
            CBrush br(clrFrame2);
            int n = bSelected ? 2 : 1;
            pDC->FrameRgn(&rgn, &br, n, n);
        }
        rect.DeflateRect(bLong ? 1 : 3, 0);
    }
    else if (bLong)
    {
        CPen pen(PS_SOLID, 1, clrFrame2);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (bFull)
        {
            pDC->Draw3dRect(rect, clrFrame2, clrFrame2);
        }
        else
        {
            DrawLine(pDC, rect.left, rect.top, rect.right, rect.top);
            DrawLine(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
            if (nBorder & 1)
                DrawLine(pDC, rect.left, rect.top, rect.left, rect.bottom);
            if (nBorder & 2)
                DrawLine(pDC, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
        }
        if (bSelected)
        {
            int l = (nBorder & 1) ? rect.left : rect.left - 1;
            int r = (nBorder & 2) ? rect.right : rect.right + 1;
            DrawLine(pDC, l, rect.top - 1, r, rect.top - 1);
            DrawLine(pDC, l, rect.bottom, r, rect.bottom);
        }
        pDC->SelectObject(pOldPen);
        if (bPlain)
            rect.DeflateRect(1, 0);
    }
    else if (bPlain)
    {
        if (bSelected)
        {
            CRect r(rect);
            r.DeflateRect(1, 0);
            pDC->Draw3dRect(r, clrFrame2, clrFrame2);
            r.InflateRect(1, 1);
            pDC->Draw3dRect(r, clrFrame2, clrFrame2);
        }
        rect.DeflateRect(2, 0);
    }

    // 8. Times.
    const CSize szIcon = GetClockIconSize();
    const BOOL bAsIcons = IsDrawTimeAsIcons();
    if (bLong)
    {
        if (szIcon != CSize(0, 0) && (bAsIcons || !pApp->IsAllDay()))
        {
            const CDateTime& s = pApp->GetStart();
            const CDateTime& f = pApp->GetFinish();
            if ((nBorder & 1) && (s.GetHour() != 0 || s.GetMinute() != 0 || s.GetSecond() != 0))
            {
                DrawClockIcon(pDC, CPoint(rect.left + 1, rect.top + 1), s);
                rect.left += szIcon.cx + 3;
            }
            if ((nBorder & 2) && (f.GetHour() != 0 || f.GetMinute() != 0 || f.GetSecond() != 0))
            {
                DrawClockIcon(pDC, CPoint(rect.right - szIcon.cx - 1, rect.top + 1), f);
                rect.right -= szIcon.cx + 3;
            }
        }
    }
    else if (bAsIcons && szIcon != CSize(0, 0))
    {
        if (rect.Width() >= 3 * szIcon.cx)
        {
            DrawClockIcon(pDC, CPoint(rect.left + 1, rect.top + 1), pApp->GetStart());
            rect.left += szIcon.cx + 3;
            if (rect.Width() >= 4 * szIcon.cx && IsDrawTimeFinish())
            {
                DrawClockIcon(pDC, CPoint(rect.left + 1, rect.top + 1), pApp->GetFinish());
                rect.left += szIcon.cx + 3;
            }
        }
        bCut = TRUE;
    }
    else if (!strStart.IsEmpty())
    {
        CDateTime sample(2005, 1, 1, 23, 59, 0);
        CString strSample = sample.Format(Is24HourClock() ? "%H:%M" : "%H:%M%p");
        strSample.MakeLower();
        int w = pDC->GetTextExtent(strSample).cx;
        int sp = pDC->GetTextExtent(CString(" ")).cx;
        if (rect.Width() < 2 * w)
        {
            bCut = TRUE;
        }
        else
        {
            CRect box(rect.left, rect.top + 1, rect.left + w, rect.bottom);
            pDC->DrawText(strStart, box, DT_RIGHT | DT_NOPREFIX);
            rect.left = box.right + sp;
            if (IsDrawTimeFinish())
            {
                if (rect.Width() < 3 * w)
                {
                    bCut = TRUE;
                }
                else
                {
                    CRect box2(rect.left, rect.top + 1, rect.left + w, rect.bottom);
                    if (!bZeroLength)
                        pDC->DrawText(strFinish, box2, DT_RIGHT | DT_NOPREFIX);
                    rect.left += w + sp;
                }
            }
        }
    }

    // 9. Text and edit rectangles.
    CRect T(rect.left, rect.top, rectPiece.right, rect.bottom);
    if (bLong && !bRounded)
        T.right -= 3;
    else if (!bLong && bPlain)
        T.right -= 4;
    CRect E(T);
    if (bLong)
    {
        E.left = rectPiece.left;
        if (bRounded)
        {
            if (nBorder & 1)
                E.left += 4;
            if (nBorder & 2)
                E.right -= 4;
        }
    }
    else
    {
        E.left = rectPiece.left + 3;
        E.InflateRect(0, 1);
        if ((nBorder & 1) == 0)
            E.left -= 1;
        if ((nBorder & 2) == 0)
            E.right += 1;
    }
    E.DeflateRect(1, 1);
    pDS->SetEditRect(E);
    CRect rectText(T);
    rectText.DeflateRect(1, 1);
    pDS->SetTextRect(rectText);

    // 10. Images.
    const CSize szImage = CRAZPPlannerManagerCtrl::GetImageSize();
    CArray<int, int> arImages;
    int x = rect.left + 1;
    BOOL bImagesCut = FALSE;
    if (szImage != CSize(0, 0))
    {
        if (pApp->IsRecurrenceClone() && 1.5 * szImage.cx < rect.right - x)
        {
            arImages.Add(pApp->IsRecurrenceException() ? 1 : 0);
            x += szImage.cx;
        }
        const CList<int, int>& lst = pApp->GetImageList();
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
        {
            int nImage = lst.GetNext(pos);
            if (rect.right - x <= szImage.cx)
            {
                bImagesCut = TRUE;
                break;
            }
            arImages.Add(nImage);
            x += szImage.cx;
        }
    }

    // 11. Description.
    CString strText = pApp->GetDescription();
    const BOOL bDrawText = !strText.IsEmpty() && !bImagesCut;
    const int G = pDC->GetTextExtent(strText).cx;
    if (arImages.GetSize() > 0)
    {
        int xImage = rect.left + 1;
        if (bLong && (x - rect.left) + G < rect.Width())
            xImage = rect.left + 1 + (rect.Width() - (x - rect.left) - G) / 2;
        for (INT_PTR i = 0; i < arImages.GetSize(); i++)
        {
            CRAZPPlannerManagerCtrl::DrawImage(pDC, CPoint(xImage, rect.top + 1), arImages[i]);
            xImage += szImage.cx;
        }
        rect.left = xImage + 1;
    }
    BOOL bTruncated;
    if (bDrawText)
    {
        CRect box(rect.left + 4, rect.top + 1, rect.right - 1, rect.bottom);
        if (bLong && arImages.GetSize() == 0 && G < box.Width())
            box.left += (box.Width() - G) / 2;
        pDC->DrawText(strText, box, DT_NOPREFIX);
        bTruncated = box.Width() < G ? TRUE : bCut;
    }
    else
    {
        bTruncated = strText.IsEmpty() ? bCut : TRUE;
    }

    // 12.
    pDC->SetTextColor(clrOldText);
    if (bRounded)
        pDC->SelectClipRgn(NULL);
    pDS->SetTextTruncated(bTruncated);
}
