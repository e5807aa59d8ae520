// The drop-down toolbar button, its frame and the bar inside the frame.
#include "RAZPDropDownToolbar.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPNotify.h"
#include "RAZPMenuBar.h"
#include "RAZPGlobalData.h"
#include "RAZPSound.h"
#include "RAZPAllToolbars.h"
#include "RAZPVisualManager.h"
#include <algorithm>

// Implements a toolbar button that stands for one command of a carried toolbar and can drop that
// toolbar's buttons down in a small popup frame. A first OnClick only starts a hold timer; a
// release before it fires ends the hold, while the timer calls OnClick again, which creates the
// frame. The frame's inner bar borrows the very button objects of the carried bar and captures the
// mouse, so the release that picks a command or closes the frame reaches it. Sending a command
// makes it the button's new default and destroys the frame. Button and frame point at each other
// and the button list is shared, so links are cut and the list emptied before either side is
// destroyed.
IMPLEMENT_SERIAL(CRAZPDropDownToolBar, CRAZPToolBar, 1)
IMPLEMENT_SERIAL(CRAZPDropDownToolbarButton, CRAZPToolbarButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNCREATE(CRAZPDropDownFrame, CMiniFrameWnd)

UINT CRAZPDropDownToolbarButton::m_uiShowBarDelay = 500;
// Empty until the first Create registers the window class; later frames reuse the name.
CString CRAZPDropDownFrame::m_strClassName;
// Holds each frame object from constructor to destructor, without owning it, so that a carried bar
// about to go can find the frames that borrow its buttons.
CObList CRAZPDropDownFrame::s_lstOpenFrames;

namespace {
// Every button uses this same id, and a second SetTimer with the same window and id replaces the
// first. That is why only one hold may be pending.
const UINT_PTR kHoldTimer = 1;
const UINT kDropDownBarId = 0xE827;

// The window that is to receive a bar's commands. NULL gives NULL, and the result can also be NULL
// for a window without owner or parent, so callers test it.
CWnd* OwnerOrParent(CWnd* pWnd)
{
    if (pWnd == NULL)
        return NULL;
    return pWnd->GetOwner() != NULL ? pWnd->GetOwner() : pWnd->GetParent();
}

// NULL or a window that is not a control bar counts as horizontal, which makes dropping below the
// button the default.
BOOL IsHorizontalBar(CWnd* pWnd)
{
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, pWnd);
    return pBar == NULL || pBar->IsHorizontal();
}

// Both 0 and -1 stand for "no command" here; such buttons are neither sent nor exported to a menu.
BOOL IsRealCommand(UINT uiCmd)
{
    return uiCmd != 0 && uiCmd != (UINT)-1;
}
}  // namespace

// ---------------------------------------------------------------------------
// The bar
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPDropDownToolBar, CRAZPToolBar)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CRAZPDropDownToolBar::CRAZPDropDownToolBar()
{
    m_bLocked = TRUE;
}

// Repeats the work of OnDestroy for a bar whose window never existed. After a normal destroy the
// second run finds no frame and no button still carrying this bar.
CRAZPDropDownToolBar::~CRAZPDropDownToolBar()
{
    CloseFramesShowingThis();
}

// An open frame showing this bar's buttons goes before the buttons do, and
// the drop-down buttons carrying this bar forget it.
void CRAZPDropDownToolBar::CloseFramesShowingThis()
{
    // The loop ends because clearing m_pWndOriginToolbar hides the frame from the next
    // FindFrameOf, even if the frame has no window to destroy. The borrowed list is emptied first
    // so that the closing inner bar no longer reaches buttons that belong to this bar.
    while (CRAZPDropDownFrame* pFrame = CRAZPDropDownFrame::FindFrameOf(this)) {
        pFrame->m_wndToolBar.m_Buttons.RemoveAll();
        pFrame->m_pWndOriginToolbar = NULL;
        // last act: this bar is ending (its OnDestroy or destructor): what follows compares its address only
        if (pFrame->GetSafeHwnd() != NULL)
            pFrame->DestroyWindow();
    }

    // The drop-down buttons that carry this bar forget it: no button keeps a
    // pointer to a bar that is gone.
    for (POSITION pos = g_allToolbars.GetHeadPosition(); pos != NULL;) {
        CRAZPToolBar* pBar = (CRAZPToolBar*)g_allToolbars.GetNext(pos);
        if (pBar == NULL || pBar == this)
            continue;
        const CObList& lst = pBar->GetAllButtons();
        for (POSITION posButton = lst.GetHeadPosition(); posButton != NULL;) {
            CRAZPDropDownToolbarButton* pButton =
                DYNAMIC_DOWNCAST(CRAZPDropDownToolbarButton, lst.GetNext(posButton));
            if (pButton == NULL || pButton->m_pToolBar != this)
                continue;
            // Without its bar the button has no image strip to draw from, hence the repaint of its
            // rectangle.
            pButton->m_pToolBar = NULL;
            if (pBar->GetSafeHwnd() != NULL)
                pBar->InvalidateRect(pButton->m_rect);
        }
    }
}

void CRAZPDropDownToolBar::OnDestroy()
{
    // A frame that closes releases its button's bar, whose handling may
    // destroy this one.
    CRAZPSenderGuard guard(this);
    // The base handler is reached only if the notification reports that this bar outlived the
    // closing of its frames.
    if (RAZPNotify(guard, [&] { CloseFramesShowingThis(); }))
        CRAZPToolBar::OnDestroy();
}

// The frame passed in is ignored. Command states are asked of the bar's command target if that is
// a frame, otherwise of the frame that RAZPGetParentFrame finds.
void CRAZPDropDownToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL bDisableIfNoHndler)
{
    CFrameWnd* pTarget = DYNAMIC_DOWNCAST(CFrameWnd, GetCommandTarget());
    if (pTarget == NULL)
        pTarget = RAZPGetParentFrame(this);
    CRAZPToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

// The caller's BOOL is ignored and TRUE passed instead, in line with the m_bLocked set in the
// constructor.
BOOL CRAZPDropDownToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL,
                                      UINT uiDisabledResID, UINT uiMenuDisabledResID)
{
    return CRAZPToolBar::LoadBitmap(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID,
                                    uiMenuDisabledResID);
}

// Replaces the caller's BOOL with TRUE, as LoadBitmap does.
BOOL CRAZPDropDownToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL,
                                       UINT uiDisabledResID, UINT uiMenuDisabledResID, UINT uiHotResID)
{
    return CRAZPToolBar::LoadToolBar(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID,
                                     uiMenuDisabledResID, uiHotResID);
}

// Returns FALSE for no button, a disabled one or one without a real command, and then changes
// nothing. Otherwise the order matters: the parent button takes the command as its default while
// the frame still links to it, the command is posted, and the frame is destroyed last.
BOOL CRAZPDropDownToolBar::OnSendCommand(const CRAZPToolbarButton* pButton)
{
    if (pButton == NULL || (pButton->m_nStyle & TBBS_DISABLED) || !IsRealCommand(pButton->m_nID))
        return FALSE;
    CRAZPDropDownFrame* pFrame = DYNAMIC_DOWNCAST(CRAZPDropDownFrame, GetParent());
    if (pFrame != NULL && pFrame->m_pParentBtn != NULL) {
        pFrame->m_pParentBtn->SetDefaultCommand(pButton->m_nID);
        CWnd* pParentBar = pFrame->m_pParentBtn->m_pParentBar;
        // The default command decides the image the parent button shows, so it must be redrawn.
        if (pParentBar != NULL && pParentBar->GetSafeHwnd() != NULL)
            pParentBar->InvalidateRect(pFrame->m_pParentBtn->m_rect);
    }
    // The command is posted, not sent, so its handler runs from the message loop after this call
    // has finished destroying the frame. The owner has to be looked up before that, while this bar
    // still exists.
    CWnd* pOwner = OwnerOrParent(this);
    if (pOwner != NULL)
        pOwner->PostMessage(WM_COMMAND, pButton->m_nID, 0);
    if (pFrame != NULL)
        pFrame->DestroyWindow();  // last act: this bar goes with its frame (the caller is guarded)
    return TRUE;
}

void CRAZPDropDownToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // Windows can send mouse moves without real movement, for example when a window appears under
    // the pointer. Dropping them keeps the highlight from changing by itself.
    if (point == m_ptLastMouse)
        return;
    m_ptLastMouse = point;

    const int iOld = m_iHighlighted;
    int iHit = HitTest(point);
    CRAZPToolbarButton* pHit = GetButton(iHit);
    // Separators count as no button, and so do disabled buttons unless highlighting them is
    // allowed.
    if (pHit != NULL && ((pHit->m_nStyle & TBBS_SEPARATOR) ||
                         ((pHit->m_nStyle & TBBS_DISABLED) && !AllowHighlightDisabled())))
        iHit = -1;
    m_iHighlighted = iHit;
    TrackMouseLeaveOnce();
    // The pressed look follows the pointer, because the frame is normally used with the mouse
    // button still held. Moving from button 2 to button 3 clears TBBS_PRESSED on 2, sets it on 3
    // and makes both m_iPressed and m_iHighlighted 3; moving off the buttons makes both -1.
    if (iOld != m_iHighlighted) {
        if (CRAZPToolbarButton* pOld = GetButton(m_iPressed))
            pOld->m_nStyle &= ~TBBS_PRESSED;
        m_iPressed = m_iHighlighted;
        if (CRAZPToolbarButton* pNew = GetButton(m_iPressed))
            pNew->m_nStyle |= TBBS_PRESSED;
        InvalidateButton(iOld);
        InvalidateButton(m_iHighlighted);
        // Paints the new state at once, before the prompt handler gets control.
        UpdateWindow();
        // The frame's prompt handler may destroy the bar.
        CRAZPToolbarButton* pNew = GetButton(m_iHighlighted);
        if (!ShowPrompt(pNew != NULL ? pNew->m_nID : (UINT)-1))
            return;
        CRAZPToolBar::OnChangeHot(m_iHighlighted);  // last act: the toolbar's own hot change
    }
    (void)nFlags;
}

// A release outside the client area closes the frame without a command; one inside goes on to the
// base handler. In customize mode the base handler gets every release.
void CRAZPDropDownToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!IsCustomizeMode()) {
        CRect rectClient;
        GetClientRect(rectClient);
        if (!rectClient.PtInRect(point)) {
            if (GetCapture() == this)
                ReleaseCapture();
            CRAZPDropDownFrame* pFrame = DYNAMIC_DOWNCAST(CRAZPDropDownFrame, GetParent());
            if (pFrame != NULL)
                pFrame->DestroyWindow();  // last act: the frame goes with this bar
            return;
        }
        // Sets the pressed index to the highlighted one, so the base handler finds both equal even
        // if the press itself took place on another bar.
        if (CRAZPToolbarButton* pButton = GetButton(m_iHighlighted)) {
            m_iPressed = m_iHighlighted;
            pButton->m_nStyle &= ~TBBS_PRESSED;
        }
    }
    CRAZPToolBar::OnLButtonUp(nFlags, point);
}

// ---------------------------------------------------------------------------
// The button
// ---------------------------------------------------------------------------

CRAZPDropDownToolbarButton::CRAZPDropDownToolbarButton()
    : m_pToolBar(NULL), m_pPopupMenu(NULL), m_uiTimer(0), m_hwndTimer(NULL), m_iSelectedImage(0),
      m_bInternalDraw(FALSE),
      m_bLocalUserButton(FALSE)
{
    m_bLocked = TRUE;
}

// A NULL name becomes an empty string. The bar is not owned: the destructor leaves it alone, and
// later uses go through LiveToolBar.
CRAZPDropDownToolbarButton::CRAZPDropDownToolbarButton(LPCTSTR lpszName, CRAZPToolBar* pToolBar)
    : CRAZPDropDownToolbarButton()
{
    m_strName = lpszName != NULL ? lpszName : _T("");
    m_pToolBar = pToolBar;
}

CRAZPToolBar* CRAZPDropDownToolbarButton::LiveToolBar() const
{
    // A copy of the button off the bars (a customize list's, a reset
    // state's) is not reached by the walk that makes buttons forget a bar
    // that goes: the bar is used only while it is on the toolbars list.
    if (m_pToolBar == NULL || g_allToolbars.Find((CObject*)m_pToolBar) == NULL)
        return NULL;
    return m_pToolBar;
}

// The timer goes first so that no tick can look for this button. Both links to the frame are cut
// before DestroyWindow, otherwise the frame's OnDestroy would call back into a button that is
// already being destroyed.
CRAZPDropDownToolbarButton::~CRAZPDropDownToolbarButton()
{
    KillPendingTimer();
    if (m_pPopupMenu != NULL) {
        CRAZPDropDownFrame* pFrame = m_pPopupMenu;
        m_pPopupMenu = NULL;
        pFrame->m_pParentBtn = NULL;
        if (pFrame->GetSafeHwnd() != NULL)
            pFrame->DestroyWindow();
    }
}

// Finds the waiting button by walking the live toolbars rather than through a stored pointer, so a
// deleted button cannot be returned. A button that sits on no listed bar is not found; NULL means
// that no hold is pending.
CRAZPDropDownToolbarButton* CRAZPDropDownToolbarButton::GetPendingButton()
{
    for (POSITION posBar = g_allToolbars.GetHeadPosition(); posBar != NULL;) {
        const CRAZPToolBar* pBar = (const CRAZPToolBar*)g_allToolbars.GetNext(posBar);
        const CObList& lst = pBar->GetAllButtons();
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;) {
            CRAZPDropDownToolbarButton* pButton = DYNAMIC_DOWNCAST(CRAZPDropDownToolbarButton, lst.GetNext(pos));
            if (pButton != NULL && pButton->m_uiTimer != 0)
                return pButton;
        }
    }
    return NULL;
}

// A nonzero m_uiTimer is also the "hold pending" flag read by OnClick and OnClickUp, so it is
// cleared even when the window, and the timer with it, is already gone.
void CRAZPDropDownToolbarButton::KillPendingTimer()
{
    if (m_uiTimer != 0 && m_hwndTimer != NULL && ::IsWindow(m_hwndTimer))
        ::KillTimer(m_hwndTimer, kHoldTimer);
    m_uiTimer = 0;
    m_hwndTimer = NULL;
}

void CALLBACK CRAZPDropDownToolbarButton::OnHoldTimer(HWND hwnd, UINT, UINT_PTR, DWORD)
{
    ::KillTimer(hwnd, kHoldTimer);
    // The callback gets only a window, so the button has to be looked up. KillTimer does not
    // remove a tick that is already queued; such a tick finds no pending button, or one waiting on
    // another window, and is dropped. Otherwise m_uiTimer is still set, which sends OnClick down
    // its second path.
    CRAZPDropDownToolbarButton* pButton = GetPendingButton();
    if (pButton == NULL || pButton->m_hwndTimer != hwnd)
        return;
    // last act: the timer's work ends with the click
    pButton->OnClick(CWnd::FromHandle(hwnd), FALSE);
}

// Makes uiCmd the button's own command and finds the image for it. The command is kept even if the
// bar is gone or has no such button; the image index is then 0.
void CRAZPDropDownToolbarButton::SetDefaultCommand(UINT uiCmd)
{
    m_nID = uiCmd;
    m_iSelectedImage = 0;
    m_bLocalUserButton = FALSE;
    CRAZPToolBar* pToolBar = LiveToolBar();
    if (pToolBar == NULL)
        return;
    int iImage = 0;
    const CObList& lst = pToolBar->GetAllButtons();
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)lst.GetNext(pos);
        // Separators take no place in the image strip. With the buttons A, separator, B, choosing
        // B gives image 1, not 2.
        if (pButton->m_nStyle & TBBS_SEPARATOR)
            continue;
        if (pButton->m_nID == uiCmd) {
            m_bLocalUserButton = pButton->m_bUserImage;
            // A user image is indexed in the shared user strip, the other kind by position in the
            // bar's own strip. m_bLocalUserButton records which strip OnDraw has to use.
            m_iSelectedImage = pButton->m_bUserImage ? pButton->m_iUserImage : iImage;
            return;
        }
        iImage++;
    }
}

// The bar is stored by resource ID, with 0 for no live bar, because a pointer means nothing in the
// next run. Loading must read the fields in the order they are stored.
void CRAZPDropDownToolbarButton::Serialize(CArchive& ar)
{
    CRAZPToolbarButton::Serialize(ar);
    if (ar.IsLoading()) {
        int iResId = 0;
        ar >> iResId;
        ar >> m_strName;
        ar >> m_iSelectedImage;
        m_pToolBar = NULL;
        const CObList& lst = CRAZPToolBar::GetAllToolbars();
        // Only bars that already have a window can match, so the carried bars must be created
        // before toolbar state is loaded. With no match the button stays without a bar.
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL && iResId != 0;) {
            CRAZPDropDownToolBar* pBar = DYNAMIC_DOWNCAST(CRAZPDropDownToolBar, lst.GetNext(pos));
            if (pBar != NULL && pBar->GetSafeHwnd() != NULL && (int)pBar->GetResourceID() == iResId) {
                m_pToolBar = pBar;
                break;
            }
        }
        // Recomputes the image from the bar as it is now, so the stored index just read is
        // replaced.
        SetDefaultCommand(m_nID);
    } else {
        CRAZPToolBar* pToolBar = LiveToolBar();
        ar << (int)(pToolBar != NULL ? pToolBar->GetResourceID() : 0);
        ar << m_strName;
        ar << m_iSelectedImage;
    }
}

// The copy refers to the same carried bar. An open frame and a pending timer are not taken over,
// as they belong to the source button alone.
void CRAZPDropDownToolbarButton::CopyFrom(const CRAZPToolbarButton& s)
{
    CRAZPToolbarButton::CopyFrom(s);
    const CRAZPDropDownToolbarButton* pSrc = DYNAMIC_DOWNCAST(CRAZPDropDownToolbarButton, (CObject*)&s);
    if (pSrc != NULL) {
        m_pToolBar = pSrc->m_pToolBar;
        m_strName = pSrc->m_strName;
        m_iSelectedImage = pSrc->m_iSelectedImage;
        m_bLocalUserButton = pSrc->m_bLocalUserButton;
    }
    m_dwdItemData = 0;
}

SIZE CRAZPDropDownToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    CRAZPToolBar* pToolBar = LiveToolBar();
    // A button without a command yet takes that of the first button on its bar, so that there is
    // an image to measure and draw.
    if (m_nID == 0 && pToolBar != NULL && pToolBar->GetCount() > 0)
        SetDefaultCommand(pToolBar->GetButton(0)->m_nID);
    // The base class is made to measure the button as one with an image. m_bShowImage is restored
    // afterwards, while m_iImage goes back to -1 because the lasting choice is in
    // m_iSelectedImage.
    const BOOL bSavedShow = m_bShowImage;
    m_bShowImage = TRUE;
    m_iImage = m_iSelectedImage;
    CSize size = CRAZPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    m_bShowImage = bSavedShow;
    m_iImage = -1;
    // Room for the corner triangle: a base width of 23 becomes 27, or 32 with large icons.
    size.cx += CRAZPToolBar::IsLargeIcons() ? 9 : 4;
    return size;
}

// The button on a bar shows an image and no text, so whatever the base call left in these members
// is cleared. The name survives in m_strName.
void CRAZPDropDownToolbarButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CRAZPToolbarButton::OnChangeParentWnd(pWndParent);
    m_bShowText = FALSE;
    m_bUserImage = FALSE;
    m_strText.Empty();
}

// Reports no extra size while OnDraw has the base class draw the image, so that the image part is
// drawn like an ordinary button.
BOOL CRAZPDropDownToolbarButton::IsExtraSize() const
{
    return m_bExtraSize && !m_bInternalDraw;
}

// Ignores the image strip passed in, since the image belongs to the carried bar or to the user
// strip. The members the base class reads are changed for one call and then reset, and the
// triangle and border are drawn on top.
void CRAZPDropDownToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages*, BOOL bHorz,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons)
{
    FillInterior(pDC, rect, bHighlight);
    const BOOL bLarge = CRAZPToolBar::IsLargeIcons();

    if (CRAZPToolBar* pToolBar = LiveToolBar()) {
        CRect rectImage = rect;
        // Keeps the image clear of the triangle. User images get the whole rectangle back further
        // down.
        rectImage.right -= bLarge ? 8 : 4;
        CRAZPToolBarImages* pStrip = m_bLocalUserButton ? CRAZPToolBar::m_pUserImages : &pToolBar->m_OwnImages;
        if (pStrip != NULL) {
            CRAZPImageDrawContext ctx;
            pStrip->PrepareDrawImage(ctx, pToolBar->GetLockedImageSize());
            const int iSavedImage = m_iImage;
            const int iSavedUser = m_iUserImage;
            const BOOL bSavedShow = m_bShowImage;
            const BOOL bSavedNoFill = m_bNoFill;
            const BOOL bSavedUser = m_bUserImage;
            m_iImage = m_iUserImage = m_iSelectedImage;
            m_bShowImage = TRUE;
            m_bNoFill = TRUE;
            m_bInternalDraw = TRUE;
            if (m_bLocalUserButton) {
                m_bUserImage = TRUE;
                rectImage = rect;
            }
            // The border is refused here because it is drawn at the end, around the whole button
            // and not just the image part.
            CRAZPToolbarButton::OnDraw(pDC, rectImage, pStrip, bHorz, bCustomizeMode, bHighlight, FALSE,
                                       bGrayDisabledButtons);
            m_bInternalDraw = FALSE;
            m_iImage = -1;
            m_iUserImage = -1;
            (void)iSavedImage;
            (void)iSavedUser;
            m_bShowImage = bSavedShow;
            m_bNoFill = bSavedNoFill;
            m_bUserImage = bSavedUser;
            pStrip->EndDrawImage(ctx);
        }
    }

    // The triangle in the corner.
    const int e = bLarge ? 14 : 7;
    const int g = bLarge ? 7 : 4;
    const int d = (m_nStyle & TBBS_PRESSED) ? 1 : 0;
    // With small icons and a button whose right edge is 30 and bottom 22, the corners are (22,19),
    // (27,19) and (27,14). A pressed button shifts each by one pixel right and down.
    POINT pts[3] = {{rect.right - e - 1 + d, rect.bottom - g + 1 + d},
                    {rect.right - g + 1 + d, rect.bottom - g + 1 + d},
                    {rect.right - g + 1 + d, rect.bottom - e - 1 + d}};
    // System color brushes and stock pens belong to Windows, so they are selected out again but
    // not deleted.
    HBRUSH hBrush = ::GetSysColorBrush(COLOR_3DDKSHADOW);
    HGDIOBJ hOldBrush = ::SelectObject(pDC->GetSafeHdc(), hBrush);
    HGDIOBJ hOldPen = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(NULL_PEN));
    ::Polygon(pDC->GetSafeHdc(), pts, 3);
    ::SelectObject(pDC->GetSafeHdc(), hOldPen);
    ::SelectObject(pDC->GetSafeHdc(), hOldBrush);

    if (bCustomizeMode || !HasHotBorder() || !bDrawBorder)
        return;
    int nState = 0;
    // An open frame counts like a press. State 0 means no border; a highlighted button that is
    // neither checked, disabled nor indeterminate gets 2.
    if (m_pPopupMenu != NULL || (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)))
        nState = IsRealCommand(m_nID) ? 1 : 2;
    else if (bHighlight && !(m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)))
        nState = (m_nStyle & TBBS_PRESSED) ? 1 : 2;
    if (nState != 0)
        CRAZPVisualManager::GetInstance()->DrawButtonBorder(pDC, this, rect, nState);
}

// Works in two steps told apart by m_uiTimer. With no timer running it starts the hold and
// returns; when the timer calls it again, it closes an open frame or opens a new one. The result
// is FALSE on every path.
BOOL CRAZPDropDownToolbarButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    if (m_uiTimer == 0) {
        // One press-and-hold at a time.
        if (CRAZPDropDownToolbarButton* pOther = GetPendingButton())
            pOther->KillPendingTimer();
        CWnd* pBar = m_pParentBar;
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || LiveToolBar() == NULL)
            return FALSE;
        // The window is remembered along with the timer, so the timer can be killed even after the
        // button has moved to another bar.
        m_uiTimer = ::SetTimer(pBar->GetSafeHwnd(), kHoldTimer, m_uiShowBarDelay, OnHoldTimer);
        if (m_uiTimer != 0)
            m_hwndTimer = pBar->GetSafeHwnd();
        return FALSE;
    }

    KillPendingTimer();
    CRAZPToolBar* pParentToolBar = DYNAMIC_DOWNCAST(CRAZPToolBar, m_pParentBar);
    const BOOL bMenuBar = pParentToolBar != NULL && pParentToolBar->IsKindOf(RUNTIME_CLASS(CRAZPMenuBar));
    // The frame that closes releases the bar (its handling, a command), and
    // the menu bar's new hot button closes or opens a menu: either may
    // destroy the bar with this button or take the button off it.
    CRAZPSenderGuard guard(m_pParentBar, m_liveMark);
    if (m_pPopupMenu != NULL) {
        CRAZPDropDownFrame* pFrame = m_pPopupMenu;
        // Cleared before the frame is destroyed: the frame's OnDestroy sends a button release to
        // the parent bar, and an OnClickUp reached that way must not destroy the frame a second
        // time.
        m_pPopupMenu = NULL;
        if (pFrame->GetSafeHwnd() != NULL && !RAZPNotify(guard, [&] { pFrame->DestroyWindow(); }))
            return FALSE;
        if (bMenuBar && !RAZPNotify(guard, [&] { pParentToolBar->SetHot(NULL); }))
            return FALSE;
    } else {
        const BOOL bPopupBar = DYNAMIC_DOWNCAST(CRAZPPopupMenuBar, m_pParentBar) != NULL;
        // On a popup menu bar a delayed click does not open the frame, except in customize mode.
        if (!(bDelay && bPopupBar && !CRAZPToolBar::IsCustomizeMode())) {
            // The frame's making notifies in turn (the carried bar's tip).
            if (!RAZPNotify(guard, [&] { DropDownToolbar(pWnd); }))
                return FALSE;
            if (bMenuBar && m_pPopupMenu != NULL && !RAZPNotify(guard, [&] { pParentToolBar->SetHot(this); }))
                return FALSE;
        }
    }
    if (m_pParentBar != NULL && m_pParentBar->GetSafeHwnd() != NULL) {
        m_pParentBar->InvalidateRect(m_rect);
        m_pParentBar->UpdateWindow();
    }
    return FALSE;
}

// A timer still running means the release came before m_uiShowBarDelay, 500 ms by default: the
// hold is dropped and FALSE returned. All other paths return TRUE, after closing the frame if one
// is open.
BOOL CRAZPDropDownToolbarButton::OnClickUp()
{
    if (m_uiTimer != 0) {
        KillPendingTimer();
        return FALSE;
    }
    if (m_pPopupMenu != NULL) {
        CRAZPDropDownFrame* pFrame = m_pPopupMenu;
        m_pPopupMenu = NULL;
        CRAZPMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CRAZPMenuBar, m_pParentBar);
        // The frame that closes releases the bar, whose handling may destroy
        // it with this button.
        CRAZPSenderGuard guard(m_pParentBar, m_liveMark);
        if (pFrame->GetSafeHwnd() != NULL && !RAZPNotify(guard, [&] { pFrame->DestroyWindow(); }))
            return TRUE;
        // Reached only if the bar and this button outlived the closing of the frame.
        if (pMenuBar != NULL)
            pMenuBar->SetHot(NULL);
    }
    return TRUE;
}

// Opens the frame beside the button. Returns FALSE if the carried bar is gone, a frame is already
// open, there is no window to place it by, or creation fails.
BOOL CRAZPDropDownToolbarButton::DropDownToolbar(CWnd* pWnd)
{
    CRAZPToolBar* pToolBar = LiveToolBar();
    if (pToolBar == NULL || m_pPopupMenu != NULL)
        return FALSE;
    if (pWnd == NULL)
        pWnd = m_pParentBar;
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return FALSE;

    CPoint point;
    // For a button at left 40, top 2, right 63, bottom 24, the frame is wanted at (39,24) on a
    // horizontal bar and at (64,2) on a vertical one, in the bar's client coordinates.
    if (IsHorizontalBar(m_pParentBar))
        point = CPoint(m_rect.left - 1, m_rect.bottom);
    else
        point = CPoint(m_rect.right + 1, m_rect.top);
    pWnd->ClientToScreen(&point);

    CRAZPDropDownFrame* pFrame = new CRAZPDropDownFrame;
    // Both links are set before Create, because the frame's OnCreate already asks the button for
    // the direction of its bar.
    pFrame->m_pParentBtn = this;
    m_pPopupMenu = pFrame;
    // The carried bar's tip may act on its first messages: a handler there
    // may delete this button (whose end destroys the frame).
    CRAZPSenderGuard guard(m_liveMark);
    BOOL bCreated = FALSE;
    if (!RAZPNotify(guard, [&] { bCreated = pFrame->Create(pWnd, point.x, point.y, pToolBar); }))
        return FALSE;
    // A failed Create has deleted the frame object, so only the pointer is dropped here and
    // nothing is freed.
    if (!bCreated) {
        m_pPopupMenu = NULL;
        return FALSE;
    }
    return TRUE;
}

// Only redraws the button. The frame calls it from PostNcDestroy, when m_pPopupMenu is already
// NULL, so the button loses its open look.
void CRAZPDropDownToolbarButton::OnCancelMode()
{
    if (m_pParentBar != NULL && m_pParentBar->GetSafeHwnd() != NULL) {
        m_pParentBar->InvalidateRect(m_rect, TRUE);
        m_pParentBar->UpdateWindow();
    }
}

// Asked for help, the button answers as a menu button does: it drops its bar
// down as a held press does (its commands are then asked for theirs).
BOOL CRAZPDropDownToolbarButton::OnContextHelp(CWnd* pWnd)
{
    OnClick(pWnd, FALSE);
    return TRUE;
}

BOOL CRAZPDropDownToolbarButton::OnCustomizeMenu(CMenu* pPopup)
{
    if (pPopup == NULL)
        return FALSE;
    static const UINT kGrayed[] = {16911, 16913, 16914, 16915, 16916};
    for (UINT uiCmd : kGrayed)
        pPopup->EnableMenuItem(uiCmd, MF_BYCOMMAND | MF_GRAYED);
    return TRUE;
}

// The button's own text is normally empty, so its name is lent to the base class for the drawing
// and the old text put back.
int CRAZPDropDownToolbarButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const CString strSaved = m_strText;
    m_strText = m_strName;
    const int nResult = CRAZPToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    m_strText = strSaved;
    return nResult;
}

// Builds a temporary menu from the carried bar's buttons and hands it to menuButton as its
// submenu. Returns FALSE without a live bar or if the base export fails.
BOOL CRAZPDropDownToolbarButton::ExportToMenuButton(CRAZPToolbarMenuButton& menuButton) const
{
    CRAZPToolBar* pToolBar = LiveToolBar();
    if (pToolBar == NULL || !CRAZPToolbarButton::ExportToMenuButton(menuButton))
        return FALSE;
    HMENU hMenu = ::CreatePopupMenu();
    const CObList& lst = pToolBar->GetAllButtons();
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;) {
        CRAZPToolbarButton* pButton = (CRAZPToolbarButton*)lst.GetNext(pos);
        if (pButton->m_nStyle & TBBS_SEPARATOR) {
            ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
            continue;
        }
        if (!IsRealCommand(pButton->m_nID))
            continue;
        CString strText = pButton->m_strText;
        // A button without text takes the part of its command's string resource after the newline:
        // "Open a file\nOpen" gives "Open". If there is no such string, the item is still added
        // with empty text.
        if (strText.IsEmpty()) {
            CString strRes;
            if (strRes.LoadString(pButton->m_nID))
                RAZPGetTextAfterNewline(strRes, strText);
        }
        ::AppendMenu(hMenu, MF_STRING, pButton->m_nID, strText);
    }
    // ID 0 makes the result a plain submenu holder: it shows the button's name and no image, and
    // sends no command itself.
    menuButton.m_nID = 0;
    menuButton.m_strText = m_strName;
    menuButton.SetImage(-1);
    menuButton.m_bShowImage = FALSE;
    menuButton.CreateFromMenu(hMenu);
    ::DestroyMenu(hMenu);
    return TRUE;
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRAZPDropDownFrame, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

CRAZPDropDownFrame::CRAZPDropDownFrame()
    : m_pParentBtn(NULL), m_pWndOriginToolbar(NULL), m_x(0), m_y(0), m_bAutoDestroyParent(TRUE)
{
    s_lstOpenFrames.AddTail(this);
}

CRAZPDropDownFrame::~CRAZPDropDownFrame()
{
    POSITION pos = s_lstOpenFrames.Find(this);
    if (pos != NULL)
        s_lstOpenFrames.RemoveAt(pos);
    // The buttons belong to the carried toolbar.
    m_wndToolBar.m_Buttons.RemoveAll();
    // Despite its name, the flag decides whether the inner bar's window is destroyed here, not
    // that of any parent.
    if (m_bAutoDestroyParent && m_wndToolBar.GetSafeHwnd() != NULL)
        m_wndToolBar.DestroyWindow();
}

// Compares addresses only, so it can be asked about a bar that is in the middle of its
// destruction.
CRAZPDropDownFrame* CRAZPDropDownFrame::FindFrameOf(const CRAZPToolBar* pSource)
{
    for (POSITION pos = s_lstOpenFrames.GetHeadPosition(); pos != NULL;) {
        CRAZPDropDownFrame* pFrame = (CRAZPDropDownFrame*)s_lstOpenFrames.GetNext(pos);
        if (pFrame->m_pWndOriginToolbar == pSource)
            return pFrame;
    }
    return NULL;
}

BOOL CRAZPDropDownFrame::Create(CWnd* pWndParent, int x, int y, CRAZPToolBar* pToolBar)
{
    RAZPPlayMenuSound(2);
    if (m_strClassName.IsEmpty())
        m_strClassName = ::AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(NULL, IDC_ARROW),
                                               (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    // Set before the window is created, like m_x and m_y below, because OnCreate runs inside
    // CreateEx and reads them.
    m_pWndOriginToolbar = pToolBar;
    // The pair (-1,-1) asks for a default place: 5 pixels inside the parent's client area, or the
    // screen origin without a parent.
    if (x == -1 && y == -1) {
        if (pWndParent != NULL) {
            CRect rect;
            pWndParent->GetClientRect(&rect);
            pWndParent->ClientToScreen(&rect);
            x = rect.left + 5;
            y = rect.top + 5;
        } else {
            x = y = 0;
        }
    }
    m_x = x;
    m_y = y;
    CWnd* pParent = pWndParent != NULL ? OwnerOrParent(pWndParent) : NULL;
    if (pParent == NULL)
        pParent = pWndParent;
    // A failed creation has deleted the frame already (PostNcDestroy).
    if (!CWnd::CreateEx(0, m_strClassName, m_strCaption, WS_POPUP, CRect(x, y, x, y), pParent, 0, NULL))
        return FALSE;
    // Shown without activation, so the application's window keeps the focus while the frame is
    // open.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

int CRAZPDropDownFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CMiniFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    const BOOL bHorzParent = m_pParentBtn == NULL || IsHorizontalBar(m_pParentBtn->m_pParentBar);
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE |
                          (bHorzParent ? (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT) : (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM));
    // Returning -1 makes the window creation fail, which Create reports as FALSE.
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), kDropDownBarId))
        return -1;
    m_wndToolBar.m_bLocked = TRUE;
    if (m_pWndOriginToolbar != NULL) {
        CRAZPToolBar* pSrc = m_pWndOriginToolbar;
        // The inner bar needs the source's images and sizes, since it shows the same buttons
        // without loading a toolbar of its own.
        pSrc->m_OwnImages.CopyShared(m_wndToolBar.m_OwnImages);
        pSrc->m_OwnColdImages.CopyShared(m_wndToolBar.m_OwnColdImages);
        pSrc->m_OwnDisabledImages.CopyShared(m_wndToolBar.m_OwnDisabledImages);
        m_wndToolBar.m_sizeOwnButton = pSrc->m_sizeOwnButton;
        m_wndToolBar.m_sizeOwnImage = pSrc->m_sizeOwnImage;
        m_wndToolBar.m_sizeOwnLargeButton = pSrc->m_sizeOwnLargeButton;
        m_wndToolBar.m_sizeOwnLargeImage = pSrc->m_sizeOwnLargeImage;
        m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_GRIPPER);
        // With the source bar's owner as its own, the inner bar posts commands to the window that
        // handles them for the source bar, not to this short-lived frame.
        m_wndToolBar.SetOwner(OwnerOrParent(pSrc));
        m_wndToolBar.m_bRouteCommandsViaFrame = pSrc->m_bRouteCommandsViaFrame;
        // The same objects: they keep the carried toolbar as their bar.
        m_wndToolBar.m_Buttons.AddTail((CObList*)&pSrc->m_Buttons);
    }
    // Only now are the buttons in place, so the size can be worked out from them.
    RecalcLayout();
    // The mouse button is usually still down from the press on the parent bar. Capture brings its
    // moves and its release here, even outside the frame, which lets OnLButtonUp close it.
    m_wndToolBar.SetCapture();
    return 0;
}

// Moves the wanted position so that the frame fits into the work area, preferring a place that
// does not cover the parent button.
CPoint CRAZPDropDownFrame::CalcPosition(const CRect& rectWork, CSize size) const
{
    int x = m_x;
    int y = m_y;
    if (x + size.cx > rectWork.right) {
        CWnd* pParentBar = m_pParentBtn != NULL ? m_pParentBtn->m_pParentBar : NULL;
        if (pParentBar != NULL && !IsHorizontalBar(pParentBar)) {
            CRect rectBar;
            pParentBar->GetWindowRect(rectBar);
            // Too far right beside a vertical bar, the frame goes to the bar's other side.
            x = rectBar.left - size.cx;
        } else {
            // With a work area ending at 1920 and a frame 200 wide, a wanted x of 1800 becomes
            // 1719.
            x = rectWork.right - size.cx - 1;
        }
    }
    if (y + size.cy > rectWork.bottom) {
        // Too low, the frame goes above the button. With y 1000, a button 22 high and a frame 60
        // high, y becomes 914, so the frame ends at 974, just over the button's top at 978.
        if (m_pParentBtn != NULL)
            y = y - m_pParentBtn->m_rect.Height() - size.cy - 4;
        else
            y = y - size.cy;
    }
    // Done last, so a frame larger than the work area keeps its left and top edges visible.
    x = std::max(x, (int)rectWork.left);
    y = std::max(y, (int)rectWork.top);
    return CPoint(x, y);
}

void CRAZPDropDownFrame::RecalcLayout(BOOL)
{
    // The layout can be asked for before the inner bar exists; there is nothing to measure then.
    if (GetSafeHwnd() == NULL || m_wndToolBar.GetSafeHwnd() == NULL)
        return;
    const BOOL bHorzParent = m_pParentBtn != NULL && IsHorizontalBar(m_pParentBtn->m_pParentBar);
    CSize size = m_wndToolBar.CalcSize(bHorzParent);
    // Four of these six pixels go to the two border lines on each side, which OnSize leaves free;
    // the other two are slack for the bar.
    size += CSize(6, 6);

    CRect rectWork;
    MONITORINFO mi;
    mi.cbSize = sizeof(mi);
    // The monitor is chosen by the wanted point, not by the window, which still has no size when
    // it is first laid out. If the query fails, the primary monitor's work area is used.
    HMONITOR hMonitor = ::MonitorFromPoint(CPoint(m_x, m_y), MONITOR_DEFAULTTONEAREST);
    if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);

    const CPoint pt = CalcPosition(rectWork, size);
    SetWindowPos(NULL, pt.x, pt.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CRAZPDropDownFrame::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    // A size message can arrive before the inner bar is created. A client area of 106 by 36 gives
    // the bar 102 by 32 at (2,2).
    if (m_wndToolBar.GetSafeHwnd() != NULL)
        m_wndToolBar.SetWindowPos(NULL, 2, 2, cx - 4, cy - 4, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Draws two nested one-pixel edges, exactly the two pixels that OnSize keeps free of the inner
// bar.
void CRAZPDropDownFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.Draw3dRect(rect, g_razpGlobalData.clrBarLight, g_razpGlobalData.clrBarDkShadow);
    rect.DeflateRect(1, 1);
    dc.Draw3dRect(rect, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarShadow);
}

// TRUE tells Windows that the background is done, so the class brush is not used.
BOOL CRAZPDropDownFrame::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, g_razpGlobalData.clrBarFace);
    return TRUE;
}

// Closes the frame when the user switches to another application. The close is posted, so the
// frame is not destroyed within the activation message; in customize mode it stays open.
void CRAZPDropDownFrame::OnActivateApp(BOOL bActive, DWORD)
{
    if (!bActive && !CRAZPToolBar::IsCustomizeMode())
        PostMessage(WM_CLOSE);
}

void CRAZPDropDownFrame::OnDestroy()
{
    // The carried buttons leave the bar before it is destroyed.
    m_wndToolBar.m_Buttons.RemoveAll();
    // The list is now empty, so the old indices would point at nothing.
    m_wndToolBar.m_iHighlighted = m_wndToolBar.m_iPressed = m_wndToolBar.m_iHot = -1;
    if (m_pParentBtn != NULL) {
        CRAZPDropDownToolbarButton* pButton = m_pParentBtn;
        // The watch starts before any call that might delete the button; PostNcDestroy relies on
        // it too.
        m_parentBtnWatch.Watch(pButton->LiveMark());
        pButton->m_pPopupMenu = NULL;
        pButton->m_nStyle &= ~TBBS_PRESSED;
        CWnd* pBar = pButton->m_pParentBar;
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL) {
            // Where the mouse was for the input that closes the frame (a
            // release, a click elsewhere), not where it went since.
            const DWORD dwPos = ::GetMessagePos();
            // The position is in screen coordinates, which are negative on a monitor left of or
            // above the primary one. The cast to short keeps the sign: a low word of 0xFFF6 is
            // -10, not 65526.
            CPoint pt((short)LOWORD(dwPos), (short)HIWORD(dwPos));
            pBar->ScreenToClient(&pt);
            // The bar's release (its prompt, the button's click) may delete
            // the button with the bar: it is not told again afterwards.
            CRAZPSenderGuard guardFrame(this);
            // The inner bar's capture kept the real release from the parent bar, so it is sent on
            // to let that bar finish its press. m_pPopupMenu is already NULL here, so the button
            // does not try to close this frame again.
            if (!RAZPNotify(guardFrame, [&] { pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); }))
                return;
            if (!m_parentBtnWatch.Lived())
                m_pParentBtn = NULL;
        }
    }
    CMiniFrameWnd::OnDestroy();
}

void CRAZPDropDownFrame::PostNcDestroy()
{
    // The carried bar's end (its handlers) may have taken the button away.
    if (m_pParentBtn != NULL && m_parentBtnWatch.Lived())
        m_pParentBtn->OnCancelMode();
    // Must stay last: the base class deletes this frame object.
    CMiniFrameWnd::PostNcDestroy();
}
