// The button that stands for an auto-hidden docking pane on an auto-hide
// toolbar at the frame edge: it measures and draws itself (icon and label,
// rotated for the left and right edges) and slides its pane in and out.
#pragma once
#include <afxwin.h>
#include <afxext.h>

class CRAZPAutoHideToolBar;
class CRAZPDockingControlBar;

class CRAZPAutoHideButton : public CObject
{
    DECLARE_DYNCREATE(CRAZPAutoHideButton)

public:
    CRAZPAutoHideButton();
    virtual ~CRAZPAutoHideButton();

    virtual BOOL Create(CRAZPAutoHideToolBar* pParentBar, CRAZPDockingControlBar* pAutoHideWnd,
                        DWORD dwAlignment);
    virtual void ShowButton(BOOL bShow) { m_bVisible = bShow; }
    virtual BOOL IsVisible() const { return m_bVisible; }
    virtual void OnDraw(CDC* pDC);
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize);
    virtual void UnSetAutoHide(CRAZPDockingControlBar* pFirstBarInGroup);
    virtual CSize GetTextSize() const;

    BOOL IsHorizontal() const { return (m_dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    CSize GetSize() const;
    // Slides the pane in (show) or out, and makes the toolbar the active
    // one of its group or not.
    // FALSE when the slide's hooks closed the pane or its toolbar (and
    // with them this button).
    BOOL ShowAttachedWindow(BOOL bShow);

    CRect GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    DWORD GetAlignment() const { return m_dwAlignment; }
    BOOL IsTop() const { return m_bTop; }
    CRAZPDockingControlBar* GetAutoHideWindow() const { return m_pAutoHideWindow; }
    CRAZPAutoHideToolBar* GetParentToolBar() const { return m_pParentBar; }

    // Class-wide constants.
    static int s_nBorderSize;     // 1
    static int s_nMarginSize;     // 2
    static int s_nTextMargin;     // 10, between icon and text
    static int s_nOverlappedTextMargin;  // 20, extra length of a text-only button

    CRect m_rect;                 // place in the toolbar's client area
    BOOL m_bTop;                  // hit-tested first, drawn last (set by nothing)
    DWORD m_dwAlignment;          // CBRS_ALIGN_* side of the frame
    BOOL m_bVisible;
    CRAZPAutoHideToolBar* m_pParentBar;       // kept: the toolbar deletes its buttons (RemoveAutoHideWindow, RemoveAllButtons from its destructor)
    CRAZPDockingControlBar* m_pAutoHideWindow;  // kept: the pane takes its button out when it leaves auto-hide or ends (LeaveAutoHide from OnDestroy, UnSetAutoHideMode)
};
