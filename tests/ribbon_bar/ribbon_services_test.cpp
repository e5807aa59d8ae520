// Services the frames ask of the ribbon bar: print-preview mode, the caption
// buttons of a maximized child and their commands, menu images drawn from
// the ribbon, and the command-update object.
#include "ribbon_bar_fixture.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPGlobalData.h"

#include <gtest/gtest.h>
#include <functional>

#include "../support/input_helpers.h"
#include "../support/window_helpers.h"
#include "../support/screenshot.h"
#include "../toolkit_draw/draw_test_common.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;
using orvisk_test::PumpMessages;

// A top-level window that records the system commands posted to it.
class CSysCommandTarget : public CWnd
{
public:
    // The style alone decides what a test sees: it fixes whether the window has a system menu and
    // which boxes it carries. WS_POPUP lets it exist with a NULL parent.
    BOOL CreateTarget(DWORD dwStyle)
    {
        return CWnd::CreateEx(0, AfxRegisterWndClass(0), _T("child"), dwStyle, CRect(700, 500, 900, 600), NULL, 0);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Swallowed rather than passed on: the default handling of SC_CLOSE would close the
        // window, and the tests still read its list and destroy it themselves afterwards.
        if (msg == WM_SYSCOMMAND) {
            // Stored whole, without masking the low four bits that Windows keeps for its own use,
            // so a command with extra bits there would not compare equal to SC_CLOSE.
            commands.push_back((UINT)wParam);
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    std::vector<UINT> commands;
};

class RibbonServices : public RibbonHostTest
{
protected:
    // The result follows the category index, so the tests compare order as well as membership.
    std::vector<CRAZPRibbonCategory*> Visible()
    {
        std::vector<CRAZPRibbonCategory*> v;
        for (int i = 0; i < bar->GetCategoryCount(); i++)
            if (bar->GetCategory(i)->IsVisible())
                v.push_back(bar->GetCategory(i));
        return v;
    }
    // Picks by runtime class because the tab group also holds an element that is no caption
    // button. The IDs are the system commands themselves, in group order.
    std::vector<UINT> CaptionButtons()
    {
        std::vector<UINT> v;
        CRAZPRibbonElementGroup& group = bar->GetTabElements();
        for (int i = 0; i < group.GetCount(); i++)
            if (group.GetAt(i)->IsKindOf(RUNTIME_CLASS(CRAZPRibbonCaptionButton)))
                v.push_back(group.GetAt(i)->GetID());
        return v;
    }
};

// Enters the mode from a state that differs from the default in two ways, one category hidden and
// the second one active, so that a plain "show all, activate the first" on leaving would fail.
TEST_F(RibbonServices, PrintPreviewShowsOnlyItsCategoryAndBringsBackTheTwoThatWereVisible)
{
    CRAZPRibbonCategory* pPreview = bar->AddCategory(_T("Print Preview"));
    pPreview->AddPanel(_T("Preview"))->Add(new CRAZPRibbonButton(0xE301, _T("Two Pages"), 4));
    bar->SetPrintPreviewCategory(pPreview);
    // Hidden before the mode starts, so it must stay hidden after it ends.
    bar->ShowCategory(bar->GetCategoryIndex(p.pDesign), FALSE);
    ASSERT_TRUE(bar->SetActiveCategory(p.pView));
    // The preview category is already missing from the visible ones here, before the mode is first
    // turned on.
    ASSERT_EQ((std::vector<CRAZPRibbonCategory*>{p.pHome, p.pView}), Visible());

    bar->SetPrintPreviewMode(TRUE);
    EXPECT_TRUE(bar->IsPrintPreviewMode());
    EXPECT_EQ(std::vector<CRAZPRibbonCategory*>{pPreview}, Visible());
    EXPECT_EQ(pPreview, bar->GetActiveCategory());
    EXPECT_TRUE(pPreview->IsActive());
    EXPECT_FALSE(p.pView->IsActive());
    EXPECT_NE(nullptr, bar->FindByID(0xE301, TRUE));

    // Leaving has to restore both the visible set and the active category, which was not the first
    // one.
    bar->SetPrintPreviewMode(FALSE);
    EXPECT_EQ((std::vector<CRAZPRibbonCategory*>{p.pHome, p.pView}), Visible());
    EXPECT_EQ(p.pView, bar->GetActiveCategory());
    EXPECT_TRUE(p.pView->IsActive());
    EXPECT_FALSE(pPreview->IsActive());
}

TEST_F(RibbonServices, PrintPreviewTwiceOnOrWithoutItsCategoryChangesOnlyTheFlag)
{
    // Without a print-preview category: no category is hidden or activated.
    bar->SetPrintPreviewMode(TRUE);
    // The flag follows the call even when there is no category to switch to.
    EXPECT_TRUE(bar->IsPrintPreviewMode());
    EXPECT_EQ(p.pHome, bar->GetActiveCategory());
    EXPECT_EQ((std::vector<CRAZPRibbonCategory*>{p.pHome, p.pView, p.pDesign}), Visible());
    bar->SetPrintPreviewMode(FALSE);
    EXPECT_FALSE(bar->IsPrintPreviewMode());

    // Twice on: the categories the first call hid come back at the end.
    CRAZPRibbonCategory* pPreview = bar->AddCategory(_T("Print Preview"));
    bar->SetPrintPreviewCategory(pPreview);
    bar->SetPrintPreviewMode(TRUE);
    // If this call noted the visible categories afresh, it would find only pPreview, and the three
    // hidden by the first call would be lost when the mode ends.
    bar->SetPrintPreviewMode(TRUE);
    EXPECT_EQ(std::vector<CRAZPRibbonCategory*>{pPreview}, Visible());
    bar->SetPrintPreviewMode(FALSE);
    EXPECT_EQ((std::vector<CRAZPRibbonCategory*>{p.pHome, p.pView, p.pDesign}), Visible());
    EXPECT_EQ(p.pHome, bar->GetActiveCategory());
}

// Runs one child window per row of the table. WS_SYSMENU is what brings any button at all; the
// minimize and maximize boxes add SC_MINIMIZE and SC_RESTORE in front of SC_CLOSE.
TEST_F(RibbonServices, MaximizeModeAddsTheChildsCaptionButtonsByItsStyle)
{
    // The expected IDs stand in group order with Close last, which the check of the disabled state
    // below relies on.
    struct Case {
        const char* name;
        DWORD dwStyle;
        bool bGrayClose;
        std::vector<UINT> expected;
        bool bCloseDisabled;
    } cases[] = {
        {"system menu with both boxes", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, false,
         {SC_MINIMIZE, SC_RESTORE, SC_CLOSE}, false},
        {"close greyed", WS_POPUP | WS_CAPTION | WS_SYSMENU, true, {SC_CLOSE}, true},
        {"no system menu", WS_POPUP | WS_CAPTION, false, {}, false},
    };
    for (const Case& c : cases) {
        CSysCommandTarget child;
        ASSERT_TRUE(child.CreateTarget(c.dwStyle)) << c.name;
        // With FALSE, GetSystemMenu returns this window's own copy of the menu, so the greying
        // touches no other window. It must come before SetMaximizeMode, because the button is
        // expected to be disabled as soon as that call returns.
        if (c.bGrayClose)
            ::EnableMenuItem(::GetSystemMenu(child.GetSafeHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        bar->SetMaximizeMode(TRUE, &child);
        EXPECT_EQ(c.expected, CaptionButtons()) << c.name;
        // Without a system menu the group's last element is not a Close button, so there is
        // nothing to check here.
        if (!c.expected.empty()) {
            CRAZPRibbonElementGroup& group = bar->GetTabElements();
            CRAZPBaseRibbonElement* pClose = group.GetAt(group.GetCount() - 1);
            EXPECT_EQ(c.bCloseDisabled, pClose->IsDisabled() != FALSE) << c.name;
            // The same mode again makes nothing anew.
            bar->SetMaximizeMode(TRUE, &child);
            // Compares pointers, not IDs: buttons removed and built again would show the same
            // commands but be other objects.
            EXPECT_EQ(pClose, group.GetAt(group.GetCount() - 1)) << c.name;
        }
        // Turned off before the child is destroyed, so no button is left pointing at a dead
        // window.
        bar->SetMaximizeMode(FALSE, NULL);
        EXPECT_TRUE(CaptionButtons().empty()) << c.name;
        // The one element left is the group's own, not a caption button; the next row of the table
        // starts from the same state.
        EXPECT_EQ(1, bar->GetTabElements().GetCount()) << c.name;
        child.DestroyWindow();
    }
}

// Covers the path from a real click to the posted command, then calls OnLButtonUp directly to set
// the pressed and highlighted states apart, and last changes the target window.
TEST_F(RibbonServices, ACaptionButtonClickPostsItsCommandToItsTargetOnlyWhenHighlighted)
{
    CSysCommandTarget child, other;
    ASSERT_TRUE(child.CreateTarget(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    ASSERT_TRUE(other.CreateTarget(WS_POPUP));
    bar->SetMaximizeMode(TRUE, &child);
    // The click below is real cursor input, so the frame has to be in front to receive it.
    orvisk_test::Activate(frame->GetSafeHwnd());
    CRAZPRibbonElementGroup& group = bar->GetTabElements();
    CRAZPBaseRibbonElement* pClose = group.GetAt(group.GetCount() - 1);
    ASSERT_EQ((UINT)SC_CLOSE, pClose->GetID());
    // At the right end of the tab row.
    CRect rectClient;
    bar->GetClientRect(rectClient);
    // Allows up to 4 pixels between the button and the right edge of the bar.
    EXPECT_LE(rectClient.right - pClose->GetRect().right, 4);
    EXPECT_LE(pClose->GetRect().bottom, bar->GetTabsHeight());
    // Element rectangles are in the bar's client coordinates, while the cursor moves in screen
    // coordinates.
    CPoint pt = pClose->GetRect().CenterPoint();
    bar->ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    // The bar must handle the mouse move before the click, since a button that is not highlighted
    // sends nothing.
    PumpMessages(40);
    orvisk_test::ClickHere();
    // The command is posted, not sent, so it reaches the child only when messages are pumped.
    PumpMessages(80);
    EXPECT_EQ(std::vector<UINT>{SC_CLOSE}, child.commands);
    // Pressed but not highlighted: nothing.
    pClose->SetPressed(TRUE);
    pClose->SetHighlighted(FALSE);
    pClose->OnLButtonUp(pClose->GetRect().CenterPoint());
    PumpMessages(30);
    // Still the single command from the real click above.
    EXPECT_EQ(1u, child.commands.size());
    // Retargeted.
    bar->SetCaptionButtonsWnd(&other);
    // The same button object is used again: a new target does not rebuild the buttons. Both states
    // are set by hand because no mouse move precedes this call.
    pClose->SetPressed(TRUE);
    pClose->SetHighlighted(TRUE);
    pClose->OnLButtonUp(pClose->GetRect().CenterPoint());
    PumpMessages(30);
    EXPECT_EQ(std::vector<UINT>{SC_CLOSE}, other.commands);
    // The old target gets nothing more, so the command goes to one window, not to both.
    EXPECT_EQ(1u, child.commands.size());
    bar->SetMaximizeMode(FALSE, NULL);
    child.DestroyWindow();
    other.DestroyWindow();
}

// Checks single pixels at the corners of the image's box to prove its position, then the cases in
// which the call reports FALSE and draws no image.
TEST_F(RibbonServices, AMenuImageLandsCentredAndDisabledOnlyForTheDrawing)
{
    // Only the command ID and the style are set; the image itself comes from the ribbon element
    // with that ID.
    CRAZPToolbarMenuButton item;
    item.m_nID = ID_RB_CUT;
    // The cut image (16 x 16): its coloured box starts 2 pixels in.
    draw_test::DibDC dc(21, 19);
    // The rectangle exceeds the image by 5 and 3 pixels, so centring puts the image at (5 / 2, 3 /
    // 2) = (2, 1). Those are the first terms in the coordinates below.
    EXPECT_TRUE(bar->DrawMenuImage(dc.pdc(), &item, CRect(0, 0, 21, 19)));
    EXPECT_EQ(RGB(30, 140, 30), dc.At(2 + 2, 1 + 2));
    EXPECT_EQ(RGB(255, 255, 255), dc.At(2 + 1, 1 + 1));
    // The box covers image pixels 2 to 13 both ways: 13 is still coloured, 14 is background again.
    EXPECT_EQ(RGB(30, 140, 30), dc.At(2 + 13, 1 + 13));
    EXPECT_EQ(RGB(255, 255, 255), dc.At(2 + 14, 1 + 14));
    // Too narrow.
    draw_test::DibDC narrow(15, 19);
    // One pixel less than the image's width of 16 is enough to refuse the drawing.
    EXPECT_FALSE(bar->DrawMenuImage(narrow.pdc(), &item, CRect(0, 0, 15, 19)));
    // Disabled for the drawing only.
    item.m_nStyle |= TBBS_DISABLED;
    draw_test::DibDC dis(21, 19);
    EXPECT_TRUE(bar->DrawMenuImage(dis.pdc(), &item, CRect(0, 0, 21, 19)));
    EXPECT_NE(RGB(30, 140, 30), dis.At(2 + 2, 1 + 2));
    // The menu item's disabled style may grey the image but must not stick to the ribbon's own
    // element.
    EXPECT_FALSE(p.pCut->IsDisabled());
    // An unknown command.
    item.m_nID = 12345;
    EXPECT_FALSE(bar->DrawMenuImage(dc.pdc(), &item, CRect(0, 0, 21, 19)));
}

// A toolkit popup menu of the frame: the item of a ribbon command shows the
// ribbon's image, drawn through the frame; another command shows none.
TEST_F(RibbonServices, AToolkitMenuOfTheFrameShowsTheRibbonImageOfACommand)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_RB_CUT, _T("Cut"));
    ::AppendMenu(hMenu, MF_STRING, ID_RB_UNKNOWN, _T("Unknown"));
    CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
    ASSERT_TRUE(pPopup->Create(frame, 120, 480, hMenu, FALSE, TRUE));
    PumpMessages(100);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    CRAZPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    ASSERT_EQ(2, pMenuBar->GetCount());
    // Paints at once, so the capture on the next line does not depend on a paint still waiting in
    // the queue.
    pMenuBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    const orvisk_test::Image img = orvisk_test::CaptureWindow(pMenuBar->GetSafeHwnd());
    // Looks only at the leftmost 30 pixels of an item, where the image stands, and stops at the
    // edge of the captured picture.
    auto countGreen = [&](const CRect& rectItem) {
        int n = 0;
        for (int y = rectItem.top; y < rectItem.bottom; y++)
            for (int x = rectItem.left; x < rectItem.left + 30 && x < img.width; x++)
                n += img.ColorAt(x, y) == RGB(30, 140, 30);
        return n;
    };
    // These rectangles are relative to the menu bar's window, the same window that was captured,
    // so they index the picture directly.
    const CRect rectCut = pMenuBar->GetButton(0)->m_rect, rectUnknown = pMenuBar->GetButton(1)->m_rect;
    orvisk_test::SaveWindowPng(hwndPopup, "ribbon_frame_menu_image");
    // The box is 12 pixels each way, about 144 in all, so a limit of 20 tells an image from none
    // without fixing its exact look.
    EXPECT_GT(countGreen(rectCut), 20);
    EXPECT_EQ(0, countGreen(rectUnknown));
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(30);
    EXPECT_FALSE(::IsWindow(hwndPopup));
}

// The elements of a command: the categories' (a hidden one's too), then
// the quick access copy, then the bar-level group's; the array is emptied
// first.
TEST_F(RibbonServices, ElementsOfACommandComeCategoriesFirstThenTheToolbarThenTheBarGroup)
{
    CRAZPRibbonButton* pInView = Button(ID_RB_CUT, _T("Cut"), 1);
    p.pView->GetPanel(0)->Add(pInView);
    // Hiding the category must not drop its element from the result.
    bar->ShowCategory(bar->GetCategoryIndex(p.pView), FALSE);
    CRAZPRibbonButton* pInGroup = Button(ID_RB_CUT, _T(""), 1);
    bar->AddToTabs(pInGroup);
    CRAZPRibbonQuickAccessBar& qat = bar->GetQuickAccessToolbar();
    // The toolbar holds its own object for the command, so the test has to look it up; the panel's
    // pointer would not match.
    CRAZPBaseRibbonElement* pCopy = qat.FindByID(ID_RB_CUT);
    ASSERT_NE(nullptr, pCopy);
    ASSERT_NE(p.pCut, pCopy);
    CRAZPRibbonElementArray ar;
    // An element of another command put in beforehand: if the array were not emptied, it would
    // stand at index 0 and the size would be 5.
    ar.Add(p.pBold);
    bar->GetElementsByID(ID_RB_CUT, ar);
    ASSERT_EQ(4, (int)ar.GetSize());
    EXPECT_EQ(p.pCut, ar[0]);
    EXPECT_EQ(pInView, ar[1]);
    EXPECT_EQ(pCopy, ar[2]);
    EXPECT_EQ(pInGroup, ar[3]);
    // A command that no element has leaves an empty array, not the four elements of the last call.
    bar->GetElementsByID(12345, ar);
    EXPECT_EQ(0, (int)ar.GetSize());
}

TEST_F(RibbonServices, TheCommandUpdateObjectChangesOnlyWhatDiffers)
{
    CRAZPRibbonCmdUI cmdUI;
    cmdUI.m_pOther = bar;
    cmdUI.SetUpdated(p.pCut);
    // Cleared so that the check after Enable shows the call sets it even though the element was
    // enabled already. MFC reads this flag after an update to decide whether to disable a command
    // that has no handler.
    cmdUI.m_bEnableChanged = FALSE;
    cmdUI.Enable(TRUE);
    EXPECT_TRUE(cmdUI.m_bEnableChanged);
    EXPECT_FALSE(p.pCut->IsDisabled());
    // An element is either checked or not, so the indeterminate value 2 counts as checked.
    cmdUI.SetCheck(2);
    EXPECT_TRUE(p.pCut->IsChecked());
    cmdUI.SetCheck(0);
    EXPECT_FALSE(p.pCut->IsChecked());
    cmdUI.SetText(p.pCut->GetText());
    EXPECT_EQ(CString(_T("Cut")), CString(p.pCut->GetText()));
    cmdUI.SetText(_T("Cut it"));
    EXPECT_EQ(CString(_T("Cut it")), CString(p.pCut->GetText()));
}

// The window that runs a command update: it counts its paints.
class CPaintCounter : public CWnd
{
public:
    BOOL CreateCounter()
    {
        // WS_VISIBLE is needed because a hidden window gets no WM_PAINT, and every count would
        // stay 0.
        return CWnd::CreateEx(0, AfxRegisterWndClass(0), _T("host"), WS_POPUP | WS_VISIBLE, CRect(600, 400, 800, 500),
                              NULL, 0);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // BeginPaint marks the window as painted. Without that pair WM_PAINT would keep coming and
        // the count would mean nothing.
        if (msg == WM_PAINT) {
            nPaints++;
            PAINTSTRUCT ps;
            ::BeginPaint(m_hWnd, &ps);
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    int nPaints = 0;
};

// Each change redraws the element in the window named by the update (an
// element of no category has no window of its own); SetText with the
// element's own label buffer and changes to the state it already has redraw
// nothing; SetRadio checks as SetCheck does.
TEST_F(RibbonServices, TheCommandUpdateRedrawsInItsOwnWindowAndTakesTheLabelBufferAsNoChange)
{
    CPaintCounter host;
    ASSERT_TRUE(host.CreateCounter());
    // Lets the window's first paint pass before the steps start counting.
    PumpMessages(30);
    CRAZPRibbonButton elem(ID_RB_UNLISTED, _T("Label"), -1);
    // The rectangle lies inside the host's 200 x 100 area and is not empty; redrawing an empty or
    // outside area would cause no paint to count.
    elem.SetRect(CRect(10, 10, 60, 30));
    ASSERT_EQ(nullptr, elem.GetParentWnd());
    CRAZPRibbonCmdUI cmdUI;
    cmdUI.m_pOther = &host;
    cmdUI.SetUpdated(&elem);
    // Equal text in a different buffer: the label is compared by address, so this counts as a
    // change and redraws, while the element's own buffer does not.
    const CString strSameText(_T("Label"));
    // The steps build on each other and must keep their order. For example "indeterminate" expects
    // 0 paints only because "check" has already set the state, and the element stays disabled
    // until the last step.
    struct Step {
        const char* pszName;
        std::function<void()> run;
        int nPaints;
        BOOL bDisabled, bChecked;
        const TCHAR* pszText;
    } steps[] = {
        {"disable", [&] { cmdUI.Enable(FALSE); }, 1, TRUE, FALSE, _T("Label")},
        {"disable again", [&] { cmdUI.Enable(FALSE); }, 0, TRUE, FALSE, _T("Label")},
        {"check", [&] { cmdUI.SetCheck(1); }, 1, TRUE, TRUE, _T("Label")},
        {"indeterminate", [&] { cmdUI.SetCheck(2); }, 0, TRUE, TRUE, _T("Label")},
        {"radio off", [&] { cmdUI.SetRadio(FALSE); }, 1, TRUE, FALSE, _T("Label")},
        {"radio on", [&] { cmdUI.SetRadio(TRUE); }, 1, TRUE, TRUE, _T("Label")},
        {"own buffer", [&] { cmdUI.SetText(elem.GetText()); }, 0, TRUE, TRUE, _T("Label")},
        {"same text elsewhere", [&] { cmdUI.SetText(strSameText); }, 1, TRUE, TRUE, _T("Label")},
        {"new text", [&] { cmdUI.SetText(_T("Other")); }, 1, TRUE, TRUE, _T("Other")},
        {"enable", [&] { cmdUI.Enable(TRUE); }, 1, FALSE, TRUE, _T("Other")},
    };
    for (const Step& step : steps) {
        host.nPaints = 0;
        step.run();
        // No messages are pumped between the step and this check, so a redraw counts only if it
        // paints before the call returns.
        EXPECT_EQ(step.nPaints, host.nPaints) << step.pszName;
        EXPECT_EQ(step.bDisabled, elem.IsDisabled()) << step.pszName;
        EXPECT_EQ(step.bChecked, elem.IsChecked()) << step.pszName;
        EXPECT_EQ(CString(step.pszText), CString(elem.GetText())) << step.pszName;
    }
    host.DestroyWindow();
}

// The colour strip: 4 pixels at the bottom of the image rectangle.
TEST_F(RibbonServices, AColourButtonDrawsItsStripInTheColourOrTheShadowWhenDisabled)
{
    CRAZPRibbonColorButton* pColor = p.pFontColor;
    // The value -1 stands for no chosen colour, which makes the strip fall back to the button's
    // automatic colour.
    pColor->SetColor((COLORREF)-1);
    // With a height of 20 the strip begins at row 20 - 4 = 16, the topmost row sampled below.
    const CRect rect(0, 0, 16, 20);
    draw_test::DibDC dc(16, 20);
    pColor->DrawImage(dc.pdc(), 1, rect);
    // Automatic colour red.
    EXPECT_EQ(RGB(255, 0, 0), dc.At(8, 17));
    EXPECT_EQ(RGB(255, 0, 0), dc.At(1, 16));
    // Rectangle with the null pen leaves the last row and column.
    EXPECT_EQ(RGB(255, 0, 0), dc.At(14, 18));
    // The image one pixel higher: its box (2 pixels in) starts on row 1.
    EXPECT_NE(RGB(255, 255, 255), dc.At(8, 1));
    // The image's top lies at row -1, so row 0 shows its second row, still outside the box.
    EXPECT_EQ(RGB(255, 255, 255), dc.At(8, 0));
    pColor->SetDisabled(TRUE);
    draw_test::DibDC dis(16, 20);
    pColor->DrawImage(dis.pdc(), 1, rect);
    EXPECT_EQ(g_razpGlobalData.clrBtnShadow, dis.At(8, 17));
    pColor->SetDisabled(FALSE);
}

// Twins are elements with the same command ID. The choice is made from each side in turn, and the
// frame's count shows one command per change, however many elements took the colour.
TEST_F(RibbonServices, AColourChoiceSetsEveryTwinAndSendsOneCommandTheSameColourNone)
{
    // Starts blue, so the green found later can only have come from the other button.
    CRAZPRibbonColorButton* pTwin = new CRAZPRibbonColorButton(ID_RB_FONT_COLOR, _T(""), 9, RGB(0, 0, 255));
    bar->AddToTabs(pTwin);
    bar->AdjustLayout();
    p.pFontColor->UpdateColor(RGB(0, 255, 0));
    EXPECT_EQ(RGB(0, 255, 0), pTwin->GetColor());
    EXPECT_EQ(1, frame->Count(ID_RB_FONT_COLOR));
    p.pFontColor->UpdateColor(RGB(0, 255, 0));
    EXPECT_EQ(1, frame->Count(ID_RB_FONT_COLOR));
    pTwin->UpdateColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), p.pFontColor->GetColor());
    EXPECT_EQ(2, frame->Count(ID_RB_FONT_COLOR));
}

TEST_F(RibbonServices, AColourButtonOpensItsPopupWithTheFramesDocumentColoursUnlessDisabled)
{
    CRAZPRibbonColorButton* pColor = p.pFontColor;
    pColor->SetDisabled(TRUE);
    // Called directly, past the mouse handling, to show that the method itself refuses: no popup,
    // and the frame is not asked for colours.
    pColor->OnShowPopupMenu();
    EXPECT_EQ(nullptr, pColor->GetPopupMenu());
    EXPECT_EQ(0, frame->nDocumentColorRequests);
    pColor->SetDisabled(FALSE);
    // The menu part opens the popup.
    CPoint pt = pColor->GetMenuRect().CenterPoint();
    // An empty menu rectangle would send the click to a meaningless point, so the test stops here
    // instead.
    ASSERT_FALSE(pColor->GetMenuRect().IsRectEmpty());
    bar->ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    PumpMessages(40);
    orvisk_test::ClickHere();
    PumpMessages(150);
    // The cast gives null for a popup of another type as well as for none, so the assertion below
    // covers both.
    CColorPopup* pPopup = dynamic_cast<CColorPopup*>(pColor->GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(1, frame->nDocumentColorRequests);
    // Every section whose flag is set, with the frame's document colours.
    CRAZPColorBar& colorBar = pPopup->GetColorBar();
    EXPECT_EQ(CString(_T("Automatic")), colorBar.m_strAutoColor);
    EXPECT_EQ(CString(_T("More Colors...")), colorBar.m_strOtherColor);
    EXPECT_EQ(CString(_T("Document Colors")), colorBar.m_strDocColors);
    std::vector<COLORREF> docColors;
    for (POSITION pos = colorBar.GetDocColors().GetHeadPosition(); pos != NULL;)
        docColors.push_back(colorBar.GetDocColors().GetNext(pos));
    // Compares order as well as content: the popup keeps the colours in the order the frame gave
    // them.
    EXPECT_EQ(frame->documentColors, docColors);
    orvisk_test::SaveScreenPng(CRect(0, 0, 800, 500), "ribbon_bar_color_popup");
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(50);
    // The button must let go of its popup once that closes, or it would keep a pointer to a window
    // that is gone.
    EXPECT_EQ(nullptr, pColor->GetPopupMenu());
}

// Without its flags a colour button's popup has none of the three sections
// and the frame is not asked for document colours.
TEST_F(RibbonServices, AColourPopupWithoutItsFlagsHasNoExtraSections)
{
    CRAZPRibbonColorButton* pPlain = new CRAZPRibbonColorButton(ID_RB_FONT_COLOR, _T("Plain"), 9, RGB(0, 0, 255));
    p.pFont->Add(pPlain);
    // The button was added after the bar had been laid out, so it needs a new layout before its
    // popup opens.
    bar->ForceRecalcLayout();
    PumpMessages(30);
    pPlain->OnShowPopupMenu();
    PumpMessages(100);
    CColorPopup* pPopup = dynamic_cast<CColorPopup*>(pPlain->GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(0, frame->nDocumentColorRequests);
    EXPECT_TRUE(pPopup->GetColorBar().m_strAutoColor.IsEmpty());
    EXPECT_TRUE(pPopup->GetColorBar().m_strOtherColor.IsEmpty());
    EXPECT_TRUE(pPopup->GetColorBar().m_strDocColors.IsEmpty());
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(50);
}

// Twins in a panel and on the quick access toolbar: a choice in either sets
// both and sends one command.
TEST_F(RibbonServices, AColourChoiceOnTheToolbarCopySetsThePanelsButtonAndSendsOneCommand)
{
    CRAZPRibbonQuickAccessBar& qat = bar->GetQuickAccessToolbar();
    qat.Add(p.pFontColor);
    bar->AdjustLayout();
    // Looks the toolbar's element up by ID, since the panel's pointer does not lead to it.
    CRAZPRibbonColorButton* pCopy = DYNAMIC_DOWNCAST(CRAZPRibbonColorButton, qat.FindByID(ID_RB_FONT_COLOR));
    ASSERT_NE(nullptr, pCopy);
    pCopy->UpdateColor(RGB(0, 128, 0));
    EXPECT_EQ(RGB(0, 128, 0), p.pFontColor->GetColor());
    EXPECT_EQ(1, frame->Count(ID_RB_FONT_COLOR));
    // The other direction: the panel's button is changed and the toolbar's one must follow,
    // bringing the total to two commands, not three or four.
    p.pFontColor->UpdateColor(RGB(128, 0, 0));
    EXPECT_EQ(RGB(128, 0, 0), pCopy->GetColor());
    EXPECT_EQ(2, frame->Count(ID_RB_FONT_COLOR));
}

}  // namespace
