// Central group of smart docking (see RAZPSmartDockingGroup.h).
#include "RAZPSmartDockingGroup.h"
#include "RAZPGlobalData.h"
#include "RAZPMemDC.h"
#include "RAZPVisualManager.h"

// Builds and runs one popup window holding a diamond-shaped base, four side markers and a centre
// tab marker. Create has every marker load its image and compute its place and region, then joins
// the regions with the diamond and shifts all of them to the window's client origin. After that,
// changes to a marker's state or to the centre tab repaint the window, whose paint handler goes
// back through DrawGroup to the markers' Draw. Hit tests use the same shifted regions, so picture
// and mouse area agree. The markers and the group share g_razpSmartDockingParams, and the default
// look writes its sizes there before the group reads them.
IMPLEMENT_DYNAMIC(CRAZPSDCentralGroupMarker, CRAZPSmartDockingMarker)
IMPLEMENT_DYNCREATE(CRAZPSDCentralGroup, CObject)

namespace {
// The side of the central group's markers towards the centre stays open;
// the lines along it stop this far from it.
const int kOpenSideInset = 7;
}  // namespace

// ---------------------------------------------------------------------------
// Central marker
// ---------------------------------------------------------------------------

CRAZPSDCentralGroupMarker::CRAZPSDCentralGroupMarker()
    : m_pGroup(NULL), m_clrFrame(g_razpGlobalData.clrBarShadow), m_nOffsetX(0), m_nOffsetY(0),
      m_bVisible(TRUE)
{
}

CRAZPSDCentralGroupMarker::~CRAZPSDCentralGroupMarker()
{
    DestroyRegion();
}

// Works in the group's nominal coordinates; the group's Create shifts offsets and region
// afterwards. It can run again after Destroy, since pens left from an earlier run are replaced.
void CRAZPSDCentralGroupMarker::CreateInGroup(int nIndex, CRAZPSDCentralGroup* pGroup)
{
    m_nIndex = nIndex;
    m_pGroup = pGroup;
    CRAZPSmartDockingParams& params = g_razpSmartDockingParams;
    LoadImages(params);
    if (m_bDefaultLook)
    {
        // params refers to the shared settings, so these values serve the position below and also
        // the margin that the group's Create applies after its marker loop.
        params.m_nCentralGroupWidth = params.m_nCentralGroupHeight = 88;
        params.m_nCentralMargin = 9;
    }

    COLORREF clrBase = 0;
    // The visual manager supplies the frame colour, and a setting other than (COLORREF)-1
    // overrides it. The base colour is needed only for the call; the group fetches its own.
    CRAZPVisualManager::GetInstance()->GetSmartDockingFrameColors(clrBase, m_clrFrame);
    if (params.m_clrCentralFrame != (COLORREF)-1)
        m_clrFrame = params.m_clrCentralFrame;
    // A CPen must not hold a handle when CreatePen attaches a new one.
    if (m_penFrame.GetSafeHandle() != NULL)
        m_penFrame.DeleteObject();
    if (m_penHighlight.GetSafeHandle() != NULL)
        m_penHighlight.DeleteObject();
    m_penFrame.CreatePen(PS_SOLID, 1, m_clrFrame);
    m_penHighlight.CreatePen(PS_SOLID, 1, RAZP_SD_HIGHLIGHT_FRAME);

    const CPoint pt = RAZPCentralMarkerPosition(
        nIndex, CSize(params.m_nCentralGroupWidth, params.m_nCentralGroupHeight), m_Image.GetImageSize());
    m_nOffsetX = pt.x;
    m_nOffsetY = pt.y;
    // The region gets the same offset at which Draw places the image, so clicks land on what is
    // seen.
    CreateRegionFromImage(params.m_clrTransparent);
    if (m_Rgn.GetSafeHandle() != NULL)
        ::OffsetRgn((HRGN)m_Rgn.GetSafeHandle(), m_nOffsetX, m_nOffsetY);
}

// Does nothing without a region, so Destroy followed by the destructor is harmless.
void CRAZPSDCentralGroupMarker::DestroyRegion()
{
    if (m_Rgn.GetSafeHandle() != NULL)
        m_Rgn.DeleteObject();
}

void CRAZPSDCentralGroupMarker::Destroy()
{
    DestroyRegion();
    m_bHighlighted = FALSE;
}

// Hiding also drops the highlight, so a marker shown again starts plain. With bRedraw FALSE the
// caller can change several markers and repaint once.
void CRAZPSDCentralGroupMarker::SetVisible(BOOL bVisible, BOOL bRedraw)
{
    m_bVisible = bVisible;
    if (!bVisible)
        m_bHighlighted = FALSE;
    if (bRedraw && m_pGroup != NULL && m_pGroup->m_Wnd.GetSafeHwnd() != NULL)
        m_pGroup->m_Wnd.RedrawWindow();
}

// An unchanged state returns early, which spares a repaint of the whole group when the same value
// is set repeatedly.
void CRAZPSDCentralGroupMarker::Highlight(BOOL bOn)
{
    if (m_bHighlighted == bOn)
        return;
    m_bHighlighted = bOn;
    if (m_pGroup != NULL && m_pGroup->m_Wnd.GetSafeHwnd() != NULL)
        m_pGroup->m_Wnd.RedrawWindow();
}

// Takes a screen point. The centre tab counts only while the group has it switched on, matching
// what DrawGroup paints.
BOOL CRAZPSDCentralGroupMarker::IsPtIn(CPoint point) const
{
    if (!m_bVisible || m_pGroup == NULL || !m_pGroup->IsShown() || m_Rgn.GetSafeHandle() == NULL)
        return FALSE;
    if (m_nIndex == RAZP_SDM_CENTRAL_TAB && !m_pGroup->IsCentreTabOn())
        return FALSE;
    m_pGroup->m_Wnd.ScreenToClient(&point);
    return m_Rgn.PtInRegion(point);
}

void CRAZPSDCentralGroupMarker::Draw(CDC& dc)
{
    if (!m_bVisible || !m_Image.IsValid())
        return;
    const CSize size = m_Image.GetImageSize();
    // The default look uses the same bitmap in both states and shows a highlight by its frame pen;
    // the centre tab's is shown by the diamond's border in DrawGroup.
    HBITMAP hbmp = (m_bHighlighted || m_bDefaultLook) ? m_Image.GetImageWell() : GetFaceBitmap();
    CDC dcImage;
    if (dcImage.CreateCompatibleDC(&dc))
    {
        HGDIOBJ hOld = ::SelectObject(dcImage.GetSafeHdc(), hbmp);
        CRAZPToolBarImages::TransparentBlt(dc.GetSafeHdc(), m_nOffsetX, m_nOffsetY, size.cx, size.cy,
                                           &dcImage, 0, 0, g_razpSmartDockingParams.m_clrTransparent);
        ::SelectObject(dcImage.GetSafeHdc(), hOld);
    }
    if (!m_bDefaultLook || m_nIndex == RAZP_SDM_CENTRAL_TAB)
        return;

    // Three sides framed, the one towards the centre open; each polyline
    // runs one pixel past its last point, which LineTo leaves out.
    const CRect r(CPoint(m_nOffsetX, m_nOffsetY), size);
    // A CRect's right and bottom lie outside it, so the last pixels are one less: left 0 and width
    // 30 give rr = 29.
    const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1, k = kOpenSideInset;
    POINT pts[4];
    switch (m_nIndex)
    {
    case RAZP_SDM_CENTRAL_LEFT:
        // With l = 0 and rr = 29 the top line starts at 22 and the bottom one is drawn to 23,
        // exclusive, so both stop at column 22.
        pts[0] = {rr - k, t}; pts[1] = {l, t}; pts[2] = {l, b}; pts[3] = {rr - k + 1, b};
        break;
    case RAZP_SDM_CENTRAL_RIGHT:
        pts[0] = {l + k, t}; pts[1] = {rr, t}; pts[2] = {rr, b}; pts[3] = {l + k - 1, b};
        break;
    case RAZP_SDM_CENTRAL_TOP:
        pts[0] = {l, b - k}; pts[1] = {l, t}; pts[2] = {rr, t}; pts[3] = {rr, b - k + 1};
        break;
    default:
        // The last line runs upwards, so its end is t + k - 1 and its last pixel is t + k, level
        // with the start.
        pts[0] = {l, t + k}; pts[1] = {l, b}; pts[2] = {rr, b}; pts[3] = {rr, t + k - 1};
        break;
    }
    CPen* pOldPen = dc.SelectObject(m_bHighlighted ? &m_penHighlight : &m_penFrame);
    dc.MoveTo(pts[0]);
    for (int i = 1; i < 4; i++)
        dc.LineTo(pts[i]);
    dc.SelectObject(pOldPen);

    const BOOL bVert = m_nIndex == RAZP_SDM_CENTRAL_TOP || m_nIndex == RAZP_SDM_CENTRAL_BOTTOM;
    // The bevel lies just inside the frame: two columns beside the left edge for the top and
    // bottom markers, two rows under the top edge for the left and right ones. The length less 2
    // keeps it off the frame's corners.
    if (bVert)
    {
        dc.FillSolidRect(l + 1, t + 1, 1, r.Height() - 2, RAZP_SD_BEVEL_OUTER);
        dc.FillSolidRect(l + 2, t + 1, 1, r.Height() - 2, RAZP_SD_BEVEL_INNER);
    }
    else
    {
        dc.FillSolidRect(l + 1, t + 1, r.Width() - 2, 1, RAZP_SD_BEVEL_OUTER);
        dc.FillSolidRect(l + 1, t + 2, r.Width() - 2, 1, RAZP_SD_BEVEL_INNER);
    }
}

// ---------------------------------------------------------------------------
// Group window
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPCentralGroupWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRAZPCentralGroupWnd::CRAZPCentralGroupWnd() : m_pCentralGroup(NULL)
{
}

BOOL CRAZPCentralGroupWnd::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased avoids flicker, because DrawGroup fills the entire client
    // area itself.
    return TRUE;
}

void CRAZPCentralGroupWnd::OnPaint()
{
    // Constructed even when no group is attached, because it validates the update region;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRAZPMemDC memDC(dc, this);
    if (m_pCentralGroup != NULL)
        m_pCentralGroup->DrawGroup(memDC.GetDC());
}

// ---------------------------------------------------------------------------
// Group
// ---------------------------------------------------------------------------

CRAZPSDCentralGroup::CRAZPSDCentralGroup() : m_bCreated(FALSE), m_bCentreTabOn(FALSE), m_bLayered(FALSE)
{
    m_Wnd.m_pCentralGroup = this;
}

CRAZPSDCentralGroup::~CRAZPSDCentralGroup()
{
    // Runs while the members still exist, so the window goes before the markers and brushes its
    // painting uses.
    Destroy();
}

// Maps a marker index to its array element, RAZP_SDM_CENTRAL_LEFT being element 0; an index
// outside the central range gives NULL.
CRAZPSDCentralGroupMarker* CRAZPSDCentralGroup::GetMarker(int nIndex)
{
    if (nIndex < RAZP_SDM_CENTRAL_LEFT || nIndex > RAZP_SDM_CENTRAL_TAB)
        return NULL;
    return &m_arMarkers[nIndex - RAZP_SDM_CENTRAL_LEFT];
}

// Returns TRUE at once when already created. A failure leaves m_bCreated FALSE, so a later call
// tries again. The window is created without WS_VISIBLE and stays hidden until shown.
BOOL CRAZPSDCentralGroup::Create(CWnd* pwndOwner)
{
    if (m_bCreated)
        return TRUE;
    const CRAZPSmartDockingParams& params = g_razpSmartDockingParams;
    for (int i = 0; i < 5; i++)
        m_arMarkers[i].CreateInGroup(RAZP_SDM_CENTRAL_LEFT + i, this);

    CRgn rgnAll;
    // CombineRgn needs an existing region as its destination, hence the empty one.
    rgnAll.CreateRectRgn(0, 0, 0, 0);
    for (CRAZPSDCentralGroupMarker& marker : m_arMarkers)
        if (marker.m_Rgn.GetSafeHandle() != NULL)
            rgnAll.CombineRgn(&rgnAll, &marker.m_Rgn, RGN_OR);
    CRect rectBox;
    rgnAll.GetRgnBox(rectBox);
    // No marker produced a region, so there is nothing to size the window by.
    if (rectBox.IsRectEmpty())
        return FALSE;

    CRect rectDiamond = rectBox;
    // The margin comes off every side: markers spanning 88 by 88 with a margin of 9 leave a
    // diamond 70 by 70.
    rectDiamond.DeflateRect(params.m_nCentralMargin, params.m_nCentralMargin);
    POINT pts[4];
    RAZPDiamondPoints(rectDiamond, pts);
    if (m_rgnBase.GetSafeHandle() != NULL)
        m_rgnBase.DeleteObject();
    m_rgnBase.CreatePolygonRgn(pts, 4, ALTERNATE);
    rgnAll.CombineRgn(&rgnAll, &m_rgnBase, RGN_OR);

    // The window's client starts at the box's corner.
    const int dx = -rectBox.left, dy = -rectBox.top;
    // Offsets, marker regions, diamond and joined region must move together, or drawing, hit tests
    // and window shape would drift apart. A box starting at x = 3 gives dx = -3, and a marker at 3
    // moves to 0.
    if (dx != 0 || dy != 0)
    {
        for (CRAZPSDCentralGroupMarker& marker : m_arMarkers)
        {
            marker.m_nOffsetX += dx;
            marker.m_nOffsetY += dy;
            if (marker.m_Rgn.GetSafeHandle() != NULL)
                ::OffsetRgn((HRGN)marker.m_Rgn.GetSafeHandle(), dx, dy);
        }
        ::OffsetRgn((HRGN)m_rgnBase.GetSafeHandle(), dx, dy);
        ::OffsetRgn((HRGN)rgnAll.GetSafeHandle(), dx, dy);
    }

    COLORREF clrBase = 0, clrFrame = 0;
    CRAZPVisualManager::GetInstance()->GetSmartDockingFrameColors(clrBase, clrFrame);
    if (params.m_clrCentralFill != (COLORREF)-1)
        clrBase = params.m_clrCentralFill;
    if (params.m_clrCentralFrame != (COLORREF)-1)
        clrFrame = params.m_clrCentralFrame;
    // Destroy leaves the brushes in place, so a repeated Create must release them before making
    // new ones.
    if (m_Wnd.m_brBaseBackground.GetSafeHandle() != NULL)
        m_Wnd.m_brBaseBackground.DeleteObject();
    if (m_Wnd.m_brBaseBorder.GetSafeHandle() != NULL)
        m_Wnd.m_brBaseBorder.DeleteObject();
    m_Wnd.m_brBaseBackground.CreateSolidBrush(clrBase);
    m_Wnd.m_brBaseBorder.CreateSolidBrush(clrFrame);

    const BOOL bLayered = g_razpGlobalData.pfnSetLayeredWindowAttributes != NULL;
    const CRect rectWnd(0, 0, rectBox.Width(), rectBox.Height());
    if (!m_Wnd.CreateEx(WS_EX_TOPMOST | (bLayered ? WS_EX_LAYERED : 0), RAZPSmartDockingMarkerClass(),
                        _T(""), WS_POPUP, rectWnd, pwndOwner, 0))
        return FALSE;
    m_bLayered = bLayered;
    // The key is the colour DrawGroup fills the client with, so whatever is not painted over stays
    // see-through.
    if (bLayered)
        g_razpGlobalData.SetLayeredAttrib(m_Wnd.GetSafeHwnd(), params.m_clrTransparent, 0, LWA_COLORKEY);
    else
    {
        // After SetWindowRgn the system owns the region, so it gets a raw copy; rgnAll deletes its
        // own handle on return.
        HRGN hrgnWnd = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(hrgnWnd, (HRGN)rgnAll.GetSafeHandle(), NULL, RGN_COPY);
        m_Wnd.SetWindowRgn(hrgnWnd, FALSE);
    }
    m_bCreated = TRUE;
    return TRUE;
}

// The window goes first, as its painting uses the markers and the diamond. Clearing m_bCreated
// lets Create build everything anew, and a second call finds nothing left to release.
void CRAZPSDCentralGroup::Destroy()
{
    if (m_Wnd.GetSafeHwnd() != NULL)
        m_Wnd.DestroyWindow();
    for (CRAZPSDCentralGroupMarker& marker : m_arMarkers)
        marker.Destroy();
    if (m_rgnBase.GetSafeHandle() != NULL)
        m_rgnBase.DeleteObject();
    m_bCreated = FALSE;
}

void CRAZPSDCentralGroup::Show(BOOL bShow)
{
    RAZPShowSmartDockingWnd(m_Wnd, bShow);
}

// Centres the window on rect. An nCentreTab of 0 or 1 switches the centre tab off or on, and other
// values leave it as it is. The result tells only whether the window moved: a change of the tab
// alone still returns FALSE.
BOOL CRAZPSDCentralGroup::Move(const CRect& rect, int nCentreTab)
{
    if (m_Wnd.GetSafeHwnd() == NULL)
        return FALSE;
    if (nCentreTab == 0 || nCentreTab == 1)
    {
        const BOOL bOn = nCentreTab == 1;
        if (bOn != m_bCentreTabOn)
        {
            m_bCentreTabOn = bOn;
            // Moving a window does not by itself repaint its contents, so the tab change needs its
            // own redraw.
            m_Wnd.RedrawWindow();
        }
    }
    CRect rectWnd;
    m_Wnd.GetWindowRect(rectWnd);
    const CPoint pt = RAZPCentredPosition(rect, rectWnd.Size());
    if (pt == rectWnd.TopLeft())
        return FALSE;
    // SWP_NOACTIVATE leaves the active window as it is, and SWP_NOSIZE makes the two zeros
    // ignored.
    m_Wnd.SetWindowPos(&CWnd::wndTopMost, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Paints from back to front: transparent ground, diamond, its border, the side markers, then the
// centre tab if it is on.
void CRAZPSDCentralGroup::DrawGroup(CDC& dc)
{
    const CRAZPSmartDockingParams& params = g_razpSmartDockingParams;
    CRect rectClient;
    m_Wnd.GetClientRect(rectClient);
    dc.FillSolidRect(rectClient, params.m_clrTransparent);
    if (m_rgnBase.GetSafeHandle() == NULL)
        return;
    dc.FillRgn(&m_rgnBase, &m_Wnd.m_brBaseBackground);
    const CRAZPSDCentralGroupMarker& centre = m_arMarkers[RAZP_SDM_CENTRAL_TAB - RAZP_SDM_CENTRAL_LEFT];
    // The centre tab's Draw adds no frame in the default look, so its highlight appears as the
    // border of the diamond. This applies only while no bitmap resource is set for the left
    // marker.
    if (m_bCentreTabOn && params.m_uiMarkerBmpResID[RAZP_SDB_LEFT] == 0 && centre.IsVisible() &&
        centre.IsHighlighted())
    {
        CBrush brHighlight(RAZP_SD_HIGHLIGHT_FRAME);
        dc.FrameRgn(&m_rgnBase, &brHighlight, 1, 1);
    }
    else
        dc.FrameRgn(&m_rgnBase, &m_Wnd.m_brBaseBorder, 1, 1);
    for (int i = RAZP_SDM_CENTRAL_LEFT; i <= RAZP_SDM_CENTRAL_BOTTOM; i++)
        m_arMarkers[i - RAZP_SDM_CENTRAL_LEFT].Draw(dc);
    if (m_bCentreTabOn)
        m_arMarkers[RAZP_SDM_CENTRAL_TAB - RAZP_SDM_CENTRAL_LEFT].Draw(dc);
}
