// Pane groups of a frame that shrinks below the room they ask for and grows
// again: the panes come back with the sizes they had before the squeeze, and
// a layout saved while they are squeezed stores those sizes.
#include "pane_test_host.h"
#include "registry_tree.h"

#include "RAZPAutoHideToolBar.h"
#include "RAZPBarContainerManager.h"
#include "RAZPSlider.h"

#include <map>
#include <string>
#include <vector>

namespace ORVISK_TEST_FILE {

using namespace pane_test;

const LPCTSTR kSqueezeProfile = _T("Software\\OrviskTests\\DockSqueeze\\");
const CSize kPaneMin(60, 60);

std::string Text(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
}

// The docking demo's arrangement in a host frame: fixed bars on every side,
// two panes stacked on the left, two side by side at the bottom, two panes
// auto-hidden on the right.
struct DemoLayout
{
    CPaneHost* pFrame = NULL;
    CTestPane* pExplorer = NULL;
    CTestPane* pProperties = NULL;
    CTestPane* pOutput = NULL;
    CTestPane* pTabs = NULL;

    std::vector<CWnd*> Panes() const { return {pExplorer, pProperties, pOutput, pTabs}; }
    // Window rectangles relative to the frame's client area.
    std::vector<CRect> Rects() const
    {
        std::vector<CRect> rects;
        for (CWnd* pWnd : Panes())
        {
            CRect rect = WindowRect(pWnd);
            pFrame->ScreenToClient(rect);
            rects.push_back(rect);
        }
        return rects;
    }
};

CTestPane* DemoPane(CPaneHost* pFrame, UINT nID, CSize size)
{
    return CreatePane(pFrame, nID, size, TRUE, RAZP_DOCK_FLAGS_DEFAULT, RAZP_DOCK_MODE_IMMEDIATE,
                      new CTestPane(RGB(60 + nID % 7 * 20, 110, 170), kPaneMin));
}

DemoLayout MakeDemoLayout(const CRect& rectFrame)
{
    DemoLayout d;
    d.pFrame = CreatePaneHost(rectFrame);
    if (d.pFrame == NULL)
        return d;
    CPaneHost* pFrame = d.pFrame;
    pFrame->EnableAutoHideBars(CBRS_ALIGN_ANY);
    const struct
    {
        UINT nID;
        CSize size;
        UINT nDockBar;
    } bars[] = {{101, CSize(160, 26), AFX_IDW_DOCKBAR_TOP},    {102, CSize(220, 30), AFX_IDW_DOCKBAR_TOP},
                {104, CSize(200, 24), AFX_IDW_DOCKBAR_BOTTOM}, {106, CSize(150, 34), AFX_IDW_DOCKBAR_LEFT},
                {107, CSize(120, 30), AFX_IDW_DOCKBAR_LEFT},   {108, CSize(170, 36), AFX_IDW_DOCKBAR_RIGHT}};
    for (const auto& bar : bars)
    {
        CTestBar* pBar = CreateBar(pFrame, bar.nID, bar.size, RGB(150, 90, 60));
        if (pBar != NULL)
            pFrame->GetDockManager()->DockControlBar(pBar, bar.nDockBar, NULL);
    }
    d.pExplorer = DemoPane(pFrame, 201, CSize(190, 240));
    if (d.pExplorer != NULL && d.pExplorer->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE))
    {
        d.pProperties = DemoPane(pFrame, 202, CSize(190, 180));
        if (d.pProperties != NULL)
            d.pProperties->DockNextTo(d.pExplorer, CBRS_ALIGN_BOTTOM);
    }
    d.pOutput = DemoPane(pFrame, 203, CSize(300, 130));
    if (d.pOutput != NULL && d.pOutput->DockPaneTo(CBRS_ALIGN_BOTTOM, NULL, 1, NULL, -1, FALSE))
    {
        d.pTabs = DemoPane(pFrame, 204, CSize(300, 130));
        if (d.pTabs != NULL)
            d.pTabs->DockNextTo(d.pOutput, CBRS_ALIGN_RIGHT);
    }
    pFrame->RecalcLayout();
    for (UINT nID : {207u, 208u})
    {
        CTestPane* pPane = DemoPane(pFrame, nID, CSize(200, 200));
        if (pPane != NULL && pPane->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE))
        {
            pFrame->RecalcLayout();
            pPane->SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT, NULL, FALSE);
        }
    }
    pFrame->RecalcLayout();
    PumpMessages(30);
    return d;
}

void ResizeFrame(CWnd* pFrame, CSize size)
{
    pFrame->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(10);
}

class SqueezeTest : public ::testing::Test
{
protected:
    void SetUp() override { ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\DockSqueeze")); }
    void TearDown() override
    {
        for (CPaneHost* pFrame : m_frames)
        {
            CHostFrame* pHost = pFrame;
            DestroyHost(pHost);
        }
        ::RegDeleteTree(HKEY_CURRENT_USER, _T("Software\\OrviskTests\\DockSqueeze"));
    }
    DemoLayout Make(const CRect& rect = CRect(40, 30, 860, 640))
    {
        DemoLayout d = MakeDemoLayout(rect);
        EXPECT_NE(d.pFrame, (CPaneHost*)NULL);
        if (d.pFrame != NULL)
            m_frames.push_back(d.pFrame);
        for (CWnd* pPane : d.Panes())
            EXPECT_NE(pPane, (CWnd*)NULL);
        return d;
    }
    std::vector<CPaneHost*> m_frames;
};

// The frame shrinks to about 420x320 (at once, or in the steps of a drag of
// its corner) and grows back to 820x610: every pane of both groups has its
// rectangle back.
TEST_F(SqueezeTest, PanesSqueezedByAShrinkingFrameGetTheirSizesBackWhenItGrowsAgain)
{
    const struct
    {
        const char* pszName;
        CSize sizeSmall;
        int nSteps;
        bool bCutsLeftGroup;  // the small frame leaves the left group less than its width
    } cases[] = {{"420x320 at once", CSize(420, 320), 1, false},
                 {"420x320 in steps", CSize(420, 320), 10, false},
                 {"300x220 at once", CSize(300, 220), 1, true},
                 {"220x160 in steps", CSize(220, 160), 10, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        DemoLayout d = Make();
        ASSERT_NE(d.pFrame, (CPaneHost*)NULL);
        const std::vector<CRect> before = d.Rects();
        const CSize sizeBig(820, 610), sizeSmall(c.sizeSmall);
        for (int i = 1; i <= c.nSteps; i++)
            ResizeFrame(d.pFrame, CSize(sizeBig.cx + (sizeSmall.cx - sizeBig.cx) * i / c.nSteps,
                                        sizeBig.cy + (sizeSmall.cy - sizeBig.cy) * i / c.nSteps));
        // The group at the bottom is narrower than its panes' minimum sizes.
        EXPECT_LT(WindowRect(d.pOutput).Width() + WindowRect(d.pTabs).Width(), 2 * kPaneMin.cx);
        EXPECT_EQ(WindowRect(d.pExplorer).Width() < before[0].Width(), c.bCutsLeftGroup);
        for (int i = 1; i <= c.nSteps; i++)
            ResizeFrame(d.pFrame, CSize(sizeSmall.cx + (sizeBig.cx - sizeSmall.cx) * i / c.nSteps,
                                        sizeSmall.cy + (sizeBig.cy - sizeSmall.cy) * i / c.nSteps));
        const std::vector<CRect> after = d.Rects();
        for (size_t i = 0; i < before.size(); i++)
            EXPECT_EQ(Text(after[i]), Text(before[i])) << "pane " << i;
    }
}

// While the frame is small, the user drags the slider between the two panes
// on the left (with the mouse): the new division stays, and when the frame
// grows back the group has its width from before the squeeze again.
TEST_F(SqueezeTest, ADivisionTheUserMakesWhileSqueezedStaysAndTheGroupGetsItsWidthBack)
{
    DemoLayout d = Make();
    ASSERT_NE(d.pFrame, (CPaneHost*)NULL);
    const std::vector<CRect> before = d.Rects();
    ResizeFrame(d.pFrame, CSize(300, 220));
    ASSERT_LT(WindowRect(d.pExplorer).Width(), before[0].Width());
    CRAZPBarContainerManager* pManager = d.pExplorer->GetDefaultSlider()->GetContainerManager();
    ASSERT_EQ(pManager->GetSliders().GetCount(), 1);
    CWnd* pInner = (CWnd*)pManager->GetSliders().GetHead();
    const CRect rectInner = WindowRect(pInner);
    const int nExplorer = WindowRect(d.pExplorer).Height();

    const CPoint ptStart = rectInner.CenterPoint();
    const CPoint ptEnd(ptStart.x, ptStart.y - 20);
    PressLeft(ptStart);
    MoveInSteps(ptStart, ptEnd, 6);
    ReleaseLeft();
    PumpMessages(30);
    const int nExplorerDragged = WindowRect(d.pExplorer).Height();
    ASSERT_LT(nExplorerDragged, nExplorer);

    ResizeFrame(d.pFrame, CSize(820, 610));
    const std::vector<CRect> after = d.Rects();
    EXPECT_EQ(after[0].Width(), before[0].Width());
    EXPECT_EQ(after[1].Width(), before[1].Width());
    // Explorer keeps a smaller part of the group than it had before.
    EXPECT_LT(after[0].Height() * 100 / (after[0].Height() + after[1].Height()),
              before[0].Height() * 100 / (before[0].Height() + before[1].Height()));
}

// While the frame is small, the user closes the lower pane on the left with
// its caption button: when the frame grows back, the pane left there has the
// group's width from before the squeeze and all of its height.
TEST_F(SqueezeTest, AGroupWhosePaneIsClosedWhileSqueezedGetsItsWidthBack)
{
    DemoLayout d = Make();
    ASSERT_NE(d.pFrame, (CPaneHost*)NULL);
    const std::vector<CRect> before = d.Rects();
    ResizeFrame(d.pFrame, CSize(300, 220));
    ASSERT_LT(WindowRect(d.pExplorer).Width(), before[0].Width());

    const CPoint ptClose = ButtonOnScreen(d.pProperties, RAZP_HT_PANE_CLOSE).CenterPoint();
    MoveCursor(ptClose);
    PressLeft(ptClose);
    ReleaseLeft();
    PumpMessages(30);
    ASSERT_FALSE(d.pProperties->IsWindowVisible());

    ResizeFrame(d.pFrame, CSize(820, 610));
    const std::vector<CRect> after = d.Rects();
    EXPECT_EQ(after[0].Width(), before[0].Width());
    EXPECT_EQ(after[0].top, before[0].top);
    EXPECT_EQ(after[0].bottom, before[1].bottom);
}

// A layout saved while the frame is small stores the panes as they were
// before the squeeze, never below their minimum size: restored after a
// restart, into a frame of the size they had or into a small frame that
// then grows to it, they come back as they were.
TEST_F(SqueezeTest, ALayoutSavedWhileSqueezedStoresThePanesAsTheyWereBefore)
{
    const struct
    {
        const char* pszName;
        CSize sizeRestart;
    } cases[] = {{"restarted at 820x610", CSize(820, 610)}, {"restarted at 300x220", CSize(300, 220)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        DemoLayout d = Make();
        ASSERT_NE(d.pFrame, (CPaneHost*)NULL);
        const std::vector<CRect> before = d.Rects();
        ResizeFrame(d.pFrame, CSize(300, 220));
        // The group at the bottom is squeezed below its panes' minimum size.
        ASSERT_LT(WindowRect(d.pOutput).Width() + WindowRect(d.pTabs).Width(), 2 * kPaneMin.cx);
        ASSERT_TRUE(d.pFrame->GetDockManager()->SaveState(kSqueezeProfile, 0));
        for (CWnd* pWnd : d.Panes())
        {
            const CRect rectStored = ((CRAZPDockingControlBar*)pWnd)->GetRecentDockInfo().m_rectLastDocked;
            EXPECT_GE(rectStored.Width(), kPaneMin.cx) << Text(rectStored);
            EXPECT_GE(rectStored.Height(), kPaneMin.cy) << Text(rectStored);
        }

        DemoLayout restarted = Make(CRect(CPoint(40, 30), c.sizeRestart));
        ASSERT_NE(restarted.pFrame, (CPaneHost*)NULL);
        CRAZPDockManager* pManager = restarted.pFrame->GetDockManager();
        ASSERT_TRUE(pManager->LoadState(kSqueezeProfile, 0));
        pManager->SetDockState();
        restarted.pFrame->RecalcLayout();
        PumpMessages(30);
        ResizeFrame(restarted.pFrame, CSize(820, 610));
        const std::vector<CRect> after = restarted.Rects();
        for (size_t i = 0; i < before.size(); i++)
            EXPECT_EQ(Text(after[i]), Text(before[i])) << "pane " << i;
    }
}

// Every value under a registry key, by its path below the key and its name.
typedef std::map<std::string, std::vector<BYTE>> RegistryValues;

RegistryValues ReadValues(LPCTSTR lpszKey)
{
    RegistryValues values;
    for (const orvisk_test::RegistryValue& value : orvisk_test::ReadRegistryTree(lpszKey))
        values[std::string((LPCTSTR)value.strSubKey) + ":" + (LPCTSTR)value.strName] = value.data;
    return values;
}

// A tree of fifteen panes on the left (each pane after the first docked
// below or beside an earlier one, so that sliders lie inside sliders'
// halves), saved, then squeezed by a frame far lower than its panes'
// minimum height and saved again: the second save writes every registry
// value, the layout record too, byte for byte as the first.
TEST_F(SqueezeTest, ALayoutSavedWhileSqueezedIsByteForByteTheLayoutSavedBeforeTheSqueeze)
{
    const LPCTSTR kBefore = _T("Software\\OrviskTests\\DockSqueeze\\Before\\");
    const LPCTSTR kSqueezed = _T("Software\\OrviskTests\\DockSqueeze\\Squeezed\\");
    CPaneHost* pFrame = CreatePaneHost(CRect(40, 30, 900, 750));
    ASSERT_NE(pFrame, (CPaneHost*)NULL);
    m_frames.push_back(pFrame);
    std::vector<CTestPane*> panes;
    for (UINT i = 0; i < 15; i++)
    {
        CTestPane* pPane = DemoPane(pFrame, 301 + i, CSize(260, 200));
        ASSERT_NE(pPane, (CTestPane*)NULL);
        if (i == 0)
            ASSERT_TRUE(pPane->DockPaneTo(CBRS_ALIGN_LEFT, NULL, 1, NULL, -1, FALSE));
        else
            ASSERT_TRUE(pPane->DockNextTo(panes[(i - 1) / 2], i % 2 != 0 ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_RIGHT));
        panes.push_back(pPane);
    }
    pFrame->RecalcLayout();
    PumpMessages(30);
    CRAZPSlider* pSlider = panes[0]->GetDefaultSlider();
    ASSERT_NE(pSlider, (CRAZPSlider*)NULL);
    ASSERT_FALSE(pSlider->IsSqueezed());
    ASSERT_TRUE(pFrame->GetDockManager()->SaveState(kBefore, 0));

    ResizeFrame(pFrame, CSize(860, 200));
    ASSERT_TRUE(pSlider->IsSqueezed());
    ASSERT_TRUE(pFrame->GetDockManager()->SaveState(kSqueezed, 0));

    const RegistryValues before = ReadValues(kBefore), squeezed = ReadValues(kSqueezed);
    EXPECT_GT(before.size(), 2 * panes.size());
    EXPECT_EQ(squeezed.size(), before.size());
    for (const auto& value : before)
    {
        const auto it = squeezed.find(value.first);
        if (it == squeezed.end())
            ADD_FAILURE() << "missing " << value.first;
        else
            EXPECT_TRUE(it->second == value.second) << value.first;
    }
}

}  // namespace ORVISK_TEST_FILE
