// The docking base of every toolbar: immediate docking, a minimum size and no
// bars context menu.
#pragma once
#include "RAZPControlBar.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPBaseToolBar : public CRAZPControlBar
{
    DECLARE_DYNCREATE(CRAZPBaseToolBar)

public:
    CRAZPBaseToolBar();
    virtual ~CRAZPBaseToolBar();

    virtual DWORD GetDockingMode() const override { return RAZP_DOCK_MODE_IMMEDIATE; }
    // Toolbars route the messages of their controls themselves.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return CWnd::WindowProc(message, wParam, lParam);
    }
    virtual void OnAfterChangeParent(CWnd*) override {}
    virtual void GetMinSize(CSize& size) const override;
    virtual BOOL ShowDockingStateMenu(int, int) override { return FALSE; }
    virtual void OnAfterStretch(int nStretchSize) override;

protected:
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
