// The visual manager's ribbon drawing on memory DCs, the panel's keys and
// its open-popup search.
#include "ribbon_test_common.h"

#include "../../toolkit/core/RAZPVisualManager.h"

// Draws through the visual manager into memory bitmaps and reads single pixels back, then drives
// panels by direct calls for keys, open-popup search and command updates. Expected colours come
// partly from the global data that the drawing code shares, and the first test changes the colour
// depth in it and has to put it back. The key tests share a fixture that lays a panel out before
// any key is sent, and read the sent commands from the host's list. The caption test compares
// painted columns with positions it works out from the measured title and the system metrics.
TEST(RibbonVisualManager, ContextColorsAtBothDepthsAndNoneOutsideOneToSeven)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    // The depth is process-wide state, so it is put back at the end. The checks in between are
    // EXPECT, which do not leave the test, so a failing one still reaches the line that restores
    // it.
    const int nSavedBits = g_razpGlobalData.nBitsPerPixel;
    g_razpGlobalData.nBitsPerPixel = 32;
    EXPECT_EQ(RGB(255, 160, 160), vm->GetRibbonContextColor(1));
    EXPECT_EQ(RGB(214, 178, 209), vm->GetRibbonContextColor(7));
    // (COLORREF)-1 has all its bits set, while RGB() leaves the top byte zero, so this answer
    // cannot be mistaken for a real colour.
    EXPECT_EQ((COLORREF)-1, vm->GetRibbonContextColor(0));
    EXPECT_EQ((COLORREF)-1, vm->GetRibbonContextColor(8));
    // At 8 bits the same index gives another colour: 1 is RGB(255, 160, 160) above and RGB(255, 0,
    // 0) here. The range of valid indexes stays the same.
    g_razpGlobalData.nBitsPerPixel = 8;
    EXPECT_EQ(RGB(255, 0, 0), vm->GetRibbonContextColor(1));
    EXPECT_EQ(RGB(0, 0, 128), vm->GetRibbonContextColor(6));
    EXPECT_EQ((COLORREF)-1, vm->GetRibbonContextColor(0));
    EXPECT_EQ((COLORREF)-1, vm->GetRibbonContextColor(8));
    g_razpGlobalData.nBitsPerPixel = nSavedBits;
}

TEST(RibbonVisualManager, ButtonBorderFollowsTheState)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    struct Case {
        BOOL bHighlighted, bPressed, bChecked;
        COLORREF clrTopLeft;  // -1: nothing drawn
    };
    // The bitmap is filled with this colour, so the case that draws nothing expects to read it
    // back unchanged.
    const COLORREF white = RGB(255, 255, 255);
    const Case cases[] = {
        {FALSE, TRUE, FALSE, white},  // pressed alone: nothing
        {TRUE, FALSE, FALSE, g_razpGlobalData.clrBarHighlight},
        {TRUE, TRUE, FALSE, g_razpGlobalData.clrBarShadow},
        {FALSE, FALSE, TRUE, g_razpGlobalData.clrBarShadow},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh bitmap, so a border drawn for one state cannot be read as the
        // result of the next.
        draw_test::DibDC dib(40, 40, white);
        CRAZPRibbonButton button(1, _T("B"));
        button.SetRect(CRect(5, 5, 30, 30));
        button.SetHighlighted(c.bHighlighted);
        button.SetPressed(c.bPressed);
        button.SetChecked(c.bChecked);
        vm->DrawRibbonButtonBorder(dib.pdc(), &button);
        // x = 5 is the left edge of the button's rectangle, and y = 15 lies between its top 5 and
        // bottom 30, so the pixel belongs to the left border and is clear of the corners. The
        // three flags in the message tell which case failed.
        EXPECT_EQ(c.clrTopLeft, dib.At(5, 15)) << c.bHighlighted << c.bPressed << c.bChecked;
    }
}

TEST(RibbonVisualManager, DefaultImageIsASevenPixelCircleAtTheCentre)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    for (BOOL bDisabled : {FALSE, TRUE}) {
        draw_test::DibDC dib(30, 30);
        vm->DrawRibbonDefaultImage(dib.pdc(), CRect(0, 0, 30, 30), bDisabled);
        const COLORREF clr = bDisabled ? g_razpGlobalData.clrGrayText : RGB(255, 87, 42);
        // The limits start outside 0 to 29, so the first matching pixel replaces all four. If
        // nothing is drawn they stay at 99 and -1 and the checks below fail.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 30; x++)
                if (dib.At(x, y) == clr) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        // The centre of the 30 pixel square is 30 / 2 = 15, and 3 pixels to each side give 12 to
        // 18, which is 7 pixels both ways.
        EXPECT_EQ(12, minX);
        EXPECT_EQ(18, maxX);
        EXPECT_EQ(12, minY);
        EXPECT_EQ(18, maxY);
        EXPECT_NE(clr, dib.At(12, 12));  // a circle, not a square
        EXPECT_EQ(clr, dib.At(15, 15));
    }
}

namespace ORVISK_TEST_FILE {

using namespace ribbon_test;

// A panel of two buttons in one column (b below a) on a host's bar.
class RibbonPanelKeys : public ::testing::Test
{
protected:
    HostWithBar hb;
    // The pointers start as null because TearDown also runs when an ASSERT in SetUp fails, and
    // deleting a null category does nothing.
    CRAZPRibbonCategory* category = nullptr;
    CRAZPRibbonPanel* pPanel = nullptr;
    CRAZPRibbonButton* a = nullptr;
    CRAZPRibbonButton* b = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(hb.Create(CSize(300, 200)));
        category = new CRAZPRibbonCategory(&hb.bar);
        pPanel = category->AddPanel(new CRAZPRibbonPanel(_T("Keys")));
        a = new CRAZPRibbonButton(601, _T("One"));
        b = new CRAZPRibbonButton(602, _T("Two"));
        pPanel->Add(a);
        pPanel->Add(b);
        FontDC dc;
        // The keys move by the buttons' positions, so the panel has to be laid out first. The next
        // check makes sure that both share a left edge, since the Down tests need them in one
        // column.
        pPanel->LayoutElements(dc.pdc(), CRect(0, 0, 200, 100));
        ASSERT_EQ(a->GetRect().left, b->GetRect().left);
    }
    // This runs before the member hb is destroyed, so the bar that the category was built on still
    // exists here.
    void TearDown() override { delete category; }
};

TEST_F(RibbonPanelKeys, EnterOnADisabledButtonIsUsedAndSendsNothingDownWrapsOrIsRefused)
{
    CHostWnd& host = hb.host;

    // With nothing highlighted yet, the first Down takes the first button and gives it the focus
    // as well.
    EXPECT_TRUE(pPanel->OnKey(VK_DOWN));
    EXPECT_EQ(a, pPanel->GetHighlighted());
    EXPECT_TRUE(a->IsFocused());
    EXPECT_TRUE(pPanel->OnKey(VK_DOWN));
    EXPECT_EQ(b, pPanel->GetHighlighted());
    EXPECT_FALSE(a->IsHighlighted());
    // Wrapping from the last row to the top.
    EXPECT_TRUE(pPanel->OnKey(VK_DOWN));
    EXPECT_EQ(a, pPanel->GetHighlighted());
    // Without wrapping, Tab still goes from a to b, but Down on the last row returns FALSE and
    // leaves the highlight where it is.
    pPanel->SetWrapLast(FALSE);
    EXPECT_TRUE(pPanel->OnKey(VK_TAB));
    EXPECT_EQ(b, pPanel->GetHighlighted());
    EXPECT_FALSE(pPanel->OnKey(VK_DOWN));
    EXPECT_EQ(b, pPanel->GetHighlighted());

    b->SetDisabled(TRUE);
    // The key counts as used although the disabled button sends nothing. Once b is enabled, the
    // same key sends its command, 602.
    EXPECT_TRUE(pPanel->OnKey(VK_RETURN));
    EXPECT_TRUE(host.m_commands.empty());
    b->SetDisabled(FALSE);
    EXPECT_TRUE(pPanel->OnKey(VK_RETURN));
    ASSERT_EQ(1u, host.m_commands.size());
    EXPECT_EQ(602u, host.m_commands[0]);
}

TEST_F(RibbonPanelKeys, TabWithShiftHeldMovesUp)
{
    EXPECT_TRUE(pPanel->OnKey(VK_TAB));
    EXPECT_TRUE(pPanel->OnKey(VK_TAB));
    EXPECT_EQ(b, pPanel->GetHighlighted());
    // One copy is kept untouched for restoring and the other is changed, so the thread's key state
    // ends up just as it was found.
    BYTE state[256], shifted[256];
    ASSERT_TRUE(::GetKeyboardState(state));
    memcpy(shifted, state, sizeof(state));
    // The high bit of a key's byte means that the key is down.
    shifted[VK_SHIFT] |= 0x80;
    ::SetKeyboardState(shifted);
    // The result is kept and checked after the state is restored, so that Shift counts as held for
    // this one call and no longer.
    const BOOL bUsed = pPanel->OnKey(VK_TAB);
    ::SetKeyboardState(state);
    EXPECT_TRUE(bUsed);
    EXPECT_EQ(a, pPanel->GetHighlighted());
    EXPECT_FALSE(b->IsHighlighted());
    EXPECT_FALSE(b->IsFocused());
}

TEST(RibbonPanel, DroppedDownSearchAsksTheCollapsedButtonFirst)
{
    CRAZPRibbonPanel panel(_T("P"));
    CTestElement* a = new CTestElement(CSize(10, 10), CSize(10, 10), 1);
    CTestElement* b = new CTestElement(CSize(10, 10), CSize(10, 10), 2);
    panel.Add(a);
    panel.Add(b);
    EXPECT_EQ(nullptr, panel.GetDroppedDown());
    // b is marked before a, yet a is found: the search follows the order in the panel, not the
    // order in which the popups were opened.
    b->SetDroppedDownFlag(TRUE);
    a->SetDroppedDownFlag(TRUE);
    EXPECT_EQ(a, panel.GetDroppedDown());
    panel.GetDefaultButton().SetDroppedDownFlag(TRUE);
    EXPECT_EQ(a, panel.GetDroppedDown());  // not collapsed: the button is not asked
    // A default button with a rectangle that is not empty is what makes the panel count as
    // collapsed. The button now answers ahead of a, whose flag is still set.
    panel.GetDefaultButton().SetRect(CRect(0, 0, 10, 10));
    EXPECT_EQ(&panel.GetDefaultButton(), panel.GetDroppedDown());
    a->SetDroppedDownFlag(FALSE);
    b->SetDroppedDownFlag(FALSE);
    panel.GetDefaultButton().SetDroppedDownFlag(FALSE);
}

// A frame whose update handler disables and checks command 701.
class CUpdateFrame : public CFrameWnd
{
public:
    void OnUpdate701(CCmdUI* pCmdUI)
    {
        // Enable and SetCheck are virtual in CCmdUI, so the object passed in decides which element
        // they change.
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(1);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdateFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(701, OnUpdate701)
END_MESSAGE_MAP()

TEST(RibbonPanel, CommandUpdateReachesElementsAndTheLaunchButton)
{
    // The frame is not created as a window; the object alone is enough to route the update through
    // its message map.
    CUpdateFrame frame;
    CRAZPRibbonPanel panel(_T("P"));
    CRAZPRibbonButton* handled = new CRAZPRibbonButton(701, _T("Handled"));
    CRAZPRibbonButton* other = new CRAZPRibbonButton(702, _T("Other"));
    panel.Add(handled);
    panel.Add(other);
    // The launch button shares the id of the first button, so one handler has to reach both.
    panel.GetLaunchButton().SetID(701);
    CRAZPRibbonCmdUI cmdUI;
    // FALSE means that an element without a handler is not disabled, which is why 702 stays
    // enabled below.
    panel.OnUpdateCmdUI(&cmdUI, &frame, FALSE);
    EXPECT_TRUE(handled->IsDisabled());
    EXPECT_TRUE(handled->IsChecked());
    EXPECT_TRUE(panel.GetLaunchButton().IsDisabled());
    EXPECT_FALSE(other->IsDisabled());
    EXPECT_FALSE(other->IsChecked());
}

// A 16 x 16 icon of one colour.
HICON SolidIcon(COLORREF clr)
{
    HBITMAP hColor = draw_test::MakeBitmap(16, 16, [clr](int, int) { return clr; });
    // Passing NULL leaves the mask's bits undefined, so they are blacked out below. A zero mask
    // bit makes the icon opaque at that pixel.
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, NULL);
    HDC hdc = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, hMask);
    ::PatBlt(hdc, 0, 0, 16, 16, BLACKNESS);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ICONINFO ii = {TRUE, 0, 0, hMask, hColor};
    // The system copies both bitmaps into the icon, so they can be deleted at once. The caller has
    // to destroy the icon.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

// The columns of a DIB that hold a pixel of the colour, as [first, last].
std::pair<int, int> ColumnsOf(draw_test::DibDC& dib, COLORREF clr)
{
    // If no pixel has the colour, both stay at -1, which the caption test uses to check that no
    // icon was drawn.
    int nFirst = -1, nLast = -1;
    for (int x = 0; x < dib.width(); x++)
        for (int y = 0; y < dib.height(); y++)
            if (dib.At(x, y) == clr) {
                if (nFirst < 0)
                    nFirst = x;
                nLast = x;
                // One match settles the column, so the scan goes on with the next x.
                break;
            }
    return {nFirst, nLast};
}

TEST(RibbonVisualManager, BarCaptionCentresTheParentsTitleInBoldAndPutsItsIconFirst)
{
    HostWithBar hb;
    ASSERT_TRUE(hb.Create(CSize(300, 200)));
    hb.host.SetWindowText(_T("Orvisk caption"));
    HICON hIcon = SolidIcon(RGB(0, 0, 255));
    hb.host.SetIcon(hIcon, FALSE);
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    const CRect rectCaption(0, 0, 300, 30);
    const COLORREF black = RGB(0, 0, 0), blue = RGB(0, 0, 255);

    // The title's width is measured in the bold font on a separate DC, so the DCs under test keep
    // their own font and settings.
    draw_test::DibDC measure(10, 10);
    CFont* pOld = measure.dc().SelectObject(&g_razpGlobalData.fontBold);
    const int cxText = measure.dc().GetTextExtent(CString(_T("Orvisk caption"))).cx;
    measure.dc().SelectObject(pOld);

    // Without the icon bit: the title centred in the text rectangle, in black;
    // the DC's colour, mode and font as they were.
    hb.bar.m_dwState = 0;
    draw_test::DibDC plain(300, 30);
    CFont* pFontBefore = plain.dc().GetCurrentFont();
    // These values differ from what the title needs, black text on a transparent background, so a
    // call that forgot to restore them would show.
    plain.dc().SetTextColor(RGB(1, 2, 3));
    plain.dc().SetBkMode(OPAQUE);
    vm->DrawRibbonBarCaption(plain.pdc(), &hb.bar, rectCaption, rectCaption);
    const std::pair<int, int> text = ColumnsOf(plain, black);
    // A title 100 pixels wide would start at (300 - 100) / 2 = 100. The first black column may lie
    // a little further right, because a glyph need not fill its cell from the edge; hence the 4
    // pixels allowed below.
    const int nLeft = (300 - cxText) / 2;
    EXPECT_GE(text.first, nLeft);
    EXPECT_LE(text.second, nLeft + cxText);
    EXPECT_LT(text.first, nLeft + 4);
    EXPECT_EQ(-1, ColumnsOf(plain, blue).first);
    EXPECT_EQ(RGB(1, 2, 3), plain.dc().GetTextColor());
    EXPECT_EQ(OPAQUE, plain.dc().GetBkMode());
    EXPECT_EQ(pFontBefore->GetSafeHandle(), plain.dc().GetCurrentFont()->GetSafeHandle());

    // With it: the icon at (s - icon) / 2 of the caption's first s pixels
    // (s = the system caption height, at most the caption's), the text after.
    hb.bar.m_dwState = 2;
    draw_test::DibDC withIcon(300, 30);
    vm->DrawRibbonBarCaption(withIcon.pdc(), &hb.bar, rectCaption, rectCaption);
    const int s = std::min(::GetSystemMetrics(SM_CYCAPTION), 30);
    const int cxIcon = ::GetSystemMetrics(SM_CXSMICON), cyIcon = ::GetSystemMetrics(SM_CYSMICON);
    // With a caption height of 22 and a 16 pixel icon, x is (22 - 16) / 2 = 3 and y is (30 - 16) /
    // 2 = 7. The maximum keeps an icon wider than s at the left edge.
    const int xIcon = std::max(0, (s - cxIcon) / 2), yIcon = (30 - cyIcon) / 2;
    // Two opposite corners must be blue and the pixels just outside must not, which fixes both the
    // place and the size of the icon.
    EXPECT_EQ(blue, withIcon.At(xIcon, yIcon));
    EXPECT_EQ(blue, withIcon.At(xIcon + cxIcon - 1, yIcon + cyIcon - 1));
    EXPECT_NE(blue, withIcon.At(xIcon + cxIcon, yIcon));
    EXPECT_NE(blue, withIcon.At(xIcon, yIcon - 1));
    const std::pair<int, int> shifted = ColumnsOf(withIcon, black);
    // The title is centred in what is left after the icon's part. With s = 22 and a title of 100
    // pixels it starts at 22 + 178 / 2 = 111, not at 100.
    const int nShiftedLeft = s + (300 - s - cxText) / 2;
    EXPECT_GE(shifted.first, nShiftedLeft);
    EXPECT_LT(shifted.first, nShiftedLeft + 4);

    // A text rectangle narrower than the title: it is not moved, and no text
    // falls outside it.
    draw_test::DibDC narrow(300, 30);
    hb.bar.m_dwState = 0;
    // The text rectangle is half as wide as the title, so centring without a limit would start the
    // text left of 100.
    vm->DrawRibbonBarCaption(narrow.pdc(), &hb.bar, rectCaption, CRect(100, 0, 100 + cxText / 2, 30));
    const std::pair<int, int> clipped = ColumnsOf(narrow, black);
    EXPECT_GE(clipped.first, 100);
    EXPECT_LT(clipped.second, 100 + cxText / 2);
    ::DestroyIcon(hIcon);
}

}  // namespace
