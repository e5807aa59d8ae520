// The list of every toolkit toolbar window object, in creation order. A
// toolbar enters it when its window is created and leaves it when destroyed;
// readers skip entries whose handle no longer maps to a permanent window.
#pragma once
#include <afxcoll.h>

class CRAZPToolBar;

extern CObList g_allToolbars;
