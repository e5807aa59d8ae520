// Optional access to the visual styles of Windows XP and later. UxTheme.dll
// is loaded at run time; with no theme every operation answers "not drawn".
#pragma once
#include <afxwin.h>
#include <uxtheme.h>

class CRAZPButton;
class CRAZPBaseControlBar;

// The drawing methods are virtual, so a derived manager can replace the look of one control and
// keep the rest. Their BOOL result lets a caller paint the control itself after FALSE.
class CRAZPWinXPThemeManager : public CObject
{
public:
    CRAZPWinXPThemeManager();
    virtual ~CRAZPWinXPThemeManager();

    // Rectangles come in by value here and in the other drawing methods, so an implementation may
    // shrink its copy without moving the caller's.
    virtual BOOL DrawPushButton(CDC* pDC, CRect rect, CRAZPButton* pButton, UINT uiState);
    virtual BOOL DrawProgressBar(CDC* pDC, CWnd* pOwner, CRect rectProgress, long nTotal,
                                 long nCurrent, COLORREF clrBar, COLORREF clrProgressBarDest,
                                 COLORREF clrProgressText, BOOL bProgressText);
    virtual BOOL DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                     BOOL bIsHighlighted);
    virtual BOOL DrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                 BOOL bIsHighlighted);
    virtual BOOL FillRebarPane(CDC* pDC, CRAZPBaseControlBar* pBar, CRect rectClient);
    // nState is an int where DrawRadioButton takes a BOOL, because a Windows check box can also be
    // indeterminate.
    virtual BOOL DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                              BOOL bPressed);
    virtual BOOL DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked,
                                 BOOL bEnabled, BOOL bPressed);
    virtual int GetStandardWindowsTheme();

    // These types must match the exports exactly, WINAPI included: an address found at run time is
    // cast to them, so the compiler cannot catch a wrong signature, and a wrong calling convention
    // upsets the stack in 32-bit builds.
    typedef HTHEME (WINAPI* OPENTHEMEDATA)(HWND, LPCWSTR);
    typedef HRESULT (WINAPI* CLOSETHEMEDATA)(HTHEME);
    typedef HRESULT (WINAPI* DRAWTHEMEBACKGROUND)(HTHEME, HDC, int, int, const RECT*, const RECT*);
    typedef HRESULT (WINAPI* GETTHEMECOLOR)(HTHEME, int, int, int, COLORREF*);
    // Returns the colour itself and no HRESULT, so a failure cannot be told from the result as it
    // can with GETTHEMECOLOR.
    typedef COLORREF (WINAPI* GETTHEMESYSCOLOR)(HTHEME, int);
    // Three buffers, each followed by its length in characters, not bytes: theme file, colour
    // scheme and size name.
    typedef HRESULT (WINAPI* GETCURRENTTHEMENAME)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
    typedef HTHEME (WINAPI* GETWINDOWTHEME)(HWND);

    // Theme handles, NULL when not open
    HTHEME m_themeToolbar;
    HTHEME m_themeRebar;
    HTHEME m_themeButton;
    HTHEME m_themeStatus;
    HTHEME m_themeWindow;
    HTHEME m_themeCombo;
    HTHEME m_themeProgress;
    HTHEME m_themeHeader;
    HTHEME m_themeScrollbar;
    HTHEME m_themeExplorerBar;
    HTHEME m_themeTreeView;
    HTHEME m_themeStartPanel;
    HTHEME m_themeTaskBand;
    HTHEME m_themeTaskBar;
    HTHEME m_themeSpin;
    HTHEME m_themeTab;
    HTHEME m_themeTrackBar;

    // Must stay loaded while any pointer below is in use. Open theme handles have to be closed
    // first, since m_pfCloseThemeData points into this module.
    HINSTANCE m_hUxTheme;

    // Entry points of UxTheme.dll, NULL when missing
    OPENTHEMEDATA m_pfOpenThemeData;
    CLOSETHEMEDATA m_pfCloseThemeData;
    DRAWTHEMEBACKGROUND m_pfDrawThemeBackground;
    GETTHEMECOLOR m_pfGetThemeColor;
    GETTHEMESYSCOLOR m_pfGetThemeSysColor;
    GETCURRENTTHEMENAME m_pfGetCurrentThemeName;
    GETWINDOWTHEME m_pfGetWindowTheme;

protected:
    // Theme handles go stale when the user switches the visual style, so they need closing and
    // opening again on WM_THEMECHANGED.
    void OpenThemes();
    HRESULT CloseThemes();
};
