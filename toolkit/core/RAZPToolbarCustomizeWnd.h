// Customize mode: on while g_pToolbarCustomizeWnd is not 0. The value is a
// flag, never a window: the customize sheet stores TRUE, an Alt-drag of a
// button 1; it changes through CRAZPToolBar::SetCustomizeMode.
#pragma once
#include <afxwin.h>

class CRAZPToolbarCustomize;

extern UINT_PTR g_pToolbarCustomizeWnd;
// The open customize sheet, NULL when none.
extern CRAZPToolbarCustomize* g_pActiveCustomizeSheet;  // kept: cleared by CRAZPToolbarCustomize::PostNcDestroy
