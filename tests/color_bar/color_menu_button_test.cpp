// Colour menu buttons on the test frame's toolbars: the popup opened with the
// real mouse, document colours, choosing, copies kept in step, the colour
// strip, customize mode, tear-off, a popup closed under its dialog, archive.
#include "color_test_host.h"
#include "RAZPColorDialog.h"
#include "RAZPMiniFrameWnd.h"
#include "RAZPToolbarCustomizeWnd.h"

#include <gtest/gtest.h>

#include "dialog_catcher.h"
#include "input_path_fixture.h"
#include "memory_canvas.h"
#include "poisoned_delete.h"
#include "screenshot.h"

#include <algorithm>
#include <utility>

namespace ORVISK_TEST_FILE {

using namespace color_test;

// Each test gets a frame of its own, made in SetUp and destroyed in TearDown; pBar1 and pBar2
// point at members of that frame, so they are usable only as long as it lives. The helpers turn
// button and cell rectangles into screen points, and the tests click those points with the real
// mouse. Results are then read back from three places: the popup's colour bar, the copies of the
// button on both toolbars, and the commands the frame has recorded. A popup goes away when a
// colour is picked, so tests look it up again instead of keeping the pointer.
class ColorMenuButtonTest : public ::testing::Test
{
protected:
    CColorTestFrame* pFrame = NULL;
    CRAZPToolBar* pBar1 = NULL;
    CRAZPToolBar* pBar2 = NULL;

    void SetUp() override
    {
        g_nAnimationType = 0;
        pFrame = CreateColorFrame();
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs.
        // That is why TearDown checks pFrame for NULL.
        ASSERT_NE(pFrame, (CColorTestFrame*)NULL);
        pBar1 = &pFrame->m_wndToolBar1;
        pBar2 = &pFrame->m_wndToolBar2;
    }
    void TearDown() override
    {
        // The customize flag is a global and would carry over into the next test. Popups are
        // closed before the frame is destroyed, and the messages pumped afterwards let remaining
        // teardown work finish before the count is taken.
        g_pToolbarCustomizeWnd = 0;
        CloseAllPopups();
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        PumpMessages(30);
        // Checked after every test of the fixture, so a popup object that outlives its window
        // fails the test that made it, even when that test does not look at popups itself.
        EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    }

    // Screen point for a press on the arrow of button i. When the arrow rectangle is empty the
    // whole button serves instead. The button at i has to be a menu button, since the result of
    // the cast is used directly.
    CPoint ArrowPoint(CRAZPToolBar* pBar, int i)
    {
        CRAZPToolbarMenuButton* pButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(i));
        CRect rect = pButton->m_rectArrow;
        if (rect.IsRectEmpty())
            rect = pButton->m_rect;
        pBar->ClientToScreen(rect);
        return rect.CenterPoint();
    }
    // Clicks the arrow, pumps messages for 50 ms and returns the popup the button then holds. The
    // result is NULL when nothing opened and also when the popup is not a colour popup. Call it
    // with the button's popup closed, because a click on an open one would close it.
    CColorPopup* OpenOn(CRAZPToolBar* pBar, int i)
    {
        ClickAt(ArrowPoint(pBar, i));
        PumpMessages(50);
        CRAZPToolbarMenuButton* pButton = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar->GetButton(i));
        return dynamic_cast<CColorPopup*>(pButton->GetPopupMenu());
    }
    // A function in spite of its name. It asks the button on bar 1 anew at each call, so
    // conditions polled in a wait see the popup go to NULL when it closes.
    CRAZPPopupMenu* pButtonPopup(int i) { return ColorButton(*pBar1, i)->GetPopupMenu(); }
    // The cell's rectangle is in the client coordinates of the colour bar inside the popup, not of
    // the popup window, so the bar does the conversion to the screen.
    CPoint CellPoint(CColorPopup* pPopup, int iIndex)
    {
        CRAZPColorBar& bar = pPopup->GetColorBar();
        CRect rect = bar.GetButton(iIndex)->m_rect;
        bar.ClientToScreen(rect);
        return rect.CenterPoint();
    }
};

// Opening the popup copies the button's palette, captions and command into the popup's colour bar,
// which works here in popup mode, not toolbar mode.
TEST_F(ColorMenuButtonTest, PopupOpensUnderTheButtonWithTheButtonsSettings)
{
    CColorPopup* pPopup = OpenOn(pBar1, 0);
    ASSERT_NE(pPopup, (CColorPopup*)NULL);
    CRAZPColorBar& bar = pPopup->GetColorBar();
    EXPECT_EQ(bar.GetColors().GetSize(), 20);
    EXPECT_EQ(bar.m_strAutoColor, CString(_T("Automatic")));
    EXPECT_EQ(bar.m_strOtherColor, CString(_T("More Colors...")));
    EXPECT_EQ(bar.GetCommandID(), (UINT)ID_TEXT_COLOR);
    EXPECT_FALSE(bar.IsToolbarMode());

    CRect rectButton = pBar1->GetButton(0)->m_rect;
    pBar1->ClientToScreen(rectButton);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    // The popup's top left corner has to meet the button's bottom left corner, with two pixels of
    // tolerance for borders.
    EXPECT_NEAR(rectPopup.top, rectButton.bottom, 2);
    EXPECT_NEAR(rectPopup.left, rectButton.left, 2);

    // document colours from the frame's answer
    EXPECT_EQ(pFrame->nDocColorRequests, 1);
    EXPECT_GE(CellIndex(&bar, kDocColor1, TRUE), 0);
    EXPECT_GE(CellIndex(&bar, kDocColor2, TRUE), 0);
    // Being in the bar's list is not enough: a cell that was not laid out has an empty rectangle
    // and could not be seen or clicked.
    EXPECT_FALSE(bar.GetButton(CellIndex(&bar, kDocColor1, TRUE))->m_rect.IsRectEmpty());
    orvisk_test::SaveWindowPng(pPopup->GetSafeHwnd(), "color_popup");
}

// A bar that deletes itself with its window.
class CSelfDeletingToolBar : public CRAZPToolBar
{
public:
    // MFC calls PostNcDestroy last, when the window is already gone. An object of this class
    // therefore has to come from new, and DestroyWindow ends its life: no member may be used after
    // that call.
    void PostNcDestroy() override { delete this; }
};

// The frame's document-colours handler takes the button off its bar, or
// destroys the bar, while the button's popup is being made: the click opens
// nothing and touches neither afterwards (both fault when read once deleted).
TEST_F(ColorMenuButtonTest, ADocumentColoursHandlerThatRemovesTheButtonOrDestroysItsBarOpensNothing)
{
    for (BOOL bDestroyBar : {FALSE, TRUE})
    {
        SCOPED_TRACE(bDestroyBar ? "the handler destroys the bar" : "the handler removes the button");
        orvisk_test::FaultCounter faults;
        CRAZPToolBar* pBar = new orvisk_test::GuardedOnDelete<CSelfDeletingToolBar>;
        ASSERT_TRUE(pBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE804));
        CRAZPColorMenuButton* pModel = MakeColorButton(ID_FILL_COLOR);
        // MakeColorButton returns a plain button, while the test needs one whose memory faults on
        // a late read. The settings are copied over, and the model, which is never put on a bar,
        // is deleted here.
        CRAZPColorMenuButton* pButton = new orvisk_test::GuardedOnDelete<CRAZPColorMenuButton>;
        pButton->CopyFrom(*pModel);
        delete pModel;
        ASSERT_EQ(pBar->InsertButton(*pButton), 0);
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
        pFrame->RecalcLayout();
        ASSERT_TRUE(pBar->FloatControlBar(CRect(420, 300, 520, 340)));
        PumpMessages(50);
        pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        // Read through pButton itself, so this also shows that the bar laid out the guarded object
        // and not a copy of it. With a filled arrow rectangle, ArrowPoint aims at the arrow and
        // not at the whole button.
        ASSERT_FALSE(pButton->m_rectArrow.IsRectEmpty());
        // The window handle and the click point are taken before the click, because in the second
        // round the bar and its button are deleted while the click is being handled.
        const HWND hwndBar = pBar->GetSafeHwnd();
        const CPoint ptArrow = ArrowPoint(pBar, 0);

        // Runs inside the click, while the popup is being made. The bar is taken off the frame's
        // list before DestroyWindow deletes it, so the frame keeps no pointer to a dead bar. The
        // lambda refers to variables of this round of the loop, so it is cleared again before the
        // round ends.
        pFrame->onDocColors = [&] {
            if (bDestroyBar)
            {
                pFrame->RemoveControlBar(pBar);
                pBar->DestroyWindow();
            }
            else
                pBar->RemoveButton(0);
        };
        // The frame's counter runs on across both rounds, so the test compares with its value just
        // before the click: the handler has to have run exactly once more.
        const int nRequests = pFrame->nDocColorRequests;
        ClickAt(ptArrow);
        PumpMessages(50);
        pFrame->onDocColors = nullptr;
        EXPECT_EQ(pFrame->nDocColorRequests, nRequests + 1);
        EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
        EXPECT_EQ(OpenColorPopup(), (CColorPopup*)NULL);
        EXPECT_TRUE(pFrame->commands.empty());
        EXPECT_EQ(::IsWindow(hwndBar), !bDestroyBar);
        // True only in the round that removed the button. The bar is then still there but empty,
        // and is taken down in the same order as in the handler. In the other round pBar is
        // already deleted and must not be used.
        if (::IsWindow(hwndBar))
        {
            EXPECT_EQ(pBar->GetCount(), 0);
            pFrame->RemoveControlBar(pBar);
            pBar->DestroyWindow();
        }
        PumpMessages(::GetDoubleClickTime());  // the next press is no double click
        // Read at the very end of the round, so that late reads from messages still queued after
        // the click or the teardown are counted too.
        EXPECT_EQ(faults.Faults(), 0);
    }
}

// Left and right ends (x, inclusive) of the dark text pixels in a band of an
// image; (-1, -1) when there are none.
std::pair<int, int> InkExtent(const orvisk_test::Image& image, const CRect& rect)
{
    std::pair<int, int> ext(-1, -1);
    // The band is clipped to the image, so a rectangle reaching past the captured window reads no
    // pixel outside it. Right and bottom are exclusive, as usual for a CRect.
    for (int y = std::max(0, (int)rect.top); y < std::min(image.height, (int)rect.bottom); y++)
        for (int x = std::max(0, (int)rect.left); x < std::min(image.width, (int)rect.right); x++)
        {
            const COLORREF clr = image.ColorAt(x, y);
            // All three channels have to be dark, so black text and the darker part of its
            // smoothed edges count, while light or strongly coloured pixels do not: (100, 100,
            // 100) is ink, (200, 0, 0) is not.
            if (GetRValue(clr) < 110 && GetGValue(clr) < 110 && GetBValue(clr) < 110)
            {
                // A negative first means no ink so far. Rows are scanned one after another, so a
                // later row can move either end: ink at x = 12, then 30, then 7 in the next row
                // gives (7, 30). The right end needs no such test, as any x is above -1.
                ext.first = ext.first < 0 ? x : std::min(ext.first, x);
                ext.second = std::max(ext.second, x);
            }
        }
    return ext;
}

// The captions of the popup are drawn whole: the text pixels of each text
// button span as wide as the whole caption drawn alone, also when a colour
// outside the palette puts the other-colour cell beside "More Colors...".
TEST_F(ColorMenuButtonTest, ThePopupsCaptionsAreNotCutOff)
{
    // This colour is not in the palette, which makes the popup show the extra cell for it and
    // leaves less room for the caption next to it.
    ColorButton(*pBar1, 0)->SetColor(RGB(1, 2, 3), FALSE);
    CColorPopup* pPopup = OpenOn(pBar1, 0);
    ASSERT_NE(pPopup, (CColorPopup*)NULL);
    CRAZPColorBar& bar = pPopup->GetColorBar();
    // Forces a complete paint before the capture, so the image does not hold a half drawn bar.
    bar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    PumpMessages(30);
    const orvisk_test::Image image = orvisk_test::CaptureWindow(bar.GetSafeHwnd());
    orvisk_test::SaveWindowPng(pPopup->GetSafeHwnd(), "color_popup_other_colour");

    const int iOtherCell = FindButton(&bar, [](const CColorButton* p) -> BOOL { return p->m_bIsOtherColor; });
    ASSERT_GE(iOtherCell, 0);
    EXPECT_FALSE(bar.GetButton(iOtherCell)->m_rect.IsRectEmpty());

    // Lambdas without captures convert to plain function pointers, so the three kinds of text
    // button can be walked in one loop.
    BOOL (*const preds[])(const CColorButton*) = {
        [](const CColorButton* p) -> BOOL { return p->m_bIsAutomatic; },
        [](const CColorButton* p) -> BOOL { return p->m_bIsOther; },
        [](const CColorButton* p) -> BOOL { return p->m_bIsLabel; },
    };
    for (auto pred : preds)
    {
        const int i = FindButton(&bar, pred);
        ASSERT_GE(i, 0);
        const CColorButton* pButton = (CColorButton*)bar.GetButton(i);
        CRect rect = pButton->m_rect;
        // Leaves out a two pixel frame on each side, whose dark border pixels would count as ink
        // and widen the measured text.
        rect.DeflateRect(2, 2);
        // The swatch is taken to be as wide as the row is high, and its dark pixels must not count
        // as text. A button 22 pixels high deflates to 18, so the search starts 2 + 18 = 20 pixels
        // from its left edge.
        if (pButton->m_bIsAutomatic)
            rect.left += rect.Height();   // right of the swatch
        const std::pair<int, int> ink = InkExtent(image, rect);
        ASSERT_GE(ink.first, 0) << (LPCTSTR)pButton->m_strText;

        // The same caption drawn alone, in the regular font, with room.
        orvisk_test::MemoryCanvas canvas(400, rect.Height(), RGB(255, 255, 255));
        // The previous font is kept and selected back after drawing, because a GDI object should
        // not stay selected in a context that is about to go away.
        HGDIOBJ hOldFont = ::SelectObject(canvas.Dc(), g_razpGlobalData.fontRegular.GetSafeHandle());
        ::SetTextColor(canvas.Dc(), RGB(0, 0, 0));
        ::SetBkMode(canvas.Dc(), TRANSPARENT);
        CRect rectAlone(0, 0, 400, rect.Height());
        ::DrawText(canvas.Dc(), pButton->m_strText, -1, &rectAlone, DT_SINGLELINE | DT_VCENTER);
        ::SelectObject(canvas.Dc(), hOldFont);
        const orvisk_test::Image alone = orvisk_test::CaptureDC(canvas.Dc(), 0, 0, 400, rect.Height());
        const std::pair<int, int> inkAlone = InkExtent(alone, CRect(0, 0, 400, rect.Height()));
        ASSERT_GE(inkAlone.first, 0);
        // Widths are compared, not positions, since the caption sits elsewhere in the button than
        // on the canvas. Ink from 30 to 95 in the popup and from 0 to 65 alone both span 65. A
        // caption cut at either end spans less; one pixel is allowed for rounding.
        EXPECT_NEAR(ink.second - ink.first, inkAlone.second - inkAlone.first, 1)
            << (LPCTSTR)pButton->m_strText;
        // and inside the button
        EXPECT_GE(ink.first, pButton->m_rect.left);
        // The right edge of the rectangle is exclusive while the ink end is inclusive, hence
        // strictly less here and greater or equal on the left.
        EXPECT_LT(ink.second, pButton->m_rect.right);
    }
}

// With bDocColors off the frame gives no document colours, and the search for a document cell has
// to come back with -1, not with an empty row.
TEST_F(ColorMenuButtonTest, WithoutAnAnswerThereIsNoDocumentRow)
{
    pFrame->bDocColors = FALSE;
    CColorPopup* pPopup = OpenOn(pBar1, 0);
    ASSERT_NE(pPopup, (CColorPopup*)NULL);
    CRAZPColorBar& bar = pPopup->GetColorBar();
    EXPECT_EQ(FindButton(&bar, [](const CColorButton* p) -> BOOL { return p->m_bIsDocument; }), -1);
}

// Follows one choice from the click to all its effects: the popup closes, the copies that share
// the command and the frame's own colour bar take the colour, and a single command arrives.
TEST_F(ColorMenuButtonTest, AChosenColourReachesEveryCopyOnceAndTheFrameOnce)
{
    CColorPopup* pPopup = OpenOn(pBar1, 0);
    ASSERT_NE(pPopup, (CColorPopup*)NULL);
    const int iRed = CellIndex(&pPopup->GetColorBar(), kRed);
    ASSERT_GE(iRed, 0);

    // hot tracking follows the mouse
    MoveTo(CellPoint(pPopup, iRed), 50);
    // The second move goes one pixel further inside the same cell, so the popup sees the mouse
    // moving over the cell after it has arrived there.
    MoveTo(CellPoint(pPopup, iRed) + CPoint(1, 1), 50);
    EXPECT_EQ(pPopup->GetColorBar().m_iHighlighted, iRed);

    ClickAt(CellPoint(pPopup, iRed));
    PumpMessages(50);
    EXPECT_EQ(ColorButton(*pBar1, 0)->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    EXPECT_EQ(ColorButton(*pBar1, 0)->GetColor(), kRed);
    EXPECT_EQ(ColorButton(*pBar1, 1)->GetColor(), kRed);
    EXPECT_EQ(ColorButton(*pBar2, 0)->GetColor(), kRed);
    // The third button belongs to another command and keeps its automatic colour, so the update
    // goes by command and not to all colour buttons.
    EXPECT_EQ(ColorButton(*pBar1, 2)->GetColor(), (COLORREF)-1);
    EXPECT_EQ(pFrame->m_wndColorBar.GetColor(), kRed);
    EXPECT_EQ(pFrame->Count(ID_TEXT_COLOR), 1);
    // Count looks at one command; the size of the whole list shows that no other command was sent
    // along with it.
    EXPECT_EQ(pFrame->commands.size(), 1u);
}

TEST_F(ColorMenuButtonTest, TheAutomaticButtonChoosesMinusOne)
{
    // Starts from red, because -1 is also the value a fresh button has and the test would
    // otherwise pass without any choice being made.
    ColorButton(*pBar1, 0)->SetColor(kRed);
    CColorPopup* pPopup = OpenOn(pBar1, 0);
    ASSERT_NE(pPopup, (CColorPopup*)NULL);
    const int iAuto = FindButton(&pPopup->GetColorBar(), [](const CColorButton* p) -> BOOL { return p->m_bIsAutomatic; });
    ASSERT_GE(iAuto, 0);
    ClickAt(CellPoint(pPopup, iAuto));
    EXPECT_EQ(ColorButton(*pBar1, 0)->GetColor(), (COLORREF)-1);
    EXPECT_EQ(ColorButton(*pBar2, 0)->GetColor(), (COLORREF)-1);
}

TEST_F(ColorMenuButtonTest, TheStripUnderTheImageShowsTheColour)
{
    // Each case gives the colour set, whether the button is disabled, and the pixel expected on
    // the strip. A disabled button shows the shadow colour whatever its own colour is, so the blue
    // of the last case must not appear.
    struct Case
    {
        COLORREF clr;
        BOOL bDisabled;
        COLORREF clrExpected;
    } cases[] = {
        { kRed, FALSE, kRed },
        { (COLORREF)-1, FALSE, RGB(0, 0, 0) },   // the automatic colour
        { RGB(0, 0, 255), TRUE, g_razpGlobalData.clrBarShadow },
    };
    for (const Case& c : cases)
    {
        CRAZPColorMenuButton* pButton = ColorButton(*pBar1, 0);
        pButton->SetColor(c.clr, FALSE);
        if (c.bDisabled)
            pButton->m_nStyle |= TBBS_DISABLED;
        else
            pButton->m_nStyle &= ~TBBS_DISABLED;
        pBar1->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpMessages(20);
        CRect rectStrip = pButton->GetColorStripRect();
        ASSERT_FALSE(rectStrip.IsRectEmpty());
        EXPECT_EQ(rectStrip.Height(), 5);
        pBar1->ClientToScreen(rectStrip);
        // Reads the real screen, so the redraw above has to be finished first. The centre of a
        // strip five pixels high is two pixels from its top and bottom, clear of any edge.
        EXPECT_EQ(ScreenPixel(rectStrip.CenterPoint()), c.clrExpected);
    }
    ColorButton(*pBar1, 0)->m_nStyle &= ~TBBS_DISABLED;
}

TEST_F(ColorMenuButtonTest, LargeIconsMakeTheStripTenPixelsHigh)
{
    CRAZPToolBar::SetLargeIcons(TRUE);
    pBar1->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(20);
    // The height is read while large icons are on and checked after they are off. The setting is
    // static, shared by all toolbars, and would otherwise reach later tests.
    const int nHeight = ColorButton(*pBar1, 0)->GetColorStripRect().Height();
    CRAZPToolBar::SetLargeIcons(FALSE);
    EXPECT_EQ(nHeight, 10);
}

TEST_F(ColorMenuButtonTest, AButtonWithoutColoursStillOpens)
{
    CRAZPColorMenuButton* pButton = ColorButton(*pBar1, 2);
    CArray<COLORREF, COLORREF> none;
    // An empty array takes the place of the button's own colours, so the popup is made from a
    // button that has no palette at all.
    pButton->SetColors(none);
    CColorPopup* pPopup = OpenOn(pBar1, 2);
    ASSERT_NE(pPopup, (CColorPopup*)NULL);
    // a bar made without colours takes the stock palette's
    EXPECT_EQ(pPopup->GetColorBar().GetColors().GetSize(), 20);
}

TEST_F(ColorMenuButtonTest, InCustomizeModeThePopupDoesNotOpen)
{
    g_pToolbarCustomizeWnd = 1;
    CRAZPColorMenuButton* pButton = ColorButton(*pBar1, 0);
    // Called directly and not through a click, so that the refusal can be seen in the return value
    // as well as in the popup that does not appear.
    EXPECT_FALSE(pButton->OpenPopupMenu(pBar1));
    PumpMessages(20);
    EXPECT_EQ(pButton->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    g_pToolbarCustomizeWnd = 0;
}

TEST_F(ColorMenuButtonTest, DraggingThePopupsCaptionTearsTheBarOffWhereTheMouseIsReleased)
{
    const UINT kTornID = 0xE901;
    // Gives the popup a caption to drag and names the ID the torn-off bar will get; the test later
    // finds the bar by that ID.
    ColorButton(*pBar1, 0)->SetTearOff(kTornID);
    CColorPopup* pPopup = OpenOn(pBar1, 0);
    ASSERT_NE(pPopup, (CColorPopup*)NULL);
    ASSERT_FALSE(pPopup->m_rectTearOffCaption.IsRectEmpty());
    CRect rectCaption = pPopup->m_rectTearOffCaption;
    pPopup->ClientToScreen(rectCaption);
    const CPoint ptFrom = rectCaption.CenterPoint();
    const CPoint ptTo(ptFrom.x + 150, ptFrom.y + 260);

    // The drag loop is modal: the input comes from a thread of its own.
    const DWORD dwThisThread = ::GetCurrentThreadId();
    // The second thread sends the mouse input while this one keeps pumping messages, and the modal
    // drag loop runs inside that pumping. Sending the input from this thread would block, as the
    // loop would hold the thread before the release was sent.
    auto dragCaption = [&](CPoint from, CPoint to) {
        orvisk_test::WhileInputThread([&] { orvisk_test::DragTearOffCaption(from, to, kTornID, dwThisThread); },
                                      [] { PumpMessages(0); });
        PumpMessages(100);
    };
    dragCaption(ptFrom, ptTo);

    EXPECT_EQ(pButtonPopup(0), (CRAZPPopupMenu*)NULL);
    CRAZPColorBar* pTorn =
        DYNAMIC_DOWNCAST(CRAZPColorBar, pFrame->GetDockManager()->FindBarByID(kTornID, TRUE));
    ASSERT_NE(pTorn, (CRAZPColorBar*)NULL);
    EXPECT_TRUE(pTorn->IsFloating());
    EXPECT_TRUE(pTorn->IsToolbarMode());
    EXPECT_EQ(pTorn->GetCommandID(), (UINT)ID_TEXT_COLOR);
    EXPECT_EQ(pTorn->GetColors().GetSize(), 20);
    // The drag loop captures the mouse; a capture left behind would send later clicks to the wrong
    // window.
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    CRAZPMiniFrameWnd* pMini = pTorn->GetParentMiniFrame(TRUE);
    ASSERT_NE(pMini, (CRAZPMiniFrameWnd*)NULL);
    CRect rectMini;
    pMini->GetWindowRect(rectMini);
    // The floating window has to cover the release point, which shows it was placed by the mouse
    // and not at a default position. The coordinates are printed when it does not.
    EXPECT_TRUE(rectMini.PtInRect(ptTo)) << rectMini.left << "," << rectMini.top << " " << rectMini.right << ","
                                         << rectMini.bottom;
    orvisk_test::SaveScreenPng(CRect(0, 0, 800, 600), "color_bar_torn_off_by_caption");

    // A second drag of the caption moves the existing bar instead of making another.
    pPopup = OpenOn(pBar1, 0);
    ASSERT_NE(pPopup, (CColorPopup*)NULL);
    // The second popup is a new window, so its caption is measured again. The target is offset
    // differently from the first, so the existing bar really has to move.
    rectCaption = pPopup->m_rectTearOffCaption;
    pPopup->ClientToScreen(rectCaption);
    const CPoint ptFrom2 = rectCaption.CenterPoint();
    const CPoint ptTo2(ptFrom2.x + 300, ptFrom2.y + 60);
    dragCaption(ptFrom2, ptTo2);
    // The same pointer under the same ID means the first bar was reused. It is compared as a
    // pointer, so pTorn has to be still alive at this point.
    EXPECT_EQ(pFrame->GetDockManager()->FindBarByID(kTornID, TRUE), (CRAZPBaseControlBar*)pTorn);
    CloseAllPopups();
    ColorButton(*pBar1, 0)->SetTearOff(0);
}

TEST_F(ColorMenuButtonTest, TearOffGivesAFloatingColourBarOfTheSameColoursAndCommand)
{
    CColorPopup* pPopup = OpenOn(pBar1, 0);
    ASSERT_NE(pPopup, (CColorPopup*)NULL);
    // Makes the bar directly, without the mouse. The caller owns the result and has to destroy and
    // delete it, as at the end of this test.
    CRAZPToolBar* pTorn = pPopup->CreateTearOffBar(pFrame, 0xE900, _T("Text colour"));
    ASSERT_NE(pTorn, (CRAZPToolBar*)NULL);
    CRAZPColorBar* pColorBar = DYNAMIC_DOWNCAST(CRAZPColorBar, pTorn);
    ASSERT_NE(pColorBar, (CRAZPColorBar*)NULL);
    // The popup goes before the checks, so the bar has to stand on its own copy of the colours and
    // the command.
    CloseAllPopups();

    EXPECT_EQ(pColorBar->GetCommandID(), (UINT)ID_TEXT_COLOR);
    EXPECT_EQ(pColorBar->GetColors().GetSize(), 20);
    EXPECT_TRUE(pColorBar->IsToolbarMode());
    CString strName;
    pColorBar->GetWindowText(strName);
    EXPECT_EQ(strName, CString(_T("Text colour")));
    // The mask keeps the alignment bits and compares them with the full set, so a bar that can
    // dock on some sides only would fail.
    EXPECT_EQ(pColorBar->GetEnabledAlignment() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_ANY);

    pColorBar->FloatControlBar(CRect(300, 200, 400, 300));
    PumpMessages(50);
    EXPECT_TRUE(pColorBar->IsFloating());
    orvisk_test::SaveScreenPng(CRect(0, 0, 800, 600), "color_bar_torn_off");

    // Each docking is followed by a layout pass before the state is read. The bar ends at the
    // bottom, and the click below is made on it there.
    for (UINT nDock : { AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_BOTTOM })
    {
        pFrame->DockControlBar(pColorBar, nDock);
        pFrame->RecalcLayout();
        PumpMessages(20);
        EXPECT_FALSE(pColorBar->IsFloating()) << nDock;
    }
    // choosing in the torn-off bar keeps the copies in step
    const int iRed = CellIndex(pColorBar, kRed);
    ClickAt(ButtonPoint(pColorBar, iRed));
    EXPECT_EQ(ColorButton(*pBar1, 0)->GetColor(), kRed);
    EXPECT_EQ(pFrame->Count(ID_TEXT_COLOR), 1);
    // This bar does not delete itself with its window, so the object is deleted separately, after
    // the window.
    pColorBar->DestroyWindow();
    delete pColorBar;
}

TEST_F(ColorMenuButtonTest, APopupClosedWhileItsColourDialogRunsIsSurvived)
{
    CColorPopup* pPopup = OpenOn(pBar1, 0);
    ASSERT_NE(pPopup, (CColorPopup*)NULL);
    const int iOther = FindButton(&pPopup->GetColorBar(), [](const CColorButton* p) -> BOOL { return p->m_bIsOther; });
    ASSERT_GE(iOther, 0);
    // Only the handle is kept: the popup object is gone once the dialog's answer has run, and
    // IsWindow can still be asked about a dead handle.
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    {
        orvisk_test::DialogCatcher catcher("Colors");
        // Runs while the dialog is in its modal loop, started from the popup's own click handling,
        // so that handler returns into a popup that has been destroyed. OK is posted, not sent, so
        // this function is finished before the dialog closes.
        catcher.answer = [&](HWND hwnd) {
            // the menu chain goes while the dialog is up
            ::DestroyWindow(hwndPopup);
            CRAZPColorDialog* pColorDlg = dynamic_cast<CRAZPColorDialog*>(CWnd::FromHandlePermanent(hwnd));
            if (pColorDlg != NULL)
                pColorDlg->SetCurrentColor(RGB(1, 2, 3));
            ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
        };
        ClickAt(CellPoint(pPopup, iOther));
        PumpMessages(80);
        EXPECT_EQ(catcher.Seen(), 1);
    }
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
    // OK was pressed in the dialog, yet no command arrives, because the popup that would have
    // passed the colour on no longer exists.
    EXPECT_EQ(pFrame->Count(ID_TEXT_COLOR), 0);
}

// ---------------------------------------------------------------------------
// A colour menu button inside a popup menu
// ---------------------------------------------------------------------------

// Toolbar 2 gets a menu button whose menu holds ID_MENU_COLOR and a plain
// item, and a colour menu button of ID_MENU_COLOR; the frame turns the menu
// item into a colour menu button whenever the menu opens.
class ColorItemInMenuTest : public ColorMenuButtonTest
{
protected:
    // Positions on toolbar 2 of the menu button and of the colour button sharing its item's
    // command. Both stay -1 until SetUp has inserted the buttons.
    int iMenuButton = -1;
    int iToolbarCopy = -1;

    void SetUp() override
    {
        ColorMenuButtonTest::SetUp();
        // A failed assertion in the base SetUp leaves only that function, so without this check
        // the code below would go on with a NULL frame and toolbar.
        if (HasFatalFailure())
            return;
        pFrame->bColorItemInMenus = TRUE;
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, ID_MENU_COLOR, _T("&Colour"));
        menu.AppendMenu(MF_STRING, ID_MENU_PLAIN, _T("&Plain"));
        // The button takes the menu's items over when it is made, so the menu handle can be
        // destroyed right after it, long before the menu is first opened.
        CRAZPToolbarMenuButton* pMenuButton =
            new CRAZPToolbarMenuButton(0, menu.GetSafeHmenu(), -1, _T("Menu"));
        pMenuButton->m_bShowText = TRUE;
        menu.DestroyMenu();
        iMenuButton = pBar2->InsertButton(*pMenuButton);
        iToolbarCopy = pBar2->InsertButton(*MakeColorButton(ID_MENU_COLOR));
        ASSERT_GE(iMenuButton, 0);
        ASSERT_GE(iToolbarCopy, 0);
        // The new buttons get their rectangles from these layout steps. Without them the first
        // click would aim at outdated positions.
        pBar2->AdjustLayout();
        pFrame->RecalcLayout();
        PumpMessages(50);
    }

    // Opens the menu with the mouse; the popup's colour item.
    CRAZPColorMenuButton* OpenMenu(CRAZPPopupMenu** ppMenu)
    {
        // There are two ways to fail: when no menu opened, both the result and *ppMenu are NULL;
        // when the menu opened without a colour item, only the result is. The returned item
        // belongs to the open menu and must not be used once that closes.
        ClickAt(ButtonPoint(pBar2, iMenuButton));
        CRAZPToolbarMenuButton* pMenuButton =
            DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar2->GetButton(iMenuButton));
        *ppMenu = pMenuButton->GetPopupMenu();
        if (*ppMenu == NULL)
            return NULL;
        CRAZPPopupMenuBar* pMenuBar = (*ppMenu)->GetMenuBar();
        const int iItem = pMenuBar->CommandToIndex(ID_MENU_COLOR);
        return iItem >= 0 ? DYNAMIC_DOWNCAST(CRAZPColorMenuButton, pMenuBar->GetButton(iItem)) : NULL;
    }

    // Opens the colour item's popup by resting the cursor on the item. (A
    // click would close a popup the rest had opened first, which on a busy
    // machine it may have.)
    CColorPopup* OpenColorItem(CRAZPPopupMenu* pMenu, CRAZPColorMenuButton* pItem)
    {
        CRAZPPopupMenuBar* pMenuBar = pMenu->GetMenuBar();
        CRect rect = pItem->m_rect;
        pMenuBar->ClientToScreen(rect);
        // Arrives three pixels beside the centre and then moves onto it, so the menu sees a
        // movement within the item before the rest begins.
        MoveTo(rect.CenterPoint() - CPoint(3, 0), 30);
        MoveTo(rect.CenterPoint(), 30);
        auto popup = [pItem] { return dynamic_cast<CColorPopup*>(pItem->GetPopupMenu()); };
        // The result of the wait is not used, since a popup that did not open in time shows as
        // NULL in the return value, which callers check.
        orvisk_test::WaitFor([&] { return popup() != NULL; });
        return popup();
    }
};

TEST_F(ColorItemInMenuTest, AColourChosenInTheItemsPopupReachesTheCopiesAndTheFrameOnce)
{
    CRAZPPopupMenu* pMenu = NULL;
    CRAZPColorMenuButton* pItem = OpenMenu(&pMenu);
    ASSERT_NE(pMenu, (CRAZPPopupMenu*)NULL);
    ASSERT_NE(pItem, (CRAZPColorMenuButton*)NULL);
    EXPECT_TRUE(pItem->m_bMenuMode);

    CColorPopup* pColorPopup = OpenColorItem(pMenu, pItem);
    ASSERT_NE(pColorPopup, (CColorPopup*)NULL);
    // The parent link is what makes the two popups one chain, so that choosing a colour can close
    // the menu as well.
    EXPECT_EQ(pColorPopup->GetParentPopupMenu(), pMenu);
    // the colour popup opens beside its item
    CRect rectMenu, rectColors;
    pMenu->GetWindowRect(rectMenu);
    pColorPopup->GetWindowRect(rectColors);
    // The menu's window includes its shadow, and the popup may overlap by one more pixel. With the
    // menu's right edge at 300 and a shadow of 4, the popup has to start at 295 or further right.
    EXPECT_GE(rectColors.left, rectMenu.right - pMenu->GetShadowSize() - 1);

    PumpMessages(50);
    // opening the item's popup runs no command
    EXPECT_EQ(pFrame->commands.size(), 0u);
    CRAZPColorBar& colorBar = pColorPopup->GetColorBar();
    EXPECT_EQ(colorBar.GetCommandID(), (UINT)ID_MENU_COLOR);
    const int iRed = CellIndex(&colorBar, kRed);
    ASSERT_GE(iRed, 0);
    CRect rectCell = colorBar.GetButton(iRed)->m_rect;
    colorBar.ClientToScreen(rectCell);
    MoveTo(rectCell.CenterPoint() - CPoint(1, 1), 30);
    ClickAt(rectCell.CenterPoint());
    PumpMessages(80);

    // the whole chain is gone, the command ran once and the copy on the toolbar shows the colour
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(pFrame->Count(ID_MENU_COLOR), 1);
    EXPECT_EQ(pFrame->commands.size(), 1u);
    EXPECT_EQ(ColorButton(*pBar2, iToolbarCopy)->GetColor(), kRed);
    // other commands' buttons keep theirs
    EXPECT_EQ(ColorButton(*pBar1, 0)->GetColor(), (COLORREF)-1);
}

// The keys are sent straight to the popup windows, so the test does not depend on which window has
// the keyboard focus.
TEST_F(ColorItemInMenuTest, KeysOpenTheItemsPopupEscapeClosesOnlyItAndEnterChoosesACell)
{
    CRAZPPopupMenu* pMenu = NULL;
    CRAZPColorMenuButton* pItem = OpenMenu(&pMenu);
    ASSERT_NE(pItem, (CRAZPColorMenuButton*)NULL);
    const HWND hwndMenu = pMenu->GetSafeHwnd();

    // Home highlights the colour item, Right opens its popup
    pMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    // Makes sure Home has landed on the colour item; otherwise Right would act on a different item
    // and the wait below would fail for an unclear reason.
    ASSERT_EQ(pMenu->GetMenuBar()->GetButton(pMenu->GetMenuBar()->m_iHighlighted), pItem);
    pMenu->SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_TRUE(orvisk_test::WaitFor([&] { return dynamic_cast<CColorPopup*>(pItem->GetPopupMenu()) != NULL; }));
    CColorPopup* pColorPopup = dynamic_cast<CColorPopup*>(pItem->GetPopupMenu());
    ASSERT_NE(pColorPopup, (CColorPopup*)NULL);
    EXPECT_EQ(pFrame->commands.size(), 0u);

    // Escape closes the colour popup only
    pColorPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    // Waits until at most one popup is left, then pumps a little longer. If Escape also closed the
    // menu, that would show in this extra time, and the checks after it would catch it.
    EXPECT_TRUE(orvisk_test::WaitFor([&] { return CRAZPPopupMenu::GetLiveCount() <= 1; }));
    PumpMessages(50);
    EXPECT_EQ(pItem->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
    ASSERT_TRUE(::IsWindow(hwndMenu));
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 1);

    // Enter opens it again; the arrows walk the cells and Enter chooses one
    pMenu->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_TRUE(orvisk_test::WaitFor([&] { return dynamic_cast<CColorPopup*>(pItem->GetPopupMenu()) != NULL; }));
    pColorPopup = dynamic_cast<CColorPopup*>(pItem->GetPopupMenu());
    ASSERT_NE(pColorPopup, (CColorPopup*)NULL);
    pColorPopup->SendMessage(WM_KEYDOWN, VK_HOME);
    pColorPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
    CRAZPColorBar& colorBar = pColorPopup->GetColorBar();
    CColorButton* pCell = DYNAMIC_DOWNCAST(CColorButton, colorBar.GetButton(colorBar.m_iHighlighted));
    ASSERT_NE(pCell, (CColorButton*)NULL);
    // Read before Enter is sent, because the cell is deleted together with its popup. The
    // automatic button stands for -1, not for the colour stored in it.
    const COLORREF clrExpected = pCell->m_bIsAutomatic ? (COLORREF)-1 : pCell->m_Color;
    pColorPopup->SendMessage(WM_KEYDOWN, VK_RETURN);
    // The chain closes and the command comes; a second would come at once.
    EXPECT_TRUE(orvisk_test::WaitFor([&] {
        return CRAZPPopupMenu::GetLiveCount() == 0 && !::IsWindow(hwndMenu) && pFrame->Count(ID_MENU_COLOR) >= 1;
    }));
    PumpMessages(50);
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    EXPECT_FALSE(::IsWindow(hwndMenu));
    EXPECT_EQ(pFrame->Count(ID_MENU_COLOR), 1);
    EXPECT_EQ(pFrame->commands.size(), 1u);
    EXPECT_EQ(ColorButton(*pBar2, iToolbarCopy)->GetColor(), clrExpected);
}

TEST_F(ColorItemInMenuTest, RestingOnTheItemOpensItsPopupAndTheOtherColoursDialogEndsTheChain)
{
    CRAZPPopupMenu* pMenu = NULL;
    CRAZPColorMenuButton* pItem = OpenMenu(&pMenu);
    ASSERT_NE(pItem, (CRAZPColorMenuButton*)NULL);
    CRect rect = pItem->m_rect;
    pMenu->GetMenuBar()->ClientToScreen(rect);
    MoveTo(rect.CenterPoint() - CPoint(3, 0), 30);
    MoveTo(rect.CenterPoint(), 30);
    CColorPopup* pColorPopup = NULL;
    // Polls for up to 100 rounds of 30 ms, about three seconds, and stops as soon as the hovering
    // has opened the popup.
    for (int i = 0; i < 100 && pColorPopup == NULL; i++)
    {
        PumpMessages(30);
        pColorPopup = dynamic_cast<CColorPopup*>(pItem->GetPopupMenu());
    }
    ASSERT_NE(pColorPopup, (CColorPopup*)NULL);
    EXPECT_EQ(pFrame->commands.size(), 0u);

    const int iOther =
        FindButton(&pColorPopup->GetColorBar(), [](const CColorButton* p) -> BOOL { return p->m_bIsOther; });
    ASSERT_GE(iOther, 0);
    CRect rectOther = pColorPopup->GetColorBar().GetButton(iOther)->m_rect;
    pColorPopup->GetColorBar().ClientToScreen(rectOther);
    {
        orvisk_test::DialogCatcher catcher("Colors");
        // Unlike the case where the popup is destroyed under its dialog, this answer leaves the
        // menu chain alone, so the chosen colour and one command do get through.
        catcher.answer = [&](HWND hwnd) {
            CRAZPColorDialog* pColorDlg = dynamic_cast<CRAZPColorDialog*>(CWnd::FromHandlePermanent(hwnd));
            if (pColorDlg != NULL)
                pColorDlg->SetCurrentColor(RGB(1, 2, 3));
            ::PostMessage(hwnd, WM_COMMAND, IDOK, 0);
        };
        MoveTo(rectOther.CenterPoint() - CPoint(2, 0), 30);
        ClickAt(rectOther.CenterPoint());
        PumpMessages(80);
        EXPECT_EQ(catcher.Seen(), 1);
    }
    EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
    EXPECT_EQ(g_pActivePopupMenu, (CRAZPPopupMenu*)NULL);
    EXPECT_EQ(pFrame->Count(ID_MENU_COLOR), 1);
    EXPECT_EQ(ColorButton(*pBar2, iToolbarCopy)->GetColor(), RGB(1, 2, 3));
}

// ---------------------------------------------------------------------------
// A button held since the press that opened a colour popup, through
// SendInput and through the X server, whose grab keeps the events of a held
// button on the pressed window
// ---------------------------------------------------------------------------

class ColorMenuButtonHeldTest : public orvisk_test::InputPathFixture<ColorMenuButtonTest>
{
protected:
    // The screen points of cells of the popup of bar 1's first button, read
    // from the popup opened once with a click.
    std::vector<CPoint> CellPoints(std::initializer_list<int> cells)
    {
        // The points are used after the popup has closed, which works because the popup opens at
        // the same place each time as long as the button does not move. An empty vector means the
        // popup did not open.
        std::vector<CPoint> points;
        CColorPopup* pPopup = OpenOn(pBar1, 0);
        EXPECT_NE(pPopup, (CColorPopup*)NULL);
        if (pPopup == NULL)
            return points;
        for (int iCell : cells)
            points.push_back(CellPoint(pPopup, iCell));
        CloseAllPopups();
        return points;
    }
    // Opens the popup just to find the cell's index and closes it again, so the held press that
    // follows starts from a closed popup. Gives -1 when there is no popup; callers have to check
    // that.
    int CellOf(COLORREF clr)
    {
        CColorPopup* pPopup = OpenOn(pBar1, 0);
        const int iCell = pPopup != NULL ? CellIndex(&pPopup->GetColorBar(), clr) : -1;
        CloseAllPopups();
        return iCell;
    }
    static void ParkAwayFromTheLastPress()
    {
        // Moves far from the toolbar and waits a little longer than the double click time, so two
        // presses on the same button in a row stay separate.
        MoveTo(CPoint(1270, 1010), ::GetDoubleClickTime() + 50);  // the press is no double click
    }
};

// A press on a colour button's arrow dragged down into its popup, onto a
// colour, and released there picks that colour, at a user's speed (the
// cursor has left the arrow when the press is handled) and paced.
TEST_P(ColorMenuButtonHeldTest, APressOnTheButtonDraggedOntoAColourPicksItOnTheRelease)
{
    const int iRed = CellOf(kRed);
    ASSERT_GE(iRed, 0);
    // Two neighbouring cells, one for each round. The assertion below makes sure their colours
    // differ, so the second round cannot pass on the colour left by the first.
    const int cells[] = {iRed, iRed + 1};
    const std::vector<CPoint> points = CellPoints({cells[0], cells[1]});
    ASSERT_EQ(points.size(), 2u);
    CColorPopup* pPopup = OpenOn(pBar1, 0);
    ASSERT_NE(pPopup, (CColorPopup*)NULL);
    CColorButton* pSecond = DYNAMIC_DOWNCAST(CColorButton, pPopup->GetColorBar().GetButton(cells[1]));
    ASSERT_NE(pSecond, (CColorButton*)NULL);
    const COLORREF colors[] = {kRed, pSecond->m_Color};
    ASSERT_NE(colors[0], colors[1]);
    CloseAllPopups();

    int i = 0;
    // The round number i picks both the point and the expected colour. Both arrays have two
    // entries, so kPaces may not hold more than two paces without adding cells.
    for (orvisk_test::Pace pace : orvisk_test::kPaces)
    {
        SCOPED_TRACE(orvisk_test::PaceName(pace));
        ParkAwayFromTheLastPress();
        pFrame->commands.clear();
        // Down into the popup first, then onto the colour.
        const CPoint ptArrow = ArrowPoint(pBar1, 0);
        // Straight below the arrow at the height of the cell. The path goes down and then
        // sideways: for an arrow at (50, 20) and a cell at (90, 80) it passes (50, 80).
        const CPoint ptBelow(ptArrow.x, points[i].y);
        auto pump = [](DWORD ms) { PumpMessages(ms); };
        orvisk_test::DragOptions o;
        // The button stays down after this first leg. MovePressed, with true as its last argument,
        // lets it go on the colour.
        o.bRelease = false;
        // At once means a single step and a pump that does nothing, so the press is still waiting
        // in the queue when the cursor has already left the arrow. The paced way takes four steps
        // and handles messages between them.
        if (pace == orvisk_test::Pace::AtOnce)
        {
            o.nSteps = 1;
            orvisk_test::Drag(ptArrow, ptBelow, o, [](DWORD) {});
        }
        else
        {
            o.nSteps = 4;
            orvisk_test::Drag(ptArrow, ptBelow, o, pump);
        }
        orvisk_test::MovePressed({points[i]}, pace, pump, true);
        // Waits for both the command and the closed popup, for at most five seconds, since the two
        // need not come at the same moment. The pumping after it gives a second command the chance
        // to show up.
        EXPECT_TRUE(orvisk_test::PumpUntil(
            [&] { return pFrame->Count(ID_TEXT_COLOR) > 0 && pButtonPopup(0) == NULL; }, 5000));
        PumpMessages(30);
        EXPECT_EQ(pFrame->commands, std::vector<UINT>{ID_TEXT_COLOR});
        EXPECT_EQ(ColorButton(*pBar1, 0)->GetColor(), colors[i]);
        EXPECT_EQ(ColorButton(*pBar2, 0)->GetColor(), colors[i]) << "the copy of the command";
        EXPECT_EQ(pButtonPopup(0), (CRAZPPopupMenu*)NULL);
        CloseAllPopups();
        i++;
    }
}

// Held from the press that opened the popup, the mouse goes onto a colour,
// which takes the highlight, and the button goes up off the colours: back on
// the button, on the frame away from the popup, off the frame. Nothing is
// picked, and the popup stays open for a click.
TEST_P(ColorMenuButtonHeldTest, AReleaseOffTheColoursPicksNothingAndLeavesThePopupOpen)
{
    const int iRed = CellOf(kRed);
    ASSERT_GE(iRed, 0);
    const CPoint ptRed = CellPoints({iRed})[0];
    const CPoint ptButton = ArrowPoint(pBar1, 0);
    struct Case
    {
        const char* pszWhere;
        CPoint pt;
    };
    const Case cases[] = {
        {"back on the button", ptButton},
        {"on the frame", CPoint(600, 450)},
        {"off the frame", CPoint(1000, 760)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhere);
        ParkAwayFromTheLastPress();
        pFrame->commands.clear();
        orvisk_test::DragOptions o;
        o.nSteps = 4;
        o.bRelease = false;
        // Messages are pumped during the drag, so the popup opens while the button is still held
        // and receives the later moves.
        orvisk_test::Drag(ptButton, ptRed, o, [](DWORD ms) { PumpMessages(ms); });
        CColorPopup* pPopup = dynamic_cast<CColorPopup*>(pButtonPopup(0));
        ASSERT_NE(pPopup, (CColorPopup*)NULL);
        EXPECT_EQ(pPopup->GetColorBar().m_iHighlighted, iRed) << "the held moves reach the popup";
        orvisk_test::MovePressed({c.pt}, orvisk_test::Pace::Paced, [](DWORD ms) { PumpMessages(ms); }, true);
        orvisk_test::PumpInput(50);
        // Compared with the earlier pointer, so a popup that had closed and opened again as a new
        // object would not count.
        EXPECT_EQ(pButtonPopup(0), (CRAZPPopupMenu*)pPopup) << "the popup stays open";
        EXPECT_TRUE(pFrame->commands.empty());
        EXPECT_EQ(ColorButton(*pBar1, 0)->GetColor(), (COLORREF)-1);
        EXPECT_EQ(::GetCapture(), (HWND)NULL);

        // A normal click after the release has to work as usual, which shows that the held press
        // has left no state behind in the popup.
        ClickAt(ptRed);
        EXPECT_TRUE(orvisk_test::WaitFor([&] { return pButtonPopup(0) == NULL; }));
        EXPECT_EQ(pFrame->commands, std::vector<UINT>{ID_TEXT_COLOR});
        EXPECT_EQ(ColorButton(*pBar1, 0)->GetColor(), kRed);
        // Back to automatic, because the next case expects -1 after its own release off the
        // colours.
        ColorButton(*pBar1, 0)->SetColor((COLORREF)-1);
        CloseAllPopups();
    }
}

// Parameterized tests run only when instantiated. Each test of the fixture is run once for each
// entry of kInputPaths, and the name function makes the path visible in the test's name.
INSTANTIATE_TEST_SUITE_P(Paths, ColorMenuButtonHeldTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// A press on a menu button held into its menu and resting on the colour item
// opens the item's colour popup; the button goes up on a colour, which is
// picked, or back on another item of the menu, which runs.
class ColorItemInMenuHeldTest : public orvisk_test::InputPathFixture<ColorItemInMenuTest>
{
};

TEST_P(ColorItemInMenuHeldTest, AHeldPressRestingOnTheColourItemEndsOnAColourOrAnotherItemOfTheMenu)
{
    // The points of the items and of the red cell, read from the menu opened
    // with clicks.
    CRAZPPopupMenu* pMenu = NULL;
    CRAZPColorMenuButton* pItem = OpenMenu(&pMenu);
    ASSERT_NE(pItem, (CRAZPColorMenuButton*)NULL);
    CRAZPPopupMenuBar* pMenuBar = pMenu->GetMenuBar();
    CRect rectItem = pItem->m_rect;
    pMenuBar->ClientToScreen(rectItem);
    CRect rectPlain = pMenuBar->GetButton(pMenuBar->CommandToIndex(ID_MENU_PLAIN))->m_rect;
    pMenuBar->ClientToScreen(rectPlain);
    CColorPopup* pColorPopup = OpenColorItem(pMenu, pItem);
    ASSERT_NE(pColorPopup, (CColorPopup*)NULL);
    const int iRed = CellIndex(&pColorPopup->GetColorBar(), kRed);
    ASSERT_GE(iRed, 0);
    const CPoint ptRed = CellPoint(pColorPopup, iRed);
    // Only the measured points are kept. The menu, its item and the colour popup are gone after
    // this call, and the cases below fetch new pointers.
    CloseAllPopups();

    // Into the colour popup beside the item first, then down to the colour;
    // straight down to the other item, moved and released at once, before
    // the colour popup's delayed close.
    struct Case
    {
        const char* pszWhere;
        std::vector<POINT> path;
        orvisk_test::Pace pace;
        UINT nCommand;
    };
    // Level with the menu item at the x of the red cell, so the mouse leaves the menu sideways and
    // crosses no other item. An item centre at (60, 120) and red at (200, 180) give (200, 120).
    const POINT ptBeside = {ptRed.x, rectItem.CenterPoint().y};
    const Case cases[] = {
        {"on a colour", {ptBeside, ptRed}, orvisk_test::Pace::Paced, ID_MENU_COLOR},
        {"on another item", {rectPlain.CenterPoint()}, orvisk_test::Pace::AtOnce, ID_MENU_PLAIN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhere);
        MoveTo(CPoint(1270, 1010), ::GetDoubleClickTime() + 50);
        pFrame->commands.clear();
        orvisk_test::DragOptions o;
        o.nSteps = 4;
        o.bRelease = false;
        orvisk_test::Drag(ButtonPoint(pBar2, iMenuButton), rectItem.CenterPoint(), o,
                          [](DWORD ms) { PumpMessages(ms); });
        // The menu opened by this press has its own bar and items, so they are looked up again;
        // the pointers from the measuring pass are no longer valid.
        CRAZPToolbarMenuButton* pMenuButton =
            DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pBar2->GetButton(iMenuButton));
        ASSERT_NE(pMenuButton->GetPopupMenu(), (CRAZPPopupMenu*)NULL);
        CRAZPPopupMenuBar* pHeldBar = pMenuButton->GetPopupMenu()->GetMenuBar();
        CRAZPColorMenuButton* pHeldItem =
            DYNAMIC_DOWNCAST(CRAZPColorMenuButton, pHeldBar->GetButton(pHeldBar->CommandToIndex(ID_MENU_COLOR)));
        ASSERT_NE(pHeldItem, (CRAZPColorMenuButton*)NULL);
        ASSERT_TRUE(orvisk_test::WaitFor([&] { return pHeldItem->GetPopupMenu() != NULL; }))
            << "resting on the item opens its popup";
        // The button goes up at the last point of the path only. A path with a single point moves
        // there and releases in the same call.
        for (size_t i = 0; i < c.path.size(); i++)
            orvisk_test::MovePressed({c.path[i]}, c.pace, [](DWORD ms) { PumpMessages(ms); }, i + 1 == c.path.size());
        EXPECT_TRUE(orvisk_test::WaitFor([&] { return !pFrame->commands.empty() && g_pActivePopupMenu == NULL; }));
        PumpMessages(30);
        EXPECT_EQ(pFrame->commands, std::vector<UINT>{c.nCommand});
        EXPECT_EQ(CRAZPPopupMenu::GetLiveCount(), 0);
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        CloseAllPopups();
    }
    // Checked after both cases: the first has set red, and the plain command of the second must
    // not have changed it.
    EXPECT_EQ(ColorButton(*pBar2, iToolbarCopy)->GetColor(), kRed);
}

INSTANTIATE_TEST_SUITE_P(Paths, ColorItemInMenuHeldTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         orvisk_test::InputPathTestName);

// ---------------------------------------------------------------------------
// Archive
// ---------------------------------------------------------------------------

TEST_F(ColorMenuButtonTest, RecordRoundTripsAndALoadedButtonTakesTheColourOfItsCommand)
{
    CRAZPColorMenuButton* pButton = ColorButton(*pBar1, 0);
    pButton->SetColumnsNumber(7);
    // Three different numbers, 7 columns and 2 and 3 for docking, so two fields written in the
    // wrong order would show below. The record holds the vertical count first, so 3 comes before
    // 2.
    pButton->SetDockCounts(2, 3);
    const std::vector<BYTE> bytes = Store(*pButton);

    // the tail after the menu button record
    const size_t nTail = 4 + 20 * 4 + 12 + 12 + (1 + 9) + (1 + 14) + (1 + 17) + 4 + 4;
    ASSERT_GT(bytes.size(), nTail);
    // Located from the end, so the length of the menu button record in front of it does not
    // matter. A new field at the end of the record would shift all these offsets.
    const BYTE* p = bytes.data() + bytes.size() - nTail;
    EXPECT_EQ(*(const int*)p, 20);
    EXPECT_EQ(*(const DWORD*)(p + 4), StandardColors()[0]);
    // Skips the count and the 80 bytes of colours. From here the three counts take 12 bytes and
    // the next group another 12, so the first string has its length at 24 and its text at 25.
    const BYTE* q = p + 4 + 80;
    EXPECT_EQ(*(const int*)q, 7);        // columns
    EXPECT_EQ(*(const int*)(q + 4), 3);  // vertical-dock columns
    EXPECT_EQ(*(const int*)(q + 8), 2);  // horizontal-dock rows
    EXPECT_EQ(*(const int*)(q + 12), 1); // automatic
    EXPECT_EQ(q[24], 9);
    EXPECT_EQ(memcmp(q + 25, "Automatic", 9), 0);

    // The only red copy is on the other toolbar, so a red loaded button can have taken its colour
    // from there and not from the bytes.
    ColorButton(*pBar2, 0)->SetColor(kRed, FALSE);
    CRAZPColorMenuButton loaded;
    ASSERT_TRUE(Load(loaded, bytes));
    EXPECT_EQ(loaded.GetColor(), kRed);
    EXPECT_EQ(loaded.m_nColumns, 7);
    EXPECT_EQ(loaded.m_strOtherButtonLabel, CString(_T("More Colors...")));
    // The loaded button is red, while the stored one was not, and still both give the same bytes:
    // the current colour is not part of the record.
    EXPECT_EQ(Store(loaded), bytes);
}

TEST_F(ColorMenuButtonTest, CorruptColourCountsAreRefused)
{
    CRAZPColorMenuButton* pButton = ColorButton(*pBar1, 0);
    const std::vector<BYTE> good = Store(*pButton);
    const size_t nTail = 4 + 20 * 4 + 12 + 12 + (1 + 9) + (1 + 14) + (1 + 17) + 4 + 4;
    const size_t posCount = good.size() - nTail;
    // A negative count, one over the limit, and one whose size in bytes, 0x40000000 * 4, is 2 to
    // the power of 32 and wraps to 0 in 32 bits. A size check made after such a multiplication
    // would let it pass.
    for (int nCount : { -5, 5000, 0x40000000 })
    {
        std::vector<BYTE> bytes = good;
        memcpy(&bytes[posCount], &nCount, 4);
        CRAZPColorMenuButton loaded;
        // One colour is set beforehand, so the test can tell a button left as it was from one that
        // was emptied or partly filled before the refusal.
        CArray<COLORREF, COLORREF> one;
        one.Add(RGB(7, 7, 7));
        loaded.SetColors(one);
        EXPECT_FALSE(Load(loaded, bytes)) << nCount;
        EXPECT_EQ(loaded.m_Colors.GetSize(), 1) << nCount;
    }
}

// Column and dock counts beyond what a colour bar shows, and more colours
// than it shows, are refused and leave the button as it was.
TEST_F(ColorMenuButtonTest, ColumnDockAndColourCountsAreBoundedByWhatTheBarShows)
{
    CRAZPColorMenuButton* pButton = ColorButton(*pBar1, 0);
    const std::vector<BYTE> good = Store(*pButton);
    const size_t nTail = 4 + 20 * 4 + 12 + 12 + (1 + 9) + (1 + 14) + (1 + 17) + 4 + 4;
    // The three counts start right after the colours. With a tail of 159 bytes and 84 for count
    // and colours, that is 75 bytes before the end.
    const size_t posColumns = good.size() - nTail + 4 + 20 * 4;
    // The offset picks the field: 0 columns, 4 vertical-dock columns, 8 horizontal-dock rows. 1024
    // is the largest value accepted in each of them and 1025 is refused. A negative column count
    // is not an error and is loaded as it stands.
    const struct
    {
        size_t at;
        int nValue;
        bool bLoads;
    } cases[] = {
        {0, 1025, false}, {0, INT_MAX, false}, {4, 5000, false}, {8, 0x40000000, false},
        {0, 1024, true},  {4, 1024, true},     {8, 1024, true},  {0, -3, true},
    };
    for (const auto& c : cases)
    {
        std::vector<BYTE> bytes = good;
        memcpy(&bytes[posColumns + c.at], &c.nValue, 4);
        CRAZPColorMenuButton loaded;
        loaded.SetColumnsNumber(5);
        EXPECT_EQ(c.bLoads, Load(loaded, bytes)) << c.at << " " << c.nValue;
        // Taken from the changed bytes, so it is the new value when the case alters the columns
        // and the original one when it alters a dock count. After a refusal the 5 set above has to
        // be still there.
        const int nStoredColumns = *(const int*)&bytes[posColumns];
        EXPECT_EQ(c.bLoads ? nStoredColumns : 5, loaded.m_nColumns) << c.at << " " << c.nValue;
    }
    for (int nColors : {1025, 1024})
    {
        // Each index gives a different colour, its low byte in red and the rest in green: 1023
        // becomes RGB(255, 3, 1). Storing takes both sizes, and the limit is applied on loading.
        CArray<COLORREF, COLORREF> colors;
        colors.SetSize(nColors);
        for (int i = 0; i < nColors; i++)
            colors[i] = RGB(i & 0xFF, i >> 8, 1);
        CRAZPColorMenuButton source;
        source.SetColors(colors);
        const std::vector<BYTE> bytes = Store(source);
        CRAZPColorMenuButton loaded;
        EXPECT_EQ(nColors <= 1024, Load(loaded, bytes)) << nColors;
        // 1024 colours come back complete. With 1025 the load is refused and the new button stays
        // at its 0 colours, not cut down to the first 1024.
        EXPECT_EQ(nColors <= 1024 ? nColors : 0, (int)loaded.m_Colors.GetSize()) << nColors;
    }
}

}  // namespace
