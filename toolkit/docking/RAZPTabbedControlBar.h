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

    CRAZPBaseTabWnd* GetTabWnd() const { return m_pTabWnd; }

    // The bar's minimum size follows the active pane while set.
    static BOOL s_bMinSizeFollowsTab;

    BOOL m_bAutoDestroy;
    CRAZPBaseTabWnd* m_pTabWnd;
    BOOL m_bCaptionFollowsTab;
    CArray<int, int> m_arTabsOrder;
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

    // Class-wide settings.
    static int s_nTabStyle;
    static BOOL s_bAutoColor;
    static BOOL s_bTabsOnTop;
    static CRuntimeClass* s_pTabWndRTC;
};

#pragma GCC diagnostic pop
