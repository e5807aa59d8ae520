// The tab window's drop target (see RAZPTabDropTarget.h).
#include "RAZPTabDropTarget.h"
#include "RAZPBaseTabWnd.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarCustomizeWnd.h"

// Forwards OLE drag callbacks to the tab window that registered the target, once it is clear that
// customization is running and the data holds a toolbar button. Register has to come first, since
// each callback does nothing while m_pOwner is NULL. Other data has an effect only in OnDragOver,
// where it selects the tab below the pointer.
BOOL CRAZPTabDropTarget::Register(CRAZPBaseTabWnd* pOwner)
{
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

BOOL CRAZPTabDropTarget::IsToolbarButtonDrag(COleDataObject* pDataObject)
{
    return g_pToolbarCustomizeWnd != 0 && pDataObject != NULL &&
           pDataObject->IsDataAvailable(CRAZPToolbarButton::GetClipboardFormat());
}

DROPEFFECT CRAZPTabDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState,
                                           CPoint point)
{
    if (m_pOwner == NULL || !IsToolbarButtonDrag(pDataObject))
        return DROPEFFECT_NONE;
    return m_pOwner->OnDragEnter(pDataObject, dwKeyState, point);
}

void CRAZPTabDropTarget::OnDragLeave(CWnd*)
{
    if (m_pOwner != NULL)
        m_pOwner->OnDragLeave();
}

DROPEFFECT CRAZPTabDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState,
                                          CPoint point)
{
    if (m_pOwner == NULL)
        return DROPEFFECT_NONE;
    if (IsToolbarButtonDrag(pDataObject))
        return m_pOwner->OnDragOver(pDataObject, dwKeyState, point);
    // Anything else dragged over a tab switches to that tab.
    CPoint pt = point;
    const int iTab = m_pOwner->GetTabFromPoint(pt);
    // Drag-over calls repeat while the pointer rests, so the tab that is already active isn't
    // activated again.
    if (iTab >= 0 && iTab != m_pOwner->GetActiveTab())
        m_pOwner->SetActiveTab(iTab);
    return DROPEFFECT_NONE;
}

DROPEFFECT CRAZPTabDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                        DROPEFFECT, CPoint point)
{
    if (m_pOwner == NULL || !IsToolbarButtonDrag(pDataObject))
        return DROPEFFECT_NONE;
    // The proposed effect is reported only if the tab window took the drop, so the drag source
    // doesn't treat a refused drop as done.
    return m_pOwner->OnDrop(pDataObject, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
}
