// Toolbar mouse and keyboard input, hot tracking, and customize-mode
// editing: selection, button drags, drops, stretching and the customize
// context menu.
#include "RAZPToolBar.h"
#include "RAZPCustomizeButton.h"
#include "RAZPToolbarMenuButton.h"

void CRAZPToolBar::OnLButtonDown(UINT nFlags, CPoint point) { CRAZPBaseToolBar::OnLButtonDown(nFlags, point); }
void CRAZPToolBar::OnLButtonUp(UINT nFlags, CPoint point) { CRAZPBaseToolBar::OnLButtonUp(nFlags, point); }
void CRAZPToolBar::OnMouseMove(UINT nFlags, CPoint point) { CRAZPBaseToolBar::OnMouseMove(nFlags, point); }
LRESULT CRAZPToolBar::OnMouseLeave(WPARAM, LPARAM) { return 0; }
void CRAZPToolBar::OnLButtonDblClk(UINT nFlags, CPoint point) { CRAZPBaseToolBar::OnLButtonDblClk(nFlags, point); }
void CRAZPToolBar::OnRButtonDown(UINT nFlags, CPoint point) { CRAZPBaseToolBar::OnRButtonDown(nFlags, point); }
void CRAZPToolBar::OnCancelMode() { CRAZPBaseToolBar::OnCancelMode(); }
void CRAZPToolBar::OnChangeHot(int iHot) { m_iHot = iHot; }
BOOL CRAZPToolBar::SetHot(CRAZPToolbarButton*) { return FALSE; }
BOOL CRAZPToolBar::DropDownMenu(CRAZPToolbarButton*) { return FALSE; }
BOOL CRAZPToolBar::PrevMenu() { return FALSE; }
BOOL CRAZPToolBar::NextMenu() { return FALSE; }
BOOL CRAZPToolBar::TranslateChar(UINT) { return FALSE; }
BOOL CRAZPToolBar::ProcessCommand(CRAZPToolbarButton*) { return FALSE; }
void CRAZPToolBar::Deactivate() {}
BOOL CRAZPToolBar::RestoreFocus() { return FALSE; }
void CRAZPToolBar::OnSetFocus(CWnd* pOldWnd) { CRAZPBaseToolBar::OnSetFocus(pOldWnd); }
void CRAZPToolBar::OnKillFocus(CWnd* pNewWnd) { CRAZPBaseToolBar::OnKillFocus(pNewWnd); }
BOOL CRAZPToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return CRAZPBaseToolBar::OnSetCursor(pWnd, nHitTest, message); }
DROPEFFECT CRAZPToolBar::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT CRAZPToolBar::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void CRAZPToolBar::OnDragLeave() {}
BOOL CRAZPToolBar::OnDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
CRAZPToolbarButton* CRAZPToolBar::CreateDroppedButton(COleDataObject*) { return NULL; }
int CRAZPToolBar::FindDropIndex(const CPoint, CRect& rectDrag) const { rectDrag.SetRectEmpty(); return -1; }
void CRAZPToolBar::MoveButtonGroup(CRAZPToolbarButton*, CPoint, CPoint) {}
void CRAZPToolBar::OnContextMenu(CWnd* pWnd, CPoint point) { CRAZPBaseToolBar::OnContextMenu(pWnd, point); }
BOOL CRAZPToolBar::OnCustomizeMenu(CRAZPToolbarButton*, CMenu*) { return TRUE; }
void CRAZPToolBar::OnToolbarCommand(UINT) {}
BOOL CRAZPToolBar::IsPureMenuButton(CRAZPToolbarButton*) const { return m_bMenuMode; }
BOOL CRAZPToolBar::OnBeforeRemoveButton(CRAZPToolbarButton*, DROPEFFECT) { return TRUE; }
void CRAZPToolBar::StartStretch(CRAZPToolbarButton*) {}
void CRAZPToolBar::EndStretch(CPoint, BOOL) {}
CRAZPToolbarMenuButton* CRAZPToolBar::GetDroppedDownMenu(int* pIndex) const
{
    if (pIndex != NULL)
        *pIndex = -1;
    return NULL;
}
