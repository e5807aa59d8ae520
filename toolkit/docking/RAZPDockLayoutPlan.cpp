// The dock layout record as plain data, and its check against a live frame.
#include "RAZPDockLayoutPlan.h"

#include "RAZPAutoHideSaveInfo.h"
#include "RAZPDockManager.h"
#include "RAZPDockingControlBar.h"
#include "RAZPControlBar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPObjectReader.h"
#include "RAZPRegistry.h"
#include "RAZPSlider.h"
#include "RAZPTabWnd.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPWorkspaceManager.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

int RAZPReadLayoutCount(CArchive& ar, ULONGLONG nMinEntryBytes)
{
    return (int)RAZPCheckCountFits(ar, (ULONGLONG)RAZPReadCount(ar, INT_MAX), nMinEntryBytes);
}

namespace {

void Refuse()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// The tab IDs of a tab window's record.
std::vector<int> ReadTabRecord(CArchive& ar)
{
    CRAZPTabWnd record;
    record.Serialize(ar);
    std::vector<int> ids;
    const auto& lstTabs = record.GetRestoredTabs();
    for (POSITION pos = lstTabs.GetHeadPosition(); pos != NULL;)
        ids.push_back(lstTabs.GetNext(pos)->m_nBarID);
    return ids;
}

}  // namespace

BOOL CRAZPDockLayoutPlan::Read(const std::vector<BYTE>& image)
{
    std::vector<BYTE> bytes(image);
    fixedTabbed.clear();
    trees.clear();
    frames.clear();
    autoHidden.clear();
    hidden.clear();
    return RAZPLoadArchiveImage(bytes, [&](CArchive& ar) { ReadRecord(ar); });
}

void CRAZPDockLayoutPlan::ReadRecord(CArchive& ar)
{
    const int n1 = RAZPReadLayoutCount(ar, RAZP_LAYOUT_TABBED_ENTRY_BYTES);
    for (int i = 0; i < n1; i++)
    {
        FixedTabbed fixed;
        ar >> fixed.nID;
        fixed.recordIDs = ReadTabRecord(ar);
        fixedTabbed.push_back(std::move(fixed));
    }

    // The entries name panes only to give them their order: trees come from
    // the sliders' records.
    const int n2 = RAZPReadLayoutCount(ar, RAZP_LAYOUT_ENTRY_BYTES);
    for (int i = 0; i < n2; i++)
    {
        int nKind = -1, nID = 0;
        ar >> nKind;
        if (nKind == 0)
        {
            trees.emplace_back();
            ReadSlider(ar, TRUE, &trees.back());
            continue;
        }
        if (nKind != 1)
            Refuse();
        ar >> nID;
        if (nID == -1)
            ar >> nID;
    }

    const int n3 = RAZPReadLayoutCount(ar, RAZP_LAYOUT_FRAME_BYTES);
    for (int i = 0; i < n3; i++)
        ReadFrame(ar);

    const int n4 = RAZPReadLayoutCount(ar, RAZP_LAYOUT_SAVE_INFO_BYTES);
    for (int i = 0; i < n4; i++)
    {
        RAZP_AUTOHIDEBAR_SAVE_INFO info;
        info.Serialize(ar);
        autoHidden.push_back(info.m_nBarID);
    }

    if (!RAZPWorkspaceDataVersionAtLeast(RAZP_DATA_VERSION_9_20))
        return;
    const int n5 = RAZPReadLayoutCount(ar, RAZP_LAYOUT_INT_BYTES);
    for (int i = 0; i < n5; i++)
    {
        int nID = -1;
        ar >> nID;
        hidden.push_back(nID);
    }
}

// A slider's record: the bar's side and visibility, then its own values; a
// tree's default slider is followed by its tree.
void CRAZPDockLayoutPlan::ReadSlider(CArchive& ar, BOOL bDefault, Tree* pTree)
{
    int nAlignment = 0, nVisible = 0;
    ar >> nAlignment;
    ar >> nVisible;
    const DWORD dwSide = (DWORD)nAlignment;
    const BOOL bSide = dwSide == CBRS_ALIGN_LEFT || dwSide == CBRS_ALIGN_TOP || dwSide == CBRS_ALIGN_RIGHT ||
                       dwSide == CBRS_ALIGN_BOTTOM;
    CRAZPSlider::ReadStored(ar, bDefault, bSide ? dwSide : 0);
    if (bDefault)
        ReadTree(ar, *pTree);
}

void CRAZPDockLayoutPlan::ReadTree(CArchive& ar, Tree& tree)
{
    ReadNode(ar, tree.root);
    const int nCount = RAZPReadLayoutCount(ar, RAZP_LAYOUT_INT_BYTES);
    for (int i = 0; i < nCount; i++)
    {
        int nID = 0;
        ar >> nID;
        if (nID != -1)
        {
            tree.listedIDs.push_back(nID);
            continue;
        }
        ar >> nID;
        tree.listedTabIDs.push_back(nID);
    }
}

void CRAZPDockLayoutPlan::ReadNode(CArchive& ar, Node& node)
{
    for (Side& side : node.sides)
    {
        ar >> side.nID;
        if (side.nID == -1)
            ReadSide(ar, side);
    }
    int nSliderID = 0;
    ar >> nSliderID;
    if (nSliderID != 0)
        ReadSlider(ar, FALSE, NULL);
    for (std::unique_ptr<Node>& pChild : node.children)
    {
        int nFlag = 0;
        ar >> nFlag;
        if (nFlag != 0 && nFlag != 1)
            Refuse();
        if (nFlag == 0)
            continue;
        CRAZPReadNesting nesting(ar);
        pChild.reset(new Node);
        ReadNode(ar, *pChild);
    }
}

// A tabbed bar the record makes: its tab IDs, the bar object (read into an
// object without a window and dropped), its style and its tab window's record.
void CRAZPDockLayoutPlan::ReadSide(CArchive& ar, Side& side)
{
    CList<int, int> lstIDs;
    CRAZPBaseTabbedBar::LoadTabIDs(ar, lstIDs);
    for (POSITION pos = lstIDs.GetHeadPosition(); pos != NULL;)
        side.tabIDs.push_back(lstIDs.GetNext(pos));
    std::unique_ptr<CObject> pBar(RAZPReadOwnedObject(ar, RUNTIME_CLASS(CRAZPBaseTabbedBar)));
    if (pBar == NULL)
        Refuse();
    int nStyle = 0;
    ar >> nStyle;
    side.recordIDs = ReadTabRecord(ar);
}

// A floating frame written as an object: its class, then the frame's values
// and, for a frame of several panes, its tree.
void CRAZPDockLayoutPlan::ReadFrame(CArchive& ar)
{
    UINT nSchema = 0;
    DWORD dwTag = 0;
    CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CRAZPMiniFrameWnd), &nSchema, &dwTag);
    if (pClass == NULL || pClass->m_pfnCreateObject == NULL)
        Refuse();
    CRAZPReadNesting nesting(ar);
    ar.MapObject(NULL);
    Frame frame;
    frame.bMulti = pClass->IsDerivedFrom(RUNTIME_CLASS(CRAZPMultiMiniFrameWnd));
    DWORD dwStyle = 0, dwButtons = 0;
    RECT rc;
    int nVisible = 0, nPinned = 0;
    ar >> dwStyle;
    if (ar.Read(&rc, sizeof(RECT)) != sizeof(RECT))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    ar >> nVisible;
    ar >> frame.nBarID;
    ar >> dwButtons;
    ar >> nPinned;
    if (frame.bMulti)
        ReadTree(ar, frame.tree);
    frames.push_back(std::move(frame));
}

// ---------------------------------------------------------------------------
// The check

namespace {

// What a place of the layout takes.
enum class PlaceKind
{
    treeSide,     // a side of a tree's node: a docking pane
    tab,          // a tab of a tabbed bar: a docking pane that is not a tabbed bar
    floating,     // the bar of a floating frame of one bar: a control bar
    autoHidden,   // an auto-hidden pane: a docking pane that is not a tabbed bar
    hidden,       // a bar kept hidden: a docking pane
    fixedTabbed,  // a tabbed bar that cannot float
};

class CPlanCheck
{
public:
    explicit CPlanCheck(CRAZPDockManager& manager) : m_manager(manager) {}

    // Whether a place may name the ID: none, a bar the frame lacks, or a
    // bar of the place's kind not named before.
    BOOL Place(int nID, PlaceKind kind)
    {
        if (nID == 0 || nID == -1)
            return TRUE;
        CObject* pBar = Find(nID);
        if (pBar == NULL)
            return TRUE;
        if (!KindFits(pBar, kind))
            return Fail(nID, _T("names a bar of another kind"));
        if (!m_named.insert(nID).second)
            return Fail(nID, _T("is named twice"));
        return TRUE;
    }

    BOOL IsKnown(int nID) { return nID != 0 && nID != -1 && Find(nID) != NULL; }
    // Whether a bar the frame has fits a place (not counted as named).
    BOOL Fits(int nID, PlaceKind kind)
    {
        return KindFits(Find(nID), kind) || Fail(nID, _T("names a bar of another kind"));
    }

    BOOL Tree(const CRAZPDockLayoutPlan::Tree& tree)
    {
        std::multiset<int> sides, tabs;
        if (!Node(tree.root, sides, tabs))
            return FALSE;
        // The list names the bars the nodes hold, each once.
        std::multiset<int> listed(tree.listedIDs.begin(), tree.listedIDs.end());
        if (listed != sides)
            return Fail(0, _T("a tree lists other bars than its nodes hold"));
        std::set<int> listedTabs;
        for (int nTabID : tree.listedTabIDs)
            if (tabs.count(nTabID) == 0 || !listedTabs.insert(nTabID).second)
                return Fail(nTabID, _T("a tree lists a tabbed bar it does not hold"));
        return TRUE;
    }

    BOOL Fail(int nID, LPCTSTR lpszWhat)
    {
        if (m_strWhy.IsEmpty())
            m_strWhy.Format(_T("%d: %s"), nID, lpszWhat);
        return FALSE;
    }
    const CString& Why() const { return m_strWhy; }

private:
    CObject* Find(int nID)
    {
        CObject* pBar = m_manager.FindBarByID((UINT)nID, TRUE);
        return pBar != NULL ? pBar : m_manager.FindPaneByID(nID);
    }

    static BOOL KindFits(CObject* pBar, PlaceKind kind)
    {
        const BOOL bPane = pBar->IsKindOf(RUNTIME_CLASS(CRAZPDockingControlBar));
        const BOOL bTabbed = pBar->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabbedBar));
        switch (kind)
        {
        case PlaceKind::treeSide:
        case PlaceKind::hidden:
            return bPane;
        case PlaceKind::tab:
        case PlaceKind::autoHidden:
            return bPane && !bTabbed;
        case PlaceKind::floating:
            return pBar->IsKindOf(RUNTIME_CLASS(CRAZPControlBar)) && !pBar->IsKindOf(RUNTIME_CLASS(CRAZPSlider));
        case PlaceKind::fixedTabbed:
            return bTabbed && !((CRAZPBaseTabbedBar*)pBar)->CanFloat();
        }
        return FALSE;
    }

    BOOL Node(const CRAZPDockLayoutPlan::Node& node, std::multiset<int>& sides, std::multiset<int>& tabs)
    {
        for (const CRAZPDockLayoutPlan::Side& side : node.sides)
        {
            if (side.nID != -1)
            {
                if (side.nID != 0)
                    sides.insert(side.nID);
                if (!Place(side.nID, PlaceKind::treeSide))
                    return FALSE;
                continue;
            }
            for (int nTabID : side.tabIDs)
            {
                tabs.insert(nTabID);
                if (!Place(nTabID, PlaceKind::tab))
                    return FALSE;
            }
            // The tab window's record brings back the panes it names as
            // tabs too: one the tab IDs do not name is a place of its own.
            for (int nRecordID : side.recordIDs)
                if (std::find(side.tabIDs.begin(), side.tabIDs.end(), nRecordID) == side.tabIDs.end() &&
                    !Place(nRecordID, PlaceKind::tab))
                    return FALSE;
        }
        for (const std::unique_ptr<CRAZPDockLayoutPlan::Node>& pChild : node.children)
            if (pChild != NULL && !Node(*pChild, sides, tabs))
                return FALSE;
        return TRUE;
    }

    CRAZPDockManager& m_manager;
    std::set<int> m_named;
    CString m_strWhy;
};

}  // namespace

BOOL CRAZPDockLayoutPlan::Check(CRAZPDockManager& manager, CString* pstrWhy) const
{
    // No bar joins or leaves the manager while the record is checked.
    CRAZPDockManager::CBarIndex index(&manager);
    CPlanCheck check(manager);
    BOOL bOk = TRUE;
    // A tabbed bar that cannot float stands where the bars' own records put
    // it; the record gives it the tabs its tab window's record names.
    std::set<int> fixedIDs;
    for (const FixedTabbed& fixed : fixedTabbed)
    {
        if (!bOk || !check.IsKnown(fixed.nID))
            continue;
        bOk = check.Fits(fixed.nID, PlaceKind::fixedTabbed) &&
              (fixedIDs.insert(fixed.nID).second || check.Fail(fixed.nID, _T("is named twice")));
        for (int nID : fixed.recordIDs)
            bOk = bOk && check.Place(nID, PlaceKind::tab);
    }
    for (const Tree& tree : trees)
        bOk = bOk && check.Tree(tree);
    for (const Frame& frame : frames)
        bOk = bOk && (frame.bMulti ? check.Tree(frame.tree) : check.Place(frame.nBarID, PlaceKind::floating));
    for (int nID : autoHidden)
        bOk = bOk && check.Place(nID, PlaceKind::autoHidden);
    for (int nID : hidden)
        bOk = bOk && check.Place(nID, PlaceKind::hidden);
    if (!bOk && pstrWhy != NULL)
        *pstrWhy = check.Why();
    return bOk;
}
