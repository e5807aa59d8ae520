// The tabbed bar's place in the container tree's record: written with its tab
// IDs, its object and its tab window's record, read back into a fresh host
// (and its tabs restored); a record naming another class fails.
#include <algorithm>
#include <string>
#include <vector>

#include "tabbed_host.h"

#include "RAZPBarContainer.h"
#include "RAZPBarContainerManager.h"

using namespace tabbed_test;

// A pane class whose name is as long as the tabbed bar's, to stand in its
// place in a record.
class CPlainPaneInTabbedPlc : public CRAZPDockingControlBar
{
    DECLARE_SERIAL(CPlainPaneInTabbedPlc)
};
IMPLEMENT_SERIAL(CPlainPaneInTabbedPlc, CRAZPDockingControlBar, VERSIONABLE_SCHEMA | 2)

namespace {

int CountChildWindows(CWnd* pParent)
{
    int n = 0;
    ::EnumChildWindows(
        pParent->GetSafeHwnd(),
        [](HWND, LPARAM lParam) -> BOOL {
            ++*(int*)lParam;
            return TRUE;
        },
        (LPARAM)&n);
    return n;
}

class TabbedArchiveTest : public TabbedTest
{
protected:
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
        std::vector<BYTE> bytes;
        CTestPane* pA = Docked(801, CSize(220, 300), CBRS_ALIGN_LEFT);
        CTestPane* pB = Tab(pA, 802);
        CRAZPBaseTabbedBar* pTabbed = TabbedBarOf(pA);
        EXPECT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
        if (pTabbed == NULL || pB == NULL)
            return bytes;
        pTabbed->GetTabWnd()->SetTabLabel(0, _T("First"));
        CTestPane* pC = CreatePane(m_pFrame, 803, CSize(220, 120));
        EXPECT_TRUE(pC->DockNextTo(pTabbed, CBRS_ALIGN_BOTTOM));
        PumpMessages(30);
        rectTabbed = WindowRect(pTabbed);
        rectBottom = WindowRect(pC);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            pTabbed->GetDefaultSlider()->Serialize(ar);
        }
        bytes.resize((size_t)file.GetLength());
        file.SeekToBegin();
        file.Read(bytes.data(), (UINT)bytes.size());
        return bytes;
    }
    // Loads a default slider's record into the other host; the archive
    // error's cause, or -1.
    int Load(const std::vector<BYTE>& bytes, CRAZPSlider** ppSlider)
    {
        *ppSlider = NULL;
        CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
        CArchive ar(&file, CArchive::load);
        CRAZPSlider* pSlider = new CRAZPSlider(TRUE, m_pOther);
        try
        {
            pSlider->Serialize(ar);
        }
        catch (CArchiveException* e)
        {
            const int nCause = e->m_cause;
            e->Delete();
            if (::IsWindow(pSlider->GetSafeHwnd()))
                pSlider->DestroyWindow();
            else
                delete pSlider;
            return nCause;
        }
        *ppSlider = pSlider;
        return -1;
    }
    void OtherHostWithPanes()
    {
        m_pOther = CreatePaneHost(CRect(100, 80, 740, 560));
        ASSERT_NE(m_pOther, (CPaneHost*)NULL);
        for (UINT nID : {801u, 802u, 803u})
        {
            CTestPane* pPane = CreatePane(m_pOther, nID, CSize(120, 90));
            ASSERT_NE(pPane, (CTestPane*)NULL);
            m_pOther->GetDockManager()->AddControlBar(pPane);
        }
    }
    CPaneHost* m_pOther = NULL;
};

TEST_F(TabbedArchiveTest, ATreeWithATabbedBarReadsBackWithItsTabs)
{
    Host();
    CRect rectTabbed, rectBottom;
    const std::vector<BYTE> bytes = StoredGroup(rectTabbed, rectBottom);
    ASSERT_FALSE(bytes.empty());
    OtherHostWithPanes();
    CRAZPSlider* pLoaded = NULL;
    ASSERT_EQ(Load(bytes, &pLoaded), -1);
    CRAZPBarContainerManager* pManager = pLoaded->GetContainerManager();
    ASSERT_NE(pManager, (CRAZPBarContainerManager*)NULL);
    // Both listed bars were found: the tabbed bar by its first tab's id.
    ASSERT_EQ(pManager->GetBars().GetCount(), 2);
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pManager->GetBars().GetHead());
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    EXPECT_EQ(pTabbed->GetDlgCtrlID(), -1);
    EXPECT_EQ(pTabbed->GetParent(), m_pOther);
    EXPECT_EQ(pTabbed->GetStyle() & (WS_CHILD | WS_POPUP), (DWORD)WS_CHILD);
    EXPECT_EQ(pManager->GetBars().GetTail(), m_pOther->GetDockManager()->FindBarByID(803));
    EXPECT_EQ(pTabbed->GetTabsNum(), 0);

    // Its tabs come back from the tab window's record.
    pTabbed->RestoreDetachedTabs(TRUE);
    PumpMessages(30);
    ASSERT_EQ(pTabbed->GetTabsNum(), 2);
    EXPECT_EQ(pTabbed->GetTabBar(0)->GetDlgCtrlID(), 801);
    EXPECT_EQ(pTabbed->GetTabBar(1)->GetDlgCtrlID(), 802);
    EXPECT_EQ(TabLabel(pTabbed, 0), _T("First"));
    EXPECT_EQ(pTabbed->GetTabWnd()->GetActiveTab(), 1);
    pLoaded->DestroyWindow();
}

TEST_F(TabbedArchiveTest, ARecordNamingAnotherClassInTheTabbedBarsPlaceFailsAndLeavesNoWindow)
{
    Host();
    CRect rectTabbed, rectBottom;
    std::vector<BYTE> bytes = StoredGroup(rectTabbed, rectBottom);
    ASSERT_FALSE(bytes.empty());
    const std::string strFrom = "CRAZPTabbedControlBar", strTo = "CPlainPaneInTabbedPlc";
    ASSERT_EQ(strFrom.size(), strTo.size());
    auto it = std::search(bytes.begin(), bytes.end(), strFrom.begin(), strFrom.end());
    ASSERT_NE(it, bytes.end());
    std::copy(strTo.begin(), strTo.end(), it);

    OtherHostWithPanes();
    const int nChildren = CountChildWindows(m_pOther);
    CRAZPSlider* pLoaded = NULL;
    EXPECT_NE(Load(bytes, &pLoaded), -1);
    PumpMessages(30);
    EXPECT_EQ(CountChildWindows(m_pOther), nChildren);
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
    for (CTestPane* pPane : {pA, pB})
        pPane->SetParent(m_pFrame);
    pTabWnd->RemoveAllTabs();
    ASSERT_EQ(pTabbed->GetTabsNum(), 0);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pSlider->Serialize(ar);
    }
    file.SeekToBegin();
    m_pOther = CreatePaneHost(CRect(100, 80, 740, 560));
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    CArchive ar(&file, CArchive::load);
    CRAZPSlider* pLoaded = new CRAZPSlider(TRUE, m_pOther);
    BOOL bFailed = FALSE;
    try
    {
        pLoaded->Serialize(ar);
    }
    catch (CArchiveException* e)
    {
        bFailed = TRUE;
        e->Delete();
    }
    ASSERT_FALSE(bFailed);
    ASSERT_NE(pLoaded->GetContainerManager(), (CRAZPBarContainerManager*)NULL);
    EXPECT_EQ(pLoaded->GetContainerManager()->GetBars().GetCount(), 0);
    pLoaded->DestroyWindow();
    pA->DestroyWindow();
    pB->DestroyWindow();
}

}  // namespace
