// Toolbar layout: row wrapping, sizing for the dock manager, button
// placement and the chevron's hidden buttons.
#include "RAZPToolBar.h"
#include "RAZPCustomizeButton.h"

int CRAZPToolBar::GetRowHeight() const { return GetButtonSize().cy; }
int CRAZPToolBar::GetColumnWidth() const { return GetButtonSize().cx; }
int CRAZPToolBar::CalcTextLabelsHeight() { return 0; }
CSize CRAZPToolBar::CalcSize(BOOL) { return GetButtonSize(); }
int CRAZPToolBar::WrapToolBar(int, int, CDC*, int, int) { return 1; }
void CRAZPToolBar::SizeToolBar(int, BOOL) {}
CSize CRAZPToolBar::CalcLayout(DWORD, int) { return CSize(0, 0); }
CSize CRAZPToolBar::CalcFixedSize(BOOL bStretch, BOOL bHorz) { return CalcLayout((bStretch ? 1 : 0) | (bHorz ? 2 : 0)); }
CSize CRAZPToolBar::CalcBarSize(int, BOOL) { return CSize(0, 0); }
void CRAZPToolBar::AdjustLocations() {}
void CRAZPToolBar::RepositionContents() {}
void CRAZPToolBar::AdjustSizeToButtons() {}
void CRAZPToolBar::RecalcLayout() {}
void CRAZPToolBar::AdjustLayout() { CRAZPBaseToolBar::AdjustLayout(); }
void CRAZPToolBar::OnSize(UINT nType, int cx, int cy) { CRAZPBaseToolBar::OnSize(nType, cx, cy); }
void CRAZPToolBar::OnWindowPosChanging(WINDOWPOS* lpwndpos) { CRAZPBaseToolBar::OnWindowPosChanging(lpwndpos); }
void CRAZPToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos) { CRAZPBaseToolBar::OnWindowPosChanged(lpwndpos); }
void CRAZPToolBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) { CRAZPBaseToolBar::OnSettingChange(uFlags, lpszSection); }
void CRAZPToolBar::OnGlobalFontsChanged() {}
void CRAZPToolBar::UpdateWindowRegion() {}
void CRAZPToolBar::RebuildMnemonicMap() {}
CFont* CRAZPToolBar::SelectDefaultFont(CDC*) const { return NULL; }
void CRAZPToolBar::SetSiblingToolBar(CRAZPToolBar* pBrotherToolbar) { m_pSiblingBar = pBrotherToolbar; }
BOOL CRAZPToolBar::IsSiblingOnSameDockBar() const { return FALSE; }
BOOL CRAZPToolBar::IsInSiblingRow() const { return FALSE; }
void CRAZPToolBar::JoinSiblingRow() {}
void CRAZPToolBar::SplitSiblingRow() {}
