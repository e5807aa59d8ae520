// Button sizes and panel layouts as tables of rectangles worked out by hand.
#include "ribbon_test_common.h"

#include <type_traits>

namespace ORVISK_TEST_FILE {

using namespace ribbon_test;

// Checks where ribbon panels and buttons place things by comparing their rectangles and sizes with
// numbers worked out by hand. The panel tests fill a panel with elements of fixed regular and
// compact sizes, lay it out in a memory DC and read back the element, caption and panel
// rectangles. The button tests hang buttons on a category with 32 and 16 pixel images, measure the
// label first and then ask for a size. Text heights depend on the font in the DC, so expected
// values are built from measured extents, not fixed numbers.
struct Sizes {
    CSize regular, compact;
};

// Caption size of a panel name in the DC: text extent + (2 x 2, 2).
CSize CaptionOf(CDC* pDC, LPCTSTR name)
{
    CSize s = pDC->GetTextExtent(name, (int)_tcslen(name));
    return CSize(s.cx + 4, s.cy + 2);
}

class PanelLayout : public ::testing::Test
{
protected:
    CRAZPRibbonPanel panel{_T("P")};
    // Has the toolkit's regular font selected, so the extents measured by the tests and the
    // panel's own layout use the same font.
    FontDC dc;
    // In the order of adding, so R(i) is the rectangle of the i-th element given to AddElements,
    // wherever the layout puts it.
    std::vector<CTestElement*> elems;

    void AddElements(std::initializer_list<Sizes> sizes)
    {
        for (const Sizes& s : sizes) {
            CTestElement* p = new CTestElement(s.regular, s.compact);
            elems.push_back(p);
            panel.Add(p);
        }
    }
    // Holds for the default margins and no launch button; the launch button test works out its own
    // caption height.
    int CapH() { return CaptionOf(dc.pdc(), _T("P")).cy; }
    // The label has to be measured before the size is asked for, because the regular width builds
    // on it.
    int DefW()
    {
        panel.GetDefaultButton().OnCalcTextSize(dc.pdc());
        return panel.GetDefaultButton().GetRegularSize(dc.pdc()).cx;
    }
    CRect R(int i) { return elems[i]->GetRect(); }
};

TEST_F(PanelLayout, CollapsesAtMarginPlusDefaultWidthAndNotOnePixelWider)
{
    AddElements({{{20, 20}, {20, 20}}});
    const int defW = DefW();
    const int h = CapH() + 60;
    // The 2 is the margin: at exactly margin + default width the panel still collapses, and the
    // default button then takes the full height from the left edge.
    panel.LayoutElements(dc.pdc(), CRect(0, 0, 2 + defW, h));
    EXPECT_TRUE(panel.IsCollapsed());
    EXPECT_EQ(CRect(0, 0, defW, h), panel.GetDefaultButton().GetRect());
    EXPECT_TRUE(R(0).IsRectEmpty());
    EXPECT_TRUE(panel.GetCaptionRect().IsRectEmpty());

    // The same panel is laid out again, so this also checks that a collapse is undone: the
    // elements get rectangles back and the default button loses its own.
    panel.LayoutElements(dc.pdc(), CRect(0, 0, 2 + defW + 1, h));
    EXPECT_FALSE(panel.IsCollapsed());
    EXPECT_FALSE(R(0).IsRectEmpty());
    EXPECT_TRUE(panel.GetDefaultButton().GetRect().IsRectEmpty());
}

TEST_F(PanelLayout, ALoneStretchableElementTakesTheAvailableHeight)
{
    AddElements({{{30, 20}, {30, 20}}});
    // The flag is what CanBeStretched answers. Without it the element would keep its own height of
    // 20 instead of growing to 48.
    elems[0]->m_bStretch = TRUE;
    const int capH = CapH();
    panel.LayoutElements(dc.pdc(), CRect(0, 0, 200, capH + 52));
    // panel height - 2 x margin - caption height
    EXPECT_EQ(CRect(2, 2, 32, 2 + 48), R(0));
}

TEST_F(PanelLayout, ColumnLayoutCompactsTheNearestEarlierElementFirst)
{
    const int capH = CapH();
    const int h = capH + 52;  // 50 pixels for elements: one 30-pixel element per column
    struct Case {
        int nAvailW;
        // The 9 is half of what a 30-pixel element leaves free between the margins: 52 - 2 x 2 =
        // 48, and (48 - 30) / 2 = 9.
        std::vector<CRect> expected;  // before centring each column moves by 9
        bool bCollapsed;
    };
    // A and B shrink from 40 to 20; C has no smaller form.
    const Case cases[] = {
        {150, {{2, 2, 42, 32}, {42, 2, 82, 32}, {82, 2, 132, 32}}, false},
        {110, {{2, 2, 42, 32}, {42, 2, 62, 32}, {62, 2, 112, 32}}, false},  // B compacted, not A
        {100, {}, true},  // only compacting A could make room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nAvailW);
        panel.RemoveAll();
        // Emptied together with the panel, otherwise R(i) would go on reading the elements of the
        // previous case.
        elems.clear();
        AddElements({{{40, 30}, {20, 30}}, {{40, 30}, {20, 30}}, {{50, 30}, {50, 30}}});
        // The 2 added is the left margin, so nAvailW is the width left for the columns themselves.
        panel.LayoutElements(dc.pdc(), CRect(0, 0, c.nAvailW + 2, h));
        EXPECT_EQ(c.bCollapsed, panel.IsCollapsed() != FALSE);
        for (size_t i = 0; i < c.expected.size(); i++) {
            CRect r = c.expected[i];
            r.OffsetRect(0, 9);
            EXPECT_EQ(r, R((int)i)) << i;
        }
        if (!c.bCollapsed) {
            // The expected list is empty for the collapsed case, so back() may be called only
            // inside this branch.
            const int nRight = c.expected.back().right;
            // left + 2 x margin + content width (the content's right edge)
            EXPECT_EQ(nRight + 4, panel.GetRect().right);
            EXPECT_EQ(CRect(0, h - capH - 1, nRight + 4, h), panel.GetCaptionRect());
        }
    }
}

TEST_F(PanelLayout, TheLastColumnMergesIntoAnUncompactedSingleColumnBeforeIt)
{
    const int capH = CapH();
    const int h = capH + 52;
    // A 40x30 (compact 20x30), B 40x30 (compact 40x20), C 40x25 (compact 20x25); 100 pixels available.
    AddElements({{{40, 30}, {20, 30}}, {{40, 30}, {40, 20}}, {{40, 25}, {20, 25}}});
    panel.LayoutElements(dc.pdc(), CRect(0, 0, 102, h));
    // A stands alone in its column and is centred by 9, while the merged column starts at the top
    // margin.
    EXPECT_EQ(CRect(2, 11, 42, 41), R(0));
    // B becomes compact at the panel's top; C follows it in B's column.
    EXPECT_EQ(CRect(42, 2, 82, 22), R(1));
    EXPECT_EQ(CRect(42, 22, 62, 47), R(2));
    EXPECT_TRUE(elems[1]->IsCompactMode());
    EXPECT_EQ(86, panel.GetRect().right);
}

TEST_F(PanelLayout, RowLayoutStartsRowsWithTheWidestAndSpreadsRows)
{
    panel.SetAlignByColumn(FALSE);
    const int capH = CapH();
    AddElements({{{30, 20}, {30, 20}}, {{50, 20}, {50, 20}}, {{40, 20}, {40, 20}}});
    // One row would need 30 + 50 + 40 = 120. Two rows of 20 leave 58 - 40 = 18 free pixels, split
    // as 7 above, 4 between and 7 below, so row 1 starts at 2 + 7 + 20 + 4 = 33.
    panel.LayoutElements(dc.pdc(), CRect(0, 0, 87, capH + 62));
    // Row 0: B (widest) then A; row 1: C, moved by 1 x gap 4; all centred by 7.
    EXPECT_EQ(CRect(2, 9, 52, 29), R(1));
    EXPECT_EQ(CRect(52, 9, 82, 29), R(0));
    EXPECT_EQ(CRect(2, 33, 42, 53), R(2));
    EXPECT_EQ(86, panel.GetRect().right);
}

TEST_F(PanelLayout, CollectWidthsGoesFromWidestToTheDefaultWidth)
{
    AddElements({{{40, 30}, {20, 30}}, {{40, 30}, {20, 30}}, {{40, 30}, {20, 30}}});
    const int capH = CapH();
    panel.CollectWidths(dc.pdc(), capH + 52);
    const CArray<int, int>& w = panel.GetWidths();
    ASSERT_EQ(4, (int)w.GetSize());
    // Each width is the content plus the margin of 2: 120 with all regular, 100 with one compact,
    // 80 with two. All three compact would give 62, but the list goes straight to the collapsed
    // width.
    EXPECT_EQ(122, w[0]);
    EXPECT_EQ(102, w[1]);
    EXPECT_EQ(82, w[2]);
    EXPECT_EQ(DefW(), w[3]);
}

TEST_F(PanelLayout, RowWidthsKeepNoOneRowWidthOnceTwoRowsFit)
{
    panel.SetAlignByColumn(FALSE);
    AddElements({{{60, 20}, {60, 20}}, {{60, 20}, {60, 20}}, {{60, 20}, {60, 20}}, {{60, 20}, {60, 20}}});
    panel.CollectWidths(dc.pdc(), CapH() + 62);
    const CArray<int, int>& w = panel.GetWidths();
    // The checks below read the first and the last entry, so a shorter list has to stop the test
    // here.
    ASSERT_GE(w.GetSize(), 2);
    EXPECT_EQ(DefW(), w[w.GetSize() - 1]);
    // Two rows of two: 120 + margin; three rows would need a third line of 20 in 60 pixels.
    EXPECT_EQ(122, w[0]);
    // Leaves out the last entry, the default width checked above. The limit 242 is four elements
    // of 60 in one row plus the margin.
    for (INT_PTR i = 0; i + 1 < w.GetSize(); i++)
        EXPECT_LT(w[i], 242) << "a one-row width survived";
}

TEST_F(PanelLayout, LaunchButtonIsTheSquareAtTheBottomRightForCaptionHeight20)
{
    // A font whose text is 17 pixels high and a vertical margin of 3: caption height 20.
    CFont font;
    CFont* pOld = NULL;
    for (int n = 0; n < 60; n++) {
        // Tries heights 10 to 39 as cell heights, then -10 to -39, which the font mapper takes as
        // character heights, until one gives text 17 pixels high.
        const int lf = n < 30 ? 10 + n : -(n - 20);
        if (font.GetSafeHandle() != NULL) {
            // A font must not be deleted while it is selected into a DC, so the regular font goes
            // back in first. This also keeps pOld pointing at the regular font in each round.
            dc.dc().SelectObject(&g_razpGlobalData.fontRegular);
            font.DeleteObject();
        }
        font.CreateFont(lf, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, _T("Arial"));
        pOld = dc.dc().SelectObject(&font);
        if (dc.dc().GetTextExtent(_T("P"), 1).cy == 17)
            break;

    }
    panel.GetLaunchButton().SetID(555);
    AddElements({{{30, 20}, {30, 20}}});
    const CSize cap = dc.dc().GetTextExtent(_T("P"), 1);
    ASSERT_EQ(17, cap.cy);
    panel.SetMargins(panel.GetXMargin(), 3);
    panel.LayoutElements(dc.pdc(), CRect(10, 0, 200, 80));
    const CRect rp = panel.GetRect();
    // The side is the caption height less one, 20 - 1 = 19, and the square stays one pixel inside
    // the panel's right and bottom edges.
    EXPECT_EQ(CRect(rp.right - 1 - 19, rp.bottom - 1 - 19, rp.right - 1, rp.bottom - 1),
              panel.GetLaunchButton().GetRect());
    // The caption makes room for the launch square: width + margin + height.
    EXPECT_EQ(CSize(cap.cx + 4 + 2 + 20, 20), panel.GetCaptionSize(dc.pdc()));
    // The DC belongs to the fixture and outlives the local font, so the font must be out of it
    // before the function returns.
    dc.dc().SelectObject(pOld);
}

TEST_F(PanelLayout, EmptyPanelKeepsAnEmptyCaption)
{
    panel.LayoutElements(dc.pdc(), CRect(0, 0, 150, 80));
    EXPECT_TRUE(panel.GetCaptionRect().IsRectEmpty());
    // With no elements to fit around, the panel keeps the whole rectangle it was given.
    EXPECT_EQ(CRect(0, 0, 150, 80), panel.GetRect());
    EXPECT_FALSE(panel.OnKey(VK_DOWN));
    EXPECT_FALSE(panel.OnKey(VK_RETURN));
}

// The category's image size: TRUE asks for the large list, FALSE for the
// small one; an empty list answers (0, 0). Its lists are toolbar images.
TEST(RibbonCategoryImages, ImageSizeOfTheLargeListForTrueAndOfTheSmallListForFalse)
{
    CRAZPRibbonCategory category;
    static_assert(std::is_same<decltype(category.GetImages(TRUE)), CRAZPToolBarImages&>::value,
                  "the category's image lists are toolbar images");
    EXPECT_EQ(CSize(0, 0), category.GetImageSize(TRUE));
    FillImages(category.GetImages(TRUE), CSize(32, 32), 2, RGB(0, 0, 255));
    EXPECT_EQ(CSize(32, 32), category.GetImageSize(TRUE));
    EXPECT_EQ(CSize(0, 0), category.GetImageSize(FALSE));
    FillImages(category.GetImages(FALSE), CSize(16, 16), 3, RGB(255, 0, 0));
    // Asked again after filling the small list, to show that the two lists keep separate sizes.
    EXPECT_EQ(CSize(32, 32), category.GetImageSize(TRUE));
    EXPECT_EQ(CSize(16, 16), category.GetImageSize(FALSE));
    EXPECT_EQ(2, category.GetImageCount(TRUE));
    EXPECT_EQ(3, category.GetImageCount(FALSE));
}

TEST_F(PanelLayout, MenuLayoutWidensItemsAndIndentsSeparators)
{
    // The panel sits in a category here because the separator's indent equals the width of the
    // category's large images.
    CRAZPRibbonCategory category;
    FillImages(category.GetImages(TRUE), CSize(32, 32), 1, RGB(0, 0, 255));
    category.AddPanel(new CRAZPRibbonPanel(_T("M")));
    CRAZPRibbonPanel* pMenu = category.GetPanel(0);
    CTestElement* a = new CTestElement(CSize(50, 20), CSize(50, 20));
    CTestElement* b = new CTestElement(CSize(80, 22), CSize(80, 22));
    pMenu->Add(a);
    pMenu->AddSeparator();
    pMenu->Add(b);
    // The rectangle is empty and gives only the top left corner; the layout finds the size itself.
    // The width comes from the widest item (80, so 5 to 85), and the heights add up to 20 + 4 for
    // the separator + 22 = 46, so 7 to 53.
    pMenu->LayoutAsMenu(dc.pdc(), CRect(5, 7, 5, 7));
    EXPECT_EQ(CRect(5, 7, 85, 27), a->GetRect());
    EXPECT_EQ(CRect(5 + 32, 27, 85, 31), pMenu->GetAt(1)->GetRect());
    EXPECT_EQ(CRect(5, 31, 85, 53), b->GetRect());
    EXPECT_EQ(CRect(5, 7, 85, 53), pMenu->GetRect());
    EXPECT_TRUE(a->IsTextOnRight());
}

TEST_F(PanelLayout, HitTestWithAndWithoutTheCaption)
{
    AddElements({{{30, 20}, {30, 20}}});
    panel.LayoutElements(dc.pdc(), CRect(0, 0, 200, CapH() + 52));
    const CPoint ptCaption = panel.GetCaptionRect().CenterPoint();
    // The caption stands for the whole panel, so a hit there answers the default button even
    // though the panel is not collapsed.
    EXPECT_EQ(&panel.GetDefaultButton(), panel.HitTest(ptCaption, TRUE));
    EXPECT_EQ(nullptr, panel.HitTest(ptCaption, FALSE));
    EXPECT_EQ(elems[0], panel.HitTest(R(0).CenterPoint(), FALSE));
}

TEST_F(PanelLayout, CopyOfAPanelWithALaunchButton)
{
    panel.GetLaunchButton().SetID(777);
    AddElements({{{30, 20}, {20, 20}}});
    elems[0]->SetID(12);
    panel.AddWidth(50);
    CRAZPRibbonPanel copy;
    copy.CopyFrom(panel);
    // The copied launch button and elements point back to those they were copied from, which lets
    // a copy be traced to its source.
    EXPECT_EQ(&panel.GetLaunchButton(), copy.GetLaunchButton().GetOriginal());
    EXPECT_EQ(777u, copy.GetLaunchButton().GetID());
    ASSERT_EQ(1, copy.GetCount());
    EXPECT_EQ(elems[0], copy.GetAt(0)->GetOriginal());
    // The copy has to be of the element's own class, not the base class, or its overridden sizes
    // would be lost.
    EXPECT_TRUE(copy.GetAt(0)->IsKindOf(RUNTIME_CLASS(CTestElement)));
    EXPECT_EQ(1, (int)copy.GetWidths().GetSize());
    EXPECT_TRUE(copy.GetDefaultButton().GetRect().IsRectEmpty());
    // The default button's ID is not taken over from the source panel.
    EXPECT_NE(panel.GetDefaultButton().GetID(), copy.GetDefaultButton().GetID());
}

// ---------------------------------------------------------------------------
// Button sizes

class ButtonSizes : public ::testing::Test
{
protected:
    CRAZPRibbonCategory category;
    FontDC dc;
    void SetUp() override
    {
        // Two images in each list make 0 and 1 the valid indexes for the buttons below.
        FillImages(category.GetImages(TRUE), CSize(32, 32), 2, RGB(0, 0, 255));
        FillImages(category.GetImages(FALSE), CSize(16, 16), 2, RGB(255, 0, 0));
    }
};

TEST_F(ButtonSizes, LargeButtonKeepsRoomForTwoLabelLines)
{
    // The last two arguments are the small and the large image index, and -1 means none, so this
    // button has only a large image.
    CRAZPRibbonButton button(100, _T("Paste"), -1, 0);
    button.SetParentCategory(&category);
    button.OnCalcTextSize(dc.pdc());
    const CSize t = dc.dc().GetTextExtent(_T("Paste"), 5);
    EXPECT_EQ(t, button.GetTextBottomSize());
    // (max(32, label) + 2 x 5, 32 + 2 x 2 + label + 2 x 2 + label)
    EXPECT_EQ(CSize(std::max(32, (int)t.cx) + 10, 32 + 4 + t.cy + 4 + t.cy), button.GetRegularSize(dc.pdc()));
    // Checks the formula against plain numbers, but only where the font measures the label as 30 x
    // 13: 32 + 10 = 42 wide and 32 + 4 + 13 + 4 + 13 = 66 high.
    if (t == CSize(30, 13)) {
        EXPECT_EQ(CSize(42, 66), button.GetRegularSize(dc.pdc()));
    }
}

TEST_F(ButtonSizes, DropDownLabelIsTwoLinesWithTheArrowBelow)
{
    CRAZPRibbonButton button(100, _T("Paste"), -1, 0);
    button.SetParentCategory(&category);
    button.SetMenu(::CreatePopupMenu(), TRUE);
    // Called after SetMenu, so that the measured label includes the second line for the arrow.
    button.OnCalcTextSize(dc.pdc());
    const CSize t = dc.dc().GetTextExtent(_T("Paste"), 5);
    EXPECT_EQ(CSize(t.cx, 2 * t.cy), button.GetTextBottomSize());
}

TEST_F(ButtonSizes, CompactAndQuickAccessForms)
{
    CRAZPRibbonButton both(100, _T("Both"), 0, 0);
    both.SetParentCategory(&category);
    both.OnCalcTextSize(dc.pdc());
    const CSize t = dc.dc().GetTextExtent(_T("Both"), 4);
    // gap 5 + 2 x 5 + label + 16, max(label, 16) + 2 x 2
    EXPECT_EQ(CSize(5 + 10 + t.cx + 16, std::max(16, (int)t.cy) + 4), both.GetCompactSize(dc.pdc()));

    CRAZPRibbonButton smallOnly(101, _T("Small"), 1, -1);
    smallOnly.SetParentCategory(&category);
    smallOnly.OnCalcTextSize(dc.pdc());
    // With no large image the compact form drops the label: just the 16-pixel image and the
    // margins, 26 x 20.
    EXPECT_EQ(CSize(16 + 10, 16 + 4), smallOnly.GetCompactSize(dc.pdc()));

    CRAZPRibbonButton quick(102, _T("Quick"));
    // The call alone switches to the quick access form, even with a NULL host. Its size is fixed
    // and needs neither a category nor measured text.
    quick.SetQuickAccessHost(NULL);
    EXPECT_EQ(CSize(22, 22), quick.GetRegularSize(dc.pdc()));
    // An index past the list gives no image.
    CRAZPRibbonButton outOfRange(103, _T("X"), 5, 5);
    outOfRange.SetParentCategory(&category);
    EXPECT_EQ(CSize(0, 0), outOfRange.GetImageSize(0));
}

TEST_F(ButtonSizes, LongLabelWrapsAtMultiplesOfHalfTheImageAndStopsAtFourImages)
{
    CRAZPRibbonButton button(100, _T("a long label that does not fit on two lines of any width tried"), -1, 0);
    button.SetParentCategory(&category);
    button.OnCalcTextSize(dc.pdc());
    const int nLine = dc.dc().GetTextExtent(_T("a"), 1).cy;
    EXPECT_EQ(2 * nLine, button.GetTextBottomSize().cy);
    // Widths are tried in steps of half an image, 16 pixels, so the result may pass four images by
    // at most one step: 128 + 16 = 144.
    EXPECT_LE(button.GetTextBottomSize().cx, 4 * 32 + 16);
}

TEST_F(ButtonSizes, OnePixelWideImageStillEndsTheWrapSearch)
{
    CRAZPRibbonCategory thin;
    // Half of a 1-pixel image is 0 in whole numbers, and a step of 0 would never widen the label,
    // so the search has to end some other way.
    FillImages(thin.GetImages(TRUE), CSize(1, 32), 1, RGB(0, 0, 255));
    CRAZPRibbonButton button(100, _T("i i i i i i i i"), -1, 0);
    button.SetParentCategory(&thin);
    button.OnCalcTextSize(dc.pdc());  // returns
    const int nLine = dc.dc().GetTextExtent(_T("a"), 1).cy;
    EXPECT_LE(button.GetTextBottomSize().cy, 2 * nLine);
}

}  // namespace
