// The outlook bar: creation with its outlook window, docking answers and the
// page that may not leave a single-page bar.
#include "RAZPOutlookBar.h"
#include "RAZPOutlookWnd.h"
#include "RAZPDockManager.h"
#include "RAZPDockingCBWrapper.h"
#include "RAZPGlobalUtils.h"
#include "RAZPGlobalData.h"
#include "RAZPOutlookBarPane.h"
#include "RAZPObjectReader.h"
#include "RAZPRegistry.h"
#include "RAZPWorkspaceManager.h"

#include <algorithm>

CRAZPToolBarImages g_outlookImages;

IMPLEMENT_DYNAMIC(CRAZPInplaceToolTipCtrl, CWnd)

IMPLEMENT_SERIAL(CRAZPOutlookBar, CRAZPBaseTabbedBar, 1)

BEGIN_MESSAGE_MAP(CRAZPOutlookBar, CRAZPBaseTabbedBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRAZPOutlookBar::CRAZPOutlookBar() : m_bToolbarMode(FALSE), m_pFontButtons(NULL)
{
}

CRAZPOutlookBar::~CRAZPOutlookBar()
{
    while (!m_lstCustomPages.IsEmpty())
        delete m_lstCustomPages.RemoveHead();
}

CRAZPOutlookWnd* CRAZPOutlookBar::GetOutlookWnd() const
{
    return DYNAMIC_DOWNCAST(CRAZPOutlookWnd, (CWnd*)m_pTabWnd);
}

BOOL CRAZPOutlookBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID,
                             DWORD dwStyle, DWORD dwControlBarStyle, DWORD dwExStyle)
{
    if (!CRAZPDockingControlBar::CreatePane(dwExStyle, lpszCaption, pParentWnd, rect, FALSE, nID, dwStyle,
                                            RAZP_CBRS_OUTLOOK_TABS, dwControlBarStyle))
        return FALSE;
    // A resizable bar docks at once, on any side; another only joins the
    // parent's dock manager.
    if ((dwControlBarStyle & RAZP_DOCK_FLAG_RESIZE) != 0)
    {
        SetEnabledAlignment(CBRS_ALIGN_ANY);
        DockToDockSite(FALSE);
    }
    else
    {
        CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(pParentWnd);
        if (pManager != NULL)
            pManager->AddControlBar(this, TRUE, FALSE, FALSE);
    }
    if (lpszCaption != NULL)
        m_strBarName = lpszCaption;
    return TRUE;
}

int CRAZPOutlookBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRAZPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRAZPOutlookWnd* pWnd = new CRAZPOutlookWnd;
    m_pTabWnd = pWnd;
    pWnd->m_bWrapDetachableWnds = TRUE;
    if (!pWnd->Create(CRect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy), this, 101))
    {
        delete pWnd;
        m_pTabWnd = NULL;
        return -1;
    }
    pWnd->m_pWrapperClass = RUNTIME_CLASS(CRAZPOutlookBarDockingPane);
    if (CanFloat())
        pWnd->SetTabAreaOption(TRUE);
    return 0;
}

void CRAZPOutlookBar::OnSize(UINT nType, int cx, int cy)
{
    CRAZPBaseTabbedBar::OnSize(nType, cx, cy);
    if (m_pTabWnd->GetSafeHwnd() != NULL)
    {
        CRect rect;
        GetClientRect(rect);
        m_pTabWnd->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CRAZPOutlookBar::CanAcceptBar(const CRAZPBaseControlBar* pBar) const
{
    if (pBar == NULL || m_bToolbarMode)
        return FALSE;
    if (CanFloat())
        return CRAZPDockingControlBar::CanAcceptBar(pBar);
    return pBar->IsKindOf(RUNTIME_CLASS(CRAZPOutlookBarDockingPane)) ||
           pBar->IsKindOf(RUNTIME_CLASS(CRAZPOutlookBarPane)) || pBar->IsKindOf(RUNTIME_CLASS(CRAZPOutlookBar));
}

void CRAZPOutlookBar::GetTabArea(CRect& rectTop, CRect& rectBottom) const
{
    rectTop.SetRectEmpty();
    rectBottom.SetRectEmpty();
    CRAZPOutlookWnd* pWnd = GetOutlookWnd();
    if (CanFloat())
    {
        if (pWnd != NULL)
            pWnd->GetTabArea(rectTop, rectBottom);
        return;
    }
    GetClientRect(rectTop);
    ClientToScreen(rectTop);
}

int CRAZPOutlookBar::HitTestForDocking(CPoint ptScreen, int nSensitivity)
{
    CRAZPOutlookWnd* pWnd = GetOutlookWnd();
    if (pWnd == NULL)
        return 0;
    if (pWnd->GetTabsNum() == 0 || pWnd->GetVisibleTabsNum() == 0)
        return 3;
    const int nHit = HitTest(ptScreen, TRUE);
    CRect rectTop, rectBottom;
    GetTabArea(rectTop, rectBottom);
    if (!rectTop.IsRectEmpty())
        rectTop.bottom += nSensitivity;
    if (!rectBottom.IsRectEmpty())
        rectBottom.top -= nSensitivity;
    if (nHit == 2 || rectTop.PtInRect(ptScreen) || rectBottom.PtInRect(ptScreen))
        return 3;
    const int nAnswer = CRAZPDockingControlBar::HitTestForDocking(ptScreen, nSensitivity);
    return (!CanFloat() && nAnswer == 2) ? 0 : nAnswer;
}

BOOL CRAZPOutlookBar::FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide)
{
    CRAZPOutlookWnd* pWnd = GetOutlookWnd();
    if (pWnd == NULL || pWnd->GetTabsNum() < 2)
        return FALSE;
    return CRAZPBaseTabbedBar::FloatTab(pBar, nTabID, nMethod, bHide);
}

// --- Custom pages ---------------------------------------------------------------------------

static const UINT kFirstCustomPageID = 0xF000;
static const UINT kCustomPageIDCount = 0x68;
static BYTE s_customPageIDs[kCustomPageIDCount];

BOOL CRAZPOutlookBar::IsCustomPageIDTaken(UINT uiID)
{
    return uiID >= kFirstCustomPageID && uiID < kFirstCustomPageID + kCustomPageIDCount &&
           s_customPageIDs[uiID - kFirstCustomPageID] != 0;
}

void CRAZPOutlookBar::ResetCustomPageIDs()
{
    memset(s_customPageIDs, 0, sizeof(s_customPageIDs));
}

CString CRAZPOutlookBar::GetCustomPagesKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    const CString strPath = RAZPBuildRegistryPath(_T("RAZPOutlookBars"), lpszProfileName);
    if (nIndex == -1)
        nIndex = GetDlgCtrlID();
    CString strKey;
    if (uiID == (UINT)-1)
        strKey.Format(_T("%sRAZPOutlookBar-%d"), (LPCTSTR)strPath, nIndex);
    else
        strKey.Format(_T("%ssRAZPOutlookBar-%d%x"), (LPCTSTR)strPath, nIndex, uiID);
    return strKey;
}

// The window that stands for a page in the outlook window: the page or the
// docking wrapper around it.
static CWnd* PageTabWindow(CRAZPOutlookBarPane* pPage)
{
    CWnd* pParent = pPage->GetParent();
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CRAZPDockingCBWrapper)) ? pParent : (CWnd*)pPage;
}

void CRAZPOutlookBar::RenameCustomPage(CRAZPOutlookBarPane* pPage, const CString& strName)
{
    pPage->SetWindowText(strName);
    CWnd* pTab = PageTabWindow(pPage);
    if (pTab != pPage)
        pTab->SetWindowText(strName);
    const int iTab = m_pTabWnd != NULL ? m_pTabWnd->GetTabFromHwnd(pTab->GetSafeHwnd()) : -1;
    if (iTab >= 0)
        m_pTabWnd->SetTabLabel(iTab, strName);
}

BOOL CRAZPOutlookBar::RemoveCustomPage(CRAZPOutlookBarPane* pPage)
{
    // The tab goes first, so that the bar never sees its last page leave
    // (a bar that can float destroys itself then).
    CWnd* pTab = PageTabWindow(pPage);
    const HWND hwndTab = pTab != pPage ? pTab->GetSafeHwnd() : NULL;
    const int iTab = m_pTabWnd != NULL ? m_pTabWnd->GetTabFromHwnd(pTab->GetSafeHwnd()) : -1;
    // Handlers of the tab's removal and of the windows' end may close the
    // bar; the page stays this code's to delete (no list holds it now), and
    // the wrapper is found again by its handle.
    CRAZPSenderGuard guard(this);
    BOOL bLived = TRUE;
    if (iTab >= 0)
        bLived = RAZPNotify(guard, [&] { m_pTabWnd->RemoveTab(iTab, TRUE); });
    pTab = CWnd::FromHandlePermanent(hwndTab);
    if (bLived && pTab != NULL)
        bLived = RAZPNotify(guard, [&] { pTab->DestroyWindow(); });
    if (pPage->GetSafeHwnd() != NULL)
        pPage->DestroyWindow();  // last act: the page is this code's alone; the bar is read through the guard
    delete pPage;
    return bLived && guard.Lived();
}

BOOL CRAZPOutlookBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CRAZPBaseTabbedBar::SaveState(lpszProfileName, nIndex, uiID);
    for (POSITION pos = m_lstCustomPages.GetHeadPosition(); pos != NULL;)
    {
        CRAZPOutlookBarPane* pPage = (CRAZPOutlookBarPane*)m_lstCustomPages.GetNext(pos);
        pPage->SaveState(lpszProfileName, pPage->GetDlgCtrlID(), pPage->GetDlgCtrlID());
    }
    const CString strKey = GetCustomPagesKey(lpszProfileName, nIndex, uiID);

    // A failed write is not reported.
    RAZPWriteRegistryImage(strKey, _T("RAZPOutlookCustomPages"), [&](CArchive& ar) {
        ar << (int)m_lstCustomPages.GetCount();
        for (POSITION pos = m_lstCustomPages.GetHeadPosition(); pos != NULL;)
        {
            CRAZPOutlookBarPane* pPage = (CRAZPOutlookBarPane*)m_lstCustomPages.GetNext(pos);
            CString strName;
            pPage->GetWindowText(strName);
            ar << (int)pPage->GetDlgCtrlID() << strName;
        }
        CRAZPOutlookWnd* pWnd = GetOutlookWnd();
        ar << (pWnd != NULL ? pWnd->m_nVisiblePageButtons : -1);
    });
    return TRUE;
}

BOOL CRAZPOutlookBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CRAZPBaseTabbedBar::LoadState(lpszProfileName, nIndex, uiID);
    const CString strKey = GetCustomPagesKey(lpszProfileName, nIndex, uiID);
    std::vector<BYTE> image;
    if (!RAZPReadRegistryImage(strKey, _T("RAZPOutlookCustomPages"), image))
        return FALSE;

    // The whole record is read before a page is made: a refused record
    // leaves the bar as it was.
    struct CPageEntry
    {
        int nID;
        CString strName;
    };
    CArray<CPageEntry, const CPageEntry&> arPages;
    BOOL bVisible = FALSE;
    int nVisible = -1;
    const BOOL bRead = RAZPLoadArchiveImage(image, [&](CArchive& ar) {
        // Each page has an ID of the custom-page table; an entry is at least
        // an ID and an empty name.
        const int nCount = RAZPReadCount(ar, (int)kCustomPageIDCount);
        RAZPCheckCountFits(ar, (ULONGLONG)nCount, 5);
        arPages.SetSize(nCount);
        for (int i = 0; i < nCount; i++)
        {
            ar >> arPages[i].nID >> arPages[i].strName;
            // A page's own state is kept under its ID: two pages of one ID
            // would load each other's.
            for (int j = 0; j < i; j++)
                if (arPages[j].nID == arPages[i].nID)
                    AfxThrowArchiveException(CArchiveException::badIndex);
        }
        const int nVersion = g_pWorkspaceManager != NULL ? g_pWorkspaceManager->GetDataVersion() : 0;
        if (g_pWorkspaceManager != NULL && nVersion >= 0x60710 && nVersion != 0x70000)
        {
            ar >> nVisible;
            bVisible = TRUE;
        }
    });
    // A refused record leaves the pages as they were and is reported.
    if (!bRead)
        return FALSE;

    // The pages the bar has are the record's again: a page of a stored ID is
    // kept (renamed), one the record does not name goes, and the others are
    // made. Loading the bar's own record again changes nothing.
    CObList lstOld;
    lstOld.AddTail(&m_lstCustomPages);
    m_lstCustomPages.RemoveAll();
    // The pages are laid out once, after the last one: a page laid out on
    // its own lays out the frame, and the outlook window, at every step.
    CRAZPOutlookWnd* pOutlookWnd = GetOutlookWnd();
    if (pOutlookWnd != NULL)
        pOutlookWnd->BeginPagesLoad();
    for (int i = 0; i < arPages.GetSize(); i++)
    {
        const int nID = arPages[i].nID;
        const CString& strName = arPages[i].strName;
        CRAZPOutlookBarPane* pPage = NULL;
        for (POSITION pos = lstOld.GetHeadPosition(); pos != NULL;)
        {
            const POSITION posPage = pos;
            CRAZPOutlookBarPane* pOld = (CRAZPOutlookBarPane*)lstOld.GetNext(pos);
            if (pOld->GetDlgCtrlID() == nID)
            {
                lstOld.RemoveAt(posPage);
                pPage = pOld;
                break;
            }
        }
        if (pPage != NULL)
        {
            RenameCustomPage(pPage, strName);
            pPage->LoadState(lpszProfileName, nID, nID);
            m_lstCustomPages.AddTail(pPage);
            continue;
        }
        // The page is made hidden and shown inside its wrapper, which is
        // hidden unless its tab is the active one: a load does not show,
        // lay out and paint every page on the bar.
        pPage = new CRAZPOutlookBarPane;
        pPage->m_bOutlookLayout = TRUE;
        if (!pPage->Create(this, 0x50402808 & ~WS_VISIBLE, (UINT)nID, 0))
        {
            delete pPage;
            continue;
        }
        pPage->SetOwner(GetOwner());
        pPage->SetWindowText(strName);
        pPage->LoadState(lpszProfileName, nID, nID);
        m_lstCustomPages.AddTail(pPage);
        if (m_pTabWnd != NULL)
            m_pTabWnd->AddTab(pPage, strName, (UINT)-1, TRUE);
        // A page left unwrapped is a tab of its own, shown when it is the active one.
        if (pPage->GetSafeHwnd() != NULL &&
            (PageTabWindow(pPage) != pPage || m_pTabWnd == NULL || m_pTabWnd->GetActiveWnd() == pPage))
            pPage->ShowWindow(SW_SHOWNOACTIVATE);
        if ((UINT)nID >= kFirstCustomPageID && (UINT)nID < kFirstCustomPageID + kCustomPageIDCount)
            s_customPageIDs[(UINT)nID - kFirstCustomPageID] = 1;
    }
    // The active page goes last: a removed active page makes the next page
    // active, and pages removed in a row would each be made active in turn.
    CWnd* pActive = m_pTabWnd != NULL ? m_pTabWnd->GetActiveWnd() : NULL;
    for (POSITION pos = lstOld.GetHeadPosition(); pos != NULL && pActive != NULL;)
    {
        const POSITION posPage = pos;
        CRAZPOutlookBarPane* pOld = (CRAZPOutlookBarPane*)lstOld.GetNext(pos);
        if (PageTabWindow(pOld) == pActive)
        {
            lstOld.RemoveAt(posPage);
            lstOld.AddTail(pOld);
            break;
        }
    }
    while (!lstOld.IsEmpty())
    {
        if (!RemoveCustomPage((CRAZPOutlookBarPane*)lstOld.RemoveHead()))
        {
            // The bar was closed: the pages still to go are deleted, nothing of it is touched.
            while (!lstOld.IsEmpty())
                delete lstOld.RemoveHead();
            return FALSE;
        }
    }
    for (POSITION pos = m_lstCustomPages.GetHeadPosition(); pos != NULL;)
        ((CRAZPOutlookBarPane*)m_lstCustomPages.GetNext(pos))->m_bOutlookLayout = FALSE;
    if (pOutlookWnd != NULL)
        pOutlookWnd->EndPagesLoad();
    // The order the options dialog's reset returns to holds the pages the
    // bar has now (one taken before would name pages that went and miss the
    // new ones, and the reset would then do nothing).
    StoreTabsOrder();
    CRAZPOutlookWnd* pWnd = GetOutlookWnd();
    if (bVisible && pWnd != NULL)
        pWnd->m_nVisiblePageButtons = std::max<int>(-1, nVisible);
    return TRUE;
}
