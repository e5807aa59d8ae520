// The calendar window: creation, options, layout, hit tests, scrolling and
// notifications. Drawing is in RAZPCalendarDraw.cpp; selection, input and
// drop are in RAZPCalendarInput.cpp.
#include "RAZPCalendar.h"
#include "RAZPCalendarBar.h"
#include "RAZPDateTimeCtrl.h"

#include <algorithm>
#include <clocale>

#include "RAZPGlobalData.h"
#include "RAZPMonthPickerWnd.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPCalendarRules.h"

// Lays out one or more month grids in a child or popup window, maps points to days and weeks, and
// reports scrolling and selection changes. Layout options are only stored until a window exists.
// RecalcLayout then derives cell sizes, the month count, the visible range, day letters and week
// numbers from the fonts and the client area, and the geometry and hit tests read those results.
// Months are addressed by an index counted from m_nFirstYear and m_nFirstMonth. A notification
// handler may destroy the calendar, so notifications come last and run under a CRAZPSenderGuard.
UINT RAZM_CALENDAR_ON_SELCHANGED = ::RegisterWindowMessageA("RAZM_CALENDAR_ON_SELCHANGED");
UINT RAZM_CALENDAR_ON_MONTHCHANGED = ::RegisterWindowMessageA("RAZM_CALENDAR_ON_MONTHCHANGED");

// ---------------------------------------------------------------------------
// CRAZPDefaultLocale

CString CRAZPDefaultLocale::GetUserLocaleName()
{
    // Builds a name of the form Language_Country, such as English_United States, which setlocale
    // accepts on Windows. The buffers start empty, so a failed query leaves its part blank instead
    // of undefined.
    char szLanguage[128] = "", szCountry[128] = "";
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, szLanguage, (int)sizeof(szLanguage));
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY, szCountry, (int)sizeof(szCountry));
    CString strName(szLanguage);
    strName += "_";
    strName += szCountry;
    return strName;
}

// Holds the C runtime in the user's locale for the lifetime of the object. Keep that scope short,
// since LC_ALL also changes number formatting and parsing.
CRAZPDefaultLocale::CRAZPDefaultLocale() : m_bSwitched(FALSE)
{
    // A NULL locale name only queries the current setting and changes nothing.
    const char* pszPrev = setlocale(LC_ALL, NULL);
    if (pszPrev == NULL)
        return;
    // Copied before the next setlocale call, which may overwrite the string the query returned.
    m_strPrevLocale = pszPrev;
    m_bSwitched = setlocale(LC_ALL, (LPCSTR)GetUserLocaleName()) != NULL;
}

CRAZPDefaultLocale::~CRAZPDefaultLocale()
{
    // If the switch failed, the old locale is still in force and nothing needs restoring.
    if (m_bSwitched)
        setlocale(LC_ALL, (LPCSTR)m_strPrevLocale);
}

// ---------------------------------------------------------------------------
// Construction and options

IMPLEMENT_DYNAMIC(CRAZPCalendar, CWnd)

BEGIN_MESSAGE_MAP(CRAZPCalendar, CWnd)
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SETCURSOR()
    ON_BN_CLICKED(CRAZPCalendar::nTodayButtonID, OnToday)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CRAZPCalendar::CRAZPCalendar()
    : m_bSingleMonth(FALSE), m_bWeekNumbers(FALSE), m_bGradientCaption(FALSE), m_nMonthWidth(0), m_nMonthHeight(0),
      m_nMonths(0), m_nColumns(0), m_nCellWidth(0), m_nRowHeight(0), m_nFirstMonth(1), m_nFirstYear(1),
      m_nFirstDayOfWeek(0), m_bRepeatFirstPhase(FALSE), m_nRepeatCount(0), m_bRepeatForward(FALSE),
      m_bShowTodayButton(FALSE), m_bMultipleSelection(FALSE), m_nMaxSelDates(-1),
      m_bWeekDrag(FALSE), m_bSelectionChanged(FALSE), m_nVertMargin(2), m_nHorzMargin(2), m_nLeftColumnWidth(0),
      m_nRightMargin(0), m_bMonthPickerOpen(FALSE), m_bShiftSelection(FALSE), m_bDeleteOnDestroy(FALSE),
      m_pMonthPicker(NULL), m_bDropTargetRegistered(FALSE)
{
    m_pDropTarget = new CRAZPPlannerDropTarget;
    memset(&m_Colors, 0, sizeof(m_Colors));
    m_rectPrev.SetRectEmpty();
    m_rectNext.SetRectEmpty();
    m_rectRepeat.SetRectEmpty();
    m_rectDrop.SetRectEmpty();
    m_rectDays.SetRectEmpty();
    // One slot per weekday; RecalcLayout fills them by index, so the size must be set before the
    // first layout.
    m_arDayNames.SetSize(7);
    CDateTime now = CDateTime::GetCurrentTime();
    m_nFirstMonth = now.GetMonth();
    m_nFirstYear = now.GetYear();
    SetDate(now);
}

CRAZPCalendar::~CRAZPCalendar()
{
    // The picker refers back to this calendar, so it is detached and destroyed while the
    // calendar's members are still intact.
    CloseMonthPicker();
    CRAZPPlannerDropTarget::DeleteForOwner(m_pDropTarget);
}

void CRAZPCalendar::CloseMonthPicker()
{
    if (m_pMonthPicker == NULL)
        return;
    CRAZPMonthPickerWnd* pPicker = m_pMonthPicker;
    // Cleared before the picker's window is destroyed, so a nested call during the destruction
    // returns at the test above instead of destroying the picker twice.
    m_pMonthPicker = NULL;
    m_bMonthPickerOpen = FALSE;
    pPicker->DetachCalendar();
    pPicker->DestroyWindow();  // deletes the picker
}

BOOL CRAZPCalendar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    CString strClass = CRAZPGlobalData::RegisterWindowClass(_T("RAZPCalendar"));
    if (dwStyle & WS_POPUP)
    {
        // A popup deletes itself in PostNcDestroy, so it must be allocated with new and its
        // pointer dropped once the window is gone. The flag and the date-time control are set
        // before CreateEx because OnCreate runs inside that call and uses the control for
        // placement.
        m_bDeleteOnDestroy = TRUE;
        // A drop-down of a date-time control hands its date back to it.
        if (pParentWnd != NULL && pParentWnd->IsKindOf(CRAZPDateTimeCtrl::GetThisClass()))
            m_dateTimeCtrl.Set(static_cast<CRAZPDateTimeCtrl*>(pParentWnd));
        // The parent is passed as NULL even when one was given; a date-time control is reached
        // through m_dateTimeCtrl instead.
        return CreateEx(WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, strClass, _T(""), dwStyle | WS_BORDER,
                        rect, NULL, 0);
    }
    return CWnd::Create(strClass, _T(""), dwStyle, rect, pParentWnd, nID);
}

void CRAZPCalendar::EnableMultipleSelection(BOOL bEnable, int nMaxSelDates)
{
    m_bMultipleSelection = bEnable;
    m_nMaxSelDates = nMaxSelDates;
    // Turning multiple selection off clears a selection of several dates completely rather than
    // keeping one of them; a single selected date stays. No selection notification is sent from
    // here.
    if (!bEnable && m_SelectedDates.GetCount() > 1)
    {
        m_SelectedDates.RemoveAll();
        if (m_hWnd != NULL)
        {
            InvalidateRect(NULL);
            UpdateWindow();
        }
    }
}

void CRAZPCalendar::EnableWeekNumbers(BOOL bEnable)
{
    m_bWeekNumbers = bEnable;
    RecalcLayout(TRUE);
}

void CRAZPCalendar::EnableTodayButton(BOOL bEnable)
{
    m_bShowTodayButton = bEnable;
    RecalcLayout(TRUE);
}

// Days count from 0 for Sunday to 6 for Saturday, one less than GetDayOfWeek returns. Other values
// are ignored and leave the layout as it was.
void CRAZPCalendar::SetFirstDayOfWeek(int nDay)
{
    if (nDay < 0 || nDay > 6)
        return;
    m_nFirstDayOfWeek = nDay;
    RecalcLayout(TRUE);
}

void CRAZPCalendar::EnableGradientCaption(BOOL bEnable)
{
    m_bGradientCaption = bEnable;
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CRAZPCalendar::SetSingleMonthMode(BOOL bSingle)
{
    m_bSingleMonth = bSingle;
    RecalcLayout(TRUE);
}

void CRAZPCalendar::SetMargins(int nHorz, int nVert)
{
    m_nHorzMargin = nHorz;
    m_nVertMargin = nVert;
    RecalcLayout(TRUE);
}

void CRAZPCalendar::SetDateColor(const CDateTime& date, COLORREF clr, BOOL bRedraw)
{
    // Colours are keyed by the day at midnight, so any time of day addresses the same entry.
    CDateTime day = TruncateToDay(date);
    // The value -1 means no colour of its own: here it removes the entry, and GetDateColor returns
    // it for a day without one.
    if (clr == (COLORREF)-1)
        m_DateColors.RemoveKey(day);
    else
        m_DateColors.SetAt(day, clr);
    if (bRedraw)
        RedrawDate(day);
}

void CRAZPCalendar::ClearDateColors(BOOL bRedraw)
{
    m_DateColors.RemoveAll();
    if (bRedraw && m_hWnd != NULL)
        RedrawWindow(m_rectDays, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CRAZPCalendar::SetPlanner(CRAZPPlannerManagerCtrl* pPlanner)
{
    m_planner.Set(pPlanner);
    // Before the window exists the planner is only remembered; OnCreate registers the drop target
    // then.
    if (m_hWnd == NULL)
        return;
    // m_bDropTargetRegistered keeps registration and revocation paired, so replacing one planner
    // by another leaves the existing registration in place.
    if (pPlanner != NULL && !m_bDropTargetRegistered)
        m_bDropTargetRegistered = m_pDropTarget->Register(this);
    else if (pPlanner == NULL && m_bDropTargetRegistered)
    {
        m_pDropTarget->Revoke();
        m_bDropTargetRegistered = FALSE;
    }
}

int CRAZPCalendar::GetDaysInMonth(int nMonth, int nYear)
{
    return RAZPDaysInMonth(nMonth, nYear);
}

// Counts the cells before the 1st in the top week row. GetDayOfWeek is 1 for Sunday and
// nFirstDayOfWeek is 0 for Sunday; adding 6 aligns the two and keeps the sum from going negative.
// For a month starting on Wednesday (4) with weeks from Monday (1), (4 - 1 + 6) % 7 gives 2.
int CRAZPCalendar::GetFirstDayOffset(int nYear, int nMonth, int nFirstDayOfWeek)
{
    CDateTime first(nYear, nMonth, 1);
    return (first.GetDayOfWeek() - nFirstDayOfWeek + 6) % 7;
}

CDateTime CRAZPCalendar::TruncateToDay(const CDateTime& date)
{
    return CDateTime(date.GetYear(), date.GetMonth(), date.GetDay());
}

// Only stores the month: the visible range, marks and screen stay as they were until RecalcLayout
// runs, and no notification is sent.
void CRAZPCalendar::SelectMonth(int nYear, int nMonth)
{
    m_nFirstYear = nYear;
    m_nFirstMonth = nMonth;
}

void CRAZPCalendar::StepMonth(int& nYear, int& nMonth, int nDelta) const
{
    // Months are counted on one line from year 0, so any delta crosses year ends. January 2024
    // less one month is 24288 - 1 = 24287, which splits into year 2023 and month 12.
    int n = nYear * 12 + (nMonth - 1) + nDelta;
    // Integer division truncates toward zero, so negative counts subtract 11 first to round down,
    // which keeps the month within 1 to 12.
    nYear = n >= 0 ? n / 12 : (n - 11) / 12;
    nMonth = n - nYear * 12 + 1;
}

// ---------------------------------------------------------------------------
// Layout

void CRAZPCalendar::RecalcLayout(BOOL bRedraw)
{
    // Without a window there is nothing to measure. The order below matters: the button takes its
    // strip first, font metrics give the cell size, that gives the number of months, and the
    // visible range, selection shift and week numbers depend on that number.
    if (m_hWnd == NULL)
        return;
    CRect rect;
    GetClientRect(rect);
    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&g_razpGlobalData.fontRegular);

    if (m_bShowTodayButton && m_btnToday.GetSafeHwnd() != NULL)
    {
        m_btnToday.SetFont(&g_razpGlobalData.fontRegular, FALSE);
        CString strText;
        m_btnToday.GetWindowText(strText);
        CSize size = dc.GetTextExtent(strText);
        int cx = size.cx + 10, cy = size.cy + 8;
        // The button sits centred with 4 pixels below and 4 above it, and the months share the
        // height that remains. A button 24 high lowers the usable bottom by 32.
        int top = rect.bottom - cy - 4;
        m_btnToday.SetWindowPos(NULL, rect.left + (rect.Width() - cx) / 2, top, cx, cy,
                                SWP_NOZORDER | SWP_NOACTIVATE);
        rect.bottom = top - 4;
        m_btnToday.EnableWindow(TRUE);
    }
    else if (m_btnToday.GetSafeHwnd() != NULL)
    {
        m_btnToday.ShowWindow(SW_HIDE);
        m_btnToday.EnableWindow(FALSE);
    }
    m_rectDays = rect;

    // Digits may differ in width in a proportional font, so the widest and tallest one sizes every
    // cell.
    int cxDigit = 0, cyDigit = 0;
    for (int i = 0; i <= 9; i++)
    {
        CString str;
        str.Format("%d", i);
        CSize size = dc.GetTextExtent(str);
        cxDigit = std::max(cxDigit, (int)size.cx);
        cyDigit = std::max(cyDigit, (int)size.cy);
    }
    CFont* pFont = dc.SelectObject(&g_razpGlobalData.fontSmall);
    int cx99 = dc.GetTextExtent(CString("99")).cx;
    dc.SelectObject(pFont);

    // A cell holds two digits plus 5 pixels. With digits 6 wide and 13 high and a small-font "99"
    // 10 wide, the cell is 17 by 15, the left column 16 and the right margin 14, so a month is 7 *
    // 17 + 14 + 16 = 149 wide.
    m_nCellWidth = 2 * cxDigit + 5;
    m_nLeftColumnWidth = cx99 + cxDigit;  // kept with week numbers off too
    m_nRightMargin = 2 * cxDigit + 2;
    m_nRowHeight = cyDigit + 2;
    if (m_bSingleMonth)
    {
        // A single month may grow to one and a half times the normal cell, but no further than a
        // seventh of the width left after the margins and side columns.
        m_nCellWidth = std::min(3 * m_nCellWidth / 2,
                           (rect.Width() - 2 * m_nHorzMargin - m_nRightMargin - m_nLeftColumnWidth) / 7);
        m_nRowHeight = std::min(3 * m_nRowHeight / 2, (rect.Height() - 2 * m_nVertMargin) / 8);
    }
    m_nMonthWidth = 7 * m_nCellWidth + m_nRightMargin + m_nLeftColumnWidth;
    // Two header rows and six week rows, plus the pixels between header and grid; rows 15 high
    // make a month 125 high.
    m_nMonthHeight = 8 * m_nRowHeight + 5;
    // The size tests also keep the divisions in the other branch from dividing by zero.
    if (m_bSingleMonth || m_nMonthWidth <= 0 || m_nMonthHeight <= 0)
    {
        m_nColumns = 1;
        m_nMonths = 1;
    }
    else
    {
        // At least one month is counted even if the window cannot hold it whole. Months of 149 by
        // 125 in an area of 320 by 260 make two columns and two rows, so four months.
        m_nColumns = std::max(1, rect.Width() / m_nMonthWidth);
        m_nMonths = m_nColumns * std::max(1, rect.Height() / m_nMonthHeight);
    }

    if (m_bShowTodayButton && m_btnToday.GetSafeHwnd() != NULL)
    {
        // Decided only here because it needs the month height: the button gives way when it would
        // leave less than one full month.
        if (rect.Height() < m_nMonthHeight)
        {
            m_btnToday.ShowWindow(SW_HIDE);
            m_btnToday.EnableWindow(FALSE);
        }
        else
        {
            m_btnToday.ShowWindow(SW_SHOWNA);
        }
    }

    {
        // The block limits the locale switch to the formatting of the weekday names; the previous
        // locale is back before the rest of the layout runs.
        CRAZPDefaultLocale locale;
        CDateTime now = CDateTime::GetCurrentTime();
        for (int i = 0; i < 7; i++)
        {
            CDateTime day = now;
            // Turns column i into GetDayOfWeek's 1 to 7 range. With weeks from Monday (1), column
            // 6 gives 7 % 7 + 1 = 1, Sunday. The search walks forward from today and needs at most
            // six steps.
            int nWanted = (m_nFirstDayOfWeek + i) % 7 + 1;
            while (day.GetDayOfWeek() != nWanted)
                day += CDateTimeSpan(1, 0, 0, 0);
            CString strName = day.Format("%a");
            m_arDayNames[i] = strName.IsEmpty() ? CString() : strName.Left(1);
        }
    }

    CRect rectMonth;
    GetMonthRect(0, rectMonth);
    // The previous arrow takes the top left cell of the first month, the next arrow the top right
    // cell of the last month in the first row, so both follow the column count.
    m_rectPrev.SetRect(rectMonth.left, rectMonth.top, rectMonth.left + m_nCellWidth,
                       rectMonth.top + m_nRowHeight + 2);
    GetMonthRect(m_nColumns - 1, rectMonth);
    m_rectNext.SetRect(rectMonth.right - m_nCellWidth, rectMonth.top, rectMonth.right,
                       rectMonth.top + m_nRowHeight + 2);

    m_dtFirstVisible = CDateTime(m_nFirstYear, m_nFirstMonth, 1);
    int nLastYear = m_nFirstYear, nLastMonth = m_nFirstMonth;
    StepMonth(nLastYear, nLastMonth, m_nMonths - 1);
    // Ends at the last second of the last month, so a date carrying a time of day still compares
    // as visible. Four months from November 2023 end on 29 February 2024 at 23:59:59.
    m_dtLastVisible = CDateTime(nLastYear, nLastMonth, GetDaysInMonth(nLastMonth, nLastYear), 23, 59, 59);

    BOOL bSelectionMoved = FALSE;
    // ScrollMonth sets the flag around its call; when it is off, a layout leaves the selection
    // alone even if it is out of view.
    if (m_SelectedDates.GetCount() > 0 && m_bShiftSelection)
    {
        // The selection follows a one-month scroll, keeping its day number.
        CDateTime first = GetDate();
        int nYear = first.GetYear(), nMonth = first.GetMonth(), nDay = first.GetDay();
        CDateTime candidate = first;
        BOOL bMoved = FALSE;
        if (candidate < m_dtFirstVisible)
        {
            while (candidate < m_dtFirstVisible)
            {
                StepMonth(nYear, nMonth, 1);
                // Each step limits the original day number, not the already shortened one. 31
                // January 2024 becomes 29 February after one step, but 31 March after two.
                candidate = CDateTime(nYear, nMonth, std::min(nDay, GetDaysInMonth(nMonth, nYear)));
                bMoved = TRUE;
            }
        }
        else if (first > m_dtLastVisible)
        {
            while (candidate > m_dtLastVisible)
            {
                StepMonth(nYear, nMonth, -1);
                candidate = CDateTime(nYear, nMonth, std::min(nDay, GetDaysInMonth(nMonth, nYear)));
                bMoved = TRUE;
            }
        }
        if (bMoved)
        {
            // The move is expressed as the distance the date from GetDate travelled.
            MoveSelection(candidate - first);
            bSelectionMoved = TRUE;
        }
    }

    m_arWeekNumbers.RemoveAll();
    if (m_bWeekNumbers)
    {
        for (int i = 0; i < m_nMonths; i++)
        {
            CDateTime F = GetMonthDate(i);
            CDateTime J(F.GetYear(), 1, 1);
            // Here a and b are the week columns, 1 to 7, of 1 January and of the first of the
            // month. The week containing 1 January is week 1. For 1 March 2024 with weeks from
            // Sunday, a is 2, b is 6 and the day of year 61, so (61 + 2 - 6) / 7 + 1 gives week 9.
            int a = (J.GetDayOfWeek() + 6 - m_nFirstDayOfWeek) % 7 + 1;
            int b = (F.GetDayOfWeek() + 6 - m_nFirstDayOfWeek) % 7 + 1;
            m_arWeekNumbers.Add((F.GetDayOfYear() + a - b) / 7 + 1);
        }
    }

    // The old font goes back before the device context is released at the end of the method.
    dc.SelectObject(pOldFont);
    if (bRedraw)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // Reported once the layout is done: the handler may destroy this calendar.
    if (bSelectionMoved)
        NotifySelectionChanged();
}

int CRAZPCalendar::GetWeekNumber(int nMonthIndex) const
{
    // Returns 0 while week numbers are off, because the array is then empty, and for an index
    // outside the visible months.
    return nMonthIndex >= 0 && nMonthIndex < m_arWeekNumbers.GetSize() ? m_arWeekNumbers[nMonthIndex] : 0;
}

// ---------------------------------------------------------------------------
// Geometry and hit tests

int CRAZPCalendar::GetMonthIndex(int nYear, int nMonth) const
{
    // With November 2023 first, February 2024 gives 12 + (2 - 11) = 3. Months that are not on
    // display return -1.
    int nIndex = (nYear - m_nFirstYear) * 12 + (nMonth - m_nFirstMonth);
    return nIndex >= 0 && nIndex < m_nMonths ? nIndex : -1;
}

CDateTime CRAZPCalendar::GetMonthDate(int nIndex) const
{
    int nYear = m_nFirstYear, nMonth = m_nFirstMonth;
    StepMonth(nYear, nMonth, nIndex);
    return CDateTime(nYear, nMonth, 1);
}

// Months run left to right, then down; the block is centred horizontally and starts at the top.
// With two columns of 149 in a client width of 320 the offset is 11, so index 3 at month height
// 125 starts at 160, 125. On failure the rectangle is empty.
BOOL CRAZPCalendar::GetMonthRect(int nIndex, RECT& rect) const
{
    ::SetRectEmpty(&rect);
    if (nIndex < 0 || nIndex >= m_nMonths || m_nColumns <= 0 || m_hWnd == NULL)
        return FALSE;
    CRect rectClient;
    GetClientRect(rectClient);
    int xOffset = std::max(0, (rectClient.Width() - m_nMonthWidth * m_nColumns) / 2);
    rect.left = rectClient.left + m_nMonthWidth * (nIndex % m_nColumns) + xOffset;
    rect.top = rectClient.top + m_nMonthHeight * (nIndex / m_nColumns);
    rect.right = rect.left + m_nMonthWidth;
    rect.bottom = rect.top + m_nMonthHeight;
    return TRUE;
}

int CRAZPCalendar::GetMonthRectByDate(int nYear, int nMonth, RECT& rect) const
{
    int nIndex = GetMonthIndex(nYear, nMonth);
    if (nIndex < 0 || !GetMonthRect(nIndex, rect))
    {
        ::SetRectEmpty(&rect);
        return -1;
    }
    return nIndex;
}

// Fills six weeks of seven cells; cell k shows day k - nFirstDayOffset + 1. Cells not in use keep
// an empty rectangle, which the callers test for. nPrevDays is set only for the first month, the
// one whose leading cells show days of the month before.
void CRAZPCalendar::GetDayRects(int nIndex, RECT rects[42], int& nFirstDayOffset, int& nPrevDays) const
{
    for (int k = 0; k < 42; k++)
        ::SetRectEmpty(&rects[k]);
    nFirstDayOffset = 0;
    nPrevDays = 0;
    CRect rectMonth;
    if (!GetMonthRect(nIndex, rectMonth))
        return;
    int xGrid = rectMonth.left + m_nLeftColumnWidth;
    int yGrid = rectMonth.top + 2 * m_nRowHeight + 4;
    CDateTime first = GetMonthDate(nIndex);
    int nDays = GetDaysInMonth(first.GetMonth(), first.GetYear());
    if (nIndex == 0)
    {
        int nYear = first.GetYear(), nMonth = first.GetMonth();
        StepMonth(nYear, nMonth, -1);
        nPrevDays = GetDaysInMonth(nMonth, nYear);
    }
    nFirstDayOffset = (first.GetDayOfWeek() - m_nFirstDayOfWeek + 6) % 7;
    for (int k = 0; k < 42; k++)
    {
        int n = k - nFirstDayOffset + 1;
        // Leading days appear only in the first month and trailing days only in the last, so no
        // day between the visible months is shown twice. For March 2024 with weeks from Sunday the
        // offset is 5, so k = 4 gives n = 0 and is left out unless March is the first month.
        if ((n < 1 && nIndex != 0) || (n > nDays && nIndex != m_nMonths - 1))
            continue;
        rects[k].left = xGrid + (k % 7) * m_nCellWidth;
        rects[k].top = yGrid + (k / 7) * m_nRowHeight;
        rects[k].right = rects[k].left + m_nCellWidth;
        rects[k].bottom = rects[k].top + m_nRowHeight;
    }
}

BOOL CRAZPCalendar::GetDayRect(int nYear, int nMonth, int nDay, RECT& rect) const
{
    ::SetRectEmpty(&rect);
    int nIndex = GetMonthIndex(nYear, nMonth);
    if (nIndex < 0)
        return FALSE;
    RECT rects[42];
    int nOffset, nPrevDays;
    GetDayRects(nIndex, rects, nOffset, nPrevDays);
    int k = nOffset + nDay - 1;
    // Keeps the day number from indexing outside the 42 cells.
    if (k < 0 || k > 41)
        return FALSE;
    rect = rects[k];
    return !::IsRectEmpty(&rect);
}

// Returns the day under the point, or a default CDateTime if there is none. nOutside is -1 for a
// leading day of the month before, 1 for a trailing day of the month after and 0 otherwise, which
// includes a miss, so the date must be checked too.
CDateTime CRAZPCalendar::HitTestDate(CPoint point, int& nOutside, RECT* pRectCell) const
{
    nOutside = 0;
    if (pRectCell != NULL)
        ::SetRectEmpty(pRectCell);
    for (int i = 0; i < m_nMonths; i++)
    {
        CRect rectMonth;
        if (!GetMonthRect(i, rectMonth) || !rectMonth.PtInRect(point))
            continue;
        RECT rects[42];
        int nOffset, nPrevDays;
        GetDayRects(i, rects, nOffset, nPrevDays);
        CDateTime first = GetMonthDate(i);
        int nDays = GetDaysInMonth(first.GetMonth(), first.GetYear());
        for (int k = 0; k < 42; k++)
        {
            if (::IsRectEmpty(&rects[k]) || !::PtInRect(&rects[k], point))
                continue;
            int n = k + 1 - nOffset;
            int nYear = first.GetYear(), nMonth = first.GetMonth();
            if (n > nDays)
            {
                StepMonth(nYear, nMonth, 1);
                // After a month of 31 days, cell number 32 becomes the 1st of the next month.
                n -= nDays;
                nOutside = 1;
            }
            else if (n <= 0)
            {
                StepMonth(nYear, nMonth, -1);
                // Zero is the last day of the month before: with 29 days there, n = 0 becomes 29
                // and n = -1 becomes 28.
                n += nPrevDays;
                nOutside = -1;
            }
            if (pRectCell != NULL)
                *pRectCell = rects[k];
            return CDateTime(nYear, nMonth, n);
        }
        // Month rectangles do not overlap, so once the point lies in this one no later month can
        // match.
        break;
    }
    return CDateTime();
}

CDateTime CRAZPCalendar::HitTestDateInMonth(CPoint point) const
{
    int nOutside = 0;
    CDateTime date = HitTestDate(point, nOutside);
    return nOutside == 0 ? date : CDateTime();
}

// Returns the first day of the week row under the point, or a default CDateTime. With
// bWeekColumnOnly only the left column counts, otherwise the full width of the month does.
CDateTime CRAZPCalendar::HitTestWeek(CPoint point, BOOL bWeekColumnOnly) const
{
    for (int i = 0; i < m_nMonths; i++)
    {
        CRect rectMonth;
        if (!GetMonthRect(i, rectMonth) || !rectMonth.PtInRect(point))
            continue;
        for (int r = 0; r < 6; r++)
        {
            CRect band(rectMonth.left, rectMonth.top + 2 * m_nRowHeight + 4 + r * m_nRowHeight, rectMonth.right,
                       rectMonth.top + 2 * m_nRowHeight + 4 + (r + 1) * m_nRowHeight);
            if (bWeekColumnOnly)
                band.right = band.left + m_nLeftColumnWidth;
            if (!band.PtInRect(point))
                continue;
            CDateTime first = GetMonthDate(i);
            // Goes r weeks on from the 1st, then back to the start of that week. For March 2024
            // with weeks from Sunday, row 0 goes from Friday the 1st back to 25 February, so the
            // result may lie in the month before.
            CDateTime day = first + CDateTimeSpan(7 * r, 0, 0, 0);
            while (day.GetDayOfWeek() != m_nFirstDayOfWeek + 1)
                day -= CDateTimeSpan(1, 0, 0, 0);
            // The sixth row belongs to the month only if its week starts there. In March 2024 it
            // starts on the 31st and counts; in April 2024 it starts on 5 May and is rejected.
            if (r == 5 && (day.GetMonth() != first.GetMonth() || day.GetYear() != first.GetYear()))
                return CDateTime();
            return day;
        }
        break;
    }
    return CDateTime();
}

int CRAZPCalendar::HitTestCaption(CPoint point, RECT& rect) const
{
    for (int i = 0; i < m_nMonths; i++)
    {
        CRect band;
        if (!GetMonthRect(i, band))
            continue;
        band.bottom = band.top + m_nRowHeight + 2;
        // Takes a cell and 2 pixels off each side, so a point on a month arrow is not taken for
        // the caption.
        band.DeflateRect(m_nCellWidth + 2, 0);
        if (band.PtInRect(point))
        {
            rect = band;
            return i;
        }
    }
    ::SetRectEmpty(&rect);
    return -1;
}

BOOL CRAZPCalendar::RedrawDate(const CDateTime& date)
{
    if (m_hWnd == NULL)
        return FALSE;
    CRect rect;
    // The day is looked up only in its own month, so one showing merely as a leading or trailing
    // cell of a neighbour is not redrawn and gives FALSE.
    if (!GetDayRect(date.GetYear(), date.GetMonth(), date.GetDay(), rect))
        return FALSE;
    // Three pixels around the cell are repainted with it.
    rect.InflateRect(3, 3);
    RedrawWindow(rect, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Marks and colours

void CRAZPCalendar::SetMarkedDates(const CArray<CDateTime, const CDateTime&>& arDates, BOOL bRedraw)
{
    // The new list replaces the old marks, and dates outside the visible range are dropped. Marks
    // for months scrolled into view later must therefore be supplied again.
    m_MarkedDates.RemoveAll();
    for (INT_PTR i = 0; i < arDates.GetSize(); i++)
    {
        const CDateTime& date = arDates[i];
        if (date >= m_dtFirstVisible && date <= m_dtLastVisible)
            m_MarkedDates.SetAt(TruncateToDay(date), 1);
    }
    if (bRedraw && m_hWnd != NULL)
        RedrawWindow(m_rectDays, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CRAZPCalendar::IsDateMarked(int nYear, int nMonth, int nDay) const
{
    int nValue;
    return m_MarkedDates.Lookup(CDateTime(nYear, nMonth, nDay), nValue);
}

COLORREF CRAZPCalendar::GetDateColor(const CDateTime& date) const
{
    COLORREF clr;
    // The date is looked up as passed, while SetDateColor stores days at midnight, so the caller
    // must pass a date without a time of day.
    return m_DateColors.Lookup(date, clr) ? clr : (COLORREF)-1;
}

// ---------------------------------------------------------------------------
// Scrolling and notifications

void CRAZPCalendar::ScrollPrevMonth()
{
    ScrollMonth(-1);
}

void CRAZPCalendar::ScrollNextMonth()
{
    ScrollMonth(1);
}

BOOL CRAZPCalendar::ScrollMonth(int nDelta)
{
    StepMonth(m_nFirstYear, m_nFirstMonth, nDelta);
    // Tells RecalcLayout to carry the selection along if the scroll pushes it out of view.
    m_bShiftSelection = TRUE;
    // A selection carried along is reported: its handler may destroy this
    // calendar.
    CRAZPSenderGuard guard(this);
    RecalcLayout(TRUE);
    // If the selection handler destroyed the calendar, no member may be touched any more, not even
    // to reset the flag.
    if (!guard.Lived())
        return FALSE;
    m_bShiftSelection = FALSE;
    return NotifyMonthChanged();
}

BOOL CRAZPCalendar::NotifySelectionChanged()
{
    // Without a window the notifications reach nobody.
    if (m_hWnd == NULL)
        return TRUE;
    CRAZPSenderGuard guard(this);
    return RAZPNotify(guard, [&] { OnSelectionChanged(); });
}

BOOL CRAZPCalendar::NotifyMonthChanged()
{
    if (m_hWnd == NULL)
        return TRUE;
    CRAZPSenderGuard guard(this);
    return RAZPNotify(guard, [&] { OnMonthChanged(); });
}

CWnd* CRAZPCalendar::GetNotifyWnd() const
{
    // A popup reports to its owner, a child window, which has none, to its parent. FromHandle may
    // return a temporary object, so the result must not be kept.
    HWND hWnd = ::GetWindow(m_hWnd, GW_OWNER);
    if (hWnd == NULL)
        hWnd = ::GetParent(m_hWnd);
    return hWnd != NULL ? CWnd::FromHandle(hWnd) : NULL;
}

void CRAZPCalendar::OnSelectionChanged()
{
    if (m_hWnd == NULL)
        return;
    if (CRAZPCalendarBar* pBar = DYNAMIC_DOWNCAST(CRAZPCalendarBar, GetParent()))
    {
        pBar->OnSelectionChanged();  // last act: the bar notifies its owner in its stead
        return;
    }
    CRAZPSenderGuard guard(this);
    RAZPSendNotice(guard, GetNotifyWnd(), RAZM_CALENDAR_ON_SELCHANGED, 0, (LPARAM)m_hWnd);
}

void CRAZPCalendar::OnMonthChanged()
{
    if (m_hWnd == NULL)
        return;
    if (CRAZPCalendarBar* pBar = DYNAMIC_DOWNCAST(CRAZPCalendarBar, GetParent()))
    {
        pBar->OnMonthChanged();  // last act: the bar notifies its owner in its stead
        return;
    }
    CRAZPSenderGuard guard(this);
    // The year travels in the high word and the month in the low word: March 2024 is 0x07E80003.
    // LPARAM identifies the sending calendar by its window handle.
    RAZPSendNotice(guard, GetNotifyWnd(), RAZM_CALENDAR_ON_MONTHCHANGED,
                   ((WPARAM)m_nFirstYear << 16) | (m_nFirstMonth & 0xFFFF), (LPARAM)m_hWnd);
}

// ---------------------------------------------------------------------------
// Window messages: creation, size, non-client area and painting

int CRAZPCalendar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Created hidden and without size; RecalcLayout places and shows it. It must exist before the
    // first layout, which tests its handle.
    m_btnToday.Create(_T("Today"), WS_CHILD, CRect(0, 0, 0, 0), this, nTodayButtonID);
    if (GetPlanner() != NULL && !m_bDropTargetRegistered)
        m_bDropTargetRegistered = m_pDropTarget->Register(this);
    // A child keeps the size its parent gave it; from here on a popup sizes and places itself.
    if ((GetStyle() & WS_POPUP) == 0)
        return 0;

    // Measures the fonts if no layout has run yet, without drawing, because the window does not
    // have its final size.
    if (m_nMonthWidth == 0 && m_nMonthHeight == 0)
        RecalcLayout(FALSE);
    int nTodayHeight = 0;
    if (m_bShowTodayButton)
    {
        CRect rectButton;
        m_btnToday.GetClientRect(rectButton);
        nTodayHeight = rectButton.Height() + 10;
    }
    // Room for exactly one month and the button. The final SetWindowPos resizes the window, and
    // OnSize then repeats the layout at that size.
    CSize size(m_nMonthWidth + 2 * m_nHorzMargin, m_nMonthHeight + nTodayHeight + 2 * m_nVertMargin);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rect(rectWindow.TopLeft(), size);
    if (GetDateTimeCtrl() != NULL && GetDateTimeCtrl()->GetSafeHwnd() != NULL)
    {
        // Right-aligned under the control.
        CRect rectCtrl;
        GetDateTimeCtrl()->GetWindowRect(rectCtrl);
        rect = CRect(CPoint(rectCtrl.right - size.cx, rectCtrl.bottom), size);
    }

    CRect rectWork;
    MONITORINFO mi;
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = ::MonitorFromPoint(rect.TopLeft(), MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    // Right is corrected before left and bottom before top, so a popup larger than the work area
    // keeps its top left corner visible. With the work area ending at 1920, a popup from 1850 to
    // 2010 moves left by 90.
    if (rect.right > rectWork.right)
        rect.OffsetRect(rectWork.right - rect.right, 0);
    if (rect.left < rectWork.left)
        rect.OffsetRect(rectWork.left - rect.left, 0);
    if (rect.bottom > rectWork.bottom)
        rect.OffsetRect(0, rectWork.bottom - rect.bottom);
    if (rect.top < rectWork.top)
        rect.OffsetRect(0, rectWork.top - rect.top);
    if (GetDateTimeCtrl() != NULL)
    {
        // Not activated here: the control places its drop-down and then
        // focuses it (a top-level window placed or hidden while active counts
        // as a window manager's under X, and hiding it then waits for one).
        SetWindowPos(&wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
        return 0;
    }
    SetWindowPos(&wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
    SetFocus();
    return 0;
}

void CRAZPCalendar::SetDateTimeCtrl(CRAZPDateTimeCtrl* pCtrl)
{
    m_dateTimeCtrl.Set(pCtrl);
}

void CRAZPCalendar::OnDestroy()
{
    // A planner following this calendar forgets it; so does a date-time
    // control whose drop-down it is, when it goes another way than the
    // control's CloseCalendar.
    m_liveMark.Clear();
    if (CRAZPDateTimeCtrl* pCtrl = GetDateTimeCtrl())
        pCtrl->ForgetDropDown(this);
    // The timer, picker and drop target are released here, while the window handle they depend on
    // is still valid.
    KillTimer(nRepeatTimerID);
    CloseMonthPicker();
    if (m_bDropTargetRegistered)
    {
        m_pDropTarget->Revoke();
        m_bDropTargetRegistered = FALSE;
    }
    CWnd::OnDestroy();
}

void CRAZPCalendar::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // Must remain the last statement, since no member may be used after the deletion. A child
    // calendar is left to its owner.
    if (m_bDeleteOnDestroy)
        delete this;
}

void CRAZPCalendar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The month count and the Today button's place depend on the client size, so each resize needs
    // a full layout.
    RecalcLayout(TRUE);
}
