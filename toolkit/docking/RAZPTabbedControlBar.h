// Tabbed bars: docking panes whose client area is a tab window holding other
// panes (or plain windows in a CRAZPDockingCBWrapper). CRAZPBaseTabbedBar has
// the behaviour, CRAZPTabbedControlBar creates a CRAZPTabWnd.
#pragma once
#include "RAZPDockingControlBar.h"

class CRAZPBaseTabWnd;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPBaseTabbedBar : public CRAZPDockingControlBar
{
    DECLARE_DYNAMIC(CRAZPBaseTabbedBar)

public:
    explicit CRAZPBaseTabbedBar(BOOL bAutoDestroy = FALSE);
    virtual ~CRAZPBaseTabbedBar();

    // Whether a layout can name the bar: by its ID, or, for a tabbed bar,
    // which has none of its own, by the tabs it holds.
    static BOOL IsIdentifiedBar(CWnd* pBar);

    // Slots 218 to 237.
    virtual CWnd* GetUnderlyingWindow() { return (CWnd*)m_pTabWnd; }
    virtual int GetTabsNum() const;
    virtual int GetVisibleTabsNum() const;
    virtual BOOL IsHideSingleTab() const;
    virtual BOOL AutoDestroyWhenEmpty() const { return TRUE; }
    virtual BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE,
                        BOOL bDetachable = TRUE);
    virtual BOOL FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide = FALSE);
    virtual BOOL DetachTabBar(CWnd* pBar, BOOL bHide = FALSE);
    virtual BOOL RemoveTabBar(CWnd* pBar);
    // A tab leaves the tabbed bar that holds it (if any): it is re-parented
    // to pNewParent, removed from the bar, its caption updated and shown.
    static void LeaveTabbedBar(CRAZPBaseControlBar* pBar, CWnd* pNewParent);
    virtual BOOL ShowTabBar(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CWnd* FindTabByID(UINT nID) const;
    virtual CWnd* GetTabBar(int nTabNum, BOOL bGetWrappedBar = FALSE) const;
    virtual CWnd* GetFirstVisibleTab(int& iTabNum);
    virtual void RestoreDetachedTabs(BOOL bRestoreOrder);
    virtual void SerializeTabWindow(CArchive& ar);
    virtual void SaveTabIDs(CArchive& ar);
    virtual void SetCaptionFollowsTab(BOOL bFollows) { m_bCaptionFollowsTab = bFollows; }
    virtual BOOL IsCaptionFollowsTab() const { return m_bCaptionFollowsTab; }
    virtual int GetTabbedPanes(CObList& lstBars, CRuntimeClass* pRTC = NULL);
    virtual void OnActivateTab(int) {}

    virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override = 0;
    virtual BOOL IsAcceptingTabs() const override { return FALSE; }
    // Each detachable pane tab auto-hides with a toolbar of its own, the
    // toolbars forming one group (RAZPTabbedBarAutoHide.cpp).
    virtual CRAZPAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                  CRAZPAutoHideToolBar* pCurrAutoHideBar = NULL,
                                                  BOOL bUseTimer = TRUE) override;

    // Overrides of the pane.
    virtual void Serialize(CArchive& ar) override;
    virtual HICON GetIcon(BOOL bBigIcon) override;
    virtual BOOL CanFloat() const override;
    virtual BOOL FloatControlBar(CRect rectFloat, int nMethod = RAZP_DM_UNKNOWN, BOOL bShow = TRUE) override;
    virtual void AdjustLayout() override;
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1) override;
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1) override;
    virtual void GetMinSize(CSize& size) const override;
    virtual BOOL DockToFrame(CRAZPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
    virtual void SaveRecentDockPosition() override;
    // The active pane, or every visible pane, becomes an MDI tabbed document.
    virtual void ConvertToTabbedDocument(BOOL bActiveTabOnly = TRUE) override;

    CRAZPBaseTabWnd* GetTabWnd() const { return m_pTabWnd; }

    // Reads a tab-ID record (count, then the IDs) into the list; an archive
    // that ends early, or a count it cannot hold, raises the archive's error.
    static void LoadTabIDs(CArchive& ar, CList<int, int>& lstIDs);

    // Remembers the pages' control IDs in their present order as the default order.
    void StoreTabsOrder();

    // The bar's minimum size follows the active pane while set.
    static BOOL s_bMinSizeFollowsTab;

    BOOL m_bAutoDestroy;
    CRAZPBaseTabWnd* m_pTabWnd;  // owned: made by OnCreate, deleted by OnNcDestroy
    BOOL m_bCaptionFollowsTab;
    CArray<int, int> m_arTabsOrder;

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnNcDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSetFocus(CWnd* pOldWnd);
    LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CRAZPTabbedControlBar : public CRAZPBaseTabbedBar
{
    DECLARE_SERIAL(CRAZPTabbedControlBar)

public:
    explicit CRAZPTabbedControlBar(BOOL bAutoDestroy = FALSE);
    virtual ~CRAZPTabbedControlBar();

    virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    virtual BOOL IsTabLocationBottom() const override;
    virtual BOOL IsAcceptingTabs() const override { return TRUE; }
    virtual BOOL IsTabbedControlBarQuery() const { return TRUE; }
    virtual void OnPressCloseButton() override;
    virtual BOOL FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide = FALSE) override;
    virtual BOOL DetachTabBar(CWnd* pBar, BOOL bHide = FALSE) override;

    // Window handles of all tabbed control bars.
    static const CList<HWND, HWND>& GetTabbedControlBarList() { return s_lstTabbedControlBars; }

    // Class-wide settings.
    static int s_nTabStyle;
    static BOOL s_bAutoColor;
    static BOOL s_bTabsOnTop;
    static CRuntimeClass* s_pTabWndRTC;
    static CArray<COLORREF, COLORREF> s_arTabsAutoColors;

protected:
    static CList<HWND, HWND> s_lstTabbedControlBars;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop

// The tabbed bar whose tab window holds the window as a tab, or NULL.
CRAZPBaseTabbedBar* RAZPTabbedBarOf(const CWnd* pTab);
