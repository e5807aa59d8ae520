// The toolbar that stands in for a frame's Windows menu: one menu button per
// popup, one plain button per command, a customized button set per menu kept
// in the menu hash, the maximised MDI child's icon and window buttons, and
// keyboard access while it has the focus. Layout and keys live in
// RAZPMenuBar.cpp, the saved state and the menu reset in RAZPMenuBarState.cpp.
#pragma once
#include "RAZPToolBar.h"
#include "RAZPToolbarComboBoxButton.h"

class CRAZPToolbarSystemMenuButton;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

// The help combo box that a menu bar may carry at its end.
class CHelpComboBoxButton : public CRAZPToolbarComboBoxButton
{
    DECLARE_SERIAL(CHelpComboBoxButton)

public:
    CHelpComboBoxButton();
    CHelpComboBoxButton(UINT uiID, int iWidth, LPCTSTR lpszPrompt = NULL);
    virtual ~CHelpComboBoxButton();

    virtual void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const CRAZPToolbarButton& src) override;
    virtual CString GetPrompt() const override { return m_strPrompt; }

protected:
    CString m_strPrompt;
};

class CRAZPMenuBar : public CRAZPToolBar
{
    DECLARE_SERIAL(CRAZPMenuBar)

public:
    CRAZPMenuBar();
    virtual ~CRAZPMenuBar();

    // Overrides of the control bar and the toolbar, in slot order.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1,
                           UINT uiID = (UINT)-1) override;
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1,
                           UINT uiID = (UINT)-1) override;
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override;
    virtual int GetAvailableExpandSize() const override;
    virtual BOOL CanBeClosed() const override { return FALSE; }
    virtual BOOL AllowShowOnControlMenu() const override { return FALSE; }
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = RAZP_DEFAULT_TOOLBAR_STYLE,
                        UINT nID = AFX_IDW_TOOLBAR) override;
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = RAZP_TBSTYLE_FLAT,
                          DWORD dwStyle = RAZP_DEFAULT_TOOLBAR_STYLE,
                          CRect rcBorders = CRect(1, 1, 1, 1),
                          UINT nID = AFX_IDW_TOOLBAR) override;
    virtual void RestoreDefaultImages() override;
    virtual int GetRowHeight() const override;
    virtual int GetColumnWidth() const override;
    virtual BOOL IsButtonExtraSizeAvailable() const override { return FALSE; }
    virtual BOOL AllowChangeTextLabels() const override { return FALSE; }
    virtual BOOL CanBeRestored() const override { return TRUE; }
    virtual BOOL RestoreOriginalState() override;
    virtual BOOL SetDefaultButtonText(CRAZPToolbarButton* pButton) override;
    virtual void OnChangeHot(int iHot) override;
    virtual CSize CalcLayout(DWORD dwMode, int nLength = -1) override;
    virtual int FindDropIndex(const CPoint point, CRect& rectDrag) const override;
    virtual void AdjustLocations() override;
    virtual BOOL OnSendCommand(const CRAZPToolbarButton* pButton) override;
    virtual BOOL IsPureMenuButton(CRAZPToolbarButton* pButton) const override;
    virtual int CalcTextLabelsHeight() override;

    // Own virtual operations, in slot order.
    virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    virtual BOOL LoadOriginalItems(UINT uiMenuResID);
    virtual void OnDefaultMenuLoaded(HMENU) {}

    // Menus.
    HMENU GetMenu() const { return m_hMenu; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    UINT GetDefaultMenuResId() const { return m_uiDefMenuResId; }
    void SetDefaultMenuResId(UINT uiResId) { m_uiDefMenuResId = uiResId; }
    static BOOL FindMenuItemText(HMENU hMenu, UINT nItemID, CString& strOutText);
    // Accessibility: the highlighted item takes the focus event again.
    void NotifyAccFocus();

    // MDI-child buttons.
    void SetMaximizeMode(BOOL bMax, CWnd* pWnd = NULL, BOOL bRecalcLayout = TRUE);
    void RestoreMaximizeMode(BOOL bRecalcLayout = TRUE);
    BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
    int GetMDIButtonCount() const { return m_nMDIChildButtons; }
    CSize GetMDIButtonSize() const { return m_szSystemButton; }
    CRAZPToolbarSystemMenuButton* GetSystemMenuButton() const;
    BOOL IsMDIChildButton(const CRAZPToolbarButton* pButton) const;

    // Popups of a floating multi-row bar: 1..4, or -1 when the bar decides nothing.
    int GetFloatPopupDirection(CRAZPToolbarButton* pButton);

    // State of every menu's button set.
    void UpdateMDIChildrenMenus(CDocTemplate* pTemplate);

    // The help combo box.
    void EnableHelpCombobox(UINT uiID, LPCTSTR lpszPrompt = NULL, int nComboBoxWidth = 150);
    CHelpComboBoxButton* GetHelpCombobox() const;

    void SetMenuButtonRTC(CRuntimeClass* pMenuButtonRTC) { m_pMenuButtonRTC = pMenuButtonRTC; }
    void SetMenuPage(CWnd* pMenuPage) { m_hwndMenuPage = pMenuPage != NULL ? pMenuPage->GetSafeHwnd() : NULL; }

    // Class-wide settings of personalised menus.
    static void SetRecentlyUsedMenus(BOOL bOn = TRUE) { m_bRecentlyUsedMenus = bOn; }
    static BOOL IsRecentlyUsedMenus() { return m_bRecentlyUsedMenus; }
    static void SetShowAllCommands(BOOL bShowAllCommands = TRUE) { m_bShowAllCommands = bShowAllCommands; }
    static BOOL IsShowAllCommands() { return m_bShowAllCommands; }

    // Settings of every menu bar.
    static BOOL m_bRecentlyUsedMenus;
    static BOOL m_bShowAllCommands;
    static BOOL m_bMenuShadows;

    BOOL m_bMenuTemplates;
    BOOL m_bClearHashOnClose;

protected:
    int FirstMenuIndex() const;
    int LastMenuIndex() const;
    BOOL RemoveMDIChildButtons();
    // FALSE when a button coming took the bar away.
    BOOL AddMDIChildButtons(CWnd* pChild, HMENU hSysMenu, HICON hIcon);
    void CalcSysButtonSize();
    CMDIFrameWnd* GetMDIFrame() const;
    void StoreCurrentInHash();
    BOOL LoadMenuState(LPCTSTR lpszPath, int nIndex, UINT uiResId);
    BOOL LoadCurrentFromHash();
    // A new menu button of the bar's menu-button class (or the plain one)
    // holding the items of a submenu.
    CRAZPToolbarMenuButton* NewSubMenuButton(HMENU hSubMenu) const;

    CWnd* m_pParentWnd;  // kept: the frame the bar is made in, which destroys its bars first
    BOOL m_bMaximizeMode;
    HMENU m_hMenu;
    HMENU m_hDefaultMenu;
    HMENU m_hSysMenu;
    HICON m_hSysIcon;
    UINT m_uiDefMenuResId;
    int m_nMDIChildButtons;
    int m_nSavedMDIChildButtons;
    BOOL m_bHaveImages;
    CSize m_szSystemButton;
    HWND m_hwndMenuPage;  // the customize sheet's menu page, re-found by handle
    UINT m_uiHelpComboID;
    int m_nHelpComboWidth;
    CString m_strHelpComboPrompt;
    CRuntimeClass* m_pMenuButtonRTC;
    void* m_pAccessible;
    BOOL m_bFrameOwnsDefaultMenu;  // the frame destroys the default menu with its window

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnTimer(UINT_PTR nIDEvent);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void RegisterWithFrame();
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnAccHitTest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
