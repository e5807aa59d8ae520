// The planner view base: date, range and selection, layout steps, hit tests,
// mouse selection and resizing, the in-place edit delay and the drop preview.
#include "RAZPPlannerView.h"
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPGlobalData.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPNotify.h"

// Turns points in the control's window into dates and appointments, and turns mouse, wheel and
// timer input into selection, resizing and in-place editing. OnActivate ties the view to its
// control, and AdjustLayout then fills the rectangles that hit tests and date lookups read. A
// press is bracketed by BeginChangeOperation and EndChangeOperation, with OnMouseMove editing the
// appointment between them. The drop preview has its own storage, refilled as the drag point
// moves. Calls that can reach the parent's handlers run under a guard, because the control and
// this view may be gone when they return.
IMPLEMENT_DYNAMIC(CRAZPPlannerView, CObject)

CDateTimeSpan RAZPAbsSpan(const CDateTime& a, const CDateTime& b)
{
    // The operands are swapped when the difference is negative, so the result carries no
    // direction. Callers pass the direction separately, as OnVScroll does with d > m_dtDrag.
    CDateTimeSpan span = a - b;
    if (span.GetTicks() < 0)
        span = b - a;
    return span;
}

BOOL RAZPIsLongAppointment(const CRAZPAppointment* pApp)
{
    return pApp->IsAllDay() || pApp->IsMultiDay();
}

CRAZPPlannerView::CRAZPPlannerView()
    : m_rectView(0, 0, 0, 0), m_nRowHeight(0), m_nScrollOffset(0), m_nScrollTotal(0), m_nScrollPage(0),
      m_nPreviewChanged(0), m_pPlanner(NULL), m_bActive(FALSE), m_pDragAppointments(NULL), m_nEditTimer(0),
      m_nChangeHit(0), m_bChanged(FALSE), m_nStartHit(0), m_nLastHit(0),
      m_nPressHit(0), m_bInChange(FALSE), m_bNoEditOnRelease(FALSE), m_bUpdateToolTips(FALSE)
{
    m_hHResizeCursor = ::LoadCursor(NULL, IDC_SIZEWE);
    m_hVResizeCursor = ::LoadCursor(NULL, IDC_SIZENS);
}

CRAZPPlannerView::~CRAZPPlannerView()
{
    ClearDropPreview();
    // The font is the one WM_SETFONT gave: its sender deletes it.
    m_Font.Detach();
    // System cursors are shared; they are not destroyed.
    m_hHResizeCursor = m_hVResizeCursor = NULL;
}

// ---------------------------------------------------------------------------
// The control's state

HWND CRAZPPlannerView::GetPlannerHwnd() const
{
    return m_pPlanner != NULL ? m_pPlanner->GetSafeHwnd() : NULL;
}

// Ends a resize under way by sending WM_CANCELMODE, which the control has handled by the time
// SendMessage returns. TRUE tells the caller that there was a change to cancel.
BOOL CRAZPPlannerView::CancelChangeOnKey() const
{
    if (ChangeApp() == NULL)
        return FALSE;
    HWND hwnd = GetPlannerHwnd();
    if (hwnd != NULL)
        ::SendMessage(hwnd, WM_CANCELMODE, 0, 0);
    return TRUE;
}

BOOL CRAZPPlannerView::IsReadOnly() const
{
    return m_pPlanner != NULL && m_pPlanner->IsReadOnly();
}

XRAZPAppointmentArray* CRAZPPlannerView::GetQueriedAppointments() const
{
    // This is the control's own array, not a copy. OnMouseMove sorts it in place through this
    // pointer, and a requery can change it between two calls.
    return m_pPlanner != NULL ? &m_pPlanner->GetQueriedAppointments() : NULL;
}

BOOL CRAZPPlannerView::IsDragging() const
{
    return m_pPlanner != NULL && m_pPlanner->IsDragging();
}

DROPEFFECT CRAZPPlannerView::GetDropEffect() const
{
    return m_pPlanner != NULL ? m_pPlanner->GetDropEffect() : DROPEFFECT_NONE;
}

BOOL CRAZPPlannerView::IsCaptured() const
{
    return m_pPlanner != NULL && m_pPlanner->IsCaptured();
}

int CRAZPPlannerView::GetTimeDelta() const
{
    return GetTimeDeltaMinutes(m_pPlanner != NULL ? m_pPlanner->GetTimeScale() : 0);
}

void CRAZPPlannerView::RedrawPlanner() const
{
    HWND hwnd = GetPlannerHwnd();
    // RDW_UPDATENOW paints before the call returns, so the layout and the selection must be
    // consistent before this is called.
    if (hwnd != NULL)
        ::RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

CPoint CRAZPPlannerView::GetMessageClientPos() const
{
    const DWORD dwPos = ::GetMessagePos();
    // The position belongs to the message being handled, not to the present cursor. The casts to
    // short keep the sign, since screen coordinates are negative on a monitor left of or above the
    // primary one.
    CPoint point((short)LOWORD(dwPos), (short)HIWORD(dwPos));
    HWND hwnd = GetPlannerHwnd();
    if (hwnd != NULL)
        ::ScreenToClient(hwnd, &point);
    return point;
}

BOOL CRAZPPlannerView::IsPreviewCounted() const
{
    if (m_arDragAppointments.GetSize() == 0)
        return FALSE;
    // A move that is back at its starting point changes nothing, so its preview does not count. A
    // copy counts even there, because dropping it would add an appointment.
    return !(IsDragging() && (GetDropEffect() & DROPEFFECT_COPY) == 0 && IsDragPointUnchanged());
}

BOOL CRAZPPlannerView::IsMovedAway(const CRAZPAppointment* pApp) const
{
    // Holds for the selected originals of a move that has left its starting point. With
    // DROPEFFECT_COPY the originals stay where they are, so they are not treated as moved.
    return IsDragging() && GetDropEffect() != DROPEFFECT_NONE && pApp->IsSelected()
           && (GetDropEffect() & DROPEFFECT_COPY) == 0 && !IsDragPointUnchanged();
}

int CRAZPPlannerView::GetViewDuration() const
{
    // Both end dates belong to the view, hence the added one: a view from the 1st to the 7th gives
    // 6 + 1 = 7 days.
    return (int)(m_DateEnd - m_DateStart).GetTotalDays() + 1;
}

CSize CRAZPPlannerView::GetClockIconSize() const
{
    CRAZPPlannerClockIcons* pIcons = m_pPlanner != NULL ? m_pPlanner->GetClockIcons() : NULL;
    return pIcons != NULL ? pIcons->GetIconSize() : CSize(0, 0);
}

void CRAZPPlannerView::DrawClockIcon(CDC* pDC, const CPoint& point, const CDateTime& time) const
{
    CRAZPPlannerClockIcons* pIcons = m_pPlanner != NULL ? m_pPlanner->GetClockIcons() : NULL;
    if (pIcons != NULL)
        pIcons->DrawIcon(pDC, point, time);
}

HFONT CRAZPPlannerView::SelectFont(CDC* pDC)
{
    HFONT hFont = m_Font.GetSafeHandle() != NULL ? (HFONT)m_Font.GetSafeHandle()
                                                 : (HFONT)g_razpGlobalData.fontRegular.GetSafeHandle();
    // Returns the font that was selected before. The caller has to select it back before the
    // device context goes, as AdjustLayout does at its end.
    return (HFONT)::SelectObject(pDC->GetSafeHdc(), hFont);
}

HFONT CRAZPPlannerView::SetFont(HFONT hFont)
{
    // The old handle is detached rather than deleted and goes back to the caller. With a NULL
    // hFont the view holds no font of its own, and SelectFont falls back to the global regular
    // font.
    HFONT hOld = (HFONT)m_Font.Detach();
    if (hFont != NULL)
        m_Font.Attach(hFont);
    // The row height and the caption format are measured with the font, so a new font needs a full
    // layout.
    AdjustLayout(TRUE);
    return hOld;
}

// ---------------------------------------------------------------------------
// Selection and dates

BOOL CRAZPPlannerView::IsDateInSelection(const CDateTime& date) const
{
    // The selection keeps its direction, with m_SelStart as the anchor, so the end may lie before
    // the start. The bounds are put in order here, and both count as inside.
    const CDateTime& lo = m_SelStart <= m_SelEnd ? m_SelStart : m_SelEnd;
    const CDateTime& hi = m_SelStart <= m_SelEnd ? m_SelEnd : m_SelStart;
    return lo <= date && date <= hi;
}

void CRAZPPlannerView::SetSelection(const CDateTime& start, const CDateTime& end, BOOL bRedraw)
{
    // Each end is clamped on its own and the direction is kept. In a view from the 1st to the 7th,
    // a selection from the 9th to the 12th collapses to the 7th at both ends.
    CDateTime s = start, e = end;
    if (s < m_DateStart)
        s = m_DateStart;
    else if (s > m_DateEnd)
        s = m_DateEnd;
    if (e < m_DateStart)
        e = m_DateStart;
    else if (e > m_DateEnd)
        e = m_DateEnd;
    if (s != m_SelStart)
        m_SelStart = s;
    if (e != m_SelEnd)
        m_SelEnd = e;
    HWND hwnd = GetPlannerHwnd();
    if (bRedraw && hwnd != NULL && ::IsWindowVisible(hwnd))
        ::RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CRAZPPlannerView::SetDate(const CDateTime& date)
{
    m_Date = RAZPDayOf(date);
    // A failed query can mean that a handler destroyed the control while an edit was ending.
    // Nothing of the view may be touched after that, so the selection and the layout are skipped.
    if (!QueryAppointments())
        return;
    SetSelection(m_Date, m_Date, FALSE);
    AdjustLayout(TRUE);
}

CDateTime CRAZPPlannerView::GetDateFromPoint(const CPoint& point) const
{
    // Only the rectangles there are: none before the first layout.
    int nDays = GetViewDuration();
    if (nDays > m_DayRects.GetSize())
        nDays = (int)m_DayRects.GetSize();
    for (int i = 0; i < nDays; i++)
    {
        CRect rect = m_DayRects[i];
        // PtInRect leaves out the right and bottom edges, so the copy is widened by one pixel to
        // take in the border. Where two days share that border pixel, the earlier day wins because
        // it is tested first.
        rect.right++;
        rect.bottom++;
        if (rect.PtInRect(point))
            return m_DateStart + RAZPDays(i);
    }
    // A point outside the day rectangles gives an empty date. Callers test it with RAZPIsEmptyDate
    // before they use the result.
    return CDateTime();
}

CRAZPAppointment* CRAZPPlannerView::GetAppointmentFromPoint(const CPoint& point)
{
    XRAZPAppointmentArray* pQuery = GetQueriedAppointments();
    if (pQuery == NULL)
        return NULL;
    for (INT_PTR i = 0; i < pQuery->GetSize(); i++)
    {
        CRAZPAppointment* pApp = pQuery->GetAt(i);
        // The first match in the array's order wins, so the sort order of the queried appointments
        // decides between overlapping ones.
        if (pApp != NULL && pApp->PtInDrawRect(point))
            return pApp;
    }
    return NULL;
}

BOOL CRAZPPlannerView::QueryAppointments()
{
    // The edit ends first because a requery may change the array that holds the edited
    // appointment. A view without a control has nothing to query and reports success.
    if (!StopEditAppointment())
        return FALSE;
    return m_pPlanner == NULL || m_pPlanner->Requery();
}

// ---------------------------------------------------------------------------
// Activation and layout

void CRAZPPlannerView::OnActivate(CRAZPPlannerManagerCtrl* pCtrl, const CRAZPPlannerView*)
{
    if (m_bActive)
        return;
    // The control pointer and the active flag are set before the query and the layout.
    // QueryAppointments would do nothing without the pointer, and AdjustLayout returns at once for
    // an inactive view.
    m_pPlanner = pCtrl;
    m_bActive = TRUE;
    m_nScrollPage = m_nScrollTotal = m_nScrollOffset = 0;
    if (QueryAppointments() && GetPlannerHwnd() != NULL)
        AdjustLayout(TRUE);
}

void CRAZPPlannerView::OnDeactivate(CRAZPPlannerManagerCtrl*)
{
    // Ending the edit and killing the timer both need the window handle, which comes from
    // m_pPlanner, so the pointer is cleared last. When StopEditAppointment returns FALSE the view
    // may no longer exist, and no member is touched.
    if (!m_bActive || !StopEditAppointment())
        return;
    KillEditTimer();
    m_bActive = FALSE;
    m_pPlanner = NULL;
}

void CRAZPPlannerView::AdjustLayout(BOOL bRedraw)
{
    HWND hwnd = GetPlannerHwnd();
    // Ending the edit is the last of the tests because it can run handlers. When it fails, the
    // function leaves without using the view again.
    if (!m_bActive || hwnd == NULL || !StopEditAppointment())
        return;
    CClientDC dc(m_pPlanner);
    HFONT hOldFont = SelectFont(&dc);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    // The row must hold the text with 4 pixels to spare, and the clock icon and the image with 2.
    // With text 13 high and a clock icon 16 high, the height goes from 17 to 18.
    m_nRowHeight = tm.tmHeight + 4;
    CSize szClock = GetClockIconSize();
    if (m_nRowHeight <= szClock.cy + 2)
        m_nRowHeight = szClock.cy + 2;
    CRAZPPlannerManagerCtrl::InitImages();
    CSize szImage = CRAZPPlannerManagerCtrl::GetImageSize();
    if (szImage.cy + 2 >= m_nRowHeight)
        m_nRowHeight = szImage.cy + 2;

    CRect rectClient;
    m_pPlanner->GetClientRect(rectClient);
    // AdjustScrollSizes works with the full client area. The strip for the scroll bar comes off
    // m_rectView afterwards, so HitTestArea reports points over the bar as nowhere.
    m_rectView = rectClient;
    AdjustScrollSizes(&dc, rectClient);
    m_rectView.right -= ::GetSystemMetrics(SM_CXHSCROLL);
    CScrollBar* pBar = m_pPlanner->GetScrollBarCtrl(SB_VERT);
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->SetWindowPos(NULL, m_rectView.right, rectClient.top, rectClient.right - m_rectView.right,
                           rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);

    // The rectangles are rebuilt from nothing at each layout, or old ones would stay ahead of the
    // new in the hit tests. AdjustCaptionFormat comes after AdjustRects because it measures
    // captions against m_DayRects.
    m_DayRects.RemoveAll();
    m_UpRects.RemoveAll();
    m_DownRects.RemoveAll();
    AdjustRects();
    AdjustCaptionFormat(&dc);
    AdjustAppointments();
    if (bRedraw)
        ::RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
}

void CRAZPPlannerView::AdjustScrollBar()
{
    if (m_pPlanner == NULL)
        return;
    CScrollBar* pBar = m_pPlanner->GetScrollBarCtrl(SB_VERT);
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = m_nScrollTotal;
    // Windows lets the thumb go no further than nMax - nPage + 1. With a total of 100 and a page
    // of 10, the last position that can be dragged to is 91.
    si.nPage = m_nScrollPage;
    si.nPos = m_nScrollOffset;
    pBar->SetScrollInfo(&si, TRUE);
    pBar->EnableScrollBar(ESB_ENABLE_BOTH);
    pBar->EnableWindow(TRUE);
}

// Tries the formats in the order GetCaptionFormat gives them and keeps the first whose text fits
// the day rectangles. A format that is too wide for a single day is rejected for the whole view,
// so the captions share one format.
void CRAZPPlannerView::AdjustCaptionFormat(CDC* pDC)
{
    CStringArray arFormats;
    GetCaptionFormat(arFormats);
    int nDays = (int)m_DayRects.GetSize();
    for (INT_PTR f = 0; f < arFormats.GetSize(); f++)
    {
        m_strCaptionFormat = arFormats[f];
        // The last format is taken without measuring, as there is nothing left to fall back on.
        // Without day rectangles there is nothing to measure against, and the first format stays.
        if (f == arFormats.GetSize() - 1 || nDays == 0)
            break;
        BOOL bFits = TRUE;
        for (int i = 0; i < nDays && bFits; i++)
        {
            SYSTEMTIME st;
            (m_DateStart + RAZPDays(i)).GetAsSystemTime(st);
            char sz[261];
            int n = ::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, m_strCaptionFormat, sz, 260);
            // When the date cannot be formatted, the text is made empty, so the buffer is not read
            // uninitialised and the day counts as fitting.
            if (n <= 0)
                sz[0] = 0;
            SIZE size;
            ::GetTextExtentPoint32A(pDC->GetSafeHdc(), sz, (int)strlen(sz), &size);
            // The text needs 6 pixels to spare: a caption 74 pixels wide fits a day of 80 but not
            // one of 79.
            if (m_DayRects[i].Width() < size.cx + 6)
                bFits = FALSE;
        }
        if (bFits)
            break;
    }
}

void CRAZPPlannerView::UpdateToolTips()
{
    // The flag gathers requests, so several changes lead to one posted update. Without a control
    // it stays set for a later call.
    if (m_bUpdateToolTips && m_pPlanner != NULL)
    {
        m_pPlanner->PostUpdateToolTips();
        m_bUpdateToolTips = FALSE;
    }
}

// ---------------------------------------------------------------------------
// Hit tests

int CRAZPPlannerView::HitTest(const CPoint& point) const
{
    int nHit = HitTestArea(point);
    // An appointment is looked for just where the area is plain client or nowhere. Other areas,
    // such as the up and down icons, win over an appointment that lies beneath them.
    if (nHit == RAZP_PLANNER_HIT_NOWHERE || nHit == RAZP_PLANNER_HIT_CLIENT)
    {
        int nApp = HitTestAppointment(point);
        if (nApp != 0)
            return nApp;
    }
    return nHit;
}

int CRAZPPlannerView::HitTestArea(const CPoint& point) const
{
    // A point outside m_rectView is nowhere, even if an icon rectangle would contain it. Up icons
    // are tested before down icons, so they win where the two overlap.
    if (!m_rectView.PtInRect(point))
        return RAZP_PLANNER_HIT_NOWHERE;
    for (INT_PTR i = 0; i < m_UpRects.GetSize(); i++)
        if (m_UpRects[i].PtInRect(point))
            return RAZP_PLANNER_HIT_ICON_UP;
    for (INT_PTR i = 0; i < m_DownRects.GetSize(); i++)
        if (m_DownRects[i].PtInRect(point))
            return RAZP_PLANNER_HIT_ICON_DOWN;
    return RAZP_PLANNER_HIT_CLIENT;
}

int CRAZPPlannerView::HitTestAppointment(const CPoint& point) const
{
    CRAZPAppointment* pApp = const_cast<CRAZPPlannerView*>(this)->GetAppointmentFromPoint(point);
    if (pApp == NULL)
        return 0;
    int nPart = pApp->HitTest(point);
    // The appointment's parts 1 to 6 become hits 8 to 13, clear of the area hits. This is why the
    // mouse handlers test for more than 7, or less than 8. Another part gives 0, meaning no
    // appointment was hit.
    return nPart >= 1 && nPart <= 6 ? nPart + 7 : 0;
}

DROPEFFECT CRAZPPlannerView::HitTestDrag(DWORD dwKeyState, const CPoint& point) const
{
    if (HitTestArea(point) == RAZP_PLANNER_HIT_NOWHERE)
        return DROPEFFECT_NONE;
    return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// ---------------------------------------------------------------------------
// Mouse

BOOL CRAZPPlannerView::OnLButtonDown(UINT nFlags, CPoint point)
{
    int nHit = HitTest(point);
    // The release of a press on a resize edge ends the resize and starts no edit.
    m_bNoEditOnRelease = nHit > 7 && IsResizeHit(nHit);
    if (!(nHit == 1 || nHit == 4 || nHit == 5 || nHit > 7) || m_pPlanner == NULL)
        return TRUE;
    BOOL bRedraw = FALSE;
    // A plain press drops the old selection first, so the toggle further down selects the
    // appointment. With Ctrl or Shift the selection is kept, and a press on a selected appointment
    // takes it out again.
    if ((nFlags & (MK_SHIFT | MK_CONTROL)) == 0)
    {
        bRedraw = m_pPlanner->GetSelectedAppointmentsCount() > 0;
        m_pPlanner->ClearAppointmentSelection(FALSE);
    }
    if (nHit > 7)
    {
        CRAZPAppointment* pApp = GetAppointmentFromPoint(point);
        if (pApp != NULL)
            m_pPlanner->SelectAppointment(pApp, !pApp->IsSelected(), FALSE);
        bRedraw = TRUE;
    }
    CDateTime d = GetDateFromPoint(point);
    CDateTime day = RAZPDayOf(d);
    // If the date is empty or already selected, SetSelection is not called and nothing would
    // repaint. The pending redraw for changed appointments is therefore done here.
    if (RAZPIsEmptyDate(day) || (day == m_Date && d == m_SelStart && d == m_SelEnd))
    {
        if (bRedraw)
            RedrawPlanner();
        return TRUE;
    }
    m_Date = day;
    // Shift stretches the selection from its anchor on an empty area. On an appointment it affects
    // the appointment selection instead, and the date selection becomes the single point.
    if ((nFlags & MK_SHIFT) != 0 && nHit < 8)
        SetSelection(m_SelStart, d, TRUE);
    else
        SetSelection(d, d, TRUE);
    return TRUE;
}

BOOL CRAZPPlannerView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The release that ends a resize by an edge or a double-click starts no edit.
    const BOOL bNoEdit = m_bNoEditOnRelease;
    // The flag is used up by this release, whatever happens next, so it cannot suppress the edit
    // of a later click.
    m_bNoEditOnRelease = FALSE;
    if (bNoEdit || HitTest(point) < 8 || (nFlags & (MK_SHIFT | MK_CONTROL)) != 0 || IsReadOnly())
        return TRUE;
    CRAZPAppointment* pApp = GetAppointmentFromPoint(point);
    if (pApp != NULL && pApp->IsSelected() && pApp->PtInTextRect(point))
    {
        // The edit rectangle is settled from the release point now, while the point is known. The
        // edit itself waits for OnTimer, so that a double-click arriving first can still call it
        // off.
        pApp->UpdateEditRect(point);
        StartEditTimer();
    }
    return TRUE;
}

BOOL CRAZPPlannerView::OnRButtonDown(UINT, CPoint point)
{
    if (HitTest(point) < 8 || m_pPlanner == NULL)
        return TRUE;
    CRAZPAppointment* pApp = GetAppointmentFromPoint(point);
    // A right press on an appointment that is already selected leaves the selection alone, so a
    // selection of several survives. Otherwise the appointment under the pointer becomes the
    // selected one.
    if (pApp == NULL || pApp->IsSelected())
        return TRUE;
    m_pPlanner->ClearAppointmentSelection(FALSE);
    m_pPlanner->SelectAppointment(pApp, TRUE, FALSE);
    CDateTime d = GetDateFromPoint(point);
    CDateTime day = RAZPDayOf(d);
    if (!RAZPIsEmptyDate(day) && (day != m_Date || d != m_SelStart || d != m_SelEnd))
    {
        m_Date = day;
        SetSelection(d, d, TRUE);
    }
    else
    {
        RedrawPlanner();
    }
    return TRUE;
}

BOOL CRAZPPlannerView::OnLButtonDblClk(UINT, CPoint)
{
    // The first release of the double-click may already have started the edit delay, and the
    // second release is still to come. The timer is killed for the one and the flag set for the
    // other.
    KillEditTimer();
    m_bNoEditOnRelease = TRUE;
    return FALSE;
}

BOOL CRAZPPlannerView::OnMouseMove(UINT, CPoint point)
{
    if (!IsCaptured())
        return FALSE;
    int nArea = HitTestArea(point);
    if (nArea == RAZP_PLANNER_HIT_NOWHERE || nArea == RAZP_PLANNER_HIT_CAPTION)
        return FALSE;
    // The area is stored before the date is compared, because IsDragPointUnchanged looks at both.
    // A move to another area on the same date must still be noticed.
    m_nLastHit = nArea;
    CDateTime d = GetDateFromPoint(point);
    // Work is done when the date under the pointer changes, not for each pixel. Repeated moves
    // inside one cell end here, without a sort or a repaint.
    if (RAZPIsEmptyDate(d) || d == m_dtDrag)
        return FALSE;
    m_dtDrag = d;
    // With neither a drag nor a resize under way, the captured mouse is stretching the date
    // selection from its anchor.
    if (!IsDragging() && m_nChangeHit == 0)
    {
        SetSelection(m_SelStart, d, TRUE);
        return TRUE;
    }
    // Deleted meanwhile (a query made again, a program's removal): no change goes on.
    CRAZPAppointment* pChange = ChangeApp();
    if (pChange == NULL)
        return TRUE;
    // The left and right edges work in whole days, so the time of day under the pointer is
    // dropped.
    if (m_nChangeHit == RAZP_PLANNER_HIT_APPOINTMENT_LEFT || m_nChangeHit == RAZP_PLANNER_HIT_APPOINTMENT_RIGHT)
        d = RAZPDayOf(d);
    CDateTime newStart = pChange->GetStart();
    CDateTime newFinish = pChange->GetFinish();
    CDateTime dMinute(d.GetYear(), d.GetMonth(), d.GetDay(), d.GetHour(), d.GetMinute(), 0);
    if (m_nChangeHit == RAZP_PLANNER_HIT_APPOINTMENT_TOP || m_nChangeHit == RAZP_PLANNER_HIT_APPOINTMENT_LEFT)
    {
        if (newStart != d)
            newStart = dMinute;
        // The start is held at the finish, so the interval cannot turn round. Pulling the top edge
        // of a 10:00 to 11:00 appointment down to 12:00 gives a start of 11:00.
        if (newFinish < newStart)
            newStart = newFinish;
    }
    else if (m_nChangeHit == RAZP_PLANNER_HIT_APPOINTMENT_BOTTOM
             || m_nChangeHit == RAZP_PLANNER_HIT_APPOINTMENT_RIGHT)
    {
        CDateTime t = d;
        // A finish in timed appointments is the moment after the last day. With the right edge on
        // the 5th the finish becomes the 6th at 00:00, while an all-day appointment keeps the 5th
        // itself.
        if (m_nChangeHit == RAZP_PLANNER_HIT_APPOINTMENT_RIGHT && !pChange->IsAllDay())
            t += RAZPDays(1);
        // The pointer gives the start of its cell, and the minimum span is added so that the cell
        // is covered. If that span is 30 minutes, the bottom edge over 10:00 gives a finish of
        // 10:30.
        if (m_nChangeHit == RAZP_PLANNER_HIT_APPOINTMENT_BOTTOM)
            t += GetMinimumSpan();
        if (newFinish != t)
            newFinish = CDateTime(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), 0);
        if (newFinish < newStart)
            newFinish = newStart;
    }
    if (newStart != pChange->GetStart() || newFinish != pChange->GetFinish())
    {
        m_bChanged = TRUE;
        // The old state has to be read before SetInterval changes it. Both states matter, because
        // an appointment that becomes or ceases to be multi-day needs the whole layout rather than
        // just new appointment positions.
        BOOL bWasMultiDay = pChange->IsMultiDay();
        pChange->SetInterval(newStart, newFinish);
        XRAZPAppointmentArray* pQuery = GetQueriedAppointments();
        if (pQuery != NULL)
            SortAppointments(*pQuery, (int)pQuery->GetSize());
        if (!bWasMultiDay && !pChange->IsMultiDay())
        {
            AdjustAppointments();
        }
        else
        {
            m_pPlanner->AdjustLayout(FALSE);
            // The full layout may have moved the day rectangles, so the date under the same point
            // is read again. A stale m_dtDrag would make the next move look like a change of date.
            CDateTime dNow = GetDateFromPoint(point);
            if (!RAZPIsEmptyDate(dNow))
                m_dtDrag = dNow;
        }
        RedrawPlanner();
    }
    return TRUE;
}

BOOL CRAZPPlannerView::OnSetCursor(CWnd*, UINT, UINT)
{
    CPoint point;
    // present state: the shape is for where the pointer is now
    ::GetCursorPos(&point);
    HWND hwnd = GetPlannerHwnd();
    if (hwnd != NULL)
        ::ScreenToClient(hwnd, &point);
    int nHit = HitTest(point);
    // Hits up to the down icon set no cursor here, and FALSE tells the caller so. The cases below
    // deal with the appointment parts.
    if (nHit <= RAZP_PLANNER_HIT_ICON_DOWN)
        return FALSE;
    static HCURSOR s_hMove = ::LoadCursor(NULL, IDC_SIZEALL);
    HCURSOR hCursor = NULL;
    if (nHit == RAZP_PLANNER_HIT_APPOINTMENT_LEAD)
        hCursor = s_hMove;
    else if ((nHit == RAZP_PLANNER_HIT_APPOINTMENT_TOP || nHit == RAZP_PLANNER_HIT_APPOINTMENT_BOTTOM)
             && IsResizeHit(nHit))
        hCursor = m_hVResizeCursor;
    else if ((nHit == RAZP_PLANNER_HIT_APPOINTMENT_LEFT || nHit == RAZP_PLANNER_HIT_APPOINTMENT_RIGHT)
             && IsResizeHit(nHit))
        hCursor = m_hHResizeCursor;
    if (hCursor == NULL)
        return FALSE;
    ::SetCursor(hCursor);
    return TRUE;
}

BOOL CRAZPPlannerView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // The view must not scroll under a resize in progress, nor while a popup menu is open.
    if (ChangeApp() != NULL || g_pActivePopupMenu != NULL)
        return FALSE;
    if (m_nScrollTotal > 0)
    {
        // A scroll ends an open in-place edit, whose notices' handlers may
        // destroy the control, and this view with it.
        CRAZPSenderGuard guard(m_pPlanner);
        // One wheel notch is 120, so a zDelta of -240 gives two steps of SB_LINEDOWN. The guard is
        // checked at each step, since the control may go during the first of them.
        int nSteps = abs(zDelta) / 120;
        for (int i = 0; i < nSteps; i++)
            if (!RAZPNotify(guard, [&] { OnVScroll(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, NULL); }))
                return TRUE;
    }
    return TRUE;
}

// Brings the scroll bar, the drop preview and the layout into line with the present scroll state.
// It does not work out a new offset from its arguments, so a caller that scrolls sets
// m_nScrollOffset and the dates first, as OnVScrollWeeks does.
BOOL CRAZPPlannerView::OnVScroll(UINT, UINT, CScrollBar*)
{
    if (!StopEditAppointment())
        return TRUE;
    if (m_pPlanner != NULL)
    {
        CScrollBar* pBar = m_pPlanner->GetScrollBarCtrl(SB_VERT);
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
            pBar->SetScrollPos(m_nScrollOffset, TRUE);
    }
    if (m_arDragAppointments.GetSize() > 0)
    {
        // The preview stays under the drag's point, which the message
        // being handled (the drag loop's) carries.
        CDateTime d = GetDateFromPoint(GetMessageClientPos());
        if (!RAZPIsEmptyDate(d))
        {
            // The preview moves by the distance between the old and the new date under the
            // pointer. If a scroll changes that date from the 3rd to the 10th, the copies move 7
            // days later, and m_dtDrag then becomes the base for the next step.
            CRAZPPlannerManagerCtrl::ShiftAppointments(m_arDragAppointments, RAZPAbsSpan(d, m_dtDrag), d > m_dtDrag);
            m_dtDrag = d;
        }
    }
    AdjustLayout(TRUE);
    return TRUE;
}

BOOL CRAZPPlannerView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    // Without bDoScroll the caller is asking whether the view can scroll, and nothing moves. The
    // vertical code sits in the high byte, as MFC packs it.
    if (!bDoScroll)
        return m_nScrollTotal != 0;
    OnVScroll(HIBYTE(nScrollCode), nPos, NULL);
    return TRUE;
}

// ---------------------------------------------------------------------------
// In-place edit

void CRAZPPlannerView::StartEditTimer()
{
    HWND hwnd = GetPlannerHwnd();
    // A timer already running is left alone. The delay is a third of the double-click time, so a
    // setting of 500 ms gives 166 ms.
    if (hwnd != NULL && m_nEditTimer == 0)
        m_nEditTimer = ::SetTimer(hwnd, RAZP_PLANNER_EDIT_TIMER, ::GetDoubleClickTime() / 3, NULL);
}

void CRAZPPlannerView::KillEditTimer()
{
    if (m_nEditTimer != 0)
    {
        HWND hwnd = GetPlannerHwnd();
        if (hwnd != NULL)
            ::KillTimer(hwnd, RAZP_PLANNER_EDIT_TIMER);
        m_nEditTimer = 0;
    }
}

BOOL CRAZPPlannerView::OnTimer(UINT_PTR nIDEvent)
{
    // KillTimer does not take back a WM_TIMER that is already queued. The test of m_nEditTimer
    // keeps such a late message from opening an edit that was called off.
    if (GetPlannerHwnd() == NULL || nIDEvent != RAZP_PLANNER_EDIT_TIMER || m_nEditTimer == 0)
        return FALSE;
    // The timer is stopped first, which makes it fire once. The selection may have changed during
    // the delay, so the edit opens only if exactly one appointment is selected now.
    KillEditTimer();
    if (m_pPlanner->GetSelectedAppointmentsCount() == 1)
    {
        CRAZPAppointment* pApp = m_pPlanner->GetSelectedAppointments().GetHead();
        if (pApp != NULL && pApp->IsSelected())
            StartEditAppointment(pApp);
    }
    return TRUE;
}

void CRAZPPlannerView::StartEditAppointment(CRAZPAppointment* pApp)
{
    if (pApp == NULL || GetPlannerHwnd() == NULL)
        return;
    // An appointment whose edit rectangle begins above the view is not edited, since the edit box
    // would stick out over the top.
    if (pApp->GetEditRect(CDateTime()).top >= m_rectView.top)
        pApp->StartEdit(m_pPlanner);
}

// Closes the open in-place edits. FALSE means that the guarded call did not come back with the
// control alive, so the caller must return without touching the view. With no edit box in the
// control it succeeds at once.
BOOL CRAZPPlannerView::StopEditAppointment()
{
    HWND hwnd = GetPlannerHwnd();
    if (hwnd == NULL || ::GetDlgItem(hwnd, RAZP_PLANNER_EDIT_ID) == NULL)
        return TRUE;
    // Each EndEdit can have the control re-sort or re-query, or its parent
    // destroy the control: walk a snapshot and end only edits that are still
    // open on appointments still queried.
    CRAZPSenderGuard guard(m_pPlanner);
    XRAZPAppointmentArray arSnapshot;
    arSnapshot.Copy(*GetQueriedAppointments());
    for (INT_PTR i = 0; i < arSnapshot.GetSize(); i++)
    {
        CRAZPAppointment* pApp = arSnapshot[i];
        if (pApp == NULL)
            continue;
        XRAZPAppointmentArray* pQuery = GetQueriedAppointments();
        BOOL bStill = FALSE;
        // The pointer is compared with the current array before it is used. An appointment deleted
        // by an earlier EndEdit is still in the snapshot and must not be dereferenced.
        for (INT_PTR j = 0; pQuery != NULL && j < pQuery->GetSize() && !bStill; j++)
            bStill = pQuery->GetAt(j) == pApp;
        if (bStill && pApp->GetEdit() != NULL && !RAZPNotify(guard, [&] { pApp->EndEdit(FALSE); }))
            return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Change operations

int CRAZPPlannerView::BeginChangeOperation()
{
    return BeginChangeOperation(GetMessageClientPos());
}

int CRAZPPlannerView::BeginChangeOperation(const CPoint& point)
{
    m_bInChange = TRUE;
    // The hit at the press is kept for CanDragAppointment, which must judge by where the press
    // began.
    m_nPressHit = HitTestAppointment(point);
    m_dtDragStart = m_dtDrag = GetDateFromPoint(point);
    m_nPreviewChanged = 0;
    SetChangeApp(NULL);
    m_bChanged = FALSE;
    int nHit = HitTest(point);
    // A press on a resize edge makes the appointment the one being changed. Another press records
    // the date and the areas, and OnMouseMove then finds no appointment to change.
    if (IsResizeHit(nHit))
    {
        CRAZPAppointment* pChange = GetAppointmentFromPoint(point);
        SetChangeApp(pChange);
        if (pChange != NULL)
        {
            m_nChangeHit = nHit;
            m_ChangeTimes.RemoveAll();
            // Entries 0 and 1 hold the original start and finish. EndChangeOperation compares
            // against them, and CancelChangeOperation puts them back.
            m_ChangeTimes.Add(0, new CRAZPAppointmentProperty(pChange->GetStart().GetAsOleDateTime()));
            m_ChangeTimes.Add(1, new CRAZPAppointmentProperty(pChange->GetFinish().GetAsOleDateTime()));
            // The start as it was filed is kept apart, because the resize may change the
            // appointment's own start before UpdateAppointment needs the old one.
            m_dtChangeFiled = pChange->GetStart();
        }
    }
    m_nStartHit = m_nLastHit = HitTestArea(point);
    return m_nStartHit;
}

namespace {

CDateTime TimeOf(const CRAZPAppointmentPropertyList& list, DWORD dwID)
{
    CRAZPAppointmentProperty* pProp = dynamic_cast<CRAZPAppointmentProperty*>(list.Get(dwID));
    // A missing entry, or one of another type, gives an empty date. EndChangeOperation can
    // therefore read the list even when no resize was begun.
    return pProp != NULL ? CDateTime(pProp->GetDateTime()) : CDateTime();
}

}  // namespace

void CRAZPPlannerView::EndChangeOperation()
{
    m_dtDragStart = m_dtDrag = CDateTime();
    m_nPreviewChanged = 0;
    m_nStartHit = m_nLastHit = 0;
    m_nPressHit = 0;
    m_bInChange = FALSE;
    // The change is over before the parent hears of it.
    CRAZPAppointment* pApp = m_bChanged ? ChangeApp() : NULL;
    // The values needed later are copied to locals, because the members are cleared before the
    // handlers run. A handler that starts or ends another operation then finds a clean state.
    const CDateTime dtFiled = m_dtChangeFiled;
    const CDateTime dtOldStart = TimeOf(m_ChangeTimes, 0), dtOldFinish = TimeOf(m_ChangeTimes, 1);
    SetChangeApp(NULL);
    m_nChangeHit = 0;
    m_dtChangeFiled = CDateTime();
    m_bChanged = FALSE;
    m_ChangeTimes.RemoveAll();
    if (pApp == NULL)
        return;
    // An edge dragged out and back again leaves the times as they were, and the parent is not
    // asked to update anything.
    if (pApp->GetStart() != dtOldStart || pApp->GetFinish() != dtOldFinish)
    {
        // A changed occurrence of a series becomes an exception to it. The former flag is kept so
        // that a refusal can restore it.
        BOOL bException = pApp->IsRecurrenceException();
        if (pApp->IsRecurrenceClone())
            pApp->SetRecurrenceException(TRUE);
        // The parent's handlers may destroy the control (and this view) or
        // delete the appointment.
        CRAZPSenderGuard guardCtrl(m_pPlanner);
        // Two guards tell two losses apart. This one also watches the appointment, while guardCtrl
        // watches the control alone. If just the appointment is gone, the view still finishes its
        // layout and redraw.
        CRAZPSenderGuard guard(m_pPlanner, pApp->LiveMark());
        BOOL bUpdated = FALSE;
        if (!RAZPNotify(guard, [&] {
                bUpdated = m_pPlanner != NULL && m_pPlanner->UpdateAppointment(pApp, dtFiled, FALSE, FALSE);
            }))
        {
            if (!guardCtrl.Lived())
                return;
            pApp = NULL;
        }
        // The parent's answers may have removed the appointment.
        if (pApp != NULL && m_pPlanner != NULL && !IsQueried(pApp))
            pApp = NULL;
        if (pApp != NULL && !bUpdated)
        {
            pApp->SetRecurrenceException(bException);
            // Refused: the change comes back as a cancelled one, for the
            // view's own cancel (a derived view's included) to undo.
            SetChangeApp(pApp);
            m_bChanged = TRUE;
            m_ChangeTimes.Add(0, new CRAZPAppointmentProperty(dtOldStart.GetAsOleDateTime()));
            m_ChangeTimes.Add(1, new CRAZPAppointmentProperty(dtOldFinish.GetAsOleDateTime()));
            const BOOL bLived = RAZPNotify(guardCtrl, [&] { CancelChangeOperation(); });
            if (!bLived)
                return;
            SetChangeApp(NULL);
            m_bChanged = FALSE;
            m_ChangeTimes.RemoveAll();
            // The cancel may have run handlers too. IsQueried compares pointers without reading
            // through them, so it can be asked about an appointment that has been deleted.
            if (!IsQueried(pApp))
                pApp = NULL;
        }
    }
    if (pApp != NULL)
    {
        CDateTime s = pApp->GetStart(), f = pApp->GetFinish();
        // The selection takes in the appointment's time but not the moment it finishes: 10:00 to
        // 11:00 selects 10:00:00 to 10:59:59. An appointment of no length is first widened by the
        // minimum span, or the end would fall before the start.
        if (s == f)
            f += GetMinimumSpan();
        f -= CDateTimeSpan(0, 0, 0, 1);
        SetSelection(s, f, FALSE);
    }
    AdjustAppointments();
    RedrawPlanner();
    if (m_pPlanner != NULL)
        m_pPlanner->UpdateCalendarsState();
}

BOOL CRAZPPlannerView::IsQueried(const CRAZPAppointment* pApp) const
{
    const XRAZPAppointmentArray* pQuery = GetQueriedAppointments();
    for (INT_PTR i = 0; pQuery != NULL && i < pQuery->GetSize(); i++)
        if (pQuery->GetAt(i) == pApp)
            return TRUE;
    return FALSE;
}

// Puts the original times back but leaves the change state as it is. Clearing that state is the
// work of EndChangeOperation.
void CRAZPPlannerView::CancelChangeOperation()
{
    CRAZPAppointment* pChange = ChangeApp();
    if (pChange != NULL && m_bChanged)
        pChange->SetInterval(TimeOf(m_ChangeTimes, 0), TimeOf(m_ChangeTimes, 1));
}

BOOL CRAZPPlannerView::IsDragPointUnchanged() const
{
    // Both the date and the area must match. The same date in another area counts as a move.
    return m_dtDrag == m_dtDragStart && m_nLastHit == m_nStartHit;
}

BOOL CRAZPPlannerView::CanDragAppointment() const
{
    // During a change operation the hit where it began counts, not where the cursor is now.
    int nHit = ChangeApp() != NULL ? m_nChangeHit : m_bInChange ? m_nPressHit : HitTestAppointment(GetMessageClientPos());
    // A resize edge does not start a drag, since the press there already belongs to the resize.
    return nHit >= RAZP_PLANNER_HIT_APPOINTMENT && !IsResizeHit(nHit);
}

// ---------------------------------------------------------------------------
// Drop preview

void CRAZPPlannerView::ResetDropStorage()
{
    // The occurrences made for the preview go before the storage and the array are emptied. The
    // storage object itself is kept and reused, and ClearDropPreview deletes it.
    DeletePreviewOccurrences();
    if (m_pDragAppointments != NULL)
        m_pDragAppointments->RemoveAll();
    else
        m_pDragAppointments = static_cast<CRAZPAppointmentBaseStorage*>(
            RUNTIME_CLASS(CRAZPAppointmentStorage)->CreateObject());
    m_arDragAppointments.RemoveAll();
}

void RAZPFitToDropArea(CRAZPAppointment* pApp, BOOL bAllDayArea, const CDateTime& date)
{
    const bool bLong = RAZPIsLongAppointment(pApp) != FALSE;
    // An appointment that already suits the area keeps its times. Otherwise the all-day flag is
    // switched and the interval shrinks to the drop date: a three-day appointment dropped among
    // the hours starts and finishes at that date.
    if (bLong == (bAllDayArea != FALSE))
        return;
    pApp->SetAllDay(bLong ? FALSE : TRUE);
    pApp->SetInterval(date, date);
}

BOOL CRAZPPlannerView::ReadDropAppointments(COleDataObject* pDataObject, XRAZPAppointmentArray& arApps, BOOL* pbNoData)
{
    if (pbNoData != NULL)
        *pbNoData = FALSE;
    if (m_pPlanner == NULL)
        return FALSE;
    CFile* pFile = CRAZPPlannerManagerCtrl::GetAppointmentFile(pDataObject);
    if (pFile == NULL)
    {
        // Tells missing data apart from data that could not be read. OnDragOver refuses the drop
        // in the first case.
        if (pbNoData != NULL)
            *pbNoData = TRUE;
        return FALSE;
    }
    // When this control is the drag's source, no date is passed and the appointments are shifted
    // by the drag distance below. Picked up on the 3rd and now over the 5th, they move 2 days
    // later and keep their distances from one another. From another source, the drag date is
    // passed instead.
    BOOL bRead = CRAZPPlannerManagerCtrl::ReadAppointmentsFromFile(pFile, arApps, m_pPlanner->GetType(),
                                                                   IsDragging() ? CDateTime() : m_dtDrag);
    delete pFile;
    if (bRead && IsDragging())
        CRAZPPlannerManagerCtrl::ShiftAppointments(arApps, RAZPAbsSpan(m_dtDrag, m_dtDragStart),
                                                   m_dtDrag > m_dtDragStart);
    return bRead;
}

DROPEFFECT CRAZPPlannerView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    DROPEFFECT effect = HitTestDrag(dwKeyState, point);
    DROPEFFECT old = GetDropEffect();
    m_nPreviewChanged = 0;
    BOOL bMoved = FALSE;
    if (effect != DROPEFFECT_NONE)
    {
        CDateTime d = GetDateFromPoint(point);
        if (!RAZPIsEmptyDate(d) && d != m_dtDrag)
        {
            m_dtDrag = d;
            bMoved = TRUE;
        }
    }
    // With the same effect and the same date the preview is still right, so the data is not read
    // again for each mouse move.
    if (effect == old && !bMoved)
        return effect;
    ResetDropStorage();
    if (effect == DROPEFFECT_NONE)
    {
        // The flag reports an emptied preview as well as a refilled one, since the old one has to
        // disappear from the screen.
        m_nPreviewChanged = 1;
        return DROPEFFECT_NONE;
    }
    XRAZPAppointmentArray arApps;
    BOOL bNoData = FALSE;
    if (ReadDropAppointments(pDataObject, arApps, &bNoData))
        FillDropStorage(arApps);
    else if (bNoData)
        return DROPEFFECT_NONE;  // nothing of ours is dragged
    m_nPreviewChanged = 1;
    return effect;
}

DROPEFFECT CRAZPPlannerView::OnDragScroll(DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void CRAZPPlannerView::ClearDropPreview()
{
    DeletePreviewOccurrences();
    m_arDragAppointments.RemoveAll();
    delete m_pDragAppointments;
    m_pDragAppointments = NULL;
}

void CRAZPPlannerView::FillDropStorage(XRAZPAppointmentArray& arApps)
{
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
    {
        CRAZPAppointment* pApp = arApps[i];
        pApp->SetSelected(TRUE);
        // An occurrence whose series is in the storage is consumed by it.
        BOOL bConsumed = pApp->IsRecurrenceClone() && m_pDragAppointments->GetRecurrence(pApp->GetRecurrenceID()) != NULL;
        // A refused appointment is deleted here unless the storage has filed it after all. Its
        // entry is set to NULL in both cases, as is a consumed one, so arApps keeps just the
        // pointers the check below may match.
        if (!m_pDragAppointments->Add(pApp))
        {
            if (!m_pDragAppointments->IsFiled(pApp))
                delete pApp;
            arApps[i] = NULL;
        }
        else if (bConsumed)
        {
            arApps[i] = NULL;
        }
    }
    // The query returns the filed appointments together with occurrences it makes for the visible
    // dates. The two kinds have different owners and are separated below.
    m_pDragAppointments->Query(m_arDragAppointments, m_DateStart, m_DateEnd);
    // Occurrences made by the query belong to the view.
    for (INT_PTR i = 0; i < m_arDragAppointments.GetSize(); i++)
    {
        CRAZPAppointment* pApp = m_arDragAppointments[i];
        BOOL bFiled = FALSE;
        for (INT_PTR j = 0; j < arApps.GetSize() && !bFiled; j++)
            bFiled = arApps[j] == pApp;
        // A pointer that is not in arApps was made by the query. The view records it here, and
        // DeletePreviewOccurrences frees it before the next preview.
        if (!bFiled)
            m_arPreviewOwned.Add(pApp);
    }
}

void CRAZPPlannerView::DeletePreviewOccurrences()
{
    for (INT_PTR i = 0; i < m_arPreviewOwned.GetSize(); i++)
        delete m_arPreviewOwned[i];
    m_arPreviewOwned.RemoveAll();
}

// ---------------------------------------------------------------------------
// Shared by the week and month views

void CRAZPPlannerView::SetSelectionWholeDays(const CDateTime& start, const CDateTime& end, BOOL bRedraw)
{
    CDateTime s = start, e = end;
    // The day at each end is covered whole, in either direction. From the 5th back to the 3rd, the
    // start moves to the end of the 5th and the end to the beginning of the 3rd, so the anchor's
    // day stays inside.
    if (s < e || IsSameDay(s, e))
    {
        s = RAZPDayOf(s);
        e = RAZPDayOf(e) + RAZPDayRest();
    }
    else
    {
        s = RAZPDayOf(s) + RAZPDayRest();
        e = RAZPDayOf(e);
    }
    // The qualified name goes straight to the base version, so an override of SetSelection that
    // calls this function does not call itself again.
    CRAZPPlannerView::SetSelection(s, e, bRedraw);
}

BOOL CRAZPPlannerView::OnVScrollWeeks(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Codes beyond SB_BOTTOM, such as SB_ENDSCROLL, carry no movement.
    if (nSBCode > SB_BOTTOM)
        return FALSE;
    int nNew = NewScrollPosition(nSBCode, nPos);
    int nOld = m_nScrollOffset;
    m_nScrollOffset = nNew;
    if (nNew == nOld)
        return FALSE;
    // One scroll position is one week: going from 10 to 12 shifts the view by 14 days. The span is
    // made positive because the branches below add or subtract it.
    LONGLONG nDays = (LONGLONG)(nNew - nOld) * 7;
    CDateTimeSpan shift = RAZPDays(nDays < 0 ? -nDays : nDays);
    if (nDays > 0)
    {
        // The view's dates move before the selection does, because SetSelection clamps to them. In
        // the other order the shifted selection would be cut off at the old range.
        m_Date += shift;
        m_DateStart += shift;
        m_DateEnd += shift;
        SetSelection(m_SelStart + shift, m_SelEnd + shift, TRUE);
    }
    else
    {
        m_Date -= shift;
        m_DateStart -= shift;
        m_DateEnd -= shift;
        SetSelection(m_SelStart - shift, m_SelEnd - shift, TRUE);
    }
    // The appointments are fetched for the new dates before the base OnVScroll lays them out. If
    // the query fails, the view may be gone and the layout is skipped.
    if (!QueryAppointments())
        return TRUE;
    return CRAZPPlannerView::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CRAZPPlannerView::AddCellDownIcon(BYTE nFlags, const CRect& rectDay)
{
    if (nFlags == 0 || m_pPlanner == NULL)
        return;
    CSize size = m_pPlanner->GetUpDownIconSize();
    // The icon sits in the day's bottom right corner: a day ending at 200, 100 with an icon of 16
    // by 10 gives 184, 90 to 200, 100. HitTestArea reads these rectangles.
    CRect rect(rectDay.right - size.cx, rectDay.bottom - size.cy, rectDay.right, rectDay.bottom);
    m_DownRects.Add(rect);
}

int CRAZPPlannerView::NewScrollPosition(UINT nSBCode, UINT nPos) const
{
    switch (nSBCode)
    {
    case SB_LINEUP: return m_nScrollOffset - 1;
    case SB_LINEDOWN: return m_nScrollOffset + 1;
    case SB_PAGEUP: return m_nScrollOffset - m_nScrollPage;
    case SB_PAGEDOWN: return m_nScrollOffset + m_nScrollPage;
    case SB_THUMBPOSITION:
    // Thumb codes carry an absolute position in nPos. The line and page codes are relative to the
    // present offset.
    case SB_THUMBTRACK: return (int)nPos;
    case SB_TOP: return 0;
    case SB_BOTTOM: return m_nScrollTotal;
    }
    return m_nScrollOffset;
}

BOOL CRAZPPlannerView::MoveCellSelection(const CDateTime& c, BOOL bShift)
{
    BOOL bScrolled = FALSE;
    // A scroll ends an open in-place edit, whose notices' handlers may
    // destroy the control, and this view with it.
    CRAZPSenderGuard guard(m_pPlanner);
    if (c < m_DateStart)
    {
        if (!RAZPNotify(guard, [&] { OnVScroll(SB_LINEUP, 0, NULL); }))
            return TRUE;
        bScrolled = TRUE;
    }
    else if (c >= m_DateStart + RAZPDays(GetViewDuration()))
    {
        if (!RAZPNotify(guard, [&] { OnVScroll(SB_LINEDOWN, 0, NULL); }))
            return TRUE;
        bScrolled = TRUE;
    }
    // After a scroll the selection restarts at c even with Shift held, because the scroll may have
    // shifted the old anchor along with the dates.
    if (!bShift || bScrolled)
    {
        m_Date = c;
        SetSelection(c, c, TRUE);
    }
    else
    {
        SetSelection(m_SelStart, c, TRUE);
        // When stretching with Shift, the current date follows a move to an earlier cell and stays
        // put on a move to a later one.
        if (c <= m_Date)
            m_Date = c;
    }
    return TRUE;
}
