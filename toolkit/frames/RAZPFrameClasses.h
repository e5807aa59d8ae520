// The toolkit's frame classes that the docking layer tells apart by class.
// CRAZPFrameWnd (RAZPFrameWnd.h) has its docking part; the other five carry
// their runtime class and their embedded dock manager for now.
#pragma once
#include "RAZPFrameWnd.h"

#define RAZP_DECLARE_DOCK_FRAME(class_name)                         \
    class class_name : public CFrameWnd                             \
    {                                                               \
        DECLARE_DYNCREATE(class_name)                               \
                                                                    \
    public:                                                         \
        class_name();                                               \
        virtual ~class_name();                                      \
        CRAZPDockManager* GetDockManager() { return &m_dockManager; } \
                                                                    \
    protected:                                                      \
        CRAZPDockManager m_dockManager;                             \
    };

RAZP_DECLARE_DOCK_FRAME(CRAZPMDIFrameWnd)
RAZP_DECLARE_DOCK_FRAME(CRAZPMDIChildWnd)
RAZP_DECLARE_DOCK_FRAME(CRAZPOleIPFrameWnd)
RAZP_DECLARE_DOCK_FRAME(CRAZPOleDocIPFrameWnd)
RAZP_DECLARE_DOCK_FRAME(CRAZPOleCntrFrameWnd)

#undef RAZP_DECLARE_DOCK_FRAME

// The dock manager of a dock site of any of the six frame classes, tested in
// the fixed order SDI, MDI, OLE in-place, OLE document in-place, MDI child,
// OLE container; NULL for another window.
CRAZPDockManager* RAZPDockManagerOfSite(CWnd* pSite);
// The site's AdjustDockingLayout (the SDI frame's own, else its manager's).
void RAZPAdjustSiteDockingLayout(CWnd* pSite, HDWP hdwp = NULL);
// The site's OnMoveMiniFrame; FALSE for another window.
BOOL RAZPSiteOnMoveMiniFrame(CWnd* pSite, CWnd* pMiniFrame);
