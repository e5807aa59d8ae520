// The date-time control: check box, edited fields, drop-down button and drop-down calendar.
#include "RAZPDateTimeCtrl.h"
#include "RAZPCalendar.h"
#include "RAZPGlobalData.h"
#include "RAZPCalendarRules.h"
#include "RAZPNotify.h"
#include <algorithm>

// Shows a date, a time or both as separately edited fields, with an optional check box and a
// button that drops down a month calendar. Keys and clicks end in SetFieldValue or SetChecked,
// which store the state, repaint and then tell the owner through NotifyDateChanged and
// OnDateChanged; a day picked in the calendar comes in through CloseCalendar. A default CDateTime,
// which is 1601-01-01 00:00, stands for "no date" throughout. A handler in the owner may destroy
// the control, so after a notification the code has to look at the result or a guard before it
// touches a member again. GetPieces gives painting and hit testing the same layout.
IMPLEMENT_DYNAMIC(CRAZPDateTimeCtrl, CWnd)

BEGIN_MESSAGE_MAP(CRAZPDateTimeCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRAZPDateTimeCtrl::CRAZPDateTimeCtrl()
    : m_bShowDate(TRUE), m_bShowTime(FALSE), m_bAutoEnableAux(FALSE), m_Date(CDateTime::GetCurrentTime()),
      m_bCheckBox(FALSE), m_bChecked(TRUE), m_hwndAux(NULL), m_pPopup(NULL),
      m_nCurField(FIELD_YEAR), m_nTyped(0), m_nTypedValue(0), m_bClosedByButtonPress(FALSE)
{
}

namespace {

int DaysInMonth(int nMonth, int nYear)
{
    // GetFieldValue gives -1 for a date that is not valid; 31 then keeps the day's range usable,
    // where RAZPDaysInMonth would answer 0.
    if (nMonth < 1 || nMonth > 12)
        return 31;
    return RAZPDaysInMonth(nMonth, nYear);
}

}  // namespace

BOOL CRAZPDateTimeCtrl::IsFieldShown(int nField) const
{
    // Relies on the order of the field constants: the date fields first, then the time fields, up
    // to FIELD_COUNT.
    if (nField >= FIELD_YEAR && nField <= FIELD_DAY)
        return m_bShowDate;
    return nField >= FIELD_HOUR && nField < FIELD_COUNT && m_bShowTime;
}

BOOL CRAZPDateTimeCtrl::SelectField(int nField)
{
    // The FALSE for a hidden field lets the arrow keys step over it.
    if (!IsFieldShown(nField))
        return FALSE;
    m_nCurField = nField;
    // Digits typed so far belong to the field being left, so the next digit starts a new number.
    m_nTyped = m_nTypedValue = 0;
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

int CRAZPDateTimeCtrl::GetFieldValue(int nField) const
{
    // An unchecked control keeps showing the date it had, or today's.
    const CDateTime date = m_Date != CDateTime() ? m_Date : CDateTime::GetCurrentTime();
    switch (nField)
    {
    case FIELD_YEAR:
        return date.GetYear();
    case FIELD_MONTH:
        return date.GetMonth();
    case FIELD_DAY:
        return date.GetDay();
    case FIELD_HOUR:
        return date.GetHour();
    default:
        return date.GetMinute();
    }
}

void CRAZPDateTimeCtrl::GetFieldRange(int nField, int& nMin, int& nMax) const
{
    nMin = 0;
    switch (nField)
    {
    case FIELD_YEAR:
        nMin = 1601;  // the first year a CDateTime holds
        nMax = 9999;
        break;
    case FIELD_MONTH:
        nMin = 1;
        nMax = 12;
        break;
    case FIELD_DAY:
        nMin = 1;
        // The end of the range follows the month and year on show: 29 for February 2024, 28 for
        // February 2023.
        nMax = DaysInMonth(GetFieldValue(FIELD_MONTH), GetFieldValue(FIELD_YEAR));
        break;
    case FIELD_HOUR:
        nMax = 23;
        break;
    default:
        nMax = 59;
        break;
    }
}

BOOL CRAZPDateTimeCtrl::SetFieldValue(int nField, int nValue)
{
    // Returns FALSE only when the owner's handler has destroyed the control; an unchanged or
    // rejected value gives TRUE.
    int v[FIELD_COUNT];
    for (int i = 0; i < FIELD_COUNT; i++)
        v[i] = GetFieldValue(i);
    v[nField] = nValue;
    const int nDays = DaysInMonth(v[FIELD_MONTH], v[FIELD_YEAR]);
    // Going from 31 January 2023 to month 2 gives 28 February. Unclamped, CDateTime would carry
    // the extra days over to 3 March.
    if (v[FIELD_DAY] > nDays)
        v[FIELD_DAY] = nDays;
    const int nSecond = m_Date != CDateTime() ? m_Date.GetSecond() : 0;
    const CDateTime date(v[FIELD_YEAR], v[FIELD_MONTH], v[FIELD_DAY], v[FIELD_HOUR], v[FIELD_MINUTE], nSecond);
    // Setting the value it already has sends no notification, unless that also checks the control.
    if (date.GetStatus() != CDateTime::valid || (date == m_Date && m_bChecked))
        return TRUE;
    m_Date = date;
    m_bChecked = TRUE;
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // Comes last, with the new state stored and painted, as the control may be gone afterwards.
    return NotifyDateChanged();
}

BOOL CRAZPDateTimeCtrl::NotifyDateChanged()
{
    // The guard tells whether the control outlived the handlers; on FALSE the caller must return
    // without using its members.
    CRAZPSenderGuard guard(this);
    return RAZPNotify(guard, [&] { OnDateChanged(); });
}

BOOL CRAZPDateTimeCtrl::StepField(int nDelta)
{
    if (!IsFieldShown(m_nCurField))
        return TRUE;
    int nMin, nMax;
    GetFieldRange(m_nCurField, nMin, nMax);
    // Month 12 stepped up becomes 1 and the year stays as it was.
    int nValue = GetFieldValue(m_nCurField) + nDelta;
    // A field rolls over at its ends; the others stay.
    if (nValue > nMax)
        nValue = nMin;
    else if (nValue < nMin)
        nValue = nMax;
    m_nTyped = m_nTypedValue = 0;
    return SetFieldValue(m_nCurField, nValue);
}

BOOL CRAZPDateTimeCtrl::TypeDigit(int nDigit)
{
    if (!IsFieldShown(m_nCurField))
        return TRUE;
    int nMin, nMax;
    GetFieldRange(m_nCurField, nMin, nMax);
    // In the month field, 1 waits for a second digit and 2 then makes 12. A 5 is complete at once,
    // since 50 is above 12; after 1, a 3 makes 13, so the field starts again with 3 and is
    // complete.
    const int nDigits = m_nCurField == FIELD_YEAR ? 4 : 2;
    int nValue = m_nTypedValue * 10 + nDigit;
    int nTyped = m_nTyped + 1;
    if (nValue > nMax)
    {
        // Too big with the digits before: the digit starts the field again.
        nValue = nDigit;
        nTyped = 1;
    }
    // Complete when all digits are typed or one more would be too big.
    const BOOL bComplete = nTyped >= nDigits || nValue * 10 > nMax;
    m_nTypedValue = nValue;
    m_nTyped = nTyped;
    // The owner's handler of the change may destroy this control.
    if (nValue >= nMin && nValue <= nMax && !SetFieldValue(m_nCurField, nValue))
        return FALSE;
    if (!bComplete)
        return TRUE;
    m_nTyped = m_nTypedValue = 0;
    // Moves on to the next field shown; after the last one the field stays current and typing
    // starts over.
    int nNext = m_nCurField + 1;
    while (nNext < FIELD_COUNT && !IsFieldShown(nNext))
        nNext++;
    if (nNext < FIELD_COUNT)
        SelectField(nNext);
    return TRUE;
}

BOOL CRAZPDateTimeCtrl::SetChecked(BOOL bChecked)
{
    if (!m_bCheckBox)
        return FALSE;
    // Made exactly TRUE or FALSE, so that the comparison with m_bChecked holds for other nonzero
    // values.
    bChecked = bChecked ? TRUE : FALSE;
    if (bChecked == m_bChecked)
        return TRUE;
    m_bChecked = bChecked;
    // Checked again: the date it had, or now.
    if (m_bChecked && m_Date == CDateTime())
    {
        const CDateTime now = CDateTime::GetCurrentTime();
        // Seconds are set to 0, as the control has no field for them.
        m_Date = CDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), 0);
    }
    // The linked window is switched before the owner is told, so its handler finds it in the new
    // state.
    if (m_bAutoEnableAux && m_hwndAux != NULL && ::IsWindow(m_hwndAux))
        ::EnableWindow(m_hwndAux, m_bChecked);
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // The result can be ignored because no member is used after it.
    NotifyDateChanged();
    return TRUE;
}

CRAZPDateTimeCtrl::~CRAZPDateTimeCtrl()
{
}

BOOL CRAZPDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // With CS_DBLCLKS a quick second click arrives as a double click, which OnLButtonDblClk passes
    // on as a plain one.
    CString strClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CWnd::CreateEx(WS_EX_CLIENTEDGE, strClass, _T(""), dwStyle, rect, pParentWnd, nID);
}

void CRAZPDateTimeCtrl::OnDateChanged()
{
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    if (pOwner == NULL || GetSafeHwnd() == NULL)
        return;
    CRAZPSenderGuard guard(this);
    // Sent in the form an edit control uses, so the owner can catch it with ON_EN_CHANGE. Without
    // a window nothing is sent.
    RAZPSendNotice(guard, pOwner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), (LPARAM)m_hWnd);
}

CDateTime CRAZPDateTimeCtrl::GetDate(BOOL bWithSeconds) const
{
    // An unchecked control reports "no date" even though m_Date still holds the last one.
    if (!m_bChecked)
        return CDateTime();
    const CDateTime now = CDateTime::GetCurrentTime();
    // A control that shows the time alone reports it for today: 14:30 gives today at 14:30. Hidden
    // time fields count as 0.
    const CDateTime& day = m_bShowDate ? m_Date : now;
    CDateTime result;
    result.SetDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), m_bShowTime ? m_Date.GetHour() : 0,
                       m_bShowTime ? m_Date.GetMinute() : 0,
                       (m_bShowTime && bWithSeconds) ? m_Date.GetSecond() : 0);
    return result;
}

void CRAZPDateTimeCtrl::SetDate(const CDateTime& date)
{
    // Does not notify the owner. With a check box, a default date also unchecks the control;
    // without one, m_bChecked is left alone.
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
    // A default date means closing without a choice. The return value tells whether the day
    // changed, and is kept in a local because the control may be gone by then.
    CRAZPCalendar* pPopup = m_pPopup;
    if (pPopup == NULL)
        return FALSE;
    // Cleared first: the calendar deletes itself, and closing it may call
    // back (its focus loss) while this runs.
    m_pPopup = NULL;
    // A press on the drop-down button takes the focus from the calendar and so closes it before
    // OnLButtonDown runs. The flag tells that handler not to open it again.
    if (date == CDateTime())
        m_bClosedByButtonPress = IsDropDownButtonPressed();
    BOOL bChanged = FALSE;
    if (date != CDateTime())
    {
        // Read before SetDate replaces it. For an unchecked control this is 1601-01-01, so picking
        // another day counts as a change.
        const CDateTime old = GetDate(FALSE);
        bChanged = old.GetDay() != date.GetDay() || old.GetMonth() != date.GetMonth() ||
                   old.GetYear() != date.GetYear();
        SetDate(date);
    }
    // The focus comes back before the drop-down goes, so that it is not
    // hidden while active (see OpenCalendar); the drop-down may close (and
    // delete) itself on losing the focus, and the handlers of both may
    // destroy this control.
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    CRAZPSenderGuard guard(this);
    const BOOL bAlive = GetSafeHwnd() != NULL && ::IsWindow(m_hWnd);
    if (bAlive)
        SetFocus();
    if (!guard.Lived())
        return bChanged;
    // The handle must still belong to the same calendar; pPopup is merely compared here, not
    // followed.
    if (::IsWindow(hwndPopup) && CWnd::FromHandlePermanent(hwndPopup) == pPopup &&
        !RAZPSendNotice(guard, hwndPopup, WM_CLOSE, 0, 0))
        return bChanged;
    if (!bAlive)
        return bChanged;
    if (bChanged)
        NotifyDateChanged();
    return bChanged;
}

CRect CRAZPDateTimeCtrl::GetDropDownButtonRect() const
{
    CRect rect;
    GetClientRect(rect);
    // In a control narrower than a scroll bar the button shrinks to the client area.
    rect.left = std::max((int)rect.left, (int)rect.right - ::GetSystemMetrics(SM_CXVSCROLL));
    return rect;
}

BOOL CRAZPDateTimeCtrl::IsDropDownButtonPressed() const
{
    if (GetSafeHwnd() == NULL)
        return FALSE;
    const int nPrimary = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // The state of the input this thread has read: the press that moved the focus.
    if ((::GetKeyState(nPrimary) & 0x8000) == 0)
        return FALSE;
    // Where that press was made: the mouse may have gone on since.
    const DWORD dwPos = ::GetMessagePos();
    // The casts to short keep negative coordinates, which occur on a monitor left of or above the
    // primary one.
    POINT pt = {(short)LOWORD(dwPos), (short)HIWORD(dwPos)};
    // Another window may lie over the button at that point.
    if (::WindowFromPoint(pt) != m_hWnd)
        return FALSE;
    ::ScreenToClient(m_hWnd, &pt);
    return GetDropDownButtonRect().PtInRect(pt);
}

CRect CRAZPDateTimeCtrl::GetCheckBoxRect() const
{
    if (!m_bCheckBox || GetSafeHwnd() == NULL)
        return CRect(0, 0, 0, 0);
    CRect rect;
    GetClientRect(rect);
    // At most 13 pixels, less in a low control: a height of 20 gives 13 placed 3 below the top, a
    // height of 12 gives 8.
    const int nSize = std::min(13, std::max(0, (int)rect.Height() - 4));
    const int y = rect.top + (rect.Height() - nSize) / 2;
    return CRect(rect.left + 3, y, rect.left + 3 + nSize, y + nSize);
}

void CRAZPDateTimeCtrl::GetPieces(CStringArray& arText, CUIntArray& arField) const
{
    // Marks a separator. The two arrays run in parallel, and OnPaint and GetFieldRect both walk
    // them, so a piece added here shows up in both.
    const UINT nNone = (UINT)-1;
    auto add = [&](const CString& str, UINT nField) {
        arText.Add(str);
        arField.Add(nField);
    };
    CString str;
    if (m_bShowDate)
    {
        str.Format(_T("%04d"), GetFieldValue(FIELD_YEAR));
        add(str, FIELD_YEAR);
        add(_T("-"), nNone);
        str.Format(_T("%02d"), GetFieldValue(FIELD_MONTH));
        add(str, FIELD_MONTH);
        add(_T("-"), nNone);
        str.Format(_T("%02d"), GetFieldValue(FIELD_DAY));
        add(str, FIELD_DAY);
    }
    if (m_bShowTime)
    {
        if (m_bShowDate)
            add(_T(" "), nNone);
        str.Format(_T("%02d"), GetFieldValue(FIELD_HOUR));
        add(str, FIELD_HOUR);
        add(_T(":"), nNone);
        str.Format(_T("%02d"), GetFieldValue(FIELD_MINUTE));
        add(str, FIELD_MINUTE);
    }
}

CRect CRAZPDateTimeCtrl::GetFieldRect(int nField) const
{
    if (GetSafeHwnd() == NULL || !IsFieldShown(nField))
        return CRect(0, 0, 0, 0);
    CRect rect;
    GetClientRect(rect);
    CStringArray arText;
    CUIntArray arField;
    GetPieces(arText, arField);
    CClientDC dc(const_cast<CRAZPDateTimeCtrl*>(this));
    CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
    const CRect rectCheck = GetCheckBoxRect();
    // The start, the font and the widths must match those in OnPaint, or clicks would select a
    // different field from the one drawn there.
    int x = (rectCheck.IsRectEmpty() ? rect.left : rectCheck.right) + 3;
    CRect result(0, 0, 0, 0);
    for (INT_PTR i = 0; i < arText.GetSize(); i++)
    {
        const int cx = dc.GetTextExtent(arText[i]).cx;
        if (arField[i] == (UINT)nField)
            result = CRect(x, rect.top + 1, x + cx, rect.bottom - 1);
        x += cx;
    }
    dc.SelectObject(pOld);
    return result;
}

CRect CRAZPDateTimeCtrl::PlaceDropDown(const CRect& rectControl, const CSize& size, const CRect& rectWork)
{
    // Starts right-aligned under the control. With the control at 740 to 760, a height of 180 and
    // a work area ending at 768, it flips to 560 above the control. The left and top tests come
    // after right and bottom, so those edges stay visible when the window is too big.
    CRect rect(CPoint(rectControl.right - size.cx, rectControl.bottom), size);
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
    // The size is a placeholder: the real one depends on the month's measurements, taken below.
    if (!pCalendar->Create(WS_POPUP, CRect(rectWnd.left, rectWnd.bottom, rectWnd.left + 10, rectWnd.bottom + 10),
                           this, 0))
    {
        delete pCalendar;
        return FALSE;
    }
    // Set before the calendar gets the focus, so that CloseCalendar can find it if it closes
    // straight away.
    m_pPopup = pCalendar;
    // The drop-down's own day: nobody to notify.
    const CDateTime date = GetDate(FALSE);
    if (date != CDateTime())
        pCalendar->SelectDate(date, FALSE, FALSE, TRUE);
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
    // Placed before it is activated: a top-level window placed or hidden
    // while active counts as a window manager's under X, and hiding it then
    // waits for one.
    pCalendar->SetWindowPos(&CWnd::wndTopMost, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_SHOWWINDOW | SWP_NOACTIVATE);
    pCalendar->SetFocus();
    return TRUE;
}

void CRAZPDateTimeCtrl::OnLButtonDown(UINT, CPoint point)
{
    // Read and cleared first, so the flag affects this one press.
    const BOOL bClosedByThisPress = m_bClosedByButtonPress;
    m_bClosedByButtonPress = FALSE;
    if (GetDropDownButtonRect().PtInRect(point))
    {
        // OpenCalendar can return TRUE with the calendar already closed by the change of focus,
        // hence the second look at m_pPopup.
        if (m_pPopup != NULL)
            CloseCalendar(CDateTime());
        else if (!bClosedByThisPress && OpenCalendar() && m_pPopup != NULL)
            m_pPopup->HoldMouseFromOpener();  // the held press goes on onto a day
        // CloseCalendar above may have set the flag for this same press; left on, it would make
        // the next click do nothing.
        m_bClosedByButtonPress = FALSE;
        return;
    }
    SetFocus();
    if (GetCheckBoxRect().PtInRect(point))
    {
        SetChecked(!m_bChecked);
        return;
    }
    // Hidden fields have an empty rectangle and cannot be hit; a click on a separator just takes
    // the focus.
    for (int i = 0; i < FIELD_COUNT; i++)
    {
        if (GetFieldRect(i).PtInRect(point))
        {
            SelectField(i);
            return;
        }
    }
}

void CRAZPDateTimeCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A second click on the check box toggles it again.
    OnLButtonDown(nFlags, point);
}

UINT CRAZPDateTimeCtrl::OnGetDlgCode()
{
    // Keeps a dialog from using the arrows to change controls and takes digits and space as input.
    // Tab is not asked for, so it still moves on.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CRAZPDateTimeCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // The current field may have been hidden, as it starts out as the year even in a control that
    // shows the time alone.
    if (!IsFieldShown(m_nCurField))
        m_nCurField = m_bShowDate ? FIELD_YEAR : FIELD_HOUR;
    m_nTyped = m_nTypedValue = 0;
    Invalidate(FALSE);
}

void CRAZPDateTimeCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // A half-typed number is forgotten; what SetFieldValue has stored of it stays.
    m_nTyped = m_nTypedValue = 0;
    Invalidate(FALSE);
}

void CRAZPDateTimeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsFieldShown(m_nCurField))
        m_nCurField = m_bShowDate ? FIELD_YEAR : FIELD_HOUR;
    switch (nChar)
    {
    case VK_LEFT:
    case VK_RIGHT:
    {
        const int nStep = nChar == VK_LEFT ? -1 : 1;
        // Skips hidden fields and stops at either end without wrapping round.
        for (int i = m_nCurField + nStep; i >= 0 && i < FIELD_COUNT; i += nStep)
        {
            if (SelectField(i))
                break;
        }
        return;
    }
    case VK_UP:
    case VK_DOWN:
        // An unchecked control ignores the stepping keys, and OnChar ignores digits; the left and
        // right arrows still work.
        if (m_bChecked)
            StepField(nChar == VK_UP ? 1 : -1);
        return;
    case VK_F4:
        if (m_pPopup != NULL)
            CloseCalendar(CDateTime());
        else
            OpenCalendar();
        return;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CRAZPDateTimeCtrl::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Alt+Down opens the drop-down.
    if (nChar == VK_DOWN && m_pPopup == NULL)
    {
        OpenCalendar();
        return;
    }
    // Other Alt combinations must go on to the default handling, which serves the menu and system
    // keys.
    CWnd::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CRAZPDateTimeCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == _T(' '))
    {
        // SetChecked itself does nothing when there is no check box.
        SetChecked(!m_bChecked);
        return;
    }
    if (nChar >= _T('0') && nChar <= _T('9'))
    {
        if (m_bChecked)
            TypeDigit((int)(nChar - _T('0')));
        return;
    }
    CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CRAZPDateTimeCtrl::OnDestroy()
{
    if (m_pPopup != NULL)
    {
        // A handler of the closing may delete this control.
        CRAZPSenderGuard guard(this);
        // On FALSE the object is gone, so neither its mark nor the base class may be used. The
        // mark is cleared after closing, so that the calendar's link back still works meanwhile.
        if (!RAZPNotify(guard, [&] { CloseCalendar(CDateTime()); }))
            return;
    }
    // A drop-down that links back to this control forgets it.
    m_liveMark.Clear();
    CWnd::OnDestroy();
}

BOOL CRAZPDateTimeCtrl::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would just add flicker.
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
    const BOOL bEnabled = IsWindowEnabled();
    CRect rectCheck = GetCheckBoxRect();
    if (!rectCheck.IsRectEmpty())
        dc.DrawFrameControl(rectCheck, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (m_bChecked ? DFCS_CHECKED : 0) |
                                                      (bEnabled ? 0 : DFCS_INACTIVE));
    CStringArray arText;
    CUIntArray arField;
    GetPieces(arText, arField);
    CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
    dc.SetBkMode(TRANSPARENT);
    // Unchecked: the fields are grey and none is current.
    const BOOL bActive = bEnabled && m_bChecked;
    // The highlight goes while the calendar has the focus.
    const BOOL bShowCurrent = bActive && ::GetFocus() == m_hWnd;
    int x = (rectCheck.IsRectEmpty() ? rect.left : rectCheck.right) + 3;
    for (INT_PTR i = 0; i < arText.GetSize(); i++)
    {
        const int cx = dc.GetTextExtent(arText[i]).cx;
        // Text is cut off short of the button in a narrow control.
        CRect rectPiece(x, rect.top, std::min(x + cx, (int)rectButton.left - 1), rect.bottom);
        // Separators carry a field number of -1 and so do not match the current field.
        const BOOL bCurrent = bShowCurrent && arField[i] == (UINT)m_nCurField;
        if (bCurrent)
        {
            dc.FillSolidRect(CRect(rectPiece.left, rect.top + 1, rectPiece.right, rect.bottom - 1),
                             g_razpGlobalData.clrHighlight);
            dc.SetTextColor(g_razpGlobalData.clrHighlightText);
        }
        else
        {
            dc.SetTextColor(bActive ? g_razpGlobalData.clrWindowText : g_razpGlobalData.clrGrayText);
        }
        dc.DrawText(arText[i], rectPiece, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        x += cx;
    }
    // The shared font must be out of the device context before that is released.
    dc.SelectObject(pOld);
}
