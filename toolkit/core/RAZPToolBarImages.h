// A horizontal strip of equally sized images in one bitmap, drawn image by
// image in the states toolbars, menus and buttons need.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>
#include <afxmt.h>

// The caller's record of one drawing pass.
struct CRAZPImageDrawContext
{
    // All three handles start NULL, so a fresh context records nothing to restore. Pass the same
    // object to PrepareDrawImage and to the EndDrawImage that closes the pass.
    HBITMAP hbmMask = NULL;
    HBITMAP hbmOldMask = NULL;
    HBITMAP hbmOldImage = NULL;
};

class CRAZPToolBarImages : public CObject
{
    // Gives run-time type checks such as IsKindOf, but not creation by class name. CObject also
    // bars copying by value, so a strip is duplicated through CopyTo or CopyShared, which fill an
    // existing object.
    DECLARE_DYNAMIC(CRAZPToolBarImages)

public:
    CRAZPToolBarImages();
    virtual ~CRAZPToolBarImages();

    // Being static, this has no strip to work on: it concerns the state shared by the whole class,
    // while Clear is called on a single strip.
    static void CleanUp();
    void Clear();

    // Loading
    BOOL Load(UINT uiResID, HINSTANCE hinstRes = NULL, BOOL bAdd = FALSE);
    BOOL LoadFromFile(LPCTSTR lpszPath);
    int AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel = FALSE);
    int AddIcon(HICON hIcon, BOOL bAlpha = FALSE);
    BOOL UpdateImage(int iImage, HBITMAP hbmp);
    void UpdateCount();
    BOOL OnSysColorChange();

    // Colour mapping
    static COLORREF MapToSysColor(COLORREF color, BOOL bUseRGBQUAD = FALSE);
    static COLORREF MapFromSysColor(COLORREF color, BOOL bUseRGBQUAD = FALSE);
    static COLORREF MapTo3dColorsNear(COLORREF color);
    // The handle is passed by reference and may come back changed, so don't rely on a copy of it
    // taken before the call. The default (COLORREF)-1 is 0xFFFFFFFF, which RGB() can't produce
    // because it leaves the top byte zero.
    static BOOL MapBmpTo3dColors(HBITMAP& hBmp, BOOL bUseRGBQUAD = FALSE,
                                 COLORREF clrSrc = (COLORREF)-1, COLORREF clrDest = (COLORREF)-1);
    BOOL MapTo3dColors(BOOL bUseRGBQUAD = FALSE, COLORREF clrSrc = (COLORREF)-1,
                       COLORREF clrDest = (COLORREF)-1);
    // AlphaBlend expects per-pixel alpha sources with the colour already scaled by alpha: a red of
    // 200 at alpha 128 is stored as 200 * 128 / 255, about 100. Scaling the same pixels twice
    // would darken them.
    BOOL PreMultiplyAlpha(HBITMAP hbmp);
    // Sets a static flag, so the change reaches every strip in the process, not just those created
    // later.
    static void EnableRTL(BOOL bIsRTL = TRUE) { s_bRTL = bIsRTL; }

    // Derived copies
    BOOL CreateLightOrShadowImage(BOOL bShadow);
    COLORREF SetTransparentColor(COLORREF clrTransparent);
    COLORREF GetTransparentColor() const { return m_clrTransparent; }

    // Drawing
    BOOL PrepareDrawImage(CRAZPImageDrawContext& ctx, CSize sizeImageDest = CSize(0, 0),
                          BOOL bFadeInactive = FALSE);
    BOOL Draw(CDC* pDC, int x, int y, int iImageIndex, BOOL bHilite = FALSE,
              BOOL bDisabled = FALSE, BOOL bIndeterminate = FALSE, BOOL bShadow = FALSE,
              BOOL bInactive = FALSE, BYTE alphaSrc = 255);
    void EndDrawImage(CRAZPImageDrawContext& ctx);
    void CreateMask(int iImage, BOOL bHilite, BOOL bHiliteShadow);
    static BOOL TransparentBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight,
                               CDC* pDcSrc, int nXSrc, int nYSrc, COLORREF colorTransparent,
                               int nWidthDest = -1, int nHeightDest = -1);

    // Whole-strip transforms
    BOOL GrayImages(int nGrayPercentage);
    BOOL ShiftColors(COLORREF clrFrom, COLORREF clrTo);
    // Static, so it can't read m_sizeImage; the caller has to supply the width of one image in
    // cxImage.
    static BOOL MirrorBitmap(HBITMAP& hbmp, int cxImage);
    BOOL Mirror();
    void SetSingleImage();
    BOOL CopyTo(CRAZPToolBarImages& imageList);
    BOOL CopyShared(CRAZPToolBarImages& imageList);
    HICON ExtractIcon(int nIndex);
    BOOL CopyImageToClipboard(int iImage);
    static HRGN CreateRegionFromImage(HBITMAP bmp, COLORREF clrTransparent);

    // Accessors
    void SetImageSize(SIZE sizeImage) { m_sizeImage = sizeImage; UpdateCount(); }
    CSize GetImageSize() const { return m_sizeImage; }
    int GetCount() const { return m_iCount; }
    // Returns the strip's own handle, not a copy. Deleting it would leave the strip holding a dead
    // handle that IsValid still accepts, since that tests for NULL alone.
    HBITMAP GetImageWell() const { return m_hbmImageWell; }
    HBITMAP GetImageWellLight() const { return m_hbmImageLight; }
    HBITMAP GetImageWellShadow() const { return m_hbmImageShadow; }
    BOOL IsValid() const { return m_hbmImageWell != NULL; }
    BOOL IsShared() const { return m_bIsTemporary; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsModified() const { return m_bModified; }
    BOOL IsGray() const { return m_bIsGray; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    int GetResourceOffset(UINT uiResID) const;
    CRect GetLastImageRect() const { return m_rectLastDraw; }
    void SetSourceRect(const CRect& rect) { m_rectSubImage = rect; }
    // Stores the percentage without touching light or shadow copies that already exist.
    void SetLightPercentage(int nPercent) { m_nLightPercentage = nPercent; }
    void SetMapTo3DColors(BOOL bMap) { m_bMapTo3DColors = bMap; }
    void SetFadeInactive(BOOL bFade) { m_bFadeInactive = bFade; }
    void SetPreMultiplyAutoCheck(BOOL bCheck) { m_bAutoCheckPremlt = bCheck; }
    void SetCreateMask(BOOL bCreate) { m_bCreateMonoDC = bCreate; }
    COLORREF GetShadowColor() const { return m_clrImageShadow; }
    // The button face the light and shadow copies were last made for.
    COLORREF GetLightAndShadowFace() const { return m_clrLightShadowFace; }

    // Shared state of all strips
    static HDC s_hdcImage;
    static HDC s_hdcMask;
    static BOOL s_bRTL;
    static BOOL s_bMultiThreaded;
    static HMODULE s_hmodMsimg32;
    // WINAPI and the parameter list must match the msimg32 exports exactly, as a call through a
    // mismatched pointer corrupts the stack or its arguments.
    typedef BOOL (WINAPI* ALPHABLEND)(HDC, int, int, int, int, HDC, int, int, int, int,
                                      BLENDFUNCTION);
    typedef BOOL (WINAPI* TRANSPARENTBLT)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
    static ALPHABLEND s_pfnAlphaBlend;
    static TRANSPARENTBLT s_pfnTransparentBlt;
    static CCriticalSection s_CriticalSection;
    // Out of 255, so 127 is about 50% opacity; the faded value below, 150, is about 59%.
    static const BYTE s_nDisabledImageAlpha = 127;
    static const BYTE s_nFadedImageAlpha = 150;

protected:
    static void InitStatics();
    // The pixels behind ppBits belong to the returned bitmap, so the pointer is dead once that
    // bitmap is deleted.
    static HBITMAP Create32BitSection(int cx, int cy, COLORREF** ppBits);
    // hdcColor's pixels from (0, 0) other than the key copied to the
    // destination; hdcColor's key pixels become black, hdcMask (mono, at
    // least cx by cy) takes the key mask.
    static void MaskedBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcColor, HDC hdcMask,
                          COLORREF colorTransparent);
    COLORREF DrawKeyColor() const;
    void DeleteDerivedCopies();
    void ReleaseMemDC();
    void ReleaseDrawBuffers();

    // Size of one image in the strip. With a width of 16, image 3 covers x from 48 to 63.
    CSize m_sizeImage;
    CSize m_sizeImageDest;
    HBITMAP m_hbmImageWell;
    HBITMAP m_hbmImageLight;
    HBITMAP m_hbmImageShadow;
    BOOL m_bUserImagesList;
    CString m_strUDLPath;
    BOOL m_bModified;
    int m_iCount;
    CList<UINT, UINT> m_lstOrigResIds;
    CList<HINSTANCE, HINSTANCE> m_lstOrigResInstances;
    CMap<UINT, UINT, int, int> m_mapOrigResOffsets;
    BOOL m_bStretch;
    // Drawing buffers, kept between passes and remade when the image size
    // or the display changes: the key-colour/stretch DC with its bitmap
    // and the mask bitmap.
    CDC m_dcMem;
    CBitmap m_bmpMem;
    // Must be selected back into m_dcMem before m_bmpMem is deleted, because GDI won't delete a
    // selected bitmap.
    HGDIOBJ m_hBmpOriginal;  // what the stretch DC held before
    CSize m_sizeMem;
    HBITMAP m_hbmMask;
    CSize m_sizeMask;
    BOOL m_bMemPass;         // this pass draws through m_dcMem
    COLORREF m_clrTransparent;
    BOOL m_bReadOnly;
    BOOL m_bIsTemporary;
    COLORREF m_clrImageShadow;
    // Kept apart from m_bFadeInactive, so calling SetFadeInactive doesn't alter this flag.
    BOOL m_bFadeInactive_Pass;
    int m_nBitsPerPixel;
    BOOL m_bIsGray;
    int m_nGrayPercentage;
    int m_nLightPercentage;
    BOOL m_bMapTo3DColors;
    BOOL m_bFadeInactive;
    CRect m_rectLastDraw;
    CRect m_rectSubImage;
    BOOL m_bAutoCheckPremlt;
    BOOL m_bCreateMonoDC;
    // Comparing this with the current button face shows whether the light and shadow copies are
    // out of date.
    COLORREF m_clrLightShadowFace;

    static BOOL s_bInitialized;
    static BOOL s_bMapNearGray;

private:
    // The steps of Draw.
    struct DrawTarget;
    // Takes the target by non-const reference, so it may alter it; the drawing steps below receive
    // it as const.
    void FillStretchTarget(DrawTarget& target, BOOL bDisabled);
    BOOL AlphaBlendImage(const DrawTarget& target, CSize sizeDrawn, BYTE alpha);
    void DrawNormalImage(CDC* pDC, const DrawTarget& target, BOOL bGrayDisabled, BOOL bInactive,
                         BOOL bAlphaStretch, BYTE alphaSrc);
    void DrawMaskedImage(const DrawTarget& target, int iImage, BOOL bDisabled, BOOL bShadow);
    void DrawHighlightMask(const DrawTarget& target, int iImage, BOOL bIndeterminate,
                           BOOL bDisabled);
    void FinishStretchTarget(HDC hdcDest, int x, int y, COLORREF clrKey);
};
