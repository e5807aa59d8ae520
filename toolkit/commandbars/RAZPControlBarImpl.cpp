// Non-client area of a toolbar window: borders and gripper.
#include "RAZPControlBarImpl.h"
#include "RAZPToolBar.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include <algorithm>

// Reserves and paints the frame around a toolbar's client area. CalcNcSize shrinks the client area
// by the border offsets, GetGripperRect takes the gripper from the strip this leaves, and
// DrawNcArea paints border, background and gripper through the visual manager. Style, direction
// and rectangles are read from the bar on each call, so the pointer to the bar is the only state.
CRAZPControlBarImpl::CRAZPControlBarImpl(CRAZPToolBar* pBar) : m_pBar(pBar) {}

CRAZPControlBarImpl::~CRAZPControlBarImpl() {}

void CRAZPControlBarImpl::CalcNcSize(NCCALCSIZE_PARAMS* lpncsp)
{
    // Adjusting an empty rectangle leaves the bare offsets in its four fields. If they came out as
    // 10, 2, -2, -2, a window spanning 0 to 200 would get a client area from 10 to 198.
    CRect rect;
    rect.SetRectEmpty();
    m_pBar->AdjustRectForBorders(rect, m_pBar->IsHorizontal());
    const DWORD dwStyle = m_pBar->GetBarStyle();
    // The shift changes the left and right offsets alike, so the client area moves by 7 and keeps
    // its width.
    if (m_pBar->IsHorizontal() && (m_pBar->GetExStyle() & WS_EX_LAYOUTRTL) &&
        (dwStyle & CBRS_GRIPPER) && !(dwStyle & CBRS_FLOATING))
        rect.OffsetRect(-7, 0);
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += rect.top;
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
}

void CRAZPControlBarImpl::GetGripperRect(CRect& rectGripper, BOOL bClientCoord)
{
    rectGripper.SetRectEmpty();
    // A bar outside a dock bar has no gripper, and the caller gets the empty rectangle.
    if (m_pBar->GetParentDockBar() == NULL)
        return;
    CRect rectWnd, rectClient;
    m_pBar->GetWindowRect(rectWnd);
    m_pBar->GetClientRect(rectClient);
    m_pBar->ClientToScreen(rectClient);
    rectGripper = rectWnd;
    const DWORD dwStyle = m_pBar->GetBarStyle();
    // The gripper lies above the client area of a vertical bar: with the window top at 100 and the
    // client top at 110 it spans 100 to 109. The minimum keeps it from passing the window's own
    // edge.
    if (!(dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)))
        rectGripper.bottom = std::min<LONG>(rectGripper.bottom, rectClient.top - 1);
    else if (m_pBar->GetExStyle() & WS_EX_LAYOUTRTL)
        rectGripper.left = rectClient.right - 1;
    else
        rectGripper.right = std::min<LONG>(rectGripper.right, rectClient.left - 1);
    if (bClientCoord)
        m_pBar->ScreenToClient(rectGripper);
    else
        rectGripper.OffsetRect(-rectWnd.left, -rectWnd.top);
}

void CRAZPControlBarImpl::DrawNcArea()
{
    CWindowDC dc(m_pBar);
    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    CRect rectWindow;
    m_pBar->GetWindowRect(rectWindow);
    // The window's corner is now relative to the client origin, for example -10. Subtracting it
    // puts the client area at 10 in window coordinates, which the window DC uses.
    m_pBar->ScreenToClient(rectWindow);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    // Without this the background fill below would paint over the buttons.
    dc.ExcludeClipRect(rectClient);

    const MSG* pMsg = m_pBar->GetCurrentMessage();
    // For WM_NCPAINT a wParam of 1 means the whole frame; only other values are a region handle,
    // in screen coordinates.
    if (pMsg != NULL && pMsg->message == WM_NCPAINT && pMsg->wParam > 1) {
        CRect rectBox;
        if (::GetRgnBox((HRGN)pMsg->wParam, &rectBox) != ERROR) {
            CRect rectScreen;
            m_pBar->GetWindowRect(rectScreen);
            if (m_pBar->GetExStyle() & WS_EX_LAYOUTRTL) {
                // The mirrored DC takes the region's box mirrored across the window.
                rectBox.OffsetRect(-rectScreen.left, -rectScreen.top);
                // In a window 200 wide, a box from 30 to 50 becomes 150 to 170.
                dc.IntersectClipRect(rectScreen.Width() - rectBox.right, rectBox.top,
                                     rectScreen.Width() - rectBox.left, rectBox.bottom);
            } else {
                // The message's region must stay as it is, so a copy is moved to window
                // coordinates.
                HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
                ::CombineRgn(hrgn, (HRGN)pMsg->wParam, NULL, RGN_COPY);
                ::OffsetRgn(hrgn, -rectScreen.left, -rectScreen.top);
                ::ExtSelectClipRgn(dc.GetSafeHdc(), hrgn, RGN_AND);
                ::DeleteObject(hrgn);
            }
        }
    }

    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    CRect rectBorder = rectWindow;
    CRAZPVisualManager::GetInstance()->DrawBarBorder(&dc, m_pBar, rectBorder);
    dc.IntersectClipRect(rectWindow);
    CRAZPVisualManager::GetInstance()->FillBarBackground(&dc, m_pBar, rectWindow, rectWindow, TRUE);

    const DWORD dwStyle = m_pBar->GetBarStyle();
    if ((dwStyle & CBRS_GRIPPER) && !(dwStyle & CBRS_FLOATING)) {
        CRect rectGripper;
        GetGripperRect(rectGripper, FALSE);
        CRAZPVisualManager::GetInstance()->DrawBarGripper(&dc, rectGripper,
                                                          (dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0,
                                                          m_pBar);
    }
    dc.SelectClipRgn(NULL);
}

BOOL CRAZPControlBarImpl::GetBackgroundFromParent(CDC* pDC)
{
    return g_razpGlobalData.DrawParentBackground(m_pBar, pDC);
}
