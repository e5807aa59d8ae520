// Where a control bar was docked and where it floated last, so that it can
// return there. The container records of docking panes come with them.
#pragma once
#include <afxwin.h>
#include "RAZPDockingStyles.h"

class CRAZPControlBar;
class CRAZPDockBar;
class CRAZPDockBarRow;
class CRAZPBarContainer;
class CRAZPDockingControlBar;
class CRAZPSlider;

// One remembered place of a pane inside a container tree: the node that held
// it, its rectangle, share and side. Named nodes are referenced while stored.
class CRAZPRecentContainerInfo : public CObject
{
public:
    CRAZPRecentContainerInfo();
    virtual ~CRAZPRecentContainerInfo();

    virtual void StoreDockInfo(CRAZPBarContainer* pRecentContainer, CRAZPDockingControlBar* pBar,
                               CRAZPDockingControlBar* pTabbedBar = NULL);
    virtual void SetInfo(CRAZPRecentContainerInfo& srcInfo);

    // Copies every member; the nodes are not referenced.
    CRAZPRecentContainerInfo& operator=(const CRAZPRecentContainerInfo& src);

    CRAZPBarContainer* m_pRecentBarContainer;  // node that held the pane
    CRect m_rectDockedRect;                    // the pane's rectangle when stored
    int m_nRecentPercent;                      // the pane's share when stored
    BOOL m_bIsRecentLeftBar;                   // it was the node's left (top) bar
    CList<HWND, HWND> m_lstRecentListOfBars;   // bars that shared the tree when it left
    CRAZPBarContainer* m_pRecentContainerOfTabWnd;  // node of the tabbed bar it was a tab of

private:
    CRAZPRecentContainerInfo(const CRAZPRecentContainerInfo&) = delete;
};

class CRAZPRecentDockInfo : public CObject
{
public:
    explicit CRAZPRecentDockInfo(CRAZPControlBar* pBar);
    virtual ~CRAZPRecentDockInfo();

    // Copies every member except the owner.
    CRAZPRecentDockInfo& operator=(const CRAZPRecentDockInfo& src);

    // The docked rectangle (client coordinates of the dock bar).
    CRect& GetRecentDockedRect() { return m_rectRecentDocked; }

    // Records the pane's present place (docked in the frame, or floating).
    virtual void StoreDockInfo(CRAZPBarContainer* pRecentContainer,
                               CRAZPDockingControlBar* pTabbedBar = NULL);
    // Takes the docked (or floating) part of another record.
    virtual void SetInfo(BOOL bForSlider, CRAZPRecentDockInfo& srcInfo);

    // Accessors of one part: TRUE the docked part, FALSE the floating part.
    CRAZPRecentContainerInfo& GetPart(BOOL bDocked) { return bDocked ? m_recentSliderInfo : m_recentMiniFrameInfo; }
    CRAZPBarContainer* GetRecentContainer(BOOL bDocked) { return GetPart(bDocked).m_pRecentBarContainer; }
    CRAZPBarContainer* GetRecentTabContainer(BOOL bDocked) { return GetPart(bDocked).m_pRecentContainerOfTabWnd; }
    CRect& GetRecentDockedRect(BOOL bDocked) { return GetPart(bDocked).m_rectDockedRect; }
    int GetRecentDockedPercent(BOOL bDocked) { return GetPart(bDocked).m_nRecentPercent; }
    BOOL IsRecentLeftBar(BOOL bDocked) { return GetPart(bDocked).m_bIsRecentLeftBar; }
    CList<HWND, HWND>& GetRecentListOfBars(BOOL bDocked) { return GetPart(bDocked).m_lstRecentListOfBars; }
    void SaveListOfRecentBars(CList<HWND, HWND>& lst, BOOL bDocked);
    // The recent slider when it is still a live slider, else NULL.
    CRAZPSlider* GetRecentSlider();

    CRect m_rectRecentFloatingRect;  // screen rectangle of the last floating frame
    DWORD m_dwRecentAlignmentToFrame;  // side the bar was docked on
    int m_nRecentRowIndex;            // row of the dock bar
    CRAZPDockBar* m_pRecentDockBar;   // dock bar of a fixed-size bar
    CRAZPDockBarRow* m_pRecentDockBarRow;  // its row
    CRect m_rectRecentDocked;         // docked rectangle, dock bar client coordinates
    HWND m_hRecentDefaultSlider;      // default slider of the side a pane was docked to
    HWND m_hRecentMiniFrame;          // mini frame the pane floated in
    CRAZPRecentContainerInfo m_recentSliderInfo;     // docked part
    CRAZPRecentContainerInfo m_recentMiniFrameInfo;  // floating part
    CRAZPControlBar* m_pBar;          // the owner

private:
    CRAZPRecentDockInfo(const CRAZPRecentDockInfo&) = delete;
};
