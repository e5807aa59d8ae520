// The planner's drop target and drop source, the reading of dragged
// appointment data and the start of a drag.
#include "RAZPPlannerDropTarget.h"
#include "RAZPCalendar.h"
#include "RAZPDeferredEnd.h"
#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "RAZPPlannerManagerCtrl.h"

namespace {

// A drop target or source whose owner went while the system's drag loop
// still held it is deleted once the loop is done with it.
void DeleteDragObject(CObject* pObject)
{
    delete pObject;
}

}  // namespace

void CRAZPPlannerDropTarget::DeleteForOwner(CRAZPPlannerDropTarget* pTarget)
{
    if (pTarget == NULL)
        return;
    pTarget->m_pPlanner = NULL;
    pTarget->m_pCalendar = NULL;
    RAZPEndWhenReleased(
        pTarget, [](const CObject* p) { return static_cast<const CRAZPPlannerDropTarget*>(p)->IsInDragLoop(); },
        DeleteDragObject);
}

void CRAZPPlannerDropSource::DeleteForOwner(CRAZPPlannerDropSource* pSource)
{
    if (pSource == NULL)
        return;
    RAZPEndWhenReleased(
        pSource, [](const CObject* p) { return static_cast<const CRAZPPlannerDropSource*>(p)->IsInDragLoop(); },
        DeleteDragObject);
}

template <class Fn>
BOOL CRAZPPlannerDropTarget::CallOwner(Fn&& fnCall, const char* pszFile, int nLine)
{
    CRAZPSenderGuard guard(m_pPlanner != NULL ? static_cast<CWnd*>(m_pPlanner) : static_cast<CWnd*>(m_pCalendar));
    // While the call runs the owner's end leaves this target to the drag loop.
    m_nOwnerCalls++;
    const BOOL bLived = RAZPNotify(guard, fnCall, pszFile, nLine);
    m_nOwnerCalls--;
    return bLived && (m_pPlanner != NULL || m_pCalendar != NULL);
}

template <class Fn>
BOOL CRAZPPlannerDropTarget::CallOwnerAtEachMove(Fn&& fnCall, const char* pszFile, int nLine)
{
    CRAZPSenderGuard guard(m_pPlanner != NULL ? static_cast<CWnd*>(m_pPlanner) : static_cast<CWnd*>(m_pCalendar));
    CRAZPRecurringNotice recurring(guard);
    m_nOwnerCalls++;
    const BOOL bLived = RAZPNotify(guard, fnCall, pszFile, nLine);
    m_nOwnerCalls--;
    return bLived && (m_pPlanner != NULL || m_pCalendar != NULL);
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
// the calendar link. A handler of an owner's drag operation may delete the
// owner (which then leaves this target to the drag loop).
DROPEFFECT CRAZPPlannerDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    m_bEntered = TRUE;
    if (!CRAZPPlannerManagerCtrl::IsAppointmentDataAvailable(pDataObject))
        return DROPEFFECT_NONE;
    DROPEFFECT effect = DROPEFFECT_NONE;
    if (m_pPlanner != NULL)
        CallOwner([&] { effect = m_pPlanner->OnDragEnter(pDataObject, dwKeyState, point); });
    else if (m_pCalendar != NULL)
        CallOwner([&] { effect = m_pCalendar->OnDragEnter(pDataObject, dwKeyState, point); });
    return effect;
}

DROPEFFECT CRAZPPlannerDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    m_bEntered = TRUE;
    if (!CRAZPPlannerManagerCtrl::IsAppointmentDataAvailable(pDataObject))
        return DROPEFFECT_NONE;
    DROPEFFECT effect = DROPEFFECT_NONE;
    if (m_pPlanner != NULL)
        CallOwnerAtEachMove([&] { effect = m_pPlanner->OnDragOver(pDataObject, dwKeyState, point); });
    else if (m_pCalendar != NULL)
        CallOwnerAtEachMove([&] { effect = m_pCalendar->OnDragOver(pDataObject, dwKeyState, point); });
    return effect;
}

DROPEFFECT CRAZPPlannerDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT,
                                            CPoint point)
{
    // The drag ends here, and the drop loop lets go of this target.
    m_bEntered = FALSE;
    if (!CRAZPPlannerManagerCtrl::IsAppointmentDataAvailable(pDataObject))
        return DROPEFFECT_NONE;
    BOOL bAccepted = FALSE;
    if (m_pPlanner != NULL)
        CallOwner([&] { bAccepted = m_pPlanner->OnDrop(pDataObject, dropDefault, point); });
    else if (m_pCalendar != NULL)
        CallOwner([&] { bAccepted = m_pCalendar->OnDrop(pDataObject, dropDefault, point); });
    return bAccepted ? dropDefault : DROPEFFECT_NONE;
}

void CRAZPPlannerDropTarget::OnDragLeave(CWnd*)
{
    m_bEntered = FALSE;
    if (m_pPlanner != NULL)
        CallOwner([&] { m_pPlanner->OnDragLeave(); });
    else if (m_pCalendar != NULL)
        CallOwner([&] { m_pCalendar->OnDragLeave(); });
}

DROPEFFECT CRAZPPlannerDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    if (m_pPlanner == NULL)
        return DROPEFFECT_NONE;
    // A scroll of the view ends an open in-place edit, whose notices'
    // handlers may delete the control.
    DROPEFFECT effect = DROPEFFECT_NONE;
    if (!CallOwnerAtEachMove([&] { effect = m_pPlanner->OnDragScroll(dwKeyState, point); }))
        return DROPEFFECT_NONE;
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
        BOOL bCanScroll = FALSE;
        if (!CallOwner([&] { bCanScroll = m_pPlanner->OnScroll(nCode, 0, FALSE); }))
            return DROPEFFECT_NONE;
        if (!bCanScroll)
            nCode = 0xFFFF;
    }
    if (m_nTimerID == 0xFFFF && nCode != 0xFFFF)
    {
        COleDataObject dataObject;
        dataObject.Attach(m_dataObject.m_lpDataObject, FALSE);
        // This target outlives the drag loop; its owner may go meanwhile.
        CRAZPSenderGuard guard(m_pPlanner);
        if (!RAZPNotify(guard, [&] { OnDragEnter(pWnd, &dataObject, dwKeyState, point); }) || m_pPlanner == NULL)
            return DROPEFFECT_NONE;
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
        if (!CallOwnerAtEachMove([&] { m_pPlanner->OnScroll(nCode, 0, TRUE); }))
            return DROPEFFECT_NONE;
        m_dwLastTick = t;
        m_nScrollDelay = nScrollInterval;
    }
    m_nTimerID = nCode;
    return DROPEFFECT_SCROLL | ((dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}

SCODE CRAZPPlannerDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    m_bEscapePressed = bEscapePressed;
    const SCODE sc = COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
    // Dropped or cancelled: the loop asks nothing more.
    if (sc != S_OK)
        m_bInDragLoop = FALSE;
    return sc;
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
    m_bInDragLoop = m_bDragStarted;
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
    // dates between it and the drop, however far the first move went. The
    // platform learns that the move has left the drag distance: a release
    // queued behind it is a drop, not a click.
    const CPoint ptPress = m_ptCaptureStart;
    CRect rectStart = GetDragStartRect();
    ClientToScreen(rectStart);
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
    DROPEFFECT result = source.DoDragDrop(dwEffects, rectStart, m_pDropSource);
    if (!guard.Lived())
        return;
    m_pDropSource->EndDragLoop();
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
        if (!Requery())
            return;
        // The layout ends an open in-place edit, and the calendar's days
        // come from the overridable query: their handlers may destroy this
        // control.
        AdjustLayout(TRUE);
        if (!guard.Lived() || !UpdateCalendarsState())
            return;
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
