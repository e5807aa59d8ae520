// CRAZPEditListBox: caption buttons and layout, keys, new/delete/move at the
// ends of the list, in-place editing and the derived class's hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RAZPEditListBox.h"
#include "RAZPGlobalData.h"
#include "controls2_ids.h"
#include "controls2_test_res.h"
#include "framework_pump.h"
#include "poisoned_delete.h"
#include "test_common2.h"

namespace ORVISK_TEST_FILE {

using namespace controls2_test;

const UINT nBoxId = 300;

class CTestListBox : public CRAZPEditListBox
{
public:
    std::vector<std::string> hooks;  // "add 3", "rename 1", "up 0", ...
    BOOL bAllowRemove = TRUE;
    int nAddItemCalls = 0;
    int nRemoveItemCalls = 0;

    int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) override
    {
        nAddItemCalls++;
        return CRAZPEditListBox::AddItem(strText, dwData, iIndex);
    }
    BOOL RemoveItem(int iIndex) override
    {
        nRemoveItemCalls++;
        return CRAZPEditListBox::RemoveItem(iIndex);
    }
    BOOL OnBeforeRemoveItem(int iItem) override
    {
        hooks.push_back("before-remove " + std::to_string(iItem));
        return bAllowRemove;
    }
    void OnAfterAddItem(int iItem) override { hooks.push_back("add " + std::to_string(iItem)); }
    void OnAfterRenameItem(int iItem) override { hooks.push_back("rename " + std::to_string(iItem)); }
    void OnAfterMoveItemUp(int iItem) override { hooks.push_back("up " + std::to_string(iItem)); }
    void OnAfterMoveItemDown(int iItem) override { hooks.push_back("down " + std::to_string(iItem)); }

    std::vector<std::string> Items()
    {
        std::vector<std::string> out;
        for (int i = 0; i < GetCount(); i++)
            out.push_back((LPCTSTR)GetItemText(i));
        return out;
    }
    std::vector<DWORD_PTR> Data()
    {
        std::vector<DWORD_PTR> out;
        for (int i = 0; i < GetCount(); i++)
            out.push_back(GetItemData(i));
        return out;
    }
    HWND EditWindow() { return (HWND)::SendMessage(GetListHwnd(), LVM_GETEDITCONTROL, 0, 0); }
    CRAZPButton* Button(int i) { return GetButton(i); }
    void Click(int i)
    {
        CRAZPButton* pButton = GetButton(i);
        SendMessage(WM_COMMAND, MAKEWPARAM(pButton->GetDlgCtrlID(), BN_CLICKED), (LPARAM)pButton->m_hWnd);
    }
};

typedef std::vector<std::string> Strings;

class EditListTest : public ::testing::Test
{
protected:
    CHostWnd host;
    CTestListBox box;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(60, 60, 320, 260));
        ASSERT_TRUE(box.Create(_T("Tools"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 290, 210), &host, nBoxId));
        box.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
        Activate(host.m_hWnd);
    }

    void TearDown() override
    {
        if (host.GetSafeHwnd() != NULL)
            host.DestroyWindow();
    }

    void Fill(std::initializer_list<const char*> items)
    {
        DWORD_PTR n = 100;
        for (const char* s : items)
            box.AddItem(s, n++);
        box.hooks.clear();
        box.nAddItemCalls = box.nRemoveItemCalls = 0;
    }

    void Key(WORD vk)
    {
        ::SetFocus(box.GetListHwnd());
        ::SendMessage(box.GetListHwnd(), WM_KEYDOWN, vk, 1);
        PumpMessages(20);
    }

    // The list's key notification as the list view sends it, with the
    // modifiers held.
    void NotifyKey(WORD vk, std::vector<WORD> modifiers)
    {
        CHoldKeys keys(modifiers);
        NMLVKEYDOWN nm;
        memset(&nm, 0, sizeof(nm));
        nm.hdr.hwndFrom = box.GetListHwnd();
        nm.hdr.idFrom = 1;
        nm.hdr.code = LVN_KEYDOWN;
        nm.wVKey = vk;
        box.SendMessage(WM_NOTIFY, 1, (LPARAM)&nm);
        PumpMessages(20);
    }

    // Ends the running label edit with the text (Enter) or cancels it.
    void EndEdit(const char* text, bool bCancel = false)
    {
        HWND hEdit = box.EditWindow();
        ASSERT_NE((HWND)NULL, hEdit);
        ::SetWindowText(hEdit, text);
        ::SendMessage(hEdit, WM_KEYDOWN, bCancel ? VK_ESCAPE : VK_RETURN, 1);
        PumpMessages(30);
        EXPECT_EQ((HWND)NULL, box.EditWindow());
    }

    bool ButtonsEnabled()
    {
        for (int i = 0; i < box.GetButtonCount(); i++)
            if (!box.Button(i)->IsWindowEnabled())
                return false;
        return true;
    }
};

TEST_F(EditListTest, CaptionButtonsAndLayout)
{
    ASSERT_TRUE(box.SetStandardButtons());
    ASSERT_EQ(4, box.GetButtonCount());
    EXPECT_EQ(15u, box.GetStandardButtons());

    CRect rectClient;
    box.GetClientRect(rectClient);
    CSize size = box.GetButtonSize();
    EXPECT_GT(size.cx, 0);

    // The first button added (New) is the rightmost; the others follow leftwards.
    for (int i = 0; i < 4; i++)
    {
        CRect rect;
        box.Button(i)->GetWindowRect(rect);
        box.ScreenToClient(rect);
        EXPECT_EQ(rectClient.right - size.cx - 1 - i * size.cx, rect.left) << i;
        EXPECT_EQ(1, rect.top) << i;
        EXPECT_EQ(box.GetCaptionRect().Height() - 2, rect.Height()) << i;
        EXPECT_EQ(i + 2, box.Button(i)->GetDlgCtrlID());
    }

    // The caption is at least 4/3 of the text height; the list fills the rest.
    CClientDC dc(&box);
    CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    EXPECT_GE(box.GetCaptionRect().Height(), (int)(tm.tmHeight * 4 / 3));
    CRect rectList;
    ::GetWindowRect(box.GetListHwnd(), rectList);
    box.ScreenToClient(rectList);
    EXPECT_EQ(box.GetCaptionRect().bottom, rectList.top);
    EXPECT_EQ(rectClient.bottom, rectList.bottom);
    EXPECT_EQ(rectClient.Width(), rectList.Width());

}

TEST_F(EditListTest, ButtonImagesWithoutAlphaSitOnTheButtonFace)
{
    // The images without an alpha channel, as on screens of few colours.
    const BOOL bAlpha = g_razpGlobalData.bEnableAlphaGlyphs;
    g_razpGlobalData.bEnableAlphaGlyphs = FALSE;
    ASSERT_TRUE(box.SetStandardButtons());
    g_razpGlobalData.bEnableAlphaGlyphs = bAlpha;
    PumpMessages(50);
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        CRAZPButton* pButton = box.Button(i);
        ASSERT_NE((CRAZPButton*)NULL, pButton);
        pButton->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        const orvisk_test::Image img = orvisk_test::CaptureWindow(pButton->m_hWnd);
        int nKey = 0, nGlyph = 0;
        for (int y = 0; y < img.height; y++)
            for (int x = 0; x < img.width; x++)
            {
                nKey += img.ColorAt(x, y) == RGB(255, 0, 255);
                nGlyph += img.ColorAt(x, y) != g_razpGlobalData.clrBtnFace;
            }
        EXPECT_EQ(0, nKey);
        EXPECT_GT(nGlyph, 10);
    }
}

TEST_F(EditListTest, ButtonTooltipsEndWithTheirShortcutKeys)
{
    ASSERT_TRUE(box.SetStandardButtons());
    ASSERT_TRUE(box.AddButton(IDB_RAZP_EDITLIST_NEW, _T("Go"), VK_F2, FSHIFT));
    ASSERT_TRUE(box.AddButton(IDB_RAZP_EDITLIST_NEW, _T("Plain")));
    const char* suffixes[] = { " (Insert)", " (Delete)", " (Alt+Up)", " (Alt+Down)" };
    for (int i = 0; i < box.GetButtonCount(); i++)
    {
        CRAZPButton* pButton = box.Button(i);
        ASSERT_NE((CToolTipCtrl*)NULL, pButton->GetToolTipCtrl()) << i;
        CString strText;
        pButton->GetToolTipCtrl()->GetText(strText, &box, (UINT_PTR)pButton->GetSafeHwnd());
        const std::string text((LPCTSTR)strText);
        if (i < 4)
        {
            const std::string suffix(suffixes[i]);
            ASSERT_GT(text.size(), suffix.size()) << i;
            EXPECT_EQ(suffix, text.substr(text.size() - suffix.size())) << text;
        }
        else
        {
            EXPECT_EQ(i == 4 ? "Go (Shift+F2)" : "Plain", text);
        }
    }
}

TEST_F(EditListTest, DisablingGreysTheCaptionAndDisablesButtonsAndList)
{
    ASSERT_TRUE(box.SetStandardButtons());
    box.SetWindowText(_T("Tools"));
    auto captionInk = [&](COLORREF clr) {
        box.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessages(20);
        const orvisk_test::Image image = orvisk_test::CaptureWindow(box.m_hWnd);
        const CRect rect = box.GetCaptionRect();
        int n = 0;
        // The text's part of the caption, left of the buttons and inside the frame.
        for (int y = rect.top + 1; y < rect.bottom - 1; y++)
            for (int x = rect.left + 1; x < rect.right - 4 * box.GetButtonSize().cx - 2; x++)
                n += image.ColorAt(x, y) == clr ? 1 : 0;
        return n;
    };
    EXPECT_GT(captionInk(g_razpGlobalData.clrBtnText), 5);
    EXPECT_EQ(captionInk(g_razpGlobalData.clrGrayText), 0);

    box.EnableWindow(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(box.GetListHwnd()));
    for (int i = 0; i < box.GetButtonCount(); i++)
        EXPECT_FALSE(box.Button(i)->IsWindowEnabled()) << i;
    EXPECT_GT(captionInk(g_razpGlobalData.clrGrayText), 5);
    EXPECT_EQ(captionInk(g_razpGlobalData.clrBtnText), 0);

    box.EnableWindow(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(box.GetListHwnd()));
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_GT(captionInk(g_razpGlobalData.clrBtnText), 5);

    // Without a caption text nothing is written there.
    box.SetWindowText(_T(""));
    EXPECT_EQ(captionInk(g_razpGlobalData.clrBtnText), 0);
}

TEST_F(EditListTest, InsertCreatesAndEnterStoresTheNewItem)
{
    box.SetStandardButtons();
    Fill({ "a", "b" });

    Key(VK_INSERT);
    EXPECT_EQ(3, box.GetCount());
    EXPECT_TRUE(box.IsNewItem());
    // The caption buttons stay usable during the edit: a press on one ends it.
    EXPECT_TRUE(ButtonsEnabled());
    EndEdit("c");
    EXPECT_EQ((Strings{ "a", "b", "c" }), box.Items());
    EXPECT_EQ((Strings{ "add 2" }), box.hooks);
    EXPECT_FALSE(box.IsNewItem());
    EXPECT_TRUE(ButtonsEnabled());
}

TEST_F(EditListTest, EmptyOrCancelledNewItemIsRemoved)
{
    box.SetStandardButtons();
    Fill({ "a", "b" });
    for (bool bCancel : { false, true })
    {
        box.Click(0);  // New
        ASSERT_EQ(3, box.GetCount());
        EndEdit("", bCancel);
        EXPECT_EQ((Strings{ "a", "b" }), box.Items()) << bCancel;
        EXPECT_TRUE(box.hooks.empty()) << bCancel;
        EXPECT_FALSE(box.IsNewItem());
        EXPECT_TRUE(ButtonsEnabled());
    }
}

TEST_F(EditListTest, EditingAnExistingItem)
{
    box.SetStandardButtons();
    Fill({ "a", "b" });
    box.SelectItem(1);

    // Empty text or cancel: the item keeps its text and no hook runs.
    Key(VK_F2);
    EndEdit("");
    Key(VK_SPACE);
    EndEdit("zz", true);
    EXPECT_EQ((Strings{ "a", "b" }), box.Items());
    EXPECT_TRUE(box.hooks.empty());

    Key(VK_F2);
    EndEdit("bee");
    EXPECT_EQ((Strings{ "a", "bee" }), box.Items());
    EXPECT_EQ((Strings{ "rename 1" }), box.hooks);

    // Space with Shift does not start an edit.
    NotifyKey(VK_SPACE, { VK_SHIFT });
    EXPECT_EQ((HWND)NULL, box.EditWindow());
}

TEST_F(EditListTest, DeleteAsksTheDerivedClass)
{
    box.SetStandardButtons();
    Fill({ "a", "b", "c" });

    box.SelectItem(2);
    box.bAllowRemove = FALSE;
    Key(VK_DELETE);
    EXPECT_EQ(3, box.GetCount());
    EXPECT_EQ((Strings{ "before-remove 2" }), box.hooks);

    // Deleting the last item selects the new last one.
    box.bAllowRemove = TRUE;
    box.hooks.clear();
    Key(VK_DELETE);
    EXPECT_EQ((Strings{ "a", "b" }), box.Items());
    EXPECT_EQ(1, box.GetSelItem());

    // Deleting the first keeps the selection at index 0.
    box.SelectItem(0);
    box.Click(1);  // Delete
    EXPECT_EQ((Strings{ "b" }), box.Items());
    EXPECT_EQ(0, box.GetSelItem());

    // Delete without a selection does nothing.
    box.hooks.clear();
    ListView_SetItemState(box.GetListHwnd(), -1, 0, LVIS_SELECTED);
    box.Click(1);
    EXPECT_EQ(1, box.GetCount());
    EXPECT_TRUE(box.hooks.empty());
}

TEST_F(EditListTest, RemoveItemAnswersWhetherTheSelectionMoved)
{
    box.SetStandardButtons();
    Fill({ "a", "b", "c", "d" });
    struct Case { int sel; int remove; BOOL result; int count; int selAfter; };
    const Case cases[] = {
        { 0, 3, FALSE, 3, 0 },   // not the selected item: deleted, selection kept
        { 0, 0, TRUE, 2, 0 },    // the selected item: the next one takes its place
        { 1, 1, TRUE, 1, 0 },    // the selected last item: the new last one
        { 0, 0, FALSE, 0, -1 },  // the only item: nothing left to select
        { -1, 0, FALSE, 0, -1 }, // nothing to delete
    };
    for (const Case& c : cases)
    {
        if (c.sel >= 0)
            box.SelectItem(c.sel);
        EXPECT_EQ(c.result, box.RemoveItem(c.remove)) << c.sel << " " << c.remove;
        EXPECT_EQ(c.count, box.GetCount());
        EXPECT_EQ(c.selAfter, box.GetSelItem());
    }
}

TEST_F(EditListTest, MovesAtTheEndsAndInTheMiddle)
{
    box.SetStandardButtons();
    Fill({ "a", "b", "c" });

    // Up on the first item and Down on the last do nothing.
    box.SelectItem(0);
    box.Click(2);  // Move Up
    box.SelectItem(2);
    box.Click(3);  // Move Down
    EXPECT_EQ((Strings{ "a", "b", "c" }), box.Items());
    EXPECT_TRUE(box.hooks.empty());
    EXPECT_EQ(0, box.nRemoveItemCalls);

    // Down from the first: removed and added again, data kept, selected there.
    box.SelectItem(0);
    box.Click(3);
    EXPECT_EQ((Strings{ "b", "a", "c" }), box.Items());
    EXPECT_EQ((std::vector<DWORD_PTR>{ 101, 100, 102 }), box.Data());
    EXPECT_EQ(1, box.GetSelItem());
    EXPECT_EQ((Strings{ "down 1" }), box.hooks);
    EXPECT_EQ(1, box.nRemoveItemCalls);
    EXPECT_EQ(1, box.nAddItemCalls);

    // Up from the last with Alt+Up.
    box.hooks.clear();
    box.SelectItem(2);
    NotifyKey(VK_UP, { VK_MENU });
    EXPECT_EQ((Strings{ "b", "c", "a" }), box.Items());
    EXPECT_EQ(1, box.GetSelItem());
    EXPECT_EQ((Strings{ "up 1" }), box.hooks);

    // Alt+Down on the last item does nothing.
    box.hooks.clear();
    box.SelectItem(2);
    NotifyKey(VK_DOWN, { VK_MENU });
    EXPECT_EQ((Strings{ "b", "c", "a" }), box.Items());
    EXPECT_TRUE(box.hooks.empty());
}

// Alt+Up and Alt+Down pressed on the keyboard reach the list as system
// keys: the list view sends no key notification for them, the box's
// pre-translation moves the item.
TEST_F(EditListTest, AltArrowKeysPressedOnTheKeyboardMoveTheSelectedItem)
{
    box.SetStandardButtons();
    Fill({ "a", "b", "c" });
    ::SetFocus(box.GetListHwnd());
    orvisk_test::PumpPreTranslated(30);

    struct Case { WORD vk; int selBefore; Strings items; int selAfter; const char* hook; };
    const Case cases[] = {
        { VK_UP, 2, { "a", "c", "b" }, 1, "up 1" },
        { VK_UP, 1, { "c", "a", "b" }, 0, "up 0" },
        { VK_DOWN, 0, { "a", "c", "b" }, 1, "down 1" },
        { VK_DOWN, 2, { "a", "c", "b" }, 2, nullptr },  // the last item stays
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vk == VK_UP ? "Alt+Up" : "Alt+Down");
        box.hooks.clear();
        box.SelectItem(c.selBefore);
        ASSERT_EQ(box.GetListHwnd(), ::GetFocus());
        orvisk_test::SendKey(VK_MENU, true);
        orvisk_test::PumpPreTranslated(30);
        orvisk_test::PressKey(c.vk);
        orvisk_test::PumpPreTranslated(50);
        orvisk_test::SendKey(VK_MENU, false);
        orvisk_test::PumpPreTranslated(30);
        EXPECT_EQ(c.items, box.Items());
        EXPECT_EQ(c.selAfter, box.GetSelItem());
        EXPECT_EQ(c.hook ? Strings{ c.hook } : Strings{}, box.hooks);
    }
}

TEST_F(EditListTest, ModifiersMustMatchExactly)
{
    box.SetStandardButtons();
    Fill({ "a" });
    NotifyKey(VK_INSERT, { VK_CONTROL });
    EXPECT_EQ(1, box.GetCount());
    EXPECT_EQ((HWND)NULL, box.EditWindow());
}

TEST_F(EditListTest, DoubleClickOnEmptyAreaCreatesOnlyWithNewButton)
{
    Fill({ "a" });
    CRect rectList;
    ::GetClientRect(box.GetListHwnd(), rectList);
    LPARAM ptEmpty = PointParam(rectList.Width() / 2, rectList.bottom - 10);
    ListView_SetItemState(box.GetListHwnd(), -1, 0, LVIS_SELECTED);

    // Without standard buttons: nothing.
    ::SendMessage(box.GetListHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, ptEmpty);
    PumpMessages(20);
    EXPECT_EQ(1, box.GetCount());
    EXPECT_EQ((HWND)NULL, box.EditWindow());

    box.SetStandardButtons(RAZP_EDITLIST_NEW);
    ListView_SetItemState(box.GetListHwnd(), -1, 0, LVIS_SELECTED);
    ::SetFocus(box.GetListHwnd());
    ::SendMessage(box.GetListHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, ptEmpty);
    PumpMessages(20);
    EXPECT_EQ(2, box.GetCount());
    EXPECT_NE((HWND)NULL, box.EditWindow());
    EndEdit("new");
    EXPECT_EQ((Strings{ "a", "new" }), box.Items());
}

TEST_F(EditListTest, ButtonsWithoutStandardButtonsDoNothing)
{
    ASSERT_TRUE(box.AddButton(IDB_RAZP_EDITLIST_NEW, _T("New"), VK_INSERT, 0, (UINT)-11));
    Fill({ "a" });
    box.Click(0);
    Key(VK_INSERT);
    EXPECT_EQ(1, box.GetCount());
    EXPECT_EQ((HWND)NULL, box.EditWindow());
}

// Real input, pumped as the framework's loop does (the box and the editor
// pre-translate keys).
void PumpTyped()
{
    orvisk_test::PumpUntilInputTaken(30, [] { orvisk_test::DispatchPendingPreTranslated(); });
}

// A double click on Delete removes two items, on Move Down moves two places:
// each click of it is a click, the double-click notice between them none.
TEST_F(EditListTest, ADoubleClickOnACaptionButtonIsTwoClicks)
{
    box.SetStandardButtons();
    struct Case { const char* name; int nButton; Strings items; int selAfter; Strings hooks; };
    const Case cases[] = {
        { "Delete", 1, { "c", "d", "e" }, 0, { "before-remove 0", "before-remove 0" } },
        { "Move Down", 3, { "b", "c", "a", "d", "e" }, 2, { "down 1", "down 2" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListView_DeleteAllItems(box.GetListHwnd());
        Fill({ "a", "b", "c", "d", "e" });
        box.SelectItem(0);
        orvisk_test::ClickWindow(box.Button(c.nButton)->m_hWnd, 2);
        orvisk_test::PumpInput(30);
        EXPECT_EQ(c.items, box.Items());
        EXPECT_EQ(c.selAfter, box.GetSelItem());
        EXPECT_EQ(c.hooks, box.hooks);
        // The next case's clicks make no double click with these.
        orvisk_test::MoveCursorTo({ 10, 10 });
        orvisk_test::ClickHere();
        orvisk_test::PumpInput(30);
    }
}

// Keys typed in one burst (the modifier's press and release around the key
// in one batch) are judged by the modifiers held when the key was typed, not
// by the keyboard as it is once the box reads them: Alt+Up and Alt+Down move
// the selected item, Ctrl+Insert and Shift+Space start nothing.
class EditListBurstTest : public EditListTest, public ::testing::WithParamInterface<orvisk_test::InputPath>
{
};

TEST_P(EditListBurstTest, ModifiersAreThoseHeldWhenTheKeyWasTyped)
{
    orvisk_test::ScopedInputPath path(GetParam());
    box.SetStandardButtons();
    // Keys through the X server go where the pointer is: over the list.
    CRect rectList;
    ::GetWindowRect(box.GetListHwnd(), rectList);
    orvisk_test::MoveCursorTo(rectList.CenterPoint());
    struct Case { const char* name; WORD vk; WORD modifier; Strings items; int selAfter; bool bEdits; };
    const Case cases[] = {
        { "Alt+Down", VK_DOWN, VK_MENU, { "b", "a", "c" }, 1, false },
        { "Alt+Up", VK_UP, VK_MENU, { "b", "a", "c" }, 0, false },
        { "Ctrl+Insert", VK_INSERT, VK_CONTROL, { "a", "b", "c" }, -1, false },
        { "Shift+Space", VK_SPACE, VK_SHIFT, { "a", "b", "c" }, -1, false },
        { "Insert", VK_INSERT, 0, { "a", "b", "c", "" }, 3, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListView_DeleteAllItems(box.GetListHwnd());
        Fill({ "a", "b", "c" });
        const int selBefore = c.vk == VK_UP ? 1 : 0;
        box.SelectItem(selBefore);
        ::SetFocus(box.GetListHwnd());
        PumpTyped();
        orvisk_test::PressKey(c.vk, c.modifier);
        PumpTyped();
        EXPECT_EQ(c.items, box.Items());
        EXPECT_EQ(c.selAfter < 0 ? selBefore : c.selAfter, box.GetSelItem());
        EXPECT_EQ(c.bEdits, box.EditWindow() != NULL);
        if (box.EditWindow() != NULL)
            EndEdit("", true);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, EditListBurstTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         [](const ::testing::TestParamInfo<orvisk_test::InputPath>& info) {
                             return orvisk_test::InputPathName(info.param);
                         });

// A box whose add, rename or browse hook deletes it, as a page that builds
// itself anew when a tool is added or renamed does.
class CDeletedByItsHookBox : public CRAZPEditListBox
{
public:
    explicit CDeletedByItsHookBox(BOOL bBrowseButton) { m_bBrowseButton = bBrowseButton; }
    std::string deleteOn;  // "add", "rename" or "browse"
    std::function<void()> deleteBox;
    std::vector<std::string> hooks;

    void OnAfterAddItem(int) override { Hook("add"); }
    void OnAfterRenameItem(int) override { Hook("rename"); }
    void OnBrowse() override { Hook("browse"); }

private:
    void Hook(const char* pszName)
    {
        hooks.push_back(pszName);
        if (deleteOn == pszName && deleteBox)
        {
            std::function<void()> fn = deleteBox;
            deleteBox = nullptr;
            fn();
        }
    }
};

// The edit's browse button, in screen coordinates: the strip at the right
// edge of its window, inside the border.
POINT BrowseButtonPoint(HWND hwndEdit)
{
    RECT rectClient;
    ::GetClientRect(hwndEdit, &rectClient);
    POINT pt = { rectClient.right + 10, rectClient.bottom / 2 };
    ::ClientToScreen(hwndEdit, &pt);
    return pt;
}

// An in-place edit ended with the keys, or the editor's browse button used
// with a click or Alt+Down, whose hook deletes the box: the box and its
// editor touch nothing of themselves afterwards (a deleted box's pages are
// taken away at once: a touch faults).
TEST(EditListDeletedByItsHook, TheEndOfAnEditOrABrowseTouchesNothingOfTheBox)
{
    struct Case { const char* name; const char* deleteOn; WORD startKey; bool bBrowse; const char* typed; WORD browseKey; };
    const Case cases[] = {
        { "F2, text, Enter: rename", "rename", VK_F2, false, "x\r", 0 },
        { "Insert, text, Enter: add", "add", VK_INSERT, false, "new\r", 0 },
        { "F2, Alt+Down in the editor: browse", "browse", VK_F2, true, nullptr, VK_DOWN },
        { "F2, a click on the editor's button: browse", "browse", VK_F2, true, nullptr, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHostWnd host;
        ASSERT_TRUE(host.CreateHost(60, 60, 320, 260));
        auto* pBox = new orvisk_test::GuardedOnDelete<CDeletedByItsHookBox>(c.bBrowse ? TRUE : FALSE);
        ASSERT_TRUE(pBox->Create(_T("Tools"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 290, 210), &host,
                                 nBoxId));
        pBox->SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
        pBox->SetStandardButtons();
        pBox->AddItem(_T("a"), 100);
        pBox->AddItem(_T("b"), 101);
        pBox->SelectItem(0);
        pBox->deleteOn = c.deleteOn;
        CDeletedByItsHookBox* pLive = pBox;
        pBox->deleteBox = [&pLive] {
            CDeletedByItsHookBox* p = pLive;
            pLive = nullptr;
            p->DestroyWindow();
            delete p;
        };
        const HWND hwndBox = pBox->m_hWnd;
        const HWND hwndList = pBox->GetListHwnd();
        Activate(host.m_hWnd);
        ::SetFocus(hwndList);
        PumpTyped();
        orvisk_test::FaultCounter faults;

        orvisk_test::TypeKeysAtOnce({ c.startKey });
        PumpTyped();
        const HWND hwndEdit = (HWND)::SendMessage(hwndList, LVM_GETEDITCONTROL, 0, 0);
        ASSERT_NE((HWND)NULL, hwndEdit);
        if (c.typed != nullptr)
            orvisk_test::TypeText(c.typed);
        else if (c.browseKey != 0)
            orvisk_test::PressKey(c.browseKey, VK_MENU);
        else
        {
            orvisk_test::MoveCursorTo(BrowseButtonPoint(hwndEdit));
            orvisk_test::ClickHere();
        }
        PumpTyped();

        EXPECT_EQ(0, faults.Faults());
        EXPECT_EQ(nullptr, pLive);
        EXPECT_FALSE(::IsWindow(hwndBox));
        EXPECT_TRUE(::IsWindow(host.m_hWnd));
        if (pLive != nullptr)
        {
            pLive->DestroyWindow();
            delete pLive;
        }
        host.DestroyWindow();
    }
}


// A box whose browse action takes the focus away, as a file or folder dialog
// does: that ends the label edit, and the list view destroys the editor.
class CFocusTakingBrowseBox : public CRAZPEditListBox
{
public:
    CFocusTakingBrowseBox() { m_bBrowseButton = TRUE; }
    HWND hwndTakesFocus = NULL;
    int nBrowses = 0;

    void OnBrowse() override
    {
        nBrowses++;
        ::SetFocus(hwndTakesFocus);
    }
};

// After the browse action the focus comes back to the box, which gives it to
// its list, also when the action ended the edit and its editor is gone.
TEST(EditListBrowse, TheFocusComesBackToTheListAfterABrowseThatTookIt)
{
    struct Case { const char* name; WORD browseKey; };
    const Case cases[] = {
        { "Alt+Down in the editor", VK_DOWN },
        { "a click on the editor's button", 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHostWnd host;
        ASSERT_TRUE(host.CreateHost(60, 60, 320, 280));
        CEdit other;
        ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 220, 290, 244), &host, nBoxId + 1));
        CFocusTakingBrowseBox box;
        ASSERT_TRUE(box.Create(_T("Tools"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 290, 210), &host, nBoxId));
        box.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
        box.hwndTakesFocus = other.m_hWnd;
        box.AddItem(_T("a"), 100);
        box.AddItem(_T("b"), 101);
        box.SelectItem(0);
        const HWND hwndList = box.GetListHwnd();
        Activate(host.m_hWnd);
        ::SetFocus(hwndList);
        PumpTyped();

        orvisk_test::TypeKeysAtOnce({ VK_F2 });
        PumpTyped();
        const HWND hwndEdit = (HWND)::SendMessage(hwndList, LVM_GETEDITCONTROL, 0, 0);
        ASSERT_NE((HWND)NULL, hwndEdit);
        if (c.browseKey != 0)
            orvisk_test::PressKey(c.browseKey, VK_MENU);
        else
        {
            orvisk_test::MoveCursorTo(BrowseButtonPoint(hwndEdit));
            orvisk_test::ClickHere();
        }
        PumpTyped();

        EXPECT_EQ(1, box.nBrowses);
        EXPECT_FALSE(::IsWindow(hwndEdit));
        EXPECT_EQ(hwndList, ::GetFocus());
        box.DestroyWindow();
        host.DestroyWindow();
    }
}


// A box that counts its selection notices.
class CSelectionCountingBox : public CRAZPEditListBox
{
public:
    int nSelectionChanges = 0;
    void OnSelectionChanged() override { nSelectionChanges++; }
};

// A dialog with a box as a member, subclassed from its static item each
// time the dialog is shown.
class CEditListDlg : public CDialog
{
public:
    CSelectionCountingBox box;
    CEditListDlg() : CDialog(IDD_TEST_EDITLIST) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_TEST_EDITLIST, box);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        box.SetStandardButtons();
        for (LPCTSTR lpszItem : { _T("a"), _T("b"), _T("c") })
            box.AddItem(lpszItem);
        return TRUE;
    }
};

// The screen centre of a list item's label.
POINT ItemLabelPoint(HWND hwndList, int iItem)
{
    RECT rect = {};
    rect.left = LVIR_LABEL;
    ::SendMessage(hwndList, LVM_GETITEMRECT, (WPARAM)iItem, (LPARAM)&rect);
    POINT pt = { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
    ::ClientToScreen(hwndList, &pt);
    return pt;
}

// What one showing of the dialog saw.
struct Showing
{
    bool bList = false;         // the box had its list view
    int nButtons = 0;           // and that many caption buttons
    int nClickNotices = -1;     // selection notices after a real click on an item
    int nSelectedByClick = -1;  // the item selected then
};

// Shows the dialog modally: a real click on the third item, then, with
// bCloseWithNoticePending, the first item selected and the dialog closed
// before the selection notice that posts comes.
Showing ShowEditListDialog(CEditListDlg& dlg, bool bCloseWithNoticePending)
{
    Showing seen;
    const int nAtStart = dlg.box.nSelectionChanges;
    int nPhase = 0;
    int nBefore = 0;
    DWORD dwShown = 0, dwClicked = 0;
    CModalDriver driver([&]() {
        CSelectionCountingBox& box = dlg.box;
        if (nPhase == 0)
        {
            if (dlg.GetSafeHwnd() == NULL || !dlg.IsWindowVisible())
                return false;
            seen.bList = box.GetListHwnd() != NULL;
            seen.nButtons = box.GetButtonCount();
            if (!seen.bList || box.GetCount() != 3)
            {
                dlg.EndDialog(IDCANCEL);
                return true;
            }
            // The notice of the first item's selection by AddItem comes
            // first (or never, which the caller sees).
            if (dwShown == 0)
                dwShown = ::GetTickCount();
            if (box.nSelectionChanges == nAtStart && ::GetTickCount() - dwShown < 5000)
                return false;
            nBefore = box.nSelectionChanges;
            orvisk_test::MoveCursorTo(ItemLabelPoint(box.GetListHwnd(), 2));
            orvisk_test::ClickHere();
            dwClicked = ::GetTickCount();
            nPhase = 1;
            return false;
        }
        // The click's notice, and time for a second one that must not come.
        if (box.GetSelItem() != 2 || box.nSelectionChanges == nBefore)
        {
            if (::GetTickCount() - dwClicked < 5000)
                return false;
        }
        else if (nPhase == 1)
        {
            nPhase = 2;
            return false;
        }
        seen.nClickNotices = box.nSelectionChanges - nBefore;
        seen.nSelectedByClick = box.GetSelItem();
        if (bCloseWithNoticePending)
            box.SelectItem(0);  // posts the notice; the dialog goes before it comes
        dlg.EndDialog(IDOK);
        return true;
    });
    dlg.DoModal();
    EXPECT_FALSE(driver.TimedOut());
    return seen;
}

// A dialog with an edit list box member shown twice: the second window of
// the box has its list view and its own caption buttons, and its selection
// changes are told again, also after the first window went while its
// selection notice was on its way. Real clicks pick the items.
TEST(EditListInADialogShownTwice, TheSecondWindowHasItsListAndItsSelectionNotices)
{
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths)
    {
        if (path == orvisk_test::InputPath::XServer && !orvisk_test::XInputAvailable())
            continue;
        orvisk_test::ScopedInputPath usePath(path);
        SCOPED_TRACE(orvisk_test::InputPathName(path));
        CEditListDlg dlg;

        const Showing first = ShowEditListDialog(dlg, true);
        EXPECT_TRUE(first.bList);
        EXPECT_EQ(4, first.nButtons);
        EXPECT_EQ(1, first.nClickNotices);
        EXPECT_EQ(2, first.nSelectedByClick);
        // The notice posted last never reached the first window; the box
        // keeps nothing of that window.
        const int nAfterFirst = dlg.box.nSelectionChanges;
        PumpMessages(50);
        EXPECT_EQ(nAfterFirst, dlg.box.nSelectionChanges);
        EXPECT_EQ((HWND)NULL, dlg.box.GetListHwnd());
        EXPECT_EQ(0, dlg.box.GetButtonCount());

        const Showing second = ShowEditListDialog(dlg, false);
        EXPECT_TRUE(second.bList);
        EXPECT_EQ(4, second.nButtons);
        EXPECT_GT(dlg.box.nSelectionChanges, nAfterFirst) << "the selection by AddItem is told";
        EXPECT_EQ(1, second.nClickNotices);
        EXPECT_EQ(2, second.nSelectedByClick);
    }
}

}  // namespace
