// The tree of container nodes that lays out one group of docked panes and
// the sliders between them. A group's default slider owns one; a floating
// frame of several panes embeds one. The manager keeps the panes in layout
// order and the inner sliders it created, inserts a pane beside another as
// a new node, removes panes, answers a slider's tracking range, distributes
// size changes, merges another tree into its own and archives the tree.
#pragma once
#include <afxwin.h>
#include <afxcoll.h>

class CRAZPBarContainer;
class CRAZPBaseControlBar;
class CRAZPDockingControlBar;
class CRAZPDockManager;
class CRAZPRecentContainerInfo;
class CRAZPSlider;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPBarContainerManager : public CObject
{
    DECLARE_DYNCREATE(CRAZPBarContainerManager)

public:
    CRAZPBarContainerManager();
    virtual ~CRAZPBarContainerManager();

    virtual void Serialize(CArchive& ar) override;

    // Slots 5 to 37.
    virtual BOOL Create(CWnd* pOwner, CRAZPSlider* pDefaultSlider, CRuntimeClass* pContainerRTC = NULL);
    virtual BOOL AddContainerManager(CRAZPDockingControlBar* pTargetBar, DWORD dwAlignment,
                                     CRAZPBarContainerManager& srcManager, BOOL bCopy);
    virtual BOOL AddContainerManagerToEmpty(CRAZPBarContainerManager& srcManager, BOOL bOuterEdge);
    virtual BOOL AddContainerManagerAsTabs(CRAZPDockingControlBar* pTargetBar,
                                           CRAZPBarContainerManager& srcManager);
    virtual void AppendBar(CRAZPDockingControlBar* pBar);
    virtual CRAZPDockingControlBar* AddControlBarToRecentContainer(CRAZPDockingControlBar* pBar,
                                                                  CRAZPBarContainer* pNode);
    virtual BOOL InsertBarNextTo(CRAZPDockingControlBar* pBar, CRAZPDockingControlBar* pTarget,
                                 DWORD dwAlignment);
    virtual void OnMoveSlider(CRAZPSlider* pSlider, CRect rectUnused, CPoint ptOffset, HDWP& hdwp);
    virtual void GetWindowRect(CRect& rect) const;
    virtual void GetAvailableSpace(CRect& rect) const;
    virtual BOOL RemoveControlBar(CRAZPDockingControlBar* pBar);
    virtual void ResizeBarContainers(CRect rect, HDWP& hdwp);
    virtual void ResizeBarContainersByDelta(int nKind, BOOL bGrow, int nDelta, HDWP& hdwp);
    virtual BOOL ReplaceControlBar(CRAZPDockingControlBar* pOldBar, CRAZPDockingControlBar* pNewBar);
    virtual void GetMinMaxOffset(CRAZPSlider* pSlider, int& nMinOffset, int& nMaxOffset, int& nStep);
    virtual BOOL CheckVisibility();
    virtual BOOL IsBarVisible() const;
    virtual void GetMinSize(CSize& size) const;
    virtual int GetVisibleBarCount() const;
    virtual void UpdateCaptionHeights(BOOL bRequest);
    virtual void HideAll();
    virtual BOOL CanFloat() const;
    virtual BOOL AllowInsertBefore() const;
    virtual CRAZPDockingControlBar* BarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                 BOOL& bAsTab, BOOL& bOnCaption);
    virtual BOOL FindTabbedBarByCaption(CPoint point, CRAZPDockingControlBar* pBar,
                                        CRAZPDockingControlBar*& pPane);
    virtual CRAZPDockingControlBar* GetFirstBar() const;
    virtual CWnd* GetOwner() const { return m_pOwner; }
    virtual CRAZPDockingControlBar* GetFirstVisibleBar() const;
    virtual BOOL CanBeTabbed() const;
    virtual void SetKeepShown(BOOL bKeepShown);
    virtual void RemoveSlider(CRAZPSlider* pSlider);
    virtual void StoreRecentDockInfo(CRAZPDockingControlBar* pBar);
    virtual CRAZPBarContainer* FindContainer(CRAZPDockingControlBar* pBar, BOOL& bLeftBar) const;

    CRAZPSlider* CreateSlider(CRect rect, DWORD dwStyle, int nID = -1);
    BOOL InsertControlBar(CRAZPDockingControlBar* pTarget, CRAZPDockingControlBar* pBar,
                          POSITION posTarget, DWORD dwAlignment);
    BOOL AddContainerToTree(CRAZPDockingControlBar* pTarget, CRAZPBarContainer* pOtherRoot,
                            DWORD dwAlignment);
    void CalcRects(const CRect& rectTarget, const CRect& rectOther, DWORD dwAlignment,
                   CRect& rectNewTarget, CRect& rectNewOther, CRect& rectSlider, DWORD& dwSliderStyle,
                   BOOL& bOtherIsLeft) const;
    void GetControlBars(CObList* pBars, CObList* pSliders) const;
    void RemoveVisibleItems();
    CRAZPDockingControlBar* FindTabbedBarByTabID(int nTabID) const;
    BOOL IsEmpty() const { return m_lstBars.IsEmpty(); }
    int GetNodeCount() const;
    int GetRefCountSum() const;
    void RemoveInvalidBars();
    BOOL IsBarValid(CRAZPDockingControlBar* pBar) const;

    CRAZPBarContainer* GetRootContainer() const { return m_pRoot; }
    CRAZPSlider* GetDefaultSlider() const { return m_pDefaultSlider; }
    CRuntimeClass* GetContainerRTC() const { return m_pContainerRTC; }
    const CObList& GetBars() const { return m_lstBars; }
    const CObList& GetSliders() const { return m_lstSliders; }
    BOOL IsOwnerMiniFrame() const;
    // The sliders' visibility brought in line with the panes.
    void UpdateSliderVisibility();
    // The dock manager of the owner (of the mini frame's frame for a
    // floating tree).
    CRAZPDockManager* GetDockManager() const;
    // Every node lays its proportions down again.
    void StoreProportions();
    // The panes take the places the sliders give them: a loaded tree is
    // divided as its record says, whatever rectangles its panes had.
    void LayAlongSliders();
    void SetOwnsTree(BOOL bOwns) { m_bOwnsTree = bOwns; }
    // Appends a slider read with a node's record and points it here.
    void BindSlider(CRAZPSlider* pSlider);
    // A new node of the container class (a plain node without one), bound
    // to this manager.
    CRAZPBarContainer* NewNode();
    // Drops a bar that RemoveInvalidBars found invalid from the list.
    void RemoveInvalidBar(CRAZPDockingControlBar* pBar);
    // The part of a pane's remembered dock position for this kind of tree:
    // the docked part, or the floating one for a tree in a mini frame.
    static CRAZPRecentContainerInfo& RecentContainerInfo(CRAZPDockingControlBar* pBar, BOOL bDocked);

    // The node holding a target (NULL when none), the target's rectangle and
    // another item's (its window rectangle enlarged to its minimum size) in
    // the owner's client coordinates.
    CRAZPBarContainer* HolderAndRects(CRAZPDockingControlBar* pTarget, CRect& rectOther, CSize sizeMinOther,
                                      CRect& rectTarget, BOOL& bTargetLeft) const;

    // Class-wide settings.
    static UINT s_nNextSliderID;                 // id counter of new sliders, from 1
    static CRuntimeClass* s_pManagerRTC;         // class a default slider makes its manager from
    static int s_nClientAreaMargin;              // 4: a default slider stops this far from the view

    // Fields.
    CObList m_lstBars;                 // panes and tabbed bars in layout order
    CObList m_lstSliders;              // inner sliders created by this manager
    CRAZPBarContainer* m_pRoot;        // owned: the tree, deleted by the destructor when m_bOwnsTree
    CRuntimeClass* m_pContainerRTC;    // class of new nodes; NULL: plain nodes
    CRAZPSlider* m_pDefaultSlider;     // kept: the edge slider that owns the manager deletes it as it ends
    BOOL m_bOwnsTree;                  // the destructor deletes the tree
    CWnd* m_pOwner;                    // kept: the tree is laid out in its client coordinates; the site or mini frame that holds the manager, or the parent of the slider that deletes it

private:
    void LoadBarList(CArchive& ar);  // the bars list of the record
};

#pragma GCC diagnostic pop
