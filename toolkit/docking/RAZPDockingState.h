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
// messages read so far: a drag may run while the keys go to another window),
// or, while a drag handles a mouse message (CRAZPDragKeys), as that message
// says it was. Tests that cannot hold the key on their display point
// g_pRAZPCtrlDownState at the state the key is to have (NULL: the key).
extern const BOOL* g_pRAZPCtrlDownState;
BOOL RAZPReadCtrlKey();
inline BOOL RAZPIsCtrlDown()
{
    return g_pRAZPCtrlDownState != NULL ? *g_pRAZPCtrlDownState : RAZPReadCtrlKey();
}

// For its scope, the Ctrl key of the mouse message a drag handles (its
// MK_CONTROL flag) stands for the key (RAZPIsCtrlDown): by the time a queued
// move or release is handled the key may be up again, or down. The one
// before comes back.
class CRAZPDragKeys
{
public:
    explicit CRAZPDragKeys(UINT nMouseFlags);
    ~CRAZPDragKeys();
    CRAZPDragKeys(const CRAZPDragKeys&) = delete;
    CRAZPDragKeys& operator=(const CRAZPDragKeys&) = delete;

private:
    friend BOOL RAZPReadCtrlKey();
    BOOL m_bCtrl;
    const CRAZPDragKeys* m_pOuter;
};

// The primary mouse button is down, for a drag that takes the mouse. A
// release this thread has read counts as up. One not read yet counts as up
// only when it went to another thread's window (the button is up and none
// of this thread's button messages waits): a release still queued here
// comes to the window holding the mouse in its turn, after the moves and
// keys given before it (an Escape that cancels the drag).
inline BOOL RAZPIsPrimaryButtonDown()
{
    const int vk = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    if ((::GetKeyState(vk) & 0x8000) == 0)
        return FALSE;
    // present state: a release gone to another thread's window is up now
    if ((::GetAsyncKeyState(vk) & 0x8000) != 0)
        return TRUE;
    return (HIWORD(::GetQueueStatus(QS_MOUSEBUTTON)) & QS_MOUSEBUTTON) != 0;
}

// The cursor's screen position as a drag takes it: while the drag handles a
// mouse message (CRAZPDragPoint), the point of that message, else the
// cursor's. By the time a queued move or release is handled the mouse may
// have gone on; the bar moves, floats and docks where the message says.
void RAZPGetDragCursorPos(LPPOINT lpPoint);

// For its scope, the screen point of the mouse message a drag handles stands
// for the cursor position (RAZPGetDragCursorPos); the one before comes back.
class CRAZPDragPoint
{
public:
    explicit CRAZPDragPoint(POINT ptScreen);
    ~CRAZPDragPoint();
    CRAZPDragPoint(const CRAZPDragPoint&) = delete;
    CRAZPDragPoint& operator=(const CRAZPDragPoint&) = delete;

private:
    friend void RAZPGetDragCursorPos(LPPOINT lpPoint);
    POINT m_pt;
    const CRAZPDragPoint* m_pOuter;
};

// Where the held button is for a drag that catches up at its press with
// moves that went elsewhere: the point of a release still queued for this
// thread (the mouse may have gone on after it), else the cursor.
void RAZPGetPressedCursorPos(LPPOINT lpPoint);

// While a window's drag runs (a frame's move, a bar's outline drag), the
// Escape key pressed anywhere in this thread goes to it as WM_CHAR: the key
// reaches the focus window, never the dragged window, and no message loop
// needs to pre-translate it.
void RAZPWatchEscapeFor(HWND hwndDragged);
void RAZPStopWatchingEscapeFor(HWND hwndDragged);

// Hands the mouse and key messages a tooltip needs to see (button presses
// and releases in and outside the client area, mouse moves, key presses) to
// a tooltip control when it exists.
void RAZPRelayToolTipEvent(CToolTipCtrl* pToolTip, MSG* pMsg);

// Is the window object alive: a window exists and the handle maps to it.
BOOL RAZPIsLiveWindow(const CWnd* pWnd);
// Does a handle saved before a command, notice or hook still name a window
// whose object is pWnd (which is not dereferenced): FALSE once the handler
// destroyed (and maybe deleted) it.
BOOL RAZPIsPermanentWindow(HWND hwnd, const CWnd* pWnd);
// The permanent window object of a live handle whose class derives from the
// given runtime class, else NULL.
CWnd* RAZPLiveWindowOfClass(HWND hwnd, CRuntimeClass* pClass);
// The handles of a list of windows, for a loop whose handlers may destroy
// windows of the list: each is found again with RAZPLiveWindowOfClass.
void RAZPHandlesOf(const CObList& lstWindows, CList<HWND, HWND>& lstHandles);
