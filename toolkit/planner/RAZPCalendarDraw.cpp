// The calendar's drawing: the border through the visual manager, the
// double-buffered client area, and one month with its caption, day initials,
// day numbers, marks, selection, today's frame and week numbers.
#include "RAZPCalendar.h"
#include <cstdlib>

#include <climits>

#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPMemDC.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPVisualManager.h"

// The base runs first and leaves the proposed client rectangle in rgrc[0]; the pixel per side is
// cut from that result, so a width of 200 becomes 198. Only rgrc[0] may be touched, because with
// bCalcValidRects FALSE Windows passes a single RECT.
void CRAZPCalendar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    if (GetStyle() & WS_BORDER)
        ::InflateRect(&lpncsp->rgrc[0], -1, -1);
}

// The base is not called, so the visual manager alone draws the border, and without WS_BORDER
// nothing is painted outside the client area.
void CRAZPCalendar::OnNcPaint()
{
    if (GetStyle() & WS_BORDER)
        CRAZPVisualManager::GetInstance()->DrawCalendarBorder(this);
}

BOOL CRAZPCalendar::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done. OnPaint fills the whole client rectangle
    // itself, and erasing here first would flicker.
    return TRUE;
}

void CRAZPCalendar::OnPaint()
{
    CPaintDC dcPaint(this);
    // The colours are fetched anew at each paint and kept in m_Colors, which the month, caption
    // and day drawing read. This has to come before the first OnDrawMonth.
    CRAZPVisualManager::GetInstance()->GetCalendarColors(this, m_Colors);
    CRAZPMemDC memDC(dcPaint, this);
    CDC& dc = memDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    dc.FillRect(rectClient, &g_razpGlobalData.brWindow);
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(&g_razpGlobalData.fontRegular);
    CRect rectClip;
    dc.GetClipBox(rectClip);
    for (int i = 0; i < m_nMonths; i++)
    {
        // Months outside the clip box are skipped, so invalidating one month, as OnMouseMove does
        // during a drag, redraws that month alone.
        CRect rectMonth, rectTest;
        if (GetMonthRect(i, rectMonth) && rectTest.IntersectRect(rectMonth, rectClip))
            OnDrawMonth(&dc, rectMonth, i);
    }
    COLORREF clr = m_Colors.clrCaptionText;
    // The caption text counts as light only when all three channels exceed 192: RGB(255, 255, 255)
    // picks variant 3, while RGB(255, 255, 192) picks 0. The glyphs are drawn after the months so
    // that the captions do not cover them.
    int nVariant = GetRValue(clr) > 192 && GetGValue(clr) > 192 && GetBValue(clr) > 192 ? 3 : 0;
    CRAZPMenuGlyphs::Draw(&dc, 17, m_rectPrev, nVariant);
    CRAZPMenuGlyphs::Draw(&dc, 14, m_rectNext, nVariant);
    dc.SelectObject(pOldFont);
}

void CRAZPCalendar::OnDrawMonth(CDC* pDC, CRect rect, int nMonthIndex)
{
    const UINT uiFormat = m_bSingleMonth ? DT_CENTER | DT_VCENTER | DT_SINGLELINE
                                         : DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
    // Ctrl as it was with the last input taken (the move that drew the range).
    const BOOL bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    CDateTime first = GetMonthDate(nMonthIndex);
    DrawMonthCaption(pDC, rect, first);

    const int xLeft = rect.left + m_nLeftColumnWidth;
    const int xRight = rect.right - m_nRightMargin;
    const int yBand = rect.top + m_nRowHeight + 2;
    const int yBandBottom = yBand + m_nRowHeight + 1;
    for (int j = 0; j < 7; j++)
    {
        CRect rectName(xLeft + j * m_nCellWidth - 1, yBand, xLeft + (j + 1) * m_nCellWidth - 1, yBandBottom);
        pDC->DrawText(m_arDayNames[j], rectName, uiFormat);
    }
    CPen pen(PS_SOLID, 1, g_razpGlobalData.clrBtnShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(xLeft, yBandBottom - 1);
    pDC->LineTo(xRight + 2, yBandBottom - 1);

    // Six rows of seven days hold any month: at most 6 leading days and 31 of its own make 37.
    RECT rects[42];
    int nOffset, nPrevDays;
    GetDayRects(nMonthIndex, rects, nOffset, nPrevDays);
    const int nDays = GetDaysInMonth(first.GetMonth(), first.GetYear());
    const BOOL bLastMonth = nMonthIndex == m_nMonths - 1;
    CDateTime dragLo, dragHi;
    // An empty CDateTime as anchor means that no drag is under way.
    const BOOL bDragging = m_dtDragAnchor != CDateTime();
    if (bDragging)
    {
        // The pointer may have moved backwards from the anchor, so the ends are put in order
        // first. In a week drag both ends are first days of weeks: anchor 10 and current 3 give 3
        // to 16 once the six days are added.
        dragLo = m_dtDragAnchor < m_dtDragCurrent ? m_dtDragAnchor : m_dtDragCurrent;
        dragHi = m_dtDragAnchor < m_dtDragCurrent ? m_dtDragCurrent : m_dtDragAnchor;
        if (m_bWeekDrag)
            dragHi += CDateTimeSpan(6, 0, 0, 0);
    }
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    int nRows = 0, yLastBottom = INT_MIN;
    for (int k = 0; k < 42; k++)
    {
        // Day number relative to this month. With nOffset 3, cell 0 gives -2, cell 3 gives 1;
        // values below 1 or above nDays belong to the neighbouring months.
        int n = k + 1 - nOffset;
        // Following days are shown only after the last month displayed; elsewhere they would
        // repeat the days of the month drawn next.
        if (n > nDays && !bLastMonth)
            break;
        CRect rectCell(rects[k]), rectTest;
        if (rectCell.IsRectEmpty() || !rectTest.IntersectRect(rectCell, rectClip))
            continue;
        int nYear = first.GetYear(), nMonth = first.GetMonth(), nDay = n;
        const BOOL bThisMonth = n >= 1 && n <= nDays;
        if (n > nDays)
        {
            // In a month of 31 days n = 33 becomes day 2 of the next month. StepMonth is given the
            // year as well, so that December can lead into January.
            StepMonth(nYear, nMonth, 1);
            nDay = n - nDays;
        }
        else if (n < 1)
        {
            // Counts back from the end of the previous month: with nPrevDays 30, n = 0 is day 30
            // and n = -2 is day 28.
            StepMonth(nYear, nMonth, -1);
            nDay = n + nPrevDays;
        }
        CDateTime day(nYear, nMonth, nDay);
        BOOL bSelected = FALSE;
        if (bThisMonth)
        {
            bSelected = IsDateSelected(day);
            // Previews what OnLButtonUp will do with the range: without Ctrl each day in it
            // becomes selected, with Ctrl each day changes to the opposite of its stored state.
            if (bDragging && day >= dragLo && day <= dragHi)
                bSelected = !(bCtrl && bSelected);
        }
        DrawDayCell(pDC, rectCell, day, bThisMonth, bSelected, uiFormat);
        if (rectCell.bottom > yLastBottom)
        {
            nRows++;
            yLastBottom = rectCell.bottom;
        }
    }

    if (m_bWeekNumbers && nRows > 0)
        DrawWeekNumbers(pDC, nMonthIndex, xLeft, yBandBottom, nRows, uiFormat);

    if (m_bShowTodayButton && nRows > 0 && (m_bSingleMonth || (GetStyle() & WS_POPUP) != 0))
    {
        pDC->MoveTo(xLeft, yLastBottom);
        pDC->LineTo(xRight + 2, yLastBottom);
    }
    pDC->SelectObject(pOldPen);
}

void CRAZPCalendar::DrawMonthCaption(CDC* pDC, const CRect& rect, const CDateTime& first)
{
    CRect rectCaption(rect.left, rect.top, rect.right, rect.top + m_nRowHeight + 2);
    // A single month has its caption across the client area less the margins, instead of across
    // the month's own rectangle.
    if (m_bSingleMonth)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        rectCaption.left = rectClient.left + m_nHorzMargin;
        rectCaption.right = rectClient.right - m_nHorzMargin;
        rectCaption.top += m_nVertMargin;
    }
    else
    {
        rectCaption.DeflateRect(1, 0);
        rectCaption.top += 1;
    }
    if (m_bGradientCaption)
    {
        COLORREF clr = m_Colors.clrCaption;
        CRAZPDrawManager dm(*pDC);
        // Uses the same test for a light colour as OnPaint. A light caption has its scaled shade
        // at the first end of the gradient, any other caption at the second.
        if (GetRValue(clr) > 192 && GetGValue(clr) > 192 && GetBValue(clr) > 192)
            dm.FillGradient(rectCaption, CRAZPDrawManager::ScaleColor(clr, 80), clr, TRUE);
        else
            dm.FillGradient(rectCaption, clr, CRAZPDrawManager::ScaleColor(clr, 120), TRUE);
    }
    else
    {
        CBrush br(m_Colors.clrCaption);
        pDC->FillRect(rectCaption, &br);
    }
    rectCaption.right -= 2;
    pDC->SetTextColor(m_Colors.clrCaptionText);
    // Has to exist while Format runs below, since the month name that %B yields depends on the
    // locale.
    CRAZPDefaultLocale locale;
    CString strCaption = first.Format("%B %Y");
    pDC->DrawText(strCaption, rectCaption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CRAZPCalendar::DrawDayCell(CDC* pDC, const CRect& rectCell, const CDateTime& day, BOOL bThisMonth,
                                BOOL bSelected, UINT uiFormat)
{
    // The text colour is settled in rising priority: gray for a neighbouring month, window text
    // for a day of this month, the day's own colour, then the selection's.
    COLORREF clrText = g_razpGlobalData.clrGrayText;
    if (bThisMonth)
    {
        clrText = g_razpGlobalData.clrWindowText;
        COLORREF clrDay = GetDateColor(day);
        // GetDateColor answers -1 for a day without a colour of its own.
        if (clrDay != (COLORREF)-1)
            clrText = clrDay;
    }
    if (bSelected)
    {
        CBrush br(m_Colors.clrSelected);
        pDC->FillRect(rectCell, &br);
        // When the selection's text colour equals plain window text it is not applied, so a day
        // with its own colour keeps it while selected.
        if (m_Colors.clrSelectedText != g_razpGlobalData.clrWindowText)
            clrText = m_Colors.clrSelectedText;
    }
    pDC->SetTextColor(clrText);
    CString strDay;
    strDay.Format("%d", day.GetDay());
    CRect rectText = rectCell;
    if (!m_bSingleMonth)
        rectText.OffsetRect(-1, 0);
    // Days of neighbouring months are never bold, even when marked. pPrevFont doubles as the sign
    // that the font has to be put back.
    BOOL bBold = bThisMonth && IsDateMarked(day.GetYear(), day.GetMonth(), day.GetDay());
    CFont* pPrevFont = bBold ? pDC->SelectObject(&g_razpGlobalData.fontBold) : NULL;
    pDC->DrawText(strDay, rectText, uiFormat);
    if (pPrevFont != NULL)
        pDC->SelectObject(pPrevFont);
    // Cells carry no time of day, so the current time is cut to its day before comparing. It is
    // read at each draw, so the frame moves on with the first repaint after midnight.
    if (bThisMonth && day == TruncateToDay(CDateTime::GetCurrentTime()))
        pDC->Draw3dRect(rectCell, m_Colors.clrTodayBorder, m_Colors.clrTodayBorder);
}

// Week numbers left of xLeft, below the day-name band ending at
// yBandBottom, with the line beside them.
void CRAZPCalendar::DrawWeekNumbers(CDC* pDC, int nMonthIndex, int xLeft, int yBandBottom, int nRows, UINT uiFormat)
{
    const int yWeekGrid = yBandBottom + 2;
    CFont* pPrevFont = pDC->SelectObject(&g_razpGlobalData.fontSmall);
    pDC->SetTextColor(g_razpGlobalData.clrGrayText);
    // Sets the start of the vertical line. Each LineTo in the loop continues from where the last
    // one ended, so the row segments join into one line.
    pDC->MoveTo(xLeft - 1, yBandBottom - 1);
    int nWeek = GetWeekNumber(nMonthIndex);
    for (int r = 0; r < nRows; r++)
    {
        CRect rectWeek(xLeft - m_nCellWidth, yWeekGrid + r * m_nRowHeight, xLeft, yWeekGrid + (r + 1) * m_nRowHeight);
        if (!m_bSingleMonth)
            rectWeek.right -= 4;
        CString strWeek;
        strWeek.Format("%d", GetDisplayedWeekNumber(nWeek + r));
        pDC->DrawText(strWeek, rectWeek, uiFormat);
        pDC->LineTo(xLeft - 1, rectWeek.bottom);
    }
    pDC->SelectObject(pPrevFont);
}
