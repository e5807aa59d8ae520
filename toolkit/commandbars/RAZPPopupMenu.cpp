// The popup menu window: creation, filling, placement on the screen, painting,
// the chain of popups and its tracking, accessibility. Scrolling, animation
// and the shadow refresh are in RAZPPopupMenuScroll.cpp, tearing off in
// RAZPPopupMenuTearOff.cpp.
#include "RAZPPopupMenu.h"

#include <array>

#include <algorithm>
#include <vector>
using std::max;
using std::min;

#include "RAZPBaseRibbonElement.h"
#include "RAZPCmdUsageCount.h"
#include "RAZPDialog.h"
#include "RAZPDockingState.h"
#include "RAZPFrameList.h"
#include "RAZPFrameWnd.h"
#include "RAZPGlobalData.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPMenuBar.h"
#include "RAZPMenuHash.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPPropertyPage.h"
#include "RAZPShowAllButton.h"
#include "RAZPSound.h"
#include "RAZPTearOffManager.h"
#include "RAZPVisualManager.h"
#include "RAZPCommandManager.h"
#include "RAZPUserTool.h"
#include "RAZPUserToolsManager.h"

#ifndef WM_IDLEUPDATECMDUI
#define WM_IDLEUPDATECMDUI 0x0363
#endif
#ifndef WS_EX_LAYOUTRTL
// Headers that target systems before Windows 2000 do not define this style, so it is supplied
// here. The mirroring tests in this code (placement, shadow side, hit test) depend on the bit.
#define WS_EX_LAYOUTRTL 0x00400000L
#endif

// 0 opens popups at once, 1 starts from one column by one row, 2 starts at full width and one row
// high, and 3 fades. The value 999 is not a type of its own: GetAnimationType resolves it from the
// global data.
int g_nAnimationType = 0;
// Passed to SetTimer as the period, so it is in milliseconds and a larger value makes the
// animation slower.
int g_nAnimationSpeed = 15;
clock_t g_nLastAnimTime = 0;
// Read when a popup is constructed: with FALSE its m_iShadowSize becomes 0, and capture, painting
// and hit testing then leave the shadow out.
BOOL g_bMenuShadows = TRUE;
BOOL g_bShadowOutsideTopLevel = TRUE;

// The system gives the same number to everyone who registers the same string, so the exact
// spelling is what the two sides share. The numbers are known at run time, which is why the
// message map uses ON_REGISTERED_MESSAGE with these variables.
UINT RAZM_ACCHITTEST = ::RegisterWindowMessageA("RAZM_ACCHITTEST");
UINT RAZM_ACCGETSTATE = ::RegisterWindowMessageA("RAZM_ACCGETSTATE");
UINT RAZM_GETOBGECT = ::RegisterWindowMessageA("RAZM_GETOBGECT");

#include "RAZPMenuBar.h"

// Counts popup objects, not windows: Initialize raises it from both constructors and the
// destructor lowers it, so a popup whose window was never made is counted too.
int CRAZPPopupMenu::m_nLiveCount = 0;
BOOL CRAZPPopupMenu::m_bSavedRecentlyUsedMenus = FALSE;

// In pixels. CalcPopupSize adds it to the window height and uses it for the height of the caption
// rectangle, so the two stay in step.
static const int nTearOffCaptionHeight = 10;

IMPLEMENT_SERIAL(CRAZPPopupMenu, CMiniFrameWnd, 1)

BEGIN_MESSAGE_MAP(CRAZPPopupMenu, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_WM_DESTROY()
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SHOWWINDOW()
    ON_WM_SETCURSOR()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_ACTIVATEAPP()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
    ON_REGISTERED_MESSAGE(RAZM_ACCHITTEST, OnAccHitTest)
    ON_REGISTERED_MESSAGE(RAZM_ACCGETSTATE, OnAccGetState)
END_MESSAGE_MAP()

CRAZPPopupMenu::CRAZPPopupMenu() : m_pCaptionOwner(NULL)
{
    Initialize();
}

CRAZPPopupMenu::CRAZPPopupMenu(CWnd* pCaptionOwner, LPCTSTR lpszTitle)
    : m_pCaptionOwner(pCaptionOwner), m_strCaption(lpszTitle)
{
    Initialize();
}

// Use this instead of reading g_nAnimationType, which may hold 999. In that case the fade wins
// over the sliding animation: with bMenuFadeEffect set the answer is 3 whatever bMenuAnimation
// says, otherwise it is 2 or 0.
int CRAZPPopupMenu::GetAnimationType()
{
    if (g_nAnimationType == 999)
    {
        if (g_razpGlobalData.bMenuFadeEffect)
            return 3;
        return g_razpGlobalData.bMenuAnimation ? 2 : 0;
    }
    return g_nAnimationType;
}

// Shared by both constructors, so it must not touch m_pCaptionOwner or m_strCaption, which they
// have set already. The animation and shadow members depend on global settings as they are at this
// moment.
void CRAZPPopupMenu::Initialize()
{
    m_nLiveCount++;
    // This changes the global and not just this popup. It has to come before m_bAnimationIsDone is
    // worked out below, which asks GetAnimationType.
    if (g_razpGlobalData.bIsRemoteSession)
        g_nAnimationType = 0;

    m_bCloseParentOnDestroy = TRUE;
    m_pMessageWnd = NULL;
    m_hwndMessageWnd = NULL;
    m_rectUnderSkipped.SetRectEmpty();
    m_pParentBtn = NULL;
    m_DropDirection = DROP_DIRECTION_NONE;
    m_hMenu = NULL;
    m_ptLocation = CPoint(0, 0);
    m_ptLocationInitial = CPoint(0, 0);
    m_FinalSize = CSize(0, 0);
    m_nMenuBarHeight = 0;
    m_bAutoDestroy = TRUE;
    m_bTrackMode = FALSE;
    m_bRightAlign = FALSE;
    m_bShown = FALSE;
    m_bClosing = FALSE;
    m_iMaxWidth = -1;
    m_iLogoWidth = 0;
    m_nLogoLocation = MENU_LOGO_LEFT;
    m_AnimSize = CSize(0, 0);
    m_bGrowRight = TRUE;
    m_bGrowDown = TRUE;
    m_bAnimationIsDone = GetAnimationType() == 0;
    m_bScrollable = FALSE;
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    m_iScrollMode = 0;
    m_iScrollBtnHeight = 0;  // the glyph height + 2 borders, set when the window is made
    m_bShowScrollBar = FALSE;
    // -1 means no limit. CalcPopupSize compares the height with any other value and makes the
    // popup scrollable when it is exceeded.
    m_nMaxHeight = -1;
    m_iFadePercent = 0;
    m_cFadeSrcBits = m_cFadeDstBits = m_cFadeTmpBits = NULL;
    // Zero stands for "no shadow" throughout. That is the result with shadows turned off, in
    // customize mode, or on a display of 8 bits per pixel or less; otherwise the visual manager
    // gives the width of the strip.
    m_iShadowSize = (g_bMenuShadows && !CRAZPToolBar::IsCustomizeMode() &&
                     g_razpGlobalData.nBitsPerPixel > 8)
                        ? CRAZPVisualManager::GetInstance()->m_nPopupShadowSize
                        : 0;
    m_bTearOffTracking = FALSE;
    m_bIsTearOffCaptionActive = FALSE;
    m_rectTearOffCaption.SetRectEmpty();
    m_bShowAllCommands = FALSE;
    m_nQuickCustomizeType = 2;
    m_pMenuHandle = NULL;
    m_pAccessible = NULL;
    m_bEscClose = FALSE;
    m_pParentRibbonElement = NULL;
    // These three decide when the object may be deleted: the depth counts message handlers still
    // on the stack, the pending flag records that the window has gone, and the creating flag holds
    // the deletion back while Create still uses the object.
    m_nHandlerDepth = 0;
    m_bDeletePending = FALSE;
    m_bCreating = FALSE;
    m_sizeLaidOut = CSize(-1, -1);

    // Fading needs more than 8 bits per pixel. The global is set to 0, which also replaces a 999,
    // and the done flag is set again because it was worked out above while the type was still 3.
    if (GetAnimationType() == 3 && g_razpGlobalData.nBitsPerPixel <= 8)
    {
        g_nAnimationType = 0;
        m_bAnimationIsDone = TRUE;
    }
}

CRAZPPopupMenu::~CRAZPPopupMenu()
{
    m_nLiveCount--;
    // Whoever made this popup the active one (a frame, a dialog, the ribbon
    // element it was reopened over), it is not any more.
    if (g_pActivePopupMenu == this)
        g_pActivePopupMenu = NULL;
    // A popup that never got its window gives the switch back here.
    RestoreRecentlyUsedMenus();
    // PostNcDestroy clears this pointer when a window goes away, so it is still set here for a
    // popup that had no window. The element must drop its pointer before the object is freed.
    if (m_pParentRibbonElement != NULL)
        m_pParentRibbonElement->SetDroppedDown(NULL);
    // The popup owns the menu handle while m_bAutoDestroy is set. The IsMenu test covers a handle
    // that somebody else has destroyed in the meantime. DestroyMenu takes the attached submenus
    // with it.
    if (m_bAutoDestroy && m_hMenu != NULL && ::IsMenu(m_hMenu))
        ::DestroyMenu(m_hMenu);
    // The CMenu destructor destroys the handle it still holds, so the accessibility copy needs no
    // separate call here. Deleting NULL is harmless.
    delete m_pMenuHandle;
}

// ---------------------------------------------------------------------------
// Lifetime
// ---------------------------------------------------------------------------

LRESULT CRAZPPopupMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every message passes through this pair, nested ones included. A popup closed from inside its
    // own click handler therefore stays in memory until that handler has returned.
    EnterHandler();
    LRESULT lResult = CMiniFrameWnd::WindowProc(message, wParam, lParam);
    LeaveHandler();  // may delete this
    // The result is a local copy because the object may be gone by now; no member may be read
    // after LeaveHandler.
    return lResult;
}

// Example: a click handler (depth 1) destroys the window, whose WM_NCDESTROY runs at depth 2 and
// sets m_bDeletePending. Leaving that message brings the depth to 1 and nothing happens; leaving
// the click brings it to 0 and the object is deleted.
void CRAZPPopupMenu::LeaveHandler()
{
    if (--m_nHandlerDepth == 0 && m_bDeletePending && !m_bCreating)
        delete this;
}

// Undoes the links from outside first and settles the deletion last. It does not call the base
// class, whose version deletes a frame object at once, even with handlers of it still on the
// stack.
void CRAZPPopupMenu::PostNcDestroy()
{
    // Clearing the member as well keeps the destructor from telling the element a second time,
    // when the element may already have another popup or be gone.
    if (m_pParentRibbonElement != NULL)
    {
        m_pParentRibbonElement->SetDroppedDown(NULL);
        m_pParentRibbonElement = NULL;
    }
    // The button may point to a different popup by now, and that link must stay, so the button is
    // touched only if it still names this one.
    if (m_pParentBtn != NULL && m_pParentBtn->m_pPopupMenu == this)
    {
        // The button's pointer is cleared before OnCancelMode, so whatever runs from there finds
        // the button without a popup instead of one that is being destroyed.
        CRAZPToolbarMenuButton* pParentBtn = m_pParentBtn;
        pParentBtn->m_pPopupMenu = NULL;
        // last act: a popup is deleted only below or as its last handler returns, never by a hook
        pParentBtn->OnCancelMode();
    }

    // Deleted once no handler of this popup or its bar runs any more, and
    // never before Create has returned.
    if (m_nHandlerDepth > 0 || m_bCreating)
        m_bDeletePending = TRUE;
    else
        delete this;
}

// ---------------------------------------------------------------------------
// Creation and filling
// ---------------------------------------------------------------------------

BOOL CRAZPPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked,
                            BOOL bOwnMessage)
{
    // Create settles everything OnCreate reads (location, animation, track mode, message window),
    // then makes an empty window, whose WM_CREATE builds, fills and sizes the popup. After that
    // come right alignment, the start of the animation, the capture of the screen and finally
    // showing. On FALSE the caller must not use the pointer again.
    RAZPPlayMenuSound(2);

    // Registered at the first popup and kept for the later ones. CS_SAVEBITS lets the system keep
    // the screen area the popup covers and restore it on closing, which saves repainting the
    // windows below.
    static CString s_strClassName;
    if (s_strClassName.IsEmpty())
        s_strClassName = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(NULL, IDC_ARROW),
                                             (HBRUSH)(COLOR_BTNFACE + 1), NULL);
    // From here on the destructor answers for hMenu while m_bAutoDestroy is set, so the handle is
    // also destroyed when the creation fails and the object is deleted.
    m_hMenu = hMenu;

    // The pair (-1, -1) means "no place given". With a parent whose client area starts at (100,
    // 200) on the screen the popup goes to (105, 205). A lone -1 in one coordinate is taken as a
    // real position.
    if (x == -1 && y == -1)
    {
        if (pWndParent != NULL && pWndParent->GetSafeHwnd() != NULL)
        {
            CRect rectParent;
            pWndParent->GetClientRect(rectParent);
            pWndParent->ClientToScreen(rectParent);
            m_ptLocation = rectParent.TopLeft() + CPoint(5, 5);
        }
        else
            m_ptLocation = CPoint(0, 0);
    }
    else
        m_ptLocation = CPoint(x, y);
    m_ptLocationInitial = m_ptLocation;

    // Worked out again because the constructor did not take customize mode into account.
    // m_bAnimationIsDone must be right before CreateEx, since OnCreate chooses the bar's style by
    // it.
    const int nAnimationType = GetAnimationType();
    const BOOL bAnimate = nAnimationType != 0 && !CRAZPToolBar::IsCustomizeMode();
    m_bAnimationIsDone = !bAnimate;

    // A submenu takes the track mode of the popup it hangs from. This too has to precede CreateEx,
    // as OnCreate passes the value on to the bar.
    CRAZPPopupMenu* pParentPopup = GetParentPopupMenu();
    if (pParentPopup != NULL)
        m_bTrackMode = pParentPopup->m_bTrackMode;
    // With bOwnMessage the parent window receives the commands. Otherwise a submenu shares the
    // message window of its parent popup, so the whole chain reports to one place; without a
    // parent popup the member stays as it was.
    if (bOwnMessage)
        SetMessageWnd(pWndParent);
    else if (pParentPopup != NULL)
        SetMessageWnd(pParentPopup->GetMessageWnd());

    DWORD dwExStyle = 0;
    if (pWndParent != NULL && pWndParent->GetSafeHwnd() != NULL)
        dwExStyle |= (pWndParent->GetExStyle() & WS_EX_LAYOUTRTL);
    DWORD dwStyle = WS_POPUP;
    if (m_pCaptionOwner != NULL)
        dwStyle |= WS_CAPTION | WS_SYSMENU;

    // The owner is the parent's own owner, or failing that the parent's parent, and pWndParent
    // itself only when it has neither. The popup's lifetime and stacking order thus follow that
    // window and not the bar or control it was opened from.
    CWnd* pWndOwner = pWndParent;
    if (pWndParent != NULL && pWndParent->GetSafeHwnd() != NULL)
    {
        HWND hwndOwner = ::GetWindow(pWndParent->m_hWnd, GW_OWNER);
        if (hwndOwner == NULL)
            hwndOwner = ::GetParent(pWndParent->m_hWnd);
        if (hwndOwner != NULL)
            pWndOwner = CWnd::FromHandle(hwndOwner);
    }

    // While this is set, PostNcDestroy and LeaveHandler only mark the object, so it is still there
    // when CreateEx returns after a failure. OnCreate also reads the flag to tell whether the
    // location has been set by Create. The window starts with size zero and RecalcLayout gives it
    // its real size.
    m_bCreating = TRUE;
    const BOOL bCreated = CMiniFrameWnd::CreateEx(
        dwExStyle, s_strClassName, m_strCaption, dwStyle,
        CRect(m_ptLocation, CSize(0, 0)), pWndOwner, 0);
    m_bCreating = FALSE;

    // Three outcomes end here: no window was made, it was made and destroyed by something that ran
    // during creation, or it exists but the object is already marked for deletion.
    if (!bCreated || m_bDeletePending || m_hWnd == NULL)
    {
        // The window is gone (or never existed): the object goes with it,
        // once, here; the caller forgets the pointer.
        if (m_hWnd != NULL)
        {
            // Without the flag the last message of DestroyWindow would delete the object in
            // LeaveHandler, and the lines below would read freed memory and delete it again.
            m_bCreating = TRUE;
            DestroyWindow();
            m_bCreating = FALSE;
        }
        // If Create was itself called from a handler of this popup, that handler still needs the
        // object; LeaveHandler then deletes it when the handler returns.
        if (m_nHandlerDepth == 0)
            delete this;
        else
            m_bDeletePending = TRUE;
        return FALSE;
    }

    if (m_bRightAlign)
    {
        // Until here the location was the wanted right edge, since the width was unknown before
        // the items were laid out. With x = 500 and a width of 120 the left edge becomes 381, so
        // the popup covers 381 to 500. m_FinalSize leaves the shadow out, which therefore falls to
        // the right of the anchor.
        m_ptLocation.x -= m_FinalSize.cx - 1;
        // Sizing lays the items out, whose hooks may close the popup.
        CRAZPSenderGuard guard(this);
        if (!RAZPNotify(guard, [&] { RecalcLayout(); }))
            return FALSE;
    }

    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar != NULL)
    {
        pBar->m_bLocked = bLocked;
        pBar->m_bListMode = m_bShowScrollBar;
    }

    if (bAnimate)
    {
        // The full size including the shadow is right for the fade. The sliding types replace it:
        // type 1 starts at one column by one row, and type 2 keeps the width and starts one row
        // high.
        m_AnimSize = m_FinalSize + CSize(m_iShadowSize, m_iShadowSize);
        if (nAnimationType == 1)
            m_AnimSize = CSize(pBar != NULL ? pBar->GetColumnWidth() : 0,
                               pBar != NULL ? pBar->GetRowHeight() : 0);
        else if (nAnimationType == 2)
            m_AnimSize.cy = pBar != NULL ? pBar->GetRowHeight() : 0;
        // The bar is a window of its own and would paint all its items over the animation frames,
        // so it stays hidden while they are drawn.
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
            pBar->ShowWindow(SW_HIDE);
        SetTimer(idTimerAnimation, g_nAnimationSpeed, NULL);
        g_nLastAnimTime = clock();
    }

    CheckShadowFit();

    // The shadow size was added to m_AnimSize before CheckShadowFit ran. If the size is zero now,
    // the fade covers just the popup itself.
    if (m_iShadowSize == 0 && nAnimationType == 3)
        m_AnimSize = m_FinalSize;

    // What lies under the window before it shows is what its shadow darkens.
    CaptureScreenUnder();

    // Shown without activation, so that the application's window keeps the focus and its active
    // caption while the menu is open. OnMouseActivate keeps the same rule for clicks.
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);

    if (CRAZPToolBar::IsCustomizeMode() && pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->RedrawWindow();
    return TRUE;
}

// Builds the popup's inside in a fixed order: glyph metrics, the bar and its modes, the maximum
// width, then the items. Returning -1 makes the system destroy the window and CreateEx fail, which
// Create turns into deleting the object.
int CRAZPPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    CRAZPMenuGlyphs::Initialize();
    m_iScrollBtnHeight = CRAZPMenuGlyphs::Size().cy + 2 * ::GetSystemMetrics(SM_CYBORDER);
    if (!m_bCreating)
    {
        // Made without Create: the window's own place is the anchor.
        m_ptLocation = m_ptLocationInitial = CPoint(lpCreateStruct->x, lpCreateStruct->y);
    }

    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == NULL)
        return -1;
    pBar->m_bTrackMode = m_bTrackMode;

    // The palette settings come from the parent button and are made before the bar is created. A
    // button without a row count still gets one row.
    if (m_pParentBtn != NULL && m_pParentBtn->IsMenuPaletteMode())
    {
        pBar->m_bPaletteMode = TRUE;
        pBar->m_bPaletteLayout = TRUE;
        pBar->m_iPaletteRows = max(1, m_pParentBtn->m_nPaletteRows);
    }

    // The two styles differ by 0x10000000, which is WS_VISIBLE: the bar is made visible when
    // nothing is to be animated and hidden otherwise.
    const DWORD dwBarStyle = (m_bAnimationIsDone ? 0x50402808 : 0x40402808) | 0x30;
    if (!pBar->Create(this, dwBarStyle, 1))
        return -1;  // no popup without its items

    // A submenu is limited to the same width as its parent popup, whose value replaces the
    // submenu's own. It is copied to the bar before the items arrive and the first layout is made.
    CRAZPPopupMenu* pParentPopup = GetParentPopupMenu();
    if (pParentPopup != NULL)
        m_iMaxWidth = pParentPopup->m_iMaxWidth;
    pBar->m_iMaxWidth = m_iMaxWidth;
    pBar->SetOwner(GetParent() != NULL ? GetParent() : GetOwner());

    // The items' hooks and the frame told of the popup may close it.
    CRAZPSenderGuard guard(this);
    // Both are watched because the code after the call uses the bar as well as the popup. When
    // RAZPNotify returns FALSE, neither may be touched.
    guard.Watch(pBar);
    BOOL bInited = FALSE;
    if (!RAZPNotify(guard, [&] { bInited = InitMenuBar(); }))
        return -1;
    if (!bInited)
    {
        // A failed creation does not always send WM_DESTROY to the children
        // (Wine does not): the bar leaves the toolbar list here.
        pBar->DestroyWindow();
        return -1;
    }
    return 0;
}

// Fills the bar first (saved set or menu handle, recent files, user tools), then sets the items'
// states, then announces the popup, and lays out last, because the size depends on the final
// items. FALSE makes OnCreate fail.
BOOL CRAZPPopupMenu::InitMenuBar()
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == NULL)
        return FALSE;

    // A menu without a parent button may have an edited set in the menu hash.
    if (m_hMenu != NULL && (m_pParentBtn != NULL || !g_menuHash.LoadMenuBar(m_hMenu, pBar)))
    {
        // A shortened menu needs all of these together: m_bShowAllCommands off, recently used
        // menus on, enough usage statistics, and a parent button. If one is missing the result is
        // TRUE, so a popup without a parent button is imported with all its commands.
        const BOOL bShowAll = !(!CRAZPMenuBar::m_bShowAllCommands && CRAZPMenuBar::m_bRecentlyUsedMenus &&
                                CRAZPToolBar::m_UsageCount.HasEnoughStatistics()) ||
                              m_pParentBtn == NULL;
        if (!pBar->ImportFromMenu(m_hMenu, bShowAll))
            return FALSE;
    }

    // The items that come and go tell themselves, and the frame hears of the
    // popup: any of it may close the popup.
    CRAZPSenderGuard guard(this);
    guard.Watch(pBar);

    // The recent-file placeholder becomes one item per file.
    CWinApp* pApp = AfxGetApp();
    // In customize mode the placeholder itself stays in the menu, so what the user edits is the
    // placeholder and not a list of files.
    if (pApp != NULL && pApp->m_pRecentFileList != NULL && !CRAZPToolBar::IsCustomizeMode())
    {
        CRecentFileList* pMRU = pApp->m_pRecentFileList;
        for (int iIndex = 0; iIndex < pBar->GetCount(); iIndex++)
        {
            CRAZPToolbarButton* pItem = pBar->GetButton(iIndex);
            // 0xE110 is MFC's first recent-file command. The number alone would not do, because
            // the first file item made below has it too; the text tells the placeholder from it.
            if (pItem == NULL || pItem->m_nID != 0xE110 || pItem->m_strText != _T("Recent File"))
                continue;

            TCHAR szCurDir[_MAX_PATH + 2];
            // On success the result is the length without the terminator; for a buffer that is too
            // small it is the size needed, and on failure it is 0. Only a value below _MAX_PATH is
            // used as a length, otherwise the string is made empty.
            const DWORD nLen = ::GetCurrentDirectory(_MAX_PATH, szCurDir);
            szCurDir[nLen < _MAX_PATH ? nLen : 0] = 0;
            CString strCurDir = szCurDir;
            strCurDir += _T('\\');

            // The files go after the placeholder, which is taken out last: the
            // separators around it then stay, unless no file was inserted and
            // the two separators it stood between meet (one of them goes).
            int iInsert = iIndex + 1;
            int nNumber = 1;
            for (int j = 0; j < pMRU->GetSize(); j++)
            {
                // GetDisplayName leaves the directory off for files in the current one. It fails
                // for an empty entry, which is skipped.
                CString strName;
                if (!pMRU->GetDisplayName(strName, j, strCurDir, strCurDir.GetLength()))
                    continue;
                CString strText;
                // The visible number counts the files shown, while the command follows the index
                // in the list. If entry 0 is empty and entry 1 is a.txt, the item reads "&1 a.txt"
                // but carries 0xE111, so the command still opens entry 1.
                strText.Format(_T("&%d %s"), nNumber++, (LPCTSTR)strName);
                CRAZPToolbarMenuButton* pFile = new CRAZPToolbarMenuButton(0xE110 + j, NULL, -1, strText);
                pFile->m_bShowText = TRUE;
                int iInserted = -1;
                if (!RAZPNotify(guard, [&] { iInserted = pBar->InsertNewButton(pFile, iInsert); }))
                    return FALSE;
                if (iInserted >= 0)
                    iInsert++;
            }
            // iIndex still names the placeholder, because the files were all inserted behind it.
            if (!RAZPNotify(guard, [&] { pBar->RemoveButton(iIndex); }))
                return FALSE;
            break;
        }
    }

    if (g_pUserToolsManager != NULL && !CRAZPToolBar::IsCustomizeMode() &&
        !RAZPNotify(guard, [&] { InsertUserTools(pBar, *g_pUserToolsManager); }))
        return FALSE;

    // The states are set while the window is still hidden, so checks and disabled items are right
    // at the first paint. Without a command target that is a frame window, the owner frame is
    // asked.
    CFrameWnd* pTarget = DYNAMIC_DOWNCAST(CFrameWnd, pBar->GetCommandTarget());
    if (pTarget == NULL)
        pTarget = GetOwnerFrame();
    if (pTarget != NULL && !RAZPNotify(guard, [&] { pBar->OnUpdateCmdUI(pTarget, FALSE); }))
        return FALSE;

    // A refusal counts as a failed creation. This follows the filling, so whoever hears of the
    // popup here finds its items in place.
    if (!ActivatePopupMenu(GetOwnerFrame(), this))
        return FALSE;

    RecalcLayout();
    return TRUE;
}

// Example: for A, placeholder, B and the tools X and Y, the removal leaves A, B with iEntry at 1.
// A separator goes in at 1, X at 2, Y at 3, and since B still follows at 4 another separator goes
// there. With no tools the placeholder just disappears.
void CRAZPPopupMenu::InsertUserTools(CRAZPPopupMenuBar* pBar, const CRAZPUserToolsManager& manager)
{
    // The tools placeholder becomes one item per tool, set off by separators.
    const int iEntry = pBar->CommandToIndex(manager.GetToolsEntryCmd());
    if (iEntry < 0)
        return;
    // The items that come and go tell themselves, which may close the popup.
    CRAZPSenderGuard guard(pBar);
    if (!RAZPNotify(guard, [&] { pBar->RemoveButton(iEntry); }))
        return;

    const CObList& lstTools = manager.GetUserTools();
    int iInsert = iEntry;
    if (!lstTools.IsEmpty())
    {
        // A placeholder at the very top gets no separator before its tools, as there is nothing to
        // set them off from.
        if (iInsert > 0 && pBar->GetCount() > 0)
        {
            int iSeparator = -1;
            if (!RAZPNotify(guard, [&] { iSeparator = pBar->InsertSeparator(iInsert); }))
                return;
            iInsert = iSeparator + 1;
        }
        const CRAZPCommandManager* pCmdManager = CRAZPCommandManager::GetCommandManager();
        for (POSITION pos = lstTools.GetHeadPosition(); pos != NULL;)
        {
            const CRAZPUserTool* pTool = (const CRAZPUserTool*)lstTools.GetNext(pos);
            const UINT uiCmd = pTool->GetCommandId();
            // The command's standard image is preferred and the user's image is the second choice.
            // The item must be told which list the index belongs to, hence bUserImage; with
            // neither found the index stays negative.
            int iImage = pCmdManager->GetCmdImage(uiCmd, FALSE);
            BOOL bUserImage = FALSE;
            if (iImage < 0)
            {
                iImage = pCmdManager->GetCmdImage(uiCmd, TRUE);
                bUserImage = iImage >= 0;
            }
            CRAZPToolbarMenuButton* pItem = new CRAZPToolbarMenuButton(uiCmd, NULL, iImage, pTool->m_strLabel, bUserImage);
            pItem->m_bShowText = TRUE;
            int iInserted = -1;
            if (!RAZPNotify(guard, [&] { iInserted = pBar->InsertNewButton(pItem, iInsert); }))
                return;
            if (iInserted >= 0)
                iInsert++;
        }
        // The closing separator is added just when items follow, so the menu does not end in one.
        if (iInsert < pBar->GetCount() && !RAZPNotify(guard, [&] { pBar->InsertSeparator(iInsert); }))
            return;
    }

    // No separator directly after another.
    for (int i = pBar->GetCount() - 1; i > 0; i--)
    {
        // The loop runs from the end, so a removal shifts only items already checked. Of two
        // neighbouring separators the later one goes.
        if ((pBar->GetButton(i)->m_nStyle & TBBS_SEPARATOR) && (pBar->GetButton(i - 1)->m_nStyle & TBBS_SEPARATOR) &&
            !RAZPNotify(guard, [&] { pBar->RemoveButton(i); }))
            return;
    }
}

// ---------------------------------------------------------------------------
// Forwarders
// ---------------------------------------------------------------------------

int CRAZPPopupMenu::InsertItem(const CRAZPToolbarMenuButton& button, int iInsertAt)
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    return pBar != NULL ? pBar->InsertButton(button, iInsertAt) : -1;
}

int CRAZPPopupMenu::InsertSeparator(int iInsertAt)
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    return pBar != NULL ? pBar->InsertSeparator(iInsertAt) : -1;
}

int CRAZPPopupMenu::GetMenuItemCount() const
{
    CRAZPPopupMenuBar* pBar = ((CRAZPPopupMenu*)this)->GetMenuBar();
    return pBar != NULL ? pBar->GetCount() : 0;
}

// NULL can mean that there is no bar or that the item is of another button class, such as one not
// derived from CRAZPToolbarMenuButton. Callers have to test the result.
CRAZPToolbarMenuButton* CRAZPPopupMenu::GetMenuItem(int iIndex) const
{
    CRAZPPopupMenuBar* pBar = ((CRAZPPopupMenu*)this)->GetMenuBar();
    return pBar != NULL ? DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(iIndex)) : NULL;
}

BOOL CRAZPPopupMenu::RemoveItem(int iIndex)
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    return pBar != NULL && pBar->RemoveButton(iIndex);
}

void CRAZPPopupMenu::RemoveAllItems()
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar != NULL)
        pBar->RemoveAllButtons();
}

int CRAZPPopupMenu::GetBorderSize() const
{
    return CRAZPVisualManager::GetInstance()->GetPopupMenuBorderSize();
}

BOOL CRAZPPopupMenu::IsMenuCommandRunning() const
{
    CRAZPPopupMenuBar* pBar = ((CRAZPPopupMenu*)this)->GetMenuBar();
    return pBar != NULL && pBar->m_bIsRunningCommand;
}

// The rectangle is in client coordinates of the returned window, so callers convert it with that
// window's ClientToScreen. The parent button has precedence over the ribbon element; if its bar
// has no window, the result is NULL and an empty rectangle, without trying the element.
CWnd* CRAZPPopupMenu::GetParentButtonRect(CRect& rectButton) const
{
    rectButton.SetRectEmpty();
    if (m_pParentBtn != NULL)
    {
        CWnd* pWnd = m_pParentBtn->GetParentWnd();
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        {
            rectButton = m_pParentBtn->m_rect;
            return pWnd;
        }
        return NULL;
    }
    if (m_pParentRibbonElement != NULL)
    {
        CWnd* pWnd = m_pParentRibbonElement->GetParentWnd();
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
        {
            rectButton = m_pParentRibbonElement->GetRect();
            return pWnd;
        }
    }
    return NULL;
}

// Sets both directions of the link. The way back is SetDroppedDown(NULL) in PostNcDestroy, or in
// the destructor for a popup without a window.
void CRAZPPopupMenu::SetParentRibbonElement(CRAZPBaseRibbonElement* pElem)
{
    m_pParentRibbonElement = pElem;
    if (pElem != NULL)
        pElem->SetDroppedDown(this);
}

// ---------------------------------------------------------------------------
// Placement
// ---------------------------------------------------------------------------

static CRect RAZPGetWorkArea(CPoint pt)
{
    CRect rectWork;
    // The monitor nearest to the point counts, so a popup anchored on a second screen is kept
    // there and not moved to the primary one. The coordinates of such a work area may be negative.
    HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi;
    memset(&mi, 0, sizeof(mi));
    mi.cbSize = sizeof(mi);
    if (hMonitor != NULL && ::GetMonitorInfo(hMonitor, &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
    return rectWork;
}

// Works out a Placement from scratch each time: size, starting point, the parent's wishes, then
// corrections against the work area, first sideways and then in height. Nothing is moved before
// SizeAndMove. As m_ptLocation itself is not changed, repeated calls do not make the popup drift.
void CRAZPPopupMenu::RecalcLayout(BOOL)
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (GetSafeHwnd() == NULL || pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;

    const BOOL bCustomize = CRAZPToolBar::IsCustomizeMode();
    Placement place;
    place.nBorder = GetBorderSize();
    place.nRowHeight = max(1, pBar->GetRowHeight());
    place.rectWork = RAZPGetWorkArea(m_ptLocation);
    // The starting point is drawn into the work area. For a popup with a parent button the
    // vertical value is left alone, because the two vertical placing steps below correct it and
    // can use the button's rectangle.
    place.x = max((int)place.rectWork.left, min((int)m_ptLocation.x, (int)place.rectWork.right));
    place.y = m_ptLocation.y;
    if (m_pParentBtn == NULL)
        place.y = max((int)place.rectWork.top, min(place.y, (int)place.rectWork.bottom));
    place.size = CalcPopupSize(pBar, place.nBorder, bCustomize);
    // In a mirrored window place.x is the popup's right edge, and SizeAndMove subtracts the width.
    // With x = 500 and a width of 120 the window starts at 380. The placing steps below all follow
    // this rule.
    place.bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    place.pParentPopup = GetParentPopupMenu();

    // The menu bar a parent button sits on, and its button in screen
    // coordinates.
    place.pWndButton = GetParentButtonRect(place.rectButton);
    if (place.pWndButton != NULL)
        place.pWndButton->ClientToScreen(place.rectButton);
    CRAZPMenuBar* pParentMenuBar =
        m_pParentBtn != NULL ? DYNAMIC_DOWNCAST(CRAZPMenuBar, place.pWndButton) : NULL;
    place.bOnHorzMenuBar = pParentMenuBar != NULL && pParentMenuBar->IsHorizontal();
    place.bOnVertMenuBar = pParentMenuBar != NULL && !pParentMenuBar->IsHorizontal();

    if (pParentMenuBar != NULL && pParentMenuBar->IsFloating())
        PlaceByFloatingMenuBar(place, pParentMenuBar);

    // Menus joined to their parent: a shortened submenu of a fully shown
    // menu opens against its item.
    if (IsJoinedToShownParent() && place.pWndButton != NULL &&
        (m_DropDirection == DROP_DIRECTION_RIGHT || m_DropDirection == DROP_DIRECTION_LEFT))
    {
        // In both layouts this is the edge of the item from which the popup extends: leftwards
        // from its left edge when mirrored, rightwards from its right edge otherwise.
        place.x = place.bRTL ? place.rectButton.left : place.rectButton.right;
        place.y = place.rectButton.top;
    }

    PlaceInWorkAreaHorizontally(place);
    if (place.y + place.size.cy > place.rectWork.bottom)
        PlaceAboveWorkAreaBottom(place);
    else if (m_ptLocation.y < place.rectWork.top)
        PlaceBelowWorkAreaTop(place);

    // FALSE means that the popup or the button's window went away while the items were laid out,
    // so neither the bar nor the button may be used afterwards.
    if (!SizeAndMove(place, bCustomize))
        return;
    if (bCustomize)
        pBar->AdjustLocations();
    else
        PaintParentButtonUnderShadow(place.pWndButton, place.rectButton);
}

// Gives the size without the shadow and without a scroll bar, both of which SizeAndMove adds. It
// also sets the tear-off rectangle and starts m_bScrollable afresh; the placing steps may turn
// that flag on later.
CSize CRAZPPopupMenu::CalcPopupSize(CRAZPPopupMenuBar* pBar, int nBorder, BOOL bCustomize)
{
    const BOOL bTearOffCaption = m_pParentBtn != NULL && m_pParentBtn->m_uiTearOffBarID != 0 && !bCustomize;
    if (bTearOffCaption)
        m_rectTearOffCaption.SetRect(0, 0, 1, 1);  // sized below
    else
        m_rectTearOffCaption.SetRectEmpty();

    const CSize sizeBar = pBar->CalcSize(TRUE);
    // Example: a bar of 150 by 200 with a border of 2 gives 154 by 204. A logo 20 wide at the left
    // makes it 174 by 204, and a tear-off caption then makes it 214 high.
    CSize size(sizeBar.cx + 2 * nBorder, sizeBar.cy + 2 * nBorder);
    if (m_iLogoWidth > 0)
    {
        if (m_nLogoLocation == MENU_LOGO_LEFT || m_nLogoLocation == MENU_LOGO_RIGHT)
            size.cx += m_iLogoWidth;
        else
            size.cy += m_iLogoWidth;
    }
    if (m_pCaptionOwner != NULL)
        size.cy += ::GetSystemMetrics(SM_CYSMCAPTION) + 2 * ::GetSystemMetrics(SM_CYBORDER) + 5;
    else if (bTearOffCaption)
    {
        m_rectTearOffCaption.SetRect(nBorder, nBorder, size.cx - nBorder,
                                     nBorder + nTearOffCaptionHeight);
        size.cy += nTearOffCaptionHeight;
        CreateTearOffToolTip();
    }

    m_bScrollable = FALSE;
    const int nRowHeight = max(1, pBar->GetRowHeight());
    if (m_nMaxHeight != -1 && size.cy > m_nMaxHeight)
    {
        // The limit is rounded down to whole rows so that no item is cut in half. With a limit of
        // 200, a border of 2 and rows of 22, 196 % 22 leaves 20, and 200 - 20 + 2 gives 182: eight
        // rows, both borders and 2 pixels.
        size.cy = m_nMaxHeight - ((m_nMaxHeight - 2 * nBorder) % nRowHeight) + 2;
        m_bScrollable = TRUE;
    }
    return size;
}

// Made once per popup; later layouts find the window and return. The tip does more than show text:
// its showing and hiding switch the caption's active look in OnNotify.
void CRAZPPopupMenu::CreateTearOffToolTip()
{
    if (m_wndToolTip.GetSafeHwnd() != NULL || !m_wndToolTip.Create(this, TTS_ALWAYSTIP))
        return;
    m_wndToolTip.Activate(TRUE);
    if (g_razpGlobalData.nMaxToolTipWidth != -1)
        m_wndToolTip.SetMaxTipWidth(g_razpGlobalData.nMaxToolTipWidth);
    CString strTip;
    if (!strTip.LoadString(IDS_RAZP_TEAROFF_TOOLTIP))
        strTip = _T("Drag to make this menu float");
    m_wndToolTip.AddTool(this, strTip, m_rectTearOffCaption, 1);
}

void CRAZPPopupMenu::PlaceByFloatingMenuBar(Placement& place, CRAZPMenuBar* pMenuBar)
{
    // A floating menu bar of several rows opens its popups where it says.
    switch (pMenuBar->GetFloatPopupDirection(m_pParentBtn))
    {
    case DROP_DIRECTION_TOP:
        place.y = place.rectButton.top - place.size.cy;
        m_DropDirection = DROP_DIRECTION_TOP;
        break;
    case DROP_DIRECTION_RIGHT:
        place.x = place.bRTL ? place.x - place.rectButton.Width() : place.x + place.rectButton.Width();
        place.y = place.rectButton.top;
        m_DropDirection = DROP_DIRECTION_RIGHT;
        break;
    // The popup ends where the button's anchor begins. If that leaves the screen it is pinned to
    // the left edge, and the direction is cleared because the popup no longer sits against the
    // button.
    case DROP_DIRECTION_LEFT:
        place.x -= place.size.cx;
        m_DropDirection = DROP_DIRECTION_LEFT;
        if (place.x < place.rectWork.left)
        {
            place.x = place.rectWork.left;
            m_DropDirection = DROP_DIRECTION_NONE;
        }
        break;
    default:
        break;
    }
}

// Moves a popup that sticks out sideways. It first tries the other side of whatever it hangs from,
// and falls back to the edge of the work area. m_DropDirection is updated with it, since DoPaint
// and PlaceAboveWorkAreaBottom rely on it.
void CRAZPPopupMenu::PlaceInWorkAreaHorizontally(Placement& place)
{
    const CRect& rectWork = place.rectWork;
    const CSize& size = place.size;
    int& x = place.x;
    const BOOL bRTL = place.bRTL;
    // Mirrored popups extend to the left of x, so their left side is tested. A right-aligned popup
    // has its right edge at the anchor and can only run out on the left, which the second flag
    // covers.
    const BOOL bOverflow = bRTL ? (x - size.cx < rectWork.left)
                                : (!m_bRightAlign && x + size.cx > rectWork.right);
    const BOOL bLeftOverflow = m_bRightAlign && !bRTL && x < rectWork.left;
    if (!bOverflow && !bLeftOverflow)
        return;

    if (place.bOnVertMenuBar && place.pParentPopup == NULL && !bLeftOverflow)
    {
        // A button of a vertical menu bar: the popup goes to its other side.
        x = bRTL ? place.rectButton.right + size.cx : place.rectButton.left - size.cx;
        m_DropDirection = DROP_DIRECTION_LEFT;
    }
    else if (place.pParentPopup != NULL && place.pParentPopup->GetSafeHwnd() != NULL && !bLeftOverflow)
    {
        // Example: the work area ends at 1280, the parent popup spans 1000 to 1150 and the submenu
        // is 200 wide. Starting at 1150 it would reach 1350, so x becomes 1000 - 200 = 800, less
        // the gap, and the submenu opens to the left.
        CRect rectParent;
        place.pParentPopup->GetWindowRect(rectParent);
        const int nGap = CRAZPVisualManager::GetInstance()->GetPopupMenuGap();
        if (bRTL)
        {
            x = rectParent.right + nGap + size.cx;
            m_DropDirection = DROP_DIRECTION_RIGHT;
        }
        else
        {
            x = rectParent.left - nGap - size.cx;
            m_DropDirection = DROP_DIRECTION_LEFT;
        }
    }
    else if (bRTL)
    {
        x = rectWork.left + 1 + size.cx;
        m_DropDirection = DROP_DIRECTION_NONE;
    }
    else if (bLeftOverflow)
    {
        x = rectWork.left + 1;
        m_DropDirection = DROP_DIRECTION_NONE;
    }
    else
    {
        x = rectWork.right - 1 - size.cx;
        m_DropDirection = DROP_DIRECTION_NONE;
    }

    // The other side may be too narrow as well. The left edge then wins, so the beginning of the
    // items stays visible.
    const int xLeft = bRTL ? x - size.cx : x;
    if (xLeft < rectWork.left)
    {
        x = bRTL ? rectWork.left + size.cx : rectWork.left;
        m_DropDirection = DROP_DIRECTION_NONE;
    }
    if (GetAnimationType() == 1)
        m_bGrowRight = FALSE;
    else if (GetAnimationType() == 3)
        m_bGrowRight = m_bGrowDown = FALSE;
}

// Called when the popup reaches below the work area. With a button it goes above it or is
// shortened on the roomier side; beside an item or as a submenu it is shifted up.
void CRAZPPopupMenu::PlaceAboveWorkAreaBottom(Placement& place)
{
    const CRect& rectWork = place.rectWork;
    const CRect& rectButton = place.rectButton;
    CSize& size = place.size;
    int& y = place.y;
    m_bGrowDown = FALSE;
    const BOOL bSide = m_DropDirection == DROP_DIRECTION_RIGHT ||
                       m_DropDirection == DROP_DIRECTION_LEFT || place.pParentPopup != NULL;
    if (place.pWndButton != NULL && !bSide)
    {
        // Example for a work area of 0 to 1000 and a height of 700: a button at 600 has 400 below
        // its top and 600 above, so y = 0 and the height becomes 600. With a button from 300 to
        // 320 the popup stays at y = 320 and is cut to 680. Both become scrollable.
        if (rectButton.top - size.cy < rectWork.top)
        {
            if (rectWork.bottom - rectButton.top < rectButton.top - rectWork.top)
            {
                y = rectWork.top;
                size.cy = rectButton.top - rectWork.top;
                m_DropDirection = DROP_DIRECTION_NONE;
            }
            else
            {
                size.cy = rectWork.bottom - y;
            }
            m_bScrollable = TRUE;
        }
        else
        {
            y = rectButton.top - size.cy;
            m_DropDirection = place.bOnHorzMenuBar ? DROP_DIRECTION_TOP : DROP_DIRECTION_NONE;
        }
    }
    else
    {
        // The popup now ends at the anchor. A submenu comes down again by a row and two borders,
        // so that its last item lies level with the parent item: with y = 900, a height of 200,
        // rows of 22 and a border of 2 it runs from 726 to 926.
        y -= size.cy;
        if (place.pParentPopup != NULL)
            y += place.nRowHeight + 2 * place.nBorder;
    }

    // The shift may have gone past the top. The top edge has precedence, and what still does not
    // fit below is cut off and reached by scrolling.
    if (y < rectWork.top)
    {
        y = rectWork.top;
        m_DropDirection = DROP_DIRECTION_NONE;
    }
    if (y + size.cy > rectWork.bottom)
    {
        size.cy = rectWork.bottom - y;
        m_bScrollable = TRUE;
    }
}

// For an anchor above the work area. Without a button, or for a submenu, the top edge is enough;
// otherwise the popup hangs under its button, and if it does not fit there it takes the work area
// from the top, shortened if need be.
void CRAZPPopupMenu::PlaceBelowWorkAreaTop(Placement& place)
{
    const CRect& rectWork = place.rectWork;
    if (place.pWndButton == NULL || place.pParentPopup != NULL)
    {
        place.y = rectWork.top;
        return;
    }
    place.y = place.rectButton.bottom;
    m_DropDirection = place.bOnHorzMenuBar ? DROP_DIRECTION_BOTTOM : DROP_DIRECTION_NONE;
    if (place.y + place.size.cy > rectWork.bottom)
    {
        place.y = rectWork.top;
        place.size.cy = min((int)place.size.cy, rectWork.Height());
        m_bScrollable = TRUE;
    }
}

// Applies the placement in one SetWindowPos call. m_FinalSize is kept without the shadow, while
// the window itself is larger by m_iShadowSize in both directions. FALSE means that the popup or
// the parent button's window is gone.
BOOL CRAZPPopupMenu::SizeAndMove(const Placement& place, BOOL bCustomize)
{
    CSize size = place.size;
    if (m_bScrollable && m_bShowScrollBar)
        size.cx += ::GetSystemMetrics(SM_CXVSCROLL);

    m_FinalSize = size;
    if (!bCustomize)
        size += CSize(m_iShadowSize, m_iShadowSize);

    CRect rectClientOld;
    GetClientRect(rectClientOld);
    // The bar's new size lays its items out, whose hooks may close this
    // popup or take the parent button's bar away.
    CRAZPSenderGuard guard(this);
    guard.Watch(place.pWndButton);
    if (!RAZPNotify(guard, [&] {
            // A popup with a caption keeps the place it has and changes only its size, so a new
            // layout does not pull it back to its anchor.
            if (m_pCaptionOwner != NULL)
                SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
            else
                SetWindowPos(NULL, place.bRTL ? place.x - size.cx : place.x, place.y, size.cx, size.cy,
                             SWP_NOZORDER | SWP_NOACTIVATE);
        }))
        return FALSE;

    // A new client size has placed the bar and the scroll bar already (WM_SIZE).
    CRect rectClient;
    GetClientRect(rectClient);
    // An unchanged client size produces no WM_SIZE, yet the items may have changed, so the scroll
    // state is brought up to date by hand.
    if (rectClient.Size() == rectClientOld.Size() || GetMenuBar() == NULL)
    {
        // The items laid out again may close this popup.
        if (!RAZPNotify(guard, [&] { AdjustScroll(TRUE); }))
            return FALSE;
        if (m_bShowScrollBar)
            UpdateScrollBar();
    }
    return TRUE;
}

// TRUE just when the visual manager joins menus, the parent shows all its commands and this popup
// does not. RecalcLayout and DoPaint both ask here, so the position and the gap in the shadow
// agree.
BOOL CRAZPPopupMenu::IsJoinedToShownParent()
{
    CRAZPPopupMenu* pParentPopup = GetParentPopupMenu();
    if (pParentPopup == NULL || pParentPopup->GetSafeHwnd() == NULL ||
        !CRAZPVisualManager::GetInstance()->IsMenuJoinedToParent())
        return FALSE;
    CRAZPPopupMenuBar* pParentBar = pParentPopup->GetMenuBar();
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    return pParentBar != NULL && pBar != NULL && pParentBar->AreAllCommandsShown() && !pBar->AreAllCommandsShown();
}

void CRAZPPopupMenu::PaintParentButtonUnderShadow(CWnd* pWndButton, const CRect& rectButtonScreen)
{
    // The shadow keeps what lies under it: the parent button is painted first.
    if (m_iShadowSize <= 0 || pWndButton == NULL || !pWndButton->IsKindOf(RUNTIME_CLASS(CRAZPToolBar)))
        return;
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectRight = rectWindow;
    if (GetExStyle() & WS_EX_LAYOUTRTL)
        rectRight.right = rectRight.left + m_iShadowSize;
    else
        rectRight.left = rectRight.right - m_iShadowSize;
    CRect rectBottom = rectWindow;
    rectBottom.top = rectBottom.bottom - m_iShadowSize;
    // The strips are where the shadow will lie, the vertical one being at the left in a mirrored
    // window. Only the part of the button under a strip is redrawn, and RDW_UPDATENOW does it at
    // once, so the new pixels are on the screen before they are copied.
    for (const CRect& rectStrip : {rectRight, rectBottom})
    {
        CRect rectCovered;
        if (!rectCovered.IntersectRect(rectStrip, rectButtonScreen))
            continue;
        pWndButton->ScreenToClient(rectCovered);
        pWndButton->RedrawWindow(rectCovered, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

// ---------------------------------------------------------------------------
// Painting
// ---------------------------------------------------------------------------

// The parts of a rectangle around a skipped one inside it: above, below,
// left and right (the whole rectangle when none is skipped).
static std::array<CRect, 4> UnderBands(const CRect& rectAll, const CRect& s)
{
    if (s.IsRectEmpty())
        return {rectAll, CRect(), CRect(), CRect()};
    // Example: for an area of 100 by 80 and a skipped (10, 20, 90, 70) the bands are (0, 0, 100,
    // 20), (0, 70, 100, 80), (0, 20, 10, 70) and (90, 20, 100, 70). They do not overlap. The area
    // must start at (0, 0), and callers leave out bands that are empty.
    return {CRect(0, 0, rectAll.right, s.top), CRect(0, s.bottom, rectAll.right, rectAll.bottom),
            CRect(0, s.top, s.left, s.bottom), CRect(s.right, s.top, rectAll.right, s.bottom)};
}

// Fills m_bmpUnder with the pixels below the popup, or below the given screen rectangle, for
// DoPaint to lay under the shadow. Without a shadow there is nothing to keep.
void CRAZPPopupMenu::CaptureScreenUnder(const CRect* pRectScreen)
{
    if (m_iShadowSize <= 0 || GetSafeHwnd() == NULL)
        return;
    CRect rectWindow;
    if (pRectScreen != NULL)
        rectWindow = *pRectScreen;
    else
        GetWindowRect(rectWindow);
    if (rectWindow.IsRectEmpty())
        return;

    CWindowDC dcScreen(NULL);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcScreen))
        return;
    if (m_bmpUnder.GetSafeHandle() != NULL)
        m_bmpUnder.DeleteObject();
    // The bitmap must be compatible with the screen: a fresh memory DC holds a monochrome bitmap,
    // and one made to match it would lose the colours.
    if (!m_bmpUnder.CreateCompatibleBitmap(&dcScreen, rectWindow.Width(), rectWindow.Height()))
        return;
    CBitmap* pOld = dcMem.SelectObject(&m_bmpUnder);
    const CRect rectAll(0, 0, rectWindow.Width(), rectWindow.Height());
    // Kept along with the bitmap, because DoPaint must leave out the same part: the bitmap's
    // pixels inside it are not filled.
    m_rectUnderSkipped = GetRectUnderMenuBar(rectWindow);
    for (const CRect& rect : UnderBands(rectAll, m_rectUnderSkipped))
    {
        if (!rect.IsRectEmpty())
            CopyScreenArea(&dcMem, rect + rectWindow.TopLeft(), rect.TopLeft());
    }
    // The bitmap has to leave this DC, as it can be selected into only one at a time and DoPaint
    // selects it again.
    dcMem.SelectObject(pOld);
}

// Whether the screen's pixels of a top-level window can be read from its
// own DC: a window of this process, neither layered, shaped nor mirrored.
static BOOL IsReadableOwnWindow(HWND hwnd)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hwnd, &dwProcess);
    if (dwProcess != ::GetCurrentProcessId() ||
        (::GetWindowLong(hwnd, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_LAYOUTRTL)) != 0)
        return FALSE;
    CRgn rgn;
    if (!rgn.CreateRectRgn(0, 0, 0, 0))
        return FALSE;
    // ERROR is the wanted answer here: it says that no region is set, so the window fills its
    // whole rectangle. The empty region exists because the call needs one to write to.
    return ::GetWindowRgn(hwnd, (HRGN)rgn.GetSafeHandle()) == ERROR;
}

// Copies the whole area from the screen and then lays this process's windows over it from the
// bottom up, so the top one ends up on top just as on the screen.
void CRAZPPopupMenu::CopyScreenArea(CDC* pDst, const CRect& rectScreen, CPoint ptDst) const
{
    CWindowDC dcScreen(NULL);
    pDst->BitBlt(ptDst.x, ptDst.y, rectScreen.Width(), rectScreen.Height(), &dcScreen, rectScreen.left,
                 rectScreen.top, SRCCOPY);

    // The windows of this process are read from their own DCs, the lowest
    // first: under X the screen shows what they painted, and no longer
    // shows one of theirs that closed, only once the display server and
    // the thread have caught up.
    struct Layer
    {
        HWND hwnd;
        CRect rectPart;  // the part over the area
        BOOL bReadable;
    };
    std::vector<Layer> layers;  // topmost first
    // Walks the top-level windows in stacking order. The popup itself is left out, since the aim
    // is what lies beneath it. Windows that cannot be read are listed too, because they hide parts
    // of those below.
    for (HWND hwnd = ::GetTopWindow(NULL); hwnd != NULL; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
    {
        CRect rectPart;
        if (hwnd == m_hWnd || !::IsWindowVisible(hwnd) || ::IsIconic(hwnd) || !::GetWindowRect(hwnd, rectPart) ||
            !rectPart.IntersectRect(rectPart, rectScreen))
            continue;
        layers.push_back({hwnd, rectPart, IsReadableOwnWindow(hwnd)});
    }
    const CPoint ptOffset = ptDst - rectScreen.TopLeft();
    // The index is unsigned, so it is tested before it is lowered; this reaches layer 0 without
    // wrapping round.
    for (size_t i = layers.size(); i-- > 0;)
    {
        const Layer& layer = layers[i];
        if (!layer.bReadable)
            continue;
        // Windows over it that are not read keep the screen's pixels.
        CRgn rgnPart;
        if (!rgnPart.CreateRectRgnIndirect(layer.rectPart))
            continue;
        // Example with three layers where only the topmost is unreadable: layer 2 is copied with
        // layer 0 cut out, then layer 1 over it with the same cut. Readable layers above need no
        // cut, as they are painted later.
        for (size_t j = 0; j < i; j++)
        {
            CRgn rgnAbove;
            if (!layers[j].bReadable && rgnAbove.CreateRectRgnIndirect(layers[j].rectPart))
                rgnPart.CombineRgn(&rgnPart, &rgnAbove, RGN_DIFF);
        }
        rgnPart.OffsetRgn(ptOffset);
        CRect rectWnd;
        ::GetWindowRect(layer.hwnd, rectWnd);
        // DCX_WINDOW gives a DC for the whole window including its frame, with the origin at the
        // window's corner. That is why the source position is the screen position less rectWnd's
        // corner.
        HDC hdcWnd = ::GetDCEx(layer.hwnd, NULL, DCX_WINDOW | DCX_CACHE);
        if (hdcWnd == NULL)
            continue;
        pDst->SelectClipRgn(&rgnPart);
        ::BitBlt(pDst->GetSafeHdc(), layer.rectPart.left + ptOffset.x, layer.rectPart.top + ptOffset.y,
                 layer.rectPart.Width(), layer.rectPart.Height(), hdcWnd, layer.rectPart.left - rectWnd.left,
                 layer.rectPart.top - rectWnd.top, SRCCOPY);
        pDst->SelectClipRgn(NULL);
        ::ReleaseDC(layer.hwnd, hdcWnd);
    }
}

// Finds the part of the capture that the bar will paint over anyway, in coordinates relative to
// rectWindow. An empty result means that everything is copied, which costs time but is correct.
CRect CRAZPPopupMenu::GetRectUnderMenuBar(const CRect& rectWindow)
{
    // The fade mixes the whole window with what lay under it; a mirrored or
    // captioned window paints the copy at other than its screen offsets.
    CRect rectNone;
    rectNone.SetRectEmpty();
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (!m_bAnimationIsDone || (GetExStyle() & WS_EX_LAYOUTRTL) != 0 || pBar == NULL ||
        pBar->GetSafeHwnd() == NULL || (pBar->GetStyle() & WS_VISIBLE) == 0)
        return rectNone;
    CRect rectClient, rectOwn;
    GetClientRect(rectClient);
    GetWindowRect(rectOwn);
    // Equal sizes mean that there is no frame or caption, so that client offsets and window
    // offsets are the same.
    if (rectClient.Size() != rectOwn.Size())
        return rectNone;
    CRect rectBar;
    pBar->GetClientRect(rectBar);
    pBar->ClientToScreen(rectBar);
    CRect rectSkip;
    if (!rectSkip.IntersectRect(rectBar, rectWindow))
        return rectNone;
    rectSkip.OffsetRect(-rectWindow.TopLeft());
    return rectSkip;
}

void CRAZPPopupMenu::OnPaint()
{
    CPaintDC dc(this);
    if (m_bAnimationIsDone || CRAZPToolBar::IsCustomizeMode())
        DoPaint(&dc);
    else
        DrawAnimationFrame(&dc);
}

// Paints from the outside in: shadow, border, logo, tear-off caption, scroll buttons. rectClient
// shrinks along the way, and each step relies on what the one before has taken off. The items are
// painted by the bar's own window.
void CRAZPPopupMenu::DoPaint(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CRAZPVisualManager* pVM = CRAZPVisualManager::GetInstance();

    if (m_iShadowSize > 0 && !CRAZPToolBar::IsCustomizeMode())
    {
        // The window includes the shadow strip, which is at the left when mirrored and otherwise
        // at the right. What is left is the popup proper.
        if (bRTL)
            rectClient.left += m_iShadowSize;
        else
            rectClient.right -= m_iShadowSize;
        rectClient.bottom -= m_iShadowSize;

        CRect rectExclude;
        rectExclude.SetRectEmpty();
        CRect rectButton;
        CWnd* pWndButton = GetParentButtonRect(rectButton);
        // The first popup of a chain leaves out the button it hangs from, so that its shadow does
        // not fall on the button.
        if (pWndButton != NULL && GetParentPopupMenu() == NULL)
        {
            rectButton.right--;
            rectButton.bottom--;
            pWndButton->ClientToScreen(rectButton);
            ScreenToClient(rectButton);
            rectExclude = rectButton;
        }
        else if (pWndButton != NULL && m_DropDirection == DROP_DIRECTION_LEFT && IsJoinedToShownParent())
        {
            // A joined submenu on the left leaves its item out of the shadow.
            rectButton.bottom += 2;
            pWndButton->ClientToScreen(rectButton);
            ScreenToClient(rectButton);
            rectExclude = rectButton;
        }

        // The first paint takes the pixels that lay under the window.
        if (m_bmpShadowRight.GetSafeHandle() == NULL && m_bmpUnder.GetSafeHandle() != NULL)
        {
            CDC dcMem;
            if (dcMem.CreateCompatibleDC(pDC))
            {
                CBitmap* pOld = dcMem.SelectObject(&m_bmpUnder);
                BITMAP bm;
                m_bmpUnder.GetBitmap(&bm);
                // The bar paints its own part: the bands around it are copied.
                const CRect rectAll(0, 0, bm.bmWidth, bm.bmHeight);
                for (const CRect& rect : UnderBands(rectAll, m_rectUnderSkipped))
                {
                    if (!rect.IsRectEmpty())
                        pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &dcMem, rect.left,
                                    rect.top, SRCCOPY);
                }
                dcMem.SelectObject(pOld);
            }
        }

        CRect rectShadowBase = rectClient;
        if (bRTL)
            rectShadowBase.OffsetRect(-m_iShadowSize, 0);
        // The two bitmaps are passed by address. Once m_bmpShadowRight has a handle the copy above
        // is skipped, so later paints do not bring back the old pixels.
        pVM->DrawMenuShadow(pDC, &rectShadowBase, &rectExclude, m_iShadowSize, 100, 65,
                            &m_bmpShadowBottom, &m_bmpShadowRight, bRTL);
    }

    pVM->DrawPopupMenuBorder(pDC, this, rectClient);
    const int nBorder = GetBorderSize();
    rectClient.DeflateRect(nBorder, nBorder);

    if (m_iLogoWidth > 0)
    {
        const CRect rectLogo = GetLogoRect(rectClient);
        CRAZPFrameHooks* pHooks = RAZPFrameHooksOf(GetOwnerFrame());
        // The frame's drawing may close the popup: nothing more is drawn.
        CRAZPSenderGuard guard(this);
        if (pHooks != NULL && !RAZPNotify(guard, [&] { pHooks->OnDrawMenuLogo(pDC, this, rectLogo); }))
            return;
    }

    if (!m_rectTearOffCaption.IsRectEmpty())
        pVM->DrawTearOffCaption(pDC, m_rectTearOffCaption, m_bIsTearOffCaptionActive);

    if (m_bScrollable && !m_bShowScrollBar)
        DrawScrollButtons(pDC);

    m_bShown = TRUE;
}

void CRAZPPopupMenu::DrawScrollButtons(CDC* pDC)
{
    for (int i = 0; i < 2; i++)
    {
        const BOOL bUp = i == 0;
        if (bUp ? !CanScrollUp() : !CanScrollDown())
            continue;
        CRect rect = bUp ? m_rectScrollUp : m_rectScrollDn;
        if (rect.IsRectEmpty())
            continue;
        CRect rectFill = rect;
        // The fill starts 2 pixels above the button, so remains of an item showing there are
        // covered as well.
        rectFill.top -= 2;
        pDC->FillRect(rectFill, &g_razpGlobalData.brBarFace);
        CRAZPMenuGlyphs::Draw(pDC, bUp ? CRAZPMenuGlyphs::IdArowUp : CRAZPMenuGlyphs::IdArowDown, rect);
        if (m_iScrollMode == (bUp ? -1 : 1))
            pDC->Draw3dRect(rect, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarShadow);
    }
}

// m_bShown means "painted since it was last shown": DoPaint sets it at its end and hiding the
// window clears it.
void CRAZPPopupMenu::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMiniFrameWnd::OnShowWindow(bShow, nStatus);
    if (!bShow)
        m_bShown = FALSE;
}

// The click is still delivered, but the popup does not become the active window and take the
// activation from the application.
int CRAZPPopupMenu::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_NOACTIVATE;
}

// Goes straight to CWnd and past the handling in the frame classes between.
void CRAZPPopupMenu::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanging(lpwndpos);
}

BOOL CRAZPPopupMenu::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    // present state: the cursor's shape is for where the cursor is now (the
    // system asks before the mouse message it handles is the current one).
    ::GetCursorPos(&pt);
    // The tear-off rectangle is in client coordinates, while GetCursorPos answers in screen
    // coordinates.
    ScreenToClient(&pt);
    if (!m_rectTearOffCaption.IsRectEmpty() && m_rectTearOffCaption.PtInRect(pt))
    {
        // Loaded at the first need and shared through the global data. Returning TRUE ends the
        // processing, so the class cursor does not replace this one.
        if (g_razpGlobalData.hcurSizeAll == NULL)
            g_razpGlobalData.hcurSizeAll = ::LoadCursor(NULL, IDC_SIZEALL);
        ::SetCursor(g_razpGlobalData.hcurSizeAll);
        return TRUE;
    }
    return CMiniFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

CRect CRAZPPopupMenu::GetLogoRect(const CRect& rectInner) const
{
    // m_iLogoWidth is the thickness of the strip, so at the top or bottom it is a height. An
    // unlisted location counts as the bottom, in agreement with CalcPopupSize, which adds the
    // thickness to the height unless the logo is at the left or right.
    CRect rectLogo = rectInner;
    switch (m_nLogoLocation)
    {
    case MENU_LOGO_LEFT:
        rectLogo.right = rectLogo.left + m_iLogoWidth;
        break;
    case MENU_LOGO_RIGHT:
        rectLogo.left = rectLogo.right - m_iLogoWidth;
        break;
    case MENU_LOGO_TOP:
        rectLogo.bottom = rectLogo.top + m_iLogoWidth;
        break;
    default:
        rectLogo.top = rectLogo.bottom - m_iLogoWidth;
        break;
    }
    return rectLogo;
}

// ---------------------------------------------------------------------------
// Hit test and accessibility
// ---------------------------------------------------------------------------

CRAZPPopupMenu::MENUAREA_TYPE CRAZPPopupMenu::HitTest(CPoint ptScreen) const
{
    if (GetSafeHwnd() == NULL)
        return OUTSIDE;

    CRect rectWindow;
    GetWindowRect(rectWindow);
    if (!rectWindow.PtInRect(ptScreen))
        return OUTSIDE;

    const BOOL bRTL = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (m_iShadowSize > 0 && !CRAZPToolBar::IsCustomizeMode())
    {
        // The shadow belongs to the window but not to the menu, so it is tested before everything
        // else. The vertical strip answers SHADOW_RIGHT in a mirrored window too, although it lies
        // at the left there.
        if (bRTL ? ptScreen.x < rectWindow.left + m_iShadowSize
                 : ptScreen.x >= rectWindow.right - m_iShadowSize)
            return SHADOW_RIGHT;
        if (ptScreen.y >= rectWindow.bottom - m_iShadowSize)
            return SHADOW_BOTTOM;
    }

    CPoint ptClient = ptScreen;
    ScreenToClient(&ptClient);

    if (m_iLogoWidth > 0)
    {
        CRect rectClient;
        GetClientRect(rectClient);
        if (m_iShadowSize > 0 && !CRAZPToolBar::IsCustomizeMode())
        {
            rectClient.right -= m_iShadowSize;
            rectClient.bottom -= m_iShadowSize;
        }
        rectClient.DeflateRect(GetBorderSize(), GetBorderSize());
        const CRect rectLogo = GetLogoRect(rectClient);
        if (rectLogo.PtInRect(ptClient))
            return LOGO;
    }
    if (!m_rectTearOffCaption.IsRectEmpty() && m_rectTearOffCaption.PtInRect(ptClient))
        return TEAROFF_CAPTION;
    return MENU;
}

// Builds a real menu that mirrors the bar's items with their texts and states; OnGetObject hands
// it on in its request. It is a snapshot, so a later change of the items does not show until it is
// built again.
BOOL CRAZPPopupMenu::BuildMenuHandle()
{
    DestroyMenuHandle();
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == NULL)
        return FALSE;

    m_pMenuHandle = new CMenu;
    if (!m_pMenuHandle->CreatePopupMenu())
    {
        delete m_pMenuHandle;
        m_pMenuHandle = NULL;
        return FALSE;
    }
    HMENU hMenu = m_pMenuHandle->GetSafeHmenu();

    for (int i = 0; i < pBar->GetCount(); i++)
    {
        CRAZPToolbarButton* pButton = pBar->GetButton(i);
        BOOL bOk;
        if ((pButton->m_nStyle & TBBS_SEPARATOR) || pButton->m_nID == 0)
        {
            bOk = ::AppendMenu(hMenu, MF_SEPARATOR, 0, NULL);
        }
        else
        {
            UINT uiFlags = MF_STRING;
            if (pButton->m_nStyle & RAZP_TBBS_BREAK)
                uiFlags |= MF_MENUBREAK;
            if (pButton->m_nStyle & TBBS_DISABLED)
                uiFlags |= MF_GRAYED;
            if (pButton->m_nStyle & TBBS_CHECKED)
                uiFlags |= MF_CHECKED;
            CRAZPToolbarMenuButton* pMenuButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pButton);
            if (pMenuButton != NULL && pMenuButton->m_uiTearOffBarID != 0)
                uiFlags |= MF_MENUBARBREAK;
            // The command (UINT)-1 marks an item that opens a submenu. If it yields no menu
            // handle, the item is appended as a plain one.
            HMENU hSubMenu = (pMenuButton != NULL && pButton->m_nID == (UINT)-1)
                                 ? pMenuButton->CreateMenu()
                                 : NULL;
            if (hSubMenu != NULL)
            {
                // With MF_POPUP the handle takes the place of the command, and the submenu then
                // belongs to hMenu and goes when that is destroyed.
                bOk = ::AppendMenu(hMenu, uiFlags | MF_POPUP, (UINT_PTR)hSubMenu, pButton->m_strText);
                if (g_razpGlobalData.bIsWindowsNT4)
                    ::DestroyMenu(hSubMenu);
            }
            else
                bOk = ::AppendMenu(hMenu, uiFlags, pButton->m_nID, pButton->m_strText);
        }
        if (!bOk)
            return FALSE;
    }
    return TRUE;
}

BOOL CRAZPPopupMenu::DestroyMenuHandle()
{
    if (m_pMenuHandle == NULL)
        return FALSE;
    m_pMenuHandle->DestroyMenu();
    delete m_pMenuHandle;
    m_pMenuHandle = NULL;
    return TRUE;
}

LRESULT CRAZPPopupMenu::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // OBJID_CLIENT is a negative 32-bit value, and a 64-bit lParam may arrive with or without its
    // sign extended. Comparing as LONG matches both. Returning 0 leaves the caller without an
    // object from this window.
    if ((LONG)lParam != OBJID_CLIENT || g_razpGlobalData.pfnAccessibleResult == NULL)
        return 0;
    CFrameWnd* pFrame = GetOwnerFrame();
    if (pFrame == NULL)
        return 0;

    // The request lives on the stack and is valid just for the send below, so the receiver must
    // not keep its address.
    struct
    {
        CRAZPPopupMenu* pPopup;  // kept: this popup, for the one notice below
        WPARAM wParam;
        LPARAM lObjId;
        int nType;
        HMENU hMenu;
    } request = { this, wParam, (LPARAM)OBJID_CLIENT, 1,
                  m_pMenuHandle != NULL ? m_pMenuHandle->GetSafeHmenu() : NULL };
    CRAZPSenderGuard guard(this);
    // The frame's code may close the popup. m_pAccessible is read only if the guard still finds it
    // alive.
    if (!RAZPSendNotice(guard, pFrame, RAZM_GETOBGECT, 0, (LPARAM)&request))
        return 0;
    return g_razpGlobalData.GetAccessibleResult(&request, m_pAccessible);
}

LRESULT CRAZPPopupMenu::OnAccHitTest(WPARAM, LPARAM lParam)
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return -1;
    // The words are cast to short to keep negative screen coordinates, as on a monitor left of the
    // primary one: 0xFFF6 gives -10 and not 65526.
    CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
    pBar->ScreenToClient(&pt);
    return pBar->HitTest(pt);
}

// Answers with the item's raw toolbar style bits, which the asker has to translate into
// accessibility states. An index out of range gives -1.
LRESULT CRAZPPopupMenu::OnAccGetState(WPARAM wParam, LPARAM)
{
    CRAZPPopupMenuBar* pBar = GetMenuBar();
    const int iIndex = (int)wParam;
    if (pBar == NULL || iIndex < 0 || iIndex >= pBar->GetCount())
        return -1;
    return (LRESULT)pBar->GetButton(iIndex)->m_nStyle;
}

// ---------------------------------------------------------------------------
// Command routing
// ---------------------------------------------------------------------------

BOOL CRAZPPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // last act: routing answers at once what the handlers said
    if (CMiniFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // last act: the message owner's answer is the routing's answer
    if (CWnd* pMessageWnd = GetMessageWnd())
        return pMessageWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return FALSE;
}

// The caption looks active exactly while its tip is showing. UpdateWindow repaints at once, so the
// look changes together with the tip. The notice still goes on to the base class.
BOOL CRAZPPopupMenu::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMH = (NMHDR*)lParam;
    if (pNMH != NULL && m_wndToolTip.GetSafeHwnd() != NULL && pNMH->hwndFrom == m_wndToolTip.m_hWnd)
    {
        if (pNMH->code == TTN_SHOW || pNMH->code == TTN_POP)
        {
            m_bIsTearOffCaptionActive = pNMH->code == TTN_SHOW;
            InvalidateRect(m_rectTearOffCaption);
            UpdateWindow();
        }
    }
    return CMiniFrameWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CRAZPPopupMenu::PreTranslateMessage(MSG* pMsg)
{
    // The tip does not watch the window by itself; it learns of the mouse from the messages
    // relayed here, before the base class can consume them.
    if (m_wndToolTip.GetSafeHwnd() != NULL)
        m_wndToolTip.RelayEvent(pMsg);
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

// The command is posted and not sent, so it runs after the current handler has returned, when the
// menu may already have closed. FALSE means that there is no message window or that posting
// failed.
BOOL CRAZPPopupMenu::PostCommand(UINT uiCommandID)
{
    CWnd* pMessageWnd = GetMessageWnd();
    if (pMessageWnd == NULL)
        return FALSE;
    // Commands from 0xF000 to 0xF1EF are system commands: 0xF060 (SC_CLOSE) goes out as
    // WM_SYSCOMMAND, while 0xE110 goes as WM_COMMAND.
    const UINT nMsg = (uiCommandID >= 0xF000 && uiCommandID < 0xF1F0) ? WM_SYSCOMMAND : WM_COMMAND;
    return pMessageWnd->PostMessage(nMsg, uiCommandID, 0);
}
