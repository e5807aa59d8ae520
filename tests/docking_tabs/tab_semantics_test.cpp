// Tab semantics of the tab window with real child windows and a recording
// host: insertion, removal, activation and its notifications, veto, labels,
// renaming with real keys, automatic colours, keyboard switching, the close
// button, index checks, and the archive record.
#include "tab_test_common.h"

#include <memory>

#include "RAZPControlBar.h"
#include "RAZPFrameList.h"
#include "input_path_fixture.h"
#include "tabwnd_ids.h"

namespace ORVISK_TEST_FILE {

using namespace tabs_test;

class TabSemantics : public TabFixture
{
};

TEST_F(TabSemantics, FirstTabActivatesAndAppendedTabsKeepTheActiveOneAndAreHidden)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 1);
    EXPECT_EQ(0, tabs.GetActiveTab());
    // The change notice carries the new active index in wParam and the address of the tab window
    // in lParam, so a host with several tab windows can tell which one sent it.
    ASSERT_EQ(1, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));
    EXPECT_EQ(0, (int)host.Of(RAZM_ONCHANGE_ACTIVE_TAB)[0].wParam);
    EXPECT_EQ((LPARAM)&tabs, host.Of(RAZM_ONCHANGE_ACTIVE_TAB)[0].lParam);

    // Dropping the notice of the first tab lets the zero counts below speak for the two appended
    // tabs alone.
    host.records.clear();
    AddChild("Tab 1");
    AddChild("Tab 2");
    EXPECT_EQ(0, tabs.GetActiveTab());
    EXPECT_TRUE(children[0]->IsWindowVisible());
    EXPECT_FALSE(children[1]->IsWindowVisible());
    EXPECT_FALSE(children[2]->IsWindowVisible());
    EXPECT_EQ(0, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));
    EXPECT_EQ(0, host.Count(RAZM_ON_CHANGING_ACTIVE_TAB));
}

TEST_F(TabSemantics, InsertingBeforeTheActiveTabKeepsTheSameTabActive)
{
    // Inserted before the active index: the active tab, its shown window and
    // the absence of notifications all stay.
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    ASSERT_TRUE(tabs.SetActiveTab(1));
    host.records.clear();

    CSolidChild* pNew = NewChild();
    EXPECT_EQ(0, tabs.InsertTab(pNew, _T("New"), 0));
    // The insertion at 0 pushes the active tab from index 1 to 2 while its window stays the same.
    // An index kept across an insertion must be adjusted in the same way, since no notice tells of
    // the shift.
    EXPECT_EQ(2, tabs.GetActiveTab());
    EXPECT_EQ(children[1], tabs.GetActiveWnd());
    EXPECT_TRUE(children[1]->IsWindowVisible());
    EXPECT_FALSE(pNew->IsWindowVisible());
    EXPECT_EQ(0, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));
    EXPECT_EQ(0, host.Count(RAZM_ON_CHANGING_ACTIVE_TAB));
}

TEST_F(TabSemantics, InsertingAtTheActiveIndexMakesTheNewTabActiveWithoutNotifying)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    ASSERT_TRUE(tabs.SetActiveTab(1));
    host.records.clear();

    CSolidChild* pNew = NewChild();
    EXPECT_EQ(1, tabs.InsertTab(pNew, _T("New"), 1));
    // The active index is still 1 but now names another tab, so the shown window changes. With no
    // notice sent, a host that follows the active window through notices alone does not learn of
    // this change.
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_EQ(pNew, tabs.GetActiveWnd());
    EXPECT_TRUE(pNew->IsWindowVisible());
    EXPECT_FALSE(children[1]->IsWindowVisible());
    EXPECT_EQ(0, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));
    EXPECT_EQ(0, host.Count(RAZM_ON_CHANGING_ACTIVE_TAB));

    // Removing the new tab again (returning to the previous tab) brings back
    // the tab that was active.
    tabs.m_bReturnToPreviousTab = TRUE;
    ASSERT_TRUE(tabs.RemoveTab(1));
    EXPECT_EQ(children[1], tabs.GetActiveWnd());
    EXPECT_TRUE(children[1]->IsWindowVisible());
}

TEST_F(TabSemantics, InsertingAfterTheActiveTabLeavesTheActiveIndex)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    ASSERT_TRUE(tabs.SetActiveTab(1));
    CSolidChild* pNew = NewChild();
    // Index 2 lies behind the active index 1, so neither the active index nor the shown window has
    // a reason to change.
    EXPECT_EQ(2, tabs.InsertTab(pNew, _T("New"), 2));
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_EQ(children[1], tabs.GetActiveWnd());
    EXPECT_FALSE(pNew->IsWindowVisible());
}

// One removal, with the tab indices as they were before it. The expected window is an index into
// the fixture's children, which keep their places when a tab is removed, and so differs from the
// tab index afterwards: in "middle" child 2 ends up at tab index 1.
struct RemoveCase
{
    const char* name;
    int nTabs;
    std::vector<int> hidden;
    int nActive;
    int nRemove;
    int nExpectedChild;  // the child window that ends up active
};

class TabRemoval : public TabFixture, public ::testing::WithParamInterface<RemoveCase>
{
};

TEST_P(TabRemoval, RemovingTheActiveTabActivatesTheRightNeighbour)
{
    const RemoveCase& c = GetParam();
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, c.nTabs);
    // The tab is activated first and its neighbours are hidden afterwards. The check after the
    // loop makes sure that hiding them did not itself move the activation, which would make the
    // removal below prove nothing.
    ASSERT_TRUE(tabs.SetActiveTab(c.nActive));
    for (int i : c.hidden)
        ASSERT_TRUE(tabs.ShowTab(i, FALSE));
    ASSERT_EQ(c.nActive, tabs.GetActiveTab());
    host.records.clear();

    ASSERT_TRUE(tabs.RemoveTab(c.nRemove));
    EXPECT_EQ(children[c.nExpectedChild], tabs.GetActiveWnd());
    EXPECT_TRUE(children[c.nExpectedChild]->IsWindowVisible());
    // The number of notices is left open. What counts is that the last one names the index in
    // force after the removal, so that a host listening to notices ends with the right tab.
    std::vector<Recorded> changes = host.Of(RAZM_ONCHANGE_ACTIVE_TAB);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(tabs.GetActiveTab(), (int)changes.back().wParam);
}

// The visible tab to the right is preferred, past hidden ones: removing 1 with 2 hidden gives 3.
// When the last tab goes, the nearest visible one to its left follows: removing 3 with 2 hidden
// gives 1. When hidden tabs alone follow the removed one, the first tab is taken: removing 2 with
// 3 and 4 hidden gives 0, not the neighbour 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabRemoval,
    ::testing::Values(RemoveCase{"middle", 4, {}, 1, 1, 2},
                      RemoveCase{"last", 4, {}, 3, 3, 2},
                      RemoveCase{"lastWithHiddenBefore", 4, {2}, 3, 3, 1},
                      RemoveCase{"onlyHiddenFollow", 5, {3, 4}, 2, 2, 0},
                      RemoveCase{"skipsHiddenToTheRight", 5, {2}, 1, 1, 3}),
    [](const ::testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

// A bar that wants a size of its own, whatever its window's size.
class CFixedSizeBar : public CRAZPControlBar
{
public:
    // The answer ignores both arguments and matches neither side of the 40 by 200 window the bar
    // is created with, so the result shows which of the two sizes was used.
    CSize CalcFixedSize(BOOL, BOOL) override { return CSize(123, 17); }
};

TEST_F(TabSemantics, TheLargestTabSizeTakesBarsAtTheirWantedSizeAndOtherWindowsAtTheirOwn)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 0, CRect(0, 0, 300, 150));
    CFixedSizeBar bar;
    ASSERT_TRUE(bar.Create(AfxRegisterWndClass(0), WS_CHILD, CRect(0, 0, 40, 200), &tabs, 200));
    tabs.m_bResizeTabWindows = FALSE;  // the windows keep their own sizes
    // The bar lives on the stack and its window is destroyed by hand at the end, so removing the
    // tabs must leave the windows alone.
    tabs.m_bDestroyWindowsOnRemove = FALSE;
    CSolidChild* pChild = NewChild();
    pChild->SetWindowPos(NULL, 0, 0, 90, 60, SWP_NOMOVE | SWP_NOZORDER);
    tabs.AddTab(pChild, _T("Plain"));
    tabs.AddTab(&bar, _T("Bar"), (UINT)-1, FALSE);

    CSize size;
    tabs.CalcMaxTabSize(size);
    // Width and height are maximised separately: the bar gives 123 against the plain window's 90,
    // the plain window 60 against the bar's 17. Had the bar been measured by its window, the
    // result would be 90 by 200.
    EXPECT_EQ(CSize(123, 60), size);
    // The tabs go before the bar does, so the tab window, which outlives this test's locals, holds
    // no pointer to the bar when it leaves the stack.
    tabs.RemoveAllTabs();
    bar.DestroyWindow();
}

TEST_F(TabSemantics, RemovingTheOnlyTabNotifiesMinusOne)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 1);
    host.records.clear();
    ASSERT_TRUE(tabs.RemoveTab(0));
    EXPECT_EQ(0, tabs.GetTabsNum());
    EXPECT_EQ(-1, tabs.GetActiveTab());
    ASSERT_EQ(1, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));
    // WPARAM is unsigned, so the cast to int is needed to see the -1 that means no active tab.
    EXPECT_EQ(-1, (int)host.Of(RAZM_ONCHANGE_ACTIVE_TAB)[0].wParam);
    // The removed tab's window was destroyed with it.
    EXPECT_TRUE(children[0]->GetSafeHwnd() == NULL);
}

TEST_F(TabSemantics, AVetoLeavesTheActiveTabAndTheWindows)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    host.records.clear();
    host.vetoChange = 1;
    EXPECT_FALSE(tabs.SetActiveTab(2));
    EXPECT_EQ(0, tabs.GetActiveTab());
    EXPECT_TRUE(children[0]->IsWindowVisible());
    EXPECT_FALSE(children[2]->IsWindowVisible());
    // The owner is asked with the index wanted, here 2, before anything is switched. A refusal
    // therefore leaves this one notice and no change notice after it.
    ASSERT_EQ(1, host.Count(RAZM_ON_CHANGING_ACTIVE_TAB));
    EXPECT_EQ(2, (int)host.Of(RAZM_ON_CHANGING_ACTIVE_TAB)[0].wParam);
    EXPECT_EQ(0, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));

    // A click on the tab is refused the same way.
    Click(TabCenterOnScreen(2));
    EXPECT_EQ(0, tabs.GetActiveTab());
    EXPECT_TRUE(children[0]->IsWindowVisible());
    // The press reached the strip although the change was refused, so it must not leave the strip
    // tracking the mouse as if a tab were being dragged.
    EXPECT_FALSE(tabs.IsTracking());
}

// Moving the active tab moves no activation: an owner that refuses every
// change of the active tab keeps the same tab active, at its new index, and
// its window shown.
TEST_F(TabSemantics, MovingTheActiveTabUnderAVetoKeepsItActive)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    host.vetoChange = 1;
    // The order of the children becomes 1, 2, 0, which takes the active tab from index 0 to 2. A
    // move done by removing and reinserting the tab with normal activation would be stopped
    // halfway by the veto.
    tabs.MoveTab(0, 2);
    EXPECT_EQ(2, tabs.GetActiveTab());
    EXPECT_EQ(children[0], tabs.GetActiveWnd());
    EXPECT_TRUE(children[0]->IsWindowVisible());
    EXPECT_FALSE(children[1]->IsWindowVisible());
    EXPECT_FALSE(children[2]->IsWindowVisible());
    // Whether the move sends a change notice at all is left open. A notice of -1 is ruled out,
    // because it would tell the host that no tab is active while one still is.
    for (const auto& record : host.Of(RAZM_ONCHANGE_ACTIVE_TAB))
        EXPECT_NE(-1, (int)record.wParam);
}

// The changing notice's handler puts a tab in front: the tab asked for is
// the one that becomes active, at its new index.
TEST_F(TabSemantics, AChangingNoticeWhoseHandlerInsertsATabInFrontActivatesTheTabAskedFor)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    CSolidChild* pNew = NewChild();
    host.onChanging = [&] {
        host.onChanging = nullptr;
        tabs.InsertTab(pNew, _T("New"), 0);
    };
    ASSERT_TRUE(tabs.SetActiveTab(2));
    // Index 2 was asked for, and the insertion at 0 during the notice moved that tab to 3. Going
    // on with the plain number 2 would have activated children[1], so the request has to follow
    // the tab and not its index.
    EXPECT_EQ(3, tabs.GetActiveTab());
    EXPECT_EQ(children[2], tabs.GetActiveWnd());
    EXPECT_TRUE(children[2]->IsWindowVisible());
    EXPECT_FALSE(children[0]->IsWindowVisible());
}

TEST_F(TabSemantics, WindowsWithControlIdMinusOneAreNotAdded)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 1);
    CSolidChild* pChild = NewChild();
    // -1 is the usual ID of static controls and cannot tell one window from another. Adding by
    // text, adding by resource label and inserting by resource label are tried separately, as each
    // has to refuse it with -1 and leave the tab count alone.
    pChild->SetDlgCtrlID(-1);
    EXPECT_EQ(-1, tabs.AddTab(pChild, _T("X")));
    EXPECT_EQ(-1, tabs.AddTabByLabelID(pChild, IDS_RAZP_TAB_SCROLL_LEFT));
    EXPECT_EQ(-1, tabs.InsertTabByLabelID(pChild, IDS_RAZP_TAB_SCROLL_LEFT, 0));
    EXPECT_EQ(1, tabs.GetTabsNum());
}

TEST_F(TabSemantics, LabelsByResourceAndEmptyLabelsRefused)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 1);
    EXPECT_EQ(1, tabs.AddTabByLabelID(NewChild(), IDS_RAZP_TAB_SCROLL_LEFT));
    CString strLabel;
    ASSERT_TRUE(tabs.GetTabLabel(1, strLabel));
    EXPECT_STREQ("Scroll Left", strLabel);

    // The refusal must leave the old label in place, so it is read back and not judged by the
    // return value alone.
    EXPECT_FALSE(tabs.SetTabLabel(0, _T("")));
    ASSERT_TRUE(tabs.GetTabLabel(0, strLabel));
    EXPECT_STREQ("Tab 0", strLabel);
    EXPECT_TRUE(tabs.SetTabLabel(0, _T("Renamed")));
    ASSERT_TRUE(tabs.GetTabLabel(0, strLabel));
    EXPECT_STREQ("Renamed", strLabel);
    CString strText;
    // Setting a label also sets the caption of the tab's window, so the two agree after a rename
    // from code.
    children[0]->GetWindowText(strText);
    EXPECT_STREQ("Renamed", strText);

    // Icon-only tabs report an empty label.
    ASSERT_TRUE(tabs.SetTabIconOnly(0, TRUE));
    // The call succeeds and still yields an empty string, so a caller cannot take an empty label
    // as a sign of a bad index.
    ASSERT_TRUE(tabs.GetTabLabel(0, strLabel));
    EXPECT_TRUE(strLabel.IsEmpty());
}

class TabRenaming : public TabFixture
{
protected:
    // Opens the label edit of tab 0 the way a user does. The flat style is needed because the
    // others tested here refuse renaming. An ASSERT in this helper ends the helper and not the
    // test that called it.
    void StartByDoubleClick()
    {
        MakeTabs(CRAZPTabWnd::TABSTYLE_FLAT, 3);
        tabs.EnableInPlaceEdit(TRUE);
        ASSERT_TRUE(tabs.IsInPlaceEdit());
        DoubleClick(TabCenterOnScreen(0));
        ASSERT_NE(nullptr, tabs.GetRenameEdit());
        // The tests type real keys next, and those go to the window with the focus. Without this
        // check a lost focus would look like a failed rename.
        EXPECT_EQ(tabs.GetRenameEdit()->GetSafeHwnd(), ::GetFocus());
    }
    CString Label(int i)
    {
        CString str;
        tabs.GetTabLabel(i, str);
        return str;
    }
};

TEST_F(TabRenaming, EnterAppliesTheTypedLabel)
{
    StartByDoubleClick();
    Tap('N');
    Tap('E');
    Tap('W');
    Tap(VK_RETURN);
    EXPECT_EQ(nullptr, tabs.GetRenameEdit());
    // The result is "new" and not "Tab 0new": the typed letters replace the old label, so the edit
    // must open with its text selected. The letters are lower case because the key codes are sent
    // without Shift.
    EXPECT_STREQ("new", Label(0));
    ASSERT_EQ(1, host.Count(RAZM_ON_RENAME_TAB));
    EXPECT_EQ(0, (int)host.Of(RAZM_ON_RENAME_TAB)[0].wParam);
    EXPECT_EQ("new", host.Of(RAZM_ON_RENAME_TAB)[0].text);
}

TEST_F(TabRenaming, EscapeClosesWithoutRenaming)
{
    StartByDoubleClick();
    Tap('Q');
    Tap(VK_ESCAPE);
    // Escape must end the edit without asking the parent, hence no rename notice, and must give
    // back the mouse capture so that later clicks reach other windows.
    EXPECT_EQ(nullptr, tabs.GetRenameEdit());
    EXPECT_STREQ("Tab 0", Label(0));
    EXPECT_EQ(0, host.Count(RAZM_ON_RENAME_TAB));
    EXPECT_TRUE(::GetCapture() == NULL);
}

TEST_F(TabRenaming, ARefusingParentKeepsTheOldLabelAndTheEdit)
{
    StartByDoubleClick();
    host.refuseRename = 1;
    Tap('Z');
    Tap(VK_RETURN);
    EXPECT_STREQ("Tab 0", Label(0));
    EXPECT_EQ(1, host.Count(RAZM_ON_RENAME_TAB));
    // The parent is asked once, on Enter. Its refusal keeps the edit open so that the user can
    // correct the text, and Escape still gets out of it although the refusal stays in force.
    EXPECT_NE(nullptr, tabs.GetRenameEdit());
    Tap(VK_ESCAPE);
    EXPECT_EQ(nullptr, tabs.GetRenameEdit());
}

TEST_F(TabRenaming, CtrlPageDownSwitchesTabsWhileALabelIsEdited)
{
    StartByDoubleClick();
    host.records.clear();
    Key(VK_CONTROL, TRUE);
    Tap(VK_NEXT);
    Key(VK_CONTROL, FALSE);
    // The keys are typed while the label edit has the focus, so the tab window has to catch them
    // before the edit takes them as its own.
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_EQ(1, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));
    // The edit still renames the tab it was opened on.
    ASSERT_NE(nullptr, tabs.GetRenameEdit());
    tabs.GetRenameEdit()->SetWindowText(_T("edited"));
    // Ending the rename by a call does not depend on where the focus went with the switch. The
    // text must land on tab 0, where the edit was opened, and not on the now active tab 1.
    EXPECT_TRUE(tabs.EndRenameTab());
    EXPECT_STREQ("edited", Label(0));
    EXPECT_STREQ("Tab 1", Label(1));
}

// A click in the label's edit, the mouse gone on out of the tab window
// before the click is handled (at once) or after (paced): the click was in
// the edit, which stays open; through SendInput and through the X server.
class TabRenamingPathTest : public orvisk_test::InputPathFixture<TabRenaming>
{
};

TEST_P(TabRenamingPathTest, AClickInTheEditKeepsItOpenWhereverTheMouseGoesOn)
{
    StartByDoubleClick();
    auto pump = [](DWORD ms) { orvisk_test::PumpUntilInputTaken(ms, [] { orvisk_test::DispatchPendingPreTranslated(); }); };
    for (orvisk_test::Pace pace : orvisk_test::kPaces)
    {
        SCOPED_TRACE(orvisk_test::PaceName(pace));
        // The edit is opened once, before the loop, so the second round also relies on the first
        // having left it open.
        ASSERT_NE(nullptr, tabs.GetRenameEdit());
        CRect rectEdit;
        tabs.GetRenameEdit()->GetWindowRect(rectEdit);
        CRect rectTabs;
        tabs.GetWindowRect(rectTabs);
        orvisk_test::MoveCursorTo(rectEdit.CenterPoint());
        pump(30);
        // Unless paced, the press, the release and the move away are all queued before the first
        // is handled. By then the cursor is already outside, so code that asks for the current
        // cursor position instead of the one in the message would take the click for one outside
        // the edit.
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
        if (pace == orvisk_test::Pace::Paced)
            pump(30);
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        if (pace == orvisk_test::Pace::Paced)
            pump(30);
        // The target keeps the x of the edit and lies 60 pixels below the tab window, so the
        // pointer leaves both the edit and the strip.
        orvisk_test::MoveCursorTo(CPoint(rectEdit.CenterPoint().x, rectTabs.bottom + 60));
        pump(30);
        EXPECT_NE(nullptr, tabs.GetRenameEdit());
        // The next press must not count as a double click.
        Pump(::GetDoubleClickTime() + 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, TabRenamingPathTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

TEST_F(TabRenaming, OnlyTheFlatStyleRenames)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 2);
    tabs.EnableInPlaceEdit(TRUE);
    // Asking for in-place editing raises no error in the 3D style but has no effect. Index 0 is
    // valid, so the refusal to start a rename comes from the style and not from the index.
    EXPECT_FALSE(tabs.IsInPlaceEdit());
    EXPECT_FALSE(tabs.StartRenameTab(0));
}

TEST_F(TabSemantics, AutomaticColoursFollowTheIndexModuloThePaletteAndStay)
{
    // Ten tabs on three colours wrap three times: tab 9 gets colour 9 % 3 = 0. The tabs exist
    // before the palette is set, so switching automatic colours on must also colour tabs already
    // there.
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 10);
    CArray<COLORREF, COLORREF> palette;
    palette.Add(RGB(1, 2, 3));
    palette.Add(RGB(4, 5, 6));
    palette.Add(RGB(7, 8, 9));
    tabs.SetAutoColors(palette);
    tabs.EnableAutoColor(TRUE);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(palette[i % 3], tabs.GetTabBkColor(i)) << i;

    // The colour stays with its tab when the tabs move up.
    ASSERT_TRUE(tabs.RemoveTab(0));
    // The tab now at index 0 was at 1 and keeps palette[1]. Colours worked out afresh from the new
    // indices would give palette[0] here.
    EXPECT_EQ(palette[1], tabs.GetTabBkColor(0));
    EXPECT_EQ(palette[2], tabs.GetTabBkColor(1));
    EXPECT_EQ(palette[0], tabs.GetTabBkColor(2));

    // Switching off forgets them.
    tabs.EnableAutoColor(FALSE);
    // -1 stands for no colour of its own, the same value that a bad index gives.
    EXPECT_EQ((COLORREF)-1, tabs.GetTabBkColor(0));
}

TEST_F(TabSemantics, DefaultAutomaticPaletteHasEightColours)
{
    // Nine tabs are one more than the palette holds, so tab 8 has to start over with the colour of
    // tab 0.
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 9);
    tabs.EnableAutoColor(TRUE);
    EXPECT_EQ(RGB(148, 175, 230), tabs.GetTabBkColor(0));
    EXPECT_EQ(RGB(213, 164, 187), tabs.GetTabBkColor(7));
    EXPECT_EQ(RGB(148, 175, 230), tabs.GetTabBkColor(8));
}

// A hidden frame that counts the tab messages it gets and may veto a change.
class CCountingFrame : public CFrameWnd
{
public:
    int nChanging = 0;
    int nChanged = 0;
    LRESULT veto = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZM_ON_CHANGING_ACTIVE_TAB) {
            // Counted before the answer is given, so a vetoed attempt counts as well. Any answer
            // other than 0 refuses the change.
            nChanging++;
            return veto;
        }
        if (message == RAZM_ONCHANGE_ACTIVE_TAB) {
            nChanged++;
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(TabSemantics, TheActiveInPlaceFrameIsAskedAndToldAsTheTopLevelFrame)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    CCountingFrame* pFrame = new CCountingFrame;  // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(NULL, _T("In place"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    // The global is saved here and put back before the frame is destroyed. The frame deletes
    // itself with its window, so the global would otherwise point to a freed object.
    CFrameWnd* pOldInPlace = g_pActiveInPlaceFrame;
    g_pActiveInPlaceFrame = pFrame;

    ASSERT_TRUE(tabs.SetActiveTab(1));
    EXPECT_EQ(1, pFrame->nChanging);
    EXPECT_EQ(1, pFrame->nChanged);

    // Its veto counts as the frame's.
    pFrame->veto = 1;
    EXPECT_FALSE(tabs.SetActiveTab(2));
    EXPECT_EQ(1, tabs.GetActiveTab());
    // The second request was asked of the frame and refused by it, which shows that the veto came
    // from the frame and not from an earlier check.
    EXPECT_EQ(2, pFrame->nChanging);

    g_pActiveInPlaceFrame = pOldInPlace;
    pFrame->DestroyWindow();
}

TEST_F(TabSemantics, CtrlPageDownOnTheLastVisibleTabActivatesTheFirst)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 4);
    // With tab 3 hidden, tab 2 is the last one that the keys can reach, although it is not the
    // last by index.
    ASSERT_TRUE(tabs.ShowTab(3, FALSE));
    ASSERT_TRUE(tabs.SetActiveTab(2));
    // Key messages go to the focused window, so the focus has to be inside the tab window for it
    // to see Ctrl+Page Down.
    children[2]->SetFocus();
    Pump(20);
    host.records.clear();

    Key(VK_CONTROL, TRUE);
    Tap(VK_NEXT);
    Key(VK_CONTROL, FALSE);
    EXPECT_EQ(0, tabs.GetActiveTab());
    EXPECT_EQ(children[0]->GetSafeHwnd(), ::GetFocus());
    // One notice shows a direct step from 2 to 0, with no stop at the hidden tab 3 on the way.
    // Page Up below skips the same tab in the other direction and lands on 2.
    EXPECT_EQ(1, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));

    Key(VK_CONTROL, TRUE);
    Tap(VK_PRIOR);
    Key(VK_CONTROL, FALSE);
    EXPECT_EQ(2, tabs.GetActiveTab());
}

// Ctrl+Page Down and Ctrl+Page Up typed by a fast hand (the four key
// events queued before the first is handled, Ctrl up again by then) or
// slowly switch the tabs, through SendInput and through the X server.
class TabKeysTest : public orvisk_test::InputPathFixture<TabFixture>
{
};

TEST_P(TabKeysTest, CtrlPageDownAndUpSwitchTheTabAtAnyPace)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    children[0]->SetFocus();
    auto pump = [](DWORD ms) { orvisk_test::PumpUntilInputTaken(ms, [] { orvisk_test::DispatchPendingPreTranslated(); }); };
    // Keys through the X server go where the pointer is: over the tabs.
    CRect rectTabs;
    tabs.GetWindowRect(rectTabs);
    orvisk_test::MoveCursorTo(rectTabs.CenterPoint());
    pump(20);
    for (orvisk_test::Pace pace : orvisk_test::kPaces)
    {
        SCOPED_TRACE(orvisk_test::PaceName(pace));
        ASSERT_TRUE(tabs.SetActiveTab(0));
        children[0]->SetFocus();
        host.records.clear();
        // Three steps down from tab 0 visit 1 and 2 and wrap to 0. The focus is checked each time
        // because the next key press goes to the window that has it.
        for (int iExpected : {1, 2, 0})
        {
            orvisk_test::PressKeyWithPace(VK_NEXT, VK_CONTROL, pace, pump);
            EXPECT_EQ(iExpected, tabs.GetActiveTab());
            EXPECT_EQ(children[iExpected]->GetSafeHwnd(), ::GetFocus());
        }
        orvisk_test::PressKeyWithPace(VK_PRIOR, VK_CONTROL, pace, pump);
        EXPECT_EQ(2, tabs.GetActiveTab());
        // Three steps down and one up make four changes. The records were cleared after the tab
        // was set to 0, so that call is not among them.
        EXPECT_EQ(4, host.Count(RAZM_ONCHANGE_ACTIVE_TAB));
        // Page Down alone leaves the tab.
        orvisk_test::TypeKeysAtOnce({VK_NEXT});
        pump(30);
        // This also shows that Ctrl was let go properly: were it still taken as held, this key
        // would wrap from tab 2 to 0.
        EXPECT_EQ(2, tabs.GetActiveTab());
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, TabKeysTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

TEST_F(TabSemantics, TheCloseButtonFollowsTheActiveWindowsSystemMenu)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D_SCROLLED, 1, CRect(0, 0, 400, 200), 1, TRUE);
    CSolidChild* pNoClose = NewChild(WS_CAPTION | WS_SYSMENU);
    CSolidChild* pClose = NewChild(WS_CAPTION | WS_SYSMENU);
    tabs.AddTab(pNoClose, _T("No close"));
    tabs.AddTab(pClose, _T("Close"));
    ::EnableMenuItem(::GetSystemMenu(pNoClose->GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);

    ASSERT_TRUE(tabs.SetActiveTab(1));
    EXPECT_FALSE(tabs.GetCloseButton().IsWindowEnabled());
    ASSERT_TRUE(tabs.SetActiveTab(2));
    EXPECT_TRUE(tabs.GetCloseButton().IsWindowEnabled());
    // Returning to the tab with the grayed Close command first disables the button again. The step
    // to tab 0 then has to enable it; coming straight from tab 2 it would have been enabled
    // already and proved nothing.
    ASSERT_TRUE(tabs.SetActiveTab(1));
    ASSERT_TRUE(tabs.SetActiveTab(0));  // no system menu at all
    EXPECT_TRUE(tabs.GetCloseButton().IsWindowEnabled());
}

TEST_F(TabSemantics, EveryIndexTakingOperationRefusesOutOfRange)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 2);
    // With two tabs, -1 and 2 are the nearest invalid indices on each side. -1 matters most, since
    // it is also what the tab window reports for no active tab.
    for (int i : {-2, -1, 2, 100}) {
        SCOPED_TRACE(i);
        CRect rect;
        CString str;
        EXPECT_EQ(nullptr, tabs.GetTabWnd(i));
        EXPECT_EQ(nullptr, tabs.GetTabWndUnwrapped(i));
        EXPECT_FALSE(tabs.GetTabRect(i, rect));
        EXPECT_FALSE(tabs.GetTabLabel(i, str));
        EXPECT_FALSE(tabs.SetTabLabel(i, _T("x")));
        EXPECT_EQ((UINT)-1, tabs.GetTabIcon(i));
        EXPECT_FALSE(tabs.SetTabIcon(i, 0));
        EXPECT_FALSE(tabs.IsTabIconOnly(i));
        EXPECT_FALSE(tabs.SetTabIconOnly(i, TRUE));
        EXPECT_FALSE(tabs.SetTabHicon(i, NULL));
        EXPECT_EQ(nullptr, tabs.GetTabHicon(i));
        EXPECT_EQ((COLORREF)-1, tabs.GetTabBkColor(i));
        EXPECT_FALSE(tabs.SetTabBkColor(i, RGB(1, 1, 1)));
        EXPECT_EQ((COLORREF)-1, tabs.GetTabTextColor(i));
        EXPECT_FALSE(tabs.SetTabTextColor(i, RGB(1, 1, 1)));
        EXPECT_FALSE(tabs.IsTabDetachable(i));
        EXPECT_FALSE(tabs.EnableTabDetach(i, TRUE));
        EXPECT_FALSE(tabs.StartRenameTab(i));
        EXPECT_FALSE(tabs.SetActiveTab(i));
        EXPECT_FALSE(tabs.EnsureTabVisible(i));
        EXPECT_FALSE(tabs.RemoveTab(i));
        EXPECT_FALSE(tabs.ShowTab(i, FALSE));
        EXPECT_FALSE(tabs.IsTabVisible(i));
        EXPECT_FALSE(tabs.HasImage(i));
        EXPECT_EQ(0, tabs.GetTabFullWidth(i));
        // These three return nothing to check, so their refusal shows in the count, the order and
        // the active index after the loop. The second index is valid, which leaves the first as
        // the reason to refuse.
        tabs.SwapTabs(i, 0);
        tabs.MoveTab(i, 0);
        tabs.InvalidateTab(i);
    }
    EXPECT_EQ(2, tabs.GetTabsNum());
    EXPECT_EQ(children[0], tabs.GetTabWnd(0));
    EXPECT_EQ(children[1], tabs.GetTabWnd(1));
    EXPECT_EQ(0, tabs.GetActiveTab());
}

TEST_F(TabSemantics, TheOwnerAnswersTheTooltipTextQueryWithTheTabUnderTheCursor)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    tabs.EnableCustomToolTips(TRUE);
    CToolTipCtrl* pTip = tabs.GetToolTip();
    ASSERT_TRUE(pTip != NULL && pTip->GetSafeHwnd() != NULL);
    // The owner is asked about the tab under the cursor, so the cursor has to be over tab 2 before
    // the query is sent.
    MoveCursor(TabCenterOnScreen(2));

    // Sends the text query that the tooltip control would send, so the test does not wait for a
    // tip to pop up. The text is copied into a CString at once, as the structure merely points to
    // it, and a null pointer becomes an empty string.
    auto query = [&](LRESULT& lResult) {
        NMTTDISPINFO info;
        memset(&info, 0, sizeof(info));
        info.hdr.hwndFrom = pTip->GetSafeHwnd();
        info.hdr.idFrom = (UINT_PTR)tabs.TabID(2);
        info.hdr.code = TTN_GETDISPINFO;
        lResult = tabs.SendMessage(WM_NOTIFY, (WPARAM)info.hdr.idFrom, (LPARAM)&info);
        return CString(info.lpszText != NULL ? info.lpszText : "");
    };

    host.tooltipText = _T("Camera list");
    LRESULT lResult = 0;
    EXPECT_STREQ("Camera list", query(lResult));
    EXPECT_EQ(1, lResult);
    ASSERT_EQ(1, host.Count(RAZM_ON_GET_TAB_TOOLTIP));
    EXPECT_EQ(&tabs, CRAZPBaseTabWnd::s_pTooltipTabWnd);
    EXPECT_EQ(2, CRAZPBaseTabWnd::s_nTooltipTab);

    // An empty answer shows no tip.
    host.tooltipText.Empty();
    query(lResult);
    EXPECT_EQ(0, lResult);
}

struct OrderCase
{
    const char* name;
    // Entry j is the old index of the tab that goes to position j, not the new position of tab j.
    std::vector<int> order;
    bool bAccepted;
    std::vector<int> expectedChildren;  // child of each position afterwards
    int nExpectedActive;                // with tab 1 active before
};

class TabsOrder : public TabFixture, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(TabsOrder, OnlyAPermutationOfTheTabsRearrangesThemAndTheActiveTabFollows)
{
    const OrderCase& c = GetParam();
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    ASSERT_TRUE(tabs.SetActiveTab(1));
    CArray<int, int> order;
    for (int i : c.order)
        order.Add(i);

    EXPECT_EQ(c.bAccepted, tabs.SetTabsOrder(order) != FALSE);
    ASSERT_EQ(3, tabs.GetTabsNum());
    for (int j = 0; j < 3; j++)
        EXPECT_EQ(children[c.expectedChildren[j]], tabs.GetTabWnd(j)) << "position " << j;
    EXPECT_EQ(c.nExpectedActive, tabs.GetActiveTab());
    // Whether the order was accepted or refused, the same window stays active; the index is what
    // follows it.
    EXPECT_EQ(children[1], tabs.GetActiveWnd());

    // Every record is still held once: removing the tabs one by one reaches
    // each window once (a record held twice would be freed twice).
    for (int n = 3; n > 0; n--) {
        // The pointer is fetched before the removal, since afterwards index 0 names the next tab.
        // The removal destroys the window but not the child object, so its handle can still be
        // asked for.
        CWnd* pWnd = tabs.GetTabWnd(0);
        ASSERT_TRUE(tabs.RemoveTab(0));
        EXPECT_EQ(NULL, pWnd->GetSafeHwnd());
        EXPECT_EQ(n - 1, tabs.GetTabsNum());
    }
}

// "Rotation" is the case that fixes the direction: {2, 0, 1} puts old tab 2 first and takes the
// active tab from 1 to 2, while the opposite reading would give children 1, 2, 0. Identity and
// reversal come out alike either way. The refused orders cover a wrong length, a repeated index
// and one out of range, and each must leave the tabs untouched.
const OrderCase kOrderCases[] = {
    {"Rotation", {2, 0, 1}, true, {2, 0, 1}, 2},
    {"Identity", {0, 1, 2}, true, {0, 1, 2}, 1},
    {"Reversal", {2, 1, 0}, true, {2, 1, 0}, 1},
    {"TooShort", {2, 0}, false, {0, 1, 2}, 1},
    {"TooLong", {2, 0, 1, 1}, false, {0, 1, 2}, 1},
    {"Empty", {}, false, {0, 1, 2}, 1},
    {"FirstNamedTwice", {0, 0, 2}, false, {0, 1, 2}, 1},
    {"ActiveNamedTwice", {1, 2, 1}, false, {0, 1, 2}, 1},
    {"Negative", {-1, 0, 1}, false, {0, 1, 2}, 1},
    {"PastTheEnd", {0, 1, 3}, false, {0, 1, 2}, 1},
};

INSTANTIATE_TEST_SUITE_P(Orders, TabsOrder, ::testing::ValuesIn(kOrderCases),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// --- Archive record ---------------------------------------------------------

std::string StoreRecord(CRAZPBaseTabWnd& tabWnd)
{
    CMemFile file;
    {
        // The archive buffers its output and flushes it when it is destroyed, so its scope has to
        // end before the length of the file is taken.
        CArchive ar(&file, CArchive::store);
        tabWnd.Serialize(ar);
    }
    // The length is read first because Detach takes the buffer away and closes the file. The
    // buffer then belongs to the caller, who frees it after copying.
    ULONGLONG n = file.GetLength();
    BYTE* p = file.Detach();
    std::string bytes((const char*)p, (size_t)n);
    free(p);
    return bytes;
}

// Loads bytes into the tab window; the archive exception's cause, or -1.
int LoadRecord(CRAZPBaseTabWnd& tabWnd, const std::string& bytes)
{
    // The file works directly on the bytes of the string without copying or freeing them, so the
    // string must outlive it. Casting away const is fine here because the archive loads and writes
    // nothing.
    CMemFile file((BYTE*)bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    int nCause = -1;
    try {
        tabWnd.Serialize(ar);
    } catch (CArchiveException* e) {
        nCause = e->m_cause;
        // MFC throws its exceptions by pointer, and the handler that ends one has to delete it.
        e->Delete();
    }
    return nCause;
}

TEST_F(TabSemantics, TheRecordRoundTripsAndLoadingChangesNoTab)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    tabs.SetTabTextColor(1, RGB(10, 20, 30));
    tabs.SetTabBkColor(2, RGB(40, 50, 60));
    tabs.ShowTab(0, FALSE);
    ASSERT_TRUE(tabs.SetActiveTab(2));
    std::string bytes = StoreRecord(tabs);
    // count, 3 x (label + 5 ints), active, location
    EXPECT_EQ(4u + 3 * (1 + 5 + 20) + 8, bytes.size());

    CRecordingHost host2;
    ASSERT_TRUE(host2.CreateHost(500, 30, 300, 200));
    CTestTabWnd other;
    ASSERT_TRUE(other.Create(CRAZPTabWnd::TABSTYLE_3D, CRect(0, 0, 280, 180), &host2, 2,
                             CRAZPBaseTabWnd::LOCATION_BOTTOM));
    CSolidChild a, b;
    a.CreateChild(&other, 500, RGB(1, 1, 1));
    b.CreateChild(&other, 501, RGB(2, 2, 2));
    other.AddTab(&a, _T("A"));
    other.AddTab(&b, _T("B"));
    host2.records.clear();

    // The target has two tabs and the record three, so any use of the record on the live tabs
    // would show in the count, the labels, the active index or a notice. Loading fills a separate
    // list of restored tabs, which is checked further down.
    ASSERT_EQ(-1, LoadRecord(other, bytes));
    EXPECT_EQ(2, other.GetTabsNum());
    EXPECT_EQ(0, other.GetActiveTab());
    EXPECT_EQ(CRAZPBaseTabWnd::LOCATION_BOTTOM, other.GetLocation());
    CString str;
    other.GetTabLabel(1, str);
    EXPECT_STREQ("B", str);
    EXPECT_TRUE(host2.records.empty());

    const auto& restored = other.GetRestoredTabs();
    ASSERT_EQ(3, (int)restored.GetCount());
    std::vector<CRAZPRestoredTab*> recs;
    for (POSITION pos = restored.GetHeadPosition(); pos != NULL;)
        recs.push_back(restored.GetNext(pos));
    EXPECT_STREQ("Tab 0", recs[0]->m_strLabel);
    EXPECT_FALSE(recs[0]->m_bVisible);
    EXPECT_EQ(100, recs[0]->m_nBarID);
    EXPECT_EQ(RGB(10, 20, 30), recs[1]->m_clrText);
    EXPECT_EQ(RGB(40, 50, 60), recs[2]->m_clrBackground);
    EXPECT_EQ(2, other.GetRestoredActiveTab());
    EXPECT_EQ(1, other.GetRestoredLocation());
    // The children a and b are locals declared after their parent and would be torn down before
    // it. Destroying the parent's window by hand first takes their windows along in the normal
    // order.
    other.DestroyWindow();
    host2.DestroyWindow();
}

TEST_F(TabSemantics, ABadTabCountFailsTheLoadBeforeAnythingIsRead)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 2);
    std::string good = StoreRecord(tabs);
    // A good load first leaves two restored tabs behind. The zero counts in the loop then show
    // that a failed load also drops what an earlier one had restored.
    ASSERT_EQ(-1, LoadRecord(tabs, good));
    ASSERT_EQ(2, (int)tabs.GetRestoredTabs().GetCount());

    // Each case overwrites the count at the head of the good record and may cut bytes off its end.
    // "oneMoreThanStored" claims three tabs in a record of 4 + 2 * 26 + 8 = 64 bytes, where three
    // would need 90; "truncatedTrailer" keeps the right count but lacks the final location.
    struct Case { const char* name; int nCount; size_t nCut; };
    const Case cases[] = {
        {"negative", -1, 0},
        {"huge", 0x7FFFFFFF, 0},
        {"oneMoreThanStored", 3, 0},
        {"truncatedTrailer", 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        memcpy(&bytes[0], &c.nCount, 4);
        bytes.resize(bytes.size() - c.nCut);
        int nCause = LoadRecord(tabs, bytes);
        // Either cause is accepted, as it makes no difference to the caller whether the count was
        // rejected or the data ran out.
        EXPECT_TRUE(nCause == CArchiveException::badIndex || nCause == CArchiveException::endOfFile) << nCause;
        EXPECT_EQ(0, (int)tabs.GetRestoredTabs().GetCount());
    }
    // An empty set is followed directly by the active index and location.
    std::string empty(12, '\0');
    // The twelve bytes are the count, left at zero, followed by these two values. An active index
    // of -1 has to load as valid here, since a set without tabs has no active one.
    int nActive = -1, nLocation = 1;
    memcpy(&empty[4], &nActive, 4);
    memcpy(&empty[8], &nLocation, 4);
    EXPECT_EQ(-1, LoadRecord(tabs, empty));
    EXPECT_EQ(-1, tabs.GetRestoredActiveTab());
    // The live tabs are the same two as at the start, after the good load, the failed ones and the
    // empty one.
    EXPECT_EQ(2, tabs.GetTabsNum());
}

TEST_F(TabSemantics, DestroyingTheWindowReleasesEveryTabRecordOnce)
{
    // Each record owns a copy of its icon: the copies are destroyed with the
    // records, whether or not the tab windows are destroyed too.
    for (BOOL bDestroyWindows : {TRUE, FALSE}) {
        SCOPED_TRACE(bDestroyWindows);
        MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
        tabs.m_bDestroyWindowsOnRemove = bDestroyWindows;
        HICON hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
        std::vector<HICON> copies;
        for (int i = 0; i < 3; i++) {
            // The system icon is shared and must not be destroyed. The handle read back on the
            // next line is the copy held by the tab's record, and that is the one to follow.
            ASSERT_TRUE(tabs.SetTabHicon(i, hIcon));
            copies.push_back(tabs.GetTabHicon(i));
            ICONINFO info;
            // Success here proves that the handle is alive, so the failure after the window is
            // gone can only mean the copy was destroyed. GetIconInfo creates two bitmaps that the
            // caller must delete.
            ASSERT_TRUE(::GetIconInfo(copies.back(), &info));
            ::DeleteObject(info.hbmColor);
            ::DeleteObject(info.hbmMask);
        }
        tabs.DestroyWindow();
        EXPECT_EQ(0, tabs.GetTabsNum());
        for (HICON h : copies) {
            ICONINFO info;
            EXPECT_FALSE(::GetIconInfo(h, &info));
        }
        // The fixture is torn down by hand so that the next round can build its tabs anew. The
        // framework calls it once more after the test, so it has to bear being run repeatedly.
        TearDown();
    }
}

// A tab's window that a program destroys and deletes on its own takes its
// tab with it: the tab window keeps no pointer to the freed object, shows the
// next tab and lays out and paints the rest; with every tab's window gone it
// is empty.
TEST_F(TabSemantics, AWindowDestroyedOnItsOwnTakesItsTabWithIt)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3);
    tabs.SetActiveTab(1);
    Pump(20);
    CSolidChild* pGone = children[1];
    // The handle is kept as a plain value because the object is deleted below, and the lookup by
    // handle must then find nothing.
    const HWND hwndGone = pGone->GetSafeHwnd();
    pGone->DestroyWindow();
    delete pGone;
    // The fixture's list must drop the deleted child too, or it would be used again later. The old
    // children[2] moves to index 1 and so matches its new tab index.
    children.erase(children.begin() + 1);

    ASSERT_EQ(2, tabs.GetTabsNum());
    EXPECT_EQ(-1, tabs.GetTabFromHwnd(hwndGone));
    EXPECT_EQ(children[0], tabs.GetTabWnd(0));
    EXPECT_EQ(children[1], tabs.GetTabWnd(1));
    // Which of the two remaining tabs becomes active is left open; there has to be one, and its
    // window has to be shown.
    ASSERT_GE(tabs.GetActiveTab(), 0);
    EXPECT_TRUE(tabs.GetTabWnd(tabs.GetActiveTab())->IsWindowVisible());
    tabs.RecalcLayout();
    // Layout and painting are forced at once, so a pointer to the deleted child still held by the
    // tab window would be used here and not at some later time.
    tabs.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(20);

    for (CSolidChild* p : children)
    {
        p->DestroyWindow();
        delete p;
    }
    children.clear();
    EXPECT_EQ(0, tabs.GetTabsNum());
    EXPECT_EQ(-1, tabs.GetActiveTab());
    // Painting with no tabs at all is a case of its own, as there is no active tab to draw around.
    tabs.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace
