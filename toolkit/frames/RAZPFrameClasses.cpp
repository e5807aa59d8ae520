// Runtime classes of the frame kinds other than the SDI frame, and the
// ordered class tests of the dock site.
#include "RAZPFrameClasses.h"

#define RAZP_IMPLEMENT_DOCK_FRAME(class_name)  \
    IMPLEMENT_DYNCREATE(class_name, CFrameWnd) \
    class_name::class_name() { m_dockManager.Create(this); } \
    class_name::~class_name() {}

RAZP_IMPLEMENT_DOCK_FRAME(CRAZPMDIFrameWnd)
RAZP_IMPLEMENT_DOCK_FRAME(CRAZPMDIChildWnd)
RAZP_IMPLEMENT_DOCK_FRAME(CRAZPOleIPFrameWnd)
RAZP_IMPLEMENT_DOCK_FRAME(CRAZPOleDocIPFrameWnd)
RAZP_IMPLEMENT_DOCK_FRAME(CRAZPOleCntrFrameWnd)

CRAZPDockManager* RAZPDockManagerOfSite(CWnd* pSite)
{
    if (pSite == NULL)
        return NULL;
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)))
        return ((CRAZPFrameWnd*)pSite)->GetDockManager();
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPMDIFrameWnd)))
        return ((CRAZPMDIFrameWnd*)pSite)->GetDockManager();
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPOleIPFrameWnd)))
        return ((CRAZPOleIPFrameWnd*)pSite)->GetDockManager();
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPOleDocIPFrameWnd)))
        return ((CRAZPOleDocIPFrameWnd*)pSite)->GetDockManager();
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPMDIChildWnd)))
        return ((CRAZPMDIChildWnd*)pSite)->GetDockManager();
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPOleCntrFrameWnd)))
        return ((CRAZPOleCntrFrameWnd*)pSite)->GetDockManager();
    return NULL;
}

void RAZPAdjustSiteDockingLayout(CWnd* pSite, HDWP hdwp)
{
    if (pSite != NULL && pSite->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)))
    {
        ((CRAZPFrameWnd*)pSite)->AdjustDockingLayout(hdwp);
        return;
    }
    CRAZPDockManager* pManager = RAZPDockManagerOfSite(pSite);
    if (pManager != NULL)
        pManager->AdjustDockingLayout(hdwp);
}

BOOL RAZPSiteOnMoveMiniFrame(CWnd* pSite, CWnd* pMiniFrame)
{
    if (pSite != NULL && pSite->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)))
        return ((CRAZPFrameWnd*)pSite)->OnMoveMiniFrame(pMiniFrame);
    CRAZPDockManager* pManager = RAZPDockManagerOfSite(pSite);
    return pManager != NULL ? pManager->OnMoveMiniFrame(pMiniFrame) : FALSE;
}
