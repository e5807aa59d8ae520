// Property sheet of the toolkit: keys and menus go through the dialog
// implementation first, and system colour and setting changes refresh the
// shared drawing data. The row of tabs can give way to a navigator at the
// left (an outlook pane of page buttons, 1, or a tree of categories and
// pages, 2) or on top (a tab window, 3),
// chosen with SetNavigatorMode before the sheet window exists. The
// navigators are in RAZPPropertySheetNav.cpp.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include <afxdlgs.h>
#include <afxtempl.h>

#include "RAZPDlgImpl.h"
#include "RAZPPropertyPage.h"
// The navigators: a tab window, or an outlook bar with its pane.
#include "RAZPTabWnd.h"
#include "RAZPOutlookBar.h"
#include "RAZPOutlookBarPane.h"

class CRAZPPropertySheet;

// A category of the tree navigator: its pages and sub-categories.
class CRAZPPropSheetCategory : public CObject
{
    DECLARE_DYNAMIC(CRAZPPropSheetCategory)

    friend class CRAZPPropertySheet;
    friend class CRAZPPropertyPage;

public:
    CRAZPPropSheetCategory(LPCTSTR lpszName, int nIcon, int nSelectedIcon,
                           const CRAZPPropSheetCategory* pParentCategory, CRAZPPropertySheet& propSheet);
    virtual ~CRAZPPropSheetCategory();

protected:
    const CString m_strName;
    const int m_nIcon;
    const int m_nSelectedIcon;
    CRAZPPropSheetCategory* m_pParentCategory;  // kept: the parent deletes its sub-categories when it ends
    HTREEITEM m_hTreeItem;
    HTREEITEM m_hLastSelectedItem;
    CList<CRAZPPropSheetCategory*, CRAZPPropSheetCategory*> m_lstSubCategories;
    CList<CRAZPPropertyPage*, CRAZPPropertyPage*> m_lstPages;
    CRAZPPropertySheet& m_propSheet;
};

// The tab-window navigator: a tab activates the sheet's page it holds.
class CRAZPPropSheetTab : public CRAZPTabWnd
{
public:
    CRAZPPropSheetTab() : m_pParent(NULL) { m_bUseButtonColors = TRUE; }
    virtual BOOL SetActiveTab(int iTab) override;

    CRAZPPropertySheet* m_pParent;  // kept: the sheet this navigator is a member of
};

// The outlook navigator: a click on a button activates the page at its index.
class CRAZPPropSheetPane : public CRAZPOutlookBarPane
{
public:
    CRAZPPropSheetPane() : m_pParent(NULL) {}
    virtual BOOL OnSendCommand(const CRAZPToolbarButton* pButton) override;

    CRAZPPropertySheet* m_pParent;  // kept: the sheet this navigator is a member of
};

class CRAZPPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CRAZPPropertySheet)

    friend class CRAZPPropertyPage;
    friend class CRAZPPropSheetCategory;

public:
    enum PropSheetLook
    {
        PropSheetLook_Tabs = 0,
        PropSheetLook_OutlookBar = 1,
        PropSheetLook_Tree = 2,
        PropSheetLook_OneNoteTabs = 3
    };

    CRAZPPropertySheet();
    CRAZPPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    CRAZPPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    virtual ~CRAZPPropertySheet();

    void AddPage(CPropertyPage* pPage);
    void SetActiveMenu(CRAZPPopupMenu* pMenu) { m_dlgImpl.SetActiveMenu(pMenu); }
    CRAZPDlgImpl& GetDlgImpl() { return m_dlgImpl; }
    int GetNavigatorMode() const { return m_nNavigatorMode; }

    // Navigator settings, used before the sheet window exists: the mode
    // (PropSheetLook), the width of a navigator at the left, the page images
    // (one per page, in page order; a copy is kept) and the tree's categories.
    void SetNavigatorMode(int nMode, int nNavigatorWidth = 100);
    int GetNavigatorWidth() const { return m_nNavigatorWidth; }
    BOOL SetPageImages(HIMAGELIST hImages, BOOL bAlpha = FALSE);
    CRAZPPropSheetCategory* AddCategory(LPCTSTR lpszName, int nIcon = -1, int nSelectedIcon = -1,
                                        CRAZPPropSheetCategory* pParentCategory = NULL);
    void AddPageToCategory(CRAZPPropSheetCategory* pCategory, CRAZPPropertyPage* pPage,
                           int nImage = -1, int nActiveImage = -1);
    CWnd* GetNavigator();
    CTreeCtrl& GetNavigatorTree() { return m_wndNavTree; }
    CRAZPPropSheetTab& GetNavigatorTab() { return m_wndNavTab; }
    CRAZPPropSheetPane& GetNavigatorPane() { return m_wndNavPane; }
    CRAZPOutlookBar& GetNavigatorOutlookBar() { return m_wndNavOutlookBar; }
    int GetMarkedButton() const { return m_nMarkedButton; }
    HTREEITEM GetCategoryItem(const CRAZPPropSheetCategory* pCategory) const
    {
        return pCategory != NULL ? pCategory->m_hTreeItem : NULL;
    }
    HTREEITEM GetCategoryLastSelected(const CRAZPPropSheetCategory* pCategory) const
    {
        return pCategory != NULL ? pCategory->m_hLastSelectedItem : NULL;
    }

    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual BOOL OnInitDialog() override;

    virtual void OnPageActivated(CPropertyPage* pPage);
    // The navigator window of modes 1 to 3; NULL with the plain tabs.
    virtual CWnd* CreateNavigator();
    virtual BOOL RemovePageFromTree(CRAZPPropertyPage* pPage);

protected:
    void CommonInit();
    // FALSE when the pages' notices destroyed the sheet.
    BOOL AddNavigatorEntry(int nTab);
    // The tab of the tab-window navigator that holds the page, -1 when none.
    int NavTabOfPage(CPropertyPage* pPage) const;

    void OnSysColorChange();
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    LRESULT OnShowMarkedButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    void AnnouncePlainPageActivation();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnTreeSelectionChanged();
    void OnTreeGetDispInfo(NMTVDISPINFO* pInfo);
    void InsertCategory(CRAZPPropSheetCategory* pCategory, HTREEITEM hParent);
    void ForgetTreeItem(CRAZPPropSheetCategory* pCategory, HTREEITEM hItem);
    DECLARE_MESSAGE_MAP()

protected:
    int m_nNavigatorMode;
    CRAZPOutlookBar m_wndNavOutlookBar;
    CRAZPPropSheetPane m_wndNavPane;
    CRAZPPropSheetTab m_wndNavTab;
    CTreeCtrl m_wndNavTree;
    int m_nNavigatorWidth;
    int m_nMarkedButton;
    CImageList m_imlPageImages;
    BOOL m_bAlphaPageImages;
    CList<CRAZPPropSheetCategory*, CRAZPPropSheetCategory*> m_lstCategories;
    BOOL m_bInTreeSelection;
    CRAZPDlgImpl m_dlgImpl;
};
