// The planner's drop target and drop source, and the reading of dragged
// appointment data.
#include "RAZPPlannerDropTarget.h"
#include "RAZPPlannerManagerCtrl.h"

BOOL CRAZPPlannerDropTarget::Register(CRAZPPlannerManagerCtrl* pPlanner)
{
    m_pPlanner = pPlanner;
    return FALSE;
}

void CRAZPPlannerDropTarget::Revoke()
{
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

CFile* CRAZPPlannerManagerCtrl::GetAppointmentFile(COleDataObject*)
{
    return NULL;
}

BOOL CRAZPPlannerManagerCtrl::IsAppointmentDataAvailable(COleDataObject*)
{
    return FALSE;
}

void CRAZPPlannerManagerCtrl::StartDragDrop()
{
    // Dragging appointments out of the control needs the platform's OLE drag and drop.
}
