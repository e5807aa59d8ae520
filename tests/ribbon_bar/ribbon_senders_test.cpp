// Ribbon elements whose command or notice deletes them, reached with the real
// mouse: a colour chosen in a colour button's popup, and the frame's answer
// to the document colours request. The heap-checked run shows a touch of the
// deleted button.
#include "ribbon_bar_fixture.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "../support/input_helpers.h"
#include "../support/poisoned_delete.h"
#include "../support/window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;
using orvisk_test::PumpMessages;

class RibbonSenders : public RibbonHostTest
{
protected:
    void TearDown() override
    {
        frame->onCommand = nullptr;
        frame->onDocumentColors = nullptr;
        RibbonHostTest::TearDown();
    }
    static CPoint OnScreen(CWnd* pWnd, CPoint pt)
    {
        pWnd->ClientToScreen(&pt);
        return pt;
    }
    static void ClickAt(CPoint pt)
    {
        orvisk_test::MoveCursorTo(pt);
        PumpMessages(30);
        orvisk_test::ClickHere();
    }
    static bool WaitFor(std::function<bool()> done) { return orvisk_test::PumpUntil(done, 5000); }
    // The Font panel made anew with one colour button of the font colour
    // command (what a handler that rebuilds the panel does).
    void RebuildFont()
    {
        p.pFont->RemoveAll();
        p.pFontColor = new CRAZPRibbonColorButton(ID_RB_FONT_COLOR, _T("Font Color"), 9, RGB(0, 0, 255));
        p.pFont->Add(p.pFontColor);
        bar->ForceRecalcLayout();
    }
    // The Home category made anew (what a handler that rebuilds the
    // category does): its panels taken out and new ones added, each guarded
    // so that a touch of a deleted panel faults. The colour button, the
    // gallery and the Select menu lie in panels after the first.
    void RebuildHome()
    {
        p.pHome->RemovePanels();
        auto addPanel = [&](LPCTSTR lpszName) {
            return p.pHome->AddPanel(new orvisk_test::GuardedOnDelete<CRAZPRibbonPanel>(lpszName, (HICON)NULL));
        };
        p.pClipboard = addPanel(_T("Clipboard"));
        p.pCut = Button(ID_RB_CUT, _T("Cut"), 1);
        p.pClipboard->Add(p.pCut);
        p.pFont = addPanel(_T("Font"));
        p.pFontColor = new CRAZPRibbonColorButton(ID_RB_FONT_COLOR, _T("Font Color"), 9, RGB(0, 0, 255));
        p.pFont->Add(p.pFontColor);
        p.pStyles = addPanel(_T("Styles"));
        p.pGallery = new CRAZPRibbonIconGallery(ID_RB_STYLES, _T("Styles"), IDB_RIBBON_GALLERY, 24, 3, 2, 5, 5);
        p.pStyles->Add(p.pGallery);
        p.pEditing = addPanel(_T("Editing"));
        p.pSelect = Button(ID_RB_SELECT, _T("Select"), 11);
        p.pSelect->AddSubItem(Button(ID_RB_SELECT_ALL, _T("Select All"), 11));
        p.pSelect->SetSplit(FALSE);
        p.pEditing->Add(p.pSelect);
        bar->ForceRecalcLayout();
        bar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    void RebuildQuickAccess()
    {
        CList<UINT, UINT> lst;
        bar->GetQuickAccessCommands(lst);
        bar->SetQuickAccessCommands(lst);
        bar->ForceRecalcLayout();
    }
    // A colour cell of a colour popup other than the given colour: its
    // colour and its centre on the screen.
    static bool FindColourCell(CColorPopup* pPopup, COLORREF colorNot, COLORREF& color, CPoint& ptScreen)
    {
        CRAZPColorBar& colorBar = pPopup->GetColorBar();
        for (int i = 0; i < colorBar.GetCount(); i++) {
            CColorButton* pCell = DYNAMIC_DOWNCAST(CColorButton, colorBar.GetButton(i));
            if (pCell == NULL || pCell->IsTextButton() || pCell->m_bIsDocument || pCell->m_Color == colorNot ||
                pCell->Rect().IsRectEmpty())
                continue;
            color = pCell->m_Color;
            ptScreen = OnScreen(&colorBar, pCell->Rect().CenterPoint());
            return true;
        }
        return false;
    }
};

// A colour chosen with the mouse in the popup of a colour button whose
// command deletes the button: a button of a panel that the handler builds
// anew, and a quick access copy that the handler replaces. The command runs
// once, the popup closes, and the new button works the same way.
TEST_F(RibbonSenders, AColourChosenInThePopupOfAButtonItsCommandDeletesTheButtonClosesThePopup)
{
    struct Case {
        const char* pszName;
        std::function<void()> prepare;
        std::function<void()> rebuild;
        std::function<CRAZPRibbonColorButton*()> find;
    };
    const Case cases[] = {
        {"panel button", [] {}, [&] { RebuildFont(); }, [&] { return p.pFontColor; }},
        {"quick access copy",
         [&] {
             bar->GetQuickAccessToolbar().Add(p.pFontColor);
             bar->ForceRecalcLayout();
         },
         [&] { RebuildQuickAccess(); },
         [&] {
             return DYNAMIC_DOWNCAST(CRAZPRibbonColorButton,
                                     bar->GetQuickAccessToolbar().FindByID(ID_RB_FONT_COLOR));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        c.prepare();
        PumpMessages(30);
        int nRebuilds = 0;
        frame->onCommand = [&](UINT nID) {
            if (nID == ID_RB_FONT_COLOR) {
                c.rebuild();
                nRebuilds++;
            }
        };
        const int nBefore = frame->Count(ID_RB_FONT_COLOR);
        for (int i = 0; i < 2; i++) {
            CRAZPRibbonColorButton* pButton = c.find();
            ASSERT_NE(nullptr, pButton) << i;
            ASSERT_FALSE(pButton->GetMenuRect().IsRectEmpty()) << i;
            ClickAt(OnScreen(bar, pButton->GetMenuRect().CenterPoint()));
            ASSERT_TRUE(WaitFor([&] {
                CColorPopup* pPopup = dynamic_cast<CColorPopup*>(pButton->GetPopupMenu());
                return pPopup != NULL && pPopup->IsWindowVisible();
            })) << i;
            CColorPopup* pPopup = dynamic_cast<CColorPopup*>(pButton->GetPopupMenu());
            const HWND hwndPopup = pPopup->GetSafeHwnd();
            COLORREF color = 0;
            CPoint ptCell;
            ASSERT_TRUE(FindColourCell(pPopup, pButton->GetColor(), color, ptCell)) << i;
            ClickAt(ptCell);
            ASSERT_TRUE(WaitFor([&] { return frame->Count(ID_RB_FONT_COLOR) == nBefore + i + 1; })) << i;
            EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hwndPopup); })) << i;
            EXPECT_EQ(i + 1, nRebuilds) << i;
            ASSERT_NE(nullptr, c.find()) << i;
            EXPECT_EQ(nullptr, c.find()->GetPopupMenu()) << i;
            PumpMessages(30);
        }
        frame->onCommand = nullptr;
        EXPECT_EQ(nBefore + 2, frame->Count(ID_RB_FONT_COLOR));
    }
}

// The frame's answer to the document colours request builds the panel
// anew: the deleted button opens no popup, and the new one opens its own.
TEST_F(RibbonSenders, AColourButtonThatTheDocumentColoursRequestDeletesOpensNoPopup)
{
    int nRebuilds = 0;
    frame->onDocumentColors = [&] {
        if (nRebuilds++ == 0) {
            RebuildFont();
            p.pFontColor->EnableDocumentColors(_T("Document Colors"));
        }
    };
    const int nPopups = CRAZPPopupMenu::GetLiveCount();
    ClickAt(OnScreen(bar, p.pFontColor->GetMenuRect().CenterPoint()));
    ASSERT_TRUE(WaitFor([&] { return nRebuilds == 1; }));
    PumpMessages(100);
    EXPECT_EQ(nPopups, CRAZPPopupMenu::GetLiveCount());
    EXPECT_EQ(nullptr, g_pActivePopupMenu);
    // The new button asks again and opens its popup.
    ASSERT_FALSE(p.pFontColor->GetMenuRect().IsRectEmpty());
    PumpMessages(::GetDoubleClickTime() + 50);
    ClickAt(OnScreen(bar, p.pFontColor->GetMenuRect().CenterPoint()));
    EXPECT_TRUE(WaitFor([&] { return dynamic_cast<CColorPopup*>(p.pFontColor->GetPopupMenu()) != NULL; }));
    EXPECT_EQ(2, nRebuilds);
}

// The Home category rebuilt while a popup of an element in one of its later
// panels is open: by the command of a colour or a gallery image chosen in
// that popup, and by the program while the user has a menu open. The popup
// closes and no deleted panel is touched (the bar repaints as the popup
// goes).
TEST_F(RibbonSenders, ACategoryRebuiltWhileAPopupOfItsElementIsOpenTouchesNoDeletedPanel)
{
    RebuildHome();
    PumpMessages(30);
    orvisk_test::FaultCounter faults;
    const UINT kChoices[] = {ID_RB_FONT_COLOR, ID_RB_STYLES};
    frame->onCommand = [&](UINT nID) {
        if (std::find(std::begin(kChoices), std::end(kChoices), nID) != std::end(kChoices))
            RebuildHome();
    };

    // A colour chosen in the colour button's popup.
    {
        SCOPED_TRACE("colour");
        ClickAt(OnScreen(bar, p.pFontColor->GetMenuRect().CenterPoint()));
        ASSERT_TRUE(WaitFor([&] { return dynamic_cast<CColorPopup*>(p.pFontColor->GetPopupMenu()) != NULL; }));
        CColorPopup* pPopup = dynamic_cast<CColorPopup*>(p.pFontColor->GetPopupMenu());
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        COLORREF color = 0;
        CPoint ptCell;
        ASSERT_TRUE(FindColourCell(pPopup, p.pFontColor->GetColor(), color, ptCell));
        const int nBefore = frame->Count(ID_RB_FONT_COLOR);
        ClickAt(ptCell);
        ASSERT_TRUE(WaitFor([&] { return frame->Count(ID_RB_FONT_COLOR) == nBefore + 1; }));
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hwndPopup); }));
        EXPECT_EQ(0, faults.Faults());
        PumpMessages(::GetDoubleClickTime() + 50);
    }

    // An image chosen in the gallery's popup.
    {
        SCOPED_TRACE("gallery");
        p.pGallery->OnShowPopupMenu();
        CRAZPRibbonPanelMenu* pMenu = dynamic_cast<CRAZPRibbonPanelMenu*>(p.pGallery->GetPopupMenu());
        ASSERT_NE(nullptr, pMenu);
        ASSERT_TRUE(WaitFor([&] { return pMenu->IsWindowVisible() != FALSE; }));
        CRAZPRibbonPanelMenuBar& menuBar = pMenu->GetPanelMenuBar();
        const HWND hwndPopup = pMenu->GetSafeHwnd();
        CPoint ptIcon(-1, -1);
        for (int i = 0; menuBar.GetPanel() != NULL && i < menuBar.GetPanel()->GetCount(); i++) {
            CRAZPRibbonPaletteIcon* pIcon = DYNAMIC_DOWNCAST(CRAZPRibbonPaletteIcon, menuBar.GetPanel()->GetAt(i));
            if (pIcon != NULL && pIcon->GetIndex() == 4 && !pIcon->GetRect().IsRectEmpty())
                ptIcon = OnScreen(&menuBar, pIcon->GetRect().CenterPoint());
        }
        ASSERT_NE(CPoint(-1, -1), ptIcon);
        const int nBefore = frame->Count(ID_RB_STYLES);
        ClickAt(ptIcon);
        ASSERT_TRUE(WaitFor([&] { return frame->Count(ID_RB_STYLES) == nBefore + 1; }));
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hwndPopup); }));
        EXPECT_EQ(0, faults.Faults());
        PumpMessages(::GetDoubleClickTime() + 50);
    }

    // The program rebuilds the category while the Select menu is open.
    {
        SCOPED_TRACE("program");
        frame->onCommand = nullptr;
        ClickAt(OnScreen(bar, p.pSelect->GetRect().CenterPoint()));
        ASSERT_TRUE(WaitFor([&] { return p.pSelect->GetPopupMenu() != NULL; }));
        const HWND hwndPopup = p.pSelect->GetPopupMenu()->GetSafeHwnd();
        RebuildHome();
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hwndPopup); }));
        PumpMessages(50);
        EXPECT_EQ(0, faults.Faults());
        EXPECT_FALSE(p.pSelect->GetRect().IsRectEmpty());
    }
}

}  // namespace
