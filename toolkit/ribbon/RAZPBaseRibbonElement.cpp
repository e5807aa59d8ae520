#include "RAZPBaseRibbonElement.h"

#include <afxext.h>

IMPLEMENT_DYNAMIC(CRAZPBaseRibbonElement, CObject)

CRAZPBaseRibbonElement::CRAZPBaseRibbonElement()
    : m_rect(0, 0, 0, 0), m_pParentWnd(NULL), m_pPopupMenu(NULL)
{
}

CRAZPBaseRibbonElement::~CRAZPBaseRibbonElement()
{
}

void CRAZPBaseRibbonElement::SetDroppedDown(CRAZPPopupMenu* pPopup)
{
    m_pPopupMenu = pPopup;
}

void CRAZPBaseRibbonElement::CloseParentPopup(UINT)
{
    m_pPopupMenu = NULL;
    CWnd* pWndParent = m_pParentWnd;
    if (pWndParent == NULL || pWndParent->GetSafeHwnd() == NULL)
        return;
    CWnd* pPopup = pWndParent->GetParent();
    if (pPopup != NULL && pPopup->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pPopup->PostMessage(WM_CLOSE);
}
