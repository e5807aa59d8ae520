/*
 * Holds one global object that caches the system's colours, brushes, pens, fonts, metrics and a
 * few functions looked up at run time, so that drawing code need not ask Windows each time. The
 * constructor reads the Windows version first, then fills the cache through the same routines that
 * refresh it later: UpdateSysColors, UpdateFonts and UpdateSysMetrics, each to be called after the
 * matching system setting changes. UpdateFonts also remeasures the text and tells the living
 * toolbars. The remaining methods are thin services over the cached function pointers, and the
 * free functions at the end find frames, the drag distance and the second part of a command text.
 */
#include "RAZPGlobalData.h"
#include "RAZPAllToolbars.h"
#include "RAZPDockingSwitches.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPNotify.h"
// A mini frame leads to the frame it was created for.
#include "RAZPMiniFrameWnd.h"
#include "RAZPFrameList.h"
// The toolkit fonts changing reaches every toolbar.
#include "RAZPToolBar.h"

#include <math.h>
#include <shellapi.h>
#include "RAZPInitOrder.h"

// Construction order across units: face names, then the global data, then the
// image strips' shared state and the menu glyph strips.
const CString g_strRAZPFaceTahoma __attribute__((init_priority(RAZP_INIT_FONT_NAMES)))("Tahoma");
const CString g_strRAZPFaceMSSansSerif __attribute__((init_priority(RAZP_INIT_FONT_NAMES)))("MS Sans Serif");
const CString g_strRAZPFaceArial __attribute__((init_priority(RAZP_INIT_FONT_NAMES)))("Arial");
const CString g_strRAZPFaceMarlett __attribute__((init_priority(RAZP_INIT_FONT_NAMES)))("Marlett");

// The constructor runs before main and calls UpdateFonts, which reads the face names above, so
// this object needs a later priority than theirs.
CRAZPGlobalData g_razpGlobalData __attribute__((init_priority(RAZP_INIT_GLOBAL_DATA)));

namespace {

// NONCLIENTMETRICS without the padded-border field added in Vista.
const UINT kNonClientMetricsSize = 340;

// Leaves the object empty as well as freeing its handle. MFC's Create and Attach calls expect an
// empty object, so this has to come before each rebuild.
void DeleteGdi(CGdiObject& obj)
{
    if (obj.GetSafeHandle() != NULL)
        obj.DeleteObject();
}

}  // namespace

CRAZPGlobalData::CRAZPGlobalData()
{
    hbrBtnHighlight = hbrBtnShadow = hbrWindow = NULL;
    bHighContrastDark = bHighContrastLight = FALSE;
    nBitsPerPixel = 0;

    // GetVersionEx fails unless the size field is filled in first. The structure is zeroed so that
    // a failed call reads as version 0.
    OSVERSIONINFO osvi;
    ZeroMemory(&osvi, sizeof(osvi));
    osvi.dwOSVersionInfoSize = sizeof(osvi);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionEx(&osvi);
#pragma GCC diagnostic pop
    // The version fields and platform flags must be set before the calls below: ReadSysColors
    // picks the link colours by m_dwMajorVersion, and UpdateSysMetrics skips queries by the
    // platform and remote session flags.
    m_dwMajorVersion = osvi.dwMajorVersion;
    m_dwMinorVersion = osvi.dwMinorVersion;
    bIsWindowsNT4 = osvi.dwPlatformId == VER_PLATFORM_WIN32_NT && osvi.dwMajorVersion < 5;
    bIsWindows9x = osvi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    // Version 4.10 on the Windows 9x platform passes, 4.0 does not, and NT 4 is ruled out by the
    // last term. This flag decides below whether USER32 is searched for the layered window
    // function.
    bLayeredWindowsSupport = (osvi.dwMajorVersion > 4 ||
                              (osvi.dwMajorVersion == 4 && osvi.dwMinorVersion > 0)) &&
                             !bIsWindowsNT4;
    bIsRemoteSession = FALSE;
    if (osvi.dwPlatformId == VER_PLATFORM_WIN32_NT && osvi.dwMajorVersion >= 5)
        bIsRemoteSession = ::GetSystemMetrics(SM_REMOTESESSION);
    bIsOSVistaOrLater = osvi.dwMajorVersion >= 6;
    bWindowRegions = FALSE;

    clrHotLinkText = clrVisitedLinkText = 0;
    // Only the colours: the glyph strips and the smart-docking markers are
    // constructed after this object and have nothing to refresh yet.
    ReadSysColors();

    hcurStretch = hcurStretchVert = hcurHand = hcurSizeAll = NULL;
    hcurMoveTab = hcurNoMoveTab = hcurCalendarSelect = NULL;
    hiconTool = NULL;

    nTextHeightHorz = nTextHeightVert = nTextWidthHorz = nTextWidthVert = 0;
    bMenuAnimation = bMenuFadeEffect = FALSE;
    nTaskBarAutoHideEdges = 0;
    ::SetRectEmpty(&rectDesktopWorkArea);
    UpdateFonts();
    UpdateSysMetrics();

    cxSmallIcon = ::GetSystemMetrics(SM_CXSMICON);
    cySmallIcon = ::GetSystemMetrics(SM_CYSMICON);

    nDragFrameThicknessFloat = 4;
    nDragFrameThicknessDock = 3;
    nAutoHideToolBarSpacing = 14;
    nAutoHideToolBarMargin = 4;
    nDockedBarMaxSizePercent = 50;

    // Looked up at run time so that the program still starts on a system without the library. The
    // module stays loaded for as long as the pointer may be called; CleanUp releases both
    // together.
    hUxThemeModule = ::LoadLibraryA("UxTheme.dll");
    pfnDrawThemeParentBackground = NULL;
    if (hUxThemeModule != NULL)
        pfnDrawThemeParentBackground = RAZPGetProcAddress<DRAWTHEMEPARENTBACKGROUND>(hUxThemeModule, "DrawThemeParentBackground");

    hUser32Module = NULL;
    pfnSetLayeredWindowAttributes = NULL;
    if (bLayeredWindowsSupport) {
        hUser32Module = ::LoadLibraryA("USER32.DLL");
        if (hUser32Module != NULL)
            pfnSetLayeredWindowAttributes = RAZPGetProcAddress<SETLAYEREDWINDOWATTRIBUTES>(hUser32Module, "SetLayeredWindowAttributes");
    }

    nMaxToolTipWidth = -1;
    bEnableAlphaGlyphs = TRUE;
    hAccessibilityModule = NULL;
    pfnAccessibleResult = NULL;
    pfnNotifyWinEvent = NULL;
}

CRAZPGlobalData::~CRAZPGlobalData()
{
    CleanUp();
}

// Frees the modules and part of the GDI objects; the remaining CGdiObject members are freed by
// their own destructors. Handles and pointers are set to NULL afterwards, so the destructor's call
// after an earlier explicit one frees nothing twice, and the wrappers that test their pointer fall
// back instead of calling into an unloaded library.
void CRAZPGlobalData::CleanUp()
{
    DeleteGdi(brLight);
    DeleteGdi(fontRegular);
    DeleteGdi(fontTooltip);
    DeleteGdi(fontBold);
    DeleteGdi(fontUnderline);
    DeleteGdi(fontVert);
    DeleteGdi(fontVertCaption);

    if (hUxThemeModule != NULL)
        ::FreeLibrary(hUxThemeModule);
    if (hUser32Module != NULL)
        ::FreeLibrary(hUser32Module);
    if (hAccessibilityModule != NULL)
        ::FreeLibrary(hAccessibilityModule);
    hUxThemeModule = hUser32Module = hAccessibilityModule = NULL;
    pfnSetLayeredWindowAttributes = NULL;
    pfnAccessibleResult = NULL;
    pfnNotifyWinEvent = NULL;
    pfnDrawThemeParentBackground = NULL;
}

// The refresh to use once the program is running. Besides rereading the colours it drops the menu
// glyph strips and raises the flag for the smart-docking markers, since both depend on the colours
// just replaced.
void CRAZPGlobalData::UpdateSysColors()
{
    ReadSysColors();
    CRAZPMenuGlyphs::CleanUp();
    g_bRecreateSmartDockingManager = TRUE;
}

// Rereads the colours and rebuilds the brushes and pens made from them. It touches only this
// object, which is why the constructor can call it. The old GDI objects are deleted here, so none
// of them may still be selected into a device context.
void CRAZPGlobalData::ReadSysColors()
{
    // Recognised by the colours themselves: a black button face with a white light edge is the
    // dark scheme, a white face with a black dark shadow is the light one. Other combinations
    // leave both flags FALSE.
    bHighContrastDark = ::GetSysColor(COLOR_3DLIGHT) == RGB(255, 255, 255) &&
                        ::GetSysColor(COLOR_BTNFACE) == RGB(0, 0, 0);
    bHighContrastLight = ::GetSysColor(COLOR_3DDKSHADOW) == RGB(0, 0, 0) &&
                         ::GetSysColor(COLOR_BTNFACE) == RGB(255, 255, 255);

    HDC hdcScreen = ::GetDC(NULL);
    nBitsPerPixel = ::GetDeviceCaps(hdcScreen, BITSPIXEL);
    ::ReleaseDC(NULL, hdcScreen);

    // The bar colours are set equal to the button colours on each refresh, so a different value
    // put into a bar colour lasts only until the next one.
    clrBarFace = clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
    clrBarShadow = clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    clrBarHighlight = clrBtnHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    clrBarText = clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
    clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    clrBarDkShadow = clrBtnDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    clrBarLight = clrBtnLight = ::GetSysColor(COLOR_3DLIGHT);
    clrGrayText = ::GetSysColor(COLOR_GRAYTEXT);
    clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    clrBarWindow = clrWindow = ::GetSysColor(COLOR_WINDOW);
    clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    clrCaptionText = ::GetSysColor(COLOR_CAPTIONTEXT);
    clrMenuText = ::GetSysColor(COLOR_MENUTEXT);
    clrActiveCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    clrInactiveCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
    clrInactiveCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    clrActiveBorder = ::GetSysColor(COLOR_ACTIVEBORDER);
    clrInactiveBorder = ::GetSysColor(COLOR_INACTIVEBORDER);

    // On a black background blue links would be hard to read, so both link colours become the
    // window text colour. Otherwise COLOR_HOTLIGHT is asked for from version 5 on, with fixed
    // colours below that.
    if (bHighContrastDark) {
        clrHotLinkText = clrWindowText;
        clrVisitedLinkText = clrWindowText;
    } else if (m_dwMajorVersion >= 5) {
        clrHotLinkText = ::GetSysColor(COLOR_HOTLIGHT);
        clrVisitedLinkText = RGB(0, 0, 255);
    } else {
        clrHotLinkText = RGB(0, 0, 255);
        clrVisitedLinkText = RGB(255, 0, 255);
    }

    // These brushes belong to the system and must not be deleted, unlike the CBrush members
    // rebuilt below.
    hbrBtnShadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
    hbrBtnHighlight = ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    hbrWindow = ::GetSysColorBrush(COLOR_WINDOW);

    struct BrushDef { CBrush* brush; COLORREF color; };  // kept: this object's member, for this call only
    const BrushDef brushes[] = {
        {&brBtnFace, clrBtnFace},           {&brHighlight, clrHighlight},
        {&brBtnDkShadow, clrBtnDkShadow},   {&brActiveCaption, clrActiveCaption},
        {&brInactiveCaption, clrInactiveCaption}, {&brWindow, clrWindow},
        {&brBarFace, clrBarFace},
    };
    for (const BrushDef& b : brushes) {
        DeleteGdi(*b.brush);
        b.brush->CreateSolidBrush(b.color);
    }
    struct PenDef { CPen* pen; COLORREF color; };  // kept: this object's member, for this call only
    const PenDef pens[] = {
        {&penHighlight, clrHighlight}, {&penBarFace, clrBarFace}, {&penBarShadow, clrBarShadow},
    };
    for (const PenDef& p : pens) {
        DeleteGdi(*p.pen);
        p.pen->CreatePen(PS_SOLID, 1, p.color);
    }

    // brLight is a shade halfway between face and highlight. With 8 bits per pixel or fewer the
    // palette may lack that shade, so a checkerboard of the two colours stands for it; if the
    // bitmap cannot be made, the brush stays empty.
    DeleteGdi(brLight);
    if (nBitsPerPixel <= 8) {
        HDC hdc = ::GetDC(NULL);
        HBITMAP hbmp = CreateDitherBitmap(hdc);
        ::ReleaseDC(NULL, hdc);
        // The pattern brush keeps its own copy of the bitmap, so the bitmap can be deleted as soon
        // as the brush exists.
        if (hbmp != NULL) {
            brLight.Attach(::CreatePatternBrush(hbmp));
            ::DeleteObject(hbmp);
        }
    } else {
        // Midpoint of face and highlight, rounded toward the face colour.
        int r = GetRValue(clrBtnFace) + (GetRValue(clrBtnHighlight) - GetRValue(clrBtnFace)) / 2;
        // A face of 212 and a highlight of 255 give 212 + 43 / 2 = 233. A highlight darker than
        // the face works too, because the division truncates toward zero: 240 and 101 give 240 -
        // 69 = 171.
        int g = GetGValue(clrBtnFace) + (GetGValue(clrBtnHighlight) - GetGValue(clrBtnFace)) / 2;
        int b = GetBValue(clrBtnFace) + (GetBValue(clrBtnHighlight) - GetBValue(clrBtnFace)) / 2;
        brLight.CreateSolidBrush(RGB(r, g, b));
    }
}

// Returns an 8 by 8 bitmap that the caller must delete, or NULL on failure. It reads clrBtnFace
// from the cache, so ReadSysColors must have stored that colour before calling.
HBITMAP CRAZPGlobalData::CreateDitherBitmap(HDC hDC)
{
    // BITMAPINFO declares a single colour entry, while a one-bit bitmap needs two, hence this
    // local structure with the same layout.
    struct {
        BITMAPINFOHEADER bmiHeader;
        RGBQUAD bmiColors[2];
    } bmi;
    ZeroMemory(&bmi, sizeof(bmi));
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 8;
    bmi.bmiHeader.biHeight = 8;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 1;
    bmi.bmiHeader.biCompression = BI_RGB;

    COLORREF clr = clrBtnFace;
    bmi.bmiColors[0].rgbBlue = GetBValue(clr);
    bmi.bmiColors[0].rgbGreen = GetGValue(clr);
    bmi.bmiColors[0].rgbRed = GetRValue(clr);
    clr = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    bmi.bmiColors[1].rgbBlue = GetBValue(clr);
    bmi.bmiColors[1].rgbGreen = GetGValue(clr);
    bmi.bmiColors[1].rgbRed = GetRValue(clr);

    // One-pixel checkerboard; scan lines are DWORD aligned.
    DWORD bits[8];
    // Each row uses only the first byte of its DWORD. 0xAA is 10101010 and 0x55 is 01010101, so
    // neighbouring rows are shifted by one pixel; a set bit takes colour 1, the highlight, and a
    // clear bit colour 0, the face.
    for (int i = 0; i < 8; i++)
        bits[i] = (i % 2 == 0) ? 0xAA : 0x55;

    return ::CreateDIBitmap(hDC, &bmi.bmiHeader, CBM_INIT, bits, (LPBITMAPINFO)&bmi,
                            DIB_RGB_COLORS);
}

// Returning 0 stops the enumeration, and EnumFontFamilies hands back the last callback result. The
// caller therefore reads a result of 0 as "face found". The comparison ignores case.
int CALLBACK CRAZPGlobalData::FontFaceEnumProc(const LOGFONT* plf, const TEXTMETRIC*, DWORD,
                                               LPARAM lParam)
{
    const CString* pFace = reinterpret_cast<const CString*>(lParam);
    if (pFace != NULL && lstrcmpiA(plf->lfFaceName, (LPCTSTR)*pFace) == 0)
        return 0;
    return 1;
}

// Rebuilds the fonts from the current system settings, then the text sizes, and last notifies the
// toolbars. One LOGFONT is changed step by step for most of the fonts, so each block depends on
// the values left by the one before; keep the order or restore the fields. The old handles die at
// the start, so code that kept one must fetch it again.
void CRAZPGlobalData::UpdateFonts()
{
    CFont* fonts[] = {&fontRegular, &fontTooltip, &fontBold, &fontDefaultGUIBold,
                      &fontUnderline, &fontDefaultGUIUnderline, &fontVert,
                      &fontVertCaption, &fontSmall, &fontMarlett};
    for (CFont* f : fonts) {
        HGDIOBJ h = f->Detach();
        if (h != NULL)
            ::DeleteObject(h);
    }

    NONCLIENTMETRICS info;
    ZeroMemory(&info, sizeof(info));
    // Systems before Vista reject the longer structure, so the fixed shorter size is passed. If
    // the call fails, the zeroed fields give height 0, which GDI takes as its default height.
    info.cbSize = kNonClientMetricsSize;
    ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, info.cbSize, &info, 0);

    LOGFONT lf;
    ZeroMemory(&lf, sizeof(lf));
    HDC hdcScreen = ::GetDC(NULL);
    lf.lfCharSet = (BYTE)::GetTextCharsetInfo(hdcScreen, NULL, 0);
    ::ReleaseDC(NULL, hdcScreen);
    lf.lfHeight = info.lfMenuFont.lfHeight;
    lf.lfWeight = info.lfMenuFont.lfWeight;
    lf.lfItalic = info.lfMenuFont.lfItalic;
    lstrcpynA(lf.lfFaceName, info.lfMenuFont.lfFaceName, LF_FACESIZE);

    // The character sets up to SYMBOL_CHARSET are ANSI, default and symbol. For these the menu
    // face is replaced by Tahoma, or by MS Sans Serif where Tahoma is not installed. Other sets,
    // such as Japanese, keep the menu's own face, which has their characters.
    if (info.lfMenuFont.lfCharSet <= SYMBOL_CHARSET) {
        HDC hdc = ::GetDC(NULL);
        CString face = g_strRAZPFaceTahoma;
        int found = ::EnumFontFamiliesA(hdc, NULL, (FONTENUMPROCA)FontFaceEnumProc,
                                        (LPARAM)&face) == 0;
        ::ReleaseDC(NULL, hdc);
        lstrcpynA(lf.lfFaceName, found ? (LPCTSTR)g_strRAZPFaceTahoma
                                       : (LPCTSTR)g_strRAZPFaceMSSansSerif, LF_FACESIZE);
    }

    fontRegular.Attach(::CreateFontIndirect(&lf));

    const LONG h = lf.lfHeight;
    // Two thirds of the height plus one, rounded down, with the sign kept because a negative
    // height means character height and a positive one cell height. For -11 this is 12 * 2 / 3 =
    // 8, so -8; for -12 it is 8.67, also -8.
    double small = floor((fabs((double)h) + 1.0) * 2.0 / 3.0);
    lf.lfHeight = (LONG)(h < 0 ? -small : small);
    fontSmall.Attach(::CreateFontIndirect(&lf));
    lf.lfHeight = h;

    NONCLIENTMETRICS info2;
    ZeroMemory(&info2, sizeof(info2));
    info2.cbSize = kNonClientMetricsSize;
    ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, info2.cbSize, &info2, 0);
    // The tooltip font takes only slant and weight from the status font; face, height and
    // character set remain those of the menu font. Both fields are set back to the menu's values
    // before the underlined font is made.
    lf.lfItalic = info2.lfStatusFont.lfItalic;
    lf.lfWeight = info2.lfStatusFont.lfWeight;
    fontTooltip.Attach(::CreateFontIndirect(&lf));

    lf.lfItalic = info.lfMenuFont.lfItalic;
    lf.lfWeight = info.lfMenuFont.lfWeight;
    lf.lfUnderline = TRUE;
    fontUnderline.Attach(::CreateFontIndirect(&lf));

    lf.lfUnderline = FALSE;
    lf.lfWeight = FW_BOLD;
    fontBold.Attach(::CreateFontIndirect(&lf));

    BYTE charSet = lf.lfCharSet;
    // Marlett holds symbols instead of letters, so it needs the symbol character set. Its height
    // follows the menu check mark, not the text.
    lf.lfCharSet = SYMBOL_CHARSET;
    lf.lfWeight = 0;
    lf.lfHeight = ::GetSystemMetrics(SM_CYMENUCHECK) - 1;
    lstrcpynA(lf.lfFaceName, g_strRAZPFaceMarlett, LF_FACESIZE);
    fontMarlett.Attach(::CreateFontIndirect(&lf));
    lf.lfCharSet = charSet;

    HGDIOBJ hGui = ::GetStockObject(DEFAULT_GUI_FONT);
    LOGFONT lfGui;
    if (hGui != NULL && ::GetObject(hGui, sizeof(lfGui), &lfGui) != 0) {
        // Based on the stock GUI font but with the Arial face, since rotated text needs a scalable
        // font. If the stock font cannot be read, the two vertical and the two default GUI fonts
        // stay empty.
        LOGFONT lfv = lfGui;
        lfv.lfHeight = info.lfMenuFont.lfHeight;
        lfv.lfWeight = info.lfMenuFont.lfWeight;
        lfv.lfItalic = info.lfMenuFont.lfItalic;
        lstrcpynA(lfv.lfFaceName, g_strRAZPFaceArial, LF_FACESIZE);
        lfv.lfOrientation = 900;
        // Angles are in tenths of a degree, counterclockwise: 2700 runs the text downward for
        // fontVert, and 900 below runs it upward for fontVertCaption.
        lfv.lfEscapement = 2700;
        fontVert.Attach(::CreateFontIndirect(&lfv));
        lfv.lfEscapement = 900;
        fontVertCaption.Attach(::CreateFontIndirect(&lfv));

        lfGui.lfUnderline = TRUE;
        fontDefaultGUIUnderline.Attach(::CreateFontIndirect(&lfGui));
        lfGui.lfUnderline = FALSE;
        lfGui.lfWeight = FW_BOLD;
        fontDefaultGUIBold.Attach(::CreateFontIndirect(&lfGui));
    }

    // Must come before the notices below, so that a toolbar's hook already finds the new text
    // sizes.
    UpdateTextMetrics();

    // The bars as they are now, by handle: a hook may destroy bars (and
    // change the list).
    CArray<HWND, HWND> arBars;
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;) {
        CWnd* pWnd = (CWnd*)g_allToolbars.GetNext(pos);
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
            arBars.Add(pWnd->GetSafeHwnd());
    }
    for (INT_PTR i = 0; i < arBars.GetSize(); i++) {
        // FromHandlePermanent gives NULL for a window that an earlier hook destroyed, and the
        // downcast gives NULL for a window of another class, so both are passed over.
        CRAZPToolBar* pBar = DYNAMIC_DOWNCAST(CRAZPToolBar, CWnd::FromHandlePermanent(arBars[i]));
        if (pBar != NULL)
            pBar->OnGlobalFontsChanged();  // last act: the next bar is re-found from its handle
    }
}

// Measures fontRegular and fontVert on the screen and stores height and widest character, each
// with padding. UpdateFonts calls it after making the fonts; call it again if either font is
// replaced.
void CRAZPGlobalData::UpdateTextMetrics()
{
    HDC hdc = ::GetDC(NULL);
    TEXTMETRIC tm;

    HGDIOBJ hOld = ::SelectObject(hdc, fontRegular.GetSafeHandle());
    ZeroMemory(&tm, sizeof(tm));
    ::GetTextMetrics(hdc, &tm);
    // Small fonts get less padding: a height of 14 becomes 16, while 15 becomes 20.
    int pad = tm.tmHeight < 15 ? 2 : 5;
    nTextHeightHorz = tm.tmHeight + pad;
    nTextWidthHorz = tm.tmMaxCharWidth + pad;

    // Without a vertical font the regular one stays selected, and the vertical sizes equal the
    // horizontal ones. The result of this selection is not kept because hOld already has the DC's
    // original font, which is put back at the end.
    if (fontVert.GetSafeHandle() != NULL)
        ::SelectObject(hdc, fontVert.GetSafeHandle());
    ZeroMemory(&tm, sizeof(tm));
    ::GetTextMetrics(hdc, &tm);
    pad = tm.tmHeight < 15 ? 2 : 5;
    nTextHeightVert = tm.tmHeight + pad;
    nTextWidthVert = tm.tmMaxCharWidth + pad;

    ::SelectObject(hdc, hOld);
    ::ReleaseDC(NULL, hdc);
}

// Grows the rectangle behind dwData to enclose each monitor's work area. Areas (0,0,1920,1040) and
// (1920,0,3200,984) give (0,0,3200,1040). A monitor whose data cannot be read is skipped, and TRUE
// keeps the enumeration going.
BOOL CALLBACK CRAZPGlobalData::MonitorUnionEnumProc(HMONITOR hMonitor, HDC, LPRECT,
                                                    LPARAM dwData)
{
    RECT* pRect = reinterpret_cast<RECT*>(dwData);
    MONITORINFO mi;
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfo(hMonitor, &mi)) {
        // The first area is copied instead of merged; merging with the empty start rectangle would
        // pull the point (0,0) into the result even when no work area reaches it.
        if (::IsRectEmpty(pRect)) {
            *pRect = mi.rcWork;
        } else {
            pRect->left = pRect->left < mi.rcWork.left ? pRect->left : mi.rcWork.left;
            pRect->top = pRect->top < mi.rcWork.top ? pRect->top : mi.rcWork.top;
            pRect->right = pRect->right > mi.rcWork.right ? pRect->right : mi.rcWork.right;
            pRect->bottom = pRect->bottom > mi.rcWork.bottom ? pRect->bottom : mi.rcWork.bottom;
        }
    }
    return TRUE;
}

// Rereads the desktop work area, the menu effects and the auto-hide taskbar edges. The rectangle
// is emptied first because the callback takes an empty one as its start; if the enumeration fails,
// the primary monitor's work area is used.
void CRAZPGlobalData::UpdateSysMetrics()
{
    ::SetRectEmpty(&rectDesktopWorkArea);
    if (!::EnumDisplayMonitors(NULL, NULL, MonitorUnionEnumProc, (LPARAM)&rectDesktopWorkArea))
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectDesktopWorkArea, 0);

    bMenuAnimation = FALSE;
    bMenuFadeEffect = FALSE;
    // Menu effects stay off in a remote session, where each animation step would travel over the
    // connection. Fading is asked for only when animation is on, so bMenuFadeEffect implies
    // bMenuAnimation.
    if (!bIsRemoteSession && !bIsWindows9x && m_dwMajorVersion >= 5) {
        ::SystemParametersInfo(SPI_GETMENUANIMATION, 0, &bMenuAnimation, 0);
        if (bMenuAnimation)
            ::SystemParametersInfo(SPI_GETMENUFADE, 0, &bMenuFadeEffect, 0);
    }

    nTaskBarAutoHideEdges = 0;
    if (!bIsWindows9x && !bIsWindowsNT4) {
        // One bit for each screen edge that has an auto-hide bar: bars at the bottom and the left
        // give 8 + 1 = 9.
        static const struct { UINT edge; int bit; } edges[] = {
            {ABE_BOTTOM, 8}, {ABE_TOP, 4}, {ABE_LEFT, 1}, {ABE_RIGHT, 2}};
        for (const auto& e : edges) {
            APPBARDATA abd;
            ZeroMemory(&abd, sizeof(abd));
            abd.cbSize = 36;
            abd.uEdge = e.edge;
            if (::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &abd) != 0)
                nTaskBarAutoHideEdges |= e.bit;
        }
    }
}

// Answers from the cache, so the colours match the cached brushes and pens until the next refresh.
// An index without a case, such as COLOR_HOTLIGHT, is read live and can differ from the cached
// link colour.
COLORREF CRAZPGlobalData::GetCachedSysColor(int nIndex) const
{
    switch (nIndex) {
    case COLOR_ACTIVECAPTION: return clrActiveCaption;
    case COLOR_INACTIVECAPTION: return clrInactiveCaption;
    case COLOR_WINDOW: return clrWindow;
    case COLOR_WINDOWFRAME: return clrWindowFrame;
    case COLOR_MENUTEXT: return clrMenuText;
    case COLOR_WINDOWTEXT: return clrWindowText;
    case COLOR_CAPTIONTEXT: return clrCaptionText;
    case COLOR_ACTIVEBORDER: return clrActiveBorder;
    case COLOR_INACTIVEBORDER: return clrInactiveBorder;
    case COLOR_HIGHLIGHT: return clrHighlight;
    case COLOR_HIGHLIGHTTEXT: return clrHighlightText;
    case COLOR_BTNFACE: return clrBtnFace;
    case COLOR_BTNSHADOW: return clrBtnShadow;
    case COLOR_GRAYTEXT: return clrGrayText;
    case COLOR_BTNTEXT: return clrBtnText;
    case COLOR_INACTIVECAPTIONTEXT: return clrInactiveCaptionText;
    case COLOR_BTNHIGHLIGHT: return clrBtnHighlight;
    case COLOR_3DDKSHADOW: return clrBtnDkShadow;
    case COLOR_3DLIGHT: return clrBtnLight;
    default: return ::GetSysColor(nIndex);
    }
}

// Paints what lies behind pWnd into pDC, through the theme function if it is there and succeeds,
// else by asking the parent to erase its background. Returns FALSE when neither painted. The
// parent runs its own code here, so the window may be gone afterwards; FillFromParent checks for
// that.
BOOL CRAZPGlobalData::DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT lpRect)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    HWND hwnd = pWnd->GetSafeHwnd();
    HDC hdc = pDC != NULL ? pDC->GetSafeHdc() : NULL;

    HRGN hrgn = NULL;
    if (lpRect != NULL && hdc != NULL) {
        // SelectClipRgn works on a copy, so this region still has to be deleted at the end.
        hrgn = ::CreateRectRgnIndirect(lpRect);
        ::SelectClipRgn(hdc, hrgn);
    }

    BOOL bRes = FALSE;
    if (pfnDrawThemeParentBackground != NULL &&
        pfnDrawThemeParentBackground(hwnd, hdc, lpRect) == S_OK) {
        bRes = TRUE;
    } else {
        HWND hwndParent = ::GetParent(hwnd);
        if (hwndParent != NULL && hdc != NULL) {
            // The parent draws in its own coordinates, so the origin is shifted by the window's
            // position in it. For a window at (10,20), what the parent draws at (10,20) lands on
            // the window's (0,0). The old origin is put back after the message.
            POINT pt = {0, 0};
            ::MapWindowPoints(hwnd, hwndParent, &pt, 1);
            POINT ptOld;
            ::OffsetWindowOrgEx(hdc, pt.x, pt.y, &ptOld);
            bRes = (BOOL)::SendMessage(hwndParent, WM_ERASEBKGND, (WPARAM)hdc, 0);
            ::SetWindowOrgEx(hdc, ptOld.x, ptOld.y, NULL);
        }
    }

    // The DC is handed back with no clip region, also when lpRect was NULL; a caller that had set
    // one must select it again.
    if (hdc != NULL)
        ::SelectClipRgn(hdc, NULL);
    if (hrgn != NULL)
        ::DeleteObject(hrgn);
    return bRes;
}

// The result tells whether the window lived through the painting, not whether anything was
// painted. On FALSE the caller must not touch pWnd again.
BOOL CRAZPGlobalData::FillFromParent(CWnd* pWnd, CDC* pDC, LPRECT lpRect)
{
    // The parent paints: a drawing request, no notice. A parent that
    // destroyed the window while painting is still seen.
    CRAZPSenderGuard guard(pWnd);
    DrawParentBackground(pWnd, pDC, lpRect);
    return guard.Lived();
}

// Returns FALSE without doing anything where the constructor did not find the function, so callers
// need no version test of their own.
BOOL CRAZPGlobalData::SetLayeredAttrib(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags)
{
    if (pfnSetLayeredWindowAttributes == NULL)
        return FALSE;
    return pfnSetLayeredWindowAttributes(hwnd, crKey, bAlpha, dwFlags);
}

// The pointer is NULL after construction and after CleanUp; in that state the result is 0, which
// tells the system that the request was not handled.
LRESULT CRAZPGlobalData::GetAccessibleResult(void* pRequest, void* pAccessible)
{
    if (pfnAccessibleResult == NULL)
        return 0;
    return pfnAccessibleResult(pRequest, pAccessible);
}

void CRAZPGlobalData::NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
{
    if (pfnNotifyWinEvent != NULL)
        pfnNotifyWinEvent(event, hwnd, idObject, idChild);
}

// Registers a window class on first use and returns its name. The name is built from the prefix,
// instance, style, cursor and background, so the same prefix finds the class already registered on
// later calls. Throws a resource exception if registration fails.
CString CRAZPGlobalData::RegisterWindowClass(LPCTSTR lpszClassNamePrefix)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    HCURSOR hCursor = ::LoadCursor(NULL, IDC_ARROW);
    CString strClassName;
    strClassName.Format("%s:%x:%x:%x:%x", lpszClassNamePrefix, (UINT)(UINT_PTR)hInst,
                        CS_DBLCLKS, (UINT)(UINT_PTR)hCursor, COLOR_BTNFACE + 1);

    WNDCLASS wndcls;
    if (!::GetClassInfo(hInst, strClassName, &wndcls)) {
        ZeroMemory(&wndcls, sizeof(wndcls));
        wndcls.style = CS_DBLCLKS;
        wndcls.lpfnWndProc = ::DefWindowProc;
        wndcls.hInstance = hInst;
        wndcls.hCursor = hCursor;
        // Windows takes a system colour index plus one in place of a brush handle; the one keeps
        // index 0 from reading as no brush.
        wndcls.hbrBackground = (HBRUSH)(UINT_PTR)(COLOR_BTNFACE + 1);
        wndcls.lpszClassName = strClassName;
        if (!::RegisterClass(&wndcls))
            AfxThrowResourceException();
    }
    return strClassName;
}

// Climbs from pWnd to the nearest frame above it. The test is made only after each step up, so a
// frame passed in yields the frame above it and not itself. Returns NULL when the chain ends
// without one, including at a mini frame whose stored window has no permanent object.
CFrameWnd* RAZPGetParentFrame(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;

    CWnd* pParent = pWnd;
    while (pParent != NULL) {
        if (pParent->IsKindOf(RUNTIME_CLASS(CRAZPMiniFrameWnd))) {
            // A mini frame leads to the window it was created for (an MDI
            // child, say), not to its system owner.
            HWND hwndFor = static_cast<CRAZPMiniFrameWnd*>(pParent)->m_hParentFrame;
            pParent = hwndFor != NULL ? CWnd::FromHandlePermanent(hwndFor) : NULL;
        } else {
            HWND hwndParent = ::GetParent(pParent->GetSafeHwnd());
            pParent = hwndParent != NULL ? CWnd::FromHandle(hwndParent) : NULL;
        }
        if (pParent != NULL && pParent->IsFrameWnd())
            return (CFrameWnd*)pParent;
    }
    return NULL;
}

// An active in-place frame takes precedence over pWnd, even a NULL one, because the toolkit's
// windows then work inside the OLE container's frame.
CFrameWnd* RAZPGetTopLevelFrame(const CWnd* pWnd)
{
    if (g_pActiveInPlaceFrame != NULL)
        return g_pActiveInPlaceFrame;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    return pWnd->GetTopLevelFrame();
}

// The values are read on the first call and kept for the life of the process, so a later change of
// the system setting is not seen.
CSize RAZPGetDragThreshold()
{
    static const CSize sizeDrag(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    return sizeDrag;
}

// Splits at the first newline: "Open a file\nOpen" gives "Open". A newline at the very end gives
// an empty string and TRUE; with no newline or a NULL text the result is FALSE and strAfter keeps
// its value.
BOOL RAZPGetTextAfterNewline(LPCTSTR lpszCommand, CString& strAfter)
{
    LPCTSTR lpszNewline = lpszCommand != NULL ? strchr(lpszCommand, '\n') : NULL;
    if (lpszNewline == NULL)
        return FALSE;
    strAfter = lpszNewline + 1;
    return TRUE;
}
