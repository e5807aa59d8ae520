// The docking pane: creation, caption and non-client area, caption buttons
// and their tooltips, focus, the archive record and the caption drag. Docking
// into the container tree is in RAZPDockingControlBarDock.cpp.
#include <algorithm>
#include "RAZPDockingControlBar.h"
#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "RAZPMDIChildWnd.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPObjectReader.h"
#include "RAZPOutlookBar.h"  // the outlook tab style gathers panes in an outlook bar
#include "RAZPTabbedControlBar.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenu.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPBaseTabWnd.h"
#include "RAZPCaptionButton.h"
#include "RAZPDockManager.h"
#include "RAZPDockingRes.h"
#include "RAZPDockingState.h"
#include "RAZPFrameClasses.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPLocalResource.h"
#include "RAZPMemDC.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPSlider.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPVisualManager.h"

// Runs the window of a docking pane: it creates the pane, reserves and paints a caption in the
// non-client area, tracks the caption buttons, and turns a press on the pane into a floating or
// docking drag. OnNcCalcSize places the buttons, and hit testing, painting and tooltips read the
// positions it leaves. m_nHot and m_nHit carry a button click from move to press to release, while
// m_bPrepareToFloat and m_bReadyToFloat carry the drag. Calls whose hooks can destroy the pane run
// under a CRAZPSenderGuard; when one reports FALSE, the method must return without touching a
// member.
IMPLEMENT_SERIAL(CRAZPDockingControlBar, CRAZPControlBar, VERSIONABLE_SCHEMA | 2)

UINT RAZM_ON_PRESS_CLOSE_BUTTON = ::RegisterWindowMessage(_T("RAZM_ON_PRESS_CLOSE_BUTTON"));

// Added above and below the text: with a text height of 16 the stored caption height is 16 + 2 * 2
// + 1 = 21.
int CRAZPDockingControlBar::s_nCaptionTextMargin = 2;
// Gap between the outermost button and the edge of the caption; DrawCaption also insets the text
// by twice this value on each side.
int CRAZPDockingControlBar::s_nCaptionButtonMargin = 2;
// When TRUE, OnNcCalcSize hides a pin or close button the pane cannot use and gives its slot to
// the next button.
BOOL CRAZPDockingControlBar::s_bHideUnavailableButtons = TRUE;
int CRAZPDockingControlBar::s_nDefaultSlideMode = 1;
UINT CRAZPDockingControlBar::s_nMouseCheckDelay = 700;
UINT CRAZPDockingControlBar::s_nSlideTimerPeriod = 1;
int CRAZPDockingControlBar::s_nSlideSteps = 12;
BOOL CRAZPDockingControlBar::s_bDisableAnimation = FALSE;
BOOL CRAZPDockingControlBar::s_bHideAllInProgress = FALSE;
// Width of the band along a target's edges in which a dragged pane docks. DockOnStandardDrag
// passes -1 instead when smart docking is on.
int CRAZPDockingControlBar::s_nDockingSensitivity = 15;
// The menu button object exists even while this is FALSE; OnNcCalcSize then hides it and
// OnLButtonUp ignores it.
BOOL CRAZPDockingControlBar::s_bCaptionMenuButton = FALSE;

namespace
{
// Passed to the tooltip factory as this pane's kind, and tested as a bit of wParam when tooltips
// are to be made anew.
const UINT kTooltipTypeDockingBar = 16;
CString g_strPaneTipText;

// The Ctrl key as a mouse message being handled says it was when the mouse
// acted (its MK_CONTROL flag), or as a test sets it: a click's Ctrl may be
// up again by the time the click is read.
BOOL IsCtrlDownFor(UINT nMouseFlags)
{
    return g_pRAZPCtrlDownState != NULL ? *g_pRAZPCtrlDownState : (nMouseFlags & MK_CONTROL) != 0;
}
}

BEGIN_MESSAGE_MAP(CRAZPDockingControlBar, CRAZPControlBar)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_CLOSE()
    ON_WM_CREATE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_DESTROY()
    ON_WM_NCMOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_CHAR()
    ON_WM_TIMER()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETTINGCHANGE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_CONTEXTMENU()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedTipText)
    ON_REGISTERED_MESSAGE(RAZPUpdateToolTipsMessage(), OnUpdateToolTips)
END_MESSAGE_MAP()

CRAZPDockingControlBar::CRAZPDockingControlBar()
    : m_bPrepareToFloat(FALSE), m_bReadyToFloat(FALSE), m_nCaptionHeight(0), m_bHasGripper(FALSE),
      m_nBtnVertOffset(0), m_bActive(FALSE), m_nSpare(0), m_rectRedraw(0, 0, 0, 0), m_nShare(100),
      m_bEnableAutoHideAll(TRUE), m_bAutoHideMode(FALSE), m_nAutoHideConditionTimerID(0),
      m_nSlideTimer(0), m_nSlideStep(0), m_nSlideDelta(0), m_rectRestored(0, 0, 0, 0),
      m_bIsSliding(FALSE), m_bKeepShown(FALSE), m_bIsHiding(FALSE),
      m_nSlideMode(s_nDefaultSlideMode), m_pAutoHideButton(NULL), m_pAutoHideBar(NULL),
      m_pTabbedControlBarRTC(RUNTIME_CLASS(CRAZPTabbedControlBar)), m_hDefaultSlider(NULL),
      m_hLoadedSlider(NULL), m_nHot(0), m_nHit(0), m_bCaptionButtonsCaptured(FALSE),
      m_pToolTip(NULL)
{
}

CRAZPDockingControlBar::~CRAZPDockingControlBar()
{
    RemoveCaptionButtons();
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

BOOL CRAZPDockingControlBar::CreateWithSize(LPCTSTR lpszCaption, CWnd* pParentWnd, const CSize& size,
                                            BOOL bHasGripper, UINT nID, DWORD dwStyle,
                                            DWORD dwTabbedStyle, DWORD dwDockingFlags)
{
    const CRect rect(0, 0, size.cx, size.cy);
    return CreatePane(0, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle,
                      dwDockingFlags, NULL);
}

BOOL CRAZPDockingControlBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                                    BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD dwTabbedStyle,
                                    DWORD dwDockingFlags, CCreateContext* pContext)
{
    return CreatePane(0, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle,
                      dwDockingFlags, pContext);
}

// Both public creators end here. The runtime classes and style bits are settled before the window
// is created; the restored rectangle, alignment, caption height and title follow it, so a failed
// creation returns FALSE with none of those four set.
BOOL CRAZPDockingControlBar::CreatePane(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd,
                                        const RECT& rect, BOOL bHasGripper, UINT nID, DWORD dwStyle,
                                        DWORD dwTabbedStyle, DWORD dwDockingFlags,
                                        CCreateContext* pContext)
{
    // A pane of the multi-pane style floats in a frame that can take further
    // panes; its tabs gather in an outlook bar or a regular tabbed bar.
    if ((dwStyle & CBRS_FLOAT_MULTI) != 0)
        m_pMiniFrameRTC = RUNTIME_CLASS(CRAZPMultiMiniFrameWnd);
    // The outlook flag wins when both tab flags are given; with neither, the class chosen by the
    // constructor stays.
    if ((dwTabbedStyle & RAZP_CBRS_OUTLOOK_TABS) != 0)
        m_pTabbedControlBarRTC = RUNTIME_CLASS(CRAZPOutlookBar);
    else if ((dwTabbedStyle & RAZP_CBRS_REGULAR_TABS) != 0)
        m_pTabbedControlBarRTC = RUNTIME_CLASS(CRAZPTabbedControlBar);

    // The pane draws its own caption, so WS_CAPTION merely switches the gripper on and is then
    // removed. Left in, it would ask the system for a title bar as well.
    if ((dwStyle & WS_CAPTION) != 0 || bHasGripper)
    {
        m_bHasGripper = TRUE;
        bHasGripper = TRUE;
        dwStyle &= ~WS_CAPTION;
    }

    if (!CreateExWithClass(dwStyleEx, NULL, dwStyle, rect, pParentWnd, nID, dwDockingFlags, pContext))
        return FALSE;

    m_rectRestored = rect;
    CRect rectCreated;
    GetWindowRect(rectCreated);
    // The restored rectangle keeps the requested origin but takes the size the window really got:
    // a request for (10, 10, 210, 110) that yields a window 180 wide and 100 high is stored as
    // (10, 10, 190, 110). An empty window rectangle leaves the request unchanged.
    if (!rectCreated.IsRectEmpty())
    {
        m_rectRestored.right = m_rectRestored.left + rectCreated.Width();
        m_rectRestored.bottom = m_rectRestored.top + rectCreated.Height();
    }

    SetCurrentAlignment(dwStyle & CBRS_ALIGN_ANY);
    // The constructor left the caption height at 0, so the frame was first laid out without a
    // caption. This sets the height and forces a new non-client calculation.
    UpdateCaptionHeight(bHasGripper);
    if (lpszCaption != NULL)
        SetWindowText(lpszCaption);
    return TRUE;
}

int CRAZPDockingControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CRAZPControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetCaptionButtons();
    // With tooltips on first use the control is made later, by EnsureToolTip, when
    // PreTranslateMessage sees the first mouse message for this window.
    if (!m_bToolTipOnFirstUse)
        MakeToolTip();
    return 0;
}

void CRAZPDockingControlBar::MakeToolTip()
{
    if (CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, kTooltipTypeDockingBar) &&
        m_pToolTip != NULL)
    {
        // Ids 1 to 3 stand for the close, pin and menu buttons in array order: UpdateTooltips
        // gives button i the tool i + 1, and OnNeedTipText picks the text by id. The rectangles
        // start empty, and the text is fetched by callback so that the pin's can depend on the
        // Ctrl key.
        for (UINT i = 1; i <= 3; i++)
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), i);
    }
}

void CRAZPDockingControlBar::EnsureToolTip()
{
    if (m_pToolTip != NULL || GetSafeHwnd() == NULL)
        return;
    MakeToolTip();
    // The frame was laid out before the tooltip existed, so the tool rectangles have to be filled
    // in here rather than at the next OnNcCalcSize.
    UpdateTooltips();
}

LRESULT CRAZPDockingControlBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // A pane that makes its tooltip on first use and has none yet makes
    // the new kind when the mouse comes.
    if ((wParam & kTooltipTypeDockingBar) == 0 || (m_bToolTipOnFirstUse && m_pToolTip == NULL))
        return 0;
    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    MakeToolTip();
    UpdateTooltips();
    return 0;
}

void CRAZPDockingControlBar::UpdateTooltips()
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rectWnd, rectClient;
    GetWindowRect(rectWnd);
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    const int nTools = m_pToolTip->GetToolCount();
    for (int i = 0; i < (int)m_arrButtons.GetSize() && i < nTools; i++)
    {
        CRect rect = m_arrButtons[i]->GetRect();
        // Button rectangles count from the window's corner, tool rectangles from the client's.
        // With the window at (100, 100) and the client area at (102, 120) the offset is (-2, -20),
        // so a button at y = 3 becomes a tool at y = -17, above the client area.
        rect.OffsetRect(rectWnd.left - rectClient.left, rectWnd.top - rectClient.top);
        m_pToolTip->SetToolRect(this, i + 1, rect);
    }
}

// ---------------------------------------------------------------------------
// Caption buttons
// ---------------------------------------------------------------------------

void CRAZPDockingControlBar::SetCaptionButtons()
{
    // Clearing first keeps a second call from doubling the buttons. The order below matters,
    // because the tooltip ids follow the array index and not the hit code.
    RemoveCaptionButtons();
    m_arrButtons.Add(new CRAZPCaptionButton(RAZP_HT_PANE_CLOSE, FALSE));
    m_arrButtons.Add(new CRAZPCaptionButton(RAZP_HT_PIN, FALSE));
    m_arrButtons.Add(new CRAZPCaptionButton(RAZP_HT_MENU, FALSE));
}

// The array owns the button objects. m_nHot and m_nHit are codes that are looked up in it, so they
// are reset together with it; otherwise tracking would go on for buttons that no longer exist.
void CRAZPDockingControlBar::RemoveCaptionButtons()
{
    for (int i = 0; i < (int)m_arrButtons.GetSize(); i++)
        delete m_arrButtons[i];
    m_arrButtons.RemoveAll();
    m_nHot = m_nHit = 0;
}

CRAZPCaptionButton* CRAZPDockingControlBar::GetCaptionButton(int i) const
{
    return i >= 0 && i < (int)m_arrButtons.GetSize() ? m_arrButtons[i] : NULL;
}

// The tracking state keeps hit codes and looks the button up here when it is needed, so a button
// removed in the meantime comes back as NULL rather than as a stale pointer.
CRAZPCaptionButton* CRAZPDockingControlBar::FindCaptionButton(UINT nHit) const
{
    for (int i = 0; i < (int)m_arrButtons.GetSize(); i++)
        if (m_arrButtons[i]->GetHit() == nHit)
            return m_arrButtons[i];
    return NULL;
}

// Changes the flag alone. No redraw is requested here, and RedrawCaptionButton returns early for a
// button whose flag is off.
CRAZPCaptionButton* CRAZPDockingControlBar::EnableCaptionButton(UINT nHit, BOOL bEnable)
{
    CRAZPCaptionButton* pBtn = FindCaptionButton(nHit);
    if (pBtn != NULL)
        pBtn->m_bEnabled = bEnable;
    return pBtn;
}

CRAZPCaptionButton* CRAZPDockingControlBar::FindCaptionButtonAt(CPoint ptScreen) const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    for (int i = 0; i < (int)m_arrButtons.GetSize(); i++)
    {
        CRAZPCaptionButton* pBtn = m_arrButtons[i];
        CRect rect = pBtn->GetRect();
        // Turns the window-relative button rectangle into screen coordinates, the form in which
        // the two mouse move handlers pass the point.
        rect.OffsetRect(rectWnd.TopLeft());
        if (rect.PtInRect(ptScreen))
            return pBtn;
    }
    return NULL;
}

BOOL CRAZPDockingControlBar::RedrawCaptionButton(CRAZPCaptionButton* pBtn)
{
    // TRUE means the pane still exists, also when there was nothing to draw. FALSE means it may
    // have been destroyed while painting, and the caller must return at once.
    if (pBtn == NULL || !pBtn->m_bEnabled || GetSafeHwnd() == NULL)
        return TRUE;
    // Limits PaintNonClient to this one button during the WM_NCPAINT sent below. It has to be
    // emptied afterwards, or later paints of the caption would stay clipped to the button.
    m_rectRedraw = pBtn->GetRect();
    // A paint: it comes with each redraw the button asks for.
    CRAZPSenderGuard guard(this);
    CRAZPRecurringNotice recurring(guard);
    if (!RAZPSendNotice(guard, this, WM_NCPAINT, 0, 0))
        return FALSE;
    m_rectRedraw.SetRectEmpty();
    return RAZPNotify(guard, [&] { UpdateWindow(); });
}

void CRAZPDockingControlBar::OnTrackCaptionButtons(CPoint point)
{
    // While a popup menu is open the buttons keep their present look and the capture is left
    // alone.
    if (g_pActivePopupMenu != NULL)
        return;
    const int nOld = m_nHot;
    CRAZPCaptionButton* pBtn = FindCaptionButtonAt(point);
    m_nHot = pBtn != NULL ? (int)pBtn->GetHit() : 0;
    // While one button is held down no other lights up: with close pressed and the mouse over the
    // pin, m_nHot names the pin but the pin does not get the focused look.
    if (pBtn != NULL && (m_nHit == 0 || m_nHit == m_nHot))
        pBtn->m_bFocused = TRUE;
    if (m_nHot != nOld)
    {
        if (!RedrawCaptionButton(pBtn))
            return;
        // Looked up after the first redraw, not before it, because handlers that run during the
        // redraw may change the button array.
        CRAZPCaptionButton* pOld = FindCaptionButton((UINT)nOld);
        if (pOld != NULL)
        {
            pOld->m_bFocused = FALSE;
            if (!RedrawCaptionButton(pOld))
                return;
        }
    }
    // The capture is taken when the mouse comes onto a button from elsewhere and given up when it
    // leaves them all, so that the pane still hears of the mouse once it is outside the window.
    // Moving straight from one button to another changes nothing, since both codes are nonzero.
    // During a press the capture stays until the tracking is stopped.
    if (m_nHit == 0)
    {
        if (nOld != 0 && m_nHot == 0)
        {
            if (::GetCapture() == m_hWnd)
                ReleaseCapture();
            m_bCaptionButtonsCaptured = FALSE;
        }
        else if (nOld == 0 && m_nHot != 0)
        {
            SetCapture();
            m_bCaptionButtonsCaptured = TRUE;
        }
    }
}

void CRAZPDockingControlBar::StopCaptionButtonsTracking()
{
    if (m_nHit != 0)
    {
        CRAZPCaptionButton* pBtn = FindCaptionButton((UINT)m_nHit);
        // The code is cleared before the capture is released and the button redrawn. Should one of
        // those lead back into this method, it finds 0 and does not repeat the work. The hot
        // button below is handled in the same order.
        m_nHit = 0;
        if (pBtn != NULL)
            pBtn->m_bPushed = FALSE;
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        if (!RedrawCaptionButton(pBtn))
            return;
    }
    if (m_nHot != 0)
    {
        CRAZPCaptionButton* pBtn = FindCaptionButton((UINT)m_nHot);
        m_nHot = 0;
        if (pBtn != NULL)
            pBtn->m_bFocused = FALSE;
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        if (!RedrawCaptionButton(pBtn))
            return;
    }
    m_bCaptionButtonsCaptured = FALSE;
}

BOOL CRAZPDockingControlBar::OnNeedTipText(UINT, NMHDR* pNMH, LRESULT*)
{
    // Requests from any other tooltip control are declined, so that they can find their own
    // handler.
    if (m_pToolTip == NULL || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    UINT nString = 0;
    switch (pNMH->idFrom)
    {
    case 1:
        nString = IDS_RAZP_PANE_CLOSE;
        break;
    case 2:
        // Uses the same pair of conditions as the click in OnLButtonUp, Ctrl held and hiding of
        // the whole group allowed, so the tip names what a click would do.
        nString = (RAZPIsCtrlDown() && m_bEnableAutoHideAll) ? IDS_RAZP_PANE_AUTOHIDE_ALL
                                                              : IDS_RAZP_PANE_AUTOHIDE;
        break;
    case 3:
        nString = IDS_RAZP_PANE_MENU;
        break;
    default:
        return FALSE;
    }
    {
        CRAZPLocalResource locaRes;
        // The tooltip receives a pointer into this string and not a copy. The string therefore
        // lives at file level, where it outlasts the handler, and the next request overwrites it.
        g_strPaneTipText.LoadString(nString);
    }
    ((NMTTDISPINFOA*)pNMH)->lpszText = (LPSTR)(LPCSTR)g_strPaneTipText;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Caption and non-client area
// ---------------------------------------------------------------------------

void CRAZPDockingControlBar::UpdateCaptionHeight(UINT_PTR bAddCaption)
{
    // A caption needs both the argument and the gripper; a pane created without a gripper stays at
    // height 0 even when a caption is asked for.
    if (bAddCaption && m_bHasGripper)
        m_nCaptionHeight = g_razpGlobalData.nTextHeightHorz + 2 * s_nCaptionTextMargin + 1;
    else
        m_nCaptionHeight = 0;
    // Storing the height moves nothing by itself. The frame change makes the system ask for the
    // client area again, and OnNcCalcSize then applies the new height.
    if (GetSafeHwnd() != NULL)
        SetWindowPos(NULL, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int CRAZPDockingControlBar::GetCaptionHeight() const
{
    // Gives the height in use rather than the stored one: a floating pane or one tabbed as an MDI
    // document reports 0, while m_nCaptionHeight keeps its value for the time the pane is docked
    // again.
    if (m_nCaptionHeight == 0 || GetSafeHwnd() == NULL || IsFloating() || IsMDITabbed())
        return 0;
    return CRAZPVisualManager::GetInstance()->GetDockingBarCaptionExtraHeight() + m_nCaptionHeight;
}

void CRAZPDockingControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CRAZPControlBar::OnSettingChange(uFlags, lpszSection);
    // The stored height was computed from the global text height, which a settings change can
    // alter. A pane at height 0 is left without a caption.
    if (m_nCaptionHeight > 0)
        UpdateCaptionHeight(TRUE);
}

void CRAZPDockingControlBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // Kept before the base handler turns rgrc[0] from the window rectangle into the client
    // rectangle; the distance between the two corners is the border by which the buttons are
    // shifted.
    const CRect rectWindow(lpncsp->rgrc[0]);
    CRAZPControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
    RECT& rc = lpncsp->rgrc[0];

    if (IsFloating())
    {
        // A floating pane has no caption of its own, so its buttons are hidden and no room is
        // taken from the client area.
        for (int i = 0; i < (int)m_arrButtons.GetSize(); i++)
            m_arrButtons[i]->m_bHidden = TRUE;
        return;
    }

    // Button positions are relative to the window's top-left corner.
    const CPoint ptOrg(rc.left - rectWindow.left, rc.top - rectWindow.top);

    const int h = GetCaptionHeight();
    const CSize sizeBtn = CRAZPCaptionButton::GetSize();
    // Left edge of the next right-aligned slot. For an area 200 wide starting at 0, a margin of 2
    // and buttons 14 wide it starts at 200 - 2 - 14 = 184, and each visible button moves it 14 + 2
    // to the left, to 168 and then 152.
    int xRight = ptOrg.x + (rc.right - rc.left) - s_nCaptionButtonMargin - sizeBtn.cx;
    int xLeft = ptOrg.x + s_nCaptionButtonMargin;
    const int y = ptOrg.y + (h - sizeBtn.cy) / 2 - m_nBtnVertOffset;
    rc.top += h;

    for (int i = 0; i < (int)m_arrButtons.GetSize(); i++)
    {
        CRAZPCaptionButton* pBtn = m_arrButtons[i];
        if (h <= 0)
        {
            pBtn->m_bHidden = TRUE;
            continue;
        }
        pBtn->m_bPushed = FALSE;
        pBtn->m_bFocused = FALSE;
        const UINT nHit = pBtn->GetHit();
        BOOL bHide = FALSE;
        if (s_bHideUnavailableButtons &&
            ((nHit == RAZP_HT_PIN && !CanAutoHide()) ||
             (nHit == RAZP_HT_PANE_CLOSE && !CanBeClosed())))
            bHide = TRUE;
        if (nHit == RAZP_HT_MENU && !s_bCaptionMenuButton)
            bHide = TRUE;
        pBtn->m_bHidden = bHide;
        if (!pBtn->m_bLeftAlign)
        {
            // A hidden button is still given a position, but the slot stays free and the next
            // button is placed in the same spot.
            pBtn->Move(CPoint(xRight, y));
            if (!bHide)
                xRight -= sizeBtn.cx + 2;
        }
        else
        {
            pBtn->Move(CPoint(xLeft, y));
            if (!bHide)
                xLeft += sizeBtn.cx + 2;
        }
    }
    // Left-aligned buttons that reach the right-hand group are hidden.
    for (int i = 0; i < (int)m_arrButtons.GetSize(); i++)
    {
        CRAZPCaptionButton* pBtn = m_arrButtons[i];
        if (pBtn->m_bLeftAlign && !pBtn->m_bHidden && pBtn->m_ptOrg.x >= xRight)
            pBtn->m_bHidden = TRUE;
    }

    // In a window smaller than its borders and caption the client rectangle would turn inside out:
    // a window 10 high with a caption of 21 would have its top below its bottom. It is made empty
    // instead.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    UpdateTooltips();
}

// Takes a screen point. 0 means outside the window and -2 means inside it but on nothing this
// class handles, which OnNcHitTest passes on to the base class. The other results are a button's
// hit code, HTCLIENT or HTCAPTION.
int CRAZPDockingControlBar::HitTest(CPoint point, BOOL bDetectCaption)
{
    if (GetSafeHwnd() == NULL)
        return 0;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (!rectWnd.PtInRect(point))
        return 0;

    CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(GetDockSite());
    // Without a dock manager, or with a locked one, the buttons are not tested, and a point on
    // them falls through to the caption test below.
    if (pManager != NULL && !pManager->IsLocked())
    {
        for (int i = 0; i < (int)m_arrButtons.GetSize(); i++)
        {
            CRAZPCaptionButton* pBtn = m_arrButtons[i];
            CRect rect = pBtn->GetRect();
            rect.OffsetRect(rectWnd.TopLeft());
            if (rect.PtInRect(point))
                return (int)pBtn->GetHit();
        }
    }

    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(point))
        return HTCLIENT;
    if (!IsDocked())
        return -2;
    // The band starts one pixel below the window's top: with the top at 100 and a caption height
    // of 21 it covers y from 101 to 121.
    const CRect rectCaption(rectWnd.left, rectWnd.top + 1, rectWnd.right,
                            rectWnd.top + 1 + GetCaptionHeight());
    // OnNcHitTest asks with FALSE, so a docked pane's caption passes as client area and a press on
    // it arrives at OnLButtonDown. HitTestForDocking asks with TRUE because there the caption
    // means joining as a tab.
    if (rectCaption.PtInRect(point))
        return bDetectCaption ? HTCAPTION : HTCLIENT;
    return -2;
}

LRESULT CRAZPDockingControlBar::OnNcHitTest(CPoint point)
{
    const int nHit = HitTest(point, FALSE);
    if (nHit == -2)
        return CRAZPControlBar::OnNcHitTest(point);
    return nHit;
}

void CRAZPDockingControlBar::OnNcPaint()
{
    // While s_bPaintLock is set, the painting runs under the critical section shared by the bars;
    // the lock object gives it up when it leaves the block.
    if (CRAZPBaseControlBar::s_bPaintLock)
    {
        CSingleLock lock(&CRAZPBaseControlBar::s_csPaint, TRUE);
        CRAZPDockingControlBar::PaintNonClient();
        return;
    }
    PaintNonClient();
}

void CRAZPDockingControlBar::PaintNonClient()
{
    CWindowDC dcWnd(this);
    CRect rectWndScreen;
    GetWindowRect(rectWndScreen);
    CRect rectWnd(0, 0, rectWndScreen.Width(), rectWndScreen.Height());
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // Everything below is in window coordinates with the window's corner at (0, 0), the same
    // system that the button rectangles and m_rectRedraw use.
    rectClient.OffsetRect(-rectWndScreen.left, -rectWndScreen.top);

    // The bands around the client area (the caption above it), each drawn
    // through a buffer of its own size; a button's redraw touches only it.
    dcWnd.ExcludeClipRect(rectClient);
    if (!m_rectRedraw.IsRectEmpty())
        dcWnd.IntersectClipRect(m_rectRedraw);
    const CRect bands[] = {CRect(rectWnd.left, rectWnd.top, rectWnd.right, rectClient.top),
                           CRect(rectWnd.left, rectClient.bottom, rectWnd.right, rectWnd.bottom),
                           CRect(rectWnd.left, rectClient.top, rectClient.left, rectClient.bottom),
                           CRect(rectClient.right, rectClient.top, rectWnd.right, rectClient.bottom)};
    for (const CRect& rectBand : bands)
    {
        CRect band;
        // A side without a border gives an empty band, and in a button's redraw the bands that
        // miss the button are skipped too, so neither costs a buffer.
        if (!band.IntersectRect(rectBand, rectWnd))
            continue;
        if (!m_rectRedraw.IsRectEmpty() && !band.IntersectRect(band, m_rectRedraw))
            continue;
        PaintNonClientBand(dcWnd, band, rectWnd, rectClient);
    }
    dcWnd.SelectClipRgn(NULL);
}

void CRAZPDockingControlBar::PaintNonClientBand(CDC& dcWnd, const CRect& band, const CRect& rectWnd,
                                                const CRect& rectClient)
{
    CDC dcMem;
    CBitmap bmp;
    CDC* pDC = &dcWnd;
    CBitmap* pOldBmp = NULL;
    // Paired with RestoreDC at the end. When no buffer can be had, the drawing goes straight to
    // the window, and the clip to this band must be gone before the next band is painted.
    const int nSaved = dcWnd.SaveDC();
    // A shared buffer of a size rounded up, so that bands of many sizes share
    // a few; what lies beyond the band is clipped and never copied.
    auto roundUp = [](int n) { return (n + 63) / 64 * 64; };
    // Both sides go up to the next multiple of 64: a band of 300 x 21 and one of 310 x 24 both ask
    // for a 320 x 64 buffer.
    const HDC hdcShared =
        CRAZPPaintBuffer::Acquire(dcWnd.GetSafeHdc(), roundUp(band.Width()), roundUp(band.Height()));
    BOOL bBuffered = FALSE;
    if (hdcShared != NULL)
    {
        // The shared device context is merely borrowed. It is detached again after the copy, since
        // the destructor of dcMem would otherwise delete it for its other users.
        bBuffered = dcMem.Attach(hdcShared);
    }
    else if (dcMem.CreateCompatibleDC(&dcWnd) && bmp.CreateCompatibleBitmap(&dcWnd, band.Width(), band.Height()))
    {
        pOldBmp = dcMem.SelectObject(&bmp);
        bBuffered = TRUE;
    }
    if (bBuffered)
    {
        pDC = &dcMem;
        // Drawn in window coordinates, patterns aligned as on the window.
        dcMem.SetViewportOrg(-band.left, -band.top);
        dcMem.SetBrushOrg(-band.left, -band.top);
    }
    pDC->IntersectClipRect(band);

    CRAZPVisualManager::GetInstance()->FillBarBackground(pDC, this, rectWnd, rectWnd, TRUE);

    const int h = GetCaptionHeight();
    if (h > 0)
    {
        CRect rectCaption = rectWnd;
        rectCaption.DeflateRect(0, 1);
        rectCaption.top--;
        rectCaption.left = rectClient.left;
        // The drawn caption stops two pixels short of the reserved height: for h = 21 it covers
        // rows 0 to 18, and the bar background shows in the two rows beneath.
        rectCaption.bottom = rectCaption.top + h - 2;
        DrawCaption(pDC, rectCaption);
        for (int i = 0; i < (int)m_arrButtons.GetSize(); i++)
        {
            CRAZPCaptionButton* pBtn = m_arrButtons[i];
            BOOL bMaximized = FALSE;
            if (pBtn->GetHit() == RAZP_HT_MENU)
                bMaximized = TRUE;
            else if (pBtn->GetHit() == RAZP_HT_PIN)
                bMaximized = m_bAutoHideMode;
            pBtn->OnDraw(pDC, m_bActive, IsHorizontal(), bMaximized, FALSE);
            // Puts the neutral value back, so the colour DrawCaption chose for this paint is not
            // carried over to another one.
            pBtn->m_clrText = (COLORREF)-1;
        }
    }

    if (pDC == &dcMem)
    {
        // The same coordinates serve as source and target, because the buffer's viewport origin
        // maps the band's corner to the buffer's first pixel. The buffer may be larger than the
        // band, and the copy takes no more than the band.
        dcWnd.BitBlt(band.left, band.top, band.Width(), band.Height(), &dcMem, band.left, band.top, SRCCOPY);
        if (hdcShared != NULL)
            dcMem.Detach();
        else
            dcMem.SelectObject(pOldBmp);
    }
    CRAZPPaintBuffer::Release(hdcShared);
    dcWnd.RestoreDC(nSaved);
}

void CRAZPDockingControlBar::DrawCaption(CDC* pDC, CRect rectCaption)
{
    int xRight = rectCaption.right;
    int xLeft = rectCaption.left;
    for (int i = 0; i < (int)m_arrButtons.GetSize(); i++)
    {
        CRAZPCaptionButton* pBtn = m_arrButtons[i];
        if (pBtn->m_bHidden)
            continue;
        const CRect rectBtn = pBtn->GetRect();
        // Narrows the span left for the text. OnNcCalcSize places right-aligned buttons from the
        // edge inwards, so the last visible one in the array is the leftmost and its left edge is
        // the right value to keep; for left-aligned buttons it is the other way round.
        if (pBtn->m_bLeftAlign)
            xLeft = rectBtn.right;
        else
            xRight = rectBtn.left;
    }
    const CRect rectButtons(xLeft, rectCaption.top, xRight, rectCaption.bottom);
    // The visual manager draws the caption and answers with the text colour, which is handed to
    // the buttons here because PaintNonClientBand draws them after this method returns.
    const COLORREF clrText = CRAZPVisualManager::GetInstance()->DrawDockingBarCaption(
        pDC, this, m_bActive, rectCaption, rectButtons);
    for (int i = 0; i < (int)m_arrButtons.GetSize(); i++)
        m_arrButtons[i]->m_clrText = clrText;

    CRect rectText(xLeft, rectCaption.top, xRight, rectCaption.bottom);
    rectText.OffsetRect(0, 1);
    rectText.DeflateRect(2 * s_nCaptionButtonMargin, 0);
    CString strText;
    GetWindowText(strText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CFont* pOldFont = pDC->SelectObject(&g_razpGlobalData.fontRegular);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

void CRAZPDockingControlBar::OnPaint()
{
    // Creating the CPaintDC validates the update region; without it the system would keep sending
    // WM_PAINT. Nothing is drawn in the client area.
    CPaintDC dc(this);
}

void CRAZPDockingControlBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    // A docked pane starts its drag in OnLButtonDown, since its caption reports as client area, so
    // a press on the remaining border is dropped.
    if (IsDocked())
        return;
    CRAZPControlBar::OnNcLButtonDown(nHitTest, point);
}

void CRAZPDockingControlBar::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    // A derived pane's tracking may close it.
    CRAZPSenderGuard guard(this);
    CRAZPRecurringNotice recurring(guard);  // each move tracks the buttons
    // Buttons are not tracked while a drag is being prepared: the tracking takes and releases the
    // mouse capture, which the drag depends on.
    if (!m_bPrepareToFloat && !RAZPNotify(guard, [&] { OnTrackCaptionButtons(point); }))
        return;
    CRAZPControlBar::OnNcMouseMove(nHitTest, point);
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------

void CRAZPDockingControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Over a hot button the press belongs to that button and starts no drag. Its action waits for
    // OnLButtonUp. The press arrives here, although the buttons lie outside the client area,
    // because the tracking holds the capture.
    if (m_nHot != 0)
    {
        SetFocus();
        m_nHit = m_nHot;
        CRAZPCaptionButton* pBtn = FindCaptionButton((UINT)m_nHit);
        if (pBtn != NULL)
        {
            pBtn->m_bPushed = TRUE;
            // The result can be ignored here, as nothing touches the pane after it.
            RedrawCaptionButton(pBtn);
        }
        return;
    }

    CWnd* pChild = GetWindow(GW_CHILD);
    if (pChild != NULL && pChild->GetWindow(GW_HWNDNEXT) == NULL)
        pChild->SetFocus();

    if (!IsAutoHideMode() && !IsTabbed())
    {
        // OnMouseMove starts a float only while this flag is set, so a pane that may not float
        // does not get it here.
        if (CanFloat())
            m_bPrepareToFloat = TRUE;
        // Copied before the base handler runs, because the object may be gone afterwards and
        // m_hWnd could not be read. The copy is then used to check that the pane is still there.
        HWND hwndThis = m_hWnd;
        CRAZPControlBar::OnLButtonDown(nFlags, point);
        // The press was on the pane: a first move that already leaves it
        // (upwards off the caption, a quick flick) floats it, wherever the
        // cursor has got to by the time the drag starts.
        // The grabbed point is where the button went down.
        if (!RAZPIsPermanentWindow(hwndThis, this))
            return;
        if (m_bPrepareToFloat)
        {
            m_bReadyToFloat = TRUE;
            m_ptDragOffset = point;
        }
    }
    SetFocus();
    // At a user's speed the cursor may be far from the press by now, its
    // moves gone to the windows it crossed before the drag took the mouse:
    // the drag catches up with it at once, no further than a release that
    // waits in the queue.
    CPoint ptCursor;
    RAZPGetPressedCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    // MK_LBUTTON is added so that the move counts as one with the button down; in immediate mode
    // OnMouseMove would end the drag if the button were already up by now.
    if (m_bPrepareToFloat && IsDragging() && ptCursor != point)
        OnMouseMove(nFlags | MK_LBUTTON, ptCursor);
}

void CRAZPDockingControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_bPrepareToFloat = FALSE;
    // No caption button was pressed, so the release is left to the base class.
    if (m_nHit == 0)
    {
        CRAZPControlBar::OnLButtonUp(nFlags, point);
        return;
    }

    // Both codes are copied because StopCaptionButtonsTracking sets the members to 0.
    const int nHot = m_nHot;
    const int nHit = m_nHit;
    // The end of the buttons' tracking (a derived pane's hook), the frame's
    // close hook, the close message's handler or a button's action may
    // destroy this pane.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { StopCaptionButtonsTracking(); }))
        return;
    // A button acts when it is released over itself: a press on close let go over the pin leaves
    // nHot and nHit different, and nothing happens.
    if (nHot == nHit)
    {
        switch (nHit)
        {
        case RAZP_HT_MENU:
            if (s_bCaptionMenuButton)
            {
                CRAZPCaptionButton* pBtn = FindCaptionButton(RAZP_HT_MENU);
                if (pBtn != NULL)
                {
                    pBtn->m_bDroppedDown = TRUE;
                    pBtn->m_bPushed = TRUE;
                    CRect rectWnd;
                    GetWindowRect(rectWnd);
                    CRect rect = pBtn->GetRect();
                    rect.OffsetRect(rectWnd.TopLeft());
                    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
                    const int x = bRTL ? rect.right : rect.left;
                    if (!RAZPNotify(guard, [&] { ShowDockingStateMenu(x, rect.bottom + 1); }))
                        return;
                    // The buttons may have been rebuilt while the menu was open, so the old
                    // pointer is used again only if the array still holds it.
                    if (FindCaptionButton(RAZP_HT_MENU) == pBtn)
                    {
                        pBtn->m_bDroppedDown = FALSE;
                        pBtn->m_bPushed = FALSE;
                        if (!RedrawCaptionButton(pBtn))
                            return;
                    }
                }
            }
            break;
        case RAZP_HT_PIN:
            // A tabbed bar's tabs leave it with change notices, which may close it.
            if (IsCtrlDownFor(nFlags) && m_bEnableAutoHideAll)
            {
                if (!RAZPNotify(guard, [&] { AutoHideWholeGroup(); }))
                    return;
                break;
            }
            {
                CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(GetDockSite());
                CRAZPSlider* pSlider = GetDefaultSlider();
                // The pane hides towards the edge its slider lies on, and only where the dock
                // manager allows slide bars. Without a slider the alignment is 0 and the click has
                // no effect.
                const DWORD dwAlign = pSlider != NULL ? pSlider->GetCurrentAlignment() : 0;
                if (pManager != NULL && pSlider != NULL && (dwAlign & pManager->m_dwEnabledSlideBars) != 0 &&
                    !RAZPNotify(guard, [&] { SetAutoHideMode(!m_bAutoHideMode, dwAlign, NULL, TRUE); }))
                    return;
            }
            break;
        case RAZP_HT_PANE_CLOSE:
        {
            CWnd* pFrame = FindCloseOwnerFrame();
            CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(pFrame);
            // Starts as TRUE, so a frame without hooks does not stop the close; a frame with hooks
            // can refuse it by returning FALSE.
            BOOL bClose = TRUE;
            if (pHooks != NULL && !RAZPNotify(guard, [&] { bClose = pHooks->OnCloseDockingBar(this); }))
                return;
            if (bClose && !RAZPNotify(guard, [&] { OnPressCloseButton(); }))
                return;
            break;
        }
        default:
            if (!RAZPNotify(guard, [&] { OnPressCaptionButton((UINT)nHit); }))
                return;
            break;
        }
    }
    // Reached with the pane still alive, since each action above that may have lost it has already
    // returned.
    Default();
}

CWnd* CRAZPDockingControlBar::FindCloseOwnerFrame() const
{
    CWnd* pFrame = AfxGetMainWnd();
    if (pFrame == NULL && GetSafeHwnd() != NULL)
        pFrame = RAZPGetTopLevelFrame(this);
    return pFrame;
}

// The close button hides the pane and does not destroy its window. The parent frame is asked
// first, then auto-hide is ended so that the pane is docked back, then the pane is hidden, and
// last the site is laid out without it.
void CRAZPDockingControlBar::OnPressCloseButton()
{
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, RAZPGetParentFrame(this));
    // The handler may close the pane itself.
    CRAZPSenderGuard guard(this);
    // Receives the frame's answer to the message; a nonzero value ends the method with the pane
    // left as it is.
    LRESULT lKept = 0;
    if (!RAZPSendNotice(guard, pFrame, RAZM_ON_PRESS_CLOSE_BUTTON, 0, (LPARAM)this, &lKept) || lKept != 0)
        return;
    // Leaving auto-hide docks the pane back, whose group's notices may close it.
    if (m_bAutoHideMode &&
        !RAZPNotify(guard, [&] { SetAutoHideMode(FALSE, GetCurrentAlignment(), NULL, TRUE); }))
        return;
    // A tab hides with its tabbed bar's change notice.
    if (!RAZPNotify(guard, [&] { ShowControlBar(FALSE, FALSE, FALSE); }))
        return;
    RecalcDockSiteLayout();
}

// In immediate mode a move past the drag threshold floats the pane or detaches its tab here, while
// in standard mode the base class drives the drag. Moves that belong to no drag end in the
// tracking of the caption buttons.
void CRAZPDockingControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // The move's own point: the mouse may have gone on since.
    CPoint ptCursor = point;
    ClientToScreen(&ptCursor);
    const CRAZPDragPoint dragPoint(ptCursor);
    const DWORD dwMode = GetDockingMode();

    if ((dwMode & RAZP_DOCK_MODE_IMMEDIATE) != 0)
    {
        const BOOL bButtonDown = RAZPIsPrimaryButtonDown() || (nFlags & MK_LBUTTON) != 0;
        const BOOL bHaveCapture = ::GetCapture() == m_hWnd;
        // The drag flag and the mouse capture have to agree. If they do not, or the button is up,
        // the drag is over and its state is cleared. A capture held for the caption buttons is not
        // the drag's and is left alone.
        if (!bButtonDown || bHaveCapture != m_bDragging)
        {
            if (!m_bCaptionButtonsCaptured)
            {
                if (bHaveCapture)
                    ReleaseCapture();
                m_bDragging = FALSE;
                m_bPrepareToFloat = FALSE;
            }
        }
        else if (m_bPrepareToFloat)
        {
            CRect rectWnd;
            GetWindowRect(rectWnd);
            if (rectWnd.PtInRect(ptCursor))
                m_bReadyToFloat = TRUE;

            // The move may float the pane, running the hooks of a derived pane.
            CRAZPSenderGuard guard(this);
            if (!RAZPNotify(guard, [&] { CRAZPControlBar::OnMouseMove(nFlags, point); }))
                return;

            // The grabbed point is kept in client coordinates, so the distance is measured from
            // where that point lies on the screen now.
            CPoint ptStart = m_ptDragOffset;
            ClientToScreen(&ptStart);
            const int dx = ptCursor.x - ptStart.x;
            const int dy = ptCursor.y - ptStart.y;
            const CSize sizeDrag = RAZPGetDragThreshold();
            // One axis is enough, and the distance has to exceed the threshold: with a threshold
            // of 4 by 4, a move of (4, 4) does nothing while (5, 0) floats the pane.
            if ((abs(dx) > sizeDrag.cx || abs(dy) > sizeDrag.cy) && m_bReadyToFloat)
            {
                // Both flags are cleared before the pane floats, so that a mouse move handled in
                // the middle of it does not start a second float.
                m_bPrepareToFloat = FALSE;
                m_bReadyToFloat = FALSE;
                if (IsTabbed())
                {
                    CRAZPBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CRAZPBaseTabWnd, GetParent());
                    if (pTabWnd != NULL)
                        pTabWnd->DetachTabAt(RAZP_DM_MOUSE, ptCursor);
                }
                else
                {
                    // Read before the pane floats, so that the site laid out afterwards is the one
                    // the pane has left.
                    CFrameWnd* pSite = GetDockSite();
                    FloatControlBar(m_recentDockInfo.m_rectLastFloating, RAZP_DM_MOUSE, TRUE);
                    CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(pSite);
                    if (pManager != NULL)
                        g_razpGlobalUtils.ForceAdjustLayout(pManager, FALSE);
                }
            }
            return;
        }
    }
    else if ((dwMode & RAZP_DOCK_MODE_STANDARD) != 0 && m_bPrepareToFloat)
    {
        CRAZPControlBar::OnMouseMove(nFlags, point);
        return;
    }

    OnTrackCaptionButtons(ptCursor);
}

void CRAZPDockingControlBar::EnterDragMode(BOOL bChangeHotPoint)
{
    m_bPrepareToFloat = TRUE;
    // A drag started away from the pane floats it only once the cursor has
    // been inside; a drag started on it, at once past the threshold.
    CPoint ptCursor;
    RAZPGetDragCursorPos(&ptCursor);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    m_bReadyToFloat = rectWnd.PtInRect(ptCursor);
    CRAZPControlBar::EnterDragMode(bChangeHotPoint);
}

BOOL CRAZPDockingControlBar::OnBeforeFloat(CRect&, int nMethod)
{
    // Once the mouse has floated the pane the preparation is done. A float by another method
    // leaves the flag as it was.
    if (nMethod == RAZP_DM_MOUSE)
        m_bPrepareToFloat = FALSE;
    return TRUE;
}

void CRAZPDockingControlBar::OnCancelMode()
{
    // A derived pane's end of the buttons' tracking may destroy it.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { StopCaptionButtonsTracking(); }))
        return;
    m_bPrepareToFloat = FALSE;
    CRAZPControlBar::OnCancelMode();
}

void CRAZPDockingControlBar::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Escape (sent here by the key watch of an outline drag) ends the
    // caption drag as a cancel does.
    if (nChar == VK_ESCAPE && m_bPrepareToFloat)
    {
        OnCancelMode();
        return;
    }
    CRAZPControlBar::OnChar(nChar, nRepCnt, nFlags);
}

void CRAZPDockingControlBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // No context menu opens while a press may still become a drag.
    if (m_bPrepareToFloat)
        return;
    // A derived pane's end of the buttons' tracking may destroy it.
    CRAZPSenderGuard guard(this);
    // A hot button holds the mouse capture, which is given up before the base class handles the
    // request, so that it does not get in the way of a menu.
    if (m_bCaptionButtonsCaptured && !RAZPNotify(guard, [&] { StopCaptionButtonsTracking(); }))
        return;
    CRAZPControlBar::OnContextMenu(pWnd, point);
}

void CRAZPDockingControlBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    // An open popup menu keeps its shadows over what the focus change redrew.
    if (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
        CRAZPPopupMenu::UpdateAllShadows();
    CRAZPControlBar::OnRButtonDown(nFlags, point);
}

void CRAZPDockingControlBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CRAZPControlBar::OnWindowPosChanging(lpwndpos);
}

void CRAZPDockingControlBar::OnClose()
{
    // WM_CLOSE really ends the window, unlike the caption's close button, which hides the pane
    // through OnPressCloseButton.
    DestroyWindow();
}

BOOL CRAZPDockingControlBar::PreTranslateMessage(MSG* pMsg)
{
    // The two ranges are the client and the non-client mouse messages. The tooltip is made before
    // the relay below, so the message that brought it into being reaches it as well.
    if (m_pToolTip == NULL && m_bToolTipOnFirstUse && pMsg->hwnd == m_hWnd &&
        ((pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) ||
         (pMsg->message >= WM_NCMOUSEMOVE && pMsg->message <= WM_NCMBUTTONDBLCLK)))
        EnsureToolTip();
    RAZPRelayToolTipEvent(m_pToolTip, pMsg);

    // The drags that Escape can end are tried from the pane outwards: its own prepared drag, then
    // that of its tabbed bar or the bar's mini frame, then a parent mini frame that holds the
    // capture. The first match gets a posted WM_CANCELMODE, and TRUE keeps the key from the
    // focused control. With no match Escape goes on to the base class.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
    {
        if ((GetDockingMode() & RAZP_DOCK_MODE_STANDARD) != 0 && m_bPrepareToFloat)
        {
            PostMessage(WM_CANCELMODE);
            return TRUE;
        }
        if (IsTabbed())
        {
            CRAZPDockingControlBar* pTabbedBar = RAZPTabbedBarOf(this);
            if (pTabbedBar != NULL)
            {
                CRAZPMiniFrameWnd* pMiniFrame = pTabbedBar->GetParentMiniFrame(TRUE);
                if (pTabbedBar->m_bPrepareToFloat || (pMiniFrame != NULL && pMiniFrame->IsCaptured()))
                {
                    if (pMiniFrame != NULL)
                        pMiniFrame->PostMessage(WM_CANCELMODE);
                    else
                        pTabbedBar->PostMessage(WM_CANCELMODE);
                    return TRUE;
                }
            }
        }
        // A pane floated in the middle of a drag may hold the focus while its
        // frame moves with an outline or smart docking: that move ends.
        CRAZPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, GetParent());
        if (pMiniFrame != NULL && pMiniFrame->IsCaptured() && ::GetCapture() == pMiniFrame->GetSafeHwnd())
        {
            const DWORD dwMode = GetDockingMode();
            CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(GetDockSite());
            if ((dwMode & RAZP_DOCK_MODE_STANDARD) != 0 ||
                ((dwMode & RAZP_DOCK_MODE_SMART) != 0 && pManager != NULL && pManager->IsSmartDockingStarted()))
            {
                pMiniFrame->PostMessage(WM_CANCELMODE);
                return TRUE;
            }
        }
    }
    return CRAZPControlBar::PreTranslateMessage(pMsg);
}

// The two integer arguments carry pointers to screen rectangles. The outline is drawn on the
// desktop so that it can cross window borders, with a context that still draws while window
// updates are locked. The call takes away the last outline and draws the new one.
void CRAZPDockingControlBar::DrawDragRect(UINT_PTR lpRect, UINT_PTR lpRectLast)
{
    CWnd* pDesktop = CWnd::GetDesktopWindow();
    CDC* pDC = pDesktop->GetDCEx(NULL, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (pDC == NULL)
        return;
    const CSize size(1, 1);
    pDC->DrawDragRect((LPCRECT)lpRect, size, (LPCRECT)lpRectLast, size);
    pDesktop->ReleaseDC(pDC);
}

// ---------------------------------------------------------------------------
// Focus, text, state
// ---------------------------------------------------------------------------

void CRAZPDockingControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
    CWnd* pFocus = GetFocus();
    // The pane counts as active when the focus is on it or on any window below it. This is checked
    // at each command update, and the caption is repainted only when the answer changes.
    const BOOL bActive = pFocus != NULL && (pFocus->GetSafeHwnd() == m_hWnd || ::IsChild(m_hWnd, pFocus->GetSafeHwnd()));
    if (bActive != m_bActive)
    {
        m_bActive = bActive;
        SendMessage(WM_NCPAINT);
    }
}

void CRAZPDockingControlBar::OnSetFocus(CWnd* pOldWnd)
{
    CRAZPControlBar::OnSetFocus(pOldWnd);
    // The multi-pane frame gives the focus back to this pane when it gets it.
    CRAZPMultiMiniFrameWnd* pMultiFrame = DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, GetParentMiniFrame(TRUE));
    if (pMultiFrame != NULL)
        pMultiFrame->SetLastFocusedBar(GetSafeHwnd());
}

LRESULT CRAZPDockingControlBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The text has to be stored first, because the redraws below read it back from the window. A
    // result of 0 means it was not set, and nothing is refreshed.
    const LRESULT lResult = Default();
    if (lResult == 0)
        return lResult;
    // The title shows in one of four places: the caption of the floating frame, the auto-hide
    // toolbar, the pane's own caption, or a tab's label. The frame changes below keep size and
    // position and just have the non-client area worked out again.
    if (!IsTabbed())
    {
        CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
        if (pMiniFrame != NULL)
            pMiniFrame->SetWindowPos(NULL, 0, 0, 0, 0,
                                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                                         SWP_FRAMECHANGED);
        else if (m_bAutoHideMode)
        {
            // The button on the auto-hide toolbar shows the text: it is
            // redrawn and the edge laid out again for its new length.
            if (m_pAutoHideBar != NULL && m_pAutoHideBar->GetSafeHwnd() != NULL)
                m_pAutoHideBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            RecalcDockSiteLayout();
        }
        else
            SetWindowPos(NULL, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return lResult;
    }
    CRAZPBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CRAZPBaseTabWnd, GetParent());
    if (pTabWnd != NULL && DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pTabWnd->GetParent()) != NULL)
    {
        const int iTab = pTabWnd->GetTabFromHwnd(m_hWnd);
        // The label is compared first, so a tab that already shows the text is left alone.
        CString strLabel;
        if (iTab >= 0 && pTabWnd->GetTabLabel(iTab, strLabel) &&
            strLabel != CString((LPCTSTR)lParam))
            pTabWnd->SetTabLabel(iTab, (LPCTSTR)lParam);
    }
    return lResult;
}

// Both arguments are ignored: the pane asks for no size of its own and answers with the one it
// has.
CSize CRAZPDockingControlBar::CalcFixedSize(BOOL, BOOL)
{
    CRect rect;
    GetWindowRect(rect);
    return rect.Size();
}

BOOL CRAZPDockingControlBar::CanAcceptBar(const CRAZPBaseControlBar* pBar) const
{
    if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CRAZPDockingControlBar)))
        return FALSE;
    // Another pane can join only while this one is docked or floats in a multi-pane frame.
    return IsDocked() || IsInMultiMiniFrame();
}

BOOL CRAZPDockingControlBar::CanAcceptMiniFrame(CRAZPMiniFrameWnd* pMiniFrame) const
{
    return pMiniFrame != NULL && pMiniFrame->CanBeAttached((CRAZPBaseControlBar*)this);
}

BOOL CRAZPDockingControlBar::IsInMultiMiniFrame() const
{
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    return pMiniFrame != NULL && pMiniFrame->IsKindOf(RUNTIME_CLASS(CRAZPMultiMiniFrameWnd));
}

CRAZPMiniFrameWnd* CRAZPDockingControlBar::CreateDefaultMiniFrame(CRect rectInitial)
{
    // With the multi-pane style a pane floats in a frame that can take further panes.
    CRuntimeClass* pRTC = m_pMiniFrameRTC;
    // Replaces the plain mini frame class alone; any other class set for the pane is kept even
    // with the multi-pane style.
    if (pRTC == RUNTIME_CLASS(CRAZPMiniFrameWnd) && (GetBarStyle() & CBRS_FLOAT_MULTI) != 0)
        pRTC = RUNTIME_CLASS(CRAZPMultiMiniFrameWnd);
    return CreateMiniFrameOfClass(pRTC, rectInitial);
}

void CRAZPDockingControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    // A plain pane has no tabs. In HitTestForDocking no point lies in an empty rectangle, and its
    // height of 0 leaves the pane's body uncut.
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
}

void CRAZPDockingControlBar::CopyPaneState(CRAZPDockingControlBar* pOrgBar)
{
    if (pOrgBar == NULL)
        return;
    CopyControlBarState(pOrgBar);
    m_rectRestored = pOrgBar->m_rectRestored;
    m_nSlideMode = pOrgBar->m_nSlideMode;
    m_nShare = pOrgBar->m_nShare;
    m_bEnableAutoHideAll = pOrgBar->m_bEnableAutoHideAll;
}

BOOL CRAZPDockingControlBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    return CRAZPControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

BOOL CRAZPDockingControlBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    // A pane in a tree records its place there: the saved layout puts it back.
    if (GetSafeHwnd() != NULL && !IsFloating() && !m_bAutoHideMode && GetDefaultSlider() != NULL)
        StoreDockedRectForLayout();
    return CRAZPControlBar::SaveState(lpszProfileName, nIndex, uiID);
}

void CRAZPDockingControlBar::StoreDockedRectForLayout()
{
    StoreRecentDockedRect();
    CRAZPSlider* pSlider = GetDefaultSlider();
    CRect rect;
    // If the slider knows the rectangle from before a squeeze, it replaces the one
    // StoreRecentDockedRect has just left; otherwise that one stands.
    if (pSlider == NULL || !pSlider->GetRectBeforeSqueeze(this, rect))
        return;
    // The rectangle is turned from screen coordinates into those of the parent dock bar, or of the
    // dock site when there is no such bar.
    CWnd* pRelative = m_pParentDockBar != NULL ? (CWnd*)m_pParentDockBar : (CWnd*)GetDockSite();
    if (pRelative != NULL && pRelative->GetSafeHwnd() != NULL)
        pRelative->ScreenToClient(rect);
    m_recentDockInfo.m_rectLastDocked = rect;
}

void CRAZPDockingControlBar::Serialize(CArchive& ar)
{
    // The record holds the base class's data, the floating rectangle, the docked rectangle and the
    // floating state as an int. Storing and loading must keep this same order, or archives already
    // written can no longer be read.
    CRAZPBaseControlBar::Serialize(ar);
    CRAZPRecentContainerInfo& docked = m_recentDockInfo.m_dockedPart;
    if (ar.IsStoring())
    {
        // Storing first refreshes one of the two rectangles from the live window, the floating one
        // for a floating pane and the docked one otherwise. The other is written as last
        // remembered.
        CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
        if (IsFloating() && pMiniFrame != NULL)
        {
            pMiniFrame->GetWindowRect(m_recentDockInfo.m_rectLastFloating);
            m_recentDockInfo.m_bFloatRectKnown = TRUE;
        }
        else if (GetSafeHwnd() != NULL)
        {
            StoreDockedRectForLayout();
            docked.m_rectLastPane = m_recentDockInfo.m_rectLastDocked;
        }
        RECT rcFloat = m_recentDockInfo.m_rectLastFloating;
        RECT rcDocked = docked.m_rectLastPane;
        ar.Write(&rcFloat, sizeof(RECT));
        ar.Write(&rcDocked, sizeof(RECT));
        ar << (int)m_bRecentFloatingState;
        return;
    }
    RECT rcFloat, rcDocked;
    // CArchive::Read reports a short read through its count, so the count is checked and turned
    // into an exception. The members below are assigned after both rectangles and the flag have
    // been read, so a truncated record leaves them as they were.
    if (ar.Read(&rcFloat, sizeof(RECT)) != sizeof(RECT))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (ar.Read(&rcDocked, sizeof(RECT)) != sizeof(RECT))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    RAZPCheckWindowRect(ar, rcFloat);
    RAZPCheckWindowRect(ar, rcDocked);
    int nFloating = 0;
    ar >> nFloating;
    m_recentDockInfo.m_rectLastFloating = rcFloat;
    m_recentDockInfo.m_bFloatRectKnown = TRUE;
    // The docked rectangle goes to two places: the value loaded from the archive and the pane's
    // recent docking information.
    m_rectLoadedDocked = rcDocked;
    docked.m_rectLastPane = rcDocked;
    m_bRecentFloatingState = nFloating != 0;
}

// ---------------------------------------------------------------------------
// Where a dragged pane goes
// ---------------------------------------------------------------------------

int CRAZPDockingControlBar::FindDockTargetUnderCursor(int nSensitivity, CRAZPBaseControlBar** ppTarget)
{
    // Cleared first, so the caller finds NULL there when no dock manager is found.
    if (ppTarget != NULL)
        *ppTarget = NULL;
    CPoint pt;
    RAZPGetDragCursorPos(&pt);
    // A floating pane asks the frame that owns its mini frame.
    CWnd* pSite = GetDockSite();
    CRAZPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE);
    CRAZPDockManager* pManager = pMiniFrame != NULL ? pMiniFrame->m_pDockManager : NULL;
    if (pManager == NULL)
        pManager = g_razpGlobalUtils.GetDockManager(pSite);
    if (pManager == NULL)
        return RAZP_CS_NOTHING;
    CRAZPBaseControlBar* pTarget = NULL;
    const int n = pManager->FindDockTargetFromPoint(pt, nSensitivity, GetEnabledAlignment(), &pTarget,
                                                    this, this);
    if (ppTarget != NULL)
        *ppTarget = pTarget;
    return n;
}

int CRAZPDockingControlBar::HitTestForDocking(CPoint ptScreen, int nSensitivity)
{
    // With smart docking shown the centre marker makes a tab. The markers
    // are the dragged bar's: this target's own docking mode (a tabbed bar
    // made with the default one) has no say, as in the preview.
    CRAZPDockManager* pManager = g_razpGlobalUtils.GetDockManager(GetDockSite());
    if (pManager != NULL && pManager->m_pSDManager != NULL &&
        pManager->m_pSDManager->IsStarted() && pManager->m_pSDManager->AreMarkersShown() &&
        pManager->m_pSDManager->GetHighlightedMarkerNo() == RAZP_SDM_CENTRAL_TAB)
        return RAZP_CS_DELAY_DOCK_TO_TAB;
    if (HitTest(ptScreen, TRUE) == HTCAPTION)
        return RAZP_CS_DELAY_DOCK_TO_TAB;
    CRect rectTop, rectBottom;
    GetTabArea(rectTop, rectBottom);
    if (rectTop.PtInRect(ptScreen) || rectBottom.PtInRect(ptScreen))
        return RAZP_CS_DELAY_DOCK_TO_TAB;

    CRect rectBody;
    GetWindowRect(rectBody);
    rectBody.top += GetCaptionHeight() + rectTop.Height();
    rectBody.bottom -= rectBottom.Height();
    // A sensitivity of -1 makes the whole body a target. Otherwise the core is left out: with 15
    // and a body of 200 x 150, the inner 170 x 120 gives RAZP_CS_NOTHING and the band around it
    // docks. A body of 30 or less in either direction has no core, so all of it docks.
    if (nSensitivity == -1)
        return rectBody.PtInRect(ptScreen) ? RAZP_CS_DOCK_IMMEDIATELY : RAZP_CS_NOTHING;
    CRect rectCore = rectBody;
    rectCore.DeflateRect(nSensitivity, nSensitivity);
    return rectCore.PtInRect(ptScreen) ? RAZP_CS_NOTHING : RAZP_CS_DOCK_IMMEDIATELY;
}

// The outcome is split in two. Docking beside a target is reported through bDocked with NULL
// returned, joining a tabbed bar returns the attached bar with bDocked TRUE, and a place in
// another multi-pane frame returns this pane.
CRAZPControlBar* CRAZPDockingControlBar::DockOnStandardDrag(BOOL& bDocked)
{
    bDocked = FALSE;
    const int nSensitivity = (GetDockingMode() & RAZP_DOCK_MODE_SMART) != 0 ? -1 : s_nDockingSensitivity;
    CRAZPBaseControlBar* pTarget = NULL;
    const int nCode = FindDockTargetUnderCursor(nSensitivity, &pTarget);
    // The pane is no target for itself, and holding Ctrl during the drag keeps it from docking
    // anywhere.
    if (pTarget == this || RAZPIsCtrlDown())
        return NULL;
    if (nCode == RAZP_CS_DOCK_IMMEDIATELY)
    {
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pTarget);
        CRAZPMultiMiniFrameWnd* pMultiFrame = CRAZPMultiMiniFrameWnd::OfPane(pPane);
        if (pMultiFrame != NULL)
        {
            // Beside the pane under the cursor in the other floating frame;
            // only a pane that may share a floating frame goes there.
            if ((GetBarStyle() & CBRS_FLOAT_MULTI) == 0)
                return NULL;
            // The move into the frame may destroy this pane (its hooks).
            CRAZPSenderGuard guard(this);
            // A pane that already floats in the target's frame is not moved and comes back with
            // bDocked still FALSE.
            if (pMultiFrame != CRAZPMultiMiniFrameWnd::OfPane(this) &&
                !RAZPNotify(guard, [&] { bDocked = !pMultiFrame->DockPaneIntoFrame(this); }))
                return NULL;
            return this;
        }
        bDocked = DockTo(pTarget, NULL, RAZP_DM_STANDARD);
        return NULL;
    }
    CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pTarget);
    // All the tests come before the undock, so a target that does not accept the pane leaves it
    // where it was.
    if (nCode == RAZP_CS_DELAY_DOCK_TO_TAB && pPane != NULL && pPane->CanAcceptBar(this) && CanBeTabbed())
    {
        // Leaving a floating frame runs a hook of a derived pane, which may
        // destroy it.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { UndockControlBar(FALSE); }))
            return NULL;
        CRAZPDockingControlBar* pResult = NULL;
        if (!RAZPNotify(guard, [&] { pResult = AttachToTabbedBar(pPane, RAZP_DM_STANDARD, TRUE, NULL); }))
            return NULL;
        bDocked = pResult != NULL;
        return pResult;
    }
    return NULL;
}

void CRAZPDockingControlBar::OnAfterDock(CRAZPBaseControlBar*, LPCRECT, int)
{
    // Restoring a layout docks panes without the user's doing, so they do not take the focus then.
    if (!CRAZPDockManager::s_bLayoutRestoring && GetSafeHwnd() != NULL)
        SetFocus();
    // In immediate mode a drag can go on after the pane has docked. The grabbed point is measured
    // again from the new position, so that OnMouseMove counts the next threshold from here and
    // does not tear the pane off at once.
    if (GetDockingMode() == RAZP_DOCK_MODE_IMMEDIATE)
    {
        CPoint pt;
        RAZPGetDragCursorPos(&pt);
        ScreenToClient(&pt);
        m_ptDragOffset = pt;
    }
    // The counterpart of OnAfterChangeParent, which passes TRUE for a pane that sits in a mini
    // frame.
    if (GetDlgCtrlID() != -1 && GetParentMiniFrame(TRUE) == NULL)
        CRAZPMiniFrameWnd::AddRemoveBarFromGlobalList(this, FALSE);
}

void CRAZPDockingControlBar::OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay)
{
    if (pWndNewParent != NULL)
    {
        // Leaving the dock place lays out the site and runs the hooks of a
        // derived pane, whose handlers may close it.
        CRAZPSenderGuard guard(this);
        // For a move into an MDI child the docking position is saved while the pane is still in
        // its place, before the undock below takes it out.
        const BOOL bMDIChild = DYNAMIC_DOWNCAST(CRAZPMDIChildWnd, pWndNewParent) != NULL;
        if (bMDIChild && !RAZPNotify(guard, [&] { SaveRecentDockPosition(); }))
            return;
        // A tab that takes its tabbed bar's place in the floating frame
        // both float in stays in that frame (it has taken the bar's place
        // there already): undocking would take it out of the frame.
        const BOOL bOwnFrame = IsTabbed() && pWndNewParent == GetParentMiniFrame(TRUE);
        // Only a move into an MDI child, a mini frame or a tab window undocks the pane; other
        // parents go straight to the base class.
        if ((bMDIChild || pWndNewParent->IsKindOf(RUNTIME_CLASS(CRAZPMiniFrameWnd)) ||
             DYNAMIC_DOWNCAST(CRAZPBaseTabWnd, pWndNewParent) != NULL) &&
            !bOwnFrame && !RAZPNotify(guard, [&] { UndockControlBar(bDelay); }))
            return;
    }
    CRAZPControlBar::OnBeforeChangeParent(pWndNewParent, bDelay);
}

void CRAZPDockingControlBar::OnAfterChangeParent(CWnd* pWndOldParent)
{
    CRAZPControlBar::OnAfterChangeParent(pWndOldParent);
    if (GetParentMiniFrame(TRUE) != NULL)
        CRAZPMiniFrameWnd::AddRemoveBarFromGlobalList(this, TRUE);
}

void CRAZPDockingControlBar::ConvertToTabbedDocument(BOOL bActiveTabOnly)
{
    if (IsAutoHideMode())
        return;
    CRAZPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CRAZPMDIFrameWnd, GetDockSite());
    if (pMDIFrame == NULL)
        return;
    // A tab hands the request to its tabbed bar, which gets bActiveTabOnly; for a pane on its own
    // the argument has no effect. An auto-hidden pane, or one whose dock site is not an MDI frame,
    // has already returned unchanged.
    if (IsTabbed())
    {
        CRAZPBaseTabbedBar* pTabbedBar = RAZPTabbedBarOf(this);
        if (pTabbedBar != NULL)
            pTabbedBar->ConvertToTabbedDocument(bActiveTabOnly);
        return;
    }
    pMDIFrame->DockBarAsMDIChild(this);
}
