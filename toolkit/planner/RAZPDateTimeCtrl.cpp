// The date-time control's display, drop-down button and drop-down calendar.
#include "RAZPDateTimeCtrl.h"
#include "RAZPCalendar.h"
#include "RAZPGlobalData.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CRAZPDateTimeCtrl, CWnd)

BEGIN_MESSAGE_MAP(CRAZPDateTimeCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRAZPDateTimeCtrl::CRAZPDateTimeCtrl()
    : m_bShowDate(TRUE), m_bShowTime(FALSE), m_bAutoEnableAux(FALSE), m_Date(CDateTime::GetCurrentTime()),
      m_bCheckBox(FALSE), m_bChecked(TRUE), m_hwndAux(NULL), m_pPopup(NULL), m_nDateChanged(0)
{
}

CRAZPDateTimeCtrl::~CRAZPDateTimeCtrl()
{
}

BOOL CRAZPDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    CString strClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CWnd::CreateEx(WS_EX_CLIENTEDGE, strClass, _T(""), dwStyle, rect, pParentWnd, nID);
}

void CRAZPDateTimeCtrl::OnDateChanged()
{
    m_nDateChanged++;
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    if (pOwner != NULL && GetSafeHwnd() != NULL)
        pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), (LPARAM)m_hWnd);
}

CDateTime CRAZPDateTimeCtrl::GetDate(BOOL bWithSeconds) const
{
    if (!m_bChecked)
        return CDateTime();
    const CDateTime now = CDateTime::GetCurrentTime();
    const CDateTime& day = m_bShowDate ? m_Date : now;
    CDateTime result;
    result.SetDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), m_bShowTime ? m_Date.GetHour() : 0,
                       m_bShowTime ? m_Date.GetMinute() : 0,
                       (m_bShowTime && bWithSeconds) ? m_Date.GetSecond() : 0);
    return result;
}

void CRAZPDateTimeCtrl::SetDate(const CDateTime& date)
{
    m_Date = date;
    if (m_bCheckBox)
    {
        m_bChecked = date != CDateTime();
        if (m_bAutoEnableAux && m_hwndAux != NULL && ::IsWindow(m_hwndAux))
            ::EnableWindow(m_hwndAux, m_bChecked);
    }
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CRAZPDateTimeCtrl::CloseCalendar(const CDateTime& date)
{
    CRAZPCalendar* pPopup = m_pPopup;
    if (pPopup == NULL)
        return FALSE;
    // Cleared first: the calendar deletes itself, and closing it may call
    // back (its focus loss) while this runs.
    m_pPopup = NULL;
    BOOL bChanged = FALSE;
    if (date != CDateTime())
    {
        const CDateTime old = GetDate(FALSE);
        bChanged = old.GetDay() != date.GetDay() || old.GetMonth() != date.GetMonth() ||
                   old.GetYear() != date.GetYear();
        SetDate(date);
    }
    if (::IsWindow(pPopup->GetSafeHwnd()))
        pPopup->SendMessage(WM_CLOSE);
    if (GetSafeHwnd() == NULL || !::IsWindow(m_hWnd))
        return bChanged;
    SetFocus();
    if (bChanged)
        OnDateChanged();
    return bChanged;
}

CRect CRAZPDateTimeCtrl::GetDropDownButtonRect() const
{
    CRect rect;
    GetClientRect(rect);
    rect.left = std::max((int)rect.left, (int)rect.right - ::GetSystemMetrics(SM_CXVSCROLL));
    return rect;
}

CRect CRAZPDateTimeCtrl::PlaceDropDown(const CRect& rectControl, const CSize& size, const CRect& rectWork)
{
    CRect rect(CPoint(rectControl.left, rectControl.bottom), size);
    if (rect.right > rectWork.right)
        rect.OffsetRect(rectWork.right - rect.right, 0);
    if (rect.left < rectWork.left)
        rect.OffsetRect(rectWork.left - rect.left, 0);
    if (rect.bottom > rectWork.bottom)
        rect.OffsetRect(0, rectControl.top - size.cy - rect.top);
    if (rect.top < rectWork.top)
        rect.OffsetRect(0, rectWork.top - rect.top);
    return rect;
}

BOOL CRAZPDateTimeCtrl::OpenCalendar()
{
    if (m_pPopup != NULL || GetSafeHwnd() == NULL)
        return FALSE;
    CRAZPCalendar* pCalendar = new CRAZPCalendar;
    pCalendar->EnableTodayButton(TRUE);
    pCalendar->SetDateTimeCtrl(this);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (!pCalendar->Create(WS_POPUP, CRect(rectWnd.left, rectWnd.bottom, rectWnd.left + 10, rectWnd.bottom + 10),
                           this, 0))
    {
        delete pCalendar;
        return FALSE;
    }
    m_pPopup = pCalendar;
    const CDateTime date = GetDate(FALSE);
    if (date != CDateTime())
        pCalendar->SetDate(date);
    // One month at its natural size, with room for the margins and the
    // Today button; the month then stretches over the window.
    pCalendar->RecalcLayout(FALSE);
    const CSize sizeMonth = pCalendar->GetMonthSize();
    const int cyToday = g_razpGlobalData.nTextHeightHorz + 16;
    CRect rectFrame(0, 0, sizeMonth.cx + 12, sizeMonth.cy + 12 + cyToday);
    ::AdjustWindowRectEx(rectFrame, pCalendar->GetStyle(), FALSE, pCalendar->GetExStyle());
    const CSize size(rectFrame.Width(), rectFrame.Height());
    pCalendar->SetSingleMonthMode(TRUE);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfo(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    const CRect rect = PlaceDropDown(rectWnd, size, CRect(mi.rcWork));
    pCalendar->SetWindowPos(&CWnd::wndTopMost, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_SHOWWINDOW);
    pCalendar->SetFocus();
    return TRUE;
}

void CRAZPDateTimeCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (GetDropDownButtonRect().PtInRect(point))
    {
        if (m_pPopup != NULL)
            CloseCalendar(CDateTime());
        else
            OpenCalendar();
        return;
    }
    SetFocus();
}

void CRAZPDateTimeCtrl::OnDestroy()
{
    if (m_pPopup != NULL)
        CloseCalendar(CDateTime());
    CWnd::OnDestroy();
}

BOOL CRAZPDateTimeCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CRAZPDateTimeCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.FillSolidRect(rect, g_razpGlobalData.clrWindow);
    CRect rectButton = GetDropDownButtonRect();
    dc.DrawFrameControl(rectButton, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (m_pPopup != NULL ? DFCS_PUSHED : 0));
    CString strText;
    const CDateTime date = GetDate(FALSE);
    if (date != CDateTime())
    {
        if (m_bShowDate)
            strText.Format(_T("%04d-%02d-%02d"), date.GetYear(), date.GetMonth(), date.GetDay());
        if (m_bShowTime)
        {
            CString strTime;
            strTime.Format(_T("%s%02d:%02d"), strText.IsEmpty() ? _T("") : _T(" "), date.GetHour(), date.GetMinute());
            strText += strTime;
        }
    }
    CRect rectText(rect.left + 3, rect.top, rectButton.left - 2, rect.bottom);
    CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? g_razpGlobalData.clrWindowText : g_razpGlobalData.clrGrayText);
    dc.DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    dc.SelectObject(pOld);
}
