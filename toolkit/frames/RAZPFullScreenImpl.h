// Full-screen state of a toolkit frame: entering full-screen mode, the way
// back from it and the maximized size while it is on.
#pragma once
#include <afxwin.h>

#include <vector>

#include "RAZPToolBar.h"

class CRAZPFrameImpl;

// The floating bar that offers the way back from full-screen mode: a part of
// the mode, neither on the customize sheet's toolbars list nor in the bars
// menu.
class CRAZPFullScreenToolBar : public CRAZPToolBar
{
    DECLARE_DYNAMIC(CRAZPFullScreenToolBar)

public:
    BOOL AllowShowOnList() const override { return FALSE; }
    BOOL IsShownInBarsMenu() const override { return FALSE; }
};

class CRAZPFullScreenImpl
{
public:
    explicit CRAZPFullScreenImpl(CRAZPFrameImpl* pImpl);
    virtual ~CRAZPFullScreenImpl();

    BOOL IsFullScreen() const { return m_bFullScreen; }

    // In full-screen mode the maximized and tracking size become the
    // full-screen rectangle's size; otherwise nothing.
    void OnGetMinMaxInfo(MINMAXINFO* pMMI) const;
    // Enters full-screen mode (when configured and not on yet): the bar
    // layout is kept with this state (in memory, nothing is written to the
    // registry), the bars shown are hidden (the menu bar stays when it is to
    // be kept), the frame
    // is placed so that its client area covers the monitor that holds it,
    // an MDI frame maximizes its active child, and the full-screen toolbar
    // with its restore button (the full-screen command) floats at the top
    // left of the monitor. FALSE when nothing was done.
    BOOL ShowFullScreen(CFrameWnd* pFrame);
    // Leaves full-screen mode: the toolbar goes (exactly once), the frame
    // returns to its normal rectangle, the bars hidden on entry come back,
    // the layout kept on entry is loaded again when the bars no longer lie
    // as it says (a layout that is still the same is left alone, so the bars
    // and tabbed bars the program holds stay the same windows), and the menu
    // bar comes back.
    void RestoreState(CFrameWnd* pFrame);

    // Called when the full-screen toolbar's window dies on its own, so that
    // the object is not deleted twice.
    void OnToolbarDestroyed(CRAZPToolBar* pBar);

    CRect m_rectFullScreen;
    CRAZPToolBar* m_pFullScreenToolbar;  // owned: deleted by RestoreState and OnToolbarDestroyed
    BOOL m_bFullScreen;
    BOOL m_bShowMenu;                    // the menu bar stays shown
    CRect m_rectNormal;                  // frame rectangle before (parent coordinates)
    CRAZPFrameImpl* m_pImpl;             // kept: the frame implementation this is a member of
    UINT m_uiFullScreenID;               // (UINT)-1: not configured
    CString m_strRegSection;

protected:
    void CreateFullScreenToolbar(CFrameWnd* pFrame, const CRect& rectMonitor);
    // The frame's dock layout record, in memory; FALSE without a layout.
    BOOL StoreBarLayout(std::vector<BYTE>& image) const;
    // Loads the layout kept on entry when the live one differs from it.
    // FALSE too when the frame went meanwhile.
    BOOL ReloadBarLayout(CFrameWnd* pFrame);
    // Shows the bars hidden on entry.
    // FALSE when the frame went meanwhile.
    BOOL ShowHiddenBars(CFrameWnd* pFrame);
    // Tells the program's docked app bars that this frame left full-screen
    // mode, when they heard it had entered.
    void TellAppBarsLeft();

    CList<HWND, HWND> m_lstHiddenBars;   // bars hidden on entry
    BOOL m_bChildMaximizedOnEntry;       // entering maximized the active MDI child (none was)
    BOOL m_bToldAppBars;                 // the app bars heard of this frame's full-screen mode
    std::vector<BYTE> m_entryLayout;     // the dock layout record kept on entry (empty: none)
};
