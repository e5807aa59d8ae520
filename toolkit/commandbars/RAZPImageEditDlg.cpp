// The button image editor: paint area, tools, colours, preview, clipboard.
#include "RAZPImageEditDlg.h"

#include <afxole.h>
#include <afxpriv.h>

#include <algorithm>

#include "RAZPGlobalData.h"
#include "RAZPToolBarImages.h"

namespace {

const UINT kTemplateId = 16133;
const UINT kPaletteResId = 16138;
const UINT kPaletteHotResId = 16139;
const UINT kColorsId = 16516;
const UINT kPaletteFrameId = 16533;
const UINT kPreviewId = 16519;
const UINT kPaintAreaId = 16513;
const UINT kStrCantPaste = 16004;
const UINT kStrError = 16008;
const UINT kStrClipboard = 16010;
// Light grey stands for the button background: OnColor swaps it for the current button face
// colour, and OnPaste passes it as the transparent colour.
const COLORREF kLightGrey = RGB(192, 192, 192);

// Takes the text from the string table. If the string can't be loaded, the number is shown in its
// place, so 16004 gives "Error 16004" rather than an empty box.
void ShowMessage(UINT nID)
{
    CString str;
    if (!str.LoadString(nID))
        str.Format(_T("Error %u"), nID);
    AfxMessageBox(str, MB_OK);
}

}  // namespace

// Gives the size on screen of one image pixel. The 2 leaves room for a one-pixel frame on each
// side: a client area of 162 x 152 with a 16 x 15 image gives (160 / 16, 150 / 15), so cells of 10
// x 10. An image larger than the area still gets cells of 1, and an empty image gets 0, which the
// callers must not divide by.
CSize RAZPImageCellSize(CSize sizeClient, CSize sizeBitmap)
{
    if (sizeBitmap.cx <= 0 || sizeBitmap.cy <= 0)
        return CSize(0, 0);
    return CSize(std::max(1, (int)(sizeClient.cx - 2) / (int)sizeBitmap.cx),
                 std::max(1, (int)(sizeClient.cy - 2) / (int)sizeBitmap.cy));
}

// Turns a client point into an image pixel, taking off the one-pixel frame first. With cells of
// 10, x = 10 gives 9 / 10 = 0 and x = 11 gives 10 / 10 = 1. Points outside the image land on its
// nearest edge pixel, so the result is a valid pixel for any non-empty image.
CPoint RAZPImagePointToPixel(CPoint point, CSize sizeCell, CSize sizeBitmap)
{
    if (sizeCell.cx <= 0 || sizeCell.cy <= 0 || sizeBitmap.cx <= 0 || sizeBitmap.cy <= 0)
        return CPoint(0, 0);
    const int x = std::min(std::max(0, (int)(point.x - 1) / (int)sizeCell.cx), (int)sizeBitmap.cx - 1);
    const int y = std::min(std::max(0, (int)(point.y - 1) / (int)sizeCell.cy), (int)sizeBitmap.cy - 1);
    // A point left of or above the frame divides towards zero: clamp it too.
    return CPoint(point.x < 1 ? 0 : x, point.y < 1 ? 0 : y);
}

IMPLEMENT_SERIAL(CImageEditorPaletteBar, CRAZPToolBar, 1)

// ---------------------------------------------------------------------------
// CImagePaintArea
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CImagePaintArea, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CImagePaintArea::CImagePaintArea(CRAZPImageEditDlg* pDlg)
    : m_rectPreview(0, 0, 0, 0), m_rgbColor(RGB(0, 0, 0)), m_nBitmapWidth(0), m_nBitmapHeight(0),
      m_pBitmap(NULL), m_Mode(RAZP_TOOL_PEN), m_hcurPen(NULL), m_hcurFill(NULL), m_hcurLine(NULL),
      m_hcurRect(NULL), m_hcurEllipse(NULL), m_hcurColor(NULL), m_sizeCell(0, 0), m_pParentDlg(pDlg),
      m_rectDraw(0, 0, 0, 0), m_bTracking(FALSE), m_hOldBitmap(NULL)
{
    // SetBitmap selects the edited bitmap into this DC and leaves it there, so the DC is the image
    // as far as drawing, picking, preview, copy and paste are concerned.
    m_memDC.CreateCompatibleDC(NULL);
    m_penDraw.CreatePen(PS_SOLID, 1, m_rgbColor);
}

CImagePaintArea::~CImagePaintArea()
{
    // A bitmap can't be deleted while a DC holds it, so the DC's first bitmap goes back in before
    // the DC ends.
    if (m_hOldBitmap != NULL)
        ::SelectObject(m_memDC.GetSafeHdc(), m_hOldBitmap);
    for (HCURSOR h : { m_hcurPen, m_hcurFill, m_hcurLine, m_hcurRect, m_hcurEllipse, m_hcurColor })
        if (h != NULL)
            ::DestroyCursor(h);
}

// Runs when DDX_Control attaches the dialog's control to this object, which comes before the
// dialog calls SetBitmap.
void CImagePaintArea::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    HINSTANCE hInst = AfxGetResourceHandle();
    m_hcurPen = ::LoadCursor(hInst, MAKEINTRESOURCE(16144));
    m_hcurFill = ::LoadCursor(hInst, MAKEINTRESOURCE(16142));
    m_hcurLine = ::LoadCursor(hInst, MAKEINTRESOURCE(16143));
    m_hcurRect = ::LoadCursor(hInst, MAKEINTRESOURCE(16140));
    m_hcurEllipse = ::LoadCursor(hInst, MAKEINTRESOURCE(16141));
    m_hcurColor = ::LoadCursor(hInst, MAKEINTRESOURCE(16145));
}

// Makes the bitmap the one being edited, or leaves the area empty for NULL. The bitmap is not
// copied: it must outlive its stay in m_memDC. The window should exist by now, since the cell size
// is worked out here from the client area and not again later.
void CImagePaintArea::SetBitmap(CBitmap* pBitmap)
{
    // The previous bitmap must leave the DC first, otherwise m_hOldBitmap would be overwritten
    // with it and the DC's first bitmap would be lost.
    if (m_hOldBitmap != NULL)
    {
        ::SelectObject(m_memDC.GetSafeHdc(), m_hOldBitmap);
        m_hOldBitmap = NULL;
    }
    m_pBitmap = pBitmap;
    if (pBitmap == NULL || pBitmap->GetSafeHandle() == NULL)
    {
        // A bitmap object without a handle counts as no bitmap. The other methods test only
        // m_pBitmap, so it has to be NULL whenever m_memDC holds no image.
        m_pBitmap = NULL;
        m_nBitmapWidth = m_nBitmapHeight = 0;
        m_sizeCell = CSize(0, 0);
        return;
    }
    BITMAP bm = {};
    pBitmap->GetBitmap(&bm);
    m_nBitmapWidth = bm.bmWidth;
    m_nBitmapHeight = bm.bmHeight;
    CRect rectClient(0, 0, 0, 0);
    if (GetSafeHwnd() != NULL)
        GetClientRect(rectClient);
    // Without a window the client rectangle stays empty and the cells come out as 1 x 1.
    m_sizeCell = RAZPImageCellSize(rectClient.Size(), CSize(m_nBitmapWidth, m_nBitmapHeight));
    if (m_nBitmapWidth > 0 && m_nBitmapHeight > 0)
        m_hOldBitmap = ::SelectObject(m_memDC.GetSafeHdc(), pBitmap->GetSafeHandle());
    else
        m_pBitmap = NULL;  // nothing to edit

    m_penStretch.DeleteObject();
    // The tracking outline is as thick as the smaller side of a cell, so it looks like the pixels
    // it will set. OnMouseMove draws it with R2_NOT, which inverts the screen and ignores the
    // pen's colour.
    m_penStretch.CreatePen(PS_SOLID, std::max(1, (int)std::min(m_sizeCell.cx, m_sizeCell.cy)),
                           g_razpGlobalData.clrBtnText);
}

void CImagePaintArea::SetColor(COLORREF color)
{
    m_rgbColor = color;
    // The old pen has to go before CreatePen, as the object can hold one handle only. It is free
    // to be deleted because OnLButtonUp takes it out of the DC after each shape.
    m_penDraw.DeleteObject();
    m_penDraw.CreatePen(PS_SOLID, 1, color);
}

// The part of the client area covered by cells, starting inside the frame. A 16 x 15 image with
// cells of 10 gives (1, 1, 161, 151). Whatever the division left over at the right and bottom lies
// outside, and presses there are ignored.
CRect CImagePaintArea::GetDrawArea() const
{
    return CRect(1, 1, 1 + m_sizeCell.cx * m_nBitmapWidth, 1 + m_sizeCell.cy * m_nBitmapHeight);
}

// Gives the centre of a pixel's cell in client coordinates. With cells of 10, pixel 2 covers 21 to
// 30 and its centre is 2 * 10 + 1 + 5 = 26.
CPoint CImagePaintArea::PixelToOutline(CPoint pt) const
{
    return CPoint(pt.x * m_sizeCell.cx + 1 + m_sizeCell.cx / 2, pt.y * m_sizeCell.cy + 1 + m_sizeCell.cy / 2);
}

// The preview is painted by the dialog's OnPaint, so m_rectPreview is in the parent's coordinates,
// and it is the parent that gets invalidated. Until the dialog has set the rectangle, nothing
// happens.
void CImagePaintArea::InvalidatePreview()
{
    CWnd* pParent = GetParent();
    if (pParent != NULL && !m_rectPreview.IsRectEmpty())
        pParent->InvalidateRect(m_rectPreview);
}

// Repaints everything from m_memDC, so invalidating the control is enough to show any change to
// the image, and it also wipes out a tracking outline left on the screen.
void CImagePaintArea::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect = lpDIS->rcItem;
    pDC->FillRect(rect, &g_razpGlobalData.brBtnFace);
    if (m_pBitmap == NULL)
        return;

    const CRect rectDraw = GetDrawArea();
    CRect rectFrame = rectDraw;
    rectFrame.InflateRect(1, 1);
    pDC->Draw3dRect(rectFrame, g_razpGlobalData.clrBtnDkShadow, g_razpGlobalData.clrBtnHighlight);

    CPen penGrid(PS_SOLID, 1, g_razpGlobalData.clrBtnShadow);
    CPen* pOldPen = pDC->SelectObject(&penGrid);
    // Lines run along the left edge of each cell and the last right edge is left to the frame: for
    // 16 cells of 10 they stand at 1, 11 and so on up to 151.
    for (int x = rectDraw.left; x <= rectDraw.right - m_sizeCell.cx; x += m_sizeCell.cx)
    {
        pDC->MoveTo(x, rectDraw.top);
        pDC->LineTo(x, rectDraw.bottom);
    }
    for (int y = rectDraw.top; y <= rectDraw.bottom - m_sizeCell.cy; y += m_sizeCell.cy)
    {
        pDC->MoveTo(rectDraw.left, y);
        pDC->LineTo(rectDraw.right, y);
    }
    pDC->SelectObject(pOldPen);

    for (int y = 0; y < m_nBitmapHeight; y++)
    {
        for (int x = 0; x < m_nBitmapWidth; x++)
        {
            const COLORREF clr = m_memDC.GetPixel(x, y);
            if (clr == CLR_INVALID)
                continue;
            CRect rectCell(CPoint(rectDraw.left + x * m_sizeCell.cx, rectDraw.top + y * m_sizeCell.cy), m_sizeCell);
            // The grid line takes the cell's left column and top row, so the colour starts one
            // pixel further in. Cells of 1 or 2 are filled whole, because shrinking them would
            // leave little or nothing to see.
            if (m_sizeCell.cx > 2 && m_sizeCell.cy > 2)
                rectCell.DeflateRect(1, 1, 0, 0);
            // DrawPixel stores colours through MapToSysColor, so they are mapped back here for
            // showing.
            pDC->FillSolidRect(rectCell, CRAZPToolBarImages::MapFromSysColor(clr, FALSE));
        }
    }
}

// Sets one image pixel and paints its cell straight onto the window, which saves a full repaint
// for each mouse move. The cell is computed as in DrawItem, so a later repaint puts it in the same
// place. A point outside the image sets the nearest edge pixel.
void CImagePaintArea::DrawPixel(CPoint point)
{
    if (m_pBitmap == NULL)
        return;
    const CPoint pt = RAZPImagePointToPixel(point, m_sizeCell, CSize(m_nBitmapWidth, m_nBitmapHeight));
    CRect rectCell(CPoint(1 + pt.x * m_sizeCell.cx, 1 + pt.y * m_sizeCell.cy), m_sizeCell);
    if (m_sizeCell.cx > 2 && m_sizeCell.cy > 2)
        rectCell.DeflateRect(1, 1, 0, 0);
    CClientDC dc(this);
    dc.FillSolidRect(rectCell, m_rgbColor);
    m_memDC.SetPixel(pt.x, pt.y, CRAZPToolBarImages::MapToSysColor(m_rgbColor, TRUE));
    InvalidatePreview();
}

// Draws the outline of a drag on the screen through the cell centres; the image itself is not
// touched. The corners are image pixels, the start at top left and the current end at bottom
// right, and they may be in reverse order.
void CImagePaintArea::DrawShape(CDC* pDC, const CRect& rectPixels)
{
    // A drag that has not left its first pixel has no outline. OnMouseMove relies on this: its
    // first erasing call then draws nothing, as nothing is on the screen yet.
    if (rectPixels.TopLeft() == rectPixels.BottomRight())
        return;
    const CPoint ptFrom = PixelToOutline(rectPixels.TopLeft());
    const CPoint ptTo = PixelToOutline(rectPixels.BottomRight());
    switch (m_Mode)
    {
    case RAZP_TOOL_LINE:
        pDC->MoveTo(ptFrom);
        pDC->LineTo(ptTo);
        break;
    case RAZP_TOOL_RECT:
        pDC->Rectangle(CRect(ptFrom, ptTo));
        break;
    case RAZP_TOOL_ELLIPSE:
        pDC->Ellipse(CRect(ptFrom, ptTo));
        break;
    }
}

// The second press of a double click is a press of its own: it paints, or
// starts its own shape.
void CImagePaintArea::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    OnLButtonDown(nFlags, point);
}

// Starts a stroke or a shape. The fill and pick tools do nothing here except take the capture:
// they act on release.
void CImagePaintArea::OnLButtonDown(UINT, CPoint point)
{
    // Cleared before the test, so that a press outside the drawing area can't continue an earlier
    // drag.
    m_bTracking = FALSE;
    if (m_pBitmap == NULL || !GetDrawArea().PtInRect(point))
        return;
    m_bTracking = TRUE;
    const CPoint pt = RAZPImagePointToPixel(point, m_sizeCell, CSize(m_nBitmapWidth, m_nBitmapHeight));
    switch (m_Mode)
    {
    case RAZP_TOOL_PEN:
        DrawPixel(point);
        break;
    case RAZP_TOOL_LINE:
    case RAZP_TOOL_RECT:
    case RAZP_TOOL_ELLIPSE:
        // Both corners start at the pressed pixel. The top left one stays as the anchor and
        // OnMouseMove moves the other. These are image pixels, not client coordinates.
        m_rectDraw = CRect(pt, pt);
        break;
    }
    // With the capture, moves and the release still arrive when the mouse leaves the control.
    SetCapture();
}

void CImagePaintArea::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_LBUTTON) || !m_bTracking || m_pBitmap == NULL)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The captured mouse can be outside the control. The right and bottom edges of a rectangle are
    // not part of it, hence the 1 taken off.
    point.x = std::min(std::max(point.x, rectClient.left), rectClient.right - 1);
    point.y = std::min(std::max(point.y, rectClient.top), rectClient.bottom - 1);

    switch (m_Mode)
    {
    case RAZP_TOOL_PEN:
        DrawPixel(point);
        break;
    case RAZP_TOOL_LINE:
    case RAZP_TOOL_RECT:
    case RAZP_TOOL_ELLIPSE:
    {
        CClientDC dc(this);
        CRgn rgn;
        // The outline pen can be as wide as a cell, so drawing is clipped to keep it off the
        // frame.
        rgn.CreateRectRgnIndirect(GetDrawArea());
        dc.SelectClipRgn(&rgn);
        CPen* pOldPen = dc.SelectObject(&m_penStretch);
        CBrush* pOldBrush = (CBrush*)dc.SelectStockObject(NULL_BRUSH);
        // Inverting twice restores the screen, so drawing the same outline again removes it. This
        // is why the old rectangle must be drawn before m_rectDraw changes, and with the same pen,
        // clipping and brush as before.
        const int nOldRop = dc.SetROP2(R2_NOT);
        DrawShape(&dc, m_rectDraw);
        const CPoint pt = RAZPImagePointToPixel(point, m_sizeCell, CSize(m_nBitmapWidth, m_nBitmapHeight));
        m_rectDraw.right = pt.x;
        m_rectDraw.bottom = pt.y;
        DrawShape(&dc, m_rectDraw);
        dc.SetROP2(nOldRop);
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOldPen);
        break;
    }
    }
}

// Finishes the press by applying the tool to the image in m_memDC. Line, rectangle and ellipse
// take their corners from m_rectDraw as the last move left it, while pen, fill and pick use the
// release point.
void CImagePaintArea::OnLButtonUp(UINT, CPoint point)
{
    if (GetCapture() == this)
        ReleaseCapture();
    // Only a press that started inside the drawing area draws.
    if (!m_bTracking || m_pBitmap == NULL)
    {
        m_bTracking = FALSE;
        m_rectDraw.SetRectEmpty();
        return;
    }
    m_bTracking = FALSE;

    // Rectangle and Ellipse leave out the right and bottom edges, so the larger coordinate grows
    // by one in a copy. A drag from 2 to 5 becomes 2 to 6. A drag from 5 back to 2 becomes 6 to 2,
    // which NormalizeRect later turns into 2 to 6. Both cover pixels 2 to 5.
    CRect rectDraw = m_rectDraw;
    if (m_Mode == RAZP_TOOL_RECT || m_Mode == RAZP_TOOL_ELLIPSE)
    {
        if (rectDraw.left != rectDraw.right)
        {
            if (rectDraw.left > rectDraw.right)
                rectDraw.left++;
            else
                rectDraw.right++;
        }
        if (rectDraw.top != rectDraw.bottom)
        {
            if (rectDraw.top > rectDraw.bottom)
                rectDraw.top++;
            else
                rectDraw.bottom++;
        }
    }

    BOOL bShapeDrawn = FALSE;
    const CPoint pt = RAZPImagePointToPixel(point, m_sizeCell, CSize(m_nBitmapWidth, m_nBitmapHeight));
    // Tested on m_rectDraw, not on the widened copy. A click without a drag sets one pixel with
    // any of the three shape tools.
    const BOOL bSinglePoint = m_rectDraw.TopLeft() == m_rectDraw.BottomRight();
    switch (m_Mode)
    {
    case RAZP_TOOL_PEN:
        DrawPixel(point);
        break;
    case RAZP_TOOL_FILL:
    {
        // The fill spreads from the clicked pixel over the connected area of that pixel's colour,
        // and stops at any other colour.
        CBrush br(CRAZPToolBarImages::MapToSysColor(m_rgbColor, TRUE));
        CBrush* pOldBrush = m_memDC.SelectObject(&br);
        ::ExtFloodFill(m_memDC.GetSafeHdc(), pt.x, pt.y, m_memDC.GetPixel(pt.x, pt.y), FLOODFILLSURFACE);
        m_memDC.SelectObject(pOldBrush);
        Invalidate();
        UpdateWindow();
        InvalidatePreview();
        break;
    }
    case RAZP_TOOL_LINE:
        if (bSinglePoint)
            DrawPixel(point);
        else
        {
            CPen* pOldPen = m_memDC.SelectObject(&m_penDraw);
            m_memDC.MoveTo(m_rectDraw.TopLeft());
            m_memDC.LineTo(m_rectDraw.BottomRight());
            m_memDC.SelectObject(pOldPen);
            // LineTo leaves the end pixel out.
            DrawPixel(point);
            bShapeDrawn = TRUE;
        }
        break;
    case RAZP_TOOL_RECT:
    case RAZP_TOOL_ELLIPSE:
        if (bSinglePoint)
            DrawPixel(point);
        else
        {
            rectDraw.NormalizeRect();
            CPen* pOldPen = m_memDC.SelectObject(&m_penDraw);
            // The empty brush keeps the pixels inside the outline as they were.
            CBrush* pOldBrush = (CBrush*)m_memDC.SelectStockObject(NULL_BRUSH);
            if (m_Mode == RAZP_TOOL_RECT)
                m_memDC.Rectangle(rectDraw);
            else
                m_memDC.Ellipse(rectDraw);
            m_memDC.SelectObject(pOldBrush);
            m_memDC.SelectObject(pOldPen);
            bShapeDrawn = TRUE;
        }
        break;
    case RAZP_TOOL_PICK:
        // OnPickColor switches m_Mode to the pen while this switch is still running, which does no
        // harm because nothing below reads m_Mode.
        if (m_pParentDlg != NULL)
            m_pParentDlg->OnPickColor(m_memDC.GetPixel(pt.x, pt.y));
        break;
    }

    // Shapes went into m_memDC alone. The full repaint shows them and removes the inverted
    // outline.
    if (bShapeDrawn)
    {
        Invalidate();
        UpdateWindow();
        InvalidatePreview();
    }
    m_rectDraw.SetRectEmpty();
}

// When the system cancels the drag, tracking ends too, so a later button release draws nothing and
// the image stays as it was.
void CImagePaintArea::OnCancelMode()
{
    CButton::OnCancelMode();
    m_bTracking = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
}

BOOL CImagePaintArea::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    // present state: the cursor's shape is for where the cursor is now (the
    // system asks before the mouse message it handles is the current one).
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const CRect rectCells(0, 0, m_sizeCell.cx * m_nBitmapWidth, m_sizeCell.cy * m_nBitmapHeight);
    if (m_pBitmap != NULL && rectCells.PtInRect(point))
    {
        HCURSOR hCursor = NULL;
        switch (m_Mode)
        {
        case RAZP_TOOL_PEN: hCursor = m_hcurPen; break;
        case RAZP_TOOL_FILL: hCursor = m_hcurFill; break;
        case RAZP_TOOL_LINE: hCursor = m_hcurLine; break;
        case RAZP_TOOL_RECT: hCursor = m_hcurRect; break;
        case RAZP_TOOL_ELLIPSE: hCursor = m_hcurEllipse; break;
        case RAZP_TOOL_PICK: hCursor = m_hcurColor; break;
        }
        // If the tool's cursor could not be loaded, the button's own handling chooses one.
        if (hCursor != NULL)
        {
            ::SetCursor(hCursor);
            return TRUE;
        }
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

// ---------------------------------------------------------------------------
// CRAZPImageEditDlg
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPImageEditDlg, CRAZPDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_COMMAND(16516, OnColor)
    ON_COMMAND(16901, OnToolFill)
    ON_COMMAND(16902, OnToolPen)
    ON_COMMAND(16903, OnToolPick)
    ON_COMMAND(16904, OnToolLine)
    ON_COMMAND(16905, OnToolRect)
    ON_COMMAND(16906, OnToolEllipse)
    ON_UPDATE_COMMAND_UI(16901, OnUpdateToolFill)
    ON_UPDATE_COMMAND_UI(16902, OnUpdateToolPen)
    ON_UPDATE_COMMAND_UI(16903, OnUpdateToolPick)
    ON_UPDATE_COMMAND_UI(16904, OnUpdateToolLine)
    ON_UPDATE_COMMAND_UI(16905, OnUpdateToolRect)
    ON_UPDATE_COMMAND_UI(16906, OnUpdateToolEllipse)
    ON_COMMAND(16907, OnCopy)
    ON_COMMAND(16908, OnPaste)
    ON_UPDATE_COMMAND_UI(16908, OnUpdatePaste)
    ON_COMMAND(16909, OnClear)
END_MESSAGE_MAP()

CRAZPImageEditDlg::CRAZPImageEditDlg(CBitmap* pBitmap, CWnd* pParent, int nBitsPixel)
    : CRAZPDialog(kTemplateId, pParent), m_wndLargeDrawArea(this), m_pBitmap(pBitmap),
      m_nBitmapWidth(0), m_nBitmapHeight(0), m_nBitsPixel(nBitsPixel), m_rectPreviewFrame(0, 0, 0, 0),
      m_rectPreviewImage(0, 0, 0, 0)
{
    if (pBitmap != NULL && pBitmap->GetSafeHandle() != NULL)
    {
        BITMAP bm = {};
        pBitmap->GetBitmap(&bm);
        m_nBitmapWidth = bm.bmWidth;
        m_nBitmapHeight = bm.bmHeight;
        // A depth of -1 means the caller gave none, so the bitmap's own is used. OnInitDialog
        // picks the colour set by it.
        if (m_nBitsPixel == -1)
            m_nBitsPixel = bm.bmBitsPixel;
    }
}

CRAZPImageEditDlg::~CRAZPImageEditDlg() {}

// The first three controls are placeholders whose positions OnInitDialog reads before hiding them.
// The fourth becomes the working paint area.
void CRAZPImageEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CRAZPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kColorsId, m_wndColorPickerLocation);
    DDX_Control(pDX, kPaletteFrameId, m_wndPaletteBarLocation);
    DDX_Control(pDX, kPreviewId, m_wndPreview);
    DDX_Control(pDX, kPaintAreaId, m_wndLargeDrawArea);
}

// Builds the dialog in a fixed order: attach the controls, copy the image, hand the copy to the
// paint area, then place the palette, colours and preview over their placeholders.
BOOL CRAZPImageEditDlg::OnInitDialog()
{
    // The base class comes first because its data exchange attaches the controls measured below.
    CRAZPDialog::OnInitDialog();
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != NULL && pMainWnd->GetSafeHwnd() != NULL && (pMainWnd->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    // The editor works on a copy: Cancel leaves the caller's bitmap as it was.
    if (m_pBitmap != NULL && m_nBitmapWidth > 0 && m_nBitmapHeight > 0)
    {
        CClientDC dcScreen(NULL);
        CDC dcSrc;
        dcSrc.CreateCompatibleDC(&dcScreen);
        if (m_bmpWork.CreateCompatibleBitmap(&dcScreen, m_nBitmapWidth, m_nBitmapHeight))
        {
            CDC dcDst;
            dcDst.CreateCompatibleDC(&dcScreen);
            CBitmap* pOldSrc = dcSrc.SelectObject(m_pBitmap);
            CBitmap* pOldDst = dcDst.SelectObject(&m_bmpWork);
            dcDst.BitBlt(0, 0, m_nBitmapWidth, m_nBitmapHeight, &dcSrc, 0, 0, SRCCOPY);
            // A bitmap can be in only one DC at a time. The working copy has to be free here, as
            // SetBitmap selects it into the paint area's DC.
            dcDst.SelectObject(pOldDst);
            dcSrc.SelectObject(pOldSrc);
        }
    }
    // If the copy could not be made, the paint area gets no bitmap. Drawing, copy, paste and clear
    // then do nothing, and OnOK leaves the caller's bitmap alone.
    m_wndLargeDrawArea.SetBitmap(m_bmpWork.GetSafeHandle() != NULL ? &m_bmpWork : NULL);

    // Tool palette: two rows of three.
    CRect rectPalette;
    // The placeholder's client rectangle is converted to the dialog's coordinates, in which the
    // bar is placed. The colours and the preview are handled the same way.
    m_wndPaletteBarLocation.GetClientRect(rectPalette);
    m_wndPaletteBarLocation.MapWindowPoints(this, rectPalette);
    rectPalette.DeflateRect(2, 2);
    m_wndPaletteBar.EnableLargeIcons(FALSE);
    m_wndPaletteBar.Create(this, 0x50402808, AFX_IDW_TOOLBAR);
    m_wndPaletteBar.LoadToolBar(kPaletteResId, 0, 0, TRUE, 0, 0,
                                g_razpGlobalData.CanDrawAlphaGlyphs() ? kPaletteHotResId : 0);
    m_wndPaletteBar.SetBarStyle(m_wndPaletteBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    m_wndPaletteBar.SetBarStyle(m_wndPaletteBar.GetBarStyle() & 0xFFBFF0FF);
    m_wndPaletteBar.SetBorders(10, 5, 10, 5);
    m_wndPaletteBar.WrapToolBar(m_wndPaletteBar.GetButtonSize().cx * 3, 0x7FFF);
    m_wndPaletteBar.MoveWindow(rectPalette);
    m_wndPaletteBar.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The dialog owns the bar, so the tool commands arrive in its message map.
    m_wndPaletteBar.SetOwner(this);
    m_wndPaletteBar.m_bRouteCommandsViaFrame = FALSE;

    // Colours.
    CRect rectColors;
    m_wndColorPickerLocation.GetClientRect(rectColors);
    m_wndColorPickerLocation.MapWindowPoints(this, rectColors);
    rectColors.DeflateRect(2, 2);
    m_wndColorBar.SetInternal(TRUE);
    int nColumns = 0;
    CPalette palette;
    // The image's own depth decides: a 16-colour image gets the 16 system colours.
    if (m_nBitsPixel > 8)
    {
        m_wndColorBar.EnableOtherButton(_T("Other"), TRUE, TRUE);
        m_wndColorBar.SetVertMargin(1);
        m_wndColorBar.SetHorzMargin(1);
        nColumns = 5;
    }
    else
    {
        // LOGPALETTE has room for a single entry, so the array behind it provides the space for
        // the other colours written through palPalEntry.
        struct
        {
            LOGPALETTE lp;
            PALETTEENTRY entries[16];
        } pal;
        pal.lp.palVersion = 0x300;
        pal.lp.palNumEntries = 16;
        PALETTEENTRY sys[20];
        ::GetPaletteEntries((HPALETTE)::GetStockObject(DEFAULT_PALETTE), 0, 20, sys);
        PALETTEENTRY* pDst = pal.lp.palPalEntry;
        // The default palette has 20 entries, with the 16 wanted colours at its two ends: 0 to 7
        // keep their places, and 12 to 19 move down to 8 to 15.
        for (int i = 0; i < 8; i++)
            pDst[i] = sys[i];
        for (int i = 12; i < 20; i++)
            pDst[i - 4] = sys[i];
        palette.CreatePalette(&pal.lp);
        nColumns = 4;
    }
    // The bar takes over the placeholder's ID, which is the one the message map ties to OnColor.
    // With more than 8 bits per pixel no palette was made and NULL is passed.
    m_wndColorBar.CreateControl(this, rectColors, kColorsId, nColumns,
                                palette.GetSafeHandle() != NULL ? &palette : NULL);
    // The bar copied the colours: the palette is no longer needed.
    palette.DeleteObject();
    // Black is also the paint area's starting colour, so the two agree before the first choice.
    m_wndColorBar.SetColor(RGB(0, 0, 0));

    // Preview.
    CRect rectPreview;
    m_wndPreview.GetClientRect(rectPreview);
    m_wndPreview.MapWindowPoints(this, rectPreview);
    // Centres the image at its real size: in a preview 50 wide, an image of 16 starts (50 - 16) /
    // 2 = 17 from the left.
    m_rectPreviewImage = CRect(CPoint(rectPreview.left + (rectPreview.Width() - m_nBitmapWidth) / 2,
                                      rectPreview.top + (rectPreview.Height() - m_nBitmapHeight) / 2),
                               CSize(m_nBitmapWidth, m_nBitmapHeight));
    m_rectPreviewFrame = m_rectPreviewImage;
    m_rectPreviewFrame.InflateRect(4, 4);
    m_wndLargeDrawArea.SetPreviewRect(m_rectPreviewImage);
    m_wndLargeDrawArea.ModifyStyle(WS_TABSTOP, 0);

    // The placeholders only give places: they would paint over the bars and
    // the preview.
    m_wndColorPickerLocation.ShowWindow(SW_HIDE);
    m_wndPaletteBarLocation.ShowWindow(SW_HIDE);
    m_wndPreview.ShowWindow(SW_HIDE);
    return TRUE;
}

// The working copy is still selected in the paint area's DC, so it is copied from there.
void CRAZPImageEditDlg::OnOK()
{
    // The edited copy goes back into the caller's bitmap.
    if (m_pBitmap != NULL && m_bmpWork.GetSafeHandle() != NULL)
    {
        CClientDC dcScreen(NULL);
        CDC dcDst;
        dcDst.CreateCompatibleDC(&dcScreen);
        CBitmap* pOld = dcDst.SelectObject(m_pBitmap);
        // Selecting fails if the caller's bitmap is held by another DC. The edits are then not
        // copied back, but the dialog still closes.
        if (pOld != NULL)
        {
            dcDst.BitBlt(0, 0, m_nBitmapWidth, m_nBitmapHeight, &m_wndLargeDrawArea.GetImageDC(), 0, 0, SRCCOPY);
            dcDst.SelectObject(pOld);
        }
    }
    CRAZPDialog::OnOK();
}

// Changes the tool and updates the buttons at once, so the pressed one is right without waiting
// for the next idle time. The paint area reads m_Mode on each mouse message.
void CRAZPImageEditDlg::SetTool(int nTool)
{
    m_wndLargeDrawArea.m_Mode = nTool;
    m_wndPaletteBar.OnUpdateCmdUI((CFrameWnd*)this, TRUE);
}

// Shows the image at its real size straight from the paint area's DC. InvalidatePreview, OnClear
// and OnPaste invalidate this rectangle after changing the image.
void CRAZPImageEditDlg::OnPaint()
{
    CPaintDC dc(this);
    dc.FillRect(m_rectPreviewImage, &g_razpGlobalData.brBtnFace);
    if (m_wndLargeDrawArea.m_pBitmap != NULL)
        dc.BitBlt(m_rectPreviewImage.left, m_rectPreviewImage.top, m_nBitmapWidth, m_nBitmapHeight,
                  &m_wndLargeDrawArea.GetImageDC(), 0, 0, SRCCOPY);
    dc.Draw3dRect(m_rectPreviewFrame, g_razpGlobalData.clrBtnHighlight, g_razpGlobalData.clrBtnShadow);
}

// A modal dialog's message loop sends this when it is idle; it keeps the tool and paste buttons up
// to date. Returning 0 ends the idle calls until new messages come.
LRESULT CRAZPImageEditDlg::OnKickIdle(WPARAM, LPARAM)
{
    if (m_wndPaletteBar.GetSafeHwnd() != NULL)
        m_wndPaletteBar.OnUpdateCmdUI((CFrameWnd*)this, TRUE);
    return 0;
}

// Choosing RGB(192, 192, 192) paints with the current button face colour, so such pixels match the
// button.
void CRAZPImageEditDlg::OnColor()
{
    COLORREF color = m_wndColorBar.GetColor();
    if (color == kLightGrey)
        color = g_razpGlobalData.clrBtnFace;
    m_wndLargeDrawArea.SetColor(color);
}

// Called by the paint area's pick tool. The colour goes to the bar and the paint area alike, and
// the pen comes back so that the next press paints.
BOOL CRAZPImageEditDlg::OnPickColor(COLORREF color)
{
    m_wndColorBar.SetColor(color);
    m_wndLargeDrawArea.SetColor(color);
    SetTool(RAZP_TOOL_PEN);
    return TRUE;
}

// Fills the working copy only, so Cancel still brings the old image back.
void CRAZPImageEditDlg::OnClear()
{
    if (m_wndLargeDrawArea.m_pBitmap == NULL)
        return;
    CRect rect(0, 0, m_nBitmapWidth, m_nBitmapHeight);
    m_wndLargeDrawArea.GetImageDC().FillRect(rect, &g_razpGlobalData.brBtnFace);
    InvalidateRect(m_rectPreviewImage);
    m_wndLargeDrawArea.Invalidate();
}

// Puts a separate copy on the clipboard, since the clipboard takes ownership of what it gets while
// the working bitmap stays selected in the paint area's DC.
void CRAZPImageEditDlg::OnCopy()
{
    if (m_wndLargeDrawArea.m_pBitmap == NULL)
        return;
    try
    {
        CClientDC dcScreen(NULL);
        CBitmap bmpCopy;
        BOOL bOK = bmpCopy.CreateCompatibleBitmap(&dcScreen, m_nBitmapWidth, m_nBitmapHeight);
        if (bOK)
        {
            CDC dcCopy;
            dcCopy.CreateCompatibleDC(&dcScreen);
            CBitmap* pOld = dcCopy.SelectObject(&bmpCopy);
            dcCopy.BitBlt(0, 0, m_nBitmapWidth, m_nBitmapHeight, &m_wndLargeDrawArea.GetImageDC(), 0, 0, SRCCOPY);
            // The copy must be out of its DC before it is handed over.
            dcCopy.SelectObject(pOld);
        }
        // Kept apart from bOK, so that the clipboard is closed even when a step after opening it
        // fails, and is not closed when opening failed.
        BOOL bOpened = FALSE;
        if (bOK)
            bOK = bOpened = OpenClipboard();
        if (bOK)
            bOK = ::EmptyClipboard();
        if (bOK)
        {
            // The clipboard owns the bitmap from here; a refused one stays ours
            // and goes with bmpCopy.
            if (::SetClipboardData(CF_BITMAP, bmpCopy.GetSafeHandle()) != NULL)
                bmpCopy.Detach();
            else
                bOK = FALSE;
        }
        if (bOpened)
            ::CloseClipboard();
        if (!bOK)
            ShowMessage(kStrClipboard);
    }
    catch (CException* e)
    {
        // MFC throws exceptions as pointers, for instance when no DC can be had, and the handler
        // has to delete them.
        e->Delete();
        ShowMessage(kStrError);
    }
}

void CRAZPImageEditDlg::OnUpdatePaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_BITMAP));
}

// Replaces the whole image with the clipboard's bitmap. It is not scaled: a smaller one is centred
// and a larger one is cut to its top left part.
void CRAZPImageEditDlg::OnPaste()
{
    if (m_wndLargeDrawArea.m_pBitmap == NULL)
        return;
    COleDataObject data;
    STGMEDIUM stg;
    // Zeroing sets tymed to TYMED_NULL, which tells the failure branch whether GetData delivered
    // anything to release.
    memset(&stg, 0, sizeof(stg));
    FORMATETC fe = { CF_BITMAP, NULL, DVASPECT_CONTENT, -1, TYMED_GDI };
    if (!data.AttachClipboard() || !data.IsDataAvailable(CF_BITMAP, &fe) || !data.GetData(CF_BITMAP, &stg, &fe) ||
        stg.tymed != TYMED_GDI || stg.hBitmap == NULL)
    {
        if (stg.tymed != TYMED_NULL)
            ::ReleaseStgMedium(&stg);
        ShowMessage(kStrCantPaste);
        return;
    }

    CDC& dcImage = m_wndLargeDrawArea.GetImageDC();
    // The background is laid first, as it shows around a smaller bitmap and through the
    // transparent pixels.
    dcImage.FillRect(CRect(0, 0, m_nBitmapWidth, m_nBitmapHeight), &g_razpGlobalData.brBtnFace);

    BITMAP bm = {};
    ::GetObject(stg.hBitmap, sizeof(bm), &bm);
    CDC dcSrc;
    dcSrc.CreateCompatibleDC(&dcImage);
    // The bitmap belongs to the storage medium, so it is taken out of this DC again before the
    // medium is released.
    HGDIOBJ hOld = ::SelectObject(dcSrc.GetSafeHdc(), stg.hBitmap);
    // For an image 16 wide, a bitmap of 10 starts at 3. One of 20 would give -2, which becomes 0,
    // and its width is then limited to 16.
    const int x = std::max(0, (m_nBitmapWidth - (int)bm.bmWidth) / 2);
    const int y = std::max(0, (m_nBitmapHeight - (int)bm.bmHeight) / 2);
    CRAZPToolBarImages::TransparentBlt(dcImage.GetSafeHdc(), x, y, std::min((int)bm.bmWidth, m_nBitmapWidth),
                                       std::min((int)bm.bmHeight, m_nBitmapHeight), &dcSrc, 0, 0, kLightGrey);
    ::SelectObject(dcSrc.GetSafeHdc(), hOld);
    ::ReleaseStgMedium(&stg);

    InvalidateRect(m_rectPreviewImage);
    m_wndLargeDrawArea.Invalidate();
}
