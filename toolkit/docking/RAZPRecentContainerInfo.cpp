// The container part of a remembered dock position (see RAZPRecentDockInfo.h):
// the nodes it names are referenced while remembered.
#include "RAZPRecentDockInfo.h"
#include "RAZPBarContainer.h"
#include "RAZPDockingControlBar.h"

namespace {

// Releases a remembered node unless its tree already retired it.
void ReleaseNode(CRAZPBarContainer*& pNode)
{
    if (pNode != NULL && !pNode->IsRetired())
        pNode->Release();
    pNode = NULL;
}

}  // namespace

CRAZPRecentContainerInfo::CRAZPRecentContainerInfo()
    : m_pRecentBarContainer(NULL), m_rectDockedRect(0, 0, 30, 30), m_nRecentPercent(50), m_bIsRecentLeftBar(TRUE),
      m_lstRecentListOfBars(10), m_pRecentContainerOfTabWnd(NULL)
{
}

CRAZPRecentContainerInfo::~CRAZPRecentContainerInfo()
{
}

void CRAZPRecentContainerInfo::StoreDockInfo(CRAZPBarContainer* pRecentContainer,
                                             CRAZPDockingControlBar* pBar,
                                             CRAZPDockingControlBar* pTabbedBar)
{
    if (pRecentContainer != NULL)
    {
        pRecentContainer->AddRef();
        m_bIsRecentLeftBar = pRecentContainer->IsLeftBar(pTabbedBar != NULL ? pTabbedBar : pBar);
    }
    ReleaseNode(m_pRecentBarContainer);
    ReleaseNode(m_pRecentContainerOfTabWnd);
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->GetWindowRect(m_rectDockedRect);
    if (pTabbedBar != NULL)
    {
        m_pRecentContainerOfTabWnd = pRecentContainer;
        m_nRecentPercent = pTabbedBar->GetShare();
    }
    else
    {
        m_pRecentBarContainer = pRecentContainer;
        if (pBar != NULL)
            m_nRecentPercent = pBar->GetShare();
    }
}

void CRAZPRecentContainerInfo::SetInfo(CRAZPRecentContainerInfo& srcInfo)
{
    if (&srcInfo == this)
        return;
    if (srcInfo.m_pRecentBarContainer != NULL)
        srcInfo.m_pRecentBarContainer->AddRef();
    if (srcInfo.m_pRecentContainerOfTabWnd != NULL)
        srcInfo.m_pRecentContainerOfTabWnd->AddRef();
    ReleaseNode(m_pRecentBarContainer);
    ReleaseNode(m_pRecentContainerOfTabWnd);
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
