// Property page with the toolkit's popup-menu routing.
#include "RAZPPropertyPage.h"

#include <algorithm>

#include "RAZPNotify.h"
#include "RAZPPropertySheet.h"

IMPLEMENT_DYNCREATE(CRAZPPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRAZPPropertyPage, CPropertyPage)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

CRAZPPropertyPage::CRAZPPropertyPage()
    : m_dlgImpl(*this), m_pOwnerCategory(NULL), m_nPageImage(-1), m_nActivePageImage(-1), m_hPageTreeItem(NULL)
{
}

CRAZPPropertyPage::CRAZPPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption, sizeof(PROPSHEETPAGE)),
      m_dlgImpl(*this),
      m_pOwnerCategory(NULL),
      m_nPageImage(-1),
      m_nActivePageImage(-1),
      m_hPageTreeItem(NULL)
{
}

// The category lists its pages without owning them, so a page that ends first takes itself off the
// list. When the category ends first, its destructor has already set m_pOwnerCategory to NULL and
// nothing is touched here.
CRAZPPropertyPage::~CRAZPPropertyPage()
{
    if (m_pOwnerCategory != NULL)
    {
        POSITION pos = m_pOwnerCategory->m_lstPages.Find(this);
        if (pos != NULL)
            m_pOwnerCategory->m_lstPages.RemoveAt(pos);
    }
}

void CRAZPPropertyPage::SetActiveMenu(CRAZPPopupMenu* pMenu)
{
    m_dlgImpl.SetActiveMenu(pMenu);
}

BOOL CRAZPPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    if (m_dlgImpl.PreTranslateMessage(pMsg))
        return TRUE;
    return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CRAZPPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_dlgImpl.OnCommand(wParam, lParam))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CRAZPPropertyPage::OnSetActive()
{
    // The sheet hears of the activation before the base class handles it, so its navigator can
    // mark this page. Under a parent of another class only the base handling runs.
    CWnd* pParent = GetParent();
    if (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CRAZPPropertySheet)))
    {
        // A derived sheet's hook may destroy the sheet, and this page with it.
        CRAZPSenderGuard guard(this);
        guard.Watch(pParent);
        // FALSE here means that a watched object is gone, so the method leaves without touching a
        // member.
        if (!RAZPNotify(guard, [&] { ((CRAZPPropertySheet*)pParent)->OnPageActivated(this); }))
            return FALSE;
    }
    return CPropertyPage::OnSetActive();
}

void CRAZPPropertyPage::OnActivate(UINT nState, CWnd* pWndOther, BOOL /*bMinimized*/)
{
    // The default handling runs only when the dialog implementation lets the activation through.
    if (!m_dlgImpl.OnActivate(nState, pWndOther))
        return;
    Default();
}

BOOL CRAZPPropertyPage::OnNcActivate(BOOL bActive)
{
    m_dlgImpl.OnNCActivate(bActive);
    // The window procedure is called directly with 0 as lParam, not with the value the message
    // carried.
    return (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0L);
}
