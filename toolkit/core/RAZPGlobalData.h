// Shared drawing data of the toolkit: cached system colours with the brushes,
// pens and fonts made from them, metrics, OS flags and optional entry points.
#pragma once
#include <afxwin.h>

class CRAZPGlobalData
{
public:
    CRAZPGlobalData();
    ~CRAZPGlobalData();

    // System brushes (shared system objects, never deleted)
    HBRUSH hbrBtnHighlight;
    HBRUSH hbrBtnShadow;
    HBRUSH hbrWindow;

    // Cached colours
    COLORREF clrBtnFace;
    COLORREF clrBtnShadow;
    COLORREF clrBtnHighlight;
    COLORREF clrBtnText;
    COLORREF clrWindowFrame;
    COLORREF clrBtnDkShadow;
    COLORREF clrBtnLight;
    COLORREF clrGrayText;
    COLORREF clrHighlight;
    COLORREF clrHighlightText;
    COLORREF clrHotLinkText;
    COLORREF clrVisitedLinkText;
    COLORREF clrBarWindow;
    COLORREF clrBarFace;
    COLORREF clrBarShadow;
    COLORREF clrBarHighlight;
    COLORREF clrBarDkShadow;
    COLORREF clrBarLight;
    COLORREF clrBarText;
    COLORREF clrWindow;
    COLORREF clrWindowText;
    COLORREF clrCaptionText;
    COLORREF clrMenuText;
    COLORREF clrActiveCaption;
    COLORREF clrInactiveCaption;
    COLORREF clrInactiveCaptionText;
    COLORREF clrActiveBorder;
    COLORREF clrInactiveBorder;

    // Owned brushes and pens
    CBrush brBtnFace;
    CBrush brHighlight;
    CBrush brLight;
    CBrush brBtnDkShadow;
    CBrush brActiveCaption;
    CBrush brInactiveCaption;
    CBrush brWindow;
    CBrush brBarFace;
    CPen penHighlight;
    CPen penBarFace;
    CPen penBarShadow;

    // Cursor and icon cache, filled by the classes that use them
    HCURSOR hcurStretch;
    HCURSOR hcurStretchVert;
    HCURSOR hcurHand;
    HCURSOR hcurSizeAll;
    HCURSOR hcurMoveTab;
    HCURSOR hcurNoMoveTab;
    HCURSOR hcurCalendarSelect;
    HICON hiconTool;

    // Metrics and fonts
    int cxSmallIcon;
    int cySmallIcon;
    CFont fontRegular;
    CFont fontTooltip;
    CFont fontBold;
    CFont fontDefaultGUIBold;
    CFont fontUnderline;
    CFont fontDefaultGUIUnderline;
    CFont fontVert;
    CFont fontVertCaption;
    CFont fontSmall;
    CFont fontMarlett;

    // OS flags and fixed layout numbers
    BOOL bIsWindowsNT4;
    BOOL bIsWindows9x;
    BOOL bIsOSVistaOrLater;
    int nBitsPerPixel;
    BOOL bIsRemoteSession;
    BOOL bLayeredWindowsSupport;
    // Window regions shape the docking windows: a floated bar drops its
    // region and the docking layout forces a frame relayout. FALSE; nothing
    // here sets it.
    BOOL bWindowRegions;
    int nDragFrameThicknessFloat;
    int nDragFrameThicknessDock;
    int nAutoHideToolBarSpacing;
    int nAutoHideToolBarMargin;
    int nDockedBarMaxSizePercent;
    int nMaxToolTipWidth;
    BOOL bHighContrastDark;
    BOOL bHighContrastLight;
    BOOL bEnableAlphaGlyphs;
    RECT rectDesktopWorkArea;
    BOOL bMenuAnimation;
    BOOL bMenuFadeEffect;
    int nTaskBarAutoHideEdges;
    int nTextHeightHorz;
    int nTextHeightVert;
    int nTextWidthHorz;
    int nTextWidthVert;

    typedef BOOL (WINAPI* SETLAYEREDWINDOWATTRIBUTES)(HWND, COLORREF, BYTE, DWORD);
    typedef LRESULT (WINAPI* ACCESSIBLERESULT)(void*, void*);
    typedef void (WINAPI* NOTIFYWINEVENT)(DWORD, HWND, LONG, LONG);
    typedef HRESULT (WINAPI* DRAWTHEMEPARENTBACKGROUND)(HWND, HDC, const RECT*);

    HMODULE hUxThemeModule;
    HMODULE hUser32Module;
    SETLAYEREDWINDOWATTRIBUTES pfnSetLayeredWindowAttributes;
    HMODULE hAccessibilityModule;
    ACCESSIBLERESULT pfnAccessibleResult;
    NOTIFYWINEVENT pfnNotifyWinEvent;
    DRAWTHEMEPARENTBACKGROUND pfnDrawThemeParentBackground;

    void UpdateSysColors();
    void UpdateFonts();
    void UpdateSysMetrics();
    void UpdateTextMetrics();
    void CleanUp();

    COLORREF GetCachedSysColor(int nIndex) const;
    BOOL IsHighContrastMode() const { return bHighContrastLight || bHighContrastDark; }
    BOOL CanDrawAlphaGlyphs() const
    {
        return bEnableAlphaGlyphs && nBitsPerPixel >= 16 && !IsHighContrastMode();
    }

    BOOL DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT lpRect = NULL);
    // The same for a window that goes on drawing after it: FALSE when the
    // parent's erasing destroyed pWnd (touch nothing of it then).
    BOOL FillFromParent(CWnd* pWnd, CDC* pDC, LPRECT lpRect = NULL);
    BOOL SetLayeredAttrib(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
    LRESULT GetAccessibleResult(void* pRequest, void* pAccessible);
    void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);

    static CString RegisterWindowClass(LPCTSTR lpszClassNamePrefix);
    HBITMAP CreateDitherBitmap(HDC hDC);

    static int CALLBACK FontFaceEnumProc(const LOGFONT* plf, const TEXTMETRIC* ptm,
                                         DWORD dwType, LPARAM lParam);
    static BOOL CALLBACK MonitorUnionEnumProc(HMONITOR hMonitor, HDC hdc,
                                              LPRECT lprcMonitor, LPARAM dwData);

private:
    // The cached colours and brushes alone, without refreshing what is
    // drawn with them.
    void ReadSysColors();

    DWORD m_dwMajorVersion;
    DWORD m_dwMinorVersion;

    CRAZPGlobalData(const CRAZPGlobalData&) = delete;
    CRAZPGlobalData& operator=(const CRAZPGlobalData&) = delete;
};

extern CRAZPGlobalData g_razpGlobalData;

// The nearest frame window above a window; a mini frame leads to the window
// it was created for. NULL for a NULL or windowless argument.
CFrameWnd* RAZPGetParentFrame(CWnd* pWnd);
// The frame a toolkit object asks for its frame's opinion: the active OLE
// in-place frame when one is set, else the window's own top-level frame.
// NULL for a NULL or windowless window.
CFrameWnd* RAZPGetTopLevelFrame(const CWnd* pWnd);

// The system drag thresholds (SM_CXDRAG, SM_CYDRAG), read once.
CSize RAZPGetDragThreshold();

// The part of a command string after its first '\n' (its tooltip text and
// what follows). FALSE, leaving strAfter as it is, when there is no '\n'.
BOOL RAZPGetTextAfterNewline(LPCTSTR lpszCommand, CString& strAfter);

// An optional entry point of a module loaded at run time, NULL when absent.
template <class T>
inline T RAZPGetProcAddress(HMODULE hModule, LPCSTR lpszName)
{
    return reinterpret_cast<T>(reinterpret_cast<void (*)()>(::GetProcAddress(hModule, lpszName)));
}

// Face names shared by the toolkit fonts.
extern const CString g_strRAZPFaceTahoma;
extern const CString g_strRAZPFaceMSSansSerif;
extern const CString g_strRAZPFaceArial;
extern const CString g_strRAZPFaceMarlett;
