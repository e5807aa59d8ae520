// The visual manager's drawing of tab windows: strip background, frame
// colours, tab shapes by style, tab content and the strip's buttons.
#include "RAZPVisualManager.h"

#include <algorithm>

// The tab windows this family draws.
#include "RAZPBaseTabWnd.h"
#include "RAZPGlobalData.h"
#include "RAZPTabWnd.h"

namespace {

const int nTabImageMargin = 4;

// Selects a clip region for its lifetime and removes clipping afterwards.
class CClipToPolygon
{
public:
    CClipToPolygon(CDC* pDC, const POINT* pts, int nCount) : m_pDC(pDC)
    {
        m_rgn.CreatePolygonRgn(const_cast<POINT*>(pts), nCount, WINDING);
        m_pDC->SelectClipRgn(&m_rgn);
    }
    ~CClipToPolygon() { m_pDC->SelectClipRgn(NULL); }

private:
    CDC* m_pDC;
    CRgn m_rgn;
};

void Line(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

}  // namespace

void CRAZPVisualManager::FillTabWndBackground(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
}

void CRAZPVisualManager::GetTabFrameColors(CRAZPBaseTabWnd* pTabWnd, COLORREF& clrDark,
                                           COLORREF& clrBlack, COLORREF& clrHighlight,
                                           COLORREF& clrFace, COLORREF& clrDarkShadow,
                                           COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    BOOL bButtonColors = pTabWnd != NULL && pTabWnd->m_bUseButtonColors;
    BOOL bSlanted = pTabWnd != NULL && pTabWnd->IsSlantedStyle();

    clrFace = (COLORREF)-1;
    if (pTabWnd != NULL && pTabWnd->IsNotebookStyle())
        clrFace = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    if (clrFace == (COLORREF)-1)
        clrFace = bButtonColors ? g_razpGlobalData.clrBtnFace : g_razpGlobalData.clrBarFace;

    if (bButtonColors) {
        clrDark = g_razpGlobalData.clrBtnShadow;
        clrBlack = g_razpGlobalData.clrBtnText;
        clrHighlight = bSlanted ? g_razpGlobalData.clrBtnShadow : g_razpGlobalData.clrBtnHighlight;
        clrDarkShadow = g_razpGlobalData.clrBtnDkShadow;
        clrLight = g_razpGlobalData.clrBtnLight;
        pbrFace = &g_razpGlobalData.brBtnFace;
    } else {
        clrDark = g_razpGlobalData.clrBarShadow;
        clrBlack = g_razpGlobalData.clrBarText;
        clrHighlight = bSlanted ? g_razpGlobalData.clrBarShadow : g_razpGlobalData.clrBarHighlight;
        clrDarkShadow = g_razpGlobalData.clrBarDkShadow;
        clrLight = g_razpGlobalData.clrBarLight;
        pbrFace = &g_razpGlobalData.brBarFace;
    }
    pbrBlack = &g_razpGlobalData.brBtnDkShadow;
}

BOOL CRAZPVisualManager::FillTabFrameWithTabColor(CDC* pDC, CRect rect, CRAZPBaseTabWnd* pTabWnd)
{
    COLORREF clr = pTabWnd->GetTabBkColor(pTabWnd->GetActiveTab());
    if (clr == (COLORREF)-1)
        return FALSE;
    CBrush br(clr);
    pDC->FillRect(rect, &br);
    return TRUE;
}

void CRAZPVisualManager::FillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab,
                                 BOOL bIsActive, CRAZPBaseTabWnd* pTabWnd)
{
    if (bIsActive && !g_razpGlobalData.IsHighContrastMode() &&
        (pTabWnd->IsNotebookStyle() || pTabWnd->IsSlantedStyle() || pTabWnd->IsRoundedStyle()) &&
        pTabWnd->GetTabBkColor(iTab) == (COLORREF)-1) {
        pDC->FillRect(rectFill, &g_razpGlobalData.brWindow);
        return;
    }
    if (pbrFill != NULL)
        pDC->FillRect(rectFill, pbrFill);
}

void CRAZPVisualManager::FillTabButton(CDC* pDC, CRect rect, CRAZTabButton*, CRAZPBaseTabWnd*)
{
    pDC->FillRect(rect, &g_razpGlobalData.brBarFace);
}

void CRAZPVisualManager::DrawTabButtonBorder(CDC* pDC, CRect& rect, CRAZTabButton* pButton,
                                             UINT uiState, CRAZPBaseTabWnd*)
{
    if ((pButton != NULL && pButton->IsPushed() && pButton->IsHighlighted()) || (uiState & 1)) {
        Frame(pDC, rect, g_razpGlobalData.clrBarDkShadow, g_razpGlobalData.clrBarHighlight);
        rect.left += 2;
        rect.top += 2;
    } else {
        Frame(pDC, rect, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarDkShadow);
    }
    rect.DeflateRect(2, 2);
}

void CRAZPVisualManager::DrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                        CRAZPBaseTabWnd* pTabWnd, COLORREF clrText)
{
    (void)bIsActive;
    CString strLabel;
    pTabWnd->GetTabLabel(iTab, strLabel);
    UINT uiNoPrefix = pTabWnd->GetDrawFrameOption() ? DT_NOPREFIX : 0;

    if (pTabWnd->IsFlatTab()) {
        pDC->DrawText(strLabel, rectTab, DT_CENTER | DT_VCENTER | DT_SINGLELINE | uiNoPrefix);
        return;
    }

    CSize sizeImage = pTabWnd->GetImageSize();
    UINT uiIcon = pTabWnd->GetTabIcon(iTab);
    HICON hIcon = pTabWnd->GetTabHicon(iTab);
    if (uiIcon == (UINT)-1 && hIcon == NULL)
        sizeImage.cx = 0;
    if (rectTab.Width() < sizeImage.cx + 2 * nTabImageMargin)
        return;

    if (sizeImage.cx > 0) {
        CPoint ptImage(rectTab.left + nTabImageMargin,
                       rectTab.top + std::max<int>(0, (rectTab.Height() - sizeImage.cy) / 2));
        if (hIcon != NULL) {
            pDC->DrawState(ptImage, sizeImage, hIcon, DSS_NORMAL, (CBrush*)NULL);
        } else {
            CImageList* pImages = pTabWnd->GetImageList();
            if (pImages != NULL)
                pImages->Draw(pDC, (int)uiIcon, ptImage, ILD_TRANSPARENT);
        }
    }

    CRect rectText = rectTab;
    rectText.left += sizeImage.cx + 6;
    if (rectText.Width() < 2 * sizeImage.cx && !pTabWnd->IsRoundedStyle())
        rectText.right -= 3;

    COLORREF clrOld = (COLORREF)-1;
    if (clrText == (COLORREF)-1)
        clrText = GetTabTextColor(pTabWnd, iTab, bIsActive);
    if (clrText != (COLORREF)-1)
        clrOld = pDC->SetTextColor(clrText);

    UINT uiFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | uiNoPrefix;
    if (pTabWnd->IsNotebookStyle() || pTabWnd->IsSlantedStyle())
        uiFormat |= DT_CENTER;
    pDC->DrawText(strLabel, rectText, uiFormat);

    if (clrOld != (COLORREF)-1)
        pDC->SetTextColor(clrOld);
}

void CRAZPVisualManager::DrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                 CRAZPBaseTabWnd* pTabWnd)
{
    const COLORREF clrTab = pTabWnd->GetTabBkColor(iTab);
    const BOOL bTop = pTabWnd->GetLocation() == CRAZPBaseTabWnd::LOCATION_TOP;
    CRect rectClip;
    pDC->GetClipBox(rectClip);
    CRect rectContent = rectTab;
    CRect rectTabArea;
    pTabWnd->GetTabsRect(rectTabArea);

    if (pTabWnd->IsFlatTab()) {
        const int h = pTabWnd->GetTabsHeight() / 2;
        POINT pts[4];
        if (bTop) {
            pts[0] = CPoint(rectTab.left + h, rectTab.top + 1);
            pts[1] = CPoint(rectTab.left, rectTab.bottom);
            pts[2] = CPoint(rectTab.right, rectTab.bottom);
            pts[3] = CPoint(rectTab.right - h, rectTab.top + 1);
            rectContent.top++;
            rectContent.left += 2;
        } else {
            pts[0] = CPoint(rectTab.left, rectTab.top);
            pts[1] = CPoint(rectTab.left + h, rectTab.bottom - 1);
            pts[2] = CPoint(rectTab.right - h, rectTab.bottom - 1);
            pts[3] = CPoint(rectTab.right, rectTab.top);
            rectContent.bottom--;
        }
        CBrush brTab;
        CBrush* pOldBrush = NULL;
        if (!bIsActive && clrTab != (COLORREF)-1) {
            brTab.CreateSolidBrush(clrTab);
            pOldBrush = pDC->SelectObject(&brTab);
        }
        pDC->Polygon(pts, 4);
        if (pOldBrush != NULL)
            pDC->SelectObject(pOldBrush);
    } else if (pTabWnd->IsRoundedStyle()) {
        // Each side steps inward as it goes away from the page; the list
        // holds the outline as pairs of points, one segment per pair.
        CArray<CPoint, CPoint> segs;
        CArray<CPoint, CPoint> leftSide, rightSide;
        auto mirror = [&](CPoint pt) {
            if (bTop)
                pt.y = rectTab.top + rectTab.bottom - pt.y;
            return pt;
        };
        int y = rectTab.top;
        int xl = rectTab.left, xr = rectTab.right;
        leftSide.Add(CPoint(xl, y));
        rightSide.Add(CPoint(xr, y));
        segs.Add(CPoint(xl, y));
        segs.Add(CPoint(xl, y + 2));
        segs.Add(CPoint(xr, y));
        segs.Add(CPoint(xr, y + 2));
        y += 2;
        leftSide.Add(CPoint(xl, y));
        rightSide.Add(CPoint(xr, y));
        while (y < rectTab.bottom - 4) {
            segs.Add(CPoint(xl, y));
            segs.Add(CPoint(xl + 1, y + 2));
            segs.Add(CPoint(xr, y));
            segs.Add(CPoint(xr - 1, y + 2));
            xl++;
            xr--;
            y += 2;
            leftSide.Add(CPoint(xl, y));
            rightSide.Add(CPoint(xr, y));
        }
        if (bTop) {
            xl--;
            xr++;
        }
        rectContent.left = xl - 1;
        rectContent.right = xr + 1;
        while (y < rectTab.bottom - 1) {
            BOOL bLast = y + 1 >= rectTab.bottom - 1;
            int nStep = bLast ? 2 : 1;
            segs.Add(CPoint(xl, y));
            segs.Add(CPoint(xl + nStep, y + 1));
            segs.Add(CPoint(xr, y));
            segs.Add(CPoint(xr - nStep, y + 1));
            xl += nStep;
            xr -= nStep;
            y++;
            leftSide.Add(CPoint(xl, y));
            rightSide.Add(CPoint(xr, y));
        }
        segs.Add(CPoint(xl, y));
        segs.Add(CPoint(xl + 2, rectTab.bottom));
        segs.Add(CPoint(xr, y));
        segs.Add(CPoint(xr - 2, rectTab.bottom));
        // The edge away from the page.
        segs.Add(CPoint(xl + 2, rectTab.bottom));
        segs.Add(CPoint(xr - 2, rectTab.bottom));
        leftSide.Add(CPoint(xl + 2, rectTab.bottom));
        rightSide.Add(CPoint(xr - 2, rectTab.bottom));

        CArray<CPoint, CPoint> poly;
        for (int i = 0; i < leftSide.GetSize(); i++)
            poly.Add(mirror(leftSide[i]));
        for (int i = (int)rightSide.GetSize() - 1; i >= 0; i--)
            poly.Add(mirror(rightSide[i]));
        {
            CClipToPolygon clip(pDC, poly.GetData(), (int)poly.GetSize());
            CBrush brFill(clrTab == (COLORREF)-1 ? g_razpGlobalData.clrBtnFace : clrTab);
            FillTab(pDC, rectTab, &brFill, iTab, bIsActive, pTabWnd);
        }
        CPen pen(PS_SOLID, 1, g_razpGlobalData.clrBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        const int xMid = rectTab.CenterPoint().x;
        for (int i = 0; i + 1 < segs.GetSize(); i += 2) {
            CPoint p1 = mirror(segs[i]);
            CPoint p2 = mirror(segs[i + 1]);
            if (p1.x > xMid)
                p1.x--;
            if (p2.x > xMid)
                p2.x--;
            if (p1.y < p2.y)
                std::swap(p1, p2);
            Line(pDC, p1.x, p1.y, p2.x, p2.y);
        }
        pDC->SelectObject(pOldPen);
    } else {
        const BOOL bNotebook = pTabWnd->IsNotebookStyle();
        const BOOL bSlanted = pTabWnd->IsSlantedStyle();
        const int nHeight = rectTab.Height();
        int o = 0;
        if ((bNotebook || bSlanted) && iTab != 0 && !bIsActive && !bSlanted)
            o = nHeight;
        if (rectTabArea.right < rectTab.left + o + 10 || rectTabArea.left > rectTab.right - 10)
            return;

        if (bNotebook || bSlanted) {
            CPoint pts[8];
            pts[0] = CPoint(rectTab.left, rectTab.bottom);
            if (bSlanted) {
                pts[1] = CPoint(rectTab.left, rectTab.bottom);
                pts[2] = CPoint(rectTab.left + 2, rectTab.bottom);
            } else {
                pts[1] = CPoint(rectTab.left + 2, rectTab.bottom - 1);
                pts[2] = CPoint(rectTab.left + 4, rectTab.bottom - 2);
            }
            pts[3] = CPoint(rectTab.left + nHeight, rectTab.top + 2);
            pts[4] = CPoint(rectTab.left + nHeight + 4, rectTab.top);
            pts[5] = CPoint(rectTab.right - 2, rectTab.top);
            pts[6] = CPoint(rectTab.right, rectTab.top + 2);
            pts[7] = CPoint(rectTab.right, rectTab.bottom);
            BOOL bCut = FALSE;
            for (CPoint& pt : pts) {
                if (pt.x > rectTabArea.right) {
                    pt.x = rectTabArea.right;
                    bCut = TRUE;
                }
                if (!bTop)
                    pt.y = rectTab.top + rectTab.bottom - pt.y - 1;
            }

            {
                CClipToPolygon clip(pDC, pts, 8);
                CBrush brFill(clrTab == (COLORREF)-1 ? g_razpGlobalData.clrBtnFace : clrTab);
                FillTab(pDC, rectTab, &brFill, iTab, bIsActive, pTabWnd);
            }

            CRect rectClient;
            pTabWnd->GetClientRect(rectClient);
            pDC->ExcludeClipRect(rectClient.left, rectTabArea.top, rectTabArea.left, rectTabArea.bottom);
            if (!bIsActive && iTab != pTabWnd->GetFirstVisibleTabNum()) {
                CRect rectEx(rectTabArea.left, rectTabArea.top, rectTab.left + nHeight - 10,
                             rectTabArea.bottom);
                int nExtra = bNotebook ? 1 : 2;
                if (bTop)
                    rectEx.bottom += nExtra;
                else
                    rectEx.top -= nExtra;
                if (!rectEx.IsRectEmpty())
                    pDC->ExcludeClipRect(rectEx);
            }
            pDC->Polyline(pts, 8);
            if (bCut)
                Line(pDC, rectTabArea.right, rectTab.top, rectTabArea.right, rectTab.bottom);
            pDC->ExcludeClipRect(std::max<int>(rectTab.right, rectTabArea.left), rectTabArea.top,
                                 rectTabArea.right + 1, rectTabArea.bottom);

            CPen penHighlight(PS_SOLID, 1, g_razpGlobalData.clrBarHighlight);
            CPen penShadow(PS_SOLID, 1, g_razpGlobalData.clrBarShadow);
            CPen* pOldPen = pDC->SelectObject(&penHighlight);
            if (bTop) {
                pDC->MoveTo(pts[2].x + 1, pts[2].y);
                pDC->LineTo(pts[3].x + 1, pts[3].y);
                pDC->LineTo(pts[4].x, pts[4].y + 1);
                pDC->LineTo(pts[5].x, pts[5].y + 1);
                if (!bIsActive && !bCut && m_bTabBevelEdges) {
                    pDC->SelectObject(&penShadow);
                    pDC->SetPixel(rectTab.right - 2, rectTab.top + 1, g_razpGlobalData.clrBarShadow);
                }
                if (!bCut)
                    Line(pDC, pts[6].x - 1, pts[6].y, pts[7].x - 1, pts[7].y);
            } else if (!bCut) {
                pDC->SelectObject(&penHighlight);
                Line(pDC, pts[6].x - 1, pts[6].y, pts[7].x - 1, pts[7].y + (bIsActive ? 1 : 0));
            }
            pDC->SelectObject(pOldPen);
            pDC->SelectClipRgn(NULL);
        } else {
            // Plain 3-D tab.
            if (clrTab != (COLORREF)-1 || m_bFillUncoloredTabs) {
                CRect rectFill = rectTab;
                rectFill.DeflateRect(1, 0);
                if (bTop)
                    rectFill.top++;
                else
                    rectFill.bottom--;
                rectFill.right = std::min<int>(rectFill.right, rectTabArea.right);
                CBrush brFill(clrTab == (COLORREF)-1 ? g_razpGlobalData.clrBtnFace : clrTab);
                FillTab(pDC, rectFill, &brFill, iTab, bIsActive, pTabWnd);
            }

            CRgn rgnClip;
            rgnClip.CreateRectRgnIndirect(rectTabArea);
            pDC->SelectClipRgn(&rgnClip);
            CPen penShadow(PS_SOLID, 1, g_razpGlobalData.clrBarShadow);
            CPen penDkShadow(PS_SOLID, 1, g_razpGlobalData.clrBarDkShadow);
            CPen penHighlight(PS_SOLID, 1, g_razpGlobalData.clrBarHighlight);
            CPen* pOldPen = pDC->SelectObject(&penShadow);
            const int l = rectTab.left, r = rectTab.right, t = rectTab.top, b = rectTab.bottom;
            if (bTop) {
                pDC->SelectObject(m_bTabBevelEdges ? &penDkShadow : &penShadow);
                pDC->MoveTo(r, bIsActive ? b : b - 1);
                pDC->LineTo(r, t + 2);
                pDC->LineTo(r - 2, t);
                pDC->SelectObject(m_bTabBevelEdges ? &penHighlight : &penShadow);
                pDC->LineTo(l + 2, t);
                pDC->LineTo(l, t + 2);
                pDC->LineTo(l, b);
                if (m_bTabBevelEdges) {
                    pDC->SelectObject(&penShadow);
                    Line(pDC, r - 1, bIsActive ? b : b - 1, r - 1, t + 1);
                }
            } else {
                pDC->SelectObject(m_bTabBevelEdges ? &penHighlight : &penShadow);
                pDC->MoveTo(l, t);
                pDC->LineTo(l, b - 2);
                pDC->LineTo(l + 2, b);
                pDC->LineTo(r - 2, b);
                pDC->LineTo(r, b - 2);
                pDC->SelectObject(m_bTabBevelEdges ? &penDkShadow : &penShadow);
                pDC->LineTo(r, t - 1);
                if (m_bTabBevelEdges) {
                    pDC->SelectObject(&penShadow);
                    pDC->MoveTo(l + 3, b - 1);
                    pDC->LineTo(r - 2, b - 1);
                    pDC->LineTo(r - 1, b - 2);
                    pDC->LineTo(r - 1, t - 1);
                }
            }
            pDC->SelectObject(pOldPen);
            pDC->SelectClipRgn(NULL);
        }

        if (bIsActive) {
            // The joint strip that merges the active tab with the page.
            CRect rectJoint = rectTab;
            if (bTop) {
                rectJoint.top = rectTab.bottom;
                rectJoint.bottom = rectTab.bottom + 2;
            } else {
                rectJoint.bottom = rectTab.top;
                rectJoint.top = rectTab.top - 2;
            }
            CBrush brJoint;
            CBrush* pbrJoint;
            if (clrTab != (COLORREF)-1) {
                brJoint.CreateSolidBrush(clrTab);
                pbrJoint = &brJoint;
            } else {
                pbrJoint = (bNotebook || bSlanted) ? &g_razpGlobalData.brWindow : &g_razpGlobalData.brBarFace;
            }
            if (bSlanted) {
                rectJoint.left += 3;
            } else if (bNotebook) {
                rectJoint.OffsetRect(1, 0);
                rectJoint.left += 2;
            } else {
                rectJoint.left++;
            }
            rectJoint.right = std::min<int>(rectJoint.right, rectTabArea.right);
            pDC->FillRect(rectJoint, pbrJoint);
        }

        if (bNotebook || bSlanted) {
            BOOL bActiveSlanted = bSlanted && bIsActive;
            rectContent.left += bActiveSlanted ? nHeight * 3 / 4 : nHeight;
            rectContent.right -= bActiveSlanted ? nTabImageMargin * 3 / 4 : nTabImageMargin;
            if (bActiveSlanted && pTabWnd->HasImage(iTab))
                rectContent.OffsetRect(nTabImageMargin, 0);
            rectContent.right = std::min<int>(rectContent.right, rectTabArea.right - 2);
        }
    }

    COLORREF clrTextOld = (COLORREF)-1;
    COLORREF clrOwnText = pTabWnd->GetTabTextColor(iTab);
    if (!bIsActive && clrOwnText != (COLORREF)-1)
        clrTextOld = pDC->SetTextColor(clrOwnText);
    CRgn rgnSaved;
    rgnSaved.CreateRectRgnIndirect(rectClip);
    pDC->SelectClipRgn(&rgnSaved);
    DrawTabContent(pDC, rectContent, iTab, bIsActive, pTabWnd, (COLORREF)-1);
    if (clrTextOld != (COLORREF)-1)
        pDC->SetTextColor(clrTextOld);
    pDC->SelectClipRgn(NULL);
}
