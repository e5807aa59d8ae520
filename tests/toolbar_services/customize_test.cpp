// Customize mode across all toolbars, the selected bar, large icons, the
// registered messages and the hot-tracking mouse hook.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "RAZPGlobalData.h"
#include "RAZPToolbarDropSource.h"
#include "tbsvc_host.h"

namespace ORVISK_TEST_FILE {

using namespace tbsvc_test;

// Every test gets a host frame of its own and creates its bars as children of it. No test deletes
// a bar itself; the counts in TearDown require that destroying the frame has taken them all.
class CustomizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = dock_test::CreateHost();
        ASSERT_NE(nullptr, m_pFrame);
    }
    void TearDown() override
    {
        // The mode and the hook are static state of CRAZPToolBar, so they outlive the frame. They
        // are switched off here as well because a failed ASSERT leaves a test before its own
        // switch-off, and the next test would start with them on.
        CRAZPToolBar::SetCustomizeMode(FALSE);
        CRAZPToolBar::SetHotTrackingHook(FALSE);
        dock_test::DestroyHost(m_pFrame);
        EXPECT_EQ(0, CTestToolBar::s_nLive);
        EXPECT_EQ(0, (int)CRAZPToolBar::GetAllToolbars().GetCount());
        EXPECT_EQ(nullptr, g_pSelectedToolBar);
    }

    dock_test::CHostFrame* m_pFrame = NULL;
};

TEST_F(CustomizeTest, EveryToolbarIsToldOnceAndTheModeIsStored)
{
    CTestToolBar* pA = CreateToolBar(m_pFrame, 0xE821, IDR_TBSVC_TOOLBAR);
    CTestToolBar* pB = CreateToolBar(m_pFrame, 0xE822, IDR_TBSVC_TOOLBAR2);
    CTestToolBar* pC = CreateToolBar(m_pFrame, 0xE823, IDR_TBSVC_TOOLBAR2);
    ASSERT_TRUE(pA && pB && pC);

    // A bar told about the mode creates another bar, and destroys a third
    // one that was not told yet.
    CTestToolBar* pCreated = NULL;
    // The handler runs while SetCustomizeMode is still going through the bars. The check of
    // pCreated keeps it to one extra bar, and bSet keeps it idle when the mode is left.
    pA->onCustomize = [&](CTestToolBar*, BOOL bSet) {
        if (bSet && pCreated == NULL)
        {
            pCreated = CreateToolBar(m_pFrame, 0xE824, IDR_TBSVC_TOOLBAR2);
            // From here on pC must not be used, which is why none of the checks below reads its
            // counters.
            pC->DestroyWindow();
        }
    };
    // Set by hand so that the -1 expected below can only come from entering the mode.
    pA->m_iHighlighted = 1;
    pB->m_iPressed = 0;

    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    EXPECT_TRUE(CRAZPToolBar::IsCustomizeMode());
    // The global holds the plain number TRUE here, not the address of a window, so it must not be
    // dereferenced.
    EXPECT_EQ((UINT_PTR)TRUE, g_pToolbarCustomizeWnd);
    ASSERT_NE(nullptr, pCreated);
    EXPECT_EQ(1, pA->m_nCustomizeCalls);
    EXPECT_EQ(1, pB->m_nCustomizeCalls);
    EXPECT_EQ(1, pCreated->m_nCustomizeCalls);
    EXPECT_EQ(-1, pA->m_iHighlighted);
    EXPECT_EQ(-1, pB->m_iPressed);

    // The same value again changes nothing.
    EXPECT_FALSE(CRAZPToolBar::SetCustomizeMode(TRUE));
    EXPECT_EQ(1, pA->m_nCustomizeCalls);

    g_pSelectedToolBar = pB;
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(FALSE));
    EXPECT_FALSE(CRAZPToolBar::IsCustomizeMode());
    EXPECT_EQ(nullptr, g_pSelectedToolBar);
    // Two calls are one for entering and one for leaving; the repeated TRUE in between added none.
    EXPECT_EQ(2, pA->m_nCustomizeCalls);
    EXPECT_EQ(2, pB->m_nCustomizeCalls);
    EXPECT_EQ(2, pCreated->m_nCustomizeCalls);
}

TEST_F(CustomizeTest, HostedControlsAreDisabledWhileCustomizingUnlessTheButtonIsDisabled)
{
    CTestToolBar* pBar = CreateToolBar(m_pFrame, 0xE825, IDR_TBSVC_TOOLBAR2);
    ASSERT_NE(nullptr, pBar);
    // The bar receives copies of these two locals. The hosted windows belong to the copies, so
    // both buttons are fetched back with GetButton before they are examined.
    CEditHostButton edit(ID_TBSVC_CMD_NEW);
    CEditHostButton disabledEdit(ID_TBSVC_CMD_OPEN);
    ASSERT_EQ(0, pBar->InsertButtonCopy(edit, 0));
    ASSERT_EQ(1, pBar->InsertButtonCopy(disabledEdit, 1));
    CEditHostButton* pEdit = (CEditHostButton*)pBar->GetButton(0);
    CEditHostButton* pDisabled = (CEditHostButton*)pBar->GetButton(1);
    ASSERT_NE(nullptr, pEdit->GetHwnd());
    // Only the style bit is set, after the copy has been inserted, so the edit window itself is
    // still enabled. That makes it visible whether the mode touches the control of a disabled
    // button.
    pDisabled->m_nStyle |= TBBS_DISABLED;

    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));
    EXPECT_FALSE(::IsWindowEnabled(pEdit->GetHwnd()));
    EXPECT_TRUE(::IsWindowEnabled(pDisabled->GetHwnd()));  // left as it was

    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(FALSE));
    EXPECT_TRUE(::IsWindowEnabled(pEdit->GetHwnd()));
}

TEST_F(CustomizeTest, HiddenOrDestroyedBarsStopBeingSelected)
{
    CTestToolBar* pBar = CreateToolBar(m_pFrame, 0xE826, IDR_TBSVC_TOOLBAR);
    ASSERT_NE(nullptr, pBar);
    ASSERT_TRUE(CRAZPToolBar::SetCustomizeMode(TRUE));

    // A selection has two halves, the global pointer to the bar and the button index inside the
    // bar. Hiding the bar has to clear both, since either one alone would leave a stale selection.
    g_pSelectedToolBar = pBar;
    pBar->m_iSelected = 1;
    pBar->ShowWindow(SW_HIDE);
    EXPECT_EQ(nullptr, g_pSelectedToolBar);
    EXPECT_EQ(-1, pBar->m_iSelected);

    pBar->ShowWindow(SW_SHOW);
    g_pSelectedToolBar = pBar;
    pBar->DestroyWindow();
    EXPECT_EQ(nullptr, g_pSelectedToolBar);
}

TEST_F(CustomizeTest, LargeIconsScaleTheSharedAndTheLockedSizes)
{
    CTestToolBar* pLocked = CreateToolBar(m_pFrame, 0xE827, IDR_TBSVC_TOOLBAR, TRUE);
    ASSERT_NE(nullptr, pLocked);
    // The sizes are static and shared by all bars, so they are saved here and put back at the end.
    // The checks in between are all EXPECTs, which do not leave the test, so the restoring call is
    // reached.
    const CSize sizeButton = CRAZPToolBar::m_sizeButton;
    const CSize sizeImage = CRAZPToolBar::m_sizeImage;
    CRAZPToolBar::SetSizes(CSize(23, 22), CSize(16, 15));

    CRAZPToolBar::SetLargeIcons(TRUE);
    // With a ratio of 2.0 the 23 x 22 button becomes 46 x 44 and the 16 x 15 image 32 x 30.
    EXPECT_EQ(CSize(46, 44), CRAZPToolBar::m_sizeLargeButton);
    EXPECT_EQ(CSize(32, 30), CRAZPToolBar::m_sizeLargeImage);
    EXPECT_EQ(CSize(44, 42), pLocked->m_sizeOwnLargeButton);  // its resource's 22 x 21
    EXPECT_EQ(CSize(32, 30), pLocked->m_sizeOwnLargeImage);

    CRAZPToolBar::m_dblLargeImageRatio = 1.5;
    // Unlike SetCustomizeMode, a repeated TRUE is not ignored: this call is what applies the new
    // ratio.
    CRAZPToolBar::SetLargeIcons(TRUE);
    EXPECT_EQ(CSize(35, 33), CRAZPToolBar::m_sizeLargeButton);  // 34.5 and 33 rounded
    CRAZPToolBar::m_dblLargeImageRatio = 2.0;

    // Switching off sets the large sizes back to the plain ones, 23 x 22 for the shared button and
    // 22 x 21 for the locked bar.
    CRAZPToolBar::SetLargeIcons(FALSE);
    EXPECT_FALSE(CRAZPToolBar::IsLargeIcons());
    EXPECT_EQ(CSize(23, 22), CRAZPToolBar::m_sizeLargeButton);
    EXPECT_EQ(CSize(22, 21), pLocked->m_sizeOwnLargeButton);
    CRAZPToolBar::SetSizes(sizeButton, sizeImage);
}

TEST_F(CustomizeTest, MessagesAreRegisteredByName)
{
    // Each string is paired with the variable it belongs to. Changing a letter in either place
    // would give a different message number.
    struct Entry
    {
        const char* name;
        UINT value;
    } entries[] = {
        {"RAZTOOLBAR_CUSTOMIZE", RAZTOOLBAR_CUSTOMIZE},
        {"RAZTOOLBAR_CREATE", RAZTOOLBAR_CREATE},
        {"RAZTOOLBAR_DELETE", RAZTOOLBAR_DELETE},
        {"RAZTOOLBAR_CUSTOMIZEHELP", RAZTOOLBAR_CUSTOMIZEHELP},
        {"RAZTOOLBAR_RESETTOOLBAR", RAZTOOLBAR_RESETTOOLBAR},
        {"RAZTOOLBAR_RESETMENU", RAZTOOLBAR_RESETMENU},
        {"RAZTOOLBAR_SHOWREGULARMENU", RAZTOOLBAR_SHOWREGULARMENU},
        {"RAZTOOLBAR_RESETCONTEXTMENU", RAZTOOLBAR_RESETCONTEXTMENU},
        {"RAZTOOLBAR_RESETKEYBAORD", RAZTOOLBAR_RESETKEYBAORD},
        {"RAZTOOLBAR_RESETRPROMPT", RAZTOOLBAR_RESETRPROMPT},
    };
    for (const Entry& e : entries)
    {
        // Registered messages lie from 0xC000 up, and a failed registration returns 0, so this
        // catches a failure too.
        EXPECT_GE(e.value, 0xC000u) << e.name;
        EXPECT_EQ(::RegisterWindowMessageA(e.name), e.value) << e.name;
    }
}

TEST_F(CustomizeTest, TheHookTakesTheHighlightFromTheBarTheMouseLeft)
{
    CTestToolBar* pA = CreateToolBar(m_pFrame, 0xE828, IDR_TBSVC_TOOLBAR);
    CTestToolBar* pB = CreateToolBar(m_pFrame, 0xE829, IDR_TBSVC_TOOLBAR2);
    ASSERT_TRUE(pA && pB);
    PumpMessages(50);

    CRAZPToolBar::SetHotTrackingHook(TRUE);
    ASSERT_NE(nullptr, CRAZPToolBar::m_hookMouse);

    CRect rectA;
    pA->GetItemRect(0, rectA);
    pA->ClientToScreen(rectA);
    dock_test::MoveCursor(rectA.CenterPoint());
    // The first move may find the cursor already on that point and cause no mouse message, so a
    // second one, a pixel further, makes sure there is movement.
    dock_test::MoveCursor(rectA.CenterPoint() + CPoint(1, 0));
    EXPECT_EQ(pA, CRAZPToolBar::m_pLastHookedToolbar);
    EXPECT_EQ(0, pA->m_iHighlighted);

    CRect rectB;
    // Button 1 here and button 0 on the first bar, so that the two highlights cannot be confused.
    pB->GetItemRect(1, rectB);
    pB->ClientToScreen(rectB);
    dock_test::MoveCursor(rectB.CenterPoint());
    dock_test::MoveCursor(rectB.CenterPoint() + CPoint(1, 0));
    EXPECT_EQ(pB, CRAZPToolBar::m_pLastHookedToolbar);
    EXPECT_EQ(-1, pA->m_iHighlighted);
    EXPECT_EQ(1, pB->m_iHighlighted);

    // A destroyed bar is not kept as the last hooked one.
    pB->DestroyWindow();
    EXPECT_EQ(nullptr, CRAZPToolBar::m_pLastHookedToolbar);

    CRAZPToolBar::SetHotTrackingHook(FALSE);
    EXPECT_EQ(nullptr, CRAZPToolBar::m_hookMouse);
    EXPECT_EQ(nullptr, CRAZPToolBar::m_pLastHookedToolbar);
}

TEST_F(CustomizeTest, FontChangesReachEveryToolbar)
{
    CTestToolBar* pA = CreateToolBar(m_pFrame, 0xE82A, IDR_TBSVC_TOOLBAR);
    CTestToolBar* pB = CreateToolBar(m_pFrame, 0xE82B, IDR_TBSVC_TOOLBAR2);
    ASSERT_TRUE(pA && pB);
    g_razpGlobalData.UpdateFonts();
    EXPECT_EQ(1, pA->m_nFontsChangedCalls);
    EXPECT_EQ(1, pB->m_nFontsChangedCalls);
}

}  // namespace
