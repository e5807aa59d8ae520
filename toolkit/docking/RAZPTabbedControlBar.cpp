// Tabbed bars (see RAZPTabbedControlBar.h).
#include "RAZPTabbedControlBar.h"
#include "RAZPTabWnd.h"

IMPLEMENT_DYNAMIC(CRAZPBaseTabbedBar, CRAZPDockingControlBar)
IMPLEMENT_SERIAL(CRAZPTabbedControlBar, CRAZPBaseTabbedBar, VERSIONABLE_SCHEMA | 2)

BOOL CRAZPBaseTabbedBar::s_bMinSizeFollowsTab = FALSE;
int CRAZPTabbedControlBar::s_nTabStyle = 0;
BOOL CRAZPTabbedControlBar::s_bAutoColor = FALSE;
BOOL CRAZPTabbedControlBar::s_bTabsOnTop = FALSE;
CRuntimeClass* CRAZPTabbedControlBar::s_pTabWndRTC = RUNTIME_CLASS(CRAZPTabWnd);

CRAZPBaseTabbedBar::CRAZPBaseTabbedBar(BOOL bAutoDestroy)
    : m_bAutoDestroy(bAutoDestroy), m_pTabWnd(NULL), m_bCaptionFollowsTab(TRUE)
{
    m_dwEnabledAlignment = CBRS_ALIGN_ANY;
}

CRAZPBaseTabbedBar::~CRAZPBaseTabbedBar()
{
}

int CRAZPBaseTabbedBar::GetTabsNum() const
{
    return m_pTabWnd != NULL ? m_pTabWnd->GetTabsNum() : 0;
}

int CRAZPBaseTabbedBar::GetVisibleTabsNum() const
{
    return m_pTabWnd != NULL ? m_pTabWnd->GetVisibleTabsNum() : 0;
}

BOOL CRAZPBaseTabbedBar::IsHideSingleTab() const
{
    return m_pTabWnd != NULL ? m_pTabWnd->IsHideSingleTab() : FALSE;
}

// Tabbing operations of the tabbed bar come with the tabbed-bar layer.
BOOL CRAZPBaseTabbedBar::AddTab(CWnd*, BOOL, BOOL, BOOL) { return FALSE; }
BOOL CRAZPBaseTabbedBar::FloatTab(CWnd*, int, int, BOOL) { return FALSE; }
BOOL CRAZPBaseTabbedBar::DetachTabBar(CWnd*, BOOL) { return FALSE; }
BOOL CRAZPBaseTabbedBar::RemoveTabBar(CWnd*) { return FALSE; }
BOOL CRAZPBaseTabbedBar::ShowTabBar(CWnd*, BOOL, BOOL, BOOL) { return FALSE; }
CWnd* CRAZPBaseTabbedBar::FindTabByID(UINT) const { return NULL; }
CWnd* CRAZPBaseTabbedBar::GetTabBar(int, BOOL) const { return NULL; }
CWnd* CRAZPBaseTabbedBar::GetFirstVisibleTab(int& iTabNum) { iTabNum = -1; return NULL; }
void CRAZPBaseTabbedBar::RestoreDetachedTabs(BOOL) {}
void CRAZPBaseTabbedBar::SerializeTabWindow(CArchive&) {}
void CRAZPBaseTabbedBar::SaveTabIDs(CArchive&) {}
int CRAZPBaseTabbedBar::GetTabbedPanes(CObList&, CRuntimeClass*) { return GetTabsNum(); }

CRAZPTabbedControlBar::CRAZPTabbedControlBar(BOOL bAutoDestroy) : CRAZPBaseTabbedBar(bAutoDestroy)
{
}

CRAZPTabbedControlBar::~CRAZPTabbedControlBar()
{
}

void CRAZPTabbedControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
}

BOOL CRAZPTabbedControlBar::IsTabLocationBottom() const
{
    return TRUE;
}
