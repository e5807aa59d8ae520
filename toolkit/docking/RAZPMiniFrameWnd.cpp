// Mini frame: non-client area, caption buttons, roll-up, floating-bar map,
// empty-frame rule, archive record and the move and dock loop (see
// RAZPMiniFrameWnd.h).
#include <algorithm>
#include <cstdlib>
#include "RAZPMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPRecurringNotice.h"
#include "RAZPBarContainer.h"
#include "RAZPBaseToolBar.h"
#include "RAZPObjectReader.h"
#include "RAZPDockingControlBar.h"
#include "RAZPActivePopupMenu.h"
#include "RAZPCaptionButton.h"
#include "RAZPControlBar.h"
#include "RAZPDockBar.h"
#include "RAZPDockManager.h"
#include "RAZPDockingState.h"
#include "RAZPFrameClasses.h"
#include "RAZPFrameList.h"
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPLocalResource.h"
#include "RAZPMiniFrameList.h"
#include "RAZPPopupMenu.h"
#include "RAZPSmartDockingManager.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPTabbedToolbar.h"
#include "RAZPToolBar.h"
#include "RAZPMenuBar.h"
#include "RAZPCustomizeButton.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPVisualManager.h"
#include "RAZPDockingRes.h"
#include <afxpriv.h>
#include <commctrl.h>
#include "../core/RAZPInitOrder.h"

// VERSIONABLE_SCHEMA makes MFC pass a record with another schema number on to Serialize instead of
// throwing. Serialize reads one fixed order of fields without asking for the schema, so a change
// to the record has to be made in its storing and its loading half together.
IMPLEMENT_SERIAL(CRAZPMiniFrameWnd, CWnd, VERSIONABLE_SCHEMA | 2)

CMap<UINT, UINT, HWND, HWND> CRAZPMiniFrameWnd::s_mapFloatingBars __attribute__((init_priority(RAZP_INIT_SUBSYSTEM_STATE)))(10);
CFrameWnd* CRAZPMiniFrameWnd::s_pLoadParentFrame = NULL;  // kept: set for one layout load and restored after it

namespace {
// OnTimer tells the two timers of the frame apart by these numbers, so they have to differ.
// SetTimer on a window with the same number replaces the running timer.
const UINT_PTR kMoveCheckTimer = 4;
const UINT_PTR kRollUpTimer = 5;
// Period in milliseconds of the roll-up poll: the frame rolls up or down at the first tick that
// finds the cursor gone or back, so up to a quarter of a second late.
const UINT kRollUpPeriod = 250;
// Gap in pixels that ArrangeCaptionButtons leaves between neighbouring buttons.
const int kButtonSpacing = 4;
const UINT kTooltipTypeMiniFrame = RAZP_TOOLTIP_TYPE_MINIFRAME;
// It has static storage because OnNeedTipText gives the tooltip control a pointer into it, which
// is read after the handler has returned. Loading the next text overwrites the one before.
CString g_strTipText;  // shared buffer of caption-button tooltip texts

// NULL counts as no toolbar. Callers that must also judge a frame without a bar combine this with
// m_bHostsToolbar.
BOOL IsToolBar(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CRAZPToolBar));
}

}  // namespace

// The Escape key reaches the focus window, never the dragged window (a
// moving frame takes no activation): while a drag runs, the key goes to the
// dragged window as WM_CHAR.
namespace {
// One window at a time is watched: a second drag replaces the first here, and
// RAZPStopWatchingEscapeFor compares with this handle before it takes the hook away.
HWND g_hwndMovingFrame = NULL;
// The hook is installed once per watch and for the calling thread alone; NULL means that none is
// installed.
HHOOK g_hMoveKeyHook = NULL;

// The hook turns an Escape press into a posted WM_CHAR, which the frame handles in OnChar. It
// posts instead of sending, so that the move is ended from the message loop and not from inside
// the hook.
LRESULT CALLBACK MoveKeyHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // HC_ACTION leaves out messages that were merely peeked at and not removed, which would
    // otherwise post the key a second time. Bit 31 of lParam is set when a key goes up, so the
    // test lets just the press through.
    if (nCode == HC_ACTION && wParam == VK_ESCAPE && (lParam & 0x80000000) == 0 &&
        g_hwndMovingFrame != NULL && ::IsWindow(g_hwndMovingFrame))
    {
        ::PostMessage(g_hwndMovingFrame, WM_CHAR, VK_ESCAPE, 0);
        // A non-zero result swallows the key: the focus window does not see an Escape that was
        // meant for the drag.
        return 1;
    }
    return ::CallNextHookEx(g_hMoveKeyHook, nCode, wParam, lParam);
}
}  // namespace

// Called while a watch is running, it just changes the window and keeps the installed hook, so one
// unhook is enough at the end.
void RAZPWatchEscapeFor(HWND hwndFrame)
{
    g_hwndMovingFrame = hwndFrame;
    if (g_hMoveKeyHook == NULL)
        g_hMoveKeyHook = ::SetWindowsHookEx(WH_KEYBOARD, MoveKeyHook, NULL, ::GetCurrentThreadId());
}

// A call for a window that is not the watched one does nothing. OnDestroy relies on this: a frame
// that goes while another one is dragged leaves the other's Escape key alone.
void RAZPStopWatchingEscapeFor(HWND hwndFrame)
{
    if (g_hwndMovingFrame != hwndFrame)
        return;
    g_hwndMovingFrame = NULL;
    if (g_hMoveKeyHook != NULL)
        ::UnhookWindowsHookEx(g_hMoveKeyHook);
    g_hMoveKeyHook = NULL;
}
BEGIN_MESSAGE_MAP(CRAZPMiniFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_SETCURSOR()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_CHAR()
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_MOVING, OnMoving)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_SIZING()
    ON_WM_GETMINMAXINFO()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_CONTEXTMENU()
    ON_WM_CLOSE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_SETTINGCHANGE()
    ON_WM_NCCREATE()
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
    ON_REGISTERED_MESSAGE(RAZPUpdateToolTipsMessage(), OnUpdateToolTips)
    ON_REGISTERED_MESSAGE(RAZPMSG_CHECKEMPTYMINIFRAME, OnCheckEmptyState)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedTipText)
END_MESSAGE_MAP()

CRAZPMiniFrameWnd::CRAZPMiniFrameWnd()
    : m_bSkipNextMove(FALSE), m_bActive(FALSE), m_nCaptionHeight(0), m_lstCaptionButtons(10),
      m_dwCaptionButtons(0), m_pToolTip(NULL), m_hDockTargetPane(NULL), m_hEmbeddedBar(NULL),
      m_bCaptured(FALSE), m_bMoveStarted(FALSE), m_bActivateOnRelease(FALSE), m_ptCapture(-1, -1),
      m_bPressedFloating(FALSE), m_rectBeforePress(0, 0, 0, 0), m_nDockMethod(0),
      m_nMinTrackX(0), m_nMinTrackY(0), m_nPressedButton(0), m_nHighlightedButton(0),
      m_nMoveCheckTimer(0), m_nRollTimer(0), m_bRolledUp(FALSE), m_nHeightBeforeRollUp(0),
      m_bPinned(FALSE), m_bHideWhenEmpty(FALSE), m_hParentFrame(NULL),
      m_hWndToDestroyOnRelease(NULL), m_hPrevFocus(NULL), m_bHostsToolbar(TRUE),
      m_pDockManager(NULL), m_nRestoredEmbeddedBarID(0), m_rectLastFloating(0, 0, 100, 100)
{
    // An empty rectangle means that OnNcPaint paints the whole non-client area;
    // RedrawCaptionButton fills it for the length of one paint.
    m_rectRedraw.SetRectEmpty();
    // The height has to be known before the window is created, because OnNcCalcSize already uses
    // it during creation.
    RecalcCaptionHeight();
}

// The list holds plain pointers that the frame owns, so they are deleted here and not by the list.
CRAZPMiniFrameWnd::~CRAZPMiniFrameWnd()
{
    RemoveAllCaptionButtons();
}

// The object lives on the heap and goes with its window. After a DestroyWindow call no member may
// be touched, which is why so many methods test the frame with a guard or a saved handle after
// running foreign code.
void CRAZPMiniFrameWnd::PostNcDestroy()
{
    delete this;
}

// The caption height is the system's small caption plus what the visual manager adds for button
// borders. The smallest track size follows from it: a caption of 20 pixels gives a minimum of 35
// by 35. CalcMinMaxTrackSize raises that for the hosted bar.
void CRAZPMiniFrameWnd::RecalcCaptionHeight()
{
    m_nCaptionHeight = ::GetSystemMetrics(SM_CYSMCAPTION) +
                       CRAZPVisualManager::GetInstance()->GetCaptionButtonExtraBorder().cy;
    m_nMinTrackX = m_nMinTrackY = m_nCaptionHeight + 15;
}

// The manager stored at creation goes first. Without one, the parent handle is looked up anew on
// each call and the result is not kept, so the answer may be NULL and callers test for it.
CRAZPDockManager* CRAZPMiniFrameWnd::GetDockManager()
{
    if (m_pDockManager != NULL)
        return m_pDockManager;
    return g_razpGlobalUtils.GetDockManager(CWnd::FromHandlePermanent(m_hParentFrame));
}

// NULL when the frame is empty, and also when it hosts a base control bar that is not a
// CRAZPControlBar. Code that needs just the base class goes through GetControlBar instead.
CRAZPControlBar* CRAZPMiniFrameWnd::GetHostedControlBar() const
{
    return DYNAMIC_DOWNCAST(CRAZPControlBar, GetControlBar());
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

BOOL CRAZPMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.dwExStyle |= WS_EX_WINDOWEDGE;
    return CWnd::PreCreateWindow(cs);
}

BOOL CRAZPMiniFrameWnd::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                               CWnd* pParentWnd, CCreateContext* pContext)
{
    return CreateEx(0, lpszWindowName, dwStyle, rect, pParentWnd, pContext);
}

// When this returns FALSE the object is already gone: MFC ends a failed window creation with
// PostNcDestroy, and the branch without a manager destroys the window. The caller must drop its
// pointer without deleting it.
BOOL CRAZPMiniFrameWnd::CreateEx(DWORD dwStyleEx, LPCTSTR lpszWindowName, DWORD dwStyle,
                                 const RECT& rect, CWnd* pParentWnd, CCreateContext* pContext)
{
    dwStyle |= WS_POPUP;
    // The frame mirrors itself like its parent. ButtonFromPoint tests the same style to turn a
    // screen point into the mirrored coordinates.
    if (pParentWnd != NULL && (pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        dwStyleEx |= WS_EX_LAYOUTRTL;
    // Stored before the window exists, because messages sent during creation may ask
    // GetDockManager, which falls back to this handle.
    m_hParentFrame = pParentWnd->GetSafeHwnd();
    CString strClass = CRAZPGlobalData::RegisterWindowClass(_T("RAZPMiniFrame"));
    if (!CWnd::CreateEx(dwStyleEx, strClass, lpszWindowName, dwStyle, rect, pParentWnd, 0, pContext))
        return FALSE;
    if (pParentWnd != NULL)
    {
        // A frame with a parent needs a dock manager. A parent that is no frame window yields
        // none, even if m_pDockManager was set before, and the creation fails then. Without a
        // parent the whole step is skipped.
        CRAZPDockManager* pManager = NULL;
        if (pParentWnd->IsFrameWnd())
            pManager = m_pDockManager != NULL ? m_pDockManager
                                              : g_razpGlobalUtils.GetDockManager(pParentWnd);
        if (pManager == NULL)
        {
            DestroyWindow();  // deletes this object
            return FALSE;
        }
        m_pDockManager = pManager;
        pManager->AddMiniFrame(this);
    }
    m_dragFrameImpl.Init(this);
    return TRUE;
}

// From here on the frame is found in the global list by its handle, and OnDestroy takes it out
// again. The tooltip is made before the first caption button, so that SetCaptionButtons can enter
// its tools at once.
int CRAZPMiniFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    (void)lpCreateStruct;
    g_lstMiniFrames.AddTail(m_hWnd);
    CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, kTooltipTypeMiniFrame);
    return 0;
}

// Undoes what creation and a running move have set up. The capture ends first, while the hosted
// bar and the dock manager can still be reached, since EndCapture resets states in both; the
// manager and the global list forget the frame after that.
void CRAZPMiniFrameWnd::OnDestroy()
{
    if (m_bCaptured)
        EndCapture();
    // EndCapture has already stopped the watch of a captured frame; this covers a watch started
    // without a capture and does nothing otherwise.
    RAZPStopWatchingEscapeFor(m_hWnd);
    if (m_nMoveCheckTimer != 0)
        KillMoveCheckTimer();
    if (m_nRollTimer != 0)
    {
        KillTimer(m_nRollTimer);
        m_nRollTimer = 0;
    }
    CRAZPDockManager* pManager = GetDockManager();
    if (pManager != NULL)
        pManager->RemoveMiniFrame(this);
    POSITION pos = g_lstMiniFrames.Find(m_hWnd);
    if (pos != NULL)
        g_lstMiniFrames.RemoveAt(pos);
    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    CWnd::OnDestroy();
}

void CRAZPMiniFrameWnd::OnNcDestroy()
{
    CancelMove();
    // The base handler deletes this object through PostNcDestroy, so CancelMove has to come before
    // it and nothing may follow.
    CWnd::OnNcDestroy();
}

// ---------------------------------------------------------------------------
// Hosting
// ---------------------------------------------------------------------------

BOOL CRAZPMiniFrameWnd::CanBeAttached(CRAZPBaseControlBar* pBar) const
{
    // The question goes to the other bar: pBar is asked whether it accepts the bar hosted here.
    // With an empty frame it is asked about NULL.
    CRAZPBaseControlBar* pHosted = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
    return pBar != NULL && pBar->CanAcceptBar(pHosted);
}

// Two tests are needed: the rectangle alone would also count a cursor on a window that covers the
// frame. The window under the point must be the frame or one of its descendants before a rolled-up
// frame opens.
BOOL CRAZPMiniFrameWnd::IsCursorOverFrame() const
{
    CPoint pt;
    ::GetCursorPos(&pt);  // present state: the roll-up timer polls where the cursor is
    CRect rect;
    GetWindowRect(rect);
    if (!rect.PtInRect(pt))
        return FALSE;
    HWND hwnd = ::WindowFromPoint(pt);
    return hwnd == m_hWnd || ::IsChild(m_hWnd, hwnd);
}

// This is not the opposite of IsCursorOverFrame. A cursor on a window that covers the frame is
// inside the rectangle, so the frame has not been left, yet it is not over the frame either: an
// open frame stays open and a rolled-up one stays rolled up. A pinned frame is never left.
BOOL CRAZPMiniFrameWnd::HasCursorLeft() const
{
    CPoint pt;
    ::GetCursorPos(&pt);  // present state: the roll-up timer polls where the cursor is
    CRect rect;
    GetWindowRect(rect);
    return !rect.PtInRect(pt) && !m_bPinned;
}

BOOL CRAZPMiniFrameWnd::CanBeTabbed() const
{
    CRAZPControlBar* pBar = GetHostedControlBar();
    return pBar != NULL && pBar->CanBeTabbed();
}

// The frame keeps the bar's handle and not a pointer. FromHandlePermanent knows just windows that
// have a lasting C++ object, so a bar that has been destroyed yields NULL here instead of a
// dangling pointer.
CWnd* CRAZPMiniFrameWnd::GetControlBar() const
{
    return m_hEmbeddedBar != NULL ? CWnd::FromHandlePermanent(m_hEmbeddedBar) : NULL;
}

// At most one bar lives here, so the count is 1 or 0. A handle whose window or C++ object is gone
// counts as no bar, which lets OnCheckEmptyState clean up after a bar that went without saying so.
int CRAZPMiniFrameWnd::GetControlBarCount() const
{
    return (m_hEmbeddedBar != NULL && ::IsWindow(m_hEmbeddedBar) &&
            CWnd::FromHandlePermanent(m_hEmbeddedBar) != NULL)
               ? 1
               : 0;
}

// Reads the bar's own WS_VISIBLE style and not IsWindowVisible, which is FALSE for a child of a
// hidden frame. A shown bar in a frame that is hidden for the moment therefore still counts.
int CRAZPMiniFrameWnd::GetVisibleBarCount() const
{
    return (m_hEmbeddedBar != NULL && ::IsWindow(m_hEmbeddedBar) &&
            (::GetWindowLong(m_hEmbeddedBar, GWL_STYLE) & WS_VISIBLE) != 0)
               ? 1
               : 0;
}

CWnd* CRAZPMiniFrameWnd::GetSingleVisibleBar() const
{
    return GetVisibleBarCount() == 1 ? GetControlBar() : NULL;
}

void CRAZPMiniFrameWnd::ConvertToTabbedDocument()
{
    CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, GetSingleVisibleBar());
    if (pPane == NULL)
        return;
    // The pane's conversion may destroy this frame.
    CRAZPSenderGuard guard(this);
    // The check for emptiness is posted, not run here, and just when the frame outlived the
    // conversion. OnCheckEmptyState then hides or destroys the frame if its pane has left.
    if (RAZPNotify(guard, [&] { pPane->ConvertToTabbedDocument(FALSE); }))
        PostMessage(RAZPMSG_CHECKEMPTYMINIFRAME);
}

// An empty frame answers with the default mode, so callers can test the mode bits without asking
// for a bar first.
DWORD CRAZPMiniFrameWnd::GetDockingMode() const
{
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
    return pBar != NULL ? pBar->GetDockingMode() : CRAZPBaseControlBar::s_dwDefaultDockingMode;
}

// Order matters here: the bar's handle is stored first, because the title, the border width, the
// close button and the roll-up test of the later steps read the bar through GetControlBar.
void CRAZPMiniFrameWnd::AddControlBar(CRAZPBaseControlBar* pBar)
{
    if (pBar == NULL)
        return;
    // Set before the early return and kept after the bar has left: CalcBorderSize and
    // HitTestCaption use it to give an empty frame the border of the bar it had last.
    m_bHostsToolbar = IsToolBar(pBar);
    if (m_hEmbeddedBar == pBar->GetSafeHwnd())
        return;
    m_hEmbeddedBar = pBar->GetSafeHwnd();
    CString strText;
    pBar->GetWindowText(strText);
    SetWindowText(strText);
    // The handlers of the icon and the caption buttons may close this frame
    // or the bar.
    CRAZPSenderGuard guard(this);
    guard.Watch(pBar);
    // Both icons are fetched before the first one is set, because setting an icon runs handlers
    // that may close the bar.
    const LPARAM lSmallIcon = (LPARAM)pBar->SendMessage(WM_GETICON, ICON_SMALL);
    const LPARAM lBigIcon = (LPARAM)pBar->SendMessage(WM_GETICON, ICON_BIG);
    if (!RAZPSendNotice(guard, this, WM_SETICON, ICON_SMALL, lSmallIcon) ||
        !RAZPSendNotice(guard, this, WM_SETICON, ICON_BIG, lBigIcon))
        return;
    // The frame enters the floating-bar map before its buttons are built, so FindFloatingBarByID
    // can already find the bar from handlers that run while the caption is painted.
    AddRemoveBarFromGlobalList(pBar, TRUE);
    // A toolbar with a customize button gets the customize-menu button; a
    // menu bar gets only that one.
    CRAZPToolBar* pToolBar = DYNAMIC_DOWNCAST(CRAZPToolBar, pBar);
    const BOOL bCustomize = pToolBar != NULL && pToolBar->IsExistCustomizeButton();
    // A bar that cannot be closed and is no menu bar with a customize button gets no
    // SetCaptionButtons call here and keeps the buttons the frame already has.
    if (bCustomize && pToolBar->IsKindOf(RUNTIME_CLASS(CRAZPMenuBar)))
    {
        if (!RAZPNotify(guard, [&] { SetCaptionButtons(RAZP_CAPTION_BTN_CUSTOMIZE); }))
            return;
    }
    else if (pBar->CanBeClosed())
    {
        const DWORD dwButtons = bCustomize ? RAZP_CAPTION_BTN_CLOSE | RAZP_CAPTION_BTN_CUSTOMIZE
                                           : RAZP_CAPTION_BTN_CLOSE;
        if (!RAZPNotify(guard, [&] { SetCaptionButtons(dwButtons); }))
            return;
    }
    // Comes last because it adds the pin button to the mask in m_dwCaptionButtons; a later
    // SetCaptionButtons without that bit would drop it again.
    StartRollUpTimer();
}

// Returns the number of bars left. Zero also stands for a frame that was destroyed by the bar's
// hook, so a caller that goes on using the frame has to test that it is alive.
int CRAZPMiniFrameWnd::RemoveControlBar(CRAZPBaseControlBar* pBar, BOOL bDestroy, BOOL bHideWhenEmpty)
{
    // Kept in a member because the decision falls later, when the posted message reaches
    // OnCheckEmptyState.
    m_bHideWhenEmpty = bHideWhenEmpty;
    AddRemoveBarFromGlobalList(pBar, FALSE);
    // The handle is taken before the hook runs: the hook may destroy the bar, and the comparison
    // below must not read it then.
    const HWND hwndBar = pBar != NULL ? pBar->GetSafeHwnd() : NULL;
    // The bar's hook may destroy the bar (which leaves this frame as it
    // goes) or this frame.
    CRAZPSenderGuard guard(this);
    if (pBar != NULL && !RAZPNotify(guard, [&] { pBar->OnRemoveFromMiniFrame(this); }))
        return 0;
    if (hwndBar != NULL && m_hEmbeddedBar == hwndBar)
        m_hEmbeddedBar = NULL;
    // Needs the cleared bar handle from the step above: StopRollUpTimer leaves the timer running
    // while a hosted bar still has the roll-up flag.
    StopRollUpTimer();
    const int nCount = GetControlBarCount();
    if (nCount != 0)
        return nCount;
    // With bDestroy the frame is deleted at once, so this is the last use of it. Otherwise the
    // posted check leaves room for the caller to put another bar in before the message is handled.
    if (bDestroy)
        DestroyWindow();
    else
        PostMessage(RAZPMSG_CHECKEMPTYMINIFRAME);
    return 0;
}

// Swaps the bar in place. The new handle is taken just when the old bar is the hosted one; both
// bars change places in the floating-bar map either way. Unlike AddControlBar, it leaves the title
// and the icons as they are.
void CRAZPMiniFrameWnd::ReplaceControlBar(CRAZPBaseControlBar* pBarOrg, CRAZPBaseControlBar* pBarNew)
{
    AddRemoveBarFromGlobalList(pBarOrg, FALSE);
    if (pBarOrg != NULL && m_hEmbeddedBar == pBarOrg->GetSafeHwnd())
        m_hEmbeddedBar = pBarNew->GetSafeHwnd();
    AddRemoveBarFromGlobalList(pBarNew, TRUE);
    StartRollUpTimer();
}

// The message is posted, so a bar may have come in since. The count is therefore taken again, and
// a frame that has a bar by now stays.
LRESULT CRAZPMiniFrameWnd::OnCheckEmptyState(WPARAM, LPARAM)
{
    if (GetControlBarCount() != 0)
        return 0;
    if (m_bHideWhenEmpty)
        ShowWindow(SW_HIDE);
    else
        DestroyWindow();
    return 0;
}

// Drops the handle without telling the bar or removing it from the floating-bar map; the frame
// then counts as empty.
void CRAZPMiniFrameWnd::ForgetBarIfUnidentified()
{
    if (!CRAZPBaseTabbedBar::IsIdentifiedBar(GetControlBar()))
        m_hEmbeddedBar = NULL;
}

// Enters or removes a bar by its control ID. The result tells whether the bar was handled, so a
// tabbed bar gives TRUE even if none of its tabs has an ID.
BOOL CRAZPMiniFrameWnd::AddRemoveBarFromGlobalList(CRAZPBaseControlBar* pBar, BOOL bAdd)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return FALSE;
    // GetDlgCtrlID gives -1 for a bar without an ID, which becomes the largest UINT here. Such a
    // bar cannot be a key of the map.
    const UINT nID = (UINT)pBar->GetDlgCtrlID();
    if (nID != (UINT)-1)
    {
        EnterOrRemoveFloatingBar(nID, pBar->GetSafeHwnd(), bAdd);
        return TRUE;
    }
    // A tabbed bar without an ID enters its tabs that have one.
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pBar);
    if (pTabbed == NULL)
        return FALSE;
    for (int i = 0; i < pTabbed->GetTabsNum(); i++)
    {
        CWnd* pTab = pTabbed->GetTabBar(i, TRUE);
        if (pTab != NULL && pTab->GetSafeHwnd() != NULL && pTab->GetDlgCtrlID() != -1)
            EnterOrRemoveFloatingBar((UINT)pTab->GetDlgCtrlID(), pTab->GetSafeHwnd(), bAdd);
    }
    return TRUE;
}

// Adding overwrites an entry of the same ID, so the last bar wins. Removing compares the handle
// first: if bar A with ID 5 was replaced in the map by bar B with ID 5, the later removal of A
// leaves B's entry in place.
void CRAZPMiniFrameWnd::EnterOrRemoveFloatingBar(UINT nID, HWND hwnd, BOOL bAdd)
{
    if (bAdd)
    {
        s_mapFloatingBars.SetAt(nID, hwnd);
        return;
    }
    HWND hwndListed = NULL;
    if (s_mapFloatingBars.Lookup(nID, hwndListed) && hwndListed == hwnd)
        s_mapFloatingBars.RemoveKey(nID);
}

// The map may still hold the handle of a window that is gone, so it is resolved through
// RAZPLiveWindowOfClass, and a NULL from there means no bar to the caller.
CRAZPBaseControlBar* CRAZPMiniFrameWnd::FindFloatingBarByID(UINT nID)
{
    HWND hwnd = NULL;
    if (!s_mapFloatingBars.Lookup(nID, hwnd))
        return NULL;
    return (CRAZPBaseControlBar*)RAZPLiveWindowOfClass(hwnd, RUNTIME_CLASS(CRAZPBaseControlBar));
}

// Adds to the list without clearing it. With bExpandTabbedBars a tabbed bar is replaced by its
// panes and is not listed itself. The order is that of the hash map and tells nothing about age or
// position.
void CRAZPMiniFrameWnd::GetFloatingBars(CObList& list, CRuntimeClass* pRTC, BOOL bExpandTabbedBars)
{
    for (POSITION pos = s_mapFloatingBars.GetStartPosition(); pos != NULL;)
    {
        UINT nID = 0;
        HWND hwnd = NULL;
        s_mapFloatingBars.GetNextAssoc(pos, nID, hwnd);
        CWnd* pBar = RAZPLiveWindowOfClass(hwnd, RUNTIME_CLASS(CRAZPBaseControlBar));
        if (pBar == NULL)
            continue;
        CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pBar);
        // In the other branch the filter compares the runtime class itself, so a bar of a class
        // derived from pRTC is not taken. The tabbed bar leaves this test to GetTabbedPanes.
        if (bExpandTabbedBars && pTabbed != NULL)
            pTabbed->GetTabbedPanes(list, pRTC);
        else if (pRTC == NULL || pBar->GetRuntimeClass() == pRTC)
            list.AddTail(pBar);
    }
}

// Repaints at once and includes the non-client area through RDW_FRAME, since that is where the
// caption and the border are drawn. Handles of windows that are gone are passed over.
void CRAZPMiniFrameWnd::RedrawAllMiniFrames()
{
    for (POSITION pos = g_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        HWND hwnd = g_lstMiniFrames.GetNext(pos);
        if (::IsWindow(hwnd))
            ::RedrawWindow(hwnd, NULL, NULL,
                           RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
}

CSize CRAZPMiniFrameWnd::GetCaptionButtonSize()
{
    return CRAZPCaptionButton::GetSize();
}

// Gives the frame the size that makes its client area fit the bar. What the frame adds is window
// size less client size: a window of 210 by 130 with a client area of 200 by 100 adds 10 by 30, so
// a bar of 150 by 60 gets a frame of 160 by 90.
void CRAZPMiniFrameWnd::SizeToBar()
{
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
    if (pBar == NULL)
        return;
    const CSize size = pBar->CalcFixedSize(FALSE, TRUE);
    CRect rectWnd, rectClient;
    GetWindowRect(rectWnd);
    GetClientRect(rectClient);
    const int cx = rectWnd.Width() - rectClient.Width() + size.cx;
    const int cy = rectWnd.Height() - rectClient.Height() + size.cy;
    SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CString CRAZPMiniFrameWnd::GetCaptionText()
{
    CString str;
    CWnd* pBar = GetControlBar();
    if (pBar != NULL)
        pBar->GetWindowText(str);
    return str;
}

// The rectangle returned holds four thicknesses and no position. Hosting a toolbar gives 3 pixels
// a side; other bars get the system's sizing border. An empty frame goes by m_bHostsToolbar, which
// starts TRUE, so a new frame has the thin border until its bar comes in.
void CRAZPMiniFrameWnd::CalcBorderSize(CRect& rect) const
{
    CWnd* pBar = GetControlBar();
    if (IsToolBar(pBar) || (pBar == NULL && m_bHostsToolbar))
    {
        rect.SetRect(3, 3, 3, 3);
        return;
    }
    const int cx = ::GetSystemMetrics(SM_CXFRAME);
    const int cy = ::GetSystemMetrics(SM_CYFRAME);
    rect.SetRect(cx, cy, cx, cy);
}

// A frame that hosts a single bar offers no place inside itself. The outputs are still cleared, so
// a caller can test them without looking at the result.
BOOL CRAZPMiniFrameWnd::CalcExpectedDockedRect(CWnd*, CPoint, CRect& rectResult, BOOL& bDrawTab,
                                               CRAZPBaseControlBar** ppTarget)
{
    rectResult.SetRectEmpty();
    bDrawTab = FALSE;
    if (ppTarget != NULL)
        *ppTarget = NULL;
    return FALSE;
}

// Takes a screen point. The sensitivity argument is not used: a point counts just when it lies
// inside the bar's window rectangle.
CRAZPBaseControlBar* CRAZPMiniFrameWnd::BarFromPoint(CPoint point, int, BOOL bCheckVisibility)
{
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
    if (pBar == NULL)
        return NULL;
    CRect rect;
    pBar->GetWindowRect(rect);
    if (!rect.PtInRect(point) || (bCheckVisibility && !pBar->IsVisible()))
        return NULL;
    return pBar;
}

// The result is measured from the frame's upper left corner, not from the screen or the client
// area. A frame 200 wide with a border of 3 and a caption of 20 gives (3, 3) to (197, 23). Callers
// that compare it with a screen point first offset it by the window's corner.
void CRAZPMiniFrameWnd::GetCaptionRect(CRect& rectCaption) const
{
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    rectCaption.SetRect(rectBorder.left, rectBorder.top, rectWnd.Width() - rectBorder.right,
                        rectBorder.top + m_nCaptionHeight);
}

// Fits the bar to the frame, the opposite direction of SizeToBar, which fits the frame to the bar.
// SWP_FRAMECHANGED makes the bar compute its own non-client area again even when its size stays
// the same.
void CRAZPMiniFrameWnd::RecalcLayout()
{
    CWnd* pBar = GetControlBar();
    if (pBar == NULL)
        return;
    CRect rect;
    GetClientRect(rect);
    pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The bar arranges itself first, because SizeToBar then asks it for the size that results.
void CRAZPMiniFrameWnd::AdjustLayout()
{
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
    if (pBar != NULL)
        pBar->AdjustLayout();
    SizeToBar();
}

// An empty frame has nothing to save and reports success; LoadState does the same.
BOOL CRAZPMiniFrameWnd::SaveState(LPCTSTR lpszProfileName, UINT uiID)
{
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
    return pBar != NULL ? pBar->SaveState(lpszProfileName, (int)uiID, (UINT)-1) : TRUE;
}

BOOL CRAZPMiniFrameWnd::LoadState(LPCTSTR lpszProfileName, UINT uiID)
{
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
    return pBar != NULL ? pBar->LoadState(lpszProfileName, (int)uiID, (UINT)-1) : TRUE;
}

// The new position still passes through OnWindowPosChanging, which may pull the frame back towards
// the work area, so the frame may move by less than the offset.
void CRAZPMiniFrameWnd::MoveByOffset(UINT_PTR, int dx, int dy)
{
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(dx, dy);
    MoveWindow(rect, TRUE);
}

// Records where the frame floats, for the frame itself and in the bar's dock info, so that the bar
// can float there again after it has been docked. The cursor is also stored in the bar's
// coordinates, which keeps the point at which the hand holds the bar.
void CRAZPMiniFrameWnd::StoreRecentFloatRect()
{
    GetWindowRect(m_rectLastFloating);
    CRAZPControlBar* pBar = GetHostedControlBar();
    if (pBar == NULL)
        return;
    pBar->GetRecentDockInfo().m_rectLastFloating = m_rectLastFloating;
    pBar->GetRecentDockInfo().m_bFloatRectKnown = TRUE;
    CPoint pt;
    RAZPGetDragCursorPos(&pt);
    pBar->ScreenToClient(&pt);
    pBar->m_ptDragOffset = pt;
}

// Looks for the frame window to ask in three steps: the active in-place frame, the top-level
// frame, then the stored parent. Without hooks on it the answer is yes. The question runs a
// foreign hook, so it is more than a plain test.
BOOL CRAZPMiniFrameWnd::CanBeClosed() const
{
    CFrameWnd* pFrame = g_pActiveInPlaceFrame;
    if (pFrame == NULL)
        pFrame = GetTopLevelFrame();
    if (pFrame == NULL)
        pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(m_hParentFrame));
    CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(pFrame);
    if (pHooks != NULL)
        return pHooks->OnCloseMiniFrame((CRAZPMiniFrameWnd*)this);  // last act: the callers guard this frame
    return TRUE;
}

// The bar is hidden as well as the frame: GetVisibleBarCount reads the bar's own style and would
// otherwise still report a visible bar in a closed frame.
void CRAZPMiniFrameWnd::HideFrame()
{
    ShowWindow(SW_HIDE);
    if (m_hEmbeddedBar != NULL && ::IsWindow(m_hEmbeddedBar))
        ::ShowWindow(m_hEmbeddedBar, SW_HIDE);
}

// Reads the other way round than its name: TRUE when pWnd lies inside this frame, at any depth.
// The frame itself does not count.
BOOL CRAZPMiniFrameWnd::IsChildOf(const CWnd* pWnd) const
{
    return pWnd != NULL && ::IsChild(m_hWnd, pWnd->GetSafeHwnd());
}

// Docks the hosted bar where it was docked last. FALSE means it still floats, or that it has no
// side enabled for docking; TRUE that it docked and the layout was forced.
BOOL CRAZPMiniFrameWnd::DockToRecentSide()
{
    CRAZPControlBar* pBar = GetHostedControlBar();
    if (pBar == NULL || (pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) == 0)
        return FALSE;
    // Must come before the dock: afterwards the bar has left this frame, and the next float could
    // not return to this rectangle.
    StoreRecentFloatRect();
    CRAZPDockManager* pManager = GetDockManager();
    // Back to the pixel it left: from its share alone, each round trip
    // would lose up to a percent of the node.
    BOOL bDocked = FALSE;
    // The dock's hooks may close the dock site, and its manager with it.
    CRAZPSenderGuard guardSite(pManager != NULL ? pManager->GetDockSiteFrameWnd() : NULL);
    BOOL bSiteLived = TRUE;
    {
        const CRAZPBarContainer::CExactRecentExtent exact;
        bSiteLived = RAZPNotify(guardSite, [&] { bDocked = pBar->DockTo(pBar, NULL, RAZP_DM_DBL_CLICK); });
    }
    // The dock manager may be used below just when the dock site lived through the hooks. After a
    // successful dock this frame may be on its way out too, so nothing below reads its members.
    if (!bSiteLived || !bDocked)
        return bDocked;
    g_razpGlobalUtils.ForceAdjustLayout(pManager);
    return TRUE;
}

// Tells whether a release at the drag point would dock somewhere. A held Ctrl key turns docking
// off; a frame without a dock manager answers TRUE and leaves the decision to the caller.
BOOL CRAZPMiniFrameWnd::CanDockOnMove() const
{
    if (RAZPIsCtrlDown())
        return FALSE;
    CRAZPMiniFrameWnd* pThis = const_cast<CRAZPMiniFrameWnd*>(this);
    CRAZPDockManager* pManager = pThis->GetDockManager();
    if (pManager == NULL)
        return TRUE;
    CPoint pt;
    RAZPGetDragCursorPos(&pt);
    CRect rectExpected;
    BOOL bDrawTab = FALSE;
    pManager->CalcExpectedDockedRect(pThis, pt, rectExpected, bDrawTab, NULL);
    // The two answers are tested together because a drop as a tab may come back with an empty
    // rectangle.
    if (!rectExpected.IsRectEmpty() || bDrawTab)
        return TRUE;
    // A multi-pane frame under the cursor answers a tab onto one of its
    // panes with no rectangle; that is a place as well.
    CRAZPMiniFrameWnd* pMulti = pManager->MiniFrameFromPoint(pt, pThis, TRUE);
    if (pMulti == NULL)
        return FALSE;
    pMulti->CalcExpectedDockedRect(pThis, pt, rectExpected, bDrawTab, NULL);
    return !rectExpected.IsRectEmpty() || bDrawTab;
}

// ---------------------------------------------------------------------------
// Caption buttons
// ---------------------------------------------------------------------------

void CRAZPMiniFrameWnd::RemoveAllCaptionButtons()
{
    // The mask is cleared with the buttons, so the two agree at once. Pointers to buttons taken
    // earlier are dangling after this call, which is why the tracking code keeps hit codes and
    // looks the buttons up again.
    m_dwCaptionButtons = 0;
    while (!m_lstCaptionButtons.IsEmpty())
        delete (CRAZPCaptionButton*)m_lstCaptionButtons.RemoveHead();
}

// A hit code occurs once in the list; a second request for it is ignored. New buttons go to the
// head, and ArrangeCaptionButtons starts there, so the button added last gets the outermost place
// on its side.
void CRAZPMiniFrameWnd::AddCaptionButton(UINT nHit)
{
    if (FindCaptionButton(nHit) != NULL)
        return;
    CRAZPCaptionButton* pBtn;
    if (nHit == RAZP_HT_CUSTOMIZE)
    {
        CRAZPCaptionMenuButton* pMenuBtn = new CRAZPCaptionMenuButton(nHit);
        pMenuBtn->m_bOSMenu = FALSE;
        pBtn = pMenuBtn;
    }
    else
        pBtn = new CRAZPCaptionButton(nHit);
    m_lstCaptionButtons.AddHead(pBtn);
}

// Replaces the whole set of buttons by the mask. To add or drop one, callers pass the present mask
// with that bit changed, as the roll-up timer methods do.
void CRAZPMiniFrameWnd::SetCaptionButtons(DWORD dwButtons)
{
    RemoveAllCaptionButtons();
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
    // The close button needs a hosted bar that allows closing. The mask stored below keeps the
    // requested bit even when the button was left out, and Serialize saves that mask.
    if ((dwButtons & RAZP_CAPTION_BTN_CLOSE) && pBar != NULL && pBar->CanBeClosed())
        AddCaptionButton(RAZP_HT_FRAME_CLOSE);
    if (dwButtons & RAZP_CAPTION_BTN_PIN)
        AddCaptionButton(RAZP_HT_PIN);
    if (dwButtons & RAZP_CAPTION_BTN_MENU)
        AddCaptionButton(RAZP_HT_MENU);
    if (dwButtons & RAZP_CAPTION_BTN_CUSTOMIZE)
        AddCaptionButton(RAZP_HT_CUSTOMIZE);
    m_dwCaptionButtons = dwButtons;
    // The tools are brought to the number of buttons first; ArrangeCaptionButtons then ends by
    // giving them their rectangles.
    UpdateTooltips();
    ArrangeCaptionButtons();
    if (GetSafeHwnd() != NULL)
        SendMessage(WM_NCPAINT);
}

CRAZPCaptionButton* CRAZPMiniFrameWnd::FindCaptionButton(UINT nHit) const
{
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPCaptionButton* pBtn = (CRAZPCaptionButton*)m_lstCaptionButtons.GetNext(pos);
        if (pBtn->GetHit() == nHit)
            return pBtn;
    }
    return NULL;
}

// Places right-aligned buttons from the right edge inwards and left-aligned ones from the left.
// With a caption from 3 to 197 and buttons 16 wide, the first lands at 181 and the next at 161.
// Hidden buttons take no room.
void CRAZPMiniFrameWnd::ArrangeCaptionButtons()
{
    if (GetSafeHwnd() == NULL)
        return;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    int xRight = rectCaption.right;
    int xLeft = rectCaption.left;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPCaptionButton* pBtn = (CRAZPCaptionButton*)m_lstCaptionButtons.GetNext(pos);
        if (pBtn->m_bHidden)
            continue;
        const CSize size = pBtn->GetButtonSize();
        // Centres the button in the caption: a button 14 high in a caption of 20 starts 3 pixels
        // below the caption's top.
        const int y = rectCaption.top + (m_nCaptionHeight - size.cy) / 2;
        if (pBtn->m_bLeftAlign)
        {
            pBtn->Move(CPoint(xLeft, y));
            xLeft += size.cx + kButtonSpacing;
        }
        else
        {
            // A frame too narrow for its buttons stops them at the caption's left edge instead of
            // pushing them out of the frame.
            const int x = std::max((int)rectCaption.left, xRight - (int)size.cx);
            pBtn->Move(CPoint(x, y));
            xRight = x - kButtonSpacing;
        }
    }
    UpdateTooltipRects();
}

int CRAZPMiniFrameWnd::GetCaptionButtonsWidth() const
{
    int nWidth = 0;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
        nWidth += ((CRAZPCaptionButton*)m_lstCaptionButtons.GetNext(pos))->GetButtonSize().cx;
    return nWidth;
}

// Button rectangles are measured from the window's corner, so they are offset to the screen before
// the test. The first hit in list order is the answer.
CRAZPCaptionButton* CRAZPMiniFrameWnd::ButtonFromPoint(CPoint ptScreen) const
{
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // In a mirrored frame the point is reflected about the middle of the window: with edges at 100
    // and 300, a cursor at 120 is tested as 280.
    if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ptScreen.x = rectWnd.right - (ptScreen.x - rectWnd.left);
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPCaptionButton* pBtn = (CRAZPCaptionButton*)m_lstCaptionButtons.GetNext(pos);
        CRect rect = pBtn->GetRect();
        rect.OffsetRect(rectWnd.TopLeft());
        if (rect.PtInRect(ptScreen))
            return pBtn;
    }
    return NULL;
}

// Paints one button at once by sending WM_NCPAINT with m_rectRedraw set. FALSE means the frame was
// destroyed by a handler, and the caller must return without touching a member. A NULL button
// counts as done.
BOOL CRAZPMiniFrameWnd::RedrawCaptionButton(CRAZPCaptionButton* pBtn)
{
    if (pBtn == NULL || GetSafeHwnd() == NULL)
        return TRUE;
    m_rectRedraw = pBtn->GetRect();
    // A paint: it comes with each redraw the button asks for.
    CRAZPSenderGuard guard(this);
    CRAZPRecurringNotice recurring(guard);
    if (!RAZPSendNotice(guard, this, WM_NCPAINT, 0, 0))
        return FALSE;
    // Emptied again before anything else can paint, or the next full repaint would be clipped to
    // this one button.
    m_rectRedraw.SetRectEmpty();
    return RAZPNotify(guard, [&] { UpdateWindow(); });
}

// Moves the highlight to the button under the screen point and keeps the mouse captured while
// there is one, so that the frame learns when the cursor leaves. Button states are changed before
// their redraw, because the redraw may end the frame.
void CRAZPMiniFrameWnd::OnTrackCaptionButtons(CPoint point)
{
    if (g_pActivePopupMenu != NULL)
        return;
    // A menu button shows pushed only while its menu is open.
    if (m_nPressedButton == 0)
        for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
        {
            CRAZPCaptionButton* pBtn = (CRAZPCaptionButton*)m_lstCaptionButtons.GetNext(pos);
            if (pBtn->m_bPushed)
            {
                pBtn->m_bPushed = FALSE;
                if (!RedrawCaptionButton(pBtn))
                    return;
            }
        }
    const UINT nOld = m_nHighlightedButton;
    CRAZPCaptionButton* pBtn = ButtonFromPoint(point);
    if (pBtn != NULL && pBtn->m_bEnabled)
    {
        m_nHighlightedButton = pBtn->GetHit();
        pBtn->m_bFocused = TRUE;
    }
    else
        m_nHighlightedButton = 0;
    // Most moves stay on the same button or off the buttons, so painting and capture work are done
    // just at a change.
    if (m_nHighlightedButton == nOld)
        return;
    CRAZPCaptionButton* pOld = FindCaptionButton(nOld);
    if (pOld != NULL)
    {
        pOld->m_bFocused = FALSE;
        if (!RedrawCaptionButton(pOld))
            return;
    }
    if (m_nHighlightedButton != 0 && !RedrawCaptionButton(FindCaptionButton(m_nHighlightedButton)))
        return;
    if (m_nPressedButton == 0)
    {
        // The highlight takes the capture so that the move off the button still arrives here. It
        // is given back when the highlight ends, except when it belongs to a running move, which
        // m_bCaptured tells, or while a button is pressed.
        if (m_nHighlightedButton != 0)
            SetCapture();
        else if (::GetCapture() == m_hWnd && !m_bCaptured)
            ReleaseCapture();
    }
}

// Ends both the press and the highlight. The redraws run handlers that may destroy the frame, so
// callers guard this call. The capture is released just when it serves the buttons, and not when a
// move holds it.
void CRAZPMiniFrameWnd::StopCaptionButtonsTracking()
{
    if (m_nPressedButton != 0)
    {
        CRAZPCaptionButton* pBtn = FindCaptionButton(m_nPressedButton);
        if (pBtn != NULL)
            pBtn->m_bPushed = FALSE;
        if (::GetCapture() == m_hWnd && !m_bCaptured)
            ReleaseCapture();
        if (!RedrawCaptionButton(pBtn))
            return;
    }
    if (m_nHighlightedButton != 0)
    {
        CRAZPCaptionButton* pBtn = FindCaptionButton(m_nHighlightedButton);
        if (pBtn != NULL)
            pBtn->m_bFocused = FALSE;
        if (::GetCapture() == m_hWnd && !m_bCaptured)
            ReleaseCapture();
        if (!RedrawCaptionButton(pBtn))
            return;
    }
    // Reset last, since the lookups above still need both codes. OnLButtonUp copies the pressed
    // code before it calls this method.
    m_nPressedButton = m_nHighlightedButton = 0;
}

// Builds and opens the customize menu of a hosted toolbar. Other hit codes do nothing, and neither
// does a frame whose bar has no customize button with a positive command ID.
void CRAZPMiniFrameWnd::OnMenuCaptionButton(UINT nHit)
{
    if (nHit != RAZP_HT_CUSTOMIZE || g_pToolbarCustomizeWnd != 0)
        return;
    CRAZPToolBar* pToolBar = DYNAMIC_DOWNCAST(CRAZPToolBar, GetControlBar());
    CCustomizeButton* pCustomize = pToolBar != NULL ? pToolBar->GetCustomizeButton() : NULL;
    CRAZPCaptionButton* pBtn = FindCaptionButton(nHit);
    if (pCustomize == NULL || pCustomize->GetCustomizeCmdId() <= 0 || pBtn == NULL)
        return;
    // The button stays pushed while the menu is open. OnTrackCaptionButtons lifts it at the first
    // tracked move after the menu has gone.
    pBtn->m_bPushed = TRUE;
    if (!RedrawCaptionButton(pBtn))
        return;

    // The toolbar's title becomes the label of its submenu. A title that is empty after trimming
    // is replaced by a resource string, so that the submenu has something to show.
    CString strName, strAddRemove;
    pToolBar->GetWindowText(strName);
    strName.TrimLeft();
    strName.TrimRight();
    {
        CRAZPLocalResource locaRes;
        if (strName.IsEmpty())
            strName.LoadString(IDS_RAZP_MINIFRAME_UNTITLED);
        strAddRemove.LoadString(IDS_RAZP_MINIFRAME_ADD_REMOVE);
    }
    // The toolbar's submenu holds a placeholder that the frame fills with
    // the toolbar's buttons when it opens.
    HMENU hToolBarMenu = ::CreatePopupMenu();
    ::AppendMenu(hToolBarMenu, MF_STRING, 1, _T("DUMMY"));
    HMENU hAddRemove = ::CreatePopupMenu();
    ::AppendMenu(hAddRemove, MF_POPUP | MF_STRING, (UINT_PTR)hToolBarMenu, strName);
    ::AppendMenu(hAddRemove, MF_STRING, (UINT_PTR)pCustomize->GetCustomizeCmdId(),
                 pCustomize->GetCustomizeText());
    // The item copies the submenus; the popup takes the item.
    CRAZPToolbarMenuButton* pAddRemove = new CRAZPToolbarMenuButton((UINT)-1, hAddRemove, -1, strAddRemove);
    pAddRemove->m_bArrowDownInMenu = TRUE;
    ::DestroyMenu(hAddRemove);  // destroys the toolbar's submenu with it

    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    // An item that could not be inserted was not taken over by the popup and is deleted here.
    if (pPopup->InsertItem(*pAddRemove) < 0)
        delete pAddRemove;
    CPoint pt = pBtn->GetRect().TopLeft();
    ClientToScreen(&pt);
    pt.Offset(-2, -9);
    if (!pPopup->Create(this, pt.x, pt.y, NULL, FALSE, FALSE))
        return;  // the popup deleted itself
    pPopup->SetAutoDestroy(TRUE);
    pPopup->SetOwner(this);
    pPopup->ShowAllCommands();
    pPopup->m_nQuickCustomizeType = 1;
}

// Runs at the end of OnNcPaint, which has given the buttons the caption's text colour. The colour
// is reset after drawing, so it holds for that one paint.
void CRAZPMiniFrameWnd::DrawCaptionButtons(CDC* pDC)
{
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPCaptionButton* pBtn = (CRAZPCaptionButton*)m_lstCaptionButtons.GetNext(pos);
        if (g_pToolbarCustomizeWnd != 0)
            pBtn->m_bEnabled = TRUE;
        // FALSE for the pin button of a pinned frame and TRUE in the other cases; the drawing code
        // gets the pinned state through this argument.
        const BOOL bMaximized = !(pBtn->GetHit() == RAZP_HT_PIN && m_bPinned);
        pBtn->OnDraw(pDC, TRUE, TRUE, bMaximized, FALSE);
        pBtn->m_clrText = (COLORREF)-1;
    }
}

// Tools are numbered from 1 in list order, so tool n belongs to the button at index n - 1. The
// tools carry no text of their own but ask for it through OnNeedTipText, so a new set of the same
// size needs new rectangles and no new tools.
void CRAZPMiniFrameWnd::UpdateTooltips()
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL)
        return;
    if (m_pToolTip->GetToolCount() != (int)m_lstCaptionButtons.GetCount())
    {
        for (int i = m_pToolTip->GetToolCount(); i > 0; i--)
            m_pToolTip->DelTool(this, i);
        for (int i = 1; i <= (int)m_lstCaptionButtons.GetCount(); i++)
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), i);
    }
    UpdateTooltipRects();
}

// The tooltip control measures from the client area, the buttons from the window. With the window
// at (100, 100) and its client area at (103, 123), a button moves by -3 and -23, which puts it
// above the client area. Hidden buttons get an empty rectangle, which no cursor can hit.
void CRAZPMiniFrameWnd::UpdateTooltipRects()
{
    if (m_pToolTip == NULL || m_pToolTip->GetSafeHwnd() == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rectWnd, rectClient;
    GetWindowRect(rectWnd);
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    int i = 1;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL; i++)
    {
        CRAZPCaptionButton* pBtn = (CRAZPCaptionButton*)m_lstCaptionButtons.GetNext(pos);
        CRect rect;
        rect.SetRectEmpty();
        if (!pBtn->m_bHidden)
        {
            rect = pBtn->GetRect();
            rect.OffsetRect(rectWnd.left - rectClient.left, rectWnd.top - rectClient.top);
        }
        m_pToolTip->SetToolRect(this, i, rect);
    }
}

BOOL CRAZPMiniFrameWnd::OnNeedTipText(UINT, NMHDR* pNMH, LRESULT*)
{
    // Requests from another tooltip control are left to their own handlers, and no text is shown
    // while a popup menu is open.
    if (m_pToolTip == NULL || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd() ||
        g_pActivePopupMenu != NULL)
        return FALSE;
    const int nTool = (int)pNMH->idFrom;
    // Tool numbers outside the button list get no text.
    if (nTool < 1 || nTool > (int)m_lstCaptionButtons.GetCount())
        return FALSE;
    CRAZPCaptionButton* pBtn =
        (CRAZPCaptionButton*)m_lstCaptionButtons.GetAt(m_lstCaptionButtons.FindIndex(nTool - 1));
    UINT nString = 0;
    switch (pBtn->GetHit())
    {
    case RAZP_HT_MENU:
    case RAZP_HT_PIN:
        nString = IDS_RAZP_MINIFRAME_ROLLUP;
        break;
    case RAZP_HT_FRAME_CLOSE:
        nString = IDS_RAZP_MINIFRAME_CLOSE;
        break;
    case RAZP_HT_CUSTOMIZE:
        nString = IDS_RAZP_MINIFRAME_CUSTOMIZE;
        break;
    // A button with another hit code has no text here; FALSE lets the notification go on to other
    // handlers.
    default:
        return FALSE;
    }
    {
        CRAZPLocalResource locaRes;
        g_strTipText.LoadString(nString);
    }
    ((NMTTDISPINFOA*)pNMH)->lpszText = (LPSTR)(LPCSTR)g_strTipText;
    return TRUE;
}

BOOL CRAZPMiniFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The frame sees its messages here before they are dispatched, so the tooltip control can
    // follow the mouse over the caption.
    RAZPRelayToolTipEvent(m_pToolTip, pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Non-client area
// ---------------------------------------------------------------------------

void CRAZPMiniFrameWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // The default handling is not called: the client area is exactly the window less the border
    // and the caption, and the system's own caption gets no room. The caption, hit testing and
    // painting code all build on this.
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    RECT& rc = lpncsp->rgrc[0];
    rc.left += rectBorder.left;
    rc.top += rectBorder.top + m_nCaptionHeight;
    rc.right -= rectBorder.right;
    rc.bottom -= rectBorder.bottom;
    // Keeps the client area from turning inside out. In a frame 20 high with borders of 3 and a
    // caption of 20, the top comes to 23 and the bottom to 17; the bottom is set to 23, and the
    // client height is zero.
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    if (rc.right < rc.left)
        rc.right = rc.left;
}

// While toolbars are being customized, a frame that hosts something else takes no mouse input:
// HitTestCaption answers HTNOWHERE for it.
BOOL CRAZPMiniFrameWnd::IsCustomizeHitTestOff() const
{
    CWnd* pBar = GetControlBar();
    return g_pToolbarCustomizeWnd != 0 && pBar != NULL && !IsToolBar(pBar);
}

// Sorts a screen point into client area, caption, button or sizing edge. The caption is reported
// as HTCAPTION just when bDetectCaption is set, which OnMouseActivate uses for its own decision.
UINT CRAZPMiniFrameWnd::HitTestCaption(CPoint point, BOOL bDetectCaption)
{
    if (IsCustomizeHitTestOff())
        return HTNOWHERE;
    CWnd* pBar = GetControlBar();
    CRect rectWnd;
    GetWindowRect(rectWnd);
    if (!rectWnd.PtInRect(point))
        return HTNOWHERE;
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(point))
        return HTCLIENT;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    rectCaption.OffsetRect(rectWnd.TopLeft());
    if (rectCaption.PtInRect(point))
    {
        if (bDetectCaption)
            return HTCAPTION;
        CRAZPCaptionButton* pBtn = ButtonFromPoint(point);
        // For the system the bare caption counts as client area. The press then arrives as
        // WM_LBUTTONDOWN and starts the frame's own move and dock loop; HTCAPTION would start the
        // system's move loop instead.
        return pBtn != NULL ? pBtn->GetHit() : HTCLIENT;
    }
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    // A toolbar frame has no corner zones, because OnSizing wraps the toolbar for one length at a
    // time. A corner point goes to the first edge that matches: top, then left, then bottom.
    if (IsToolBar(pBar) || (pBar == NULL && m_bHostsToolbar))
    {
        if (point.y < rectWnd.top + rectBorder.top)
            return HTTOP;
        if (point.x < rectWnd.left + rectBorder.left)
            return HTLEFT;
        if (point.y >= rectWnd.bottom - rectBorder.bottom)
            return HTBOTTOM;
        if (point.x >= rectWnd.right - rectBorder.right)
            return HTRIGHT;
        return (UINT)Default();
    }
    // The corner zones reach half a cursor's size along each edge. With a cursor of 32 and a
    // border of 8, a point 10 from the left and 4 from the top lies in the top strip and within 16
    // of the corner, so it sizes the corner and not the top edge.
    const int a = ::GetSystemMetrics(SM_CXCURSOR) / 2;
    const int b = ::GetSystemMetrics(SM_CYCURSOR) / 2;
    const BOOL bLeft = point.x < rectWnd.left + a;
    const BOOL bRight = point.x >= rectWnd.right - a;
    const BOOL bTop = point.y < rectWnd.top + b;
    const BOOL bBottom = point.y >= rectWnd.bottom - b;
    const BOOL bTopStrip = point.y < rectWnd.top + rectBorder.top;
    const BOOL bBottomStrip = point.y >= rectWnd.bottom - rectBorder.bottom;
    const BOOL bLeftStrip = point.x < rectWnd.left + rectBorder.left;
    const BOOL bRightStrip = point.x >= rectWnd.right - rectBorder.right;
    if (bLeft && bTop && (bTopStrip || bLeftStrip))
        return HTTOPLEFT;
    if (bTopStrip && !bLeft && !bRight)
        return HTTOP;
    if (bRight && bTop && (bTopStrip || bRightStrip))
        return HTTOPRIGHT;
    if (bRightStrip && !bTop && !bBottom)
        return HTRIGHT;
    if (bRight && bBottom && (bBottomStrip || bRightStrip))
        return HTBOTTOMRIGHT;
    if (bBottomStrip && !bLeft && !bRight)
        return HTBOTTOM;
    if (bLeft && bBottom && (bBottomStrip || bLeftStrip))
        return HTBOTTOMLEFT;
    if (bLeftStrip && !bTop && !bBottom)
        return HTLEFT;
    return (UINT)Default();
}

LRESULT CRAZPMiniFrameWnd::OnNcHitTest(CPoint point)
{
    return HitTestCaption(point, FALSE);
}

// Sets the cursor just for the sizing edges and corners; TRUE keeps the default handling from
// replacing it. Elsewhere the default handling chooses.
BOOL CRAZPMiniFrameWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    LPCTSTR lpszCursor = NULL;
    switch (nHitTest)
    {
    case HTLEFT:
    case HTRIGHT:
        lpszCursor = IDC_SIZEWE;
        break;
    case HTTOP:
    case HTBOTTOM:
        lpszCursor = IDC_SIZENS;
        break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        lpszCursor = IDC_SIZENWSE;
        break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        lpszCursor = IDC_SIZENESW;
        break;
    }
    if (lpszCursor != NULL)
    {
        ::SetCursor(::LoadCursor(NULL, lpszCursor));
        return TRUE;
    }
    (void)pWnd;
    (void)message;
    return (BOOL)Default();
}

// Draws from the window's corner as origin. A toolbar frame is filled with the bar's face colour
// first, and a frame whose dock manager is locked is not drawn.
void CRAZPMiniFrameWnd::DrawBorder(CDC* pDC)
{
    CRAZPDockManager* pManager = GetDockManager();
    if (pManager != NULL && pManager->IsLocked())
        return;
    CRect rectWnd;
    GetWindowRect(rectWnd);
    rectWnd.OffsetRect(-rectWnd.left, -rectWnd.top);
    CRect rectBorderSize;
    CalcBorderSize(rectBorderSize);
    if (IsToolBar(GetControlBar()))
    {
        ::FillRect(pDC->GetSafeHdc(), &rectWnd, (HBRUSH)g_razpGlobalData.brBarFace.GetSafeHandle());
        CRAZPVisualManager::GetInstance()->DrawFloatingToolbarBorder(pDC, this, rectWnd, rectBorderSize);
    }
    else
        CRAZPVisualManager::GetInstance()->DrawMiniFrameBorder(pDC, this, rectWnd, rectBorderSize);
}

// Paints border, caption, title and buttons in window coordinates into a memory bitmap and copies
// the result, which avoids flicker. It paints nothing without a dock manager or while the manager
// is locked.
void CRAZPMiniFrameWnd::OnNcPaint()
{
    CRAZPDockManager* pManager = GetDockManager();
    if (pManager == NULL || pManager->IsLocked())
        return;
    CWindowDC dcWnd(this);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    rectWnd.OffsetRect(-rectWnd.left, -rectWnd.top);

    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    CRect rectWndScreen;
    GetWindowRect(rectWndScreen);
    rectClient.OffsetRect(-rectWndScreen.left, -rectWndScreen.top);
    // The client area belongs to the hosted bar; without this the final copy would paint over it.
    dcWnd.ExcludeClipRect(rectClient);
    // One caption button's redraw copies only that button: the rest of the
    // memory bitmap is left unpainted.
    if (!m_rectRedraw.IsRectEmpty())
        dcWnd.IntersectClipRect(m_rectRedraw);

    CDC dcMem;
    CBitmap bmp;
    CDC* pDC = &dcWnd;
    CBitmap* pOldBmp = NULL;
    // If the memory context or bitmap cannot be made, pDC stays the window's own context and the
    // painting goes straight to the screen.
    if (dcMem.CreateCompatibleDC(&dcWnd) &&
        bmp.CreateCompatibleBitmap(&dcWnd, rectWnd.Width(), rectWnd.Height()))
    {
        pOldBmp = dcMem.SelectObject(&bmp);
        pDC = &dcMem;
    }

    CRgn rgnClip;
    if (!m_rectRedraw.IsRectEmpty())
    {
        rgnClip.CreateRectRgnIndirect(m_rectRedraw);
        pDC->SelectClipRgn(&rgnClip);
    }

    DrawBorder(pDC);
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    // The visual manager fills the caption and answers with the text colour that suits it; the
    // title and the buttons below both use it.
    const COLORREF clrText =
        CRAZPVisualManager::GetInstance()->FillMiniFrameCaption(pDC, rectCaption, this, m_bActive);
    // The title gets the room between the innermost buttons of both sides. Starting from the
    // caption's edges, a visible button on the left pushes the left limit to 2 pixels past it, and
    // one on the right pulls the right limit to its left edge.
    int xRightLimit = rectCaption.right, xLeftLimit = rectCaption.left;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
    {
        CRAZPCaptionButton* pBtn = (CRAZPCaptionButton*)m_lstCaptionButtons.GetNext(pos);
        pBtn->m_clrText = clrText;
        if (pBtn->m_bHidden)
            continue;
        const CRect rectBtn = pBtn->GetRect();
        if (pBtn->m_bLeftAlign)
            xLeftLimit = std::max(xLeftLimit, (int)rectBtn.right + 2);
        else
            xRightLimit = std::min(xRightLimit, (int)rectBtn.left);
    }
    CRect rectText(xLeftLimit, rectCaption.top, xRightLimit, rectCaption.bottom);
    rectText.DeflateRect(2, 0);
    CString strText;
    GetWindowText(strText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CFont* pOldFont = pDC->SelectObject(&g_razpGlobalData.fontBold);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    // The clip for a single button is lifted before the buttons are drawn, so they all go into the
    // bitmap. The clip on the window's context still lets just the wanted button through to the
    // screen.
    pDC->SelectClipRgn(NULL);
    DrawCaptionButtons(pDC);

    if (pDC == &dcMem)
    {
        CRect rectClip;
        const int nClip = dcWnd.GetClipBox(rectClip);
        // A region of several parts is copied as the whole window rectangle; the window context's
        // clip region cuts the client area out of that copy.
        if (nClip == COMPLEXREGION)
            rectClip = rectWnd;
        if (nClip != NULLREGION)
            dcWnd.BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &dcMem,
                         rectClip.left, rectClip.top, SRCCOPY);
        // Locals are destroyed in reverse order, so the bitmap goes before its context. It must be
        // selected out by then, since a bitmap that is still selected cannot be deleted.
        dcMem.SelectObject(pOldBmp);
    }
}

BOOL CRAZPMiniFrameWnd::OnNcActivate(BOOL)
{
    // A caption that follows its owner's activation paints nothing here.
    if ((GetStyle() & MFS_SYNCACTIVE) != 0)
        return (m_nFlags & WF_KEEPMINIACTIVE) == 0;
    // The message's own argument is ignored: the caption looks active while the frame itself has
    // the focus. OnIdleUpdateCmdUI later widens this to a focus on a child of the frame.
    const BOOL bActive = ::GetFocus() == m_hWnd;
    if (bActive != m_bActive)
    {
        m_bActive = bActive;
        if (GetDockManager() != NULL)
            SendMessage(WM_NCPAINT);
    }
    return TRUE;
}

BOOL CRAZPMiniFrameWnd::OnNcCreate(LPCREATESTRUCT)
{
    if (!Default())
        return FALSE;
    // Without MFS_SYNCACTIVE the caption does not follow an owner, and creation is finished here.
    if ((GetStyle() & MFS_SYNCACTIVE) == 0)
        return TRUE;
    // The caption starts as active as its owner.
    CWnd* pParent = GetTopLevelParent();
    HWND hwndForeground = ::GetForegroundWindow();
    BOOL bActive = FALSE;
    // The handlers may close this frame: its creation fails then.
    CRAZPSenderGuard guard(this);
    if (pParent != NULL && hwndForeground != NULL)
    {
        LRESULT lSync = 0;
        if (pParent->GetSafeHwnd() == hwndForeground)
            bActive = TRUE;
        else if (::GetLastActivePopup(pParent->GetSafeHwnd()) == hwndForeground)
        {
            if (!RAZPSendNotice(guard, hwndForeground, WM_FLOATSTATUS, FS_SYNCACTIVE, 0, &lSync))
                return FALSE;
            bActive = lSync != 0;
        }
    }
    return RAZPSendNotice(guard, this, WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE, 0);
}

// Handles several requests in one message, since the FS_ codes are bits. The return value matters
// just for FS_SYNCACTIVE, where it tells the sender whether this frame shows itself active
// together with its owner.
LRESULT CRAZPMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    if (wParam & (FS_SHOW | FS_HIDE))
        SetWindowPos(NULL, 0, 0, 0, 0,
                     (wParam & FS_SHOW ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE |
                         SWP_NOZORDER | SWP_NOACTIVATE);
    if (wParam & (FS_ENABLE | FS_DISABLE))
        EnableWindow((wParam & FS_ENABLE) != 0);
    const BOOL bSync = (GetStyle() & MFS_SYNCACTIVE) != 0;
    if ((wParam & (FS_ACTIVATE | FS_DEACTIVATE)) != 0 && bSync)
    {
        // Painted as a frame of its own for this one call.
        ModifyStyle(MFS_SYNCACTIVE, 0);
        CRAZPSenderGuard guard(this);
        if (!RAZPSendNotice(guard, this, WM_NCACTIVATE, (wParam & FS_ACTIVATE) != 0, 0))
            return 0;
        // Put back just when the frame lived through the message; after a FALSE from the notice no
        // member may be used.
        ModifyStyle(0, MFS_SYNCACTIVE);
    }
    return bSync && (wParam & FS_SYNCACTIVE) != 0;
}

LRESULT CRAZPMiniFrameWnd::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if ((wParam & kTooltipTypeMiniFrame) == 0)
        return 0;
    // The new tooltip control starts without tools. UpdateTooltips sees that the number differs
    // from the number of buttons and enters them again.
    CRAZPToolTipFactory::DeleteToolTip(m_pToolTip);
    CRAZPToolTipFactory::CreateToolTip(m_pToolTip, this, kTooltipTypeMiniFrame);
    UpdateTooltips();
    return 0;
}

void CRAZPMiniFrameWnd::OnNcMouseMove(UINT, CPoint point)
{
    // A derived frame's tracking may close it.
    CRAZPSenderGuard guard(this);
    CRAZPRecurringNotice recurring(guard);  // each move tracks the buttons
    // Buttons are not tracked during a move, whose mouse input belongs to the drag. When the
    // tracking has closed the frame, the default handling must not run either.
    if (!m_bSkipNextMove && !m_bCaptured && !RAZPNotify(guard, [&] { OnTrackCaptionButtons(point); }))
        return;
    Default();
}

// ---------------------------------------------------------------------------
// Sizing, activation, focus
// ---------------------------------------------------------------------------

void CRAZPMiniFrameWnd::CalcMinMaxTrackSize(const CSize& sizeMinBar, MINMAXINFO* pMMI) const
{
    // Writes the minimum fields and leaves the maximum ones alone. A bar of at least 50 by 30,
    // buttons 36 wide together, borders of 3 and a caption of 20 give a width of 50 + 6 = 56 and a
    // height of 3 + 20 + 30 + 3 = 56, unless the frame's own minimum is larger.
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    const int nWidth =
        std::max((int)sizeMinBar.cx, GetCaptionButtonsWidth()) + rectBorder.left + rectBorder.right;
    pMMI->ptMinTrackSize.x = std::max(m_nMinTrackX, nWidth);
    pMMI->ptMinTrackSize.y = std::max(m_nMinTrackY, (int)(rectBorder.top + m_nCaptionHeight +
                                                     sizeMinBar.cy + rectBorder.bottom));
}

void CRAZPMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CRAZPControlBar* pBar = GetHostedControlBar();
    if (pBar != NULL)
    {
        CSize sizeMin;
        pBar->GetMinSize(sizeMin);
        CalcMinMaxTrackSize(sizeMin, lpMMI);
    }
    Default();
}

// Bends the rectangle proposed by the user's drag. Panes keep it as it is; a toolbar snaps to the
// size its buttons wrap to. A rolled-up frame is left to the default handling.
void CRAZPMiniFrameWnd::OnSizing(UINT fwSide, LPRECT pRect)
{
    Default();
    if (m_bRolledUp || pRect == NULL)
        return;
    CRAZPControlBar* pBar = GetHostedControlBar();
    if (pBar == NULL)
        return;
    // A tabbed toolbar keeps its size: the proposed rectangle is overwritten with the present one,
    // so the drag has no effect.
    if (DYNAMIC_DOWNCAST(CRAZPTabbedToolbar, pBar) != NULL) {
        GetWindowRect(pRect);
        return;
    }
    CRect rectOld;
    GetWindowRect(rectOld);
    CRect rectNew(pRect);
    const BOOL bHorzEdge = fwSide == WMSZ_LEFT || fwSide == WMSZ_RIGHT;
    // A toolbar is wrapped for the dimension the user drags. If that one has not changed there is
    // nothing to wrap, and bars other than toolbars end here too.
    if ((bHorzEdge && rectNew.Width() == rectOld.Width()) ||
        (!bHorzEdge && rectNew.Height() == rectOld.Height()) || !IsToolBar(pBar))
        return;

    // A toolbar re-wraps for the new length and the frame snaps to it.
    CRect rectBorder;
    CalcBorderSize(rectBorder);
    // The present bar size is the base of the snap: the frame changes by what the bar changes, so
    // border and caption need not be added again. The new length is handed over without them, so a
    // frame width of 206 with borders of 3 offers the bar 200.
    const CSize sizeCurrent = pBar->CalcSize(FALSE);
    CSize sizeNew;
    if (bHorzEdge)
        sizeNew = pBar->CalcBarSize(rectNew.Width() - rectBorder.left - rectBorder.right, FALSE);
    else
        sizeNew = pBar->CalcBarSize(rectNew.Height() - rectBorder.top - rectBorder.bottom - m_nCaptionHeight, TRUE);

    CRect rectResult = rectOld;
    // If the bar goes from 200 to 150 wide, a frame of 206 becomes 156. The edge opposite the
    // dragged one stays: a drag on the left edge moves the left side to right - 156.
    const int nWidth = rectOld.Width() + (sizeNew.cx - sizeCurrent.cx);
    const int nHeight = rectOld.Height() + (sizeNew.cy - sizeCurrent.cy);
    if (sizeNew.cx != sizeCurrent.cx) {
        if (fwSide == WMSZ_RIGHT)
            rectResult.right = rectResult.left + nWidth;
        else
            rectResult.left = rectResult.right - nWidth;
    }
    // When a side edge is dragged, the height changes as a result of the wrapping; it grows or
    // shrinks at the bottom, so the caption stays under the eye.
    if (sizeNew.cy != sizeCurrent.cy) {
        if (fwSide == WMSZ_LEFT || fwSide == WMSZ_RIGHT || fwSide == WMSZ_BOTTOM)
            rectResult.bottom = rectResult.top + nHeight;
        else
            rectResult.top = rectResult.bottom - nHeight;
    }
    *pRect = rectResult;
    pBar->AdjustLayout();
    BOOL bFullDrag = TRUE;
    ::SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &bFullDrag, 0);
    // With full-window dragging off, the system shows just an outline until the release. The frame
    // is moved here at once so that it matches the bar, which has already been arranged anew.
    if (!bFullDrag && DYNAMIC_DOWNCAST(CRAZPBaseToolBar, pBar) != NULL)
        MoveWindow(rectResult);
}

// Reacts to a new size by arranging the bar, bringing the frame back onto the work area and
// placing the buttons, since the right-aligned ones depend on the width.
void CRAZPMiniFrameWnd::OnSize(UINT, int, int)
{
    Default();
    CRAZPControlBar* pBar = GetHostedControlBar();
    if (pBar != NULL)
        pBar->AdjustLayout();
    CRect rect;
    GetWindowRect(rect);
    CRect rectFitted = rect;
    g_razpGlobalUtils.AdjustRectToWorkArea(rectFitted, NULL);
    // Moves the frame just when the fitted rectangle differs, and with SWP_NOSIZE, so that this
    // handler is not entered again for its own correction.
    if (rectFitted != rect)
        SetWindowPos(NULL, rectFitted.left, rectFitted.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ArrangeCaptionButtons();
    SendMessage(WM_NCPAINT);
}

// Sees each change of position before it happens. SWP_NOACTIVATE is added whatever the caller
// passed, so moving or sizing the frame does not take the focus; activation has to be asked for
// separately, as OnLButtonUp does.
void CRAZPMiniFrameWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    lpwndpos->flags |= SWP_NOACTIVATE;
    if ((lpwndpos->flags & SWP_NOMOVE) == 0)
    {
        CRect rect;
        GetWindowRect(rect);
        // With SWP_NOSIZE the size fields need not hold anything useful, so the present size is
        // used for the test against the work area.
        CRect rectNew(CPoint(lpwndpos->x, lpwndpos->y),
                      (lpwndpos->flags & SWP_NOSIZE) ? rect.Size() : CSize(lpwndpos->cx, lpwndpos->cy));
        // A strip as thick as the caption has to stay on the work area, so that the user can still
        // catch a frame dragged to the screen's edge. OnSize, in contrast, passes no margins.
        CRect rectMargins(m_nCaptionHeight, m_nCaptionHeight, m_nCaptionHeight, m_nCaptionHeight);
        g_razpGlobalUtils.AdjustRectToWorkArea(rectNew, rectMargins);
        lpwndpos->x = rectNew.left;
        lpwndpos->y = rectNew.top;
    }
    Default();
}

// Closing hides the frame and its bar and keeps both, so they can be shown again. The default
// handling is left out because it would destroy the window.
void CRAZPMiniFrameWnd::OnClose()
{
    // The frame's hook may close this frame itself.
    CRAZPSenderGuard guard(this);
    BOOL bClose = FALSE;
    if (RAZPNotify(guard, [&] { bClose = CanBeClosed(); }) && bClose)
        HideFrame();
}

int CRAZPMiniFrameWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    // A floating toolbar takes no activation from the main frame, neither
    // by its caption and border nor by the bar itself: the focus change that
    // activation brings cancels the capture of the drag the press starts.
    // Only a control on the bar (a combo box's edit) activates the frame, so
    // as to take the keys.
    CWnd* pBar = GetControlBar();
    if (IsToolBar(pBar))
    {
        // The point of the press that activates: the mouse may have gone on.
        const DWORD dwPress = ::GetMessagePos();
        // The halves are read as signed numbers, because a monitor to the left of or above the
        // primary one has negative coordinates.
        const CPoint pt((short)LOWORD(dwPress), (short)HIWORD(dwPress));
        const HWND hwndHit = ::WindowFromPoint(pt);
        const BOOL bOnControl =
            hwndHit != NULL && hwndHit != pBar->GetSafeHwnd() && ::IsChild(pBar->GetSafeHwnd(), hwndHit);
        if (HitTestCaption(pt, TRUE) != HTCLIENT || !bOnControl)
        {
            SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return MA_NOACTIVATE;
        }
        return (int)Default();
    }
    // A press on the caption (outside its buttons) of an inactive frame of
    // the active application starts a move at once: the focus change of an
    // activation would cancel the move's capture (a frame just floated out
    // of a dock is inactive). The frame is activated when the button comes
    // up. An application in the background is activated by the press, so
    // that the move gets the mouse wherever it goes.
    const DWORD dwPos = ::GetMessagePos();
    const CPoint ptPress((short)LOWORD(dwPos), (short)HIWORD(dwPos));
    const HWND hwndForeground = ::GetForegroundWindow();
    const BOOL bAppActive =
        hwndForeground != NULL && ::GetWindowThreadProcessId(hwndForeground, NULL) == ::GetCurrentThreadId();
    // TRUE for the second argument makes HitTestCaption report the caption as such. A press on a
    // button is excluded, since it starts no move.
    if (bAppActive && ::GetActiveWindow() != m_hWnd && HitTestCaption(ptPress, TRUE) == HTCAPTION &&
        ButtonFromPoint(ptPress) == NULL)
    {
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        m_bActivateOnRelease = TRUE;
        return MA_NOACTIVATE;
    }
    return (int)Default();
}

// Passes the focus on to the visible bar if that bar wants it, and raises the parent frame without
// activating it, so that program and floating frame come to the front together.
void CRAZPMiniFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    Default();
    m_hPrevFocus = NULL;
    // For a toolbar the window that had the focus is remembered, and OnExitSizeMove gives the
    // focus back to it after a sizing. Other bars keep the focus they got.
    if (IsToolBar(GetControlBar()))
        m_hPrevFocus = pOldWnd->GetSafeHwnd();
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetSingleVisibleBar());
    if (pBar != NULL && pBar->TakesFocusOnFloat())
        pBar->SetFocus();
    CWnd* pParent = CWnd::FromHandle(m_hParentFrame);
    if (pParent != NULL && pParent->GetSafeHwnd() != NULL)
        pParent->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CRAZPMiniFrameWnd::OnExitSizeMove(WPARAM, LPARAM)
{
    if (m_hPrevFocus != NULL && ::IsWindow(m_hPrevFocus))
        ::SetFocus(m_hPrevFocus);
    m_hPrevFocus = NULL;
    return 0;
}

LRESULT CRAZPMiniFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    HWND hwndFocus = ::GetFocus();
    // A focus on the bar or on a control inside it also counts as active, so the caption is
    // repainted here when the focus moves into or out of the frame.
    const BOOL bActive = hwndFocus == m_hWnd || ::IsChild(m_hWnd, hwndFocus);
    CRAZPSenderGuard guard(this);
    if (bActive != m_bActive)
    {
        m_bActive = bActive;
        if (!RAZPSendNotice(guard, this, WM_NCPAINT, 0, 0))
            return 0;
    }
    // The bars in a floating frame get their command state updates from here. The frame forwards
    // the message to its descendants, those with a permanent C++ object.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    return 0;
}

void CRAZPMiniFrameWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    // The small-caption size is a user setting that may have changed just now.
    RecalcCaptionHeight();
}

// Shows the pane's docking state menu, and if the bar did not show one, the bar's own menu for a
// click on the caption. Nothing opens while toolbars are customized, while the frame is moved or
// while a popup is open.
void CRAZPMiniFrameWnd::OnContextMenu(CWnd*, CPoint point)
{
    if (g_pToolbarCustomizeWnd != 0 || m_bCaptured || g_pActivePopupMenu != NULL)
        return;
    // The redraw's handlers and the menu's hooks may close the bar or this
    // frame.
    CRAZPSenderGuard guard(this);
    if (!RAZPNotify(guard, [&] { StopCaptionButtonsTracking(); }))
        return;
    CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, GetSingleVisibleBar());
    if (pBar == NULL)
        return;
    // The guard then covers the bar as well as the frame, since the menu's hooks may destroy
    // either and both are used below.
    guard.Watch(pBar);
    BOOL bShown = FALSE;
    if (!RAZPNotify(guard, [&] { bShown = pBar->ShowDockingStateMenu(point.x, point.y); }) || bShown)
        return;
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    CRect rectWnd;
    GetWindowRect(rectWnd);
    rectCaption.OffsetRect(rectWnd.TopLeft());
    CWnd* pFrame = CWnd::FromHandlePermanent(m_hParentFrame);
    if (rectCaption.PtInRect(point) && pFrame != NULL && ::IsWindow(m_hParentFrame))
        pBar->OnShowControlBarMenu(pFrame, point);  // last act: the menu is the end of the click
}

// ---------------------------------------------------------------------------
// Roll-up
// ---------------------------------------------------------------------------

void CRAZPMiniFrameWnd::StartRollUpTimer()
{
    // Runs for a bar with the roll-up flag and does nothing while the timer is already running.
    // The pin button comes with the timer, and StopRollUpTimer takes both away again.
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
    if (pBar == NULL || (pBar->GetDockingFlags() & RAZP_DOCK_FLAG_ROLLUP) == 0 || m_nRollTimer != 0)
        return;
    m_nRollTimer = SetTimer(kRollUpTimer, kRollUpPeriod, NULL);
    SetCaptionButtons(m_dwCaptionButtons | RAZP_CAPTION_BTN_PIN);
}

// Keeps the timer while the hosted bar still wants to roll up, so it takes effect just after the
// bar's handle has been cleared or replaced.
void CRAZPMiniFrameWnd::StopRollUpTimer()
{
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
    if (pBar != NULL && (pBar->GetDockingFlags() & RAZP_DOCK_FLAG_ROLLUP) != 0)
        return;
    if (m_nRollTimer == 0)
        return;
    KillTimer(m_nRollTimer);
    m_nRollTimer = 0;
    SetCaptionButtons(m_dwCaptionButtons & ~RAZP_CAPTION_BTN_PIN);
}

// Called at each tick of the roll-up timer. It changes the window just at a transition, so a frame
// whose state fits the cursor is not touched.
void CRAZPMiniFrameWnd::OnCheckRollState()
{
    CRAZPDockManager* pManager = GetDockManager();
    if (pManager != NULL && pManager->IsLocked())
        return;
    CRect rect;
    GetWindowRect(rect);
    if (m_bRolledUp)
    {
        if (IsCursorOverFrame())
        {
            SetWindowPos(NULL, 0, 0, rect.Width(), m_nHeightBeforeRollUp,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_bRolledUp = FALSE;
        }
    }
    else if (HasCursorLeft())
    {
        CRect rectClient;
        GetClientRect(rectClient);
        // The full height is saved before the frame shrinks, and Serialize uses it to save a
        // rolled-up frame at its open size. A frame 130 high with a client area of 100 shrinks to
        // 30, its caption and borders, and later opens to 130 again.
        m_nHeightBeforeRollUp = rect.Height();
        SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height() - rectClient.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_bRolledUp = TRUE;
    }
}

// ---------------------------------------------------------------------------
// Move and dock loop
// ---------------------------------------------------------------------------

void CRAZPMiniFrameWnd::StartMoveCheckTimer(UINT nPeriod)
{
    // A running timer is stopped first, so a new start measures the whole period again. When it
    // fires, OnTimer lets the dock manager look at the frame once more.
    if (m_nMoveCheckTimer != 0)
        KillTimer(m_nMoveCheckTimer);
    m_nMoveCheckTimer = SetTimer(kMoveCheckTimer, nPeriod, NULL);
}

void CRAZPMiniFrameWnd::KillMoveCheckTimer()
{
    if (m_nMoveCheckTimer != 0)
        KillTimer(m_nMoveCheckTimer);
    m_nMoveCheckTimer = 0;
}

// FALSE means that the frame must not be moved now: either the site said so or the parent window
// is gone. The call may dock the frame away, so the caller has to guard it.
BOOL CRAZPMiniFrameWnd::AskFrameOnMove()
{
    CWnd* pFrame = CWnd::FromHandlePermanent(m_hParentFrame);
    if (pFrame == NULL)
        return FALSE;
    return RAZPSiteOnMoveMiniFrame(pFrame, this);
}

// At the end of a move it destroys the windows that were kept alive for the length of the drag,
// one noted by the frame and one by the bar. The frame itself is left out of both, because it may
// be the window that the bar noted.
void CRAZPMiniFrameWnd::SetMovingState(BOOL bMoving)
{
    CRAZPControlBar* pBar = GetHostedControlBar();
    if (pBar != NULL)
        pBar->SetMoving(bMoving);
    if (bMoving)
        return;
    if (m_hWndToDestroyOnRelease != NULL && m_hWndToDestroyOnRelease != m_hWnd &&
        ::IsWindow(m_hWndToDestroyOnRelease))
        ::DestroyWindow(m_hWndToDestroyOnRelease);
    m_hWndToDestroyOnRelease = NULL;
    if (pBar != NULL && pBar->m_hwndDragWindow != NULL)
    {
        if (pBar->m_hwndDragWindow != m_hWnd && ::IsWindow(pBar->m_hwndDragWindow))
            ::DestroyWindow(pBar->m_hwndDragWindow);
        pBar->m_hwndDragWindow = NULL;
    }
}

void CRAZPMiniFrameWnd::EndCapture()
{
    RAZPStopWatchingEscapeFor(m_hWnd);
    // The capture may already belong to another window, for example when the move was cancelled
    // from outside; then it is not released from under that window.
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    m_bCaptured = FALSE;
    m_bActivateOnRelease = FALSE;
    // A hover over a docking target ends with the move: the frame let go
    // over it before the delay stays floating, and the next move's hover
    // starts anew.
    KillMoveCheckTimer();
    CRAZPDockManager* pManager = GetDockManager();
    if (pManager != NULL)
    {
        pManager->m_pLastTargetBar = NULL;
        pManager->m_pLastMultiMiniFrame = NULL;
        pManager->m_nLastDecision = 0;
        pManager->m_clkLastTime = 0;
    }
    // Comes last, since ending the moving state may destroy windows.
    SetMovingState(FALSE);
}

// Begins a move with the frame holding the mouse. A second call during a move is ignored. The
// cursor's present place is the start of the measurement; OnLButtonDown replaces it with the point
// of the press.
void CRAZPMiniFrameWnd::EnterDragMode(HWND hWndToDestroyOnRelease)
{
    if (m_bCaptured)
        return;
    SetCapture();
    // A window noted earlier for destruction is not replaced, so the first one noted is the one
    // that goes at the release.
    if (m_hWndToDestroyOnRelease == NULL)
        m_hWndToDestroyOnRelease = hWndToDestroyOnRelease;
    m_bCaptured = TRUE;
    m_bPressedFloating = FALSE;
    RAZPWatchEscapeFor(m_hWnd);
    SetMovingState(TRUE);
    CPoint pt;
    RAZPGetDragCursorPos(&pt);
    m_dragFrameImpl.m_ptOrigin = pt;
    // The move cursor is shown for the immediate mode alone; with smart docking on, the markers
    // guide the user instead.
    if ((GetDockingMode() & (RAZP_DOCK_MODE_IMMEDIATE | RAZP_DOCK_MODE_SMART)) == RAZP_DOCK_MODE_IMMEDIATE)
        ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
    m_ptCapture = pt;
    CRAZPDockManager* pManager = GetDockManager();
    if (pManager != NULL)
        pManager->SortMiniFramesByZOrder();
    // The button went up before the capture was taken (a frame made in the
    // middle of a drag): that release went to the window under the cursor,
    // so the move ends here, once the caller is done with the frame.
    if (!RAZPIsPrimaryButtonDown())
    {
        // WM_LBUTTONUP carries client coordinates in two 16-bit halves. The casts keep negative
        // values intact for a cursor above or to the left of the client area.
        ScreenToClient(&pt);
        PostMessage(WM_LBUTTONUP, 0, MAKELPARAM((WORD)(short)pt.x, (WORD)(short)pt.y));
    }
}

void CRAZPMiniFrameWnd::BindDragFrame()
{
    m_dragFrameImpl.MoveDragFrame(TRUE);
}

// A press either pushes a caption button or starts a move. Which one follows from the highlight
// that OnTrackCaptionButtons set, and not from the point itself.
void CRAZPMiniFrameWnd::OnLButtonDown(UINT, CPoint point)
{
    // The menu's closing handlers may close this frame.
    CRAZPSenderGuard guard(this);
    if (m_nHighlightedButton != 0)
    {
        if (g_pActivePopupMenu != NULL && !RAZPSendNotice(guard, g_pActivePopupMenu, WM_CLOSE, 0, 0))
            return;
        m_bMoveStarted = FALSE;
        m_nPressedButton = m_nHighlightedButton;
        CRAZPCaptionButton* pBtn = FindCaptionButton(m_nPressedButton);
        if (pBtn != NULL)
        {
            pBtn->m_bPushed = TRUE;
            RedrawCaptionButton(pBtn);
        }
        return;
    }
    if (g_pActivePopupMenu != NULL && !RAZPSendNotice(guard, g_pActivePopupMenu, WM_CLOSE, 0, 0))
        return;
    m_bMoveStarted = FALSE;
    if (!RAZPNotify(guard, [&] { EnterDragMode(NULL); }))
        return;
    // EnterDragMode clears this flag, so it is set after the call. It tells OnChar that the frame
    // already floated when the button went down, and m_rectBeforePress says where.
    m_bPressedFloating = m_bCaptured;
    GetWindowRect(m_rectBeforePress);
    // The move is measured from the press: at a user's speed the cursor may
    // be far from it by now.
    CPoint ptPress = point;
    ClientToScreen(&ptPress);
    m_ptCapture = ptPress;
    m_dragFrameImpl.m_ptOrigin = ptPress;
    // The bar's recent floating rectangle is taken at the press, before the frame moves, so an
    // Escape or a later float can return to it.
    if (!RAZPNotify(guard, [&] { StoreRecentFloatRect(); }))
        return;
    CRAZPControlBar* pBar = GetHostedControlBar();
    if (pBar != NULL)
        pBar->SetDragRunByMiniFrame();
    if (!IsToolBar(GetControlBar()))
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    (void)point;
    Default();
}

// Serves two states: without a capture of the move it tracks the caption buttons; with one it
// drives the drag, in which the docking mode decides whether an outline or the frame itself
// follows the cursor.
void CRAZPMiniFrameWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_bSkipNextMove)
    {
        m_bSkipNextMove = FALSE;
        return;
    }
    if (!m_bCaptured)
    {
        CPoint pt = point;
        ClientToScreen(&pt);
        // A derived frame's tracking may close it.
        CRAZPSenderGuard guard(this);
        CRAZPRecurringNotice recurring(guard);  // each move tracks the buttons
        if (RAZPNotify(guard, [&] { OnTrackCaptionButtons(pt); }))
            Default();
        return;
    }
    // The move's own point: the mouse may have gone on since.
    CPoint ptCursor = point;
    ClientToScreen(&ptCursor);
    const CRAZPDragPoint dragPoint(ptCursor);
    const DWORD dwMode = GetDockingMode();
    CRAZPDockManager* pManager = GetDockManager();
    if (!m_bMoveStarted)
    {
        // A hand that only shakes on the press does not move the frame: the
        // move starts once the cursor leaves the press by the drag distance.
        const CSize sizeDrag = RAZPGetDragThreshold();
        // Both distances must be below the threshold for the move to wait. With a threshold of 4
        // by 4 and a press at (100, 100), the point (103, 102) does nothing and (104, 100) starts
        // the move.
        if (std::abs(ptCursor.x - m_ptCapture.x) < sizeDrag.cx && std::abs(ptCursor.y - m_ptCapture.y) < sizeDrag.cy)
            return;
        m_bMoveStarted = TRUE;
    }
    // Smart docking starts at the first movement of a docking pane that may
    // dock somewhere, also when the pane floated itself into this frame in
    // the middle of its drag (the move counts as started then).
    CRAZPBaseControlBar* pSingleBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetSingleVisibleBar());
    if ((dwMode & RAZP_DOCK_MODE_SMART) && pManager != NULL && !pManager->IsSmartDockingStarted() &&
        pSingleBar != NULL && pSingleBar->IsKindOf(RUNTIME_CLASS(CRAZPDockingControlBar)) &&
        (pSingleBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0)
        pManager->StartSmartDocking(this);
    // Makes AdjustRectToWorkArea go by the monitor under the cursor, so the frame can cross from
    // one monitor to the next. The flag is process-wide and is therefore cleared at the end of
    // this method.
    g_razpGlobalUtils.m_bFitToCursorMonitor = TRUE;
    CRAZPSmartDockingManager* pSDManager = NULL;
    if ((dwMode & RAZP_DOCK_MODE_SMART) && pManager != NULL)
    {
        pSDManager = pManager->GetSmartDockingManager();
        if (pSDManager != NULL)
            pSDManager->OnMouseMove(ptCursor);
    }
    if (dwMode & RAZP_DOCK_MODE_STANDARD)
        m_dragFrameImpl.MoveDragFrame(FALSE);
    else if (dwMode & RAZP_DOCK_MODE_IMMEDIATE)
    {
        HWND hwndThis = m_hWnd;
        // The frame's hook below may dock this frame away. It is asked at
        // each move.
        CRAZPSenderGuard guard(this);
        CRAZPRecurringNotice recurring(guard);
        // Over a marker or a tab target the frame stays where it is.
        const BOOL bHeld = pSDManager != NULL && pSDManager->IsStarted() && SmartDockingMove(pSDManager, ptCursor);
        BOOL bMove = FALSE;
        // The capture is tested before and after the hook, because the hook may end the move or
        // dock the frame. In either case the frame must not be moved any more.
        if (!bHeld && ::IsWindow(hwndThis) && m_bCaptured && RAZPNotify(guard, [&] { bMove = AskFrameOnMove(); }) &&
            bMove && m_bCaptured)
        {
            CRect rect;
            GetWindowRect(rect);
            // The frame moves by the way the cursor has gone since the last applied point: from
            // (50, 50) to (57, 48) is 7 to the right and 2 up. The origin advances together with
            // the window, so a move that was refused is made up by the next one.
            rect.OffsetRect(ptCursor.x - m_dragFrameImpl.m_ptOrigin.x, ptCursor.y - m_dragFrameImpl.m_ptOrigin.y);
            SetWindowPos(NULL, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
            m_dragFrameImpl.m_ptOrigin = ptCursor;
            // Read back from the window, because OnWindowPosChanging may have put it elsewhere
            // than asked.
            GetWindowRect(m_dragFrameImpl.m_rectDrag);
            if (pSDManager != NULL)
                pSDManager->OnDraggedWindowMoved();
        }
        if (::IsWindow(hwndThis) && !(dwMode & RAZP_DOCK_MODE_SMART))
            ::SetCursor(::LoadCursor(NULL, IDC_SIZEALL));
    }
    g_razpGlobalUtils.m_bFitToCursorMonitor = FALSE;
}

// Works out what lies under the cursor during smart docking and shows the matching markers or a
// tab preview. TRUE tells OnMouseMove to leave the frame where it is, which happens over a marker
// and over a place that takes the bar as a tab.
BOOL CRAZPMiniFrameWnd::SmartDockingMove(CRAZPSmartDockingManager* pSDManager, CPoint ptCursor)
{
    CRAZPDockManager* pManager = GetDockManager();
    const BOOL bCtrl = RAZPIsCtrlDown();
    BOOL bTabTarget = FALSE;
    // Ctrl suspends docking: the markers vanish, no target is looked for, and the frame follows
    // the cursor freely.
    if (bCtrl)
        pSDManager->ShowMarkers(FALSE);
    else if (pManager != NULL && !pSDManager->IsOnCentralGroup())
    {
        // On a marker of the group the group stays where it is, also over
        // another window.
        const int nHighlighted = pSDManager->GetHighlightedMarkerNo();
        CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
        const DWORD dwEnabled = pBar != NULL ? (pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) : 0;
        // The bar may join a multi-pane frame: a tab of a tabbed bar in one,
        // or a bar of the multi-pane style.
        CRAZPBaseControlBar* pTabbedOwner = pBar != NULL ? RAZPTabbedBarOf(pBar) : NULL;
        const BOOL bMayLiveInMulti =
            pBar != NULL && ((pBar->GetBarStyle() & CBRS_FLOAT_MULTI) != 0 ||
                             (pTabbedOwner != NULL &&
                              DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, pTabbedOwner->GetParentMiniFrame(TRUE)) != NULL));

        // Another frame's caption takes this frame's bar as a tab.
        CRAZPMiniFrameWnd* pOtherFrame = pManager->MiniFrameFromPoint(ptCursor, this, FALSE);
        CRAZPDockingControlBar* pOtherBar =
            pOtherFrame != NULL ? DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pOtherFrame->GetSingleVisibleBar()) : NULL;
        // To join as a tab both bars must allow tabs, the other one must accept this frame, and
        // the enabled sides of both must be the same. The bar must also be fit for a frame of
        // several panes, since the result floats.
        if (pOtherBar != NULL && pBar != NULL && pOtherBar->CanBeTabbed() && CanBeTabbed() &&
            pOtherBar->CanAcceptMiniFrame(this) && bMayLiveInMulti &&
            pOtherBar->GetEnabledAlignment() == pBar->GetEnabledAlignment())
        {
            CRect rectCaption;
            pOtherFrame->GetCaptionRect(rectCaption);
            CRect rectOther;
            pOtherFrame->GetWindowRect(rectOther);
            rectCaption.OffsetRect(rectOther.TopLeft());
            if (rectCaption.PtInRect(ptCursor))
            {
                bTabTarget = TRUE;
                pSDManager->ShowMarkers(FALSE);
                m_dragFrameImpl.ShowTabPreview(pOtherBar);
            }
        }

        // The pane under the cursor: its caption or tab area takes the bar as
        // a tab, its body gets the central group.
        CRAZPDockingControlBar* pTarget = DYNAMIC_DOWNCAST(
            CRAZPDockingControlBar,
            pManager->ControlBarFromPoint(ptCursor, CRAZPDockManager::s_nDockSensitivity, TRUE, NULL, TRUE, pBar));
        const BOOL bTargetFloats = pTarget != NULL && pTarget->GetParentMiniFrame(TRUE) != NULL;
        const BOOL bSameAlignment = pTarget != NULL && pBar != NULL &&
                                    pTarget->GetEnabledAlignment() == pBar->GetEnabledAlignment();
        // The first term also makes sure that pTarget is not NULL, so the order of the tests
        // matters.
        const BOOL bTabbable = bSameAlignment && pTarget->CanBeTabbed() && CanBeTabbed();
        // Skipped when the caption of another frame has already been chosen, so that one preview
        // is shown at a time. A floating target has the extra condition that the bar may live in a
        // multi-pane frame.
        if (!bTabTarget && bTabbable && (!bTargetFloats || bMayLiveInMulti))
        {
            CRect rectWnd, rectTop, rectBottom;
            pTarget->GetWindowRect(rectWnd);
            pTarget->GetTabArea(rectTop, rectBottom);
            // The caption is the strip from the top of the pane's window down to its caption
            // height; tab areas may lie at the top or at the bottom.
            const BOOL bOnCaption = rectWnd.PtInRect(ptCursor) && ptCursor.y < rectWnd.top + pTarget->GetCaptionHeight();
            if (bOnCaption || rectTop.PtInRect(ptCursor) || rectBottom.PtInRect(ptCursor))
            {
                bTabTarget = TRUE;
                pSDManager->ShowMarkers(FALSE);
                m_dragFrameImpl.ShowTabPreview(pTarget);
            }
        }
        if (!bTabTarget)
            pSDManager->ShowMarkers(TRUE);
        // The bounds come in the dock site's client coordinates and are turned into screen
        // coordinates, in which the cursor is given.
        CRect rectInner = pManager->GetClientAreaBounds();
        CFrameWnd* pSite = pManager->GetDockSiteFrameWnd();
        if (pSite != NULL && pSite->GetSafeHwnd() != NULL)
            pSite->ClientToScreen(rectInner);
        // The central group is offered over a pane that accepts the bar. A docked pane must stand
        // on a side the bar may dock to and have a slider of its own; a floating one must enable
        // the same sides as the bar.
        const BOOL bGroupOverTarget =
            !bTabTarget && pTarget != NULL && pBar != NULL && (!bTargetFloats || bMayLiveInMulti) &&
            pTarget->CanAcceptBar(pBar) &&
            (((pTarget->GetCurrentAlignment() & dwEnabled) != 0 && pTarget->GetDefaultSlider() != NULL) ||
             (bTargetFloats && bSameAlignment));
        if (bGroupOverTarget)
        {
            CRect rectTarget;
            pTarget->GetWindowRect(rectTarget);
            pSDManager->MoveCentralGroup(rectTarget, bTabbable ? 1 : 0, dwEnabled);
            pSDManager->ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
            pSDManager->SetCentralGroupTarget(pTarget);
        }
        else if (!bTabTarget && rectInner.PtInRect(ptCursor))
        {
            pSDManager->SetCentralGroupTarget(NULL);
            pSDManager->MoveCentralGroup(rectInner, pBar != NULL && pBar->CanBeTabbedDocument() ? 1 : 0, dwEnabled);
            pSDManager->ShowCentralGroup(TRUE, dwEnabled);
        }
        else if (nHighlighted < RAZP_SDM_LEFT || nHighlighted > RAZP_SDM_BOTTOM)
            pSDManager->ShowCentralGroup(FALSE, dwEnabled);
    }

    // Read again here, since the group may have been moved or hidden above and the highlight
    // changed with it.
    if (pSDManager->GetHighlightedMarkerNo() != RAZP_SDM_NONE && !bCtrl)
    {
        // Over a marker the frame stays: the place marker shows where the
        // bar would dock, and the next move is measured from the last
        // applied cursor point.
        const CPoint ptOrigin = m_dragFrameImpl.m_ptOrigin;
        m_dragFrameImpl.MoveDragFrame(FALSE);
        m_dragFrameImpl.m_ptOrigin = ptOrigin;
        return TRUE;
    }
    if (bTabTarget)
        return TRUE;
    // Neither a marker nor a tab target is under the cursor: the preview and place marker of an
    // earlier move are taken down, and the frame may move.
    m_dragFrameImpl.RemoveTabPreview(NULL);
    pSDManager->HidePlaceMarker();
    return FALSE;
}

// Reached when the system moves the window in its own loop. The site is still asked, but its
// answer does not hold the frame back here.
LRESULT CRAZPMiniFrameWnd::OnMoving(WPARAM, LPARAM)
{
    LRESULT lResult = Default();
    AskFrameOnMove();
    return lResult;
}

void CRAZPMiniFrameWnd::OnTimer(UINT_PTR nIDEvent)
{
    // The cursor has rested over a docking target for the timer's period, and the dock manager now
    // decides. It may dock this frame away, so the method returns without touching a member.
    if (nIDEvent == kMoveCheckTimer)
    {
        CRAZPDockManager* pManager = GetDockManager();
        if (pManager != NULL)
            pManager->OnMoveMiniFrame(this);
        return;
    }
    // A derived frame's roll check may close it.
    CRAZPSenderGuard guard(this);
    if (nIDEvent == kRollUpTimer && !RAZPNotify(guard, [&] { OnCheckRollState(); }))
        return;
    Default();
}

// Ends either a press on a caption button or a move. For a move the order is: apply the last
// point, end the capture, then try a tabbed document, then docking. Each of these may destroy the
// frame, so its handle is compared before it is used again.
void CRAZPMiniFrameWnd::OnLButtonUp(UINT, CPoint point)
{
    if (m_nPressedButton != 0 && !m_bCaptured)
    {
        // Both facts are copied first because StopCaptionButtonsTracking resets the codes. A
        // button acts just when the cursor is still on it at the release, so sliding off cancels
        // the click.
        const UINT nPressed = m_nPressedButton;
        const BOOL bStillHighlighted = m_nHighlightedButton == nPressed;
        {
            // The redraw's handlers may close this frame.
            CRAZPSenderGuard guard(this);
            if (!RAZPNotify(guard, [&] { StopCaptionButtonsTracking(); }))
                return;
        }
        if (bStillHighlighted)
        {
            if (nPressed == RAZP_HT_PIN)
            {
                m_bPinned = !m_bPinned;
                CRAZPSenderGuard guard(this);
                if (!RAZPSendNotice(guard, this, WM_NCPAINT, 0, 0))
                    return;
            }
            else if (nPressed == RAZP_HT_FRAME_CLOSE)
            {
                // The frame's hook may close this frame itself.
                CRAZPSenderGuard guard(this);
                BOOL bClose = FALSE;
                if (RAZPNotify(guard, [&] { bClose = CanBeClosed(); }) && bClose)
                    HideFrame();
                // The default handling is left out, since the frame may no longer exist.
                return;
            }
            else if (g_pToolbarCustomizeWnd == 0)
            {
                CRAZPSenderGuard guard(this);
                if (!RAZPNotify(guard, [&] { OnMenuCaptionButton(nPressed); }))
                    return;
            }
        }
        Default();
        return;
    }

    // Copied before EndCapture, which clears the member.
    const BOOL bActivate = m_bActivateOnRelease;
    if (!m_bCaptured)
    {
        m_bMoveStarted = FALSE;
        m_bActivateOnRelease = FALSE;
        Default();
        return;
    }
    // The release point counts as the last move: at a user's speed the
    // moves before it may have gone to the windows the cursor crossed
    // before this frame took the mouse. The frame lands and docks where the
    // button went up, wherever the mouse has gone since.
    CPoint ptCursor = point;
    ClientToScreen(&ptCursor);
    const CRAZPDragPoint dragPoint(ptCursor);
    HWND hwndThis = m_hWnd;
    if (ptCursor != m_dragFrameImpl.m_ptOrigin)
    {
        OnMouseMove(MK_LBUTTON, point);
        if (!RAZPIsPermanentWindow(hwndThis, this) || !m_bCaptured)
            return;
    }
    if (!m_bMoveStarted && IsWindowVisible())
    {
        // A click: the frame stays where it is and docks nowhere (a frame
        // floated hidden in the middle of a drag shows below).
        EndCapture();
        m_dragFrameImpl.Reset();
        Default();
        if (bActivate && RAZPIsPermanentWindow(hwndThis, this) && IsWindowVisible())
            SetActiveWindow();
        return;
    }
    m_bMoveStarted = FALSE;
    m_bActivateOnRelease = FALSE;
    // The capture and the hover timer end before docking starts, so that the hooks of the dock
    // find no move in progress and no timer fires into a finished drag.
    EndCapture();
    if (DropAsTabbedDocument())
        return;
    BOOL bDocked = FALSE;
    CRAZPBaseControlBar* pBar = DockHostedBar(bDocked);
    if (!RAZPIsPermanentWindow(hwndThis, this))
        return;
    // When the frame still floats its bar, DockHostedBar has returned the bar and nothing is left
    // to do but the activation; NULL means that no bar was handled, and the drag image is reset.
    if (bDocked)
        g_razpGlobalUtils.ForceAdjustLayout(GetDockManager());
    else if (pBar == NULL)
    {
        m_dragFrameImpl.Reset();
        (void)point;
        Default();
    }
    // The activation the caption press left out, for a frame that still
    // floats its bar (whether its bar takes the focus is for WM_SETFOCUS).
    if (bActivate && RAZPIsPermanentWindow(hwndThis, this) && IsWindowVisible())
        SetActiveWindow();
}

// Takes a release on the tab marker of the central group as a wish to turn the pane into a
// document tab. TRUE means the drop was used up here, also when the frame went with it; with FALSE
// the caller goes on to ordinary docking.
BOOL CRAZPMiniFrameWnd::DropAsTabbedDocument()
{
    CRAZPDockManager* pManager = GetDockManager();
    if (pManager == NULL || RAZPIsCtrlDown() || (GetDockingMode() & RAZP_DOCK_MODE_SMART) == 0)
        return FALSE;
    CRAZPSmartDockingManager* pSDManager = pManager->m_pSDManager;
    if (pSDManager == NULL || !pSDManager->IsCreated() || !pSDManager->IsStarted() ||
        pSDManager->GetHighlightedMarkerNo() != RAZP_SDM_CENTRAL_TAB)
        return FALSE;
    CRAZPMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CRAZPMDIFrameWnd, pManager->GetDockSiteFrameWnd());
    // A document tab needs a dock site that is an MDI frame showing its documents as tabs or
    // tabbed groups.
    if (pMDIFrame == NULL || (!pMDIFrame->AreMDITabs() && !pMDIFrame->IsMDITabbedGroup()))
        return FALSE;
    CPoint ptCursor;
    RAZPGetDragCursorPos(&ptCursor);
    CRAZPMiniFrameWnd* pOther = pManager->MiniFrameFromPoint(ptCursor, this, FALSE);
    // Over another floating frame or, as tested next, over a docking pane, the same marker means a
    // tab of that pane and not of the documents.
    if (pOther != NULL)
        return FALSE;
    CRAZPBaseControlBar* pSingle = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetSingleVisibleBar());
    if (pSingle != NULL &&
        DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pManager->ControlBarFromPoint(ptCursor, CRAZPDockManager::s_nDockSensitivity,
                                                                          TRUE, NULL, TRUE, pSingle)) != NULL)
        return FALSE;
    HWND hwndThis = m_hWnd;
    pSDManager->HideMarkerWindows();
    ConvertToTabbedDocument();
    if (!RAZPIsPermanentWindow(hwndThis, this))
        return TRUE;
    m_dragFrameImpl.Reset();
    pSDManager->Stop();
    return TRUE;
}

// Carries out the dock at the end of a drag. The immediate mode without smart docking uses
// m_nDockMethod and the target noted by DockFloatingBars; standard and smart docking go by the
// cursor. NULL means that no bar was handled or that the bar is gone; bDocked tells the two
// results of a returned bar apart.
CRAZPBaseControlBar* CRAZPMiniFrameWnd::DockHostedBar(BOOL& bDocked)
{
    bDocked = FALSE;
    CRAZPDockManager* pManager = GetDockManager();
    if (pManager == NULL)
        return NULL;
    const DWORD dwMode = GetDockingMode();
    CRAZPControlBar* pBar = GetHostedControlBar();
    CRAZPSmartDockingManager* pSDManager = pManager->m_pSDManager;
    const BOOL bSmartStarted = (dwMode & RAZP_DOCK_MODE_SMART) && pSDManager != NULL && pSDManager->IsStarted();
    if ((dwMode & RAZP_DOCK_MODE_IMMEDIATE) && !bSmartStarted)
    {
        // Method 1 docks a docking pane at the mouse position; a frame
        // hosting another bar stays floating.
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar);
        CRAZPBaseControlBar* pDockTarget = (CRAZPBaseControlBar*)RAZPLiveWindowOfClass(
            m_hDockTargetPane, RUNTIME_CLASS(CRAZPBaseControlBar));
        CRAZPDockingControlBar* pTargetPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pDockTarget);
        if (m_nDockMethod == 2 && pPane != NULL && pTargetPane != NULL)
        {
            // Onto the target as a tab.
            bDocked = TRUE;
            // Stopped before the attach, because after it this frame may be gone.
            if (pSDManager != NULL)
                pSDManager->Stop();
            return pPane->AttachToTabbedBar(pTargetPane, RAZP_DM_MOUSE, TRUE, NULL);
        }
        // Docking runs the hooks of a derived pane, which may destroy it (and
        // with it this emptied frame).
        const HWND hwndThis = m_hWnd;
        CRAZPSenderGuard guardBar(pBar);
        if (m_nDockMethod == 1 && pPane != NULL)
            bDocked = pBar->DockByMouse(pDockTarget);
        if (pSDManager != NULL)
            pSDManager->Stop();
        // The method number is cleared just when this frame still exists; the comparison by handle
        // does not read the object.
        if (CWnd::FromHandlePermanent(hwndThis) == this)
            m_nDockMethod = 0;
        if (!guardBar.Lived())
            return NULL;
        return pPane != NULL ? pBar : NULL;
    }
    if (dwMode & (RAZP_DOCK_MODE_STANDARD | RAZP_DOCK_MODE_SMART))
    {
        // Copied before EndDrawDragFrame, which may clear it; a frame that stays afloat takes this
        // rectangle at the end.
        const CRect rectSaved = m_dragFrameImpl.m_rectDrag;
        CWnd* pParent = CWnd::FromHandlePermanent(m_hParentFrame);
        const HWND hwndThis = m_hWnd;
        // A drop that docks goes from the old layout to the new in one step:
        // the preview and this frame leave the screen before anything moves,
        // and what they covered is painted once, with the new layout (a pane
        // that does not dock shows its frame again below).
        const BOOL bDrop =
            bSmartStarted && DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar) != NULL && CanDockOnMove();
        if (bDrop)
            pSDManager->HideMarkerWindows();
        m_dragFrameImpl.m_bDropping = bDrop;
        m_dragFrameImpl.EndDrawDragFrame(TRUE);
        m_dragFrameImpl.m_bDropping = FALSE;
        if (bDrop && IsWindowVisible())
            SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        // The dock may destroy the bar (a tabbed group whose tabs join
        // another tabbed bar) and this frame, once its bar has left.
        CRAZPSenderGuard guardBar(pBar);
        // A hosted docking pane docks itself where the button was released
        // (with smart docking, where the highlighted marker says); the
        // markers go afterwards.
        if (DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar) != NULL)
        {
            // The layout is held back during the dock so that the panes are not arranged in
            // between states. The former value is put back, not FALSE, since the caller may have
            // disabled the layout itself.
            const BOOL bOldDisabled = CRAZPDockManager::s_bLayoutDisabled;
            CRAZPDockManager::s_bLayoutDisabled = TRUE;
            DockHostedPaneAtCursor(bDocked);
            CRAZPDockManager::s_bLayoutDisabled = bOldDisabled;
            if (bDocked || !guardBar.Lived())
            {
                if (pSDManager != NULL)
                    pSDManager->Stop();
                // Without a bar to start from, the manager lays out the site as a whole; with one,
                // the layout begins at the bar.
                if (!guardBar.Lived())
                {
                    pManager->LayoutBars(NULL);
                    return NULL;
                }
                pBar->RecalcDockSiteLayout(NULL);
                return pBar;
            }
        }
        if (pSDManager != NULL)
            pSDManager->Stop();
        // The frame's layout may close it, and its manager with it.
        CRAZPSenderGuard guardSite(pParent);
        if (pParent != NULL && pParent->IsFrameWnd() &&
            !RAZPNotify(guardSite, [&] { ((CFrameWnd*)pParent)->RecalcLayout(TRUE); }))
            return NULL;
        pManager->LayoutBars(NULL);
        // A frame that went with the drop, or whose bar went elsewhere (a tab
        // of another bar), is left as it is.
        if (!guardBar.Lived())
            return NULL;
        if (pBar == NULL || !RAZPIsPermanentWindow(hwndThis, this) || pBar->GetParentMiniFrame(TRUE) != this)
            return pBar;
        // An outline drag has not moved the window so far, so the frame goes to the outline's last
        // rectangle now. SWP_NOCOPYBITS has the contents painted anew instead of copied.
        if (!rectSaved.IsRectEmpty())
            SetWindowPos(NULL, rectSaved.left, rectSaved.top, rectSaved.Width(), rectSaved.Height(),
                         SWP_NOZORDER | SWP_NOCOPYBITS);
        // A bar floated hidden at the start of the drag shows with its frame
        // (the bar's own style: no child of a hidden frame is visible).
        if (!IsWindowVisible() && (pBar->GetStyle() & WS_VISIBLE) != 0)
            ShowWindow(SW_SHOWNA);
        return pBar;
    }
    return NULL;
}

// Applies to docking panes, and just where CanDockOnMove finds a place. The result is the pane's
// answer if that is a docking pane too, and NULL otherwise; bDocked is the reliable sign of
// success.
CRAZPControlBar* CRAZPMiniFrameWnd::DockHostedPaneAtCursor(BOOL& bDocked)
{
    bDocked = FALSE;
    CRAZPControlBar* pBar = GetHostedControlBar();
    if (pBar == NULL || !pBar->IsKindOf(RUNTIME_CLASS(CRAZPDockingControlBar)) || !CanDockOnMove())
        return NULL;
    // In standard mode the pane may still be hidden from the start of the drag; it is shown before
    // it takes its dock place.
    if ((GetDockingMode() & RAZP_DOCK_MODE_STANDARD) != 0 && !pBar->IsWindowVisible())
        pBar->ShowWindow(SW_SHOWNA);
    // The dock's hooks may destroy the pane, which may be the answer.
    CRAZPSenderGuard guard(pBar);
    CRAZPControlBar* pResult = NULL;
    if (!RAZPNotify(guard, [&] { pResult = pBar->DockOnStandardDrag(bDocked); }))
        return NULL;
    return DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pResult) != NULL ? pResult : NULL;
}

// Called during a move with method 1 for a dock at the mouse and 2 for a tab on the target. TRUE
// means that nothing was tried: no method, a floating target, or a target that takes no tabs.
// FALSE means that the dock was run.
BOOL CRAZPMiniFrameWnd::DockFloatingBars(int nMethod, CRAZPBaseControlBar* pTargetPane, UINT_PTR)
{
    if (nMethod == 0)
        return TRUE;
    if (pTargetPane != NULL && pTargetPane->GetParentMiniFrame(TRUE) != NULL)
        return TRUE;
    if (nMethod == 2 && (pTargetPane == NULL || !pTargetPane->CanBeTabbed()))
        return TRUE;
    // Remembered before EndCapture clears it: a bar that was docked in the middle of a drag goes
    // on being dragged from its dock place.
    const BOOL bWasCaptured = m_bCaptured;
    if (m_bCaptured)
        EndCapture();
    m_nDockMethod = nMethod;
    m_hDockTargetPane = pTargetPane != NULL ? pTargetPane->GetSafeHwnd() : NULL;
    BOOL bDocked = FALSE;
    CRAZPBaseControlBar* pBar = DockHostedBar(bDocked);
    if (pBar != NULL)
    {
        pBar->RecalcDockSiteLayout(NULL);
        if (bWasCaptured && pBar->IsKindOf(RUNTIME_CLASS(CRAZPControlBar)))
            ((CRAZPControlBar*)pBar)->EnterDragMode(FALSE);
    }
    return FALSE;
}

void CRAZPMiniFrameWnd::OnCancelMode()
{
    // The cancel may dock the bar back and destroy the frame, so the default handling runs just
    // when the handle still belongs to this object.
    HWND hwndThis = m_hWnd;
    CancelMove();
    if (RAZPIsPermanentWindow(hwndThis, this))
        Default();
}

// Puts back what a running move has changed; without a move it just ends the tracking of the
// caption buttons. A hidden frame in standard mode was floated by the drag itself, so its bar is
// sent back to its recent dock place.
void CRAZPMiniFrameWnd::CancelMove()
{
    const HWND hwndThis = m_hWnd;
    StopCaptionButtonsTracking();
    if (!RAZPIsPermanentWindow(hwndThis, this) || !m_bCaptured)
        return;
    if (GetDockingMode() & RAZP_DOCK_MODE_STANDARD)
    {
        m_dragFrameImpl.EndDrawDragFrame(TRUE);
        CRAZPControlBar* pBar = GetHostedControlBar();
        if (!IsWindowVisible() && pBar != NULL && ::IsChild(m_hWnd, pBar->GetSafeHwnd()))
        {
            // The capture is released and the states cleared below whether
            // or not the bar docks back; a bar that stays shows its frame.
            // The dock's hooks may destroy the bar or this frame.
            CRAZPSenderGuard guardBar(pBar);
            BOOL bDocked = FALSE;
            if (RAZPNotify(guardBar, [&] { bDocked = pBar->DockTo(pBar, NULL, RAZP_DM_DBL_CLICK); }))
            {
                if (bDocked)
                    RAZPNotify(guardBar, [&] { pBar->ShowControlBar(TRUE, FALSE, TRUE); });
                else if (RAZPIsPermanentWindow(hwndThis, this) && ::IsChild(m_hWnd, pBar->GetSafeHwnd()) &&
                         (pBar->GetStyle() & WS_VISIBLE) != 0)
                    ShowWindow(SW_SHOWNA);
            }
            if (!RAZPIsPermanentWindow(hwndThis, this))
                return;
        }
    }
    // Smart docking stops first, as taking the preview down may show this frame again, and
    // EndCapture then clears the states of the move.
    StopSmartDocking();
    EndCapture();
}

void CRAZPMiniFrameWnd::StopSmartDocking()
{
    CRAZPDockManager* pManager = GetDockManager();
    // All three conditions are needed before m_pSDManager is used without a test of its own.
    if ((GetDockingMode() & RAZP_DOCK_MODE_SMART) && pManager != NULL && pManager->IsSmartDockingStarted())
    {
        // A preview tab leaves the target's strip, and the frame it hid
        // shows again.
        m_dragFrameImpl.EndDrawDragFrame(TRUE);
        pManager->m_pSDManager->Stop();
    }
}

// The Escape key arrives here through the keyboard hook. Other keys, and Escape without a running
// move, get the default handling.
void CRAZPMiniFrameWnd::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar != VK_ESCAPE || !m_bCaptured)
    {
        Default();
        return;
    }
    if (GetDockingMode() & RAZP_DOCK_MODE_STANDARD)
    {
        HWND hwndThis = m_hWnd;
        CancelMove();
        if (RAZPIsPermanentWindow(hwndThis, this))
            Default();
        return;
    }
    // Escape ends the move like a cancel: capture, captured and moving states
    // are all cleared, the markers go, and the bar returns to its recent dock
    // place. A pane torn off a tabbed bar that floated before the press
    // stays floating where it was then: the tear-off was a move of its own.
    HWND hwndThis = m_hWnd;
    StopSmartDocking();
    EndCapture();
    CRAZPControlBar* pBar = GetHostedControlBar();
    // The frame goes back by position alone, since a move does not change its size.
    if (m_bPressedFloating && pBar != NULL && pBar->GetRecentDockInfo().GetRecentTabContainer(TRUE) != NULL)
    {
        SetWindowPos(NULL, m_rectBeforePress.left, m_rectBeforePress.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Default();
        return;
    }
    if (pBar != NULL && (pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0)
    {
        // Taken from the bar, whose record was filled at the press, and kept in the frame as its
        // last floating place.
        m_rectLastFloating = pBar->GetRecentDockInfo().m_rectLastFloating;
        // Back to the pixel where the drag took it from.
        BOOL bDocked = FALSE;
        CRAZPSenderGuard guard(this);
        BOOL bLived = TRUE;
        {
            const CRAZPBarContainer::CExactRecentExtent exact;
            bLived = RAZPNotify(guard, [&] { bDocked = pBar->DockTo(pBar, NULL, RAZP_DM_DBL_CLICK); });
        }
        // After a dock that failed or ended the frame, the method returns without the default
        // handling.
        if (!bLived || !bDocked)
            return;
    }
    if (RAZPIsPermanentWindow(hwndThis, this))
        Default();
}

// A double click beside the buttons docks the bar back; on a button it counts as a second press.
void CRAZPMiniFrameWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CPoint pt = point;
    ClientToScreen(&pt);
    if (ButtonFromPoint(pt) == NULL)
    {
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { DockToRecentSide(); }))
            return;
    }
    else if (PressCaptionButtonAgain(nFlags, pt))
        return;
    Default();
}

void CRAZPMiniFrameWnd::OnNcLButtonDblClk(UINT, CPoint point)
{
    // The first click's release let the mouse go: the second press of a
    // double click on a caption button comes to the non-client area.
    if (!PressCaptionButtonAgain(MK_LBUTTON, point))
        Default();
}

// Repeats the press for the second click of a double click. TRUE means that the click was used or
// that the frame is gone; FALSE leaves it to the default handling, as for a point without a button
// or on a disabled one.
BOOL CRAZPMiniFrameWnd::PressCaptionButtonAgain(UINT nFlags, CPoint ptScreen)
{
    if (ButtonFromPoint(ptScreen) == NULL)
        return FALSE;
    // A derived frame's tracking may close it: the click is taken then.
    CRAZPSenderGuard guard(this);
    // The release of the first click cleared the highlight, and OnLButtonDown goes by the
    // highlight, so the point is tracked again first.
    if (!RAZPNotify(guard, [&] { OnTrackCaptionButtons(ptScreen); }))
        return TRUE;
    if (m_nHighlightedButton == 0)
        return FALSE;
    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);
    OnLButtonDown(nFlags, ptClient);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Archive record and tear-off
// ---------------------------------------------------------------------------

void CRAZPMiniFrameWnd::Serialize(CArchive& ar)
{
    // The fields are written and read in the same order: style, rectangle, visibility, bar ID,
    // button mask, pinned state. The rectangle goes as the raw bytes of a RECT.
    if (ar.IsStoring())
    {
        CRect rect;
        GetWindowRect(rect);
        // A rolled-up frame is saved at its open height, because the record holds no rolled-up
        // state and the frame comes back open.
        if (m_bRolledUp)
            rect.bottom = rect.top + m_nHeightBeforeRollUp;
        CWnd* pBar = GetControlBar();
        ar << (DWORD)GetStyle();
        ar.Write(&rect, sizeof(RECT));
        ar << (int)IsWindowVisible();
        // An ID of 0 stands for an empty frame, and RestoreBarsAfterLoad destroys such a frame.
        ar << (int)(pBar != NULL ? pBar->GetDlgCtrlID() : 0);
        ar << m_dwCaptionButtons;
        ar << (int)m_bPinned;
        return;
    }
    DWORD dwStyle = 0;
    ar >> dwStyle;
    RECT rc;
    // A short read means that the archive ends inside the record; the exception keeps a
    // half-filled rectangle from being used.
    if (ar.Read(&rc, sizeof(RECT)) != sizeof(RECT))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    int nVisible = 0, nID = 0, nPinned = 0;
    ar >> nVisible;
    ar >> nID;
    ar >> m_dwCaptionButtons;
    ar >> nPinned;
    // Just the ID is kept here; RestoreBarsAfterLoad later finds the bar by it and sets the
    // buttons from the mask that was read.
    m_nRestoredEmbeddedBarID = (UINT)nID;
    m_bPinned = nPinned != 0;

    // A stored style never makes the frame a child, disabled, minimized or
    // maximized; an empty or inverted rectangle is replaced by the default one.
    dwStyle &= ~(WS_CHILD | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
    CRect rect(rc);
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        rect = m_rectLastFloating;
    // No larger than the screen, then moved into it.
    const int cxMax = std::max(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CXSCREEN));
    const int cyMax = std::max(::GetSystemMetrics(SM_CYVIRTUALSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    // The difference is taken in 64 bits because stored coordinates may be far apart: from
    // -2000000000 to 2000000000 is 4000000000, which does not fit into 32 bits.
    if ((LONGLONG)rect.right - rect.left > cxMax)
        rect.right = rect.left + cxMax;
    if ((LONGLONG)rect.bottom - rect.top > cyMax)
        rect.bottom = rect.top + cyMax;
    g_razpGlobalUtils.AdjustRectToWorkArea(rect, NULL);
    CFrameWnd* pFrame = s_pLoadParentFrame;
    // A failed Create has already deleted this object, so the exception is thrown without using a
    // member.
    if (!Create(_T(""), dwStyle, rect, pFrame, NULL))
        AfxThrowArchiveException(CArchiveException::none);
    m_hParentFrame = pFrame->GetSafeHwnd();
}

// Second half of a load: finds the bar named in the record and moves it into this frame. A frame
// whose bar is missing or may not float is destroyed.
void CRAZPMiniFrameWnd::RestoreBarsAfterLoad(CRAZPDockManager* pDockManager)
{
    CRAZPControlBar* pBar = NULL;
    if (m_nRestoredEmbeddedBarID != 0 && pDockManager != NULL)
        pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pDockManager->FindBarByID(m_nRestoredEmbeddedBarID, TRUE));
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || !pBar->CanFloat())
    {
        DestroyWindow();
        return;
    }
    CWnd* pFrame = CWnd::FromHandle(m_hParentFrame);
    CRAZPBaseTabbedBar::LeaveTabbedBar(pBar, pFrame);
    // The bar's hooks may destroy it, or this frame: the load leaves both then.
    CRAZPSenderGuard guard(this);
    guard.Watch(pBar);
    CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar);
    if (pPane != NULL && pPane->IsAutoHideMode() &&
        !RAZPNotify(guard, [&] { pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE); }))
        return;
    // The bar goes by way of floating: if it is docked it is floated first, which gives it some
    // mini frame, and then it leaves that frame for this one. If it already floats here, nothing
    // remains to be done.
    CRAZPMiniFrameWnd* pOldFrame = pBar->GetParentMiniFrame(TRUE);
    if (pOldFrame == NULL)
    {
        CRect rectBar;
        pBar->GetWindowRect(rectBar);
        if (!RAZPNotify(guard, [&] { pBar->FloatControlBar(rectBar, RAZP_DM_SHOW, FALSE); }))
            return;
        pOldFrame = pBar->GetParentMiniFrame(TRUE);
    }
    if (pOldFrame == this)
        return;
    // With both flags FALSE the old frame posts itself the check for emptiness and destroys itself
    // later, when the bar has settled here.
    if (pOldFrame != NULL && !RAZPNotify(guard, [&] { pOldFrame->RemoveControlBar(pBar, FALSE, FALSE); }))
        return;
    pBar->SetParent(this);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_FLOATING);
    AddControlBar(pBar);
    pBar->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    // A bar that sizes itself (a toolbar wraps its buttons to the saved
    // frame's height) takes that size; the others fill the client area.
    CRect rectClient;
    GetClientRect(rectClient);
    CSize size = pBar->CalcBarSize(rectClient.Height(), TRUE);
    if (size.cx <= 0 || size.cy <= 0)
        size = rectClient.Size();
    pBar->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->AdjustLayout();
    SizeToBar();
    // The frame was created empty, with the toolbar border. Now that the bar is in,
    // SWP_FRAMECHANGED makes OnNcCalcSize run again with the border that belongs to this bar.
    SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // A visibility loaded with the bar's own state goes before that of the frame, which comes from
    // the saved window style.
    const BOOL bVisible = pBar->WasStateLoaded() ? pBar->GetRecentVisibleState() : (GetStyle() & WS_VISIBLE) != 0;
    // The saved mask replaces the buttons that AddControlBar chose for the bar.
    if (!RAZPNotify(guard, [&] { pBar->ShowControlBar(bVisible, FALSE, FALSE); }) ||
        !RAZPNotify(guard, [&] { SetCaptionButtons(m_dwCaptionButtons); }))
        return;
    RecalcLayout();
}

CRAZPMiniFrameWnd* CRAZPMiniFrameWnd::ReadFromArchive(CArchive& ar)
{
    // A frame of its own each time: a reference to one read before is refused.
    return static_cast<CRAZPMiniFrameWnd*>(RAZPReadOwnedObject(ar, RUNTIME_CLASS(CRAZPMiniFrameWnd)));
}

// Notes where a bar is before a drag, for PutBack. Without a bar or a window the flags stay FALSE.
// A bar in a mini frame counts as floating, and its docked state is not asked for then.
CRAZPBarPlace::CRAZPBarPlace(CRAZPBaseControlBar* pBar)
    : m_bDocked(FALSE), m_bFloating(FALSE), m_bVisible(FALSE), m_rectFrame(0, 0, 0, 0),
      m_rectRecentFloat(0, 0, 0, 0), m_bFloatRectKnown(FALSE)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    m_bVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
    if (pMiniFrame != NULL)
    {
        m_bFloating = TRUE;
        pMiniFrame->GetWindowRect(m_rectFrame);
    }
    else
        m_bDocked = pBar->IsDocked();
    if (CRAZPControlBar* pControlBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pBar))
    {
        m_rectRecentFloat = pControlBar->GetRecentDockInfo().m_rectLastFloating;
        m_bFloatRectKnown = pControlBar->GetRecentDockInfo().m_bFloatRectKnown;
    }
}

// Returns the bar to the noted place and visibility. A bar that floated and still floats gets its
// old frame rectangle; one that was docked and floats now is docked again. FALSE means that there
// was no bar or that it was destroyed on the way.
BOOL CRAZPBarPlace::PutBack(CRAZPBaseControlBar* pBar) const
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return FALSE;
    CRAZPSenderGuard guard(pBar);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame(TRUE);
    if (m_bFloating && pMiniFrame != NULL)
        pMiniFrame->SetWindowPos(NULL, m_rectFrame.left, m_rectFrame.top, m_rectFrame.Width(), m_rectFrame.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    else if (m_bDocked && pMiniFrame != NULL)
    {
        // Back to its dock place as a double click on its caption takes it.
        BOOL bDocked = FALSE;
        if (!RAZPNotify(guard, [&] { bDocked = pMiniFrame->DockToRecentSide(); }))
            return FALSE;
        // The floating place it had before the drag is its place again.
        CRAZPControlBar* pControlBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pBar);
        if (bDocked && pControlBar != NULL)
        {
            // DockToRecentSide has just recorded the place to which the drag had brought the
            // frame; the values from before the drag overwrite it.
            pControlBar->GetRecentDockInfo().m_rectLastFloating = m_rectRecentFloat;
            pControlBar->GetRecentDockInfo().m_bFloatRectKnown = m_bFloatRectKnown;
        }
    }
    // A bar that was visible stays as it is now, and one that is already hidden needs no step;
    // what is left is a bar that was hidden before and shows now.
    if (m_bVisible || (pBar->GetStyle() & WS_VISIBLE) == 0)
        return TRUE;
    return RAZPNotify(guard, [&] { pBar->ShowControlBar(FALSE, FALSE, FALSE); });
}

// Runs a message loop of its own while a menu torn off as a bar follows the mouse. TRUE means that
// the bar was dropped and stays; FALSE that the drag did not start or was cancelled, in which case
// the bar goes back to its former place or is deleted.
BOOL CRAZPMiniFrameWnd::TearOffDragLoop(CRAZPPopupMenu* pMenu, const CRAZPBarPlace* pPlaceBefore)
{
    // Where the hand left the popup's caption band: the point of the move
    // that tore the menu off, which is being handled now.
    const DWORD dwGrabPos = ::GetMessagePos();
    const CPoint ptGrab((short)LOWORD(dwGrabPos), (short)HIWORD(dwGrabPos));
    HWND hwndMenu = pMenu != NULL ? pMenu->GetSafeHwnd() : NULL;
    // The button pressed on the popup stays down through the drag, and the
    // popup, the pressed window, keeps its moves and its release for the bar
    // that holds the capture, wherever the hand takes them. It goes out of
    // sight by an empty region: hidden, it would let them go to the window
    // under the cursor, and nowhere where no window of the program lies.
    const BOOL bHeld = RAZPIsPrimaryButtonDown();
    BOOL bEmptied = FALSE;
    if (hwndMenu != NULL && bHeld)
    {
        HRGN hrgnEmpty = ::CreateRectRgn(0, 0, 0, 0);
        // After a success the system owns the region, so it is deleted here just when the call
        // failed.
        bEmptied = hrgnEmpty != NULL && ::SetWindowRgn(hwndMenu, hrgnEmpty, TRUE);
        if (!bEmptied && hrgnEmpty != NULL)
            ::DeleteObject(hrgnEmpty);
    }
    if (hwndMenu != NULL)
    {
        if (!bEmptied)
            pMenu->ShowWindow(SW_HIDE);
        CRAZPToolbarMenuButton* pParentBtn = pMenu->GetParentButton();
        if (pParentBtn != NULL && pParentBtn->m_pParentBar != NULL &&
            pParentBtn->m_pParentBar->GetSafeHwnd() != NULL)
        {
            // The button that opened the menu is repainted with a margin of 4 pixels, since it no
            // longer has a menu hanging from it.
            CRect rect = pParentBtn->m_rect;
            rect.InflateRect(4, 4);
            pParentBtn->m_pParentBar->InvalidateRect(rect);
            pParentBtn->m_pParentBar->UpdateWindow();
        }
    }
    CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, GetControlBar());
    if (pBar == NULL)
        return FALSE;
    MSG msg;
    // Pending paints are worked off first, so that the screen is up to date before the frame
    // starts to move over it.
    while (::PeekMessage(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessage(&msg);
    // Another window already has the mouse, so the drag cannot be run.
    if (::GetCapture() != NULL)
        return FALSE;

    HWND hwndBar = pBar->GetSafeHwnd();
    // The loop below runs while the bar holds the capture; losing it for whatever reason ends the
    // drag as cancelled.
    pBar->SetCapture();
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // The point of the frame that stays under the cursor: the middle of its width, 5 pixels from
    // the top. For a frame 200 wide and a cursor at (500, 300), the frame goes to (400, 295).
    const CPoint ptHot(rectWnd.Width() / 2, 5);
    // The frame follows the hand by the points of its moves.
    auto moveFrameTo = [&](CPoint pt) {
        SetWindowPos(NULL, pt.x - ptHot.x, pt.y - ptHot.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // The frame comes under the held cursor: the cursor put on the frame
    // would end the pressed window's hold on the moves as well.
    if (bHeld)
        moveFrameTo(ptGrab);
    else
        ::SetCursorPos(rectWnd.left + ptHot.x, rectWnd.top + ptHot.y);

    // The release may have been read before this loop began: with the button
    // up and no input for a while, the bar stays where the mouse is.
    const DWORD kReleaseGoneMs = 1000;
    // GetAsyncKeyState reports the physical buttons, so with swapped buttons the primary one is
    // the right one.
    const int nPrimaryButton = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // Time of the last sign of life from the hand. Mouse and key messages and a button still held
    // renew it; the difference is taken with unsigned numbers and stays right when the tick count
    // wraps.
    DWORD dwLastInput = ::GetTickCount();
    BOOL bSuccess = FALSE;
    BOOL bDone = FALSE;
    while (!bDone && ::GetCapture() == hwndBar)
    {
        if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            // present state: no message came for a while; the button as it is now tells a lost release
            if ((::GetAsyncKeyState(nPrimaryButton) & 0x8000) != 0)
                dwLastInput = ::GetTickCount();
            else if (::GetTickCount() - dwLastInput >= kReleaseGoneMs)
            {
                CPoint pt;
                ::GetCursorPos(&pt);  // present state: the release was lost, the bar stays where the mouse is
                moveFrameTo(pt);
                bSuccess = TRUE;
                break;
            }
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT);
            // The wait above ends at new input or after 50 milliseconds, so a lost release is
            // noticed even when no message comes at all.
            continue;
        }
        if (msg.message == WM_QUIT)
        {
            // The program is ending: the quit message is put back for the outer loop, and the drag
            // counts as cancelled.
            AfxPostQuitMessage((int)msg.wParam);
            break;
        }
        if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
            (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
            dwLastInput = ::GetTickCount();
        switch (msg.message)
        {
        case WM_MOUSEMOVE:
            // Uses the position stored in the message and not the present one, so the frame passes
            // through the points the hand went through.
            moveFrameTo(msg.pt);
            break;
        case WM_LBUTTONUP:
            // The bar lands where the button went up.
            moveFrameTo(msg.pt);
            bSuccess = TRUE;
            bDone = TRUE;
            break;
        // The other mouse button and the Escape key cancel the drag. These messages are not
        // dispatched, so no window reacts to them.
        case WM_RBUTTONDOWN:
            bDone = TRUE;
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                bDone = TRUE;
            break;
        default:
            ::DispatchMessage(&msg);
            break;
        }
    }
    // Still held after a drop or a cancel by key or button; when the capture was lost, it belongs
    // to someone else by now.
    if (::GetCapture() == hwndBar)
        ReleaseCapture();

    if (hwndMenu != NULL && ::IsWindow(hwndMenu))
    {
        // After a drop the menu is closed, and the focus returns to the program's main window.
        // After a cancel it comes back into sight, by removing the empty region or by showing the
        // hidden window.
        if (bSuccess)
        {
            CRAZPSenderGuard guard(this);
            if (!RAZPSendNotice(guard, hwndMenu, WM_CLOSE, 0, 0))
                return TRUE;
            CFrameWnd* pTop = RAZPGetTopLevelFrame(this);
            if (pTop != NULL)
                pTop->SetFocus();
        }
        else if (bEmptied)
            ::SetWindowRgn(hwndMenu, NULL, TRUE);
        else
            ::ShowWindow(hwndMenu, SW_SHOWNOACTIVATE);
    }
    if (bSuccess)
        return TRUE;

    // Cancelled: a bar the user had goes back to where it was, with its
    // buttons and its registration.
    if (pPlaceBefore != NULL)
    {
        if (RAZPIsPermanentWindow(hwndBar, pBar))
            pPlaceBefore->PutBack(pBar);  // last act: the tear-off is over either way
        return FALSE;
    }
    // The bar the tear-off made goes, and its frame no longer owns it. A bar
    // that deletes itself with its window is not deleted a second time.
    CRAZPFrameImpl* pImpl = RAZPFrameImplOf(RAZPGetTopLevelFrame(this));
    // The frame drops the bar from its list before the bar is destroyed, so that the list does not
    // keep a pointer to a deleted object.
    if (pImpl != NULL)
        pImpl->RemoveTearOffBar(pBar);
    // last act: the bar is deleted only while the live bar objects list it
    if (::IsWindow(hwndBar))
        pBar->DestroyWindow();
    if (CRAZPBaseControlBar::IsLiveBarObject(pBar))
        delete pBar;
    return FALSE;
}
