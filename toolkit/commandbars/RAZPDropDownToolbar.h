// A button that stands for a whole toolbar: a quick click runs its default
// command, pressing and holding drops down the carried toolbar in a frame.
#pragma once
#include "RAZPToolBar.h"

class CRAZPDropDownFrame;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

// The toolbar a drop-down button carries, and the bar shown in its frame.
class CRAZPDropDownToolBar : public CRAZPToolBar
{
    DECLARE_SERIAL(CRAZPDropDownToolBar)

public:
    CRAZPDropDownToolBar();
    virtual ~CRAZPDropDownToolBar();

    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    virtual BOOL AllowShowOnControlMenu() const override { return FALSE; }
    virtual BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0,
                            BOOL bLocked = FALSE, UINT uiDisabledResID = 0,
                            UINT uiMenuDisabledResID = 0) override;
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0,
                             BOOL bLocked = FALSE, UINT uiDisabledResID = 0,
                             UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0) override;
    virtual BOOL OnSendCommand(const CRAZPToolbarButton* pButton) override;

protected:
    void CloseFramesShowingThis();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    friend class CRAZPDropDownFrame;
};

class CRAZPDropDownToolbarButton : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CRAZPDropDownToolbarButton)

    friend class CRAZPDropDownFrame;
    friend class CRAZPDropDownToolBar;

public:
    CRAZPDropDownToolbarButton();
    // A button for the named carried toolbar (applications build these).
    CRAZPDropDownToolbarButton(LPCTSTR lpszName, CRAZPToolBar* pToolBar);
    virtual ~CRAZPDropDownToolbarButton();

    virtual void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const CRAZPToolbarButton& src) override;
    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    virtual BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    virtual BOOL OnClickUp() override;
    virtual void OnChangeParentWnd(CWnd* pWndParent) override;
    virtual BOOL ExportToMenuButton(CRAZPToolbarMenuButton& menuButton) const override;
    virtual void OnCancelMode() override;
    virtual BOOL OnContextHelp(CWnd* pWnd) override;
    virtual BOOL OnCustomizeMenu(CMenu* pPopup) override;
    virtual int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    virtual BOOL IsExtraSize() const override;
    virtual BOOL IsDroppedDown() const override { return m_pPopupMenu != NULL; }

    void SetDefaultCommand(UINT uiCmd);
    BOOL DropDownToolbar(CWnd* pWnd);
    BOOL IsDropDown() const { return m_pPopupMenu != NULL; }
    CRAZPToolBar* GetToolBar() const { return LiveToolBar(); }
    CRAZPDropDownFrame* GetDropDownFrame() const { return m_pPopupMenu; }
    int GetSelectedImage() const { return m_iSelectedImage; }
    UINT_PTR GetPendingTimer() const { return m_uiTimer; }
    // Ends the pending press-and-hold: the press was released or cancelled.
    void CancelHold() { KillPendingTimer(); }

    // The press-and-hold delay in milliseconds.
    static UINT m_uiShowBarDelay;
    // The button whose press-and-hold timer runs, NULL when none: each
    // button keeps its own timer, and a new press stops any other's.
    static CRAZPDropDownToolbarButton* GetPendingButton();

protected:
    void KillPendingTimer();
    static void CALLBACK OnHoldTimer(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

    // The bar it carries, while that bar is on the toolbars list.
    CRAZPToolBar* LiveToolBar() const;

    // kept: cleared by the carried bar's end (CloseFramesShowingThis), read through LiveToolBar
    CRAZPToolBar* m_pToolBar;
    CString m_strName;
    // owned: the open frame; closed by OnClick and the destructor, cleared by the frame's OnDestroy
    CRAZPDropDownFrame* m_pPopupMenu;
    UINT_PTR m_uiTimer;
    HWND m_hwndTimer;  // the bar window the pending timer runs on
    int m_iSelectedImage;
    BOOL m_bInternalDraw;
    BOOL m_bLocalUserButton;
};

class CRAZPDropDownFrame : public CMiniFrameWnd
{
    DECLARE_DYNCREATE(CRAZPDropDownFrame)

    friend class CRAZPDropDownToolbarButton;
    friend class CRAZPDropDownToolBar;

public:
    CRAZPDropDownFrame();
    virtual ~CRAZPDropDownFrame();

    virtual BOOL Create(CWnd* pWndParent, int x, int y, CRAZPToolBar* pToolBar);
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;

    CRAZPDropDownToolBar& GetBar() { return m_wndToolBar; }
    CRAZPDropDownToolbarButton* GetParentButton() const { return m_pParentBtn; }
    CRAZPToolBar* GetSourceToolBar() const { return m_pWndOriginToolbar; }

    // The open frame that shows the given toolbar's buttons, or NULL.
    static CRAZPDropDownFrame* FindFrameOf(const CRAZPToolBar* pSource);

    // Where the frame of a size goes inside a work area: at its anchor,
    // kept inside the work area's right and bottom edges (to the left of
    // a vertical bar, above a button), and not above or left of it.
    CPoint CalcPosition(const CRect& rectWork, CSize size) const;

protected:
    virtual void PostNcDestroy() override;

    // kept: cleared by the button's destructor and by OnDestroy when the button went
    CRAZPDropDownToolbarButton* m_pParentBtn;
    // From OnDestroy on, the button no longer knows this frame: whether it
    // lives is read from here (it may go as the frame's children end).
    CRAZPSenderGuard m_parentBtnWatch;
    CRAZPDropDownToolBar m_wndToolBar;
    // kept: cleared by the source bar's end (CRAZPDropDownToolBar::CloseFramesShowingThis)
    CRAZPToolBar* m_pWndOriginToolbar;
    int m_x;
    int m_y;
    BOOL m_bAutoDestroyParent;
    CString m_strCaption;

    static CString m_strClassName;
    static CObList s_lstOpenFrames;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
