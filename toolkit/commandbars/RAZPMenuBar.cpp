// The menu bar: building from a menu, MDI-child buttons, layout and keys.
#include "RAZPMenuBar.h"
#include "RAZPToolbarMenuButton.h"

UINT RAZM_ACCHITTEST = ::RegisterWindowMessageA("RAZM_ACCHITTEST");

BOOL CRAZPMenuBar::m_bRecentlyUsedMenus = TRUE;
BOOL CRAZPMenuBar::m_bShowAllCommands = FALSE;
BOOL CRAZPMenuBar::m_bMenuShadows = TRUE;

IMPLEMENT_SERIAL(CHelpComboBoxButton, CRAZPToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CRAZPMenuBar, CRAZPToolBar, VERSIONABLE_SCHEMA | 1)

CHelpComboBoxButton::CHelpComboBoxButton() {}

CHelpComboBoxButton::CHelpComboBoxButton(UINT uiID, int iWidth, LPCTSTR lpszPrompt)
    : CRAZPToolbarComboBoxButton(uiID, -1, CBS_DROPDOWN, iWidth),
      m_strPrompt(lpszPrompt == NULL ? _T("") : lpszPrompt)
{
}

CHelpComboBoxButton::~CHelpComboBoxButton() {}

void CHelpComboBoxButton::CopyFrom(const CRAZPToolbarButton& s)
{
    CRAZPToolbarComboBoxButton::CopyFrom(s);
    const CHelpComboBoxButton* pSrc = DYNAMIC_DOWNCAST(CHelpComboBoxButton, (CObject*)&s);
    if (pSrc != NULL)
        m_strPrompt = pSrc->m_strPrompt;
}

void CHelpComboBoxButton::Serialize(CArchive& ar)
{
    CRAZPToolbarComboBoxButton::Serialize(ar);
    if (ar.IsLoading())
        ar >> m_strPrompt;
    else
        ar << m_strPrompt;
}

BEGIN_MESSAGE_MAP(CRAZPMenuBar, CRAZPToolBar)
    ON_WM_CREATE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
    ON_REGISTERED_MESSAGE(RAZM_ACCHITTEST, OnAccHitTest)
END_MESSAGE_MAP()

CRAZPMenuBar::CRAZPMenuBar()
    : m_bMenuTemplates(TRUE), m_bClearHashOnClose(FALSE), m_pParentWnd(NULL), m_bMaximizeMode(FALSE),
      m_hMenu(NULL), m_hDefaultMenu(NULL), m_hSysMenu(NULL), m_hSysIcon(NULL), m_uiDefMenuResId(0),
      m_nMDIChildButtons(0), m_nSavedMDIChildButtons(0), m_bHaveImages(FALSE), m_szSystemButton(0, 0),
      m_pMenuPage(NULL), m_uiHelpComboID(0), m_nHelpComboWidth(0),
      m_pMenuButtonRTC(RUNTIME_CLASS(CRAZPToolbarMenuButton)), m_pAccessible(NULL)
{
}

CRAZPMenuBar::~CRAZPMenuBar() {}

INT_PTR CRAZPMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const { return CRAZPToolBar::OnToolHitTest(point, pTI); }
BOOL CRAZPMenuBar::PreTranslateMessage(MSG* pMsg) { return CRAZPToolBar::PreTranslateMessage(pMsg); }
BOOL CRAZPMenuBar::LoadState(LPCTSTR p, int n, UINT u) { return CRAZPToolBar::LoadState(p, n, u); }
BOOL CRAZPMenuBar::SaveState(LPCTSTR p, int n, UINT u) { return CRAZPToolBar::SaveState(p, n, u); }
CSize CRAZPMenuBar::CalcFixedSize(BOOL bStretch, BOOL bHorz) { return CRAZPToolBar::CalcFixedSize(bStretch, bHorz); }
int CRAZPMenuBar::GetAvailableExpandSize() const { return CRAZPToolBar::GetAvailableExpandSize(); }
BOOL CRAZPMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_pParentWnd = pParentWnd;
    return CRAZPToolBar::Create(pParentWnd, dwStyle, nID);
}
BOOL CRAZPMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_pParentWnd = pParentWnd;
    return CRAZPToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID);
}
void CRAZPMenuBar::RestoreDefaultImages() { CRAZPToolBar::RestoreDefaultImages(); }
int CRAZPMenuBar::GetRowHeight() const { return CRAZPToolBar::GetRowHeight(); }
int CRAZPMenuBar::GetColumnWidth() const { return CRAZPToolBar::GetColumnWidth(); }
BOOL CRAZPMenuBar::RestoreOriginalState() { return CRAZPToolBar::RestoreOriginalState(); }
BOOL CRAZPMenuBar::SetDefaultButtonText(CRAZPToolbarButton* p) { return CRAZPToolBar::SetDefaultButtonText(p); }
void CRAZPMenuBar::OnChangeHot(int iHot) { CRAZPToolBar::OnChangeHot(iHot); }
CSize CRAZPMenuBar::CalcLayout(DWORD dwMode, int nLength) { return CRAZPToolBar::CalcLayout(dwMode, nLength); }
int CRAZPMenuBar::FindDropIndex(const CPoint point, CRect& rectDrag) const { return CRAZPToolBar::FindDropIndex(point, rectDrag); }
void CRAZPMenuBar::AdjustLocations() { CRAZPToolBar::AdjustLocations(); }
BOOL CRAZPMenuBar::OnSendCommand(const CRAZPToolbarButton*) { return FALSE; }
BOOL CRAZPMenuBar::IsPureMenuButton(CRAZPToolbarButton* p) const { return CRAZPToolBar::IsPureMenuButton(p); }
int CRAZPMenuBar::CalcTextLabelsHeight() { return CRAZPToolBar::CalcTextLabelsHeight(); }
void CRAZPMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL)
{
    m_hMenu = hMenu;
    if (bDefaultMenu)
        m_hDefaultMenu = hMenu;
}
BOOL CRAZPMenuBar::LoadOriginalItems(UINT) { return FALSE; }
BOOL CRAZPMenuBar::FindMenuItemText(HMENU, UINT, CString& s) { s.Empty(); return FALSE; }
void CRAZPMenuBar::SetMaximizeMode(BOOL, CWnd*, BOOL) {}
void CRAZPMenuBar::RestoreMaximizeMode(BOOL) {}
CRAZPToolbarSystemMenuButton* CRAZPMenuBar::GetSystemMenuButton() const { return NULL; }
BOOL CRAZPMenuBar::IsMDIChildButton(const CRAZPToolbarButton*) const { return FALSE; }
int CRAZPMenuBar::GetFloatPopupDirection(CRAZPToolbarButton*) { return -1; }
void CRAZPMenuBar::UpdateMDIChildrenMenus(CDocTemplate*) {}
void CRAZPMenuBar::EnableHelpCombobox(UINT uiID, LPCTSTR lpszPrompt, int nWidth)
{
    m_uiHelpComboID = uiID;
    m_strHelpComboPrompt = lpszPrompt == NULL ? _T("") : lpszPrompt;
    m_nHelpComboWidth = nWidth;
}
CHelpComboBoxButton* CRAZPMenuBar::GetHelpCombobox() const { return NULL; }
int CRAZPMenuBar::OnCreate(LPCREATESTRUCT lpcs) { return CRAZPToolBar::OnCreate(lpcs); }
void CRAZPMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point) { CRAZPToolBar::OnLButtonDblClk(nFlags, point); }
void CRAZPMenuBar::OnSetFocus(CWnd* pOldWnd) { CRAZPToolBar::OnSetFocus(pOldWnd); }
void CRAZPMenuBar::OnKillFocus(CWnd* pNewWnd) { CRAZPToolBar::OnKillFocus(pNewWnd); }
void CRAZPMenuBar::OnTimer(UINT_PTR) {}
void CRAZPMenuBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) { CRAZPToolBar::OnSettingChange(uFlags, lpszSection); }
LRESULT CRAZPMenuBar::OnGetObject(WPARAM, LPARAM) { return 0; }
LRESULT CRAZPMenuBar::OnAccHitTest(WPARAM, LPARAM) { return -1; }
