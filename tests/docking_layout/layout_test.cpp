// The dock manager's saved layout: a host with fixed bars, pane trees on two
// sides, a floating pane and an auto-hidden pane saved to the registry and
// restored into a fresh host; the record's counts; MDI-tabbed IDs and the
// workspace version; damaged records fail without touching the live layout.
#include "pane_test_host.h"

#include "RAZPAutoHideButton.h"
#include "RAZPAutoHideDockBar.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPRegistry.h"
#include "RAZPSlider.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPBaseTabWnd.h"
#include "RAZPWorkspaceManager.h"

#include <cstring>
#include <string>
#include <vector>

namespace pane_test {
BEGIN_MESSAGE_MAP(CTestPane, CRAZPDockingControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()
}  // namespace pane_test

using namespace pane_test;

namespace {

const LPCTSTR kProfile = _T("Software\\OrviskTests\\DockLayout\\");

// A workspace whose data version the test chooses.
class CVersionWorkspace : public CRAZPWorkspaceManager
{
public:
    CVersionWorkspace(int nMajor, int nMinor)
    {
        m_nVersionMajor = nMajor;
        m_nVersionMinor = nMinor;
    }
};

int CountChildWindows(CWnd* pWnd)
{
    int n = 0;
    ::EnumChildWindows(
        pWnd->GetSafeHwnd(),
        [](HWND, LPARAM lParam) -> BOOL {
            (*(int*)lParam)++;
            return TRUE;
        },
        (LPARAM)&n);
    return n;
}

int IntAt(const std::vector<BYTE>& bytes, size_t nOffset)
{
    int n = 0;
    memcpy(&n, bytes.data() + nOffset, 4);
    return n;
}

void PutInt(std::vector<BYTE>& bytes, size_t nOffset, int n)
{
    memcpy(bytes.data() + nOffset, &n, 4);
}

class LayoutTest : public ::testing::Test
{
protected:
    void SetUp() override { ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\DockLayout")); }
    void TearDown() override
    {
        g_pWorkspaceManager = m_pOldWorkspace;
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        pFrame = m_pOther;
        DestroyHost(pFrame);
        m_pFrame = m_pOther = NULL;
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\DockLayout"));
    }
    CPaneHost* NewHost()
    {
        CPaneHost* pFrame = CreatePaneHost(CRect(100, 80, 740, 560));
        EXPECT_NE(pFrame, (CPaneHost*)NULL);
        if (pFrame != NULL)
        {
            pFrame->EnableAutoHideBars(CBRS_ALIGN_ANY);
            pFrame->RecalcLayout();
        }
        return pFrame;
    }
    // The panes of the test layout, in a host, all docked on the left.
    struct Panes
    {
        CTestBar* pToolBar;
        CTestPane* pA;
        CTestPane* pB;
        CTestPane* pC;
        CTestPane* pD;
        CTestPane* pE;
    };
    Panes MakePanes(CPaneHost* pFrame)
    {
        Panes p;
        p.pToolBar = CreateBar(pFrame, 700, CSize(160, 26), RGB(200, 120, 40));
        pFrame->GetDockManager()->DockControlBar(p.pToolBar, AFX_IDW_DOCKBAR_TOP, NULL);
        CTestPane** panes[] = {&p.pA, &p.pB, &p.pC, &p.pD, &p.pE};
        UINT nID = 701;
        for (CTestPane** ppPane : panes)
        {
            *ppPane = CreatePane(pFrame, nID++, CSize(150, 160));
            (*ppPane)->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE);
        }
        PumpMessages(30);
        return p;
    }
    // B under A on the left, C on the right.
    static void ArrangeTrees(const Panes& p)
    {
        p.pB->UndockControlBar(FALSE);
        ASSERT_TRUE(p.pB->DockNextTo(p.pA, CBRS_ALIGN_BOTTOM));
        p.pC->UndockControlBar(FALSE);
        ASSERT_TRUE(p.pC->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
    }
    CPaneHost* m_pFrame = NULL;
    CPaneHost* m_pOther = NULL;
    CRAZPWorkspaceManager* m_pOldWorkspace = g_pWorkspaceManager;
};

}  // namespace

TEST_F(LayoutTest, ASavedLayoutIsRestoredInAFreshHost)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    // Arrange: A and B on the left (B under A), C on the right, D floating,
    // E auto-hidden at the bottom.
    ASSERT_NO_FATAL_FAILURE(ArrangeTrees(p));
    p.pE->UndockControlBar(FALSE);
    ASSERT_TRUE(p.pE->DockPaneTo(CBRS_ALIGN_BOTTOM, NULL, 1, NULL, -1, FALSE));
    ASSERT_TRUE(p.pD->FloatControlBar(CRect(300, 200, 480, 380), RAZP_DM_SHOW, TRUE));
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    ASSERT_NE(p.pE->SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, NULL, FALSE), (CRAZPAutoHideToolBar*)NULL);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    ASSERT_NE(p.pD->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    const CRect rectA = WindowRect(p.pA), rectB = WindowRect(p.pB), rectC = WindowRect(p.pC);
    const CRect rectToolBar = WindowRect(p.pToolBar);
    const CRect rectD = WindowRect(p.pD->GetParentMiniFrame(TRUE));
    ASSERT_EQ(rectA.left, rectB.left);
    ASSERT_LT(rectA.bottom, rectB.top + 10);

    ASSERT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 0));

    m_pOther = NewHost();
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    Panes q = MakePanes(m_pOther);
    CRAZPDockManager* pManager = m_pOther->GetDockManager();
    ASSERT_TRUE(pManager->LoadState(kProfile, 0));
    pManager->SetDockState();
    m_pOther->RecalcLayout();
    PumpMessages(60);

    EXPECT_EQ(WindowRect(q.pToolBar), rectToolBar);
    auto Near = [](const CRect& a, const CRect& b) {
        return std::abs(a.left - b.left) <= 1 && std::abs(a.top - b.top) <= 1 && std::abs(a.right - b.right) <= 1 &&
               std::abs(a.bottom - b.bottom) <= 1;
    };
    EXPECT_TRUE(Near(WindowRect(q.pA), rectA)) << WindowRect(q.pA).left << "," << WindowRect(q.pA).top << " "
                                               << WindowRect(q.pA).Width() << "x" << WindowRect(q.pA).Height();
    EXPECT_TRUE(Near(WindowRect(q.pB), rectB));
    EXPECT_TRUE(Near(WindowRect(q.pC), rectC));
    EXPECT_EQ(q.pA->GetDefaultSlider(), q.pB->GetDefaultSlider());
    EXPECT_NE(q.pA->GetDefaultSlider(), q.pC->GetDefaultSlider());
    ASSERT_NE(q.pD->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    EXPECT_TRUE(Near(WindowRect(q.pD->GetParentMiniFrame(TRUE)), rectD));
    EXPECT_TRUE(q.pE->IsAutoHideMode());
    ASSERT_NE(q.pE->m_pAutoHideBar, (CRAZPAutoHideToolBar*)NULL);
    EXPECT_EQ(q.pE->m_pAutoHideBar->GetParentDockBar(), (CRAZPDockBar*)pManager->FindAutoHideDockBar(CBRS_ALIGN_BOTTOM));
    EXPECT_TRUE(q.pE->m_pAutoHideBar->m_bActiveInGroup);
    EXPECT_FALSE(q.pE->IsWindowVisible());
    // Nothing is left over in the load lists.
    EXPECT_TRUE(pManager->m_lstLoadedBars.IsEmpty());
    EXPECT_TRUE(pManager->m_lstLoadedMiniFrames.IsEmpty());
}

// The stored layout value under an id.
std::vector<BYTE> StoredLayout(int nID)
{
    std::vector<BYTE> bytes;
    HKEY hKey = NULL;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, CRAZPDockManager::BuildStateKey(kProfile, nID), 0, KEY_READ, &hKey) !=
        ERROR_SUCCESS)
        return bytes;
    DWORD dwSize = 0;
    if (::RegQueryValueEx(hKey, _T("DockingCBAndSliders"), NULL, NULL, NULL, &dwSize) == ERROR_SUCCESS)
    {
        bytes.resize(dwSize);
        ::RegQueryValueEx(hKey, _T("DockingCBAndSliders"), NULL, NULL, bytes.data(), &dwSize);
    }
    ::RegCloseKey(hKey);
    return bytes;
}

// A layout loaded into a fresh host and saved there is stored as it was
// read, and so again after a second round.
TEST_F(LayoutTest, ALoadedLayoutSavedAgainIsStoredAsItWasRead)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    ASSERT_NO_FATAL_FAILURE(ArrangeTrees(p));
    p.pD->ShowControlBar(FALSE, FALSE, FALSE);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    ASSERT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 0));
    const std::vector<BYTE> first = StoredLayout(0);
    ASSERT_FALSE(first.empty());
    auto Ints = [](const std::vector<BYTE>& b) {
        std::string str;
        for (size_t i = 0; i + 4 <= b.size(); i += 4)
            str += std::to_string(IntAt(b, i)) + " ";
        return str;
    };

    for (int nRound = 1; nRound <= 2; nRound++)
    {
        CPaneHost* pHost = NewHost();
        ASSERT_NE(pHost, (CPaneHost*)NULL);
        MakePanes(pHost);
        CRAZPDockManager* pManager = pHost->GetDockManager();
        const BOOL bLoaded = pManager->LoadState(kProfile, nRound - 1);
        if (bLoaded)
        {
            pManager->SetDockState();
            pHost->RecalcLayout();
            PumpMessages(30);
        }
        const BOOL bSaved = pManager->SaveState(kProfile, nRound);
        CHostFrame* pFrame = pHost;
        DestroyHost(pFrame);
        ASSERT_TRUE(bLoaded && bSaved) << nRound;
        const std::vector<BYTE> again = StoredLayout(nRound);
        ASSERT_EQ(Ints(again), Ints(first)) << "round " << nRound;
        ASSERT_TRUE(again == first) << "round " << nRound;
    }
}

TEST_F(LayoutTest, AFrameWithOnlyFixedBarsWritesZeroCounts)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    CTestBar* pBar = CreateBar(m_pFrame, 750, CSize(160, 26), RGB(10, 120, 40));
    m_pFrame->GetDockManager()->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP, NULL);
    CTestBar* pBar2 = CreateBar(m_pFrame, 751, CSize(120, 26), RGB(10, 10, 140));
    m_pFrame->GetDockManager()->DockControlBar(pBar2, AFX_IDW_DOCKBAR_BOTTOM, NULL);
    const std::vector<BYTE> bytes = Record(m_pFrame->GetDockManager());
    ASSERT_EQ(bytes.size(), 20u);
    for (size_t i = 0; i < 5; i++)
        EXPECT_EQ(IntAt(bytes, i * 4), 0) << i;
}

TEST_F(LayoutTest, SaveStateWritesTheValueUnderTheKeyOfItsId)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    ASSERT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 3));
    HKEY hKey = NULL;
    const CString strKey = CString(kProfile) + _T("RAZPDockManager-3");
    ASSERT_EQ(::RegOpenKeyEx(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey), ERROR_SUCCESS);
    DWORD dwType = 0, dwSize = 0;
    EXPECT_EQ(::RegQueryValueEx(hKey, _T("DockingCBAndSliders"), NULL, &dwType, NULL, &dwSize), ERROR_SUCCESS);
    EXPECT_EQ(dwType, (DWORD)REG_BINARY);
    EXPECT_EQ(dwSize, 20u);
    ::RegCloseKey(hKey);
    EXPECT_EQ(CRAZPDockManager::BuildStateKey(kProfile, 3), strKey);
}

TEST_F(LayoutTest, AMissingKeyAnswersFalseAndChangesNothing)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    const CRect rectA = WindowRect(p.pA);
    const int nWindows = CountChildWindows(m_pFrame);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    EXPECT_FALSE(pManager->LoadState(kProfile, 9));
    EXPECT_FALSE(pManager->m_bLoadFailed);
    EXPECT_EQ(WindowRect(p.pA), rectA);
    EXPECT_EQ(CountChildWindows(m_pFrame), nWindows);
}

TEST_F(LayoutTest, MDITabbedIdsAreReadOnlyWithARecentWorkspaceVersion)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    pManager->AddHiddenBarWindow(p.pC);
    pManager->AddHiddenBarWindow(p.pD);
    const std::vector<BYTE> bytes = Record(pManager);
    pManager->RemoveHiddenBarWindow(p.pC);
    pManager->RemoveHiddenBarWindow(p.pD);
    ASSERT_EQ(IntAt(bytes, bytes.size() - 12), 2);
    EXPECT_EQ(IntAt(bytes, bytes.size() - 8), 703);
    EXPECT_EQ(IntAt(bytes, bytes.size() - 4), 704);

    // Without a workspace (and with an older one) the trailing part is left alone.
    m_pOther = NewHost();
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    Panes q = MakePanes(m_pOther);
    CRAZPDockManager* pOther = m_pOther->GetDockManager();
    g_pWorkspaceManager = NULL;
    ASSERT_TRUE(LoadRecord(pOther, bytes));
    EXPECT_FALSE(q.pC->IsMDITabbed());
    CVersionWorkspace old(9, 1);
    g_pWorkspaceManager = &old;
    ASSERT_TRUE(LoadRecord(pOther, bytes));
    EXPECT_FALSE(q.pC->IsMDITabbed());
    EXPECT_TRUE(q.pC->IsWindowVisible());
    // With 9.20 the panes are hidden and marked MDI-tabbed.
    CVersionWorkspace recent(9, 20);
    g_pWorkspaceManager = &recent;
    ASSERT_TRUE(LoadRecord(pOther, bytes));
    EXPECT_TRUE(q.pC->IsMDITabbed());
    EXPECT_TRUE(q.pD->IsMDITabbed());
    EXPECT_FALSE(q.pC->IsWindowVisible());
    EXPECT_FALSE(q.pA->IsMDITabbed());
    g_pWorkspaceManager = m_pOldWorkspace;
}

TEST_F(LayoutTest, DamagedRecordsFailWithoutChangingTheLiveLayout)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    p.pC->UndockControlBar(FALSE);
    ASSERT_TRUE(p.pC->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
    p.pE->UndockControlBar(FALSE);
    ASSERT_TRUE(p.pE->DockPaneTo(CBRS_ALIGN_BOTTOM, NULL, 1, NULL, -1, FALSE));
    m_pFrame->RecalcLayout();
    ASSERT_NE(p.pE->SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, NULL, FALSE), (CRAZPAutoHideToolBar*)NULL);
    PumpMessages(30);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    const std::vector<BYTE> good = Record(pManager);
    // Layout of the good record: N1 (0) at 0, N2 at 4, ..., N3 (0), N4 (1)
    // and its 44-byte save info, N5 (0) at the end.
    const size_t n = good.size();
    ASSERT_EQ(IntAt(good, 0), 0);
    ASSERT_GT(IntAt(good, 4), 0);
    ASSERT_EQ(IntAt(good, n - 4), 0);
    const size_t nN4 = n - 4 - 44 - 4;
    ASSERT_EQ(IntAt(good, nN4), 1);
    const size_t nN3 = nN4 - 4;
    ASSERT_EQ(IntAt(good, nN3), 0);
    const size_t nSiblings = nN4 + 4 + 12;
    ASSERT_EQ(IntAt(good, nSiblings), 0);

    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    for (size_t nCut : {size_t(0), size_t(3), size_t(8), n / 3, n / 2, nN3 + 2, nN4 + 20, n - 6})
        cases.push_back({"truncated", std::vector<BYTE>(good.begin(), good.begin() + nCut)});
    const size_t counts[] = {0, 4, nN3, nN4, nSiblings};
    for (size_t nOffset : counts)
        for (int nValue : {-1, -100000, 0x7FFFFFFF, 1000000})
        {
            std::vector<BYTE> bytes = good;
            PutInt(bytes, nOffset, nValue);
            cases.push_back({"count", bytes});
        }
    {
        std::vector<BYTE> bytes = good;
        PutInt(bytes, nN4 + 8, 0x123);  // the save info's side
        cases.push_back({"side", bytes});
    }

    m_pOther = NewHost();
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    Panes q = MakePanes(m_pOther);
    CRAZPDockManager* pOther = m_pOther->GetDockManager();
    m_pOther->RecalcLayout();
    PumpMessages(30);
    const CRect rectA = WindowRect(q.pA), rectE = WindowRect(q.pE);
    const int nChildren = CountChildWindows(m_pOther);
    const int nTopLevel = orvisk_test::CountThreadWindows();
    int i = 0;
    for (const Case& c : cases)
    {
        const DWORD dwStart = ::GetTickCount();
        EXPECT_FALSE(LoadRecord(pOther, c.bytes)) << c.name << " " << i;
        EXPECT_LT(::GetTickCount() - dwStart, 20000u) << c.name << " " << i;
        PumpMessages(5);
        EXPECT_EQ(CountChildWindows(m_pOther), nChildren) << c.name << " " << i;
        EXPECT_EQ(orvisk_test::CountThreadWindows(), nTopLevel) << c.name << " " << i;
        EXPECT_EQ(WindowRect(q.pA), rectA) << c.name << " " << i;
        EXPECT_EQ(WindowRect(q.pE), rectE) << c.name << " " << i;
        EXPECT_FALSE(q.pE->IsAutoHideMode()) << c.name << " " << i;
        EXPECT_TRUE(pOther->m_lstLoadedBars.IsEmpty()) << c.name << " " << i;
        i++;
    }
    // The good record still loads.
    EXPECT_TRUE(LoadRecord(pOther, good));
}

TEST_F(LayoutTest, ARecordOfAVanishedTabbedBarIsSkippedAndTheRestRestored)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    p.pE->UndockControlBar(FALSE);
    ASSERT_TRUE(p.pE->DockPaneTo(CBRS_ALIGN_BOTTOM, NULL, 1, NULL, -1, FALSE));
    ASSERT_NE(p.pE->SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, NULL, FALSE), (CRAZPAutoHideToolBar*)NULL);
    PumpMessages(30);
    std::vector<BYTE> good = Record(m_pFrame->GetDockManager());
    // A tabbed bar 999 that cannot float, with a tab window of one tab.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << (int)1 << (int)999;
        ar << (int)1 << CString(_T("Gone")) << (int)1 << (int)705 << (int)1 << (int)-1 << (int)-1;
        ar << (int)0 << (int)0;
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    bytes.insert(bytes.end(), good.begin() + 4, good.end());

    m_pOther = NewHost();
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    Panes q = MakePanes(m_pOther);
    CRAZPDockManager* pOther = m_pOther->GetDockManager();
    ASSERT_TRUE(LoadRecord(pOther, bytes));
    pOther->m_bLoadFailed = FALSE;
    pOther->SetDockState();
    PumpMessages(30);
    EXPECT_TRUE(q.pE->IsAutoHideMode());
    EXPECT_EQ(q.pE->m_pAutoHideBar->GetParentDockBar(), (CRAZPDockBar*)pOther->FindAutoHideDockBar(CBRS_ALIGN_BOTTOM));
}

TEST_F(LayoutTest, ATabbedBarComesBackWithItsTabsInOrderAndItsActiveTab)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    // C, D and E become tabs of one bar beside A.
    p.pC->UndockControlBar(FALSE);
    ASSERT_TRUE(p.pC->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
    for (CTestPane* pPane : {p.pD, p.pE})
    {
        pPane->UndockControlBar(FALSE);
        ASSERT_NE(pPane->AttachToTabbedBar(p.pC, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
    }
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    CRAZPBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, p.pC->GetParent()->GetParent());
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    ASSERT_EQ(pTabbed->GetTabsNum(), 3);
    pTabbed->GetTabWnd()->SetActiveTab(1);
    PumpMessages(20);
    const CRect rectTabbed = WindowRect(pTabbed);
    ASSERT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 1));

    m_pOther = NewHost();
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    Panes q = MakePanes(m_pOther);
    CRAZPDockManager* pManager = m_pOther->GetDockManager();
    ASSERT_TRUE(pManager->LoadState(kProfile, 1));
    pManager->SetDockState();
    m_pOther->RecalcLayout();
    PumpMessages(60);
    ASSERT_TRUE(q.pC->IsTabbed());
    CRAZPBaseTabbedBar* pBack = DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, q.pC->GetParent()->GetParent());
    ASSERT_NE(pBack, (CRAZPBaseTabbedBar*)NULL);
    ASSERT_EQ(pBack->GetTabsNum(), 3);
    EXPECT_EQ(pBack->GetTabBar(0), q.pC);
    EXPECT_EQ(pBack->GetTabBar(1), q.pD);
    EXPECT_EQ(pBack->GetTabBar(2), q.pE);
    EXPECT_EQ(pBack->GetTabWnd()->GetActiveTab(), 1);
    EXPECT_TRUE(pBack->IsWindowVisible());
    const CRect rectBack = WindowRect(pBack);
    EXPECT_LE(std::abs(rectBack.left - rectTabbed.left), 1);
    EXPECT_LE(std::abs(rectBack.right - rectTabbed.right), 1);
    EXPECT_LE(std::abs(rectBack.top - rectTabbed.top), 1);
    EXPECT_LE(std::abs(rectBack.bottom - rectTabbed.bottom), 1);
    // A and B stay on the left.
    EXPECT_EQ(q.pA->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_FALSE(q.pA->IsTabbed());
}
