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
#include "../support/x_input.h"

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;
using orvisk_test::PumpMessages;

// A button whose objects, its copies too (made by its run-time class), have
// pages of their own that a delete makes inaccessible; its mouse move hook
// runs a handler that may delete it.
class CGuardedButton : public orvisk_test::GuardedOnDelete<CRAZPRibbonButton>
{
    DECLARE_DYNCREATE(CGuardedButton)

public:
    CGuardedButton() {}
    CGuardedButton(UINT nID, LPCTSTR lpszText, int nSmall, int nLarge = -1)
        : GuardedOnDelete(nID, lpszText, nSmall, nLarge)
    {
    }
    std::function<void()> onMouseMove;

    void OnMouseMove(CPoint point) override
    {
        CRAZPRibbonButton::OnMouseMove(point);
        // The handler may delete this button (and the function with it).
        std::function<void()> fnHandler = onMouseMove;
        if (fnHandler)
            fnHandler();
    }
};
IMPLEMENT_DYNCREATE(CGuardedButton, CRAZPRibbonButton)

// Counts the timer messages of one window and id taken from the queue.
class TimerCounter
{
public:
    TimerCounter(HWND hwnd, UINT_PTR nID) : m_hwnd(hwnd), m_nID(nID)
    {
        Current() = this;
        m_hHook = ::SetWindowsHookEx(WH_GETMESSAGE, OnQueued, NULL, ::GetCurrentThreadId());
    }
    ~TimerCounter()
    {
        if (m_hHook != NULL)
            ::UnhookWindowsHookEx(m_hHook);
        Current() = NULL;
    }
    TimerCounter(const TimerCounter&) = delete;
    TimerCounter& operator=(const TimerCounter&) = delete;
    int Count() const { return m_nCount; }

private:
    static TimerCounter*& Current()
    {
        static TimerCounter* s_pCurrent = NULL;
        return s_pCurrent;
    }
    static LRESULT CALLBACK OnQueued(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const MSG* pMsg = (const MSG*)lParam;
        TimerCounter* pThis = Current();
        if (nCode >= 0 && wParam == PM_REMOVE && pThis != NULL && pMsg->message == WM_TIMER &&
            pMsg->hwnd == pThis->m_hwnd && pMsg->wParam == pThis->m_nID)
            pThis->m_nCount++;
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    HWND m_hwnd;
    UINT_PTR m_nID;
    HHOOK m_hHook = NULL;
    int m_nCount = 0;
};

class RibbonSenders : public RibbonHostTest
{
protected:
    void SetUp() override
    {
        m_nMenuShowDelay = g_nMenuShowDelay;
        RibbonHostTest::SetUp();
    }
    void TearDown() override
    {
        g_nMenuShowDelay = m_nMenuShowDelay;
        frame->onCommand = nullptr;
        frame->onDocumentColors = nullptr;
        RibbonHostTest::TearDown();
    }
    int m_nMenuShowDelay = 0;
    void SetFrameWidth(int cx)
    {
        CRect rect;
        frame->GetWindowRect(rect);
        frame->SetWindowPos(NULL, 0, 0, cx, rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        bar->ForceRecalcLayout();
        PumpMessages(30);
    }
    // The Font panel made anew with the given first element and a plain
    // button after it.
    void RebuildFontWith(CRAZPBaseRibbonElement* pFirst)
    {
        p.pFont->RemoveAll();
        p.pFont->Add(pFirst);
        p.pFont->Add(Button(ID_RB_ITALIC, _T("Italic"), 5));
        bar->ForceRecalcLayout();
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

// A button of a panel whose mouse move hook rebuilds the panel (deleting
// the button), reached by the real mouse: the panel's highlight touches the
// deleted button no more, and the new button is highlighted by the next move.
TEST_F(RibbonSenders, AButtonWhoseMouseMoveHookDeletesItIsNotTouchedAfterTheHook)
{
    orvisk_test::FaultCounter faults;
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths) {
        SCOPED_TRACE(orvisk_test::InputPathName(path));
        orvisk_test::ScopedInputPath inputPath(path);
        CRect rectFrame;
        frame->GetWindowRect(rectFrame);
        orvisk_test::MoveCursorTo(CPoint(rectFrame.right - 40, rectFrame.bottom - 40));
        PumpMessages(30);
        CGuardedButton* pHooked = new CGuardedButton(ID_RB_BOLD, _T("Bold"), 4);
        RebuildFontWith(pHooked);
        const CRect rectHooked = pHooked->GetRect();
        ASSERT_FALSE(rectHooked.IsRectEmpty());
        int nHooks = 0;
        pHooked->onMouseMove = [&] {
            nHooks++;
            RebuildFontWith(Button(ID_RB_BOLD, _T("Bold"), 4));
        };
        orvisk_test::MoveCursorTo(OnScreen(bar, rectHooked.CenterPoint()));
        ASSERT_TRUE(WaitFor([&] { return nHooks == 1; }));
        PumpMessages(30);
        EXPECT_EQ(0, faults.Faults());
        // The new button under the mouse takes the highlight on the next move.
        CRAZPBaseRibbonElement* pNew = p.pFont->GetAt(0);
        ASSERT_NE(nullptr, pNew);
        orvisk_test::MoveCursorTo(OnScreen(bar, pNew->GetRect().CenterPoint() + CPoint(1, 1)));
        EXPECT_TRUE(WaitFor([&] { return pNew->IsHighlighted() != FALSE; }));
        EXPECT_EQ(1, nHooks);
        EXPECT_EQ(0, faults.Faults());
    }
}

// The default button of a collapsed panel put on the quick access toolbar,
// and the category then rebuilt (the panel deleted): a click on the copy
// opens nothing and touches no deleted panel.
TEST_F(RibbonSenders, AQuickAccessCopyOfACollapsedPanelsButtonWhosePanelIsDeletedOpensNothing)
{
    orvisk_test::FaultCounter faults;
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths) {
        SCOPED_TRACE(orvisk_test::InputPathName(path));
        orvisk_test::ScopedInputPath inputPath(path);
        SetFrameWidth(1000);
        RebuildHome();
        SetFrameWidth(360);
        CRAZPRibbonPanel* pCollapsed = NULL;
        for (int i = 0; i < p.pHome->GetPanelCount() && pCollapsed == NULL; i++) {
            if (p.pHome->GetPanel(i)->IsCollapsed())
                pCollapsed = p.pHome->GetPanel(i);
        }
        ASSERT_NE(nullptr, pCollapsed);
        const UINT nID = pCollapsed->GetDefaultButton().GetID();
        bar->GetQuickAccessToolbar().Add(&pCollapsed->GetDefaultButton());
        bar->ForceRecalcLayout();
        CRAZPBaseRibbonElement* pCopy = bar->GetQuickAccessToolbar().FindByID(nID);
        ASSERT_NE(nullptr, pCopy);
        RebuildHome();
        bar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_EQ(pCopy, bar->GetQuickAccessToolbar().FindByID(nID));
        ASSERT_FALSE(pCopy->GetRect().IsRectEmpty());
        const int nPopups = CRAZPPopupMenu::GetLiveCount();
        ClickAt(OnScreen(bar, pCopy->GetRect().CenterPoint()));
        EXPECT_TRUE(WaitFor([&] { return pCopy->IsPressed() == FALSE; }));
        PumpMessages(50);
        EXPECT_EQ(nPopups, CRAZPPopupMenu::GetLiveCount());
        EXPECT_EQ(nullptr, pCopy->GetPopupMenu());
        EXPECT_EQ(0, faults.Faults());
        bar->GetQuickAccessToolbar().Remove(pCopy);
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

// The main category replaced while a quick access copy of one of its
// elements is shown: the copy draws from the new category.
TEST_F(RibbonSenders, QuickAccessCopiesOfAReplacedMainCategoryTakeTheNewOne)
{
    CRAZPBaseRibbonElement* pCopy = bar->GetQuickAccessToolbar().FindByID(ID_RB_SAVE);
    ASSERT_NE(nullptr, pCopy);
    ASSERT_EQ(p.pMain, pCopy->GetParentCategory());
    CRAZPRibbonCategory* pNewMain =
        bar->AddMainCategory(_T("File"), IDB_RIBBON_SMALL, IDB_RIBBON_LARGE, CSize(16, 16), CSize(32, 32));
    ASSERT_NE(nullptr, pNewMain);
    EXPECT_EQ(pNewMain, pCopy->GetParentCategory());
    EXPECT_EQ(pNewMain, bar->GetMainButton().GetParentCategory());
    bar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

// A sub-menu button of the main popup armed to open its sub-menu after the
// delay, and the popup's copies deleted meanwhile (what a handler may do):
// the delay's end touches no deleted copy.
TEST_F(RibbonSenders, TheDelayedSubMenuOfADeletedPopupCopyDoesNotOpen)
{
    g_nMenuShowDelay = 400;
    CRAZPRibbonPanel* pFile = p.pMain->GetPanel(0);
    ASSERT_NE(nullptr, pFile);
    pFile->RemoveAll();
    pFile->Add(Button(ID_RB_NEW, _T("New"), 0, 0));
    CGuardedButton* pExport = new CGuardedButton(ID_RB_EXPORT, _T("Export"), 5, 5);
    pExport->AddSubItem(Button(ID_RB_EXPORT_PNG, _T("Picture"), 6));
    pExport->SetSplit(FALSE);
    pFile->Add(pExport);
    orvisk_test::FaultCounter faults;
    for (orvisk_test::InputPath path : orvisk_test::kInputPaths) {
        SCOPED_TRACE(orvisk_test::InputPathName(path));
        orvisk_test::ScopedInputPath inputPath(path);
        CRAZPRibbonMainButton& main = bar->GetMainButton();
        ClickAt(OnScreen(bar, main.GetRect().CenterPoint()));
        ASSERT_TRUE(WaitFor([&] { return main.GetPopupMenu() != NULL && main.GetPopupMenu()->IsWindowVisible(); }));
        CRAZPRibbonPanelMenuBar* pMenuBar = DYNAMIC_DOWNCAST(CRAZPRibbonPanelMenuBar, main.GetPopupMenu()->GetMenuBar());
        ASSERT_NE(nullptr, pMenuBar);
        CRAZPRibbonPanel* pPanel = pMenuBar->GetPanel();
        ASSERT_NE(nullptr, pPanel);
        CRAZPBaseRibbonElement* pExportCopy = NULL;
        for (int i = 0; i < pPanel->GetCount(); i++) {
            if (pPanel->GetAt(i)->GetID() == ID_RB_EXPORT)
                pExportCopy = pPanel->GetAt(i);
        }
        ASSERT_NE(nullptr, pExportCopy);
        ASSERT_TRUE(pExportCopy->IsKindOf(RUNTIME_CLASS(CGuardedButton)));
        const UINT_PTR kShowSubMenuTimer = 1;  // the popup menu bars' timer that opens a sub-menu
        TimerCounter timers(pMenuBar->GetSafeHwnd(), kShowSubMenuTimer);
        orvisk_test::MoveCursorTo(OnScreen(pMenuBar, pExportCopy->GetRect().CenterPoint()));
        ASSERT_TRUE(WaitFor([&] { return pPanel->GetHighlighted() == pExportCopy; }));
        ASSERT_EQ(0, timers.Count()) << "the delay was over before the copies went";
        const int nPopups = CRAZPPopupMenu::GetLiveCount();
        pPanel->RemoveAll();
        pMenuBar->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_TRUE(WaitFor([&] { return timers.Count() > 0; }));
        PumpMessages(50);
        EXPECT_EQ(nPopups, CRAZPPopupMenu::GetLiveCount());
        EXPECT_EQ(0, faults.Faults());
        CloseAllPopups();
        EXPECT_TRUE(WaitFor([&] { return main.GetPopupMenu() == NULL; }));
        PumpMessages(::GetDoubleClickTime() + 50);
    }
}

}  // namespace
