// Caption bar: layout of the image, text and button, painting and the
// button's mouse handling.
#include "RAZPCaptionBar.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPGlobalData.h"
#include "RAZPMemDC.h"
#include "RAZPNotify.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPSound.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPVisualManager.h"
#include <algorithm>

// Turns stored contents into rectangles, paints from those rectangles and sends the button's
// command on a press. The setters store values and end in RepositionContents, which lets the
// parent frame lay out first, then runs AdjustLayout and invalidates. AdjustLayout passes one
// CaptionRow through PlaceImage, PlaceButton and PlaceText, in that order, and FinishRow settles
// centred pieces and overlaps. OnPaint and the mouse handlers measure nothing themselves, so a new
// text, font or size has no effect until a layout has run. Calls that may run handlers able to
// destroy the bar are made under a CRAZPSenderGuard.
IMPLEMENT_DYNCREATE(CRAZPCaptionBar, CRAZPControlBar)

BEGIN_MESSAGE_MAP(CRAZPCaptionBar, CRAZPControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

namespace {
// Extra width of a button with a drop-down arrow zone.
const int kDropDownWidth = 10;
// DT_VCENTER works only together with DT_SINGLELINE. The ellipsis matters because AvoidOverlap may
// leave the text a narrower rectangle than it needs.
const UINT kTextFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
}  // namespace

// A text colour of -1 makes OnPaint ask the visual manager for one, a NULL font stands for the
// toolkit's regular font, and a fixed height of -1 lets AdjustLayout compute the height.
CRAZPCaptionBar::CRAZPCaptionBar()
    : m_clrText((COLORREF)-1), m_clrBackground((COLORREF)-1), m_clrBorder((COLORREF)-1),
      m_hIcon(NULL), m_bStretchImage(FALSE), m_nImageAlignment(ALIGN_LEFT), m_hFont(NULL),
      m_nTextAlignment(ALIGN_LEFT), m_uiButtonCmdID(0), m_nButtonAlignment(ALIGN_LEFT),
      m_bButtonPressed(FALSE), m_bButtonHighlighted(FALSE), m_bButtonHeldPressed(FALSE),
      m_bTrackingLeave(FALSE), m_bButtonDropDown(TRUE), m_nBorderSize(4), m_nMargin(4),
      m_nSpacing(4), m_nFixedHeight(-1), m_nCurrentHeight(0), m_bFlatBorder(FALSE)
{
    // Painting and hit testing read these rectangles directly, so they must be empty until a
    // layout fills them.
    m_rectImage.SetRectEmpty();
    m_rectText.SetRectEmpty();
    m_rectTextDraw.SetRectEmpty();
    m_rectButton.SetRectEmpty();
}

// The icon and font handles are not destroyed here. They stay with whoever passed them in and must
// outlive their use by the bar.
CRAZPCaptionBar::~CRAZPCaptionBar() {}

// Setters

void CRAZPCaptionBar::SetText(const CString& strText, int nAlignment)
{
    m_strText = strText;
    m_nTextAlignment = nAlignment;
    RepositionContents();
}

// Icon and bitmap exclude each other: setting one drops the other. Just the handle is stored, so
// the icon must stay valid while the bar shows it.
void CRAZPCaptionBar::SetIcon(HICON hIcon, int nAlignment)
{
    m_images.Clear();
    m_hIcon = hIcon;
    m_bStretchImage = FALSE;
    m_nImageAlignment = nAlignment;
    RepositionContents();
}

// The old image is dropped before the new one is tried, so a NULL or unreadable bitmap leaves the
// bar without an image and returns FALSE. The alignment and stretch flag are stored in either
// case, and the bar is laid out again.
BOOL CRAZPCaptionBar::SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch,
                                int nAlignment)
{
    m_hIcon = NULL;
    m_images.Clear();
    BOOL bOK = FALSE;
    BITMAP bmp = {};
    if (hBitmap != NULL && ::GetObject(hBitmap, sizeof(bmp), &bmp) != 0)
    {
        m_images.SetImageSize(CSize(bmp.bmWidth, bmp.bmHeight));
        // The list is given a DIB section copy, which is deleted again below. The caller's bitmap
        // is neither changed nor taken over.
        HBITMAP hCopy = (HBITMAP)::CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        bOK = hCopy != NULL && m_images.AddImage(hCopy) >= 0;
        if (hCopy != NULL)
            ::DeleteObject(hCopy);
        m_images.SetTransparentColor(clrTransparent);
    }
    m_bStretchImage = bStretch;
    m_nImageAlignment = nAlignment;
    RepositionContents();
    return bOK;
}

BOOL CRAZPCaptionBar::SetBitmap(UINT uiBmpResId, COLORREF clrTransparent, BOOL bStretch,
                                int nAlignment)
{
    HBITMAP hBitmap = (HBITMAP)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiBmpResId),
                                           IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    // A failed load passes NULL on, which still clears the old image and gives FALSE. The bitmap
    // loaded here is released afterwards, since the other overload leaves its argument to its
    // caller.
    const BOOL bOK = SetBitmap(hBitmap, clrTransparent, bStretch, nAlignment);
    if (hBitmap != NULL)
        ::DeleteObject(hBitmap);
    return bOK;
}

void CRAZPCaptionBar::RemoveImage()
{
    m_hIcon = NULL;
    m_images.Clear();
    RepositionContents();
}

void CRAZPCaptionBar::SetButton(const CString& strLabel, UINT uiCmdID, int nAlignment,
                                BOOL bDropDown)
{
    m_strButton = strLabel;
    m_uiButtonCmdID = uiCmdID;
    m_nButtonAlignment = nAlignment;
    m_bButtonDropDown = bDropDown;
    // The new button may lie elsewhere, so the old mouse state is dropped. The next mouse move
    // over it sets the highlight again.
    m_bButtonPressed = m_bButtonHighlighted = FALSE;
    RepositionContents();
}

void CRAZPCaptionBar::SetBorderSize(int nSize)
{
    m_nBorderSize = nSize;
    // The border belongs to the non-client area. SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE
    // again, so the client area already has its new height when the layout below reads it.
    if (GetSafeHwnd() != NULL)
        SetWindowPos(NULL, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RepositionContents();
}

// Layout

void CRAZPCaptionBar::RepositionContents()
{
    // Before the window exists the setters just store their values; the first layout after
    // creation picks them up.
    if (GetSafeHwnd() == NULL)
        return;
    CFrameWnd* pFrame = RAZPGetParentFrame(this);
    // The frame's layout runs its hooks, which may destroy the bar.
    CRAZPSenderGuard guard(this);
    // The frame goes first because new contents can change the bar's height, and AdjustLayout then
    // works on the client area that results. A FALSE from RAZPNotify means the bar is gone, so no
    // member may be touched after it.
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL && !RAZPNotify(guard, [&] { pFrame->RecalcLayout(TRUE); }))
        return;
    AdjustLayout();
    Invalidate();
}

CSize CRAZPCaptionBar::CalcFixedSize(BOOL, BOOL)
{
    // Measures afresh on each call, so the height is current even when no setter has run since the
    // last change. Both arguments are ignored.
    AdjustLayout();
    return CSize(32767, m_nCurrentHeight);
}

// A bitmap wins over an icon; without either the size is 0 by 0. An icon without a colour bitmap,
// as monochrome icons are, also gives 0 by 0.
CSize CRAZPCaptionBar::GetImageSize() const
{
    if (m_images.GetCount() > 0)
        return m_images.GetImageSize();
    if (m_hIcon == NULL)
        return CSize(0, 0);
    CSize size(0, 0);
    ICONINFO info = {};
    if (::GetIconInfo(m_hIcon, &info))
    {
        BITMAP bmp = {};
        if (info.hbmColor != NULL && ::GetObject(info.hbmColor, sizeof(bmp), &bmp) != 0)
            size = CSize(bmp.bmWidth, bmp.bmHeight);
        // GetIconInfo creates both bitmaps for the caller, so they must be deleted here or each
        // layout would leak two GDI objects.
        if (info.hbmColor != NULL)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != NULL)
            ::DeleteObject(info.hbmMask);
    }
    return size;
}

// Cuts the rectangle at the margins or, with bKeepWidth, shifts it inside. With a client from 0 to
// 200 and a margin of 4, a rectangle from -6 to 10 becomes 4 to 10 when cut and 4 to 20 when
// shifted.
void CRAZPCaptionBar::ClampToMargins(const CRect& rectClient, CRect& rect, BOOL bKeepWidth) const
{
    const int nLeftLimit = rectClient.left + m_nMargin;
    const int nRightLimit = rectClient.right - m_nMargin;
    int dxLeft = 0, dxRight = 0;
    if (rect.left < nLeftLimit)
    {
        dxLeft = nLeftLimit - rect.left;
        rect.left = nLeftLimit;
    }
    if (rect.right > nRightLimit)
    {
        dxRight = nRightLimit - rect.right;
        rect.right = nRightLimit;
    }
    if (!bKeepWidth)
        return;
    // If both edges were outside, the shift from the left margin wins and the right edge may end
    // beyond its limit.
    if (dxLeft != 0)
        rect.right += dxLeft;
    else if (dxRight != 0)
        rect.left += dxRight;
}

// Trims rect horizontally so that it stays m_nSpacing away from rectOther, on the left side with
// bKeepLeft, else on the right. With a spacing of 4, a text from 20 to 180 and an image from 150
// to 170, the blocked zone is 146 to 174. The text becomes 20 to 146 with bKeepLeft, or 174 to 180
// without it.
void CRAZPCaptionBar::AvoidOverlap(CRect& rect, const CRect& rectOther, BOOL bKeepLeft) const
{
    // An absent piece has an empty rectangle and must not push the others away.
    if (rect.IsRectEmpty() || rectOther.IsRectEmpty())
        return;
    CRect o = rectOther;
    o.InflateRect(m_nSpacing, m_nSpacing);
    if (rect.left >= o.left && rect.left <= o.right)
        rect.left = o.right;
    if (rect.right >= o.left && rect.right <= o.right)
        rect.right = o.left;
    // A rectangle wholly inside the blocked zone has had its edges crossed by the two steps above.
    // It is collapsed to zero width here.
    if (rect.left >= o.left && rect.right <= o.right)
        rect.right = rect.left;
    if (rect.left <= o.left && rect.right >= o.right)
    {
        if (bKeepLeft)
            rect.right = o.left;
        else
            rect.left = o.right;
    }
    // A rectangle lying entirely on the side it may not use is collapsed as well, so it disappears
    // rather than swapping sides with the other piece.
    if (bKeepLeft)
    {
        if (rect.left >= o.right)
            rect.left = rect.right;
    }
    else if (rect.right <= o.left)
        rect.right = rect.left;
}

// The image at the left or right margin, or waiting for the centred run;
// the free span between the margins shrinks by what is placed.
void CRAZPCaptionBar::PlaceImage(CaptionRow& row, CSize sizeImage)
{
    // An image lower than the row is centred: in a row of 30, a height of 16 gives 15 - 8 = 7 as
    // the top. A taller one starts at the top margin. Stretching changes just the bottom edge; the
    // width stays that of the image.
    m_rectImage.top = sizeImage.cy < row.nHeight ? row.nMidY - sizeImage.cy / 2 : row.rectClient.top + m_nMargin;
    m_rectImage.bottom = m_bStretchImage ? row.rectClient.bottom - m_nMargin : m_rectImage.top + sizeImage.cy;
    switch (m_nImageAlignment)
    {
    case ALIGN_LEFT:
        m_rectImage.left = row.nLeft;
        m_rectImage.right = row.nLeft + sizeImage.cx;
        row.nLeft = m_rectImage.right + m_nSpacing;
        break;
    case ALIGN_RIGHT:
        m_rectImage.left = row.nRight - sizeImage.cx;
        m_rectImage.right = row.nRight;
        row.nRight = m_rectImage.left - m_nSpacing;
        // Button and text are to keep the part left of a right-aligned image. For a left-aligned
        // image the flags stay FALSE and they keep the right part.
        row.bImageButtonLeft = row.bImageTextLeft = TRUE;
        break;
    case ALIGN_CENTER:
        // Each centred piece moves the start of the run left by half its width. In a client 400
        // wide, an image of 16 and a text of 100 start at 200 - 8 - 50 = 142, so the image takes
        // 142 to 158 and, with a spacing of 4, the text 162 to 262.
        row.x -= sizeImage.cx / 2;
        row.bImageCentred = TRUE;
        row.bImageButtonLeft = m_nButtonAlignment == ALIGN_LEFT;
        row.bImageTextLeft = m_nTextAlignment == ALIGN_LEFT;
        break;
    default:
        break;
    }
}

// The button over the full height; FALSE for an unknown alignment, which
// ends the layout.
BOOL CRAZPCaptionBar::PlaceButton(CDC* pDC, CaptionRow& row)
{
    const CRect& rectClient = row.rectClient;
    // A label 40 wide with a spacing of 4 gives 48, and 58 with the arrow zone. The extent depends
    // on the font that AdjustLayout has selected into pDC.
    row.nButtonWidth = pDC->GetTextExtent(m_strButton).cx + 2 * m_nSpacing;
    if (IsButtonActive())
        row.nButtonWidth += kDropDownWidth;
    m_rectButton.top = rectClient.top;
    m_rectButton.bottom = rectClient.bottom;
    switch (m_nButtonAlignment)
    {
    case ALIGN_LEFT:
        // With no image before it the button starts at the very edge of the bar, without the
        // margin; after an image it starts at the first free position. The right-aligned case
        // mirrors this.
        m_rectButton.left = row.nLeft == rectClient.left + m_nMargin ? rectClient.left : row.nLeft;
        m_rectButton.right = m_rectButton.left + row.nButtonWidth;
        row.nLeft = m_rectButton.right + m_nSpacing;
        return TRUE;
    case ALIGN_RIGHT:
        m_rectButton.left = row.nRight == rectClient.right - m_nMargin ? rectClient.right - row.nButtonWidth
                                                                       : row.nRight - row.nButtonWidth;
        m_rectButton.right = m_rectButton.left + row.nButtonWidth;
        row.nRight = m_rectButton.left - m_nSpacing;
        row.bButtonTextLeft = TRUE;
        return TRUE;
    case ALIGN_CENTER:
        row.x -= row.nButtonWidth / 2;
        row.bButtonCentred = TRUE;
        row.bButtonTextLeft = m_nTextAlignment == ALIGN_LEFT;
        return TRUE;
    default:
        return FALSE;
    }
}

// The text, vertically centred; FALSE for an unknown alignment, which ends
// the layout.
BOOL CRAZPCaptionBar::PlaceText(CDC* pDC, CaptionRow& row)
{
    CRect rectCalc = row.rectClient;
    const int nTextHeight = pDC->DrawText(m_strText, rectCalc, DT_CALCRECT | DT_VCENTER);
    row.nTextWidth = rectCalc.Width();
    m_rectText.top = row.nMidY - nTextHeight / 2;
    m_rectText.bottom = m_rectText.top + nTextHeight;
    switch (m_nTextAlignment)
    {
    case ALIGN_LEFT:
        m_rectText.left = row.nLeft;
        break;
    case ALIGN_RIGHT:
        m_rectText.left = row.nRight - row.nTextWidth;
        break;
    // The horizontal position set below is provisional here. FinishRow overwrites it once the
    // widths of all the centred pieces are known.
    case ALIGN_CENTER:
        row.x -= row.nTextWidth / 2;
        row.bTextCentred = TRUE;
        break;
    default:
        return FALSE;
    }
    m_rectText.right = m_rectText.left + row.nTextWidth;
    ClampToMargins(row.rectClient, m_rectText, FALSE);
    // m_rectText keeps the full place of the text within the margins, while m_rectTextDraw may be
    // cut further in FinishRow.
    m_rectTextDraw = m_rectText;
    return TRUE;
}

// The centred pieces side by side from the run's start, everything kept
// inside the margins, and the drawn text kept clear of image and button.
void CRAZPCaptionBar::FinishRow(const CaptionRow& row, CSize sizeImage, BOOL bImage)
{
    // The order image, button, text is fixed for centred pieces, whatever their widths. Pieces
    // with another alignment are already placed and are skipped.
    int x = row.x;
    if (row.bImageCentred)
    {
        m_rectImage.left = x;
        m_rectImage.right = x + sizeImage.cx;
        x = m_rectImage.right + m_nSpacing;
    }
    if (row.bButtonCentred)
    {
        m_rectButton.left = x;
        m_rectButton.right = x + row.nButtonWidth;
        x = m_rectButton.right + m_nSpacing;
    }
    if (row.bTextCentred)
    {
        m_rectText.left = x;
        m_rectText.right = x + row.nTextWidth;
        ClampToMargins(row.rectClient, m_rectText, FALSE);
        m_rectTextDraw = m_rectText;
    }

    // An image of normal size is shifted inside the margins with its width kept; a stretched one
    // is cut, as it is scaled to its rectangle anyway.
    if (bImage)
        ClampToMargins(row.rectClient, m_rectImage, !m_bStretchImage);

    // A copy, used just to keep the text clear of the button. Clamping m_rectButton itself would
    // pull a button that sits flush with the bar's edge inwards by the margin.
    CRect rectButton = m_rectButton;
    if (!m_strButton.IsEmpty())
    {
        if (bImage)
            AvoidOverlap(rectButton, m_rectImage, row.bImageButtonLeft);
        ClampToMargins(row.rectClient, rectButton, FALSE);
    }
    if (!m_strText.IsEmpty())
    {
        // The draw rectangle must avoid the image first and then the button. If the first step
        // collapses it, the second leaves it alone.
        AvoidOverlap(m_rectTextDraw, m_rectImage, row.bImageTextLeft);
        AvoidOverlap(m_rectTextDraw, rectButton, row.bButtonTextLeft);
    }
}

// Can run without a window: the height is computed first, and the rectangles are touched just when
// there is a client area to fill.
void CRAZPCaptionBar::AdjustLayout()
{
    // A screen DC serves for measuring, which works before the bar has a window.
    CClientDC dc(NULL);
    CFont* pFont = m_hFont != NULL ? CFont::FromHandle(m_hFont) : &g_razpGlobalData.fontRegular;
    CFont* pOldFont = dc.SelectObject(pFont);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);

    const CSize sizeImage = GetImageSize();
    const BOOL bImage = HasImage();
    // With a border of 4, a margin of 4, a font height of 16 and an image height of 24, the result
    // is 4 + 8 + max(18, 24) = 36.
    m_nCurrentHeight = m_nFixedHeight != -1
                           ? m_nFixedHeight
                           : m_nBorderSize + 2 * m_nMargin + std::max((int)tm.tmHeight + 2, (int)sizeImage.cy);

    CaptionRow row;
    if (GetSafeHwnd() != NULL)
        GetClientRect(row.rectClient);
    else
        row.rectClient.SetRectEmpty();
    if (row.rectClient.IsRectEmpty())
    {
        // Without a client area the rectangles of the last layout stay as they were. The old font
        // goes back on this path too, since the DC must not be released with a foreign font
        // selected.
        dc.SelectObject(pOldFont);
        return;
    }
    row.nHeight = row.rectClient.Height();
    row.nMidY = row.nHeight / 2;
    row.nLeft = row.rectClient.left + m_nMargin;
    row.nRight = row.rectClient.right - m_nMargin;
    row.x = row.rectClient.Width() / 2;

    m_rectImage.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    m_rectText.SetRectEmpty();
    m_rectTextDraw.SetRectEmpty();

    if (bImage)
        PlaceImage(row, sizeImage);
    // An unknown alignment of button or text makes bPlaced FALSE and skips FinishRow. An unknown
    // image alignment leaves the image without width, and the layout goes on.
    BOOL bPlaced = m_strButton.IsEmpty() || PlaceButton(&dc, row);
    if (bPlaced && !m_strText.IsEmpty())
        bPlaced = PlaceText(&dc, row);
    if (bPlaced)
        FinishRow(row, sizeImage, bImage);
    dc.SelectObject(pOldFont);
}

// Drawing

void CRAZPCaptionBar::OnDrawBackground(CDC* pDC, CRect rect)
{
    CRAZPVisualManager::GetInstance()->FillBarBackground(pDC, this, rect, rect, FALSE);
}

void CRAZPCaptionBar::OnDrawBorder(CDC* pDC, CRect rect)
{
    // Widens the strip by 2 pixels on both sides, so that the left and right ends of the drawn
    // border fall outside the window.
    rect.InflateRect(2, 0);
    CRAZPVisualManager::GetInstance()->DrawCaptionBarBorder(pDC, this, rect, m_clrBorder,
                                                            m_bFlatBorder);
}

void CRAZPCaptionBar::OnDrawText(CDC* pDC, CRect rect, const CString& strText)
{
    pDC->DrawText(strText, rect, kTextFlags);
}

void CRAZPCaptionBar::OnDrawImage(CDC* pDC, CRect rect)
{
    if (m_hIcon != NULL)
    {
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, m_hIcon, rect.Width(), rect.Height(), 0,
                     NULL, DI_NORMAL);
        return;
    }
    if (m_images.GetCount() <= 0)
        return;
    CRAZPImageDrawContext ctx;
    // An unstretched bitmap keeps the size from the layout, even if an override passes another
    // rectangle; then just the position of rect counts.
    const CSize sizeDest = m_bStretchImage ? rect.Size() : m_rectImage.Size();
    // EndDrawImage must follow a successful PrepareDrawImage and is skipped after a failed one.
    if (m_images.PrepareDrawImage(ctx, sizeDest))
    {
        m_images.Draw(pDC, rect.left, rect.top, 0, FALSE, FALSE, FALSE, FALSE, FALSE, 255);
        m_images.EndDrawImage(ctx);
    }
}

void CRAZPCaptionBar::OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bDropDown)
{
    CRect rectLabel = rect;
    rectLabel.DeflateRect(m_nSpacing, 0);
    const BOOL bArrow = m_uiButtonCmdID != 0 && bDropDown;
    if (bArrow)
        rectLabel.right -= kDropDownWidth;
    pDC->DrawText(strButton, rectLabel, kTextFlags);
    // Without the arrow the method ends here, so such a button gets no raised or sunken edge.
    if (!bArrow)
        return;

    // For a button of 58 by 22 with margin and spacing 4, the zone is 44 to 58 across and 8 to 18
    // down. The deflations leave 12 to 14 down, so h is 2 and the triangle has the corners
    // (48,12), (54,12) and (51,15).
    CRect rectArrow(rectLabel.right, rect.bottom - m_nMargin - kDropDownWidth, rect.right,
                    rect.bottom - m_nMargin);
    const int cx = rectArrow.CenterPoint().x;
    rectArrow.DeflateRect(0, rectArrow.Height() / 3);
    const int nInset = rectArrow.Height() / 3;
    rectArrow.DeflateRect(nInset, nInset);
    const int h = rectArrow.Height();
    POINT pts[3] = {{cx - h - 1, rectArrow.top}, {cx + h + 1, rectArrow.top}, {cx, rectArrow.bottom + 1}};
    // The arrow takes the current text colour, so the caller has to set that colour before drawing
    // the button. The old brush must be selected back before this local one is destroyed.
    CBrush brush(pDC->GetTextColor());
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    const int nOldFill = pDC->SetPolyFillMode(WINDING);
    pDC->Polygon(pts, 3);
    pDC->SetPolyFillMode(nOldFill);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    // Pressed wins over highlighted; the two swap the light and dark sides, which makes the button
    // look sunken or raised.
    if (m_bButtonPressed || m_bButtonHeldPressed)
        pDC->Draw3dRect(rect, g_razpGlobalData.clrBarDkShadow, g_razpGlobalData.clrBarHighlight);
    else if (m_bButtonHighlighted)
        pDC->Draw3dRect(rect, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarDkShadow);
}

void CRAZPCaptionBar::OnPaint()
{
    CPaintDC dcPaint(this);
    CRAZPMemDC memDC(dcPaint, this);
    CDC* pDC = &memDC.GetDC();

    CRect rectClient;
    GetClientRect(rectClient);
    OnDrawBackground(pDC, rectClient);

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // Chosen before the drawing methods run, because label, text and arrow all use the DC's text
    // colour.
    const COLORREF clrText = m_clrText != (COLORREF)-1
                                 ? m_clrText
                                 : CRAZPVisualManager::GetInstance()->GetCaptionBarTextColor(this);
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    CFont* pFont = m_hFont != NULL ? CFont::FromHandle(m_hFont) : &g_razpGlobalData.fontRegular;
    CFont* pOldFont = pDC->SelectObject(pFont);

    OnDrawButton(pDC, m_rectButton, m_strButton, m_bButtonDropDown);
    OnDrawText(pDC, m_rectTextDraw, m_strText);
    OnDrawImage(pDC, m_rectImage);

    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
}

// Takes a border strip off the top and the bottom, none off the sides. For both values of the
// first argument the message's data begins with the window rectangle, so rgrc[0] can be used
// without a test.
void CRAZPCaptionBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    lpncsp->rgrc[0].top += m_nBorderSize;
    lpncsp->rgrc[0].bottom -= m_nBorderSize;
}

void CRAZPCaptionBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rectWindow, rectClient;
    GetWindowRect(rectWindow);
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // A window DC has its origin at the window's corner, so screen coordinates are shifted by that
    // corner. The client rectangle must be shifted first, because rectWindow loses its screen
    // position just below.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    // Excludes the client area before the strips are drawn, so the border cannot paint over the
    // contents.
    dc.ExcludeClipRect(rectClient);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);

    CRect rectBottom = rectWindow;
    rectBottom.top = rectBottom.bottom - m_nBorderSize;
    OnDrawBorder(&dc, rectBottom);
    CRect rectTop = rectWindow;
    rectTop.bottom = rectTop.top + m_nBorderSize;
    OnDrawBorder(&dc, rectTop);
    dc.SelectClipRgn(NULL);
}

// Window messages

int CRAZPCaptionBar::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    // This is the window's own title. The message shown in the bar is m_strText, and SetText does
    // not touch the title.
    SetWindowText(_T("Caption Bar"));
    return 0;
}

// A destroyed bar leaves its frame's dock manager, whose next layout would
// reach it otherwise (a handler of the button's command may destroy the bar
// and make a new one).
void CRAZPCaptionBar::OnDestroy()
{
    RemoveControlBarFromSite(this);
    CRAZPControlBar::OnDestroy();
}

void CRAZPCaptionBar::OnSize(UINT nType, int cx, int cy)
{
    CRAZPSenderGuard guard(this);
    // The base handler may destroy the bar, so the layout runs after it and just when the guard
    // still holds.
    if (!RAZPNotify(guard, [&] { CRAZPControlBar::OnSize(nType, cx, cy); }))
        return;
    AdjustLayout();
    Invalidate(TRUE);
}

void CRAZPCaptionBar::RedrawButton()
{
    InvalidateRect(m_rectButton, TRUE);
    // Paints at once instead of waiting for the next WM_PAINT. OnLButtonDown depends on it to show
    // the pressed button before the command's handler runs.
    UpdateWindow();
}

void CRAZPCaptionBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CRAZPControlBar::OnMouseMove(nFlags, point);
    if (!IsButtonActive())
        return;
    const BOOL bHot = m_rectButton.PtInRect(point);
    // Acts on crossing the button's edge, not on each move, which spares repaints. Re-entering
    // with the left button held shows the button pressed again but sends no second command.
    if (bHot != m_bButtonHighlighted)
    {
        m_bButtonHighlighted = bHot;
        m_bButtonPressed = (nFlags & MK_LBUTTON) != 0 && bHot;
        RedrawButton();
    }
    // Leave tracking ends with each WM_MOUSELEAVE. The flag keeps it from being requested on each
    // move, and OnMouseLeave clears it so that the next entry asks again.
    if (!m_bTrackingLeave)
    {
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = GetSafeHwnd();
        RAZPTrackMouseLeave(&tme);
        m_bTrackingLeave = TRUE;
    }
}

void CRAZPCaptionBar::OnMouseLeave()
{
    m_bTrackingLeave = FALSE;
    if (m_bButtonPressed || m_bButtonHighlighted)
    {
        m_bButtonPressed = m_bButtonHighlighted = FALSE;
        RedrawButton();
    }
}

void CRAZPCaptionBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRAZPControlBar::OnLButtonDown(nFlags, point);
    // The highlight stands in for a hit test: a press counts when an earlier move has marked the
    // button as hot.
    if (!IsButtonActive() || !m_bButtonHighlighted)
        return;
    m_bButtonPressed = TRUE;
    RedrawButton();
    // The owner gets the command; the parent is used when there is no owner.
    CWnd* pTarget = GetOwner();
    if (pTarget == NULL)
        pTarget = GetParent();
    if (pTarget == NULL)
        return;
    // The command may open a menu under the held button (a drop-down
    // button's menu), or destroy this bar.
    const HWND hwndMenuBefore = g_pActivePopupMenu != NULL ? g_pActivePopupMenu->GetSafeHwnd() : NULL;
    CRAZPSenderGuard guard(this);
    // The send returns after the command's handler has finished. If the bar was destroyed
    // meanwhile, the method must leave without touching a member.
    if (!RAZPSendNotice(guard, pTarget, WM_COMMAND, m_uiButtonCmdID, 0))
        return;
    // A menu the command opened takes the mouse while the button stays down,
    // as a toolbar menu button's menu does: a release on its item runs the
    // item wherever the pressed window would keep the moves.
    CRAZPPopupMenu* pMenu = g_pActivePopupMenu;
    if (pMenu != NULL && pMenu->GetSafeHwnd() != NULL && pMenu->GetSafeHwnd() != hwndMenuBefore &&
        pMenu->GetMenuBar() != NULL)
        pMenu->GetMenuBar()->HoldMouseWhileButtonDown(this);
}

// On the button the second press of a double click is a second press: its
// command goes out again. Elsewhere, the bar's own double click.
void CRAZPCaptionBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (IsButtonActive() && m_rectButton.PtInRect(point))
    {
        // OnLButtonDown requires the highlight, which is known to be right here because the point
        // was just tested.
        m_bButtonHighlighted = TRUE;
        OnLButtonDown(nFlags, point);
        return;
    }
    CRAZPControlBar::OnLButtonDblClk(nFlags, point);
}

void CRAZPCaptionBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Releasing restores the look and sends nothing, since the command already went out on the
    // press.
    if (m_bButtonPressed)
    {
        m_bButtonPressed = FALSE;
        RedrawButton();
    }
    CRAZPControlBar::OnLButtonUp(nFlags, point);
}

void CRAZPCaptionBar::OnRButtonUp(UINT, CPoint point)
{
    // While the customize window is open, the bars menu is not offered.
    if (g_pToolbarCustomizeWnd != 0)
    {
        Default();
        return;
    }
    ClientToScreen(&point);
    CWnd* pTarget = GetOwner();
    if (pTarget == NULL)
        pTarget = GetParent();
    OnShowControlBarMenu(pTarget, point);
}

LRESULT CRAZPCaptionBar::OnSetFont(WPARAM wParam, LPARAM)
{
    // The font stays the caller's and must outlive its use here; NULL returns to the regular font.
    // The redraw flag of the message is ignored, and the bar is laid out again in any case.
    m_hFont = (HFONT)wParam;
    RepositionContents();
    return 0;
}

LRESULT CRAZPCaptionBar::OnGetFont(WPARAM, LPARAM)
{
    // Gives NULL while the toolkit's regular font is in use, just as it was set.
    return (LRESULT)m_hFont;
}
