// Desktop application bar: shell registration, docking, dragging, auto-hide,
// non-client drawing and saved state.
#include "RAZPAppBarWnd.h"
#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "RAZPGlobalData.h"
#include "RAZPRegistry.h"
#include "RAZPVisualManager.h"
#include <afxpriv.h>

#include <algorithm>
#include <iterator>
#include <vector>

// Turns a window into a desktop bar that docks to a screen edge through the shell's
// SHAppBarMessage interface, floats, hides at its edge and keeps its placement in the registry.
// Program calls such as SetSide and mouse drags meet in SetDockedRect, which asks the shell for a
// rectangle, optionally reserves it, and moves the window with PlaceWindow. Registration comes
// before docking, and auto-hide is given up on the old edge before the side changes. m_nSide,
// m_rectDocked, m_rectFloat and m_anDockedSize carry the placement between these paths. Shell
// calls can re-enter the program, so after a guarded call reports that the bar is gone, no member
// may be touched.
UINT RAZM_APPBAR_CALLBACK = ::RegisterWindowMessageA("RAZM_APPBAR_CALLBACK");
UINT RAZPM_ON_AFTER_SHELL_COMMAND = ::RegisterWindowMessageA("RAZPM_ON_AFTER_SHELL_COMMAND");

IMPLEMENT_SERIAL(CRAZPAppBarWnd, CWnd, VERSIONABLE_SCHEMA | 2)

CRAZPAppBarWnd::ShellCall CRAZPAppBarWnd::s_pfnShellCall = ::SHAppBarMessage;
// Must stay below the definition of RAZM_APPBAR_CALLBACK: variables of one source file are
// initialised in order, so placed above it this would copy zero and keep it until the first
// constructor ran.
UINT CRAZPAppBarWnd::s_uiCallbackMessage = RAZM_APPBAR_CALLBACK;
HWND CRAZPAppBarWnd::s_hwndBeforeFullScreen = NULL;
HCURSOR CRAZPAppBarWnd::s_hcurSizeAll = NULL;

BEGIN_MESSAGE_MAP(CRAZPAppBarWnd, CWnd)
    ON_WM_ACTIVATE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_NCHITTEST()
    ON_WM_ENTERSIZEMOVE()
    ON_WM_EXITSIZEMOVE()
    ON_WM_MOVE()
    ON_WM_SIZE()
    ON_WM_SETTINGCHANGE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(RAZM_APPBAR_CALLBACK, OnAppBarCallback)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {
const UINT_PTR kAutoHideTimer = 1;
// Milliseconds between two looks at the mouse. The timer repeats, so the bar leaves at the first
// tick that finds the pointer outside it, not a fixed time after it was shown.
const UINT kAutoHideDelay = 500;
const DWORD kSlideMs = 200;
// Pixels of a hidden bar that stay on the screen. They are what the mouse touches to bring the bar
// back, so zero would leave it out of reach.
const int kHiddenThickness = 2;
// SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE even when the size stays the same. The
// borders depend on m_nSide, so a change of side needs the client area worked out again.
const UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
const UINT kZOrderFlags = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;
const LPCTSTR kSection = _T("RAZPAppBars");

bool IsVerticalSide(int nSide)
{
    return nSide == ABE_LEFT || nSide == ABE_RIGHT;
}

bool IsDockSide(int nSide)
{
    // The shell numbers the edges 0 to 3 (left, top, right, bottom). This test is also the bounds
    // check before a side is used as an index into m_anDockedSize or the hit-test table.
    return nSide >= ABE_LEFT && nSide <= ABE_BOTTOM;
}

CString StateKey(LPCTSTR lpszProfileName, int nIndex)
{
    CString strKey;
    // The index keeps several bars of one profile apart: index 2 gives a key ending in
    // "RAZPAppBar-2". SaveState and LoadState both build the key here, so they must be given the
    // same profile and index.
    strKey.Format(_T("%sRAZPAppBar-%d"), (LPCTSTR)RAZPBuildRegistryPath(kSection, lpszProfileName), nIndex);
    return strKey;
}

// The bars of the program registered with the shell, and its frames in
// full-screen mode.
std::vector<HWND>& RegisteredBars()
{
    // Made on first use, so it does not depend on the order in which static objects are
    // initialised. It holds window handles, not object pointers, so an entry can be tested with
    // IsWindow before it is used.
    static std::vector<HWND> bars;
    return bars;
}
int g_nFullScreenFrames = 0;

void ForgetRegisteredBar(HWND hwnd)
{
    std::vector<HWND>& bars = RegisteredBars();
    // Removes every entry equal to the handle and does nothing when there is none, so it may be
    // called more than once for the same bar.
    bars.erase(std::remove(bars.begin(), bars.end(), hwnd), bars.end());
}

bool IsPrimaryButtonDown()
{
    // GetAsyncKeyState reports the physical buttons and ignores the user's swap setting, so for
    // swapped buttons the primary one is the right button.
    const int vk = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // present state: whether the release has come already (it went elsewhere)
    return (::GetAsyncKeyState(vk) & 0x8000) != 0;
}
}  // namespace

CRAZPAppBarWnd::CRAZPAppBarWnd()
    : m_bAutoHide(FALSE), m_bAlwaysOnTop(FALSE), m_nSide(ABE_TOP), m_bNoSlide(FALSE),
      m_nCaptionHeight(g_razpGlobalData.nTextHeightHorz + 4), m_hwndCaption(NULL), m_dwOptions(0x37),
      m_bRegistered(FALSE), m_bAutoHideActive(FALSE), m_bHidden(FALSE), m_bDockedByDrag(FALSE),
      m_bDragging(FALSE), m_ptDragStart(0, 0), m_nDragStartSide(ABE_TOP), m_bInSizeMove(FALSE),
      m_bUpdatingDockedRect(FALSE), m_bBottomMost(FALSE)
{
    // Indexed by edge: left, top, right, bottom. Entries 0 and 2 are widths, 1 and 3 are heights,
    // in pixels. A dock or a saved state replaces these starting values.
    m_anDockedSize[0] = 80;
    m_anDockedSize[1] = 60;
    m_anDockedSize[2] = 80;
    m_anDockedSize[3] = 60;
    // An empty floating rectangle means that the bar has never floated. KeepFloatingRect fills it
    // only in that state, and SaveState writes it as it is.
    m_rectFloat.SetRectEmpty();
    m_rectDrag.SetRectEmpty();
    m_rectFloatDragStart.SetRectEmpty();
    m_rectDocked.SetRectEmpty();
    s_uiCallbackMessage = RAZM_APPBAR_CALLBACK;
    if (s_hcurSizeAll == NULL)
        s_hcurSizeAll = ::LoadCursor(NULL, IDC_SIZEALL);
}

CRAZPAppBarWnd::~CRAZPAppBarWnd()
{
    if (m_bRegistered && m_hWnd != NULL)
        UnregisterAppBar();
}

// Shell calls

UINT_PTR CRAZPAppBarWnd::ShellMessage(DWORD dwMessage, APPBARDATA& abd)
{
    // Callers zero the structure and fill in just the fields their message needs; size and window
    // handle are added here. Without a shell function the answer is 0, which the callers read as a
    // refusal.
    abd.cbSize = sizeof(APPBARDATA);
    if (dwMessage != ABM_GETSTATE)
        abd.hWnd = m_hWnd;
    return s_pfnShellCall != NULL ? s_pfnShellCall(dwMessage, &abd) : 0;
}

BOOL CRAZPAppBarWnd::RegisterAppBar()
{
    APPBARDATA abd = {};
    abd.uCallbackMessage = s_uiCallbackMessage;
    // The shell tells the other bars, whose handlers may close this one.
    CRAZPSenderGuard guard(this);
    // The answer goes into a local, not a member, because the bar may be destroyed while the shell
    // call runs. FALSE therefore means either that the shell refused or that the bar is gone.
    UINT_PTR nResult = 0;
    if (!RAZPNotify(guard, [&] { nResult = ShellMessage(ABM_NEW, abd); }))
        return FALSE;
    m_bRegistered = nResult != 0;
    if (m_bRegistered)
    {
        // Dropping the handle before adding it keeps one entry per bar when registration is
        // repeated, so a full-screen notice reaches a bar once.
        ForgetRegisteredBar(m_hWnd);
        RegisteredBars().push_back(m_hWnd);
    }
    return m_bRegistered;
}

BOOL CRAZPAppBarWnd::UnregisterAppBar()
{
    APPBARDATA abd = {};
    // The shell tells the other bars, whose handlers may close this one.
    CRAZPSenderGuard guard(this);
    BOOL bRemoved = FALSE;
    if (!RAZPNotify(guard, [&] { bRemoved = ShellMessage(ABM_REMOVE, abd) != 0; }))
        return bRemoved;
    // If the shell refuses the removal, the bar goes on counting as registered and stays in the
    // list. When the bar was closed during the call, the return above leaves the members alone.
    m_bRegistered = !bRemoved;
    if (bRemoved)
        ForgetRegisteredBar(m_hWnd);
    return bRemoved;
}

void CRAZPAppBarWnd::NotifyFullScreenFrame(BOOL bOpen)
{
    // Only the first frame to open and the last to close are passed on. Open, open, close, close
    // takes the count 0, 1, 2, 1, 0 and notifies at the first and fourth step. A close at zero is
    // ignored, so the count cannot go negative.
    if (bOpen ? g_nFullScreenFrames++ != 0 : (g_nFullScreenFrames == 0 || --g_nFullScreenFrames != 0))
        return;
    // A copy: a bar's handler may close bars.
    const std::vector<HWND> bars = RegisteredBars();
    // Each handle is tested just before its message, since the handler of an earlier bar may have
    // destroyed a later one. The message has the form of the shell's own notification and so ends
    // in OnAppBarCallback.
    for (HWND hwnd : bars)
        if (::IsWindow(hwnd))
            ::SendMessage(hwnd, s_uiCallbackMessage, ABN_FULLSCREENAPP, bOpen);
}

void CRAZPAppBarWnd::ShellRectMessage(DWORD dwMessage, CRect& rect)
{
    APPBARDATA abd = {};
    // The edge comes from m_nSide, not from the rectangle, so callers must set m_nSide before they
    // query or reserve a position. The shell's corrected rectangle is written back over the
    // argument.
    abd.uEdge = (UINT)m_nSide;
    abd.rc = rect;
    ShellMessage(dwMessage, abd);
    rect = abd.rc;
}

void CRAZPAppBarWnd::QueryPos(CRect& rect)
{
    ShellRectMessage(ABM_QUERYPOS, rect);
}

BOOL CRAZPAppBarWnd::SetPos(CRect& rect)
{
    // The shell tells the other bars, whose handlers may close this one.
    CRAZPSenderGuard guard(this);
    // The result tells whether the bar survived the call, not whether the shell agreed. The
    // reserved rectangle comes back through the reference.
    return RAZPNotify(guard, [&] { ShellRectMessage(ABM_SETPOS, rect); });
}

HWND CRAZPAppBarWnd::GetAutoHideBar(int nEdge)
{
    APPBARDATA abd = {};
    abd.uEdge = (UINT)nEdge;
    return (HWND)ShellMessage(ABM_GETAUTOHIDEBAR, abd);
}

BOOL CRAZPAppBarWnd::SetAutoHideBar(int nEdge, BOOL bRegister)
{
    APPBARDATA abd = {};
    abd.uEdge = (UINT)nEdge;
    abd.lParam = bRegister;
    return ShellMessage(ABM_SETAUTOHIDEBAR, abd) != 0;
}

UINT CRAZPAppBarWnd::GetTaskBarState()
{
    APPBARDATA abd = {};
    return (UINT)ShellMessage(ABM_GETSTATE, abd);
}

// Geometry

void CRAZPAppBarWnd::GetScreenRect(CRect& rect)
{
    rect.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

BOOL RAZPPlaceFloatingRect(const RECT& rectStored, const RECT& rectScreen, RECT& rectResult)
{
    // 64-bit: stored coordinates may lie anywhere in the 32-bit range.
    const LONGLONG cx = (LONGLONG)rectStored.right - rectStored.left;
    const LONGLONG cy = (LONGLONG)rectStored.bottom - rectStored.top;
    const LONGLONG cxScreen = (LONGLONG)rectScreen.right - rectScreen.left;
    const LONGLONG cyScreen = (LONGLONG)rectScreen.bottom - rectScreen.top;
    // An empty or inverted rectangle on either side is refused and rectResult is left untouched,
    // which Float relies on to try a second rectangle.
    if (cx <= 0 || cy <= 0 || cxScreen <= 0 || cyScreen <= 0)
        return FALSE;
    // The size is cut to the screen first, then the position is clamped, so the result always
    // fits. On a 1920x1080 screen, (1800,100)-(2100,300) is 300 wide, its left edge may be at most
    // 1620, and it becomes (1620,100)-(1920,300).
    const LONGLONG cxPlaced = std::min(cx, cxScreen);
    const LONGLONG cyPlaced = std::min(cy, cyScreen);
    const LONGLONG x =
        std::max((LONGLONG)rectScreen.left, std::min((LONGLONG)rectStored.left, rectScreen.right - cxPlaced));
    const LONGLONG y =
        std::max((LONGLONG)rectScreen.top, std::min((LONGLONG)rectStored.top, rectScreen.bottom - cyPlaced));
    rectResult.left = (LONG)x;
    rectResult.top = (LONG)y;
    rectResult.right = (LONG)(x + cxPlaced);
    rectResult.bottom = (LONG)(y + cyPlaced);
    return TRUE;
}

BOOL RAZPIsNoFloatingRect(const RECT& rect)
{
    // Tests for exactly zero width or height. IsRectEmpty would also be true for an inverted
    // rectangle, and LoadState has to tell the two apart.
    return rect.right == rect.left || rect.bottom == rect.top;
}

BOOL CRAZPAppBarWnd::PlaceFloatingRect(const CRect& rectStored, CRect& rectResult)
{
    CRect rectScreen;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    // The monitor nearest to the rectangle is used, so a window on a second monitor stays there,
    // and one from a monitor since removed moves to a present one. The primary screen serves if
    // the monitor cannot be queried.
    if (::GetMonitorInfo(::MonitorFromRect(rectStored, MONITOR_DEFAULTTONEAREST), &mi))
        rectScreen = mi.rcMonitor;
    else
        GetScreenRect(rectScreen);
    return RAZPPlaceFloatingRect(rectStored, rectScreen, rectResult);
}

CRect CRAZPAppBarWnd::EdgeStrip(const CRect& rect, int nSide, int nThickness) const
{
    // Keeps the named edge and moves the opposite one. On a 1920x1080 screen a right strip of 80
    // is (1840,0)-(1920,1080), and a strip of 2 taken from that is (1918,0)-(1920,1080). For
    // SIDE_FLOAT the rectangle comes back unchanged.
    CRect strip = rect;
    switch (nSide)
    {
    case ABE_LEFT: strip.right = strip.left + nThickness; break;
    case ABE_TOP: strip.bottom = strip.top + nThickness; break;
    case ABE_RIGHT: strip.left = strip.right - nThickness; break;
    case ABE_BOTTOM: strip.top = strip.bottom - nThickness; break;
    default: break;
    }
    return strip;
}

void CRAZPAppBarWnd::CalcBorderRect(CRect& rect)
{
    // The result is four border widths held in a CRect, not an area. A docked bar has a border
    // only on the edge facing the desktop, the one edge that can be dragged to resize it.
    const int cx = ::GetSystemMetrics(SM_CXFRAME), cy = ::GetSystemMetrics(SM_CYFRAME);
    rect.SetRectEmpty();
    switch (m_nSide)
    {
    case ABE_LEFT: rect.right = cx; break;
    case ABE_TOP: rect.bottom = cy; break;
    case ABE_RIGHT: rect.left = cx; break;
    case ABE_BOTTOM: rect.top = cy; break;
    case SIDE_FLOAT: rect.SetRect(cx, cy, cx, cy); break;
    default: break;
    }
}

void CRAZPAppBarWnd::GetCaptionRect(CRect& rect)
{
    CRect rectWindow, rectBorder;
    GetWindowRect(rectWindow);
    CalcBorderRect(rectBorder);
    // In window coordinates, with (0,0) at the window's corner. HitTest adds the window's screen
    // position before comparing; the painting code uses it as it is.
    rect.SetRect(rectBorder.left, rectBorder.top, rectWindow.Width() - rectBorder.right,
                 rectBorder.top + m_nCaptionHeight);
}

CString CRAZPAppBarWnd::GetCaptionText()
{
    CString strText;
    // The caption's source is kept as a handle, so when that window has been closed the text falls
    // back to the fixed one.
    if (m_hwndCaption != NULL && ::IsWindow(m_hwndCaption))
    {
        const int nLength = ::GetWindowTextLength(m_hwndCaption);
        ::GetWindowText(m_hwndCaption, strText.GetBuffer(nLength + 1), nLength + 1);
        strText.ReleaseBuffer();
        return strText;
    }
    return _T("SideBar");
}

void CRAZPAppBarWnd::AdjustDockedRect(CRect& rect)
{
    if (!m_bRegistered)
        return;
    CRect rectScreen;
    GetScreenRect(rectScreen);
    // Measured before the shell changes the rectangle. If a 60-pixel top bar is asked for at 0 and
    // the shell moves the top to 40, only 20 pixels remain until the last step rebuilds it as 40
    // to 100.
    const int nWidth = rect.Width(), nHeight = rect.Height();
    if (IsVerticalSide(m_nSide))
    {
        rect.top = rectScreen.top;
        rect.bottom = rectScreen.bottom;
    }
    else
    {
        rect.left = rectScreen.left;
        rect.right = rectScreen.right;
    }
    QueryPos(rect);
    // The thickness is kept from the docked edge.
    rect = EdgeStrip(rect, m_nSide, IsVerticalSide(m_nSide) ? nWidth : nHeight);
}

void CRAZPAppBarWnd::KeepFloatingRect(const CRect& rectElse)
{
    // A known floating rectangle is never replaced here. Otherwise the window's present rectangle
    // is taken, or the one passed in when there is no window or it has no area.
    if (!m_rectFloat.IsRectEmpty())
        return;
    CRect rectWindow;
    if (m_hWnd != NULL)
        GetWindowRect(rectWindow);
    m_rectFloat = !rectWindow.IsRectEmpty() ? rectWindow : rectElse;
}

BOOL CRAZPAppBarWnd::SetDockedRect(int nSide, CRect rect, BOOL bMove, BOOL bNoReserve)
{
    // An unregistered bar is left alone and this still returns TRUE. FALSE means only that the bar
    // was closed while its strip was being reserved, so callers must then return without using
    // members.
    if (!m_bRegistered)
        return TRUE;
    // A bar that never floated floats, once dragged off its edge, where the
    // program had placed it, else with the shape it docks in first.
    KeepFloatingRect(rect);
    // Set before AdjustDockedRect and SetPos, because both take the edge they send to the shell
    // from m_nSide.
    m_nSide = nSide;
    AdjustDockedRect(rect);
    if (!bNoReserve && !SetPos(rect))
        return FALSE;
    if (bMove)
        PlaceWindow(rect);
    // While auto-hide is active the rectangle and thickness are recorded only for a call from
    // RecalcDockedRect, which sets m_bUpdatingDockedRect for that purpose.
    if (!m_bAutoHideActive || m_bUpdatingDockedRect)
    {
        m_rectDocked = rect;
        if (IsDockSide(nSide))
            m_anDockedSize[nSide] = IsVerticalSide(nSide) ? rect.Width() : rect.Height();
    }
    return TRUE;
}

BOOL CRAZPAppBarWnd::DockToSide(int nSide, BOOL bMove, BOOL bNoReserve)
{
    if (!m_bRegistered || !IsDockSide(nSide))
        return FALSE;
    CRect rectScreen;
    GetScreenRect(rectScreen);
    if (!SetDockedRect(nSide, EdgeStrip(rectScreen, nSide, m_anDockedSize[nSide]), bMove, bNoReserve))
        return FALSE;
    // Set for docking by program calls as well as by drags. OnLButtonUp reads it, so a plain click
    // on a docked bar docks it again instead of floating it.
    m_bDockedByDrag = TRUE;
    return TRUE;
}

void CRAZPAppBarWnd::RecalcDockedRect()
{
    // The window of a hidden bar may show no more than the narrow strip, so its size must not be
    // taken as the docked thickness.
    if (!m_bRegistered || (m_bAutoHideActive && m_bHidden) || !IsDockSide(m_nSide))
        return;
    CRect rectWindow, rectScreen;
    GetWindowRect(rectWindow);
    GetScreenRect(rectScreen);
    const int nThickness = IsVerticalSide(m_nSide) ? rectWindow.Width() : rectWindow.Height();
    // Keeps the thickness the window has now, for instance after the user dragged its inner edge,
    // but puts it back against the edge at full length.
    const CRect rect = EdgeStrip(rectScreen, m_nSide, nThickness);
    if (rect != m_rectDocked)
    {
        m_bUpdatingDockedRect = TRUE;
        // FALSE means that the bar is gone, so the flag is left as it is rather than written into
        // a destroyed object. An auto-hidden bar takes the new size without reserving desktop
        // space.
        if (!SetDockedRect(m_nSide, rect, TRUE, m_bAutoHideActive))
            return;
        m_bUpdatingDockedRect = FALSE;
    }
}

BOOL CRAZPAppBarWnd::DockWithAutoHide(int nSide)
{
    // Reserving a strip or giving it back, the shell tells the other bars,
    // whose handlers may close this one.
    CRAZPSenderGuard guard(this);
    const BOOL bWasAutoHide = m_bAutoHideActive;
    // The shell keeps auto-hide bars by edge, so the old edge is released while m_nSide still
    // names it. Nothing is moved or reserved here, because the docking below does both.
    if (bWasAutoHide)
        SetAutoHide(FALSE, FALSE, TRUE);
    if (!guard.Lived())
        return FALSE;
    // Also covers a bar whose auto-hide option was chosen before it was registered, when the
    // choice could only be remembered.
    const BOOL bWantAutoHide = bWasAutoHide || m_bAutoHide;
    if (!DockToSide(nSide, TRUE, bWantAutoHide))
        return FALSE;
    // SetAutoHide returns FALSE both when it is refused and when the bar was closed, so the guard
    // tells the cases apart. If refused, the bar stays docked as an ordinary one and now reserves
    // the strip it skipped above.
    if (bWantAutoHide && !SetAutoHide(TRUE, TRUE, TRUE) && guard.Lived())
        DockToSide(nSide, FALSE, FALSE);
    return guard.Lived();
}

// Public operations

BOOL CRAZPAppBarWnd::SetSide(int nSide)
{
    if (nSide == SIDE_FLOAT)
        return (m_dwOptions & OPT_FLOAT) != 0 && Float();
    if (!IsDockSide(nSide))
        return FALSE;
    const DWORD dwNeeded = IsVerticalSide(nSide) ? OPT_DOCK_LEFT_RIGHT : OPT_DOCK_TOP_BOTTOM;
    // Checked before registering, so a side the options forbid changes nothing in the shell or in
    // the bar.
    if ((m_dwOptions & dwNeeded) == 0)
        return FALSE;
    if (!m_bRegistered && !RegisterAppBar())
        return FALSE;
    // last act: the docking, then only the answer
    DockWithAutoHide(nSide);
    return TRUE;
}

BOOL CRAZPAppBarWnd::Float()
{
    if ((m_dwOptions & OPT_FLOAT) == 0)
        return FALSE;
    if (m_bRegistered)
    {
        // Giving the strip back, the shell tells the other bars, whose
        // handlers may close this one.
        CRAZPSenderGuard guard(this);
        // Auto-hide goes first, since SetAutoHide does nothing for a bar that is no longer
        // registered.
        SetAutoHide(FALSE, FALSE, TRUE);
        if (guard.Lived())
            UnregisterAppBar();
        if (!guard.Lived())
            return FALSE;
        m_bDockedByDrag = FALSE;
        m_bHidden = FALSE;
    }
    // Set before the window is placed, because the frame change in PlaceWindow works out the
    // borders from m_nSide and a floating bar has them on all four sides.
    m_nSide = SIDE_FLOAT;
    if (m_hWnd != NULL)
    {
        // The floating rectangle is brought onto the screen; without one the
        // window keeps its own rectangle there.
        CRect rectWindow;
        GetWindowRect(rectWindow);
        CRect rectPlaced;
        if (PlaceFloatingRect(m_rectFloat, rectPlaced) || PlaceFloatingRect(rectWindow, rectPlaced))
            m_rectFloat = rectPlaced;
        PlaceWindow(m_rectFloat);
    }
    return TRUE;
}

BOOL CRAZPAppBarWnd::SetAutoHideOption(BOOL bAutoHide)
{
    if ((m_dwOptions & OPT_AUTOHIDE) == 0)
        return FALSE;
    // m_bAutoHide is the wish, m_bAutoHideActive the state in force. Without registration the wish
    // is kept for the next docking, though the answer is FALSE.
    m_bAutoHide = bAutoHide;
    if (!m_bRegistered)
        return FALSE;
    // Turning it on does not move the window: the reserved space shrinks to the hidden strip, and
    // the timer slides the bar away later. Turning it off moves the bar back and reserves its
    // strip again.
    return SetAutoHide(bAutoHide, !bAutoHide, FALSE);
}

void CRAZPAppBarWnd::SetAlwaysOnTop(BOOL bOnTop)
{
    if ((m_dwOptions & OPT_ALWAYS_ON_TOP) == 0)
        return;
    m_bAlwaysOnTop = bOnTop;
    if (m_hWnd != NULL)
        SetWindowPos(bOnTop ? &CWnd::wndTopMost : &CWnd::wndNoTopMost, 0, 0, 0, 0, kZOrderFlags);
}

void CRAZPAppBarWnd::SetAutoHideAndTopmost(BOOL bAutoHide, BOOL bTopmost)
{
    // A strip reserved or given back makes the shell tell the other bars,
    // whose handlers may close this one.
    CRAZPSenderGuard guard(this);
    // The negations compare truth values, since any nonzero BOOL is true. An unchanged setting
    // causes no shell call or window change.
    if (!bAutoHide != !m_bAutoHide)
        SetAutoHideOption(bAutoHide);
    if (guard.Lived() && !bTopmost != !m_bAlwaysOnTop)
        SetAlwaysOnTop(bTopmost);
}

void CRAZPAppBarWnd::SetBottomMost(BOOL bBottomMost)
{
    // The shell and the program's own frames may both tell of one
    // full-screen program: the place kept from the first notice stays.
    if (!bBottomMost == !m_bBottomMost)
        return;
    m_bBottomMost = bBottomMost;
    if (bBottomMost)
    {
        // Remembers the window directly above the bar, so the bar can later be put back beneath
        // it. With none above, the handle is NULL, which SetWindowPos reads as the top of the
        // order.
        s_hwndBeforeFullScreen = ::GetWindow(m_hWnd, GW_HWNDPREV);
        SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, kZOrderFlags);
        return;
    }
    // Going to the bottom takes the topmost state from a window, so it has to be given again here.
    if (m_bAlwaysOnTop)
        SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, kZOrderFlags);
    else
        ::SetWindowPos(m_hWnd, s_hwndBeforeFullScreen, 0, 0, 0, 0, kZOrderFlags);
    s_hwndBeforeFullScreen = NULL;
}

void CRAZPAppBarWnd::UpdateDockedPosition()
{
    if (!m_bInSizeMove && !m_bDragging)
        RecalcDockedRect();
}

// Auto-hide

BOOL CRAZPAppBarWnd::SetAutoHide(BOOL bOn, BOOL bMove, BOOL bNoReserve)
{
    if (!m_bRegistered)
        return FALSE;
    if (!bOn)
    {
        // Works only while the shell names this bar as the auto-hide bar of m_nSide. A caller that
        // has already changed the side must put the old one back for the call, as OnLButtonUp
        // does.
        if (GetAutoHideBar(m_nSide) != m_hWnd || !m_bAutoHideActive || !SetAutoHideBar(m_nSide, FALSE))
            return FALSE;
        m_bAutoHideActive = FALSE;
        m_bHidden = FALSE;
        KillTimer(kAutoHideTimer);
        DockToSide(m_nSide, bMove, bNoReserve);
        return TRUE;
    }
    if (m_bAutoHide && (m_dwOptions & OPT_AUTOHIDE) == 0)
        return FALSE;
    // An edge has room for one auto-hide bar. If another window holds it, the request is refused
    // and the caller decides how to dock instead.
    const HWND hwndAutoHide = GetAutoHideBar(m_nSide);
    if (hwndAutoHide != NULL && hwndAutoHide != m_hWnd)
        return FALSE;
    if (!SetAutoHideBar(m_nSide, TRUE))
        return FALSE;
    m_bAutoHideActive = TRUE;
    if (!SetDockedRect(m_nSide, EdgeStrip(m_rectDocked, m_nSide, kHiddenThickness), bMove, bNoReserve))
        return FALSE;
    SetTimer(kAutoHideTimer, kAutoHideDelay, NULL);
    return TRUE;
}

void CRAZPAppBarWnd::HideAutoHideBar()
{
    if (!m_bRegistered || !m_bAutoHideActive)
        return;
    // Set before the slide: the moves of the slide reach OnMove, and RecalcDockedRect then returns
    // at once instead of snapping the window back to its edge.
    m_bHidden = TRUE;
    SlideWindow(EdgeStrip(m_rectDocked, m_nSide, kHiddenThickness));
}

void CRAZPAppBarWnd::ShowAutoHideBar()
{
    if (!m_bRegistered || !m_bAutoHideActive)
        return;
    SlideWindow(m_rectDocked);
    // Cleared only after the slide, for the same reason; by then the window has its docked
    // rectangle. The timer started next hides it again once the mouse has left.
    m_bHidden = FALSE;
    SetTimer(kAutoHideTimer, kAutoHideDelay, NULL);
}

void CRAZPAppBarWnd::SlideWindow(const CRect& rectTarget)
{
    if (!m_bRegistered)
        return;
    BOOL bFullDrag = FALSE;
    ::SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &bFullDrag, 0);
    // The slide is skipped when asked for, or when the user has window contents hidden during
    // drags; the window then jumps straight to its target.
    if (!m_bNoSlide && bFullDrag)
    {
        CRect rectStart;
        GetWindowRect(rectStart);
        // With one edge shared, the difference of the sums is the distance the free edge travels.
        // A 60-pixel top bar shrinking to 2 gives dy = 2 - 60 = -58, and moving it up by 58
        // without resizing leaves 2 pixels showing.
        const int dx = (rectTarget.left + rectTarget.right) - (rectStart.left + rectStart.right);
        const int dy = (rectTarget.top + rectTarget.bottom) - (rectStart.top + rectStart.bottom);
        const BOOL bGrowing =
            rectTarget.Width() > rectStart.Width() || rectTarget.Height() > rectStart.Height();
        // A bar that appears gets its full size first and starts shifted off the screen. For a
        // 60-pixel top bar dy is 58, so it starts at -58 with 2 pixels visible and moves down to
        // 0.
        if (bGrowing)
        {
            rectStart = rectTarget;
            rectStart.OffsetRect(-dx, -dy);
            SetWindowPos(NULL, rectStart.left, rectStart.top, rectStart.Width(), rectStart.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // The unsigned difference stays right when the tick counter wraps. Position follows
        // elapsed time, not the number of steps, so a slow machine takes fewer steps: after 100 of
        // 200 ms half the way is done.
        const DWORD dwStart = ::GetTickCount();
        for (DWORD dwElapsed = 0; dwElapsed < kSlideMs; dwElapsed = ::GetTickCount() - dwStart)
        {
            const int x = rectStart.left + (int)((LONGLONG)dwElapsed * dx / (LONGLONG)kSlideMs);
            const int y = rectStart.top + (int)((LONGLONG)dwElapsed * dy / (LONGLONG)kSlideMs);
            SetWindowPos(NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (bGrowing)
                UpdateWindow();
            else
                ::UpdateWindow(::GetDesktopWindow());
            ::Sleep(10);
        }
    }
    // The loop ends before the full distance is set, and while hiding it never changes the size.
    // This call sets the exact rectangle and frame, and is the whole move when no slide is shown.
    PlaceWindow(rectTarget);
}

// Hit testing and non-client area

UINT CRAZPAppBarWnd::HitTest(CPoint ptScreen, BOOL bCaptionDrags)
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (!rectWindow.PtInRect(ptScreen))
        return HTNOWHERE;
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(ptScreen))
        return HTCLIENT;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    rectCaption.OffsetRect(rectWindow.TopLeft());
    if (rectCaption.PtInRect(ptScreen))
        return bCaptionDrags ? HTCAPTION : HTCLIENT;

    CRect rectBorder;
    CalcBorderRect(rectBorder);
    const CPoint pt = ptScreen - rectWindow.TopLeft();
    const int w = rectWindow.Width(), h = rectWindow.Height();
    // Corners come before edges, because the edge tests below would claim them. With a 32-pixel
    // cursor each corner is a 16-pixel square, wider than the border and so easier to grab.
    if (IsFloating())
    {
        const int cxCorner = ::GetSystemMetrics(SM_CXCURSOR) / 2;
        const int cyCorner = ::GetSystemMetrics(SM_CYCURSOR) / 2;
        const bool bLeft = pt.x < cxCorner, bRight = pt.x >= w - cxCorner;
        const bool bTop = pt.y < cyCorner, bBottom = pt.y >= h - cyCorner;
        if (bTop && bLeft)
            return HTTOPLEFT;
        if (bTop && bRight)
            return HTTOPRIGHT;
        if (bBottom && bRight)
            return HTBOTTOMRIGHT;
        if (bBottom && bLeft)
            return HTBOTTOMLEFT;
    }
    // For a docked bar these tests fail on the sides with no border: their width is 0 and the
    // point is known to lie inside the window.
    if (pt.y < rectBorder.top)
        return HTTOP;
    if (pt.x >= w - rectBorder.right)
        return HTRIGHT;
    if (pt.y >= h - rectBorder.bottom)
        return HTBOTTOM;
    if (pt.x < rectBorder.left)
        return HTLEFT;
    return (UINT)Default();
}

LRESULT CRAZPAppBarWnd::OnNcHitTest(CPoint point)
{
    UINT nHit = HitTest(point, TRUE);
    // With the button down the caption answers as client area, so the press arrives as
    // WM_LBUTTONDOWN and starts BeginDrag instead of the system's move loop.
    if (nHit == HTCAPTION && IsPrimaryButtonDown())
        nHit = HTCLIENT;
    if (m_bRegistered)
    {
        // Indexed by the docked side: a bar on the left can be sized only by its right edge, one
        // at the top by its bottom edge, and so on. Any other hit on a registered bar counts as
        // client area.
        static const UINT kInnerEdge[4] = {HTRIGHT, HTBOTTOM, HTLEFT, HTTOP};
        if (!IsDockSide(m_nSide) || nHit != kInnerEdge[m_nSide])
            nHit = HTCLIENT;
    }
    return nHit;
}

void CRAZPAppBarWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    CRect rectBorder;
    CalcBorderRect(rectBorder);
    // The rectangle comes in as the window's and goes out as the client's. The insets must match
    // CalcBorderRect and GetCaptionRect, which painting and hit testing use.
    RECT& rc = lpncsp->rgrc[0];
    rc.left += rectBorder.left;
    rc.top += rectBorder.top + m_nCaptionHeight;
    rc.right -= rectBorder.right;
    rc.bottom -= rectBorder.bottom;
    Default();
}

void CRAZPAppBarWnd::DrawBorder(CDC* pDC)
{
    CRect rectWindow, rectBorder;
    GetWindowRect(rectWindow);
    ScreenToClient(rectWindow);
    CalcBorderRect(rectBorder);
    CRAZPVisualManager::GetInstance()->DrawAppBarFrame(pDC, this, rectWindow, rectBorder);
}

void CRAZPAppBarWnd::DrawCaption(CDC* pDC)
{
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    CRAZPVisualManager::GetInstance()->DrawSectionCaption(pDC, this, rectCaption, GetCaptionText());
}

void CRAZPAppBarWnd::OnNcPaint()
{
    CWindowDC dcWindow(this);
    CRect rectWindow, rectClient;
    GetWindowRect(rectWindow);
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);

    CDC dcMem;
    CBitmap bmp;
    // Drawing goes to a bitmap first to avoid flicker. If the memory context or the bitmap cannot
    // be made, the same drawing goes straight to the window.
    const BOOL bMem = dcMem.CreateCompatibleDC(&dcWindow) &&
                      bmp.CreateCompatibleBitmap(&dcWindow, rectWindow.Width(), rectWindow.Height());
    CDC* pDC = bMem ? &dcMem : &dcWindow;
    CBitmap* pOldBmp = bMem ? dcMem.SelectObject(&bmp) : NULL;
    dcWindow.ExcludeClipRect(rectClient);
    pDC->ExcludeClipRect(rectClient);

    // The frame is drawn in window coordinates: the window's origin is shifted
    // so that the client-relative rectangle of DrawBorder lands at (0, 0).
    const CPoint ptClientOrigin = rectClient.TopLeft();
    // With a 4-pixel border and a 20-pixel caption the client area starts at (4,24), so
    // DrawBorder's rectangle starts at (-4,-24) and the shift brings it to (0,0). The caption
    // already uses window coordinates, so the origin is restored before it is drawn.
    const CPoint ptOldOrg = pDC->SetViewportOrg(ptClientOrigin);
    DrawBorder(pDC);
    pDC->SetViewportOrg(ptOldOrg);
    DrawCaption(pDC);

    if (bMem)
    {
        CRect rectClip;
        if (dcWindow.GetClipBox(rectClip) == COMPLEXREGION)
            rectClip = rectWindow;
        dcWindow.BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &dcMem,
                        rectClip.left, rectClip.top, SRCCOPY);
        // The bitmap is destroyed before the context, being declared after it, and a bitmap still
        // selected cannot be deleted.
        dcMem.SelectObject(pOldBmp);
    }
}

// Messages

void CRAZPAppBarWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (m_bRegistered)
    {
        APPBARDATA abd = {};
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { ShellMessage(ABM_ACTIVATE, abd); }))
            return;
    }
    // A bar that loses activation may have the mouse elsewhere already, so the check for hiding
    // starts again.
    if (nState == WA_INACTIVE && m_bAutoHideActive)
        SetTimer(kAutoHideTimer, kAutoHideDelay, NULL);
}

void CRAZPAppBarWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanged(lpwndpos);
    if (m_bRegistered)
    {
        APPBARDATA abd = {};
        ShellMessage(ABM_WINDOWPOSCHANGED, abd);
    }
}

void CRAZPAppBarWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kAutoHideTimer)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_bDragging)
        return;
    // present state: the timer polls whether the mouse has left the bar
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // While the pointer is over the bar the timer keeps running and asks again. Once it is
    // outside, the timer stops, and it is started anew when the bar is next shown.
    if (!rectWindow.PtInRect(pt))
    {
        KillTimer(kAutoHideTimer);
        HideAutoHideBar();
    }
}

void CRAZPAppBarWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    BeginDrag(point);
    CWnd::OnLButtonDown(nFlags, point);
}

void CRAZPAppBarWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // A press on the caption that is read after the button went up again (a
    // quick gesture) was hit-tested as caption: it drags the bar all the
    // same, never in the system's move loop.
    if (nHitTest == HTCAPTION)
    {
        ScreenToClient(&point);
        BeginDrag(point);
        return;
    }
    CWnd::OnNcLButtonDown(nHitTest, point);
}

// In a window class that takes double clicks, the second press of one is a
// press as the first: it drags the bar (a click docks or floats it where it
// is), never the system's double click on a caption.
void CRAZPAppBarWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OnLButtonDown(nFlags, point);
}

void CRAZPAppBarWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCAPTION)
    {
        OnNcLButtonDown(nHitTest, point);
        return;
    }
    CWnd::OnNcLButtonDblClk(nHitTest, point);
}

void CRAZPAppBarWnd::BeginDrag(CPoint point)
{
    // A click without a move still leaves OnLButtonUp a rectangle to dock in: the one the window
    // has now.
    GetWindowRect(m_rectDrag);
    KeepFloatingRect(m_rectDrag);
    m_ptDragStart = point;
    m_bDragging = TRUE;
    // The side and the floating rectangle from before the drag let OnCancelMode undo it.
    // OnLButtonUp also needs the old side to release auto-hide on the edge where it was taken.
    m_nDragStartSide = m_bRegistered ? m_nSide : (int)SIDE_FLOAT;
    m_rectFloatDragStart = m_rectFloat;
    if (m_bAutoHideActive)
        KillTimer(kAutoHideTimer);
    SetCapture();
    ::SetCursor(s_hcurSizeAll);
    if (IsPrimaryButtonDown())
        return;
    // The button went up before the press was read: the moves and the
    // release that followed went to the windows under the mouse then, so the
    // drag ends here, where the mouse is now.
    CRAZPSenderGuard guard(this);
    CPoint ptPress = point, ptNow;
    ClientToScreen(&ptPress);
    // present state: the moves since the press went elsewhere
    ::GetCursorPos(&ptNow);
    if (ptNow != ptPress)
    {
        ScreenToClient(&ptNow);
        // Hands on the moves that went elsewhere.
        CRAZPSenderGuard guardMove(this);
        CRAZPRecurringNotice recurring(guardMove);
        if (!RAZPSendNotice(guardMove, this, WM_MOUSEMOVE, 0, MAKELPARAM(ptNow.x, ptNow.y)))
            return;
    }
    // Handling the move may have ended the drag, so the release is sent only if it is still going
    // on.
    if (m_bDragging)
    {
        // present state: so did the release
        ::GetCursorPos(&ptNow);
        ScreenToClient(&ptNow);
        RAZPSendNotice(guard, this, WM_LBUTTONUP, 0, MAKELPARAM(ptNow.x, ptNow.y));
    }
}

void CRAZPAppBarWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragging)
    {
        // The mouse has touched the strip left by a hidden bar, which brings the whole bar back.
        if (!m_bInSizeMove && m_bHidden && m_bAutoHide)
            ShowAutoHideBar();
        CWnd::OnMouseMove(nFlags, point);
        return;
    }

    // The move's own point and keys: the mouse may have gone on since.
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CRect rectWork;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = ::MonitorFromPoint(ptScreen, MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);

    // The middle of the work area, where a bar that can float does so. With 17-pixel scroll bars a
    // work area of (0,0)-(1920,1040) gives (17,17)-(1903,1023); only the margin outside it docks
    // such a bar.
    CRect rectInner = rectWork;
    rectInner.DeflateRect(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    const BOOL bCanFloat = (m_dwOptions & OPT_FLOAT) != 0;
    const BOOL bNoDock = (m_dwOptions & (OPT_DOCK_LEFT_RIGHT | OPT_DOCK_TOP_BOTTOM)) == 0;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;

    int nSide = SIDE_FLOAT;
    if (!((bCanFloat && rectInner.PtInRect(ptScreen)) || bNoDock || bCtrl))
    {
        CRect rectScreen;
        GetScreenRect(rectScreen);
        const int W = rectScreen.Width(), H = rectScreen.Height();
        const BOOL bRight = ptScreen.x >= W / 2, bBottom = ptScreen.y >= H / 2;
        const int dx = bRight ? W - ptScreen.x : ptScreen.x;
        const int dy = bBottom ? H - ptScreen.y : ptScreen.y;
        // Compares the distances as shares of the screen, dx/W against dy/H, multiplied out to
        // avoid division. On 1920x1080 the point (100,500) gives 1080*100 = 108000 against
        // 1920*500 = 960000, so the left edge wins. If the options forbid the sides, top or bottom
        // is tried.
        if ((LONGLONG)H * dx < (LONGLONG)W * dy && (m_dwOptions & OPT_DOCK_LEFT_RIGHT) != 0)
            nSide = bRight ? ABE_RIGHT : ABE_LEFT;
        else if ((m_dwOptions & OPT_DOCK_TOP_BOTTOM) != 0)
            nSide = bBottom ? ABE_BOTTOM : ABE_TOP;
    }

    if (nSide != SIDE_FLOAT && !m_bRegistered)
    {
        // Registering tells the other bars, whose handlers may close this one.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { RegisterAppBar(); }))
            return;
    }
    // If the shell refused the registration, the move goes on below as a floating one.
    if (nSide != SIDE_FLOAT && m_bRegistered)
    {
        if (!m_bDockedByDrag)
            m_ptDragStart = point;
        m_bDockedByDrag = TRUE;
        m_nSide = nSide;
        CRect rectScreen;
        GetScreenRect(rectScreen);
        m_rectDrag = EdgeStrip(rectScreen, nSide, m_anDockedSize[nSide]);
        // The shell is asked where the bar may go, but nothing is reserved during the drag;
        // OnLButtonUp does that once, at the final place.
        AdjustDockedRect(m_rectDrag);
        PlaceWindow(m_rectDrag);
        return;
    }

    CRect rect = m_rectFloat;
    // The point is relative to the window, which moves along, so each difference is one step.
    // Three pixels to the right give a shift of 3, and after the window has followed, the point is
    // back at its start.
    rect.OffsetRect(point - m_ptDragStart);
    // When a bar leaves its docked shape the pointer may lie outside the floating rectangle, which
    // then jumps under it. With a caption height of 20 and the pointer at (500,300), the corner
    // goes to (480,280).
    if (!rect.PtInRect(ptScreen))
        rect.OffsetRect(ptScreen.x - m_nCaptionHeight - rect.left, ptScreen.y - m_nCaptionHeight - rect.top);
    m_rectFloat = rect;
    PlaceWindow(rect);
    // Makes OnLButtonUp end in Float, which also gives up the registration.
    m_bDockedByDrag = FALSE;
    m_bHidden = FALSE;
}

void CRAZPAppBarWnd::PlaceWindow(const CRect& rect)
{
    // Only the window at the top of the stacking is raised on the display:
    // a window made after the bar would stay above it. Under a full-screen
    // program the bar keeps its place at the bottom.
    if (m_bAlwaysOnTop && !m_bBottomMost)
        SetWindowPos(&CWnd::wndTopMost, rect.left, rect.top, rect.Width(), rect.Height(),
                     kPlaceFlags & ~SWP_NOZORDER);
    else
        SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), kPlaceFlags);
}

void CRAZPAppBarWnd::EndDragCapture()
{
    // Cleared first, so that whatever the release of the capture sets off finds no drag in
    // progress. The capture is released only if this window still has it.
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CRAZPAppBarWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bDragging)
    {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    EndDragCapture();
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    if (!m_bDockedByDrag || !m_bRegistered)
    {
        Float();
        return;
    }
    // Reserving the strip, the shell tells the other bars, whose handlers
    // may close this one.
    CRAZPSenderGuard guard(this);
    const BOOL bWasAutoHide = m_bAutoHideActive;
    if (bWasAutoHide)
    {
        const int nSide = m_nSide;
        // SetAutoHide acts on the edge in m_nSide, but the drag has already moved that to the new
        // one. The starting side is put back for the call and the new side restored after it.
        m_nSide = m_nDragStartSide;
        SetAutoHide(FALSE, FALSE, TRUE);
        if (!guard.Lived())
            return;
        m_nSide = nSide;
    }
    const BOOL bWantAutoHide = bWasAutoHide || m_bAutoHide;
    if (!SetDockedRect(m_nSide, m_rectDrag, TRUE, bWantAutoHide))
        return;
    m_bDockedByDrag = TRUE;
    // If the new edge refuses auto-hide, the bar stays where it is and reserves its strip like an
    // ordinary docked bar.
    if (bWantAutoHide && !SetAutoHide(TRUE, TRUE, TRUE) && guard.Lived())
        SetDockedRect(m_nSide, m_rectDrag, FALSE, FALSE);
}

void CRAZPAppBarWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    // The strip of a hidden bar can consist of border and caption alone, where the mouse sends
    // only non-client moves.
    if (m_bHidden && m_bAutoHide)
        ShowAutoHideBar();
    CWnd::OnNcMouseMove(nHitTest, point);
}

void CRAZPAppBarWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    if (!m_bDragging)
        return;
    // The floating rectangle is the one from before the drag, whatever the
    // drag did with it.
    m_rectFloat = m_rectFloatDragStart;
    if (m_bRegistered && m_nDragStartSide != SIDE_FLOAT)
    {
        m_nSide = m_nDragStartSide;
        m_bDockedByDrag = TRUE;
        // m_rectDocked still holds the place from before the drag: OnMouseMove does not change it,
        // and OnMove and OnSize leave it alone while m_bDragging is set.
        PlaceWindow(m_rectDocked);
    }
    else
    {
        // A bar that floated when the drag began and docked on the way
        // gives its strip of the desktop back (the shell tells the other
        // bars, whose handlers may close this one).
        CRAZPSenderGuard guard(this);
        if (m_bRegistered && !RAZPNotify(guard, [&] { UnregisterAppBar(); }))
            return;
        m_nSide = SIDE_FLOAT;
        m_bDockedByDrag = FALSE;
        m_bHidden = FALSE;
        PlaceWindow(m_rectFloat);
    }
    if (m_bAutoHideActive)
        SetTimer(kAutoHideTimer, kAutoHideDelay, NULL);
    // Comes last so that m_bDragging stays set during PlaceWindow and its move and size messages
    // do not start a recalculation.
    EndDragCapture();
}

void CRAZPAppBarWnd::OnEnterSizeMove()
{
    if (m_bRegistered && !m_bDragging)
    {
        // The rectangle at the start is what OnExitSizeMove compares with. The flag holds back
        // OnMove and OnSize meanwhile, so the bar docks anew once at the end, not at every step.
        GetWindowRect(m_rectDocked);
        m_bInSizeMove = TRUE;
    }
    CWnd::OnEnterSizeMove();
}

void CRAZPAppBarWnd::OnExitSizeMove()
{
    CWnd::OnExitSizeMove();
    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (m_bRegistered)
    {
        m_bInSizeMove = FALSE;
        if (rectWindow != m_rectDocked)
            RecalcDockedRect();
    }
    else if (!m_bDockedByDrag)
        m_rectFloat = rectWindow;
}

void CRAZPAppBarWnd::OnMove(int x, int y)
{
    CWnd::OnMove(x, y);
    // Whoever moves a docked bar, it is put back against its edge. The two flags leave out moves
    // that belong to a drag or a sizing still in progress.
    if (m_bRegistered && !m_bInSizeMove && !m_bDragging)
        RecalcDockedRect();
}

void CRAZPAppBarWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A new shape (a row along the top, a column at a side) lays the content
    // out anew: what the old shape drew where the two overlap is drawn
    // again, not kept.
    Invalidate();
    if (m_bRegistered && !m_bInSizeMove && !m_bDragging)
        RecalcDockedRect();
}

void CRAZPAppBarWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    // The work area or the task bar may have changed, so the bar docks or floats again on its
    // present side. The docking can close the bar, so nothing follows it.
    SetSide(m_nSide);
}

void CRAZPAppBarWnd::OnDestroy()
{
    // Done while the handle is still valid, because the shell knows the bar by it. The call after
    // it drops the handle from the list even if the shell refused the removal.
    if (m_bRegistered)
        UnregisterAppBar();
    ForgetRegisteredBar(m_hWnd);
    CWnd::OnDestroy();
}

LRESULT CRAZPAppBarWnd::OnAppBarCallback(WPARAM wParam, LPARAM lParam)
{
    switch (wParam)
    {
    case ABN_STATECHANGE:
    {
        // The shell sends no details with this notice, so the task bar's state is asked for and
        // the bar takes on the same auto-hide and topmost settings.
        const UINT uState = GetTaskBarState();
        SetAutoHideAndTopmost((uState & ABS_AUTOHIDE) != 0, (uState & ABS_ALWAYSONTOP) != 0);
        break;
    }
    case ABN_POSCHANGED:
        UpdateDockedPosition();
        break;
    case ABN_FULLSCREENAPP:
        SetBottomMost((BOOL)lParam);
        break;
    case ABN_WINDOWARRANGE:
        OnWindowArrange((BOOL)lParam);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CRAZPAppBarWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    return 0;
}

// Saved state

BOOL CRAZPAppBarWnd::SaveState(LPCTSTR lpszProfileName, int nIndex)
{
    const CString strKey = StateKey(lpszProfileName, nIndex);
    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
    if (pReg == NULL || !pReg->CreateKey(strKey))
        return FALSE;
    BOOL bOK = pReg->WriteInt(_T("IsAutoHide"), m_bAutoHide);
    // The write stands before the test, so one failure does not keep the remaining values from
    // being written; the result still reports it.
    bOK = pReg->WriteInt(_T("IsAlwaysOnTop"), m_bAlwaysOnTop) && bOK;
    bOK = pReg->WriteInt(_T("Side"), m_nSide) && bOK;
    bOK = pReg->WriteRect(_T("RectFloat"), m_rectFloat) && bOK;
    for (int i = 0; i < 4; i++)
    {
        CString strName;
        strName.Format(_T("DimsDock%d"), i);
        bOK = pReg->WriteInt(strName, m_anDockedSize[i]) && bOK;
    }
    return bOK;
}

BOOL CRAZPAppBarWnd::LoadState(LPCTSTR lpszProfileName, int nIndex)
{
    const CString strKey = StateKey(lpszProfileName, nIndex);
    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, TRUE);
    if (pReg == NULL || !pReg->Open(strKey))
        return FALSE;

    // Everything is read before any field changes: a refused record leaves
    // the bar as it was.
    BOOL bAutoHide = m_bAutoHide;
    BOOL bAlwaysOnTop = m_bAlwaysOnTop;
    int nSide = m_nSide;
    CRect rectFloat = m_rectFloat;
    int anDockedSize[4];
    std::copy(std::begin(m_anDockedSize), std::end(m_anDockedSize), std::begin(anDockedSize));

    // A value missing from the registry leaves the copy of the present one, so a partial record
    // changes just what it holds.
    int nValue = 0;
    if (pReg->ReadInt(_T("IsAutoHide"), nValue))
        bAutoHide = nValue != 0;
    if (pReg->ReadInt(_T("IsAlwaysOnTop"), nValue))
        bAlwaysOnTop = nValue != 0;
    // Values that no placement could produce leave the current ones.
    if (pReg->ReadInt(_T("Side"), nValue) && (nValue == SIDE_FLOAT || IsDockSide(nValue)))
        nSide = nValue;
    // A floating rectangle is kept on the screen. An empty one is the record
    // of a bar that never floated: it names none. An inverted one is no
    // record the bar writes, and refuses the record.
    CRect rectStored;
    if (pReg->ReadRect(_T("RectFloat"), rectStored) && !RAZPIsNoFloatingRect(rectStored) &&
        !PlaceFloatingRect(rectStored, rectFloat))
        return FALSE;
    CRect rectScreen;
    GetScreenRect(rectScreen);
    for (int i = 0; i < 4; i++)
    {
        CString strName;
        strName.Format(_T("DimsDock%d"), i);
        // A thickness may not exceed the screen in its own direction. On 1920x1080 a stored 1200
        // is accepted for the left edge but ignored for the top, which keeps its present size.
        const int nLimit = IsVerticalSide(i) ? rectScreen.Width() : rectScreen.Height();
        if (pReg->ReadInt(strName, nValue) && nValue > 0 && nValue <= nLimit)
            anDockedSize[i] = nValue;
    }

    m_bAutoHide = bAutoHide;
    m_bAlwaysOnTop = bAlwaysOnTop;
    m_nSide = nSide;
    m_rectFloat = rectFloat;
    std::copy(std::begin(anDockedSize), std::end(anDockedSize), std::begin(m_anDockedSize));

    // The options and sizes are already in place, because DockWithAutoHide and PlaceWindow read
    // them. Without a window only the fields are set. The result is TRUE even if the bar's options
    // then refuse the side.
    if (m_hWnd != NULL)
    {
        if (m_nSide == SIDE_FLOAT)
            Float();
        else
            SetSide(m_nSide);
    }
    return TRUE;
}
