// Docking of a pane into the frame's container tree: beside a slider, next to
// another pane, back to its remembered place; leaving it, showing and hiding.
#include "RAZPDockingControlBar.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPDockManager.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPToolTipCtrl.h"

void CRAZPDockingControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CRAZPControlBar::OnLButtonDblClk(nFlags, point);
}

void CRAZPDockingControlBar::OnDestroy()
{
    RemoveCaptionButtons();
    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    CRAZPControlBar::OnDestroy();
}

void CRAZPDockingControlBar::UndockControlBar(BOOL) {}
void CRAZPDockingControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    CRAZPControlBar::ShowControlBar(bShow, bDelay, bActivate);
}
BOOL CRAZPDockingControlBar::DockToFrame(CRAZPBaseControlBar*, LPCRECT, int) { return FALSE; }
BOOL CRAZPDockingControlBar::DockPaneTo(DWORD, LPCRECT, DWORD, CRAZPBaseControlBar*, int, BOOL) { return FALSE; }
BOOL CRAZPDockingControlBar::DockNextTo(CRAZPDockingControlBar*, DWORD, int) { return FALSE; }
BOOL CRAZPDockingControlBar::DockToRecentSlider(CRAZPBarContainerManager*, DWORD) { return FALSE; }
void CRAZPDockingControlBar::SaveRecentDockPosition() {}
void CRAZPDockingControlBar::PrepareTabDetach() {}
CRAZPDockingControlBar* CRAZPDockingControlBar::AttachToTabbedBar(CRAZPDockingControlBar*, int, BOOL,
                                                                  CRAZPDockingControlBar** pp)
{
    if (pp != NULL)
        *pp = NULL;
    return NULL;
}
CRAZPTabbedControlBar* CRAZPDockingControlBar::CreateTabbedControlBar() { return NULL; }
BOOL CRAZPDockingControlBar::ReplaceControlBar(CRAZPDockingControlBar*, int, BOOL) { return FALSE; }
CRAZPSlider* CRAZPDockingControlBar::CreateDefaultSlider(DWORD, CWnd*, CRuntimeClass*) { return NULL; }
CRAZPSlider* CRAZPDockingControlBar::GetDefaultSlider() const { return NULL; }
void CRAZPDockingControlBar::SetDefaultSlider(HWND h) { m_hDefaultSlider = h; }
void CRAZPDockingControlBar::ClearDefaultSlider() { m_hDefaultSlider = NULL; }
void CRAZPDockingControlBar::AdjustToDockArea(CRAZPSlider*) {}
