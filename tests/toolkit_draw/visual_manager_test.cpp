// The visual manager's instance rule, defaults and drawing of small
// controls, and the theme layer's state tables through a recording stand-in
// for the UxTheme entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RAZPButton.h"
#include "RAZPBaseControlBar.h"
#include "RAZPCalendar.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPDockingSwitches.h"
#include "RAZPGlobalData.h"
#include "RAZPToolTipCtrl.h"
#include "RAZPVisualManager.h"
#include "draw_test_common.h"

namespace ORVISK_TEST_FILE {

using draw_test::DibDC;

// GetInstance creates or finds one manager and publishes it in g_pVisualManager, so both names
// must give the same pointer. The other tests draw through this shared object, so a default
// changed here can shift their expected pixels too.
TEST(VisualManager, OneInstanceWithTheDefaults)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    ASSERT_NE(nullptr, vm);
    EXPECT_EQ(vm, CRAZPVisualManager::GetInstance());
    EXPECT_EQ(vm, g_pVisualManager);
    EXPECT_TRUE(vm->IsKindOf(RUNTIME_CLASS(CRAZPVisualManager)));
    EXPECT_TRUE(vm->m_bOwnedByToolkit);
    EXPECT_FALSE(vm->m_bScratch);

    EXPECT_EQ(RGB(255, 255, 0), vm->m_clrPlannerDefault);
    EXPECT_EQ(RGB(128, 128, 128), vm->m_clrPlannerRule);
    // Both arrays are matched by index, and the index is what a failure prints: 3 means
    // m_nGroupTitleHeight, expected 25. A metric added to one array needs its partner at the same
    // place in the other, and a higher loop bound.
    const int metrics[] = {vm->m_nPaneMarginY,      vm->m_nPaneMarginX,      vm->m_nGroupSpacing,
                           vm->m_nGroupTitleHeight, vm->m_nGroupTitleIndentX, vm->m_nGroupTitleIndentY,
                           vm->m_nTaskIndentX,      vm->m_nTaskIconGap,      vm->m_nTaskSpacing};
    const int expected[] = {12, 12, 15, 25, 13, 7, 12, 5, 4};
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(expected[i], metrics[i]) << i;

    EXPECT_FALSE(vm->m_bFlatSkin);
    EXPECT_EQ(6, vm->m_nPopupShadowSize);
    EXPECT_FALSE(vm->m_bAltButtonStyle);
    EXPECT_FALSE(vm->m_bShadowHotImages);
    EXPECT_TRUE(vm->m_bRaisedDisabledImages);
    EXPECT_FALSE(vm->m_bFadeIdleImages);
    EXPECT_TRUE(vm->m_bDitherCheckedButtons);
    EXPECT_FALSE(vm->m_bFlagCheckedHighlight);
    EXPECT_FALSE(vm->m_bFillUncoloredTabs);
    EXPECT_TRUE(vm->m_bTabBevelEdges);
    // (COLORREF)-1 is 0xFFFFFFFF. RGB() leaves the top byte zero, so this value can never equal a
    // colour built with it and can stand for "no colour".
    EXPECT_EQ((COLORREF)-1, vm->m_clrPanelMenuShadow);

    EXPECT_EQ(2, vm->GetPopupMenuBorderSize());
    EXPECT_EQ(2, vm->GetRibbonPanelMenuBorderSize());
    EXPECT_FALSE(vm->IsMenuJoinedToParent());
    EXPECT_EQ(2, vm->GetMenuImageMargin());
    EXPECT_EQ(1, vm->GetPopupMenuGap());
    EXPECT_TRUE(vm->IsCustomizeOptionAvailable());
    EXPECT_EQ(2, vm->GetCustomizeButtonMargin());
    EXPECT_TRUE(vm->IsPressedButtonContentOffset());
    EXPECT_EQ((COLORREF)-1, vm->GetImageShadowColor());
    EXPECT_EQ(nullptr, vm->GetToolbarWindowRegion(NULL));
    EXPECT_EQ(g_razpGlobalData.clrBarFace, vm->GetToolbarFaceColor());
    EXPECT_EQ(CSize(0, 0), vm->GetButtonExtraBorder());
    EXPECT_EQ(-1, vm->GetMDITabsBorderSize());
    EXPECT_EQ(-1, vm->GetDockingTabsBorderSize());
    EXPECT_FALSE(vm->IsOwnerDrawFrameCaption());
    EXPECT_FALSE(vm->QueryDefaultFalse());
    EXPECT_TRUE(vm->QueryDefaultTrue());
    // No DC and no button are passed, so this holds only while the base version answers FALSE
    // without using either.
    EXPECT_FALSE(vm->DrawPushButtonFace(NULL, CRect(), NULL, 0));
    EXPECT_EQ(0, vm->GetPlannerDefaultStyle());
    EXPECT_NE(0u, RAZM_CHANGEVISUALMANAGER);

    // The instance outlives this test, so the flag is put back to FALSE before another test draws
    // with it.
    vm->SetFlatLook(TRUE);
    EXPECT_TRUE(vm->IsFlatLook());
    vm->SetFlatLook(FALSE);

    // The two fields are seeded with values that differ from the expected 200 and 0. A
    // GetToolTipParams that left its argument alone would therefore fail.
    CRAZPToolTipParams params;
    params.m_nMaxDescrWidth = 7;
    params.m_bVislManagerTheme = 1;
    EXPECT_TRUE(vm->GetToolTipParams(params, 2));
    const int fields[] = {params.m_bBallonTooltip, params.m_bDrawIcon, params.m_bDrawDescription,
                          params.m_nMaxDescrWidth, params.m_bRoundedCorners, params.m_bBoldLabel,
                          params.m_clrFill, params.m_clrFillGradient, params.m_nGradientAngle,
                          params.m_clrText, params.m_clrBorder, params.m_bDrawSeparator,
                          params.m_bVislManagerTheme};
    // The order is that of the fields array. Entries 6, 7, 9 and 10 are colours and entry 8 is the
    // gradient angle; -1 marks them as not set.
    const int expectedFields[] = {0, 1, 1, 200, 0, 1, -1, -1, -1, -1, -1, 1, 0};
    for (int i = 0; i < 13; i++)
        EXPECT_EQ(expectedFields[i], fields[i]) << i;
}

// The constructor argument separates a scratch manager from an ordinary one. Neither kind may take
// over g_pVisualManager while an instance exists, and neither destructor may clear it, so the
// pointer is checked during and after each lifetime.
TEST(VisualManager, TemporaryAndSecondManagersLeaveTheInstance)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    {
        // The inner block ends the scratch manager's life before the next check, so that check
        // covers its destructor as well as its constructor.
        CRAZPVisualManager scratch(TRUE);
        EXPECT_EQ(vm, g_pVisualManager);
        EXPECT_TRUE(scratch.m_bScratch);
    }
    EXPECT_EQ(vm, g_pVisualManager);

    // The three switches are set to the opposite of what the constructor should leave, so the
    // checks below can pass only if constructing the second manager really resets them.
    g_bAutoHideButtonGroupText = FALSE;
    g_bDockingCaptionMenuButton = TRUE;
    g_bRecreateSmartDockingManager = FALSE;
    {
        // A non-scratch manager resets the global switches even though it does not become the
        // instance.
        CRAZPVisualManager second(FALSE);
        EXPECT_EQ(vm, g_pVisualManager);
        EXPECT_TRUE(g_bAutoHideButtonGroupText);
        EXPECT_FALSE(g_bDockingCaptionMenuButton);
        EXPECT_TRUE(g_bRecreateSmartDockingManager);
        // Ownership belongs to the manager that GetInstance hands out, where the flag is TRUE. One
        // built by other code is that code's to destroy, as this local is at the end of its block.
        EXPECT_FALSE(second.m_bOwnedByToolkit);
    }
    // The second manager going away must not clear the real instance.
    EXPECT_EQ(vm, g_pVisualManager);
    EXPECT_EQ(vm, CRAZPVisualManager::GetInstance());
}

COLORREF Grey(int v)
{
    return RGB(v, v, v);
}

// The rectangle (2, 2, 17, 17) covers pixels 2 to 16. The box is drawn one pixel in, with an outer
// frame at 3 and 15, an inner frame at 4 and 14, and an interior from 5 to 13. Pixel 2 keeps the
// background.
TEST(VisualManager, CheckBoxStates)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    const COLORREF back = RGB(1, 2, 3);
    // Each call gets a fresh surface with the same background, so whole pictures can be compared
    // with one another. Only the state and the enabled flag vary.
    auto draw = [&](int state, BOOL enabled) {
        auto dib = std::make_unique<DibDC>(20, 20, back);
        vm->DrawCheckBox(dib->pdc(), CRect(2, 2, 17, 17), state, FALSE, FALSE, enabled);
        return dib;
    };
    auto clear = draw(0, TRUE);
    EXPECT_EQ(g_razpGlobalData.clrBarDkShadow, clear->At(3, 3));
    EXPECT_EQ(g_razpGlobalData.clrBarHighlight, clear->At(15, 15));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, clear->At(4, 4));
    EXPECT_EQ(g_razpGlobalData.clrBarLight, clear->At(14, 14));
    EXPECT_EQ(g_razpGlobalData.clrWindow, clear->At(9, 9));
    EXPECT_EQ(back, clear->At(2, 2));

    auto disabled = draw(0, FALSE);
    // A disabled box differs inside: its interior takes the bar face instead of the window colour.
    EXPECT_EQ(g_razpGlobalData.clrBarFace, disabled->At(9, 9));

    // Checked: the check glyph in the inner rectangle; indeterminate: a
    // hatch and no glyph; an unknown state draws only the frames.
    auto checked = draw(1, TRUE);
    auto hatch = draw(2, TRUE);
    auto unknown = draw(5, TRUE);
    // The loops cover just the 9 by 9 interior, 81 pixels, so the frames cannot add to the ink.
    // Each comparison adds 0 or 1.
    int checkInk = 0, hatchInk = 0;
    for (int y = 5; y < 14; y++)
        for (int x = 5; x < 14; x++) {
            checkInk += checked->At(x, y) == g_razpGlobalData.clrBtnText;
            hatchInk += hatch->At(x, y) == g_razpGlobalData.clrBtnText;
        }
    EXPECT_GT(checkInk, 8);
    EXPECT_GT(hatchInk, 8);
    // Glyph and hatch both pass the ink count, so only comparing the whole pictures shows that
    // they are different marks.
    EXPECT_NE(checked->Pixels(), hatch->Pixels());
    EXPECT_EQ(clear->Pixels(), unknown->Pixels());
    EXPECT_EQ(g_razpGlobalData.clrWindow, hatch->At(5, 5));  // border row left clear

    DibDC def(20, 20, back);
    // This variant takes a checked flag where DrawCheckBox takes a state number, and must give the
    // same picture as state 1, pixel for pixel.
    vm->DrawCheckBoxDefault(def.pdc(), CRect(2, 2, 17, 17), FALSE, TRUE, TRUE);
    EXPECT_EQ(checked->Pixels(), def.Pixels());
}

// DrawHeaderCtrlBorder takes the rectangle by reference and hands back the area left for the
// content. Raised, it stays as it was; pressed, left and top move in by one, so (2, 2, 12, 12)
// becomes (3, 3, 12, 12) and the content shifts with the press.
TEST(VisualManager, HeaderBorderAndEditBrowseButton)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    DibDC raised(20, 20, Grey(5));
    CRect rect(2, 2, 12, 12);
    vm->DrawHeaderCtrlBorder(NULL, raised.pdc(), rect, FALSE, FALSE);
    EXPECT_EQ(g_razpGlobalData.clrBarHighlight, raised.At(2, 2));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, raised.At(11, 11));
    EXPECT_EQ(CRect(2, 2, 12, 12), rect);

    DibDC pressed(20, 20, Grey(5));
    vm->DrawHeaderCtrlBorder(NULL, pressed.pdc(), rect, TRUE, FALSE);
    // A pressed header has the shadow colour at both corners, a flat outline, rather than the
    // raised border with its two colours swapped.
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, pressed.At(2, 2));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, pressed.At(11, 11));
    EXPECT_EQ(CRect(3, 3, 12, 12), rect);

    DibDC edit(30, 30, Grey(5));
    COLORREF text = RGB(7, 7, 7);
    // The button is drawn larger than its rectangle: (10, 10, 20, 20) becomes (10, 9, 21, 21), so
    // pixels (10, 9) and (20, 20) belong to the frame. The left edge does not move, which is why
    // (9, 15) keeps the background. The text colour goes in by reference and comes back unchanged.
    EXPECT_TRUE(vm->DrawEditBrowseButton(edit.pdc(), CRect(10, 10, 20, 20), NULL, 0, text));
    EXPECT_EQ(RGB(7, 7, 7), text);
    EXPECT_EQ(g_razpGlobalData.clrBtnDkShadow, edit.At(10, 9));   // grown one pixel up
    EXPECT_EQ(g_razpGlobalData.clrBtnDkShadow, edit.At(20, 20));  // and right and down
    EXPECT_EQ(Grey(5), edit.At(9, 15));
    EXPECT_EQ(g_razpGlobalData.clrBtnFace, edit.At(15, 15));

    DibDC edit2(30, 30, Grey(5));
    EXPECT_TRUE(vm->DrawEditBrowseButton(edit2.pdc(), CRect(10, 10, 20, 20), NULL, 1, text));
    // Pixel (11, 10) lies one in from the grown corner (10, 9), on the inner frame line, where
    // raised and sunken edges differ.
    EXPECT_NE(edit.At(11, 10), edit2.At(11, 10));  // sunken instead of raised
}

TEST(VisualManager, SpinButtonsSplitInTwoHalvesAndSinkThePressedOne)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    const COLORREF back = RGB(1, 2, 3);
    // A margin of 64 per channel accepts near-black pixels as dark, so a glyph need not be pure
    // black to count.
    auto dark = [](COLORREF c) { return GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64; };
    // Counts glyph pixels in one half, skipping two pixels on each side so that the button's edges
    // are left out. Bar face pixels are excluded because they are light and would otherwise swamp
    // the count when bDark is false.
    auto inkIn = [&](const DibDC& dib, const CRect& rect, bool bDark) {
        int n = 0;
        for (int y = rect.top + 2; y < rect.bottom - 2; y++)
            for (int x = rect.left + 2; x < rect.right - 2; x++)
                n += dark(dib.At(x, y)) == bDark && dib.At(x, y) != g_razpGlobalData.clrBarFace ? 1 : 0;
        return n;
    };
    // Vertical: (0, 0, 16, 20) shrinks to (1, 1, 15, 19); the upper half ends
    // at 10, the lower one starts at 11.
    const CRect rectUp(1, 1, 15, 10), rectDown(1, 11, 15, 19);
    struct Case
    {
        int state;
        bool upSunken, downSunken;
    };
    // State 0 presses neither half, 1 the upper and 2 the lower. The half that is not pressed must
    // stay raised, so both corners are checked for each state.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    for (const Case& c : cases) {
        DibDC dib(16, 20, back);
        vm->DrawSpinButtons(dib.pdc(), CRect(0, 0, 16, 20), c.state, FALSE, NULL);
        // The outermost pixel lies outside the shrunken rectangle and must keep the background.
        EXPECT_EQ(back, dib.At(0, 0)) << c.state;
        EXPECT_EQ(c.upSunken ? g_razpGlobalData.clrBarShadow : g_razpGlobalData.clrBarHighlight,
                  dib.At(rectUp.left, rectUp.top)) << c.state;
        EXPECT_EQ(c.downSunken ? g_razpGlobalData.clrBarShadow : g_razpGlobalData.clrBarHighlight,
                  dib.At(rectDown.left, rectDown.top)) << c.state;
        EXPECT_EQ(g_razpGlobalData.clrBarFace, dib.At(7, 10)) << c.state;  // the gap row
        EXPECT_GT(inkIn(dib, rectUp, true), 2) << c.state;                // black glyphs
        EXPECT_GT(inkIn(dib, rectDown, true), 2) << c.state;
    }
    // Disabled (bit 4): the glyphs are grey, not black.
    DibDC disabled(16, 20, back);
    vm->DrawSpinButtons(disabled.pdc(), CRect(0, 0, 16, 20), 0x10, FALSE, NULL);
    // Both counts are needed: no dark pixels would also be true if no glyph had been drawn at all,
    // and the second check rules that out.
    EXPECT_EQ(0, inkIn(disabled, rectUp, true));
    EXPECT_GT(inkIn(disabled, rectUp, false), 2);

    // Horizontal: left and right halves, the right one from one pixel after
    // the middle.
    DibDC horz(20, 16, back);
    // (0, 0, 20, 16) shrinks to (1, 1, 19, 15), whose middle is 10. The left half covers columns 1
    // to 9, column 10 is the gap, and the right half starts at 11. State 2 sinks the right half
    // here, as it sinks the lower one when vertical.
    vm->DrawSpinButtons(horz.pdc(), CRect(0, 0, 20, 16), 2, TRUE, NULL);
    EXPECT_EQ(g_razpGlobalData.clrBarHighlight, horz.At(1, 1));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, horz.At(11, 1));
    EXPECT_EQ(g_razpGlobalData.clrBarFace, horz.At(10, 7));
}

// The colour the global light brush paints (a solid colour on true-colour screens).
COLORREF LightBrushColor()
{
    // The brush is painted on one pixel and read back, so the tests compare with what it really
    // gives and need not assume that it equals clrBarLight. The start colour would show through if
    // the fill failed.
    DibDC probe(1, 1, RGB(1, 2, 3));
    ::FillRect(probe.hdc(), CRect(0, 0, 1, 1), (HBRUSH)g_razpGlobalData.brLight.GetSafeHandle());
    return probe.At(0, 0);
}

// The frame fills only the border widths and leaves the client part alone. Within each border the
// outer pixels are button face and the inner ones, next to the client area, are light.
TEST(VisualManager, AppBarFrameIsAFaceRimWithALightBand)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    const COLORREF back = RGB(1, 2, 3);
    const COLORREF clrLight = LightBrushColor();
    const COLORREF clrFace = g_razpGlobalData.clrBtnFace;

    // Window (0, 0, 40, 30), borders 5 left, 4 top, 6 right, 7 bottom.
    DibDC dib(40, 30, back);
    // The last argument is a CRect used as four widths, not as a rectangle. In a window 40 wide, a
    // right border of 6 covers columns 34 to 39: light from 34 to 37, then face. A bottom border
    // of 7 in a height of 30 covers rows 23 to 29.
    vm->DrawAppBarFrame(dib.pdc(), NULL, CRect(0, 0, 40, 30), CRect(5, 4, 6, 7));
    struct Probe
    {
        int x, y;
        COLORREF clr;
    };
    // The light bands stop short of two corners: (2, 2) is face although row 2 is light at x 20,
    // and (37, 27) is face although column 37 is light at y 15. The probes with the colour back
    // lie just inside the borders, or further in, and catch a band that is too wide.
    const Probe probes[] = {
        {1, 15, clrFace},   {3, 15, clrLight},  {4, 15, clrLight},  {5, 15, back},     // left
        {2, 2, clrFace},    {20, 1, clrFace},   {20, 2, clrLight},  {20, 3, clrLight},  // top
        {20, 4, back},      {37, 15, clrLight}, {34, 15, clrLight}, {33, 15, back},    // right
        {38, 15, clrFace},  {20, 23, clrLight}, {20, 27, clrLight}, {20, 28, clrFace}, // bottom
        {20, 22, back},     {37, 27, clrFace},  {10, 10, back},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.clr, dib.At(p.x, p.y)) << p.x << "," << p.y;
}

TEST(VisualManager, AppBarCaptionIsTheBarFaceWithBoldTextTwoPixelsIn)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    DibDC dib(200, 24, RGB(1, 2, 3));
    // An unusual text colour and an opaque background mode are set first, so the checks at the end
    // can tell restored settings from ones the drawing left behind.
    dib.dc().SetTextColor(RGB(9, 9, 9));
    dib.dc().SetBkMode(OPAQUE);
    vm->DrawAppBarCaption(dib.pdc(), NULL, CRect(10, 2, 190, 22), _T("Cameras"));
    EXPECT_EQ(RGB(1, 2, 3), dib.At(5, 10));
    EXPECT_EQ(g_razpGlobalData.clrBarFace, dib.At(10, 2));
    EXPECT_EQ(g_razpGlobalData.clrBarFace, dib.At(189, 21));
    // Scans column by column for pure text colour. The break leaves a column at its first hit, so
    // nFirst ends as the leftmost column with ink and nLast as the rightmost.
    int nFirst = -1, nLast = -1;
    for (int x = 0; x < 200; x++)
        for (int y = 0; y < 24; y++)
            if (dib.At(x, y) == g_razpGlobalData.clrBarText) {
                if (nFirst < 0)
                    nFirst = x;
                nLast = x;
                break;
            }
    // Left aligned two pixels in, as wide as the bold font makes it.
    CFont* pOld = dib.dc().SelectObject(&g_razpGlobalData.fontBold);
    const int cxBold = dib.dc().GetTextExtent(_T("Cameras")).cx;
    dib.dc().SelectObject(pOld);
    // The caption starts at 10 and the text two pixels in, at 12. Up to two more pixels are
    // allowed for the blank space in front of the first letter's ink.
    EXPECT_GE(nFirst, 12);
    EXPECT_LE(nFirst, 14);
    // nLast - 12 + 1 is the width from the text origin to the last ink column. The measured extent
    // may include blank space after the last letter, so up to three pixels less is accepted: for
    // an extent of 50, nLast may lie from 58 to 61.
    EXPECT_GE(nLast - 12 + 1, cxBold - 3);
    EXPECT_LE(nLast - 12 + 1, cxBold);
    // The DC's text settings are left as they were.
    EXPECT_EQ(RGB(9, 9, 9), dib.dc().GetTextColor());
    EXPECT_EQ(OPAQUE, dib.dc().GetBkMode());
}

// A button whose drawing states are set directly.
class CStateButton : public CRAZPButton
{
public:
    // Writes the inherited flags directly, so a state can be drawn without creating a window or
    // sending mouse input.
    void Set(BOOL bPushed, BOOL bHighlighted, BOOL bChecked)
    {
        m_bPushed = bPushed;
        m_bHighlighted = bHighlighted;
        m_bChecked = bChecked;
    }
};

// Three drawing calls read the same flags by different rules. The pushed frame sinks only when the
// button is both pushed and highlighted. The toggle border is sunken when checked, raised when
// only highlighted, and otherwise missing. The fill depends on the checked flag alone.
TEST(VisualManager, ButtonFramesFollowTheButtonsState)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    const COLORREF back = RGB(1, 2, 3);
    const COLORREF clrLight = LightBrushColor();
    const COLORREF hl = g_razpGlobalData.clrBarHighlight, sh = g_razpGlobalData.clrBarShadow;
    const COLORREF lt = g_razpGlobalData.clrBarLight, dk = g_razpGlobalData.clrBarDkShadow;
    struct Case {
        const char* name;
        BOOL bPushed, bHighlighted, bChecked;
        // Outer corner colours (top-left, bottom-right), then one pixel in.
        COLORREF pushedFrame[4];
        COLORREF toggle[2];  // back: nothing drawn
        COLORREF checkedFill;
    };
    // The "pushed" row matters most: pushed without highlight looks just like idle, as when the
    // mouse is held down but has moved off the button.
    const Case cases[] = {
        {"idle", FALSE, FALSE, FALSE, {lt, dk, hl, sh}, {back, back}, back},
        {"hot", FALSE, TRUE, FALSE, {lt, dk, hl, sh}, {hl, sh}, back},
        {"pushed", TRUE, FALSE, FALSE, {lt, dk, hl, sh}, {back, back}, back},
        {"pressed", TRUE, TRUE, FALSE, {dk, lt, sh, hl}, {hl, sh}, back},
        {"checked", FALSE, FALSE, TRUE, {lt, dk, hl, sh}, {sh, hl}, clrLight},
        {"checked hot", FALSE, TRUE, TRUE, {lt, dk, hl, sh}, {sh, hl}, clrLight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStateButton button;
        button.Set(c.bPushed, c.bHighlighted, c.bChecked);
        const CRect rect(2, 2, 18, 18);

        DibDC frame(20, 20, back);
        vm->DrawButtonPushedFrame(frame.pdc(), rect, &button);
        EXPECT_EQ(c.pushedFrame[0], frame.At(2, 2));
        EXPECT_EQ(c.pushedFrame[1], frame.At(17, 17));
        EXPECT_EQ(c.pushedFrame[2], frame.At(3, 3));
        EXPECT_EQ(c.pushedFrame[3], frame.At(16, 16));

        DibDC toggle(20, 20, back);
        // The border call gets its own copy, so rect stays as it was for the fill further down.
        CRect r = rect;
        EXPECT_TRUE(vm->DrawToggleButtonBorder(toggle.pdc(), r, &button, 0));
        EXPECT_EQ(c.toggle[0], toggle.At(2, 2));
        EXPECT_EQ(c.toggle[1], toggle.At(17, 17));

        DibDC fill(20, 20, back);
        EXPECT_TRUE(vm->FillCheckedButtonArea(fill.pdc(), rect, &button));
        // The fill keeps one pixel away from the edge: for (2, 2, 18, 18) it covers 3 to 16,
        // leaving the ring at 2 and 17 free for the toggle border.
        EXPECT_EQ(back, fill.At(2, 2));
        EXPECT_EQ(c.checkedFill, fill.At(3, 3));
        EXPECT_EQ(c.checkedFill, fill.At(16, 16));
        EXPECT_EQ(back, fill.At(17, 17));
    }

    // The raised frame of a button, whatever its state.
    DibDC raised(20, 20, back);
    vm->DrawButtonRaisedFrame(raised.pdc(), CRect(2, 2, 18, 18));
    EXPECT_EQ(lt, raised.At(2, 2));
    EXPECT_EQ(dk, raised.At(17, 17));
    EXPECT_EQ(hl, raised.At(3, 3));
    EXPECT_EQ(sh, raised.At(16, 16));

    // A button that does not take its parent's background is filled with the button face.
    CStateButton plain;
    DibDC face(20, 20, back);
    vm->FillButtonTransparentBackground(face.pdc(), CRect(0, 0, 20, 20), &plain);
    EXPECT_EQ(g_razpGlobalData.clrBtnFace, face.At(10, 10));
    DibDC parent(20, 20, back);
    vm->FillParentBackground(parent.pdc(), CRect(0, 0, 20, 20));
    EXPECT_EQ(g_razpGlobalData.clrBarFace, parent.At(10, 10));
}

TEST(VisualManager, CaptionAreasCalculatorPartsAndReportHeaders)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    const COLORREF back = RGB(1, 2, 3);
    const COLORREF clrLight = LightBrushColor();
    const COLORREF hl = g_razpGlobalData.clrBarHighlight, sh = g_razpGlobalData.clrBarShadow;

    DibDC inactive(20, 20, back);
    // The caption fills return the text colour to use on them, so the caller does not choose it.
    // The inactive caption also has an edge in the system's inactive border colour, while the
    // active one is filled right up to its corners.
    EXPECT_EQ(g_razpGlobalData.clrInactiveCaptionText, vm->FillInactiveCaptionArea(inactive.pdc(), CRect(0, 0, 20, 20)));
    EXPECT_EQ(g_razpGlobalData.clrInactiveCaption, inactive.At(10, 10));
    EXPECT_EQ(::GetSysColor(COLOR_INACTIVEBORDER), inactive.At(0, 10));
    EXPECT_EQ(::GetSysColor(COLOR_INACTIVEBORDER), inactive.At(19, 19));
    DibDC active(20, 20, back);
    EXPECT_EQ(g_razpGlobalData.clrCaptionText, vm->FillActiveCaptionArea(active.pdc(), CRect(0, 0, 20, 20)));
    EXPECT_EQ(g_razpGlobalData.clrActiveCaption, active.At(0, 0));
    EXPECT_EQ(g_razpGlobalData.clrActiveCaption, active.At(19, 19));

    struct Case {
        int nState;
        COLORREF clrInside, clrTopLeft, clrBottomRight;
    };
    // State 0 has a raised border and no fill, so what lies beneath shows through. State 1 is
    // sunken on the light brush, and state 2 raised on it.
    const Case cases[] = {{0, back, hl, sh}, {1, clrLight, sh, hl}, {2, clrLight, hl, sh}};
    for (const Case& c : cases) {
        DibDC calc(20, 20, back);
        EXPECT_TRUE(vm->DrawCalculatorButton(calc.pdc(), CRect(0, 0, 20, 20), 0, c.nState, 0, NULL));
        EXPECT_EQ(c.clrInside, calc.At(10, 10)) << c.nState;
        EXPECT_EQ(c.clrTopLeft, calc.At(0, 0)) << c.nState;
        EXPECT_EQ(c.clrBottomRight, calc.At(19, 19)) << c.nState;
    }
    DibDC display(20, 20, back);
    EXPECT_TRUE(vm->DrawCalculatorDisplay(display.pdc(), CRect(0, 0, 20, 20), 0, 0, 0));
    EXPECT_EQ(g_razpGlobalData.clrWindow, display.At(10, 10));
    EXPECT_EQ(sh, display.At(0, 0));
    EXPECT_EQ(hl, display.At(19, 19));

    DibDC report(20, 20, back);
    // The two fills share one surface and meet at column 10. The header is filled second, so a
    // fill that spilled to the left would overwrite the window colour checked at (5, 10).
    vm->FillReportBackground(report.pdc(), CRect(0, 0, 10, 20));
    vm->FillReportHeaderArea(NULL, report.pdc(), CRect(10, 0, 20, 20));
    EXPECT_EQ(g_razpGlobalData.clrWindow, report.At(5, 10));
    EXPECT_EQ(g_razpGlobalData.clrBtnFace, report.At(15, 10));
    EXPECT_TRUE(vm->DrawReportHeaderBorder(NULL, report.pdc(), CRect(10, 0, 20, 20), 0));
    EXPECT_EQ(g_razpGlobalData.clrBtnHighlight, report.At(10, 0));
    EXPECT_EQ(g_razpGlobalData.clrBtnDkShadow, report.At(19, 19));
}

TEST(VisualManager, PlannerTimeBarDayHeadersAndAreas)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    const COLORREF back = RGB(1, 2, 3);

    DibDC bar(20, 20, back);
    // The line colour comes back through the reference while the return value is the text colour.
    // Starting it at the background colour shows whether the call sets it.
    COLORREF clrLine = back;
    EXPECT_EQ(g_razpGlobalData.clrBtnText, vm->FillPlannerTimeBar(bar.pdc(), NULL, CRect(0, 0, 20, 20), clrLine));
    EXPECT_EQ(g_razpGlobalData.clrBtnShadow, clrLine);
    EXPECT_EQ(g_razpGlobalData.clrBtnFace, bar.At(10, 10));

    DibDC now(20, 20, back);
    // The marker keeps within rows 5 to 9: active caption colour in the body and shadow on the
    // last row. Rows 4 and 10 show that nothing is drawn above or below.
    vm->DrawPlannerTimeBarLine(now.pdc(), NULL, CRect(0, 5, 20, 10));
    EXPECT_EQ(g_razpGlobalData.clrActiveCaption, now.At(10, 6));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, now.At(10, 9));
    EXPECT_EQ(back, now.At(10, 10));
    EXPECT_EQ(back, now.At(10, 4));

    DibDC header(20, 20, back);
    // The header call fills its area and adds a raised edge, light at the left and dark at the
    // right. The border call below draws lines only, dark on top and light at the bottom, and
    // leaves the middle alone.
    vm->DrawPlannerDayHeader(header.pdc(), NULL, CRect(0, 0, 20, 20));
    EXPECT_EQ(g_razpGlobalData.clrBtnHighlight, header.At(0, 10));
    EXPECT_EQ(g_razpGlobalData.clrBtnShadow, header.At(19, 10));
    EXPECT_EQ(g_razpGlobalData.clrBtnFace, header.At(10, 10));
    DibDC border(20, 20, back);
    vm->DrawPlannerDayHeaderBorder(border.pdc(), NULL, CRect(0, 0, 20, 20));
    EXPECT_EQ(g_razpGlobalData.clrBtnShadow, border.At(10, 0));
    EXPECT_EQ(g_razpGlobalData.clrBtnHighlight, border.At(10, 19));
    EXPECT_EQ(back, border.At(10, 10));

    DibDC nonWork(20, 20, back);
    vm->FillPlannerNonWorkArea(nonWork.pdc(), NULL, CRect(0, 0, 20, 20));
    EXPECT_EQ(g_razpGlobalData.clrBtnShadow, nonWork.At(10, 10));

    // Without bFill the middle must stay as it was; with it, the day gets the window colour.
    for (BOOL bFill : {FALSE, TRUE}) {
        DibDC day(20, 20, back);
        vm->FillPlannerSelectedDay(day.pdc(), NULL, CRect(0, 0, 20, 20), TRUE, bFill);
        EXPECT_EQ(bFill ? g_razpGlobalData.clrWindow : back, day.At(10, 10)) << bFill;
    }

    EXPECT_EQ(g_razpGlobalData.clrHighlight, vm->GetPlannerHighlightColor(NULL));
    EXPECT_EQ(vm->m_clrPlannerDefault, vm->GetPlannerDefaultAppointmentColor());
}

TEST(VisualManager, TheReportSortArrowIsTheHeaderTriangleInButtonColours)
{
    CRAZPVisualManager* vm = CRAZPVisualManager::GetInstance();
    for (BOOL bUp : {FALSE, TRUE}) {
        SCOPED_TRACE(bUp);
        DibDC report(30, 20), direct(30, 20);
        // The manager's arrow must match a direct DrawSortTriangle call with the same rectangle
        // and the button highlight and dark shadow colours. The second surface is that reference
        // picture, and the checks after the comparison make sure it is not empty.
        vm->DrawReportSortArrow(NULL, report.pdc(), CRect(5, 4, 21, 14), bUp);
        CRAZPVisualManager::DrawSortTriangle(direct.pdc(), CRect(5, 4, 21, 14), bUp,
                                             g_razpGlobalData.clrBtnHighlight, g_razpGlobalData.clrBtnDkShadow);
        EXPECT_EQ(direct.Pixels(), report.Pixels());
        // Up: the light base along the bottom; down: the dark base along the top.
        int nBase = 0;
        // The base lies on row 14, the rectangle's bottom value, for an up arrow and on row 4, its
        // top, for a down arrow. More than three pixels there tell a base from a tip.
        for (int x = 5; x < 21; x++)
            nBase += direct.At(x, bUp ? 14 : 4) == (bUp ? g_razpGlobalData.clrBtnHighlight : g_razpGlobalData.clrBtnDkShadow);
        EXPECT_GT(nBase, 3);
        // Column 13 is the middle of 5 to 21, where the tip points. One row beyond the tip's side,
        // 3 for up or 15 for down, the surface must still be white.
        EXPECT_EQ(RGB(255, 255, 255), direct.At(13, bUp ? 4 - 1 : 14 + 1));
    }
}

TEST(VisualManager, ACalendarBorderIsSunkenWithAWindowColouredInnerFrame)
{
    // The border is drawn on the calendar's window itself rather than a memory surface, so the
    // test needs a visible host and reads the result from the screen.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), _T("host"),
                              WS_POPUP | WS_VISIBLE, CRect(40, 40, 400, 300), NULL, 0));
    CRAZPCalendar cal;
    ASSERT_TRUE(cal.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 300, 230), &host, 100));
    // Pending paints are carried out first; otherwise a later one could draw over the border
    // before its pixels are read.
    host.UpdateWindow();
    cal.UpdateWindow();
    CRAZPVisualManager::GetInstance()->DrawCalendarBorder(&cal);
    CRect rect;
    cal.GetWindowRect(rect);
    // The screen DC uses the same coordinates as GetWindowRect, so the corners need no conversion.
    // The offsets of 20 keep the probes away from the corners, where two edges of different colour
    // meet.
    HDC hdc = ::GetDC(NULL);
    const COLORREF topLeft = ::GetPixel(hdc, rect.left, rect.top + 20);
    const COLORREF bottomRight = ::GetPixel(hdc, rect.right - 1, rect.bottom - 20);
    const COLORREF innerTop = ::GetPixel(hdc, rect.left + 20, rect.top + 1);
    const COLORREF innerRight = ::GetPixel(hdc, rect.right - 2, rect.top + 20);
    ::ReleaseDC(NULL, hdc);
    EXPECT_EQ(g_razpGlobalData.clrBarDkShadow, topLeft);
    EXPECT_EQ(g_razpGlobalData.clrBarHighlight, bottomRight);
    EXPECT_EQ(g_razpGlobalData.clrWindow, innerTop);
    EXPECT_EQ(g_razpGlobalData.clrWindow, innerRight);
    cal.DestroyWindow();
    host.DestroyWindow();
}

// Recording stand-in for the UxTheme entry points.
struct ThemeCall {
    HTHEME theme;
    int part, state;
    RECT rect;
};
// Filled in call order by RecordDraw. SetUp empties it before each ThemeStandIn test, and a test
// that counts calls clears it again just before the call it checks.
std::vector<ThemeCall> g_calls;

// Has the signature and calling convention of the theme drawing entry point, so it can be stored
// in its pointer. The rectangle is copied because the caller's may be gone by the time it is
// checked, and the DC is ignored, which lets tests pass NULL.
HRESULT WINAPI RecordDraw(HTHEME theme, HDC, int part, int state, const RECT* rect, const RECT*)
{
    g_calls.push_back({theme, part, state, *rect});
    return S_OK;
}

// These globals are the answers of the two fakes below. Plain function pointers carry no object,
// so a test sets the globals before it calls the theme layer.
const wchar_t* g_themeFile = L"";
const wchar_t* g_themeColor = L"";
HRESULT g_themeNameResult = S_OK;
// On a failure code it returns before touching the buffers, so the caller gets no names to use.
// lstrcpynW cuts at the buffer size and ends the text with a zero.
HRESULT WINAPI FakeThemeName(LPWSTR file, int cchFile, LPWSTR color, int cchColor, LPWSTR, int)
{
    if (g_themeNameResult != S_OK)
        return g_themeNameResult;
    lstrcpynW(file, g_themeFile, cchFile);
    lstrcpynW(color, g_themeColor, cchColor);
    return S_OK;
}

COLORREF g_themeColorValue = 0x123456;
HRESULT g_themeColorResult = S_OK;
// The expectations run inside the fake, so asking for another part, state or property fails the
// calling test.
HRESULT WINAPI FakeThemeColor(HTHEME, int part, int state, int prop, COLORREF* color)
{
    EXPECT_EQ(1, part);
    EXPECT_EQ(0, state);
    EXPECT_EQ(3823, prop);
    *color = g_themeColorValue;
    // The colour is stored even when the result is a failure, so a caller that looked only at the
    // value would be caught by the E_FAIL case below.
    return g_themeColorResult;
}

// gtest builds a new fixture for each test, so every test starts with its own theme object, whose
// handles and entry points SetUp replaces.
class ThemeStandIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        // The handles are made-up, distinct values: the recorded one shows which theme class a
        // method chose. RecordDraw only stores them and never looks behind them.
        theme.m_themeButton = (HTHEME)0x101;
        theme.m_themeCombo = (HTHEME)0x102;
        theme.m_themeProgress = (HTHEME)0x103;
        theme.m_themeWindow = (HTHEME)0x104;
        theme.m_pfDrawThemeBackground = RecordDraw;
    }
    void TearDown() override
    {
        // The fake handles must not reach the real CloseThemeData.
        theme.m_pfCloseThemeData = NULL;
    }
    // Gives -1 when nothing was recorded, which matches no expected state, instead of calling
    // back() on an empty vector.
    int LastState() const { return g_calls.empty() ? -1 : g_calls.back().state; }
    CRAZPWinXPThemeManager theme;
};

TEST_F(ThemeStandIn, CheckBoxStates)
{
    // Expected state = 1, 5 or 9 for unchecked, checked or indeterminate, plus 0 normal, 1
    // highlighted, 2 pressed or 3 disabled. Disabled beats pressed and pressed beats highlighted:
    // {TRUE, 2, FALSE, TRUE} gives 9 + 3 = 12. The last two rows show out-of-range states being
    // limited: 5 counts as 2 and gives 9, -3 counts as 0 and gives 1.
    struct { BOOL hl; int state; BOOL enabled; BOOL pressed; int expected; } cases[] = {
        {FALSE, 0, TRUE, FALSE, 1},  {FALSE, 1, TRUE, FALSE, 5},   {FALSE, 2, TRUE, FALSE, 9},
        {TRUE, 0, TRUE, FALSE, 2},   {TRUE, 1, TRUE, FALSE, 6},    {TRUE, 2, TRUE, FALSE, 10},
        {FALSE, 0, TRUE, TRUE, 3},   {TRUE, 1, TRUE, TRUE, 7},     {FALSE, 2, TRUE, TRUE, 11},
        {TRUE, 0, FALSE, TRUE, 4},   {FALSE, 1, FALSE, FALSE, 8},  {TRUE, 2, FALSE, TRUE, 12},
        {FALSE, 5, TRUE, FALSE, 9},  {FALSE, -3, TRUE, FALSE, 1},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(theme.DrawCheckBox(NULL, CRect(0, 0, 13, 13), c.hl, c.state, c.enabled, c.pressed));
        // This must stop the test when nothing was recorded, since back() below needs at least one
        // entry.
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(3, g_calls.back().part);
        EXPECT_EQ((HTHEME)0x101, g_calls.back().theme);
        EXPECT_EQ(c.expected, LastState())
            << "hl " << c.hl << " state " << c.state << " enabled " << c.enabled << " pressed "
            << c.pressed;
    }
}

TEST_F(ThemeStandIn, RadioComboAndProgress)
{
    // Same scheme as the check box with two groups: 1 to 4 unchecked, 5 to 8 checked. Disabled
    // again wins over pressed, and pressed over highlighted.
    struct { BOOL hl; BOOL checked; BOOL enabled; BOOL pressed; int expected; } radio[] = {
        {FALSE, TRUE, FALSE, TRUE, 8}, {TRUE, FALSE, FALSE, FALSE, 4}, {TRUE, TRUE, TRUE, TRUE, 7},
        {FALSE, FALSE, TRUE, TRUE, 3}, {TRUE, TRUE, TRUE, FALSE, 6},   {FALSE, TRUE, TRUE, FALSE, 5},
        {TRUE, FALSE, TRUE, FALSE, 2}, {FALSE, FALSE, TRUE, FALSE, 1},
    };
    for (const auto& c : radio) {
        EXPECT_TRUE(theme.DrawRadioButton(NULL, CRect(0, 0, 13, 13), c.hl, c.checked, c.enabled,
                                          c.pressed));
        EXPECT_EQ(2, g_calls.back().part);
        EXPECT_EQ(c.expected, LastState());
    }

    // Ordered by precedence: the first row sets all three flags and must come out as disabled, the
    // second drops that flag and gives dropped, the third leaves only the highlight.
    struct { BOOL disabled, dropped, hl; int expected; } combo[] = {
        {TRUE, TRUE, TRUE, 4}, {FALSE, TRUE, TRUE, 3}, {FALSE, FALSE, TRUE, 2}, {FALSE, FALSE, FALSE, 1}};
    for (const auto& c : combo) {
        EXPECT_TRUE(theme.DrawComboDropButton(NULL, CRect(0, 0, 9, 9), c.disabled, c.dropped, c.hl));
        EXPECT_EQ((HTHEME)0x102, g_calls.back().theme);
        EXPECT_EQ(1, g_calls.back().part);
        EXPECT_EQ(c.expected, LastState());
    }

    // Cleared so that the number of calls can be checked: this bar records only its background,
    // with no filled part.
    g_calls.clear();
    EXPECT_TRUE(theme.DrawProgressBar(NULL, NULL, CRect(0, 0, 100, 20), 0, 0, 0, 0, 0, TRUE));
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(1, g_calls[0].part);

    g_calls.clear();
    EXPECT_TRUE(theme.DrawProgressBar(NULL, NULL, CRect(0, 0, 100, 20), 10, 5, 0, 0, 0, FALSE));
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ(3, g_calls[1].part);
    // The filled part starts from the bar inset by three, (3, 3, 97, 17), which is 94 wide. A
    // position of 5 out of 10 takes half of that, 47, so the right edge is 3 + 47 = 50.
    EXPECT_EQ(CRect(3, 3, 50, 17), CRect(g_calls[1].rect));

    // The combo border needs only the window theme; it frames when active.
    DibDC dib(10, 10, RGB(1, 1, 1));
    EXPECT_TRUE(theme.DrawComboBorder(dib.pdc(), CRect(0, 0, 10, 10), FALSE, TRUE, FALSE));
    // The frame is drawn one pixel inside the rectangle, so the corner at (0, 0) keeps its colour.
    EXPECT_EQ(g_razpGlobalData.clrHighlight, dib.At(1, 1));
    EXPECT_EQ(RGB(1, 1, 1), dib.At(0, 0));
}

TEST_F(ThemeStandIn, WithoutEntryPointsNothingIsDrawn)
{
    // With no drawing entry point the methods return FALSE, which tells the caller to draw the
    // control some other way. The DC is NULL here, so a method that tried to draw regardless would
    // have nothing to draw on.
    theme.m_pfDrawThemeBackground = NULL;
    EXPECT_FALSE(theme.DrawCheckBox(NULL, CRect(0, 0, 9, 9), FALSE, 1, TRUE, FALSE));
    EXPECT_FALSE(theme.DrawRadioButton(NULL, CRect(0, 0, 9, 9), FALSE, TRUE, TRUE, FALSE));
    EXPECT_FALSE(theme.DrawComboDropButton(NULL, CRect(0, 0, 9, 9), FALSE, FALSE, FALSE));
    EXPECT_FALSE(theme.DrawProgressBar(NULL, NULL, CRect(0, 0, 9, 9), 1, 1, 0, 0, 0, FALSE));
    EXPECT_FALSE(theme.DrawPushButton(NULL, CRect(0, 0, 9, 9), NULL, 0));
    EXPECT_TRUE(g_calls.empty());

    // The rebar fill falls back to the bar face.
    DibDC dib(10, 10, RGB(1, 1, 1));
    // Unlike the methods above, the rebar fill reports TRUE even without the entry point, because
    // it has painted the background itself.
    EXPECT_TRUE(theme.FillRebarPane(dib.pdc(), NULL, CRect(0, 0, 10, 10)));
    EXPECT_EQ(g_razpGlobalData.clrBarFace, dib.At(5, 5));

    // The combo border depends on the window theme handle rather than on the entry point, so that
    // handle is what has to be missing here.
    theme.m_themeWindow = NULL;
    EXPECT_FALSE(theme.DrawComboBorder(NULL, CRect(0, 0, 9, 9), FALSE, TRUE, TRUE));
}

// The themed rebar fill reaches out to the frame's window edges; left and top
// only for a bar with no mini frame anywhere above it.
TEST_F(ThemeStandIn, RebarFillReachesTheFramesEdgesUnlessTheBarFloats)
{
    // SetUp leaves the rebar handle alone, so it is given here, as another distinct fake value.
    theme.m_themeRebar = (HTHEME)0x105;
    CFrameWnd* main = new CFrameWnd;  // deletes itself when destroyed
    ASSERT_TRUE(main->Create(NULL, _T("main"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CRAZPMiniFrameWnd* mini = new CRAZPMiniFrameWnd;
    // The parent frame handle is set by hand because the window is created through CWnd::CreateEx,
    // not through the mini frame's own creation code.
    mini->m_hParentFrame = main->GetSafeHwnd();
    ASSERT_TRUE(mini->CWnd::CreateEx(0, CRAZPGlobalData::RegisterWindowClass(_T("RAZPMiniFrame")), _T("mini"),
                                     WS_POPUP, CRect(320, 0, 520, 150), main, 0));
    const LPCTSTR lpszClass = AfxRegisterWndClass(0);
    struct Case {
        CWnd* pHost;
        BOOL bFloats;
    } cases[] = {{main, FALSE}, {mini, TRUE}};
    // One round hosts the bar under the main frame, the other under the mini frame. In both the
    // expected rectangle is worked out from the main frame's edges.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bFloats);
        // The bar sits in a holder window, not directly in the frame or mini frame.
        CWnd holder;
        ASSERT_TRUE(holder.Create(lpszClass, _T(""), WS_CHILD, CRect(10, 10, 190, 140), c.pHost, 1));
        CRAZPBaseControlBar bar;
        ASSERT_TRUE(bar.CWnd::CreateEx(0, lpszClass, _T(""), WS_CHILD, CRect(5, 5, 100, 30), &holder, 2));
        CRect rectMain;
        // The frame's screen rectangle is mapped as two points into the bar's client coordinates.
        // Under the main frame the bar sits 10 + 5 pixels into the client area, so left and top
        // come out at -15 or less.
        main->GetWindowRect(rectMain);
        ::MapWindowPoints(NULL, bar.GetSafeHwnd(), (LPPOINT)&rectMain, 2);
        const CRect rectBar(0, 0, 95, 25);
        CRect rectExpected = rectBar;
        // The fill never shrinks below the bar. Under the mini frame the bar's origin is at 320 +
        // 10 + 5 = 335 and 0 + 10 + 5 = 15 on the screen. With the sizes asked for, the main
        // frame's right edge maps to 300 - 335 = -35, so 95 stays, while its bottom maps to 200 -
        // 15 = 185, which beats 25.
        rectExpected.right = std::max(rectBar.right, rectMain.right);
        rectExpected.bottom = std::max(rectBar.bottom, rectMain.bottom);
        if (!c.bFloats) {
            rectExpected.left = rectMain.left;
            rectExpected.top = rectMain.top;
        }
        g_calls.clear();
        EXPECT_TRUE(theme.FillRebarPane(NULL, &bar, rectBar));
        ASSERT_EQ(1u, g_calls.size());
        EXPECT_EQ((HTHEME)0x105, g_calls[0].theme);
        EXPECT_EQ(0, g_calls[0].part);
        EXPECT_EQ(0, g_calls[0].state);
        EXPECT_EQ(rectExpected, CRect(g_calls[0].rect));
        // The windows go from the inside out, before their local CWnd objects do and before the
        // next round creates new ones.
        bar.DestroyWindow();
        holder.DestroyWindow();
    }
    // main owns mini, and destroying an owner also destroys its owned windows, so mini has to go
    // first while its pointer is still good.
    mini->DestroyWindow();
    main->DestroyWindow();
    theme.m_themeRebar = NULL;
}

TEST_F(ThemeStandIn, StandardWindowsTheme)
{
    // Without the name entry point the theme cannot be determined, and the answer is -1 rather
    // than 0.
    theme.m_pfGetCurrentThemeName = NULL;
    EXPECT_EQ(-1, theme.GetStandardWindowsTheme());

    theme.m_pfGetCurrentThemeName = FakeThemeName;
    theme.m_pfGetThemeColor = FakeThemeColor;
    // The answers are 1, 2 and 3 for the three Luna colour schemes, 0 for another theme and -1
    // when the name call fails. File and scheme names match whatever their case, and the folder
    // does not matter. The right names alone are not enough: a failed colour query or a colour
    // value of 1 also gives 0.
    struct {
        const wchar_t* file;
        const wchar_t* color;
        HRESULT nameResult, colorResult;
        COLORREF colorValue;
        int expected;
    } cases[] = {
        {L"C:\\WINDOWS\\Resources\\Themes\\Luna\\LUNA.MSSTYLES", L"NormalColor", S_OK, S_OK, 0x1234, 1},
        {L"C:\\Themes\\luna.msstyles", L"HomeStead", S_OK, S_OK, 0x1234, 2},
        {L"C:\\Themes\\Luna.msstyles", L"metallic", S_OK, S_OK, 0x1234, 3},
        {L"C:\\Themes\\Luna.msstyles", L"royale", S_OK, S_OK, 0x1234, 0},
        {L"C:\\Themes\\Royale.msstyles", L"NormalColor", S_OK, S_OK, 0x1234, 0},
        {L"C:\\Themes\\Luna.msstyles", L"NormalColor", S_OK, E_FAIL, 0x1234, 0},
        {L"C:\\Themes\\Luna.msstyles", L"NormalColor", S_OK, S_OK, 1, 0},
        {L"C:\\Themes\\Luna.msstyles", L"NormalColor", E_FAIL, S_OK, 0x1234, -1},
    };
    for (const auto& c : cases) {
        // The fakes read these globals when they are called, so they must be in place before the
        // theme is asked.
        g_themeFile = c.file;
        g_themeColor = c.color;
        g_themeNameResult = c.nameResult;
        g_themeColorResult = c.colorResult;
        g_themeColorValue = c.colorValue;
        EXPECT_EQ(c.expected, theme.GetStandardWindowsTheme());
    }
    // The results outlive this test as globals, so they go back to success for whichever test uses
    // the fakes next.
    g_themeNameResult = S_OK;
    g_themeColorResult = S_OK;
}

// A skin that overrides both operations of each shared name.
class CBothLayersSkin : public CRAZPVisualManager
{
public:
    // Each override logs its own text, so the order and choice of calls can be compared in one
    // step at the end.
    std::vector<std::string> calls;
    BOOL DrawComboDropButton(CDC*, CRect, BOOL, BOOL, BOOL) override
    {
        calls.push_back("theme drop button");
        return TRUE;
    }
    // The extra combo button parameter makes this an overload of the theme's version; a different
    // return type alone could not. It returns a colour where the theme's returns success.
    COLORREF DrawComboDropButton(CDC*, CRect, BOOL, BOOL, BOOL, CRAZPToolbarComboBoxButton*) override
    {
        calls.push_back("manager drop button");
        return 0;
    }
    BOOL DrawComboBorder(CDC*, CRect, BOOL, BOOL, BOOL) override
    {
        calls.push_back("theme border");
        return TRUE;
    }
    void DrawComboBorder(CDC*, CRect, BOOL, BOOL, BOOL, CRAZPToolbarComboBoxButton*) override
    {
        calls.push_back("manager border");
    }
    BOOL DrawCheckBox(CDC*, CRect, BOOL, int, BOOL, BOOL) override
    {
        calls.push_back("theme check box");
        return TRUE;
    }
    // BOOL is an int, so this and the theme's check box differ only in taking the rectangle by
    // reference or by value. If both were visible in one class, a call with a CRect would be
    // ambiguous, which is why the test goes through two pointer types.
    void DrawCheckBox(CDC*, const CRect&, int, BOOL, BOOL, BOOL) override { calls.push_back("manager check box"); }
};

// Both operations of each name are reached, the combo ones through the
// manager's own type, the theme's check box through the theme layer's.
TEST(VisualManager, BothLayersOperationsOfOneNameAreReachable)
{
    CBothLayersSkin skin;
    // Calls go through the base pointer, so overload choice uses the manager's declarations, not
    // the skin's, and the virtual call then lands in the skin.
    CRAZPVisualManager* pManager = &skin;
    const CRect rect(0, 0, 10, 10);
    EXPECT_TRUE(pManager->DrawComboDropButton(NULL, rect, FALSE, FALSE, FALSE));
    pManager->DrawComboDropButton(NULL, rect, FALSE, FALSE, FALSE, NULL);
    EXPECT_TRUE(pManager->DrawComboBorder(NULL, rect, FALSE, FALSE, FALSE));
    pManager->DrawComboBorder(NULL, rect, FALSE, FALSE, FALSE, NULL);
    // Points to the same object as its theme layer, where only the theme's check box can be seen.
    // The same spelling through pManager reaches the manager's version.
    CRAZPWinXPThemeManager* pTheme = pManager;
    EXPECT_TRUE(pTheme->DrawCheckBox(NULL, rect, FALSE, 1, TRUE, FALSE));
    pManager->DrawCheckBox(NULL, rect, 1, FALSE, FALSE, TRUE);
    EXPECT_EQ(skin.calls, (std::vector<std::string>{"theme drop button", "manager drop button", "theme border",
                                                     "manager border", "theme check box", "manager check box"}));
}

}  // namespace
