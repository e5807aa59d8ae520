// The customizable command bar: a control bar that owns a list of toolbar
// buttons, draws them from shared image strips, wraps them into rows, docks
// and floats, saves its buttons and is rearranged by the user while the
// customize mode is on. Its operations live in one file per family:
// RAZPToolBar.cpp (model and button list), RAZPToolBarLayout.cpp,
// RAZPToolBarPaint.cpp (painting, tooltips, command update),
// RAZPToolBarInput.cpp (mouse, keys, customize editing),
// RAZPToolBarState.cpp (saved state) and RAZPToolBarCustomize.cpp (customize
// mode, the toolbar list and toolbar-wide options).
#pragma once
#include <afxtempl.h>
#include <afxpriv.h>
#include <vector>
#include "RAZPBaseToolBar.h"
#include "RAZPControlBarImpl.h"
#include "RAZPToolbarButton.h"
#include "RAZPToolBarImages.h"
#include "RAZPToolbarDropTarget.h"
#include "RAZPAllToolbars.h"
#include "RAZPToolbarCustomizeWnd.h"

class CCustomizeButton;
class CRAZPToolbarMenuButton;
class CRAZPToolbarDropSource;
class CCmdUsageCount;
class CRAZPRegistry;

// Registered messages of the toolbar unit.
extern UINT RAZTOOLBAR_CUSTOMIZE;
extern UINT RAZTOOLBAR_CREATE;
extern UINT RAZTOOLBAR_DELETE;
extern UINT RAZTOOLBAR_CUSTOMIZEHELP;
extern UINT RAZTOOLBAR_RESETTOOLBAR;
extern UINT RAZTOOLBAR_RESETMENU;
extern UINT RAZTOOLBAR_SHOWREGULARMENU;
extern UINT RAZTOOLBAR_RESETCONTEXTMENU;
extern UINT RAZTOOLBAR_RESETKEYBAORD;
extern UINT RAZTOOLBAR_RESETRPROMPT;

// The bar whose button is selected in customize mode.
// kept: cleared by CRAZPToolBar::OnDestroy, and when the bar hides or customizing ends
extern CRAZPToolBar* g_pSelectedToolBar;
// An Alt-drag customization runs.
extern BOOL g_bAltCustomizing;

// Resource ids of the bitmaps a toolbar loads, 0 = none.
struct CRAZPToolBarParams
{
    CRAZPToolBarParams()
        : m_uiColdResID(0), m_uiHotResID(0), m_uiDisabledResID(0), m_uiLargeColdResID(0),
          m_uiLargeHotResID(0), m_uiLargeDisabledResID(0), m_uiMenuResID(0),
          m_uiMenuDisabledResID(0)
    {
    }
    UINT m_uiColdResID;
    UINT m_uiHotResID;
    UINT m_uiDisabledResID;
    UINT m_uiLargeColdResID;
    UINT m_uiLargeHotResID;
    UINT m_uiLargeDisabledResID;
    UINT m_uiMenuResID;
    UINT m_uiMenuDisabledResID;
};

// Control and layout bits.
#define RAZP_TBSTYLE_FLAT 0x0800
#define RAZP_TBSTYLE_TRANSPARENT 0x8000
#define RAZP_DEFAULT_TOOLBAR_STYLE (WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE)
#define RAZP_ROW_GAP 5
// Timer of a bar that announces the item the mouse rests on (accessibility).
#define RAZP_TIMER_ACC_FOCUS 20

// Resource type of toolbar resources.
#define RAZP_RT_TOOLBAR MAKEINTRESOURCE(241)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPToolBar : public CRAZPBaseToolBar
{
    DECLARE_SERIAL(CRAZPToolBar)

    friend class CRAZPToolbarDropTarget;
    friend class CRAZPControlBarImpl;

public:
    CRAZPToolBar();
    virtual ~CRAZPToolBar();

    // CObject and CWnd overrides.
    virtual void Serialize(CArchive& ar) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Control-bar overrides.
    virtual BOOL IsFloating() const override { return m_bFloating; }
    virtual BOOL CanBeClosed() const override { return TRUE; }
    virtual BOOL TakesFocusOnFloat() const override { return FALSE; }
    virtual void SetEnabledAlignment(DWORD dwAlignment) override;
    virtual CSize CalcBarSize(int nLength, BOOL bVertDock) override;
    virtual void RepositionContents() override;
    virtual void OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay = FALSE) override;
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1,
                           UINT uiID = (UINT)-1) override;
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1,
                           UINT uiID = (UINT)-1) override;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override;
    virtual void DoPaint(CDC* pDC) override;
    virtual CSize CalcSize(BOOL bVertDock) override;
    virtual void OnFloated() override;
    virtual void OnAfterDock(CRAZPBaseControlBar* pBar, LPCRECT lpRect, int nMethod) override;
    virtual void AdjustLayout() override;

    // Virtual operations the toolbar adds, in slot order.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = RAZP_DEFAULT_TOOLBAR_STYLE,
                        UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = RAZP_TBSTYLE_FLAT,
                          DWORD dwStyle = RAZP_DEFAULT_TOOLBAR_STYLE,
                          CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR);
    virtual void RestoreDefaultImages();
    virtual BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0,
                            BOOL bLocked = FALSE, UINT uiDisabledResID = 0,
                            UINT uiMenuDisabledResID = 0);
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0,
                             BOOL bLocked = FALSE, UINT uiDisabledResID = 0,
                             UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
    virtual BOOL LoadBitmapEx(CRAZPToolBarParams& params, BOOL bLocked = FALSE);
    virtual BOOL LoadToolBarEx(UINT uiToolbarResID, CRAZPToolBarParams& params,
                               BOOL bLocked = FALSE);
    virtual BOOL SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages = TRUE);
    virtual int InsertButton(const CRAZPToolbarButton& button, INT_PTR iInsertAt = -1);
    virtual int InsertButtonCopy(const CRAZPToolbarButton& button, INT_PTR iInsertAt = -1);
    // Inserts a heap button that the bar then owns; a refused one is deleted.
    int InsertNewButton(CRAZPToolbarButton* pButton, INT_PTR iInsertAt = -1);
    virtual int InsertSeparator(INT_PTR iInsertAt = -1);
    virtual BOOL RemoveButton(int iIndex);
    virtual void RemoveAllButtons();
    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    virtual BOOL IsButtonExtraSizeAvailable() const { return TRUE; }
    virtual void Deactivate();
    virtual BOOL RestoreFocus();
    virtual BOOL IsResourceChanged() const { return m_bResourceWasChanged; }
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    virtual void GetInvalidateItemRect(int nIndex, LPRECT lpRect) const;
    virtual void SetButtonStyle(int nIndex, UINT nStyle);
    virtual BOOL AllowChangeTextLabels() const { return TRUE; }
    virtual BOOL OnBeforeRemoveButton(CRAZPToolbarButton* pButton, DROPEFFECT dropEffect);
    virtual BOOL RemoveStateFromRegistry(LPCTSTR lpszProfileName = NULL, int nIndex = -1,
                                         UINT uiID = (UINT)-1);
    virtual BOOL CanBeRestored() const;
    virtual BOOL RestoreOriginalState();
    virtual void OnAfterSetButtons() {}
    virtual int HitTest(CPoint point);
    virtual BOOL TranslateChar(UINT nChar);
    virtual BOOL PrevMenu();
    virtual BOOL NextMenu();
    virtual BOOL SetDefaultButtonText(CRAZPToolbarButton* pButton);
    virtual void OnFillBackground(CDC*) {}
    virtual void OnGlobalFontsChanged();
    virtual BOOL OnUserToolTip(CRAZPToolbarButton* pButton, CString& strTTText) const;
    virtual void OnChangeHot(int iHot);
    virtual void OnChangeVisualManager();
    virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
    virtual BOOL DrawButton(CDC* pDC, CRAZPToolbarButton* pButton, CRAZPToolBarImages* pImages,
                            BOOL bHighlighted, BOOL bDrawDisabledImages);
    virtual void DrawDragMarker(CDC* pDC);
    virtual CWnd* GetCommandTarget() const;
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL NotifyControlCommand(CRAZPToolbarButton* pButton, BOOL bAccelerator,
                                      int nNotifyCode, WPARAM wParam, LPARAM lParam);
    virtual int FindDropIndex(const CPoint point, CRect& rectDrag) const;
    virtual void AdjustLocations();
    virtual BOOL OnSendCommand(const CRAZPToolbarButton*) { return FALSE; }
    virtual BOOL AllowHighlightDisabled() const { return FALSE; }
    virtual BOOL AllowShowOnList() const { return TRUE; }
    virtual BOOL KeepsHighlightOnLeave() const { return FALSE; }
    virtual void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz);
    virtual CRAZPToolbarButton* CreateDroppedButton(COleDataObject* pDataObject);
    virtual BOOL OnKey(UINT) { return FALSE; }
    virtual void OnCustomizeMode(BOOL bSet);
    virtual BOOL OnCustomizeMenu(CRAZPToolbarButton* pButton, CMenu* pPopup);
    virtual BOOL IsPureMenuButton(CRAZPToolbarButton* pButton) const;
    virtual void GetMarkerRect(CRAZPToolbarButton* pButton, CRect& rectMarker, BOOL bHorz);
    virtual void MoveButtonGroup(CRAZPToolbarButton* pButton, CPoint ptStart, CPoint ptEnd);
    virtual void ShowCommandMessageString(UINT uiCmdId);
    virtual int CalcTextLabelsHeight();
    virtual BOOL AllowAltCustomization() const { return TRUE; }
    virtual void RecalcLayout();
    virtual BOOL SaveOriginalState(CRAZPRegistry& reg);
    virtual BOOL LoadLastOriginalState(CRAZPRegistry& reg);
    virtual BOOL SmartUpdate(const CObList& lstPrevButtons);

    // Button list.
    int GetCount() const { return (int)m_Buttons.GetCount(); }
    CRAZPToolbarButton* GetButton(int iIndex) const;
    CRAZPToolbarButton* GetHighlightedButton() const;
    int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
    int ButtonToIndex(const CRAZPToolbarButton* pButton) const;
    UINT GetButtonStyle(int nIndex) const;
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    CString GetButtonText(int nIndex) const;
    BOOL SetButtonDisplay(int nIndex, LPCTSTR lpszText, BOOL bShowText, BOOL bShowImage);
    CRAZPToolbarButton* InvalidateButton(int nIndex);
    const CObList& GetAllButtons() const { return m_Buttons; }
    const CObList& GetOrigButtons() const { return m_OrigButtons; }
    const CObList& GetOrigResetButtons() const { return m_OrigResetButtons; }
    static int GetCommandButtons(UINT uiCmd, CObList& listButtons);
    void UpdateButton(int nIndex);
    BOOL IsButtonHighlighted(int iButton) const;
    // FALSE when a button's hook took it or the bar away.
    BOOL UpdateTooltips();
    BOOL ProcessCommand(CRAZPToolbarButton* pButton);
    BOOL DropDownMenu(CRAZPToolbarButton* pButton);
    BOOL SetHot(CRAZPToolbarButton* pMenuButton);
    CRAZPToolbarMenuButton* GetDroppedDownMenu(int* pIndex = NULL) const;

    // Chevron, labels, sizes.
    void EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, const CString& strCustomizeText,
                               BOOL bQuickCustomize = TRUE);
    void EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, UINT uiCustomizeTextResId,
                               BOOL bQuickCustomize = TRUE);
    CCustomizeButton* GetCustomizeButton() { return m_pCustomizeBtn; }
    BOOL IsExistCustomizeButton() const { return m_pCustomizeBtn != NULL; }
    void EnableTextLabels(BOOL bEnable = TRUE);
    BOOL AreTextLabels() const { return m_bTextLabels; }
    void EnableLargeIcons(BOOL bEnable) { m_bLargeIconsAllowed = bEnable; }
    BOOL IsLocked() const { return m_bLocked; }
    BOOL IsMenuMode() const { return m_bMenuMode; }
    UINT GetResourceID() const { return m_nResourceID; }
    CSize GetImageSize() const;
    CSize GetButtonSize() const;
    CSize GetLockedImageSize() const;
    CSize GetLockedButtonSize() const;
    CRAZPToolBarImages* GetLockedMenuImages();
    BOOL IsUserDefined() const;
    BOOL IsAddRemoveQuickCustomize() const { return m_bQuickCustomize; }
    void SetLockedSizes(SIZE sizeButton, SIZE sizeImage);
    void AdjustSizeToButtons();
    int WrapToolBar(int nWidth, int nHeight = 32767, CDC* pDC = NULL, int nColumnWidth = -1,
                    int nRowHeight = -1);
    void SizeToolBar(int nLength, BOOL bVert = FALSE);
    void RebuildMnemonicMap();
    void SetMaxStretchLength(int nLength) { m_nMaxStretchLength = nLength; }
    CFont* SelectDefaultFont(CDC* pDC) const;

    // Sibling bars.
    void SetSiblingToolBar(CRAZPToolBar* pBrotherToolbar);
    BOOL IsSiblingOnSameDockBar() const;
    BOOL IsInSiblingRow() const;
    void JoinSiblingRow();
    void SplitSiblingRow();

    // Reset-state list.
    BOOL SaveResetOriginalState(CRAZPRegistry& reg);
    BOOL LoadResetOriginalState(CRAZPRegistry& reg);
    BOOL RemoveResetStateButton(UINT uiCmdId);
    int InsertResetStateButton(const CRAZPToolbarButton& button, int iInsertAt);

    // Process-wide operations.
    static const CObList& GetAllToolbars();
    static BOOL SetCustomizeMode(BOOL bSet = TRUE);
    static BOOL IsCustomizeMode() { return g_pToolbarCustomizeWnd != 0; }
    static void SetSizes(SIZE sizeButton, SIZE sizeImage);
    static void SetMenuSizes(SIZE sizeButton, SIZE sizeImage);
    static CSize GetMenuImageSize();
    static CSize GetMenuButtonSize();
    static void SetLargeIcons(BOOL bLargeIcons = TRUE);
    static BOOL IsLargeIcons() { return m_bLargeIcons; }
    static BOOL LoadParameters(LPCTSTR lpszProfileName = NULL);
    static void SetHotTrackingHook(BOOL bSet = TRUE);
    static COLORREF GetHotTextColor();
    static void SetHotTextColor(COLORREF clrText) { m_clrTextHot = clrText; }
    static void AddBasicCommand(UINT uiCmd);
    static BOOL IsBasicCommand(UINT uiCmd);
    static BOOL IsCommandPermitted(UINT uiCmd);
    static void AddCommandUsage(UINT uiCommand);
    static BOOL IsCommandRarelyUsed(UINT uiCmd);
    static void SetUserImages(CRAZPToolBarImages* pUserImages) { m_pUserImages = pUserImages; }
    static void ResetAllImages();

    // Fields, in order.
    CRAZPToolBarImages m_OwnImages;
    CRAZPToolBarImages m_OwnColdImages;
    CRAZPToolBarImages m_OwnDisabledImages;
    CRAZPToolBarImages m_OwnLargeImages;
    CRAZPToolBarImages m_OwnLargeColdImages;
    CRAZPToolBarImages m_OwnLargeDisabledImages;
    CRAZPToolBarImages m_OwnMenuImages;
    CRAZPToolBarImages m_OwnDisabledMenuImages;
    BOOL m_bLocked;
    BOOL m_bLargeIconsAllowed;
    CRAZPControlBarImpl m_Impl;
    BOOL m_bExcludeFromToolbarsList;
    BOOL m_bTextLabels;
    BOOL m_bTextLabelsTaller;
    int m_nTextLabelsHeight;
    CSize m_sizeOwnButton;
    CSize m_sizeOwnImage;
    CSize m_sizeOwnLargeButton;
    CSize m_sizeOwnLargeImage;
    int m_iPressed;
    int m_iHighlighted;
    int m_iSelected;
    int m_iHot;
    CObList m_Buttons;
    CObList m_OrigButtons;
    CObList m_OrigResetButtons;
    BOOL m_bResourceWasChanged;
    BOOL m_bKeyboardFocus;
    BOOL m_bFloating;
    CRAZPToolbarDropTarget m_DropTarget;
    CToolTipCtrl* m_pToolTip;  // owned: deleted by OnDestroy and ~CRAZPToolBar
    int m_nTooltipsCount;
    // The tools of m_pToolTip registered at the last tooltip update, by
    // rising id: the bar's callback tools with their rectangles, and the ids
    // under which buttons registered themselves.
    struct CRegisteredTip
    {
        UINT_PTR nID;
        CRect rect;
        BOOL bByButton;
    };
    std::vector<CRegisteredTip> m_arRegisteredTips;
    int m_iDropIndex;
    CRect m_rectDrag;
    CPen m_penDrag;
    // kept: one of m_Buttons; cleared wherever a button leaves the list
    // (RemoveButton, RemoveAllButtons, CRAZPMenuBar::RemoveMDIChildButtons)
    CRAZPToolbarButton* m_pDragButton;
    CPoint m_ptStartDrag;
    BOOL m_bIsDragCopy;
    BOOL m_bStretchButton;
    CRect m_rectTrack;
    int m_iFirstImage;
    UINT m_nResourceID;
    BOOL m_bTracked;
    CPoint m_ptLastMouse;
    BOOL m_bMenuMode;
    HWND m_hwndLastCapture;
    HWND m_hwndLastFocus;
    BOOL m_bDisableControlsIfNoHandler;
    BOOL m_bRouteCommandsViaFrame;
    BOOL m_bDisableCustomize;
    CSize m_sizeLast;
    CMap<UINT, UINT, CRAZPToolbarButton*, CRAZPToolbarButton*> m_MnemonicMap;
    int m_nMaxStretchLength;
    // kept: the last of m_Buttons (the list owns it); RemoveButton leaves it,
    // RemoveAllButtons and EnableCustomizeButton(FALSE) clear it
    CCustomizeButton* m_pCustomizeBtn;
    BOOL m_bQuickCustomize;
    BOOL m_bSiblingEnabled;
    BOOL m_bSiblingMoves;
    CRAZPToolBar* m_pSiblingBar;  // kept: cleared by the sibling's OnDestroy
    int m_iAccHotItem;
    BOOL m_bRoundShape;

    // Shared sizes.
    static CSize m_sizeButton;
    static CSize m_sizeImage;
    static CSize m_sizeLargeButton;
    static CSize m_sizeLargeImage;
    static CSize m_sizeMenuButton;
    static CSize m_sizeMenuImage;
    static double m_dblLargeImageRatio;
    static BOOL m_bLargeIcons;

    // Shared image strips.
    static CRAZPToolBarImages m_Images;
    static CRAZPToolBarImages m_ColdImages;
    static CRAZPToolBarImages m_MenuImages;
    static CRAZPToolBarImages m_DisabledImages;
    static CRAZPToolBarImages m_DisabledMenuImages;
    static CRAZPToolBarImages m_LargeImages;
    static CRAZPToolBarImages m_LargeColdImages;
    static CRAZPToolBarImages m_LargeDisabledImages;
    // kept: the program's strip, given by SetUserImages for the bars' life (NULL takes it back)
    static CRAZPToolBarImages* m_pUserImages;
    static CMap<UINT, UINT, int, int> m_DefaultImages;
    static CList<UINT, UINT> m_lstUnpermittedCommands;
    static CList<UINT, UINT> m_lstBasicCommands;

    // Toolbar-wide options and state.
    static BOOL m_bAltCustomization;
    static BOOL m_bShowTooltips;
    static BOOL m_bShowShortcutKeys;
    static COLORREF m_clrTextHot;
    static BOOL m_bAutoGrayColdImages;
    static int m_nGrayImagePercentage;
    static HHOOK m_hookMouse;
    static CRAZPToolBar* m_pLastHookedToolbar;  // kept: cleared by OnDestroy, checked live before use
    static CCmdUsageCount m_UsageCount;
    static CRAZPToolbarDropSource m_DropSource;

protected:
    // The global colour of the last rebuild of the light and shadow copies.
    static COLORREF m_clrLastImageFace;

    static LRESULT CALLBACK ToolBarMouseProc(int nCode, WPARAM wParam, LPARAM lParam);

    // Shows the command's prompt (ShowCommandMessageString); FALSE when the
    // frame's prompt handler destroyed the bar.
    BOOL ShowPrompt(UINT uiCmdId);

    // The paint strip choice shared by painting and the tooltip.
    void GetPaintImages(CRAZPToolBarImages*& pImages, CRAZPToolBarImages*& pColdImages,
                        CRAZPToolBarImages*& pDisabledImages, CRAZPToolBarImages*& pMenuImages,
                        CRAZPToolBarImages*& pDisabledMenuImages);
    void UpdateWindowRegion();
    // TRUE when the window has a region of its own (or it cannot be told).
    BOOL HasWindowRegion() const;
    // Asks once for WM_MOUSELEAVE while the cursor is over the bar.
    void TrackMouseLeaveOnce();
    void AdjustTabbedParentLayout();
    // A copy of the chevron kept across a reload of the buttons, and putting
    // it back as the bar's last button.
    CCustomizeButton* TakeCustomizeButtonCopy() const;
    // FALSE when the chevron's hook took the bar away.
    BOOL PutBackCustomizeButton(CCustomizeButton* pCustomizeCopy);
    // Takes the button at pos off the bar and deletes it; FALSE when its
    // cancel (a menu it opened that closes) took the bar away.
    BOOL DeleteButtonAt(POSITION pos);
    void StartStretch(CRAZPToolbarButton* pButton);
    void EndStretch(CPoint point, BOOL bCancel);

    // The steps of AdjustLocations: the chevron's reserve, the hiding test,
    // centring a row and placing the chevron.
    CSize MeasureChevron(CDC* pDC, const CRect& rectClient, BOOL bHorz, int nColumnWidth, int nRowHeight);
    int ReserveChevronRoom(CDC* pDC, const CRect& rectClient, BOOL bHorz, int nColumnWidth, int nRowHeight);
    BOOL EndsPastChevron(POSITION posNext, const CRect& rectButton, BOOL bHorz, int nLimit,
                         int nChevronReserve) const;
    BOOL ShiftRow(POSITION posRowStart, const CRAZPToolbarButton* pLast, int nFree);
    BOOL PlaceChevron(CDC* pDC, const CRect& rectClient, BOOL bHorz, int nColumnWidth, int nRowHeight);

    // The commands of the customize context menu on the selected button.
    void ResetButtonImage(CRAZPToolbarButton* pButton);
    void CopyButtonImage(CRAZPToolbarButton* pButton);
    BOOL ChooseMissingImage(CRAZPToolbarButton* pButton, BOOL bShowText);
    void RelayoutAfterLookChange();
    void ShowButtonTextOnly(CRAZPToolbarButton* pButton);
    void ShowButtonImageAndText(CRAZPToolbarButton* pButton);
    void ToggleGroupStart();
    void InsertNewMenuButton();

    // Message handlers.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnSysColorChange();
    void OnSize(UINT nType, int cx, int cy);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnLButtonDown(UINT nFlags, CPoint point);
    // The press in customize mode or of an Alt-drag (select, stretch or drag
    // a button), and the plain press (click a button).
    void OnCustomizePress(UINT nFlags, CPoint point);
    void OnPlainPress(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnCancelMode();
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnToolbarCommand(UINT nID);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnResetPrompt(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetButtonCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetButtonText(WPARAM wParam, LPARAM lParam);
    BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

protected:
    // A bar that makes its tooltip control when the mouse first moves over it
    // and registers as a drop target only while customize mode is on.
    virtual BOOL MakesToolTipOnFirstUse() const { return FALSE; }
    // Makes such a bar's deferred tooltip, with a tool per button; nothing
    // for other bars or when it exists. FALSE: the bar went meanwhile.
    BOOL EnsureToolTip();

    // LoadState for a bar that handles an unusable record itself: with
    // bRestoreBadRecord FALSE such a record does not reset the bar to its
    // resource; bRecordBad says it was met.
    BOOL LoadStateRecord(LPCTSTR lpszProfileName, int nIndex, UINT uiID, BOOL bRestoreBadRecord,
                         BOOL& bRecordBad);

private:
    // One LoadState call: what its loading Serialize made of the record.
    struct RecordLoad
    {
        enum Outcome
        {
            kNotRead,
            kRead,
            kFailed  // the bar fell back to its resource
        };
        Outcome outcome = kNotRead;
        BOOL bRestoreBadRecord = TRUE;
        BOOL bRecordBad = FALSE;
    };
    // The LoadState call reading this bar's record (NULL otherwise).
    RecordLoad* m_pRecordLoad = NULL;

    // An unusable record: back to the resource, or reported to the loading
    // caller that asked for that.
    void RestoreBadRecord();
};

// Command update of one toolbar button.
class COldToolCmdUI : public CCmdUI
{
public:
    virtual void Enable(BOOL bOn = TRUE) override;
    virtual void SetCheck(int nCheck = 1) override;
    virtual void SetRadio(BOOL bOn = TRUE) override;
    virtual void SetText(LPCTSTR lpszText) override;

    // The button at m_nIndex when the caller knows it (NULL: looked up).
    // kept: used only while m_pButtonLived (its live mark) says it is on the bar
    CRAZPToolbarButton* m_pButton = NULL;
    const CRAZPSenderGuard* m_pButtonLived = NULL;

private:
    CRAZPToolbarButton* GetButton() const;
    void SetStyle(UINT nNewStyle);
};

#pragma GCC diagnostic pop
