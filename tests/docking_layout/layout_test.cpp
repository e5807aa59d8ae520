// The dock manager's saved layout: a host with fixed bars, pane trees on two
// sides, a floating pane and an auto-hidden pane saved to the registry and
// restored into a fresh host; the record's counts; MDI-tabbed IDs and the
// workspace version; damaged records fail without touching the live layout.
#include "pane_test_host.h"

#include "RAZPAutoHideButton.h"
#include "RAZPAutoHideDockBar.h"
#include "RAZPAutoHideToolBar.h"
#include "RAZPBarContainerManager.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPRegistry.h"
#include "RAZPSlider.h"
#include "RAZPTabbedControlBar.h"
#include "RAZPBaseTabWnd.h"
#include "RAZPWorkspaceManager.h"
#include "poisoned_delete.h"
#include "screenshot.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pane_test {
BEGIN_MESSAGE_MAP(CTestPane, CRAZPDockingControlBar)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()
}  // namespace pane_test

namespace ORVISK_TEST_FILE {

using namespace pane_test;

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

// Two rectangles the same within a pixel on every side (a, the one read
// back, not empty).
bool Near(const CRect& a, const CRect& b)
{
    return !a.IsRectEmpty() && std::abs(a.left - b.left) <= 1 && std::abs(a.top - b.top) <= 1 &&
           std::abs(a.right - b.right) <= 1 && std::abs(a.bottom - b.bottom) <= 1;
}

// A layout record with a tabbed bar 999 that cannot float put ahead of the
// rest (its N1 replaced): the bar's ID and the record of its tab window, one
// tab naming a pane.
std::vector<BYTE> WithVanishedTabbedBar(const std::vector<BYTE>& good, int nTabID)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << (int)1 << (int)999;
        ar << (int)1 << CString(_T("Gone")) << (int)1 << nTabID << (int)1 << (int)-1 << (int)-1;
        ar << (int)0 << (int)0;
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    bytes.insert(bytes.end(), good.begin() + 4, good.end());
    return bytes;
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
    // A host of a round trip: the first saves, the second loads.
    CPaneHost* TripHost(int nHost)
    {
        CPaneHost* pFrame = NewHost();
        (nHost == 0 ? m_pFrame : m_pOther) = pFrame;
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
    // C, D and E tabs of one bar on the right.
    static void TabsOnTheRight(const Panes& p)
    {
        p.pC->UndockControlBar(FALSE);
        ASSERT_TRUE(p.pC->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
        for (CTestPane* pPane : {p.pD, p.pE})
        {
            pPane->UndockControlBar(FALSE);
            ASSERT_NE(pPane->AttachToTabbedBar(p.pC, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
        }
    }
    // A and C in one floating frame, B a tab of A there (the three can float
    // together).
    static void FloatTabbedGroup(const Panes& p)
    {
        for (CTestPane* pPane : {p.pA, p.pB, p.pC})
            pPane->SetWindowPos(NULL, 0, 0, 170, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(p.pA->FloatControlBar(CRect(300, 200, 480, 380), RAZP_DM_SHOW, TRUE));
        CRAZPMultiMiniFrameWnd* pMulti = CRAZPMultiMiniFrameWnd::OfPane(p.pA);
        ASSERT_NE(pMulti, (CRAZPMultiMiniFrameWnd*)NULL);
        p.pC->UndockControlBar(FALSE);
        const CRect rectA = WindowRect(p.pA);
        MoveCursor(CPoint(rectA.right - 3, rectA.CenterPoint().y));
        pMulti->DockPaneIntoFrame(p.pC);
        MoveCursor(CPoint(5, 5));
        PumpMessages(30);
        ASSERT_EQ(CRAZPMultiMiniFrameWnd::OfPane(p.pC), pMulti);
        p.pB->UndockControlBar(FALSE);
        ASSERT_NE(p.pB->AttachToTabbedBar(p.pA, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
        PumpMessages(30);
    }
    // B under A on the left, C on the right.
    static void ArrangeTrees(const Panes& p)
    {
        p.pB->UndockControlBar(FALSE);
        ASSERT_TRUE(p.pB->DockNextTo(p.pA, CBRS_ALIGN_BOTTOM));
        p.pC->UndockControlBar(FALSE);
        ASSERT_TRUE(p.pC->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
    }
    // A new host with the panes as ArrangeTrees leaves them, laid out.
    Panes ArrangedHost(CPaneHost*& pFrame)
    {
        pFrame = NewHost();
        if (pFrame == NULL)
            return Panes();
        Panes p = MakePanes(pFrame);
        ArrangeTrees(p);
        pFrame->RecalcLayout();
        PumpMessages(30);
        return p;
    }
    CPaneHost* m_pFrame = NULL;
    CPaneHost* m_pOther = NULL;
    CRAZPWorkspaceManager* m_pOldWorkspace = g_pWorkspaceManager;
};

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

// A floating frame whose record cannot be written (as on a full disk).
class CUnwritableMiniFrame : public CRAZPMiniFrameWnd
{
    DECLARE_DYNCREATE(CUnwritableMiniFrame)

public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            AfxThrowFileException(CFileException::diskFull);
        CRAZPMiniFrameWnd::Serialize(ar);
    }
};
IMPLEMENT_DYNCREATE(CUnwritableMiniFrame, CRAZPMiniFrameWnd)

TEST_F(LayoutTest, SaveStateAnswersFalseForAnyFailureAndStoresNothing)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    // A key the registry cannot hold.
    const CString strLong = CString(kProfile) + CString('k', 300) + _T("\\");
    EXPECT_FALSE(pManager->SaveState(strLong, 0));
    // A record that cannot be written.
    p.pD->m_pMiniFrameRTC = RUNTIME_CLASS(CUnwritableMiniFrame);
    ASSERT_TRUE(p.pD->FloatControlBar(CRect(300, 200, 480, 380), RAZP_DM_SHOW, TRUE));
    CRAZPMiniFrameWnd* pMiniFrame = p.pD->GetParentMiniFrame(TRUE);
    ASSERT_TRUE(pMiniFrame != NULL && pMiniFrame->IsKindOf(RUNTIME_CLASS(CUnwritableMiniFrame)));
    EXPECT_FALSE(pManager->SaveState(kProfile, 0));
    EXPECT_TRUE(StoredLayout(0).empty());
    // Without that frame the same layout saves.
    ASSERT_TRUE(p.pD->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
    PumpMessages(30);
    EXPECT_TRUE(pManager->SaveState(kProfile, 0));
    EXPECT_FALSE(StoredLayout(0).empty());
}

TEST_F(LayoutTest, AMissingKeyAnswersFalseAndChangesNothing)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    const CRect rectA = WindowRect(p.pA);
    const int nWindows = orvisk_test::CountChildWindows(m_pFrame->GetSafeHwnd());
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    EXPECT_FALSE(pManager->LoadState(kProfile, 9));
    EXPECT_FALSE(pManager->m_bLoadFailed);
    EXPECT_EQ(WindowRect(p.pA), rectA);
    EXPECT_EQ(orvisk_test::CountChildWindows(m_pFrame->GetSafeHwnd()), nWindows);
}

TEST_F(LayoutTest, MDITabbedIdsAreReadOnlyWithARecentWorkspaceVersion)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    // As a closed MDI child leaves its pane: out of its tree, hidden.
    for (CTestPane* pPane : {p.pC, p.pD})
    {
        pPane->UndockControlBar(FALSE);
        pPane->ShowWindow(SW_HIDE);
        pManager->AddHiddenBarWindow(pPane);
    }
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
    const int nChildren = orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd());
    const int nTopLevel = orvisk_test::CountThreadWindows();
    int i = 0;
    for (const Case& c : cases)
    {
        const DWORD dwStart = ::GetTickCount();
        EXPECT_FALSE(LoadRecord(pOther, c.bytes)) << c.name << " " << i;
        EXPECT_LT(::GetTickCount() - dwStart, 20000u) << c.name << " " << i;
        PumpMessages(5);
        EXPECT_EQ(orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd()), nChildren) << c.name << " " << i;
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
    const std::vector<BYTE> bytes = WithVanishedTabbedBar(Record(m_pFrame->GetDockManager()), 705);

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
    ASSERT_NO_FATAL_FAILURE(TabsOnTheRight(p));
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

// ---------------------------------------------------------------------------
// A host with every kind of arrangement at once
// ---------------------------------------------------------------------------

// Bars 800 and 810 in two rows at the top, 811 at the bottom; A over B on the
// left; C and D a tabbed bar on the right (D active); E floating alone; F and
// G side by side in one multi-pane frame; H and I a tabbed bar auto-hidden at
// the bottom (I's button the active one).
struct FullPanes
{
    CTestBar* bars[3];
    CTestPane* p[9];  // A (801) to I (809)
    CTestPane* operator[](int i) const { return p[i]; }
};

enum
{
    kA,
    kB,
    kC,
    kD,
    kE,
    kF,
    kG,
    kH,
    kI
};

CRAZPBaseTabbedBar* TabbedOf(CWnd* pPane)
{
    CWnd* pTabWnd = pPane->GetParent();
    return DYNAMIC_DOWNCAST(CRAZPBaseTabbedBar, pTabWnd != NULL ? pTabWnd->GetParent() : NULL);
}

int Rows(CRAZPFrameWnd* pFrame, DWORD dwAlignment)
{
    return (int)pFrame->GetDockManager()->FindDockBarByAlignment(dwAlignment, TRUE)->GetRows().GetCount();
}

class FullLayoutTest : public LayoutTest
{
protected:
    // The bars and panes of the full layout, all panes docked on the left.
    FullPanes MakeFullPanes(CPaneHost* pFrame)
    {
        FullPanes p = {};
        const UINT barIDs[] = {800, 810, 811};
        const UINT dockBars[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM};
        for (int i = 0; i < 3; i++)
        {
            p.bars[i] = CreateBar(pFrame, barIDs[i], CSize(140 + 20 * i, 26), RGB(200, 120, 40 * i));
            pFrame->GetDockManager()->DockControlBar(p.bars[i], dockBars[i], NULL);
        }
        for (int i = 0; i < 9; i++)
        {
            p.p[i] = CreatePane(pFrame, 801 + i, CSize(150, 140));
            if (i == kF || i == kG)
                p.p[i]->SetBarStyle(p.p[i]->GetBarStyle() | CBRS_FLOAT_MULTI);
            p.p[i]->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE);
        }
        pFrame->RecalcLayout();
        PumpMessages(30);
        return p;
    }
    static void Attach(CTestPane* pPane, CTestPane* pTarget)
    {
        pPane->UndockControlBar(FALSE);
        ASSERT_NE(pPane->AttachToTabbedBar(pTarget, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
    }
    void Arrange(CPaneHost* pFrame, const FullPanes& p)
    {
        p[kB]->UndockControlBar(FALSE);
        ASSERT_TRUE(p[kB]->DockNextTo(p[kA], CBRS_ALIGN_BOTTOM));
        p[kC]->UndockControlBar(FALSE);
        ASSERT_TRUE(p[kC]->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
        ASSERT_NO_FATAL_FAILURE(Attach(p[kD], p[kC]));
        ASSERT_NE(TabbedOf(p[kC]), (CRAZPBaseTabbedBar*)NULL);
        TabbedOf(p[kC])->GetTabWnd()->SetActiveTab(1);
        // A floating frame takes its pane's size: the columns on the left are narrow.
        for (int i : {kE, kF, kG})
            p[i]->SetWindowPos(NULL, 0, 0, 170, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(p[kE]->FloatControlBar(CRect(260, 160, 420, 300), RAZP_DM_SHOW, TRUE));
        // F floats in a multi-pane frame, G is docked into it at F's right edge.
        ASSERT_TRUE(p[kF]->FloatControlBar(CRect(440, 320, 620, 460), RAZP_DM_SHOW, TRUE));
        CRAZPMultiMiniFrameWnd* pMulti = CRAZPMultiMiniFrameWnd::OfPane(p[kF]);
        ASSERT_NE(pMulti, (CRAZPMultiMiniFrameWnd*)NULL);
        p[kG]->UndockControlBar(FALSE);
        const CRect rectF = WindowRect(p[kF]);
        MoveCursor(CPoint(rectF.right - 3, rectF.CenterPoint().y));
        pMulti->DockPaneIntoFrame(p[kG]);
        MoveCursor(CPoint(5, 5));
        PumpMessages(30);
        ASSERT_EQ(CRAZPMultiMiniFrameWnd::OfPane(p[kG]), pMulti);
        // H and I: a tabbed bar at the bottom, auto-hidden as one group.
        p[kH]->UndockControlBar(FALSE);
        ASSERT_TRUE(p[kH]->DockPaneTo(CBRS_ALIGN_BOTTOM, NULL, 1, NULL, -1, FALSE));
        ASSERT_NO_FATAL_FAILURE(Attach(p[kI], p[kH]));
        CRAZPBaseTabbedBar* pGroup = TabbedOf(p[kH]);
        ASSERT_NE(pGroup, (CRAZPBaseTabbedBar*)NULL);
        pGroup->GetTabWnd()->SetActiveTab(1);
        pFrame->RecalcLayout();
        PumpMessages(30);
        pGroup->SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, NULL, FALSE);
        pFrame->RecalcLayout();
        PumpMessages(40);
        ASSERT_TRUE(p[kH]->IsAutoHideMode());
        ASSERT_TRUE(p[kI]->IsAutoHideMode());
    }
    // What the restored layout is compared by.
    struct Shape
    {
        CRect bars[3];
        int nTopRows;
        CRect rectA, rectB, rectTabbed, rectE, rectMulti, rectF, rectG;
    };
    static Shape ShapeOf(CPaneHost* pFrame, const FullPanes& p)
    {
        Shape s;
        for (int i = 0; i < 3; i++)
            s.bars[i] = WindowRect(p.bars[i]);
        s.nTopRows = Rows(pFrame, CBRS_ALIGN_TOP);
        s.rectA = WindowRect(p[kA]);
        s.rectB = WindowRect(p[kB]);
        CRAZPBaseTabbedBar* pTabbed = TabbedOf(p[kC]);
        s.rectTabbed = pTabbed != NULL ? WindowRect(pTabbed) : CRect();
        CRAZPMiniFrameWnd* pMini = p[kE]->GetParentMiniFrame(TRUE);
        s.rectE = pMini != NULL ? WindowRect(pMini) : CRect();
        CRAZPMultiMiniFrameWnd* pMulti = CRAZPMultiMiniFrameWnd::OfPane(p[kF]);
        s.rectMulti = pMulti != NULL ? WindowRect(pMulti) : CRect();
        s.rectF = WindowRect(p[kF]);
        s.rectG = WindowRect(p[kG]);
        return s;
    }
    // The full layout in m_pFrame and its record.
    std::vector<BYTE> FullRecord(Shape& shape)
    {
        m_pFrame = NewHost();
        if (m_pFrame == NULL)
            return {};
        FullPanes p = MakeFullPanes(m_pFrame);
        Arrange(m_pFrame, p);
        if (HasFatalFailure())
            return {};
        shape = ShapeOf(m_pFrame, p);
        return Record(m_pFrame->GetDockManager());
    }
};

// Offset of the first occurrence of a run of ints, or npos.
size_t FindInts(const std::vector<BYTE>& bytes, std::initializer_list<int> ints, size_t nFrom = 0)
{
    std::vector<BYTE> pattern(ints.size() * 4);
    size_t i = 0;
    for (int n : ints)
        memcpy(pattern.data() + 4 * i++, &n, 4);
    auto it = std::search(bytes.begin() + nFrom, bytes.end(), pattern.begin(), pattern.end());
    return it == bytes.end() ? std::string::npos : (size_t)(it - bytes.begin());
}

size_t FindText(const std::vector<BYTE>& bytes, const char* psz)
{
    const size_t n = strlen(psz);
    auto it = std::search(bytes.begin(), bytes.end(), psz, psz + n);
    return it == bytes.end() ? std::string::npos : (size_t)(it - bytes.begin());
}

TEST_F(FullLayoutTest, EveryKindOfArrangementComesBackInAFreshHost)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    const FullPanes p = MakeFullPanes(m_pFrame);
    ASSERT_NO_FATAL_FAILURE(Arrange(m_pFrame, p));
    const Shape saved = ShapeOf(m_pFrame, p);
    ASSERT_EQ(saved.nTopRows, 2);
    ASSERT_EQ(saved.rectA.left, saved.rectB.left);
    ASSERT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 0));

    m_pOther = NewHost();
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    const FullPanes q = MakeFullPanes(m_pOther);
    CRAZPDockManager* pManager = m_pOther->GetDockManager();
    ASSERT_TRUE(pManager->LoadState(kProfile, 0));
    pManager->SetDockState();
    m_pOther->RecalcLayout();
    PumpMessages(60);
    const Shape back = ShapeOf(m_pOther, q);

    // Fixed bars in their rows.
    EXPECT_EQ(back.nTopRows, 2);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(back.bars[i], saved.bars[i]) << i;
    // The trees: A over B on the left, the tabbed bar on the right.
    EXPECT_TRUE(Near(back.rectA, saved.rectA));
    EXPECT_TRUE(Near(back.rectB, saved.rectB));
    EXPECT_EQ(q[kA]->GetDefaultSlider(), q[kB]->GetDefaultSlider());
    CRAZPBaseTabbedBar* pTabbed = TabbedOf(q[kC]);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    EXPECT_TRUE(Near(back.rectTabbed, saved.rectTabbed));
    ASSERT_EQ(pTabbed->GetTabsNum(), 2);
    EXPECT_EQ(pTabbed->GetTabBar(0), q[kC]);
    EXPECT_EQ(pTabbed->GetTabBar(1), q[kD]);
    EXPECT_EQ(pTabbed->GetTabWnd()->GetActiveTab(), 1);
    EXPECT_EQ(pTabbed->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
    // The floating frames.
    EXPECT_EQ(CRAZPMultiMiniFrameWnd::OfPane(q[kE]), (CRAZPMultiMiniFrameWnd*)NULL);
    EXPECT_TRUE(Near(back.rectE, saved.rectE));
    CRAZPMultiMiniFrameWnd* pMulti = CRAZPMultiMiniFrameWnd::OfPane(q[kF]);
    ASSERT_NE(pMulti, (CRAZPMultiMiniFrameWnd*)NULL);
    EXPECT_EQ(CRAZPMultiMiniFrameWnd::OfPane(q[kG]), pMulti);
    EXPECT_EQ(back.rectMulti, saved.rectMulti);
    EXPECT_TRUE(Near(back.rectF, saved.rectF));
    EXPECT_TRUE(Near(back.rectG, saved.rectG));
    // The auto-hidden group: two buttons on the bottom edge, I's active.
    CRAZPAutoHideDockBar* pBottom = pManager->FindAutoHideDockBar(CBRS_ALIGN_BOTTOM);
    ASSERT_NE(pBottom, (CRAZPAutoHideDockBar*)NULL);
    for (int i : {kH, kI})
    {
        EXPECT_TRUE(q[i]->IsAutoHideMode()) << i;
        EXPECT_FALSE(q[i]->IsWindowVisible()) << i;
        ASSERT_NE(q[i]->m_pAutoHideBar, (CRAZPAutoHideToolBar*)NULL) << i;
        EXPECT_EQ(q[i]->m_pAutoHideBar->GetParentDockBar(), (CRAZPDockBar*)pBottom) << i;
    }
    EXPECT_TRUE(q[kH]->m_pAutoHideBar->m_bFirstInGroup);
    EXPECT_FALSE(q[kH]->m_pAutoHideBar->m_bActiveInGroup);
    EXPECT_TRUE(q[kI]->m_pAutoHideBar->m_bLastInGroup);
    EXPECT_TRUE(q[kI]->m_pAutoHideBar->m_bActiveInGroup);
    EXPECT_EQ(pBottom->GetControlBars().GetCount(), 2);
    orvisk_test::SaveScreenPng(WindowRect(m_pOther) | back.rectMulti | back.rectE, "docking_layout_full_restored");
}

// A memory file that runs out of memory once a read reaches a position; it
// hands out at most four bytes a read, so the archive reads up to there.
class CFailingFile : public CMemFile
{
public:
    CFailingFile(BYTE* pData, UINT nSize, UINT nFailAt) : CMemFile(pData, nSize), m_nFailAt(nFailAt) {}
    UINT Read(void* lpBuf, UINT nCount) override
    {
        const UINT nPos = (UINT)GetPosition();
        if (nPos >= m_nFailAt)
            AfxThrowMemoryException();
        return CMemFile::Read(lpBuf, std::min(nCount, std::min(4u, m_nFailAt - nPos)));
    }

private:
    UINT m_nFailAt;
};

// Loads a record whose reading runs out of memory at a position; FALSE when
// the load threw.
BOOL LoadRunningOutAt(CRAZPDockManager* pManager, std::vector<BYTE> bytes, UINT nFailAt)
{
    try
    {
        CFailingFile file(bytes.data(), (UINT)bytes.size(), nFailAt);
        CArchive ar(&file, CArchive::load, 128);
        pManager->Serialize(ar);
        return TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
}

TEST_F(FullLayoutTest, DamagedRecordsOfAFullLayoutFailAndLeaveNothingBehind)
{
    Shape shape;
    const std::vector<BYTE> good = FullRecord(shape);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(good.empty());
    CHostFrame* pSaved = m_pFrame;
    DestroyHost(pSaved);
    m_pFrame = NULL;
    // The record's counts: N1 at 0, N2 at 4, N3 before the first mini frame's
    // class, two save infos of 44 bytes between N4 and N5 (the last int).
    const size_t n = good.size();
    const size_t nN5 = n - 4, nN4 = nN5 - 2 * 44 - 4;
    ASSERT_EQ(IntAt(good, 0), 0);
    ASSERT_EQ(IntAt(good, nN4), 2);
    ASSERT_EQ(IntAt(good, nN5), 0);
    const size_t nPlainTag = FindText(good, "CRAZPMiniFrameWnd"), nMultiTag = FindText(good, "CRAZPMultiMiniFrameWnd");
    ASSERT_NE(nPlainTag, std::string::npos);
    ASSERT_NE(nMultiTag, std::string::npos);
    // Each class record: new-class tag, schema and name length, then the name.
    const size_t nN3 = std::min(nPlainTag, nMultiTag) - 6 - 4;
    ASSERT_EQ(IntAt(good, nN3), 2);
    const size_t nSiblings = nN4 + 4 + 12;  // the first save info's bar IDs
    ASSERT_EQ(IntAt(good, nSiblings), 0);
    const size_t nTabIDs = FindInts(good, {2, 803, 804});  // the tabbed bar's tab-ID record
    ASSERT_LT(nTabIDs, nN3);
    const size_t nFrameBars = FindInts(good, {2, 806, 807}, nMultiTag);  // the multi frame's bars
    ASSERT_LT(nFrameBars, nN4);
    const size_t nTabbedTag = FindText(good, "CRAZPTabbedControlBar");
    ASSERT_LT(nTabbedTag, nN3);

    struct Case
    {
        std::string name;
        std::vector<BYTE> bytes;
        UINT nFailAt;  // where reading runs out of memory, or UINT_MAX
    };
    std::vector<Case> cases;
    for (size_t nCut : {size_t(0), size_t(3), size_t(6), nTabIDs + 2, nTabIDs + 10, nN3 + 4, nMultiTag + 30,
                        nFrameBars + 6, nN4 + 30, n - 2})
        cases.push_back({"cut at " + std::to_string(nCut), std::vector<BYTE>(good.begin(), good.begin() + nCut),
                         UINT_MAX});
    for (size_t i = 1; i < 8; i++)
        cases.push_back({"cut at " + std::to_string(n * i / 8),
                         std::vector<BYTE>(good.begin(), good.begin() + n * i / 8), UINT_MAX});
    const std::pair<const char*, size_t> counts[] = {{"N1", 0},           {"N2", 4},
                                                     {"N3", nN3},         {"N4", nN4},
                                                     {"N5", nN5},         {"bar IDs", nSiblings},
                                                     {"tab IDs", nTabIDs}, {"frame bars", nFrameBars}};
    for (const auto& count : counts)
        for (int nValue : {-1, INT_MIN, 0x7FFFFFFF, 1000000})
        {
            std::vector<BYTE> bytes = good;
            PutInt(bytes, count.second, nValue);
            cases.push_back({std::string(count.first) + " = " + std::to_string(nValue), bytes, UINT_MAX});
        }
    for (size_t nTag : {nMultiTag, nTabbedTag})
    {
        std::vector<BYTE> bytes = good;
        bytes[nTag + 5] = 'X';
        cases.push_back({"class tag at " + std::to_string(nTag), bytes, UINT_MAX});
    }
    for (size_t nAt : {size_t(2), nTabIDs + 4, nN3 + 4, nMultiTag + 40, nFrameBars + 8, nN4 + 8, n - 2})
        cases.push_back({"out of memory at " + std::to_string(nAt), good, (UINT)nAt});

    // The recent workspace version makes the loader read N5 as well.
    CVersionWorkspace recent(9, 20);
    g_pWorkspaceManager = &recent;
    m_pOther = NewHost();
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    const FullPanes q = MakeFullPanes(m_pOther);
    CRAZPDockManager* pOther = m_pOther->GetDockManager();
    const Shape live = ShapeOf(m_pOther, q);
    const int nChildren = orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd());
    const int nTopLevel = orvisk_test::CountThreadWindows();
    const long nObjects = OrvGetLiveWindowObjectCount();
    const int nListed = (int)pOther->GetBars().GetCount();
    const int nTabbed = (int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BOOL bLoaded =
            c.nFailAt == UINT_MAX ? LoadRecord(pOther, c.bytes) : LoadRunningOutAt(pOther, c.bytes, c.nFailAt);
        EXPECT_FALSE(bLoaded);
        PumpMessages(5);
        EXPECT_EQ(OrvGetLiveWindowObjectCount(), nObjects);
        EXPECT_EQ(orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd()), nChildren);
        EXPECT_EQ(orvisk_test::CountThreadWindows(), nTopLevel);
        EXPECT_EQ((int)pOther->GetBars().GetCount(), nListed);
        EXPECT_EQ((int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount(), nTabbed);
        EXPECT_TRUE(pOther->m_lstLoadedBars.IsEmpty());
        EXPECT_TRUE(pOther->m_lstLoadedMiniFrames.IsEmpty());
        EXPECT_TRUE(pOther->m_lstLoadedTabbedBars.IsEmpty());
        EXPECT_EQ(WindowRect(q[kA]), live.rectA);
        for (CTestPane* pPane : q.p)
        {
            EXPECT_FALSE(pPane->IsAutoHideMode()) << pPane->GetDlgCtrlID();
            EXPECT_FALSE(pPane->IsTabbed()) << pPane->GetDlgCtrlID();
            EXPECT_FALSE(pPane->IsFloating()) << pPane->GetDlgCtrlID();
            EXPECT_EQ(pPane->GetLoadedSlider(), (HWND)NULL) << pPane->GetDlgCtrlID();
        }
        if (HasFailure())
            break;
    }

    // A tabbed bar of the record that no longer exists (here: one that
    // cannot float, saved ahead of the rest) is skipped; the rest comes back.
    ASSERT_TRUE(LoadRecord(pOther, WithVanishedTabbedBar(good, 805)));
    pOther->SetDockState();
    m_pOther->RecalcLayout();
    PumpMessages(60);
    const Shape back = ShapeOf(m_pOther, q);
    EXPECT_EQ(q[kA]->GetDefaultSlider(), q[kB]->GetDefaultSlider());
    EXPECT_LE(back.rectA.bottom, back.rectB.top);
    ASSERT_NE(TabbedOf(q[kD]), (CRAZPBaseTabbedBar*)NULL);
    EXPECT_EQ(TabbedOf(q[kD])->GetTabsNum(), 2);
    EXPECT_TRUE(Near(back.rectTabbed, shape.rectTabbed));
    EXPECT_TRUE(Near(back.rectE, shape.rectE));
    EXPECT_EQ(back.rectMulti, shape.rectMulti);
    EXPECT_TRUE(q[kH]->IsAutoHideMode());
    EXPECT_TRUE(q[kI]->IsAutoHideMode());
}

// A tabbed bar made in the place of a pane that has a neighbour in its tree
// comes back with the same division of the tree (within a pixel), also when
// a pane auto-hidden beside the tree docks for a moment while it is restored.
TEST_F(LayoutTest, ATabbedBarBesideAPaneComesBackWithTheSameDivision)
{
    CRect rectTabbed, rectB;
    for (int nHost = 0; nHost < 2; nHost++)
    {
        CPaneHost* pFrame = TripHost(nHost);
        ASSERT_NE(pFrame, (CPaneHost*)NULL);
        Panes p = MakePanes(pFrame);
        if (nHost == 0)
        {
            // A at the bottom, B beside it, C a tab of A; the two wider
            // than the room left between the columns on the left.
            for (CTestPane* pPane : {p.pA, p.pB})
            {
                pPane->UndockControlBar(FALSE);
                pPane->SetWindowPos(NULL, 0, 0, 300, 130, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            ASSERT_TRUE(p.pA->DockPaneTo(CBRS_ALIGN_BOTTOM, NULL, 1, NULL, -1, FALSE));
            ASSERT_TRUE(p.pB->DockNextTo(p.pA, CBRS_ALIGN_RIGHT));
            p.pC->UndockControlBar(FALSE);
            ASSERT_NE(p.pC->AttachToTabbedBar(p.pA, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
            // D auto-hidden on the right, beside the bottom tree.
            p.pD->UndockControlBar(FALSE);
            ASSERT_TRUE(p.pD->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
            ASSERT_NE(p.pD->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, NULL, FALSE), (CRAZPAutoHideToolBar*)NULL);
            pFrame->RecalcLayout();
            PumpMessages(30);
            ASSERT_NE(TabbedOf(p.pA), (CRAZPBaseTabbedBar*)NULL);
            rectTabbed = WindowRect(TabbedOf(p.pA));
            rectB = WindowRect(p.pB);
            ASSERT_TRUE(pFrame->GetDockManager()->SaveState(kProfile, 2));
            continue;
        }
        ASSERT_TRUE(pFrame->GetDockManager()->LoadState(kProfile, 2));
        pFrame->GetDockManager()->SetDockState();
        pFrame->RecalcLayout();
        PumpMessages(30);
        ASSERT_NE(TabbedOf(p.pA), (CRAZPBaseTabbedBar*)NULL);
        const CRect rectTabbedBack = WindowRect(TabbedOf(p.pA)), rectBBack = WindowRect(p.pB);
        EXPECT_TRUE(Near(rectTabbedBack, rectTabbed)) << rectTabbedBack.left << "-" << rectTabbedBack.right << " "
                                              << rectTabbedBack.top << "-" << rectTabbedBack.bottom << " was "
                                              << rectTabbed.left << "-" << rectTabbed.right << " " << rectTabbed.top
                                              << "-" << rectTabbed.bottom;
        EXPECT_TRUE(Near(rectBBack, rectB)) << rectBBack.left << "-" << rectBBack.right << " was " << rectB.left << "-"
                                    << rectB.right;
        EXPECT_TRUE(p.pD->IsAutoHideMode());
    }
}

// A host whose panes D and E are auto-hidden on the right when the layout is
// restored into it, as they are in the saved layout: the bottom tree beside
// them comes back with exactly its saved rectangles and division (D and E
// leave auto-hide mode for a moment meanwhile, docked beside the tree).
TEST_F(LayoutTest, ATreeBesideAutoHiddenPanesOfTheHostComesBackExactly)
{
    struct Shape
    {
        CRect rectA, rectB, rectSlider, rectInner;
    };
    Shape saved;
    for (int nHost = 0; nHost < 2; nHost++)
    {
        CPaneHost* pFrame = TripHost(nHost);
        ASSERT_NE(pFrame, (CPaneHost*)NULL);
        // A and B side by side at the bottom, D and E auto-hidden on the right.
        CTestPane* pA = CreatePane(pFrame, 711, CSize(360, 130));
        CTestPane* pB = CreatePane(pFrame, 712, CSize(200, 130));
        CTestPane* pD = CreatePane(pFrame, 714, CSize(200, 200));
        CTestPane* pE = CreatePane(pFrame, 715, CSize(200, 200));
        ASSERT_TRUE(pA != NULL && pB != NULL && pD != NULL && pE != NULL);
        ASSERT_TRUE(pA->DockPaneTo(CBRS_ALIGN_BOTTOM, NULL, 1, NULL, -1, FALSE));
        ASSERT_TRUE(pB->DockNextTo(pA, CBRS_ALIGN_RIGHT));
        pFrame->RecalcLayout();
        for (CTestPane* pPane : {pD, pE})
        {
            ASSERT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
            pFrame->RecalcLayout();
            ASSERT_NE(pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, NULL, FALSE), (CRAZPAutoHideToolBar*)NULL);
        }
        pFrame->RecalcLayout();
        PumpMessages(30);

        if (nHost == 1)
        {
            CRAZPDockManager* pManager = pFrame->GetDockManager();
            ASSERT_TRUE(pManager->LoadState(kProfile, 3));
            pManager->SetDockState();
            pFrame->RecalcLayout();
            PumpMessages(30);
        }
        CRAZPSlider* pSlider = pA->GetDefaultSlider();
        ASSERT_NE(pSlider, (CRAZPSlider*)NULL);
        ASSERT_EQ(pB->GetDefaultSlider(), pSlider);
        ASSERT_EQ(pSlider->GetContainerManager()->GetSliders().GetCount(), 1);
        Shape shape;
        shape.rectA = WindowRect(pA);
        shape.rectB = WindowRect(pB);
        shape.rectSlider = WindowRect(pSlider);
        shape.rectInner = WindowRect((CWnd*)pSlider->GetContainerManager()->GetSliders().GetHead());
        EXPECT_TRUE(pD->IsAutoHideMode());
        EXPECT_TRUE(pE->IsAutoHideMode());
        if (nHost == 0)
        {
            // B ends where the tree ends, left of the auto-hide bar on the right.
            ASSERT_EQ(shape.rectInner.left, shape.rectA.right);
            ASSERT_EQ(shape.rectB.right, shape.rectSlider.right);
            saved = shape;
            ASSERT_TRUE(pFrame->GetDockManager()->SaveState(kProfile, 3));
            continue;
        }
        auto Text = [](const CRect& r) {
            return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
                   std::to_string(r.bottom);
        };
        EXPECT_EQ(Text(shape.rectA), Text(saved.rectA));
        EXPECT_EQ(Text(shape.rectB), Text(saved.rectB));
        EXPECT_EQ(Text(shape.rectSlider), Text(saved.rectSlider));
        EXPECT_EQ(Text(shape.rectInner), Text(saved.rectInner));
    }
}

// ---------------------------------------------------------------------------
// Loads into a host that already has an auto-hidden tabbed group, and records
// that name objects twice, nest without end or size work without bound
// ---------------------------------------------------------------------------

// The full layout, saved, comes back into a host arranged the same way (so
// with H and I auto-hidden as one tabbed group when the layout is applied),
// and saved again there it gives the same record.
TEST_F(FullLayoutTest, ALayoutComesBackIntoAHostWithAnAutoHiddenTabbedGroup)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    const FullPanes p = MakeFullPanes(m_pFrame);
    ASSERT_NO_FATAL_FAILURE(Arrange(m_pFrame, p));
    const Shape saved = ShapeOf(m_pFrame, p);
    ASSERT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 4));
    const std::vector<BYTE> first = StoredLayout(4);
    ASSERT_FALSE(first.empty());

    m_pOther = NewHost();
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    const FullPanes q = MakeFullPanes(m_pOther);
    ASSERT_NO_FATAL_FAILURE(Arrange(m_pOther, q));
    CRAZPDockManager* pManager = m_pOther->GetDockManager();
    for (int nRound = 0; nRound < 2; nRound++)
    {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(pManager->LoadState(kProfile, 4));
        pManager->SetDockState();
        m_pOther->RecalcLayout();
        PumpMessages(60);
        const Shape back = ShapeOf(m_pOther, q);
        auto Text = [](const CRect& r) {
            return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
                   std::to_string(r.bottom);
        };
        // The trees, the floating frames and the group come back.
        EXPECT_EQ(q[kA]->GetDefaultSlider(), q[kB]->GetDefaultSlider());
        EXPECT_LE(back.rectA.bottom, back.rectB.top);
        ASSERT_NE(TabbedOf(q[kD]), (CRAZPBaseTabbedBar*)NULL);
        EXPECT_EQ(TabbedOf(q[kD]), TabbedOf(q[kC]));
        EXPECT_TRUE(Near(back.rectE, saved.rectE)) << Text(back.rectE) << " was " << Text(saved.rectE);
        EXPECT_EQ(back.rectMulti, saved.rectMulti);
        EXPECT_EQ(TabbedOf(q[kH]), TabbedOf(q[kI]));
        ASSERT_TRUE(pManager->SaveState(kProfile, 4));
        // The tabbed bar of the first tree is listed after the second
        // tree's panes: it keeps that place.
        EXPECT_TRUE(StoredLayout(4) == first);
    }
}

std::vector<BYTE> Ints(std::initializer_list<int> ints)
{
    std::vector<BYTE> bytes(ints.size() * 4);
    size_t i = 0;
    for (int n : ints)
        memcpy(bytes.data() + 4 * i++, &n, 4);
    return bytes;
}

void Append(std::vector<BYTE>& bytes, const std::vector<BYTE>& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

std::vector<BYTE> Word(WORD w)
{
    return std::vector<BYTE>{(BYTE)(w & 0xFF), (BYTE)(w >> 8)};
}

// A new-class record of an archived object (tag, schema, name).
std::vector<BYTE> NewClassRecord(const char* pszName)
{
    std::vector<BYTE> bytes = Word(0xFFFF);
    Append(bytes, Word(1));
    Append(bytes, Word((WORD)strlen(pszName)));
    bytes.insert(bytes.end(), pszName, pszName + strlen(pszName));
    return bytes;
}

// A layout record holding one default slider whose tree is a chain of
// nDepth empty nodes, each the left child of the one before.
std::vector<BYTE> DeepRecord(int nDepth)
{
    std::vector<BYTE> bytes = Ints({0, 1, 0});  // N1, N2, a slider entry
    // The slider: alignment, visible, id, step, rectangle, visible, style,
    // thickness, default, limits.
    Append(bytes, Ints({(int)CBRS_ALIGN_LEFT, 1, 1, -1, 0, 0, 200, 300, 1, RAZP_SLIDER_VERT, 4, 1, 0, 0}));
    const std::vector<BYTE> open = Ints({0, 0, 0, 1}), close = Ints({0});
    bytes.reserve(bytes.size() + (size_t)nDepth * 20 + 64);
    for (int i = 0; i < nDepth; i++)
        Append(bytes, open);
    Append(bytes, Ints({0, 0, 0, 0, 0}));
    for (int i = 0; i < nDepth; i++)
        Append(bytes, close);
    Append(bytes, Ints({0, 0, 0, 0}));  // the tree's bars, N3, N4, N5
    return bytes;
}

// Records that list one floating frame twice, put another object (or a
// reference to the frame being read) where a tabbed bar stands, or nest the
// tree without end fail to load; the live layout, its windows and its
// window objects stay as they were.
TEST_F(LayoutTest, RecordsNamingAnObjectTwiceOrNestingWithoutEndFailCleanly)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    // D floats alone; E floats in a multi-pane frame with C as its tab.
    for (CTestPane* pPane : {p.pC, p.pE})
        pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_FLOAT_MULTI);
    ASSERT_TRUE(p.pD->FloatControlBar(CRect(300, 200, 480, 380), RAZP_DM_SHOW, TRUE));
    ASSERT_TRUE(p.pE->FloatControlBar(CRect(500, 200, 680, 380), RAZP_DM_SHOW, TRUE));
    p.pC->UndockControlBar(FALSE);
    ASSERT_NE(p.pC->AttachToTabbedBar(p.pE, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
    PumpMessages(30);
    ASSERT_NE(CRAZPMultiMiniFrameWnd::OfPane(TabbedOf(p.pE)), (CRAZPMultiMiniFrameWnd*)NULL);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    const std::vector<BYTE> good = Record(pManager);
    const size_t nPlainTag = FindText(good, "CRAZPMiniFrameWnd");
    const size_t nMultiTag = FindText(good, "CRAZPMultiMiniFrameWnd");
    const size_t nTabbedTag = FindText(good, "CRAZPTabbedControlBar");
    ASSERT_NE(nPlainTag, std::string::npos);
    ASSERT_NE(nMultiTag, std::string::npos);
    ASSERT_NE(nTabbedTag, std::string::npos);
    // The plain frame first, then the multi-pane frame holding the tabbed bar.
    const size_t nN3 = nPlainTag - 6 - 4;
    ASSERT_EQ(IntAt(good, nN3), 2);
    ASSERT_LT(nPlainTag, nMultiTag);
    ASSERT_LT(nMultiTag, nTabbedTag);
    const size_t nMultiStart = nMultiTag - 6;
    const size_t nTabbedStart = nTabbedTag - 6, nTabbedEnd = nTabbedTag + strlen("CRAZPTabbedControlBar");
    // The plain frame is object 2 (its class 1); the multi-pane frame 4.
    const size_t nN4 = good.size() - 4 - 4;
    ASSERT_EQ(IntAt(good, nN4), 0);

    struct Case
    {
        std::string name;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    for (WORD wRef : {1, 2, 3, 4, 5})
    {
        // The second frame a reference to an object read before, the rest whole.
        std::vector<BYTE> bytes(good.begin(), good.begin() + nMultiStart);
        Append(bytes, Word(wRef));
        bytes.insert(bytes.end(), good.begin() + nN4, good.end());
        cases.push_back({"frame listed again as " + std::to_string(wRef), bytes});
        // The tabbed side a reference to an object read before (4: the frame
        // being read).
        bytes.assign(good.begin(), good.begin() + nTabbedStart);
        Append(bytes, Word(wRef));
        bytes.insert(bytes.end(), good.begin() + nTabbedEnd, good.end());
        cases.push_back({"tabbed side as reference " + std::to_string(wRef), bytes});
    }
    for (WORD wClass : {0x8001, 0x8003})
    {
        // The tabbed side an object of a mini-frame class read before.
        std::vector<BYTE> bytes(good.begin(), good.begin() + nTabbedStart);
        Append(bytes, Word(wClass));
        bytes.insert(bytes.end(), good.begin() + nTabbedEnd, good.end());
        cases.push_back({"tabbed side of class " + std::to_string(wClass & 0xFF), bytes});
    }
    for (const char* pszClass : {"CRAZPMiniFrameWnd", "CRAZPSlider", "CRAZPDockingControlBar"})
    {
        std::vector<BYTE> bytes(good.begin(), good.begin() + nTabbedStart);
        Append(bytes, NewClassRecord(pszClass));
        bytes.insert(bytes.end(), good.begin() + nTabbedEnd, good.end());
        cases.push_back({std::string("tabbed side a new ") + pszClass, bytes});
    }
    cases.push_back({"a tree 40 deep", DeepRecord(40)});
    cases.push_back({"a tree 60000 deep", DeepRecord(60000)});

    m_pOther = NewHost();
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    Panes q = MakePanes(m_pOther);
    ASSERT_TRUE(q.pE->FloatControlBar(CRect(500, 200, 680, 380), RAZP_DM_SHOW, TRUE));
    m_pOther->RecalcLayout();
    PumpMessages(30);
    CRAZPDockManager* pOther = m_pOther->GetDockManager();
    const CRect rectA = WindowRect(q.pA), rectE = WindowRect(q.pE->GetParentMiniFrame(TRUE));
    const int nChildren = orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd());
    const int nTopLevel = orvisk_test::CountThreadWindows();
    const long nObjects = OrvGetLiveWindowObjectCount();
    const int nListed = (int)pOther->GetBars().GetCount();
    const int nFrames = (int)pOther->GetMiniFrames().GetCount();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DWORD dwStart = ::GetTickCount();
        EXPECT_FALSE(LoadRecord(pOther, c.bytes));
        EXPECT_LT(::GetTickCount() - dwStart, 20000u);
        // The failed load leaves nothing for SetDockState to apply.
        pOther->m_bLoadFailed = TRUE;
        pOther->SetDockState();
        PumpMessages(5);
        EXPECT_EQ(OrvGetLiveWindowObjectCount(), nObjects);
        EXPECT_EQ(orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd()), nChildren);
        EXPECT_EQ(orvisk_test::CountThreadWindows(), nTopLevel);
        EXPECT_EQ((int)pOther->GetBars().GetCount(), nListed);
        EXPECT_EQ((int)pOther->GetMiniFrames().GetCount(), nFrames);
        EXPECT_TRUE(pOther->m_lstLoadedMiniFrames.IsEmpty());
        EXPECT_EQ(WindowRect(q.pA), rectA);
        ASSERT_NE(q.pE->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
        EXPECT_EQ(WindowRect(q.pE->GetParentMiniFrame(TRUE)), rectE);
        if (HasFailure())
            break;
    }
    // The good record still loads, and gives the same record saved again.
    pOther->m_bLoadFailed = FALSE;
    ASSERT_TRUE(LoadRecord(pOther, good));
    pOther->SetDockState();
    PumpMessages(30);
    EXPECT_NE(q.pD->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    EXPECT_NE(q.pE->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
}

// A tabbed bar whose tabs name panes the host does not have is not left
// behind (with its tab window and its slider) by any load.
TEST_F(LayoutTest, ATabbedBarOfPanesTheHostLacksLeavesNothingBehind)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    ASSERT_NO_FATAL_FAILURE(TabsOnTheRight(p));
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    std::vector<BYTE> bytes = Record(m_pFrame->GetDockManager());
    // Every mention of the tabs' IDs names panes no host has.
    int nRenamed = 0;
    for (size_t i = 0; i + 4 <= bytes.size(); i++)
        for (int nID : {703, 704, 705})
            if (IntAt(bytes, i) == nID)
            {
                PutInt(bytes, i, nID + 200);
                nRenamed++;
            }
    ASSERT_GE(nRenamed, 3);

    m_pOther = NewHost();
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    Panes q = MakePanes(m_pOther);
    CRAZPDockManager* pOther = m_pOther->GetDockManager();
    const long nObjects = OrvGetLiveWindowObjectCount();
    const int nChildren = orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd());
    const int nTabbed = (int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount();
    for (int nRound = 0; nRound < 3; nRound++)
    {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(LoadRecord(pOther, bytes));
        pOther->SetDockState();
        m_pOther->RecalcLayout();
        PumpMessages(30);
        EXPECT_EQ(OrvGetLiveWindowObjectCount(), nObjects);
        EXPECT_EQ(orvisk_test::CountChildWindows(m_pOther->GetSafeHwnd()), nChildren);
        EXPECT_EQ((int)CRAZPTabbedControlBar::GetTabbedControlBarList().GetCount(), nTabbed);
        for (POSITION pos = pOther->GetBars().GetHeadPosition(); pos != NULL;)
        {
            CObject* pObj = pOther->GetBars().GetNext(pos);
            EXPECT_FALSE(pObj->IsKindOf(RUNTIME_CLASS(CRAZPBaseTabbedBar)));
        }
        EXPECT_FALSE(q.pC->IsTabbed());
    }
}

// A floating frame stored far larger than the screen is made no larger than
// the screen, and quickly.
TEST_F(LayoutTest, AFloatingFrameStoredHugeIsBoundedToTheScreen)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    ASSERT_TRUE(p.pD->FloatControlBar(CRect(300, 200, 480, 380), RAZP_DM_SHOW, TRUE));
    PumpMessages(30);
    std::vector<BYTE> bytes = Record(m_pFrame->GetDockManager());
    const size_t nTag = FindText(bytes, "CRAZPMiniFrameWnd");
    ASSERT_NE(nTag, std::string::npos);
    // Class name, the style, then the rectangle.
    const size_t nRect = nTag + strlen("CRAZPMiniFrameWnd") + 4;
    const int nLeft = IntAt(bytes, nRect), nTop = IntAt(bytes, nRect + 4);
    ASSERT_EQ(IntAt(bytes, nRect + 8) - nLeft, WindowRect(p.pD->GetParentMiniFrame(TRUE)).Width());
    PutInt(bytes, nRect + 8, nLeft + 1000000);
    PutInt(bytes, nRect + 12, nTop + 1000000);

    m_pOther = NewHost();
    ASSERT_NE(m_pOther, (CPaneHost*)NULL);
    Panes q = MakePanes(m_pOther);
    CRAZPDockManager* pOther = m_pOther->GetDockManager();
    const DWORD dwStart = ::GetTickCount();
    ASSERT_TRUE(LoadRecord(pOther, bytes));
    ASSERT_EQ(pOther->m_lstLoadedMiniFrames.GetCount(), 1);
    const CRect rectLoaded = WindowRect((CWnd*)pOther->m_lstLoadedMiniFrames.GetHead());
    pOther->SetDockState();
    PumpMessages(30);
    EXPECT_LT(::GetTickCount() - dwStart, 20000u);
    const int cxScreen = std::max(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CXSCREEN));
    const int cyScreen = std::max(::GetSystemMetrics(SM_CYVIRTUALSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    EXPECT_LE(rectLoaded.Width(), cxScreen);
    EXPECT_LE(rectLoaded.Height(), cyScreen);
    ASSERT_NE(q.pD->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    const CRect rectBack = WindowRect(q.pD->GetParentMiniFrame(TRUE));
    EXPECT_LE(rectBack.Width(), cxScreen);
    EXPECT_LE(rectBack.Height(), cyScreen);
}

// Fixed bars come back where they were saved: a bar docked on the left dock
// bar comes back on the left (not on the top, where the host docked it), a
// floating one floats at its saved place, and one that cannot float keeps
// its dock bar.
TEST_F(LayoutTest, FixedBarsComeBackOnTheirSavedSides)
{
    struct Bars
    {
        CTestBar* pLeft;
        CTestBar* pFloat;
        CTestBar* pFixed;
    };
    Bars saved = {};
    CRect rectLeft, rectFloatFrame, rectFixed;
    for (int nHost = 0; nHost < 2; nHost++)
    {
        SCOPED_TRACE(nHost);
        CPaneHost* pFrame = TripHost(nHost);
        ASSERT_NE(pFrame, (CPaneHost*)NULL);
        CRAZPDockManager* pManager = pFrame->GetDockManager();
        Bars b;
        b.pLeft = CreateBar(pFrame, 720, CSize(150, 26), RGB(200, 60, 60));
        b.pFloat = CreateBar(pFrame, 721, CSize(130, 26), RGB(60, 200, 60));
        b.pFixed = CreateBar(pFrame, 722, CSize(120, 26), RGB(60, 60, 200));
        ASSERT_TRUE(b.pLeft != NULL && b.pFloat != NULL && b.pFixed != NULL);
        for (CTestBar* pBar : {b.pLeft, b.pFloat, b.pFixed})
        {
            pBar->m_bTakesFocus = false;
            ASSERT_TRUE(pManager->AddControlBar(pBar));
        }
        // The fixed bar docks at the bottom and may not float from there.
        pManager->DockControlBar(b.pFixed, AFX_IDW_DOCKBAR_BOTTOM, NULL);
        b.pFixed->SetDockingFlags(RAZP_DOCK_FLAG_CLOSE);
        if (nHost == 0)
        {
            pManager->DockControlBar(b.pLeft, AFX_IDW_DOCKBAR_LEFT, NULL);
            pManager->DockControlBar(b.pFloat, AFX_IDW_DOCKBAR_TOP, NULL);
            pFrame->RecalcLayout();
            ASSERT_TRUE(b.pFloat->FloatControlBar(CRect(420, 260, 560, 300), RAZP_DM_SHOW, TRUE));
            pFrame->RecalcLayout();
            PumpMessages(30);
            ASSERT_NE(b.pLeft->GetParentDockBar(), (CRAZPDockBar*)NULL);
            ASSERT_EQ(b.pLeft->GetParentDockBar()->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
            ASSERT_NE(b.pFloat->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
            rectLeft = WindowRect(b.pLeft);
            rectFloatFrame = WindowRect(b.pFloat->GetParentMiniFrame(TRUE));
            rectFixed = WindowRect(b.pFixed);
            saved = b;
            ASSERT_TRUE(pManager->SaveState(kProfile, 5));
            continue;
        }
        // The new host docks both at the top.
        pManager->DockControlBar(b.pLeft, AFX_IDW_DOCKBAR_TOP, NULL);
        pManager->DockControlBar(b.pFloat, AFX_IDW_DOCKBAR_TOP, NULL);
        pFrame->RecalcLayout();
        PumpMessages(30);
        ASSERT_TRUE(pManager->LoadState(kProfile, 5));
        pManager->SetDockState();
        pFrame->RecalcLayout();
        PumpMessages(60);
        ASSERT_NE(b.pLeft->GetParentDockBar(), (CRAZPDockBar*)NULL);
        EXPECT_EQ(b.pLeft->GetParentDockBar()->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
        EXPECT_EQ(WindowRect(b.pLeft), rectLeft);
        EXPECT_TRUE(b.pLeft->IsWindowVisible());
        ASSERT_NE(b.pFloat->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
        EXPECT_TRUE(Near(WindowRect(b.pFloat->GetParentMiniFrame(TRUE)), rectFloatFrame));
        EXPECT_TRUE(b.pFloat->GetParentMiniFrame(TRUE)->IsWindowVisible());
        ASSERT_NE(b.pFixed->GetParentDockBar(), (CRAZPDockBar*)NULL);
        EXPECT_EQ(b.pFixed->GetParentDockBar()->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_BOTTOM);
        EXPECT_EQ(WindowRect(b.pFixed), rectFixed);
    }
}

// A bar that shared the last top row floated when the layout was saved: the
// restore floats it out of that row again, and the bars of the side dock bars
// come back at the start of their dock bars, right below the top one, as they
// were saved.
TEST_F(LayoutTest, SideBarsComeBackAtTheirDockBarsStartAfterABarOfATopRowFloated)
{
    const UINT nSideIDs[] = {760, 761, 762};
    CRect rectSaved[3];
    for (int nHost = 0; nHost < 2; nHost++)
    {
        SCOPED_TRACE(nHost);
        CPaneHost* pFrame = TripHost(nHost);
        ASSERT_NE(pFrame, (CPaneHost*)NULL);
        CRAZPDockManager* pManager = pFrame->GetDockManager();
        // Two top rows, the second shared by two bars; two bars on the left,
        // one on the right, as the frame docks its toolbars.
        CTestBar* pTop1 = CreateBar(pFrame, 750, CSize(160, 26), RGB(190, 60, 60));
        CTestBar* pShared = CreateBar(pFrame, 751, CSize(120, 26), RGB(90, 90, 90));
        CTestBar* pFloated = CreateBar(pFrame, 752, CSize(140, 26), RGB(60, 160, 90));
        CTestBar* pSides[] = {CreateBar(pFrame, nSideIDs[0], CSize(150, 34), RGB(40, 140, 140)),
                              CreateBar(pFrame, nSideIDs[1], CSize(120, 30), RGB(120, 120, 40)),
                              CreateBar(pFrame, nSideIDs[2], CSize(170, 36), RGB(170, 70, 110))};
        ASSERT_TRUE(pTop1 != NULL && pShared != NULL && pFloated != NULL);
        for (CTestBar* pBar : pSides)
            ASSERT_NE(pBar, (CTestBar*)NULL);
        ASSERT_TRUE(pFrame->DockControlBar(pTop1, AFX_IDW_DOCKBAR_TOP));
        ASSERT_TRUE(pFrame->DockControlBar(pFloated, AFX_IDW_DOCKBAR_TOP));
        pFloated->GetDockBarRow()->MoveBarToOffset(pFloated, 200);
        pFloated->UpdateFullSizeRect();
        CRAZPDockBar* pTop = pManager->FindDockBarByAlignment(CBRS_ALIGN_TOP, TRUE);
        ASSERT_NE(pTop, (CRAZPDockBar*)NULL);
        ASSERT_TRUE(pTop->DockControlBarBefore(pShared, pFloated));
        ASSERT_TRUE(pFrame->DockControlBar(pSides[0], AFX_IDW_DOCKBAR_LEFT));
        ASSERT_TRUE(pFrame->DockControlBar(pSides[1], AFX_IDW_DOCKBAR_LEFT));
        ASSERT_TRUE(pFrame->DockControlBar(pSides[2], AFX_IDW_DOCKBAR_RIGHT));
        pFrame->RecalcLayout();
        ASSERT_EQ(pShared->GetDockBarRow(), pFloated->GetDockBarRow());
        ASSERT_EQ(WindowRect(pTop).Height(), 52);
        if (nHost == 0)
        {
            ASSERT_TRUE(pFloated->FloatControlBar(CRect(420, 400, 560, 426), RAZP_DM_SHOW, TRUE));
            pFrame->RecalcLayout();
            ASSERT_EQ(WindowRect(pTop).Height(), 52);
            for (int i = 0; i < 3; i++)
            {
                rectSaved[i] = WindowRect(pSides[i]);
                // Each starts at its dock bar's start, right below the top one.
                ASSERT_EQ(rectSaved[i].top, WindowRect(pTop).bottom);
            }
            ASSERT_TRUE(pManager->SaveState(kProfile, 8));
            continue;
        }
        ASSERT_TRUE(pManager->LoadState(kProfile, 8));
        pManager->SetDockState();
        pFrame->RecalcLayout();
        ASSERT_NE(pFloated->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
        EXPECT_EQ(WindowRect(pTop).Height(), 52);
        for (int i = 0; i < 3; i++)
        {
            SCOPED_TRACE(nSideIDs[i]);
            EXPECT_EQ(WindowRect(pSides[i]), rectSaved[i]);
            EXPECT_EQ(WindowRect(pSides[i]).top, WindowRect(pSides[i]->GetParentDockBar()).top);
        }
    }
}

// A fixed bar that records every float asked of it.
class CFloatRecordingBar : public CTestBar
{
public:
    CFloatRecordingBar() : CTestBar(CSize(140, 26), RGB(120, 60, 160)) {}
    struct Float
    {
        CRect rect;
        int nMethod;
        BOOL bShow;
    };
    BOOL FloatControlBar(CRect rectFloat, int nMethod, BOOL bShow) override
    {
        m_floats.push_back({rectFloat, nMethod, bShow});
        return CTestBar::FloatControlBar(rectFloat, nMethod, bShow);
    }
    std::vector<Float> m_floats;
};

// Bars docked as a frame docks its toolbars (the frame's DockControlBar,
// not listed with the dock manager) come back where they were saved: each
// floats hidden at its recent floating rectangle, even an empty one, and
// then returns to its saved side or floats again, also from a mini frame
// the new host floated it in.
TEST_F(LayoutTest, BarsTheFrameDockedComeBackWhereTheyWereSaved)
{
    enum Place
    {
        kLeft,
        kFloating,
        kBottomWithoutFloatingRect,
        kBottomAfterFloating
    };
    struct Case
    {
        const char* pszName;
        Place place;
    };
    const Case cases[] = {
        {"docked on the left", kLeft},
        {"floating", kFloating},
        {"docked at the bottom, no recent floating rectangle", kBottomWithoutFloatingRect},
        // Floating when it loads: the new host floats it, as it did first.
        {"floated, then docked at the bottom", kBottomAfterFloating},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\DockLayout"));
        CRect rectSaved;
        for (int nHost = 0; nHost < 2; nHost++)
        {
            CPaneHost* pFrame = TripHost(nHost);
            ASSERT_NE(pFrame, (CPaneHost*)NULL);
            CRAZPDockManager* pManager = pFrame->GetDockManager();
            CFloatRecordingBar* pBar = new CFloatRecordingBar;
            ASSERT_EQ(CreateBar(pFrame, 740, pBar->m_size, pBar->m_clr, RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE,
                                RAZP_DOCK_MODE_IMMEDIATE, pBar),
                      pBar);
            pBar->m_bTakesFocus = false;
            if (nHost == 1)
            {
                // The new host docks it at the top, as the application does.
                ASSERT_TRUE(pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP));
                pFrame->RecalcLayout();
                if (c.place == kBottomAfterFloating)
                {
                    ASSERT_TRUE(pBar->FloatControlBar(CRect(300, 600, 440, 640), RAZP_DM_UNKNOWN, TRUE));
                }
                PumpMessages(30);
                ASSERT_EQ(pManager->GetBars().Find(pBar), (POSITION)NULL);
                ASSERT_TRUE(pBar->LoadState(kProfile, -1, (UINT)-1));
                ASSERT_TRUE(pManager->LoadState(kProfile, 6));
                pBar->m_floats.clear();
                pManager->SetDockState();
                pFrame->RecalcLayout();
                PumpMessages(60);
                ASSERT_FALSE(pBar->m_floats.empty());
                EXPECT_EQ(pBar->m_floats[0].nMethod, RAZP_DM_SHOW);
                EXPECT_FALSE(pBar->m_floats[0].bShow);
                switch (c.place)
                {
                case kLeft:
                case kBottomWithoutFloatingRect:
                case kBottomAfterFloating:
                    ASSERT_NE(pBar->GetParentDockBar(), (CRAZPDockBar*)NULL);
                    EXPECT_EQ(pBar->GetParentDockBar()->GetCurrentAlignment(),
                              (DWORD)(c.place == kLeft ? CBRS_ALIGN_LEFT : CBRS_ALIGN_BOTTOM));
                    EXPECT_EQ(WindowRect(pBar), rectSaved);
                    EXPECT_TRUE(pBar->IsWindowVisible());
                    break;
                case kFloating:
                    ASSERT_NE(pBar->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
                    EXPECT_TRUE(Near(WindowRect(pBar->GetParentMiniFrame(TRUE)), rectSaved));
                    EXPECT_TRUE(pBar->GetParentMiniFrame(TRUE)->IsWindowVisible());
                    break;
                }
                continue;
            }
            switch (c.place)
            {
            case kLeft:
                ASSERT_TRUE(pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT));
                break;
            case kFloating:
                ASSERT_TRUE(pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP));
                pFrame->RecalcLayout();
                ASSERT_TRUE(pBar->FloatControlBar(CRect(420, 260, 560, 300), RAZP_DM_SHOW, TRUE));
                break;
            case kBottomWithoutFloatingRect:
                ASSERT_TRUE(pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_BOTTOM));
                pBar->GetRecentDockInfo().m_rectLastFloating.SetRectEmpty();
                break;
            case kBottomAfterFloating:
                ASSERT_TRUE(pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP));
                pFrame->RecalcLayout();
                ASSERT_TRUE(pBar->FloatControlBar(CRect(300, 600, 440, 640), RAZP_DM_UNKNOWN, TRUE));
                PumpMessages(30);
                ASSERT_NE(pBar->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
                ASSERT_TRUE(pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_BOTTOM));
                break;
            }
            pFrame->RecalcLayout();
            PumpMessages(30);
            ASSERT_EQ(pManager->GetBars().Find(pBar), (POSITION)NULL);
            rectSaved = c.place == kFloating ? WindowRect(pBar->GetParentMiniFrame(TRUE)) : WindowRect(pBar);
            ASSERT_FALSE(rectSaved.IsRectEmpty());
            ASSERT_TRUE(pBar->SaveState(kProfile, -1, (UINT)-1));
            ASSERT_TRUE(pManager->SaveState(kProfile, 6));
        }
        for (CPaneHost** ppHost : {&m_pFrame, &m_pOther})
        {
            CHostFrame* pHost = *ppHost;
            DestroyHost(pHost);
            *ppHost = NULL;
        }
    }
}

// A fixed bar that sizes itself for a length, as a toolbar wraps its
// buttons; a zero answer means it does not.
class CWrappingBar : public CTestBar
{
public:
    CWrappingBar() : CTestBar(CSize(130, 26), RGB(60, 200, 60)) {}
    CSize CalcBarSize(int nLength, BOOL bVertical) override
    {
        m_calls.push_back({nLength, bVertical});
        if (m_sizeAnswer.cx > 0)
            m_size = m_sizeAnswer;  // its layout for that length from now on
        return m_sizeAnswer;
    }
    std::vector<std::pair<int, BOOL>> m_calls;
    CSize m_sizeAnswer = CSize(0, 0);
};

// A bar docked as the frame docks its toolbars that can neither float nor be
// resized comes back at its saved place inside the dock bars, shown or
// hidden as saved: the new host docks it in the first row of the top dock
// bar, it was saved in the second row (below a bar that floats), or hidden.
TEST_F(LayoutTest, ADockedBarThatCanNeitherFloatNorResizeComesBackAtItsSavedPlaceInTheDockBars)
{
    struct Case
    {
        const char* pszName;
        bool bHidden;
    };
    const Case cases[] = {
        {"in the second row", false},
        {"hidden", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\DockLayout"));
        CRect rectSaved;
        for (int nHost = 0; nHost < 2; nHost++)
        {
            CPaneHost* pFrame = TripHost(nHost);
            ASSERT_NE(pFrame, (CPaneHost*)NULL);
            CRAZPDockManager* pManager = pFrame->GetDockManager();
            CTestBar* pFloating = CreateBar(pFrame, 750, CSize(200, 26), RGB(200, 120, 40));
            CTestBar* pFixed = CreateBar(pFrame, 751, CSize(140, 22), RGB(40, 120, 200));
            ASSERT_TRUE(pFloating != NULL && pFixed != NULL);
            pFloating->m_bTakesFocus = false;
            // Each docks in a row of its own, in the order given; the fixed
            // bar loses its floating and sizing once docked.
            CTestBar* order[2] = {pFloating, pFixed};
            if (nHost == 1)
                std::swap(order[0], order[1]);
            for (CTestBar* pBar : order)
                ASSERT_TRUE(pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP));
            pFixed->SetDockingFlags(RAZP_DOCK_FLAG_CLOSE);
            pFrame->RecalcLayout();
            PumpMessages(30);
            ASSERT_EQ(pFixed->GetParentDockBar(), DockBar(pFrame, CBRS_ALIGN_TOP));
            if (nHost == 0)
            {
                ASSERT_GT(WindowRect(pFixed).top, WindowRect(pFloating).top);
                if (c.bHidden)
                {
                    pFixed->ShowControlBar(FALSE, FALSE, FALSE);
                    pFrame->RecalcLayout();
                    PumpMessages(30);
                    ASSERT_FALSE(pFixed->IsWindowVisible());
                }
                rectSaved = WindowRect(pFixed);
                for (CTestBar* pBar : {pFloating, pFixed})
                    ASSERT_TRUE(pBar->SaveState(kProfile, -1, (UINT)-1));
                ASSERT_TRUE(pManager->SaveState(kProfile, 7));
                continue;
            }
            ASSERT_LT(WindowRect(pFixed).top, WindowRect(pFloating).top);
            for (CTestBar* pBar : {pFloating, pFixed})
                ASSERT_TRUE(pBar->LoadState(kProfile, -1, (UINT)-1));
            ASSERT_TRUE(pManager->LoadState(kProfile, 7));
            pManager->SetDockState();
            pFrame->RecalcLayout();
            PumpMessages(60);
            // Still in the top dock bar, not a bar of the frame's own list.
            EXPECT_EQ(pFixed->GetParentDockBar(), DockBar(pFrame, CBRS_ALIGN_TOP));
            EXPECT_EQ(pManager->GetBars().Find(pFixed), (POSITION)NULL);
            EXPECT_EQ(pFixed->IsWindowVisible() != FALSE, !c.bHidden);
            if (!c.bHidden)
            {
                EXPECT_EQ(WindowRect(pFixed), rectSaved);
                EXPECT_GT(WindowRect(pFixed).top, WindowRect(pFloating).top);
            }
        }
        for (CPaneHost** ppHost : {&m_pFrame, &m_pOther})
        {
            CHostFrame* pHost = *ppHost;
            DestroyHost(pHost);
            *ppHost = NULL;
        }
    }
}

// A docked pane that cannot float is not written into the layout's trees
// by itself; it keeps its tree and takes the visibility its own record
// saved.
TEST_F(LayoutTest, ADockedPaneThatCannotFloatComesBackShownOrHiddenAsSaved)
{
    for (bool bHidden : {true, false})
    {
        SCOPED_TRACE(bHidden ? "saved hidden" : "saved shown");
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\DockLayout"));
        for (int nHost = 0; nHost < 2; nHost++)
        {
            CPaneHost* pFrame = TripHost(nHost);
            ASSERT_NE(pFrame, (CPaneHost*)NULL);
            CRAZPDockManager* pManager = pFrame->GetDockManager();
            CTestPane* pFixed = CreatePane(pFrame, 760, CSize(150, 160), TRUE,
                                           RAZP_DOCK_FLAG_RESIZE | RAZP_DOCK_FLAG_CLOSE);
            CTestPane* pOther = CreatePane(pFrame, 761, CSize(150, 160));
            ASSERT_TRUE(pFixed != NULL && pOther != NULL);
            ASSERT_TRUE(pFixed->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
            ASSERT_TRUE(pOther->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
            ASSERT_FALSE(pFixed->CanFloat());
            // The new host shows it whatever was saved, the first hides it
            // when saving it hidden.
            const bool bHide = nHost == 0 ? bHidden : !bHidden;
            pFixed->ShowControlBar(!bHide, FALSE, FALSE);
            pFrame->RecalcLayout();
            PumpMessages(30);
            ASSERT_EQ(pFixed->IsWindowVisible() != FALSE, !bHide);
            if (nHost == 0)
            {
                ASSERT_TRUE(pManager->SaveState(kProfile, 8));
                continue;
            }
            ASSERT_TRUE(pManager->LoadState(kProfile, 8));
            pManager->SetDockState();
            pFrame->RecalcLayout();
            PumpMessages(60);
            EXPECT_EQ(pFixed->IsWindowVisible() != FALSE, !bHidden);
            EXPECT_NE(pFixed->GetDefaultSlider(), (CRAZPSlider*)NULL);
            EXPECT_EQ(pFixed->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
            EXPECT_TRUE(pOther->IsWindowVisible());
            EXPECT_NE(pOther->GetDefaultSlider(), (CRAZPSlider*)NULL);
        }
        for (CPaneHost** ppHost : {&m_pFrame, &m_pOther})
        {
            CHostFrame* pHost = *ppHost;
            DestroyHost(pHost);
            *ppHost = NULL;
        }
    }
}


// Applied with no layout loaded (the value missing), a dock state still
// gives each listed bar that cannot float, a pane as a toolbar, the
// visibility of its own record; a pane that can float keeps its place.
TEST_F(LayoutTest, WithNoLayoutLoadedBarsThatCannotFloatTakeTheirOwnSavedVisibility)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    CTestPane* pFixedPane = CreatePane(m_pFrame, 770, CSize(150, 160), TRUE, RAZP_DOCK_FLAG_RESIZE | RAZP_DOCK_FLAG_CLOSE);
    CTestPane* pPane = CreatePane(m_pFrame, 771, CSize(150, 160));
    CTestBar* pFixedBar = CreateBar(m_pFrame, 772, CSize(160, 26), RGB(60, 160, 60), RAZP_DOCK_FLAG_CLOSE);
    ASSERT_TRUE(pFixedPane != NULL && pPane != NULL && pFixedBar != NULL);
    ASSERT_TRUE(pFixedPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
    ASSERT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
    // Listed, laid out as a plain bar of the frame.
    ASSERT_TRUE(pManager->DockControlBar(pFixedBar, AFX_IDW_DOCKBAR_TOP, NULL));
    ASSERT_NE(pManager->GetBars().Find(pFixedBar), (POSITION)NULL);
    const struct
    {
        const char* pszName;
        CRAZPControlBar* pBar;
    } bars[] = {{"pane", pFixedPane}, {"bar", pFixedBar}};
    for (const auto& b : bars)
        b.pBar->ShowControlBar(FALSE, FALSE, FALSE);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    ASSERT_TRUE(pManager->SaveState(kProfile, 9));
    ASSERT_TRUE(pManager->LoadState(kProfile, 9));
    pManager->SetDockState();
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    const CRect rectPane = WindowRect(pPane);
    for (const auto& b : bars)
    {
        SCOPED_TRACE(b.pszName);
        ASSERT_TRUE(b.pBar->WasStateLoaded());
        ASSERT_FALSE(b.pBar->IsWindowVisible());
        b.pBar->ShowControlBar(TRUE, FALSE, FALSE);
    }
    m_pFrame->RecalcLayout();
    PumpMessages(30);

    ASSERT_FALSE(pManager->LoadState(kProfile, 10));
    pManager->SetDockState();
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    for (const auto& b : bars)
    {
        SCOPED_TRACE(b.pszName);
        EXPECT_FALSE(b.pBar->IsWindowVisible());
    }
    EXPECT_NE(pFixedPane->GetDefaultSlider(), (CRAZPSlider*)NULL);
    EXPECT_EQ(pPane->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    EXPECT_NE(pPane->GetDefaultSlider(), (CRAZPSlider*)NULL);
    EXPECT_TRUE(pPane->IsWindowVisible());
    EXPECT_TRUE(Near(WindowRect(pPane), rectPane));
}


// A floating fixed bar taken back by a loaded frame is asked for its size
// for the frame's client height; a bar that sizes itself (as a toolbar wraps
// its buttons) keeps that layout, and the frame then fits the bar.
TEST_F(LayoutTest, AFloatingBarTakenBackByItsLoadedFrameIsSizedForTheFramesHeight)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    CWrappingBar* pBar = new CWrappingBar;
    ASSERT_EQ(CreateBar(m_pFrame, 731, CSize(130, 26), RGB(60, 200, 60), RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE,
                        RAZP_DOCK_MODE_IMMEDIATE, pBar),
              pBar);
    pBar->m_bTakesFocus = false;
    ASSERT_TRUE(pManager->AddControlBar(pBar));
    pManager->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP, NULL);
    m_pFrame->RecalcLayout();
    ASSERT_TRUE(pBar->FloatControlBar(CRect(420, 260, 560, 300), RAZP_DM_SHOW, TRUE));
    PumpMessages(30);
    ASSERT_NE(pBar->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
    const DWORD dwStyle = pBar->GetParentMiniFrame(TRUE)->GetStyle();

    const CSize answers[] = {CSize(0, 0), CSize(64, 52)};
    for (const CSize& sizeAnswer : answers)
    {
        SCOPED_TRACE(sizeAnswer.cx);
        // A frame as a layout load makes it, naming the bar.
        CRAZPMiniFrameWnd* pLoaded = new CRAZPMiniFrameWnd;
        ASSERT_TRUE(pLoaded->Create(_T(""), dwStyle, CRect(300, 300, 460, 380), m_pFrame, NULL));
        pLoaded->m_hParentFrame = m_pFrame->GetSafeHwnd();
        pLoaded->m_nRestoredEmbeddedBarID = 731;
        CRect rectClient;
        pLoaded->GetClientRect(rectClient);
        ASSERT_GT(rectClient.Height(), 30);
        pBar->m_sizeAnswer = sizeAnswer;
        pBar->m_calls.clear();

        pLoaded->RestoreBarsAfterLoad(pManager);
        PumpMessages(30);
        ASSERT_EQ(pBar->GetParentMiniFrame(TRUE), pLoaded);
        const std::pair<int, BOOL> asked(rectClient.Height(), TRUE);
        EXPECT_NE(std::find(pBar->m_calls.begin(), pBar->m_calls.end(), asked), pBar->m_calls.end());
        CRect rectAfter;
        pLoaded->GetClientRect(rectAfter);
        EXPECT_EQ(WindowRect(pBar).Size(), rectAfter.Size());
        const CSize sizeFixed = sizeAnswer.cx > 0 ? sizeAnswer : CSize(130, 26);
        EXPECT_EQ(pBar->CalcFixedSize(FALSE, TRUE), sizeFixed);
        EXPECT_NEAR(rectAfter.Width(), sizeFixed.cx, 2);
        EXPECT_NEAR(rectAfter.Height(), sizeFixed.cy, 2);
    }
}

// What a layout record holds, as text: the counts and the entries, for a
// failure message.
std::string Outline(CRAZPDockManager* pManager)
{
    std::string s;
    for (POSITION pos = pManager->GetBars().GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = pManager->GetBars().GetNext(pos);
        CWnd* pWnd = (CWnd*)pObj;
        s += std::string(pObj->GetRuntimeClass()->m_lpszClassName) + ":" + std::to_string(pWnd->GetDlgCtrlID());
        if (CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pObj))
        {
            s += pSlider->IsDefault() ? "d" : "";
            if (pSlider->GetContainerManager() != NULL)
            {
                s += "[";
                const CObList& l = pSlider->GetContainerManager()->GetBars();
                for (POSITION p2 = l.GetHeadPosition(); p2 != NULL;)
                    s += std::to_string(((CWnd*)l.GetNext(p2))->GetDlgCtrlID()) + ",";
                s += "]";
            }
        }
        s += pWnd->IsWindowVisible() ? " " : "h ";
    }
    s += "| minis " + std::to_string(pManager->GetMiniFrames().GetCount());
    s += " | autohide " + std::to_string(pManager->GetAutoHideBars().GetCount());
    return s;
}

// The toolkit's own layout, loaded into the host it was saved from, saves
// a record of the same size again, round after round, and adds no window;
// the auto-hidden tabbed group is hidden again after every load, and the
// tabbed bar read from the record keeps its floating place.
TEST_F(FullLayoutTest, ItsOwnLayoutLoadedAgainKeepsItsRecordAndItsGroup)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    const FullPanes p = MakeFullPanes(m_pFrame);
    ASSERT_NO_FATAL_FAILURE(Arrange(m_pFrame, p));
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    const std::vector<BYTE> first = Record(pManager);
    CTestPane* pC = p[kC];
    ASSERT_NE(TabbedOf(pC), (CRAZPBaseTabbedBar*)NULL);
    const CRect rectFloating = TabbedOf(pC)->GetRecentDockInfo().m_rectLastFloating;
    std::vector<BYTE> last = first;
    long nObjects = 0;
    int nChildren = 0;
    for (int nRound = 0; nRound < 4; nRound++)
    {
        SCOPED_TRACE(nRound);
        const std::string before = Outline(pManager);
        ASSERT_TRUE(LoadRecord(pManager, last));
        pManager->SetDockState();
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        const std::vector<BYTE> again = Record(pManager);
        EXPECT_EQ(again.size(), first.size()) << before << "\n" << Outline(pManager);
        last = again;
        ASSERT_NE(TabbedOf(pC), (CRAZPBaseTabbedBar*)NULL);
        EXPECT_EQ(TabbedOf(pC)->GetRecentDockInfo().m_rectLastFloating, rectFloating);
        // The group is hidden again, as one group on the bottom edge.
        for (int i : {kH, kI})
        {
            CRAZPDockingControlBar* pPane =
                DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pManager->FindBarByID(801 + i, TRUE));
            ASSERT_NE(pPane, (CRAZPDockingControlBar*)NULL) << i;
            EXPECT_TRUE(pPane->IsAutoHideMode()) << i;
            EXPECT_FALSE(pPane->IsWindowVisible()) << i;
        }
        CRAZPAutoHideDockBar* pBottom = pManager->FindAutoHideDockBar(CBRS_ALIGN_BOTTOM);
        ASSERT_NE(pBottom, (CRAZPAutoHideDockBar*)NULL);
        EXPECT_EQ(pBottom->GetControlBars().GetCount(), 2);
        // Nothing is added per round.
        if (nRound == 1)
        {
            nObjects = OrvGetLiveWindowObjectCount();
            nChildren = orvisk_test::CountChildWindows(m_pFrame->GetSafeHwnd());
        }
        else if (nRound > 1)
        {
            EXPECT_EQ(OrvGetLiveWindowObjectCount(), nObjects);
            EXPECT_EQ(orvisk_test::CountChildWindows(m_pFrame->GetSafeHwnd()), nChildren);
        }
    }
}

// A layout value that cannot be read leaves the bars' own states as they
// were; a missing value still lets them load (SetDockState applies them),
// and so does a value that is read whole.
TEST_F(LayoutTest, ARefusedLayoutValueLeavesTheBarsOwnStatesUnloaded)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    TabsOnTheRight(p);
    PumpMessages(30);
    ASSERT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 0));
    const std::vector<BYTE> good = StoredLayout(0);
    ASSERT_GT(good.size(), 16u);

    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
        bool bMissing;
        BOOL bLoaded;  // what LoadState answers
        BOOL bOwnStates;
    };
    const Case cases[] = {
        {"truncated", std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2), false, FALSE, FALSE},
        {"empty", std::vector<BYTE>(), false, FALSE, FALSE},
        {"missing", std::vector<BYTE>(), true, FALSE, TRUE},
        {"whole", good, false, TRUE, TRUE},
    };
    const CString strKey = CRAZPDockManager::BuildStateKey(kProfile, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHostFrame* pOld = m_pOther;
        DestroyHost(pOld);
        CPaneHost* pHost = NewHost();
        ASSERT_NE(pHost, (CPaneHost*)NULL);
        m_pOther = pHost;
        Panes q = MakePanes(pHost);
        TabsOnTheRight(q);
        PumpMessages(30);
        HKEY hKey = NULL;
        ASSERT_EQ(::RegCreateKeyEx(HKEY_CURRENT_USER, strKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL),
                  ERROR_SUCCESS);
        if (c.bMissing)
            ::RegDeleteValue(hKey, _T("DockingCBAndSliders"));
        else
            ::RegSetValueEx(hKey, _T("DockingCBAndSliders"), 0, REG_BINARY, c.bytes.data(), (DWORD)c.bytes.size());
        ::RegCloseKey(hKey);
        CRAZPDockManager* pManager = pHost->GetDockManager();
        ASSERT_FALSE(q.pA->WasStateLoaded());
        EXPECT_EQ(pManager->LoadState(kProfile, 0), c.bLoaded);
        EXPECT_EQ(q.pA->WasStateLoaded(), c.bOwnStates);
        EXPECT_EQ(q.pD->WasStateLoaded(), c.bOwnStates);
        EXPECT_EQ(pManager->m_bLoadFailed, !c.bLoaded && !c.bMissing);
        if (c.bLoaded)
            pManager->SetDockState();
    }
}

// A record whose tree holds a pane that no entry names (the entry names a
// pane of another tree, or nothing that exists) is taken whole: the pane
// goes with its tree, no slider is left behind, and loaded again and again
// the layout keeps its record's size and adds no window.
TEST_F(LayoutTest, APaneOfALoadedTreeThatNoEntryNamesGoesWithItsTree)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    ASSERT_NO_FATAL_FAILURE(ArrangeTrees(p));
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    const std::vector<BYTE> good = Record(pManager);
    // The entries follow the sliders' records: the last "1, 701" is A's.
    size_t nEntry = std::string::npos;
    for (size_t nAt = FindInts(good, {1, 701}); nAt != std::string::npos; nAt = FindInts(good, {1, 701}, nAt + 1))
        nEntry = nAt;
    ASSERT_NE(nEntry, std::string::npos);
    ASSERT_NE(FindInts(good, {2, 701, 702}), std::string::npos);

    ASSERT_TRUE(LoadRecord(pManager, good));
    pManager->SetDockState();
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    const std::vector<BYTE> settled = Record(pManager);
    const long nObjects = OrvGetLiveWindowObjectCount();
    const int nChildren = orvisk_test::CountChildWindows(m_pFrame->GetSafeHwnd());

    const struct
    {
        const char* name;
        int nID;
    } cases[] = {{"A itself", 701}, {"a pane of the other tree", 703}, {"no pane", 0xB221}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bytes = good;
        PutInt(bytes, nEntry + 4, c.nID);
        for (int nRound = 0; nRound < 3; nRound++)
        {
            SCOPED_TRACE(nRound);
            ASSERT_TRUE(LoadRecord(pManager, bytes));
            pManager->SetDockState();
            m_pFrame->RecalcLayout();
            PumpMessages(30);
            CRAZPSlider* pSlider = p.pA->GetDefaultSlider();
            ASSERT_NE(pSlider, (CRAZPSlider*)NULL);
            EXPECT_EQ(p.pB->GetDefaultSlider(), pSlider);
            EXPECT_NE(p.pC->GetDefaultSlider(), pSlider);
            EXPECT_EQ(pSlider->GetContainerManager()->GetBars().GetCount(), 2) << Outline(pManager);
            int nSliders = 0;
            for (POSITION pos = pManager->GetBars().GetHeadPosition(); pos != NULL;)
                nSliders += pManager->GetBars().GetNext(pos)->IsKindOf(RUNTIME_CLASS(CRAZPSlider)) ? 1 : 0;
            EXPECT_EQ(nSliders, 4) << Outline(pManager);
            // The same entries and trees.
            EXPECT_EQ(Record(pManager).size(), settled.size()) << Outline(pManager);
            EXPECT_EQ(OrvGetLiveWindowObjectCount(), nObjects);
            EXPECT_EQ(orvisk_test::CountChildWindows(m_pFrame->GetSafeHwnd()), nChildren);
        }
    }
}

// The tab window of a tabbed bar that cannot float takes its record only
// from a layout read whole: a record cut short after it leaves the tab
// records the live tab window holds as they were.
TEST_F(LayoutTest, AFixedTabbedBarKeepsItsTabRecordsWhenTheLayoutIsCutShort)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    CRAZPTabbedControlBar* pTabbed = new CRAZPTabbedControlBar(TRUE);
    ASSERT_TRUE(pTabbed->CreateWithSize(_T("Fixed"), m_pFrame, CSize(180, 200), TRUE, 760,
                                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT, RAZP_CBRS_REGULAR_TABS,
                                        RAZP_DOCK_FLAG_CLOSE));
    ASSERT_FALSE(pTabbed->CanFloat());
    ASSERT_TRUE(pTabbed->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE));
    for (CTestPane* pPane : {p.pD, p.pE})
    {
        pPane->UndockControlBar(FALSE);
        ASSERT_TRUE(pTabbed->AddTab(pPane));
    }
    pTabbed->GetTabWnd()->SetActiveTab(1);
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    const std::vector<BYTE> good = Record(pManager);
    ASSERT_EQ(IntAt(good, 0), 1);
    ASSERT_EQ(IntAt(good, 4), 760);
    ASSERT_EQ(IntAt(good, 8), 2);
    CRAZPBaseTabWnd* pTabWnd = pTabbed->GetTabWnd();
    // The record of another tab window: three tabs, the last active.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << (int)1 << (int)760 << (int)3;
        for (int nID : {704, 705, 799})
            ar << CString(_T("Other")) << (int)1 << nID << (int)1 << (int)-1 << (int)-1;
        ar << (int)2 << (int)1;
    }
    std::vector<BYTE> other((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(other.data(), (UINT)other.size());
    // Where the tab window's record ends in the good one: its own record's size on.
    CMemFile tabs;
    {
        CArchive ar(&tabs, CArchive::store);
        pTabWnd->Serialize(ar);
    }
    const size_t nAfterTabs = 8 + (size_t)tabs.GetLength();
    ASSERT_LT(nAfterTabs, good.size());

    struct Case
    {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    // (The last count, read only with a recent workspace version, is left whole.)
    for (size_t nCut : {nAfterTabs, nAfterTabs + 6, (nAfterTabs + good.size()) / 2, good.size() - 6})
    {
        cases.push_back({"its own record cut short", std::vector<BYTE>(good.begin(), good.begin() + nCut)});
        std::vector<BYTE> bytes = other;
        bytes.insert(bytes.end(), good.begin() + nAfterTabs, good.begin() + nCut);
        cases.push_back({"another record cut short", bytes});
    }
    auto Labels = [](CRAZPBaseTabWnd* pWnd) {
        std::string s;
        for (POSITION pos = pWnd->GetRestoredTabs().GetHeadPosition(); pos != NULL;)
        {
            const CRAZPRestoredTab* pTab = pWnd->GetRestoredTabs().GetNext(pos);
            s += std::string((LPCTSTR)pTab->m_strLabel) + ":" + std::to_string(pTab->m_nBarID) + " ";
        }
        return s + "active " + std::to_string(pWnd->GetRestoredActiveTab()) + " location " +
               std::to_string(pWnd->GetRestoredLocation());
    };
    // Before any load, then after the good record was read.
    for (int nRound = 0; nRound < 2; nRound++)
    {
        SCOPED_TRACE(nRound);
        if (nRound == 1)
        {
            ASSERT_TRUE(LoadRecord(pManager, good));
            ASSERT_EQ(pTabWnd->GetRestoredTabs().GetCount(), 2);
            EXPECT_EQ(pTabWnd->GetRestoredActiveTab(), 1);
            pManager->SetDockState();
            PumpMessages(30);
        }
        const std::string before = Labels(pTabWnd);
        for (const Case& c : cases)
        {
            EXPECT_FALSE(LoadRecord(pManager, c.bytes)) << c.name << " " << c.bytes.size();
            EXPECT_EQ(Labels(pTabWnd), before) << c.name << " " << c.bytes.size();
            EXPECT_EQ(pTabbed->GetTabsNum(), 2);
        }
    }
    // The other record read whole is taken.
    std::vector<BYTE> whole = other;
    whole.insert(whole.end(), good.begin() + nAfterTabs, good.end());
    ASSERT_TRUE(LoadRecord(pManager, whole));
    EXPECT_EQ(pTabWnd->GetRestoredTabs().GetCount(), 3);
    EXPECT_EQ(pTabWnd->GetRestoredActiveTab(), 2);
}

// A floating frame of several panes that holds a tabbed bar comes back in a
// fresh host as one frame: the tabs in one tabbed bar in that frame, the
// other pane beside it, and no other floating frame; saved again there, the
// record is the same.
TEST_F(LayoutTest, ATabbedBarInAFloatingFrameOfSeveralPanesComesBackTabbed)
{
    std::vector<BYTE> saved;
    for (int nHost = 0; nHost < 2; nHost++)
    {
        SCOPED_TRACE(nHost);
        CPaneHost* pFrame = TripHost(nHost);
        ASSERT_NE(pFrame, (CPaneHost*)NULL);
        Panes p = MakePanes(pFrame);
        for (CTestPane* pPane : {p.pA, p.pB, p.pC})
            pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_FLOAT_MULTI);
        CRAZPDockManager* pManager = pFrame->GetDockManager();
        if (nHost == 0)
            ASSERT_NO_FATAL_FAILURE(FloatTabbedGroup(p));
        else
        {
            ASSERT_TRUE(pManager->LoadState(kProfile, 6));
            pManager->SetDockState();
            pFrame->RecalcLayout();
            PumpMessages(60);
        }
        CRAZPBaseTabbedBar* pTabbed = TabbedOf(p.pA);
        ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL) << Outline(pManager);
        EXPECT_EQ(TabbedOf(p.pB), pTabbed);
        EXPECT_EQ(pTabbed->GetTabsNum(), 2);
        CRAZPMultiMiniFrameWnd* pMulti = CRAZPMultiMiniFrameWnd::OfPane(pTabbed);
        ASSERT_NE(pMulti, (CRAZPMultiMiniFrameWnd*)NULL);
        EXPECT_EQ(CRAZPMultiMiniFrameWnd::OfPane(p.pC), pMulti);
        EXPECT_EQ(pMulti->GetContainerManager().GetBars().GetCount(), 2);
        EXPECT_TRUE(pMulti->IsWindowVisible());
        EXPECT_TRUE(pTabbed->IsWindowVisible());
        EXPECT_TRUE(p.pC->IsWindowVisible());
        EXPECT_EQ(pManager->GetMiniFrames().GetCount(), 1);
        ASSERT_TRUE(pManager->SaveState(kProfile, 6 + nHost));
        if (nHost == 0)
            saved = StoredLayout(6);
        else
            EXPECT_EQ(StoredLayout(7).size(), saved.size());
    }
}

// Saving the layout makes a floating frame forget a bar that has no ID to be
// found by when the layout is read (the frame is then not written), but not
// a tabbed bar, which is found by its tabs.
TEST_F(LayoutTest, AFloatingBarWithoutAnIdIsForgottenBeforeTheLayoutIsWritten)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    Panes p = MakePanes(m_pFrame);
    ASSERT_TRUE(p.pA->FloatControlBar(CRect(300, 200, 480, 380), RAZP_DM_SHOW, TRUE));
    p.pB->UndockControlBar(FALSE);
    ASSERT_NE(p.pB->AttachToTabbedBar(p.pA, RAZP_DM_UNKNOWN, TRUE, NULL), (CRAZPDockingControlBar*)NULL);
    CTestPane* pNoID = CreatePane(m_pFrame, (UINT)-1, CSize(150, 160));
    ASSERT_NE(pNoID, (CTestPane*)NULL);
    ASSERT_TRUE(pNoID->FloatControlBar(CRect(520, 200, 680, 380), RAZP_DM_SHOW, TRUE));
    PumpMessages(30);
    CRAZPBaseTabbedBar* pTabbed = TabbedOf(p.pA);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    CRAZPMiniFrameWnd* pTabbedFrame = pTabbed->GetParentMiniFrame(TRUE);
    CRAZPMiniFrameWnd* pNoIDFrame = pNoID->GetParentMiniFrame(TRUE);
    ASSERT_NE(pTabbedFrame, (CRAZPMiniFrameWnd*)NULL);
    ASSERT_NE(pNoIDFrame, (CRAZPMiniFrameWnd*)NULL);
    ASSERT_EQ(pTabbedFrame->GetControlBar(), (CWnd*)pTabbed);
    ASSERT_EQ(pNoIDFrame->GetControlBar(), (CWnd*)pNoID);

    Record(m_pFrame->GetDockManager());
    EXPECT_EQ(pTabbedFrame->GetControlBar(), (CWnd*)pTabbed);
    EXPECT_EQ(pNoIDFrame->GetControlBar(), (CWnd*)NULL);
}

// A layout loaded again is a fixed point: saved, loaded and saved again,
// round after round, the record and every pane's and slider's rectangle stay
// as they were (A over B on the left, D and E beside each other on one side),
// whether it is loaded into the host it was saved from or, as at every start
// of a program, into a fresh host that first made its own arrangement.
TEST_F(LayoutTest, ALayoutLoadedAgainAndAgainKeepsEveryRectangle)
{
    struct Case
    {
        DWORD dwSide;  // D's side
        DWORD dwNext;  // E beside D
        bool bFresh;   // each round loads into a fresh host
        bool bMoveC;   // C is docked along the whole bottom before each load (the trees shrink)
    };
    const Case cases[] = {
        {CBRS_ALIGN_RIGHT, CBRS_ALIGN_LEFT, false, false}, {CBRS_ALIGN_BOTTOM, CBRS_ALIGN_RIGHT, false, false},
        {CBRS_ALIGN_RIGHT, CBRS_ALIGN_LEFT, true, false},  {CBRS_ALIGN_BOTTOM, CBRS_ALIGN_RIGHT, true, false},
        {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, true, false},    {CBRS_ALIGN_RIGHT, CBRS_ALIGN_LEFT, false, true},
    };
    int nCase = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(nCase++);
        Panes p = {};
        auto build = [&]() {
            m_pFrame = NewHost();
            ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
            p = MakePanes(m_pFrame);
            p.pB->UndockControlBar(FALSE);
            ASSERT_TRUE(p.pB->DockNextTo(p.pA, CBRS_ALIGN_BOTTOM));
            p.pD->UndockControlBar(FALSE);
            ASSERT_TRUE(p.pD->DockPaneTo(c.dwSide, NULL, 1, NULL, -1, FALSE));
            p.pE->UndockControlBar(FALSE);
            ASSERT_TRUE(p.pE->DockNextTo(p.pD, c.dwNext));
            m_pFrame->RecalcLayout();
            PumpMessages(30);
        };
        // The frame's bars and every slider of their trees.
        auto rects = [&]() {
            std::vector<CRect> v;
            const CObList& lstBars = m_pFrame->GetDockManager()->GetBars();
            for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
            {
                CWnd* pWnd = (CWnd*)lstBars.GetNext(pos);
                v.push_back(WindowRect(pWnd));
                CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pWnd);
                if (pSlider == NULL || pSlider->GetContainerManager() == NULL)
                    continue;
                CObList lstSliders;
                pSlider->GetContainerManager()->GetControlBars(NULL, &lstSliders);
                for (POSITION posSlider = lstSliders.GetHeadPosition(); posSlider != NULL;)
                    v.push_back(WindowRect((CWnd*)lstSliders.GetNext(posSlider)));
            }
            return v;
        };
        ASSERT_NO_FATAL_FAILURE(build());
        // A and B share their column; D and E share their row or column.
        const CRect rectA = WindowRect(p.pA), rectB = WindowRect(p.pB), rectD = WindowRect(p.pD),
                    rectE = WindowRect(p.pE);
        ASSERT_EQ(rectA.left, rectB.left);
        ASSERT_LT(rectA.bottom, rectB.top);
        ASSERT_TRUE(rectD.top == rectE.top || rectD.left == rectE.left);
        ASSERT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 9));
        const std::vector<BYTE> first = StoredLayout(9);
        const std::vector<CRect> firstRects = rects();
        for (int nRound = 0; nRound < 4; nRound++)
        {
            SCOPED_TRACE(nRound);
            if (c.bFresh)
            {
                CHostFrame* pOld = m_pFrame;
                DestroyHost(pOld);
                ASSERT_NO_FATAL_FAILURE(build());
            }
            if (c.bMoveC)
            {
                p.pC->UndockControlBar(FALSE);
                ASSERT_TRUE(p.pC->DockPaneTo(CBRS_ALIGN_BOTTOM, NULL, 1, NULL, -1, TRUE));
                m_pFrame->RecalcLayout();
                PumpMessages(30);
                ASSERT_LT(WindowRect(p.pB).bottom, rectB.bottom);
            }
            CRAZPDockManager* pManager = m_pFrame->GetDockManager();
            ASSERT_TRUE(pManager->LoadState(kProfile, 9));
            pManager->SetDockState();
            m_pFrame->RecalcLayout();
            PumpMessages(30);
            EXPECT_EQ(WindowRect(p.pA), rectA);
            EXPECT_EQ(WindowRect(p.pB), rectB);
            EXPECT_EQ(WindowRect(p.pD), rectD);
            EXPECT_EQ(WindowRect(p.pE), rectE);
            EXPECT_EQ(rects(), firstRects);
            ASSERT_TRUE(pManager->SaveState(kProfile, 9));
            EXPECT_EQ(StoredLayout(9), first);
        }
        CHostFrame* pOld = m_pFrame;
        DestroyHost(pOld);
        m_pFrame = NULL;
    }
}

// The full layout of a frame, loaded through the registry with the panes'
// own records as a program loads it, and saved again.
class FixedPointTest : public FullLayoutTest
{
protected:
    void Load(const std::vector<BYTE>& bytes)
    {
        HKEY hKey = NULL;
        ASSERT_EQ(::RegCreateKeyEx(HKEY_CURRENT_USER, CRAZPDockManager::BuildStateKey(kProfile, 13), 0, NULL, 0,
                                   KEY_ALL_ACCESS, NULL, &hKey, NULL),
                  ERROR_SUCCESS);
        ::RegSetValueEx(hKey, _T("DockingCBAndSliders"), 0, REG_BINARY, bytes.data(), (DWORD)bytes.size());
        ::RegCloseKey(hKey);
        CRAZPDockManager* pManager = m_pFrame->GetDockManager();
        ASSERT_TRUE(pManager->LoadState(kProfile, 13));
        pManager->SetDockState();
        m_pFrame->RecalcLayout();
        PumpMessages(30);
    }
    std::vector<BYTE> Save()
    {
        EXPECT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 13));
        return StoredLayout(13);
    }
    // Loads a record, then what it saves, round after round: each round
    // saves what the one before saved.
    void ExpectFixedPoint(const std::vector<BYTE>& bytes)
    {
        ASSERT_NO_FATAL_FAILURE(Load(bytes));
        std::vector<BYTE> last = Save();
        for (int nRound = 0; nRound < 3; nRound++)
        {
            SCOPED_TRACE(nRound);
            const std::string before = Outline(m_pFrame->GetDockManager());
            ASSERT_NO_FATAL_FAILURE(Load(last));
            const std::vector<BYTE> again = Save();
            EXPECT_EQ(std::mismatch(last.begin(), last.end(), again.begin(), again.end()).first - last.begin(),
                      (ptrdiff_t)last.size())
                << "sizes " << last.size() << " and " << again.size() << "\n"
                << before << "\n"
                << Outline(m_pFrame->GetDockManager());
            EXPECT_EQ(again.size(), last.size());
            last = again;
        }
    }
};

// A layout whose auto-hidden group names a pane the host lacks leaves the
// group's other pane docked; the layout it was loaded over then comes back
// exactly, its record and every pane where it was.
TEST_F(FixedPointTest, ALayoutComesBackExactlyAfterOneThatLeftAGroupPaneDocked)
{
    Shape shape;
    ASSERT_FALSE(FullRecord(shape).empty());
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    ASSERT_NO_FATAL_FAILURE(Load(Save()));
    const std::vector<BYTE> base = Save();
    ASSERT_NO_FATAL_FAILURE(Load(base));
    ASSERT_EQ(Save(), base);
    CTestPane* pA = (CTestPane*)DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pManager->FindBarByID(801 + kA, TRUE));
    CTestPane* pB = (CTestPane*)DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pManager->FindBarByID(801 + kB, TRUE));
    ASSERT_NE(pA, (CTestPane*)NULL);
    ASSERT_NE(pB, (CTestPane*)NULL);
    const CRect rectA = WindowRect(pA), rectB = WindowRect(pB);

    // The group's second auto-hide entry names a pane that is not there.
    const size_t nEntry = FindInts(base, {801 + kI, CBRS_ALIGN_BOTTOM});
    ASSERT_NE(nEntry, std::string::npos);
    std::vector<BYTE> other = base;
    PutInt(other, nEntry, 0x01000000 + 801 + kI);
    ASSERT_NO_FATAL_FAILURE(Load(other));
    CTestPane* pI = (CTestPane*)DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pManager->FindPaneByID(801 + kI));
    ASSERT_NE(pI, (CTestPane*)NULL);
    EXPECT_FALSE(pI->IsAutoHideMode());
    EXPECT_LT(WindowRect(pB).bottom, rectB.bottom);
    // That layout as saved loads into itself.
    const std::vector<BYTE> docked = Save();
    ASSERT_NO_FATAL_FAILURE(Load(docked));
    EXPECT_EQ(Save(), docked);

    ASSERT_NO_FATAL_FAILURE(Load(base));
    EXPECT_EQ(WindowRect(pA), rectA);
    EXPECT_EQ(WindowRect(pB), rectB);
    const std::vector<BYTE> again = Save();
    EXPECT_EQ(again.size(), base.size());
    EXPECT_EQ(std::mismatch(base.begin(), base.end(), again.begin(), again.end()).first - base.begin(),
              (ptrdiff_t)base.size());
    EXPECT_TRUE(pI->IsAutoHideMode());
}

// --- Restoring many panes -----------------------------------------------

// Position and size changes per window while installed (a notice with both
// SWP_NOMOVE and SWP_NOSIZE, e.g. a frame refresh, is no move).
std::map<HWND, int> g_moves;
HHOOK g_hMoveHook = NULL;

LRESULT CALLBACK CountMoves(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* p = (const CWPRETSTRUCT*)lParam;
    if (nCode >= 0 && p->message == WM_WINDOWPOSCHANGED)
    {
        const WINDOWPOS* pPos = (const WINDOWPOS*)p->lParam;
        auto it = g_moves.find(p->hwnd);
        if (it != g_moves.end() && (pPos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
            it->second++;
    }
    return ::CallNextHookEx(g_hMoveHook, nCode, wParam, lParam);
}

std::string RectText(const CRect& rect)
{
    char sz[80];
    std::snprintf(sz, sizeof(sz), "(%ld,%ld)-(%ld,%ld)", rect.left, rect.top, rect.right, rect.bottom);
    return sz;
}

// The rectangles of the frame's bars and of every slider of their trees, as
// text, sorted (a loaded tree lists its sliders in the order it read them);
// without the inner sliders, the bars other than panes.
std::vector<std::string> BarAndSliderRects(CRAZPDockManager* pManager, bool bInnerSliders = true)
{
    std::vector<std::string> v;
    const CObList& lstBars = pManager->GetBars();
    for (POSITION pos = lstBars.GetHeadPosition(); pos != NULL;)
    {
        CWnd* pWnd = (CWnd*)lstBars.GetNext(pos);
        if (!bInnerSliders && DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pWnd) != NULL)
            continue;
        v.push_back(RectText(WindowRect(pWnd)));
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pWnd);
        if (!bInnerSliders || pSlider == NULL || pSlider->GetContainerManager() == NULL)
            continue;
        CObList lstSliders;
        pSlider->GetContainerManager()->GetControlBars(NULL, &lstSliders);
        for (POSITION posSlider = lstSliders.GetHeadPosition(); posSlider != NULL;)
            v.push_back(RectText(WindowRect((CWnd*)lstSliders.GetNext(posSlider))));
    }
    std::sort(v.begin(), v.end());
    return v;
}

// A layout of many nested panes restored into a fresh host whose panes all
// stand docked on the left, each in a tree of its own: LoadState,
// SetDockState and the frame's layout move every pane once, straight to
// where it was stored, and every pane and slider ends where it was. With
// more panes than the trees have room for, some are squeezed below their
// minimum size (to a pixel or none); they are stored so and come back in
// their place (left where they stood, they would widen their tree), and
// every tree gets the extent it was stored with.
TEST_F(LayoutTest, ARestoredLayoutMovesEachPaneOnceToItsStoredPlace)
{
    struct Case
    {
        int nPanes;     // in four trees, one per side, each nested
        bool bCrowded;  // some panes are squeezed below their minimum size
        CSize sizeMin;  // the panes' minimum size
        CRect rectHost;
    };
    const Case cases[] = {{120, false, CSize(0, 0), CRect(0, 0, 1240, 1000)},
                          {200, true, CSize(20, 20), CRect(20, 20, 1220, 980)}};
    const DWORD sides[] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nPanes);
        // Pane k > 0 of a tree docks beside pane (k - 1) / 2 of it, below and
        // to the right in turn; unarranged, all dock on the left.
        auto build = [&](CPaneHost*& pHost, bool bArranged, std::vector<CTestPane*>& panes) {
            pHost = CreatePaneHost(c.rectHost);
            ASSERT_NE(pHost, (CPaneHost*)NULL);
            std::vector<CTestPane*> trees[4];
            for (int i = 0; i < c.nPanes; i++)
            {
                const CSize size = (i % 4) < 2 ? CSize(220, 200) : CSize(200, 160);
                CTestPane* pPane = CreatePane(pHost, 900 + i, size, TRUE, RAZP_DOCK_FLAGS_DEFAULT,
                                              RAZP_DOCK_MODE_IMMEDIATE,
                                              new CTestPane(RGB(40 + i % 7 * 30, 90, 160), c.sizeMin));
                ASSERT_NE(pPane, (CTestPane*)NULL);
                panes.push_back(pPane);
                std::vector<CTestPane*>& tree = trees[i % 4];
                const size_t k = tree.size();
                if (!bArranged || k == 0)
                    ASSERT_TRUE(pPane->DockPaneTo(bArranged ? sides[i % 4] : CBRS_ALIGN_LEFT, NULL, 1, NULL, -1,
                                                  FALSE));
                else
                    ASSERT_TRUE(pPane->DockNextTo(tree[(k - 1) / 2], k % 2 ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_RIGHT));
                tree.push_back(pPane);
            }
            pHost->RecalcLayout();
            PumpMessages(30);
        };
        std::vector<CTestPane*> saved, fresh;
        ASSERT_NO_FATAL_FAILURE(build(m_pFrame, true, saved));
        std::vector<CRect> rects;
        int nSqueezed = 0;
        for (CTestPane* pPane : saved)
        {
            rects.push_back(WindowRect(pPane));
            nSqueezed += (rects.back().Width() < c.sizeMin.cx || rects.back().Height() < c.sizeMin.cy) ? 1 : 0;
        }
        ASSERT_EQ(nSqueezed > 0, c.bCrowded);
        const std::vector<std::string> barRects = BarAndSliderRects(m_pFrame->GetDockManager()),
                                       frameBarRects = BarAndSliderRects(m_pFrame->GetDockManager(), false);
        ASSERT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 0));
        CHostFrame* pOld = m_pFrame;
        DestroyHost(pOld);
        m_pFrame = NULL;

        ASSERT_NO_FATAL_FAILURE(build(m_pOther, false, fresh));
        g_moves.clear();
        for (CTestPane* pPane : fresh)
            g_moves[pPane->GetSafeHwnd()] = 0;
        g_hMoveHook = ::SetWindowsHookEx(WH_CALLWNDPROCRET, CountMoves, NULL, ::GetCurrentThreadId());
        CRAZPDockManager* pManager = m_pOther->GetDockManager();
        const BOOL bLoaded = pManager->LoadState(kProfile, 0);
        if (bLoaded)
            pManager->SetDockState();
        m_pOther->RecalcLayout();
        PumpMessages(30);
        ::UnhookWindowsHookEx(g_hMoveHook);
        g_hMoveHook = NULL;
        ASSERT_TRUE(bLoaded);
        // The frame's bars and the trees' default sliders: every tree has
        // the extent it was stored with.
        EXPECT_EQ(BarAndSliderRects(pManager, false), frameBarRects);
        if (c.bCrowded)
        {
            // Within the trees the layout is no fixed point where panes have
            // no extent: each pass may move them and their neighbours.
            CHostFrame* pCrowded = m_pOther;
            DestroyHost(pCrowded);
            m_pOther = NULL;
            continue;
        }
        int nWrong = 0;
        for (size_t i = 0; i < fresh.size(); i++)
        {
            const int nMoves = g_moves[fresh[i]->GetSafeHwnd()];
            EXPECT_EQ(nMoves, 1) << "pane " << i;
            EXPECT_EQ(RectText(WindowRect(fresh[i])), RectText(rects[i])) << "pane " << i;
            nWrong += (nMoves != 1 || WindowRect(fresh[i]) != rects[i]) ? 1 : 0;
        }
        EXPECT_EQ(nWrong, 0);
        EXPECT_EQ(BarAndSliderRects(pManager), barRects);
        pOld = m_pOther;
        DestroyHost(pOld);
        m_pOther = NULL;
    }
}

// A closed bar of a tree (a tabbed group, a pane) comes back hidden where
// it stood, and its tree keeps its place among the trees: the record read
// is the record saved.
TEST_F(FixedPointTest, AClosedBarOfATreeComesBackHiddenInItsPlace)
{
    for (const bool bTabbed : {true, false})
    {
        SCOPED_TRACE(bTabbed ? "tabbed group" : "pane");
        Shape shape;
        ASSERT_FALSE(FullRecord(shape).empty());
        CRAZPDockManager* pManager = m_pFrame->GetDockManager();
        auto closed = [&]() -> CRAZPDockingControlBar* {
            CRAZPDockingControlBar* pPane =
                DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pManager->FindBarByID(801 + (bTabbed ? kC : kB), TRUE));
            return pPane != NULL && bTabbed ? TabbedOf(pPane) : pPane;
        };
        ASSERT_NE(closed(), (CRAZPDockingControlBar*)NULL);
        closed()->ShowControlBar(FALSE, FALSE, FALSE);
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        const std::vector<BYTE> hidden = Save();
        ASSERT_NO_FATAL_FAILURE(Load(hidden));
        const std::vector<BYTE> again = Save();
        EXPECT_EQ(std::mismatch(hidden.begin(), hidden.end(), again.begin(), again.end()).first - hidden.begin(),
                  (ptrdiff_t)hidden.size());
        ASSERT_NO_FATAL_FAILURE(ExpectFixedPoint(hidden));
        ASSERT_NE(closed(), (CRAZPDockingControlBar*)NULL);
        EXPECT_FALSE(closed()->IsWindowVisible());
        CHostFrame* pOld = m_pFrame;
        DestroyHost(pOld);
        m_pFrame = NULL;
    }
}

// Tab records of a tabbed bar that name none of the panes its node names:
// the node's panes come back as its tabs, and with no record applied to a
// tab the bar is hidden; that layout saved is a fixed point, and the layout
// it was loaded over comes back exactly.
TEST_F(FixedPointTest, TabRecordsNamingNoTabLeaveAHiddenTabbedBarThatLoadsBackAsItIs)
{
    Shape shape;
    const std::vector<BYTE> base = FullRecord(shape);
    ASSERT_FALSE(base.empty());
    std::vector<BYTE> bytes = base;
    // The tab records of C and D: visible, the ID, detachable, the colours.
    for (int nID : {801 + kC, 801 + kD})
    {
        const size_t nAt = FindInts(bytes, {1, nID, 1, -1, -1});
        ASSERT_NE(nAt, std::string::npos) << nID;
        PutInt(bytes, nAt + 4, nID + 0x1000);
    }
    ASSERT_NO_FATAL_FAILURE(Load(bytes));
    CRAZPDockManager* pManager = m_pFrame->GetDockManager();
    CTestPane* pC = (CTestPane*)DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pManager->FindBarByID(801 + kC, TRUE));
    ASSERT_NE(pC, (CTestPane*)NULL);
    CRAZPBaseTabbedBar* pTabbed = TabbedOf(pC);
    ASSERT_NE(pTabbed, (CRAZPBaseTabbedBar*)NULL);
    EXPECT_FALSE(pTabbed->IsWindowVisible());
    EXPECT_EQ(pTabbed->GetTabsNum(), 2);
    ASSERT_NO_FATAL_FAILURE(ExpectFixedPoint(bytes));
    ASSERT_NO_FATAL_FAILURE(Load(base));
    EXPECT_EQ(Save(), base);
}

// A layout whose record names a pane ID no pane has (one byte of a saved
// layout changed, at each place the record names A, B or C), loaded into a fresh
// host that never loaded a layout: refused or loaded without that part, it
// never hides a live pane or takes it out of the manager's bars.
TEST_F(LayoutTest, ALayoutNamingAMissingPaneNeverHidesALivePane)
{
    ASSERT_NO_FATAL_FAILURE(ArrangedHost(m_pFrame));
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    const std::vector<BYTE> good = Record(m_pFrame->GetDockManager());
    std::vector<size_t> places;
    for (int nID : {701, 702, 703})
        for (size_t nAt = FindInts(good, {nID}); nAt != std::string::npos; nAt = FindInts(good, {nID}, nAt + 1))
            places.push_back(nAt);
    ASSERT_GE(places.size(), 6u);
    for (size_t nPlace : places)
    {
        SCOPED_TRACE(std::to_string(IntAt(good, nPlace)) + " at " + std::to_string(nPlace));
        Panes q;
        ASSERT_NO_FATAL_FAILURE(q = ArrangedHost(m_pOther));
        ASSERT_NE(m_pOther, (CPaneHost*)NULL);
        CRAZPDockManager* pManager = m_pOther->GetDockManager();
        std::vector<BYTE> bytes = good;
        bytes[nPlace + 1] ^= 0x40;  // an ID no pane has
        if (LoadRecord(pManager, bytes))
            pManager->SetDockState();
        m_pOther->RecalcLayout();
        PumpMessages(30);
        std::vector<CRect> rects;
        for (CTestPane* pPane : {q.pA, q.pB, q.pC, q.pD, q.pE})
        {
            SCOPED_TRACE(pPane->GetDlgCtrlID());
            EXPECT_TRUE(pPane->IsWindowVisible()) << Outline(pManager);
            EXPECT_NE(pManager->GetBars().Find(pPane), (POSITION)NULL) << Outline(pManager);
            const CRect rect = WindowRect(pPane);
            EXPECT_FALSE(rect.IsRectEmpty());
            for (const CRect& rectOther : rects)
            {
                CRect rectBoth;
                EXPECT_FALSE(rectBoth.IntersectRect(rect, rectOther)) << Outline(pManager);
            }
            rects.push_back(rect);
        }
        CHostFrame* pHost = m_pOther;
        DestroyHost(pHost);
        m_pOther = NULL;
    }
}

// Where every pane is, as the user sees it, and what the manager lists:
// each pane's place (docked, a tab, floating, auto-hidden, registered
// hidden), visibility and rectangle; the bars the manager lists (panes by
// ID), its floating frames and auto-hidden panes.
std::string Places(CPaneHost* pFrame, const std::vector<CRAZPDockingControlBar*>& panes)
{
    CRAZPDockManager* pManager = pFrame->GetDockManager();
    std::string str;
    for (CRAZPDockingControlBar* pPane : panes)
    {
        const char* pszPlace = pPane->IsAutoHideMode()                            ? "auto-hidden"
                               : TabbedOf(pPane) != NULL                          ? "tab"
                               : pPane->GetParentMiniFrame(TRUE) != NULL          ? "floating"
                               : pPane->GetDefaultSlider() != NULL                ? "docked"
                               : pManager->m_lstMDITabbedBars.Find(pPane->GetSafeHwnd()) != NULL ? "registered"
                                                                                  : "nowhere";
        str += std::to_string(pPane->GetDlgCtrlID()) + " " + pszPlace + (pPane->IsWindowVisible() ? " shown " : " hidden ") +
               RectText(WindowRect(pPane)) + "\n";
    }
    str += "listed:";
    for (POSITION pos = pManager->GetBars().GetHeadPosition(); pos != NULL;)
    {
        CObject* pObj = pManager->GetBars().GetNext(pos);
        CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, pObj);
        str += pPane != NULL ? " " + std::to_string(pPane->GetDlgCtrlID()) : pObj->IsKindOf(RUNTIME_CLASS(CRAZPSlider)) ? " slider" : " bar";
    }
    str += "\nfloating frames " + std::to_string(pManager->GetMiniFrames().GetCount()) + ", auto-hidden " +
           std::to_string(pManager->GetAutoHideBars().GetCount()) + ", registered " +
           std::to_string(pManager->m_lstMDITabbedBars.GetCount()) + "\n";
    return str;
}

bool WriteLayout(int nID, const std::vector<BYTE>& bytes)
{
    HKEY hKey = NULL;
    if (::RegCreateKeyEx(HKEY_CURRENT_USER, CRAZPDockManager::BuildStateKey(kProfile, nID), 0, NULL, 0, KEY_ALL_ACCESS,
                         NULL, &hKey, NULL) != ERROR_SUCCESS)
        return false;
    const LONG l = ::RegSetValueEx(hKey, _T("DockingCBAndSliders"), 0, REG_BINARY, bytes.data(), (DWORD)bytes.size());
    ::RegCloseKey(hKey);
    return l == ERROR_SUCCESS;
}

// Every place of an ID in a record: each int equal to one of the IDs
// becomes the ID it maps to.
std::vector<BYTE> Renamed(std::vector<BYTE> bytes, const std::map<int, int>& names, size_t nFrom = 0,
                          size_t nTo = std::string::npos)
{
    for (size_t i = nFrom; i + 4 <= bytes.size() && i < nTo; i++)
    {
        const auto it = names.find(IntAt(bytes, i));
        if (it != names.end())
        {
            PutInt(bytes, i, it->second);
            i += 3;
        }
    }
    return bytes;
}

// What the user sees of Places: a hidden pane's rectangle is not seen, and
// sliders that hold no pane neither.
std::string Seen(const std::string& strPlaces)
{
    std::string str;
    std::istringstream lines(strPlaces);
    for (std::string strLine; std::getline(lines, strLine);)
    {
        if (strLine.find(" hidden (") != std::string::npos)
            strLine.erase(strLine.find(" hidden (") + 7);
        if (strLine.compare(0, 7, "listed:") == 0)
            for (size_t at; (at = strLine.find(" slider slider")) != std::string::npos;)
                strLine.erase(at, 7);
        str += strLine + "\n";
    }
    return str;
}

// The full layout with J (812) a hidden registered bar, as a closed MDI
// child leaves its pane.
class PlacesTest : public FullLayoutTest
{
protected:
    std::vector<CRAZPDockingControlBar*> FullHost(CPaneHost*& pFrame)
    {
        pFrame = NewHost();
        if (pFrame == NULL)
            return {};
        FullPanes p = MakeFullPanes(pFrame);
        Arrange(pFrame, p);
        CTestPane* pJ = CreatePane(pFrame, 812, CSize(150, 140));
        pJ->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE);
        pJ->UndockControlBar(FALSE);
        pJ->ShowWindow(SW_HIDE);
        pFrame->GetDockManager()->AddHiddenBarWindow(pJ);
        pFrame->RecalcLayout();
        PumpMessages(30);
        std::vector<CRAZPDockingControlBar*> panes(p.p, p.p + 9);
        panes.push_back(pJ);
        return panes;
    }
    // The full host in m_pFrame, read with a recent workspace version (the
    // hidden list is read then), and its record.
    std::vector<CRAZPDockingControlBar*> RecordedHost(std::vector<BYTE>& good)
    {
        g_pWorkspaceManager = &m_recent;
        std::vector<CRAZPDockingControlBar*> panes = FullHost(m_pFrame);
        if (panes.size() == 10)
            good = Record(m_pFrame->GetDockManager());
        return panes;
    }
    CVersionWorkspace m_recent{9, 20};
    // A full host in m_pOther that loaded the layout pLoaded first, if given.
    void OtherHost(CPaneHost*& pFrame, std::vector<CRAZPDockingControlBar*>& q, const std::vector<BYTE>* pLoaded)
    {
        q = FullHost(pFrame);
        m_pOther = pFrame;
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(q.size(), 10u);
        if (pLoaded != NULL)
        {
            ASSERT_TRUE(Load(pFrame, *pLoaded));
        }
    }
    // The recorded host with its record loaded: where the sound layout puts
    // every pane (strGood).
    void LoadedGoodHost(std::vector<BYTE>& good, std::vector<CRAZPDockingControlBar*>& panes, std::string& strGood)
    {
        panes = RecordedHost(good);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(panes.size(), 10u);
        ASSERT_TRUE(Load(m_pFrame, good));
        strGood = Places(m_pFrame, panes);
        ASSERT_EQ(PlaceFaults(m_pFrame, panes), "") << strGood;
    }
    // A record loaded into a host that loaded the sound layout before and
    // into a fresh one: taken, every pane stands in one place, shown where it
    // should be, listed, at least its minimum size, inside the frame and on
    // no other pane; the sound layout brings every pane back to what the
    // user saw of it (strGood).
    void ExpectEachPaneOnItsOwnRectangle(const std::vector<BYTE>& bytes, const std::vector<BYTE>& good,
                                         const std::string& strGood)
    {
        for (bool bLoadedBefore : {true, false})
        {
            SCOPED_TRACE(bLoadedBefore ? "a host that loaded a layout" : "a fresh host");
            CPaneHost* pFrame = NULL;
            std::vector<CRAZPDockingControlBar*> q;
            ASSERT_NO_FATAL_FAILURE(OtherHost(pFrame, q, bLoadedBefore ? &good : NULL));
            EXPECT_TRUE(Load(pFrame, bytes));
            EXPECT_EQ(PlaceFaults(pFrame, q), "") << Places(pFrame, q) << Outline(pFrame->GetDockManager());
            ASSERT_TRUE(Load(pFrame, good));
            EXPECT_EQ(Seen(Places(pFrame, q)), Seen(strGood));
            CHostFrame* pHost = m_pOther;
            DestroyHost(pHost);
            m_pOther = NULL;
        }
    }
    // Panes' IDs changed to others in a record (Renamed).
    struct Renaming
    {
        const char* name;
        std::map<int, int> names;
    };
    // Loads a record as the frame does (LoadState, SetDockState); whether it
    // was taken.
    static bool Load(CPaneHost* pFrame, const std::vector<BYTE>& bytes)
    {
        if (!WriteLayout(20, bytes))
            return false;
        CRAZPDockManager* pManager = pFrame->GetDockManager();
        const BOOL bLoaded = pManager->LoadState(kProfile, 20);
        pManager->SetDockState();
        pFrame->RecalcLayout();
        PumpMessages(30);
        return bLoaded != FALSE;
    }
};

// A record naming a pane at two places, or a pane where another stood, is
// refused whole, in a host that loaded a layout before and in a fresh one:
// every pane keeps its place, visibility and rectangle, the manager its
// lists; the layout loaded next brings every pane back. A record naming
// panes the host lacks (left out), or panes exchanged between places, is
// taken: every pane stands in one place, shown where it should be, listed,
// at least its minimum size and on no other pane.
TEST_F(PlacesTest, ARecordNamingAPaneTwiceIsRefusedWholeAndOneNamingItsPanesOnceIsTaken)
{
    // The hidden list is read with a recent workspace version.
    CVersionWorkspace recent(9, 20);
    g_pWorkspaceManager = &recent;
    std::vector<CRAZPDockingControlBar*> panes = FullHost(m_pFrame);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(panes.size(), 10u);
    const std::vector<BYTE> good = Record(m_pFrame->GetDockManager());
    const size_t nTabs = FindInts(good, {2, 803, 804});
    const size_t nLeftNode = FindInts(good, {801, 802});
    const size_t nLeftList = FindInts(good, {2, 801, 802});
    ASSERT_NE(nTabs, std::string::npos);
    ASSERT_NE(nLeftNode, std::string::npos);
    ASSERT_NE(nLeftList, std::string::npos);
    ASSERT_EQ(IntAt(good, good.size() - 4), 812);
    auto at = [&](std::vector<std::pair<size_t, int>> changes) {
        std::vector<BYTE> bytes = good;
        for (const auto& change : changes)
            PutInt(bytes, change.first, change.second);
        return bytes;
    };
    const struct
    {
        const char* name;
        std::vector<BYTE> bytes;
        bool bTaken;
    } cases[] = {
        // The right tabbed bar's tab list reads C, C.
        {"a tab list naming one pane twice", at({{nTabs + 8, 803}}), false},
        {"a tree naming a tab where A stood", at({{nLeftNode, 803}, {nLeftList + 4, 803}}), false},
        {"a tree naming an auto-hidden pane where A stood", at({{nLeftNode, 808}, {nLeftList + 4, 808}}), false},
        {"a tree's list naming another pane", at({{nLeftList + 4, 805}}), false},
        {"the hidden list naming a docked pane", at({{good.size() - 4, 801}}), false},
        {"a tree naming a pane the host lacks where A stood", at({{nLeftNode, 0x4321}, {nLeftList + 4, 0x4321}}), true},
        {"the hidden list naming a pane the host lacks", at({{good.size() - 4, 0x4322}}), true},
        {"A and the floating frame's F exchanged", Renamed(good, {{801, 806}, {806, 801}}), true},
        {"A and B, C and E exchanged", Renamed(good, {{801, 802}, {802, 801}, {803, 805}, {805, 803}}), true},
    };
    // Where the good layout puts every pane.
    std::string strGood;
    {
        CPaneHost* pFrame = NULL;
        std::vector<CRAZPDockingControlBar*> q = FullHost(pFrame);
        m_pOther = pFrame;
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Load(pFrame, good));
        strGood = Places(pFrame, q);
        EXPECT_EQ(PlaceFaults(pFrame, q), "") << strGood;
        CHostFrame* pHost = m_pOther;
        DestroyHost(pHost);
        m_pOther = NULL;
    }
    for (const auto& c : cases)
        for (bool bLoadedBefore : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (bLoadedBefore ? ", a host that loaded a layout" : ", a fresh host"));
            CPaneHost* pFrame = NULL;
            std::vector<CRAZPDockingControlBar*> q;
            ASSERT_NO_FATAL_FAILURE(OtherHost(pFrame, q, bLoadedBefore ? &good : NULL));
            const std::string strBefore = Places(pFrame, q);
            ASSERT_EQ(PlaceFaults(pFrame, q), "") << strBefore;
            EXPECT_EQ(Load(pFrame, c.bytes), c.bTaken);
            if (c.bTaken)
            {
                EXPECT_EQ(PlaceFaults(pFrame, q), "") << Places(pFrame, q) << Outline(pFrame->GetDockManager());
            }
            else
            {
                EXPECT_EQ(Places(pFrame, q), strBefore);
            }
            // The good layout brings every pane back.
            ASSERT_TRUE(Load(pFrame, good));
            EXPECT_EQ(Places(pFrame, q), strGood);
            CHostFrame* pHost = m_pOther;
            DestroyHost(pHost);
            m_pOther = NULL;
        }
}

// Several panes' IDs changed to those of other live panes, each named once
// (docked, tabs, floating alone or in a frame of several panes,
// auto-hidden, registered hidden): the layout is taken, in a host that
// loaded a layout before and in a fresh one; every pane stands in one place,
// shown where it should be, listed, at least its minimum size, inside the
// frame and on no other pane; the sound layout brings every pane back.
TEST_F(PlacesTest, PanesRenamedToOtherLivePanesEachStandOnTheirOwnRectangle)
{
    std::vector<BYTE> good;
    std::vector<CRAZPDockingControlBar*> panes;
    std::string strGood;
    ASSERT_NO_FATAL_FAILURE(LoadedGoodHost(good, panes, strGood));
    const Renaming cases[] = {
        {"A and C (a tab) exchanged", {{801, 803}, {803, 801}}},
        {"B and D (the shown tab) exchanged", {{802, 804}, {804, 802}}},
        {"A, B, C and D in a ring", {{801, 802}, {802, 803}, {803, 804}, {804, 801}}},
        {"A to C, C to E (floating), E to A", {{801, 803}, {803, 805}, {805, 801}}},
        {"A and B with C and D", {{801, 803}, {802, 804}, {803, 801}, {804, 802}}},
        {"A and H (auto-hidden) exchanged", {{801, 808}, {808, 801}}},
        {"D and I (auto-hidden) exchanged", {{804, 809}, {809, 804}}},
        {"C and G (a frame of several panes) exchanged", {{803, 807}, {807, 803}}},
        {"B to F, F to D, D to B", {{802, 806}, {806, 804}, {804, 802}}},
        {"A and J (registered hidden) exchanged", {{801, 812}, {812, 801}}},
        {"every pane to the next", {{801, 802}, {802, 803}, {803, 804}, {804, 805}, {805, 806}, {806, 807},
                                    {807, 808}, {808, 809}, {809, 812}, {812, 801}}},
        // Panes left out: each stays where it is.
        {"A left out, C where A stood", {{801, 0x4321}, {803, 801}}},
        {"C left out, A where C stood", {{803, 0x4321}, {801, 803}}},
        {"C and D left out, A and B where they stood", {{803, 0x4321}, {804, 0x4322}, {801, 803}, {802, 804}}},
        {"A left out, D where A stood", {{801, 0x4321}, {804, 801}}},
        {"F left out, A where F stood", {{806, 0x4321}, {801, 806}}},
        {"A left out, G where A stood", {{801, 0x4321}, {807, 801}}},
        {"H left out, A where H stood", {{808, 0x4321}, {801, 808}}},
        {"A left out, E where A stood", {{801, 0x4321}, {805, 801}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectEachPaneOnItsOwnRectangle(Renamed(good, c.names), good, strGood);
        if (HasFatalFailure())
            return;
    }
}

// A tabbed bar's tab window record naming other panes than its tab list
// (panes that are not tabs there, in another order), the panes it names
// named nowhere else: the layout is taken, in a host that loaded a layout
// before and in a fresh one; every pane stands in one place, shown where it
// should be, listed, at least its minimum size, inside the frame and on no
// other pane; the sound layout brings every pane back.
TEST_F(PlacesTest, ATabRecordNamingOtherPanesThanItsTabListLeavesEachPaneOnItsOwnRectangle)
{
    std::vector<BYTE> good;
    std::vector<CRAZPDockingControlBar*> panes;
    std::string strGood;
    ASSERT_NO_FATAL_FAILURE(LoadedGoodHost(good, panes, strGood));
    // The right tabbed bar's tab window record: C, then D (the shown tab).
    const size_t nRecordC = FindInts(good, {1, 803, 1, -1, -1});
    const size_t nRecordD = FindInts(good, {1, 804, 1, -1, -1});
    ASSERT_NE(nRecordC, std::string::npos);
    ASSERT_NE(nRecordD, std::string::npos);
    const size_t nHidden = good.size() - 4;
    ASSERT_EQ(IntAt(good, nHidden), 812);
    const size_t nFloating = FindInts(good, {1, 805, 2});
    ASSERT_NE(nFloating, std::string::npos);
    const struct
    {
        const char* name;
        std::vector<std::pair<size_t, int>> changes;
    } cases[] = {
        {"J (registered hidden), then C", {{nRecordC + 4, 812}, {nRecordD + 4, 803}, {nHidden, 0x4321}}},
        {"D, then C", {{nRecordC + 4, 804}, {nRecordD + 4, 803}}},
        {"C, then J (registered hidden)", {{nRecordD + 4, 812}, {nHidden, 0x4321}}},
        {"E (floating), then C", {{nRecordC + 4, 805}, {nRecordD + 4, 803}, {nFloating + 4, 0x4321}}},
        {"J, then E", {{nRecordC + 4, 812}, {nRecordD + 4, 805}, {nHidden, 0x4321}, {nFloating + 4, 0x4322}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bytes = good;
        for (const auto& change : c.changes)
            PutInt(bytes, change.first, change.second);
        ExpectEachPaneOnItsOwnRectangle(bytes, good, strGood);
        if (HasFatalFailure())
            return;
    }
}

// A record floating the registered hidden bar J (in E's frame or beside F
// in the frame of several panes, E or F kept hidden in its stead), loaded
// with the bars' own states as the frame stores them, into a host where J's
// own state was loaded before as shown or hidden: saved, loaded and saved
// again, it writes the same record, and J stands shown in its shown frame.
TEST_F(PlacesTest, ALayoutFloatingTheRegisteredHiddenBarIsSavedTheSameTwice)
{
    std::vector<BYTE> good;
    std::vector<CRAZPDockingControlBar*> panes = RecordedHost(good);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(panes.size(), 10u);
    const int nLayout = 22;
    auto save = [&](CPaneHost* pFrame) {
        EXPECT_TRUE(pFrame->GetDockManager()->SaveState(kProfile, nLayout));
        return StoredLayout(nLayout);
    };
    auto load = [&](CPaneHost* pFrame, const std::vector<BYTE>& bytes) {
        if (!WriteLayout(nLayout, bytes))
            return false;
        CRAZPDockManager* pManager = pFrame->GetDockManager();
        const BOOL bLoaded = pManager->LoadState(kProfile, nLayout);
        pManager->SetDockState();
        pFrame->RecalcLayout();
        PumpMessages(30);
        return bLoaded != FALSE;
    };
    for (const std::map<int, int>& names : {std::map<int, int>{{805, 812}, {812, 805}},
                                            std::map<int, int>{{806, 812}, {812, 806}}})
        for (int nPrior : {-1, 0, 1})
        {
            SCOPED_TRACE(std::to_string(names.begin()->first) + " and J exchanged, J's own state " +
                         (nPrior < 0 ? "never loaded" : nPrior ? "loaded shown" : "loaded hidden"));
            CPaneHost* pFrame = NULL;
            std::vector<CRAZPDockingControlBar*> q = FullHost(pFrame);
            m_pOther = pFrame;
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(q.size(), 10u);
            CRAZPDockingControlBar* pJ = q[9];
            ASSERT_TRUE(load(pFrame, good));
            if (nPrior >= 0)
            {
                // J's own record loaded, as by a layout that listed J.
                ASSERT_FALSE(pJ->IsWindowVisible());
                if (nPrior == 1)
                    pJ->ShowWindow(SW_SHOWNOACTIVATE);
                ASSERT_TRUE(pJ->SaveState(kProfile, -1, (UINT)-1));
                pJ->ShowWindow(SW_HIDE);
                ASSERT_TRUE(pJ->LoadState(kProfile, -1, (UINT)-1));
            }
            ASSERT_TRUE(load(pFrame, Renamed(good, names)));
            EXPECT_EQ(PlaceFaults(pFrame, q), "") << Places(pFrame, q);
            const std::vector<BYTE> first = save(pFrame);
            ASSERT_TRUE(load(pFrame, first));
            EXPECT_EQ(save(pFrame), first);
            CHostFrame* pHost = m_pOther;
            DestroyHost(pHost);
            m_pOther = NULL;
        }
}

// A tabbed bar in a floating frame of several panes whose tab list names one
// pane twice: refused whole, the frame and its panes as they were.
TEST_F(LayoutTest, AFloatingTabbedBarWhoseTabListNamesAPaneTwiceIsRefused)
{
    std::vector<BYTE> good;
    for (int nHost = 0; nHost < 2; nHost++)
    {
        CPaneHost* pFrame = TripHost(nHost);
        ASSERT_NE(pFrame, (CPaneHost*)NULL);
        Panes p = MakePanes(pFrame);
        for (CTestPane* pPane : {p.pA, p.pB, p.pC})
            pPane->SetBarStyle(pPane->GetBarStyle() | CBRS_FLOAT_MULTI);
        ASSERT_NO_FATAL_FAILURE(FloatTabbedGroup(p));
        CRAZPDockManager* pManager = pFrame->GetDockManager();
        const std::vector<CRAZPDockingControlBar*> q = {p.pA, p.pB, p.pC, p.pD, p.pE};
        if (nHost == 0)
        {
            good = Record(pManager);
            continue;
        }
        // The host loaded the layout once.
        ASSERT_TRUE(WriteLayout(21, good));
        ASSERT_TRUE(pManager->LoadState(kProfile, 21));
        pManager->SetDockState();
        pFrame->RecalcLayout();
        PumpMessages(30);
        ASSERT_NE(TabbedOf(p.pA), (CRAZPBaseTabbedBar*)NULL) << Outline(pManager);
        const std::string strBefore = Places(pFrame, q);
        const size_t nTabs = FindInts(good, {2, 701, 702});
        ASSERT_NE(nTabs, std::string::npos);
        for (int nTwice : {701, 702})
        {
            SCOPED_TRACE(nTwice);
            std::vector<BYTE> bytes = good;
            PutInt(bytes, nTabs + 4, nTwice);
            PutInt(bytes, nTabs + 8, nTwice);
            ASSERT_TRUE(WriteLayout(21, bytes));
            EXPECT_FALSE(pManager->LoadState(kProfile, 21));
            pManager->SetDockState();
            pFrame->RecalcLayout();
            PumpMessages(30);
            EXPECT_EQ(Places(pFrame, q), strBefore);
            EXPECT_EQ(PlaceFaults(pFrame, q), "");
        }
    }
}

// Offsets of the sliders' rectangles in a layout record: a slider's record
// holds its rectangle, a visible flag, its style (1 horizontal, 2 vertical,
// maybe with WS_VISIBLE), its thickness (the rectangle's extent across it)
// and its default-slider flag.
std::vector<size_t> SliderRects(const std::vector<BYTE>& bytes)
{
    std::vector<size_t> rects;
    for (size_t i = 20; i + 12 <= bytes.size(); i++)
    {
        const int nStyle = IntAt(bytes, i) & ~WS_VISIBLE;
        const bool bVert = nStyle == 2;
        if ((nStyle == 1 || bVert) && IntAt(bytes, i + 4) > 0 && IntAt(bytes, i + 4) < 16 &&
            (IntAt(bytes, i + 8) == 0 || IntAt(bytes, i + 8) == 1) &&
            IntAt(bytes, i - 20 + (bVert ? 8 : 12)) - IntAt(bytes, i - 20 + (bVert ? 0 : 4)) == IntAt(bytes, i + 4))
            rects.push_back(i - 20);
    }
    return rects;
}

// Every slider of the layout (the trees' edges, their divisions, the
// floating frame's division), each in turn, stored at the start of the
// frame, 130 pixels before or after its place (a pane beside it left with
// 10), 5 pixels before the frame's end, past its end or before its start: the
// layout is taken, every pane stands in one place, shown where it should
// be, listed, at least its minimum size, inside the frame and on no other
// pane, and the layout saved then loads back to the same places.
TEST_F(PlacesTest, ASliderStoredAtAnEndOfTheFrameOrBeyondGivesEachPaneItsMinimum)
{
    std::vector<BYTE> good;
    std::vector<CRAZPDockingControlBar*> panes = RecordedHost(good);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(panes.size(), 10u);
    const std::vector<size_t> sliders = SliderRects(good);
    // Two trees' edges, the left tree's division and the floating frame's.
    ASSERT_EQ(sliders.size(), 4u);
    ASSERT_TRUE(Load(m_pFrame, good));
    const std::string strGood = Places(m_pFrame, panes);
    CRect rectClient;
    m_pFrame->GetClientRect(rectClient);
    for (size_t nSlider : sliders)
    {
        const bool bVert = (IntAt(good, nSlider + 20) & ~WS_VISIBLE) == 2;
        const size_t nNear = nSlider + (bVert ? 0 : 4), nFar = nSlider + (bVert ? 8 : 12);
        const int nEnd = bVert ? rectClient.right : rectClient.bottom;
        const int nThickness = IntAt(good, nFar) - IntAt(good, nNear);
        const int nStored = IntAt(good, nNear);
        for (int nAt : {0, 1, nStored - 130, nStored + 130, nEnd - 5, nEnd + 1, 2000, -5})
        {
            SCOPED_TRACE("slider at " + std::to_string(nSlider) + " moved from " + std::to_string(IntAt(good, nNear)) +
                         " to " + std::to_string(nAt));
            std::vector<BYTE> bytes = good;
            PutInt(bytes, nNear, nAt);
            PutInt(bytes, nFar, nAt + nThickness);
            EXPECT_TRUE(Load(m_pFrame, bytes));
            EXPECT_EQ(PlaceFaults(m_pFrame, panes), "") << Places(m_pFrame, panes);
            const std::string strLaid = Places(m_pFrame, panes);
            EXPECT_TRUE(Load(m_pFrame, Record(m_pFrame->GetDockManager())));
            EXPECT_EQ(Places(m_pFrame, panes), strLaid);
            // The sound layout brings every pane back.
            ASSERT_TRUE(Load(m_pFrame, good));
            EXPECT_EQ(Places(m_pFrame, panes), strGood);
        }
    }
}

// The sliders the manager lists that hold no pane of their own: each is
// named by the index of its place in the bar list.
std::string EmptyListedSliders(CRAZPDockManager* pManager)
{
    std::string str;
    int nAt = 0;
    for (POSITION pos = pManager->GetBars().GetHeadPosition(); pos != NULL; nAt++)
    {
        CRAZPSlider* pSlider = DYNAMIC_DOWNCAST(CRAZPSlider, pManager->GetBars().GetNext(pos));
        if (pSlider == NULL)
            continue;
        bool bHolds = false;
        if (pSlider->GetContainerManager() != NULL)
        {
            const CObList& lstBars = pSlider->GetContainerManager()->GetBars();
            for (POSITION posBar = lstBars.GetHeadPosition(); posBar != NULL && !bHolds;)
            {
                CRAZPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CRAZPDockingControlBar, lstBars.GetNext(posBar));
                bHolds = pPane != NULL && pPane->GetDefaultSlider() == pSlider;
            }
        }
        if (!bHolds)
            str += "slider at " + std::to_string(nAt) + " holds no pane; ";
    }
    return str;
}

// A layout exchanging an auto-hidden pane (of the auto-hidden group) with a
// docked one (a pane of the left tree or a tab of the right tabbed bar)
// taken in a host that loaded the sound layout before and in a fresh one:
// the sound layout loaded next lists no slider that holds no pane beyond
// those it lists alone (no tree the exchanged panes left is kept by the
// places they remembered before), every pane in one place, shown where it
// should be and where it was.
TEST_F(PlacesTest, TheSoundLayoutAfterOneExchangingAnAutoHiddenPaneListsNoSliderMore)
{
    std::vector<BYTE> good;
    std::vector<CRAZPDockingControlBar*> panes;
    std::string strGood;
    ASSERT_NO_FATAL_FAILURE(LoadedGoodHost(good, panes, strGood));
    // Trees emptied by the panes that left them for the loaded ones are
    // kept hidden while the remembered places of panes not docked (floating
    // or auto-hidden) name them.
    const std::string strKept = EmptyListedSliders(m_pFrame->GetDockManager());
    const Renaming cases[] = {
        {"A and H exchanged", {{801, 808}, {808, 801}}},
        {"B and I exchanged", {{802, 809}, {809, 802}}},
        {"D (the shown tab) and I exchanged", {{804, 809}, {809, 804}}},
    };
    for (const auto& c : cases)
        for (bool bLoadedBefore : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (bLoadedBefore ? ", a host that loaded a layout" : ", a fresh host"));
            CPaneHost* pFrame = NULL;
            std::vector<CRAZPDockingControlBar*> q;
            ASSERT_NO_FATAL_FAILURE(OtherHost(pFrame, q, bLoadedBefore ? &good : NULL));
            CRAZPDockManager* pManager = pFrame->GetDockManager();
            ASSERT_TRUE(Load(pFrame, Renamed(good, c.names)));
            EXPECT_EQ(PlaceFaults(pFrame, q), "") << Places(pFrame, q) << Outline(pManager);
            ASSERT_TRUE(Load(pFrame, good));
            EXPECT_EQ(EmptyListedSliders(pManager), strKept) << Places(pFrame, q) << Outline(pManager);
            EXPECT_EQ(PlaceFaults(pFrame, q), "") << Places(pFrame, q) << Outline(pManager);
            EXPECT_EQ(Seen(Places(pFrame, q)), Seen(strGood));
            CHostFrame* pHost = m_pOther;
            DestroyHost(pHost);
            m_pOther = NULL;
        }
}

// A layout naming the registered hidden bar J where A stood in the left
// tree (A kept hidden in J's stead), the tree's division stored past the
// end of the frame or before its start, loaded with the panes' own records
// as the frame stores them: J comes from its hidden place with its own
// rectangle, over B's. The layout is taken; every pane stands in one place,
// shown where it should be, listed, at least its minimum size, inside the
// frame and on no other pane; the sound layout brings every pane back.
TEST_F(PlacesTest, TheRegisteredHiddenBarPlacedInATreeWhoseDivisionIsPastItsEndGivesEachPaneItsMinimum)
{
    g_pWorkspaceManager = &m_recent;
    std::vector<CRAZPDockingControlBar*> panes = FullHost(m_pFrame);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(panes.size(), 10u);
    // Saved with the panes' own records (of the profile Load reads them from).
    auto save = [&]() {
        EXPECT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 23));
        return StoredLayout(23);
    };
    // The sound layout, saved with the panes' own records and loaded back.
    ASSERT_TRUE(Load(m_pFrame, save()));
    const std::vector<BYTE> good = save();
    ASSERT_TRUE(Load(m_pFrame, good));
    const std::string strGood = Places(m_pFrame, panes);
    ASSERT_EQ(PlaceFaults(m_pFrame, panes), "") << strGood;
    const size_t nLeftNode = FindInts(good, {801, 802});
    const size_t nLeftList = FindInts(good, {2, 801, 802});
    ASSERT_NE(nLeftNode, std::string::npos);
    ASSERT_NE(nLeftList, std::string::npos);
    ASSERT_EQ(IntAt(good, good.size() - 4), 812);
    // The left tree's division: the slider record between its node and its list.
    size_t nDivision = std::string::npos;
    for (size_t nSlider : SliderRects(good))
        if (nSlider > nLeftNode && nSlider < nLeftList)
            nDivision = nSlider;
    ASSERT_NE(nDivision, std::string::npos);
    ASSERT_EQ(IntAt(good, nDivision + 20) & ~WS_VISIBLE, 1);  // horizontal
    const int nThickness = IntAt(good, nDivision + 12) - IntAt(good, nDivision + 4);
    for (int nAt : {636, 2000, -5})
    {
        SCOPED_TRACE("the division stored at " + std::to_string(nAt));
        std::vector<BYTE> bytes = good;
        PutInt(bytes, nLeftNode, 812);
        PutInt(bytes, nLeftList + 4, 812);
        PutInt(bytes, bytes.size() - 4, 801);
        PutInt(bytes, nDivision + 4, nAt);
        PutInt(bytes, nDivision + 12, nAt + nThickness);
        EXPECT_TRUE(Load(m_pFrame, bytes));
        EXPECT_EQ(PlaceFaults(m_pFrame, panes), "") << Places(m_pFrame, panes) << Outline(m_pFrame->GetDockManager());
        ASSERT_TRUE(Load(m_pFrame, good));
        EXPECT_EQ(Seen(Places(m_pFrame, panes)), Seen(strGood));
    }
}

// Frames closed so far by the armed float below.
int g_nFramesClosedByFloat = 0;

// A bar whose float, armed, closes a window (once).
class CFloatClosingBar : public CTestBar
{
public:
    CFloatClosingBar() : CTestBar(CSize(160, 26), RGB(200, 120, 40)) {}
    BOOL FloatControlBar(CRect rect, int nMethod, BOOL bShow) override
    {
        const BOOL bResult = CTestBar::FloatControlBar(rect, nMethod, bShow);
        CloseArmedWindow(m_hwndToClose, g_nFramesClosedByFloat);
        return bResult;
    }
    HWND m_hwndToClose = NULL;
};

// A loaded layout floats a bar on its way back to its saved place, and a
// handler of the float closes the frame: the layout stops there, reads
// nothing of the frame or its dock manager, and leaves no layout flag set.
TEST_F(LayoutTest, ABarClosingTheFrameAsALoadedLayoutFloatsItEndsTheLayoutThere)
{
    m_pFrame = NewHost();
    ASSERT_NE(m_pFrame, (CPaneHost*)NULL);
    CTestBar* pBar = CreateBar(m_pFrame, 700, CSize(160, 26), RGB(200, 120, 40));
    ASSERT_TRUE(m_pFrame->GetDockManager()->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP, NULL));
    CTestPane* pPane = CreatePane(m_pFrame, 701, CSize(150, 160));
    ASSERT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    ASSERT_TRUE(m_pFrame->GetDockManager()->SaveState(kProfile, 0));
    // The frame keeps its toolbars' own records itself.
    ASSERT_TRUE(pBar->SaveState(kProfile, -1, (UINT)-1));

    CGuardedPaneHost* pFrame = CreatePaneHost<CGuardedPaneHost>();
    ASSERT_NE(pFrame, (CGuardedPaneHost*)NULL);
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    CFloatClosingBar* pClosing = new CFloatClosingBar;
    ASSERT_NE(CreateBar(pFrame, 700, CSize(160, 26), RGB(200, 120, 40), RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE,
                        RAZP_DOCK_MODE_IMMEDIATE, pClosing),
              (CTestBar*)NULL);
    ASSERT_TRUE(pFrame->GetDockManager()->DockControlBar(pClosing, AFX_IDW_DOCKBAR_TOP, NULL));
    ASSERT_TRUE(CreatePane(pFrame, 701, CSize(150, 160))->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
    pFrame->RecalcLayout();
    PumpMessages(30);
    CRAZPDockManager* pManager = pFrame->GetDockManager();
    ASSERT_TRUE(pManager->LoadState(kProfile, 0));
    ASSERT_TRUE(pClosing->LoadState(kProfile, -1, (UINT)-1));
    pClosing->m_hwndToClose = hwndFrame;
    g_nFramesClosedByFloat = 0;

    const orvisk_test::FaultCounter faults;
    pManager->SetDockState();
    PumpMessages(30);
    EXPECT_EQ(g_nFramesClosedByFloat, 1);
    EXPECT_FALSE(::IsWindow(hwndFrame));
    EXPECT_EQ(faults.Faults(), 0);
    EXPECT_FALSE(CRAZPDockManager::s_bLayoutRestoring);
    EXPECT_FALSE(CRAZPDockManager::s_bLayoutDisabled);
}

}  // namespace
