// The ribbon combo box: items, selection, ids, size, twins and its list.
#include "ribbon_bar_fixture.h"
#include "RAZPRibbonComboEdit.h"
#include "RAZPGlobalData.h"
#include "RAZPDialog.h"
#include "RAZPRibbonKeyboardCustomizeDlg.h"

#include <map>

#include <gtest/gtest.h>

#include "../support/input_helpers.h"
#include "../support/screenshot.h"
#include "../support/window_helpers.h"
#include "framework_pump.h"
#include "../toolkit_draw/draw_test_common.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;
using orvisk_test::PumpMessages;

TEST(RibbonCombo, AddingAListedTextAddsNothingAndAnswersTheLastIndexAndSelectionFollowsItsRules)
{
    CRAZPRibbonComboBox combo(1);
    EXPECT_EQ(0, combo.AddItem(_T("arial")));
    EXPECT_EQ(1, combo.AddItem(_T("Times")));
    EXPECT_EQ(2, combo.AddItem(_T("Courier")));
    // Listed already (ignoring case): nothing added, and the answer is the
    // index of the last item, not that of the equal text.
    EXPECT_EQ(2, combo.AddItem(_T("Arial")));
    EXPECT_EQ(2, combo.AddItem(_T("TIMES")));
    EXPECT_EQ(3, combo.GetCount());
    // Its list is no menu of the button's: no menu handle, no sub-items.
    EXPECT_FALSE(combo.HasMenu());
    struct Case {
        int nSelect;
        BOOL bResult;
        int nCurSel;
        LPCTSTR pszText;
    } cases[] = {{1, TRUE, 1, _T("Times")}, {-5, TRUE, -1, _T("")}, {3, FALSE, -1, _T("")}, {2, TRUE, 2, _T("Courier")}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.bResult, combo.SelectItem(c.nSelect)) << c.nSelect;
        EXPECT_EQ(c.nCurSel, combo.GetCurSel()) << c.nSelect;
        EXPECT_EQ(CString(c.pszText), combo.GetEditText()) << c.nSelect;
    }
    EXPECT_EQ((UINT)-202, RAZPComboItemID(2));
    EXPECT_EQ(2, RAZPComboItemIndex((UINT)-202));
    CRAZPRibbonComboBox wide(2);
    CClientDC dc(NULL);
    EXPECT_EQ(133, wide.GetRegularSize(&dc).cx);
}

// Narrows the frame until the font panel collapses and opens its popup;
// answers the popup and, in pCopy, its copy of the combo box with the id.
CRAZPRibbonPanelMenu* OpenFontPanelPopup(CWnd* pFrame, RibbonParts& parts, UINT nComboID,
                                         CRAZPRibbonComboBox*& pCopy)
{
    pCopy = NULL;
    pFrame->SetWindowPos(NULL, 0, 0, 200, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(50);
    if (!parts.pFont->IsCollapsed())
        return nullptr;
    CRAZPRibbonDefaultPanelButton& btn = parts.pFont->GetDefaultButton();
    btn.OnShowPopupMenu();
    PumpMessages(100);
    CRAZPRibbonPanelMenu* pMenu = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenu, btn.GetPopupMenu());
    CRAZPRibbonPanel* pPanel = pMenu != NULL ? pMenu->GetPanelMenuBar().GetPanel() : NULL;
    for (int i = 0; pPanel != NULL && i < pPanel->GetCount(); i++) {
        CRAZPRibbonComboBox* pCombo = DYNAMIC_DOWNCAST(CRAZPRibbonComboBox, pPanel->GetAt(i));
        if (pCombo != NULL && pCombo->GetID() == nComboID)
            pCopy = pCombo;
    }
    return pMenu;
}

class RibbonComboHost : public RibbonHostTest
{
protected:
};

// The drop-down button is drawn raised (its right edge in the shadow
// colour) when the box has the keyboard's focus, when the mouse is over a
// box without an edit, and not merely because the mouse is over a box
// with one.
TEST(RibbonCombo, TheDropButtonIsRaisedForTheKeyboardsFocusAndForTheMouseOverABoxWithoutAnEdit)
{
    const struct {
        const char* pszName;
        BOOL bHasEdit;
        BOOL bFocused;
        BOOL bHighlighted;
        bool bRaised;
    } cases[] = {
        {"focused by the keys, with an edit", TRUE, TRUE, TRUE, true},
        {"focused by the keys, no edit", FALSE, TRUE, TRUE, true},
        {"under the mouse, with an edit", TRUE, FALSE, TRUE, false},
        {"under the mouse, no edit", FALSE, FALSE, TRUE, true},
        {"idle", TRUE, FALSE, FALSE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CRAZPRibbonComboBox combo(1, c.bHasEdit, 80);
        draw_test::DibDC dc(200, 40);
        combo.SetRect(CRect(10, 10, 10 + combo.GetRegularSize(dc.pdc()).cx, 32));
        combo.OnAfterChangeRect(dc.pdc());
        const CRect rectDrop = combo.GetMenuRect();
        ASSERT_FALSE(rectDrop.IsRectEmpty());
        combo.SetHighlighted(c.bHighlighted);
        if (c.bFocused)
            combo.SetHighlightedAndFocused(TRUE);
        combo.OnDraw(dc.pdc());
        const COLORREF clrRight = dc.At(rectDrop.right - 1, rectDrop.CenterPoint().y);
        EXPECT_EQ(c.bRaised, clrRight == g_razpGlobalData.clrBarShadow) << std::hex << clrRight;
    }
}

TEST_F(RibbonComboHost, TwinsFollowEachOtherWithoutRecursion)
{
    bar->GetQuickAccessToolbar().Add(p.pFontSize);
    bar->AdjustLayout();
    CRAZPRibbonElementArray ar;
    bar->GetElementsByID(ID_RB_FONT_SIZE, ar);
    ASSERT_EQ(2, ar.GetSize());
    CRAZPRibbonComboBox* pCopy = DYNAMIC_DOWNCAST(CRAZPRibbonComboBox, ar[1]);
    ASSERT_NE(nullptr, pCopy);
    EXPECT_TRUE(p.pFontSize->SelectItem(3));
    EXPECT_EQ(3, pCopy->GetCurSel());
    EXPECT_TRUE(pCopy->SelectItem(5));
    EXPECT_EQ(5, p.pFontSize->GetCurSel());
    EXPECT_EQ(CString(_T("14")), p.pFontSize->GetEditText());
}

TEST_F(RibbonComboHost, AClickOpensTheListAndAChoiceSelectsAndPostsTheCommandOnce)
{
    CPoint pt = p.pFontSize->GetRect().CenterPoint();
    ASSERT_FALSE(p.pFontSize->GetRect().IsRectEmpty());
    bar->ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    PumpMessages(40);
    orvisk_test::ClickHere();
    PumpMessages(150);
    CRAZPPopupMenu* pList = p.pFontSize->GetPopupMenu();
    ASSERT_NE(nullptr, pList);
    CRAZPPopupMenuBar* pMenuBar = pList->GetMenuBar();
    ASSERT_EQ(7, pMenuBar->GetCount());
    EXPECT_EQ((UINT)-202, pMenuBar->GetButton(2)->m_nID);
    orvisk_test::SaveScreenPng(CRect(0, 0, 800, 500), "ribbon_bar_combo_list");
    // The list opens on the selected item; two steps down and Enter choose
    // the fifth (index 4).
    EXPECT_EQ(2, static_cast<CRAZPDropDownList*>(pList)->GetCurSel());
    pList->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    pList->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    PumpMessages(30);
    EXPECT_EQ(4, static_cast<CRAZPDropDownList*>(pList)->GetCurSel());
    pList->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    PumpMessages(150);
    EXPECT_EQ(4, p.pFontSize->GetCurSel());
    EXPECT_EQ(CString(_T("12")), p.pFontSize->GetEditText());
    EXPECT_EQ(1, frame->Count(ID_RB_FONT_SIZE));
    EXPECT_EQ(nullptr, p.pFontSize->GetPopupMenu());
}

// A combo box with an edit part added to the font panel; messages pumped as a
// framework loop does, through the windows' pre-translation.
class RibbonComboEditHost : public RibbonHostTest
{
protected:
    CRAZPRibbonComboBox* pName = nullptr;

    void SetUp() override
    {
        RibbonHostTest::SetUp();
        pName = new CRAZPRibbonComboBox(ID_RB_FONT_NAME, TRUE, 90);
        for (LPCTSTR psz : {_T("Arial"), _T("Courier New"), _T("Tahoma"), _T("Times New Roman"), _T("Verdana")})
            pName->AddItem(psz);
        pName->SelectItem(0);
        p.pFont->Add(pName);
        bar->ForceRecalcLayout();
        Pump(60);
    }
    static void Pump(DWORD ms)
    {
        orvisk_test::PumpPreTranslated(ms);
    }
    CPoint ScreenPoint(CPoint ptClient) const
    {
        bar->ClientToScreen(&ptClient);
        return ptClient;
    }
    void ClickAt(CPoint ptScreen)
    {
        orvisk_test::MoveCursorTo(ptScreen);
        Pump(40);
        orvisk_test::ClickHere();
        Pump(150);
    }
    void Type(LPCTSTR psz)
    {
        for (; *psz; psz++) {
            orvisk_test::PressKey((WORD)::VkKeyScan(*psz) & 0xFF);
            Pump(20);
        }
    }
    CString EditText() const
    {
        CString str;
        if (pName->GetEditCtrl() != NULL)
            pName->GetEditCtrl()->GetWindowText(str);
        return str;
    }
};

TEST_F(RibbonComboEditHost, TheEditIsPlacedInTheTextPartWithTheSelectedText)
{
    CRAZPRibbonComboEdit* pEdit = pName->GetEditCtrl();
    ASSERT_NE(nullptr, pEdit);
    ASSERT_FALSE(pName->GetRect().IsRectEmpty());
    EXPECT_TRUE(pEdit->IsWindowVisible());
    EXPECT_EQ(bar->GetSafeHwnd(), ::GetParent(pEdit->GetSafeHwnd()));
    EXPECT_EQ((UINT)ID_RB_FONT_NAME, (UINT)pEdit->GetDlgCtrlID());
    EXPECT_EQ((UINT)TM_PLAINTEXT, pEdit->GetTextMode() & (TM_PLAINTEXT | TM_RICHTEXT));
    EXPECT_EQ(CString(_T("Arial")), EditText());
    CRect rectEdit;
    pEdit->GetWindowRect(rectEdit);
    bar->ScreenToClient(rectEdit);
    CRect rectCombo = pName->GetRect();
    EXPECT_TRUE(rectCombo.PtInRect(rectEdit.TopLeft())) << rectEdit.left << "," << rectEdit.top;
    EXPECT_LE(rectEdit.right, rectCombo.right - 9);
    // Choosing another item changes the edit's text.
    EXPECT_TRUE(pName->SelectItem(3));
    EXPECT_EQ(CString(_T("Times New Roman")), EditText());
}

// A click on the text part beside the edit (its margin) runs the combo
// box's command as a button's click does; it opens no list.
TEST_F(RibbonComboEditHost, AClickOnTheTextPartBesideTheEditSendsTheCommand)
{
    CRAZPRibbonComboEdit* pEdit = pName->GetEditCtrl();
    ASSERT_NE(nullptr, pEdit);
    CRect rectEdit;
    pEdit->GetWindowRect(rectEdit);
    bar->ScreenToClient(rectEdit);
    const CRect rectCommand = pName->GetCommandRect();
    ASSERT_GT(rectEdit.left, rectCommand.left + 1);
    const CPoint pt(rectCommand.left + 1, rectCommand.CenterPoint().y);
    ASSERT_FALSE(rectEdit.PtInRect(pt));
    ClickAt(ScreenPoint(pt));
    EXPECT_EQ(1, frame->Count(ID_RB_FONT_NAME));
    EXPECT_EQ(nullptr, pName->GetPopupMenu());
    EXPECT_FALSE(pName->IsPressed());
}

// The colours of the pixels of an image in a rectangle, counted.
std::map<COLORREF, int> ColourCounts(const orvisk_test::Image& img, const CRect& rect)
{
    std::map<COLORREF, int> counts;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            counts[img.ColorAt(x, y)]++;
    return counts;
}

TEST_F(RibbonComboEditHost, TheEditIsFilledAndItsTextAndSelectionColouredByTheVisualManager)
{
    CRAZPRibbonComboEdit* pEdit = pName->GetEditCtrl();
    ASSERT_NE(nullptr, pEdit);
    orvisk_test::MoveCursorTo(POINT{1200, 700});
    Pump(100);
    CRect rectClient;
    pEdit->GetClientRect(rectClient);
    CRect rectText = rectClient;
    rectText.left = pEdit->PosFromChar(0).x;
    const CPoint ptBack(rectClient.right - 2, rectClient.CenterPoint().y);
    const COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT), clrSelBack = ::GetSysColor(COLOR_HIGHLIGHT),
                   clrSelText = ::GetSysColor(COLOR_HIGHLIGHTTEXT), clrGray = ::GetSysColor(COLOR_GRAYTEXT);

    // Idle: the lightened face, the text in the button-text colour.
    ASSERT_FALSE(pName->IsHighlighted());
    orvisk_test::Image idle = orvisk_test::CaptureWindow(pEdit->GetSafeHwnd());
    EXPECT_NE(g_razpGlobalData.clrWindow, idle.ColorAt(ptBack.x, ptBack.y));
    std::map<COLORREF, int> counts = ColourCounts(idle, rectText);
    EXPECT_GT(counts[clrText], 0);
    EXPECT_EQ(0, counts[clrSelBack]);

    // Focused with its text selected: white, the selection in the highlight
    // colours and no text in the plain colour.
    pEdit->SetFocus();
    pEdit->SetSel(0, -1);
    pEdit->RedrawWindow();
    Pump(60);
    orvisk_test::Image selected = orvisk_test::CaptureWindow(pEdit->GetSafeHwnd());
    EXPECT_EQ(g_razpGlobalData.clrWindow, selected.ColorAt(ptBack.x, ptBack.y));
    counts = ColourCounts(selected, rectText);
    EXPECT_GT(counts[clrSelBack], 0);
    EXPECT_GT(counts[clrSelText], 0);
    EXPECT_EQ(0, counts[clrText]);

    // Disabled: the grey text on the face.
    frame->SetFocus();
    frame->disabled.insert(ID_RB_FONT_NAME);
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    Pump(60);
    ASSERT_TRUE(pName->IsDisabled());
    pEdit->RedrawWindow();
    orvisk_test::Image disabled = orvisk_test::CaptureWindow(pEdit->GetSafeHwnd());
    EXPECT_NE(g_razpGlobalData.clrWindow, disabled.ColorAt(ptBack.x, ptBack.y));
    counts = ColourCounts(disabled, rectText);
    EXPECT_GT(counts[clrGray], 0);
    EXPECT_EQ(0, counts[clrText]);
}

TEST_F(RibbonComboEditHost, TypedKeysReachTheEditAndEnterPostsTheCommand)
{
    CRAZPRibbonComboEdit* pEdit = pName->GetEditCtrl();
    ASSERT_NE(nullptr, pEdit);
    CRect rectText = pName->GetRect();
    rectText.right -= 20;
    // A click on the text part focuses the edit and opens no list.
    ClickAt(ScreenPoint(rectText.CenterPoint()));
    EXPECT_EQ(nullptr, pName->GetPopupMenu());
    EXPECT_EQ(pEdit->GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(pName->IsEditFocused());
    EXPECT_TRUE(pName->IsHighlighted());
    orvisk_test::PressKey(VK_END);
    Pump(30);
    Type(_T("xy"));
    EXPECT_EQ(CString(_T("Arialxy")), EditText());
    orvisk_test::PressKey(VK_BACK);
    Pump(30);
    EXPECT_EQ(CString(_T("Arialx")), EditText());
    EXPECT_EQ(CString(_T("Arialx")), pName->GetEditText());
    orvisk_test::PressKey(VK_RETURN);
    Pump(100);
    EXPECT_EQ(1, frame->Count(ID_RB_FONT_NAME));
    EXPECT_EQ(CString(_T("Arialx")), pName->GetEditText());
    // Enter gave the keyboard back to the frame.
    EXPECT_NE(pEdit->GetSafeHwnd(), ::GetFocus());
    EXPECT_FALSE(pName->IsEditFocused());
}

// Minimized, the category's popup hosts the edit: it moves into the popup
// while the popup is open and back (hidden) when it closes, keeping what was
// typed in either place.
TEST_F(RibbonComboEditHost, InAMinimizedRibbonTheEditMovesIntoTheCategoryPopupAndBack)
{
    CRAZPRibbonComboEdit* pEdit = pName->GetEditCtrl();
    ASSERT_NE(nullptr, pEdit);
    const HWND hwndEdit = pEdit->GetSafeHwnd();
    pEdit->SetFocus();
    pEdit->SetSel(-1, -1);
    Type(_T("q"));
    EXPECT_EQ(CString(_T("Arialq")), pName->GetEditText());
    frame->SetFocus();
    bar->SetMinimized(TRUE);
    frame->RecalcLayout();
    Pump(60);
    EXPECT_FALSE(::IsWindowVisible(hwndEdit));

    for (int nRound = 0; nRound < 2; nRound++) {
        SCOPED_TRACE(nRound);
        CPoint ptTab = p.pHome->GetTabRect().CenterPoint();
        ClickAt(ScreenPoint(ptTab));
        CRAZPRibbonPanelMenuBar* pMB = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenuBar, p.pHome->GetPopupWnd());
        ASSERT_NE(nullptr, pMB);
        ASSERT_EQ(hwndEdit, pName->GetEditCtrl()->GetSafeHwnd());
        EXPECT_EQ(pMB->GetSafeHwnd(), ::GetParent(hwndEdit));
        EXPECT_TRUE(::IsWindowVisible(hwndEdit));
        // The edit lies in the combo box's place inside the popup, below the bar.
        CRect rectEdit, rectBar, rectCombo = pName->GetRect();
        ::GetWindowRect(hwndEdit, rectEdit);
        bar->GetWindowRect(rectBar);
        pMB->ClientToScreen(rectCombo);
        EXPECT_TRUE(rectCombo.PtInRect(rectEdit.TopLeft())) << rectEdit.left << "," << rectEdit.top;
        EXPECT_GE(rectEdit.top, rectBar.bottom);
        if (nRound == 0)
            orvisk_test::SaveScreenPng(CRect(0, 0, 1100, 400), "ribbon_bar_minimized_combo_edit");
        // Typed into inside the popup.
        ClickAt(rectEdit.CenterPoint());
        EXPECT_EQ(hwndEdit, ::GetFocus());
        orvisk_test::PressKey(VK_END);
        Pump(30);
        Type(nRound == 0 ? _T("w") : _T("e"));
        const CString strTyped = nRound == 0 ? _T("Arialqw") : _T("Arialqwe");
        EXPECT_EQ(strTyped, pName->GetEditText());
        CWnd* pPopup = pMB->GetParent();
        ASSERT_NE(nullptr, pPopup);
        pPopup->SendMessage(WM_CLOSE);
        Pump(100);
        EXPECT_EQ(nullptr, p.pHome->GetPopupWnd());
        // The edit outlived the popup, hidden, in the bar.
        ASSERT_TRUE(::IsWindow(hwndEdit));
        EXPECT_EQ(pEdit, pName->GetEditCtrl());
        EXPECT_EQ(bar->GetSafeHwnd(), ::GetParent(hwndEdit));
        EXPECT_FALSE(::IsWindowVisible(hwndEdit));
        EXPECT_EQ(strTyped, EditText());
    }
    bar->SetMinimized(FALSE);
    frame->RecalcLayout();
    Pump(60);
    EXPECT_EQ(bar->GetSafeHwnd(), ::GetParent(hwndEdit));
    EXPECT_TRUE(::IsWindowVisible(hwndEdit));
    EXPECT_EQ(CString(_T("Arialqwe")), EditText());
    CRect rectEdit;
    ::GetWindowRect(hwndEdit, rectEdit);
    bar->ScreenToClient(rectEdit);
    EXPECT_TRUE(pName->GetRect().PtInRect(rectEdit.TopLeft()));
}

// Typed into the copy in a collapsed panel's popup, the text reaches the
// combo box on the ribbon, whose command Enter sends.
TEST_F(RibbonComboEditHost, TextTypedIntoAPanelPopupsCopyReachesTheComboOnTheRibbon)
{
    CRAZPRibbonComboBox* pCopy = NULL;
    CRAZPRibbonPanelMenu* pMenu = OpenFontPanelPopup(frame, p, ID_RB_FONT_NAME, pCopy);
    ASSERT_NE(nullptr, pMenu);
    ASSERT_NE(nullptr, pCopy);
    ASSERT_NE(nullptr, pCopy->GetEditCtrl());
    CRect rectEdit;
    pCopy->GetEditCtrl()->GetWindowRect(rectEdit);
    ClickAt(rectEdit.CenterPoint());
    ASSERT_EQ(pCopy->GetEditCtrl()->GetSafeHwnd(), ::GetFocus());
    orvisk_test::PressKey(VK_END);
    Pump(30);
    Type(_T("z"));
    EXPECT_EQ(CString(_T("Arialz")), pCopy->GetEditText());
    EXPECT_EQ(CString(_T("Arialz")), pName->GetEditText());
    orvisk_test::PressKey(VK_RETURN);
    Pump(100);
    EXPECT_EQ(1, frame->Count(ID_RB_FONT_NAME));
    EXPECT_EQ(CString(_T("Arialz")), pName->GetEditText());
    EXPECT_EQ(CString(_T("Arialz")), EditText());
}

TEST_F(RibbonComboEditHost, KeysWhileTheListIsOpen)
{
    CRAZPRibbonComboEdit* pEdit = pName->GetEditCtrl();
    ASSERT_NE(nullptr, pEdit);
    CRect rectCombo = pName->GetRect();
    // The drop-down part opens the list, the edit takes the keyboard with its
    // text selected.
    ClickAt(ScreenPoint(CPoint(rectCombo.right - 6, rectCombo.CenterPoint().y)));
    CRAZPDropDownList* pList = static_cast<CRAZPDropDownList*>(pName->GetPopupMenu());
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(pEdit->GetSafeHwnd(), ::GetFocus());
    long nStart = -1, nEnd = -1;
    pEdit->GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    EXPECT_EQ(CString(_T("Arial")), pEdit->GetSelText());
    EXPECT_EQ(0, pList->GetCurSel());
    // A letter replaces the selected text and leaves the list open.
    Type(_T("t"));
    EXPECT_EQ(CString(_T("t")), EditText());
    EXPECT_EQ(pList, pName->GetPopupMenu());
    // Down moves the list's highlight.
    orvisk_test::PressKey(VK_DOWN);
    Pump(40);
    orvisk_test::PressKey(VK_DOWN);
    Pump(40);
    EXPECT_EQ(2, pList->GetCurSel());
    // Escape closes the list, Down opens it again.
    orvisk_test::PressKey(VK_ESCAPE);
    Pump(120);
    EXPECT_EQ(nullptr, pName->GetPopupMenu());
    EXPECT_EQ(0, frame->Count(ID_RB_FONT_NAME));
    pEdit->SetFocus();
    Pump(30);
    orvisk_test::PressKey(VK_DOWN);
    Pump(150);
    pList = static_cast<CRAZPDropDownList*>(pName->GetPopupMenu());
    ASSERT_NE(nullptr, pList);
    orvisk_test::PressKey(VK_DOWN);
    Pump(40);
    // Enter in the open list chooses the highlighted item.
    orvisk_test::PressKey(VK_RETURN);
    Pump(150);
    EXPECT_EQ(nullptr, pName->GetPopupMenu());
    EXPECT_EQ(1, pName->GetCurSel());
    EXPECT_EQ(CString(_T("Courier New")), EditText());
    EXPECT_EQ(1, frame->Count(ID_RB_FONT_NAME));
}

TEST_F(RibbonComboEditHost, AMouseClickOnAListItemChoosesIt)
{
    CRect rectCombo = pName->GetRect();
    ClickAt(ScreenPoint(CPoint(rectCombo.right - 6, rectCombo.CenterPoint().y)));
    CRAZPDropDownList* pList = static_cast<CRAZPDropDownList*>(pName->GetPopupMenu());
    ASSERT_NE(nullptr, pList);
    CRAZPPopupMenuBar* pMenuBar = pList->GetMenuBar();
    ASSERT_NE(nullptr, pMenuBar);
    ASSERT_EQ(5, pMenuBar->GetCount());
    CRect rectItem = pMenuBar->GetButton(3)->m_rect;
    ASSERT_FALSE(rectItem.IsRectEmpty());
    CPoint pt = rectItem.CenterPoint();
    pMenuBar->ClientToScreen(&pt);
    orvisk_test::SaveScreenPng(CRect(0, 0, 800, 500), "ribbon_bar_combo_edit_list");
    ClickAt(pt);
    Pump(100);
    EXPECT_EQ(nullptr, pName->GetPopupMenu());
    EXPECT_EQ(3, pName->GetCurSel());
    EXPECT_EQ(CString(_T("Times New Roman")), EditText());
    EXPECT_EQ(1, frame->Count(ID_RB_FONT_NAME));
}

TEST_F(RibbonComboHost, AMouseClickOnAScrolledListItemChoosesIt)
{
    // Seven items in a list at most 60 pixels high: the list scrolls to the
    // selected item, and a click picks the item under the cursor.
    p.pFontSize->SetDropDownHeight(60);
    p.pFontSize->SelectItem(4);
    CPoint pt = p.pFontSize->GetRect().CenterPoint();
    bar->ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    PumpMessages(40);
    orvisk_test::ClickHere();
    PumpMessages(150);
    CRAZPPopupMenu* pList = p.pFontSize->GetPopupMenu();
    ASSERT_NE(nullptr, pList);
    CRAZPPopupMenuBar* pMenuBar = pList->GetMenuBar();
    int nTarget = -1;
    CRect rectClient;
    pMenuBar->GetClientRect(rectClient);
    for (int i = 0; i < pMenuBar->GetCount(); i++) {
        CRect r = pMenuBar->GetButton(i)->m_rect;
        if (!r.IsRectEmpty() && rectClient.PtInRect(r.CenterPoint()) && i != 4) {
            nTarget = i;
            break;
        }
    }
    ASSERT_GE(nTarget, 0);
    CPoint ptItem = pMenuBar->GetButton(nTarget)->m_rect.CenterPoint();
    pMenuBar->ClientToScreen(&ptItem);
    orvisk_test::MoveCursorTo(ptItem);
    PumpMessages(60);
    orvisk_test::ClickHere();
    PumpMessages(150);
    EXPECT_EQ(nullptr, p.pFontSize->GetPopupMenu());
    EXPECT_EQ(nTarget, p.pFontSize->GetCurSel());
    EXPECT_EQ(1, frame->Count(ID_RB_FONT_SIZE));
}

// The list of the size box (seven items) opened by a click on its arrow:
// the selected item is on top unless the list would then end in empty rows;
// the last item then sits in the last row. The scroll bar's thumb is where
// the view is, and an up-click on its arrow shows the row above and moves
// the thumb with it.
class RibbonComboListView : public RibbonHostTest
{
protected:
    CRAZPPopupMenu* pList = nullptr;
    CRAZPPopupMenuBar* pMenuBar = nullptr;
    HWND hwndScroll = NULL;

    void ClickScreen(CPoint pt)
    {
        orvisk_test::MoveCursorTo(pt);
        orvisk_test::PumpInput(0);
        orvisk_test::ClickHere();
        orvisk_test::PumpInput(0);
    }
    bool OpenByTheArrow()
    {
        CPoint pt = p.pFontSize->GetMenuRect().CenterPoint();
        bar->ClientToScreen(&pt);
        ClickScreen(pt);
        const bool bOpen = orvisk_test::WaitFor([&] {
            CRAZPPopupMenu* pPopup = p.pFontSize->GetPopupMenu();
            return pPopup != NULL && pPopup->IsWindowVisible() && pPopup->GetMenuBar() != NULL &&
                   pPopup->GetMenuBar()->IsWindowVisible();
        });
        if (!bOpen)
            return false;
        pList = p.pFontSize->GetPopupMenu();
        pMenuBar = pList->GetMenuBar();
        hwndScroll = ::FindWindowEx(pList->GetSafeHwnd(), NULL, _T("ScrollBar"), NULL);
        return hwndScroll != NULL;
    }
    SCROLLINFO ScrollInfo() const
    {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        ::GetScrollInfo(hwndScroll, SB_CTL, &si);
        return si;
    }
    // The lowest pixel row of the bar's client area, at the columns where
    // the items' texts begin, that differs from the bottom pixel row.
    int LowestDrawnRow(int xText, int cxText)
    {
        const orvisk_test::Image img = orvisk_test::CaptureWindow(pMenuBar->GetSafeHwnd());
        const int yBottom = img.height - 1;
        for (int y = yBottom - 1; y >= 0; y--) {
            for (int x = xText; x < xText + cxText && x < img.width; x++) {
                if (img.At(x, y) != img.At(x, yBottom))
                    return y;
            }
        }
        return -1;
    }
};

TEST_F(RibbonComboListView, TheListOpensOnTheSelectedItemWithNoEmptyRowsPastTheLast)
{
    const int kCount = 7;
    const struct {
        int nSelected;
        int nDropDownHeight;
    } cases[] = {{0, 150}, {2, 150}, {5, 150}, {6, 150}, {3, 60}, {6, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.nSelected << ", at most " << c.nDropDownHeight << " px");
        ASSERT_EQ(kCount, p.pFontSize->GetCount());
        p.pFontSize->SetDropDownHeight(c.nDropDownHeight);
        ASSERT_TRUE(p.pFontSize->SelectItem(c.nSelected));
        ASSERT_TRUE(OpenByTheArrow());

        CRect rectClient;
        pMenuBar->GetClientRect(rectClient);
        const int nRow = pMenuBar->GetButton(0)->m_rect.Height();
        ASSERT_GT(nRow, 0);
        const int nRowsShown = rectClient.Height() / nRow;
        ASSERT_GT(kCount, nRowsShown);
        ASSERT_LT(0, nRowsShown);
        const int nTop = std::min(c.nSelected, kCount - nRowsShown);

        EXPECT_EQ(nTop, pMenuBar->GetFirstVisibleRow());
        const CRect rectSel = pMenuBar->GetButton(c.nSelected)->m_rect;
        EXPECT_LE(rectClient.top, rectSel.top);
        EXPECT_GE(rectClient.bottom, rectSel.bottom);
        // The last row shown ends less than a row above the bottom.
        const CRect rectLast = pMenuBar->GetButton(nTop + nRowsShown - 1)->m_rect;
        EXPECT_GE(rectClient.bottom, rectLast.bottom);
        EXPECT_GT(nRow, rectClient.bottom - rectLast.bottom);

        // The thumb: the positions run from 0 to the count less the rows
        // shown, and the thumb stands at the first row shown.
        SCROLLINFO si = ScrollInfo();
        EXPECT_EQ(0, si.nMin);
        EXPECT_EQ(kCount - nRowsShown, si.nMax - std::max(1, (int)si.nPage) + 1);
        EXPECT_EQ(nTop, si.nPos);

        // Drawn: below the last row's text lies less than a row.
        const int yLowest = LowestDrawnRow(rectLast.left + 6, nRow);
        EXPECT_LT(rectClient.bottom - 1 - yLowest, nRow) << "lowest drawn pixel row " << yLowest;
        orvisk_test::SaveWindowPng(pList->GetSafeHwnd(), "ribbon_combo_list_sel" + std::to_string(c.nSelected) +
                                                             "_h" + std::to_string(c.nDropDownHeight));

        // An up-click on the scroll bar's arrow shows the row above, and
        // the thumb follows.
        if (nTop > 0) {
            CRect rectScroll;
            ::GetWindowRect(hwndScroll, rectScroll);
            const int cyArrow = ::GetSystemMetrics(SM_CYVSCROLL);
            ClickScreen(CPoint(rectScroll.CenterPoint().x, rectScroll.top + cyArrow / 2));
            EXPECT_TRUE(orvisk_test::WaitFor([&] { return pMenuBar->GetFirstVisibleRow() == nTop - 1; }));
            EXPECT_EQ(nTop - 1, ScrollInfo().nPos);
            const CRect rectAbove = pMenuBar->GetButton(nTop - 1)->m_rect;
            EXPECT_LE(rectClient.top, rectAbove.top);
            EXPECT_GT(rectClient.top + nRow, rectAbove.top);
        }
        pList->SendMessage(WM_CLOSE);
        ASSERT_TRUE(orvisk_test::WaitFor([&] { return p.pFontSize->GetPopupMenu() == NULL; }));
        pList = nullptr;
        pMenuBar = nullptr;
    }
}

// Without a host window the list is neither made nor left behind.
TEST(RibbonCombo, WithoutAHostWindowNoListIsMade)
{
    CRAZPRibbonComboBox combo(ID_RB_FONT_SIZE, FALSE, 60);
    combo.AddItem(_T("8"));
    const int nLive = CRAZPPopupMenu::GetLiveCount();
    combo.DropDownList();
    EXPECT_EQ(nullptr, combo.GetPopupMenu());
    EXPECT_FALSE(combo.IsDroppedDown());
    EXPECT_EQ(nLive, CRAZPPopupMenu::GetLiveCount());
}

// In a narrow frame the font panel's popup holds a copy of the size combo:
// a choice in its list selects, posts the command once and closes both.
TEST_F(RibbonComboHost, AChoiceInsideAPanelPopupClosesThatPopup)
{
    CRAZPRibbonComboBox* pCopy = NULL;
    CRAZPRibbonPanelMenu* pMenu = OpenFontPanelPopup(frame, p, ID_RB_FONT_SIZE, pCopy);
    ASSERT_NE(nullptr, pMenu);
    const HWND hwndPopup = pMenu->GetSafeHwnd();
    ASSERT_NE(nullptr, pCopy);
    CPoint pt = pCopy->GetRect().CenterPoint();
    pMenu->GetPanelMenuBar().ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    PumpMessages(60);
    orvisk_test::ClickHere();
    PumpMessages(150);
    CRAZPDropDownList* pList = dynamic_cast<CRAZPDropDownList*>(pCopy->GetPopupMenu());
    ASSERT_NE(nullptr, pList);
    EXPECT_TRUE(::IsWindow(hwndPopup));
    pList->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    pList->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    PumpMessages(150);
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(nullptr, p.pFont->GetDefaultButton().GetPopupMenu());
    EXPECT_EQ(3, p.pFontSize->GetCurSel());
    EXPECT_EQ(1, frame->Count(ID_RB_FONT_SIZE));
}

// A ribbon bar inside a toolkit dialog, with one panel that holds a combo
// box of three items.
class RibbonComboInDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(RAZP_IDD_RIBBON_KEYBOARD, NULL));
        dlg.SetWindowPos(NULL, 60, 60, 500, 300, SWP_NOZORDER | SWP_SHOWWINDOW);
        orvisk_test::Activate(dlg.GetSafeHwnd());
        ASSERT_TRUE(container.Create(AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 160),
                                     &dlg, 1));
        ASSERT_TRUE(bar.Create(&container));
    }
    void TearDown() override
    {
        bar.DestroyWindow();
        container.DestroyWindow();
        dlg.DestroyWindow();
        PumpMessages(30);
    }
    // Puts the combo box (owned by the bar from then on) on the bar.
    void AddCombo(CRAZPRibbonComboBox* pCombo)
    {
        CRAZPRibbonCategory* pCategory = bar.AddCategory(_T("Home"));
        for (LPCTSTR psz : {_T("8"), _T("9"), _T("10")})
            pCombo->AddItem(psz);
        pCategory->AddPanel(_T("Font"))->Add(pCombo);
        bar.SetActiveCategory(pCategory);
        bar.SetWindowPos(NULL, 0, 0, 480, 160, SWP_NOZORDER | SWP_SHOWWINDOW);
        bar.ForceRecalcLayout();
        PumpMessages(50);
    }
    CRAZPDialog dlg{RAZP_IDD_RIBBON_KEYBOARD};
    CWnd container;
    CRAZPRibbonBar bar;
};

// While its combo box's list is open, the list is the dialog's active menu,
// and no longer once it closed.
TEST_F(RibbonComboInDialog, TheListIsTheDialogsActiveMenuWhileItIsOpen)
{
    CRAZPRibbonComboBox* pCombo = new CRAZPRibbonComboBox(ID_RB_FONT_SIZE, FALSE, 60);
    AddCombo(pCombo);
    ASSERT_FALSE(pCombo->GetRect().IsRectEmpty());
    pCombo->DropDownList();
    PumpMessages(100);
    CRAZPPopupMenu* pList = pCombo->GetPopupMenu();
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(&dlg.GetDlgImpl(), CRAZPDlgImpl::GetHookedImpl());
    pList->SendMessage(WM_CLOSE);
    PumpMessages(60);
    EXPECT_EQ(nullptr, pCombo->GetPopupMenu());
    EXPECT_NE(&dlg.GetDlgImpl(), CRAZPDlgImpl::GetHookedImpl());
}

// A combo box that measures its list items 30 pixels high and paints them
// in one colour.
class CTallItemsCombo : public CRAZPRibbonComboBox
{
public:
    CTallItemsCombo() : CRAZPRibbonComboBox(ID_RB_FONT_SIZE, FALSE, 60) {}
    BOOL OnDrawDropListItem(CDC* pDC, int nIndex, CRAZPToolbarMenuButton* pItem, BOOL) override
    {
        m_arDrawn.push_back(nIndex);
        pDC->FillSolidRect(pItem->m_rect, RGB(200, 40, 160));
        return TRUE;
    }
    CSize OnMeasureDropListItem(CDC*, int, CRAZPToolbarMenuButton*, CSize sizeDefault) override
    {
        return CSize(sizeDefault.cx, 30);
    }
    std::vector<int> m_arDrawn;
};

// The list of a combo box measures and draws its items through the combo.
TEST_F(RibbonComboInDialog, TheListMeasuresAndDrawsItsItemsThroughTheCombo)
{
    CTallItemsCombo* pCombo = new CTallItemsCombo;
    AddCombo(pCombo);
    pCombo->DropDownList();
    PumpMessages(100);
    CRAZPPopupMenu* pList = pCombo->GetPopupMenu();
    ASSERT_NE(nullptr, pList);
    CRAZPPopupMenuBar* pMenuBar = pList->GetMenuBar();
    ASSERT_EQ(3, pMenuBar->GetCount());
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(30, pMenuBar->GetButton(i)->m_rect.Height()) << i;
    pCombo->m_arDrawn.clear();
    pMenuBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(30);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), pCombo->m_arDrawn);
    CPoint pt = pMenuBar->GetButton(1)->m_rect.CenterPoint();
    pMenuBar->ClientToScreen(&pt);
    EXPECT_EQ(RGB(200, 40, 160), orvisk_test::ScreenPixel(pt));
    pList->SendMessage(WM_CLOSE);
    PumpMessages(60);
}

}  // namespace
