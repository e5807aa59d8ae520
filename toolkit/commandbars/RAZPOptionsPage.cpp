// Options page of the customize sheet.
#include "RAZPOptionsPage.h"

#include "RAZPCmdUsageCount.h"
#include "RAZPMenuBar.h"
#include "RAZPShowAllButton.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarCustomize.h"
#include "RAZPVisualManager.h"
#include "../../res/toolkit/customize_ids.h"

// Shows toolbar, menu and look settings as check boxes and changes the live setting as soon as a
// box is clicked. The constructor copies the current settings into the page's fields, OnInitDialog
// hides what the sheet's flags or a missing menu bar rule out, and each click handler reads the
// boxes back with UpdateData before passing its own value on. The settings themselves live in the
// toolbar, menu bar and visual manager classes and one global, so they apply beyond this page.
IMPLEMENT_DYNCREATE(CRAZPOptionsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRAZPOptionsPage, CPropertyPage)
    ON_BN_CLICKED(IDC_RAZP_OPTIONS_TOOLTIPS, OnShowTooltips)
    ON_BN_CLICKED(IDC_RAZP_OPTIONS_SHORTCUTS, OnShowShortcutKeys)
    ON_BN_CLICKED(IDC_RAZP_OPTIONS_LARGE_ICONS, OnLargeIcons)
    ON_BN_CLICKED(IDC_RAZP_OPTIONS_LOOK, OnLook)
    ON_BN_CLICKED(IDC_RAZP_OPTIONS_RECENT_MENUS, OnRecentlyUsedMenus)
    ON_BN_CLICKED(IDC_RAZP_OPTIONS_FULL_MENUS_DELAY, OnShowAllMenusAfterDelay)
    ON_BN_CLICKED(IDC_RAZP_OPTIONS_RESET_USAGE, OnResetUsageData)
END_MESSAGE_MAP()

CRAZPOptionsPage::CRAZPOptionsPage(BOOL bIsMenuBarExist)
    : CPropertyPage(IDD_RAZP_CUSTOMIZE_OPTIONS),
      m_bShowTooltips(CRAZPToolBar::m_bShowTooltips),
      m_bShowShortcutKeys(CRAZPToolBar::m_bShowShortcutKeys),
      m_bRecentlyUsedMenus(CRAZPMenuBar::IsRecentlyUsedMenus()),
      m_bShowAllMenusDelay(g_bShowAllMenusAfterDelay),
      m_bLargeIcons(CRAZPToolBar::m_bLargeIcons),
      m_bLook2000(CRAZPVisualManager::GetInstance()->IsFlatLook()),
      m_bIsMenuBarExist(bIsMenuBarExist)
{
}

CRAZPOptionsPage::~CRAZPOptionsPage()
{
}

void CRAZPOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RAZP_OPTIONS_HIDDEN, m_wndHiddenButton);
    DDX_Control(pDX, IDC_RAZP_OPTIONS_LOOK, m_wndLook);
    DDX_Control(pDX, IDC_RAZP_OPTIONS_LARGE_ICONS, m_wndLargeIcons);
    DDX_Control(pDX, IDC_RAZP_OPTIONS_RECENT_MENUS, m_wndRUMenus);
    DDX_Control(pDX, IDC_RAZP_OPTIONS_RESET_USAGE, m_wndResetUsageBtn);
    DDX_Control(pDX, IDC_RAZP_OPTIONS_LABEL1, m_wndRuMenusLine);
    DDX_Control(pDX, IDC_RAZP_OPTIONS_LABEL2, m_wndRuMenusTitle);
    DDX_Control(pDX, IDC_RAZP_OPTIONS_FULL_MENUS_DELAY, m_wndShowAllMenusDelay);
    DDX_Control(pDX, IDC_RAZP_OPTIONS_SHORTCUTS, m_wndShowShortcutKeys);
    // The fields below hold the values taken in the constructor until the first UpdateData(TRUE),
    // which refreshes all six at once whichever box was clicked.
    DDX_Check(pDX, IDC_RAZP_OPTIONS_TOOLTIPS, m_bShowTooltips);
    DDX_Check(pDX, IDC_RAZP_OPTIONS_SHORTCUTS, m_bShowShortcutKeys);
    DDX_Check(pDX, IDC_RAZP_OPTIONS_RECENT_MENUS, m_bRecentlyUsedMenus);
    DDX_Check(pDX, IDC_RAZP_OPTIONS_FULL_MENUS_DELAY, m_bShowAllMenusDelay);
    DDX_Check(pDX, IDC_RAZP_OPTIONS_LARGE_ICONS, m_bLargeIcons);
    DDX_Check(pDX, IDC_RAZP_OPTIONS_LOOK, m_bLook2000);
}

BOOL CRAZPOptionsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();

    // Two boxes depend on another one: shortcut keys on tooltips, and the full-menu delay on
    // recently used menus. Their click handlers repeat this enabling.
    m_wndShowShortcutKeys.EnableWindow(m_bShowTooltips);
    m_wndShowAllMenusDelay.EnableWindow(m_bRecentlyUsedMenus);

    // Has to follow the enabling above, which could otherwise turn the hidden delay box on again.
    // The group is dropped when no basic commands are set or the page was created without a menu
    // bar.
    if (CRAZPToolBar::m_lstBasicCommands.IsEmpty() || !m_bIsMenuBarExist)
    {
        CWnd* const apHidden[] = {&m_wndRUMenus, &m_wndResetUsageBtn, &m_wndRuMenusLine, &m_wndRuMenusTitle,
                                  &m_wndShowAllMenusDelay};
        for (CWnd* pWnd : apHidden)
        {
            pWnd->ShowWindow(SW_HIDE);
            // Hiding alone is not enough: an enabled button can still be reached by its access
            // key.
            pWnd->EnableWindow(FALSE);
        }
    }

    CRAZPToolbarCustomize* pSheet = DYNAMIC_DOWNCAST(CRAZPToolbarCustomize, GetParent());
    // The two flags work in opposite directions: the look box needs its flag to appear, while the
    // large-icons box appears unless its flag is set. Without the sheet the flags count as 0, so
    // the look box is hidden and the large-icons box stays.
    const UINT uiFlags = pSheet != NULL ? pSheet->GetFlags() : 0;
    if ((uiFlags & RAZP_CUSTOMIZE_LOOK) == 0)
    {
        m_wndLook.ShowWindow(SW_HIDE);
        m_wndLook.EnableWindow(FALSE);
    }
    if (uiFlags & RAZP_CUSTOMIZE_NO_LARGE_ICONS)
    {
        m_wndLargeIcons.ShowWindow(SW_HIDE);
        m_wndLargeIcons.EnableWindow(FALSE);
        // Clears only the page's copy; the toolbars' own setting changes through OnLargeIcons
        // alone.
        m_bLargeIcons = FALSE;
    }

    m_wndHiddenButton.ShowWindow(SW_HIDE);
    m_wndHiddenButton.EnableWindow(FALSE);

    // The base class has already filled the boxes, so a second transfer is needed to show a value
    // changed since then.
    UpdateData(FALSE);
    return TRUE;
}

void CRAZPOptionsPage::OnShowTooltips()
{
    UpdateData(TRUE);
    CRAZPToolBar::m_bShowTooltips = m_bShowTooltips;
    // The shortcut box is only disabled: its check mark and the toolbar's shortcut setting survive
    // while tooltips are off.
    m_wndShowShortcutKeys.EnableWindow(m_bShowTooltips);
}

void CRAZPOptionsPage::OnShowShortcutKeys()
{
    UpdateData(TRUE);
    CRAZPToolBar::m_bShowShortcutKeys = m_bShowShortcutKeys;
}

void CRAZPOptionsPage::OnLargeIcons()
{
    UpdateData(TRUE);
    CRAZPToolBar::SetLargeIcons(m_bLargeIcons);
}

void CRAZPOptionsPage::OnLook()
{
    UpdateData(TRUE);
    CRAZPVisualManager::GetInstance()->SetFlatLook(m_bLook2000);
    CWnd* pMainWnd = AfxGetMainWnd();
    // The new look becomes visible only on repainting, so the main window is invalidated, if it
    // exists.
    if (pMainWnd != NULL && pMainWnd->GetSafeHwnd() != NULL)
        pMainWnd->Invalidate(TRUE);
}

void CRAZPOptionsPage::OnRecentlyUsedMenus()
{
    UpdateData(TRUE);
    m_wndShowAllMenusDelay.EnableWindow(m_bRecentlyUsedMenus);
    CRAZPMenuBar::SetRecentlyUsedMenus(m_bRecentlyUsedMenus);
}

void CRAZPOptionsPage::OnShowAllMenusAfterDelay()
{
    UpdateData(TRUE);
    g_bShowAllMenusAfterDelay = m_bShowAllMenusDelay;
}

void CRAZPOptionsPage::OnResetUsageData()
{
    CString strPrompt;
    strPrompt.LoadString(IDS_RAZP_RESET_USAGE_PROMPT);
    // Only an explicit Yes resets the counts. No page field is involved, so unlike the other
    // handlers this one needs no UpdateData.
    if (AfxMessageBox(strPrompt, MB_YESNO) == IDYES)
        CRAZPToolBar::m_UsageCount.Reset();
}
