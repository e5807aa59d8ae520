/*
 * Draws buttons, check boxes, radio buttons, progress bars, combo box parts and rebar backgrounds
 * with the Windows theme functions, which are looked up at run time so that the code also works
 * where they are missing. The constructor loads the library and opens one handle per theme class;
 * the drawing methods share these handles. Most drawing methods return FALSE when the handle they
 * need is NULL, which tells the caller to draw the element itself, while the rebar fill falls back
 * to a plain brush. OpenThemes may be called again, as it closes the old handles first.
 */
#include "RAZPWinXPThemeManager.h"
#include "RAZPButton.h"
#include "RAZPGlobalData.h"
// Whether a bar floats or lives in a mini frame.
#include "RAZPBaseControlBar.h"
#include "RAZPMiniFrameWnd.h"

#include <stdio.h>
#include <wchar.h>

namespace {

// XP theme parts and states used below.
const int kBpPushButton = 1, kBpRadioButton = 2, kBpCheckBox = 3;
const int kPbsNormal = 1, kPbsHot = 2, kPbsPressed = 3, kPbsDisabled = 4, kPbsDefaulted = 5;
const int kPpBar = 1, kPpChunk = 3;
const int kCpDropDownButton = 1;
const int kTmtBorderColorHint = 3823;

HDC OutputDC(CDC* pDC)
{
    return pDC != NULL ? pDC->GetSafeHdc() : NULL;
}

}  // namespace

CRAZPWinXPThemeManager::CRAZPWinXPThemeManager()
{
    // The handles must be NULL before OpenThemes runs, because it begins with CloseThemes, which
    // would otherwise pass uninitialized values to the library. If loading fails, the NULL members
    // also make the drawing methods decline.
    m_themeToolbar = m_themeRebar = m_themeButton = m_themeStatus = m_themeWindow = NULL;
    m_themeCombo = m_themeProgress = m_themeHeader = m_themeScrollbar = NULL;
    m_themeExplorerBar = m_themeTreeView = m_themeStartPanel = m_themeTaskBand = NULL;
    m_themeTaskBar = m_themeSpin = m_themeTab = m_themeTrackBar = NULL;
    m_pfOpenThemeData = NULL;
    m_pfCloseThemeData = NULL;
    m_pfDrawThemeBackground = NULL;
    m_pfGetThemeColor = NULL;
    m_pfGetThemeSysColor = NULL;
    m_pfGetCurrentThemeName = NULL;
    m_pfGetWindowTheme = NULL;

    m_hUxTheme = ::LoadLibraryA("UxTheme.dll");
    if (m_hUxTheme == NULL)
        return;

    // A function the library does not export leaves its pointer NULL, so users of these pointers
    // test them before calling.
    m_pfOpenThemeData = RAZPGetProcAddress<OPENTHEMEDATA>(m_hUxTheme, "OpenThemeData");
    m_pfCloseThemeData = RAZPGetProcAddress<CLOSETHEMEDATA>(m_hUxTheme, "CloseThemeData");
    m_pfDrawThemeBackground =
        RAZPGetProcAddress<DRAWTHEMEBACKGROUND>(m_hUxTheme, "DrawThemeBackground");
    m_pfGetThemeColor = RAZPGetProcAddress<GETTHEMECOLOR>(m_hUxTheme, "GetThemeColor");
    m_pfGetThemeSysColor =
        RAZPGetProcAddress<GETTHEMESYSCOLOR>(m_hUxTheme, "GetThemeSysColor");
    m_pfGetCurrentThemeName =
        RAZPGetProcAddress<GETCURRENTTHEMENAME>(m_hUxTheme, "GetCurrentThemeName");
    m_pfGetWindowTheme = RAZPGetProcAddress<GETWINDOWTHEME>(m_hUxTheme, "GetWindowTheme");
    OpenThemes();
}

CRAZPWinXPThemeManager::~CRAZPWinXPThemeManager()
{
    if (m_hUxTheme != NULL) {
        // Closing calls a function inside the library, so it has to happen before FreeLibrary.
        CloseThemes();
        ::FreeLibrary(m_hUxTheme);
        m_hUxTheme = NULL;
    }
}

void CRAZPWinXPThemeManager::OpenThemes()
{
    if (m_hUxTheme == NULL)
        return;
    // Releases the handles of an earlier call, which would leak if they were simply overwritten.
    CloseThemes();
    // Opening needs all three functions: handles that could not be drawn with or closed would be
    // of no use. Returning here leaves them NULL.
    if (m_pfOpenThemeData == NULL || m_pfCloseThemeData == NULL || m_pfDrawThemeBackground == NULL)
        return;

    // Without a thread object or main window, a NULL window is passed, which OpenThemeData
    // accepts.
    CWnd* pMainWnd = AfxGetThread() != NULL ? AfxGetMainWnd() : NULL;
    HWND hwnd = pMainWnd != NULL ? pMainWnd->GetSafeHwnd() : NULL;

    // A class the current theme does not provide yields NULL, and just the methods that depend on
    // that handle decline.
    m_themeToolbar = m_pfOpenThemeData(hwnd, L"TOOLBAR");
    m_themeButton = m_pfOpenThemeData(hwnd, L"BUTTON");
    m_themeStatus = m_pfOpenThemeData(hwnd, L"STATUS");
    m_themeWindow = m_pfOpenThemeData(hwnd, L"WINDOW");
    m_themeRebar = m_pfOpenThemeData(hwnd, L"REBAR");
    m_themeCombo = m_pfOpenThemeData(hwnd, L"COMBOBOX");
    m_themeProgress = m_pfOpenThemeData(hwnd, L"PROGRESS");
    m_themeHeader = m_pfOpenThemeData(hwnd, L"HEADER");
    m_themeScrollbar = m_pfOpenThemeData(hwnd, L"SCROLLBAR");
    m_themeExplorerBar = m_pfOpenThemeData(hwnd, L"EXPLORERBAR");
    m_themeTreeView = m_pfOpenThemeData(hwnd, L"TREEVIEW");
    m_themeStartPanel = m_pfOpenThemeData(hwnd, L"STARTPANEL");
    m_themeTaskBand = m_pfOpenThemeData(hwnd, L"TASKBAND");
    m_themeTaskBar = m_pfOpenThemeData(hwnd, L"TASKBAR");
    m_themeSpin = m_pfOpenThemeData(hwnd, L"SPIN");
    m_themeTab = m_pfOpenThemeData(hwnd, L"TAB");
    m_themeTrackBar = m_pfOpenThemeData(hwnd, L"TRACKBAR");
}

// Closes the open handles and sets them to NULL, so a second call does nothing. The result is that
// of the last handle closed, or 0 if none was open.
HRESULT CRAZPWinXPThemeManager::CloseThemes()
{
    if (m_pfCloseThemeData == NULL)
        return 0;
    // Holds the addresses of the members so that the loop can reset them. A newly added theme
    // handle must be entered here too, or it will leak.
    HTHEME* handles[] = {&m_themeToolbar, &m_themeRebar,     &m_themeStatus,     &m_themeButton,
                         &m_themeWindow,  &m_themeCombo,     &m_themeProgress,   &m_themeHeader,
                         &m_themeScrollbar, &m_themeExplorerBar, &m_themeTreeView,
                         &m_themeStartPanel, &m_themeTaskBand, &m_themeTaskBar, &m_themeSpin,
                         &m_themeTab,     &m_themeTrackBar};
    HRESULT hr = 0;
    for (HTHEME* ph : handles) {
        if (*ph == NULL)
            continue;
        // An exception from one handle must not keep the remaining ones from being closed and
        // reset.
        try {
            hr = m_pfCloseThemeData(*ph);
        } catch (...) {
            hr = 0;
        }
        *ph = NULL;
    }
    return hr;
}

BOOL CRAZPWinXPThemeManager::DrawPushButton(CDC* pDC, CRect rect, CRAZPButton* pButton, UINT)
{
    if (m_themeButton == NULL || m_pfDrawThemeBackground == NULL || pButton == NULL)
        return FALSE;

    // The first matching state wins: disabled, pressed, hot, then focused. A button held down
    // while no longer highlighted does not look pressed, but a checked one does.
    int nState = kPbsNormal;
    if (!pButton->IsWindowEnabled())
        nState = kPbsDisabled;
    else if ((pButton->IsPushed() && pButton->IsHighlighted()) ||
             pButton->SendMessage(BM_GETCHECK) != 0)
        nState = kPbsPressed;
    else if (pButton->IsHighlighted())
        nState = kPbsHot;
    else if (::GetFocus() == pButton->GetSafeHwnd())
        nState = kPbsDefaulted;

    // The parent's background goes first because themed buttons can have transparent corners. The
    // state was worked out before this call, so the button object is not needed after it.
    if (!g_razpGlobalData.FillFromParent(pButton, pDC))
        return TRUE;  // the parent's erasing destroyed the button: nothing more to draw
    m_pfDrawThemeBackground(m_themeButton, OutputDC(pDC), kBpPushButton, nState, &rect, NULL);
    return TRUE;
}

BOOL CRAZPWinXPThemeManager::DrawProgressBar(CDC* pDC, CWnd*, CRect rectProgress, long nTotal,
                                             long nCurrent, COLORREF, COLORREF, COLORREF,
                                             BOOL bProgressText)
{
    if (m_themeProgress == NULL || m_pfDrawThemeBackground == NULL)
        return FALSE;
    HDC hdc = OutputDC(pDC);
    m_pfDrawThemeBackground(m_themeProgress, hdc, kPpBar, 0, &rectProgress, NULL);
    // The empty track has been drawn by now; a total of zero just leaves out the chunk and the
    // text, which divide by it.
    if (nTotal == 0)
        return TRUE;

    CRect rectChunk = rectProgress;
    rectChunk.DeflateRect(3, 3);
    // Multiplying before dividing keeps the precision. A bar 106 wide has 100 pixels inside the
    // inset, so 30 of 40 gives a chunk of 75.
    rectChunk.right = rectChunk.left + nCurrent * rectChunk.Width() / nTotal;
    m_pfDrawThemeBackground(m_themeProgress, hdc, kPpChunk, 0, &rectChunk, NULL);

    if (bProgressText && hdc != NULL) {
        char szText[32];
        snprintf(szText, sizeof(szText), "%ld%%", nCurrent * 100 / nTotal);
        // Text colour and background mode are restored below, as the device context belongs to the
        // caller.
        COLORREF clrOld = ::SetTextColor(hdc, g_razpGlobalData.clrBtnText);
        int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
        ::DrawTextA(hdc, szText, -1, &rectProgress, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SetBkMode(hdc, nOldMode);
        ::SetTextColor(hdc, clrOld);
    }
    return TRUE;
}

BOOL CRAZPWinXPThemeManager::DrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled,
                                                 BOOL bIsDropped, BOOL bIsHighlighted)
{
    if (m_themeCombo == NULL || m_pfDrawThemeBackground == NULL)
        return FALSE;
    // Disabled wins over dropped, and dropped over highlighted.
    int nState = bDisabled ? 4 : (bIsDropped ? 3 : (bIsHighlighted ? 2 : 1));
    m_pfDrawThemeBackground(m_themeCombo, OutputDC(pDC), kCpDropDownButton, nState, &rect, NULL);
    return TRUE;
}

BOOL CRAZPWinXPThemeManager::DrawComboBorder(CDC* pDC, CRect rect, BOOL, BOOL bIsDropped,
                                             BOOL bIsHighlighted)
{
    // The window theme handle serves just as a sign that themes are active; the frame itself is
    // drawn in the plain highlight colour. TRUE comes back even for a combo box at rest, so the
    // caller adds no border.
    if (m_themeWindow == NULL)
        return FALSE;
    if ((bIsDropped || bIsHighlighted) && pDC != NULL) {
        rect.DeflateRect(1, 1);
        pDC->Draw3dRect(rect, g_razpGlobalData.clrHighlight, g_razpGlobalData.clrHighlight);
    }
    return TRUE;
}

// Paints the theme background over an area as large as the frame rather than the bar, so that the
// pattern runs on from one docked bar to the next.
BOOL CRAZPWinXPThemeManager::FillRebarPane(CDC* pDC, CRAZPBaseControlBar* pBar, CRect rectClient)
{
    HDC hdc = OutputDC(pDC);
    if (m_pfDrawThemeBackground == NULL || m_themeRebar == NULL)
        return ::FillRect(hdc, &rectClient, (HBRUSH)g_razpGlobalData.brBarFace.GetSafeHandle());

    CWnd* pBarWnd = pBar;
    CWnd* pWndFrame = pBarWnd != NULL ? (CWnd*)RAZPGetParentFrame(pBarWnd) : NULL;
    // When no usable frame is found, the direct parent takes its place.
    if ((pWndFrame == NULL || pWndFrame->GetSafeHwnd() == NULL) && pBarWnd != NULL)
        pWndFrame = pBarWnd->GetParent();

    if (pWndFrame != NULL && pWndFrame->GetSafeHwnd() != NULL && pBarWnd != NULL) {
        CRect rectMain;
        ::GetWindowRect(pWndFrame->GetSafeHwnd(), &rectMain);
        ::ScreenToClient(pBarWnd->GetSafeHwnd(), (LPPOINT)&rectMain.left);
        ::ScreenToClient(pBarWnd->GetSafeHwnd(), (LPPOINT)&rectMain.right);
        // The rectangle can just grow here. Take a frame at (100,100)-(900,700) on the screen and
        // a bar whose client origin is (104,150): the frame becomes (-4,-50)-(796,550), and a
        // client area of 200 by 30 is extended to right 796 and bottom 550.
        if (rectClient.right < rectMain.right)
            rectClient.right = rectMain.right;
        if (rectClient.bottom < rectMain.bottom)
            rectClient.bottom = rectMain.bottom;

        // A bar with a mini frame anywhere above it keeps its own left and top.
        if (!pBar->IsFloating() && pBar->GetParentMiniFrame(FALSE) == NULL) {
            // For a docked bar the origin moves to the frame's corner, (-4,-50) in the same
            // example, so neighbouring bars share one starting point for the pattern.
            rectClient.left = rectMain.left;
            rectClient.top = rectMain.top;
        }
    }
    m_pfDrawThemeBackground(m_themeRebar, hdc, 0, 0, &rectClient, NULL);
    return TRUE;
}

BOOL CRAZPWinXPThemeManager::DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState,
                                          BOOL bEnabled, BOOL bPressed)
{
    if (m_themeButton == NULL || m_pfDrawThemeBackground == NULL)
        return FALSE;
    // Values outside 0 to 2 are clamped, since they would lead to a state number beyond the twelve
    // of a check box.
    if (nState < 0)
        nState = 0;
    if (nState > 2)
        nState = 2;
    int nRow = 0;  // normal
    if (!bEnabled)
        nRow = 3;
    else if (bPressed)
        nRow = 2;
    else if (bHighlighted)
        nRow = 1;
    // Each check state owns four consecutive theme states: normal, hot, pressed, disabled. State 1
    // while highlighted gives 1 * 4 + 1 + 1 = 6.
    int nThemeState = nState * 4 + nRow + 1;
    m_pfDrawThemeBackground(m_themeButton, OutputDC(pDC), kBpCheckBox, nThemeState, &rect, NULL);
    return TRUE;
}

BOOL CRAZPWinXPThemeManager::DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted,
                                             BOOL bChecked, BOOL bEnabled, BOOL bPressed)
{
    if (m_themeButton == NULL || m_pfDrawThemeBackground == NULL)
        return FALSE;
    int nThemeState;
    // Unchecked uses states 1 to 4 and checked 5 to 8, in the order normal, hot, pressed,
    // disabled. Disabled is tested first and pressed before hot.
    if (!bEnabled)
        nThemeState = bChecked ? 8 : 4;
    else if (bPressed)
        nThemeState = bChecked ? 7 : 3;
    else if (bChecked)
        nThemeState = bHighlighted ? 6 : 5;
    else
        nThemeState = bHighlighted ? 2 : 1;
    m_pfDrawThemeBackground(m_themeButton, OutputDC(pDC), kBpRadioButton, nThemeState, &rect,
                            NULL);
    return TRUE;
}

// Returns -1 when the current theme cannot be determined, 1 to 3 for the three known colour
// schemes of Luna, and 0 for anything else.
int CRAZPWinXPThemeManager::GetStandardWindowsTheme()
{
    if (m_pfGetCurrentThemeName == NULL)
        return -1;
    WCHAR szName[256] = L"";
    WCHAR szColor[256] = L"";
    // The sizes passed are one less than the buffers, so the last element keeps its initial zero.
    if (m_pfGetCurrentThemeName(szName, 255, szColor, 255, NULL, 0) != S_OK)
        return -1;

    // The file name part of the theme path, without folder and extension.
    const WCHAR* pName = szName;
    // Each separator moves the start behind it, so the last one decides: a path ending in
    // \Luna.msstyles leaves Luna.msstyles, and cutting at the last dot leaves Luna.
    for (const WCHAR* p = szName; *p != 0; p++) {
        if (*p == L'\\' || *p == L'/' || *p == L':')
            pName = p + 1;
    }
    WCHAR szFile[256];
    wcsncpy(szFile, pName, 255);
    // wcsncpy writes no terminating zero when the source fills the whole count.
    szFile[255] = 0;
    WCHAR* pDot = wcsrchr(szFile, L'.');
    if (pDot != NULL)
        *pDot = 0;
    if (_wcsicmp(szFile, L"Luna") != 0)
        return 0;

    // A further check on the button's colour: if the query fails or yields 1, the theme does not
    // count as standard. It is skipped when the function or the button handle is missing.
    if (m_pfGetThemeColor != NULL && m_themeButton != NULL) {
        COLORREF clr = 0;
        if (m_pfGetThemeColor(m_themeButton, 1, 0, kTmtBorderColorHint, &clr) != S_OK || clr == 1)
            return 0;
    }

    if (_wcsicmp(szColor, L"normalcolor") == 0)
        return 1;
    if (_wcsicmp(szColor, L"homestead") == 0)
        return 2;
    if (_wcsicmp(szColor, L"metallic") == 0)
        return 3;
    return 0;
}
