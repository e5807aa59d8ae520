/*
 * Sorts a report-view list from clicks on its header and colours its cells while the control
 * paints. The embedded header object is attached to the list's own header window at creation, on
 * subclassing or on a later switch to report view. A click becomes a Sort call, which records the
 * column and direction, has the control compare rows through CompareProc and so ends in the
 * OnCompareItems hook. The recorded column also steers painting: custom draw and background
 * erasing both tint it when marking is on.
 */
#include "RAZPListCtrl.h"
#include "RAZPNotify.h"
#include "RAZPDrawManager.h"

IMPLEMENT_DYNAMIC(CRAZPListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CRAZPListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_STYLECHANGED, OnStyleChanged)
END_MESSAGE_MAP()

CRAZPListCtrl::CRAZPListCtrl()
    : m_iSortedColumn(-1),
      m_bAscending(TRUE),
      m_bMarkSortedColumn(FALSE),
      m_clrSortedColumn((COLORREF)-1),
      m_hOldFont(NULL)
{
}

CRAZPListCtrl::~CRAZPListCtrl()
{
}

// Returns a negative, zero or positive value as for ascending order; CompareProc applies the
// direction. The base version finds every pair equal.
int CRAZPListCtrl::OnCompareItems(LPARAM /*lParam1*/, LPARAM /*lParam2*/, int /*iColumn*/)
{
    return 0;
}

COLORREF CRAZPListCtrl::GetCellTextColor(int /*nRow*/, int /*nColumn*/)
{
    return (COLORREF)::SendMessage(m_hWnd, LVM_GETTEXTCOLOR, 0, 0);
}

COLORREF CRAZPListCtrl::GetCellBkColor(int /*nRow*/, int /*nColumn*/)
{
    return (COLORREF)::SendMessage(m_hWnd, LVM_GETBKCOLOR, 0, 0);
}

// NULL keeps the font already in the DC. A font returned by an override is selected but not
// deleted here, so it stays the override's to own and must live until the cell has been painted.
HFONT CRAZPListCtrl::GetCellFont(int /*nRow*/, int /*nColumn*/, DWORD_PTR /*dwData*/)
{
    return NULL;
}

// Can be called repeatedly: once the header is attached it returns at once, so the window is not
// subclassed twice.
BOOL CRAZPListCtrl::InitHeader()
{
    if (m_wndHeader.GetSafeHwnd() != NULL)
        return TRUE;
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return FALSE;
    HWND hwndHeader = (HWND)::SendMessage(m_hWnd, LVM_GETHEADER, 0, 0);
    if (hwndHeader == NULL)
        return FALSE;
    return m_wndHeader.SubclassWindow(hwndHeader);
}

void CRAZPListCtrl::InitColors()
{
    m_clrSortedColumn =
        CRAZPDrawManager::ScaleColorByFactor((COLORREF)::SendMessage(m_hWnd, LVM_GETBKCOLOR, 0, 0), .97, .97, .97);
}

// The result of InitHeader is dropped because a list outside report view has no header to attach
// yet.
BOOL CRAZPListCtrl::InitList()
{
    InitHeader();
    InitColors();
    return TRUE;
}

void CRAZPListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // A window being created right now is initialised from WM_CREATE.
    _AFX_THREAD_STATE* pThreadState = AfxGetThreadState();
    if (pThreadState->m_pWndInit == NULL)
        InitList();
}

int CRAZPListCtrl::OnCreate(LPCREATESTRUCT /*lpCreateStruct*/)
{
    // The control's own creation comes first, since InitList asks it for its header window and
    // background colour.
    if ((int)Default() == -1)
        return -1;
    InitList();
    return 0;
}

void CRAZPListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLISTVIEW* pNMListView = (NMLISTVIEW*)pNMHDR;
    int nColumn = pNMListView->iSubItem;

    // Shift as it was when the click was made.
    BOOL bShiftIsPressed = ::GetKeyState(VK_SHIFT) < 0;
    // The direction is turned round: state -1 (descending) sorts ascending next, and state 1 sorts
    // descending.
    int nColumnState = m_wndHeader.GetColumnState(nColumn);
    BOOL bAscending = nColumnState == -1;

    Sort(nColumn, bAscending, bShiftIsPressed && IsMultipleSort());
    *pResult = 0;
}

void CRAZPListCtrl::Sort(int iColumn, BOOL bAscending, BOOL bAdd)
{
    BeginWaitCursor();

    // The header state and both fields are set before sorting, because CompareProc reads the
    // fields for each pair compared.
    m_wndHeader.SetSortColumn(iColumn, bAscending, bAdd);
    m_iSortedColumn = iColumn;
    m_bAscending = bAscending;
    // The comparing hook may destroy the list.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { ListView_SortItems(m_hWnd, CompareProc, (LPARAM)this); }))
    {
        // The list no longer exists here, so the wait cursor is ended through the application
        // object and no member is touched.
        if (AfxGetApp() != NULL)
            AfxGetApp()->DoWaitCursor(-1);  // the wait ends all the same
        return;
    }

    EndWaitCursor();
}

// Clears the recorded sort without moving any row, and repaints the list itself only if a tinted
// column has to lose its tint.
void CRAZPListCtrl::ResetSort()
{
    m_wndHeader.SetSortColumn(-1);
    m_iSortedColumn = -1;
    m_bAscending = TRUE;
    if (m_wndHeader.GetSafeHwnd() != NULL)
        m_wndHeader.Invalidate();
    if (m_bMarkSortedColumn && m_hWnd != NULL)
        Invalidate();
}

int CALLBACK CRAZPListCtrl::CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    CRAZPListCtrl* pList = (CRAZPListCtrl*)lParamSort;
    // The direction is read before the hook runs, since the hook may destroy the list. A hook
    // result of 5 is returned as 5 when ascending and as -5 when descending.
    const BOOL bAscending = pList->m_bAscending;
    const int nRes = pList->OnCompareItems(lParam1, lParam2, pList->m_iSortedColumn);
    return bAscending ? nRes : -nRes;
}

void CRAZPListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVCUSTOMDRAW* lplvcd = (NMLVCUSTOMDRAW*)pNMHDR;

    switch (lplvcd->nmcd.dwDrawStage)
    {
    // Each stage has to ask for the next finer one: the whole list asks for items, and items ask
    // for cells, where the colours are set.
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        break;

    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        break;

    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
    {
        int iColumn = lplvcd->iSubItem;
        int iRow = (int)lplvcd->nmcd.dwItemSpec;

        lplvcd->clrTextBk = GetCellBkColor(iRow, iColumn);
        lplvcd->clrText = GetCellTextColor(iRow, iColumn);

        // The tint replaces only the list's plain background, so a cell given a colour of its own
        // by GetCellBkColor keeps it in the sorted column.
        if (iColumn == m_iSortedColumn && m_bMarkSortedColumn &&
            lplvcd->clrTextBk == (COLORREF)::SendMessage(m_hWnd, LVM_GETBKCOLOR, 0, 0))
        {
            lplvcd->clrTextBk = m_clrSortedColumn;
        }

        HFONT hFont = GetCellFont(iRow, iColumn, lplvcd->nmcd.lItemlParam);
        if (hFont != NULL)
        {
            // The DC's previous font is kept until this cell's post-paint notice, which is
            // requested only when a font was selected here.
            m_hOldFont = (HFONT)::SelectObject(lplvcd->nmcd.hdc, hFont);
            *pResult = CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
        }
        else
        {
            *pResult = CDRF_DODEFAULT;
        }
        break;
    }

    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM:
        if (m_hOldFont != NULL)
        {
            ::SelectObject(lplvcd->nmcd.hdc, m_hOldFont);
            m_hOldFont = NULL;
        }
        *pResult = 0;
        break;

    default:
        break;
    }
}

BOOL CRAZPListCtrl::OnEraseBkgnd(CDC* pDC)
{
    BOOL bRes = (BOOL)Default();

    if (m_iSortedColumn >= 0 && m_bMarkSortedColumn && m_wndHeader.GetSafeHwnd() != NULL)
    {
        CRect rectClient;
        GetClientRect(&rectClient);

        CRect rectHeaderItem;
        ::SendMessage(m_wndHeader.GetSafeHwnd(), HDM_GETITEMRECT, (WPARAM)m_iSortedColumn, (LPARAM)&rectHeaderItem);
        // Mapping from the header window takes horizontal scrolling into account: an item at 100
        // to 180 in a header shifted left by 30 gives 70 to 150 in the list.
        m_wndHeader.MapWindowPoints(this, rectHeaderItem);

        // The band spans the full client height, so the empty area below the last row is tinted
        // too.
        CRect rectColumn = rectClient;
        rectColumn.left = rectHeaderItem.left;
        rectColumn.right = rectHeaderItem.right;

        HBRUSH hbr = ::CreateSolidBrush(m_clrSortedColumn);
        ::FillRect(pDC->GetSafeHdc(), &rectColumn, hbr);
        ::DeleteObject(hbr);
    }

    return bRes;
}

void CRAZPListCtrl::OnSysColorChange()
{
    Default();
    InitColors();
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CRAZPListCtrl::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    Default();
    if (m_wndHeader.GetSafeHwnd() != NULL)
        m_wndHeader.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CRAZPListCtrl::OnStyleChanged(WPARAM /*nStyleType*/, LPARAM lParam)
{
    Default();
    // Either style word is looked at the same way: bit 0x1 (LVS_REPORT) newly set.
    const STYLESTRUCT* pStyle = (const STYLESTRUCT*)lParam;
    // InitHeader checks the list's current view again, so a bit that comes with another view
    // (LVS_LIST is 3) or from the extended style word attaches nothing.
    if (pStyle != NULL && (pStyle->styleNew & LVS_REPORT) != 0 && (pStyle->styleOld & LVS_REPORT) == 0 &&
        m_wndHeader.GetSafeHwnd() == NULL)
    {
        InitHeader();
    }
    return 0;
}
