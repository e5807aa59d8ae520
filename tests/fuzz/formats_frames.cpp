// Formats of the frames and docking: the dock layout (panes, sliders, a
// tabbed bar, floating frames, an auto-hidden group), the tasks pane and the
// outlook bar's pages.
#include <afxwin.h>

#include <list>
#include <memory>

#include "RAZPBaseTabWnd.h"
#include "RAZPDockManager.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPOutlookBar.h"
#include "RAZPOutlookWnd.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPTasksPane.h"
#include "formats.h"
#include "pane_test_host.h"

namespace fuzz {
namespace {

using namespace pane_test;


// Frames of these formats go with their host.
class CHostedFormat : public CFormat
{
public:
    void TearDown() override
    {
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        m_pFrame = NULL;
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\Orvisk\\Fuzz"));
    }

protected:
    CPaneHost* m_pFrame = NULL;
};

CRAZPBaseTabbedBar* TabbedOf(CWnd* pPane)
{
    CWnd* pTabWnd = pPane->GetParent();
    return DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pTabWnd != NULL ? pTabWnd->GetParent() : NULL);
}

// Bars in rows at the top and bottom; A over B on the left, C and D tabbed
// on the right, E floating alone, F and G in one floating frame, H and I
// tabbed at the bottom and auto-hidden as one group, J a hidden registered
// bar (as a closed MDI child leaves its pane). The record is the layout value and, after it, the divisions the
// trees' nodes keep beside it: [layout length][layout][kept divisions].
class CDockLayout : public CHostedFormat
{
public:
    static const UINT kFirstPane = 801;
    static const int kPanes = 10;  // A (801) to I (809) and J (812)
    static UINT PaneID(int i) { return i < 9 ? kFirstPane + i : 812 + (i - 9); }

    bool SetUp() override
    {
        m_pFrame = CreatePaneHost(CRect(100, 80, 740, 560));
        if (m_pFrame == NULL)
            return false;
        m_pFrame->EnableAutoHideBars(CBRS_ALIGN_ANY);
        const UINT barIDs[] = {800, 810, 811};
        const UINT dockBars[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM};
        for (int i = 0; i < 3; i++)
        {
            CTestBar* pBar = CreateBar(m_pFrame, barIDs[i], CSize(140 + 20 * i, 26), RGB(200, 120, 40 * i));
            if (pBar == NULL)
                return false;
            m_pFrame->GetDockManager()->DockControlBar(pBar, dockBars[i], NULL);
        }
        CTestPane** p = m_panes;
        for (int i = 0; i < kPanes; i++)
        {
            p[i] = CreatePane(m_pFrame, PaneID(i), CSize(150, 140));
            if (p[i] == NULL)
                return false;
            if (i == 5 || i == 6)
                p[i]->SetBarStyle(p[i]->GetBarStyle() | CBRS_FLOAT_MULTI);
            p[i]->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE);
        }
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        p[1]->UndockControlBar(FALSE);
        if (!p[1]->DockNextTo(p[0], CBRS_ALIGN_BOTTOM))
            return false;
        p[2]->UndockControlBar(FALSE);
        if (!p[2]->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE))
            return false;
        p[3]->UndockControlBar(FALSE);
        if (p[3]->AttachToTabbedBar(p[2], RAZP_DM_UNKNOWN, TRUE, NULL) == NULL || TabbedOf(p[2]) == NULL)
            return false;
        TabbedOf(p[2])->GetTabWnd()->SetActiveTab(1);
        for (int i : {4, 5, 6})
            p[i]->SetWindowPos(NULL, 0, 0, 170, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (!p[4]->FloatControlBar(CRect(260, 160, 420, 300), RAZP_DM_SHOW, TRUE))
            return false;
        if (!p[5]->FloatControlBar(CRect(440, 320, 620, 460), RAZP_DM_SHOW, TRUE))
            return false;
        CRAZPMultiMiniFrameWnd* pMulti = CRAZPMultiMiniFrameWnd::OfPane(p[5]);
        if (pMulti == NULL)
            return false;
        p[6]->UndockControlBar(FALSE);
        const CRect rectF = WindowRect(p[5]);
        MoveCursor(CPoint(rectF.right - 3, rectF.CenterPoint().y));
        pMulti->DockPaneIntoFrame(p[6]);
        MoveCursor(CPoint(5, 5));
        PumpMessages(30);
        p[7]->UndockControlBar(FALSE);
        if (!p[7]->DockPaneTo(CBRS_ALIGN_BOTTOM, NULL, 1, NULL, -1, FALSE))
            return false;
        p[8]->UndockControlBar(FALSE);
        if (p[8]->AttachToTabbedBar(p[7], RAZP_DM_UNKNOWN, TRUE, NULL) == NULL)
            return false;
        CRAZPBaseTabbedBar* pGroup = TabbedOf(p[7]);
        if (pGroup == NULL)
            return false;
        pGroup->GetTabWnd()->SetActiveTab(1);
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        pGroup->SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, NULL, FALSE);
        p[9]->UndockControlBar(FALSE);
        p[9]->ShowWindow(SW_HIDE);
        m_pFrame->GetDockManager()->AddHiddenBarWindow(p[9]);
        m_pFrame->RecalcLayout();
        PumpMessages(40);
        return p[7]->IsAutoHideMode() && p[8]->IsAutoHideMode();
    }
    // The layout value as the frame stores it, beside the panes' own records.
    Bytes Save() override
    {
        if (!m_pFrame->GetDockManager()->SaveState(kProfile, 0))
            return Bytes();
        const CString strKey = CRAZPDockManager::BuildStateKey(kProfile, 0);
        const Bytes layout = ReadRegistryValue(strKey, _T("DockingCBAndSliders"));
        const Bytes kept = ReadRegistryValue(strKey, _T("RAZPKeptDivisions"));
        Bytes record(4);
        PutDword(record, 0, (DWORD)layout.size());
        record.insert(record.end(), layout.begin(), layout.end());
        record.insert(record.end(), kept.begin(), kept.end());
        RememberSaved(record);
        return record;
    }
    // A record saved here loads with the panes' records saved beside it, as
    // the frame stores the two together; an input loads with the panes'
    // records saved last.
    bool Load(const Bytes& record) override
    {
        Bytes layout, kept;
        if (!Split(record, layout, kept))
            return false;
        for (const SavedState& saved : m_lstSaved)
            if (saved.record == record)
            {
                WriteRegistryTree(kProfile, saved.tree);
                break;
            }
        CRAZPDockManager* pManager = m_pFrame->GetDockManager();
        const CString strKey = CRAZPDockManager::BuildStateKey(kProfile, 0);
        if (kept.empty())
            ::RegDeleteKeyValue(HKEY_CURRENT_USER, strKey, _T("RAZPKeptDivisions"));
        else if (!WriteRegistryValue(strKey, _T("RAZPKeptDivisions"), kept))
            return false;
        if (!WriteRegistryValue(strKey, _T("DockingCBAndSliders"), layout) || !pManager->LoadState(kProfile, 0))
            return false;
        pManager->SetDockState();
        m_pFrame->RecalcLayout();
        PumpMessages(5);
        return true;
    }
    std::string CheckLoaded() override;
    explicit CDockLayout(bool bPlacesOnly = false) : m_bPlacesOnly(bPlacesOnly) {}
    bool HasOwnMutation() const override { return true; }
    bool OwnMutationOnly() const override { return m_bPlacesOnly; }
    bool MutateOwn(Rng& rng, Bytes& record) override;

private:
    static bool Split(const Bytes& record, Bytes& layout, Bytes& kept)
    {
        if (record.size() < 4)
            return false;
        const size_t n = record[0] | (record[1] << 8) | (record[2] << 16) | ((size_t)record[3] << 24);
        if (n > record.size() - 4)
            return false;
        layout.assign(record.begin() + 4, record.begin() + 4 + n);
        kept.assign(record.begin() + 4 + n, record.end());
        return true;
    }
    struct SavedState
    {
        Bytes record;
        RegistryTree tree;
    };
    // The last few saves: the base record and an input's two saves.
    void RememberSaved(const Bytes& record)
    {
        m_lstSaved.remove_if([&](const SavedState& saved) { return saved.record == record; });
        m_lstSaved.push_back(SavedState{record, ReadRegistryTree(kProfile)});
        while (m_lstSaved.size() > 4)
            m_lstSaved.pop_front();
    }
    std::list<SavedState> m_lstSaved;
    CTestPane* m_panes[kPanes] = {};
    bool m_bPlacesOnly;
};

// What the record names: a place's meaning, not only its bytes. Pane IDs are
// changed to other live ones, to unknown ones, repeated or
// swapped between two places, several at once; counts set at and past their
// limits; sliders moved to the start of the frame, its end or beyond; kept
// divisions at 0, at their extent, past it, or kept at the extent of a frame
// of another size.
bool CDockLayout::MutateOwn(Rng& rng, Bytes& record)
{
    Bytes layout, kept;
    if (!Split(record, layout, kept))
        return false;
    std::vector<size_t> ids;  // places of pane and bar IDs in the layout
    for (size_t i = 0; i + 4 <= layout.size(); i++)
    {
        const DWORD dw = layout[i] | (layout[i + 1] << 8) | (layout[i + 2] << 16) | ((DWORD)layout[i + 3] << 24);
        if (dw >= 800 && dw <= 812)
            ids.push_back(i);
    }
    // Panes only: a toolbar's place is its own record's, which these loads
    // do not restore.
    auto liveID = [&]() { return (DWORD)PaneID(rng.Range(0, kPanes - 1)); };
    auto idAt = [&](size_t at) { return (DWORD)(layout[at] | (layout[at + 1] << 8) | (layout[at + 2] << 16) | ((DWORD)layout[at + 3] << 24)); };
    const int nKind = rng.Range(0, 7);
    if (nKind <= 4 && ids.size() >= 2)
    {
        const size_t at = ids[rng.Next() % ids.size()];
        const size_t other = ids[rng.Next() % ids.size()];
        switch (nKind)
        {
        case 0:  // another live bar
            PutDword(layout, at, liveID());
            break;
        case 1:  // a bar the frame lacks
            PutDword(layout, at, (DWORD)rng.Range(813, 830));
            break;
        case 2:  // one bar named at two places
            PutDword(layout, at, idAt(other));
            break;
        case 3:  // two places exchanged
        {
            const DWORD dw = idAt(at);
            PutDword(layout, at, idAt(other));
            PutDword(layout, other, dw);
            break;
        }
        default:  // several places renamed at once
            for (int i = rng.Range(2, 5); i > 0; i--)
                PutDword(layout, ids[rng.Next() % ids.size()], liveID());
            break;
        }
    }
    else if (nKind == 5)
    {
        // Counts: small values set to their neighbours or to limits.
        std::vector<size_t> counts;
        for (size_t i = 0; i + 4 <= layout.size(); i += 1)
            if (idAt(i) <= 16)
                counts.push_back(i);
        if (counts.empty())
            return false;
        const size_t at = counts[rng.Next() % counts.size()];
        static const DWORD kLimits[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x10000u, 0x40000000u};
        const int nHow = rng.Range(0, 3);
        PutDword(layout, at, nHow == 0 ? idAt(at) + 1 : nHow == 1 ? idAt(at) - 1 : kLimits[rng.Range(0, 4)]);
    }
    else if (nKind == 6)
    {
        // A slider moved along its axis: its record holds its rectangle, a
        // visible flag, its style (1 or 2, maybe with WS_VISIBLE) and its
        // thickness, the rectangle's extent across it.
        std::vector<size_t> sliders;
        for (size_t i = 20; i + 12 <= layout.size(); i++)
        {
            const DWORD dwStyle = idAt(i) & ~WS_VISIBLE;
            if ((dwStyle == 1 || dwStyle == 2) && idAt(i + 4) > 0 && idAt(i + 4) < 16 && idAt(i + 8) <= 1)
                sliders.push_back(i - 20);
        }
        if (sliders.empty())
            return false;
        const size_t at = sliders[rng.Next() % sliders.size()];
        const bool bVert = (idAt(at + 20) & ~WS_VISIBLE) == 2;
        const size_t nNear = at + (bVert ? 0 : 4), nFar = at + (bVert ? 8 : 12);
        const int nThickness = (int)idAt(nFar) - (int)idAt(nNear);
        static const int kPlaces[] = {0, 1, 636, 640, 641, 2000, 32000, -5};
        const int nPlace = kPlaces[rng.Range(0, 7)];
        PutDword(layout, nNear, (DWORD)nPlace);
        PutDword(layout, nFar, (DWORD)(nPlace + nThickness));
    }
    else
    {
        // A kept division: its entries (after a header of three values) are
        // the tree, the slider, the left extent, the node's and the flag.
        const size_t nEntries = kept.size() >= 12 ? (kept.size() - 12) / 20 : 0;
        if (nEntries == 0)
            return false;
        const size_t at = 12 + 20 * (rng.Next() % nEntries);
        auto keptAt = [&](size_t i) { return (int)(kept[i] | (kept[i + 1] << 8) | (kept[i + 2] << 16) | ((DWORD)kept[i + 3] << 24)); };
        const int nExtent = keptAt(at + 12);
        int nNewExtent = nExtent, nLeft = keptAt(at + 8);
        switch (rng.Range(0, 5))
        {
        case 0: nLeft = 0; break;
        case 1: nLeft = nExtent; break;
        case 2: nLeft = nExtent + rng.Range(1, 400); break;
        case 3: nLeft = nExtent - 1; break;
        default:
        {
            // Kept at the extent of a frame of another size.
            static const int kExtents[] = {60, 200, 380, 400, 800, 1600, 32767};
            nNewExtent = kExtents[rng.Range(0, 6)];
            nLeft = rng.Range(0, 1) ? nNewExtent - rng.Range(1, 5) : (int)((long long)nLeft * nNewExtent / std::max(1, nExtent));
            break;
        }
        }
        PutDword(kept, at + 8, (DWORD)nLeft);
        PutDword(kept, at + 12, (DWORD)nNewExtent);
    }
    Bytes out(4);
    PutDword(out, 0, (DWORD)layout.size());
    out.insert(out.end(), layout.begin(), layout.end());
    out.insert(out.end(), kept.begin(), kept.end());
    record.swap(out);
    return true;
}

std::string CDockLayout::CheckLoaded()
{
    return PlaceFaults(m_pFrame, std::vector<CRAZPDockingControlBar*>(m_panes, m_panes + kPanes));
}

// A tasks pane of three pages with groups, tasks and labels, saved through
// its registry value.
class CTasksPaneFormat : public CHostedFormat
{
public:
    bool SetUp() override
    {
        m_pFrame = CreatePaneHost(CRect(60, 40, 760, 600));
        if (m_pFrame == NULL)
            return false;
        m_pPane = new CRAZPTasksPane;
        if (!m_pPane->CreateWithSize(_T("Tasks"), m_pFrame, CSize(220, 400), TRUE, kPaneID,
                                     WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
        {
            delete m_pPane;
            m_pPane = NULL;
            return false;
        }
        m_pPane->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE);
        m_pPane->AddPage(_T("Search"));
        m_pPane->AddPage(_T("Details"));
        int nGroup = m_pPane->AddGroup(0, _T("Cameras"));
        m_pPane->AddTask(nGroup, _T("Find cameras"), -1, 0xE200);
        m_pPane->AddLabel(nGroup, _T("Last search: none"));
        nGroup = m_pPane->AddGroup(1, _T("Settings"), TRUE, TRUE);
        m_pPane->AddTask(nGroup, _T("Options"), -1, 0xE201);
        m_pPane->SetActivePage(1);
        m_pPane->SetCaption(_T("Orvisk"));
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        return true;
    }
    Bytes Save() override
    {
        if (!m_pPane->SaveState(kProfile, -1, kPaneID))
            return Bytes();
        return ReadRegistryValue(Key(), _T("Settings"));
    }
    bool Load(const Bytes& record) override
    {
        return WriteRegistryValue(Key(), _T("Settings"), record) && m_pPane->LoadState(kProfile, -1, kPaneID);
    }

private:
    static CString Key()
    {
        CString str;
        str.Format(_T("%sRAZPTasksPane-%d"), kProfile, kPaneID);
        return str;
    }
    static const UINT kPaneID = 0xE840;
    CRAZPTasksPane* m_pPane = NULL;
};

// An outlook page record of n pages (up to and past the bound of the
// custom-page table), with table IDs in order, IDs anywhere or repeated,
// names empty or long, and a count that may differ from the entries by one.
// The record's last field (the visible page buttons) is kept.
bool MutateOutlookPages(Rng& rng, Bytes& b)
{
    static const int kPages[] = {0, 1, 2, 3, 25, 52, 103, 104, 105, 200};
    const int nPages = rng.Range(0, 3) == 0 ? rng.Range(0, 110) : kPages[rng.Range(0, 9)];
    const int nIDs = rng.Range(0, 3);
    const int nNames = rng.Range(0, 2);
    const int nCountOff = rng.Range(0, 5) == 0 ? rng.Range(-1, 1) : 0;
    const Bytes tail = b.size() >= 4 ? Bytes(b.end() - 4, b.end()) : Bytes();
    Bytes record = StoreImage([&](CArchive& ar) {
        ar << (int)(nPages + nCountOff);
        for (int i = 0; i < nPages; i++)
        {
            int nID = 0xF000 + i;
            if (nIDs == 1)
                nID = 0xEFF0 + rng.Range(0, 0x90);
            else if (nIDs == 2)
                nID = 0xF000 + rng.Range(0, 3);
            else if (nIDs == 3)
                nID = (int)rng.Next();
            CString strName;
            if (nNames == 0)
                strName.Format(_T("Page %d"), i);
            else if (nNames == 2)
                strName = CString(_T('W'), rng.Range(100, 400));
            ar << nID << strName;
        }
    });
    record.insert(record.end(), tail.begin(), tail.end());
    b.swap(record);
    return true;
}

// An outlook bar with two custom pages, saved through its registry value.
class COutlookBarFormat : public CHostedFormat
{
public:
    // Records of up to 200 pages load for seconds on a loaded machine: only
    // a long pass that asks for them (ORVISK_FUZZ_OUTLOOK_PAGES) makes them.
    bool HasOwnMutation() const override { return getenv("ORVISK_FUZZ_OUTLOOK_PAGES") != NULL; }
    bool MutateOwn(Rng& rng, Bytes& record) override { return MutateOutlookPages(rng, record); }
    bool SetUp() override
    {
        m_pFrame = CreatePaneHost();
        if (m_pFrame == NULL)
            return false;
        m_pBar = new CRAZPOutlookBar;
        if (!m_pBar->Create(_T("Shortcuts"), m_pFrame, CRect(0, 0, 180, 300), 3001,
                            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT))
            return false;
        m_pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(m_pBar);
        m_pFrame->RecalcLayout();
        // The custom pages come from a record as the customize sheet stores them.
        const Bytes pages = StoreImage([](CArchive& ar) {
            ar << (int)2 << (int)0xF001 << CString(_T("Favourites")) << (int)0xF002 << CString(_T("Cameras"));
            ar << (int)-1;
        });
        if (!WriteRegistryValue(Key(), _T("RAZPOutlookCustomPages"), pages) || !m_pBar->LoadState(kProfile))
            return false;
        PumpMessages(30);
        return true;
    }
    void TearDown() override
    {
        CHostedFormat::TearDown();
        CRAZPOutlookBar::ResetCustomPageIDs();
    }
    Bytes Save() override
    {
        if (!m_pBar->SaveState(kProfile))
            return Bytes();
        return ReadRegistryValue(Key(), _T("RAZPOutlookCustomPages"));
    }
    bool Load(const Bytes& record) override
    {
        return WriteRegistryValue(Key(), _T("RAZPOutlookCustomPages"), record) && m_pBar->LoadState(kProfile);
    }

private:
    CString Key() const { return m_pBar->GetCustomPagesKey(kProfile, -1, (UINT)-1); }
    CRAZPOutlookBar* m_pBar = NULL;
};

}  // namespace

std::unique_ptr<CFormat> NewDockLayout()
{
    return std::unique_ptr<CFormat>(new CDockLayout);
}
std::unique_ptr<CFormat> NewDockPlaces()
{
    return std::unique_ptr<CFormat>(new CDockLayout(true));
}
std::unique_ptr<CFormat> NewTasksPane()
{
    return std::unique_ptr<CFormat>(new CTasksPaneFormat);
}
std::unique_ptr<CFormat> NewOutlookBar()
{
    return std::unique_ptr<CFormat>(new COutlookBarFormat);
}

}  // namespace fuzz
