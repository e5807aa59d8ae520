// Tooltip factory and the custom-drawn tooltip: type checks, re-creation,
// failed creation and placement inside the work area.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RAZPToolTipCtrl.h"
#include "test_common.h"

namespace ORVISK_TEST_FILE {

using namespace controls_test;

// A factory-created tooltip class that counts its live objects.
class CCountedToolTip : public CRAZPToolTipCtrl
{
    // A factory slot holds only a CRuntimeClass pointer, so a class put there needs dynamic
    // creation and a default constructor.
    DECLARE_DYNCREATE(CCountedToolTip)

public:
    // Shared by the tests that use this class and not reset by the fixture, so each of them has to
    // bring it back to 0; a leaked object would upset the counts of the next.
    static int s_nLive;
    CCountedToolTip() { s_nLive++; }
    ~CCountedToolTip() override { s_nLive--; }
};
int CCountedToolTip::s_nLive = 0;
IMPLEMENT_DYNCREATE(CCountedToolTip, CRAZPToolTipCtrl)

// A factory-created tooltip that records the titles it is given.
class CTitleRecordingToolTip : public CRAZPToolTipCtrl
{
    DECLARE_DYNCREATE(CTitleRecordingToolTip)

public:
    std::vector<std::pair<WPARAM, std::string>> titles;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The title is copied into a std::string because the pointer in lParam need not outlive
        // the message. A zero lParam is recorded as an empty title, so it still counts as one
        // entry.
        if (message == TTM_SETTITLEA)
            titles.push_back(std::make_pair(wParam, std::string(lParam != 0 ? (const char*)lParam : "")));
        return CRAZPToolTipCtrl::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(CTitleRecordingToolTip, CRAZPToolTipCtrl)

class ToolTipTest : public ::testing::Test
{
protected:
    CWnd owner;

    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE,
                                   CRect(100, 100, 300, 200), NULL, 0));
    }

    void TearDown() override
    {
        // The tests install factories that are locals of their bodies and are gone by now.
        // Clearing the pointer lets the next test start with no factory, even when an ASSERT left
        // the body early.
        g_pToolTipFactory = NULL;
        // TearDown also runs when the ASSERT in SetUp failed, and then there is no window to
        // destroy.
        if (owner.GetSafeHwnd() != NULL)
            owner.DestroyWindow();
    }
};

TEST_F(ToolTipTest, TypesOutsideTheTenBitsAreRefused)
{
    CToolTipCtrl sentinel;
    // A type must be exactly one of bits 0 to 9: 0 has none, 3, 5 and 96 (32 + 64) have two, 1024
    // is bit 10, the first one past the range, and 0x80000000 is the top bit.
    for (UINT type : {0u, 3u, 5u, 96u, 1024u, 0x80000000u})
    {
        // Pointing at a live object shows that a refused call neither deletes nor clears what the
        // caller passed in.
        CToolTipCtrl* pToolTip = &sentinel;
        EXPECT_FALSE(CRAZPToolTipFactory::CreateToolTip(pToolTip, &owner, type)) << type;
        EXPECT_EQ(pToolTip, &sentinel) << type;
    }
    for (UINT bit = 0; bit < 10; bit++)
    {
        CToolTipCtrl* pToolTip = NULL;
        EXPECT_TRUE(CRAZPToolTipFactory::CreateToolTip(pToolTip, &owner, 1u << bit)) << bit;
        ASSERT_NE(pToolTip, (CToolTipCtrl*)NULL);
        EXPECT_TRUE(::IsWindow(pToolTip->GetSafeHwnd()));
        EXPECT_EQ(pToolTip->GetStyle() & (TTS_ALWAYSTIP | TTS_NOPREFIX), (DWORD)(TTS_ALWAYSTIP | TTS_NOPREFIX));
        // Deletion takes the pointer by reference and is expected to null it, so the caller keeps
        // no dangling pointer.
        CRAZPToolTipFactory::DeleteToolTip(pToolTip);
        EXPECT_EQ(pToolTip, (CToolTipCtrl*)NULL);
    }
}

TEST_F(ToolTipTest, SecondCreateReplacesTheFirst)
{
    CToolTipCtrl* pToolTip = NULL;
    ASSERT_TRUE(CRAZPToolTipFactory::CreateToolTip(pToolTip, &owner, RAZP_TOOLTIP_TYPE_BUTTON));
    // The handle is kept by value because the second create replaces the object it came from.
    HWND hwndFirst = pToolTip->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwndFirst));

    ASSERT_TRUE(CRAZPToolTipFactory::CreateToolTip(pToolTip, &owner, RAZP_TOOLTIP_TYPE_BUTTON));
    EXPECT_FALSE(::IsWindow(hwndFirst));
    EXPECT_TRUE(::IsWindow(pToolTip->GetSafeHwnd()));
    CRAZPToolTipFactory::DeleteToolTip(pToolTip);
}

TEST_F(ToolTipTest, FactoryCreatesItsClassAndKeepsTheOwnerList)
{
    CRAZPToolTipFactory factory;
    // Slot 6 is the one RAZP_TOOLTIP_TYPE_BUTTON selects. Class and parameters are separate
    // arrays, so both must be set at the same index.
    factory.m_pRTC[6] = RUNTIME_CLASS(CCountedToolTip);
    factory.m_Params[6].m_bRoundedCorners = TRUE;
    g_pToolTipFactory = &factory;

    CToolTipCtrl* pToolTip = NULL;
    ASSERT_TRUE(CRAZPToolTipFactory::CreateToolTip(pToolTip, &owner, RAZP_TOOLTIP_TYPE_BUTTON));
    ASSERT_TRUE(pToolTip->IsKindOf(RUNTIME_CLASS(CCountedToolTip)));
    EXPECT_TRUE(((CRAZPToolTipCtrl*)pToolTip)->GetParams().m_bRoundedCorners);
    EXPECT_EQ(CCountedToolTip::s_nLive, 1);
    // Re-created for the same owner: listed once.
    ASSERT_TRUE(CRAZPToolTipFactory::CreateToolTip(pToolTip, &owner, RAZP_TOOLTIP_TYPE_BUTTON));
    // Still 1 after a second creation: the new object was counted up and the replaced one counted
    // down.
    EXPECT_EQ(CCountedToolTip::s_nLive, 1);
    EXPECT_EQ(factory.m_lstOwners.GetCount(), 1);

    CRAZPToolTipFactory::DeleteToolTip(pToolTip);
    EXPECT_EQ(CCountedToolTip::s_nLive, 0);
    EXPECT_EQ(factory.m_lstOwners.GetCount(), 0);

    // Other types get plain tooltips.
    ASSERT_TRUE(CRAZPToolTipFactory::CreateToolTip(pToolTip, &owner, RAZP_TOOLTIP_TYPE_TOOLBAR));
    // The factory is still installed, but the slot of this type was given no class, so the tooltip
    // is not a custom one.
    EXPECT_FALSE(pToolTip->IsKindOf(RUNTIME_CLASS(CRAZPToolTipCtrl)));
    CRAZPToolTipFactory::DeleteToolTip(pToolTip);
}

TEST_F(ToolTipTest, FailedWindowCreationLeavesNoObject)
{
    CRAZPToolTipFactory factory;
    factory.m_pRTC[6] = RUNTIME_CLASS(CCountedToolTip);
    g_pToolTipFactory = &factory;

    // An owner whose handle is not a window: the tooltip window cannot be
    // created for it.
    CWnd bogus;
    bogus.m_hWnd = (HWND)(UINT_PTR)0x7FFF0;
    CToolTipCtrl* pToolTip = NULL;
    EXPECT_FALSE(CRAZPToolTipFactory::CreateToolTip(pToolTip, &bogus, RAZP_TOOLTIP_TYPE_BUTTON));
    // The fake handle must go before bogus is destroyed, since the CWnd destructor tries to
    // destroy the window of a handle that is still set.
    bogus.m_hWnd = NULL;
    EXPECT_EQ(pToolTip, (CToolTipCtrl*)NULL);
    // Failure has to undo everything: no object stays alive, the caller's pointer stays NULL and
    // the owner is not listed.
    EXPECT_EQ(CCountedToolTip::s_nLive, 0);
    EXPECT_EQ(factory.m_lstOwners.GetCount(), 0);
}

// The text a TTN_NEEDTEXT handler gives a tool: a balloon type of the
// factory shows the text as title (icon 1) over the description; otherwise
// the text is the tip. A custom tooltip keeps the description.
TEST_F(ToolTipTest, TooltipTextAndTheBalloonTitle)
{
    CRAZPToolTipFactory factory;
    factory.m_pRTC[6] = RUNTIME_CLASS(CTitleRecordingToolTip);
    const struct
    {
        const char* name;
        bool bFactory, bBalloon;
        UINT nType;
        const char* pszDescr;
        const char* pszTip;    // NULL: the tool's text is not touched
        const char* pszTitle;  // NULL: no title is set
    } cases[] = {
        {"no factory", false, true, RAZP_TOOLTIP_TYPE_BUTTON, "Descr", "Text", NULL},
        {"factory without balloon", true, false, RAZP_TOOLTIP_TYPE_BUTTON, "Descr", "Text", NULL},
        {"balloon with a description", true, true, RAZP_TOOLTIP_TYPE_BUTTON, "Descr", "Descr", "Text"},
        {"balloon without a description", true, true, RAZP_TOOLTIP_TYPE_BUTTON, NULL, "Text", ""},
        {"not one of the type bits", true, true, 3, "Descr", NULL, NULL},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // In the row without a factory this flag is TRUE too, but has no effect because the
        // factory is not installed.
        factory.m_Params[6].m_bBallonTooltip = c.bBalloon;
        g_pToolTipFactory = c.bFactory ? &factory : NULL;
        CToolTipCtrl* pToolTip = NULL;
        // Creation uses the button type in every row; the row's own nType goes only to
        // SetTooltipText, so type 3 tests that call and not the creation.
        ASSERT_TRUE(CRAZPToolTipFactory::CreateToolTip(pToolTip, &owner, RAZP_TOOLTIP_TYPE_BUTTON));
        CTitleRecordingToolTip* pRecorder = DYNAMIC_DOWNCAST(CTitleRecordingToolTip, pToolTip);
        ASSERT_EQ(pRecorder != NULL, c.bFactory);
        // The address of this array tells whether lpszText was replaced: the checks on it below
        // compare pointers, not characters.
        char szSentinel[] = "sentinel";
        TOOLINFO ti;
        memset(&ti, 0, sizeof(ti));
        ti.lpszText = szSentinel;
        CRAZPToolTipFactory::SetTooltipText(&ti, pToolTip, c.nType, "Text", c.pszDescr);
        if (c.pszTip == NULL)
        {
            EXPECT_EQ(ti.lpszText, szSentinel);
        }
        else
        {
            // This must be fatal: going on with the sentinel would pass a stack array to free.
            ASSERT_NE(ti.lpszText, szSentinel);
            EXPECT_STREQ(ti.lpszText, c.pszTip);
            // The text set by SetTooltipText is heap memory that the receiver of the TOOLINFO has
            // to free.
            free(ti.lpszText);
        }
        if (pRecorder != NULL)
        {
            if (c.pszTitle == NULL)
            {
                EXPECT_TRUE(pRecorder->titles.empty());
            }
            else
            {
                ASSERT_EQ(pRecorder->titles.size(), 1u);
                EXPECT_EQ(pRecorder->titles[0].first, 1u);
                EXPECT_EQ(pRecorder->titles[0].second, c.pszTitle);
            }
            // The description is kept even where the tip shows something else: without balloon the
            // tip is "Text" while the description is "Descr". It stays empty for a refused type or
            // a NULL description.
            EXPECT_STREQ((LPCTSTR)pRecorder->GetDescription(),
                         c.pszTip == NULL || c.pszDescr == NULL ? "" : c.pszDescr);
        }
        CRAZPToolTipFactory::DeleteToolTip(pToolTip);
    }
}

TEST(ToolTipPlacement, StaysInsideTheWorkArea)
{
    const CRect work(0, 0, 1000, 700);
    const int cyCursor = 32;
    const CSize size(120, 40);
    struct Case
    {
        const char* name;
        // Just one pixel in size: the top left corner is what matters, as the tip's real size is
        // passed separately.
        CRect window;
        CPoint cursor;
        BOOL moved;
        CPoint expect;
    };
    // In "bottom" the tip would end at 650 + 40 = 690, inside 700, yet it moves: below the cursor
    // it would reach 640 + 32 + 40 = 712. It goes above the cursor instead, to 640 - 40 - 1 = 599.
    // "right" gives 1000 - 120 - 1 = 879 and keeps its top. "corner" ends left of and above the
    // cursor: 960 - 120 - 1 = 839 and 660 - 40 - 1 = 619.
    const Case cases[] = {
        {"free", CRect(300, 300, 301, 301), CPoint(300, 280), FALSE, CPoint(300, 300)},
        {"bottom", CRect(300, 650, 301, 651), CPoint(300, 640), TRUE, CPoint(300, 599)},
        {"below cursor", CRect(300, 600, 301, 601), CPoint(300, 640), TRUE, CPoint(300, 599)},
        {"right", CRect(950, 300, 951, 301), CPoint(950, 280), TRUE, CPoint(879, 300)},
        {"corner", CRect(950, 650, 951, 651), CPoint(960, 660), TRUE, CPoint(839, 619)},
    };
    for (const Case& c : cases)
    {
        CPoint pt;
        EXPECT_EQ(CRAZPToolTipCtrl::CalcTipPosition(c.window, c.cursor, size, work, cyCursor, pt), c.moved)
            << c.name;
        // The point is filled in even when nothing moves: "free" expects the window's own corner
        // back.
        EXPECT_EQ(pt, c.expect) << c.name;
        CRect placed(pt, size);
        EXPECT_LE(placed.right, work.right) << c.name;
        EXPECT_LE(placed.bottom, work.bottom) << c.name;
    }
}

TEST_F(ToolTipTest, ShownTipNearTheCornerIsMovedIntoTheWorkArea)
{
    CRect work;
    MONITORINFO mi;
    memset(&mi, 0, sizeof(mi));
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfo(::MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTOPRIMARY), &mi));
    work = mi.rcWork;

    // Allocated with new because DeleteToolTip disposes of it at the end; the second pointer
    // exists since that call takes a reference to a CToolTipCtrl pointer.
    CRAZPToolTipCtrl* pTip = new CRAZPToolTipCtrl;
    CToolTipCtrl* pToolTip = pTip;
    ASSERT_TRUE(pTip->Create(&owner, TTS_ALWAYSTIP | TTS_NOPREFIX));
    EXPECT_EQ(pTip->GetStyle() & WS_BORDER, 0u);

    // At 2 by 2 pixels the window still fits in the corner. It leaves the work area only once it
    // grows to its drawn size, which is what forces the move.
    pTip->SetWindowPos(NULL, work.right - 4, work.bottom - 4, 2, 2, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetCursorPos(work.right - 6, work.bottom - 6);

    NMHDR hdr;
    // MFC uses hwndFrom to hand the notification back from the owner to the tooltip, so the owner
    // needs no handler of its own.
    hdr.hwndFrom = pTip->m_hWnd;
    hdr.idFrom = 0;
    hdr.code = TTN_SHOW;
    LRESULT lResult = owner.SendMessage(WM_NOTIFY, 0, (LPARAM)&hdr);
    // A nonzero answer to TTN_SHOW tells the control that the tip has placed itself; 0 leaves the
    // placing to the control.
    EXPECT_EQ(lResult, 1);

    CRect rect;
    pTip->GetWindowRect(rect);
    EXPECT_GE(rect.left, work.left);
    EXPECT_GE(rect.top, work.top);
    EXPECT_LE(rect.right, work.right);
    EXPECT_LE(rect.bottom, work.bottom);
    EXPECT_EQ(pTip->GetMargins(), CSize(4, 2));
    CRAZPToolTipFactory::DeleteToolTip(pToolTip);
}

TEST_F(ToolTipTest, RoundedCornersWidenTheMarginsAndShapeTheWindow)
{
    CRAZPToolTipParams params;
    params.m_bRoundedCorners = TRUE;
    CRAZPToolTipCtrl* pTip = new CRAZPToolTipCtrl(&params);
    CToolTipCtrl* pToolTip = pTip;
    ASSERT_TRUE(pTip->Create(&owner, TTS_ALWAYSTIP | TTS_NOPREFIX));
    ::SetCursorPos(150, 150);
    pTip->SetWindowPos(NULL, 160, 170, 2, 2, SWP_NOZORDER | SWP_NOACTIVATE);

    NMHDR hdr;
    hdr.hwndFrom = pTip->m_hWnd;
    hdr.idFrom = 0;
    hdr.code = TTN_SHOW;
    EXPECT_EQ(owner.SendMessage(WM_NOTIFY, 0, (LPARAM)&hdr), 0);  // only sized
    // Rounded corners add 2 pixels each way to the plain margins of 4 by 2.
    EXPECT_EQ(pTip->GetMargins(), CSize(6, 4));
    CRect rect;
    pTip->GetWindowRect(rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(160, 170));
    // The margins count on both sides, so the least size is 2 * 6 = 12 by 2 * 4 = 8, whatever the
    // text needs.
    EXPECT_GE(rect.Width(), 12);
    EXPECT_GE(rect.Height(), 8);
    // GetWindowRgn copies into an existing region and returns ERROR when the window has none. The
    // copy belongs to the test, which deletes it.
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(::GetWindowRgn(pTip->m_hWnd, hrgn), ERROR);
    ::DeleteObject(hrgn);

    // TTN_POP forgets the description.
    pTip->SetDescription("details");
    hdr.code = TTN_POP;
    owner.SendMessage(WM_NOTIFY, 0, (LPARAM)&hdr);
    EXPECT_TRUE(pTip->GetDescription().IsEmpty());
    CRAZPToolTipFactory::DeleteToolTip(pToolTip);
}

// A factory that ends is no longer the process's factory: tooltips made
// afterwards are plain ones, not made by an object gone.
TEST(ToolTipFactoryLife, AnEndedFactoryIsNoLongerTheFactory)
{
    {
        CRAZPToolTipFactory factory;
        g_pToolTipFactory = &factory;
    }
    EXPECT_EQ(g_pToolTipFactory, (CRAZPToolTipFactory*)NULL);
    CRAZPToolTipFactory current;
    g_pToolTipFactory = &current;
    {
        // This one was never installed, so its end must leave the pointer to the other factory
        // alone.
        CRAZPToolTipFactory other;
    }
    EXPECT_EQ(g_pToolTipFactory, &current);
    // A plain TEST has no TearDown to reset the pointer for the tests that follow.
    g_pToolTipFactory = NULL;
}

TEST(ToolTipCtrl, DescriptionTabsBecomeFourSpaces)
{
    CRAZPToolTipCtrl tip;
    tip.SetDescription("a\tb\t\tc");
    // Each tab becomes four spaces whatever its column, not a jump to the next tab stop, so the
    // two tabs in a row give eight. No window is needed for this.
    EXPECT_STREQ((LPCTSTR)tip.GetDescription(), "a    b        c");
}

}  // namespace
