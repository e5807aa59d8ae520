// The ribbon in the toolkit's frames: print preview of a view switches to the
// print-preview category and sets the page-count image; a maximized MDI
// child puts its caption buttons at the right of the tab row.
#include "ribbon_frames_host.h"

#include <vector>

#include <gtest/gtest.h>

#include "../support/framework_pump.h"
#include "../support/input_helpers.h"
#include "../support/screenshot.h"
#include "../support/window_helpers.h"

// Drives the toolkit's frames on the real screen: a window is built, the cursor moves and clicks,
// messages are pumped, and then the ribbon's state or its captured pixels are read. The preview
// test works on an SDI frame, the fixture builds an MDI frame around a document template, and the
// last test sets two host frames side by side. They share this one application object, so the main
// window and document manager set on it here are cleared again. Within a test each step starts
// from the state the step before left behind.
CWinApp g_ribbonFramesTestApp("OrviskRibbonFramesTests");

namespace ORVISK_TEST_FILE {

using namespace ribbon_host;
using orvisk_test::PumpMessages;

// Keeps the bar's own order, so comparing the result with an expected vector checks the order as
// well as the members.
std::vector<CRAZPRibbonCategory*> VisibleCategories(CRAZPRibbonBar& bar)
{
    std::vector<CRAZPRibbonCategory*> v;
    for (int i = 0; i < bar.GetCategoryCount(); i++)
        if (bar.GetCategory(i)->IsVisible())
            v.push_back(bar.GetCategory(i));
    return v;
}

// The element must already be laid out: its rectangle is in the bar's client coordinates and is
// turned into a screen point here. The first pump lets the bar see the cursor arrive before the
// press, the second lets the command of the click run.
void ClickElement(CRAZPRibbonBar& bar, CRAZPBaseRibbonElement* pElem)
{
    CPoint pt = pElem->GetRect().CenterPoint();
    bar.ClientToScreen(&pt);
    orvisk_test::MoveCursorTo(pt);
    PumpMessages(60);
    orvisk_test::ClickHere();
    PumpMessages(150);
}

TEST(RibbonPrintPreview, ShowsItsCategoryAndPageCountImageAndBringsTheOthersBack)
{
    CRibbonSdiFrame* pFrame = CreateSdiFrameWithView(CRect(40, 40, 1040, 600));
    ASSERT_NE(nullptr, pFrame);
    CView* pView = pFrame->GetActiveView();
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    PumpMessages(50);
    CRAZPRibbonBar& bar = pFrame->ribbon.bar;
    const RibbonParts& p = pFrame->ribbon.parts;
    CRAZPRibbonCategory* pPreview = pFrame->ribbon.pPreview;
    // Starts from a category that is not the first, so that the check after closing tells "the one
    // active before" from a plain fall back to the first.
    ASSERT_TRUE(bar.SetActiveCategory(p.pView));
    const std::vector<CRAZPRibbonCategory*> before{p.pHome, p.pView, p.pDesign};
    // The preview category exists already but is not in this list: it is hidden until preview
    // starts.
    ASSERT_EQ(before, VisibleCategories(bar));
    CRAZPRibbonButton* pPages = DYNAMIC_DOWNCAST(CRAZPRibbonButton, pPreview->FindByID(ID_PREVIEW_NUMPAGE, FALSE));
    ASSERT_NE(nullptr, pPages);

    // Sent and not posted, so the view's handler has returned before the pump lets the new layout
    // settle.
    pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    PumpMessages(100);
    // While previewing, the frame's active view is the preview view; the view saved above is
    // compared again after closing.
    CRAZPPrintPreviewView* pPreviewView = DYNAMIC_DOWNCAST(CRAZPPrintPreviewView, pFrame->GetActiveView());
    ASSERT_NE(nullptr, pPreviewView);
    EXPECT_TRUE(bar.IsPrintPreviewMode());
    EXPECT_EQ(std::vector<CRAZPRibbonCategory*>{pPreview}, VisibleCategories(bar));
    EXPECT_EQ(pPreview, bar.GetActiveCategory());
    EXPECT_TRUE(bar.IsWindowVisible());

    // One page shown: the button offers two (image 5); chosen on the ribbon,
    // two pages show and it offers one (image 4).
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    PumpMessages(30);
    EXPECT_EQ(5, pPages->GetImageIndex(TRUE));
    // Without this check an element that was not laid out would be "clicked" at the centre of an
    // empty rectangle, somewhere else on the bar.
    ASSERT_FALSE(pPages->GetRect().IsRectEmpty());
    ClickElement(bar, pPages);
    // Asks for a command update by hand, as an idle main loop does, so that the button's image is
    // current when it is read.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    PumpMessages(30);
    EXPECT_EQ(4, pPages->GetImageIndex(TRUE));
    orvisk_test::SaveWindowPng(pFrame->GetSafeHwnd(), "ribbon_print_preview");
    for (int i = 0; i < pPreview->GetPanelCount(); i++)
        EXPECT_FALSE(pPreview->GetPanel(i)->IsCollapsed()) << i;

    // Closed from the ribbon: the categories visible before come back and
    // the one active before is active again.
    CRAZPBaseRibbonElement* pClose = pPreview->FindByID(ID_PREVIEW_CLOSE, FALSE);
    ASSERT_NE(nullptr, pClose);
    ClickElement(bar, pClose);
    PumpMessages(100);
    EXPECT_EQ(pView, pFrame->GetActiveView());
    EXPECT_FALSE(bar.IsPrintPreviewMode());
    EXPECT_EQ(before, VisibleCategories(bar));
    EXPECT_EQ(p.pView, bar.GetActiveCategory());
    // The bar's active pointer and the category's own flag are separate answers and must agree.
    EXPECT_TRUE(p.pView->IsActive());
    pFrame->DestroyWindow();
    PumpMessages(30);
}

// Gives each test a fresh MDI frame and one document template, registered with the shared
// application object; TearDown therefore has to undo the registration too.
class RibbonMdi : public ::testing::Test
{
protected:
    CRibbonMdiFrame* pFrame = nullptr;
    CMultiDocTemplate* pTemplate = nullptr;

    void SetUp() override
    {
        pTemplate = new CMultiDocTemplate(IDR_RIBBON_DOC, RUNTIME_CLASS(CPagesDoc), RUNTIME_CLASS(CRAZPMDIChildWnd),
                                          RUNTIME_CLASS(CPagesView));
        // The application's document manager, made on the first call, takes ownership of the
        // template, so the fixture never deletes it itself.
        AfxGetApp()->AddDocTemplate(pTemplate);
        pFrame = new CRibbonMdiFrame;
        ASSERT_TRUE(pFrame->LoadFrame(IDR_RIBBON_MDI, WS_POPUP | WS_BORDER | WS_CLIPCHILDREN | WS_VISIBLE));
        AfxGetApp()->m_pMainWnd = pFrame;
        pFrame->SetWindowPos(NULL, 40, 40, 900, 560, SWP_NOZORDER);
        orvisk_test::Activate(pFrame->GetSafeHwnd());
        PumpMessages(50);
    }
    void TearDown() override
    {
        // Documents close first, while their template and the frame that holds their child windows
        // still exist.
        AfxGetApp()->CloseAllDocuments(TRUE);
        PumpMessages(20);
        if (pFrame != nullptr && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        AfxGetApp()->m_pMainWnd = NULL;
        PumpMessages(30);
        // Deleting the manager deletes the template with it. The pointer must then be cleared: the
        // application's destructor would delete it a second time, and AddDocTemplate makes a new
        // manager only when it is NULL.
        delete AfxGetApp()->m_pDocManager;
        AfxGetApp()->m_pDocManager = NULL;
    }
    // Picks the caption buttons out of the tab row's elements by class, in the group's order. The
    // pointers belong to the ribbon and are good only until it removes the buttons, so the tests
    // call this again after each change.
    std::vector<CRAZPRibbonCaptionButton*> CaptionButtons()
    {
        std::vector<CRAZPRibbonCaptionButton*> v;
        CRAZPRibbonElementGroup& group = pFrame->ribbon.bar.GetTabElements();
        for (int i = 0; i < group.GetCount(); i++)
            if (CRAZPRibbonCaptionButton* pButton = DYNAMIC_DOWNCAST(CRAZPRibbonCaptionButton, group.GetAt(i)))
                v.push_back(pButton);
        return v;
    }
};

// The black pixels of a rectangle of an image.
int BlackPixels(const orvisk_test::Image& img, const CRect& rect)
{
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            n += img.ColorAt(x, y) == RGB(0, 0, 0);
    return n;
}

TEST_F(RibbonMdi, AMaximizedChildPutsItsCaptionButtonsAtTheRightOfTheTabRowAndRestoringRemovesThem)
{
    CRAZPRibbonBar& bar = pFrame->ribbon.bar;
    // NULL opens a new, empty document in a child frame of its own.
    ASSERT_NE(nullptr, pTemplate->OpenDocumentFile(NULL));
    PumpMessages(50);
    CMDIChildWnd* pChild = pFrame->MDIGetActive();
    ASSERT_NE(nullptr, pChild);
    EXPECT_TRUE(CaptionButtons().empty());

    pChild->MDIMaximize();
    PumpMessages(100);
    std::vector<CRAZPRibbonCaptionButton*> buttons = CaptionButtons();
    // Must stop the test when it fails, since the lines below index the three buttons.
    ASSERT_EQ(3u, buttons.size());
    EXPECT_EQ((UINT)SC_MINIMIZE, buttons[0]->GetID());
    EXPECT_EQ((UINT)SC_RESTORE, buttons[1]->GetID());
    EXPECT_EQ((UINT)SC_CLOSE, buttons[2]->GetID());
    CRect rectClient;
    bar.GetClientRect(rectClient);
    // The close button may end at most 4 pixels short of the bar's right edge.
    EXPECT_LE(rectClient.right - buttons[2]->GetRect().right, 4);
    for (size_t i = 0; i < buttons.size(); i++) {
        EXPECT_LE(buttons[i]->GetRect().bottom, bar.GetTabsHeight()) << i;
        if (i > 0) {
            // Neighbours may touch but not overlap, which also proves that they run from left to
            // right.
            EXPECT_LE(buttons[i - 1]->GetRect().right, buttons[i]->GetRect().left) << i;
        }
    }
    // Each draws its glyph.
    bar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    const orvisk_test::Image img = orvisk_test::CaptureWindow(bar.GetSafeHwnd());
    // The rectangles are copied because the buttons themselves are gone once the child is
    // restored.
    std::vector<CRect> rects;
    for (CRAZPRibbonCaptionButton* pButton : buttons) {
        rects.push_back(pButton->GetRect());
        EXPECT_GT(BlackPixels(img, pButton->GetRect()), 3) << pButton->GetID();
    }
    orvisk_test::SaveWindowPng(pFrame->GetSafeHwnd(), "ribbon_mdi_maximized");

    // Restored: the buttons go and nothing is drawn where they were.
    pChild->MDIRestore();
    PumpMessages(100);
    EXPECT_TRUE(CaptionButtons().empty());
    bar.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    const orvisk_test::Image restored = orvisk_test::CaptureWindow(bar.GetSafeHwnd());
    for (const CRect& rect : rects)
        EXPECT_EQ(0, BlackPixels(restored, rect));

    // Maximized again, its close button closes the child; the buttons go
    // with it at the next command update.
    pChild->MDIMaximize();
    PumpMessages(100);
    // Fetched anew: the buttons of the first maximizing were removed by the restore.
    buttons = CaptionButtons();
    ASSERT_EQ(3u, buttons.size());
    // The handle is taken now because the child's object deletes itself when its window closes.
    const HWND hwndChild = pChild->GetSafeHwnd();
    ClickElement(bar, buttons[2]);
    PumpMessages(100);
    EXPECT_FALSE(::IsWindow(hwndChild));
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(CaptionButtons().empty());
}

// A ribbon in a frame that is not the application's main window (another
// frame is, and owns the drop-down): the keys typed in the ribbon's frame
// reach its button's drop-down, the command goes to that frame, and a click
// into its view closes the drop-down.
TEST(RibbonDropDownOwner, ADropDownWorksInAFrameThatIsNotTheMainWindow)
{
    // The frames lie one above the other, the upper ending at 440 and the lower starting at 480,
    // so neither covers the points clicked in the other.
    CRibbonHostFrame* pOther = CreateHostFrame(CRect(40, 480, 640, 700));
    CRibbonHostFrame* pFrame = CreateHostFrame(CRect(40, 40, 1040, 440));
    ASSERT_NE(nullptr, pOther);
    ASSERT_NE(nullptr, pFrame);
    AfxGetApp()->m_pMainWnd = pOther;
    orvisk_test::Activate(pFrame->GetSafeHwnd());
    PumpMessages(30);
    CRAZPRibbonButton* pSelect = pFrame->parts.pSelect;
    ClickElement(pFrame->m_wndRibbon, pSelect);
    CRAZPPopupMenu* pPopup = pSelect->GetPopupMenu();
    EXPECT_NE(nullptr, pPopup);
    // Only the handle is used after the command, as the popup object may no longer exist then.
    const HWND hwndPopup = pPopup != NULL ? pPopup->GetSafeHwnd() : NULL;
    if (pPopup != NULL) {
        orvisk_test::PressKey(VK_DOWN);
        orvisk_test::PumpPreTranslated(60);
        orvisk_test::PressKey(VK_RETURN);
        orvisk_test::PumpPreTranslated(150);
    }
    EXPECT_EQ(1, pFrame->Count(ID_RB_SELECT_ALL));
    EXPECT_EQ(0, pOther->Count(ID_RB_SELECT_ALL));
    EXPECT_FALSE(::IsWindow(hwndPopup));
    // Closes a popup that stayed open against the expectation, so that the second half still
    // starts without one.
    if (::IsWindow(hwndPopup))
        ::SendMessage(hwndPopup, WM_CLOSE, 0, 0);
    // Opened again, a click into the frame's view closes it.
    ClickElement(pFrame->m_wndRibbon, pSelect);
    pPopup = pSelect->GetPopupMenu();
    EXPECT_NE(nullptr, pPopup);
    const HWND hwndAgain = pPopup != NULL ? pPopup->GetSafeHwnd() : NULL;
    CRect rectView;
    pFrame->m_wndView.GetWindowRect(rectView);
    orvisk_test::MoveCursorTo(rectView.CenterPoint());
    orvisk_test::PumpPreTranslated(60);
    orvisk_test::ClickHere();
    orvisk_test::PumpPreTranslated(150);
    EXPECT_FALSE(::IsWindow(hwndAgain));
    if (::IsWindow(hwndAgain))
        ::SendMessage(hwndAgain, WM_CLOSE, 0, 0);
    // Cleared before the frames go, so the application never points at a destroyed window.
    AfxGetApp()->m_pMainWnd = NULL;
    pFrame->DestroyWindow();
    pOther->DestroyWindow();
    PumpMessages(30);
}

}  // namespace
