// Property sheets and pages on the system property sheet.
#include "afxdlgs.h"
#include "afxpriv.h"
#include "afxnotice.h"

#include <algorithm>
#include <climits>

// Wraps the system property sheet so that sheets and pages behave as window objects with
// overridable handlers. Pages are collected in a list, copied into one array when the sheet is
// created, and handed to ::PropertySheet. Both the modal and the modeless path create a modeless
// system sheet; the modal path then disables the owner and runs its own message loop. Afterwards
// the system's notifications reach the active page, which turns handler results into the values
// the system expects. Sheet and page point at each other without owning each other, so whichever
// is destroyed first must unlink itself.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {
// Style wanted for the sheet being created on this thread.
// kept: set by RunModelessSheet for the creation it runs, restored when it returns
thread_local CPropertySheet* t_pSheetCreating = NULL;

// Runs ::PropertySheet modeless for pSheet, hooked so that pSheet attaches to
// the new window; its result (the window, or 0 or -1 on failure).
INT_PTR RunModelessSheet(CPropertySheet* pSheet)
{
    // PSH_MODELESS makes ::PropertySheet return once the window exists, so DoModal can run its own
    // loop. The flag is set for this call only and cleared again below.
    pSheet->m_psh.dwFlags |= PSH_MODELESS;
    // The previous value is kept because a page's initialization may create another sheet on the
    // same thread. When that inner call returns, SheetCallback must see the outer sheet again.
    CPropertySheet* pPrev = t_pSheetCreating;
    t_pSheetCreating = pSheet;
    AfxHookWindowCreate(pSheet);
    AfxGetThreadState()->m_pszWndInitClass = "#32770";
    INT_PTR hWnd = ::PropertySheet(&pSheet->m_psh);
    AfxUnhookWindowCreate();
    t_pSheetCreating = pPrev;
    pSheet->m_psh.dwFlags &= ~PSH_MODELESS;
    return hWnd;
}
}

// ---------------------------------------------------------------------------
// CPropertyPage
// ---------------------------------------------------------------------------

CPropertyPage::CPropertyPage() : m_bFirstSetActive(TRUE), m_pSheet(NULL)
{
    memset(&m_psp, 0, sizeof(m_psp));
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, DWORD) : CPropertyPage()
{
    Construct(nIDTemplate, nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD) : CPropertyPage()
{
    Construct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage()
{
    // A page that ends before its sheet leaves the sheet's list.
    if (m_pSheet != NULL)
        m_pSheet->ForgetPage(this);
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    // MAKEINTRESOURCE packs the number into a pointer value, so both overloads share one path;
    // IS_INTRESOURCE later tells the two kinds apart.
    Construct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    // The structure size is always this build's: the pages are handed to
    // the system as one array of PROPSHEETPAGE.
    memset(&m_psp, 0, sizeof(m_psp));
    m_psp.dwSize = sizeof(m_psp);
    // Without PSP_USECALLBACK the system ignores pfnCallback, and PageCallback could not hook the
    // page's window creation.
    m_psp.dwFlags = PSP_USECALLBACK;
    m_lpszTemplateName = lpszTemplateName;
    // Only the pointer is stored in the structure, so a template given by name needs a string that
    // stays valid until the page's window has been created.
    m_psp.pszTemplate = lpszTemplateName;
    m_psp.hInstance = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    m_psp.pfnDlgProc = &CPropertyPage::PageDlgProc;
    m_psp.pfnCallback = &CPropertyPage::PageCallback;
    // PageCallback and PageDlgProc are static and find the page object through this value. The
    // copies made by BuildPropPageArray carry it too, so the page object must stay at its address
    // while a sheet uses it.
    m_psp.lParam = (LPARAM)this;
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD((DWORD_PTR)lpszTemplateName);
    // With a zero id or a string that fails to load, PSP_USETITLE stays off and the tab takes its
    // title from the dialog template.
    if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption))
    {
        // This points into the buffer of m_strCaption. Changing that string later may move the
        // buffer, so pszTitle would have to be set again.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
    m_bFirstSetActive = TRUE;
}

UINT CALLBACK CPropertyPage::PageCallback(HWND, UINT message, LPPROPSHEETPAGE pPropPage)
{
    // PSPCB_CREATE arrives just before the page's dialog is created, which is the moment to hook
    // it. A page that already has a window is skipped, since one object can be attached to one
    // window only.
    if (message == PSPCB_CREATE && pPropPage != NULL)
    {
        CPropertyPage* pPage = (CPropertyPage*)pPropPage->lParam;
        if (pPage != NULL && pPage->m_hWnd == NULL)
        {
            AfxHookWindowCreate(pPage);
            AfxGetThreadState()->m_pszWndInitClass = "#32770";
        }
    }
    // For PSPCB_CREATE a nonzero result allows the page to be created; zero would prevent it.
    return TRUE;
}

// Pages created without our creation hook are attached on WM_INITDIALOG.
INT_PTR CALLBACK CPropertyPage::PageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        CPropertyPage* pPage = DYNAMIC_DOWNCAST(CPropertyPage, CWnd::FromHandlePermanent(hWnd));
        // With no permanent object on this window the hook did not attach one. For a property
        // page, the lParam of WM_INITDIALOG points to its PROPSHEETPAGE, whose own lParam is the
        // page object.
        if (pPage == NULL && lParam != 0)
        {
            pPage = (CPropertyPage*)((LPPROPSHEETPAGE)lParam)->lParam;
            if (pPage == NULL || !pPage->SubclassWindow(hWnd))
                return TRUE;
            return (INT_PTR)pPage->HandleInitDialog(wParam, lParam);
        }
        if (pPage != NULL)
            return pPage->OnInitDialog();
        return TRUE;
    }
    // FALSE leaves the message to the default dialog handling.
    return FALSE;
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation only clears the flag. Later ones copy the members to the controls
    // again, so values changed while another page was showing become visible.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // Copies the controls into the members. A failed validation returns FALSE, which OnNotify
    // turns into a nonzero result that keeps this page active.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

void CPropertyPage::CancelToClose()
{
    HWND hWndSheet = ::GetParent(m_hWnd);
    if (hWndSheet != NULL)
        ::SendMessage(hWndSheet, PSM_CANCELTOCLOSE, 0, 0);
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // The parent is looked up at each call; a page without a window has none, and the call then
    // does nothing.
    HWND hWndSheet = ::GetParent(m_hWnd);
    if (hWndSheet != NULL)
        ::SendMessage(hWndSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    HWND hWndSheet = ::GetParent(m_hWnd);
    return hWndSheet != NULL ? ::SendMessage(hWndSheet, PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    // Taken before a handler runs, because m_hWnd cannot be read once the handler has destroyed
    // the page.
    const HWND hWndPage = m_hWnd;
    HWND hWndSheet = ::GetParent(hWndPage);
    // The page's own controls also send WM_NOTIFY here; those go to the normal dialog routing, and
    // only the sheet's codes are handled below.
    if (pNMHDR->hwndFrom != hWndSheet)
        return CDialog::OnNotify(wParam, lParam, pResult);
    // The handler may destroy the page (with its sheet): its result goes
    // only to a page that still lives.
    CNoticeGuard guard(this);
    // The lambdas write to this local on the stack, so it can still be read after the page object
    // is gone.
    LRESULT lResult = 0;
    BOOL bLived = TRUE;
    switch (pNMHDR->code)
    {
    // The system wants 0 to accept activation and -1 to refuse it, while most of the other codes
    // use nonzero to refuse. For example, OnKillActive returning FALSE gives 1, and the page
    // stays.
    case PSN_SETACTIVE: bLived = AfxNotify(guard, [&] { lResult = OnSetActive() ? 0 : -1; }); break;
    case PSN_KILLACTIVE: bLived = AfxNotify(guard, [&] { lResult = !OnKillActive(); }); break;
    case PSN_APPLY:
        bLived = AfxNotify(guard, [&] { lResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; });
        break;
    case PSN_RESET: bLived = AfxNotify(guard, [&] { OnReset(); }); break;
    case PSN_QUERYCANCEL: bLived = AfxNotify(guard, [&] { lResult = !OnQueryCancel(); }); break;
    // The wizard's Next and Back results pass through unchanged: 0 moves on, -1 stays, and a
    // page's resource id jumps to that page.
    case PSN_WIZNEXT: bLived = AfxNotify(guard, [&] { lResult = OnWizardNext(); }); break;
    case PSN_WIZBACK: bLived = AfxNotify(guard, [&] { lResult = OnWizardBack(); }); break;
    case PSN_WIZFINISH: bLived = AfxNotify(guard, [&] { lResult = !OnWizardFinish(); }); break;
    default: return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // A dialog procedure returns a notification's result through DWLP_MSGRESULT, not through its
    // return value.
    if (bLived)
        ::SetWindowLongPtr(hWndPage, DWLP_MSGRESULT, lResult);
    *pResult = lResult;
    return TRUE;
}

// Calls the CWnd version directly and passes over CDialog's, which would do dialog key handling
// for the page alone. The sheet does it with PSM_ISDIALOGMESSAGE.
BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard navigation belongs to the sheet.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    return FALSE;
}

// ---------------------------------------------------------------------------
// CPropertySheet
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet()
    : m_bModeless(FALSE), m_dwCreateStyle((DWORD)-1), m_dwCreateExStyle(0), m_pParentWnd(NULL), m_ppsp(NULL)
{
    memset(&m_psh, 0, sizeof(m_psh));
    m_psh.dwSize = sizeof(m_psh);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet()
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet()
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    // Pages that outlive the sheet forget it.
    for (INT_PTR i = 0; i < m_pages.GetSize(); i++)
        ((CPropertyPage*)m_pages[i])->m_pSheet = NULL;
    delete[] m_ppsp;
}

void CPropertySheet::ForgetPage(CPropertyPage* pPage)
{
    // Runs from the end because RemoveAt shifts later entries down. A page added twice, at 1 and
    // 2, is removed at 2 and then at 1, with none skipped.
    for (INT_PTR i = m_pages.GetSize() - 1; i >= 0; i--)
        if (m_pages[i] == pPage)
            m_pages.RemoveAt(i);
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CString str;
    str.LoadString(nIDCaption);
    Construct(str, pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption != NULL ? pszCaption : "";
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

// Must run before each creation, because the system reads the copies made here. Changes to a
// page's m_psp after this point do not reach the array.
void CPropertySheet::BuildPropPageArray()
{
    delete[] m_ppsp;
    int nCount = (int)m_pages.GetSize();
    // The array has at least one element, so ppsp is a valid pointer even for an empty sheet.
    m_ppsp = new PROPSHEETPAGE[nCount > 0 ? nCount : 1];
    for (int i = 0; i < nCount; i++)
    {
        CPropertyPage* pPage = (CPropertyPage*)m_pages[i];
        m_ppsp[i] = pPage->m_psp;
    }
    // PSH_PROPSHEETPAGE says that ppsp is an array of structures rather than of page handles.
    // Other flags already set, such as the wizard ones, are kept.
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    m_psh.dwFlags &= ~PSH_USEHICON;
    m_psh.ppsp = m_ppsp;
    m_psh.nPages = (UINT)nCount;
    m_psh.pfnCallback = &CPropertySheet::SheetCallback;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_strCaption;
    // A start page out of range falls back to the first: with 3 pages, 5 becomes 0, and so does
    // -1, which is a huge value as UINT.
    if (m_psh.nStartPage >= (UINT)nCount)
        m_psh.nStartPage = 0;
}

int CALLBACK CPropertySheet::SheetCallback(HWND, UINT message, LPARAM lParam)
{
    // The callback receives no pointer to the sheet object, so it comes from the thread variable
    // that RunModelessSheet sets. A create style of -1 leaves the system's template untouched, as
    // DoModal wants.
    CPropertySheet* pSheet = t_pSheetCreating;
    if (message == PSCB_PRECREATE && pSheet != NULL && lParam != 0 && pSheet->m_dwCreateStyle != (DWORD)-1)
    {
        // Keep the font bits the template layout depends on.
        const DWORD dwKeep = DS_SETFONT | DS_FIXEDSYS | DS_SHELLFONT | DS_3DLOOK;
        DWORD dwStyle = pSheet->m_dwCreateStyle;
        // A child sheet sits inside another window, so the frame styles go and DS_CONTROL is
        // added. WS_CAPTION includes WS_BORDER, so a border asked for on a child is dropped as
        // well.
        if (dwStyle & WS_CHILD)
            dwStyle = (dwStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | DS_CONTROL;
        WORD* pw = (WORD*)lParam;
        // The system may pass either template format. Version 1 followed by 0xFFFF marks the
        // extended one, where the style lies at a different offset than in DLGTEMPLATE.
        if (pw[0] == 1 && pw[1] == 0xFFFF)
        {
            // DLGTEMPLATEEX: version, signature, helpID, exStyle, style
            DWORD* pdw = (DWORD*)(pw + 2);
            DWORD dwOld = pdw[2];
            pdw[1] = pSheet->m_dwCreateExStyle | ((dwStyle & WS_CHILD) ? WS_EX_CONTROLPARENT : 0);
            pdw[2] = (dwOld & dwKeep) | dwStyle;
        }
        else
        {
            DLGTEMPLATE* pTemplate = (DLGTEMPLATE*)lParam;
            pTemplate->style = (pTemplate->style & dwKeep) | dwStyle;
            pTemplate->dwExtendedStyle = pSheet->m_dwCreateExStyle | ((dwStyle & WS_CHILD) ? WS_EX_CONTROLPARENT : 0);
        }
    }
    return 0;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (m_hWnd != NULL)
        return FALSE;
    // The default is put in before the style is stored, since a stored -1 would tell SheetCallback
    // to change nothing.
    if (dwStyle == (DWORD)-1)
        dwStyle = DS_MODALFRAME | DS_3DLOOK | DS_CONTEXTHELP | DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    m_dwCreateStyle = dwStyle;
    m_dwCreateExStyle = dwExStyle;
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    m_bModeless = TRUE;
    m_psh.hwndParent = m_pParentWnd->GetSafeHwnd();
    BuildPropPageArray();
    INT_PTR hWnd = RunModelessSheet(this);
    // ::PropertySheet reports failure as 0 or -1. The hook may have attached a window before that,
    // so it is destroyed here.
    if (hWnd == 0 || hWnd == -1)
    {
        if (m_hWnd != NULL)
            DestroyWindow();
        return FALSE;
    }
    return m_hWnd != NULL;
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hWndTop = NULL;
    HWND hWndParent = CWnd::GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &hWndTop);
    BOOL bEnableParent = FALSE;
    // Only an owner that was enabled is disabled and later enabled again. One already disabled by
    // an outer modal window stays that way.
    if (hWndParent != NULL && ::IsWindowEnabled(hWndParent))
    {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    m_bModeless = FALSE;
    m_dwCreateStyle = (DWORD)-1;
    m_psh.hwndParent = hWndParent;
    BuildPropPageArray();
    // This is the result if the sheet closes without OK, Cancel or EndDialog having recorded one.
    m_nModalResult = IDCANCEL;
    // Set before creation so that a page can end the sheet while it initializes. EndModalLoop
    // clears the flag, and the loop below is then not entered.
    m_nFlags |= WF_CONTINUEMODAL;
    INT_PTR hWnd = RunModelessSheet(this);

    INT_PTR nResult = -1;
    if (hWnd != 0 && hWnd != -1 && m_hWnd != NULL)
    {
        if (m_nFlags & WF_CONTINUEMODAL)
            RunModalLoop(MLF_SHOWONIDLE);
        nResult = m_nModalResult;
        ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    // The owner is enabled before the sheet is destroyed. In the other order Windows would find it
    // disabled and activate some other window.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndTop != NULL)
        ::EnableWindow(hWndTop, TRUE);
    if (hWndParent != NULL && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    if (m_hWnd != NULL)
        DestroyWindow();
    return nResult;
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog()
{
    // The system sheet builds its tabs, buttons and first page here.
    const BOOL bResult = (BOOL)Default();
    // A modeless sheet has no standard buttons: they are hidden and the sheet
    // ends where their row began.
    if (m_bModeless && (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97 | PSH_WIZARD_LITE)) == 0)
    {
        static const UINT kStandardButtons[] = {IDOK, IDCANCEL, 0x3021 /* Apply */, IDHELP};
        int nButtonTop = INT_MAX;
        for (UINT nID : kStandardButtons)
        {
            HWND hWndButton = ::GetDlgItem(m_hWnd, (int)nID);
            if (hWndButton == NULL)
                continue;
            RECT rect;
            ::GetWindowRect(hWndButton, &rect);
            nButtonTop = std::min<int>(nButtonTop, rect.top);
            ::ShowWindow(hWndButton, SW_HIDE);
            ::EnableWindow(hWndButton, FALSE);
        }
        // Both rectangles are in screen coordinates, so the new height is a plain difference. With
        // the window's top at 100 and the buttons' at 460, the sheet becomes 360 high. INT_MAX
        // means that no button was found, and the size stays.
        CRect rectWindow;
        GetWindowRect(rectWindow);
        if (nButtonTop != INT_MAX && nButtonTop > rectWindow.top)
            SetWindowPos(NULL, 0, 0, rectWindow.Width(), nButtonTop - rectWindow.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // A sheet of its own opens centred on its owner, as a dialog box does.
    if ((GetStyle() & WS_CHILD) == 0)
        CenterWindow();
    return bResult;
}

// This ends the modal loop after OK or Cancel: OnCommand records the id, the system sheet closes
// its pages, and the query below then returns no page. If a page refuses PSN_APPLY, the current
// page remains and the loop goes on.
BOOL CPropertySheet::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    // A modeless system sheet is finished once it has no current page.
    return ::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    // Recorded before the system sheet acts on the button. If the sheet stays open, the next press
    // overwrites the value.
    if (nID == IDOK || nID == IDCANCEL)
        m_nModalResult = (int)nID;
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // OK and Cancel belong to the system sheet, which tells the pages
    // (PSN_APPLY, PSN_RESET); the pages' dialog handlers of the same ids
    // would keep the sheet from closing.
    if (nCode == CN_COMMAND && (nID == IDOK || nID == IDCANCEL))
        return FALSE;
    // The active page gets commands the sheet does not handle.
    CPropertyPage* pPage = GetActivePage();
    // The qualified call avoids CDialog's routing, which passes unhandled commands to the parent.
    // That parent is this sheet, so the command would come back here without end.
    return pPage != NULL && pPage->m_hWnd != NULL && pPage->CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Only keyboard and mouse messages can matter to dialog navigation, so the rest are spared a
    // SendMessage.
    if ((pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) &&
        (pMsg->message < WM_MOUSEFIRST || pMsg->message > WM_MOUSELAST))
        return FALSE;
    // TRUE means the sheet has already processed the message, and the caller must not dispatch it
    // again.
    return (BOOL)::SendMessage(m_hWnd, PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
}

int CPropertySheet::GetPageCount() const
{
    // Once the window exists its tab control is the source of the count; before that, or without a
    // tab control, the list is.
    if (m_hWnd != NULL)
    {
        HWND hTab = (HWND)::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0);
        if (hTab != NULL)
            return (int)::SendMessage(hTab, TCM_GETITEMCOUNT, 0, 0);
    }
    return (int)m_pages.GetSize();
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= (int)m_pages.GetSize())
        return NULL;
    return (CPropertyPage*)m_pages[nPage];
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage)
{
    // Finds the first entry only, so for a page added twice the lower index is returned; -1 means
    // the page is not in this sheet.
    for (int i = 0; i < (int)m_pages.GetSize(); i++)
    {
        if (m_pages[i] == pPage)
            return i;
    }
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (m_hWnd != NULL)
    {
        HWND hWndPage = (HWND)::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
        // FromHandlePermanent creates no temporary object, so a page window without an attached
        // CPropertyPage gives NULL.
        return DYNAMIC_DOWNCAST(CPropertyPage, CWnd::FromHandlePermanent(hWndPage));
    }
    return GetPage((int)m_psh.nStartPage);
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == NULL)
        return (int)m_psh.nStartPage;
    HWND hTab = (HWND)::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0);
    return hTab != NULL ? (int)::SendMessage(hTab, TCM_GETCURSEL, 0, 0) : -1;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (m_hWnd == NULL)
    {
        // The index is stored unchecked, because pages may still be added. BuildPropPageArray
        // resets it to 0 if it is out of range at creation.
        m_psh.nStartPage = (UINT)nPage;
        return TRUE;
    }
    return (BOOL)::SendMessage(m_hWnd, PSM_SETCURSEL, (WPARAM)nPage, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    return nPage >= 0 && SetActivePage(nPage);
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText != NULL ? lpszText : "";
    // Assigning the string may move its buffer, so the pointer in m_psh is refreshed after each
    // change.
    m_psh.pszCaption = m_strCaption;
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != NULL)
        ::SendMessage(m_hWnd, PSM_SETTITLE, nStyle, (LPARAM)(LPCTSTR)m_strCaption);
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    // FromHandle may return a temporary object, so callers should use the pointer at once and not
    // store it.
    return (CTabCtrl*)CWnd::FromHandle((HWND)::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0));
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage == NULL)
        return;
    // The sheet keeps the pointer but never deletes the page. Before the window exists this is all
    // that happens, and BuildPropPageArray picks the page up later.
    m_pages.Add(pPage);
    pPage->m_pSheet = this;
    if (m_hWnd != NULL)
    {
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPage(&pPage->m_psp);
        // An accepted page handle belongs to the system sheet; a refused one is still ours and
        // must be destroyed.
        if (hPage != NULL && !::SendMessage(m_hWnd, PSM_ADDPAGE, 0, (LPARAM)hPage))
            ::DestroyPropertySheetPage(hPage);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= (int)m_pages.GetSize())
        return;
    // The page's handlers run while the sheet removes it, and may close the
    // sheet.
    CNoticeGuard guard(this);
    // The window goes first and the list entry after it. If a handler destroyed the sheet, the
    // members are gone too, so nothing below may run.
    if (m_hWnd != NULL && !AfxSendNotice(guard, m_hWnd, PSM_REMOVEPAGE, (WPARAM)nPage, 0))
        return;
    ((CPropertyPage*)m_pages[nPage])->m_pSheet = NULL;
    m_pages.RemoveAt(nPage);
}

void CPropertySheet::EndDialog(int nEndID)
{
    // A modeless sheet has no loop to end and is destroyed directly. A modal one only leaves its
    // loop, and DoModal then reads the result, enables the owner and destroys the window.
    if (m_bModeless)
    {
        m_nModalResult = nEndID;
        DestroyWindow();
        return;
    }
    EndModalLoop(nEndID);
}
