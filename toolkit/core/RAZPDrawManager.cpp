/*
 * Paints gradients, highlights, greyed areas and drop shadows on the CDC given to the constructor,
 * and does the colour arithmetic behind them. Gradients are built from up to 64 solid bands. The
 * pixel effects read a rectangle into memory, change it word by word and write it back:
 * CPixelBuffer borrows one of two surfaces kept per thread, or makes its own, and the target stays
 * unchanged until CopyBack. The copied rows run bottom-up and hold red and blue the other way
 * round from a COLORREF, so each effect swaps the channels on the way in and out.
 */
#include "RAZPDrawManager.h"
#include "RAZPDibBits.h"
#include "RAZPGlobalData.h"

#include <math.h>
#include <string.h>
#include <vector>

namespace {

// Turns a COLORREF (0x00BBGGRR) into a DIB pixel word (0x00RRGGBB) or back; the same swap serves
// both ways. RGB(255, 0, 0) is 0x0000FF and comes out as 0xFF0000. The top byte is dropped, so
// code that stores a pixel has to put the old top byte back.
inline COLORREF SwapRB(COLORREF c)
{
    return RGB(GetBValue(c), GetGValue(c), GetRValue(c));
}

// Caps the upper end and lets a negative value through, so callers have to keep their sums at zero
// or above.
inline int Clamp255(int v)
{
    return v > 255 ? 255 : v;
}

void FillSolid(HDC hdc, const RECT& rc, COLORREF color)
{
    HBRUSH hbr = ::CreateSolidBrush(color);
    ::FillRect(hdc, &rc, hbr);
    ::DeleteObject(hbr);
}

// A memory DC with a bottom-up 32-bit DIB section through which the pixels
// of a rectangle of a target DC are read into rows and written back.
struct XPixelRows
{
    HDC hdc = NULL;
    HBITMAP hbmp = NULL;
    HGDIOBJ hOld = NULL;
    COLORREF* pBits = NULL;
    int cx = 0, cy = 0;
    bool bBusy = false;
    // Packed at the width of the rectangle last read, not at the width of the DIB section, which
    // may be larger. It grows and is not shrunk, so its size can exceed the current rectangle.
    std::vector<COLORREF> rows;  // the rectangle's pixels, bottom-up

    ~XPixelRows() { Free(); }
    // The old bitmap goes back into the DC first, because GDI does not delete a bitmap that is
    // still selected. It copes with a half-made state, which Fit relies on when the bitmap cannot
    // be made, and the zero cx and cy make the next Fit start over.
    void Free()
    {
        if (hOld != NULL)
            ::SelectObject(hdc, hOld);
        if (hbmp != NULL)
            ::DeleteObject(hbmp);
        if (hdc != NULL)
            ::DeleteDC(hdc);
        hdc = NULL;
        hbmp = NULL;
        hOld = NULL;
        pBits = NULL;
        cx = cy = 0;
    }
    // Holds at least cxNeed by cyNeed pixels afterwards, or answers false.
    bool Fit(HDC hdcCompatible, int cxNeed, int cyNeed)
    {
        if (hdc != NULL && cxNeed <= cx && cyNeed <= cy)
            return true;
        // Takes the larger of old and new in both directions, so alternating shapes do not rebuild
        // the surface: after 300 x 10, a request for 10 x 200 makes it 300 x 200 and both then
        // fit. The old surface is freed before the new one is made, so a failure leaves none.
        const int cxNew = cxNeed > cx ? cxNeed : cx, cyNew = cyNeed > cy ? cyNeed : cy;
        Free();
        hdc = ::CreateCompatibleDC(hdcCompatible);
        if (hdc == NULL)
            return false;
        hbmp = RAZPCreateDIB32(cxNew, cyNew, &pBits);
        if (hbmp == NULL || pBits == NULL)
        {
            Free();
            return false;
        }
        hOld = ::SelectObject(hdc, hbmp);
        cx = cxNew;
        cy = cyNew;
        return true;
    }
    bool Read(HDC hdcTarget, int x, int y, int cxRect, int cyRect)
    {
        // An allocation failure becomes a plain false here, so the drawing methods report FALSE
        // instead of throwing while they paint.
        try
        {
            if (rows.size() < (size_t)cxRect * cyRect)
                rows.resize((size_t)cxRect * cyRect);
        }
        catch (...)
        {
            return false;
        }
        ::BitBlt(hdc, 0, 0, cxRect, cyRect, hdcTarget, x, y, SRCCOPY);
        ::GdiFlush();
        // GdiFlush has to come before this, as the blit may still be batched while the bits are
        // read directly. The rectangle sits at the top of a bottom-up DIB, so its rows are the
        // last in memory: with cy 100 and cyRect 10, top row 0 is DIB row 99 and goes to packed
        // row 9. A 32-bit row has no padding, so cx is the stride.
        for (int r = 0; r < cyRect; r++)
            memcpy(&rows[(size_t)(cyRect - 1 - r) * cxRect], pBits + (size_t)(cy - 1 - r) * cx,
                   (size_t)cxRect * sizeof(COLORREF));
        return true;
    }
    void Write(HDC hdcTarget, int x, int y, int cxRect, int cyRect)
    {
        ::GdiFlush();
        // The reverse of the mapping in Read. It needs the same cxRect and cyRect, since the
        // packed rows have no record of their own width.
        for (int r = 0; r < cyRect; r++)
            memcpy(pBits + (size_t)(cy - 1 - r) * cx, &rows[(size_t)(cyRect - 1 - r) * cxRect],
                   (size_t)cxRect * sizeof(COLORREF));
        ::BitBlt(hdcTarget, x, y, cxRect, cyRect, hdc, 0, 0, SRCCOPY);
    }
};

// Kept per thread and reused: a fresh DIB section for every small rectangle
// costs a mapping and its page faults each time. Two at a time, as a shadow
// reads its band and its side together; rectangles of screen and memory DCs
// up to nKeptPixelsMax pixels.
thread_local XPixelRows t_keptPixels[2];
const int nKeptPixelsMax = 512 * 1024;

// Picks the first kept surface not in use and makes it large enough, or answers NULL, which sends
// the caller to a surface of its own. It does not mark the surface as busy; CPixelBuffer does so
// once the pixels have been read.
XPixelRows* KeptPixelsFor(HDC hdcTarget, int cx, int cy)
{
    // Dividing instead of multiplying keeps cx * cy from overflowing. With cy 512 the limit is
    // 524288 / 512, so widths up to 1024 pass.
    if (cx <= 0 || cy <= 0 || cx > nKeptPixelsMax / cy)
        return NULL;
    const DWORD dwType = ::GetObjectType(hdcTarget);
    // The kept surfaces are made for the screen (Fit gets NULL as its DC), so printer and metafile
    // DCs are turned away and get a surface made for their own DC.
    if (dwType != OBJ_MEMDC && !(dwType == OBJ_DC && ::GetDeviceCaps(hdcTarget, TECHNOLOGY) == DT_RASDISPLAY))
        return NULL;
    for (XPixelRows& kept : t_keptPixels)
    {
        if (!kept.bBusy)
            return kept.Fit(NULL, cx, cy) ? &kept : NULL;
    }
    return NULL;
}

// A copy of a rectangle of the target DC as bottom-up 32-bit pixels, written
// back on request.
class CPixelBuffer
{
public:
    // On failure m_pRows stays NULL, so IsValid has to be asked before Bits or CopyBack, which
    // both go through that pointer. A surface becomes busy only after a successful read, and a
    // second buffer alive at the same time then takes the other one.
    CPixelBuffer(HDC hdcTarget, int x, int y, int cx, int cy)
        : m_hdcTarget(hdcTarget), m_x(x), m_y(y), m_cx(cx), m_cy(cy)
    {
        XPixelRows* pRows = KeptPixelsFor(hdcTarget, cx, cy);
        if (pRows == NULL)
        {
            pRows = &m_own;
            if (!pRows->Fit(hdcTarget, cx, cy))
                return;
        }
        if (!pRows->Read(hdcTarget, x, y, cx, cy))
            return;
        pRows->bBusy = true;
        m_pRows = pRows;
    }
    // Gives the surface back for reuse without writing anything: changes that were not copied back
    // are dropped.
    ~CPixelBuffer()
    {
        if (m_pRows != NULL)
            m_pRows->bBusy = false;
    }
    bool IsValid() const { return m_pRows != NULL; }
    COLORREF* Bits() { return m_pRows->rows.data(); }
    void CopyBack() { m_pRows->Write(m_hdcTarget, m_x, m_y, m_cx, m_cy); }

private:
    HDC m_hdcTarget;
    int m_x, m_y, m_cx, m_cy;
    XPixelRows m_own;  // beyond the kept ones
    XPixelRows* m_pRows = NULL;
};

// Copies sizeArea pixels of the DC from (x, y) into a new bitmap of
// sizeBitmap that bmp then holds in place of its earlier one.
void SaveAreaToBitmap(HDC hdc, CBitmap& bmp, CSize sizeBitmap, int x, int y, CSize sizeArea)
{
    // The earlier bitmap goes even if the new one cannot be made. The CBitmap is then empty, which
    // DrawShadow takes as nothing saved.
    if (bmp.GetSafeHandle() != NULL)
        bmp.DeleteObject();
    // Made compatible with the target DC, not with the new memory DC: that one starts with a
    // monochrome bitmap and would yield a monochrome copy.
    HBITMAP hbmp = ::CreateCompatibleBitmap(hdc, sizeBitmap.cx, sizeBitmap.cy);
    HDC hdcMem = ::CreateCompatibleDC(hdc);
    if (hbmp != NULL && hdcMem != NULL) {
        HGDIOBJ hOld = ::SelectObject(hdcMem, hbmp);
        ::BitBlt(hdcMem, 0, 0, sizeArea.cx, sizeArea.cy, hdc, x, y, SRCCOPY);
        ::SelectObject(hdcMem, hOld);
        bmp.Attach(hbmp);
    } else if (hbmp != NULL) {
        ::DeleteObject(hbmp);
    }
    if (hdcMem != NULL)
        ::DeleteDC(hdcMem);
}

}  // namespace

CRAZPDrawManager::CRAZPDrawManager(CDC& dc) : m_dc(dc) {}

CRAZPDrawManager::~CRAZPDrawManager() {}

// With bHorz the bands lie one above the other, running from colorStart at the bottom to
// colorFinish at the top; otherwise they stand side by side from colorStart at the left to
// colorFinish at the right. The flat parts are cut off first, in the colour of the end they touch,
// and the gradient fills what is left.
void CRAZPDrawManager::FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish,
                                    BOOL bHorz, int nStartFlatPercentage,
                                    int nEndFlatPercentage)
{
    HDC hdc = m_dc.GetSafeHdc();
    if (colorStart == colorFinish) {
        FillSolid(hdc, rect, colorStart);
        return;
    }

    if (nStartFlatPercentage > 0) {
        if (bHorz) {
            CRect rectTop = rect;
            rectTop.bottom = rectTop.top + rect.Height() * nStartFlatPercentage / 100;
            rect.top = rectTop.bottom;
            FillSolid(hdc, rectTop, colorFinish);
        } else {
            CRect rectLeft = rect;
            rectLeft.right = rectLeft.left + rect.Width() * nStartFlatPercentage / 100;
            rect.left = rectLeft.right;
            FillSolid(hdc, rectLeft, colorStart);
        }
    }
    // This share is taken from what the first flat part left over. With height 100, start 20 and
    // end 50, the top part gets 20 rows, the bottom part 50% of 80, that is 40, and the gradient
    // the remaining 40.
    if (nEndFlatPercentage > 0) {
        if (bHorz) {
            CRect rectBottom = rect;
            rectBottom.top = rectBottom.bottom - rect.Height() * nEndFlatPercentage / 100;
            rect.bottom = rectBottom.top;
            FillSolid(hdc, rectBottom, colorStart);
        } else {
            CRect rectRight = rect;
            rectRight.left = rectRight.right - rect.Width() * nEndFlatPercentage / 100;
            rect.right = rectRight.left;
            FillSolid(hdc, rectRight, colorFinish);
        }
    }
    if (nStartFlatPercentage + nEndFlatPercentage > 100)
        return;

    const int rs = GetRValue(colorStart), gs = GetGValue(colorStart), bs = GetBValue(colorStart);
    const int rf = GetRValue(colorFinish), gf = GetGValue(colorFinish), bf = GetBValue(colorFinish);
    // The weight of colorFinish is k / 64 and stops at 63 / 64, so a channel going from 0 to 255
    // ends at 251. Neighbouring bands compute their common edge with the same expression, which
    // leaves no gaps. In a rectangle 10 high most bands are empty and are skipped; the first row
    // is painted at k = 6.
    for (int k = 0; k < 64; k++) {
        COLORREF clr = RGB((rs * (64 - k) + rf * k) >> 6, (gs * (64 - k) + gf * k) >> 6,
                           (bs * (64 - k) + bf * k) >> 6);
        CRect band;
        if (bHorz) {
            band = CRect(rect.left, rect.bottom - ((rect.Height() * (k + 1)) >> 6), rect.right,
                         rect.bottom - ((rect.Height() * k) >> 6));
            if (band.Height() <= 0)
                continue;
        } else {
            band = CRect(rect.left + ((rect.Width() * k) >> 6), rect.top,
                         rect.left + ((rect.Width() * (k + 1)) >> 6), rect.bottom);
            if (band.Width() <= 0)
                continue;
        }
        FillSolid(hdc, band, clr);
    }
}

void CRAZPDrawManager::FillGradientAngle(CRect rect, COLORREF color1, COLORREF color2, int nAngle)
{
    HDC hdc = m_dc.GetSafeHdc();
    if (color1 == color2) {
        FillSolid(hdc, rect, color1);
        return;
    }
    // Right angles go to FillGradient, with the colours exchanged for 180 and 270. Other angles
    // are drawn below as slanted bands; 360 is the only full turn folded back here.
    switch (nAngle) {
    case 0:
    case 360:
        FillGradient(rect, color1, color2, FALSE);
        return;
    case 90:
        FillGradient(rect, color1, color2, TRUE);
        return;
    case 180:
        FillGradient(rect, color2, color1, FALSE);
        return;
    case 270:
        FillGradient(rect, color2, color1, TRUE);
        return;
    }

    const int width = rect.Width(), height = rect.Height();
    // The slanted bands stick out of the rectangle, so they are drawn into a bitmap of its size,
    // which cuts them off, and copied over in one go. If the DC or bitmap cannot be made, nothing
    // is painted.
    HDC hdcMem = ::CreateCompatibleDC(hdc);
    if (hdcMem == NULL)
        return;
    HBITMAP hbmp = ::CreateCompatibleBitmap(hdc, width, height);
    if (hbmp == NULL) {
        ::DeleteDC(hdcMem);
        return;
    }
    HGDIOBJ hOldBmp = ::SelectObject(hdcMem, hbmp);
    // Without the null pen, Polygon would outline each band in the DC's default black pen.
    HGDIOBJ hOldPen = ::SelectObject(hdcMem, ::GetStockObject(NULL_PEN));

    const double pi = 3.1415926;
    // How far a band's lower end is shifted against its upper end. For 45 degrees and height 100
    // it is -70; with width 200 the total is 270, so the bands cover 0 to 270 along the top and
    // -70 to 200 along the bottom. A positive offset starts them left of the rectangle instead, so
    // that both edges stay covered.
    int offset = (int)(cos((nAngle + 180) * pi / 180) * height);
    int total = (offset < 0 ? -offset : offset) + width;
    int start = offset > 0 ? -offset : 0;

    const int r1 = GetRValue(color1), g1 = GetGValue(color1), b1 = GetBValue(color1);
    const int r2 = GetRValue(color2), g2 = GetGValue(color2), b2 = GetBValue(color2);
    for (int k = 0; k < 64; k++) {
        int x1 = start + ((k * total) >> 6);
        int x2 = start + ((k * total + total) >> 6);
        if (x1 == x2)
            continue;
        HBRUSH hbr = ::CreateSolidBrush(RGB((r1 * (64 - k) + r2 * k) >> 6,
                                            (g1 * (64 - k) + g2 * k) >> 6,
                                            (b1 * (64 - k) + b2 * k) >> 6));
        HGDIOBJ hOldBr = ::SelectObject(hdcMem, hbr);
        POINT pts[4] = {{x1, 0}, {x2, 0}, {x2 + offset, height}, {x1 + offset, height}};
        ::Polygon(hdcMem, pts, 4);
        ::SelectObject(hdcMem, hOldBr);
        ::DeleteObject(hbr);
    }

    ::BitBlt(hdc, rect.left, rect.top, width, height, hdcMem, 0, 0, SRCCOPY);
    ::SelectObject(hdcMem, hOldPen);
    ::SelectObject(hdcMem, hOldBmp);
    ::DeleteObject(hbmp);
    ::DeleteDC(hdcMem);
}

// Lightens, darkens or tints the pixels in place. A percentage of -1 moves them a third of the way
// to the system highlight colour, another value scales them, and with clrBlend it is the share of
// that colour. 100 returns at once, even with a clrBlend. FALSE means nothing was drawn.
BOOL CRAZPDrawManager::HighlightRect(CRect rect, int nPercentage, COLORREF clrTransparent,
                                     int nTolerance, COLORREF clrBlend)
{
    if (nPercentage == 100 || rect.Width() < 1 || rect.Height() < 1)
        return TRUE;

    HDC hdc = m_dc.GetSafeHdc();
    if (g_razpGlobalData.nBitsPerPixel <= 8) {
        ::FillRect(hdc, &rect, (HBRUSH)g_razpGlobalData.brLight.GetSafeHandle());
        return TRUE;
    }
    // A share above 100 would carry the channels past the blend colour, so it is refused before
    // any pixels are read.
    if (clrBlend != (COLORREF)-1 && nPercentage > 100)
        return FALSE;

    CPixelBuffer buf(hdc, rect.left, rect.top, rect.Width(), rect.Height());
    if (!buf.IsValid())
        return FALSE;

    const COLORREF clrTransSwapped = SwapRB(clrTransparent);
    const int tr = GetBValue(clrTransSwapped), tg = GetGValue(clrTransSwapped),
              tb = GetRValue(clrTransSwapped);
    const COLORREF clrHL = g_razpGlobalData.clrBtnHighlight;
    const int count = rect.Width() * rect.Height();
    COLORREF* p = buf.Bits();
    for (int i = 0; i < count; i++, p++) {
        // Pixel words hold blue in the low byte.
        COLORREF px = *p & 0xFFFFFF;
        int b = GetRValue(px), g = GetGValue(px), r = GetBValue(px);
        // With a tolerance, a missing transparent colour counts as white. The comparison is
        // strict: tolerance 10 skips channels that differ by up to 9, and all three have to be
        // that close.
        if (nTolerance > 0) {
            int rt = clrTransparent == (COLORREF)-1 ? 255 : tr;
            int gt = clrTransparent == (COLORREF)-1 ? 255 : tg;
            int bt = clrTransparent == (COLORREF)-1 ? 255 : tb;
            if (abs(r - rt) < nTolerance && abs(g - gt) < nTolerance && abs(b - bt) < nTolerance)
                continue;
        } else if (px == (clrTransSwapped & 0xFFFFFF) && clrTransparent != (COLORREF)-1) {
            // The test against -1 is needed because SwapRB turns -1 into 0xFFFFFF, so white pixels
            // would match although no transparent colour was given.
            continue;
        }

        if (nPercentage != -1) {
            if (clrBlend == (COLORREF)-1) {
                // A channel of 0 is still lifted by a percentage above 100, see ScaleChannel: at
                // 120, 100 becomes 120 and 0 becomes 51.
                COLORREF c = ScaleColorByFactor(RGB(r, g, b), nPercentage * 0.01,
                                                nPercentage * 0.01, nPercentage * 0.01);
                r = GetRValue(c);
                g = GetGValue(c);
                b = GetBValue(c);
            } else {
                r = Clamp255(r + MulDiv(GetRValue(clrBlend) - r, nPercentage, 100));
                g = Clamp255(g + MulDiv(GetGValue(clrBlend) - g, nPercentage, 100));
                b = Clamp255(b + MulDiv(GetBValue(clrBlend) - b, nPercentage, 100));
            }
        } else {
            // One part highlight and two parts pixel: 100 against a highlight of 255 gives (255 +
            // 200) / 3 = 151.
            r = (GetRValue(clrHL) + 2 * r) / 3;
            g = (GetGValue(clrHL) + 2 * g) / 3;
            b = (GetBValue(clrHL) + 2 * b) / 3;
        }
        *p = (*p & 0xFF000000) | RGB(b, g, r);
    }
    buf.CopyBack();
    return TRUE;
}

// Replaces each pixel by a grey of the same lightness, then either scales it by nPercentage or,
// for -1, moves it halfway to clrDisabled. clrDisabled has no effect when a percentage is given.
BOOL CRAZPDrawManager::GrayRect(CRect rect, int nPercentage, COLORREF clrTransparent,
                                COLORREF clrDisabled)
{
    if (rect.Width() < 1 || rect.Height() < 1)
        return TRUE;
    HDC hdc = m_dc.GetSafeHdc();
    if (g_razpGlobalData.nBitsPerPixel <= 8) {
        ::FillRect(hdc, &rect, (HBRUSH)g_razpGlobalData.brLight.GetSafeHandle());
        return TRUE;
    }

    CPixelBuffer buf(hdc, rect.left, rect.top, rect.Width(), rect.Height());
    if (!buf.IsValid())
        return FALSE;
    if (clrDisabled == (COLORREF)-1)
        clrDisabled = g_razpGlobalData.clrBtnHighlight;

    const COLORREF clrTransSwapped = SwapRB(clrTransparent) & 0xFFFFFF;
    const int count = rect.Width() * rect.Height();
    COLORREF* p = buf.Bits();
    for (int i = 0; i < count; i++, p++) {
        COLORREF px = *p & 0xFFFFFF;
        if (clrTransparent != (COLORREF)-1 && px == clrTransSwapped)
            continue;
        double H, S, L;
        RGBToHLS(SwapRB(px), H, S, L);
        // Saturation 0 gives the grey. RGBToHLS hands back H, S, L, but HLSToRGB takes H, L, S.
        // Pure red has lightness 0.5 and becomes 127; halfway to a white clrDisabled that is 191.
        COLORREF gray = HLSToRGB(H, L, 0);
        int r, g, b;
        if (nPercentage != -1) {
            COLORREF c = ScaleColorByFactor(gray, nPercentage * 0.01, nPercentage * 0.01,
                                            nPercentage * 0.01);
            r = GetRValue(c);
            g = GetGValue(c);
            b = GetBValue(c);
        } else {
            r = GetRValue(gray);
            g = GetGValue(gray);
            b = GetBValue(gray);
            r = Clamp255(r + (GetRValue(clrDisabled) - r) / 2);
            g = Clamp255(g + (GetGValue(clrDisabled) - g) / 2);
            b = Clamp255(b + (GetBValue(clrDisabled) - b) / 2);
        }
        *p = (*p & 0xFF000000) | RGB(b, g, r);
    }
    buf.CopyBack();
    return TRUE;
}

// Here x and y count from the top left, while pBits runs bottom-up, and rect supplies nothing but
// the width and height. Points outside are ignored, so callers may run past the edges. The pixel
// is read and changed in place: shading it twice darkens it twice.
void CRAZPDrawManager::ShadePixel(COLORREF* pBits, const CRect& rect, int x, int y, int nPercent,
                                  int, COLORREF clrBase, BOOL bMirror)
{
    const int w = rect.Width(), h = rect.Height();
    if (bMirror)
        x = w - 1 - x;
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    COLORREF& px = pBits[(h - 1 - y) * w + x];
    COLORREF c = ScaleColor(SwapRB(px & 0xFFFFFF), nPercent);
    // The base colour gets a quarter of the weight: 200 shaded to 80% is 160, and with a black
    // base (3 * 160 + 0) / 4 = 120.
    if (clrBase != (COLORREF)-1) {
        c = RGB(Clamp255((3 * GetRValue(c) + GetRValue(clrBase)) / 4),
                Clamp255((3 * GetGValue(c) + GetGValue(clrBase)) / 4),
                Clamp255((3 * GetBValue(c) + GetBValue(clrBase)) / 4));
    }
    px = (px & 0xFF000000) | SwapRB(c);
}

// Darkens an L-shaped strip below the rectangle and to its right, or to its left when bRightShadow
// is FALSE. The percentages say how much of the background remains, so 100 leaves it unchanged.
// The depth is expected to be positive.
BOOL CRAZPDrawManager::DrawShadow(CRect rect, int nDepth, int nOuterPercent, int nInnerPercent,
                                  CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight,
                                  COLORREF clrBase, BOOL bRightShadow)
{
    const int d = nDepth;
    if (d == 0 || rect.IsRectEmpty())
        return TRUE;
    HDC hdc = m_dc.GetSafeHdc();
    const int w = rect.Width(), h = rect.Height();
    const int W = w + d, H = h + d;
    const int areaLeft = bRightShadow ? rect.left : rect.left - d;
    const int sideX = bRightShadow ? rect.right : rect.left - d;

    // When both bitmaps hold a saved shadow it is painted back and nothing is computed. The caller
    // has to empty at least one of them when the size or the background changes, or the old shadow
    // reappears.
    if (pBmpSaveRight != NULL && pBmpSaveRight->GetSafeHandle() != NULL &&
        pBmpSaveBottom != NULL && pBmpSaveBottom->GetSafeHandle() != NULL) {
        ::DrawState(hdc, NULL, NULL, (LPARAM)pBmpSaveRight->GetSafeHandle(), 0, sideX, rect.top,
                    d, h + d, DST_BITMAP | DSS_NORMAL);
        ::DrawState(hdc, NULL, NULL, (LPARAM)pBmpSaveBottom->GetSafeHandle(), 0, areaLeft,
                    rect.bottom, W, d, DST_BITMAP | DSS_NORMAL);
        return TRUE;
    }

    // Only the side column above the bottom band and the band itself are
    // shaded; each is read and written back alone, not the area they frame.
    const BOOL bMirror = !bRightShadow;
    // The band starts one row above the rectangle's bottom, as the innermost horizontal run lies
    // at y = h - 1. For a rectangle one pixel high the side column has no rows, and its buffer is
    // neither checked nor used.
    const int hSide = h - 1;
    const int xSide = bMirror ? 0 : w;  // the column within the (mirrored) area
    CPixelBuffer bufBand(hdc, areaLeft, rect.top + hSide, W, H - hSide);
    if (!bufBand.IsValid())
        return FALSE;
    CPixelBuffer bufSide(hdc, areaLeft + xSide, rect.top, d, hSide);
    if (hSide > 0 && !bufSide.IsValid())
        return FALSE;
    const CRect areaBand(0, 0, W, H - hSide), areaSide(0, 0, d, hSide);
    // Takes coordinates of the whole w + d by h + d area as if the shadow were on the right,
    // mirrors x when it is not, and passes the point to the buffer that holds it.
    auto shade = [&](int x, int y, int nPercent) {
        if (bMirror)
            x = W - 1 - x;
        if (x < 0 || y < 0 || x >= W || y >= H)
            return;
        if (y >= hSide)
            ShadePixel(bufBand.Bits(), areaBand, x, y - hSide, nPercent, d, clrBase, FALSE);
        else
            ShadePixel(bufSide.Bits(), areaSide, x - xSide, y, nPercent, d, clrBase, FALSE);
    };

    const int Po = nOuterPercent, Pi = nInnerPercent;
    // Inner 50, outer 100 and depth 5 give step -10: P goes 50, 60 up to 90 from the inside out,
    // and Q goes 100, 90 down to 60 at the two tapering ends. The division drops the remainder:
    // with depth 4 the step is -12 and P ends at 86.
    const int step = (Pi - Po) / d;
    for (int k = 0; k < d; k++) {
        const int P = Pi - k * step;
        const int Q = Pi - (d - k) * step;
        for (int y = 2 * d - k - 1; y <= h + k - 1; y++)
            shade(w + k, y, P);
        // Stops one short of w + k because the vertical run above has already shaded the corner
        // pixel, which would otherwise be darkened twice.
        for (int x = 2 * d - k; x <= w + k - 1; x++)
            shade(x, h + k - 1, P);
        for (int y = h - 1; y <= h + d - k - 2; y++)
            shade(d + k, y, Q);
        for (int x = w; x <= w + d - k - 1; x++)
            shade(x, d + k - 1, Q);
    }
    bufBand.CopyBack();
    if (hSide > 0)
        bufSide.CopyBack();

    // Has to follow CopyBack, since it copies the finished shadow from the DC. The bitmaps are one
    // pixel larger than the copied area in the direction of the depth.
    if (pBmpSaveRight != NULL)
        SaveAreaToBitmap(hdc, *pBmpSaveRight, CSize(d + 1, H), sideX, rect.top, CSize(d, H));
    if (pBmpSaveBottom != NULL)
        SaveAreaToBitmap(hdc, *pBmpSaveBottom, CSize(W, d + 1), areaLeft, rect.bottom, CSize(W, d));
    return TRUE;
}

// GetIconInfo hands out bitmaps that the caller owns, so both are deleted on the way out. An icon
// without a colour bitmap keeps its two masks stacked in one, hence half the height: a 32 x 64
// mask means 32 x 32.
CSize CRAZPDrawManager::GetIconSize(HICON hIcon)
{
    ICONINFO info;
    memset(&info, 0, sizeof(info));
    if (hIcon == NULL || !::GetIconInfo(hIcon, &info))
        return CSize(0, 0);
    BITMAP bmp;
    memset(&bmp, 0, sizeof(bmp));
    CSize size(0, 0);
    if (info.hbmColor != NULL && ::GetObject(info.hbmColor, sizeof(bmp), &bmp) != 0)
        size = CSize(bmp.bmWidth, bmp.bmHeight);
    else if (info.hbmMask != NULL && ::GetObject(info.hbmMask, sizeof(bmp), &bmp) != 0)
        size = CSize(bmp.bmWidth, bmp.bmHeight / 2);
    if (info.hbmColor != NULL)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != NULL)
        ::DeleteObject(info.hbmMask);
    return size;
}

// Whole-number scaling that rounds down: 255 at 50 gives 127. Unlike in ScaleChannel, a channel of
// 0 stays 0 at any percentage.
COLORREF CRAZPDrawManager::ScaleColor(COLORREF color, int nPercent)
{
    return RGB(Clamp255(GetRValue(color) * nPercent / 100),
               Clamp255(GetGValue(color) * nPercent / 100),
               Clamp255(GetBValue(color) * nPercent / 100));
}

int CRAZPDrawManager::ScaleChannel(int nChannel, double dFactor)
{
    int v;
    // Multiplying cannot lighten a zero, so a factor above 1 lifts it by its excess over 1 on the
    // 255 scale: 1.2 gives 51.
    if (nChannel == 0 && dFactor > 1.0)
        v = (int)((dFactor - 1.0) * 255 + 0.5);
    else
        v = (int)(nChannel * dFactor + 0.5);
    return Clamp255(v);
}

COLORREF CRAZPDrawManager::ScaleColorByFactor(COLORREF color, double dRed, double dGreen,
                                              double dBlue)
{
    return RGB(ScaleChannel(GetRValue(color), dRed), ScaleChannel(GetGValue(color), dGreen),
               ScaleChannel(GetBValue(color), dBlue));
}

// nPercent is the weight of clr1: 200 and 100 at 25 give 125. Nothing is capped, so it has to lie
// within 0 to 100 or the channels wrap around.
COLORREF CRAZPDrawManager::MixColors(COLORREF clr1, COLORREF clr2, int nPercent)
{
    return RGB((GetRValue(clr1) * nPercent + GetRValue(clr2) * (100 - nPercent)) / 100,
               (GetGValue(clr1) * nPercent + GetGValue(clr2) * (100 - nPercent)) / 100,
               (GetBValue(clr1) * nPercent + GetBValue(clr2) * (100 - nPercent)) / 100);
}

// All three results lie within 0 to 1. Greys leave early with H and S at 0, as the divisions below
// need a difference between the channels.
void CRAZPDrawManager::RGBToHLS(COLORREF rgb, double& H, double& S, double& L)
{
    const double r = GetRValue(rgb) / 255.0, g = GetGValue(rgb) / 255.0,
                 b = GetBValue(rgb) / 255.0;
    double mx = r > g ? r : g;
    mx = mx > b ? mx : b;
    double mn = r < g ? r : g;
    mn = mn < b ? mn : b;
    L = (mx + mn) / 2;
    if (mx == mn) {
        S = 0;
        H = 0;
        return;
    }
    const double delta = mx - mn;
    S = L < 0.5 ? delta / (mx + mn) : delta / (2 - mx - mn);
    if (mx == r)
        H = (g - b) / delta;
    else if (mx == g)
        H = (b - r) / delta + 2;
    else
        H = (r - g) / delta + 4;
    // The hue is counted in sixths of the circle until here, and a colour between red and magenta
    // comes out negative: (255, 0, 128) gives about -0.084 and wraps to 0.916.
    H /= 6;
    if (H < 0)
        H += 1;
}

// Gives one channel for a hue on the 0 to 1 circle: rising in the first sixth, at m2 up to a half,
// falling until two thirds, then m1. It wraps once, enough for a hue of 0 to 1 shifted by a third.
double CRAZPDrawManager::HueToRGB(double m1, double m2, double h)
{
    if (h < 0)
        h += 1;
    if (h > 1)
        h -= 1;
    if (6 * h < 1)
        return m1 + (m2 - m1) * 6 * h;
    if (2 * h < 1)
        return m2;
    if (3 * h < 2)
        return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6;
    return m1;
}

COLORREF CRAZPDrawManager::HLSToRGB(double H, double L, double S)
{
    if (S == 0) {
        BYTE v = (BYTE)(L * 255);
        return RGB(v, v, v);
    }
    // m2 is the largest channel and m1 the smallest. For pure red (H 0, L 0.5, S 1) they are 1 and
    // 0; red is looked up at 1/3 and gets 1, green at 0 and gets 0.
    double m2 = L <= 0.5 ? L * (1 + S) : L + S - L * S;
    double m1 = 2 * L - m2;
    BYTE r = (BYTE)(HueToRGB(m1, m2, H + 1.0 / 3.0) * 255);
    BYTE g = (BYTE)(HueToRGB(m1, m2, H) * 255);
    BYTE b = (BYTE)(HueToRGB(m1, m2, H - 1.0 / 3.0) * 255);
    return RGB(r, g, b);
}

// The counterpart of HueToRGB for a hue in degrees, but with the result already scaled to a byte.
// It too wraps once, so h may lie between -360 and 720.
BYTE CRAZPDrawManager::HueToRGBDegrees(float m1, float m2, float h)
{
    if (h > 360)
        h -= 360;
    if (h < 0)
        h += 360;
    float v;
    if (h < 60)
        v = m1 + (m2 - m1) * h / 60;
    else if (h < 180)
        v = m2;
    else if (h < 240)
        v = m1 + (m2 - m1) * (240 - h) / 60;
    else
        v = m1;
    return (BYTE)(v * 255);
}

COLORREF CRAZPDrawManager::HLSToRGBDegrees(float H, float L, float S)
{
    if (S == 0) {
        BYTE v = (BYTE)(L * 255);
        return RGB(v, v, v);
    }
    float m2 = L <= 0.5f ? L * (1 + S) : L + S - L * S;
    float m1 = 2 * L - m2;
    return RGB(HueToRGBDegrees(m1, m2, H + 120), HueToRGBDegrees(m1, m2, H),
               HueToRGBDegrees(m1, m2, H - 120));
}
