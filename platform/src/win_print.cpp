// Printing: the print dialog, print info, the application's printer
// settings and the view's print protocol, with preview entry.
#include "afxext.h"
#include "afxpriv.h"
#include "afxnotice.h"

// Takes printing from the menu command to the finished pages, and opens and closes the preview.
// OnFilePrint builds a CPrintInfo, lets OnPreparePrinting put a printer DC into it, and passes
// both to PrintDocument, which runs the page loop. DoPrintPreview instead puts a preview view into
// the frame, and OnEndPrintPreview undoes that. The printer settings are global handles that the
// application keeps and lends to the dialogs, while the DC belongs to the print info. Handlers may
// close windows midway, so the preview steps check a CNoticeGuard before going on.
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

// ---------------------------------------------------------------------------
// CPrintDialog
// ---------------------------------------------------------------------------

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    memset(&m_pd, 0, sizeof(m_pd));
    m_pd.lStructSize = sizeof(m_pd);
    // Printer setup needs no DC. A print dialog asks Windows for one, which arrives in m_pd.hDC.
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog()
{
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hwndOwner = CWnd::GetSafeOwner_(m_pParentWnd != NULL ? m_pParentWnd->GetSafeHwnd() : NULL, NULL);
    // PrintDlg returns zero for an error as well as for Cancel, so IDCANCEL covers both.
    return ::PrintDlg(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    DWORD dwFlags = m_pd.Flags;
    // PD_RETURNDEFAULT fills hDevMode and hDevNames without showing a dialog, and both must be
    // NULL on entry. PD_RETURNDC is taken off so that no DC is created here. The caller's flags
    // are put back whatever the result.
    m_pd.Flags |= PD_RETURNDEFAULT;
    m_pd.Flags &= ~PD_RETURNDC;
    m_pd.hwndOwner = NULL;
    BOOL bResult = ::PrintDlg(&m_pd);
    m_pd.Flags = dwFlags;
    return bResult;
}

HDC CPrintDialog::GetPrinterDC() const
{
    return m_pd.hDC;
}

// One of the names in the DEVNAMES block (offset of the wanted field).
static CString DevNamesString(HGLOBAL hDevNames, size_t nFieldOffset)
{
    if (hDevNames == NULL)
        return CString();
    LPDEVNAMES lpDev = (LPDEVNAMES)::GlobalLock(hDevNames);
    CString str;
    // The offsets in DEVNAMES count characters from the start of the block, not bytes. The text is
    // copied before the block is unlocked.
    if (lpDev != NULL)
        str = (LPCTSTR)lpDev + *(const WORD*)((const BYTE*)lpDev + nFieldOffset);
    ::GlobalUnlock(hDevNames);
    return str;
}

CString CPrintDialog::GetDriverName() const
{
    return DevNamesString(m_pd.hDevNames, offsetof(DEVNAMES, wDriverOffset));
}

CString CPrintDialog::GetDeviceName() const
{
    return DevNamesString(m_pd.hDevNames, offsetof(DEVNAMES, wDeviceOffset));
}

CString CPrintDialog::GetPortName() const
{
    return DevNamesString(m_pd.hDevNames, offsetof(DEVNAMES, wOutputOffset));
}

// Returns the block locked, so the caller has to call GlobalUnlock on hDevMode when done. NULL
// means there are no settings or the lock failed.
LPDEVMODE CPrintDialog::GetDevMode() const
{
    return m_pd.hDevMode != NULL ? (LPDEVMODE)::GlobalLock(m_pd.hDevMode) : NULL;
}

// Makes a DC from the stored names and settings. It replaces m_pd.hDC without deleting an older
// one, so call it only while that is NULL, as DoPreparePrinting does. NULL comes back if there are
// no names or CreateDC fails.
HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDevNames == NULL)
        return NULL;
    CString strDriver = GetDriverName(), strDevice = GetDeviceName();
    LPDEVMODE lpDevMode = m_pd.hDevMode != NULL ? (LPDEVMODE)::GlobalLock(m_pd.hDevMode) : NULL;
    m_pd.hDC = ::CreateDC(strDriver, strDevice, NULL, lpDevMode);
    if (m_pd.hDevMode != NULL)
        ::GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    return m_pd.nCopies > 0 ? m_pd.nCopies : 1;
}

// ---------------------------------------------------------------------------
// CPrintInfo
// ---------------------------------------------------------------------------

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)),
      m_bDocObject(FALSE), m_dwFlags(0), m_nOffsetPage(0), m_nJobNumber(0), m_bDirect(FALSE),
      m_bPreview(FALSE), m_bContinuePrinting(TRUE), m_nCurPage(1), m_nNumPreviewPages(1),
      m_strPageDesc("Page %u\nPages %u-%u\n"), m_lpUserData(NULL)
{
    SetMinPage(1);
    // 0xFFFF leaves the end open: unless the view sets a smaller maximum, PrintDocument relies on
    // m_bContinuePrinting to stop it.
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
}

// The DC is owned here, so a CDC attached to it must be detached before it is destroyed, or the
// handle would be deleted twice.
CPrintInfo::~CPrintInfo()
{
    if (m_pPD->m_pd.hDC != NULL)
        ::DeleteDC(m_pPD->m_pd.hDC);
    // The printer settings belong to the application (m_hDevMode).
    delete m_pPD;
}

// ---------------------------------------------------------------------------
// The application's printer
// ---------------------------------------------------------------------------

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    // Windows is asked only while no names are stored. The destructor of CPrintDialog does not
    // free the handles, so they outlive dlg. Callers get these same handles, not copies, and must
    // not free them.
    if (m_hDevNames == NULL)
    {
        CPrintDialog dlg(FALSE);
        if (!dlg.GetDefaults())
            return FALSE;  // no printer
        m_hDevMode = dlg.m_pd.hDevMode;
        m_hDevNames = dlg.m_pd.hDevNames;
    }
    if (pPrintDlg != NULL)
    {
        pPrintDlg->hDevMode = m_hDevMode;
        pPrintDlg->hDevNames = m_hDevNames;
    }
    return TRUE;
}

// Lends the application's handles to the dialog, so that it opens with the current settings. The
// handles are compared afterwards whatever the response, Cancel included.
INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    GetPrinterDeviceDefaults(NULL);
    pPD->m_pd.hDevMode = m_hDevMode;
    pPD->m_pd.hDevNames = m_hDevNames;
    INT_PTR nResponse = pPD->DoModal();
    // The dialog may have made new settings; they are the application's now.
    if (pPD->m_pd.hDevMode != m_hDevMode && pPD->m_pd.hDevMode != NULL)
    {
        if (m_hDevMode != NULL)
            ::GlobalFree(m_hDevMode);
        m_hDevMode = pPD->m_pd.hDevMode;
    }
    if (pPD->m_pd.hDevNames != m_hDevNames && pPD->m_pd.hDevNames != NULL)
    {
        if (m_hDevNames != NULL)
            ::GlobalFree(m_hDevNames);
        m_hDevNames = pPD->m_pd.hDevNames;
    }
    return nResponse;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog pd(TRUE);
    DoPrintDialog(&pd);
}

// ---------------------------------------------------------------------------
// The view's print protocol
// ---------------------------------------------------------------------------

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

// Gets a printer DC into pInfo in one of two ways: preview and direct printing take the
// application's current printer without asking, other printing shows the dialog. FALSE tells the
// caller to stop. TRUE with a NULL DC is possible for a preview only, so other callers can count
// on a DC.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return FALSE;
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    if (pInfo->m_bPreview || pInfo->m_bDirect)
    {
        if (pd.hDC == NULL)
        {
            // The default printer, without asking. A preview goes on
            // without one (pages of a default paper size).
            if (!pApp->GetPrinterDeviceDefaults(&pd) || pInfo->m_pPD->CreatePrinterDC() == NULL)
            {
                if (pInfo->m_bPreview)
                    return TRUE;
                AfxMessageBox(OrvGetFrameworkText(AFX_IDP_NO_PRINTER), MB_ICONEXCLAMATION, AFX_IDP_NO_PRINTER);
                return FALSE;
            }
        }
        // No dialog asked for a range, so all pages are selected.
        pd.nFromPage = (WORD)pInfo->GetMinPage();
        pd.nToPage = (WORD)pInfo->GetMaxPage();
    }
    else
    {
        if (!pApp->GetPrinterDeviceDefaults(NULL))
        {
            AfxMessageBox(OrvGetFrameworkText(AFX_IDP_NO_PRINTER), MB_ICONEXCLAMATION, AFX_IDP_NO_PRINTER);
            return FALSE;
        }
        if (pApp->DoPrintDialog(pInfo->m_pPD) != IDOK)
            return FALSE;  // cancelled
        if (pd.hDC == NULL)
        {
            AfxMessageBox(OrvGetFrameworkText(AFX_IDP_NO_PRINTER), MB_ICONEXCLAMATION, AFX_IDP_NO_PRINTER);
            return FALSE;
        }
    }
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*)
{
}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    // By default paper gets what the screen gets: OnDraw runs on the DC passed in.
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*)
{
}

BOOL CView::PrintDocument(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pInfo == NULL)
        return FALSE;
    // Only a raster printer gets the document and page calls; on another kind of DC the pages are
    // just drawn.
    BOOL bPrinter = pDC->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
    BOOL bWasPrinting = pDC->m_bPrinting;
    pDC->m_bPrinting = TRUE;
    OnBeginPrinting(pDC, pInfo);

    BOOL bOK = TRUE;
    if (bPrinter)
    {
        CString strTitle;
        if (GetDocument() != NULL)
            strTitle = GetDocument()->GetTitle();
        DOCINFO docInfo;
        memset(&docInfo, 0, sizeof(docInfo));
        docInfo.cbSize = sizeof(docInfo);
        docInfo.lpszDocName = strTitle;
        if (::StartDoc(pDC->GetSafeHdc(), &docInfo) <= 0)
            bOK = FALSE;
    }
    // Worked out after OnBeginPrinting, where a view may set its page count. With limits 1 to 5
    // and a range of 1 to 65535, pages 1 to 5 print; a range of 7 to 9 prints none.
    UINT nFrom = pInfo->GetFromPage() < pInfo->GetMinPage() ? pInfo->GetMinPage() : pInfo->GetFromPage();
    UINT nTo = pInfo->GetToPage() > pInfo->GetMaxPage() ? pInfo->GetMaxPage() : pInfo->GetToPage();
    for (pInfo->m_nCurPage = nFrom; bOK && pInfo->m_nCurPage <= nTo; pInfo->m_nCurPage++)
    {
        pInfo->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        pDC->DPtoLP(&pInfo->m_rectDraw);
        // Runs before StartPage, so a view that ends the job here by clearing m_bContinuePrinting
        // leaves no empty sheet.
        OnPrepareDC(pDC, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;  // the view has no more pages
        if (bPrinter && ::StartPage(pDC->GetSafeHdc()) <= 0)
        {
            bOK = FALSE;
            break;
        }
        // What OnPrint changes in the DC must not carry over to the next page.
        int nSaved = pDC->SaveDC();
        OnPrint(pDC, pInfo);
        pDC->RestoreDC(nSaved);
        if (bPrinter && ::EndPage(pDC->GetSafeHdc()) <= 0)
            bOK = FALSE;
    }
    if (bPrinter)
    {
        // AbortDoc drops a failed job, where EndDoc would let an incomplete document print.
        if (bOK)
            bOK = ::EndDoc(pDC->GetSafeHdc()) > 0;
        else
            ::AbortDoc(pDC->GetSafeHdc());
    }
    // Runs after a failure too, so that a view can free what it created in OnBeginPrinting.
    OnEndPrinting(pDC, pInfo);
    pDC->m_bPrinting = bWasPrinting;
    return bOK;
}

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    // The message being handled tells whether the command was the direct one, which skips the
    // dialog.
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg != NULL && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    CNoticeGuard guard(this);
    BOOL bPrepared = FALSE;
    if (!AfxNotify(guard, [&] { bPrepared = OnPreparePrinting(&printInfo); }) || !bPrepared)
        return;  // cancelled, or the user was told why (or a handler closed the view)
    HDC hdcPrinter = printInfo.m_pPD->m_pd.hDC;
    if (hdcPrinter == NULL)
    {
        AfxMessageBox(OrvGetFrameworkText(AFX_IDP_NO_PRINTER), MB_ICONEXCLAMATION, AFX_IDP_NO_PRINTER);
        return;
    }
    CDC dcPrint;
    // dcPrint only borrows the handle: without the Detach below, its destructor and that of
    // printInfo would both delete it.
    dcPrint.Attach(hdcPrinter);
    BOOL bOK = PrintDocument(&dcPrint, &printInfo);
    dcPrint.Detach();  // deleted with the print info
    if (!bOK)
        AfxMessageBox(OrvGetFrameworkText(AFX_IDP_FAILED_TO_PRINT), MB_ICONEXCLAMATION, AFX_IDP_FAILED_TO_PRINT);
}

// ---------------------------------------------------------------------------
// Print preview
// ---------------------------------------------------------------------------

// WM_CLOSE of a previewing frame closes the preview only.
static void CALLBACK PreviewCloseProc(CFrameWnd* pFrameWnd)
{
    CView* pView = pFrameWnd->GetActiveView();
    if (pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CPreviewView)))
        ((CPreviewView*)pView)->OnPreviewClose();
}

void CView::OnFilePrintPreview()
{
    CPrintPreviewState* pState = new CPrintPreviewState;
    if (!DoPrintPreview(0, this, RUNTIME_CLASS(CPreviewView), pState))
    {
        delete pState;
        AfxMessageBox(OrvGetFrameworkText(AFX_IDP_FAILED_TO_PRINT), MB_ICONEXCLAMATION, AFX_IDP_FAILED_TO_PRINT);
    }
}

// The return value tells who owns pState: FALSE leaves it with the caller, TRUE means the preview
// view took it, even if that view has died since. The view this is called on gets control back at
// the end, while pPrintView draws the pages.
BOOL CView::DoPrintPreview(UINT, CView* pPrintView, CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState)
{
    if (pPrintView == NULL || pPreviewViewClass == NULL || pState == NULL ||
        !pPreviewViewClass->IsDerivedFrom(RUNTIME_CLASS(CPreviewView)))
        return FALSE;
    // The preview takes the place of the main frame's pane.
    CWnd* pMainWnd = AfxGetMainWnd();
    CFrameWnd* pParent = (pMainWnd != NULL && pMainWnd->IsFrameWnd()) ? (CFrameWnd*)pMainWnd : GetParentFrame();
    if (pParent == NULL || pParent->IsInPreviewMode())
        return FALSE;
    CPreviewView* pView = (CPreviewView*)pPreviewViewClass->CreateObject();
    if (pView == NULL)
        return FALSE;
    pView->m_pOrigView = this;
    pView->m_pFrameViewBefore = pParent->GetActiveView();

    pState->lpfnCloseProc = PreviewCloseProc;
    pState->hWndFocus = ::GetFocus();
    // The frame's and the views' handlers may close the frame or a view:
    // then nothing more is done (FALSE while the caller still owns pState).
    CNoticeGuard guard(this);
    guard.Watch(pParent);
    if (!AfxNotify(guard, [&] { pParent->OnSetPreviewMode(TRUE, pState); }))
    {
        delete pView;  // not made yet: nothing else knows it
        return FALSE;
    }

    CCreateContext context;
    context.m_pCurrentFrame = pParent;
    context.m_pLastView = this;
    if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), pParent, AFX_IDW_PANE_FIRST, &context))
    {
        // The view is gone (PostNcDestroy); put the frame back.
        pParent->OnSetPreviewMode(FALSE, pState);
        return FALSE;  // the caller still owns pState
    }
    // Added only now because Watch ignores a view that has no window yet.
    guard.Watch(pView);
    BOOL bPrintView = FALSE;
    if (!AfxNotify(guard, [&] { bPrintView = pView->SetPrintView(pPrintView); }))
        return FALSE;
    if (!bPrintView)
    {
        if (!AfxNotify(guard, [&] { pParent->OnSetPreviewMode(FALSE, pState); }))
            return FALSE;
        if (!AfxNotify(guard, [&] { pView->DestroyWindow(); }))
            return FALSE;
        pParent->RecalcLayout();
        return FALSE;
    }
    // Comes after the last return of FALSE: the view's destructor deletes the state, and after
    // FALSE the caller would delete it again.
    pView->m_pPreviewState = pState;  // owned by the view from here on
    pView->m_pToolBar = pView->CreatePreviewBar(pParent);
    pParent->SetActiveView(pView);
    if (!guard.Lived())
        return TRUE;  // pState went with the view
    if (!AfxNotify(guard, [&] { pParent->RecalcLayout(); }))
        return TRUE;
    pView->SetFocus();
    pView->UpdateWindow();
    return TRUE;
}

// pDC and pInfo belong to pView and go when its window is destroyed, so OnEndPrinting comes first,
// while they are still valid. The handles needed later are copied from pView to locals for the
// same reason.
void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    OnEndPrinting(pDC, pInfo);
    CFrameWnd* pParent = (CFrameWnd*)pView->GetParent();
    // The view active before, by handle: the handlers below may destroy it.
    HWND hWndBefore = pView->m_pFrameViewBefore != NULL ? pView->m_pFrameViewBefore->m_hWnd : NULL;
    HWND hWndFocus = pView->m_pPreviewState != NULL ? pView->m_pPreviewState->hWndFocus : NULL;
    // The frame must not keep an active view that is about to be destroyed.
    pParent->SetActiveView(NULL, FALSE);
    CNoticeGuard guard(this);
    guard.Watch(pParent);
    guard.Watch(pView);
    if (!AfxNotify(guard, [&] { pParent->OnSetPreviewMode(FALSE, pView->m_pPreviewState); }))
        return;
    // This second guard leaves out pView: the next step destroys that view on purpose, which the
    // first guard would report as a loss.
    CNoticeGuard frameGuard(this);
    frameGuard.Watch(pParent);
    // Deletes the preview view, its state and info.
    if (!AfxNotify(frameGuard, [&] { pView->DestroyWindow(); }))
        return;
    // The lookup gives NULL if that view's window is gone, and then no view is activated here.
    CView* pViewBefore = DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(hWndBefore));
    if (pViewBefore != NULL)
        pParent->SetActiveView(pViewBefore);
    if (!frameGuard.Lived())
        return;
    if (!AfxNotify(frameGuard, [&] { pParent->RecalcLayout(); }))
        return;
    // The window that had the focus may be gone by now; then this view takes the focus, if it
    // still has a window.
    if (hWndFocus != NULL && ::IsWindow(hWndFocus))
        ::SetFocus(hWndFocus);
    else if (::IsWindow(m_hWnd))
        SetFocus();
    pParent->DelayUpdateFrameMenu(NULL);
}
