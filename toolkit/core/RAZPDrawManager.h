// Drawing effects on a device context (gradients, highlighting, greying,
// shadows) and the toolkit's colour arithmetic.
#pragma once
#include <afxwin.h>

// The drawing methods work on the DC handed to the constructor; the colour helpers are static and
// need no object. A colour of -1 means that none was given.
class CRAZPDrawManager : public CObject
{
public:
    explicit CRAZPDrawManager(CDC& dc);
    virtual ~CRAZPDrawManager();

    void FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish,
                      BOOL bHorz = TRUE, int nStartFlatPercentage = 0,
                      int nEndFlatPercentage = 0);
    void FillGradientAngle(CRect rect, COLORREF color1, COLORREF color2, int nAngle);
    // Call it with the default percentage for the standard highlight; 100 leaves the pixels alone.
    BOOL HighlightRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = (COLORREF)-1,
                       int nTolerance = 0, COLORREF clrBlend = (COLORREF)-1);
    BOOL GrayRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = (COLORREF)-1,
                  COLORREF clrDisabled = (COLORREF)-1);
    // The bottom bitmap comes before the right one. Both stay the caller's: they are filled on the
    // first call and painted back on later ones.
    BOOL DrawShadow(CRect rect, int nDepth, int nOuterPercent = 100, int nInnerPercent = 50,
                    CBitmap* pBmpSaveBottom = NULL, CBitmap* pBmpSaveRight = NULL,
                    COLORREF clrBase = (COLORREF)-1, BOOL bRightShadow = TRUE);

    // The size an icon draws at by itself: its colour bitmap's, else half
    // its mask's; 0 x 0 for no icon.
    static CSize GetIconSize(HICON hIcon);
    static COLORREF ScaleColor(COLORREF color, int nPercent);
    static int ScaleChannel(int nChannel, double dFactor);
    static COLORREF ScaleColorByFactor(COLORREF color, double dRed, double dGreen, double dBlue);
    static COLORREF MixColors(COLORREF clr1, COLORREF clr2, int nPercent);
    static void RGBToHLS(COLORREF rgb, double& H, double& S, double& L);
    // Takes lightness before saturation, while RGBToHLS returns saturation first.
    static COLORREF HLSToRGB(double H, double L, double S);
    static double HueToRGB(double m1, double m2, double h);
    // H runs from 0 to 360 here, L and S from 0 to 1.
    static COLORREF HLSToRGBDegrees(float H, float L, float S);
    static BYTE HueToRGBDegrees(float m1, float m2, float h);
    static void ShadePixel(COLORREF* pBits, const CRect& rect, int x, int y, int nPercent,
                           int nDepth, COLORREF clrBase, BOOL bMirror);

protected:
    // Held by reference, so the DC has to outlive this object.
    CDC& m_dc;
};
