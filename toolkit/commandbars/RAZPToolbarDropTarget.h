// The drop target of a toolbar window: in customize mode it hands drops of
// toolbar buttons to its toolbar's drag operations.
#pragma once
#include <afxole.h>

class CRAZPToolBar;

class CRAZPToolbarDropTarget : public COleDropTarget
{
public:
    CRAZPToolbarDropTarget();
    virtual ~CRAZPToolbarDropTarget();

    // Registers the toolbar's window for drops and makes it the owner.
    BOOL Register(CRAZPToolBar* pOwner);

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
        CPoint point) override;
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
        CPoint point) override;
    virtual void OnDragLeave(CWnd* pWnd) override;
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
        DROPEFFECT dropList, CPoint point) override;

    CRAZPToolBar* m_pOwner;  // NULL until Register. kept: the bar this target is a member of

protected:
    // Customize mode is on and the data holds a toolbar button.
    BOOL CanAccept(COleDataObject* pDataObject) const;
};
