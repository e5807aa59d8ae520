// Side markers of smart docking and the geometry of all markers (see
// RAZPSmartDockingMarker.h).
#include "RAZPSmartDockingMarker.h"
#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"
#include "RAZPVisualManager.h"

// Computes where markers go and implements the side marker, a small shaped popup.
// CRAZPSmartDockingMarker loads the image, derives a region and a size from it, and creates its
// CRAZPMarkerBmpWnd from them; the window only paints the bitmap and shape handles it is given.
// With layered windows the key colour hides the pixels outside the shape, otherwise a window
// region cuts them off, and painting and hit testing follow the same split. The order in Create
// matters: image, region, window, then transparency.
IMPLEMENT_DYNCREATE(CRAZPSmartDockingMarker, CObject)

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

CPoint RAZPSideMarkerPosition(int nIndex, const CRect& rectOuter, CSize sizeMarker)
{
    // Example: in an outer rectangle of 0, 0, 800, 600 a marker of 30 x 40 gets xCentre 385 and
    // yCentre 280. Each side replaces one of the two with its edge and the inset; an index that is
    // no side gets the plain centre.
    const int xCentre = rectOuter.left + (rectOuter.Width() - sizeMarker.cx) / 2;
    const int yCentre = rectOuter.top + (rectOuter.Height() - sizeMarker.cy) / 2;
    switch (nIndex)
    {
    case RAZP_SDM_LEFT:
        return CPoint(rectOuter.left + kRAZPSideMarkerInset, yCentre);
    case RAZP_SDM_RIGHT:
        return CPoint(rectOuter.right - sizeMarker.cx - kRAZPSideMarkerInset, yCentre);
    case RAZP_SDM_TOP:
        return CPoint(xCentre, rectOuter.top + kRAZPSideMarkerInset);
    case RAZP_SDM_BOTTOM:
        return CPoint(xCentre, rectOuter.bottom - sizeMarker.cy - kRAZPSideMarkerInset);
    default:
        return CPoint(xCentre, yCentre);
    }
}

// Positions are relative to the group's corner. For a group of 100 x 100 and an image of 30 x 30,
// left is (0, 35), right (70, 35), top (35, 0), bottom (35, 70) and the tab (35, 35).
CPoint RAZPCentralMarkerPosition(int nIndex, CSize sizeGroup, CSize sizeImage)
{
    const int W = sizeGroup.cx, H = sizeGroup.cy, w = sizeImage.cx, h = sizeImage.cy;
    switch (nIndex)
    {
    case RAZP_SDM_CENTRAL_LEFT:
        return CPoint(0, (H - h) / 2);
    case RAZP_SDM_CENTRAL_RIGHT:
        return CPoint(W - w, (H - h) / 2);
    case RAZP_SDM_CENTRAL_TOP:
        return CPoint((W - w) / 2, 0);
    case RAZP_SDM_CENTRAL_BOTTOM:
        return CPoint((W - w) / 2, H - h);
    default:
        return CPoint((W - w) / 2, (H - h) / 2);
    }
}

// The corners run clockwise from the top, so they can be joined in order. A box of 0, 0, 100, 60
// gives (50, 0), (100, 30), (50, 60) and (0, 30).
void RAZPDiamondPoints(const CRect& rectBox, POINT pts[4])
{
    const CPoint c = rectBox.CenterPoint();
    pts[0] = CPoint(c.x, rectBox.top);
    pts[1] = CPoint(rectBox.right, c.y);
    pts[2] = CPoint(c.x, rectBox.bottom);
    pts[3] = CPoint(rectBox.left, c.y);
}

// A target smaller than the size is allowed: the difference turns negative and the result
// overhangs evenly. From 10 to 60 with a size of 80, left is 10 + (50 - 80) / 2 = -5.
CPoint RAZPCentredPosition(const CRect& rectTarget, CSize size)
{
    return CPoint(rectTarget.left + (rectTarget.Width() - size.cx) / 2,
                  rectTarget.top + (rectTarget.Height() - size.cy) / 2);
}

// rectWnd is in the coordinates of rectBody, the other two start at the window's corner. Example:
// a body of 100, 100, 300, 250 with a tab at offset 10, 60 wide and 20 high. On top, the window is
// 100, 80, 300, 250, the body 0, 20, 200, 170 and the tab 10, 0, 70, 20. Below, they are 100, 100,
// 300, 270, then 0, 0, 200, 150 and 10, 150, 70, 170. The tab is not clipped to the body's width.
void RAZPTabbedPlaceMarkerRects(const CRect& rectBody, int nTabOffset, int nTabWidth,
                                int nTabHeight, BOOL bTabsOnTop, CRect& rectWnd,
                                CRect& rectBodyInWnd, CRect& rectTabInWnd)
{
    const int w = rectBody.Width(), h = rectBody.Height();
    if (bTabsOnTop)
    {
        rectWnd.SetRect(rectBody.left, rectBody.top - nTabHeight, rectBody.right, rectBody.bottom);
        rectBodyInWnd.SetRect(0, nTabHeight, w, nTabHeight + h);
        rectTabInWnd.SetRect(nTabOffset, 0, nTabOffset + nTabWidth, nTabHeight);
    }
    else
    {
        rectWnd.SetRect(rectBody.left, rectBody.top, rectBody.right, rectBody.bottom + nTabHeight);
        rectBodyInWnd.SetRect(0, 0, w, h);
        rectTabInWnd.SetRect(nTabOffset, h, nTabOffset + nTabWidth, h + nTabHeight);
    }
}

void RAZPShowSmartDockingWnd(CWnd& wnd, BOOL bShow)
{
    // A marker whose window was never created passes through here harmlessly.
    if (wnd.GetSafeHwnd() == NULL)
        return;
    if (!bShow)
    {
        wnd.ShowWindow(SW_HIDE);
        return;
    }
    // On top of every window, the dragged frame too, which its press raised
    // while the marker was hidden: a shown window keeps its old place in the
    // display's stacking unless it is moved to the top as it shows.
    wnd.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Paints at once instead of waiting for the message queue to run empty, which may take a while
    // during a drag.
    wnd.UpdateWindow();
}

LPCTSTR RAZPSmartDockingMarkerClass()
{
    // The class is registered on first use. The name is copied because AfxRegisterWndClass returns
    // a buffer that a later call may overwrite.
    static CString s_strClass;
    if (s_strClass.IsEmpty())
        s_strClass = AfxRegisterWndClass(CS_OWNDC | CS_SAVEBITS, NULL, NULL, NULL);
    return s_strClass;
}

// ---------------------------------------------------------------------------
// Side marker window
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPMarkerBmpWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRAZPMarkerBmpWnd::CRAZPMarkerBmpWnd()
    : m_hbmpFace(NULL), m_bDefaultLook(FALSE), m_bHighlighted(FALSE),
      m_clrFrame(g_razpGlobalData.clrBarShadow), m_bVert(FALSE), m_hrgnShape(NULL)
{
}

// Only the handles of the bitmap and the region are kept, so both must outlive their use in
// OnPaint; the marker holds them in m_Image and m_Rgn.
BOOL CRAZPMarkerBmpWnd::Create(const CRect& rect, HBITMAP hbmpFace, CWnd* pOwner, BOOL bDefaultLook,
                               BOOL bVert, HRGN hrgnShape)
{
    m_hbmpFace = hbmpFace;
    m_bDefaultLook = bDefaultLook;
    m_bVert = bVert;
    m_hrgnShape = hrgnShape;
    COLORREF clrBase = 0;
    CRAZPVisualManager::GetInstance()->GetSmartDockingFrameColors(clrBase, m_clrFrame);
    DWORD dwExStyle = WS_EX_TOPMOST;
    // A layered window stays invisible until its attributes are set, which the marker does right
    // after this returns.
    if (g_razpGlobalData.pfnSetLayeredWindowAttributes != NULL)
        dwExStyle |= WS_EX_LAYERED;
    return CWnd::CreateEx(dwExStyle, RAZPSmartDockingMarkerClass(), _T(""), WS_POPUP, rect, pOwner, 0);
}

void CRAZPMarkerBmpWnd::Assign(HBITMAP hbmpFace, BOOL bRedraw)
{
    // The previous bitmap is not deleted, since it belongs to the marker's image.
    m_hbmpFace = hbmpFace;
    if (bRedraw && GetSafeHwnd() != NULL)
        RedrawWindow();
}

void CRAZPMarkerBmpWnd::Highlight(BOOL bOn)
{
    if (m_bHighlighted == bOn)
        return;
    m_bHighlighted = bOn;
    if (GetSafeHwnd() != NULL)
        RedrawWindow();
}

BOOL CRAZPMarkerBmpWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as done, so nothing is erased before OnPaint and the marker does not
    // flicker.
    return TRUE;
}

// The window class has CS_OWNDC, so the clip region selected here would last into the next paint;
// the last call removes it, or the key colour could no longer reach the pixels outside the shape.
void CRAZPMarkerBmpWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    // Pixels outside the shape keep the key colour (a layered window shows
    // nothing there; a window region cuts them off).
    if (m_hrgnShape != NULL)
    {
        // The fill must come before the clipping, as it is meant for the pixels that the clip
        // region then protects.
        dc.FillSolidRect(rect, g_razpSmartDockingParams.m_clrTransparent);
        ::SelectClipRgn(dc.GetSafeHdc(), m_hrgnShape);
    }
    if (m_hbmpFace != NULL)
        dc.DrawState(CPoint(0, 0), rect.Size(), m_hbmpFace, DSS_NORMAL | DST_BITMAP);
    if (m_bDefaultLook)
    {
        CBrush brFrame(m_bHighlighted ? RAZP_SD_HIGHLIGHT_FRAME : m_clrFrame);
        dc.FrameRect(rect, &brFrame);
        CRect rectInner = rect;
        rectInner.DeflateRect(1, 1);
        // Top and bottom markers get the two bevel lines down the left edge, the others along the
        // top. In a client area 30 wide they lie at x 1 and 2, just inside the frame.
        if (m_bVert)
        {
            dc.FillSolidRect(rectInner.left, rectInner.top, 1, rectInner.Height(), RAZP_SD_BEVEL_OUTER);
            dc.FillSolidRect(rectInner.left + 1, rectInner.top, 1, rectInner.Height(), RAZP_SD_BEVEL_INNER);
        }
        else
        {
            dc.FillSolidRect(rectInner.left, rectInner.top, rectInner.Width(), 1, RAZP_SD_BEVEL_OUTER);
            dc.FillSolidRect(rectInner.left, rectInner.top + 1, rectInner.Width(), 1, RAZP_SD_BEVEL_INNER);
        }
    }
    ::SelectClipRgn(dc.GetSafeHdc(), NULL);
}

// ---------------------------------------------------------------------------
// Marker
// ---------------------------------------------------------------------------

CRAZPSmartDockingMarker::CRAZPSmartDockingMarker()
    : m_nIndex(RAZP_SDM_NONE), m_cx(-1), m_cy(-1), m_bHighlighted(FALSE), m_bLayered(FALSE),
      m_bDefaultLook(FALSE)
{
}

// Called from a destructor, the virtual Destroy resolves to this class's version, even for a
// derived marker.
CRAZPSmartDockingMarker::~CRAZPSmartDockingMarker()
{
    Destroy();
}

HBITMAP CRAZPSmartDockingMarker::GetFaceBitmap() const
{
    // The light copy is the normal face; the image itself stands in when there is no such copy.
    return m_Image.GetImageWellLight() != NULL ? m_Image.GetImageWellLight() : m_Image.GetImageWell();
}

// Loads the marker's image by its slot: the bitmap set in params if there is one, otherwise the
// built-in bitmap with its drawn frame and bevel. It leaves region and size alone, so
// CreateRegionFromImage has to follow it, as in Create.
void CRAZPSmartDockingMarker::LoadImages(const CRAZPSmartDockingParams& params)
{
    m_Image.Clear();
    const int nSlot = RAZPSmartDockingBitmapSlot(m_nIndex);
    UINT uiID = nSlot >= 0 ? params.m_uiMarkerBmpResID[nSlot] : 0;
    m_bDefaultLook = uiID == 0;
    if (m_bDefaultLook)
        uiID = RAZPSmartDockingDefaultBitmap(nSlot);
    {
        CRAZPLocalResource locaRes;
        m_Image.SetMapTo3DColors(FALSE);
        m_Image.SetFadeInactive(TRUE);  // the light copy is built at any colour depth
        m_Image.Load(uiID);
    }
    m_Image.SetSingleImage();
    m_Image.SetTransparentColor(params.m_clrTransparent);

    // The shift needs both colours. A built-in bitmap has -1 as its base and so keeps its own
    // colours.
    const COLORREF clrBase = m_bDefaultLook ? (COLORREF)-1 : params.m_clrBaseBackground;
    COLORREF clrTarget = params.m_clrHighlight;
    if (m_bDefaultLook && clrTarget == (COLORREF)-1)
        clrTarget = CRAZPVisualManager::GetInstance()->GetSmartDockingHighlightColor();
    if (clrBase != (COLORREF)-1 && clrTarget != (COLORREF)-1)
    {
        // The shift drops the derived copies; the light copy is made again.
        m_Image.ShiftColors(clrBase, clrTarget);
        m_Image.CreateLightOrShadowImage(FALSE);
    }

    // On a reload the window already exists and still holds the old bitmap's handle, so it gets
    // the new face, and the key colour again in case that changed.
    if (m_wndBmp.GetSafeHwnd() != NULL)
    {
        m_wndBmp.Assign(GetFaceBitmap(), TRUE);
        if (m_bLayered)
            g_razpGlobalData.SetLayeredAttrib(m_wndBmp.GetSafeHwnd(), params.m_clrTransparent, 0,
                                              LWA_COLORKEY);
    }
}

// The size comes from the box of the region: 0, 0, 30, 40 gives 30 x 40. If no region can be made
// the size stays -1, which tells Create to make no window.
void CRAZPSmartDockingMarker::CreateRegionFromImage(COLORREF clrTransparent)
{
    // Attach needs an empty CRgn, so the old region goes first.
    if (m_Rgn.GetSafeHandle() != NULL)
        m_Rgn.DeleteObject();
    m_cx = m_cy = -1;
    HRGN hrgn = CRAZPToolBarImages::CreateRegionFromImage(m_Image.GetImageWell(), clrTransparent);
    if (hrgn == NULL)
        return;
    m_Rgn.Attach(hrgn);
    CRect rectBox;
    m_Rgn.GetRgnBox(rectBox);
    m_cx = rectBox.Width();
    m_cy = rectBox.Height();
}

void CRAZPSmartDockingMarker::Create(int nIndex, CWnd* pwndOwner)
{
    m_nIndex = nIndex;
    const CRAZPSmartDockingParams& params = g_razpSmartDockingParams;
    LoadImages(params);
    CreateRegionFromImage(params.m_clrTransparent);
    if (m_cx <= 0 || m_cy <= 0)
        return;

    if (!m_wndBmp.Create(CRect(0, 0, m_cx, m_cy), GetFaceBitmap(), pwndOwner, m_bDefaultLook,
                         nIndex == RAZP_SDM_TOP || nIndex == RAZP_SDM_BOTTOM, m_Rgn))
        return;
    // Read back from the window, so that it tells how this window was really made; IsPtIn relies
    // on it.
    m_bLayered = (m_wndBmp.GetExStyle() & WS_EX_LAYERED) != 0;
    if (m_bLayered)
        g_razpGlobalData.SetLayeredAttrib(m_wndBmp.GetSafeHwnd(), params.m_clrTransparent, 0, LWA_COLORKEY);
    else
    {
        // SetWindowRgn takes ownership of the handle, so it gets a copy and m_Rgn stays with the
        // marker. CombineRgn needs an existing region as its destination, hence the empty one.
        HRGN hrgnWnd = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(hrgnWnd, (HRGN)m_Rgn.GetSafeHandle(), NULL, RGN_COPY);
        m_wndBmp.SetWindowRgn(hrgnWnd, FALSE);  // the window owns it now
    }
}

void CRAZPSmartDockingMarker::Destroy()
{
    // The window goes before the region, whose handle it uses to paint.
    if (m_wndBmp.GetSafeHwnd() != NULL)
        m_wndBmp.DestroyWindow();
    if (m_Rgn.GetSafeHandle() != NULL)
        m_Rgn.DeleteObject();
    m_bHighlighted = FALSE;
}

void CRAZPSmartDockingMarker::Show(BOOL bShow)
{
    RAZPShowSmartDockingWnd(m_wndBmp, bShow);
}

void CRAZPSmartDockingMarker::Place(const CRect& rectOuter)
{
    if (m_wndBmp.GetSafeHwnd() == NULL)
        return;
    const CPoint pt = RAZPSideMarkerPosition(m_nIndex, rectOuter, CSize(m_cx, m_cy));
    // Moves without showing, so a hidden marker can be placed first and shown afterwards. As a
    // popup it takes screen coordinates.
    m_wndBmp.SetWindowPos(&CWnd::wndTopMost, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CRAZPSmartDockingMarker::Highlight(BOOL bOn)
{
    if (m_bHighlighted == bOn)
        return;
    m_bHighlighted = bOn;
    // A bitmap set in params shows its highlight by changing from the light copy to the full
    // image; the built-in look changes only its frame colour. The face is set before the window's
    // Highlight, whose redraw already uses it.
    if (!m_bDefaultLook)
        m_wndBmp.m_hbmpFace = bOn ? m_Image.GetImageWell() : GetFaceBitmap();
    m_wndBmp.Highlight(bOn);
    if (!m_bDefaultLook && m_wndBmp.GetSafeHwnd() != NULL)
        m_wndBmp.RedrawWindow();
}

// Takes a screen point. The popup has no border, so client coordinates also fit the region: a
// marker at 100, 200 sees the cursor at 112, 215 as 12, 15.
BOOL CRAZPSmartDockingMarker::IsPtIn(CPoint point) const
{
    if (m_wndBmp.GetSafeHwnd() == NULL || !m_wndBmp.IsWindowVisible())
        return FALSE;
    m_wndBmp.ScreenToClient(&point);
    // A layered window is given no window region, so the marker's own region decides; points in
    // its transparent corners do not count.
    if (m_bLayered)
        return m_Rgn.GetSafeHandle() != NULL && m_Rgn.PtInRegion(point);
    CRgn rgnWnd;
    rgnWnd.CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into an existing region, hence the empty one above. ERROR means that the
    // window has none, and then its whole client area counts.
    if (m_wndBmp.GetWindowRgn(rgnWnd) == ERROR)
    {
        CRect rect;
        m_wndBmp.GetClientRect(rect);
        return rect.PtInRect(point);
    }
    return rgnWnd.PtInRegion(point);
}
