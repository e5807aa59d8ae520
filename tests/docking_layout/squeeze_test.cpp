// Pane groups of a frame that shrinks below the room they ask for and grows
// again: the panes come back with the sizes they had before the squeeze, and
// a layout saved while they are squeezed stores those sizes.
#include "pane_test_host.h"
#include "registry_tree.h"

#include "RAZPAutoHideToolBar.h"
#include "RAZPBarContainerManager.h"
#include "RAZPSlider.h"

#include <algorithm>
#include <map>
#include <set>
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

// nPanes panes docked at dwSide as one tree: each pane after the first next
// to pane (k - 1) / 2, along the side for odd k and across it for even k.
BOOL DockTree(CPaneHost* pFrame, DWORD dwSide, UINT nFirstID, int nPanes, CSize size, std::vector<CTestPane*>& panes)
{
    const bool bVert = dwSide == CBRS_ALIGN_LEFT || dwSide == CBRS_ALIGN_RIGHT;
    std::vector<CTestPane*> tree;
    for (int k = 0; k < nPanes; k++)
    {
        CTestPane* pPane = DemoPane(pFrame, nFirstID + k, size);
        if (pPane == NULL)
            return FALSE;
        const DWORD dwAlong = bVert ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_RIGHT;
        const DWORD dwAcross = bVert ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_BOTTOM;
        if (!(k == 0 ? pPane->DockPaneTo(dwSide, NULL, 1, NULL, -1, FALSE)
                     : pPane->DockNextTo(tree[(k - 1) / 2], k % 2 == 1 ? dwAlong : dwAcross)))
            return FALSE;
        tree.push_back(pPane);
        panes.push_back(pPane);
    }
    return TRUE;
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
    ASSERT_TRUE(DockTree(pFrame, CBRS_ALIGN_LEFT, 301, 15, CSize(260, 200), panes));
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

// Three panes on each side of a frame (each after the first docked next to
// an earlier one), grown and shrunk back so that its side groups are
// squeezed.
struct FourSides
{
    CPaneHost* pFrame = NULL;
    std::vector<CTestPane*> panes;

    std::vector<std::string> Rects() const
    {
        std::vector<std::string> v;
        for (CWnd* pPane : panes)
        {
            CRect rect = WindowRect(pPane);
            pFrame->ScreenToClient(rect);
            v.push_back(Text(rect));
        }
        return v;
    }
    int SqueezedTrees() const
    {
        std::set<CRAZPSlider*> sliders;
        for (CTestPane* pPane : panes)
            if (pPane->GetDefaultSlider() != NULL && pPane->GetDefaultSlider()->IsSqueezed())
                sliders.insert(pPane->GetDefaultSlider());
        return (int)sliders.size();
    }
};

const CSize kSmall(1000, 700), kLarge(1560, 1160);

FourSides MakeFourSides(std::vector<CPaneHost*>& frames)
{
    FourSides f;
    const DWORD sides[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};
    f.pFrame = CreatePaneHost(CRect(CPoint(0, 0), kSmall));
    if (f.pFrame == NULL)
        return f;
    frames.push_back(f.pFrame);
    for (int s = 0; s < 4; s++)
    {
        const bool bVert = sides[s] == CBRS_ALIGN_LEFT || sides[s] == CBRS_ALIGN_RIGHT;
        if (!DockTree(f.pFrame, sides[s], 401 + s * 3, 3, bVert ? CSize(260, 200) : CSize(300, 170), f.panes))
            return FourSides();
    }
    f.pFrame->RecalcLayout();
    PumpMessages(30);
    ResizeFrame(f.pFrame, kLarge);
    ResizeFrame(f.pFrame, kSmall);
    return f;
}

void RoundTrip(CPaneHost* pFrame, LPCTSTR lpszProfile)
{
    CRAZPDockManager* pManager = pFrame->GetDockManager();
    ASSERT_TRUE(pManager->SaveState(lpszProfile, 0));
    ASSERT_TRUE(pManager->LoadState(lpszProfile, 0));
    pManager->SetDockState();
    pFrame->RecalcLayout();
    PumpMessages(30);
}

// Saved and restored over itself again and again, the squeezed frame
// moves no pane, and grown afterwards it gives every pane the place it had
// at that size before the round trips.
TEST_F(SqueezeTest, GroupsOnFourSidesStayPutOverRepeatedRoundTrips)
{
    const LPCTSTR kProfile = _T("Software\\OrviskTests\\DockSqueeze\\Trips\\");
    FourSides f = MakeFourSides(m_frames);
    ASSERT_EQ(f.panes.size(), 12u);
    ASSERT_GE(f.SqueezedTrees(), 2);
    const std::vector<std::string> before = f.Rects();
    ResizeFrame(f.pFrame, kLarge);
    const std::vector<std::string> largeBefore = f.Rects();
    ResizeFrame(f.pFrame, kSmall);
    ASSERT_EQ(f.Rects(), before);
    for (int trip = 0; trip < 4; trip++)
    {
        SCOPED_TRACE("round trip " + std::to_string(trip + 1));
        RoundTrip(f.pFrame, kProfile);
        const std::vector<std::string> after = f.Rects();
        for (size_t i = 0; i < before.size(); i++)
            EXPECT_EQ(after[i], before[i]) << "pane " << i;
    }
    ResizeFrame(f.pFrame, kLarge);
    const std::vector<std::string> largeAfter = f.Rects();
    for (size_t i = 0; i < largeBefore.size(); i++)
        EXPECT_EQ(largeAfter[i], largeBefore[i]) << "grown, pane " << i;
}

// A value under a layout's key (empty: none).
std::vector<BYTE> ReadLayoutValue(const CString& strKey, LPCTSTR lpszName)
{
    std::vector<BYTE> data;
    HKEY hKey = NULL;
    DWORD dwSize = 0;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS)
    {
        if (::RegQueryValueEx(hKey, lpszName, NULL, NULL, NULL, &dwSize) == ERROR_SUCCESS)
        {
            data.resize(dwSize);
            ::RegQueryValueEx(hKey, lpszName, NULL, NULL, data.data(), &dwSize);
        }
        ::RegCloseKey(hKey);
    }
    return data;
}

bool WriteLayoutValue(const CString& strKey, LPCTSTR lpszName, const std::vector<BYTE>& data)
{
    HKEY hKey = NULL;
    if (::RegCreateKeyEx(HKEY_CURRENT_USER, strKey, 0, NULL, 0, KEY_WRITE, NULL, &hKey, NULL) != ERROR_SUCCESS)
        return false;
    const bool bWritten = ::RegSetValueEx(hKey, lpszName, 0, REG_BINARY, data.data(), (DWORD)data.size()) == ERROR_SUCCESS;
    ::RegCloseKey(hKey);
    return bWritten;
}

// The divisions beside the layout count only when they are whole, sound and
// saved with that very layout: otherwise the layout loads as one saved
// without them.
TEST_F(SqueezeTest, ALayoutWithoutOrWithBrokenKeptDivisionsLoadsAsBefore)
{
    const LPCTSTR kProfile = _T("Software\\OrviskTests\\DockSqueeze\\Broken\\");
    const CString strKey = CRAZPDockManager::BuildStateKey(kProfile, 0);
    auto readValue = [&](LPCTSTR lpszName) { return ReadLayoutValue(strKey, lpszName); };
    auto writeValue = [&](LPCTSTR lpszName, const std::vector<BYTE>& data) {
        ASSERT_TRUE(WriteLayoutValue(strKey, lpszName, data));
    };
    // Loaded into f, or into a fresh squeezed frame.
    auto loadInto = [&](const std::vector<BYTE>* pDivisions, FourSides* pInto = NULL) {
        FourSides fresh;
        if (pInto == NULL)
            fresh = MakeFourSides(m_frames);
        FourSides& f = pInto != NULL ? *pInto : fresh;
        EXPECT_EQ(f.panes.size(), 12u);
        if (f.panes.size() != 12u)
            return std::vector<std::string>();
        if (pDivisions != NULL)
            writeValue(_T("RAZPKeptDivisions"), *pDivisions);
        else
        {
            HKEY hKey = NULL;
            if (::RegOpenKeyEx(HKEY_CURRENT_USER, strKey, 0, KEY_WRITE, &hKey) == ERROR_SUCCESS)
            {
                ::RegDeleteValue(hKey, _T("RAZPKeptDivisions"));
                ::RegCloseKey(hKey);
            }
        }
        CRAZPDockManager* pManager = f.pFrame->GetDockManager();
        EXPECT_TRUE(pManager->LoadState(kProfile, 0));
        pManager->SetDockState();
        f.pFrame->RecalcLayout();
        PumpMessages(30);
        return f.Rects();
    };

    FourSides saved = MakeFourSides(m_frames);
    ASSERT_EQ(saved.panes.size(), 12u);
    ASSERT_GE(saved.SqueezedTrees(), 2);
    const std::vector<std::string> live = saved.Rects();
    ASSERT_TRUE(saved.pFrame->GetDockManager()->SaveState(kProfile, 0));
    const std::vector<BYTE> good = readValue(_T("RAZPKeptDivisions"));
    const std::vector<BYTE> layout = readValue(_T("DockingCBAndSliders"));
    ASSERT_GE(good.size(), 32u);
    ASSERT_EQ((good.size() - 12) % 20, 0u);

    // With them the live layout comes back; without them it is another one.
    EXPECT_EQ(loadInto(&good), live);
    FourSides other = MakeFourSides(m_frames);
    ASSERT_EQ(other.panes.size(), 12u);
    const std::vector<std::string> without = loadInto(NULL, &other);
    ASSERT_EQ(without.size(), live.size());
    EXPECT_NE(without, live);

    auto with = [&](size_t nOffset, DWORD dwValue) {
        std::vector<BYTE> v = good;
        memcpy(v.data() + nOffset, &dwValue, sizeof(DWORD));
        return v;
    };
    auto firstField = [&](size_t nIndex) {
        DWORD dw = 0;
        memcpy(&dw, good.data() + nIndex * 4, 4);
        return dw;
    };
    std::vector<BYTE> cutShort(good.begin(), good.end() - 4), trailing = good, twice = good;
    trailing.push_back(0);
    twice.insert(twice.end(), good.begin() + 12, good.begin() + 32);
    const DWORD dwTwiceCount = firstField(2) + 1;
    memcpy(twice.data() + 8, &dwTwiceCount, 4);
    const struct
    {
        const char* pszName;
        std::vector<BYTE> data;
    } broken[] = {
        {"empty", {}},
        {"header cut short", std::vector<BYTE>(good.begin(), good.begin() + 8)},
        {"last entry cut short", cutShort},
        {"a trailing byte", trailing},
        {"count beyond the bytes", with(8, firstField(2) + 1)},
        {"count 0x7fffffff", with(8, 0x7fffffffu)},
        {"another layout's length", with(0, firstField(0) + 1)},
        {"another layout's hash", with(4, firstField(1) ^ 1)},
        {"left side 0", with(20, 0)},
        {"left side the whole node", with(20, firstField(6))},
        {"negative left side", with(20, (DWORD)-5)},
        {"an extent beyond a window's", with(24, 0x7fffffff)},
        {"a flag other than 0 or 1", with(28, 2)},
        {"a node named twice", twice},
    };
    for (const auto& b : broken)
    {
        SCOPED_TRACE(b.pszName);
        EXPECT_EQ(loadInto(&b.data, &other), without);
        // The layout value itself is untouched.
        EXPECT_TRUE(readValue(_T("DockingCBAndSliders")) == layout);
    }
    // Over the same frame, the sound value still gives the live layout.
    EXPECT_EQ(loadInto(&good, &other), live);
}

// A fresh frame of the four sides made large, the layout of the profile loaded into it.
FourSides LargeAndLoaded(std::vector<CPaneHost*>& frames, LPCTSTR lpszProfile)
{
    FourSides f = MakeFourSides(frames);
    EXPECT_EQ(f.panes.size(), 12u);
    ResizeFrame(f.pFrame, kLarge);
    CRAZPDockManager* pManager = f.pFrame->GetDockManager();
    EXPECT_TRUE(pManager->LoadState(lpszProfile, 0));
    pManager->SetDockState();
    f.pFrame->RecalcLayout();
    PumpMessages(30);
    return f;
}

// Every kept division of a sound value moved to one end of its node (the
// first side 1 pixel wide, or the second side): loaded into a fresh frame,
// every pane keeps at least its minimum size and no two panes overlap.
TEST_F(SqueezeTest, AKeptDivisionThatLeavesASideNoRoomGivesEachSideItsMinimum)
{
    const LPCTSTR kProfile = _T("Software\\OrviskTests\\DockSqueeze\\Edge\\");
    const CString strKey = CRAZPDockManager::BuildStateKey(kProfile, 0);
    FourSides saved = MakeFourSides(m_frames);
    ASSERT_EQ(saved.panes.size(), 12u);
    ResizeFrame(saved.pFrame, kLarge);
    ASSERT_TRUE(saved.pFrame->GetDockManager()->SaveState(kProfile, 0));
    const std::vector<BYTE> good = ReadLayoutValue(strKey, _T("RAZPKeptDivisions"));
    ASSERT_GE(good.size(), 32u);
    for (bool bFirstSide : {true, false})
    {
        SCOPED_TRACE(bFirstSide ? "first side 1 pixel" : "second side 1 pixel");
        std::vector<BYTE> edge = good;
        for (size_t nEntry = 12; nEntry + 20 <= edge.size(); nEntry += 20)
        {
            DWORD dwExtent = 0;
            memcpy(&dwExtent, edge.data() + nEntry + 12, 4);
            const DWORD dwLeft = bFirstSide ? 1 : dwExtent - 1;
            memcpy(edge.data() + nEntry + 8, &dwLeft, 4);
        }
        ASSERT_TRUE(WriteLayoutValue(strKey, _T("RAZPKeptDivisions"), edge));
        FourSides f;
        ASSERT_NO_FATAL_FAILURE(f = LargeAndLoaded(m_frames, kProfile));
        for (size_t i = 0; i < f.panes.size(); i++)
        {
            SCOPED_TRACE("pane " + std::to_string(i));
            const CRect rect = WindowRect(f.panes[i]);
            EXPECT_GE(rect.Width(), kPaneMin.cx);
            EXPECT_GE(rect.Height(), kPaneMin.cy);
            for (size_t j = 0; j < i; j++)
            {
                CRect rectBoth;
                EXPECT_FALSE(rectBoth.IntersectRect(rect, WindowRect(f.panes[j]))) << "with pane " << j;
            }
        }
    }
}

// Every kept division stored at an extent other than its node's (20 pixels
// above it with the first side 1 pixel short of the whole, as a tree laid
// out at 380 pixels with 399 of 400 kept; 795 of 800; 32,762 of 32,767):
// loaded into a fresh frame, every pane keeps at least its minimum size,
// lies inside the frame's client area and on no other, and the divisions
// saved again are those laid out: loaded once more, every pane stays where
// it is.
TEST_F(SqueezeTest, AKeptDivisionStoredAtAnotherExtentGivesEachSideItsMinimumAndIsSavedAsLaidOut)
{
    const LPCTSTR kProfile = _T("Software\\OrviskTests\\DockSqueeze\\Extent\\");
    const CString strKey = CRAZPDockManager::BuildStateKey(kProfile, 0);
    FourSides saved = MakeFourSides(m_frames);
    ASSERT_EQ(saved.panes.size(), 12u);
    ResizeFrame(saved.pFrame, kLarge);
    ASSERT_TRUE(saved.pFrame->GetDockManager()->SaveState(kProfile, 0));
    const std::vector<BYTE> good = ReadLayoutValue(strKey, _T("RAZPKeptDivisions"));
    ASSERT_GE(good.size(), 32u);
    for (int nExtent : {0, 800, 32767})
    {
        SCOPED_TRACE(nExtent == 0 ? "20 above the node's own" : std::to_string(nExtent));
        std::vector<BYTE> edge = good;
        for (size_t nEntry = 12; nEntry + 20 <= edge.size(); nEntry += 20)
        {
            int nOwn = 0;
            memcpy(&nOwn, edge.data() + nEntry + 12, 4);
            const int nStored = nExtent == 0 ? nOwn + 20 : nExtent;
            const int nLeft = nExtent == 0 ? nStored - 1 : nStored - 5;
            memcpy(edge.data() + nEntry + 8, &nLeft, 4);
            memcpy(edge.data() + nEntry + 12, &nStored, 4);
        }
        ASSERT_TRUE(WriteLayoutValue(strKey, _T("RAZPKeptDivisions"), edge));
        FourSides f;
        ASSERT_NO_FATAL_FAILURE(f = LargeAndLoaded(m_frames, kProfile));
        CRAZPDockManager* pManager = f.pFrame->GetDockManager();
        CRect rectClient;
        f.pFrame->GetClientRect(rectClient);
        f.pFrame->ClientToScreen(rectClient);
        for (size_t i = 0; i < f.panes.size(); i++)
        {
            SCOPED_TRACE("pane " + std::to_string(i));
            const CRect rect = WindowRect(f.panes[i]);
            EXPECT_GE(rect.Width(), kPaneMin.cx);
            EXPECT_GE(rect.Height(), kPaneMin.cy);
            CRect rectIn;
            EXPECT_TRUE(rectIn.IntersectRect(rect, rectClient) && rectIn == rect);
            for (size_t j = 0; j < i; j++)
            {
                CRect rectBoth;
                EXPECT_FALSE(rectBoth.IntersectRect(rect, WindowRect(f.panes[j]))) << "with pane " << j;
            }
        }
        const std::vector<std::string> laid = f.Rects();
        // Saved again, each division is the one laid out: no longer the
        // stored extent, and a load of it changes nothing.
        ASSERT_TRUE(pManager->SaveState(kProfile, 0));
        const std::vector<BYTE> again = ReadLayoutValue(strKey, _T("RAZPKeptDivisions"));
        for (size_t nEntry = 12; nEntry + 20 <= again.size(); nEntry += 20)
        {
            int nLeft = 0, nStored = 0;
            memcpy(&nLeft, again.data() + nEntry + 8, 4);
            memcpy(&nStored, again.data() + nEntry + 12, 4);
            EXPECT_LT(nStored, 2000);
            EXPECT_GE(nLeft, std::min(kPaneMin.cx, kPaneMin.cy));
            EXPECT_GE(nStored - nLeft, std::min(kPaneMin.cx, kPaneMin.cy));
        }
        ASSERT_TRUE(pManager->LoadState(kProfile, 0));
        pManager->SetDockState();
        f.pFrame->RecalcLayout();
        PumpMessages(30);
        EXPECT_EQ(f.Rects(), laid);
    }
}

// Saved while the frame is large (nothing squeezed), restored over itself and
// then shrunk: every pane where the live frame puts it at that size.
TEST_F(SqueezeTest, ALayoutSavedLargeAndRestoredShrinksAsTheLiveOneDid)
{
    const LPCTSTR kProfile = _T("Software\\OrviskTests\\DockSqueeze\\Large\\");
    FourSides f = MakeFourSides(m_frames);
    ASSERT_EQ(f.panes.size(), 12u);
    const std::vector<std::string> small = f.Rects();
    ResizeFrame(f.pFrame, kLarge);
    ASSERT_EQ(f.SqueezedTrees(), 0);
    const std::vector<std::string> large = f.Rects();
    RoundTrip(f.pFrame, kProfile);
    EXPECT_EQ(f.Rects(), large);
    ResizeFrame(f.pFrame, kSmall);
    EXPECT_EQ(f.Rects(), small);
}

// A slider of another tree with the same ID as a node of a squeezed one (a
// later session numbers new sliders from the start again): each tree gets
// back only its own divisions.
TEST_F(SqueezeTest, EachTreeTakesBackOnlyItsOwnDivisions)
{
    const LPCTSTR kProfile = _T("Software\\OrviskTests\\DockSqueeze\\Trees\\");
    CPaneHost* pFrame = CreatePaneHost(CRect(CPoint(0, 0), kSmall));
    ASSERT_NE(pFrame, (CPaneHost*)NULL);
    m_frames.push_back(pFrame);
    std::vector<CTestPane*> panes;
    ASSERT_TRUE(DockTree(pFrame, CBRS_ALIGN_LEFT, 601, 3, CSize(260, 200), panes));
    pFrame->RecalcLayout();
    ResizeFrame(pFrame, kLarge);
    ResizeFrame(pFrame, kSmall);
    ASSERT_TRUE(panes[0]->GetDefaultSlider()->IsSqueezed());
    const int nLeftID = ((CWnd*)panes[0]->GetDefaultSlider()->GetContainerManager()->GetSliders().GetHead())
                            ->GetDlgCtrlID();
    const UINT nNextID = CRAZPBarContainerManager::s_nNextSliderID;
    CRAZPBarContainerManager::s_nNextSliderID = (UINT)nLeftID;
    CTestPane* pRight1 = DemoPane(pFrame, 611, CSize(260, 200));
    CTestPane* pRight2 = DemoPane(pFrame, 612, CSize(260, 320));
    ASSERT_NE(pRight1, (CTestPane*)NULL);
    ASSERT_NE(pRight2, (CTestPane*)NULL);
    const BOOL bDocked = pRight1->DockPaneTo(CBRS_ALIGN_RIGHT, NULL, 1, NULL, -1, FALSE) &&
                         pRight2->DockNextTo(pRight1, CBRS_ALIGN_BOTTOM);
    CRAZPBarContainerManager::s_nNextSliderID = nNextID;
    ASSERT_TRUE(bDocked);
    panes.push_back(pRight1);
    panes.push_back(pRight2);
    pFrame->RecalcLayout();
    PumpMessages(30);
    ASSERT_EQ(((CWnd*)pRight1->GetDefaultSlider()->GetContainerManager()->GetSliders().GetHead())->GetDlgCtrlID(),
              nLeftID);
    FourSides f;
    f.pFrame = pFrame;
    f.panes = panes;
    const std::vector<std::string> live = f.Rects();
    RoundTrip(pFrame, kProfile);
    EXPECT_EQ(f.Rects(), live);
}


// A pane hidden when the layout is saved: restored and shown again, it and
// its neighbours take the places the live frame gives them back.
TEST_F(SqueezeTest, APaneHiddenWhenSavedComesBackWhereTheLiveOneDoes)
{
    const LPCTSTR kProfile = _T("Software\\OrviskTests\\DockSqueeze\\Hidden\\");
    FourSides f = MakeFourSides(m_frames);
    ASSERT_EQ(f.panes.size(), 12u);
    const std::vector<std::string> shown = f.Rects();
    for (int nPane : {1, 7})
    {
        SCOPED_TRACE("pane " + std::to_string(nPane));
        f.panes[nPane]->ShowControlBar(FALSE, FALSE, FALSE);
        PumpMessages(30);
        ASSERT_FALSE(f.panes[nPane]->IsVisible());
        RoundTrip(f.pFrame, kProfile);
        ASSERT_FALSE(f.panes[nPane]->IsVisible());
        f.panes[nPane]->ShowControlBar(TRUE, FALSE, FALSE);
        f.pFrame->RecalcLayout();
        PumpMessages(30);
        EXPECT_EQ(f.Rects(), shown);
    }
}


}  // namespace ORVISK_TEST_FILE
