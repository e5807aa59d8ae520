// A toolbar whose content is a tab window: each tab holds another toolbar, so
// several toolbars share one docked bar. It has no buttons of its own; its
// size is its tab window's plus the bar borders.
#pragma once
#include "RAZPTabWnd.h"
#include "RAZPToolBar.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPTabbedToolbar : public CRAZPToolBar
{
    DECLARE_SERIAL(CRAZPTabbedToolbar)

public:
    CRAZPTabbedToolbar();
    virtual ~CRAZPTabbedToolbar();

    virtual void AdjustLayout() override;
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override;

    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = RAZP_DEFAULT_TOOLBAR_STYLE,
                          UINT nID = AFX_IDW_TOOLBAR, DWORD dwDockingFlags = RAZP_DOCK_FLAGS_DEFAULT);
    virtual BOOL AddTab(CRAZPToolBar* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE,
                        BOOL bDetachable = TRUE);
    virtual CRAZPTabWnd* GetTabWnd() const { return m_pTabWnd; }

protected:
    CRAZPTabWnd* m_pTabWnd;  // owned: made by OnCreate, deleted by OnNcDestroy and the destructor

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnNcDestroy();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
