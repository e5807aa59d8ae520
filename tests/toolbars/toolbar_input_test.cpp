// Toolbars under the real mouse: press and release send one command, a
// release elsewhere none, check boxes cycle, disabled buttons stay up, hot
// tracking shows prompts, a bar destroyed by its own command is left alone,
// and a hovered button's tooltip shows its text and, from the toolkit's own
// tooltip, its image.
#include <gtest/gtest.h>
#include <algorithm>
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPToolbarMenuButton.h"
#include "framework_pump.h"
#include "poisoned_delete.h"
#include "screenshot.h"
#include "toolbar_host.h"
#include "toolbar_test_support.h"

namespace ORVISK_TEST_FILE {

using namespace toolbar_test;
using orvisk_test::PumpMessages;

// A frame whose command D, the reset notice or the prompt of a bar
// destroys the bar that sent it.
class CDestroyingFrame : public CRecordingFrame
{
public:
    CRAZPToolBar* m_pVictim = NULL;
    CRAZPToolBar* m_pResetVictim = NULL;
    CRAZPToolBar* m_pPromptVictim = NULL;
    UINT m_nPromptVictimID = 0;  // the prompt that destroys it
    CRAZPToolBar* m_pMenuVictim = NULL;
    BOOL m_bAcceptAfterDestroy = FALSE;  // the popup is shown after its bar went
    BOOL OnPopupMenuShowing(CRAZPPopupMenu* pMenuPopup) override
    {
        if (m_pMenuVictim == NULL || pMenuPopup == NULL)
            return CRecordingFrame::OnPopupMenuShowing(pMenuPopup);
        CRAZPToolBar* pBar = m_pMenuVictim;
        m_pMenuVictim = NULL;
        Destroy(pBar);
        return m_bAcceptAfterDestroy;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == ID_TEST_CMD_D && m_pVictim != NULL) {
            m_commands.push_back(ID_TEST_CMD_D);
            CRAZPToolBar* pBar = m_pVictim;
            m_pVictim = NULL;
            Destroy(pBar);
            return TRUE;
        }
        return CRecordingFrame::OnCommand(wParam, lParam);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZTOOLBAR_RESETTOOLBAR && m_pResetVictim != NULL) {
            m_resets.push_back((UINT)wParam);
            CRAZPToolBar* pBar = m_pResetVictim;
            m_pResetVictim = NULL;
            Destroy(pBar);
            return 0;
        }
        if (message == WM_SETMESSAGESTRING && m_pPromptVictim != NULL && wParam == m_nPromptVictimID) {
            CRAZPToolBar* pBar = m_pPromptVictim;
            m_pPromptVictim = NULL;
            Destroy(pBar);
            return 0;
        }
        return CRecordingFrame::WindowProc(message, wParam, lParam);
    }
    void Destroy(CRAZPToolBar* pBar)
    {
        RemoveControlBar(pBar);
        pBar->DestroyWindow();  // deletes itself; freed memory is poisoned below
    }
};

class ToolbarInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = CreateRecordingHost();
        ASSERT_NE(m_pFrame, (CRecordingFrame*)NULL);
        m_pBar = CreateDockedToolBar(m_pFrame, 0xE800);
        ASSERT_NE(m_pBar, (CTestToolBar*)NULL);
        PumpMessages(50);
    }
    void TearDown() override
    {
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        PumpMessages(20);
        dock_test::CHostFrame* pHost = m_pFrame;
        dock_test::DestroyHost(pHost);
        EXPECT_TRUE(g_allToolbars.IsEmpty());
    }
    CPoint ButtonCenter(int i)
    {
        CPoint pt = m_pBar->GetButton(i)->m_rect.CenterPoint();
        m_pBar->ClientToScreen(&pt);
        return pt;
    }
    void Click(CPoint pt)
    {
        dock_test::MoveCursor(pt);
        dock_test::PressLeft(pt);
        dock_test::ReleaseLeft();
    }
    // Appends a menu button "&Menu" (items "&First" A and "&Second" B) and
    // lays the bar out; its index, -1 when refused.
    int AppendMenuButton()
    {
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenu(hMenu, MF_STRING, ID_TEST_CMD_A, _T("&First"));
        ::AppendMenu(hMenu, MF_STRING, ID_TEST_CMD_B, _T("&Second"));
        CRAZPToolbarMenuButton menuButton(0, hMenu, -1, _T("&Menu"));
        menuButton.m_bShowText = TRUE;
        ::DestroyMenu(hMenu);
        const int iMenu = m_pBar->InsertButtonCopy(menuButton, -1);
        m_pBar->RecalcLayout();
        m_pFrame->RecalcLayout();
        PumpMessages(30);
        return iMenu;
    }
    CRecordingFrame* m_pFrame = NULL;
    CTestToolBar* m_pBar = NULL;
};

TEST_F(ToolbarInputTest, PressAndReleaseOnAButtonSendsOneCommand)
{
    Click(ButtonCenter(0));
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>({ID_TEST_CMD_A}));
    EXPECT_EQ(m_pBar->GetButton(0)->m_nStyle & TBBS_PRESSED, 0u);
    EXPECT_EQ(m_pBar->m_iPressed, -1);
}

// The second press of a double click presses the button again: two
// commands, and a check box checked and unchecked again.
TEST_F(ToolbarInputTest, ADoubleClickOnAButtonIsTwoClicks)
{
    CRAZPToolbarButton* pCheck = m_pBar->GetButton(4);
    pCheck->m_nStyle = TBBS_CHECKBOX;
    for (int i : {0, 4}) {
        SCOPED_TRACE(i);
        m_pFrame->m_commands.clear();
        orvisk_test::MoveCursorTo(ButtonCenter(i));
        orvisk_test::PumpInput(20);
        orvisk_test::ClickHere(2);
        orvisk_test::PumpInput(50);
        const UINT uiCmd = m_pBar->GetButton(i)->m_nID;
        EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>({uiCmd, uiCmd}));
        EXPECT_EQ(m_pBar->m_iPressed, -1);
        PumpMessages(::GetDoubleClickTime());  // the next press is no double click
    }
    EXPECT_EQ(pCheck->m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE), 0u);
}

TEST_F(ToolbarInputTest, ReleaseOutsideSendsNothingAndRestoresTheStyle)
{
    const CPoint pt = ButtonCenter(0);
    dock_test::MoveCursor(pt);
    dock_test::PressLeft(pt);
    EXPECT_TRUE(m_pBar->GetButton(0)->m_nStyle & TBBS_PRESSED);
    dock_test::MoveInSteps(pt, CPoint(pt.x, pt.y + 200), 4);
    dock_test::ReleaseLeft();
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    EXPECT_EQ(m_pBar->GetButton(0)->m_nStyle & TBBS_PRESSED, 0u);
}

TEST_F(ToolbarInputTest, APressedButtonShowsPressedOnlyWhileTheMouseIsOverIt)
{
    const CPoint pt = ButtonCenter(0);
    CRAZPToolbarButton* pButton = m_pBar->GetButton(0);
    dock_test::MoveCursor(pt);
    dock_test::PressLeft(pt);
    ASSERT_TRUE(pButton->m_nStyle & TBBS_PRESSED);

    // Held and moved off the bar, onto another button, and back.
    orvisk_test::MoveCursorTo(CPoint(pt.x, pt.y + 200));
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return (pButton->m_nStyle & TBBS_PRESSED) == 0; }, 5000));
    orvisk_test::MoveCursorTo(ButtonCenter(2));
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return m_pBar->m_iHighlighted == 2; }, 5000));
    EXPECT_EQ(pButton->m_nStyle & TBBS_PRESSED, 0u);
    EXPECT_EQ(m_pBar->GetButton(2)->m_nStyle & TBBS_PRESSED, 0u);
    orvisk_test::MoveCursorTo(pt);
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return (pButton->m_nStyle & TBBS_PRESSED) != 0; }, 5000));

    dock_test::ReleaseLeft();
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !m_pFrame->m_commands.empty(); }, 5000));
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>({ID_TEST_CMD_A}));
    EXPECT_EQ(pButton->m_nStyle & TBBS_PRESSED, 0u);
}

TEST_F(ToolbarInputTest, CheckBoxGoesIndeterminateToCheckedToUnchecked)
{
    CRAZPToolbarButton* pButton = m_pBar->GetButton(4);
    pButton->m_nStyle = TBBS_CHECKBOX | TBBS_INDETERMINATE;
    Click(ButtonCenter(4));
    EXPECT_EQ(pButton->m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE), (UINT)TBBS_CHECKED);
    Click(ButtonCenter(4));
    EXPECT_EQ(pButton->m_nStyle & (TBBS_CHECKED | TBBS_INDETERMINATE), 0u);
}

TEST_F(ToolbarInputTest, DisabledButtonIsNotPressed)
{
    m_pFrame->m_bEnableB = FALSE;
    const CPoint pt = ButtonCenter(2);
    dock_test::MoveCursor(pt);
    dock_test::PressLeft(pt);
    EXPECT_EQ(m_pBar->m_iPressed, -1);
    EXPECT_EQ(m_pBar->GetButton(2)->m_nStyle & TBBS_PRESSED, 0u);
    dock_test::ReleaseLeft();
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

TEST_F(ToolbarInputTest, HoverShowsThePromptAndLeavingTheIdlePrompt)
{
    m_pFrame->m_prompts.clear();
    dock_test::MoveCursor(ButtonCenter(3));
    EXPECT_EQ(m_pBar->m_iHighlighted, 3);
    ASSERT_FALSE(m_pFrame->m_prompts.empty());
    EXPECT_EQ(m_pFrame->m_prompts.back(), (UINT)ID_TEST_CMD_C);
    CRect rectWnd;
    m_pBar->GetWindowRect(rectWnd);
    dock_test::MoveCursor(CPoint(rectWnd.left + 100, rectWnd.bottom + 150));
    orvisk_test::PumpUntil([&] { return m_pBar->m_iHighlighted == -1; }, 2000);
    EXPECT_EQ(m_pBar->m_iHighlighted, -1);
    EXPECT_EQ(m_pFrame->m_prompts.back(), (UINT)AFX_IDS_IDLEMESSAGE);
}

TEST_F(ToolbarInputTest, SystemCommandPromptsMapToTheirStrings)
{
    m_pFrame->m_prompts.clear();
    m_pBar->ShowCommandMessageString(SC_CLOSE);
    m_pBar->ShowCommandMessageString(0xFF10);
    m_pBar->ShowCommandMessageString((UINT)-20);
    EXPECT_EQ(m_pFrame->m_prompts, std::vector<UINT>({0xEF00 + ((SC_CLOSE - 0xF000) >> 4), 0xEF1F,
                                                     (UINT)AFX_IDS_IDLEMESSAGE}));
}

TEST_F(ToolbarInputTest, CancelModeClearsPressedAndHighlighted)
{
    const CPoint pt = ButtonCenter(0);
    dock_test::MoveCursor(pt);
    dock_test::PressLeft(pt);
    ASSERT_EQ(m_pBar->m_iPressed, 0);
    m_pBar->SendMessage(WM_CANCELMODE);
    EXPECT_EQ(m_pBar->m_iPressed, -1);
    EXPECT_EQ(m_pBar->m_iHighlighted, -1);
    EXPECT_EQ(m_pBar->GetButton(0)->m_nStyle & TBBS_PRESSED, 0u);
    EXPECT_NE(::GetCapture(), m_pBar->GetSafeHwnd());
    dock_test::ReleaseLeft();
    EXPECT_TRUE(m_pFrame->m_commands.empty());
}

TEST_F(ToolbarInputTest, APressGivesTheFocusToTheParentBarOnlyOutsideCustomizeMode)
{
    // A bar inside another control bar; in customize mode a locked bar
    // still takes plain presses.
    CTestToolBar* pInner = new CTestToolBar;
    ASSERT_TRUE(pInner->Create(m_pBar, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE820));
    ASSERT_TRUE(pInner->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, TRUE));
    const CSize size = pInner->CalcFixedSize(FALSE, TRUE);
    CRect rectOuter;
    m_pBar->GetClientRect(rectOuter);
    pInner->SetWindowPos(&CWnd::wndTop, rectOuter.right - size.cx, 0, size.cx, size.cy, SWP_NOACTIVATE);
    pInner->RecalcLayout();
    PumpMessages(30);
    CPoint pt = pInner->GetButton(0)->m_rect.CenterPoint();
    pInner->ClientToScreen(&pt);
    ASSERT_EQ(::WindowFromPoint(pt), pInner->GetSafeHwnd());

    for (BOOL bCustomize : {TRUE, FALSE}) {
        CRAZPToolBar::SetCustomizeMode(bCustomize);
        m_pFrame->m_pView->SetFocus();
        PumpMessages(20);
        Click(pt);
        PumpMessages(30);
        EXPECT_EQ(bCustomize ? m_pFrame->m_pView->GetSafeHwnd() : m_pBar->GetSafeHwnd(), ::GetFocus())
            << "customize mode " << bCustomize;
    }
    CRAZPToolBar::SetCustomizeMode(FALSE);
    pInner->DestroyWindow();
}

TEST_F(ToolbarInputTest, AMnemonicRunsItsCommandAndEscapeGivesTheFocusBack)
{
    CRAZPToolbarButton* pD = m_pBar->GetButton(4);
    pD->m_strText = _T("&Dee");
    pD->m_bShowText = TRUE;
    m_pBar->RecalcLayout();
    PumpMessages(30);
    EXPECT_FALSE(m_pBar->TranslateChar('Q'));
    EXPECT_TRUE(m_pBar->TranslateChar('D'));
    PumpMessages(30);
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>({ID_TEST_CMD_D}));

    // The bar remembers where the focus came from; Esc (a real key through
    // the bar's pre-translation) gives it back.
    CWnd* pView = m_pFrame->m_pView;
    pView->SetFocus();
    m_pBar->SetFocus();
    ASSERT_EQ(::GetFocus(), m_pBar->GetSafeHwnd());
    CTestToolBar* pBar = m_pBar;
    orvisk_test::PressKey(VK_ESCAPE);
    orvisk_test::PumpUntil([&] { return ::GetFocus() != pBar->GetSafeHwnd(); }, 2000, [pBar] {
        orvisk_test::DispatchPending([pBar](MSG* pMsg) {
            return pMsg->hwnd == pBar->GetSafeHwnd() && pBar->PreTranslateMessage(pMsg);
        });
    });
    EXPECT_EQ(::GetFocus(), pView->GetSafeHwnd());
}

// Presses a key and pumps as the framework's loop does, until the thread
// has taken the keys. A modifier stays down until then: the frame reads it
// from the keyboard's state at the time.
void PressKeyPreTranslated(WORD vk, WORD modifier = 0)
{
    auto takeKeys = [] {
        orvisk_test::PumpUntil([] { return !orvisk_test::KeyMessagesQueued(); }, 5000,
                               [] { orvisk_test::DispatchPendingPreTranslated(); });
        orvisk_test::PumpPreTranslated(60);
    };
    if (modifier)
        orvisk_test::SendKey(modifier, true);
    orvisk_test::PressKey(vk);
    takeKeys();
    if (modifier) {
        orvisk_test::SendKey(modifier, false);
        takeKeys();
    }
}

TEST_F(ToolbarInputTest, AltAndAPrintableMnemonicThroughTheFrameRunTheCommandOnce)
{
    // D answers "D"; C carries the mnemonic '%', whose code is the virtual
    // key of Left, which prints nothing.
    CRAZPToolbarButton* pD = m_pBar->GetButton(4);
    pD->m_strText = _T("&Dee");
    pD->m_bShowText = TRUE;
    CRAZPToolbarButton* pC = m_pBar->GetButton(m_pBar->CommandToIndex(ID_TEST_CMD_C));
    ASSERT_NE(nullptr, pC);
    pC->m_strText = _T("&%See");
    pC->m_bShowText = TRUE;
    m_pBar->RecalcLayout();
    m_pFrame->RecalcLayout();
    PumpMessages(30);
    CRAZPToolbarButton* pFound = NULL;
    ASSERT_TRUE(m_pBar->m_MnemonicMap.Lookup((UINT)'%', pFound));
    ASSERT_EQ(pFound, pC);
    EXPECT_FALSE(m_pBar->TranslateChar(VK_LEFT));

    struct Case
    {
        const char* pszKeys;
        WORD vk;
        std::vector<UINT> commands;
    } cases[] = {
        {"Alt+D", 'D', {ID_TEST_CMD_D}},
        {"Alt+Q", 'Q', {}},
        {"Alt+Left", VK_LEFT, {}},
        {"Alt+F5", VK_F5, {}},
    };
    for (const Case& c : cases) {
        m_pFrame->m_commands.clear();
        m_pFrame->m_pView->SetFocus();
        PressKeyPreTranslated(c.vk, VK_MENU);
        EXPECT_EQ(m_pFrame->m_commands, c.commands) << c.pszKeys;
    }
}

// Alt goes down right after the press, before the release, in one burst,
// and is held on: the press was made without Alt, so it is a click that runs
// the command, not an Alt-drag of the button.
TEST_F(ToolbarInputTest, AltPressedRightAfterAClickInOneBurstLeavesItAClick)
{
    struct AltCustomization
    {
        AltCustomization() { CRAZPToolBar::m_bAltCustomization = TRUE; }
        ~AltCustomization() { CRAZPToolBar::m_bAltCustomization = FALSE; }
    } altCustomization;
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths) {
        SCOPED_TRACE(orvisk_test::InputPathName(path));
        orvisk_test::ScopedInputPath inputPath(path);
        m_pFrame->m_commands.clear();
        const CPoint pt = ButtonCenter(0);
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpInput(30);
        INPUT in[3] = {};
        in[0].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1].type = INPUT_KEYBOARD;
        in[1].ki.wVk = VK_MENU;
        in[2].type = INPUT_MOUSE;
        in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        for (INPUT& input : in) {
            if (input.type == INPUT_MOUSE)
                input.mi.dwExtraInfo = orvisk_test::NextInputMark();
            else
                input.ki.dwExtraInfo = orvisk_test::NextInputMark(true);
        }
        orvisk_test::SendInputs(3, in);
        orvisk_test::PumpInput(100);
        orvisk_test::SendKey(VK_MENU, false);
        orvisk_test::PumpInput(50);
        EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>({ID_TEST_CMD_A}));
        EXPECT_EQ(m_pBar->CommandToIndex(ID_TEST_CMD_A), 0);
        EXPECT_FALSE(g_bAltCustomizing);
        EXPECT_FALSE(CRAZPToolBar::IsCustomizeMode());
        PumpMessages(::GetDoubleClickTime());  // the next press is no double click
    }
}

TEST_F(ToolbarInputTest, AMnemonicDropsABarMenuDownWithItsFirstItemAndWithoutAnimation)
{
    const int iMenu = AppendMenuButton();
    ASSERT_GE(iMenu, 0);
    CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_pBar->GetButton(iMenu));
    ASSERT_NE(nullptr, pMenu);

    const int nType = g_nAnimationType;
    const int nSpeed = g_nAnimationSpeed;
    g_nAnimationType = 2;  // a slide slow enough to be seen running
    g_nAnimationSpeed = 600000;
    m_pFrame->m_pView->SetFocus();
    PressKeyPreTranslated('M', VK_MENU);
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pMenu->GetPopupMenu() != NULL; }, 5000,
                                       [] { orvisk_test::DispatchPendingPreTranslated(); }));
    CRAZPPopupMenu* pPopup = pMenu->GetPopupMenu();
    EXPECT_TRUE(pPopup->IsShownWithoutAnimation());
    EXPECT_EQ(g_nAnimationType, 2);
    g_nAnimationType = nType;
    g_nAnimationSpeed = nSpeed;
    CRAZPPopupMenuBar* pPopupBar = pPopup->GetMenuBar();
    ASSERT_NE(nullptr, pPopupBar);
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pPopupBar->GetHighlightedButton() != NULL; }, 2000));
    EXPECT_EQ(pPopupBar->GetHighlightedButton()->m_nID, (UINT)ID_TEST_CMD_A);
    EXPECT_EQ(m_pBar->m_iHot, iMenu);
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    pMenu->OnCancelMode();
    orvisk_test::PumpUntil([] { return g_pActivePopupMenu == NULL; }, 5000);
    PumpMessages(30);
}

TEST_F(ToolbarInputTest, TheFocusRememberedIsTheLastOneOutsideToolbars)
{
    // A second bar, and a window inside it, lend the focus too.
    CTestToolBar* pOther = CreateDockedToolBar(m_pFrame, 0xE801);
    ASSERT_NE(nullptr, pOther);
    CWnd child;
    ASSERT_TRUE(child.Create(_T("STATIC"), NULL, WS_CHILD, CRect(0, 0, 10, 10), pOther, 1));
    PumpMessages(30);

    struct Case
    {
        const char* pszFrom;
        HWND hwndFrom;
        BOOL bKeyboardFocus;
        HWND hwndRemembered;
    } cases[] = {
        {"the view", m_pFrame->m_pView->GetSafeHwnd(), TRUE, m_pFrame->m_pView->GetSafeHwnd()},
        {"the view, no keyboard focus kept", m_pFrame->m_pView->GetSafeHwnd(), FALSE, NULL},
        {"another bar", pOther->GetSafeHwnd(), TRUE, NULL},
        {"a window of another bar", child.GetSafeHwnd(), TRUE, NULL},
    };
    for (const Case& c : cases) {
        m_pBar->m_bKeyboardFocus = c.bKeyboardFocus;
        m_pBar->m_hwndLastFocus = NULL;
        ::SetFocus(c.hwndFrom);
        ASSERT_EQ(::GetFocus(), c.hwndFrom) << c.pszFrom;
        m_pBar->SetFocus();
        EXPECT_EQ(m_pBar->m_hwndLastFocus, c.hwndRemembered) << c.pszFrom;

        // Esc (a real key) hands the focus back when one was remembered.
        PressKeyPreTranslated(VK_ESCAPE);
        EXPECT_EQ(::GetFocus(), c.hwndRemembered != NULL ? c.hwndRemembered : m_pBar->GetSafeHwnd()) << c.pszFrom;
        EXPECT_EQ(m_pBar->m_hwndLastFocus, (HWND)NULL) << c.pszFrom;
    }
    m_pBar->m_bKeyboardFocus = TRUE;
    m_pFrame->m_pView->SetFocus();
    child.DestroyWindow();
    m_pFrame->RemoveControlBar(pOther);
    pOther->DestroyWindow();
}

TEST_F(ToolbarInputTest, LosingTheFocusClearsTheHighlightOutsideCustomizeModeOnly)
{
    // The view takes the focus from the bar, which holds the highlight of a
    // hovered button.
    for (BOOL bCustomize : {FALSE, TRUE}) {
        CRAZPToolBar::SetCustomizeMode(bCustomize);
        PumpMessages(20);
        m_pFrame->m_pView->SetFocus();
        m_pBar->SetFocus();
        m_pBar->m_iHighlighted = 1;
        m_pBar->m_iHot = 1;
        m_pFrame->m_prompts.clear();
        m_pFrame->m_pView->SetFocus();
        PumpMessages(30);
        ASSERT_EQ(::GetFocus(), m_pFrame->m_pView->GetSafeHwnd()) << bCustomize;
        EXPECT_EQ(m_pBar->m_iHighlighted, bCustomize ? 1 : -1) << bCustomize;
        EXPECT_EQ(m_pBar->m_iHot, bCustomize ? 1 : -1) << bCustomize;
        const BOOL bIdle = std::find(m_pFrame->m_prompts.begin(), m_pFrame->m_prompts.end(),
                                     (UINT)AFX_IDS_IDLEMESSAGE) != m_pFrame->m_prompts.end();
        EXPECT_EQ(bIdle, !bCustomize) << bCustomize;
    }
    CRAZPToolBar::SetCustomizeMode(FALSE);
    m_pBar->m_iHighlighted = -1;
    m_pBar->m_iHot = -1;
}

// A button whose own release handling destroys its bar and leaves the
// command to the bar.
class CBarClosingButton : public CRAZPToolbarButton
{
    DECLARE_SERIAL(CBarClosingButton)

public:
    CBarClosingButton() {}
    CBarClosingButton(UINT nID, int iImage) : CRAZPToolbarButton(nID, iImage) {}
    BOOL OnClickUp() override
    {
        CRAZPToolBar* pBar = DYNAMIC_DOWNCAST(CRAZPToolBar, m_pParentBar);
        CRAZPFrameWnd* pFrame = pBar != NULL ? DYNAMIC_DOWNCAST(CRAZPFrameWnd, pBar->GetParentFrame()) : NULL;
        if (pFrame != NULL)
            pFrame->RemoveControlBar(pBar);
        if (pBar != NULL)
            pBar->DestroyWindow();  // deletes the bar and this button
        return FALSE;
    }
};
IMPLEMENT_SERIAL(CBarClosingButton, CRAZPToolbarButton, VERSIONABLE_SCHEMA | 1)

// A self-deleting bar whose freed memory is poisoned, and whose command
// hook may take the button of command D off the bar or destroy the bar, and
// leaves the command to the caller.
struct CPoisonBar : public CTestToolBar
{
    enum Hook { kNone, kRemoveButton, kDestroyBar };
    Hook m_hook = kNone;
    BOOL OnSendCommand(const CRAZPToolbarButton* pButton) override
    {
        if (pButton->m_nID != ID_TEST_CMD_D || m_hook == kNone)
            return FALSE;
        if (m_hook == kRemoveButton) {
            RemoveButton(ButtonToIndex(pButton));
        } else {
            if (CRAZPFrameWnd* pFrame = DYNAMIC_DOWNCAST(CRAZPFrameWnd, GetParentFrame()))
                pFrame->RemoveControlBar(this);
            DestroyWindow();
        }
        return FALSE;
    }
    static void operator delete(void* p, size_t n)
    {
        memset(p, 0xDD, n);
        ::operator delete(p);
    }
};

// A click on a button whose command's handler, whose own release handling or
// the bar's command hook destroys the bar, a click whose command hook takes
// the button off the bar, a click on a menu button whose popup the frame
// refuses after destroying the bar, and a reset to the resource whose reset
// notice destroys the bar: nothing of the bar or the button is touched
// afterwards (freed memory is poisoned, and the heap is checked in the heap
// variant).
TEST(ToolbarSelfDestroy, CommandThatDestroysItsBarCrashesNothing)
{
    enum Destroyer
    {
        kCommandHandler,
        kReleaseHandling,
        kResetNotice,
        kHookDestroysBar,
        kHookRemovesButton,
        kMenuShowing,
        kMenuShowingAccepts,
        kMenuOfAnotherButton,
        kPromptOfHoveredButton
    };
    struct Case
    {
        const char* pszName;
        Destroyer destroyer;
    } cases[] = {{"the command's handler", kCommandHandler},
                 {"the button's release handling", kReleaseHandling},
                 {"the reset notice", kResetNotice},
                 {"the bar's command hook", kHookDestroysBar},
                 {"the bar's command hook takes the button", kHookRemovesButton},
                 {"the frame's say on the menu button's popup", kMenuShowing},
                 {"the frame's say on the popup, which it shows after destroying the bar", kMenuShowingAccepts},
                 {"the frame's say on the popup of the next menu button the mouse reaches", kMenuOfAnotherButton},
                 {"the frame's prompt handler for the button the mouse reaches", kPromptOfHoveredButton}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Objects of the menu cases fault at once when read after deletion.
        const BOOL bGuarded = c.destroyer == kMenuShowingAccepts || c.destroyer == kMenuOfAnotherButton ||
                              c.destroyer == kPromptOfHoveredButton;
        orvisk_test::FaultCounter faults;
        CDestroyingFrame* pFrame = new CDestroyingFrame;
        ASSERT_TRUE(pFrame->Create(NULL, _T("Toolbar host"), WS_POPUP | WS_BORDER | WS_VISIBLE,
                                   CRect(100, 80, 740, 560)));
        pFrame->m_pView = new dock_test::CColorView(dock_test::kViewColor);
        pFrame->m_pView->CreateView(pFrame, AFX_IDW_PANE_FIRST);
        pFrame->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->RecalcLayout();
        orvisk_test::Activate(pFrame->GetSafeHwnd());

        CPoisonBar* pBar = NULL;
        if (bGuarded)
            pBar = new orvisk_test::GuardedOnDelete<CPoisonBar>;
        else
            pBar = new CPoisonBar;
        ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE800));
        ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR, 0, 0, FALSE, IDB_TEST_DISABLED));
        if (c.destroyer == kCommandHandler)
        {
            pFrame->m_pVictim = pBar;
        }
        else if (c.destroyer == kPromptOfHoveredButton)
        {
            pFrame->m_pPromptVictim = pBar;
            pFrame->m_nPromptVictimID = ID_TEST_CMD_D;
        }
        else if (c.destroyer == kReleaseHandling)
        {
            const int iD = pBar->CommandToIndex(ID_TEST_CMD_D);
            ASSERT_GE(iD, 0);
            const int iImage = pBar->GetButton(iD)->GetImage();
            ASSERT_TRUE(pBar->RemoveButton(iD));
            ASSERT_EQ(iD, pBar->InsertButtonCopy(CBarClosingButton(ID_TEST_CMD_D, iImage), iD));
        }
        else if (c.destroyer == kHookDestroysBar || c.destroyer == kHookRemovesButton)
        {
            // A button that poisons itself when deleted: a call into it
            // afterwards crashes.
            const int iD = pBar->CommandToIndex(ID_TEST_CMD_D);
            ASSERT_GE(iD, 0);
            const int iImage = pBar->GetButton(iD)->GetImage();
            ASSERT_TRUE(pBar->RemoveButton(iD));
            ASSERT_EQ(iD, pBar->InsertButton(*new orvisk_test::PoisonedOnDelete<CRAZPToolbarButton>(ID_TEST_CMD_D,
                                                                                                    iImage),
                                             iD));
            pBar->m_hook = c.destroyer == kHookDestroysBar ? CPoisonBar::kDestroyBar : CPoisonBar::kRemoveButton;
        }
        else if (c.destroyer == kMenuShowing || c.destroyer == kMenuShowingAccepts ||
                 c.destroyer == kMenuOfAnotherButton)
        {
            // Command D becomes a menu button whose popup the frame refuses
            // (or shows) after destroying the bar; another menu button
            // follows it.
            const int iD = pBar->CommandToIndex(ID_TEST_CMD_D);
            ASSERT_GE(iD, 0);
            ASSERT_TRUE(pBar->RemoveButton(iD));
            HMENU hMenu = ::CreatePopupMenu();
            ::AppendMenu(hMenu, MF_STRING, ID_TEST_CMD_A, _T("&First"));
            for (int i = 0; i < 2; i++)
            {
                LPCTSTR lpszText = i == 0 ? _T("&Menu") : _T("&Next");
                CRAZPToolbarMenuButton* pMenuButton = NULL;
                if (bGuarded)
                    pMenuButton = new orvisk_test::GuardedOnDelete<CRAZPToolbarMenuButton>(ID_TEST_CMD_D + i, hMenu,
                                                                                           -1, lpszText);
                else
                    pMenuButton = new orvisk_test::PoisonedOnDelete<CRAZPToolbarMenuButton>(ID_TEST_CMD_D + i, hMenu,
                                                                                            -1, lpszText);
                pMenuButton->m_bShowText = TRUE;
                pMenuButton->m_bMenuOnly = TRUE;
                ASSERT_EQ(iD + i, pBar->InsertButton(*pMenuButton, iD + i));
            }
            ::DestroyMenu(hMenu);
            pFrame->m_bAcceptAfterDestroy = c.destroyer != kMenuShowing;
            if (c.destroyer != kMenuOfAnotherButton)
                pFrame->m_pMenuVictim = pBar;
        }
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        ASSERT_TRUE(pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP));
        pFrame->RecalcLayout();
        PumpMessages(50);
        HWND hwndBar = pBar->GetSafeHwnd();

        if (c.destroyer == kResetNotice)
        {
            pFrame->m_resets.clear();
            pFrame->m_pResetVictim = pBar;
            EXPECT_FALSE(pBar->RestoreOriginalState());
            EXPECT_EQ(pFrame->m_resets, std::vector<UINT>({IDR_TEST_TOOLBAR}));
        }
        else
        {
            CPoint pt = pBar->GetButton(pBar->CommandToIndex(ID_TEST_CMD_D))->m_rect.CenterPoint();
            pBar->ClientToScreen(&pt);
            CPoint ptNext = pt;
            if (c.destroyer == kMenuOfAnotherButton)
            {
                ptNext = pBar->GetButton(pBar->CommandToIndex(ID_TEST_CMD_D + 1))->m_rect.CenterPoint();
                pBar->ClientToScreen(&ptNext);
            }
            dock_test::MoveCursor(pt);
            dock_test::PressLeft(pt);
            dock_test::ReleaseLeft();
            if (c.destroyer == kMenuOfAnotherButton)
            {
                // D's menu is open: the mouse goes on to the next menu
                // button, whose popup the frame shows after destroying the bar.
                EXPECT_TRUE(::IsWindow(hwndBar));
                pFrame->m_pMenuVictim = pBar;
                dock_test::MoveCursor(ptNext);
                PumpMessages(50);
            }
        }
        EXPECT_EQ(pFrame->m_commands,
                  c.destroyer == kCommandHandler ? std::vector<UINT>({ID_TEST_CMD_D}) : std::vector<UINT>());
        if (c.destroyer == kHookRemovesButton)
        {
            // The bar lives on without the button.
            ASSERT_TRUE(::IsWindow(hwndBar));
            EXPECT_LT(pBar->CommandToIndex(ID_TEST_CMD_D), 0);
            EXPECT_EQ(pBar->m_iPressed, -1);
            pFrame->RemoveControlBar(pBar);
            pBar->DestroyWindow();
        }
        EXPECT_FALSE(::IsWindow(hwndBar));
        EXPECT_EQ(pFrame->m_pMenuVictim, (CRAZPToolBar*)NULL);
        EXPECT_EQ(pFrame->m_pPromptVictim, (CRAZPToolBar*)NULL);
        EXPECT_TRUE(g_allToolbars.IsEmpty());
        pFrame->DestroyWindow();
        PumpMessages(::GetDoubleClickTime());  // the next press is no double click
        EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
        EXPECT_EQ(faults.Faults(), 0);
    }
}

TEST_F(ToolbarInputTest, FloatingToolbarFrameHasThinEdgesAndRewrapsWhenSizedNarrower)
{
    ASSERT_TRUE(m_pBar->FloatControlBar(CRect(300, 300, 460, 360)));
    PumpMessages(80);
    CRAZPMiniFrameWnd* pMini = m_pBar->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMini, (CRAZPMiniFrameWnd*)NULL);
    CRect rectBorder;
    pMini->CalcBorderSize(rectBorder);
    EXPECT_EQ(rectBorder, CRect(3, 3, 3, 3));

    CRect rectWnd;
    pMini->GetWindowRect(rectWnd);
    const CPoint ptCorner(rectWnd.left + 1, rectWnd.top + 1);
    const LRESULT nCorner =
        pMini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCorner.x, ptCorner.y));
    EXPECT_TRUE(nCorner == HTTOP || nCorner == HTLEFT) << nCorner;
    const CPoint ptRight(rectWnd.right - 1, rectWnd.CenterPoint().y);
    ASSERT_EQ(pMini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptRight.x, ptRight.y)), HTRIGHT);

    for (int i = 0; i < m_pBar->GetCount(); i++)
        ASSERT_FALSE(m_pBar->GetButton(i)->m_bWrap) << i;

    // The frame's sizing step with the right edge at about two buttons'
    // width (the system's modal sizing loop waits for a window manager).
    CRect rectSizing(rectWnd.left, rectWnd.top, rectWnd.left + 2 * 22 + 10, rectWnd.bottom);
    pMini->SendMessage(WM_SIZING, WMSZ_RIGHT, (LPARAM)(LPRECT)rectSizing);
    pMini->SetWindowPos(NULL, rectSizing.left, rectSizing.top, rectSizing.Width(), rectSizing.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(80);

    CRect rectAfter;
    pMini->GetWindowRect(rectAfter);
    EXPECT_LT(rectAfter.Width(), rectWnd.Width());
    EXPECT_GT(rectAfter.Height(), rectWnd.Height());
    int nWraps = 0;
    for (int i = 0; i < m_pBar->GetCount(); i++)
        nWraps += m_pBar->GetButton(i)->m_bWrap ? 1 : 0;
    EXPECT_GE(nWraps, 1);
    for (int i = 0; i < m_pBar->GetCount(); i++)
        EXPECT_FALSE(m_pBar->GetButton(i)->m_bHidden) << i;
}

CString ToolTipOf(CRAZPToolBar* pBar, int iButton, INT_PTR* pResult = NULL)
{
    TOOLINFO ti;
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = sizeof(ti);
    const INT_PTR nResult = pBar->OnToolHitTest(pBar->GetButton(iButton)->m_rect.CenterPoint(), &ti);
    if (pResult != NULL)
        *pResult = nResult;
    CString strText;
    if (ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK) {
        strText = ti.lpszText;
        free(ti.lpszText);
    }
    return strText;
}

TEST_F(ToolbarInputTest, ToolTipsShowTheCommandTipWithItsKey)
{
    INT_PTR nResult = 0;
    const CString strA = ToolTipOf(m_pBar, 0, &nResult);
    EXPECT_EQ(nResult, ID_TEST_CMD_A);
    EXPECT_EQ(strA.Left(11), CString(_T("Command A (")));
    EXPECT_EQ(strA.Right(2), CString(_T("S)")));
    EXPECT_GE(strA.Find(_T("+")), 0);
    EXPECT_EQ(ToolTipOf(m_pBar, 2), CString(_T("Command B")));

    // A user-image button whose caption is only "&&" shows none.
    CRAZPToolbarButton* pUser = m_pBar->GetButton(3);
    pUser->m_bUserImage = TRUE;
    pUser->m_strText = _T("&&");
    EXPECT_EQ(ToolTipOf(m_pBar, 3, &nResult), CString());
    EXPECT_EQ(nResult, -1);

    // Without the shortcut option the key text goes; without the tool-tip
    // option there is none.
    CRAZPToolBar::m_bShowShortcutKeys = FALSE;
    EXPECT_EQ(ToolTipOf(m_pBar, 0), CString(_T("Command A")));
    CRAZPToolBar::m_bShowShortcutKeys = TRUE;
    CRAZPToolBar::m_bShowTooltips = FALSE;
    EXPECT_EQ(ToolTipOf(m_pBar, 0, &nResult), CString());
    EXPECT_EQ(nResult, -1);
    CRAZPToolBar::m_bShowTooltips = TRUE;
}

TEST_F(ToolbarInputTest, HoveringAButtonShowsARealToolTipWindow)
{
    EXPECT_NE(HoverUntilToolTipShows(m_pBar, 2), (HWND)NULL);
}

// The test strip's image 1 (button 2, command B): a green 12 x 11 block.
const COLORREF kImageGreen = RGB(0, 160, 0);

// Sets the process-wide factory for the test's life and gives the bar a
// tooltip of the toolkit's own class; the plain one comes back at the end.
class CFactoryScope
{
public:
    CFactoryScope(CRAZPToolBar* pBar, const CRAZPToolTipParams& params,
                  CRuntimeClass* pClass = RUNTIME_CLASS(CRAZPToolTipCtrl))
        : m_pBar(pBar)
    {
        const int i = CRAZPToolTipFactory::TypeToIndex(RAZP_TOOLTIP_TYPE_TOOLBAR);
        m_factory.m_pRTC[i] = pClass;
        m_factory.m_Params[i] = params;
        g_pToolTipFactory = &m_factory;
        Recreate();
    }
    ~CFactoryScope()
    {
        g_pToolTipFactory = NULL;
        Recreate();
    }

private:
    void Recreate()
    {
        m_pBar->SendMessage(::RegisterWindowMessageA("RAZM_UPDATETOOLTIPS"), RAZP_TOOLTIP_TYPE_TOOLBAR);
    }
    CRAZPToolBar* m_pBar;
    CRAZPToolTipFactory m_factory;
};

int CountPixels(const orvisk_test::Image& image, COLORREF clr)
{
    int n = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            n += image.ColorAt(x, y) == clr ? 1 : 0;
    return n;
}

TEST_F(ToolbarInputTest, ToolkitTooltipShowsTheHoveredButtonsImage)
{
    struct Case {
        const char* name;
        BOOL bDrawIcon;
    };
    const Case cases[] = {{"icon", TRUE}, {"no icon", FALSE}};
    int cxTip[2] = {0, 0};
    for (int iCase = 0; iCase < 2; iCase++) {
        const Case& c = cases[iCase];
        CRAZPToolTipParams params;
        params.m_bDrawIcon = c.bDrawIcon;
        CFactoryScope scope(m_pBar, params);
        ASSERT_NE(m_pBar->m_pToolTip, (CToolTipCtrl*)NULL) << c.name;
        ASSERT_TRUE(m_pBar->m_pToolTip->IsKindOf(RUNTIME_CLASS(CRAZPToolTipCtrl))) << c.name;

        // Every wait is bounded: a tip that never shows fails the test.
        const HWND hwndTip = HoverUntilToolTipShows(m_pBar, 2);
        ASSERT_EQ(hwndTip, m_pBar->m_pToolTip->GetSafeHwnd()) << c.name;
        ::UpdateWindow(hwndTip);
        orvisk_test::SaveWindowPng(hwndTip, std::string("toolbar_tooltip_") + (c.bDrawIcon ? "icon" : "plain"));
        const orvisk_test::Image image = orvisk_test::CaptureWindow(hwndTip);
        cxTip[iCase] = image.width;

        // The whole 12 x 11 block of the image, and nothing of it without
        // the icon.
        const int nGreen = CountPixels(image, kImageGreen);
        if (c.bDrawIcon) {
            EXPECT_EQ(nGreen, 12 * 11) << c.name;
            // Left of the text, inside the margins: the block starts in the
            // image cell at the tip's left.
            int xFirst = -1;
            for (int x = 0; x < image.width && xFirst < 0; x++)
                for (int y = 0; y < image.height; y++)
                    if (image.ColorAt(x, y) == kImageGreen) {
                        xFirst = x;
                        break;
                    }
            EXPECT_GE(xFirst, 4) << c.name;
            EXPECT_LT(xFirst, 4 + 16) << c.name;
        } else {
            EXPECT_EQ(nGreen, 0) << c.name;
        }
        orvisk_test::MoveCursorTo(CPoint(5, 5));
        orvisk_test::PumpMessages(20);
    }
    // The image and a margin widen the tip.
    EXPECT_GE(cxTip[0] - cxTip[1], 16 + 4);
}

// Records what the toolkit tooltip answers for the hovered button.
class CRecordingToolTip : public CRAZPToolTipCtrl
{
    DECLARE_DYNCREATE(CRecordingToolTip)

public:
    CSize GetIconSize() override
    {
        m_sizeIcon = CRAZPToolTipCtrl::GetIconSize();
        return m_sizeIcon;
    }
    BOOL OnDrawIcon(CDC* pDC, CRect rectImage) override
    {
        m_nDrawIconCalls++;
        m_bIconDrawn = CRAZPToolTipCtrl::OnDrawIcon(pDC, rectImage);
        return m_bIconDrawn;
    }
    CRAZPToolbarButton* HotButton() const { return m_pHotButton; }

    CSize m_sizeIcon = CSize(-1, -1);
    int m_nDrawIconCalls = 0;
    BOOL m_bIconDrawn = FALSE;
};

IMPLEMENT_DYNCREATE(CRecordingToolTip, CRAZPToolTipCtrl)

TEST_F(ToolbarInputTest, ToolkitTooltipFindsTheHotButtonUnderTheMouseAndDrawsItsImage)
{
    const int buttons[] = {0, 2, 4};
    CRAZPToolTipParams params;
    params.m_bDrawIcon = TRUE;
    CFactoryScope scope(m_pBar, params, RUNTIME_CLASS(CRecordingToolTip));
    ASSERT_NE(m_pBar->m_pToolTip, (CToolTipCtrl*)NULL);
    ASSERT_TRUE(m_pBar->m_pToolTip->IsKindOf(RUNTIME_CLASS(CRecordingToolTip)));
    CRecordingToolTip* pTip = (CRecordingToolTip*)m_pBar->m_pToolTip;
    for (int iButton : buttons) {
        pTip->m_sizeIcon = CSize(-1, -1);
        pTip->m_nDrawIconCalls = 0;
        pTip->m_bIconDrawn = FALSE;
        const HWND hwndTip = HoverUntilToolTipShows(m_pBar, iButton);
        ASSERT_EQ(hwndTip, pTip->GetSafeHwnd()) << iButton;
        ::UpdateWindow(hwndTip);

        // The button under the real cursor, the strip's 16 x 15 image cell,
        // and an image really drawn.
        EXPECT_EQ(pTip->HotButton(), m_pBar->GetButton(iButton)) << iButton;
        EXPECT_EQ(pTip->m_sizeIcon, CSize(16, 15)) << iButton;
        EXPECT_GE(pTip->m_nDrawIconCalls, 1) << iButton;
        EXPECT_TRUE(pTip->m_bIconDrawn) << iButton;
        if (iButton == 2) {
            orvisk_test::SaveWindowPng(hwndTip, "toolbar_tooltip_hot_button");
            EXPECT_EQ(CountPixels(orvisk_test::CaptureWindow(hwndTip), kImageGreen), 12 * 11);
        }
        // Hidden before the next button, so that its tip is shown anew.
        orvisk_test::MoveCursorTo(CPoint(5, 5));
        ::SendMessage(hwndTip, TTM_POP, 0, 0);
        EXPECT_TRUE(orvisk_test::PumpUntil([] { return VisibleToolTipOfThread() == NULL; }, 5000,
                                           [] { orvisk_test::DispatchPending(); }));
    }
}

TEST_F(ToolbarInputTest, NoToolTipIsDrawnOverTheMenuABarButtonDroppedDown)
{
    const int iMenu = AppendMenuButton();
    ASSERT_GE(iMenu, 0);

    CTestToolBar* pBar = m_pBar;
    auto pumpOnce = [pBar] {
        orvisk_test::DispatchPending([pBar](MSG* pMsg) {
            return pMsg->hwnd == pBar->GetSafeHwnd() && pBar->PreTranslateMessage(pMsg);
        });
    };
    auto tipShown = [] { return VisibleToolTipOfThread() != NULL; };
    // The button's tip shows while the cursor rests on it.
    const CPoint pt = ButtonCenter(iMenu);
    orvisk_test::MoveCursorTo(pt);
    orvisk_test::PumpFor(60, pumpOnce);
    orvisk_test::MoveCursorTo(pt + CPoint(1, 1));
    ASSERT_TRUE(orvisk_test::PumpUntil(tipShown, 5000, pumpOnce));

    // A click drops the menu down; the cursor moving on the button brings no tip back.
    dock_test::PressLeft(pt + CPoint(1, 1));
    dock_test::ReleaseLeft();
    CRAZPToolbarMenuButton* pMenu = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, m_pBar->GetButton(iMenu));
    ASSERT_NE(nullptr, pMenu);
    ASSERT_TRUE(orvisk_test::PumpUntil([&] { return pMenu->GetPopupMenu() != NULL; }, 5000, pumpOnce));
    for (int i = 0; i < 12; i++) {
        orvisk_test::MoveCursorTo(pt + CPoint(i % 3, 0));
        orvisk_test::PumpFor(150, pumpOnce);
        EXPECT_FALSE(tipShown()) << i;
    }
    pMenu->OnCancelMode();
    PumpMessages(30);
}

}  // namespace
