// The docking pane (see RAZPDockingControlBar.h).
#include "RAZPDockingControlBar.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPCaptionButton.h"
#include "RAZPGlobalData.h"

IMPLEMENT_SERIAL(CRAZPDockingControlBar, CRAZPControlBar, VERSIONABLE_SCHEMA | 2)

UINT RAZM_ON_PRESS_CLOSE_BUTTON = ::RegisterWindowMessage(_T("RAZM_ON_PRESS_CLOSE_BUTTON"));

int CRAZPDockingControlBar::s_nCaptionTextMargin = 2;
int CRAZPDockingControlBar::s_nCaptionButtonMargin = 2;
BOOL CRAZPDockingControlBar::s_bHideUnavailableButtons = TRUE;
int CRAZPDockingControlBar::s_nDefaultSlideMode = 1;
UINT CRAZPDockingControlBar::s_nMouseCheckDelay = 700;
UINT CRAZPDockingControlBar::s_nSlideTimerPeriod = 1;
int CRAZPDockingControlBar::s_nSlideSteps = 12;
BOOL CRAZPDockingControlBar::s_bDisableAnimation = FALSE;
BOOL CRAZPDockingControlBar::s_bHideAllInProgress = FALSE;
int CRAZPDockingControlBar::s_nDragThresholdX = ::GetSystemMetrics(SM_CXDRAG);
int CRAZPDockingControlBar::s_nDragThresholdY = ::GetSystemMetrics(SM_CYDRAG);
int CRAZPDockingControlBar::s_nSliderWidth = 4;
int CRAZPDockingControlBar::s_nDockingSensitivity = 15;
BOOL CRAZPDockingControlBar::s_bCaptionMenuButton = FALSE;

BEGIN_MESSAGE_MAP(CRAZPDockingControlBar, CRAZPControlBar)
END_MESSAGE_MAP()

CRAZPDockingControlBar::CRAZPDockingControlBar()
    : m_bPrepareToFloat(FALSE), m_bReadyToFloat(FALSE), m_nCaptionHeight(0), m_bHasGripper(FALSE),
      m_nBtnVertOffset(0), m_bActive(FALSE), m_nSpare(0), m_rectRedraw(0, 0, 0, 0), m_nShare(100),
      m_bEnableAutoHideAll(TRUE), m_bAutoHideMode(FALSE), m_nAutoHideConditionTimerID(0),
      m_nSlideTimer(0), m_nSlideStep(0), m_nSlideDelta(0), m_rectRestored(0, 0, 0, 0),
      m_bIsSliding(FALSE), m_bKeepShown(FALSE), m_bIsHiding(FALSE), m_nSlideMode(s_nDefaultSlideMode),
      m_pAutoHideButton(NULL), m_pAutoHideBar(NULL), m_pTabbedControlBarRTC(RUNTIME_CLASS(CRAZPTabbedControlBar)),
      m_hDefaultSlider(NULL), m_hLoadedSlider(NULL), m_nHot(0), m_nHit(0),
      m_bCaptionButtonsCaptured(FALSE), m_pToolTip(NULL)
{
}

CRAZPDockingControlBar::~CRAZPDockingControlBar()
{
}

void CRAZPDockingControlBar::Serialize(CArchive& ar) { CRAZPControlBar::Serialize(ar); }
BOOL CRAZPDockingControlBar::PreTranslateMessage(MSG* pMsg) { return CRAZPControlBar::PreTranslateMessage(pMsg); }
CSize CRAZPDockingControlBar::CalcFixedSize(BOOL, BOOL) { CRect r; GetWindowRect(r); return r.Size(); }
BOOL CRAZPDockingControlBar::IsVisible() const { return CRAZPControlBar::IsVisible(); }
BOOL CRAZPDockingControlBar::CanAcceptBar(const CRAZPBaseControlBar*) const { return FALSE; }
int CRAZPDockingControlBar::GetCaptionHeight() const { return m_nCaptionHeight; }
BOOL CRAZPDockingControlBar::IsInMultiMiniFrame() const { return FALSE; }
BOOL CRAZPDockingControlBar::CanAutoHide() const { return FALSE; }
void CRAZPDockingControlBar::UpdateCaptionHeight(UINT_PTR) {}
BOOL CRAZPDockingControlBar::DockPaneTo(DWORD, LPCRECT, DWORD, CRAZPBaseControlBar*, int, BOOL) { return FALSE; }
void CRAZPDockingControlBar::OnBeforeChangeParent(CWnd* p, BOOL b) { CRAZPControlBar::OnBeforeChangeParent(p, b); }
void CRAZPDockingControlBar::OnAfterChangeParent(CWnd* p) { CRAZPControlBar::OnAfterChangeParent(p); }
void CRAZPDockingControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) { CRAZPControlBar::ShowControlBar(bShow, bDelay, bActivate); }
BOOL CRAZPDockingControlBar::LoadState(LPCTSTR p, int n, UINT u) { return CRAZPControlBar::LoadState(p, n, u); }
BOOL CRAZPDockingControlBar::SaveState(LPCTSTR p, int n, UINT u) { return CRAZPControlBar::SaveState(p, n, u); }
void CRAZPDockingControlBar::UndockControlBar(BOOL) {}
void CRAZPDockingControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
CRAZPControlBar* CRAZPDockingControlBar::DockOnStandardDrag(BOOL& bDocked) { bDocked = FALSE; return NULL; }
int CRAZPDockingControlBar::FindDockTargetUnderCursor(int, CRAZPBaseControlBar** pp) { if (pp) *pp = NULL; return 0; }
BOOL CRAZPDockingControlBar::OnBeforeFloat(CRect&, int) { return TRUE; }
void CRAZPDockingControlBar::ToggleAutoHide() {}
void CRAZPDockingControlBar::OnPressCloseButton() {}
void CRAZPDockingControlBar::ConvertToTabbedDocument(BOOL) {}
void CRAZPDockingControlBar::DrawDragRect(UINT_PTR, UINT_PTR) {}
void CRAZPDockingControlBar::OnAfterDock(CRAZPBaseControlBar*, LPCRECT, int) {}
BOOL CRAZPDockingControlBar::DockToFrame(CRAZPBaseControlBar*, LPCRECT, int) { return FALSE; }
void CRAZPDockingControlBar::EnterDragMode(BOOL b) { CRAZPControlBar::EnterDragMode(b); }
void CRAZPDockingControlBar::SaveRecentDockPosition() {}
BOOL CRAZPDockingControlBar::CreateWithSize(LPCTSTR t, CWnd* p, const CSize& s, BOOL c, UINT id, DWORD st, DWORD ts, DWORD df)
{ return CreatePane(0, t, p, CRect(0, 0, s.cx, s.cy), c, id, st, ts, df, NULL); }
BOOL CRAZPDockingControlBar::Create(LPCTSTR t, CWnd* p, const RECT& r, BOOL c, UINT id, DWORD st, DWORD ts, DWORD df, CCreateContext* cc)
{ return CreatePane(0, t, p, r, c, id, st, ts, df, cc); }
BOOL CRAZPDockingControlBar::CreatePane(DWORD, LPCTSTR, CWnd*, const RECT&, BOOL, UINT, DWORD, DWORD, DWORD, CCreateContext*) { return FALSE; }
void CRAZPDockingControlBar::GetTabArea(CRect& a, CRect& b) const { a.SetRectEmpty(); b.SetRectEmpty(); }
int CRAZPDockingControlBar::HitTest(CPoint, BOOL) { return 0; }
BOOL CRAZPDockingControlBar::CanAcceptMiniFrame(CRAZPMiniFrameWnd*) const { return FALSE; }
int CRAZPDockingControlBar::HitTestForDocking(CPoint, int) { return 0; }
CRAZPDockingControlBar* CRAZPDockingControlBar::AttachToTabbedBar(CRAZPDockingControlBar*, int, BOOL, CRAZPDockingControlBar** pp) { if (pp) *pp = NULL; return NULL; }
CRAZPTabbedControlBar* CRAZPDockingControlBar::CreateTabbedControlBar() { return NULL; }
BOOL CRAZPDockingControlBar::DockNextTo(CRAZPDockingControlBar*, DWORD, int) { return FALSE; }
BOOL CRAZPDockingControlBar::DockToRecentSlider(CRAZPBarContainerManager*, DWORD) { return FALSE; }
CRAZPAutoHideToolBar* CRAZPDockingControlBar::SetAutoHideMode(BOOL, DWORD, CRAZPAutoHideToolBar* p, BOOL) { return p; }
void CRAZPDockingControlBar::CopyPaneState(CRAZPDockingControlBar* p) { CopyControlBarState(p); }
void CRAZPDockingControlBar::PrepareTabDetach() {}
void CRAZPDockingControlBar::DrawCaption(CDC*, CRect) {}
void CRAZPDockingControlBar::AdjustToDockArea(CRAZPSlider*) {}
void CRAZPDockingControlBar::OnTrackCaptionButtons(CPoint) {}
void CRAZPDockingControlBar::StopCaptionButtonsTracking() {}
void CRAZPDockingControlBar::SetCaptionButtons() {}
BOOL CRAZPDockingControlBar::ShouldAutoHideNow() { return FALSE; }
BOOL CRAZPDockingControlBar::CheckStopSlide(BOOL) { return TRUE; }
void CRAZPDockingControlBar::OnSlide(BOOL) {}
CRAZPCaptionButton* CRAZPDockingControlBar::FindCaptionButton(UINT) const { return NULL; }
CRAZPCaptionButton* CRAZPDockingControlBar::EnableCaptionButton(UINT, BOOL) { return NULL; }
CRAZPCaptionButton* CRAZPDockingControlBar::FindCaptionButtonAt(CPoint) const { return NULL; }
void CRAZPDockingControlBar::RedrawCaptionButton(CRAZPCaptionButton*) {}
void CRAZPDockingControlBar::RemoveCaptionButtons() {}
void CRAZPDockingControlBar::UpdateTooltips() {}
CRAZPCaptionButton* CRAZPDockingControlBar::GetCaptionButton(int i) const { return i >= 0 && i < m_arrButtons.GetSize() ? m_arrButtons[i] : NULL; }
CRAZPSlider* CRAZPDockingControlBar::GetDefaultSlider() const { return NULL; }
void CRAZPDockingControlBar::SetDefaultSlider(HWND h) { m_hDefaultSlider = h; }
void CRAZPDockingControlBar::ClearDefaultSlider() { m_hDefaultSlider = NULL; }
BOOL CRAZPDockingControlBar::ReplaceControlBar(CRAZPDockingControlBar*, int, BOOL) { return FALSE; }
CRAZPSlider* CRAZPDockingControlBar::CreateDefaultSlider(DWORD, CWnd*, CRuntimeClass*) { return NULL; }
void CRAZPDockingControlBar::UnSetAutoHideMode(CRAZPDockingControlBar*) {}
void CRAZPDockingControlBar::Slide(BOOL, BOOL) {}
CWnd* CRAZPDockingControlBar::FindCloseOwnerFrame() const { return NULL; }
