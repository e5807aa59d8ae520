// The planner's drop target and drop source, the reading of dragged
// appointment data and the start of a drag.
#include "RAZPPlannerDropTarget.h"
#include "RAZPCalendar.h"
#include "RAZPNotify.h"
#include "RAZPPlannerManagerCtrl.h"
#include <vector>

namespace {

std::vector<CCmdTarget*>& RetiredDragObjects()
{
    static std::vector<CCmdTarget*> s_objects;
    return s_objects;
}

void CALLBACK DeleteRetiredDragObjects(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    ::KillTimer(NULL, nIDEvent);
    std::vector<CCmdTarget*> objects;
    objects.swap(RetiredDragObjects());
    for (CCmdTarget* pObject : objects)
        delete pObject;
}

}  // namespace

void RAZPDeleteAfterDragLoop(CCmdTarget* pObject)
{
    if (pObject == NULL)
        return;
    RetiredDragObjects().push_back(pObject);
    if (RetiredDragObjects().size() == 1)
        ::SetTimer(NULL, 0, 0, DeleteRetiredDragObjects);
}

BOOL CRAZPPlannerDropTarget::Register(CRAZPPlannerManagerCtrl* pPlanner)
{
    m_pPlanner = pPlanner;
    return COleDropTarget::Register(pPlanner);
}

BOOL CRAZPPlannerDropTarget::Register(CRAZPCalendar* pCalendar)
{
    m_pCalendar = pCalendar;
    return COleDropTarget::Register(pCalendar);
}

// Only the planner's own data reaches an owner; the control link wins over
// the calendar link.
DROPEFFECT CRAZPPlannerDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!CRAZPPlannerManagerCtrl::IsAppointmentDataAvailable(pDataObject))
        return DROPEFFECT_NONE;
    if (m_pPlanner != NULL)
        return m_pPlanner->OnDragEnter(pDataObject, dwKeyState, point);
    if (m_pCalendar != NULL)
        return m_pCalendar->OnDragEnter(pDataObject, dwKeyState, point);
    return DROPEFFECT_NONE;
}

DROPEFFECT CRAZPPlannerDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!CRAZPPlannerManagerCtrl::IsAppointmentDataAvailable(pDataObject))
        return DROPEFFECT_NONE;
    if (m_pPlanner != NULL)
        return m_pPlanner->OnDragOver(pDataObject, dwKeyState, point);
    if (m_pCalendar != NULL)
        return m_pCalendar->OnDragOver(pDataObject, dwKeyState, point);
    return DROPEFFECT_NONE;
}

DROPEFFECT CRAZPPlannerDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT,
                                            CPoint point)
{
    if (!CRAZPPlannerManagerCtrl::IsAppointmentDataAvailable(pDataObject))
        return DROPEFFECT_NONE;
    BOOL bAccepted = FALSE;
    // A handler of the drop's notices may delete the control (which then
    // leaves this target to be deleted after the drag loop).
    m_bInDrop = TRUE;
    if (m_pPlanner != NULL)
        bAccepted = m_pPlanner->OnDrop(pDataObject, dropDefault, point);
    else if (m_pCalendar != NULL)
        bAccepted = m_pCalendar->OnDrop(pDataObject, dropDefault, point);
    m_bInDrop = FALSE;
    return bAccepted ? dropDefault : DROPEFFECT_NONE;
}

void CRAZPPlannerDropTarget::OnDragLeave(CWnd*)
{
    if (m_pPlanner != NULL)
        m_pPlanner->OnDragLeave();
    else if (m_pCalendar != NULL)
        m_pCalendar->OnDragLeave();
}

DROPEFFECT CRAZPPlannerDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    if (m_pPlanner == NULL)
        return DROPEFFECT_NONE;
    DROPEFFECT effect = m_pPlanner->OnDragScroll(dwKeyState, point);
    if (effect != DROPEFFECT_SCROLL)
        return effect;
    CRect R = m_pPlanner->GetDragScrollRect();
    CRect I = R;
    I.DeflateRect(nScrollInset, nScrollInset);
    UINT nCode = 0xFFFF;
    if (R.PtInRect(point) && !I.PtInRect(point))
    {
        UINT nLow = point.x < I.left ? 0x00 : (point.x >= I.right ? 0x01 : 0xFF);
        UINT nHigh = point.y < I.top ? 0x00 : (point.y >= I.bottom ? 0x01 : 0xFF);
        nCode = (nHigh << 8) | nLow;
        if (!m_pPlanner->OnScroll(nCode, 0, FALSE))
            nCode = 0xFFFF;
    }
    if (m_nTimerID == 0xFFFF && nCode != 0xFFFF)
    {
        COleDataObject dataObject;
        dataObject.Attach(m_dataObject.m_lpDataObject, FALSE);
        OnDragEnter(pWnd, &dataObject, dwKeyState, point);
    }
    if (nCode == 0xFFFF)
    {
        m_nTimerID = 0xFFFF;
        return DROPEFFECT_NONE;
    }
    DWORD t = ::GetTickCount();
    if (nCode != m_nTimerID)
    {
        m_dwLastTick = t;
        m_nScrollDelay = nScrollDelay;
    }
    if (t - m_dwLastTick > m_nScrollDelay)
    {
        m_pPlanner->OnScroll(nCode, 0, TRUE);
        m_dwLastTick = t;
        m_nScrollDelay = nScrollInterval;
    }
    m_nTimerID = nCode;
    return DROPEFFECT_SCROLL | ((dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}

SCODE CRAZPPlannerDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    m_bEscapePressed = bEscapePressed;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CRAZPPlannerDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    if (dropEffect == DROPEFFECT_COPY && m_hcurCopy != NULL)
    {
        ::SetCursor(m_hcurCopy);
        return S_OK;
    }
    if (dropEffect == DROPEFFECT_MOVE && m_hcurMove != NULL)
    {
        ::SetCursor(m_hcurMove);
        return S_OK;
    }
    return COleDropSource::GiveFeedback(dropEffect);
}

BOOL CRAZPPlannerDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = COleDropSource::OnBeginDrag(pWnd);
    return m_bDragStarted;
}

void CRAZPPlannerDropSource::Reset()
{
    m_bEscapePressed = FALSE;
    m_bDragStarted = FALSE;
    if (m_hcurMove != NULL)
    {
        ::DestroyCursor(m_hcurMove);
        m_hcurMove = NULL;
    }
    if (m_hcurCopy != NULL)
    {
        ::DestroyCursor(m_hcurCopy);
        m_hcurCopy = NULL;
    }
}

BOOL CRAZPPlannerManagerCtrl::IsAppointmentDataAvailable(COleDataObject* pDataObject)
{
    return pDataObject != NULL && s_ClpFormat != 0 && pDataObject->IsDataAvailable((CLIPFORMAT)s_ClpFormat);
}

CFile* CRAZPPlannerManagerCtrl::GetAppointmentFile(COleDataObject* pDataObject)
{
    if (!IsAppointmentDataAvailable(pDataObject))
        return NULL;
    HGLOBAL hData = pDataObject->GetGlobalData((CLIPFORMAT)s_ClpFormat);
    if (hData == NULL)
        return NULL;
    CMemFile* pFile = NULL;
    const void* p = ::GlobalLock(hData);
    if (p != NULL)
    {
        pFile = new CMemFile(4096);
        try
        {
            pFile->Write(p, (UINT)::GlobalSize(hData));
            pFile->SeekToBegin();
        }
        catch (CException* e)
        {
            e->Delete();
            delete pFile;
            pFile = NULL;
        }
        ::GlobalUnlock(hData);
    }
    ::GlobalFree(hData);
    return pFile;
}

void CRAZPPlannerManagerCtrl::StartDragDrop()
{
    if (m_pCurrentView == NULL || m_bDragging || !IsDragStart()
        || !SendChangeOperation(RAZP_PLANNER_CHANGE_OPERATION_DRAG))
        return;
    COleDataSource source;
    try
    {
        CSharedFile file(GMEM_MOVEABLE, 4096);
        m_bDragging = CopySelectedToFile(&file);
        if (m_bDragging)
            source.CacheGlobalData((CLIPFORMAT)s_ClpFormat, file.Detach());
    }
    catch (CException* e)
    {
        e->Delete();
        m_bDragging = FALSE;
    }
    if (!m_bDragging)
    {
        SendChangeOperation(RAZP_PLANNER_CHANGE_OPERATION_NONE, FALSE);
        return;
    }
    // The drag runs from the press point: the appointments move by the
    // dates between it and the drop, however far the first move went.
    const CPoint ptPress = m_ptCaptureStart;
    // The change's end and the drops during the drag notify the parent,
    // whose handlers may destroy this control.
    CRAZPSenderGuard guard(this);
    StopCapture();
    if (!guard.Lived())
        return;
    m_pCurrentView->BeginChangeOperation(ptPress);
    m_dragEffect = DROPEFFECT_NONE;
    m_pDropSource->Reset();
    DROPEFFECT dwEffects = m_bReadOnly ? DROPEFFECT_COPY | DROPEFFECT_SCROLL
                                       : DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL;
    DROPEFFECT result = source.DoDragDrop(dwEffects, NULL, m_pDropSource);
    if (!guard.Lived())
        return;
    BOOL bAccepted = result == DROPEFFECT_MOVE || result == DROPEFFECT_COPY;
    m_pCurrentView->EndChangeOperation();
    if (!guard.Lived())
        return;
    StopDragDrop();
    BOOL bRemoved = FALSE;
    if (result == DROPEFFECT_MOVE && !m_lsSelectedApps.IsEmpty())
    {
        RemoveSelectedAppointments(FALSE, FALSE);
        if (!guard.Lived())
            return;
        bRemoved = TRUE;
    }
    m_pCurrentView->ClearDropPreview();
    if (bRemoved)
    {
        ClearAppointmentSelection(FALSE);
        QueryAppointments();
        AdjustLayout(TRUE);
        UpdateCalendarsState();
    }
    else if (m_bRedrawAfterDrop && !bAccepted)
    {
        m_bRedrawAfterDrop = FALSE;
        AdjustLayout(TRUE);
    }
    if (bAccepted && !NotifyParent(guard, RAZP_PLANNER_DRAG_APPOINTMENTS, result, 0))
        return;
    SendChangeOperation(RAZP_PLANNER_CHANGE_OPERATION_NONE, bAccepted);
}
