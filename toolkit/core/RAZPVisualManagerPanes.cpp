// The visual manager's drawing of control faces and frames.
#include "RAZPVisualManager.h"
#include "RAZPGlobalData.h"

COLORREF CRAZPVisualManager::GetControlFaceColor(const CRAZPControlColorOwner* pOwner)
{
    return pOwner != NULL && pOwner->m_bBarColors ? g_razpGlobalData.clrBarFace
                                                  : g_razpGlobalData.clrBtnFace;
}

COLORREF CRAZPVisualManager::GetControlDarkShadowColor(const CRAZPControlColorOwner* pOwner)
{
    return pOwner != NULL && pOwner->m_bBarColors ? g_razpGlobalData.clrBarDkShadow
                                                  : g_razpGlobalData.clrBtnDkShadow;
}

void CRAZPVisualManager::DrawControlSunkenFrame(CDC* pDC, const CRAZPControlColorOwner*, CRect rect)
{
    Sunken(pDC, rect);
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, g_razpGlobalData.clrBarFace, g_razpGlobalData.clrBarFace);
}

void CRAZPVisualManager::DrawControlFlatFrame(CDC* pDC, const CRAZPControlColorOwner*, CRect& rect)
{
    Frame(pDC, rect, g_razpGlobalData.clrBarFace, g_razpGlobalData.clrBarShadow);
}

void CRAZPVisualManager::FillControlFace(CDC* pDC, const CRAZPControlColorOwner*, CRect rect)
{
    ::FillRect(pDC->GetSafeHdc(), &rect, (HBRUSH)g_razpGlobalData.brBarFace.GetSafeHandle());
}

void CRAZPVisualManager::DrawReportExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox)
{
    DrawExpandBox(pDC, rect, bIsOpened, colorBox);
}
