// A page of an outlook bar: a toolbar showing one centred column of large
// images with labels underneath, scrolled one button at a time by two arrow
// buttons in its right corners. All panes draw from g_outlookImages.
#pragma once
#include "RAZPToolBar.h"
#include "RAZPToolbarButton.h"
#include "RAZPButton.h"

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

    CRAZPOutlookBarPane* m_pWndParentBar;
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
    virtual void FillWorkArea(CDC* pDC, CRect rect);

    BOOL AddButton(int iImage, LPCTSTR lpszLabel, UINT uiCommand, int iInsertAt = -1);
    int AddBitmapImage(HBITMAP hBitmap);
    BOOL AddButtonFromIcon(HICON hIcon, LPCTSTR lpszLabel, UINT uiCommand, int iInsertAt = -1,
                           BOOL bAlpha = FALSE);
    void SetBackColor(COLORREF clr) { m_clrBack = clr; }
    void SetExtraSpace(int nSpace) { m_nExtraSpace = nSpace; }
    void ScrollUp();
    void ScrollDown();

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

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CRAZPButton m_btnUp;
    CRAZPButton m_btnDown;
    int m_nScrollOffset;
    int m_iFirstVisible;
    BOOL m_bCanScrollDown;
    int m_nExtraSpace;
};

#pragma GCC diagnostic pop
