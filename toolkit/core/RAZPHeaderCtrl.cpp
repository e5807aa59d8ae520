/*
 * Paints a header control through the visual manager and decides whether a mouse press near a
 * column divider belongs to the divider or to the item under it. OnPaint hands the items one at a
 * time to OnDrawItem, then the strip past the last column with index -1. The mouse handlers test a
 * point with IsOnDivider and IsWithinDividerReach; a press the divider doesn't get goes to
 * TakePressForItem, which records the item and its middle point. Until that press ends, PassMouse
 * forwards the messages with that middle point, so the header control sees an ordinary item click.
 * Handlers that may notify the parent update their members first, since the header may be gone
 * afterwards.
 */
#include "RAZPHeaderCtrl.h"
#include "RAZPGlobalData.h"
#include "RAZPMemDC.h"
#include "RAZPNotify.h"
#include "RAZPSound.h"
#include "RAZPVisualManager.h"

IMPLEMENT_DYNAMIC(CRAZPHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CRAZPHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_CREATE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
END_MESSAGE_MAP()

CRAZPHeaderCtrl::CRAZPHeaderCtrl()
    : m_mapColumnsStatus(10),
      m_bIsMousePressed(FALSE),
      m_bMultipleSort(FALSE),
      m_bAscending(TRUE),
      m_nHighlightedItem(-1),
      m_bTracked(FALSE),
      m_bIsDlgControl(FALSE),
      m_hFont(NULL),
      m_iItemInsteadOfDivider(-1),
      m_ptItemMiddle(0, 0),
      m_bItemPressHeld(FALSE)
{
}

CRAZPHeaderCtrl::~CRAZPHeaderCtrl()
{
}

void CRAZPHeaderCtrl::RedrawNow()
{
    // The handle check lets SetSortColumn store its state before the window exists. RDW_UPDATENOW
    // makes the paint run before this returns.
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Stores 1 for ascending and -1 for descending under the column's index. Earlier columns stay only
// when bAdd is set and m_bMultipleSort allows several; a negative column clears the whole map.
void CRAZPHeaderCtrl::SetSortColumn(int nColumn, BOOL bAscending, BOOL bAdd)
{
    if (nColumn < 0)
    {
        m_mapColumnsStatus.RemoveAll();
        return;
    }
    if (!bAdd || !m_bMultipleSort)
        m_mapColumnsStatus.RemoveAll();
    m_mapColumnsStatus.SetAt(nColumn, bAscending ? 1 : -1);
    RedrawNow();
}

int CRAZPHeaderCtrl::GetColumnState(int nColumn) const
{
    // 0 stands for "not sorted", so a column missing from the map needs no entry; OnDrawItem draws
    // an arrow for nonzero values only.
    int nState = 0;
    if (!m_mapColumnsStatus.Lookup(nColumn, nState))
        return 0;
    return nState;
}

// Walks up the whole parent chain, so a header nested in another control inside a dialog counts
// too. The flag is only ever set here, not cleared, and it picks the fallback font in SelectFont.
void CRAZPHeaderCtrl::CheckDialogParent()
{
    for (CWnd* pParent = GetParent(); pParent != NULL; pParent = pParent->GetParent())
    {
        if (pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
        {
            m_bIsDlgControl = TRUE;
            break;
        }
    }
}

// A font received through WM_SETFONT wins; without one, a header in a dialog uses the stock GUI
// font and others the toolkit's regular font. Returns the font that was selected before, which the
// caller must select back before the DC goes away.
HFONT CRAZPHeaderCtrl::SelectFont(CDC* pDC)
{
    HFONT hFont = m_hFont;
    if (hFont == NULL)
    {
        hFont = m_bIsDlgControl ? (HFONT)::GetStockObject(DEFAULT_GUI_FONT)
                                : (HFONT)g_razpGlobalData.fontRegular.GetSafeHandle();
    }
    return (HFONT)::SelectObject(pDC->GetSafeHdc(), hFont);
}

void CRAZPHeaderCtrl::OnFillBackground(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CRAZPVisualManager::GetInstance()->FillHeaderCtrlBackground(this, pDC, rectClient);
}

void CRAZPHeaderCtrl::OnDrawSortArrow(CDC* pDC, CRect rectArrow)
{
    CRAZPVisualManager::GetInstance()->DrawHeaderSortArrow(this, pDC, rectArrow, m_bAscending);
}

// Draws the border first, then narrows its own copy of rect as the sort arrow, image and bitmap
// take their room; the text gets what is left. A negative iItem draws the border alone, which
// OnPaint uses for the strip past the columns.
void CRAZPHeaderCtrl::OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted)
{
    CRAZPVisualManager::GetInstance()->DrawHeaderCtrlBorder(this, pDC, rect, bIsPressed, bIsHighlighted);
    if (iItem < 0)
        return;

    int nSortVal = GetColumnState(iItem);
    if (nSortVal != 0)
    {
        // The arrow box is a square at the right end. For an item 100 wide and 20 high at 0,0,
        // deflating gives 5..95 by 5..15, so the arrow takes 85..95 and the label area ends at 84;
        // dy2 is (int)1.34 = 1, which trims the arrow to 6..14 vertically.
        CRect rectArrow = rect;
        rectArrow.DeflateRect(5, 5);
        rectArrow.left = rectArrow.right - rectArrow.Height();
        if (bIsPressed)
        {
            rectArrow.right++;
            rectArrow.bottom++;
        }
        rect.right = rectArrow.left - 1;
        int dy2 = (int)(.134 * rectArrow.Width());
        rectArrow.DeflateRect(0, dy2);
        // OnDrawSortArrow has no direction parameter and reads m_bAscending, so this must be set
        // for each sorted column just before the call.
        m_bAscending = nSortVal > 0;
        OnDrawSortArrow(pDC, rectArrow);
    }

    HD_ITEM hdItem;
    memset(&hdItem, 0, sizeof(hdItem));
    char szText[256];
    szText[0] = 0;
    hdItem.mask = HDI_FORMAT | HDI_BITMAP | HDI_TEXT | HDI_IMAGE;
    hdItem.pszText = szText;
    hdItem.cchTextMax = 255;
    if (!::SendMessage(m_hWnd, HDM_GETITEM, (WPARAM)iItem, (LPARAM)&hdItem))
        return;
    // The buffer has 256 characters and the control is offered 255, so the last one is free to
    // guarantee termination for DrawTextA.
    szText[255] = 0;

    HIMAGELIST hImages = (HIMAGELIST)::SendMessage(m_hWnd, HDM_GETIMAGELIST, 0, 0);
    if ((hdItem.fmt & HDF_IMAGE) && hdItem.iImage >= 0 && hImages != NULL)
    {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(hImages, &cx, &cy);
        ::ImageList_Draw(hImages, hdItem.iImage, pDC->GetSafeHdc(), rect.left + 1,
                         (rect.top + rect.bottom - cy) / 2, ILD_NORMAL);
        rect.left += cx;
    }

    if ((hdItem.fmt & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT)) && hdItem.hbm != NULL)
    {
        BITMAP bmp;
        memset(&bmp, 0, sizeof(bmp));
        ::GetObject(hdItem.hbm, sizeof(BITMAP), &bmp);
        int x;
        if (hdItem.fmt & HDF_BITMAP_ON_RIGHT)
        {
            // On the right, the bitmap sits beside the sort arrow if there is one, because
            // rect.right was already moved to the arrow's left.
            x = rect.right - 1 - bmp.bmWidth;
            rect.right = x;
        }
        else
        {
            x = rect.left + 1;
            rect.left = x + bmp.bmWidth;
        }
        int y = rect.top + (rect.Height() - bmp.bmHeight) / 2;
        // A bitmap taller than the item would get a negative offset; starting at the top edge
        // keeps its upper part visible.
        if (y < rect.top)
            y = rect.top;
        ::DrawState(pDC->GetSafeHdc(), NULL, NULL, (LPARAM)hdItem.hbm, 0, x, y, bmp.bmWidth,
                    bmp.bmHeight, DST_BITMAP);
    }

    if (hdItem.fmt & HDF_STRING)
    {
        CRect rectLabel = rect;
        rectLabel.DeflateRect(5, 0);
        UINT uiTextFlags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
        if (hdItem.fmt & HDF_CENTER)
            uiTextFlags |= DT_CENTER;
        else if (hdItem.fmt & HDF_RIGHT)
            uiTextFlags |= DT_RIGHT;
        else
            uiTextFlags |= DT_LEFT;
        ::DrawTextA(pDC->GetSafeHdc(), szText, -1, &rectLabel, uiTextFlags);
    }
}

void CRAZPHeaderCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRAZPMemDC memDC(dc, this);
    // Falls back to painting straight to the window when no memory DC could be set up.
    CDC* pDC = memDC.IsMemDC() ? &memDC.GetDC() : &dc;

    CRect rectClient;
    GetClientRect(rectClient);

    OnFillBackground(pDC);
    HFONT hfontOld = SelectFont(pDC);
    pDC->SetTextColor(g_razpGlobalData.clrBtnText);
    pDC->SetBkMode(TRANSPARENT);

    // present state: a paint shows the pressed item under the mouse as it is
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);

    int nCount = (int)::SendMessage(m_hWnd, HDM_GETITEMCOUNT, 0, 0);
    int xMax = 0;
    CRect rectItem;
    rectItem.SetRectEmpty();
    for (int i = 0; i < nCount; i++)
    {
        UINT nHit = 0;
        int iHit = HitTestPoint(ptCursor, nHit);
        BOOL bIsHighlighted = iHit == i && (nHit & HHT_ONHEADER);
        // The pressed look needs the button down and the cursor over this item's face at the time
        // of painting. The highlight passed below comes from m_nHighlightedItem instead, which the
        // mouse handlers maintain.
        BOOL bIsPressed = m_bIsMousePressed && bIsHighlighted;

        ::SendMessage(m_hWnd, HDM_GETITEMRECT, (WPARAM)i, (LPARAM)&rectItem);
        // Clipping to the item keeps long text or a large bitmap from spilling over its
        // neighbours. SelectClipRgn works on a copy, so the region can be deleted after the item
        // is drawn.
        HRGN hrgnClip = ::CreateRectRgnIndirect(&rectItem);
        ::SelectClipRgn(pDC->GetSafeHdc(), hrgnClip);
        OnDrawItem(pDC, i, rectItem, bIsPressed, m_nHighlightedItem == i);
        ::SelectClipRgn(pDC->GetSafeHdc(), NULL);
        ::DeleteObject(hrgnClip);

        if (rectItem.right > xMax)
            xMax = rectItem.right;
    }

    CRect rectRest;
    if (nCount == 0)
    {
        rectRest = rectClient;
    }
    else
    {
        // The last item's rectangle supplies top and bottom only. The left edge is the largest
        // right edge seen, because the item with the last index need not be the rightmost once
        // columns are reordered.
        rectRest = rectItem;
        rectRest.left = xMax;
    }
    rectRest.right = rectClient.right + 1;
    OnDrawItem(pDC, -1, rectRest, FALSE, FALSE);

    ::SelectObject(pDC->GetSafeHdc(), hfontOld);
}

int CRAZPHeaderCtrl::ItemFromPoint(CPoint point) const
{
    const int nItems = (int)::SendMessage(m_hWnd, HDM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < nItems; i++)
    {
        CRect rect;
        // Zero-width (hidden) columns are skipped. PtInRect leaves out the right edge, so a point
        // on the border of two columns belongs to the one on the right.
        if (::SendMessage(m_hWnd, HDM_GETITEMRECT, i, (LPARAM)(LPRECT)rect) && rect.Width() > 0 &&
            rect.PtInRect(point))
            return i;
    }
    return -1;
}

BOOL CRAZPHeaderCtrl::IsOnDivider(CPoint point) const
{
    HDHITTESTINFO hit;
    memset(&hit, 0, sizeof(hit));
    hit.pt = point;
    ::SendMessage(m_hWnd, HDM_HITTEST, 0, (LPARAM)&hit);
    return (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0;
}

BOOL CRAZPHeaderCtrl::IsWithinDividerReach(CPoint point) const
{
    // As far as a window's sizing border reaches.
    const int nReach = ::GetSystemMetrics(SM_CXSIZEFRAME);
    const int nItems = (int)::SendMessage(m_hWnd, HDM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < nItems; i++)
    {
        CRect rect;
        // The range is half open around the column's right edge: with an edge at 100 and a reach
        // of 4, x from 96 to 103 counts. Only x is compared.
        if (::SendMessage(m_hWnd, HDM_GETITEMRECT, i, (LPARAM)(LPRECT)rect) &&
            point.x >= rect.right - nReach && point.x < rect.right + nReach)
            return TRUE;
    }
    return FALSE;
}

// Gives the control's own answer, except in the part of its divider zone beyond the reach of the
// line. There the item under the point is reported as HHT_ONHEADER, or -1 with HHT_NOWHERE, so
// highlight and pressed look agree with where a press would go.
int CRAZPHeaderCtrl::HitTestPoint(CPoint point, UINT& nFlags) const
{
    HDHITTESTINFO hit;
    memset(&hit, 0, sizeof(hit));
    hit.pt = point;
    const int iHit = (int)::SendMessage(m_hWnd, HDM_HITTEST, 0, (LPARAM)&hit);
    nFlags = hit.flags;
    if ((hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) == 0 || IsWithinDividerReach(point))
        return iHit;
    const int iItem = ItemFromPoint(point);
    nFlags = iItem >= 0 ? HHT_ONHEADER : HHT_NOWHERE;
    return iItem;
}

// Succeeds only if the control itself reports the item's middle as that item's face; in a very
// narrow column the middle may still fall in a divider zone. On FALSE the members are left as they
// were.
BOOL CRAZPHeaderCtrl::TakePressForItem(int iItem)
{
    CRect rect;
    if (iItem < 0 || !::SendMessage(m_hWnd, HDM_GETITEMRECT, iItem, (LPARAM)(LPRECT)rect))
        return FALSE;
    const CPoint ptMiddle = rect.CenterPoint();
    HDHITTESTINFO hit;
    memset(&hit, 0, sizeof(hit));
    hit.pt = ptMiddle;
    if ((int)::SendMessage(m_hWnd, HDM_HITTEST, 0, (LPARAM)&hit) != iItem || (hit.flags & HHT_ONHEADER) == 0)
        return FALSE;
    m_iItemInsteadOfDivider = iItem;
    m_ptItemMiddle = ptMiddle;
    return TRUE;
}

LRESULT CRAZPHeaderCtrl::PassMouse(UINT nMsg, UINT nFlags, CPoint point)
{
    // For a taken item spanning 100..200, points 103 and 197 are both sent as the middle, 150. A
    // point outside the item goes through unchanged, so a release elsewhere is not turned into a
    // click on it.
    if (m_iItemInsteadOfDivider >= 0 && ItemFromPoint(point) == m_iItemInsteadOfDivider)
        point = m_ptItemMiddle;
    return DefWindowProc(nMsg, nFlags, MAKELPARAM((WORD)(short)point.x, (WORD)(short)point.y));
}

void CRAZPHeaderCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bIsMousePressed = TRUE;
    m_iItemInsteadOfDivider = -1;
    m_bItemPressHeld = FALSE;
    const BOOL bOnDivider = IsOnDivider(point);
    if (bOnDivider && !IsWithinDividerReach(point))
    {
        // Beyond the reach of the divider's line: the item's press, or
        // nobody's outside the items.
        if (!TakePressForItem(ItemFromPoint(point)))
            return;
        m_bItemPressHeld = TRUE;
        PassMouse(WM_LBUTTONDOWN, nFlags, point);  // last act
        return;
    }
    // The press on a divider asks the parent whether the column may be
    // resized (HDN_BEGINTRACK); its handler may destroy the header.
    CRAZPSenderGuard guard(this);
    // Default runs the control's own handling with the original message. When the guard reports
    // the header gone, no member may be touched.
    if (!RAZPNotify(guard, [&] { Default(); }))
        return;
    // The control captures the mouse when it starts dragging a divider, so a divider press that
    // leaves no capture here was refused.
    if (!bOnDivider || ::GetCapture() == m_hWnd)
        return;  // an item's press, or a divider being dragged

    // Refused: the press is the item's under the point.
    if (!TakePressForItem(ItemFromPoint(point)))
        return;
    m_bItemPressHeld = TRUE;
    PassMouse(WM_LBUTTONDOWN, nFlags, point);  // last act
}

void CRAZPHeaderCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bIsMousePressed = FALSE;
    if (!m_bItemPressHeld)
    {
        Default();  // last act
        return;
    }
    // The item's click notice may destroy the header: the item is kept for
    // a double click before it is sent.
    m_bItemPressHeld = FALSE;
    PassMouse(WM_LBUTTONUP, nFlags, point);  // last act
}

void CRAZPHeaderCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The second click of a double click on such a press is the item's too
    // (not the divider's, whose double click sizes the column to fit), and
    // so is one beyond the reach of a divider's line.
    if (IsOnDivider(point))
    {
        const int iItem = ItemFromPoint(point);
        if (m_iItemInsteadOfDivider >= 0 && iItem == m_iItemInsteadOfDivider)
        {
            PassMouse(WM_LBUTTONDBLCLK, nFlags, point);  // last act
            return;
        }
        // This double click doesn't continue an earlier taken press, so the old item is dropped
        // before a new one may be taken. Within the line's reach, control falls through to Default
        // and the divider keeps its double click.
        m_iItemInsteadOfDivider = -1;
        if (!IsWithinDividerReach(point))
        {
            if (TakePressForItem(iItem))
                PassMouse(WM_LBUTTONDBLCLK, nFlags, point);  // last act
            return;
        }
    }
    m_iItemInsteadOfDivider = -1;
    Default();
}

void CRAZPHeaderCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // The highlight stays frozen while the left button is down.
    if ((nFlags & MK_LBUTTON) == 0)
    {
        UINT nHit = 0;
        int nPrevHighlightedItem = m_nHighlightedItem;
        int iHit = HitTestPoint(point, nHit);
        m_nHighlightedItem = (nHit & HHT_ONHEADER) ? iHit : -1;

        if (!m_bTracked)
        {
            // TME_LEAVE tracking ends once WM_MOUSELEAVE is posted; OnMouseLeave clears the flag
            // so that the next move requests it again.
            m_bTracked = TRUE;
            TRACKMOUSEEVENT trackmouseevent;
            trackmouseevent.cbSize = sizeof(trackmouseevent);
            trackmouseevent.dwFlags = TME_LEAVE;
            trackmouseevent.hwndTrack = GetSafeHwnd();
            trackmouseevent.dwHoverTime = HOVER_DEFAULT;
            RAZPTrackMouseLeave(&trackmouseevent);
        }

        if (nPrevHighlightedItem != m_nHighlightedItem)
            RedrawNow();
    }
    if (m_bItemPressHeld)
        PassMouse(WM_MOUSEMOVE, nFlags, point);
    else
        Default();
}

LRESULT CRAZPHeaderCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    if (m_nHighlightedItem >= 0)
    {
        m_nHighlightedItem = -1;
        RedrawNow();
    }
    return 0;
}

void CRAZPHeaderCtrl::OnCancelMode()
{
    // Ends the taken press before the control cancels its own tracking, so later mouse messages go
    // through Default with their real points.
    m_bItemPressHeld = FALSE;
    m_iItemInsteadOfDivider = -1;
    Default();
    if (m_nHighlightedItem >= 0)
    {
        m_nHighlightedItem = -1;
        RedrawNow();
    }
}

BOOL CRAZPHeaderCtrl::OnSetCursor(CWnd* /*pWnd*/, UINT nHitTest, UINT /*message*/)
{
    // The system shows the sizing cursor over its whole divider zone; a
    // press beyond the reach of the line is the item's, and so is the cursor.
    // present state: the cursor's shape is for where it is now
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // During capture the cursor is left to the control, so a divider drag keeps its sizing cursor
    // even when the mouse strays from the line.
    if (nHitTest == HTCLIENT && ::GetCapture() != m_hWnd && IsOnDivider(point) && !IsWithinDividerReach(point))
    {
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        return TRUE;
    }
    return (BOOL)Default();
}

int CRAZPHeaderCtrl::OnCreate(LPCREATESTRUCT /*lpCreateStruct*/)
{
    if ((int)Default() == -1)
        return -1;
    CheckDialogParent();
    return 0;
}

LRESULT CRAZPHeaderCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The handle is stored without taking ownership, so the font must outlive its use here. NULL
    // brings back the fallback fonts of SelectFont.
    m_hFont = (HFONT)wParam;
    if (LOWORD(lParam) != 0)
    {
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

void CRAZPHeaderCtrl::PreSubclassWindow()
{
    // A header attached to an existing window, as with dialog controls, gets no WM_CREATE through
    // this class, so the parent check is needed here as well as in OnCreate.
    CheckDialogParent();
    CHeaderCtrl::PreSubclassWindow();
}
