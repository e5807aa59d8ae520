// Dock bar (see RAZPDockBar.h).
#include "RAZPDockBar.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPControlBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPDockManager.h"
#include "RAZPDockingState.h"
#include "RAZPFrameList.h"
#include "RAZPFrameClasses.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPNotify.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPVisualManager.h"
#include <afxres.h>
#include <cstdlib>

// Manages a strip along one edge of a window, holding bars in parallel rows stacked across its
// thickness. Two lists carry the state: the bars docked here, and the rows, each with its own
// offset, height and bars. Docking chooses or inserts a row by the docking method, lists the bar,
// lets the row place it and then lays out the frame. A row that is added, removed, shown or
// resized shifts the rows after it, and the dock bar's window changes by the same amount. Layout
// and placing can run handlers that destroy bars, rows or the dock bar itself, so guards are
// checked after such calls and list positions are looked up again.
IMPLEMENT_DYNCREATE(CRAZPDockBar, CRAZPBaseControlBar)

BEGIN_MESSAGE_MAP(CRAZPDockBar, CRAZPBaseControlBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRAZPDockBar::CRAZPDockBar() : m_lstControlBars(10), m_lstDockBarRows(10), m_nDockBarID(0)
{
}

// The dock bar owns its rows and deletes them here. The bars are held as plain pointers and are
// not deleted with it.
CRAZPDockBar::~CRAZPDockBar()
{
    while (!m_lstDockBarRows.IsEmpty())
        delete m_lstDockBarRows.RemoveHead();
}

// The object frees itself once its window is gone, so it must be allocated with new, and a pointer
// to it is dead after the window is destroyed.
void CRAZPDockBar::PostNcDestroy()
{
    delete this;
}

// Calls the CWnd version directly, which passes over any adjustment made by the classes in
// between.
void CRAZPDockBar::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);
}

BOOL CRAZPDockBar::CanAcceptBar(const CRAZPBaseControlBar* pBar) const
{
    return pBar != NULL && !IsResizable();
}

void CRAZPDockBar::RepositionContents()
{
    // A bar's layout may close bars of this dock bar, or the dock bar: each
    // bar is found again by its window.
    CList<HWND, HWND> lstHandles;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
        lstHandles.AddTail(((CWnd*)m_lstControlBars.GetNext(pos))->GetSafeHwnd());
    CRAZPSenderGuard guard(this);
    for (POSITION pos = lstHandles.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)RAZPLiveWindowOfClass(
            lstHandles.GetNext(pos), RUNTIME_CLASS(CRAZPBaseControlBar));
        // A bar can survive and yet have left for another place during an earlier bar's layout, so
        // being alive is not enough: it must still be listed here. The loop ends once the guard
        // reports that this dock bar did not survive.
        if (pBar != NULL && m_lstControlBars.Find(pBar) != NULL &&
            !RAZPNotify(guard, [&] { pBar->RepositionContents(); }))
            return;
    }
}

// More than a measurement: visible rows whose bars now need another height are resized on the way,
// and the answer is the window's size after that. The frame is not laid out from here, because
// ResizeRow gets FALSE for it.
CSize CRAZPDockBar::CalcFixedSize(BOOL bStretch, BOOL bHorz)
{
    const BOOL bHorzBar = IsHorizontal();
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockBarRow* pRow = (CRAZPDockBarRow*)m_lstDockBarRows.GetNext(pos);
        if (!pRow->IsVisible())
            continue;
        const CSize size = pRow->CalcFixedSize(bStretch, bHorz);
        const int nWanted = bHorzBar ? size.cy : size.cx;
        // A row that measures zero keeps its height instead of collapsing.
        if (nWanted != pRow->GetRowHeight() && nWanted > 0)
            ResizeRow(pRow, nWanted, FALSE);
    }
    CRect rect;
    GetWindowRect(rect);
    return rect.Size();
}

void CRAZPDockBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    // A dock bar is shown and hidden as a plain window.
    CRAZPBaseControlBar::ShowControlBar(bShow, bDelay, bActivate);
}

BOOL CRAZPDockBar::IsAnyBarMoving() const
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstControlBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CRAZPControlBar)) && ((CRAZPControlBar*)pObj)->IsMoving())
            return TRUE;
    }
    return FALSE;
}

// The row is created but not yet listed; InsertRow does that after the frame's layout. A row whose
// creation fails is deleted here, so the caller gets either a usable row or NULL.
CRAZPDockBarRow* CRAZPDockBar::CreateRow(CRAZPDockBar* pParentDockBar, int nOffset, int nRowHeight)
{
    CRAZPDockBarRow* pRow = new CRAZPDockBarRow(pParentDockBar, nOffset, nRowHeight);
    if (!pRow->Create())
    {
        delete pRow;
        return NULL;
    }
    return pRow;
}

BOOL CRAZPDockBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, DWORD dwDockingFlags,
                          CCreateContext* pContext)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, dwDockingFlags, pContext);
}

BOOL CRAZPDockBar::CreateEx(DWORD, DWORD dwStyle, const RECT&, CWnd* pParentWnd,
                            DWORD dwDockingFlags, CCreateContext* pContext)
{
    // The parent must already have a window, since its client rectangle gives the starting place.
    // The rectangle passed by the caller is not used.
    if (pParentWnd == NULL || pParentWnd->GetSafeHwnd() == NULL)
        return FALSE;
    m_dwEnabledAlignment = GetEnabledAlignment() | dwStyle;
    SetCurrentAlignment(dwStyle & CBRS_ALIGN_ANY);

    CRect rectWnd;
    pParentWnd->GetClientRect(rectWnd);
    // The dock bar starts with zero thickness, flat against its edge, and gets its thickness from
    // the rows inserted later. In a parent 800 wide, a right dock bar starts with left and right
    // both at 800. A style with no single alignment falls to the default case and no window is
    // created.
    switch (GetCurrentAlignment())
    {
    case CBRS_ALIGN_TOP:
        rectWnd.bottom = rectWnd.top;
        m_nDockBarID = AFX_IDW_DOCKBAR_TOP;
        break;
    case CBRS_ALIGN_LEFT:
        rectWnd.right = 0;
        m_nDockBarID = AFX_IDW_DOCKBAR_LEFT;
        break;
    case CBRS_ALIGN_RIGHT:
        rectWnd.left = rectWnd.right;
        m_nDockBarID = AFX_IDW_DOCKBAR_RIGHT;
        break;
    case CBRS_ALIGN_BOTTOM:
        rectWnd.top = rectWnd.bottom;
        m_nDockBarID = AFX_IDW_DOCKBAR_BOTTOM;
        break;
    default:
        return FALSE;
    }
    m_dwDockingFlags = dwDockingFlags;
    // This is NULL when the parent is not a frame window, for example a dialog.
    m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    CString strClass = CRAZPGlobalData::RegisterWindowClass(_T("RAZPDockBar"));
    return CWnd::CreateEx(0, strClass, NULL, dwStyle | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                          rectWnd, pParentWnd, m_nDockBarID, pContext);
}

// Inserts before the given position, or at the end for NULL. The new row starts where the visible
// rows before it end: with rows of 26 and 30, a row inserted before the second gets offset 26. The
// window grows before the row is listed, and the rows behind it move afterwards. NULL means that
// no row was added or that a handler destroyed something, so the caller must check that the dock
// bar lives before using it.
CRAZPDockBarRow* CRAZPDockBar::InsertRow(POSITION posBefore, int nHeight)
{
    int nOffset = 0;
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != NULL && pos != posBefore;)
    {
        CRAZPDockBarRow* pRow = (CRAZPDockBarRow*)m_lstDockBarRows.GetNext(pos);
        if (pRow->IsVisible())
            nOffset += pRow->GetRowHeight();
    }
    CRAZPDockBarRow* pRow = CreateRow(this, nOffset, nHeight);
    if (pRow == NULL)
        return NULL;  // the dock bar keeps its thickness
    // The frame's layout runs handlers, which may close this dock bar or
    // take its rows away: the row to insert before is found again.
    CRAZPDockBarRow* pRowBefore = posBefore != NULL ? (CRAZPDockBarRow*)m_lstDockBarRows.GetAt(posBefore) : NULL;
    CRAZPSenderGuard guardThis(this);
    if (!RAZPNotify(guardThis, [&] { ResizeDockBar(nHeight, TRUE); }))
    {
        delete pRow;
        return NULL;
    }
    // If the row to insert before went away during the layout, Find gives NULL and the new row is
    // added at the end.
    if (pRowBefore != NULL)
        posBefore = m_lstDockBarRows.Find(pRowBefore);
    if (posBefore != NULL)
    {
        POSITION posNew = m_lstDockBarRows.InsertBefore(posBefore, pRow);
        // The guard watches the new row as well as the dock bar, because the row is returned and
        // used by the caller.
        CRAZPSenderGuard guard(this, pRow->LiveMark());
        if (!RAZPNotify(guard, [&] { OnInsertRow(posNew); }))
            return NULL;
    }
    else
        m_lstDockBarRows.AddTail(pRow);
    return pRow;
}

void CRAZPDockBar::RemoveRow(CRAZPDockBarRow* pRow)
{
    // The site's layout and the row hook run handlers that may dock a bar
    // in this row again: a row that holds a bar stays.
    CRAZPSenderGuard guard(this, pRow->LiveMark());
    // A hidden row takes no thickness, so nothing is subtracted for it.
    const int nHeight = pRow->IsVisible() ? pRow->GetRowHeight() : 0;
    if (nHeight != 0 && !RAZPNotify(guard, [&] { ResizeDockBar(-nHeight, TRUE); }))
        return;
    POSITION pos = m_lstDockBarRows.Find(pRow);
    if (pos == NULL)
        return;
    if (!pRow->IsEmpty())
    {
        // The thickness was already taken away above; it is given back because the row stays after
        // all.
        if (nHeight != 0)
            RAZPNotify(guard, [&] { ResizeDockBar(nHeight, TRUE); });
        return;
    }
    if (!RAZPNotify(guard, [&] { OnRemoveRow(pos, FALSE); }))
        return;
    // The row hook may have removed the row or filled it, so both are tested once more before the
    // row is deleted.
    pos = m_lstDockBarRows.Find(pRow);
    if (pos != NULL && pRow->IsEmpty())
    {
        m_lstDockBarRows.RemoveAt(pos);
        delete pRow;
    }
}

// The position is that of the new row itself. GetNext steps past it, so the rows behind it move by
// its height and the row keeps the offset it was created with.
void CRAZPDockBar::OnInsertRow(POSITION pos)
{
    CRAZPDockBarRow* pRow = (CRAZPDockBarRow*)m_lstDockBarRows.GetNext(pos);
    const int nHeight = pRow->GetRowHeight();
    while (pos != NULL)
        ((CRAZPDockBarRow*)m_lstDockBarRows.GetNext(pos))->Move(nHeight);
}

void CRAZPDockBar::OnRemoveRow(POSITION pos, BOOL bByShow)
{
    CRAZPDockBarRow* pRow = (CRAZPDockBarRow*)m_lstDockBarRows.GetNext(pos);
    // A hidden row took no space, so its removal moves nothing. When the call comes from OnShowRow
    // the row is being hidden, and the rows behind must close up whatever its visible state says.
    if (!pRow->IsVisible() && !bByShow)
        return;
    const int nHeight = pRow->GetRowHeight();
    while (pos != NULL)
        ((CRAZPDockBarRow*)m_lstDockBarRows.GetNext(pos))->Move(-nHeight);
}

// The rows behind move by what the row really applied, which may differ from what was asked. A
// hidden row is resized too but answers 0, so the dock bar's thickness stays as it was.
int CRAZPDockBar::OnResizeRow(CRAZPDockBarRow* pRow, int nOffset)
{
    const int nApplied = pRow->Resize(nOffset);
    if (!pRow->IsVisible())
        return 0;
    POSITION pos = m_lstDockBarRows.Find(pRow);
    if (pos != NULL)
    {
        m_lstDockBarRows.GetNext(pos);
        while (pos != NULL)
            ((CRAZPDockBarRow*)m_lstDockBarRows.GetNext(pos))->Move(nApplied);
    }
    return nApplied;
}

void CRAZPDockBar::OnShowRow(POSITION pos, BOOL bShow)
{
    if (bShow)
        OnInsertRow(pos);
    else
        OnRemoveRow(pos, TRUE);
}

// Returns the change that was applied, 0 when there was none. Growing is not checked here, but a
// row that holds bars may not shrink below their fixed size: a row of 40 asked for 20 whose bars
// need 26 stays at 40. The rows move first, then the window follows by the applied amount.
int CRAZPDockBar::ResizeRow(CRAZPDockBarRow* pRow, int nNewHeight, BOOL bAdjustFrame)
{
    const int nDelta = nNewHeight - pRow->GetRowHeight();
    if (nDelta < 0 && !pRow->IsEmpty())
    {
        const CSize size = pRow->CalcFixedSize(TRUE, IsHorizontal());
        if (nNewHeight < (IsHorizontal() ? size.cy : size.cx))
            return 0;
    }
    int nApplied = 0;
    CRAZPSenderGuard guard(this, pRow->LiveMark());
    if (!RAZPNotify(guard, [&] { nApplied = OnResizeRow(pRow, nDelta); }))
        return 0;
    ResizeDockBar(nApplied, bAdjustFrame);
    return nApplied;
}

void CRAZPDockBar::ShowRow(CRAZPDockBarRow* pRow, BOOL bShow, BOOL bAdjustFrame)
{
    POSITION pos = m_lstDockBarRows.Find(pRow);
    if (pos == NULL)
        return;
    CRAZPSenderGuard guard(this, pRow->LiveMark());
    if (!RAZPNotify(guard, [&] { OnShowRow(pos, bShow); }))
        return;
    // The window changes by the full row height after the other rows have made or closed the gap.
    // The frame is laid out only on request.
    ResizeDockBar(bShow ? pRow->GetRowHeight() : -pRow->GetRowHeight(), bAdjustFrame);
}

// Moves the one edge that faces the inside of the parent, so the outer edge stays in place. For a
// bottom dock bar with its top at 500, an offset of 26 moves the top to 474; a negative offset
// makes the bar thinner.
void CRAZPDockBar::ResizeDockBar(int nOffset, BOOL bAdjustFrame)
{
    CRect rect;
    GetWindowRect(rect);
    if (GetParent() != NULL)
        GetParent()->ScreenToClient(rect);
    switch (GetCurrentAlignment())
    {
    case CBRS_ALIGN_LEFT:
        rect.right += nOffset;
        break;
    case CBRS_ALIGN_TOP:
        rect.bottom += nOffset;
        break;
    case CBRS_ALIGN_RIGHT:
        rect.left -= nOffset;
        break;
    case CBRS_ALIGN_BOTTOM:
        rect.top -= nOffset;
        break;
    }
    MoveWindowRect(rect, TRUE, NULL);
    if (bAdjustFrame)
        AdjustFrameLayout();
}

// Swaps two rows only when no visible row lies between them; otherwise nothing happens. With a
// first row of 26 at offset 0 and a second of 40 at 26, the second moves by -26 to 0 and the first
// by 40 to 40, so together they fill the same span as before.
void CRAZPDockBar::SwapRows(CRAZPDockBarRow* pFirst, CRAZPDockBarRow* pSecond)
{
    POSITION posFirst = m_lstDockBarRows.Find(pFirst);
    POSITION posSecond = m_lstDockBarRows.Find(pSecond);
    if (posFirst == NULL || posSecond == NULL)
        return;
    POSITION pos = posFirst;
    const BOOL bSecondFollows = GetNextVisibleRow(pos, TRUE) == pSecond;
    // GetNextVisibleRow changed the position, so it is set back before looking the other way.
    pos = posFirst;
    const BOOL bSecondPrecedes = !bSecondFollows && GetNextVisibleRow(pos, FALSE) == pSecond;
    if (!bSecondFollows && !bSecondPrecedes)
        return;
    m_lstDockBarRows.SetAt(posFirst, pSecond);
    m_lstDockBarRows.SetAt(posSecond, pFirst);
    pSecond->Move(bSecondFollows ? -pFirst->GetRowHeight() : pFirst->GetRowHeight());
    pFirst->Move(bSecondFollows ? pSecond->GetRowHeight() : -pSecond->GetRowHeight());
    // Both rows now lie elsewhere, and MoveControlBar measures a drag from the full-size
    // rectangles.
    RecordFullSizeRects();
}

// Starts from the neighbour of the given position, or from the first or last row when it is NULL.
// On return the position belongs to the row found, and is NULL when there is none, which InsertRow
// takes as the end of the list.
CRAZPDockBarRow* CRAZPDockBar::GetNextVisibleRow(POSITION& pos, BOOL bForward)
{
    if (m_lstDockBarRows.IsEmpty())
    {
        pos = NULL;
        return NULL;
    }
    if (pos == NULL)
        pos = bForward ? m_lstDockBarRows.GetHeadPosition() : m_lstDockBarRows.GetTailPosition();
    else if (bForward)
        m_lstDockBarRows.GetNext(pos);
    else
        m_lstDockBarRows.GetPrev(pos);
    while (pos != NULL)
    {
        POSITION posCur = pos;
        CRAZPDockBarRow* pRow = (CRAZPDockBarRow*)(bForward ? m_lstDockBarRows.GetNext(pos)
                                                            : m_lstDockBarRows.GetPrev(pos));
        if (pRow->IsVisible())
        {
            pos = posCur;
            return pRow;
        }
    }
    return NULL;
}

// Takes a screen point and passes over hidden rows. The flag has a meaning only when no row was
// hit: it is then TRUE for a point above a horizontal dock bar or left of a vertical one.
CRAZPDockBarRow* CRAZPDockBar::RowFromPoint(CPoint pt, BOOL& bBefore)
{
    bBefore = FALSE;
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockBarRow* pRow = (CRAZPDockBarRow*)m_lstDockBarRows.GetNext(pos);
        if (!pRow->IsVisible())
            continue;
        CRect rect;
        pRow->GetRowScreenRect(rect);
        if (rect.PtInRect(pt))
            return pRow;
    }
    CRect rectWnd;
    GetWindowRect(rectWnd);
    bBefore = IsHorizontal() ? pt.y < rectWnd.top : pt.x < rectWnd.left;
    return NULL;
}

CRAZPDockBarRow* CRAZPDockBar::RowFromClientPoint(CPoint pt)
{
    ClientToScreen(&pt);
    BOOL bBefore = FALSE;
    return RowFromPoint(pt, bBefore);
}

CRAZPDockBarRow* CRAZPDockBar::FindRowOfBar(const CRAZPBaseControlBar* pBar) const
{
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockBarRow* pRow = (CRAZPDockBarRow*)m_lstDockBarRows.GetNext(pos);
        if (pRow->GetControlBarList().Find((CObject*)pBar) != NULL)
            return pRow;
    }
    return NULL;
}

// A missing or unknown row gives 0, the same as the first row, so the result does not tell whether
// the row is listed here.
int CRAZPDockBar::GetRowIndex(const CRAZPDockBarRow* pRow) const
{
    if (pRow == NULL)
        return 0;
    int i = 0;
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != NULL; i++)
        if (m_lstDockBarRows.GetNext(pos) == pRow)
            return i;
    return 0;
}

CRAZPControlBar* CRAZPDockBar::BarFromID(UINT nID)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPControlBar* pBar = (CRAZPControlBar*)m_lstControlBars.GetNext(pos);
        if ((UINT)pBar->GetDlgCtrlID() == nID)
            return pBar;
        if (pBar->IsKindOf(RUNTIME_CLASS(CRAZPReBar)))
        {
            // Bars inside a rebar are its child windows and are not in this list, so they are
            // looked up by their control ID.
            CWnd* pChild = pBar->GetDlgItem(nID);
            if (pChild != NULL)
            {
                // GetDlgItem may return a temporary CWnd, which is not the bar's own object. The
                // permanent handle map gives the real one, or NULL.
                CWnd* pPerm = CWnd::FromHandlePermanent(pChild->GetSafeHwnd());
                if (pPerm != NULL && pPerm->IsKindOf(RUNTIME_CLASS(CRAZPControlBar)))
                    return (CRAZPControlBar*)pPerm;
            }
        }
    }
    return NULL;
}

CRAZPDockBarRow* CRAZPDockBar::RestoredRow(int nIndex, int nHeight)
{
    if (nIndex < 0)
        nIndex = 0;
    // A saved row held at least one bar, so its index is below the number of
    // bars the site knows; a larger one is damaged and gets one new row.
    CRAZPDockManager* pManager = RAZPDockManagerOfSite(GetParent());
    // Without a dock manager the limit is 0, so an index past the existing rows gets just one new
    // row. With five known bars and one row, index 3 is accepted and the loop below adds three
    // rows.
    const int nMaxIndex = pManager != NULL ? (int)pManager->GetBars().GetCount() : 0;
    if (nIndex >= m_lstDockBarRows.GetCount() && nIndex >= nMaxIndex)
        return InsertRow(NULL, nHeight);
    // Rows are added up to the index, so that bars restored out of row order
    // still find their own rows.
    while (nIndex >= m_lstDockBarRows.GetCount())
        if (InsertRow(NULL, nHeight) == NULL)
            return NULL;
    return (CRAZPDockBarRow*)m_lstDockBarRows.GetAt(m_lstDockBarRows.FindIndex(nIndex));
}

// Returns TRUE when the bar is docked here, also when it already was. FALSE means there was no
// bar, no row could be made, or a handler destroyed something during placing; the dock bar itself
// may then be gone.
BOOL CRAZPDockBar::DockControlBar(CRAZPControlBar* pBar, int nMethod, LPCRECT lpRect)
{
    if (pBar == NULL)
        return FALSE;
    CRect rectTarget;
    rectTarget.SetRectEmpty();
    if (lpRect != NULL)
        rectTarget = *lpRect;
    const BOOL bHorz = IsHorizontal();
    CSize size = pBar->CalcFixedSize(FALSE, bHorz);
    const int nThickness = bHorz ? size.cy : size.cx;

    if (m_lstControlBars.Find(pBar) != NULL)
        return TRUE;

    CRAZPRecentDockInfo& info = pBar->GetRecentDockInfo();
    CRAZPDockBarRow* pRow = NULL;
    BOOL bBefore = FALSE;
    // A row inserted lays out the frame, whose handlers may close this dock
    // bar: InsertRow then answers NULL and nothing of it is touched again.
    CRAZPSenderGuard guardThis(this);
    if (nMethod == RAZP_DM_MOUSE)
    {
        CPoint pt;
        RAZPGetDragCursorPos(&pt);
        pRow = RowFromPoint(pt, bBefore);
    }
    else if (nMethod == RAZP_DM_DBL_CLICK || nMethod == RAZP_DM_RECT)
    {
        // The remembered row may have been deleted since, so its pointer is only compared with the
        // listed rows and not followed until it is found there.
        if (nMethod == RAZP_DM_DBL_CLICK && info.m_pLastRow != NULL &&
            m_lstDockBarRows.Find(info.m_pLastRow) != NULL)
            pRow = info.m_pLastRow;
        else
        {
            const int nRows = (int)m_lstDockBarRows.GetCount();
            if (CRAZPDockManager::s_bLayoutRestoring)
                pRow = RestoredRow(info.m_nLastRowIndex, nThickness);
            else if (nMethod == RAZP_DM_DBL_CLICK && info.m_pLastRow != NULL && info.m_nLastRowIndex >= 0)
            {
                // The bar's row went when its last bar left: a row of the bar's
                // own comes back in its place, not the row that moved up there.
                pRow = InsertRow(info.m_nLastRowIndex < nRows ? m_lstDockBarRows.FindIndex(info.m_nLastRowIndex) : NULL,
                                 nThickness);
            }
            else if (info.m_nLastRowIndex >= 0 && info.m_nLastRowIndex < nRows)
            {
                if (nMethod == RAZP_DM_DBL_CLICK)
                    pRow = (CRAZPDockBarRow*)m_lstDockBarRows.GetAt(
                        m_lstDockBarRows.FindIndex(info.m_nLastRowIndex));
                else if (lpRect != NULL)
                    pRow = RowFromClientPoint(CRect(lpRect).TopLeft());
            }
            else
            {
                if (nMethod == RAZP_DM_DBL_CLICK && !info.m_rectLastDocked.IsRectEmpty())
                    pRow = RowFromClientPoint(info.m_rectLastDocked.TopLeft());
                else if (nMethod == RAZP_DM_RECT && lpRect != NULL)
                    pRow = RowFromClientPoint(CRect(lpRect).TopLeft());
            }
            // No row was found, so the bar gets one at the end. A NULL from InsertRow above can
            // also mean that the dock bar is gone, hence the test before touching it again.
            if (pRow == NULL && guardThis.Lived())
                pRow = InsertRow(NULL, nThickness);
            if (pRow == NULL)
                return FALSE;
        }
        // For these two methods the row receives the bar's last docked rectangle, turned into
        // screen coordinates. The caller's rectangle has served to choose the row.
        rectTarget = info.m_rectLastDocked;
        ClientToScreen(rectTarget);
    }
    else
    {
        pRow = InsertRow(NULL, nThickness);
        if (pRow == NULL)
            return FALSE;
        // The row was just made for this bar, so the question of sharing does not arise.
        goto place;
    }

    // A new row is needed when none was hit, when the row found is exclusive, or when the bar
    // needs a row to itself and the row already holds one. It goes right after the row found. With
    // no row found it goes to the front if the point lay before the dock bar, otherwise to the
    // end.
    if (pRow == NULL || pRow->IsExclusiveRow() || (!pBar->CanShareRow() && !pRow->IsEmpty()))
    {
        POSITION posRow = pRow != NULL ? m_lstDockBarRows.Find(pRow) : NULL;
        POSITION posBefore = NULL;
        if (posRow != NULL)
        {
            if (bBefore)
                posBefore = posRow;
            else
            {
                m_lstDockBarRows.GetNext(posRow);
                posBefore = posRow;
            }
        }
        else if (bBefore)
            posBefore = m_lstDockBarRows.GetHeadPosition();
        pRow = InsertRow(posBefore, nThickness);
        if (pRow == NULL)
            return FALSE;
    }

place:
    if (!PlaceBarInRow(pRow, pBar, nMethod, rectTarget.IsRectEmpty() ? NULL : (LPCRECT)rectTarget, FALSE))
        return FALSE;
    // Placing can change the size the bar asks for, while the row was made for the earlier one. A
    // bar that measured 26 thick and now needs 30 makes the row 30.
    const CSize sizeNew = pBar->CalcFixedSize(FALSE, bHorz);
    if (sizeNew != size)
        ResizeRow(pRow, bHorz ? sizeNew.cy : sizeNew.cx, TRUE);
    AdjustFrameLayout();
    ShowWindow(SW_SHOW);
    return TRUE;
}

// Docks the bar in the target's row, directly in front of it. Both bars must be given, and the
// target must be in a row of this dock bar.
BOOL CRAZPDockBar::DockControlBarBefore(CRAZPControlBar* pBar, CRAZPControlBar* pTarget)
{
    CRAZPDockBarRow* pRow = FindRowOfBar(pTarget);
    if (pRow == NULL || pBar == NULL)
        return FALSE;
    CRect W;
    pTarget->GetWindowRect(W);
    ScreenToClient(W);
    const CSize size = pBar->CalcFixedSize(FALSE, IsHorizontal());
    const int kGap = 10;
    CRect rect;
    // The wanted rectangle ends 10 pixels before the target. With a target starting at 200 and a
    // bar 80 wide, it runs from 110 to 190.
    if (IsHorizontal())
        rect.SetRect(W.left - size.cx - kGap, W.top, W.left - kGap, W.bottom);
    else
        rect.SetRect(W.left, W.top - size.cy - kGap, W.right, W.top - kGap);
    if (!pBar->SetDockBar(this, RAZP_DM_RECT))
        return FALSE;  // a hook of a derived bar destroyed it
    // Rows take placing rectangles in screen coordinates, as in DockControlBar.
    ClientToScreen(rect);
    pRow->SetIncludeHidden(TRUE);
    if (!PlaceBarInRow(pRow, pBar, RAZP_DM_RECT, rect, FALSE, m_lstControlBars.Find(pTarget)))
        return FALSE;
    AdjustFrameLayout();
    RecordFullSizeRects();
    pRow->SetIncludeHidden(FALSE);
    return TRUE;
}

// The bar is listed before the row places it, so handlers that run meanwhile already find it here.
// A position puts it before another bar in the list, NULL at the end. FALSE means that the bar or
// the dock bar did not survive, and neither may be used without a check.
BOOL CRAZPDockBar::PlaceBarInRow(CRAZPDockBarRow* pRow, CRAZPControlBar* pBar, int nMethod, LPCRECT lpRect,
                                 BOOL bAfterLast, POSITION posBefore)
{
    if (posBefore != NULL)
        m_lstControlBars.InsertBefore(posBefore, pBar);
    else
        m_lstControlBars.AddTail(pBar);
    // Placing the bar runs its handlers, which may close it or this dock bar.
    const HWND hwndThis = GetSafeHwnd();
    CRAZPSenderGuard guard(this);
    guard.Watch(pBar);
    if (RAZPNotify(guard, [&] { pRow->AddBarAtRect(pBar, nMethod, lpRect, bAfterLast); }))
        return TRUE;
    // A bar closed without leaving this dock bar is forgotten.
    if (RAZPIsPermanentWindow(hwndThis, this))
    {
        // The bar may be destroyed by now; its pointer is only compared here, not followed.
        POSITION pos = m_lstControlBars.Find(pBar);
        if (pos != NULL)
            m_lstControlBars.RemoveAt(pos);
    }
    return FALSE;
}

// The bar leaves the list before its row lets go of it, so handlers run by the row no longer find
// it here. A bar that is not listed is ignored, which makes a second call harmless.
void CRAZPDockBar::RemoveControlBar(CRAZPControlBar* pBar, int)
{
    POSITION pos = m_lstControlBars.Find(pBar);
    if (pos == NULL)
        return;
    m_lstControlBars.RemoveAt(pos);
    CRAZPDockBarRow* pRow = pBar->GetDockBarRow();
    if (pRow != NULL)
        pRow->RemoveControlBar(pBar);
}

// Handles one step of a mouse drag. The bar floats, gets a new row, changes rows, trades places
// with a row or slides along its own. TRUE is returned only when it was floated, FALSE in the
// other cases, also when it changed rows. Changes of row go straight to the rows, so the bar stays
// in this dock bar's list throughout.
BOOL CRAZPDockBar::MoveControlBar(CRAZPControlBar* pBar, UINT, int dx, int dy)
{
    CRAZPDockBarRow* pRow = pBar->GetDockBarRow();
    if (pRow == NULL)
        return FALSE;
    // The bar's drag has already moved its full-size rectangle by this
    // step: moved once more, a single quick move of half a row would count
    // as a whole row.
    CRect F;
    pBar->GetFullSizeRect(F);
    CRect R;
    pRow->GetRowScreenRect(R);

    CRAZPBaseControlBar* pTarget = NULL;
    if (pBar->FindDockTargetUnderCursor(CRAZPDockManager::s_nDockSensitivity, &pTarget))
    {
        pBar->FloatControlBar(F, RAZP_DM_MOUSE, TRUE);
        return TRUE;
    }

    BOOL bBefore = FALSE;
    // The row aimed at is the one under the centre of the dragged rectangle, not the one under the
    // cursor.
    CRAZPDockBarRow* pTargetRow =
        RowFromPoint(CPoint((F.left + F.right) / 2, (F.top + F.bottom) / 2), bBefore);
    int d = 0, t = 0;
    if (RAZPDragLeavesRow(R, F, IsHorizontal(), d, t))
    {
        // A bar that shares its row leaves it for a row of its own; only a
        // bar alone in its row trades places with an exclusive row (the
        // others of its row were not dragged).
        const BOOL bShared = pRow->GetControlBarList().GetCount() > 1;
        if (bShared && (d < pRow->GetRowHeight() || (pTargetRow != NULL && pTargetRow->IsExclusiveRow())))
        {
            POSITION posRow = m_lstDockBarRows.Find(pRow);
            POSITION posBefore = posRow;
            // A negative distance puts the new row behind the current one, before the next visible
            // row or at the end when there is none. Otherwise it goes in front of the current row.
            if (d < 0)
            {
                POSITION pos = posRow;
                GetNextVisibleRow(pos, TRUE);
                posBefore = pos;
            }
            pRow->RemoveControlBar(pBar);
            CRAZPDockBarRow* pNewRow = InsertRow(posBefore, t);
            if (pNewRow != NULL)
            {
                pNewRow->AddBarFromPoint(pBar, RAZP_DM_MOUSE);
                pBar->m_bRowChanged = TRUE;
            }
            return FALSE;
        }
        if (pTargetRow != NULL && pTargetRow != pRow)
        {
            // An exclusive row takes no second bar, so when either row is exclusive the whole rows
            // change places. Otherwise the bar alone moves over to the target row.
            if (pRow->IsExclusiveRow())
                SwapRows(pTargetRow, pRow);
            else if (pTargetRow->IsExclusiveRow())
                SwapRows(pRow, pTargetRow);
            else
            {
                pRow->RemoveControlBar(pBar);
                pTargetRow->AddBarFromPoint(pBar, RAZP_DM_MOUSE);
                pBar->m_bRowChanged = TRUE;
            }
        }
        return FALSE;
    }
    if (std::abs(d) < R.Height())
    {
        HDWP hdwp = ::BeginDeferWindowPos((int)pRow->GetControlBarList().GetCount());
        pRow->MoveBarBy(pBar, dx, dy, TRUE);
        if (hdwp != NULL)
            ::EndDeferWindowPos(hdwp);
    }
    return FALSE;
}

void CRAZPDockBar::AdjustRowsToRect(const RECT* pNewRect)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectNew(pNewRect);
    // Going from 800 to 760 wide at the same height gives -40 and 0, so each row is arranged once
    // for a width smaller by 40. When both change, width comes first, then height.
    const int dw = rectNew.Width() - rectClient.Width();
    const int dh = rectNew.Height() - rectClient.Height();
    // A bar's stretch hook may take its row away (or others, or the dock
    // bar): a row not listed any more is passed over.
    CObList lstRows;
    // The loop runs over a copy, so rows that vanish from the real list cannot break the
    // iteration.
    lstRows.AddTail(&m_lstDockBarRows);
    CRAZPSenderGuard guardBar(this);
    for (POSITION pos = lstRows.GetHeadPosition(); pos != NULL && guardBar.Lived();)
    {
        CRAZPDockBarRow* pRow = (CRAZPDockBarRow*)lstRows.GetNext(pos);
        if (m_lstDockBarRows.Find(pRow) == NULL)
            continue;
        // The size is unchanged, so the bars are only put in their places again.
        if (dw == 0 && dh == 0)
        {
            pRow->RepositionBars();
            continue;
        }
        // Arranging for the width may delete this row, so the height pass needs both it and the
        // dock bar alive.
        CRAZPSenderGuard guardRow(pRow->LiveMark());
        if (dw != 0)
            pRow->ArrangeBars(pNewRect, RAZP_ROW_WIDTH_CHANGES, dw > 0, std::abs(dw));
        if (dh != 0 && guardBar.Lived() && guardRow.Lived())
            pRow->ArrangeBars(pNewRect, RAZP_ROW_HEIGHT_CHANGES, dh > 0, std::abs(dh));
    }
}

void CRAZPDockBar::RecordFullSizeRects()
{
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != NULL;)
        ((CRAZPDockBarRow*)m_lstDockBarRows.GetNext(pos))->SyncFullSizeRects(FALSE, NULL);
}

// Answers FALSE for a bar that is in no row here or is not a CRAZPControlBar, since rows show and
// hide that kind alone.
BOOL CRAZPDockBar::ShowControlBarInRow(CRAZPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL)
{
    CRAZPDockBarRow* pRow = FindRowOfBar(pBar);
    if (pRow == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CRAZPControlBar)))
        return FALSE;
    return pRow->ShowControlBar((CRAZPControlBar*)pBar, bShow, bDelay);
}

CRAZPBaseControlBar* CRAZPDockBar::BarFromPoint(CPoint pt)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)m_lstControlBars.GetNext(pos);
        CRect rect;
        pBar->GetWindowRect(rect);
        if (rect.PtInRect(pt))
            return pBar;
    }
    return NULL;
}

// A parent with a dock manager gets its whole docking layout redone. A dialog without one is just
// noted in the global state.
void CRAZPDockBar::AdjustFrameLayout()
{
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    if (RAZPDockManagerOfSite(pParent) != NULL)
        RAZPAdjustSiteDockingLayout(pParent, NULL);
    else if (pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
        g_razpGlobalUtils.m_bDialogHost = TRUE;
}

BOOL CRAZPDockBar::SetDockBarRect(const CWnd* pWndInsertAfter, const RECT* pRect, UINT nFlags)
{
    SetWindowPosDeferred(pWndInsertAfter, pRect->left, pRect->top, pRect->right - pRect->left,
                         pRect->bottom - pRect->top, nFlags | SWP_NOACTIVATE, NULL);
    return FALSE;
}

// Checks that the rows touch without gaps and fill the window exactly. Visible rows of 26 and 30
// must have offsets 0 and 26 and a thickness of 56; a hidden row must have an offset too, but adds
// nothing to the sum.
BOOL CRAZPDockBar::IsSane() const
{
    int nOffset = 0;
    for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockBarRow* pRow = (CRAZPDockBarRow*)m_lstDockBarRows.GetNext(pos);
        if (pRow->GetRowOffset() != nOffset)
            return FALSE;
        if (pRow->IsVisible())
            nOffset += pRow->GetRowHeight();
    }
    CRect rect;
    GetWindowRect(rect);
    return (IsHorizontal() ? rect.Height() : rect.Width()) == nOffset;
}

void CRAZPDockBar::OnPaint()
{
    // The paint DC validates the window, without which WM_PAINT would keep coming. The background
    // is drawn in OnEraseBkgnd.
    CPaintDC dc(this);
}

void CRAZPDockBar::OnSize(UINT nType, int cx, int cy)
{
    // A dock bar sits in no row: nothing to tell.
    CWnd::OnSize(nType, cx, cy);
}

BOOL CRAZPDockBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    CRAZPVisualManager::GetInstance()->FillBarBackground(pDC, this, rect, rect, FALSE);
    return TRUE;
}

void CRAZPDockBar::OnContextMenu(CWnd*, CPoint point)
{
    // No menu opens while another popup is up, toolbars are being customized or a bar is being
    // dragged.
    if (g_pActivePopupMenu != NULL || g_pToolbarCustomizeWnd != 0 || IsAnyBarMoving())
        return;
    // During in-place activation the menu belongs to the in-place frame rather than to the
    // top-level window.
    CFrameWnd* pFrame = g_pActiveInPlaceFrame != NULL ? g_pActiveInPlaceFrame : GetTopLevelFrame();
    if (pFrame != NULL)
        OnShowControlBarMenu(pFrame, point);  // last act: the menu is the end of the click
}

void CRAZPDockBar::OnDestroy()
{
    // The site lets go of the dock bar while its window still exists.
    RemoveControlBarFromSite(this, FALSE, FALSE, FALSE, NULL);
    CWnd::OnDestroy();
}
