// The frame hook of in-place OLE items and the OLE document base.
#include "afxole.h"

IMPLEMENT_DYNAMIC(COleFrameHook, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)

COleFrameHook::COleFrameHook(CFrameWnd* pFrameWnd, COleClientItem* pItem)
    : m_pFrameWnd(pFrameWnd), m_pActiveItem(pItem), m_hWnd(pFrameWnd != NULL ? pFrameWnd->m_hWnd : NULL),
      m_nRecalcCount(0)
{
}

COleFrameHook::~COleFrameHook()
{
    if (m_pFrameWnd != NULL && m_pFrameWnd->m_pNotifyHook == this)
        m_pFrameWnd->m_pNotifyHook = NULL;
}

void COleFrameHook::OnRecalcLayout()
{
    m_nRecalcCount++;
}

BOOL COleFrameHook::OnDocActivate(BOOL)
{
    return TRUE;
}

BOOL COleFrameHook::OnContextHelp(BOOL)
{
    return TRUE;
}

BOOL COleFrameHook::OnResizeBorder(LPCRECT)
{
    return TRUE;
}

COleDocument::COleDocument() {}
COleDocument::~COleDocument() {}
