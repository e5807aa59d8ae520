// The ribbon combo box: items, selection, ids, size, twins and its list.
#include "ribbon_bar_fixture.h"

#include <gtest/gtest.h>

#include "../support/input_helpers.h"
#include "../support/screenshot.h"
#include "../support/window_helpers.h"

using namespace ribbon_host;
using orvisk_test::PumpMessages;

namespace {

TEST(RibbonCombo, AddingAListedTextAnswersItsIndexAndSelectionFollowsItsRules)
{
    CRAZPRibbonComboBox combo(1);
    EXPECT_EQ(0, combo.AddItem(_T("arial")));
    EXPECT_EQ(1, combo.AddItem(_T("Times")));
    EXPECT_EQ(2, combo.AddItem(_T("Courier")));
    // Listed already (ignoring case): its own index, nothing added.
    EXPECT_EQ(0, combo.AddItem(_T("Arial")));
    EXPECT_EQ(3, combo.GetCount());
    struct Case {
        int nSelect;
        BOOL bResult;
        int nCurSel;
        LPCTSTR pszText;
    } cases[] = {{1, TRUE, 1, _T("Times")}, {-5, TRUE, -1, _T("")}, {3, FALSE, -1, _T("")}, {2, TRUE, 2, _T("Courier")}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.bResult, combo.SelectItem(c.nSelect)) << c.nSelect;
        EXPECT_EQ(c.nCurSel, combo.GetCurSel()) << c.nSelect;
        EXPECT_EQ(CString(c.pszText), combo.GetEditText()) << c.nSelect;
    }
    EXPECT_EQ((UINT)-202, RAZPComboItemID(2));
    EXPECT_EQ(2, RAZPComboItemIndex((UINT)-202));
    CRAZPRibbonComboBox wide(2);
    CClientDC dc(NULL);
    EXPECT_EQ(133, wide.GetRegularSize(&dc).cx);
}

class RibbonComboHost : public RibbonHostTest
{
protected:
};

TEST_F(RibbonComboHost, TwinsFollowEachOtherWithoutRecursion)
{
    bar->GetQuickAccessToolbar().Add(p.pFontSize);
    bar->AdjustLayout();
    CRAZPRibbonElementArray ar;
    bar->GetElementsByID(ID_RB_FONT_SIZE, ar);
    ASSERT_EQ(2, ar.GetSize());
    CRAZPRibbonComboBox* pCopy = DYNAMIC_DOWNCAST(CRAZPRibbonComboBox, ar[1]);
    ASSERT_NE(nullptr, pCopy);
    EXPECT_TRUE(p.pFontSize->SelectItem(3));
    EXPECT_EQ(3, pCopy->GetCurSel());
    EXPECT_TRUE(pCopy->SelectItem(5));
    EXPECT_EQ(5, p.pFontSize->GetCurSel());
    EXPECT_EQ(CString(_T("14")), p.pFontSize->GetEditText());
}

TEST_F(RibbonComboHost, AClickOpensTheListAndAChoiceSelectsAndPostsTheCommandOnce)
{
    CPoint pt = p.pFontSize->GetRect().CenterPoint();
    ASSERT_FALSE(p.pFontSize->GetRect().IsRectEmpty());
    bar->ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    PumpMessages(40);
    orvisk_test::ClickHere();
    PumpMessages(150);
    CRAZPPopupMenu* pList = p.pFontSize->GetPopupMenu();
    ASSERT_NE(nullptr, pList);
    CRAZPPopupMenuBar* pMenuBar = pList->GetMenuBar();
    ASSERT_EQ(7, pMenuBar->GetCount());
    EXPECT_EQ((UINT)-202, pMenuBar->GetButton(2)->m_nID);
    orvisk_test::SaveScreenPng(CRect(0, 0, 800, 500), "ribbon_bar_combo_list");
    // The list opens on the selected item; two steps down and Enter choose
    // the fifth (index 4).
    EXPECT_EQ(2, static_cast<CRAZPDropDownList*>(pList)->GetCurSel());
    pList->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    pList->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    PumpMessages(30);
    EXPECT_EQ(4, static_cast<CRAZPDropDownList*>(pList)->GetCurSel());
    pList->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    PumpMessages(150);
    EXPECT_EQ(4, p.pFontSize->GetCurSel());
    EXPECT_EQ(CString(_T("12")), p.pFontSize->GetEditText());
    EXPECT_EQ(1, frame->Count(ID_RB_FONT_SIZE));
    EXPECT_EQ(nullptr, p.pFontSize->GetPopupMenu());
}

}  // namespace
