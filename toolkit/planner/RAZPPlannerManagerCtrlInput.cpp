// The planner control's input: mouse capture, clicks, keys, the selection of
// appointments, the transfer data and the clipboard.
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPPlannerViewDay.h"
#include "../../res/toolkit/planner_ids.h"
#include "RAZPLocalResource.h"
#include "RAZPObjectReader.h"
#include "RAZPGlobalData.h"
#include "RAZPNotify.h"
#include <windowsx.h>

// ---------------------------------------------------------------------------
// Selection of appointments

void CRAZPPlannerManagerCtrl::SelectAppointment(CRAZPAppointment* pApp, BOOL bSelect, BOOL bRedraw)
{
    // The list holds plain pointers and owns nothing, and the code dereferences them later, so an
    // appointment must leave the selection before it is deleted.
    if (pApp == NULL)
        return;
    INT_PTR nOld = m_lsSelectedApps.GetCount();
    // The search keeps each appointment in the list at most once and its selected flag in step
    // with the list: selecting twice or deselecting one that is not listed changes nothing.
    POSITION pos = m_lsSelectedApps.Find(pApp);
    if (bSelect && pos == NULL)
    {
        pApp->SetSelected(TRUE);
        m_lsSelectedApps.AddTail(pApp);
    }
    else if (!bSelect && pos != NULL)
    {
        pApp->SetSelected(FALSE);
        m_lsSelectedApps.RemoveAt(pos);
    }
    // The count differs only when something was added or removed, so a call without effect does
    // not repaint.
    if (bRedraw && nOld != m_lsSelectedApps.GetCount() && m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Resets the flag on each listed appointment before emptying the list. The flags live in the
// appointments, so dropping the pointers alone would leave them marked as selected.
void CRAZPPlannerManagerCtrl::ClearAppointmentSelection(BOOL bRedraw)
{
    BOOL bWasEmpty = m_lsSelectedApps.IsEmpty();
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos != NULL;)
    {
        CRAZPAppointment* pApp = m_lsSelectedApps.GetNext(pos);
        if (pApp != NULL)
            pApp->SetSelected(FALSE);
    }
    m_lsSelectedApps.RemoveAll();
    if (bRedraw && !bWasEmpty && m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CRAZPPlannerManagerCtrl::RestoreAppointmentSelection(const CList<CRAZPAppointment*, CRAZPAppointment*>& lst,
                                                          BOOL bRedraw)
{
    // The old selection goes first, so lst must be a copy and not the control's own list, which is
    // emptied here.
    ClearAppointmentSelection(FALSE);
    // The walk goes over the queried appointments and only looks their pointers up in lst, never
    // dereferencing what lst holds. A pointer whose appointment has left the query is simply
    // skipped.
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
        if (m_arQueryApps[i] != NULL && lst.Find(m_arQueryApps[i]) != NULL)
            SelectAppointment(m_arQueryApps[i], TRUE, FALSE);
    if (bRedraw && !m_lsSelectedApps.IsEmpty() && m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---------------------------------------------------------------------------
// Mouse capture

void CRAZPPlannerManagerCtrl::StartCapture(CPoint point)
{
    // A second press while captured keeps the first press point and the change already begun.
    if (m_bCaptured)
        return;
    // Where the button went down, not where the cursor is now: it may be far
    // on when a busy thread gets to the press, or when an in-place edit hands
    // on a press it held until the mouse moved.
    m_ptCaptureStart = m_ptCaptureCurrent = point;
    // Pairs with EndChangeOperation in StopCapture. The early return above and the one in
    // StopCapture keep the two calls matched.
    m_pCurrentView->BeginChangeOperation(point);
    HWND hPrev = ::SetCapture(m_hWnd);
    // Remembers another window's capture so that StopCapture can hand it back. The control itself
    // is not recorded, or it would capture the mouse again right after releasing it.
    m_hWndPrevCapture = hPrev != m_hWnd ? hPrev : NULL;
    m_bCaptured = TRUE;
}

void CRAZPPlannerManagerCtrl::StopCapture()
{
    if (!m_bCaptured)
        return;
    // Cleared before the release and the view's notices, so that a nested call from either returns
    // at the check above and the change ends once.
    m_bCaptured = FALSE;
    ::ReleaseCapture();
    if (m_hWndPrevCapture != NULL)
    {
        // The earlier owner may have been destroyed during the capture, so its handle is tested
        // before use.
        if (::IsWindow(m_hWndPrevCapture))
            ::SetCapture(m_hWndPrevCapture);
        m_hWndPrevCapture = NULL;
    }
    m_ptCaptureStart = m_ptCaptureCurrent = CPoint(0, 0);
    // Last: the parent hears of the change, and callers watch this control.
    m_pCurrentView->EndChangeOperation();
}

LRESULT CRAZPPlannerManagerCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // While the mouse is captured, this sees messages before the message map does and ends the
    // capture on Escape, Cancel or another mouse button. The message then still takes its normal
    // way, as long as the control exists.
    if (m_bCaptured)
    {
        // Ending the capture ends the view's change, which the parent hears
        // of; its handler may destroy this control.
        CRAZPSenderGuard guard(this);
        if (message == WM_KEYDOWN && (wParam == VK_ESCAPE || wParam == VK_CANCEL))
        {
            // During a drag the view's change is not cancelled here and only OnCancelMode runs.
            // Otherwise the cancel must come before OnCancelMode, because StopCapture there ends
            // the change. RAZPNotify gives FALSE when the control has gone, which also skips
            // OnCancelMode.
            if (m_bDragging || RAZPNotify(guard, [&] { m_pCurrentView->CancelChangeOperation(); }))
                OnCancelMode();
        }
        else if (message >= 0x203 && message <= 0x20D)
        {
            OnCancelMode();
        }
        if (!guard.Lived())
            return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CRAZPPlannerManagerCtrl::OnCancelMode()
{
    // Ends the drag first and the capture second. StopCapture may reach the parent's handlers, so
    // the base class is called only if the control is still there.
    CRAZPSenderGuard guard(this);
    StopDragDrop();
    StopCapture();
    if (guard.Lived())
        CWnd::OnCancelMode();
}

CRect CRAZPPlannerManagerCtrl::GetDragStartRect() const
{
    const CSize sizeDrag = RAZPGetDragThreshold();
    CRect rect(m_ptCaptureStart, sizeDrag);
    // Centres the rectangle on the press point. With a threshold of 4 by 4 and a press at (100,
    // 50) it covers 98 to 102 across and 48 to 52 down.
    rect.OffsetRect(-sizeDrag.cx / 2, -sizeDrag.cy / 2);
    return rect;
}

BOOL CRAZPPlannerManagerCtrl::IsDragStart() const
{
    // With no appointment selected, a captured move is a selection of time and not a drag, and
    // OnLButtonUp then reports the interval.
    if (m_bDragging || m_pCurrentView == NULL || !m_pCurrentView->CanDragAppointment() || m_lsSelectedApps.IsEmpty())
        return FALSE;
    // PtInRect leaves out the right and bottom edges: for a rectangle from 98 to 102, x = 98 is
    // still inside while x = 102 starts the drag.
    return !GetDragStartRect().PtInRect(m_ptCaptureCurrent);
}

// ---------------------------------------------------------------------------
// Mouse and keys

void CRAZPPlannerManagerCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The focus ends an open in-place edit, which the parent hears of; the
    // parent's handlers may destroy this control.
    CRAZPSenderGuard guard(this);
    SetFocus();
    if (!guard.Lived())
        return;
    int nHit = m_pCurrentView->HitTest(point);
    if (nHit == RAZP_PLANNER_HIT_ICON_UP || nHit == RAZP_PLANNER_HIT_ICON_DOWN)
    {
        LRESULT lReply = 0;
        // A reply other than 0 means the parent has dealt with the icon click, and the control
        // does nothing more with the press.
        if (!NotifyParent(guard, RAZP_PLANNER_ICONUPDOWN_CLICK, nHit, 0, &lReply) || lReply != 0)
            return;
        // In the week and month types the down icon opens the day under the cursor in the day
        // view. Any other icon click goes on as a normal press below.
        if (nHit == RAZP_PLANNER_HIT_ICON_DOWN && (m_Type == RAZP_PLANNER_TYPE_WEEK || m_Type == RAZP_PLANNER_TYPE_MONTH))
        {
            // Painting is off while type and date both change, so the user sees one repaint. The
            // returns before it is turned on again are taken only when the control is gone, so a
            // living window is not left without painting.
            if (!RAZPSendNotice(guard, m_hWnd, WM_SETREDRAW, FALSE, 0))
                return;
            // Read before SetType, which makes another view current; the point only has a meaning
            // in the layout that was clicked.
            CDateTime d = m_pCurrentView->GetDateFromPoint(point);
            SetType(RAZP_PLANNER_TYPE_DAY, FALSE);
            if (!guard.Lived())
                return;
            if (!RAZPIsEmptyDate(d) && d != m_pCurrentView->GetDate())
            {
                SetDate(d, TRUE);
                if (!guard.Lived())
                    return;
            }
            if (!RAZPSendNotice(guard, m_hWnd, WM_SETREDRAW, TRUE, 0))
                return;
            // Turning WM_SETREDRAW back on does not repaint by itself, so the window and its
            // children are invalidated here.
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            UpdateWindow();
            return;
        }
    }
    CDateTime dtOld = m_pCurrentView->GetDate();
    BOOL bCapture = FALSE;
    // The view decides by its result whether the press starts a capture. The result comes back
    // through bCapture because RAZPNotify itself returns whether the control survived.
    if (!RAZPNotify(guard, [&] { bCapture = m_pCurrentView->OnLButtonDown(nFlags, point); }))
        return;
    if (bCapture)
        StartCapture(point);
    else
        CWnd::OnLButtonDown(nFlags, point);
    // The press may have moved the view to another day. The comparison with the date taken before
    // it keeps the notice to real changes.
    if (m_pCurrentView->GetDate() != dtOld)
        NotifyDateChanged();
}

void CRAZPPlannerManagerCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The flag and both dates are read before StopCapture, which clears the flag and ends the
    // view's change.
    BOOL bCaptured = m_bCaptured;
    CDateTime A = m_pCurrentView->GetDragStartDate(), B = m_pCurrentView->GetDragDate();
    // The view's change ends with the parent's notices; their handlers may
    // destroy this control.
    CRAZPSenderGuard guard(this);
    StopDragDrop();
    StopCapture();
    if (!guard.Lived())
        return;
    BOOL bHandled = FALSE;
    if (!RAZPNotify(guard, [&] { bHandled = m_pCurrentView->OnLButtonUp(nFlags, point); }))
        return;
    if (!bHandled)
        CWnd::OnLButtonUp(nFlags, point);
    // Only a captured drag across different times with no appointment selected counts as choosing
    // an interval; a plain click leaves A equal to B and reports nothing.
    if (bCaptured && A != B && m_lsSelectedApps.IsEmpty())
    {
        // Dragging upwards or backwards gives the later time first, so the two are swapped to keep
        // start before finish.
        if (B < A)
        {
            CDateTime t = A;
            A = B;
            B = t;
        }
        // On the time grid the later end moves on by one minimum span. With a span of 30 minutes,
        // a drag between 9:00 and 10:00 is reported as 9:00 to 10:30. Week and month pass the two
        // dates as they are.
        if (m_Type == RAZP_PLANNER_TYPE_DAY || m_Type == RAZP_PLANNER_TYPE_WORK_WEEK)
            B += m_pCurrentView->GetMinimumSpan();
        if (!RAZPNotify(guard, [&] { OnSelectTimeInterval(A, B); }))
            return;
    }
}

void CRAZPPlannerManagerCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bCaptured)
    {
        m_ptCaptureCurrent = point;
        // The drag begins on the first move that leaves the threshold rectangle with the left
        // button still down. IsDragStart reads the current point, so that is stored first.
        if ((nFlags & MK_LBUTTON) != 0 && IsDragStart())
        {
            // Drops during the drag notify the parent, whose handlers may
            // destroy this control.
            CRAZPSenderGuard guard(this);
            StartDragDrop();
            if (!guard.Lived())
                return;
        }
    }
    if (!m_pCurrentView->OnMouseMove(nFlags, point))
        CWnd::OnMouseMove(nFlags, point);
}

void CRAZPPlannerManagerCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    CRAZPSenderGuard guard(this);
    // As with the left button, taking the focus can end an in-place edit and reach the parent,
    // hence the check before the view is used.
    SetFocus();
    if (!guard.Lived())
        return;
    if (!m_pCurrentView->OnRButtonDown(nFlags, point))
        CWnd::OnRButtonDown(nFlags, point);
}

void CRAZPPlannerManagerCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CRAZPSenderGuard guard(this);
    BOOL bHandled = FALSE;
    if (!RAZPNotify(guard, [&] { bHandled = m_pCurrentView->OnLButtonDblClk(nFlags, point); }))
        return;
    if (!bHandled)
        CWnd::OnLButtonDblClk(nFlags, point);
    // The parent gets the double click whether or not the view handled it.
    NotifyParent(guard, RAZP_PLANNER_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y));
}

BOOL CRAZPPlannerManagerCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CRAZPSenderGuard guard(this);
    BOOL bSet = FALSE;
    // TRUE is also returned when the control has gone, which stops the processing of the message
    // before the base class touches it.
    if (!RAZPNotify(guard, [&] { bSet = m_pCurrentView->OnSetCursor(pWnd, nHitTest, message); }) || bSet)
        return TRUE;
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CRAZPPlannerManagerCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (!m_pCurrentView->OnTimer(nIDEvent))
        CWnd::OnTimer(nIDEvent);
}

BOOL CRAZPPlannerManagerCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Ending an open in-place edit notifies the parent.
    CRAZPSenderGuard guard(this);
    // The edit is closed before the view scrolls. The date is read after that, so the comparison
    // below sees only what the wheel changed.
    m_pCurrentView->StopEditAppointment();
    if (!guard.Lived())
        return TRUE;
    CDateTime dtOld = m_pCurrentView->GetDate();
    BOOL bHandled = FALSE;
    if (!RAZPNotify(guard, [&] { bHandled = m_pCurrentView->OnMouseWheel(nFlags, zDelta, pt); }))
        return TRUE;
    // A date change from scrolling is reported only in the week and month types; in the day types
    // the wheel sends no date notice.
    if ((m_Type == RAZP_PLANNER_TYPE_WEEK || m_Type == RAZP_PLANNER_TYPE_MONTH) && bHandled
        && m_pCurrentView->GetDate() != dtOld)
        NotifyDateChanged();
    return bHandled;
}

void CRAZPPlannerManagerCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CDateTime dtOld = m_pCurrentView->GetDate();
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { m_pCurrentView->OnVScroll(nSBCode, nPos, pScrollBar); }))
        return;
    if ((m_Type == RAZP_PLANNER_TYPE_WEEK || m_Type == RAZP_PLANNER_TYPE_MONTH) && m_pCurrentView->GetDate() != dtOld)
        NotifyDateChanged();
}

void CRAZPPlannerManagerCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CDateTime dtOld = m_pCurrentView->GetDate();
    // The view's keys may end an in-place edit or move the view, which the
    // parent hears of; its handlers may destroy this control.
    CRAZPSenderGuard guard(this);
    BOOL bHandled = FALSE;
    if (!RAZPNotify(guard, [&] { bHandled = m_pCurrentView->OnKeyDown(nChar, nRepCnt, nFlags); }))
        return;
    if (!bHandled)
    {
        // Tab walks the queried appointments in their order. With A, B and C, repeated presses
        // select A, B, C, then nothing, then A again.
        if (nChar == VK_TAB && m_arQueryApps.GetSize() > 0)
        {
            CRAZPAppointment* pNext = NULL;
            if (m_lsSelectedApps.GetCount() > 1)
            {
                // From a multiple selection Tab keeps just the appointment selected last.
                pNext = m_lsSelectedApps.GetTail();
                ClearAppointmentSelection(FALSE);
            }
            else if (m_lsSelectedApps.GetCount() == 1)
            {
                CRAZPAppointment* pSel = m_lsSelectedApps.GetHead();
                // The next entry that is not NULL after the selected one is taken. If the selected
                // one is the last, or is no longer in the query, pNext stays NULL and the
                // selection ends empty.
                for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
                {
                    if (m_arQueryApps[i] != pSel)
                        continue;
                    for (INT_PTR j = i + 1; j < m_arQueryApps.GetSize() && pNext == NULL; j++)
                        pNext = m_arQueryApps[j];
                    break;
                }
                // Repaints here only if nothing follows; otherwise SelectAppointment below paints
                // both changes at once.
                ClearAppointmentSelection(pNext == NULL);
            }
            else
            {
                for (INT_PTR i = 0; i < m_arQueryApps.GetSize() && pNext == NULL; i++)
                    pNext = m_arQueryApps[i];
            }
            if (pNext != NULL)
                SelectAppointment(pNext, TRUE, TRUE);
        }
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    // The date notice goes out before the key notice. FALSE means its handlers destroyed the
    // control, so the key is not reported.
    if (m_pCurrentView->GetDate() != dtOld && !NotifyDateChanged())
        return;
    NotifyParent(guard, RAZP_PLANNER_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

// ---------------------------------------------------------------------------
// Transfer data

void CRAZPPlannerManagerCtrl::DeleteAppointments(XRAZPAppointmentArray& arApps)
{
    // NULL slots are allowed, as deleting NULL does nothing. PasteFromFile relies on this for
    // appointments it has already handed over.
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        delete arApps[i];
    arApps.RemoveAll();
}

BOOL CRAZPPlannerManagerCtrl::WriteAppointments(CArchive& ar, const XRAZPAppointmentArray& arApps)
{
    try
    {
        // The reader expects exactly as many objects as the count says, so both loops must use the
        // same test. Of three appointments with one that cannot be copied, the archive gets the
        // count 2 and two objects.
        int nCount = 0;
        for (INT_PTR i = 0; i < arApps.GetSize(); i++)
            if (arApps[i] != NULL && arApps[i]->CanCopy())
                nCount++;
        // Written even when it is 0, in which case the result is FALSE. The type must match the
        // LONG read in LoadAppointmentsFromArchive.
        ar << (LONG)nCount;
        for (INT_PTR i = 0; i < arApps.GetSize(); i++)
            if (arApps[i] != NULL && arApps[i]->CanCopy())
                ar.WriteObject(arApps[i]);
        return nCount > 0;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
}

BOOL CRAZPPlannerManagerCtrl::WriteAppointmentsToFile(CFile* pFile, const XRAZPAppointmentArray& arApps)
{
    if (pFile == NULL || arApps.GetSize() == 0)
        return FALSE;
    BOOL bResult = FALSE;
    try
    {
        CArchive ar(pFile, CArchive::store, 4096);
        bResult = WriteAppointments(ar, arApps);
        // Closing flushes the buffer to the file and can throw, so it stays inside the try, where
        // a failure turns the result into FALSE. The file itself stays open and belongs to the
        // caller.
        ar.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        bResult = FALSE;
    }
    return bResult;
}

BOOL CRAZPPlannerManagerCtrl::CopySelectedToFile(CFile* pFile)
{
    XRAZPAppointmentArray arApps;
    // Copies the pointers in the order of selection, which is also their order in the file. An
    // empty selection gives FALSE and writes nothing.
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos != NULL;)
        arApps.Add(m_lsSelectedApps.GetNext(pos));
    return WriteAppointmentsToFile(pFile, arApps);
}

BOOL CRAZPPlannerManagerCtrl::LoadAppointmentsFromArchive(CArchive& ar, XRAZPAppointmentArray& arApps, int nType,
                                                          const CDateTime& dtTarget)
{
    // Foreign data: any failure discards what was read and never escapes.
    // What the array held is the caller's: it is let go, not deleted.
    XRAZPAppointmentArray arRead;
    try
    {
        LONG nCount = 0;
        ar >> nCount;
        // Returns before the array is emptied, so with a count of 0 or less the caller's entries
        // stay in place.
        if (nCount <= 0)
            return FALSE;
        arApps.RemoveAll();
        // Each object takes at least its two-byte tag.
        RAZPCheckCountFits(ar, (ULONGLONG)nCount, 2);
        // Each appointment is a new object of its own: a reference back to
        // one read before would hand out one pointer twice.
        for (LONG i = 0; i < nCount; i++)
        {
            CRAZPAppointment* pApp =
                static_cast<CRAZPAppointment*>(RAZPReadOwnedObject(ar, RUNTIME_CLASS(CRAZPAppointment)));
            if (pApp != NULL)
                arRead.Add(pApp);
        }
    }
    catch (CException* e)
    {
        e->Delete();
        DeleteAppointments(arRead);
        arApps.RemoveAll();
        return FALSE;
    }
    catch (...)
    {
        DeleteAppointments(arRead);
        arApps.RemoveAll();
        return FALSE;
    }
    // The caller's array receives the appointments only after all were read; from here on it holds
    // the only pointers to them, and the caller must delete them or pass them on.
    arApps.Append(arRead);
    if (arApps.GetSize() == 0)
        return FALSE;
    if (!RAZPIsEmptyDate(dtTarget))
    {
        // The earliest start is the anchor. All appointments move by the same distance, so the
        // gaps between them are kept.
        CDateTime e = arApps[0]->GetStart();
        for (INT_PTR i = 1; i < arApps.GetSize(); i++)
            if (arApps[i]->GetStart() < e)
                e = arApps[i]->GetStart();
        // For the day types the anchor is cut to the full hour, so minutes survive. With an
        // earliest start of 9:45 and a target of 14:00 the anchor is 9:00, the shift is 5 hours
        // and the appointment starts at 14:45.
        if (nType == RAZP_PLANNER_TYPE_DAY || nType == RAZP_PLANNER_TYPE_WORK_WEEK)
            e = CDateTime(e.GetYear(), e.GetMonth(), e.GetDay(), e.GetHour(), 0, 0);
        else if (nType == RAZP_PLANNER_TYPE_WEEK || nType == RAZP_PLANNER_TYPE_MONTH)
            e = RAZPDayOf(e);
        ShiftAppointments(arApps, RAZPAbsSpan(dtTarget, e), e < dtTarget);
    }
    return TRUE;
}

BOOL CRAZPPlannerManagerCtrl::ReadAppointmentsFromFile(CFile* pFile, XRAZPAppointmentArray& arApps, int nType,
                                                       const CDateTime& dtTarget)
{
    if (pFile == NULL)
        return FALSE;
    BOOL bResult = FALSE;
    BOOL bRead = FALSE;  // the array holds appointments read here
    try
    {
        CArchive ar(pFile, CArchive::load, 4096);
        bResult = bRead = LoadAppointmentsFromArchive(ar, arApps, nType, dtTarget);
        ar.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        // Reached when closing the archive fails after a successful load: the array then holds
        // appointments read here, which are deleted. In other cases its entries are the caller's
        // and are only let go.
        if (bRead)
            DeleteAppointments(arApps);
        arApps.RemoveAll();
        bResult = FALSE;
    }
    return bResult;
}

void CRAZPPlannerManagerCtrl::ShiftAppointments(XRAZPAppointmentArray& arApps, const CDateTimeSpan& span,
                                                BOOL bForward)
{
    // The span gives the distance and bForward the direction. Start and finish move together, so
    // each duration stays the same.
    if (arApps.GetSize() == 0 || span.GetStatus() != CDateTimeSpan::valid)
        return;
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
    {
        CRAZPAppointment* pApp = arApps[i];
        if (pApp == NULL)
            continue;
        if (bForward)
            pApp->SetInterval(pApp->GetStart() + span, pApp->GetFinish() + span);
        else
            pApp->SetInterval(pApp->GetStart() - span, pApp->GetFinish() - span);
    }
}

BOOL CRAZPPlannerManagerCtrl::PasteFromFile(CFile* pFile, const CDateTime& dtTarget)
{
    XRAZPAppointmentArray arApps;
    // Reads and shifts the data, then gives the storage one appointment at a time. TRUE tells that
    // appointments were read, even if some were then refused.
    BOOL bRead = ReadAppointmentsFromFile(pFile, arApps, m_Type, dtTarget);
    if (!bRead)
        return FALSE;
    BOOL bLong = FALSE;
    try
    {
        for (INT_PTR i = 0; i < arApps.GetSize(); i++)
        {
            CRAZPAppointment* pApp = arApps[i];
            // The slot is cleared before the hand-over, because AddTransferred takes care of the
            // object from then on. Both clean-up paths then delete just the appointments not yet
            // handed over.
            arApps[i] = NULL;
            // A single occurrence copied out of a series loses its recurrence and is pasted as an
            // appointment of its own.
            if (pApp->IsRecurrenceClone())
                pApp->ClearRecurrence();
            // Asked before the hand-over, since AddTransferred may delete a refused appointment.
            BOOL bAppLong = RAZPIsLongAppointment(pApp);
            const int nAdded = AddTransferred(pApp);
            if (nAdded == RAZP_ADD_CONTROL_GONE)
            {
                // The parent's handler destroyed this control: the rest is dropped.
                DeleteAppointments(arApps);
                return FALSE;
            }
            if (nAdded == RAZP_ADD_TAKEN)
                bLong = bLong || bAppLong;
        }
    }
    catch (...)
    {
        DeleteAppointments(arApps);  // those not handed over yet
        throw;
    }
    // During a drag the selection, the query and the layout are left alone here.
    if (!m_bDragging)
    {
        ClearAppointmentSelection(FALSE);
        if (!Requery())
            return bRead;
        // The layout ends an open in-place edit, whose notices' handlers may
        // destroy this control.
        CRAZPSenderGuard guard(this);
        // A long appointment in the day types calls for the whole view's layout; otherwise
        // arranging the appointments is enough.
        if (bLong && (m_Type == RAZP_PLANNER_TYPE_DAY || m_Type == RAZP_PLANNER_TYPE_WORK_WEEK))
            m_pCurrentView->AdjustLayout(FALSE);
        else
            m_pCurrentView->AdjustAppointments();
        if (!guard.Lived())
            return bRead;
        if (m_hWnd != NULL)
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return bRead;
}

// ---------------------------------------------------------------------------
// Clipboard

HWND CRAZPPlannerManagerCtrl::GetClipboardOwner() const
{
    CWnd* pMain = AfxGetMainWnd();
    // The window that opens the clipboard becomes its owner when Copy empties it. The main window
    // is preferred, and this control serves when there is none.
    return pMain != NULL && pMain->GetSafeHwnd() != NULL ? pMain->GetSafeHwnd() : m_hWnd;
}

BOOL CRAZPPlannerManagerCtrl::IsCopyEnabled() const
{
    // With an in-place edit open, Copy forwards the command to the edit, so the selection of
    // appointments does not matter.
    if (HasInPlaceEdit())
        return TRUE;
    return s_ClpFormat != 0 && !m_lsSelectedApps.IsEmpty();
}

BOOL CRAZPPlannerManagerCtrl::IsCutEnabled() const
{
    return IsCopyEnabled() && !m_bReadOnly;
}

BOOL CRAZPPlannerManagerCtrl::IsPasteEnabled() const
{
    if (m_bReadOnly)
        return FALSE;
    // The edit can take only text, while the planner needs its own registered format.
    if (HasInPlaceEdit())
        return ::IsClipboardFormatAvailable(CF_TEXT);
    return s_ClpFormat != 0 && ::IsClipboardFormatAvailable(s_ClpFormat);
}

namespace {

void ReportClipboardFailure()
{
    CString str;
    {
        CRAZPLocalResource locaRes;
        str.LoadString(IDS_RAZP_PLANNER_CLIPBOARD_FAILED);
    }
    AfxMessageBox(str, MB_OK);
}

// Returns movable memory, which SetClipboardData requires. The caller must free it unless the
// clipboard accepts it; NULL means that the allocation or the lock failed.
HGLOBAL GlobalCopy(const void* pData, SIZE_T nSize)
{
    HGLOBAL hMem = ::GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, nSize);
    if (hMem == NULL)
        return NULL;
    void* p = ::GlobalLock(hMem);
    if (p == NULL)
    {
        ::GlobalFree(hMem);
        return NULL;
    }
    memcpy(p, pData, nSize);
    ::GlobalUnlock(hMem);
    return hMem;
}

}  // namespace

BOOL CRAZPPlannerManagerCtrl::Copy()
{
    // FALSE here only says that no appointments were copied; the edit does its own copying of
    // text.
    if (HasInPlaceEdit())
    {
        ::SendMessage(::GetDlgItem(m_hWnd, RAZP_PLANNER_EDIT_ID), WM_COPY, 0, 0);
        return FALSE;
    }
    if (!IsCopyEnabled())
        return FALSE;
    if (!::OpenClipboard(GetClipboardOwner()))
        return FALSE;
    BOOL bResult = FALSE;
    try
    {
        if (!::EmptyClipboard())
        {
            ::CloseClipboard();
            return FALSE;
        }
        CMemFile file(4096);
        CString strText;
        if (CopySelectedToFile(&file))
        {
            for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos != NULL;)
            {
                CRAZPAppointment* pApp = m_lsSelectedApps.GetNext(pos);
                // Skips what the file skips too, and also appointments without a description, so
                // the text gets no blank lines from them.
                if (pApp == NULL || !pApp->CanCopy() || pApp->GetDescription().IsEmpty())
                    continue;
                // The break goes between entries only: "Call" and "Lunch" become "Call", a line
                // break and "Lunch", with none at the end.
                if (!strText.IsEmpty())
                    strText += _T("\r\n");
                strText += pApp->GetDescription();
            }
            // The length is read before Detach, which takes the buffer away from the file and
            // leaves it to this method to free.
            SIZE_T nSize = (SIZE_T)file.GetLength();
            BYTE* pData = file.Detach();
            HGLOBAL hData = GlobalCopy(pData, nSize);
            free(pData);
            // Once SetClipboardData succeeds, the system owns the memory and it must not be freed
            // here. Only a handle that was not accepted is released below.
            if (hData != NULL && ::SetClipboardData(s_ClpFormat, hData) != NULL)
            {
                bResult = TRUE;
                ::SetClipboardData(CF_OWNERDISPLAY, NULL);
                if (strText.IsEmpty())
                {
                    ::SetClipboardData(CF_TEXT, NULL);
                }
                else
                {
                    // One byte more than the length carries the terminating zero that CF_TEXT
                    // needs.
                    HGLOBAL hText = GlobalCopy((LPCSTR)strText, strText.GetLength() + 1);
                    if (hText != NULL && ::SetClipboardData(CF_TEXT, hText) == NULL)
                        ::GlobalFree(hText);  // the clipboard did not take it
                }
            }
            else if (hData != NULL)
            {
                ::GlobalFree(hData);
            }
        }
    }
    catch (CException* e)
    {
        e->Delete();
        bResult = FALSE;
        ::CloseClipboard();
        // Shown after the clipboard is closed, so that other programs can use it while the box
        // waits for an answer.
        ReportClipboardFailure();
        return FALSE;
    }
    ::CloseClipboard();
    return bResult;
}

BOOL CRAZPPlannerManagerCtrl::Cut()
{
    if (HasInPlaceEdit())
    {
        ::SendMessage(::GetDlgItem(m_hWnd, RAZP_PLANNER_EDIT_ID), WM_CUT, 0, 0);
        return FALSE;
    }
    // The parent can refuse the operation here, before anything is copied or removed.
    if (!IsCutEnabled() || !SendChangeOperation(RAZP_PLANNER_CHANGE_OPERATION_CUT))
        return FALSE;
    // The copy and the removals notify the parent; its handlers may destroy
    // this control.
    CRAZPSenderGuard guard(this);
    BOOL bResult = FALSE;
    if (!RAZPNotify(guard, [&] { bResult = Copy(); }))
        return FALSE;
    // The appointments go only after the copy succeeded, so a failed copy does not lose them.
    if (bResult)
        RemoveSelectedAppointments(TRUE, TRUE);
    // Ends the operation begun above and passes its result, also when the copy failed. It is left
    // out only if the control no longer exists.
    if (guard.Lived())
        SendChangeOperation(RAZP_PLANNER_CHANGE_OPERATION_NONE, bResult);
    return bResult;
}

BOOL CRAZPPlannerManagerCtrl::Paste(const CDateTime& date)
{
    if (HasInPlaceEdit())
    {
        ::SendMessage(::GetDlgItem(m_hWnd, RAZP_PLANNER_EDIT_ID), WM_PASTE, 0, 0);
        return FALSE;
    }
    if (!IsPasteEnabled() || !SendChangeOperation(RAZP_PLANNER_CHANGE_OPERATION_PASTE))
        return FALSE;
    BOOL bResult = FALSE;
    // The parent hears of each appointment added; its handler may destroy this control.
    CRAZPSenderGuard guard(this);
    if (::OpenClipboard(GetClipboardOwner()))
    {
        try
        {
            // The handle stays the clipboard's property: it is locked for reading and never freed
            // here.
            HGLOBAL hData = ::GetClipboardData(s_ClpFormat);
            BYTE* pData = hData != NULL ? (BYTE*)::GlobalLock(hData) : NULL;
            if (pData != NULL)
            {
                // Unlocked on every way out, a throw included.
                struct XUnlock
                {
                    HGLOBAL hMem;
                    ~XUnlock() { ::GlobalUnlock(hMem); }
                } unlock = {hData};
                // The block may be larger than what was stored in it. The extra bytes do no harm,
                // as the count at the front decides how many objects are read.
                SIZE_T nSize = ::GlobalSize(hData);
                CMemFile file(pData, (UINT)nSize);
                // Without a date the appointments are placed at the start of the view's selection.
                CDateTime dtTarget = RAZPIsEmptyDate(date) ? m_pCurrentView->GetSelectionStart() : date;
                bResult = PasteFromFile(&file, dtTarget);
                file.Detach();
            }
            if (bResult && guard.Lived())
                UpdateCalendarsState();
        }
        catch (CException* e)
        {
            e->Delete();
            ReportClipboardFailure();
        }
        ::CloseClipboard();
    }
    // Also sent when the clipboard could not be opened, so that the operation the parent was told
    // of gets its end.
    if (guard.Lived())
        SendChangeOperation(RAZP_PLANNER_CHANGE_OPERATION_NONE, bResult);
    return bResult;
}
