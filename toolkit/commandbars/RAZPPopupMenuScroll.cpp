// Popup menu scrolling (scroll buttons, scroll bar, wheel), the opening
// animation and the refresh of the drop shadow.
#include "RAZPPopupMenu.h"

#include <algorithm>
using std::max;
using std::min;

#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPNotify.h"
#include "RAZPVisualManager.h"

#ifndef WS_EX_LAYOUTRTL
// Fallback for SDK headers that lack the constant; the mirrored-layout test in GetItemArea and
// CheckShadowFit needs it.
#define WS_EX_LAYOUTRTL 0x00400000L
#endif

// Milliseconds between two scroll timer ticks. One tick moves the items by one row, so resting on
// a scroll button scrolls about 12 rows a second.
static const int nScrollPeriod = 80;

// m_iOffset is the first visible row, so anything above 0 means rows are hidden above.
BOOL CRAZPPopupMenu::CanScrollUp() const
{
    CRAZPPopupMenuBar* pBar = ((CRAZPPopupMenu*)this)->GetMenuBar();
    return m_bScrollable && pBar != NULL && pBar->m_iOffset > 0;
}

// The answer rests on the item rectangles of the last layout and on m_nMenuBarHeight. AdjustScroll
// therefore stores the height and places the bar before it asks; calling this with a stale layout
// gives a stale answer.
BOOL CRAZPPopupMenu::CanScrollDown() const
{
    CRAZPPopupMenuBar* pBar = ((CRAZPPopupMenu*)this)->GetMenuBar();
    if (!m_bScrollable || pBar == NULL || pBar->GetSafeHwnd() == NULL || pBar->GetCount() == 0)
        return FALSE;
    CRAZPToolbarButton* pLast = pBar->GetButton(pBar->GetCount() - 1);
    return pLast->m_rect.bottom > m_nMenuBarHeight + pBar->GetRowHeight();
}

// Peels the parts that hold no items off the client area, from the outside in: shadow, border,
// logo strip, tear-off caption. With a client area of 200 x 300, a shadow of 4 and a border of 2,
// no logo and no caption, the result is left 2, top 2, right 194, bottom 294. In customize mode no
// shadow is taken off. The scroll buttons and the scroll bar are still inside the result;
// AdjustScroll and UpdateScrollBar take their share from it.
CRect CRAZPPopupMenu::GetItemArea() const
{
    CRect rect;
    GetClientRect(rect);
    if (!CRAZPToolBar::IsCustomizeMode() && m_iShadowSize > 0)
    {
        // A mirrored window counts client x from its right edge on the screen, so the strip at
        // client left is the one seen on the right.
        if (GetExStyle() & WS_EX_LAYOUTRTL)
            rect.left += m_iShadowSize;
        else
            rect.right -= m_iShadowSize;
        rect.bottom -= m_iShadowSize;
    }
    const int nBorder = GetBorderSize();
    rect.DeflateRect(nBorder, nBorder);
    if (m_iLogoWidth > 0)
    {
        switch (m_nLogoLocation)
        {
        case MENU_LOGO_LEFT:
            rect.left += m_iLogoWidth;
            break;
        case MENU_LOGO_RIGHT:
            rect.right -= m_iLogoWidth;
            break;
        case MENU_LOGO_TOP:
            rect.top += m_iLogoWidth;
            break;
        default:
            rect.bottom -= m_iLogoWidth;
            break;
        }
    }
    if (!m_rectTearOffCaption.IsRectEmpty())
        rect.top += m_rectTearOffCaption.Height();
    return rect;
}

// Puts the menu bar on a rectangle of the popup's client area with its items
// laid out: a bar given a new size lays them out itself (WM_SIZE). FALSE when
// the items' hooks closed the popup (the bar, a member, went with it).
static BOOL PlaceMenuBar(CRAZPPopupMenuBar* pBar, const CRect& rect, UINT nFlags)
{
    CRect rectOld;
    pBar->GetWindowRect(rectOld);
    CRAZPSenderGuard guard(pBar);
    if (!RAZPNotify(guard,
                    [&] { pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), nFlags); }))
        return FALSE;
    // rectOld is in screen coordinates and rect in client ones, so the sizes alone can be
    // compared. With an unchanged size no WM_SIZE arrives, and the items have to be laid out by
    // this call.
    return rectOld.Size() != rect.Size() || RAZPNotify(guard, [&] { pBar->AdjustLocations(); });
}

// Reserves room for the scroll buttons or the scroll bar, places the menu bar on what is left and
// lays out its items for the current m_iOffset. Callers that change the first visible row call
// this afterwards to make the change take effect. bForce places the bar anew even when it already
// stands in the right spot. Returns TRUE when a scroll button appeared, went or moved; FALSE when
// none did or when the layout had to be given up.
BOOL CRAZPPopupMenu::AdjustScroll(BOOL bForce)
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (GetSafeHwnd() == NULL || pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return FALSE;

    CRect rectArea = GetItemArea();
    CRect rectLaidOut;  // where the bar was placed and laid out by this call
    rectLaidOut.SetRectEmpty();
    // Kept for the comparison further down and to repaint the places the buttons leave.
    const CRect rectScrollUpOld = m_rectScrollUp;
    const CRect rectScrollDnOld = m_rectScrollDn;
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();

    if (m_bScrollable)
    {
        if (m_bShowScrollBar)
        {
            // The strip taken off here is the one UpdateScrollBar puts the scroll bar on; both
            // must use the same width.
            rectArea.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        }
        else
        {
            m_nMenuBarHeight = rectArea.Height();
            // The up button comes first because it moves the top of the area, and the test for the
            // down button must see the height that remains. With an area from 2 to 302 and a
            // button height of 12, the up button takes 2 to 14 and the items are measured against
            // 288 pixels.
            if (pBar->m_iOffset > 0)
            {
                m_rectScrollUp = rectArea;
                m_rectScrollUp.bottom = m_rectScrollUp.top + m_iScrollBtnHeight;
                rectArea.top = m_rectScrollUp.bottom;
            }
            // Whether the items reach below the visible area, measured with
            // the area as it is now.
            m_nMenuBarHeight = rectArea.Height();
            CRect rectBarOld;
            pBar->GetWindowRect(rectBarOld);
            ScreenToClient(rectBarOld);
            // CanScrollDown reads the item rectangles, which mean something here once the bar
            // stands on the measured area. A bar already at this top and height is not moved,
            // which saves a layout.
            if (rectBarOld.Height() != rectArea.Height() || rectBarOld.top != rectArea.top)
            {
                // Placed to be measured: an item under the cursor here may
                // lie under the scroll button once the bar is placed.
                const BOOL bClickOutsideItem = pBar->m_bIsClickOutsideItem;
                if (!PlaceMenuBar(pBar, rectArea, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW))
                    return FALSE;
                pBar->m_bIsClickOutsideItem = bClickOutsideItem;
                rectLaidOut = rectArea;
            }
            if (CanScrollDown())
            {
                // Continuing the example with a border of 2: the down button takes 290 to 302, and
                // the items end at 288, leaving a gap as wide as the border.
                m_rectScrollDn = rectArea;
                m_rectScrollDn.top = m_rectScrollDn.bottom - m_iScrollBtnHeight;
                rectArea.bottom = m_rectScrollDn.top - GetBorderSize();
            }
        }
    }
    else if (!m_bAnimationIsDone)
    {
        // The bar's new size lays the items out, whose hooks may close the popup.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] {
                pBar->SetWindowPos(NULL, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
            }))
            return FALSE;
        // A popup that does not scroll must not keep a running scroll timer. Setting the mode back
        // to 0 lets OnMouseMove start a new one later.
        KillTimer(idTimerScroll);
        m_iScrollMode = 0;
    }

    const BOOL bButtonsChanged = rectScrollUpOld != m_rectScrollUp || rectScrollDnOld != m_rectScrollDn;

    CRect rectBar;
    pBar->GetWindowRect(rectBar);
    ScreenToClient(rectBar);
    // Picks the cheapest way to the final layout. A bar just laid out on this very rectangle needs
    // nothing more; one that stood there before gets its items laid out again, for example for a
    // new first row; one that differs from the measured rectangle in its bottom edge alone is
    // resized with the items held; the rest is placed and laid out in full.
    if (rectBar == rectArea && rectBar == rectLaidOut)
    {
        m_nMenuBarHeight = rectArea.Height();  // laid out there just now
    }
    else if (rectBar == rectArea && !bForce && !bButtonsChanged)
    {
        // An item's hooks may close the popup: nothing changed then.
        CRAZPSenderGuard guard(this);
        guard.Watch(pBar);
        if (!RAZPNotify(guard, [&] { pBar->AdjustLocations(); }))
            return FALSE;
    }
    else if (!rectLaidOut.IsRectEmpty() && rectArea.left == rectLaidOut.left && rectArea.top == rectLaidOut.top &&
             rectArea.right == rectLaidOut.right && !pBar->m_bPaletteMode)
    {
        // Laid out just now at this width: the items keep their places
        // whatever the height (the scroll button only shortens the bar).
        pBar->m_bLayoutHeld = TRUE;
        pBar->SetWindowPos(NULL, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        // Cleared right after the resize, since later size changes must lay the items out again.
        pBar->m_bLayoutHeld = FALSE;
        m_nMenuBarHeight = rectArea.Height();
    }
    else
    {
        if (!PlaceMenuBar(pBar, rectArea, SWP_NOZORDER | SWP_NOACTIVATE))
            return FALSE;
        m_nMenuBarHeight = rectArea.Height();
    }
    // Done after the last placement, as the item under the cursor is not settled before.
    pBar->NoteItemUnderCursor();
    CRect rectClient;
    GetClientRect(rectClient);
    // OnSize compares this with the reported size to skip a second layout while the popup is being
    // created.
    m_sizeLaidOut = rectClient.Size();

    if (bButtonsChanged)
    {
        // Both the old and the new places are repainted, since a button may have gone as well as
        // come. An empty rectangle invalidates nothing.
        InvalidateRect(rectScrollUpOld);
        InvalidateRect(rectScrollDnOld);
        InvalidateRect(m_rectScrollUp);
        InvalidateRect(m_rectScrollDn);
        UpdateWindow();
    }
    return bButtonsChanged;
}

// Creates the scroll bar on first need, moves it afterwards, and sets its range in rows rather
// than pixels. With 30 buttons, a row height of 20 and an area 400 high, nMax is (600 - 400) / 20
// + 1 = 11 and a page is 20 rows. With 10 buttons nMax is -9: the range becomes 0 to 0 and both
// arrows are disabled.
void CRAZPPopupMenu::UpdateScrollBar()
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (!m_bShowScrollBar || !m_bScrollable || pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;

    CRect rectArea = GetItemArea();
    CRect rectScroll = rectArea;
    rectScroll.left = rectScroll.right - ::GetSystemMetrics(SM_CXVSCROLL);

    if (m_wndScrollBarVert.GetSafeHwnd() == NULL)
        m_wndScrollBarVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectScroll, this, 2);
    else
        m_wndScrollBarVert.SetWindowPos(NULL, rectScroll.left, rectScroll.top, rectScroll.Width(),
                                        rectScroll.Height(), SWP_NOZORDER | SWP_NOACTIVATE);

    // At least 1, because the height is a divisor below.
    const int nRowHeight = max(1, pBar->GetRowHeight());
    const int nVisible = rectArea.Height();
    const int nMax = (nRowHeight * pBar->GetCount() - nVisible) / nRowHeight + 1;

    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = max(0, nMax);
    // With a page of 1 the thumb can reach nMax itself; a larger page would make Windows stop the
    // thumb earlier.
    si.nPage = 1;
    si.nPos = pBar->m_iOffset;
    m_wndScrollBarVert.SetScrollInfo(&si, TRUE);
    // OnVScroll moves by this many rows for a click beside the thumb.
    pBar->m_nPageRows = nVisible / nRowHeight;
    m_wndScrollBarVert.EnableScrollBar(nMax < 1 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
}

void CRAZPPopupMenu::OnSize(UINT nType, int cx, int cy)
{
    // Calls CWnd directly, which leaves out the layout pass CFrameWnd makes in its own OnSize; the
    // bar is placed by AdjustScroll instead.
    CWnd::OnSize(nType, cx, cy);
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    // Some systems report the size once more when the creation ends: the bar
    // stands placed for it already.
    const BOOL bPlaced = m_bCreating && m_sizeLaidOut == CSize(cx, cy);
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL && !bPlaced)
    {
        AdjustScroll();
        UpdateScrollBar();
    }
    // The logo's place depends on the client size, so the whole area is repainted, not just the
    // part that was uncovered.
    if (m_iLogoWidth > 0)
        Invalidate();
}

void CRAZPPopupMenu::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Messages that do not come from the popup's own scroll bar go to the base class.
    if (pScrollBar == NULL || pScrollBar->GetSafeHwnd() != m_wndScrollBarVert.GetSafeHwnd())
    {
        CMiniFrameWnd::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // SB_ENDSCROLL lies above SB_BOTTOM and moves nothing.
    if (nSBCode > SB_BOTTOM)
        return;
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == NULL)
        return;

    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    m_wndScrollBarVert.GetScrollInfo(&si);

    int iRow = pBar->m_iOffset;
    const int nPage = max(1, pBar->m_nPageRows);
    switch (nSBCode)
    {
    case SB_LINEUP: iRow--; break;
    case SB_LINEDOWN: iRow++; break;
    case SB_PAGEUP: iRow -= nPage; break;
    case SB_PAGEDOWN: iRow += nPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: iRow = (int)nPos; break;
    case SB_TOP: iRow = 0; break;
    case SB_BOTTOM: iRow = si.nMax; break;
    default: break;
    }
    // Keeps the row within the range UpdateScrollBar set. With nMax 11, a page of 20 down from row
    // 3 gives 23 and ends at 11; a line up from row 0 gives -1 and ends at 0.
    iRow = max(0, min(iRow, si.nMax));
    pBar->SetFirstVisibleRow(iRow);
    // Windows does not keep the thumb where it was dragged; the owner has to set the position.
    m_wndScrollBarVert.SetScrollPos(iRow);
    // Lays the items out for the new first row. When the bar keeps its place this moves them
    // without repainting, hence the Invalidate that follows.
    AdjustScroll();
    pBar->Invalidate();
}

// Scrolls one row for each full wheel notch: a delta of -240 makes two steps down. Returns TRUE on
// all paths, so the message counts as handled even when this popup is not the active one or cannot
// scroll.
BOOL CRAZPPopupMenu::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (g_pActivePopupMenu != this || !m_bScrollable)
        return TRUE;
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == NULL)
        return TRUE;

    const int nSteps = abs(zDelta) / WHEEL_DELTA;
    for (int i = 0; i < nSteps; i++)
    {
        if (zDelta > 0)
        {
            if (!CanScrollUp())
                break;
            pBar->SetFirstVisibleRow(pBar->m_iOffset - 1);
        }
        else
        {
            if (!CanScrollDown())
                break;
            pBar->SetFirstVisibleRow(pBar->m_iOffset + 1);
        }
        // Needed inside the loop: the tests of the next step read the item rectangles and the
        // visible height this call brings up to date.
        AdjustScroll();
    }
    if (m_bShowScrollBar && m_wndScrollBarVert.GetSafeHwnd() != NULL)
        m_wndScrollBarVert.SetScrollPos(pBar->m_iOffset);
    pBar->Invalidate();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Mouse on the popup's own area: scroll buttons and the tear-off caption
// ---------------------------------------------------------------------------

void CRAZPPopupMenu::OnMouseMove(UINT nFlags, CPoint point)
{
    // While the tear-off caption is held, a move inside it does nothing, and the first move
    // outside it tears the menu off. The capture and the flag are given up before TearOff runs, so
    // the drag cannot trigger it a second time.
    if (m_bTearOffTracking)
    {
        if (!m_rectTearOffCaption.PtInRect(point))
        {
            ReleaseCapture();
            m_bTearOffTracking = FALSE;
            TearOff(point);
        }
        return;
    }

    // m_iScrollMode is -1 while scrolling up, 1 while scrolling down and 0 when idle. The timer is
    // started from idle alone, so further moves over the button do not restart its period; OnTimer
    // sets the mode back to 0.
    if (m_bScrollable && m_iScrollMode == 0)
    {
        int iMode = 0;
        if (m_rectScrollUp.PtInRect(point) && CanScrollUp())
            iMode = -1;
        else if (m_rectScrollDn.PtInRect(point) && CanScrollDown())
            iMode = 1;
        if (iMode != 0)
        {
            m_iScrollMode = iMode;
            InvalidateRect(iMode < 0 ? m_rectScrollUp : m_rectScrollDn);
            SetTimer(idTimerScroll, nScrollPeriod, NULL);
        }
    }
    CMiniFrameWnd::OnMouseMove(nFlags, point);
}

void CRAZPPopupMenu::OnLButtonDown(UINT, CPoint point)
{
    if (!m_rectTearOffCaption.IsRectEmpty() && m_rectTearOffCaption.PtInRect(point) &&
        !CRAZPToolBar::IsCustomizeMode())
    {
        m_bIsTearOffCaptionActive = TRUE;
        InvalidateRect(m_rectTearOffCaption);
        m_bTearOffTracking = TRUE;
        // Without the capture the move that leaves the caption for another window would not
        // arrive, and OnMouseMove could not see that the pointer left.
        SetCapture();
        return;
    }
    Default();
}

void CRAZPPopupMenu::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Released before the pointer left the caption: nothing is torn off, and the caption loses its
    // pressed look.
    if (m_bTearOffTracking)
    {
        m_bTearOffTracking = FALSE;
        ReleaseCapture();
        m_bIsTearOffCaptionActive = FALSE;
        InvalidateRect(m_rectTearOffCaption);
        return;
    }
    CMiniFrameWnd::OnLButtonUp(nFlags, point);
}

// ---------------------------------------------------------------------------
// Timers: animation and scrolling
// ---------------------------------------------------------------------------

void CRAZPPopupMenu::OnTimer(UINT_PTR nIDEvent)
{
    // Serves both timers. Without a bar window neither has work left, so whichever one fired is
    // stopped.
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
    {
        KillTimer(nIDEvent);
        return;
    }

    if (nIDEvent == idTimerAnimation)
    {
        // A tick that arrives when the animation is already over has only the timer to stop.
        if (m_bAnimationIsDone)
        {
            KillTimer(idTimerAnimation);
            return;
        }
        const clock_t nNow = clock();
        const double dElapsedMs = (double)(nNow - g_nLastAnimTime) * 1000.0 / CLOCKS_PER_SEC;
        // The number of steps follows the time that really passed, so late ticks catch up. With a
        // speed of 30 ms per step, 45 ms give 1.5 + 0.5 = 2 steps. At least one step is made, so
        // the animation moves on with every tick.
        const int nSteps = max(1, (int)(dElapsedMs / max(1, g_nAnimationSpeed) + 0.5));

        const CSize sizeFinal = m_FinalSize;
        BOOL bDone = FALSE;
        switch (GetAnimationType())
        {
        case 1:
            m_AnimSize.cx += nSteps * max(1, pBar->GetColumnWidth());
            m_AnimSize.cy += nSteps * max(1, pBar->GetRowHeight());
            // m_AnimSize counts the shadow and m_FinalSize does not, so the shadow is taken off
            // before comparing. Growing both ways ends as soon as either side is full: with a
            // final size of 200 x 300 and a shadow of 4, at a width of 204 or a height of 304.
            bDone = m_AnimSize.cy - m_iShadowSize >= sizeFinal.cy ||
                    m_AnimSize.cx - m_iShadowSize >= sizeFinal.cx;
            break;
        case 2:
            m_AnimSize.cy += nSteps * max(1, pBar->GetRowHeight());
            bDone = m_AnimSize.cy - m_iShadowSize >= sizeFinal.cy;
            break;
        case 3:
            // The weight of the blend stays within 0 to 100.
            m_iFadePercent = min(100, m_iFadePercent + 10 * nSteps);
            bDone = m_iFadePercent >= 100;
            break;
        default:
            bDone = TRUE;
            break;
        }

        if (bDone)
        {
            m_AnimSize = m_FinalSize + CSize(m_iShadowSize, m_iShadowSize);
            KillTimer(idTimerAnimation);
            // Shows the bar window without moving it. Until here the frames carried a picture of
            // the bar, painted by CreateAnimationImages.
            pBar->SetWindowPos(NULL, 0, 0, 0, 0,
                               SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                                   SWP_NOACTIVATE);
            m_bAnimationIsDone = TRUE;
            ReleaseAnimationImages();
            // The last frame is replaced by the popup's own painting.
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        else
        {
            // The frame is painted at once instead of waiting for the next paint message.
            Invalidate();
            UpdateWindow();
        }
        // The next tick measures its elapsed time from here.
        g_nLastAnimTime = nNow;
        return;
    }

    if (nIDEvent == idTimerScroll)
    {
        // The submenus that close tell the frame, whose handler may close this popup.
        CRAZPSenderGuard guard(this);
        guard.Watch(pBar);
        // The rows are about to move, so a submenu waiting to close or still open would end up
        // beside the wrong item. Both are closed first.
        if (!RAZPNotify(guard, [&] { pBar->CloseDelayedSubMenu(); }))
            return;
        CRAZPToolbarMenuButton* pOpen = pBar->GetDroppedDownMenu();
        if (pOpen != NULL && !RAZPNotify(guard, [&] { pOpen->OnCancelMode(); }))
            return;

        CPoint pt;
        // present state: the scrolling goes on while the mouse rests on the
        // scroll button.
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);

        BOOL bGoOn = FALSE;
        // Scrolls one row if the cursor still rests on the button and rows remain in that
        // direction. Going from row 1 to row 0, AdjustScroll removes the up button, so the next
        // tick finds nothing under the cursor and stops the timer.
        if (m_iScrollMode < 0 && m_rectScrollUp.PtInRect(pt) && CanScrollUp())
        {
            pBar->SetFirstVisibleRow(pBar->m_iOffset - 1);
            AdjustScroll();
            bGoOn = TRUE;
        }
        else if (m_iScrollMode > 0 && m_rectScrollDn.PtInRect(pt) && CanScrollDown())
        {
            pBar->SetFirstVisibleRow(pBar->m_iOffset + 1);
            AdjustScroll();
            bGoOn = TRUE;
        }
        if (bGoOn)
        {
            pBar->Invalidate();
            pBar->UpdateWindow();
        }
        else
        {
            KillTimer(idTimerScroll);
            // Back to idle, so that the next move onto a scroll button can start the timer again.
            m_iScrollMode = 0;
            InvalidateRect(m_rectScrollUp);
            InvalidateRect(m_rectScrollDn);
        }
    }
}

// ---------------------------------------------------------------------------
// Animation frames
// ---------------------------------------------------------------------------

static HBITMAP RAZPCreateDib32(CDC* pDC, int cx, int cy, COLORREF** ppBits)
{
    BITMAPINFO bmi;
    memset(&bmi, 0, sizeof(bmi));
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A positive height stores the rows bottom up. The three fade images are all made here, so the
    // same index means the same pixel in each of them.
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = NULL;
    HBITMAP hbmp = ::CreateDIBSection(pDC->GetSafeHdc(), &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    *ppBits = (COLORREF*)pBits;
    return hbmp;
}

void CRAZPPopupMenu::ReleaseAnimationImages()
{
    if (m_bmpScreenSrc.GetSafeHandle() != NULL)
        m_bmpScreenSrc.DeleteObject();
    if (m_bmpScreenDst.GetSafeHandle() != NULL)
        m_bmpScreenDst.DeleteObject();
    if (m_bmpScreenTmp.GetSafeHandle() != NULL)
        m_bmpScreenTmp.DeleteObject();
    // The pixel memory belongs to the bitmaps deleted above, so these pointers must go with them.
    m_cFadeSrcBits = m_cFadeDstBits = m_cFadeTmpBits = NULL;
}

// Prepares the pictures the frames are cut or mixed from: the screen beneath, the finished menu,
// and a work image for the blend. When it fails, m_bmpScreenDst stays without a handle, which
// DrawAnimationFrame tests.
void CRAZPPopupMenu::CreateAnimationImages(CDC* pDC)
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    CRect rectClient;
    GetClientRect(rectClient);
    const int cx = rectClient.Width();
    const int cy = rectClient.Height();
    if (cx <= 0 || cy <= 0)
        return;

    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC))
        return;

    // The blend needs direct access to 32-bit pixels. At 8 bits per pixel or less just the menu
    // picture is made, which is enough for the growing animations.
    if (g_razpGlobalData.nBitsPerPixel > 8)
    {
        HBITMAP hSrc = RAZPCreateDib32(pDC, cx, cy, &m_cFadeSrcBits);
        HBITMAP hDst = RAZPCreateDib32(pDC, cx, cy, &m_cFadeDstBits);
        HBITMAP hTmp = RAZPCreateDib32(pDC, cx, cy, &m_cFadeTmpBits);
        if (hSrc == NULL || hDst == NULL || hTmp == NULL)
        {
            // The handles are not attached to the members yet, so those that were created have to
            // be deleted here. The fade then has either all three images or none.
            if (hSrc) ::DeleteObject(hSrc);
            if (hDst) ::DeleteObject(hDst);
            if (hTmp) ::DeleteObject(hTmp);
            m_cFadeSrcBits = m_cFadeDstBits = m_cFadeTmpBits = NULL;
            return;
        }
        m_bmpScreenSrc.Attach(hSrc);
        m_bmpScreenDst.Attach(hDst);
        m_bmpScreenTmp.Attach(hTmp);

        // The screen under the menu, as it was before the window showed.
        CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenSrc);
        if (m_bmpUnder.GetSafeHandle() != NULL)
        {
            CDC dcUnder;
            dcUnder.CreateCompatibleDC(pDC);
            CBitmap* pOldUnder = dcUnder.SelectObject(&m_bmpUnder);
            dcMem.BitBlt(0, 0, cx, cy, &dcUnder, 0, 0, SRCCOPY);
            dcUnder.SelectObject(pOldUnder);
        }
        else
        {
            CRect rectWindow;
            GetWindowRect(rectWindow);
            CopyScreenArea(&dcMem, CRect(rectWindow.TopLeft(), CSize(cx, cy)), CPoint(0, 0));
        }
        dcMem.SelectObject(&m_bmpScreenDst);
        dcMem.BitBlt(0, 0, cx, cy, NULL, 0, 0, SRCCOPY);
        CDC dcSrc;
        dcSrc.CreateCompatibleDC(pDC);
        CBitmap* pOldSrc = dcSrc.SelectObject(&m_bmpScreenSrc);
        // The menu picture starts as a copy of the screen, so whatever the painting below leaves
        // untouched shows what lay beneath.
        dcMem.BitBlt(0, 0, cx, cy, &dcSrc, 0, 0, SRCCOPY);
        dcSrc.SelectObject(pOldSrc);
        dcMem.SelectObject(pOld);
    }
    else
    {
        if (!m_bmpScreenDst.CreateCompatibleBitmap(pDC, cx, cy))
            return;
    }

    // The menu as it will look when shown.
    CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenDst);
    DoPaint(&dcMem);
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
    {
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        ScreenToClient(rectBar);
        // The bar paints in its own client coordinates; moving the origin puts its picture where
        // the bar stands in the popup.
        const CPoint ptOrg = dcMem.SetViewportOrg(rectBar.TopLeft());
        CRgn rgn;
        rgn.CreateRectRgn(rectBar.left, rectBar.top, rectBar.right, rectBar.bottom);
        // A clip region is taken in device units and does not follow the viewport origin, so it is
        // built from rectBar in the popup's coordinates. It keeps the bar's painting off the
        // border and the shadow.
        dcMem.SelectClipRgn(&rgn);
        CRect rectBarClient;
        pBar->GetClientRect(rectBarClient);
        CRAZPVisualManager::GetInstance()->FillBarBackground(&dcMem, pBar, rectBarClient, rectBarClient);
        pBar->DoPaint(&dcMem);
        dcMem.SelectClipRgn(NULL);
        dcMem.SetViewportOrg(ptOrg);
    }
    // A bitmap still selected into a device context cannot be deleted, which
    // ReleaseAnimationImages does later.
    dcMem.SelectObject(pOld);
    m_bShown = FALSE;  // the window itself has not shown the menu yet
}

void CRAZPPopupMenu::DrawAnimationFrame(CDC* pDC)
{
    // The images are made with the first frame and kept until the last one.
    if (m_bmpScreenDst.GetSafeHandle() == NULL)
        CreateAnimationImages(pDC);
    if (m_bmpScreenDst.GetSafeHandle() == NULL)
        return;  // no image: the frame stays undrawn, the timer still ends

    CRect rectClient;
    GetClientRect(rectClient);
    const int cx = rectClient.Width();
    const int cy = rectClient.Height();

    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(pDC))
        return;

    if (GetAnimationType() == 3)
    {
        if (m_cFadeSrcBits == NULL || m_cFadeDstBits == NULL || m_cFadeTmpBits == NULL)
            return;
        // Falls from 100 to 0 as the fade goes on: at a fade of 30 percent the weight is 70.
        const int nWeight = max(0, min(100, 100 - m_iFadePercent));
        const int nPixels = cx * cy;
        for (int i = 0; i < nPixels; i++)
        {
            // DIB pixels are BGR: mix them as colours.
            const COLORREF clrSrc = m_cFadeSrcBits[i];
            const COLORREF clrDst = m_cFadeDstBits[i];
            m_cFadeTmpBits[i] = CRAZPDrawManager::MixColors(clrSrc, clrDst, nWeight);
        }
        CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenTmp);
        pDC->BitBlt(0, 0, cx, cy, &dcMem, 0, 0, SRCCOPY);
        dcMem.SelectObject(pOld);
        return;
    }

    const int cxShow = min(cx, (int)m_AnimSize.cx);
    const int cyShow = min(cy, (int)m_AnimSize.cy);
    // The part shown hangs on the edge the menu grows from. Growing left with a width of 200 and
    // 50 shown, the copy starts at 150. Source and target use the same point, so the picture is
    // uncovered in place rather than slid in.
    const int xSrc = m_bGrowRight ? 0 : cx - cxShow;
    const int ySrc = m_bGrowDown ? 0 : cy - cyShow;
    CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenDst);
    pDC->BitBlt(xSrc, ySrc, cxShow, cyShow, &dcMem, xSrc, ySrc, SRCCOPY);
    dcMem.SelectObject(pOld);
}

// ---------------------------------------------------------------------------
// Shadow
// ---------------------------------------------------------------------------

void CRAZPPopupMenu::UpdateShadow(LPRECT lprectScreen)
{
    // Renews the shadow after the window beneath has changed: the popup shrinks by its shadow, the
    // owner repaints the strips set free, the screen is captured again and the popup grows back.
    // lprectScreen is the changed area in screen coordinates; NULL refreshes without that test.
    if (m_iShadowSize <= 0 || GetSafeHwnd() == NULL)
        return;
    CWnd* pWndTop = GetOwnerFrame();
    if (pWndTop == NULL)
        pWndTop = GetOwner();
    if (pWndTop == NULL || pWndTop->GetSafeHwnd() == NULL)
        return;

    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectRight(rectWindow.right - m_iShadowSize - 1, rectWindow.top, rectWindow.right,
                    rectWindow.bottom);
    CRect rectBottom(rectWindow.left, rectWindow.bottom - m_iShadowSize - 1, rectWindow.right,
                     rectWindow.bottom);

    // A change that touches neither shadow strip leaves the shadow as it is.
    if (lprectScreen != NULL)
    {
        CRect rectTest1, rectTest2;
        if (!rectTest1.IntersectRect(rectRight, lprectScreen) &&
            !rectTest2.IntersectRect(rectBottom, lprectScreen))
            return;
    }
    if (!g_bShadowOutsideTopLevel)
    {
        CRect rectTop;
        pWndTop->GetWindowRect(rectTop);
        CRect rectInter;
        rectInter.IntersectRect(rectTop, rectWindow);
        // With shadows confined to the top-level window, a popup that reaches outside it is left
        // alone.
        if (rectInter != rectWindow)
            return;
    }

    const int nDepth = m_iShadowSize;
    // While this is 0, GetItemArea and the painting treat the popup as having no shadow, which
    // matches its reduced size. The old value is kept in nDepth and put back before the window
    // grows again.
    m_iShadowSize = 0;
    if (m_bmpShadowRight.GetSafeHandle() != NULL)
        m_bmpShadowRight.DeleteObject();
    if (m_bmpShadowBottom.GetSafeHandle() != NULL)
        m_bmpShadowBottom.DeleteObject();

    SetWindowPos(NULL, 0, 0, rectWindow.Width() - nDepth, rectWindow.Height() - nDepth,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
    CRect rectRightClient = rectRight, rectBottomClient = rectBottom;
    pWndTop->ScreenToClient(rectRightClient);
    pWndTop->ScreenToClient(rectBottomClient);
    // RDW_UPDATENOW makes the owner paint before the call returns. The capture below reads the
    // screen, so a delayed repaint would leave the old shadow in the new picture.
    pWndTop->RedrawWindow(rectRightClient, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pWndTop->RedrawWindow(rectBottomClient, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    // Must come after the owner's repaint and before the popup covers the strips again.
    CaptureScreenUnder(&rectWindow);
    m_iShadowSize = nDepth;
    SetWindowPos(NULL, 0, 0, rectWindow.Width(), rectWindow.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Walks from the innermost open popup up through its parents and stops at the first one whose
// window is gone.
void CRAZPPopupMenu::UpdateAllShadows(LPRECT lprectScreen)
{
    for (CRAZPPopupMenu* pPopup = g_pActivePopupMenu; pPopup != NULL;
         pPopup = pPopup->GetParentPopupMenu())
    {
        if (pPopup->GetSafeHwnd() == NULL || !::IsWindow(pPopup->m_hWnd))
            break;
        pPopup->UpdateShadow(lprectScreen);
    }
}

// Answers whether the popup may keep its shadow. FALSE means that the popup reaches outside its
// owner frame and the shadow has been given up: m_iShadowSize is then 0, so later UpdateShadow
// calls return at once.
BOOL CRAZPPopupMenu::CheckShadowFit(BOOL bKeepSize)
{
    if (m_iShadowSize <= 0 || GetSafeHwnd() == NULL)
        return TRUE;

    CWnd* pWndTop = GetOwnerFrame();
    if (pWndTop == NULL || pWndTop->GetSafeHwnd() == NULL)
        return TRUE;

    if (!g_bShadowOutsideTopLevel)
    {
        CRect rectTop;
        pWndTop->GetWindowRect(rectTop);
        CRect rectWindow;
        GetWindowRect(rectWindow);
        if (GetExStyle() & WS_EX_LAYOUTRTL)
            rectWindow.OffsetRect(-m_iShadowSize, 0);
        CRect rectInter;
        rectInter.IntersectRect(rectTop, rectWindow);
        if (rectInter != rectWindow)
        {
            m_iShadowSize = 0;
            // m_FinalSize does not count the shadow, so this cuts the strips off. With bKeepSize
            // the window keeps its size and the caller has to deal with it.
            if (!bKeepSize)
                SetWindowPos(NULL, 0, 0, m_FinalSize.cx, m_FinalSize.cy,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return FALSE;
        }
    }
    // Lets the frame finish its pending painting, so that the screen around the popup is up to
    // date.
    pWndTop->UpdateWindow();
    return TRUE;
}
