// Printing and print preview on a machine without a printer: preview of a
// three-page view (one and two pages, next and previous, the page number,
// close back to the view), printing into a metafile through the view's
// print path, and printing to the missing printer failing with a message.
#include "mdi_app.h"
#include <screenshot.h>
#include <winspool.h>
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace frametest;
using namespace mditest;

// Drives a frame window holding one small view through preview, printing into a metafile and a
// print command with no printer, then checks what the screen shows and how often the view's
// printing hooks ran. The fixture builds document, frame and view in SetUp and takes them down in
// TearDown. The view counts its begin, end and prepare calls and paints each page's band from this
// table, so a pixel read from the screen tells which page is shown. Screen checks pump messages
// first, because GetPixel sees only what has been painted.
const COLORREF kPageColors[3] = { RGB(220, 0, 0), RGB(0, 170, 0), RGB(0, 0, 220) };

// Three pages, each with a coloured band across its top and its number.
class CPagesView : public CView
{
    DECLARE_DYNCREATE(CPagesView)
public:
    int m_nBegin = 0, m_nEnd = 0, m_nPrepare = 0;
    UINT m_nStopAt = 0;  // page at which OnPrepareDC says there is no more
    void OnDraw(CDC* pDC) override { pDC->TextOut(4, 4, "screen"); }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(3);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++m_nBegin; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++m_nEnd; }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        // The base class sets m_bContinuePrinting by its own rule, so it runs first; called last,
        // it could undo the FALSE set below. pInfo is null when the DC is prepared for the screen,
        // which keeps ordinary painting out of m_nPrepare.
        CView::OnPrepareDC(pDC, pInfo);
        if (pInfo != nullptr)
        {
            ++m_nPrepare;
            // Pages count from 1, so 0 can mean no early stop. With m_nStopAt at 3, pages 1 and 2
            // pass and the call for page 3 clears the flag, after that call has already been
            // counted.
            if (m_nStopAt != 0 && pInfo->m_nCurPage >= m_nStopAt)
                pInfo->m_bContinuePrinting = FALSE;
        }
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        CRect page = pInfo->m_rectDraw;
        UINT n = pInfo->m_nCurPage;
        // Page 1 takes entry 0 and page 3 entry 2; the modulo keeps higher page numbers inside the
        // table. The band height of one fifth is what BandColor relies on when it picks its sample
        // point.
        pDC->FillSolidRect(page.left, page.top, page.Width(), page.Height() / 5, kPageColors[(n - 1) % 3]);
        CString text;
        text.Format("Page %u", n);
        pDC->TextOut(page.left + 20, page.top + page.Height() / 3, text);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPagesView, CView)

BEGIN_MESSAGE_MAP(CPagesView, CView)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

bool HasPrinter()
{
    // Only the size is asked for. With a printer present the call fails for lack of a buffer but
    // reports the bytes it needs, so the test is on needed and not on the return value.
    DWORD needed = 0, count = 0;
    ::EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, NULL, 2, NULL, 0, &needed, &count);
    return needed > 0;
}

// Allows each channel to be off by up to 59, which still keeps the page colours apart: red and
// green differ by 220 in one channel and 170 in another.
bool Near(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) < 60 && abs(GetGValue(a) - GetGValue(b)) < 60 &&
        abs(GetBValue(a) - GetBValue(b)) < 60;
}

class PrintTest : public ::testing::Test
{
protected:
    CMdiTestApp app;
    CFrameWnd* frame = nullptr;
    CPagesView* view = nullptr;
    CTestDoc* doc = nullptr;
    long liveBefore = 0;

    void SetUp() override
    {
        // Taken before any window object of the test exists, so that TearDown can compare against
        // it and notice objects that preview left behind.
        liveBefore = OrvGetLiveWindowObjectCount();
        doc = new CTestDoc;
        // Without this the document would delete itself when its last view goes, and the delete in
        // TearDown would be a second one.
        doc->m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPagesView);
        context.m_pCurrentDoc = doc;
        // The frame is never deleted by the fixture: a CFrameWnd deletes itself once its window is
        // destroyed.
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(IDR_TESTFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context));
        // The view was created inside LoadFrame from the runtime class in the context, which is
        // why the cast holds. Preview later takes over this pane ID, so the pointer is fetched now
        // and kept.
        view = (CPagesView*)frame->GetDlgItem(AFX_IDW_PANE_FIRST);
        frame->InitialUpdateFrame(doc, TRUE);
        frame->SetWindowPos(NULL, 20, 20, 760, 560, SWP_NOZORDER);
        app.m_pMainWnd = frame;
        orvisk_test::Activate(frame->m_hWnd);
    }
    void TearDown() override
    {
        if (::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        // Pending messages and an idle pass run before the count is compared, so that cleanup put
        // off until then is finished.
        PumpPending();
        app.OnIdle(1);
        delete doc;
        EXPECT_EQ(OrvGetLiveWindowObjectCount(), liveBefore);
    }
    // Gives null unless the active view is a preview view; the tests use that null as the sign
    // that preview has closed.
    CPreviewView* Preview()
    {
        CView* active = frame->GetActiveView();
        return active != nullptr && active->IsKindOf(RUNTIME_CLASS(CPreviewView)) ? (CPreviewView*)active : nullptr;
    }
    // Call this, Button and Click only while preview is open: the bar is looked up and used
    // directly, and it no longer exists after closing.
    CString PageText() { return WindowText(::GetDlgItem(frame->GetDlgItem(AFX_IDW_PREVIEW_BAR)->m_hWnd, ORVISK_IDC_PREVIEW_PAGES)); }
    HWND Button(UINT nID) { return ::GetDlgItem(frame->GetDlgItem(AFX_IDW_PREVIEW_BAR)->m_hWnd, nID); }
    void Click(UINT nID)
    {
        ClickWindow(Button(nID));
        PumpFor(150);
        app.OnIdle(0);  // the bar's buttons follow the new state
    }
    // Colour of the band of the page shown at nIndex, read from the screen.
    COLORREF BandColor(int nIndex)
    {
        CPreviewView* preview = Preview();
        CRect page = preview->GetPageRect(nIndex);
        preview->UpdateWindow();
        // A tenth of the way down is the middle of the band. On a page 500 pixels high the band
        // covers 100 and the sample lies 50 below the top.
        CPoint pt(page.CenterPoint().x, page.top + page.Height() / 10);
        preview->ClientToScreen(&pt);
        HDC hdc = ::GetDC(NULL);
        // This reads the screen itself, not the window's own drawing, so nothing may cover the
        // page at this point.
        COLORREF c = ::GetPixel(hdc, pt.x, pt.y);
        ::ReleaseDC(NULL, hdc);
        return c;
    }
};

TEST_F(PrintTest, PreviewShowsOneAndTwoPagesPagesThroughThemAndClosesBackToTheView)
{
    HMENU hMenu = ::GetMenu(frame->m_hWnd);
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), preview);
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
    EXPECT_TRUE(frame->IsInPreviewMode());
    // No printer: A4 at the screen's resolution.
    HDC hdc = ::GetDC(NULL);
    int dpi = ::GetDeviceCaps(hdc, LOGPIXELSX);
    ::ReleaseDC(NULL, hdc);
    // A4 is 210 mm wide and an inch has 254 tenths of a millimetre. At 96 dpi this is 210 * 960 /
    // 254, rounded to 794 pixels.
    EXPECT_EQ(preview->GetPageSize().cx, MulDiv(210, dpi * 10, 254));
    EXPECT_EQ(view->m_nBegin, 1);
    PumpFor(100);
    app.OnIdle(0);

    EXPECT_EQ(PageText(), "Page 1");
    EXPECT_TRUE(Near(BandColor(0), kPageColors[0]));
    EXPECT_FALSE(::IsWindowEnabled(Button(ID_PREVIEW_PREV)));
    Click(ID_PREVIEW_NEXT);
    EXPECT_EQ(PageText(), "Page 2");
    EXPECT_TRUE(Near(BandColor(0), kPageColors[1]));
    EXPECT_TRUE(::IsWindowEnabled(Button(ID_PREVIEW_PREV)));
    Click(ID_PREVIEW_PREV);
    EXPECT_EQ(PageText(), "Page 1");

    Click(ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(PageText(), "Pages 1-2");
    EXPECT_EQ(WindowText(Button(ID_PREVIEW_NUMPAGE)), "&One Page");
    CRect first = preview->GetPageRect(0), second = preview->GetPageRect(1);
    EXPECT_LT(first.right, second.left);
    EXPECT_EQ(first.Size(), second.Size());
    EXPECT_TRUE(Near(BandColor(0), kPageColors[0]));
    EXPECT_TRUE(Near(BandColor(1), kPageColors[1]));
    // Next moves on by one page even with two in view, so 1-2 becomes 2-3 and index 1 now shows
    // page 3, which has colour entry 2.
    Click(ID_PREVIEW_NEXT);
    EXPECT_EQ(PageText(), "Pages 2-3");
    EXPECT_TRUE(Near(BandColor(1), kPageColors[2]));
    EXPECT_FALSE(::IsWindowEnabled(Button(ID_PREVIEW_NEXT)));  // the last page is in view
    std::string shot = orvisk_test::SaveWindowPng(frame->m_hWnd, "print_preview_two_pages");
    EXPECT_FALSE(shot.empty());

    Click(ID_PREVIEW_CLOSE);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), view);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), hMenu);
    EXPECT_FALSE(frame->IsInPreviewMode());
    EXPECT_EQ(view->m_nEnd, 1);
    // The view must fill the frame's whole client area again, with no strip still reserved for the
    // preview bar.
    EXPECT_EQ(ClientIn(view), [&] { CRect r; frame->GetClientRect(&r); return r; }());
}

// Zoomed in, a page narrower than the window stands in its middle: the same
// grey on either side, read from the screen.
TEST_F(PrintTest, TheZoomedPageStandsInTheMiddleOfAWiderWindow)
{
    frame->SetWindowPos(NULL, 10, 10, 1200, 700, SWP_NOZORDER);
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    PumpFor(100);
    app.OnIdle(0);
    Click(ID_PREVIEW_ZOOMIN);
    ASSERT_EQ(preview->m_nZoomState, (UINT)CPreviewView::ZOOM_IN);
    preview->UpdateWindow();
    CRect rectClient;
    preview->GetClientRect(&rectClient);
    const int cxPage = preview->GetPageSize().cx;
    // Centring can only be measured if there is room to spare, so the test stops here when the
    // window is not at least 100 pixels wider than the page.
    ASSERT_LT(cxPage + 100, rectClient.Width());
    // The page's left and right edges as the screen shows them along a line
    // through its coloured band.
    HDC hdc = ::GetDC(NULL);
    // Row 40 crosses the band: at 96 dpi an A4 page is about 1120 pixels high, so its band is
    // about 220 high.
    CPoint ptRow(0, 40);
    preview->ClientToScreen(&ptRow);
    int xLeft = -1, xRight = -1;
    for (int x = 0; x < rectClient.Width(); x++)
    {
        if (Near(::GetPixel(hdc, ptRow.x + x, ptRow.y), kPageColors[0]))
        {
            // The first match fixes the left edge and the last match the right one; -1 remains if
            // the colour was never seen.
            if (xLeft < 0)
                xLeft = x;
            xRight = x;
        }
    }
    ::ReleaseDC(NULL, hdc);
    ASSERT_GE(xLeft, 0);
    EXPECT_NEAR(xRight - xLeft + 1, cxPage, 2);
    // Compares the free pixels on both sides. In a client area 1184 wide, a page from 195 to 988
    // leaves 195 on the left and 1184 - 1 - 988 = 195 on the right.
    EXPECT_NEAR(xLeft, rectClient.Width() - 1 - xRight, 4) << "left " << xLeft << " right " << xRight;
    std::string shot = orvisk_test::SaveWindowPng(frame->m_hWnd, "print_preview_zoomed");
    EXPECT_FALSE(shot.empty());
    Click(ID_PREVIEW_CLOSE);
}

TEST_F(PrintTest, ClosingTheFrameDuringPreviewClosesOnlyThePreview)
{
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(frame->GetActiveView(), view);
}

// Texts drawn into an enhanced metafile, in order.
int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM lParam)
{
    if (rec->iType == EMR_EXTTEXTOUTW)
    {
        const EMREXTTEXTOUTW* text = (const EMREXTTEXTOUTW*)rec;
        // offString counts bytes from the start of the record, not from emrtext, hence the cast to
        // BYTE before adding.
        const WCHAR* chars = (const WCHAR*)((const BYTE*)rec + text->emrtext.offString);
        std::string s;
        for (DWORD i = 0; i < text->emrtext.nChars; i++)
            s += (char)chars[i];
        if (!s.empty())  // (filled rectangles are empty opaque texts)
            ((std::vector<std::string>*)lParam)->push_back(s);
    }
    // Nonzero continues the enumeration; 0 would end it at the first record.
    return 1;
}

TEST_F(PrintTest, PrintingIntoAMetafileGivesThePagesTheViewDrew)
{
    struct Case { UINT stopAt; std::vector<std::string> pages; };
    const Case cases[] = {
        { 0, { "Page 1", "Page 2", "Page 3" } },
        { 3, { "Page 1", "Page 2" } },  // the view ends the job early
    };
    for (const Case& c : cases)
    {
        view->m_nBegin = view->m_nEnd = view->m_nPrepare = 0;
        view->m_nStopAt = c.stopAt;
        HDC hdcMeta = ::CreateEnhMetaFile(NULL, NULL, NULL, NULL);
        ASSERT_NE(hdcMeta, nullptr);
        CDC dc;
        dc.Attach(hdcMeta);
        CPrintInfo info;
        info.SetMaxPage(3);
        EXPECT_TRUE(view->PrintDocument(&dc, &info));
        // A CDC deletes the handle it still holds when it goes out of scope, and CloseEnhMetaFile
        // needs that handle to finish the metafile, so it is taken back first.
        dc.Detach();
        HENHMETAFILE hMeta = ::CloseEnhMetaFile(hdcMeta);
        std::vector<std::string> texts;
        ::EnumEnhMetaFile(NULL, hMeta, CollectText, &texts, NULL);
        ::DeleteEnhMetaFile(hMeta);
        EXPECT_EQ(texts, c.pages);
        EXPECT_EQ(view->m_nBegin, 1);
        EXPECT_EQ(view->m_nEnd, 1);
        // The page that ends the job is prepared but not drawn. Stopping at 3 gives 2 pages plus 1
        // call, so both cases arrive at 3.
        EXPECT_EQ(view->m_nPrepare, (int)c.pages.size() + (c.stopAt ? 1 : 0));
    }
}

TEST_F(PrintTest, PrintingToAMissingPrinterFailsWithTheFrameworkMessage)
{
    if (HasPrinter())
        GTEST_SKIP() << "a printer is installed";
    for (UINT nID : { ID_FILE_PRINT_DIRECT, ID_FILE_PRINT })
    {
        size_t nPrompts = app.m_prompts.size();
        view->m_nBegin = 0;
        frame->SendMessage(WM_COMMAND, nID);
        // Each command must add exactly one prompt; the assertion also keeps back() from reading
        // an empty list or an older message.
        ASSERT_EQ(app.m_prompts.size(), nPrompts + 1) << nID;
        EXPECT_EQ(app.m_prompts.back(), "No printer is available. Install a printer and try again.");
        EXPECT_EQ(view->m_nBegin, 0);  // no job was started
    }
    PRINTDLG pd = {};
    EXPECT_FALSE(app.GetPrinterDeviceDefaults(&pd));
}

}  // namespace
