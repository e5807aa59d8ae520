// OLE data transfer: real mouse drags from a source window to a registered
// drop target (enter, over, leave and drop in order, the drop effect back at
// the source), Escape, scrolling in the target's border, and the clipboard.
#include "frames_test_util.h"
#include <afxole.h>
#include <gtest/gtest.h>

namespace ORVISK_TEST_FILE {

using namespace frametest;

// The sources and the target have to use the same clipboard format. Registering a name gives the
// same id each time, and the static saves the repeated call.
CLIPFORMAT TestFormat()
{
    static CLIPFORMAT cf = (CLIPFORMAT)::RegisterClipboardFormat("Orvisk.FramesTest");
    return cf;
}

// Copies the bytes into a movable block, the kind that data transfer expects. The caller passes
// the block on and does not free it.
HGLOBAL MakeGlobal(const void* data, size_t size)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(::GlobalLock(h), data, size);
    ::GlobalUnlock(h);
    return h;
}

std::string ReadGlobal(HGLOBAL h)
{
    if (h == NULL)
        return "<none>";
    std::string s((const char*)::GlobalLock(h), ::GlobalSize(h));
    ::GlobalUnlock(h);
    ::GlobalFree(h);
    return s;
}

// Starts a drag of the test format when pressed.
class CSourceWnd : public CWnd
{
public:
    // The start value is no possible result of a drag, so the tests wait until it changes to know
    // that DoDragDrop has returned.
    DROPEFFECT m_result = 0xDEAD;
    int m_nDrags = 0;
    void OnLButtonDown(UINT, CPoint point)
    {
        ++m_nDrags;
        COleDataSource source;
        const char payload[] = "drag payload";
        // One is taken off the size to leave out the closing zero: the payload is 12 bytes.
        source.CacheGlobalData(TestFormat(), MakeGlobal(payload, sizeof(payload) - 1));
        ClientToScreen(&point);
        // The start rectangle is in screen coordinates and 8 by 8 pixels around the press. A
        // release inside it starts no drag.
        CRect rectStart(point, point);
        rectStart.InflateRect(4, 4);
        // This call runs the whole drag and returns after the drop or the cancel, so the data
        // source can live on the stack.
        m_result = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &rectStart);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSourceWnd, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// Starts a drag of the test format from its mouse move, once the held button
// has gone past its drag distance from the press, with the start rectangle
// around the press; a release before that is a click.
class CMoveSourceWnd : public CWnd
{
public:
    DROPEFFECT m_result = 0xDEAD;
    int m_nClicks = 0;
    CPoint m_ptPress;
    // For a press at 100,100 this is 96 to 104 in each direction. The right and lower edges do not
    // belong to it, so x = 103 is still inside and x = 104 starts the drag.
    CRect StartRect() const
    {
        CRect rect(m_ptPress, m_ptPress);
        rect.InflateRect(4, 4);
        return rect;
    }
    void OnLButtonDown(UINT, CPoint point)
    {
        ClientToScreen(&point);
        m_ptPress = point;
        // With the capture the window gets the move even when it lands outside, as in a flick
        // straight onto the target.
        SetCapture();
    }
    void OnMouseMove(UINT nFlags, CPoint point)
    {
        ClientToScreen(&point);
        // The capture marks a press that began here and has not yet become a drag or a click. It
        // is released before the drag starts, so the drag can take it and no click is counted
        // later.
        if (::GetCapture() != m_hWnd || (nFlags & MK_LBUTTON) == 0 || StartRect().PtInRect(point))
            return;
        ::ReleaseCapture();
        COleDataSource source;
        const char payload[] = "drag payload";
        source.CacheGlobalData(TestFormat(), MakeGlobal(payload, sizeof(payload) - 1));
        CRect rectStart = StartRect();
        m_result = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &rectStart);
    }
    void OnLButtonUp(UINT, CPoint)
    {
        // Still holding the capture at the release means that no drag began, so this was a click.
        if (::GetCapture() == m_hWnd)
        {
            ::ReleaseCapture();
            ++m_nClicks;
        }
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMoveSourceWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

// Scrolls by lines and remembers when it first did.
class CTargetWnd : public CWnd
{
public:
    int m_nLinesDown = 0;
    DWORD m_dwFirstScroll = 0;
    // Takes the time at the first line down only, to be compared with the moment the pointer
    // entered the border.
    void OnVScroll(UINT nSBCode, UINT, CScrollBar*)
    {
        if (nSBCode == SB_LINEDOWN)
        {
            if (m_nLinesDown++ == 0)
                m_dwFirstScroll = ::GetTickCount();
        }
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTargetWnd, CWnd)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

class CLogTarget : public COleDropTarget
{
public:
    std::vector<std::string> log;
    std::string dropped;
    DWORD m_dwFirstInset = 0;
    // While the button is held, "over" arrives many times. Dropping repeats turns enter, over,
    // over, drop into "enter,over,drop", whatever the number of mouse moves.
    void Add(const char* s)
    {
        if (log.empty() || log.back() != s)  // a run of "over" counts once
            log.push_back(s);
    }
    // The effect returned here and in OnDragOver is what the source gets back, so a drag with
    // another format is turned down with NONE.
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD, CPoint) override
    {
        Add("enter");
        return pData->IsDataAvailable(TestFormat()) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD, CPoint) override
    {
        Add("over");
        return pData->IsDataAvailable(TestFormat()) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    void OnDragLeave(CWnd*) override { Add("leave"); }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT, CPoint) override
    {
        Add("drop");
        // The block belongs to the receiver, and ReadGlobal frees it.
        dropped = ReadGlobal(pData->GetGlobalData(TestFormat()));
        return TRUE;
    }
    // The base class decides whether the pointer is in the scrolling border and does the
    // scrolling. This adds the time when the scroll flag first appears, with 0 standing for not
    // yet.
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override
    {
        DROPEFFECT effect = COleDropTarget::OnDragScroll(pWnd, dwKeyState, point);
        if ((effect & DROPEFFECT_SCROLL) && m_dwFirstInset == 0)
            m_dwFirstInset = ::GetTickCount();
        return effect;
    }
};

class OleDragTest : public ::testing::Test
{
protected:
    CWinApp app{"Frame Tests"};
    CSourceWnd source;
    CTargetWnd target;
    CLogTarget dropTarget;

    // OLE has to be initialized on this thread before a window can be registered as a drop target.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }
    void SetUp() override
    {
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        // The source covers x from 40 to 240 and the target from 400 to 660 at the same height, so
        // a straight drag crosses free space between them.
        ASSERT_TRUE(source.CreateEx(0, cls, "source", WS_POPUP | WS_VISIBLE | WS_BORDER, 40, 300, 200, 150, NULL, NULL));
        ASSERT_TRUE(target.CreateEx(0, cls, "target", WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 400, 300, 260,
            200, NULL, NULL));
        ::SetScrollRange(target.m_hWnd, SB_VERT, 0, 100, TRUE);
        ASSERT_TRUE(dropTarget.Register(&target));
        // The target comes to the front first and the source last, so both are visible and the
        // source takes the press.
        orvisk_test::Activate(target.m_hWnd);
        orvisk_test::Activate(source.m_hWnd);
    }
    void TearDown() override
    {
        // The registration is withdrawn while the window still exists, because it is tied to the
        // window handle.
        dropTarget.Revoke();
        source.DestroyWindow();
        target.DestroyWindow();
        PumpPending();
    }
    // The result is in screen coordinates, as the drag helpers need it.
    CPoint Center(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        return rect.CenterPoint();
    }
    std::string Log()
    {
        std::string s;
        for (const auto& e : dropTarget.log)
            s += (s.empty() ? "" : ",") + e;
        return s;
    }
};

TEST_F(OleDragTest, ADropCarriesTheFormatAndTheEffectGoesBackToTheSource)
{
    RealDrag(Center(source), Center(target));
    EXPECT_TRUE(PumpUntil([&] { return source.m_result != 0xDEAD; }));
    EXPECT_EQ(Log(), "enter,over,drop");
    EXPECT_EQ(dropTarget.dropped, "drag payload");
    // The source allows copy and move, and the target's choice of copy comes back.
    EXPECT_EQ(source.m_result, (DROPEFFECT)DROPEFFECT_COPY);
}

TEST_F(OleDragTest, DraggingOutOfTheTargetLeavesItWithoutADrop)
{
    CPoint end = Center(target);
    CRect rect;
    target.GetWindowRect(&rect);
    // The end lies 120 pixels to the right of the target. The 12 steps are small enough for
    // several of them to fall on the target on the way.
    end.x = rect.right + 120;
    RealDrag(Center(source), end, 12);
    EXPECT_TRUE(PumpUntil([&] { return source.m_result != 0xDEAD; }));
    EXPECT_EQ(Log(), "enter,over,leave");
    EXPECT_TRUE(dropTarget.dropped.empty());
    EXPECT_EQ(source.m_result, (DROPEFFECT)DROPEFFECT_NONE);
}

TEST_F(OleDragTest, EscapeCancelsTheDrag)
{
    // Escape is pressed over the target, so the target is told to leave and gets no drop.
    RealDrag(Center(source), Center(target), 8, VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return source.m_result != 0xDEAD; }));
    EXPECT_EQ(Log(), "enter,over,leave");
    EXPECT_TRUE(dropTarget.dropped.empty());
    EXPECT_EQ(source.m_result, (DROPEFFECT)DROPEFFECT_NONE);
}

TEST_F(OleDragTest, AReleaseInsideTheStartRectangleStartsNoDrag)
{
    CPoint from = Center(source);
    // 2 and 1 pixels are within the 4 around the press, so DoDragDrop gives up before any target
    // is asked.
    RealDrag(from, { from.x + 2, from.y + 1 }, 2);
    EXPECT_TRUE(PumpUntil([&] { return source.m_result != 0xDEAD; }));
    EXPECT_EQ(source.m_result, (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_TRUE(dropTarget.log.empty());
}

TEST_F(OleDragTest, HoldingInTheTargetsBorderScrollsItAfterTheDelay)
{
    // Both values are static and shared by the drop targets, so they are saved here and put back
    // before the checks. The ASSERT further down could leave the test early.
    UINT oldDelay = COleDropTarget::nScrollDelay, oldInterval = COleDropTarget::nScrollInterval;
    COleDropTarget::nScrollDelay = 300;
    COleDropTarget::nScrollInterval = 100;
    CRect client;
    target.GetClientRect(&client);
    // Half the inset above the lower edge is inside the band that scrolls down.
    CPoint inset(client.CenterPoint().x, client.bottom - COleDropTarget::nScrollInset / 2);
    target.ClientToScreen(&inset);
    // With a hold of 1200 ms, a delay of 300 and an interval of 100, about (1200 - 300) / 100 = 9
    // lines can be expected. The bounds of 2 and 14 leave room for a slow machine.
    RealDrag(Center(source), inset, 8, 0, 1200);
    EXPECT_TRUE(PumpUntil([&] { return source.m_result != 0xDEAD; }));
    COleDropTarget::nScrollDelay = oldDelay;
    COleDropTarget::nScrollInterval = oldInterval;
    EXPECT_GE(target.m_nLinesDown, 2);
    EXPECT_LE(target.m_nLinesDown, 14);
    ASSERT_NE(dropTarget.m_dwFirstInset, 0u);
    // The limit is 280 and not 300 because the tick count advances in steps of some milliseconds.
    EXPECT_GE(target.m_dwFirstScroll - dropTarget.m_dwFirstInset, 280u);  // not before the delay
}

// A flick: the press in the source, one move onto the target and the release
// there, sent with no wait, all queued before the source takes the press.
// The drag begins with the move, and the release queued behind it is a drop
// on the target, whether the program starts the drag from the press or from
// the move past its drag distance, through either input path.
class OleFlickTest : public OleDragTest, public ::testing::WithParamInterface<orvisk_test::InputPath>
{
};

TEST_P(OleFlickTest, AReleaseQueuedBehindAMovePastTheDragDistanceIsADropWhereItWasMade)
{
    orvisk_test::ScopedInputPath path(GetParam());
    for (bool bFromMove : {false, true})
    {
        SCOPED_TRACE(bFromMove ? "started from the move" : "started from the press");
        // It exists in both rounds, but a window is made for it just in the second. In the first
        // its click count stays 0.
        CMoveSourceWnd moveSource;
        if (bFromMove)
        {
            CRect rect;
            source.GetWindowRect(&rect);
            LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
            // The window covers the source exactly and is activated, so the press lands on it and
            // not on the source.
            ASSERT_TRUE(moveSource.CreateEx(0, cls, "move source", WS_POPUP | WS_VISIBLE | WS_BORDER, rect.left,
                                            rect.top, rect.Width(), rect.Height(), NULL, NULL));
            orvisk_test::Activate(moveSource.m_hWnd);
        }
        // The fixture is shared by both rounds, so the results of the first have to be cleared.
        source.m_result = 0xDEAD;
        dropTarget.log.clear();
        dropTarget.dropped.clear();
        const CPoint from = bFromMove ? Center(moveSource) : Center(source);
        orvisk_test::DragOptions options;
        // One step means a single move from the press to the target, with no position in between.
        options.nSteps = 1;
        orvisk_test::Drag(from, Center(target), options, [](DWORD) {});
        // A reference, so that the wait below sees the value change; a copy would stay at 0xDEAD.
        const DROPEFFECT& result = bFromMove ? moveSource.m_result : source.m_result;
        EXPECT_TRUE(PumpUntil([&] { return result != 0xDEAD; }));
        // Gives a stray button message time to arrive before the click count and the capture are
        // checked.
        PumpFor(50);
        EXPECT_EQ(result, (DROPEFFECT)DROPEFFECT_COPY) << Log();
        EXPECT_EQ(dropTarget.dropped, "drag payload") << Log();
        EXPECT_EQ(moveSource.m_nClicks, 0);
        EXPECT_EQ(::GetCapture(), (HWND)NULL);
        if (bFromMove)
            moveSource.DestroyWindow();
        PumpFor(::GetDoubleClickTime());  // the next press is no double click
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, OleFlickTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         [](const ::testing::TestParamInfo<orvisk_test::InputPath>& info) {
                             // Names each run after its input path, so a failure shows which one
                             // it was.
                             return orvisk_test::InputPathName(info.param);
                         });

// Counts the times the delayed text was really produced. The test sets both counters to zero, as
// they outlive it.
int g_renders = 0;
int g_sourcesDeleted = 0;

class CDelayedSource : public COleDataSource
{
public:
    ~CDelayedSource() override { ++g_sourcesDeleted; }
    // Produces the text when someone asks for it and refuses other formats. The 5 bytes include
    // the closing zero, which CF_TEXT requires.
    BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) override
    {
        if (lpFormatEtc->cfFormat != CF_TEXT)
            return FALSE;
        ++g_renders;
        *phGlobal = MakeGlobal("late", 5);
        return TRUE;
    }
};

TEST(OleClipboardTest, CopyWithSetClipboardAndPasteWithAttachClipboardRoundTripTheBytes)
{
    CWinApp app("Frame Tests");
    ASSERT_TRUE(AfxOleInit());
    g_renders = 0;
    g_sourcesDeleted = 0;
    const char bytes[] = { 'a', 0, 'b', '\xff', 'c' };  // zeros and high bytes too
    CDelayedSource* source = new CDelayedSource;
    source->CacheGlobalData(TestFormat(), MakeGlobal(bytes, sizeof(bytes)));
    // The first format is stored with its bytes, while this one is just a promise that
    // OnRenderGlobalData keeps later.
    source->DelayRenderData(CF_TEXT);
    source->SetClipboard();
    // The test gives up its own reference and must not use source after the clipboard lets go of
    // it.
    source->InternalRelease();  // the clipboard keeps it alive
    EXPECT_EQ(g_sourcesDeleted, 0);
    // Putting the source on the clipboard must not produce the text yet.
    EXPECT_EQ(g_renders, 0);

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(TestFormat()));
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_FALSE(data.IsDataAvailable(CF_BITMAP));
    EXPECT_EQ(ReadGlobal(data.GetGlobalData(TestFormat())), std::string(bytes, sizeof(bytes)));
    // ReadGlobal has freed the first block, so a second good read shows that each request gets a
    // block of its own.
    EXPECT_EQ(ReadGlobal(data.GetGlobalData(TestFormat())), std::string(bytes, sizeof(bytes)));  // again
    EXPECT_EQ(ReadGlobal(data.GetGlobalData(CF_BITMAP)), "<none>");
    std::string text = ReadGlobal(data.GetGlobalData(CF_TEXT));
    // Compared as a C string, because the block contains the closing zero and the std::string
    // holds it too.
    EXPECT_STREQ(text.c_str(), "late");
    // The number of requests is up to the clipboard, so at least one is all that can be expected.
    EXPECT_GE(g_renders, 1);
    // The data object lets go first, so that the clipboard's reference is the last one when it is
    // emptied.
    data.Release();

    // Emptying the clipboard lets the source go.
    ::OleSetClipboard(NULL);
    EXPECT_EQ(g_sourcesDeleted, 1);
}

}  // namespace
