// CDC and the paint, client and window DCs.
#include "afxwin.h"

// Device context calls are spread over two handles: m_hDC receives the output and m_hAttribDC
// answers queries, and the two may be the same or differ. Most setters therefore act on m_hDC when
// it differs and then on m_hAttribDC, whose previous value is what the caller gets back. Drawing
// goes to m_hDC alone. CDC deletes the handle it still holds when it is destroyed, so the paint,
// client and window classes detach theirs first and give it back to Windows in the matching way.
CDC::CDC() : m_hDC(NULL), m_hAttribDC(NULL), m_bPrinting(FALSE)
{
}

// DeleteDC is right just for contexts that were created. A derived class whose handle came from
// GetDC or BeginPaint must have detached it by now.
CDC::~CDC()
{
    if (m_hDC != NULL)
        ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODE*)lpInitData));
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateIC(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODE*)lpInitData));
}

// A new memory context holds a one-by-one monochrome bitmap, so a bitmap has to be selected before
// drawing to it.
BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL)
        return FALSE;
    return ::DeleteDC(Detach());
}

// The two handles number their saved states independently, so one number could not restore both.
// If a separate output handle was saved the result is -1, which RestoreDC understands as the
// latest state of each handle. With a single handle the real number is returned, and 0 means
// failure.
int CDC::SaveDC()
{
    int nRetVal = 0;
    if (m_hAttribDC != NULL)
        nRetVal = ::SaveDC(m_hAttribDC);
    if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        nRetVal = -1;
    return nRetVal;
}

// The same number is applied to both handles when they differ. If restoring the output handle
// fails, the attribute handle is left as it is.
BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL bRetVal = TRUE;
    if (m_hDC != m_hAttribDC)
        bRetVal = ::RestoreDC(m_hDC, nSavedDC);
    if (m_hAttribDC != NULL)
        bRetVal = (bRetVal && ::RestoreDC(m_hAttribDC, nSavedDC));
    return bRetVal;
}

// Selection goes to both handles when they differ; the previous object of
// the attribute DC is returned.
static HGDIOBJ SelectBoth(HDC hDC, HDC hAttribDC, HGDIOBJ hObject)
{
    HGDIOBJ hOldObj = NULL;
    // A missing object leaves both selections alone, and the NULL result means there is nothing to
    // put back later.
    if (hObject == NULL)
        return NULL;
    if (hDC != hAttribDC && hDC != NULL)
        hOldObj = ::SelectObject(hDC, hObject);
    // Overwrites the object returned by the output handle, which stays as the result just when
    // there is no attribute handle.
    if (hAttribDC != NULL)
        hOldObj = ::SelectObject(hAttribDC, hObject);
    return hOldObj;
}

// The cast in this and the next overloads holds because Windows replaces an object with one of the
// same kind, so the previous object of a pen selection is a pen.
CPen* CDC::SelectObject(CPen* pPen) { return (CPen*)CGdiObject::FromHandle(SelectBoth(m_hDC, m_hAttribDC, pPen->GetSafeHandle())); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return (CBrush*)CGdiObject::FromHandle(SelectBoth(m_hDC, m_hAttribDC, pBrush->GetSafeHandle())); }
CFont* CDC::SelectObject(CFont* pFont) { return (CFont*)CGdiObject::FromHandle(SelectBoth(m_hDC, m_hAttribDC, pFont->GetSafeHandle())); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return (CBitmap*)CGdiObject::FromHandle(SelectBoth(m_hDC, m_hAttribDC, pBitmap->GetSafeHandle())); }
CGdiObject* CDC::SelectObject(CGdiObject* pObject) { return CGdiObject::FromHandle(SelectBoth(m_hDC, m_hAttribDC, pObject->GetSafeHandle())); }
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return SelectBoth(m_hDC, m_hAttribDC, hObject); }

// For a region the Windows call returns a complexity code and not an old object, hence the cast to
// int. Windows uses a copy, so the region can be deleted afterwards.
int CDC::SelectObject(CRgn* pRgn)
{
    return (int)(INT_PTR)::SelectObject(m_hDC, pRgn->GetSafeHandle());
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ hObject = ::GetStockObject(nIndex);
    return CGdiObject::FromHandle(SelectBoth(m_hDC, m_hAttribDC, hObject));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return (CPalette*)CGdiObject::FromHandle(::SelectPalette(m_hDC, (HPALETTE)pPalette->GetSafeHandle(), bForceBackground));
}

// The brush is made on first use and then shared by later callers, who must not delete it. If
// making it fails the static stays NULL and the next call tries again.
CBrush* PASCAL CDC::GetHalftoneBrush()
{
    static HBRUSH s_hbrHalftone = NULL;
    if (s_hbrHalftone == NULL)
    {
        WORD grayPattern[8];
        // Even rows get 0x5555 and odd rows 0x5555 << 1 = 0xAAAA, which gives a checkerboard of
        // single pixels. Each row takes a full WORD because bitmap rows are word-aligned, though
        // just 8 of its bits are used.
        for (int i = 0; i < 8; i++)
            grayPattern[i] = (WORD)(0x5555 << (i & 1));
        HBITMAP grayBitmap = ::CreateBitmap(8, 8, 1, 1, grayPattern);
        if (grayBitmap != NULL)
        {
            // The brush keeps its own copy of the pattern, so the bitmap can go right after.
            s_hbrHalftone = ::CreatePatternBrush(grayBitmap);
            ::DeleteObject(grayBitmap);
        }
    }
    return CBrush::FromHandle(s_hbrHalftone);
}

// Expands to a whole function body including the return, so nothing can follow it. The caller gets
// the attribute handle's previous value, or 0 when there is none.
#define ORV_DC_SET(fn, arg) \
    if (m_hDC != m_hAttribDC && m_hDC != NULL) ::fn(m_hDC, arg); \
    return m_hAttribDC != NULL ? ::fn(m_hAttribDC, arg) : 0

COLORREF CDC::SetBkColor(COLORREF crColor) { ORV_DC_SET(SetBkColor, crColor); }
int CDC::SetBkMode(int nBkMode) { ORV_DC_SET(SetBkMode, nBkMode); }
COLORREF CDC::SetTextColor(COLORREF crColor) { ORV_DC_SET(SetTextColor, crColor); }
int CDC::SetROP2(int nDrawMode) { ORV_DC_SET(SetROP2, nDrawMode); }
int CDC::SetPolyFillMode(int nPolyFillMode) { ORV_DC_SET(SetPolyFillMode, nPolyFillMode); }
int CDC::SetStretchBltMode(int nStretchMode) { ORV_DC_SET(SetStretchBltMode, nStretchMode); }
UINT CDC::SetTextAlign(UINT nFlags) { ORV_DC_SET(SetTextAlign, nFlags); }
int CDC::SetMapMode(int nMapMode) { ORV_DC_SET(SetMapMode, nMapMode); }

#undef ORV_DC_SET

// The brush origin is read and set on the output handle alone, since it affects just how patterns
// line up when drawn.
CPoint CDC::GetBrushOrg() const
{
    POINT point;
    ::GetBrushOrgEx(m_hDC, &point);
    return point;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT point;
    ::SetBrushOrgEx(m_hDC, x, y, &point);
    return point;
}

CPoint CDC::GetViewportOrg() const
{
    POINT point;
    ::GetViewportOrgEx(m_hAttribDC, &point);
    return point;
}

// Both calls write to the same point, so the attribute handle's old origin wins. Without any
// handle the result stays 0,0. The window origin and MoveTo methods work the same way.
CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT point = { 0, 0 };
    if (m_hDC != m_hAttribDC && m_hDC != NULL)
        ::SetViewportOrgEx(m_hDC, x, y, &point);
    if (m_hAttribDC != NULL)
        ::SetViewportOrgEx(m_hAttribDC, x, y, &point);
    return point;
}

// Returns the origin before the move: from 10,10 an offset of 5,0 sets 15,10 and returns 10,10.
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT point = { 0, 0 };
    if (m_hDC != m_hAttribDC && m_hDC != NULL)
        ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &point);
    if (m_hAttribDC != NULL)
        ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    return point;
}

CPoint CDC::GetWindowOrg() const
{
    POINT point;
    ::GetWindowOrgEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT point = { 0, 0 };
    if (m_hDC != m_hAttribDC && m_hDC != NULL)
        ::SetWindowOrgEx(m_hDC, x, y, &point);
    if (m_hAttribDC != NULL)
        ::SetWindowOrgEx(m_hAttribDC, x, y, &point);
    return point;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT point = { 0, 0 };
    if (m_hDC != m_hAttribDC && m_hDC != NULL)
        ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &point);
    if (m_hAttribDC != NULL)
        ::OffsetWindowOrgEx(m_hAttribDC, nWidth, nHeight, &point);
    return point;
}

// Windows copies the region, so the caller keeps ownership; a NULL region handle removes the
// clipping. The result is the complexity of the attribute handle's clip region, or ERROR when no
// handle is set.
int CDC::SelectClipRgn(CRgn* pRgn)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC != NULL)
        nRetVal = ::SelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle());
    if (m_hAttribDC != NULL)
        nRetVal = ::SelectClipRgn(m_hAttribDC, (HRGN)pRgn->GetSafeHandle());
    return nRetVal;
}

// nMode says how the region is combined with the present clipping. A NULL region handle is
// accepted just with RGN_COPY, where it resets the clipping.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC != NULL)
        nRetVal = ::ExtSelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), nMode);
    if (m_hAttribDC != NULL)
        nRetVal = ::ExtSelectClipRgn(m_hAttribDC, (HRGN)pRgn->GetSafeHandle(), nMode);
    return nRetVal;
}

// The right and bottom edges are outside the excluded area. Here and in the next two methods the
// attribute handle is clipped as well, so its clip region keeps step with the output.
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC != NULL)
        nRetVal = ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != NULL)
        nRetVal = ::ExcludeClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC != NULL)
        nRetVal = ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
    if (m_hAttribDC != NULL)
        nRetVal = ::IntersectClipRect(m_hAttribDC, x1, y1, x2, y2);
    return nRetVal;
}

int CDC::OffsetClipRgn(int x, int y)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC && m_hDC != NULL)
        nRetVal = ::OffsetClipRgn(m_hDC, x, y);
    if (m_hAttribDC != NULL)
        nRetVal = ::OffsetClipRgn(m_hAttribDC, x, y);
    return nRetVal;
}

int CDC::ExcludeUpdateRgn(CWnd* pWnd)
{
    return ::ExcludeUpdateRgn(m_hDC, pWnd->GetSafeHwnd());
}

CPoint CDC::GetCurrentPosition() const
{
    POINT point;
    ::GetCurrentPositionEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT point = { 0, 0 };
    if (m_hDC != m_hAttribDC && m_hDC != NULL)
        ::MoveToEx(m_hDC, x, y, &point);
    if (m_hAttribDC != NULL)
        ::MoveToEx(m_hAttribDC, x, y, &point);
    return point;
}

// The line is drawn on the output handle, which moves just that handle's position. The attribute
// handle is moved separately because GetCurrentPosition reads from there.
BOOL CDC::LineTo(int x, int y)
{
    if (m_hAttribDC != NULL && m_hDC != m_hAttribDC)
        ::MoveToEx(m_hAttribDC, x, y, NULL);
    return ::LineTo(m_hDC, x, y);
}

// ---------------------------------------------------------------------------
// Filling and frames
// ---------------------------------------------------------------------------

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque text call with no text fills the rectangle with the background color, which avoids
    // creating a brush. The old color is put back so the caller's later text output is unaffected.
    COLORREF clrOld = ::SetBkColor(m_hDC, clr);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, NULL, 0, NULL);
    ::SetBkColor(m_hDC, clrOld);
}

// A width or height of -1 gives a strip just before x or y; Draw3dRect relies on this.
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT rect = { x, y, x + cx, y + cy };
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
        clrTopLeft, clrBottomRight);
}

// The top and left lines stop one pixel short, so the top right and bottom left corners get the
// second color. For x 10, y 10, size 20 by 10, the top line covers columns 10 to 28 and the left
// line rows 10 to 18. The right line fills column 29 and the bottom line row 19.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

// Frame of a rectangle: the area between it and the rectangle shrunk by size.
static HRGN CreateFrameRgn(LPCRECT lpRect, SIZE size)
{
    // A rectangle 0,0,100,50 with size 2,2 has the inner part 2,2,98,48. If the size is so large
    // that the inner part turns inside out, the intersection makes it empty and the frame becomes
    // the full rectangle. The caller deletes the returned region.
    RECT inner = *lpRect;
    ::InflateRect(&inner, -size.cx, -size.cy);
    ::IntersectRect(&inner, &inner, lpRect);
    HRGN hOutside = ::CreateRectRgnIndirect(lpRect);
    HRGN hInside = ::CreateRectRgnIndirect(&inner);
    HRGN hFrame = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(hFrame, hOutside, hInside, RGN_XOR);
    ::DeleteObject(hOutside);
    ::DeleteObject(hInside);
    return hFrame;
}

// Combines the brush with the screen by XOR, so doing the same again restores the pixels. The
// saved state brings back both the clipping and the brush. The fill covers the bounding box of the
// clip area, but the clipping keeps it to the region.
static void InvertRgnWithBrush(HDC hDC, HRGN hRgn, HBRUSH hBrush)
{
    int nSaved = ::SaveDC(hDC);
    // Clip to the frame without widening any clipping the caller set.
    ::ExtSelectClipRgn(hDC, hRgn, RGN_AND);
    RECT rect;
    ::GetClipBox(hDC, &rect);
    ::SelectObject(hDC, hBrush);
    ::PatBlt(hDC, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATINVERT);
    ::RestoreDC(hDC, nSaved);
}

// Moves a drag frame by undoing the last one and drawing the new one. Pass NULL for lpRectLast on
// the first call and NULL for lpRect on the final one to erase. The last rectangle, size and brush
// must equal those of the previous call, as the XOR does not cancel otherwise.
void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast,
    CBrush* pBrush, CBrush* pBrushLast)
{
    if (pBrush == NULL)
        pBrush = GetHalftoneBrush();
    if (pBrushLast == NULL)
        pBrushLast = pBrush;
    // An empty region stands for "no new frame", so the code below needs no separate erase case.
    HRGN hNew = lpRect != NULL ? CreateFrameRgn(lpRect, size) : ::CreateRectRgn(0, 0, 0, 0);
    if (lpRectLast != NULL)
    {
        HRGN hLast = CreateFrameRgn(lpRectLast, sizeLast);
        if (pBrush->m_hObject == pBrushLast->m_hObject)
        {
            // Same brush: only the difference of the two frames changes.
            HRGN hUpdate = ::CreateRectRgn(0, 0, 0, 0);
            ::CombineRgn(hUpdate, hLast, hNew, RGN_XOR);
            // Pixels in both frames are left out of the update region: they are inverted already
            // and would flicker if undone and redrawn.
            InvertRgnWithBrush(m_hDC, hUpdate, (HBRUSH)pBrush->m_hObject);
            ::DeleteObject(hUpdate);
        }
        else
        {
            // With different brushes the overlap does change, so the old frame is undone in full
            // with its own brush before the new one is drawn.
            InvertRgnWithBrush(m_hDC, hLast, (HBRUSH)pBrushLast->m_hObject);
            InvertRgnWithBrush(m_hDC, hNew, (HBRUSH)pBrush->m_hObject);
        }
        ::DeleteObject(hLast);
    }
    else
    {
        InvertRgnWithBrush(m_hDC, hNew, (HBRUSH)pBrush->m_hObject);
    }
    ::DeleteObject(hNew);
}

// The type flag is added here, so the caller passes just state flags. In this and the other
// versions the brush matters just with DSS_MONO.
BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawState(m_hDC, hBrush, NULL, (LPARAM)hBitmap, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, (HBITMAP)pBitmap->GetSafeHandle(), nFlags, (HBRUSH)pBrush->GetSafeHandle());
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawState(m_hDC, hBrush, NULL, (LPARAM)hIcon, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush)
{
    return DrawState(pt, size, hIcon, nFlags, (HBRUSH)pBrush->GetSafeHandle());
}

// A text length of 0 makes Windows measure the string itself, which must then end in a null.
BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen, HBRUSH hBrush)
{
    return ::DrawState(m_hDC, hBrush, NULL, (LPARAM)lpszText, (WPARAM)nTextLen, pt.x, pt.y, size.cx, size.cy,
        nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen, CBrush* pBrush)
{
    return DrawState(pt, size, lpszText, nFlags, bPrefixText, nTextLen, (HBRUSH)pBrush->GetSafeHandle());
}

// Pixels of the source that match clrTransparent are skipped. The image is stretched when the
// source and destination sizes differ.
BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
    int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(),
        xSrc, ySrc, nSrcWidth, nSrcHeight, clrTransparent);
}

// If the blend asks for per-pixel alpha, the source colors must already be multiplied by their
// alpha.
BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
    int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(),
        xSrc, ySrc, nSrcWidth, nSrcHeight, blend);
}

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    return ::TextOut(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

// With DT_CALCRECT nothing is drawn and the rectangle is changed to fit the text.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
}

// Measures with the font of the attribute handle; GetOutputTextExtent uses the output handle. The
// results can differ when the handles do, and both are 0,0 if the call fails.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = { 0, 0 };
    ::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = { 0, 0 };
    ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
    return size;
}

// ---------------------------------------------------------------------------
// Paint, client and window DCs
// ---------------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* pWnd)
{
    // For use while handling WM_PAINT. The window handle and the paint structure are kept because
    // EndPaint needs the same ones.
    m_hWnd = pWnd->m_hWnd;
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has already released the handle, so it is detached to keep the base destructor from
    // deleting it.
    Detach();
}

// A NULL window handle makes GetDC return a context for the whole screen.
CClientDC::CClientDC(CWnd* pWnd)
{
    m_hWnd = pWnd->GetSafeHwnd();
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    // Detaching first leaves the base destructor nothing to delete. The context is then released
    // with the window handle it was obtained for, or skipped if getting it failed.
    HDC hDC = Detach();
    if (hDC != NULL)
        ::ReleaseDC(m_hWnd, hDC);
}

// Covers the title bar, borders and other non-client parts too, with 0,0 at the top left corner of
// the window and not of the client area.
CWindowDC::CWindowDC(CWnd* pWnd)
{
    m_hWnd = pWnd->GetSafeHwnd();
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    HDC hDC = Detach();
    if (hDC != NULL)
        ::ReleaseDC(m_hWnd, hDC);
}
