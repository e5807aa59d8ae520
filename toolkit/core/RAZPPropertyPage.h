// Property page of the toolkit: keys, commands and activation go through the
// dialog implementation first, so toolkit popup menus work on the page.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include <afxdlgs.h>

#include "RAZPDlgImpl.h"

class CRAZPPopupMenu;
class CRAZPPropSheetCategory;

class CRAZPPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CRAZPPropertyPage)

    friend class CRAZPPropertySheet;
    friend class CRAZPPropSheetCategory;

public:
    CRAZPPropertyPage();
    CRAZPPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    virtual ~CRAZPPropertyPage();

    void SetActiveMenu(CRAZPPopupMenu* pMenu);
    CRAZPDlgImpl& GetDlgImpl() { return m_dlgImpl; }

    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual BOOL OnSetActive() override;

protected:
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    BOOL OnNcActivate(BOOL bActive);
    DECLARE_MESSAGE_MAP()

protected:
    CRAZPDlgImpl m_dlgImpl;
    // kept: cleared by ~CRAZPPropSheetCategory and RemovePageFromTree; ~CRAZPPropertyPage leaves the category
    CRAZPPropSheetCategory* m_pOwnerCategory;
    int m_nPageImage;
    int m_nActivePageImage;
    HTREEITEM m_hPageTreeItem;
};
