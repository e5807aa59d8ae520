// Colour picker control: preview, luminance bar, colour field and hexagons.
#include "RAZPColorPickerCtrl.h"

#include <algorithm>
#include <vector>

#include <math.h>

#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPNotify.h"

// ---------------------------------------------------------------------------
// CCellObj
// ---------------------------------------------------------------------------

CCellObj::CCellObj(CPalette* pPalette, COLORREF clr, int x, int y, int nSize, int nTolerance)
    : m_clrCell(SnapColor(clr, nTolerance)), m_clrDraw(0), m_x(x), m_y(y), m_nSize(nSize)
{
    // On an 8-bit display the cell is drawn with the nearest palette entry of the unsnapped
    // colour. m_clrCell still holds the snapped RGB value, which is what a click returns and what
    // DrawHex compares.
    if (g_razpGlobalData.nBitsPerPixel == 8 && pPalette != NULL && pPalette->GetSafeHandle() != NULL)
        m_clrDraw = PALETTEINDEX(pPalette->GetNearestPaletteIndex(clr));
    else
        m_clrDraw = m_clrCell;
    GetHexagon(x, y, nSize, m_pts);
}

// Pulls each channel that lies near 0, 128, 192 or 255 onto that value and leaves the others
// alone. With a tolerance of 16, 0 to 15 becomes 0, 113 to 143 becomes 128, 177 to 207 becomes 192
// and 240 to 255 becomes 255. A tolerance of 0 turns snapping off.
COLORREF CCellObj::SnapColor(COLORREF clr, int nTolerance)
{
    if (nTolerance == 0)
        return clr;

    int channels[3] = { GetRValue(clr), GetGValue(clr), GetBValue(clr) };
    for (int i = 0; i < 3; i++)
    {
        int c = channels[i];
        if (c < nTolerance)
            c = 0;
        else if (c > 255 - nTolerance)
            c = 255;
        else if (abs(c - 128) < nTolerance)
            c = 128;
        else if (abs(c - 192) < nTolerance)
            c = 192;
        channels[i] = c;
    }
    return RGB(channels[0], channels[1], channels[2]);
}

// Fills six corners of a hexagon that stands on a point, centred on x, y, with upright left and
// right sides. For nSize 20, c is 10 and e is 5: the top corner is at y - 10 and the sides run
// from y - 5 to y + 5. pts must have room for six points.
void CCellObj::GetHexagon(int x, int y, int nSize, POINT* pts)
{
    int c = nSize / 2;
    int e = (int)(nSize * 0.57735026) / 2;
    pts[0].x = x - c; pts[0].y = y - e;
    pts[1].x = x;     pts[1].y = y - c;
    pts[2].x = x + c; pts[2].y = y - e;
    pts[3].x = x + c; pts[3].y = y + e;
    pts[4].x = x;     pts[4].y = y + c;
    pts[5].x = x - c; pts[5].y = y + e;
}

// Tests against the same corners that Draw paints. If the region can't be created, the point
// counts as a miss.
BOOL CCellObj::HitTest(POINT pt) const
{
    CRgn rgn;
    if (!rgn.CreatePolygonRgn(const_cast<LPPOINT>(m_pts), 6, ALTERNATE))
        return FALSE;
    return rgn.PtInRegion(pt);
}

void CCellObj::Draw(CDC* pDC) const
{
    CBrush br(m_clrDraw);
    // The pen has the fill colour, so the border pixels belong visibly to the cell.
    CPen pen(PS_SOLID, 1, m_clrDraw);
    CBrush* pOldBrush = pDC->SelectObject(&br);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(m_pts, 6);
    // Both objects must leave the DC before br and pen are destroyed at the end of the method.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CCellObj::DrawSelected(CDC* pDC) const
{
    // Each outline is a hexagon frame: dy shifts it down, dz changes the cell size and w is the
    // line width. They are painted in table order, so the two black lines go over the wider white
    // one.
    struct Outline { int dy; int dz; int stock; int w; };
    static const Outline outlines[] = {
        { -1, 2, WHITE_BRUSH, 2 },
        { 0, 2, BLACK_BRUSH, 1 },
        { 0, -1, BLACK_BRUSH, 1 },
    };
    for (const Outline& o : outlines)
    {
        POINT pts[6];
        GetHexagon(m_x, m_y + o.dy, m_nSize + o.dz, pts);
        CRgn rgn;
        if (!rgn.CreatePolygonRgn(pts, 6, ALTERNATE))
            continue;
        // Stock brushes belong to the system, so this one is only wrapped and not deleted.
        CBrush* pBrush = CBrush::FromHandle((HBRUSH)::GetStockObject(o.stock));
        pDC->FrameRgn(&rgn, pBrush, o.w, o.w);
    }
}

// ---------------------------------------------------------------------------
// CRAZPColorPickerCtrl
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPColorPickerCtrl, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_ERASEBKGND()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CRAZPColorPickerCtrl::CRAZPColorPickerCtrl()
    : m_nMode(PICKER),
      m_dblLum(0.5),
      m_dblSat(0.),
      m_dblHue(0.),
      m_colorNew(RGB(0, 0, 0)),
      m_colorOriginal(RGB(0, 0, 0)),
      m_nLumBarWidth(20),
      m_pPalette(NULL)
{
    // Black has luminance 0, and with that each point of the colour field would give black. The
    // luminance is therefore put back to 0.5, while m_colorNew stays black.
    CRAZPDrawManager::RGBToHLS(RGB(0, 0, 0), m_dblHue, m_dblSat, m_dblLum);
    m_dblLum = 0.5;
}

CRAZPColorPickerCtrl::~CRAZPColorPickerCtrl()
{
    // The array holds plain pointers, so the cast is needed for the right delete. The control owns
    // the cells that CreateHexagon and CreateHexGreyScaleBar allocate.
    for (INT_PTR i = 0; i < m_arCells.GetSize(); i++)
        delete (CCellObj*)m_arCells[i];
    m_arCells.RemoveAll();
}

BOOL CRAZPColorPickerCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // Button types are values in the low style bits and not independent flags, so the
    // default-button bit is cleared before owner-draw is set. Owner-draw is what brings painting
    // to DrawItem.
    cs.style &= ~BS_DEFPUSHBUTTON;
    cs.style |= BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

void CRAZPColorPickerCtrl::PreSubclassWindow()
{
    // Does the same for a control that already exists and is attached to this object, such as one
    // from a dialog template, which doesn't pass through PreCreateWindow.
    ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

// Sets the new colour and its hue, luminance and saturation together, then repaints before
// returning. The original colour isn't touched and the parent isn't notified.
void CRAZPColorPickerCtrl::SetColor(COLORREF color)
{
    m_colorNew = color;
    CRAZPDrawManager::RGBToHLS(color, m_dblHue, m_dblSat, m_dblLum);
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Same as SetColor, except that the repaint waits for the next paint message, which suits several
// changes in a row.
void CRAZPColorPickerCtrl::SetColorInvalidate(COLORREF color)
{
    m_colorNew = color;
    CRAZPDrawManager::RGBToHLS(color, m_dblHue, m_dblSat, m_dblLum);
    if (GetSafeHwnd() != NULL)
        InvalidateRect(NULL, TRUE);
}

// A value of -1 keeps that component as it is. The colour is then computed from all three, so
// passing only a luminance keeps the hue and saturation. Note the order of the parameters:
// luminance comes before saturation.
void CRAZPColorPickerCtrl::SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate)
{
    if (hue != -1)
        m_dblHue = hue;
    if (luminance != -1)
        m_dblLum = luminance;
    if (saturation != -1)
        m_dblSat = saturation;
    m_colorNew = CRAZPDrawManager::HLSToRGB(m_dblHue, m_dblLum, m_dblSat);
    if (bInvalidate && GetSafeHwnd() != NULL)
    {
        Invalidate();
        UpdateWindow();
    }
}

void CRAZPColorPickerCtrl::SetLuminanceBarWidth(int w)
{
    if (GetSafeHwnd() != NULL)
    {
        CRect rect;
        GetClientRect(rect);
        // At most three quarters of the client width goes to the bar, which leaves space for the
        // marker beside it: a control 100 pixels wide limits the bar to 75. Without a window there
        // is no width to compare, so the value is stored as given.
        w = std::min(w, rect.Width() * 3 / 4);
        m_nLumBarWidth = w;
        Invalidate();
    }
    else
        m_nLumBarWidth = w;
}

BOOL CRAZPColorPickerCtrl::SetPalette(CPalette* pPalette)
{
    // Only the pointer is kept, so the palette must live as long as this control may paint with
    // it. The cached colour field was drawn with the previous palette and is dropped. The palette
    // is stored even when FALSE is returned for want of a window.
    m_pPalette = pPalette;
    m_bmpPicker.DeleteObject();
    if (GetSafeHwnd() == NULL)
        return FALSE;
    Invalidate();
    UpdateWindow();
    return TRUE;
}

CRect CRAZPColorPickerCtrl::GetBarBand()
{
    CRect rect;
    GetClientRect(rect);
    // The marker is 9 pixels high and centred on its row, so it needs 4 pixels above and below.
    // The inset of 5 keeps it inside the client area at both ends of the bar.
    rect.DeflateRect(0, 5);
    return rect;
}

// The top of the band is luminance 1 and the bottom is 0, with rows outside it limited to the
// nearer end. In a client area 110 high the band runs from 5 to 105, so y = 30 gives 75 / 100 =
// 0.75.
double CRAZPColorPickerCtrl::YToLuminance(int y)
{
    CRect band = GetBarBand();
    // A control too low to have a band would otherwise divide by zero below.
    if (band.Height() <= 0)
        return 0.;
    y = std::max((int)band.top, std::min(y, (int)band.bottom));
    return (double)(band.bottom - y) / (double)(band.bottom - band.top);
}

// The inverse of YToLuminance, truncated to whole pixels: for the band from 5 to 105, 0.75 gives 5
// + 25 = 30.
int CRAZPColorPickerCtrl::LuminanceToY(double l)
{
    CRect band = GetBarBand();
    return band.top + (int)((band.bottom - band.top) * (1. - l));
}

CPoint CRAZPColorPickerCtrl::GetCursorPoint()
{
    CRect rect;
    GetClientRect(rect);
    switch (m_nMode)
    {
    case LUMINANCE:
        // The marker reaches 4 pixels to the left of its centre, so an offset of 6 leaves a gap of
        // 2 pixels next to the bar.
        return CPoint(m_nLumBarWidth + rect.left + 6, LuminanceToY(m_dblLum));
    case PICKER:
        // Hue grows to the right and saturation grows upwards. In a field of 200 by 100, hue 0.25
        // and saturation 0.75 give the point (50, 25).
        return CPoint((int)(rect.Width() * m_dblHue), (int)((1. - m_dblSat) * rect.Height()));
    default:
        return CPoint(0, 0);
    }
}

CRect CRAZPColorPickerCtrl::GetCursorRect()
{
    // The sizes are odd so that the marker has a true centre pixel. Modes without a marker get an
    // empty rectangle.
    int n = m_nMode == LUMINANCE ? 9 : (m_nMode == PICKER ? 19 : 0);
    if (n == 0)
        return CRect(0, 0, 0, 0);
    CPoint pt = GetCursorPoint();
    CRect rect(pt, CSize(n, n));
    rect.OffsetRect(-n / 2, -n / 2);
    return rect;
}

void CRAZPColorPickerCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDCItem = CDC::FromHandle(lpDIS->hDC);
    CRect rectItem = lpDIS->rcItem;

    CPalette* pOldPalItem = NULL;
    if (m_pPalette != NULL)
    {
        pOldPalItem = pDCItem->SelectPalette(m_pPalette, FALSE);
        pDCItem->RealizePalette();
    }

    CDC dcMem;
    CBitmap bmpMem;
    CBitmap* pOldBmp = NULL;
    CPalette* pOldPalMem = NULL;
    CDC* pDC = pDCItem;
    // When the parent's erasing destroyed the control: the DCs as they were.
    auto fnRestoreGone = [&] {
        if (pOldPalMem != NULL)
            dcMem.SelectPalette(pOldPalMem, FALSE);
        if (pOldBmp != NULL)
            dcMem.SelectObject(pOldBmp);
        if (pOldPalItem != NULL)
            pDCItem->SelectPalette(pOldPalItem, FALSE);
    };
    // Painting goes to a memory bitmap first to avoid flicker. If the DC or the bitmap can't be
    // created, pDC stays the item's own DC and the control is drawn directly.
    if (dcMem.CreateCompatibleDC(pDCItem) &&
        bmpMem.CreateCompatibleBitmap(pDCItem, rectItem.Width(), rectItem.Height()))
    {
        pOldBmp = dcMem.SelectObject(&bmpMem);
        if (m_pPalette != NULL)
        {
            pOldPalMem = dcMem.SelectPalette(m_pPalette, FALSE);
            dcMem.RealizePalette();
        }
        pDC = &dcMem;
        if (!g_razpGlobalData.FillFromParent(this, pDC, rectItem))
        {
            // The control may no longer exist here, so this way out uses only local variables.
            fnRestoreGone();
            return;
        }
    }

    switch (m_nMode)
    {
    case CURRENT:
    {
        // The new colour takes the upper half and the original the lower. With an odd height such
        // as 41, the halves cover rows 0 to 39 and the frame drawn last covers row 40.
        int h = rectItem.Height() / 2;
        pDC->FillSolidRect(rectItem.left, rectItem.top, rectItem.Width(), h, m_colorNew);
        pDC->FillSolidRect(rectItem.left, rectItem.top + h, rectItem.Width(), h, m_colorOriginal);
        pDC->Draw3dRect(rectItem, g_razpGlobalData.clrBtnDkShadow, g_razpGlobalData.clrBtnDkShadow);
        break;
    }
    case LUMINANCE:
    {
        DrawLuminanceBar(pDC);
        CRect rectGap(m_nLumBarWidth, rectItem.top, rectItem.Width() - m_nLumBarWidth, rectItem.bottom);
        if (!g_razpGlobalData.FillFromParent(this, pDC, rectGap))
        {
            fnRestoreGone();
            return;
        }
        DrawCursor(pDC, GetCursorRect());
        break;
    }
    case PICKER:
        DrawPicker(pDC);
        DrawCursor(pDC, GetCursorRect());
        pDC->Draw3dRect(rectItem, g_razpGlobalData.clrBtnDkShadow, g_razpGlobalData.clrBtnHighlight);
        break;
    case HEX:
        // The cells need the client size, so they are made at the first paint, unless a mouse
        // message has already made them through BuildCells.
        if (m_arCells.GetSize() == 0)
            CreateHexagon();
        DrawHex(pDC);
        break;
    case HEX_GREYSCALE:
        if (m_arCells.GetSize() == 0)
            CreateHexGreyScaleBar();
        DrawHex(pDC);
        break;
    }

    if (pDC == &dcMem)
    {
        // Only the part that needs repainting is copied, which keeps the small marker updates from
        // OnMouseMove and OnKeyDown cheap.
        CRect rectClip;
        pDCItem->GetClipBox(rectClip);
        pDCItem->BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &dcMem,
                        rectClip.left, rectClip.top, SRCCOPY);
        if (pOldPalMem != NULL)
            dcMem.SelectPalette(pOldPalMem, FALSE);
        // bmpMem is declared after dcMem and so is destroyed before it. It must be out of the DC
        // by then.
        dcMem.SelectObject(pOldBmp);
    }
    if (pOldPalItem != NULL)
        pDCItem->SelectPalette(pOldPalItem, FALSE);
}

void CRAZPColorPickerCtrl::DrawLuminanceBar(CDC* pDC)
{
    // Each row takes its luminance from YToLuminance, the function a click uses, so the colour
    // under the mouse is the one picked. The loop includes band.bottom, where the luminance
    // reaches 0.
    CRect band = GetBarBand();
    for (int y = band.top; y <= band.bottom; y++)
    {
        COLORREF clr = CRAZPDrawManager::HLSToRGB(m_dblHue, YToLuminance(y), m_dblSat);
        pDC->FillSolidRect(0, y, m_nLumBarWidth, 1, clr);
    }
}

void CRAZPColorPickerCtrl::DrawPicker(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    int cx = rectClient.Width();
    int cy = rectClient.Height();
    if (cx <= 0 || cy <= 0)
        return;

    // The field always shows luminance 0.5 and doesn't depend on the current colour, so it is
    // drawn once and kept. OnSize and SetPalette delete it to force a new one.
    if (m_bmpPicker.GetSafeHandle() == NULL)
    {
        CDC dcMem;
        if (!dcMem.CreateCompatibleDC(pDC) || !m_bmpPicker.CreateCompatibleBitmap(pDC, cx, cy))
            return;
        CBitmap* pOldBmp = dcMem.SelectObject(&m_bmpPicker);
        CPalette* pOldPal = NULL;
        if (m_pPalette != NULL)
        {
            pOldPal = dcMem.SelectPalette(m_pPalette, FALSE);
            dcMem.RealizePalette();
        }

        // With 256 colours or fewer the field is made of 4 by 4 blocks, because GDI can dither a
        // brush fill but not a single pixel.
        int nStep = g_razpGlobalData.nBitsPerPixel <= 8 ? 4 : 1;
        for (int d = 0; d < cy; d += nStep)
        {
            // d counts up from the bottom, where saturation is 0. With blocks and a height of 102,
            // the last d is 100 and y is -2, so the bitmap's edge cuts that block to its lower two
            // rows.
            int y = cy - nStep - d;
            for (int x = 0; x < cx; x += nStep)
            {
                COLORREF clr = CRAZPDrawManager::HLSToRGB((double)x / cx, 0.5, (double)d / cy);
                if (nStep == 1)
                    dcMem.SetPixelV(x, y, clr);
                else
                {
                    CBrush br(clr);
                    CRect rectBlock(x, y, x + nStep, y + nStep);
                    dcMem.FillRect(rectBlock, &br);
                }
            }
        }

        if (pOldPal != NULL)
            dcMem.SelectPalette(pOldPal, FALSE);
        dcMem.SelectObject(pOldBmp);
    }

    pDC->DrawState(CPoint(0, 0), CSize(cx, cy), &m_bmpPicker, DST_BITMAP);
}

void CRAZPColorPickerCtrl::DrawHex(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // A failed fill can mean that the control is gone, so no member is read after it. DrawItem
    // uses only its locals once this method returns.
    if (!g_razpGlobalData.FillFromParent(this, pDC, rectClient))
        return;

    // The selected cell is outlined after all cells are painted, because its outline reaches over
    // the neighbours. The match is on the exact colour: a colour that no cell has marks nothing,
    // and if several cells share it the last one is marked.
    const CCellObj* pSelected = NULL;
    for (INT_PTR i = 0; i < m_arCells.GetSize(); i++)
    {
        const CCellObj* pCell = (const CCellObj*)m_arCells[i];
        pCell->Draw(pDC);
        if (pCell->m_clrCell == m_colorNew)
            pSelected = pCell;
    }
    if (pSelected != NULL)
        pSelected->DrawSelected(pDC);
}

void CRAZPColorPickerCtrl::DrawCursor(CDC* pDC, const CRect& rect)
{
    // The marker also shows the focus: black instead of white in the colour field, and filled with
    // the text colour instead of the shadow colour beside the bar.
    BOOL bFocused = ::GetFocus() == m_hWnd;
    if (m_nMode == PICKER)
    {
        COLORREF clr = bFocused ? RGB(0, 0, 0) : RGB(255, 255, 255);
        int w = rect.Width();
        // Four short ticks point at the centre and leave the middle open, so the picked colour
        // stays visible.
        pDC->FillSolidRect(rect.left + w / 2 - 1, rect.top, 3, 5, clr);
        pDC->FillSolidRect(rect.left + w / 2 - 1, rect.bottom - 5, 3, 5, clr);
        pDC->FillSolidRect(rect.left, rect.top + w / 2 - 1, 5, 3, clr);
        pDC->FillSolidRect(rect.right - 5, rect.top + w / 2 - 1, 5, 3, clr);
    }
    else if (m_nMode == LUMINANCE)
    {
        int w = rect.Width();
        // A triangle with its tip towards the bar, at the height of the current luminance.
        POINT pts[3] = {
            { rect.left, rect.top + w / 2 },
            { rect.right - 1, rect.top },
            { rect.right - 1, rect.bottom - 1 },
        };
        CPen pen(PS_SOLID, 1, g_razpGlobalData.clrBtnText);
        CBrush br(bFocused ? g_razpGlobalData.clrBtnText : g_razpGlobalData.clrBtnShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(&br);
        pDC->Polygon(pts, 3);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
}

void CRAZPColorPickerCtrl::BuildCells()
{
    // Lets a mouse message that comes before the first paint find its cell. Existing cells are
    // kept, and without a window there is no client size to build from.
    if (m_arCells.GetSize() != 0 || GetSafeHwnd() == NULL)
        return;
    if (m_nMode == HEX)
        CreateHexagon();
    else if (m_nMode == HEX_GREYSCALE)
        CreateHexGreyScaleBar();
}

const CCellObj* CRAZPColorPickerCtrl::CellFromPoint(CPoint point) const
{
    // The cells' integer corners leave lines a pixel or two wide between
    // neighbours, which show the background. A point on such a line has
    // cells within a few pixels on two opposite sides, and the nearer one
    // takes it. Past the outline of the hexagon (or strip) the cells lie on
    // one side only: such a point is no cell's.
    const int nReach = 3;  // pixels from a point on a line to a cell beside it
    std::vector<const CCellObj*> nearby;
    for (INT_PTR i = 0; i < m_arCells.GetSize(); i++)
    {
        const CCellObj* pCell = (const CCellObj*)m_arCells[i];
        if (pCell->HitTest(point))
            return pCell;
        // A cell farther away than this can't contain any of the points tried below. For a cell
        // size of 20 the limit is 10 + 3 + 1 = 14 pixels in x and in y.
        const int nExtent = pCell->m_nSize / 2 + nReach + 1;
        if (abs(point.x - pCell->m_x) <= nExtent && abs(point.y - pCell->m_y) <= nExtent)
            nearby.push_back(pCell);
    }
    auto cellAt = [&](int x, int y) -> const CCellObj* {
        for (const CCellObj* pCell : nearby)
            if (pCell->HitTest(CPoint(x, y)))
                return pCell;
        return NULL;
    };

    // Across the lines: along the axes, the diagonals and the cells' slants.
    static const POINT directions[] = { { 1, 0 }, { 0, 1 }, { 1, 1 }, { 1, -1 },
                                        { 2, 1 }, { 1, 2 }, { 2, -1 }, { 1, -2 } };
    const CCellObj* pNearest = NULL;
    double dblNearest = 0.;
    for (const POINT& d : directions)
    {
        // The reach is measured along the direction, so slanted ones take fewer steps: three for
        // (1, 0), two for (1, 1) at 1.41 pixels each and one for (2, 1) at 2.24. The extra 0.01 in
        // the loop absorbs rounding.
        const double dblStep = sqrt((double)(d.x * d.x + d.y * d.y));
        const CCellObj* sides[2] = { NULL, NULL };
        double distances[2] = { 0., 0. };
        for (int iSide = 0; iSide < 2; iSide++)
        {
            const int nSign = iSide == 0 ? 1 : -1;
            for (int k = 1; k * dblStep <= nReach + 0.01 && sides[iSide] == NULL; k++)
            {
                // The search on each side stops at the first cell it meets, and the distance
                // belongs to that step. If no cell is met, the pair is dropped below and its
                // distance isn't used.
                sides[iSide] = cellAt(point.x + nSign * k * d.x, point.y + nSign * k * d.y);
                distances[iSide] = k * dblStep;
            }
        }
        if (sides[0] == NULL || sides[1] == NULL)
            continue;
        for (int iSide = 0; iSide < 2; iSide++)
        {
            // At equal distances the first cell found stays, so the order of the directions, and
            // the positive side before the negative, settles a tie.
            if (pNearest == NULL || distances[iSide] < dblNearest)
            {
                pNearest = sides[iSide];
                dblNearest = distances[iSide];
            }
        }
    }
    return pNearest;
}

void CRAZPColorPickerCtrl::CreateHexagon()
{
    CRect rect;
    GetClientRect(rect);
    // Reduces the area to the largest centred square: 300 by 200 loses 50 pixels on the left and
    // on the right.
    if (rect.Width() > rect.Height())
        rect.DeflateRect((rect.Width() - rect.Height()) / 2, 0);
    else if (rect.Height() > rect.Width())
        rect.DeflateRect(0, (rect.Height() - rect.Width()) / 2);

    // The middle row has 13 cells: the centre and six rings on either side. s is both the cell
    // size and the distance between neighbouring centres in a row.
    int s = rect.Width() / 13 + 1;
    int cx = (rect.left + rect.right) / 2;
    int cy = (rect.top + rect.bottom) / 2;

    m_arCells.Add(new CCellObj(m_pPalette, RGB(255, 255, 255), cx, cy, s, 16));

    // One step for each side of a ring, in units of s. The walk starts at the right corner and
    // goes down, along the bottom, up and back along the top. Opposite steps cancel even after
    // truncation to int, so each ring closes. Ring n has 6 * n cells, which makes 127 with the
    // centre.
    static const double steps[6][2] = {
        { -0.5, 0.866025 }, { -1, 0 }, { -0.5, -0.866025 },
        { 0.5, -0.866025 }, { 1, 0 }, { 0.5, 0.866025 },
    };
    for (int n = 1; n <= 6; n++)
    {
        // Inner rings are lighter: ring 1 has k = 6 and luminance 6 / 7 + 0.1, about 0.96, while
        // ring 6 has k = 1 and about 0.24.
        int k = 7 - n;
        int x = cx + n * s;
        int y = cy;
        for (int side = 0; side < 6; side++)
        {
            for (int j = 0; j < n; j++)
            {
                // The direction from the centre gives the hue in whole degrees, from -180 to 180.
                // y grows downwards, so cells above the centre have negative angles.
                int nAngle = (int)(atan2((double)(y - cy), (double)(x - cx)) * 180. / 3.14159265358979);
                COLORREF clr = CRAZPDrawManager::HLSToRGBDegrees((float)nAngle, (float)(k / 7. + 0.1), 1.f);
                m_arCells.Add(new CCellObj(m_pPalette, clr, x, y, s, 16));
                x += (int)(s * steps[side][0]);
                y += (int)(s * steps[side][1]);
            }
        }
    }
}

void CRAZPColorPickerCtrl::CreateHexGreyScaleBar()
{
    CRect rect;
    GetClientRect(rect);

    // The white and black end cells are 2 * s high and must fit the height, and the whole strip
    // must fit the width. A strip of 260 by 40 gives min(18, 20) = 18. s is made even so that the
    // steps of s / 2 lose nothing.
    int s = std::min(rect.Height() / 2 - 2, rect.Width() / 13);
    if (s % 2 != 0)
        s++;
    // The distance between the two rows of small cells, which lets them interlock: one and a half
    // times the side of a hexagon of width s. For s = 18 it is 15.
    int d = (int)(s * 0.57735026 * 1.5);
    int cy = (rect.top + rect.bottom) / 2;
    int y1 = cy - d / 2;
    int y2 = y1 + d;

    // First pass: the width of the strip, to centre it.
    int x = rect.left + 3 * s;
    for (int i = 0; i < 15; i++)
        x += s / 2;
    // Half of the width left over goes in front. With a width of 260 and s = 18, x is 189 after
    // the loop and x0 is (260 - 9 - 189 - 36) / 2 = 13. The strip then runs from 13 to 246.
    int x0 = (rect.right - s / 2 - x - 2 * s) / 2;

    m_arCells.Add(new CCellObj(m_pPalette, RGB(255, 255, 255), x0 + s, cy, 2 * s, 0));
    x = x0 + 3 * s;
    for (int i = 0; i < 15; i++)
    {
        // Fifteen greys from 240 down to 30 in steps of 15, alternating between the rows. The
        // tolerance of 7 changes only 195, which becomes 192.
        int v = 240 - 15 * i;
        m_arCells.Add(new CCellObj(m_pPalette, RGB(v, v, v), x, (i % 2) == 0 ? y1 : y2, s, 7));
        x += s / 2;
    }
    m_arCells.Add(new CCellObj(m_pPalette, RGB(0, 0, 0), x + s / 2 + s - 1, cy, 2 * s, 0));
}

BOOL CRAZPColorPickerCtrl::NotifyParent(WORD wCode, const char* pszFile, int nLine)
{
    // Sends the notice in the form of a standard button's WM_COMMAND, so the parent can use
    // ordinary button handlers. The parent may destroy the control while handling it, which is why
    // callers touch nothing afterwards.
    CRAZPSenderGuard guard(this);
    return RAZPSendNotice(guard, ::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), wCode),
                          (LPARAM)m_hWnd, NULL, pszFile, nLine);
}

void CRAZPColorPickerCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The capture must be taken first: OnMouseMove ignores calls without it, and here it makes the
    // actual pick. It also keeps a drag going outside the control.
    SetCapture();
    SetFocus();
    OnMouseMove(nFlags, point);
}

void CRAZPColorPickerCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (::GetCapture() != m_hWnd)
        return;

    CRect rectClient;
    GetClientRect(rectClient);
    // The right and bottom edges are allowed, so a drag past them reaches the full range: x = 200
    // in a field 200 wide gives hue 1, and the bottom edge gives saturation 0.
    point.x = std::max((int)rectClient.left, std::min((int)point.x, (int)rectClient.right));
    point.y = std::max((int)rectClient.top, std::min((int)point.y, (int)rectClient.bottom));

    switch (m_nMode)
    {
    case LUMINANCE:
    {
        // The old marker must be invalidated before the luminance changes, since GetCursorRect
        // computes its place from the current values.
        CRect rectOld = GetCursorRect();
        rectOld.InflateRect(1, 1);
        InvalidateRect(rectOld);
        m_dblLum = YToLuminance(point.y);
        m_colorNew = CRAZPDrawManager::HLSToRGB(m_dblHue, m_dblLum, m_dblSat);
        InvalidateRect(GetCursorRect());
        break;
    }
    case PICKER:
    {
        CRect rectOld = GetCursorRect();
        rectOld.InflateRect(1, 1);
        InvalidateRect(rectOld);
        CPoint ptCursor = GetCursorPoint();
        // Ctrl holds the hue and Shift the saturation, by replacing that coordinate with the
        // marker's own.
        if (nFlags & MK_CONTROL)
            point.x = ptCursor.x;
        if (nFlags & MK_SHIFT)
            point.y = ptCursor.y;
        if (rectClient.Width() > 0)
            m_dblHue = (double)point.x / rectClient.Width();
        if (rectClient.Height() > 0)
            m_dblSat = 1. - (double)point.y / rectClient.Height();
        // The pick combines the position with the current luminance, so the result can be lighter
        // or darker than the field, which is painted at 0.5.
        m_colorNew = CRAZPDrawManager::HLSToRGB(m_dblHue, m_dblLum, m_dblSat);
        InvalidateRect(GetCursorRect());
        break;
    }
    case HEX:
    case HEX_GREYSCALE:
    {
        BuildCells();
        const CCellObj* pFound = CellFromPoint(point);
        // Off the cells the last colour stays and the parent hears nothing, also during a drag.
        if (pFound == NULL)
            return;
        m_colorNew = pFound->m_clrCell;
        CRAZPDrawManager::RGBToHLS(m_colorNew, m_dblHue, m_dblSat, m_dblLum);
        Invalidate();
        break;
    }
    default:
        break;
    }

    // Drawn first: the parent may close the picker when told.
    UpdateWindow();
    NotifyParent(BN_CLICKED);  // last act
}

void CRAZPColorPickerCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Another window may have taken the capture in the meantime, and it must not lose it here.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CButton::OnLButtonUp(nFlags, point);
}

void CRAZPColorPickerCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_nMode == HEX || m_nMode == HEX_GREYSCALE)
    {
        // A double click outside every cell picks nothing, as its clicks
        // do: the parent is told nothing.
        BuildCells();
        if (CellFromPoint(point) == NULL)
            return;
    }
    if (m_nMode == PICKER || m_nMode == HEX || m_nMode == HEX_GREYSCALE)
    {
        // The first click of the pair has already set the colour through OnLButtonDown, so only
        // the notice is needed.
        NotifyParent(BN_DOUBLECLICKED);  // last act
        return;
    }
    if (m_nMode == LUMINANCE)
    {
        // The bar has no double-click action: the second click sets the
        // luminance where it lands, as the first did.
        OnLButtonDown(nFlags, point);
        return;
    }
    CButton::OnLButtonDblClk(nFlags, point);
}

void CRAZPColorPickerCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The keys work on copies, so that a real change can be told from a key pressed at the limit.
    // A luminance of 0.98 goes to 1 on Up and the parent is told; the next Up changes nothing and
    // sends nothing.
    double dblLum = m_dblLum;
    double dblHue = m_dblHue;
    double dblSat = m_dblSat;

    auto clamp01 = [](double v) { return v < 0. ? 0. : (v > 1. ? 1. : v); };
    if (m_nMode == LUMINANCE)
    {
        if (nChar == VK_UP)
            dblLum = clamp01(dblLum + 0.05);
        else if (nChar == VK_DOWN)
            dblLum = clamp01(dblLum - 0.05);
    }
    else if (m_nMode == PICKER)
    {
        if (nChar == VK_LEFT)
            dblHue = clamp01(dblHue - 0.05);
        else if (nChar == VK_RIGHT)
            dblHue = clamp01(dblHue + 0.05);
        else if (nChar == VK_UP)
            dblSat = clamp01(dblSat + 0.05);
        else if (nChar == VK_DOWN)
            dblSat = clamp01(dblSat - 0.05);
    }

    const bool bChanged = dblLum != m_dblLum || dblHue != m_dblHue || dblSat != m_dblSat;
    if (bChanged)
    {
        // Taken before the members change, because afterwards GetCursorRect gives the new place.
        CRect rectOld = GetCursorRect();
        rectOld.InflateRect(1, 1);
        m_dblLum = dblLum;
        m_dblHue = dblHue;
        m_dblSat = dblSat;
        m_colorNew = CRAZPDrawManager::HLSToRGB(m_dblHue, m_dblLum, m_dblSat);
        InvalidateRect(rectOld);
        InvalidateRect(GetCursorRect());
    }
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
    // Told last: the parent may close the picker.
    if (bChanged)
        NotifyParent(BN_CLICKED);  // last act
}

UINT CRAZPColorPickerCtrl::OnGetDlgCode()
{
    // Without this the dialog would use the arrow keys to move between controls and OnKeyDown
    // wouldn't get them.
    return DLGC_WANTARROWS;
}

void CRAZPColorPickerCtrl::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // The cached field fits only the old size; DrawPicker makes a new one at the next paint.
    m_bmpPicker.DeleteObject();
    Invalidate();
    UpdateWindow();
}

void CRAZPColorPickerCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    // The marker looks different with the focus, so it must be redrawn here and in OnKillFocus.
    Invalidate();
}

void CRAZPColorPickerCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    Invalidate();
}

BOOL CRAZPColorPickerCtrl::OnQueryNewPalette()
{
    Invalidate();
    return CButton::OnQueryNewPalette();
}

void CRAZPColorPickerCtrl::OnPaletteChanged(CWnd* pFocusWnd)
{
    CButton::OnPaletteChanged(pFocusWnd);
    // A palette change caused by this window itself is skipped, since repainting would realize the
    // palette again.
    if (pFocusWnd == NULL || pFocusWnd->GetSafeHwnd() != m_hWnd)
        Invalidate();
}

BOOL CRAZPColorPickerCtrl::OnEraseBkgnd(CDC*)
{
    // DrawItem paints the background itself, so erasing first would only cause flicker.
    return TRUE;
}

void CRAZPColorPickerCtrl::OnCancelMode()
{
    CButton::OnCancelMode();
}
