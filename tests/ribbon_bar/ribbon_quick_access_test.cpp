// The quick access toolbar: refills from command lists, adds and removes
// copies, hides what has no place behind its customize button, and acts on
// the source elements.
#include "customize_helpers.h"
#include "RAZPMenuGlyphs.h"

#include <gtest/gtest.h>

#include "../support/input_helpers.h"
#include "../support/screenshot.h"
#include "../support/window_helpers.h"
#include "../toolkit_draw/draw_test_common.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;
using orvisk_test::PumpMessages;

class QuickAccess : public RibbonHostTest
{
protected:
    CRAZPRibbonQuickAccessBar* qat = nullptr;

    void SetUp() override
    {
        RibbonHostTest::SetUp();
        qat = &bar->GetQuickAccessToolbar();
    }
    std::vector<UINT> Commands()
    {
        CList<UINT, UINT> lst;
        bar->GetQuickAccessCommands(lst);
        std::vector<UINT> v;
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
            v.push_back(lst.GetNext(pos));
        return v;
    }
    static CList<UINT, UINT>* List(std::initializer_list<UINT> ids)
    {
        static CList<UINT, UINT> lst;
        lst.RemoveAll();
        for (UINT id : ids)
            lst.AddTail(id);
        return &lst;
    }
    CPoint Center(CRAZPBaseRibbonElement* pElem)
    {
        CPoint pt = pElem->GetRect().CenterPoint();
        bar->ClientToScreen(&pt);
        return pt;
    }
};

TEST_F(QuickAccess, ReplacingCommandsKeepsFoundCopiesSeparatorsAndTheCustomizeButtonLast)
{
    EXPECT_EQ((std::vector<UINT>{ID_RB_SAVE, ID_RB_CUT, ID_RB_COPY}), Commands());
    bar->SetQuickAccessCommands(*List({ID_RB_NEW, 0, 12345}));
    ASSERT_EQ(3, qat->GetCount());
    EXPECT_EQ((UINT)ID_RB_NEW, qat->GetAt(0)->GetID());
    EXPECT_TRUE(qat->GetAt(0)->IsQuickAccessMode());
    EXPECT_TRUE(qat->GetAt(1)->IsSeparator());
    EXPECT_NE(nullptr, qat->GetCustomizeButton());
    EXPECT_EQ(std::vector<UINT>{ID_RB_NEW}, Commands());
    // The default list stays the first one.
    std::vector<UINT> defaults;
    for (POSITION pos = qat->GetDefaultCommands().GetHeadPosition(); pos != NULL;)
        defaults.push_back(qat->GetDefaultCommands().GetNext(pos));
    EXPECT_EQ((std::vector<UINT>{ID_RB_SAVE, 0, ID_RB_CUT, ID_RB_COPY}), defaults);
}

TEST_F(QuickAccess, AddGoesBeforeTheCustomizeButtonAndRemoveDeletesOnlyTheFirstCopy)
{
    qat->Add(p.pBold);
    const int n = qat->GetCount();
    EXPECT_EQ((UINT)ID_RB_BOLD, qat->GetAt(n - 2)->GetID());
    EXPECT_EQ(p.pBold, qat->GetAt(n - 2)->GetOriginal());
    EXPECT_EQ(qat->GetCustomizeButton(), qat->GetAt(n - 1));
    qat->Add(p.pCut);
    qat->Remove(p.pCut);
    // The first Cut copy went; the new one stays before the button.
    EXPECT_EQ((std::vector<UINT>{ID_RB_SAVE, ID_RB_COPY, ID_RB_BOLD, ID_RB_CUT}), Commands());
    EXPECT_EQ(CSize(13, 18), qat->GetCustomizeButton()->GetCompactSize(NULL));
}

TEST_F(QuickAccess, ACopyClickedSendsItsSourcesCommandOnceAndFollowsItsUpdateHandler)
{
    bar->AdjustLayout();
    PumpMessages(30);
    CRAZPBaseRibbonElement* pCutCopy = qat->GetAt(2);
    ASSERT_EQ((UINT)ID_RB_CUT, pCutCopy->GetID());
    ASSERT_FALSE(pCutCopy->GetRect().IsRectEmpty());
    EXPECT_LE(pCutCopy->GetRect().bottom, bar->GetTabsHeight());
    orvisk_test::MoveCursorTo(Center(pCutCopy));
    PumpMessages(40);
    orvisk_test::ClickHere();
    PumpMessages(80);
    EXPECT_EQ(1, frame->Count(ID_RB_CUT));
    frame->disabled.insert(ID_RB_CUT);
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(pCutCopy->IsDisabled());
    EXPECT_TRUE(p.pCut->IsDisabled());
    orvisk_test::SaveWindowPng(frame->GetSafeHwnd(), "ribbon_bar_quick_access");
}

TEST_F(QuickAccess, WithoutRoomCopiesHideBehindTheCustomizeButtonWhichOpensThem)
{
    for (int i = 0; i < 10; i++)
        qat->Add(p.pBold);
    // A narrow frame: some copies have no place.
    frame->SetWindowPos(NULL, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(50);
    CRAZPRibbonQuickAccessCustomizeButton* pButton = qat->GetCustomizeButton();
    ASSERT_FALSE(pButton->GetRect().IsRectEmpty());
    ASSERT_GE(pButton->GetHidden().GetSize(), 2);
    EXPECT_EQ(pButton, pButton->GetHidden()[pButton->GetHidden().GetSize() - 1]);
    EXPECT_TRUE(pButton->GetHidden()[0]->GetRect().IsRectEmpty());
    EXPECT_EQ(CString(_T("More Controls")), pButton->GetToolTipText());
    // Glyph 31 (two chevrons) by pixels: black on the middle row at the
    // glyph's tips.
    orvisk_test::Image img = orvisk_test::CaptureWindow(bar->GetSafeHwnd());
    const CSize g = CRAZPMenuGlyphs::Size();
    const CRect r = pButton->GetRect();
    const CPoint origin(r.CenterPoint().x - g.cx / 2, r.CenterPoint().y - g.cy / 2);
    EXPECT_EQ(RGB(0, 0, 0), img.ColorAt(origin.x + 4, origin.y + 4));
    EXPECT_EQ(RGB(0, 0, 0), img.ColorAt(origin.x + 7, origin.y + 4));
    // A click opens the hidden copies and a copy of the button.
    orvisk_test::MoveCursorTo(Center(pButton));
    PumpMessages(40);
    orvisk_test::ClickHere();
    PumpMessages(150);
    CRAZPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, pButton->GetPopupMenu());
    ASSERT_NE(nullptr, pMenu);
    CRAZPRibbonPanel* pPanel = pMenu->GetPanelMenuBar().GetPanel();
    EXPECT_EQ(pButton->GetHidden().GetSize(), pPanel->GetCount());
    EXPECT_TRUE(pPanel->GetAt(pPanel->GetCount() - 1)->IsKindOf(RUNTIME_CLASS(CRAZPRibbonQuickAccessCustomizeButton)));
    orvisk_test::SaveScreenPng(CRect(0, 0, 1100, 500), "ribbon_bar_quick_access_hidden");
    // A click while it is open only highlights the button.
    pButton->OnLButtonDown(pButton->GetRect().TopLeft());
    EXPECT_TRUE(pButton->IsHighlighted());
    EXPECT_EQ(pMenu, pButton->GetPopupMenu());
    // Refilling empties the hidden list before the copies go.
    pMenu->SendMessage(WM_CLOSE);
    PumpMessages(50);
    bar->SetQuickAccessCommands(*List({ID_RB_SAVE}));
    EXPECT_EQ(0, pButton->GetHidden().GetSize());
}

TEST_F(QuickAccess, WithEverythingPlacedTheButtonShowsTheDropDownMarkAndOpensNoPopup)
{
    bar->AdjustLayout();
    PumpMessages(30);
    CRAZPRibbonQuickAccessCustomizeButton* pButton = qat->GetCustomizeButton();
    EXPECT_EQ(0, pButton->GetHidden().GetSize());
    orvisk_test::Image img = orvisk_test::CaptureWindow(bar->GetSafeHwnd());
    const CSize g = CRAZPMenuGlyphs::Size();
    const CRect r = pButton->GetRect();
    const CPoint origin(r.CenterPoint().x - g.cx / 2, r.CenterPoint().y - g.cy / 2);
    // Glyph 29: a bar on row 1, the point of the triangle on row 6.
    EXPECT_EQ(RGB(0, 0, 0), img.ColorAt(origin.x + 1, origin.y + 1));
    EXPECT_EQ(RGB(0, 0, 0), img.ColorAt(origin.x + 4, origin.y + 6));
    pButton->OnLButtonDown(pButton->GetRect().TopLeft());
    // No context-menu manager: no menu, the button is not left dropped down.
    EXPECT_EQ(nullptr, pButton->GetPopupMenu());
    EXPECT_FALSE(pButton->IsDroppedDown());
    EXPECT_EQ(pButton->GetRect(), r);
}

// With every copy placed, a click on the customize button shows the ribbon's
// context menu below it; the button's own rectangle stays in client
// coordinates.
TEST_F(QuickAccess, WithNothingHiddenTheCustomizeButtonShowsTheContextMenuBelowIt)
{
    CRecordingMenuManager manager;
    g_pContextMenuManager = &manager;
    bar->AdjustLayout();
    PumpMessages(30);
    CRAZPRibbonQuickAccessCustomizeButton* pButton = qat->GetCustomizeButton();
    ASSERT_EQ(0, pButton->GetHidden().GetSize());
    const CRect rect = pButton->GetRect();
    orvisk_test::MoveCursorTo(Center(pButton));
    PumpMessages(40);
    orvisk_test::ClickHere();
    PumpMessages(100);
    g_pContextMenuManager = NULL;
    ASSERT_EQ(1, manager.nCalls);
    EXPECT_EQ((UINT)-102, manager.items.front());
    CRect rectScreen = rect;
    bar->ClientToScreen(rectScreen);
    EXPECT_EQ(CPoint(rectScreen.left, rectScreen.bottom), manager.ptLast);
    EXPECT_EQ(rect, pButton->GetRect());
    EXPECT_FALSE(pButton->IsDroppedDown());
    EXPECT_EQ(nullptr, pButton->GetPopupMenu());
}

// Refilling the toolbar deletes its copies: the bar's hot and pressed
// pointers into it are cleared first, and the release that follows sends
// nothing.
TEST_F(QuickAccess, RefillingClearsTheBarsPointersIntoTheToolbarFirst)
{
    bar->AdjustLayout();
    PumpMessages(30);
    CRAZPBaseRibbonElement* pCopy = qat->GetAt(2);
    ASSERT_EQ((UINT)ID_RB_CUT, pCopy->GetID());
    orvisk_test::MoveCursorTo(Center(pCopy));
    PumpMessages(60);
    ASSERT_EQ(pCopy, bar->GetHighlightedElement());
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    PumpMessages(40);
    ASSERT_EQ(pCopy, bar->GetPressedElement());
    bar->SetQuickAccessCommands(*List({ID_RB_SAVE, ID_RB_COPY}));
    EXPECT_EQ(nullptr, bar->GetHighlightedElement());
    EXPECT_EQ(nullptr, bar->GetPressedElement());
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(60);
    EXPECT_EQ(0, frame->Count(ID_RB_CUT));
    EXPECT_EQ((std::vector<UINT>{ID_RB_SAVE, ID_RB_COPY}), Commands());
}

}  // namespace
