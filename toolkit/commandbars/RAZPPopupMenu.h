// The toolkit's owner-drawn popup menu window: a top-level mini frame that
// hosts one popup menu bar and places it next to the button that opened it,
// with border, drop shadow, optional logo band and tear-off caption, scroll
// buttons or a scroll bar for menus taller than the screen, and an opening
// animation. Popups form chains of submenus that close from the innermost
// outwards; the open one is g_pActivePopupMenu.
#pragma once
#include <time.h>
#include <afxwin.h>
#include <afxext.h>
#include <afxcmn.h>
#include "RAZPActivePopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarMenuButton.h"

class CRAZPBaseRibbonElement;
class CRAZPMenuBar;
class CRAZPUserToolsManager;

// Animation of opening popups: 0 none, 1 unfold, 2 slide, 3 fade, 999 as the
// system's menu settings.
extern int g_nAnimationType;
// Period of the animation timer and unit of its steps, in milliseconds.
extern int g_nAnimationSpeed;
// Clock ticks of the last animation step.
extern clock_t g_nLastAnimTime;
extern BOOL g_bMenuShadows;

// Turns popup animation off for its lifetime: a menu opened while switching
// from another one shows at once.
class CRAZPNoMenuAnimation
{
public:
    CRAZPNoMenuAnimation() : m_nSaved(g_nAnimationType) { g_nAnimationType = 0; }
    ~CRAZPNoMenuAnimation() { g_nAnimationType = m_nSaved; }
    CRAZPNoMenuAnimation(const CRAZPNoMenuAnimation&) = delete;
    CRAZPNoMenuAnimation& operator=(const CRAZPNoMenuAnimation&) = delete;

private:
    const int m_nSaved;
};
extern BOOL g_bShadowOutsideTopLevel;

// Registered messages of the popup menu's accessibility support.
extern UINT RAZM_ACCHITTEST;
extern UINT RAZM_ACCGETSTATE;
extern UINT RAZM_GETOBGECT;

// Toolkit string resources of popup menus.
#define IDS_RAZP_SHOW_ALL_TOOLTIP 16025
#define IDS_RAZP_TEAROFF_TOOLTIP 16028

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPPopupMenu : public CMiniFrameWnd
{
    DECLARE_SERIAL(CRAZPPopupMenu)

    friend class CRAZPPopupMenuBar;
    friend class CRAZPToolbarMenuButton;
    friend class CRAZPToolbarSystemMenuButton;

public:
    // Results of HitTest.
    enum MENUAREA_TYPE
    {
        MENU = 0,
        SHADOW_RIGHT = 1,
        SHADOW_BOTTOM = 2,
        LOGO = 3,
        OUTSIDE = 4,
        TEAROFF_CAPTION = 5
    };

    // Where the popup lies relative to its button.
    enum DROP_DIRECTION
    {
        DROP_DIRECTION_NONE = 0,
        DROP_DIRECTION_BOTTOM = 1,
        DROP_DIRECTION_TOP = 2,
        DROP_DIRECTION_RIGHT = 3,
        DROP_DIRECTION_LEFT = 4
    };

    // Side of the logo band.
    enum LOGO_LOCATION { MENU_LOGO_LEFT = 0, MENU_LOGO_RIGHT = 1, MENU_LOGO_TOP = 2, MENU_LOGO_BOTTOM = 3 };

    CRAZPPopupMenu();
    CRAZPPopupMenu(CWnd* pCaptionOwner, LPCTSTR lpszTitle);
    virtual ~CRAZPPopupMenu();

    // MFC overrides.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
                          AFX_CMDHANDLERINFO* pHandlerInfo) override;
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;

    // Virtual operations, in slot order.
    virtual CRAZPPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    virtual BOOL IsMenuCommandRunning() const;
    virtual BOOL IsShownWithoutAnimation() const { return m_bAnimationIsDone && m_iScrollMode == 0; }
    virtual CWnd* GetParentButtonRect(CRect& rectButton) const;
    virtual BOOL IsAlwaysClose() const { return FALSE; }
    virtual void SaveState();
    virtual void DoPaint(CDC* pDC);
    virtual void DrawAnimationFrame(CDC* pDC);
    virtual BOOL InitMenuBar();
    virtual BOOL TearOff(CPoint point);
    virtual CRAZPToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName);
    virtual void OnChooseItem(UINT) {}
    virtual BOOL QueryFalse() const { return FALSE; }
    virtual int GetBorderSize() const;
    virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                        BOOL bOwnMessage = FALSE);

    // Forwarders to the bar (the bar takes an inserted button).
    int InsertItem(const CRAZPToolbarMenuButton& button, int iInsertAt = -1);
    int InsertSeparator(int iInsertAt = -1);
    int GetMenuItemCount() const;
    CRAZPToolbarMenuButton* GetMenuItem(int iIndex) const;
    BOOL RemoveItem(int iIndex);
    void RemoveAllItems();

    // Chain and tracking.
    static BOOL ActivatePopupMenu(CFrameWnd* pTopFrame, CRAZPPopupMenu* pPopupMenu);
    void CloseMenu(BOOL bSetFocusToBar = FALSE);
    CRAZPPopupMenu* GetParentPopupMenu() const;
    CRAZPToolBar* GetParentToolBar() const;
    CRAZPToolbarMenuButton* GetSelItem();
    CRAZPToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }
    BOOL NotifyDialogOwner(BOOL bShown);
    void ShowAllCommands();
    BOOL ExpandToAllItems();
    // FALSE when an item's cancel closed the popup.
    BOOL CancelAllItems();
    BOOL PostCommand(UINT uiCommandID);
    HMENU GetHMenu() const { return m_hMenu; }
    // The window that takes the items' commands, while it lives.
    CWnd* GetMessageWnd() const
    {
        return m_hwndMessageWnd != NULL && ::IsWindow(m_hwndMessageWnd) &&
                       CWnd::FromHandlePermanent(m_hwndMessageWnd) == m_pMessageWnd
                   ? m_pMessageWnd
                   : NULL;
    }
    void SetMessageWnd(CWnd* pWnd)
    {
        m_pMessageWnd = pWnd;
        m_hwndMessageWnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    }
    void SetParentRibbonElement(CRAZPBaseRibbonElement* pElem);
    CRAZPBaseRibbonElement* GetParentRibbonElement() const { return m_pParentRibbonElement; }
    void SetAutoDestroy(BOOL bAutoDestroy = TRUE) { m_bAutoDestroy = bAutoDestroy; }
    void SetRightAlign(BOOL bRightAlign = TRUE) { m_bRightAlign = bRightAlign; }
    // A tracked popup reports its choice to the context-menu manager and
    // sends no command.
    void SetTrackMode(BOOL bTrackMode = TRUE) { m_bTrackMode = bTrackMode; }
    void SetMaxWidth(int iMaxWidth) { m_iMaxWidth = iMaxWidth; }
    void EnableMenuLogo(int iLogoSize, int nLogoLocation = MENU_LOGO_LEFT)
    {
        m_iLogoWidth = iLogoSize;
        m_nLogoLocation = nLogoLocation;
    }
    void SetDropDirection(int nDirection) { m_DropDirection = nDirection; }
    int GetDropDirection() const { return m_DropDirection; }
    BOOL IsScrollable() const { return m_bScrollable; }
    BOOL IsEscClose() const { return m_bEscClose; }
    int GetShadowSize() const { return m_iShadowSize; }
    // The frame that owns the popup (the in-place frame, else the top-level
    // frame of its parent or owner window).
    CFrameWnd* GetOwnerFrame() const;

    MENUAREA_TYPE HitTest(CPoint ptScreen) const;
    BOOL BuildMenuHandle();
    BOOL DestroyMenuHandle();
    void UpdateShadow(LPRECT lprectScreen = NULL);
    static void UpdateAllShadows(LPRECT lprectScreen = NULL);
    BOOL CheckShadowFit(BOOL bKeepSize = FALSE);

    // Scrolling.
    BOOL AdjustScroll(BOOL bForce = FALSE);
    void UpdateScrollBar();
    BOOL CanScrollUp() const;
    BOOL CanScrollDown() const;

    // Number of popup objects alive in the process.
    static int GetLiveCount() { return m_nLiveCount; }
    // Resolves g_nAnimationType (999 follows the system's settings).
    static int GetAnimationType();

    // Fields, in order.
    BOOL m_bCloseParentOnDestroy;
    CWnd* m_pMessageWnd;    // kept: read through GetMessageWnd, which re-finds it by m_hwndMessageWnd
    HWND m_hwndMessageWnd;  // a window destroyed meanwhile is no message window
    // kept: cleared by ~CRAZPToolbarMenuButton, and by whoever takes the popup off its button
    CRAZPToolbarMenuButton* m_pParentBtn;
    int m_DropDirection;
    CRAZPPopupMenuBar m_wndMenuBar;
    HMENU m_hMenu;
    CPoint m_ptLocation;
    CPoint m_ptLocationInitial;
    CSize m_FinalSize;
    int m_nMenuBarHeight;
    BOOL m_bAutoDestroy;
    BOOL m_bTrackMode;
    BOOL m_bRightAlign;
    BOOL m_bShown;
    BOOL m_bClosing;
    int m_iMaxWidth;
    int m_iLogoWidth;
    int m_nLogoLocation;
    // kept: the menu page whose preview this is; it closes the preview as it ends
    CWnd* m_pCaptionOwner;
    CString m_strCaption;
    CSize m_AnimSize;
    BOOL m_bGrowRight;
    BOOL m_bGrowDown;
    BOOL m_bAnimationIsDone;
    BOOL m_bScrollable;
    CRect m_rectScrollUp;
    CRect m_rectScrollDn;
    int m_iScrollMode;
    int m_iScrollBtnHeight;
    BOOL m_bShowScrollBar;
    int m_nMaxHeight;
    CScrollBar m_wndScrollBarVert;
    CBitmap m_bmpScreenSrc;
    CBitmap m_bmpScreenDst;
    CBitmap m_bmpScreenTmp;
    int m_iFadePercent;
    COLORREF* m_cFadeSrcBits;
    COLORREF* m_cFadeDstBits;
    COLORREF* m_cFadeTmpBits;
    int m_iShadowSize;
    CBitmap m_bmpShadowRight;
    CBitmap m_bmpShadowBottom;
    BOOL m_bTearOffTracking;
    BOOL m_bIsTearOffCaptionActive;
    CRect m_rectTearOffCaption;
    CToolTipCtrl m_wndToolTip;
    BOOL m_bShowAllCommands;
    int m_nQuickCustomizeType;
    CMenu* m_pMenuHandle;  // owned: made by BuildMenuHandle, deleted by DestroyMenuHandle and the destructor
    void* m_pAccessible;
    BOOL m_bEscClose;
    // kept: cleared by ~CRAZPBaseRibbonElement and when the element's drop-down ends
    CRAZPBaseRibbonElement* m_pParentRibbonElement;

    // Timers of the popup.
    enum { idTimerAnimation = 1, idTimerScroll = 2 };

    // Base handlers, callable by subclasses.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnDestroy();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnTimer(UINT_PTR nIDEvent);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnAccHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnAccGetState(WPARAM wParam, LPARAM lParam);

protected:
    // Replaces the manager's tools placeholder item with the tools.
    static void InsertUserTools(CRAZPPopupMenuBar* pBar, const CRAZPUserToolsManager& manager);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void PostNcDestroy() override;

    void Initialize();
    void CreateAnimationImages(CDC* pDC);
    void ReleaseAnimationImages();
    void DrawScrollButtons(CDC* pDC);
    // Copies the screen under the window (before it shows) for the shadow.
    void CaptureScreenUnder(const CRect* pRectScreen = NULL);
    // Copies a rectangle of the screen, as the windows under this one show
    // it, into pDst at ptDst.
    void CopyScreenArea(CDC* pDst, const CRect& rectScreen, CPoint ptDst) const;
    // The menu bar's part of the window (window offsets) when only the rest
    // of the screen under it is needed; empty when all of it is.
    CRect GetRectUnderMenuBar(const CRect& rectWindow);
    // What the placement steps of RecalcLayout share: the anchor (x, y),
    // the size, the work area and the parent button's screen rectangle.
    struct Placement
    {
        int x = 0;
        int y = 0;
        CSize size;
        CRect rectWork;
        CRect rectButton;
        CWnd* pWndButton = NULL;  // the window of the parent button. kept: for one RecalcLayout
        CRAZPPopupMenu* pParentPopup = NULL;  // kept: for one RecalcLayout
        int nBorder = 0;
        int nRowHeight = 1;
        BOOL bRTL = FALSE;
        BOOL bOnHorzMenuBar = FALSE;
        BOOL bOnVertMenuBar = FALSE;
    };
    // The bar's size with the border, logo band and captions; sets the
    // tear-off caption and whether the height limit makes it scroll.
    CSize CalcPopupSize(CRAZPPopupMenuBar* pBar, int nBorder, BOOL bCustomize);
    // The tear-off caption's tooltip, made once.
    void CreateTearOffToolTip();
    // Popups of a floating menu bar open in the direction the bar gives.
    void PlaceByFloatingMenuBar(Placement& place, CRAZPMenuBar* pMenuBar);
    // A popup crossing the work area's side flips or is pushed inside.
    void PlaceInWorkAreaHorizontally(Placement& place);
    // A popup crossing the work area's bottom grows upwards or is cut.
    void PlaceAboveWorkAreaBottom(Placement& place);
    // An anchor above the work area: the popup starts at its top or below the button.
    void PlaceBelowWorkAreaTop(Placement& place);
    // Adds the scroll bar and shadow and moves the window.
    // FALSE: the popup or the parent button's window went while it was sized.
    BOOL SizeAndMove(const Placement& place, BOOL bCustomize);
    // Joined menus (visual manager): this shortened submenu's parent shows all.
    BOOL IsJoinedToShownParent();
    // Paints the parent button where the shadow strips will cover it.
    void PaintParentButtonUnderShadow(CWnd* pWndButton, const CRect& rectButtonScreen);
    void ScrollFollowHighlight();
    // Gives back the recently-used-menus switch that ShowAllCommands took.
    void RestoreRecentlyUsedMenus();
    CRect GetItemArea() const;
    // The logo band inside the border-less client rectangle.
    CRect GetLogoRect(const CRect& rectInner) const;
    // Keeps the object alive while one of its handlers (or its bar's) runs;
    // a deletion asked for meanwhile happens when the outermost returns.
    void EnterHandler() { m_nHandlerDepth++; }
    void LeaveHandler();

    int m_nHandlerDepth;
    BOOL m_bDeletePending;
    BOOL m_bCreating;
    CSize m_sizeLaidOut;  // the client size the bar was last placed for
    CBitmap m_bmpUnder;  // the screen under the window before it showed
    CRect m_rectUnderSkipped;  // part of m_bmpUnder not read: the menu bar covers it

    static int m_nLiveCount;
    static BOOL m_bSavedRecentlyUsedMenus;
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
