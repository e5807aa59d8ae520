// Toolbar model: creation, loading from toolbar resources, the button list,
// shared sizes and image strips, and the messages that imitate the common
// toolbar control.
#include "RAZPToolBar.h"
#include "RAZPCustomizeButton.h"
#include "RAZPCmdUsageCount.h"
#include "RAZPToolbarDropSource.h"
#include "RAZPGlobalData.h"

IMPLEMENT_SERIAL(CRAZPToolBar, CRAZPBaseToolBar, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CRAZPToolBar, CRAZPBaseToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_SETTINGCHANGE()
    ON_WM_SHOWWINDOW()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_CANCELMODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CONTEXTMENU()
    ON_WM_SETCURSOR()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_COMMAND_RANGE(16910, 16918, OnToolbarCommand)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(0x418, OnGetButtonCount)
    ON_MESSAGE(0x41D, OnGetItemRect)
    ON_MESSAGE(0x417, OnGetButton)
    ON_MESSAGE(0x42D, OnGetButtonText)
    ON_REGISTERED_MESSAGE(RAZTOOLBAR_RESETRPROMPT, OnResetPrompt)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedTipText)
END_MESSAGE_MAP()

CRAZPToolBar::CRAZPToolBar() : m_Impl(this)
{
    m_bLocked = FALSE;
    m_bLargeIconsAllowed = TRUE;
    m_bExcludeFromToolbarsList = FALSE;
    m_bTextLabels = FALSE;
    m_bTextLabelsTaller = FALSE;
    m_nTextLabelsHeight = 0;
    m_sizeOwnButton = CSize(23, 22);
    m_sizeOwnImage = CSize(16, 15);
    m_sizeOwnLargeButton = CSize(23, 22);
    m_sizeOwnLargeImage = CSize(16, 15);
    m_iPressed = -1;
    m_iHighlighted = -1;
    m_iSelected = -1;
    m_iHot = -1;
    m_bResourceWasChanged = FALSE;
    m_bKeyboardFocus = TRUE;
    m_bFloating = FALSE;
    m_pToolTip = NULL;
    m_nTooltipsCount = 0;
    m_iDropIndex = -1;
    m_rectDrag.SetRectEmpty();
    m_pDragButton = NULL;
    m_ptStartDrag = CPoint(-1, -1);
    m_bIsDragCopy = FALSE;
    m_bStretchButton = FALSE;
    m_rectTrack.SetRectEmpty();
    m_iFirstImage = 0;
    m_nResourceID = 0;
    m_bTracked = FALSE;
    m_ptLastMouse = CPoint(-1, -1);
    m_bMenuMode = FALSE;
    m_pWndLastCapture = NULL;
    m_hwndLastFocus = NULL;
    m_bDisableControlsIfNoHandler = TRUE;
    m_bRouteCommandsViaFrame = TRUE;
    m_bDisableCustomize = FALSE;
    m_sizeLast = CSize(0, 0);
    m_nMaxStretchLength = 0;
    m_pCustomizeBtn = NULL;
    m_bQuickCustomize = FALSE;
    m_bSiblingEnabled = FALSE;
    m_bSiblingMoves = FALSE;
    m_pSiblingBar = NULL;
    m_iAccHotItem = -10;
    m_bRoundShape = FALSE;
}

CRAZPToolBar::~CRAZPToolBar()
{
    while (!m_OrigButtons.IsEmpty())
        delete m_OrigButtons.RemoveHead();
    while (!m_OrigResetButtons.IsEmpty())
        delete m_OrigResetButtons.RemoveHead();
    RemoveAllButtons();
}

void CRAZPToolBar::SetEnabledAlignment(DWORD dwAlignment) { CRAZPBaseToolBar::SetEnabledAlignment(dwAlignment); }
void CRAZPToolBar::OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay) { CRAZPBaseToolBar::OnBeforeChangeParent(pWndNewParent, bDelay); }
void CRAZPToolBar::OnFloated() { CRAZPBaseToolBar::OnFloated(); }
void CRAZPToolBar::OnAfterDock(CRAZPBaseControlBar*, LPCRECT, int) { m_bFloating = FALSE; }
BOOL CRAZPToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, RAZP_TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID); }
BOOL CRAZPToolBar::CreateEx(CWnd*, DWORD, DWORD, CRect, UINT) { return FALSE; }
void CRAZPToolBar::RestoreDefaultImages() {}
BOOL CRAZPToolBar::LoadBitmap(UINT, UINT, UINT, BOOL, UINT, UINT) { return FALSE; }
BOOL CRAZPToolBar::LoadToolBar(UINT, UINT, UINT, BOOL, UINT, UINT, UINT) { return FALSE; }
BOOL CRAZPToolBar::LoadBitmapEx(CRAZPToolBarParams&, BOOL) { return FALSE; }
BOOL CRAZPToolBar::LoadToolBarEx(UINT, CRAZPToolBarParams&, BOOL) { return FALSE; }
BOOL CRAZPToolBar::SetButtons(const UINT*, int, BOOL) { return FALSE; }
int CRAZPToolBar::InsertButton(const CRAZPToolbarButton&, INT_PTR) { return -1; }
int CRAZPToolBar::InsertButtonCopy(const CRAZPToolbarButton&, INT_PTR) { return -1; }
int CRAZPToolBar::InsertSeparator(INT_PTR) { return -1; }
BOOL CRAZPToolBar::RemoveButton(int) { return FALSE; }
void CRAZPToolBar::RemoveAllButtons()
{
    while (!m_Buttons.IsEmpty())
        delete m_Buttons.RemoveHead();
    m_pCustomizeBtn = NULL;
}
void CRAZPToolBar::GetItemRect(int, LPRECT lpRect) const { ::SetRectEmpty(lpRect); }
void CRAZPToolBar::GetInvalidateItemRect(int, LPRECT lpRect) const { ::SetRectEmpty(lpRect); }
void CRAZPToolBar::SetButtonStyle(int, UINT) {}
BOOL CRAZPToolBar::SetDefaultButtonText(CRAZPToolbarButton*) { return FALSE; }
CRAZPToolbarButton* CRAZPToolBar::GetButton(int) const { return NULL; }
CRAZPToolbarButton* CRAZPToolBar::GetHighlightedButton() const { return NULL; }
int CRAZPToolBar::CommandToIndex(UINT, int) const { return -1; }
int CRAZPToolBar::ButtonToIndex(const CRAZPToolbarButton*) const { return -1; }
UINT CRAZPToolBar::GetButtonStyle(int) const { return 0; }
BOOL CRAZPToolBar::SetButtonText(int, LPCTSTR) { return FALSE; }
CString CRAZPToolBar::GetButtonText(int) const { return CString(); }
BOOL CRAZPToolBar::SetButtonDisplay(int, LPCTSTR, BOOL, BOOL) { return FALSE; }
CRAZPToolbarButton* CRAZPToolBar::InvalidateButton(int) { return NULL; }
int CRAZPToolBar::GetCommandButtons(UINT, CObList& listButtons) { listButtons.RemoveAll(); return 0; }
void CRAZPToolBar::EnableCustomizeButton(BOOL, int, const CString&, BOOL) {}
void CRAZPToolBar::EnableCustomizeButton(BOOL, int, UINT, BOOL) {}
void CRAZPToolBar::EnableTextLabels(BOOL) {}
CSize CRAZPToolBar::GetImageSize() const { return m_sizeImage; }
CSize CRAZPToolBar::GetButtonSize() const { return m_sizeButton; }
CSize CRAZPToolBar::GetLockedImageSize() const { return m_sizeOwnImage; }
CSize CRAZPToolBar::GetLockedButtonSize() const { return m_sizeOwnButton; }
CRAZPToolBarImages* CRAZPToolBar::GetLockedMenuImages() { return NULL; }
void CRAZPToolBar::SetLockedSizes(SIZE, SIZE) {}
void CRAZPToolBar::SetSizes(SIZE, SIZE) {}
void CRAZPToolBar::SetMenuSizes(SIZE, SIZE) {}
CSize CRAZPToolBar::GetMenuImageSize() { return m_sizeImage; }
CSize CRAZPToolBar::GetMenuButtonSize() { return m_sizeButton; }
void CRAZPToolBar::AddBasicCommand(UINT) {}
BOOL CRAZPToolBar::IsBasicCommand(UINT) { return FALSE; }
BOOL CRAZPToolBar::IsCommandPermitted(UINT) { return TRUE; }
void CRAZPToolBar::AddCommandUsage(UINT) {}
BOOL CRAZPToolBar::IsCommandRarelyUsed(UINT) { return FALSE; }
void CRAZPToolBar::ResetAllImages() {}
void CRAZPToolBar::OnDestroy() { CRAZPBaseToolBar::OnDestroy(); }
LRESULT CRAZPToolBar::OnGetButtonCount(WPARAM, LPARAM) { return GetCount(); }
LRESULT CRAZPToolBar::OnGetItemRect(WPARAM, LPARAM) { return FALSE; }
LRESULT CRAZPToolBar::OnGetButton(WPARAM, LPARAM) { return FALSE; }
LRESULT CRAZPToolBar::OnGetButtonText(WPARAM, LPARAM) { return -1; }
