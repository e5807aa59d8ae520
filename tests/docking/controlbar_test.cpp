// Base and control bar: orientation, sizes, borders, stretching, the dialog
// host, help hit test, registry records and the archive record.
#include <gtest/gtest.h>
#include <afxpriv.h>
#include "RAZPGlobalData.h"
#include "RAZPGlobalUtils.h"
#include "RAZPRegistry.h"
#include "dock_test_host.h"

namespace ORVISK_TEST_FILE {

using namespace dock_test;

// Ends in a backslash because the record names are appended to it directly. SetUp and TearDown
// delete the same key by a path of their own, which has to be kept in step.
const char kProfile[] = "Software\\Orvisk Docking Tests\\";

// Gives each test a host frame with a dock bar at the top and an empty registry key. The key is
// deleted before the test as well as after it, so records left by an aborted run cannot be read as
// results.
class ControlBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Orvisk Docking Tests");
        m_pFrame = CreateHost();
        ASSERT_NE(m_pFrame, (CHostFrame*)NULL);
        m_pTop = DockBar(m_pFrame, CBRS_ALIGN_TOP);
    }
    void TearDown() override
    {
        // The flag is shared by the whole process. A test that stops at a failed ASSERT may leave
        // it set, so it is cleared before the host goes down.
        CRAZPDockManager::s_bLayoutRestoring = FALSE;
        DestroyHost(m_pFrame);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Orvisk Docking Tests");
    }
    // Creates a bar on the host and docks it. A failed docking is reported but the bar is returned
    // all the same.
    CTestBar* Docked(UINT nID, CSize size, UINT nDockBarID = AFX_IDW_DOCKBAR_TOP)
    {
        CTestBar* pBar = CreateBar(m_pFrame, nID, size, RGB(200, 60, 60));
        EXPECT_TRUE(m_pFrame->DockControlBar(pBar, nDockBarID));
        return pBar;
    }
    // A failure to open for whatever reason counts as "does not exist".
    static bool KeyExists(const CString& strKey)
    {
        HKEY hKey = NULL;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(hKey);
        return true;
    }
    // Returns void because ASSERT_TRUE needs that. A failed ASSERT leaves this helper but not the
    // calling test.
    static void WriteDword(const CString& strKey, LPCTSTR lpszValue, DWORD dw)
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(pReg->CreateKey(strKey));
        ASSERT_TRUE(pReg->WriteDword(lpszValue, dw));
    }
    static void WriteRect(const CString& strKey, LPCTSTR lpszValue, const CRect& rect)
    {
        CRAZPRegistryHolder holder;
        CRAZPRegistry* pReg = holder.Create(FALSE, FALSE);
        ASSERT_TRUE(pReg->CreateKey(strKey));
        ASSERT_TRUE(pReg->WriteRect(lpszValue, rect));
    }

    CHostFrame* m_pFrame = NULL;
    CRAZPDockBar* m_pTop = NULL;
};

TEST(BaseBar, OrientationAlignmentAndFixedSize)
{
    CRAZPBaseControlBar bar;
    const struct
    {
        // These are the MFC alignment bits: 0x2000 top, 0x8000 bottom, 0x1000 left, 0x4000 right.
        // A bar without a side counts as vertical.
        DWORD dwStyle;
        BOOL bHorz;
    } cases[] = {{0x2000, TRUE}, {0x8000, TRUE}, {0x1000, FALSE}, {0x4000, FALSE}, {0, FALSE}};
    for (const auto& c : cases)
    {
        bar.SetBarStyle(c.dwStyle);
        // Both sides are reduced to true or false, as a BOOL may hold a nonzero value other than
        // TRUE.
        EXPECT_EQ(bar.IsHorizontal() != FALSE, c.bHorz != FALSE) << std::hex << c.dwStyle;
    }
    bar.SetBarStyle(0x2F10);
    bar.SetCurrentAlignment(0x1000);
    // Just the side bits are exchanged: 0x2F10 without 0xF000 is 0x0F10, and adding 0x1000 for
    // left gives 0x1F10. The borders and other flags survive.
    EXPECT_EQ(bar.GetBarStyle(), 0x1F10u);
    EXPECT_EQ(bar.GetCurrentAlignment(), 0x1000u);
    // A stretched bar asks for 0x7FFF, that is 32767, along its length and 0 across it. Without
    // stretching both are 0.
    EXPECT_EQ(bar.CalcFixedSize(TRUE, TRUE), CSize(0x7FFF, 0));
    EXPECT_EQ(bar.CalcFixedSize(TRUE, FALSE), CSize(0, 0x7FFF));
    EXPECT_EQ(bar.CalcFixedSize(FALSE, TRUE), CSize(0, 0));
    EXPECT_EQ(bar.CalcFixedSize(FALSE, FALSE), CSize(0, 0));
    EXPECT_EQ(bar.GetDockingMode(), (DWORD)RAZP_DOCK_MODE_STANDARD);
}

TEST(BaseBar, ArchiveRecordReplacesTheAlignmentWithASingleStoredSide)
{
    struct Case
    {
        int nStored;
        DWORD dwBefore;
        DWORD dwAfter;
    };
    // One stored side replaces the old one and keeps the lower bits: 0x4000 over 0x2F00 gives
    // 0x4F00. Two sides at once (0x3000), no side, or -1 leave the style as it was.
    const Case cases[] = {{0x4000, 0x2F00, 0x4F00}, {0x1000, 0x8000, 0x1000},
                          {0x3000, 0x2F00, 0x2F00}, {0, 0x8100, 0x8100}, {-1, 0x2000, 0x2000}};
    for (const Case& c : cases)
    {
        CMemFile file;
        {
            // The inner block ends the storing archive, which flushes its buffer to the file;
            // rewinding and reading before that could find no data.
            CArchive ar(&file, CArchive::store);
            // The record is two ints, the side and then the visible state, and has to be read in
            // that order.
            ar << c.nStored << (int)1;
        }
        file.SeekToBegin();
        CRAZPBaseControlBar bar;
        bar.SetBarStyle(c.dwBefore);
        CArchive ar(&file, CArchive::load);
        bar.Serialize(ar);
        EXPECT_EQ(bar.GetBarStyle(), c.dwAfter) << std::hex << c.nStored;
        EXPECT_TRUE(bar.GetRecentVisibleState());
    }
}

TEST(BaseBar, AdjustRectForBordersOfADockedBarWithAGripper)
{
    CRAZPControlBar bar;
    bar.SetBarStyle(CBRS_GRIPPER | CBRS_BORDER_ANY | CBRS_ALIGN_TOP);
    CRect rect(0, 0, 100, 30);
    bar.AdjustRectForBorders(rect, TRUE);
    // The parts add up: 6 at the ends and 2 at the sides, 1 more for each border, and 7 for the
    // gripper at the leading end. So left is 6 + 1 + 7 = 14, right 100 - 7 = 93, top 3 and bottom
    // 30 - 3 = 27.
    EXPECT_EQ(rect, CRect(14, 3, 93, 27));
    CRect rectVert(0, 0, 30, 100);
    // The BOOL decides the direction, not the style, which still says top. The same amounts now
    // apply with the axes swapped, and the gripper room moves to the top.
    bar.AdjustRectForBorders(rectVert, FALSE);
    EXPECT_EQ(rectVert, CRect(3, 14, 27, 93));
    // A floating gripper takes no room.
    bar.SetBarStyle(CBRS_GRIPPER | CBRS_FLOATING);
    CRect rectFloat(0, 0, 100, 30);
    bar.AdjustRectForBorders(rectFloat, TRUE);
    // With neither borders nor gripper room, the plain 6 and 2 remain.
    EXPECT_EQ(rectFloat, CRect(6, 2, 94, 28));
}

TEST_F(ControlBarTest, StretchBarIsLimitedByFullSizeAndMinimum)
{
    CTestBar* pBar = Docked(101, CSize(100, 26));
    pBar->SetFullSizeRect(120, 26);
    // StretchBar returns the change it really made, not the one asked for. From 100 with a full
    // width of 120, a request for 30 gives 20, and a further 5 gives 0.
    EXPECT_EQ(pBar->StretchBar(30), 20);
    EXPECT_EQ(WindowRect(pBar).Width(), 120);
    EXPECT_EQ(pBar->StretchBar(5), 0);
    EXPECT_EQ(WindowRect(pBar).Width(), 120);
    pBar->m_sizeMin = CSize(90, 20);
    // The minimum limits shrinking likewise: from 120 down to 90 is -30, although -50 was asked
    // for.
    EXPECT_EQ(pBar->StretchBar(-50), -30);
    EXPECT_EQ(WindowRect(pBar).Width(), 90);
}

TEST_F(ControlBarTest, FloatingBarIsNotDockedAndVisibleStateFollowsALayoutBeingRestored)
{
    CTestBar* pBar = Docked(101, CSize(100, 26));
    EXPECT_TRUE(pBar->IsDocked());
    EXPECT_FALSE(pBar->IsFloating());
    ASSERT_TRUE(pBar->FloatControlBar(CRect(300, 300, 400, 326), RAZP_DM_UNKNOWN));
    EXPECT_FALSE(pBar->IsDocked());
    EXPECT_TRUE(pBar->IsFloating());
    ASSERT_NE(pBar->GetParentMiniFrame(), (CRAZPMiniFrameWnd*)NULL);
    // A floating bar still reports an alignment, so the side alone does not tell whether it is
    // docked; CBRS_FLOATING in the style does.
    EXPECT_EQ(pBar->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_TOP);
    EXPECT_TRUE(pBar->GetBarStyle() & CBRS_FLOATING);

    pBar->ShowWindow(SW_HIDE);
    // The window is hidden while the remembered state says visible, so the two answers of
    // IsVisible can be told apart: normally the window counts, during a restore the remembered
    // state does.
    pBar->m_bRecentVisibleState = TRUE;
    EXPECT_FALSE(pBar->IsVisible());
    CRAZPDockManager::s_bLayoutRestoring = TRUE;
    EXPECT_TRUE(pBar->IsVisible());
    CRAZPDockManager::s_bLayoutRestoring = FALSE;
}

TEST_F(ControlBarTest, MoveWindowRectToTheSameRectangleReturnsItsHandle)
{
    CTestBar* pBar = Docked(101, CSize(100, 26));
    CRect rect = WindowRect(pBar);
    // MoveWindowRect takes coordinates of the parent, the dock bar, while WindowRect gives screen
    // coordinates.
    m_pTop->ScreenToClient(rect);
    HDWP hdwp = ::BeginDeferWindowPos(1);
    // With nothing to move, the handle must come back unchanged, or the caller would lose its
    // batch of deferred moves.
    EXPECT_EQ(pBar->MoveWindowRect(rect, TRUE, hdwp), hdwp);
    ::EndDeferWindowPos(hdwp);
    rect.OffsetRect(5, 0);
    // Without a batch the bar is moved at once, and there is no handle to return.
    EXPECT_EQ(pBar->MoveWindowRect(rect, TRUE, NULL), (HDWP)NULL);
    CRect rectAfter = WindowRect(pBar);
    m_pTop->ScreenToClient(rectAfter);
    EXPECT_EQ(rectAfter, rect);
}

TEST_F(ControlBarTest, HelpHitTestAnswersTheControlIDOrZero)
{
    CTestBar* pNoID = Docked(0, CSize(100, 26));
    EXPECT_EQ(pNoID->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(5, 5)), 0);
    CTestBar* pBar = Docked(0x1A, CSize(100, 26));
    // The answer is the control ID on top of MFC's help base for controls: 0x50000 + 0x1A =
    // 0x5001A. A bar with ID 0 answers 0, not the bare base.
    EXPECT_EQ(pBar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(5, 5)), 0x5001A);
}

TEST_F(ControlBarTest, BarInADialogHasNoDockSiteAndForwardsNothing)
{
    CDialog* pDlg = new CDialog;
    // Calls the CWnd version directly, so the dialog object gets a plain window and needs no
    // dialog template.
    ASSERT_TRUE(pDlg->CWnd::CreateEx(0, AfxRegisterWndClass(0), _T("dialog host"), WS_POPUP,
                                     CRect(50, 50, 300, 200), NULL, 0));
    // Cleared first, so that the TRUE checked below must come from creating the bar in a dialog.
    g_razpGlobalUtils.m_bDialogHost = FALSE;
    CTestBar* pBar = new CTestBar(CSize(100, 26), RGB(1, 2, 3));
    ASSERT_TRUE(pBar->Create(NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 26), pDlg, 7));
    EXPECT_TRUE(pBar->m_bDialogHost);
    EXPECT_EQ(pBar->GetDockSite(), (CFrameWnd*)NULL);
    EXPECT_TRUE(g_razpGlobalUtils.m_bDialogHost);
    DWORD dwAlignment = 0;
    BOOL bOuter = FALSE;
    // Without a dock site these calls have nowhere to go. Hit test and insertion answer TRUE, the
    // search for a bar answers NULL, and the void ones must simply return.
    EXPECT_TRUE(pBar->HitTestSite(CPoint(0, 0), dwAlignment, bOuter));
    EXPECT_TRUE(pBar->InsertControlBarToSite(pBar, NULL, TRUE));
    EXPECT_EQ(pBar->DockSiteBarFromPoint(CPoint(0, 0), 5, FALSE, NULL), (CRAZPBaseControlBar*)NULL);
    pBar->AddControlBarToSite(pBar);
    pBar->RemoveControlBarFromSite(pBar);
    pBar->RecalcDockSiteLayout(NULL);
    pBar->DockToDockSite(TRUE);
    // Hiding still works, because the bar can do that to its own window without a frame.
    pBar->ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(pBar->IsWindowVisible());
    pDlg->DestroyWindow();
    delete pDlg;
    // The flag is global, so it is cleared again for the tests that follow.
    g_razpGlobalUtils.m_bDialogHost = FALSE;
}

TEST_F(ControlBarTest, RegistryRecordsRoundTripUnderTheirKeyNames)
{
    CTestBar* pBar = Docked(0x1A, CSize(100, 26));
    // Needed to fill the second row, so that the third bar's row index is 2, counted from 0, and
    // not a value a default could match.
    Docked(0x1B, CSize(100, 26));
    CTestBar* pThird = Docked(0x1C, CSize(100, 26));
    pThird->m_nMRUWidth = 321;
    pThird->m_nPinState = 1;
    pThird->GetRecentDockInfo().m_rectLastFloating = CRect(11, 22, 133, 144);
    ASSERT_TRUE(pThird->SaveState(kProfile, 5, 0x1A));
    // The key name joins the index and the ID, the ID in hexadecimal: 5 and 0x1A give "51a". With
    // -1 for both, the bar's own ID is used in decimal, so 0x1A becomes "26".
    EXPECT_TRUE(KeyExists(CString(kProfile) + "RAZPBaseControlBar-51a"));
    EXPECT_TRUE(KeyExists(CString(kProfile) + "RAZPControlBar-51a"));
    ASSERT_TRUE(pBar->SaveState(kProfile, -1, (UINT)-1));
    EXPECT_TRUE(KeyExists(CString(kProfile) + "RAZPControlBar-26"));
    EXPECT_TRUE(KeyExists(CString(kProfile) + "RAZPBaseControlBar-26"));

    // A bare bar on the stack, so it must not delete itself. The values read below differ from
    // what it was built with and can come from the registry alone.
    CTestBar fresh(CSize(10, 10), 0);
    fresh.m_bAutoDelete = false;
    ASSERT_TRUE(fresh.LoadState(kProfile, 5, 0x1A));
    // The bar's own ID is in the record: 0x1C is restored, not the 0x1A that was used to name the
    // key.
    EXPECT_EQ(fresh.m_nID, 0x1Cu);
    EXPECT_EQ(fresh.GetRecentDockInfo().m_rectLastFloating, CRect(11, 22, 133, 144));
    CRect rectDocked = WindowRect(pThird);
    // The docked rectangle is stored relative to the dock bar, the floating one in screen
    // coordinates.
    m_pTop->ScreenToClient(rectDocked);
    EXPECT_EQ(fresh.GetRecentDockInfo().m_rectLastDocked, rectDocked);
    EXPECT_EQ(fresh.m_rectLoadedDocked, rectDocked);
    EXPECT_EQ(fresh.GetRecentDockInfo().m_dwLastAlignment, (DWORD)CBRS_ALIGN_TOP);
    EXPECT_EQ(fresh.GetRecentDockInfo().m_nLastRowIndex, 2);
    EXPECT_FALSE(fresh.m_bRecentFloatingState);
    EXPECT_EQ(fresh.m_nMRUWidth, 321);
    EXPECT_EQ(fresh.m_nPinState, 1);
    EXPECT_TRUE(fresh.WasStateLoaded());
    EXPECT_TRUE(fresh.GetRecentVisibleState());
}

TEST_F(ControlBarTest, FloatingBarSavesItsMiniFrameRectangle)
{
    CTestBar* pBar = Docked(0x30, CSize(100, 26));
    ASSERT_TRUE(pBar->FloatControlBar(CRect(300, 300, 400, 326), RAZP_DM_UNKNOWN));
    // The mini frame's outer rectangle is what gets saved, so it is read from the window and not
    // taken from the rectangle asked for above.
    const CRect rectFrame = WindowRect(pBar->GetParentMiniFrame());
    ASSERT_TRUE(pBar->SaveState(kProfile, -1, (UINT)-1));
    CTestBar fresh(CSize(10, 10), 0);
    fresh.m_bAutoDelete = false;
    // Saving with -1 used the bar's own ID; loading passes that ID as the index, and both lead to
    // the key ending in 48.
    ASSERT_TRUE(fresh.LoadState(kProfile, 0x30, (UINT)-1));
    EXPECT_EQ(fresh.GetRecentDockInfo().m_rectLastFloating, rectFrame);
    EXPECT_TRUE(fresh.m_bRecentFloatingState);
}

TEST_F(ControlBarTest, MissingKeyLoadsNothing)
{
    CTestBar bar(CSize(10, 10), 0);
    bar.m_bAutoDelete = false;
    // An arbitrary mark: if it is still 77 after the failed load, the members were not
    // overwritten.
    bar.m_nMRUWidth = 77;
    EXPECT_FALSE(bar.LoadState(kProfile, 9, 9));
    EXPECT_EQ(bar.m_nMRUWidth, 77);
    EXPECT_FALSE(bar.WasStateLoaded());
    EXPECT_EQ(bar.GetRecentDockInfo().m_rectLastFloating, CRect(10, 10, 110, 110));
}

TEST_F(ControlBarTest, CorruptedRegistryValuesAreReadAsSafeDefaults)
{
    // The key that LoadState builds from index 0x40 alone: 64 in decimal.
    const CString strKey = CString(kProfile) + "RAZPControlBar-64";
    // A negative row is read as 0, two sides at once as left, and a rectangle with its edges
    // crossed as empty. The second rectangle is crossed in the horizontal direction alone.
    WriteDword(strKey, _T("RecentRowIndex"), (DWORD)-5);
    WriteDword(strKey, _T("RecentFrameAlignment"), 0x3000);
    WriteRect(strKey, _T("RectRecentFloat"), CRect(300, 300, 100, 100));
    WriteRect(strKey, _T("RectRecentDocked"), CRect(50, 0, 10, 20));
    CTestBar bar(CSize(10, 10), 0);
    bar.m_bAutoDelete = false;
    bar.LoadState(kProfile, 0x40, (UINT)-1);  // no base record: FALSE after reading
    EXPECT_EQ(bar.GetRecentDockInfo().m_nLastRowIndex, 0);
    EXPECT_EQ(bar.GetRecentDockInfo().m_dwLastAlignment, (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_TRUE(bar.GetRecentDockInfo().m_rectLastFloating.IsRectEmpty());
    EXPECT_TRUE(bar.GetRecentDockInfo().m_rectLastDocked.IsRectEmpty());

    // A proper single side is taken as stored, which shows that left above was the answer to a bad
    // value.
    WriteDword(strKey, _T("RecentFrameAlignment"), 0x8000);
    bar.LoadState(kProfile, 0x40, (UINT)-1);  // no base record: FALSE after reading
    EXPECT_EQ(bar.GetRecentDockInfo().m_dwLastAlignment, (DWORD)CBRS_ALIGN_BOTTOM);
}

TEST_F(ControlBarTest, HugeRecentRowIndexWhileALayoutIsRestoredAddsOneRow)
{
    Docked(101, CSize(100, 26));
    CTestBar* pBar = CreateBar(m_pFrame, 102, CSize(100, 26), RGB(1, 2, 3));
    // Far beyond the one row that exists. The dock bar must add one row at the end and not fill up
    // to the index.
    pBar->GetRecentDockInfo().m_nLastRowIndex = 1000000;
    // Set for just the docking call, since the remembered row is to be followed during a restore.
    CRAZPDockManager::s_bLayoutRestoring = TRUE;
    EXPECT_TRUE(m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP));
    CRAZPDockManager::s_bLayoutRestoring = FALSE;
    EXPECT_EQ(m_pTop->GetRows().GetCount(), 2);
    EXPECT_EQ(pBar->GetDockBarRow(), m_pTop->GetRows().GetTail());

    CTestBar* pNeg = CreateBar(m_pFrame, 103, CSize(60, 26), RGB(1, 2, 3));
    pNeg->GetRecentDockInfo().m_nLastRowIndex = -3;
    CRAZPDockManager::s_bLayoutRestoring = TRUE;
    EXPECT_TRUE(m_pFrame->DockControlBar(pNeg, AFX_IDW_DOCKBAR_TOP));
    CRAZPDockManager::s_bLayoutRestoring = FALSE;
    // A negative index ends in the first row, and the count stays 2 because that row is shared and
    // no new one is made.
    EXPECT_EQ(m_pTop->GetRows().GetCount(), 2);
    EXPECT_EQ(pNeg->GetDockBarRow(), m_pTop->GetRows().GetHead());
}

TEST_F(ControlBarTest, SaveStateReportsAKeyThatCannotBeCreated)
{
    CTestBar* pBar = Docked(101, CSize(100, 26));
    // A key name component longer than the registry allows.
    CString strProfile = CString(kProfile) + CString('k', 300) + "\\";
    EXPECT_FALSE(pBar->SaveState(strProfile, -1, (UINT)-1));
    // The base class is called by name, because the override could fail on its own key and hide
    // what the base reports.
    EXPECT_FALSE(pBar->CRAZPBaseControlBar::SaveState(strProfile, -1, (UINT)-1));
    // The same bar saves under the normal key, so the failures above were due to the name.
    EXPECT_TRUE(pBar->SaveState(kProfile, -1, (UINT)-1));
}

TEST_F(ControlBarTest, TabMovesTheFocusBetweenTheBarsControlsThroughPreTranslation)
{
    CTestBar* pBar = Docked(101, CSize(240, 40));
    ASSERT_NE(pBar, (CTestBar*)NULL);
    CEdit editFirst, editSecond;
    // WS_TABSTOP is what makes Tab stop at the control; both edits need it.
    ASSERT_TRUE(editFirst.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 8, 100, 30), pBar, 1));
    ASSERT_TRUE(editSecond.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(120, 8, 210, 30), pBar, 2));
    editFirst.SetFocus();
    // Keys go to the window with the focus, so without it the rest of the test would mean nothing.
    ASSERT_EQ(::GetFocus(), editFirst.GetSafeHwnd());
    // The framework's loop: the windows from the focus up to the frame
    // pre-translate each message.
    const HWND hwndFrame = m_pFrame->GetSafeHwnd();
    auto pump = [hwndFrame] {
        // A message that pre-translation has handled must not be dispatched as well, hence the
        // true or false answer for each one.
        orvisk_test::DispatchPending([hwndFrame](MSG* pMsg) { return CWnd::WalkPreTranslateTree(hwndFrame, pMsg) != FALSE; });
    };
    orvisk_test::PressKey(VK_TAB);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return ::GetFocus() == editSecond.GetSafeHwnd(); }, 5000, pump));
    // Shift+Tab goes the other way, back to the first edit.
    orvisk_test::PressKey(VK_TAB, VK_SHIFT);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return ::GetFocus() == editFirst.GetSafeHwnd(); }, 5000, pump));
    // Keys and mouse only: other messages are left to the caller.
    MSG msg = {editFirst.GetSafeHwnd(), WM_TIMER, 1, 0, 0, {0, 0}};
    EXPECT_FALSE(pBar->PreTranslateInput(&msg));
}

// A host frame that counts the size changes it receives.
class CSizeCountingHost : public CHostFrame
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Without SWP_NOSIZE the change includes the size, so pure moves and z-order changes are
        // not counted.
        if (message == WM_WINDOWPOSCHANGED && (((WINDOWPOS*)lParam)->flags & SWP_NOSIZE) == 0)
            m_nSizeChanges++;
        return CHostFrame::WindowProc(message, wParam, lParam);
    }
    int m_nSizeChanges = 0;
};

// The global window-region flag of the drawing data: while it is set a
// forced layout of the frame runs unasked, and a floated bar loses its
// window region.
class WindowRegionFlagTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Put back before the host is destroyed, and also reached when a test stopped early at an
        // ASSERT.
        g_razpGlobalData.bWindowRegions = m_bOldFlag;
        CHostFrame* pFrame = m_pFrame;
        DestroyHost(pFrame);
        m_pFrame = NULL;
    }
    CSizeCountingHost* m_pFrame = NULL;
    // Read while the fixture is constructed, before a test body can change the flag.
    BOOL m_bOldFlag = g_razpGlobalData.bWindowRegions;
};

TEST_F(WindowRegionFlagTest, AForcedLayoutRunsWhenAskedOrWhileWindowRegionsAreInUse)
{
    m_pFrame = CreateHost<CSizeCountingHost>();
    ASSERT_NE(m_pFrame, (CSizeCountingHost*)NULL);
    const CRect rectFrame = WindowRect(m_pFrame);
    const struct
    {
        BOOL bFlag;
        BOOL bForce;
        // Either reason alone is enough for the layout, and both together do not double it. The
        // rectangle must end as it began, so the two changes have to cancel out.
        int nSizeChanges;
    } cases[] = {
        {FALSE, FALSE, 0},
        {FALSE, TRUE, 2},
        {TRUE, FALSE, 2},
        {TRUE, TRUE, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flag " << c.bFlag << ", force " << c.bForce);
        g_razpGlobalData.bWindowRegions = c.bFlag;
        m_pFrame->m_nSizeChanges = 0;
        g_razpGlobalUtils.ForceAdjustLayout(m_pFrame->GetDockManager(), c.bForce);
        // The flag is in force for the one call; messages pumped afterwards are handled under the
        // old value.
        g_razpGlobalData.bWindowRegions = m_bOldFlag;
        PumpMessages(20);
        EXPECT_EQ(m_pFrame->m_nSizeChanges, c.nSizeChanges);
        EXPECT_EQ(WindowRect(m_pFrame), rectFrame);
    }
}

TEST_F(WindowRegionFlagTest, AFloatedBarLosesItsWindowRegionWhileWindowRegionsAreInUse)
{
    m_pFrame = CreateHost<CSizeCountingHost>();
    ASSERT_NE(m_pFrame, (CSizeCountingHost*)NULL);
    for (BOOL bFlag : {FALSE, TRUE})
    {
        SCOPED_TRACE(bFlag);
        // The flag is 0 or 1, so the two rounds use the IDs 790 and 791.
        CTestBar* pBar = CreateBar(m_pFrame, 790 + bFlag, CSize(120, 26), RGB(60, 160, 60));
        ASSERT_NE(pBar, (CTestBar*)NULL);
        pBar->m_bTakesFocus = false;
        ASSERT_TRUE(m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP));
        m_pFrame->RecalcLayout();
        // After success the system owns the region, so it is not deleted here. The bar must have
        // one first, or its loss could not be seen.
        ASSERT_NE(pBar->SetWindowRgn(::CreateRectRgn(0, 0, 20, 10), FALSE), 0);
        g_razpGlobalData.bWindowRegions = bFlag;
        const BOOL bFloated = pBar->FloatControlBar(CRect(400, 300, 520, 330), RAZP_DM_SHOW, TRUE);
        // Restored ahead of the ASSERT, so that leaving the test there does not keep the changed
        // flag.
        g_razpGlobalData.bWindowRegions = m_bOldFlag;
        ASSERT_TRUE(bFloated);
        ASSERT_NE(pBar->GetParentMiniFrame(TRUE), (CRAZPMiniFrameWnd*)NULL);
        // GetWindowRgn copies into a region that already exists, so an empty one is made for it.
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        const int nRegion = ::GetWindowRgn(pBar->GetSafeHwnd(), hRgn);
        ::DeleteObject(hRgn);
        // ERROR means that the window has no region. It is expected with the flag set; without it
        // the region must have survived floating.
        EXPECT_EQ(nRegion == ERROR, bFlag != FALSE) << "region kind " << nRegion;
        pBar->DestroyWindow();
        PumpMessages(20);
    }
}

}  // namespace
