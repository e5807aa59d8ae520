/*
 * Keeps a row of equally wide images in one bitmap, the strip, and draws single images from it in
 * normal, highlighted, disabled, shadowed or stretched looks. The loading methods adapt the pixels
 * to the system colours or premultiply their alpha, put the result in the strip, recount the
 * images and drop the light and shadow copies made from the old strip. Drawing is a pass:
 * PrepareDrawImage, then Draw for each image, then EndDrawImage. The pass uses two memory DCs
 * shared by all lists, so passes must not overlap; in multithreaded mode a critical section held
 * for the whole pass ensures this between threads.
 */
#include "RAZPToolBarImages.h"
#include "RAZPDibBits.h"
#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include "RAZPInitOrder.h"

IMPLEMENT_DYNAMIC(CRAZPToolBarImages, CObject)

HDC CRAZPToolBarImages::s_hdcImage = NULL;
HDC CRAZPToolBarImages::s_hdcMask = NULL;
BOOL CRAZPToolBarImages::s_bRTL = FALSE;
BOOL CRAZPToolBarImages::s_bMultiThreaded = FALSE;
HMODULE CRAZPToolBarImages::s_hmodMsimg32 = NULL;
CRAZPToolBarImages::ALPHABLEND CRAZPToolBarImages::s_pfnAlphaBlend = NULL;
CRAZPToolBarImages::TRANSPARENTBLT CRAZPToolBarImages::s_pfnTransparentBlt = NULL;
// Has the same init priority as g_imagesCleanUp and is defined before it, so it is constructed
// first and destroyed after that cleanup has run.
CCriticalSection CRAZPToolBarImages::s_CriticalSection __attribute__((init_priority(RAZP_INIT_IMAGE_SHARED)));
BOOL CRAZPToolBarImages::s_bInitialized = FALSE;
// While TRUE, MapBmpTo3dColors maps only exact matches from the table of four standard colours.
// FALSE switches 24-bit bitmaps, and no others, to MapTo3dColorsNear, which also recolours greys
// that are slightly off.
BOOL CRAZPToolBarImages::s_bMapNearGray = TRUE;

namespace {

// RGB() leaves the top byte zero, so no colour made with it can equal this marker.
const COLORREF kNoColor = (COLORREF)-1;

// Converts between COLORREF order (red in the low byte) and RGBQUAD order (blue in the low byte):
// 0x00030201 becomes 0x00010203. Applying it twice gives the colour back, apart from the top byte,
// which is cleared.
inline COLORREF SwapRB(COLORREF c)
{
    return RGB(GetBValue(c), GetGValue(c), GetRValue(c));
}

BOOL IsNTPlatform()
{
    return !g_razpGlobalData.bIsWindows9x;
}

// Frees the shared DCs and msimg32 at process exit, after the static strips
// of the menu glyphs are gone.
struct ImagesCleanUp {
    ~ImagesCleanUp() { CRAZPToolBarImages::CleanUp(); }
} g_imagesCleanUp __attribute__((init_priority(RAZP_INIT_IMAGE_SHARED)));

// A screen-compatible memory DC with one bitmap selected, released in scope.
class CSelectDC
{
public:
    explicit CSelectDC(HBITMAP hbmp, HDC hdcRef = NULL) : m_hdc(::CreateCompatibleDC(hdcRef))
    {
        if (m_hdc != NULL && hbmp != NULL)
            m_hOld = ::SelectObject(m_hdc, hbmp);
    }
    ~CSelectDC()
    {
        if (m_hOld != NULL)
            ::SelectObject(m_hdc, m_hOld);
        if (m_hdc != NULL)
            ::DeleteDC(m_hdc);
    }
    // Also false when the DC exists but the bitmap could not be selected, for example because
    // another DC still holds it.
    bool IsValid() const { return m_hdc != NULL && m_hOld != NULL; }
    HDC Get() const { return m_hdc; }
    // Puts the DC's first bitmap back early, so that the caller can delete the selected bitmap or
    // select it elsewhere while this object is still in scope. The destructor then only deletes
    // the DC.
    void Release()
    {
        if (m_hOld != NULL)
            ::SelectObject(m_hdc, m_hOld);
        m_hOld = NULL;
    }

private:
    HDC m_hdc;
    HGDIOBJ m_hOld = NULL;
};

}  // namespace

// Runs its body once until CleanUp resets the flag. Without both DCs no list can draw, hence the
// exception. The msimg32 functions are optional: with s_pfnAlphaBlend NULL, 32-bit strips are
// drawn through the key colour path, and with s_pfnTransparentBlt NULL, as on Windows 9x, the
// TransparentBlt method does the work with its own mask.
void CRAZPToolBarImages::InitStatics()
{
    if (s_bInitialized)
        return;
    s_hdcImage = ::CreateCompatibleDC(NULL);
    s_hdcMask = ::CreateCompatibleDC(NULL);
    if (s_hdcImage == NULL || s_hdcMask == NULL)
        AfxThrowResourceException();
    s_bInitialized = TRUE;

    if (!g_razpGlobalData.bIsWindowsNT4 && g_razpGlobalData.bLayeredWindowsSupport) {
        s_hmodMsimg32 = ::LoadLibraryA("msimg32.dll");
        if (s_hmodMsimg32 != NULL) {
            s_pfnAlphaBlend = RAZPGetProcAddress<ALPHABLEND>(s_hmodMsimg32, "AlphaBlend");
            if (!g_razpGlobalData.bIsWindows9x)
                s_pfnTransparentBlt =
                    RAZPGetProcAddress<TRANSPARENTBLT>(s_hmodMsimg32, "TransparentBlt");
        }
    }
}

// The function pointers lead into the library being freed, so they are cleared with it. Since all
// handles and the flag are reset, a second call does nothing and a list constructed later sets the
// statics up again.
void CRAZPToolBarImages::CleanUp()
{
    if (s_hdcImage != NULL)
        ::DeleteDC(s_hdcImage);
    if (s_hdcMask != NULL)
        ::DeleteDC(s_hdcMask);
    s_hdcImage = s_hdcMask = NULL;
    if (s_hmodMsimg32 != NULL)
        ::FreeLibrary(s_hmodMsimg32);
    s_hmodMsimg32 = NULL;
    s_pfnAlphaBlend = NULL;
    s_pfnTransparentBlt = NULL;
    s_bInitialized = FALSE;
}

HBITMAP CRAZPToolBarImages::Create32BitSection(int cx, int cy, COLORREF** ppBits)
{
    return RAZPCreateDIB32(cx, cy, ppBits);
}

CRAZPToolBarImages::CRAZPToolBarImages()
    : m_sizeImage(16, 15), m_sizeImageDest(0, 0), m_hbmImageWell(NULL), m_hbmImageLight(NULL),
      m_hbmImageShadow(NULL), m_bUserImagesList(FALSE), m_bModified(FALSE), m_iCount(0),
      m_bStretch(FALSE), m_hBmpOriginal(NULL), m_sizeMem(0, 0), m_hbmMask(NULL),
      m_sizeMask(0, 0), m_bMemPass(FALSE), m_clrTransparent(kNoColor), m_bReadOnly(FALSE),
      m_bIsTemporary(FALSE), m_clrImageShadow(g_razpGlobalData.clrBtnShadow),
      m_bFadeInactive_Pass(FALSE), m_nBitsPerPixel(0), m_bIsGray(FALSE), m_nGrayPercentage(0),
      m_nLightPercentage(130), m_bMapTo3DColors(TRUE), m_bFadeInactive(FALSE),
      m_rectLastDraw(0, 0, 0, 0), m_rectSubImage(0, 0, 0, 0), m_bAutoCheckPremlt(FALSE),
      m_bCreateMonoDC(TRUE), m_clrLightShadowFace(kNoColor)
{
    // May throw a resource exception, so constructing a list can fail.
    InitStatics();
    OnSysColorChange();
}

CRAZPToolBarImages::~CRAZPToolBarImages()
{
    // A shared list borrows its image well; the light and shadow copies are
    // always its own.
    if (!m_bIsTemporary && m_hbmImageWell != NULL)
        ::DeleteObject(m_hbmImageWell);
    DeleteDerivedCopies();
    m_hbmImageWell = NULL;
    ReleaseDrawBuffers();
}

// A bitmap cannot be deleted while a DC holds it, so the DC's original bitmap goes back in first,
// then the DC is deleted, and only then m_bmpMem. PrepareDrawImage builds both again when a later
// pass needs them.
void CRAZPToolBarImages::ReleaseMemDC()
{
    if (m_dcMem.GetSafeHdc() != NULL) {
        if (m_hBmpOriginal != NULL)
            ::SelectObject(m_dcMem.GetSafeHdc(), m_hBmpOriginal);
        m_dcMem.DeleteDC();
    }
    m_hBmpOriginal = NULL;
    if (m_bmpMem.GetSafeHandle() != NULL)
        m_bmpMem.DeleteObject();
    m_sizeMem = CSize(0, 0);
}

void CRAZPToolBarImages::ReleaseDrawBuffers()
{
    ReleaseMemDC();
    if (m_hbmMask != NULL)
        ::DeleteObject(m_hbmMask);
    m_hbmMask = NULL;
    m_sizeMask = CSize(0, 0);
}

// The light and shadow copies are rendered from the strip and go stale when its pixels or width
// change, so code that changes the strip must call this afterwards. PrepareDrawImage makes a
// missing copy again when the pass calls for it.
void CRAZPToolBarImages::DeleteDerivedCopies()
{
    if (m_hbmImageLight != NULL)
        ::DeleteObject(m_hbmImageLight);
    if (m_hbmImageShadow != NULL)
        ::DeleteObject(m_hbmImageShadow);
    m_hbmImageLight = m_hbmImageShadow = NULL;
}

// Does nothing on a shared view, whose strip belongs to another list. The image size, the
// transparent colour and the draw buffers are kept, so the list can be filled again with images of
// the same size.
void CRAZPToolBarImages::Clear()
{
    if (m_bIsTemporary)
        return;
    if (m_hbmImageWell != NULL)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = NULL;
    DeleteDerivedCopies();
    m_lstOrigResIds.RemoveAll();
    m_lstOrigResInstances.RemoveAll();
    m_mapOrigResOffsets.RemoveAll();
    m_strUDLPath.Empty();
    m_bUserImagesList = FALSE;
    m_iCount = 0;
    m_bModified = FALSE;
    m_bIsGray = FALSE;
    m_nGrayPercentage = 0;
    m_nBitsPerPixel = 0;
}

// Derives the count from the strip's width, rounding down: a strip 100 pixels wide with 16-pixel
// images holds 6, and the last 4 pixels are ignored. It must run again after the strip or the
// image width changes, because Draw checks its index against m_iCount.
void CRAZPToolBarImages::UpdateCount()
{
    m_iCount = 0;
    if (m_hbmImageWell == NULL || m_sizeImage.cx <= 0)
        return;
    BITMAP bmp;
    if (::GetObject(m_hbmImageWell, sizeof(bmp), &bmp) != 0)
        m_iCount = bmp.bmWidth / m_sizeImage.cx;
}

// Answers the strip index of the first image that a resource contributed, or -1 for a resource
// that was not appended through Load with bAdd.
int CRAZPToolBarImages::GetResourceOffset(UINT uiResID) const
{
    int nOffset = -1;
    if (!m_mapOrigResOffsets.Lookup(uiResID, nOffset))
        return -1;
    return nOffset;
}

BOOL CRAZPToolBarImages::Load(UINT uiResID, HINSTANCE hinstRes, BOOL bAdd)
{
    if (m_bIsTemporary)
        return FALSE;

    // A resource already appended counts as success and is not added twice. Only the ID is
    // compared, not the module it came from.
    if (bAdd && m_lstOrigResIds.Find(uiResID) != NULL)
        return TRUE;

    if (hinstRes == NULL)
        hinstRes = AfxFindResourceHandle(MAKEINTRESOURCE(uiResID), RT_BITMAP);

    // A DIB section gives direct access to the pixels, which PreMultiplyAlpha needs; it refuses
    // bitmaps of other kinds.
    UINT uiFlags = LR_CREATEDIBSECTION;
    if (m_bMapTo3DColors && !g_razpGlobalData.bHighContrastDark)
        uiFlags |= LR_LOADMAP3DCOLORS;

    HBITMAP hbmp = (HBITMAP)::LoadImage(hinstRes, MAKEINTRESOURCE(uiResID), IMAGE_BITMAP, 0, 0,
                                        uiFlags);
    if (hbmp == NULL)
        return FALSE;
    BITMAP bmp;
    if (::GetObject(hbmp, sizeof(bmp), &bmp) == 0) {
        ::DeleteObject(hbmp);
        return FALSE;
    }

    // AlphaBlend expects colour channels already multiplied by alpha, so 32-bit images are
    // converted here. Bitmaps of more than 8 bits have no colour table for the load flag to remap,
    // so their pixels are mapped one by one. In dark high contrast the flag is left out above and
    // bitmaps of lower depth take this route too.
    if (bmp.bmBitsPixel >= 32)
        PreMultiplyAlpha(hbmp);
    else if ((bmp.bmBitsPixel > 8 && m_bMapTo3DColors) || g_razpGlobalData.bHighContrastDark)
        MapBmpTo3dColors(hbmp, FALSE, kNoColor, kNoColor);

    if (bmp.bmBitsPixel > m_nBitsPerPixel)
        m_nBitsPerPixel = bmp.bmBitsPixel;

    if (bAdd) {
        // Must come before AddImage, while m_iCount is still the index the first new image will
        // get: with 10 images in the strip, the resource's offset is 10.
        m_mapOrigResOffsets.SetAt(uiResID, m_iCount);
        AddImage(hbmp);
        m_lstOrigResIds.AddTail(uiResID);
        m_lstOrigResInstances.AddTail(hinstRes);
        ::DeleteObject(hbmp);
    } else {
        // The old images are replaced only once the new bitmap is loaded: a
        // failed reload keeps what the strip had.
        if (m_hbmImageWell != NULL)
            ::DeleteObject(m_hbmImageWell);
        m_hbmImageWell = hbmp;
        m_lstOrigResIds.RemoveAll();
        m_lstOrigResInstances.RemoveAll();
        m_mapOrigResOffsets.RemoveAll();
    }

    UpdateCount();
    DeleteDerivedCopies();
    return TRUE;
}

// Unlike Load, this drops the present strip before it reads the file, so a failed load leaves the
// list without images. Shared views and a NULL path are refused before anything is touched.
BOOL CRAZPToolBarImages::LoadFromFile(LPCTSTR lpszPath)
{
    if (m_bIsTemporary || lpszPath == NULL)
        return FALSE;

    if (m_hbmImageWell != NULL)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = NULL;
    UpdateCount();
    DeleteDerivedCopies();

    CString strPath = lpszPath;
    // A bare file name is looked up beside the program's executable, not in the current directory:
    // "images.bmp" for a program in C:\App becomes C:\App\images.bmp. A path containing a
    // backslash, slash or colon is used as given.
    if (strPath.FindOneOf("\\/:") < 0) {
        char szModule[MAX_PATH];
        ::GetModuleFileNameA(NULL, szModule, MAX_PATH);
        char szDrive[_MAX_DRIVE], szDir[_MAX_DIR], szFName[_MAX_FNAME], szExt[_MAX_EXT];
        _splitpath(szModule, szDrive, szDir, NULL, NULL);
        _splitpath(lpszPath, NULL, NULL, szFName, szExt);
        char szFull[MAX_PATH];
        _makepath(szFull, szDrive, szDir, szFName, szExt);
        strPath = szFull;
    }

    UINT uiFlags = LR_LOADFROMFILE | LR_CREATEDIBSECTION;
    if (m_bMapTo3DColors)
        uiFlags |= LR_LOADMAP3DCOLORS;
    HBITMAP hbmp = (HBITMAP)::LoadImage(AfxGetInstanceHandle(), strPath, IMAGE_BITMAP, 0, 0,
                                        uiFlags);
    BITMAP bmp;
    if (hbmp == NULL || ::GetObject(hbmp, sizeof(bmp), &bmp) == 0) {
        if (hbmp != NULL)
            ::DeleteObject(hbmp);
        return FALSE;
    }

    m_hbmImageWell = hbmp;
    m_bUserImagesList = TRUE;
    m_strUDLPath = strPath;
    DWORD dwAttr = ::GetFileAttributesA(strPath);
    // A file whose attributes cannot be read counts as writable.
    m_bReadOnly = dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_READONLY) != 0;
    m_nBitsPerPixel = bmp.bmBitsPixel;
    if (m_nBitsPerPixel > 8 && m_nBitsPerPixel < 32)
        MapTo3dColors(FALSE, kNoColor, kNoColor);
    else if (m_nBitsPerPixel >= 32)
        PreMultiplyAlpha(m_hbmImageWell);
    UpdateCount();
    DeleteDerivedCopies();
    return TRUE;
}

// Appends by building a wider bitmap, copying the old strip and then the new images into it, and
// swapping it in; the old strip survives any failure. The caller keeps ownership of hbmp, which
// must not be selected into a DC. Returns the index of the last image, or -1: a strip of two
// 16-pixel images plus one more becomes 48 pixels wide and the answer is 2.
int CRAZPToolBarImages::AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel)
{
    if (m_bIsTemporary || hbmp == NULL)
        return -1;

    HBITMAP hbmpMirror = NULL;
    HBITMAP hbmpAdd = hbmp;
    // Mirrors a copy, so the caller's bitmap stays as it was. If the copy cannot be made, the
    // images are added unmirrored.
    if (s_bRTL) {
        hbmpMirror = (HBITMAP)::CopyImage(hbmp, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        if (hbmpMirror != NULL) {
            MirrorBitmap(hbmpMirror, m_sizeImage.cx);
            hbmpAdd = hbmpMirror;
        }
    }

    int nResult = -1;
    BITMAP bmpAdd, bmpOld;
    if (::GetObject(hbmpAdd, sizeof(bmpAdd), &bmpAdd) != 0 &&
        (m_hbmImageWell == NULL || ::GetObject(m_hbmImageWell, sizeof(bmpOld), &bmpOld) != 0)) {
        if (bSetBitPerPixel)
            m_nBitsPerPixel = bmpAdd.bmBitsPixel;

        const int cxOld = m_hbmImageWell != NULL ? bmpOld.bmWidth : 0;
        // The first bitmap fixes the strip's height; whatever a taller addition has below that is
        // cut off.
        const int cyNew = m_hbmImageWell != NULL ? bmpOld.bmHeight : bmpAdd.bmHeight;
        const int cxNew = cxOld + bmpAdd.bmWidth;

        // A bitmap can be selected into one DC only: an empty strip takes
        // the DC of the added bitmap as its reference.
        CSelectDC dcOld(m_hbmImageWell);
        CSelectDC dcAdd(hbmpAdd);
        const HDC hdcRef = m_hbmImageWell != NULL ? dcOld.Get() : dcAdd.Get();
        HBITMAP hbmpNew = NULL;
        if ((m_hbmImageWell == NULL || dcOld.IsValid()) && dcAdd.IsValid()) {
            // A 32-bit strip stays a 32-bit section so that alpha survives.
            int bpp = m_hbmImageWell != NULL ? bmpOld.bmBitsPixel : bmpAdd.bmBitsPixel;
            if (bpp >= 32 || bmpAdd.bmBitsPixel >= 32)
                hbmpNew = Create32BitSection(cxNew, cyNew, NULL);
            else
                hbmpNew = ::CreateCompatibleBitmap(hdcRef, cxNew, cyNew);
        }
        if (hbmpNew != NULL) {
            CSelectDC dcNew(hbmpNew);
            if (dcNew.IsValid()) {
                if (m_hbmImageWell != NULL)
                    ::BitBlt(dcNew.Get(), 0, 0, cxOld, cyNew, dcOld.Get(), 0, 0, SRCCOPY);
                ::BitBlt(dcNew.Get(), cxOld, 0, bmpAdd.bmWidth, bmpAdd.bmHeight, dcAdd.Get(), 0,
                         0, SRCCOPY);
                // Both bitmaps must leave their temporary DCs here: the old one because it is
                // deleted next, the new one because it becomes the strip, which other code has to
                // be able to select.
                dcNew.Release();
                dcOld.Release();
                if (m_hbmImageWell != NULL)
                    ::DeleteObject(m_hbmImageWell);
                m_hbmImageWell = hbmpNew;
                m_bModified = TRUE;
                UpdateCount();
                DeleteDerivedCopies();
                nResult = m_iCount - 1;
            } else {
                ::DeleteObject(hbmpNew);
            }
        }
    }

    if (hbmpMirror != NULL)
        ::DeleteObject(hbmpMirror);
    return nResult;
}

// Renders the icon into a bitmap of one image and appends that, so the result is AddImage's: the
// new index or -1. A NULL icon appends a blank image in the button face colour. Without bAlpha the
// icon is drawn over that same colour, so its transparent parts end up as button face.
int CRAZPToolBarImages::AddIcon(HICON hIcon, BOOL bAlpha)
{
    if (hIcon == NULL)
        bAlpha = FALSE;

    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    HBITMAP hbmp = NULL;
    if (bAlpha) {
        hbmp = Create32BitSection(cx, cy, NULL);
    } else {
        HDC hdcScreen = ::GetDC(NULL);
        hbmp = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
        ::ReleaseDC(NULL, hdcScreen);
    }
    if (hbmp == NULL)
        return -1;
    {
        // The inner scope ends the selection before PreMultiplyAlpha touches the bits and before
        // AddImage selects the bitmap into a DC of its own.
        CSelectDC dc(hbmp);
        if (!dc.IsValid()) {
            ::DeleteObject(hbmp);
            return -1;
        }
        if (!bAlpha) {
            RECT rc = {0, 0, cx, cy};
            ::FillRect(dc.Get(), &rc, (HBRUSH)g_razpGlobalData.brBtnFace.GetSafeHandle());
        }
        if (hIcon != NULL)
            ::DrawState(dc.Get(), NULL, NULL, (LPARAM)hIcon, 0, 0, 0, cx, cy, DST_ICON);
    }
    if (bAlpha) {
        m_nBitsPerPixel = 32;
        PreMultiplyAlpha(hbmp);
    }
    int nIndex = AddImage(hbmp);
    ::DeleteObject(hbmp);
    return nIndex;
}

// Overwrites one image in place, so the count and the indexes stay valid. Works only on a user
// image list, never on a shared view. Image 3 of a 16-pixel strip starts at x = 48. It must not
// run during a drawing pass that has the strip selected, since the strip could not be selected a
// second time and the answer would be FALSE.
BOOL CRAZPToolBarImages::UpdateImage(int iImage, HBITMAP hbmp)
{
    if (m_bIsTemporary || !m_bUserImagesList || m_hbmImageWell == NULL || hbmp == NULL)
        return FALSE;
    CSelectDC dcWell(m_hbmImageWell);
    CSelectDC dcSrc(hbmp);
    if (!dcWell.IsValid() || !dcSrc.IsValid())
        return FALSE;
    ::BitBlt(dcWell.Get(), iImage * m_sizeImage.cx, 0, m_sizeImage.cx, m_sizeImage.cy,
             dcSrc.Get(), 0, 0, SRCCOPY);
    m_bModified = TRUE;
    DeleteDerivedCopies();
    return TRUE;
}

// Scales each colour channel by its pixel's alpha, in place: red 200 at alpha 128 becomes 200 *
// 128 / 255 = 100. Not repeatable, as a second run would darken translucent pixels again. Anything
// but a 32-bit DIB section is left alone and answered with FALSE.
BOOL CRAZPToolBarImages::PreMultiplyAlpha(HBITMAP hbmp)
{
    DIBSECTION ds;
    if (hbmp == NULL || ::GetObject(hbmp, sizeof(ds), &ds) != sizeof(ds) ||
        ds.dsBm.bmBitsPixel != 32 || ds.dsBm.bmBits == NULL)
        return FALSE;

    const int count = ds.dsBm.bmWidth * abs(ds.dsBm.bmHeight);
    RGBQUAD* pBits = (RGBQUAD*)ds.dsBm.bmBits;
    // A premultiplied channel cannot exceed its alpha, so a pure white pixel with alpha below 255
    // shows that the data is still unconverted; white at alpha 128 would otherwise be stored as
    // 128, 128, 128. If there is no such pixel, the bitmap is taken as converted already and left
    // unchanged.
    if (m_bAutoCheckPremlt) {
        bool bNeeded = false;
        for (int i = 0; i < count && !bNeeded; i++) {
            const RGBQUAD& q = pBits[i];
            bNeeded = q.rgbRed == 255 && q.rgbGreen == 255 && q.rgbBlue == 255 &&
                      q.rgbReserved != 255;
        }
        if (!bNeeded)
            return TRUE;
    }
    for (int i = 0; i < count; i++) {
        RGBQUAD& q = pBits[i];
        q.rgbRed = (BYTE)(q.rgbRed * q.rgbReserved / 255);
        q.rgbGreen = (BYTE)(q.rgbGreen * q.rgbReserved / 255);
        q.rgbBlue = (BYTE)(q.rgbBlue * q.rgbReserved / 255);
    }
    return TRUE;
}

namespace {

struct StdColor {
    COLORREF rgb;
    int sysIndex;
};
const StdColor kStdColors[] = {
    {RGB(0, 0, 0), COLOR_BTNTEXT},
    {RGB(128, 128, 128), COLOR_BTNSHADOW},
    {RGB(192, 192, 192), COLOR_BTNFACE},
    {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
};

}  // namespace

// Replaces the four standard colours by the user's current button colours: RGB(192, 192, 192)
// becomes the button face. Only exact matches count and other colours come back unchanged. With
// bUseRGBQUAD both the input and the result are in RGBQUAD byte order.
COLORREF CRAZPToolBarImages::MapToSysColor(COLORREF color, BOOL bUseRGBQUAD)
{
    for (const StdColor& c : kStdColors) {
        COLORREF std = bUseRGBQUAD ? SwapRB(c.rgb) : c.rgb;
        if (std == color) {
            COLORREF sys = g_razpGlobalData.GetCachedSysColor(c.sysIndex);
            return bUseRGBQUAD ? SwapRB(sys) : sys;
        }
    }
    return color;
}

// The reverse of MapToSysColor, but not always an exact one: when two system colours are equal,
// the earlier table entry wins. If the button face and the button highlight are both white, white
// maps to RGB(192, 192, 192).
COLORREF CRAZPToolBarImages::MapFromSysColor(COLORREF color, BOOL bUseRGBQUAD)
{
    for (const StdColor& c : kStdColors) {
        COLORREF sys = g_razpGlobalData.GetCachedSysColor(c.sysIndex);
        if (bUseRGBQUAD)
            sys = SwapRB(sys);
        if (sys == color)
            return bUseRGBQUAD ? SwapRB(c.rgb) : c.rgb;
    }
    return color;
}

// Takes a colour as grey when its channels differ by at most 10 and passes the bar face colour on
// with one factor per channel, measured from 192. Grey 192 gives factor 1, white gives 63 / 255 +
// 1, about 1.25, and black about 0.25, so lighter and darker greys keep their relation to the
// face. Clearly coloured pixels come back unchanged.
COLORREF CRAZPToolBarImages::MapTo3dColorsNear(COLORREF color)
{
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    if (abs(r - g) > 10 || abs(r - b) > 10 || abs(g - b) > 10)
        return color;
    return CRAZPDrawManager::ScaleColorByFactor(
        g_razpGlobalData.clrBarFace, (r - 192) / 255.0 + 1, (g - 192) / 255.0 + 1,
        (b - 192) / 255.0 + 1);
}

// Replaces hBmp by a recoloured copy and deletes the original, so the caller must not keep the old
// handle. On failure hBmp is untouched and still the caller's. With clrSrc at kNoColor the
// standard greys are mapped to system colours; otherwise only pixels equal to clrSrc change, to
// clrDest, which must then be given.
BOOL CRAZPToolBarImages::MapBmpTo3dColors(HBITMAP& hBmp, BOOL bUseRGBQUAD, COLORREF clrSrc,
                                          COLORREF clrDest)
{
    if (hBmp == NULL)
        return FALSE;
    if (clrSrc != kNoColor && clrDest == kNoColor)
        return FALSE;
    BITMAP bmp;
    if (::GetObject(hBmp, sizeof(bmp), &bmp) == 0)
        return FALSE;

    CSelectDC dcSrc(hBmp);
    if (!dcSrc.IsValid())
        return FALSE;
    // The reference DC holds the source bitmap. For a DIB section, a compatible bitmap made from
    // it has the same colour format rather than the screen's.
    HBITMAP hbmpNew = bmp.bmBitsPixel >= 32
                          ? Create32BitSection(bmp.bmWidth, bmp.bmHeight, NULL)
                          : ::CreateCompatibleBitmap(dcSrc.Get(), bmp.bmWidth, bmp.bmHeight);
    if (hbmpNew == NULL)
        return FALSE;
    {
        CSelectDC dcNew(hbmpNew);
        if (!dcNew.IsValid()) {
            ::DeleteObject(hbmpNew);
            return FALSE;
        }
        ::BitBlt(dcNew.Get(), 0, 0, bmp.bmWidth, bmp.bmHeight, dcSrc.Get(), 0, 0, SRCCOPY);
        const HDC hdc = dcNew.Get();
        for (int y = 0; y < bmp.bmHeight; y++) {
            for (int x = 0; x < bmp.bmWidth; x++) {
                COLORREF clrOrig = ::GetPixel(hdc, x, y);
                COLORREF clrNew;
                if (clrSrc == kNoColor) {
                    clrNew = (bmp.bmBitsPixel == 24 && !s_bMapNearGray)
                                 ? MapTo3dColorsNear(clrOrig)
                                 : MapToSysColor(clrOrig, bUseRGBQUAD);
                } else {
                    clrNew = clrOrig == clrSrc ? clrDest : clrOrig;
                }
                if (clrNew != clrOrig)
                    ::SetPixel(hdc, x, y, clrNew);
            }
        }
    }
    // The source has to leave the DC before it can be deleted.
    dcSrc.Release();
    ::DeleteObject(hBmp);
    hBmp = hbmpNew;
    return TRUE;
}

BOOL CRAZPToolBarImages::MapTo3dColors(BOOL bUseRGBQUAD, COLORREF clrSrc, COLORREF clrDest)
{
    // The recoloured copy replaces the strip, which a shared view does not own.
    if (m_bIsTemporary)
        return FALSE;
    return MapBmpTo3dColors(m_hbmImageWell, bUseRGBQUAD, clrSrc, clrDest);
}

// Renews everything that depends on the system colours or the display format. A user list is read
// again from its file, and a list with recorded resource IDs is rebuilt from those resources in
// their first order. A strip with neither has no source to reload from and is kept as it is. A
// shared view only gives up its draw buffers.
BOOL CRAZPToolBarImages::OnSysColorChange()
{
    ReleaseDrawBuffers();  // the display's format may have changed
    if (m_bIsTemporary)
        return FALSE;

    if (m_hbmImageWell != NULL) {
        if (m_bUserImagesList) {
            CString strPath = m_strUDLPath;
            LoadFromFile(strPath);
        } else {
            if (m_lstOrigResIds.IsEmpty())
                return TRUE;
            ::DeleteObject(m_hbmImageWell);
            m_hbmImageWell = NULL;

            UINT uiFlags = LR_CREATEDIBSECTION;
            if (m_bMapTo3DColors && !g_razpGlobalData.IsHighContrastMode())
                uiFlags |= LR_LOADMAP3DCOLORS;

            // AddImage mirrors in right-to-left mode; the whole strip is
            // mirrored once below instead.
            BOOL bRTL = s_bRTL;
            s_bRTL = FALSE;
            POSITION posInst = m_lstOrigResInstances.GetHeadPosition();
            for (POSITION pos = m_lstOrigResIds.GetHeadPosition(); pos != NULL;) {
                UINT uiResId = m_lstOrigResIds.GetNext(pos);
                // Both lists advance before the load can fail and be skipped, so each ID stays
                // paired with the module it was loaded from.
                HINSTANCE hInst = posInst != NULL ? m_lstOrigResInstances.GetNext(posInst) : NULL;
                HBITMAP hbmp = (HBITMAP)::LoadImage(hInst, MAKEINTRESOURCE(uiResId), IMAGE_BITMAP,
                                                    0, 0, uiFlags);
                BITMAP bmp;
                if (hbmp == NULL || ::GetObject(hbmp, sizeof(bmp), &bmp) == 0) {
                    if (hbmp != NULL)
                        ::DeleteObject(hbmp);
                    continue;
                }
                if (bmp.bmBitsPixel >= 32)
                    PreMultiplyAlpha(hbmp);
                else if ((bmp.bmBitsPixel > 8 && m_bMapTo3DColors) ||
                         g_razpGlobalData.bHighContrastDark)
                    MapBmpTo3dColors(hbmp, FALSE, kNoColor, kNoColor);
                AddImage(hbmp);
                ::DeleteObject(hbmp);
            }
            s_bRTL = bRTL;
        }
    }

    UpdateCount();
    if (s_bRTL && m_hbmImageWell != NULL)
        MirrorBitmap(m_hbmImageWell, m_sizeImage.cx);
    DeleteDerivedCopies();
    // The reloaded images are in colour again, so the earlier greying is repeated with its stored
    // percentage.
    if (m_bIsGray)
        GrayImages(m_nGrayPercentage);
    m_clrImageShadow = g_razpGlobalData.clrBtnShadow;
    return TRUE;
}

// Tells whether a draw has to leave out pixels of a key colour. A 32-bit strip with AlphaBlend
// available carries its transparency in the alpha channel and needs none. In other cases it is the
// transparent colour, which may itself be kNoColor when none was set.
COLORREF CRAZPToolBarImages::DrawKeyColor() const
{
    if (m_nBitsPerPixel == 32 && s_pfnAlphaBlend != NULL)
        return kNoColor;
    return m_clrTransparent;
}

// Renders a recoloured copy of the whole strip, so one blit per image is enough later. TRUE does
// not promise a copy: for an empty strip, a screen of 8 bits or less, or Windows 9x the target
// stays NULL, and Draw then makes shadows from a mask instead. The strip must not be selected in
// another DC during the call.
BOOL CRAZPToolBarImages::CreateLightOrShadowImage(BOOL bShadow)
{
    HBITMAP& hbmpTarget = bShadow ? m_hbmImageShadow : m_hbmImageLight;
    m_clrLightShadowFace = g_razpGlobalData.clrBtnFace;
    if (!bShadow && (m_nBitsPerPixel == 0 || (m_nBitsPerPixel > 4 && !m_bFadeInactive)))
        return FALSE;

    if (hbmpTarget != NULL)
        ::DeleteObject(hbmpTarget);
    hbmpTarget = NULL;

    if (m_hbmImageWell == NULL)
        return TRUE;
    if (g_razpGlobalData.nBitsPerPixel <= 8 || !IsNTPlatform())
        return TRUE;

    BITMAP bmp;
    if (::GetObject(m_hbmImageWell, sizeof(bmp), &bmp) == 0)
        return FALSE;
    COLORREF* pBits = NULL;
    HBITMAP hbmpNew = Create32BitSection(bmp.bmWidth, bmp.bmHeight, &pBits);
    if (hbmpNew == NULL)
        return FALSE;
    {
        CSelectDC dcSrc(m_hbmImageWell);
        CSelectDC dcNew(hbmpNew);
        if (!dcSrc.IsValid() || !dcNew.IsValid()) {
            dcNew.Release();
            ::DeleteObject(hbmpNew);
            return FALSE;
        }
        ::BitBlt(dcNew.Get(), 0, 0, bmp.bmWidth, bmp.bmHeight, dcSrc.Get(), 0, 0, SRCCOPY);

        const COLORREF clrKey = DrawKeyColor();
        // Pixels of this colour count as background. Without a key colour the button face stands
        // in for it.
        const COLORREF clrBack = clrKey == kNoColor ? g_razpGlobalData.clrBtnFace : clrKey;
        // The shadow is a flat silhouette: each pixel that is not background gets the same colour,
        // scaled from the current toolbar face.
        if (bShadow) {
            COLORREF clrShadow = CRAZPDrawManager::ScaleColor(
                CRAZPVisualManager::GetInstance()->GetToolbarFaceColor(), 67);
            for (int y = 0; y < bmp.bmHeight; y++) {
                for (int x = 0; x < bmp.bmWidth; x++) {
                    if (::GetPixel(dcNew.Get(), x, y) != clrBack)
                        ::SetPixel(dcNew.Get(), x, y, clrShadow);
                }
            }
        } else {
            CDC dc;
            dc.Attach(dcNew.Get());
            CRAZPDrawManager dm(dc);
            dm.HighlightRect(CRect(0, 0, bmp.bmWidth, bmp.bmHeight), m_nLightPercentage, clrBack,
                             0, kNoColor);
            // dcNew owns the handle. Without the detach the CDC destructor would delete the DC
            // first, with the bitmap still selected.
            dc.Detach();
        }
    }
    hbmpTarget = hbmpNew;
    return TRUE;
}

// Both copies are rendered against the key colour, so a change rebuilds them at once. Call it
// outside a drawing pass: while the strip is selected in s_hdcImage, the rebuild cannot select it
// and the copies end up missing. Returns the previous colour, so that a caller can restore it.
COLORREF CRAZPToolBarImages::SetTransparentColor(COLORREF clrTransparent)
{
    COLORREF clrOld = m_clrTransparent;
    if (clrTransparent != clrOld) {
        m_clrTransparent = clrTransparent;
        CreateLightOrShadowImage(FALSE);
        CreateLightOrShadowImage(TRUE);
    }
    return clrOld;
}

// Starts a drawing pass. After TRUE the strip is selected in s_hdcImage, in multithreaded mode the
// lock is held, and EndDrawImage must follow. After FALSE the selection is undone and the lock
// released, so EndDrawImage must not be called: it would unlock a section this thread does not
// hold.
BOOL CRAZPToolBarImages::PrepareDrawImage(CRAZPImageDrawContext& ctx, CSize sizeImageDest,
                                          BOOL bFadeInactive)
{
    // Created first: a new visual manager refreshes the global colours.
    CRAZPVisualManager* pVisualManager = CRAZPVisualManager::GetInstance();
    if (m_hbmImageWell == NULL)
        return FALSE;
    if (s_bMultiThreaded)
        s_CriticalSection.Lock();

    // The copies must be made before the strip goes into s_hdcImage below, because a bitmap fits
    // into one DC at a time and CreateLightOrShadowImage selects the strip into its own.
    if (bFadeInactive && m_nBitsPerPixel < 32 && m_hbmImageLight == NULL)
        CreateLightOrShadowImage(FALSE);
    if (m_nBitsPerPixel < 32 && m_hbmImageShadow == NULL &&
        pVisualManager->m_bShadowHotImages &&
        !g_razpGlobalData.IsHighContrastMode())
        CreateLightOrShadowImage(TRUE);

    m_bStretch = FALSE;
    m_bFadeInactive_Pass = bFadeInactive;
    // Without a light copy there is nothing to fade with. The depth test repeats the one in
    // CreateLightOrShadowImage, so a copy left from other settings is not used either.
    if (m_hbmImageLight == NULL || m_nBitsPerPixel == 0 ||
        (m_nBitsPerPixel > 4 && !m_bFadeInactive))
        m_bFadeInactive_Pass = FALSE;

    HBITMAP hbmpSelect =
        (m_bFadeInactive_Pass && m_nBitsPerPixel < 32) ? m_hbmImageLight : m_hbmImageWell;
    ctx.hbmOldImage = (HBITMAP)::SelectObject(s_hdcImage, hbmpSelect);
    if (ctx.hbmOldImage == NULL) {
        if (s_bMultiThreaded)
            s_CriticalSection.Unlock();
        return FALSE;
    }

    // Every pixel a draw reads from the buffers is written by that draw
    // first, so the buffers of an earlier pass serve unchanged.
    const CSize sizeBuffer(m_sizeImage.cx + 2, m_sizeImage.cy + 2);
    ctx.hbmMask = NULL;
    ctx.hbmOldMask = NULL;
    if (m_bCreateMonoDC) {
        // The buffers are two pixels wider and higher than an image, 18 by 17 for 16 by 15, which
        // leaves room for the edges that the disabled and highlighted looks draw one pixel down
        // and to the right. They are rebuilt only when the image size has changed.
        if (m_hbmMask != NULL && m_sizeMask != sizeBuffer) {
            ::DeleteObject(m_hbmMask);
            m_hbmMask = NULL;
        }
        if (m_hbmMask == NULL) {
            m_hbmMask = ::CreateBitmap(sizeBuffer.cx, sizeBuffer.cy, 1, 1, NULL);
            m_sizeMask = sizeBuffer;
        }
        ctx.hbmMask = m_hbmMask;
        if (ctx.hbmMask != NULL)
            ctx.hbmOldMask = (HBITMAP)::SelectObject(s_hdcMask, ctx.hbmMask);
        if (ctx.hbmMask == NULL || ctx.hbmOldMask == NULL) {
            ctx.hbmMask = NULL;
            ::SelectObject(s_hdcImage, ctx.hbmOldImage);
            if (s_bMultiThreaded)
                s_CriticalSection.Unlock();
            return FALSE;
        }
    }

    // A size that is zero or negative in either direction means the natural image size, so no
    // stretching.
    m_sizeImageDest = (sizeImageDest.cx > 0 && sizeImageDest.cy > 0) ? sizeImageDest
                                                                      : m_sizeImage;
    m_bMemPass = FALSE;
    // Without stretching or a key colour each image can go straight to the caller's DC, and the
    // memory DC is not needed.
    if (m_sizeImageDest == m_sizeImage && DrawKeyColor() == kNoColor)
        return TRUE;

    m_bStretch = m_sizeImageDest != m_sizeImage;
    if (m_dcMem.GetSafeHdc() != NULL && m_sizeMem != sizeBuffer)
        ReleaseMemDC();
    if (m_dcMem.GetSafeHdc() == NULL && m_dcMem.CreateCompatibleDC(NULL)) {
        HDC hdcScreen = ::GetDC(NULL);
        HBITMAP hbmp = ::CreateCompatibleBitmap(hdcScreen, sizeBuffer.cx, sizeBuffer.cy);
        ::ReleaseDC(NULL, hdcScreen);
        if (hbmp != NULL) {
            m_bmpMem.Attach(hbmp);
            m_hBmpOriginal = ::SelectObject(m_dcMem.GetSafeHdc(), hbmp);
            m_sizeMem = sizeBuffer;
        } else {
            m_dcMem.DeleteDC();
        }
    }
    // A missing buffer does not fail the pass: with m_bMemPass FALSE, Draw writes directly to the
    // caller's DC.
    m_bMemPass = m_dcMem.GetSafeHdc() != NULL;
    return TRUE;
}

// Ends a pass that PrepareDrawImage started successfully. Taking the bitmaps out of the shared DCs
// allows them to be changed, deleted or selected elsewhere again. The unlock comes last, so the
// next thread finds the DCs and this list's pass state already reset.
void CRAZPToolBarImages::EndDrawImage(CRAZPImageDrawContext& ctx)
{
    if (ctx.hbmMask != NULL) {
        ::SelectObject(s_hdcMask, ctx.hbmOldMask);
        ctx.hbmMask = NULL;
    }
    if (ctx.hbmOldImage != NULL)
        ::SelectObject(s_hdcImage, ctx.hbmOldImage);
    ctx.hbmOldImage = NULL;

    m_rectLastDraw.SetRectEmpty();
    m_sizeImageDest = CSize(0, 0);
    m_bMemPass = FALSE;
    m_bStretch = FALSE;
    m_bFadeInactive_Pass = FALSE;
    if (s_bMultiThreaded)
        s_CriticalSection.Unlock();
}

// Builds a monochrome mask of one image in s_hdcMask, 1 for background and 0 for image pixels. It
// relies on the rule that a colour to monochrome blit turns pixels of the source DC's background
// colour into 1 and all others into 0. With bHilite, pixels in the button highlight colour are
// added to the background by a second blit.
void CRAZPToolBarImages::CreateMask(int iImage, BOOL bHilite, BOOL bHiliteShadow)
{
    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    ::PatBlt(s_hdcMask, 0, 0, cx + 2, cy + 2, WHITENESS);

    COLORREF clrKey = m_clrTransparent;
    // Images drawn by alpha, or without a transparent colour, have no key to test for, so the
    // button face serves as their background.
    if ((m_nBitsPerPixel == 32 && s_pfnAlphaBlend != NULL) || clrKey == kNoColor)
        clrKey = g_razpGlobalData.clrBtnFace;

    const int xSrc = iImage * cx + m_rectSubImage.left;
    const int ySrc = m_rectSubImage.top;
    COLORREF clrOldBk = ::SetBkColor(s_hdcImage, clrKey);
    ::BitBlt(s_hdcMask, 0, 0, cx, cy, s_hdcImage, xSrc, ySrc, SRCCOPY);
    if (bHilite) {
        ::SetBkColor(s_hdcImage, g_razpGlobalData.clrBtnHighlight);
        ::BitBlt(s_hdcMask, 0, 0, cx, cy, s_hdcImage, xSrc, ySrc, SRCPAINT);
    }
    ::SetBkColor(s_hdcImage, clrOldBk);
    // Combines the mask with itself moved one pixel down and right. Under AND a 0 wins, so the
    // image shape grows by its own shadow.
    if (bHiliteShadow)
        ::BitBlt(s_hdcMask, 1, 1, cx + 1, cy + 1, s_hdcMask, 0, 0, SRCAND);
}

// Where one Draw call puts its image, and where it reads it from.
struct CRAZPToolBarImages::DrawTarget
{
    HDC hdc;          // the stretch DC at (0, 0), or the caller's DC at (x, y)
    int x;
    int y;
    BOOL bStretchDC;  // drawing into m_dcMem, finished by FinishStretchTarget
    CSize sizeSrc;    // the source rectangle's size, the image size when it is empty
    int xSrc;
    int ySrc;
    COLORREF clrKey;  // the pass's key colour, kNoColor none
};

// Fills the buffer with the key colour, so that pixels the image does not cover are left out when
// FinishStretchTarget copies it to the screen. Without a key colour the button face is used, which
// is also what FinishStretchTarget then treats as transparent.
void CRAZPToolBarImages::FillStretchTarget(DrawTarget& target, BOOL bDisabled)
{
    RECT rc = {0, 0, m_sizeImage.cx, m_sizeImage.cy};
    if (target.clrKey == kNoColor || target.clrKey == g_razpGlobalData.clrBtnFace) {
        ::FillRect(target.hdc, &rc, (HBRUSH)g_razpGlobalData.brBtnFace.GetSafeHandle());
    } else {
        HBRUSH hbr = ::CreateSolidBrush(target.clrKey);
        ::FillRect(target.hdc, &rc, hbr);
        ::DeleteObject(hbr);
    }
    // A 16-bit screen stores the key colour rounded: the disabled look
    // keys on what is stored.
    if (bDisabled && g_razpGlobalData.nBitsPerPixel == 16)
        target.clrKey = ::GetPixel(target.hdc, 0, 0);
}

// Blends one image using its own alpha together with a constant one: the two are multiplied, so a
// solid pixel at constant alpha 128 covers about half. The strip must be premultiplied and
// s_pfnAlphaBlend not NULL, which the caller checks.
BOOL CRAZPToolBarImages::AlphaBlendImage(const DrawTarget& target, CSize sizeDrawn, BYTE alpha)
{
    BLENDFUNCTION bf;
    bf.BlendOp = AC_SRC_OVER;
    bf.BlendFlags = 0;
    bf.SourceConstantAlpha = alpha;
    bf.AlphaFormat = AC_SRC_ALPHA;
    const CSize& sizeSrc = target.sizeSrc;
    if (!g_razpGlobalData.bIsWindows9x)
        return s_pfnAlphaBlend(target.hdc, target.x, target.y, sizeDrawn.cx, sizeDrawn.cy,
                               s_hdcImage, target.xSrc, target.ySrc, sizeSrc.cx, sizeSrc.cy, bf);

    // Windows 9x blends from a copy on the button face.
    COLORREF* pBits = NULL;
    HBITMAP hbmpTmp = Create32BitSection(sizeSrc.cx, sizeSrc.cy, &pBits);
    if (hbmpTmp == NULL)
        return FALSE;
    CSelectDC dcTmp(hbmpTmp);
    RECT rc = {0, 0, sizeSrc.cx, sizeSrc.cy};
    ::FillRect(dcTmp.Get(), &rc, (HBRUSH)g_razpGlobalData.brBtnFace.GetSafeHandle());
    ::BitBlt(dcTmp.Get(), 0, 0, sizeSrc.cx, sizeSrc.cy, s_hdcImage, target.xSrc, target.ySrc,
             SRCCOPY);
    BOOL bDone = s_pfnAlphaBlend(target.hdc, target.x, target.y, m_sizeImage.cx, m_sizeImage.cy,
                                 dcTmp.Get(), 0, 0, sizeSrc.cx, sizeSrc.cy, bf);
    // Taken out of its DC first, since a selected bitmap cannot be deleted.
    dcTmp.Release();
    ::DeleteObject(hbmpTmp);
    return bDone;
}

void CRAZPToolBarImages::DrawNormalImage(CDC* pDC, const DrawTarget& target, BOOL bGrayDisabled,
                                         BOOL bInactive, BOOL bAlphaStretch, BYTE alphaSrc)
{
    BOOL bDone = FALSE;
    CSize sizeDrawn = target.sizeSrc;
    // Of the constant alphas the disabled one goes before the faded one, and both go before the
    // caller's alphaSrc.
    if (m_nBitsPerPixel == 32 && s_pfnAlphaBlend != NULL) {
        BYTE alpha = alphaSrc;
        if (bGrayDisabled)
            alpha = s_nDisabledImageAlpha;
        else if (bInactive && m_bFadeInactive_Pass)
            alpha = s_nFadedImageAlpha;
        if (bAlphaStretch)
            sizeDrawn = m_sizeImageDest;
        bDone = AlphaBlendImage(target, sizeDrawn, alpha);
    }
    // Reached without AlphaBlend or when it fails. BitBlt cannot stretch, so the drawn size goes
    // back to the source size, and the greying below then covers just that area.
    if (!bDone) {
        sizeDrawn = target.sizeSrc;
        ::BitBlt(target.hdc, target.x, target.y, sizeDrawn.cx, sizeDrawn.cy, s_hdcImage,
                 target.xSrc, target.ySrc, SRCCOPY);
    }
    if (bGrayDisabled) {
        CRAZPDrawManager dm(target.bStretchDC ? m_dcMem : *pDC);
        dm.GrayRect(CRect(target.x, target.y, target.x + sizeDrawn.cx + 2, target.y + sizeDrawn.cy + 2),
                    -1, target.clrKey == kNoColor ? g_razpGlobalData.clrBtnFace : target.clrKey,
                    CRAZPVisualManager::GetInstance()->GetImageShadowColor());
    }
}

// Draws the image as a silhouette for the disabled, indeterminate or shadow look, using only the
// mask and brushes and none of the image's own colours.
void CRAZPToolBarImages::DrawMaskedImage(const DrawTarget& target, int iImage, BOOL bDisabled,
                                         BOOL bShadow)
{
    const HDC hdc = target.hdc;
    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    CreateMask(iImage, TRUE, FALSE);
    COLORREF clrOldText = ::SetTextColor(hdc, bShadow ? m_clrImageShadow : RGB(0, 0, 0));
    COLORREF clrOldBk = ::SetBkColor(hdc, RGB(255, 255, 255));
    // The operation computes P ^ (S & (D ^ P)). Where the mask is white the destination stays, and
    // where it is black the selected brush appears. This is why the text and background colours
    // are set to black and white first: they are what the mask's 0 and 1 expand to.
    const DWORD ropPSDPxax = 0x00B8074A;
    HGDIOBJ hOldBrush = NULL;
    if (bDisabled && CRAZPVisualManager::GetInstance()->m_bRaisedDisabledImages) {
        // The raised look is a highlight-coloured copy one pixel down and right, drawn first so
        // that the shadow-coloured copy covers most of it. hOldBrush takes the result of the first
        // selection only; the second returns the highlight brush, which must not be restored.
        hOldBrush = ::SelectObject(hdc, g_razpGlobalData.hbrBtnHighlight);
        ::BitBlt(hdc, target.x + 1, target.y + 1, cx + 2, cy + 2, s_hdcMask, 0, 0, ropPSDPxax);
        ::SelectObject(hdc, g_razpGlobalData.hbrBtnShadow);
    } else {
        hOldBrush = ::SelectObject(hdc, g_razpGlobalData.hbrBtnShadow);
    }
    // Image pixels take the shadow brush; under a shadow-coloured text
    // colour (a shadow request) they darken what lies beneath.
    ::BitBlt(hdc, target.x, target.y, cx + 2, cy + 2, s_hdcMask, 0, 0, ropPSDPxax);
    ::SelectObject(hdc, hOldBrush);
    ::SetTextColor(hdc, clrOldText);
    ::SetBkColor(hdc, clrOldBk);
}

void CRAZPToolBarImages::DrawHighlightMask(const DrawTarget& target, int iImage,
                                           BOOL bIndeterminate, BOOL bDisabled)
{
    const HDC hdc = target.hdc;
    HGDIOBJ hOldBrush = ::SelectObject(hdc, g_razpGlobalData.brLight.GetSafeHandle());
    // For the indeterminate look, highlight-coloured pixels stay part of the image instead of
    // counting as background. A disabled image also masks its one-pixel offset copy.
    CreateMask(iImage, !bIndeterminate, bDisabled);
    COLORREF clrOldText = ::SetTextColor(hdc, RGB(0, 0, 0));
    COLORREF clrOldBk = ::SetBkColor(hdc, RGB(255, 255, 255));
    ::BitBlt(hdc, target.x, target.y, m_sizeImage.cx, m_sizeImage.cy, s_hdcMask, 0, 0, 0x00E20746);
    ::SetTextColor(hdc, clrOldText);
    ::SetBkColor(hdc, clrOldBk);
    ::SelectObject(hdc, hOldBrush);
}

// Copies the finished buffer to the caller's DC, leaving out the key colour. Stretching goes
// through TransparentBlt, with the image size as the source and m_sizeImageDest as the
// destination. Without stretching, MaskedBlt does the work on screens of 24 bits or more. It
// alters the pixels in m_dcMem, which is harmless because FillStretchTarget repaints the image
// area at the next Draw.
void CRAZPToolBarImages::FinishStretchTarget(HDC hdcDest, int x, int y, COLORREF clrKey)
{
    const int cx = m_sizeImage.cx, cy = m_sizeImage.cy;
    if (m_bStretch) {
        TransparentBlt(hdcDest, x, y, cx, cy, &m_dcMem, 0, 0,
                       clrKey == kNoColor ? g_razpGlobalData.clrBtnFace : clrKey,
                       m_sizeImageDest.cx, m_sizeImageDest.cy);
    } else if (clrKey != kNoColor) {
        // The pass's mask bitmap serves where it holds the image's size.
        if (m_bCreateMonoDC && m_hbmMask != NULL && g_razpGlobalData.nBitsPerPixel >= 24)
            MaskedBlt(hdcDest, x, y, cx, cy, m_dcMem.GetSafeHdc(), s_hdcMask, clrKey);
        else
            TransparentBlt(hdcDest, x, y, cx, cy, &m_dcMem, 0, 0, clrKey);
    }
}

// Draws one image inside a pass opened by PrepareDrawImage. An index out of range gives FALSE. A
// shadow request on a screen of 8 bits or less draws nothing and still counts as success.
BOOL CRAZPToolBarImages::Draw(CDC* pDC, int x, int y, int iImage, BOOL bHilite, BOOL bDisabled,
                              BOOL bIndeterminate, BOOL bShadow, BOOL bInactive, BYTE alphaSrc)
{
    if (pDC == NULL || iImage < 0 || iImage >= m_iCount)
        return FALSE;
    if (bShadow && g_razpGlobalData.nBitsPerPixel <= 8)
        return TRUE;

    m_rectLastDraw = CRect(CPoint(x, y), m_sizeImageDest);
    // A stretched draw has no highlighted or indeterminate look.
    if (m_bStretch) {
        bHilite = FALSE;
        bIndeterminate = FALSE;
    }

    // A fading pass draws an image that is not inactive from the strip itself.
    HGDIOBJ hOldStrip = NULL;
    if (m_bFadeInactive_Pass && !bInactive && m_nBitsPerPixel < 32)
        hOldStrip = ::SelectObject(s_hdcImage, m_hbmImageWell);

    // AlphaBlend stretches a 32-bit image itself.
    const BOOL bAlpha32 = m_nBitsPerPixel == 32 && s_pfnAlphaBlend != NULL;
    const BOOL bStretchSaved = m_bStretch;
    const BOOL bAlphaStretch = bAlpha32 && m_bStretch;
    // Switched off for this call only, so that no buffer is chosen on account of the stretch. The
    // saved value is put back at the end, since later Draw calls of the same pass depend on it.
    if (bAlphaStretch)
        m_bStretch = FALSE;

    DrawTarget target;
    target.clrKey = DrawKeyColor();
    // With a key colour the image is composed at (0, 0) of m_dcMem and copied out at the end. A
    // 32-bit strip with AlphaBlend has no key colour, so it is blended straight onto the caller's
    // DC at (x, y).
    target.bStretchDC = (m_bStretch || target.clrKey != kNoColor) && m_bMemPass;
    target.hdc = target.bStretchDC ? m_dcMem.GetSafeHdc() : pDC->GetSafeHdc();
    target.x = target.bStretchDC ? 0 : x;
    target.y = target.bStretchDC ? 0 : y;
    target.sizeSrc = m_rectSubImage.IsRectEmpty() ? m_sizeImage : m_rectSubImage.Size();
    // The sub-rectangle is relative to each image, not to the strip: image 2 of a 16-pixel strip
    // with a left edge of 4 is read from x = 36.
    target.xSrc = iImage * m_sizeImage.cx + m_rectSubImage.left;
    target.ySrc = m_rectSubImage.top;
    if (target.bStretchDC)
        FillStretchTarget(target, bDisabled);

    // Deep images are drawn normally and greyed afterwards; a 32-bit strip
    // blends no shadow.
    BOOL bGrayDisabled = FALSE;
    // Clearing bDisabled sends the image through DrawNormalImage, which greys the drawn result,
    // instead of through the flat silhouette of DrawMaskedImage.
    if (bDisabled && m_nBitsPerPixel >= 24) {
        bGrayDisabled = TRUE;
        bDisabled = FALSE;
    }
    if (bShadow && bAlpha32)
        bShadow = FALSE;

    if (!bHilite && !bDisabled && !bShadow)
        DrawNormalImage(pDC, target, bGrayDisabled, bInactive, bAlphaStretch, alphaSrc);

    // Uses the ready-made silhouette when there is one; otherwise the shadow is made from the
    // mask.
    if (bShadow && m_hbmImageShadow != NULL) {
        HGDIOBJ hOld = ::SelectObject(s_hdcImage, m_hbmImageShadow);
        ::BitBlt(target.hdc, target.x, target.y, target.sizeSrc.cx, target.sizeSrc.cy, s_hdcImage,
                 target.xSrc, target.ySrc, SRCCOPY);
        ::SelectObject(s_hdcImage, hOld);
    } else {
        // An image that is only indeterminate passes through three steps: the normal drawing
        // above, the silhouette over it, and then the highlight mask.
        if (bDisabled || bIndeterminate || bShadow)
            DrawMaskedImage(target, iImage, bDisabled, bShadow);
        if (bHilite || bIndeterminate)
            DrawHighlightMask(target, iImage, bIndeterminate, bDisabled);
    }

    if (target.bStretchDC)
        FinishStretchTarget(pDC->GetSafeHdc(), x, y, target.clrKey);

    if (hOldStrip != NULL)
        ::SelectObject(s_hdcImage, hOldStrip);
    m_bStretch = bStretchSaved;
    return TRUE;
}

// Copies a rectangle without the pixels of the given colour. nWidth and nHeight are the source
// size; the destination takes the same values where nWidthDest or nHeightDest is -1. The system
// function is tried first, except in right-to-left mode, and if it is unavailable or fails the
// copy is made here through a mask.
BOOL CRAZPToolBarImages::TransparentBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth,
                                        int nHeight, CDC* pDcSrc, int nXSrc, int nYSrc,
                                        COLORREF colorTransparent, int nWidthDest,
                                        int nHeightDest)
{
    if (pDcSrc == NULL)
        return FALSE;
    const HDC hdcSrc = pDcSrc->GetSafeHdc();
    const int cxDest = nWidthDest == -1 ? nWidth : nWidthDest;
    const int cyDest = nHeightDest == -1 ? nHeight : nHeightDest;

    if (s_pfnTransparentBlt != NULL && !s_bRTL &&
        s_pfnTransparentBlt(hdcDest, nXDest, nYDest, cxDest, cyDest, hdcSrc, nXSrc, nYSrc, nWidth,
                            nHeight, colorTransparent))
        return TRUE;

    HBITMAP hbmColor = ::CreateCompatibleBitmap(hdcDest, cxDest, cyDest);
    HBITMAP hbmMask = ::CreateBitmap(cxDest, cyDest, 1, 1, NULL);
    BOOL bOk = FALSE;
    if (hbmColor != NULL && hbmMask != NULL) {
        CSelectDC dcColor(hbmColor, hdcDest);
        CSelectDC dcMask(hbmMask, hdcDest);
        if (dcColor.IsValid() && dcMask.IsValid()) {
            // Stretching happens before masking, so MaskedBlt can work pixel for pixel. It also
            // works on this copy, and the source DC keeps its pixels.
            if (cxDest == nWidth && cyDest == nHeight)
                ::BitBlt(dcColor.Get(), 0, 0, cxDest, cyDest, hdcSrc, nXSrc, nYSrc, SRCCOPY);
            else
                ::StretchBlt(dcColor.Get(), 0, 0, cxDest, cyDest, hdcSrc, nXSrc, nYSrc, nWidth,
                             nHeight, SRCCOPY);

            MaskedBlt(hdcDest, nXDest, nYDest, cxDest, cyDest, dcColor.Get(), dcMask.Get(),
                      colorTransparent);
            bOk = TRUE;
        }
    }
    if (hbmColor != NULL)
        ::DeleteObject(hbmColor);
    if (hbmMask != NULL)
        ::DeleteObject(hbmMask);
    return bOk;
}

// Copies hdcColor to the destination except where it has the key colour. hdcMask must hold a
// monochrome bitmap of at least cx by cy, and both it and hdcColor are overwritten. For a key
// pixel the destination is ANDed with white and ORed with black, so it stays. For any other pixel
// it is ANDed with black and ORed with the image colour, which replaces it.
void CRAZPToolBarImages::MaskedBlt(HDC hdcDest, int x, int y, int cx, int cy, HDC hdcColor,
                                   HDC hdcMask, COLORREF colorTransparent)
{
    // Key pixels become 1 in the mask.
    COLORREF clrOldBk = ::SetBkColor(hdcColor, colorTransparent);
    ::BitBlt(hdcMask, 0, 0, cx, cy, hdcColor, 0, 0, SRCCOPY);

    // Key pixels of the colour copy become black.
    ::SetBkColor(hdcColor, RGB(0, 0, 0));
    // White text on black makes the mask's 0 white and its 1 black, so the AND keeps image pixels
    // and blackens the key pixels.
    COLORREF clrOldText = ::SetTextColor(hdcColor, RGB(255, 255, 255));
    ::BitBlt(hdcColor, 0, 0, cx, cy, hdcMask, 0, 0, SRCAND);
    ::SetBkColor(hdcColor, clrOldBk);
    ::SetTextColor(hdcColor, clrOldText);

    // Non-key pixels of the destination are cleared, then filled.
    clrOldBk = ::SetBkColor(hdcDest, RGB(255, 255, 255));
    // The opposite colours to the step before: here the mask's 1 must be white to preserve the
    // destination, and its 0 black to clear it.
    clrOldText = ::SetTextColor(hdcDest, RGB(0, 0, 0));
    ::BitBlt(hdcDest, x, y, cx, cy, hdcMask, 0, 0, SRCAND);
    ::BitBlt(hdcDest, x, y, cx, cy, hdcColor, 0, 0, SRCPAINT);
    ::SetBkColor(hdcDest, clrOldBk);
    ::SetTextColor(hdcDest, clrOldText);
}
