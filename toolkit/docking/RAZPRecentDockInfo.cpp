// Remembered dock positions of a control bar (see RAZPRecentDockInfo.h).
#include "RAZPRecentDockInfo.h"

CRAZPRecentDockInfo::CRAZPRecentDockInfo(CRAZPControlBar* pBar)
    : m_rectRecentFloatingRect(10, 10, 110, 110), m_dwRecentAlignmentToFrame(CBRS_ALIGN_LEFT),
      m_nRecentRowIndex(0), m_pRecentDockBar(NULL), m_pRecentDockBarRow(NULL),
      m_rectRecentDocked(0, 0, 30, 30), m_pBar(pBar)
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
    }
    return *this;
}
