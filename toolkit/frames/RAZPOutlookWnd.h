// The tab window of an outlook bar: one full-width page button per page,
// stacked; the buttons up to the active page at the top, the others at the
// bottom, the active page between them. A click activates a page, plainly or
// with the buttons sliding in 30-pixel steps (g_bOutlookPageAnimation).
#pragma once
#include "RAZPBaseTabWnd.h"
#include "RAZPButton.h"
#include "RAZPOutlookBarToolBar.h"
#include "RAZPNotify.h"

class CRAZPOutlookBar;

// Process-wide switches and resources of the outlook bar.
extern BOOL g_bOutlookPageAnimation;   // animated page changes; off at start
extern HCURSOR g_hcurOutlookHand;      // over page buttons (toolkit cursor 0x4217)
// The hand cursor, loaded from the toolkit's resources on first use.
HCURSOR RAZPGetOutlookHandCursor();

// The scroll buttons at the right end of the page buttons.
class CRAZPOutlookSrcrollButton : public CRAZPButton
{
    DECLARE_DYNCREATE(CRAZPOutlookSrcrollButton)

protected:
    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
};

// The geometry of the page buttons, apart from any window.
struct CRAZPOutlookLayout
{
    CArray<CRect, CRect> m_arButtons;   // per page; empty for a hidden page
    CRect m_rectPage;
    CRect m_rectScrollUp;               // empty when not placed
    CRect m_rectScrollDown;
};

class CRAZPOutlookWnd : public CRAZPBaseTabWnd
{
    DECLARE_DYNCREATE(CRAZPOutlookWnd)

public:
    CRAZPOutlookWnd();
    virtual ~CRAZPOutlookWnd();

    virtual BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Base slots
    virtual BOOL IsPtInTabArea(CPoint point) const;
    virtual void GetTabAreaRects(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
    {
        GetTabArea(rectTabAreaTop, rectTabAreaBottom);
    }
    virtual void RecalcLayout();
    // Pages added in a row (a bar's saved pages) wait for one layout at the
    // end, in which the pages take the sizes the outlook window gives them.
    void BeginPagesLoad() { m_bPagesLoading = TRUE; }
    void EndPagesLoad();
    virtual BOOL IsTabDetachable(int iTab) const;
    virtual BOOL SetActiveTab(int iTab);
    virtual CWnd* FindTargetWnd(const CPoint& pt);
    // A customizing drag of an outlook button over a page button opens that
    // page: copy with Ctrl held, else move; anything else is refused.
    virtual DWORD OnDragEnter(void* pDataObject, DWORD dwKeyState, CPoint point) override
    {
        return OnDropButton(pDataObject, dwKeyState, point);
    }
    virtual DWORD OnDragOver(void* pDataObject, DWORD dwKeyState, CPoint point) override
    {
        return OnDropButton(pDataObject, dwKeyState, point);
    }
    virtual DWORD OnDropButton(void* pDataObject, DWORD dwKeyState, CPoint point);
    // -1 names the page being handled by the mouse: the highlighted button,
    // else the pressed one, else the one a running drag started on.
    virtual int NormalizeTabIndex(int iTab) const;
    // A page dragged with the mouse leaves only once the cursor is outside
    // the outlook bar.
    virtual BOOL DetachTab(int nMethod, int nTabNum = -1, BOOL bHide = FALSE) override;
    virtual void EnableInPlaceEdit(BOOL) {}
    virtual void CalcRenameEditRect(CRect&) {}

    // Screen rectangles of the page buttons above and below the page.
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const;
    void SetButtonsOnly(BOOL bButtonsOnly) { m_bButtonsOnly = bButtonsOnly; }
    void AdjustTabRect(CRect& rect) const { rect.DeflateRect(1, 1); }
    void ResetVisibleButtonsCount() { m_nVisiblePageButtons = -1; }
    // A page that scrolls shows the two arrow buttons; their commands go to
    // the outlook bar's ScrollPageContent.
    void ShowScrollButtons(BOOL bShow, BOOL bEnableUp, BOOL bEnableDown);
    BOOL AreScrollButtonsShown() const { return m_bScrollButtons; }
    // Without page buttons when a single page is visible (a bar that can float).
    void SetTabAreaOption(BOOL bSet) { m_bTabAreaOption = bSet; }
    BOOL GetTabAreaOption() const { return m_bTabAreaOption; }
    BOOL IsToolbarMode() const;

    // Toolbar mode: page buttons shown above the page toolbar.
    virtual void ShowMoreButtons();
    virtual void ShowFewerButtons();
    virtual BOOL CanShowMoreButtons() const { return m_nVisiblePageButtons < m_nPageButtonsFit; }
    virtual BOOL CanShowFewerButtons() const { return m_nVisiblePageButtons > 0; }
    virtual BOOL ShowOptionsDialog();
    // Puts the pages without a page button on the page toolbar.
    BOOL RebuildToolbar();
    CRAZPOutlookBarToolBar& GetPageToolBar() { return m_wndToolBar; }
    int GetPageButtonsFit() const { return m_nPageButtonsFit; }
    CRect GetCaptionRect() const { return m_rectCaption; }
    CRect GetSplitterRect() const { return m_rectSplitter; }
    BOOL IsSplitterTracking() const { return m_bSplitterTracking; }

    // Read-only geometry for owners and tests.
    CRect GetPageRect() const { return m_rectPage; }
    CRect GetButtonRect(int iTab) const;
    CRAZPOutlookSrcrollButton& GetScrollUpButton() { return m_btnUp; }
    CRAZPOutlookSrcrollButton& GetScrollDownButton() { return m_btnDown; }
    int GetAnimationSteps() const { return m_nLastAnimationSteps; }

    int m_nBorderWidth;
    int m_nVisiblePageButtons;  // toolbar mode: -1 all
    int m_nLabelAlignment;      // TA_LEFT, TA_RIGHT, else centred

    // Page-button geometry: work rectangle, button height, active page,
    // the pages' visibility, whether buttons are laid out at all and whether
    // the scroll buttons are shown.
    static void CalcLayout(const CRect& rectWork, int nButtonHeight, int nActive,
                           const CArray<BOOL, BOOL>& arVisible, BOOL bButtons,
                           BOOL bScrollButtons, CRAZPOutlookLayout& layout);

protected:
    void DrawTabButton(CDC& dc, int iTab, BOOL bAllowHighlight);
    CRAZPOutlookBar* GetOutlookBar() const;
    int CountVisiblePages() const;

    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    void RecalcUserLayout();
    void PlacePages(int nVisible);
    void CalcToolbarModeLayout(const CRect& rectWork, int nVisible);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnToolbarCommand(UINT nID);
    afx_msg void OnUpdateToolbarCommand(CCmdUI* pCmdUI);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    CRect m_rectPage;
    CRect m_rectCaption;
    CRect m_rectSplitter;
    BOOL m_bScrollButtons;
    BOOL m_bButtonsOnly;
    BOOL m_bTabAreaOption;
    CRAZPOutlookSrcrollButton m_btnUp;
    CRAZPOutlookSrcrollButton m_btnDown;
    int m_nLastAnimationSteps;
    CRAZPOutlookBarToolBar m_wndToolBar;
    int m_nPageButtonsFit;
    BOOL m_bUserLayout;
    BOOL m_bSplitterTracking;
    BOOL m_bPagesLoading = FALSE;  // pages are being added in a row: no layout yet
    // The page toolbar's build under way: a build started by its hooks clears
    // it, and the build it interrupted stops.
    CRAZPLiveMark m_markToolbarBuild;
};
