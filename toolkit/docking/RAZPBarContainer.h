// One node of a container tree: a left (top) and a right (bottom) side, each
// a docking pane or a sub-node, with a slider between them. The node lays
// its subtree out, shares size changes between its sides by their
// proportions, moves its slider, removes a pane and collapses when it runs
// empty, puts a pane back at its remembered place and writes itself to the
// dock layout archive.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>
#include "RAZPContainerGeometry.h"
#include "RAZPKeptDivision.h"
#include "RAZPNotify.h"

#include <utility>
#include <vector>

class CRAZPBarContainerManager;
class CRAZPDockingControlBar;
class CRAZPSlider;
class CRAZPBaseTabbedBar;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPRecentContainerInfo;

class CRAZPBarContainer : public CObject
{
    DECLARE_DYNAMIC(CRAZPBarContainer)

public:
    // Kinds of Find.
    enum { FIND_LEFT_BAR = 0, FIND_RIGHT_BAR = 1, FIND_SLIDER = 2, FIND_NODE = 3 };

    CRAZPBarContainer(CRAZPBarContainerManager* pManager = NULL, CRAZPDockingControlBar* pLeftBar = NULL,
                      CRAZPDockingControlBar* pRightBar = NULL, CRAZPSlider* pSlider = NULL);
    virtual ~CRAZPBarContainer();

    // Read as gone by a guard once the node is deleted.
    const CRAZPLiveMark& LiveMark() const { return m_liveMark; }

    virtual void Serialize(CArchive& ar) override;

    // Slots 5 to 22.
    virtual void GetWindowRect(CRect& rect, BOOL bIgnoreVisibility = FALSE) const;
    virtual void GetMinSize(CSize& size) const;
    virtual void GetMinSizeLeft(CSize& size) const;
    virtual void GetMinSizeRight(CSize& size) const;
    virtual int GetResizeStep() const;
    virtual void FillWithRemainingItem(CRAZPDockingControlBar* pBarToSkip, BOOL bSkipAll);
    virtual void RemoveControlBar(CRAZPDockingControlBar* pBar);
    virtual void DeleteControlBar(CRAZPDockingControlBar* pBar, BOOL bRightSide);
    virtual void StoreRecentDockInfo(CRAZPDockingControlBar* pBar);
    virtual void Move(int x, int y);
    virtual int StretchContainer(int nDelta, BOOL bAlongX, BOOL bFarEdge, BOOL bMoveSlider, HDWP& hdwp);
    virtual int MoveSlider(CPoint ptOffset, HDWP& hdwp);
    virtual int StretchSide(int nDelta, CRAZPDockingControlBar* pBar, CRAZPBarContainer* pNode,
                            BOOL bAlongX, BOOL bFarEdge, HDWP& hdwp);
    virtual int CalcStretch(int nDelta, CRAZPDockingControlBar* pBar, CRAZPBarContainer* pNode,
                            BOOL bFarEdge) const;
    virtual void CalcAvailableSize(CSize& sizeDelta, int dx, int dy, BOOL bFarEdge) const;
    virtual void ResizeContainer(CRect rect, HDWP& hdwp, BOOL bRepaint = FALSE);
    virtual void ResizeSide(int nDelta, BOOL bLeftSide, HDWP& hdwp);
    virtual CRAZPBarContainer* CopyVisible(CRAZPBarContainer* pParent);

    // Sides.
    void SetBar(CRAZPDockingControlBar* pBar, BOOL bLeft);
    void SetContainer(CRAZPBarContainer* pNode, BOOL bLeft);
    CRAZPDockingControlBar* GetLeftBar() const { return m_pLeftBar; }
    CRAZPDockingControlBar* GetRightBar() const { return m_pRightBar; }
    CRAZPBarContainer* GetLeftContainer() const { return m_pLeftNode; }
    CRAZPBarContainer* GetRightContainer() const { return m_pRightNode; }
    CRAZPBarContainer* GetParentContainer() const { return m_pParentNode; }
    CRAZPSlider* GetSlider() const { return m_pSlider; }
    void SetSlider(CRAZPSlider* pSlider) { m_pSlider = pSlider; }
    void SetParentContainer(CRAZPBarContainer* pParent) { m_pParentNode = pParent; }
    CRAZPBarContainerManager* GetManager() const { return m_pManager; }

    // Depth-first search for a bar (kinds 0, 1), a slider (2) or a node (3).
    CRAZPBarContainer* Find(const CObject* pObject, int nKind);
    BOOL IsEmpty() const;
    BOOL IsVisible() const;
    BOOL IsLeftSideEmpty() const;   // nothing visible on the left side
    BOOL IsRightSideEmpty() const;
    BOOL IsLeftBar(const CRAZPDockingControlBar* pBar) const { return pBar != NULL && pBar == m_pLeftBar; }
    BOOL IsHorizontal() const;
    void CheckSliderVisibility();
    // Puts a read bar on the first empty side saved with its ID; FALSE when
    // no such side is left.
    BOOL SetBarByID(int nID, CRAZPDockingControlBar* pBar);
    CList<int, int>* GetTabIDList(BOOL bLeft) { return bLeft ? &m_lstLeftTabIDs : &m_lstRightTabIDs; }
    void SetManager(CRAZPBarContainerManager* pManager, BOOL bRecursive = TRUE);
    int GetNodeCount() const;
    int GetRefCount() const { return m_nRefCount; }
    int AddRef() { return ++m_nRefCount; }
    int Release();
    // Collapses this node when it holds at most one item and nothing refers
    // to it; TRUE when it did (the node is then retired).
    BOOL CheckForCollapse();
    void CheckAllForCollapse();
    void RemoveInvalidBars();
    void ReplaceBarByNode(CRAZPBarContainer* pNode, BOOL bLeft);
    CRAZPDockingControlBar* AddRecentBar(CRAZPDockingControlBar* pBar);
    void StoreProportions();
    // A pane about to be hidden: this node and each node above it that has
    // both sides shown keep how they are divided, so that the division
    // comes back when the pane does.
    void RememberSplits();
    BOOL HasRememberedSplit() const { return m_nWantedExtent > 0; }
    // The division the node lays itself out from at its next layout.
    RAZPKeptDivision GetKeptDivision() const;
    // A loaded node takes the division the saved node kept, bounded so that
    // the slider and each side keep their minimum room; its present division
    // counts as one its own layout made from it.
    void TakeKeptDivision(const RAZPKeptDivision& kept);
    // A left side's extent at a node extent, at least each side's minimum
    // where both fit (*pbFits), else inside the node.
    int FitToMinimums(int nLeft, int nExtent, BOOL* pbFits = NULL) const;
    // Lays the node's sides out in rect (the owner's client coordinates)
    // divided where its slider stands; a node whose slider does not lie in
    // rect is left as it is.
    void LayAlongSliders(const CRect& rect);
    CRAZPDockingControlBar* FindTabbedBarByTabID(int nTabID);
    int GetSavedSliderID() const { return m_nSavedSliderID; }
    int GetSavedBarID(BOOL bLeft) const { return bLeft ? m_nSavedLeftID : m_nSavedRightID; }
    BOOL IsRetired() const { return m_bRetired; }
    int GetPercent() const { return m_nPercent; }
    void SetPercent(int nPercent) { m_nPercent = nPercent; }
    DWORD GetSavedSliderStyle() const { return m_dwSavedSliderStyle; }
    const CRect& GetSavedSliderRect() const { return m_rectSavedSlider; }

    // Set while Escape, a double-click or a pin puts a bar back: the bar
    // takes its remembered extent to the pixel where the stored share
    // agrees with it.
    static BOOL s_bExactRecentExtent;
    // For its scope, a bar docked back at its recent place takes the very
    // extent it left there (s_bExactRecentExtent).
    class CExactRecentExtent
    {
    public:
        CExactRecentExtent() : m_bOld(s_bExactRecentExtent) { s_bExactRecentExtent = TRUE; }
        ~CExactRecentExtent() { s_bExactRecentExtent = m_bOld; }
        CExactRecentExtent(const CExactRecentExtent&) = delete;
        CExactRecentExtent& operator=(const CExactRecentExtent&) = delete;

    private:
        BOOL m_bOld;
    };
    // Set while a pane leaves a tree that all its panes leave for loaded
    // places: the rest of the tree is not laid out again.
    static BOOL s_bTreeLeft;

    // The nodes retired by collapses, deleted at exit; the tests read it.
    static CList<CRAZPBarContainer*, CRAZPBarContainer*>& RetiredNodes();
    // While set, the panes' window rectangles (screen) that the tree is laid
    // out from instead of their present ones (a pane not listed: its own),
    // sorted by window.
    static const std::vector<std::pair<HWND, CRect>>* s_pLayoutSource;
    static void DeleteRetiredNodes();
    // TRUE once the retired nodes were deleted at exit: a remembered
    // position destroyed after that releases nothing.
    static BOOL AreRetiredNodesGone();
    // Deletes a node with its sub-tree. A node that a remembered position
    // still names is retired instead, with the nodes below it: the position
    // releases it later.
    static void DeleteTree(CRAZPBarContainer* pNode);

    // Rectangle of one side (window rectangle of its bar or its sub-node's),
    // screen coordinates; empty when the side holds nothing that counts.
    CRect GetSideRect(BOOL bLeft) const;
    // After a failed load: the tabbed bars the record created are destroyed.
    void DropLoadedTabbedBars();
    // The tabbed bars the record created in this node and below.
    void GetLoadedTabbedBars(CObList& lstBars) const;
    // Destroys a tabbed bar the record created.
    static void DestroyLoadedTabbedBar(CRAZPBaseTabbedBar* pTabbed);

protected:
    // A sub-node dropped from this node leaves the tree: it and its subtree
    // are retired (sliders destroyed, nodes deleted at exit).
    void RetireSubNode(BOOL bLeft);
    void RetireTree();
    // The room a removed bar left (rectBar, within the node's rectNode) goes
    // to the other side, or the ancestors shrink by it.
    void FillFreedSide(const CRect& rectNode, const CRect& rectBar, BOOL bRightSide);
    // Steps of AddRecentBar: where the bar goes (owner client coordinates),
    // a taken side making it a tab, a free side taking it, and an emptied
    // node's ancestor making room.
    CRAZPBarContainer* NearestNonEmptyAncestor() const;
    CRect RecentBarRect(CRAZPDockingControlBar* pBar, const CRAZPRecentContainerInfo& info, const CRect& rectNode,
                        const CRect& rectAncestor) const;
    CRAZPDockingControlBar* AttachRecentBarAsTab(CRAZPDockingControlBar* pBar, CRAZPDockingControlBar* pSideBar,
                                                 BOOL bLeftSide);
    void TakeFreeSide(CRAZPDockingControlBar* pBar, const CRect& rect, BOOL bLeftSide, HDWP& hdwp);
    void MakeRoomInAncestor(CRAZPBarContainer* pAncestor, const CRect& rect, HDWP& hdwp) const;
    BOOL BarCounts(const CRAZPDockingControlBar* pBar) const;
    BOOL NodeCounts(const CRAZPBarContainer* pNode) const;
    BOOL SideCounts(BOOL bLeft) const;
    void SideMinSize(BOOL bLeft, CSize& size) const;
    int SideShare(BOOL bLeft) const;
    // What the split arithmetic needs of this node; nNew -1: its present extent.
    RAZPSplitInput SplitInput(int nNew) const;
    // The division the sides have now becomes the one the node keeps, when
    // it keeps none or something other than its own layout made it (a drag
    // of its slider, an insertion, a loaded layout); one its own layout made
    // follows from the kept division and leaves it. The input then carries
    // the kept division when the node is to be laid out from it (answers
    // TRUE).
    BOOL KeepPresentDivision(RAZPSplitInput& in);
    // The present division replaces the kept one at the next layout: the
    // node keeps none, or something other than its own layout made it.
    BOOL TakesPresentDivision(const RAZPSplitInput& in) const;
    void ForgetDivision();
    void SetSideShare(BOOL bLeft, int nShare);
    // FALSE when a handler of the move closed the tree this node is in.
    BOOL LaySide(BOOL bLeft, const CRect& rectClient, HDWP& hdwp, BOOL bRepaint);
    CWnd* SliderParent() const;
    BOOL IsAutoHideSlider() const;
    CRAZPBarContainer* NewNode(CRAZPDockingControlBar* pLeft, CRAZPDockingControlBar* pRight,
                               CRAZPSlider* pSlider) const;
    void LoadSide(CArchive& ar, BOOL bLeft);

    // kept: a pane leaves its node when it undocks or ends (CRAZPDockingControlBar::OnDestroy ->
    // UndockControlBar -> CRAZPSlider::RemoveControlBar -> CRAZPBarContainerManager::RemoveControlBar)
    CRAZPDockingControlBar* m_pLeftBar;
    CRAZPDockingControlBar* m_pRightBar; // kept: as m_pLeftBar
    // owned: between the sides (NULL in the root); ~CRAZPBarContainer destroys it, and a slider that
    // ends first is cleared here (CRAZPSlider::OnNcDestroy -> CRAZPBarContainerManager::RemoveSlider)
    CRAZPSlider* m_pSlider;
    CRAZPBarContainer* m_pLeftNode;      // owned: deleted by the destructor (DeleteTree) or when the node collapses
    CRAZPBarContainer* m_pRightNode;     // owned: as m_pLeftNode
    CRAZPBarContainer* m_pParentNode;    // kept: the parent owns this node and clears the link when it lets it go
    CRAZPBarContainerManager* m_pManager; // kept: the manager owns the tree (m_pRoot); cleared when the node leaves it
    int m_nPercent;                      // share of the parent's side, percent
    BOOL m_bSavedHorizontal;             // orientation kept when the slider went to a copy
    int m_nRefCount;                     // remembered positions pointing here
    DWORD m_dwSavedSliderStyle;          // style of the slider handed to a copy (0: none)
    CRect m_rectSavedSlider;             // its client rectangle
    int m_nSavedLeftID;                  // control ids read from the archive
    int m_nSavedRightID;
    int m_nSavedSliderID;
    CList<int, int> m_lstLeftTabIDs;     // tab ids of a tabbed bar read from the archive
    CList<int, int> m_lstRightTabIDs;
    CRAZPLiveMark m_liveMark;

    void LoadRecord(CArchive& ar);
    void LoadTabbedSide(CArchive& ar, BOOL bLeft);
    CRect m_rectSpare;
    int m_nSpare;
    BOOL m_bRetired;                     // detached by a collapse, waiting for deletion
    // The division the node keeps: the left side's extent and the node's,
    // along the slider's axis (0: none), as the user made it. While its
    // sides lie apart the node is laid out from it at every extent, so that
    // a frame grown and shrunk back, or a side hidden and shown, gives the
    // division back to the pixel.
    int m_nWantedLeft;
    int m_nWantedExtent;
    BOOL m_bKeptAtHide;  // kept as a side was hidden: the side takes it back
    // What the node's last layout made of it (left extent, node extent).
    int m_nLaidLeft;
    int m_nLaidExtent;
};

#pragma GCC diagnostic pop
