/*
 * Loads one black glyph strip on first use, derives four recoloured copies from it and draws
 * single glyphs from the strip that matches a colour variant. Draw centres a glyph in a rectangle
 * and passes the point to DrawAtPoint, which makes sure the strips exist. All five strips are
 * static and shared by every caller; CleanUp empties them together, and the next draw builds them
 * again.
 */
#include "RAZPMenuGlyphs.h"
#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"
#include "RAZPVisualManager.h"
#include "RAZPInitOrder.h"

namespace {
const UINT kGlyphsBitmap = 16129;
const UINT kGlyphsBitmapAlpha = 17080;  // 16129 + 951
const COLORREF kGlyphKey = RGB(255, 0, 255);
}  // namespace

// Built after the global drawing data and the strips' shared state.
CRAZPToolBarImages CRAZPMenuGlyphs::m_ImagesBlack __attribute__((init_priority(RAZP_INIT_MENU_GLYPHS)));
CRAZPToolBarImages CRAZPMenuGlyphs::m_ImagesGray __attribute__((init_priority(RAZP_INIT_MENU_GLYPHS)));
CRAZPToolBarImages CRAZPMenuGlyphs::m_ImagesDkGray __attribute__((init_priority(RAZP_INIT_MENU_GLYPHS)));
CRAZPToolBarImages CRAZPMenuGlyphs::m_ImagesLtGray __attribute__((init_priority(RAZP_INIT_MENU_GLYPHS)));
CRAZPToolBarImages CRAZPMenuGlyphs::m_ImagesWhite __attribute__((init_priority(RAZP_INIT_MENU_GLYPHS)));

BOOL CRAZPMenuGlyphs::Initialize()
{
    // The first visual manager refreshes the global colours, which empties
    // these strips; let that happen before they are built.
    CRAZPVisualManager::GetInstance();

    if (m_ImagesBlack.IsValid())
        return TRUE;

    {
        CRAZPLocalResource locaRes;
        m_ImagesBlack.SetImageSize(CSize(9, 9));
        UINT uiRes = g_razpGlobalData.CanDrawAlphaGlyphs() ? kGlyphsBitmapAlpha : kGlyphsBitmap;
        if (!m_ImagesBlack.Load(uiRes))
            return FALSE;
    }

    // Mirroring comes before the copies are made, so that all five strips face the same way.
    if (CRAZPToolBarImages::s_bRTL)
        m_ImagesBlack.Mirror();
    if (m_ImagesBlack.GetTransparentColor() != kGlyphKey)
        m_ImagesBlack.SetTransparentColor(kGlyphKey);

    MakeColoredCopy(m_ImagesGray, RGB(128, 128, 128));
    MakeColoredCopy(m_ImagesDkGray, RGB(72, 72, 72));
    MakeColoredCopy(m_ImagesLtGray, RGB(192, 192, 192));
    MakeColoredCopy(m_ImagesWhite, RGB(255, 255, 255));
    return TRUE;
}

CSize CRAZPMenuGlyphs::Size()
{
    Initialize();
    return m_ImagesBlack.GetImageSize();
}

CRAZPToolBarImages& CRAZPMenuGlyphs::GetStrip(int nColorVariant)
{
    switch (nColorVariant) {
    case ImageBlack: return m_ImagesBlack;
    case ImageGray: return m_ImagesGray;
    case ImageLtGray: return m_ImagesLtGray;
    case ImageDkGray: return m_ImagesDkGray;
    default: return m_ImagesWhite;
    }
}

BOOL CRAZPMenuGlyphs::DrawAtPoint(CDC* pDC, int nGlyph, const CPoint& ptImage,
                                  int nColorVariant, const CSize& sizeImage)
{
    if (!Initialize())
        return FALSE;
    CRAZPToolBarImages& images = GetStrip(nColorVariant);
    CRAZPImageDrawContext ctx;
    if (!images.PrepareDrawImage(ctx, sizeImage))
        return FALSE;
    // The result is held back because EndDrawImage has to follow every successful
    // PrepareDrawImage, even when drawing fails.
    BOOL bRes = images.Draw(pDC, ptImage.x, ptImage.y, nGlyph);
    images.EndDrawImage(ctx);
    return bRes;
}

BOOL CRAZPMenuGlyphs::Draw(CDC* pDC, int nGlyph, const CRect& rect, int nColorVariant,
                           const CSize& sizeImageIn)
{
    CSize sizeImage = sizeImageIn;
    if (sizeImage == CSize(0, 0))
        sizeImage = Size();
    const int dx = rect.Width() - sizeImage.cx;
    const int dy = rect.Height() - sizeImage.cy;
    // An odd leftover pixel goes to the left and top: a 9 pixel glyph in a width of 20 leaves 11,
    // giving an offset of 5 + 1 = 6. In a width of 6 the leftover is -3 and the glyph starts 2
    // pixels before the rectangle.
    CPoint pt(rect.left + dx / 2 + dx % 2, rect.top + dy / 2 + dy % 2);
    // The size goes on as the caller gave it, (0, 0) included; the size worked out above serves
    // only the centring.
    return DrawAtPoint(pDC, nGlyph, pt, nColorVariant, sizeImageIn);
}

void CRAZPMenuGlyphs::CleanUp()
{
    // The black strip stands for all five, since the others are filled only after it has loaded.
    if (m_ImagesBlack.GetCount() > 0) {
        m_ImagesBlack.Clear();
        m_ImagesGray.Clear();
        m_ImagesDkGray.Clear();
        m_ImagesLtGray.Clear();
        m_ImagesWhite.Clear();
    }
}

// The target is emptied before the black strip is copied into it, so it must never be the black
// strip itself.
void CRAZPMenuGlyphs::MakeColoredCopy(CRAZPToolBarImages& images, COLORREF clr)
{
    images.Clear();
    m_ImagesBlack.CopyTo(images);
    images.MapTo3dColors(FALSE, RGB(0, 0, 0), clr);
}
