// The outlook pane and its buttons: the centred column, scrolling by one
// button, the repeat timers of the scroll buttons and the shared image strip.
#include "RAZPOutlookBarPane.h"
#include "RAZPNotify.h"
#include "RAZPDockingState.h"
#include "RAZPOutlookBar.h"
#include "RAZPGlobalData.h"
#include "RAZPMemDC.h"
#include "RAZPDrawManager.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPVisualManager.h"
#include "RAZPOutlookWnd.h"
#include "RAZPMiniFrameWnd.h"

#include <algorithm>
#include <memory>

// --- Button ------------------------------------------------------------------------------

IMPLEMENT_SERIAL(CRAZPOutlookButton, CRAZPToolbarButton, VERSIONABLE_SCHEMA | 1)

CRAZPOutlookButton::CRAZPOutlookButton()
    : m_pWndParentBar(NULL), m_nImageWidth(0), m_nImageHeight(0), m_bTextFits(TRUE)
{
}

// A button can only be dropped on an outlook pane; any other toolbar, or NULL, is turned down.
BOOL CRAZPOutlookButton::CanBeDropped(CRAZPToolBar* pToolbar)
{
    return pToolbar != NULL && pToolbar->IsKindOf(RUNTIME_CLASS(CRAZPOutlookBarPane));
}

// The base class is told first, then the typed pane pointer is refreshed. It becomes NULL when the
// new parent is not an outlook pane, which is why OnDraw tests it before each use.
void CRAZPOutlookButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
    m_pWndParentBar = DYNAMIC_DOWNCAST(CRAZPOutlookBarPane, pWndParent);
}

// Measures the button and sets m_bTextFits, which OnDraw later uses to choose how the label is
// drawn. AdjustLocations calls it for the column with bHorz FALSE, and must have set
// m_nImageWidth, m_nImageHeight and m_bTextBelow just before, as the result depends on them.
SIZE CRAZPOutlookButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (bHorz)
    {
        // In a row the label widens the button and the image sets the least height. With a default
        // of 32 by 32, a 60 by 16 label and a 32 high image the result is 102 by 32.
        CRect rectText(0, 0, 0, sizeDefault.cy);
        pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK);
        m_bTextFits = TRUE;
        return CSize(sizeDefault.cx + rectText.Width() + 10,
                     std::max<int>(std::min<int>(sizeDefault.cy, rectText.Height()), m_nImageHeight));
    }
    // The label wraps three blanks short of the full width, so that wrapped lines do not touch the
    // pane's edges.
    const int nLimit = sizeDefault.cx - pDC->GetTextExtent(_T("   ")).cx;
    CRect rectText(0, 0, nLimit, 1);
    int nTextHeight = 0;
    // DT_CALCRECT keeps the wrap width as its limit but widens the rectangle when a single word is
    // longer than it; that is how a label can end up wider than sizeDefault.cx. Without a label
    // the rectangle keeps the width nLimit and the height added is 0.
    if (m_bTextBelow && !m_strText.IsEmpty())
        nTextHeight = pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK);
    // With a default width of 98 and a 32 wide image, a label 50 wide gives a button 50 wide. A
    // word 120 wide is cut to 98 and m_bTextFits turns FALSE; a label 20 wide gives 36, the image
    // and its margin.
    const int cx = std::max<int>(m_nImageWidth + 4, std::min<int>(sizeDefault.cx, rectText.Width()));
    m_bTextFits = rectText.Width() <= sizeDefault.cx;
    // The 10 covers the gaps that OnDraw leaves above the image and around the label: a 32 high
    // image with a 13 high label makes a button 55 high.
    return CSize(cx, sizeDefault.cy + nTextHeight + 10);
}

// Paints from the back to the front: the fill or darkening behind the image, the image, the
// border, then the label. It relies on the last OnCalculateSize for m_bTextFits, so a button has
// to be laid out before it is painted.
void CRAZPOutlookButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz,
                                BOOL bCustomizeMode, BOOL bHighlight, BOOL, BOOL)
{
    // Only the image moves by this pixel, and only while the button is both pressed and hot; the
    // frame and the label stay where they are.
    const CPoint ptPressed = !bCustomizeMode && bHighlight && (m_nStyle & TBBS_PRESSED) ? CPoint(1, 1)
                                                                                       : CPoint(0, 0);
    CRect rectInner = rect;
    CRect rectText = rect;
    const CSize sizeExtra = m_bExtraSize ? CRAZPVisualManager::GetInstance()->GetButtonExtraBorder() : CSize(0, 0);
    const BOOL bExtra = sizeExtra.cx != 0 || sizeExtra.cy != 0;
    if (bExtra)
    {
        // The image area shrinks by half the extra border on each side, while the label only moves
        // along the direction in which the image and label follow each other.
        rectInner.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
        rectText.OffsetRect(bHorz ? sizeExtra.cx : 0, bHorz ? 0 : sizeExtra.cy);
    }
    rectText.top += 5;

    // On a deep-colour background a hot button darkens what lies under it.
    const BOOL bDarken = m_pWndParentBar != NULL && m_pWndParentBar->IsDeepColorBackground() && bHighlight &&
                         !bCustomizeMode;
    // Without a usable image the border goes round the whole inner area; with one, the frame is
    // narrowed to the image below.
    CRect rectFrame = rectInner;
    const int iImage = GetImage();
    if (pImages != NULL && iImage >= 0 && iImage < pImages->GetCount())
    {
        const CSize sizeImage = pImages->GetImageSize();
        CPoint pt;
        if (!bHorz)
        {
            // The image is centred across the button, 5 pixels down. For a button at top 0 with a
            // 32 high image and no extra border the image covers 5 to 37 and the label starts at
            // 39.
            pt = CPoint(rectInner.left + (rectInner.Width() - sizeImage.cx) / 2, rectInner.top + 5);
            rectText.top += sizeImage.cy + 2;
        }
        else
        {
            rectText.left += sizeImage.cx + 10;
            CRect rectCalc = rectText;
            // The wrapped height is measured on a copy, so that the label can be centred beside
            // the image without losing the width it may use.
            pDC->DrawText(m_strText, rectCalc, DT_CALCRECT | DT_WORDBREAK);
            rectText.top += (rectText.Height() - rectCalc.Height()) / 2;
            rectText.bottom = rectText.top + rectCalc.Height();
            pt = CPoint(rectInner.left + 5, rectInner.top + (rectInner.Height() - sizeImage.cy) / 2);
        }
        // The frame is taken before ptPressed is added to the point, so a pressed image shifts
        // inside a border that stands still.
        rectFrame = CRect(pt, sizeImage);
        rectFrame.InflateRect(2, 2);
        if (bDarken)
        {
            CRAZPDrawManager dm(*pDC);
            dm.HighlightRect(rectFrame, 85);
        }
        else
        {
            // An extra border of 4 widens the frame by one more pixel on each side; a button
            // without one keeps the 2 pixel margin.
            if (bExtra)
                rectFrame.InflateRect(sizeExtra.cx / 2 - 1, sizeExtra.cy / 2 - 1);
            FillInterior(pDC, rectFrame, bHighlight);
        }
        // The image index was checked against the strip's count above, so a button with image -1
        // skips this branch and shows its label only.
        pt += ptPressed;
        pImages->Draw(pDC, pt.x, pt.y, iImage, FALSE, (m_nStyle & TBBS_DISABLED) != 0);
    }
    else if (bDarken)
    {
        CRAZPDrawManager dm(*pDC);
        dm.HighlightRect(rectInner, 85);
    }
    // While customizing no border is drawn, whatever the button's style says.
    if (!bCustomizeMode && (bHighlight || (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED))))
    {
        // State 1 is for a checked button or one pressed under the mouse. State 2 is for a merely
        // hot one, and also for a pressed button that the mouse has left.
        const int nState = ((m_nStyle & TBBS_PRESSED) && bHighlight) || (m_nStyle & TBBS_CHECKED) ? 1 : 2;
        CRAZPVisualManager::GetInstance()->DrawButtonBorder(pDC, this, rectFrame, nState);
    }
    if (!m_bTextBelow || m_strText.IsEmpty())
        return;
    // On a background image the global colours; else the visual manager's
    // for the button's state, unless the pane has a colour of its own.
    const BOOL bBackImage = m_pWndParentBar != NULL && m_pWndParentBar->GetBackImageID() != 0;
    // These numbers are not those of the border above: here hot (2) wins over checked or pressed
    // (1), and 0 is a button at rest.
    const int nState = bHighlight ? 2 : (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0 ? 1 : 0;
    COLORREF clrText;
    // The disabled state is tested first, so a pane's own m_clrText does not make a disabled
    // button look enabled. The value -1 in m_clrText means that the pane has no colour of its own.
    if (m_nStyle & TBBS_DISABLED)
        clrText = bBackImage ? g_razpGlobalData.clrGrayText
                             : CRAZPVisualManager::GetInstance()->GetToolbarButtonTextColor(this, nState);
    else if (m_pWndParentBar != NULL && m_pWndParentBar->m_clrText != (COLORREF)-1)
        clrText = m_pWndParentBar->m_clrText;
    else
        clrText = bBackImage ? g_razpGlobalData.clrBarText
                             : CRAZPVisualManager::GetInstance()->GetToolbarButtonTextColor(this, nState);
    pDC->SetTextColor(clrText);
    // A label that fits is centred and wrapped. One with a word wider than the button starts at
    // the left instead, so that its beginning stays readable and the end gives way to an ellipsis.
    if (m_bTextFits)
    {
        pDC->DrawText(m_strText, rectText, DT_CENTER | DT_WORDBREAK);
    }
    else
    {
        CString strText = m_strText;
        pDC->DrawText(strText, rectText, DT_WORDBREAK | DT_END_ELLIPSIS);
    }
}

// --- Pane ---------------------------------------------------------------------------------

IMPLEMENT_SERIAL(CRAZPOutlookBarPane, CRAZPToolBar, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CRAZPOutlookBarPane, CRAZPToolBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_LBUTTONUP()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_NCCALCSIZE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CRAZPOutlookBarPane::CRAZPOutlookBarPane()
    : m_clrText((COLORREF)-1),
      m_clrTransparent(RGB(255, 0, 255)),
      m_clrBack(g_razpGlobalData.clrBtnShadow),
      m_nPageWidth(-1),
      m_bOutlookLayout(FALSE),
      m_bPageScrollMode(FALSE),
      m_nScrollOffset(0),
      m_iFirstVisible(0),
      m_bCanScrollDown(FALSE),
      m_nExtraSpace(0),
      m_uiBackImageID(0),
      m_bDeepColorBack(FALSE),
      m_hwndLastOutlookBar(NULL)
{
    // Idle command update leaves the scroll buttons (no handler) enabled.
    m_bDisableControlsIfNoHandler = FALSE;
    m_btnUp.m_bDrawFocus = FALSE;
    m_btnDown.m_bDrawFocus = FALSE;
    // The strip belongs to all panes, so the first pane made sets the colour and later ones find
    // it in place. The light and shadow images are made after the colour is set, since they are
    // derived from a strip that must already know which pixels are transparent.
    if (g_outlookImages.GetTransparentColor() != RGB(255, 0, 255))
    {
        g_outlookImages.SetTransparentColor(RGB(255, 0, 255));
        g_outlookImages.CreateLightOrShadowImage(FALSE);
        g_outlookImages.CreateLightOrShadowImage(TRUE);
    }
}

CRAZPOutlookBarPane::~CRAZPOutlookBarPane()
{
}

// Creates the window, then cleans up the style that the base class leaves behind. If the toolbar
// cannot be created nothing else is touched, and the docking flags stay as they were.
BOOL CRAZPOutlookBarPane::Create(CWnd* pParentWnd, DWORD dwStyle, UINT uiID, DWORD dwDockingFlags)
{
    if (!CRAZPToolBar::Create(pParentWnd, dwStyle, uiID))
        return FALSE;
    // The toolbar's creation stores its bar style (with a gripper) after
    // WM_CREATE: drop the gripper and border bits again, or the non-client
    // insets would shrink the pane at every resize.
    SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
    // A pane without a size yet (a page of a loading bar) has its frame
    // worked out at its first sizing.
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, so that OnNcCalcSize works out the
    // client area from the cleaned style; changing the style alone would leave the old insets in
    // force.
    if (!rectWindow.IsRectEmpty())
        SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_dwDockingFlags = dwDockingFlags;
    return TRUE;
}

int CRAZPOutlookBarPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // This runs inside CRAZPToolBar::Create, before Create above clears the same bits a second
    // time. Returning -1 makes Windows give up the window.
    if (CRAZPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetBarStyle(GetBarStyle() & 0xFFBFF0FF);
    // Without borders the client area is the whole window: the page's size.
    SetBorders(0, 0, 0, 0);
    SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

// The scroll buttons are made when the page first scrolls: a bar's saved
// pages come by the hundred, and most never scroll.
void CRAZPOutlookBarPane::MakeScrollButtons()
{
    // A repeated call returns at once. The up button's handle stands for the pair, since both are
    // made here together; AdjustLocations relies on that when it redraws them. Without a pane
    // window there is no parent to make them in.
    if (m_btnUp.GetSafeHwnd() != NULL || GetSafeHwnd() == NULL)
        return;
    // The 3 pixels on each side match the 6 that AdjustLocations adds to the glyph size.
    CRect rect(CPoint(0, 0), CRAZPMenuGlyphs::Size());
    rect.InflateRect(3, 3);
    // Neither button has WS_VISIBLE: they stay hidden until AdjustLocations has placed them and
    // shows the one that is needed.
    m_btnUp.Create(_T(""), WS_CHILD | BS_PUSHBUTTON, rect, this, (UINT)-1);
    m_btnUp.SetStdImage(24, 0);
    m_btnDown.Create(_T(""), WS_CHILD | BS_PUSHBUTTON, rect, this, (UINT)-1);
    m_btnDown.SetStdImage(13, 0);
}

// The pane takes the size it has been given instead of asking for one that suits its buttons; what
// does not fit is reached by scrolling. Both arguments are ignored.
CSize CRAZPOutlookBarPane::CalcFixedSize(BOOL, BOOL)
{
    CRect rect;
    GetClientRect(rect);
    return rect.Size();
}

BOOL CRAZPOutlookBarPane::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is dealt with. DoPaint fills the whole client area
    // itself, and an erase before it would only flicker.
    return TRUE;
}

// --- Buttons and images -----------------------------------------------------------------

BOOL CRAZPOutlookBarPane::AddButton(int iImage, LPCTSTR lpszLabel, UINT uiCommand, int iInsertAt)
{
    // Makes the button, gives it to the toolbar's list and lays out again. A NULL label becomes an
    // empty one, and m_bTextBelow follows the pane's setting.
    CRAZPOutlookButton* pButton = new CRAZPOutlookButton;
    pButton->m_nID = uiCommand;
    pButton->m_strText = lpszLabel != NULL ? lpszLabel : _T("");
    pButton->SetImage(iImage);
    pButton->m_bTextBelow = m_bTextLabels;
    if (InsertButton(*pButton, iInsertAt) < 0)
    {
        // InsertButton answers with a negative index when it did not take the button, so it still
        // belongs to this method.
        delete pButton;
        return FALSE;
    }
    // A derived button's hook may destroy the pane, or the button.
    CRAZPSenderGuard guard(this);
    // The guard watches the pane and the button. When either goes during the hook, RAZPNotify
    // answers FALSE and neither may be touched again, so the layout is skipped.
    guard.Watch(pButton->LiveMark());
    if (!RAZPNotify(guard, [&] { pButton->OnChangeParentWnd(this); }))
        return FALSE;
    RepositionContents();
    return TRUE;
}

int CRAZPOutlookBarPane::AddBitmapImage(HBITMAP hBitmap)
{
    // The first bitmap sets the image size of the shared strip, and with it the layout of every
    // pane's buttons. Later bitmaps are added at the size already set.
    if (g_outlookImages.GetCount() == 0)
    {
        BITMAP bmp = {};
        ::GetObject(hBitmap, sizeof(bmp), &bmp);
        g_outlookImages.SetImageSize(CSize(bmp.bmWidth, bmp.bmHeight));
    }
    // The index returned is what AddButton expects as iImage.
    return g_outlookImages.AddImage(hBitmap);
}

BOOL CRAZPOutlookBarPane::AddButtonFromIcon(HICON hIcon, LPCTSTR lpszLabel, UINT uiCommand, int iInsertAt,
                                            BOOL bAlpha)
{
    // Turns the icon into an image of the strip and adds a button for it. An icon that Windows
    // cannot describe gives FALSE, with neither an image nor a button added.
    ICONINFO info = {};
    if (!::GetIconInfo(hIcon, &info))
        return FALSE;
    BITMAP bmp = {};
    ::GetObject(info.hbmColor != NULL ? info.hbmColor : info.hbmMask, sizeof(bmp), &bmp);
    // A black and white icon has no colour bitmap; its mask holds two halves, one above the other.
    // A mask of 32 by 64 therefore means an icon of 32 by 32.
    const CSize size(bmp.bmWidth, info.hbmColor != NULL ? bmp.bmHeight : bmp.bmHeight / 2);
    // Both paths own the icon's bitmaps now.
    if (info.hbmColor != NULL)
        ::DeleteObject(info.hbmColor);
    // GetIconInfo hands out copies of the bitmaps, which its caller must delete. Their sizes have
    // been read by now, and the drawing below works from the icon itself.
    if (info.hbmMask != NULL)
        ::DeleteObject(info.hbmMask);

    int iImage = -1;
    if (bAlpha)
    {
        // As in AddBitmapImage, an empty strip takes its image size from the first image.
        if (g_outlookImages.GetCount() == 0)
            g_outlookImages.SetImageSize(size);
        iImage = g_outlookImages.AddIcon(hIcon, TRUE);
    }
    else
    {
        CClientDC dcClient(this);
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dcClient);
        CBitmap bitmap;
        // The bitmap is made to match the window's DC, not dcMem: a new memory DC holds a
        // monochrome bitmap, and one made to match it would lose the icon's colours.
        bitmap.CreateCompatibleBitmap(&dcClient, size.cx, size.cy);
        CBitmap* pOld = dcMem.SelectObject(&bitmap);
        // The pixels that the icon leaves uncovered keep this colour. By default it is the strip's
        // transparent colour, so they vanish when the image is drawn.
        if (m_clrTransparent != (COLORREF)-1)
            dcMem.FillSolidRect(0, 0, size.cx, size.cy, m_clrTransparent);
        ::DrawIconEx(dcMem.GetSafeHdc(), 0, 0, hIcon, size.cx, size.cy, 0, NULL, DI_NORMAL);
        // The bitmap has to leave the memory DC before it goes to the strip, because a bitmap
        // cannot be selected into two DCs at once.
        dcMem.SelectObject(pOld);
        iImage = AddBitmapImage((HBITMAP)bitmap.GetSafeHandle());
    }
    return AddButton(iImage, lpszLabel, uiCommand, iInsertAt);
}

void CRAZPOutlookBarPane::RemoveAllButtons()
{
    CRAZPToolBar::RemoveAllButtons();
    // The scroll state goes back to the top before the layout. Otherwise AdjustLocations would
    // still find m_iFirstVisible above 0 and show the up button over an empty pane.
    m_nScrollOffset = 0;
    m_iFirstVisible = 0;
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    // The layout may have run hooks, but a pane that survived them can still be without a window,
    // so that is tested apart from the guard.
    if (GetSafeHwnd() != NULL)
    {
        Invalidate();
        UpdateWindow();
    }
}

// --- Layout and scrolling ---------------------------------------------------------------

void CRAZPOutlookBarPane::AdjustLocations()
{
    // Places the column according to m_nScrollOffset and m_iFirstVisible, shows or hides the
    // scroll buttons and works out m_bCanScrollDown, on which ScrollDown depends. Code that
    // changes the offset, the buttons or the pane's size has to come through here before it
    // repaints. Without a window there is no client area to lay out.
    if (GetSafeHwnd() == NULL)
        return;
    const CSize sizeGlyph = CRAZPMenuGlyphs::Size();
    const CSize sizeScroll(sizeGlyph.cx + 6, sizeGlyph.cy + 6);
    CRect rectClient;
    GetClientRect(rectClient);
    // Buttons are measured on the screen's DC: a page laid out without
    // height (more pages than the bar has room for) would leave one more
    // device context in the system's cache for each page. A pane without
    // outlook buttons (a page being made) takes none.
    BOOL bMeasure = FALSE;
    // This looks for the same class of button that the layout loop below handles, so pDC is set
    // whenever that loop measures something.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL && !bMeasure;)
        bMeasure = DYNAMIC_DOWNCAST(CRAZPOutlookButton, m_Buttons.GetNext(pos)) != NULL;
    std::unique_ptr<CClientDC> pDC(bMeasure ? new CClientDC(NULL) : NULL);
    CFont* pOldFont =
        pDC ? pDC->SelectObject(CFont::FromHandle((HFONT)g_razpGlobalData.fontRegular.GetSafeHandle())) : NULL;

    // The width left for a button is the client width less 2; the height is that of one image, to
    // which OnCalculateSize adds the label.
    CSize sizeDefault(rectClient.Width() - 2, g_outlookImages.GetImageSize().cy);
    if (IsButtonExtraSizeAvailable())
        sizeDefault += CRAZPVisualManager::GetInstance()->GetButtonExtraBorder();
    // A scroll button needs its own size and a 5 pixel margin both ways. With a 9 by 9 glyph it is
    // 15 by 15, so a pane under 20 pixels in either direction shows none.
    const BOOL bRoom = rectClient.Width() >= sizeScroll.cx + 5 && rectClient.Height() >= sizeScroll.cy + 5;

    // A first visible index above 0 means that buttons are hidden above, so there is something to
    // scroll up to.
    if (m_iFirstVisible > 0 && bRoom)
    {
        MakeScrollButtons();
        m_btnUp.SetWindowPos(NULL, rectClient.right - sizeScroll.cx - 5, rectClient.top + 5, sizeScroll.cx,
                             sizeScroll.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    else if (m_btnUp.GetSafeHwnd() != NULL)
        m_btnUp.ShowWindow(SW_HIDE);

    // The offset moves the whole column up. With an offset of 120 and a spacing of 4 in a client
    // area starting at 0, the first button lies at -116, out of sight.
    int y = rectClient.top - m_nScrollOffset + m_nExtraSpace;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL;)
    {
        // A button of another class is passed over: it keeps its rectangle and takes no room in
        // the column.
        CRAZPOutlookButton* pButton = DYNAMIC_DOWNCAST(CRAZPOutlookButton, m_Buttons.GetNext(pos));
        if (pButton == NULL)
            continue;
        // These fields feed OnCalculateSize, so they are refreshed before each measurement; the
        // strip's image size or the pane's label setting may have changed since the last layout.
        pButton->m_bTextBelow = m_bTextLabels;
        pButton->m_nImageWidth = g_outlookImages.GetImageSize().cx;
        pButton->m_nImageHeight = g_outlookImages.GetImageSize().cy;
        CSize size = pButton->OnCalculateSize(pDC.get(), sizeDefault, FALSE);
        // The button is centred in the client width less one pixel. In a client area 100 wide, a
        // button 50 wide goes from 24 to 74.
        const int cx = std::min<int>(size.cx, rectClient.Width() - 1);
        const int x = rectClient.left + (rectClient.Width() - 1 - cx) / 2;
        CRect rect(x, y, x + cx, y + size.cy);
        // Only a button whose place changes is told, so a layout that moves nothing runs no hooks.
        if (rect != pButton->Rect())
        {
            // A derived button's hooks may destroy the pane, or the button.
            CRAZPSenderGuard guard(this);
            guard.Watch(pButton->LiveMark());
            if (!RAZPNotify(guard, [&] { pButton->SetRect(rect); }) || !RAZPNotify(guard, [&] { pButton->OnMove(); }))
            {
                // The DC is a local and outlives the pane, so its font is put back even now.
                // Nothing of the pane is used after this point.
                pDC->SelectObject(pOldFont);
                return;
            }
        }
        // The spacing follows each button, the last one included, so y ends one spacing below the
        // last button.
        y += size.cy + m_nExtraSpace;
    }

    // Three 64 high buttons with a spacing of 4 and no offset end at y = 208: a client area 200
    // high can scroll down, one of 208 cannot. This is worked out even when there is no room to
    // show the scroll button.
    m_bCanScrollDown = rectClient.bottom < y;
    if (m_bCanScrollDown && bRoom)
    {
        MakeScrollButtons();
        m_btnDown.SetWindowPos(&CWnd::wndTop, rectClient.right - sizeScroll.cx - 5,
                               rectClient.bottom - sizeScroll.cy - 5, sizeScroll.cx, sizeScroll.cy,
                               SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    else if (m_btnDown.GetSafeHwnd() != NULL)
        m_btnDown.ShowWindow(SW_HIDE);

    if (pDC)
        pDC->SelectObject(pOldFont);
    // One handle is enough to test, as MakeScrollButtons makes both. They are redrawn at once
    // because the moved column may have been under them.
    if (m_btnUp.GetSafeHwnd() != NULL)
    {
        m_btnUp.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        m_btnDown.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // The buttons moved: no hot button under a cursor that did not move,
    // tooltips for the new places. The frame's prompt goes back to idle only
    // when a button was hot: announcing it walks every window of the frame,
    // and pages are laid out many times while a bar's pages are made.
    if (m_iHighlighted >= 0)
        OnMouseLeave(0, 0);
    else
    {
        m_bTracked = FALSE;
        m_ptLastMouse = CPoint(-1, -1);
    }
    UpdateTooltips();
}

void CRAZPOutlookBarPane::ScrollUp()
{
    // At the top the state is put back to zero and the repeat timer ends, so holding the button
    // down there does no more work.
    if (m_nScrollOffset <= 0 || m_iFirstVisible <= 0)
    {
        m_nScrollOffset = 0;
        m_iFirstVisible = 0;
        KillTimer(kTimerScrollUp);
        return;
    }
    CRAZPToolbarButton* pButton = GetButton(m_iFirstVisible);
    if (pButton == NULL)
    {
        KillTimer(kTimerScrollUp);
        return;
    }
    // The index and the offset change together, and before the layout, which reads both.
    m_iFirstVisible--;
    m_nScrollOffset -= pButton->Rect().Height();
    // At the first button the column starts at the very top, so the offset is set to 0 and no
    // remainder of earlier steps stays behind.
    if (m_iFirstVisible == 0)
        m_nScrollOffset = 0;
    CRAZPSenderGuard guard(this);
    // A FALSE answer means that a button's hook has destroyed the pane; repainting would touch a
    // dead object.
    if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    Invalidate();
    UpdateWindow();
}

void CRAZPOutlookBarPane::ScrollDown()
{
    CRAZPToolbarButton* pButton = GetButton(m_iFirstVisible);
    // Scrolling ends once the column's end is in view or the last button is the first visible one:
    // with 5 buttons, index 4 is the limit. The timer is stopped in either case.
    if (!m_bCanScrollDown || m_iFirstVisible + 1 >= GetCount() || pButton == NULL)
    {
        KillTimer(kTimerScrollDown);
        return;
    }
    // The column moves up by the button that leaves the view. From the top with 60 high buttons,
    // one step gives index 1 and offset 60.
    m_iFirstVisible++;
    m_nScrollOffset += pButton->Rect().Height();
    CRAZPSenderGuard guard(this);
    // The layout also refreshes m_bCanScrollDown, which decides whether the next step may go on.
    if (!RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    Invalidate();
    UpdateWindow();
}

int CRAZPOutlookBarPane::GetPageButtonCount()
{
    // Counts the whole buttons that fit the pane, judged by the height of the first visible one. A
    // pane 200 high with 60 high buttons and a spacing of 4 gives 200 / 64 = 3. With no button, or
    // one of no height, the answer is 0 instead of a division by zero.
    CRAZPToolbarButton* pButton = GetButton(m_iFirstVisible);
    CRect rectClient;
    GetClientRect(rectClient);
    const int nPitch = pButton != NULL ? pButton->Rect().Height() + m_nExtraSpace : 0;
    return nPitch > 0 ? rectClient.Height() / nPitch : 0;
}

void CRAZPOutlookBarPane::ScrollPageUp()
{
    if (m_nScrollOffset <= 0 || m_iFirstVisible <= 0 || GetButton(m_iFirstVisible) == NULL)
    {
        ScrollUp();   // its stop rules
        return;
    }
    // The count is taken once, before the buttons move. Steps beyond the top only reset the state
    // again, so a page larger than what is left simply stops there.
    for (int n = GetPageButtonCount(); n > 0; n--)
        ScrollUp();
}

void CRAZPOutlookBarPane::ScrollPageDown()
{
    if (!m_bCanScrollDown || m_iFirstVisible + 1 >= GetCount() || GetButton(m_iFirstVisible) == NULL)
    {
        ScrollDown();   // its stop rules
        return;
    }
    // Each step checks the limits for itself, so the loop may ask for more steps than the column
    // has left.
    for (int n = GetPageButtonCount(); n > 0; n--)
        ScrollDown();
}

void CRAZPOutlookBarPane::ScrollStep(BOOL bDown)
{
    // The first press and the repeat timer both come through here, so a held button goes on in the
    // same unit, a button or a page, that it began with.
    if (bDown)
        m_bPageScrollMode ? ScrollPageDown() : ScrollDown();
    else
        m_bPageScrollMode ? ScrollPageUp() : ScrollUp();
}

void CRAZPOutlookBarPane::OnSize(UINT nType, int cx, int cy)
{
    // The base class handles the new size first. Then an outlook layout places its own column,
    // while other panes use the toolbar's arrangement.
    CRAZPToolBar::OnSize(nType, cx, cy);
    CRAZPSenderGuard guard(this);
    if (m_bOutlookLayout && !RAZPNotify(guard, [&] { AdjustLocations(); }))
        return;
    if (!m_bOutlookLayout)
        RepositionContents();
    // A grown pane pulls scrolled-away buttons back, one at a time, until the
    // last one touches the bottom; a step that changes nothing ends it.
    if (GetCount() > 0 && m_nScrollOffset > 0)
    {
        // Example: a column scrolled by 120 whose last button ends at 250 in a pane grown to 300.
        // Each ScrollUp moves the buttons down, until the last one reaches 300 or the offset is 0.
        CRAZPToolbarButton* pLast = GetButton(GetCount() - 1);
        while (pLast != NULL && pLast->Rect().bottom < cy && m_nScrollOffset > 0)
        {
            const int nOffset = m_nScrollOffset, iFirst = m_iFirstVisible;
            if (!RAZPNotify(guard, [&] { ScrollUp(); }))
                return;
            if (m_nScrollOffset == nOffset && m_iFirstVisible == iFirst)
                break;
        }
    }
}

// The scroll buttons are child windows, and the pane sees their mouse messages here before they
// are dispatched. It passes them to the button itself, so that the button shows its state, and
// starts the scrolling and its repeat timer.
BOOL CRAZPOutlookBarPane::PreTranslateMessage(MSG* pMsg)
{
    // The second press of a double click on a scroll button is a second
    // press: it scrolls once more, as two clicks do.
    if (pMsg->message == WM_LBUTTONDBLCLK)
    {
        // pMsg->pt is in screen coordinates, whichever window the message was for, so it is
        // converted to the pane's own before the comparison.
        CPoint pt(pMsg->pt);
        ScreenToClient(&pt);
        for (CRAZPButton* pButton : {&m_btnDown, &m_btnUp})
        {
            if (pButton->GetSafeHwnd() == NULL)
                continue;
            CRect rect;
            pButton->GetWindowRect(rect);
            ScreenToClient(rect);
            if (pButton->IsWindowVisible() && rect.PtInRect(pt))
            {
                // A copy is changed, so the caller's message stays as it was, and the copy takes
                // the ordinary press path below. TRUE then spends the double click, or the button
                // would get it as well.
                MSG msgPress = *pMsg;
                msgPress.message = WM_LBUTTONDOWN;
                PreTranslateMessage(&msgPress);
                return TRUE;
            }
        }
    }
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP)
    {
        // Letting go of the mouse ends both repeats wherever the pointer is, even when it has left
        // the scroll button in the meantime.
        if (pMsg->message == WM_LBUTTONUP)
        {
            KillTimer(kTimerScrollUp);
            KillTimer(kTimerScrollDown);
        }
        // Where the mouse was when the message was made: by the time it is
        // read the mouse may have left the scroll button.
        CPoint pt(pMsg->pt);
        ScreenToClient(&pt);
        // kept: this pane's own scroll buttons, for this call
        struct { CRAZPButton* pButton; UINT nTimer; BOOL bDown; } scroll[] = {
            {&m_btnDown, kTimerScrollDown, TRUE}, {&m_btnUp, kTimerScrollUp, FALSE}};
        // The button's click may act on the pane: the message is spent then.
        CRAZPSenderGuard guard(this);
        for (auto& s : scroll)
        {
            // The buttons may not have been made yet, or may be hidden because there is nothing to
            // scroll that way.
            if (s.pButton->GetSafeHwnd() == NULL || !s.pButton->IsWindowVisible())
                continue;
            CRect rect;
            s.pButton->GetWindowRect(rect);
            ScreenToClient(rect);
            if (!rect.PtInRect(pt))
                continue;
            // Both values are in the pane's coordinates, so the difference is the point within the
            // button: the point (85, 12) over a button at (80, 5) becomes (5, 7).
            CPoint ptButton = pt - rect.TopLeft();
            if (!RAZPSendNotice(guard, s.pButton, pMsg->message, pMsg->wParam, MAKELPARAM(ptButton.x, ptButton.y)))
                return TRUE;
            if (pMsg->message == WM_LBUTTONDOWN)
            {
                // The timer is set before the first step, so that a step which finds nothing left
                // to scroll can stop it again. The press itself scrolls at once; repeats follow
                // every 200 milliseconds.
                SetTimer(s.nTimer, 200, NULL);
                ScrollStep(s.bDown);
            }
        }
    }
    // The toolbar gets the message too, after the scroll buttons have had theirs.
    return CRAZPToolBar::PreTranslateMessage(pMsg);
}

void CRAZPOutlookBarPane::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerScrollUp)
    {
        // While the button does not report itself as pressed, the ticks pass without scrolling and
        // the timer goes on. It is ended by the mouse button's release or by the scroll limits.
        if (m_btnUp.IsPressed())
            ScrollStep(FALSE);
        return;
    }
    if (nIDEvent == kTimerScrollDown)
    {
        if (m_btnDown.IsPressed())
            ScrollStep(TRUE);
        return;
    }
    // Other timers go straight to CWnd, passing over CRAZPToolBar. A timer that the toolbar class
    // should handle would have to be forwarded to it here.
    CWnd::OnTimer(nIDEvent);
}

void CRAZPOutlookBarPane::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The click may run a command that destroys the pane, so the handle is kept in a local and
    // tested before a member is used. OnMouseLeave then drops the hot state left from the click.
    HWND hwnd = GetSafeHwnd();
    CRAZPToolBar::OnLButtonUp(nFlags, point);
    if (::IsWindow(hwnd))
        OnMouseLeave(0, 0);
}

// --- Painting -----------------------------------------------------------------------------

void CRAZPOutlookBarPane::FillWorkArea(CDC* pDC, CRect rect)
{
    const CSize sizeImage = m_imageBack.GetImageSize();
    // Without an image the plain colour is used. The size test matters as well: a width or height
    // of 0 would keep the loops below from ending.
    if (m_imageBack.GetCount() == 0 || sizeImage.cx <= 0 || sizeImage.cy <= 0)
    {
        pDC->FillSolidRect(rect, m_clrBack);
        return;
    }
    CRAZPImageDrawContext ctx;
    m_imageBack.PrepareDrawImage(ctx);
    // Tiles from the top left corner. A 64 wide image in an area 150 wide is drawn at 0, 64 and
    // 128; the last copy runs past the edge, as nothing here clips it.
    for (int x = rect.left; x < rect.right; x += sizeImage.cx)
        for (int y = rect.top; y < rect.bottom; y += sizeImage.cy)
            m_imageBack.Draw(pDC, x, y, 0, FALSE, FALSE, FALSE, FALSE, FALSE, 255);
    m_imageBack.EndDrawImage(ctx);
}

void CRAZPOutlookBarPane::SetBackImage(UINT uiImageID)
{
    // Setting the same ID again does nothing, so OnSysColorChange has to change the stored ID
    // before it can force a reload. An ID of 0 removes the image.
    if (uiImageID == m_uiBackImageID)
        return;
    m_bDeepColorBack = FALSE;
    m_imageBack.Clear();
    // The ID stays 0 until a bitmap has really been loaded. After a failed load the pane counts as
    // having no image, and the same ID can be tried again.
    m_uiBackImageID = 0;
    if (uiImageID != 0)
    {
        // LR_LOADMAP3DCOLORS replaces certain greys by the current system colours while loading.
        // The result is therefore only right for the present colour scheme.
        HBITMAP hBitmap = (HBITMAP)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(uiImageID), IMAGE_BITMAP,
                                               0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
        if (hBitmap != NULL)
        {
            BITMAP bmp = {};
            ::GetObject(hBitmap, sizeof(bmp), &bmp);
            m_imageBack.SetImageSize(CSize(bmp.bmWidth, bmp.bmHeight));
            m_imageBack.AddImage(hBitmap, FALSE);
            ::DeleteObject(hBitmap);
            m_uiBackImageID = uiImageID;
        }
        CClientDC dc(NULL);
        // More than 8 bits a pixel, that is more than 256 colours, counts as deep: a 16 or 32 bit
        // screen does, an 8 bit one does not.
        m_bDeepColorBack = dc.GetDeviceCaps(BITSPIXEL) > 8;
    }
    if (GetSafeHwnd() != NULL)
    {
        Invalidate();
        UpdateWindow();
    }
}

void CRAZPOutlookBarPane::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // Starting from an empty rectangle gives the border widths as signed offsets, which is why all
    // four are added. Offsets of 2, 2, -2, -2 would turn a window of 0, 0, 100, 50 into a client
    // area of 2, 2, 98, 48.
    CRect rectInsets;
    rectInsets.SetRectEmpty();
    AdjustRectForBorders(rectInsets, FALSE);
    RECT& rect = lpncsp->rgrc[0];
    rect.left += rectInsets.left;
    rect.top += rectInsets.top;
    rect.right += rectInsets.right;
    rect.bottom += rectInsets.bottom;
}

// The plain window's focus: a pane remembers no window to give the focus back to.
void CRAZPOutlookBarPane::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
}

void CRAZPOutlookBarPane::OnSysColorChange()
{
    CRAZPToolBar::OnSysColorChange();
    // The background goes back to the system's shadow colour, so a colour set earlier by other
    // means does not survive a change of scheme.
    m_clrBack = g_razpGlobalData.clrBtnShadow;
    if (m_uiBackImageID != 0)
    {
        const UINT uiID = m_uiBackImageID;
        // SetBackImage ignores an ID that is already set; this value makes it load the bitmap
        // again with its greys mapped to the new colours. It also repaints, so only the other
        // branch has to invalidate.
        m_uiBackImageID = (UINT)-1;
        SetBackImage(uiID);
    }
    else
    {
        Invalidate();
    }
}

// --- Original state -----------------------------------------------------------------------

void CRAZPOutlookBarPane::CopyButtons(const CObList& lstSrc, CObList& lstDst)
{
    // The target owns its buttons, so the old ones are deleted first. The two lists must be
    // different ones, or the source would be emptied before it is copied.
    while (!lstDst.IsEmpty())
        delete (CRAZPToolbarButton*)lstDst.RemoveHead();
    for (POSITION pos = lstSrc.GetHeadPosition(); pos != NULL;)
    {
        CRAZPToolbarButton* pSrc = (CRAZPToolbarButton*)lstSrc.GetNext(pos);
        // The copy is made through the runtime class, so a derived button stays what it is. A
        // class that cannot be created that way gives NULL and is left out of the target.
        CRAZPToolbarButton* pCopy = (CRAZPToolbarButton*)pSrc->GetRuntimeClass()->CreateObject();
        if (pCopy == NULL)
            continue;
        // A derived button's hooks may destroy the pane (and the lists with
        // it); the copy is this function's own until it is listed.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { pCopy->CopyFrom(*pSrc); }) ||
            !RAZPNotify(guard, [&] { pCopy->OnChangeParentWnd(this); }))
        {
            // The target list may be gone along with the pane, so only the unlisted copy is
            // cleaned up here.
            delete pCopy;
            return;
        }
        lstDst.AddTail(pCopy);
    }
}

BOOL CRAZPOutlookBarPane::RestoreOriginalState()
{
    // Puts copies of the original buttons in place of the current ones; the originals stay for the
    // next time. With none stored the current buttons are kept and the answer is FALSE.
    if (m_OrigButtons.IsEmpty())
        return FALSE;
    // These indices and pointers refer to buttons that CopyButtons is about to delete, so they are
    // cleared before it runs.
    m_iPressed = m_iHighlighted = m_iSelected = m_iHot = -1;
    m_pDragButton = NULL;
    if (m_pCustomizeBtn != NULL)
        m_pCustomizeBtn = NULL;
    CopyButtons(m_OrigButtons, m_Buttons);
    RepositionContents();
    if (GetSafeHwnd() != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

// Compares an earlier set of original buttons with the present one and restores the originals when
// they differ. TRUE means that the pane's buttons were replaced, and changes the user made to them
// are gone. An empty earlier list gives no basis for comparing, so nothing is changed.
BOOL CRAZPOutlookBarPane::SmartUpdate(const CObList& lstPrevButtons)
{
    if (lstPrevButtons.IsEmpty())
        return FALSE;
    m_bResourceWasChanged = FALSE;
    // Different counts settle it without looking at a button. Otherwise the lists are compared
    // pair by pair and the first difference ends the loop, so the same buttons in another order
    // count as changed.
    BOOL bDiffer = lstPrevButtons.GetCount() != m_OrigButtons.GetCount();
    for (POSITION p1 = lstPrevButtons.GetHeadPosition(), p2 = m_OrigButtons.GetHeadPosition();
         !bDiffer && p1 != NULL && p2 != NULL;)
    {
        const CRAZPToolbarButton* pPrev = (const CRAZPToolbarButton*)lstPrevButtons.GetNext(p1);
        const CRAZPToolbarButton* pOrig = (const CRAZPToolbarButton*)m_OrigButtons.GetNext(p2);
        bDiffer = !pPrev->CompareWith(*pOrig);
    }
    if (!bDiffer)
        return FALSE;
    RestoreOriginalState();
    return TRUE;
}

// --- Customizing drags --------------------------------------------------------------------

CRAZPToolbarButton* CRAZPOutlookBarPane::CreateDroppedButton(COleDataObject* pDataObject)
{
    CRAZPToolbarButton* pButton = CRAZPToolBar::CreateDroppedButton(pDataObject);
    // A button of another class, dragged from an ordinary toolbar for instance, has no place in
    // the column. It is deleted here because the caller, seeing NULL, could not do it.
    if (pButton != NULL && !pButton->IsKindOf(RUNTIME_CLASS(CRAZPOutlookButton)))
    {
        delete pButton;
        return NULL;
    }
    return pButton;
}

DROPEFFECT CRAZPOutlookBarPane::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // A button is built from the drag data only to learn its class, and is deleted at once; the
    // drop itself builds its own.
    CRAZPToolbarButton* pButton = CRAZPToolbarButton::CreateFromOleData(pDataObject);
    const BOOL bOutlook = pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CRAZPOutlookButton));
    delete pButton;
    if (!bOutlook)
        return DROPEFFECT_NONE;
    // The point is already in client coordinates, so only the button's rectangle has to be
    // converted. A scroll button that is hidden or not yet made does not count.
    auto over = [&](CRAZPButton& btn) {
        if (btn.GetSafeHwnd() == NULL || !btn.IsWindowVisible())
            return false;
        CRect rect;
        btn.GetWindowRect(rect);
        ScreenToClient(rect);
        return rect.PtInRect(point) != FALSE;
    };
    // Holding a dragged button over a scroll button scrolls one step for each call, so that places
    // out of view can be reached. No drop is offered there, as the scroll button covers the
    // column.
    if (over(m_btnUp))
    {
        ScrollUp();
        return DROPEFFECT_NONE;
    }
    if (over(m_btnDown))
    {
        ScrollDown();
        return DROPEFFECT_NONE;
    }
    return CRAZPToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

BOOL CRAZPOutlookBarPane::OnCustomizeMenu(CRAZPToolbarButton* pButton, CMenu* pPopup)
{
    // Items are named by command ID, so one that this menu does not contain is simply passed over.
    // The base class runs afterwards and sees them already greyed.
    if (IsCustomizeMode() && pPopup != NULL)
        for (UINT uiCmd : {16914u, 16915u, 16916u, 16913u, 16917u, 16910u, 16911u})
            pPopup->EnableMenuItem(uiCmd, MF_BYCOMMAND | MF_GRAYED);
    CRAZPToolBar::OnCustomizeMenu(pButton, pPopup);
    return TRUE;
}

// --- Docking between outlook bars ---------------------------------------------------------

BOOL CRAZPOutlookBarPane::FindDockBarUnderCursor(CPoint, CRAZPBaseControlBar** ppTarget)
{
    // The point of the mouse message the drag handles: the mouse may have
    // gone on since.
    CPoint pt;
    RAZPGetDragCursorPos(&pt);
    // Only outlook bars are accepted as the place to dock. Over anything else the result is NULL,
    // which is also written to the caller's pointer.
    CRAZPBaseControlBar* pBar = DockSiteBarFromPoint(pt, 0, TRUE, RUNTIME_CLASS(CRAZPOutlookBar));
    if (ppTarget != NULL)
        *ppTarget = pBar;
    return pBar != NULL;
}

int CRAZPOutlookBarPane::FindDockTargetUnderCursor(int, CRAZPBaseControlBar** ppTarget)
{
    CPoint pt;
    RAZPGetDragCursorPos(&pt);
    // The same search with a number for an answer: 1 when an outlook bar lies under the cursor, 0
    // when none does.
    return FindDockBarUnderCursor(pt, ppTarget);
}

BOOL CRAZPOutlookBarPane::CanDockNow(CRAZPBaseControlBar*, int nMethod)
{
    // Only a drag by mouse is subject to the test below; other methods may go on and leave the
    // remembered bar as it was.
    if (nMethod != RAZP_DM_MOUSE)
        return TRUE;
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return TRUE;
    CRect rectParent;
    pParent->GetWindowRect(rectParent);
    CPoint pt;
    RAZPGetDragCursorPos(&pt);
    // While the cursor is still over the pane's own parent the drag does not count as leaving it,
    // so a small movement does not tear the page out.
    if (rectParent.PtInRect(pt))
        return FALSE;
    // The pane's parent may be the bar itself, or a window between the two whose own parent is
    // tried next.
    CWnd* pRemembered = pParent->IsKindOf(RUNTIME_CLASS(CRAZPOutlookBar)) ? pParent : pParent->GetParent();
    // A page in its docking wrapper sits one level deeper: past the wrapper
    // and the outlook window lies the bar.
    if (pRemembered != NULL && pRemembered->IsKindOf(RUNTIME_CLASS(CRAZPOutlookWnd)) &&
        pRemembered->GetParent() != NULL && pRemembered->GetParent()->IsKindOf(RUNTIME_CLASS(CRAZPOutlookBar)))
        pRemembered = pRemembered->GetParent();
    // A handle is kept, not a pointer: the bar may be destroyed before the user double-clicks to
    // send the pane back, and looking the handle up then gives NULL.
    m_hwndLastOutlookBar = pRemembered != NULL ? pRemembered->GetSafeHwnd() : NULL;
    return TRUE;
}

BOOL CRAZPOutlookBarPane::DockToDockBar(CRAZPBaseControlBar* pTarget, LPCRECT, int nMethod)
{
    // A double click takes no notice of pTarget and goes back to the bar that CanDockNow
    // remembered; a mouse drag uses the bar given. Other methods are refused before anything is
    // changed.
    if (nMethod == RAZP_DM_DBL_CLICK)
        pTarget = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, CWnd::FromHandlePermanent(m_hwndLastOutlookBar));
    else if (nMethod != RAZP_DM_MOUSE)
        return FALSE;
    CRAZPOutlookBar* pBar = DYNAMIC_DOWNCAST(CRAZPOutlookBar, pTarget);
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return FALSE;
    // Each step runs hooks that may rebuild the bar's pages, this one
    // among them: nothing more is done then.
    CRAZPSenderGuard guard(this);
    guard.Watch(pBar);
    // A floating pane is taken off its mini frame first, so that the frame does not go on listing
    // a page that lives in the bar.
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    if (pMiniFrame != NULL && !RAZPNotify(guard, [&] { pMiniFrame->RemoveControlBar(this, FALSE, FALSE); }))
        return FALSE;
    // A page still listed by another tab window, itself or in the docking
    // wrapper that holds it there, leaves it first, so that no two windows
    // hold it; that wrapper goes once the page has moved.
    CRAZPDockingCBWrapper* pOldWrapper = DYNAMIC_DOWNCAST(CRAZPDockingCBWrapper, GetParent());
    // A wrapper that holds some other window is none of this move's business and is left alone.
    if (pOldWrapper != NULL && pOldWrapper->GetWrappedWnd() != this)
        pOldWrapper = NULL;
    CWnd* pListed = pOldWrapper != NULL ? (CWnd*)pOldWrapper : (CWnd*)this;
    CRAZPBaseTabWnd* pOldTabs = DYNAMIC_DOWNCAST(CRAZPBaseTabWnd, pListed->GetParent());
    if (pOldTabs != NULL)
    {
        for (int i = 0; i < pOldTabs->GetTabsNum(); i++)
        {
            if (pOldTabs->GetTabWnd(i) != pListed)
                continue;
            // Removing a tab may destroy its window, and here that window is the page being moved.
            // The setting is switched off for this one call and put back afterwards.
            const BOOL bDestroy = pOldTabs->m_bDestroyWindowsOnRemove;
            pOldTabs->m_bDestroyWindowsOnRemove = FALSE;
            // This step needs a guard of its own, because the old tab window must also survive for
            // its setting to be put back.
            CRAZPSenderGuard guardTabs(this);
            guardTabs.Watch(pBar).Watch(pOldTabs);
            if (!RAZPNotify(guardTabs, [&] { pOldTabs->RemoveTab(i); }))
                return FALSE;
            pOldTabs->m_bDestroyWindowsOnRemove = bDestroy;
            break;
        }
    }
    // The new page's activation is announced: its handler may rebuild the
    // bar's pages, this one among them.
    CRAZPSenderGuard wrapperGuard(pOldWrapper);
    if (!RAZPNotify(guard, [&] { pBar->AddTab(this, TRUE, TRUE, TRUE); }))
    {
        // The old wrapper no longer holds a page.
        if (pOldWrapper != NULL && wrapperGuard.Lived())
        {
            // The wrapper lets go of the page before it is destroyed, so that it does not act on a
            // page it no longer holds.
            pOldWrapper->m_pWnd = NULL;
            pOldWrapper->DestroyWindow();
        }
        return FALSE;
    }
    // The wrapper only goes when the page has really left it. Destroying a window destroys its
    // children too, so a page still inside would be lost with it.
    if (pOldWrapper != NULL && ::IsWindow(pOldWrapper->GetSafeHwnd()) && GetParent() != pOldWrapper)
    {
        pOldWrapper->m_pWnd = NULL;
        if (!RAZPNotify(guard, [&] { pOldWrapper->DestroyWindow(); }))
            return FALSE;
    }
    CRAZPOutlookWnd* pWnd = pBar->GetOutlookWnd();
    if (pWnd != NULL && pWnd->GetTabsNum() > 0)
    {
        CString strText;
        GetWindowText(strText);
        // The added page is taken to be the last tab: with 4 tabs that is index 3. Its label comes
        // from the pane's window text.
        const int iLast = pWnd->GetTabsNum() - 1;
        pWnd->SetTabLabel(iLast, strText);
        // last act: the page's activation, then only the answer
        pWnd->SetActiveTab(iLast);
    }
    return TRUE;
}

BOOL CRAZPOutlookBarPane::DockByMouse(CRAZPBaseControlBar* pDockBar)
{
    // CanDockNow does more than answer: outside the parent it also remembers the present bar, so
    // it has to run before the move changes the pane's parent.
    if (!CanDockNow(pDockBar, RAZP_DM_MOUSE))
        return FALSE;
    return DockToDockBar(pDockBar, NULL, RAZP_DM_MOUSE);
}

BOOL CRAZPOutlookBarPane::DockTo(CRAZPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    // No CanDockNow test here: the caller is taken to have decided already. The rectangle has no
    // effect on docking into an outlook bar.
    return DockToDockBar(pDockBar, lpRect, nMethod);
}

// --- Docking wrapper ----------------------------------------------------------------------

IMPLEMENT_SERIAL(CRAZPOutlookBarDockingPane, CRAZPDockingCBWrapper, VERSIONABLE_SCHEMA | 2)

CRAZPOutlookBarDockingPane::CRAZPOutlookBarDockingPane()
{
    SetTabbedControlBarRTC(RUNTIME_CLASS(CRAZPOutlookBar));
    // A page wrapper ends with its window, however it was made.
    m_bDeleteWithWindow = TRUE;
    // A bar's saved pages come by the hundred: each page's tooltip waits for the mouse.
    m_bToolTipOnFirstUse = TRUE;
}

BOOL CRAZPOutlookBarDockingPane::DockTo(CRAZPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod)
{
    // A double click on a floating page goes to the bar that its pane remembers, provided that the
    // bar still exists. Every other case is left to the base class.
    CRAZPOutlookBarPane* pPane = DYNAMIC_DOWNCAST(CRAZPOutlookBarPane, m_pWnd);
    if (nMethod == RAZP_DM_DBL_CLICK && pPane != NULL && pPane->GetSafeHwnd() != NULL &&
        DYNAMIC_DOWNCAST(CRAZPOutlookBar, CWnd::FromHandlePermanent(pPane->GetRememberedOutlookBar())) != NULL)
    {
        // The pane moves into a new page of the bar. This wrapper leaves its
        // floating frame and, empty, closes once its callers are done with it.
        CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
        CRAZPSenderGuard guard(this);
        guard.Watch(pPane);
        if (pMiniFrame != NULL && !RAZPNotify(guard, [&] { pMiniFrame->RemoveControlBar(this, FALSE, FALSE); }))
            return FALSE;
        // Cleared before the call, so that DockToDockBar does not take this wrapper for the pane's
        // old holder and destroy it while this method is still running.
        m_pWnd = NULL;
        if (!pPane->DockToDockBar(NULL, lpRect, RAZP_DM_DBL_CLICK))
        {
            m_pWnd = pPane;
            return FALSE;
        }
        // Hidden at once so that no empty frame shows until the posted message is handled.
        ShowWindow(SW_HIDE);
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    return CRAZPDockingCBWrapper::DockTo(pDockBar, lpRect, nMethod);
}

void CRAZPOutlookBarPane::DoPaint(CDC* pDCPaint)
{
    // The pane is drawn into a memory DC and reaches the screen in one piece, which keeps
    // scrolling free of flicker. The visual manager's background comes first and the buttons go on
    // top.
    CRect rectClient;
    GetClientRect(rectClient);
    CRAZPMemDC memDC(*pDCPaint, this);
    CDC& dc = memDC.GetDC();
    CRAZPVisualManager::GetInstance()->FillBarBackground(&dc, this, rectClient, rectClient);
    // An empty pane ends here, before a font is selected or the strip is prepared, so there is
    // nothing to undo.
    if (GetCount() == 0)
        return;
    dc.SetTextColor(g_razpGlobalData.clrBtnText);
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle((HFONT)g_razpGlobalData.fontRegular.GetSafeHandle()));
    CRAZPImageDrawContext ctx;
    g_outlookImages.PrepareDrawImage(ctx);
    CRect rectClip;
    dc.GetClipBox(rectClip);
    // The position i follows the list and is compared with the hot and pressed indices. While a
    // button is held down only that one can be drawn hot: with button 2 pressed and the mouse over
    // 3, it is 2 that lights up.
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != NULL; i++)
    {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)m_Buttons.GetNext(pos);
        // A locked pane keeps its hot button while the toolbars are customized.
        const BOOL bHighlight = (!IsCustomizeMode() || IsLocked()) && (i == m_iHighlighted || i == m_iPressed) &&
                                (m_iPressed == -1 || m_iPressed == i);
        // Buttons outside the clip box, such as those scrolled out of view, are not drawn.
        CRect rectInter;
        if (rectInter.IntersectRect(pButton->Rect(), rectClip))
            pButton->OnDraw(&dc, pButton->Rect(), &g_outlookImages, FALSE, IsCustomizeMode(), bHighlight,
                            TRUE, TRUE);
    }
    // The selection may point past the end after buttons were removed; it is dropped here before
    // GetButton uses it.
    if (m_iSelected >= GetCount())
        m_iSelected = -1;
    // The selection frame and the drop marker belong to customizing, and a locked pane takes no
    // part in that.
    if (IsCustomizeMode() && !m_bLocked)
    {
        CRAZPToolbarButton* pSelected = GetButton(m_iSelected);
        if (pSelected != NULL && pSelected->CanBeStored())
        {
            CRect rectDrag = pSelected->Rect();
            // A button that hosts a window would cover the frame's upper and lower edges, so the
            // frame is drawn one pixel further out there.
            if (pSelected->GetHwnd() != NULL)
                rectDrag.InflateRect(0, 1);
            dc.DrawDragRect(rectDrag, CSize(2, 2), NULL, CSize(2, 2));
        }
        if (m_iDropIndex >= 0)
            DrawDragMarker(&dc);
    }
    dc.SelectClipRgn(NULL);
    // The old font goes back while the memory DC still exists, so that the shared font is not left
    // selected in a DC that is about to go.
    dc.SelectObject(pOldFont);
    g_outlookImages.EndDrawImage(ctx);
}
