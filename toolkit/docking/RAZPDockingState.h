// Process-wide state of the docking layer: registered messages, the
// top-level frame rule and the context-menu manager pointer. The flags of the
// layout pass live in CRAZPDockManager, the bar defaults and the paint lock in
// CRAZPBaseControlBar, the floating-bar map in CRAZPMiniFrameWnd.
#pragma once
#include <afxwin.h>
#include "RAZPDockingStyles.h"

// Posted to a mini frame so that it closes (or hides) itself when empty.
extern UINT RAZPMSG_CHECKEMPTYMINIFRAME;
// Sent by a bar to its frame before the bars context menu shows; nonzero
// allows it. Owned by the toolbar layer, registered here under its name.
extern UINT RAZTOOLBAR_POPUPMENU;

// RAZPGetTopLevelFrame lives beside RAZPGetParentFrame.
#include "RAZPGlobalData.h"

// The toolbar layer's context-menu manager (NULL unless the application
// creates one).
#include "RAZPContextMenuManager.h"

// The Ctrl key is down now (its physical state, not the state of the
// messages read so far: a drag may run while the keys go to another window).
// Tests that cannot hold the key on their display replace the reader.
typedef BOOL (*RAZPKeyStateProc)();
extern RAZPKeyStateProc g_pfnRAZPIsCtrlDown;
inline BOOL RAZPIsCtrlDown()
{
    return g_pfnRAZPIsCtrlDown();
}

// The primary mouse button is down now (its physical state: the right
// button when the buttons are swapped). A drag that takes the mouse checks
// it: the release may have come before, and gone to another window.
BOOL RAZPIsDragButtonDown();

// Hands the mouse and key messages a tooltip needs to see (button presses
// and releases in and outside the client area, mouse moves, key presses) to
// a tooltip control when it exists.
void RAZPRelayToolTipEvent(CToolTipCtrl* pToolTip, MSG* pMsg);

// Is the window object alive: a window exists and the handle maps to it.
BOOL RAZPIsLiveWindow(const CWnd* pWnd);
// The permanent window object of a live handle whose class derives from the
// given runtime class, else NULL.
CWnd* RAZPLiveWindowOfClass(HWND hwnd, CRuntimeClass* pClass);
