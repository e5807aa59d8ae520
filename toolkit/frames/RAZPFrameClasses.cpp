// The hooks and dock manager of any toolkit frame, and the ordered class
// tests of the dock site.
#include "RAZPFrameClasses.h"
#include "RAZPFrameImpl.h"
#include "RAZPGlobalData.h"
#include "RAZPPopupMenu.h"

// Lets shared code treat the toolkit's frame classes alike although they have no common toolkit
// window base. The lookup functions test a plain CWnd against the known classes and return its
// hooks or dock manager or forward a call to it; a NULL or unknown window gives NULL, FALSE or no
// action. The hooks in turn reach the frame's implementation object through GetFrameImpl. The
// popup hook announces the menu to accessibility clients when the notification function is
// available, and it allows the menu in any case.
BOOL CRAZPFrameHooks::OnPopupMenuShowing(CRAZPPopupMenu* pMenuPopup)
{
    if (g_razpGlobalData.pfnNotifyWinEvent != NULL && pMenuPopup != NULL)
        g_razpGlobalData.NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, pMenuPopup->GetSafeHwnd(), OBJID_WINDOW,
                                        CHILDID_SELF);
    return TRUE;
}

// A frame without an implementation object adds nothing, yet the result is still TRUE.
BOOL CRAZPFrameHooks::AddCustomizeMenuButtons(CRAZPPopupMenu* pMenuPopup, UINT)
{
    CRAZPFrameImpl* pImpl = GetFrameImpl();
    if (pImpl != NULL)
        pImpl->AddCustomizeMenuButtons(pMenuPopup);
    return TRUE;
}

// The cast goes through the exact frame class because the hooks are a separate base of it, and the
// compiler has to adjust the pointer. Casting the CWnd pointer straight to the hooks would skip
// that adjustment.
CRAZPFrameHooks* RAZPFrameHooksOf(CWnd* pFrame)
{
    if (pFrame == NULL)
        return NULL;
    // IsKindOf also accepts derived classes, so an application's own frame is found through its
    // toolkit base, and the first matching test decides.
    if (pFrame->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)))
        return static_cast<CRAZPFrameWnd*>(pFrame);
    if (pFrame->IsKindOf(RUNTIME_CLASS(CRAZPMDIFrameWnd)))
        return static_cast<CRAZPMDIFrameWnd*>(pFrame);
    if (pFrame->IsKindOf(RUNTIME_CLASS(CRAZPMDIChildWnd)))
        return static_cast<CRAZPMDIChildWnd*>(pFrame);
    if (pFrame->IsKindOf(RUNTIME_CLASS(CRAZPOleDocIPFrameWnd)))
        return static_cast<CRAZPOleDocIPFrameWnd*>(pFrame);
    if (pFrame->IsKindOf(RUNTIME_CLASS(CRAZPOleIPFrameWnd)))
        return static_cast<CRAZPOleIPFrameWnd*>(pFrame);
    return NULL;
}

// NULL can mean an unknown frame or a known one whose implementation object is not there; callers
// cannot tell the two apart.
CRAZPFrameImpl* RAZPFrameImplOf(CWnd* pFrame)
{
    CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(pFrame);
    return pHooks != NULL ? pHooks->GetFrameImpl() : NULL;
}

// Asks the frame class itself rather than its hooks, which also covers CRAZPOleCntrFrameWnd, a
// class that RAZPFrameHooksOf does not test for. A new dock site class has to be added here and in
// the two functions below, or docking calls for it will silently do nothing.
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

// Passes hdwp on unchanged to the first matching class. An unknown site is ignored, and the caller
// gets no sign of it.
void RAZPAdjustSiteDockingLayout(CWnd* pSite, HDWP hdwp)
{
    if (pSite == NULL)
        return;
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)))
        ((CRAZPFrameWnd*)pSite)->AdjustDockingLayout(hdwp);
    else if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPMDIFrameWnd)))
        ((CRAZPMDIFrameWnd*)pSite)->AdjustDockingLayout(hdwp);
    else if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPOleDocIPFrameWnd)))
        ((CRAZPOleDocIPFrameWnd*)pSite)->AdjustDockingLayout(hdwp);
    else if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPOleIPFrameWnd)))
        ((CRAZPOleIPFrameWnd*)pSite)->AdjustDockingLayout(hdwp);
    else if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPMDIChildWnd)))
        ((CRAZPMDIChildWnd*)pSite)->AdjustDockingLayout(hdwp);
    else if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPOleCntrFrameWnd)))
        ((CRAZPOleCntrFrameWnd*)pSite)->AdjustDockingLayout(hdwp);
}

// Returns the frame's own answer; FALSE also stands for a NULL or unknown site.
BOOL RAZPSiteOnMoveMiniFrame(CWnd* pSite, CWnd* pMiniFrame)
{
    if (pSite == NULL)
        return FALSE;
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)))
        return ((CRAZPFrameWnd*)pSite)->OnMoveMiniFrame(pMiniFrame);
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPMDIFrameWnd)))
        return ((CRAZPMDIFrameWnd*)pSite)->OnMoveMiniFrame(pMiniFrame);
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPOleDocIPFrameWnd)))
        return ((CRAZPOleDocIPFrameWnd*)pSite)->OnMoveMiniFrame(pMiniFrame);
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPOleIPFrameWnd)))
        return ((CRAZPOleIPFrameWnd*)pSite)->OnMoveMiniFrame(pMiniFrame);
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPMDIChildWnd)))
        return ((CRAZPMDIChildWnd*)pSite)->OnMoveMiniFrame(pMiniFrame);
    if (pSite->IsKindOf(RUNTIME_CLASS(CRAZPOleCntrFrameWnd)))
        return ((CRAZPOleCntrFrameWnd*)pSite)->OnMoveMiniFrame(pMiniFrame);
    return FALSE;
}
