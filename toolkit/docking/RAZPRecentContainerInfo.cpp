// The container part of a remembered dock position (see RAZPRecentDockInfo.h):
// the nodes it names are referenced while remembered.
#include "RAZPRecentDockInfo.h"
#include "RAZPBarContainer.h"
#include "RAZPDockingControlBar.h"

namespace {

// Releases a remembered node. A node its tree already retired collapses
// no further: only its count goes down, so that it can be deleted. At exit,
// after the retired nodes were deleted, nothing is touched.
void ReleaseNode(CRAZPBarContainer*& pNode)
{
    if (pNode != NULL && !CRAZPBarContainer::AreRetiredNodesGone())
        pNode->Release();
    pNode = NULL;
}

void ReferenceNode(CRAZPBarContainer* pNode)
{
    if (pNode != NULL && !CRAZPBarContainer::AreRetiredNodesGone())
        pNode->AddRef();
}

}  // namespace

CRAZPRecentContainerInfo::CRAZPRecentContainerInfo()
    : m_pLastContainer(NULL), m_rectLastPane(0, 0, 30, 30), m_nLastPercent(50), m_bLastLeftSide(TRUE),
      m_lstLastBars(10), m_pLastTabbedContainer(NULL)
{
}

CRAZPRecentContainerInfo::~CRAZPRecentContainerInfo()
{
    ReleaseNode(m_pLastContainer);
    ReleaseNode(m_pLastTabbedContainer);
}

void CRAZPRecentContainerInfo::StoreDockInfo(CRAZPBarContainer* pRecentContainer,
                                             CRAZPDockingControlBar* pBar,
                                             CRAZPDockingControlBar* pTabbedBar)
{
    if (pRecentContainer != NULL)
    {
        pRecentContainer->AddRef();
        m_bLastLeftSide = pRecentContainer->IsLeftBar(pTabbedBar != NULL ? pTabbedBar : pBar);
    }
    ReleaseNode(m_pLastContainer);
    ReleaseNode(m_pLastTabbedContainer);
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->GetWindowRect(m_rectLastPane);
    if (pTabbedBar != NULL)
    {
        m_pLastTabbedContainer = pRecentContainer;
        m_nLastPercent = pTabbedBar->GetShare();
    }
    else
    {
        m_pLastContainer = pRecentContainer;
        if (pBar != NULL)
            m_nLastPercent = pBar->GetShare();
    }
}

void CRAZPRecentContainerInfo::SetInfo(CRAZPRecentContainerInfo& srcInfo)
{
    *this = srcInfo;
}

CRAZPRecentContainerInfo& CRAZPRecentContainerInfo::operator=(const CRAZPRecentContainerInfo& src)
{
    if (this != &src)
    {
        // Every record naming a node holds it: the copy references the
        // nodes it takes (first, should they be the ones it drops).
        ReferenceNode(src.m_pLastContainer);
        ReferenceNode(src.m_pLastTabbedContainer);
        ReleaseNode(m_pLastContainer);
        ReleaseNode(m_pLastTabbedContainer);
        m_pLastContainer = src.m_pLastContainer;
        m_rectLastPane = src.m_rectLastPane;
        m_nLastPercent = src.m_nLastPercent;
        m_bLastLeftSide = src.m_bLastLeftSide;
        m_pLastTabbedContainer = src.m_pLastTabbedContainer;
        m_lstLastBars.RemoveAll();
        for (POSITION pos = src.m_lstLastBars.GetHeadPosition(); pos != NULL;)
            m_lstLastBars.AddTail(src.m_lstLastBars.GetNext(pos));
    }
    return *this;
}
