// Toolbar drop source.
#include "RAZPToolbarDropSource.h"

CRAZPToolbarDropSource::CRAZPToolbarDropSource()
    : m_bDeleteOn(TRUE), m_bEscapePressed(FALSE), m_bDragStarted(FALSE), m_hcurDelete(NULL),
      m_hcurMove(NULL), m_hcurCopy(NULL)
{
}

CRAZPToolbarDropSource::~CRAZPToolbarDropSource() {}

SCODE CRAZPToolbarDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    m_bEscapePressed = bEscapePressed;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CRAZPToolbarDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    return COleDropSource::GiveFeedback(dropEffect);
}

BOOL CRAZPToolbarDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = TRUE;
    return COleDropSource::OnBeginDrag(pWnd);
}
