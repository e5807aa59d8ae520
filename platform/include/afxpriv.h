// Private framework messages and helpers shared by frames, bars and views.
#pragma once

#ifndef _AFX_PRIV_H_
#define _AFX_PRIV_H_

#include "afx.h"

// Framework window messages
#define WM_QUERYAFXWNDPROC  0x0360  // lResult = 1 if the window is processed by the framework
#define WM_SIZEPARENT       0x0361  // lParam = &AFX_SIZEPARENTPARAMS
#define WM_SETMESSAGESTRING 0x0362  // wParam = string id, or lParam = text
#define WM_IDLEUPDATECMDUI  0x0363  // wParam = bDisableIfNoHandler
#define WM_INITIALUPDATE    0x0364  // sent to views after the frame is built
#define WM_COMMANDHELP      0x0365  // lResult = TRUE when help was shown
#define WM_HELPHITTEST      0x0366  // lParam = point; lResult = help context
#define WM_EXITHELPMODE     0x0367
#define WM_RECALCPARENT     0x0368  // force RecalcLayout on the frame window
#define WM_SIZECHILD        0x0369  // in-place frame resizes its child
#define WM_KICKIDLE         0x036A  // private to the modal loops of property sheets
#define WM_QUERYCENTERWND   0x036B  // lResult = HWND to centre dialogs on
#define WM_DISABLEMODAL     0x036C  // lResult = 0, disable during modal state
#define WM_FLOATSTATUS      0x036D  // wParam combination of FS_* flags below
#define WM_ACTIVATETOPLEVEL 0x036E  // wParam = nState (like WM_ACTIVATE), lParam = pointer to HWND[2]
#define WM_RESERVED_036F    0x036F
#define WM_RESERVED_0370    0x0370
#define WM_RESERVED_0371    0x0371
#define WM_RESERVED_0372    0x0372
#define WM_SOCKET_NOTIFY    0x0373
#define WM_SOCKET_DEAD      0x0374
#define WM_POPMESSAGESTRING 0x0375  // restore the previous status text
#define WM_HELPPROMPTADDR   0x0376
#define WM_OCC_LOADFROMSTREAM   0x0376
#define WM_OCC_LOADFROMSTORAGE  0x0377
#define WM_OCC_INITNEW          0x0378
#define WM_QUEUE_SENTINEL       0x0379
#define WM_OCC_LOADFROMSTREAM_EX  0x037A
#define WM_OCC_LOADFROMSTORAGE_EX 0x037B
#define WM_RESERVED_037C    0x037C
#define WM_RESERVED_037D    0x037D
#define WM_RESERVED_037E    0x037E
#define WM_FORWARDMSG       0x037F  // lParam = MSG* of the forwarded message

// WM_FLOATSTATUS flags
#define FS_SHOW       0x01
#define FS_HIDE       0x02
#define FS_ACTIVATE   0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE     0x10
#define FS_DISABLE    0x20
#define FS_SYNCACTIVE 0x40

// Layout parameters passed with WM_SIZEPARENT.
struct AFX_SIZEPARENTPARAMS
{
    HDWP hDWP;       // deferred window positions, or NULL when only measuring
    RECT rect;       // parent client rectangle still free
    SIZE sizeTotal;  // total size on each side as layout proceeds
    BOOL bStretch;   // whether to stretch to fill the whole rectangle
};

// Border metrics of the framework: twice the system border widths.
struct AUX_DATA
{
    AUX_DATA();
    int cxBorder2;
    int cyBorder2;
};
extern AUX_DATA afxData;

#endif // _AFX_PRIV_H_
