// The dock manager's saved layout: the archive record of the frame's pane
// trees, floating frames, auto-hidden panes and MDI-tabbed panes, kept in
// the registry, read back in two phases (read everything, then bind the live
// bars) and applied to the live bars by SetDockState.
#include "RAZPDockManager.h"
#include "RAZPDockLayoutPlan.h"
#include "RAZPArchiveBytesLeft.h"
#include "RAZPBarContainer.h"
#include "RAZPBarContainerManager.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPBaseToolBar.h"
#include "RAZPControlBar.h"
#include "RAZPDockBar.h"
#include "RAZPDockBarRow.h"
#include "RAZPDockingControlBar.h"
#include "RAZPGlobalData.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPNotify.h"
#include "RAZPObjectReader.h"
#include "RAZPRegistry.h"
#include "RAZPSlider.h"
#include "RAZPTabWnd.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPToolBar.h"
#include "RAZPWorkspaceManager.h"
#include <algorithm>
#include <climits>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

namespace {

const LPCTSTR kStateValue = _T("DockingCBAndSliders");
// Beside the layout: the divisions the trees' nodes keep, which the layout's
// rectangles cannot tell (a squeezed tree stores those from before the
// squeeze; many divisions give the same rectangles at one extent). Fields
// (32-bit): the layout value's length and hash, a count, and per node its
// tree's first pane ID, its slider's ID, the kept left extent and the node's,
// and 1 when it was kept as a side was hidden (else 0).
const LPCTSTR kKeptDivisionsValue = _T("RAZPKeptDivisions");
const size_t kKeptDivisionHeader = 3 * sizeof(DWORD);
const size_t kKeptDivisionFields = 5;
const size_t kKeptDivisionEntry = kKeptDivisionFields * sizeof(DWORD);

DWORD RecordHash(const std::vector<BYTE>& record)
{
    DWORD dwHash = 2166136261u;
    for (BYTE b : record)
        dwHash = (dwHash ^ b) * 16777619u;
    return dwHash;
}

BOOL IsTabbedBar(const CObject* pObj)
{
    return pObj != NULL && pObj->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabbedBar));
}

// The control ID of a tabbed bar's first tab, -1 when it has none.
int FirstTabID(CRAZPBaseTabbedBar* pTabbed)
{
    CWnd* pTab = pTabbed->GetTabsNum() > 0 ? pTabbed->GetTabBar(0) : NULL;
    return pTab != NULL && pTab->GetSafeHwnd() != NULL ? pTab->GetDlgCtrlID() : -1;
}

// The tabbed bar a pane is a tab of, or NULL.
CRAZPBaseTabbedBar* TabbedOfPane(CWnd* pPane)
{
    CWnd* pTabWnd = pPane->GetParent();
    return DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pTabWnd != NULL ? pTabWnd->GetParent() : NULL);
}

// Takes a tab out of its tabbed bar and gives it to the frame.
void LeaveTabbedBar(CRAZPDockingControlBar* pPane, CWnd* pFrame)
{
    CRAZPBaseTabbedBar::LeaveTabbedBar(pPane, pFrame);
}

// Runs fnBar for every bar that keeps a registry record of its own (listed
// docking panes, listed control bars other than toolbars, auto-hidden panes)
// and fnFrame for every mini frame.
template <class BarFn, class FrameFn>
void ForEachOwnState(const CRAZPDockManager& manager, BarFn fnBar, FrameFn fnFrame)
{
    const CObList& lstBars = manager.GetBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = lstBars.GetNext(pos);
        if (pObj->IsKindOf(RUNTIME_CLASS(CRAZPDockingControlBar)) ||
            (pObj->IsKindOf(RUNTIME_CLASS(CRAZPControlBar)) && DYNAMIC_DOWNCAST(CRAZPToolBar, pObj) == NULL))
            fnBar((CRAZPBaseControlBar*)pObj);
    }
    const CObList& lstAutoHide = manager.GetAutoHideBars();
    for (POSITION pos = lstAutoHide.GetHeadPosition(); pos != NULL;)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, lstAutoHide.GetNext(pos));
        CRAZPDockingControlBar* pBar = pSlider != NULL && pSlider->IsDefault() ? pSlider->GetFirstBar() : NULL;
        if (pBar != NULL)
            fnBar(pBar);
    }
    const CObList& lstFrames = manager.GetMiniFrames();
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != NULL;)
        fnFrame((CRAZPMiniFrameWnd*)lstFrames.GetNext(pos));
}

// The bars' own registry states.
void LoadOwnStates(const CRAZPDockManager& manager, LPCTSTR lpszProfileName)
{
    ForEachOwnState(manager, [&](CRAZPBaseControlBar* pBar) { pBar->LoadState(lpszProfileName, -1, (UINT)-1); },
                    [&](CRAZPMiniFrameWnd* pFrame) { pFrame->LoadState(lpszProfileName, (UINT)-1); });
}

// A slider a load made goes, with the tabbed bars its tree's record made.
void DestroyLoadedSlider(CRAZPSlider* pSlider)
{
    CRAZPBarContainerManager* pTree = pSlider->GetContainerManager();
    if (pSlider->IsDefault() && pTree != NULL && pTree->GetRootContainer() != NULL)
        pTree->GetRootContainer()->DropLoadedTabbedBars();
    pSlider->DestroyWindow();
}

// The profile whose own bar states LoadState takes once the whole layout
// record has been read (a refused record leaves them as they were).
thread_local LPCTSTR t_lpszOwnStateProfile = NULL;

}  // namespace

// What a load read before it touches any live bar.
struct CRAZPLoadedDockLayout
{
    struct Binding
    {
        CRAZPDockingControlBar* pBar;  // kept: used only while FromHandlePermanent(hwndBar) finds it
        CRAZPSlider* pSlider;          // kept: used only while FromHandlePermanent(hwndSlider) finds it
        HWND hwndBar;
        HWND hwndSlider;
    };
    std::vector<CRAZPSlider*> sliders;          // created, newest first
    std::vector<Binding> bindings;
    std::list<CObject*> order;                  // sliders and bound panes, the latest read first
    std::vector<CRAZPBaseTabbedBar*> tabbedBars;      // tabbed bars that cannot float
    std::vector<std::unique_ptr<CRAZPTabWnd>> tabRecords;  // their tab windows' records
    std::vector<CRAZPMiniFrameWnd*> miniFrames;  // created
    CList<RAZP_AUTOHIDEBAR_SAVE_INFO, RAZP_AUTOHIDEBAR_SAVE_INFO&> saveInfos;
    std::vector<int> mdiTabbedIDs;

    // Every bar a loaded tree holds, hidden ones too (a closed tabbed bar
    // stays in its tree, and keeps its place in the order).
    static const CObList& TreeBars(CRAZPSlider* pSlider)
    {
        static const CObList lstNone;
        const CRAZPBarContainerManager* pTree = pSlider->GetContainerManager();
        return pTree != NULL ? pTree->GetBars() : lstNone;
    }

    // Binds every pane a loaded tree holds to that tree's slider: the
    // entries of the record only give the order. A pane named by an entry
    // but held by no loaded tree is left where it is; one held by two loaded
    // trees or floating frames refuses the record.
    void BindHeldPanes(CRAZPDockManager* pManager)
    {
        std::map<CObject*, CObject*> holders;
        auto claim = [&](CObject* pPane, CObject* pHolder) {
            if (!holders.emplace(pPane, pHolder).second)
                AfxThrowArchiveException(CArchiveException::badIndex);
        };
        for (CRAZPSlider* pSlider : sliders)
        {
            const CObList& lstBars = TreeBars(pSlider);
            for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
                claim(lstBars.GetNext(pos), pSlider);
        }
        for (CRAZPMiniFrameWnd* pMiniFrame : miniFrames)
        {
            if (CRAZPMultiMiniFrameWnd* pMulti = DYNAMIC_DOWNCAST(CRAZPMultiMiniFrameWnd, pMiniFrame))
            {
                const CObList& lstBars = pMulti->GetContainerManager().GetBars();
                for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
                    claim(lstBars.GetNext(pos), pMulti);
            }
            else if (pMiniFrame->m_nRestoredEmbeddedBarID != 0)
            {
                CObject* pBar = pManager->FindBarByID(pMiniFrame->m_nRestoredEmbeddedBarID, TRUE);
                if (pBar != NULL)
                    claim(pBar, pMiniFrame);
            }
        }

        // The order as read, each object once, without panes no slider holds.
        std::list<CObject*> held;
        std::set<CObject*> seen;
        for (CObject* pObj : order)
        {
            if (!seen.insert(pObj).second)
                continue;
            const auto it = holders.find(pObj);
            if (pObj->IsKindOf(RUNTIME_CLASS(CRAZPSlider)) ||
                (it != holders.end() && it->second->IsKindOf(RUNTIME_CLASS(CRAZPSlider))))
                held.push_back(pObj);
        }
        // Panes a tree holds that no entry named come as if read last.
        for (CRAZPSlider* pSlider : sliders)
        {
            const CObList& lstBars = TreeBars(pSlider);
            for (POSITION pos = lstBars.GetTailPosition(); pos != NULL;)
            {
                CObject* pBar = lstBars.GetPrev(pos);
                if (seen.insert(pBar).second)
                    held.push_front(pBar);
            }
        }
        order.swap(held);
        bindings.clear();
        for (CObject* pObj : order)
        {
            const auto it = holders.find(pObj);
            if (it != holders.end())
                bindings.push_back({(CRAZPDockingControlBar*)pObj, (CRAZPSlider*)it->second,
                                    ((CWnd*)pObj)->GetSafeHwnd(), ((CWnd*)it->second)->GetSafeHwnd()});
        }
    }

    // Reads the whole record; on failure destroys what it made and passes
    // the exception on.
    void Read(CArchive& ar, CRAZPDockManager* pManager, CFrameWnd* pFrame)
    {
        try
        {
            ReadFixedTabbedBars(ar, pManager);
            ReadTreeEntries(ar, pManager, pFrame);
            ReadMiniFrames(ar, pFrame);
            BindHeldPanes(pManager);
            ReadSaveInfos(ar);
        }
        catch (CException*)
        {
            Undo();
            throw;
        }
    }

    // Tabbed bars that cannot float: each tab window's record is read aside;
    // the live tab window takes it once the whole record has been read.
    void ReadFixedTabbedBars(CArchive& ar, CRAZPDockManager* pManager)
    {
        const int n1 = RAZPReadLayoutCount(ar, RAZP_LAYOUT_TABBED_ENTRY_BYTES);
        for (int i = 0; i < n1; i++)
        {
            int nID = -1;
            ar >> nID;
            std::unique_ptr<CRAZPTabWnd> pRecord(new CRAZPTabWnd);
            pRecord->Serialize(ar);
            CRAZPBaseControlBar* pFound = pManager->FindBarByID((UINT)nID, TRUE);
            if (!IsTabbedBar(pFound) || ((CRAZPBaseTabbedBar*)pFound)->GetTabWnd() == NULL)
                continue;
            // A bar named again takes its last record.
            CRAZPBaseTabbedBar* pTabbed = (CRAZPBaseTabbedBar*)pFound;
            const auto it = std::find(tabbedBars.begin(), tabbedBars.end(), pTabbed);
            if (it != tabbedBars.end())
                tabRecords[it - tabbedBars.begin()] = std::move(pRecord);
            else
            {
                tabbedBars.push_back(pTabbed);
                tabRecords.push_back(std::move(pRecord));
            }
        }
    }

    // An entry whose pane a later slider's tree may hold: its place in the
    // order is kept (a null object) until that tree is read.
    struct Pending
    {
        int nID;
        std::list<CObject*>::iterator itPlace;
    };

    // The tabbed bar with the tab ID in a tree read so far, the latest
    // read first.
    CRAZPDockingControlBar* FindReadTabbedBar(int nTabID) const
    {
        for (CRAZPSlider* pSlider : sliders)
        {
            if (CRAZPDockingControlBar* pBar = pSlider->FindTabbedBarByTabID(nTabID))
                return pBar;
        }
        return NULL;
    }

    // The trees: default sliders with their records, and the panes named
    // between them. A tabbed bar is found by its first tab in the trees read
    // so far; one not found yet waits for a later slider's tree. Each entry
    // keeps the place it was named at, so that the order saved again is the
    // order read (which tree holds a pane is bound later, from the trees).
    void ReadTreeEntries(CArchive& ar, CRAZPDockManager* pManager, CFrameWnd* pFrame)
    {
        // Reading the trees makes sliders and tabbed bars of their own only:
        // the manager's bars stay as they are.
        CRAZPDockManager::CBarIndex index(pManager);
        const int n2 = RAZPReadLayoutCount(ar, RAZP_LAYOUT_ENTRY_BYTES);
        CRAZPSlider* pCurrent = NULL;
        std::vector<Pending> pending;
        for (int i = 0; i < n2; i++)
        {
            int nKind = -1;
            ar >> nKind;
            if (nKind == 0)
            {
                pCurrent = CRAZPSlider::LoadFromArchive(ar, TRUE, pFrame);
                sliders.insert(sliders.begin(), pCurrent);
                order.push_front(pCurrent);
                ResolvePending(pCurrent, pending);
            }
            else if (nKind == 1)
            {
                int nID = 0;
                ar >> nID;
                CRAZPDockingControlBar* pBar = NULL;
                if (nID == -1)
                {
                    ar >> nID;
                    pBar = FindReadTabbedBar(nID);
                }
                else
                    pBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pManager->FindBarByID((UINT)nID, TRUE));
                if (pBar != NULL && pCurrent != NULL)
                    order.push_front(pBar);
                else
                {
                    order.push_front(NULL);
                    pending.push_back({nID, order.begin()});
                }
            }
            else
                AfxThrowArchiveException(CArchiveException::badIndex);
        }
        order.remove(NULL);
    }

    // Pending IDs that a new slider's tree holds take their places.
    void ResolvePending(CRAZPSlider* pSlider, std::vector<Pending>& pending)
    {
        for (auto it = pending.begin(); it != pending.end();)
        {
            CRAZPDockingControlBar* pBar = pSlider->FindTabbedBarByTabID(it->nID);
            if (pBar != NULL)
            {
                *it->itPlace = pBar;
                it = pending.erase(it);
            }
            else
                ++it;
        }
    }

    // Floating frames, created under the frame.
    void ReadMiniFrames(CArchive& ar, CFrameWnd* pFrame)
    {
        const int n3 = RAZPReadLayoutCount(ar, RAZP_LAYOUT_FRAME_BYTES);
        CFrameWnd* pOldParent = CRAZPMiniFrameWnd::s_pLoadParentFrame;
        CRAZPMiniFrameWnd::s_pLoadParentFrame = pFrame;
        try
        {
            for (int i = 0; i < n3; i++)
            {
                CRAZPMiniFrameWnd* pMiniFrame = CRAZPMiniFrameWnd::ReadFromArchive(ar);
                if (pMiniFrame == NULL)
                    AfxThrowArchiveException(CArchiveException::badClass);
                miniFrames.push_back(pMiniFrame);
            }
        }
        catch (CException*)
        {
            CRAZPMiniFrameWnd::s_pLoadParentFrame = pOldParent;
            throw;
        }
        CRAZPMiniFrameWnd::s_pLoadParentFrame = pOldParent;
    }

    void ReadSaveInfos(CArchive& ar)
    {
        const int n4 = RAZPReadLayoutCount(ar, RAZP_LAYOUT_SAVE_INFO_BYTES);
        for (int i = 0; i < n4; i++)
        {
            RAZP_AUTOHIDEBAR_SAVE_INFO info;
            info.Serialize(ar);
            saveInfos.AddTail(info);
        }
    }

    // Destroys the windows the load made.
    void Undo()
    {
        // By handle: a window's end may take others of the load with it.
        std::vector<HWND> frameWnds, sliderWnds;
        for (CRAZPMiniFrameWnd* pFrame : miniFrames)
            frameWnds.push_back(pFrame->GetSafeHwnd());
        for (CRAZPSlider* pSlider : sliders)
            sliderWnds.push_back(pSlider->GetSafeHwnd());
        for (HWND hwnd : frameWnds)
        {
            CRAZPMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, CWnd::FromHandlePermanent(hwnd));
            if (pFrame != NULL)
                pFrame->DestroyWindow();  // last act: the next window is found again by its handle
        }
        for (HWND hwnd : sliderWnds)
            if (CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, CWnd::FromHandlePermanent(hwnd)))
                DestroyLoadedSlider(pSlider);
        miniFrames.clear();
        sliders.clear();
        bindings.clear();
    }
};

CRAZPDockingControlBar* CRAZPDockManager::FindPaneByID(int nID)
{
    if (nID == -1)
        return NULL;
    CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, FindBarByID((UINT)nID, TRUE));
    if (pPane != NULL)
        return pPane;
    const CList<HWND, HWND>& lstTabbed = CRAZPTabbedControlBar::GetTabbedControlBarList();
    for (POSITION pos = lstTabbed.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseTabbedBar* pTabbed =
            DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, CWnd::FromHandlePermanent(lstTabbed.GetNext(pos)));
        CWnd* pTab = pTabbed != NULL ? pTabbed->FindTabByID((UINT)nID) : NULL;
        if (pTab != NULL && pTab->IsKindOf(RUNTIME_CLASS(CRAZPDockingControlBar)))
            return (CRAZPDockingControlBar*)pTab;
    }
    return NULL;
}

BOOL CRAZPDockManager::AttachLoadedTabs(CRAZPBaseTabbedBar* pTabbed, const CList<int, int>& lstTabIDs)
{
    CList<int, int> lstIDs;
    lstIDs.AddTail(const_cast<CList<int, int>*>(&lstTabIDs));
    const HWND hwndTabbed = pTabbed->GetSafeHwnd();
    const HWND hwndFrame = m_pParentWnd->GetSafeHwnd();
    std::set<int> attached;
    for (POSITION posID = lstIDs.GetHeadPosition(); posID != NULL;)
    {
        // A pane named again is a tab here already: leaving, it would take
        // the bar's last tab away and the bar with it.
        const int nID = lstIDs.GetNext(posID);
        CRAZPDockingControlBar* pPane = attached.insert(nID).second ? FindPaneByID(nID) : NULL;
        if (pPane == NULL || pPane == pTabbed || TabbedOfPane(pPane) == pTabbed)
            continue;
        // The pane's hooks may destroy it (the bar goes on without it), the
        // bar or the frame (the load stops).
        CRAZPSenderGuard guard(pTabbed);
        guard.Watch(pPane).Watch(m_pParentWnd);
        BOOL bLived = !pPane->IsAutoHideMode() ||
                      RAZPNotify(guard, [&] { pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE); });
        if (bLived)
        {
            LeaveTabbedBar(pPane, m_pParentWnd);
            if (pPane->GetParentMiniFrame(TRUE) != NULL)
                bLived = RAZPNotify(guard, [&] { pPane->RemoveFromMiniFrame(m_pParentWnd, RAZP_DM_UNKNOWN); });
            else if (pPane->GetDefaultSlider() != NULL)
                pPane->UndockControlBar(TRUE);
        }
        if (bLived)
            bLived = RAZPNotify(guard, [&] { pPane->AttachToTabbedBar(pTabbed, RAZP_DM_UNKNOWN, FALSE, NULL); });
        if (!bLived && (!::IsWindow(hwndTabbed) || !::IsWindow(hwndFrame)))
            return FALSE;
    }
    if (pTabbed->GetTabsNum() == 0)
        return FALSE;
    // Made by the record, the bar takes its first tab's minimum size, as a
    // bar made when a pane takes a tab does.
    CRAZPControlBar* pFirst = DYNAMIC_DOWNCAST(CRAZPControlBar, pTabbed->GetTabBar(0, TRUE));
    if (pFirst != NULL)
        pFirst->GetMinSize(pTabbed->m_sizeMin);
    pTabbed->RestoreDetachedTabs(FALSE);
    pTabbed->AdjustLayout();
    return TRUE;
}

// ---------------------------------------------------------------------------
// RAZP_AUTOHIDEBAR_SAVE_INFO
// ---------------------------------------------------------------------------

RAZP_AUTOHIDEBAR_SAVE_INFO::RAZP_AUTOHIDEBAR_SAVE_INFO()
    : m_nBarID(-1), m_dwBarAlignment(0), m_bIsVisible(FALSE), m_rectBar(0, 0, 0, 0), m_lstSiblingBars(10),
      m_bFirstInGroup(TRUE), m_bLastInGroup(TRUE), m_bActiveInGroup(TRUE), m_pSavedBar(NULL)
{
}

RAZP_AUTOHIDEBAR_SAVE_INFO& RAZP_AUTOHIDEBAR_SAVE_INFO::operator=(const RAZP_AUTOHIDEBAR_SAVE_INFO& src)
{
    if (this == &src)
        return *this;
    m_lstSiblingBars.RemoveAll();
    m_nBarID = src.m_nBarID;
    m_dwBarAlignment = src.m_dwBarAlignment;
    m_bIsVisible = src.m_bIsVisible;
    m_rectBar = src.m_rectBar;
    m_lstSiblingBars.AddTail((CList<UINT, UINT>*)&src.m_lstSiblingBars);
    m_bFirstInGroup = src.m_bFirstInGroup;
    m_bLastInGroup = src.m_bLastInGroup;
    m_bActiveInGroup = src.m_bActiveInGroup;
    m_pSavedBar = src.m_pSavedBar;
    return *this;
}

void RAZP_AUTOHIDEBAR_SAVE_INFO::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        if (m_pSavedBar == NULL)
            AfxThrowArchiveException(CArchiveException::genericException);
        ar << (int)m_pSavedBar->GetDlgCtrlID();
        ar << (int)m_pSavedBar->GetCurrentAlignment();
        ar << (int)(CRAZPDockManager::s_bShowingAll ? m_pSavedBar->IsVisible() : TRUE);
        ar << (int)0;
        CRect rect;
        m_pSavedBar->GetWindowRect(rect);
        if (rect.IsRectEmpty())
            rect = m_pSavedBar->GetRestoredRect();
        RECT rc = rect;
        ar.Write(&rc, sizeof(RECT));
        CRAZPAutoHideToolBar* pToolBar = m_pSavedBar->m_pAutoHideBar;
        ar << (int)(pToolBar != NULL ? pToolBar->m_bFirstInGroup : TRUE);
        ar << (int)(pToolBar != NULL ? pToolBar->m_bLastInGroup : TRUE);
        ar << (int)(pToolBar != NULL ? pToolBar->m_bActiveInGroup : TRUE);
        return;
    }
    int nID = -1, nAlignment = 0, nVisible = 0;
    ar >> nID;
    ar >> nAlignment;
    ar >> nVisible;
    const int nSiblings = RAZPReadLayoutCount(ar, RAZP_LAYOUT_INT_BYTES);
    m_lstSiblingBars.RemoveAll();
    for (int i = 0; i < nSiblings; i++)
    {
        int nSibling = -1;
        ar >> nSibling;
        if (nSibling != -1)
            m_lstSiblingBars.AddTail((UINT)nSibling);
    }
    RECT rc;
    if (ar.Read(&rc, sizeof(RECT)) != sizeof(RECT))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    int nFirst = 1, nLast = 1, nActive = 1;
    ar >> nFirst;
    ar >> nLast;
    ar >> nActive;
    const DWORD dwAlignment = (DWORD)nAlignment;
    if (dwAlignment != CBRS_ALIGN_LEFT && dwAlignment != CBRS_ALIGN_RIGHT && dwAlignment != CBRS_ALIGN_TOP &&
        dwAlignment != CBRS_ALIGN_BOTTOM)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_nBarID = nID;
    m_dwBarAlignment = dwAlignment;
    m_bIsVisible = nVisible != 0;
    m_rectBar = rc;
    m_bFirstInGroup = nFirst != 0;
    m_bLastInGroup = nLast != 0;
    m_bActiveInGroup = nActive != 0;
}

// ---------------------------------------------------------------------------
// Registry
// ---------------------------------------------------------------------------

CString CRAZPDockManager::BuildStateKey(LPCTSTR lpszProfileName, UINT uiID)
{
    const CString strSection = RAZPBuildRegistryPath(_T("RAZPDockManagers"), lpszProfileName);
    CString strKey;
    strKey.Format(_T("%sRAZPDockManager-%d"), (LPCTSTR)strSection, (int)uiID);
    return strKey;
}

BOOL CRAZPDockManager::SaveState(LPCTSTR lpszProfileName, UINT uiID)
{
    {
        // Each pane of a squeezed tree stores its place from before.
        CRAZPSlider::CSqueezeLookup lookup;
        ForEachOwnState(*this, [&](CRAZPBaseControlBar* pBar) { pBar->SaveState(lpszProfileName, -1, (UINT)-1); },
                        [&](CRAZPMiniFrameWnd* pFrame) { pFrame->SaveState(lpszProfileName, (UINT)-1); });
    }
    const CString strKey = BuildStateKey(lpszProfileName, uiID);
    std::vector<BYTE> record;
    if (!RAZPWriteRegistryImage(strKey, kStateValue, [&](CArchive& ar) { Serialize(ar); }, &record))
        return FALSE;
    SaveKeptDivisions(strKey, record);
    return TRUE;
}

// The ID of a tree's first pane, depth first: the tree's name in the value.
static int TreeKey(const CRAZPBarContainer* pNode)
{
    if (pNode == NULL)
        return -1;
    for (int nSide = 0; nSide < 2; nSide++)
    {
        const CRAZPDockingControlBar* pBar = nSide == 0 ? pNode->GetLeftBar() : pNode->GetRightBar();
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL && pBar->GetDlgCtrlID() != -1)
            return pBar->GetDlgCtrlID();
        const int nKey = TreeKey(nSide == 0 ? pNode->GetLeftContainer() : pNode->GetRightContainer());
        if (nKey != -1)
            return nKey;
    }
    return -1;
}

// Nodes of a tree with a slider and a kept division, depth first.
static void CollectKeptDivisions(const CRAZPBarContainer* pNode, int nTreeKey, std::vector<DWORD>& fields)
{
    if (pNode == NULL)
        return;
    const RAZPKeptDivision kept = pNode->GetKeptDivision();
    if (pNode->GetSlider() != NULL && kept.nExtent > 0)
    {
        fields.push_back((DWORD)nTreeKey);
        fields.push_back((DWORD)pNode->GetSlider()->GetDlgCtrlID());
        fields.push_back((DWORD)kept.nLeft);
        fields.push_back((DWORD)kept.nExtent);
        fields.push_back(kept.bKeptAtHide ? 1 : 0);
    }
    CollectKeptDivisions(pNode->GetLeftContainer(), nTreeKey, fields);
    CollectKeptDivisions(pNode->GetRightContainer(), nTreeKey, fields);
}

void CRAZPDockManager::SaveKeptDivisions(const CString& strKey, const std::vector<BYTE>& record)
{
    std::vector<DWORD> fields;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, m_lstControlBars.GetNext(pos));
        if (pSlider != NULL && pSlider->IsDefault() && pSlider->GetContainerManager() != NULL)
        {
            const CRAZPBarContainer* pRoot = pSlider->GetContainerManager()->GetRootContainer();
            const int nTreeKey = TreeKey(pRoot);
            if (nTreeKey != -1)
                CollectKeptDivisions(pRoot, nTreeKey, fields);
        }
    }
    CRAZPRegistryHolder holder;
    CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
    if (pReg == NULL || !pReg->CreateKey(strKey))
        return;
    // A value of an earlier save belongs to another layout.
    if (fields.empty())
    {
        pReg->DeleteValue(kKeptDivisionsValue);
        return;
    }
    std::vector<DWORD> image = {(DWORD)record.size(), RecordHash(record), (DWORD)(fields.size() / kKeptDivisionFields)};
    image.insert(image.end(), fields.begin(), fields.end());
    pReg->WriteBinary(kKeptDivisionsValue, (LPBYTE)image.data(), (UINT)(image.size() * sizeof(DWORD)));
}

void CRAZPDockManager::LoadKeptDivisions(const CString& strKey, const std::vector<BYTE>& record)
{
    m_loadedKeptDivisions.clear();
    std::vector<BYTE> value;
    if (!RAZPReadRegistryImage(strKey, kKeptDivisionsValue, value) || value.size() < kKeptDivisionHeader)
        return;
    auto field = [&](size_t nIndex) {
        DWORD dw = 0;
        memcpy(&dw, value.data() + nIndex * sizeof(DWORD), sizeof(DWORD));
        return dw;
    };
    // Only the divisions saved with this very layout, whole.
    const size_t nCount = field(2);
    if (field(0) != record.size() || field(1) != RecordHash(record) ||
        nCount != (value.size() - kKeptDivisionHeader) / kKeptDivisionEntry ||
        (value.size() - kKeptDivisionHeader) % kKeptDivisionEntry != 0)
        return;
    std::map<std::pair<int, int>, RAZPKeptDivision> divisions;
    for (size_t i = 0; i < nCount; i++)
    {
        const size_t nFirst = 3 + kKeptDivisionFields * i;
        const int nTreeKey = (int)field(nFirst), nID = (int)field(nFirst + 1);
        RAZPKeptDivision kept;
        kept.nLeft = (int)field(nFirst + 2);
        kept.nExtent = (int)field(nFirst + 3);
        const DWORD dwAtHide = field(nFirst + 4);
        kept.bKeptAtHide = dwAtHide != 0;
        // A division live code makes: both sides present, within a window's extent.
        if (kept.nLeft <= 0 || kept.nLeft >= kept.nExtent || kept.nExtent > SHRT_MAX || dwAtHide > 1 ||
            !divisions.emplace(std::make_pair(nTreeKey, nID), kept).second)
            return;
    }
    m_loadedKeptDivisions.swap(divisions);
}

BOOL CRAZPDockManager::LoadState(LPCTSTR lpszProfileName, UINT uiID)
{
    m_loadedKeptDivisions.clear();
    std::vector<BYTE> image;
    if (!RAZPReadRegistryImage(BuildStateKey(lpszProfileName, uiID), kStateValue, image))
    {
        // Without a layout the bars' own states are still applied by SetDockState.
        LoadOwnStates(*this, lpszProfileName);
        return FALSE;
    }
    const LPCTSTR lpszOldProfile = t_lpszOwnStateProfile;
    t_lpszOwnStateProfile = lpszProfileName;
    // A refused record has been undone by Serialize and the bars' own states
    // were not loaded: the live layout is unchanged.
    const BOOL bResult = RAZPLoadArchiveImage(image, [&](CArchive& ar) { Serialize(ar); });
    m_bLoadFailed = !bResult;
    if (bResult)
        LoadKeptDivisions(BuildStateKey(lpszProfileName, uiID), image);
    t_lpszOwnStateProfile = lpszOldProfile;
    return bResult;
}

// ---------------------------------------------------------------------------
// The record
// ---------------------------------------------------------------------------

void CRAZPDockManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        StoreLayout(ar);
        return;
    }
    // Loading: the record is read whole as plain data and checked against
    // the live frame; one that does not fit it is refused before anything is
    // made. Then everything is read into a layout of its own; live bars are
    // changed only once the whole record has been read.
    std::vector<BYTE> image((size_t)RAZPArchiveBytesLeft(ar));
    if (!image.empty())
        ar.Read(image.data(), (UINT)image.size());
    std::shared_ptr<CRAZPDockLayoutPlan> pPlan(new CRAZPDockLayoutPlan);
    if (!pPlan->Read(image) || !pPlan->Check(*this))
        AfxThrowArchiveException(CArchiveException::badIndex);
    CMemFile file(image.data(), (UINT)image.size());
    CArchive arImage(&file, CArchive::load);
    CRAZPLoadedDockLayout loaded;
    try
    {
        loaded.Read(arImage, this, m_pParentWnd);
    }
    catch (...)
    {
        arImage.Abort();
        throw;
    }
    arImage.Close();
    // The MDI-tabbed panes end the record: the plan has read them.
    loaded.mdiTabbedIDs = pPlan->hidden;
    m_pLoadedPlan = pPlan;
    TakeLoadedLayout(loaded);
}

void CRAZPDockManager::StoreLayout(CArchive& ar)
{
    // Empty floatable tabbed bars go first.
    CObList lstCopy;
    lstCopy.AddTail(&m_lstControlBars);
    for (POSITION pos = lstCopy.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = lstCopy.GetNext(pos);
        if (IsTabbedBar(pObj) && ((CRAZPBaseTabbedBar*)pObj)->GetTabsNum() == 0 &&
            ((CRAZPBaseTabbedBar*)pObj)->CanFloat())
            ((CRAZPBaseTabbedBar*)pObj)->UndockControlBar(TRUE);
    }
    // The trees are as they will be written: each pane and slider of a
    // squeezed one stores its place from before.
    CRAZPSlider::CSqueezeLookup lookup;
    // Floating frames forget a bar that has no ID to be found by.
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
        ((CRAZPMiniFrameWnd*)m_lstMiniFrames.GetNext(pos))->ForgetBarIfUnidentified();

    // Tabbed bars that cannot float, with their tab windows.
    CObList lstFixedTabbed;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstControlBars.GetNext(pos);
        if (IsTabbedBar(pObj) && !((CRAZPBaseTabbedBar*)pObj)->CanFloat())
            lstFixedTabbed.AddTail(pObj);
    }
    ar << (int)lstFixedTabbed.GetCount();
    for (POSITION pos = lstFixedTabbed.GetHeadPosition(); pos != NULL;)
    {
        CRAZPBaseTabbedBar* pTabbed = (CRAZPBaseTabbedBar*)lstFixedTabbed.GetNext(pos);
        ar << (int)pTabbed->GetDlgCtrlID();
        pTabbed->SerializeTabWindow(ar);
    }

    // Panes and default sliders, from the tail. Only entries that
    // can be written are counted.
    CObList lstEntries;
    for (POSITION pos = m_lstControlBars.GetTailPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstControlBars.GetPrev(pos);
        if (CRAZPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pObj))
        {
            if (!pBar->CanFloat())
                continue;
            if (pBar->GetDlgCtrlID() == -1 &&
                (!IsTabbedBar(pBar) || FirstTabID((CRAZPBaseTabbedBar*)pBar) == -1))
                continue;
            lstEntries.AddTail(pObj);
        }
        else if (CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pObj))
        {
            // A slider whose tree lost its panes is only a recent place
            // of panes now elsewhere: read back, it would be empty and go
            // at once.
            if (pSlider->IsDefault() && pSlider->GetContainerManager() != NULL &&
                !pSlider->GetContainerManager()->IsEmpty())
                lstEntries.AddTail(pObj);
        }
    }
    ar << (int)lstEntries.GetCount();
    for (POSITION pos = lstEntries.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = lstEntries.GetNext(pos);
        if (CRAZPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pObj))
        {
            ar << (int)1;
            ar << (int)pBar->GetDlgCtrlID();
            if (pBar->GetDlgCtrlID() == -1)
                ar << FirstTabID((CRAZPBaseTabbedBar*)pBar);
        }
        else
        {
            ar << (int)0;
            ((CRAZPSlider*)pObj)->Serialize(ar);
        }
    }

    // Floating frames holding a bar.
    CObList lstFrames;
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CRAZPMiniFrameWnd* pFrame = (CRAZPMiniFrameWnd*)m_lstMiniFrames.GetNext(pos);
        if (pFrame->GetControlBarCount() > 0)
            lstFrames.AddTail(pFrame);
    }
    ar << (int)lstFrames.GetCount();
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != NULL;)
        ar.WriteObject(lstFrames.GetNext(pos));

    // Auto-hidden panes; the count is that of the records written.
    CObList lstAutoHidden;
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, m_lstAutoHideBars.GetNext(pos));
        CRAZPDockingControlBar* pBar = pSlider != NULL ? pSlider->GetFirstBar() : NULL;
        if (pBar != NULL)
            lstAutoHidden.AddTail(pBar);
    }
    ar << (int)lstAutoHidden.GetCount();
    for (POSITION pos = lstAutoHidden.GetHeadPosition(); pos != NULL;)
    {
        RAZP_AUTOHIDEBAR_SAVE_INFO info;
        info.m_pSavedBar = (CRAZPDockingControlBar*)lstAutoHidden.GetNext(pos);
        info.Serialize(ar);
    }

    // MDI-tabbed panes: a pane that stands in another place of the layout
    // (docked, a tab, floating or auto-hidden) is written there only.
    CList<int, int> lstHidden;
    for (POSITION pos = m_lstMDITabbedBars.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(m_lstMDITabbedBars.GetNext(pos));
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pWnd);
        if (pPane == NULL)
            lstHidden.AddTail(-1);
        else if (pPane->GetDefaultSlider() == NULL && !pPane->IsTabbed() && pPane->GetParentMiniFrame(TRUE) == NULL &&
                 !pPane->IsAutoHideMode())
            lstHidden.AddTail(pPane->GetDlgCtrlID());
    }
    ar << (int)lstHidden.GetCount();
    for (POSITION pos = lstHidden.GetHeadPosition(); pos != NULL;)
        ar << lstHidden.GetNext(pos);
}

void CRAZPDockManager::TakeLoadedLayout(CRAZPLoadedDockLayout& loaded)
{
    // A bar kept hidden reads no record of its own in this load: a state an
    // earlier load gave it (while a layout listed it) does not say how the
    // record shows it.
    for (POSITION pos = m_lstMDITabbedBars.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(m_lstMDITabbedBars.GetNext(pos));
        if (CRAZPBaseControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPBaseControlBar, pWnd))
            pBar->SetStateLoaded(FALSE);
    }
    // The record is whole: the bars load their own states, the loaded
    // objects replace the manager's load lists and the live panes are bound.
    if (t_lpszOwnStateProfile != NULL)
    {
        const LPCTSTR lpszProfile = t_lpszOwnStateProfile;
        t_lpszOwnStateProfile = NULL;
        LoadOwnStates(*this, lpszProfile);
    }
    const HWND hwndFrame = m_pParentWnd->GetSafeHwnd();
    m_lstLoadedBars.RemoveAll();
    m_lstLoadedTabbedBars.RemoveAll();
    m_lstLoadedMiniFrames.RemoveAll();
    m_lstLoadedAutoHideBarIDs.RemoveAll();
    // In the order the record was written from: listed again in that order,
    // the bars are written back the same.
    for (CObject* pObj : loaded.order)
        m_lstLoadedBars.AddTail(pObj);
    // The bars' own states ran their hooks: each pane and slider is found
    // again by its handle.
    for (const CRAZPLoadedDockLayout::Binding& binding : loaded.bindings)
    {
        CRAZPDockingControlBar* pBar = binding.pBar;
        if (CWnd::FromHandlePermanent(binding.hwndBar) != pBar ||
            CWnd::FromHandlePermanent(binding.hwndSlider) != binding.pSlider)
            continue;
        CRAZPSenderGuard guard(pBar);
        guard.Watch(binding.pSlider).Watch(m_pParentWnd);
        if (pBar->IsAutoHideMode() &&
            !RAZPNotify(guard, [&] { pBar->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE); }))
        {
            if (!::IsWindow(hwndFrame))
                return;
            continue;
        }
        pBar->SetLoadedSlider(binding.pSlider->GetSafeHwnd());
        pBar->SetCurrentAlignment(binding.pSlider->GetCurrentAlignment());
    }
    for (size_t i = 0; i < loaded.tabbedBars.size(); i++)
    {
        loaded.tabbedBars[i]->GetTabWnd()->TakeRestoredTabs(*loaded.tabRecords[i]);
        m_lstLoadedTabbedBars.AddTail(loaded.tabbedBars[i]);
    }
    for (CRAZPMiniFrameWnd* pMiniFrame : loaded.miniFrames)
        m_lstLoadedMiniFrames.AddTail(pMiniFrame);
    m_lstLoadedAutoHideBarIDs.AddTail(&loaded.saveInfos);
    for (int nID : loaded.mdiTabbedIDs)
        MakeMDITabbed(nID == -1 ? NULL : DYNAMIC_DOWNCAST(CRAZPDockingControlBar, FindBarByID((UINT)nID, TRUE)));
}

void CRAZPDockManager::MakeMDITabbed(CRAZPDockingControlBar* pBar)
{
    if (pBar == NULL)
        return;
    // The pane's hooks may destroy it, or the frame: nothing more is done then.
    CRAZPSenderGuard guard(pBar);
    guard.Watch(m_pParentWnd);
    if (pBar->IsAutoHideMode() &&
        !RAZPNotify(guard, [&] { pBar->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE); }))
        return;
    if (pBar->GetParentMiniFrame(TRUE) != NULL)
    {
        if (!RAZPNotify(guard, [&] { pBar->RemoveFromMiniFrame(m_pParentWnd, RAZP_DM_UNKNOWN); }))
            return;
    }
    else if (pBar->IsTabbed())
        LeaveTabbedBar(pBar, m_pParentWnd);
    else
        pBar->UndockControlBar(FALSE);
    pBar->ShowWindow(SW_HIDE);
    if (m_lstMDITabbedBars.Find(pBar->GetSafeHwnd()) == NULL)
        m_lstMDITabbedBars.AddTail(pBar->GetSafeHwnd());
    pBar->m_bMDITabbed = TRUE;
}

// ---------------------------------------------------------------------------
// Applying a loaded layout
// ---------------------------------------------------------------------------

// What a load made and SetDockState will not apply: its sliders with the
// tabbed bars their trees made, and its floating frames.
void CRAZPDockManager::DropLoadedLayout()
{
    // By handle: a frame's end may take others with it, or the host frame.
    CList<HWND, HWND> lstFrames;
    for (POSITION pos = m_lstLoadedMiniFrames.GetHeadPosition(); pos != NULL;)
        lstFrames.AddTail(((CWnd*)m_lstLoadedMiniFrames.GetNext(pos))->GetSafeHwnd());
    CRAZPSenderGuard guard(m_pParentWnd);
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != NULL;)
    {
        CRAZPMiniFrameWnd* pFrame =
            DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, CWnd::FromHandlePermanent(lstFrames.GetNext(pos)));
        if (pFrame != NULL && !RAZPNotify(guard, [&] { pFrame->DestroyWindow(); }))
            return;
    }
    CList<HWND, HWND> lstSliders;
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstLoadedBars.GetNext(pos);
        if (CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pObj))
            lstSliders.AddTail(pSlider->GetSafeHwnd());
        else if (CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pObj))
            pPane->SetLoadedSlider(NULL);
    }
    for (POSITION pos = lstSliders.GetHeadPosition(); pos != NULL;)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, CWnd::FromHandlePermanent(lstSliders.GetNext(pos)));
        if (pSlider != NULL)
            DestroyLoadedSlider(pSlider);
    }
    m_lstLoadedBars.RemoveAll();
    m_lstLoadedMiniFrames.RemoveAll();
    m_lstLoadedTabbedBars.RemoveAll();
    m_lstLoadedAutoHideBarIDs.RemoveAll();
    m_pLoadedPlan.reset();
}

void CRAZPDockManager::SetDockState()
{
    // Bars may have come or gone since the record was loaded: it is checked
    // against the frame as it is now, and not applied when it fits no more.
    if (!m_bLoadFailed && m_pLoadedPlan != NULL && !m_pLoadedPlan->Check(*this))
    {
        DropLoadedLayout();
        m_bLoadFailed = TRUE;
    }
    m_pLoadedPlan.reset();
    if (m_bLoadFailed || (m_lstLoadedBars.IsEmpty() && m_lstLoadedMiniFrames.IsEmpty() &&
                          m_lstLoadedTabbedBars.IsEmpty() && m_lstLoadedAutoHideBarIDs.IsEmpty() &&
                          m_lstControlBars.IsEmpty()))
    {
        m_loadedKeptDivisions.clear();
        return;
    }

    s_bLayoutRestoring = TRUE;
    s_bLayoutDisabled = TRUE;
    m_bApplyingLayout = TRUE;

    // Each step runs hooks of bars, panes and floating frames, whose
    // handlers may close the frame, and this manager with it: a step stops
    // there, and so does the whole, touching nothing of the manager.
    CRAZPSenderGuard guard(m_pParentWnd);
    auto step = [&](auto fnStep) {
        if (RAZPNotify(guard, fnStep))
            return TRUE;
        s_bLayoutDisabled = FALSE;
        s_bLayoutRestoring = FALSE;
        return FALSE;
    };
    if (!step([&] { LeaveAutoHideGroups(); }))
        return;
    // The panes leave their trees and take the loaded ones with the frame's
    // redraw off: each window move under a shown frame makes the system
    // work out the visible areas of the windows beside it again.
    BOOL bRedrawOff = FALSE;
    if (!step([&] { bRedrawOff = TurnSiteRedrawOff(); }) || !step([&] { TakeLoadedSliders(); }) ||
        !step([&] { RestoreSiteRedraw(bRedrawOff); }) || !step([&] { RestoreLoadedMiniFrames(); }) ||
        !step([&] { RestoreFixedBars(); }) || !step([&] { bRedrawOff = TurnSiteRedrawOff(); }) ||
        !step([&] { RestoreLoadedPanes(); }) || !step([&] { LayLoadedTreesAlongSliders(); }) ||
        !step([&] { RestoreSiteRedraw(bRedrawOff); }) || !step([&] { ListLoadedBars(); }) ||
        !step([&] { RestoreAutoHiddenPanes(); }))
        return;
    s_bLayoutDisabled = FALSE;

    // By handle: a tabbed bar's hooks may end others of the list.
    std::vector<HWND> loadedTabbed;
    for (POSITION pos = m_lstLoadedTabbedBars.GetHeadPosition(); pos != NULL;)
        loadedTabbed.push_back(((CWnd*)m_lstLoadedTabbedBars.GetNext(pos))->GetSafeHwnd());
    for (HWND hwnd : loadedTabbed)
    {
        CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, CWnd::FromHandlePermanent(hwnd));
        if (pTabbed != NULL && !step([&] { pTabbed->RestoreDetachedTabs(TRUE); }))
            return;
    }

    // By handle: a loaded slider may go with the last bar of its tree.
    const std::vector<HWND> loadedSliders = LoadedSliderWnds();
    if (!step([&] { DropUnusedLoadedTabbedBars(loadedSliders); }) ||
        !step([&] { RememberLoadedPlaces(loadedSliders); }) || !step([&] { DropEmptyBars(); }) ||
        !step([&] { ForgetPlacedHiddenBars(); }) || !step([&] { bRedrawOff = TurnSiteRedrawOff(); }) ||
        !step([&] { AdjustDockingLayout(NULL); }) || !step([&] { RestoreSiteRedraw(bRedrawOff); }))
        return;
    m_bApplyingLayout = FALSE;
    if (m_pParentWnd != NULL && m_pParentWnd->GetSafeHwnd() != NULL)
        m_pParentWnd->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    m_lstLoadedBars.RemoveAll();
    m_lstLoadedMiniFrames.RemoveAll();
    m_lstLoadedTabbedBars.RemoveAll();
    m_loadedKeptDivisions.clear();
    s_bLayoutRestoring = FALSE;
}

// The objects of a bar list, for membership checks inside loops over bars.
static void ListedIn(const CObList& lst, std::unordered_set<CObject*>& listed)
{
    listed.clear();
    listed.reserve((size_t)lst.GetCount());
    for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
        listed.insert(lst.GetNext(pos));
}

// Auto-hidden panes come back first (a group with its first toolbar).
void CRAZPDockManager::LeaveAutoHideGroups()
{
    CObList lstSliders;
    lstSliders.AddTail(&m_lstAutoHideBars);
    std::unordered_set<CObject*> listed;
    ListedIn(m_lstAutoHideBars, listed);
    for (POSITION pos = lstSliders.GetHeadPosition(); pos != NULL;)
    {
        // A group's first pane leaving frees the sliders of the others:
        // only a slider still listed is looked at.
        CObject* pObj = lstSliders.GetNext(pos);
        if (listed.count(pObj) == 0)
            continue;
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pObj);
        if (pSlider == NULL || !::IsWindow(pSlider->GetSafeHwnd()))
            continue;
        CRAZPDockingControlBar* pBar = pSlider->GetFirstBar();
        if (pBar != NULL && pBar->IsAutoHideMode() && pBar->m_pAutoHideBar != NULL &&
            pBar->m_pAutoHideBar->m_bFirstInGroup)
        {
            // A pane's hooks may end the frame, and this manager with it.
            CRAZPSenderGuard guard(m_pParentWnd);
            if (!RAZPNotify(guard, [&] { pBar->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, TRUE); }))
                return;
            ListedIn(m_lstAutoHideBars, listed);
        }
    }
}

// Whether a pane goes from its tree to a loaded one at its loaded
// rectangle (RestoreLoadedPanes moves it there).
static BOOL TakesLoadedPlace(CObject* pObj, const std::unordered_set<CObject*>& loadedBars)
{
    CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pObj);
    return pPane != NULL && loadedBars.count(pPane) != 0 && ::IsWindow(pPane->GetLoadedSlider()) &&
           pPane->GetDefaultSlider() != CWnd::FromHandlePermanent(pPane->GetLoadedSlider()) &&
           pPane->WasStateLoaded() && !pPane->m_rectLoadedDocked.IsRectNull();
}

// Panes take the loaded sliders as their default sliders. A tree all of
// whose panes take loaded places is not laid out again as each leaves it
// (a tree of n panes would move them n times over): they are all moved to
// their loaded rectangles next.
void CRAZPDockManager::TakeLoadedSliders()
{
    const HWND hwndFrame = m_pParentWnd->GetSafeHwnd();
    std::unordered_set<CObject*> loadedBars;
    ListedIn(m_lstLoadedBars, loadedBars);
    // By the trees' sliders' handles (a slider goes with its tree's last pane).
    std::unordered_set<HWND> treesLeft, treesKept;
    for (CObject* pObj : loadedBars)
    {
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pObj);
        CRAZPSlider* pSlider = pPane != NULL ? pPane->GetDefaultSlider() : NULL;
        const HWND hwndSlider = pSlider != NULL ? pSlider->GetSafeHwnd() : NULL;
        if (hwndSlider == NULL || treesLeft.count(hwndSlider) != 0 || treesKept.count(hwndSlider) != 0)
            continue;
        BOOL bAllLeave = pSlider->GetContainerManager() != NULL;
        if (bAllLeave)
        {
            const CObList& lstBars = pSlider->GetContainerManager()->GetBars();
            for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL && bAllLeave;)
                bAllLeave = TakesLoadedPlace(lstBars.GetNext(pos), loadedBars);
        }
        (bAllLeave ? treesLeft : treesKept).insert(hwndSlider);
    }
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_lstLoadedBars.GetNext(pos));
        if (pBar == NULL || !::IsWindow(pBar->GetSafeHwnd()))
            continue;
        if (pBar->GetParentMiniFrame(TRUE) != NULL)
        {
            // The pane's hooks may destroy it (the load goes on without it),
            // or the frame.
            CRAZPSenderGuard guard(pBar);
            guard.Watch(m_pParentWnd);
            if (!RAZPNotify(guard, [&] { pBar->RemoveFromMiniFrame(m_pParentWnd, RAZP_DM_UNKNOWN); }))
            {
                if (!::IsWindow(hwndFrame))
                    return;
                continue;
            }
        }
        else
            LeaveTabbedBar(pBar, m_pParentWnd);
        if (pBar->GetParent() != m_pParentWnd)
            pBar->SetParent(m_pParentWnd);
        CRAZPSlider* pOld = pBar->GetDefaultSlider();
        CRAZPBarContainer::s_bTreeLeft = pOld != NULL && treesLeft.count(pOld->GetSafeHwnd()) != 0;
        pBar->SetDefaultSlider(pBar->GetLoadedSlider());
        CRAZPBarContainer::s_bTreeLeft = FALSE;
    }
}

// Loaded floating frames take their bars back.
void CRAZPDockManager::RestoreLoadedMiniFrames()
{
    // By handle: a frame's bars' hooks may end other frames, or the host.
    CList<HWND, HWND> lstFrames;
    for (POSITION pos = m_lstLoadedMiniFrames.GetHeadPosition(); pos != NULL;)
        lstFrames.AddTail(((CWnd*)m_lstLoadedMiniFrames.GetNext(pos))->GetSafeHwnd());
    CRAZPSenderGuard guard(m_pParentWnd);
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != NULL;)
    {
        CRAZPMiniFrameWnd* pLoaded =
            DYNAMIC_DOWNCAST(CRAZPMiniFrameWnd, CWnd::FromHandlePermanent(lstFrames.GetNext(pos)));
        if (pLoaded == NULL)
            continue;
        pLoaded->SetWindowPos(NULL, 0, 0, 0, 0,
                              SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        if (!RAZPNotify(guard, [&] { pLoaded->RestoreBarsAfterLoad(this); }))
            return;
    }
}

// Whether a saved auto-hidden place names the pane (and no loaded tree
// holds it): that place docks it again, floating or not.
static BOOL DocksAgainAutoHidden(CRAZPDockingControlBar* pPane, const std::unordered_set<CObject*>& loadedBars,
                                 const std::unordered_set<int>& autoHiddenIDs)
{
    return loadedBars.count(pPane) == 0 && autoHiddenIDs.count((int)pPane->GetDlgCtrlID()) != 0;
}

// A docked bar that can neither float nor be resized, back at its recent
// place: the first dock bar on its recent side, at its recent docked
// rectangle, shown or hidden as it was saved. A dock bar that does not take
// it leaves it where it is, with its saved visibility.
static void RestoreRecentPlaceInDockBars(CRAZPDockManager* pManager, CRAZPControlBar* pBar)
{
    const CRAZPRecentDockInfo& info = pBar->GetRecentDockInfo();
    CRAZPDockBar* pDockBar = pManager->FindDockBarByAlignment(info.m_dwLastAlignment, TRUE);
    if (pDockBar != NULL && pBar->CanBeDockedTo(pDockBar) && pDockBar->CanAcceptBar(pBar))
    {
        const CRect rectDocked = info.m_rectLastDocked;
        pBar->UndockControlBar(TRUE);
        // The bar's hooks may destroy it, or the frame.
        CRAZPSenderGuard guard(pBar);
        guard.Watch(pManager->GetDockSiteFrameWnd());
        BOOL bDocked = FALSE;
        if (!RAZPNotify(guard, [&] { bDocked = pBar->DockTo(pDockBar, rectDocked, RAZP_DM_RECT); }))
            return;
        if (bDocked)
            pBar->Invalidate();
    }
    CRAZPDockBar* pParentDockBar = pBar->GetParentDockBar();
    if (pParentDockBar == NULL)
    {
        pBar->ShowControlBar(pBar->GetRecentVisibleState(), TRUE, FALSE);
        return;
    }
    pParentDockBar->ShowControlBarInRow(pBar, pBar->GetRecentVisibleState(), TRUE, FALSE);
    if (pBar->GetDockBarRow() != NULL)
        pBar->GetDockBarRow()->ExpandStretchedBars();
}

// Bars go back to their saved places: every bar held by a dock bar (a
// frame docks its toolbars without listing them), every fixed bar floating
// in a mini frame (a frame floats them without listing them either) and
// every listed bar that can float; a listed bar that cannot float takes its
// loaded rectangle and visibility where it is. Each listed bar whose state
// was loaded floats hidden at its recent floating rectangle, then docks at
// its recent position or shows floating. Two kinds are kept from that round trip, as
// it would lose their place:
// - a docking pane floats only when a saved auto-hidden place docks it
//   again: any other would stay floating hidden (the panes of the loaded
//   trees have left the bar list for their loaded sliders already);
// - a bar held by a dock bar that can neither float nor be resized goes
//   back to its recent place inside the dock bars: docked again through
//   DockControlBar it would leave them for the bar list.
void CRAZPDockManager::RestoreFixedBars()
{
    std::vector<CRAZPControlBar*> lstRestore;
    std::unordered_set<CRAZPControlBar*> restoreSet;
    auto addRestore = [&](CRAZPControlBar* pBar) {
        if (restoreSet.insert(pBar).second)
            lstRestore.push_back(pBar);
    };
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = m_lstControlBars.GetNext(pos);
        if (CRAZPDockBar* pDockBar = DYNAMIC_DOWNCAST(CRAZPDockBar, pObj))
        {
            const CObList& lstDocked = pDockBar->GetControlBars();
            for (POSITION posDocked = lstDocked.GetHeadPosition(); posDocked != NULL;)
            {
                CRAZPControlBar* pDocked = DYNAMIC_DOWNCAST(CRAZPControlBar, lstDocked.GetNext(posDocked));
                if (pDocked != NULL)
                    addRestore(pDocked);
            }
            continue;
        }
        CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pObj);
        if (pBar == NULL)
            continue;
        if (pBar->CanFloat())
            addRestore(pBar);
        else if (pBar->WasStateLoaded())
        {
            if (!pBar->m_rectLoadedDocked.IsRectEmpty())
            {
                const CRect& rect = pBar->m_rectLoadedDocked;
                pBar->SetWindowPosDeferred(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED, NULL);
            }
            // The bar's hooks may change the bar list: the bars are not
            // restored further then.
            CRAZPSenderGuard guard(pBar);
            guard.Watch(m_pParentWnd);
            const INT_PTR nListed = m_lstControlBars.GetCount();
            if (!RAZPNotify(guard, [&] { pBar->ShowControlBar(pBar->GetRecentVisibleState(), TRUE, FALSE); }) ||
                m_lstControlBars.GetCount() != nListed)
                return;
        }
    }
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != NULL;)
    {
        CRAZPMiniFrameWnd* pFrame = (CRAZPMiniFrameWnd*)m_lstMiniFrames.GetNext(pos);
        CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, pFrame->GetControlBar());
        if (pBar != NULL && !pBar->IsKindOf(RUNTIME_CLASS(CRAZPDockingControlBar)))
            addRestore(pBar);
    }
    std::unordered_set<CObject*> loadedBars;
    ListedIn(m_lstLoadedBars, loadedBars);
    std::unordered_set<int> autoHiddenIDs;
    for (POSITION pos = m_lstLoadedAutoHideBarIDs.GetHeadPosition(); pos != NULL;)
        autoHiddenIDs.insert(m_lstLoadedAutoHideBarIDs.GetNext(pos).m_nBarID);
    // By handle: a bar's hooks may destroy others of the list, or the frame.
    std::vector<HWND> restoreWnds;
    for (CRAZPControlBar* pBar : lstRestore)
        restoreWnds.push_back(pBar->GetSafeHwnd());
    const HWND hwndFrame = m_pParentWnd->GetSafeHwnd();
    for (HWND hwnd : restoreWnds)
    {
        CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, CWnd::FromHandlePermanent(hwnd));
        if (pBar == NULL || !pBar->WasStateLoaded() || pBar->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabbedBar)))
            continue;
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar);
        if (pPane != NULL && !DocksAgainAutoHidden(pPane, loadedBars, autoHiddenIDs))
            continue;
        CRAZPSenderGuard guard(m_pParentWnd);
        if (!RAZPNotify(guard, [&] { pBar->FloatControlBar(pBar->GetRecentDockInfo().m_rectLastFloating, RAZP_DM_SHOW, FALSE); }))
            return;
    }
    for (HWND hwnd : restoreWnds)
    {
        CRAZPControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPControlBar, CWnd::FromHandlePermanent(hwnd));
        if (!::IsWindow(hwndFrame))
            return;
        if (pBar == NULL || !pBar->WasStateLoaded() || pBar->IsKindOf(RUNTIME_CLASS(CRAZPDockingControlBar)))
            continue;
        if (pBar->GetParentDockBar() != NULL && !pBar->CanFloat() && !pBar->CanBeResized() &&
            !pBar->m_bRecentFloatingState)
            RestoreRecentPlaceInDockBars(this, pBar);
        else
            pBar->RestoreRecentPosition(this);
        pBar->UpdateFullSizeRect();
    }
}

// Panes of the loaded trees: their saved rectangles and visibility.
void CRAZPDockManager::RestoreLoadedPanes()
{
    // The saved rectangles first, in one batch: moved one by one, each
    // move would make every sibling's region over again. A pane squeezed
    // to no height or width was stored so too and goes back to its place:
    // left where it stood, it would widen its tree.
    HDWP hdwp = ::BeginDeferWindowPos((int)m_lstLoadedBars.GetCount());
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_lstLoadedBars.GetNext(pos));
        if (pBar == NULL || pBar->GetDefaultSlider() == NULL || !pBar->WasStateLoaded() ||
            pBar->m_rectLoadedDocked.IsRectNull())
            continue;
        const CRect& rect = pBar->m_rectLoadedDocked;
        hdwp = pBar->SetWindowPosDeferred(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED, hdwp);
    }
    if (hdwp != NULL)
        EndBarsBatch(hdwp, FALSE);

    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, m_lstLoadedBars.GetNext(pos));
        CRAZPSlider* pSlider = pBar != NULL ? pBar->GetDefaultSlider() : NULL;
        if (pSlider == NULL)
            continue;
        // A tabbed bar of the loaded tree was made from the record, shown or
        // hidden as the record says.
        CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pBar);
        BOOL bLeft = TRUE;
        CRAZPBarContainer* pNode = pTabbed != NULL ? pSlider->FindContainer(pTabbed, bLeft) : NULL;
        BOOL bVisible = TRUE;
        if (pBar->WasStateLoaded())
            bVisible = pBar->GetRecentVisibleState();
        else if (pNode != NULL)
            bVisible = (pTabbed->GetStyle() & WS_VISIBLE) != 0;
        pBar->ShowWindow(bVisible ? SW_SHOWNORMAL : SW_HIDE);
        pBar->SetCurrentAlignment(pSlider->GetCurrentAlignment());
        pSlider->ShowControlBar(pBar, bVisible);

        // A tabbed bar the loaded tree made takes its panes back by the IDs
        // its node recorded. One that stands in the tree under an ID of its
        // own (an outlook bar) keeps its own tabs: the record holds no tab
        // of it to restore, and restoring none would hide it.
        if (pNode == NULL || pNode->GetSavedBarID(bLeft) != -1)
            continue;
        AttachLoadedTabs(pTabbed, *pNode->GetTabIDList(bLeft));
    }
}

// Nodes of a loaded tree take the divisions saved with the layout for them.
static void GiveBackKeptDivisions(CRAZPBarContainer* pNode, int nTreeKey,
                                  const std::map<std::pair<int, int>, RAZPKeptDivision>& divisions)
{
    if (pNode == NULL)
        return;
    if (pNode->GetSlider() != NULL)
    {
        const auto it = divisions.find(std::make_pair(nTreeKey, pNode->GetSlider()->GetDlgCtrlID()));
        if (it != divisions.end())
            pNode->TakeKeptDivision(it->second);
    }
    GiveBackKeptDivisions(pNode->GetLeftContainer(), nTreeKey, divisions);
    GiveBackKeptDivisions(pNode->GetRightContainer(), nTreeKey, divisions);
}

// The loaded trees are divided where their loaded sliders stand (the
// panes' own records may have been saved with another layout).
void CRAZPDockManager::LayLoadedTreesAlongSliders()
{
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, m_lstLoadedBars.GetNext(pos));
        if (pSlider != NULL && pSlider->IsDefault() && pSlider->GetContainerManager() != NULL)
        {
            pSlider->GetContainerManager()->LayAlongSliders();
            if (m_loadedKeptDivisions.empty())
                continue;
            CRAZPBarContainer* pRoot = pSlider->GetContainerManager()->GetRootContainer();
            const int nTreeKey = TreeKey(pRoot);
            if (nTreeKey != -1)
                GiveBackKeptDivisions(pRoot, nTreeKey, m_loadedKeptDivisions);
        }
    }
}

// The loaded sliders and their panes join the bar list in their loaded
// order (a pane already listed moves to its loaded place).
void CRAZPDockManager::ListLoadedBars()
{
    // Each bar goes to the tail at its last place in the loaded order.
    std::vector<CRAZPBaseControlBar*> lstToList;
    std::unordered_set<CObject*> toList;
    for (POSITION pos = m_lstLoadedBars.GetTailPosition(); pos != NULL;)
    {
        CRAZPBaseControlBar* pBar = (CRAZPBaseControlBar*)m_lstLoadedBars.GetPrev(pos);
        if (!::IsWindow(pBar->GetSafeHwnd()))
            continue;
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pBar);
        if (pPane != NULL && (pPane->GetDefaultSlider() == NULL || pPane->IsTabbed() || pPane->IsAutoHideMode()))
            continue;
        if (toList.insert(pBar).second)
            lstToList.push_back(pBar);
    }
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != NULL;)
    {
        const POSITION posCur = pos;
        if (toList.count(m_lstControlBars.GetNext(pos)) != 0)
            m_lstControlBars.RemoveAt(posCur);
    }
    for (auto it = lstToList.rbegin(); it != lstToList.rend(); ++it)
    {
        m_lstControlBars.AddTail(*it);
        (*it)->m_pDockSite = m_pParentWnd;
    }
}

// Auto-hidden panes, on their saved sides. Each docks for a moment
// before it hides. The trees are first laid out after this, without the
// panes that left auto-hide mode above still docked beside them and with
// the auto-hide bars back: they get the room they were saved with and
// keep their loaded division instead of shrinking and growing back.
void CRAZPDockManager::RestoreAutoHiddenPanes()
{
    const HWND hwndFrame = m_pParentWnd->GetSafeHwnd();
    for (POSITION pos = m_lstLoadedAutoHideBarIDs.GetHeadPosition(); pos != NULL;)
    {
        RAZP_AUTOHIDEBAR_SAVE_INFO& info = m_lstLoadedAutoHideBarIDs.GetNext(pos);
        // A pane of a group shown again above is a tab now.
        CRAZPDockingControlBar* pBar = FindPaneByID(info.m_nBarID);
        if (pBar == NULL)
            continue;
        // The pane's hooks may destroy it (the load goes on without it), or
        // the frame.
        CRAZPSenderGuard guard(pBar);
        guard.Watch(m_pParentWnd);
        auto gone = [&]() { return !::IsWindow(hwndFrame); };
        if (pBar->IsAutoHideMode())
        {
            if (!RAZPNotify(guard, [&] { pBar->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, NULL, FALSE); }))
            {
                if (gone())
                    return;
                continue;
            }
        }
        else
            LeaveTabbedBar(pBar, m_pParentWnd);
        pBar->ShowWindow(SW_SHOW);
        BOOL bDocked = FALSE;
        if (!RAZPNotify(guard, [&] { bDocked = pBar->DockPaneTo(info.m_dwBarAlignment, NULL, 1, NULL, -1, FALSE); }))
        {
            if (gone())
                return;
            continue;
        }
        if (!bDocked)
            continue;
        CRect rect = info.m_rectBar;
        if (!rect.IsRectEmpty())
        {
            m_pParentWnd->ScreenToClient(rect);
            rect.NormalizeRect();
            pBar->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        CRAZPAutoHideToolBar* pToolBar = NULL;
        if (!RAZPNotify(guard, [&] { pToolBar = pBar->SetAutoHideMode(TRUE, info.m_dwBarAlignment, NULL, FALSE); }))
        {
            if (gone())
                return;
            continue;
        }
        if (pToolBar != NULL)
        {
            pToolBar->m_bFirstInGroup = info.m_bFirstInGroup;
            pToolBar->m_bLastInGroup = info.m_bLastInGroup;
            pToolBar->m_bActiveInGroup = info.m_bActiveInGroup;
            pToolBar->m_bRecentVisibleState = info.m_bIsVisible;
        }
        info.m_pSavedBar = pBar;
        if (pBar->IsHideAllInProgress() &&
            !RAZPNotify(guard, [&] { pBar->ShowControlBar(info.m_bIsVisible, FALSE, FALSE); }) && gone())
            return;
    }
}

// The handles of the loaded sliders.
std::vector<HWND> CRAZPDockManager::LoadedSliderWnds() const
{
    std::vector<HWND> sliderWnds;
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != NULL;)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, m_lstLoadedBars.GetNext(pos));
        if (pSlider != NULL)
            sliderWnds.push_back(pSlider->GetSafeHwnd());
    }
    return sliderWnds;
}

// Tabbed bars of the loaded trees that got no tab leave their trees (a
// slider left empty may go with its last bar: sliders are held by handle).
void CRAZPDockManager::DropUnusedLoadedTabbedBars(const std::vector<HWND>& loadedSliders)
{
    for (HWND hwndLoaded : loadedSliders)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, CWnd::FromHandlePermanent(hwndLoaded));
        CRAZPBarContainerManager* pTree = pSlider != NULL ? pSlider->GetContainerManager() : NULL;
        if (pTree == NULL || pTree->GetRootContainer() == NULL)
            continue;
        CObList lstTabbed;
        pTree->GetRootContainer()->GetLoadedTabbedBars(lstTabbed);
        for (POSITION posTabbed = lstTabbed.GetHeadPosition(); posTabbed != NULL;)
        {
            CRAZPBaseTabbedBar* pTabbed = (CRAZPBaseTabbedBar*)lstTabbed.GetNext(posTabbed);
            if (pTabbed->GetTabsNum() > 0)
                continue;
            pTree->RemoveControlBar(pTabbed);
            if (POSITION posListed = m_lstControlBars.Find(pTabbed))
                m_lstControlBars.RemoveAt(posListed);
            const HWND hwndSlider = pSlider->GetSafeHwnd();
            CRAZPBarContainer::DestroyLoadedTabbedBar(pTabbed);
            if (CWnd::FromHandlePermanent(hwndSlider) != pSlider)
                break;
        }
    }
}

// The panes and tabbed bars of the loaded trees remember their loaded
// places as their recent docked places (a restore records none as it
// moves them): a place remembered from before the load would keep the tree
// the pane left alive, emptied.
void CRAZPDockManager::RememberLoadedPlaces(const std::vector<HWND>& loadedSliders)
{
    // By handle: a bar's hooks may end other bars, a tree, or the frame.
    std::vector<HWND> barWnds;
    for (HWND hwndSlider : loadedSliders)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, CWnd::FromHandlePermanent(hwndSlider));
        if (pSlider == NULL || !pSlider->IsDefault() || pSlider->IsAutoHideMode() ||
            pSlider->GetContainerManager() == NULL)
            continue;
        const CObList& lstBars = pSlider->GetContainerManager()->GetBars();
        for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
        {
            CRAZPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, lstBars.GetNext(pos));
            if (pBar != NULL && pBar->GetDefaultSlider() == pSlider)
                barWnds.push_back(pBar->GetSafeHwnd());
        }
    }
    const HWND hwndFrame = m_pParentWnd->GetSafeHwnd();
    for (HWND hwnd : barWnds)
    {
        CRAZPDockingControlBar* pBar = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, CWnd::FromHandlePermanent(hwnd));
        if (pBar == NULL || pBar->GetDefaultSlider() == NULL)
            continue;
        // The bar's hooks may destroy it (the others still remember theirs),
        // or the frame.
        CRAZPSenderGuard guard(pBar);
        guard.Watch(m_pParentWnd);
        if (!RAZPNotify(guard, [&] { pBar->SaveRecentDockPosition(); }) && !::IsWindow(hwndFrame))
            return;
    }
}

// Sliders left empty go; so do floatable tabbed bars left without tabs.
void CRAZPDockManager::DropEmptyBars()
{
    CObList lstCopy;
    lstCopy.AddTail(&m_lstControlBars);
    std::unordered_set<CObject*> listed;
    ListedIn(m_lstControlBars, listed);
    for (POSITION pos = lstCopy.GetTailPosition(); pos != NULL;)
    {
        // Only a bar still listed is looked at; the list is read again
        // after each bar that went.
        CObject* pObj = lstCopy.GetPrev(pos);
        if (listed.count(pObj) == 0)
            continue;
        if (CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pObj))
        {
            const HWND hwndSlider = pSlider->GetSafeHwnd();
            const INT_PTR nListed = m_lstControlBars.GetCount();
            pSlider->CheckEmpty();
            if (!::IsWindow(hwndSlider) || m_lstControlBars.GetCount() != nListed)
                ListedIn(m_lstControlBars, listed);
        }
        else if (IsTabbedBar(pObj) && ((CRAZPBaseTabbedBar*)pObj)->GetTabsNum() == 0 &&
                 ((CRAZPBaseTabbedBar*)pObj)->CanFloat())
        {
            ((CRAZPBaseTabbedBar*)pObj)->UndockControlBar(TRUE);
            // The bar's hooks may end the frame, and this manager with it.
            CRAZPSenderGuard guard(m_pParentWnd);
            if (!RAZPNotify(guard, [&] { ((CRAZPBaseTabbedBar*)pObj)->DestroyWindow(); }))
                return;
            ListedIn(m_lstControlBars, listed);
        }
    }
}

// A bar kept hidden that the layout placed (docked, a tab, floating or
// auto-hidden) is kept hidden no more: it is written at its place only, and
// a layout that names it again finds it there.
void CRAZPDockManager::ForgetPlacedHiddenBars()
{
    for (POSITION pos = m_lstMDITabbedBars.GetHeadPosition(); pos != NULL;)
    {
        const POSITION posCur = pos;
        CRAZPDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CRAZPDockingControlBar, CWnd::FromHandlePermanent(m_lstMDITabbedBars.GetNext(pos)));
        if (pPane != NULL && (pPane->GetDefaultSlider() != NULL || pPane->IsTabbed() ||
                              pPane->GetParentMiniFrame(TRUE) != NULL || pPane->IsAutoHideMode()))
        {
            m_lstMDITabbedBars.RemoveAt(posCur);
            pPane->m_bMDITabbed = FALSE;
        }
    }
}
