// Toolbar painting, hit testing, tooltips, command update and status
// prompts.
#include "RAZPToolBar.h"
#include "RAZPCustomizeButton.h"

int CRAZPToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CRAZPBaseToolBar::OnCreate(lpCreateStruct); }
void CRAZPToolBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) { CRAZPBaseToolBar::OnNcCalcSize(bCalcValidRects, lpncsp); }
void CRAZPToolBar::OnNcPaint() {}
void CRAZPToolBar::OnSysColorChange() {}
void CRAZPToolBar::OnChangeVisualManager() {}
void CRAZPToolBar::DoPaint(CDC*) {}
void CRAZPToolBar::GetPaintImages(CRAZPToolBarImages*& pImages, CRAZPToolBarImages*& pColdImages,
                                  CRAZPToolBarImages*& pDisabledImages, CRAZPToolBarImages*& pMenuImages,
                                  CRAZPToolBarImages*& pDisabledMenuImages)
{
    pImages = &m_Images;
    pColdImages = &m_ColdImages;
    pDisabledImages = &m_DisabledImages;
    pMenuImages = &m_MenuImages;
    pDisabledMenuImages = &m_DisabledMenuImages;
}
BOOL CRAZPToolBar::DrawButton(CDC*, CRAZPToolbarButton*, CRAZPToolBarImages*, BOOL, BOOL) { return TRUE; }
void CRAZPToolBar::DrawSeparator(CDC*, const CRect&, BOOL) {}
void CRAZPToolBar::GetMarkerRect(CRAZPToolbarButton*, CRect& rectMarker, BOOL) { rectMarker.SetRectEmpty(); }
void CRAZPToolBar::DrawDragMarker(CDC*) {}
int CRAZPToolBar::HitTest(CPoint) { return -1; }
BOOL CRAZPToolBar::IsButtonHighlighted(int) const { return FALSE; }
CWnd* CRAZPToolBar::GetCommandTarget() const { return GetOwner(); }
void CRAZPToolBar::ShowCommandMessageString(UINT) {}
BOOL CRAZPToolBar::NotifyControlCommand(CRAZPToolbarButton*, BOOL, int, WPARAM, LPARAM) { return FALSE; }
BOOL CRAZPToolBar::OnCommand(WPARAM wParam, LPARAM lParam) { return CRAZPBaseToolBar::OnCommand(wParam, lParam); }
HBRUSH CRAZPToolBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) { return CRAZPBaseToolBar::OnCtlColor(pDC, pWnd, nCtlColor); }
LRESULT CRAZPToolBar::OnHelpHitTest(WPARAM wParam, LPARAM lParam) { return CRAZPBaseToolBar::OnHelpHitTest(wParam, lParam); }
void CRAZPToolBar::UpdateTooltips() {}
BOOL CRAZPToolBar::OnNeedTipText(UINT, NMHDR*, LRESULT*) { return FALSE; }
LRESULT CRAZPToolBar::OnUpdateToolTips(WPARAM, LPARAM) { return 0; }
INT_PTR CRAZPToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const { return CRAZPBaseToolBar::OnToolHitTest(point, pTI); }
BOOL CRAZPToolBar::OnUserToolTip(CRAZPToolbarButton*, CString&) const { return FALSE; }
void CRAZPToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
void CRAZPToolBar::UpdateButton(int) {}
BOOL CRAZPToolBar::OnEraseBkgnd(CDC*) { return TRUE; }
BOOL CRAZPToolBar::PreTranslateMessage(MSG* pMsg) { return CRAZPBaseToolBar::PreTranslateMessage(pMsg); }

void COldToolCmdUI::Enable(BOOL) { m_bEnableChanged = TRUE; }
void COldToolCmdUI::SetCheck(int) {}
void COldToolCmdUI::SetRadio(BOOL) {}
void COldToolCmdUI::SetText(LPCTSTR) {}
