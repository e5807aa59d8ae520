// The thin splitter window of the docking layout. A default slider sits at
// the inner edge of a group of docked panes and owns the group's container
// tree; inner sliders lie between the two sides of a container node. The
// user drags a slider: an XOR outline follows the cursor inside the range
// the minimum sizes allow, and the release applies the move.
#pragma once
#include "RAZPBaseControlBar.h"

#include <map>
#include <utility>
#include <vector>

class CRAZPBarContainer;
class CRAZPBarContainerManager;
class CRAZPDockingControlBar;

// Slider styles.
#define RAZP_SLIDER_HORZ 1  // a horizontal bar that moves up and down
#define RAZP_SLIDER_VERT 2

// Lets a default slider clip its squeezed group with window regions.
extern BOOL g_bRAZPSliderWindowRegions;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

class CRAZPSlider : public CRAZPBaseControlBar
{
    DECLARE_DYNCREATE(CRAZPSlider)

public:
    explicit CRAZPSlider(BOOL bDefaultSlider = FALSE, CWnd* pOwner = NULL);
    virtual ~CRAZPSlider();

    // Base-bar overrides.
    virtual void Serialize(CArchive& ar) override;
    virtual BOOL IsHorizontal() const override { return (m_dwSliderStyle & RAZP_SLIDER_HORZ) != 0; }
    virtual BOOL AllowInsertBefore() const override;
    virtual BOOL IsAutoHideMode() const override { return m_bAutoHideMode; }
    virtual CSize CalcFixedSize(BOOL bStretch, BOOL bHorz) override;

    // Slots 142 to 158.
    virtual int Move(CPoint ptOffset);
    virtual void AddControlBar(CRAZPDockingControlBar* pBar);
    virtual CRAZPDockingControlBar* AddRecentControlBar(CRAZPDockingControlBar* pBar);
    virtual BOOL InsertControlBar(CRAZPDockingControlBar* pBar, CRAZPDockingControlBar* pTarget,
                                  DWORD dwAlignment, int nIndex = 0);
    virtual void ReplaceControlBar(CRAZPDockingControlBar* pOldBar, CRAZPDockingControlBar* pNewBar);
    virtual void RemoveControlBar(CRAZPDockingControlBar* pBar);
    virtual HDWP MoveSlider(CRect rect, HDWP hdwp);
    // With window regions switched on, a tree squeezed below its minimum
    // size clips its panes to the tree rectangle and puts the sliders at the
    // bottom; otherwise the panes' regions are removed.
    void ClipTreeToRect(const CRect& rectTree);
    // A group that the frame leaves less room than it asks for, or than its
    // minimum size, is squeezed: the layout its panes had before is kept
    // until the room returns, when they get it back. Meanwhile the group
    // asks for its size from before, and a pane's place there is what a
    // saved layout stores (screen coordinates at the tree's present corner).
    BOOL GetRectBeforeSqueeze(const CWnd* pWnd, CRect& rect) const;
    // While one lives (a layout being written, which asks for every window
    // of every tree), each tree's rectangles from before its squeeze are
    // copied once, sorted by window, and looked up there. A tree whose lists
    // change meanwhile (a node collapsing) is copied again.
    class CSqueezeLookup
    {
    public:
        CSqueezeLookup();
        ~CSqueezeLookup();
        CSqueezeLookup(const CSqueezeLookup&) = delete;
        CSqueezeLookup& operator=(const CSqueezeLookup&) = delete;

    private:
        friend class CRAZPSlider;
        struct Tree
        {
            INT_PTR nListed = -1;  // bars and sliders the tree listed when copied
            BOOL bKeeps = FALSE;  // the rectangles before the squeeze were still kept
            CPoint ptTree;        // the tree's top-left corner (screen)
            std::vector<std::pair<HWND, CRect>> rects;  // screen, sorted by window
        };
        std::map<const CRAZPSlider*, Tree> m_trees;
        CSqueezeLookup* m_pOuter;
        static CSqueezeLookup* s_pCurrent;
    };
    BOOL IsSqueezed() const { return m_bSqueezed; }
    void ForgetSqueeze();
    // Set while a layout being applied gives a group less room than it asks
    // for: the tree takes that room as its size, it is not squeezed.
    static BOOL s_bRoomGivenByLayout;
    // The user divides the squeezed group anew: it keeps asking for its
    // size from before, but is laid out from its panes as they are. (Panes
    // hidden meanwhile only suspend the layout from before until they are
    // back.)
    void KeepOnlySizeBeforeSqueeze() { m_bSqueezeKeepsRects = FALSE; }
    virtual BOOL AddContainerManager(CRAZPDockingControlBar* pTarget, CRAZPBarContainerManager& manager,
                                     DWORD dwAlignment);
    virtual BOOL AddContainerManagerToEmpty(CRAZPBarContainerManager& manager, BOOL bOuterEdge);
    virtual BOOL CheckVisibility();
    virtual void ShowControlBar(CRAZPDockingControlBar* pBar, BOOL bShow);
    virtual BOOL CanFloat() const override;
    // A slider of the class-wide slider class read from its record; an
    // archive error leaves no slider behind and is raised again.
    static CRAZPSlider* LoadFromArchive(CArchive& ar, BOOL bDefaultSlider, CWnd* pOwner);
    // A slider's own stored values (after its bar's side and visibility),
    // as a slider read as a tree's default one (or not) standing on the side
    // dwSide must have them; throws a CArchiveException otherwise.
    struct CStored
    {
        int nID = -1, nStep = -1, nVisible = 0, nDefault = 0, nMin = 0, nMax = 0;
        DWORD dwKind = 0;  // RAZP_SLIDER_HORZ or RAZP_SLIDER_VERT
        CRect rect;
    };
    static CStored ReadStored(CArchive& ar, BOOL bDefaultSlider, DWORD dwSide);
    virtual BOOL CalcExpectedDockedRect(CWnd* pBar, CPoint point, CRect& rect, BOOL& bInTree,
                                        CRAZPDockingControlBar*& pTargetBar);
    virtual void CheckEmpty();
    virtual BOOL CreateSimple(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                              CCreateContext* pContext = NULL);
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          CCreateContext* pContext = NULL);
    virtual void StopTracking(BOOL bApply);

    void Init(BOOL bDefaultSlider = FALSE, CWnd* pOwner = NULL);
    void GetControlBars(CObList& lstBars) const;
    CRAZPDockingControlBar* GetFirstBar() const;
    CRAZPDockingControlBar* FindTabbedBarByTabID(int nTabID) const;
    void StoreRecentDockInfo(CRAZPDockingControlBar* pBar);
    void StoreTabDetachInfo(CRAZPDockingControlBar* pBar, CRAZPDockingControlBar* pTabbedBar);
    CRAZPBarContainer* FindContainer(CRAZPDockingControlBar* pBar, BOOL& bLeftBar) const;
    void GetContainerRect(CRect& rect) const;

    BOOL IsDefault() const { return m_bDefaultSlider; }
    BOOL IsTracking() const { return m_bTracking; }
    DWORD GetSliderStyle() const { return m_dwSliderStyle; }
    int GetThickness() const { return m_nThickness; }
    int GetSliderID() const { return m_nSliderID; }
    CRAZPBarContainerManager* GetContainerManager() const { return m_pContainerManager; }
    void SetContainerManager(CRAZPBarContainerManager* pManager) { m_pContainerManager = pManager; }
    void SetAutoHideMode(BOOL bMode) { m_bAutoHideMode = bMode; }
    const CRect& GetDragRect() const { return m_rectDrag; }
    const CRect& GetLimitRect() const { return m_rectLimit; }

    // Class-wide settings.
    static int s_nSliderWidth;              // 4
    static CRuntimeClass* s_pSliderRTC;     // class panes and managers create sliders from

protected:
    BOOL IsReferenced() const;
    // The visible panes and sliders of the tree, in the manager's order.
    void GetTreeWindows(std::vector<HWND>& windows) const;
    // The windows' rectangles from before the squeeze are kept, and the
    // tree still holds those windows.
    BOOL KeepsRectsBeforeSqueeze() const;
    // This tree's copy in the living lookup, NULL without one.
    const CSqueezeLookup::Tree* FindInSqueezeLookup() const;
    // Before the tree is laid out in rectTree (the parent's client
    // coordinates): starts, keeps or ends a squeeze. TRUE when the tree is
    // to be laid out from its layout before the squeeze, whose window
    // rectangles (screen) then fill the list.
    BOOL KeepSizesBeforeSqueeze(const CRect& rectTree, std::vector<std::pair<HWND, CRect>>& rects);
    void DrawOutline(const CRect& rectNew, const CRect& rectOld);
    // Moves the outline to a point of a mouse message (client coordinates).
    void TrackTo(CPoint point);

    int m_nSliderID;                        // control id
    DWORD m_dwSliderStyle;                  // RAZP_SLIDER_*; WS_VISIBLE for the archive
    int m_nThickness;                       // height (horizontal) or width (vertical)
    bool m_bTracking;                       // a mouse drag is running
    BOOL m_bDefaultSlider;                  // edge slider owning a container manager
    BOOL m_bAutoHideMode;                   // slider of an auto-hidden pane
    int m_nMinOffset;                       // range of the running drag
    int m_nMaxOffset;
    int m_nStep;                            // resize step (archived, not applied)
    CRect m_rectDrag;                       // the outline's screen rectangle
    CRect m_rectLimit;                      // screen rectangle bounding the outline
    // owned: by a default slider (made in Create, deleted by OnNcDestroy); kept for an inner slider:
    // its manager clears it (~CRAZPBarContainerManager, RemoveSlider)
    CRAZPBarContainerManager* m_pContainerManager;
    CWnd* m_pOwner;                         // kept: the parent window, which outlives its child
    HWND m_hwndFocusBeforeDrag;             // focus to give back when a drag ends
    struct SqueezedWindow
    {
        HWND hwnd;
        CRect rect;   // window rectangle, offset from the tree's top-left corner
        int nShare;   // a pane's share, -1 for a slider
    };
    BOOL m_bSqueezed;                       // the group is squeezed
    std::vector<SqueezedWindow> m_squeezed;  // the tree before the squeeze
    CSize m_sizeTreeBeforeSqueeze;          // the tree's size then
    BOOL m_bSqueezeKeepsRects;              // the windows' rectangles are still the layout to keep
    CRect m_rectBeforeSqueeze;              // this slider's window rectangle then, offset as above

    virtual void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    // The second press of a double click starts a drag as the first did.
    void OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnPaint();
    void OnNcPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnNcDestroy();
    void OnDestroy();
    void OnCancelMode();
    void OnSize(UINT nType, int cx, int cy);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

#pragma GCC diagnostic pop
