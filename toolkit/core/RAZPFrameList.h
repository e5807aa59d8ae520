// Every toolkit SDI frame, MDI frame and MDI child window alive, added on
// WM_CREATE and removed on WM_DESTROY by the frame implementation; and the
// active OLE in-place frame (NULL when none).
#pragma once
#include <afxtempl.h>

class CFrameWnd;

extern CList<CFrameWnd*, CFrameWnd*> g_allFrames;
extern CFrameWnd* g_pActiveInPlaceFrame;  // kept: cleared by CRAZPOleInPlaceFrame's OnActivate (inactive) and OnDestroy; the one before is re-found by handle
