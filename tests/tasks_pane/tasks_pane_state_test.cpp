// The tasks pane's "Settings" record: saved and loaded with and without a
// workspace, a damaged or missing value, a failed write; and the floating
// frame of a tasks pane.
#include "tasks_test_host.h"
#include <gtest/gtest.h>
#include "RAZPCaptionButton.h"
#include "RAZPRegistry.h"
#include "RAZPTaskPaneMiniFrameWnd.h"
#include "RAZPMultiMiniFrameWnd.h"
#include "RAZPWorkspaceManager.h"
#include "screenshot.h"

namespace ORVISK_TEST_FILE {

using namespace tasks_test;

// Both SaveState and LoadState get this path, and the tests append the pane's key name straight to
// it, so the trailing backslash must stay. SetUp and TearDown delete the same branch written out
// without the backslash; a changed path has to be changed there too, or records leak from one test
// into the next.
const TCHAR kProfile[] = _T("Software\\OrviskTests\\TasksPane\\");

// Gives the pane a chosen workspace version through g_pWorkspaceManager. The tests rely on the
// threshold: under 6.21 the pane's own part of the record is read back, under 6.20 it is not.
class CTestWorkspace : public CRAZPWorkspaceManager
{
public:
    CTestWorkspace(int nMajor, int nMinor)
    {
        m_nVersionMajor = nMajor;
        m_nVersionMinor = nMinor;
    }
};

// A registry whose binary writes fail.
class CFailingRegistry : public CRAZPRegistry
{
    // Run-time creation is needed because the class is handed over as a CRuntimeClass in
    // g_pRegistryRuntimeClass, not as an object.
    DECLARE_DYNCREATE(CFailingRegistry)

public:
    // Nothing else is overridden, so creating keys and the other writes still work and the failure
    // comes from the binary value alone.
    BOOL WriteBinary(LPCTSTR, const BYTE*, UINT) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CFailingRegistry, CRAZPRegistry)

class TasksStateTest : public ::testing::Test
{
protected:
    // The registry branch goes first, so a record left by an interrupted run cannot be loaded. If
    // an ASSERT fails here, the test body is skipped but TearDown still runs.
    void SetUp() override
    {
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\TasksPane"));
        m_pFrame = CreateTasksHost();
        ASSERT_NE(m_pFrame, (CTasksHost*)NULL);
        m_pPane = CreateDockedPane<CRAZPTasksPane>(m_pFrame);
        ASSERT_NE(m_pPane, (CRAZPTasksPane*)NULL);
        // The pane is created with one page, "Tasks", so these two get the indices 1 and 2 and a
        // test starts with three pages.
        m_pPane->AddPage(_T("Second"));
        m_pPane->AddPage(_T("Third"));
    }
    // Both globals outlive the test, so they are reset here. They are reset before the host is
    // destroyed, so that closing the pane does not meet a deleted workspace or the failing
    // registry.
    void TearDown() override
    {
        UseWorkspace(NULL);
        g_pRegistryRuntimeClass = NULL;
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\TasksPane"));
    }
    // Takes ownership: the workspace held before is deleted and the new one is published in the
    // global. Pass a new object or NULL, never the pointer already held, because that would be
    // deleted and then stored again.
    void UseWorkspace(CRAZPWorkspaceManager* pWorkspace)
    {
        delete m_pWorkspace;
        m_pWorkspace = pWorkspace;
        g_pWorkspaceManager = pWorkspace;
    }
    // Gives the nine metrics nine different values, so two fields swapped in saving or loading
    // show up. SetMetrics(20) sets 20 to 28, in the order in which the record stores them.
    void SetMetrics(int nBase)
    {
        m_pPane->m_nVertMargin = nBase;
        m_pPane->m_nHorzMargin = nBase + 1;
        m_pPane->m_nGroupVertOffset = nBase + 2;
        m_pPane->m_nGroupCaptionHeight = nBase + 3;
        m_pPane->m_nGroupCaptionHorzOffset = nBase + 4;
        m_pPane->m_nGroupCaptionVertOffset = nBase + 5;
        m_pPane->m_nTasksHorzOffset = nBase + 6;
        m_pPane->m_nTasksIconHorzOffset = nBase + 7;
        m_pPane->m_nTasksIconVertOffset = nBase + 8;
    }
    // Lists the fields in the order SetMetrics fills them, so after SetMetrics(30) the result is
    // 30 to 38. Change both together.
    std::vector<int> Metrics() const
    {
        return {m_pPane->m_nVertMargin,           m_pPane->m_nHorzMargin,      m_pPane->m_nGroupVertOffset,
                m_pPane->m_nGroupCaptionHeight,   m_pPane->m_nGroupCaptionHorzOffset,
                m_pPane->m_nGroupCaptionVertOffset, m_pPane->m_nTasksHorzOffset,
                m_pPane->m_nTasksIconHorzOffset,  m_pPane->m_nTasksIconVertOffset};
    }
    // Returns the raw bytes of the "Settings" value. A missing key or value gives an empty vector
    // and no test failure, so callers check the size before they index into it.
    std::vector<BYTE> ReadSettings()
    {
        CString strKey;
        strKey.Format(_T("%sZEVURirurAviru\\RAZPTasksPane-%d"), _T("Software\\OrviskTests\\TasksPane\\"), kPaneID);
        std::vector<BYTE> bytes;
        HKEY hKey = NULL;
        // The key path is the profile as given followed by the pane's key.
        CString strPath;
        strPath.Format(_T("%sRAZPTasksPane-%d"), kProfile, kPaneID);
        if (::RegOpenKeyEx(HKEY_CURRENT_USER, strPath, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return bytes;
        // The value is queried twice: without a buffer to learn its size, then again into a vector
        // of that size.
        DWORD dwSize = 0;
        if (::RegQueryValueEx(hKey, _T("Settings"), NULL, NULL, NULL, &dwSize) == ERROR_SUCCESS)
        {
            bytes.resize(dwSize);
            ::RegQueryValueEx(hKey, _T("Settings"), NULL, NULL, bytes.data(), &dwSize);
        }
        ::RegCloseKey(hKey);
        (void)strKey;
        return bytes;
    }
    // The index must name an existing page, since the result of GetPage is dereferenced unchecked.
    CString PageName(int i) const { return m_pPane->GetPage(i)->m_strName; }

    CTasksHost* m_pFrame = NULL;
    CRAZPTasksPane* m_pPane = NULL;
    // Owned by the fixture and replaced only through UseWorkspace, which keeps it equal to
    // g_pWorkspaceManager.
    CRAZPWorkspaceManager* m_pWorkspace = NULL;
};

// Checks the byte layout of the record from its end. The docking part in front is left out of the
// comparison, so the test does not depend on its length.
TEST_F(TasksStateTest, SettingsRecordHoldsMetricsActivePageNamesAndCaption)
{
    UseWorkspace(new CTestWorkspace(6, 50));
    SetMetrics(20);
    m_pPane->SetActivePage(2);
    m_pPane->SetCaption(_T("Cap"));
    ASSERT_TRUE(m_pPane->SaveState(kProfile, -1, kPaneID));
    const std::vector<BYTE> bytes = ReadSettings();
    ASSERT_FALSE(bytes.empty());
    // Tail: 9 metrics, active page 2, 3 names, the caption.
    std::vector<BYTE> tail;
    // Integers are stored in four bytes, lowest first: 20 becomes 14 00 00 00 in hex.
    auto addInt = [&](int n) {
        for (int i = 0; i < 4; i++)
            tail.push_back((BYTE)(n >> (8 * i)));
    };
    // A string is one length byte and its characters, with no terminating zero: "Cap" becomes 3,
    // 'C', 'a', 'p'. The single length byte holds for strings below 255 characters, which all of
    // these are.
    auto addStr = [&](const char* s) {
        tail.push_back((BYTE)strlen(s));
        tail.insert(tail.end(), s, s + strlen(s));
    };
    for (int i = 0; i < 9; i++)
        addInt(20 + i);
    addInt(2);
    tail.push_back(3);  // the name count, a 16-bit value
    tail.push_back(0);
    addStr("Tasks");
    addStr("Second");
    addStr("Third");
    addStr("Cap");
    // Must stop the test when it fails: the next line steps back from the end by the tail's size,
    // here 36 + 4 + 2 + 6 + 7 + 6 + 4 = 65 bytes, and would otherwise leave the vector.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - tail.size()));
}

TEST_F(TasksStateTest, LoadedWithAWorkspaceOfVersion6_21)
{
    UseWorkspace(new CTestWorkspace(6, 21));
    SetMetrics(30);
    m_pPane->SetActivePage(1);
    m_pPane->GetPage(0)->m_strName = _T("Saved first");
    ASSERT_TRUE(m_pPane->SaveState(kProfile, -1, kPaneID));

    // What the record holds is overwritten before loading, with metrics -1 to 7, page 0 and
    // another name, so a field that the load skips keeps a wrong value and is noticed.
    SetMetrics(-1);
    m_pPane->GoHome();
    m_pPane->GetPage(0)->m_strName = _T("Changed");
    ASSERT_TRUE(m_pPane->LoadState(kProfile, -1, kPaneID));
    EXPECT_EQ(Metrics(), (std::vector<int>{30, 31, 32, 33, 34, 35, 36, 37, 38}));
    EXPECT_EQ(m_pPane->GetActivePage(), 1);
    EXPECT_EQ(PageName(0), CString(_T("Saved first")));

    // Another page count: metrics and page restored, the names kept.
    m_pPane->AddPage(_T("Fourth"));
    // The pane now has four pages while the record still holds three names. The live state is
    // changed again, so that the values of the first load cannot pass for those of the second.
    SetMetrics(-1);
    m_pPane->GoHome();
    m_pPane->GetPage(0)->m_strName = _T("Kept");
    ASSERT_TRUE(m_pPane->LoadState(kProfile, -1, kPaneID));
    // The first metric is enough to tell the two apart: 30 comes from the record, -1 from the call
    // above.
    EXPECT_EQ(Metrics()[0], 30);
    EXPECT_EQ(m_pPane->GetActivePage(), 1);
    EXPECT_EQ(PageName(0), CString(_T("Kept")));
}

TEST_F(TasksStateTest, WithoutAWorkspaceOnlyTheDockingPartIsRead)
{
    // The record is written in full under 6.21 and only the workspace used for loading changes.
    // What is missing afterwards is therefore due to the load, not to the save.
    UseWorkspace(new CTestWorkspace(6, 21));
    SetMetrics(40);
    m_pPane->SetActivePage(2);
    ASSERT_TRUE(m_pPane->SaveState(kProfile, -1, kPaneID));
    UseWorkspace(NULL);
    // Sets 0 to 8, clearly apart from the saved 40 to 48. The load still returns TRUE, because the
    // docking part was read.
    SetMetrics(0);
    m_pPane->GoHome();
    ASSERT_TRUE(m_pPane->LoadState(kProfile, -1, kPaneID));
    EXPECT_EQ(Metrics(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(m_pPane->GetActivePage(), 0);

    // An old workspace version reads no more either.
    UseWorkspace(new CTestWorkspace(6, 20));
    // 6.20 is the version just below 6.21, so this pins the lower side of the threshold.
    ASSERT_TRUE(m_pPane->LoadState(kProfile, -1, kPaneID));
    EXPECT_EQ(Metrics(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(TasksStateTest, MissingOrDamagedSettings)
{
    UseWorkspace(new CTestWorkspace(6, 21));
    // No key: FALSE and nothing changes.
    m_pPane->SetActivePage(1);
    // SetUp emptied the branch and nothing has been saved yet, so the load finds no key at all.
    EXPECT_FALSE(m_pPane->LoadState(kProfile, -1, kPaneID));
    EXPECT_EQ(m_pPane->GetActivePage(), 1);

    // A truncated record is swallowed; the pane keeps working.
    ASSERT_TRUE(m_pPane->SaveState(kProfile, -1, kPaneID));
    std::vector<BYTE> bytes = ReadSettings();
    // The write below drops the last 12 bytes. The size is unsigned, so a shorter record would
    // wrap round to a huge length; the check also keeps some bytes in front of the cut.
    ASSERT_GT(bytes.size(), 20u);
    CString strPath;
    strPath.Format(_T("%sRAZPTasksPane-%d"), kProfile, kPaneID);
    HKEY hKey = NULL;
    ASSERT_EQ(::RegOpenKeyEx(HKEY_CURRENT_USER, strPath, 0, KEY_WRITE, &hKey), ERROR_SUCCESS);
    ::RegSetValueEx(hKey, _T("Settings"), 0, REG_BINARY, bytes.data(), (DWORD)bytes.size() - 12);
    ::RegCloseKey(hKey);
    // The result is deliberately not looked at. What counts is that no exception gets out and that
    // the pane still changes its page afterwards.
    m_pPane->LoadState(kProfile, -1, kPaneID);
    m_pPane->SetActivePage(2);
    EXPECT_EQ(m_pPane->GetActivePage(), 2);
}

// A record cut anywhere in the pane's part, or with a name count beyond its
// bytes, is refused whole: metrics, active page, names and the docking part
// stay as they were.
TEST_F(TasksStateTest, ARefusedRecordLeavesThePaneAsItWas)
{
    UseWorkspace(new CTestWorkspace(6, 50));
    SetMetrics(20);
    m_pPane->SetActivePage(2);
    m_pPane->SetCaption(_T("Saved caption"));
    ASSERT_TRUE(m_pPane->SaveState(kProfile, -1, kPaneID));
    // The intact image. The damaged ones below are copies of it with one thing changed.
    const std::vector<BYTE> good = ReadSettings();
    // The pane's part: 9 metrics, the active page, the name count (16 bits),
    // "Tasks", "Second", "Third", then the caption.
    const size_t nPart = 9 * 4 + 4 + 2 + (1 + 5) + (1 + 6) + (1 + 5) + (1 + 13);
    ASSERT_GT(good.size(), nPart);
    const size_t posPart = good.size() - nPart;
    // 40 bytes are the nine metrics and the active page, so this is the offset of the name count.
    const size_t posNames = posPart + 40;
    // Confirms the computed offset by the low byte of the count of three. If the layout changes,
    // the test stops here instead of damaging the wrong bytes.
    ASSERT_EQ(3, good[posNames]);

    // The live state differs from the saved one in metrics (50 to 58 against 20 to 28), active
    // page (1 against 2) and first name, so a partly applied record is visible in whichever field
    // it reached.
    SetMetrics(50);
    m_pPane->SetActivePage(1);
    m_pPane->GetPage(0)->m_strName = _T("Live");
    // The docking part of the record holds the side the pane had when saved.
    const DWORD dwSavedSide = *(const DWORD*)&good[0];
    // Picks a side that is not the saved one. If both were equal, a docking part applied by
    // mistake would go unnoticed.
    const DWORD dwOtherSide = dwSavedSide == CBRS_ALIGN_RIGHT ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT;
    const DWORD dwStyle = m_pPane->m_dwBarStyle;
    // Replaces the alignment bits alone; the other style bits stay as they are.
    m_pPane->m_dwBarStyle = (dwStyle & ~CBRS_ALIGN_ANY) | dwOtherSide;

    // The text names the damage and is printed with a failed check, as the images share one loop.
    std::vector<std::pair<std::string, std::vector<BYTE>>> images;
    // Cuts at 0, 3, 6 up to 72 bytes into the pane's part, 25 images in all. The first keeps the
    // docking part whole and nothing behind it; the step of 3 also lands inside integers and
    // strings.
    for (size_t cut = posPart; cut < good.size(); cut += 3)
        images.push_back({"cut at " + std::to_string(cut - posPart), std::vector<BYTE>(good.begin(), good.begin() + cut)});
    // With a count of 4 the caption is taken for the fourth name and nothing is left for the
    // caption itself. 0xFFFE is the largest count in the 16-bit form, since 0xFFFF announces a
    // 32-bit one.
    for (WORD wCount : {(WORD)4, (WORD)0xFFFE})
    {
        std::vector<BYTE> v = good;
        memcpy(&v[posNames], &wCount, 2);
        images.push_back({"name count " + std::to_string(wCount), v});
    }
    {
        std::vector<BYTE> v(good.begin(), good.begin() + posNames);
        // The two bytes FF FF say that a 32-bit count follows, which is then stored lowest byte
        // first. These six bytes take the place of the old two.
        const BYTE big[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};   // 32-bit count 0x7FFFFFFF
        v.insert(v.end(), std::begin(big), std::end(big));
        // The + 2 skips the old 16-bit count, so the names and the caption follow the new count
        // unchanged.
        v.insert(v.end(), good.begin() + posNames + 2, good.end());
        images.push_back({"name count 0x7FFFFFFF", v});
    }
    CString strPath;
    strPath.Format(_T("%sRAZPTasksPane-%d"), kProfile, kPaneID);
    // The images are loaded one after another without resetting the pane. A value that leaks from
    // one image therefore also fails the checks of those after it; look at the first failure.
    for (const auto& image : images)
    {
        HKEY hKey = NULL;
        ASSERT_EQ(::RegOpenKeyEx(HKEY_CURRENT_USER, strPath, 0, KEY_WRITE, &hKey), ERROR_SUCCESS);
        ::RegSetValueEx(hKey, _T("Settings"), 0, REG_BINARY, image.second.data(), (DWORD)image.second.size());
        ::RegCloseKey(hKey);
        m_pPane->LoadState(kProfile, -1, kPaneID);
        EXPECT_EQ(Metrics(), (std::vector<int>{50, 51, 52, 53, 54, 55, 56, 57, 58})) << image.first;
        EXPECT_EQ(1, m_pPane->GetActivePage()) << image.first;
        EXPECT_EQ(CString(_T("Live")), PageName(0)) << image.first;
        // Compares the alignment bits only: the side set by hand must survive, which shows that
        // the docking part was held back along with the rest.
        EXPECT_EQ(dwOtherSide, m_pPane->m_dwBarStyle & CBRS_ALIGN_ANY) << image.first;
    }
    // The side was changed in the member alone, without moving the pane, so the real style is put
    // back before the host is taken down.
    m_pPane->m_dwBarStyle = dwStyle;
}

TEST_F(TasksStateTest, AFailedWriteOfSettingsFailsTheSave)
{
    // Set just for this save. The same save with the default class succeeds below, which ties the
    // failure to the write and not to the path or the pane.
    g_pRegistryRuntimeClass = RUNTIME_CLASS(CFailingRegistry);
    EXPECT_FALSE(m_pPane->SaveState(kProfile, -1, kPaneID));
    g_pRegistryRuntimeClass = NULL;
    EXPECT_TRUE(m_pPane->SaveState(kProfile, -1, kPaneID));
}

// ---------------------------------------------------------------------------
// The floating frame
// ---------------------------------------------------------------------------

class TaskPaneMiniFrameTest : public ::testing::Test
{
protected:
    // Makes the host only. The tests create the pane themselves, because one of them needs another
    // style.
    void SetUp() override
    {
        m_pFrame = CreateTasksHost();
        ASSERT_NE(m_pFrame, (CTasksHost*)NULL);
    }
    void TearDown() override
    {
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
    }
    // The frame active, its buttons laid out, the mouse on a caption button.
    void HoverCaptionButton(CRAZPMiniFrameWnd* pMiniFrame, UINT nHit)
    {
        // The order matters: the paint lays the buttons out, so their rectangles are read after
        // it, and the window rectangle is read once activation has been worked off.
        pMiniFrame->SendMessage(WM_NCPAINT);
        orvisk_test::Activate(pMiniFrame->GetSafeHwnd());
        PumpMessages(30);
        CRect rectWnd;
        pMiniFrame->GetWindowRect(rectWnd);
        // The rectangle counts from the window's corner, so it is shifted by that corner: a button
        // at (10, 5) in a window at (420, 200) lies at (430, 205) on the screen. The button must
        // exist, as the result is not checked.
        CRect rectButton = pMiniFrame->FindCaptionButton(nHit)->GetRect();
        rectButton.OffsetRect(rectWnd.TopLeft());
        MoveCursor(rectButton.CenterPoint());
        // The second point is one pixel further, so it counts as a movement and not as the same
        // position again.
        MoveCursor(rectButton.CenterPoint() + CPoint(1, 0));
    }
    // A missing button and a hidden one both give FALSE. Where the difference matters, assert
    // first that the button exists.
    BOOL ButtonShown(CRAZPMiniFrameWnd* pMiniFrame, UINT nHit)
    {
        CRAZPCaptionButton* pBtn = pMiniFrame->FindCaptionButton(nHit);
        return pBtn != NULL && !pBtn->m_bHidden;
    }
    CTasksHost* m_pFrame = NULL;
};

TEST_F(TaskPaneMiniFrameTest, AFloatedPaneGetsTheTaskPaneFrame)
{
    CRAZPTasksPane* pPane = CreateDockedPane<CRAZPTasksPane>(m_pFrame);
    ASSERT_NE(pPane, (CRAZPTasksPane*)NULL);
    // The pane has to be floated before its mini frame can be asked for; the frame found
    // afterwards is the one the whole test works on.
    ASSERT_TRUE(pPane->FloatControlBar(CRect(420, 200, 640, 460), RAZP_DM_DBL_CLICK, TRUE));
    PumpMessages(40);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    ASSERT_TRUE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CRAZPTaskPaneMiniFrameWnd)));
    CRect rectBorder;
    pMiniFrame->CalcBorderSize(rectBorder);
    EXPECT_EQ(rectBorder, CRect(3, 3, 3, 3));

    // One page: no navigation buttons.
    pMiniFrame->SendMessage(WM_NCPAINT);
    for (UINT nHit : {RAZP_HT_BACK, RAZP_HT_FORWARD, RAZP_HT_CUSTOMIZE})
    {
        ASSERT_NE(pMiniFrame->FindCaptionButton(nHit), (CRAZPCaptionButton*)NULL) << nHit;
        EXPECT_FALSE(ButtonShown(pMiniFrame, nHit)) << nHit;
    }
    // A second page shows them at the next non-client paint.
    pPane->AddPage(_T("Second"));
    pMiniFrame->SendMessage(WM_NCPAINT);
    for (UINT nHit : {RAZP_HT_BACK, RAZP_HT_FORWARD, RAZP_HT_CUSTOMIZE})
        EXPECT_TRUE(ButtonShown(pMiniFrame, nHit)) << nHit;
    // Adding a page does not visit it. The history still has its single entry, so the back button
    // is visible but disabled.
    EXPECT_FALSE(pMiniFrame->FindCaptionButton(RAZP_HT_BACK)->m_bEnabled);
    // Back comes first at the left of the caption, then forward; the pages
    // menu sits at the right.
    const CRect rectBackBtn = pMiniFrame->FindCaptionButton(RAZP_HT_BACK)->GetRect();
    const CRect rectForwardBtn = pMiniFrame->FindCaptionButton(RAZP_HT_FORWARD)->GetRect();
    // For whole numbers this means right <= left: the two buttons may touch but not overlap.
    EXPECT_LT(rectBackBtn.right, rectForwardBtn.left + 1);
    EXPECT_GT(pMiniFrame->FindCaptionButton(RAZP_HT_CUSTOMIZE)->GetRect().left, rectForwardBtn.right);

    // Back and forward drive the pane's history.
    pPane->SetActivePage(1);
    // Enabling is refreshed in the same way as visibility, by the non-client paint; without this
    // message the button would still show its old state.
    pMiniFrame->SendMessage(WM_NCPAINT);
    EXPECT_TRUE(pMiniFrame->FindCaptionButton(RAZP_HT_BACK)->m_bEnabled);
    // Calls the handler directly, without the mouse. The history is page 0, page 1, so the index
    // goes 1, 0, 1 and is back at 1 for the real click below.
    pMiniFrame->OnMenuCaptionButton(RAZP_HT_BACK);
    EXPECT_EQ(pPane->GetCurrentHistoryIndex(), 0);
    pMiniFrame->OnMenuCaptionButton(RAZP_HT_FORWARD);
    EXPECT_EQ(pPane->GetCurrentHistoryIndex(), 1);

    // A real click on the back button.
    HoverCaptionButton(pMiniFrame, RAZP_HT_BACK);
    // Clicks wherever the cursor is, so the hover before it chooses the button.
    orvisk_test::ClickHere();
    PumpMessages(60);
    EXPECT_EQ(pPane->GetCurrentHistoryIndex(), 0);

    const std::string path = orvisk_test::SaveWindowPng(pMiniFrame->GetSafeHwnd(), "tasks_pane_floating");
    EXPECT_FALSE(path.empty());

    // Tooltip texts of the three buttons.
    int nTool = 1;
    // The tools are numbered from 1 in the order of the button list. GetNext moves the position on
    // and the loop header the number, so both must advance together.
    for (POSITION pos = pMiniFrame->GetCaptionButtonList().GetHeadPosition(); pos != NULL; nTool++)
    {
        CRAZPCaptionButton* pBtn = (CRAZPCaptionButton*)pMiniFrame->GetCaptionButtonList().GetNext(pos);
        if (pMiniFrame->m_pToolTip == NULL)
            break;
        // The text request is sent by hand in its ANSI form, which saves waiting for a tooltip to
        // appear. The frame answers by setting lpszText.
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = pMiniFrame->m_pToolTip->GetSafeHwnd();
        info.hdr.idFrom = (UINT_PTR)nTool;
        info.hdr.code = TTN_NEEDTEXTA;
        pMiniFrame->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
        // Buttons with another hit code give NULL here, and their text is not compared.
        const char* expected = pBtn->GetHit() == RAZP_HT_BACK      ? "Back"
                               : pBtn->GetHit() == RAZP_HT_FORWARD ? "Forward"
                               : pBtn->GetHit() == RAZP_HT_CUSTOMIZE ? "Other Tasks Pane"
                                                                     : NULL;
        if (expected != NULL)
        {
            ASSERT_NE(info.lpszText, (LPSTR)NULL);
            EXPECT_STREQ(info.lpszText, expected);
        }
    }

    // Navigation toolbar mode keeps them hidden.
    pPane->EnableNavigationToolbar(TRUE);
    pMiniFrame->SendMessage(WM_NCPAINT);
    for (UINT nHit : {RAZP_HT_BACK, RAZP_HT_FORWARD, RAZP_HT_CUSTOMIZE})
        EXPECT_FALSE(ButtonShown(pMiniFrame, nHit)) << nHit;
    // Parks the cursor away from the floating frame, so that no hover carries over into the next
    // test.
    MoveCursor(CPoint(5, 5));
}

// Each press of a double click on the back button goes one page back; the
// frame stays floating.
TEST_F(TaskPaneMiniFrameTest, ADoubleClickOnTheBackButtonGoesTwoPagesBack)
{
    CRAZPTasksPane* pPane = CreateDockedPane<CRAZPTasksPane>(m_pFrame);
    ASSERT_NE(pPane, (CRAZPTasksPane*)NULL);
    pPane->AddPage(_T("Second"));
    pPane->AddPage(_T("Third"));
    // Visits both added pages in turn, which makes the history 0, 1, 2 with the index at 2:
    // exactly enough for two steps back.
    pPane->SetActivePage(1);
    pPane->SetActivePage(2);
    ASSERT_EQ(pPane->GetCurrentHistoryIndex(), 2);
    ASSERT_TRUE(pPane->FloatControlBar(CRect(420, 200, 640, 460), RAZP_DM_DBL_CLICK, TRUE));
    PumpMessages(40);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    HoverCaptionButton(pMiniFrame, RAZP_HT_BACK);
    orvisk_test::ClickHere(2);
    PumpInput(30);
    // One press would leave the index at 1; 0 shows that both were taken as clicks.
    EXPECT_EQ(pPane->GetCurrentHistoryIndex(), 0);
    // A double click taken for one on the caption could move the pane out of this frame, so the
    // frame must still be the same object.
    EXPECT_EQ(pPane->GetParentMiniFrame(TRUE), pMiniFrame);
    MoveCursor(CPoint(5, 5));
}

TEST_F(TaskPaneMiniFrameTest, NoHotTrackingWhileThePagesMenuIsOpen)
{
    CRAZPTasksPane* pPane = CreateDockedPane<CRAZPTasksPane>(m_pFrame);
    ASSERT_NE(pPane, (CRAZPTasksPane*)NULL);
    pPane->AddPage(_T("Second"));
    ASSERT_TRUE(pPane->FloatControlBar(CRect(420, 200, 640, 460), RAZP_DM_DBL_CLICK, TRUE));
    PumpMessages(40);
    // The cast is unchecked and relies on a pane without special style floating in this class, as
    // the first test of this fixture asserts.
    CRAZPTaskPaneMiniFrameWnd* pMiniFrame = (CRAZPTaskPaneMiniFrameWnd*)pPane->GetParentMiniFrame(TRUE);
    pMiniFrame->SendMessage(WM_NCPAINT);
    CRect rectWnd;
    pMiniFrame->GetWindowRect(rectWnd);
    CRect rectMenu = pMiniFrame->FindCaptionButton(RAZP_HT_CUSTOMIZE)->GetRect();
    rectMenu.OffsetRect(rectWnd.TopLeft());
    // Setting the flag stands in for an open menu, so no modal menu loop has to run in the test.
    pMiniFrame->m_bMenuBtnPressed = TRUE;
    pMiniFrame->OnTrackCaptionButtons(rectMenu.CenterPoint());
    EXPECT_FALSE(pMiniFrame->FindCaptionButton(RAZP_HT_CUSTOMIZE)->m_bFocused);
    pMiniFrame->m_bMenuBtnPressed = FALSE;
    // The same point with the flag cleared. That the button lights up now proves the earlier
    // result came from the flag and not from a point beside the button.
    pMiniFrame->OnTrackCaptionButtons(rectMenu.CenterPoint());
    EXPECT_TRUE(pMiniFrame->FindCaptionButton(RAZP_HT_CUSTOMIZE)->m_bFocused);
    // The call before started tracking; it is ended here so that it does not run on while the
    // frame is destroyed.
    pMiniFrame->StopCaptionButtonsTracking();
}

TEST_F(TaskPaneMiniFrameTest, StyleBit0x40FloatsInTheMultiPaneFrame)
{
    // The last argument carries the style bit. Everything else about floating is as in the tests
    // above, where the frame is the task-pane one.
    CRAZPTasksPane* pPane = CreateDockedPane<CRAZPTasksPane>(m_pFrame, CSize(220, 400), kPaneID, _T("Tasks"), 0x40);
    ASSERT_NE(pPane, (CRAZPTasksPane*)NULL);
    ASSERT_TRUE(pPane->FloatControlBar(CRect(420, 200, 640, 460), RAZP_DM_DBL_CLICK, TRUE));
    PumpMessages(40);
    CRAZPMiniFrameWnd* pMiniFrame = pPane->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    EXPECT_FALSE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CRAZPTaskPaneMiniFrameWnd)));
    EXPECT_TRUE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CRAZPMultiMiniFrameWnd)));
    // Not a task-pane frame: the navigation toolbar is required.
    pPane->AddPage(_T("Second"));
    EXPECT_TRUE(pPane->IsNavigationToolBarRequired());
}

}  // namespace
