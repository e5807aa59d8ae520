// The frame hook of in-place OLE items and the OLE document base.
#include "afxole.h"
#include "afxnotice.h"

// Tracks in-place activation of OLE items on the container side and frame layout on the server
// side. A document owns its items; activating one hangs a hook on the top-level frame and, if
// different, on the document frame, and deactivating it deletes those hooks. On the server side, a
// layout pass of the in-place frame leads to its document negotiating border space with the
// container. Objects here point at each other in both directions, so each destructor clears the
// pointers that lead back to it.
IMPLEMENT_DYNAMIC(COleFrameHook, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)
IMPLEMENT_DYNAMIC(COleServerDoc, COleDocument)
IMPLEMENT_DYNAMIC(COleClientItem, CCmdTarget)
IMPLEMENT_DYNAMIC(COleCntrFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(COleDocIPFrameWnd, COleIPFrameWnd)

COleFrameHook::COleFrameHook(CFrameWnd* pFrameWnd, COleClientItem* pItem)
    : m_pFrameWnd(pFrameWnd), m_pActiveItem(pItem), m_hWnd(pFrameWnd != NULL ? pFrameWnd->m_hWnd : NULL),
      m_nRecalcCount(0)
{
}

// The lookup uses the handle saved at construction, so m_pFrameWnd is dereferenced only after the
// window map confirms it. The last test leaves alone a hook that has since replaced this one.
COleFrameHook::~COleFrameHook()
{
    // The frame may be gone already: it is touched only while its window
    // still belongs to it.
    if (m_pFrameWnd != NULL && m_hWnd != NULL && CWnd::FromHandlePermanent(m_hWnd) == m_pFrameWnd &&
        m_pFrameWnd->m_pNotifyHook == this)
        m_pFrameWnd->m_pNotifyHook = NULL;
}

void COleFrameHook::OnRecalcLayout()
{
    m_nRecalcCount++;
}

BOOL COleFrameHook::OnDocActivate(BOOL)
{
    return TRUE;
}

BOOL COleFrameHook::OnContextHelp(BOOL)
{
    return TRUE;
}

BOOL COleFrameHook::OnResizeBorder(LPCRECT)
{
    return TRUE;
}

// ---------------------------------------------------------------------------
// Container documents and their items
// ---------------------------------------------------------------------------

COleDocument::COleDocument()
{
}

COleDocument::~COleDocument()
{
    // The loop ends because each item's destructor calls RemoveItem on this document. Items must
    // therefore come from new, and a separate delete by their user is fine as it also unlinks
    // them.
    while (!m_itemList.IsEmpty())
        delete (COleClientItem*)m_itemList.GetHead();  // removes itself
}

void COleDocument::AddItem(COleClientItem* pItem)
{
    // Null and repeated items are ignored, so an item is listed once and deleted once.
    if (pItem == NULL || m_itemList.Find(pItem) != NULL)
        return;
    m_itemList.AddTail(pItem);
    pItem->m_pDocument = this;
}

// Unlinks without deleting. pItem must not be NULL, as it is dereferenced even when it is not in
// the list.
void COleDocument::RemoveItem(COleClientItem* pItem)
{
    POSITION pos = m_itemList.Find(pItem);
    if (pos != NULL)
        m_itemList.RemoveAt(pos);
    if (pItem->m_pDocument == this)
        pItem->m_pDocument = NULL;
}

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd* pWnd)
{
    POSITION pos = GetStartPosition();
    while (pos != NULL)
    {
        COleClientItem* pItem = GetNextClientItem(pos);
        // pWnd is compared with the view the item was activated in, not with the item's own
        // window. NULL accepts the first active item in any view.
        if (pItem->IsInPlaceActive() && (pWnd == NULL || (CWnd*)pItem->m_pView == pWnd))
            return pItem;
    }
    return NULL;
}

COleClientItem::COleClientItem(COleDocument* pContainerDoc)
    : m_pDocument(NULL), m_nItemState(emptyState), m_pView(NULL), m_hWndInPlace(NULL), m_pInPlaceFrame(NULL),
      m_pInPlaceDoc(NULL)
{
    // Without a document the item stands alone, and its creator has to delete it.
    if (pContainerDoc != NULL)
        pContainerDoc->AddItem(this);
}

COleClientItem::~COleClientItem()
{
    // Deactivation runs while the item is still linked, so OnDeactivate can still reach the
    // document.
    Deactivate();
    if (m_pDocument != NULL)
        m_pDocument->RemoveItem(this);
}

CWnd* COleClientItem::GetInPlaceWindow()
{
    // The in-place window can be destroyed while its handle is still stored here, hence the
    // IsWindow test. FromHandle may return a temporary CWnd, which callers should not keep.
    if (!IsInPlaceActive() || m_hWndInPlace == NULL || !::IsWindow(m_hWndInPlace))
        return NULL;
    return CWnd::FromHandle(m_hWndInPlace);
}

BOOL COleClientItem::ActivateInPlace(CView* pView, HWND hWndInPlace, BOOL bUIActivate)
{
    if (pView == NULL || pView->m_hWnd == NULL)
        return FALSE;
    // The end of an earlier activation may close the view or delete the item.
    CNoticeGuard guard(pView, m_liveMark);
    // On a false return the item itself may be gone, so no member may be touched after it.
    if (!AfxNotify(guard, [&] { Deactivate(); }))
        return FALSE;
    // The new state is stored only now because Deactivate clears these same fields.
    m_pView = pView;
    m_hWndInPlace = hWndInPlace;
    m_nItemState = bUIActivate ? activeUIState : activeState;
    CFrameWnd* pDocFrame = pView->GetParentFrame();
    CFrameWnd* pMainFrame = pView->GetTopLevelFrame();
    if (pMainFrame != NULL)
    {
        m_pInPlaceFrame = new COleFrameHook(pMainFrame, this);
        pMainFrame->m_pNotifyHook = m_pInPlaceFrame;
    }
    // When both lookups give the same frame, one hook serves: a second would overwrite the first
    // in m_pNotifyHook.
    if (pDocFrame != NULL && pDocFrame != pMainFrame)
    {
        m_pInPlaceDoc = new COleFrameHook(pDocFrame, this);
        pDocFrame->m_pNotifyHook = m_pInPlaceDoc;
    }
    return TRUE;
}

void COleClientItem::Deactivate()
{
    // An item with nothing to undo returns here without an OnDeactivate call, which makes repeated
    // calls harmless.
    if (!IsInPlaceActive() && m_pInPlaceFrame == NULL && m_pInPlaceDoc == NULL)
        return;
    // Each hook takes itself off its frame as it goes.
    delete m_pInPlaceDoc;
    m_pInPlaceDoc = NULL;
    delete m_pInPlaceFrame;
    m_pInPlaceFrame = NULL;
    m_hWndInPlace = NULL;
    m_pView = NULL;
    // Only the two active states drop to loaded; an item in another state, such as empty, keeps
    // it.
    if (m_nItemState == activeState || m_nItemState == activeUIState)
        m_nItemState = loadedState;
    // Comes last because the handler may delete the item. By now the hooks and view are cleared,
    // so a nested Deactivate finds nothing left to undo.
    OnDeactivate();
}

// ---------------------------------------------------------------------------
// Server documents and the in-place frames
// ---------------------------------------------------------------------------

COleServerDoc::COleServerDoc() : m_pInPlaceFrame(NULL), m_nResizeBorderCalls(0)
{
}

COleServerDoc::~COleServerDoc()
{
}

void COleServerDoc::OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL)
{
    // Counts every call, including those that return early without negotiating.
    ++m_nResizeBorderCalls;
    // The container is asked for the space the in-place frame's bars want.
    if (lpUIWindow == NULL || m_pInPlaceFrame == NULL)
        return;
    RECT rectBorder;
    // With no rectangle given, the container is asked for its border, and a refusal ends the
    // negotiation.
    if (lpRectBorder == NULL)
    {
        if (FAILED(lpUIWindow->GetBorder(&rectBorder)))
            return;
    }
    else
    {
        rectBorder = *lpRectBorder;
    }
    // The widths are zero on all four sides. SetBorderSpace follows only if the container accepted
    // the request.
    BORDERWIDTHS widths = { 0, 0, 0, 0 };
    if (SUCCEEDED(lpUIWindow->RequestBorderSpace(&widths)))
        lpUIWindow->SetBorderSpace(&widths);
}

COleCntrFrameWnd::COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : m_pInPlaceFrame(pInPlaceFrame)
{
}

COleCntrFrameWnd::~COleCntrFrameWnd()
{
    // The in-place frame forgets this container frame.
    if (m_pInPlaceFrame != NULL)
    {
        // Both links are tested, since one frame can serve as main and document frame at once.
        if (m_pInPlaceFrame->m_pMainFrame == this)
            m_pInPlaceFrame->m_pMainFrame = NULL;
        if (m_pInPlaceFrame->m_pDocFrame == this)
            m_pInPlaceFrame->m_pDocFrame = NULL;
    }
}

void COleCntrFrameWnd::RecalcLayout(BOOL bNotify)
{
    CFrameWnd::RecalcLayout(bNotify);
    // The container frame lays itself out first; the in-place frame follows only once it has a
    // window.
    if (m_pInPlaceFrame != NULL && m_pInPlaceFrame->m_hWnd != NULL)
        m_pInPlaceFrame->RecalcLayout(bNotify);
}

void COleCntrFrameWnd::PostNcDestroy()
{
    // Wraps a window of the container: not deleted with it.
}

COleIPFrameWnd::COleIPFrameWnd()
    : m_pMainFrame(NULL), m_pDocFrame(NULL), m_lpFrame(NULL), m_lpDocFrame(NULL), m_bUIActive(FALSE),
      m_bInsideRecalc(FALSE)
{
}

COleIPFrameWnd::~COleIPFrameWnd()
{
    // The container frames it was given forget it.
    if (m_pMainFrame != NULL && m_pMainFrame->m_pInPlaceFrame == this)
        m_pMainFrame->m_pInPlaceFrame = NULL;
    if (m_pDocFrame != NULL && m_pDocFrame->m_pInPlaceFrame == this)
        m_pDocFrame->m_pInPlaceFrame = NULL;
    // The frame gives up one reference on each interface, so a pointer stored in these fields must
    // carry a reference of its own.
    if (m_lpFrame != NULL)
        m_lpFrame->Release();
    if (m_lpDocFrame != NULL)
        m_lpDocFrame->Release();
}

BOOL COleIPFrameWnd::OnCreateControlBars(CFrameWnd*, CFrameWnd*)
{
    return TRUE;
}

void COleIPFrameWnd::RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect)
{
    // A NULL rectangle keeps the stored one. The clip rectangle is only recorded; the window moves
    // only when a position is given and the window exists.
    if (lpPosRect != NULL)
        m_rectPos = *lpPosRect;
    if (lpClipRect != NULL)
        m_rectClip = *lpClipRect;
    if (m_hWnd != NULL && lpPosRect != NULL)
        SetWindowPos(NULL, lpPosRect->left, lpPosRect->top, lpPosRect->right - lpPosRect->left,
            lpPosRect->bottom - lpPosRect->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void COleIPFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Layout and border negotiation can call back into this method; the flag makes such nested
    // calls return at once.
    if (m_bInsideRecalc)
        return;
    m_bInsideRecalc = TRUE;
    CNoticeGuard guard(this);
    // A false return means the frame may have been destroyed during the call, so even
    // m_bInsideRecalc is not reset.
    if (!AfxNotify(guard, [&] { CFrameWnd::RecalcLayout(bNotify); }))
        return;
    // The bars in the container's frames want their space renegotiated.
    CDocument* pDoc = GetActiveDocument();
    // The NULL rectangle makes the document query the container's border itself. Without bNotify
    // only the frame's own layout is done.
    if (bNotify && pDoc != NULL && pDoc->IsKindOf(RUNTIME_CLASS(COleServerDoc)) && m_lpFrame != NULL &&
        !AfxNotify(guard, [&] { ((COleServerDoc*)pDoc)->OnResizeBorder(NULL, m_lpFrame, TRUE); }))
        return;
    m_bInsideRecalc = FALSE;
}

COleDocIPFrameWnd::COleDocIPFrameWnd()
{
}

COleDocIPFrameWnd::~COleDocIPFrameWnd()
{
}
