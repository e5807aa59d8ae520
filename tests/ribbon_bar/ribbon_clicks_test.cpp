// Clicks on ribbon elements with the real mouse: an element whose command
// deletes it, a second click on the same element, a gallery inside a
// collapsed panel's popup and inside a minimized ribbon's category popup,
// the highlight in that popup, a large button held down, "More Colors..."
// in a colour button's popup.
#include "ribbon_bar_fixture.h"
#include "RAZPColorBar.h"
#include "RAZPGlobalData.h"
#include "controls2_ids.h"
#include "modal_script.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "../support/framework_pump.h"
#include "../support/input_helpers.h"
#include "../support/screenshot.h"
#include "../support/window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;
using orvisk_test::PumpMessages;

// A button that counts its live objects (copies are made by its run-time
// class, so they count too).
class CCountedButton : public CRAZPRibbonButton
{
    DECLARE_DYNCREATE(CCountedButton)

public:
    static int s_nLive;
    CCountedButton() { s_nLive++; }
    CCountedButton(UINT nID, LPCTSTR lpszText, int nSmall, int nLarge = -1)
        : CRAZPRibbonButton(nID, lpszText, nSmall, nLarge)
    {
        s_nLive++;
    }
    ~CCountedButton() override { s_nLive--; }
};
int CCountedButton::s_nLive = 0;
IMPLEMENT_DYNCREATE(CCountedButton, CRAZPRibbonButton)

class RibbonClicks : public RibbonHostTest
{
protected:
    void SetUp() override
    {
        g_nMenuShowDelay = 100;
        RibbonHostTest::SetUp();
    }
    void TearDown() override
    {
        frame->onCommand = nullptr;
        RibbonHostTest::TearDown();
    }
    static CPoint OnScreen(CWnd* pWnd, CPoint pt)
    {
        pWnd->ClientToScreen(&pt);
        return pt;
    }
    CPoint OnBar(CPoint pt) { return OnScreen(bar, pt); }
    void MoveTo(CPoint pt, DWORD dwSettle = 40)
    {
        orvisk_test::MoveCursorTo(pt);
        PumpMessages(dwSettle);
    }
    void ClickAt(CPoint pt, DWORD dwSettle = 100)
    {
        MoveTo(pt);
        orvisk_test::ClickHere();
        PumpMessages(dwSettle);
    }
    // Waiting and moving as the application's loop pumps: through the
    // windows' pre-translation (the frame closes a popup on a press
    // outside it).
    static bool WaitAs(std::function<bool()> done)
    {
        return orvisk_test::PumpUntil(done, 5000, [] { orvisk_test::DispatchPendingPreTranslated(); });
    }
    static void MoveAs(CPoint pt)
    {
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpPreTranslated(40);
    }
    // A click where the cursor is, later than a double click could be.
    void ClickAgainHere()
    {
        PumpMessages(::GetDoubleClickTime() + 150);
        orvisk_test::ClickHere();
        PumpMessages(100);
    }
    void SetFrameWidth(int cx)
    {
        CRect rect;
        frame->GetWindowRect(rect);
        frame->SetWindowPos(NULL, 0, 0, cx, rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages(30);
    }
    // The first image icon of a gallery that is shown.
    static CRAZPRibbonPaletteIcon* FirstShownImage(CRAZPRibbonIconGallery* g, int nSkip = 0)
    {
        for (INT_PTR i = 0; i < g->GetIcons().GetSize(); i++) {
            CRAZPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, g->GetIcons()[i]);
            if (pIcon != NULL && pIcon->GetIndex() >= 0 && !pIcon->GetRect().IsRectEmpty() && nSkip-- == 0)
                return pIcon;
        }
        return NULL;
    }
};

// Handlers that rebuild what holds the clicked element: the quick access
// toolbar (its copies are made again), the bar-level group, a panel. Each
// clicked element is deleted by its own command; the bar must not touch it
// afterwards (the heap-checked run catches a touch), and the next click on
// the new element works.
TEST_F(RibbonClicks, AnElementWhoseCommandDeletesItIsNotTouchedAfterwardsAndTheNewOneWorks)
{
    CRAZPRibbonPanel* pShow = p.pView->GetPanel(0);
    ASSERT_NE(nullptr, pShow);
    auto rebuildShow = [&] {
        pShow->RemoveAll();
        pShow->Add(new CCountedButton(ID_RB_RULER, _T("Ruler"), 6));
        pShow->Add(new CCountedButton(ID_RB_GRID, _T("Gridlines"), 7));
        bar->ForceRecalcLayout();
    };
    auto rebuildTabs = [&] {
        bar->GetTabElements().RemoveAll();
        CCountedButton* pHelp = new CCountedButton(ID_RB_HELP, _T(""), 11);
        pHelp->SetParentCategory(p.pMain);
        bar->AddToTabs(pHelp);
        bar->ForceRecalcLayout();
    };
    auto rebuildQuickAccess = [&] {
        CList<UINT, UINT> lst;
        bar->GetQuickAccessCommands(lst);
        bar->SetQuickAccessCommands(lst);
        bar->ForceRecalcLayout();
    };
    // Counted sources (and so counted quick access copies) from the start;
    // the main category is searched first for the copies' sources.
    CCountedButton* pMark = new CCountedButton(ID_RB_ZOOM100, _T("Mark"), 3);
    p.pMain->GetPanel(0)->Add(pMark);
    rebuildShow();
    rebuildTabs();
    bar->GetQuickAccessToolbar().Add(pMark);
    bar->ForceRecalcLayout();
    PumpMessages(30);

    struct Case {
        const char* pszName;
        UINT nID;
        std::function<void()> rebuild;
        std::function<CRAZPBaseRibbonElement*()> find;
    };
    const Case cases[] = {
        {"quick access copy", ID_RB_ZOOM100, rebuildQuickAccess,
         [&] { return bar->GetQuickAccessToolbar().FindByID(ID_RB_ZOOM100); }},
        {"bar-level button", ID_RB_HELP, rebuildTabs, [&] { return bar->GetTabElements().FindByID(ID_RB_HELP); }},
        {"panel button", ID_RB_GRID, rebuildShow, [&] { return pShow->FindByID(ID_RB_GRID); }},
    };
    ClickAt(OnBar(p.pView->GetTabRect().CenterPoint()));
    ASSERT_EQ(p.pView, bar->GetActiveCategory());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        int nRebuilds = 0;
        frame->onCommand = [&](UINT nID) {
            if (nID == c.nID) {
                c.rebuild();
                nRebuilds++;
            }
        };
        for (int i = 0; i < 3; i++) {
            CRAZPBaseRibbonElement* pElem = c.find();
            ASSERT_NE(nullptr, pElem) << i;
            ASSERT_FALSE(pElem->GetRect().IsRectEmpty()) << i;
            const int nLive = CCountedButton::s_nLive;
            ClickAt(OnBar(pElem->GetRect().CenterPoint()));
            ASSERT_EQ(i + 1, frame->Count(c.nID)) << i;
            ASSERT_EQ(i + 1, nRebuilds) << i;
            // The old element went and a new one took its place.
            EXPECT_EQ(nLive, CCountedButton::s_nLive) << i;
            EXPECT_NE(nullptr, c.find()) << i;
            EXPECT_EQ(nullptr, bar->GetPressedElement()) << i;
        }
        frame->onCommand = nullptr;
        MoveTo(OnBar(CPoint(2, bar->GetTabsHeight() + bar->GetCategoryHeight() - 2)));
    }
}

// After a click the command cleared the element's highlight; a second click
// on it, with or without a move inside it, well past the double-click time,
// runs the command again. So does a click after its drop-down closed with
// the mouse still on it.
TEST_F(RibbonClicks, ASecondClickOnTheSameElementRunsItsCommandAgain)
{
    struct Case {
        const char* pszName;
        CRAZPBaseRibbonElement* pElem;
        UINT nID;
    };
    const Case cases[] = {
        {"panel button", p.pCut, ID_RB_CUT},
        {"bar-level button", p.pHelp, ID_RB_HELP},
        {"quick access copy", bar->GetQuickAccessToolbar().FindByID(ID_RB_COPY), ID_RB_COPY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_NE(nullptr, c.pElem);
        const CPoint pt = OnBar(c.pElem->GetRect().CenterPoint());
        ClickAt(pt);
        ASSERT_EQ(1, frame->Count(c.nID));
        ClickAgainHere();
        EXPECT_EQ(2, frame->Count(c.nID));
        MoveTo(pt + CPoint(1, 1));
        ClickAgainHere();
        EXPECT_EQ(3, frame->Count(c.nID));
    }

    // A split button: its drop-down opened and closed, the mouse moves from
    // the menu part to the command part and clicks.
    CRAZPRibbonButton* pPaste = p.pPaste;
    ASSERT_TRUE(pPaste->HasMenu());
    ASSERT_FALSE(pPaste->GetMenuRect().IsRectEmpty());
    ClickAt(OnBar(pPaste->GetMenuRect().CenterPoint()), 150);
    ASSERT_NE(nullptr, pPaste->GetPopupMenu());
    pPaste->GetPopupMenu()->SendMessage(WM_CLOSE);
    PumpMessages(60);
    ASSERT_EQ(nullptr, pPaste->GetPopupMenu());
    EXPECT_FALSE(pPaste->IsHighlighted());
    CRect rectCommand = pPaste->GetRect();
    rectCommand.bottom = pPaste->GetMenuRect().top;
    MoveTo(OnBar(rectCommand.CenterPoint()));
    ClickAgainHere();
    EXPECT_EQ(1, frame->Count(ID_RB_PASTE));
    EXPECT_EQ(nullptr, pPaste->GetPopupMenu());
}

// The gallery's copy in a collapsed panel's popup: the scroll icons scroll
// the copy and keep the popup open, an image sends the gallery's command
// once, becomes the gallery's selection and closes the popup.
TEST_F(RibbonClicks, AGalleryInACollapsedPanelsPopupScrollsAndChoosesWithTheMouse)
{
    SetFrameWidth(200);
    ASSERT_TRUE(p.pStyles->IsCollapsed());
    CRAZPRibbonDefaultPanelButton& btn = p.pStyles->GetDefaultButton();
    ClickAt(OnBar(btn.GetRect().CenterPoint()), 150);
    CRAZPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, btn.GetPopupMenu());
    ASSERT_NE(nullptr, pMenu);
    CRAZPRibbonPanelMenuBar* pMB = &pMenu->GetPanelMenuBar();
    const HWND hwndPopup = pMenu->GetSafeHwnd();
    CRAZPRibbonIconGallery* pCopy = DYNAMIC_DOWNCAST(CRAZPRibbonIconGallery, pMB->GetPanel()->GetAt(0));
    ASSERT_NE(nullptr, pCopy);
    ASSERT_GT(pCopy->GetMaxFirstRow(), 0);
    ASSERT_EQ(0, pCopy->GetFirstRow());

    CRAZPRibbonPaletteIcon* pDown = pCopy->GetControlIcon(CRAZPRibbonPaletteIcon::nScrollDown);
    ClickAt(OnScreen(pMB, pDown->GetRect().CenterPoint()));
    EXPECT_TRUE(::IsWindow(hwndPopup));
    EXPECT_EQ(1, pCopy->GetFirstRow());
    EXPECT_EQ(0, frame->Count(ID_RB_STYLES));
    ASSERT_TRUE(::IsWindow(hwndPopup));

    CRAZPRibbonPaletteIcon* pIcon = FirstShownImage(pCopy, 1);
    ASSERT_NE(nullptr, pIcon);
    const int nImage = pIcon->GetIndex();
    ClickAt(OnScreen(pMB, pIcon->GetRect().CenterPoint()), 150);
    EXPECT_EQ(1, frame->Count(ID_RB_STYLES));
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(nImage, p.pGallery->GetSelectedImage());
}

// The gallery's own popup, opened from its copy in a collapsed panel's
// popup: a pick in it, an image or a menu item, runs its command once and
// closes both popups, as a pick in any chain of menus does. A click outside
// both closes both, also when the mouse goes back onto the panel's popup at
// once (the click and the move sent in one burst): the click was outside.
TEST_F(RibbonClicks, APickInTheGallerysPopupOverACollapsedPanelsPopupClosesBothPopups)
{
    struct Case {
        const char* pszName;
        UINT nID;
        std::function<CRAZPBaseRibbonElement*(CRAZPRibbonPanel*)> find;
        bool bOutsideThenBack = false;
        orvisk_test::InputPath path = orvisk_test::InputPath::SendInput;
    };
    const Case cases[] = {
        {"image", ID_RB_STYLES,
         [](CRAZPRibbonPanel* pPanel) -> CRAZPBaseRibbonElement* {
             for (int i = 0; i < pPanel->GetCount(); i++) {
                 CRAZPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, pPanel->GetAt(i));
                 if (pIcon != NULL && pIcon->GetIndex() >= 0 && !pIcon->GetRect().IsRectEmpty())
                     return pIcon;
             }
             return NULL;
         }},
        {"menu item", ID_RB_STYLES_CLEAR,
         [](CRAZPRibbonPanel* pPanel) { return pPanel->FindByID(ID_RB_STYLES_CLEAR); }},
        {"a click outside both, the mouse back at once, SendInput", 0, nullptr, true},
        {"a click outside both, the mouse back at once, XServer", 0, nullptr, true,
         orvisk_test::InputPath::XServer},
    };
    SetFrameWidth(200);
    ASSERT_TRUE(p.pStyles->IsCollapsed());
    CRAZPRibbonDefaultPanelButton& btn = p.pStyles->GetDefaultButton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        orvisk_test::ScopedInputPath inputPath(c.path);
        MoveAs(OnBar(btn.GetRect().CenterPoint()));
        orvisk_test::ClickHere();
        ASSERT_TRUE(WaitAs([&] { return btn.GetPopupMenu() != NULL; }));
        CRAZPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, btn.GetPopupMenu());
        ASSERT_NE(nullptr, pMenu);
        CRAZPRibbonPanelMenuBar* pMB = &pMenu->GetPanelMenuBar();
        const HWND hwndPanelPopup = pMenu->GetSafeHwnd();
        CRAZPRibbonIconGallery* pCopy = DYNAMIC_DOWNCAST(CRAZPRibbonIconGallery, pMB->GetPanel()->GetAt(0));
        ASSERT_NE(nullptr, pCopy);
        CRAZPRibbonPaletteIcon* pMenuIcon = pCopy->GetControlIcon(CRAZPRibbonPaletteIcon::nMenu);
        ASSERT_FALSE(pMenuIcon->GetRect().IsRectEmpty());
        MoveAs(OnScreen(pMB, pMenuIcon->GetRect().CenterPoint()));
        orvisk_test::ClickHere();
        ASSERT_TRUE(WaitAs([&] { return pCopy->GetPopupMenu() != NULL; }));
        CRAZPRibbonPanelMenu* pGalleryMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, pCopy->GetPopupMenu());
        ASSERT_NE(nullptr, pGalleryMenu);
        const HWND hwndGalleryPopup = pGalleryMenu->GetSafeHwnd();
        if (c.bOutsideThenBack) {
            // A click on the frame below both popups, and back onto a point
            // of the panel's popup that the gallery's popup leaves free.
            CRect rectPanel, rectGallery, rectFrame;
            pMenu->GetWindowRect(rectPanel);
            pGalleryMenu->GetWindowRect(rectGallery);
            frame->GetWindowRect(rectFrame);
            CPoint ptOutside(-1, -1);
            for (const CPoint& pt : {CPoint(rectFrame.right - 12, rectFrame.bottom - 12),
                                     CPoint(rectFrame.left + 12, rectFrame.bottom - 12)})
                if (ptOutside.x < 0 && !rectPanel.PtInRect(pt) && !rectGallery.PtInRect(pt))
                    ptOutside = pt;
            ASSERT_NE(CPoint(-1, -1), ptOutside) << "a point of the frame outside both popups";
            rectPanel.DeflateRect(4, 4);
            CPoint ptBack(-1, -1);
            for (const CPoint& pt : {rectPanel.TopLeft(), CPoint(rectPanel.right, rectPanel.top),
                                     CPoint(rectPanel.left, rectPanel.bottom), rectPanel.BottomRight()})
                if (ptBack.x < 0 && !rectGallery.PtInRect(pt))
                    ptBack = pt;
            ASSERT_NE(CPoint(-1, -1), ptBack);
            MoveAs(ptOutside);
            orvisk_test::ClickHere();
            orvisk_test::MoveCursorTo(ptBack);
            EXPECT_TRUE(WaitAs([&] { return !::IsWindow(hwndGalleryPopup) && !::IsWindow(hwndPanelPopup); }));
            EXPECT_EQ(nullptr, btn.GetPopupMenu());
            CloseAllPopups();
            PumpMessages(::GetDoubleClickTime());  // the next press is no double click
            continue;
        }
        CRAZPRibbonPanelMenuBar* pGalleryMB = &pGalleryMenu->GetPanelMenuBar();
        CRAZPBaseRibbonElement* pPick = c.find(pGalleryMB->GetPanel());
        ASSERT_NE(nullptr, pPick);
        ASSERT_FALSE(pPick->GetRect().IsRectEmpty());
        const CPoint ptPick = OnScreen(pGalleryMB, pPick->GetRect().CenterPoint());

        MoveAs(ptPick);
        orvisk_test::ClickHere();
        ASSERT_TRUE(WaitAs([&] { return frame->Count(c.nID) == 1; }));
        EXPECT_TRUE(WaitAs([&] { return !::IsWindow(hwndGalleryPopup); }));
        EXPECT_TRUE(WaitAs([&] { return !::IsWindow(hwndPanelPopup); }));
        EXPECT_EQ(nullptr, btn.GetPopupMenu());
        CloseAllPopups();
    }
}

// A double click on a gallery's scroll-down icon is two clicks: the gallery
// scrolls two rows, in a collapsed panel's popup (whose bar takes the second
// press as a double click) and on the bar.
TEST_F(RibbonClicks, ADoubleClickOnAGallerysScrollIconScrollsTwoRowsOnTheBarAndInAPopup)
{
    struct Case {
        const char* pszName;
        int cxFrame;
    };
    const Case cases[] = {{"in a collapsed panel's popup", 200}, {"on the bar", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetFrameWidth(c.cxFrame);
        CRAZPRibbonIconGallery* g = p.pGallery;
        CWnd* pHost = bar;
        if (p.pStyles->IsCollapsed()) {
            CRAZPRibbonDefaultPanelButton& btn = p.pStyles->GetDefaultButton();
            ClickAt(OnBar(btn.GetRect().CenterPoint()), 150);
            CRAZPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, btn.GetPopupMenu());
            ASSERT_NE(nullptr, pMenu);
            pHost = &pMenu->GetPanelMenuBar();
            g = DYNAMIC_DOWNCAST(CRAZPRibbonIconGallery, pMenu->GetPanelMenuBar().GetPanel()->GetAt(0));
        }
        ASSERT_NE(nullptr, g);
        ASSERT_GE(g->GetMaxFirstRow(), 2);
        ASSERT_EQ(0, g->GetFirstRow());
        CRAZPRibbonPaletteIcon* pDown = g->GetControlIcon(CRAZPRibbonPaletteIcon::nScrollDown);
        ASSERT_FALSE(pDown->GetRect().IsRectEmpty());
        MoveTo(OnScreen(pHost, pDown->GetRect().CenterPoint()));
        orvisk_test::ClickHere(2);
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return g->GetFirstRow() == 2; }, 5000));
        PumpMessages(100);
        EXPECT_EQ(2, g->GetFirstRow());
        EXPECT_EQ(0, frame->Count(ID_RB_STYLES));
        CloseAllPopups();
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

// Minimized, the category's popup shows the gallery itself: its scroll
// icons scroll it inside the popup, an image sends the command and closes
// the popup.
TEST_F(RibbonClicks, AGalleryInAMinimizedRibbonsCategoryPopupScrollsAndChoosesWithTheMouse)
{
    bar->SetMinimized(TRUE);
    frame->RecalcLayout();
    PumpMessages(60);
    ClickAt(OnBar(p.pHome->GetTabRect().CenterPoint()), 150);
    CRAZPRibbonPanelMenuBar* pMB = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenuBar, p.pHome->GetPopupWnd());
    ASSERT_NE(nullptr, pMB);
    const HWND hwndPopup = pMB->GetParent()->GetSafeHwnd();
    CRAZPRibbonIconGallery* g = p.pGallery;
    ASSERT_GT(g->GetMaxFirstRow(), 0);
    ASSERT_EQ(0, g->GetFirstRow());
    CRAZPRibbonPaletteIcon* pDown = g->GetControlIcon(CRAZPRibbonPaletteIcon::nScrollDown);
    ASSERT_FALSE(pDown->GetRect().IsRectEmpty());
    ClickAt(OnScreen(pMB, pDown->GetRect().CenterPoint()));
    EXPECT_TRUE(::IsWindow(hwndPopup));
    EXPECT_EQ(1, g->GetFirstRow());
    EXPECT_EQ(0, frame->Count(ID_RB_STYLES));
    ASSERT_TRUE(::IsWindow(hwndPopup));

    CRAZPRibbonPaletteIcon* pIcon = FirstShownImage(g);
    ASSERT_NE(nullptr, pIcon);
    ClickAt(OnScreen(pMB, pIcon->GetRect().CenterPoint()), 150);
    EXPECT_EQ(1, frame->Count(ID_RB_STYLES));
    EXPECT_EQ(pIcon->GetIndex(), g->GetSelectedImage());
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(nullptr, p.pHome->GetPopupWnd());
}

// The gallery's popup opened from its menu icon, then closed by a click
// into the frame's view: the mouse is no longer over the Styles panel, whose
// caption loses its highlight (no other panel is hovered meanwhile).
TEST_F(RibbonClicks, APanelLosesItsHighlightWhenTheGallerysPopupClosesWithTheMouseAwayFromIt)
{
    CRAZPRibbonPaletteIcon* pMenuIcon = p.pGallery->GetControlIcon(CRAZPRibbonPaletteIcon::nMenu);
    ASSERT_NE(nullptr, pMenuIcon);
    ASSERT_FALSE(pMenuIcon->GetRect().IsRectEmpty());
    MoveAs(OnBar(pMenuIcon->GetRect().CenterPoint()));
    orvisk_test::ClickHere();
    ASSERT_TRUE(WaitAs([&] { return p.pGallery->GetPopupMenu() != NULL; }));
    const HWND hwndPopup = p.pGallery->GetPopupMenu()->GetSafeHwnd();
    EXPECT_TRUE(p.pStyles->IsHighlighted());
    CRect rectView;
    frame->m_wndView.GetWindowRect(rectView);
    MoveAs(rectView.CenterPoint());
    orvisk_test::ClickHere();
    ASSERT_TRUE(WaitAs([&] { return !::IsWindow(hwndPopup); }));
    EXPECT_TRUE(WaitAs([&] { return !p.pStyles->IsHighlighted(); }));
    // The caption shows the inactive colour again.
    const CRect rectCaption = p.pStyles->GetCaptionRect();
    ASSERT_FALSE(rectCaption.IsRectEmpty());
    CPoint ptCaption(rectCaption.left + 3, rectCaption.top + 2);
    EXPECT_TRUE(WaitAs(
        [&] { return orvisk_test::ScreenPixel(OnBar(ptCaption)) == g_razpGlobalData.clrInactiveCaption; }));
}

// Minimized, the category's popup highlights the element the mouse moved
// onto from the tab, also after the bar has seen the mouse leave it.
TEST_F(RibbonClicks, AMinimizedRibbonsCategoryPopupKeepsTheHighlightOfTheElementUnderTheMouse)
{
    bar->SetMinimized(TRUE);
    frame->RecalcLayout();
    PumpMessages(60);
    CRAZPRibbonTab& tab = p.pHome->GetTab();
    MoveAs(OnBar(p.pHome->GetTabRect().CenterPoint()));
    ASSERT_TRUE(WaitAs([&] { return tab.IsHighlighted(); }));
    orvisk_test::ClickHere();
    ASSERT_TRUE(WaitAs([&] { return p.pHome->GetPopupWnd() != NULL; }));
    CWnd* pMB = p.pHome->GetPopupWnd();
    const CRect rect = p.pFind->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    MoveAs(OnScreen(pMB, rect.CenterPoint()));
    // The bar has taken the mouse's leaving (its tab is no longer hot).
    ASSERT_TRUE(WaitAs([&] { return !tab.IsHighlighted(); }));
    EXPECT_TRUE(p.pFind->IsHighlighted());
    EXPECT_TRUE(p.pEditing->IsHighlighted());
    // Its raised frame: the left edge in the light colour.
    const CPoint ptEdge = OnScreen(pMB, CPoint(rect.left, rect.CenterPoint().y));
    EXPECT_TRUE(WaitAs([&] { return orvisk_test::ScreenPixel(ptEdge) == g_razpGlobalData.clrBarHighlight; }));
}

// A large button held down with the left button shows its pressed (sunken)
// frame until the release, which runs its command: still, moved a little
// while held, and the command part of a large split button.
TEST_F(RibbonClicks, ALargeButtonShowsItsPressedStateWhileTheLeftButtonIsHeldOnIt)
{
    struct Case {
        const char* pszName;
        CRAZPRibbonButton* pButton;
        UINT nID;
        bool bMoveWhileHeld;
    };
    const Case cases[] = {
        {"held still", p.pFind, ID_RB_FIND, false},
        {"moved while held", p.pFind, ID_RB_FIND, true},
        {"split button's command part", p.pPaste, ID_RB_PASTE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CRect rect = c.pButton->GetRect();
        ASSERT_FALSE(rect.IsRectEmpty());
        ASSERT_GT(rect.Height(), 40);
        const int nCount = frame->Count(c.nID);
        CRect rectPress = c.pButton->GetCommandRect().IsRectEmpty() ? rect : c.pButton->GetCommandRect();
        MoveAs(OnBar(CPoint(2, bar->GetTabsHeight() + bar->GetCategoryHeight() - 2)));
        MoveAs(OnBar(rectPress.CenterPoint()));
        // Hovered: a raised frame, its left edge light.
        const CPoint ptEdge = OnBar(CPoint(rect.left, rectPress.CenterPoint().y));
        EXPECT_TRUE(WaitAs(
            [&] { return orvisk_test::ScreenPixel(ptEdge) == g_razpGlobalData.clrBarHighlight; }));
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
        EXPECT_TRUE(WaitAs([&] { return c.pButton->IsPressed(); }));
        if (c.bMoveWhileHeld) {
            MoveAs(OnBar(rectPress.CenterPoint() + CPoint(2, 1)));
            MoveAs(OnBar(rectPress.CenterPoint() + CPoint(-1, 2)));
        }
        // Held: sunken, the left edge in the shadow colour.
        EXPECT_TRUE(WaitAs(
            [&] { return orvisk_test::ScreenPixel(ptEdge) == g_razpGlobalData.clrBarShadow; }));
        CRect rectShot(OnBar(rect.TopLeft()), rect.Size());
        rectShot.InflateRect(10, 10);
        orvisk_test::SaveScreenPng(rectShot, "ribbon_large_button_held");
        EXPECT_EQ(nCount, frame->Count(c.nID));
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        EXPECT_TRUE(WaitAs([&] { return frame->Count(c.nID) == nCount + 1; }));
        EXPECT_FALSE(c.pButton->IsPressed());
        orvisk_test::PumpPreTranslated(::GetDoubleClickTime() + 50);
    }
}

// "More Colors..." in the colour button's popup, chosen with the mouse,
// shows the colour dialog; cancelled, it sends no command, keeps the colour
// and closes the popup.
TEST_F(RibbonClicks, MoreColorsInAColourButtonsPopupShowsTheColourDialog)
{
    CRAZPRibbonColorButton* pColor = p.pFontColor;
    const COLORREF colorBefore = pColor->GetColor();
    const CRect rectMenu = pColor->GetMenuRect();
    ClickAt(OnBar(rectMenu.IsRectEmpty() ? pColor->GetRect().CenterPoint() : rectMenu.CenterPoint()));
    ASSERT_TRUE(WaitAs([&] { return pColor->GetPopupMenu() != NULL && pColor->GetPopupMenu()->IsWindowVisible(); }));
    CRAZPColorBar* pColorBar = DYNAMIC_DOWNCAST(CRAZPColorBar, pColor->GetPopupMenu()->GetMenuBar());
    ASSERT_NE(nullptr, pColorBar);
    CPoint ptMore(-1, -1);
    for (int i = 0; i < pColorBar->GetCount(); i++) {
        CColorButton* pCell = DYNAMIC_DOWNCAST(CColorButton, pColorBar->GetButton(i));
        if (pCell != NULL && pCell->m_bIsOther)
            ptMore = OnScreen(pColorBar, pCell->Rect().CenterPoint());
    }
    ASSERT_NE(CPoint(-1, -1), ptMore);
    MoveAs(ptMore);
    bool bShown = false;
    const bool bRan = ModalScript::Run(
        [&] {
            orvisk_test::ClickHere();
            WaitAs([&] { return bShown && pColor->GetPopupMenu() == NULL; });
        },
        ModalScript::WithControl(IDC_RAZP_COLOR_PICKER),
        [&](HWND hwndDialog) {
            bShown = ::IsWindowVisible(hwndDialog) != FALSE;
            CRect rectDialog;
            ::GetWindowRect(hwndDialog, rectDialog);
            orvisk_test::SaveScreenPng(rectDialog, "ribbon_more_colors_dialog");
            EndModalBox(hwndDialog, IDCANCEL);
        },
        8000);
    EXPECT_TRUE(bRan);
    EXPECT_TRUE(bShown);
    EXPECT_TRUE(WaitAs([&] { return pColor->GetPopupMenu() == NULL; }));
    EXPECT_EQ(0, frame->Count(ID_RB_FONT_COLOR));
    EXPECT_EQ(colorBefore, pColor->GetColor());
}

// A colour of a colour button's popup clicked as the mouse leaves the popup
// (the press, the release and the move out sent in one burst): the press was
// made on the colour, which is chosen.
TEST_F(RibbonClicks, AColourClickedAsTheMouseLeavesThePopupAtOnceIsChosen)
{
    CRAZPRibbonColorButton* pColor = p.pFontColor;
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths) {
        SCOPED_TRACE(orvisk_test::InputPathName(path));
        orvisk_test::ScopedInputPath inputPath(path);
        const CRect rectMenu = pColor->GetMenuRect();
        ClickAt(OnBar(rectMenu.IsRectEmpty() ? pColor->GetRect().CenterPoint() : rectMenu.CenterPoint()));
        ASSERT_TRUE(WaitAs([&] { return pColor->GetPopupMenu() != NULL && pColor->GetPopupMenu()->IsWindowVisible(); }));
        CRAZPColorBar* pColorBar = DYNAMIC_DOWNCAST(CRAZPColorBar, pColor->GetPopupMenu()->GetMenuBar());
        ASSERT_NE(nullptr, pColorBar);
        // A cell of another colour than the button's.
        CColorButton* pCell = NULL;
        for (int i = 0; i < pColorBar->GetCount() && pCell == NULL; i++) {
            CColorButton* p = DYNAMIC_DOWNCAST(CColorButton, pColorBar->GetButton(i));
            if (p != NULL && !p->IsTextButton() && !p->m_bIsDocument && p->m_Color != pColor->GetColor())
                pCell = p;
        }
        ASSERT_NE(nullptr, pCell);
        const COLORREF colorCell = pCell->m_Color;
        CRect rectPopup;
        pColor->GetPopupMenu()->GetWindowRect(rectPopup);
        MoveAs(OnScreen(pColorBar, pCell->Rect().CenterPoint()));
        const int nCommands = frame->Count(ID_RB_FONT_COLOR);
        orvisk_test::ClickHere();
        orvisk_test::MoveCursorTo(CPoint(rectPopup.right + 40, rectPopup.CenterPoint().y));
        EXPECT_TRUE(WaitAs([&] { return pColor->GetPopupMenu() == NULL; }));
        EXPECT_EQ(colorCell, pColor->GetColor());
        EXPECT_EQ(nCommands + 1, frame->Count(ID_RB_FONT_COLOR));
        PumpMessages(::GetDoubleClickTime() + 50);  // the next press is no double click
    }
}

}  // namespace
