// Place marker of smart docking (see RAZPSmartDockingPlaceMarker.h).
#include "RAZPSmartDockingPlaceMarker.h"
#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPSmartDockingMarker.h"

namespace {
// Paints a popup over the spot where a dragged pane would land, as a plain rectangle or as a body
// with a tab. ShowAt and ShowTabbedAt store the requested geometry, place the hidden window, mark
// it shown and call UpdateShape, which builds the window region from that state and cuts out the
// dragged window's root frame. Create has to succeed first, and SetDockingWnd names the window to
// cut out. Hide clears the stored rectangles along with the shown flag.
const BYTE kPlaceMarkerAlpha = 100;

LPCTSTR PlaceMarkerClass()
{
    // The class is registered on first use, and the static string keeps the returned pointer valid
    // afterwards.
    static CString s_strClass;
    if (s_strClass.IsEmpty())
        s_strClass = AfxRegisterWndClass(0, NULL, NULL, NULL);
    return s_strClass;
}
}  // namespace

BEGIN_MESSAGE_MAP(CRAZPSDPlaceMarkerWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRAZPSDPlaceMarkerWnd::CRAZPSDPlaceMarkerWnd()
    : m_hwndOwner(NULL), m_hwndDocking(NULL), m_bTabbed(FALSE), m_bShown(FALSE),
      m_bUseCaptionColor(FALSE), m_bTabsOnTop(FALSE), m_bClipped(FALSE)
{
    m_rectLast.SetRectEmpty();
    m_rectTab.SetRectEmpty();
    m_rectBodyIn.SetRectEmpty();
    m_rectTabIn.SetRectEmpty();
}

CRAZPSDPlaceMarkerWnd::~CRAZPSDPlaceMarkerWnd()
{
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

BOOL CRAZPSDPlaceMarkerWnd::Create(CWnd* pwndOwner)
{
    m_hwndOwner = pwndOwner != NULL ? pwndOwner->GetSafeHwnd() : NULL;
    m_bUseCaptionColor = g_razpSmartDockingParams.m_bPlaceMarkerCaptionColor;
    // Alpha blending needs both the system call and more than 8 bits per pixel. Otherwise a plain
    // popup is made, and OnPaint inverts the pixels below it.
    const BOOL bLayered =
        g_razpGlobalData.pfnSetLayeredWindowAttributes != NULL && g_razpGlobalData.nBitsPerPixel > 8;
    if (!CWnd::CreateEx(bLayered ? WS_EX_LAYERED : 0, PlaceMarkerClass(), _T(""), WS_POPUP,
                        CRect(0, 0, 0, 0), pwndOwner, 0))
        return FALSE;
    if (bLayered)
        g_razpGlobalData.SetLayeredAttrib(GetSafeHwnd(), 0, kPlaceMarkerAlpha, LWA_ALPHA);
    return TRUE;
}

COLORREF CRAZPSDPlaceMarkerWnd::GetColor() const
{
    return m_bUseCaptionColor ? g_razpGlobalData.clrActiveCaption : RAZP_SD_PLACE_MARKER;
}

BOOL CRAZPSDPlaceMarkerWnd::OnEraseBkgnd(CDC*)
{
    // Nothing is erased, because the inverting branch of OnPaint combines its brush with the
    // pixels already on the screen.
    return TRUE;
}

void CRAZPSDPlaceMarkerWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    const COLORREF clr = GetColor();
    if (GetExStyle() & WS_EX_LAYERED)
    {
        dc.FillSolidRect(rect, CRAZPDrawManager::ScaleColor(clr, 105));
        return;
    }
    // The default RGB(47, 103, 190) becomes RGB(208, 152, 65) here, before scaling.
    const COLORREF clrInverted = RGB(255 - GetRValue(clr), 255 - GetGValue(clr), 255 - GetBValue(clr));
    CBrush brush(CRAZPDrawManager::ScaleColor(clrInverted, 50));
    CBrush* pOld = dc.SelectObject(&brush);
    dc.PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    dc.SelectObject(pOld);
}

void CRAZPSDPlaceMarkerWnd::UpdateShape()
{
    if (GetSafeHwnd() == NULL || !m_bShown)
        return;
    // The rectangle, or the body and its tab, less the dragged floating
    // frame: the marker never hides the frame, whatever the Z order (a bar
    // dragged inside its frame is left alone).
    CRect rectWnd;
    GetWindowRect(rectWnd);
    HRGN hrgn = m_bTabbed ? ::CreateRectRgnIndirect(m_rectBodyIn) : ::CreateRectRgn(0, 0, rectWnd.Width(), rectWnd.Height());
    if (m_bTabbed)
    {
        HRGN hrgnTab = ::CreateRectRgnIndirect(m_rectTabIn);
        ::CombineRgn(hrgn, hrgn, hrgnTab, RGN_OR);
        ::DeleteObject(hrgnTab);
    }
    const HWND hwndRoot = ::IsWindow(m_hwndDocking) ? ::GetAncestor(m_hwndDocking, GA_ROOT) : NULL;
    CRect rectFrame;
    if (hwndRoot != NULL)
        ::GetWindowRect(hwndRoot, rectFrame);
    CRect rectCommon;
    const BOOL bClip = hwndRoot != NULL && hwndRoot != m_hwndOwner && hwndRoot != m_hWnd &&
                       ::IsWindowVisible(hwndRoot) && rectCommon.IntersectRect(rectFrame, rectWnd);
    if (!bClip && !m_bTabbed)
    {
        ::DeleteObject(hrgn);
        // A plain rectangle needs no region, so one is removed only if an earlier call cut the
        // frame out.
        if (m_bClipped)
            SetWindowRgn(NULL, TRUE);
        m_bClipped = FALSE;
        return;
    }
    if (bClip)
    {
        // Region coordinates start at the window's corner: a frame at x 300 over a marker at x 250
        // is cut from x 50.
        rectFrame.OffsetRect(-rectWnd.left, -rectWnd.top);
        HRGN hrgnFrame = ::CreateRectRgnIndirect(rectFrame);
        ::CombineRgn(hrgn, hrgn, hrgnFrame, RGN_DIFF);
        ::DeleteObject(hrgnFrame);
    }
    SetWindowRgn(hrgn, TRUE);  // the window owns it now
    m_bClipped = bClip;
}

void CRAZPSDPlaceMarkerWnd::ShowAt(const CRect& rect)
{
    if (GetSafeHwnd() == NULL)
        return;
    // Repeated calls for the same place do nothing, which avoids a hide and show at each mouse
    // move. A frame that has moved meanwhile is UpdateShape's business.
    if (m_bShown && !m_bTabbed && rect == m_rectLast)
        return;
    ShowWindow(SW_HIDE);
    if (m_bTabbed || m_bClipped)
        SetWindowRgn(NULL, FALSE);
    m_bTabbed = FALSE;
    m_bClipped = FALSE;
    m_rectLast = rect;
    m_rectTab.SetRectEmpty();
    SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOREDRAW);
    // Set before UpdateShape, which returns at once for a marker that isn't shown.
    m_bShown = TRUE;
    UpdateShape();
    RedrawWindow();
}

void CRAZPSDPlaceMarkerWnd::ShowTabbedAt(const CRect& rectBody, int nTabOffset, int nTabWidth,
                                         int nTabHeight)
{
    if (GetSafeHwnd() == NULL)
        return;
    CRect rectWnd, rectBodyIn, rectTabIn;
    RAZPTabbedPlaceMarkerRects(rectBody, nTabOffset, nTabWidth, nTabHeight, m_bTabsOnTop, rectWnd,
                               rectBodyIn, rectTabIn);
    CRect rectTab = rectTabIn;
    // The tab is compared and kept in screen coordinates, so a moved window with the same inner
    // layout still counts as a change.
    rectTab.OffsetRect(rectWnd.TopLeft());
    if (m_bShown && m_bTabbed && rectBody == m_rectLast && rectTab == m_rectTab)
        return;
    ShowWindow(SW_HIDE);
    m_bTabbed = TRUE;
    m_rectLast = rectBody;
    m_rectTab = rectTab;
    m_rectBodyIn = rectBodyIn;
    m_rectTabIn = rectTabIn;
    SetWindowPos(&CWnd::wndTop, rectWnd.left, rectWnd.top, rectWnd.Width(), rectWnd.Height(),
                 SWP_NOACTIVATE | SWP_NOREDRAW);
    m_bShown = TRUE;
    UpdateShape();
    // The window appears only after its region is set, so the empty area beside the tab is never
    // covered.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RedrawWindow();
}

void CRAZPSDPlaceMarkerWnd::Hide(BOOL bUpdate)
{
    if (m_bShown && GetSafeHwnd() != NULL)
    {
        ShowWindow(SW_HIDE);
        // Hiding only invalidates what lay below. These calls make the frame and the dragged
        // window paint it now, not when the queue runs empty.
        if (bUpdate && ::IsWindow(m_hwndOwner))
            ::UpdateWindow(m_hwndOwner);
        if (bUpdate && ::IsWindow(m_hwndDocking))
            ::UpdateWindow(m_hwndDocking);
    }
    m_bShown = FALSE;
    m_rectLast.SetRectEmpty();
    m_rectTab.SetRectEmpty();
}
