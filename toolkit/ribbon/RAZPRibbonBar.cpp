#include "RAZPRibbonBar.h"
#include "RAZPRibbonPanel.h"

IMPLEMENT_DYNAMIC(CRAZPRibbonBar, CRAZPBaseControlBar)
IMPLEMENT_DYNAMIC(CRAZPRibbonCategory, CObject)

CRAZPRibbonBar::CRAZPRibbonBar()
    : m_dwState(0), m_nSeparatorWidth(0), m_bFrameCaption(FALSE), m_bReplaceFrameCaption(FALSE)
{
}

CRAZPRibbonBar::~CRAZPRibbonBar() {}

CRAZPRibbonCategory::CRAZPRibbonCategory(CRAZPRibbonBar* pBar, LPCTSTR lpszName)
    : m_strName(lpszName != NULL ? lpszName : _T("")), m_pParentRibbonBar(pBar), m_nContextColor(0)
{
}

CRAZPRibbonCategory::~CRAZPRibbonCategory()
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++)
        delete m_arPanels[i];
}

CRAZPRibbonPanel* CRAZPRibbonCategory::AddPanel(CRAZPRibbonPanel* pPanel)
{
    if (pPanel != NULL) {
        pPanel->SetCategory(this);
        m_arPanels.Add(pPanel);
    }
    return pPanel;
}

CRAZPRibbonPanel* CRAZPRibbonCategory::GetPanel(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arPanels.GetSize() ? m_arPanels[nIndex] : NULL;
}

CRAZPRibbonPanel* CRAZPRibbonCategory::FindPanelWithElement(const CRAZPBaseRibbonElement* pElement) const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++) {
        if (m_arPanels[i]->HasElement(pElement))
            return m_arPanels[i];
    }
    return NULL;
}

CRAZPBaseRibbonElement* CRAZPRibbonCategory::GetDroppedDown() const
{
    for (INT_PTR i = 0; i < m_arPanels.GetSize(); i++) {
        CRAZPBaseRibbonElement* p = m_arPanels[i]->GetDroppedDown();
        if (p != NULL)
            return p;
    }
    return NULL;
}

int CRAZPRibbonCategory::GetImageCount(int nType) const
{
    const CImageList& images = nType == 0 ? m_LargeImages : m_SmallImages;
    return images.GetSafeHandle() != NULL ? images.GetImageCount() : 0;
}

CSize CRAZPRibbonCategory::GetImageSize(int nType) const
{
    const CImageList& images = nType == 0 ? m_LargeImages : m_SmallImages;
    int cx = 0, cy = 0;
    if (images.GetSafeHandle() == NULL || images.GetImageCount() == 0 ||
        !::ImageList_GetIconSize(images.GetSafeHandle(), &cx, &cy))
        return CSize(0, 0);
    return CSize(cx, cy);
}

void CRAZPRibbonCategory::DrawImage(CDC* pDC, int nType, int nIndex, CRect rect)
{
    CImageList& images = GetImages(nType);
    if (images.GetSafeHandle() == NULL || nIndex < 0 || nIndex >= images.GetImageCount())
        return;
    images.Draw(pDC, nIndex, rect.TopLeft(), ILD_TRANSPARENT);
}
