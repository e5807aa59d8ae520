// The OLE drop target every toolbar embeds: passes button drops on to the
// bar while customize mode is on.
#pragma once
#include <afxwin.h>
#include <afxole.h>

class CRAZPToolBar;

class CRAZPToolbarDropTarget : public COleDropTarget
{
public:
    CRAZPToolbarDropTarget();
    virtual ~CRAZPToolbarDropTarget();

    BOOL Register(CRAZPToolBar* pOwner);

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                   CPoint point) override;
    virtual void OnDragLeave(CWnd* pWnd) override;
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                  CPoint point) override;
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point) override;

    CRAZPToolBar* m_pOwner;  // NULL until the toolbar registers its window
};
