// The chevron's popup of hidden buttons and the drop-down toolbar, on real
// toolbars in the docking host with the real mouse.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "menu_bar_host.h"
#include "RAZPVisualManager.h"
#include "RAZPCustomizeButton.h"
#include "RAZPCustomizeMenuButton.h"
#include "dialog_catcher.h"
#include "RAZPDropDownToolbar.h"
#include "RAZPGlobalData.h"
#include "memory_canvas.h"
#include "screenshot.h"
#include "RAZPPopupMenu.h"
#include "RAZPPopupMenuBar.h"
#include "RAZPToolbarMenuButton.h"
#include "RAZPToolbarEditBoxButton.h"
#include "toolbar_test_ids.h"
#include "gdi_probe.h"
#include "heap_blocks.h"
#include "poisoned_delete.h"

namespace ORVISK_TEST_FILE {

using namespace menu_bar_test;

class CSelfDeletingBar : public CRAZPToolBar
{
public:
    void PostNcDestroy() override { delete this; }
};

class CSelfDeletingDropDownBar : public CRAZPDropDownToolBar
{
public:
    void PostNcDestroy() override { delete this; }
};

class ChevronTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CMenuHostFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Chevron host"), WS_POPUP | WS_BORDER | WS_VISIBLE,
                                     CRect(100, 80, 740, 560)));
        m_pFrame->m_pView = new dock_test::CColorView(dock_test::kViewColor);
        m_pFrame->m_pView->CreateView(m_pFrame, AFX_IDW_PANE_FIRST);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->RecalcLayout();
        orvisk_test::Activate(m_pFrame->GetSafeHwnd());
    }
    void TearDown() override
    {
        g_pToolbarCustomizeWnd = 0;
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        Pump(20);
        dock_test::CHostFrame* pHost = m_pFrame;
        dock_test::DestroyHost(pHost);
    }
    // A docked toolbar of text buttons (command ids, 0 = separator); pBar,
    // when given, is the self-deleting bar object to use.
    CRAZPToolBar* AddBar(UINT nID, const std::vector<UINT>& ids, BOOL bCustomize, BOOL bQuick,
                         CRAZPToolbarButton* pExtra = NULL, DWORD dwAlign = CBRS_ALIGN_TOP,
                         CRAZPToolBar* pBar = NULL)
    {
        if (pBar == NULL)
            pBar = new CSelfDeletingBar;
        if (!pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | dwAlign, nID))
            return NULL;
        for (UINT id : ids) {
            if (id == 0) {
                CRAZPToolbarButton* pSep = new CRAZPToolbarButton;
                pSep->m_nStyle = TBBS_SEPARATOR;
                pSep->m_iImage = 8;
                pBar->InsertButton(*pSep);
                continue;
            }
            CString strText;
            strText.Format(_T("Cmd%u"), id);
            CRAZPToolbarButton* p = new CRAZPToolbarButton(id, -1, strText);
            p->m_bShowText = TRUE;
            p->m_bShowImage = FALSE;
            pBar->InsertButton(*p);
        }
        pBar->SetWindowText(_T("Narrow"));
        if (pExtra != NULL)
            pBar->InsertButton(*pExtra);
        else
            pBar->EnableCustomizeButton(TRUE, bCustomize ? (int)ID_MB_CUSTOMIZE : -1, _T("Customize..."), bQuick);
        pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(pBar, dwAlign == CBRS_ALIGN_LEFT ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_TOP);
        m_pFrame->RecalcLayout();
        Pump(30);
        return pBar;
    }
    // Narrows the frame to 150 pixels, its height kept: a bar of a few
    // buttons hides some behind its chevron.
    void NarrowFrame(DWORD dwPumpMs)
    {
        CRect rectFrame;
        m_pFrame->GetWindowRect(rectFrame);
        m_pFrame->SetWindowPos(NULL, 0, 0, 150, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
        m_pFrame->RecalcLayout();
        Pump(dwPumpMs);
    }
    // A popup of the frame emptied of its items, for items made by the test.
    CRAZPPopupMenu* OpenEmptyPopup()
    {
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, ID_MB_TOOL1, _T("Tool"));
        CRAZPPopupMenu* pPopup = new CRAZPPopupMenu;
        CRect rectFrame;
        m_pFrame->GetWindowRect(rectFrame);
        if (!pPopup->Create(m_pFrame, rectFrame.left + 200, rectFrame.top + 150, menu.Detach(), FALSE, TRUE))
            return NULL;
        pPopup->RemoveAllItems();
        return pPopup;
    }
    std::vector<CString> PopupTexts(CRAZPPopupMenu* pPopup)
    {
        return ButtonTexts(pPopup->GetMenuBar());
    }
    CMenuHostFrame* m_pFrame = NULL;
};

// Hidden lists made by hand on a real bar: what the popup offers.
TEST_F(ChevronTest, ThePopupSkipsLeadingSeparatorsAndStopsAtATrailingOne)
{
    CRAZPToolBar* pBar = AddBar(0xE900, {ID_MB_TOOL1, 0, ID_MB_TOOL2, 0, ID_MB_TOOL3, 0}, FALSE, FALSE);
    ASSERT_NE(pBar, nullptr);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    struct Case
    {
        std::vector<int> hidden;  // bar indexes
        std::vector<CString> items;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, {_T("Cmd1021"), _T("|"), _T("Cmd1022")}},
        {{1, 3, 4, 5}, {_T("Cmd1022")}},
        {{0, 1, 2}, {_T("Cmd1020"), _T("|"), _T("Cmd1021")}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        pChevron->m_lstInvisibleButtons.RemoveAll();
        for (int i : c.hidden)
            pChevron->m_lstInvisibleButtons.AddTail(pBar->GetButton(i));
        CRAZPPopupMenu* pPopup = pChevron->CreatePopupMenu();
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(PopupTexts(pPopup), c.items);
        delete pPopup;
    }
}

TEST_F(ChevronTest, AChosenItemRunsTheVeryButtonItWasMadeFromOnce)
{
    CRAZPToolBar* pBar = AddBar(0xE901, {ID_MB_TOOL1, 0, 0, ID_MB_TOOL2, ID_MB_TOOL3}, FALSE, FALSE);
    ASSERT_NE(pBar, nullptr);
    // Two separators were merged by nothing: build the hidden list by hand.
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    pChevron->m_lstInvisibleButtons.RemoveAll();
    for (int i = 1; i <= 4; i++)
        pChevron->m_lstInvisibleButtons.AddTail(pBar->GetButton(i));
    CRAZPPopupMenu* pPopup = pChevron->CreatePopupMenu();
    ASSERT_NE(pPopup, nullptr);
    CRAZPPopupMenuBar* pPopupBar = pPopup->GetMenuBar();
    ASSERT_EQ(PopupTexts(pPopup), (std::vector<CString>{_T("Cmd1021"), _T("Cmd1022")}));
    EXPECT_TRUE(pChevron->InvokeCommand(pPopupBar, pPopupBar->GetButton(1)));
    Pump(50);
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_TOOL3), 1);
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_TOOL2), 0);

    // A removed button leaves no pointer behind.
    pBar->RemoveButton(4);
    EXPECT_EQ(pChevron->m_lstInvisibleButtons.Find(NULL), (POSITION)NULL);
    EXPECT_FALSE(pChevron->InvokeCommand(pPopupBar, pPopupBar->GetButton(1)));
    delete pPopup;
}

// A bar whose command hook takes the button of one command off the bar, or
// destroys the bar for another, and leaves both commands to the caller.
class CHookedBar : public CSelfDeletingBar
{
public:
    UINT m_uiRemove = 0;
    UINT m_uiDestroy = 0;
    BOOL OnSendCommand(const CRAZPToolbarButton* pButton) override
    {
        if (pButton->m_nID == m_uiRemove)
            RemoveButton(ButtonToIndex(pButton));
        else if (pButton->m_nID == m_uiDestroy)
            DestroyWindow();
        return FALSE;
    }
};

// The bar's command hook may take away the hidden button the item was made
// from, or the bar with it: the chevron touches neither afterwards.
TEST_F(ChevronTest, AHiddenButtonOrBarThatTheCommandHookDestroysIsNotTouchedAgain)
{
    struct Case
    {
        const char* name;
        bool bDestroyBar;
    } cases[] = {{"the button leaves the bar", false}, {"the bar is destroyed", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHookedBar* pHooked = new CHookedBar;
        pHooked->m_uiRemove = c.bDestroyBar ? 0 : ID_MB_TOOL2;
        pHooked->m_uiDestroy = c.bDestroyBar ? ID_MB_TOOL2 : 0;
        CRAZPToolBar* pBar = AddBar(0xE907, {ID_MB_TOOL1}, FALSE, FALSE, NULL, CBRS_ALIGN_TOP, pHooked);
        ASSERT_NE(pBar, nullptr);
        const HWND hwndBar = pBar->GetSafeHwnd();
        // Buttons that poison themselves when deleted: a call into one
        // afterwards crashes.
        for (UINT id : {ID_MB_TOOL2, ID_MB_TOOL3})
            ASSERT_GE(pBar->InsertButton(*new orvisk_test::PoisonedOnDelete<CRAZPToolbarButton>(id, -1, _T("Hidden"))),
                      0);
        CCustomizeButton* pChevron = pBar->GetCustomizeButton();
        pChevron->m_lstInvisibleButtons.RemoveAll();
        pChevron->m_lstInvisibleButtons.AddTail(pBar->GetButton(1));
        pChevron->m_lstInvisibleButtons.AddTail(pBar->GetButton(2));
        CRAZPPopupMenu* pPopup = pChevron->CreatePopupMenu();
        ASSERT_NE(pPopup, nullptr);
        CRAZPPopupMenuBar* pPopupBar = pPopup->GetMenuBar();
        ASSERT_EQ(pPopupBar->GetButton(0)->m_nID, (UINT)ID_MB_TOOL2);
        m_pFrame->m_rec.commands.clear();

        EXPECT_TRUE(pChevron->InvokeCommand(pPopupBar, pPopupBar->GetButton(0)));
        Pump(50);
        EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_TOOL2), 0);
        EXPECT_EQ(::IsWindow(hwndBar) != FALSE, !c.bDestroyBar);
        delete pPopup;
        if (::IsWindow(hwndBar))
            ::DestroyWindow(hwndBar);
        Pump(20);
    }
}

// An item the chevron's popup refuses (its command is not permitted on any
// bar) is deleted: many popups leave no heap block behind.
TEST_F(ChevronTest, ItemsTheChevronsPopupRefusesLeaveNothingBehind)
{
    CRAZPToolBar* pBar = AddBar(0xE908, {ID_MB_TOOL1, ID_MB_TOOL2}, TRUE, TRUE);
    ASSERT_NE(pBar, nullptr);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    pChevron->m_lstInvisibleButtons.RemoveAll();
    pChevron->m_lstInvisibleButtons.AddTail(pBar->GetButton(1));
    // The add-or-remove-buttons item is a submenu item (command -1).
    struct Unpermitted
    {
        Unpermitted() { CRAZPToolBar::m_lstUnpermittedCommands.AddTail((UINT)-1); }
        ~Unpermitted() { CRAZPToolBar::m_lstUnpermittedCommands.RemoveAll(); }
    } unpermitted;
    auto MakeAndDelete = [&] {
        CRAZPPopupMenu* pPopup = pChevron->CreatePopupMenu();
        if (pPopup == NULL)
            return false;
        // The hidden command, a separator; the refused item is not there.
        const bool bRefused = pPopup->GetMenuBar()->GetCount() == 2;
        delete pPopup;
        return bRefused;
    };
    ASSERT_TRUE(MakeAndDelete());
    const long nBlocks = orvisk_test::CountHeapBlocksInUse();
    ASSERT_GE(nBlocks, 0);
    for (int i = 0; i < 50; i++)
        ASSERT_TRUE(MakeAndDelete());
    EXPECT_LT(orvisk_test::CountHeapBlocksInUse() - nBlocks, 25);
}

TEST_F(ChevronTest, ANarrowBarShowsTheGlyphAndItsPopupRunsAHiddenCommand)
{
    std::vector<UINT> ids;
    for (UINT id = ID_MB_TOOL1; id <= ID_MB_TOOL6; id++)
        ids.push_back(id);
    CRAZPToolBar* pBar = AddBar(0xE902, ids, TRUE, FALSE);
    ASSERT_NE(pBar, nullptr);
    // Two bars share the row: ours gets little room.
    NarrowFrame(100);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    ASSERT_FALSE(pChevron->m_lstInvisibleButtons.IsEmpty());
    EXPECT_FALSE(pChevron->m_bIsPipeStyle);

    // The more-buttons glyph: dark pixels in the chevron's upper band.
    pBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Pump(50);
    const orvisk_test::Image image = orvisk_test::CaptureWindow(pBar->GetSafeHwnd());
    CRect rectChevron = pChevron->m_rect;
    CRect rectWindow, rectClient;
    pBar->GetWindowRect(rectWindow);
    pBar->GetClientRect(rectClient);
    pBar->ClientToScreen(rectClient);
    rectChevron.OffsetRect(rectClient.left - rectWindow.left, rectClient.top - rectWindow.top);
    int nDark = 0;
    for (int y = rectChevron.top; y < rectChevron.top + rectChevron.Height() / 2 && y < image.height; y++)
        for (int x = rectChevron.left; x < rectChevron.right && x < image.width; x++) {
            const COLORREF clr = image.ColorAt(x, y);
            nDark += GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 200;
        }
    EXPECT_GE(nDark, 4);
    orvisk_test::SaveWindowPng(pBar->GetSafeHwnd(), "menu-bar-chevron-bar");

    ClickAt(ButtonCenter(pBar, pChevron));
    CRAZPPopupMenu* pPopup = pChevron->GetPopupMenu();
    ASSERT_NE(pPopup, nullptr);
    CRAZPPopupMenuBar* pPopupBar = pPopup->GetMenuBar();
    // The hidden buttons, a separator, the customize item last.
    const int nItems = pPopupBar->GetCount();
    ASSERT_GE(nItems, 3);
    EXPECT_EQ(pPopupBar->GetButton(nItems - 1)->m_nID, (UINT)ID_MB_CUSTOMIZE);
    EXPECT_TRUE(pPopupBar->GetButton(nItems - 2)->m_nStyle & TBBS_SEPARATOR);
    CRAZPToolbarButton* pFirstHidden = (CRAZPToolbarButton*)pChevron->m_lstInvisibleButtons.GetHead();
    EXPECT_EQ(pPopupBar->GetButton(0)->m_nID, pFirstHidden->m_nID);
    // Hidden text buttons show their command's menu text.
    EXPECT_EQ(pPopupBar->GetButton(0)->m_strText, pFirstHidden->m_strText);

    const UINT uiChosen = pPopupBar->GetButton(0)->m_nID;
    ASSERT_TRUE(ChooseWithKeys(pPopupBar, uiChosen));
    Pump(100);
    EXPECT_EQ(m_pFrame->m_rec.Count(uiChosen), 1);
}

TEST_F(ChevronTest, AHiddenButtonChosenWithTheMouseRunsItsCommandOnce)
{
    CRAZPToolBar* pBar = AddBar(0xE902, {ID_MB_TOOL1, ID_MB_TOOL2, ID_MB_TOOL3, ID_MB_TOOL4, ID_MB_TOOL5, ID_MB_TOOL6},
                                TRUE, FALSE);
    ASSERT_NE(pBar, nullptr);
    NarrowFrame(100);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    ASSERT_FALSE(pChevron->m_lstInvisibleButtons.IsEmpty());
    const UINT uiHidden = ((CRAZPToolbarButton*)pChevron->m_lstInvisibleButtons.GetTail())->m_nID;
    ClickAt(ButtonCenter(pBar, pChevron));
    ASSERT_NE(pChevron->GetPopupMenu(), nullptr);
    ASSERT_TRUE(ChooseWithMouse(pChevron->GetPopupMenu()->GetMenuBar(), uiHidden));
    EXPECT_EQ(m_pFrame->m_rec.Count(uiHidden), 1);
    EXPECT_EQ(pChevron->GetPopupMenu(), nullptr);
}

// A menu button without a command of its own (only its menu), hidden behind
// the chevron, is a submenu item of the popup: resting on it opens its menu,
// whose item chosen with the mouse runs its command.
TEST_F(ChevronTest, AHiddenMenuButtonWithoutACommandOpensItsMenuFromThePopup)
{
    CRAZPToolBar* pBar = AddBar(0xE909, {ID_MB_TOOL1, ID_MB_TOOL2, ID_MB_TOOL3}, TRUE, FALSE);
    ASSERT_NE(pBar, nullptr);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_MB_TOOL5, _T("Fifth"));
    menu.AppendMenu(MF_STRING, ID_MB_TOOL6, _T("Sixth"));
    CRAZPToolbarMenuButton* pMenuButton = new CRAZPToolbarMenuButton(0, menu.GetSafeHmenu(), -1, _T("Tools menu"));
    pMenuButton->m_bShowText = TRUE;
    ASSERT_GE(pBar->InsertButton(*pMenuButton), 0);
    pBar->AdjustLayout();
    m_pFrame->RecalcLayout();
    NarrowFrame(100);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    ASSERT_NE(pChevron->m_lstInvisibleButtons.Find(pMenuButton), (POSITION)NULL);

    ClickAt(ButtonCenter(pBar, pChevron));
    ASSERT_TRUE(PumpUntil([&] { return pChevron->GetPopupMenu() != NULL; }, 5000));
    CRAZPPopupMenuBar* pPopupBar = pChevron->GetPopupMenu()->GetMenuBar();
    CRAZPToolbarMenuButton* pItem = NULL;
    for (int i = 0; i < pPopupBar->GetCount() && pItem == NULL; i++)
        if (pPopupBar->GetButton(i)->m_strText == _T("Tools menu"))
            pItem = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pPopupBar->GetButton(i));
    ASSERT_NE(pItem, nullptr) << "the menu button is an item of the popup";
    EXPECT_FALSE(pItem->m_nStyle & TBBS_SEPARATOR);

    const POINT ptItem = ButtonCenter(pPopupBar, pItem);
    orvisk_test::MoveCursorTo(CPoint(ptItem.x - 3, ptItem.y));
    Pump(30);
    orvisk_test::MoveCursorTo(ptItem);
    ASSERT_TRUE(PumpUntil(
        [&] {
            orvisk_test::SendMouse(MOUSEEVENTF_MOVE);
            return pItem->GetPopupMenu() != NULL;
        },
        5000));
    CRAZPPopupMenuBar* pSubBar = pItem->GetPopupMenu()->GetMenuBar();
    EXPECT_EQ(ButtonTexts(pSubBar), (std::vector<CString>{_T("Fifth"), _T("Sixth")}));
    // Across along the item's row into the submenu, then onto Sixth.
    CRAZPToolbarButton* pSixth = PopupItem(pSubBar, ID_MB_TOOL6);
    ASSERT_NE(pSixth, nullptr);
    const POINT ptSixth = ButtonCenter(pSubBar, pSixth);
    orvisk_test::MoveCursorTo(CPoint(ptSixth.x, ptItem.y));
    Pump(30);
    ASSERT_TRUE(ChooseWithMouse(pSubBar, ID_MB_TOOL6));
    EXPECT_TRUE(PumpUntil([&] { return m_pFrame->m_rec.Count(ID_MB_TOOL6) > 0; }, 5000));
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_TOOL6), 1);
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_TOOL5), 0);
    EXPECT_TRUE(PumpUntil([&] { return pChevron->GetPopupMenu() == NULL; }, 5000));
}

// Narrowed step by step with the frame: the chevron stands at the bar's far
// end and its popup lists exactly the buttons that no longer fit, in order.
TEST_F(ChevronTest, ANarrowedBarsChevronListsExactlyTheButtonsThatNoLongerFit)
{
    const std::vector<UINT> ids = {ID_MB_TOOL1, ID_MB_TOOL2, 0, ID_MB_TOOL3, ID_MB_TOOL4, ID_MB_TOOL5, ID_MB_TOOL6};
    CRAZPToolBar* pBar = AddBar(0xE904, ids, TRUE, FALSE);
    ASSERT_NE(pBar, nullptr);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    ASSERT_NE(pChevron, nullptr);
    const int nItems = (int)ids.size();
    // Widths and texts while everything fits.
    std::vector<int> widths;
    std::vector<CString> texts = ButtonTexts(pBar);
    for (int i = 0; i < nItems; i++) {
        ASSERT_FALSE(pBar->GetButton(i)->IsHidden());
        widths.push_back(pBar->GetButton(i)->m_rect.Width());
    }
    int nFullWidth = 1;
    for (int i = 0; i < nItems; i++)
        nFullWidth += widths[i];

    // The frame's and the bar's own borders around the bar's client area.
    CRect rectFrame, rectFrameClient, rectBarWindow, rectBarClient;
    m_pFrame->GetWindowRect(rectFrame);
    m_pFrame->GetClientRect(rectFrameClient);
    pBar->GetWindowRect(rectBarWindow);
    pBar->GetClientRect(rectBarClient);
    const int nFrameExtra =
        rectFrame.Width() - rectFrameClient.Width() + rectBarWindow.Width() - rectBarClient.Width();
    const int nButtonWidth = widths[0];
    const int nChevronWidth = pChevron->m_rect.Width();
    // Frame widths that leave room for all, all but one, about half and two buttons.
    const int frameWidths[] = {nFullWidth + nChevronWidth + nButtonWidth + nFrameExtra,
                               nFullWidth + nFrameExtra - nButtonWidth / 2, nFullWidth / 2 + nFrameExtra,
                               2 * nButtonWidth + nButtonWidth / 2 + nFrameExtra};
    int nCasesWithHidden = 0;
    for (int nFrameWidth : frameWidths) {
        SCOPED_TRACE(nFrameWidth);
        m_pFrame->SetWindowPos(NULL, 0, 0, nFrameWidth, rectFrame.Height(), SWP_NOMOVE | SWP_NOZORDER);
        m_pFrame->RecalcLayout();
        Pump(100);
        CRect rectClient;
        pBar->GetClientRect(rectClient);
        // The chevron is shown at the far end.
        ASSERT_TRUE(pChevron->IsVisible());
        EXPECT_EQ(pChevron->m_rect.right, rectClient.right - 1);
        const int nLimit = rectClient.right - pChevron->m_rect.Width();
        // The buttons placed one after another from the left; one that would end
        // beyond the chevron moves behind it and leaves the place to the next.
        std::vector<CString> expected;
        int x = rectClient.left + 1;
        bool bLastShownWasSeparator = true;  // a separator never starts the bar
        for (int i = 0; i < nItems; i++) {
            const bool bSeparator = ids[i] == 0;
            const int nWidth = bSeparator && bLastShownWasSeparator ? 0 : widths[i];
            if (x + nWidth > nLimit) {
                expected.push_back(texts[i]);
                continue;
            }
            x += nWidth;
            bLastShownWasSeparator = bSeparator;
        }
        // The popup drops a leading and a trailing separator of the hidden list.
        while (!expected.empty() && expected.front() == _T("|"))
            expected.erase(expected.begin());
        while (!expected.empty() && expected.back() == _T("|"))
            expected.pop_back();
        nCasesWithHidden += !expected.empty();
        for (int i = 0; i < nItems; i++) {
            CRAZPToolbarButton* pButton = pBar->GetButton(i);
            if (!pButton->IsHidden() && !(pButton->m_nStyle & TBBS_SEPARATOR)) {
                EXPECT_LE(pButton->m_rect.right, pChevron->m_rect.left) << i;
            }
        }

        ClickAt(ButtonCenter(pBar, pChevron));
        ASSERT_TRUE(PumpUntil([&] { return pChevron->GetPopupMenu() != NULL; }, 5000));
        CRAZPPopupMenuBar* pPopupBar = pChevron->GetPopupMenu()->GetMenuBar();
        // The hidden buttons, then a separator and the customize item (only the
        // customize item when nothing is hidden).
        std::vector<CString> items = ButtonTexts(pPopupBar);
        ASSERT_GE(items.size(), 1u);
        EXPECT_EQ(pPopupBar->GetButton((int)items.size() - 1)->m_nID, (UINT)ID_MB_CUSTOMIZE);
        items.pop_back();
        if (!expected.empty()) {
            ASSERT_FALSE(items.empty());
            EXPECT_EQ(items.back(), CString(_T("|")));
            items.pop_back();
        }
        EXPECT_EQ(items, expected);
        // A click outside closes it.
        CRect rectView;
        m_pFrame->m_pView->GetWindowRect(rectView);
        ClickAt(rectView.CenterPoint());
        ASSERT_TRUE(PumpUntil([&] { return pChevron->GetPopupMenu() == NULL; }, 5000));
    }
    EXPECT_GE(nCasesWithHidden, 3);
}

// A visual manager that keeps a pressed button's content in place.
class CKeepInPlaceManager : public CRAZPVisualManager
{
public:
    CKeepInPlaceManager() : CRAZPVisualManager(TRUE) { OnUpdateSystemColors(); }
    BOOL IsPressedButtonContentOffset() override { return FALSE; }
};

// The box of the dark pixels the chevron draws in a bitmap of its size.
CRect ChevronGlyphBox(CCustomizeButton* pChevron, UINT nStyle)
{
    const CRect rect(0, 0, pChevron->m_rect.Width(), pChevron->m_rect.Height());
    orvisk_test::MemoryCanvas canvas(rect.Width(), rect.Height(), RGB(255, 255, 255));
    const UINT nOldStyle = pChevron->m_nStyle;
    pChevron->m_nStyle = nStyle;
    pChevron->OnDraw(CDC::FromHandle(canvas.Dc()), rect, NULL, TRUE, TRUE, FALSE, FALSE, FALSE);
    pChevron->m_nStyle = nOldStyle;
    CRect box(rect.right, rect.bottom, -1, -1);
    for (int y = 0; y < rect.bottom; y++)
        for (int x = 0; x < rect.right; x++) {
            const COLORREF clr = canvas.Pixel(x, y);
            if (GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 200) {
                box.left = std::min(box.left, (LONG)x);
                box.top = std::min(box.top, (LONG)y);
                box.right = std::max(box.right, (LONG)x + 1);
                box.bottom = std::max(box.bottom, (LONG)y + 1);
            }
        }
    return box;
}

// Pressed, the chevron's glyph moves one pixel right and down, unless the
// visual manager keeps a pressed button's content in place.
TEST_F(ChevronTest, APressedChevronsGlyphMovesUnlessTheVisualManagerKeepsItInPlace)
{
    CRAZPToolBar* pBar = AddBar(0xE905, {ID_MB_TOOL1}, TRUE, FALSE);
    ASSERT_NE(pBar, nullptr);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    ASSERT_FALSE(pChevron->m_rect.IsRectEmpty());
    CKeepInPlaceManager keep;
    CRAZPVisualManager* pOldManager = CRAZPVisualManager::GetInstance();
    struct Case
    {
        CRAZPVisualManager* pManager;
        int nShift;
    };
    for (const Case& c : {Case{pOldManager, 1}, Case{&keep, 0}}) {
        g_pVisualManager = c.pManager;
        const CRect boxUp = ChevronGlyphBox(pChevron, 0);
        ASSERT_FALSE(boxUp.IsRectEmpty());
        for (UINT nStyle : {(UINT)TBBS_PRESSED, (UINT)TBBS_CHECKED}) {
            CRect boxExpected = boxUp;
            boxExpected.OffsetRect(c.nShift, c.nShift);
            EXPECT_EQ(ChevronGlyphBox(pChevron, nStyle), boxExpected) << c.nShift << " " << nStyle;
        }
    }
    g_pVisualManager = pOldManager;
}

TEST_F(ChevronTest, QuickCustomizationOffersOneSubmenuPerToolbarOfTheRow)
{
    CRAZPToolBar* pBar = AddBar(0xE903, {ID_MB_TOOL1, ID_MB_TOOL2}, TRUE, TRUE);
    ASSERT_NE(pBar, nullptr);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    pChevron->m_lstInvisibleButtons.RemoveAll();
    CRAZPPopupMenu* pPopup = pChevron->CreatePopupMenu();
    ASSERT_NE(pPopup, nullptr);
    CRAZPPopupMenuBar* pPopupBar = pPopup->GetMenuBar();
    ASSERT_EQ(pPopupBar->GetCount(), 1);
    CRAZPToolbarMenuButton* pAddRemove = DYNAMIC_DOWNCAST(CRAZPToolbarMenuButton, pPopupBar->GetButton(0));
    ASSERT_NE(pAddRemove, nullptr);
    EXPECT_EQ(pAddRemove->m_strText, CString(_T("Add or Remove Buttons")));
    EXPECT_TRUE(pAddRemove->m_bArrowDownInMenu);
    const CObList& lst = pAddRemove->GetCommands();
    ASSERT_EQ(lst.GetCount(), 2);
    CRAZPToolbarMenuButton* pSub = (CRAZPToolbarMenuButton*)lst.GetHead();
    EXPECT_EQ(pSub->m_strText, CString(_T("Narrow")));
    ASSERT_EQ(pSub->GetCommands().GetCount(), 1);
    CRAZPToolbarButton* pIdItem = (CRAZPToolbarButton*)pSub->GetCommands().GetHead();
    EXPECT_EQ(pIdItem->m_nID, 1u);
    EXPECT_EQ(pIdItem->m_strText, CString(_T("59651")));  // 0xE903
    EXPECT_EQ(((CRAZPToolbarButton*)lst.GetTail())->m_nID, (UINT)ID_MB_CUSTOMIZE);
    // The popup shows all its items while it lives, also with recently-used
    // menus on; the switch comes back with it.
    EXPECT_TRUE(pPopup->m_bShowAllCommands);
    delete pPopup;

    CRAZPMenuBar::m_bRecentlyUsedMenus = TRUE;
    pPopup = pChevron->CreatePopupMenu();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_FALSE(CRAZPMenuBar::m_bRecentlyUsedMenus);
    delete pPopup;
    EXPECT_TRUE(CRAZPMenuBar::m_bRecentlyUsedMenus);
    CRAZPMenuBar::m_bRecentlyUsedMenus = FALSE;

    // No popup while the customize sheet is open.
    g_pToolbarCustomizeWnd = 1;
    EXPECT_EQ(pChevron->CreatePopupMenu(), nullptr);
    g_pToolbarCustomizeWnd = 0;
}

// The add-or-remove-buttons items of a toolbar loaded from the test toolbar
// resource (A, separator, B, C, D) from which B was removed, made as the
// frame makes them, in an open popup.
TEST_F(ChevronTest, QuickCustomizeItemsShowHideAndAddTheirToolbarsButtonsWhileTheMenuStaysOpen)
{
    CRAZPToolBar* pBar = new CSelfDeletingBar;
    ASSERT_TRUE(pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE905));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR));
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(pBar->RemoveButton(2));  // B
    pBar->RecalcLayout();
    Pump(30);
    auto ids = [pBar] {
        std::vector<UINT> v;
        for (int i = 0; i < pBar->GetCount(); i++)
            v.push_back(pBar->GetButton(i)->m_nID);
        return v;
    };
    ASSERT_EQ(ids(), std::vector<UINT>({ID_TEST_CMD_A, 0, ID_TEST_CMD_C, ID_TEST_CMD_D}));

    CRAZPPopupMenu* pPopup = OpenEmptyPopup();
    ASSERT_NE(pPopup, nullptr);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    CRAZPCustomizeMenuButton::m_pWndToolBar = pBar;
    struct Item
    {
        UINT id;
        int iIndex;
        BOOL bExist;
    } items[] = {{ID_TEST_CMD_A, 0, TRUE}, {ID_TEST_CMD_B, 2, FALSE}, {ID_TEST_CMD_C, 2, TRUE},
                 {ID_TEST_CMD_D, 3, TRUE}};
    for (const Item& it : items) {
        CString strText;
        strText.Format(_T("Command %c"), 'A' + (it.id - ID_TEST_CMD_A));
        CRAZPCustomizeMenuButton* pItem = new CRAZPCustomizeMenuButton(it.id, NULL, -1, strText, FALSE);
        pItem->SetItemIndex(it.iIndex, it.bExist);
        pPopup->InsertItem(*pItem);
    }
    pPopup->InsertSeparator();
    CRAZPCustomizeMenuButton* pReset = new CRAZPCustomizeMenuButton((UINT)-20, NULL, -1, _T("Reset"), FALSE);
    pReset->SetItemIndex(RAZP_CUSTOMIZE_RESET_INDEX, FALSE);
    pPopup->InsertItem(*pReset);
    CRAZPCustomizeMenuButton* pRows = new CRAZPCustomizeMenuButton(ID_MB_TOOL6, NULL, -1, _T("Rows"), FALSE);
    pRows->SetBrothersButton();
    pPopup->InsertItem(*pRows);
    pPopup->RecalcLayout();
    Pump(50);
    CRAZPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    auto item = [pMenuBar](int i) { return DYNAMIC_DOWNCAST(CRAZPCustomizeMenuButton, pMenuBar->GetButton(i)); };
    EXPECT_TRUE(item(0)->m_bShow);
    EXPECT_FALSE(item(1)->m_bShow);

    // Unchecking A hides A and the separator after it; the menu stays open.
    ClickAt(ButtonCenter(pMenuBar, item(0)));
    ASSERT_TRUE(::IsWindow(hwndPopup));
    EXPECT_TRUE(pPopup->IsWindowVisible());
    EXPECT_FALSE(item(0)->m_bShow);
    EXPECT_FALSE(pBar->GetButton(0)->IsVisible());
    EXPECT_FALSE(pBar->GetButton(1)->IsVisible());
    EXPECT_TRUE(pBar->GetButton(2)->IsVisible());

    // Adding B at its original place moves the later items' indexes on...
    ClickAt(ButtonCenter(pMenuBar, item(1)));
    ASSERT_TRUE(::IsWindow(hwndPopup));
    EXPECT_EQ(ids(), std::vector<UINT>({ID_TEST_CMD_A, 0, ID_TEST_CMD_B, ID_TEST_CMD_C, ID_TEST_CMD_D}));
    EXPECT_TRUE(item(1)->m_bShow);
    EXPECT_EQ(item(2)->m_iIndex, 3);
    EXPECT_EQ(item(3)->m_iIndex, 4);
    // ...so that unchecking C and D hides C and D.
    ClickAt(ButtonCenter(pMenuBar, item(2)));
    ClickAt(ButtonCenter(pMenuBar, item(3)));
    ASSERT_TRUE(::IsWindow(hwndPopup));
    EXPECT_TRUE(pBar->GetButton(2)->IsVisible());
    EXPECT_FALSE(pBar->GetButton(3)->IsVisible());
    EXPECT_FALSE(pBar->GetButton(4)->IsVisible());
    // A checked again shows A and its separator.
    ClickAt(ButtonCenter(pMenuBar, item(0)));
    EXPECT_TRUE(pBar->GetButton(0)->IsVisible());
    EXPECT_TRUE(pBar->GetButton(1)->IsVisible());

    // The reset item closes the menu and has the toolbar ask the question.
    {
        orvisk_test::DialogCatcher catcher(NULL, IDCANCEL);
        ClickAt(ButtonCenter(pMenuBar, pReset));
        Pump(200);
        EXPECT_EQ(catcher.Seen(), 1);
    }
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(ids(), std::vector<UINT>({ID_TEST_CMD_A, 0, ID_TEST_CMD_B, ID_TEST_CMD_C, ID_TEST_CMD_D}));
    CRAZPCustomizeMenuButton::m_pWndToolBar = NULL;
}

TEST_F(ChevronTest, TheOneOrTwoRowsItemClosesTheMenu)
{
    CRAZPToolBar* pBar = AddBar(0xE906, {ID_MB_TOOL1, ID_MB_TOOL2}, FALSE, TRUE);
    ASSERT_NE(pBar, nullptr);
    CRAZPPopupMenu* pPopup = OpenEmptyPopup();
    ASSERT_NE(pPopup, nullptr);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    CRAZPCustomizeMenuButton::m_pWndToolBar = pBar;
    CRAZPCustomizeMenuButton* pRows = new CRAZPCustomizeMenuButton(ID_MB_TOOL6, NULL, -1, _T("Rows"), FALSE);
    pRows->SetBrothersButton();
    pPopup->InsertItem(*pRows);
    pPopup->RecalcLayout();
    Pump(50);
    ClickAt(ButtonCenter(pPopup->GetMenuBar(), pRows));
    EXPECT_FALSE(::IsWindow(hwndPopup));
    CRAZPCustomizeMenuButton::m_pWndToolBar = NULL;
}

// Records the interior fills and borders the visual manager is asked for on
// customize-menu items, with switchable menu modes.
class CCheckBoxRecorder : public CRAZPVisualManager
{
public:
    CCheckBoxRecorder() : CRAZPVisualManager(TRUE) { OnUpdateSystemColors(); }
    struct Call
    {
        char kind;  // 'F' fill, 'B' border
        int state;
        CRect rect;
    };
    void FillButtonInterior(CDC* pDC, CRAZPToolbarButton* pButton, CRect rect, int state) override
    {
        if (pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CRAZPCustomizeMenuButton)))
            m_calls.push_back({'F', state, rect});
        CRAZPVisualManager::FillButtonInterior(pDC, pButton, rect, state);
    }
    void DrawButtonBorder(CDC* pDC, CRAZPToolbarButton* pButton, CRect rect, int state) override
    {
        if (pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CRAZPCustomizeMenuButton)))
            m_calls.push_back({'B', state, rect});
        CRAZPVisualManager::DrawButtonBorder(pDC, pButton, rect, state);
    }
    BOOL QueryMenuHighlightMode() override { return m_bHighlightMode; }
    BOOL QueryCheckedMenuImageMode() override { return m_bCheckedImageMode; }
    std::vector<Call> m_calls;
    BOOL m_bHighlightMode = FALSE;
    BOOL m_bCheckedImageMode = FALSE;
};

// A checked item's box is filled pressed (highlighted when highlighted and
// the manager highlights whole items) and framed pressed, all through the
// visual manager; a manager that draws checked images itself gets neither.
TEST_F(ChevronTest, ACheckedQuickCustomizeItemsBoxIsFilledAndFramedByTheVisualManager)
{
    CRAZPToolBar* pBar = AddBar(0xE907, {ID_MB_TOOL1, ID_MB_TOOL2}, FALSE, TRUE);
    ASSERT_NE(pBar, nullptr);
    CRAZPPopupMenu* pPopup = OpenEmptyPopup();
    ASSERT_NE(pPopup, nullptr);
    CRAZPCustomizeMenuButton::m_pWndToolBar = pBar;
    CRAZPCustomizeMenuButton* pShown = new CRAZPCustomizeMenuButton(ID_MB_TOOL1, NULL, -1, _T("One"), FALSE);
    pShown->SetItemIndex(0, TRUE);
    pBar->GetButton(1)->SetVisible(FALSE);
    CRAZPCustomizeMenuButton* pHidden = new CRAZPCustomizeMenuButton(ID_MB_TOOL2, NULL, -1, _T("Two"), FALSE);
    pHidden->SetItemIndex(1, TRUE);
    pPopup->InsertItem(*pShown);
    pPopup->InsertItem(*pHidden);
    pPopup->RecalcLayout();
    Pump(50);
    CRAZPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();
    CRAZPCustomizeMenuButton* pItemShown = DYNAMIC_DOWNCAST(CRAZPCustomizeMenuButton, pMenuBar->GetButton(0));
    CRAZPCustomizeMenuButton* pItemHidden = DYNAMIC_DOWNCAST(CRAZPCustomizeMenuButton, pMenuBar->GetButton(1));
    ASSERT_NE(pItemShown, nullptr);
    ASSERT_NE(pItemHidden, nullptr);
    ASSERT_TRUE(pItemShown->m_bShow);
    ASSERT_FALSE(pItemHidden->m_bShow);

    CCheckBoxRecorder manager;
    struct ManagerScope
    {
        CRAZPVisualManager* pOld = CRAZPVisualManager::GetInstance();
        ~ManagerScope() { g_pVisualManager = pOld; }
    } managerScope;
    g_pVisualManager = &manager;

    // The box: (left + margin + 1, top + 1) to (that left + image width +
    // margin + 2 - 1, bottom - 3), with a margin of 2.
    const CRect rectItem(0, 0, 200, 24);
    const int cxImage = CRAZPToolBar::GetMenuImageSize().cx;
    const CRect rectBox(3, 1, 3 + cxImage + 2 + 2 - 1, 24 - 3);
    struct Case
    {
        BOOL bHighlight, bHighlightMode, bCheckedImageMode;
        int nFillState;  // -1: neither fill nor border
    } cases[] = {
        {FALSE, FALSE, FALSE, 1}, {TRUE, FALSE, FALSE, 1}, {FALSE, TRUE, FALSE, 1},
        {TRUE, TRUE, FALSE, 2},   {FALSE, FALSE, TRUE, -1}, {TRUE, TRUE, TRUE, -1},
    };
    orvisk_test::MemoryCanvas canvas(rectItem.Width(), rectItem.Height(), RGB(255, 255, 255));
    CDC* pDC = CDC::FromHandle(canvas.Dc());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "highlight " << c.bHighlight << " mode " << c.bHighlightMode
                                        << " checked images " << c.bCheckedImageMode);
        manager.m_bHighlightMode = c.bHighlightMode;
        manager.m_bCheckedImageMode = c.bCheckedImageMode;
        manager.m_calls.clear();
        pItemShown->OnDraw(pDC, rectItem, NULL, TRUE, FALSE, c.bHighlight);
        std::vector<CCheckBoxRecorder::Call> box;
        for (const CCheckBoxRecorder::Call& call : manager.m_calls)
            if (call.rect == rectBox)
                box.push_back(call);
        if (c.nFillState < 0) {
            EXPECT_TRUE(box.empty());
            continue;
        }
        ASSERT_EQ(box.size(), 2u);
        EXPECT_EQ(box[0].kind, 'F');
        EXPECT_EQ(box[0].state, c.nFillState);
        EXPECT_EQ(box[1].kind, 'B');
        EXPECT_EQ(box[1].state, 1);
    }
    // An unchecked item has no box.
    manager.m_bHighlightMode = FALSE;
    manager.m_bCheckedImageMode = FALSE;
    manager.m_calls.clear();
    pItemHidden->OnDraw(pDC, rectItem, NULL, TRUE, FALSE, TRUE);
    EXPECT_TRUE(manager.m_calls.empty());

    pPopup->SendMessage(WM_CLOSE);
    Pump(20);
    CRAZPCustomizeMenuButton::m_pWndToolBar = NULL;
}

// Records the layout steps a toolbar goes through.
class CLayoutStepsBar : public CSelfDeletingBar
{
public:
    void RepositionContents() override
    {
        m_steps.push_back("reposition");
        CSelfDeletingBar::RepositionContents();
    }
    void ResizeToFixedSize(BOOL bNotifyRow = TRUE) override
    {
        m_steps.push_back("fixed size");
        CSelfDeletingBar::ResizeToFixedSize(bNotifyRow);
    }
    void RecalcLayout() override
    {
        m_steps.push_back("recalc");
        CSelfDeletingBar::RecalcLayout();
    }
    std::vector<std::string> m_steps;
};

// Showing, hiding or adding a button from the quick-customize menu re-lays
// the toolbar's contents, then takes its fixed size, then recalculates its
// layout.
TEST_F(ChevronTest, QuickCustomizeItemsTakeTheToolbarsFixedSizeBetweenRelayingAndRecalculating)
{
    CLayoutStepsBar* pBar = new CLayoutStepsBar;
    ASSERT_TRUE(pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE908));
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR));
    pBar->SetEnabledAlignment(CBRS_ALIGN_ANY);
    m_pFrame->DockControlBar(pBar, AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(pBar->RemoveButton(2));  // B
    pBar->RecalcLayout();
    Pump(30);

    CRAZPPopupMenu* pPopup = OpenEmptyPopup();
    ASSERT_NE(pPopup, nullptr);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    CRAZPCustomizeMenuButton::m_pWndToolBar = pBar;
    CRAZPCustomizeMenuButton* pA = new CRAZPCustomizeMenuButton(ID_TEST_CMD_A, NULL, -1, _T("Command A"), FALSE);
    pA->SetItemIndex(0, TRUE);
    pPopup->InsertItem(*pA);
    CRAZPCustomizeMenuButton* pB = new CRAZPCustomizeMenuButton(ID_TEST_CMD_B, NULL, -1, _T("Command B"), FALSE);
    pB->SetItemIndex(2, FALSE);
    pPopup->InsertItem(*pB);
    pPopup->RecalcLayout();
    Pump(50);
    CRAZPPopupMenuBar* pMenuBar = pPopup->GetMenuBar();

    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i == 0 ? "hide A" : "add B");
        pBar->m_steps.clear();
        ClickAt(ButtonCenter(pMenuBar, pMenuBar->GetButton(i)));
        ASSERT_TRUE(::IsWindow(hwndPopup));
        ASSERT_GE(pBar->m_steps.size(), 3u);
        auto first = [&](const char* psz) {
            return std::find(pBar->m_steps.begin(), pBar->m_steps.end(), std::string(psz)) - pBar->m_steps.begin();
        };
        const auto iReposition = first("reposition");
        const auto iRecalc = first("recalc");
        const auto iFixed = first("fixed size");
        EXPECT_LT(iReposition, iFixed);
        EXPECT_LT(iFixed, iRecalc);
        EXPECT_LT(iRecalc, (long)pBar->m_steps.size());
    }
    CRAZPCustomizeMenuButton::m_pWndToolBar = NULL;
    pPopup->SendMessage(WM_CLOSE);
    Pump(20);
}

TEST_F(ChevronTest, AHundredChevronPopupsLeaveNoWindowAndNoGdiHandle)
{
    CRAZPToolBar* pBar = AddBar(0xE905, {ID_MB_TOOL1, 0, ID_MB_TOOL2, ID_MB_TOOL3}, TRUE, FALSE);
    ASSERT_NE(pBar, nullptr);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    pChevron->m_lstInvisibleButtons.RemoveAll();
    pChevron->m_lstInvisibleButtons.AddTail(pBar->GetButton(2));
    pChevron->m_lstInvisibleButtons.AddTail(pBar->GetButton(3));
    Pump(20);
    const int nWindows = orvisk_test::CountThreadWindows();
    const int nGdi = orvisk_test::CountProcessGdiObjects();
    for (int i = 0; i < 100; i++) {
        ASSERT_TRUE(pChevron->OpenPopupMenu(pBar));
        Pump(2);
        pChevron->OnCancelMode();
        Pump(2);
    }
    Pump(50);
    EXPECT_EQ(orvisk_test::CountThreadWindows(), nWindows);
    EXPECT_LE(orvisk_test::CountProcessGdiObjects(), nGdi + 2);
}

TEST_F(ChevronTest, WithNothingHiddenAndNoCustomizeCommandTheChevronCollapses)
{
    CRAZPToolBar* pBar = AddBar(0xE904, {ID_MB_TOOL1}, FALSE, FALSE);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->GetCustomizeButton()->m_bIsPipeStyle);
    pBar->FloatControlBar(CRect(300, 300, 400, 340));
    Pump(50);
    CClientDC dc(pBar);
    const CSize size = pBar->GetCustomizeButton()->OnCalculateSize(&dc, CSize(23, 22), TRUE);
    EXPECT_EQ(size, CSize(0, 0));
}

// A bar with a command button, an edit box of the command ID_MB_TOOL1 (its
// string resource names it "Tool One") and two more buttons, narrowed until
// the edit box moves behind the chevron: the edit box is hidden on the bar,
// and the chevron's popup lists it as an item with its command's name, drawn
// in the popup.
TEST_F(ChevronTest, AnEditBoxHiddenBehindTheChevronIsAnItemOfItsPopup)
{
    CRAZPToolBar* pBar = AddBar(0xE906, {ID_MB_TOOL2, ID_MB_TOOL3, ID_MB_TOOL4}, TRUE, FALSE);
    ASSERT_NE(pBar, nullptr);
    CRAZPToolbarEditBoxButton edit;
    edit.m_nID = ID_MB_TOOL1;
    edit.m_iWidth = 120;
    edit.SetContents(_T("find text"));
    pBar->InsertButtonCopy(edit, 1);
    m_pFrame->RecalcLayout();
    Pump(30);
    CRAZPToolbarEditBoxButton* pEdit = DYNAMIC_DOWNCAST(CRAZPToolbarEditBoxButton, pBar->GetButton(1));
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(pEdit->GetHwnd(), (HWND)NULL);
    EXPECT_TRUE(::IsWindowVisible(pEdit->GetHwnd()));

    NarrowFrame(50);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    ASSERT_TRUE(pEdit->IsHidden());
    EXPECT_FALSE(::IsWindowVisible(pEdit->GetHwnd()));

    ClickAt(ButtonCenter(pBar, pChevron));
    ASSERT_TRUE(PumpUntil([&] { return pChevron->GetPopupMenu() != NULL; }, 5000));
    CRAZPPopupMenu* pPopup = pChevron->GetPopupMenu();
    CRAZPPopupMenuBar* pPopupBar = pPopup->GetMenuBar();
    CRAZPToolbarButton* pItem = PopupItem(pPopupBar, ID_MB_TOOL1);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->m_strText, CString(_T("Tool One")));
    EXPECT_EQ(pPopupBar->GetButton(0), pItem);
    EXPECT_FALSE(pItem->m_rect.IsRectEmpty());

    // Its text is drawn: dark pixels in the item's row, right of the image
    // column.
    pPopup->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    Pump(50);
    CRect rectItem = pItem->m_rect;
    pPopupBar->ClientToScreen(rectItem);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    rectItem.OffsetRect(-rectPopup.left, -rectPopup.top);
    const orvisk_test::Image image = orvisk_test::CaptureWindow(pPopup->GetSafeHwnd());
    int nDark = 0;
    for (int y = rectItem.top; y < rectItem.bottom && y < image.height; y++)
        for (int x = rectItem.left + rectItem.Height(); x < rectItem.right && x < image.width; x++) {
            const COLORREF clr = image.ColorAt(x, y);
            nDark += GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 200;
        }
    EXPECT_GE(nDark, 20);
    orvisk_test::SaveWindowPng(pPopup->GetSafeHwnd(), "menu-bar-chevron-edit-box");

    // Chosen, it runs the edit box's command.
    ASSERT_TRUE(ChooseWithMouse(pPopupBar, ID_MB_TOOL1));
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_MB_TOOL1), 1);
}

// The chevron's tip does not show beside its open popup: neither a tip
// shown before the click nor one the tooltip had pending when the click
// came. Once the popup is closed the bar's tips show again.
TEST_F(ChevronTest, NoTipShowsBesideTheChevronsOpenPopup)
{
    CRAZPToolBar* pBar = AddBar(0xE907, {ID_MB_TOOL1, ID_MB_TOOL2, ID_MB_TOOL3, ID_MB_TOOL4, ID_MB_TOOL5}, TRUE,
                                FALSE);
    ASSERT_NE(pBar, nullptr);
    NarrowFrame(50);
    CCustomizeButton* pChevron = pBar->GetCustomizeButton();
    ASSERT_FALSE(pChevron->m_lstInvisibleButtons.IsEmpty());
    const CPoint ptChevron = ButtonCenter(pBar, pChevron);
    CRect rectView;
    m_pFrame->m_pView->GetWindowRect(rectView);

    for (bool bTipFirst : {true, false}) {
        SCOPED_TRACE(bTipFirst ? "tip shown before the click" : "tip pending at the click");
        orvisk_test::MoveCursorTo(rectView.CenterPoint());
        ASSERT_TRUE(PumpUntil([] { return orvisk_test::VisibleToolTipOfThread() == NULL; }, 5000));
        orvisk_test::MoveCursorTo(ptChevron);
        Pump(30);
        orvisk_test::MoveCursorTo(ptChevron + CPoint(1, 0));
        if (bTipFirst)
            ASSERT_TRUE(PumpUntil([] { return orvisk_test::VisibleToolTipOfThread() != NULL; }, 5000));
        else
            Pump(30);
        ASSERT_NE(pBar->m_pToolTip, (CToolTipCtrl*)NULL);
        const DWORD dwInitial = (DWORD)pBar->m_pToolTip->SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL);
        orvisk_test::ClickHere();
        ASSERT_TRUE(PumpUntil([&] { return pChevron->GetPopupMenu() != NULL; }, 5000));
        // Longer than the tip's delay, with the cursor moving on the chevron.
        for (DWORD dwWaited = 0; dwWaited < 3 * dwInitial + 300; dwWaited += 100) {
            orvisk_test::MoveCursorTo(ptChevron + CPoint((dwWaited / 100) % 2, 0));
            Pump(100);
            ASSERT_NE(pChevron->GetPopupMenu(), nullptr) << dwWaited;
            EXPECT_EQ(orvisk_test::VisibleToolTipOfThread(), (HWND)NULL) << dwWaited;
        }
        ClickAt(rectView.CenterPoint());
        ASSERT_TRUE(PumpUntil([&] { return pChevron->GetPopupMenu() == NULL; }, 5000));
    }
    // The popup closed, a button's tip shows again.
    const CPoint ptButton = ButtonCenter(pBar, pBar->GetButton(0));
    orvisk_test::MoveCursorTo(ptButton);
    Pump(30);
    orvisk_test::MoveCursorTo(ptButton + CPoint(1, 0));
    EXPECT_TRUE(PumpUntil([] { return orvisk_test::VisibleToolTipOfThread() != NULL; }, 5000));
}

// --- Drop-down toolbar ----------------------------------------------------

class DropDownTest : public ChevronTest
{
protected:
    void SetUp() override
    {
        ChevronTest::SetUp();
        m_pCarried = new CSelfDeletingDropDownBar;
        ASSERT_TRUE(m_pCarried->Create(m_pFrame, WS_CHILD | CBRS_ALIGN_TOP, 0xE910));
        ASSERT_TRUE(m_pCarried->LoadToolBar(IDR_TEST_TOOLBAR));
        // A button whose pages fault once it is deleted.
        m_pHost = AddBar(0xE911, {ID_MB_TOOL1}, FALSE, FALSE,
                         new orvisk_test::GuardedOnDelete<CRAZPDropDownToolbarButton>(_T("Tools"), m_pCarried),
                         m_dwAlign);
        ASSERT_NE(m_pHost, nullptr);
        Pump(50);
        m_pDrop = DYNAMIC_DOWNCAST(CRAZPDropDownToolbarButton, m_pHost->GetButton(1));
        ASSERT_NE(m_pDrop, nullptr);
        ASSERT_FALSE(m_pDrop->m_rect.IsRectEmpty());
    }
    // Opens the drop-down frame of the button; the frame, or NULL.
    CRAZPDropDownFrame* OpenFrame()
    {
        if (!m_pDrop->DropDownToolbar(m_pHost))
            return NULL;
        Pump(50);
        return m_pDrop->GetDropDownFrame();
    }
    CRect ButtonOnScreen() const
    {
        CRect rect = m_pDrop->m_rect;
        m_pHost->ClientToScreen(rect);
        return rect;
    }
    void Press()
    {
        orvisk_test::MoveCursorTo(ButtonCenter(m_pHost, m_pDrop));
        Pump(30);
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    }
    DWORD m_dwAlign = CBRS_ALIGN_TOP;
    CRAZPDropDownToolBar* m_pCarried = NULL;
    CRAZPToolBar* m_pHost = NULL;
    CRAZPDropDownToolbarButton* m_pDrop = NULL;
};

TEST_F(DropDownTest, AShortClickRunsTheDefaultCommandOnceAndOpensNothing)
{
    EXPECT_EQ(m_pDrop->m_nID, (UINT)ID_TEST_CMD_A);  // the first button of the carried bar
    Press();
    Pump(60);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(700);
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_TEST_CMD_A), 1);
    EXPECT_EQ(m_pDrop->GetDropDownFrame(), nullptr);
    EXPECT_EQ(CRAZPDropDownToolbarButton::GetPendingButton(), nullptr);
}

TEST_F(DropDownTest, HoldingOpensTheFrameBelowAndAChosenCommandBecomesTheDefault)
{
    Press();
    ASSERT_TRUE(PumpUntil([&] { return m_pDrop->GetDropDownFrame() != NULL; }, 3000));
    CRAZPDropDownFrame* pFrame = m_pDrop->GetDropDownFrame();
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    CRect rectButton = m_pDrop->m_rect;
    m_pHost->ClientToScreen(rectButton);
    EXPECT_EQ(rectFrame.top, rectButton.bottom);
    EXPECT_EQ(rectFrame.left, rectButton.left - 1);

    CRAZPDropDownToolBar& bar = pFrame->GetBar();
    const int iC = bar.CommandToIndex(ID_TEST_CMD_C);
    ASSERT_GE(iC, 0);
    orvisk_test::MoveCursorTo(ButtonCenter(&bar, bar.GetButton(iC)));
    Pump(80);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(150);
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_TEST_CMD_C), 1);
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_TEST_CMD_A), 0);
    EXPECT_EQ(m_pDrop->m_nID, (UINT)ID_TEST_CMD_C);
    EXPECT_EQ(m_pDrop->GetSelectedImage(), 2);  // third image of the strip
    EXPECT_EQ(m_pDrop->GetDropDownFrame(), nullptr);
    // The carried bar's buttons still name it as their bar.
    for (int i = 0; i < m_pCarried->GetCount(); i++)
        EXPECT_EQ(m_pCarried->GetButton(i)->GetParentWnd(), (CWnd*)m_pCarried);
}

// Asked for help on it (context help), the button answers as a menu button
// does: no help id of its own, and its bar drops down after the hold, where
// its commands can be asked for theirs; no command runs.
TEST_F(DropDownTest, AskedForHelpItAnswersNoHelpIdAndDropsItsBarDown)
{
    const CPoint pt = m_pDrop->m_rect.CenterPoint();
    EXPECT_EQ(m_pHost->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y)), (LRESULT)-1);
    ASSERT_TRUE(PumpUntil([&] { return m_pDrop->GetDropDownFrame() != NULL; }, 3000));
    m_pDrop->GetDropDownFrame()->DestroyWindow();
    Pump(50);
    EXPECT_EQ(m_pDrop->GetDropDownFrame(), nullptr);
    EXPECT_EQ(m_pFrame->m_rec.Count(ID_TEST_CMD_A), 0);
}

class VerticalDropDownTest : public DropDownTest
{
protected:
    void SetUp() override
    {
        m_dwAlign = CBRS_ALIGN_LEFT;
        DropDownTest::SetUp();
    }
};

TEST_F(VerticalDropDownTest, OnAVerticalBarTheFrameOpensToTheRight)
{
    CRAZPDropDownFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    const CRect rectButton = ButtonOnScreen();
    EXPECT_EQ(rectFrame.left, rectButton.right + 1);
    EXPECT_EQ(rectFrame.top, rectButton.top);
    // Beside a vertical bar the carried buttons make a row.
    CRect rectBar;
    pFrame->GetBar().GetWindowRect(rectBar);
    EXPECT_GT(rectBar.Width(), rectBar.Height());
    pFrame->DestroyWindow();
    ::ReleaseCapture();
    Pump(30);
}

// The frame paints its two borders and its background in the bars' colours.
TEST_F(DropDownTest, TheFramePaintsWithTheBarColours)
{
    const COLORREF clrSaved[] = {g_razpGlobalData.clrBarLight, g_razpGlobalData.clrBarDkShadow,
                                 g_razpGlobalData.clrBarHighlight, g_razpGlobalData.clrBarShadow,
                                 g_razpGlobalData.clrBarFace};
    g_razpGlobalData.clrBarLight = RGB(250, 0, 0);
    g_razpGlobalData.clrBarDkShadow = RGB(0, 0, 250);
    g_razpGlobalData.clrBarHighlight = RGB(0, 250, 0);
    g_razpGlobalData.clrBarShadow = RGB(250, 0, 250);
    g_razpGlobalData.clrBarFace = RGB(0, 250, 250);
    CRAZPDropDownFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump(30);
    const orvisk_test::Image image = orvisk_test::CaptureWindow(pFrame->GetSafeHwnd());
    const int r = image.width - 1, b = image.height - 1;
    EXPECT_EQ(image.ColorAt(0, b / 2), RGB(250, 0, 0)) << "light outside, top left";
    EXPECT_EQ(image.ColorAt(r, b / 2), RGB(0, 0, 250)) << "dark shadow outside, bottom right";
    EXPECT_EQ(image.ColorAt(1, b / 2), RGB(0, 250, 0)) << "highlight inside, top left";
    EXPECT_EQ(image.ColorAt(r - 1, b / 2), RGB(250, 0, 250)) << "shadow inside, bottom right";
    // The background, erased into a memory canvas.
    orvisk_test::MemoryCanvas canvas(8, 8, RGB(0, 0, 0));
    pFrame->SendMessage(WM_ERASEBKGND, (WPARAM)canvas.Dc());
    EXPECT_EQ(canvas.Pixel(4, 4), RGB(0, 250, 250));
    pFrame->DestroyWindow();
    ::ReleaseCapture();
    Pump(30);
    g_razpGlobalData.clrBarLight = clrSaved[0];
    g_razpGlobalData.clrBarDkShadow = clrSaved[1];
    g_razpGlobalData.clrBarHighlight = clrSaved[2];
    g_razpGlobalData.clrBarShadow = clrSaved[3];
    g_razpGlobalData.clrBarFace = clrSaved[4];
}

TEST_F(DropDownTest, NearTheWorkAreaEdgesTheFrameStaysInsideAndOpensAbove)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfo(::MonitorFromWindow(m_pFrame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi);
    const CRect rectWork = mi.rcWork;
    // The host bar's button ends up near the right and bottom edges.
    CRect rectButton = m_pDrop->m_rect;
    m_pHost->ClientToScreen(rectButton);
    CRect rectFrameWnd;
    m_pFrame->GetWindowRect(rectFrameWnd);
    m_pFrame->SetWindowPos(NULL, rectWork.right - (rectButton.right - rectFrameWnd.left) - 5,
                           rectWork.bottom - (rectButton.bottom - rectFrameWnd.top) - 5, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(50);
    rectButton = m_pDrop->m_rect;
    m_pHost->ClientToScreen(rectButton);
    CRAZPDropDownFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CRect rectDrop;
    pFrame->GetWindowRect(rectDrop);
    EXPECT_LE(rectDrop.right, rectWork.right);
    EXPECT_GE(rectDrop.left, rectWork.left);
    EXPECT_LE(rectDrop.bottom, rectButton.top);  // above the button
    EXPECT_GE(rectDrop.top, rectWork.top);
    pFrame->DestroyWindow();
    ::ReleaseCapture();
    Pump(30);
}

// A work area that does not start at 0 (a task bar at the left and top):
// the frame keeps to its right edge and top.
TEST_F(DropDownTest, AShiftedWorkAreaKeepsTheFrameAgainstItsRightEdge)
{
    RECT rectOld = {};
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectOld, 0));
    RECT rectShifted = rectOld;
    rectShifted.left += 120;
    rectShifted.top += 40;
    const orvisk_test::AtScopeEnd restore([=]() mutable { ::SystemParametersInfo(SPI_SETWORKAREA, 0, &rectOld, 0); });
    ::SystemParametersInfo(SPI_SETWORKAREA, 0, &rectShifted, 0);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfo(::MonitorFromWindow(m_pFrame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi);
    const CRect rectWork = mi.rcWork;
    if (rectWork.left != rectShifted.left) {
        ::SystemParametersInfo(SPI_SETWORKAREA, 0, &rectOld, 0);
        GTEST_SKIP() << "the work area cannot be moved here";
    }

    // The button near the right edge, well inside vertically.
    CRect rectButton = m_pDrop->m_rect;
    m_pHost->ClientToScreen(rectButton);
    CRect rectFrameWnd;
    m_pFrame->GetWindowRect(rectFrameWnd);
    m_pFrame->SetWindowPos(NULL, rectWork.right - (rectButton.right - rectFrameWnd.left) - 5,
                           rectWork.top + 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(50);
    rectButton = m_pDrop->m_rect;
    m_pHost->ClientToScreen(rectButton);
    CRAZPDropDownFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CRect rectDrop;
    pFrame->GetWindowRect(rectDrop);
    EXPECT_EQ(rectDrop.right, rectWork.right - 1);
    EXPECT_EQ(rectDrop.top, rectButton.bottom);
    pFrame->DestroyWindow();
    ::ReleaseCapture();
    Pump(30);

    // Near the top-left corner of the work area the frame stays inside it.
    m_pFrame->SetWindowPos(NULL, rectWork.left - 200, rectWork.top - 200, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(50);
    pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->GetWindowRect(rectDrop);
    EXPECT_GE(rectDrop.left, rectWork.left);
    EXPECT_GE(rectDrop.top, rectWork.top);
    pFrame->DestroyWindow();
    ::ReleaseCapture();
    Pump(30);
    ::SystemParametersInfo(SPI_SETWORKAREA, 0, &rectOld, 0);
}

// The same rules for work areas that do not start at 0 (a task bar at the
// left or top, a second monitor), which the test display cannot have: the
// open frame's placement asked for shifted work areas around its anchor.
TEST_F(DropDownTest, AFrameKeepsInsideWorkAreasThatDoNotStartAtZero)
{
    CRAZPDropDownFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CRect rectDrop;
    pFrame->GetWindowRect(rectDrop);
    const CSize size = rectDrop.Size();
    const CRect rectButton = ButtonOnScreen();
    const CPoint ptAnchor = rectDrop.TopLeft();  // nothing overflowed on the test screen
    ASSERT_EQ(ptAnchor.y, rectButton.bottom);

    struct Case
    {
        const char* name;
        CRect rectWork;
    } cases[] = {
        {"right edge just beyond the anchor", CRect(ptAnchor.x - 400, ptAnchor.y - 300, ptAnchor.x + 20, ptAnchor.y + 600)},
        {"bottom edge just below the anchor", CRect(ptAnchor.x - 300, ptAnchor.y - 400, ptAnchor.x + 600, ptAnchor.y + 10)},
        {"starting right of the anchor", CRect(ptAnchor.x + 30, ptAnchor.y - 100, ptAnchor.x + 900, ptAnchor.y + 600)},
        {"starting below the anchor", CRect(ptAnchor.x - 100, ptAnchor.y + 30, ptAnchor.x + 900, ptAnchor.y + 900)},
        {"small and far from 0", CRect(ptAnchor.x + 5, ptAnchor.y - 20, ptAnchor.x + size.cx + 40, ptAnchor.y + 15)},
    };
    for (const Case& c : cases) {
        const CPoint pt = pFrame->CalcPosition(c.rectWork, size);
        EXPECT_GE(pt.x, c.rectWork.left) << c.name;
        EXPECT_LT(pt.x + size.cx, c.rectWork.right) << c.name;
        EXPECT_GE(pt.y, c.rectWork.top) << c.name;
    }
    // Against the right edge; above the button when the bottom edge is near.
    EXPECT_EQ(pFrame->CalcPosition(cases[0].rectWork, size).x + size.cx, cases[0].rectWork.right - 1);
    EXPECT_LE(pFrame->CalcPosition(cases[1].rectWork, size).y + size.cy, rectButton.top);
    pFrame->DestroyWindow();
    ::ReleaseCapture();
    Pump(30);
}

TEST_F(DropDownTest, DestroyingTheCarriedToolbarClosesTheOpenFrameFirst)
{
    CRAZPDropDownFrame* pFrame = OpenFrame();
    ASSERT_NE(pFrame, nullptr);
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    ASSERT_GT(pFrame->GetBar().GetCount(), 0);
    const int nCarried = m_pCarried->GetCount();
    ASSERT_GT(nCarried, 0);

    m_pCarried->DestroyWindow();  // deletes itself with its buttons
    m_pCarried = NULL;
    Pump(50);
    EXPECT_FALSE(::IsWindow(hwndFrame));
    EXPECT_EQ(m_pDrop->GetDropDownFrame(), nullptr);
    ::ReleaseCapture();
    // The button forgets the bar: it opens nothing and draws without it.
    EXPECT_EQ(m_pDrop->GetToolBar(), nullptr);
    EXPECT_FALSE(m_pDrop->DropDownToolbar(m_pHost));
    m_pHost->Invalidate();
    m_pHost->UpdateWindow();
    Pump(30);
}

// A copy of the button off the bars (a customize list's, a reset state's)
// is not reached by the walk that makes the buttons on bars forget a carried
// bar that goes: it forgets it all the same, and opens, draws and exports
// without it.
TEST_F(DropDownTest, ACopyOffTheBarsForgetsTheCarriedToolbarThatGoes)
{
    std::unique_ptr<CRAZPToolbarButton> pCopy(CRAZPToolbarButton::CreateCopy(*m_pDrop));
    CRAZPDropDownToolbarButton* pDropCopy = DYNAMIC_DOWNCAST(CRAZPDropDownToolbarButton, pCopy.get());
    ASSERT_NE(pDropCopy, nullptr);
    ASSERT_EQ(pDropCopy->GetToolBar(), (CRAZPToolBar*)m_pCarried);

    m_pCarried->DestroyWindow();  // deletes itself with its buttons
    m_pCarried = NULL;
    Pump(30);
    EXPECT_EQ(pDropCopy->GetToolBar(), nullptr);
    EXPECT_FALSE(pDropCopy->DropDownToolbar(m_pHost));
    CRAZPToolbarMenuButton menuButton;
    EXPECT_FALSE(pDropCopy->ExportToMenuButton(menuButton));
    orvisk_test::MemoryCanvas canvas(60, 30, RGB(255, 255, 255));
    pDropCopy->OnDraw(CDC::FromHandle(canvas.Dc()), CRect(0, 0, 60, 30), NULL);
}

TEST_F(DropDownTest, ReleasingOutsideTheFrameClosesItWithoutACommand)
{
    Press();
    ASSERT_TRUE(PumpUntil([&] { return m_pDrop->GetDropDownFrame() != NULL; }, 3000));
    orvisk_test::MoveCursorTo(CPoint(600, 500));
    Pump(50);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(150);
    EXPECT_EQ(m_pDrop->GetDropDownFrame(), nullptr);
    EXPECT_TRUE(m_pFrame->m_rec.commands.empty());
}

TEST_F(DropDownTest, RemovingTheButtonWhileItsTimerRunsLeavesNothingPending)
{
    Press();
    Pump(50);
    ASSERT_EQ(CRAZPDropDownToolbarButton::GetPendingButton(), m_pDrop);
    ASSERT_TRUE(m_pHost->RemoveButton(1));
    EXPECT_EQ(CRAZPDropDownToolbarButton::GetPendingButton(), nullptr);
    Pump(800);  // the timer would have fired here
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(50);
    EXPECT_EQ(::GetTopWindow(NULL) != NULL, true);
}

// A handler that takes the drop-down button off its bar where the closing
// frame's bar ends (the frame, still a window, let the button go already).
struct RemovingAsTheFrameEnds
{
    static CRAZPToolBar* s_pHost;  // NULL once removed
    static CRAZPDropDownToolbarButton* s_pButton;
    static const CWnd* s_pFrameBar;
    static HWND s_hwndFrame;
    static int s_nRemoved;
    static void Probe(const char*, int, const CRAZPSenderGuard& guard)
    {
        if (s_pHost == NULL || guard.GetSenderWnd() != s_pFrameBar || !::IsWindow(s_hwndFrame) ||
            s_pButton->GetDropDownFrame() != NULL)
            return;
        CRAZPToolBar* pHost = s_pHost;
        s_pHost = NULL;
        s_nRemoved++;
        pHost->RemoveButton(pHost->ButtonToIndex(s_pButton));  // deletes the button
    }
};
CRAZPToolBar* RemovingAsTheFrameEnds::s_pHost = NULL;
CRAZPDropDownToolbarButton* RemovingAsTheFrameEnds::s_pButton = NULL;
const CWnd* RemovingAsTheFrameEnds::s_pFrameBar = NULL;
HWND RemovingAsTheFrameEnds::s_hwndFrame = NULL;
int RemovingAsTheFrameEnds::s_nRemoved = 0;

// A choice closes the frame; a handler reached as the frame's bar ends takes
// the drop-down button away: the frame's own end touches the button no more
// (a deleted button's pages fault when read).
TEST_F(DropDownTest, AButtonTakenAwayAsItsClosingFramesBarEndsIsNotTouchedAgain)
{
    const int nButtons = m_pHost->GetCount();

    Press();
    ASSERT_TRUE(PumpUntil([&] { return m_pDrop->GetDropDownFrame() != NULL; }, 3000));
    CRAZPDropDownFrame* pFrame = m_pDrop->GetDropDownFrame();
    CRAZPDropDownToolBar& bar = pFrame->GetBar();
    const int iC = bar.CommandToIndex(ID_TEST_CMD_C);
    ASSERT_GE(iC, 0);
    orvisk_test::MoveCursorTo(ButtonCenter(&bar, bar.GetButton(iC)));
    Pump(80);

    const HWND hwndFrame = pFrame->GetSafeHwnd();
    RemovingAsTheFrameEnds::s_pHost = m_pHost;
    RemovingAsTheFrameEnds::s_pButton = m_pDrop;
    RemovingAsTheFrameEnds::s_pFrameBar = &bar;
    RemovingAsTheFrameEnds::s_hwndFrame = hwndFrame;
    RemovingAsTheFrameEnds::s_nRemoved = 0;
    m_pDrop = NULL;
    // A fault inside the frame's destruction (a message the system sends)
    // may end its handler quietly: it is counted.
    orvisk_test::FaultCounter faults;
    const RAZP_NOTICE_PROBE pfnOld = RAZPSetNoticeProbe(RemovingAsTheFrameEnds::Probe);
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hwndFrame); }, 3000));
    Pump(50);
    RAZPSetNoticeProbe(pfnOld);
    RemovingAsTheFrameEnds::s_pHost = NULL;
    EXPECT_EQ(faults.Faults(), 0);
    EXPECT_EQ(RemovingAsTheFrameEnds::s_nRemoved, 1);
    EXPECT_EQ(m_pHost->GetCount(), nButtons - 1);
    EXPECT_EQ(CRAZPDropDownToolbarButton::GetPendingButton(), nullptr);
}

TEST_F(DropDownTest, APressOnASecondDropDownButtonStopsTheFirstOnesHold)
{
    CRAZPToolBar* pOtherHost = AddBar(0xE912, {ID_MB_TOOL1}, FALSE, FALSE,
                                      new CRAZPDropDownToolbarButton(_T("More"), m_pCarried), m_dwAlign);
    ASSERT_NE(pOtherHost, nullptr);
    Pump(50);
    CRAZPDropDownToolbarButton* pOther = DYNAMIC_DOWNCAST(CRAZPDropDownToolbarButton, pOtherHost->GetButton(1));
    ASSERT_NE(pOther, nullptr);

    EXPECT_FALSE(m_pDrop->OnClick(m_pHost, TRUE));
    EXPECT_EQ(CRAZPDropDownToolbarButton::GetPendingButton(), m_pDrop);
    EXPECT_NE(m_pDrop->GetPendingTimer(), (UINT_PTR)0);
    EXPECT_FALSE(pOther->OnClick(pOtherHost, TRUE));
    EXPECT_EQ(CRAZPDropDownToolbarButton::GetPendingButton(), pOther);
    EXPECT_EQ(m_pDrop->GetPendingTimer(), (UINT_PTR)0);
    // A quick release runs the command: nothing opens, nothing stays pending.
    EXPECT_FALSE(pOther->OnClickUp());
    EXPECT_EQ(CRAZPDropDownToolbarButton::GetPendingButton(), nullptr);
    Pump(800);  // either timer would have fired here
    EXPECT_EQ(m_pDrop->GetDropDownFrame(), nullptr);
    EXPECT_EQ(pOther->GetDropDownFrame(), nullptr);
}

// Pumps (with pre-translation) until the message clock has gone dwMs past
// the first message taken here, then takes what is left: a timer of that
// delay set before the call has come by then, however late the thread runs.
void PumpPastMessageTime(DWORD dwMs)
{
    const UINT kClock = WM_APP + 0x3A1;
    auto clockNow = [&] {
        ::PostThreadMessage(::GetCurrentThreadId(), kClock, 0, 0);
        for (;;) {
            MSG msg;
            if (!::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
                ::MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
                continue;
            }
            if (msg.hwnd == NULL && msg.message == kClock)
                return msg.time;
            if (!CWnd::WalkPreTranslateTree(NULL, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
    };
    const DWORD dwStart = clockNow();
    const DWORD dwWallStart = ::GetTickCount();
    for (;;) {
        const DWORD dwNow = clockNow();
        orvisk_test::DispatchPendingPreTranslated();  // a due timer comes with the queue empty
        if (dwNow - dwStart >= dwMs || ::GetTickCount() - dwWallStart > dwMs + 20000)
            break;
        ::Sleep(10);
    }
}

// A press that slides off a drop-down button before the release, and a click
// on one whose default command is disabled, run no command: once the hold
// time has passed no frame has dropped down, and the next click reaches the
// button it is made on.
TEST_F(DropDownTest, AReleaseThatRunsNoCommandEndsTheHold)
{
    struct Case
    {
        const char* pszName;
        bool bDisabled;
        orvisk_test::Pace pace;
    } cases[] = {{"slid off before the release", false, orvisk_test::Pace::AtOnce},
                 {"slid off before the release", false, orvisk_test::Pace::Paced},
                 {"a click on a disabled default command", true, orvisk_test::Pace::AtOnce},
                 {"a click on a disabled default command", true, orvisk_test::Pace::Paced}};
    // Room for a paced gesture within the hold time.
    struct HoldDelay
    {
        const UINT uiSaved = CRAZPDropDownToolbarButton::m_uiShowBarDelay;
        HoldDelay() { CRAZPDropDownToolbarButton::m_uiShowBarDelay = 2000; }
        ~HoldDelay() { CRAZPDropDownToolbarButton::m_uiShowBarDelay = uiSaved; }
    } holdDelay;
    auto wait = [](DWORD dwMs) {
        orvisk_test::PumpUntilInputTaken(dwMs, [] { orvisk_test::DispatchPendingPreTranslated(); });
    };
    const POINT ptDrop = ButtonCenter(m_pHost, m_pDrop);
    const POINT ptTool = ButtonCenter(m_pHost, m_pHost->GetButton(0));
    CRect rectView;
    m_pFrame->m_pView->GetWindowRect(rectView);
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths) {
        orvisk_test::ScopedInputPath inputPath(path);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.pszName << ", " << orvisk_test::PaceName(c.pace) << ", "
                                            << orvisk_test::InputPathName(path));
            m_pFrame->m_nDisabledCmd = c.bDisabled ? ID_TEST_CMD_A : 0;
            m_pFrame->m_rec.commands.clear();
            if (!c.bDisabled) {
                orvisk_test::DragWithPace(ptDrop, rectView.CenterPoint(), c.pace, wait);
            } else {
                orvisk_test::MoveCursorTo(ptDrop);
                wait(30);
                if (c.pace == orvisk_test::Pace::AtOnce) {
                    orvisk_test::ClickHere();
                } else {
                    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
                    wait(60);
                    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
                }
            }
            wait(30);
            PumpPastMessageTime(CRAZPDropDownToolbarButton::m_uiShowBarDelay + 300);
            EXPECT_EQ(m_pDrop->GetDropDownFrame(), nullptr);

            orvisk_test::MoveCursorTo(ptTool);
            wait(30);
            orvisk_test::ClickHere();
            wait(60);
            EXPECT_EQ(m_pFrame->m_rec.commands, std::vector<UINT>({ID_MB_TOOL1}));
            if (m_pDrop->GetDropDownFrame() != NULL)
                m_pDrop->GetDropDownFrame()->DestroyWindow();
            ::ReleaseCapture();
            Pump(50);
        }
    }
    m_pFrame->m_nDisabledCmd = 0;
}

TEST_F(DropDownTest, ExportedToAMenuItListsTheCarriedCommandsInOrder)
{
    CRAZPToolbarMenuButton menuButton;
    ASSERT_TRUE(m_pDrop->ExportToMenuButton(menuButton));
    EXPECT_EQ(menuButton.m_strText, CString(_T("Tools")));
    std::vector<UINT> ids;
    for (POSITION pos = menuButton.GetCommands().GetHeadPosition(); pos != NULL;)
        ids.push_back(((CRAZPToolbarButton*)menuButton.GetCommands().GetNext(pos))->m_nID);
    EXPECT_EQ(ids, (std::vector<UINT>{ID_TEST_CMD_A, 0, ID_TEST_CMD_B, ID_TEST_CMD_C, ID_TEST_CMD_D}));
}

TEST_F(DropDownTest, AButtonWhoseCarriedBarIsNotFoundOpensNothing)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_pDrop->Serialize(ar);
    }
    // The carried bar's resource id no longer matches.
    m_pCarried->m_nResourceID = 4711;
    file.SeekToBegin();
    CRAZPDropDownToolbarButton loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(loaded.GetToolBar(), nullptr);
    EXPECT_EQ(loaded.m_nID, (UINT)ID_TEST_CMD_A);
    EXPECT_FALSE(loaded.DropDownToolbar(m_pHost));
    m_pCarried->m_nResourceID = IDR_TEST_TOOLBAR;

    // A truncated record fails as an exception, not a crash.
    CMemFile shortFile;
    BYTE bytes[3] = {1, 2, 3};
    shortFile.Write(bytes, sizeof(bytes));
    shortFile.SeekToBegin();
    CRAZPDropDownToolbarButton broken;
    CArchive ar(&shortFile, CArchive::load);
    bool bThrown = false;
    try {
        broken.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
    ar.Abort();
}

TEST_F(DropDownTest, AHundredFramesLeaveNoWindowAndNoGdiHandle)
{
    Pump(20);
    const int nWindows = orvisk_test::CountThreadWindows();
    const int nGdi = orvisk_test::CountProcessGdiObjects();
    for (int i = 0; i < 100; i++) {
        ASSERT_TRUE(m_pDrop->DropDownToolbar(m_pHost));
        Pump(5);
        m_pDrop->GetDropDownFrame()->DestroyWindow();
        Pump(5);
    }
    ::ReleaseCapture();
    Pump(50);
    EXPECT_EQ(orvisk_test::CountThreadWindows(), nWindows);
    EXPECT_LE(orvisk_test::CountProcessGdiObjects(), nGdi + 2);
    for (int i = 0; i < m_pCarried->GetCount(); i++)
        EXPECT_EQ(m_pCarried->GetButton(i)->GetParentWnd(), (CWnd*)m_pCarried);
}

}  // namespace
