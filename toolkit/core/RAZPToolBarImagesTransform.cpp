// Whole-strip transforms of CRAZPToolBarImages: grey, hue shift, mirroring,
// copies, icon and region extraction.
#include "RAZPToolBarImages.h"
#include "RAZPDibBits.h"
#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"

#include <commctrl.h>

namespace {

// RGB() leaves the top byte zero, so this value cannot collide with a real colour. In
// m_clrTransparent it means that no key colour is set, and the methods below then use the button
// face colour as the key.
const COLORREF kNoColor = (COLORREF)-1;


inline double Clamp01(double v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Copies the strip into a new 32-bit section whose pixels can be reached through *ppBits. The
// caller owns the returned bitmap, and the pointer is good only while that bitmap exists. On
// failure the result is NULL and *ppBits is left as it was. A bitmap can be selected into one DC
// at a time, so hbmp must not be selected elsewhere; the GdiFlush call finishes the queued blit
// before anyone reads the pixels directly.
HBITMAP CopyStripToSection(HBITMAP hbmp, int cx, int cy, COLORREF** ppBits)
{
    COLORREF* pBits = NULL;
    HBITMAP hbmpNew = RAZPCreateDIB32(cx, cy, &pBits);
    if (hbmpNew == NULL)
        return NULL;
    HDC hdcSrc = ::CreateCompatibleDC(NULL);
    HDC hdcDst = ::CreateCompatibleDC(NULL);
    BOOL bOk = FALSE;
    if (hdcSrc != NULL && hdcDst != NULL) {
        HGDIOBJ hOldSrc = ::SelectObject(hdcSrc, hbmp);
        HGDIOBJ hOldDst = ::SelectObject(hdcDst, hbmpNew);
        if (hOldSrc != NULL && hOldDst != NULL)
            bOk = ::BitBlt(hdcDst, 0, 0, cx, cy, hdcSrc, 0, 0, SRCCOPY);
        if (hOldSrc != NULL)
            ::SelectObject(hdcSrc, hOldSrc);
        if (hOldDst != NULL)
            ::SelectObject(hdcDst, hOldDst);
    }
    if (hdcSrc != NULL)
        ::DeleteDC(hdcSrc);
    if (hdcDst != NULL)
        ::DeleteDC(hdcDst);
    ::GdiFlush();
    if (!bOk) {
        ::DeleteObject(hbmpNew);
        return NULL;
    }
    *ppBits = pBits;
    return hbmpNew;
}

// Moves one colour by the given hue, saturation and luminance differences, holding each result
// within 0 to 1: hue 0.9 plus 0.3 gives 1, it does not wrap round to 0.2. Mind the argument order:
// RGBToHLS returns H, S, L, while HLSToRGB takes H, L, S.
COLORREF ShiftColor(COLORREF clr, double dH, double dS, double dL, BOOL bKeepLuminance)
{
    double H, S, L;
    CRAZPDrawManager::RGBToHLS(clr, H, S, L);
    double H2 = Clamp01(H + dH), S2 = Clamp01(S + dS), L2 = Clamp01(L + dL);
    return CRAZPDrawManager::HLSToRGB(H2, bKeepLuminance ? L : L2, S2);
}

}  // namespace

// Builds a grey copy of the strip and swaps it in only when it is complete, so a failure leaves
// the old strip in use. The coloured strip is deleted on success, so the colours cannot be brought
// back from here.
BOOL CRAZPToolBarImages::GrayImages(int nGrayPercentage)
{
    // A shared view's strip belongs to another object: it is never replaced here.
    if (m_bIsTemporary)
        return FALSE;
    // The setting is recorded before the strip is looked at, so it is kept even when there is no
    // strip yet or the display cannot show the effect.
    m_bIsGray = TRUE;
    m_nGrayPercentage = nGrayPercentage;
    if (m_hbmImageWell == NULL)
        return TRUE;
    // With 8 bits per pixel or fewer, or on Windows 9x, the strip keeps its colours and the call
    // still counts as a success.
    if (g_razpGlobalData.nBitsPerPixel <= 8 || g_razpGlobalData.bIsWindows9x)
        return TRUE;

    BITMAP bmp;
    if (::GetObject(m_hbmImageWell, sizeof(bmp), &bmp) == 0)
        return FALSE;
    COLORREF* pBits = NULL;
    HBITMAP hbmpNew = CopyStripToSection(m_hbmImageWell, bmp.bmWidth, bmp.bmHeight, &pBits);
    if (hbmpNew == NULL)
        return FALSE;

    // Zero or a negative percentage selects 130, a factor of 1.3, which brightens the grey.
    // m_nGrayPercentage still holds the number the caller passed.
    const int nPercent = nGrayPercentage <= 0 ? 130 : nGrayPercentage;
    const double dFactor = nPercent / 100.0;

    if (m_nBitsPerPixel == 32 && s_pfnAlphaBlend != NULL) {
        const int count = bmp.bmWidth * bmp.bmHeight;
        for (int i = 0; i < count; i++) {
            // A section pixel is stored as blue, green, red, alpha, while a COLORREF has red in
            // its low byte, so the channels are moved by name and not as one DWORD.
            RGBQUAD& q = ((RGBQUAD*)pBits)[i];
            double H, S, L;
            CRAZPDrawManager::RGBToHLS(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue), H, S, L);
            // Zero saturation turns the pixel grey at the same luminance, and the factor then
            // scales all three channels alike.
            COLORREF clr = CRAZPDrawManager::ScaleColorByFactor(
                CRAZPDrawManager::HLSToRGB(H, L, 0), dFactor, dFactor, dFactor);
            // AlphaBlend with per-pixel alpha expects colours already multiplied by their alpha. A
            // channel of 200 with alpha 128 is stored as 200 * 128 / 255 = 100, and a pixel with
            // alpha 0 becomes black.
            q.rgbRed = (BYTE)(GetRValue(clr) * q.rgbReserved / 255);
            q.rgbGreen = (BYTE)(GetGValue(clr) * q.rgbReserved / 255);
            q.rgbBlue = (BYTE)(GetBValue(clr) * q.rgbReserved / 255);
        }
    } else {
        HDC hdc = ::CreateCompatibleDC(NULL);
        if (hdc == NULL) {
            ::DeleteObject(hbmpNew);
            return FALSE;
        }
        HGDIOBJ hOld = ::SelectObject(hdc, hbmpNew);
        CDC dc;
        dc.Attach(hdc);
        {
            CRAZPDrawManager dm(dc);
            dm.GrayRect(CRect(0, 0, bmp.bmWidth, bmp.bmHeight), nPercent,
                        m_clrTransparent == kNoColor ? g_razpGlobalData.clrBtnFace
                                                     : m_clrTransparent,
                        kNoColor);
        }
        // The inner block ends the draw manager before the DC is detached. Without Detach the CDC
        // destructor would delete hdc as well, although it is still needed here to deselect the
        // bitmap.
        dc.Detach();
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
    }

    ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmpNew;
    return TRUE;
}

// Recolours the strip by the HLS difference between the two colours, so shades around clrFrom move
// with it and are not replaced one for one. A 32-bit strip is edited in place, while other depths
// are worked on in a copy that replaces the strip at the end.
BOOL CRAZPToolBarImages::ShiftColors(COLORREF clrFrom, COLORREF clrTo)
{
    if (m_hbmImageWell == NULL || m_bIsTemporary)
        return FALSE;
    double H1, S1, L1, H2, S2, L2;
    CRAZPDrawManager::RGBToHLS(clrFrom, H1, S1, L1);
    CRAZPDrawManager::RGBToHLS(clrTo, H2, S2, L2);
    const double dH = H2 - H1, dS = S2 - S1, dL = L2 - L1;
    // When the target hue is above 0.5, each pixel keeps its own luminance and dL is ignored.
    const BOOL bKeepLum = H2 > 0.5;

    BITMAP bmp;
    if (::GetObject(m_hbmImageWell, sizeof(bmp), &bmp) == 0)
        return FALSE;

    if (m_nBitsPerPixel == 32) {
        DIBSECTION ds;
        // Only a DIB section gives direct access to its pixels. GetObject fills the whole
        // DIBSECTION for one, and returns a smaller size for an ordinary bitmap.
        if (::GetObject(m_hbmImageWell, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == NULL)
            return FALSE;
        const int count = bmp.bmWidth * abs(bmp.bmHeight);
        RGBQUAD* pBits = (RGBQUAD*)ds.dsBm.bmBits;
        for (int i = 0; i < count; i++) {
            RGBQUAD& q = pBits[i];
            // Fully transparent pixels show no colour, so they stay as they are.
            if (q.rgbReserved == 0)
                continue;
            COLORREF clr = ShiftColor(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue), dH, dS, dL, bKeepLum);
            q.rgbRed = GetRValue(clr);
            q.rgbGreen = GetGValue(clr);
            q.rgbBlue = GetBValue(clr);
        }
        return TRUE;
    }

    HBITMAP hbmpCopy = (HBITMAP)::CopyImage(m_hbmImageWell, IMAGE_BITMAP, 0, 0, 0);
    if (hbmpCopy == NULL)
        return FALSE;
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = hdc != NULL ? ::SelectObject(hdc, hbmpCopy) : NULL;
    if (hOld == NULL) {
        if (hdc != NULL)
            ::DeleteDC(hdc);
        ::DeleteObject(hbmpCopy);
        return FALSE;
    }
    // Pixels of exactly this colour mark the background. Shifting them would make them differ from
    // the key, and they would then be drawn as part of the image.
    const COLORREF clrKey =
        m_clrTransparent == kNoColor ? g_razpGlobalData.clrBtnFace : m_clrTransparent;
    for (int y = 0; y < bmp.bmHeight; y++) {
        for (int x = 0; x < bmp.bmWidth; x++) {
            COLORREF clr = ::GetPixel(hdc, x, y);
            if (clr == clrKey)
                continue;
            COLORREF clrNew = ShiftColor(clr, dH, dS, dL, bKeepLum);
            if (clrNew != clr)
                ::SetPixel(hdc, x, y, clrNew);
        }
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::DeleteObject(m_hbmImageWell);
    // The light and shadow bitmaps belong to the old colours and are dropped along with the old
    // strip. Setting them to NULL keeps later code from using deleted handles.
    m_hbmImageWell = hbmpCopy;
    if (m_hbmImageLight != NULL)
        ::DeleteObject(m_hbmImageLight);
    if (m_hbmImageShadow != NULL)
        ::DeleteObject(m_hbmImageShadow);
    m_hbmImageLight = m_hbmImageShadow = NULL;
    return TRUE;
}

// Flips each image within its own cell, so the images keep their order and indices. The pixels
// change in place and the handle stays the same. With cxImage 16, column 0 swaps with 15 and so on
// up to 7 with 8; an odd width leaves its middle column alone. Pixels beyond the last whole cell
// are not touched. A NULL bitmap counts as success.
BOOL CRAZPToolBarImages::MirrorBitmap(HBITMAP& hbmp, int cxImage)
{
    if (hbmp == NULL)
        return TRUE;
    if (cxImage <= 0)
        return FALSE;
    BITMAP bmp;
    if (::GetObject(hbmp, sizeof(bmp), &bmp) == 0)
        return FALSE;
    const int nImages = bmp.bmWidth / cxImage;

    DIBSECTION ds;
    if (::GetObject(hbmp, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBitsPixel == 32 &&
        ds.dsBm.bmBits != NULL) {
        ::GdiFlush();
        DWORD* pBits = (DWORD*)ds.dsBm.bmBits;
        const int rows = abs(ds.dsBm.bmHeight);
        for (int row = 0; row < rows; row++) {
            // At 32 bits a row needs no padding, so the width in pixels is also the step in
            // DWORDs. Whether rows run from the top or the bottom makes no difference to a
            // horizontal flip.
            DWORD* pRow = pBits + row * ds.dsBm.bmWidth;
            for (int k = 0; k < nImages; k++) {
                DWORD* p = pRow + k * cxImage;
                for (int i = 0; i < cxImage / 2; i++) {
                    DWORD t = p[i];
                    p[i] = p[cxImage - 1 - i];
                    p[cxImage - 1 - i] = t;
                }
            }
        }
        return TRUE;
    }

    HDC hdc = ::CreateCompatibleDC(NULL);
    if (hdc == NULL)
        return FALSE;
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    if (hOld == NULL) {
        ::DeleteDC(hdc);
        return FALSE;
    }
    // Other bitmaps are flipped through GDI, pixel by pixel; both colours are read before either
    // is written.
    for (int y = 0; y < bmp.bmHeight; y++) {
        for (int k = 0; k < nImages; k++) {
            const int x0 = k * cxImage;
            for (int i = 0; i < cxImage / 2; i++) {
                COLORREF c1 = ::GetPixel(hdc, x0 + i, y);
                COLORREF c2 = ::GetPixel(hdc, x0 + cxImage - 1 - i, y);
                ::SetPixel(hdc, x0 + i, y, c2);
                ::SetPixel(hdc, x0 + cxImage - 1 - i, y, c1);
            }
        }
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return TRUE;
}

// The result depends on the main strip alone. The light and shadow bitmaps are flipped after it so
// that they keep matching its images.
BOOL CRAZPToolBarImages::Mirror()
{
    if (!MirrorBitmap(m_hbmImageWell, m_sizeImage.cx))
        return FALSE;
    if (m_hbmImageLight != NULL)
        MirrorBitmap(m_hbmImageLight, m_sizeImage.cx);
    if (m_hbmImageShadow != NULL)
        MirrorBitmap(m_hbmImageShadow, m_sizeImage.cx);
    return TRUE;
}

void CRAZPToolBarImages::SetSingleImage()
{
    BITMAP bmp;
    if (m_hbmImageWell == NULL || ::GetObject(m_hbmImageWell, sizeof(bmp), &bmp) == 0)
        return;
    // The whole bitmap becomes image 0. Size and count are set before the light and shadow images
    // are built again, so that these are made for the new layout.
    m_sizeImage = CSize(bmp.bmWidth, bmp.bmHeight);
    m_iCount = 1;
    CreateLightOrShadowImage(FALSE);
    CreateLightOrShadowImage(TRUE);
}

// Makes dest an independent copy: it gets its own bitmaps and may outlive this object. A shared
// view is refused as the target.
BOOL CRAZPToolBarImages::CopyTo(CRAZPToolBarImages& dest)
{
    if (dest.m_bIsTemporary)
        return FALSE;
    if (dest.m_hbmImageWell != NULL)
        dest.Clear();

    dest.m_sizeImage = m_sizeImage;
    dest.m_sizeImageDest = m_sizeImageDest;
    dest.m_bUserImagesList = m_bUserImagesList;
    dest.m_strUDLPath = m_strUDLPath;
    dest.m_bModified = m_bModified;
    dest.m_iCount = m_iCount;
    dest.m_clrTransparent = m_clrTransparent;
    dest.m_bReadOnly = m_bReadOnly;
    dest.m_clrImageShadow = m_clrImageShadow;
    dest.m_clrLightShadowFace = m_clrLightShadowFace;
    dest.m_bFadeInactive_Pass = m_bFadeInactive_Pass;
    dest.m_nBitsPerPixel = m_nBitsPerPixel;

    auto copy = [](HBITMAP h) {
        // LR_CREATEDIBSECTION makes the copies DIB sections, which the 32-bit branch of
        // ShiftColors needs to reach the pixels.
        return h != NULL ? (HBITMAP)::CopyImage(h, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION) : NULL;
    };
    dest.m_hbmImageWell = copy(m_hbmImageWell);
    dest.m_hbmImageLight = copy(m_hbmImageLight);
    dest.m_hbmImageShadow = copy(m_hbmImageShadow);

    for (POSITION pos = m_lstOrigResIds.GetHeadPosition(); pos != NULL;) {
        UINT uiResId = m_lstOrigResIds.GetNext(pos);
        dest.m_lstOrigResIds.AddTail(uiResId);
        int iOffset = -1;
        if (m_mapOrigResOffsets.Lookup(uiResId, iOffset))
            dest.m_mapOrigResOffsets.SetAt(uiResId, iOffset);
    }
    for (POSITION pos = m_lstOrigResInstances.GetHeadPosition(); pos != NULL;)
        dest.m_lstOrigResInstances.AddTail(m_lstOrigResInstances.GetNext(pos));
    return TRUE;
}

// Lends the strip to dest without copying it: both objects hold the same handle, so this object
// must keep its strip for as long as dest draws from it. The m_bIsTemporary flag makes GrayImages
// and ShiftColors refuse to work on dest, and CopyTo refuse to write into it.
BOOL CRAZPToolBarImages::CopyShared(CRAZPToolBarImages& dest)
{
    dest.Clear();
    dest.m_bIsTemporary = TRUE;
    dest.m_sizeImage = m_sizeImage;
    dest.m_sizeImageDest = m_sizeImageDest;
    dest.m_hbmImageWell = m_hbmImageWell;
    dest.m_bUserImagesList = m_bUserImagesList;
    dest.m_iCount = m_iCount;
    dest.m_nBitsPerPixel = m_nBitsPerPixel;
    dest.m_bReadOnly = TRUE;
    return TRUE;
}

// Cuts the strip into a temporary image list and lets that build the icon. The icon is independent
// of the list, and the caller must free it with DestroyIcon. A bad index or an empty strip gives
// NULL.
HICON CRAZPToolBarImages::ExtractIcon(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_iCount || m_hbmImageWell == NULL)
        return NULL;

    UINT nFlags;
    switch (m_nBitsPerPixel) {
    case 8: nFlags = ILC_COLOR8 | ILC_MASK; break;
    case 16: nFlags = ILC_COLOR16 | ILC_MASK; break;
    case 24: nFlags = ILC_COLOR24 | ILC_MASK; break;
    // A 32-bit strip carries its transparency in the alpha channel, so its list has no mask; the
    // other depths need one made from the key colour.
    case 32: nFlags = ILC_COLOR32; break;
    default: nFlags = ILC_COLOR4 | ILC_MASK; break;
    }
    HIMAGELIST hList = ::ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, nFlags, 0, 0);
    if (hList == NULL)
        return NULL;
    // ImageList_AddMasked turns pixels of the mask colour black in the bitmap it is given, so it
    // gets a copy and the strip is spared.
    HBITMAP hbmpCopy = (HBITMAP)::CopyImage(m_hbmImageWell, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (hbmpCopy != NULL) {
        ::ImageList_AddMasked(hList, hbmpCopy, m_clrTransparent == kNoColor
                                                   ? g_razpGlobalData.clrBtnFace
                                                   : m_clrTransparent);
        ::DeleteObject(hbmpCopy);
    }
    HICON hIcon = ::ImageList_GetIcon(hList, nIndex, 0);
    ::ImageList_Destroy(hList);
    return hIcon;
}

// Draws one image over the button face colour into a bitmap that suits the screen and offers it as
// CF_BITMAP. A failure is reported to the user in a message box, so callers need not do so.
BOOL CRAZPToolBarImages::CopyImageToClipboard(int iImage)
{
    CRAZPLocalResource locaRes;
    BOOL bOk = FALSE;
    try {
        HDC hdcScreen = ::GetDC(NULL);
        HBITMAP hbmp = ::CreateCompatibleBitmap(hdcScreen, m_sizeImage.cx, m_sizeImage.cy);
        HDC hdcMem = ::CreateCompatibleDC(hdcScreen);
        ::ReleaseDC(NULL, hdcScreen);
        if (hbmp != NULL && hdcMem != NULL) {
            HGDIOBJ hOld = ::SelectObject(hdcMem, hbmp);
            RECT rc = {0, 0, m_sizeImage.cx, m_sizeImage.cy};
            ::FillRect(hdcMem, &rc, (HBRUSH)g_razpGlobalData.brBtnFace.GetSafeHandle());
            CDC dc;
            dc.Attach(hdcMem);
            CRAZPImageDrawContext ctx;
            if (PrepareDrawImage(ctx)) {
                Draw(&dc, 0, 0, iImage);
                EndDrawImage(ctx);
            }
            // The bitmap must be out of the DC before the clipboard receives it, and the CDC must
            // let go of the DC, which is deleted by hand below.
            dc.Detach();
            ::SelectObject(hdcMem, hOld);

            CWnd* pMainWnd = AfxGetMainWnd();
            if (::OpenClipboard(pMainWnd != NULL ? pMainWnd->GetSafeHwnd() : NULL)) {
                if (::EmptyClipboard() && ::SetClipboardData(CF_BITMAP, hbmp) != NULL) {
                    // Clearing the handle keeps the cleanup below from deleting a bitmap that the
                    // system now owns.
                    hbmp = NULL;  // the clipboard owns it now
                    bOk = TRUE;
                }
                ::CloseClipboard();
            }
        }
        if (hdcMem != NULL)
            ::DeleteDC(hdcMem);
        if (hbmp != NULL)
            ::DeleteObject(hbmp);
    } catch (CException* e) {
        e->Delete();
        bOk = FALSE;
    }
    if (!bOk) {
        CString strMessage;
        if (!strMessage.LoadString(16008))
            strMessage = "Cannot copy the image to the clipboard.";
        AfxMessageBox(strMessage);
    }
    return bOk;
}

// Starts from the full rectangle and cuts out each pixel of the transparent colour, at the cost of
// one region operation per such pixel. The caller owns the result. An image made up entirely of
// that colour gives an empty region, not NULL.
HRGN CRAZPToolBarImages::CreateRegionFromImage(HBITMAP hbmp, COLORREF clrTransparent)
{
    BITMAP bmp;
    if (hbmp == NULL || ::GetObject(hbmp, sizeof(bmp), &bmp) == 0)
        return NULL;
    HDC hdc = ::CreateCompatibleDC(NULL);
    if (hdc == NULL)
        return NULL;
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    if (hOld == NULL) {
        ::DeleteDC(hdc);
        return NULL;
    }
    HRGN hrgn = ::CreateRectRgn(0, 0, bmp.bmWidth, bmp.bmHeight);
    for (int y = 0; y < bmp.bmHeight && hrgn != NULL; y++) {
        for (int x = 0; x < bmp.bmWidth; x++) {
            if (::GetPixel(hdc, x, y) == clrTransparent) {
                // The right and bottom edges of a region are exclusive, so x + 1 and y + 1 enclose
                // exactly one pixel.
                HRGN hrgnPixel = ::CreateRectRgn(x, y, x + 1, y + 1);
                ::CombineRgn(hrgn, hrgn, hrgnPixel, RGN_DIFF);
                ::DeleteObject(hrgnPixel);
            }
        }
    }
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return hrgn;
}
