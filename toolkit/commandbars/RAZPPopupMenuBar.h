// The toolbar inside every popup menu window: one item per menu entry, laid
// out in columns, drawn as menu items, opening and closing submenus after the
// system's menu show delay, running the chosen command, navigated by keys,
// and converted to and from a Windows menu.
#pragma once
#include "RAZPToolBar.h"
#include "RAZPToolbarMenuButton.h"

class CRAZPPopupMenu;

// Submenu show delay in milliseconds; -1 until the first popup menu bar is
// created, then read once from the user's desktop settings.
extern int g_nMenuShowDelay;
// Index of the item last chosen in any popup menu bar, -1 when the choice was
// not a button of the bar.
extern int g_nLastMenuItemIndex;
extern BOOL g_bAllowHighlightDisabledMenuItems;
extern BOOL g_bSendMenuSelectMsg;

// Commands of a menu item's customize menu.
#define RAZP_ID_MENU_TEXT_ONLY 16915
#define RAZP_ID_MENU_IMAGE_AND_TEXT 16916

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPPopupMenuBar : public CRAZPToolBar
{
    DECLARE_SERIAL(CRAZPPopupMenuBar)

    friend class CRAZPPopupMenu;

public:
    CRAZPPopupMenuBar();
    virtual ~CRAZPPopupMenuBar();

    // Overrides, in slot order.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    virtual void RepositionContents() override;
    // A plain popup menu's bar is made with every menu; most are never
    // hovered long enough for a tip, and none takes a drop outside customize
    // mode. Bars derived from it keep the toolbar's way.
    virtual BOOL MakesToolTipOnFirstUse() const override;
    virtual BOOL QueryFalseControlBar() const { return FALSE; }
    virtual CSize CalcSize(BOOL bVertDock) override;
    virtual void ResizeToFixedSize(BOOL = TRUE) override {}
    virtual BOOL IsButtonExtraSizeAvailable() const override { return FALSE; }
    virtual void SetButtonStyle(int nIndex, UINT nStyle) override;
    virtual BOOL TranslateChar(UINT) override { return FALSE; }
    virtual BOOL SetDefaultButtonText(CRAZPToolbarButton* pButton) override;
    virtual void OnFillBackground(CDC* pDC) override;
    virtual BOOL OnUserToolTip(CRAZPToolbarButton*, CString&) const override { return FALSE; }
    virtual void OnChangeHot(int iHot) override;
    virtual void DrawDragMarker(CDC* pDC) override;
    virtual CWnd* GetCommandTarget() const override;
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState,
                                  CPoint point) override;
    virtual int FindDropIndex(const CPoint point, CRect& rectDrag) const override;
    virtual void AdjustLocations() override;
    virtual BOOL OnSendCommand(const CRAZPToolbarButton* pButton) override;
    virtual BOOL AllowHighlightDisabled() const override { return g_bAllowHighlightDisabledMenuItems; }
    virtual BOOL AllowShowOnList() const override { return FALSE; }
    virtual BOOL AllowShowOnControlMenu() const override { return FALSE; }
    virtual BOOL KeepsHighlightOnLeave() const override { return m_bListMode; }
    virtual void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) override;
    virtual CRAZPToolbarButton* CreateDroppedButton(COleDataObject* pDataObject) override;
    virtual BOOL OnKey(UINT nChar) override;
    virtual BOOL OnCustomizeMenu(CRAZPToolbarButton* pButton, CMenu* pPopup) override;
    virtual void GetMarkerRect(CRAZPToolbarButton* pButton, CRect& rectMarker, BOOL bHorz) override;
    virtual void ShowCommandMessageString(UINT uiCmdId) override;
    virtual BOOL AllowAltCustomization() const override { return FALSE; }
    virtual void RecalcLayout() override;

    // New virtual operations, in slot order.
    virtual CSize GetMenuImageSize() const;
    virtual BOOL ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands = FALSE);
    virtual HMENU ExportToMenu() const;
    virtual void CloseDelayedSubMenu();
    virtual void RestoreDelayedSubMenu();
    // TRUE for the bar of a ribbon panel popup: a press inside it closes the
    // popup opened from it.
    virtual BOOL ClosesOnInsideClick() { return FALSE; }

    // Under the names the ribbon and the planner use.
    CSize CalcLayoutSize() { return CalcSize(TRUE); }

    void InvokeMenuCommand(UINT uiCmdId, const CRAZPToolbarButton* pMenuItem);
    void StartPopupMenuTimer(CRAZPToolbarMenuButton* pMenuButton, int nDelayFactor = 1);
    CRAZPToolBar* FindBarUnderPoint(CPoint point);
    void SetFirstVisibleRow(int iRow);
    int GetFirstVisibleRow() const { return m_iOffset; }
    void SetMenuCommandRunning(BOOL bSet);
    BOOL IsMenuCommandRunning() const { return m_bIsRunningCommand; }
    BOOL AreAllCommandsShown() const { return m_bAreAllCommandsShown; }
    UINT GetDefaultMenuId() const { return m_uiDefaultMenuCmdId; }
    int GetOffset() const { return m_iOffset; }
    void SetMaxWidth(int iMaxWidth) { m_iMaxWidth = iMaxWidth; }
    // Forgets the delayed-open and delayed-close pointers to a button and
    // stops their timers; a button calls it when it leaves its bar (removal,
    // replacement) or closes its submenu.
    void ForgetDelayedButton(const CRAZPToolbarButton* pButton);

    // The popup window that holds this bar, NULL when the parent is another
    // window.
    CRAZPPopupMenu* GetPopupMenu() const;

    // Takes the mouse when the button that opened this bar's menu from
    // pOpener (a press on a bar's menu button, or a drag that went on onto it
    // or onto a submenu item) is still held and nothing else has the mouse
    // (pOpener aside, when it is a menu that holds it): the moves and the
    // release reach the menus and the opening bar wherever they lie, which
    // the pressed window would otherwise keep. The release ends the hold; a
    // submenu closed while the button is held hands it back to its menu.
    void HoldMouseWhileButtonDown(CWnd* pOpener);

    // Fields, in order.
    BOOL m_bPaletteLayout;
    CRAZPToolBar* m_pRelatedToolBar;  // kept: cleared by that bar's OnDestroy
    UINT m_uiDefaultMenuCmdId;
    // kept: the two below are items of this bar; ForgetDelayedButton clears
    // them when the item goes (its destructor, its OnCancelMode)
    CRAZPToolbarMenuButton* m_pDelayedPopupMenuButton;
    CRAZPToolbarMenuButton* m_pDelayedClosePopupMenuButton;  // kept: as above
    BOOL m_bFirstClick;
    BOOL m_bFirstMove;
    int m_iOffset;
    int m_xSeparatorOffsetLeft;
    int m_xSeparatorOffsetRight;
    BOOL m_bAreAllCommandsShown;
    int m_iMaxWidth;
    CArray<UINT, UINT> m_arColumns;
    CMap<UINT, UINT, UINT, UINT> m_HiddenItemsAccel;
    BOOL m_bIsRunningCommand;
    BOOL m_bTrackMode;
    BOOL m_bIsClickOutsideItem;
    BOOL m_bPaletteMode;
    int m_iPaletteRows;
    BOOL m_bListMode;
    int m_nPageRows;
    BOOL m_bPaging;
    // Fills the bar with the window brush (read by the visual manager).
    BOOL m_bWindowBackground;

    // Timers of the bar.
    enum { idTimerShowSubMenu = 1, idTimerCloseSubMenu = 2, idTimerAccFocus = RAZP_TIMER_ACC_FOCUS };

    // Base handlers, callable by subclasses.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcPaint() {}
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnImageAndText();
    void OnTextOnly();

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void PostNcDestroy() override {}

    // Moves one step from the highlighted item (bForward: down), skipping
    // separators and hidden items; -1 when no item can take the highlight.
    int FindNextItem(int iStart, BOOL bForward, BOOL bWrap) const;
    BOOL IsNavigableItem(int iIndex) const;
    void ForwardMouseToBar(UINT message, UINT nFlags, CPoint point);
    // A press or release chooses the highlighted item: the item under the
    // point takes the highlight when no mouse move brought it there yet.
    void HighlightItemAt(CPoint point);
    // An item laid out under the cursor makes the release of the input being
    // handled run nothing (the menu opened under the cursor).
    void NoteItemUnderCursor();
    CFrameWnd* GetOwnerFrame() const;
    // Whether HoldMouseWhileButtonDown takes the mouse for this bar: bars
    // derived from this one keep their own ways with the mouse unless they
    // handle the held button's moves and release as this one does.
    virtual BOOL TakesMouseHold() const;
    // Ends the hold; answers whether the bar held the mouse.
    BOOL EndMouseHold();

    // What the item steps of ImportFromMenu share.
    struct MenuImport
    {
        int nCount = 0;               // items of the Windows menu
        int nPaletteItemsPerRow = 1;
        int nPaletteColumn = 0;
        BOOL bMayHide = FALSE;        // rarely used commands are hidden
        BOOL bAnyKept = FALSE;
        BOOL bPrevWasSeparator = FALSE;
    };
    // Lets the owner frame update the Windows menu before it is read.
    // FALSE when the owner's handler destroyed this bar.
    BOOL SendInitMenuPopup(HMENU hMenu);
    // Adds the item at a position of the Windows menu, or hides or drops it.
    void ImportMenuItem(HMENU hMenu, int iItem, MenuImport& import);
    // A hidden item's mnemonic still runs its command.
    void HideRarelyUsedItem(UINT uiCmd, const CString& strText);
    CRAZPToolbarButton* CreatePaletteItem(UINT uiCmd, const CString& strText, MenuImport& import);
    CRAZPToolbarButton* CreateMenuItem(UINT uiCmd, HMENU hSubMenu, const CString& strText, UINT uiTearOffId);
    void RemoveTrailingSeparators();

private:
    // Set while the popup resizes the bar without moving its items.
    BOOL m_bLayoutHeld;
    // Where the cursor was (screen) for the input that created the bar.
    CPoint m_ptCreated;
    // The bar holds the mouse while the button that opened its menu is down
    // (HoldMouseWhileButtonDown), and the menu's bar it took it from, which
    // gets it back when this menu closes first.
    BOOL m_bHoldsMouse;
    HWND m_hwndMouseFrom;
    BOOL HoldsMouse() const;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
