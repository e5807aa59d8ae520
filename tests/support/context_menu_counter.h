// A context-menu manager that counts the menus it is asked to show and
// shows none, installed while it lives.
#pragma once

#include "RAZPContextMenuManager.h"

namespace orvisk_test {

class CCountingContextMenuManager : public CRAZPContextMenuManager
{
public:
    CCountingContextMenuManager()
    {
        m_pSaved = g_pContextMenuManager;
        g_pContextMenuManager = this;
    }
    ~CCountingContextMenuManager() override { g_pContextMenuManager = m_pSaved; }
    UINT TrackPopupMenu(HMENU, int, int, CWnd*, BOOL) override
    {
        m_nTracked++;
        return 0;
    }
    int m_nTracked = 0;

private:
    CRAZPContextMenuManager* m_pSaved;
};

}  // namespace orvisk_test
