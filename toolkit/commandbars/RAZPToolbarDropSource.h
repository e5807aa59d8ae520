// The drop source of button drags: the delete, move and copy cursors and
// whether the drag started or was cancelled.
#pragma once
#include <afxwin.h>
#include <afxole.h>

class CRAZPToolbarDropSource : public COleDropSource
{
public:
    CRAZPToolbarDropSource();
    virtual ~CRAZPToolbarDropSource();

    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    virtual BOOL OnBeginDrag(CWnd* pWnd) override;

    BOOL m_bDeleteOn;       // keep showing the delete cursor
    BOOL m_bEscapePressed;  // the last drag step reported Esc
    BOOL m_bDragStarted;    // OnBeginDrag ran
    HCURSOR m_hcurDelete;
    HCURSOR m_hcurMove;
    HCURSOR m_hcurCopy;
};
