// Toolbar mode of the outlook window: the small-icon toolbar of the pages
// whose buttons do not fit, and its chevron with the show more / fewer /
// options commands.
#pragma once
#include "RAZPToolBar.h"
#include "RAZPCustomizeButton.h"

class CRAZPOutlookWnd;

// Commands of the outlook window's chevron menu and page icons.
#define RAZP_OUTLOOK_CMD_SHOW_MORE 0xF200
#define RAZP_OUTLOOK_CMD_SHOW_FEWER 0xF201
#define RAZP_OUTLOOK_CMD_OPTIONS 0xF202
#define RAZP_OUTLOOK_CMD_FIRST_PAGE 0xF203
#define RAZP_OUTLOOK_CMD_LAST 0xF20A

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPOutlookBarToolBar : public CRAZPToolBar
{
    DECLARE_DYNCREATE(CRAZPOutlookBarToolBar)
    friend class CRAZPOutlookWnd;

public:
    CRAZPOutlookBarToolBar();
    virtual ~CRAZPOutlookBarToolBar();

    virtual BOOL IsTabbed() const override { return FALSE; }
    virtual BOOL LoadState(LPCTSTR = NULL, int = -1, UINT = (UINT)-1) override { return TRUE; }
    virtual BOOL SaveState(LPCTSTR = NULL, int = -1, UINT = (UINT)-1) override { return TRUE; }
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL AllowShowOnControlMenu() const { return FALSE; }
    virtual BOOL OnUserToolTip(CRAZPToolbarButton* pButton, CString& strTTText) const override;
    virtual void AdjustLocations() override;
    virtual BOOL OnSendCommand(const CRAZPToolbarButton* pButton) override;
    virtual BOOL AllowShowOnList() const override { return FALSE; }
    virtual void OnCustomizeMode(BOOL bSet) override;

    // Toolbar button index -> page index.
    BOOL GetPageOfButton(int iButton, int& iPage) const { return m_PageMap.Lookup(iButton, iPage); }
    int GetPageButtonCount() const { return (int)m_PageMap.GetCount(); }
    CRAZPOutlookWnd* GetOutlookWnd() const { return m_pOutlookWnd; }

protected:
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}
    void OnNcPaint() {}
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CMap<int, int, int, int> m_PageMap;
    CRAZPOutlookWnd* m_pOutlookWnd;  // kept: the outlook window this bar is a member of
};

// The chevron of the page toolbar: two glyphs, and a popup ending with the
// outlook window's commands.
class COutlookCustomizeButton : public CCustomizeButton
{
    DECLARE_DYNCREATE(COutlookCustomizeButton)

public:
    virtual void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz = TRUE,
                        BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE,
                        BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
    virtual CRAZPPopupMenu* CreatePopupMenu() override;
};

#pragma GCC diagnostic pop
