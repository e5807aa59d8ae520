// The item of the ribbon, as far as popup menus use it: the element that
// opened a popup learns when that popup opens, closes and runs a command.
#pragma once
#include <afxwin.h>

class CRAZPPopupMenu;

class CRAZPBaseRibbonElement : public CObject
{
    DECLARE_DYNAMIC(CRAZPBaseRibbonElement)

public:
    CRAZPBaseRibbonElement();
    virtual ~CRAZPBaseRibbonElement();

    // Records the popup opened from the element; NULL when it closed.
    virtual void SetDroppedDown(CRAZPPopupMenu* pPopup);
    // After a command chosen in the element's popup: clears the dropped-down
    // state and closes the popup that holds the element.
    virtual void CloseParentPopup(UINT uiCmdId);
    // The element's popup window is gone.
    virtual void OnPopupMenuClosed() {}

    CRect GetRect() const { return m_rect; }
    CWnd* GetParentWnd() const { return m_pParentWnd; }
    CRAZPPopupMenu* GetDroppedDown() const { return m_pPopupMenu; }

    CRect m_rect;                   // in the parent window's client coordinates
    CWnd* m_pParentWnd;             // the ribbon bar or popup menu bar that holds it
    CRAZPPopupMenu* m_pPopupMenu;   // the open popup, NULL when none
};
