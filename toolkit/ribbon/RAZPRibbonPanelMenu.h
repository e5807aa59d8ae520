// The popup that shows ribbon elements outside the bar: a copy of a collapsed
// panel, a button's sub-items as a one-column menu, a gallery's palette, or a
// whole category while the ribbon is minimized.
#pragma once
#include "RAZPRibbonPanel.h"
#include "../commandbars/RAZPPopupMenuBar.h"
#include "../commandbars/RAZPPopupMenu.h"

class CRAZPRibbonBar;
class CRAZPRibbonCategory;

// Answers a tooltip's text request with the element's tooltip text (and its
// description for a toolkit tooltip); FALSE without an element or a text.
BOOL RAZPAnswerRibbonToolTip(NMHDR* pNMH, CToolTipCtrl* pToolTip, CRAZPBaseRibbonElement* pHit);
// The cursor position in the client coordinates of a window, now.
CPoint RAZPCursorClientPos(const CWnd* pWnd);
// Where the cursor was when the message being handled was made, in the
// client coordinates of a window.
CPoint RAZPMessageClientPos(const CWnd* pWnd);
// Asks for WM_MOUSELEAVE when the cursor leaves the window.
BOOL RAZPTrackRibbonMouseLeave(const CWnd* pWnd);

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPRibbonPanelMenuBar : public CRAZPPopupMenuBar
{
    DECLARE_DYNAMIC(CRAZPRibbonPanelMenuBar)

public:
    CRAZPRibbonPanelMenuBar();
    // A copy of a panel.
    explicit CRAZPRibbonPanelMenuBar(CRAZPRibbonPanel* pPanel);
    // A compact one-column panel built from copies of the given elements.
    CRAZPRibbonPanelMenuBar(CRAZPRibbonBar* pRibbonBar, const CRAZPRibbonElementArray& arElements);
    // A whole category, shown at the given size.
    CRAZPRibbonPanelMenuBar(CRAZPRibbonCategory* pCategory, CSize size);
    virtual ~CRAZPRibbonPanelMenuBar();

    // Overrides, in slot order.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    virtual void DoPaint(CDC* pDC) override;
    virtual CSize CalcSize(BOOL bVertDock) override;
    virtual void AdjustLocations() override;
    virtual BOOL OnKey(UINT nChar) override;
    virtual void CloseDelayedSubMenu() override;
    virtual void RestoreDelayedSubMenu() override;
    // A press inside a ribbon popup closes it (the frame's mouse routing).
    virtual BOOL ClosesOnInsideClick() override { return TRUE; }
    virtual void OnClickElement(CRAZPBaseRibbonElement* pElem, CPoint point);
    virtual void OnChangeHighlighted(CRAZPBaseRibbonElement* pHot);
    virtual void OnDrawMenuBorder(CDC* pDC);

    // Closes the popup, and the popups it was opened from, after a click
    // that ran a command.
    void ClosePopupAfterClick(CRAZPBaseRibbonElement* pElem);
    CRAZPRibbonButton* GetDroppedDownButton() const;
    CRAZPBaseRibbonElement* HitTest(CPoint point) const;
    static CRAZPRibbonPanelMenuBar* FromPopup(CRAZPPopupMenu* pPopup);
    void OnPanelHighlight(BOOL bHighlight);
    CRAZPRibbonBar* GetRibbonBar() const;
    CRAZPRibbonPanel* GetPanel() const { return m_pPanel; }
    CRAZPRibbonCategory* GetCategory() const { return m_pCategory; }
    CScrollBar& GetScrollBar() { return m_wndScrollBar; }
    void SetMenuMode(BOOL bSet) { m_bMenuMode = bSet; }
    BOOL IsMenuModeBar() const { return m_bMenuMode; }
    // Handles one scroll code of the palette scroll bar.
    void ScrollPalette(UINT nSBCode, int nPos);
    // The least size of the popup's content.
    void SetMinSize(CSize size)
    {
        m_nMinWidth = size.cx;
        m_nMinHeight = size.cy;
    }
    // The last element reaches down to the bottom of its row.
    void SetStretchLast(BOOL bSet) { m_bStretchLast = bSet; }

    // The category is being deleted: the popup shows nothing more of it.
    void ForgetCategory(const CRAZPRibbonCategory* pCategory);

private:
    CRAZPRibbonPanel* m_pPanel;  // owned: a copy made by the constructor, deleted by the destructor
    CRAZPRibbonCategory* m_pCategory;  // kept: the category clears it (ForgetCategory) as it ends
    BOOL m_bTracked;
    // kept: the bar deletes the elements whose popups these are, which close
    // them, as it ends.
    CRAZPRibbonBar* m_pRibbonBar;
    BOOL m_bFromElements;  // the panel was built from a list of element copies
    BOOL m_bMenuMode;
    int m_nMinWidth;
    int m_nMinHeight;
    // Buttons of the panel whose sub-menu closes or opens when its delay is
    // over; each forgets a button that is deleted.
    CRAZPRibbonElementWatchOf<CRAZPRibbonButton> m_pDelayedCloseButton;
    CRAZPRibbonElementWatchOf<CRAZPRibbonButton> m_pDelayedButton;
    CScrollBar m_wndScrollBar;
    CSize m_sizeCategory;
    BOOL m_bStretchLast;   // copied into the panel's stretch-last flag; sizes, fills and gates the context menu
    BOOL m_bContextMenu;
    CPoint m_ptOpened;     // where the cursor was (screen) for the input that opened the popup

protected:
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The popup of a press still held takes its moves and its release.
    virtual BOOL TakesMouseHold() const override { return TRUE; }
    void Init();
    void SetupCopy();
    void HandleMouseMove(UINT nFlags, CPoint point);
    void RedrawAll();
    void HandleTimer(UINT_PTR nIDEvent);
    // Steps of OnWndMsg: the category's combo edits back to the ribbon bar
    // (WM_DESTROY), the highlight cleared when the cursor has left, the
    // ribbon context menu at a screen point, a tooltip's text (FALSE: none).
    void ReturnComboEdits();
    // A press inside the client area (also the second press of a double
    // click): an open sub-popup closes and the element under it is pressed.
    void HandlePress(UINT nFlags, CPoint point);
    void HandleMouseLeave();
    void HandleContextMenu(CPoint ptScreen);
    BOOL AnswerToolTip(NMHDR* pNMH);
    void CreatePanelToolTip();
    CFont* SelectRibbonFont(CDC& dc);
};

class CRAZPRibbonPanelMenu : public CRAZPPopupMenu
{
    DECLARE_DYNAMIC(CRAZPRibbonPanelMenu)

public:
    explicit CRAZPRibbonPanelMenu(CRAZPRibbonPanel* pPanel);
    CRAZPRibbonPanelMenu(CRAZPRibbonBar* pRibbonBar, const CRAZPRibbonElementArray& arElements);
    CRAZPRibbonPanelMenu(CRAZPRibbonCategory* pCategory, CSize size);
    virtual ~CRAZPRibbonPanelMenu();

    virtual CRAZPPopupMenuBar* GetMenuBar() override { return &m_wndRibbonBar; }
    virtual BOOL IsAlwaysClose() const override;
    virtual void DoPaint(CDC* pDC) override;
    virtual int GetBorderSize() const override;
    virtual void OnPanelHighlight(BOOL) {}

    CRAZPRibbonPanelMenuBar& GetPanelMenuBar() { return m_wndRibbonBar; }
    void SetMenuMode(BOOL bSet = TRUE) { m_wndRibbonBar.SetMenuMode(bSet); }
    void SetPreferedSize(CSize size) { m_wndRibbonBar.SetMinSize(size); }

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CRAZPRibbonPanelMenuBar m_wndRibbonBar;
};

#pragma GCC diagnostic pop
