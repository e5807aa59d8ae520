// Toolkit frames with the host's ribbon.
#include "ribbon_frames_host.h"

#include <afxpriv.h>

namespace ribbon_host {

IMPLEMENT_DYNCREATE(CPagesDoc, CDocument)
IMPLEMENT_DYNCREATE(CPagesView, CView)

BEGIN_MESSAGE_MAP(CPagesView, CView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

void CPagesView::OnDraw(CDC* pDC)
{
    // Printing comes through the same OnDraw as the screen; IsPrinting tells them apart, and the
    // return keeps the white fill off the page.
    if (pDC->IsPrinting()) {
        pDC->TextOut(10, 10, CString(_T("Page")));
        return;
    }
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
}

BOOL CPagesView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The range is fixed at five pages and DoPreparePrinting is not called, so no print dialog is
    // opened from here.
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(5);
    return TRUE;
}

void CPagesView::OnFilePrintPreview()
{
    // The state must outlive this function, so it is on the heap. It is deleted here only if the
    // preview did not start; otherwise the preview goes on using it.
    CPrintPreviewState* pState = new CPrintPreviewState;
    if (!DoPrintPreview(0, this, RUNTIME_CLASS(CRAZPPrintPreviewView), pState))
        delete pState;
}

BOOL FrameRibbon::Create(CFrameWnd* pFrame)
{
    if (!bar.Create(pFrame))
        return FALSE;
    parts = BuildRibbon(bar);
    pPreview = AddPrintPreviewCategory(bar);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CRibbonSdiFrame, CRAZPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CRibbonSdiFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base class goes first, and the short circuit skips the ribbon if it fails. Returning -1
    // makes the frame's own creation fail.
    if (CRAZPFrameWnd::OnCreate(lpcs) == -1 || !ribbon.Create(this))
        return -1;
    AddControlBar(&ribbon.bar);
    return 0;
}

BEGIN_MESSAGE_MAP(CRibbonMdiFrame, CRAZPMDIFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CRibbonMdiFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CRAZPMDIFrameWnd::OnCreate(lpcs) == -1 || !ribbon.Create(this))
        return -1;
    AddControlBar(&ribbon.bar);
    return 0;
}

CRibbonSdiFrame* CreateSdiFrameWithView(const CRect& rect, DWORD dwStyle)
{
    CRibbonSdiFrame* pFrame = new CRibbonSdiFrame;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CPagesView);
    context.m_pCurrentDoc = new CPagesDoc;
    if (!pFrame->Create(NULL, _T("Ribbon preview"), dwStyle, rect, NULL, NULL, 0, &context))
        return NULL;
    CView* pView = DYNAMIC_DOWNCAST(CView, pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    if (pView == NULL)
        return NULL;
    // The frame routes commands such as print preview to its active view, so the view is made
    // active here.
    pFrame->SetActiveView(pView);
    pFrame->RecalcLayout();
    return pFrame;
}

}  // namespace ribbon_host
