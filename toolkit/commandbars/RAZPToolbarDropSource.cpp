// The drop source of button drags.
#include "RAZPToolbarDropSource.h"

#include "../../res/toolkit/toolbar_services_ids.h"

namespace
{
// Looks the cursor group up along MFC's resource chain, so it may come from a resource DLL; a
// failed load gives NULL.
HCURSOR LoadToolkitCursor(UINT nID)
{
    LPCTSTR lpszName = MAKEINTRESOURCE(nID);
    HINSTANCE hInst = AfxFindResourceHandle(lpszName, RT_GROUP_CURSOR);
    // Not shared: the drop source destroys its cursors.
    return (HCURSOR)::LoadImage(hInst, lpszName, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
}
}  // namespace

CRAZPToolbarDropSource::CRAZPToolbarDropSource()
    : m_bDeleteOn(TRUE), m_bEscapePressed(FALSE), m_bDragStarted(FALSE), m_hcurDelete(NULL), m_hcurMove(NULL),
      m_hcurCopy(NULL)
{
}

CRAZPToolbarDropSource::~CRAZPToolbarDropSource()
{
    if (m_hcurDelete != NULL)
        ::DestroyCursor(m_hcurDelete);
    if (m_hcurMove != NULL)
        ::DestroyCursor(m_hcurMove);
    if (m_hcurCopy != NULL)
        ::DestroyCursor(m_hcurCopy);
}

void CRAZPToolbarDropSource::LoadCursors()
{
    // A handle is loaded only while it is NULL: later drags with this object reuse it, and a load
    // that failed is tried again.
    if (m_hcurDelete == NULL)
        m_hcurDelete = LoadToolkitCursor(IDC_RAZP_DRAG_DELETE);
    if (m_hcurMove == NULL)
        m_hcurMove = LoadToolkitCursor(IDC_RAZP_DRAG_MOVE);
    if (m_hcurCopy == NULL)
        m_hcurCopy = LoadToolkitCursor(IDC_RAZP_DRAG_COPY);
}

SCODE CRAZPToolbarDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (m_bDeleteOn && m_hcurDelete != NULL)
        ::SetCursor(m_hcurDelete);

    m_bEscapePressed = bEscapePressed;
    return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CRAZPToolbarDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    HCURSOR hCursor = NULL;
    switch (dropEffect)
    {
    case DROPEFFECT_COPY:
        hCursor = m_hcurCopy;
        break;
    case DROPEFFECT_MOVE:
        hCursor = m_hcurMove;
        break;
    // DROPEFFECT_NONE ends up here, so the delete cursor shows where no target accepts the button.
    default:
        hCursor = m_hcurDelete;
        break;
    }

    // The handle is NULL before OnBeginDrag or after a failed load; the base class then chooses
    // the feedback.
    if (hCursor == NULL)
        return COleDropSource::GiveFeedback(dropEffect);

    ::SetCursor(hCursor);
    // S_OK keeps OLE from replacing the cursor just set with its default one.
    return S_OK;
}

BOOL CRAZPToolbarDropSource::OnBeginDrag(CWnd* pWnd)
{
    LoadCursors();
    // Set before the base call, so it is TRUE even when that call returns FALSE.
    m_bDragStarted = TRUE;
    return COleDropSource::OnBeginDrag(pWnd);
}
