// Mini frames: the customize-menu caption button of floating toolbars and
// menu bars and its menu with the real mouse, activation that follows the
// owner frame, re-created tooltips, and whether a frame may dock where the
// cursor is.
#include <gtest/gtest.h>
#include <afxpriv.h>
#include <commctrl.h>
#include "RAZPActivePopupMenu.h"
#include "RAZPCaptionButton.h"
#include "RAZPCustomizeButton.h"
#include "RAZPDockingState.h"
#include "RAZPMenuBar.h"
#include "RAZPPopupMenu.h"
#include "RAZPToolBar.h"
#include "RAZPToolTipCtrl.h"
#include "dock_test_host.h"
#include "framework_pump.h"
#include "poisoned_delete.h"
#include "screenshot.h"

namespace ORVISK_TEST_FILE {

using namespace dock_test;

// Floats toolbars, menu bars and test bars in a host frame and drives their mini frames with
// messages and with real mouse and keyboard input. The fixture's two helpers dock a bar at the
// top, float it and pump messages, after which the tests reach the frame through
// GetParentMiniFrame. Popup menus are found through g_pActivePopupMenu, and the Ctrl key is
// replaced by pointing g_pRAZPCtrlDownState at g_bCtrl. These globals outlive a test, so TearDown
// restores the Ctrl pointer and closes an open popup before it destroys the host.
const UINT kCustomizeCmd = 0x8110;
const UINT kButtonIDs[] = {0x8101, 0x8102, 0x8103};

// Stands in for the Ctrl key once g_pRAZPCtrlDownState points here, so a test can switch the key
// without sending real input.
BOOL g_bCtrl = FALSE;

// A frame whose sent WM_FLOATSTATUS values are recorded from its creation on.
class CRecordingMiniFrame : public CRAZPMiniFrameWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the base class handles the message, so the list keeps the order of
        // arrival even if handling one message sends another.
        if (message == WM_FLOATSTATUS)
            s_floatStatus.push_back(wParam);
        return CRAZPMiniFrameWnd::WindowProc(message, wParam, lParam);
    }
    // Static because the messages of interest arrive while Create is still running. A test clears
    // the list before it constructs the next frame.
    static std::vector<WPARAM> s_floatStatus;
};
std::vector<WPARAM> CRecordingMiniFrame::s_floatStatus;

class MiniFrameCaptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreateHost();
        ASSERT_NE(m_pFrame, (CHostFrame*)NULL);
        m_pOldCtrl = g_pRAZPCtrlDownState;
    }
    void TearDown() override
    {
        // Put back first: a pointer left on g_bCtrl would make later tests read this file's
        // variable instead of the real source.
        g_pRAZPCtrlDownState = m_pOldCtrl;
        g_bCtrl = FALSE;
        // A test that failed halfway can leave its menu open. It is closed while its owner still
        // exists, and the pump below lets the closing finish.
        if (g_pActivePopupMenu != NULL && ::IsWindow(g_pActivePopupMenu->GetSafeHwnd()))
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
        PumpMessages(30);
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        DestroyHost(m_pFrame);
    }
    // A toolbar of three buttons, docked, then floated at a screen rectangle.
    template <class BAR>
    BAR* FloatedToolBar(UINT nID, BOOL bCustomize, LPCTSTR lpszName = _T("Test toolbar"))
    {
        BAR* pBar = new BAR;
        if (!pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID))
            return NULL;
        pBar->SetButtons(kButtonIDs, 3, FALSE);
        pBar->SetWindowText(lpszName);
        // Set before docking, because a bar is refused on a side that it does not enable.
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        // Done before the bar floats, so the mini frame receives a bar that already has its
        // customize button and command.
        if (bCustomize)
            pBar->EnableCustomizeButton(TRUE, kCustomizeCmd, CString(_T("Customize...")));
        m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
        m_pFrame->RecalcLayout();
        pBar->FloatControlBar(CRect(320, 300, 480, 340));
        PumpMessages(50);
        return pBar;
    }
    // A test bar docked at the top, then floated; NULL when either failed.
    CTestBar* FloatedTestBar(DWORD dwMode)
    {
        // A failure at any of the three steps gives NULL, which the callers assert on before they
        // ask for the mini frame.
        CTestBar* pBar = CreateBar(m_pFrame, 101, CSize(160, 30), RGB(90, 90, 220),
                                   RAZP_DOCK_FLAG_FLOAT | RAZP_DOCK_FLAG_CLOSE, dwMode);
        if (pBar == NULL || !m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP) ||
            !pBar->FloatControlBar(CRect(300, 300, 460, 340), RAZP_DM_UNKNOWN))
            return NULL;
        PumpMessages(30);
        return pBar;
    }
    // The hit codes of a frame's caption buttons in list order.
    static std::vector<UINT> Buttons(CRAZPMiniFrameWnd* pMiniFrame)
    {
        std::vector<UINT> codes;
        const CObList& lst = pMiniFrame->GetCaptionButtonList();
        // The list runs from the right end of the caption to the left, so the first code belongs
        // to the rightmost button. GetNext also advances pos.
        for (POSITION pos = lst.GetHeadPosition(); pos != NULL;)
            codes.push_back(((CRAZPCaptionButton*)lst.GetNext(pos))->GetHit());
        return codes;
    }
    CHostFrame* m_pFrame = NULL;
    const BOOL* m_pOldCtrl = NULL;
};

TEST_F(MiniFrameCaptionTest, AFloatingToolbarWithACustomizeButtonGetsTheCustomizeMenuButton)
{
    CRAZPToolBar* pPlain = FloatedToolBar<CRAZPToolBar>(0xE820, FALSE);
    ASSERT_NE(pPlain, (CRAZPToolBar*)NULL);
    ASSERT_NE(pPlain->GetParentMiniFrame(), (CRAZPMiniFrameWnd*)NULL);
    EXPECT_EQ(Buttons(pPlain->GetParentMiniFrame()), std::vector<UINT>({RAZP_HT_FRAME_CLOSE}));

    CRAZPToolBar* pBar = FloatedToolBar<CRAZPToolBar>(0xE821, TRUE);
    ASSERT_NE(pBar, (CRAZPToolBar*)NULL);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    // From the right edge: the customize menu, then close.
    EXPECT_EQ(Buttons(pMiniFrame), std::vector<UINT>({RAZP_HT_CUSTOMIZE, RAZP_HT_FRAME_CLOSE}));
    // The flag mask has to agree with the button list, since the two are separate records of the
    // same buttons.
    EXPECT_EQ(pMiniFrame->m_dwCaptionButtons, (DWORD)(RAZP_CAPTION_BTN_CLOSE | RAZP_CAPTION_BTN_CUSTOMIZE));
    CRect rectCaption;
    pMiniFrame->GetCaptionRect(rectCaption);
    EXPECT_EQ(pMiniFrame->FindCaptionButton(RAZP_HT_CUSTOMIZE)->GetRect().right, rectCaption.right);
    // The caption lies outside the client area, so RDW_FRAME is needed to have it repainted before
    // the screen is captured.
    pMiniFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    PumpMessages(30);
    orvisk_test::SaveScreenPng(WindowRect(pMiniFrame), "miniframe_customize_caption_button");

    // A menu bar with a customize button gets that button alone.
    CRAZPMenuBar* pMenuBar = FloatedToolBar<CRAZPMenuBar>(0xE822, TRUE, _T("Menu"));
    ASSERT_NE(pMenuBar, (CRAZPMenuBar*)NULL);
    ASSERT_NE(pMenuBar->GetParentMiniFrame(), (CRAZPMiniFrameWnd*)NULL);
    // Unlike the toolbar above, the menu bar gets no close button although both were created in
    // the same way.
    EXPECT_EQ(Buttons(pMenuBar->GetParentMiniFrame()), std::vector<UINT>({RAZP_HT_CUSTOMIZE}));
}

TEST_F(MiniFrameCaptionTest, TheCustomizeMenuButtonOpensTheAddOrRemoveButtonsMenuUnderIt)
{
    // The spaces around the name are deliberate: the menu entry checked below must read "Standard"
    // without them.
    CRAZPToolBar* pBar = FloatedToolBar<CRAZPToolBar>(0xE821, TRUE, _T("  Standard  "));
    ASSERT_NE(pBar, (CRAZPToolBar*)NULL);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    CRAZPCaptionButton* pBtn = pMiniFrame->FindCaptionButton(RAZP_HT_CUSTOMIZE);
    ASSERT_NE(pBtn, (CRAZPCaptionButton*)NULL);
    CRect rectBtn = pBtn->GetRect();
    // Button rectangles are measured from the window's top left corner, not from the client area,
    // so adding the window's screen position gives the point to click.
    rectBtn.OffsetRect(WindowRect(pMiniFrame).TopLeft());
    // A popup left from before would satisfy the wait below at once, and the test would then
    // examine the wrong menu.
    ASSERT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);

    MoveCursor(rectBtn.CenterPoint());
    orvisk_test::ClickHere();
    ASSERT_TRUE(orvisk_test::PumpUntil([] { return g_pActivePopupMenu != NULL; }, 5000));
    PumpMessages(50);
    CRAZPPopupMenu* pPopup = g_pActivePopupMenu;
    // The button stays pushed for as long as its menu is open.
    EXPECT_TRUE(pBtn->m_bPushed);
    EXPECT_EQ(pPopup->m_nQuickCustomizeType, 1);
    EXPECT_EQ(pPopup->GetOwner(), pMiniFrame);
    // Just under the button, from its left edge.
    CPoint ptExpected = pBtn->GetRect().TopLeft();
    pMiniFrame->ClientToScreen(&ptExpected);
    EXPECT_EQ(pPopup->m_ptLocationInitial, ptExpected + CPoint(-2, -9));

    ASSERT_EQ(pPopup->GetMenuItemCount(), 1);
    CRAZPToolbarMenuButton* pItem = pPopup->GetMenuItem(0);
    ASSERT_NE(pItem, (CRAZPToolbarMenuButton*)NULL);
    EXPECT_EQ(pItem->m_strText, CString(_T("Add or Remove Buttons")));
    EXPECT_TRUE(pItem->m_bArrowDownInMenu);
    // The menu is nested: "Add or Remove Buttons" holds an entry named after the toolbar, with one
    // entry of its own, followed by the customize command.
    const CObList& lstSub = pItem->GetCommands();
    ASSERT_EQ(lstSub.GetCount(), 2);
    CRAZPToolbarMenuButton* pToolBarItem = (CRAZPToolbarMenuButton*)lstSub.GetHead();
    CRAZPToolbarMenuButton* pCustomizeItem = (CRAZPToolbarMenuButton*)lstSub.GetTail();
    EXPECT_EQ(pToolBarItem->m_strText, CString(_T("Standard")));
    ASSERT_EQ(pToolBarItem->GetCommands().GetCount(), 1);
    EXPECT_EQ(((CRAZPToolbarMenuButton*)pToolBarItem->GetCommands().GetHead())->m_nID, 1u);
    // The command and text handed to EnableCustomizeButton come back here as the last entry.
    EXPECT_EQ(pCustomizeItem->m_nID, kCustomizeCmd);
    EXPECT_EQ(pCustomizeItem->m_strText, CString(_T("Customize...")));

    // Closed, the button is no longer shown pushed once the mouse moves on.
    pPopup->SendMessage(WM_CLOSE);
    ASSERT_TRUE(orvisk_test::PumpUntil([] { return g_pActivePopupMenu == NULL; }, 5000));
    // The cursor leaves the button by 40 pixels and returns, so the button handles a fresh hover,
    // which must not bring the pushed state back.
    MoveCursor(CPoint(rectBtn.left - 40, rectBtn.CenterPoint().y));
    MoveCursor(rectBtn.CenterPoint());
    EXPECT_FALSE(pBtn->m_bPushed);
}

// A window holding a menu caption button: deleting the window deletes the button.
class CMenuButtonOwner : public CWnd
{
public:
    // Held by value, so the button's memory goes with the window object and not at a time of its
    // own.
    CRAZPCaptionMenuButton m_button{RAZP_HT_CUSTOMIZE};
    // The last call MFC makes on a window being destroyed. The object deletes itself here and must
    // therefore be created with new.
    void PostNcDestroy() override { delete this; }
};

// A timer callback receives no user data, so the window to destroy is passed through this global.
HWND g_hWndDestroyedDuringMenu = NULL;
// Runs inside the menu's message loop, while ShowMenu is still on the stack. It removes its timer
// first so that it acts once, then destroys the owner and with it the button, and finally ends the
// menu so that ShowMenu can return.
void CALLBACK DestroyTheOwnerDuringTheMenu(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    ::KillTimer(NULL, idEvent);
    ::DestroyWindow(g_hWndDestroyedDuringMenu);
    ::EndMenu();
}

TEST_F(MiniFrameCaptionTest, AMenuButtonWhoseOwnerIsDestroyedDuringTheMenuTouchesNothingAfterwards)
{
    using KeptOwner = orvisk_test::KeptPoisonedOnDelete<CMenuButtonOwner>;
    // The wrapper holds on to the object's memory after delete, so a late write by ShowMenu shows
    // up in KeptIntact instead of hitting freed memory.
    CMenuButtonOwner* pOwner = new KeptOwner;
    ASSERT_TRUE(pOwner->CreateEx(0, AfxRegisterWndClass(0), _T("Menu button owner"), WS_POPUP | WS_VISIBLE,
                                 CRect(200, 200, 400, 300), NULL, 0));
    // Copied now because pOwner must not be dereferenced once ShowMenu has returned.
    const HWND hWndOwner = pOwner->GetSafeHwnd();
    pOwner->m_button.Move(CPoint(10, 2));
    // The callback ends the menu with EndMenu, which works on system menus, so the button has to
    // show the HMENU as one.
    pOwner->m_button.m_bOSMenu = TRUE;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, 1, _T("One"));
    ::AppendMenu(hMenu, MF_STRING, 2, _T("Two"));
    g_hWndDestroyedDuringMenu = hWndOwner;
    // Started before ShowMenu, which does not return while the menu is open. The 300 milliseconds
    // give the menu time to appear. With a NULL window the system picks the timer's ID, and that
    // ID is needed to kill it.
    const UINT_PTR idTimer = ::SetTimer(NULL, 0, 300, DestroyTheOwnerDuringTheMenu);
    ASSERT_NE(idTimer, (UINT_PTR)0);
    // The button went with its owner: its return says so, and it writes
    // nothing more into the deleted owner.
    EXPECT_FALSE(pOwner->m_button.ShowMenu(hMenu, pOwner));
    ::DestroyMenu(hMenu);
    EXPECT_FALSE(::IsWindow(hWndOwner));
    EXPECT_TRUE(KeptOwner::KeptIntact());
    // Released after the check, since KeptIntact has to look at the kept memory.
    KeptOwner::FreeKept();
    PumpMessages(20);
}

TEST_F(MiniFrameCaptionTest, AnUntitledToolbarsMenuNamesItToolbar)
{
    // A name of nothing but spaces is empty once trimmed, which is when the menu falls back to
    // "Toolbar".
    CRAZPToolBar* pBar = FloatedToolBar<CRAZPToolBar>(0xE821, TRUE, _T("   "));
    ASSERT_NE(pBar, (CRAZPToolBar*)NULL);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    // Calls the handler directly instead of clicking, because the menu's contents are the point
    // here and not the mouse path.
    pMiniFrame->OnMenuCaptionButton(RAZP_HT_CUSTOMIZE);
    ASSERT_TRUE(orvisk_test::PumpUntil([] { return g_pActivePopupMenu != NULL; }, 5000));
    CRAZPToolbarMenuButton* pItem = g_pActivePopupMenu->GetMenuItem(0);
    ASSERT_NE(pItem, (CRAZPToolbarMenuButton*)NULL);
    ASSERT_EQ(pItem->GetCommands().GetCount(), 2);
    EXPECT_EQ(((CRAZPToolbarMenuButton*)pItem->GetCommands().GetHead())->m_strText, CString(_T("Toolbar")));
    g_pActivePopupMenu->SendMessage(WM_CLOSE);
    PumpMessages(30);

    // Other codes, and a toolbar without customize command, open nothing.
    pMiniFrame->OnMenuCaptionButton(RAZP_HT_MENU);
    PumpMessages(30);
    // The successful opening above is waited for by pumping messages, so the negative check also
    // pumps before it looks. Otherwise a menu that opens late would go unnoticed.
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    // The button object stays in place and just its command becomes 0, which is enough to suppress
    // the menu.
    pBar->GetCustomizeButton()->SetCustomizeCmdId(0);
    pMiniFrame->OnMenuCaptionButton(RAZP_HT_CUSTOMIZE);
    PumpMessages(30);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
}

TEST_F(MiniFrameCaptionTest, ASynchronisedCaptionStartsAsActiveAsItsOwner)
{
    struct Case
    {
        const char* name;
        DWORD dwStyle;
        bool bOwnerForeground;
        std::vector<WPARAM> expected;
    };
    const Case cases[] = {
        {"synchronised, owner in front", MFS_SYNCACTIVE, true, {FS_ACTIVATE}},
        {"synchronised, owner behind", MFS_SYNCACTIVE, false, {FS_DEACTIVATE}},
        {"own activation", 0, true, {}},
    };
    // A second top-level window to take the foreground, so that the owner frame is behind without
    // being hidden or minimised.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), _T("other"), WS_POPUP | WS_VISIBLE,
                               CRect(800, 600, 900, 700), NULL, 0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        orvisk_test::Activate(c.bOwnerForeground ? m_pFrame->GetSafeHwnd() : other.GetSafeHwnd());
        // Windows may refuse a change of foreground window. Without this check such a refusal
        // would look like a wrong activation message.
        ASSERT_EQ(::GetForegroundWindow(), c.bOwnerForeground ? m_pFrame->GetSafeHwnd() : other.GetSafeHwnd());
        CRecordingMiniFrame::s_floatStatus.clear();
        CRecordingMiniFrame* pMiniFrame = new CRecordingMiniFrame;
        // Created without WS_VISIBLE, so that showing and activating the frame does not add to
        // what its creation sends.
        ASSERT_TRUE(pMiniFrame->Create(_T("synchronised"), WS_POPUP | c.dwStyle, CRect(300, 300, 420, 380), m_pFrame));
        // The exact list is compared, so a second or a contradicting message fails as well as a
        // missing one.
        EXPECT_EQ(CRecordingMiniFrame::s_floatStatus, c.expected);
        pMiniFrame->DestroyWindow();
    }
    other.DestroyWindow();
}

TEST_F(MiniFrameCaptionTest, FloatStatusActivatesASynchronisedCaptionAndAnswersTheSyncQuery)
{
    CRAZPMiniFrameWnd* pMiniFrame = new CRAZPMiniFrameWnd;
    ASSERT_TRUE(pMiniFrame->Create(_T("synchronised"), WS_POPUP | WS_VISIBLE | MFS_SYNCACTIVE,
                                   CRect(300, 300, 420, 380), m_pFrame));
    PumpMessages(20);
    // The caption paints as active only as a frame of its own would: with the focus.
    pMiniFrame->SetFocus();
    // Cleared by hand because taking the focus may already have set it. The TRUE checked below
    // must come from the message.
    pMiniFrame->m_bActive = FALSE;
    EXPECT_EQ(pMiniFrame->SendMessage(WM_FLOATSTATUS, FS_ACTIVATE), 0);
    EXPECT_TRUE(pMiniFrame->m_bActive);
    EXPECT_NE(pMiniFrame->GetStyle() & MFS_SYNCACTIVE, 0u);
    // The focus leaves the mini frame before the deactivation, matching the rule above that an
    // active caption needs the focus.
    m_pFrame->SetFocus();
    EXPECT_EQ(pMiniFrame->SendMessage(WM_FLOATSTATUS, FS_DEACTIVATE), 0);
    EXPECT_FALSE(pMiniFrame->m_bActive);
    EXPECT_NE(pMiniFrame->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 0);

    // WM_NCACTIVATE of a synchronised caption paints nothing; a frame kept
    // active refuses it.
    pMiniFrame->SetFocus();
    EXPECT_NE(pMiniFrame->SendMessage(WM_NCACTIVATE, TRUE), 0);
    // The message is accepted with a non-zero answer but changes no state: a synchronised caption
    // takes its state from WM_FLOATSTATUS.
    EXPECT_FALSE(pMiniFrame->m_bActive);
    pMiniFrame->m_nFlags |= WF_KEEPMINIACTIVE;
    // Zero in answer to a WM_NCACTIVATE with FALSE tells Windows not to go on with the
    // deactivation.
    EXPECT_EQ(pMiniFrame->SendMessage(WM_NCACTIVATE, FALSE), 0);
    pMiniFrame->m_nFlags &= ~WF_KEEPMINIACTIVE;

    // Without the style the sync query is not answered.
    pMiniFrame->ModifyStyle(MFS_SYNCACTIVE, 0);
    EXPECT_EQ(pMiniFrame->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 0);
    pMiniFrame->DestroyWindow();
}

TEST_F(MiniFrameCaptionTest, UpdateToolTipsReCreatesTheFramesToolTipForItsType)
{
    CRAZPToolBar* pBar = FloatedToolBar<CRAZPToolBar>(0xE821, TRUE);
    ASSERT_NE(pBar, (CRAZPToolBar*)NULL);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    ASSERT_NE(pMiniFrame->m_pToolTip, (CToolTipCtrl*)NULL);
    // The window handle is compared rather than the pointer, since a new tooltip object could be
    // given the same address.
    const HWND hwndOld = pMiniFrame->m_pToolTip->GetSafeHwnd();
    // Another type leaves the tooltip alone.
    pMiniFrame->SendMessage(RAZPUpdateToolTipsMessage(), RAZP_TOOLTIP_TYPE_TAB);
    EXPECT_EQ(pMiniFrame->m_pToolTip->GetSafeHwnd(), hwndOld);
    pMiniFrame->SendMessage(RAZPUpdateToolTipsMessage(), RAZP_TOOLTIP_TYPE_MINIFRAME);
    ASSERT_NE(pMiniFrame->m_pToolTip, (CToolTipCtrl*)NULL);
    EXPECT_NE(pMiniFrame->m_pToolTip->GetSafeHwnd(), hwndOld);
    EXPECT_FALSE(::IsWindow(hwndOld));
    // One tool for the customize button and one for close, numbered from 1 in the order of the
    // button list.
    ASSERT_EQ(pMiniFrame->m_pToolTip->GetToolCount(), 2);
    // Tool n lies over button n, in the frame's client coordinates.
    int i = 1;
    for (POSITION pos = pMiniFrame->GetCaptionButtonList().GetHeadPosition(); pos != NULL; i++)
    {
        CRAZPCaptionButton* pBtn = (CRAZPCaptionButton*)pMiniFrame->GetCaptionButtonList().GetNext(pos);
        TOOLINFOA info = {};
        info.cbSize = sizeof(info);
        // Window and ID together identify the tool, and the control fills in the rest, including
        // the rectangle.
        info.hwnd = pMiniFrame->GetSafeHwnd();
        info.uId = (UINT_PTR)i;
        ASSERT_TRUE(pMiniFrame->m_pToolTip->SendMessage(TTM_GETTOOLINFOA, 0, (LPARAM)&info));
        CRect rectExpected = pBtn->GetRect();
        // Moves the rectangle from window to client coordinates. If the client area began 3 right
        // of and 20 below the window's corner, a button at (130, 3) would have its tool at (127,
        // -17): above the client area, so the negative top is expected.
        rectExpected.OffsetRect(WindowRect(pMiniFrame).TopLeft() - ClientAreaOnScreen(pMiniFrame).TopLeft());
        EXPECT_EQ(CRect(info.rect), rectExpected) << i;
    }
}

TEST_F(MiniFrameCaptionTest, AFrameMayDockOnlyWhereTheDockManagerFindsAPlace)
{
    CTestBar* pBar = FloatedTestBar(RAZP_DOCK_MODE_IMMEDIATE);
    ASSERT_NE(pBar, (CTestBar*)NULL);
    CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
    m_pFrame->RecalcLayout();
    const CRect rectClient = ClientAreaOnScreen(m_pFrame);
    // From here on the simulated key decides, so a real Ctrl key held down cannot spoil the cases.
    // TearDown puts the pointer back.
    g_pRAZPCtrlDownState = &g_bCtrl;
    struct Case
    {
        const char* name;
        CPoint pt;
        BOOL bCtrl;
        BOOL bExpected;
    };
    // The last case repeats the first point with Ctrl down, so the different result can come from
    // the key alone.
    const Case cases[] = {
        {"inside the left edge", CPoint(rectClient.left + 4, rectClient.CenterPoint().y), FALSE, TRUE},
        {"inside the bottom edge", CPoint(rectClient.CenterPoint().x, rectClient.bottom - 4), FALSE, TRUE},
        {"the middle of the view", rectClient.CenterPoint(), FALSE, FALSE},
        {"outside the frame", CPoint(rectClient.right + 60, rectClient.top - 40), FALSE, FALSE},
        {"the left edge with Ctrl", CPoint(rectClient.left + 4, rectClient.CenterPoint().y), TRUE, FALSE},
    };
    for (const Case& c : cases)
    {
        g_bCtrl = c.bCtrl;
        // CanDockOnMove takes no point and goes by the real cursor, which must therefore be in
        // place before the call.
        MoveCursor(c.pt);
        EXPECT_EQ(pMiniFrame->CanDockOnMove(), c.bExpected) << c.name;
    }
    // A bar that may not dock on the side under the cursor finds no place there.
    g_bCtrl = FALSE;
    pBar->SetEnabledAlignment(CBRS_ALIGN_TOP);
    MoveCursor(cases[0].pt);
    // The same point was accepted in the first case. Now the bar allows the top only, and the left
    // edge no longer counts as a place.
    EXPECT_FALSE(pMiniFrame->CanDockOnMove());
}

// The Escape key pressed during a frame's move (the real keyboard, wherever
// the focus is) ends the move: in outline mode the frame stays where it was,
// in immediate mode the bar goes back to its recent dock place.
TEST_F(MiniFrameCaptionTest, TheEscapeKeyEndsAFramesMove)
{
    // Each mode gets a bar of its own with the same ID, which is why the bar is destroyed at the
    // end of every pass.
    for (DWORD dwMode : {(DWORD)RAZP_DOCK_MODE_STANDARD, (DWORD)RAZP_DOCK_MODE_IMMEDIATE})
    {
        SCOPED_TRACE(dwMode);
        CTestBar* pBar = FloatedTestBar(dwMode);
        ASSERT_NE(pBar, (CTestBar*)NULL);
        CRAZPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
        ASSERT_NE(pMiniFrame, (CRAZPMiniFrameWnd*)NULL);
        const CRect rectStart = WindowRect(pMiniFrame);
        const CPoint ptCaption = CaptionPoint(pMiniFrame);
        PressLeft(ptCaption);
        MoveInSteps(ptCaption, ptCaption + CSize(60, 50), 4);
        // Makes sure that the move has really begun, since Escape would otherwise have nothing to
        // end and the checks below would prove nothing.
        ASSERT_TRUE(pMiniFrame->IsCaptured());
        orvisk_test::PressKey(VK_ESCAPE);
        orvisk_test::PumpPreTranslated(60);
        EXPECT_FALSE(pMiniFrame->IsCaptured());
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        EXPECT_FALSE(pBar->IsMoving());
        // The button is still down after Escape. Further motion must not take the cancelled move
        // up again.
        MoveInSteps(ptCaption + CSize(60, 50), ptCaption + CSize(120, 90), 3);
        ReleaseLeft();
        if (dwMode == RAZP_DOCK_MODE_STANDARD)
        {
            ASSERT_EQ(pBar->GetParentMiniFrame(), pMiniFrame);
            // Outline mode leaves the frame in place until the drop, so cancelling must give
            // exactly the starting rectangle.
            EXPECT_EQ(WindowRect(pMiniFrame), rectStart);
        }
        else
            EXPECT_FALSE(pBar->IsFloating());
        pBar->DestroyWindow();
        PumpMessages(30);
    }
}

}  // namespace
