// The ribbon bar in the host frame with the real mouse: placement, tabs,
// wheel, highlight, clicks, split buttons, sub-items, collapsing panels and
// their popups, the gallery, command state, tooltips, the minimized ribbon.
#include "ribbon_bar_fixture.h"
#include "RAZPGlobalData.h"
#include "RAZPToolbarCustomizeWnd.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "../support/input_helpers.h"
#include "../support/screenshot.h"
#include "../support/window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;
using orvisk_test::PumpMessages;

class RibbonBar : public RibbonHostTest
{
protected:
    void SetUp() override
    {
        g_nMenuShowDelay = 100;
        RibbonHostTest::SetUp();
    }
    CPoint OnScreen(CWnd* pWnd, CPoint pt)
    {
        pWnd->ClientToScreen(&pt);
        return pt;
    }
    CPoint Center(CRAZPBaseRibbonElement* pElem)
    {
        CWnd* pWnd = pElem->GetParentMenuBar() != NULL ? (CWnd*)pElem->GetParentMenuBar() : (CWnd*)bar;
        return OnScreen(pWnd, pElem->GetRect().CenterPoint());
    }
    void MoveTo(CPoint pt, DWORD dwSettle = 40)
    {
        orvisk_test::MoveCursorTo(pt);
        PumpMessages(dwSettle);
    }
    void ClickAt(CPoint pt, DWORD dwSettle = 80)
    {
        MoveTo(pt);
        orvisk_test::ClickHere();
        PumpMessages(dwSettle);
    }
    void SetFrameWidth(int cx)
    {
        CRect rect;
        frame->GetWindowRect(rect);
        frame->SetWindowPos(NULL, 0, 0, cx, rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages(30);
    }
    // Panels collapsed, or not shown because they do not fit even so.
    int CollapsedCount()
    {
        int n = 0;
        for (int i = 0; i < p.pHome->GetPanelCount(); i++)
            n += p.pHome->GetPanel(i)->IsCollapsed() || p.pHome->GetPanel(i)->GetRect().IsRectEmpty() ? 1 : 0;
        return n;
    }
    // The popup the element opened, when it is still open.
    CRAZPRibbonPanelMenu* OpenPanelMenu(CRAZPBaseRibbonElement* pElem)
    {
        return DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, pElem->GetPopupMenu());
    }
    // The gallery's palette popup, opened by a click on its menu icon.
    CRAZPRibbonPanelMenu* OpenGalleryPalette()
    {
        ClickAt(Center(p.pGallery->GetControlIcon(CRAZPRibbonPaletteIcon::nMenu)), 150);
        return OpenPanelMenu(p.pGallery);
    }
};

TEST_F(RibbonBar, TakesTheTopOfTheFrameAtItsReportedHeightAndTheViewTheRest)
{
    CRect rectClient, rectBar, rectView;
    frame->GetClientRect(rectClient);
    bar->GetWindowRect(rectBar);
    frame->ScreenToClient(rectBar);
    frame->m_wndView.GetWindowRect(rectView);
    frame->ScreenToClient(rectView);
    const CSize size = bar->CalcFixedSize(FALSE, TRUE);
    EXPECT_EQ(0, rectBar.top);
    EXPECT_EQ(rectClient.Width(), rectBar.Width());
    EXPECT_EQ(size.cy, rectBar.Height());
    EXPECT_EQ(bar->GetTabsHeight() + bar->GetCategoryHeight(), size.cy);
    EXPECT_EQ(rectBar.bottom, rectView.top);
    EXPECT_EQ(rectClient.bottom, rectView.bottom);
    EXPECT_EQ(RAZP_IDW_RIBBON_BAR, bar->GetDlgCtrlID());
    EXPECT_EQ(bar->GetTabsHeight(), bar->GetCategoryAreaRect().top);
}

TEST_F(RibbonBar, ATabClickActivatesItsCategoryAndHidesTheOldOnesElements)
{
    ASSERT_EQ(p.pHome, bar->GetActiveCategory());
    EXPECT_FALSE(p.pCut->GetRect().IsRectEmpty());
    ClickAt(OnScreen(bar, p.pView->GetTabRect().CenterPoint()));
    EXPECT_EQ(p.pView, bar->GetActiveCategory());
    EXPECT_TRUE(p.pView->IsActive());
    EXPECT_FALSE(p.pHome->IsActive());
    EXPECT_FALSE(p.pRuler->GetRect().IsRectEmpty());
    // The new category's panels fill the category area.
    EXPECT_TRUE(bar->GetCategoryAreaRect().PtInRect(p.pRuler->GetRect().CenterPoint()));
    ClickAt(OnScreen(bar, p.pHome->GetTabRect().CenterPoint()));
    EXPECT_EQ(p.pHome, bar->GetActiveCategory());
}

TEST_F(RibbonBar, TheWheelStepsThroughTheVisibleTabsAndAnswersFalseAtTheEnds)
{
    // Home, View, Design (visible): down goes right, up goes left.
    EXPECT_FALSE(bar->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0));
    EXPECT_EQ(p.pHome, bar->GetActiveCategory());
    EXPECT_TRUE(bar->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0));
    EXPECT_EQ(p.pView, bar->GetActiveCategory());
    EXPECT_TRUE(bar->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0));
    EXPECT_EQ(p.pDesign, bar->GetActiveCategory());
    EXPECT_FALSE(bar->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0));
    EXPECT_EQ(p.pDesign, bar->GetActiveCategory());
    // A hidden category is skipped.
    bar->ShowCategory(bar->GetCategoryIndex(p.pView), FALSE);
    EXPECT_TRUE(bar->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0));
    EXPECT_EQ(p.pHome, bar->GetActiveCategory());
    // Minimized: nothing.
    bar->SetMinimized(TRUE);
    EXPECT_FALSE(bar->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0));
    EXPECT_EQ(p.pHome, bar->GetActiveCategory());
}

TEST_F(RibbonBar, HoveringHighlightsAnElementAndItsPanelAndLeavingClearsThem)
{
    const CRect rectCut = p.pCut->GetRect();
    orvisk_test::Image before = orvisk_test::CaptureWindow(bar->GetSafeHwnd());
    MoveTo(Center(p.pCut));
    EXPECT_TRUE(p.pCut->IsHighlighted());
    EXPECT_TRUE(p.pClipboard->IsHighlighted());
    orvisk_test::Image after = orvisk_test::CaptureWindow(bar->GetSafeHwnd());
    // The raised border of the hot button: its top-left corner changes.
    EXPECT_NE(before.ColorAt(rectCut.left, rectCut.top), after.ColorAt(rectCut.left, rectCut.top));
    // Mouse-leave tracking reports the leave after the hover time.
    MoveTo(OnScreen(frame, CPoint(500, 380)), 800);
    EXPECT_FALSE(p.pCut->IsHighlighted());
    EXPECT_FALSE(p.pClipboard->IsHighlighted());
}

TEST_F(RibbonBar, PressAndReleaseSendsOneCommandPressMoveOffAndReleaseSendsNone)
{
    ClickAt(Center(p.pCut));
    EXPECT_EQ(1, frame->Count(ID_RB_CUT));
    EXPECT_FALSE(p.pCut->IsPressed());

    MoveTo(Center(p.pCopy));
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    PumpMessages(40);
    EXPECT_TRUE(p.pCopy->IsPressed());
    MoveTo(OnScreen(frame, CPoint(500, 380)));
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(40);
    EXPECT_EQ(0, frame->Count(ID_RB_COPY));
    EXPECT_FALSE(p.pCopy->IsPressed());
    EXPECT_EQ(1u, frame->commands.size());
}

TEST_F(RibbonBar, ASplitButtonsMenuPartOpensItsSubItemsAndItsCommandPartSendsTheCommand)
{
    const CRect rectMenu = p.pPaste->GetMenuRect();
    const CRect rectCommand = p.pPaste->GetCommandRect();
    ASSERT_FALSE(rectMenu.IsRectEmpty());
    ASSERT_FALSE(rectCommand.IsRectEmpty());
    ClickAt(OnScreen(bar, rectCommand.CenterPoint()));
    EXPECT_EQ(1, frame->Count(ID_RB_PASTE));
    EXPECT_EQ(nullptr, p.pPaste->GetPopupMenu());

    ClickAt(OnScreen(bar, rectMenu.CenterPoint()), 150);
    CRAZPRibbonPanelMenu* pMenu = OpenPanelMenu(p.pPaste);
    ASSERT_NE(nullptr, pMenu);
    EXPECT_TRUE(p.pPaste->IsDroppedDown());
    CRAZPRibbonPanel* pPanel = pMenu->GetPanelMenuBar().GetPanel();
    ASSERT_NE(nullptr, pPanel);
    EXPECT_TRUE(pPanel->IsMenuMode());
    ASSERT_EQ(2, pPanel->GetCount());
    EXPECT_EQ(1, frame->Count(ID_RB_PASTE));
    // Choosing the second item posts its command once and closes the popup.
    const HWND hwndPopup = pMenu->GetSafeHwnd();
    ClickAt(Center(pPanel->GetAt(1)), 150);
    EXPECT_EQ(1, frame->Count(ID_RB_PASTE_SPECIAL));
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_FALSE(p.pPaste->IsDroppedDown());
}

TEST_F(RibbonBar, AButtonsOwnMenuOpensThreeTimesAndStaysTheButtons)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenu(hMenu, MF_STRING, ID_RB_SELECT_ALL, _T("Select All"));
    ::AppendMenu(hMenu, MF_STRING, ID_RB_SELECT_NONE, _T("Select None"));
    p.pFind->SetMenu(hMenu, TRUE);
    p.pFind->SetSplit(FALSE);
    bar->ForceRecalcLayout();
    PumpMessages(30);
    for (int i = 0; i < 3; i++) {
        ClickAt(Center(p.pFind), 150);
        CRAZPPopupMenu* pPopup = p.pFind->GetPopupMenu();
        ASSERT_NE(nullptr, pPopup) << "open " << i;
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        EXPECT_TRUE(::IsWindowVisible(hwndPopup)) << "open " << i;
        pPopup->SendMessage(WM_CLOSE);
        PumpMessages(60);
        EXPECT_FALSE(::IsWindow(hwndPopup)) << "open " << i;
        EXPECT_FALSE(p.pFind->IsDroppedDown()) << "open " << i;
        // The menu is still the button's, whole.
        ASSERT_TRUE(::IsMenu(hMenu)) << "after close " << i;
        EXPECT_EQ(2, ::GetMenuItemCount(hMenu));
    }
}

TEST_F(RibbonBar, AButtonWithSubItemsAndNoSplitOpensAOneColumnMenuOnPress)
{
    ClickAt(Center(p.pSelect), 150);
    CRAZPRibbonPanelMenu* pMenu = OpenPanelMenu(p.pSelect);
    ASSERT_NE(nullptr, pMenu);
    CRAZPRibbonPanel* pPanel = pMenu->GetPanelMenuBar().GetPanel();
    ASSERT_EQ(2, pPanel->GetCount());
    // One column: same left edge, one below the other.
    EXPECT_EQ(pPanel->GetAt(0)->GetRect().left, pPanel->GetAt(1)->GetRect().left);
    EXPECT_EQ(pPanel->GetAt(0)->GetRect().bottom, pPanel->GetAt(1)->GetRect().top);
    EXPECT_EQ(0, frame->Count(ID_RB_SELECT));
    orvisk_test::SaveScreenPng(CRect(0, 0, 1100, 600), "ribbon_bar_select_menu");
    // Hover highlights inside the popup; Enter runs the highlighted item.
    MoveTo(Center(pPanel->GetAt(0)));
    EXPECT_TRUE(pPanel->GetAt(0)->IsHighlighted());
    const HWND hwndPopup = pMenu->GetSafeHwnd();
    pMenu->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    PumpMessages(80);
    EXPECT_EQ(1, frame->Count(ID_RB_SELECT_ALL));
    EXPECT_FALSE(::IsWindow(hwndPopup));
}

TEST_F(RibbonBar, NarrowingCollapsesPanelsStepByStepAndWideningRestoresThem)
{
    // Widths from wide to narrow: the collapsed count never falls, the
    // last panel collapses first, and at the narrowest all are collapsed.
    const int widths[] = {1000, 700, 560, 460, 380, 300, 220, 160};
    int nLast = 0;
    std::vector<int> counts;
    for (int cx : widths) {
        SetFrameWidth(cx);
        const int n = CollapsedCount();
        counts.push_back(n);
        EXPECT_GE(n, nLast) << "width " << cx;
        nLast = n;
        // Collapsed panels show only their default button.
        for (int i = 0; i < p.pHome->GetPanelCount(); i++) {
            CRAZPRibbonPanel* pPanel = p.pHome->GetPanel(i);
            if (pPanel->IsCollapsed()) {
                for (int e = 0; e < pPanel->GetCount(); e++)
                    EXPECT_TRUE(pPanel->GetAt(e)->GetRect().IsRectEmpty());
            }
        }
    }
    EXPECT_EQ(0, counts.front());
    EXPECT_EQ(p.pHome->GetPanelCount(), counts.back());
    SetFrameWidth(160);
    orvisk_test::SaveWindowPng(frame->GetSafeHwnd(), "ribbon_bar_narrow");
    SetFrameWidth(1000);
    EXPECT_EQ(0, CollapsedCount());
    EXPECT_FALSE(p.pCut->GetRect().IsRectEmpty());
}

TEST_F(RibbonBar, ACollapsedPanelsButtonOpensACopyWhereHoverClickAndKeysWork)
{
    SetFrameWidth(200);
    ASSERT_TRUE(p.pClipboard->IsCollapsed());
    CRAZPRibbonDefaultPanelButton& btn = p.pClipboard->GetDefaultButton();
    ClickAt(OnScreen(bar, btn.GetRect().CenterPoint()), 150);
    CRAZPRibbonPanelMenu* pMenu = OpenPanelMenu(&btn);
    ASSERT_NE(nullptr, pMenu);
    CRAZPRibbonPanel* pCopy = pMenu->GetPanelMenuBar().GetPanel();
    ASSERT_NE(nullptr, pCopy);
    ASSERT_EQ(p.pClipboard->GetCount(), pCopy->GetCount());
    EXPECT_FALSE(pCopy->IsCollapsed());
    // The popup sits below the button and holds the copy laid out uncollapsed.
    CRect rectPopup;
    pMenu->GetWindowRect(rectPopup);
    CRect rectBtn = btn.GetRect();
    bar->ClientToScreen(rectBtn);
    EXPECT_EQ(rectBtn.left, rectPopup.left);
    EXPECT_GE(rectPopup.top, rectBtn.bottom - 1);
    CRect rectClient;
    pMenu->GetPanelMenuBar().GetClientRect(rectClient);
    for (int i = 0; i < pCopy->GetCount(); i++) {
        EXPECT_FALSE(pCopy->GetAt(i)->GetRect().IsRectEmpty()) << i;
        EXPECT_EQ(p.pClipboard->GetAt(i), pCopy->GetAt(i)->GetOriginal());
    }
    orvisk_test::SaveScreenPng(CRect(0, 0, 700, 500), "ribbon_bar_collapsed_popup");
    // Hover and keys.
    CRAZPBaseRibbonElement* pCutCopy = pCopy->GetAt(1);
    MoveTo(Center(pCutCopy));
    EXPECT_TRUE(pCutCopy->IsHighlighted());
    EXPECT_TRUE(pMenu->GetPanelMenuBar().OnKey(VK_DOWN));
    EXPECT_FALSE(pCutCopy->IsHighlighted());
    // A click on Cut: posted once, the popup closes.
    const HWND hwndPopup = pMenu->GetSafeHwnd();
    ClickAt(Center(pCutCopy), 150);
    EXPECT_EQ(1, frame->Count(ID_RB_CUT));
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_FALSE(btn.IsDroppedDown());
    EXPECT_FALSE(p.pCut->IsPressed());
}

// Pixels of a window's client rectangle as the screen shows it: how many have
// the window colour (an empty gallery box) and how many colours there are.
static void ScreenColours(CWnd* pWnd, CRect rect, int& nWindowColour, int& nColours)
{
    pWnd->UpdateWindow();
    PumpMessages(30);
    pWnd->ClientToScreen(rect);
    HDC hdc = ::GetDC(NULL);
    const orvisk_test::Image image = orvisk_test::CaptureDC(hdc, rect.left, rect.top, rect.Width(), rect.Height());
    ::ReleaseDC(NULL, hdc);
    std::set<COLORREF> colours;
    nWindowColour = 0;
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            const COLORREF clr = image.ColorAt(x, y);
            colours.insert(clr);
            nWindowColour += clr == g_razpGlobalData.clrWindow;
        }
    }
    nColours = (int)colours.size();
}

TEST_F(RibbonBar, TheGalleryCopyInACollapsedPanelsPopupShowsTheIcons)
{
    SetFrameWidth(200);
    ASSERT_TRUE(p.pStyles->IsCollapsed());
    CRAZPRibbonDefaultPanelButton& btn = p.pStyles->GetDefaultButton();
    ClickAt(OnScreen(bar, btn.GetRect().CenterPoint()), 150);
    CRAZPRibbonPanelMenu* pMenu = OpenPanelMenu(&btn);
    ASSERT_NE(nullptr, pMenu);
    CRAZPRibbonIconGallery* pCopy =
        DYNAMIC_DOWNCAST(CRAZPRibbonIconGallery, pMenu->GetPanelMenuBar().GetPanel()->GetAt(0));
    ASSERT_NE(nullptr, pCopy);
    EXPECT_EQ(p.pGallery->GetIconCount(), pCopy->GetIconCount());
    EXPECT_EQ(p.pGallery->GetIcons().GetSize(), pCopy->GetIcons().GetSize());
    // The icon area (left of the scroll column) is mostly icons.
    CRect rectIcons = pCopy->GetIconByImage(0) != NULL ? pCopy->GetRect() : CRect();
    ASSERT_FALSE(rectIcons.IsRectEmpty());
    rectIcons.right = pCopy->GetControlIcon(CRAZPRibbonPaletteIcon::nMenu)->GetRect().left;
    int nWindow = 0, nColours = 0;
    ScreenColours(&pMenu->GetPanelMenuBar(), rectIcons, nWindow, nColours);
    orvisk_test::SaveScreenPng(CRect(0, 0, 700, 500), "ribbon_bar_gallery_popup");
    EXPECT_LT(nWindow, rectIcons.Width() * rectIcons.Height() * 3 / 4);
    EXPECT_GE(nColours, 4);
}

TEST_F(RibbonBar, TheGalleryOnTheQuickAccessToolbarIsADropDownButtonWithItsImage)
{
    CRAZPRibbonQuickAccessBar& qat = bar->GetQuickAccessToolbar();
    ASSERT_TRUE(p.pGallery->AddToQuickAccessToolbar(qat));
    bar->ForceRecalcLayout();
    PumpMessages(30);
    CRAZPRibbonIconGallery* pCopy = DYNAMIC_DOWNCAST(CRAZPRibbonIconGallery, qat.FindByID(ID_RB_STYLES));
    ASSERT_NE(nullptr, pCopy);
    ASSERT_FALSE(pCopy->GetRect().IsRectEmpty());
    // Its own compact size: the small image, the margins and the arrow.
    CClientDC dc(bar);
    EXPECT_EQ(pCopy->GetCompactSize(&dc), pCopy->GetRect().Size());
    EXPECT_GT(pCopy->GetRect().Width(), 22);
    int nWindow = 0, nColours = 0;
    ScreenColours(bar, pCopy->GetRect(), nWindow, nColours);
    orvisk_test::SaveScreenPng(CRect(0, 0, 700, 200), "ribbon_bar_gallery_qat");
    EXPECT_LT(nWindow, pCopy->GetRect().Width() * pCopy->GetRect().Height() / 4);
    EXPECT_GE(nColours, 3);
    // A click opens the palette with every icon.
    ClickAt(OnScreen(bar, pCopy->GetRect().CenterPoint()), 150);
    CRAZPRibbonPanelMenu* pMenu = OpenPanelMenu(pCopy);
    ASSERT_NE(nullptr, pMenu);
    int nIcons = 0;
    CRAZPRibbonPanel* pPalette = pMenu->GetPanelMenuBar().GetPanel();
    for (int i = 0; i < pPalette->GetCount(); i++)
        nIcons += pPalette->GetAt(i)->IsKindOf(RUNTIME_CLASS(CRAZPRibbonPaletteIcon)) ? 1 : 0;
    EXPECT_EQ(p.pGallery->GetIconCount(), nIcons);
}

TEST_F(RibbonBar, ACommandChosenInAPanelPopupTwoHundredTimesRunsOnceEachTime)
{
    SetFrameWidth(200);
    ASSERT_TRUE(p.pClipboard->IsCollapsed());
    CRAZPRibbonDefaultPanelButton& btn = p.pClipboard->GetDefaultButton();
    const int nLive = CRAZPPopupMenu::GetLiveCount();
    for (int i = 0; i < 200; i++) {
        ClickAt(OnScreen(bar, btn.GetRect().CenterPoint()), 40);
        CRAZPRibbonPanelMenu* pMenu = OpenPanelMenu(&btn);
        ASSERT_NE(nullptr, pMenu) << i;
        CRAZPBaseRibbonElement* pElem = pMenu->GetPanelMenuBar().GetPanel()->GetAt(2);
        ClickAt(Center(pElem), 40);
        ASSERT_EQ(i + 1, frame->Count(ID_RB_COPY)) << i;
        ASSERT_EQ(nullptr, btn.GetPopupMenu()) << i;
    }
    EXPECT_EQ(nLive, CRAZPPopupMenu::GetLiveCount());
}

TEST_F(RibbonBar, HoldingAGalleryScrollIconRepeatsUntilTheLastRow)
{
    CRAZPRibbonIconGallery* g = p.pGallery;
    ASSERT_GT(g->GetMaxFirstRow(), 1);
    CRAZPRibbonPaletteIcon* pDown = g->GetControlIcon(CRAZPRibbonPaletteIcon::nScrollDown);
    CRAZPRibbonPaletteIcon* pUp = g->GetControlIcon(CRAZPRibbonPaletteIcon::nScrollUp);
    EXPECT_TRUE(pUp->IsDisabled());
    MoveTo(Center(pDown));
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    // Far above the 300 + n x 100 ms that the repeats need.
    const DWORD dwStart = ::GetTickCount();
    while (g->GetFirstRow() < g->GetMaxFirstRow() && ::GetTickCount() - dwStart < 5000)
        PumpMessages(20);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(40);
    EXPECT_EQ(g->GetMaxFirstRow(), g->GetFirstRow());
    EXPECT_TRUE(pDown->IsDisabled());
    EXPECT_FALSE(pUp->IsDisabled());
    EXPECT_EQ(0, frame->Count(ID_RB_STYLES));
    // A click on an image icon selects it and sends the gallery's command.
    CRAZPRibbonPaletteIcon* pIcon = NULL;
    for (int i = 0; i < g->GetIcons().GetSize() && pIcon == NULL; i++) {
        CRAZPRibbonPaletteIcon* pi = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, g->GetIcons()[i]);
        if (pi != NULL && pi->GetIndex() >= 0 && !pi->GetRect().IsRectEmpty())
            pIcon = pi;
    }
    ASSERT_NE(nullptr, pIcon);
    ClickAt(Center(pIcon));
    EXPECT_EQ(1, frame->Count(ID_RB_STYLES));
    EXPECT_EQ(pIcon->GetIndex(), g->GetSelectedImage());
    EXPECT_TRUE(pIcon->IsChecked());
}

TEST_F(RibbonBar, TheGalleryMenuIconOpensAPaletteThatScrollsByRowsAndNeverPastItsEnd)
{
    CRAZPRibbonIconGallery* g = p.pGallery;
    CRAZPRibbonPaletteIcon* pMenuIcon = g->GetControlIcon(CRAZPRibbonPaletteIcon::nMenu);
    ClickAt(Center(pMenuIcon), 150);
    CRAZPRibbonPanelMenu* pMenu = OpenPanelMenu(g);
    ASSERT_NE(nullptr, pMenu);
    orvisk_test::SaveScreenPng(CRect(0, 0, 1100, 700), "ribbon_bar_gallery_popup");
    CRAZPRibbonPanelMenuBar& mb = pMenu->GetPanelMenuBar();
    CRAZPRibbonPanel* pPanel = mb.GetPanel();
    ASSERT_NE(nullptr, pPanel);
    EXPECT_EQ(g, pPanel->GetPaletteButton());
    ASSERT_NE(nullptr, mb.GetScrollBar().GetSafeHwnd());
    mb.SendMessage(WM_VSCROLL, SB_TOP, (LPARAM)mb.GetScrollBar().GetSafeHwnd());
    // Two labels, twelve icons, one menu item.
    EXPECT_EQ(15, pPanel->GetCount());
    EXPECT_EQ(0, pPanel->GetPaletteScroll());
    EXPECT_FALSE(pPanel->GetMenuArea().IsRectEmpty());
    // A long palette (400 pixel rows: positions 0 to 399): one row per 120
    // units, SB_BOTTOM where the last page shows the last row.
    SCROLLINFO big = {};
    big.cbSize = sizeof(big);
    big.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    big.nMax = 399;
    big.nPage = 100;
    mb.GetScrollBar().SetScrollInfo(&big, FALSE);
    const int nRow = g->GetRowHeight();
    const int nTop0 = pPanel->GetAt(1)->GetRect().top;
    pMenu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0);
    EXPECT_EQ(nRow, pPanel->GetPaletteScroll());
    EXPECT_EQ(nTop0 - nRow, pPanel->GetAt(1)->GetRect().top);
    pMenu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)(-2 * WHEEL_DELTA)), 0);
    EXPECT_EQ(3 * nRow, pPanel->GetPaletteScroll());
    mb.SendMessage(WM_VSCROLL, SB_BOTTOM, (LPARAM)mb.GetScrollBar().GetSafeHwnd());
    EXPECT_EQ(300, pPanel->GetPaletteScroll());
    EXPECT_EQ(300, mb.GetScrollBar().GetScrollPos());
    pMenu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)(WHEEL_DELTA)), 0);
    EXPECT_EQ(300 - nRow, pPanel->GetPaletteScroll());
    // A palette that fits its page never moves.
    mb.GetScrollBar().SetScrollRange(0, 10, FALSE);
    SCROLLINFO fit = {};
    fit.cbSize = sizeof(fit);
    fit.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    fit.nMax = 10;
    fit.nPage = 50;
    mb.GetScrollBar().SetScrollInfo(&fit, FALSE);
    mb.SendMessage(WM_VSCROLL, SB_TOP, (LPARAM)mb.GetScrollBar().GetSafeHwnd());
    EXPECT_EQ(0, pPanel->GetPaletteScroll());
    pMenu->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-WHEEL_DELTA), 0);
    EXPECT_EQ(0, pPanel->GetPaletteScroll());
    mb.SendMessage(WM_VSCROLL, SB_BOTTOM, (LPARAM)mb.GetScrollBar().GetSafeHwnd());
    EXPECT_EQ(0, pPanel->GetPaletteScroll());
    // Choosing an icon: the gallery's command once, the popup closes.
    const HWND hwndPopup = pMenu->GetSafeHwnd();
    mb.SendMessage(WM_VSCROLL, SB_TOP, (LPARAM)mb.GetScrollBar().GetSafeHwnd());
    ClickAt(Center(pPanel->GetAt(1)), 150);
    EXPECT_EQ(1, frame->Count(ID_RB_STYLES));
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(0, g->GetSelectedImage());
}

// The line between a palette's icons and its menu items runs across the
// popup (not a dot in its middle).
TEST_F(RibbonBar, APalettesMenuItemsAreSeparatedFromItsIconsByALineAcross)
{
    CRAZPRibbonPanelMenu* pMenu = OpenGalleryPalette();
    ASSERT_NE(nullptr, pMenu);
    CRAZPRibbonPanelMenuBar& mb = pMenu->GetPanelMenuBar();
    CRAZPRibbonPanel* pPanel = mb.GetPanel();
    ASSERT_NE(nullptr, pPanel);
    const CRect rectMenu = pPanel->GetMenuArea();
    ASSERT_FALSE(rectMenu.IsRectEmpty());
    ASSERT_GT(rectMenu.Width(), 20);
    mb.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages(30);
    orvisk_test::Image img = orvisk_test::CaptureWindow(mb.GetSafeHwnd());
    // The shadow colour in the two rows above the menu area, counted along it.
    int nShadow = 0;
    for (int x = rectMenu.left; x < rectMenu.right; x++) {
        if (img.ColorAt(x, rectMenu.top - 1) == g_razpGlobalData.clrBarShadow ||
            img.ColorAt(x, rectMenu.top - 2) == g_razpGlobalData.clrBarShadow)
            nShadow++;
    }
    EXPECT_GE(nShadow, rectMenu.Width() - 4) << rectMenu.Width();
    // With the screen's room below the ribbon, every icon is shown whole
    // inside the popup, above the menu items.
    CRect rectClient;
    mb.GetClientRect(rectClient);
    int nIcons = 0;
    for (int i = 0; i < pPanel->GetCount(); i++) {
        CRAZPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, pPanel->GetAt(i));
        if (pIcon == NULL)
            continue;
        nIcons++;
        const CRect rectIcon = pIcon->GetRect();
        EXPECT_FALSE(rectIcon.IsRectEmpty()) << i;
        EXPECT_GE(rectIcon.top, rectClient.top) << i;
        EXPECT_LE(rectIcon.bottom, rectMenu.top) << i;
    }
    EXPECT_EQ(12, nIcons);
    // A ribbon popup's bar says it is one (a press inside closes its
    // sub-popup); a plain menu bar does not.
    CRAZPPopupMenuBar* pAsMenuBar = &mb;
    EXPECT_TRUE(pAsMenuBar->ClosesOnInsideClick());
    CRAZPPopupMenuBar plain;
    EXPECT_FALSE(plain.ClosesOnInsideClick());
}

// A palette whose rows all fit its popup has nothing to scroll: its scroll
// bar is disabled and its track shows no thumb.
TEST_F(RibbonBar, APalettePopupWhoseRowsAllFitShowsItsScrollBarDisabledWithoutAThumb)
{
    CRAZPRibbonPanelMenu* pMenu = OpenGalleryPalette();
    ASSERT_NE(nullptr, pMenu);
    CRAZPRibbonPanelMenuBar& mb = pMenu->GetPanelMenuBar();
    CRAZPRibbonPanel* pPanel = mb.GetPanel();
    ASSERT_NE(nullptr, pPanel);
    CScrollBar& sb = mb.GetScrollBar();
    ASSERT_NE(nullptr, sb.GetSafeHwnd());
    CRect rectBar;
    sb.GetWindowRect(rectBar);
    mb.ScreenToClient(rectBar);
    for (int i = 0; i < pPanel->GetCount(); i++) {
        if (pPanel->GetAt(i)->IsKindOf(RUNTIME_CLASS(CRAZPRibbonPaletteIcon))) {
            ASSERT_LE(pPanel->GetAt(i)->GetRect().bottom, rectBar.bottom) << i;
        }
    }
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(sb.GetScrollInfo(&si, SIF_ALL));
    EXPECT_LE(si.nMax - si.nMin + 1, (int)si.nPage);
    EXPECT_FALSE(sb.IsWindowEnabled());
    // The system draws it without a thumb and with both arrows unavailable.
    SCROLLBARINFO sbi = {};
    sbi.cbSize = sizeof(sbi);
    ASSERT_TRUE(::GetScrollBarInfo(sb.GetSafeHwnd(), OBJID_CLIENT, &sbi));
    EXPECT_EQ(sbi.xyThumbTop, sbi.xyThumbBottom);
    EXPECT_NE(0u, sbi.rgstate[1] & STATE_SYSTEM_UNAVAILABLE);
    EXPECT_NE(0u, sbi.rgstate[5] & STATE_SYSTEM_UNAVAILABLE);
    orvisk_test::SaveScreenPng(CRect(0, 0, 1100, 700), "ribbon_bar_gallery_popup_fits");
}

// A palette draws its icons with light and shadow copies made for the
// button-face colour in force: a paint in the same colour keeps them, a new
// colour has them made again.
TEST_F(RibbonBar, APalettesIconCopiesAreMadeAgainForANewButtonFaceColour)
{
    CRAZPRibbonIconGallery* g = p.pGallery;
    CRAZPRibbonPanelMenu* pMenu = OpenGalleryPalette();
    ASSERT_NE(nullptr, pMenu);
    CRAZPRibbonPanelMenuBar& mb = pMenu->GetPanelMenuBar();
    ASSERT_EQ(g, mb.GetPanel()->GetPaletteButton());
    const COLORREF clrFace = g_razpGlobalData.clrBtnFace;
    struct FaceGuard {
        COLORREF clr;
        ~FaceGuard() { g_razpGlobalData.clrBtnFace = clr; }
    } guard{clrFace};
    auto repaint = [&] {
        mb.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        PumpMessages(20);
    };
    // The first pixel of the shadow copy, optionally marked first.
    const COLORREF clrMark = RGB(1, 2, 3);
    auto shadowPixel = [&](bool bMark) {
        HDC hdc = ::CreateCompatibleDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hdc, g->GetIconImages().GetImageWellShadow());
        if (bMark)
            ::SetPixel(hdc, 0, 0, clrMark);
        const COLORREF clr = ::GetPixel(hdc, 0, 0);
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
        return clr;
    };
    repaint();
    EXPECT_EQ(clrFace, g->GetIconsFace());
    ASSERT_NE(nullptr, g->GetIconImages().GetImageWellShadow());
    ASSERT_EQ(clrMark, shadowPixel(true));
    repaint();
    EXPECT_EQ(clrMark, shadowPixel(false));
    const COLORREF clrNewFace = clrFace ^ RGB(0, 0, 0x40);
    g_razpGlobalData.clrBtnFace = clrNewFace;
    repaint();
    EXPECT_EQ(clrNewFace, g->GetIconsFace());
    ASSERT_NE(nullptr, g->GetIconImages().GetImageWellShadow());
    EXPECT_NE(clrMark, shadowPixel(false));
}

TEST_F(RibbonBar, IdleUpdateDisablesAndChecksElementsFromTheFramesHandlersAndTheyAreDrawnSo)
{
    frame->disabled.insert(ID_RB_CUT);
    frame->checked.insert(ID_RB_BOLD);
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    PumpMessages(30);
    EXPECT_TRUE(p.pCut->IsDisabled());
    EXPECT_TRUE(p.pBold->IsChecked());
    EXPECT_FALSE(p.pCopy->IsDisabled());
    // The checked button is filled and framed; an unchecked one is not.
    orvisk_test::Image img = orvisk_test::CaptureWindow(bar->GetSafeHwnd());
    const CRect rectBold = p.pBold->GetRect();
    const CRect rectItalic = p.pFont->GetAt(1)->GetRect();
    EXPECT_NE(img.ColorAt(rectBold.right - 2, rectBold.bottom - 2),
              img.ColorAt(rectItalic.right - 2, rectItalic.bottom - 2));
    ClickAt(Center(p.pCut));
    EXPECT_EQ(0, frame->Count(ID_RB_CUT));
    frame->disabled.clear();
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(p.pCut->IsDisabled());
}

TEST_F(RibbonBar, TheTooltipRequestAnswersTheTextOfTheElementUnderTheCursor)
{
    MoveTo(Center(p.pCut));
    ASSERT_NE(nullptr, bar->m_pToolTip);
    NMTTDISPINFO info = {};
    info.hdr.hwndFrom = bar->m_pToolTip->GetSafeHwnd();
    info.hdr.code = TTN_NEEDTEXT;
    bar->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    ASSERT_NE(nullptr, info.lpszText);
    // The key of the frame's accelerator table follows the text (its name
    // is the system's: "Ctrl" or "Control").
    const CString strTip(info.lpszText);
    EXPECT_TRUE(strTip == _T("Cut (Ctrl+X)") || strTip == _T("Cut (Control+X)")) << (LPCTSTR)strTip;
    EXPECT_EQ(CString(_T("Paste")), p.pPaste->GetToolTipText());
    EXPECT_EQ(CString(_T("Cuts the selection and puts it on the clipboard")), p.pCut->GetDescription());
}

TEST_F(RibbonBar, AMinimizedRibbonShowsOnlyItsTabsAndATabClickOpensTheCategoryInAPopup)
{
    const int nFull = bar->CalcFixedSize(FALSE, TRUE).cy;
    bar->SetMinimized(TRUE);
    frame->RecalcLayout();
    PumpMessages(30);
    CRect rectBar;
    bar->GetWindowRect(rectBar);
    EXPECT_EQ(bar->GetTabsHeight(), rectBar.Height());
    EXPECT_LT(rectBar.Height(), nFull);
    EXPECT_TRUE(bar->GetCategoryAreaRect().IsRectEmpty());
    ClickAt(OnScreen(bar, p.pView->GetTabRect().CenterPoint()), 150);
    EXPECT_EQ(p.pView, bar->GetActiveCategory());
    ASSERT_NE(nullptr, p.pView->GetPopupWnd());
    CRAZPRibbonPanelMenuBar* pMB = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenuBar, p.pView->GetPopupWnd());
    ASSERT_NE(nullptr, pMB);
    EXPECT_EQ(p.pView, pMB->GetCategory());
    EXPECT_FALSE(p.pRuler->GetRect().IsRectEmpty());
    orvisk_test::SaveScreenPng(CRect(0, 0, 1100, 400), "ribbon_bar_minimized_popup");
    // A click on an element inside runs it and closes the popup.
    ClickAt(Center(p.pRuler), 150);
    EXPECT_EQ(1, frame->Count(ID_RB_RULER));
    EXPECT_EQ(nullptr, p.pView->GetPopupWnd());
    bar->SetMinimized(FALSE);
    EXPECT_FALSE(bar->IsMinimized());
}

// Minimized, the tab of the category shown in a popup is outlined while
// the popup is open; closing the popup redraws the tab row without it.
TEST_F(RibbonBar, ClosingAMinimizedRibbonsCategoryPopupRedrawsItsTab)
{
    bar->SetMinimized(TRUE);
    frame->RecalcLayout();
    PumpMessages(30);
    ClickAt(OnScreen(bar, p.pView->GetTabRect().CenterPoint()), 150);
    ASSERT_NE(nullptr, p.pView->GetPopupWnd());
    const CRect rectTab = p.pView->GetTabRect();
    const CPoint ptOutline(rectTab.left + 1, rectTab.CenterPoint().y);
    MoveTo(OnScreen(frame, CPoint(500, 380)), 60);
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, orvisk_test::CaptureWindow(bar->GetSafeHwnd()).ColorAt(ptOutline.x, ptOutline.y));
    CWnd* pPopup = p.pView->GetPopupWnd()->GetParent();
    ASSERT_NE(nullptr, pPopup);
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(80);
    EXPECT_EQ(nullptr, p.pView->GetPopupWnd());
    EXPECT_NE(g_razpGlobalData.clrBarShadow, orvisk_test::CaptureWindow(bar->GetSafeHwnd()).ColorAt(ptOutline.x, ptOutline.y));
    bar->SetMinimized(FALSE);
}

TEST_F(RibbonBar, TheApplicationButtonOpensTheMainCategorysElementsAsAMenu)
{
    ClickAt(OnScreen(bar, bar->GetMainButton().GetRect().CenterPoint()), 150);
    CRAZPRibbonPanelMenu* pMenu = OpenPanelMenu(&bar->GetMainButton());
    ASSERT_NE(nullptr, pMenu);
    CRAZPRibbonPanel* pPanel = pMenu->GetPanelMenuBar().GetPanel();
    ASSERT_NE(nullptr, pPanel);
    // New, Open, Save, Export, separator, Exit.
    ASSERT_EQ(6, pPanel->GetCount());
    EXPECT_TRUE(pPanel->GetAt(4)->IsSeparator());
    orvisk_test::SaveScreenPng(CRect(0, 0, 700, 500), "ribbon_bar_main_menu");
    ClickAt(Center(pPanel->GetAt(1)), 150);
    EXPECT_EQ(1, frame->Count(ID_RB_OPEN));
    EXPECT_FALSE(bar->GetMainButton().IsDroppedDown());
}

TEST_F(RibbonBar, ContextCaptionsSitAboveTheTabsOfTheirCategoriesInTheContextColour)
{
    CRAZPRibbonContextCaption* pCaption = bar->FindContextCaption(1);
    ASSERT_NE(nullptr, pCaption);
    const CRect rect = pCaption->GetRect();
    EXPECT_EQ(p.pDesign->GetTabRect().left, rect.left);
    // At least over its tabs (wider where its label needs the room).
    EXPECT_GE(rect.right, p.pDesign->GetTabRect().right);
    EXPECT_LE(rect.bottom, p.pDesign->GetTabRect().top);
    orvisk_test::Image img = orvisk_test::CaptureWindow(bar->GetSafeHwnd());
    const COLORREF clr = CRAZPVisualManager::GetInstance()->GetRibbonContextColor(3);
    EXPECT_EQ(clr, img.ColorAt(rect.left + 2, rect.top + 1));
    CString strName;
    EXPECT_TRUE(bar->GetContextName(1, strName));
    EXPECT_EQ(CString(_T("Picture Tools")), strName);
    EXPECT_FALSE(bar->GetContextName(0, strName));
    EXPECT_FALSE(bar->GetContextName(7, strName));
    orvisk_test::SaveWindowPng(frame->GetSafeHwnd(), "ribbon_bar_wide");
}

TEST_F(RibbonBar, FindByIdSearchesTheMainCategoryCategoriesAndTheBarGroup)
{
    EXPECT_EQ(p.pCut, bar->FindByID(ID_RB_CUT, TRUE));
    EXPECT_EQ(p.pHelp, bar->FindByID(ID_RB_HELP, TRUE));
    EXPECT_NE(nullptr, bar->FindByID(ID_RB_OPEN, TRUE));
    bar->ShowCategory(bar->GetCategoryIndex(p.pView), FALSE);
    EXPECT_EQ(nullptr, bar->FindByID(ID_RB_RULER, TRUE));
    EXPECT_EQ(p.pRuler, bar->FindByID(ID_RB_RULER, FALSE));
    CRAZPRibbonElementArray ar;
    ar.Add(p.pCut);
    bar->GetElementsByID(ID_RB_PASTE, ar);
    // The array starts empty: the split button first.
    ASSERT_GE(ar.GetSize(), 1);
    EXPECT_EQ(p.pPaste, ar[0]);
    bar->GetElementsByID(ID_RB_HELP, ar);
    ASSERT_EQ(1, ar.GetSize());
    EXPECT_EQ(p.pHelp, ar[0]);
    EXPECT_EQ(nullptr, bar->GetCategory(-1));
    EXPECT_EQ(nullptr, bar->GetCategory(bar->GetCategoryCount()));
}

// Waits (far above need) until the condition holds; answers it.
template <class Cond>
bool WaitFor(Cond cond, DWORD dwMax = 4000)
{
    const DWORD dwStart = ::GetTickCount();
    while (!cond() && ::GetTickCount() - dwStart < dwMax)
        PumpMessages(10);
    return cond();
}

class RibbonSubMenus : public RibbonBar
{
protected:
    CRAZPRibbonPanelMenu* pMain = nullptr;
    CRAZPRibbonPanel* pPanel = nullptr;
    CRAZPRibbonButton* pExport = nullptr;  // the copy in the main menu
    CRAZPBaseRibbonElement* pSave = nullptr;

    // The user's menu delay, written where the first popup bar reads it.
    static void SetMenuShowDelay(int nDelay)
    {
        HKEY hKey = NULL;
        if (::RegCreateKeyEx(HKEY_CURRENT_USER, _T("Control Panel\\Desktop"), 0, NULL, 0, KEY_SET_VALUE, NULL, &hKey,
                             NULL) == ERROR_SUCCESS) {
            TCHAR szValue[16];
            wsprintf(szValue, _T("%d"), nDelay);
            ::RegSetValueEx(hKey, _T("MenuShowDelay"), 0, REG_SZ, (const BYTE*)szValue,
                            (DWORD)((lstrlen(szValue) + 1) * sizeof(TCHAR)));
            ::RegCloseKey(hKey);
        }
        g_nMenuShowDelay = -1;
    }
    void TearDown() override
    {
        g_pToolbarCustomizeWnd = 0;
        SetMenuShowDelay(400);
        RibbonBar::TearDown();
    }
    void OpenMainMenu(int nDelay)
    {
        SetMenuShowDelay(nDelay);
        ClickAt(OnScreen(bar, bar->GetMainButton().GetRect().CenterPoint()), 150);
        pMain = OpenPanelMenu(&bar->GetMainButton());
        ASSERT_NE(nullptr, pMain);
        ASSERT_EQ(nDelay, g_nMenuShowDelay) << "read from the registry";
        pPanel = pMain->GetPanelMenuBar().GetPanel();
        pExport = DYNAMIC_DOWNCAST(CRAZPRibbonButton, pPanel->GetAt(3));
        pSave = pPanel->GetAt(2);
        ASSERT_NE(nullptr, pExport);
        ASSERT_TRUE(pExport->HasMenu());
    }
    bool SubMenuOpen() { return pExport->GetPopupMenu() != NULL && ::IsWindow(pExport->GetPopupMenu()->GetSafeHwnd()); }
};

TEST_F(RibbonSubMenus, HoverOpensAfterTheDelayLeavingClosesAfterItAndComingBackKeepsItOpen)
{
    OpenMainMenu(400);
    MoveTo(Center(pExport), 10);
    EXPECT_FALSE(SubMenuOpen());
    ASSERT_TRUE(WaitFor([&] { return SubMenuOpen(); }));
    orvisk_test::SaveScreenPng(CRect(0, 0, 700, 500), "ribbon_bar_submenu");
    // To another item: the close waits for the delay.
    MoveTo(Center(pSave), 10);
    EXPECT_TRUE(SubMenuOpen());
    EXPECT_TRUE(pExport->IsPopupClosePending());
    // Back in time: it stays.
    MoveTo(Center(pExport), 10);
    EXPECT_FALSE(pExport->IsPopupClosePending());
    PumpMessages(700);
    EXPECT_TRUE(SubMenuOpen());
    // Away for good: it closes after the delay.
    MoveTo(Center(pSave), 10);
    EXPECT_TRUE(WaitFor([&] { return !SubMenuOpen(); }));
}

TEST_F(RibbonSubMenus, ASplitItemEnteredOverItsCommandPartOpensWhenTheMouseMovesOntoItsArrow)
{
    p.pExport->SetSplit(TRUE);
    OpenMainMenu(100);
    ASSERT_TRUE(pExport->IsSplit());
    const CRect rectMenu = pExport->GetMenuRect(), rectCommand = pExport->GetCommandRect();
    ASSERT_FALSE(rectMenu.IsRectEmpty());
    ASSERT_FALSE(rectCommand.IsRectEmpty());
    CWnd* pWnd = pExport->GetParentMenuBar();
    // Over the command part the item is highlighted and its menu waits.
    MoveTo(OnScreen(pWnd, rectCommand.CenterPoint()), 10);
    EXPECT_TRUE(pExport->IsHighlighted());
    PumpMessages(400);
    EXPECT_FALSE(SubMenuOpen());
    // Onto the arrow: the menu opens after the delay.
    MoveTo(OnScreen(pWnd, rectMenu.CenterPoint()), 10);
    EXPECT_TRUE(pExport->IsMenuAreaHighlighted());
    EXPECT_TRUE(WaitFor([&] { return SubMenuOpen(); }));
    // Back over the command part: the open menu closes after the delay.
    MoveTo(OnScreen(pWnd, rectCommand.CenterPoint()), 10);
    EXPECT_TRUE(WaitFor([&] { return !SubMenuOpen(); }));
}

TEST_F(RibbonSubMenus, ClosingAnItemsSubMenuLeavesItsMenuOpenAndActiveWhereverTheCursorIs)
{
    OpenMainMenu(100);
    MoveTo(Center(pExport), 10);
    ASSERT_TRUE(WaitFor([&] { return SubMenuOpen(); }));
    const HWND hwndSub = pExport->GetPopupMenu()->GetSafeHwnd();
    g_nMenuShowDelay = 5000;
    // The cursor far from both popups: closing the sub-menu through its
    // item closes only the sub-menu.
    orvisk_test::MoveCursorTo(POINT{1200, 700});
    pExport->ClosePopupMenu();
    PumpMessages(100);
    EXPECT_FALSE(::IsWindow(hwndSub));
    EXPECT_EQ(nullptr, pExport->GetPopupMenu());
    ASSERT_TRUE(::IsWindow(pMain->GetSafeHwnd()));
    EXPECT_EQ(pMain, g_pActivePopupMenu);
}

TEST_F(RibbonSubMenus, AnInnerPopupClosedByEscapeOrByTheMouseGivesTheKeyboardBackToItsMenu)
{
    OpenMainMenu(100);
    for (int nWay = 0; nWay < 2; nWay++) {
        MoveTo(Center(pSave), 10);
        MoveTo(Center(pExport), 10);
        ASSERT_TRUE(WaitFor([&] { return SubMenuOpen(); })) << "way " << nWay;
        CRAZPPopupMenu* pSub = pExport->GetPopupMenu();
        const HWND hwndSub = pSub->GetSafeHwnd();
        if (nWay == 0) {
            pSub->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        } else {
            // A click on another item of the menu.
            MoveTo(Center(pSave), 10);
            pSub->SendMessage(WM_CLOSE);
        }
        PumpMessages(60);
        EXPECT_FALSE(::IsWindow(hwndSub)) << "way " << nWay;
        ASSERT_TRUE(::IsWindow(pMain->GetSafeHwnd())) << "way " << nWay;
        EXPECT_EQ(pMain, g_pActivePopupMenu) << "way " << nWay;
        EXPECT_FALSE(pExport->IsDroppedDown());
    }
}

TEST_F(RibbonBar, AnElementDeletedWhileItsPopupRunsACommandIsUnlinkedFromIt)
{
    CRAZPRibbonButton* pButton = new CRAZPRibbonButton(ID_RB_UNLISTED, _T("Gone"), 0);
    pButton->AddSubItem(new CRAZPRibbonButton(ID_RB_SELECT_ALL, _T("Select All"), 1));
    pButton->SetParentCategory(p.pHome);
    pButton->SetParentRibbonBar(bar);
    pButton->SetRect(p.pFind->GetRect());
    pButton->OnShowPopupMenu();
    CRAZPPopupMenu* pPopup = pButton->GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    ASSERT_EQ(pButton, pPopup->GetParentRibbonElement());
    pPopup->GetMenuBar()->m_bIsRunningCommand = TRUE;
    delete pButton;
    // The popup running its command stays, no longer linked.
    ASSERT_TRUE(::IsWindow(hwndPopup));
    EXPECT_EQ(nullptr, pPopup->GetParentRibbonElement());
    pPopup->GetMenuBar()->m_bIsRunningCommand = FALSE;
    pPopup->SendMessage(WM_CLOSE);
    PumpMessages(60);
    EXPECT_FALSE(::IsWindow(hwndPopup));
}

TEST_F(RibbonSubMenus, LeftInASubMenuClosesItAndLeftInTheMenuDoesNot)
{
    OpenMainMenu(100);
    MoveTo(Center(pExport), 10);
    ASSERT_TRUE(WaitFor([&] { return SubMenuOpen(); }));
    CRAZPRibbonPanelMenu* pSub = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, pExport->GetPopupMenu());
    ASSERT_NE(nullptr, pSub);
    const HWND hwndSub = pSub->GetSafeHwnd();
    EXPECT_TRUE(pSub->GetPanelMenuBar().OnKey(VK_LEFT));
    PumpMessages(60);
    EXPECT_FALSE(::IsWindow(hwndSub));
    ASSERT_TRUE(::IsWindow(pMain->GetSafeHwnd()));
    EXPECT_EQ(pMain, g_pActivePopupMenu);
    // The outer menu has no parent popup: Left moves the highlight only.
    pMain->GetPanelMenuBar().OnKey(VK_LEFT);
    PumpMessages(30);
    EXPECT_TRUE(::IsWindow(pMain->GetSafeHwnd()));
}

TEST_F(RibbonSubMenus, AKeyClosesTheOpenSubMenuAtOnce)
{
    OpenMainMenu(100);
    MoveTo(Center(pExport), 10);
    ASSERT_TRUE(WaitFor([&] { return SubMenuOpen(); }));
    g_nMenuShowDelay = 5000;
    pMain->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    PumpMessages(20);
    EXPECT_FALSE(SubMenuOpen());
    EXPECT_FALSE(pExport->IsHighlighted());
}

TEST_F(RibbonSubMenus, InCustomizationModeTheSubMenuClosesAtOnce)
{
    OpenMainMenu(300);
    MoveTo(Center(pExport), 10);
    ASSERT_TRUE(WaitFor([&] { return SubMenuOpen(); }));
    g_pToolbarCustomizeWnd = (UINT_PTR)frame->GetSafeHwnd();
    MoveTo(Center(pSave), 20);
    EXPECT_FALSE(SubMenuOpen());
    EXPECT_FALSE(pExport->IsPopupClosePending());
    g_pToolbarCustomizeWnd = 0;
}

TEST_F(RibbonSubMenus, WithAZeroDelayTheSubMenuStillCloses)
{
    OpenMainMenu(0);
    MoveTo(Center(pExport), 10);
    ASSERT_TRUE(WaitFor([&] { return SubMenuOpen(); }));
    MoveTo(Center(pSave), 10);
    EXPECT_TRUE(WaitFor([&] { return !SubMenuOpen(); }));
    // And a choice in the sub-menu runs once, closing both popups.
    MoveTo(Center(pExport), 10);
    ASSERT_TRUE(WaitFor([&] { return SubMenuOpen(); }));
    CRAZPRibbonPanelMenu* pSub = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, pExport->GetPopupMenu());
    ASSERT_NE(nullptr, pSub);
    CRAZPBaseRibbonElement* pPng = pSub->GetPanelMenuBar().GetPanel()->GetAt(0);
    MoveTo(Center(pPng), 60);
    orvisk_test::ClickHere();
    PumpMessages(150);
    EXPECT_EQ(1, frame->Count(ID_RB_EXPORT_PNG));
}

TEST(RibbonTabs, TheWidthCapLeavesTheNarrowestTabsAndSharesTheRest)
{
    const struct {
        std::vector<int> widths;
        int nAvailable;
        int nCap;
    } cases[] = {
        {{60, 50, 40}, 200, INT_MAX},
        {{60, 50, 40}, 150, INT_MAX},
        {{60, 50, 40}, 120, 40},
        {{100, 20, 20}, 90, 50},
        {{100, 90, 20}, 101, 40},
        {{80, 80}, 10, nMinRibbonTabWidth},
        {{}, 0, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nCap, RAZPRibbonTabWidthCap(c.widths, c.nAvailable)) << c.nAvailable;
}

// Tabs that do not fit their row narrow (their names shortened) instead of
// being cut off, so each one can still be clicked.
TEST_F(RibbonBar, TabsThatDoNotFitNarrowAndEachStaysReachable)
{
    std::vector<CRAZPRibbonCategory*> tabs{p.pHome, p.pView, p.pDesign};
    std::vector<int> wide;
    for (CRAZPRibbonCategory* pCategory : tabs)
        wide.push_back(pCategory->GetTabRect().Width());
    CRect rectFrame;
    frame->GetWindowRect(rectFrame);
    // Narrow enough that the three tabs get two thirds of what they want.
    const int nSlack = bar->GetTabElements().GetRect().left - p.pDesign->GetTabRect().right;
    const int nNeeded = p.pDesign->GetTabRect().right - p.pHome->GetTabRect().left;
    frame->SetWindowPos(NULL, 0, 0, rectFrame.Width() - nSlack - nNeeded / 3, rectFrame.Height(),
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(60);
    const int nGroupLeft = bar->GetTabElements().GetRect().left;
    int nPrevRight = p.pHome->GetTabRect().left;
    int nNarrowed = 0;
    for (size_t i = 0; i < tabs.size(); i++) {
        const CRect rectTab = tabs[i]->GetTabRect();
        EXPECT_FALSE(rectTab.IsRectEmpty()) << i;
        EXPECT_GE(rectTab.left, nPrevRight) << i;
        EXPECT_LE(rectTab.right, nGroupLeft) << i;
        EXPECT_GE(rectTab.Width(), nMinRibbonTabWidth) << i;
        nNarrowed += rectTab.Width() < wide[i] ? 1 : 0;
        nPrevRight = rectTab.right;
    }
    EXPECT_GT(nNarrowed, 0);
    orvisk_test::SaveWindowPng(frame->GetSafeHwnd(), "ribbon_bar_narrow_tabs");
    // Every tab can be clicked.
    for (CRAZPRibbonCategory* pCategory : {p.pDesign, p.pView, p.pHome}) {
        ClickAt(OnScreen(bar, pCategory->GetTabRect().CenterPoint()), 120);
        EXPECT_EQ(pCategory, bar->GetActiveCategory());
    }
    // Wide again: each tab back at its own width.
    frame->SetWindowPos(NULL, 0, 0, rectFrame.Width(), rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(60);
    for (size_t i = 0; i < tabs.size(); i++)
        EXPECT_EQ(wide[i], tabs[i]->GetTabRect().Width()) << i;
}

// After switching tabs by the mouse only the active tab and the one under
// the cursor are outlined: a tab once hot keeps no outline.
TEST_F(RibbonBar, AfterSwitchingTabsOnlyTheActiveTabIsOutlined)
{
    auto Outlined = [&](CRAZPRibbonCategory* pCategory) {
        const CRect rectTab = pCategory->GetTabRect();
        orvisk_test::Image img = orvisk_test::CaptureWindow(bar->GetSafeHwnd());
        return img.ColorAt(rectTab.left + 1, rectTab.CenterPoint().y) == g_razpGlobalData.clrBarShadow;
    };
    const CPoint ptAway = OnScreen(frame, CPoint(500, 380));
    const struct {
        CRAZPRibbonCategory* pClick;
        CRAZPRibbonCategory* pHoverAfter;
    } steps[] = {{p.pView, p.pDesign}, {p.pDesign, p.pHome}, {p.pHome, p.pView}, {p.pView, p.pHome}};
    for (const auto& step : steps) {
        ClickAt(OnScreen(bar, step.pClick->GetTabRect().CenterPoint()), 120);
        ASSERT_EQ(step.pClick, bar->GetActiveCategory());
        MoveTo(OnScreen(bar, step.pHoverAfter->GetTabRect().CenterPoint()), 60);
        MoveTo(ptAway, 80);
        // The bar hears of the cursor's leave through its own messages: on
        // a busy machine that can take longer than the pause above.
        orvisk_test::PumpUntil([&] { return !Outlined(step.pHoverAfter) || step.pHoverAfter == step.pClick; }, 3000);
        for (CRAZPRibbonCategory* pCategory : {p.pHome, p.pView, p.pDesign})
            EXPECT_EQ(pCategory == step.pClick, Outlined(pCategory))
                << (LPCTSTR)step.pClick->GetName() << " active, " << (LPCTSTR)pCategory->GetName();
    }
}

// A context caption wider than its tabs (here "Picture Tools" over the one
// tab "Design") is drawn whole where its row has room: its ink spans the
// whole text, wider than the tab.
TEST_F(RibbonBar, AContextCaptionWiderThanItsTabsIsDrawnWholeWhereItsRowHasRoom)
{
    CRAZPRibbonContextCaption* pCaption = bar->FindContextCaption(1);
    ASSERT_NE(nullptr, pCaption);
    CClientDC dc(bar);
    CFont* pOld = dc.SelectObject(&g_razpGlobalData.fontRegular);
    const int cxText = dc.GetTextExtent(CString(pCaption->GetText())).cx;
    dc.SelectObject(pOld);
    const CRect rectTab = p.pDesign->GetTabRect();
    ASSERT_GT(cxText, rectTab.Width());
    const CRect rect = pCaption->GetRect();
    EXPECT_EQ(rectTab.left, rect.left);
    EXPECT_GE(rect.Width(), cxText);
    bar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages(30);
    orvisk_test::Image img = orvisk_test::CaptureWindow(bar->GetSafeHwnd());
    orvisk_test::SaveWindowPng(bar->GetSafeHwnd(), "ribbon_bar_context_caption");
    const COLORREF clrFill = img.ColorAt(rect.left + 1, rect.top + 1);
    int nLeft = INT_MAX, nRight = -1;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            if (img.ColorAt(x, y) != clrFill) {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
            }
    ASSERT_GE(nRight, 0);
    EXPECT_GE(nRight - nLeft + 1, cxText - 4);
    // Narrow, the caption keeps to the bar.
    SetFrameWidth(300);
    CRect rectClient;
    bar->GetClientRect(rectClient);
    if (!pCaption->GetRect().IsRectEmpty()) {
        EXPECT_LE(pCaption->GetRect().right, rectClient.right);
    }
}

// Narrow, every collapsed panel shows its icon (the host gives each panel
// one of its small images): the icon's colour fills its frame in the
// collapsed button.
TEST_F(RibbonBar, ACollapsedPanelShowsItsIcon)
{
    SetFrameWidth(300);
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(IDB_RIBBON_SMALL));
    CDC dcImages;
    dcImages.CreateCompatibleDC(NULL);
    CBitmap* pOldBmp = dcImages.SelectObject(&bmp);
    bar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages(30);
    orvisk_test::Image img = orvisk_test::CaptureWindow(bar->GetSafeHwnd());
    orvisk_test::SaveWindowPng(bar->GetSafeHwnd(), "ribbon_bar_collapsed_icons");
    const std::pair<CRAZPRibbonPanel*, int> panels[] = {
        {p.pClipboard, 0}, {p.pFont, 4}, {p.pStyles, 5}, {p.pEditing, 9}};
    int nCollapsed = 0;
    for (const auto& panel : panels) {
        if (!panel.first->IsCollapsed())
            continue;
        nCollapsed++;
        const COLORREF clrIcon = dcImages.GetPixel(16 * panel.second + 3, 3);
        const CRect rect = panel.first->GetDefaultButton().GetRect();
        int n = 0;
        for (int y = rect.top; y < rect.CenterPoint().y; y++)
            for (int x = rect.left; x < rect.right; x++)
                n += img.ColorAt(x, y) == clrIcon;
        EXPECT_GE(n, 100) << (LPCTSTR)panel.first->GetName();
    }
    dcImages.SelectObject(pOldBmp);
    EXPECT_GE(nCollapsed, 2);
}

}  // namespace
