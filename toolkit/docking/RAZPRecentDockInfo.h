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

    // Copies every member; the copy references the nodes it names.
    CRAZPRecentContainerInfo& operator=(const CRAZPRecentContainerInfo& src);

    CRAZPBarContainer* m_pLastContainer;        // owned: a reference to the node that held the pane, released by the destructor
    CRect m_rectLastPane;                       // the pane's rectangle when stored
    int m_nLastPercent;                         // the pane's share when stored
    BOOL m_bLastLeftSide;                       // it was the node's left (top) bar
    CList<HWND, HWND> m_lstLastBars;            // bars that shared the tree when it left
    CRAZPBarContainer* m_pLastTabbedContainer;  // owned: a reference, as m_pLastContainer (node of the tabbed bar it was a tab of)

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
    CRect& GetRecentDockedRect() { return m_rectLastDocked; }

    // Records the pane's present place (docked in the frame, or floating).
    virtual void StoreDockInfo(CRAZPBarContainer* pRecentContainer,
                               CRAZPDockingControlBar* pTabbedBar = NULL);
    // Takes the docked (or floating) part of another record.
    virtual void SetInfo(BOOL bForSlider, CRAZPRecentDockInfo& srcInfo);

    // Accessors of one part: TRUE the docked part, FALSE the floating part.
    CRAZPRecentContainerInfo& GetPart(BOOL bDocked) { return bDocked ? m_dockedPart : m_floatingPart; }
    CRAZPBarContainer* GetRecentContainer(BOOL bDocked) { return GetPart(bDocked).m_pLastContainer; }
    CRAZPBarContainer* GetRecentTabContainer(BOOL bDocked) { return GetPart(bDocked).m_pLastTabbedContainer; }
    CRect& GetRecentDockedRect(BOOL bDocked) { return GetPart(bDocked).m_rectLastPane; }
    int GetRecentDockedPercent(BOOL bDocked) { return GetPart(bDocked).m_nLastPercent; }
    BOOL IsRecentLeftBar(BOOL bDocked) { return GetPart(bDocked).m_bLastLeftSide; }
    CList<HWND, HWND>& GetRecentListOfBars(BOOL bDocked) { return GetPart(bDocked).m_lstLastBars; }
    void SaveListOfRecentBars(CList<HWND, HWND>& lst, BOOL bDocked);
    // The recent slider when it is still a live slider, else NULL.
    CRAZPSlider* GetRecentSlider();

    CRect m_rectLastFloating;                 // screen rectangle of the last floating frame
    BOOL m_bFloatRectKnown;                   // that rectangle is a frame's or a saved one (not the creation's)
    CRect m_rectCreatedFloating;              // the rectangle the bar's creation gave it
    DWORD m_dwLastAlignment;                  // side the bar was docked on
    int m_nLastRowIndex;                      // row of the dock bar
    HWND m_hLastDockBar;                      // dock bar of a fixed-size bar
    CRAZPDockBarRow* m_pLastRow;              // kept: its row, used only once found among the dock bar's rows
    CRect m_rectLastDocked;                   // docked rectangle, dock bar client coordinates
    HWND m_hLastDefaultSlider;                // default slider of the side a pane was docked to
    HWND m_hLastMiniFrame;                    // mini frame the pane floated in
    CRAZPRecentContainerInfo m_dockedPart;    // docked part
    CRAZPRecentContainerInfo m_floatingPart;  // floating part
    CRAZPControlBar* m_pBar;                  // kept: the owner, which holds this record as a member

private:
    CRAZPRecentDockInfo(const CRAZPRecentDockInfo&) = delete;
};
