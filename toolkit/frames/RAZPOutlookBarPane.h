// A page of an outlook bar: a toolbar showing one centred column of large
// images with labels underneath, scrolled one button at a time by two arrow
// buttons in its right corners. All panes draw from g_outlookImages.
#pragma once
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPButton.h"
#include "RAZPDockingCBWrapper.h"

class CRAZPOutlookBarPane;

class CRAZPOutlookButton : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CRAZPOutlookButton)

public:
    CRAZPOutlookButton();

    virtual BOOL CanBeDropped(CRAZPToolBar* pToolbar) override;
    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                        BOOL bGrayDisabledButtons = TRUE) override;
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    virtual void OnChangeParentWnd(CWnd* pWndParent) override;
    virtual void SetImage(int iImage) override { m_iImage = iImage; }

    CRAZPOutlookBarPane* m_pWndParentBar;  // kept: the pane holding the button, which deletes it as it ends
    int m_nImageWidth;
    int m_nImageHeight;
    BOOL m_bTextFits;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPOutlookBarPane : public CRAZPToolBar
{
    DECLARE_SERIAL(CRAZPOutlookBarPane)

public:
    CRAZPOutlookBarPane();
    virtual ~CRAZPOutlookBarPane();

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT uiID, DWORD dwDockingFlags);
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual BOOL CanBeTabbed() const { return TRUE; }
    virtual BOOL CanFloat() const override { return FALSE; }
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override;
    virtual void DoPaint(CDC* pDC) override;
    virtual void RemoveAllButtons() override;
    virtual void AdjustLocations() override;
    virtual BOOL AllowShowOnList() const override { return FALSE; }
    virtual BOOL MakesToolTipOnFirstUse() const override { return TRUE; }
    virtual void FillWorkArea(CDC* pDC, CRect rect);
    virtual DWORD GetCurrentAlignment() const override { return m_dwBarStyle & 0x5000; }
    virtual BOOL CanBeRestored() const override { return !m_OrigButtons.IsEmpty(); }
    virtual BOOL RestoreOriginalState() override;
    virtual BOOL SmartUpdate(const CObList& lstPrevButtons) override;
    virtual CRAZPToolbarButton* CreateDroppedButton(COleDataObject* pDataObject) override;
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    virtual BOOL OnCustomizeMenu(CRAZPToolbarButton* pButton, CMenu* pPopup) override;
    virtual void MoveButtonGroup(CRAZPToolbarButton*, CPoint, CPoint) override {}

    // Dragging the pane between outlook bars: the outlook bar under the
    // cursor, whether the pane may dock now (a mouse drag must first leave
    // its bar), and docking as the bar's last, active page.
    virtual BOOL FindDockBarUnderCursor(CPoint point, CRAZPBaseControlBar** ppTarget);
    virtual BOOL CanDockNow(CRAZPBaseControlBar* pTarget, int nMethod);
    virtual BOOL DockToDockBar(CRAZPBaseControlBar* pTarget, LPCRECT lpRect, int nMethod);
    virtual int FindDockTargetUnderCursor(int nSensitivity, CRAZPBaseControlBar** ppTarget) override;
    virtual BOOL DockByMouse(CRAZPBaseControlBar* pDockBar) override;
    virtual BOOL DockTo(CRAZPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;

    // A tiled background bitmap from the current resource module; 0 for none.
    void SetBackImage(UINT uiImageID);
    UINT GetBackImageID() const { return m_uiBackImageID; }
    BOOL IsDeepColorBackground() const { return m_bDeepColorBack; }
    // Replaces the target list by copies of the source buttons, parented here.
    void CopyButtons(const CObList& lstSrc, CObList& lstDst);
    HWND GetRememberedOutlookBar() const { return m_hwndLastOutlookBar; }

    BOOL AddButton(int iImage, LPCTSTR lpszLabel, UINT uiCommand, int iInsertAt = -1);
    int AddBitmapImage(HBITMAP hBitmap);
    BOOL AddButtonFromIcon(HICON hIcon, LPCTSTR lpszLabel, UINT uiCommand, int iInsertAt = -1,
                           BOOL bAlpha = FALSE);
    void SetBackColor(COLORREF clr) { m_clrBack = clr; }
    void SetExtraSpace(int nSpace) { m_nExtraSpace = nSpace; }
    void ScrollUp();
    void ScrollDown();
    // By as many buttons as the client height holds (page-scroll mode).
    void ScrollPageUp();
    void ScrollPageDown();

    int GetScrollOffset() const { return m_nScrollOffset; }
    int GetFirstVisibleIndex() const { return m_iFirstVisible; }
    BOOL CanScrollDown() const { return m_bCanScrollDown; }
    CRAZPButton& GetScrollUpButton() { return m_btnUp; }
    CRAZPButton& GetScrollDownButton() { return m_btnDown; }

    static const UINT kTimerScrollUp = 1;
    static const UINT kTimerScrollDown = 2;

    COLORREF m_clrText;
    COLORREF m_clrTransparent;
    COLORREF m_clrBack;
    int m_nPageWidth;
    BOOL m_bOutlookLayout;  // the outlook window is resizing the pane for the user
    BOOL m_bPageScrollMode; // the scroll buttons and timers move by a whole page

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void MakeScrollButtons();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

    // One step of a scroll button or timer: a button, or a page in page-scroll mode.
    void ScrollStep(BOOL bDown);
    // Buttons a page holds: the client height over the first visible button's pitch.
    int GetPageButtonCount();

    CRAZPButton m_btnUp;
    CRAZPButton m_btnDown;
    int m_nScrollOffset;
    int m_iFirstVisible;
    BOOL m_bCanScrollDown;
    int m_nExtraSpace;
    CRAZPToolBarImages m_imageBack;
    UINT m_uiBackImageID;
    BOOL m_bDeepColorBack;
    HWND m_hwndLastOutlookBar;
};

// The docking wrapper of a page detached from an outlook bar: tabbed with
// other panes it makes an outlook bar again.
class CRAZPOutlookBarDockingPane : public CRAZPDockingCBWrapper
{
    DECLARE_SERIAL(CRAZPOutlookBarDockingPane)

public:
    CRAZPOutlookBarDockingPane();

    // Docked back by the recent method, an outlook pane dragged out of an
    // outlook bar returns to that bar as its last, active page.
    virtual BOOL DockTo(CRAZPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) override;
};

#pragma GCC diagnostic pop
