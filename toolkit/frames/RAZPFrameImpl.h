// The shared part of every toolkit frame (SDI, MDI, MDI child, OLE in-place):
// a plain member that the frame's handlers call. It keeps the frame list,
// window placement restore and store, user-defined and torn-off toolbars,
// the menu bar that replaces the window menu, the key, mouse and popup-menu
// routing, the add-or-remove-buttons menu and the themed caption.
#pragma once
#include <afxwin.h>
#include <afxcoll.h>
#include <afxtempl.h>
#include "RAZPFullScreenImpl.h"
#include "RAZPFrameList.h"

class CRAZPDockManager;
class CRAZPMenuBar;
class CRAZPToolBar;
class CRAZPBaseControlBar;
class CRAZPPopupMenu;
class CRAZPRibbonBar;
class CRAZPFrameCaptionButton;
class CRAZPToolbarMenuButton;

// Commands that the toolbar whose add-or-remove-buttons menu is built shows.
extern CMap<UINT, UINT, int, int> g_addRemoveMenuCommands;

class CRAZPFrameImpl
{
    friend class CRAZPFullScreenImpl;

public:
    explicit CRAZPFrameImpl(CFrameWnd* pFrame);
    virtual ~CRAZPFrameImpl();

    // Frame list (g_allFrames), from WM_CREATE and WM_DESTROY.
    static void AddFrame(CFrameWnd* pFrame);
    static void RemoveFrame(CFrameWnd* pFrame);

    // Frame life.
    BOOL LoadLargeIconsState();
    void OnLoadFrame();
    void RestorePosition(CREATESTRUCT& cs);
    BOOL StoreWindowPlacement();
    // FALSE when the frame went while closing (touch nothing of it then).
    BOOL OnCloseFrame();

    // User-defined toolbars in [first, last]; (UINT)-1 bounds = none.
    void SetUserToolbarRange(UINT uiFirst, UINT uiLast)
    {
        m_uiUserToolbarFirst = uiFirst;
        m_uiUserToolbarLast = uiLast;
    }
    BOOL IsUserToolbar(const CRAZPToolBar* pBar) const;
    CRAZPToolBar* CreateUserToolbar(LPCTSTR lpszName);
    BOOL DeleteUserToolbar(CRAZPToolBar* pBar);
    static UINT GetFreeCtrlBarID(UINT uiFirstID, UINT uiLastID, const CObList& lstCtrlBars);
    const CObList& GetUserToolbars() const { return m_listUserDefinedToolbars; }

    // Bars torn off popup menus (owned).
    void AddTearOffBar(CRAZPBaseControlBar* pBar);
    void RemoveTearOffBar(CRAZPBaseControlBar* pBar);
    const CObList& GetTearOffBars() const { return m_listTearOffToolbars; }
    // A listed bar whose window died on its own leaves the lists and is
    // deleted there; the owner lists never delete it again.
    void OnOwnedBarDestroyed(CRAZPBaseControlBar* pBar);

    // The menu bar created in this frame takes over its window menu.
    void SetMenuBar(CRAZPMenuBar* pMenuBar);
    CRAZPMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // The frame's ribbon bar while its window lives (re-found by handle).
    CRAZPRibbonBar* GetRibbonBar() const;
    void SetRibbonBar(CRAZPRibbonBar* pBar);
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    void SetDefaultMenu(HMENU hMenu) { m_hDefaultMenu = hMenu; }

    BOOL IsPrintPreview() const;

    // Key, mouse and popup-menu routing.
    BOOL ProcessKeyboard(int nKey, BOOL* pbProcessAccel = NULL);
    BOOL ProcessMouseClick(UINT uiMsg, POINT pt, HWND hwnd);
    BOOL ProcessMouseWheel(WPARAM wParam, LPARAM lParam);
    BOOL OnMenuChar(UINT nChar);
    // WM_MENUCHAR: its character turned into the key the bars' mnemonics
    // are kept by, then OnMenuChar.
    BOOL OnMenuCharMessage(UINT nChar);
    void DeactivateMenu();
    static BOOL IsHelpKey(const MSG* pMsg);

    // The frames' PreTranslateMessage: TRUE or FALSE answers the message,
    // -1 lets the MFC base translate it. bSDIAccelRule keeps a key typed
    // into a control hosted on a toolbar from accelerator translation.
    int PreTranslateFrameMessage(MSG* pMsg, BOOL bSDIAccelRule);
    // The frames' OnCommand: TRUE when the command is consumed (an
    // accelerator with a popup open), FALSE when refused (customize mode),
    // -1 to run it.
    int FilterFrameCommand(WPARAM wParam);

    BOOL PreparePopupMenu(CRAZPPopupMenu* pMenuPopup);
    // The frame's answer for a popup that PreparePopupMenu made active: a
    // vetoed popup is no longer the active one.
    BOOL ConfirmPopupMenu(CRAZPPopupMenu* pMenuPopup, BOOL bShow);
    // A popup closed: accessibility clients are told, its menu copy goes and
    // it is no longer the active popup.
    void OnPopupMenuClosed(CRAZPPopupMenu* pMenuPopup);
    // Accessibility notification is available and the frame raises events.
    BOOL AnnouncesPopups() const;
    BOOL IsCustomizePane(const CRAZPPopupMenu* pMenuPopup) const;
    // Closes a popup that a press outside ends; the frame takes the focus
    // with bFocusFrame, unless the popup's end closed it.
    // FALSE when the frame went with the popup.
    BOOL ClosePopupFocusingFrame(CRAZPPopupMenu* pPopup, BOOL bFocusFrame);
    // FALSE when the frame's additions closed the frame or the popup.
    BOOL FillAddRemoveButtonsMenu(CRAZPPopupMenu* pMenuPopup);
    BOOL NotifyAddCustomizeButtons(CRAZPPopupMenu* pMenuPopup, UINT uiToolbarID);
    void AddCustomizeMenuButtons(CRAZPPopupMenu* pMenuPopup);

    // Caption and non-client area.
    void OnChangeVisualManager();
    void UpdateCaption();
    void OnSetText(LPCTSTR lpszText);
    BOOL IsOwnerDrawCaption() const;
    BOOL OnNcPaint();
    BOOL OnNcActivate(BOOL bActive);
    UINT OnNcHitTest(CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnLButtonDown(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnMouseMove(CPoint point);
    BOOL OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnActivateApp(BOOL bActive);
    CRect GetCaptionRect() const;
    void OnTrackCaptionButtons(CPoint point);
    void StopCaptionButtonsTracking();
    CRAZPFrameCaptionButton* GetSysButton(UINT nHit);
    void RedrawCaptionButton(CRAZPFrameCaptionButton* pButton);
    const CObList& GetCaptionButtons() const { return m_lstCaptionSysButtons; }
    void SetHasBorder(BOOL bHasBorder) { m_bHasBorder = bHasBorder; }
    BOOL HasBorder() const { return m_bHasBorder; }

    CFrameWnd* GetFrame() const { return m_pFrame; }
    CRAZPFullScreenImpl& GetFullScreenImpl() { return m_FullScreenMgr; }

    UINT m_uiUserToolbarFirst;
    UINT m_uiUserToolbarLast;
    CObList m_listUserDefinedToolbars;
    CObList m_listTearOffToolbars;
    CString m_strControlBarRegEntry;
    CRAZPMenuBar* m_pMenuBar;  // kept: cleared by CRAZPMenuBar::OnDestroy (SetMenuBar(NULL))
    HMENU m_hDefaultMenu;
    CFrameWnd* m_pFrame;  // kept: the frame this object is a member of
    CRAZPDockManager* m_pDockManager;  // kept: the same frame's member
    UINT m_nIDDefaultResource;
    CRAZPFullScreenImpl m_FullScreenMgr;
    CRuntimeClass* m_pCustomUserToolBarRTC;
    UINT m_uiControlbarsMenuEntryID;
    BOOL m_bViewMenuShowsToolbarsOnly;
    HWND m_hwndRibbonBar;  // the frame's ribbon bar: see GetRibbonBar
    CObList m_lstCaptionSysButtons;
    UINT m_nHotSysButton;
    UINT m_nHitSysButton;
    CRect m_rectRedraw;
    BOOL m_bIsWindowRgn;
    BOOL m_bHasBorder;

private:
    CRAZPFrameImpl(const CRAZPFrameImpl&) = delete;
    CRAZPFrameImpl& operator=(const CRAZPFrameImpl&) = delete;
};

// Appends an item to a popup menu, which keeps the object; an item the
// popup refuses is deleted. FALSE then.
BOOL RAZPInsertPopupItem(CRAZPPopupMenu* pMenuPopup, CRAZPToolbarMenuButton* pItem);

// Posted by a previewing frame whose caption a ribbon bar replaces.
extern UINT RAZM_POSTSETPREVIEWFRAME;

// Destroys the windows still parented to pFrame (handles collected first),
// except hwndKeep.
void RAZPDestroyFrameChildren(CWnd* pFrame, HWND hwndKeep);
