// A dialog push button with a drop-down arrow: a click, Enter, Space or Down
// shows its menu under it (or to its right), and a command chosen there is
// kept and reported to the parent as a click of the button. As a split
// button only the arrow part opens the menu.
#pragma once
#include "RAZPButton.h"

class CRAZPMenuButton : public CRAZPButton
{
    DECLARE_DYNCREATE(CRAZPMenuButton)

public:
    CRAZPMenuButton();
    virtual ~CRAZPMenuButton();

    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual CSize SizeToContent(BOOL bCalcOnly = FALSE) override;

    BOOL IsMenuOpen() const { return m_bMenuIsActive; }

    BOOL m_bRightArrow;   // the menu opens at the top right corner, the arrow points right
    HMENU m_hMenu;        // the menu to show (not owned)
    int m_nMenuResult;    // command chosen the last time, 0 = none
    BOOL m_bStayPressed;  // looks pushed while its menu is open
    BOOL m_bOSMenu;       // a Windows menu even when a context-menu manager exists
    BOOL m_bDefaultClick; // split button: only the arrow part opens the menu

protected:
    virtual void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    virtual void OnShowMenu();

    // The right-hand strip that holds the arrow, in client coordinates.
    CRect GetArrowRect(const CRect& rectClient) const;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKillFocus(CWnd* pNewWnd);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

    BOOL m_bMenuIsActive; // the menu is being shown
    BOOL m_bClickOnMenu;  // the current press or key opened the menu
};
