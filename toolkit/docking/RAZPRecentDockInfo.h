// Where a control bar was docked and where it floated last, so that it can
// return there. The container records of docking panes come with them.
#pragma once
#include <afxwin.h>
#include "RAZPDockingStyles.h"

class CRAZPControlBar;
class CRAZPDockBar;
class CRAZPDockBarRow;

class CRAZPRecentDockInfo : public CObject
{
public:
    explicit CRAZPRecentDockInfo(CRAZPControlBar* pBar);
    virtual ~CRAZPRecentDockInfo();

    // Copies every member except the owner.
    CRAZPRecentDockInfo& operator=(const CRAZPRecentDockInfo& src);

    // The docked rectangle (client coordinates of the dock bar).
    CRect& GetRecentDockedRect() { return m_rectRecentDocked; }

    CRect m_rectRecentFloatingRect;  // screen rectangle of the last floating frame
    DWORD m_dwRecentAlignmentToFrame;  // side the bar was docked on
    int m_nRecentRowIndex;            // row of the dock bar
    CRAZPDockBar* m_pRecentDockBar;   // dock bar of a fixed-size bar
    CRAZPDockBarRow* m_pRecentDockBarRow;  // its row
    CRect m_rectRecentDocked;         // docked rectangle, dock bar client coordinates
    CRAZPControlBar* m_pBar;          // the owner

private:
    CRAZPRecentDockInfo(const CRAZPRecentDockInfo&) = delete;
};
