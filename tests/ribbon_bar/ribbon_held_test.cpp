// Gestures of a left button held since the press that opened a ribbon
// popup (the application menu, a menu button's sub-items, the colour
// popup, a combo box's list), through SendInput and through the X server,
// whose grab keeps the events of a held button on the pressed window.
#include "ribbon_bar_fixture.h"
#include "RAZPColorBar.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "../support/framework_pump.h"
#include "../support/input_helpers.h"
#include "../support/input_path_fixture.h"
#include "../support/window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;

class RibbonHeld : public orvisk_test::InputPathFixture<RibbonHostTest>
{
protected:
    // The element whose popup the gesture opens, and the item it chooses
    // (its command).
    struct Case {
        const char* pszName;
        std::function<CRAZPBaseRibbonElement*(RibbonHeld&)> element;
        UINT nItem;
    };
    static std::vector<Case> Cases()
    {
        return {
            {"application button", [](RibbonHeld& t) { return (CRAZPBaseRibbonElement*)&t.bar->GetMainButton(); },
             ID_RB_OPEN},
            {"menu button Select", [](RibbonHeld& t) { return (CRAZPBaseRibbonElement*)t.p.pSelect; },
             ID_RB_SELECT_NONE},
            // A colour other than the current one; the button sends its command.
            {"colour button's menu part", [](RibbonHeld& t) { return (CRAZPBaseRibbonElement*)t.p.pFontColor; },
             ID_RB_FONT_COLOR},
            // An item other than the selected one; the box sends its command.
            {"combo box's arrow", [](RibbonHeld& t) { return (CRAZPBaseRibbonElement*)t.p.pFontSize; },
             ID_RB_FONT_SIZE},
        };
    }

    static void Pump(DWORD dwMs) { orvisk_test::PumpPreTranslated(dwMs); }
    static bool WaitFor(std::function<bool()> done)
    {
        return orvisk_test::PumpUntil(done, 5000, [] { orvisk_test::DispatchPendingPreTranslated(); });
    }
    // The list item a gesture on the combo box chooses (-1: none).
    int nListItem = -1;

    // The middle of the element, of its menu part on a colour button and a
    // combo box.
    CPoint ElementPoint(CRAZPBaseRibbonElement* pElem)
    {
        CRAZPRibbonButton* pButton = DYNAMIC_DOWNCAST(CRAZPRibbonColorButton, pElem);
        if (pButton == NULL)
            pButton = DYNAMIC_DOWNCAST(CRAZPRibbonComboBox, pElem);
        CPoint pt = pButton != NULL && !pButton->GetMenuRect().IsRectEmpty() ? pButton->GetMenuRect().CenterPoint()
                                                                             : pElem->GetRect().CenterPoint();
        bar->ClientToScreen(&pt);
        return pt;
    }
    static bool PopupShown(CRAZPBaseRibbonElement* pElem)
    {
        CRAZPPopupMenu* pMenu = pElem->GetPopupMenu();
        return pMenu != NULL && ::IsWindow(pMenu->GetSafeHwnd()) && pMenu->IsWindowVisible();
    }
    static void ClickOn(CPoint pt)
    {
        orvisk_test::MoveCursorTo(pt);
        Pump(40);
        orvisk_test::ClickHere();
    }
    // Popups closed, the cursor away: the next press is no double click.
    static void CloseAndRest()
    {
        CloseAllPopups();
        orvisk_test::MoveCursorTo(POINT{1200, 700});
        Pump(::GetDoubleClickTime() + 50);
    }
    // The item's command reached the frame, alone, and the popup closed; a
    // combo box selected the list's item.
    void ExpectChosen(CRAZPBaseRibbonElement* pElem, UINT nItem)
    {
        EXPECT_TRUE(WaitFor([&] { return !frame->commands.empty() && pElem->GetPopupMenu() == NULL; }));
        Pump(50);
        EXPECT_EQ(std::vector<UINT>{nItem}, frame->commands);
        EXPECT_EQ(nullptr, pElem->GetPopupMenu());
        EXPECT_EQ(NULL, ::GetCapture());
        if (CRAZPRibbonComboBox* pCombo = DYNAMIC_DOWNCAST(CRAZPRibbonComboBox, pElem)) {
            EXPECT_EQ(nListItem, pCombo->GetCurSel());
        }
    }
    // Runs a gesture for each case, with the element and where its item
    // lies on the screen; the commands are cleared before and the popups
    // closed after.
    void ForEachCase(std::function<void(const Case&, CRAZPBaseRibbonElement*, CPoint)> gesture)
    {
        for (const Case& c : Cases()) {
            SCOPED_TRACE(c.pszName);
            CRAZPBaseRibbonElement* pElem = c.element(*this);
            const CPoint ptItem = ItemPoint(pElem, c.nItem);
            ASSERT_NE(CPoint(-1, -1), ptItem);
            frame->commands.clear();
            gesture(c, pElem, ptItem);
            CloseAndRest();
        }
    }
    // Where the item of the element's popup lies on the screen, read from
    // the popup opened by a click and closed again.
    CPoint ItemPoint(CRAZPBaseRibbonElement* pElem, UINT nItem)
    {
        ClickOn(ElementPoint(pElem));
        EXPECT_TRUE(WaitFor([&] { return PopupShown(pElem); }));
        CPoint pt(-1, -1);
        if (CColorPopup* pColors = dynamic_cast<CColorPopup*>(pElem->GetPopupMenu())) {
            const COLORREF colorNow = ((CRAZPRibbonColorButton*)pElem)->GetColor();
            CRAZPColorBar& colorBar = pColors->GetColorBar();
            for (int i = 0; i < colorBar.GetCount() && pt == CPoint(-1, -1); i++) {
                CColorButton* pCell = DYNAMIC_DOWNCAST(CColorButton, colorBar.GetButton(i));
                if (pCell != NULL && !pCell->IsTextButton() && !pCell->Rect().IsRectEmpty() &&
                    pCell->m_Color != colorNow) {
                    pt = pCell->Rect().CenterPoint();
                    colorBar.ClientToScreen(&pt);
                }
            }
        }
        if (CRAZPDropDownList* pList = dynamic_cast<CRAZPDropDownList*>(pElem->GetPopupMenu())) {
            CRAZPPopupMenuBar* pListBar = pList->GetMenuBar();
            nListItem = ((CRAZPRibbonComboBox*)pElem)->GetCurSel() == 5 ? 4 : 5;
            const CRect rectItem = pListBar->GetButton(nListItem)->m_rect;
            CRect rectShown;
            pListBar->GetClientRect(rectShown);
            if (rectShown.PtInRect(rectItem.CenterPoint())) {
                pt = rectItem.CenterPoint();
                pListBar->ClientToScreen(&pt);
            }
        }
        CRAZPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, pElem->GetPopupMenu());
        CRAZPBaseRibbonElement* pItem =
            pMenu != NULL ? pMenu->GetPanelMenuBar().GetPanel()->FindByID(nItem) : nullptr;
        if (pItem != NULL) {
            pt = pItem->GetRect().CenterPoint();
            pMenu->GetPanelMenuBar().ClientToScreen(&pt);
        }
        CloseAndRest();
        return pt;
    }
};

// A press on the element dragged onto an item of its popup and released
// there runs that item once and closes the popup, at a user's speed and
// paced.
TEST_P(RibbonHeld, APressDraggedOntoAnItemOfTheElementsPopupRunsItOnTheRelease)
{
    for (orvisk_test::Pace pace : orvisk_test::kPaces) {
        SCOPED_TRACE(orvisk_test::PaceName(pace));
        ForEachCase([&](const Case& c, CRAZPBaseRibbonElement* pElem, CPoint ptItem) {
            orvisk_test::DragWithPace(ElementPoint(pElem), ptItem, pace, Pump);
            ExpectChosen(pElem, c.nItem);
        });
    }
}

// A press released on the element that opened the popup leaves the popup
// open and the mouse free; a click on an item then runs it.
TEST_P(RibbonHeld, APressReleasedOnTheElementLeavesItsPopupOpen)
{
    ForEachCase([&](const Case& c, CRAZPBaseRibbonElement* pElem, CPoint ptItem) {
        ClickOn(ElementPoint(pElem));
        ASSERT_TRUE(WaitFor([&] { return PopupShown(pElem); }));
        Pump(100);
        EXPECT_TRUE(PopupShown(pElem));
        EXPECT_EQ(NULL, ::GetCapture());
        EXPECT_TRUE(frame->commands.empty());
        ClickOn(ptItem);
        ExpectChosen(pElem, c.nItem);
    });
}

// A press dragged off the popup onto the frame's view and released there
// runs nothing; the popup stays open and the mouse is free.
TEST_P(RibbonHeld, APressDraggedOffThePopupAndReleasedRunsNothing)
{
    CRect rectView;
    frame->m_wndView.GetWindowRect(rectView);
    const CPoint ptOff(rectView.right - 40, rectView.bottom - 30);
    ForEachCase([&](const Case&, CRAZPBaseRibbonElement* pElem, CPoint) {
        orvisk_test::DragWithPace(ElementPoint(pElem), ptOff, orvisk_test::Pace::Paced, Pump);
        Pump(100);
        EXPECT_TRUE(frame->commands.empty());
        EXPECT_TRUE(PopupShown(pElem));
        EXPECT_EQ(NULL, ::GetCapture());
    });
}

INSTANTIATE_TEST_SUITE_P(Paths, RibbonHeld, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

}  // namespace ORVISK_TEST_FILE
