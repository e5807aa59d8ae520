// Two panes stacked in a group, divided by the user with the real mouse,
// then hidden and shown again (by a command, by the pane's close button, by
// the dock manager's print preview), also while the frame shrinks and grows:
// the division the user made comes back to the pixel.
#include <gtest/gtest.h>
#include <string>
#include "RAZPDockManager.h"
#include "pane_tree_host.h"

namespace ORVISK_TEST_FILE {

using namespace tree_test;

std::string Text(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

struct HideShowCase
{
    const char* name;
    // One letter a step: U / L hide the upper / lower pane, u / l show it,
    // X closes the upper pane with its caption's close button, S shrinks
    // the frame, G grows it back, P starts and p ends print preview.
    const char* steps;
};

class HideShow : public CHostTest, public ::testing::WithParamInterface<HideShowCase>
{
protected:
    void TearDown() override
    {
        dock_test::ReleaseLeft();
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        CHostTest::TearDown();
    }

    void Step(char c)
    {
        switch (c)
        {
        case 'U': m_pUpper->ShowControlBar(FALSE, FALSE, FALSE); break;
        case 'u': m_pUpper->ShowControlBar(TRUE, FALSE, TRUE); break;
        case 'L': m_pLower->ShowControlBar(FALSE, FALSE, FALSE); break;
        case 'l': m_pLower->ShowControlBar(TRUE, FALSE, TRUE); break;
        case 'X':
        {
            const CPoint ptClose = pane_test::ButtonOnScreen(m_pUpper, RAZP_HT_PANE_CLOSE).CenterPoint();
            dock_test::MoveCursor(ptClose);
            dock_test::PressLeft(ptClose);
            dock_test::ReleaseLeft();
            EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !m_pUpper->IsWindowVisible(); }, 5000));
            break;
        }
        case 'S':
        case 'G':
        {
            const CSize size = c == 'S' ? CSize(m_sizeFrame.cx - 120, m_sizeFrame.cy - 160) : m_sizeFrame;
            m_pFrame->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        case 'P':
        case 'p':
            m_pFrame->GetDockManager()->SetPrintPreviewMode(c == 'P', NULL);
            break;
        default: ADD_FAILURE() << "step " << c; break;
        }
        Relayout(m_pFrame);
    }

    CTestPane* m_pUpper = NULL;
    CTestPane* m_pLower = NULL;
    CSize m_sizeFrame;
};

TEST_P(HideShow, TheDivisionTheUserMadeComesBack)
{
    m_pUpper = Pane(101, CSize(200, 300), CSize(60, 50));
    m_pLower = Pane(102, CSize(200, 300), CSize(60, 50));
    CRAZPSlider* pDefault = DockToSide(m_pFrame, m_pUpper, CBRS_ALIGN_LEFT);
    ASSERT_NE(pDefault, (CRAZPSlider*)NULL);
    ASSERT_TRUE(DockBeside(m_pLower, m_pUpper, CBRS_ALIGN_BOTTOM));
    Relayout(m_pFrame);
    CRAZPBarContainer* pNode = pDefault->GetContainerManager()->GetRootContainer()->GetLeftContainer();
    ASSERT_NE(pNode, (CRAZPBarContainer*)NULL);
    CRAZPSlider* pInner = pNode->GetSlider();
    ASSERT_NE(pInner, (CRAZPSlider*)NULL);
    CRect rectFrame;
    m_pFrame->GetWindowRect(rectFrame);
    m_sizeFrame = rectFrame.Size();

    // The user moves the division well off the middle: 111 pixels down.
    const CPoint ptStart = WindowRect(pInner).CenterPoint();
    const int nUpperBefore = WindowRect(m_pUpper).Height();
    dock_test::PressLeft(ptStart);
    dock_test::MoveInSteps(ptStart, CPoint(ptStart.x, ptStart.y + 111), 6);
    dock_test::ReleaseLeft();
    Relayout(m_pFrame);
    ASSERT_EQ(WindowRect(m_pUpper).Height(), nUpperBefore + 111);
    const CRect rectUpper = WindowRect(m_pUpper), rectLower = WindowRect(m_pLower);
    const CRect rectSlider = WindowRect(pInner);

    for (const char* p = GetParam().steps; *p != 0; p++)
        if (*p != ' ')
            Step(*p);

    ASSERT_TRUE(m_pUpper->IsWindowVisible());
    ASSERT_TRUE(m_pLower->IsWindowVisible());
    EXPECT_EQ(Text(WindowRect(m_pUpper)), Text(rectUpper));
    EXPECT_EQ(Text(WindowRect(pInner)), Text(rectSlider));
    EXPECT_EQ(Text(WindowRect(m_pLower)), Text(rectLower));
}

const HideShowCase kHideShowCases[] = {
    {"UpperOnce", "Uu"},
    {"UpperThreeTimes", "Uu Uu Uu"},
    {"LowerThreeTimes", "Ll Ll Ll"},
    {"BothUpperBackFirstThreeTimes", "ULul ULul ULul"},
    {"BothLowerBackFirstThreeTimes", "ULlu ULlu ULlu"},
    {"BothLowerHiddenFirst", "LUul LUlu"},
    {"UpperClosedByItsButton", "Xu"},
    {"UpperClosedByItsButtonThenBothHidden", "Xu ULlu"},
    {"UpperHiddenWhileTheFrameShrinksAndGrows", "USGu"},
    {"TheFrameShrinksAndGrowsBack", "SG SG"},
    {"UpperHiddenAndShownWhileTheFrameIsSmall", "SUuG"},
    {"PrintPreviewThreeTimes", "Pp Pp Pp"},
};

INSTANTIATE_TEST_SUITE_P(Sequences, HideShow, ::testing::ValuesIn(kHideShowCases),
                         [](const ::testing::TestParamInfo<HideShowCase>& info) { return std::string(info.param.name); });

}  // namespace ORVISK_TEST_FILE
