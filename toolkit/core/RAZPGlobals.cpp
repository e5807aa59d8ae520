// Definitions of process-wide pointers and lists that bars, frames and
// docking windows fill while they live.
#include "RAZPAllToolbars.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPFrameList.h"
#include "RAZPMiniFrameList.h"
#include "RAZPDockingSwitches.h"
#include "RAZPInitOrder.h"

CObList g_allToolbars __attribute__((init_priority(RAZP_INIT_REGISTRIES)));
UINT_PTR g_pToolbarCustomizeWnd = 0;
CRAZPToolbarCustomize* g_pActiveCustomizeSheet = NULL;  // kept: cleared by the sheet's end
CList<CFrameWnd*, CFrameWnd*> g_allFrames __attribute__((init_priority(RAZP_INIT_REGISTRIES)))(10);
CFrameWnd* g_pActiveInPlaceFrame = NULL;  // kept: see RAZPFrameList.h
CList<HWND, HWND> g_lstMiniFrames __attribute__((init_priority(RAZP_INIT_REGISTRIES)));
BOOL g_bRecreateSmartDockingManager = FALSE;
BOOL g_bAutoHideButtonGroupText = FALSE;
BOOL g_bDockingCaptionMenuButton = FALSE;
