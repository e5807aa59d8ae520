// The toolkit's frame classes that the docking layer tells apart by class,
// and the dock-site helpers over all of them.
#pragma once
#include "RAZPFrameWnd.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPMDIChildWnd.h"
#include "RAZPOleFrames.h"

// The dock manager of a dock site of any of the six frame classes, tested in
// the fixed order SDI, MDI, OLE in-place, OLE document in-place, MDI child,
// OLE container; NULL for another window.
CRAZPDockManager* RAZPDockManagerOfSite(CWnd* pSite);
// The site's AdjustDockingLayout (the frame's own, else its manager's).
void RAZPAdjustSiteDockingLayout(CWnd* pSite, HDWP hdwp = NULL);
// The site's OnMoveMiniFrame; FALSE for another window.
BOOL RAZPSiteOnMoveMiniFrame(CWnd* pSite, CWnd* pMiniFrame);
