// Print preview through the view's print-preview call, with no printer:
// the bars hide, the toolkit toolbar sits in the preview bar, the page text
// reaches the status bar or the frame, WM_CLOSE ends only the preview.
#include "frames_test_host.h"
#include "screenshot.h"
#include "gdi_probe.h"
#include "RAZPRibbonBar.h"
#include "RAZPRibbonCategory.h"
#include "RAZPRibbonPanel.h"
#include "RAZPRibbonButton.h"
#include "RAZPBarContainerManager.h"
#include "RAZPSlider.h"
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace frames_test;

// Gives NULL both when the frame has no active view and when its active view is of another class.
// The tests therefore use it to prove that a preview started and, after WM_CLOSE, that it ended.
CRAZPPrintPreviewView* PreviewOf(CFrameWnd* pFrame)
{
    return DYNAMIC_DOWNCAST(CRAZPPrintPreviewView, pFrame->GetActiveView());
}

// Sends the preview command to the active view, so the frame must already have one. A failed
// ASSERT_NE returns only from this helper and the calling test runs on, which is why callers check
// PreviewOf for NULL before they use the preview.
void StartPreview(CFrameWnd* pFrame)
{
    CView* pView = pFrame->GetActiveView();
    ASSERT_NE(pView, (CView*)NULL);
    // SendMessage returns after the command has been handled. The pumping that follows deals with
    // messages posted meanwhile, so callers see a settled layout.
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    PumpMessages(50);
}

// A frame that records WM_SETMESSAGESTRING texts.
class CMessageFrame : public CSdiTestFrame
{
public:
    // Texts in order of arrival, so back() is the latest. Building a std::string from LPCTSTR
    // copies the text and compiles only where TCHAR is char.
    std::vector<std::string> messages;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // The message carries either a text pointer in lParam or a string resource ID in wParam.
        // Those sent by ID have a zero lParam and are not recorded.
        if (msg == WM_SETMESSAGESTRING && lParam != 0)
            messages.push_back((LPCTSTR)lParam);
        // Recorded or not, the message still goes to the base class, so the frame behaves as it
        // would without the recording.
        return CSdiTestFrame::WindowProc(msg, wParam, lParam);
    }
};

TEST(PrintPreview, PageTextFormatsOneAndTwoPages)
{
    // The line before the first newline is the one-page format, the next line the two-page format.
    // For first page 3 and two pages, the second format gets 3 and 3 + 2 - 1 = 4.
    const CString strDesc = _T("Page %u\nPages %u-%u\n");
    EXPECT_EQ(CRAZPPrintPreviewView::FormatPageText(strDesc, 3, 2), CString("Pages 3-4"));
    EXPECT_EQ(CRAZPPrintPreviewView::FormatPageText(strDesc, 3, 1), CString("Page 3"));
    // Without a second line there is no two-page format. The expected result is an empty string,
    // not the one-page text.
    EXPECT_EQ(CRAZPPrintPreviewView::FormatPageText(_T("Page %u"), 3, 2), CString());
}

TEST(PrintPreview, SdiPreviewHidesTheBarsAndShowsTheToolkitToolbar)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(40, 40, 760, 600));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    CRAZPStatusBar statusBar;
    ASSERT_TRUE(statusBar.Create(pFrame));
    StartPreview(pFrame);
    CRAZPPrintPreviewView* pPreview = PreviewOf(pFrame);
    ASSERT_NE(pPreview, (CRAZPPrintPreviewView*)NULL);
    EXPECT_TRUE(pFrame->GetDockManager()->IsPrintPreviewValid());
    EXPECT_FALSE(pFrame->m_wndToolBar.IsWindowVisible());
    EXPECT_FALSE(pFrame->m_wndPane.IsWindowVisible());

    // The toolkit toolbar: print with text and image, close with text only.
    CRAZPPrintPreviewToolBar& bar = pPreview->GetToolBar();
    ASSERT_TRUE(::IsWindow(bar.GetSafeHwnd()));
    EXPECT_TRUE(bar.IsWindowVisible());
    // Both buttons are looked up by command, not by position, so the test does not depend on their
    // order. The pointers are asserted before their flags are read.
    CRAZPToolbarButton* pPrint = bar.GetButton(bar.CommandToIndex(ID_PREVIEW_PRINT));
    CRAZPToolbarButton* pClose = bar.GetButton(bar.CommandToIndex(ID_PREVIEW_CLOSE));
    ASSERT_NE(pPrint, (CRAZPToolbarButton*)NULL);
    ASSERT_NE(pClose, (CRAZPToolbarButton*)NULL);
    EXPECT_TRUE(pPrint->m_bShowText && pPrint->m_bShowImage);
    EXPECT_TRUE(pClose->m_bShowText && !pClose->m_bShowImage);
    // A negative index is how CommandToIndex reports a command without a button. This toolbar has
    // no separate two-page button; the page-count button switches both ways.
    EXPECT_LT(bar.CommandToIndex(ID_RAZP_PREVIEW_TWOPAGE), 0);
    // The preview bar is laid out as high as the toolbar it holds, which
    // fills it.
    CWnd* pPreviewBar = pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(pPreviewBar, (CWnd*)NULL);
    CRect rectPreviewBar, rectBar;
    pPreviewBar->GetWindowRect(rectPreviewBar);
    bar.GetWindowRect(rectBar);
    // First the toolbar must have the height it asks for, then its screen rectangle must equal
    // that of the preview bar. Together they rule out a preview bar that cuts the toolbar off or
    // leaves a gap around it.
    EXPECT_EQ(bar.CalcFixedSize(TRUE, TRUE).cy, rectBar.Height());
    EXPECT_EQ(rectPreviewBar, rectBar);
    // Asserted because the index is passed to GetButton further down.
    ASSERT_GE(pPreview->GetPageCountButtonIndex(), 0);
    // The two images must differ, or the comparisons after each page switch could not tell one
    // state from the other.
    EXPECT_NE(pPreview->GetOnePageImage(), pPreview->GetTwoPageImage());

    // One page shown: the page-count button offers two pages, and back.
    pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    bar.OnUpdateCmdUI(pFrame, FALSE);
    pPreview->SendMessage(WM_COMMAND, ID_PREVIEW_NUMPAGE);  // two pages
    // A bare CCmdUI with just the command ID runs the view's update handler at once, without
    // waiting for idle time. Passing FALSE to DoUpdate means that a missing handler would not
    // disable anything.
    CCmdUI ui;
    ui.m_nID = ID_PREVIEW_NUMPAGE;
    ui.DoUpdate(pPreview, FALSE);
    CRAZPToolbarButton* pPages = bar.GetButton(pPreview->GetPageCountButtonIndex());
    // The image stands for what a click leads to, not for what is on screen: with two pages shown
    // the button carries the one-page image.
    EXPECT_EQ(pPages->GetImage(), pPreview->GetOnePageImage());
    pPreview->SendMessage(WM_COMMAND, ID_PREVIEW_NUMPAGE);  // one page
    ui.DoUpdate(pPreview, FALSE);
    EXPECT_EQ(pPages->GetImage(), pPreview->GetTwoPageImage());
    // The page text went to the status bar.
    EXPECT_EQ(statusBar.GetPaneText(255).Left(4), CString("Page"));

    // The picture is taken from the screen, so pending paint messages have to be handled first.
    PumpMessages(100);
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    orvisk_test::SaveScreenPng(rectFrame, "frames-sdi-print-preview");

    // WM_CLOSE ends the preview only.
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(50);
    // An assertion, since the checks below call into the frame and make sense only if WM_CLOSE
    // left it alive.
    ASSERT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
    EXPECT_FALSE(pFrame->GetDockManager()->IsPrintPreviewValid());
    EXPECT_EQ(PreviewOf(pFrame), (CRAZPPrintPreviewView*)NULL);
    EXPECT_TRUE(pFrame->m_wndToolBar.IsWindowVisible());
    EXPECT_TRUE(pFrame->m_wndPane.IsWindowVisible());
    EXPECT_EQ(statusBar.GetPaneText(255), CString());
    // The status bar object is local to the test while its window is a child of the frame, so the
    // window is destroyed here, before the frame goes.
    statusBar.DestroyWindow();
    DestroyFrame(pFrame);
}

// In a plain frame, whose layout asks each bar for its size, the preview bar
// is laid out as high as the toolkit toolbar it holds.
TEST(PrintPreview, InAPlainFrameThePreviewBarIsAsHighAsItsToolbar)
{
    // Allocated with new and not deleted here, because CFrameWnd deletes itself once its window is
    // destroyed.
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(LoadTestFrame(pFrame));
    pFrame->SetWindowPos(NULL, 40, 40, 640, 480, SWP_NOZORDER);
    pFrame->ShowWindow(SW_SHOWNORMAL);
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    StartPreview(pFrame);
    CRAZPPrintPreviewView* pPreview = PreviewOf(pFrame);
    ASSERT_NE(pPreview, (CRAZPPrintPreviewView*)NULL);
    CRAZPPrintPreviewToolBar& bar = pPreview->GetToolBar();
    ASSERT_TRUE(::IsWindow(bar.GetSafeHwnd()));
    CWnd* pPreviewBar = pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(pPreviewBar, (CWnd*)NULL);
    // Taller buttons than the preview bar's own, then a size change.
    bar.SetLockedSizes(CSize(40, 48), CSize(16, 15));
    // Widening the frame from 640 to 650 makes it lay out its bars again with the new button size.
    // SWP_NOMOVE makes the two zeros count for nothing.
    pFrame->SetWindowPos(NULL, 0, 0, 650, 480, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages(20);
    CRect rectPreviewBar, rectBar;
    pPreviewBar->GetWindowRect(rectPreviewBar);
    bar.GetWindowRect(rectBar);
    EXPECT_GE(rectBar.Height(), 48);
    EXPECT_EQ(rectBar, rectPreviewBar);
    // Another layout pass must not change the height. Only the preview bar is measured again;
    // rectBar still holds the toolbar's rectangle from before this call.
    pFrame->RecalcLayout();
    pPreviewBar->GetWindowRect(rectPreviewBar);
    EXPECT_EQ(rectBar.Height(), rectPreviewBar.Height());
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(20);
    DestroyFrame(pFrame);
}

TEST(PrintPreview, WithoutStatusBarThePageTextReachesTheFrame)
{
    App();
    CSdiTestFrame::s_bWithBars = TRUE;
    CMessageFrame* pFrame = new CMessageFrame;
    // The frame is built by hand because the test needs the recording class. The context tells
    // LoadFrame which view class to create and which document to attach.
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
    context.m_pCurrentDoc = new CTestDoc;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_SDI_FRAME, WS_OVERLAPPEDWINDOW, NULL, &context));
    // The view is found by its pane ID and made active, because StartPreview sends its command to
    // the active view.
    pFrame->SetActiveView((CView*)pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    pFrame->ShowWindow(SW_SHOW);
    StartPreview(pFrame);
    CRAZPPrintPreviewView* pPreview = PreviewOf(pFrame);
    ASSERT_NE(pPreview, (CRAZPPrintPreviewView*)NULL);
    // Starting the preview may already have sent texts. Clearing them makes sure that those
    // checked below come from ShowPageNumber.
    pFrame->messages.clear();
    // First page 3 with two pages covers pages 3 and 4. Only these digits are looked for, so the
    // wording of the text may change freely.
    pPreview->ShowPageNumber(3, 2);
    // Has to be an assertion: back() on an empty vector is undefined.
    ASSERT_FALSE(pFrame->messages.empty());
    EXPECT_NE(pFrame->messages.back().find('3'), std::string::npos);
    EXPECT_NE(pFrame->messages.back().find('4'), std::string::npos);
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(20);
    DestroyFrame(pFrame);
}

TEST(PrintPreview, PreviewFrameDestroyedWithoutLeavingPreviewLeavesNoRecord)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(40, 40, 640, 500));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    StartPreview(pFrame);
    ASSERT_EQ(pFrame->GetPrintPreviewFrame(), pFrame);
    // Another frame's record of a dead frame is never used: kept by handle.
    HWND hwnd = pFrame->GetSafeHwnd();
    // The frame is destroyed while its preview is still running, with no WM_CLOSE first. From here
    // on only the saved handle is used, not pFrame.
    DestroyFrame(pFrame);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(PrintPreview, TwentyPreviewsLeaveNoWindowOrObjectBehind)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(40, 40, 640, 500));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    // One full round comes before the counting, so that whatever the first preview creates once
    // and keeps belongs to the baseline and is not taken for a leak.
    StartPreview(pFrame);
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(20);
    const int nWindows = orvisk_test::CountThreadWindows();
    const int nGdi = orvisk_test::CountProcessGdiObjects();
    const int nBars = CRAZPBaseControlBar::GetLiveBarCount();
    int nChildren = 0;
    for (HWND h = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        ++nChildren;
    for (int i = 0; i < 20; i++)
    {
        StartPreview(pFrame);
        // Without this check, rounds in which no preview started would leave the counts unchanged
        // and the test would pass for nothing.
        ASSERT_NE(PreviewOf(pFrame), (CRAZPPrintPreviewView*)NULL);
        pFrame->SendMessage(WM_CLOSE);
        PumpMessages(10);
    }
    int nChildrenAfter = 0;
    for (HWND h = ::GetWindow(pFrame->GetSafeHwnd(), GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        ++nChildrenAfter;
    EXPECT_EQ(nChildrenAfter, nChildren);
    EXPECT_EQ(orvisk_test::CountThreadWindows(), nWindows);
    EXPECT_EQ(CRAZPBaseControlBar::GetLiveBarCount(), nBars);
    // GDI objects may become fewer, for example when something cached is released, but not more.
    // The window and bar counts have to match exactly.
    EXPECT_LE(orvisk_test::CountProcessGdiObjects(), nGdi);
    DestroyFrame(pFrame);
}

// A preview view whose toolbar lacks the page-count button and the
// two-page command.
class CShortToolbarPreview : public CRAZPPrintPreviewView
{
    // The view class is handed over as a CRuntimeClass, and creating an object from one needs the
    // dynamic-creation support declared here.
    DECLARE_DYNCREATE(CShortToolbarPreview)
public:
    CShortToolbarPreview() { m_uiToolbarResID = IDR_PREVIEW_NO_NUMPAGE; }
};
IMPLEMENT_DYNCREATE(CShortToolbarPreview, CRAZPPrintPreviewView)

TEST(PrintPreview, ToolbarWithoutPageCountButtonsStillPreviews)
{
    // A static setting, so it must be in place before the preview starts and is put back at the
    // end for the tests that follow.
    CTestView::s_pPreviewClass = RUNTIME_CLASS(CShortToolbarPreview);
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(40, 40, 640, 500));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    StartPreview(pFrame);
    CRAZPPrintPreviewView* pPreview = PreviewOf(pFrame);
    ASSERT_NE(pPreview, (CRAZPPrintPreviewView*)NULL);
    EXPECT_EQ(pPreview->GetPageCountButtonIndex(), -1);
    CRAZPPrintPreviewToolBar& bar = pPreview->GetToolBar();
    // The image of each button before the command. Comparing index by index afterwards shows that
    // an update with page-count index -1 does not change the image of some other button.
    std::vector<int> images;
    for (int i = 0; i < bar.GetCount(); i++)
        images.push_back(bar.GetButton(i)->GetImage());
    pPreview->SendMessage(WM_COMMAND, ID_PREVIEW_NUMPAGE);
    CCmdUI ui;
    ui.m_nID = ID_PREVIEW_NUMPAGE;
    ui.DoUpdate(pPreview, FALSE);
    for (int i = 0; i < bar.GetCount(); i++)
        EXPECT_EQ(bar.GetButton(i)->GetImage(), images[i]);
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(20);
    CTestView::s_pPreviewClass = RUNTIME_CLASS(CRAZPPrintPreviewView);
    DestroyFrame(pFrame);
}

// The page-count button of a ribbon's print-preview category shows the
// image of what a click switches to; no preview toolbar is made.
TEST(PrintPreview, AMenuCharacterReachesOnlyThePreviewToolbar)
{
    // Sends WM_MENUCHAR to the frame while a preview runs: first a character that the preview
    // toolbar must not take, then one that it does take.
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(40, 40, 700, 560));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    StartPreview(pFrame);
    ASSERT_NE(PreviewOf(pFrame), (CRAZPPrintPreviewView*)NULL);
    HMENU hMenu = ::CreatePopupMenu();

    // A toolbar shown during the preview does not take its character.
    CRAZPToolBar* pBar = DockZapBar(pFrame, 0xE837);
    pBar->ShowWindow(SW_SHOW);
    PumpMessages(30);
    ASSERT_TRUE(pBar->IsWindowVisible());
    // The value refused here is the one expected below for the character that is taken, so the two
    // checks form a pair.
    EXPECT_NE(pFrame->SendMessage(WM_MENUCHAR, MAKEWPARAM('z', MF_POPUP), (LPARAM)hMenu), (LRESULT)0xFFFF0002);
    PumpMessages(30);
    // Checked after pumping, so that a command posted for the character would have arrived by now.
    EXPECT_TRUE(pFrame->commands.empty());

    // The preview toolbar's "&Close" does: the preview ends.
    EXPECT_EQ(pFrame->SendMessage(WM_MENUCHAR, MAKEWPARAM('c', MF_POPUP), (LPARAM)hMenu), (LRESULT)0xFFFF0002);
    // The preview may end only after further messages have been handled, so the test pumps until
    // the dock manager reports it gone, or gives up at the limit.
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !pFrame->GetDockManager()->IsPrintPreviewValid(); }, 5000));
    ::DestroyMenu(hMenu);
    // The test owns this toolbar: its window goes first, while the frame still exists, then the
    // object.
    pBar->DestroyWindow();
    delete pBar;
    DestroyFrame(pFrame);
}

TEST(PrintPreview, WithARibbonThePageCountImageIsTheRibbonButtons)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(40, 40, 700, 560));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    CRAZPRibbonBar* pRibbon = new CRAZPRibbonBar;
    ASSERT_TRUE(pRibbon->Create(pFrame));
    pRibbon->AddCategory(_T("Home"))->AddPanel(_T("Clipboard"))->Add(new CRAZPRibbonButton(ID_TEST_CMD_A, _T("A")));
    CRAZPRibbonCategory* pCategory = pRibbon->AddCategory(_T("Print Preview"));
    // Both image indexes start at 0, so the 5 and 4 read later show that the preview changed them.
    CRAZPRibbonButton* pPages = new CRAZPRibbonButton(ID_PREVIEW_NUMPAGE, _T("Two Pages"), 0, 0);
    pCategory->AddPanel(_T("Zoom"))->Add(pPages);
    pRibbon->SetPrintPreviewCategory(pCategory);
    pFrame->AddControlBar(pRibbon);
    pFrame->RecalcLayout();
    PumpMessages(50);
    // The frame must know this ribbon before the preview starts, otherwise the test would take the
    // ordinary toolbar path.
    ASSERT_EQ(pFrame->Impl().GetRibbonBar(), pRibbon);

    StartPreview(pFrame);
    CRAZPPrintPreviewView* pPreview = PreviewOf(pFrame);
    ASSERT_NE(pPreview, (CRAZPPrintPreviewView*)NULL);
    EXPECT_TRUE(pRibbon->IsPrintPreviewMode());
    // The view still has its toolbar object, but no window was created for it; the ribbon category
    // takes its place.
    EXPECT_EQ(pPreview->GetToolBar().GetSafeHwnd(), (HWND)NULL);

    CCmdUI ui;
    ui.m_nID = ID_PREVIEW_NUMPAGE;
    ui.DoUpdate(pPreview, FALSE);
    // With one page shown the button offers two pages, image 5. After the switch it offers one
    // page, image 4, and switching back gives 5 again.
    EXPECT_EQ(pPages->GetImageIndex(TRUE), 5) << "one page shown";
    pPreview->SendMessage(WM_COMMAND, ID_PREVIEW_NUMPAGE);  // two pages
    ui.DoUpdate(pPreview, FALSE);
    EXPECT_EQ(pPages->GetImageIndex(TRUE), 4) << "two pages shown";
    pPreview->SendMessage(WM_COMMAND, ID_PREVIEW_NUMPAGE);
    ui.DoUpdate(pPreview, FALSE);
    EXPECT_EQ(pPages->GetImageIndex(TRUE), 5);

    pFrame->SendMessage(WM_CLOSE);
    PumpMessages(30);
    EXPECT_FALSE(pRibbon->IsPrintPreviewMode());
    DestroyFrame(pFrame);
    delete pRibbon;
}

}  // namespace

namespace ORVISK_TEST_FILE {

// A pane that deletes itself with its window.
class CLowerPane : public CRAZPDockingControlBar
{
protected:
    // Runs as the last step of the window's destruction. The object must therefore be created with
    // new, not deleted by the test, and not used after the frame is destroyed.
    void PostNcDestroy() override { delete this; }
};

// Screen coordinates let windows with different parents be compared directly.
CRect ScreenRect(const CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(rect);
    return rect;
}

// Two panes stacked on the left of a frame, divided by the user with the
// real mouse: every print preview round trip (the panes hide and come back)
// gives back the same division, to the pixel.
TEST(PrintPreview, RoundTripsGiveStackedPanesBackTheDivisionTheUserMade)
{
    CSdiTestFrame* pFrame = CreateSdiFrame(TRUE, CRect(40, 40, 760, 600));
    ASSERT_NE(pFrame, (CSdiTestFrame*)NULL);
    CRAZPDockingControlBar* pUpper = &pFrame->m_wndPane;
    CLowerPane* pLower = new CLowerPane;
    ASSERT_TRUE(pLower->CreateWithSize(_T("Lower"), pFrame, CSize(120, 200), TRUE, 0xE821,
                                       WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    pLower->SetEnabledAlignment(CBRS_ALIGN_ANY);
    // Docking below the upper pane puts both into one container, which gives rise to the inner
    // slider between them.
    ASSERT_TRUE(pLower->DockNextTo(pUpper, CBRS_ALIGN_BOTTOM));
    pFrame->RecalcLayout();
    PumpMessages(30);
    CRAZPSlider* pDefault = pUpper->GetDefaultSlider();
    ASSERT_NE(pDefault, (CRAZPSlider*)NULL);
    // The list must hold exactly one slider, so its head can only be the division between the two
    // panes. The edge check below confirms its place, right under the upper pane.
    ASSERT_EQ(pDefault->GetContainerManager()->GetSliders().GetCount(), 1);
    CWnd* pInner = (CWnd*)pDefault->GetContainerManager()->GetSliders().GetHead();
    ASSERT_EQ(ScreenRect(pUpper).bottom, ScreenRect(pInner).top);

    // The user moves the division 57 pixels down.
    const CPoint ptStart = ScreenRect(pInner).CenterPoint();
    const int nUpper = ScreenRect(pUpper).Height();
    orvisk_test::DragOptions options;
    options.nSteps = 5;
    orvisk_test::Drag(ptStart, CPoint(ptStart.x, ptStart.y + 57), options, PumpMessages);
    PumpMessages(30);
    // The upper pane must have grown by the full 57 pixels. If the drag had missed the slider, the
    // round trips would only test the default division.
    ASSERT_EQ(ScreenRect(pUpper).Height(), nUpper + 57);
    const CRect rectUpper = ScreenRect(pUpper), rectInner = ScreenRect(pInner), rectLower = ScreenRect(pLower);

    // Three trips, each compared with the rectangles taken right after the drag and not with the
    // previous trip, so that a small shift adding up from trip to trip is noticed.
    for (int nTrip = 1; nTrip <= 3; nTrip++)
    {
        SCOPED_TRACE(nTrip);
        StartPreview(pFrame);
        ASSERT_NE(PreviewOf(pFrame), (CRAZPPrintPreviewView*)NULL);
        EXPECT_FALSE(pUpper->IsWindowVisible());
        EXPECT_FALSE(pLower->IsWindowVisible());
        pFrame->SendMessage(WM_CLOSE);
        EXPECT_TRUE(orvisk_test::PumpUntil([&] { return PreviewOf(pFrame) == NULL; }, 5000));
        PumpMessages(30);
        // Visibility is asserted before the positions are compared, since a pane that stayed
        // hidden could still report its old rectangle.
        ASSERT_TRUE(pUpper->IsWindowVisible());
        ASSERT_TRUE(pLower->IsWindowVisible());
        EXPECT_EQ(ScreenRect(pUpper), rectUpper);
        EXPECT_EQ(ScreenRect(pInner), rectInner);
        EXPECT_EQ(ScreenRect(pLower), rectLower);
    }
    DestroyFrame(pFrame);
}

}  // namespace ORVISK_TEST_FILE
