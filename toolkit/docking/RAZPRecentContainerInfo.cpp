// A remembered place of a pane inside a container tree (see RAZPRecentDockInfo.h).
#include "RAZPRecentDockInfo.h"

CRAZPRecentContainerInfo::CRAZPRecentContainerInfo()
    : m_pRecentBarContainer(NULL), m_rectDockedRect(0, 0, 30, 30), m_nRecentPercent(50),
      m_bIsRecentLeftBar(TRUE), m_lstRecentListOfBars(10), m_pRecentContainerOfTabWnd(NULL)
{
}

CRAZPRecentContainerInfo::~CRAZPRecentContainerInfo()
{
}

void CRAZPRecentContainerInfo::StoreDockInfo(CRAZPBarContainer*, CRAZPDockingControlBar*,
                                             CRAZPDockingControlBar*)
{
}

void CRAZPRecentContainerInfo::SetInfo(CRAZPRecentContainerInfo& srcInfo)
{
    *this = srcInfo;
}

CRAZPRecentContainerInfo& CRAZPRecentContainerInfo::operator=(const CRAZPRecentContainerInfo& src)
{
    if (this != &src)
    {
        m_pRecentBarContainer = src.m_pRecentBarContainer;
        m_rectDockedRect = src.m_rectDockedRect;
        m_nRecentPercent = src.m_nRecentPercent;
        m_bIsRecentLeftBar = src.m_bIsRecentLeftBar;
        m_pRecentContainerOfTabWnd = src.m_pRecentContainerOfTabWnd;
        m_lstRecentListOfBars.RemoveAll();
        for (POSITION pos = src.m_lstRecentListOfBars.GetHeadPosition(); pos != NULL;)
            m_lstRecentListOfBars.AddTail(src.m_lstRecentListOfBars.GetNext(pos));
    }
    return *this;
}
