// Ribbon parts without the frame: the panel-fitting rule as a table, the
// gallery's geometry and scrolling, the category's searches and activation,
// and the visual manager's ribbon operations on memory DCs by pixels.
#include "ribbon_bar_host.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include "RAZPMenuGlyphs.h"

#include <gtest/gtest.h>

#include "../toolkit_draw/draw_test_common.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;

// ---------------------------------------------------------------------------
// Fitting panels into the category area

struct FitCase {
    const char* name;
    // One list per panel, its possible widths from the widest to the collapsed one. An index into
    // this list is the panel's step: 0 is the full width, the last index is as narrow as it gets.
    std::vector<std::vector<int>> widths;
    // The width the panels share, including the gaps between them.
    int nAvailable;
    // The step chosen for each panel, in panel order; it is empty when there are no panels.
    std::vector<int> expected;
};

// Works through a table of widths for the pure fitting function, so neither a window nor a DC is
// needed. The panel that steps is the right-most among those on the lowest step, not the one with
// the most pixels: at 181 the 80 wide panel steps although the 100 wide one is larger. With three
// panels the steps go 0,0,0, then 0,0,1, then 0,1,1.
TEST(RibbonFitPanels, ShrinksTheRightMostOfTheWidestPanelsFirstAndStopsWhenAllAreCollapsed)
{
    // The limits follow from the sums with a gap of 2. Steps 0,0 need 100 + 80 + 2 = 182, steps
    // 0,1 need 100 + 40 + 2 = 142, steps 1,1 need 60 + 40 + 2 = 102 and steps 2,1 need 82. An
    // available width of 141 is therefore one short of the second state and gives the third. When
    // no panel can step further the result stands, even if it is wider than the space, as with 10.
    const FitCase cases[] = {
        {"everything fits", {{100, 60, 40}, {80, 40}}, 182, {0, 0}},
        {"one pixel short: the right panel steps", {{100, 60, 40}, {80, 40}}, 181, {0, 1}},
        {"then the left one", {{100, 60, 40}, {80, 40}}, 141, {1, 1}},
        {"one pixel short again: the left one collapses", {{100, 60, 40}, {80, 40}}, 101, {2, 1}},
        {"both collapsed", {{100, 60, 40}, {80, 40}}, 82, {2, 1}},
        {"nothing fits: all collapsed", {{100, 60, 40}, {80, 40}}, 10, {2, 1}},
        {"three panels, even steps from the right", {{90, 50}, {90, 50}, {90, 50}}, 230, {0, 1, 1}},
        {"a panel with one width never steps", {{50}, {90, 50}}, 60, {0, 1}},
        {"no panels", {}, 0, {}},
    };
    // The last argument is the gap between neighbouring panels: three panels at 90, 50 and 50 take
    // 190 + 2 * 2 = 194 and fit into 230, while 90, 90 and 50 would take 234.
    for (const FitCase& c : cases)
        EXPECT_EQ(c.expected, RAZPFitRibbonPanels(c.widths, c.nAvailable, 2)) << c.name;
}

// ---------------------------------------------------------------------------
// Gallery

class GalleryTest : public ::testing::Test
{
protected:
    // 12 icons of 24 x 24 in the host's strip; rows of 4.
    CRAZPRibbonIconGallery g{ID_RB_STYLES, _T("Styles"), IDB_RIBBON_GALLERY, 24, 4, 2};

    // Finds an icon by its image number, 0 to 11 here, so row = nImage / 4 and column = nImage %
    // 4. The scroll control icons are fetched separately with GetControlIcon.
    CRAZPRibbonPaletteIcon* Icon(int nImage) { return g.GetIconByImage(nImage); }
};

// Three rows exist and two are visible, so icons 0 to 7 get cells and icons 8 to 11 get empty
// rectangles. The empty rectangle is how a hidden icon is recognised in the tests that follow.
TEST_F(GalleryTest, PlacesVisibleRowsAsTheGeometryRuleSaysAndEmptiesTheOthers)
{
    ASSERT_EQ(12, g.GetIconCount());
    // Cells of 24 + 8 = 32; the area is 100 - 8 = 92 high for 2 rows of 32:
    // offset (92 - 64) / 2 = 14.
    g.SetRect(CRect(0, 0, 300, 100));
    // SetRect gives the gallery its area and this call places the icons inside it, so the order
    // matters.
    g.RepositionIcons();
    // The area starts 4 pixels in, and the offset of 14 is added to that: left = 4, top = 4 + 14 =
    // 18, and the cell is 32 in both directions.
    EXPECT_EQ(CRect(4, 18, 36, 50), Icon(0)->GetRect());
    EXPECT_EQ(CRect(36, 18, 68, 50), Icon(1)->GetRect());
    // Image 4 is the first of the second row, so it returns to the left edge and lies one cell
    // lower, at 18 + 32 = 50.
    EXPECT_EQ(CRect(4, 50, 36, 82), Icon(4)->GetRect());
    EXPECT_TRUE(Icon(8)->GetRect().IsRectEmpty());
    // Twelve icons in rows of four make 3 rows; with 2 visible the last useful first row is 3 - 2
    // = 1.
    EXPECT_EQ(1, g.GetMaxFirstRow());
    EXPECT_EQ(32, g.GetRowHeight());
}

// The geometry example of 32 x 32 icons with margins: the host's large
// strip, four to a row, two rows visible in (0, 0, 300, 100).
TEST(GalleryGeometry, ThirtyTwoPixelIconsSitInFortyPixelCellsSixPixelsDown)
{
    CRAZPRibbonIconGallery g(ID_RB_STYLES, _T("Large"), IDB_RIBBON_LARGE, 32, 4, 2);
    ASSERT_EQ(12, g.GetIconCount());
    g.SetRect(CRect(0, 0, 300, 100));
    g.RepositionIcons();
    // A cell is 32 + 8 = 40, two rows take 80 of the 92 pixel high area, and the offset is (92 -
    // 80) / 2 = 6. With the margin of 4 the first row starts at 10 and the second at 50.
    EXPECT_EQ(CRect(4, 10, 44, 50), g.GetIconByImage(0)->GetRect());
    EXPECT_EQ(CRect(44, 10, 84, 50), g.GetIconByImage(1)->GetRect());
    EXPECT_EQ(CRect(4, 50, 44, 90), g.GetIconByImage(4)->GetRect());
    // Icons 8 to 11 form the third row, which does not fit while the first visible row is 0.
    for (int i = 8; i < 12; i++)
        EXPECT_TRUE(g.GetIconByImage(i)->GetRect().IsRectEmpty()) << i;
    EXPECT_EQ(40, g.GetRowHeight());
    // At first row 0 there is nothing above, and the third row is still below, so just the down
    // icon can be used.
    EXPECT_TRUE(g.GetControlIcon(CRAZPRibbonPaletteIcon::nScrollUp)->IsDisabled());
    EXPECT_FALSE(g.GetControlIcon(CRAZPRibbonPaletteIcon::nScrollDown)->IsDisabled());
}

// Follows the first visible row through 0, 1, 1, 1 and 0 by calling the click and repeat handlers
// directly, without a mouse or a timer. The largest first row is 1, so a single step reaches the
// end.
TEST_F(GalleryTest, ScrollIconsAreDisabledAtTheEndsAndScrollingStaysInRange)
{
    g.SetRect(CRect(0, 0, 300, 100));
    CRAZPRibbonPaletteIcon* pUp = g.GetControlIcon(CRAZPRibbonPaletteIcon::nScrollUp);
    CRAZPRibbonPaletteIcon* pDown = g.GetControlIcon(CRAZPRibbonPaletteIcon::nScrollDown);
    g.RepositionIcons();
    EXPECT_TRUE(pUp->IsDisabled());
    EXPECT_FALSE(pDown->IsDisabled());
    // One click moves by one row. The disabled states of both scroll icons change with it, without
    // another RepositionIcons from the caller.
    g.OnClickPaletteIcon(pDown);
    EXPECT_EQ(1, g.GetFirstRow());
    EXPECT_TRUE(pDown->IsDisabled());
    EXPECT_FALSE(pUp->IsDisabled());
    // The click handler is called for an icon that is already disabled, which shows that the row
    // is limited by the handler itself and not just by the icon's state.
    g.OnClickPaletteIcon(pDown);
    EXPECT_EQ(1, g.GetFirstRow());
    // A disabled scroll icon ends the repeat and does nothing.
    EXPECT_FALSE(pDown->OnRepeatClick());
    EXPECT_EQ(1, g.GetFirstRow());
    // The result tells the caller whether the repeat goes on: TRUE here because the up icon could
    // still scroll from row 1 to row 0.
    EXPECT_TRUE(pUp->OnRepeatClick());
    EXPECT_EQ(0, g.GetFirstRow());
    // Repeating belongs to the scroll icons; holding the button on an image icon must not select
    // it again and again.
    EXPECT_TRUE(pUp->RepeatsWhileHeld(0));
    EXPECT_FALSE(Icon(0)->RepeatsWhileHeld(0));
}

// Icon 9 lies in row 9 / 4 = 2, which is hidden at first. Clicking it has to bring that row into
// view as well as select the icon.
TEST_F(GalleryTest, AClickOnAnIconScrolledOutOfViewMakesItsRowTheFirstVisible)
{
    g.SetRect(CRect(0, 0, 300, 100));
    g.RepositionIcons();
    // A precondition of the test: if the icon were already visible, the click would not need to
    // scroll.
    ASSERT_TRUE(Icon(9)->GetRect().IsRectEmpty());
    g.OnClickPaletteIcon(Icon(9));
    // Row 2 is limited by the largest first row.
    EXPECT_EQ(1, g.GetFirstRow());
    // Icon 0 is checked against it to show that the selection does not spread to other icons.
    EXPECT_TRUE(Icon(9)->IsChecked());
    EXPECT_FALSE(Icon(0)->IsChecked());
    EXPECT_EQ(9, g.GetSelectedImage());
    EXPECT_EQ(9, g.GetSelected());
}

// The size is that of the whole cell, 24 + 8 = 32 with margins and 24 without. Regular and compact
// sizes must agree, or an icon would change its cell when the layout switches between them.
TEST_F(GalleryTest, AnIconHasTheSameSizeCompactAndRegularWithAndWithoutMargins)
{
    draw_test::DibDC dc(10, 10);
    CRAZPRibbonPaletteIcon* pIcon = Icon(3);
    EXPECT_EQ(CSize(32, 32), pIcon->GetRegularSize(dc.pdc()));
    EXPECT_EQ(CSize(32, 32), pIcon->GetCompactSize(dc.pdc()));
    g.SetNoIconMargins(TRUE);
    EXPECT_EQ(CSize(24, 24), pIcon->GetRegularSize(dc.pdc()));
    EXPECT_EQ(CSize(24, 24), pIcon->GetCompactSize(dc.pdc()));
    // The row height follows the margin setting at once, with no new layout in between.
    EXPECT_EQ(24, g.GetRowHeight());
}

// ---------------------------------------------------------------------------
// Category

// A panel whose highlighted flag a test sets without the mouse.
class HighlightablePanel : public CRAZPRibbonPanel
{
public:
    explicit HighlightablePanel(LPCTSTR lpszName) : CRAZPRibbonPanel(lpszName) {}
    // Writes the base class's flag directly, so no parent is notified and nothing is redrawn. The
    // category test and the drawing tests further down rely on this.
    void SetHighlightedFlag(BOOL bSet) { m_bIsHighlighted = bSet; }
};

// A ribbon bar whose state bits and tab separator width a test sets.
class StateBar : public CRAZPRibbonBar
{
public:
    using CRAZPRibbonBar::m_dwState;
    using CRAZPRibbonBar::m_nSeparatorWidth;
};

// Builds a bar without creating its window and checks the category's bookkeeping on it: which
// elements a search covers, how the panel highlight is handed over, and what activation does to a
// minimized bar.
TEST(RibbonCategory, SearchesHighlightAndActivationFollowTheirRules)
{
    StateBar bar;
    CRAZPRibbonCategory* pCategory = bar.AddCategory(_T("Home"));
    CRAZPRibbonPanel* pPanel = pCategory->AddPanel(_T("One"));
    CRAZPRibbonButton* pInPanel = new CRAZPRibbonButton(7, _T("In panel"));
    pPanel->Add(pInPanel);
    CRAZPRibbonButton* pOwn = new CRAZPRibbonButton(8, _T("Own"));
    // A hidden element belongs to the category itself and to none of its panels, which is what the
    // searches below tell apart.
    pCategory->AddHidden(pOwn);
    // TRUE limits the search to the panels, so 7 is found and the hidden 8 is not; FALSE finds the
    // hidden one too.
    EXPECT_EQ(pInPanel, pCategory->FindByID(7, TRUE));
    EXPECT_EQ(nullptr, pCategory->FindByID(8, TRUE));
    EXPECT_EQ(pOwn, pCategory->FindByID(8, FALSE));
    CRAZPRibbonElementArray ar;
    pCategory->GetElements(ar);
    // GetElements puts the category's hidden element after those of its panels, so it is the last
    // entry.
    EXPECT_EQ(pOwn, ar[ar.GetSize() - 1]);
    EXPECT_EQ(pPanel, pCategory->FindPanelWithElement(pInPanel));
    EXPECT_EQ(nullptr, pCategory->FindPanelWithElement(pOwn));

    // HighlightPanel(NULL) switches the highlighted panel off and answers it.
    HighlightablePanel* pTwo = new HighlightablePanel(_T("Two"));
    pCategory->AddPanel(pTwo);
    pTwo->SetHighlightedFlag(TRUE);
    // The returned panel is the one that lost the highlight, which lets a caller redraw it. The
    // second call returns null because no panel is highlighted any more.
    EXPECT_EQ(pTwo, pCategory->HighlightPanel(NULL, CPoint(-1, -1)));
    EXPECT_FALSE(pTwo->IsHighlighted());
    EXPECT_EQ(nullptr, pCategory->HighlightPanel(NULL, CPoint(-1, -1)));

    // SetActive on a minimized ribbon only stores the flag.
    CRAZPRibbonCategory* pOther = bar.AddCategory(_T("Other"));
    // Bit 0 of the state is the minimized flag, as IsMinimized confirms below. Setting the bit
    // directly avoids the layout work of minimizing a bar that has no window.
    bar.m_dwState |= 1u;
    pOther->SetActive(TRUE);
    EXPECT_TRUE(pOther->IsActive());
    EXPECT_TRUE(bar.IsMinimized());
}

// A panel whose content is exactly as wide as its collapsed button (a
// "Print" button in a "Print" panel) keeps its content when there is room.
TEST(RibbonCategory, APanelAsWideAsItsDefaultButtonIsShownWhenThereIsRoom)
{
    // The border case is a full width equal to the collapsed button's width plus the margin.
    // Collapsing such a panel saves just the margin, and the test makes sure that this does not
    // pass for a reason to collapse it.
    StateBar bar;
    CRAZPRibbonCategory* pCategory = bar.AddCategory(_T("Preview"), IDB_RIBBON_SMALL, IDB_RIBBON_LARGE);
    CRAZPRibbonPanel* pPanel = pCategory->AddPanel(_T("Print"));
    pPanel->Add(Button(ID_PREVIEW_PRINT, _T("Print"), 2, 2));
    draw_test::DibDC dc(600, 200);
    // The panel widths and the category height depend on the text size, so the font has to be
    // selected before GetMaxHeight and RecalcLayout measure with this DC.
    CFont* pOld = dc.dc().SelectObject(&g_razpGlobalData.fontRegular);
    pCategory->SetRect(CRect(0, 0, 600, pCategory->GetMaxHeight(dc.pdc())));
    pCategory->RecalcLayout(dc.pdc());
    // A reference to the panel's own list, filled by RecalcLayout. It has two entries here: w[0]
    // is the width with the content shown and w[1] the width when collapsed.
    const CArray<int, int>& w = pPanel->GetWidths();
    ASSERT_EQ(2, (int)w.GetSize());
    // Checks that the sample panel really is the border case; with other fonts or texts the
    // expectations below would prove nothing.
    ASSERT_EQ(pPanel->GetXMargin() + w[1], w[0]) << "content as wide as the default button";
    EXPECT_FALSE(pPanel->IsCollapsed());
    EXPECT_FALSE(pPanel->GetAt(0)->GetRect().IsRectEmpty());
    // With room for the collapsed width only, it collapses.
    CRect rectNarrow = pCategory->GetRect();
    rectNarrow.right = w[1] + 4;
    // The new rectangle has no effect on the panels until the layout runs again.
    pCategory->SetRect(rectNarrow);
    pCategory->RecalcLayout(dc.pdc());
    EXPECT_TRUE(pPanel->IsCollapsed());
    // The font goes back before the DC is destroyed, because a GDI object must not stay selected
    // in a DC that is being deleted.
    dc.dc().SelectObject(pOld);
}

// With no panels to measure, the height comes from the text line and a fixed 8 pixels. The
// category also has no parent bar, so the rule must work without one.
TEST(RibbonCategory, MaxHeightWithoutPanelsIsEightPlusTheTextHeight)
{
    CRAZPRibbonCategory category(NULL, _T("Empty"));
    draw_test::DibDC dc(10, 10);
    EXPECT_EQ(8 + g_razpGlobalData.nTextHeightHorz, category.GetMaxHeight(dc.pdc()));
}

// ---------------------------------------------------------------------------
// Visual manager

class RibbonVM : public ::testing::Test
{
protected:
    // The single shared manager, not owned by the fixture. Its drawing depends on
    // g_razpGlobalData, so a test that changes that data has to put it back.
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
};

// Above 8 bits per pixel the context colours are soft, at 8 bits they are pure ones. Both ends of
// the range 1 to 7 are checked, and the values next to them, 0 and 8, give (COLORREF)-1 for no
// colour.
TEST_F(RibbonVM, ContextColoursAtBothDepthsAndNoneOutsideOneToSeven)
{
    // The depth is global and other tests draw with it, so it is saved and put back. The checks
    // are EXPECT and not ASSERT, so a failure does not leave the test before the last line
    // restores it.
    const int nSaved = g_razpGlobalData.nBitsPerPixel;
    g_razpGlobalData.nBitsPerPixel = 32;
    EXPECT_EQ(RGB(255, 160, 160), vm->GetRibbonContextColor(1));
    EXPECT_EQ(RGB(214, 178, 209), vm->GetRibbonContextColor(7));
    EXPECT_EQ((COLORREF)-1, vm->GetRibbonContextColor(0));
    EXPECT_EQ((COLORREF)-1, vm->GetRibbonContextColor(8));
    g_razpGlobalData.nBitsPerPixel = 8;
    EXPECT_EQ(RGB(255, 0, 0), vm->GetRibbonContextColor(1));
    EXPECT_EQ(RGB(255, 0, 255), vm->GetRibbonContextColor(7));
    EXPECT_EQ((COLORREF)-1, vm->GetRibbonContextColor(0));
    EXPECT_EQ((COLORREF)-1, vm->GetRibbonContextColor(8));
    g_razpGlobalData.nBitsPerPixel = nSaved;
}

// Each button is highlighted, the state in which a border would be drawn too. For a command
// outside the four the DC must stay fully white, so the highlight alone draws nothing.
TEST_F(RibbonVM, ACaptionButtonDrawsItsGlyphOnlyForTheFourSystemCommands)
{
    struct Case {
        UINT nID;
        bool bGlyph;
    } cases[] = {{SC_MINIMIZE, true}, {SC_MAXIMIZE, true}, {SC_CLOSE, true}, {SC_RESTORE, true}, {ID_RB_CUT, false}};
    for (const Case& c : cases) {
        draw_test::DibDC dc(30, 30);
        CRAZPRibbonButton button(c.nID, _T(""));
        button.SetRect(CRect(5, 5, 25, 25));
        button.SetHighlighted(TRUE);
        vm->DrawRibbonCaptionButton(dc.pdc(), &button);
        int nBlack = 0, nChanged = 0;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 30; x++) {
                // Black pixels stand for the glyph and non-white ones for any drawing at all,
                // which separates a missing glyph from a button that was not drawn.
                nBlack += dc.At(x, y) == RGB(0, 0, 0);
                nChanged += dc.At(x, y) != RGB(255, 255, 255);
            }
        EXPECT_EQ(c.bGlyph, nBlack > 0) << c.nID;
        // Another command: no border either.
        if (!c.bGlyph) {
            EXPECT_EQ(0, nChanged) << c.nID;
        }
    }
}

// The tab covers x 10 to 59, as CRect excludes its right edge, and the separator is the line in
// its last column, 59. The first half looks for any other changed pixel, the second draws the same
// tab as active with a context colour.
TEST_F(RibbonVM, AnInactiveTabThatIsNotHotDrawsOnlyItsSeparatorLine)
{
    StateBar bar;
    // The separator's width decides how strongly its line is drawn; 20 makes it clearly visible
    // against white.
    bar.m_nSeparatorWidth = 20;
    CRAZPRibbonCategory* pCategory = bar.AddCategory(_T("Tab"));
    CRAZPRibbonTab& tab = pCategory->GetTab();
    tab.SetRect(CRect(10, 2, 60, 26));
    draw_test::DibDC dc(80, 30);
    EXPECT_EQ(g_razpGlobalData.clrBarText, vm->DrawRibbonCategoryTab(dc.pdc(), &tab, FALSE));
    int nOther = 0;
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 80; x++)
            if (x != 59 && dc.At(x, y) != RGB(255, 255, 255))
                nOther++;
    EXPECT_EQ(0, nOther);
    EXPECT_NE(RGB(255, 255, 255), dc.At(59, 10));
    // Active: the outline and the fill in the context colour.
    pCategory->SetContext(1, 4);
    // A new DC, so that what the inactive drawing left behind cannot pass for the active one.
    draw_test::DibDC dc2(80, 30);
    vm->DrawRibbonCategoryTab(dc2.pdc(), &tab, TRUE);
    EXPECT_EQ(vm->GetRibbonContextColor(4), dc2.At(30, 15));
    // The outline's top edge is 3 pixels below the tab's top: 2 + 3 = 5.
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc2.At(30, 5));
}

// Draws one tab in seven combinations of state and reads three points: the inside, the top edge
// and the pixel above that edge. The returned text colour is the same in all of them.
TEST_F(RibbonVM, ACategoryTabIsFilledWhenActiveUnlessTheMinimizedBarsTabIsNotDroppedDown)
{
    // A colour that no expected fill uses, so a point that still has it was not drawn on.
    const COLORREF back = RGB(1, 2, 3);
    struct Case {
        const char* name;
        BOOL bActive, bHot, bDroppedDown;
        DWORD dwState;
        int nContext;
        COLORREF clrInside;  // back: not filled
        bool bOutline;
    };
    // The context colour wins over the hot fill. On a minimized bar the active tab is neither
    // filled nor outlined until it is dropped down, and then it takes the bar face even when hot.
    // An inactive tab that is hot and dropped down gets no outline either.
    const Case cases[] = {
        {"active", TRUE, FALSE, FALSE, 0, 0, g_razpGlobalData.clrBarFace, true},
        {"active hot", TRUE, TRUE, FALSE, 0, 0, g_razpGlobalData.clrWindow, true},
        {"active context", TRUE, TRUE, FALSE, 0, 3, CRAZPVisualManager::GetInstance()->GetRibbonContextColor(3), true},
        {"hot", FALSE, TRUE, FALSE, 0, 0, back, true},
        {"minimized", TRUE, FALSE, FALSE, 1, 0, back, false},
        {"minimized dropped down", TRUE, TRUE, TRUE, 1, 0, g_razpGlobalData.clrBarFace, true},
        {"inactive dropped down", FALSE, TRUE, TRUE, 0, 0, back, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateBar bar;
        bar.m_dwState = c.dwState;
        CRAZPRibbonCategory* pCategory = bar.AddCategory(_T("Tab"));
        if (c.nContext != 0)
            pCategory->SetContext(1, c.nContext);
        CRAZPRibbonTab& tab = pCategory->GetTab();
        tab.SetRect(CRect(10, 2, 60, 26));
        tab.SetHighlighted(c.bHot);
        tab.SetDroppedDownFlag(c.bDroppedDown);
        draw_test::DibDC dc(80, 30, back);
        EXPECT_EQ(g_razpGlobalData.clrBarText, vm->DrawRibbonCategoryTab(dc.pdc(), &tab, c.bActive));
        EXPECT_EQ(c.clrInside, dc.At(30, 15));
        // The top edge lies three pixels below the tab's top.
        EXPECT_EQ(c.bOutline ? g_razpGlobalData.clrBarShadow : back, dc.At(30, 5));
        EXPECT_EQ(back, dc.At(30, 4));
    }
}

TEST_F(RibbonVM, AWideTabSeparatorIsDrawnDarkerAndMenuButtonsFillAndFrameAsButtons)
{
    // Draws an inactive tab with the given separator width and returns the sum of the line's three
    // colour channels. A larger sum means a lighter line, so widths can be compared without
    // knowing the system colours.
    auto separator = [&](int nWidth) {
        StateBar bar;
        bar.m_nSeparatorWidth = nWidth;
        CRAZPRibbonTab& tab = bar.AddCategory(_T("Tab"))->GetTab();
        tab.SetRect(CRect(10, 2, 60, 26));
        draw_test::DibDC dc(80, 30);
        vm->DrawRibbonCategoryTab(dc.pdc(), &tab, FALSE);
        const COLORREF clr = dc.At(59, 10);
        return GetRValue(clr) + GetGValue(clr) + GetBValue(clr);
    };
    // Ten percent of the bar face beyond a width of 180, else 100 - w / 2.
    EXPECT_LT(separator(200) * 5, separator(20));
    // Width 20 gives 100 - 20 / 2 = 90 percent and 200 gives 10, so five times the dark sum is
    // about 50 percent and still below the light one. For 182 the formula would give 9, but the
    // value stays at 10, the same as for 400.
    EXPECT_EQ(separator(182), separator(400));

    CRAZPRibbonButton button(1, _T("x"));
    button.SetRect(CRect(2, 2, 20, 20));
    // Checked, so that both the fill and the border have something to draw.
    button.SetChecked(TRUE);
    draw_test::DibDC menu(24, 24), plain(24, 24);
    EXPECT_EQ((COLORREF)-1, vm->FillRibbonMenuButton(menu.pdc(), &button));
    vm->DrawRibbonMenuButtonBorder(menu.pdc(), &button);
    vm->FillRibbonButton(plain.pdc(), &button);
    vm->DrawRibbonButtonBorder(plain.pdc(), &button);
    // Comparing the whole images shows that the menu variants draw just what the button variants
    // do. The corner pixel read afterwards makes sure that the two images are not equal merely
    // because both are blank.
    EXPECT_EQ(plain.Pixels(), menu.Pixels());
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, plain.At(2, 2));
}

TEST_F(RibbonVM, ABorderIsDrawnOnlyForHighlightedCheckedOrDroppedDownButtons)
{
    CRAZPRibbonButton button(1, _T("x"));
    button.SetRect(CRect(2, 2, 20, 20));
    // Pressed alone draws no border. The highlight is then added to the same button and DC, so it
    // is the one thing that differs.
    button.SetPressed(TRUE);
    draw_test::DibDC dc(24, 24);
    vm->DrawRibbonButtonBorder(dc.pdc(), &button);
    EXPECT_EQ(RGB(255, 255, 255), dc.At(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), dc.At(19, 19));
    button.SetHighlighted(TRUE);
    vm->DrawRibbonButtonBorder(dc.pdc(), &button);
    EXPECT_NE(RGB(255, 255, 255), dc.At(2, 2));
}

TEST_F(RibbonVM, TheDefaultImageIsASevenPixelCircleAtTheCentre)
{
    draw_test::DibDC dc(21, 21);
    vm->DrawRibbonDefaultImage(dc.pdc(), CRect(0, 0, 21, 21), FALSE);
    // The centre of the 21 pixel square is 10 and the circle reaches 3 pixels to each side, so
    // columns 7 to 13 are filled on the middle row and 6 and 14 are not. Pixel (7, 7) is a corner
    // of the enclosing square and stays white, which tells the circle from a square.
    EXPECT_EQ(RGB(255, 87, 42), dc.At(10, 10));
    EXPECT_EQ(RGB(255, 87, 42), dc.At(7, 10));
    EXPECT_EQ(RGB(255, 87, 42), dc.At(13, 10));
    EXPECT_EQ(RGB(255, 255, 255), dc.At(6, 10));
    EXPECT_EQ(RGB(255, 255, 255), dc.At(14, 10));
    EXPECT_EQ(RGB(255, 255, 255), dc.At(7, 7));
    draw_test::DibDC dis(21, 21);
    vm->DrawRibbonDefaultImage(dis.pdc(), CRect(0, 0, 21, 21), TRUE);
    EXPECT_EQ(g_razpGlobalData.clrGrayText, dis.At(10, 10));
}

TEST_F(RibbonVM, TheSliderThumbIsAFivePointPolygonAndTheProgressChunkIsHighlighted)
{
    CRAZPRibbonButton slider(1, _T(""));
    draw_test::DibDC dc(40, 60);
    // Rect 10..21 x 10..50 -> 11..20 x 12..48: w = 9, h = 4, m = 30.
    vm->DrawRibbonSliderThumb(dc.pdc(), &slider, CRect(10, 10, 21, 50), FALSE, FALSE, FALSE);
    // The straight sides start at m - w = 30 - 9 = 21, so row 25 lies on the left edge and row 20
    // is just above the shape.
    EXPECT_EQ(g_razpGlobalData.clrBarDkShadow, dc.At(11, 25));   // left edge
    EXPECT_EQ(g_razpGlobalData.clrBarFace, dc.At(15, 30));       // inside
    EXPECT_EQ(RGB(255, 255, 255), dc.At(15, 20));                // above m - w
    EXPECT_EQ(RGB(255, 255, 255), dc.At(12, 39));                // outside the point's slope
    // Both are outputs of GetRibbonSliderColors and need no starting value. They are tested apart
    // from the drawing, because the states differ in nothing but these two colours.
    COLORREF clrPen, clrBrush;
    vm->GetRibbonSliderColors(&slider, TRUE, TRUE, TRUE, clrPen, clrBrush);
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, clrPen);
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, clrBrush);
    vm->GetRibbonSliderColors(&slider, TRUE, FALSE, FALSE, clrPen, clrBrush);
    EXPECT_EQ(g_razpGlobalData.clrBarDkShadow, clrPen);
    EXPECT_EQ(g_razpGlobalData.clrBarHighlight, clrBrush);

    draw_test::DibDC bar(60, 20);
    // The chunk covers columns 2 to 19 of a bar 60 wide. Column 40 lies in the part not yet
    // reached and keeps the background, while the corner pixel belongs to the frame around the
    // whole bar.
    vm->DrawRibbonProgressBar(bar.pdc(), &slider, CRect(0, 0, 60, 20), CRect(2, 2, 20, 18), FALSE);
    EXPECT_EQ(g_razpGlobalData.clrHighlight, bar.At(10, 10));
    EXPECT_EQ(RGB(255, 255, 255), bar.At(40, 10));
    EXPECT_NE(RGB(255, 255, 255), bar.At(0, 0));
}

TEST_F(RibbonVM, TheMainButtonIsAnEllipseFilledLightWhenDroppedDown)
{
    CRAZPRibbonMainButton button;
    button.SetRect(CRect(0, 0, 30, 30));
    draw_test::DibDC dc(30, 30);
    vm->DrawRibbonMainButton(dc.pdc(), &button);
    EXPECT_EQ(g_razpGlobalData.clrBarFace, dc.At(15, 15));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(15, 2));
    // Pixel (3, 3) is 12 away from the centre in both directions, about 17 in all, and so outside
    // a circle of radius 15: the corners of the rectangle stay free.
    EXPECT_EQ(RGB(255, 255, 255), dc.At(3, 3));
    // These are the base manager's default answers and do not depend on the button drawn above.
    EXPECT_EQ((COLORREF)-1, vm->GetRibbonDefaultColor());
    EXPECT_FALSE(vm->QueryRibbonDefaultFalse());
    EXPECT_FALSE(vm->QueryRibbonCaptionFalse());
    EXPECT_EQ(2, vm->GetRibbonPanelMenuBorderSize());
}

// Glyph 29 reads as a drop-down mark (a bar over a down-pointing
// triangle), 31 as the hidden-items chevrons.
TEST(RibbonGlyphs, TheDropDownAndHiddenItemsMarksHaveTheirShapes)
{
    // The glyph images have to be loaded before their size is read or one of them is drawn.
    CRAZPMenuGlyphs::Initialize();
    const CSize size = CRAZPMenuGlyphs::Size();
    // The pixel positions below hold for glyphs of 9 x 9, so another size ends the test here.
    ASSERT_EQ(CSize(9, 9), size);
    draw_test::DibDC dc(9, 9);
    CRAZPMenuGlyphs::Draw(dc.pdc(), 29, CRect(0, 0, 9, 9), CRAZPMenuGlyphs::ImageBlack);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    // Row 1 is the bar, row 2 the gap and row 3 the triangle's base, 7 pixels wide. Losing one
    // pixel at each side per row, the triangle is 5, 3 and then 1 wide, which puts its tip at (4,
    // 6).
    for (int x = 1; x <= 7; x++) {
        EXPECT_EQ(black, dc.At(x, 1)) << x;
        EXPECT_EQ(white, dc.At(x, 2)) << x;
        EXPECT_EQ(black, dc.At(x, 3)) << x;
    }
    EXPECT_EQ(black, dc.At(4, 6));
    EXPECT_EQ(white, dc.At(3, 6));
    EXPECT_EQ(white, dc.At(5, 6));
    draw_test::DibDC dc31(9, 9);
    CRAZPMenuGlyphs::Draw(dc31.pdc(), 31, CRect(0, 0, 9, 9), CRAZPMenuGlyphs::ImageBlack);
    // Two chevrons pointing right: their tips on the middle row.
    EXPECT_EQ(black, dc31.At(4, 4));
    // The second chevron's tip is 3 pixels right of the first, with white between them. The first
    // one's arms start at (1, 1) and (1, 7) and meet at (4, 4).
    EXPECT_EQ(black, dc31.At(7, 4));
    EXPECT_EQ(white, dc31.At(5, 4));
    EXPECT_EQ(black, dc31.At(1, 1));
    EXPECT_EQ(black, dc31.At(1, 7));
}

// The remaining ribbon operations of the visual manager, by pixels.
class RibbonVMMore : public ::testing::Test
{
protected:
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    // The background of a DibDC made without a colour, so a white pixel means that nothing was
    // drawn there.
    const COLORREF white = RGB(255, 255, 255);
};

TEST_F(RibbonVMMore, LinesFramesAndFills)
{
    CRAZPRibbonButton elem(1, _T(""));
    draw_test::DibDC dc(40, 40);
    // The line is drawn along the top of the rectangle, on row 10, and its height is not used: row
    // 11 stays free. The result (COLORREF)-1 means that the text colour is not changed.
    EXPECT_EQ((COLORREF)-1, vm->DrawRibbonHorizontalLine(dc.pdc(), &elem, CRect(5, 10, 35, 20)));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(20, 10));
    EXPECT_EQ(white, dc.At(20, 11));

    draw_test::DibDC frame(40, 40);
    // The shadow frame starts at the rectangle's left edge, 10, and the highlight frame one pixel
    // outside it, at 9. A caller has to leave room for that pixel.
    vm->DrawRibbonDoubleFrame(frame.pdc(), CRect(10, 10, 30, 30));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, frame.At(10, 20));
    EXPECT_EQ(g_razpGlobalData.clrBarHighlight, frame.At(9, 20));
    EXPECT_EQ(white, frame.At(15, 20));

    draw_test::DibDC area(20, 20);
    vm->FillRibbonWindowArea(area.pdc(), CRect(0, 0, 20, 20));
    EXPECT_EQ(g_razpGlobalData.clrWindow, area.At(10, 10));

    draw_test::DibDC sep(20, 20);
    // The line takes the first two columns, 5 dark and 6 light, and the rest of the rectangle is
    // filled with the button face.
    vm->DrawRibbonSeparatorBar(sep.pdc(), CRect(5, 0, 15, 20));
    EXPECT_EQ(g_razpGlobalData.clrBtnShadow, sep.At(5, 10));
    EXPECT_EQ(g_razpGlobalData.clrBtnHighlight, sep.At(6, 10));
    EXPECT_EQ(g_razpGlobalData.clrBtnFace, sep.At(10, 10));

    draw_test::DibDC border(20, 20);
    vm->DrawRibbonPaletteBorder(border.pdc(), &elem, CRect(2, 2, 18, 18));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, border.At(2, 10));
    EXPECT_EQ(white, border.At(10, 10));
}

// The separator bar's line and a menu label's line are two-pixel frames:
// dark on the top and left edges, light on the bottom and right edges.
TEST_F(RibbonVMMore, SeparatorAndMenuLabelLinesAreTwoPixelFrames)
{
    const COLORREF dark = g_razpGlobalData.clrBtnShadow, light = g_razpGlobalData.clrBtnHighlight;
    draw_test::DibDC sep(20, 20);
    vm->DrawRibbonSeparatorBar(sep.pdc(), CRect(5, 0, 15, 20));
    // The frame covers columns 5 and 6 over the full height of 20. Its left column is dark down to
    // row 18, and row 19 already belongs to the light bottom edge, as (5, 19) shows.
    const struct { int x, y; COLORREF clr; } sepPixels[] = {
        {5, 0, dark}, {5, 18, dark}, {5, 19, light}, {6, 0, light}, {6, 19, light}, {7, 10, g_razpGlobalData.clrBtnFace}};
    for (const auto& c : sepPixels)
        EXPECT_EQ(c.clr, sep.At(c.x, c.y)) << c.x << "," << c.y;

    CRAZPRibbonPanel panel(_T("p"));
    CRAZPRibbonPanelMenuBar menuBar(&panel);
    ASSERT_NE(nullptr, menuBar.GetPanel());
    // The label is in menu mode through the panel of its parent menu bar. Both the mode and the
    // parent must be set before drawing, since a label outside a menu gets neither the background
    // nor the line.
    menuBar.GetPanel()->SetMenuMode(TRUE);
    CRAZPRibbonLabel label(_T("x"));
    label.SetParentMenu(&menuBar);
    ASSERT_TRUE(label.IsMenuMode());
    draw_test::DibDC lab(20, 20);
    vm->DrawRibbonLabel(lab.pdc(), &label, CRect(0, 0, 20, 20));
    // The line lies on the last two rows, 18 and 19, across the full width. The right column is
    // light on both rows, so the dark part of row 18 ends at x = 18.
    const struct { int x, y; COLORREF clr; } labPixels[] = {
        {0, 18, dark}, {18, 18, dark}, {19, 18, light}, {0, 19, light}, {19, 19, light}, {10, 10, g_razpGlobalData.clrBtnFace}};
    for (const auto& c : labPixels)
        EXPECT_EQ(c.clr, lab.At(c.x, c.y)) << c.x << "," << c.y;
    label.SetParentMenu(NULL);
}

TEST_F(RibbonVMMore, MenuItemsLabelsPressedFramesAndContextCaptions)
{
    CRAZPRibbonButton elem(1, _T(""));
    draw_test::DibDC hot(20, 20);
    elem.SetHighlighted(TRUE);
    vm->FillRibbonMenuItem(hot.pdc(), &elem, CRect(0, 0, 20, 20));
    EXPECT_EQ(g_razpGlobalData.clrWindow, hot.At(10, 10));
    elem.SetDisabled(TRUE);
    // The highlight is still set here, so the disabled state decides. The black background makes
    // the fill visible whatever light colour it has.
    draw_test::DibDC cold(20, 20, RGB(0, 0, 0));
    vm->FillRibbonMenuItem(cold.pdc(), &elem, CRect(0, 0, 20, 20));
    EXPECT_NE(RGB(0, 0, 0), cold.At(10, 10));
    // The same element is used for the pressed frame below, so its state is put back.
    elem.SetDisabled(FALSE);

    // A label outside a menu draws no background.
    CRAZPRibbonLabel label(_T("x"));
    draw_test::DibDC lab(20, 20);
    vm->DrawRibbonLabel(lab.pdc(), &label, CRect(0, 0, 20, 20));
    EXPECT_EQ(white, lab.At(10, 10));

    // Pressed frame only while highlighted.
    draw_test::DibDC pf(20, 20);
    elem.SetHighlighted(FALSE);
    vm->DrawRibbonPressedFrame(pf.pdc(), CRect(0, 0, 20, 20), &elem);
    EXPECT_EQ(white, pf.At(10, 18));
    elem.SetHighlighted(TRUE);
    vm->DrawRibbonPressedFrame(pf.pdc(), CRect(0, 0, 20, 20), &elem);
    // Raised in the rectangle shrunk by one: its dark edge on row 18.
    EXPECT_NE(white, pf.At(10, 18));
    EXPECT_EQ(white, pf.At(10, 19));

    // A context caption in its category's colour; none without a context.
    CRAZPRibbonCategory category(NULL, _T("c"));
    CRAZPRibbonContextCaption caption(_T("Tools"), 1, 2);
    caption.SetParentCategory(&category);
    caption.SetRect(CRect(0, 0, 20, 10));
    draw_test::DibDC cap(20, 10);
    vm->DrawRibbonContextCaption(cap.pdc(), &caption);
    // The caption was built with a context of its own, yet nothing is drawn while its category has
    // none: the category's setting counts.
    EXPECT_EQ(white, cap.At(5, 5));
    category.SetContext(1, 2);
    EXPECT_EQ(g_razpGlobalData.clrBarText, vm->DrawRibbonContextCaption(cap.pdc(), &caption));
    EXPECT_EQ(vm->GetRibbonContextColor(2), cap.At(5, 5));
}

TEST_F(RibbonVMMore, SliderZoomButtonsAndChannel)
{
    CRAZPRibbonButton slider(1, _T(""));
    draw_test::DibDC zin(30, 30);
    vm->DrawRibbonSliderZoomButton(zin.pdc(), &slider, CRect(0, 0, 30, 30), FALSE, FALSE, FALSE, FALSE);
    // Centre (15, 15): the plus has both lines, the circle is 15 pixels.
    EXPECT_EQ(g_razpGlobalData.clrBarDkShadow, zin.At(13, 15));
    EXPECT_EQ(g_razpGlobalData.clrBarDkShadow, zin.At(15, 13));
    EXPECT_EQ(g_razpGlobalData.clrBarDkShadow, zin.At(8, 15));
    EXPECT_EQ(white, zin.At(6, 15));
    draw_test::DibDC zout(30, 30);
    // The first flag after the rectangle selects the zoom-out button. Its minus keeps the
    // horizontal line and lacks the vertical one.
    vm->DrawRibbonSliderZoomButton(zout.pdc(), &slider, CRect(0, 0, 30, 30), TRUE, FALSE, FALSE, FALSE);
    EXPECT_EQ(g_razpGlobalData.clrBarDkShadow, zout.At(13, 15));
    EXPECT_NE(g_razpGlobalData.clrBarDkShadow, zout.At(15, 13));
    draw_test::DibDC ch(30, 10);
    vm->DrawRibbonSliderChannel(ch.pdc(), &slider, CRect(2, 4, 28, 6));
    // The channel reaches one pixel above the rectangle's top of 4, to row 3, and row 1 stays
    // untouched.
    EXPECT_NE(white, ch.At(10, 3));
    EXPECT_EQ(white, ch.At(10, 1));
}

TEST_F(RibbonVMMore, APanelInAMenuLeavesAGapOverTheShownPanelsCaption)
{
    // The category has neither a parent bar nor a popup, the case in which no shown panel
    // interrupts the outline's top edge.
    CRAZPRibbonCategory category(NULL, _T("c"));
    draw_test::DibDC dc(100, 60);
    // Without a popup bar: a closed outline along the top.
    vm->DrawRibbonPanelInMenu(dc.pdc(), &category, CRect(0, 0, 100, 60));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(50, 0));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(0, 30));
    EXPECT_EQ(g_razpGlobalData.clrBarFace, dc.At(50, 30));
}

// Counts the pixels of a colour in a rectangle of a DIB.
int CountColour(draw_test::DibDC& dc, const CRect& rect, COLORREF clr)
{
    // The right and bottom edges are excluded, as in CRect, so an empty rectangle gives 0. The
    // colour must match exactly; a blended pixel does not count.
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            n += dc.At(x, y) == clr;
    return n;
}

TEST_F(RibbonVMMore, APanelIsFramedTwiceAndLightenedWhileHighlighted)
{
    // A middle grey can become lighter, which would not show on white, and it differs from the
    // frame colours tested here.
    const COLORREF grey = RGB(100, 100, 100);
    HighlightablePanel panel(_T("Font"));
    for (BOOL bHighlighted : {FALSE, TRUE}) {
        SCOPED_TRACE(bHighlighted);
        panel.SetHighlightedFlag(bHighlighted);
        draw_test::DibDC dc(70, 60, grey);
        EXPECT_EQ(g_razpGlobalData.clrBarText, vm->FillRibbonPanel(dc.pdc(), &panel, CRect(10, 10, 60, 50), CRect()));
        // The highlight frame on (10, 10, 60, 50), the shadow frame one
        // pixel up and left over it.
        EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(9, 30));
        // The highlight frame covers columns 10 to 59 and the shadow frame, moved by one, 9 to 58.
        // The shadow is drawn second, so it wins where they cross, and the highlight remains
        // visible just inside the left edge and at the far right.
        EXPECT_EQ(g_razpGlobalData.clrBarHighlight, dc.At(10, 30));
        EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(58, 30));
        EXPECT_EQ(g_razpGlobalData.clrBarHighlight, dc.At(59, 30));
        EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(30, 9));
        EXPECT_EQ(g_razpGlobalData.clrBarHighlight, dc.At(30, 49));
        EXPECT_EQ(bHighlighted != FALSE, dc.At(30, 30) != grey);
        EXPECT_EQ(grey, dc.At(8, 30));
    }
}

// Checks the fill, the position of the name and the DC's text colour for an idle panel, a
// highlighted one and one with a launch button. The name's position is found by scanning for
// pixels in the exact caption text colour.
TEST_F(RibbonVMMore, APanelCaptionIsFilledInTheCaptionColoursAndItsNameCentredBeforeTheLaunchButton)
{
    HighlightablePanel panel(_T("Font"));
    draw_test::DibDC measure(10, 10);
    // Measured in a DC set up like the one drawn on, with no other font selected in either, so
    // this width also holds for the drawing below.
    const int cxName = measure.dc().GetTextExtent(CString(_T("Font"))).cx;
    struct Case {
        BOOL bHighlighted;
        BOOL bLaunch;
    } cases[] = {{FALSE, FALSE}, {TRUE, FALSE}, {FALSE, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bHighlighted << c.bLaunch);
        panel.SetHighlightedFlag(c.bHighlighted);
        // An ID of 0 means that the panel has no launch button. The rectangle is set in both
        // cases, so the name's position must depend on the ID and not on a rectangle that happens
        // to be there.
        panel.GetLaunchButton().SetID(c.bLaunch ? 55 : 0);
        panel.GetLaunchButton().SetRect(CRect(81, 1, 99, 19));
        draw_test::DibDC dc(100, 20);
        // A colour the caption does not use, set to find out below whether the drawing puts the
        // DC's text colour back.
        const COLORREF clrTextBefore = dc.dc().SetTextColor(RGB(1, 2, 3));
        vm->DrawRibbonPanelCaption(dc.pdc(), &panel, CRect(0, 0, 100, 20));
        const COLORREF clrFill = c.bHighlighted ? g_razpGlobalData.clrActiveCaption : g_razpGlobalData.clrInactiveCaption;
        const COLORREF clrText =
            c.bHighlighted ? g_razpGlobalData.clrCaptionText : g_razpGlobalData.clrInactiveCaptionText;
        EXPECT_EQ(RGB(255, 255, 255), dc.At(0, 0));
        EXPECT_EQ(clrFill, dc.At(1, 1));
        EXPECT_EQ(clrFill, dc.At(98, 18));
        // The name centred in (1 + 4, right - 4), right = the launch
        // button's left or the caption's right - 1.
        const int nRight = (c.bLaunch ? 81 : 99) - 4;
        // Without a launch button the name is centred between 5 and 95, with one between 5 and 77.
        // For a name 24 wide that gives a left edge of 38 or 29.
        const int nLeft = (5 + nRight - cxName) / 2;
        // The scan goes column by column, so nFirst is the left-most text pixel and nLast the
        // right-most. If no pixel matches, nFirst stays -1 and the check of the left edge fails.
        int nFirst = -1, nLast = -1;
        for (int x = 0; x < 100; x++)
            for (int y = 0; y < 20; y++)
                if (dc.At(x, y) == clrText) {
                    nLast = x;
                    if (nFirst < 0)
                        nFirst = x;
                }
        // The first inked pixel of a letter need not lie exactly on the left edge of its text
        // cell, so a few pixels of tolerance are left.
        EXPECT_GE(nFirst, nLeft - 1);
        EXPECT_LE(nFirst, nLeft + 3);
        EXPECT_LE(nLast, nLeft + cxName);
        EXPECT_EQ(RGB(1, 2, 3), dc.dc().GetTextColor());
        dc.dc().SetTextColor(clrTextBefore);
    }
}

TEST_F(RibbonVMMore, TheLaunchGlyphIsGreyWhenDisabledBlackWhenHotAndWhiteOnABrightCaptionText)
{
    CRAZPRibbonPanel panel(_T("Font"));
    CRAZPRibbonButton& launch = panel.GetLaunchButton();
    launch.SetRect(CRect(2, 2, 20, 20));
    const COLORREF clrCaptionText = g_razpGlobalData.clrInactiveCaptionText;
    // The idle glyph depends on the system's caption text colour: white if all three channels are
    // above 192, otherwise black. The expected value is worked out here so that the test holds
    // under any colour scheme.
    const bool bBright =
        GetRValue(clrCaptionText) > 192 && GetGValue(clrCaptionText) > 192 && GetBValue(clrCaptionText) > 192;
    struct Case {
        const char* name;
        BOOL bDisabled, bHighlighted;
        COLORREF clrGlyph;
    } cases[] = {
        {"hot", FALSE, TRUE, RGB(0, 0, 0)},
        {"disabled", TRUE, FALSE, RGB(128, 128, 128)},
        {"idle", FALSE, FALSE, bBright ? RGB(255, 255, 255) : RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        launch.SetDisabled(c.bDisabled);
        launch.SetHighlighted(c.bHighlighted);
        // A white glyph would not show on the white default, so that case is drawn on dark grey.
        draw_test::DibDC dc(22, 22, c.clrGlyph == RGB(255, 255, 255) ? RGB(60, 60, 60) : RGB(255, 255, 255));
        vm->DrawRibbonLaunchButton(dc.pdc(), &launch, &panel);
        // The counted area is one pixel inside the button, which leaves its border out of the
        // count.
        EXPECT_GT(CountColour(dc, CRect(3, 3, 19, 19), c.clrGlyph), 2) << c.name;
        if (c.bDisabled) {
            EXPECT_EQ(0, CountColour(dc, CRect(3, 3, 19, 19), RGB(0, 0, 0))) << c.name;
        }
    }
}

// Tests the drawing of a collapsed panel for a short name, a name that breaks into two lines, and
// a button in the quick access bar. The arrow is found by counting black pixels in the area where
// each case should have it and in an area that must stay free.
TEST_F(RibbonVMMore, ACollapsedPanelsButtonPutsItsArrowBelowAOneLineLabelOrBesideASecondLine)
{
    CRAZPRibbonCategory category(NULL, _T("c"));
    category.LoadImages(1, IDB_RIBBON_SMALL, CSize(16, 16));
    const COLORREF black = RGB(0, 0, 0);
    const CSize glyph = CRAZPMenuGlyphs::Size();
    struct Case {
        LPCTSTR pszName;
        BOOL bQuickAccess;
        bool bOneLine;
    } cases[] = {{_T("Font"), FALSE, true}, {_T("Paragraph Settings"), FALSE, false}, {_T("Font"), TRUE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (const char*)CString(c.pszName) << c.bQuickAccess);
        CRAZPRibbonPanel panel(c.pszName);
        CRAZPRibbonDefaultPanelButton& btn = panel.GetDefaultButton();
        // The button takes its image from the category, so the parent has to be set for image
        // index 0 to mean anything.
        btn.SetParentCategory(&category);
        btn.SetImageIndex(0, FALSE);
        if (c.bQuickAccess)
            btn.SetQuickAccessHost(NULL);
        draw_test::DibDC dc(80, 90);
        CFont* pOld = dc.dc().SelectObject(&g_razpGlobalData.fontRegular);
        // Fills the text sizes that the checks below and the drawing use. It must run after the
        // font is selected, because it measures with the DC's font.
        btn.OnCalcTextSize(dc.pdc());
        const CRect rect(0, 0, 50, 80);
        btn.SetRect(rect);
        vm->DrawRibbonDefaultPanelButton(dc.pdc(), &btn);
        // Half of the button's height of 80: the image lies above this row and the label starts at
        // it.
        const int nMiddle = 40;
        // The text beside an image takes one line, so the text below the image has the same height
        // exactly when it was not broken. This makes sure that the sample names really give the
        // intended number of lines.
        ASSERT_EQ(c.bOneLine, btn.GetTextBottomSize().cy == btn.GetTextRightSize().cy);
        if (c.bQuickAccess) {
            // The image in the top small-icon rows, the arrow on the bottom.
            EXPECT_EQ(0, CountColour(dc, CRect(0, g_razpGlobalData.cySmallIcon, 50, 70), black));
            EXPECT_GT(CountColour(dc, CRect(0, 70, 50, 80), black), 2);
        } else if (btn.GetTextBottomSize().cy == btn.GetTextRightSize().cy) {
            // One line: the arrow centred below it, nothing at the right of
            // the label's line.
            const int nLine = btn.GetTextRightSize().cy;
            // The button is 50 wide with its centre at 25, so a centred arrow lies within columns
            // 20 to 29.
            EXPECT_GT(CountColour(dc, CRect(20, nMiddle + nLine, 30, 80), black), 2);
            EXPECT_EQ(0, CountColour(dc, CRect(0, 0, 50, nMiddle), black));
        } else {
            // Two lines: a glyph box at the right end of the second line.
            const int nLine = btn.GetTextRightSize().cy;
            // With a glyph 9 wide the box starts at 50 - 9 - 1 = 40; the extra pixel allows for
            // rounding.
            EXPECT_GT(CountColour(dc, CRect(50 - glyph.cx - 1, nMiddle + nLine, 50, nMiddle + nLine + glyph.cy + 1), black), 2);
        }
        dc.dc().SelectObject(pOld);
    }
}

TEST_F(RibbonVMMore, ADefaultButtonFrameIsASquareAtTheRightEnd)
{
    CRAZPRibbonPanel panel(_T("Font"));
    draw_test::DibDC dc(120, 40);
    // The square's side is the rectangle's height, 20, so it starts at 110 - 20 = 90. Shrunk by
    // one it covers 91 to 108, and column 89 as well as the long part to its left stay untouched.
    vm->DrawRibbonDefaultPanelButtonFrame(dc.pdc(), &panel.GetDefaultButton(), CRect(10, 10, 110, 30), FALSE, FALSE);
    // Square (90, 10, 110, 30) shrunk by one: framed in shadow, filled.
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(91, 20));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(108, 20));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(100, 11));
    EXPECT_EQ(g_razpGlobalData.clrBarFace, dc.At(93, 13));
    EXPECT_GT(CountColour(dc, CRect(92, 12, 108, 28), RGB(0, 0, 0)), 2);
    EXPECT_EQ(RGB(255, 255, 255), dc.At(50, 20));
    EXPECT_EQ(RGB(255, 255, 255), dc.At(89, 20));
}

TEST_F(RibbonVMMore, APaletteIconIsFilledWhenCheckedAndFramedAndAPanelMenuBarFilled)
{
    CRAZPRibbonButton icon(1, _T(""));
    icon.SetRect(CRect(2, 2, 30, 30));
    icon.SetChecked(TRUE);
    draw_test::DibDC dc(32, 32);
    vm->DrawRibbonPaletteIcon(dc.pdc(), &icon);
    LOGBRUSH lb = {};
    g_razpGlobalData.brLight.GetLogBrush(&lb);
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(2, 15));
    EXPECT_NE(RGB(255, 255, 255), dc.At(15, 15));
    icon.SetChecked(FALSE);
    draw_test::DibDC idle(32, 32);
    vm->DrawRibbonPaletteIcon(idle.pdc(), &icon);
    // An icon that is neither checked nor highlighted gets no frame at all.
    EXPECT_EQ(0, CountColour(idle, CRect(0, 0, 32, 32), g_razpGlobalData.clrBarShadow));

    draw_test::DibDC bar(20, 20);
    // The fill is limited to the given rectangle, here the upper 10 rows, and works without a menu
    // bar object.
    vm->FillRibbonPanelMenuBar(bar.pdc(), NULL, CRect(0, 0, 20, 10));
    EXPECT_EQ(g_razpGlobalData.clrBarFace, bar.At(10, 5));
    EXPECT_EQ(RGB(255, 255, 255), bar.At(10, 15));
}

// A combo box: its edit area white while in use, lightened otherwise, one
// shadow frame around it and never a button border.
TEST_F(RibbonVMMore, AComboBoxFillsItsEditAreaFramesItselfAndHasNoBorder)
{
    const COLORREF grey = RGB(100, 100, 100);
    CRAZPRibbonComboBox combo(ID_RB_FONT_SIZE, FALSE, 60);
    combo.SetRect(CRect(2, 2, 82, 24));
    {
        draw_test::DibDC dc(90, 30, grey);
        // Divides the combo box into its edit area and the drop-down button. It has to run after
        // SetRect and before GetCommandRect is read.
        combo.OnAfterChangeRect(dc.pdc());
    }
    const CRect rectEdit = combo.GetCommandRect();
    ASSERT_FALSE(rectEdit.IsRectEmpty());
    // The edit area must end before the combo box's right edge, or there would be no room for the
    // drop-down button.
    ASSERT_LT(rectEdit.right, 82);
    // A point well inside the edit area, away from the frame and the button.
    const CPoint ptEdit(rectEdit.left + 5, rectEdit.CenterPoint().y);
    struct Case {
        const char* name;
        BOOL bHighlighted, bDroppedDown;
        bool bWhite;
    } cases[] = {{"idle", FALSE, FALSE, false}, {"highlighted", TRUE, FALSE, true}, {"dropped down", FALSE, TRUE, true}};
    for (const Case& c : cases) {
        combo.SetHighlighted(c.bHighlighted);
        combo.SetDroppedDownFlag(c.bDroppedDown);
        draw_test::DibDC dc(90, 30, grey);
        // The result (COLORREF)-1 means that the text colour is not changed.
        EXPECT_EQ((COLORREF)-1, vm->FillRibbonButton(dc.pdc(), &combo)) << c.name;
        const COLORREF clrEdit = dc.At(ptEdit.x, ptEdit.y);
        if (c.bWhite) {
            EXPECT_EQ(g_razpGlobalData.clrWindow, clrEdit) << c.name;
        } else {
            EXPECT_NE(g_razpGlobalData.clrWindow, clrEdit) << c.name;
            EXPECT_GT(GetRValue(clrEdit), 100) << c.name << ": lightened";
        }
        // The combo box covers columns 2 to 81 and rows 2 to 23, since CRect excludes 82 and 24.
        // One point on each side is read, then the pixels just outside on the left and below.
        EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(2, 13)) << c.name;
        EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(81, 13)) << c.name;
        EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(40, 2)) << c.name;
        EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.At(40, 23)) << c.name;
        EXPECT_EQ(grey, dc.At(1, 13)) << c.name;
        EXPECT_EQ(grey, dc.At(40, 24)) << c.name;
    }
    combo.SetDroppedDownFlag(FALSE);
    combo.SetHighlighted(TRUE);
    // Highlighted as well as pressed: a plain button gets a border in this state, so the empty
    // result is due to the button being a combo box.
    combo.SetPressed(TRUE);
    draw_test::DibDC border(90, 30, grey);
    vm->DrawRibbonButtonBorder(border.pdc(), &combo);
    // ASSERT leaves the test at the first wrong pixel; with EXPECT one fault could report up to 90
    // * 30 = 2700 failures.
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 90; x++)
            ASSERT_EQ(grey, border.At(x, y)) << x << "," << y;
}

// A palette panel laid out outside a popup has no scroll bar: the layout
// skips it and still places the icons.
TEST(RibbonPalette, APaletteLaidOutWithoutAScrollBarPlacesItsIcons)
{
    // Declared before the panel so that it is destroyed after it: the panel and its icons keep
    // pointing to the gallery, which supplies the size of the cells.
    CRAZPRibbonIconGallery gallery(ID_RB_STYLES, _T("Styles"), IDB_RIBBON_GALLERY, 24, 4, 2);
    CRAZPRibbonPanel panel;
    panel.SetPaletteButton(&gallery);
    for (int i = 0; i < 6; i++) {
        CRAZPRibbonPaletteIcon* pIcon = new CRAZPRibbonPaletteIcon(&gallery, i);
        panel.Add(pIcon);
    }
    ASSERT_EQ(nullptr, panel.GetPaletteScrollBar());
    draw_test::DibDC dc(10, 10);
    // The width of 128 holds 128 / 32 = 4 cells, and the height of 300 is far more than the two
    // rows need.
    panel.LayoutAsPalette(dc.pdc(), CRect(0, 0, 128, 300));
    // Rows of four cells of 32: the fifth icon starts the second row.
    EXPECT_EQ(CRect(0, 0, 32, 32), panel.GetAt(0)->GetRect());
    EXPECT_EQ(CRect(96, 0, 128, 32), panel.GetAt(3)->GetRect());
    EXPECT_EQ(CRect(0, 32, 32, 64), panel.GetAt(4)->GetRect());
    // Without a scroll bar the panel ends at its last row, 2 * 32 = 64, and not at the bottom of
    // the rectangle passed in.
    EXPECT_EQ(64, panel.GetRect().bottom);
}

// Palette rows in a popup's scroll bar: a label starts a new row as a group
// caption; icons wrap in rows of cells; the scroll bar's range holds the
// pixel rows down to the last icon's bottom and is enabled when that lies
// below the rectangle; laid out again in a rectangle as high as its rows (or
// higher), nothing is left to scroll and the bar is disabled.
TEST(RibbonPalette, LabelsStartRowsIconsWrapAndTheScrollRangeEndsAtTheLastIcon)
{
    CRAZPRibbonIconGallery gallery(ID_RB_STYLES, _T("Styles"), IDB_RIBBON_GALLERY, 24, 3, 2);
    CRAZPRibbonPanel panel;
    panel.SetPaletteButton(&gallery);
    std::vector<CRAZPBaseRibbonElement*> e;
    // Adds to the panel and remembers the pointer, so that e[i] is the i-th element: e[0] and e[5]
    // are the labels, e[1] to e[4] the first group's icons and e[6] and e[7] the second group's.
    auto add = [&](CRAZPBaseRibbonElement* p) {
        panel.Add(p);
        e.push_back(p);
    };
    add(new CRAZPRibbonLabel(_T("Warm")));
    for (int i = 0; i < 4; i++)
        add(new CRAZPRibbonPaletteIcon(&gallery, i));
    add(new CRAZPRibbonLabel(_T("Dark")));
    for (int i = 4; i < 6; i++)
        add(new CRAZPRibbonPaletteIcon(&gallery, i));

    // A scroll bar needs a real parent window. This one is created without WS_VISIBLE and never
    // shown.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T("palette"), WS_POPUP, CRect(0, 0, 200, 200), NULL, 0));
    CScrollBar scroll;
    ASSERT_TRUE(scroll.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 10, 10), &host, 1));
    panel.SetPaletteScrollBar(&scroll);
    draw_test::DibDC dc(10, 10);
    CFont* pOld = dc.dc().SelectObject(&g_razpGlobalData.fontRegular);
    // The label's size depends on this measurement, so it comes before GetSize. The height h
    // varies with the system font, which is why the positions below are written in terms of h.
    e[0]->OnCalcTextSize(dc.pdc());
    const int h = e[0]->GetSize(dc.pdc()).cy;
    // The width holds three cells of 32, so the fourth icon of the first group wraps. The height
    // of 60 is less than the content, so the scroll bar is needed.
    panel.LayoutAsPalette(dc.pdc(), CRect(0, 0, 96, 60));
    // The font goes back before the first ASSERT that follows, so a test that ends early does not
    // leave it selected.
    dc.dc().SelectObject(pOld);

    EXPECT_EQ(CRect(0, 0, 96, h), e[0]->GetRect());
    // Icons start one pixel below their label. With h = 16 the first row covers 17 to 49 and the
    // wrapped fourth icon 49 to 81.
    EXPECT_EQ(CRect(0, h + 1, 32, h + 33), e[1]->GetRect());
    EXPECT_EQ(CRect(64, h + 1, 96, h + 33), e[3]->GetRect());
    EXPECT_EQ(CRect(0, h + 33, 32, h + 65), e[4]->GetRect());
    // The label starts a new row although two cells are free beside the fourth icon, one pixel
    // below that icon's bottom: h + 65 + 1. With h = 16 it covers 82 to 98, and the last two icons
    // 99 to 131.
    EXPECT_EQ(CRect(0, h + 66, 96, 2 * h + 66), e[5]->GetRect());
    EXPECT_EQ(CRect(0, 2 * h + 67, 32, 2 * h + 99), e[6]->GetRect());
    EXPECT_EQ(CRect(32, 2 * h + 67, 64, 2 * h + 99), e[7]->GetRect());
    // With a scroll bar the panel keeps the height of the rectangle it was given, unlike the
    // layout without one, which ends at the last row.
    EXPECT_EQ(60, panel.GetRect().bottom);
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(scroll.GetScrollInfo(&si));
    EXPECT_EQ(0, si.nMin);
    // The range includes its last value. The content is 2 * h + 99 rows high, numbered from 0, so
    // the maximum is one less; with h = 16 that is 131 rows and a maximum of 130.
    EXPECT_EQ(2 * h + 98, si.nMax);
    EXPECT_EQ(60u, si.nPage);
    EXPECT_EQ(0, si.nPos);
    EXPECT_TRUE(scroll.IsWindowEnabled());

    // The limit is tested to the pixel: a rectangle one row shorter than the content still
    // scrolls, one of the same height does not, and extra space changes nothing.
    const struct {
        int cyRect;
        bool bScrolls;
    } fits[] = {{2 * h + 98, true}, {2 * h + 99, false}, {2 * h + 140, false}};
    for (const auto& c : fits) {
        SCOPED_TRACE(c.cyRect);
        pOld = dc.dc().SelectObject(&g_razpGlobalData.fontRegular);
        panel.LayoutAsPalette(dc.pdc(), CRect(0, 0, 96, c.cyRect));
        dc.dc().SelectObject(pOld);
        ASSERT_TRUE(scroll.GetScrollInfo(&si));
        // The same rule as Windows uses: there is something to scroll when the range's length is
        // greater than the page. The cast avoids comparing a signed number with the unsigned
        // nPage.
        EXPECT_EQ(c.bScrolls, si.nMax - si.nMin + 1 > (int)si.nPage);
        EXPECT_EQ(c.bScrolls, scroll.IsWindowEnabled() != FALSE);
    }
    // The panel lets go of the scroll bar before its window is destroyed, so it keeps no pointer
    // to a dead window. The child window then goes before its parent.
    panel.SetPaletteScrollBar(NULL);
    scroll.DestroyWindow();
    host.DestroyWindow();
}

}  // namespace
