// An item of a toolbar's add-or-remove-buttons menu: checks show or hide a
// button of the customized toolbar, add a button of its original set, reset
// the toolbar or put it and its sibling on one or two rows. The menu stays
// open while buttons are shown, hidden or added.
#pragma once
#include "RAZPToolbarMenuButton.h"

class CRAZPToolBar;

// The reset item's index.
#define RAZP_CUSTOMIZE_RESET_INDEX 17016

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPCustomizeMenuButton : public CRAZPToolbarMenuButton
{
    DECLARE_DYNCREATE(CRAZPCustomizeMenuButton)

public:
    CRAZPCustomizeMenuButton();
    CRAZPCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = NULL,
                             BOOL bUserImage = FALSE);
    virtual ~CRAZPCustomizeMenuButton();

    virtual void CopyFrom(const CRAZPToolbarButton& src) override;
    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    virtual BOOL OnClickMenuItem() override;
    virtual void DrawCheckBox(CDC* pDC, const CRect& rect, BOOL bHighlight);

    void SetItemIndex(int iIndex, BOOL bExist = TRUE, BOOL bAddSpr = FALSE);
    int GetItemIndex() const { return m_iIndex; }
    void SetSeparator() { m_bIsSeparator = TRUE; }
    void EnableItem(BOOL bEnable = TRUE) { m_bIsEnabled = bEnable; }
    void SetBrothersButton() { m_bBrothersBtn = TRUE; }

    int m_iIndex;
    BOOL m_bShow;
    BOOL m_bIsSeparator;
    BOOL m_bExist;
    BOOL m_bAddSpr;
    BOOL m_bIsEnabled;
    BOOL m_bBrothersBtn;

    // The toolbar being customized.
    // kept: cleared by CRAZPToolBar::OnDestroy, checked on the toolbars list (LiveToolBar) before use
    static CRAZPToolBar* m_pWndToolBar;
    static void OnToolBarDestroyed(CRAZPToolBar* pToolBar);

protected:
    // Moves every other item of the menu at or above iIndex up by one.
    void ShiftIndexes(int iIndex);
    void RelayoutToolBar(BOOL bHidePopup);
};

#pragma GCC diagnostic pop
