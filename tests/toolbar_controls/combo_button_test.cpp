// Combo box button: the item lists as tables, the controls on a real toolbar
// in a host frame, typing with real keys, copies of one command in step, the
// archive record and the flat look taken from the screen.
#include <gtest/gtest.h>
#include <utility>
#include "RAZPToolbarComboBoxButton.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "input_helpers.h"
#include "screenshot.h"
#include "poisoned_delete.h"
#include "toolbar_host.h"
#include "toolbar_test_support.h"
#include "controls_host.h"

int toolbar_test::CTestToolBar::s_nLive = 0;

namespace ORVISK_TEST_FILE {

using namespace toolbar_test;
using orvisk_test::PumpMessages;
using namespace controls_test;

// Counts the edit-change notifications a copy takes.
class CCountingCombo : public CRAZPToolbarComboBoxButton
{
public:
    CCountingCombo(DWORD dwStyle) : CRAZPToolbarComboBoxButton(kCmdCombo, -1, dwStyle, 120) {}
    int m_nEditChanges = 0;
    BOOL NotifyCommand(int iNotifyCode) override
    {
        if (iNotifyCode == CBN_EDITCHANGE)
            m_nEditChanges++;
        return CRAZPToolbarComboBoxButton::NotifyCommand(iNotifyCode);
    }
};

void FillThree(CRAZPToolbarComboBoxButton& combo)
{
    combo.AddItem(_T("Alpha"), 11);
    combo.AddItem(_T("Beta"), 22);
    combo.AddItem(_T("Gamma"), 33);
}

// ---- the item lists without a window

TEST(ComboBoxButtonModel, WidthItemsAndSelectionWithoutCombo)
{
    CRAZPToolbarComboBoxButton zero(kCmdCombo, -1, CBS_DROPDOWN, 0);
    EXPECT_EQ(zero.GetWidth(), 150);
    EXPECT_EQ(zero.GetComboStyle(), (DWORD)(0x50200000 | CBS_DROPDOWN));
    CRAZPToolbarComboBoxButton deflt;
    EXPECT_EQ(deflt.GetComboStyle(), (DWORD)0x50200403);

    CRAZPToolbarComboBoxButton combo(kCmdCombo, -1, CBS_DROPDOWNLIST, 100);
    EXPECT_EQ(combo.GetItem(-1), (LPCTSTR)NULL);
    EXPECT_EQ(combo.GetItemData(-1), 0u);
    FillThree(combo);
    EXPECT_STREQ(combo.GetText(), _T("Alpha"));  // the first item becomes the text
    EXPECT_EQ(combo.AddItem(_T("bETA"), 99), 2);  // equal ignoring case: nothing added
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetItemData(1), 22u);
    EXPECT_EQ(combo.GetItem(-1), (LPCTSTR)NULL);
    EXPECT_FALSE(combo.SelectItem(3));
    EXPECT_TRUE(combo.SelectItem(2));
    EXPECT_STREQ(combo.GetItem(-1), _T("Gamma"));
    EXPECT_EQ(combo.GetItemData(-1), 33u);
    EXPECT_EQ(combo.GetItemData(7), 0u);
    EXPECT_EQ(combo.FindItem(_T("GAMMA")), 2);
    EXPECT_EQ(combo.FindItem(_T("Delta")), -1);
}

TEST(ComboBoxButtonModel, SortedInsertionTable)
{
    CRAZPToolbarComboBoxButton combo(kCmdCombo, -1, CBS_DROPDOWNLIST, 100);
    EXPECT_EQ(combo.AddSortedItem(_T("m"), (DWORD)_T('m')), 0);  // empty button
    // Inserted before the first greater item; appended or already present
    // (ignoring case): count - 1.
    struct Case { LPCTSTR item; int index; } cases[] = {
        {_T("c"), 0}, {_T("x"), 2}, {_T("d"), 1}, {_T("a"), 0}, {_T("M"), 4}};
    for (const Case& c : cases)
        EXPECT_EQ(combo.AddSortedItem(c.item, c.item[0]), c.index) << c.item;
    const LPCTSTR order[] = {_T("a"), _T("c"), _T("d"), _T("m"), _T("x")};
    ASSERT_EQ(combo.GetCount(), 5);
    for (int i = 0; i < 5; i++) {
        EXPECT_STREQ(combo.GetItem(i), order[i]);
        EXPECT_EQ(combo.GetItemData(i), (DWORD)order[i][0]);
    }
}

// ---- archive record

std::vector<BYTE> StoreCombo(CRAZPToolbarComboBoxButton& combo) { return StoreBytes(combo); }

TEST(ComboBoxButtonArchive, RoundTripWithAndWithoutContextMenuId)
{
    CRAZPToolbarComboBoxButton src(kCmdCombo, 3, CBS_DROPDOWN, 130);
    FillThree(src);
    src.SelectItem(1);
    src.SetContextMenuID(0x1234);
    src.SetDropDownHeight(90);

    std::vector<BYTE> plain = StoreCombo(src);
    std::vector<BYTE> versioned;
    {
        CVersionedWorkspace ws(6, 41);
        versioned = StoreCombo(src);
    }
    // The versioned record grows by the base button's fields and the menu id.
    CRAZPToolbarButton base(kCmdCombo, 3);
    const size_t nBasePlain = StoreBytes(base).size();
    size_t nBaseVersioned;
    {
        CVersionedWorkspace ws(6, 41);
        nBaseVersioned = StoreBytes(base).size();
    }
    EXPECT_EQ(versioned.size() - plain.size(), nBaseVersioned - nBasePlain + 4);

    struct Case { std::vector<BYTE>* bytes; bool bWorkspace; UINT uiMenu; } cases[] = {
        {&plain, false, 0}, {&versioned, true, 0x1234}};
    for (const Case& c : cases) {
        CRAZPToolbarComboBoxButton dst;
        BOOL bLoaded;
        if (c.bWorkspace) {
            CVersionedWorkspace ws(6, 41);
            bLoaded = LoadBytes(dst, *c.bytes);
        } else {
            bLoaded = LoadBytes(dst, *c.bytes);
        }
        ASSERT_TRUE(bLoaded);
        EXPECT_EQ(dst.m_nID, kCmdCombo);
        EXPECT_EQ(dst.GetWidth(), 130);
        EXPECT_EQ(dst.GetComboStyle(), src.GetComboStyle());
        EXPECT_EQ(dst.m_nDropDownHeight, 90);
        EXPECT_EQ(dst.GetContextMenuID(), c.uiMenu);
        ASSERT_EQ(dst.GetCount(), 3);
        EXPECT_STREQ(dst.GetItem(2), _T("Gamma"));
        EXPECT_EQ(dst.GetItemData(2), 33u);
        EXPECT_EQ(dst.GetCurSel(), 1);  // the selection is applied again
        EXPECT_STREQ(dst.GetText(), _T("Alpha"));
    }
}

TEST(ComboBoxButtonArchive, TruncatedRecordsFailWithoutCrash)
{
    CRAZPToolbarComboBoxButton src(kCmdCombo, 3, CBS_DROPDOWN, 130);
    FillThree(src);
    const std::vector<BYTE> full = StoreCombo(src);
    ASSERT_GT(full.size(), 24u);
    // Cut in the base record, the width, the text, the item count, an item
    // string and the last item's data.
    const size_t cuts[] = {0, 3, full.size() / 3, full.size() / 2, full.size() - 9, full.size() - 1};
    for (size_t nCut : cuts) {
        std::vector<BYTE> part(full.begin(), full.begin() + nCut);
        CRAZPToolbarComboBoxButton dst;
        EXPECT_FALSE(LoadBytes(dst, part)) << nCut;
        EXPECT_LE(dst.m_lstItemData.GetCount(), dst.m_lstItems.GetCount()) << nCut;
    }
}

// ---- on real toolbars

using ComboOnToolbarTest = ControlsOnToolbarTest;

TEST_F(ComboOnToolbarTest, ControlsArePlacedInTheButtonOnAHorizontalBarOnly)
{
    CRAZPToolbarComboBoxButton* pCombo = new CRAZPToolbarComboBoxButton(kCmdCombo, 0, CBS_DROPDOWN, 120);
    FillThree(*pCombo);
    pCombo->SelectItem(1);
    CTestToolBar* pBar = AddBar(0xE800, pCombo);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);

    CComboBox* pWndCombo = pCombo->GetComboBox();
    ASSERT_NE(pWndCombo, (CComboBox*)NULL);
    EXPECT_EQ(pWndCombo->GetParent(), pBar);
    EXPECT_EQ(pWndCombo->GetDlgCtrlID(), (int)kCmdCombo);
    EXPECT_FALSE(pWndCombo->GetStyle() & WS_VISIBLE);  // the button draws the combo
    EXPECT_EQ((int)pWndCombo->SendMessage(CB_GETCOUNT), 3);
    EXPECT_EQ((int)pWndCombo->SendMessage(CB_GETCURSEL), 1);
    EXPECT_EQ((DWORD)pWndCombo->SendMessage(CB_GETITEMDATA, 2), 33u);

    CEdit* pEdit = pCombo->GetEditCtrl();
    ASSERT_NE(pEdit, (CEdit*)NULL);
    EXPECT_TRUE(pEdit->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(WindowText(pEdit), CString(_T("Beta")));
    CRect rectEdit;
    pEdit->GetWindowRect(&rectEdit);
    pBar->ScreenToClient(&rectEdit);
    const CRect rectButton = pCombo->Rect();
    EXPECT_EQ(rectButton.Width(), 120);
    EXPECT_EQ(CRect().IntersectRect(rectEdit, rectButton), TRUE);
    CRect rectUnion;
    rectUnion.UnionRect(rectEdit, rectButton);
    EXPECT_EQ(rectUnion, rectButton);  // the edit lies inside the button
    EXPECT_LT(rectEdit.right, pCombo->GetDropButtonRect().left + 1);
    EXPECT_EQ(CRect().IntersectRect(pCombo->GetComboRect(), rectButton), TRUE);
    EXPECT_TRUE(pCombo->IsHorizontal());

    // A vertical bar: a plain image button, both controls hidden, no click.
    CRAZPToolbarComboBoxButton* pVert = new CRAZPToolbarComboBoxButton(kCmdCombo, 0, CBS_DROPDOWN, 120);
    CTestToolBar* pLeft = AddBar(0xE801, pVert, AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT);
    ASSERT_NE(pLeft, (CTestToolBar*)NULL);
    EXPECT_FALSE(pVert->IsHorizontal());
    EXPECT_EQ(pVert->Rect().Width(), pLeft->GetButton(0)->Rect().Width());
    EXPECT_LT(pVert->Rect().Width(), 60);
    ASSERT_NE(pVert->GetEditCtrl(), (CEdit*)NULL);
    EXPECT_FALSE(pVert->GetEditCtrl()->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pVert->GetComboBox()->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(pVert->OnClick(pLeft, FALSE));
    EXPECT_TRUE(pVert->GetComboRect().IsRectEmpty());
}

TEST_F(ComboOnToolbarTest, LiveComboAddItemSelectsAndRetagsTheMatch)
{
    CRAZPToolbarComboBoxButton* pCombo = new CRAZPToolbarComboBoxButton(kCmdCombo, 0, CBS_DROPDOWNLIST, 120);
    FillThree(*pCombo);
    ASSERT_NE(AddBar(0xE800, pCombo), (CTestToolBar*)NULL);
    CComboBox* pWndCombo = pCombo->GetComboBox();
    ASSERT_NE(pWndCombo, (CComboBox*)NULL);
    EXPECT_EQ(pCombo->AddItem(_T("Gamma"), 77), 2);
    EXPECT_EQ(pCombo->GetCount(), 3);
    EXPECT_EQ((int)pWndCombo->SendMessage(CB_GETCOUNT), 3);
    EXPECT_EQ((int)pWndCombo->SendMessage(CB_GETCURSEL), 2);
    EXPECT_EQ(pCombo->GetItemData(-1), 77u);  // read from the live combo
    EXPECT_EQ(pCombo->AddItem(_T("Delta"), 44), 3);
    EXPECT_EQ((int)pWndCombo->SendMessage(CB_GETCOUNT), 4);
    // The archive reads the live combo back.
    CRAZPToolbarComboBoxButton dst;
    ASSERT_TRUE(LoadBytes(dst, StoreBytes(*pCombo)));
    EXPECT_EQ(dst.GetItemData(2), 77u);
    EXPECT_STREQ(dst.GetItem(3), _T("Delta"));
}

TEST_F(ComboOnToolbarTest, TypingInOneCopyShowsInTheOtherWithoutEcho)
{
    CCountingCombo* pFirst = new CCountingCombo(CBS_DROPDOWN);
    CCountingCombo* pSecond = new CCountingCombo(CBS_DROPDOWN);
    FillThree(*pFirst);
    FillThree(*pSecond);
    ASSERT_NE(AddBar(0xE800, pFirst), (CTestToolBar*)NULL);
    ASSERT_NE(AddBar(0xE801, pSecond, AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM), (CTestToolBar*)NULL);
    CEdit* pEdit = pFirst->GetEditCtrl();
    ASSERT_NE(pEdit, (CEdit*)NULL);
    ASSERT_NE(pSecond->GetEditCtrl(), (CEdit*)NULL);

    orvisk_test::ClickWindow(pEdit->GetSafeHwnd());
    Pump(100);
    ASSERT_EQ(::GetFocus(), pEdit->GetSafeHwnd());
    pEdit->SetSel(0, -1);
    pFirst->m_nEditChanges = pSecond->m_nEditChanges = 0;
    orvisk_test::PressKey('Z');
    orvisk_test::PressKey('E');
    orvisk_test::PressKey('D');
    Pump(150);

    EXPECT_EQ(WindowText(pEdit).MakeLower(), CString(_T("zed")));
    const CString strTyped = WindowText(pEdit);
    EXPECT_EQ(CString(pFirst->GetText()), strTyped);
    EXPECT_EQ(CString(pSecond->GetText()), strTyped);
    EXPECT_EQ(WindowText(pSecond->GetComboBox()), strTyped);
    EXPECT_EQ(WindowText(pSecond->GetEditCtrl()), strTyped);  // the edit part the user sees
    EXPECT_EQ(pFirst->m_nEditChanges, 3);
    EXPECT_EQ(pSecond->m_nEditChanges, 0);  // no echo from the copy

    // Enter with the list closed posts the command to the owner.
    m_pFrame->m_commands.clear();
    orvisk_test::PressKey(VK_RETURN);
    Pump(100);
    ASSERT_EQ(m_pFrame->m_commands.size(), 1u);
    EXPECT_EQ(m_pFrame->m_commands[0].second, 0u);
    EXPECT_EQ(WindowText(pEdit), strTyped);  // Enter typed nothing

    // Escape gives the focus to the frame.
    orvisk_test::PressKey(VK_ESCAPE);
    Pump(100);
    EXPECT_EQ(::GetFocus(), m_pFrame->GetSafeHwnd());
}

TEST_F(ComboOnToolbarTest, KeysDropTheListAndChoosingSelectsEveryCopyOnce)
{
    CRAZPToolbarComboBoxButton* pFirst = new CRAZPToolbarComboBoxButton(kCmdCombo, 0, CBS_DROPDOWN, 120);
    CRAZPToolbarComboBoxButton* pSecond = new CRAZPToolbarComboBoxButton(kCmdCombo, 0, CBS_DROPDOWN, 120);
    FillThree(*pFirst);
    FillThree(*pSecond);
    pFirst->SelectItem(0);
    pSecond->SelectItem(0);
    ASSERT_NE(AddBar(0xE800, pFirst), (CTestToolBar*)NULL);
    ASSERT_NE(AddBar(0xE801, pSecond, AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM), (CTestToolBar*)NULL);
    CEdit* pEdit = pFirst->GetEditCtrl();
    ASSERT_NE(pEdit, (CEdit*)NULL);
    orvisk_test::ClickWindow(pEdit->GetSafeHwnd());
    Pump(100);
    ASSERT_EQ(::GetFocus(), pEdit->GetSafeHwnd());

    orvisk_test::PressKey(VK_DOWN);  // drops the list
    Pump(150);
    EXPECT_TRUE(pFirst->GetComboBox()->SendMessage(CB_GETDROPPEDSTATE));
    m_pFrame->m_commands.clear();
    orvisk_test::PressKey(VK_DOWN);  // goes to the combo: next item
    orvisk_test::PressKey(VK_DOWN);
    orvisk_test::PressKey(VK_RETURN);  // with the list open: to the combo
    Pump(200);
    EXPECT_FALSE(pFirst->GetComboBox()->SendMessage(CB_GETDROPPEDSTATE));
    EXPECT_EQ(pFirst->GetCurSel(), 2);
    EXPECT_STREQ(pFirst->GetText(), _T("Gamma"));
    EXPECT_EQ(WindowText(pEdit), CString(_T("Gamma")));
    EXPECT_EQ(pSecond->GetCurSel(), 2);
    EXPECT_EQ((int)pSecond->GetComboBox()->SendMessage(CB_GETCURSEL), 2);
    EXPECT_EQ(WindowText(pSecond->GetEditCtrl()), CString(_T("Gamma")));
    int nSelEndOk = 0, nPlain = 0;
    for (const auto& c : m_pFrame->m_commands) {
        nSelEndOk += c.second == CBN_SELENDOK;
        nPlain += c.second == 0;
    }
    EXPECT_EQ(nSelEndOk, 1);  // one choice, one command; the copy does not notify
    EXPECT_EQ(nPlain, 0);     // Enter went to the open list, not to the owner

    // Escape closes a dropped list.
    orvisk_test::PressKey(VK_DOWN);
    Pump(150);
    ASSERT_TRUE(pFirst->GetComboBox()->SendMessage(CB_GETDROPPEDSTATE));
    orvisk_test::PressKey(VK_ESCAPE);
    Pump(150);
    EXPECT_FALSE(pFirst->GetComboBox()->SendMessage(CB_GETDROPPEDSTATE));
    EXPECT_EQ(::GetFocus(), m_pFrame->GetSafeHwnd());
}

// The flat look: white field, drop button with its arrow, grey when disabled.
TEST_F(ComboOnToolbarTest, FlatLookFromTheScreen)
{
    CRAZPToolbarComboBoxButton* pList = new CRAZPToolbarComboBoxButton(kCmdCombo, 0, CBS_DROPDOWNLIST, 120);
    FillThree(*pList);
    pList->SelectItem(0);
    CTestToolBar* pBar = AddBar(0xE800, pList);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(50);
    orvisk_test::SaveWindowPng(pBar->GetSafeHwnd(), "combo_button_enabled");
    orvisk_test::Image image = orvisk_test::CaptureWindow(pBar->GetSafeHwnd());
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    CRect rectWnd;
    pBar->GetWindowRect(&rectWnd);
    CPoint ptOrigin(0, 0);
    pBar->ClientToScreen(&ptOrigin);
    const CPoint offset = ptOrigin - rectWnd.TopLeft();

    const CRect rectCombo = pList->GetComboRect() + offset;
    const CRect rectDrop = pList->GetDropButtonRect() + offset;
    ASSERT_FALSE(rectCombo.IsRectEmpty());
    // The text field is the window colour left of the drop button.
    const COLORREF clrWindow = g_razpGlobalData.clrWindow;
    EXPECT_EQ(image.ColorAt(rectCombo.left + 4, rectCombo.bottom - 4), clrWindow);
    // The drop button holds a dark arrow glyph and is not the window colour.
    int nDark = 0;
    for (int y = rectDrop.top; y < rectDrop.bottom; y++)
        for (int x = rectDrop.left; x < rectDrop.right; x++)
            nDark += GetRValue(image.ColorAt(x, y)) < 64 && GetGValue(image.ColorAt(x, y)) < 64;
    EXPECT_GT(nDark, 3);
    EXPECT_NE(image.ColorAt(rectDrop.left + 1, rectDrop.top + 1), clrWindow);
    // The selected text is drawn in the field.
    int nText = 0;
    for (int x = rectCombo.left + 3; x < rectDrop.left; x++)
        nText += image.ColorAt(x, rectCombo.CenterPoint().y) != clrWindow;
    EXPECT_GT(nText, 2);

    // Disabled: the field takes the button face.
    pList->SetStyle(pList->m_nStyle | TBBS_DISABLED);
    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump(50);
    orvisk_test::SaveWindowPng(pBar->GetSafeHwnd(), "combo_button_disabled");
    image = orvisk_test::CaptureWindow(pBar->GetSafeHwnd());
    EXPECT_EQ(image.ColorAt(rectCombo.left + 4, rectCombo.bottom - 4), g_razpGlobalData.clrBtnFace);
    EXPECT_FALSE(pList->GetComboBox()->IsWindowEnabled());
}

// A combo button whose handler of one notification takes the button off its
// bar (which deletes it), noting whether the combo lived on through it.
class CSelfRemovingCombo : public CRAZPToolbarComboBoxButton
{
public:
    explicit CSelfRemovingCombo(DWORD dwStyle) : CRAZPToolbarComboBoxButton(kCmdCombo, 0, dwStyle, 120) {}
    static int s_nRemoveAt;  // the notification; 0: none
    static int s_nRemoved;
    static BOOL s_bComboLived;
    BOOL NotifyCommand(int iNotifyCode) override
    {
        const BOOL bNotified = CRAZPToolbarComboBoxButton::NotifyCommand(iNotifyCode);
        CRAZPToolBar* pBar = DYNAMIC_DOWNCAST(CRAZPToolBar, GetParentWnd());
        if (iNotifyCode != s_nRemoveAt || pBar == NULL || GetComboBox() == NULL)
            return bNotified;
        const HWND hwndCombo = GetComboBox()->GetSafeHwnd();
        s_nRemoveAt = 0;
        s_nRemoved++;
        pBar->RemoveButton(pBar->ButtonToIndex(this));  // deletes this button
        s_bComboLived = ::IsWindow(hwndCombo);
        return bNotified;
    }
};
int CSelfRemovingCombo::s_nRemoveAt = 0;
int CSelfRemovingCombo::s_nRemoved = 0;
BOOL CSelfRemovingCombo::s_bComboLived = FALSE;

// A click on an item of a combo's dropped list tells of the new selection,
// and takes the focus from the edit part (whose loss is told), from inside
// the list's handling of the click, which goes on with the combo afterwards:
// a handler of either notice that takes the button away leaves the combo to
// end once the notice has returned.
TEST_F(ComboOnToolbarTest, AHandlerThatRemovesTheButtonAtAClickInItsListLetsTheComboEndAfterTheNotice)
{
    struct Case
    {
        const char* name;
        DWORD dwStyle;
        int nRemoveAt;
    } cases[] = {{"new selection", CBS_DROPDOWNLIST, CBN_SELCHANGE},
                 {"focus leaving the edit part", CBS_DROPDOWN, CBN_KILLFOCUS}};
    UINT nBarID = 0xE800;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSelfRemovingCombo* pCombo = new CSelfRemovingCombo(c.dwStyle);
        FillThree(*pCombo);
        CTestToolBar* pBar = AddBar(nBarID++, pCombo);
        ASSERT_NE(pBar, (CTestToolBar*)NULL);
        const HWND hwndCombo = pCombo->GetComboBox()->GetSafeHwnd();
        COMBOBOXINFO info = {};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(::GetComboBoxInfo(hwndCombo, &info));
        ASSERT_NE(info.hwndList, (HWND)NULL);
        if (pCombo->GetEditCtrl() != NULL) {
            orvisk_test::ClickWindow(pCombo->GetEditCtrl()->GetSafeHwnd());
            Pump(100);
            ASSERT_EQ(::GetFocus(), pCombo->GetEditCtrl()->GetSafeHwnd());
        }

        CRect rectDrop = pCombo->GetDropButtonRect();
        pBar->ClientToScreen(rectDrop);
        orvisk_test::MoveCursorTo(rectDrop.CenterPoint());
        Pump(50);
        orvisk_test::ClickHere();
        Pump(150);
        ASSERT_TRUE(::SendMessage(hwndCombo, CB_GETDROPPEDSTATE, 0, 0));
        RECT rectItem = {};
        ASSERT_NE(::SendMessage(info.hwndList, LB_GETITEMRECT, 2, (LPARAM)&rectItem), (LRESULT)LB_ERR);
        CPoint ptItem = CRect(rectItem).CenterPoint();
        ::ClientToScreen(info.hwndList, &ptItem);
        orvisk_test::MoveCursorTo(ptItem);
        Pump(50);

        const int nButtons = pBar->GetCount();
        CSelfRemovingCombo::s_nRemoveAt = c.nRemoveAt;
        CSelfRemovingCombo::s_nRemoved = 0;
        CSelfRemovingCombo::s_bComboLived = FALSE;
        orvisk_test::ClickHere();
        Pump(150);
        CSelfRemovingCombo::s_nRemoveAt = 0;
        EXPECT_EQ(CSelfRemovingCombo::s_nRemoved, 1);
        EXPECT_TRUE(CSelfRemovingCombo::s_bComboLived);
        EXPECT_EQ(pBar->GetCount(), nButtons - 1);
        for (int i = 0; i < 100 && ::IsWindow(hwndCombo); i++)
            Pump(20);
        EXPECT_FALSE(::IsWindow(hwndCombo));
        EXPECT_FALSE(::IsWindow(info.hwndList));
    }
}


// A window of the frame that, losing the focus, takes a button off its bar
// (once).
class CRemovingOnFocusLoss : public CEdit
{
public:
    CRAZPToolBar* m_pBar = NULL;
    CRAZPToolbarButton* m_pButton = NULL;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KILLFOCUS && m_pBar != NULL) {
            CRAZPToolBar* pBar = m_pBar;
            m_pBar = NULL;
            pBar->RemoveButton(pBar->ButtonToIndex(m_pButton));  // deletes the button
        }
        return CEdit::WindowProc(message, wParam, lParam);
    }
};

// A press on the combo gives its edit part the focus; the window that loses
// it takes the button away: the press is handled and nothing touches the
// button afterwards (a deleted button's pages fault when read).
TEST_F(ComboOnToolbarTest, APressWhoseFocusChangeTakesTheButtonAwayTouchesItNoMore)
{
    CRemovingOnFocusLoss edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 200, 200, 230), m_pFrame->m_pView, 0x300));
    CRAZPToolbarComboBoxButton* pCombo =
        new orvisk_test::GuardedOnDelete<CRAZPToolbarComboBoxButton>(kCmdCombo, 0, CBS_DROPDOWN, 120);
    FillThree(*pCombo);
    CTestToolBar* pBar = AddBar(0xE800, pCombo);
    ASSERT_NE(pBar, (CTestToolBar*)NULL);
    orvisk_test::ClickWindow(edit.GetSafeHwnd());
    Pump(100);
    ASSERT_EQ(::GetFocus(), edit.GetSafeHwnd());

    const int nButtons = pBar->GetCount();
    edit.m_pBar = pBar;
    edit.m_pButton = pCombo;
    CRect rectDrop = pCombo->GetDropButtonRect();
    pBar->ClientToScreen(rectDrop);
    orvisk_test::FaultCounter faults;
    orvisk_test::MoveCursorTo(rectDrop.CenterPoint());
    Pump(50);
    orvisk_test::ClickHere();
    for (int i = 0; i < 50 && edit.m_pBar != NULL; i++)
        Pump(20);
    Pump(150);
    EXPECT_EQ(edit.m_pBar, (CRAZPToolBar*)NULL);
    EXPECT_EQ(pBar->GetCount(), nButtons - 1);
    EXPECT_EQ(faults.Faults(), 0);
}

}  // namespace
