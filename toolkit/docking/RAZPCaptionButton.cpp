// Caption buttons (see RAZPCaptionButton.h).
#include "RAZPCaptionButton.h"
#include "RAZPNotify.h"
#include "RAZPDockingState.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPVisualManager.h"

// Holds the state of caption buttons and works out their size, position and glyph, while the
// visual manager does the painting. A hit code given at construction tells the buttons apart and
// selects the glyph in GetIconID. The menu variant also runs a popup menu modally from ShowMenu,
// holding its pressed state until the menu closes and leaving the outcome in m_nMenuResult.
CRAZPCaptionButton::CRAZPCaptionButton()
    : m_bPushed(FALSE), m_bFocused(FALSE), m_bHidden(FALSE), m_bEnabled(TRUE),
      m_bDroppedDown(FALSE), m_clrText((COLORREF)-1), m_nHit(0), m_bLeftAlign(FALSE),
      m_ptOrg(0, 0)
{
}

// Delegates for the defaults; a delegating constructor can't initialize members itself, so the
// body assigns them.
CRAZPCaptionButton::CRAZPCaptionButton(UINT nHit, BOOL bLeftAlign) : CRAZPCaptionButton()
{
    m_nHit = nHit;
    m_bLeftAlign = bLeftAlign;
}

CRAZPCaptionButton::~CRAZPCaptionButton()
{
}

CSize CRAZPCaptionButton::GetSize()
{
    CRAZPMenuGlyphs::Initialize();
    CSize size = CRAZPMenuGlyphs::Size();
    CSize extra = CRAZPVisualManager::GetInstance()->GetCaptionButtonExtraBorder();
    // A 9 by 9 glyph with no extra border gives a 15 by 17 button.
    return CSize(size.cx + 6 + extra.cx, size.cy + 8 + extra.cy);
}

// Computed from m_ptOrg on each call, so moving the origin moves the rectangle.
CRect CRAZPCaptionButton::GetRect() const
{
    return CRect(m_ptOrg, GetButtonSize());
}

void CRAZPCaptionButton::OnDraw(CDC* pDC, BOOL bActive, BOOL, BOOL bMaximized, BOOL bDisabled)
{
    if (m_bHidden)
        return;
    CRAZPVisualManager::GetInstance()->DrawCaptionButton(pDC, this, bActive, FALSE, bMaximized,
                                                         bDisabled || !m_bEnabled, -1);
}

// Only the menu button depends on bHorz; for the pin, bMaximized selects the horizontal glyph. A
// hit code without a glyph gives -1.
int CRAZPCaptionButton::GetIconID(BOOL bHorz, BOOL bMaximized) const
{
    switch (m_nHit)
    {
    case RAZP_HT_MENU:
        if (bHorz)
            return bMaximized ? 9 : 1;
        return bMaximized ? 13 : 7;
    case RAZP_HT_PIN:
        return bMaximized ? CRAZPMenuGlyphs::IdPinHorz : CRAZPMenuGlyphs::IdPinVert;
    case RAZP_HT_PANE_CLOSE:
    case RAZP_HT_FRAME_CLOSE:
        return CRAZPMenuGlyphs::IdClose;
    case RAZP_HT_BACK:
        return 27;
    case RAZP_HT_FORWARD:
        return 28;
    case RAZP_HT_CUSTOMIZE:
        return 13;
    default:
        return -1;
    }
}

CRAZPFrameCaptionButton::CRAZPFrameCaptionButton(UINT nHit) : CRAZPCaptionButton(nHit, FALSE)
{
    m_rect.SetRectEmpty();
}

CRAZPFrameCaptionButton::~CRAZPFrameCaptionButton()
{
}

void CRAZPFrameCaptionButton::OnDraw(CDC* pDC, BOOL bActive, BOOL, BOOL bMaximized, BOOL bDisabled)
{
    if (m_bHidden)
        return;
    CRAZPVisualManager::GetInstance()->DrawCaptionButton(pDC, this, bActive, FALSE, bMaximized,
                                                         bDisabled || !m_bEnabled, -1);
}

// The system menu is used until m_bOSMenu is cleared, even if a context menu manager exists.
CRAZPCaptionMenuButton::CRAZPCaptionMenuButton()
    : m_nMenuResult(0), m_bOSMenu(TRUE), m_bMenuIsActive(FALSE)
{
}

CRAZPCaptionMenuButton::CRAZPCaptionMenuButton(UINT nHit, BOOL bLeftAlign)
    : CRAZPCaptionButton(nHit, bLeftAlign), m_nMenuResult(0), m_bOSMenu(TRUE),
      m_bMenuIsActive(FALSE)
{
}

CRAZPCaptionMenuButton::~CRAZPCaptionMenuButton()
{
}

void CRAZPCaptionMenuButton::OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz, BOOL bMaximized,
                                    BOOL bDisabled)
{
    if (m_bHidden)
        return;
    CRAZPVisualManager::GetInstance()->DrawCaptionButton(pDC, this, bActive, bHorz, bMaximized,
                                                         bDisabled, -1);
}

// TRUE means the menu ran, not that a command was chosen. After FALSE the button may already be
// deleted, so a caller must not touch it without checking.
BOOL CRAZPCaptionMenuButton::ShowMenu(HMENU hMenu, CWnd* pWndOwner)
{
    if (pWndOwner == NULL || pWndOwner->GetSafeHwnd() == NULL)
        return FALSE;
    // Set before the paint message below, so that drawing can already see the pressed state.
    m_bMenuIsActive = TRUE;
    m_bDroppedDown = TRUE;
    m_bPushed = TRUE;
    pWndOwner->InvalidateRect(GetRect());
    // The owner holds the button: an owner gone during its painting or the
    // menu took the button with it.
    CRAZPSenderGuard guard(pWndOwner);
    if (!RAZPSendNotice(guard, pWndOwner, WM_NCPAINT, 0, 0))
        return FALSE;

    CRect rectWindow;
    pWndOwner->GetWindowRect(rectWindow);
    const CRect rect = GetRect();
    // The button rectangle counts from the window's corner: a window at (100, 50) and a button
    // ending at (215, 21) open the menu at (315, 71).
    const int x = rectWindow.left + rect.right;
    const int y = rectWindow.top + rect.bottom;
    const HWND hWndOwner = pWndOwner->GetSafeHwnd();
    int nResult = 0;
    if (!RAZPNotify(guard, [&] {
            // TPM_RETURNCMD makes the call return the chosen identifier, or 0 if the menu is
            // dismissed, instead of posting a command to the owner.
            if (m_bOSMenu || g_pContextMenuManager == NULL)
                nResult = ::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, hWndOwner, NULL);
            else
                nResult = g_pContextMenuManager->TrackPopupMenu(hMenu, x, y, pWndOwner, TRUE);
        }))
        return FALSE;
    // The result goes through a local because the button may not outlive the menu; members are
    // written only once the guard has confirmed the owner.
    m_nMenuResult = nResult;
    m_bMenuIsActive = FALSE;
    m_bDroppedDown = FALSE;
    m_bPushed = FALSE;
    pWndOwner->InvalidateRect(GetRect());
    pWndOwner->SendMessage(WM_NCPAINT);
    return TRUE;
}
