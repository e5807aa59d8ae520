// The outlook pane: icon buttons in the shared strip, the scroll buttons as
// the column outgrows the pane, scrolling back to offset 0, a growing pane,
// the repeat of a held scroll button, clipping of wide buttons.
#include "RAZPOutlookBarPane.h"
#include "RAZPOutlookBar.h"
#include "RAZPMenuGlyphs.h"
#include "RAZPVisualManager.h"
#include "RAZPGlobalData.h"

#include "tab_test_common.h"
#include "sheet_test_res.h"
#include "RAZPToolbarCustomizeWnd.h"
#include "screenshot.h"
#include <afxole.h>
#include <algorithm>

namespace ORVISK_TEST_FILE {

using namespace tabs_test;

class OutlookPane : public ::testing::Test
{
protected:
    CRecordingHost host;
    CRAZPOutlookBarPane pane;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateHost(60, 60, 200, 400, _T("Pane")));
        ASSERT_TRUE(pane.Create(&host, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1, 0));
        pane.EnableTextLabels(TRUE);
        pane.SetWindowPos(NULL, 0, 0, 120, 300, SWP_NOZORDER);
        orvisk_test::Activate(host.m_hWnd);
        Pump(30);
    }
    void TearDown() override
    {
        host.DestroyWindow();
        Pump(20);
    }
    void AddButtons(int n, LPCTSTR lpszLabel = _T("Camera"))
    {
        HICON hIcon = ::LoadIcon(NULL, IDI_INFORMATION);
        for (int i = 0; i < n; i++)
            ASSERT_TRUE(pane.AddButtonFromIcon(hIcon, lpszLabel, 5000 + i));
        pane.AdjustLocations();
        Pump(20);
    }
    int ButtonHeight() { return pane.GetButton(0)->Rect().Height(); }
};

TEST_F(OutlookPane, IconsJoinTheSharedStripWithoutLeakingTheirBitmaps)
{
    HICON hIcon = ::LoadIcon(NULL, IDI_WARNING);
    ASSERT_TRUE(pane.AddButtonFromIcon(hIcon, _T("Warm up"), 4000, -1, TRUE));
    ASSERT_TRUE(pane.AddButtonFromIcon(hIcon, _T("Warm up"), 4001, -1, FALSE));
    const int nBefore = orvisk_test::CountProcessGdiObjects();
    for (int i = 0; i < 10; i++)
    {
        ASSERT_TRUE(pane.AddButtonFromIcon(hIcon, _T("Alpha"), 4100 + i, -1, TRUE));
        ASSERT_TRUE(pane.AddButtonFromIcon(hIcon, _T("Plain"), 4200 + i, -1, FALSE));
    }
    EXPECT_LT(orvisk_test::CountProcessGdiObjects() - nBefore, 10);
    EXPECT_GE(g_outlookImages.GetCount(), 22);
    EXPECT_EQ(CSize(32, 32), g_outlookImages.GetImageSize());
}

TEST_F(OutlookPane, ScrollButtonsAppearAsTheColumnOutgrowsThePane)
{
    AddButtons(2);
    EXPECT_FALSE(pane.GetScrollUpButton().IsWindowVisible());
    EXPECT_FALSE(pane.GetScrollDownButton().IsWindowVisible());
    AddButtons(6);
    ASSERT_TRUE(pane.CanScrollDown());
    EXPECT_FALSE(pane.GetScrollUpButton().IsWindowVisible());
    EXPECT_TRUE(pane.GetScrollDownButton().IsWindowVisible());
    pane.ScrollDown();
    EXPECT_TRUE(pane.GetScrollUpButton().IsWindowVisible());
    EXPECT_EQ(1, pane.GetFirstVisibleIndex());
    orvisk_test::SaveWindowPng(host.m_hWnd, "outlook_pane");

    // Narrower or lower than a scroll button + 5: none shows even though it
    // could scroll; at exactly that size both show.
    const CSize sizeScroll = CRAZPMenuGlyphs::Size() + CSize(6, 6);
    const struct
    {
        int cx, cy;
        BOOL bShown;
    } sizes[] = {{sizeScroll.cx + 4, 300, FALSE}, {120, sizeScroll.cy + 4, FALSE},
                 {sizeScroll.cx + 5, sizeScroll.cy + 5, TRUE}};
    for (const auto& c : sizes)
    {
        pane.SetWindowPos(NULL, 0, 0, c.cx, c.cy, SWP_NOMOVE | SWP_NOZORDER);
        pane.AdjustLocations();
        CRect rectClient;
        pane.GetClientRect(rectClient);
        ASSERT_EQ(CSize(c.cx, c.cy), rectClient.Size());
        EXPECT_EQ(c.bShown, pane.GetScrollUpButton().IsWindowVisible()) << c.cx << "x" << c.cy;
        EXPECT_EQ(c.bShown, pane.GetScrollDownButton().IsWindowVisible()) << c.cx << "x" << c.cy;
    }
}

// Idle command update never disables the pane's child controls for lack of
// a command handler: the scroll buttons, or any other child.
TEST_F(OutlookPane, IdleCommandUpdateLeavesChildControlsEnabled)
{
    AddButtons(8);
    pane.ScrollDown();
    ASSERT_TRUE(pane.GetScrollUpButton().IsWindowVisible());
    ASSERT_TRUE(pane.GetScrollDownButton().IsWindowVisible());
    CButton child;
    ASSERT_TRUE(child.Create(_T("Child"), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(2, 2, 40, 20), &pane, 5999));
    pane.OnUpdateCmdUI((CFrameWnd*)(CWnd*)&host, TRUE);
    EXPECT_TRUE(child.IsWindowEnabled());
    EXPECT_TRUE(pane.GetScrollUpButton().IsWindowEnabled());
    EXPECT_TRUE(pane.GetScrollDownButton().IsWindowEnabled());
    child.DestroyWindow();
}

// A layout moves the buttons: the hot button goes.
TEST_F(OutlookPane, ALayoutClearsTheHotButton)
{
    AddButtons(3);
    orvisk_test::MoveCursorTo(CPoint(0, 0));
    pane.m_iHighlighted = 1;
    pane.AdjustLocations();
    EXPECT_EQ(-1, pane.m_iHighlighted);
}

TEST_F(OutlookPane, ScrollingUpEndsWithTheOffsetExactlyZero)
{
    AddButtons(3, _T("A label long enough to wrap onto lines"));
    AddButtons(5, _T("Short"));
    for (int i = 0; i < 4; i++)
        pane.ScrollDown();
    ASSERT_GT(pane.GetScrollOffset(), 0);
    for (int i = 0; i < 10; i++)
        pane.ScrollUp();
    EXPECT_EQ(0, pane.GetScrollOffset());
    EXPECT_EQ(0, pane.GetFirstVisibleIndex());
    EXPECT_EQ(0, pane.GetButton(0)->Rect().top);
}

TEST_F(OutlookPane, AGrownPaneScrollsBack)
{
    AddButtons(8);
    pane.ScrollDown();
    pane.ScrollDown();
    ASSERT_EQ(2, pane.GetFirstVisibleIndex());
    pane.SetWindowPos(NULL, 0, 0, 120, 8 * ButtonHeight() + 40, SWP_NOMOVE | SWP_NOZORDER);
    Pump(20);
    EXPECT_EQ(0, pane.GetScrollOffset());
    EXPECT_EQ(0, pane.GetFirstVisibleIndex());
}

TEST_F(OutlookPane, AButtonWiderThanThePaneIsClipped)
{
    AddButtons(1, _T("Averyveryverylongunbreakablelabel"));
    pane.SetWindowPos(NULL, 0, 0, 30, 300, SWP_NOMOVE | SWP_NOZORDER);
    pane.AdjustLocations();
    CRect rect = pane.GetButton(0)->Rect();
    EXPECT_LE(rect.Width(), 29);
    EXPECT_GE(rect.left, 0);
}

// A press on a scroll button moves the column by one button, or by as many
// buttons as the pane's height holds in page-scroll mode; up comes back.
TEST_F(OutlookPane, PageScrollModeMovesByAWholePage)
{
    AddButtons(20);
    CRect rectClient;
    pane.GetClientRect(rectClient);
    const int nPage = rectClient.Height() / ButtonHeight();
    ASSERT_GT(nPage, 1);
    auto press = [&](CRAZPButton& button) {
        CRect rect;
        button.GetWindowRect(rect);
        ::SetCursorPos(rect.CenterPoint().x, rect.CenterPoint().y);
        for (UINT message : {(UINT)WM_LBUTTONDOWN, (UINT)WM_LBUTTONUP})
        {
            // The message carries the point where the mouse was, as the system's do.
            MSG msg = {pane.GetSafeHwnd(), message, message == WM_LBUTTONDOWN ? (WPARAM)MK_LBUTTON : 0, 0, 0,
                       rect.CenterPoint()};
            pane.PreTranslateMessage(&msg);
        }
    };
    for (BOOL bPage : {FALSE, TRUE})
    {
        pane.m_bPageScrollMode = bPage;
        ASSERT_TRUE(pane.GetScrollDownButton().IsWindowVisible());
        press(pane.GetScrollDownButton());
        EXPECT_EQ(bPage ? nPage : 1, pane.GetFirstVisibleIndex()) << bPage;
        EXPECT_EQ(bPage ? nPage * ButtonHeight() : ButtonHeight(), pane.GetScrollOffset()) << bPage;
        ASSERT_TRUE(pane.GetScrollUpButton().IsWindowVisible());
        press(pane.GetScrollUpButton());
        EXPECT_EQ(0, pane.GetFirstVisibleIndex()) << bPage;
        EXPECT_EQ(0, pane.GetScrollOffset()) << bPage;
    }
    // At the end of the column a page scroll stops there.
    pane.m_bPageScrollMode = TRUE;
    for (int i = 0; i < 10 && pane.CanScrollDown(); i++)
        pane.ScrollPageDown();
    EXPECT_FALSE(pane.CanScrollDown());
    const int nEnd = pane.GetFirstVisibleIndex();
    pane.ScrollPageDown();
    EXPECT_EQ(nEnd, pane.GetFirstVisibleIndex());
    pane.m_bPageScrollMode = FALSE;
}

TEST_F(OutlookPane, HoldingTheDownButtonRepeatsUntilTheEnd)
{
    AddButtons(8);
    ASSERT_TRUE(pane.GetScrollDownButton().IsWindowVisible());
    CRect rect;
    pane.GetScrollDownButton().GetWindowRect(rect);
    MoveCursor(rect.CenterPoint());
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    // The press scrolls once at once; held, the button repeats to the end.
    orvisk_test::WaitFor([&] { return pane.GetFirstVisibleIndex() >= 1; },
                         [] { orvisk_test::DispatchPendingPreTranslated(); });
    const int nAfterPress = pane.GetFirstVisibleIndex();
    EXPECT_GE(nAfterPress, 1);
    orvisk_test::WaitFor([&] { return !pane.CanScrollDown(); }, [] { orvisk_test::DispatchPendingPreTranslated(); });
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(40);
    EXPECT_GT(pane.GetFirstVisibleIndex(), nAfterPress);
    EXPECT_FALSE(pane.CanScrollDown());
    const int nEnd = pane.GetFirstVisibleIndex();
    Pump(500);
    EXPECT_EQ(nEnd, pane.GetFirstVisibleIndex());
}

// Each press of a double click on a scroll button scrolls once.
TEST_F(OutlookPane, ADoubleClickOnTheDownButtonScrollsTwice)
{
    AddButtons(8);
    ASSERT_TRUE(pane.GetScrollDownButton().IsWindowVisible());
    CRect rect;
    pane.GetScrollDownButton().GetWindowRect(rect);
    MoveCursor(rect.CenterPoint());
    Pump(20);
    orvisk_test::ClickHere(2);
    orvisk_test::WaitFor([&] { return pane.GetFirstVisibleIndex() >= 2; },
                         [] { orvisk_test::DispatchPendingPreTranslated(); });
    orvisk_test::PumpUntilInputTaken(30, [] { orvisk_test::DispatchPendingPreTranslated(); });
    EXPECT_EQ(2, pane.GetFirstVisibleIndex());
}

// A press on a scroll button counts where it was made, even when the mouse
// has left the button before the pane reads the press.
TEST_F(OutlookPane, APressOnAScrollButtonCountsWhenTheMouseLeavesBeforeItIsRead)
{
    AddButtons(8);
    ASSERT_TRUE(pane.GetScrollDownButton().IsWindowVisible());
    CRect rectButton, rectHost;
    pane.GetScrollDownButton().GetWindowRect(rectButton);
    host.GetWindowRect(rectHost);
    orvisk_test::SendMoveTo(rectButton.CenterPoint());
    const auto pumpOnce = [] { orvisk_test::DispatchPendingPreTranslated(); };
    ASSERT_TRUE(orvisk_test::PumpUntil(
        [&] {
            CPoint pt;
            ::GetCursorPos(&pt);
            return pt == rectButton.CenterPoint();
        },
        5000, pumpOnce));
    const int nBefore = pane.GetFirstVisibleIndex();
    // Press and move far away with nothing read in between.
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTDOWN);
    orvisk_test::SendMoveTo(CPoint(rectHost.right + 200, rectHost.bottom + 100));
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return pane.GetFirstVisibleIndex() > nBefore; }, 3000, pumpOnce));
    orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
    Pump(40);
    // One step for the press: the held button was left, so it repeats no more.
    EXPECT_EQ(nBefore + 1, pane.GetFirstVisibleIndex());
}

COLORREF ScreenPixel(CWnd* pWnd, int x, int y)
{
    CPoint pt(x, y);
    pWnd->ClientToScreen(&pt);
    HDC hdc = ::GetDC(NULL);
    const COLORREF clr = ::GetPixel(hdc, pt.x, pt.y);
    ::ReleaseDC(NULL, hdc);
    return clr;
}

TEST_F(OutlookPane, TheBackgroundImageIsTiledFromTheTopLeftCorner)
{
    pane.SetBackImage(IDB_OUTLOOK_TEST_BACK);
    EXPECT_EQ((UINT)IDB_OUTLOOK_TEST_BACK, pane.GetBackImageID());
    EXPECT_TRUE(pane.IsDeepColorBackground());
    pane.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(30);
    const COLORREF red = RGB(200, 0, 0), blue = RGB(0, 0, 200);
    struct
    {
        int x, y;
        COLORREF clr;
    } cases[] = {{0, 0, red}, {3, 7, red}, {4, 0, blue}, {7, 7, blue}, {8, 0, red},
                 {12, 9, blue}, {17, 17, red}, {100, 250, blue}};
    for (const auto& c : cases)
        EXPECT_EQ(c.clr, ScreenPixel(&pane, c.x, c.y)) << c.x << "," << c.y;

    // Without an image, or with one that cannot be loaded: the solid colour.
    pane.SetBackColor(RGB(10, 120, 30));
    pane.SetBackImage(0);
    EXPECT_FALSE(pane.IsDeepColorBackground());
    pane.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(30);
    EXPECT_EQ(RGB(10, 120, 30), ScreenPixel(&pane, 5, 5));
    pane.SetBackImage(31999);
    EXPECT_EQ(0u, pane.GetBackImageID());
    EXPECT_TRUE(pane.IsDeepColorBackground());
    pane.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(30);
    EXPECT_EQ(RGB(10, 120, 30), ScreenPixel(&pane, 5, 5));
}

// Label colours: the pane's own, else on a background image the global
// bar text (grey text when disabled), else the visual manager's for the
// state.
TEST_F(OutlookPane, LabelColoursFollowThePaneTheBackgroundAndTheState)
{
    AddButtons(1, _T("WWWW"));
    CRAZPOutlookButton* pButton = DYNAMIC_DOWNCAST(CRAZPOutlookButton, pane.GetButton(0));
    ASSERT_NE(nullptr, pButton);
    const COLORREF clrBack = RGB(10, 120, 30);
    pane.SetBackColor(clrBack);
    const struct
    {
        const char* name;
        UINT uiBack;
        BOOL bDisabled;
        COLORREF clrOwn;
        COLORREF clrExpected;
    } cases[] = {
        {"plain", 0, FALSE, (COLORREF)-1,
         CRAZPVisualManager::GetInstance()->GetToolbarButtonTextColor(pButton, 0)},
        {"own colour", 0, FALSE, RGB(250, 240, 0), RGB(250, 240, 0)},
        {"background image", IDB_OUTLOOK_TEST_BACK, FALSE, (COLORREF)-1, g_razpGlobalData.clrBarText},
        {"disabled on an image", IDB_OUTLOOK_TEST_BACK, TRUE, RGB(250, 240, 0), g_razpGlobalData.clrGrayText},
    };
    for (const auto& c : cases)
    {
        pane.SetBackImage(c.uiBack);
        pane.m_clrText = c.clrOwn;
        if (c.bDisabled)
            pButton->m_nStyle |= TBBS_DISABLED;
        else
            pButton->m_nStyle &= ~TBBS_DISABLED;
        pane.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        Pump(20);
        // The label lies below the image.
        const CRect rect = pButton->Rect();
        int nExpected = 0;
        for (int y = rect.top + 5 + g_outlookImages.GetImageSize().cy + 2; y < rect.bottom; y++)
            for (int x = rect.left; x < rect.right; x++)
                nExpected += ScreenPixel(&pane, x, y) == c.clrExpected ? 1 : 0;
        EXPECT_GE(nExpected, 10) << c.name;
    }
    pane.SetBackImage(0);
    pane.m_clrText = (COLORREF)-1;
}

TEST_F(OutlookPane, ALongLabelEndsWithAnEllipsis)
{
    AddButtons(1, _T("Camera"));
    ASSERT_TRUE(pane.AddButtonFromIcon(::LoadIcon(NULL, IDI_INFORMATION), _T("Northgatecameraentrance"), 5100));
    pane.SetBackColor(RGB(255, 255, 255));
    pane.m_clrText = RGB(0, 0, 0);
    pane.SetWindowPos(NULL, 0, 0, 60, 300, SWP_NOMOVE | SWP_NOZORDER);
    pane.AdjustLocations();
    pane.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(30);
    CRAZPOutlookButton* pShort = DYNAMIC_DOWNCAST(CRAZPOutlookButton, pane.GetButton(0));
    CRAZPOutlookButton* pLong = DYNAMIC_DOWNCAST(CRAZPOutlookButton, pane.GetButton(1));
    ASSERT_NE(nullptr, pLong);
    EXPECT_TRUE(pShort->m_bTextFits);
    EXPECT_FALSE(pLong->m_bTextFits);
    // The label is cut with dots before the button's right edge: the dark
    // text ends at least a few pixels inside it, and its last marks are
    // dots (small, on the text's baseline only).
    CRect rect = pLong->Rect();
    auto dark = [&](int x, int y) { return GetGValue(ScreenPixel(&pane, x, y)) < 0x80; };
    int xLast = -1, yTop = rect.bottom, yBottom = -1;
    for (int y = rect.bottom - 20; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            if (dark(x, y))
            {
                xLast = std::max(xLast, x);
                yTop = std::min(yTop, y);
                yBottom = std::max(yBottom, y);
            }
    ASSERT_GT(xLast, rect.left);
    EXPECT_LT(xLast, rect.right - 2);
    int nDotRows = 0;
    for (int y = yTop; y <= yBottom; y++)
        nDotRows += dark(xLast, y) ? 1 : 0;
    EXPECT_LE(nDotRows, 2);
    CRect rectScreen;
    pane.GetWindowRect(rectScreen);
    orvisk_test::SaveScreenPng(rectScreen, "outlook_pane_ellipsis");
}

TEST_F(OutlookPane, RestoringTheOriginalStateCopiesTheOriginalButtons)
{
    EXPECT_FALSE(pane.CanBeRestored());
    EXPECT_FALSE(pane.RestoreOriginalState());
    EXPECT_FALSE(pane.SmartUpdate(CObList()));
    AddButtons(3);
    pane.CopyButtons(pane.GetAllButtons(), pane.m_OrigButtons);
    ASSERT_EQ(3, (int)pane.m_OrigButtons.GetCount());
    EXPECT_TRUE(pane.CanBeRestored());
    pane.RemoveButton(1);
    pane.RemoveButton(0);
    ASSERT_EQ(1, pane.GetCount());
    EXPECT_TRUE(pane.RestoreOriginalState());
    ASSERT_EQ(3, pane.GetCount());
    for (int i = 0; i < 3; i++)
    {
        CRAZPOutlookButton* pButton = DYNAMIC_DOWNCAST(CRAZPOutlookButton, pane.GetButton(i));
        ASSERT_NE(nullptr, pButton);
        EXPECT_EQ((UINT)(5000 + i), pButton->m_nID);
        EXPECT_EQ(&pane, pButton->m_pWndParentBar);
        EXPECT_NE(pane.m_OrigButtons.GetAt(pane.m_OrigButtons.FindIndex(i)), pButton);
    }

    // The same originals: nothing to do; changed originals: restored.
    CObList same;
    pane.CopyButtons(pane.m_OrigButtons, same);
    pane.RemoveButton(2);
    EXPECT_FALSE(pane.SmartUpdate(same));
    EXPECT_EQ(2, pane.GetCount());
    ((CRAZPToolbarButton*)same.GetHead())->m_nID = 6000;
    EXPECT_TRUE(pane.SmartUpdate(same));
    EXPECT_EQ(3, pane.GetCount());
    CObList shorter;
    pane.CopyButtons(pane.m_OrigButtons, shorter);
    delete (CRAZPToolbarButton*)shorter.RemoveTail();
    pane.RemoveButton(0);
    EXPECT_TRUE(pane.SmartUpdate(shorter));
    EXPECT_EQ(3, pane.GetCount());
    pane.CopyButtons(CObList(), same);
    pane.CopyButtons(CObList(), shorter);
}

// A data object holding one dragged button, as a customizing drag carries it.
class CDraggedButton
{
public:
    explicit CDraggedButton(CRAZPToolbarButton& button)
    {
        m_source = new COleDataSource;
        button.PrepareDrag(*m_source);
        m_data.Attach(m_source->GetDataObject(), FALSE);
    }
    ~CDraggedButton()
    {
        m_data.Release();
        m_source->InternalRelease();
    }
    COleDataObject m_data;

private:
    COleDataSource* m_source;
};

TEST_F(OutlookPane, OnlyOutlookButtonsMayBeDropped)
{
    ASSERT_TRUE(AfxOleInit());
    CRAZPOutlookButton outlookButton;
    outlookButton.m_nID = 7001;
    outlookButton.m_strText = _T("Viewer");
    CRAZPToolbarButton plainButton(7002, 0, _T("Plain"));
    CDraggedButton outlookDrag(outlookButton), plainDrag(plainButton);

    CRAZPToolbarButton* pDropped = pane.CreateDroppedButton(&outlookDrag.m_data);
    ASSERT_NE(nullptr, pDropped);
    EXPECT_TRUE(pDropped->IsKindOf(RUNTIME_CLASS(CRAZPOutlookButton)));
    EXPECT_EQ(7001u, pDropped->m_nID);
    delete pDropped;
    EXPECT_EQ(nullptr, pane.CreateDroppedButton(&plainDrag.m_data));
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, pane.OnDragOver(&plainDrag.m_data, 0, CPoint(10, 10)));

    // Over a shown scroll button the drag scrolls the column and drops nothing.
    AddButtons(8);
    ASSERT_TRUE(pane.GetScrollDownButton().IsWindowVisible());
    CRect rect;
    pane.GetScrollDownButton().GetWindowRect(rect);
    pane.ScreenToClient(rect);
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, pane.OnDragOver(&outlookDrag.m_data, 0, rect.CenterPoint()));
    EXPECT_EQ(1, pane.GetFirstVisibleIndex());
    ASSERT_TRUE(pane.GetScrollUpButton().IsWindowVisible());
    pane.GetScrollUpButton().GetWindowRect(rect);
    pane.ScreenToClient(rect);
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, pane.OnDragOver(&outlookDrag.m_data, 0, rect.CenterPoint()));
    EXPECT_EQ(0, pane.GetFirstVisibleIndex());
}

// The highlighted state each draw passes to the button.
class CHighlightRecordingButton : public CRAZPOutlookButton
{
public:
    std::vector<BOOL> m_highlights;
    void OnDraw(CDC* pDC, const CRect& rect, CRAZPToolBarImages* pImages, BOOL bHorz, BOOL bCustomizeMode,
                BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) override
    {
        m_highlights.push_back(bHighlight);
        CRAZPOutlookButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
    }
};

// While the toolbars are customized only a locked pane shows its hot button.
TEST_F(OutlookPane, InCustomizeModeOnlyALockedPaneHighlights)
{
    CHighlightRecordingButton* pButton = new CHighlightRecordingButton;
    pButton->m_nID = 5000;
    pButton->m_strText = _T("Hot");
    ASSERT_GE(pane.InsertButton(*pButton, -1), 0);
    pane.AdjustLocations();
    const UINT_PTR old = g_pToolbarCustomizeWnd;
    const struct
    {
        BOOL bCustomize, bLocked, bExpected;
    } cases[] = {{FALSE, FALSE, TRUE}, {TRUE, FALSE, FALSE}, {TRUE, TRUE, TRUE}};
    for (const auto& c : cases)
    {
        g_pToolbarCustomizeWnd = c.bCustomize ? (UINT_PTR)host.m_hWnd : 0;
        pane.m_bLocked = c.bLocked;
        pane.m_iHighlighted = 0;
        pane.m_iPressed = -1;
        pButton->m_highlights.clear();
        pane.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        g_pToolbarCustomizeWnd = old;
        ASSERT_FALSE(pButton->m_highlights.empty());
        EXPECT_EQ(c.bExpected, pButton->m_highlights.back()) << c.bCustomize << c.bLocked;
    }
    pane.m_bLocked = FALSE;
    pane.m_iHighlighted = -1;
}

TEST_F(OutlookPane, TheCustomizeMenuGreysWhatAnOutlookButtonCannotChange)
{
    AddButtons(1);
    const UINT greyed[] = {16910, 16911, 16913, 16914, 16915, 16916, 16917};
    CMenu menu;
    menu.CreatePopupMenu();
    for (UINT id = 16910; id <= 16917; id++)
        menu.AppendMenu(MF_STRING, id, _T("Item"));
    const UINT_PTR old = g_pToolbarCustomizeWnd;
    g_pToolbarCustomizeWnd = (UINT_PTR)host.m_hWnd;
    EXPECT_TRUE(pane.OnCustomizeMenu(pane.GetButton(0), &menu));
    g_pToolbarCustomizeWnd = old;
    for (UINT id : greyed)
        EXPECT_TRUE(menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
    EXPECT_FALSE(menu.GetMenuState(16912, MF_BYCOMMAND) & MF_GRAYED);
    menu.DestroyMenu();
}

// A first visible index left past the last button (buttons removed while the
// column was scrolled): scrolling up changes nothing, and a growing pane
// must still finish its size change.
TEST_F(OutlookPane, AGrowingPaneWhoseFirstIndexIsPastTheButtonsFinishesItsSizeChange)
{
    AddButtons(8);
    pane.SetWindowPos(NULL, 0, 0, 120, ButtonHeight(), SWP_NOMOVE | SWP_NOZORDER);
    Pump(20);
    for (int i = 0; i < 5; i++)
        pane.ScrollDown();
    ASSERT_EQ(5, pane.GetFirstVisibleIndex());
    const int nOffset = pane.GetScrollOffset();
    ASSERT_GT(nOffset, 0);
    for (int i = 7; i >= 3; i--)
        pane.RemoveButton(i);
    ASSERT_EQ(3, pane.GetCount());
    pane.SetWindowPos(NULL, 0, 0, 120, 500, SWP_NOMOVE | SWP_NOZORDER);
    Pump(20);
    CRect rectClient;
    pane.GetClientRect(rectClient);
    EXPECT_EQ(500, rectClient.Height());
    EXPECT_EQ(nOffset, pane.GetScrollOffset());
}

// The pane's background is the visual manager's bar-background fill, which
// hands an outlook pane to the pane's own FillWorkArea.
class CRecordingPane : public CRAZPOutlookBarPane
{
public:
    int m_nFills = 0;
    CRect m_rectFilled;
    void FillWorkArea(CDC* pDC, CRect rect) override
    {
        m_nFills++;
        m_rectFilled = rect;
        pDC->FillSolidRect(rect, RGB(1, 200, 3));
    }
};

TEST_F(OutlookPane, TheBarBackgroundFillReachesThePanesWorkArea)
{
    CRecordingPane recording;
    ASSERT_TRUE(recording.Create(&host, WS_CHILD, 2, 0));
    CDC dc;
    HDC hdcScreen = ::GetDC(NULL);
    dc.Attach(::CreateCompatibleDC(hdcScreen));
    CBitmap bmp;
    bmp.Attach(::CreateCompatibleBitmap(hdcScreen, 40, 40));
    ::ReleaseDC(NULL, hdcScreen);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 40, 40, RGB(0, 0, 0));
    CRAZPVisualManager::GetInstance()->FillBarBackground(&dc, &recording, CRect(0, 0, 30, 20),
                                                         CRect(5, 5, 10, 10));
    EXPECT_EQ(1, recording.m_nFills);
    EXPECT_EQ(CRect(0, 0, 30, 20), recording.m_rectFilled);
    EXPECT_EQ(RGB(1, 200, 3), dc.GetPixel(29, 19));
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(30, 20));
    dc.SelectObject(pOld);
    recording.DestroyWindow();
}

// A visual manager with an extra button border that records where the
// outlook buttons fill their interior and draw their border.
class CExtraBorderManager : public CRAZPVisualManager
{
public:
    CSize m_sizeExtra;
    CRect m_rectFilled, m_rectBorder;
    int m_nFillState = -1, m_nBorderState = -1;
    CSize GetButtonExtraBorder() override { return m_sizeExtra; }
    void FillButtonInterior(CDC* pDC, CRAZPToolbarButton* pButton, CRect rect, int state) override
    {
        m_rectFilled = rect;
        m_nFillState = state;
        CRAZPVisualManager::FillButtonInterior(pDC, pButton, rect, state);
    }
    void DrawButtonBorder(CDC* pDC, CRAZPToolbarButton* pButton, CRect rect, int state) override
    {
        m_rectBorder = rect;
        m_nBorderState = state;
        CRAZPVisualManager::DrawButtonBorder(pDC, pButton, rect, state);
    }
};

// With an extra button border the image sits in the button shrunk by half
// the border plus one, and its frame grows by half the border less one
// before the interior is filled and the border drawn around it.
TEST_F(OutlookPane, AnExtraButtonBorderShrinksTheImagePlaceAndGrowsItsFrame)
{
    const CSize cases[] = {CSize(0, 0), CSize(8, 6), CSize(12, 10)};
    for (const CSize& sizeExtra : cases)
    {
        delete g_pVisualManager;
        CExtraBorderManager* pManager = new CExtraBorderManager;
        pManager->m_sizeExtra = sizeExtra;
        pane.RemoveAllButtons();
        AddButtons(1);
        pane.m_iHighlighted = 0;
        pane.m_iPressed = -1;
        pane.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        const CRect rect = pane.GetButton(0)->Rect();
        const CSize sizeImage = g_outlookImages.GetImageSize();
        const BOOL bExtra = sizeExtra.cx != 0 || sizeExtra.cy != 0;
        CRect rectInner = rect;
        if (bExtra)
            rectInner.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
        CRect rectFrame(CPoint(rectInner.left + (rectInner.Width() - sizeImage.cx) / 2, rectInner.top + 5),
                        sizeImage);
        rectFrame.InflateRect(2, 2);
        if (bExtra)
            rectFrame.InflateRect(sizeExtra.cx / 2 - 1, sizeExtra.cy / 2 - 1);
        EXPECT_EQ(rectFrame, pManager->m_rectFilled) << sizeExtra.cx;
        EXPECT_EQ(2, pManager->m_nFillState) << sizeExtra.cx;
        EXPECT_EQ(rectFrame, pManager->m_rectBorder) << sizeExtra.cx;
        EXPECT_EQ(2, pManager->m_nBorderState) << sizeExtra.cx;
        pane.m_iHighlighted = -1;
        delete g_pVisualManager;
        CRAZPVisualManager::GetInstance();
    }
}

// On a deep-colour background a hot button darkens the image frame (or,
// without an image, its whole inner rectangle) to 85 %; a cold button or
// one drawn while customizing leaves the background as it is.
TEST_F(OutlookPane, AHotButtonOnADeepColourBackgroundDarkensWhatLiesUnderIt)
{
    AddButtons(1);
    pane.SetBackImage(IDB_OUTLOOK_TEST_BACK);
    ASSERT_TRUE(pane.IsDeepColorBackground());
    CRAZPOutlookButton* pButton = DYNAMIC_DOWNCAST(CRAZPOutlookButton, pane.GetButton(0));
    ASSERT_NE(nullptr, pButton);
    const CRect rect(0, 0, 80, 70);
    const COLORREF clrBack = RGB(200, 100, 40), clrDark = RGB(170, 85, 34);
    const CSize sizeImage = g_outlookImages.GetImageSize();
    // A pixel of the image frame above the image, and the button's centre.
    const CPoint ptFrame(rect.left + (rect.Width() - sizeImage.cx) / 2 + sizeImage.cx / 2, rect.top + 5 - 1);
    const CPoint ptCentre = rect.CenterPoint();
    const struct
    {
        BOOL bImage, bHighlight, bCustomize;
        COLORREF clrFrame, clrCentre;
    } cases[] = {
        {TRUE, TRUE, FALSE, clrDark, clrBack},   {TRUE, FALSE, FALSE, clrBack, clrBack},
        {TRUE, TRUE, TRUE, clrBack, clrBack},    {FALSE, TRUE, FALSE, clrDark, clrDark},
        {FALSE, FALSE, FALSE, clrBack, clrBack}, {FALSE, TRUE, TRUE, clrBack, clrBack},
    };
    const int iImage = pButton->GetImage();
    for (const auto& c : cases)
    {
        HDC hdcScreen = ::GetDC(NULL);
        CDC dc;
        dc.Attach(::CreateCompatibleDC(hdcScreen));
        CBitmap bmp;
        bmp.Attach(::CreateCompatibleBitmap(hdcScreen, rect.Width(), rect.Height()));
        ::ReleaseDC(NULL, hdcScreen);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(rect, clrBack);
        pButton->SetImage(c.bImage ? iImage : -1);
        CRAZPImageDrawContext ctx;
        g_outlookImages.PrepareDrawImage(ctx);
        pButton->OnDraw(&dc, rect, &g_outlookImages, FALSE, c.bCustomize, c.bHighlight, TRUE, TRUE);
        g_outlookImages.EndDrawImage(ctx);
        EXPECT_EQ(c.clrFrame, dc.GetPixel(ptFrame)) << c.bImage << c.bHighlight << c.bCustomize;
        EXPECT_EQ(c.clrCentre, dc.GetPixel(ptCentre.x, rect.bottom - 8)) << c.bImage << c.bHighlight << c.bCustomize;
        dc.SelectObject(pOld);
    }
    pButton->SetImage(iImage);
    pane.SetBackImage(0);
}

// While customizing, the selected button of an unlocked pane is framed; a
// selection past the last button is dropped.
TEST_F(OutlookPane, WhileCustomizingTheSelectedButtonIsFramed)
{
    AddButtons(2);
    pane.SetBackColor(RGB(255, 255, 255));
    const CRect rect = pane.GetButton(1)->Rect();
    // The frame's two left columns at mid-height of the button.
    auto frameColumns = [&]() {
        std::vector<COLORREF> pixels;
        for (int x = rect.left; x < rect.left + 2; x++)
            for (int y = rect.CenterPoint().y; y < rect.CenterPoint().y + 2; y++)
                pixels.push_back(ScreenPixel(&pane, x, y));
        return pixels;
    };
    const UINT_PTR old = g_pToolbarCustomizeWnd;
    g_pToolbarCustomizeWnd = (UINT_PTR)host.m_hWnd;
    pane.m_iSelected = -1;
    pane.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(20);
    const std::vector<COLORREF> plain = frameColumns();
    pane.m_iSelected = 1;
    pane.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(20);
    const std::vector<COLORREF> framed = frameColumns();
    pane.m_iSelected = 5;
    pane.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(20);
    const int iAfter = pane.m_iSelected;
    pane.m_bLocked = TRUE;
    pane.m_iSelected = 1;
    pane.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(20);
    const std::vector<COLORREF> locked = frameColumns();
    pane.m_bLocked = FALSE;
    pane.m_iSelected = -1;
    g_pToolbarCustomizeWnd = old;
    for (COLORREF clr : plain)
        EXPECT_EQ(RGB(255, 255, 255), clr);
    EXPECT_NE(plain, framed);
    EXPECT_EQ(plain, locked);
    EXPECT_EQ(-1, iAfter);
}

// The non-client area is the control bar's border insets: border lines,
// border widths and the gripper of a vertical bar.
TEST_F(OutlookPane, TheNonClientAreaIsTheBarsBorderInsets)
{
    pane.SetBarStyle(pane.GetBarStyle() | CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_GRIPPER);
    pane.m_cxLeftBorder = 2;
    pane.SetWindowPos(NULL, 0, 0, 120, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CRect rectClient;
    pane.GetClientRect(rectClient);
    // Left: the border line; top: the line, the left border width (a
    // vertical bar turns its borders) and the 7-pixel gripper.
    EXPECT_EQ(CSize(120 - 1, 300 - 10), rectClient.Size());
    CRect rectWindow;
    pane.GetWindowRect(rectWindow);
    CPoint ptOrigin(0, 0);
    pane.ClientToScreen(&ptOrigin);
    EXPECT_EQ(CPoint(rectWindow.left + 1, rectWindow.top + 10), ptOrigin);
    pane.SetBarStyle(pane.GetBarStyle() & ~(CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_GRIPPER));
    pane.m_cxLeftBorder = 0;
    pane.SetWindowPos(NULL, 0, 0, 120, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    pane.GetClientRect(rectClient);
    EXPECT_EQ(CSize(120, 300), rectClient.Size());
}

// The pane takes the focus as a plain window: it remembers no window to
// hand the focus back to.
class CFocusPane : public CRAZPOutlookBarPane
{
public:
    HWND LastFocus() const { return m_hwndLastFocus; }
};

TEST_F(OutlookPane, TakingTheFocusRemembersNoWindow)
{
    CFocusPane focusPane;
    ASSERT_TRUE(focusPane.Create(&host, WS_CHILD | WS_VISIBLE, 3, 0));
    focusPane.m_bKeyboardFocus = TRUE;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(130, 0, 190, 20), &host, 4));
    edit.SetFocus();
    ASSERT_EQ(edit.m_hWnd, ::GetFocus());
    focusPane.SetFocus();
    EXPECT_EQ(focusPane.m_hWnd, ::GetFocus());
    EXPECT_EQ(NULL, focusPane.LastFocus());
    edit.DestroyWindow();
    focusPane.DestroyWindow();
}

}  // namespace
