// MDI tab groups: drops between groups, splitting and merging, the group
// layout, the border between groups and a drag with the real mouse.
#include "mdi_host.h"

namespace ORVISK_TEST_FILE {

using namespace mdi_test;

// The tests call GroupsOn first and work on the groups it leaves. Rectangles are compared in
// screen coordinates, because GetWindowRect reports those while the tab windows' own areas are
// client-relative.
class MdiGroups : public MdiFixture
{
protected:
    // Entry i is the child titled "Doc<i>". Entries stay in the list after a child is closed, so
    // use an index only while that child is still open.
    std::vector<CDocChild*> docs;

    // Creates the children first and turns the groups on afterwards, so children that already
    // exist are gathered into one group. With nChildren 0 no group appears at all.
    void GroupsOn(int nChildren)
    {
        for (int i = 0; i < nChildren; i++)
        {
            CString s;
            s.Format(_T("Doc%d"), i);
            docs.push_back(frame->NewChild(s));
        }
        Client().SetGroupsMode(TRUE, settings);
        // Lay out and pump before returning, since the tests read window rectangles straight away.
        frame->RecalcLayout();
        Pump(30);
    }
    int GroupCount() { return (int)Client().GetTabGroups().GetCount(); }
    // Moves the active tab of group iFrom into a new group split off at its
    // right, or below it.
    CRAZPTabWnd* SplitActiveTab(int iFrom, bool bBelow = false)
    {
        CRAZPTabWnd* pFrom = Group(iFrom);
        CRect rect;
        pFrom->GetWndArea(rect);
        pFrom->ClientToScreen(rect);
        // The new group gets the far half of the page: with a page from x = 100 to 700, the
        // rectangle starts at 700 - 600 / 2 = 400.
        if (bBelow)
            rect.top = rect.bottom - rect.Height() / 2;
        else
            rect.left = rect.right - rect.Width() / 2;
        // The last argument is TRUE for groups side by side, so bBelow is passed negated. The new
        // group has no tab until the next call moves one in.
        CRAZPTabWnd* pNew = Client().SplitGroup(pFrom, rect, !bBelow);
        // Moves a single tab. A source group with just one tab would be emptied and go away, so
        // split groups that hold at least two.
        Client().MoveChildToGroup(pFrom, pNew, -1);
        Pump(20);
        return pNew;
    }
    // Every child of every group, active or not, covers its group's page area.
    void ExpectChildrenFillTheirGroups(const std::string& when)
    {
        for (int g = 0; g < GroupCount(); g++)
        {
            const CRect rectPage = PageOnScreen(Group(g));
            for (int i = 0; i < Group(g)->GetTabsNum(); i++)
            {
                CRect rectChild;
                Group(g)->GetTabWnd(i)->GetWindowRect(rectChild);
                EXPECT_EQ(rectPage, rectChild) << when << ", group " << g << ", tab " << i;
            }
        }
    }
    // Sends the client area the move notification of a tab drag without using the real mouse. The
    // point is relative to pSource, and the message itself names no source window, as wParam is 0.
    LRESULT MouseMove(CRAZPTabWnd* pSource, CPoint ptScreen)
    {
        pSource->ScreenToClient(&ptScreen);
        return Client().SendMessage(RAZM_ON_TABGROUPMOUSEMOVE, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    // Ends the drag that MouseMove imitates. Here the source group does travel in wParam, and the
    // point is again relative to it. The pump lets the resulting moves and group removals settle
    // before the caller counts groups.
    void Complete(CRAZPTabWnd* pSource, CPoint ptScreen)
    {
        pSource->ScreenToClient(&ptScreen);
        Client().SendMessage(RAZM_ON_MOVETABCOMPLETE, (WPARAM)pSource, MAKELPARAM(ptScreen.x, ptScreen.y));
        Pump(30);
    }
    // GetWndArea answers in the tab window's client coordinates; the conversion makes the result
    // comparable with GetWindowRect of a child.
    static CRect PageOnScreen(CRAZPTabWnd* p)
    {
        CRect r;
        p->GetWndArea(r);
        p->ClientToScreen(r);
        return r;
    }
    // CheckGroups returns a description of what is inconsistent, empty when it finds nothing; the
    // text becomes the failure message.
    void ExpectSane()
    {
        CString s = Client().CheckGroups();
        EXPECT_TRUE(s.IsEmpty()) << (LPCTSTR)s;
    }
};

TEST_F(MdiGroups, TheFirstChildGetsAGroupAndEveryChildATab)
{
    GroupsOn(3);
    ASSERT_EQ(1, GroupCount());
    EXPECT_EQ(3, Group(0)->GetTabsNum());
    EXPECT_EQ(Group(0), docs[0]->m_pTabGroup);
    EXPECT_TRUE(Group(0)->IsWindowVisible());
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so zero means that neither is
    // left.
    EXPECT_EQ(0, docs[0]->GetStyle() & WS_CAPTION);
    ExpectSane();
}

// One drop of the first group's active tab. A row with nTarget 1 needs bSplitFirst, otherwise
// there is no second group to aim at.
struct DropCase
{
    const char* name;
    int nChildren;      // children in the single group at the start
    bool bSplitFirst;   // one tab moved into a second group first
    int nTarget;        // 0: own group, 1: the other group
    int nWhere;         // 0: edge zone, 1: tab area, 2: middle of the page
    // Whether hovering must show a non-empty feedback rectangle. False also means that the drop
    // must leave the source's tab count as it was.
    bool bFeedback;
    bool bPageFeedback; // the feedback is the target's page area
    int nGroupsAfter;
    int nGroupOfMoved;  // the group index holding the dragged child after the drop
};

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test and a second copy of that base would be ambiguous.
class MdiDrops : public MdiGroups, public ::testing::WithParamInterface<DropCase>
{
};

// Picks a point from the target's rectangles, sends the move, reads the feedback, then completes
// the drop at the same point and looks up where the child ended.
TEST_P(MdiDrops, DropOutcome)
{
    const DropCase& c = GetParam();
    GroupsOn(c.nChildren);
    if (c.bSplitFirst)
        SplitActiveTab(0);
    CRAZPTabWnd* pSource = Group(0);
    CRAZPTabWnd* pTarget = c.nTarget == 0 ? pSource : Group(1);
    ASSERT_NE(nullptr, pTarget);
    CRect rectTarget;
    pTarget->GetWindowRect(rectTarget);
    CRect rectTabs;
    pTarget->GetTabsRect(rectTabs);
    pTarget->ClientToScreen(rectTabs);
    CPoint pt;
    // Ten pixels inside the right border is the edge zone, four pixels into the tab rectangle is
    // the tab area, and a third of the way across at mid height is clear of both.
    if (c.nWhere == 0)
        pt = CPoint(rectTarget.right - 10, rectTarget.CenterPoint().y);
    else if (c.nWhere == 1)
        pt = CPoint(rectTabs.left + 4, rectTabs.CenterPoint().y);
    else
        pt = CPoint(rectTarget.left + rectTarget.Width() / 3, rectTarget.CenterPoint().y);
    // Remember the child by handle now: after a successful drop the source group has another
    // active tab.
    HWND hwndMoved = pSource->GetActiveWnd()->m_hWnd;
    const int nSourceTabs = pSource->GetTabsNum();

    // The source holds the capture during the move and loses it before the drop completes, in the
    // order of a real drag.
    pSource->SetCapture();
    MouseMove(pSource, pt);
    // Copied before the drop, because the feedback is cleared once the drag ends.
    const CRect rectFeedback = Client().GetDropFeedbackRect();
    EXPECT_EQ(c.bFeedback, !rectFeedback.IsRectEmpty()) << c.name;
    if (c.bPageFeedback)
    {
        EXPECT_EQ(PageOnScreen(pTarget), rectFeedback) << c.name;
    }
    ::ReleaseCapture();
    Complete(pSource, pt);

    EXPECT_EQ(c.nGroupsAfter, GroupCount()) << c.name;
    // FromHandlePermanent returns the object attached to the handle and never a temporary wrapper,
    // which is what makes the downcast to CDocChild valid.
    CRAZPTabWnd* pHolder = static_cast<CDocChild*>(CWnd::FromHandlePermanent(hwndMoved))->m_pTabGroup;
    ASSERT_NE(nullptr, Group(c.nGroupOfMoved)) << c.name;
    EXPECT_EQ(Group(c.nGroupOfMoved), pHolder) << c.name;
    EXPECT_GE(pHolder->GetTabFromHwnd(hwndMoved), 0) << c.name;
    if (c.nTarget == 1)
    {
        EXPECT_EQ(pTarget, pHolder);
    }
    if (!c.bFeedback)
    {
        EXPECT_EQ(nSourceTabs, pSource->GetTabsNum()) << c.name;
    }
    ExpectSane();
}

// A lone tab cannot split its own group, so the first row expects no feedback and one group. In
// the last row three children are split 2 + 1 and the drop makes it 1 + 2, still two groups. Tests
// are named by index because the case names contain spaces, which gtest does not accept in test
// names.
INSTANTIATE_TEST_SUITE_P(
    Table, MdiDrops,
    ::testing::Values(DropCase{"single tab, edge", 1, false, 0, 0, false, false, 1, 0},
                      DropCase{"own group edge", 2, false, 0, 0, true, false, 2, 1},
                      DropCase{"own group middle", 3, false, 0, 2, false, false, 1, 0},
                      DropCase{"own group's tabs", 3, false, 0, 1, false, false, 1, 0},
                      DropCase{"other group's tabs", 3, true, 1, 1, true, true, 2, 1}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::to_string(info.index); });

TEST_F(MdiGroups, RemovingTheLastTabOfTheFirstGroupGivesItsSpaceToTheSecondOtherwiseToThePrevious)
{
    GroupsOn(3);
    SplitActiveTab(0);
    // The index works out to 0. Splitting the right half off the first group again puts the newest
    // group between the other two, with one tab in each.
    SplitActiveTab(1 - 1 + 0);  // a third group from the first again
    ASSERT_EQ(3, GroupCount());
    CRect r0, r1, r2;
    // All three rectangles are taken before anything closes; r2 is still needed for the last
    // check, two closes later.
    Group(0)->GetWindowRect(r0);
    Group(1)->GetWindowRect(r1);
    Group(2)->GetWindowRect(r2);
    // Keep the pointers, since the indexes shift when the first group goes away.
    CRAZPTabWnd* pSecond = Group(1);
    CRAZPTabWnd* pFirst = Group(0);
    // The first group's only tab leaves: the second group takes its place.
    ASSERT_EQ(1, pFirst->GetTabsNum());
    pFirst->GetTabWnd(0)->SendMessage(WM_CLOSE);
    Pump(40);
    ASSERT_EQ(2, GroupCount());
    CRect rectNow;
    pSecond->GetWindowRect(rectNow);
    // The survivor spans both former places: from the old left edge of the first group to its own
    // unchanged right edge.
    EXPECT_EQ(r0.left, rectNow.left);
    EXPECT_EQ(r1.right, rectNow.right);

    // The last group's only tab leaves: the group before it grows.
    CRAZPTabWnd* pLast = Group(1);
    ASSERT_EQ(1, pLast->GetTabsNum());
    pLast->GetTabWnd(0)->SendMessage(WM_CLOSE);
    Pump(40);
    ASSERT_EQ(1, GroupCount());
    Group(0)->GetWindowRect(rectNow);
    EXPECT_EQ(r2.right, rectNow.right);
    ExpectSane();
}

// One call of CalcGroupLengths: the present lengths, the space to fill and the remainder carried
// in, then the lengths and the remainder expected back.
struct LengthCase
{
    std::vector<int> current;
    int nAvailable;
    int nRemainderBefore;
    std::vector<int> expected;
    int nRemainderAfter;
};

TEST(MdiGroupLengths, TableOfLayouts)
{
    // The difference plus the carried remainder is divided by the group count, and the last group
    // takes what is left. For 302 from 300 with remainder 0, 2 / 3 gives 0 each, the last gets 302
    // - 200 = 102 and 2 is carried on. With remainder 1, 3 / 3 gives 1 each, so the last gets 302
    // - 202 = 100. For 100 from 600, -500 / 3 is -166 with remainder -2: 34, 34 and 32.
    const LengthCase cases[] = {
        {{99, 99, 100}, 301, 0, {100, 100, 101}, 0},   // three groups in 301 pixels
        {{100, 100, 100}, 302, 0, {100, 100, 102}, 2},
        {{100, 100, 100}, 302, 1, {101, 101, 100}, 0},  // the carried remainder reaches the count
        {{200, 200, 200}, 100, 0, {34, 34, 32}, -2},
        {{10, 300, 300}, 100, 0, {0, 100, 0}, 0},     // shrunk below the total: never negative
        {{50, 50}, 0, 0, {0, 0}, 0},
    };
    for (const LengthCase& c : cases)
    {
        CArray<int, int> cur, res;
        for (int v : c.current)
            cur.Add(v);
        // The remainder goes in and comes out through the same argument, so each row works on its
        // own copy.
        int nRemainder = c.nRemainderBefore;
        CRAZPMainClientAreaWnd::CalcGroupLengths(cur, c.nAvailable, nRemainder, res);
        std::vector<int> got(res.GetData(), res.GetData() + res.GetSize());
        EXPECT_EQ(c.expected, got) << c.nAvailable;
        EXPECT_EQ(c.nRemainderAfter, nRemainder) << c.nAvailable;
        int nSum = 0;
        for (int v : got)
        {
            EXPECT_GE(v, 0);
            nSum += v;
        }
        // Whatever the rounding, the lengths must add up to the space exactly, or a gap or an
        // overlap would show at the last group.
        EXPECT_EQ(c.nAvailable, nSum);
    }
}

TEST_F(MdiGroups, ThreeGroupsFillTheClientToItsRightEdge)
{
    GroupsOn(3);
    SplitActiveTab(0);
    SplitActiveTab(0);
    ASSERT_EQ(3, GroupCount());
    // A moderate width first, then one so narrow that three groups hardly fit: the lengths must
    // not turn negative, and the last group must still end at the client's edge.
    frame->SetWindowPos(NULL, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    Pump(30);
    frame->SetWindowPos(NULL, 0, 0, 120, 400, SWP_NOMOVE | SWP_NOZORDER);
    Pump(30);
    CRect rectClient, rectLast;
    Client().GetClientRect(rectClient);
    Client().ClientToScreen(rectClient);
    Group(2)->GetWindowRect(rectLast);
    EXPECT_EQ(rectClient.right, rectLast.right);
    for (int i = 0; i < 3; i++)
    {
        CRect r;
        Group(i)->GetWindowRect(r);
        EXPECT_GE(r.Width(), 0);
    }
    ExpectSane();
}

struct ResizeCase
{
    const char* name;
    int nSplits;      // groups split off the first one
    // Splits go below the first group instead of to its right.
    bool bStacked;
};

class MdiGroupResize : public MdiGroups, public ::testing::WithParamInterface<ResizeCase>
{
};

// Resizing the frame re-lays the groups, and every child follows its group.
TEST_P(MdiGroupResize, ChildrenFollowTheirGroupsWhenTheFrameIsResized)
{
    const ResizeCase& c = GetParam();
    GroupsOn(4);
    // With four children and at most two splits, the first group keeps two or more tabs, so
    // inactive children are checked as well.
    for (int i = 0; i < c.nSplits; i++)
        SplitActiveTab(0, c.bStacked);
    ASSERT_EQ(c.nSplits + 1, GroupCount());
    ExpectChildrenFillTheirGroups("before");
    // Each size starts from the layout the previous one left, so an error in carrying lengths over
    // would add up across the steps.
    const CSize sizes[] = {{760, 560}, {420, 330}, {250, 220}, {640, 480}};
    for (const CSize& size : sizes)
    {
        frame->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        Pump(30);
        const std::string when = std::string(c.name) + " at " + std::to_string(size.cx) + "x" +
                                 std::to_string(size.cy);
        CRect rectClient, rectLast;
        Client().GetClientRect(rectClient);
        Client().ClientToScreen(rectClient);
        Group(GroupCount() - 1)->GetWindowRect(rectLast);
        // The last group's lower right corner must meet the client's in both directions, which
        // covers side by side and stacked rows with one check.
        EXPECT_EQ(rectClient.BottomRight(), rectLast.BottomRight()) << when;
        ExpectChildrenFillTheirGroups(when);
    }
    ExpectSane();
}

INSTANTIATE_TEST_SUITE_P(Table, MdiGroupResize,
                         ::testing::Values(ResizeCase{"one group", 0, false},
                                           ResizeCase{"side by side", 2, false},
                                           ResizeCase{"stacked", 1, true}),
                         [](const ::testing::TestParamInfo<ResizeCase>& info) {
                             return std::to_string(info.index);
                         });

TEST_F(MdiGroups, DraggingTheBorderBetweenGroupsResizesBothWithinTheBounds)
{
    GroupsOn(2);
    SplitActiveTab(0);
    CRAZPTabWnd* pLeft = Group(0);
    CRAZPTabWnd* pRight = Group(1);
    CRect rectBounds;
    ASSERT_TRUE(Client().SendMessage(RAZM_GETDRAGBOUNDS, (WPARAM)pLeft, (LPARAM)(LPRECT)&rectBounds));
    CRect r0, r1;
    pLeft->GetWindowRect(r0);
    pRight->GetWindowRect(r1);
    // Each of the two groups keeps at least 40 pixels, so the border may travel from 40 right of
    // the left group's start to 40 left of the right group's end.
    EXPECT_EQ(r0.left + 40, rectBounds.left);
    EXPECT_EQ(r1.right - 40, rectBounds.right);
    // The border belongs to the group before it. The last group has none after it and answers 0.
    EXPECT_EQ(0, Client().SendMessage(RAZM_GETDRAGBOUNDS, (WPARAM)pRight, (LPARAM)(LPRECT)&rectBounds));

    CRect rectGrip = pLeft->GetResizeGripRect();
    ASSERT_FALSE(rectGrip.IsRectEmpty());
    pLeft->ClientToScreen(rectGrip);
    CPoint ptFrom = rectGrip.CenterPoint();
    orvisk_test::DragOptions o;
    o.dwSettleMs = o.dwPressMs = o.dwStepMs = o.dwReleaseMs = 40;
    // The waits pump messages, because the windows under the mouse belong to this same thread and
    // would otherwise not react during the drag.
    orvisk_test::Drag(ptFrom, CPoint(ptFrom.x - 60, ptFrom.y), o, [](DWORD ms) { Pump(ms); });
    Pump(40);
    CRect n0, n1;
    pLeft->GetWindowRect(n0);
    pRight->GetWindowRect(n1);
    // The grip's centre and the step size leave a few pixels of play in the width; the shared
    // border and the outer right edge must match exactly.
    EXPECT_NEAR(r0.Width() - 60, n0.Width(), 3);
    EXPECT_EQ(n0.right, n1.left);
    EXPECT_EQ(r1.right, n1.right);

    // Far beyond the left bound: the group keeps the minimum extent.
    pLeft->GetWindowRect(r0);
    // The grip moved with the border, so its rectangle has to be read again.
    rectGrip = pLeft->GetResizeGripRect();
    pLeft->ClientToScreen(rectGrip);
    ptFrom = rectGrip.CenterPoint();
    orvisk_test::Drag(ptFrom, CPoint(r0.left - 200, ptFrom.y), o, [](DWORD ms) { Pump(ms); });
    Pump(40);
    pLeft->GetWindowRect(n0);
    EXPECT_GE(n0.Width(), 40 - 6);
    EXPECT_LE(n0.Width(), 40 + 6);
    ExpectSane();
}

// The expected values show when each flag is set: 1 and 2 need more than one tab in the active
// group, side by side groups keep just 1 of them and stacked groups just 2; 4 needs a group before
// the active one and 8 a group after it.
TEST_F(MdiGroups, GroupMenuFlagsAsATable)
{
    GroupsOn(4);
    // One group with four tabs.
    EXPECT_EQ(3u, Client().GetGroupMenuFlags());
    // Two side by side: active child in the new (last) group with one tab.
    CRAZPTabWnd* pNew = SplitActiveTab(0);
    ASSERT_EQ(pNew, Client().GetGroupOfActiveChild());
    EXPECT_EQ(4u, Client().GetGroupMenuFlags());
    // Active child back in the first group (three tabs).
    frame->MDIActivate(Group(0)->GetTabWnd(0));
    Pump(20);
    EXPECT_EQ(1u | 8u, Client().GetGroupMenuFlags());
    // A middle group with two tabs.
    CRAZPTabWnd* pMiddle = SplitActiveTab(0);
    // Four tabs went 3 + 1, then 2 + 1 + 1, and this move makes it 1 + 2 + 1. The moved child is
    // active, so the middle group is the one asked about.
    Client().MoveChildToGroup(Group(0), pMiddle, -1);
    Pump(20);
    ASSERT_EQ(3, GroupCount());
    ASSERT_EQ(pMiddle, Client().GetGroupOfActiveChild());
    EXPECT_EQ(1u | 4u | 8u, Client().GetGroupMenuFlags());
}

// The Part's example with real windows: three groups 99, 99 and 100 wide in
// a client that becomes 301 wide get one pixel each, the last ending at the edge.
TEST_F(MdiGroups, ThreeGroupsOf298PixelsIn301)
{
    GroupsOn(3);
    SplitActiveTab(0);
    SplitActiveTab(0);
    ASSERT_EQ(3, GroupCount());
    CRect rectClient;
    Client().GetClientRect(rectClient);
    for (int i = 0, x = 0; i < 3; i++)
    {
        const int cx = i < 2 ? 99 : 100;
        // Sets the widths by hand to 99 + 99 + 100 = 298, since the layout starts from the groups'
        // present sizes.
        Group(i)->SetWindowPos(NULL, x, 0, cx, rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        x += cx;
    }
    CRect rectLayout;
    Client().GetWindowRect(rectLayout);
    // LayoutGroups takes the client area's rectangle in the frame's client coordinates, so convert
    // before setting the width.
    frame->ScreenToClient(rectLayout);
    rectLayout.right = rectLayout.left + 301;
    Client().LayoutGroups(rectLayout);
    // Left and right edges: the 3 extra pixels give one to each group, so the widths 100, 100 and
    // 101 end at 100, 200 and 301.
    const int expected[][2] = {{0, 100}, {100, 200}, {200, 301}};
    for (int i = 0; i < 3; i++)
    {
        CRect r;
        Group(i)->GetWindowRect(r);
        Client().ScreenToClient(r);
        EXPECT_EQ(expected[i][0], r.left) << i;
        EXPECT_EQ(expected[i][1], r.right) << i;
    }
    Client().GetClientRect(rectClient);
    // The call sizes the client window itself too, not just the groups inside it.
    EXPECT_EQ(301, rectClient.Width());
    ExpectChildrenFillTheirGroups("301 pixels");
}

TEST_F(MdiGroups, StackedGroupsAndAHostedBarInTheMenuFlags)
{
    GroupsOn(3);
    CRAZPTabWnd* pBelow = SplitActiveTab(0, true);
    ASSERT_EQ(pBelow, Client().GetGroupOfActiveChild());
    EXPECT_EQ(4u, Client().GetGroupMenuFlags());
    frame->MDIActivate(Group(0)->GetTabWnd(0));
    Pump(20);
    EXPECT_EQ(2u | 8u, Client().GetGroupMenuFlags());
    // The active child hosts a docking bar.
    static_cast<CDocChild*>(Group(0)->GetTabWnd(0))->m_nBarID = 1234;
    // A bar ID other than 0 on the active child adds 0x10 to the flags; it is read at the call, so
    // no pump is needed.
    EXPECT_EQ(2u | 8u | 0x10u, Client().GetGroupMenuFlags());
}

TEST_F(MdiGroups, MovingAChildReportsBothGroupWindowsToTheFrame)
{
    GroupsOn(2);
    CRAZPTabWnd* pFrom = Group(0);
    // Taken before the split, so that the recorded pair can be compared with the source group's
    // handle from before the move.
    HWND hwndFrom = pFrom->m_hWnd;
    CRAZPTabWnd* pNew = SplitActiveTab(0);
    ASSERT_FALSE(frame->m_moves.empty());
    EXPECT_EQ(hwndFrom, frame->m_moves.back().first);
    EXPECT_EQ(pNew->m_hWnd, frame->m_moves.back().second);
}

TEST_F(MdiGroups, AHundredSplitsAndMergesLeaveNoWindowBehind)
{
    GroupsOn(2);
    // The baseline includes the single group, so the count after the loop must match it exactly.
    const int nBefore = CountWindows(frame->m_hWnd);
    for (int i = 0; i < 100; i++)
    {
        CRAZPTabWnd* pNew = SplitActiveTab(0);
        ASSERT_EQ(2, GroupCount());
        // Moving a group's last tab away removes the group. Its window may be destroyed later,
        // hence the pump here and the pending count checked at the end.
        Client().MoveChildToGroup(pNew, Group(0), -1);
        Pump(5);
        ASSERT_EQ(1, GroupCount());
    }
    Pump(30);
    EXPECT_EQ(nBefore, CountWindows(frame->m_hWnd));
    EXPECT_EQ(0, Client().GetPendingGroupDestroyCount());
    ExpectSane();
}

TEST_F(MdiGroups, MdiNextWithoutAnActiveGroupFallsBackToTheStandardStep)
{
    GroupsOn(3);
    // Clears the flag by hand to reach the state in which no group counts as active; the step must
    // still move to another child.
    for (int i = 0; i < GroupCount(); i++)
        Group(i)->m_bActiveGroup = FALSE;
    HWND hwndBefore = ActiveChild(Client());
    Client().SendMessage(WM_MDINEXT, (WPARAM)hwndBefore, 0);
    Pump(20);
    EXPECT_NE(hwndBefore, ActiveChild(Client()));
}

TEST_F(MdiGroups, MdiNextWithoutAnyGroupChangesNothing)
{
    GroupsOn(0);
    ASSERT_EQ(0, GroupCount());
    // Both directions are tried: lParam 0 asks for the next child, any other value for the
    // previous one.
    EXPECT_EQ(0, Client().SendMessage(WM_MDINEXT, 0, 0));
    EXPECT_EQ(0, Client().SendMessage(WM_MDINEXT, 0, 1));
    EXPECT_EQ(nullptr, ActiveChild(Client()));
}

TEST_F(MdiGroups, MdiNextWalksAcrossGroups)
{
    GroupsOn(2);
    SplitActiveTab(0);
    frame->MDIActivate(Group(0)->GetTabWnd(0));
    Pump(20);
    HWND hwndFirst = Group(0)->GetTabWnd(0)->m_hWnd;
    HWND hwndSecond = Group(1)->GetTabWnd(0)->m_hWnd;
    // Each group holds a single tab, so the step has to leave the group; the second step wraps
    // from the last group back to the first.
    Client().SendMessage(WM_MDINEXT, (WPARAM)hwndFirst, 0);
    Pump(20);
    EXPECT_EQ(hwndSecond, ActiveChild(Client()));
    Client().SendMessage(WM_MDINEXT, (WPARAM)hwndSecond, 0);
    Pump(20);
    EXPECT_EQ(hwndFirst, ActiveChild(Client()));
}

TEST_F(MdiGroups, ATabDraggedWithTheMouseToTheGroupsEdgeSplitsOffANewGroup)
{
    GroupsOn(3);
    CRAZPTabWnd* pGroup = Group(0);
    ASSERT_EQ(3, pGroup->GetTabsNum());
    frame->m_bMenuAnswer = FALSE;
    CPoint ptFrom = orvisk_test::TabCenterOnScreen(*pGroup, 0);
    HWND hwndDragged = pGroup->GetTabWnd(0)->m_hWnd;
    CRect rectGroup;
    pGroup->GetWindowRect(rectGroup);
    CPoint ptTo(rectGroup.right - 12, rectGroup.CenterPoint().y);
    orvisk_test::DragOptions o;
    o.nSteps = 10;
    o.dwSettleMs = o.dwPressMs = o.dwStepMs = o.dwReleaseMs = 40;
    // Keep the button down at the end, so the feedback can be checked and captured while the drag
    // is still on; the separate button-up below makes the drop.
    o.bRelease = false;
    orvisk_test::Drag(ptFrom, ptTo, o, [](DWORD ms) { Pump(ms); });
    EXPECT_FALSE(Client().GetDropFeedbackRect().IsRectEmpty());
    EXPECT_NE(nullptr, g_hcurTabDropAllowed);
    EXPECT_NE(nullptr, g_hcurTabDropRefused);
    orvisk_test::SaveScreenPng(rectGroup, "mdi_tab_drag_feedback");
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(80);
    ASSERT_EQ(2, GroupCount());
    EXPECT_EQ(Group(1), static_cast<CDocChild*>(CWnd::FromHandlePermanent(hwndDragged))->m_pTabGroup);
    EXPECT_EQ(hwndDragged, ActiveChild(Client()));
    orvisk_test::SaveWindowPng(frame->m_hWnd, "mdi_tab_groups");
    ExpectSane();
}

// A tab dragged with the real mouse onto another group's tabs: the child
// moves into that group, fills its page and is active; the frame hears of it.
TEST_F(MdiGroups, ATabDraggedWithTheMouseOntoAnotherGroupMovesThere)
{
    GroupsOn(3);
    SplitActiveTab(0);
    ASSERT_EQ(2, GroupCount());
    CRAZPTabWnd* pFrom = Group(0);
    CRAZPTabWnd* pTo = Group(1);
    ASSERT_EQ(2, pFrom->GetTabsNum());
    // The split above already reported a move; clearing the list lets the count of 1 below stand
    // for the drag alone.
    frame->m_moves.clear();
    HWND hwndDragged = pFrom->GetTabWnd(0)->m_hWnd;
    const CPoint ptFrom = orvisk_test::TabCenterOnScreen(*pFrom, 0);
    const CPoint ptTo = orvisk_test::TabCenterOnScreen(*pTo, 0);
    orvisk_test::DragOptions o;
    o.nSteps = 12;
    o.dwSettleMs = o.dwPressMs = o.dwStepMs = o.dwReleaseMs = 40;
    o.bRelease = false;
    orvisk_test::Drag(ptFrom, ptTo, o, [](DWORD ms) { Pump(ms); });
    // Over another group's tabs the feedback covers that group's whole page, unlike the edge drop,
    // which splits a group.
    EXPECT_EQ(PageOnScreen(pTo), Client().GetDropFeedbackRect());
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(80);
    ASSERT_EQ(2, GroupCount());
    EXPECT_EQ(1, pFrom->GetTabsNum());
    EXPECT_EQ(2, pTo->GetTabsNum());
    EXPECT_EQ(pTo, static_cast<CDocChild*>(CWnd::FromHandlePermanent(hwndDragged))->m_pTabGroup);
    EXPECT_EQ(hwndDragged, ActiveChild(Client()));
    EXPECT_TRUE(pTo->m_bActiveGroup);
    ASSERT_EQ(1u, frame->m_moves.size());
    EXPECT_EQ(pFrom->m_hWnd, frame->m_moves[0].first);
    EXPECT_EQ(pTo->m_hWnd, frame->m_moves[0].second);
    EXPECT_TRUE(Client().GetDropFeedbackRect().IsRectEmpty());
    ExpectChildrenFillTheirGroups("after the drag");
    ExpectSane();
}

}  // namespace
