// The ribbon button drawn: its part rectangles after a paint, the arrow of
// the "1W" label, the quick access placeholder, a disabled split or
// non-split drop-down, and its item in the commands list, by pixels.
#include "ribbon_test_common.h"

#include "../../toolkit/core/RAZPMenuGlyphs.h"
#include "../../toolkit/ribbon/RAZPRibbonPanelMenu.h"
#include "../support/window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_test;

const COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
const COLORREF kLarge = RGB(0, 0, 255), kSmall = RGB(255, 0, 0);

// A button whose margins the tests measure with.
class MarginButton : public CRAZPRibbonButton
{
public:
    using CRAZPRibbonButton::CRAZPRibbonButton;
    int ArrowMargin() const { return m_nMenuArrowMargin; }
    CSize Margin() const { return m_szMargin; }
};

class ButtonDraw : public ::testing::Test
{
protected:
    HostWithBar hb;
    CRAZPRibbonCategory* category = nullptr;
    FontDC dc{300, 200};

    void SetUp() override
    {
        ASSERT_TRUE(hb.Create(CSize(400, 300)));
        category = new CRAZPRibbonCategory(&hb.bar, _T("Home"));
        FillImages(category->GetImages(TRUE), CSize(32, 32), 2, kLarge);
        FillImages(category->GetImages(FALSE), CSize(16, 16), 2, kSmall);
    }
    void TearDown() override
    {
        for (int i = 0; i < 5 && g_pActivePopupMenu != NULL; i++) {
            g_pActivePopupMenu->SendMessage(WM_CLOSE);
            orvisk_test::PumpMessages(20);
        }
        delete category;
    }
    // A button of the category, measured and drawn in rect.
    void Draw(CRAZPRibbonButton& button, CRect rect)
    {
        button.SetParentCategory(category);
        button.OnCalcTextSize(dc.pdc());
        button.SetRect(rect);
        button.OnDraw(dc.pdc());
    }
    int Count(const CRect& rect, COLORREF clr)
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                n += dc.At(x, y) == clr;
        return n;
    }
    template <class Button>
    static Button* WithSubItems(Button* pButton)
    {
        pButton->AddSubItem(new CRAZPRibbonButton(901, _T("One"), 0));
        pButton->AddSubItem(new CRAZPRibbonButton(902, _T("Two"), 1));
        return pButton;
    }
};

TEST_F(ButtonDraw, ASplitButtonsPartsAreSetByEachPaint)
{
    const CSize glyph = CRAZPMenuGlyphs::Size();
    // Beside form: the menu part is the right strip of arrow margin + glyph.
    MarginButton* pSmall = WithSubItems(new MarginButton(100, _T("Paste"), 0, -1));
    Draw(*pSmall, CRect(10, 10, 110, 32));
    const int nMenuLeft = 110 - pSmall->ArrowMargin() - glyph.cx;
    EXPECT_EQ(CRect(nMenuLeft, 10, 110, 32), pSmall->GetMenuRect());
    EXPECT_EQ(CRect(10, 10, nMenuLeft, 32), pSmall->GetCommandRect());
    EXPECT_FALSE(pSmall->IsMenuOnBottom());

    // Large form: the menu part lies below the image.
    MarginButton* pLarge = WithSubItems(new MarginButton(101, _T("Paste"), 0, 0));
    Draw(*pLarge, CRect(120, 10, 170, 90));
    // Image top = rect top + 2 x vertical margin; menu part from its bottom
    // + vertical margin + 1.
    const int nImageBottom = 10 + 2 * pLarge->Margin().cy + 32;
    EXPECT_EQ(CRect(120, nImageBottom + pLarge->Margin().cy + 1, 170, 90), pLarge->GetMenuRect());
    EXPECT_EQ(CRect(120, 10, 170, nImageBottom + pLarge->Margin().cy + 1), pLarge->GetCommandRect());
    EXPECT_TRUE(pLarge->IsMenuOnBottom());
    // Another paint elsewhere moves them.
    Draw(*pLarge, CRect(200, 10, 250, 90));
    EXPECT_EQ(200, pLarge->GetMenuRect().left);
    delete pSmall;
    delete pLarge;
}

TEST_F(ButtonDraw, AOneLineLabelWithADropDownTakesTwoLinesAndItsArrowTheBottomStrip)
{
    MarginButton* pButton = WithSubItems(new MarginButton(100, _T("Go"), -1, 0));
    pButton->SetSplit(FALSE);
    pButton->SetParentCategory(category);
    pButton->OnCalcTextSize(dc.pdc());
    const CSize label = dc.dc().GetTextExtent(CString(_T("Go")));
    EXPECT_EQ(CSize(label.cx, 2 * label.cy), pButton->GetTextBottomSize());
    const CSize size = pButton->GetRegularSize(dc.pdc());
    Draw(*pButton, CRect(10, 10, 10 + size.cx, 10 + size.cy));
    // The arrow: black in the strip one glyph high above the bottom margin,
    // centred; nothing black beside the label's first line.
    const CSize glyph = CRAZPMenuGlyphs::Size();
    const int m = pButton->ArrowMargin();
    const CRect rectStrip(10 + m, 10 + size.cy - m - glyph.cy, 10 + size.cx - m, 10 + size.cy - m);
    EXPECT_GT(Count(rectStrip, kBlack), 3);
    CRect rectLeft = rectStrip;
    rectLeft.right = rectStrip.CenterPoint().x - glyph.cx / 2 - 1;
    EXPECT_EQ(0, Count(rectLeft, kBlack));
    delete pButton;
}

TEST_F(ButtonDraw, AQuickAccessCopyWithoutImagesDrawsThePlaceholder)
{
    CRAZPRibbonButton source(100, _T("Nothing"));
    source.SetParentCategory(category);
    CRAZPRibbonButton copy;
    copy.CopyFrom(source);
    copy.SetOriginal(&source);
    copy.SetQuickAccessHost(NULL);
    EXPECT_EQ(CSize(22, 22), copy.GetRegularSize(dc.pdc()));
    copy.SetRect(CRect(20, 20, 42, 42));
    copy.OnDraw(dc.pdc());
    // A 16 x 16 placeholder inside the (3, 3) margins: its circle at the
    // centre, no label.
    EXPECT_EQ(RGB(255, 87, 42), dc.At(31, 31));
    EXPECT_EQ(0, Count(CRect(20, 20, 42, 42), kBlack));
}

TEST_F(ButtonDraw, ADisabledNonSplitButtonOpensAndDrawsItsArrowBlackASplitOneDoesNot)
{
    struct Case {
        BOOL bSplit;
        bool bOpens;
        bool bBlackArrow;
    } cases[] = {{FALSE, true, true}, {TRUE, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bSplit);
        MarginButton* pButton = WithSubItems(new MarginButton(100, _T("Select"), 0, -1));
        pButton->SetSplit(c.bSplit);
        pButton->SetDisabled(TRUE);
        dc.Fill(CRect(0, 0, 300, 200), kWhite);
        Draw(*pButton, CRect(10, 10, 110, 32));
        const CSize glyph = CRAZPMenuGlyphs::Size();
        const CRect rectArrow(110 - pButton->ArrowMargin() - glyph.cx, 10, 110, 32);
        EXPECT_EQ(c.bBlackArrow, Count(rectArrow, kBlack) > 0);
        EXPECT_TRUE(pButton->IsDisabled()) << "the paint keeps the state";
        const CPoint ptMenu(rectArrow.CenterPoint());
        pButton->OnLButtonDown(ptMenu);
        orvisk_test::PumpMessages(50);
        EXPECT_EQ(c.bOpens, pButton->GetPopupMenu() != NULL);
        pButton->ClosePopupMenu();
        orvisk_test::PumpMessages(30);
        delete pButton;
    }
}

TEST_F(ButtonDraw, OnTheCommandsListTheImageTheTextAndTheMenuMarkAreDrawn)
{
    CRAZPRibbonButton* pButton = WithSubItems(new CRAZPRibbonButton(100, _T("Paste"), 0, 0));
    pButton->SetParentCategory(category);
    pButton->SetDisabled(TRUE);
    const CRect rect(0, 0, 200, 20);
    const int nOffset = 16 + 2;
    for (BOOL bHighlighted : {FALSE, TRUE}) {
        SCOPED_TRACE(bHighlighted);
        dc.Fill(CRect(0, 0, 300, 200), RGB(128, 128, 128));
        pButton->OnDrawOnList(dc.pdc(), _T("Paste"), nOffset, rect, TRUE, bHighlighted);
        // The small image in the cell, the label after it, the mark at the
        // right end.
        EXPECT_GT(Count(CRect(0, 0, nOffset, 20), kSmall), 100);
        const COLORREF clrText = ::GetSysColor(bHighlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        EXPECT_GT(Count(CRect(nOffset, 0, 180, 20), clrText), 5);
        EXPECT_GT(Count(CRect(180, 0, 200, 20), kBlack), 3);
        EXPECT_TRUE(pButton->IsDisabled());
    }
    delete pButton;
}

TEST_F(ButtonDraw, AButtonOfAGroupWithItsOwnImagesTakesThemAndOtherwiseTheCategorys)
{
    const COLORREF kGroup = RGB(0, 160, 0);
    CRAZPRibbonElementGroup group;
    group.SetParentCategory(category);
    CRAZPRibbonButton* pButton = new CRAZPRibbonButton(903, _T(""), 1);
    group.AddButton(pButton);
    // An empty group list: the category's 16 x 16 images.
    EXPECT_EQ(CSize(16, 16), pButton->GetImageSize(1));
    // Two 20 x 18 images of the group's own.
    group.GetGroupImages().SetImageSize(CSize(20, 18));
    HBITMAP bmp = draw_test::MakeBitmap(40, 18, [kGroup](int, int) { return kGroup; });
    ASSERT_GE(group.GetGroupImages().AddImage(bmp), 0);
    ::DeleteObject(bmp);
    ASSERT_EQ(2, group.GetGroupImages().GetCount());
    EXPECT_EQ(CSize(20, 18), pButton->GetImageSize(1));
    // No large index: no large image, whatever the list.
    EXPECT_EQ(CSize(0, 0), pButton->GetImageSize(0));
    dc.Fill(CRect(0, 0, 300, 200), kWhite);
    pButton->DrawImage(dc.pdc(), 1, CRect(10, 10, 30, 28));
    EXPECT_EQ(20 * 18, Count(CRect(10, 10, 30, 28), kGroup));
    EXPECT_EQ(0, Count(CRect(0, 0, 300, 200), kSmall));
}

}  // namespace
