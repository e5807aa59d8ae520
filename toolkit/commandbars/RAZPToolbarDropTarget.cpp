// The drop target of a toolbar window.
#include "RAZPToolbarDropTarget.h"

#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarCustomizeWnd.h"

// Relays OLE drag calls on a toolbar window to the toolbar that owns the target. Entering, moving
// and dropping must first pass CanAccept, which refuses them outside customize mode, without an
// owner or without button data. Register must run first, since it sets the owner these calls go
// to.
CRAZPToolbarDropTarget::CRAZPToolbarDropTarget() : m_pOwner(NULL)
{
}

CRAZPToolbarDropTarget::~CRAZPToolbarDropTarget()
{
}

BOOL CRAZPToolbarDropTarget::Register(CRAZPToolBar* pOwner)
{
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

BOOL CRAZPToolbarDropTarget::CanAccept(COleDataObject* pDataObject) const
{
    if (g_pToolbarCustomizeWnd == 0 || m_pOwner == NULL || pDataObject == NULL)
        return FALSE;
    return pDataObject->IsDataAvailable(CRAZPToolbarButton::GetClipboardFormat());
}

DROPEFFECT CRAZPToolbarDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!CanAccept(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragEnter(pDataObject, dwKeyState, point);
}

DROPEFFECT CRAZPToolbarDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!CanAccept(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragOver(pDataObject, dwKeyState, point);
}

void CRAZPToolbarDropTarget::OnDragLeave(CWnd*)
{
    // A leave brings no data object, so only the owner is checked; the bar hears of it even after
    // a refused drag.
    if (m_pOwner != NULL)
        m_pOwner->OnDragLeave();
}

DROPEFFECT CRAZPToolbarDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault,
    DROPEFFECT, CPoint point)
{
    if (!CanAccept(pDataObject))
        return DROPEFFECT_NONE;
    // Neither result is -1, so MFC does not go on to call OnDrop.
    return m_pOwner->OnDrop(pDataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}
