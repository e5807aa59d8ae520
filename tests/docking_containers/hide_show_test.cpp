// Panes of a group divided by the user with the real mouse, then hidden and
// shown again (by a command, by the pane's close button, by the dock
// manager's print preview), the frame resized and brought back (by its
// border, maximized and restored), or both: the division the user made
// comes back to the pixel.
#include <gtest/gtest.h>
#include <string>
#include <vector>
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

// Panes divided by the user with the real mouse, then the frame grows and
// shrinks back (by its border or maximized and restored), also with a pane
// hidden meanwhile: every division the user made comes back to the pixel.
enum RoundTripLayout
{
    StackedInALeftGroup,    // upper over lower, one horizontal slider
    SideBySideAtTheBottom,  // left beside right, one vertical slider
    ThreeStacked,           // upper, middle and lower: two nodes
};

struct RoundTripCase
{
    const char* name;
    RoundTripLayout layout;
    // One letter a step: B the frame grows by its border, G it goes back to
    // its size, M it is maximized, R restored, H hides the first pane and h
    // shows it again.
    const char* steps;
};

class FrameRoundTrip : public CHostTest, public ::testing::WithParamInterface<RoundTripCase>
{
protected:
    void TearDown() override
    {
        dock_test::ReleaseLeft();
        if (m_pFrame != NULL && m_pFrame->IsZoomed())
            m_pFrame->ShowWindow(SW_RESTORE);
        CHostTest::TearDown();
    }

    void Step(char c)
    {
        switch (c)
        {
        case 'B':
        case 'G':
        {
            const CSize size = c == 'B' ? m_sizeFrame + CSize(360, 240) : m_sizeFrame;
            m_pFrame->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        case 'M':
        case 'R':
            m_pFrame->ShowWindow(c == 'M' ? SW_MAXIMIZE : SW_RESTORE);
            ASSERT_TRUE(orvisk_test::PumpUntil([&] { return (m_pFrame->IsZoomed() != FALSE) == (c == 'M'); }, 5000));
            break;
        case 'H': m_panes[0]->ShowControlBar(FALSE, FALSE, FALSE); break;
        case 'h': m_panes[0]->ShowControlBar(TRUE, FALSE, TRUE); break;
        default: ADD_FAILURE() << "step " << c; break;
        }
        Relayout(m_pFrame);
    }

    // The user drags a node's slider along its axis by an offset.
    void DragSlider(CRAZPSlider* pSlider, int nOffset)
    {
        const CPoint ptStart = WindowRect(pSlider).CenterPoint();
        const CPoint ptEnd = pSlider->IsHorizontal() ? CPoint(ptStart.x, ptStart.y + nOffset)
                                                     : CPoint(ptStart.x + nOffset, ptStart.y);
        const CRect rectBefore = WindowRect(pSlider);
        dock_test::PressLeft(ptStart);
        dock_test::MoveInSteps(ptStart, ptEnd, 6);
        dock_test::ReleaseLeft();
        Relayout(m_pFrame);
        const CRect rectAfter = WindowRect(pSlider);
        ASSERT_EQ(pSlider->IsHorizontal() ? rectAfter.top - rectBefore.top : rectAfter.left - rectBefore.left,
                  nOffset);
    }

    std::vector<CTestPane*> m_panes;
    std::vector<CRAZPSlider*> m_sliders;  // the inner sliders
    CSize m_sizeFrame;
};

TEST_P(FrameRoundTrip, EveryDivisionTheUserMadeComesBack)
{
    const RoundTripCase& param = GetParam();
    const BOOL bSideBySide = param.layout == SideBySideAtTheBottom;
    const int nPanes = param.layout == ThreeStacked ? 3 : 2;
    for (int i = 0; i < nPanes; i++)
        m_panes.push_back(Pane(101 + i, bSideBySide ? CSize(560, 150) : CSize(200, 300), CSize(60, 50)));
    CRAZPSlider* pDefault = DockToSide(m_pFrame, m_panes[0], bSideBySide ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_LEFT);
    ASSERT_NE(pDefault, (CRAZPSlider*)NULL);
    for (int i = 1; i < nPanes; i++)
        ASSERT_TRUE(DockBeside(m_panes[i], m_panes[i - 1], bSideBySide ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_BOTTOM));
    Relayout(m_pFrame);
    // The node of the last pane and the nodes above it, outermost first.
    BOOL bLeft = TRUE;
    for (CRAZPBarContainer* pNode = pDefault->FindContainer(m_panes.back(), bLeft);
         pNode != NULL && pNode->GetSlider() != NULL; pNode = pNode->GetParentContainer())
        m_sliders.insert(m_sliders.begin(), pNode->GetSlider());
    ASSERT_EQ((int)m_sliders.size(), nPanes - 1);
    CRect rectFrame;
    m_pFrame->GetWindowRect(rectFrame);
    m_sizeFrame = rectFrame.Size();

    // The user moves each division well off where it was: a single one
    // down (or right); of two, the upper one up and the lower one down.
    const int offsets[] = {nPanes == 3 ? -57 : bSideBySide ? 137 : 83, 29};
    for (size_t i = 0; i < m_sliders.size(); i++)
        ASSERT_NO_FATAL_FAILURE(DragSlider(m_sliders[i], offsets[i]));
    std::vector<CRect> rectsMade;
    for (CTestPane* pPane : m_panes)
        rectsMade.push_back(WindowRect(pPane));
    for (CRAZPSlider* pSlider : m_sliders)
        rectsMade.push_back(WindowRect(pSlider));

    for (const char* p = param.steps; *p != 0; p++)
    {
        if (*p != ' ')
        {
            ASSERT_NO_FATAL_FAILURE(Step(*p));
        }
    }

    std::vector<CRect> rectsNow;
    for (CTestPane* pPane : m_panes)
    {
        ASSERT_TRUE(pPane->IsWindowVisible());
        rectsNow.push_back(WindowRect(pPane));
    }
    for (CRAZPSlider* pSlider : m_sliders)
        rectsNow.push_back(WindowRect(pSlider));
    for (size_t i = 0; i < rectsMade.size(); i++)
        EXPECT_EQ(Text(rectsNow[i]), Text(rectsMade[i])) << (i < m_panes.size() ? "pane " : "slider ") << i;
}

const RoundTripCase kRoundTripCases[] = {
    {"StackedGrowsAndShrinksBack", StackedInALeftGroup, "BG"},
    {"StackedMaximizedAndRestoredThreeTimes", StackedInALeftGroup, "MR MR MR"},
    {"StackedUpperHiddenWhileMaximized", StackedInALeftGroup, "MHhR"},
    {"StackedUpperHiddenAcrossTheRoundTrip", StackedInALeftGroup, "HBhG MHRh"},
    {"SideBySideGrowsAndShrinksBackThreeTimes", SideBySideAtTheBottom, "BG BG BG"},
    {"SideBySideMaximizedAndRestored", SideBySideAtTheBottom, "MR"},
    {"ThreeStackedMaximizedAndRestored", ThreeStacked, "MR MR"},
    {"ThreeStackedGrownThenMaximized", ThreeStacked, "BMRG"},
};

INSTANTIATE_TEST_SUITE_P(Sequences, FrameRoundTrip, ::testing::ValuesIn(kRoundTripCases),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

}  // namespace ORVISK_TEST_FILE
