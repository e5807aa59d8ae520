// The calendar's month picker: seven months around a pressed caption,
// highlighted under the held mouse, scrolled while the mouse is above or
// below the list, chosen on release.
#include "RAZPMonthPickerWnd.h"

#include <algorithm>

#include "RAZPCalendar.h"
#include "RAZPGlobalData.h"
#include "RAZPMemDC.h"

// Shows a popup list of months that lives as long as the mouse button is held and turns the
// release into a new first month for the calendar. The constructor works out the top row from the
// calendar's first month and the caption index, and creating the window takes the mouse capture,
// so moves and the release arrive even outside the list. Moves inside set the highlighted row and
// stop the timer; outside, the timer scrolls by shifting the top month. Release, Escape and a
// cancelled mode end in Close, after which the object no longer exists.
BEGIN_MESSAGE_MAP(CRAZPMonthPickerWnd, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CRAZPMonthPickerWnd::CRAZPMonthPickerWnd(CRAZPCalendar* pCalendar, int nCaptionIndex)
    : m_pCalendar(pCalendar), m_nMonth(1), m_nYear(1), m_nRowHeight(0), m_nHotRow(3),
      m_nCaptionIndex(nCaptionIndex), m_nCurrentDelay(0), m_bClosing(FALSE)
{
    // The caption's month has to land on row 3, the middle row and the initial highlight. With a
    // first month of November 2023 and caption index 2, two steps forward give January 2024 and
    // three back make October 2023 the top row.
    if (pCalendar != NULL)
    {
        m_nMonth = pCalendar->GetFirstMonth();
        m_nYear = pCalendar->GetFirstYear();
        pCalendar->m_bMonthPickerOpen = TRUE;
    }
    for (int i = 0; i < nCaptionIndex; i++)
        NextMonth(m_nMonth, m_nYear);
    for (int i = 0; i < 3; i++)
        PrevMonth(m_nMonth, m_nYear);
}

CRAZPMonthPickerWnd::~CRAZPMonthPickerWnd()
{
    if (m_pCalendar != NULL)
    {
        m_pCalendar->m_bMonthPickerOpen = FALSE;
        // The calendar may already point to another picker or to none, so its pointer is cleared
        // only while it still names this object.
        if (m_pCalendar->m_pMonthPicker == this)
            m_pCalendar->m_pMonthPicker = NULL;
    }
}

void CRAZPMonthPickerWnd::PrevMonth(int& nMonth, int& nYear)
{
    if (--nMonth < 1)
    {
        nMonth = 12;
        nYear--;
    }
}

void CRAZPMonthPickerWnd::NextMonth(int& nMonth, int& nYear)
{
    if (++nMonth > 12)
    {
        nMonth = 1;
        nYear++;
    }
}

// The further the pointer is from the list, the shorter the interval, down to nMinScrollDelay.
// With 17 pixel rows, 17 pixels away gives 200 ms, 34 gives 100, and 100 would give 34 but is
// raised to 50. The check for zero or less also guards the division.
int CRAZPMonthPickerWnd::GetScrollInterval(int nRowHeight, int nDistance)
{
    if (nDistance <= 0)
        return nScrollDelay;
    return std::max((int)nMinScrollDelay, nScrollDelay * nRowHeight / nDistance);
}

// Needs the month names that OnCreate fills in. The year carries over on the way down: with
// October 2023 on top, row 3 reads January 2024.
CString CRAZPMonthPickerWnd::GetRowText(int nRow) const
{
    int nMonth = m_nMonth, nYear = m_nYear;
    for (int i = 0; i < nRow; i++)
        NextMonth(nMonth, nYear);
    CString strText;
    strText.Format("%s %04d", (LPCSTR)m_strMonthNames[nMonth - 1], nYear);
    return strText;
}

BOOL CRAZPMonthPickerWnd::Create(int x, int y)
{
    static CString s_strClassName;
    if (s_strClassName.IsEmpty())
        s_strClassName = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
    // The empty rectangle only carries the centre point to OnCreate, which sizes the window once
    // the font has been measured.
    return CMiniFrameWnd::CreateEx(WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, s_strClassName, _T(""),
                                   WS_POPUP | MFS_SYNCACTIVE, CRect(x, y, x, y), NULL, 0);
}

int CRAZPMonthPickerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetCapture();

    CClientDC dc(this);
    CFont* pOldFont = dc.SelectObject(&g_razpGlobalData.fontRegular);
    int cxMax = 0, cyMax = 0;
    {
        CRAZPDefaultLocale locale;
        int nYear = CDateTime::GetCurrentTime().GetYear();
        for (int m = 1; m <= 12; m++)
        {
            m_strMonthNames[m - 1] = CDateTime(nYear, m, 1).Format("%B");
            CSize size = dc.GetTextExtent(m_strMonthNames[m - 1]);
            cxMax = std::max(cxMax, (int)size.cx);
            cyMax = std::max(cyMax, (int)size.cy);
        }
    }
    // Rows share one width, so it is taken from the widest month name plus a four-digit year.
    int cxYear = dc.GetTextExtent(CString(" 9999")).cx;
    dc.SelectObject(pOldFont);
    m_nRowHeight = cyMax + 4;

    int cx = cxYear + cxMax + 20;
    // Equals seven rows of cyMax + 4 plus the one pixel frame at top and bottom: with cyMax 13, 7
    // * 17 + 2 = 121 = 7 * 13 + 30. Change it together with m_nRowHeight and the frame in OnPaint.
    int cy = 7 * cyMax + 30;
    int x = lpCreateStruct->x, y = lpCreateStruct->y;
    SetWindowPos(NULL, x - cx / 2, y - cy / 2, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
    StartTimer(nScrollDelay);
    return 0;
}

void CRAZPMonthPickerWnd::StartTimer(UINT nElapse)
{
    m_nCurrentDelay = nElapse;
    SetTimer(nTimerID, nElapse, NULL);
}

void CRAZPMonthPickerWnd::Redraw()
{
    // RDW_UPDATENOW paints before the call returns, so the highlight and the scrolling don't wait
    // for a queued WM_PAINT.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CRAZPMonthPickerWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area itself; erasing first would only flicker.
    return TRUE;
}

void CRAZPMonthPickerWnd::OnPaint()
{
    CPaintDC dcPaint(this);
    CRAZPMemDC memDC(dcPaint, this);
    CDC& dc = memDC.GetDC();
    CFont* pOldFont = dc.SelectObject(&g_razpGlobalData.fontRegular);
    dc.SetBkMode(TRANSPARENT);
    CRect rect;
    GetClientRect(rect);
    dc.FillRect(rect, &g_razpGlobalData.brWindow);
    dc.Draw3dRect(rect, g_razpGlobalData.clrWindowText, g_razpGlobalData.clrWindowText);
    rect.DeflateRect(1, 1);
    for (int i = 0; i < nRows; i++)
    {
        CRect rectRow(rect.left, rect.top + i * m_nRowHeight, rect.right, rect.top + (i + 1) * m_nRowHeight);
        if (i == m_nHotRow)
        {
            CBrush br(g_razpGlobalData.clrWindowText);
            dc.FillRect(rectRow, &br);
            dc.SetTextColor(g_razpGlobalData.clrWindow);
        }
        else
        {
            dc.SetTextColor(g_razpGlobalData.clrWindowText);
        }
        dc.DrawText(GetRowText(i), rectRow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SelectObject(pOldFont);
}

void CRAZPMonthPickerWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CMiniFrameWnd::OnMouseMove(nFlags, point);
    CRect rect;
    GetClientRect(rect);
    if (rect.PtInRect(point))
    {
        KillTimer(nTimerID);
        // The 1 is the frame's top line. With 17 pixel rows, y 18 gives row 1, while y 120 on the
        // bottom frame line gives 7, which is out of range and becomes no row.
        int nRow = m_nRowHeight > 0 ? (point.y - 1) / m_nRowHeight : -1;
        if (nRow < 0 || nRow >= nRows)
            nRow = -1;
        if (nRow != m_nHotRow)
        {
            m_nHotRow = nRow;
            Redraw();
        }
    }
    else if (m_nHotRow != -1)
    {
        // Runs on the move that leaves a highlighted row. Further moves outside skip it, because
        // setting the timer again would restart its countdown and hold back the scrolling.
        m_nHotRow = -1;
        StartTimer(nScrollDelay);
        Redraw();
    }
}

void CRAZPMonthPickerWnd::OnTimer(UINT_PTR nIDEvent)
{
    CMiniFrameWnd::OnTimer(nIDEvent);
    if (nIDEvent != nTimerID)
        return;
    // Each tick stops the timer and starts it again at the end, since the interval depends on
    // where the pointer is now. A pointer at rest sends no moves, so its position is asked for
    // here. Beside the list nothing scrolls, but the timer keeps running.
    KillTimer(nTimerID);
    CPoint point;
    // present state: the list scrolls while the held pointer rests above or below it now
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect rect;
    GetClientRect(rect);
    int nInterval = nScrollDelay;
    if (point.y < rect.top)
    {
        PrevMonth(m_nMonth, m_nYear);
        Redraw();
        nInterval = GetScrollInterval(m_nRowHeight, rect.top - point.y);
    }
    else if (point.y > rect.bottom)
    {
        NextMonth(m_nMonth, m_nYear);
        Redraw();
        nInterval = GetScrollInterval(m_nRowHeight, point.y - rect.bottom);
    }
    StartTimer(nInterval);
}

void CRAZPMonthPickerWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    CMiniFrameWnd::OnLButtonUp(nFlags, point);
    KillTimer(nTimerID);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // With no row highlighted, as after a release outside the list, the calendar keeps its month.
    if (m_nHotRow >= 0 && m_pCalendar != NULL)
    {
        int nMonth = m_nMonth, nYear = m_nYear;
        for (int i = 0; i < m_nHotRow; i++)
            NextMonth(nMonth, nYear);
        // The calendar is given its first month, not the chosen one, so the caption index is taken
        // off again. With October 2023 on top, row 5 is March 2024; for caption index 2 the
        // calendar starts at January 2024 and shows March at the pressed caption.
        for (int i = 0; i < m_nCaptionIndex; i++)
            PrevMonth(nMonth, nYear);
        m_pCalendar->SelectMonth(nYear, nMonth);
        m_pCalendar->RecalcLayout(TRUE);
    }
    Close();
}

void CRAZPMonthPickerWnd::Close()
{
    if (m_bClosing)
        return;
    // Set before the capture is released and WM_CLOSE is sent, so a nested call returns at once.
    // Callers must not touch members after Close.
    m_bClosing = TRUE;
    KillTimer(nTimerID);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    SendMessage(WM_CLOSE);  // the object is deleted with its window
}

void CRAZPMonthPickerWnd::OnCancelMode()
{
    CMiniFrameWnd::OnCancelMode();
    Close();
}

BOOL CRAZPMonthPickerWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
    {
        Close();
        return TRUE;
    }
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

int CRAZPMonthPickerWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    // A click on the list must not take the activation from the window that has it.
    return MA_NOACTIVATE;
}
