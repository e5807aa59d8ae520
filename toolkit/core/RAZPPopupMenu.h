// The parts of the popup menu layer that dialogs route mouse and keys
// through while a toolkit popup menu is open: the popup window, the bar inside
// it and the menu button that opened it. The menu layer fills in the rest.
#pragma once
#include <afxwin.h>
#include "RAZPToolbarMenuButton.h"

class CRAZPPopupMenu;

// The bar inside a popup menu.
class CRAZPPopupMenuBar : public CWnd
{
    DECLARE_DYNAMIC(CRAZPPopupMenuBar)

public:
    CRAZPPopupMenuBar();
    virtual ~CRAZPPopupMenuBar();

    // Closes the submenu that waits to be closed.
    virtual void CloseDelayedSubMenu();
    // The bar under a screen point outside this popup (the bar of a parent
    // popup or the bar that owns the top popup), NULL when none.
    virtual CRAZPPopupMenuBar* FindBarUnderPoint(CPoint point);
};

// The popup menu window.
class CRAZPPopupMenu : public CWnd
{
    DECLARE_DYNAMIC(CRAZPPopupMenu)

public:
    // Results of HitTest.
    enum MENUAREA_TYPE
    {
        MENU = 0,
        SHADOW_RIGHT = 1,
        SHADOW_BOTTOM = 2,
        LOGO = 3,
        OUTSIDE = 4,
        TEAROFF_CAPTION = 5
    };

    CRAZPPopupMenu();
    virtual ~CRAZPPopupMenu();

    virtual MENUAREA_TYPE HitTest(CPoint ptScreen) const;
    virtual BOOL IsMenuCommandRunning() const;
    virtual CRAZPPopupMenuBar* GetMenuBar();

    CRAZPToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }

    CRAZPToolbarMenuButton* m_pParentBtn;  // the button that opened the popup
    BOOL m_bScrollable;                    // the items scroll
};
