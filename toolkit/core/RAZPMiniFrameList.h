// Window handles of every toolkit mini frame alive (added on WM_CREATE,
// removed on WM_DESTROY). The mini frame class itself lives with docking.
#pragma once
#include <afxtempl.h>

class CRAZPMiniFrameWnd;

extern CList<HWND, HWND> g_lstMiniFrames;

// Name of the mini frame's runtime class; windows whose runtime class derives
// from a class of this name are treated as mini frames by RAZPGetParentFrame.
#define RAZP_MINIFRAME_CLASS_NAME "CRAZPMiniFrameWnd"
