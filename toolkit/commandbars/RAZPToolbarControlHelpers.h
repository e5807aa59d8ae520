// Pieces shared by the toolbar buttons that host a control (combo box, edit
// box): colours of the control, the customize-list copy, the control's
// context menu, its mouse-leave tracking and its end.
#pragma once
#include <afxwin.h>

class CRAZPToolbarButton;

// Window-text and window colours on the DC; the window brush.
HBRUSH RAZPControlButtonCtlColor(CDC* pDC);
// Copies the first toolbar button of the same command into button.
void RAZPCopyFirstCommandButton(CRAZPToolbarButton& button);
// Shows the first submenu of a menu resource at point (the cursor for
// -1, -1) for pWndOwner; FALSE when there is no such menu.
BOOL RAZPTrackControlContextMenu(UINT uiMenuResID, CWnd* pWndOwner, CPoint point);
// Starts mouse-leave tracking of a control once.
void RAZPTrackControlMouseLeave(HWND hwnd, BOOL& bTracked);

// The widest a bar shows a control button, and the tallest list a combo
// drops: a bar spanning a desktop of several screens.
const int RAZP_MAX_CONTROL_EXTENT = 8192;
// A width or list height read from a record, bounded to 1..RAZP_MAX_CONTROL_EXTENT.
int RAZPBoundControlExtent(int nExtent);
// The window bits a control on a bar takes besides WS_CHILD.
const DWORD RAZP_CONTROL_WINDOW_STYLES = WS_VISIBLE | WS_DISABLED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL |
                                         WS_HSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP;
// A control's style read from a record: a child of its bar, with the
// control's own bits (the low word) and only the window bits above.
DWORD RAZPBoundControlStyle(DWORD dwStyle);

// A control of a bar that goes on after a notice the button's handlers get:
// one sending its own notice to the bar (a combo telling of its new
// selection), or one taking the focus from inside its own handling (a click
// on a combo's list takes it from the edit part, whose loss is told). It must
// outlive the notice.
class CRAZPControlNotice
{
public:
    explicit CRAZPControlNotice(HWND hwndControl);
    ~CRAZPControlNotice();
    CRAZPControlNotice(const CRAZPControlNotice&) = delete;
    CRAZPControlNotice& operator=(const CRAZPControlNotice&) = delete;

    // Whether the window, or one of its children, goes on after a notice
    // running now.
    static BOOL GoesOn(HWND hwnd);

private:
    HWND m_hwndControl;
};

// Destroys a button's control and deletes it. A control that goes on after a
// notice running now (CRAZPControlNotice) is hidden and left without its
// items' data now, and destroyed and deleted once the notice has returned.
void RAZPDestroyControl(CWnd* pControl);
