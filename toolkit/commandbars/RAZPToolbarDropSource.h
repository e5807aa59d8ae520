// The drop source of button drags: the delete, move and copy cursors, and
// what the dragging bar needs to know afterwards (Esc, whether it started).
#pragma once
#include <afxole.h>

class CRAZPToolbarDropSource : public COleDropSource
{
public:
    CRAZPToolbarDropSource();
    virtual ~CRAZPToolbarDropSource();

    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect) override;
    virtual BOOL OnBeginDrag(CWnd* pWnd) override;

    BOOL m_bDeleteOn;   // keep showing the delete cursor (set when the drag left the bar)
    BOOL m_bEscapePressed;  // the last drag step reported Esc
    BOOL m_bDragStarted;    // OnBeginDrag ran (the base class keeps its own flag)

    HCURSOR m_hcurDelete;   // the button will be removed
    HCURSOR m_hcurMove;
    HCURSOR m_hcurCopy;

protected:
    void LoadCursors();
};
