// The abstract tab window: a list of tabs, each naming one child window, of
// which the active one is shown. Holds everything that does not depend on the
// look of the strip: tab records, insertion and removal, activation and its
// notifications, labels, icons, colours, tooltips, renaming, the mouse side
// (click, hot-tracking, reordering by drag) and the archive record.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>
#include <afxtempl.h>
#include "RAZPNotify.h"

#ifndef afx_msg
#define afx_msg
#endif

// Registered messages of the tab windows (numbers from RegisterWindowMessage).
extern UINT RAZM_ONCHANGE_ACTIVE_TAB;     // wParam new active index (-1 none), lParam tab window
extern UINT RAZM_ON_CHANGING_ACTIVE_TAB;  // wParam index about to be active; nonzero vetoes
extern UINT RAZM_ON_RENAME_TAB;           // wParam index, lParam new label; nonzero refuses
extern UINT RAZM_ON_GET_TAB_TOOLTIP;      // lParam CString* the receiver fills
extern UINT RAZM_ON_MOVE_TAB;             // wParam index before the drag, lParam index after

class CRAZPTabDropTarget;

// One tab. Owned by the tab array of its window.
class CRAZPTabInfo : public CObject
{
public:
    CRAZPTabInfo(const CString& strText, int iImage, CWnd* pWnd, int nTabID, BOOL bDetachable);
    virtual ~CRAZPTabInfo();

    void SetHicon(HICON hIcon);  // takes a copy; 0 for none

    CString m_strLabel;
    int m_nImage;              // index into the tab image list, -1 for none
    HICON m_hIcon;             // owned icon, 0 for none
    CRect m_rect;              // place in client coordinates; empty when not shown
    BOOL m_bVisible;
    // kept: a bar leaves its tab as it ends (CRAZPControlBar::OnDestroy); the tab of any other window
    // that ends alone goes with it (CRAZPBaseTabWnd::OnParentNotify); the others end with the tab window
    CWnd* m_pWnd;
    BOOL m_bListView;        // the window is a SysListView32
    int m_nFullWidth;          // width for the whole label and image
    int m_nTabID;              // unique within the window; the tooltip tool ID
    COLORREF m_clrText;        // -1 default
    COLORREF m_clrBackground;        // -1 none
    BOOL m_bIconOnly;
    BOOL m_bAlwaysTooltip;
    BOOL m_bDetachable;      // only for docking panes
    // The tooltip rectangle last given to the tooltip window m_hwndTip (its
    // tool keeps it): a layout that leaves it as it is sends nothing.
    CRect m_rectTip;
    HWND m_hwndTip;

    // Cleared when the record is deleted: a notice's handler may remove the tab.
    const CRAZPLiveMark& LiveMark() const { return m_liveMark; }

private:
    CRAZPLiveMark m_liveMark;
    CRAZPTabInfo(const CRAZPTabInfo&) = delete;
    CRAZPTabInfo& operator=(const CRAZPTabInfo&) = delete;
};

// A tab record read from an archive, applied when detached tabs are restored.
struct CRAZPRestoredTab
{
    CString m_strLabel;
    BOOL m_bVisible = TRUE;
    int m_nBarID = 0;
    BOOL m_bDetachable = FALSE;
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrBackground = (COLORREF)-1;
};

class CRAZPBaseTabWnd : public CWnd
{
    DECLARE_DYNAMIC(CRAZPBaseTabWnd)

public:
    enum Location
    {
        LOCATION_BOTTOM = 0,
        LOCATION_TOP = 1
    };

    CRAZPBaseTabWnd();
    virtual ~CRAZPBaseTabWnd();
    // Cleared when the object is deleted: watched across its creation, whose
    // first layout notifies before the window's handle is known outside.
    const CRAZPLiveMark& LiveMark() const { return m_liveMark; }

    virtual void Serialize(CArchive& ar);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Slots 79-168, in order.
    virtual BOOL IsPtInTabArea(CPoint point) const = 0;
    virtual void GetTabAreaRects(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const = 0;
    virtual BOOL SetImageList(HIMAGELIST hImageList);
    virtual BOOL SetImageListFromResource(UINT uiID, int cx = 15,
                                          COLORREF clrTransp = RGB(255, 0, 255));
    virtual void ClearImageList();
    virtual void CalcTabHeight();
    virtual int GetTabsHeight() const { return m_nTabHeight; }
    virtual void GetTabsRect(CRect& rect) const { rect.SetRectEmpty(); }
    virtual void RecalcLayout() = 0;
    virtual int AddTabByLabelID(CWnd* pTabWnd, UINT uiResTabLabel, UINT uiImageId = (UINT)-1,
                                BOOL bDetachable = TRUE);
    virtual int AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId = (UINT)-1,
                       BOOL bDetachable = TRUE);
    virtual int InsertTabByLabelID(CWnd* pNewWnd, UINT uiResTabLabel, int nInsertAt,
                                   UINT uiImageId = (UINT)-1, BOOL bDetachable = TRUE);
    virtual int InsertTab(CWnd* pNewWnd, LPCTSTR lpszTabLabel, int nInsertAt,
                          UINT uiImageId = (UINT)-1, BOOL bDetachable = TRUE);
    virtual BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE);
    virtual void RemoveAllTabs();
    virtual BOOL DetachTab(int nMethod, int nTabNum = -1, BOOL bHide = FALSE);
    // DetachTab of the active tab by a mouse gesture at a screen point: the
    // tab floats from that point, not from where the cursor is by then.
    BOOL DetachTabAt(int nMethod, CPoint ptScreen);
    // The screen point of the gesture detaching a tab; FALSE for a call
    // without input.
    BOOL GetDetachPoint(CPoint& ptScreen) const;
    virtual int GetVisibleTabsNum() const;
    virtual BOOL ShowTab(int iTab, BOOL bShow = TRUE, BOOL bRecalcLayout = TRUE,
                         BOOL bActivate = FALSE);
    virtual int GetTabsNum() const { return m_nTabCount; }
    virtual CWnd* GetTabWnd(int iTab) const;
    virtual CWnd* GetTabWndUnwrapped(int iTab) const;
    virtual BOOL GetTabRect(int iTab, CRect& rect) const;
    virtual BOOL GetTabLabel(int iTab, CString& strLabel) const;
    virtual BOOL SetTabLabel(int iTab, const CString& strLabel);
    virtual UINT GetTabIcon(int iTab) const;
    virtual BOOL SetTabIcon(int iTab, UINT uiIcon);
    virtual BOOL IsTabIconOnly(int iTab) const;
    virtual BOOL SetTabIconOnly(int iTab, BOOL bIconOnly = TRUE, BOOL bAlwaysShowToolTip = FALSE);
    virtual BOOL SetTabHicon(int iTab, HICON hIcon);
    virtual HICON GetTabHicon(int iTab) const;
    virtual COLORREF GetTabBkColor(int iTab) const;
    virtual BOOL SetTabBkColor(int iTab, COLORREF color = (COLORREF)-1);
    virtual COLORREF GetTabTextColor(int iTab) const;
    virtual BOOL SetTabTextColor(int iTab, COLORREF color = (COLORREF)-1);
    virtual int GetTabFullWidth(int iTab) const;
    virtual BOOL IsTabDetachable(int iTab) const;
    virtual BOOL EnableTabDetach(int iTab, BOOL bEnable);
    virtual BOOL StartRenameTab(int iTab);
    virtual BOOL EndRenameTab();
    virtual BOOL OnRenameTab(int, CString&) { return TRUE; }
    virtual void EnableInPlaceEdit(BOOL bEnable) = 0;
    virtual void CalcRenameEditRect(CRect& rectEdit) = 0;
    virtual int GetActiveTab() const { return m_nActiveTab; }
    virtual CWnd* GetActiveWnd() const;
    virtual BOOL SetActiveTab(int iTab) = 0;
    virtual int GetTabFromPoint(CPoint& pt) const;
    virtual int GetTabFromHwnd(HWND hwnd) const;
    virtual int GetTabByID(int id) const;
    virtual BOOL EnsureTabVisible(int) { return FALSE; }
    virtual void SetActiveTabColor(COLORREF clr);
    virtual void SetActiveTabTextColor(COLORREF clr);
    virtual COLORREF GetActiveTabColor() const;
    virtual COLORREF GetActiveTabTextColor() const;
    virtual CSize GetImageSize() const { return m_sizeImage; }
    virtual CImageList* GetImageList() const;
    virtual BOOL HasImage(int iTab) const;
    virtual void SetTabBorderSize(int nTabBorderSize, BOOL bRepaint = TRUE);
    virtual int GetTabBorderSize() const;
    virtual CWnd* FindTargetWnd(const CPoint& pt) = 0;
    virtual void RestoreDetachedTabs(BOOL bRestoreOrder = FALSE);
    virtual CWnd* FindNextVisibleTab(int iStartFrom, int& iNextTab) const;
    virtual CWnd* GetFirstVisibleTab(int& iTabNum) const;
    virtual CWnd* GetLastVisibleTab(int& iTabNum) const;
    virtual void SwapTabs(int nFirst, int nSecond);
    virtual void MoveTab(int nSource, int nDest);
    virtual void CalcMaxTabSize(CSize& size) const;
    virtual void OnChangeTabs() {}
    virtual LRESULT FireChangeActiveTab(int nNewTab);
    virtual BOOL FireChangingActiveTab(int nNewTab);
    virtual void SetLocation(int location);
    virtual BOOL IsTabVisible(int iTab) const;
    virtual BOOL IsFlatTab() const { return FALSE; }
    virtual BOOL IsNotebookStyle() const { return FALSE; }
    virtual BOOL IsSlantedStyle() const { return FALSE; }
    virtual BOOL IsRoundedStyle() const { return FALSE; }
    virtual BOOL IsDrawFrame() const { return FALSE; }
    virtual BOOL IsInPlaceEdit() const { return m_bRenameEnabled; }
    virtual int GetFirstVisibleTabNum() const { return -1; }
    virtual BOOL IsHideSingleTab() const { return m_bHideSingle; }
    virtual void HideSingleTab(BOOL bHide = TRUE);
    virtual BOOL HasColoredTabs() const;
    virtual BOOL OnDrop(void*, DWORD, CPoint) { return FALSE; }
    virtual DWORD OnDragEnter(void*, DWORD, CPoint) { return 0; }
    virtual void OnDragLeave() {}
    virtual DWORD OnDragOver(void*, DWORD, CPoint) { return 0; }
    virtual void CleanUp();
    virtual int NormalizeTabIndex(int iTab) const { return iTab == -1 ? m_nActiveTab : iTab; }
    virtual CWnd* CreateDockingWrapper(CWnd* pWnd, const CString& strTabLabel, BOOL bDetachable);
    virtual void RecalcAutoColors();
    virtual BOOL IsActivateOnButtonUp() const { return m_bActivateOnButtonUp; }

    // Non-virtual operations
    void EnableAutoColor(BOOL bEnable = TRUE);
    void SetAutoColors(const CArray<COLORREF, COLORREF>& arColors);
    BOOL IsAutoColor() const { return m_bAutoColors; }
    void EnableCustomToolTips(BOOL bEnable = TRUE);
    void SetDrawFrame(BOOL bDraw = TRUE, BOOL bRedraw = TRUE);
    BOOL GetDrawFrameOption() const { return m_bDrawFrameOption; }
    BOOL SetTabsOrder(const CArray<int, int>& arOrder);
    void InvalidateTab(int iTab);
    void ResetImageList();
    int GetLocation() const { return m_nLocation; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    CEdit* GetRenameEdit() const { return m_pRenameEdit; }
    int GetHighlightedTab() const { return m_nHighlightedTab; }
    int GetPressedTab() const { return m_nPressedTab; }
    BOOL IsTracking() const { return m_bTrackingTab; }
    const CList<CRAZPRestoredTab*, CRAZPRestoredTab*>& GetRestoredTabs() const
    {
        return m_restoredTabs;
    }
    int GetRestoredActiveTab() const { return m_nSavedActiveTab; }
    int GetRestoredLocation() const { return m_nSavedLocation; }
    // Takes the tab records another tab window read (its own are dropped);
    // the other keeps none.
    void TakeRestoredTabs(CRAZPBaseTabWnd& src);

    // The tab window and the tab under the cursor while RAZM_ON_GET_TAB_TOOLTIP
    // is being answered.
    static CRAZPBaseTabWnd* s_pTooltipTabWnd;  // kept: cleared by OnDestroy
    static int s_nTooltipTab;

    // Public switches
    BOOL m_bWrapDetachableWnds;
    BOOL m_bActivateLastAfterRemove;
    BOOL m_bHotTrackTabs;
    BOOL m_bRightClickActivates;
    BOOL m_bActivateOnButtonUp;
    BOOL m_bAllowReorder;  // tabs may be reordered by dragging
    BOOL m_bDestroyWindowsOnRemove;  // a removed tab's window is destroyed
    BOOL m_bHideInactiveWindows;
    BOOL m_bWrapperHidden = FALSE;  // InsertTab is wrapping a tab that will not be the active one
    BOOL m_bReturnToPreviousTab;
    BOOL m_bUseButtonColors;  // the frame draws in button colours, not bar colours
    CRuntimeClass* m_pWrapperClass;

private:
    CRAZPLiveMark m_liveMark;

protected:
    BOOL m_bInsertingTab = FALSE;  // a tab going in: the strip is painted later, not at once
    CRAZPTabInfo* TabAt(int iTab) const
    {
        return iTab >= 0 && iTab < m_nTabCount ? m_tabs[iTab] : NULL;
    }
    void UpdateToolTip(int iTab);  // re-adds the tool with the label or callback text
    // Sends a notice to the parent, then to the top-level frame unless the
    // parent's answer stops it or the guard's windows are gone.
    LRESULT SendToParentAndFrame(const CRAZPSenderGuard& guard, UINT nMsg, WPARAM wParam, LPARAM lParam,
                                 BOOL bStopOnNonZero);
    void CloseRenameEdit();
    void ActivateByMouse(int iTab, BOOL bUserActivation, BOOL& bFailed);
    // Whether this window outlived a notice, command or hook whose handler
    // may destroy it: the handle saved before the send still names it.
    BOOL IsStillWindow(HWND hwndSelf) const;
    // The parent tabbed bar's caption takes the active tab's label (when it
    // follows the tab) and its frame, or its floating frame's, is redrawn.
    void UpdateTabbedBarCaption(BOOL bFollowingOnly);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCancelMode();
    afx_msg void OnSysColorChange();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg BOOL OnTooltipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    int m_nLocation;
    CArray<CRAZPTabInfo*, CRAZPTabInfo*> m_tabs;
    int m_nTabCount;
    int m_nActiveTab;
    int m_nDragStartTab;  // the active tab when a drag began
    CImageList m_ownImages;
    HIMAGELIST m_hAttachedImages;
    CSize m_sizeImage;
    CMap<UINT_PTR, UINT_PTR, int, int> m_mapIconIndexes;
    CToolTipCtrl* m_pToolTip;  // owned: made by CRAZPToolTipFactory, deleted by it in CleanUp
    BOOL m_bCustomTooltips;
    int m_nDrawnTab;  // the tab being drawn
    int m_nNextTabID;  // next tab ID
    int m_nBorderSize;
    int m_nTabHeight;
    int m_nHighlightedTab;
    int m_nPressedTab;
    BOOL m_bHideSingle;
    COLORREF m_clrActiveTab;
    COLORREF m_clrActiveTabText;
    CBrush m_brushActiveTab;
    CFont m_fontFlat;
    CFont m_fontFlatBold;
    BOOL m_bDrawFrameOption;
    int m_nSpare;
    BOOL m_bMDIRedraw;
    int m_nRenamedTab;
    CEdit* m_pRenameEdit;  // owned: made by a rename, deleted by CloseRenameEdit or the destructor
    BOOL m_bRenameEnabled;
    BOOL m_bTrackingTab;
    CPoint m_ptPress;  // cursor at the press
    BOOL m_bDetachPointSet = FALSE;  // a gesture is detaching a tab at m_ptDetach (screen)
    CPoint m_ptDetach;
    int m_nCursorOffsetInTab;
    CList<CRAZPRestoredTab*, CRAZPRestoredTab*> m_restoredTabs;
    int m_nSavedActiveTab;
    int m_nSavedLocation;
    CArray<COLORREF, COLORREF> m_autoColors;
    BOOL m_bAutoColors;
    BOOL m_bDefaultAutoColors;
    int m_nPreviousActiveTab;
    BOOL m_bChangeNotified;  // set by FireChangeActiveTab
    BOOL m_bMouseActivation;
    BOOL m_bUserActivation;
    BOOL m_bPositionChanged;
    CRAZPTabDropTarget* m_pDropTarget;  // owned: registered at creation when OLE runs on the thread, deleted by OnDestroy
};
