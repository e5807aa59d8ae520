// Auto-hide button (see RAZPAutoHideButton.h).
#include "RAZPAutoHideButton.h"
#include <algorithm>
#include "RAZPAutoHideToolBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPDockingControlBar.h"
#include "RAZPDockingSwitches.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPVisualManager.h"

IMPLEMENT_DYNCREATE(CRAZPAutoHideButton, CObject)

int CRAZPAutoHideButton::s_nBorderSize = 1;
int CRAZPAutoHideButton::s_nMarginSize = 2;
int CRAZPAutoHideButton::s_nTextMargin = 10;
int CRAZPAutoHideButton::s_nOverlappedTextMargin = 20;

CRAZPAutoHideButton::CRAZPAutoHideButton()
    : m_rect(0, 0, 0, 0), m_bTop(FALSE), m_dwAlignment(0), m_bVisible(FALSE), m_pParentBar(NULL),
      m_pAutoHideWindow(NULL)
{
}

CRAZPAutoHideButton::~CRAZPAutoHideButton() {}

// Links pane, toolbar and button in both directions. The members are set before GetSize runs
// because it reads the pane, the toolbar and the alignment. The rectangle starts at the origin;
// SetRect gives the button its place later.
BOOL CRAZPAutoHideButton::Create(CRAZPAutoHideToolBar* pParentBar, CRAZPDockingControlBar* pAutoHideWnd,
                                 DWORD dwAlignment)
{
    if (pParentBar == NULL || pAutoHideWnd == NULL)
        return FALSE;
    m_pParentBar = pParentBar;
    m_pAutoHideWindow = pAutoHideWnd;
    m_dwAlignment = dwAlignment;
    pAutoHideWnd->m_pAutoHideBar = pParentBar;
    pAutoHideWnd->m_pAutoHideButton = this;
    const CSize size = GetSize();
    m_rect.SetRect(0, 0, size.cx, size.cy);
    m_bVisible = TRUE;
    return TRUE;
}

// Returns the room the label takes, as laid out on screen. GDI measures text as if it ran
// horizontally even with a rotated font, so the sides are swapped for left and right edges: an
// extent of 60 x 13 grows to 62 x 15 and becomes 15 x 62.
CSize CRAZPAutoHideButton::GetTextSize() const
{
    CSize size(0, 0);
    if (m_pAutoHideWindow == NULL || m_pParentBar == NULL || m_pParentBar->GetSafeHwnd() == NULL)
        return size;
    CString strText;
    m_pAutoHideWindow->GetWindowText(strText);
    if (strText.IsEmpty())
        return size;
    CWindowDC dc(m_pParentBar);
    const BOOL bHorz = IsHorizontal();
    CFont* pOldFont = dc.SelectObject(bHorz ? &g_razpGlobalData.fontRegular : &g_razpGlobalData.fontVert);
    size = dc.GetTextExtent(strText);
    dc.SelectObject(pOldFont);
    size.cx += 2;
    size.cy += 2;
    if (!bHorz)
        size = CSize(size.cy, size.cx);
    // In this mode only the active toolbar of a group shows its label. The length drops to 0 but
    // the thickness stays, so the button does not get thinner when it turns inactive.
    if (!m_pParentBar->m_bActiveInGroup && g_bAutoHideButtonGroupText)
    {
        if (bHorz)
            size.cx = 0;
        else
            size.cy = 0;
    }
    return size;
}

// Worked example for a horizontal button without the overlapped style, before the row is
// considered: the base is 2 + 2 * 1 = 4. With a 16 x 16 icon and a 62 x 15 label, nExtra is 10 +
// 16 = 26, so the size is 4 + 62 + 16 + 26 = 108 by 4 + 16 = 20. With the label alone nExtra is 20
// + 2 = 22, which gives 88 by 19.
CSize CRAZPAutoHideButton::GetSize() const
{
    const int nBase = s_nMarginSize + 2 * s_nBorderSize;
    CSize size(nBase, nBase);
    if (m_pAutoHideWindow == NULL)
        return size;
    const BOOL bHorz = IsHorizontal();
    HICON hIcon = m_pAutoHideWindow->GetIcon(FALSE);
    const CSize sizeIcon = hIcon != NULL ? CSize(g_razpGlobalData.cxSmallIcon, g_razpGlobalData.cySmallIcon)
                                         : CSize(0, 0);
    const CSize sizeText = GetTextSize();
    int nExtra;
    if (CRAZPVisualManager::GetInstance()->QueryAutoHideButtonStyle())
    {
        // Overlapped buttons need extra length for their ends, in proportion to their thickness: a
        // base of 4 and a 16 pixel icon add 2 * 20 / 3 = 13, plus the text height. OnDraw insets
        // the content by two thirds of the thickness at each end.
        const int nAcross = bHorz ? std::max(sizeIcon.cy, sizeText.cy) : std::max(sizeIcon.cx, sizeText.cx);
        const int nThickness = bHorz ? size.cy : size.cx;
        nExtra = 2 * (nThickness + nAcross) / 3 + g_razpGlobalData.nTextHeightHorz;
    }
    else if (hIcon != NULL)
    {
        const BOOL bText = bHorz ? sizeText.cx > 0 : sizeText.cy > 0;
        nExtra = bText ? s_nTextMargin + (bHorz ? sizeIcon.cx : sizeIcon.cy) : 3;
    }
    else
        nExtra = s_nOverlappedTextMargin + s_nMarginSize;

    if (bHorz)
    {
        size.cx += sizeText.cx + sizeIcon.cx + nExtra;
        size.cy += std::max(sizeIcon.cy, sizeText.cy);
    }
    else
    {
        size.cy += sizeText.cy + sizeIcon.cy + nExtra;
        size.cx += std::max(sizeIcon.cx, sizeText.cx);
    }

    CRAZPDockBarRow* pRow = m_pParentBar != NULL ? m_pParentBar->GetDockBarRow() : NULL;
    if (pRow != NULL)
    {
        // Buttons grow to the thickness of their row so that neighbours line up. The same button
        // may therefore measure differently before and after its toolbar is docked.
        const int nRowThickness = pRow->GetMaxBarThickness(FALSE) - pRow->m_nExtraSpace;
        if (bHorz)
            size.cy = std::max((int)size.cy, nRowThickness);
        else
            size.cx = std::max((int)size.cx, nRowThickness);
    }
    return size;
}

void CRAZPAutoHideButton::OnFillBackground(CDC* pDC, CRect rect)
{
    CRAZPVisualManager::GetInstance()->FillAutoHideButton(pDC, rect, this);
}

// rectBorderSize is not a place: its four members carry the border width of each side.
void CRAZPAutoHideButton::OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize)
{
    CRAZPVisualManager::GetInstance()->DrawAutoHideButtonBorder(pDC, rectBounds, rectBorderSize.left,
                                                                rectBorderSize.top, rectBorderSize.right,
                                                                rectBorderSize.bottom, this);
}

void CRAZPAutoHideButton::OnDraw(CDC* pDC)
{
    const BOOL bOverlap = CRAZPVisualManager::GetInstance()->QueryAutoHideButtonStyle();
    const BOOL bHorz = IsHorizontal();
    const int nSpacing = bOverlap ? (bHorz ? 5 : 7) : s_nTextMargin;

    // Measured again on every draw, since the title, the icon and the active state may have
    // changed. Only the top left corner of m_rect is kept.
    const CSize size = GetSize();
    m_rect.right = m_rect.left + size.cx;
    m_rect.bottom = m_rect.top + size.cy;
    // Border widths for a button at the top edge: none on its top side, one pixel on the others.
    // The rotations below carry the open side round to the edge the button is aligned to.
    CRect rectBorder(s_nBorderSize, 0, s_nBorderSize, s_nBorderSize);
    switch (m_dwAlignment & CBRS_ALIGN_ANY)
    {
    case CBRS_ALIGN_LEFT:
        g_razpGlobalUtils.RotateRect(rectBorder, -90);
        break;
    case CBRS_ALIGN_RIGHT:
        g_razpGlobalUtils.RotateRect(rectBorder, 90);
        break;
    case CBRS_ALIGN_BOTTOM:
        g_razpGlobalUtils.RotateRect(rectBorder, 180);
        break;
    default:
        break;
    }

    CRect rect = m_rect;
    // Repeats a button shape behind this one, so that the end of the preceding button shows under
    // its start. With 100 x 20 the copy moves left by 100 - 10 = 90 and overlaps by 10 pixels. It
    // must be painted before the button's own background, which covers the rest.
    if (bOverlap && m_pParentBar != NULL && !m_pParentBar->m_bFirstInGroup)
    {
        CRect rectPrev = rect;
        if (bHorz)
            rectPrev.OffsetRect(-(rect.Width() - rect.Height() / 2), 0);
        else
            rectPrev.OffsetRect(0, -(rect.Height() - rect.Width() / 2));
        OnFillBackground(pDC, rectPrev);
        OnDrawBorder(pDC, rectPrev, rectBorder);
    }
    OnFillBackground(pDC, rect);
    OnDrawBorder(pDC, rect, rectBorder);

    if (m_pAutoHideWindow == NULL)
        return;
    CRect rectContent = rect;
    if (!bOverlap)
    {
        rectContent.left += rectBorder.left;
        rectContent.top += rectBorder.top;
        rectContent.right -= rectBorder.right;
        rectContent.bottom -= rectBorder.bottom;
    }
    rectContent.DeflateRect(s_nMarginSize, s_nMarginSize);
    if (bOverlap)
    {
        if (bHorz)
            rectContent.DeflateRect(2 * rect.Height() / 3, 0);
        else
            rectContent.DeflateRect(0, 2 * rect.Width() / 3);
    }

    HICON hIcon = m_pAutoHideWindow->GetIcon(FALSE);
    if (hIcon != NULL)
    {
        const int cx = g_razpGlobalData.cxSmallIcon, cy = g_razpGlobalData.cySmallIcon;
        if (bHorz)
        {
            ::DrawIconEx(pDC->GetSafeHdc(), rectContent.left, rectContent.top + (rectContent.Height() - cy) / 2,
                         hIcon, cx, cy, 0, NULL, DI_NORMAL);
            rectContent.left += cx + nSpacing;
        }
        else
        {
            ::DrawIconEx(pDC->GetSafeHdc(), rectContent.left + (rectContent.Width() - cx) / 2, rectContent.top,
                         hIcon, cx, cy, 0, NULL, DI_NORMAL);
            rectContent.top += cy + nSpacing;
        }
    }
    else if (bHorz)
        rectContent.left += 2;
    else
        rectContent.top += 2;

    CString strText;
    m_pAutoHideWindow->GetWindowText(strText);
    // An inactive toolbar loses its label only in group text mode and only if it has an icon to
    // show instead. This return comes before the DC is changed, so there is nothing to restore.
    const BOOL bActive = m_pParentBar == NULL || m_pParentBar->m_bActiveInGroup;
    if (strText.IsEmpty() || !(bActive || hIcon == NULL || !g_bAutoHideButtonGroupText))
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(bHorz ? &g_razpGlobalData.fontRegular : &g_razpGlobalData.fontVert);
    const COLORREF clrOld = pDC->SetTextColor(CRAZPVisualManager::GetInstance()->GetAutoHideButtonTextColor(this));
    if (bHorz)
        pDC->DrawText(strText, rectContent, DT_SINGLELINE | DT_VCENTER);
    else
    {
        // Needs the vertical font already selected. The rectangle only anchors the rotated text:
        // with 20 pixels of width and a text height of 13 it is (20 - 13 + 1) / 2 = 4 wide and
        // nSpacing high. DT_NOCLIP lets the label run beyond it.
        const int nTextHeight = pDC->GetTextExtent(strText).cy;
        CRect rectText(rectContent.right - (rectContent.Width() - nTextHeight + 1) / 2, rectContent.top,
                       rectContent.right, rectContent.top + nSpacing);
        pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    }
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

// Leaving auto-hide takes this button off its toolbar and may delete it, so no member may be used
// after the call.
void CRAZPAutoHideButton::UnSetAutoHide(CRAZPDockingControlBar* pFirstBarInGroup)
{
    if (m_pAutoHideWindow != NULL)
        m_pAutoHideWindow->UnSetAutoHideMode(pFirstBarInGroup);
}

BOOL CRAZPAutoHideButton::ShowAttachedWindow(BOOL bShow)
{
    if (m_pAutoHideWindow == NULL || m_pParentBar == NULL)
        return TRUE;
    // The slide runs the hooks of the pane, which may close it, and with it
    // this button: nothing of the button is read after it.
    CRAZPDockingControlBar* pPane = m_pAutoHideWindow;
    CRAZPAutoHideToolBar* pToolBar = m_pParentBar;
    CRAZPSenderGuard guard(pPane);
    guard.Watch(pToolBar);
    // Reads the pane's own style bit, which stays set while a parent window is hidden;
    // IsWindowVisible would answer FALSE then. bShow is compared with it directly, so callers must
    // pass exactly TRUE or FALSE.
    const BOOL bPaneVisible = (pPane->GetStyle() & WS_VISIBLE) != 0;
    BOOL bLived = TRUE;
    if (bShow != bPaneVisible && (!RAZPNotify(guard, [&] { bLived = pPane->Slide(bShow, TRUE); }) || !bLived))
        return FALSE;
    pToolBar->SetActiveInGroup(bShow);
    return TRUE;
}
