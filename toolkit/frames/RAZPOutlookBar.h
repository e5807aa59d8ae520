// The outlook bar: a tabbed docking pane whose tab window is an outlook
// window (page buttons stacked above and below the active page).
#pragma once
#include "RAZPTabbedControlBar.h"
#include "RAZPToolBarImages.h"

class CRAZPOutlookWnd;
class CRAZPOutlookBarPane;

#ifndef afx_msg
#define afx_msg
#endif

// The image strip shared by every outlook pane's buttons.
extern CRAZPToolBarImages g_outlookImages;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPOutlookBar : public CRAZPBaseTabbedBar
{
    DECLARE_SERIAL(CRAZPOutlookBar)

public:
    CRAZPOutlookBar();
    virtual ~CRAZPOutlookBar();

    virtual BOOL AllowInsertBefore() const override { return FALSE; }
    virtual BOOL CanAcceptBar(const CRAZPBaseControlBar* pBar) const override;
    virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    virtual int HitTestForDocking(CPoint ptScreen, int nSensitivity) override;
    virtual BOOL AutoDestroyWhenEmpty() const override { return CanFloat(); }
    virtual BOOL FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide = FALSE) override;
    virtual BOOL GetModeFlag() const { return m_bToolbarMode; }
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1) override;
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1) override;

    virtual void ScrollPageContent(BOOL bDown) { (void)bDown; }
    // With RAZP_DOCK_FLAG_RESIZE in the bar style flags the bar docks at
    // once (any side enabled); otherwise it is only added to the parent's
    // dock manager.
    virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID,
                        DWORD dwStyle, DWORD dwControlBarStyle = RAZP_DOCK_FLAGS_DEFAULT, DWORD dwExStyle = 0);
    virtual BOOL CanAnimatePageChange(int iPage) { (void)iPage; return TRUE; }
    virtual void PageChangeAnimated(int iPage) { (void)iPage; }

    CRAZPOutlookWnd* GetOutlookWnd() const;
    CString GetBarName() const { return m_strBarName; }
    CFont* GetButtonsFont() const { return m_pFontButtons; }
    // The toolbar mode has no switch of its own in the bar's life; this one
    // serves applications and tests.
    void SetToolbarMode(BOOL bToolbarMode) { m_bToolbarMode = bToolbarMode; }
    BOOL IsToolbarMode() const { return m_bToolbarMode; }
    const CObList& GetCustomPages() const { return m_lstCustomPages; }
    // The key of the custom-pages record.
    CString GetCustomPagesKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    // The process-wide table of custom-page IDs (0xF000 to 0xF067) taken.
    static BOOL IsCustomPageIDTaken(UINT uiID);
    static void ResetCustomPageIDs();

protected:
    // A custom page's name on the page, its wrapper and its tab.
    void RenameCustomPage(CRAZPOutlookBarPane* pPage, const CString& strName);
    // A custom page leaves the outlook window and goes; FALSE: a handler
    // closed the bar on the way.
    BOOL RemoveCustomPage(CRAZPOutlookBarPane* pPage);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CObList m_lstCustomPages;
    BOOL m_bToolbarMode;
    CFont* m_pFontButtons;  // kept: a derived bar sets its own font, kept while the bar lives
    CString m_strBarName;
};

#pragma GCC diagnostic pop

// Only its runtime class matters: the auto-hide test of docking panes counts
// a window of this class under the mouse as part of the pane.
class CRAZPInplaceToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CRAZPInplaceToolTipCtrl)
};
