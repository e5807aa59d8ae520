// A pick in a ribbon sub-menu opened inside the popup of a button's
// sub-items, with the real mouse on both input paths, by clicks and by one
// press dragged through both popups: the application's main window is not
// the ribbon's frame (a plain frame, another ribbon frame, or none).
#include "ribbon_bar_fixture.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "../support/framework_pump.h"
#include "../support/input_helpers.h"
#include "../support/input_path_fixture.h"
#include "../support/poisoned_delete.h"
#include "../support/window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;

// Commands of the host's range that no element of the host carries.
const UINT kArrange = 40165, kAlign = 40166, kAlignLeft = 40167, kAlignRight = 40168;

// A button whose sub-items popup is read-protected once deleted: any later
// touch of it faults. The popup belongs to the main window, as the popups
// of the ribbon's buttons do.
class CGuardedSubItemsButton : public CRAZPRibbonButton
{
public:
    using CRAZPRibbonButton::CRAZPRibbonButton;
    void OnShowPopupMenu() override
    {
        CWnd* pWnd = GetParentWnd();
        CRAZPRibbonBar* pBar = GetTopLevelRibbonBar();
        if (pWnd == NULL || pBar == NULL || m_arSubItems.GetSize() == 0)
            return;
        CRAZPRibbonPanelMenu* pMenu = new orvisk_test::GuardedOnDelete<CRAZPRibbonPanelMenu>(pBar, m_arSubItems);
        pMenu->SetMenuMode(TRUE);
        CRect rectScreen = m_rect;
        pWnd->ClientToScreen(rectScreen);
        OpenPopup(pMenu, CWnd::GetSafeOwner(NULL), CPoint(rectScreen.left, rectScreen.bottom));
    }
};

class RibbonSubMenuPick : public orvisk_test::InputPathFixture<RibbonHostTest>
{
protected:
    CGuardedSubItemsButton* pArrange = nullptr;
    int nSavedDelay = 0;

    void SetUp() override
    {
        orvisk_test::InputPathFixture<RibbonHostTest>::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        nSavedDelay = g_nMenuShowDelay;
        g_nMenuShowDelay = 100;
        CRAZPRibbonPanel* pPanel = p.pView->AddPanel(_T("Arrange"), PanelIcon(3));
        pArrange = new CGuardedSubItemsButton(kArrange, _T("Arrange"), 3, 3);
        CRAZPRibbonButton* pAlign = Button(kAlign, _T("Align"), 4);
        pAlign->AddSubItem(Button(kAlignLeft, _T("Left"), 5));
        pAlign->AddSubItem(Button(kAlignRight, _T("Right"), 6));
        pAlign->SetSplit(FALSE);
        pArrange->AddSubItem(pAlign);
        pArrange->AddSubItem(Button(ID_RB_GRID, _T("Gridlines"), 7));
        pArrange->SetSplit(FALSE);
        pPanel->Add(pArrange);
        bar->SetActiveCategory(p.pView);
        bar->ForceRecalcLayout();
        orvisk_test::PumpMessages(30);
    }
    void TearDown() override
    {
        g_nMenuShowDelay = nSavedDelay;
        orvisk_test::InputPathFixture<RibbonHostTest>::TearDown();
    }

    static bool WaitAs(std::function<bool()> done)
    {
        return orvisk_test::PumpUntil(done, 5000, [] { orvisk_test::DispatchPendingPreTranslated(); });
    }
    static void Pump(DWORD dwMs) { orvisk_test::PumpPreTranslated(dwMs); }
    static CPoint OnScreen(CWnd* pWnd, CPoint pt)
    {
        pWnd->ClientToScreen(&pt);
        return pt;
    }
    static CRAZPRibbonPanelMenu* MenuOf(CRAZPBaseRibbonElement* pElem)
    {
        CRAZPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, pElem->GetPopupMenu());
        return pMenu != NULL && ::IsWindow(pMenu->GetSafeHwnd()) && pMenu->IsWindowVisible() ? pMenu : NULL;
    }
    static CRAZPBaseRibbonElement* Item(CRAZPRibbonPanelMenu* pMenu, UINT nID)
    {
        return pMenu->GetPanelMenuBar().GetPanel()->FindByID(nID);
    }
    static CPoint ItemPoint(CRAZPRibbonPanelMenu* pMenu, UINT nID)
    {
        return OnScreen(&pMenu->GetPanelMenuBar(), Item(pMenu, nID)->GetRect().CenterPoint());
    }
    static void MoveHeldTo(CPoint pt)
    {
        orvisk_test::SendMoveTo(pt);
        Pump(40);
    }
};

// The main window each case sets up; it goes when the case is done.
struct MainWindowCase {
    const char* pszName;
    std::function<CFrameWnd*()> create;
};

std::vector<MainWindowCase> MainWindowCases()
{
    return {
        {"a plain frame",
         [] {
             CFrameWnd* pPlain = new CFrameWnd;
             if (!pPlain->Create(NULL, _T("Plain"), WS_POPUP | WS_BORDER | WS_VISIBLE, CRect(40, 480, 400, 700)))
                 return (CFrameWnd*)nullptr;
             return pPlain;
         }},
        {"another ribbon frame", [] { return (CFrameWnd*)CreateHostFrame(CRect(40, 480, 640, 700)); }},
        {"no main window", [] { return (CFrameWnd*)nullptr; }},
    };
}

// Left picked in the sub-menu of Align, inside the popup of Arrange, by
// clicks or by one press dragged through both popups: the command runs
// once, both popups close, and the mouse moving on over the frame touches
// neither popup afterwards.
TEST_P(RibbonSubMenuPick, APickInASubMenuClosesBothPopupsAndNothingTouchesThemAfterwards)
{
    const bool bHoldCases[] = {false, true};
    for (const MainWindowCase& c : MainWindowCases()) {
        for (bool bHeld : bHoldCases) {
            SCOPED_TRACE(c.pszName);
            SCOPED_TRACE(bHeld ? "press dragged through" : "clicks");
            CFrameWnd* pMain = c.create();
            AfxGetApp()->m_pMainWnd = pMain;
            orvisk_test::Activate(frame->GetSafeHwnd());
            Pump(30);
            frame->commands.clear();
            const orvisk_test::FaultCounter faults;

            const CPoint ptArrange = OnScreen(bar, pArrange->GetRect().CenterPoint());
            orvisk_test::MoveCursorTo(ptArrange);
            Pump(40);
            if (bHeld)
                orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
            else
                orvisk_test::ClickHere();
            CRAZPRibbonPanelMenu* pOuter = nullptr;
            EXPECT_TRUE(WaitAs([&] { return (pOuter = MenuOf(pArrange)) != nullptr; }));
            if (pOuter != nullptr) {
                const HWND hwndOuter = pOuter->GetSafeHwnd();
                CRAZPBaseRibbonElement* pAlign = Item(pOuter, kAlign);
                ASSERT_NE(nullptr, pAlign);
                const CPoint ptAlign = ItemPoint(pOuter, kAlign);
                // Onto Align, from its left edge: its sub-menu opens on the
                // hover.
                if (bHeld) {
                    MoveHeldTo(CPoint(ptAlign.x - 10, ptAlign.y));
                    MoveHeldTo(ptAlign);
                } else {
                    orvisk_test::MoveCursorTo(CPoint(ptAlign.x - 10, ptAlign.y));
                    Pump(40);
                    orvisk_test::MoveCursorTo(ptAlign);
                }
                CRAZPRibbonPanelMenu* pInner = nullptr;
                EXPECT_TRUE(WaitAs([&] { return (pInner = MenuOf(pAlign)) != nullptr; }));
                if (pInner != nullptr) {
                    const HWND hwndInner = pInner->GetSafeHwnd();
                    const CPoint ptLeft = ItemPoint(pInner, kAlignLeft);
                    if (bHeld) {
                        orvisk_test::SendMoveTo(ptLeft);
                        Pump(60);
                        orvisk_test::SendMoveTo(ptLeft, MOUSEEVENTF_LEFTUP);
                    } else {
                        orvisk_test::MoveCursorTo(ptLeft);
                        Pump(60);
                        orvisk_test::ClickHere();
                    }
                    EXPECT_TRUE(WaitAs([&] { return frame->Count(kAlignLeft) == 1; }));
                    EXPECT_TRUE(WaitAs([&] { return !::IsWindow(hwndInner) && !::IsWindow(hwndOuter); }));
                }
            }
            // The mouse goes on over the frame's view and back over the bar.
            CRect rectView;
            frame->m_wndView.GetWindowRect(rectView);
            orvisk_test::MoveCursorTo(rectView.CenterPoint());
            Pump(60);
            orvisk_test::MoveCursorTo(CPoint(ptArrange.x, ptArrange.y + 4));
            Pump(60);
            EXPECT_EQ(0, faults.Faults());
            EXPECT_EQ(nullptr, g_pActivePopupMenu);
            EXPECT_EQ(std::vector<UINT>{kAlignLeft}, frame->commands);
            EXPECT_EQ(nullptr, pArrange->GetPopupMenu());

            CloseAllPopups();
            if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000)
                orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
            AfxGetApp()->m_pMainWnd = NULL;
            if (pMain != nullptr)
                pMain->DestroyWindow();
            orvisk_test::MoveCursorTo(POINT{1200, 700});
            Pump(::GetDoubleClickTime() + 50);
        }
    }
}

// The mouse went from Align (its sub-menu open) onto Gridlines, so the
// sub-menu waits for its delayed close; a click on the frame's view then
// closes both popups and nothing touches them afterwards.
TEST_P(RibbonSubMenuPick, AClickOutsideWhileTheSubMenuWaitsToCloseClosesBothPopups)
{
    // The popups belong to the ribbon's frame, which routes the click.
    struct MainKept
    {
        ~MainKept() { AfxGetApp()->m_pMainWnd = NULL; }
    } kept;
    AfxGetApp()->m_pMainWnd = frame;
    const orvisk_test::FaultCounter faults;
    const CPoint ptArrange = OnScreen(bar, pArrange->GetRect().CenterPoint());
    orvisk_test::MoveCursorTo(ptArrange);
    Pump(40);
    orvisk_test::ClickHere();
    CRAZPRibbonPanelMenu* pOuter = nullptr;
    ASSERT_TRUE(WaitAs([&] { return (pOuter = MenuOf(pArrange)) != nullptr; }));
    const HWND hwndOuter = pOuter->GetSafeHwnd();
    CRAZPBaseRibbonElement* pAlign = Item(pOuter, kAlign);
    ASSERT_NE(nullptr, pAlign);
    const CPoint ptAlign = ItemPoint(pOuter, kAlign);
    orvisk_test::MoveCursorTo(CPoint(ptAlign.x - 10, ptAlign.y));
    Pump(40);
    orvisk_test::MoveCursorTo(ptAlign);
    CRAZPRibbonPanelMenu* pInner = nullptr;
    ASSERT_TRUE(WaitAs([&] { return (pInner = MenuOf(pAlign)) != nullptr; }));
    const HWND hwndInner = pInner->GetSafeHwnd();
    // Long enough that the sub-menu still waits when the click comes.
    g_nMenuShowDelay = 4000;
    orvisk_test::MoveCursorTo(ItemPoint(pOuter, ID_RB_GRID));
    CRAZPRibbonButton* pAlignButton = DYNAMIC_DOWNCAST(CRAZPRibbonButton, pAlign);
    ASSERT_NE(nullptr, pAlignButton);
    ASSERT_TRUE(WaitAs([&] { return pAlignButton->IsPopupClosePending(); }));
    ASSERT_TRUE(::IsWindow(hwndInner));

    CRect rectView;
    frame->m_wndView.GetWindowRect(rectView);
    orvisk_test::MoveCursorTo(rectView.CenterPoint());
    Pump(40);
    orvisk_test::ClickHere();
    EXPECT_TRUE(WaitAs([&] { return !::IsWindow(hwndInner) && !::IsWindow(hwndOuter); }));
    Pump(60);
    EXPECT_EQ(0, faults.Faults());
    EXPECT_EQ(nullptr, g_pActivePopupMenu);
    EXPECT_EQ(nullptr, pArrange->GetPopupMenu());
    CloseAllPopups();
}

INSTANTIATE_TEST_SUITE_P(Paths, RibbonSubMenuPick, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

}  // namespace ORVISK_TEST_FILE
