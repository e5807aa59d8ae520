// The list of every toolkit toolbar window object, in creation order. A
// toolbar enters it when its window is created and leaves it when destroyed;
// readers skip entries whose handle no longer maps to a permanent window.
#pragma once
#include <afxcoll.h>

class CRAZPToolBar;

extern CObList g_allToolbars;

// Installed by the toolbar unit: passes a change of the toolkit fonts to one
// toolbar of g_allToolbars (CRAZPToolBar::OnGlobalFontsChanged). NULL while
// no toolbar class is linked in.
typedef void (*RAZPToolbarFontsChangedProc)(CObject* pToolBar);
extern RAZPToolbarFontsChangedProc g_pfnToolbarFontsChanged;
