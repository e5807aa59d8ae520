// The tabbed bar's place in the container tree's record: written with its tab
// IDs, its object and its tab window's record, read back into a fresh host
// (and its tabs restored); a record naming another class fails.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tabbed_host.h"

#include "archive_bytes.h"

#include "RAZPBarContainer.h"
#include "RAZPBarContainerManager.h"
#include "RAZPDockManager.h"

// A pane class whose name is as long as the tabbed bar's, to stand in its
// place in a record.
class CPlainPaneInTabbedPlc : public CRAZPDockingControlBar
{
    // The runtime class lets the archive create this pane from its name in a record, so the
    // renamed record names a class that exists and the failure cannot come from an unknown name.
    DECLARE_SERIAL(CPlainPaneInTabbedPlc)
};
// With VERSIONABLE_SCHEMA the archive passes a differing schema number on to the object; without
// it, a number other than 2 in the record would raise a schema error of its own.
IMPLEMENT_SERIAL(CPlainPaneInTabbedPlc, CRAZPDockingControlBar, VERSIONABLE_SCHEMA | 2)

namespace ORVISK_TEST_FILE {

using namespace tabbed_test;

// The tests store from m_pFrame and read into m_pOther, a second host with panes of the same IDs.
// The order is Host(), storing, OtherHostWithPanes() and then loading, because the read bars are
// looked up by ID among the panes registered there.
class TabbedArchiveTest : public TabbedTest
{
protected:
    // The second host goes before the base fixture's. The layout test destroys both hosts itself
    // and leaves m_pOther NULL, so a NULL host can reach DestroyHost here.
    void TearDown() override
    {
        CHostFrame* pOther = m_pOther;
        DestroyHost(pOther);
        m_pOther = NULL;
        TabbedTest::TearDown();
    }
    // A left group: a tabbed bar of panes 801 and 802 (802 active) over
    // pane 803. Returns the group's record.
    std::vector<BYTE> StoredGroup(CRect& rectTabbed, CRect& rectBottom)
    {
        // An empty vector tells the caller that the group could not be built. A function returning
        // a value cannot use ASSERT_*, so callers check for emptiness themselves.
        std::vector<BYTE> bytes;
        CTestPane* pA = Docked(801, CSize(220, 300), CBRS_ALIGN_LEFT);
        CTestPane* pB = Tab(pA, 802);
        CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pA);
        EXPECT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
        if (pTabbed == NULL || pB == NULL)
            return bytes;
        // A label set by hand, so the reading test can tell that the label travels in the record.
        pTabbed->GetTabWnd()->SetTabLabel(0, _T("First"));
        CTestPane* pC = CreatePane(m_pFrame, 803, CSize(220, 120));
        // Docked beside the tabbed bar, 803 comes under the same default slider, so the one record
        // written below holds both bars.
        EXPECT_TRUE(pC->DockNextTo(pTabbed, CBRS_ALIGN_BOTTOM));
        PumpMessages(30);
        rectTabbed = WindowRect(pTabbed);
        rectBottom = WindowRect(pC);
        // Kept for the style test, which finds the style in the record by this value.
        m_dwTabbedStyle = pTabbed->GetStyle();
        CMemFile file;
        {
            // The archive buffers its output and flushes it when destroyed, so this block must end
            // before the file's length is taken.
            CArchive ar(&file, CArchive::store);
            pTabbed->GetDefaultSlider()->Serialize(ar);
        }
        bytes.resize((size_t)file.GetLength());
        // After the writing the position is at the end, and a read from there would return
        // nothing.
        file.SeekToBegin();
        file.Read(bytes.data(), (UINT)bytes.size());
        return bytes;
    }
    // Loads a default slider's record into the other host; the archive
    // error's cause, or -1.
    int Load(const std::vector<BYTE>& bytes, CRAZPSlider** ppSlider)
    {
        return LoadSliderRecord(m_pOther, bytes.data(), (UINT)bytes.size(), ppSlider);
    }
    // A failed ASSERT_* in here leaves just this helper; the test that called it goes on.
    void OtherHostWithPanes()
    {
        m_pOther = CreatePaneHost(CRect(100, 80, 740, 560));
        ASSERT_NE(m_pOther, (CPaneHost*)NULL);
        for (UINT nID : {801u, 802u, 803u})
        {
            CTestPane* pPane = CreatePane(m_pOther, nID, CSize(120, 90));
            ASSERT_NE(pPane, (CTestPane*)NULL);
            // Registered but not docked: the loaded tree finds its bars by ID through the dock
            // manager.
            m_pOther->GetDockManager()->AddControlBar(pPane);
        }
    }
    CPaneHost* m_pOther = NULL;
    DWORD m_dwTabbedStyle = 0;
};

TEST_F(TabbedArchiveTest, ATreeWithATabbedBarReadsBackWithItsTabs)
{
    Host();
    CRect rectTabbed, rectBottom;
    const std::vector<BYTE> bytes = StoredGroup(rectTabbed, rectBottom);
    ASSERT_FALSE(bytes.empty());
    OtherHostWithPanes();
    CRAZPSlider* pLoaded = NULL;
    // -1 means that no archive exception was raised; any other value is the exception's cause.
    ASSERT_EQ(Load(bytes, &pLoaded), -1);
    CRAZPBarContainerManager* pManager = pLoaded->GetContainerManager();
    ASSERT_NE(pManager, (CRAZPBarContainerManager*)NULL);
    // Both listed bars were found: the tabbed bar by its first tab's id.
    ASSERT_EQ(pManager->GetBars().GetCount(), 2);
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pManager->GetBars().GetHead());
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    // The tabbed bar has no control ID of its own to be found by, which is why the record names it
    // by its tabs.
    EXPECT_EQ(pTabbed->GetDlgCtrlID(), -1);
    EXPECT_EQ(pTabbed->GetParent(), m_pOther);
    EXPECT_EQ(pTabbed->GetStyle() & (WS_CHILD | WS_POPUP), (DWORD)WS_CHILD);
    EXPECT_EQ(pManager->GetBars().GetTail(), m_pOther->GetDockManager()->FindBarByID(803));
    // Reading the tree creates the bar without its tabs; they are attached in a second step, by
    // RestoreDetachedTabs.
    EXPECT_EQ(pTabbed->GetTabsNum(), 0);

    // Its tabs come back from the tab window's record.
    pTabbed->RestoreDetachedTabs(TRUE);
    PumpMessages(30);
    ASSERT_EQ(pTabbed->GetTabsNum(), 2);
    EXPECT_EQ(pTabbed->GetTabBar(0)->GetDlgCtrlID(), 801);
    EXPECT_EQ(pTabbed->GetTabBar(1)->GetDlgCtrlID(), 802);
    EXPECT_EQ(TabLabel(pTabbed, 0), _T("First"));
    // 802 was the active tab when stored, and it stands at index 1.
    EXPECT_EQ(pTabbed->GetTabWnd()->GetActiveTab(), 1);
    // This slider was read on its own and not through the dock manager, so the test destroys it
    // itself.
    pLoaded->DestroyWindow();
}

TEST_F(TabbedArchiveTest, ARecordNamingAnotherClassInTheTabbedBarsPlaceFailsAndLeavesNoWindow)
{
    Host();
    CRect rectTabbed, rectBottom;
    std::vector<BYTE> bytes = StoredGroup(rectTabbed, rectBottom);
    ASSERT_FALSE(bytes.empty());
    const std::string strFrom = "CRAZPTabbedControlBar", strTo = "CPlainPaneInTabbedPlc";
    // The name is overwritten in place. Both are 21 characters long, so the stored length still
    // holds and no later byte moves.
    ASSERT_EQ(strFrom.size(), strTo.size());
    auto it = std::search(bytes.begin(), bytes.end(), strFrom.begin(), strFrom.end());
    ASSERT_NE(it, bytes.end());
    std::copy(strTo.begin(), strTo.end(), it);

    OtherHostWithPanes();
    // Counted after the panes are created, so any surplus later comes from the failed load.
    const int nChildren = orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd());
    CRAZPSlider* pLoaded = NULL;
    EXPECT_NE(Load(bytes, &pLoaded), -1);
    PumpMessages(30);
    EXPECT_EQ(orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd()), nChildren);
}

TEST_F(TabbedArchiveTest, ATabbedBarWithoutTabsIsWrittenAsAnEmptySideAndNotCounted)
{
    Host();
    CTestPane* pA = Docked(811, CSize(220, 300), CBRS_ALIGN_LEFT);
    CTestPane* pB = Tab(pA, 812);
    ASSERT_NE(pB, (CTestPane*)NULL);
    CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pA);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    CRAZPSlider* pSlider = pTabbed->GetDefaultSlider();
    ASSERT_NE(pSlider, (CRAZPSlider*)NULL);
    // The tabs leave without the bar noticing (as a half-done move would).
    CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
    // The panes go back to the frame first, so that they are no longer children of the tab window
    // when its tabs are removed.
    for (CTestPane* pPane : {pA, pB})
        pPane->SetParent(m_pFrame);
    pTabWnd->RemoveAllTabs();
    ASSERT_EQ(pTabbed->GetTabsNum(), 0);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pSlider->Serialize(ar);
    }
    m_pOther = CreatePaneHost(CRect(100, 80, 740, 560));
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    // The length is taken before Detach, which hands over the buffer and leaves the file empty.
    // The buffer comes from malloc, hence the free below, done before the assertion so that a
    // failure does not leak it.
    const UINT nSize = (UINT)file.GetLength();
    BYTE* pData = file.Detach();
    CRAZPSlider* pLoaded = NULL;
    const int nCause = LoadSliderRecord(m_pOther, pData, nSize, &pLoaded);
    free(pData);
    ASSERT_EQ(nCause, -1);
    ASSERT_NE(pLoaded->GetContainerManager(), (CRAZPBarContainerManager*)NULL);
    // The record reads without an error, yet the bar without tabs is not listed.
    EXPECT_EQ(pLoaded->GetContainerManager()->GetBars().GetCount(), 0);
    pLoaded->DestroyWindow();
    pA->DestroyWindow();
    pB->DestroyWindow();
}

// A docked tabbed bar that has no first tab to name it (its tabs all left it
// unnoticed, or its first tab's window is gone): the dock layout leaves it
// out and still reads back whole.
TEST_F(TabbedArchiveTest, ADockLayoutWithATabbedBarWithoutAFirstTabReadsBack)
{
    // Each round builds and destroys its own two hosts: first with all the tabs gone, then with
    // just the first tab's window destroyed and 822 still in the bar.
    for (bool bWindowGone : {false, true})
    {
        SCOPED_TRACE(bWindowGone ? "first tab's window gone" : "tabs left");
        Host();
        CTestPane* pA = Docked(821, CSize(220, 300), CBRS_ALIGN_LEFT);
        CTestPane* pB = Tab(pA, 822);
        ASSERT_NE(pB, (CTestPane*)NULL);
        CTestPane* pC = Docked(823, CSize(200, 200), CBRS_ALIGN_RIGHT);
        ASSERT_NE(pC, (CTestPane*)NULL);
        CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pA);
        ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
        ASSERT_EQ(pTabbed->GetDlgCtrlID(), -1);
        // The pane object has to outlive its window, since the round deletes it by hand at its
        // end.
        pA->m_bAutoDelete = false;
        if (bWindowGone)
        {
            // A destroyed tab leaves its tabbed bar.
            ::DestroyWindow(pA->GetSafeHwnd());
            ASSERT_EQ(pTabbed->GetTabsNum(), 1);
            ASSERT_EQ(pTabbed->GetTabBar(0), pB);
        }
        else
        {
            for (CTestPane* pPane : {pA, pB})
                pPane->SetParent(m_pFrame);
            pTabbed->GetTabWnd()->RemoveAllTabs();
        }
        CRAZPDockManager* pManager = m_pFrame->GetDockManager();
        const std::vector<BYTE> bytes = orvisk_test::StoreBytes(*pManager);
        ASSERT_GT(bytes.size(), 20u);

        OtherHostWithPanes();
        CTestPane* pOtherC = CreatePane(m_pOther, 823, CSize(120, 90));
        ASSERT_NE(pOtherC, (CTestPane*)NULL);
        // Docked on the left beforehand, so that the right side found after loading can only come
        // from the record.
        ASSERT_TRUE(pOtherC->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
        CRAZPDockManager* pOther = m_pOther->GetDockManager();
        ASSERT_TRUE(orvisk_test::LoadBytes(*pOther, bytes));
        pOther->SetDockState();
        m_pOther->RecalcLayout();
        PumpMessages(30);
        EXPECT_EQ(pOtherC->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
        CHostFrame* pOtherHost = m_pOther;
        DestroyHost(pOtherHost);
        // Cleared so that neither the next round nor TearDown touches a destroyed host.
        m_pOther = NULL;
        CHostFrame* pHost = m_pFrame;
        DestroyHost(pHost);
        m_pFrame = NULL;
        delete pA;  // its window went with the host
    }
}

TEST_F(TabbedArchiveTest, AStoredWindowStyleOfTheTabbedBarCannotMakeItAPopup)
{
    Host();
    CRect rectTabbed, rectBottom;
    std::vector<BYTE> bytes = StoredGroup(rectTabbed, rectBottom);
    ASSERT_FALSE(bytes.empty());
    ASSERT_NE(m_dwTabbedStyle & WS_CHILD, 0u);
    // The style follows the bar object in the record: found by its value.
    BYTE from[4], to[4];
    // For example, 0x56000000 loses WS_CHILD (0x40000000) and gains WS_POPUP and WS_CAPTION, which
    // gives 0x96C00000.
    const DWORD dwBad = (m_dwTabbedStyle & ~WS_CHILD) | WS_POPUP | WS_CAPTION;
    // The archive writes a DWORD in memory order, so the value's four bytes can be searched for as
    // they are. The first match is the one replaced.
    memcpy(from, &m_dwTabbedStyle, 4);
    memcpy(to, &dwBad, 4);
    auto it = std::search(bytes.begin(), bytes.end(), from, from + 4);
    ASSERT_NE(it, bytes.end());
    std::copy(to, to + 4, it);

    OtherHostWithPanes();
    CRAZPSlider* pLoaded = NULL;
    ASSERT_EQ(Load(bytes, &pLoaded), -1);
    CRAZPBaseTabbedBar* pTabbed =
        DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pLoaded->GetContainerManager()->GetBars().GetHead());
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    // Of the three bits, WS_CHILD alone may be set: the popup and caption bits from the record
    // must not reach the window.
    EXPECT_EQ(pTabbed->GetStyle() & (WS_CHILD | WS_POPUP | WS_CAPTION), (DWORD)WS_CHILD);
    EXPECT_EQ(pTabbed->GetParent(), m_pOther);
    pLoaded->DestroyWindow();
}

TEST_F(TabbedArchiveTest, TruncatedRecordsWithATabbedBarFailAndLeaveNoWindowBehind)
{
    Host();
    CRect rectTabbed, rectBottom;
    const std::vector<BYTE> bytes = StoredGroup(rectTabbed, rectBottom);
    ASSERT_GT(bytes.size(), 40u);
    OtherHostWithPanes();
    const int nChildren = orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd());
    // The list is shared by all hosts and already holds the stored group's bar, so it is compared
    // with this count and not with zero.
    const int nListed = (int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount();
    // A record of 400 bytes would be cut to 50, 100, 200, 300, 396 and 399 bytes, so the end falls
    // at different depths of the tree.
    for (size_t nCut : {bytes.size() / 8, bytes.size() / 4, bytes.size() / 2, bytes.size() * 3 / 4, bytes.size() - 4,
                        bytes.size() - 1})
    {
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + nCut);
        CRAZPSlider* pLoaded = NULL;
        EXPECT_NE(Load(cut, &pLoaded), -1) << nCut;
        // A failed load may still hand back a slider. It is destroyed before the counts, so what
        // they find beyond it was left behind by the reading.
        if (pLoaded != NULL)
            pLoaded->DestroyWindow();
        PumpMessages(20);
        EXPECT_EQ(orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd()), nChildren) << nCut;
        EXPECT_EQ((int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount(), nListed) << nCut;
    }
}

TEST_F(TabbedArchiveTest, ADockLayoutCutShortAfterATreeWithATabbedBarLeavesNoWindowBehind)
{
    Host();
    CRect rectTabbed, rectBottom;
    ASSERT_FALSE(StoredGroup(rectTabbed, rectBottom).empty());
    std::vector<BYTE> bytes;
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            m_pFrame->GetDockManager()->Serialize(ar);
        }
        bytes.resize((size_t)file.GetLength());
        file.SeekToBegin();
        file.Read(bytes.data(), (UINT)bytes.size());
    }
    ASSERT_GT(bytes.size(), 8u);
    OtherHostWithPanes();
    CRAZPDockManager* pOther = m_pOther->GetDockManager();
    const int nChildren = orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd());
    const int nListed = (int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount();
    // Cut within the record's last counts, after the group's tree.
    for (size_t nCut : {bytes.size() - 6, bytes.size() - 10})
    {
        std::vector<BYTE> cut(bytes.begin(), bytes.begin() + nCut);
        BOOL bLoaded = TRUE;
        try
        {
            // The file reads straight from the vector's memory without owning it, so cut must
            // outlive both the file and the archive.
            CMemFile file(cut.data(), (UINT)cut.size());
            CArchive ar(&file, CArchive::load);
            pOther->Serialize(ar);
        }
        catch (CException* e)
        {
            bLoaded = FALSE;
            // MFC exceptions caught by pointer are released with Delete.
            e->Delete();
        }
        PumpMessages(20);
        ASSERT_FALSE(bLoaded) << nCut;
        EXPECT_EQ(orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd()), nChildren) << nCut;
        EXPECT_EQ((int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount(), nListed) << nCut;
    }
}

}  // namespace
