// What popup menus, toolbars, mini frames and docking panes ask of the
// toolkit frame that owns them. Every toolkit frame class (SDI, MDI, MDI
// child, both OLE in-place frames) implements it beside its MFC base;
// RAZPFrameHooksOf finds it for a frame of any of them.
#pragma once
#include <afxwin.h>

class CRAZPFrameImpl;
class CRAZPPopupMenu;
class CRAZPBaseControlBar;
class CRAZPMiniFrameWnd;
class CRAZPToolbarButton;
class CRAZPToolbarMenuButton;

class CRAZPFrameHooks
{
public:
    virtual ~CRAZPFrameHooks() {}

    // The shared part of the frame; NULL for a frame without one.
    virtual CRAZPFrameImpl* GetFrameImpl() = 0;

    // Asked by every popup before it opens (FALSE vetoes it) and with NULL
    // after the last one closed.
    virtual BOOL NotifyPopupMenuShowing(CRAZPPopupMenu* pMenuPopup) = 0;
    // Announces the popup to accessibility clients; TRUE shows it.
    virtual BOOL OnPopupMenuShowing(CRAZPPopupMenu* pMenuPopup);
    virtual void OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup) = 0;
    virtual BOOL AddCustomizeMenuButtons(CRAZPPopupMenu* pMenuPopup, UINT uiToolbarID);
    virtual BOOL DrawMenuImage(CDC*, const CRAZPToolbarMenuButton*, const CRect&) { return FALSE; }
    virtual BOOL OnMenuButtonToolHitTest(CRAZPToolbarButton*, TOOLINFO*) { return FALSE; }
    virtual BOOL GetToolbarButtonToolTipText(CRAZPToolbarButton*, CString&) { return FALSE; }
    virtual void OnDrawMenuLogo(CDC*, CRAZPPopupMenu*, const CRect&) {}
    virtual BOOL OnTearOffMenu(CRAZPPopupMenu*, CRAZPBaseControlBar*) { return TRUE; }
    virtual BOOL OnCloseMiniFrame(CRAZPMiniFrameWnd*) { return TRUE; }
    // Asked before a docking pane's close button hides it; FALSE keeps it.
    virtual BOOL OnCloseDockingBar(CRAZPBaseControlBar*) { return TRUE; }
};

// The hooks of a toolkit frame; NULL for any other window.
CRAZPFrameHooks* RAZPFrameHooksOf(CWnd* pFrame);
// The shared part of a toolkit frame; NULL for any other window.
CRAZPFrameImpl* RAZPFrameImplOf(CWnd* pFrame);
