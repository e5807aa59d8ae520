// The concrete tab window: a strip of tabs in one of eight styles along the
// top or bottom edge, scroll and close buttons, an optional horizontal scroll
// bar shared with the active window (style 2), an optional resize grip, and
// the active tab's window filling the rest. Layout, scrolling and painting
// are in this unit as well.
#pragma once
#include "RAZPBaseTabWnd.h"
#include "RAZPButton.h"

// Registered messages sent by the tab window to its parent.
extern UINT RAZM_ON_HSCROLL;            // wParam MAKEWPARAM(code, position)
extern UINT RAZM_GETDRAGBOUNDS;         // wParam tab window, lParam RECT* (screen) to fill
extern UINT RAZM_ON_DRAGCOMPLETE;       // wParam tab window, lParam new RECT* (screen)
extern UINT RAZM_ON_TABGROUPMOUSEMOVE;  // wParam key flags, lParam cursor (x low, y high)
extern UINT RAZM_ON_CANCELTABMOVE;
extern UINT RAZM_ON_MOVETABCOMPLETE;    // wParam tab window, lParam release point

class CRAZPTabWnd;

// A scroll or close button of the strip, filled and framed by the visual
// manager's tab-button operations.
class CRAZTabButton : public CRAZPButton
{
    DECLARE_DYNCREATE(CRAZTabButton)

protected:
    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    CRAZPTabWnd* GetTabWnd() const;
};

class CRAZPTabWnd : public CRAZPBaseTabWnd
{
    DECLARE_DYNCREATE(CRAZPTabWnd)

public:
    enum Style
    {
        TABSTYLE_3D = 0,
        TABSTYLE_FLAT = 1,
        TABSTYLE_FLAT_SHARED_SCROLL = 2,
        TABSTYLE_3D_SCROLLED = 3,
        TABSTYLE_NOTEBOOK = 4,
        TABSTYLE_SLANTED = 5,
        TABSTYLE_ROUNDED = 6,
        TABSTYLE_ROUNDED_SCROLLED = 7
    };
    enum ResizeMode
    {
        RESIZE_NONE = 0,
        RESIZE_RIGHT = 1,
        RESIZE_BOTTOM = 2
    };

    // Layout constants of the strip.
    static const int TEXT_MARGIN = 4;
    static const int IMAGE_MARGIN = 4;

    CRAZPTabWnd();
    virtual ~CRAZPTabWnd();

    BOOL Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                int nLocation = LOCATION_BOTTOM, BOOL bShowCloseButton = FALSE);
    BOOL SetTabStyle(int nStyle);
    void EnableTabDocumentsMenu(BOOL bEnable = TRUE);
    BOOL IsTabDocumentsMenu() const { return m_bTabListMode; }
    void SetResizeMode(int nMode);
    int GetResizeMode() const { return m_nResizeMode; }
    void HideNoTabs(BOOL bHide = TRUE);
    void SetActiveTabBoldFont(BOOL bBold = TRUE);
    void GetWndArea(CRect& rect) const { rect = m_rectWindowArea; }
    static HICON LookupCommandIcon(UINT uiCmd);

    // Read-only state for owners and tests.
    int GetScrollOffset() const { return m_nScrollOffset; }
    int GetMaxScrollOffset() const { return m_nMaxScrollOffset; }
    int GetTotalTabsWidth() const { return m_nTotalTabsWidth; }
    BOOL IsScrolled() const { return m_bScrolled; }
    BOOL IsSharedScroll() const { return m_bSharedScroll; }
    BOOL HasHiddenTabs() const { return m_bSomeTabsHidden; }
    CRect GetSplitterRect() const { return m_rectSplitter; }
    CRect GetResizeGripRect() const { return m_rectResizeGrip; }
    CScrollBar& GetSharedScrollBar() { return m_wndSharedScroll; }
    int GetSharedScrollWidth() const { return m_nSharedScrollWidth; }
    CRAZTabButton& GetScrollLeftButton() { return m_btnScrollLeft; }
    CRAZTabButton& GetScrollRightButton() { return m_btnScrollRight; }
    CRAZTabButton& GetScrollFirstButton() { return m_btnScrollFirst; }
    CRAZTabButton& GetScrollLastButton() { return m_btnScrollLast; }
    CRAZTabButton& GetCloseButton() { return m_btnClose; }
    HFONT GetFlatFont(BOOL bBold) const
    {
        return (HFONT)(bBold ? m_fontFlatBold.GetSafeHandle() : m_fontFlat.GetSafeHandle());
    }

    // Overrides of the base slots
    virtual BOOL IsPtInTabArea(CPoint point) const;
    virtual void GetTabAreaRects(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const;
    virtual BOOL SetImageList(HIMAGELIST hImageList);
    virtual BOOL SetImageListFromResource(UINT uiID, int cx = 15,
                                          COLORREF clrTransp = RGB(255, 0, 255));
    virtual void CalcTabHeight();
    virtual int GetTabsHeight() const;
    virtual void GetTabsRect(CRect& rect) const { rect = m_rectTabArea; }
    virtual void RecalcLayout();
    virtual void EnableInPlaceEdit(BOOL bEnable);
    virtual void CalcRenameEditRect(CRect& rectEdit);
    virtual BOOL SetActiveTab(int iTab);
    virtual int GetTabFromPoint(CPoint& pt) const;
    virtual BOOL EnsureTabVisible(int iTab);
    virtual CWnd* FindTargetWnd(const CPoint& pt);
    virtual void SwapTabs(int nFirst, int nSecond);
    virtual void MoveTab(int nSource, int nDest);
    virtual BOOL IsFlatTab() const { return m_bFlat; }
    virtual BOOL IsNotebookStyle() const { return m_bNotebook; }
    virtual BOOL IsSlantedStyle() const { return m_bSlanted; }
    virtual BOOL IsRoundedStyle() const { return m_bRounded; }
    virtual BOOL IsDrawFrame() const { return m_bDrawFrame; }
    virtual int GetFirstVisibleTabNum() const { return m_nFirstShownTab; }
    virtual void HideSingleTab(BOOL bHide = TRUE);
    virtual DWORD OnDragEnter(void* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DWORD OnDragOver(void* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // A key that switches the tabs: Ctrl+Page Up or Ctrl+Page Down, Ctrl
    // down as the key message was made, with an active tab. The windows in
    // the tabs leave it to this window.
    BOOL IsTabSwitchKey(const MSG* pMsg) const;

    // Slots 169-177
    virtual void RecalcTabRects();
    virtual void UpdateScrollButtonsState();
    virtual void RepositionSharedScrollBar();
    virtual BOOL IsTabCommandAvailable() { return TRUE; }
    virtual void ShowTabsMenu(int x, int y);
    virtual BOOL IsMDITab() const;
    virtual void DrawTab(CDC* pDC, CRAZPTabInfo* pTab, BOOL bActive);
    virtual void DrawFlatTab(CDC* pDC, CRAZPTabInfo* pTab, BOOL bActive);
    virtual void DrawDragTabRect(const CRect& rectNew, const CRect& rectOld);

    // Display switches (the MDI client area sets the first four).
    BOOL m_bDrawFrame;
    BOOL m_bResizeTabWindows;
    BOOL m_bNoEraseBackground;
    BOOL m_bTopLine;
    BOOL m_bFillBorder;
    BOOL m_bBoldActiveInMDI;
    int m_nMaxTabWidth;  // 0: no limit

    // Options of the MDI client area's tab windows.
    enum CloseButtonMode
    {
        CLOSE_BUTTON_NONE = 0,
        CLOSE_BUTTON_STRIP = 1  // one close button at the strip's end
    };
    void SetTabAreaValue(int nEdge) { SetResizeMode(nEdge); }  // the draggable edge
    void SetTabAreaFlagA(BOOL bSet) { m_bTabAreaFlagA = bSet; }
    void SetTabAreaFlagB(BOOL bSet) { m_bTabAreaFlagB = bSet; }
    void SetCloseButtonMode(int nMode);
    int GetCloseButtonMode() const { return m_bShowClose ? CLOSE_BUTTON_STRIP : CLOSE_BUTTON_NONE; }
    void SetPageFrame(BOOL bFrame);
    BOOL HasPageFrame() const { return m_bPageFrame; }
    void SetMDITabLook(BOOL bMDI) { m_bMDITabLook = bMDI; }
    BOOL m_bActiveGroup;    // the MDI tab group holding the active child
    BOOL m_bFlatFrame;
    BOOL m_bTabAreaFlagA;
    BOOL m_bTabAreaFlagB;
    BOOL m_bPageFrame;      // off: the page area is deflated by one pixel
    BOOL m_bMDITabLook;     // MDI tabs: tab clicks activate MDI children
    CWnd* GetMDIClientTarget() const;
    const CArray<COLORREF, COLORREF>& GetAutoColorArray() const { return m_autoColors; }

    // Class-wide: activated windows take the focus.
    static BOOL s_bActivateTakesFocus;

protected:
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Activates a tab as the user's choice. FALSE when the change notice
    // destroyed this window; *pbActivated gets SetActiveTab's answer.
    BOOL SetActiveTabAsUser(int iTab, BOOL* pbActivated = NULL);
    void ApplyStyle(int nStyle, BOOL bAtCreation);
    void SetTabButtonsImages(BOOL bAtCreation);
    void UpdateSharedScrollBar(const SCROLLINFO* pInfo = NULL);
    void AfterScrollChange(int nOffsetOld);
    BOOL IsTabAreaHidden() const;
    int GetTabOverlap() const;
    void ShrinkTabs(int nVisible, int nImageWidth);
    void SetTabTooltipRect(CRAZPTabInfo* pTab, BOOL bShowTip);
    void EndResizeTracking(BOOL bNotify);
    void ActivateFromKeyboard(BOOL bNext);

    // Colours, brushes and pens of one paint.
    struct PaintTools
    {
        COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
        CBrush* pbrFace = NULL;   // kept: a local of one paint
        CBrush* pbrBlack = NULL;  // kept: a local of one paint
        CPen penDark, penBlack, penHighlight;
    };
    // Steps of OnPaint: the frame around the window area, the tabs (the
    // active one last), the splitter, scroll edge and resize grip.
    void PaintFrame(CDC* pDC, PaintTools& tools);
    void PaintTabs(CDC* pDC, PaintTools& tools);
    void PaintStripExtras(CDC* pDC, PaintTools& tools);
    // Steps of RecalcLayout.
    CRect PlaceResizeGrip(const CRect& rectClient);
    void CalcScrollButtonSize(int h, BOOL bHidden, int& s, int& e) const;
    void LayFlatTabArea(const CRect& r, const CRect& rectClient, int b, int s, int e, int& h,
                        CArray<CRect, CRect>& buttonRects);
    void LayTabArea(int s, int e, int h, CArray<CRect, CRect>& buttonRects);
    void PlaceScrollButtons(const CArray<CRect, CRect>& buttonRects, BOOL bHidden);
    void CalcWindowArea(const CRect& r, int b);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bFlat;
    BOOL m_bNotebook;
    BOOL m_bSlanted;
    BOOL m_bRounded;
    BOOL m_bSharedScroll;
    BOOL m_bScrolled;
    BOOL m_bShowClose;
    int m_nScrollBarRight;
    CRect m_rectTabArea;
    CRect m_rectWindowArea;
    CScrollBar m_wndSharedScroll;
    CRAZTabButton m_btnScrollLeft;
    CRAZTabButton m_btnScrollRight;  // also the tab-list button
    CRAZTabButton m_btnScrollFirst;
    CRAZTabButton m_btnScrollLast;
    CRAZTabButton m_btnClose;
    CList<HWND, HWND> m_buttons;
    int m_nScrollOffset;
    int m_nMaxScrollOffset;
    int m_nTotalTabsWidth;
    int m_nFirstShownTab;
    int m_nSharedScrollWidth;
    CRect m_rectSplitter;
    BOOL m_bTrackingSplitter;
    BOOL m_bHideWhenNoTab;
    BOOL m_bBoldActiveTab;
    CRect m_rectClip;
    BOOL m_bTabListMode;
    BOOL m_bSomeTabsHidden;
    int m_nResizeMode;
    CRect m_rectResizeGrip;
    CRect m_rectDrag;
    CRect m_rectDragBounds;
    BOOL m_bTrackingResize;

    static CMap<UINT, UINT, HICON, HICON> s_mapCommandIcons;
    static BOOL s_bInSharedScroll;
};
