// Property sheet with the toolkit's popup-menu routing.
#include "RAZPPropertySheet.h"

#include <algorithm>

#include "RAZPGlobalData.h"
#include "RAZPNotify.h"

// ---------------------------------------------------------------------------
// CRAZPPropSheetCategory
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRAZPPropSheetCategory, CObject)

CRAZPPropSheetCategory::CRAZPPropSheetCategory(LPCTSTR lpszName, int nIcon, int nSelectedIcon,
                                               const CRAZPPropSheetCategory* pParentCategory,
                                               CRAZPPropertySheet& propSheet)
    : m_strName(lpszName),
      m_nIcon(nIcon),
      m_nSelectedIcon(nSelectedIcon),
      m_pParentCategory(const_cast<CRAZPPropSheetCategory*>(pParentCategory)),
      m_hTreeItem(NULL),
      m_hLastSelectedItem(NULL),
      m_propSheet(propSheet)
{
    // A sub-category enters its parent's list here, and AddCategory puts only those without a
    // parent into the sheet's list. So each category hangs in one list and is deleted once.
    if (m_pParentCategory != NULL)
        m_pParentCategory->m_lstSubCategories.AddTail(this);
}

CRAZPPropSheetCategory::~CRAZPPropSheetCategory()
{
    // The pages are not owned: they only lose their pointer back, which ~CRAZPPropertyPage would
    // otherwise follow into a deleted category.
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != NULL;)
        m_lstPages.GetNext(pos)->m_pOwnerCategory = NULL;
    // Each sub-category leaves the list before it is deleted, and its own destructor does the same
    // one level down.
    while (!m_lstSubCategories.IsEmpty())
        delete m_lstSubCategories.RemoveHead();
}

// ---------------------------------------------------------------------------
// CRAZPPropertySheet
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRAZPPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CRAZPPropertySheet, CPropertySheet)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_USER + 1001, OnShowMarkedButton)
    ON_MESSAGE(PSM_SETCURSEL, OnSetCurSel)
END_MESSAGE_MAP()

CRAZPPropertySheet::CRAZPPropertySheet() : m_lstCategories(10), m_dlgImpl(*this)
{
    CommonInit();
}

CRAZPPropertySheet::CRAZPPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage), m_lstCategories(10), m_dlgImpl(*this)
{
    CommonInit();
}

CRAZPPropertySheet::CRAZPPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_lstCategories(10), m_dlgImpl(*this)
{
    CommonInit();
}

void CRAZPPropertySheet::CommonInit()
{
    // The sheet starts with the plain tabs; -1 stands for no marked button, which OnPageActivated
    // and OnShowMarkedButton both test for.
    m_nNavigatorMode = PropSheetLook_Tabs;
    m_nNavigatorWidth = 100;
    m_nMarkedButton = -1;
    m_bAlphaPageImages = FALSE;
    m_bInTreeSelection = FALSE;
}

CRAZPPropertySheet::~CRAZPPropertySheet()
{
    // Only top-level categories are in this list; each takes its sub-categories with it. The pages
    // stay alive.
    while (!m_lstCategories.IsEmpty())
        delete m_lstCategories.RemoveHead();
}

void CRAZPPropertySheet::AddPage(CPropertyPage* pPage)
{
    // The base class goes first, because the navigator entry is built from the tab it adds.
    CPropertySheet::AddPage(pPage);

    // Before the window exists nothing more is needed: CreateNavigator later makes an entry for
    // each tab.
    if (GetSafeHwnd() != NULL && m_nNavigatorMode != PropSheetLook_Tabs)
    {
        HWND hwndTab = GetTabControl()->GetSafeHwnd();
        // The new page has the last tab: with 4 tabs after the call, the entry is made for index
        // 3.
        if (hwndTab != NULL)
            AddNavigatorEntry((int)::SendMessage(hwndTab, TCM_GETITEMCOUNT, 0, 0) - 1);
    }
}

BOOL CRAZPPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (m_dlgImpl.PreTranslateMessage(pMsg))
        return TRUE;
    // The system's sheet turns pages on Ctrl+Tab and Ctrl+Page Up/Down
    // itself, without PSM_SETCURSEL; the pages' notices, and the buttons'
    // commands the dialog keys give, may destroy the sheet.
    const int nPageBefore = GetActiveIndex();
    CRAZPSenderGuard guard(this);
    BOOL bHandled = FALSE;
    // When the sheet object is gone only the local bHandled may still be used.
    if (!RAZPNotify(guard, [&] { bHandled = CPropertySheet::PreTranslateMessage(pMsg); }))
        return bHandled;
    // The object can outlive its window, so the handle is tested before the active index is asked
    // for again.
    if (GetSafeHwnd() != NULL && GetActiveIndex() != nPageBefore)
        AnnouncePlainPageActivation();  // last act
    return bHandled;
}

void CRAZPPropertySheet::OnSysColorChange()
{
    CPropertySheet::OnSysColorChange();
    CWnd* pMainWnd = AfxGetMainWnd();
    // Only a sheet that is the program's main window refreshes the shared colours.
    if (pMainWnd != NULL && pMainWnd->GetSafeHwnd() == GetSafeHwnd())
        g_razpGlobalData.UpdateSysColors();
}

void CRAZPPropertySheet::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CPropertySheet::OnSettingChange(uFlags, lpszSection);
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != NULL && pMainWnd->GetSafeHwnd() == GetSafeHwnd())
        g_razpGlobalData.UpdateSysMetrics();
}

// A CRAZPPropertyPage announces its activation itself; for any other page
// the sheet does, so that the outlook navigator marks the page's button.
void CRAZPPropertySheet::AnnouncePlainPageActivation()
{
    // The plain tabs have no navigator that would need the notice.
    if (m_nNavigatorMode == PropSheetLook_Tabs)
        return;
    CPropertyPage* pPage = GetActivePage();
    if (pPage != NULL && !pPage->IsKindOf(RUNTIME_CLASS(CRAZPPropertyPage)))
        OnPageActivated(pPage);
}

LRESULT CRAZPPropertySheet::OnSetCurSel(WPARAM, LPARAM)
{
    // The pages' activation notices may destroy the sheet.
    CRAZPSenderGuard guard(this);
    LRESULT lResult = 0;
    // Default passes the message on to the system's sheet. The result is kept in a local variable,
    // so it can be returned even when the sheet is gone.
    if (!RAZPNotify(guard, [&] { lResult = Default(); }))
        return lResult;
    // A result of 0 means the page was not turned, so there is nothing to announce.
    if (lResult != 0)
        AnnouncePlainPageActivation();  // last act
    return lResult;
}
