// Print preview with the toolkit's look (see RAZPPrintPreviewView.h).
#include "RAZPPrintPreviewView.h"
#include "RAZPStatusBar.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonCategory.h"
#include "RAZPRibbonButton.h"
#include "RAZPMDIChildWnd.h"
#include "RAZPFrameClasses.h"
#include "RAZPDockManager.h"
#include "RAZPGlobalUtils.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include "RAZPLocalResource.h"
#include "RAZPNotify.h"
#include <afxpriv.h>
#include <afxres.h>

// ---------------------------------------------------------------------------
// Preview toolbar
// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CRAZPPrintPreviewToolBar, CRAZPToolBar)

BEGIN_MESSAGE_MAP(CRAZPPrintPreviewToolBar, CRAZPToolBar)
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

INT_PTR CRAZPPrintPreviewToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // A named local, so it stays in force until the base call has returned; a temporary would end
    // before that call.
    CRAZPLocalResource locaRes;
    return CRAZPToolBar::OnToolHitTest(point, pTI);
}

// Ends the message here on purpose. Neither the base toolbar's handler nor the default processing,
// which would pass the click on to the parent window, gets to run.
void CRAZPPrintPreviewToolBar::OnContextMenu(CWnd*, CPoint)
{
}

// Undoes the AddControlBar of CreatePreviewBar. It must come before the base handler, while the
// window still has its parent frame to find the manager by.
void CRAZPPrintPreviewToolBar::OnDestroy()
{
    CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(RAZPGetParentFrame(this));
    if (pManager != NULL)
        pManager->RemoveControlBar(this, FALSE, FALSE, FALSE, NULL);
    CRAZPToolBar::OnDestroy();
}

// ---------------------------------------------------------------------------
// Preview view
// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRAZPPrintPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CRAZPPrintPreviewView, CPreviewView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_NUMPAGE, OnUpdatePreviewNumpage)
END_MESSAGE_MAP()

CRAZPPrintPreviewView::CRAZPPrintPreviewView()
    : m_iOnePageImageIndex(-1), m_iTwoPageImageIndex(-1), m_iPagesBtnIndex(-1), m_hwndStatusBar(NULL),
      m_nSimpleType(0), m_iToolbarWidth(-1), m_iToolbarHeight(-1), m_hwndRibbonBar(NULL),
      m_uiToolbarResID(IDR_RAZP_PREVIEW_TOOLBAR), m_nLastPage(0), m_nLastPages(0)
{
}

CRAZPPrintPreviewView::~CRAZPPrintPreviewView()
{
}

// For a view inside an MDI child this climbs to the top-level frame, because the ribbon and the
// status bar are looked up there. Another kind of frame is returned as it is, and NULL when there
// is none.
CFrameWnd* CRAZPPrintPreviewView::GetHostFrame() const
{
    CFrameWnd* pFrame = RAZPGetParentFrame(const_cast<CRAZPPrintPreviewView*>(this));
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CRAZPMDIChildWnd)))
        pFrame = pFrame->GetTopLevelFrame();
    return pFrame;
}

int CRAZPPrintPreviewView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPreviewView::OnCreate(lpcs) == -1)
        return -1;
    CRAZPLocalResource locaRes;
    CFrameWnd* pFrame = GetHostFrame();
    // Creation still succeeds without a frame: both bar handles stay NULL, and the later code
    // tests for that.
    if (pFrame == NULL)
        return 0;
    CRAZPFrameImpl* pImpl = RAZPFrameImplOf(pFrame);
    CRAZPRibbonBar* pRibbon = pImpl != NULL ? pImpl->GetRibbonBar() : NULL;
    // The handle is stored only together with the switch to preview mode. A non-NULL
    // m_hwndRibbonBar therefore tells CreatePreviewBar to build no toolbar and OnDestroy to switch
    // the ribbon back.
    if (pRibbon != NULL && ::IsWindow(pRibbon->GetSafeHwnd()) && pRibbon->GetDlgCtrlID() == 0xE806)
    {
        m_hwndRibbonBar = pRibbon->GetSafeHwnd();
        pRibbon->SetPrintPreviewMode(TRUE);
    }
    // The cast gives NULL for a missing bar or one of another class; the page text then goes to
    // the frame as a message.
    CRAZPStatusBar* pStatusBar = DYNAMIC_DOWNCAST(CRAZPStatusBar, pFrame->GetDlgItem(AFX_IDW_STATUS_BAR));
    m_hwndStatusBar = pStatusBar != NULL ? pStatusBar->GetSafeHwnd() : NULL;
    // Clears an earlier text until the first page number is shown.
    if (pStatusBar != NULL)
        pStatusBar->SetPaneText(255, NULL, TRUE);
    return 0;
}

CRAZPStatusBar* CRAZPPrintPreviewView::GetStatusBar() const
{
    // Only the permanent handle map is searched, so a window that has ended gives NULL and not a
    // temporary wrapper. The cast covers a handle that now belongs to a window of another class.
    return m_hwndStatusBar != NULL ? DYNAMIC_DOWNCAST(CRAZPStatusBar, CWnd::FromHandlePermanent(m_hwndStatusBar))
                                   : NULL;
}

CRAZPRibbonBar* CRAZPPrintPreviewView::GetPreviewRibbonBar() const
{
    return m_hwndRibbonBar != NULL ? DYNAMIC_DOWNCAST(CRAZPRibbonBar, CWnd::FromHandlePermanent(m_hwndRibbonBar))
                                   : NULL;
}

// Lets the platform build its bar, then places the toolkit toolbar inside as a child. Each way out
// first shows the page text under the guard; when that reports FALSE, NULL is returned and no
// member is touched again.
CControlBar* CRAZPPrintPreviewView::CreatePreviewBar(CFrameWnd* pParent)
{
    CControlBar* pPreviewBar = CPreviewView::CreatePreviewBar(pParent);
    // The page text goes to the frame, whose handler may close the preview.
    CRAZPSenderGuard guard(this);
    // The bar is watched as well as the view, since its pointer is what the method returns.
    guard.Watch(pPreviewBar);
    // There is either no bar to hold a toolbar, or the ribbon already carries the commands.
    if (pPreviewBar == NULL || m_hwndRibbonBar != NULL)
    {
        if (!RAZPNotify(guard, [&] { ShowPageNumber(m_nCurrentPage, m_nPages); }))
            return NULL;
        return pPreviewBar;
    }

    CRAZPLocalResource locaRes;
    UINT uiHotResID = g_razpGlobalData.CanDrawAlphaGlyphs() ? IDB_RAZP_PREVIEW_TOOLBAR_HOT : 0;
    // LoadToolBar runs only after Create succeeded, so a failure can leave a window without
    // buttons. It is destroyed below, and the platform bar keeps its own controls because they are
    // not hidden yet.
    if (!m_wndToolBar.Create(pPreviewBar, 0x50402808, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(m_uiToolbarResID, 0, 0, TRUE, 0, 0, uiHotResID))
    {
        if (::IsWindow(m_wndToolBar.GetSafeHwnd()))
            m_wndToolBar.DestroyWindow();
        if (!RAZPNotify(guard, [&] { ShowPageNumber(m_nCurrentPage, m_nPages); }))
            return NULL;
        return pPreviewBar;
    }

    // The toolkit toolbar stands in for the platform bar's own controls.
    for (CWnd* pChild = pPreviewBar->GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetWindow(GW_HWNDNEXT))
    {
        // The toolkit toolbar is itself a child of the bar and must stay visible. The others are
        // hidden, not destroyed, so their windows still exist.
        if (pChild->GetSafeHwnd() != m_wndToolBar.GetSafeHwnd())
            pChild->ShowWindow(SW_HIDE);
    }

    // The toolbar's parent is the preview bar, so the view has to be named as its owner
    // explicitly.
    m_wndToolBar.SetOwner(this);
    m_iPagesBtnIndex = m_wndToolBar.CommandToIndex(ID_PREVIEW_NUMPAGE);
    CRAZPToolbarButton* pPagesButton = m_wndToolBar.GetButton(m_iPagesBtnIndex);
    // The image the resource gives this button is kept, because OnUpdatePreviewNumpage replaces it
    // while one page is shown and needs it again for two.
    if (pPagesButton != NULL)
        m_iOnePageImageIndex = pPagesButton->GetImage();
    const int iTwoPage = m_wndToolBar.CommandToIndex(ID_RAZP_PREVIEW_TWOPAGE);
    CRAZPToolbarButton* pTwoPageButton = m_wndToolBar.GetButton(iTwoPage);
    if (pTwoPageButton != NULL)
    {
        // The two-page button serves only as the source of an image: the index is saved, then the
        // button goes. If the resource has no such button the index stays -1 and no image is
        // swapped in for it.
        m_iTwoPageImageIndex = pTwoPageButton->GetImage();
        if (!RAZPNotify(guard, [&] { m_wndToolBar.RemoveButton(iTwoPage); }))
            return NULL;
        // The page-count button moves when a button before it goes.
        m_iPagesBtnIndex = m_wndToolBar.CommandToIndex(ID_PREVIEW_NUMPAGE);
    }

    CString strPrint;
    CString strClose;
    strPrint.LoadString(IDS_RAZP_PREVIEW_PRINT_TEXT);
    strClose.LoadString(IDS_RAZP_PREVIEW_CLOSE_TEXT);
    // Both positions are looked up by command after the removal above, which may have shifted
    // them.
    m_wndToolBar.SetButtonDisplay(m_wndToolBar.CommandToIndex(ID_PREVIEW_PRINT), strPrint, TRUE, TRUE);
    m_wndToolBar.SetButtonDisplay(m_wndToolBar.CommandToIndex(ID_PREVIEW_CLOSE), strClose, TRUE, FALSE);

    CRAZPDockManager* pManager = RAZPDockManagerOfSite(pParent);
    if (pManager != NULL)
        pManager->AddControlBar(&m_wndToolBar, FALSE, FALSE, FALSE);
    // Returns at once while m_pToolBar is not set; OnSize runs the same layout again later.
    OnLayoutToolbar();
    if (!RAZPNotify(guard, [&] { ShowPageNumber(m_nCurrentPage, m_nPages); }))
        return NULL;
    return pPreviewBar;
}

// Gives the platform bar the frame's client width and the toolkit toolbar's height, lets the
// toolbar fill it, and has the frame lay itself out again if that size is new.
void CRAZPPrintPreviewView::OnLayoutToolbar()
{
    // OnSize also comes here before the toolbar exists, and when the ribbon is used instead.
    if (m_wndToolBar.GetSafeHwnd() == NULL || m_pToolBar == NULL || m_pToolBar->GetSafeHwnd() == NULL)
        return;
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
    if (pFrame == NULL)
        return;
    const CSize size = m_wndToolBar.CalcFixedSize(TRUE, TRUE);
    CRect rectClient;
    pFrame->GetClientRect(rectClient);
    const int nWidth = rectClient.Width();
    const int nHeight = size.cy;

    CRect rectBar;
    m_pToolBar->GetWindowRect(rectBar);
    // GetWindowRect answers in screen coordinates, but SetWindowPos places a child in its
    // parent's; the bar keeps its corner and changes only its size.
    pFrame->ScreenToClient(rectBar);
    m_pToolBar->SetWindowPos(NULL, rectBar.left, rectBar.top, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndToolBar.SetWindowPos(NULL, 0, 0, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CDialogBar* pPreviewBar = DYNAMIC_DOWNCAST(CDialogBar, m_pToolBar);
    // A dialog bar reports m_sizeDefault when the frame lays out its bars, so with the old height
    // the RecalcLayout below would undo the resize.
    if (pPreviewBar != NULL)
        pPreviewBar->m_sizeDefault.cy = nHeight;

    // The frame's layout can resize this view and so come back here through OnSize. The size is
    // stored before the call to end that loop: from -1 x -1, a bar of 800 x 26 is new and is
    // stored, and the nested call finds 800 x 26 unchanged.
    if (nWidth != m_iToolbarWidth || nHeight != m_iToolbarHeight)
    {
        m_iToolbarWidth = nWidth;
        m_iToolbarHeight = nHeight;
        // The frame is watched, not the view, because only the frame is used after the layout.
        CRAZPSenderGuard guard(pFrame);
        if (!RAZPNotify(guard, [&] { pFrame->RecalcLayout(TRUE); }))
            return;
        pFrame->UpdateWindow();
    }
}

void CRAZPPrintPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CPreviewView::OnSize(nType, cx, cy);
    OnLayoutToolbar();
}

BOOL CRAZPPrintPreviewView::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CRAZPVisualManager* pManager = CRAZPVisualManager::GetInstance();
    // The platform's background is painted only when the visual manager is absent or declines.
    if (pManager != NULL && pManager->EraseClientAreaBackground(pDC, rectClient))
        return TRUE;
    return CPreviewView::OnEraseBkgnd(pDC);
}

// Takes back what OnCreate set, before the base handler runs. Both bars are found again by handle,
// so one that ended during the preview is skipped.
void CRAZPPrintPreviewView::OnDestroy()
{
    if (CRAZPStatusBar* pStatusBar = GetStatusBar())
        pStatusBar->SetPaneText(255, NULL, TRUE);
    if (CRAZPRibbonBar* pRibbon = GetPreviewRibbonBar())
        pRibbon->SetPrintPreviewMode(FALSE);
    // The toolbar window is a child of the preview bar, not of this view, so it would not go along
    // with the view's own window.
    if (::IsWindow(m_wndToolBar.GetSafeHwnd()))
        m_wndToolBar.DestroyWindow();
    CPreviewView::OnDestroy();
}

// The description holds two formats split by a line break, the first taking one number and the
// second two. With "Page %u\nPages %u-%u" and page 3, one page shown gives "Page 3" and two give
// "Pages 3-4", as 3 + 2 - 1 = 4.
CString CRAZPPrintPreviewView::FormatPageText(const CString& strPageDesc, UINT nPage, UINT nPagesShown)
{
    CString strFormat;
    if (!AfxExtractSubString(strFormat, strPageDesc, nPagesShown > 1 ? 1 : 0) || strFormat.IsEmpty())
        return CString();
    CString strText;
    if (nPagesShown > 1)
        strText.Format(strFormat, nPage, nPage + nPagesShown - 1);
    else
        strText.Format(strFormat, nPage);
    return strText;
}

void CRAZPPrintPreviewView::ShowPageNumber(UINT nPage, UINT nPagesShown)
{
    // Stored before the early returns, so a text that cannot be shown is not tried again at each
    // command update.
    m_nLastPage = nPage;
    m_nLastPages = nPagesShown;
    if (m_pPreviewInfo == NULL)
        return;
    const CString strText = FormatPageText(m_pPreviewInfo->m_strPageDesc, nPage, nPagesShown);
    if (strText.IsEmpty())
        return;
    if (CRAZPStatusBar* pStatusBar = GetStatusBar())
    {
        pStatusBar->SetPaneText(255, strText, TRUE);
        return;
    }
    // The text lives only during the send: it cannot be posted.
    CFrameWnd* pFrame = GetHostFrame();
    if (pFrame != NULL)  // last act: the command update watches the view; the other callers return at once
        pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)(LPCTSTR)strText);
}

void CRAZPPrintPreviewView::OnUpdatePreviewNumpage(CCmdUI* pCmdUI)
{
    CPreviewView::OnUpdateNumPageChange(pCmdUI);
    // The frame's prompt handler may close the preview.
    CRAZPSenderGuard guard(this);
    // The page text is renewed only when the page or the count differs from what ShowPageNumber
    // last stored.
    if ((m_nCurrentPage != m_nLastPage || m_nPages != m_nLastPages) &&
        !RAZPNotify(guard, [&] { ShowPageNumber(m_nCurrentPage, m_nPages); }))
        return;

    if (CRAZPRibbonBar* pRibbon = GetPreviewRibbonBar())
    {
        // The ribbon's page-count button offers the other page count.
        CRAZPRibbonCategory* pCategory = pRibbon->GetPrintPreviewCategory();
        CRAZPRibbonButton* pPages =
            pCategory != NULL ? DYNAMIC_DOWNCAST(CRAZPRibbonButton, pCategory->FindByID(ID_PREVIEW_NUMPAGE, FALSE))
                              : NULL;
        // The large image is the one exchanged if the button has one, else the small one.
        const BOOL bLarge = pPages != NULL && pPages->GetImageIndex(TRUE) >= 0;
        const int iImage = m_nPages == 1 ? 5 : 4;
        // This handler runs again and again, so the button is redrawn only when its image really
        // changes.
        if (pPages != NULL && pPages->GetImageIndex(bLarge) != iImage)
        {
            pPages->SetImageIndex(iImage, bLarge);
            pPages->Redraw();
        }
        return;
    }
    if (m_wndToolBar.GetSafeHwnd() == NULL)
        return;
    CRAZPToolbarButton* pButton = m_wndToolBar.GetButton(m_iPagesBtnIndex);
    if (pButton == NULL)
        return;
    const int iImage = m_nPages == 1 ? m_iTwoPageImageIndex : m_iOnePageImageIndex;
    // A negative index means the toolbar resource gave no such image; the button then keeps what
    // it has.
    if (iImage < 0 || pButton->GetImage() == iImage)
        return;
    pButton->SetImage(iImage);
    m_wndToolBar.InvalidateButton(m_iPagesBtnIndex);
}
