// The small standard glyphs of menus, buttons and captions (9x9 each, one
// strip), kept in five colours.
#pragma once
#include "RAZPToolBarImages.h"

// All members are static, so no object is needed. Size, Draw and DrawAtPoint build the strips
// themselves; GetStrip does not, and before Initialize it may return an empty one.
class CRAZPMenuGlyphs
{
public:
    // Image indexes within the strip, passed as nGlyph. The numbers have gaps, so they cannot be
    // walked as a range.
    enum IMAGES_IDS {
        IdArowDown = 0,
        IdArowRight = 1,
        IdCheck = 2,
        IdMinimize = 3,
        IdRestore = 4,
        IdClose = 5,
        IdMaximize = 6,
        IdArowUp = 7,
        IdArowShowAll = 8,
        IdRadio = 12,
        IdArowRightLarge = 14,
        IdPinHorz = 15,
        IdPinVert = 16,
        IdArowLeftLarge = 17,
        IdArowFirst = 18,
        IdArowLast = 19,
        IdArowRightTab3d = 20,
        IdArowLeftTab3d = 21,
        IdArowRightDsbldTab3d = 22,
        IdArowLeftDsbldTab3d = 23,
        IdLaunchArrow = 35,
    };
    // Values for nColorVariant. GetStrip answers any value outside this list with the white strip.
    enum IMAGE_STATE {
        ImageBlack = 0,
        ImageGray = 1,
        ImageLtGray = 2,
        ImageWhite = 3,
        ImageDkGray = 4,
    };

    static BOOL Initialize();
    static CSize Size();
    // A sizeImage of (0, 0) centres the glyph by the strip's own image size.
    static BOOL Draw(CDC* pDC, int nGlyph, const CRect& rect, int nColorVariant = 0,
                     const CSize& sizeImage = CSize(0, 0));
    static BOOL DrawAtPoint(CDC* pDC, int nGlyph, const CPoint& ptImage, int nColorVariant,
                            const CSize& sizeImage);
    static void CleanUp();
    static void MakeColoredCopy(CRAZPToolBarImages& images, COLORREF clr);

    // The strip drawn for a colour variant.
    static CRAZPToolBarImages& GetStrip(int nColorVariant);

    static CRAZPToolBarImages m_ImagesBlack;
    static CRAZPToolBarImages m_ImagesGray;
    static CRAZPToolBarImages m_ImagesDkGray;
    static CRAZPToolBarImages m_ImagesLtGray;
    static CRAZPToolBarImages m_ImagesWhite;
};
