// Visual manager: the frames' window region and non-client area. The base
// manager draws no frame itself.
#include "RAZPVisualManager.h"
// The frames this family draws, and the ribbon that takes over their caption.
#include "RAZPFrameHooks.h"
#include "RAZPFrameImpl.h"
#include "RAZPFrameWnd.h"
#include "RAZPMDIFrameWnd.h"
#include "RAZPRibbonBar.h"

BOOL CRAZPVisualManager::GetFrameWindowRegion(CWnd* pFrame, int nWidth, int nHeight)
{
    // Only the plain and MDI main frame classes take the ribbon's rounded shape.
    if (pFrame == NULL || (!pFrame->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)) &&
                           !pFrame->IsKindOf(RUNTIME_CLASS(CRAZPMDIFrameWnd))))
        return FALSE;
    CRAZPFrameImpl* pImpl = RAZPFrameImplOf(pFrame);
    if (pImpl == NULL)
        return FALSE;
    CRAZPRibbonBar* pRibbon = pImpl->GetRibbonBar();
    if (pRibbon == NULL || !::IsWindow(pRibbon->GetSafeHwnd()) || !pRibbon->IsWindowVisible() ||
        !pRibbon->IsReplaceFrameCaption())
        return FALSE;

    CRgn rgn;
    rgn.CreateRectRgn(0, 0, nWidth, nHeight);
    CRgn rgnCorner;
    rgnCorner.CreateRectRgn(0, 0, 5, 5);
    rgn.CombineRgn(&rgn, &rgnCorner, RGN_XOR);
    rgnCorner.DeleteObject();
    rgnCorner.CreateRectRgn(nWidth - 5, 0, nWidth, 5);
    rgn.CombineRgn(&rgn, &rgnCorner, RGN_XOR);
    rgnCorner.DeleteObject();
    rgnCorner.CreateEllipticRgn(0, 0, 11, 11);
    rgn.CombineRgn(&rgn, &rgnCorner, RGN_OR);
    rgnCorner.DeleteObject();
    rgnCorner.CreateEllipticRgn(nWidth - 10, 0, nWidth + 1, 11);
    rgn.CombineRgn(&rgn, &rgnCorner, RGN_OR);
    rgnCorner.DeleteObject();
    pFrame->SetWindowRgn((HRGN)rgn.Detach(), TRUE);
    return TRUE;
}

BOOL CRAZPVisualManager::DrawFrameNcArea(CWnd*, const CObList&, const CRect&)
{
    return FALSE;
}
