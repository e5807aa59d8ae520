// Remembered dock positions of a control bar (see RAZPRecentDockInfo.h).
#include "RAZPRecentDockInfo.h"
#include "RAZPDockingState.h"
#include "RAZPGlobalData.h"
#include "RAZPDockingControlBar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPSlider.h"

CRAZPRecentDockInfo::CRAZPRecentDockInfo(CRAZPControlBar* pBar)
    : m_rectRecentFloatingRect(10, 10, 110, 110), m_dwRecentAlignmentToFrame(CBRS_ALIGN_LEFT),
      m_nRecentRowIndex(0), m_pRecentDockBar(NULL), m_pRecentDockBarRow(NULL),
      m_rectRecentDocked(0, 0, 30, 30), m_hRecentDefaultSlider(NULL), m_hRecentMiniFrame(NULL),
      m_pBar(pBar)
{
}

CRAZPRecentDockInfo::~CRAZPRecentDockInfo()
{
}

CRAZPRecentDockInfo& CRAZPRecentDockInfo::operator=(const CRAZPRecentDockInfo& src)
{
    if (this != &src)
    {
        m_rectRecentFloatingRect = src.m_rectRecentFloatingRect;
        m_dwRecentAlignmentToFrame = src.m_dwRecentAlignmentToFrame;
        m_nRecentRowIndex = src.m_nRecentRowIndex;
        m_pRecentDockBar = src.m_pRecentDockBar;
        m_pRecentDockBarRow = src.m_pRecentDockBarRow;
        m_rectRecentDocked = src.m_rectRecentDocked;
        m_hRecentDefaultSlider = src.m_hRecentDefaultSlider;
        m_hRecentMiniFrame = src.m_hRecentMiniFrame;
        m_recentSliderInfo = src.m_recentSliderInfo;
        m_recentMiniFrameInfo = src.m_recentMiniFrameInfo;
    }
    return *this;
}

void CRAZPRecentDockInfo::StoreDockInfo(CRAZPBarContainer* pRecentContainer, CRAZPDockingControlBar* pTabbedBar)
{
    CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_pBar);
    if (pPane == NULL || pPane->GetSafeHwnd() == NULL)
        return;
    CRAZPSlider* pSlider = pTabbedBar != NULL ? pTabbedBar->GetDefaultSlider() : pPane->GetDefaultSlider();

    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    if (pMiniFrame != NULL)
    {
        const HWND hwndPrevious = m_hRecentMiniFrame;
        m_hRecentMiniFrame = pMiniFrame->GetSafeHwnd();
        m_recentMiniFrameInfo.StoreDockInfo(pRecentContainer, pPane, pTabbedBar);
        pMiniFrame->ScreenToClient(m_recentMiniFrameInfo.m_rectDockedRect);
        pMiniFrame->GetWindowRect(m_rectRecentFloatingRect);
        if (hwndPrevious != NULL && hwndPrevious != m_hRecentMiniFrame && ::IsWindow(hwndPrevious))
            ::PostMessage(hwndPrevious, RAZPMSG_CHECKEMPTYMINIFRAME, 0, 0);
        return;
    }
    if (pSlider != NULL)
    {
        m_recentSliderInfo.StoreDockInfo(pRecentContainer, pPane, pTabbedBar);
        CFrameWnd* pSite = pPane->GetDockSite();
        if (pSite != NULL && pSite->GetSafeHwnd() != NULL)
            pSite->ScreenToClient(m_recentSliderInfo.m_rectDockedRect);
        m_rectRecentDocked = m_recentSliderInfo.m_rectDockedRect;
        m_hRecentDefaultSlider = pSlider->GetSafeHwnd();
        m_dwRecentAlignmentToFrame = pSlider->GetCurrentAlignment();
        return;
    }
    m_hRecentMiniFrame = NULL;
    m_recentMiniFrameInfo.StoreDockInfo(NULL, pPane, NULL);
}

void CRAZPRecentDockInfo::SetInfo(BOOL bForSlider, CRAZPRecentDockInfo& srcInfo)
{
    if (bForSlider)
    {
        m_dwRecentAlignmentToFrame = srcInfo.m_dwRecentAlignmentToFrame;
        m_hRecentDefaultSlider = srcInfo.m_hRecentDefaultSlider;
        m_recentSliderInfo.SetInfo(srcInfo.m_recentSliderInfo);
    }
    else
    {
        m_rectRecentFloatingRect = srcInfo.m_rectRecentFloatingRect;
        m_hRecentMiniFrame = srcInfo.m_hRecentMiniFrame;
        m_recentMiniFrameInfo.SetInfo(srcInfo.m_recentMiniFrameInfo);
    }
}

void CRAZPRecentDockInfo::SaveListOfRecentBars(CList<HWND, HWND>& lst, BOOL bDocked)
{
    CList<HWND, HWND>& lstPart = GetRecentListOfBars(bDocked);
    lstPart.RemoveAll();
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
        lstPart.AddTail(lst.GetNext(pos));
}

CRAZPSlider* CRAZPRecentDockInfo::GetRecentSlider()
{
    if (m_hRecentDefaultSlider == NULL || !::IsWindow(m_hRecentDefaultSlider))
        return NULL;
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hRecentDefaultSlider);
    return RAZPIsKindOfClassName(pWnd, "CRAZPSlider") ? (CRAZPSlider*)pWnd : NULL;
}
