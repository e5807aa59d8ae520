// Property sheet of the toolkit: keys and menus go through the dialog
// implementation first, and system colour and setting changes refresh the
// shared drawing data. The sheet carries the navigator state for a row of
// tabs replaced by an outlook pane (1), a tree (2) or a tab window (3); every
// sheet is built with navigator mode 0, the plain tabs, which is what this
// unit implements. The other navigators come with the outlook bar and the tab
// window.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include <afxdlgs.h>
#include <afxtempl.h>

#include "RAZPDlgImpl.h"
#include "RAZPPropertyPage.h"

class CRAZPPropertySheet;

// A category of the tree navigator: its pages and sub-categories.
class CRAZPPropSheetCategory : public CObject
{
    DECLARE_DYNAMIC(CRAZPPropSheetCategory)

    friend class CRAZPPropertySheet;

public:
    CRAZPPropSheetCategory(LPCTSTR lpszName, int nIcon, int nSelectedIcon,
                           const CRAZPPropSheetCategory* pParentCategory, CRAZPPropertySheet& propSheet);
    virtual ~CRAZPPropSheetCategory();

protected:
    const CString m_strName;
    const int m_nIcon;
    const int m_nSelectedIcon;
    CRAZPPropSheetCategory* m_pParentCategory;
    HTREEITEM m_hTreeItem;
    HTREEITEM m_hLastSelectedItem;
    CList<CRAZPPropSheetCategory*, CRAZPPropSheetCategory*> m_lstSubCategories;
    CList<CRAZPPropertyPage*, CRAZPPropertyPage*> m_lstPages;
    CRAZPPropertySheet& m_propSheet;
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

    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual BOOL OnInitDialog() override;

    virtual void OnPageActivated(CPropertyPage* pPage);
    // The navigator window of modes 1 to 3; NULL with the plain tabs.
    virtual CWnd* CreateNavigator();
    virtual BOOL RemovePageFromTree(CRAZPPropertyPage* pPage);

protected:
    void CommonInit();
    void AddNavigatorEntry(int nTab);

    void OnSysColorChange();
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    LRESULT OnShowMarkedButton(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    int m_nNavigatorMode;
    CTreeCtrl m_wndNavTree;
    int m_nNavigatorWidth;
    int m_nMarkedButton;
    CImageList m_imlPageImages;
    BOOL m_bAlphaPageImages;
    CList<CRAZPPropSheetCategory*, CRAZPPropSheetCategory*> m_lstCategories;
    BOOL m_bInTreeSelection;
    CRAZPDlgImpl m_dlgImpl;
};
