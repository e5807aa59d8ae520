// CRAZPExCheckList: locked checks resist mouse and Space, and each lock stays
// with its item through sorted inserts, deletes and resets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RAZPCheckListBox.h"
#include "poisoned_delete.h"
#include "test_common2.h"

namespace ORVISK_TEST_FILE {

using namespace controls2_test;

const UINT nListId = 400;

class CheckListTest : public ::testing::Test
{
protected:
    CHostWnd host;
    CRAZPExCheckList list;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(80, 80, 260, 220));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_SORT |
                                    LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                                CRect(10, 10, 230, 180), &host, nListId));
        list.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        Activate(host.m_hWnd);
    }

    void TearDown() override
    {
        if (host.GetSafeHwnd() != NULL)
            host.DestroyWindow();
    }

    // The items that are locked, by text.
    std::vector<std::string> Locked()
    {
        std::vector<std::string> out;
        EXPECT_EQ(list.GetCount(), list.GetLockCount());
        for (int i = 0; i < list.GetCount(); i++)
            if (!list.IsCheckEnabled(i))
            {
                CString s;
                list.GetText(i, s);
                out.push_back((LPCTSTR)s);
            }
        return out;
    }

    int Find(const char* text) { return list.FindStringExact(-1, text); }

    CPoint CheckPoint(int nIndex)
    {
        CRect rect;
        list.GetItemRect(nIndex, rect);
        for (int x = rect.left; x < rect.right; x++)
        {
            BOOL bInCheck = FALSE;
            if (list.CheckFromPoint(CPoint(x, rect.CenterPoint().y), bInCheck) == nIndex && bInCheck)
                return CPoint(x + 2, rect.CenterPoint().y);
        }
        ADD_FAILURE() << "no check box in item " << nIndex;
        return CPoint(rect.left + 3, rect.CenterPoint().y);
    }

    CPoint TextPoint(int nIndex)
    {
        CRect rect;
        list.GetItemRect(nIndex, rect);
        return CPoint(rect.right - 20, rect.CenterPoint().y);
    }

    void Click(CPoint pt, bool bDouble = false)
    {
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt.x, pt.y));
        list.SendMessage(WM_LBUTTONUP, 0, PointParam(pt.x, pt.y));
        if (bDouble)
        {
            list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(pt.x, pt.y));
            list.SendMessage(WM_LBUTTONUP, 0, PointParam(pt.x, pt.y));
        }
    }

    int CheckChanges() { return host.CountCommands(nListId, CLBN_CHKCHANGE); }
};

typedef std::vector<std::string> Strings;

TEST_F(CheckListTest, LockFollowsItsItemThroughSortedInserts)
{
    list.AddString("bravo");
    list.AddString("delta");
    list.EnableCheck(Find("delta"), FALSE);
    EXPECT_EQ((Strings{ "delta" }), Locked());

    // Sorted inserts land in front of the locked item.
    EXPECT_EQ(0, list.AddString("alpha"));
    EXPECT_EQ(2, list.AddString("charlie"));
    EXPECT_EQ(3, Find("delta"));
    EXPECT_EQ((Strings{ "delta" }), Locked());
    EXPECT_TRUE(list.IsCheckEnabled(Find("charlie")));

    // Insert by index in front of it, then delete before it.
    EXPECT_EQ(0, list.InsertString(0, "zulu"));
    EXPECT_EQ((Strings{ "delta" }), Locked());
    list.EnableCheck(Find("zulu"), FALSE);
    EXPECT_NE(LB_ERR, list.DeleteString(1));
    EXPECT_EQ((Strings{ "zulu", "delta" }), Locked());

    // An invalid delete leaves the locks alone.
    EXPECT_EQ(LB_ERR, list.DeleteString(99));
    EXPECT_EQ((Strings{ "zulu", "delta" }), Locked());

    // Reset empties them; new items are unlocked.
    list.ResetContent();
    EXPECT_EQ(0, list.GetLockCount());
    list.AddString("echo");
    EXPECT_EQ(Strings{}, Locked());
    EXPECT_ANY_THROW(list.EnableCheck(5, FALSE));
    EXPECT_ANY_THROW(list.IsCheckEnabled(-1));
}

TEST_F(CheckListTest, LockedChecksResistMouseAndSpace)
{
    list.AddString("alpha");
    list.AddString("bravo");
    int nLocked = Find("bravo");
    list.EnableCheck(nLocked, FALSE);
    list.SetCheck(nLocked, 1);
    PumpMessages(20);

    // Click in the locked check box: no change, no notification.
    Click(CheckPoint(nLocked));
    EXPECT_EQ(1, list.GetCheck(nLocked));
    EXPECT_EQ(0, CheckChanges());

    // Click on its text selects it as usual.
    Click(TextPoint(nLocked));
    EXPECT_EQ(nLocked, list.GetCurSel());
    EXPECT_EQ(1, list.GetCheck(nLocked));

    // Space on the locked caret item does not toggle; arrows still move.
    list.SetFocus();
    list.SetCaretIndex(nLocked);
    list.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(1, list.GetCheck(nLocked));
    list.SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(0, list.GetCaretIndex());

    // The unlocked item toggles with the mouse and with Space.
    int nFree = Find("alpha");
    Click(CheckPoint(nFree));
    EXPECT_EQ(1, list.GetCheck(nFree));
    EXPECT_EQ(1, CheckChanges());
    list.SetCaretIndex(nFree);
    list.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(0, list.GetCheck(nFree));
    EXPECT_EQ(2, CheckChanges());
}

TEST_F(CheckListTest, EveryUnlockedDoubleClickNotifiesTheParent)
{
    list.AddString("alpha");
    list.AddString("bravo");
    list.EnableCheck(1, FALSE);

    // On text: no check changes, yet the parent hears of the double click.
    Click(TextPoint(0), true);
    EXPECT_EQ(0, list.GetCheck(0));
    EXPECT_EQ(1, CheckChanges());

    // On a locked check box: nothing changes and nothing is sent.
    Click(CheckPoint(1), true);
    EXPECT_EQ(0, list.GetCheck(1));
    EXPECT_EQ(1, CheckChanges());

    // On a free check box: two toggles, each notified, and the double click.
    Click(CheckPoint(0), true);
    EXPECT_EQ(0, list.GetCheck(0));
    EXPECT_EQ(4, CheckChanges());

    // The notification carries the control's handle.
    for (const CHostWnd::Command& c : host.commands)
    {
        if (c.code == CLBN_CHKCHANGE)
        {
            EXPECT_EQ(list.GetSafeHwnd(), c.hwnd);
        }
    }
}

// A host that deletes its check list at the n-th notice of a code.
class CListDeletingHost : public CHostWnd
{
public:
    CRAZPExCheckList* pList = NULL;
    WORD wCode = CLBN_CHKCHANGE;
    int nDeleteAt = 0;
    int nSeen = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lResult = CHostWnd::WindowProc(message, wParam, lParam);
        if (message == WM_COMMAND && LOWORD(wParam) == nListId && HIWORD(wParam) == wCode && pList != NULL &&
            ++nSeen == nDeleteAt)
        {
            CRAZPExCheckList* pGoing = pList;
            pList = NULL;
            pGoing->DestroyWindow();
            delete pGoing;
        }
        return lResult;
    }
};

// A real double click on an unlocked item whose handler deletes the list at
// any of the notices it sends: on the check box the two check changes of
// its two clicks and the double click's own, on the text the list's double
// click and its own. The list touches nothing of itself after a notice
// whose handler deleted it (its pages are taken away at once: a touch
// faults).
TEST(CheckListDeletedByItsNotice, ADoubleClickWhoseNoticeDeletesTheListTouchesNothingOfIt)
{
    struct Case { const char* name; bool bOnBox; WORD wCode; int nDeleteAt; };
    const Case cases[] = {
        { "box, first check change", true, CLBN_CHKCHANGE, 1 },
        { "box, second check change", true, CLBN_CHKCHANGE, 2 },
        { "box, the double click's check change", true, CLBN_CHKCHANGE, 3 },
        { "text, the list's double click", false, LBN_DBLCLK, 1 },
        { "text, the double click's check change", false, CLBN_CHKCHANGE, 1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CListDeletingHost host;
        ASSERT_TRUE(host.CreateHost(80, 80, 260, 220));
        auto* pList = new orvisk_test::GuardedOnDelete<CRAZPExCheckList>;
        ASSERT_TRUE(pList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                      LBS_NOTIFY,
                                  CRect(10, 10, 230, 180), &host, nListId));
        pList->SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        pList->AddString("alpha");
        pList->AddString("bravo");
        host.pList = pList;
        host.wCode = c.wCode;
        host.nDeleteAt = c.nDeleteAt;
        const HWND hwndList = pList->m_hWnd;
        Activate(host.m_hWnd);
        // The point, found before any click: the check box's middle (3 pixels
        // in, where the item starts) or the text's.
        CRect rectItem;
        pList->GetItemRect(0, rectItem);
        CPoint pt(c.bOnBox ? rectItem.left + 5 : rectItem.right - 20, rectItem.CenterPoint().y);
        BOOL bInCheck = FALSE;
        ASSERT_EQ(0, pList->CheckFromPoint(pt, bInCheck));
        ASSERT_EQ(c.bOnBox, bInCheck != FALSE);
        pList->ClientToScreen(&pt);
        orvisk_test::FaultCounter faults;

        orvisk_test::MoveCursorTo(pt);
        orvisk_test::ClickHere(2);
        orvisk_test::PumpInput(30);

        EXPECT_EQ(0, faults.Faults());
        EXPECT_EQ(NULL, host.pList);
        EXPECT_FALSE(::IsWindow(hwndList));
        if (host.pList != NULL)
        {
            host.pList->DestroyWindow();
            delete host.pList;
        }
        host.DestroyWindow();
    }
}

}  // namespace
