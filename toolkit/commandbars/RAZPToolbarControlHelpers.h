// Pieces shared by the toolbar buttons that host a control (combo box, edit
// box): colours of the control, the customize-list copy, the control's
// context menu and its mouse-leave tracking.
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
