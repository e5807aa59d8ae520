// The quick access toolbar's customize sheet, opened from the ribbon's context
// menu and driven on the screen from inside its modal loop.
#include "ribbon_bar_fixture.h"
#include "RAZPDockingState.h"
#include "RAZPRibbonCustomize.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/dialog_catcher.h"
#include "customize_helpers.h"
#include "../support/input_helpers.h"
#include "../support/screenshot.h"
#include "../support/window_helpers.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;
using orvisk_test::PumpMessages;

// The page's controls, found by the ids the page attached them to.
CButton& AddButton(CWnd& page) { return DlgControl<CButton>(page, RAZP_IDC_RIBBON_ADD); }
CButton& RemoveButton(CWnd& page) { return DlgControl<CButton>(page, RAZP_IDC_RIBBON_REMOVE); }
CRAZPRibbonCommandsListBox& CommandsList(CWnd& page)
{
    return DlgControl<CRAZPRibbonCommandsListBox>(page, RAZP_IDC_RIBBON_COMMANDS);
}
CComboBox& CategoryCombo(CWnd& page) { return DlgControl<CComboBox>(page, RAZP_IDC_RIBBON_CATEGORIES); }
CRAZPRibbonCommandsListBox& QatList(CWnd& page)
{
    return DlgControl<CRAZPRibbonCommandsListBox>(page, RAZP_IDC_RIBBON_QAT);
}
CRAZPButton& UpButton(CWnd& page) { return DlgControl<CRAZPButton>(page, RAZP_IDC_RIBBON_UP); }
CRAZPButton& DownButton(CWnd& page) { return DlgControl<CRAZPButton>(page, RAZP_IDC_RIBBON_DOWN); }

// The callback runs inside the sheet's modal loop and only gathers values; they are checked after
// RunSheet has returned. A fatal assertion inside the callback would leave it before EndModalBox,
// with the sheet still open.
TEST_F(RibbonCustomize, ThePageListsCategoriesAndTheToolbarAndItsButtonsFollowTheSelection)
{
    std::vector<CString> combo, commands, qat;
    int nCutImagePixels = 0;
    BOOL bShowBelow = -1, bUp = -1, bDown = -1, bRemove = -1, bAddOnCut = -1, bAddOnBold = -1;
    ASSERT_TRUE(RunSheet([&](CRAZPRibbonCustomizePage& page, HWND hwndSheet) {
        combo = ComboTexts(CategoryCombo(page));
        qat = ListTexts(QatList(page));
        bShowBelow = page.IsDlgButtonChecked(RAZP_IDC_RIBBON_SHOW_BELOW);
        // The first quick access command is selected: only down and remove.
        bUp = UpButton(page).IsWindowEnabled();
        bDown = DownButton(page).IsWindowEnabled();
        bRemove = RemoveButton(page).IsWindowEnabled();
        // Home: Cut is on the toolbar already, Bold is not.
        CategoryCombo(page).SetCurSel(1);
        // SetCurSel sends no notification to the parent, so CBN_SELENDOK is sent by hand; without
        // it the page would not learn of the new category. Index 1 is Home, after File at 0.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(RAZP_IDC_RIBBON_CATEGORIES, CBN_SELENDOK),
                         (LPARAM)CategoryCombo(page).GetSafeHwnd());
        commands = ListTexts(CommandsList(page));
        // Each item is drawn by its element: Cut's image in Cut's row.
        for (int i = 0; i < CommandsList(page).GetCount(); i++) {
            if (CommandsList(page).GetElement(i)->GetID() != ID_RB_CUT)
                continue;
            // A row scrolled out of view would have a rectangle outside the client area and no
            // pixels in the capture, so it is scrolled into view first.
            CommandsList(page).SetTopIndex(i);
            CommandsList(page).RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
            CRect rectItem;
            CommandsList(page).GetItemRect(i, rectItem);
            const orvisk_test::Image img = orvisk_test::CaptureWindow(CommandsList(page).GetSafeHwnd());
            CRect rectClient, rectWindow;
            CommandsList(page).GetClientRect(rectClient);
            CommandsList(page).ClientToScreen(rectClient);
            CommandsList(page).GetWindowRect(rectWindow);
            // GetItemRect answers in client coordinates, while the capture is indexed from the
            // window's corner. The difference of the two origins is the border: with 2 pixels at
            // the left and top the rectangle moves by (2, 2).
            rectItem.OffsetRect(rectClient.left - rectWindow.left, rectClient.top - rectWindow.top);
            for (int y = rectItem.top; y < rectItem.bottom; y++)
                for (int x = rectItem.left; x < rectItem.left + CommandsList(page).GetTextOffset(); x++)
                    nCutImagePixels += img.ColorAt(x, y) == RGB(30, 140, 30);
        }
        for (int i = 0; i < CommandsList(page).GetCount(); i++) {
            const UINT id = CommandsList(page).GetElement(i)->GetID();
            if (id == ID_RB_CUT || id == ID_RB_BOLD) {
                ClickListItem(CommandsList(page), i);
                (id == ID_RB_CUT ? bAddOnCut : bAddOnBold) = AddButton(page).IsWindowEnabled();
            }
        }
        CRect rect;
        ::GetWindowRect(hwndSheet, rect);
        orvisk_test::SaveScreenPng(rect, "ribbon_customize_page");
        EndModalBox(hwndSheet, IDCANCEL);
    }));
    EXPECT_EQ((std::vector<CString>{_T("File"), _T("Home"), _T("View"), _T("Picture Tools | Design")}), combo);
    EXPECT_EQ((std::vector<CString>{_T("Save"), _T("Cut"), _T("Copy")}), qat);
    EXPECT_EQ(!bar->IsQuickAccessToolbarOnTop(), !!bShowBelow);
    EXPECT_FALSE(bUp);
    EXPECT_TRUE(bDown);
    EXPECT_TRUE(bRemove);
    ASSERT_GE(commands.size(), 6u);
    EXPECT_EQ(CString(_T("Paste")), commands[0]);
    EXPECT_FALSE(bAddOnCut);
    EXPECT_TRUE(bAddOnBold);
    EXPECT_GT(nCutImagePixels, 20);
}

// The steps form one continuous session: each starts from the list and selection left by the one
// before, so moving or dropping a step changes what the later ones must expect. Mismatches are
// kept as text and reported once the sheet has closed.
TEST_F(RibbonCustomize, AddRemoveUpAndDownFollowTheirSelectionRules)
{
    struct Step {
        const char* name;
        std::function<void(CRAZPRibbonCustomizePage&)> act;
        std::vector<CString> qat;
        int nQatSel;
    };
    std::vector<std::string> failures;
    ASSERT_TRUE(RunSheet([&](CRAZPRibbonCustomizePage& page, HWND hwndSheet) {
        CategoryCombo(page).SetCurSel(1);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(RAZP_IDC_RIBBON_CATEGORIES, CBN_SELENDOK),
                         (LPARAM)CategoryCombo(page).GetSafeHwnd());
        // Looks a command up by its id, since its row depends on the category's content; -1 when
        // the category lacks it.
        auto indexOf = [&](UINT id) {
            for (int i = 0; i < CommandsList(page).GetCount(); i++)
                if (CommandsList(page).GetElement(i)->GetID() == id)
                    return i;
            return -1;
        };
        // The last command's text is read from the list instead of being written into the table,
        // so the steps hold whichever command ends the category, as long as it is not yet on the
        // toolbar.
        const int nLast = CommandsList(page).GetCount() - 1;
        CString L;
        CommandsList(page).GetText(nLast, L);
        std::vector<Step> steps = {
            {"add Bold by the button: appended and selected",
             [&](CRAZPRibbonCustomizePage& pg) {
                 ClickListItem(CommandsList(pg), indexOf(ID_RB_BOLD));
                 ClickWnd(AddButton(pg));
             },
             {_T("Save"), _T("Cut"), _T("Copy"), _T("Bold")}, 3},
            {"the commands selection moved to the next command",
             [&](CRAZPRibbonCustomizePage& pg) {
                 // An add moves the commands selection on by one row. This step only looks at what
                 // the previous one left, so its expected toolbar list and index are the same.
                 if (CommandsList(pg).GetCurSel() != indexOf(ID_RB_BOLD) + 1)
                     failures.push_back("selection did not move after add");
             },
             {_T("Save"), _T("Cut"), _T("Copy"), _T("Bold")}, 3},
            {"the last command added by a double click keeps the selection",
             [&](CRAZPRibbonCustomizePage& pg) {
                 // There is no row after nLast to move to, so the selection must stay. On the
                 // toolbar side the new command goes behind Bold, to index 4.
                 ClickListItem(CommandsList(pg), nLast);
                 pg.SendMessage(WM_COMMAND, MAKEWPARAM(RAZP_IDC_RIBBON_COMMANDS, LBN_DBLCLK),
                                (LPARAM)CommandsList(pg).GetSafeHwnd());
                 if (CommandsList(pg).GetCurSel() != nLast)
                     failures.push_back("selection left the last command");
             },
             {_T("Save"), _T("Cut"), _T("Copy"), _T("Bold"), L}, 4},
            {"up moves the selected command one place up",
             [&](CRAZPRibbonCustomizePage& pg) { ClickWnd(UpButton(pg)); },
             {_T("Save"), _T("Cut"), _T("Copy"), L, _T("Bold")}, 3},
            {"down at the first moves it to the second",
             [&](CRAZPRibbonCustomizePage& pg) {
                 ClickListItem(QatList(pg), 0);
                 ClickWnd(DownButton(pg));
             },
             {_T("Cut"), _T("Save"), _T("Copy"), L, _T("Bold")}, 1},
            {"removing the last selects the new last",
             [&](CRAZPRibbonCustomizePage& pg) {
                 // Row 4 is Bold here. With it gone the rows run from 0 to 3, so index 4 no longer
                 // exists and the selection falls back to 3.
                 ClickListItem(QatList(pg), 4);
                 ClickWnd(RemoveButton(pg));
             },
             {_T("Cut"), _T("Save"), _T("Copy"), L}, 3},
            {"a double click removes",
             [&](CRAZPRibbonCustomizePage& pg) {
                 // Row 1 is Save. The selection keeps its index and not its command: Copy moves up
                 // from 2 to 1 and is selected.
                 ClickListItem(QatList(pg), 1);
                 pg.SendMessage(WM_COMMAND, MAKEWPARAM(RAZP_IDC_RIBBON_QAT, LBN_DBLCLK),
                                (LPARAM)QatList(pg).GetSafeHwnd());
             },
             {_T("Cut"), _T("Copy"), L}, 1},
        };
        for (Step& step : steps) {
            step.act(page);
            if (ListTexts(QatList(page)) != step.qat)
                failures.push_back(std::string(step.name) + ": toolbar list differs");
            if (QatList(page).GetCurSel() != step.nQatSel)
                failures.push_back(std::string(step.name) + ": selection " +
                                   std::to_string(QatList(page).GetCurSel()));
        }
        // Removing everything leaves no selection and the buttons disabled.
        while (QatList(page).GetCount() > 0) {
            // Each pass must take one row away for the loop to end. Row 0 is selected anew each
            // time, so the target does not depend on the selection the last removal left; three
            // rows take three passes.
            QatList(page).SetCurSel(0);
            ClickWnd(RemoveButton(page));
        }
        if (QatList(page).GetCurSel() != -1 || RemoveButton(page).IsWindowEnabled() ||
            UpButton(page).IsWindowEnabled() || DownButton(page).IsWindowEnabled())
            failures.push_back("empty list: selection or buttons left");
        EndModalBox(hwndSheet, IDCANCEL);
    }));
    for (const std::string& f : failures)
        ADD_FAILURE() << f;
    // Cancel applied nothing.
    EXPECT_EQ((std::vector<UINT>{ID_RB_SAVE, ID_RB_CUT, ID_RB_COPY}), Commands());
}

TEST_F(RibbonCustomize, OkAppliesTheOrderAndThePositionAndTheFrameRelays)
{
    const CRect rectBefore = bar->GetQuickAccessToolbar().GetAt(0)->GetRect();
    const BOOL bOnTopBefore = bar->IsQuickAccessToolbarOnTop();
    CRect rectBarBefore;
    bar->GetWindowRect(rectBarBefore);
    ASSERT_TRUE(RunSheet([&](CRAZPRibbonCustomizePage& page, HWND hwndSheet) {
        ClickListItem(QatList(page), 2);
        ClickWnd(UpButton(page));  // Save, Copy, Cut
        // If the check box were not found, the click would be skipped and the position check after
        // the sheet would fail, so the gap does not go unnoticed.
        CWnd* pCheck = page.GetDlgItem(RAZP_IDC_RIBBON_SHOW_BELOW);
        if (pCheck != NULL)
            ClickWnd(*pCheck);  // the other position
        EndModalBox(hwndSheet, IDOK);
    }));
    EXPECT_EQ((std::vector<UINT>{ID_RB_SAVE, ID_RB_COPY, ID_RB_CUT}), Commands());
    EXPECT_EQ(!bOnTopBefore, bar->IsQuickAccessToolbarOnTop());
    // The toolbar moved to the other side of the tabs.
    const CRect rectAfter = bar->GetQuickAccessToolbar().GetAt(0)->GetRect();
    // Vertical coordinates grow downwards: a toolbar that was on top ends below the tabs with a
    // larger top, and one that was below ends with a smaller top.
    if (bOnTopBefore)
        EXPECT_GT(rectAfter.top, rectBefore.top);
    else
        EXPECT_LT(rectAfter.top, rectBefore.top);
    orvisk_test::SaveScreenPng(CRect(0, 0, 800, 500), "ribbon_customize_applied");
}

// Reset asks first, in words of the quick access toolbar (the ribbon's own
// resources bring the question), refills the list on OK, and Cancel of the
// sheet then leaves the toolbar as it was.
TEST_F(RibbonCustomize, ResetAsksAboutTheQuickAccessToolbarAndCancelThenLeavesItUnchanged)
{
    // With Bold added the toolbar differs from its default three commands, so a reset has
    // something to undo and a cancelled one something to keep.
    bar->GetQuickAccessToolbar().Add(p.pBold);
    bar->AdjustLayout();
    const std::vector<UINT> before = Commands();
    ASSERT_EQ(4u, before.size());
    std::vector<CString> qatAfterReset;
    int nBoxes = 0;
    std::string strQuestion;
    ASSERT_TRUE(RunSheet([&](CRAZPRibbonCustomizePage& page, HWND hwndSheet) {
        {
            // The catcher must exist before Reset is sent: SendMessage does not return until the
            // question has been answered, and the catcher gives that answer with IDOK. The inner
            // block ends its life before the sheet is closed.
            orvisk_test::DialogCatcher catcher(NULL, IDOK);
            page.SendMessage(WM_COMMAND, MAKEWPARAM(RAZP_IDC_RIBBON_RESET, BN_CLICKED), 0);
            nBoxes = catcher.Seen();
            strQuestion = catcher.LastText();
        }
        qatAfterReset = ListTexts(QatList(page));
        EndModalBox(hwndSheet, IDCANCEL);
    }));
    EXPECT_EQ(1, nBoxes);
    EXPECT_NE(std::string::npos, strQuestion.find("Quick Access Toolbar")) << strQuestion;
    EXPECT_EQ(std::string::npos, strQuestion.find("''")) << strQuestion;
    // The page's list lost Bold with the reset, yet the toolbar still holds all four commands,
    // because the sheet ended with IDCANCEL.
    EXPECT_EQ((std::vector<CString>{_T("Save"), _T("Cut"), _T("Copy")}), qatAfterReset);
    EXPECT_EQ(before, Commands());
}

// A top-level dialog box of this thread other than the sheet: a message box.
bool IsBoxBesidesTheSheet(HWND hwnd)
{
    // WS_CHILD rules out windows nested in others, such as the page itself. The sheet is top-level
    // too, but it is told apart by the quick access list on its page, which a message box does not
    // have.
    return (::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) == 0 &&
           ControlOwner<CRAZPRibbonCustomizePage>(hwnd, RAZP_IDC_RIBBON_QAT) == nullptr;
}

// The screen point of a window's caption close button (where the window
// answers HTCLOSE), or (-1, -1).
CPoint CloseButtonPoint(HWND hwnd)
{
    CRect rect;
    ::GetWindowRect(hwnd, rect);
    // The extremes start reversed so that the first hit sets all four. nLeft still at INT_MAX
    // afterwards therefore means that no point answered HTCLOSE.
    int nLeft = INT_MAX, nTop = INT_MAX, nRight = INT_MIN, nBottom = INT_MIN;
    for (int y = rect.top; y < rect.top + 40; y++)
        for (int x = rect.right - 60; x < rect.right; x++)
            if (::SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
                nLeft = std::min(nLeft, x);
                nTop = std::min(nTop, y);
                nRight = std::max(nRight, x);
                nBottom = std::max(nBottom, y);
            }
    // The middle of the hits keeps clear of the button's edges: hits from x 950 to 990 and y 10 to
    // 30 give (970, 20).
    return nLeft == INT_MAX ? CPoint(-1, -1) : CPoint((nLeft + nRight) / 2, (nTop + nBottom) / 2);
}

// The sheet closes as a dialog box does, by real clicks and keys: OK keeps
// the change made on the page, Cancel, Escape and the caption's close button
// drop it, and none of them shows a message box. The sheet opens centred
// over its frame, and its disabled up button shows its glyph.
TEST_F(RibbonCustomize, TheSheetClosesWithOkCancelEscapeAndItsCloseButtonAndOpensCentred)
{
    enum Way { Ok, Cancel, Escape, CloseButton };
    struct Case {
        const char* pszName;
        Way way;
        bool bChange;
    };
    const Case cases[] = {
        {"OK", Ok, true},
        {"OK without a change", Ok, false},
        {"Cancel", Cancel, true},
        {"Escape", Escape, true},
        {"the caption's close button", CloseButton, true},
        {"the close button without a change", CloseButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<UINT> before = Commands();
        ASSERT_EQ(ID_RB_SAVE, before.front());
        int nBoxes = 0;
        orvisk_test::DialogCatcher catcher(NULL);
        // The sheet itself must be neither counted nor cancelled, so it is filtered out. Another
        // box is counted and then cancelled by a posted message, so that it cannot hold up the
        // test.
        catcher.answer = [&](HWND hwnd) {
            if (!IsBoxBesidesTheSheet(hwnd))
                return;
            nBoxes++;
            ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
        };
        bool bEnded = false, bUpDisabled = false;
        int nUpGlyphPixels = 0;
        CRect rectSheet, rectFrame;
        CPoint ptClose(-1, -1);
        ASSERT_TRUE(RunSheet([&](CRAZPRibbonCustomizePage& page, HWND hwndSheet) {
            ::GetWindowRect(hwndSheet, rectSheet);
            frame->GetWindowRect(rectFrame);
            // The first command is selected: up is disabled and shows its
            // glyph in grey on the button face.
            CRAZPButton& up = UpButton(page);
            bUpDisabled = !up.IsWindowEnabled();
            const orvisk_test::Image img = orvisk_test::CaptureWindow(up.GetSafeHwnd());
            // One pixel near the top edge, in the middle, gives the face colour. The loops leave
            // out a 3-pixel rim so the border is not counted: on a 20 by 20 button they cover 3 to
            // 16 both ways.
            const COLORREF clrFace = img.ColorAt(img.width / 2, 2);
            for (int y = 3; y < img.height - 3; y++)
                for (int x = 3; x < img.width - 3; x++)
                    nUpGlyphPixels += img.ColorAt(x, y) != clrFace;
            if (c.bChange) {
                ClickListItem(QatList(page), 0);
                ClickWnd(RemoveButton(page));
            }
            switch (c.way) {
            case Ok:
            case Cancel:
                orvisk_test::ClickWindow(::GetDlgItem(hwndSheet, c.way == Ok ? IDOK : IDCANCEL));
                break;
            case Escape:
                orvisk_test::PressKey(VK_ESCAPE);
                break;
            case CloseButton:
                ptClose = CloseButtonPoint(hwndSheet);
                orvisk_test::MoveCursorTo(ptClose);
                PumpModal(30);
                orvisk_test::ClickHere();
                break;
            }
            // The system sheet has no current page once it is done.
            bEnded = orvisk_test::PumpUntil(
                [&] { return !::IsWindow(hwndSheet) || ::SendMessage(hwndSheet, PSM_GETCURRENTPAGEHWND, 0, 0) == 0; },
                5000, [] { orvisk_test::DispatchPendingPreTranslated(); });
            // If the way under test did not work within the 5000 wait, the sheet is ended by force
            // so RunSheet can return; bEnded stays false and the check below reports it.
            if (!bEnded && ::IsWindow(hwndSheet))
                EndModalBox(hwndSheet, IDCANCEL);
        }));
        EXPECT_TRUE(bEnded);
        EXPECT_EQ(0, nBoxes);
        // Only OK after a change may alter the toolbar: Save, Cut, Copy then becomes Cut, Copy.
        // The other five cases expect the list as it was.
        std::vector<UINT> expected = before;
        if (c.bChange && c.way == Ok)
            expected.erase(expected.begin());
        EXPECT_EQ(expected, Commands());
        if (c.way == CloseButton) {
            EXPECT_NE(CPoint(-1, -1), ptClose);
        }
        // Centred on the frame, as a dialog box is.
        EXPECT_NEAR(rectFrame.CenterPoint().x, rectSheet.CenterPoint().x, 1);
        // One pixel of play allows for halves being cut off: a sheet 301 high over a frame from 0
        // to 800 starts at 249, and its centre comes out as 399 against 400.
        EXPECT_NEAR(rectFrame.CenterPoint().y, rectSheet.CenterPoint().y, 1);
        EXPECT_TRUE(bUpDisabled);
        EXPECT_GT(nUpGlyphPixels, 8);
        // Every case starts from the default commands.
        CList<UINT, UINT> lst;
        // AddTail keeps the order. Without this the case that removed Save would leave the next
        // one with Cut in front, and the ASSERT on the first command would stop the test.
        for (UINT id : before)
            lst.AddTail(id);
        bar->SetQuickAccessCommands(lst);
    }
}

}  // namespace
