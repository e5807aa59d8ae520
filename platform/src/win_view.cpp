// Views: creation with their document, activation in the frame, command
// routing to the document, painting through OnDraw.
#include "afxwin.h"
#include "afxext.h"
#include "afxnotice.h"
#include "afxole.h"
#include "afxpriv.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMsg)
END_MESSAGE_MAP()

CView::CView() : m_pDocument(NULL)
{
}

CView::~CView()
{
    if (m_pDocument != NULL)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
    {
        if (!AfxDeferRegisterClass(AFX_WND_REG))
            return FALSE;
        cs.lpszClass = AFX_WNDFRAMEORVIEW;
    }
    cs.style |= WS_CLIPSIBLINGS;
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CCreateContext* pContext = (CCreateContext*)lpcs->lpCreateParams;
    if (pContext != NULL && pContext->m_pCurrentDoc != NULL)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

// A print preview that pView asked for, or whose pages it gives, ends with
// it; one that only remembers it as its frame's view before forgets it.
static void EndPreviewsOf(CView* pView)
{
    CFrameWnd* frames[2] = {DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd()), pView->GetParentFrame()};
    for (CFrameWnd* pFrame : frames)
    {
        if (pFrame == NULL || !pFrame->IsInPreviewMode())
            continue;
        CPreviewView* pPreview = DYNAMIC_DOWNCAST(CPreviewView, pFrame->GetActiveView());
        if (pPreview == NULL)
            pPreview = DYNAMIC_DOWNCAST(CPreviewView, pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        if (pPreview == NULL || pPreview == pView)
            continue;
        if (pPreview->m_pFrameViewBefore == pView)
            pPreview->m_pFrameViewBefore = NULL;
        if (pPreview->m_pOrigView == pView || pPreview->m_pPrintView == pView)
        {
            pPreview->OnPreviewClose();
            return;
        }
    }
}

void CView::OnDestroy()
{
    const HWND hWnd = m_hWnd;
    EndPreviewsOf(this);
    // Items in place in this view end their activation (their hooks may
    // delete the document, or this view).
    COleDocument* pOleDoc = DYNAMIC_DOWNCAST(COleDocument, m_pDocument);
    if (pOleDoc != NULL)
    {
        CNoticeGuard guard(this, pOleDoc->LiveMark());
        COleClientItem* pItem = NULL;
        while ((pItem = pOleDoc->GetInPlaceActiveItem(this)) != NULL)
        {
            if (!AfxNotify(guard, [&] { pItem->Deactivate(); }))
            {
                if (CWnd::FromHandlePermanent(hWnd) != this)
                    return;  // the view itself was deleted
                break;
            }
        }
    }
    // No frame keeps this view as its active one.
    for (CFrameWnd* pFrame = GetParentFrame(); pFrame != NULL; pFrame = pFrame->GetParentFrame())
    {
        if (pFrame->GetActiveView() == this)
            pFrame->SetActiveView(NULL, FALSE);
    }
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    delete this;  // views are always allocated with new
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A handler of the view may destroy the view, or close the document
    // (read again after).
    BOOL bDone = FALSE;
    CDispatchGuard guard(this);
    if (!AfxNotify(guard, [&] { bDone = CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo); }) || bDone)
        return bDone;
    CDocument* pDocument = m_pDocument;
    return pDocument != NULL && pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc, NULL);
    OnDraw(&dc);
}

void CView::OnInitialUpdate()
{
    OnUpdate(NULL, 0, NULL);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

LRESULT CView::OnInitialUpdateMsg(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (bActivate && pActivateView == this)
    {
        // Take the focus when the frame is the active one.
        CFrameWnd* pFrame = GetParentFrame();
        CWnd* pTop = GetTopLevelParent();
        if (pFrame != NULL && pTop != NULL && ::GetActiveWindow() == pTop->m_hWnd && !IsChild(GetFocus()))
            SetFocus();
    }
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != NULL)
    {
        // Clicking a view makes it the active one of its frame.
        CView* pView = pParentFrame->GetActiveView();
        HWND hWndFocus = ::GetFocus();
        if (pView == this && m_hWnd != hWndFocus && !::IsChild(m_hWnd, hWndFocus))
            OnActivateView(TRUE, this, this);
        else
            pParentFrame->SetActiveView(this);
    }
    return nResult;
}

void CView::OnPrepareDC(CDC*, CPrintInfo*)
{
}
