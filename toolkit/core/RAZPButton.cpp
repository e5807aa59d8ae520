/*
 * Runs a push, check or radio button whose drawing and check state are handled here instead of by
 * the system. Creating or subclassing the window notes its button type in flags and then makes it
 * owner-drawn. Mouse, key and timer handlers change the pushed, highlighted, captured and checked
 * flags, and DrawItem paints from them. Clicks reach the parent as WM_COMMAND, whose handler may
 * destroy the button. Calls that can lead there are therefore made under a guard, and a handler
 * that learns the button is gone returns without touching its members.
 */
#include "RAZPButton.h"
// Enter is left to an open popup menu.
#include "RAZPActivePopupMenu.h"
#include "RAZPDrawManager.h"
#include "RAZPGlobalData.h"
#include "RAZPLocalResource.h"
#include "RAZPMemDC.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPNotify.h"
#include "RAZPSound.h"
#include "RAZPRecurringNotice.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPVisualManager.h"

namespace {

const UINT_PTR kAutoRepeatTimer = 1;

// Image sets and states inside m_Images.
enum { kSetUnchecked = 0, kSetChecked = 1 };
// Images(nSet, nState) picks a slot by these values: two sets of three states make up the six
// slots that CleanUp clears.
enum { kStateNormal = 0, kStateHot = 1, kStateDisabled = 2 };


// Answers 0 by 0 for NULL or a handle that is no bitmap. The bit depth is then left unwritten, so
// a caller that wants it must set a start value.
CSize BitmapSize(HBITMAP hbmp, int* pnBitsPerPixel = NULL)
{
    BITMAP bmp;
    memset(&bmp, 0, sizeof(bmp));
    if (hbmp == NULL || ::GetObject(hbmp, sizeof(BITMAP), &bmp) == 0)
        return CSize(0, 0);
    if (pnBitsPerPixel != NULL)
        *pnBitsPerPixel = bmp.bmBitsPixel;
    return CSize(bmp.bmWidth, bmp.bmHeight);
}

}  // namespace

// Shared by all buttons: the first InitStyle call looks the theme up and the second flag keeps
// later calls from repeating it.
BOOL CRAZPButton::m_bWinXPTheme = FALSE;
BOOL CRAZPButton::m_bWinXPThemeWasChecked = FALSE;

IMPLEMENT_DYNCREATE(CRAZPButton, CButton)

BEGIN_MESSAGE_MAP(CRAZPButton, CButton)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_WM_KILLFOCUS()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_SETIMAGE, OnSetImage)
    ON_MESSAGE(BM_GETIMAGE, OnGetImage)
    ON_REGISTERED_MESSAGE(RAZPUpdateToolTipsMessage(), OnUpdateToolTips)
END_MESSAGE_MAP()

CRAZPButton::CRAZPButton()
    : m_nFlatStyle(BUTTONSTYLE_3D),
      m_nAlignStyle(ALIGN_CENTER),
      m_bRightImage(FALSE),
      m_bTopImage(FALSE),
      m_bTransparent(FALSE),
      m_bDrawFocus(TRUE),
      m_bHighlightChecked(TRUE),
      m_bGrayDisabled(TRUE),
      m_bResponseOnButtonDown(FALSE),
      m_bDontUseWinXPTheme(FALSE),
      m_bAutoToolTip(FALSE),
      m_sizePushOffset(2, 2),
      m_clrText((COLORREF)-1),
      m_clrHover((COLORREF)-1),
      m_clrFace((COLORREF)-1),
      m_bDblClick(FALSE),
      m_bPushed(FALSE),
      m_bClickiedInside(FALSE),
      m_bHighlighted(FALSE),
      m_bCaptured(FALSE),
      m_bHover(FALSE),
      m_bChecked(FALSE),
      m_bCheckButton(FALSE),
      m_bRadioButton(FALSE),
      m_bAutoCheck(FALSE),
      m_sizeImage(0, 0),
      m_bCheckAutoToolTip(FALSE),
      m_nStdImageId(-1),
      m_nStdImageDisabledId(-1),
      m_nStdImageColor(0),
      m_pToolTip(NULL),
      m_hCursor(NULL),
      m_hFont(NULL),
      m_nAutoRepeatTimeDelay(0)
{
}

CRAZPButton::~CRAZPButton()
{
    CleanUp();
    if (m_pToolTip != NULL)
        CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
}

void CRAZPButton::RedrawNow()
{
    // Paints at once instead of with a later WM_PAINT, so a press is visible before the code that
    // follows it runs. Without a window it does nothing.
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

// ---------------------------------------------------------------------------
// Images

void CRAZPButton::ClearImages(BOOL bChecked)
{
    // The glyph ids and the image size belong to both sets, so clearing one set drops them too.
    // The setters call this first and then store the size of their new normal image.
    m_nStdImageId = -1;
    m_nStdImageDisabledId = -1;
    m_sizeImage = CSize(0, 0);
    int nSet = bChecked ? kSetChecked : kSetUnchecked;
    for (int i = 0; i < 3; i++)
        Images(nSet, i).Clear();
}

void CRAZPButton::CleanUp()
{
    m_nStdImageId = -1;
    m_nStdImageDisabledId = -1;
    m_sizeImage = CSize(0, 0);
    for (int i = 0; i < 6; i++)
        m_Images[i].Clear();
}

void CRAZPButton::SetImage(UINT uiBmpResId, UINT uiBmpHotResId, UINT uiBmpDsblResID)
{
    SetImageFromResources(uiBmpResId, uiBmpHotResId, FALSE, uiBmpDsblResID);
}

void CRAZPButton::SetImage(HICON hIcon, BOOL bAutoDestroy, HICON hIconHot, HICON hIconDisabled,
                           BOOL bAlphaBlend)
{
    SetImageFromIcons(hIcon, bAutoDestroy, hIconHot, FALSE, hIconDisabled, bAlphaBlend);
}

void CRAZPButton::SetImage(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP hBitmapHot,
                           BOOL bMap3dColors, HBITMAP hBitmapDisabled)
{
    SetImageFromBitmaps(hBitmap, bAutoDestroy, hBitmapHot, bMap3dColors, FALSE, hBitmapDisabled);
}

void CRAZPButton::SetImageFromResources(UINT uiBmpResId, UINT uiBmpHotResId, BOOL bChecked,
                                        UINT uiBmpDsblResID)
{
    ClearImages(bChecked);
    if (uiBmpResId == 0)
        return;

    HBITMAP hbmp[3] = {NULL, NULL, NULL};
    UINT ids[3] = {uiBmpResId, uiBmpHotResId, uiBmpDsblResID};
    {
        CRAZPLocalResource locaRes;
        for (int i = 0; i < 3; i++)
        {
            if (ids[i] == 0)
                continue;
            HINSTANCE hinstRes = AfxFindResourceHandle(MAKEINTRESOURCE(ids[i]), RT_BITMAP);
            // These bitmaps belong to this function. They are handed on with bAutoDestroy TRUE,
            // which deletes them after they have been added.
            hbmp[i] = (HBITMAP)::LoadImage(hinstRes, MAKEINTRESOURCE(ids[i]), IMAGE_BITMAP, 0, 0,
                                           LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
        }
    }

    // Deletes every bitmap given, also those after a missing one.
    SetImageFromBitmaps(hbmp[0], TRUE, hbmp[1], FALSE, bChecked, hbmp[2]);
}

void CRAZPButton::SetImageFromBitmaps(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP hBitmapHot,
                                      BOOL bMap3dColors, BOOL bChecked, HBITMAP hBitmapDisabled)
{
    ClearImages(bChecked);
    int nSet = bChecked ? kSetChecked : kSetUnchecked;

    HBITMAP hbmps[3] = {hBitmap, hBitmapHot, hBitmapDisabled};
    for (int i = 0; i < 3; i++)
    {
        // The first missing bitmap ends the run: with a normal and a disabled bitmap but no hot
        // one, only the normal one is added. The icon setter below skips a gap and goes on.
        if (hbmps[i] == NULL)
            break;

        int nBitsPerPixel = 0;
        CSize size = BitmapSize(hbmps[i], &nBitsPerPixel);
        CRAZPToolBarImages& images = Images(nSet, i);
        images.SetImageSize(size);
        if (i == kStateNormal)
            m_sizeImage = size;

        // LR_LOADMAP3DCOLORS turns light grey into the button face colour, but only through a
        // colour table, which bitmaps above 8 bits lack. So a 4-bit resource bitmap takes the face
        // colour as transparent, while a 24-bit one takes the grey itself. Bitmaps of 32 bits take
        // the face colour unless bMap3dColors is set.
        COLORREF clrTransparent = (bMap3dColors || (nBitsPerPixel > 8 && nBitsPerPixel < 32))
                                      ? RGB(192, 192, 192)
                                      : g_razpGlobalData.clrBtnFace;
        images.SetTransparentColor(clrTransparent);
        images.AddImage(hbmps[i], TRUE);
    }

    if (bAutoDestroy)
    {
        for (int i = 0; i < 3; i++)
            if (hbmps[i] != NULL)
                ::DeleteObject(hbmps[i]);
    }
}

void CRAZPButton::SetImageFromIcons(HICON hIcon, BOOL bAutoDestroy, HICON hIconHot, BOOL bChecked,
                                    HICON hIconDisabled, BOOL bAlphaBlend)
{
    ClearImages(bChecked);
    if (hIcon == NULL)
        return;
    int nSet = bChecked ? kSetChecked : kSetUnchecked;

    HICON hicons[3] = {hIcon, hIconHot, hIconDisabled};
    for (int i = 0; i < 3; i++)
    {
        if (hicons[i] == NULL)
            continue;

        ICONINFO info;
        memset(&info, 0, sizeof(info));
        CSize size(0, 0);
        if (::GetIconInfo(hicons[i], &info))
        {
            size = BitmapSize(info.hbmColor != NULL ? info.hbmColor : info.hbmMask);
            // An icon without a colour bitmap keeps its two masks one above the other in hbmMask:
            // a mask of 32 by 64 means an icon of 32 by 32.
            if (info.hbmColor == NULL)
                size.cy /= 2;
            // GetIconInfo creates both bitmaps for the caller, so they must be deleted here or
            // each call leaks them.
            if (info.hbmColor != NULL)
                ::DeleteObject(info.hbmColor);
            if (info.hbmMask != NULL)
                ::DeleteObject(info.hbmMask);
        }

        CRAZPToolBarImages& images = Images(nSet, i);
        images.SetImageSize(size);
        if (i == kStateNormal)
            m_sizeImage = size;
        if (!bAlphaBlend)
            images.SetTransparentColor(g_razpGlobalData.clrBtnFace);
        images.AddIcon(hicons[i], bAlphaBlend);
    }

    if (bAutoDestroy)
    {
        for (int i = 0; i < 3; i++)
            if (hicons[i] != NULL)
                ::DestroyIcon(hicons[i]);
    }
}

void CRAZPButton::SetStdImage(int nGlyph, int nColor, int nDisabledGlyph)
{
    // Empties both image sets, because a glyph and image strips exclude each other:
    // DrawButtonImage draws the glyph whenever its id is not negative and does not look at the
    // strips.
    CleanUp();
    CRAZPMenuGlyphs::Initialize();
    m_sizeImage = CRAZPMenuGlyphs::Size();
    m_nStdImageId = nGlyph;
    m_nStdImageColor = nColor;
    m_nStdImageDisabledId = nDisabledGlyph;
}

// ---------------------------------------------------------------------------
// Tooltip and auto-repeat

// The button is one tool identified by its window; mouse messages reach the
// tooltip through PreTranslateMessage.
void CRAZPButton::FillToolInfo(TOOLINFO& ti) const
{
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_IDISHWND;
    // The tooltip control finds a tool by hwnd and uId together, so add, update and read must all
    // use this same pair. The text pointer stays NULL for the caller to fill in.
    ti.hwnd = ::GetParent(m_hWnd);
    ti.uId = (UINT_PTR)m_hWnd;
}

void CRAZPButton::SetTooltip(LPCTSTR lpszToolTipText)
{
    if (GetSafeHwnd() == NULL)
        return;

    // NULL only switches the tip off. Its window and text stay, and a later call with a text
    // updates them and switches the tip on again.
    if (lpszToolTipText == NULL)
    {
        CRAZPSenderGuard guard(this);
        if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
            RAZPSendNotice(guard, m_pToolTip, TTM_ACTIVATE, FALSE, 0);
        return;
    }

    TOOLINFO ti;
    FillToolInfo(ti);
    ti.lpszText = (LPTSTR)lpszToolTipText;

    // An existing tip window gets the new text; otherwise a tip is created and the button is added
    // as its tool. Each send can end with the button gone, so its answer is checked before the
    // next one uses m_pToolTip.
    CRAZPSenderGuard guard(this);
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
    {
        if (!RAZPSendNotice(guard, m_pToolTip, TTM_UPDATETIPTEXT, 0, (LPARAM)&ti))
            return;
    }
    else
    {
        if (!CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, RAZP_TOOLTIP_TYPE_BUTTON))
            return;
        if (!RAZPSendNotice(guard, m_pToolTip, TTM_ADDTOOL, 0, (LPARAM)&ti))
            return;
    }
    RAZPSendNotice(guard, m_pToolTip, TTM_ACTIVATE, TRUE, 0);
}

void CRAZPButton::SetAutorepeatMode(int nTimeDelay)
{
    // The delay is in milliseconds and takes effect at the next press. With 0 or less
    // OnLButtonDown starts no timer, so the button does not repeat.
    m_nAutoRepeatTimeDelay = nTimeDelay;
}

// ---------------------------------------------------------------------------
// Style

void CRAZPButton::InitStyle(DWORD dwStyle)
{
    // Must see the style before its type is overwritten with BS_OWNERDRAW. A button made through
    // Create passes here twice: PreCreateWindow gives the requested type, then PreSubclassWindow
    // gives BS_OWNERDRAW, which falls to the default case and leaves the flags as they were set.
    switch (dwStyle & 0x0F)
    {
    case BS_CHECKBOX:
        m_bCheckButton = TRUE;
        break;
    case BS_AUTOCHECKBOX:
        m_bCheckButton = m_bAutoCheck = TRUE;
        break;
    case BS_RADIOBUTTON:
        m_bRadioButton = TRUE;
        break;
    case BS_AUTORADIOBUTTON:
        m_bRadioButton = m_bAutoCheck = TRUE;
        break;
    default:
        break;
    }

    if (m_bCheckButton || m_bRadioButton)
    {
        // BS_CENTER is the BS_LEFT and BS_RIGHT bits together, so it also serves as the mask for
        // both. With neither bit set the alignment stays as it is.
        switch (dwStyle & BS_CENTER)
        {
        case BS_LEFT:
            m_nAlignStyle = ALIGN_LEFT;
            break;
        case BS_RIGHT:
            m_nAlignStyle = ALIGN_RIGHT;
            break;
        case BS_CENTER:
            m_nAlignStyle = ALIGN_CENTER;
            break;
        default:
            break;
        }
    }

    if (!m_bWinXPThemeWasChecked)
    {
        // The look follows a resource of type name "24" with id 1, which the
        // application's numeric manifest resource does not match.
        m_bWinXPThemeWasChecked = TRUE;
        HINSTANCE hinst = AfxFindResourceHandle(MAKEINTRESOURCE(1), "24");
        m_bWinXPTheme = ::FindResourceA(hinst, MAKEINTRESOURCE(1), "24") != NULL;
    }
}

void CRAZPButton::PreSubclassWindow()
{
    InitStyle(GetStyle());
    // All drawing runs through DrawItem: the button becomes owner-drawn
    // whatever its type was (the type bits are replaced, not combined).
    DWORD dwStyle = ::GetWindowLong(m_hWnd, GWL_STYLE);
    dwStyle = (dwStyle & ~(DWORD)BS_TYPEMASK) | BS_OWNERDRAW;
    ::SetWindowLong(m_hWnd, GWL_STYLE, (LONG)dwStyle);
    CButton::PreSubclassWindow();
}

BOOL CRAZPButton::PreCreateWindow(CREATESTRUCT& cs)
{
    InitStyle(cs.style);
    // Button types are numbers, not flags, so the old one must be masked out: BS_RADIOBUTTON (4)
    // combined with BS_OWNERDRAW (11) would give 15, another type altogether.
    cs.style = (cs.style & ~(DWORD)BS_TYPEMASK) | BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

// ---------------------------------------------------------------------------
// Drawing

void CRAZPButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDCPaint = CDC::FromHandle(lpDIS->hDC);
    CRAZPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();

    CRect rectClient = lpDIS->rcItem;

    OnFillBackground(pDC, rectClient);
    // Shrinks rectClient to the area inside the border, which OnDraw and the focus rectangle then
    // use. The background is filled before this, while the rectangle still covers the whole
    // button.
    OnDrawBorder(pDC, rectClient, lpDIS->itemState);
    OnDraw(pDC, rectClient, lpDIS->itemState);

    if ((lpDIS->itemState & ODS_FOCUS) && m_bDrawFocus)
        OnDrawFocusRect(pDC, rectClient);
}

void CRAZPButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    if (m_bTransparent)
    {
        if (!g_razpGlobalData.FillFromParent(this, pDC))
            return;  // the parent's erasing destroyed the button
    }
    else if (m_clrFace == (COLORREF)-1)
    {
        ::FillRect(pDC->GetSafeHdc(), rectClient, (HBRUSH)g_razpGlobalData.brBtnFace.GetSafeHandle());
    }
    else
    {
        HBRUSH hbr = ::CreateSolidBrush(m_clrFace);
        ::FillRect(pDC->GetSafeHdc(), rectClient, hbr);
        ::DeleteObject(hbr);
    }

    // The checked highlight is left out while the button is held down with the mouse on it, so a
    // press on a checked button is visible.
    if (m_bChecked && m_bHighlightChecked && !(m_bPushed && m_bHighlighted))
    {
        CRAZPDrawManager dm(*pDC);
        dm.HighlightRect(rectClient, -1, (COLORREF)-1, 0, (COLORREF)-1);
    }
}

// Each branch takes 2 pixels off every side, whether or not it draws lines there, so the contents
// do not jump when the border changes. The push offset is the one exception.
void CRAZPButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    if (m_nFlatStyle == BUTTONSTYLE_NOBORDERS)
    {
        rectClient.DeflateRect(2, 2);
        return;
    }

    BOOL bWinXPTheme = m_bWinXPTheme && !m_bDontUseWinXPTheme;
    BOOL bBorderIsReady = FALSE;
    if (bWinXPTheme)
    {
        bBorderIsReady =
            CRAZPVisualManager::GetInstance()->DrawPushButtonFace(pDC, rectClient, this, uiState);
    }

    if ((m_bPushed && m_bHighlighted) || (uiState & ODS_SELECTED) || m_bChecked)
    {
        if (bBorderIsReady)
        {
            rectClient.DeflateRect(2, 2);
        }
        else
        {
            pDC->Draw3dRect(rectClient, g_razpGlobalData.clrBtnDkShadow,
                            g_razpGlobalData.clrBtnHighlight);
            rectClient.DeflateRect(1, 1);
            if (m_nFlatStyle != BUTTONSTYLE_FLAT)
            {
                pDC->Draw3dRect(rectClient, g_razpGlobalData.clrBtnShadow,
                                g_razpGlobalData.clrBtnLight);
            }
            rectClient.DeflateRect(1, 1);
        }

        if (!bWinXPTheme)
        {
            // Only left and top move, so centred contents shift by half the offset: with (2, 2)
            // they go 1 pixel right and 1 down, while left-aligned text moves 2 to the right.
            rectClient.left += m_sizePushOffset.cx;
            rectClient.top += m_sizePushOffset.cy;
        }
    }
    else if (!bBorderIsReady && (m_nFlatStyle != BUTTONSTYLE_FLAT || m_bHighlighted))
    {
        pDC->Draw3dRect(rectClient, g_razpGlobalData.clrBtnHighlight,
                        g_razpGlobalData.clrBtnDkShadow);
        rectClient.DeflateRect(1, 1);

        // The second line makes the styles differ: 3D has two lines at all times, semi-flat has
        // one that becomes two under the mouse, and flat has one under the mouse and none
        // otherwise.
        if (m_nFlatStyle == BUTTONSTYLE_3D || (m_nFlatStyle == BUTTONSTYLE_SEMIFLAT && m_bHighlighted))
        {
            pDC->Draw3dRect(rectClient, g_razpGlobalData.clrBtnLight,
                            g_razpGlobalData.clrBtnShadow);
        }
        rectClient.DeflateRect(1, 1);
    }
    else
    {
        rectClient.DeflateRect(2, 2);
    }
}

void CRAZPButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient)
{
    CRect rectFocus = rectClient;
    rectFocus.DeflateRect(1, 1);

    if (!m_bWinXPTheme || m_bDontUseWinXPTheme)
    {
        rectFocus.DeflateRect(1, 1);
        COLORREF clrBckgr = m_clrFace == (COLORREF)-1 ? g_razpGlobalData.clrBtnFace : m_clrFace;
        // DrawFocusRect inverts what lies under it, so a frame in the face colour is drawn first
        // to give the dots an even ground.
        pDC->Draw3dRect(rectFocus, clrBckgr, clrBckgr);
    }
    pDC->DrawFocusRect(rectFocus);
}

CFont* CRAZPButton::SelectFont(CDC* pDC)
{
    // The font belongs to whoever sent WM_SETFONT and may have been deleted since. A handle that
    // is no longer a font is dropped, and the default GUI font is used instead.
    if (m_hFont != NULL && ::GetObjectType(m_hFont) != OBJ_FONT)
        m_hFont = NULL;

    HGDIOBJ hOld;
    if (m_hFont == NULL)
        hOld = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    else
        hOld = ::SelectObject(pDC->GetSafeHdc(), m_hFont);
    // The answer is the font that was selected before. The caller has to select it back when it
    // has finished with the DC.
    return CFont::FromHandle((HFONT)hOld);
}

void CRAZPButton::OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags,
                             UINT /*uiState*/)
{
    CRect rectText = rect;
    ::DrawTextA(pDC->GetSafeHdc(), strText, strText.GetLength(), &rectText, uiDTFlags);
}

void CRAZPButton::LayoutImageAndText(const CRect& rect, BOOL bHasText, int nHorzMargin,
                                     int nVertMargin, CRect& rectImage, CRect& rectText) const
{
    rectText = rect;
    rectImage = rect;
    // Without an image the text gets the whole rectangle. The empty image rectangle tells OnDraw
    // to draw no image.
    if (m_sizeImage.cx == 0)
    {
        rectImage.SetRectEmpty();
        return;
    }

    if (bHasText)
    {
        if (m_bTopImage)
        {
            // With a 16-pixel image, a vertical margin of 5 and a rectangle from 0 to 40, the
            // image area is 0 to 21 and the text gets 21 to 35.
            rectImage.bottom = rectImage.top + m_sizeImage.cy + nVertMargin;
            rectText.top = rectImage.bottom;
            rectText.bottom -= nVertMargin;
        }
        else if (m_bRightImage)
        {
            rectText.right -= m_sizeImage.cx + nHorzMargin / 2;
            rectImage.left = rectText.right;
            rectImage.right -= nHorzMargin / 2;
        }
        else
        {
            // In a rectangle 60 by 40 with a 16 by 16 image and a horizontal margin of 10, the
            // text starts at 16 + 5 = 21 and the image area runs from 5 to 21. The centring below
            // then puts the image at (40 - 16) / 2 = 12 from the top.
            rectText.left += m_sizeImage.cx + nHorzMargin / 2;
            rectImage.left += nHorzMargin / 2;
            rectImage.right = rectText.left;
        }
    }

    // Centred on the image size; horizontally this may grow the rectangle.
    int dx = (rectImage.Width() - m_sizeImage.cx) / 2;
    int dy = (rectImage.Height() - m_sizeImage.cy) / 2;
    // An image taller than its area starts at the top edge instead of above it.
    if (dy < 0)
        dy = 0;
    rectImage.DeflateRect(dx, dy);
}

UINT CRAZPButton::GetTextFormat(const CString& strText, int nHorzMargin, int nVertMargin,
                                CRect& rectText) const
{
    UINT uiDTFlags = DT_END_ELLIPSIS;
    // DT_VCENTER works only together with DT_SINGLELINE. Text with a line break is therefore drawn
    // from the top, with half the vertical margin taken off above and below.
    if (strText.Find('\n') < 0)
        uiDTFlags |= DT_VCENTER | DT_SINGLELINE;
    else
        rectText.DeflateRect(0, nVertMargin / 2);

    switch (m_nAlignStyle)
    {
    case ALIGN_LEFT:
        rectText.left += nHorzMargin / 2;
        break;
    case ALIGN_RIGHT:
        rectText.right -= nHorzMargin / 2;
        uiDTFlags |= DT_RIGHT;
        break;
    case ALIGN_CENTER:
        uiDTFlags |= DT_CENTER;
        break;
    }

    if (GetExStyle() & WS_EX_LAYOUTRTL)
        uiDTFlags |= DT_RTLREADING;
    return uiDTFlags;
}

void CRAZPButton::UpdateAutoToolTip(CDC* pDC, const CString& strText, const CRect& rectText,
                                    BOOL bIsSingleLine)
{
    SIZE sizeText = {0, 0};
    ::GetTextExtentPoint32A(pDC->GetSafeHdc(), strText, strText.GetLength(), &sizeText);
    // Cleared here so that the text is measured once after a size change and not at every paint.
    // OnSize sets it again when automatic tips are on.
    m_bCheckAutoToolTip = FALSE;
    SetTooltip(bIsSingleLine && sizeText.cx > rectText.Width() ? (LPCTSTR)strText : NULL);
}

void CRAZPButton::DrawButtonImage(CDC* pDC, const CRect& rectImage, BOOL bDisabled)
{
    if (m_nStdImageId >= 0)
    {
        // Disabled: the disabled glyph when one was given, else the glyph
        // itself in grey.
        int nGlyph = m_nStdImageId;
        int nColor = m_nStdImageColor;
        if (bDisabled && m_nStdImageDisabledId > 0)
            nGlyph = m_nStdImageDisabledId;
        else if (bDisabled && m_nStdImageDisabledId < 0)
            nColor = CRAZPMenuGlyphs::ImageGray;
        CRAZPMenuGlyphs::DrawAtPoint(pDC, nGlyph, rectImage.TopLeft(), nColor, CSize(0, 0));
        return;
    }

    // Per set, the disabled strip, else the hot one, else the normal one;
    // the checked set when it holds an image and the button is checked.
    CRAZPToolBarImages* pCandidate[2] = {NULL, NULL};
    for (int nSet = 0; nSet < 2; nSet++)
    {
        if (bDisabled && Images(nSet, kStateDisabled).GetCount() > 0)
            pCandidate[nSet] = &Images(nSet, kStateDisabled);
        else if (m_bHighlighted && Images(nSet, kStateHot).GetCount() > 0)
            pCandidate[nSet] = &Images(nSet, kStateHot);
        else
            pCandidate[nSet] = &Images(nSet, kStateNormal);
    }

    CRAZPToolBarImages* pImage = NULL;
    int nSetDrawn = kSetUnchecked;
    if (m_bChecked && pCandidate[kSetChecked]->GetCount() > 0)
    {
        pImage = pCandidate[kSetChecked];
        nSetDrawn = kSetChecked;
    }
    else if (pCandidate[kSetUnchecked]->GetCount() > 0)
    {
        pImage = pCandidate[kSetUnchecked];
    }
    if (pImage == NULL)
        return;

    // The image is greyed only when the set it came from has no disabled image. A disabled image
    // already has its own look and is drawn as it is.
    BOOL bGrayImage = bDisabled && Images(nSetDrawn, kStateDisabled).GetCount() == 0;
    CRAZPImageDrawContext ctx;
    if (pImage->PrepareDrawImage(ctx))
    {
        pImage->Draw(pDC, rectImage.left, rectImage.top, 0, FALSE, bGrayImage);
        pImage->EndDrawImage(ctx);
    }
}

void CRAZPButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    CString strText;
    GetWindowText(strText);

    const int nHorzMargin = GetImageHorzMargin();
    const int nVertMargin = GetVertMargin();
    CRect rectImage, rectText;
    LayoutImageAndText(rect, !strText.IsEmpty(), nHorzMargin, nVertMargin, rectImage, rectText);

    CFont* pOldFont = SelectFont(pDC);
    pDC->SetBkMode(TRANSPARENT);

    COLORREF clrText = m_clrText == (COLORREF)-1 ? g_razpGlobalData.clrBtnText : m_clrText;
    if (m_bHighlighted && m_clrHover != (COLORREF)-1)
        clrText = m_clrHover;

    const UINT uiDTFlags = GetTextFormat(strText, nHorzMargin, nVertMargin, rectText);
    const BOOL bDisabled = (uiState & ODS_DISABLED) && m_bGrayDisabled;
    if (bDisabled)
    {
        // Disabled text is drawn twice: first in the highlight colour one pixel right and down,
        // then in grey at its own place, which gives the engraved look. The grey also replaces a
        // hover colour chosen above.
        pDC->SetTextColor(g_razpGlobalData.clrBtnHighlight);
        CRect rectShft = rectText;
        rectShft.OffsetRect(1, 1);
        OnDrawText(pDC, rectShft, strText, uiDTFlags, uiState);
        clrText = g_razpGlobalData.clrGrayText;
    }

    pDC->SetTextColor(clrText);
    if (m_bCheckAutoToolTip)
        UpdateAutoToolTip(pDC, strText, rectText, (uiDTFlags & DT_SINGLELINE) != 0);
    OnDrawText(pDC, rectText, strText, uiDTFlags, uiState);

    if (!rectImage.IsRectEmpty())
        DrawButtonImage(pDC, rectImage, bDisabled);

    pDC->SelectObject(pOldFont);
}

CSize CRAZPButton::SizeToContent(BOOL bCalcOnly)
{
    CClientDC dc(this);
    CFont* pOldFont = SelectFont(&dc);

    CString strText;
    GetWindowText(strText);

    CSize sizeText(0, 0);
    if (strText.Find('\n') < 0)
    {
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(dc.GetSafeHdc(), strText, strText.GetLength(), &size);
        sizeText = size;
    }
    else
    {
        CRect rectClient;
        GetClientRect(rectClient);
        // DT_CALCRECT draws nothing. It writes the extent of the lines back into rectText, whose
        // size is then the text size.
        CRect rectText = rectClient;
        ::DrawTextA(dc.GetSafeHdc(), strText, strText.GetLength(), &rectText, DT_CALCRECT);
        sizeText = rectText.Size();
    }
    dc.SelectObject(pOldFont);

    const int nHorzMargin = GetImageHorzMargin();
    const int nVertMargin = GetVertMargin();

    int cx, cy;
    if (m_bTopImage)
    {
        // An image of 16 by 16 above text of 40 by 13, with margins 10 and 5, gives 40 + 10 + 10 =
        // 60 wide and 16 + 10 + 13 + 5 = 44 high.
        cx = (sizeText.cx > m_sizeImage.cx ? sizeText.cx : m_sizeImage.cx) + nHorzMargin;
        if (sizeText.cx > 0)
            cx += nHorzMargin;
        cy = m_sizeImage.cy + 2 * nVertMargin + sizeText.cy;
        if (sizeText.cy > 0)
            cy += nVertMargin;
    }
    else
    {
        // The same image beside the same text gives 10 + 16 + 40 + 10 = 76 wide and 16 + 10 = 26
        // high. Without text the second horizontal margin falls away: 26 wide.
        cx = nHorzMargin + m_sizeImage.cx + sizeText.cx;
        if (sizeText.cx > 0)
            cx += nHorzMargin;
        cy = (m_sizeImage.cy > sizeText.cy ? m_sizeImage.cy : sizeText.cy) + 2 * nVertMargin;
    }

    if (!bCalcOnly)
        SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return CSize(cx, cy);
}

// ---------------------------------------------------------------------------
// Mouse

void CRAZPButton::OnMouseMove(UINT nFlags, CPoint point)
{
    m_bHover = FALSE;

    BOOL bLButtonDown = (nFlags & MK_LBUTTON) != 0;
    BOOL bWinXPTheme = m_bWinXPTheme && !m_bDontUseWinXPTheme;
    // On a 3D button without the theme, moves with the left button up change nothing but m_bHover.
    // Such a button is therefore not highlighted by hovering, only by a press or a drag.
    if (bLButtonDown || m_nFlatStyle != BUTTONSTYLE_3D || bWinXPTheme)
    {
        BOOL bRedraw = FALSE;
        CRect rectClient;
        GetClientRect(rectClient);

        if (rectClient.PtInRect(point))
        {
            m_bHover = TRUE;
            if (!m_bHighlighted)
            {
                m_bHighlighted = TRUE;
                bRedraw = TRUE;
            }
            // Pushes the button again when a drag returns to it. m_bClickiedInside limits this to
            // presses that began here, so a mouse button held down elsewhere and dragged across
            // pushes nothing.
            if (bLButtonDown && !m_bPushed && m_bClickiedInside)
            {
                m_bPushed = TRUE;
                bRedraw = TRUE;
            }
            // The hover's end is watched as the mouse leaves: the mouse is
            // held only while the button is pressed, and a click leaves
            // nothing captured however its moves came.
            if (!m_bCaptured && bRedraw)
            {
                // A leave request ends once it has been answered, so it is made again here.
                // bRedraw is TRUE only when the highlight or the push has just begun, which keeps
                // this from running at every move.
                TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
                RAZPTrackMouseLeave(&tme);
                RedrawNow();
                bRedraw = FALSE;
                Default();
            }
        }
        else
        {
            if (bLButtonDown)
            {
                // Dragging out lifts the button but keeps m_bClickiedInside, so coming back pushes
                // it again. A release out there finds m_bPushed cleared and does not count as a
                // click.
                if (m_bPushed)
                {
                    m_bPushed = FALSE;
                    bRedraw = TRUE;
                }
            }
            else if (m_bHighlighted)
            {
                m_bHighlighted = FALSE;
                bRedraw = TRUE;
            }

            if (m_bCaptured &&
                (nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL)) == 0)
            {
                ::ReleaseCapture();
                m_bCaptured = FALSE;
                RedrawNow();
                bRedraw = FALSE;
                Default();
            }
        }

        if (bRedraw)
            RedrawNow();
    }
}

LRESULT CRAZPButton::OnMouseLeave(WPARAM, LPARAM)
{
    // A press holds the mouse: its own moves tell where it is.
    if (m_bCaptured || !m_bHighlighted)
        return 0;
    m_bHighlighted = FALSE;
    m_bHover = FALSE;
    RedrawNow();
    return 0;
}

void CRAZPButton::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    if (m_bResponseOnButtonDown)
    {
        if (!NotifyParent())
            return;  // the command destroyed the button
    }
    else
    {
        m_bPushed = TRUE;
        m_bClickiedInside = TRUE;
        m_bHighlighted = TRUE;

        if (!m_bCaptured)
        {
            // Capture keeps the moves and the release coming while the pointer is outside. Without
            // it a release elsewhere would not arrive and the button would stay pushed.
            SetCapture();
            m_bCaptured = TRUE;
        }

        RedrawNow();

        if (m_nAutoRepeatTimeDelay > 0)
            SetTimer(kAutoRepeatTimer, (UINT)m_nAutoRepeatTimeDelay, NULL);
    }
    // The system's own button procedure has to see the press too, or it would not send its click
    // notice at the release.
    Default();
}

void CRAZPButton::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    // Taken before the flags are cleared: a click needs a press that began on the button and a
    // release while it is still pushed.
    BOOL bClicked = m_bPushed && m_bClickiedInside && m_bHighlighted;

    m_bPushed = FALSE;
    m_bClickiedInside = FALSE;
    m_bHighlighted = FALSE;

    // An owner-drawn button has no check state in the system, so it is changed here. This comes
    // before the click notice, so that the parent's handler already reads the new state.
    if (bClicked && m_bAutoCheck)
    {
        if (m_bCheckButton)
        {
            m_bChecked = !m_bChecked;
        }
        else if (m_bRadioButton && !m_bChecked)
        {
            m_bChecked = TRUE;
            UncheckRadioButtonsInGroup();
        }
    }

    if (m_bDblClick)
    {
        // The second click of a double click.
        m_bDblClick = FALSE;
        // An owner-drawn button reports the second press of a double click as BN_DOUBLECLICKED, so
        // its BN_CLICKED is sent from here. Two quick clicks thus reach the parent as two clicks.
        if (!NotifyParent())
            return;
    }

    RedrawNow();
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { Default(); }))
        return;  // the system's click notice destroyed the button

    if (m_bCaptured)
    {
        ::ReleaseCapture();
        m_bCaptured = FALSE;
    }

    if (m_nAutoRepeatTimeDelay > 0)
        KillTimer(kAutoRepeatTimer);

    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
    {
        if (!RAZPSendNotice(guard, m_pToolTip, TTM_POP, 0, 0))
            return;

        char szText[1024];
        szText[0] = 0;
        TOOLINFO ti;
        FillToolInfo(ti);
        ti.lpszText = szText;
        m_pToolTip->SendMessage(TTM_GETTEXT, sizeof(szText), (LPARAM)&ti);
        // Ends the text whatever the control wrote, so at most 1023 characters go back into the
        // tip.
        szText[sizeof(szText) - 1] = 0;
        ti.lpszText = szText;
        m_pToolTip->SendMessage(TTM_UPDATETIPTEXT, 0, (LPARAM)&ti);
    }
}

void CRAZPButton::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    // The second press of a double click arrives as this message in place of WM_LBUTTONDOWN, so
    // the pushed state has to be set here as well.
    m_bPushed = TRUE;
    m_bClickiedInside = TRUE;
    m_bHighlighted = TRUE;
    RedrawNow();
    // Set before the system's handling sends the double-click notice, whose
    // handler may destroy the button.
    m_bDblClick = TRUE;
    CRAZPSenderGuard guard(this);
    RAZPNotify(guard, [&] { Default(); });
}

void CRAZPButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAutoRepeatTimer)
    {
        // Dragging out clears m_bPushed, so the repeat pauses while the timer runs on. Dragging
        // back in sets it again and the clicks resume.
        if (m_bPushed && m_bHighlighted)
            NotifyParent();  // last act: nothing of the button is touched after it
        return;
    }
    Default();
}

BOOL CRAZPButton::NotifyParent(const char* pszFile, int nLine)
{
    CRAZPSenderGuard guard(this);
    // Sends what a system button would: the control id in the low word, BN_CLICKED in the high
    // word and the window as lParam. FALSE means that the handler destroyed the button, and the
    // caller must then return without using its members.
    return RAZPSendNotice(guard, ::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                          (LPARAM)m_hWnd, NULL, pszFile, nLine);
}

void CRAZPButton::OnCancelMode()
{
    Default();
    // The system cancels a press this way, for example when a dialog opens during it. With the
    // flags cleared, the release that may follow is no click.
    if (m_bCaptured)
    {
        ::ReleaseCapture();
        m_bCaptured = FALSE;
        m_bPushed = FALSE;
        m_bClickiedInside = FALSE;
        m_bHighlighted = FALSE;
        m_bHover = FALSE;
        RedrawNow();
    }
    if (m_nAutoRepeatTimeDelay >= 0)
        KillTimer(kAutoRepeatTimer);
}

void CRAZPButton::OnKillFocus(CWnd* /*pNewWnd*/)
{
    Default();
    if (m_bCaptured)
    {
        ::ReleaseCapture();
        m_bCaptured = FALSE;
    }
    // Losing the focus ends a press without a click. A repeat timer still running finds m_bPushed
    // cleared and sends nothing.
    m_bPushed = FALSE;
    m_bClickiedInside = FALSE;
    m_bHighlighted = FALSE;
    m_bHover = FALSE;
    RedrawNow();
}

void CRAZPButton::OnEnable(BOOL bEnable)
{
    // A disabled window gets no mouse input, so the release of a running press would not arrive.
    // The press is ended here instead.
    if (!bEnable)
    {
        m_bPushed = FALSE;
        m_bClickiedInside = FALSE;
        m_bHighlighted = FALSE;
        if (m_bCaptured)
        {
            ::ReleaseCapture();
            m_bCaptured = FALSE;
        }
    }
    RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    Default();
}

BOOL CRAZPButton::OnSetCursor(CWnd* /*pWnd*/, UINT nHitTest, UINT /*message*/)
{
    if (m_hCursor != NULL && nHitTest == HTCLIENT)
    {
        ::SetCursor(m_hCursor);
        // TRUE ends the handling of the message. Passing it on would let the default cursor
        // replace the one just set.
        return TRUE;
    }
    return (BOOL)Default();
}

void CRAZPButton::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    // Only notes that the text must be measured again. The next OnDraw does it, where the font is
    // selected and the text rectangle is known.
    m_bCheckAutoToolTip = m_bAutoToolTip;
    Default();
}

void CRAZPButton::OnDestroy()
{
    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    Default();
}

// ---------------------------------------------------------------------------
// Keyboard and radio groups

BOOL CRAZPButton::PreTranslateMessage(MSG* pMsg)
{
    CRAZPSenderGuard guard(this);
    if (m_pToolTip != NULL && m_pToolTip->GetSafeHwnd() != NULL)
    {
        CRAZPRecurringNotice recurring(guard);  // the tip is told of each mouse message
        switch (pMsg->message)
        {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            // The tool was added without TTF_SUBCLASS, so the tip sees the mouse only through the
            // messages relayed here.
            if (!RAZPSendNotice(guard, m_pToolTip, TTM_RELAYEVENT, 0, (LPARAM)pMsg))
                return TRUE;  // the tip's notice destroyed the button: the message is spent
            break;
        default:
            break;
        }
    }

    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd)
    {
        // Enter clicks the focused button itself. Left to the base class, a dialog would take it
        // for its default button.
        if (pMsg->wParam == VK_RETURN && g_pActivePopupMenu == NULL)
        {
            NotifyParent();  // last act: the key is consumed, nothing more is done
            return TRUE;
        }

        if (m_bAutoCheck && GetParent() != NULL)
        {
            switch (pMsg->wParam)
            {
            case VK_SPACE:
                if (m_bCheckButton)
                {
                    // The state changes before the parent is told, as with a mouse click. Space on
                    // a push or radio button goes on to the base class.
                    m_bChecked = !m_bChecked;
                    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
                    NotifyParent();  // last act: the key is consumed, nothing more is done
                    return TRUE;
                }
                break;

            case VK_UP:
            case VK_LEFT:
                // Answers FALSE when this is no radio button or the group has no other usable one.
                // The arrow key then goes on to the dialog's own navigation.
                if (CheckNextPrevRadioButton(FALSE))
                    return TRUE;
                break;

            case VK_DOWN:
            case VK_RIGHT:
                if (CheckNextPrevRadioButton(TRUE))
                    return TRUE;
                break;

            default:
                break;
            }
        }
    }

    return CButton::PreTranslateMessage(pMsg);
}

BOOL CRAZPButton::CheckNextPrevRadioButton(BOOL bNext)
{
    if (!m_bRadioButton)
        return FALSE;

    HWND hwndParent = ::GetParent(m_hWnd);
    if (hwndParent == NULL)
        return FALSE;

    CRAZPButton* pBtn = NULL;
    HWND hwnd = m_hWnd;
    // The walk goes round the group and normally ends back at this button. The bound of 1024 steps
    // stops it when the windows form a ring that does not pass through this one.
    for (int nGuard = 0; nGuard < 1024; nGuard++)
    {
        // The last argument asks for the previous item, hence the negated bNext.
        hwnd = ::GetNextDlgGroupItem(hwndParent, hwnd, !bNext);
        if (hwnd == NULL || hwnd == m_hWnd)
            break;

        CRAZPButton* pCandidate = DYNAMIC_DOWNCAST(CRAZPButton, CWnd::FromHandlePermanent(hwnd));
        if (pCandidate != NULL && pCandidate->m_bRadioButton &&
            (pCandidate->GetStyle() & WS_VISIBLE) && pCandidate->IsWindowEnabled())
        {
            pBtn = pCandidate;
            break;
        }
    }

    if (pBtn == NULL || pBtn == this)
        return FALSE;

    // Down on A in a group A, B, C checks B through BM_SETCHECK, whose handler unchecks A. B then
    // takes the focus and its click goes to the parent. If B is already checked, the key is used
    // up and nothing changes.
    if (!pBtn->m_bChecked)
    {
        CRAZPSenderGuard guard(pBtn);
        if (!RAZPSendNotice(guard, pBtn, BM_SETCHECK, TRUE, 0))
            return TRUE;  // the key is spent on a button that is gone
        pBtn->SetFocus();
        // last act: the caller consumes the key and touches neither button
        pBtn->NotifyParent();
    }
    return TRUE;
}

void CRAZPButton::UncheckRadioButtonsInGroup()
{
    if (!IsWindowEnabled())
        return;

    HWND hwndParent = ::GetParent(m_hWnd);
    if (hwndParent == NULL)
        return;

    HWND hwnd = m_hWnd;
    for (int nGuard = 0; nGuard < 1024; nGuard++)
    {
        hwnd = ::GetNextDlgGroupItem(hwndParent, hwnd, FALSE);
        if (hwnd == NULL || hwnd == m_hWnd)
            break;

        CRAZPButton* pBtn = DYNAMIC_DOWNCAST(CRAZPButton, CWnd::FromHandlePermanent(hwnd));
        if (pBtn != NULL && pBtn->m_bRadioButton && pBtn->m_bChecked)
        {
            // Written directly instead of through a message, so the parent gets no command for a
            // button that loses its check.
            pBtn->m_bChecked = FALSE;
            pBtn->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        }
    }
}

// ---------------------------------------------------------------------------
// Button messages

LRESULT CRAZPButton::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // Only the handle is kept. The sender still owns the font and must keep it alive while the
    // button uses it.
    m_hFont = (HFONT)wParam;
    if (LOWORD(lParam) != 0)
    {
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

LRESULT CRAZPButton::OnGetFont(WPARAM, LPARAM)
{
    return (LRESULT)m_hFont;
}

LRESULT CRAZPButton::OnGetCheck(WPARAM, LPARAM)
{
    if (m_bCheckButton || m_bRadioButton)
        return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
    return 0;
}

LRESULT CRAZPButton::OnSetCheck(WPARAM fCheck, LPARAM)
{
    if (!m_bCheckButton && !m_bRadioButton)
        return 0;

    // Any value but BST_UNCHECKED checks the button, so BST_INDETERMINATE (2) becomes plain
    // checked. Reducing it to TRUE or FALSE also makes the comparison with m_bChecked below valid.
    BOOL bChecked = fCheck != BST_UNCHECKED;
    if (bChecked == m_bChecked)
        return 0;

    m_bChecked = bChecked;
    // Runs only when a radio button gains its check. Clearing one leaves the group alone, so a
    // group can end up with none checked.
    if (m_bRadioButton && m_bChecked)
        UncheckRadioButtonsInGroup();

    Invalidate();
    UpdateWindow();
    return 0;
}

LRESULT CRAZPButton::OnSetImage(WPARAM fImageType, LPARAM hImageHandle)
{
    switch (fImageType)
    {
    case IMAGE_BITMAP:
        // The sender keeps its bitmap, hence FALSE for bAutoDestroy. The TRUE makes light grey the
        // transparent colour at every bit depth.
        SetImage((HBITMAP)hImageHandle, FALSE, NULL, TRUE, NULL);
        break;
    case IMAGE_ICON:
        SetImage((HICON)hImageHandle, FALSE, NULL, NULL, FALSE);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CRAZPButton::OnGetImage(WPARAM fImageType, LPARAM)
{
    switch (fImageType)
    {
    case IMAGE_BITMAP:
        return (LRESULT)Images(kSetUnchecked, kStateNormal).GetImageWell();
    case IMAGE_ICON:
        return (LRESULT)Images(kSetUnchecked, kStateNormal).ExtractIcon(0);
    default:
        return 0;
    }
}

LRESULT CRAZPButton::OnUpdateToolTips(WPARAM wp, LPARAM)
{
    UINT nTypes = (UINT)wp;
    // wp is a set of bits, one per tooltip type. A message without the button bit, or a button
    // without a tip window, changes nothing.
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL ||
        (nTypes & RAZP_TOOLTIP_TYPE_BUTTON) == 0)
    {
        return 0;
    }

    char szText[1024];
    szText[0] = 0;
    TOOLINFO ti;
    FillToolInfo(ti);
    ti.lpszText = szText;
    // The text has to be read before the tip is deleted, since the button keeps no copy of it.
    // SetTooltip then puts it into the new tip.
    m_pToolTip->SendMessage(TTM_GETTEXT, sizeof(szText), (LPARAM)&ti);
    szText[sizeof(szText) - 1] = 0;

    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    SetTooltip(szText);
    return 0;
}
