// Toolbar drop target.
#include "RAZPToolbarDropTarget.h"
#include "RAZPToolBar.h"

CRAZPToolbarDropTarget::CRAZPToolbarDropTarget() : m_pOwner(NULL) {}
CRAZPToolbarDropTarget::~CRAZPToolbarDropTarget() {}

BOOL CRAZPToolbarDropTarget::Register(CRAZPToolBar* pOwner)
{
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

DROPEFFECT CRAZPToolbarDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void CRAZPToolbarDropTarget::OnDragLeave(CWnd*) {}

DROPEFFECT CRAZPToolbarDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT CRAZPToolbarDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return DROPEFFECT_NONE;
}
