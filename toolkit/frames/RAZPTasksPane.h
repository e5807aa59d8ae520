// A docking pane showing a column of collapsible task groups organised in
// pages, with a browser-like page history driven from caption buttons or a
// small navigation toolbar, scrolling, a collapse animation and saved state.
#pragma once
#include <afxcmn.h>
#include <afxtempl.h>
#include <time.h>
#include "RAZPDockingControlBar.h"
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolbarMenuButton.h"

class CRAZPTasksPane;
class CRAZPTasksPaneGroup;
class CRAZPTaskPaneMiniFrameWnd;
class CRecentFileList;
class CRAZPCaptionMenuButton;

// Commands of the navigation toolbar and the pages menu.
#define ID_RAZP_TASKS_BACK 17020
#define ID_RAZP_TASKS_FORWARD 17021
#define ID_RAZP_TASKS_HOME 17022
#define ID_RAZP_TASKS_CLOSE 17023
#define ID_RAZP_TASKS_OTHER 17024

class CRAZPTasksPanePage : public CObject
{
public:
    CRAZPTasksPanePage(LPCTSTR lpszName, CRAZPTasksPane* pPane) : m_strName(lpszName), m_pPane(pPane) {}
    virtual ~CRAZPTasksPanePage() { m_pPane = NULL; }

    CString m_strName;
    CRAZPTasksPane* m_pPane;  // kept: the pane that deletes its pages as it ends
};

class CRAZPTasksPaneTask : public CObject
{
public:
    CRAZPTasksPaneTask(CRAZPTasksPaneGroup* pGroup, LPCTSTR lpszName, int nIcon, UINT uiCommandID,
                       DWORD_PTR dwUserData = 0, HWND hwndTask = NULL, int nWindowHeight = 0);
    virtual ~CRAZPTasksPaneTask() {}

    CRAZPTasksPaneGroup* m_pGroup;  // kept: the group that deletes its tasks as it ends
    CString m_strName;
    int m_nIcon;
    UINT m_uiCommandID;
    DWORD_PTR m_dwUserData;
    HWND m_hwndTask;
    CRect m_rect;
    BOOL m_bVisible;
    BOOL m_bEnabled;
    int m_nWindowHeight;
    BOOL m_bIsSeparator;
    COLORREF m_clrText;
    COLORREF m_clrTextHot;
    BOOL m_bIsBold;
};

class CRAZPTasksPaneGroup : public CObject
{
public:
    CRAZPTasksPaneGroup(CRAZPTasksPanePage* pPage, LPCTSTR lpszName, BOOL bBottomLocation = FALSE,
                        BOOL bSpecial = FALSE, HICON hIcon = NULL);
    virtual ~CRAZPTasksPaneGroup();

    CRAZPTasksPane* GetPane() const { return m_pPage != NULL ? m_pPage->m_pPane : NULL; }

    CRAZPTasksPanePage* m_pPage;  // kept: the page, which the pane deletes only after its groups
    CString m_strName;
    CObList m_lstTasks;
    BOOL m_bIsBottom;
    BOOL m_bIsSpecial;
    CRect m_rect;          // caption
    CRect m_rectGroup;     // tasks
    BOOL m_bIsCollapsed;
    HICON m_hIcon;
    CSize m_sizeIcon;
    COLORREF m_clrText;
    COLORREF m_clrTextHot;
};

class CRAZPAccessibleTaskInfo
{
public:
    int m_nTaskIndex = -1;
    int m_nGroupIndex = -1;
    CString m_strName;
};

class CTasksPaneHistoryButton;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CTasksPaneToolBar : public CRAZPToolBar
{
    DECLARE_SERIAL(CTasksPaneToolBar)

public:
    CTasksPaneToolBar() {}
    void RepositionContents() override;
    BOOL IsButtonExtraSizeAvailable() const override { return FALSE; }
    BOOL AllowShowOnList() const override { return FALSE; }
    BOOL IsShownInBarsMenu() const override { return FALSE; }
    BOOL OnUserToolTip(CRAZPToolbarButton* pButton, CString& strTTText) const override;
    void AdjustLocations() override;

    void UpdateHistoryButtons();
    void SetMenuButtonText(const CString& strText);
    // The page chosen in the pages button's menu, used once; -1 when none.
    int TakeChosenPage();

    // The history buttons while this bar still lists them.
    CTasksPaneHistoryButton* GetBackButton() const { return Listed(m_pBtnBack); }
    CTasksPaneHistoryButton* GetForwardButton() const { return Listed(m_pBtnForward); }

    // kept: read through GetBackButton and GetForwardButton, which check that the bar still lists them
    CTasksPaneHistoryButton* m_pBtnBack = NULL;
    CTasksPaneHistoryButton* m_pBtnForward = NULL;  // kept: as above

protected:
    CTasksPaneHistoryButton* Listed(CTasksPaneHistoryButton* pButton) const;
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CTasksPaneNavigateButton : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CTasksPaneNavigateButton)

public:
    CTasksPaneNavigateButton() { m_bLocked = TRUE; }
    CTasksPaneNavigateButton(UINT uiID, int iImage, LPCTSTR lpszText)
        : CRAZPToolbarButton(uiID, iImage, lpszText, FALSE, TRUE)
    {
    }
};

class CTasksPaneHistoryButton : public CRAZPToolbarMenuButton
{
    DECLARE_SERIAL(CTasksPaneHistoryButton)

public:
    CTasksPaneHistoryButton() {}
    CTasksPaneHistoryButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserImage = FALSE);
    void OnChangeParentWnd(CWnd* pWndParent) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnMenuItemChosen(int iIndex) override { m_iChosenItem = iIndex; }
    void UpdateMenu();
    // The drop-down item whose command is now arriving, -1 when the command
    // came from the button itself; the choice is used once.
    int TakeDropDownChoice();

    CRAZPTasksPane* m_pParentTaskPane = NULL;  // kept: the pane whose bar holds the button and deletes it
    int m_iChosenItem = -1;  // item last chosen in the drop-down, -1 = none
    CStringList m_listPages{10};
};

class CTasksPaneMenuButton : public CRAZPToolbarMenuButton
{
    DECLARE_SERIAL(CTasksPaneMenuButton)

public:
    CTasksPaneMenuButton() {}
    explicit CTasksPaneMenuButton(HMENU hMenu)
        : CRAZPToolbarMenuButton((UINT)-1, hMenu, -1)
    {
    }
    void OnChangeParentWnd(CWnd* pWndParent) override;
    HMENU CreateMenu() const override;
    CRAZPPopupMenu* CreatePopupMenu() override;
    void OnMenuItemChosen(int iIndex) override { m_iChosenItem = iIndex; }
    // The page chosen in the menu whose command is now arriving, -1 when
    // none; the choice is used once.
    int TakeChosenPage();

    CRAZPTasksPane* m_pParentTaskPane = NULL;  // kept: the pane whose bar holds the button and deletes it
    int m_iChosenItem = -1;  // item last chosen in the pages menu, -1 = none
};

class CTaskCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

    CRAZPTasksPane* m_pTaskPane = NULL;  // kept: the pane updating its tasks, for that call only
};

class CRAZPTasksPane : public CRAZPDockingControlBar
{
    DECLARE_SERIAL(CRAZPTasksPane)
    friend class CTaskCmdUI;

public:
    CRAZPTasksPane();
    virtual ~CRAZPTasksPane();

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DWORD GetDockingMode() const override { return RAZP_DOCK_MODE_IMMEDIATE; }
    CRAZPMiniFrameWnd* CreateDefaultMiniFrame(CRect rectInitial) override;
    BOOL CreatePane(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                    UINT nID, DWORD dwStyle, DWORD dwTabbedStyle = RAZP_CBRS_REGULAR_TABS,
                    DWORD dwDockingFlags = RAZP_DOCK_FLAGS_DEFAULT, CCreateContext* pContext = NULL) override;
    BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnPressCaptionButton(UINT nHit) override;
    void OnTrackCaptionButtons(CPoint point) override;
    void StopCaptionButtonsTracking() override;
    void SetCaptionButtons() override;
    virtual void ArrangeCaptionButtons();

    // New virtual operations.
    virtual void GoBack();
    virtual void GoForward();
    virtual void GoHome();
    virtual void ShowPagesMenu(CRAZPCaptionMenuButton* pButton, CWnd* pWndOwner);
    virtual void OnClickTask(int nGroupNumber, int nTaskNumber, UINT uiCommandID, DWORD_PTR dwUserData);
    virtual void OnOK();
    virtual void OnCancel();
    virtual void ShowCommandPrompt(UINT uiCommandID);
    virtual void UpdateAndRedraw();
    virtual BOOL IsToolBox() const { return FALSE; }
    virtual void OnFillBackground(CDC* pDC, CRect rectFill);
    virtual void OnDrawTasks(CDC* pDC, CRect rectWorkArea);
    virtual void OnActivePageChanged(int /*nPrevPageIdx*/) {}
    virtual BOOL GetRecentFileTitle(CRecentFileList* pRecentFileList, int nIndex, CString& strTitle);
    virtual CSize GetGroupBorderSize() const { return IsToolBox() ? CSize(0, 0) : CSize(1, 1); }
    virtual void SetTaskWindowScrollOffset(HWND /*hwnd*/, int /*nOffset*/) {}
    virtual void NotifyAccessibleTask(int nGroupNumber, int nTaskNumber);
    virtual int RepositionTasks(BOOL bCalcOnly = FALSE);
    // Steps of RepositionTasks: a group's caption height (0 without a name);
    // a bottom group moved down to nBottom when the pane does not scroll;
    // window tasks moved to their rectangles, shown or hidden.
    int GroupCaptionHeight(CDC& dc, CRAZPTasksPaneGroup* pGroup) const;
    void MoveBottomGroupDown(CRAZPTasksPaneGroup* pLastGroup, int nBottom);
    void PlaceTaskWindows(CRAZPTasksPanePage* pActivePage);
    void CollapseGroupRects(CRAZPTasksPaneGroup* pGroup, const CRect& R, int y);
    int TaskLinkHeight(CDC& dc, const CRAZPTasksPaneTask* pTask, const CRect& R) const;
    // Calls fn(pGroup, pTask) for every task of every group on a page, in
    // layout order.
    template <class F>
    void ForEachTaskOfPage(const CRAZPTasksPanePage* pPage, F fn) const
    {
        for (POSITION pos = m_lstTaskGroups.GetHeadPosition(); pos != NULL;)
        {
            CRAZPTasksPaneGroup* pGroup = (CRAZPTasksPaneGroup*)m_lstTaskGroups.GetNext(pos);
            if (pGroup->m_pPage != pPage)
                continue;
            for (POSITION posTask = pGroup->m_lstTasks.GetHeadPosition(); posTask != NULL;)
                fn(pGroup, (CRAZPTasksPaneTask*)pGroup->m_lstTasks.GetNext(posTask));
        }
    }
    virtual CRAZPTasksPaneGroup* GroupCaptionHitTest(CPoint pt) const;

    // Pages and history.
    int AddPage(LPCTSTR lpszName);
    int GetPageCount() const { return (int)m_lstTasksPanes.GetCount(); }
    CRAZPTasksPanePage* GetPage(int nPage) const;
    void SetCaption(LPCTSTR lpszName);
    // The history index of the page now active; -1 when the page change's
    // hook closed the pane.
    int SetActivePage(int nPageIdx);
    int GetActivePage() const;
    int GetCurrentHistoryIndex() const { return m_iActivePage; }
    int GetHistorySize() const { return (int)m_arrHistoryStack.GetSize(); }
    int GetHistoryEntry(int i) const { return m_arrHistoryStack[i]; }
    void GetPreviousPages(CStringList& lstPrevPages) const;
    void GetNextPages(CStringList& lstNextPages) const;
    HMENU CreatePagesMenu();
    BOOL IsBackButtonEnabled() const { return m_iActivePage > 0; }
    BOOL IsForwardButtonEnabled() const { return m_iActivePage < GetHistorySize() - 1; }
    // Jumps k + 1 entries back or forward, as a history drop-down item does.
    void GoBackBy(int k);
    void GoForwardBy(int k);

    // Groups and tasks; each change lays the pane out again.
    int AddGroup(int nPageIdx, LPCTSTR lpszName, BOOL bBottomLocation = FALSE, BOOL bSpecial = FALSE,
                 HICON hIcon = NULL);
    int AddGroup(LPCTSTR lpszName, BOOL bBottomLocation = FALSE, BOOL bSpecial = FALSE, HICON hIcon = NULL)
    {
        return AddGroup(0, lpszName, bBottomLocation, bSpecial, hIcon);
    }
    int AddTask(int nGroup, LPCTSTR lpszName, int nIcon = -1, UINT uiCommandID = 0, DWORD_PTR dwUserData = 0);
    int AddLabel(int nGroup, LPCTSTR lpszName, int nIcon = -1, BOOL bIsBold = FALSE);
    int AddSeparator(int nGroup);
    int AddWindow(int nGroup, HWND hwndTask, int nWndHeight, DWORD_PTR dwUserData = 0);
    BOOL RemoveGroup(int nGroup);
    BOOL RemoveTask(int nGroup, int nTask, BOOL bRedraw = TRUE);
    void RemoveAllGroups(int nPageIdx = 0);
    void RemoveAllTasks(int nGroup);
    BOOL ShowTask(int nGroup, int nTask, BOOL bShow = TRUE, BOOL bRedraw = TRUE);
    BOOL SetGroupName(int nGroup, LPCTSTR lpszName);
    BOOL SetTaskName(int nGroup, int nTask, LPCTSTR lpszName);
    BOOL CollapseGroup(int nGroup, BOOL bCollapse = TRUE);
    CRAZPTasksPaneGroup* GetGroup(int nGroup) const;
    CRAZPTasksPaneTask* GetTask(int nGroup, int nTask) const;
    int GetGroupCount() const { return (int)m_lstTaskGroups.GetCount(); }
    int GetTaskCount(int nGroup) const;
    BOOL SetIconsList(HIMAGELIST hIcons);
    BOOL SetIconsList(UINT uiImageListResID, int cx, COLORREF clrTransparent = RGB(255, 0, 255));
    CSize GetIconSize() const { return CSize(m_nTaskIconsCX, m_nTaskIconsCY); }

    // Options.
    void EnableNavigationToolbar(BOOL bEnable = TRUE, UINT uiToolbarBmpRes = 0,
                                 CSize sizeToolbarImage = CSize(0, 0),
                                 CSize sizeToolbarButton = CSize(0, 0));
    BOOL IsNavigationToolbarEnabled() const { return m_bUseNavigationToolbar; }
    void EnableHistoryMenuButtons(BOOL bEnable = TRUE) { m_bHistoryMenuButtons = bEnable; }
    void EnableScrollButtons(BOOL bEnable = TRUE);
    BOOL IsScrollButtonsMode() const { return m_bUseScrollButtons; }
    void EnableAnimation(BOOL bEnable = TRUE) { m_bAnimationEnabled = bEnable; }
    BOOL IsAnimationEnabled() const { return m_bAnimationEnabled; }
    void EnableGroupCollapse(BOOL bEnable = TRUE);
    void EnableWrapTasks(BOOL bEnable = TRUE) { m_bWrapTasks = bEnable; RecalcLayout(TRUE); }
    void EnableWrapLabels(BOOL bEnable = TRUE) { m_bWrapLabels = bEnable; RecalcLayout(TRUE); }
    BOOL IsWrapTasksEnabled() const { return m_bWrapTasks; }
    BOOL IsWrapLabelsEnabled() const { return m_bWrapLabels; }
    BOOL IsGroupCollapseEnabled() const { return m_bCanCollapse; }
    void SetVertMargin(int n) { m_nVertMargin = n; RecalcLayout(TRUE); }
    void SetHorzMargin(int n) { m_nHorzMargin = n; RecalcLayout(TRUE); }
    void SetGroupVertOffset(int n) { m_nGroupVertOffset = n; RecalcLayout(TRUE); }
    void SetGroupCaptionHeight(int n) { m_nGroupCaptionHeight = n; RecalcLayout(TRUE); }
    void SetGroupCaptionHorzOffset(int n) { m_nGroupCaptionHorzOffset = n; RecalcLayout(TRUE); }
    void SetGroupCaptionVertOffset(int n) { m_nGroupCaptionVertOffset = n; RecalcLayout(TRUE); }
    void SetTasksHorzOffset(int n) { m_nTasksHorzOffset = n; RecalcLayout(TRUE); }
    void SetTasksIconHorzOffset(int n) { m_nTasksIconHorzOffset = n; RecalcLayout(TRUE); }
    void SetTasksIconVertOffset(int n) { m_nTasksIconVertOffset = n; RecalcLayout(TRUE); }

    // The nine metrics with the manager's values in place of -1.
    int GetVertMargin() const;
    int GetHorzMargin() const;
    int GetGroupVertOffset() const;
    int GetGroupCaptionHeight() const;
    int GetGroupCaptionHorzOffset() const;
    int GetGroupCaptionVertOffset() const;
    int GetTasksHorzOffset() const;
    int GetTasksIconHorzOffset() const;
    int GetTasksIconVertOffset() const;

    // Layout and scrolling.
    void RecalcLayout(BOOL bRedraw = TRUE);
    // These and UpdateCaption / UpdateNavigation: FALSE when a hook they call
    // destroyed the pane.
    BOOL RecalcPaneLayout();
    BOOL AdjustScroll();
    CRAZPTasksPaneTask* TaskHitTest(CPoint pt) const;
    BOOL IsNavigationToolBarRequired() const;
    BOOL IsNavigationToolbarShown() const;
    BOOL UpdateCaption();
    BOOL UpdateNavigation();
    void CreateFonts();
    HFONT GetPaneFont() const;
    CTasksPaneToolBar& GetNavigationToolbar() { return m_wndToolBar; }
    CScrollBar& GetScrollBar() { return m_wndScrollVert; }
    CImageList& GetImages() { return m_lstIcons; }

    // State read by the drawing and by tests.
    CRect GetTasksRect() const { return m_rectTasks; }
    CRect GetToolbarRect() const { return m_rectToolbar; }
    CRect GetScrollUpRect() const { return m_rectScrollUp; }
    CRect GetScrollDownRect() const { return m_rectScrollDn; }
    int GetScrollPos() const { return m_nVertScrollOffset; }
    int GetScrollMax() const { return m_nVertScrollTotal; }
    int GetScrollPage() const { return m_nVertScrollPage; }
    int GetRowHeight() const { return m_nRowHeight; }
    CRAZPTasksPaneTask* GetHotTask() const { return m_pHotTask; }
    CRAZPTasksPaneGroup* GetHotGroup() const { return m_pHotGroupCaption; }
    CRAZPTasksPaneTask* GetPressedTask() const { return m_pClickedTask; }
    CRAZPTasksPaneGroup* GetPressedGroup() const { return m_pClickedGroupCaption; }
    CRAZPTasksPaneGroup* GetAnimatedGroup() const { return m_pAnimatedGroup; }
    CFont& GetBoldFont() { return m_fontBold; }
    CFont& GetUnderlineFont() { return m_fontUnderline; }
    BOOL IsPagesMenuOpen() const { return m_bMenuBtnPressed; }

protected:
    void SaveHistory(int nPageIdx);
    // FALSE when the page change's hook closed the pane.
    BOOL ChangeActivePage(int nNewPageHistoryIdx, int nOldPageHistoryIdx);
    BOOL CreateNavigationToolbar();
    CString GetRegistryKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    int LayoutIndexOfGroup(CRAZPTasksPaneGroup* pGroup) const;
    void ForgetGroup(CRAZPTasksPaneGroup* pGroup);
    void ForgetTask(CRAZPTasksPaneTask* pTask);
    void ScrollTo(int nPos);
    void RedrawTask(CRAZPTasksPaneTask* pTask);
    void RedrawGroupCaption(CRAZPTasksPaneGroup* pGroup);
    void SendIdlePrompt();
    // Clears the hot task and group; FALSE when another window holds the capture.
    BOOL ClearHotItems();

public:
    // Fields.
    CObList m_lstTasksPanes{10};
    CArray<int, int> m_arrHistoryStack;
    int m_iActivePage;
    int m_nMaxHistory;
    CObList m_lstTaskGroups{10};
    CRAZPTasksPaneTask* m_pHotTask;  // kept: cleared by ForgetTask/ForgetGroup before removal, and in OnDestroy
    CRAZPTasksPaneTask* m_pClickedTask;  // kept: cleared by ForgetTask/ForgetGroup before removal, and in OnDestroy
    CRAZPTasksPaneGroup* m_pHotGroupCaption;  // kept: cleared by ForgetTask/ForgetGroup before removal, and in OnDestroy
    CRAZPTasksPaneGroup* m_pClickedGroupCaption;  // kept: cleared by ForgetTask/ForgetGroup before removal, and in OnDestroy
    CString m_strCaption;
    HFONT m_hFont;
    CScrollBar m_wndScrollVert;
    CFont m_fontBold;
    CFont m_fontBoldUnderline;
    CFont m_fontUnderline;
    CImageList m_lstIcons;
    int m_nTaskIconsCX;
    int m_nTaskIconsCY;
    BOOL m_bCanCollapse;
    CRect m_rectTasks;
    BOOL m_bUseNavigationToolbar;
    BOOL m_bHistoryMenuButtons;
    CTasksPaneToolBar m_wndToolBar;
    UINT m_uiToolbarBmpRes;
    CSize m_sizeToolbarImage;
    CSize m_sizeToolbarButton;
    CRect m_rectToolbar;
    BOOL m_bUseScrollButtons;
    CRect m_rectScrollUp;
    CRect m_rectScrollDn;
    int m_iScrollMode;
    int m_iScrollBtnHeight;
    int m_nVertScrollOffset;
    int m_nVertScrollTotal;
    int m_nVertScrollPage;
    int m_nRowHeight;
    BOOL m_bAnimationEnabled;
    CRAZPTasksPaneGroup* m_pAnimatedGroup;  // kept: cleared by ForgetTask/ForgetGroup before removal, and in OnDestroy
    int m_sizeAnim_cx;
    int m_sizeAnim_cy;
    int m_nHiddenHeight;
    int m_nVertMargin;
    int m_nHorzMargin;
    int m_nGroupVertOffset;
    int m_nGroupCaptionHeight;
    int m_nGroupCaptionHorzOffset;
    int m_nGroupCaptionVertOffset;
    int m_nTasksHorzOffset;
    int m_nTasksIconHorzOffset;
    int m_nTasksIconVertOffset;
    BOOL m_bOffsetCustomControls;
    CMenu m_menuOther;
    BOOL m_bMenuBtnPressed;
    BOOL m_bWrapTasks;
    BOOL m_bWrapLabels;
    CRAZPAccessibleTaskInfo* m_pAccTaskInfo;
    clock_t m_nLastAnimTime;
    CString m_strCreateCaption;  // the caption given to the creation, for the first page

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnTimer(UINT_PTR nIDEvent);
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    void OnBack();
    void OnForward();
    void OnHome();
    void OnCloseCmd();
    void OnOther();
    void OnUpdateBack(CCmdUI* pCmdUI);
    void OnUpdateForward(CCmdUI* pCmdUI);
    void OnUpdateClose(CCmdUI* pCmdUI);
    void OnCmdOK();
    void OnCmdCancel();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
