// The outlook window in a host window, its page-button geometry as a table,
// page changes by the real mouse, and the visual manager's outlook drawing.
#include "RAZPOutlookWnd.h"
#include "RAZPOutlookBar.h"
#include "RAZPGlobalData.h"
#include "RAZPVisualManager.h"
#include "RAZPOutlookBarPane.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "RAZPDockManager.h"
#include <afxole.h>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "tab_test_common.h"

namespace ORVISK_TEST_FILE {

using namespace tabs_test;

// A solid-colour page.
class CPage : public CWnd
{
public:
    // Background colour painted by WindowProc; the drawing checks tell the pages apart by it.
    COLORREF m_clr = RGB(255, 255, 255);
    std::function<void()> m_onSize;   // called on each WM_SIZE
    BOOL CreatePage(CWnd* pParent, UINT nID, COLORREF clr)
    {
        // The colour is stored before the window exists, so the first erase already finds it.
        m_clr = clr;
        // The class has no background brush, because WindowProc fills the background itself.
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), NULL);
        // Without WS_VISIBLE the page starts hidden, so a visible page in the tests was shown by
        // the outlook window. The 10 x 10 size only holds until the first layout.
        return CreateEx(0, cls, _T(""), WS_CHILD, CRect(0, 0, 10, 10), pParent, nID);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The whole page is drawn during the erase, with the DC that arrives in wParam. An empty
        // text run with ETO_OPAQUE fills the rectangle with the background colour, and TRUE
        // reports the erase as done.
        if (message == WM_ERASEBKGND)
        {
            CRect r;
            GetClientRect(r);
            ::SetBkColor((HDC)wParam, m_clr);
            ::ExtTextOut((HDC)wParam, 0, 0, ETO_OPAQUE, r, NULL, 0, NULL);
            return TRUE;
        }
        // The callback runs before the base class handles the message, but the window already has
        // its new size. The message still goes on to CWnd.
        if (message == WM_SIZE && m_onSize)
            m_onSize();
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// --- Geometry --------------------------------------------------------------------------

struct LayoutCase
{
    // Printed with each failed check, to tell which row of the table broke.
    const char* name;
    // One entry per page; FALSE stands for a hidden page, which still keeps its slot in the
    // results.
    std::vector<BOOL> visible;
    int nActive;
    BOOL bButtons;
    BOOL bScroll;
    // Expected rectangle for each page, in page order. An empty one means that the page must get
    // no button.
    std::vector<CRect> buttons;
    CRect page;
    CRect scrollUp;
    CRect scrollDown;
};

// Buttons up to and including the active one stack down from the top, the later ones stack up from
// the bottom, and the page takes the space between. With the second of three active, the buttons
// cover 1 to 21, 21 to 41 and 280 to 300, which leaves the page 41 to 279.
TEST(OutlookLayout, PageButtonsAsATable)
{
    // Buttons reach one pixel past this rectangle on the right and at the bottom: right edge 200
    // against 199, last bottom edge 300 against 299.
    const CRect work(1, 1, 199, 299);  // 198 x 298
    const int h = 20;
    const CRect none(0, 0, 0, 0);
    // A scroll button is a square of side h that cuts its page button from a right edge of 200 to
    // 180. The upper one sits beside the active button, the lower one beside the next button. With
    // the last page active there is no next button, so the lower one takes the bottom corner and
    // the page ends at 279 instead of 299.
    const LayoutCase cases[] = {
        {"second active", {TRUE, TRUE, TRUE}, 1, TRUE, FALSE,
         {CRect(1, 1, 200, 21), CRect(1, 21, 200, 41), CRect(1, 280, 200, 300)}, CRect(1, 41, 199, 279), none, none},
        {"last active", {TRUE, TRUE, TRUE}, 2, TRUE, FALSE,
         {CRect(1, 1, 200, 21), CRect(1, 21, 200, 41), CRect(1, 41, 200, 61)}, CRect(1, 61, 199, 299), none, none},
        {"hidden middle page", {TRUE, FALSE, TRUE}, 0, TRUE, FALSE,
         {CRect(1, 1, 200, 21), none, CRect(1, 280, 200, 300)}, CRect(1, 21, 199, 279), none, none},
        {"single page, no buttons", {TRUE}, 0, FALSE, FALSE, {none}, work, none, none},
        {"scroll buttons, first active", {TRUE, TRUE, TRUE}, 0, TRUE, TRUE,
         {CRect(1, 1, 180, 21), CRect(1, 260, 180, 280), CRect(1, 280, 200, 300)}, CRect(1, 21, 199, 259),
         CRect(180, 1, 200, 21), CRect(180, 260, 200, 280)},
        {"scroll buttons, last active", {TRUE, TRUE, TRUE}, 2, TRUE, TRUE,
         {CRect(1, 1, 200, 21), CRect(1, 21, 200, 41), CRect(1, 41, 180, 61)}, CRect(1, 61, 199, 279),
         CRect(180, 41, 200, 61), CRect(180, 280, 200, 300)},
    };
    for (const LayoutCase& c : cases)
    {
        // CalcLayout takes a CArray, so the row's vector is copied over first.
        CArray<BOOL, BOOL> visible;
        for (BOOL b : c.visible)
            visible.Add(b);
        CRAZPOutlookLayout layout;
        CRAZPOutlookWnd::CalcLayout(work, h, c.nActive, visible, c.bButtons, c.bScroll, layout);
        // The count must match before the loop below indexes the array. It also shows that a
        // hidden page keeps an entry.
        ASSERT_EQ((INT_PTR)c.buttons.size(), layout.m_arButtons.GetSize()) << c.name;
        for (size_t i = 0; i < c.buttons.size(); i++)
        {
            const CRect& got = layout.m_arButtons[(INT_PTR)i];
            // A missing button is checked for emptiness only; its coordinates do not matter.
            if (c.buttons[i].IsRectEmpty())
            {
                EXPECT_TRUE(got.IsRectEmpty()) << c.name << " button " << i;
                continue;
            }
            EXPECT_EQ(c.buttons[i], got) << c.name << " button " << i << ": " << got.left << "," << got.top
                                         << "," << got.right << "," << got.bottom;
        }
        const CRect& p = layout.m_rectPage;
        EXPECT_EQ(c.page, p) << c.name << " page " << p.left << "," << p.top << "," << p.right << "," << p.bottom;
        // Unlike a missing button, an absent scroll button must be exactly (0, 0, 0, 0).
        EXPECT_EQ(c.scrollUp, layout.m_rectScrollUp) << c.name;
        EXPECT_EQ(c.scrollDown, layout.m_rectScrollDown) << c.name;
    }
}

// --- The window ------------------------------------------------------------------------

class OutlookWindow : public ::testing::Test
{
protected:
    CRecordingHost host;
    CRAZPOutlookWnd wnd;
    CPage pages[3];

    void SetUp() override
    {
        // Page changes run without the slide unless a test turns it on itself.
        g_bOutlookPageAnimation = FALSE;
        ASSERT_TRUE(host.CreateHost(40, 40, 220, 360, _T("Outlook")));
        ASSERT_TRUE(wnd.Create(CRect(0, 0, 220, 360), &host, 101));
        const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
        // The last label is too long for its button on purpose, so the drawing also meets text
        // that does not fit.
        const TCHAR* labels[] = {_T("Mail"), _T("Calendar"), _T("A rather long page label that cannot fit")};
        for (int i = 0; i < 3; i++)
        {
            ASSERT_TRUE(pages[i].CreatePage(&wnd, 200 + i, colours[i]));
            wnd.AddTab(&pages[i], labels[i], (UINT)-1, FALSE);
        }
        orvisk_test::Activate(host.m_hWnd);
        // The tabs are added first, so that the button and page rectangles the tests read cover
        // all three pages.
        wnd.RecalcLayout();
        Pump(40);
    }
    void TearDown() override
    {
        // Both switches are global and some tests set them, so they are put back here for the next
        // test.
        g_bOutlookPageAnimation = FALSE;
        g_razpGlobalData.bIsRemoteSession = FALSE;
        // Destroying the host also destroys its child windows, the outlook window and the pages,
        // while their C++ objects still exist.
        host.DestroyWindow();
        Pump(20);
    }
    // Button rectangles are in client coordinates, while the real mouse needs a screen point.
    CPoint ButtonCenter(int iTab)
    {
        CPoint pt = wnd.GetButtonRect(iTab).CenterPoint();
        wnd.ClientToScreen(&pt);
        return pt;
    }
    // Reads from the screen rather than from the window's own DC, so it sees what is really on top
    // at that point.
    COLORREF ScreenPixel(CPoint pt)
    {
        HDC hdc = ::GetDC(NULL);
        COLORREF c = ::GetPixel(hdc, pt.x, pt.y);
        ::ReleaseDC(NULL, hdc);
        return c;
    }
};

// The effects the drop target answered while an OLE drag ran.
// The effects a drag answered, also sorted by whether the drag loop saw
// Ctrl down when it asked the target (the key state it last passed on).
class CFeedbackSource : public COleDropSource
{
public:
    // Holds each distinct effect once, whatever the keys were. The two sets below split the same
    // answers by the Ctrl state.
    std::set<DROPEFFECT> m_effects;
    std::set<DROPEFFECT> m_effectsCtrl;
    std::set<DROPEFFECT> m_effectsPlain;
    // GiveFeedback is told only the effect, so QueryContinueDrag leaves the key state here for it.
    DWORD m_dwKeyState = 0;
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override
    {
        m_dwKeyState = dwKeyState;
        return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
    }
    SCODE GiveFeedback(DROPEFFECT dropEffect) override
    {
        // The scroll bit can be combined with a move or copy. It is masked out so that such an
        // answer still counts as the plain effect.
        const DROPEFFECT effect = dropEffect & ~DROPEFFECT_SCROLL;
        m_effects.insert(effect);
        ((m_dwKeyState & MK_CONTROL) != 0 ? m_effectsCtrl : m_effectsPlain).insert(effect);
        return COleDropSource::GiveFeedback(dropEffect);
    }
};

// Adds what a drag needs to the window fixture: OLE on this thread, and customize mode, which is
// switched on by storing a window handle in the global g_pToolbarCustomizeWnd.
class OutlookWindowOle : public OutlookWindow
{
protected:
    UINT_PTR m_oldCustomize = 0;
    void SetUp() override
    {
        // Comes before the windows are created, since registering a drop target and DoDragDrop
        // both need OLE initialised on the thread.
        ASSERT_TRUE(AfxOleInit());
        OutlookWindow::SetUp();
        m_oldCustomize = g_pToolbarCustomizeWnd;
        g_pToolbarCustomizeWnd = (UINT_PTR)host.m_hWnd;
    }
    void TearDown() override
    {
        // Restored before the base class destroys the host, so the global does not keep the handle
        // of a dead window.
        g_pToolbarCustomizeWnd = m_oldCustomize;
        OutlookWindow::TearDown();
    }
    // Drags the button with the real mouse from the page to a screen point,
    // Ctrl held or not; the effects the outlook window answered.
    std::set<DROPEFFECT> DragButton(CRAZPToolbarButton& button, CPoint ptTo, bool bCtrl, bool bDrop = false)
    {
        CFeedbackSource dropSource;
        DragButton(button, ptTo, bCtrl, bDrop, dropSource);
        return dropSource.m_effects;
    }
    // DoDragDrop blocks this thread in its own loop until the drag ends, so a second thread plays
    // the user: press, optional Ctrl, moves, then Escape or release. The caller owns dropSource
    // and reads the recorded effects from it afterwards.
    void DragButton(CRAZPToolbarButton& button, CPoint ptTo, bool bCtrl, bool bDrop, CFeedbackSource& dropSource)
    {
        // Reference counted, so it lives on the heap and is given up with InternalRelease instead
        // of delete.
        COleDataSource* pSource = new COleDataSource;
        button.PrepareDrag(*pSource);
        // The button under test is not on screen. The press happens in the middle of the page, and
        // PrepareDrag alone decides what is being dragged.
        CRect rectPage = wnd.GetPageRect();
        wnd.ClientToScreen(rectPage);
        const CPoint ptFrom = rectPage.CenterPoint();
        // Each event waits until this thread has handled the one before; the
        // press until the drag loop holds the mouse.
        const DWORD dwThisThread = ::GetCurrentThreadId();
        // Ctrl is held in the X server, as a user holds it: under Wine a
        // pointer event carries the display server's modifier state and
        // resets a Ctrl that SendInput alone pressed.
        std::unique_ptr<orvisk_test::ScopedInputPath> viaX;
        // The object lives until the function returns, after the join, so Ctrl goes down and comes
        // up again by the same route.
        if (bCtrl)
            viaX.reset(new orvisk_test::ScopedInputPath(orvisk_test::InputPath::XServer));
        orvisk_test::WatchInput();
        // The values are captured by copy, so the thread shares no local variable with the drag
        // running here.
        std::thread input([=] {
            orvisk_test::MoveCursorTo(ptFrom);
            orvisk_test::WaitForInputHandled(dwThisThread);
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
            orvisk_test::WaitForCapture(dwThisThread, [](HWND) { return true; });
            // Ctrl goes down only once the drag loop holds the mouse, so the key change falls
            // inside the drag.
            if (bCtrl)
                orvisk_test::SendKey(VK_CONTROL, true);
            // Ten steps to the target, then five moves of a pixel over it.
            const int nSteps = 10;
            // From x 100 to x 200, step 5 gives 100 + 100 * 5 / 10 = 150 and step 10 gives 200.
            // Steps 11 to 15 then alternate between 201 and 200, so the target keeps getting moves
            // while the pointer rests on it. Multiplying before dividing keeps the integer steps
            // even.
            for (int i = 1; i <= nSteps + 5; i++)
            {
                const int nStep = i < nSteps ? i : nSteps;
                const int nWiggle = i > nSteps ? i % 2 : 0;
                orvisk_test::MoveCursorTo({ptFrom.x + (ptTo.x - ptFrom.x) * nStep / nSteps + nWiggle,
                                           ptFrom.y + (ptTo.y - ptFrom.y) * nStep / nSteps});
                orvisk_test::WaitForInputHandled(dwThisThread);
                ::Sleep(60);
            }
            // Escape cancels the drag before the button comes up, so the release below drops
            // nothing. With bDrop set, that release is the drop itself.
            if (!bDrop)
            {
                orvisk_test::SendKey(VK_ESCAPE, true);
                orvisk_test::SendKey(VK_ESCAPE, false);
            }
            ::Sleep(100);
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
            if (bCtrl)
                orvisk_test::SendKey(VK_CONTROL, false);
        });
        // The drag has to start with the left button already down, because its release is what
        // ends it. Messages are pumped meanwhile so that the press can be handled.
        orvisk_test::PumpUntil([] { return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }, 3000);
        // Both effects are allowed, so the choice between move and copy is left to the target.
        pSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, NULL, &dropSource);
        // After Escape the drag can return while the thread still has to release the mouse button
        // and Ctrl. Waiting for it keeps held input out of the next step, and a std::thread must
        // be joined before it is destroyed.
        input.join();
        pSource->InternalRelease();
        Pump(50);
    }
};

// The drag is cancelled over the page button, so the page must open from hovering alone. A plain
// drag must be answered with a move, a Ctrl drag with a copy.
TEST_F(OutlookWindowOle, AnOutlookButtonDraggedOverAPageButtonOpensThatPage)
{
    CRAZPOutlookButton button;
    button.m_nID = 9001;
    button.m_strText = _T("Viewer");
    struct
    {
        int iPage;
        bool bCtrl;
        DROPEFFECT effect;
    } cases[] = {{2, false, DROPEFFECT_MOVE}, {1, true, DROPEFFECT_COPY}};
    for (const auto& c : cases)
    {
        // With Ctrl, a drag whose loop never saw Ctrl down over the page
        // button (Wine reset it in between) says nothing and runs again.
        CFeedbackSource feedback;
        for (int nTry = 0; nTry < 3; nTry++)
        {
            // Each try starts from page 0, so the page found active afterwards was opened by this
            // drag.
            ASSERT_TRUE(wnd.SetActiveTab(0));
            Pump(30);
            feedback.m_effects.clear();
            feedback.m_effectsCtrl.clear();
            feedback.m_effectsPlain.clear();
            DragButton(button, ButtonCenter(c.iPage), c.bCtrl, false, feedback);
            EXPECT_EQ(c.iPage, wnd.GetActiveTab()) << c.iPage;
            // A set counts a value as 0 or 1, so the sum is above zero once a move or a copy was
            // answered with Ctrl down.
            const size_t nAnsweredWithCtrl =
                feedback.m_effectsCtrl.count(DROPEFFECT_COPY) + feedback.m_effectsCtrl.count(DROPEFFECT_MOVE);
            // A plain drag runs once. A Ctrl drag gets up to three tries; if none is answered
            // under Ctrl, the check for the expected effect below fails.
            if (!c.bCtrl || nAnsweredWithCtrl > 0)
                break;
        }
        // With Ctrl, only answers given while it was down are judged. Moves answered before the
        // key arrived are legitimate.
        const std::set<DROPEFFECT>& effects = c.bCtrl ? feedback.m_effectsCtrl : feedback.m_effects;
        EXPECT_EQ(1u, effects.count(c.effect)) << c.iPage;
        const DROPEFFECT other = c.effect == DROPEFFECT_MOVE ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        EXPECT_EQ(0u, effects.count(other)) << c.iPage;
        // Without Ctrl down the answer is never a copy.
        EXPECT_EQ(0u, feedback.m_effectsPlain.count(DROPEFFECT_COPY)) << c.iPage;
    }
}

// An outlook button dropped with the real mouse on a page's pane, in
// customize mode, becomes a button of that pane at the drop place.
TEST_F(OutlookWindowOle, AnOutlookButtonDroppedOnAPaneJoinsIt)
{
    CRAZPOutlookBarPane* pPane = new CRAZPOutlookBarPane;
    ASSERT_TRUE(pPane->Create(&wnd, WS_CHILD | CBRS_TOP, 260, 0));
    pPane->SetWindowText(_T("Shortcuts"));
    ASSERT_TRUE(pPane->AddButton(-1, _T("Inbox"), 9101));
    // The fixture has already added pages 0 to 2, so the pane must become tab 3.
    ASSERT_EQ(3, wnd.AddTab(pPane, _T("Shortcuts"), (UINT)-1, FALSE));
    ASSERT_TRUE(wnd.SetActiveTab(3));
    // The pane must have its place in the page area before its screen rectangle is read as the
    // drop target.
    wnd.RecalcLayout();
    Pump(40);
    const int nBefore = pPane->GetCount();
    CRect rectPane;
    pPane->GetWindowRect(rectPane);

    CRAZPOutlookButton button;
    button.m_nID = 9003;
    button.m_strText = _T("Viewer");
    // The drop point is centred across the pane, 20 pixels above its bottom edge. The last
    // argument makes the release a real drop.
    const std::set<DROPEFFECT> effects =
        DragButton(button, CPoint(rectPane.CenterPoint().x, rectPane.bottom - 20), false, true);
    EXPECT_EQ(1u, effects.count(DROPEFFECT_MOVE));
    ASSERT_EQ(nBefore + 1, pPane->GetCount());
    int nFound = 0;
    // The new button is looked up by its ID, so the test does not depend on the index it was
    // given. Class and text show that both came through the drag data, and the final count rules
    // out a double insert.
    for (int i = 0; i < pPane->GetCount(); i++)
    {
        CRAZPToolbarButton* pButton = pPane->GetButton(i);
        if (pButton != NULL && pButton->m_nID == 9003)
        {
            nFound++;
            EXPECT_TRUE(pButton->IsKindOf(RUNTIME_CLASS(CRAZPOutlookButton)));
            EXPECT_EQ(CString(_T("Viewer")), pButton->m_strText);
        }
    }
    EXPECT_EQ(1, nFound);
}

// Same place and same gesture as for an outlook button, but with a plain toolbar button: page 0
// must stay active, and neither move nor copy may be offered.
TEST_F(OutlookWindowOle, OtherButtonsOpenNoPage)
{
    CRAZPToolbarButton button(9002, 0, _T("Plain"));
    ASSERT_TRUE(wnd.SetActiveTab(0));
    Pump(30);
    const std::set<DROPEFFECT> effects = DragButton(button, ButtonCenter(2), false);
    EXPECT_EQ(0, wnd.GetActiveTab());
    EXPECT_EQ(0u, effects.count(DROPEFFECT_MOVE));
    EXPECT_EQ(0u, effects.count(DROPEFFECT_COPY));
}

TEST_F(OutlookWindow, TheFirstPageIsActiveWithTheOtherButtonsAtTheBottom)
{
    ASSERT_EQ(0, wnd.GetActiveTab());
    CRect rectClient;
    wnd.GetClientRect(rectClient);
    const int h = wnd.GetTabsHeight();
    EXPECT_EQ(1, wnd.GetButtonRect(0).top);
    EXPECT_EQ(rectClient.bottom, wnd.GetButtonRect(2).bottom);
    // Button 1 starts two button heights above the client bottom. With a client bottom of 360 and
    // h = 20, it starts at 320 and button 2 covers 340 to 360.
    EXPECT_EQ(rectClient.bottom - 1 - 2 * h, wnd.GetButtonRect(1).top - 1);
    CRect rectPage;
    pages[0].GetWindowRect(rectPage);
    wnd.ScreenToClient(rectPage);
    // The page window itself must fill the computed page rectangle, not just have it reported.
    EXPECT_EQ(wnd.GetPageRect(), rectPage);
    EXPECT_TRUE(pages[0].IsWindowVisible());
}

TEST_F(OutlookWindow, AClickActivatesItsPagePlainly)
{
    Click(ButtonCenter(2));
    Pump(40);
    EXPECT_EQ(2, wnd.GetActiveTab());
    // Zero steps shows that the change was made without the slide.
    EXPECT_EQ(0, wnd.GetAnimationSteps());
    EXPECT_TRUE(pages[2].IsWindowVisible());
    EXPECT_FALSE(pages[0].IsWindowVisible());
    // The host must be told of the change; more than one notice is accepted.
    EXPECT_GE(host.Count(RAZM_ONCHANGE_ACTIVE_TAB), 1);
    // All buttons at the top now; the page reaches the bottom.
    CRect rectClient;
    wnd.GetClientRect(rectClient);
    EXPECT_EQ(wnd.GetButtonRect(1).bottom, wnd.GetButtonRect(2).top);
    // The page stops one pixel short of the client edge, which is the margin around the work area.
    EXPECT_EQ(rectClient.bottom - 1, wnd.GetPageRect().bottom);
    // The page shows its own colour in the middle of the page rectangle.
    CPoint ptPage = wnd.GetPageRect().CenterPoint();
    wnd.ClientToScreen(&ptPage);
    // Blue is the colour SetUp gave to page 2, so this also shows that the new page was painted
    // and not just made visible.
    EXPECT_EQ(RGB(0, 0, 255), ScreenPixel(ptPage));
    orvisk_test::SaveWindowPng(host.m_hWnd, "outlook_window");
}

TEST_F(OutlookWindow, WithTheAnimationSwitchOnTheButtonsSlideInThirtyPixelSteps)
{
    g_bOutlookPageAnimation = TRUE;
    // Taken before the click, because the number of steps follows from the old page's height. The
    // division drops the remainder: a height of 278 gives 9 steps.
    CRect rectOld = wnd.GetPageRect();
    Click(ButtonCenter(2));
    Pump(40);
    EXPECT_EQ(2, wnd.GetActiveTab());
    EXPECT_EQ(rectOld.Height() / 30, wnd.GetAnimationSteps());
    EXPECT_TRUE(pages[2].IsWindowVisible());
    EXPECT_FALSE(pages[0].IsWindowVisible());
    CPoint ptPage = wnd.GetPageRect().CenterPoint();
    wnd.ClientToScreen(&ptPage);
    EXPECT_EQ(RGB(0, 0, 255), ScreenPixel(ptPage));

    // A remote session never animates.
    g_razpGlobalData.bIsRemoteSession = TRUE;
    Click(ButtonCenter(0));
    Pump(40);
    EXPECT_EQ(0, wnd.GetActiveTab());
    EXPECT_EQ(0, wnd.GetAnimationSteps());
}

// The page windows are sized with the dock manager's layout switch held on,
// in a plain change (the double resize) and in an animated one; the switch
// comes back afterwards.
TEST_F(OutlookWindow, PagesAreSizedWithTheLayoutSwitchHeldOn)
{
    for (BOOL bAnimate : {FALSE, TRUE})
    {
        g_bOutlookPageAnimation = bAnimate;
        // One entry per WM_SIZE of any page, holding the state of the switch at that moment.
        std::vector<BOOL> switches;
        for (CPage& page : pages)
            page.m_onSize = [&] { switches.push_back(CRAZPDockManager::s_bLayoutDisabled); };
        // The first pass goes from page 0 to 2 and the second from 2 back to 0, so both passes
        // really change the page.
        const int iTarget = wnd.GetActiveTab() == 2 ? 0 : 2;
        Click(ButtonCenter(iTarget));
        Pump(40);
        EXPECT_EQ(iTarget, wnd.GetActiveTab()) << bAnimate;
        EXPECT_FALSE(CRAZPDockManager::s_bLayoutDisabled) << bAnimate;
        // The two sizes of the new page, or the steps of the old one, then
        // RecalcLayout's own placement (outside the change) at most.
        ASSERT_GE(switches.size(), 2u) << bAnimate;
        // Counted instead of demanding TRUE everywhere, because a placement outside the change may
        // be recorded with the switch off.
        EXPECT_GE(std::count(switches.begin(), switches.end(), TRUE), 2) << bAnimate;
        if (bAnimate)
        {
            // The old page is sized at each animation step, so at least that many sizes must have
            // seen the switch on.
            EXPECT_GE(std::count(switches.begin(), switches.end(), TRUE), wnd.GetAnimationSteps());
        }
        // The callbacks refer to the vector of this pass, so they are removed before it goes out
        // of scope.
        for (CPage& page : pages)
            page.m_onSize = nullptr;
    }
}

// With the scroll buttons shown, the narrowed buttons slide at their full
// width during the animation; the scroll buttons keep their enabled states.
TEST_F(OutlookWindow, NarrowedButtonsSlideAtTheirFullWidth)
{
    // Shows both scroll buttons, the upper one enabled and the lower one disabled.
    wnd.ShowScrollButtons(TRUE, TRUE, FALSE);
    Pump(20);
    // Button 2 is neither the active one nor the next, so it has no scroll button beside it and
    // gives the full width.
    const int nFull = wnd.GetButtonRect(2).Width();
    ASSERT_LT(wnd.GetButtonRect(1).Width(), nFull);   // beside the down button
    g_bOutlookPageAnimation = TRUE;
    std::vector<int> widths;
    // Page 0 is the old page and is resized as the buttons slide, so its WM_SIZE is the moment to
    // measure button 1 in mid-animation.
    pages[0].m_onSize = [&] { widths.push_back(wnd.GetButtonRect(1).Width()); };
    Click(ButtonCenter(2));
    Pump(40);
    pages[0].m_onSize = nullptr;
    EXPECT_EQ(2, wnd.GetActiveTab());
    // Without a single sample the loop below would pass without checking anything.
    ASSERT_FALSE(widths.empty());
    for (int w : widths)
        EXPECT_EQ(nFull, w);
    EXPECT_TRUE(wnd.AreScrollButtonsShown());
    EXPECT_TRUE(wnd.GetScrollUpButton().IsWindowEnabled());
    EXPECT_FALSE(wnd.GetScrollDownButton().IsWindowEnabled());
    wnd.ShowScrollButtons(FALSE, FALSE, FALSE);
}

TEST_F(OutlookWindow, HiddenPagesTakeNoSpaceAndASinglePageWithTheOptionShowsNoButton)
{
    wnd.ShowTab(1, FALSE);
    wnd.RecalcLayout();
    EXPECT_TRUE(wnd.GetButtonRect(1).IsRectEmpty());
    EXPECT_EQ(wnd.GetButtonRect(0).bottom, wnd.GetPageRect().top);

    // Only page 0 is left visible. With the option on, its button goes too, and the page fills the
    // client area less the one-pixel margin.
    wnd.ShowTab(2, FALSE);
    wnd.SetTabAreaOption(TRUE);
    wnd.RecalcLayout();
    EXPECT_TRUE(wnd.GetButtonRect(0).IsRectEmpty());
    CRect rectClient;
    wnd.GetClientRect(rectClient);
    rectClient.DeflateRect(1, 1);
    EXPECT_EQ(rectClient, wnd.GetPageRect());
}

TEST_F(OutlookWindow, ScrollButtonsNarrowTheActiveAndNextButtonAndSitInTheCornerForTheLastPage)
{
    // Measured before the scroll buttons appear, as the full width to compare with.
    const int nWide = wnd.GetButtonRect(1).Width();
    wnd.ShowScrollButtons(TRUE, TRUE, FALSE);
    Pump(20);
    const int h = wnd.GetTabsHeight();
    // The scroll button is as wide as the tabs are high. In the layout table this is 199 - 20 =
    // 179.
    EXPECT_EQ(nWide - h, wnd.GetButtonRect(0).Width());
    EXPECT_EQ(nWide - h, wnd.GetButtonRect(1).Width());
    EXPECT_EQ(nWide, wnd.GetButtonRect(2).Width());
    EXPECT_TRUE(wnd.GetScrollUpButton().IsWindowVisible());
    EXPECT_FALSE(wnd.GetScrollDownButton().IsWindowEnabled());

    // With the last page active there is no next button, so the lower scroll button must move to
    // the bottom right corner.
    wnd.SetActiveTab(2);
    Pump(20);
    CRect rectDown, rectClient;
    wnd.GetScrollDownButton().GetWindowRect(rectDown);
    wnd.ScreenToClient(rectDown);
    wnd.GetClientRect(rectClient);
    EXPECT_EQ(rectClient.right, rectDown.right);
    EXPECT_EQ(rectClient.bottom, rectDown.bottom);
    // The page gives up a strip for the scroll button and ends one pixel above it.
    EXPECT_EQ(rectDown.top - 1, wnd.GetPageRect().bottom);
    wnd.ShowScrollButtons(FALSE, FALSE, FALSE);
    EXPECT_FALSE(wnd.GetScrollUpButton().IsWindowVisible());
}

TEST_F(OutlookWindow, TheTabAreaSplitsAboveAndBelowThePage)
{
    CRect rectTop, rectBottom;
    wnd.GetTabArea(rectTop, rectBottom);
    CRect b0 = wnd.GetButtonRect(0), b1 = wnd.GetButtonRect(1), b2 = wnd.GetButtonRect(2);
    // GetTabArea answers in screen coordinates, so the button rectangles are converted before they
    // are compared.
    wnd.ClientToScreen(b0);
    wnd.ClientToScreen(b1);
    wnd.ClientToScreen(b2);
    // Page 0 is active, so the upper area is its button alone, and the lower one runs from the top
    // of button 1 to the bottom of button 2.
    EXPECT_EQ(b0, rectTop);
    EXPECT_EQ(b1.top, rectBottom.top);
    EXPECT_EQ(b2.bottom, rectBottom.bottom);
    CPoint ptPage = wnd.GetPageRect().CenterPoint();
    // These two calls take client points. Over the page the target is the parent window; over a
    // page button there is none.
    EXPECT_FALSE(wnd.IsPtInTabArea(ptPage));
    EXPECT_EQ(&host, wnd.FindTargetWnd(ptPage));
    EXPECT_EQ(nullptr, wnd.FindTargetWnd(wnd.GetButtonRect(1).CenterPoint()));
}

// A layout redraws the parent (the outlook bar) at once.
int g_nHostPaints = 0;
WNDPROC g_pfnHostProc = NULL;
// Stands in for the host's window procedure, counts WM_PAINT and passes each message on, so the
// host behaves as before.
LRESULT CALLBACK CountingHostProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        g_nHostPaints++;
    return ::CallWindowProc(g_pfnHostProc, hWnd, message, wParam, lParam);
}

TEST_F(OutlookWindow, ALayoutRedrawsTheParentAtOnce)
{
    Pump(20);
    // Clears any paint still pending, so the count holds only what the layout causes.
    host.ValidateRect(NULL);
    g_nHostPaints = 0;
    g_pfnHostProc = (WNDPROC)::SetWindowLongPtr(host.m_hWnd, GWLP_WNDPROC, (LONG_PTR)CountingHostProc);
    wnd.RecalcLayout();
    // No messages are pumped between the layout and this line, so a paint that was merely queued
    // would not be counted.
    const int nPaints = g_nHostPaints;
    ::SetWindowLongPtr(host.m_hWnd, GWLP_WNDPROC, (LONG_PTR)g_pfnHostProc);
    EXPECT_GE(nPaints, 1);
}

TEST_F(OutlookWindow, TheHandCursorShowsOverPageButtons)
{
    orvisk_test::MoveCursorTo(ButtonCenter(1));
    Pump(40);
    // The message is sent directly, with the client hit code and a mouse move as its cause, so the
    // check does not depend on when the system would send it.
    wnd.SendMessage(WM_SETCURSOR, (WPARAM)wnd.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // Checked first, since a cursor that failed to load could otherwise match an empty current
    // cursor.
    ASSERT_NE(nullptr, g_hcurOutlookHand);
    EXPECT_EQ(g_hcurOutlookHand, ::GetCursor());
}

// --- Drawing operations ------------------------------------------------------------------

class OutlookDrawing : public ::testing::Test
{
protected:
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
    void SetUp() override
    {
        // The bitmap is made from the screen DC, because one made compatible with a fresh memory
        // DC would be monochrome.
        HDC hdcScreen = ::GetDC(NULL);
        dc.Attach(::CreateCompatibleDC(hdcScreen));
        bmp.Attach(::CreateCompatibleBitmap(hdcScreen, 40, 40));
        ::ReleaseDC(NULL, hdcScreen);
        pOld = dc.SelectObject(&bmp);
        // An unusual colour, so a pixel that still has it was not drawn on.
        dc.FillSolidRect(0, 0, 40, 40, RGB(1, 2, 3));
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back before
    // the members are destroyed.
    void TearDown() override { dc.SelectObject(pOld); }
    CRAZPVisualManager* VM() { return CRAZPVisualManager::GetInstance(); }
};

TEST_F(OutlookDrawing, ButtonBorderWithBothOneAndNeitherFlag)
{
    const COLORREF hi = g_razpGlobalData.clrBarHighlight, sh = g_razpGlobalData.clrBarShadow,
                   dk = g_razpGlobalData.clrBarDkShadow, face = g_razpGlobalData.clrBarFace;
    // Both flags set, or just one, draw two rings and shrink the rectangle by 2. With neither
    // there is one ring: the inner pixels keep the background colour, and (0, 0, 30, 20) becomes
    // (1, 1, 29, 19).
    struct Case { BOOL a, b; COLORREF outerTL, outerBR, innerTL, innerBR; int nShrink; } cases[] = {
        {TRUE, TRUE, dk, face, sh, hi, 2},
        {FALSE, FALSE, hi, sh, RGB(1, 2, 3), RGB(1, 2, 3), 1},
        {TRUE, FALSE, face, dk, hi, sh, 2},
        {FALSE, TRUE, face, dk, hi, sh, 2},
    };
    for (const Case& c : cases)
    {
        dc.FillSolidRect(0, 0, 40, 40, RGB(1, 2, 3));
        CRect rect(0, 0, 30, 20);
        VM()->DrawOutlookBarButtonBorder(&dc, rect, c.a, c.b);
        EXPECT_EQ(CRect(c.nShrink, c.nShrink, 30 - c.nShrink, 20 - c.nShrink), rect);
        // Row 5 lies clear of the corners, so x = 0 and 29 sample the outer ring and x = 1 and 28
        // the inner one.
        EXPECT_EQ(c.outerTL, dc.GetPixel(0, 5));
        EXPECT_EQ(c.outerBR, dc.GetPixel(29, 5));
        EXPECT_EQ(c.innerTL, dc.GetPixel(1, 5));
        EXPECT_EQ(c.innerBR, dc.GetPixel(28, 5));
    }
}

TEST_F(OutlookDrawing, WindowBarAndCaptionColours)
{
    VM()->FillOutlookWndBar(&dc, CRect(0, 0, 30, 20));
    EXPECT_EQ(g_razpGlobalData.clrBarFace, dc.GetPixel(10, 10));
    EXPECT_EQ(g_razpGlobalData.clrBarHighlight, dc.GetPixel(0, 10));
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.GetPixel(29, 10));

    // The text colour is an output. It starts at 0 here and carries the caption's colour into the
    // button call below, which must replace it.
    COLORREF clrText = 0;
    VM()->FillOutlookWndCaption(&dc, CRect(0, 0, 30, 20), clrText);
    EXPECT_EQ(g_razpGlobalData.clrBarShadow, dc.GetPixel(10, 10));
    EXPECT_EQ(g_razpGlobalData.clrBarHighlight, clrText);

    CRect rect(0, 0, 30, 20);
    VM()->FillOutlookBarButton(&dc, rect, FALSE, FALSE, clrText);
    // The caption left this pixel in the shadow colour, so the face colour shows that the button
    // was filled.
    EXPECT_EQ(g_razpGlobalData.clrBarFace, dc.GetPixel(10, 10));
    EXPECT_EQ(g_razpGlobalData.clrBarText, clrText);
}

TEST(OutlookClasses, TheInplaceTooltipHasItsRuntimeClass)
{
    // The class name is the string MFC's runtime class record carries for this class, so the check
    // fails if the class lacks its own record.
    EXPECT_STREQ("CRAZPInplaceToolTipCtrl", RUNTIME_CLASS(CRAZPInplaceToolTipCtrl)->m_lpszClassName);
}

}  // namespace
