// The frame of planner printing: page limits, the job's dates, appointments
// and scaled fonts, the page layout, header, footer, captions and the drawing
// of one appointment piece.
#include "RAZPPlannerPrint.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPPlannerPrintDay.h"
#include "RAZPPlannerPrintWeek.h"
#include "RAZPPlannerView.h"

// Runs a print job of the planner and gives the print layouts their common frame. The control
// creates one printer object, passes it begin and print calls, and deletes it at the end.
// Beginning a job fixes the date range, fetches the appointments and scales font and point size to
// the printer. The first page derives all rectangles from these, and later pages reuse them.
// Derived layouts fill in the empty hooks and draw their content after the base has drawn header
// and footer.
IMPLEMENT_DYNCREATE(CRAZPPlannerPrint, CObject)

int RAZPPrintOnePointSize(int nPrinterDpi, int nScreenDpi)
{
    // Without two positive resolutions the scale falls back to 1. At 600 dpi on paper and 96 on
    // screen, the ratio 6.25 is rounded to 6 whole pixels.
    if (nScreenDpi <= 0 || nPrinterDpi <= 0)
        return 1;
    return RoundHalfUp((double)nPrinterDpi / (double)nScreenDpi);
}

CRAZPPlannerPrint::CRAZPPlannerPrint()
    : m_nRowHeight(0), m_clrPen(RGB(0, 0, 0)), m_clrText(RGB(0, 0, 0)), m_OnePoint(1, 1), m_bDrawPageHeader(TRUE),
      m_bDrawPageFooter(TRUE), m_nPageNumber(0), m_bFirstPage(TRUE)
{
    m_rectPage.SetRectEmpty();
    m_rectHeader.SetRectEmpty();
    m_rectFooter.SetRectEmpty();
    m_brushCaption.CreateSolidBrush(RGB(228, 228, 228));
    m_brushCaptionDimmed.CreateSolidBrush(RGB(192, 192, 192));
    m_penBlack.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
}

CRAZPPlannerPrint::~CRAZPPlannerPrint()
{
    ReleaseAppointments();
}

void CRAZPPlannerPrint::ReleaseAppointments()
{
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++)
    {
        CRAZPAppointment* pApp = m_arApps[i];
        if (pApp == NULL)
            continue;
        // A recurrence clone belongs to this array and dies with it; any other appointment lives
        // on outside, so only its print state is cleared.
        if (pApp->IsRecurrenceClone())
            delete pApp;
        else
            pApp->ResetPrint();
    }
    m_arApps.RemoveAll();
}

int CRAZPPlannerPrint::GetDayCount() const
{
    // Both ends are cut to their days before the subtraction, so the last day counts in full: a
    // range within one day gives 0 + 1 = 1, Monday to Friday gives 4 + 1 = 5.
    return (int)(RAZPDayOf(m_dtEnd) - RAZPDayOf(m_dtStart)).GetTotalDays() + 1;
}

CString CRAZPPlannerPrint::FormatDate(const CDateTime& date, LPCTSTR lpszPicture, int nMax)
{
    SYSTEMTIME st;
    if (!date.GetAsSystemTime(st))
        return CString();
    TCHAR sz[261];
    nMax = nMax > 260 ? 260 : nMax;
    if (::GetDateFormat(LOCALE_USER_DEFAULT, 0, &st, lpszPicture, sz, nMax) <= 0)
        return CString();
    return CString(sz);
}

void CRAZPPlannerPrint::PreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo == NULL)
        return;
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(1);
    pInfo->m_pPD->m_pd.Flags |= PD_NOSELECTION | PD_NOPAGENUMS;
}

// Sets up what doesn't depend on the page rectangle. With a missing window, view or DC it returns
// before touching any state.
void CRAZPPlannerPrint::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CRAZPPlannerManagerCtrl* pPlanner)
{
    if (pPlanner == NULL || !::IsWindow(pPlanner->GetSafeHwnd()) || pInfo == NULL || pDC == NULL
        || pDC->GetSafeHdc() == NULL || pPlanner->GetCurrentView() == NULL)
        return;
    m_bFirstPage = TRUE;
    m_Date = pPlanner->GetDate();
    m_dtStart = pPlanner->GetDateStart();
    m_dtEnd = pPlanner->GetDateEnd();
    // The view's range is only the default: a layout may replace m_dtStart and m_dtEnd here. This
    // has to come before the storage query, which uses both.
    CalculateDates(m_Date);
    SetCompressWeekend(pPlanner->IsCompressWeekend());

    // A second begin on the same object: the copies of the first query go.
    ReleaseAppointments();
    pPlanner->QueryStorage(m_arApps, m_dtStart, m_dtEnd);

    LOGFONT lf;
    memset(&lf, 0, sizeof(lf));
    // A window that never got a font answers WM_GETFONT with NULL; the stock GUI font then fills
    // lf before it is scaled.
    HFONT hFont = (HFONT)pPlanner->SendMessage(WM_GETFONT);
    if (hFont == NULL || ::GetObject(hFont, sizeof(lf), &lf) == 0)
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // In print preview the output DC is the screen while the attribute DC still describes the
    // printer, so the resolution is read from the attribute DC when there is one.
    HDC hAttrib = pDC->m_hAttribDC != NULL ? pDC->m_hAttribDC : pDC->m_hDC;
    HDC hScreen = ::GetDC(NULL);
    const int nScreenX = ::GetDeviceCaps(hScreen, LOGPIXELSX), nScreenY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    const int nPrinterX = ::GetDeviceCaps(hAttrib, LOGPIXELSX), nPrinterY = ::GetDeviceCaps(hAttrib, LOGPIXELSY);
    // The sign survives the scaling, and with it the meaning of a negative lfHeight as character
    // height: -11 at 96 dpi becomes -69 at 600 dpi.
    lf.lfHeight = ::MulDiv(lf.lfHeight, nPrinterY, nScreenY);
    lf.lfWidth = ::MulDiv(lf.lfWidth, nPrinterX, nScreenX);
    m_OnePoint.cx = RAZPPrintOnePointSize(nPrinterX, nScreenX);
    m_OnePoint.cy = RAZPPrintOnePointSize(nPrinterY, nScreenY);
    m_Font.DeleteObject();
    m_Font.CreateFontIndirect(&lf);
    // A band that is switched off gets no rectangle in AdjustLayout, so it has to be empty from
    // here on for its drawing method to skip it.
    m_rectPage.SetRectEmpty();
    m_rectHeader.SetRectEmpty();
    m_rectFooter.SetRectEmpty();
    m_dtPrint = CDateTime::GetCurrentTime();
    m_nPageNumber = 0;
    ::ReleaseDC(NULL, hScreen);
}

void CRAZPPlannerPrint::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == NULL || pInfo == NULL)
        return;
    if (m_bFirstPage)
    {
        AdjustLayout(pDC, pInfo);
        m_bFirstPage = FALSE;
    }
    m_nPageNumber = (int)pInfo->m_nCurPage;
    OnDrawPageHeader(pDC);
    OnDrawPageFooter(pDC);
}

// Narrows the page step by step: header and footer take their bands, the rest becomes the content
// area, and the hooks divide it. Each step reads what the earlier ones stored, so the order is
// fixed.
void CRAZPPlannerPrint::AdjustLayout(CDC* pDC, CPrintInfo* pInfo)
{
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    m_rectPage = pInfo->m_rectDraw;
    if (m_bDrawPageHeader)
    {
        CalculateHeaderRect(pDC);
        // An empty header, as when a layout wants none of its own, leaves the content at the top
        // of the drawing area.
        if (!m_rectHeader.IsRectEmpty())
            m_rectPage.top = m_rectHeader.bottom + 6 * uy;
    }
    if (m_bDrawPageFooter)
    {
        CalculateFooterRect(pDC);
        if (!m_rectFooter.IsRectEmpty())
            m_rectPage.bottom = m_rectFooter.top - 6 * uy;
    }
    CFont* pOldFont = pDC->SelectObject(&m_Font);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    m_nRowHeight = tm.tmHeight + 4 * uy;
    // Gives up one point on each side, the same amount by which DrawPageFrame grows its rectangle,
    // so the frame stays within the drawing area.
    m_rectPage.DeflateRect(ux, uy);
    // A layout cuts its own bands off the page here and may raise m_nRowHeight, so the day
    // rectangles must not be built earlier.
    AdjustPageRect(pDC, m_rectPage);
    // AdjustRects may append to the array, so the rectangles of an earlier layout have to be
    // dropped first.
    m_arDayRects.RemoveAll();
    AdjustRects();
    AdjustCaptionFormat(pDC);
    AdjustAppointments();
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

// Makes a bold font three times the height of the job font and reserves two lines of it. A text
// height of 200 and a point of 6 give a band of 2 * (200 + 12) = 424.
void CRAZPPlannerPrint::CalculateHeaderRect(CDC* pDC)
{
    LOGFONT lf;
    if (m_Font.GetSafeHandle() == NULL || m_Font.GetLogFont(&lf) == 0)
        return;
    lf.lfHeight *= 3;
    lf.lfWeight = FW_BOLD;
    m_FontHeader.DeleteObject();
    m_FontHeader.CreateFontIndirect(&lf);
    CFont* pOld = pDC->SelectObject(&m_FontHeader);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    pDC->SelectObject(pOld);
    const int h = tm.tmHeight;
    m_rectHeader.SetRect(m_rectPage.left, m_rectPage.top, m_rectPage.right,
                         m_rectPage.top + 2 * (h + 2 * m_OnePoint.cy));
}

void CRAZPPlannerPrint::CalculateFooterRect(CDC* pDC)
{
    LOGFONT lf;
    if (m_Font.GetSafeHandle() == NULL || m_Font.GetLogFont(&lf) == 0)
        return;
    m_FontFooter.DeleteObject();
    m_FontFooter.CreateFontIndirect(&lf);
    CFont* pOld = pDC->SelectObject(&m_FontFooter);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    pDC->SelectObject(pOld);
    m_rectFooter.SetRect(m_rectPage.left, m_rectPage.bottom - (tm.tmHeight + 4 * m_OnePoint.cy), m_rectPage.right,
                         m_rectPage.bottom);
}

// Takes the first format whose text fits every checked day. If none fits, the last one tried stays
// in m_strCaptionFormat, so a layout has to list its shortest format last.
void CRAZPPlannerPrint::AdjustCaptionFormat(CDC* pDC)
{
    CStringArray arFormats;
    GetCaptionFormatStrings(arFormats);
    // Only the day rectangles there are: a layout may have fewer than days.
    const int nDays = GetDayCount();
    const int n = nDays < (int)m_arDayRects.GetSize() ? nDays : (int)m_arDayRects.GetSize();
    for (INT_PTR f = 0; f < arFormats.GetSize(); f++)
    {
        m_strCaptionFormat = arFormats[f];
        BOOL bFits = TRUE;
        for (int i = 0; i < n && bFits; i++)
        {
            CString str = FormatDate(m_dtStart + RAZPDays(i), m_strCaptionFormat);
            CSize size = pDC->GetTextExtent(str, str.GetLength());
            if (m_arDayRects[i].Width() < size.cx)
                bFits = FALSE;
        }
        if (bFits)
            break;
    }
}

void CRAZPPlannerPrint::UpdateAppointmentsVisibility(const CDateTime& date, const CRect& rect, BOOL bFull)
{
    const BOOL bDate = !RAZPIsEmptyDate(date);
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++)
    {
        CRAZPAppointment* pApp = m_arApps[i];
        if (pApp == NULL || (bDate && !CRAZPPlannerView::IsAppointmentOnDate(pApp, date)))
            continue;
        UpdateVisibility(pApp, date, rect, bFull);
    }
}

// With bFull the whole height must lie in the area and end above its lower edge: a box from 100 to
// 160 fails in an area ending at 160. Without it, two pixels of overlap are enough. An empty print
// rectangle is never visible.
void CRAZPPlannerPrint::UpdateVisibility(CRAZPAppointment* pApp, const CDateTime& date, const CRect& rect, BOOL bFull)
{
    CRect rectApp = pApp->GetPrintRect(date);
    CRect rectInter;
    rectInter.IntersectRect(rectApp, rect);
    BOOL bVisible;
    if (rectApp.IsRectEmpty())
        bVisible = FALSE;
    else if (bFull)
        bVisible = rectInter.Height() == rectApp.Height() && rectInter.bottom < rect.bottom;
    else
        bVisible = rectInter.Height() >= 2;
    pApp->SetVisiblePrint(bVisible, date);
}

void CRAZPPlannerPrint::DrawPageFrame(CDC* pDC, CRect rect)
{
    rect.InflateRect(m_OnePoint.cx, m_OnePoint.cy);
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(rect);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CRAZPPlannerPrint::DrawHeaderBand(CDC* pDC)
{
    CBrush* pOldBrush = pDC->SelectObject(&m_brushCaption);
    CPen* pOldPen = pDC->SelectObject(&m_penBlack);
    pDC->Rectangle(m_rectHeader);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CRAZPPlannerPrint::OnDrawPageHeader(CDC* pDC)
{
    if (m_rectHeader.IsRectEmpty())
        return;
    DrawHeaderBand(pDC);
    CString str = GetPageHeaderText();
    if (!str.IsEmpty())
    {
        CRect rect(m_rectHeader);
        rect.DeflateRect(4 * m_OnePoint.cx, m_OnePoint.cy);
        int nOldMode = pDC->SetBkMode(TRANSPARENT);
        COLORREF clrOld = pDC->SetTextColor(m_clrText);
        CFont* pOldFont = pDC->SelectObject(&m_FontHeader);
        pDC->DrawText(str, rect, 0);
        pDC->SelectObject(pOldFont);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
    }
    pDC->Draw3dRect(m_rectHeader, m_clrPen, m_clrPen);
}

void CRAZPPlannerPrint::OnDrawPageFooter(CDC* pDC)
{
    if (m_rectFooter.IsRectEmpty())
        return;
    CRect rect(m_rectFooter);
    rect.DeflateRect(0, m_OnePoint.cy);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF clrOld = pDC->SetTextColor(m_clrText);
    CFont* pOldFont = pDC->SelectObject(&m_FontFooter);
    SYSTEMTIME st;
    if (m_dtPrint.GetAsSystemTime(st))
    {
        TCHAR szDate[101] = {0}, szTime[101] = {0};
        ::GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, NULL, szDate, 100);
        ::GetTimeFormat(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, NULL, szTime, 100);
        CString str = CString(szDate) + _T(" ") + szTime;
        pDC->DrawText(str, rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    CString strPage;
    strPage.Format(_T("%d"), m_nPageNumber);
    pDC->DrawText(strPage, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// Draws the appointments of one day and reports the hidden ones: 1 is set for those above the area
// or when the area is null, 2 for the others. With an empty date the visible flag isn't looked at
// and the result is 0.
BYTE CRAZPPlannerPrint::OnDrawAppointments(CDC* pDC, const CRect& rect, const CDateTime& date)
{
    BYTE nResult = 0;
    const BOOL bDate = !RAZPIsEmptyDate(date);
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++)
    {
        CRAZPAppointment* pApp = m_arApps[i];
        if (pApp == NULL)
            continue;
        if (bDate)
        {
            if (!CRAZPPlannerView::IsAppointmentOnDate(pApp, date))
                continue;
            if (!pApp->IsVisiblePrint(date))
            {
                if (rect.IsRectNull() || pApp->GetPrintRect(date).bottom <= rect.top)
                    nResult |= 1;
                else
                    nResult |= 2;
                continue;
            }
        }
        // The appointment knows its printer only while it draws, so no pointer to this object is
        // left behind when the job is deleted.
        pApp->SetPrinter(this);
        pApp->OnPrint(pDC, (int)m_clrPen, (int)m_clrText, (int)MAKELONG(m_OnePoint.cx, m_OnePoint.cy), 0);
        pApp->SetPrinter(NULL);
    }
    return nResult;
}

void CRAZPPlannerPrint::OnDrawHeader(CDC* pDC, const CRect& rect, int)
{
    pDC->FillRect(rect, &m_brushCaption);
}

void CRAZPPlannerPrint::OnDrawCaptionDate(CDC* pDC, const CRect& rect, const CDateTime& date, BOOL bCenter,
                                          BOOL bUnderline, CBrush* pBrush)
{
    OnDrawCaption(pDC, rect, FormatDate(date, m_strCaptionFormat), bCenter, bUnderline, pBrush);
}

void CRAZPPlannerPrint::OnDrawCaption(CDC* pDC, const CRect& rect, const CString& strText, BOOL bCenter,
                                      BOOL bUnderline, CBrush* pBrush)
{
    if (pBrush != NULL)
        pDC->FillRect(rect, pBrush);
    CRect rectText(rect);
    rectText.DeflateRect(2 * m_OnePoint.cx, 0);
    COLORREF clrOld = pDC->SetTextColor(m_clrText);
    pDC->DrawText(strText, rectText, (bCenter ? DT_CENTER : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(clrOld);
    if (bUnderline)
    {
        CPen* pOldPen = pDC->SelectObject(&m_penBlack);
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
        pDC->SelectObject(pOldPen);
    }
}

// Expects the caller to have selected the pen. The sides are drawn only where nBorder marks a
// start or a finish, so a piece that goes on elsewhere looks open there.
void CRAZPPlannerPrint::DrawBorderLines(CDC* pDC, const CRect& rect, int nBorder) const
{
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->MoveTo(rect.left, rect.bottom - uy);
    pDC->LineTo(rect.right, rect.bottom - uy);
    if ((nBorder & CRAZPAppointmentDrawStruct::BORDER_START) != 0)
    {
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.left, rect.bottom);
    }
    if ((nBorder & CRAZPAppointmentDrawStruct::BORDER_FINISH) != 0)
    {
        pDC->MoveTo(rect.right - ux, rect.top);
        pDC->LineTo(rect.right - ux, rect.bottom);
    }
}

// The midnight a piece of a midnight-crossing appointment ends or starts at.
CString CRAZPPlannerPrint::MidnightText(const CRAZPAppointment* pApp)
{
    CString str = FormatTimeText(RAZPDayOf(pApp->GetFinish()), TIME_NOSECONDS, FALSE);
    str.MakeLower();
    return str;
}

void CRAZPPlannerPrint::OnDrawAppointment(CDC* pDC, CRAZPAppointment* pApp, CRAZPAppointmentDrawStruct* pDS)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pApp == NULL || pDS == NULL)
        return;
    const int ux = m_OnePoint.cx, uy = m_OnePoint.cy;
    CRect rect = pDS->GetRect();
    const BOOL bLong = RAZPIsLongAppointment(pApp);
    CString strStart = pApp->GetStartText(), strFinish = pApp->GetFinishText();
    const BOOL bZero = pApp->GetStart() == pApp->GetFinish() && !bLong;
    if (!bLong && !IsSameDay(pApp->GetStart(), pApp->GetFinish()))
    {
        // An appointment from 22:00 to 02:00 is drawn in two pieces: the first shows 22:00 to
        // midnight, the second midnight to 02:00.
        if (pDS->GetBorder() == CRAZPAppointmentDrawStruct::BORDER_START)
            strFinish = MidnightText(pApp);
        else if (pDS->GetBorder() == CRAZPAppointmentDrawStruct::BORDER_FINISH)
            strStart = MidnightText(pApp);
    }
    rect.DeflateRect(bLong ? 3 * ux : 5 * ux, 0);

    COLORREF clrBack = pApp->GetBackgroundColor();
    if (clrBack == CLR_DEFAULT && bLong)
        clrBack = RGB(255, 255, 255);
    if (clrBack != CLR_DEFAULT)
    {
        CBrush br(clrBack);
        pDC->FillRect(rect, &br);
    }
    COLORREF clrText = pApp->GetForegroundColor() == CLR_DEFAULT ? m_clrText : pApp->GetForegroundColor();
    COLORREF clrOldText = pDC->SetTextColor(clrText);

    if (bLong)
    {
        CPen pen(PS_SOLID, 0, m_clrPen);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (pDS->GetBorder() == CRAZPAppointmentDrawStruct::BORDER_BOTH)
        {
            CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
            pDC->Rectangle(rect);
            pDC->SelectObject(pOldBrush);
        }
        else
        {
            DrawBorderLines(pDC, rect, pDS->GetBorder());
        }
        pDC->SelectObject(pOldPen);
    }
    else
    {
        const int sx = pDC->GetTextExtent(_T(" "), 1).cx;
        if (!strStart.IsEmpty())
        {
            // The width of one late time sets the column for all times, so that start, finish and
            // description line up from one appointment to the next.
            CString strSample = CDateTime(2005, 1, 1, 23, 59, 0).Format(Is24HourClock() ? "%H:%M" : "%H:%M%p");
            strSample.MakeLower();
            const int w = pDC->GetTextExtent(strSample, strSample.GetLength()).cx;
            // Narrow pieces lose their times first. With w = 50 and a space of 10, a width of 210
            // leaves 150 after the start, just 3 * w, so the finish follows; 200 leaves 140 and
            // shows only the start.
            if (rect.Width() >= 2 * w)
            {
                CRect rectTime(rect.left, rect.top + uy, rect.left + w, rect.bottom);
                pDC->DrawText(strStart, rectTime, DT_RIGHT | DT_NOPREFIX);
                rect.left += w + sx;
                if (rect.Width() >= 3 * w)
                {
                    if (!bZero)
                    {
                        CRect rectFinish(rect.left, rect.top + uy, rect.left + w, rect.bottom);
                        pDC->DrawText(strFinish, rectFinish, DT_RIGHT | DT_NOPREFIX);
                    }
                    // The column is skipped even when a zero-length appointment leaves it blank,
                    // which keeps the descriptions aligned.
                    rect.left += w + sx;
                }
            }
        }
    }

    CString strText = pApp->GetDescription();
    if (!strText.IsEmpty())
    {
        CRect rectText(rect.left + 4 * ux, rect.top + uy, rect.right - ux, rect.bottom);
        if (bLong)
        {
            const int cx = pDC->GetTextExtent(strText, strText.GetLength()).cx;
            // Only text narrower than the box is centred: 300 in 400 moves right by 50. Wider text
            // starts at the left and loses its end.
            if (cx < rectText.Width())
                rectText.left += (rectText.Width() - cx) / 2;
        }
        pDC->DrawText(strText, rectText, DT_NOPREFIX);
    }
    pDC->SetTextColor(clrOldText);
}

// ---------------------------------------------------------------------------
// The control's side of printing

BOOL CRAZPPlannerManagerCtrl::CreatePrinter(CPrintInfo* pInfo, CRuntimeClass* pPrinterClass)
{
    CRuntimeClass* pClass = NULL;
    // A class given by the caller wins if it derives from CRAZPPlannerPrint, which keeps the cast
    // below valid; any other class is ignored and the view type decides.
    if (pPrinterClass != NULL && pPrinterClass->IsDerivedFrom(RUNTIME_CLASS(CRAZPPlannerPrint)))
        pClass = pPrinterClass;
    else if (m_Type == RAZP_PLANNER_TYPE_DAY)
        pClass = m_pCurrentView != NULL && m_pCurrentView->GetViewDuration() > 1 ? RUNTIME_CLASS(CRAZPPlannerPrintDual)
                                                                                 : RUNTIME_CLASS(CRAZPPlannerPrintDay);
    else if (m_Type == RAZP_PLANNER_TYPE_WORK_WEEK || m_Type == RAZP_PLANNER_TYPE_WEEK)
        pClass = RUNTIME_CLASS(CRAZPPlannerPrintWeek);
    else if (m_Type == RAZP_PLANNER_TYPE_MONTH)
        pClass = RUNTIME_CLASS(CRAZPPlannerPrintMonth);
    if (pClass == NULL)
        return FALSE;  // no print class for an unknown view type
    // The new printer is created before the old one is deleted, so a failure keeps the old one
    // usable.
    CRAZPPlannerPrint* pPrinter = static_cast<CRAZPPlannerPrint*>(pClass->CreateObject());
    if (pPrinter == NULL)
        return FALSE;
    delete m_pPrinter;
    m_pPrinter = pPrinter;
    m_pPrinter->PreparePrinting(pInfo);
    return TRUE;
}

void CRAZPPlannerManagerCtrl::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CRuntimeClass* pPrinterClass)
{
    // A printer made earlier by CreatePrinter is used again, and pPrinterClass then has no effect.
    if (m_pPrinter == NULL && !CreatePrinter(pInfo, pPrinterClass))
        return;
    m_pPrinter->OnBeginPrinting(pDC, pInfo, this);
}

void CRAZPPlannerManagerCtrl::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_pPrinter != NULL)
        m_pPrinter->OnPrint(pDC, pInfo);
}

void CRAZPPlannerManagerCtrl::OnEndPrinting(CDC*, CPrintInfo*)
{
    delete m_pPrinter;
    m_pPrinter = NULL;
    // The printer is gone by now; the view is laid out again only while the control still has a
    // window.
    if (m_pCurrentView != NULL && m_hWnd != NULL)
        AdjustLayout(TRUE);
}
