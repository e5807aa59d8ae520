// The tabbed toolbar: creation of its tab window, adding toolbars as tabs and
// sizing the bar to the largest of them.
#include "RAZPTabbedToolbar.h"

#include <afxcmn.h>

#include <algorithm>

#include "RAZPAllToolbars.h"
#include "RAZPGlobalData.h"
#include "RAZPMiniFrameWnd.h"

IMPLEMENT_SERIAL(CRAZPTabbedToolbar, CRAZPToolBar, 1)

BEGIN_MESSAGE_MAP(CRAZPTabbedToolbar, CRAZPToolBar)
    ON_WM_CREATE()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CRAZPTabbedToolbar::CRAZPTabbedToolbar() : m_pTabWnd(NULL)
{
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    m_cyTopBorder = 0;
    m_cyBottomBorder = 0;
}

CRAZPTabbedToolbar::~CRAZPTabbedToolbar()
{
    // OnNcDestroy leaves the pointer NULL, and deleting NULL does nothing, so a bar that had a
    // window does not delete its tab window twice.
    delete m_pTabWnd;
}

// Goes straight to CRAZPControlBar::Create, past the toolbar's own CreateEx. WM_CREATE arrives
// inside that call, so the bar style, the alignment and m_nID are set before it.
BOOL CRAZPTabbedToolbar::CreateEx(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwDockingFlags)
{
    if (dwDockingFlags & RAZP_DOCK_FLAG_FLOAT)
        dwStyle |= CBRS_GRIPPER;
    dwStyle &= ~(DWORD)0x5500;
    // CBRS_GRIPPER lies above the low 16 bits, so it reaches Create in dwStyle but does not enter
    // m_dwBarStyle.
    m_dwBarStyle = dwStyle & 0xFFFF;
    SetCurrentAlignment(m_dwBarStyle & CBRS_ALIGN_ANY);

    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_WIN95_CLASSES };
    ::InitCommonControlsEx(&icc);

    static CString s_strClassName;
    if (s_strClassName.IsEmpty())
        s_strClassName = CRAZPGlobalData::RegisterWindowClass(_T("RAZPTabbedToolBar"));
    m_nID = nID;
    return CRAZPControlBar::Create(s_strClassName, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID,
                                   dwDockingFlags);
}

int CRAZPTabbedToolbar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Default() passes the message on without running the WM_CREATE handler of CRAZPToolBar; the
    // bar enters itself in g_allToolbars below, and CRAZPToolBar::OnDestroy takes it out again.
    if (Default() == -1)
        return -1;

    m_pTabWnd = new CRAZPTabWnd;
    const CRect rectTab(0, 0, lpCreateStruct->cx, lpCreateStruct->cy);
    if (!m_pTabWnd->Create(CRAZPTabWnd::TABSTYLE_3D, rectTab, this, 101, CRAZPBaseTabWnd::LOCATION_TOP, FALSE))
    {
        delete m_pTabWnd;
        m_pTabWnd = NULL;
        return -1;
    }
    m_pTabWnd->HideSingleTab(FALSE);
    g_allToolbars.AddTail(this);
    return 0;
}

void CRAZPTabbedToolbar::OnNcDestroy()
{
    // The tab window object goes first: the base handling may delete a
    // self-deleting bar, and this object with it.
    delete m_pTabWnd;
    m_pTabWnd = NULL;
    CRAZPToolBar::OnNcDestroy();
}

BOOL CRAZPTabbedToolbar::AddTab(CRAZPToolBar* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable)
{
    if (m_pTabWnd == NULL || m_pTabWnd->GetSafeHwnd() == NULL || pNewBar == NULL ||
        pNewBar->GetSafeHwnd() == NULL)
        return FALSE;

    // The tab window becomes the parent but the frame becomes the owner, so notices sent to the
    // owner, such as the reset notice of SetButtons, go to the frame.
    pNewBar->SetParent(m_pTabWnd);
    pNewBar->SetOwner(GetParentFrame());
    pNewBar->SetBarStyle(pNewBar->GetBarStyle() & ~CBRS_GRIPPER);

    CString strLabel;
    pNewBar->GetWindowText(strLabel);
    m_pTabWnd->AddTab(pNewBar, strLabel, (UINT)-1, bDetachable);
    // The new tab is taken to be the last one: with three tabs there before, its index is 3.
    const int iTab = m_pTabWnd->GetTabsNum() - 1;
    // The tab window's activation notice may destroy this bar.
    CRAZPSenderGuard guard(this);
    // FALSE here means the bar is gone although the tab was added, so nothing below may touch a
    // member.
    if (bSetActive && !RAZPNotify(guard, [&] { m_pTabWnd->SetActiveTab(iTab); }))
        return FALSE;
    m_pTabWnd->ShowTab(iTab, bVisible, TRUE);
    AdjustLayout();
    return TRUE;
}

void CRAZPTabbedToolbar::AdjustLayout()
{
    if (m_pTabWnd != NULL && m_pTabWnd->GetSafeHwnd() != NULL)
    {
        // The largest tab: toolbars by their own size (the tab window sizes
        // its windows to its area), other windows by their windows.
        CSize sizeMax(0, 0);
        // Gives the starting maximum; the loop can only raise it, each dimension on its own, so
        // the width and the height may come from different tabs.
        m_pTabWnd->CalcMaxTabSize(sizeMax);
        for (int i = 0; i < m_pTabWnd->GetTabsNum(); i++)
        {
            CRAZPToolBar* pBar = DYNAMIC_DOWNCAST(CRAZPToolBar, m_pTabWnd->GetTabWnd(i));
            if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
                continue;
            const CSize sizeBar = pBar->CalcFixedSize(FALSE, TRUE);
            sizeMax.cx = std::max(sizeMax.cx, sizeBar.cx);
            sizeMax.cy = std::max(sizeMax.cy, sizeBar.cy);
        }
        const int nBorder = m_pTabWnd->GetTabBorderSize();
        const int nTabs = m_pTabWnd->GetTabsHeight();

        CRect rectOld;
        // Read before the resize, because StretchBar below needs the difference between the new
        // and the old width.
        m_pTabWnd->GetWindowRect(rectOld);
        // For a largest tab of 200 x 30, a border of 3 and a tab row of 20 this gives 206 wide and
        // 30 + 6 + 20 + 2 = 58 high.
        const CSize sizeNew(sizeMax.cx + 2 * nBorder, sizeMax.cy + 2 * nBorder + nTabs + 2);
        m_pTabWnd->SetWindowPos(NULL, 0, 0, sizeNew.cx, sizeNew.cy,
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pTabWnd->RecalcLayout();

        // The row, the mini frame and the frame that lay out again may
        // destroy the bar.
        CRAZPSenderGuard guard(this);
        // The difference is signed: from 150 to 206 the bar stretches by 56, from 206 to 150 by
        // -56.
        if (!RAZPNotify(guard, [&] { StretchBar(sizeNew.cx - rectOld.Width()); }))
            return;
        UpdateFullSizeRect();

        CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
        // A bar in a mini frame resizes just that; the parent frame is looked up and laid out only
        // when there is no mini frame.
        CFrameWnd* pFrame = pMiniFrame == NULL ? GetParentFrame() : NULL;
        BOOL bLived = TRUE;
        if (pMiniFrame != NULL)
            bLived = RAZPNotify(guard, [&] { pMiniFrame->SizeToBar(); });
        else if (pFrame != NULL)
            bLived = RAZPNotify(guard, [&] { pFrame->RecalcLayout(); });
        if (!bLived)
            return;
    }
    CRAZPControlBar::AdjustLayout();
}

CSize CRAZPTabbedToolbar::CalcFixedSize(BOOL, BOOL)
{
    CRect rectBorders(0, 0, 0, 0);
    AdjustRectForBorders(rectBorders, TRUE);
    // Taking the borders off an empty rectangle leaves negative extents: borders of 2 left and
    // right give a width of -4, which negated is the 4 to add. Without a tab window the borders
    // are the whole size.
    CSize size(-rectBorders.Width(), -rectBorders.Height());
    if (m_pTabWnd != NULL && m_pTabWnd->GetSafeHwnd() != NULL)
    {
        CRect rectTab;
        m_pTabWnd->GetWindowRect(rectTab);
        size += rectTab.Size();
    }
    return size;
}
