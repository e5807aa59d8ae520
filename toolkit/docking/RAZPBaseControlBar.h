// The window base of every toolkit bar: alignment and docking capabilities,
// the dock site (the frame whose dock manager handles the bar), the dock bar
// and row it sits in, its saved visibility, its registry and archive records.
// Requests for the dock site go through the forwarding operations, which
// find the frame class in a fixed order.
#pragma once
#include <afxwin.h>
#include <afxmt.h>
#include "RAZPDockingStyles.h"

class CRAZPDockBar;
class CRAZPDockBarRow;
class CRAZPMiniFrameWnd;
class CRAZPDockManager;
class CRAZPBaseTabWnd;
class CRAZPBaseTabbedBar;

// Docking flags of a bar.
#define RAZP_DOCK_FLAG_FLOAT 0x1      // may float
#define RAZP_DOCK_FLAG_AUTOHIDE 0x2   // may auto-hide
#define RAZP_DOCK_FLAG_RESIZE 0x4     // may be resized
#define RAZP_DOCK_FLAG_CLOSE 0x8      // may be closed (hidden by the user)
#define RAZP_DOCK_FLAG_ROLLUP 0x10    // its floating frame rolls up by itself
#define RAZP_DOCK_FLAGS_DEFAULT (RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_AUTOHIDE | RAZP_DOCK_FLAG_RESIZE | RAZP_DOCK_FLAG_CLOSE)

// Docking modes.
#define RAZP_DOCK_MODE_IMMEDIATE 0x01
#define RAZP_DOCK_MODE_STANDARD 0x02
#define RAZP_DOCK_MODE_SMART 0x80

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPBaseTabbedBar;

class CRAZPBaseControlBar : public CWnd
{
    DECLARE_DYNAMIC(CRAZPBaseControlBar)

public:
    CRAZPBaseControlBar();
    virtual ~CRAZPBaseControlBar();

    virtual void Serialize(CArchive& ar) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    // Dialog keyboard and mouse handling among the bar's controls.
    BOOL PreTranslateInput(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The tab window holding this bar as a tab (tabHwnd: the window standing
    // as the tab, the bar or its wrapper), or NULL.
    CRAZPBaseTabWnd* GetParentTabWnd(HWND& hwndTab) const;
    // The tabbed bar holding this bar as a tab, or NULL.
    CRAZPBaseTabbedBar* GetParentTabbedBar() const;

    // Slots 79 to 141.
    virtual BOOL IsHorizontal() const;
    virtual BOOL IsDocked() const;
    virtual BOOL IsTabbed() const;
    virtual BOOL IsFloating() const;
    // Whether the frame's bars menu may list the bar.
    virtual BOOL AllowShowOnControlMenu() const { return TRUE; }
    virtual BOOL IsMDITabbed() const { return m_bMDITabbed; }
    virtual BOOL IsResizable() const { return TRUE; }
    virtual BOOL IsVisible() const;
    virtual BOOL AllowInsertBefore() const { return CanFloat(); }
    virtual BOOL CanAcceptBar(const CRAZPBaseControlBar*) const { return FALSE; }
    virtual BOOL CanBeDockedTo(const CRAZPDockBar*) const { return FALSE; }
    virtual BOOL CanBeTabbed() const { return FALSE; }
    virtual BOOL CanBeTabbedDocument() const { return FALSE; }
    virtual DWORD GetCurrentAlignment() const { return m_dwBarStyle & CBRS_ALIGN_ANY; }
    virtual DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    virtual CFrameWnd* GetDockSite() const;
    virtual CRAZPDockBar* GetParentDockBar() const { return m_pParentDockBar; }
    virtual int GetCaptionHeight() const { return 0; }
    virtual BOOL IsInMultiMiniFrame() const { return FALSE; }
    virtual BOOL GetRecentVisibleState() const { return m_bRecentVisibleState; }
    virtual BOOL WasStateLoaded() const { return m_bStateLoaded; }
    virtual void SetStateLoaded(BOOL bLoaded) { m_bStateLoaded = bLoaded; }
    virtual DWORD GetDockingMode() const;
    virtual HICON GetIcon(BOOL bBigIcon);
    virtual DWORD GetBarStyle() const { return m_dwBarStyle; }
    virtual DWORD GetDockingFlags() const { return m_dwDockingFlags; }
    virtual BOOL CanBeClosed() const { return (m_dwDockingFlags & RAZP_DOCK_FLAG_CLOSE) != 0; }
    virtual BOOL CanFloat() const;
    virtual BOOL CanBeResized() const { return (m_dwDockingFlags & RAZP_DOCK_FLAG_RESIZE) != 0; }
    virtual BOOL CanAutoHide() const { return (m_dwDockingFlags & RAZP_DOCK_FLAG_AUTOHIDE) != 0; }
    virtual BOOL TakesFocusOnFloat() const { return TRUE; }
    virtual BOOL IsAutoHideMode() const { return FALSE; }
    virtual void SetCurrentAlignment(DWORD dwAlignment);
    virtual void SetBarStyle(DWORD dwNewStyle) { m_dwBarStyle = dwNewStyle; }
    virtual void SetDockingFlags(DWORD dwFlags) { m_dwDockingFlags = dwFlags; }
    virtual void SetEnabledAlignment(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment; }
    virtual void UpdateCaptionHeight(UINT_PTR) {}
    virtual void SpareHookA() {}
    virtual BOOL DockTo(CRAZPBaseControlBar*, LPCRECT, int) { return FALSE; }
    virtual BOOL FloatControlBar(CRect, int, BOOL = TRUE) { return FALSE; }
    virtual BOOL DockPaneTo(DWORD, LPCRECT, DWORD, CRAZPBaseControlBar*, int, BOOL) { return FALSE; }
    virtual void SpareHookB(UINT_PTR) {}
    virtual CSize CalcBarSize(int, BOOL) { return CSize(0, 0); }
    virtual void RepositionContents() {}
    virtual void AdjustLayout() {}
    virtual CRAZPMiniFrameWnd* CreateDefaultMiniFrame(CRect) { return NULL; }
    virtual void SpareHookC(UINT_PTR) {}
    virtual void OnBeforeChangeParent(CWnd*, BOOL = FALSE) {}
    virtual void OnAfterChangeParent(CWnd*) {}
    virtual void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate);
    virtual CRAZPMiniFrameWnd* GetParentMiniFrame(BOOL bNoAssert = FALSE) const;
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual HDWP MoveWindowRect(const CRect& rect, BOOL bRepaint = TRUE, HDWP hdwp = NULL);
    virtual HDWP SetWindowPosDeferred(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy,
                                      UINT nFlags, HDWP hdwp = NULL);
    virtual void CopyState(CRAZPBaseControlBar* pOrgBar);
    virtual void UndockControlBar(BOOL = FALSE) {}
    virtual void OnUpdateCmdUI(CFrameWnd*, BOOL) {}
    virtual void OnShowControlBarMenu(CWnd* pFrame, CPoint point);
    virtual BOOL HideInPrintPreview() const { return TRUE; }
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                          DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          DWORD dwDockingFlags, CCreateContext* pContext = NULL);
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz);
    virtual void DoPaint(CDC* pDC);
    virtual void RecalcDockSiteLayout(HDWP hdwp = NULL);

    // Mini-frame removal hook, empty in every bar class.
    virtual void OnRemoveFromMiniFrame(CRAZPMiniFrameWnd*) {}

    void SetRowRect(const RECT& rect) { m_rectRow = rect; }
    const CRect& GetRowRect() const { return m_rectRow; }
    CRAZPDockBarRow* GetDockBarRow() const { return m_pDockBarRow; }

    // Forwarding to the dock site.
    void AddControlBarToSite(CRAZPBaseControlBar* pBar);
    void RemoveControlBarFromSite(CRAZPBaseControlBar* pBar, BOOL bDestroy = FALSE,
                                  BOOL bAdjustLayout = FALSE, BOOL bAutoHide = FALSE,
                                  CRAZPBaseControlBar* pBarReplacement = NULL);
    BOOL InsertControlBarToSite(CRAZPBaseControlBar* pBar, CRAZPBaseControlBar* pTarget,
                                BOOL bAfter = TRUE);
    BOOL HitTestSite(CPoint point, DWORD& dwAlignment, BOOL& bOuterEdge);
    CRAZPBaseControlBar* DockSiteBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                              CRuntimeClass* pRTCBarType);
    void DockToDockSite(BOOL bUseStoredSite);

    // Registry key of a bar record: the section path for the profile and
    // "<name>-<index>" (with the ID in hex appended unless it is -1); an
    // index of -1 stands for the bar's control ID.
    CString BuildStateKey(LPCTSTR lpszSection, LPCTSTR lpszName, LPCTSTR lpszProfileName,
                          int nIndex, UINT uiID, int nDefaultIndex) const;

    // TRUE while the object lives (constructed and not yet destroyed).
    static BOOL IsLiveBarObject(const CRAZPBaseControlBar* pBar);
    static int GetLiveBarCount();

    // Process-wide values.
    static DWORD s_dwDefaultDockingMode;   // 2 (standard)
    static BOOL s_bPaintLock;              // set by nothing
    static CCriticalSection s_csPaint;     // entered while the paint lock is set
    static UINT s_nDeferredMoveFlags;      // added to the moves bars defer (the dock manager's SWP_NOREDRAW)
    static const CString s_strSection;     // "RAZPBaseControlBars"

    // Fields.
    DWORD m_dwExtraStyle;          // second style word, not read by docking
    DWORD m_dwEnabledAlignment;    // CBRS_ALIGN_* sides the bar may dock to
    DWORD m_dwBarStyle;            // CBRS_* style; 0xF000 current alignment
    DWORD m_dwDockingFlags;        // RAZP_DOCK_FLAG_*
    BOOL m_bRecentVisibleState;    // visibility last saved or loaded
    BOOL m_bStateLoaded;           // LoadState found the record
    // kept: cleared when the bar leaves the dock bar (OnAfterChangeParent, floating) and as it ends
    // (CRAZPControlBar::OnDestroy, which runs before its parent dock bar's end)
    CRAZPDockBar* m_pParentDockBar;
    // kept: set and cleared by the row (CRAZPDockBarRow::AddControlBar, RemoveControlBar) and with
    // m_pParentDockBar; a dock bar deletes a row only empty or after its docked bars ended
    CRAZPDockBarRow* m_pDockBarRow;
    CFrameWnd* m_pDockSite;  // kept: the frame the bar is docked in; the bar's windows end with it
    DWORD m_dwDockingMode;         // 0 = the process default
    BOOL m_bCheckID;               // look the ID up in the frame's manager at creation
    CRect m_rectRow;               // planned rectangle in the row (screen)
    BOOL m_bDialogHost;            // created under a CDialog
    BOOL m_bMDITabbed;
    LPCTSTR m_lpszBarTemplateName; // dialog template the bar is built from
    CSize m_sizeDialog;            // size of the window made from the template

protected:
    // Resolves the dock site for forwarding; NULL (and bDialogHost TRUE) when
    // the bar lives in a dialog host.
    CFrameWnd* SiteForForwarding(BOOL& bDialogHost) const;

    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    // The tab index of this bar in its tab window, -1 when it is none.
    int TabIndexInParent(CRAZPBaseTabWnd*& pTabWnd) const;
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
