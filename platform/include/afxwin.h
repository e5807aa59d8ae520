// Window half of the MFC-compatible layer: message maps, windows, GDI,
// application and thread objects, dialogs and the standard controls.
#pragma once

#ifndef _AFXWIN_H_
#define _AFXWIN_H_

#include "afx.h"
#include "afxres.h"
#include "afxcoll.h"
#include <commctrl.h>
#include <shellapi.h>
#include <commdlg.h>
#include <oaidl.h>
#ifdef GetNextWindow
#undef GetNextWindow
#endif

#include "afxwin_msgmap.h"
#include "afxwin_gdi.h"
#include "afxwin_wnd.h"
#include "afxwin_app.h"
#include "afxwin_dlg.h"
#include "afxwin_ctrl.h"
#include "afxwin_frame.h"
#include "afxwin_doc.h"

#endif // _AFXWIN_H_
