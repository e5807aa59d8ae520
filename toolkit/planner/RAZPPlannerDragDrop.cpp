// The planner control's side of drag and drop: the drop preview while data is
// dragged over it, and the drop of appointments on a point or a date.
#include "RAZPPlannerManagerCtrl.h"
#include "RAZPNotify.h"
#include "RAZPPlannerDropTarget.h"

void CRAZPPlannerManagerCtrl::StopDragDrop()
{
    if (m_pCurrentView == NULL || !m_bDragging)
        return;
    m_pDropSource->Reset();
    m_bDragging = FALSE;
    m_dragEffect = DROPEFFECT_NONE;
}

DROPEFFECT CRAZPPlannerManagerCtrl::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CRAZPPlannerManagerCtrl::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (m_bReadOnly)
        return DROPEFFECT_NONE;
    // The view's handling and the layout may end an open in-place edit,
    // whose notices' handlers may destroy this control.
    CRAZPSenderGuard guard(this);
    DROPEFFECT effect = DROPEFFECT_NONE;
    if (!RAZPNotify(guard, [&] { effect = m_pCurrentView->OnDragOver(pDataObject, dwKeyState, point); }))
        return DROPEFFECT_NONE;
    int nChanged = m_pCurrentView->GetPreviewChanged();
    if (!m_bDragging || nChanged != 0)
    {
        m_dragEffect = effect;
        if (nChanged == 1)
            m_pCurrentView->AdjustAppointments();
        else
            m_pCurrentView->AdjustLayout(FALSE);
        if (!guard.Lived())
            return DROPEFFECT_NONE;
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return m_dragEffect;
}

void CRAZPPlannerManagerCtrl::OnDragLeave()
{
    m_dragEffect = DROPEFFECT_NONE;
    if (m_pCurrentView->GetDropPreview().GetSize() > 0)
    {
        m_pCurrentView->ClearDropPreview();
        m_pCurrentView->AdjustAppointments();
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

BOOL CRAZPPlannerManagerCtrl::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    if ((dropEffect != DROPEFFECT_MOVE && dropEffect != DROPEFFECT_COPY) || m_bReadOnly)
        return FALSE;
    return DropAppointments(pDataObject, dropEffect, m_pCurrentView->GetDragDate(), &point);
}

BOOL CRAZPPlannerManagerCtrl::OnDropAtDate(COleDataObject* pDataObject, DROPEFFECT dropEffect, const CDateTime& date)
{
    if ((dropEffect != DROPEFFECT_MOVE && dropEffect != DROPEFFECT_COPY) || m_bReadOnly)
        return FALSE;
    return DropAppointments(pDataObject, dropEffect, date, NULL);
}

BOOL CRAZPPlannerManagerCtrl::DropAppointments(COleDataObject* pDataObject, DROPEFFECT dropEffect,
                                               const CDateTime& dtDrop, const CPoint* pPoint)
{
    // pPoint NULL: a drop on a date (from a calendar).
    m_dtDrop = dtDrop;
    const BOOL bOwnDrag = m_bDragging;
    const BOOL bDayType = m_Type == RAZP_PLANNER_TYPE_DAY || m_Type == RAZP_PLANNER_TYPE_WORK_WEEK;
    if (!BeginDrop(bOwnDrag, pPoint))
        return FALSE;
    // The parent hears of the drop at every step; its handlers may destroy
    // this control: then nothing of it is touched, and what was read and not
    // taken is deleted.
    CRAZPSenderGuard guard(this);

    const BOOL bNotifyBefore = m_bNotifyParent;
    BOOL bResult = FALSE;
    BOOL bDropped = FALSE;  // appointments were read and offered to the storage
    XRAZPAppointmentArray arApps;
    try
    {
        m_pCurrentView->ClearDropPreview();
        if (ReadDroppedAppointments(pDataObject, bOwnDrag, pPoint, arApps))
        {
            bResult = TRUE;
            const int nArea = pPoint != NULL ? m_pCurrentView->HitTestArea(*pPoint) : 0;
            const BOOL bAllDayDrop = pPoint != NULL && bDayType && (nArea == RAZP_PLANNER_HIT_CAPTION || nArea == RAZP_PLANNER_HIT_ALLDAY);
            CDateTime selStart = m_pCurrentView->GetSelectionStart(), selEnd = m_pCurrentView->GetSelectionEnd();
            if (bOwnDrag && pPoint != NULL)
            {
                // The time selection, made where the drag began, goes along
                // with the appointments.
                const CDateTime s = m_pCurrentView->GetDragStartDate();
                const CDateTimeSpan span = RAZPAbsSpan(m_dtDrop, s);
                const BOOL bForward = m_dtDrop > s;
                ShiftAppointments(arApps, span, bForward);
                selStart = bForward ? selStart + span : selStart - span;
                selEnd = bForward ? selEnd + span : selEnd - span;
            }
            const BOOL bMoveInside = bOwnDrag && dropEffect == DROPEFFECT_MOVE;
            if (bMoveInside)
                m_bNotifyParent = FALSE;
            if (bOwnDrag)
                RemoveDragSources(dropEffect);
            // A drop of which nothing was taken is refused: a move keeps its source.
            const int nTaken = guard.Lived() ? TakeDroppedAppointments(arApps, !bOwnDrag || dropEffect == DROPEFFECT_COPY,
                                                                       pPoint != NULL && bDayType, bAllDayDrop,
                                                                       bMoveInside && bNotifyBefore)
                                             : -1;
            if (nTaken < 0)
            {
                DeleteAppointments(arApps);
                return FALSE;
            }
            bResult = nTaken > 0;
            if (pPoint != NULL)
                SelectAfterDrop(selStart, selEnd, bDayType);
            ClearAppointmentSelection(FALSE);
            if (!Requery())
            {
                DeleteAppointments(arApps);
                return bResult;
            }
            if (pPoint == NULL)
            {
                SetDate(m_dtDrop, FALSE);
                if (!guard.Lived())
                {
                    DeleteAppointments(arApps);
                    return bResult;
                }
            }
            AdjustLayout(TRUE);
            if (!guard.Lived())
            {
                DeleteAppointments(arApps);
                return bResult;
            }
            if (!UpdateCalendarsState())
            {
                DeleteAppointments(arApps);
                return bResult;
            }
            bDropped = TRUE;
        }
    }
    catch (CException* e)
    {
        e->Delete();
    }
    DeleteAppointments(arApps);
    // The notifications come back on every path.
    m_bNotifyParent = bNotifyBefore;
    m_dtDrop = CDateTime();
    if (bDropped && m_bNotifyParent && !NotifyParent(guard, RAZP_PLANNER_DROP_APPOINTMENTS, 0, 0))
        return bResult;
    if (!bOwnDrag)
        SendChangeOperation(RAZP_PLANNER_CHANGE_OPERATION_NONE, bResult);
    else if (m_bNotifyParent)
        NotifyParent(guard, RAZP_PLANNER_END_CHANGE_OPERATION, RAZP_PLANNER_CHANGE_OPERATION_DROP, bResult);
    return bResult;
}

// FALSE, with the drop date cleared, when the parent refuses the drop (or
// its handler destroyed this control).
BOOL CRAZPPlannerManagerCtrl::BeginDrop(BOOL bOwnDrag, const CPoint* pPoint)
{
    CRAZPSenderGuard guard(this);
    if (!bOwnDrag)
    {
        if (!SendChangeOperation(RAZP_PLANNER_CHANGE_OPERATION_DROP))
        {
            if (!guard.Lived())
                return FALSE;
            m_dtDrop = CDateTime();
            if (pPoint != NULL)
            {
                // No drag leave follows a drop: the preview goes here.
                m_pCurrentView->ClearDropPreview();
                AdjustLayout(TRUE);
            }
            return FALSE;
        }
    }
    else if (m_bNotifyParent)
    {
        LRESULT lReply = 0;
        if (!NotifyParent(guard, RAZP_PLANNER_BEGIN_CHANGE_OPERATION, RAZP_PLANNER_CHANGE_OPERATION_DROP, 0, &lReply))
            return FALSE;
        if (lReply != 0)
        {
            m_dtDrop = CDateTime();
            if (pPoint != NULL)
                m_bRedrawAfterDrop = TRUE;
            return FALSE;
        }
    }
    return TRUE;
}

// A drop on a date places the appointments as the week view would; a
// foreign drop on the view at the date under the point; an own drag keeps
// the times it was read with (it is shifted afterwards).
BOOL CRAZPPlannerManagerCtrl::ReadDroppedAppointments(COleDataObject* pDataObject, BOOL bOwnDrag,
                                                      const CPoint* pPoint, XRAZPAppointmentArray& arApps)
{
    CFile* pFile = GetAppointmentFile(pDataObject);
    if (pFile == NULL)
        return FALSE;
    CDateTime dtTarget;
    int nType = m_Type;
    if (pPoint == NULL)
    {
        dtTarget = m_dtDrop;
        nType = RAZP_PLANNER_TYPE_WEEK;
    }
    else if (!bOwnDrag)
    {
        dtTarget = m_pCurrentView->GetDateFromPoint(*pPoint);
    }
    BOOL bRead = ReadAppointmentsFromFile(pFile, arApps, nType, dtTarget);
    delete pFile;
    return bRead;
}

// Occurrences leave the selection (their series stays); a move removes the
// selected sources.
void CRAZPPlannerManagerCtrl::RemoveDragSources(DROPEFFECT dropEffect)
{
    for (POSITION pos = m_lsSelectedApps.GetHeadPosition(); pos != NULL;)
    {
        POSITION posCur = pos;
        CRAZPAppointment* pSel = m_lsSelectedApps.GetNext(pos);
        if (pSel != NULL && pSel->IsRecurrence() && pSel->IsRecurrenceClone())
        {
            pSel->SetSelected(FALSE);
            m_lsSelectedApps.RemoveAt(posCur);
        }
    }
    if (dropEffect == DROPEFFECT_MOVE)
        RemoveSelectedAppointments(FALSE, FALSE);
}

int CRAZPPlannerManagerCtrl::TakeDroppedAppointments(XRAZPAppointmentArray& arApps, BOOL bClearRecurrence,
                                                     BOOL bFitArea, BOOL bAllDayDrop, BOOL bNotifyUpdates)
{
    // The parent's handlers may destroy this control: -1, what was not taken
    // stays in the array.
    CRAZPSenderGuard guard(this);
    int nTaken = 0;
    for (INT_PTR i = 0; i < arApps.GetSize(); i++)
    {
        CRAZPAppointment* pApp = arApps[i];
        arApps[i] = NULL;
        if (bClearRecurrence && pApp->IsRecurrence() && pApp->IsRecurrenceClone())
            pApp->ClearRecurrence();
        if (bFitArea)
            RAZPFitToDropArea(pApp, bAllDayDrop, m_dtDrop);
        int nAdded = RAZP_ADD_REFUSED_BY_PARENT;
        if (!bNotifyUpdates)
        {
            nAdded = AddTransferred(pApp);
        }
        else
        {
            // Reported as an update, with the notices sent by hand while the
            // parent's notifications are off for the adds and removals.
            const BOOL bIsOccurrence = pApp->IsRecurrence() && pApp->IsRecurrenceClone();
            HWND hParent = ::GetParent(m_hWnd);
            LRESULT lReply = 0;
            if (!RAZPSendNotice(guard, hParent, RAZP_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, (LPARAM)pApp, &lReply))
            {
                delete pApp;
                return -1;
            }
            if (lReply != 0 && bIsOccurrence)
            {
                delete pApp;
                continue;
            }
            nAdded = AddTransferred(pApp);
            // The storage may consume an occurrence: the update names it only before.
            if (lReply == 0 && nAdded == RAZP_ADD_TAKEN &&
                !RAZPSendNotice(guard, hParent, RAZP_PLANNER_UPDATE_APPOINTMENT, 0, bIsOccurrence ? 0 : (LPARAM)pApp))
                return -1;
        }
        if (nAdded == RAZP_ADD_CONTROL_GONE)
            return -1;
        if (nAdded == RAZP_ADD_TAKEN)
            nTaken++;
    }
    return nTaken;
}

// The selection the view had, as whole days in the week and month views,
// at least the view's minimum span in the day views.
void CRAZPPlannerManagerCtrl::SelectAfterDrop(CDateTime selStart, CDateTime selEnd, BOOL bDayType)
{
    if (!bDayType)
    {
        selStart = RAZPDayOf(selStart);
        selEnd = RAZPDayOf(selEnd);
    }
    else if (selStart == selEnd)
    {
        selEnd += m_pCurrentView->GetMinimumSpan();
    }
    selEnd -= CDateTimeSpan(0, 0, 0, 1);
    m_pCurrentView->SetSelection(selStart, selEnd, FALSE);
}
