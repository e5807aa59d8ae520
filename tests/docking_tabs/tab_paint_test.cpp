// Painting of the tab window and the visual manager's tab drawing: a gallery
// of every style at the top and the bottom taken from the screen, the order
// of drawing, the frame with border size 0, collapsed strips, the flat fonts,
// and the drawing rules of single tabs on memory DCs.
#include "tab_test_common.h"

#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"

namespace ORVISK_TEST_FILE {

using namespace tabs_test;
using orvisk_test::CaptureWindow;
using orvisk_test::Image;

// Adds nothing to TabFixture; it only gives the window-level painting tests a suite name of their
// own.
class TabPainting : public TabFixture
{
};

// Colour of a screen pixel of a window's client area.
COLORREF ScreenPixel(CWnd& wnd, int x, int y)
{
    CPoint pt(x, y);
    wnd.ClientToScreen(&pt);
    // The pixel comes from the screen, not from the window's own DC, so child windows count too.
    // The window must already be painted and uncovered at that point.
    HDC hdc = ::GetDC(NULL);
    COLORREF clr = ::GetPixel(hdc, pt.x, pt.y);
    ::ReleaseDC(NULL, hdc);
    return clr;
}

TEST(TabGallery, EveryStyleAtTheTopAndAtTheBottom)
{
    CRecordingHost host;
    ASSERT_TRUE(host.CreateHost(0, 0, 1000, 740, _T("Gallery")));
    Activate(host.m_hWnd);
    // The vectors own the C++ objects behind the windows. MFC finds a CWnd by its address, so each
    // object sits in its own unique_ptr and stays put when a vector grows.
    std::vector<std::unique_ptr<CTestTabWnd>> windows;
    std::vector<std::unique_ptr<CSolidChild>> pages;
    for (int nStyle = 0; nStyle < 8; nStyle++) {
        for (int nLocation : {1, 0}) {
            // Top strips fill the left column and bottom strips the right one, a row per style.
            // Style 2 at the bottom gets left 505, top 190, right 990 and bottom 272; the last row
            // ends at 722.
            CRect rect(10 + (nLocation == 1 ? 0 : 495), 10 + nStyle * 90, 0, 0);
            rect.right = rect.left + 485;
            rect.bottom = rect.top + 82;
            auto pTabs = std::make_unique<CTestTabWnd>();
            // The control IDs run from 10 (style 0, bottom) to 25 (style 7, top) without
            // duplicates, so the ID printed by a failed check below names one style and location.
            ASSERT_TRUE(pTabs->Create(nStyle, rect, &host, 10 + nStyle * 2 + nLocation, nLocation,
                                      nStyle == 3 || nStyle == 5));
            const char* labels[] = {"Cameras", "Network", "Log", "Settings", "About this tool"};
            for (int i = 0; i < 5; i++) {
                auto pPage = std::make_unique<CSolidChild>();
                pPage->CreateChild(pTabs.get(), 100 + i, RGB(255, 255, 255));
                pTabs->AddTab(pPage.get(), CString(labels[i]));
                pages.push_back(std::move(pPage));
            }
            // One inactive tab gets a colour of its own, so the gallery also shows a coloured tab
            // beside uncoloured ones.
            if (nStyle == 0)
                pTabs->SetTabBkColor(3, RGB(255, 219, 117));
            pTabs->SetActiveTab(1);
            windows.push_back(std::move(pTabs));
        }
    }
    Pump(200);
    host.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(200);
    std::string path = orvisk_test::SaveWindowPng(host.m_hWnd, "tab_gallery");
    EXPECT_FALSE(path.empty());

    // Every strip shows its active tab's label area in a colour other than the
    // strip background, and the tabs have outlines.
    Image image = CaptureWindow(host.m_hWnd);
    for (auto& p : windows) {
        CRect area;
        p->GetTabsRect(area);
        CRect tab = p->TabRect(1);
        // The image is of the host, so the tab's rectangle has to move from the tab window's
        // coordinates to the host's before it can index pixels.
        p->MapWindowPoints(&host, tab);
        int nDark = 0;
        for (int x = tab.left; x < tab.right; x++) {
            for (int y = tab.top; y < tab.bottom; y++) {
                COLORREF c = image.ColorAt(x, y);
                // Dark means that the three channels sum to less than 200: black gives 0 and
                // counts, while a grey of 72 per channel gives 216 and does not. Outline and label
                // pixels together must exceed 10.
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200)
                    nDark++;
            }
        }
        EXPECT_GT(nDark, 10) << p->GetDlgCtrlID();
    }
    // The windows go while their C++ objects and those of the pages still exist, and before the
    // host that is their parent.
    for (auto& p : windows)
        p->DestroyWindow();
    host.DestroyWindow();
}

TEST_F(TabPainting, TheActiveTabIsDrawnLastOverItsNeighbours)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_NOTEBOOK, 4, CRect(0, 0, 500, 150));
    // Each tab gets a different colour, from (0, 200, 255) for tab 0 to (120, 200, 135) for tab 3,
    // so that a single pixel tells which tab was painted on top.
    for (int i = 0; i < 4; i++)
        tabs.SetTabBkColor(i, RGB(40 * i, 200, 255 - 40 * i));
    ASSERT_TRUE(tabs.SetActiveTab(1));
    // Recording is on only around this forced repaint. Exactly four entries therefore mean one
    // pass over the four tabs, each entry holding the tab's index and whether it was drawn as
    // active.
    tabs.bRecordDrawing = TRUE;
    tabs.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(20);
    tabs.bRecordDrawing = FALSE;
    ASSERT_EQ(4u, tabs.drawn.size());
    EXPECT_EQ(1, tabs.drawn.back().first);
    EXPECT_TRUE(tabs.drawn.back().second);
    // The others from the last to the first, so each overlaps its right neighbour.
    EXPECT_EQ(3, tabs.drawn[0].first);
    EXPECT_EQ(2, tabs.drawn[1].first);
    EXPECT_EQ(0, tabs.drawn[2].first);

    // Low in the strip, where the active tab's slanted side has passed the
    // right end of tab 0, the active tab's colour wins over tab 0's edge.
    CRect r0 = tabs.TabRect(0);
    CRect r1 = tabs.TabRect(1);
    // The pixel checks below make sense only if tab 1 really reaches under the end of tab 0, so an
    // overlap of more than 5 pixels is required first.
    ASSERT_GT(r0.right, r1.left + 5);
    // The right side of a CRect is exclusive: the first probe is the last column inside tab 0 and
    // the second is the first column past it. Both are taken one row above the bottom row of tab
    // 1.
    EXPECT_EQ(tabs.GetTabBkColor(1), ScreenPixel(tabs, r0.right - 1, r1.bottom - 2));
    EXPECT_EQ(tabs.GetTabBkColor(1), ScreenPixel(tabs, r0.right, r1.bottom - 2));
}

TEST_F(TabPainting, BorderSizeZeroFramesTheWindowAreaWithOneRectangle)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_FLAT, 2, CRect(0, 0, 300, 160));
    tabs.SetTabBorderSize(0);
    tabs.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(50);
    CRect client, area, wnd;
    tabs.GetClientRect(client);
    tabs.GetTabsRect(area);
    tabs.GetWndArea(wnd);
    // The flat style frames with the dark-shadow brush of the frame colours.
    const COLORREF clrFrame = g_razpGlobalData.clrBtnDkShadow;
    // Halfway down the page area the probe is clear of the strip and of the corners, so it meets
    // only the vertical side of the frame.
    int yMid = (wnd.top + wnd.bottom) / 2;
    EXPECT_EQ(clrFrame, ScreenPixel(tabs, client.left, yMid));
    EXPECT_EQ(clrFrame, ScreenPixel(tabs, client.Width() / 2, client.bottom - 1));
    // The frame's left side must also cover the last row of the strip, so that no gap shows
    // between the strip and the page.
    EXPECT_EQ(clrFrame, ScreenPixel(tabs, client.left, area.bottom - 1));
    // Right inside the frame is the page itself: no 3-D frame.
    EXPECT_EQ(ChildColor(0), ScreenPixel(tabs, client.left + 1, yMid));
    EXPECT_EQ(ChildColor(0), ScreenPixel(tabs, client.Width() / 2, client.bottom - 2));
}

TEST_F(TabPainting, AStripOfFivePixelsOrLessDrawsNoTabs)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_3D, 3, CRect(0, 0, 300, 150));
    // The expected result comes from the strip width measured below, not from cx, so the test does
    // not depend on how much of the window the strip leaves out.
    for (int cx : {9, 10}) {
        SCOPED_TRACE(cx);
        tabs.SetWindowPos(NULL, 0, 0, cx, 150, SWP_NOMOVE | SWP_NOZORDER);
        // Entries left from the previous width would make a strip that draws nothing look as if it
        // had drawn. Recording is still off during the resize, so paints caused by it are not
        // counted.
        tabs.drawn.clear();
        tabs.bRecordDrawing = TRUE;
        tabs.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        Pump(20);
        tabs.bRecordDrawing = FALSE;
        CRect area;
        tabs.GetTabsRect(area);
        EXPECT_EQ(area.Width() > 5, !tabs.drawn.empty()) << area.Width();
    }
}

TEST_F(TabPainting, FlatFontsAreReplacedNotAccumulated)
{
    MakeTabs(CRAZPTabWnd::TABSTYLE_FLAT, 3);
    // Both handles are kept as plain values to be queried after the loop; the tab window owns the
    // fonts and may delete them at any rebuild.
    HFONT hFirst = tabs.GetFlatFont(FALSE);
    HFONT hFirstBold = tabs.GetFlatFont(TRUE);
    ASSERT_EQ(OBJ_FONT, (int)orvisk_test::GdiObjectKind(hFirst));
    for (int i = 0; i < 100; i++) {
        tabs.SetTabStyle(CRAZPTabWnd::TABSTYLE_FLAT);
        tabs.RecalcLayout();
    }
    // A kind of 0 means that the handle no longer names a GDI object. If the fonts were merely
    // replaced without being deleted, the first pair would still report OBJ_FONT here.
    EXPECT_EQ(0u, orvisk_test::GdiObjectKind(hFirst));
    EXPECT_EQ(0u, orvisk_test::GdiObjectKind(hFirstBold));
    EXPECT_EQ(OBJ_FONT, (int)orvisk_test::GdiObjectKind(tabs.GetFlatFont(FALSE)));
    EXPECT_EQ(OBJ_FONT, (int)orvisk_test::GdiObjectKind(tabs.GetFlatFont(TRUE)));
}

// Glyph pixels of a tab button: how many are black and how many dark grey.
std::pair<int, int> GlyphInk(CWnd& button)
{
    Image image = CaptureWindow(button.GetSafeHwnd());
    int nBlack = 0, nDark = 0;
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            // Only exact matches count, each adding 0 or 1. Pixels of the button face or of
            // blended edges fall into neither total, so a glyph in one colour leaves the other
            // total at 0.
            const COLORREF clr = image.ColorAt(x, y);
            nBlack += clr == RGB(0, 0, 0);
            nDark += clr == RGB(72, 72, 72);
        }
    }
    return {nBlack, nDark};
}

TEST_F(TabPainting, TabButtonsTakeGlyphColourAndRepeatFromTheStyleAtCreationAndAgainWhenTheStyleIsSet)
{
    struct Case {
        int nStyle;
        BOOL bBlackAtCreation;
        int nRepeatAtCreation;
        BOOL bBlackAfterSetStyle;
        int nRepeatAfterSetStyle;
    };
    // The two halves of a row differ where creation and SetTabStyle disagree for the same style.
    // The flat glyph goes from black to dark grey, the slanted repeat delay from 0 to 50, and the
    // rounded scrolled glyph from dark grey to black.
    const Case cases[] = {
        {CRAZPTabWnd::TABSTYLE_3D_SCROLLED, FALSE, 50, FALSE, 50},
        {CRAZPTabWnd::TABSTYLE_FLAT, TRUE, 50, FALSE, 50},
        {CRAZPTabWnd::TABSTYLE_NOTEBOOK, TRUE, 0, TRUE, 0},
        {CRAZPTabWnd::TABSTYLE_SLANTED, TRUE, 0, TRUE, 50},
        {CRAZPTabWnd::TABSTYLE_ROUNDED_SCROLLED, FALSE, 50, TRUE, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStyle);
        MakeTabs(c.nStyle, 3, CRect(0, 0, 400, 200), 1, TRUE);
        std::pair<int, int> ink = GlyphInk(tabs.GetCloseButton());
        // The flag picks which total must be above zero; the next check takes the other one, which
        // must be exactly zero.
        EXPECT_GT(c.bBlackAtCreation ? ink.first : ink.second, 0);
        EXPECT_EQ(0, c.bBlackAtCreation ? ink.second : ink.first);
        EXPECT_EQ(c.nRepeatAtCreation, tabs.GetScrollLeftButton().GetAutorepeatDelay());
        EXPECT_EQ(c.nRepeatAtCreation, tabs.GetScrollRightButton().GetAutorepeatDelay());

        // This sets the style the window already has, so any change seen afterwards comes from the
        // setter itself and not from a different style.
        ASSERT_TRUE(tabs.SetTabStyle(c.nStyle));
        Pump(20);
        ink = GlyphInk(tabs.GetCloseButton());
        EXPECT_GT(c.bBlackAfterSetStyle ? ink.first : ink.second, 0);
        EXPECT_EQ(0, c.bBlackAfterSetStyle ? ink.second : ink.first);
        EXPECT_EQ(c.nRepeatAfterSetStyle, tabs.GetScrollLeftButton().GetAutorepeatDelay());
        EXPECT_EQ(c.nRepeatAfterSetStyle, tabs.GetScrollRightButton().GetAutorepeatDelay());
        // The fixture's window is used again by the next case, so it is torn down by hand. The
        // framework calls TearDown once more after the last case, which therefore has to cope with
        // a second call.
        TearDown();
    }
}

// --- Visual manager rules on memory DCs -----------------------------------------

// A tab window whose tab height and strip are set by the test.
class CFixedTabWnd : public CTestTabWnd
{
public:
    int nHeight = 24;
    CRect rectArea = CRect(0, 0, 200, 30);
    // Both overrides replace the values of the real layout, so what is drawn depends on the
    // numbers a test sets and not on fonts or the window's size.
    int GetTabsHeight() const override { return nHeight; }
    void GetTabsRect(CRect& rect) const override { rect = rectArea; }
};

// An off-screen bitmap filled with one known colour. Whatever differs from that colour after a
// drawing call was drawn by it, which lets tests check both where something appears and where
// nothing may.
class CMemCanvas
{
public:
    CMemCanvas(int cx, int cy, COLORREF clrBack) : m_cx(cx), m_cy(cy)
    {
        HDC hdcScreen = ::GetDC(NULL);
        m_dc.Attach(::CreateCompatibleDC(hdcScreen));
        // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap,
        // and one compatible with it would have no colours.
        m_bmp.Attach(::CreateCompatibleBitmap(hdcScreen, cx, cy));
        ::ReleaseDC(NULL, hdcScreen);
        m_pOld = m_dc.SelectObject(&m_bmp);
        m_dc.FillSolidRect(0, 0, cx, cy, clrBack);
        m_clrBack = clrBack;
    }
    ~CMemCanvas()
    {
        // A bitmap cannot be deleted while it is selected into a DC, so the original one goes back
        // before the members are destroyed.
        m_dc.SelectObject(m_pOld);
        m_dc.DeleteDC();
    }
    CDC* DC() { return &m_dc; }
    // GetPixel returns CLR_INVALID outside the bitmap, which CountNot would count as a different
    // colour, so rectangles passed to it must lie within the canvas.
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y); }
    int CountNot(COLORREF clr, const CRect& rect)
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                if (At(x, y) != clr)
                    n++;
        return n;
    }
    int CountChanged() { return CountNot(m_clrBack, CRect(0, 0, m_cx, m_cy)); }

private:
    int m_cx, m_cy;
    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOld;
    COLORREF m_clrBack;
};

// A pixel that still has this colour is taken as untouched, so drawing in the same magenta would
// go unnoticed.
const COLORREF clrSentinel = RGB(255, 0, 255);

// Calls the visual manager directly with a real tab window for its style, labels and colours, but
// lets it draw on a CMemCanvas. Tests with several cases call Make and TearDown once per case on
// the same members.
class TabDrawingRules : public ::testing::Test
{
protected:
    CRecordingHost& host = SharedHost();
    CFixedTabWnd tabs;
    CSolidChild a, b;

    // Leaves a window with tab "A" at index 0 and tab "B" at index 1. Most tests draw index 1 into
    // a rectangle of their own, whatever its place in the real strip.
    void Make(int nStyle, int nLocation)
    {
        ASSERT_TRUE(tabs.Create(nStyle, CRect(0, 0, 240, 100), &host, 1, nLocation));
        a.CreateChild(&tabs, 100, RGB(255, 255, 255));
        b.CreateChild(&tabs, 101, RGB(255, 255, 255));
        tabs.AddTab(&a, _T("A"));
        tabs.AddTab(&b, _T("B"));
    }
    void TearDown() override
    {
        // After a manual TearDown in a loop the handle is NULL, so the framework's own call at the
        // end of the test does nothing.
        if (tabs.GetSafeHwnd() != NULL)
            tabs.DestroyWindow();
    }
    CRAZPVisualManager* VM() { return CRAZPVisualManager::GetInstance(); }
};

TEST_F(TabDrawingRules, AFlatTabOfHeight24HasSidesTwelvePixelsWide)
{
    for (int nLocation : {1, 0}) {
        SCOPED_TRACE(nLocation);
        Make(CRAZPTabWnd::TABSTYLE_FLAT, nLocation);
        tabs.nHeight = 24;
        CMemCanvas canvas(120, 30, clrSentinel);
        CDC* pDC = canvas.DC();
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush brush(RGB(255, 255, 255));
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        pDC->SetBkMode(TRANSPARENT);
        // The canvas is 20 columns wider and 6 rows higher than the tab, which leaves room to see
        // a side that ends too far out.
        VM()->DrawTab(pDC, CRect(0, 0, 100, 24), 1, FALSE, &tabs);
        // The pen and brush are declared after the canvas and so are destroyed before it; they
        // have to leave the DC first.
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);

        // The narrow edge of the trapezoid lies 12 pixels in from each corner.
        int yNarrow = nLocation == 1 ? 1 : 23;
        int yWide = nLocation == 1 ? 23 : 1;
        auto firstDrawn = [&](int y) {
            for (int x = 0; x < 120; x++)
                if (canvas.At(x, y) != clrSentinel)
                    return x;
            return -1;
        };
        auto lastDrawn = [&](int y) {
            for (int x = 119; x >= 0; x--)
                if (canvas.At(x, y) != clrSentinel)
                    return x;
            return -1;
        };
        // A side that runs 12 pixels across over 24 rows has moved half a pixel one row in from
        // its end, hence the tolerance of 1 around 12, 88, 0 and 100.
        EXPECT_NEAR(12, firstDrawn(yNarrow), 1);
        EXPECT_NEAR(100 - 12, lastDrawn(yNarrow), 1);
        EXPECT_NEAR(0, firstDrawn(yWide), 1);
        EXPECT_NEAR(100, lastDrawn(yWide), 1);
        TearDown();
    }
}

TEST_F(TabDrawingRules, A3DTabStartingWithinTenPixelsOfTheStripEndIsNotDrawn)
{
    struct Case { int nStyle; int nLeft; bool bDrawn; };
    // The strip ends at 200, so the limit lies at 190: a 3-D tab starting at 191 is left out and
    // one starting at 189 is drawn.
    const Case cases[] = {
        {CRAZPTabWnd::TABSTYLE_3D, 191, false},
        {CRAZPTabWnd::TABSTYLE_3D, 189, true},
        {CRAZPTabWnd::TABSTYLE_NOTEBOOK, 191, false},
        {CRAZPTabWnd::TABSTYLE_NOTEBOOK, 150, true},
        {CRAZPTabWnd::TABSTYLE_SLANTED, 195, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nStyle << " " << c.nLeft);
        Make(c.nStyle, 1);
        tabs.rectArea = CRect(0, 0, 200, 30);
        // At 260 pixels the canvas is wider than the strip, so even a tab at 195 to 245 would fit.
        // An empty canvas then comes from the rule and not from clipping by the bitmap.
        CMemCanvas canvas(260, 30, clrSentinel);
        canvas.DC()->SetBkMode(TRANSPARENT);
        VM()->DrawTab(canvas.DC(), CRect(c.nLeft, 2, c.nLeft + 50, 28), 0, FALSE, &tabs);
        EXPECT_EQ(c.bDrawn, canvas.CountChanged() > 0);
        TearDown();
    }
}

TEST_F(TabDrawingRules, APlain3DTabWithoutColourIsNotFilledButTheActiveOneGetsItsJoint)
{
    Make(CRAZPTabWnd::TABSTYLE_3D, 1);
    ASSERT_FALSE(VM()->m_bFillUncoloredTabs);
    tabs.rectArea = CRect(0, 0, 200, 30);
    const CRect rectTab(20, 4, 90, 26);
    // This is (24, 8, 86, 24), the tab without its outline, so any changed pixel in it would be a
    // fill or text.
    CRect rectInside(rectTab.left + 4, rectTab.top + 4, rectTab.right - 4, rectTab.bottom - 2);

    CMemCanvas inactive(200, 40, clrSentinel);
    inactive.DC()->SetBkMode(TRANSPARENT);
    // A blank label keeps text out of the inside rectangle, where it would be mistaken for a fill.
    tabs.SetTabLabel(1, _T(" "));
    VM()->DrawTab(inactive.DC(), rectTab, 1, FALSE, &tabs);
    EXPECT_EQ(0, inactive.CountNot(clrSentinel, rectInside));
    EXPECT_GT(inactive.CountChanged(), 0);  // the outline

    CMemCanvas active(200, 40, clrSentinel);
    active.DC()->SetBkMode(TRANSPARENT);
    VM()->DrawTab(active.DC(), rectTab, 1, TRUE, &tabs);
    EXPECT_EQ(0, active.CountNot(clrSentinel, rectInside));
    // Rows 26 and 27 lie just below the tab, since the bottom of a CRect is exclusive. The active
    // tab paints them in the bar face colour to join the page.
    for (int y : {rectTab.bottom, rectTab.bottom + 1})
        EXPECT_EQ(g_razpGlobalData.clrBarFace, active.At(rectTab.CenterPoint().x, y)) << y;

    // With a colour the tab is filled.
    tabs.SetTabBkColor(1, RGB(10, 200, 30));
    CMemCanvas colored(200, 40, clrSentinel);
    colored.DC()->SetBkMode(TRANSPARENT);
    VM()->DrawTab(colored.DC(), rectTab, 1, FALSE, &tabs);
    EXPECT_EQ(RGB(10, 200, 30), colored.At(rectInside.left + 1, rectInside.top + 1));
}

TEST_F(TabDrawingRules, FillTabFrameWithTabColorNeedsAColouredActiveTab)
{
    Make(CRAZPTabWnd::TABSTYLE_3D, 1);
    CMemCanvas canvas(50, 50, clrSentinel);
    // Without a colour on the active tab the call returns FALSE and leaves the canvas as it was.
    EXPECT_FALSE(VM()->FillTabFrameWithTabColor(canvas.DC(), CRect(0, 0, 50, 50), &tabs));
    EXPECT_EQ(0, canvas.CountChanged());

    // The colour goes to whichever tab is active, so the test does not rely on which one AddTab
    // leaves selected.
    tabs.SetTabBkColor(tabs.GetActiveTab(), RGB(1, 100, 200));
    EXPECT_TRUE(VM()->FillTabFrameWithTabColor(canvas.DC(), CRect(0, 0, 50, 50), &tabs));
    EXPECT_EQ(RGB(1, 100, 200), canvas.At(25, 25));
}

TEST_F(TabDrawingRules, FrameColoursFollowTheStyleAndTheColourSwitch)
{
    Make(CRAZPTabWnd::TABSTYLE_SLANTED, 1);
    COLORREF dark, black, highlight, face, dkShadow, light;
    CBrush* pFace = NULL;
    CBrush* pBlack = NULL;
    VM()->GetTabFrameColors(&tabs, dark, black, highlight, face, dkShadow, light, pFace, pBlack);
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, highlight);
    EXPECT_EQ(g_razpGlobalData.clrBarFace, face);
    // The brushes are compared by address: the call hands out pointers to the global brushes,
    // which callers must not delete. Addresses also tell the bar set from the button set when
    // their colours happen to be equal.
    EXPECT_EQ(&g_razpGlobalData.brBarFace, pFace);
    EXPECT_EQ(&g_razpGlobalData.brBtnDkShadow, pBlack);
    // The switch is read at each call, so the same window changes from bar to button colours
    // without being created again.
    tabs.m_bUseButtonColors = TRUE;
    VM()->GetTabFrameColors(&tabs, dark, black, highlight, face, dkShadow, light, pFace, pBlack);
    EXPECT_EQ(g_razpGlobalData.clrBtnShadow, highlight);
    EXPECT_EQ(&g_razpGlobalData.brBtnFace, pFace);
}

TEST_F(TabDrawingRules, ARoundedTabIsClosedByItsEdgeAwayFromThePage)
{
    for (int nLocation : {1, 0}) {
        SCOPED_TRACE(nLocation);
        Make(CRAZPTabWnd::TABSTYLE_ROUNDED, nLocation);
        const CRect rectTab(20, 4, 90, 26);
        CMemCanvas canvas(120, 40, clrSentinel);
        canvas.DC()->SetBkMode(TRANSPARENT);
        tabs.SetTabLabel(1, _T(" "));
        VM()->DrawTab(canvas.DC(), rectTab, 1, FALSE, &tabs);
        // Tabs at the top have their far edge on the first row, tabs at the
        // bottom on the row just below the rectangle.
        const int y = nLocation == 1 ? rectTab.top : rectTab.bottom;
        // The columns are 36, 55 and 73. The outer two lie 16 pixels in from the first and last
        // columns of the tab, well past the sloping sides.
        for (int x : {rectTab.left + 16, rectTab.CenterPoint().x, rectTab.right - 17})
            EXPECT_EQ(g_razpGlobalData.clrBarShadow, canvas.At(x, y)) << x;
        // The sides still end two pixels in from the corners of that edge.
        EXPECT_EQ(clrSentinel, canvas.At(rectTab.left, y));
        EXPECT_EQ(clrSentinel, canvas.At(rectTab.right, y));
        TearDown();
    }
}

TEST_F(TabDrawingRules, BackgroundsTabButtonsAndTheirBorders)
{
    Make(CRAZPTabWnd::TABSTYLE_3D, 1);
    CMemCanvas canvas(60, 60, clrSentinel);
    VM()->FillTabWndBackground(canvas.DC(), CRect(0, 0, 10, 10));
    EXPECT_EQ(g_razpGlobalData.clrBarFace, canvas.At(5, 5));
    VM()->FillTabButton(canvas.DC(), CRect(10, 0, 20, 10), NULL, &tabs);
    EXPECT_EQ(g_razpGlobalData.clrBarFace, canvas.At(15, 5));

    struct Case {
        UINT uiState;
        COLORREF clrTopLeft, clrBottomRight;
        CRect rectAfter;
    };
    const CRect rect(20, 20, 40, 40);
    // State 0 takes 2 pixels off each side, from 20..40 to 22..38. State 1 swaps the two colours
    // and moves the top left corner 2 pixels further, to 24, while the bottom right stays at 38.
    const Case cases[] = {
        {0, g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarDkShadow, CRect(22, 22, 38, 38)},
        {1, g_razpGlobalData.clrBarDkShadow, g_razpGlobalData.clrBarHighlight, CRect(24, 24, 38, 38)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uiState);
        CMemCanvas border(60, 60, clrSentinel);
        // DrawTabButtonBorder shrinks the rectangle it is given, so it works on a copy and the
        // probes below keep using the original.
        CRect r = rect;
        VM()->DrawTabButtonBorder(border.DC(), r, NULL, c.uiState, &tabs);
        EXPECT_EQ(c.clrTopLeft, border.At(rect.left, rect.top + 5));
        EXPECT_EQ(c.clrTopLeft, border.At(rect.left + 5, rect.top));
        EXPECT_EQ(c.clrBottomRight, border.At(rect.right - 1, rect.top + 5));
        EXPECT_EQ(c.clrBottomRight, border.At(rect.left + 5, rect.bottom - 1));
        // Five pixels in, the canvas is untouched: the border call draws edges only and does not
        // fill the button.
        EXPECT_EQ(clrSentinel, border.At(rect.left + 5, rect.top + 5));
        EXPECT_EQ(c.rectAfter, r);
    }
}

TEST_F(TabDrawingRules, AnActiveTabWithoutColourIsWhiteInTheNotebookSlantedAndRoundedStyles)
{
    struct Case {
        int nStyle;
        BOOL bActive;
        COLORREF clrTab;
        bool bWindow;
    };
    // White needs all three at once: one of the three styles, an active tab, and no colour of its
    // own, given as -1. The last three rows each break one of these and must show the brush
    // instead.
    const Case cases[] = {
        {CRAZPTabWnd::TABSTYLE_NOTEBOOK, TRUE, (COLORREF)-1, true},
        {CRAZPTabWnd::TABSTYLE_SLANTED, TRUE, (COLORREF)-1, true},
        {CRAZPTabWnd::TABSTYLE_ROUNDED, TRUE, (COLORREF)-1, true},
        {CRAZPTabWnd::TABSTYLE_NOTEBOOK, TRUE, RGB(10, 200, 30), false},
        {CRAZPTabWnd::TABSTYLE_NOTEBOOK, FALSE, (COLORREF)-1, false},
        {CRAZPTabWnd::TABSTYLE_3D, TRUE, (COLORREF)-1, false},
    };
    const COLORREF clrBrush = RGB(1, 2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nStyle << " " << c.bActive << " " << c.clrTab);
        Make(c.nStyle, 1);
        tabs.SetTabBkColor(1, c.clrTab);
        CMemCanvas canvas(20, 20, clrSentinel);
        CBrush brush(clrBrush);
        VM()->FillTab(canvas.DC(), CRect(0, 0, 20, 20), &brush, 1, c.bActive, &tabs);
        EXPECT_EQ(c.bWindow ? g_razpGlobalData.clrWindow : clrBrush, canvas.At(10, 10));
        // Without a brush only the white of the active tab is drawn.
        CMemCanvas none(20, 20, clrSentinel);
        VM()->FillTab(none.DC(), CRect(0, 0, 20, 20), NULL, 1, c.bActive, &tabs);
        EXPECT_EQ(c.bWindow ? g_razpGlobalData.clrWindow : clrSentinel, none.At(10, 10));
        TearDown();
    }
}

// Columns holding pixels of one colour in a canvas row band.
std::pair<int, int> ColumnsIn(CMemCanvas& canvas, COLORREF clr, int cx, int cy)
{
    // Stays at -1 when no column holds the colour, so callers test first >= 0 to see whether
    // anything was drawn.
    int nFirst = -1, nLast = -1;
    for (int x = 0; x < cx; x++)
        for (int y = 0; y < cy; y++)
            if (canvas.At(x, y) == clr) {
                if (nFirst < 0)
                    nFirst = x;
                nLast = x;
                // One hit is enough for a column. As the columns are visited from left to right,
                // the last hit is also the rightmost.
                break;
            }
    return {nFirst, nLast};
}

TEST_F(TabDrawingRules, TabContentShowsAnAmpersandOnlyUnderTheDrawFrameOption)
{
    const COLORREF clrText = RGB(200, 0, 0);
    for (int nStyle : {CRAZPTabWnd::TABSTYLE_FLAT, CRAZPTabWnd::TABSTYLE_3D}) {
        SCOPED_TRACE(nStyle);
        Make(nStyle, 1);
        tabs.SetTabLabel(1, _T("A&&B"));
        int nWidth[2] = {0, 0};
        // The option doubles as the index into nWidth: FALSE fills entry 0 and TRUE entry 1.
        for (BOOL bOption : {FALSE, TRUE}) {
            tabs.SetDrawFrame(bOption, FALSE);
            CMemCanvas canvas(200, 30, clrSentinel);
            canvas.DC()->SetBkMode(TRANSPARENT);
            canvas.DC()->SetTextColor(clrText);
            // With -1 as the colour the text takes the DC's text colour, which is how clrText
            // reaches the pixels searched for next.
            VM()->DrawTabContent(canvas.DC(), CRect(0, 0, 200, 30), 1, FALSE, &tabs, (COLORREF)-1);
            const std::pair<int, int> cols = ColumnsIn(canvas, clrText, 200, 30);
            ASSERT_GE(cols.first, 0);
            nWidth[bOption] = cols.second - cols.first + 1;
        }
        // "A&&B" is "A&B" with the prefix rule and wider, ampersands and all, without it.
        CMemCanvas probe(10, 10, clrSentinel);
        // GetTextExtent gives ampersands no special meaning, so each string is measured as
        // written. The probe has the same default font as the canvases. Measured ink can be
        // narrower than the extent, so the upper bounds are LE and not EQ.
        const int cxPrefixed = probe.DC()->GetTextExtent(_T("A&B")).cx;
        const int cxPlain = probe.DC()->GetTextExtent(_T("A&&B")).cx;
        ASSERT_GT(cxPlain, cxPrefixed);
        EXPECT_LE(nWidth[0], cxPrefixed);
        EXPECT_GT(nWidth[1], cxPrefixed);
        EXPECT_LE(nWidth[1], cxPlain);
        TearDown();
    }
}

TEST_F(TabDrawingRules, TabContentTextColourIsTheGivenOneElseTheDCs)
{
    Make(CRAZPTabWnd::TABSTYLE_3D, 1);
    tabs.SetTabLabel(1, _T("WWW"));
    struct Case {
        COLORREF clrGiven, clrExpected;
    };
    const Case cases[] = {{RGB(0, 0, 200), RGB(0, 0, 200)}, {(COLORREF)-1, RGB(200, 0, 0)}};
    for (const Case& c : cases) {
        CMemCanvas canvas(200, 30, clrSentinel);
        canvas.DC()->SetBkMode(TRANSPARENT);
        canvas.DC()->SetTextColor(RGB(200, 0, 0));
        VM()->DrawTabContent(canvas.DC(), CRect(0, 0, 200, 30), 1, FALSE, &tabs, c.clrGiven);
        EXPECT_GE(ColumnsIn(canvas, c.clrExpected, 200, 30).first, 0) << c.clrGiven;
        // A given colour applies only to this one call: the DC must have its earlier text colour
        // back afterwards.
        EXPECT_EQ(RGB(200, 0, 0), canvas.DC()->GetTextColor());
    }
    // A rectangle too narrow for the margins draws nothing.
    CMemCanvas narrow(200, 30, clrSentinel);
    CImageList images;
    images.Create(16, 16, ILC_COLOR24, 1, 0);
    tabs.SetImageList(images.GetSafeHandle());
    tabs.SetTabIcon(1, 0);
    // The width of 23 is the 16-pixel icon plus 7, so neither the icon nor the text may appear.
    VM()->DrawTabContent(narrow.DC(), CRect(0, 0, 16 + 7, 30), 1, FALSE, &tabs, RGB(0, 0, 200));
    EXPECT_EQ(0, narrow.CountChanged());
    // The image list is a local and is destroyed before the fixture's window, so the window has to
    // let go of the handle first.
    tabs.SetImageList(NULL);
}

TEST_F(TabDrawingRules, AMouseMoveOverNotebookTabsClearsTheirHotTracking)
{
    struct Case {
        int nStyle;
        BOOL bAfter;
    };
    const Case cases[] = {{CRAZPTabWnd::TABSTYLE_NOTEBOOK, FALSE}, {CRAZPTabWnd::TABSTYLE_3D, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStyle);
        Make(c.nStyle, 1);
        // Set again for each case, because the window object is shared and the notebook case has
        // just cleared the flag.
        tabs.m_bHotTrackTabs = TRUE;
        // SendMessage returns only after the handler has run, so the flag can be read at once. The
        // point (100, 60) lies below the 30-pixel strip, so the notebook style clears the flag
        // even for a move outside it.
        tabs.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 60));
        EXPECT_EQ(c.bAfter, tabs.m_bHotTrackTabs);
        TearDown();
    }
}

}  // namespace
