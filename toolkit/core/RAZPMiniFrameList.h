// Window handles of every toolkit mini frame alive (added on WM_CREATE,
// removed on WM_DESTROY). The mini frame class itself lives with docking.
#pragma once
#include <afxtempl.h>

class CRAZPMiniFrameWnd;

extern CList<HWND, HWND> g_lstMiniFrames;
