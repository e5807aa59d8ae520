// Print preview: the preview view and its bar of commands.
#include "afxext.h"
#include "afxpriv.h"
#include "afxnotice.h"

// Shows a document's pages on screen as they would print, by letting the print view draw into
// bitmaps that are scaled into a scroll view. SetPrintView must succeed first: it creates the
// print info and device context, works out the page size and picks the first page;
// CreatePreviewBar follows. The commands change the current page, the number of pages shown or the
// zoom state and invalidate the window. OnDraw then asks GetPageRect where each page goes and
// DrawPage for its content. OnPreviewClose passes this view to the original view, which ends the
// preview and destroys it.
IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

namespace {

const int kPageMargin = 8;  // around and between pages, in pixels

// The bar of the preview commands: buttons and the page number. A dialog
// bar, so that its default size says how high the frame lays it out.
class CPreviewBar : public CDialogBar
{
public:
    CPreviewBar()
    {
        // The object is deleted along with its window, so a failed Create and DestroyWindow both
        // free the bar, and no pointer to it may be used afterwards.
        m_bAutoDelete = TRUE;
        m_sizeDefault = CSize(640, 32);
    }
    BOOL Create(CFrameWnd* pParent)
    {
        m_dwStyle = CBRS_TOP | CBRS_BORDER_BOTTOM;
        return CWnd::Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 32), pParent, AFX_IDW_PREVIEW_BAR);
    }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) override
    {
        // FALSE leaves buttons that have no command handler as they are instead of disabling them.
        UpdateDialogControls(pTarget, FALSE);
    }
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CControlBar::OnCreate(lpcs) == -1)
            return -1;
        struct Item { UINT nID; const char* text; int cx; };
        static const Item items[] = {
            { ID_PREVIEW_PRINT, "&Print...", 64 },
            { ID_PREVIEW_NEXT, "&Next Page", 76 },
            { ID_PREVIEW_PREV, "Pre&v Page", 76 },
            { ID_PREVIEW_NUMPAGE, "&Two Page", 76 },
            { ID_PREVIEW_ZOOMIN, "Zoom &In", 64 },
            { ID_PREVIEW_ZOOMOUT, "Zoom &Out", 64 },
            { ID_PREVIEW_CLOSE, "&Close", 56 },
        };
        HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
        int x = 4;
        for (const Item& item : items)
        {
            HWND hButton = ::CreateWindowEx(0, "BUTTON", item.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 4,
                item.cx, 23, m_hWnd, (HMENU)(UINT_PTR)item.nID, AfxGetInstanceHandle(), NULL);
            // last act: a system button just made here, which runs no code of a program
            ::SendMessage(hButton, WM_SETFONT, (WPARAM)hFont, FALSE);
            // The left edges run 4, 72, 152 and so on. After the seven buttons x is 508, so the
            // text starts at 516 and ends at 636, just inside the default width of 640. Another
            // button needs a larger m_sizeDefault.
            x += item.cx + 4;
        }
        HWND hText = ::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, x + 8, 8, 120, 18, m_hWnd,
            (HMENU)(UINT_PTR)ORVISK_IDC_PREVIEW_PAGES, AfxGetInstanceHandle(), NULL);
        ::SendMessage(hText, WM_SETFONT, (WPARAM)hFont, FALSE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreviewBar, CDialogBar)
    ON_WM_CREATE()
END_MESSAGE_MAP()

}  // namespace

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_COMMAND(ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_COMMAND(ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_NEXT, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_PREV, OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView()
    : m_pPreviewState(NULL), m_pPreviewInfo(NULL), m_pOrigView(NULL), m_pPrintView(NULL),
      m_pFrameViewBefore(NULL), m_pToolBar(NULL), m_pPrinterDC(NULL), m_nCurrentPage(1), m_nPages(1),
      m_nZoomState(ZOOM_OUT)
{
}

// The order matters: the DC is compared with the handle in the print info, so the info is deleted
// after it. Detach keeps the CDC destructor from deleting a printer handle that the print info's
// destructor deletes as well.
CPreviewView::~CPreviewView()
{
    if (m_pPrinterDC != NULL)
    {
        // A printer's DC belongs to the print info; a screen one to us.
        if (m_pPreviewInfo != NULL && m_pPrinterDC->GetSafeHdc() == m_pPreviewInfo->m_pPD->m_pd.hDC)
            m_pPrinterDC->Detach();
        delete m_pPrinterDC;
    }
    delete m_pPreviewInfo;
    delete m_pPreviewState;
}

CControlBar* CPreviewView::CreatePreviewBar(CFrameWnd* pParent)
{
    CPreviewBar* pBar = new CPreviewBar;
    if (!pBar->Create(pParent))
        return NULL;  // deleted with its failed window
    m_pToolBar = pBar;
    UpdatePageText();
    return pBar;
}

// Call this once per view, as it overwrites m_pPreviewInfo and m_pPrinterDC. FALSE means that
// preparing was refused or that a watched view is gone. What was allocated up to then is left to
// the destructor.
BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    m_pPrintView = pPrintView;
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    m_pPreviewInfo->m_nNumPreviewPages = 1;
    CNoticeGuard guard(this);
    guard.Watch(pPrintView);
    BOOL bPrepared = FALSE;
    if (!AfxNotify(guard, [&] { bPrepared = pPrintView->OnPreparePrinting(m_pPreviewInfo); }) || !bPrepared)
        return FALSE;

    // Page size at the screen's resolution: the printer's paper, else A4.
    HDC hdcScreen = ::GetDC(NULL);
    int nDpiX = ::GetDeviceCaps(hdcScreen, LOGPIXELSX), nDpiY = ::GetDeviceCaps(hdcScreen, LOGPIXELSY);
    ::ReleaseDC(NULL, hdcScreen);
    int nWidthMM = 210, nHeightMM = 297;
    HDC hdcPrinter = m_pPreviewInfo->m_pPD->m_pd.hDC;
    m_pPrinterDC = new CDC;
    if (hdcPrinter != NULL)
    {
        m_pPrinterDC->Attach(hdcPrinter);
        nWidthMM = m_pPrinterDC->GetDeviceCaps(HORZSIZE);
        nHeightMM = m_pPrinterDC->GetDeviceCaps(VERTSIZE);
    }
    else
    {
        m_pPrinterDC->CreateCompatibleDC(NULL);
    }
    m_pPrinterDC->m_bPrinting = TRUE;
    // Millimetres become pixels at 25.4 mm to the inch, with both sides multiplied by 10 to stay
    // in integers: 210 mm at 96 dpi is 210 * 960 / 254, rounded to 794.
    m_sizePage.cx = MulDiv(nWidthMM, nDpiX * 10, 254);
    m_sizePage.cy = MulDiv(nHeightMM, nDpiY * 10, 254);

    // Comes before SetCurrentPage because a view may set its page range here.
    pPrintView->OnBeginPrinting(m_pPrinterDC, m_pPreviewInfo);
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    SetCurrentPage(m_pPreviewInfo->GetMinPage(), TRUE);
    return TRUE;
}

// Clamps the page so that the display is filled where possible, which lets callers ask for a page
// past the end. With pages 1 to 5 and two shown, asking for 5 gives 5 - 2 + 1 = 4, so 4 and 5
// appear. A range shorter than the display starts at its minimum.
void CPreviewView::SetCurrentPage(UINT nPage, BOOL)
{
    UINT nMin = m_pPreviewInfo->GetMinPage(), nMax = m_pPreviewInfo->GetMaxPage();
    if (nPage + m_nPages - 1 > nMax)
        nPage = nMax >= m_nPages ? nMax - m_nPages + 1 : nMin;
    if (nPage < nMin)
        nPage = nMin;
    m_nCurrentPage = nPage;
    UpdatePageText();
    if (m_hWnd != NULL)
        Invalidate();
}

// The page description holds two formats split by a newline, the first for a single page and the
// second for a range. Pages 4 and 5 use the second; if only one of two places is filled, the first
// is used.
CString CPreviewView::GetPageText() const
{
    CString strFormat;
    UINT nLast = m_nCurrentPage + m_nPages - 1;
    if (nLast > m_pPreviewInfo->GetMaxPage())
        nLast = m_pPreviewInfo->GetMaxPage();
    CString strText;
    if (nLast > m_nCurrentPage)
    {
        AfxExtractSubString(strFormat, m_pPreviewInfo->m_strPageDesc, 1);
        strText.Format(strFormat, m_nCurrentPage, nLast);
    }
    else
    {
        AfxExtractSubString(strFormat, m_pPreviewInfo->m_strPageDesc, 0);
        strText.Format(strFormat, m_nCurrentPage);
    }
    return strText;
}

void CPreviewView::UpdatePageText()
{
    if (m_pToolBar != NULL && m_pToolBar->m_hWnd != NULL && m_pPreviewInfo != NULL)
        ::SetDlgItemText(m_pToolBar->m_hWnd, ORVISK_IDC_PREVIEW_PAGES, GetPageText());
}

// Returns the place of the page at nIndex, counted from 0 at the left. Zoomed in, the layout must
// agree with the scroll size set in OnZoomIn. Zoomed out, the pages are fitted to the client area,
// and an empty rectangle means there is no room for them.
CRect CPreviewView::GetPageRect(int nIndex) const
{
    if (m_nZoomState == ZOOM_IN)
    {
        // Actual size, one page after the other across, in the middle of
        // the window along each side where it is larger than the pages.
        CRect rectClient;
        GetClientRect(&rectClient);
        const int cxPages = (int)m_nPages * (m_sizePage.cx + kPageMargin) + kPageMargin;
        const int cyPages = m_sizePage.cy + 2 * kPageMargin;
        // A page 794 wide needs 810 with its margins. A client area 1000 wide then has 95 to spare
        // on each side, and the page starts at 103.
        const int xSpare = rectClient.Width() > cxPages ? (rectClient.Width() - cxPages) / 2 : 0;
        const int ySpare = rectClient.Height() > cyPages ? (rectClient.Height() - cyPages) / 2 : 0;
        int x = xSpare + kPageMargin + nIndex * (m_sizePage.cx + kPageMargin);
        int y = ySpare + kPageMargin;
        return CRect(x, y, x + m_sizePage.cx, y + m_sizePage.cy);
    }
    CRect rectClient;
    GetClientRect(&rectClient);
    int nPages = (int)m_nPages;
    int cxAvail = rectClient.Width() - (nPages + 1) * kPageMargin;
    int cyAvail = rectClient.Height() - 2 * kPageMargin;
    if (cxAvail < nPages || cyAvail < 1)
        return CRect(0, 0, 0, 0);
    // The largest scale at which the pages fit, keeping their shape.
    int cx = cxAvail / nPages;
    int cy = MulDiv(cx, m_sizePage.cy, m_sizePage.cx);
    // The width decides first and the height corrects it: a page of 794 by 1123 in a window of 800
    // by 600 gives cx 784 and cy 1109. Only 584 are available, so cy becomes 584 and cx 413.
    if (cy > cyAvail)
    {
        cy = cyAvail;
        cx = MulDiv(cy, m_sizePage.cx, m_sizePage.cy);
    }
    int xStart = (rectClient.Width() - (nPages * cx + (nPages - 1) * kPageMargin)) / 2;
    int x = xStart + nIndex * (cx + kPageMargin);
    int y = (rectClient.Height() - cy) / 2;
    return CRect(x, y, x + cx, y + cy);
}

void CPreviewView::DrawPage(CDC* pDC, UINT nPage, const CRect& rectPage)
{
    if (rectPage.IsRectEmpty() || m_pPrintView == NULL)
        return;
    CDC dcPage;
    if (!dcPage.CreateCompatibleDC(pDC))
        return;
    CBitmap bitmap;
    // Made from pDC and not from dcPage: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would be monochrome too.
    if (!bitmap.CreateCompatibleBitmap(pDC, m_sizePage.cx, m_sizePage.cy))
        return;
    CBitmap* pOldBitmap = dcPage.SelectObject(&bitmap);
    dcPage.FillSolidRect(0, 0, m_sizePage.cx, m_sizePage.cy, RGB(255, 255, 255));
    dcPage.m_bPrinting = TRUE;
    m_pPreviewInfo->m_nCurPage = nPage;
    // Set again for each page, since OnPrepareDC may have cleared it for an earlier one. If it is
    // cleared now, the page is shown blank.
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    m_pPreviewInfo->m_rectDraw.SetRect(0, 0, m_sizePage.cx, m_sizePage.cy);
    int nSaved = dcPage.SaveDC();
    m_pPrintView->OnPrepareDC(&dcPage, m_pPreviewInfo);
    if (m_pPreviewInfo->m_bContinuePrinting)
        m_pPrintView->OnPrint(&dcPage, m_pPreviewInfo);
    // Undoes the mapping changes of the print view, because StretchBlt reads its source in the
    // logical coordinates of dcPage.
    dcPage.RestoreDC(nSaved);
    int nOldMode = pDC->SetStretchBltMode(HALFTONE);
    pDC->StretchBlt(rectPage.left, rectPage.top, rectPage.Width(), rectPage.Height(), &dcPage, 0, 0,
        m_sizePage.cx, m_sizePage.cy, SRCCOPY);
    pDC->SetStretchBltMode(nOldMode);
    // A bitmap cannot be deleted while it is selected, and bitmap is destroyed before dcPage.
    dcPage.SelectObject(pOldBitmap);
}

BOOL CPreviewView::OnEraseBkgnd(CDC*)
{
    return TRUE;  // OnDraw paints everything
}

void CPreviewView::OnDraw(CDC* pDC)
{
    CRect rectClip;
    pDC->GetClipBox(&rectClip);
    pDC->FillSolidRect(rectClip, ::GetSysColor(COLOR_APPWORKSPACE));
    if (m_pPreviewInfo == NULL)
        return;
    for (UINT i = 0; i < m_nPages; i++)
    {
        UINT nPage = m_nCurrentPage + i;
        if (nPage > m_pPreviewInfo->GetMaxPage())
            break;
        CRect rectPage = GetPageRect((int)i);
        // Shadow and outline, then the page.
        pDC->FillSolidRect(rectPage.left + 3, rectPage.top + 3, rectPage.Width(), rectPage.Height(),
            ::GetSysColor(COLOR_BTNSHADOW));
        DrawPage(pDC, nPage, rectPage);
        pDC->Draw3dRect(rectPage.left - 1, rectPage.top - 1, rectPage.Width() + 2, rectPage.Height() + 2,
            RGB(0, 0, 0), RGB(0, 0, 0));
    }
}

void CPreviewView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // A new size moves and rescales fitted pages, so the whole window is redrawn and not just the
    // uncovered part.
    Invalidate();
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

void CPreviewView::OnPreviewClose()
{
    CView* pOrigView = m_pOrigView;
    CControlBar* pToolBar = m_pToolBar;
    // Cleared first, so that nothing run during the bar's destruction can reach it through
    // UpdatePageText.
    m_pToolBar = NULL;
    CNoticeGuard guard(this);
    guard.Watch(pOrigView);
    if (pToolBar != NULL && !AfxNotify(guard, [&] { pToolBar->DestroyWindow(); }))  // deletes itself
        return;
    if (m_pPreviewInfo != NULL)
        m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    // Ends the preview and destroys this view: nothing of it is used after.
    pOrigView->OnEndPrintPreview(m_pPrinterDC, m_pPreviewInfo, CPoint(0, 0), this);
}

void CPreviewView::OnPreviewPrint()
{
    // The pointer and the handle are copied to locals because no member can be read once
    // OnPreviewClose returns. The handle is tested again since the original view may have been
    // closed meanwhile.
    CView* pOrigView = m_pOrigView;
    HWND hWndOrig = pOrigView->m_hWnd;
    OnPreviewClose();  // this view is gone from here on
    if (::IsWindow(hWndOrig))
        ::SendMessage(hWndOrig, WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::OnNextPage()
{
    SetCurrentPage(m_nCurrentPage + 1, TRUE);
}

void CPreviewView::OnPrevPage()
{
    if (m_nCurrentPage > m_pPreviewInfo->GetMinPage())
        SetCurrentPage(m_nCurrentPage - 1, TRUE);
}

void CPreviewView::OnNumPageChange()
{
    m_nPages = m_nPages == 1 ? 2 : 1;
    m_pPreviewInfo->m_nNumPreviewPages = m_nPages;
    // Clamps again for the new count: at the last of 5 pages, switching to two shows 4 and 5.
    SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnZoomIn()
{
    m_nZoomState = ZOOM_IN;
    // This is the extent GetPageRect lays out, 810 by 1139 for one page of 794 by 1123; change
    // both together.
    SetScrollSizes(MM_TEXT, CSize((int)m_nPages * (m_sizePage.cx + kPageMargin) + kPageMargin,
        m_sizePage.cy + 2 * kPageMargin));
    Invalidate();
}

void CPreviewView::OnZoomOut()
{
    m_nZoomState = ZOOM_OUT;
    // Fitted pages are placed from the corner of the client area, so a leftover scroll offset
    // would shift them.
    ScrollToPosition(CPoint(0, 0));
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    Invalidate();
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // Disabled once the last page is visible: with 5 pages and two shown that is at page 4, since
    // 4 + 2 - 1 is not below 5.
    pCmdUI->Enable(m_nCurrentPage + m_nPages - 1 < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    pCmdUI->SetText(m_nPages == 1 ? "&Two Page" : "&One Page");
    pCmdUI->Enable(m_pPreviewInfo->GetMaxPage() > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState == ZOOM_IN);
}
