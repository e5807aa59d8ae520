// The OLE drop target of a tab window: while toolbar customization runs,
// dragged toolbar buttons go to the tab window's drop handlers; any other
// data dragged over a tab activates that tab and is refused.
#pragma once
#include <afxole.h>

class CRAZPBaseTabWnd;

class CRAZPTabDropTarget : public COleDropTarget
{
public:
    CRAZPTabDropTarget() : m_pOwner(NULL) {}

    BOOL Register(CRAZPBaseTabWnd* pOwner);

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                   CPoint point) override;
    virtual void OnDragLeave(CWnd* pWnd) override;
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                  CPoint point) override;
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point) override;

    CRAZPBaseTabWnd* m_pOwner;  // kept: the tab window owns this target and deletes it as it ends

protected:
    // Customization is on and the data carries toolbar buttons.
    static BOOL IsToolbarButtonDrag(COleDataObject* pDataObject);
};
