// The visual manager's drawing of the calendar (colours and border) and of
// the planner views: appointment boxes and their colours, captions and day
// headers, the time bar, working and non-working time areas, and the planner
// colours that the views read.
#include "RAZPVisualManager.h"
#include "RAZPGlobalData.h"
#include "RAZPDrawManager.h"
// The calendar and planner views this family draws.
#include "RAZPCalendar.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPPlannerViewDay.h"
#include "RAZPPlannerViewMonth.h"

namespace {

// Paints the calendar border and the planner views, and works out the colours they use.
// Appointment and time area drawing starts from the background colour of the planner control
// behind the view; CLR_DEFAULT, also the answer for a NULL view or a view with no control, means
// that m_clrPlannerDefault or a system colour steps in. Colour depth and high contrast mode can
// turn the planner's colours off. A checker brush is built on first use and then kept in the
// manager for later fills.
COLORREF PlannerColor(CRAZPPlannerView* pView)
{
    CRAZPPlannerManagerCtrl* pCtrl = pView != NULL ? pView->GetPlanner() : NULL;
    return pCtrl != NULL ? pCtrl->GetBackgroundColor() : CLR_DEFAULT;
}

BOOL IsDayView(CRAZPPlannerView* pView)
{
    return pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CRAZPPlannerViewDay));
}

void BottomLine(CDC* pDC, const CRect& rect, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    // The bottom edge lies outside the rectangle, so its last row is bottom - 1. LineTo leaves out
    // its end point, so the line stops at right - 1 and stays inside too.
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    // The pen is a local object and must be out of the DC before it is destroyed.
    pDC->SelectObject(pOld);
}

}  // namespace

void CRAZPVisualManager::GetCalendarColors(const CRAZPCalendar*, RAZP_CALENDAR_COLORS& colors)
{
    colors.clrCaption = g_razpGlobalData.clrBtnFace;
    colors.clrCaptionText = g_razpGlobalData.clrBtnText;
    colors.clrSelected = g_razpGlobalData.clrBtnFace;
    colors.clrSelectedText = g_razpGlobalData.clrBtnText;
    colors.clrTodayBorder = RGB(187, 85, 3);
}

void CRAZPVisualManager::DrawCalendarBorder(CRAZPCalendar* pCalendar)
{
    if (pCalendar == NULL || pCalendar->GetSafeHwnd() == NULL)
        return;
    CWindowDC dc(pCalendar);
    CRect rect;
    pCalendar->GetWindowRect(rect);
    // A window DC has its origin at the window's own corner, while GetWindowRect gives screen
    // coordinates. A calendar at 300,200 to 480,360 is therefore drawn as 0,0 to 180,160.
    rect.OffsetRect(-rect.left, -rect.top);
    if (pCalendar->GetStyle() & WS_POPUP)
        dc.Draw3dRect(rect, g_razpGlobalData.clrBarShadow, g_razpGlobalData.clrBarShadow);
    else
        dc.Draw3dRect(rect, g_razpGlobalData.clrBarDkShadow, g_razpGlobalData.clrBarHighlight);
    rect.DeflateRect(1, 1);
    dc.Draw3dRect(rect, g_razpGlobalData.clrWindow, g_razpGlobalData.clrWindow);
}

COLORREF CRAZPVisualManager::GetPlannerAppointmentColors(CRAZPPlannerView* pView, BOOL bSelected, BOOL bSimple,
                                                         DWORD dwDrawFlags, COLORREF& clrBack1,
                                                         COLORREF& clrBack2, COLORREF& clrFrame1,
                                                         COLORREF& clrFrame2, COLORREF& clrText)
{
    // Planner colours need bit 1 of the flags, more than 8 bits per pixel and high contrast off.
    // If one of these fails, the frames take the window frame colour and no shades are mixed.
    const BOOL bPlannerColor = (dwDrawFlags & 1) != 0 && g_razpGlobalData.nBitsPerPixel > 8
                               && !g_razpGlobalData.IsHighContrastMode();
    const BOOL bDay = IsDayView(pView);
    // Bit 4 keeps a selected appointment in its normal colours. bSelected itself still counts
    // further down, for the second frame colour.
    const BOOL bSelectionColors = bSelected && (dwDrawFlags & 4) == 0;
    if (bSelectionColors)
    {
        // In a day view a selected simple appointment matches neither branch, so it keeps the
        // colours passed in and goes through the default handling below.
        if (!bDay)
        {
            clrBack1 = g_razpGlobalData.clrHighlight;
            clrText = g_razpGlobalData.clrHighlightText;
        }
        else if (!bSimple)
        {
            clrBack1 = g_razpGlobalData.clrBtnFace;
            clrText = g_razpGlobalData.clrBtnText;
        }
    }
    BOOL bFromDefault = FALSE;
    // clrBack1 and clrText are both input and output: a real colour from the caller is kept, and
    // CLR_DEFAULT asks for one to be chosen. Outside day views, a simple appointment without
    // planner colours keeps CLR_DEFAULT as its background.
    if (clrBack1 == CLR_DEFAULT)
    {
        if (bPlannerColor)
        {
            clrBack1 = PlannerColor(pView);
            if (clrBack1 == CLR_DEFAULT)
            {
                clrBack1 = m_clrPlannerDefault;
                bFromDefault = TRUE;
            }
        }
        else if (bDay || !bSimple)
        {
            clrBack1 = g_razpGlobalData.clrWindow;
        }
    }
    clrBack2 = clrBack1;
    if (clrText == CLR_DEFAULT)
        clrText = g_razpGlobalData.clrWindowText;
    clrFrame1 = clrFrame2 = g_razpGlobalData.clrWindowFrame;
    if (!bPlannerColor)
        return g_razpGlobalData.clrWindowFrame;
    // Mixing needs a real colour. After the steps above, CLR_DEFAULT can get this far just when
    // m_clrPlannerDefault holds it.
    if (clrBack1 == CLR_DEFAULT)
        return CLR_DEFAULT;
    // The two backgrounds differ when selection colours are not in use: the built-in default is
    // paired with pure white, another colour with a mix of itself and white.
    if (!bSelectionColors)
        clrBack2 = bFromDefault ? RGB(255, 255, 255) : CRAZPDrawManager::MixColors(clrBack1, RGB(255, 255, 255), 25);
    clrFrame1 = CRAZPDrawManager::MixColors(clrBack1, RGB(0, 0, 0), 75);
    // For a selected appointment clrFrame2 keeps the window frame colour set earlier, so its two
    // frame colours are chosen separately.
    if (!bSelected)
        clrFrame2 = clrFrame1;
    return clrFrame1;
}

COLORREF CRAZPVisualManager::DrawPlannerAppointment(CDC* pDC, CRAZPPlannerView* pView, CRect rect, BOOL bFirst,
                                                    BOOL bSelected, BOOL bNoLine)
{
    // In a month view an ordinary day, neither first nor selected, is left unpainted; the caller
    // just gets the text colour.
    if (pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CRAZPPlannerViewMonth)) && !bFirst && !bSelected)
        return g_razpGlobalData.clrBtnText;
    rect.DeflateRect(1, 1);
    COLORREF clrText = g_razpGlobalData.clrBtnText;
    COLORREF clrLine;
    if (bFirst)
    {
        pDC->FillRect(rect, &g_razpGlobalData.brBtnFace);
        pDC->FillRect(rect, &g_razpGlobalData.brLight);
        clrLine = g_razpGlobalData.clrBarShadow;
    }
    else
    {
        if (bSelected)
        {
            pDC->FillRect(rect, &g_razpGlobalData.brHighlight);
            clrText = g_razpGlobalData.clrHighlightText;
        }
        else
        {
            pDC->FillRect(rect, &g_razpGlobalData.brBtnFace);
        }
        // bNoLine is looked at in this branch alone, so a header with bFirst set gets its line
        // regardless.
        if (bNoLine)
            return clrText;
        clrLine = g_razpGlobalData.clrBtnShadow;
    }
    BottomLine(pDC, rect, clrLine);
    return clrText;
}

COLORREF CRAZPVisualManager::DrawPlannerCaption(CDC* pDC, CRAZPPlannerView*, CRect rect, const CString& strText,
                                                COLORREF clrText, int nAlign, BOOL bHighlight)
{
    if (bHighlight)
    {
        CRect rectFill(rect);
        rectFill.DeflateRect(1, 1);
        int nWidth = pDC->GetTextExtent(strText).cx + 4;
        // The highlight hugs the text, with 4 extra pixels of width, and follows nAlign. In a rect
        // 100 wide the fill area is 1 to 99; a text of 36 needs 40, so centring gives 30 to 70 and
        // right alignment 59 to 99. Wider text fills the whole area.
        if (nWidth < rectFill.Width())
        {
            if (nAlign == 1)
                rectFill.left += (rectFill.Width() - nWidth) / 2;
            else if (nAlign == 2)
                rectFill.left = rectFill.right - nWidth;
            rectFill.right = rectFill.left + nWidth;
        }
        pDC->FillRect(rectFill, &g_razpGlobalData.brHighlight);
        clrText = g_razpGlobalData.clrHighlightText;
    }
    COLORREF clrOld = pDC->SetTextColor(clrText);
    CRect rectText(rect);
    rectText.DeflateRect(2, 0);
    UINT nFormat = (nAlign == 1 ? DT_CENTER : nAlign == 2 ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_VCENTER;
    pDC->DrawText(strText, rectText, nFormat);
    pDC->SetTextColor(clrOld);
    return clrText;
}

void CRAZPVisualManager::FillPlannerTimeArea(CDC* pDC, CRAZPPlannerView* pView, CRect rect, BOOL bWorkTime)
{
    // The brush is made once and reused, because its pattern holds no colours; these come from the
    // DC at each fill.
    if (m_brPlannerChecker.GetSafeHandle() == NULL)
    {
        WORD rows[8];
        // Rows alternate between 10101010 and 01010101, which sets every second pixel in a checker
        // layout. Each row is a WORD because CreateBitmap expects word-aligned scan lines.
        for (int i = 0; i < 8; i++)
            rows[i] = (WORD)((i % 2) == 0 ? 0xAA : 0x55);
        CBitmap bmp;
        bmp.CreateBitmap(8, 8, 1, 1, rows);
        m_brPlannerChecker.CreatePatternBrush(&bmp);
    }
    COLORREF clrPlanner = PlannerColor(pView);
    const BOOL bOwnColor = clrPlanner != CLR_DEFAULT && !g_razpGlobalData.IsHighContrastMode();
    COLORREF clr = bOwnColor ? clrPlanner : m_clrPlannerDefault;
    CRAZPPlannerManagerCtrl* pCtrl = pView != NULL ? pView->GetPlanner() : NULL;
    // Types above 1 get a plain fill and return before the checker code. Non-working time is
    // button face there, even when the planner has a colour of its own.
    if (pCtrl != NULL && pCtrl->GetType() > 1)
    {
        if (!bWorkTime)
            pDC->FillRect(rect, &g_razpGlobalData.brBtnFace);
        else if (!bOwnColor)
            pDC->FillRect(rect, &g_razpGlobalData.brWindow);
        else
            FillWithColor(pDC, rect, clr);
        return;
    }
    // A monochrome pattern brush paints its 0 bits in the text colour and its 1 bits in the
    // background colour. Half the pixels thus show clr, the other half white for working time or
    // grey for the rest. Both DC colours are restored after the fill.
    COLORREF clrOldText = pDC->SetTextColor(clr);
    COLORREF clrOldBk = pDC->SetBkColor(bWorkTime ? RGB(255, 255, 255) : RGB(128, 128, 128));
    pDC->FillRect(rect, &m_brPlannerChecker);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
}

COLORREF CRAZPVisualManager::FillPlannerTimeBar(CDC* pDC, CRAZPPlannerView*, const CRect& rect, COLORREF& clrLine)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBtnFace);
    clrLine = g_razpGlobalData.clrBtnShadow;
    return g_razpGlobalData.clrBtnText;
}

void CRAZPVisualManager::DrawPlannerTimeBarLine(CDC* pDC, CRAZPPlannerView*, const CRect& rect)
{
    pDC->FillRect(rect, &g_razpGlobalData.brActiveCaption);
    BottomLine(pDC, rect, g_razpGlobalData.clrBarShadow);
}

COLORREF CRAZPVisualManager::GetPlannerSeparatorColor(CRAZPPlannerView*, BOOL, BOOL)
{
    return m_clrPlannerRule;
}

COLORREF CRAZPVisualManager::GetPlannerHighlightColor(CRAZPPlannerView*)
{
    return g_razpGlobalData.clrHighlight;
}

COLORREF CRAZPVisualManager::GetPlannerGridColor(CRAZPPlannerView*)
{
    return g_razpGlobalData.clrWindowFrame;
}

void CRAZPVisualManager::DrawPlannerDayHeader(CDC* pDC, CRAZPPlannerView*, const CRect& rect)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBtnFace);
    pDC->Draw3dRect(rect, g_razpGlobalData.clrBtnHighlight, g_razpGlobalData.clrBtnShadow);
}

void CRAZPVisualManager::DrawPlannerDayHeaderBorder(CDC* pDC, CRAZPPlannerView*, const CRect& rect)
{
    pDC->Draw3dRect(rect, g_razpGlobalData.clrBtnShadow, g_razpGlobalData.clrBtnHighlight);
}

void CRAZPVisualManager::FillPlannerNonWorkArea(CDC* pDC, CRAZPPlannerView*, const CRect& rect)
{
    FillWithColor(pDC, rect, g_razpGlobalData.clrBtnShadow);
}

void CRAZPVisualManager::FillPlannerSelectedDay(CDC* pDC, CRAZPPlannerView*, const CRect& rect, BOOL, BOOL bFill)
{
    if (bFill)
        pDC->FillRect(rect, &g_razpGlobalData.brWindow);
}
