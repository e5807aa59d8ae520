// The last item of a shortened popup menu: clicking it, resting on it or
// Ctrl+Down shows the items that rarely used commands hid.
#pragma once
#include "RAZPToolbarMenuButton.h"

// Resting on the show-all item expands the menu (after twice the delay).
extern BOOL g_bShowAllMenusAfterDelay;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPShowAllButton : public CRAZPToolbarMenuButton
{
    DECLARE_DYNCREATE(CRAZPShowAllButton)

public:
    CRAZPShowAllButton();
    virtual ~CRAZPShowAllButton();

    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    virtual SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    virtual BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    virtual INT_PTR OnToolHitTest(const CWnd* pWnd, TOOLINFO* pTI) override;
    virtual BOOL OpenPopupMenu(CWnd* pWnd = NULL) override;
};

#pragma GCC diagnostic pop
