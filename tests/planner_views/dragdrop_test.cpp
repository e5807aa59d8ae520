// OLE drag and drop of appointments with the real mouse, within one control
// and between two: the drag runs in the system's modal drag loop on this
// thread, so the input comes from a thread of its own. The drop target is
// also driven directly with data objects of both kinds. Then GDI objects
// over many paints and layouts, and tooltips.
#include <gtest/gtest.h>
#include <afxole.h>
#include <functional>
#include "gdi_probe.h"
#include "input_helpers.h"
#include "planner_host.h"
#include "ole_text_data.h"
#include "screenshot.h"
#include "RAZPAppointmentProperty.h"
#include "RAZPPlannerDropTarget.h"

namespace ORVISK_TEST_FILE {

using namespace planner_test;

const CDateTime kDay(2024, 5, 8);

std::string g_trace;
std::function<void(DROPEFFECT)> g_onFeedback;  // runs inside the drag loop at each feedback
class LoggingSource : public CRAZPPlannerDropSource
{
public:
    SCODE QueryContinueDrag(BOOL bEscape, DWORD dwKeyState) override
    {
        SCODE sc = CRAZPPlannerDropSource::QueryContinueDrag(bEscape, dwKeyState);
        g_trace += "Q" + std::to_string(dwKeyState) + "=" + std::to_string(sc) + " ";
        return sc;
    }
    SCODE GiveFeedback(DROPEFFECT e) override
    {
        g_trace += "F" + std::to_string(e) + " ";
        if (g_onFeedback)
            g_onFeedback(e);
        return CRAZPPlannerDropSource::GiveFeedback(e);
    }
    BOOL OnBeginDrag(CWnd* pWnd) override
    {
        BOOL b = CRAZPPlannerDropSource::OnBeginDrag(pWnd);
        g_trace += "B" + std::to_string(b) + " ";
        return b;
    }
};
class LoggingPlanner : public TestPlanner
{
public:
    void Install()
    {
        delete m_pDropSource;
        m_pDropSource = new LoggingSource;
    }
};

COLORREF ScreenColorAt(POINT pt)
{
    HDC hdc = ::GetDC(NULL);
    COLORREF clr = ::GetPixel(hdc, pt.x, pt.y);
    ::ReleaseDC(NULL, hdc);
    return clr;
}

// The real-mouse drags below are disabled: under Wine 8 on Xvfb the drag
// starts (the parent sees the drag's change operation begin and end) but
// the system's drag loop ends without a drop, with the input sent from a
// thread of its own as well. The drop target's side is tested directly in
// DropTargetTakesPlannerDataAndRefusesText.
class DragDropTest : public ::testing::Test
{
protected:
    PlannerHost host;
    LoggingPlanner left, right;

    // OLE drag and drop needs OLE initialised on the thread, as an
    // application does at start-up.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }

    void SetUp() override
    {
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
        ASSERT_TRUE(host.CreateHost(10, 10, 900, 520));
        ASSERT_TRUE(left.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 440, 520), &host, 100));
        ASSERT_TRUE(right.Create(WS_CHILD | WS_VISIBLE, CRect(460, 0, 900, 520), &host, 101));
        for (TestPlanner* p : {&left, &right})
        {
            p->SetDate(kDay);
        }
        left.Install();
        right.Install();
        Activate(host.GetSafeHwnd());
        left.SetFocus();
        PumpMessages(60);
        host.log.clear();
    }
    void TearDown() override
    {
        for (TestPlanner* p : {&left, &right})
            if (::IsWindow(p->GetSafeHwnd()))
                p->DestroyWindow();
        if (::IsWindow(host.GetSafeHwnd()))
            host.DestroyWindow();
        ::SetCursorPos(0, 0);
        PumpMessages(20);
    }
    CRAZPAppointment* Add(TestPlanner& p, int hour, const char* text)
    {
        CRAZPAppointment* pApp = MakeApp(CDateTime(2024, 5, 8, hour, 0, 0), CDateTime(2024, 5, 8, hour + 1, 0, 0), text);
        EXPECT_TRUE(p.AddAppointment(pApp));
        return pApp;
    }
    // Offers the left planner's selection as dragged data, in the planner's
    // own transfer format; false when nothing could be copied.
    bool OfferLeftSelection(COleDataSource& source, COleDataObject& data)
    {
        CSharedFile file(GMEM_MOVEABLE, 4096);
        if (!left.CopySelectedToFile(&file))
            return false;
        source.CacheGlobalData((CLIPFORMAT)CRAZPPlannerManagerCtrl::GetClipboardFormat(), file.Detach());
        data.Attach(source.GetDataObject(), FALSE);
        return true;
    }
    // Screen point in the middle of an appointment's box.
    POINT Middle(TestPlanner& p, CRAZPAppointment* pApp)
    {
        CRect rect = pApp->GetDrawRect(kDay);
        return ToScreen(p.GetSafeHwnd(), rect.CenterPoint().x, rect.CenterPoint().y);
    }
    // Drags with the real mouse from a thread of its own while this thread
    // pumps (and runs the modal drag loop when the drag starts).
    // during() runs on the input thread while the button is still down over
    // the end point (the drag loop holds this thread meanwhile).
    void RealDrag(POINT from, POINT to, std::function<void()> during = {})
    {
        orvisk_test::DragOptions options;
        options.nSteps = 10;
        options.dwStepMs = 60;
        options.dwHoldMs = 300;
        options.bRelease = false;
        options.dwInputThread = ::GetCurrentThreadId();
        RunInput([&] {
            orvisk_test::Drag(from, to, options, ::Sleep);
            if (during)
                during();
            orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
            orvisk_test::WaitForInputHandled();
        });
    }
    template <class Input>
    void RunInput(Input input)
    {
        orvisk_test::WhileInputThread(input, [] { PumpMessages(0); });
        PumpMessages(100);
        names.clear();
        for (const auto& n : host.log)
            names += n.name + "(" + std::to_string(n.wParam) + ") ";
        names += g_trace;
        g_trace.clear();
    }
    std::string names;  // the notifications of the last drag
    int Queried(TestPlanner& p) { return (int)p.GetQueriedAppointments().GetSize(); }
    CRAZPAppointment* First(TestPlanner& p) { return Queried(p) > 0 ? p.GetQueriedAppointments()[0] : nullptr; }
};

TEST_F(DragDropTest, MoveWithinOneControlSendsOnlyUpdatesAndDrawsThePreview)
{
    CRAZPAppointment* pApp = MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Move me");
    pApp->SetBackgroundColor(RGB(255, 140, 0));
    ASSERT_TRUE(left.AddAppointment(pApp));
    left.UpdateWindow();
    const CRect rect = pApp->GetDrawRect(kDay);
    const int hour = rect.Height();
    POINT from = Middle(left, pApp), to = {from.x, from.y + 2 * hour};
    // A point of the box's fill right of its text, and the same point two hours down.
    const POINT fill = ToScreen(left.GetSafeHwnd(), rect.right - 12, rect.CenterPoint().y);
    const POINT fillTo = {fill.x, fill.y + 2 * hour};
    const COLORREF clrBox = ScreenColorAt(fill), clrFree = ScreenColorAt(fillTo);
    ASSERT_FALSE(Near(clrBox, clrFree, 4));
    COLORREF clrDuring = clrFree;
    host.log.clear();
    RealDrag(from, to, [&] {
        clrDuring = ScreenColorAt(fillTo);
        RECT rect;
        ::GetWindowRect(left.GetSafeHwnd(), &rect);
        HDC hdc = ::GetDC(NULL);
        orvisk_test::Image image = orvisk_test::CaptureDC(hdc, rect.left, rect.top, rect.right - rect.left,
                                                          rect.bottom - rect.top);
        ::ReleaseDC(NULL, hdc);
        orvisk_test::WritePng(image, orvisk_test::OutputDir() + "/planner_drag_preview.png");
    });
    // While the button was down over the new place, the preview box stood there.
    EXPECT_TRUE(Near(clrDuring, clrBox, 8));
    ASSERT_EQ(1, Queried(left));
    EXPECT_EQ(12, First(left)->GetStart().GetHour()) << names;
    EXPECT_EQ(0, host.Count("ADD"));
    EXPECT_EQ(0, host.Count("REMOVE"));
    EXPECT_EQ(1, host.Count("BEFORE_UPDATE"));
    EXPECT_EQ(1, host.Count("UPDATE"));
    EXPECT_FALSE(left.IsDragging());
}

// The time selection that the press on the appointment made goes along with
// it: its old place shows the free slots' colour again, read from the screen.
TEST_F(DragDropTest, AMovedAppointmentTakesTheTimeSelectionAlong)
{
    CRAZPAppointment* pApp = Add(left, 10, "Move me");
    left.UpdateWindow();
    const CRect rect = pApp->GetDrawRect(kDay);
    const int hour = rect.Height();
    POINT from = Middle(left, pApp), to = {from.x, from.y + 2 * hour};
    // A point of the box clear of its text and of the slot lines, and the
    // same point two hours down.
    const POINT old = ToScreen(left.GetSafeHwnd(), rect.right - 12, rect.top + hour / 4);
    const POINT free = {old.x, old.y + 2 * hour};
    const COLORREF clrFree = ScreenColorAt(free);
    RealDrag(from, to);
    ASSERT_EQ(1, Queried(left));
    ASSERT_EQ(12, First(left)->GetStart().GetHour()) << names;
    CRAZPPlannerView* pView = left.GetCurrentView();
    EXPECT_EQ(12, pView->GetSelectionStart().GetHour());
    EXPECT_EQ(12, pView->GetSelectionEnd().GetHour());
    left.UpdateWindow();
    EXPECT_TRUE(Near(ScreenColorAt(old), clrFree, 8)) << std::hex << ScreenColorAt(old) << " " << clrFree;
    EXPECT_FALSE(orvisk_test::SaveWindowPng(left.GetSafeHwnd(), "planner_dropped_selection").empty());
}

TEST_F(DragDropTest, FaultsRealDragOfAnOccurrenceWithinTheControl)
{
    CRAZPAppointment* pMaster = MakeDailySeries("Daily");
    pMaster->SetRecurrenceID(3);
    ASSERT_TRUE(left.AddAppointment(pMaster));
    ASSERT_EQ(1, Queried(left));
    CRAZPAppointment* pOccurrence = First(left);
    ASSERT_TRUE(pOccurrence->IsRecurrenceClone());
    const int hour = pOccurrence->GetDrawRect(kDay).Height();
    POINT from = Middle(left, pOccurrence), to = {from.x, from.y + 2 * hour};
    host.log.clear();
    RealDrag(from, to);
    ASSERT_EQ(1, Queried(left)) << names;
    CRAZPAppointment* pMoved = First(left);
    EXPECT_EQ(15, pMoved->GetStart().GetHour()) << names;
    EXPECT_TRUE(pMoved->IsRecurrenceException());
    // The parent never hears of the consumed occurrence object itself.
    for (const auto& n : host.log)
    {
        if (n.name == "UPDATE")
        {
            EXPECT_EQ(0, n.lParam);
        }
    }
}

TEST(PlannerDropSource, KeepsTheLatestEscapeFlagAndItsCursorsUntilReset)
{
    CRAZPPlannerDropSource source;
    EXPECT_EQ(DRAGDROP_S_CANCEL, source.QueryContinueDrag(TRUE, MK_LBUTTON));
    EXPECT_TRUE(source.m_bEscapePressed);
    EXPECT_EQ(DRAGDROP_S_CANCEL, source.QueryContinueDrag(FALSE, 0));  // released before the drag began
    EXPECT_FALSE(source.m_bEscapePressed);
    source.QueryContinueDrag(TRUE, MK_LBUTTON);
    // Own cursors are shown for their effect; other effects get the default ones.
    source.m_hcurCopy = (HCURSOR)::CopyImage(::LoadCursor(NULL, IDC_CROSS), IMAGE_CURSOR, 0, 0, 0);
    EXPECT_EQ(S_OK, source.GiveFeedback(DROPEFFECT_COPY));
    EXPECT_EQ(source.m_hcurCopy, ::GetCursor());
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source.GiveFeedback(DROPEFFECT_MOVE));
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source.GiveFeedback(DROPEFFECT_NONE));
    source.Reset();
    EXPECT_FALSE(source.m_bEscapePressed);
    EXPECT_FALSE(source.m_bDragStarted);
    EXPECT_EQ(source.m_hcurCopy, (HCURSOR)NULL);
}

TEST_F(DragDropTest, EscapeEndsTheDragWithoutAChangeAndTheNextDragMoves)
{
    Add(left, 10, "Stay");
    left.UpdateWindow();
    const int hour = First(left)->GetDrawRect(kDay).Height();
    POINT from = Middle(left, First(left)), to = {from.x, from.y + 2 * hour};
    host.log.clear();
    RealDrag(from, to, [] {
        orvisk_test::SendKey(VK_ESCAPE, true);
        orvisk_test::WaitForInputHandled();
        orvisk_test::SendKey(VK_ESCAPE, false);
        orvisk_test::WaitForInputHandled();
    });
    ASSERT_EQ(1, Queried(left));
    EXPECT_EQ(10, First(left)->GetStart().GetHour()) << names;
    EXPECT_EQ(0, host.Count("UPDATE")) << names;
    EXPECT_EQ(0, host.Count("DROP")) << names;
    EXPECT_EQ(1, host.Count("END_CHANGE")) << names;
    EXPECT_FALSE(left.IsDragging());
    EXPECT_FALSE(left.GetDropSource()->m_bEscapePressed);  // reset when the drag ended
    // The next drag starts afresh and moves the appointment.
    RealDrag(from, to);
    ASSERT_EQ(1, Queried(left));
    EXPECT_EQ(12, First(left)->GetStart().GetHour()) << names;
}

// At a normal speed a busy thread sees the first move of a drag already far
// from the press, off the appointment: the drag still starts, and the
// appointment, selected before or not, moves by the distance from the press.
TEST_F(DragDropTest, FaultsQuickDragMovesTheAppointmentByTheDistanceFromThePress)
{
    for (bool bSelected : {false, true})
    {
        left.RemoveAllAppointments();
        CRAZPAppointment* pApp = Add(left, 10, "Quick");
        if (bSelected)
            left.SelectAppointment(pApp, TRUE);
        left.UpdateWindow();
        const CRect rect = pApp->GetDrawRect(kDay);
        const POINT from = Middle(left, pApp), to = {from.x, from.y + 2 * rect.Height()};
        orvisk_test::DragOptions options;
        options.nSteps = 1;  // the whole way in one move
        options.dwStepMs = 60;
        options.dwHoldMs = 300;
        options.dwInputThread = ::GetCurrentThreadId();
        host.log.clear();
        left.intervals.clear();
        RunInput([&] { orvisk_test::Drag(from, to, options, ::Sleep); });
        ASSERT_EQ(1, Queried(left)) << bSelected << " " << names;
        EXPECT_EQ(12, First(left)->GetStart().GetHour()) << bSelected << " " << names;
        EXPECT_EQ(1, host.Count("UPDATE")) << bSelected;
        EXPECT_TRUE(left.intervals.empty()) << bSelected;
        EXPECT_FALSE(left.IsCaptured());
        PumpMessages(::GetDoubleClickTime());  // longer than the in-place edit's delay
        EXPECT_EQ(nullptr, ::GetDlgItem(left.GetSafeHwnd(), RAZP_PLANNER_EDIT_ID)) << bSelected;
    }
}

// A flick: the press, one move past the drag distance and the release, sent
// with no wait, all queued before the control takes the press. The drag
// begins with the move, and the release queued behind it drops the
// appointment where the button went up, through either input path.
class FlickTest : public DragDropTest, public ::testing::WithParamInterface<orvisk_test::InputPath>
{
};

TEST_P(FlickTest, FaultsAnAppointmentFlickedInOneBurstMovesWhereTheButtonWentUp)
{
    orvisk_test::ScopedInputPath path(GetParam());
    for (bool bToOther : {false, true})
    {
        SCOPED_TRACE(bToOther ? "onto the other control" : "within the control");
        left.RemoveAllAppointments();
        right.RemoveAllAppointments();
        CRAZPAppointment* pApp = Add(left, 10, "Flicked");
        left.UpdateWindow();
        const int hour = pApp->GetDrawRect(kDay).Height();
        const POINT from = Middle(left, pApp);
        const POINT to = bToOther ? ToScreen(right.GetSafeHwnd(), pApp->GetDrawRect(kDay).CenterPoint().x,
                                             pApp->GetDrawRect(kDay).CenterPoint().y + 2 * hour)
                                  : POINT{from.x, from.y + 2 * hour};
        host.log.clear();
        orvisk_test::DragOptions o;
        o.nSteps = 1;
        orvisk_test::Drag(from, to, o, [](DWORD) {});
        // Until the drag's change operation has ended (or a limit that only
        // catches a drag that never ends).
        orvisk_test::PumpUntil([&] {
            for (const auto& n : host.log)
                if (n.name == "END_CHANGE" && n.wParam == CRAZPPlannerManagerCtrl::RAZP_PLANNER_CHANGE_OPERATION_DRAG)
                    return true;
            return false;
        }, 5000, [] { PumpMessages(0); });
        PumpMessages(50);
        names.clear();
        for (const auto& n : host.log)
            names += n.name + "(" + std::to_string(n.wParam) + ") ";
        TestPlanner& target = bToOther ? right : left;
        ASSERT_EQ(1, Queried(target)) << names;
        EXPECT_EQ(12, First(target)->GetStart().GetHour()) << names;
        EXPECT_EQ(0, Queried(bToOther ? left : right)) << names;
        EXPECT_EQ(1, host.Count("DRAG")) << names;
        EXPECT_EQ(nullptr, ::GetCapture());
        EXPECT_FALSE(left.IsCaptured());
        PumpMessages(::GetDoubleClickTime());  // the next press is no double click
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, FlickTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         [](const ::testing::TestParamInfo<orvisk_test::InputPath>& info) {
                             return orvisk_test::InputPathName(info.param);
                         });

// A first click selects an appointment and its release opens the in-place
// editor a third of the double-click time later. A press on the appointment
// outside the open editor's text moves it, and one on its bottom edge
// resizes it, as they do before the editor opens: the editor ends, keeping
// its text. Through either input path.
class DragWithEditorOpenTest : public DragDropTest, public ::testing::WithParamInterface<orvisk_test::InputPath>
{
};

TEST_P(DragWithEditorOpenTest, APressOutsideTheOpenEditorsTextMovesOrResizesTheAppointment)
{
    orvisk_test::ScopedInputPath path(GetParam());
    for (bool bResize : {false, true})
    {
        SCOPED_TRACE(bResize ? "the bottom edge" : "beside the text");
        left.RemoveAllAppointments();
        CRAZPAppointment* pApp = Add(left, 10, "A");
        left.UpdateWindow();
        const int hour = pApp->GetDrawRect(kDay).Height();
        orvisk_test::MoveCursorTo(Middle(left, pApp));
        orvisk_test::PumpInput(0);
        orvisk_test::ClickHere();
        orvisk_test::PumpInput(0);
        ASSERT_TRUE(orvisk_test::WaitFor([&] { return pApp->GetEdit() != NULL; }, [] { PumpMessages(0); }));
        CRect rectEdit;
        pApp->GetEdit()->GetWindowRect(rectEdit);
        const CRect rectBox = pApp->GetDrawRect(kDay);
        const POINT pressAt = bResize ? ToScreen(left.GetSafeHwnd(), rectBox.CenterPoint().x, rectBox.bottom - 2)
                                      : POINT{rectEdit.right - 6, rectEdit.CenterPoint().y};
        ASSERT_TRUE(rectEdit.PtInRect(pressAt)) << "the press goes to the open editor";
        RealDrag(pressAt, POINT{pressAt.x, pressAt.y + 2 * hour});
        ASSERT_EQ(1, Queried(left)) << names;
        const CRAZPAppointment* pAfter = First(left);
        EXPECT_EQ(pAfter->GetStart().GetHour(), bResize ? 10 : 12) << names;
        EXPECT_EQ(pAfter->GetFinish().GetHour(), 13) << names;
        EXPECT_EQ(pAfter->GetDescription(), "A");
        EXPECT_EQ(nullptr, ::GetDlgItem(left.GetSafeHwnd(), RAZP_PLANNER_EDIT_ID));
        PumpMessages(::GetDoubleClickTime() + 50);  // the next click is no double click
    }
}

// A click on the appointment beside the open editor's text (the press and
// the release in place) is the editor's own: the caret goes to the end of
// the text, where the typed key lands, and the editor stays open.
TEST_P(DragWithEditorOpenTest, AClickBesideTheOpenEditorsTextPutsTheCaretThere)
{
    orvisk_test::ScopedInputPath path(GetParam());
    CRAZPAppointment* pApp = Add(left, 10, "A");
    left.UpdateWindow();
    orvisk_test::MoveCursorTo(Middle(left, pApp));
    orvisk_test::PumpInput(0);
    orvisk_test::ClickHere();
    orvisk_test::PumpInput(0);
    ASSERT_TRUE(orvisk_test::WaitFor([&] { return pApp->GetEdit() != NULL; }, [] { PumpMessages(0); }));
    PumpMessages(::GetDoubleClickTime() + 50);  // the next click is no double click
    CEdit* pEdit = pApp->GetEdit();
    const HWND hwndEdit = pEdit->GetSafeHwnd();
    pEdit->SetSel(0, 0);
    CRect rectEdit;
    pEdit->GetWindowRect(rectEdit);
    const POINT clickAt = {rectEdit.right - 6, rectEdit.CenterPoint().y};
    ASSERT_TRUE(rectEdit.PtInRect(clickAt)) << "the click goes to the open editor";
    orvisk_test::MoveCursorTo(clickAt);
    orvisk_test::PumpInput(0);
    orvisk_test::ClickHere();
    orvisk_test::PumpInput(0);
    ASSERT_EQ(hwndEdit, ::GetDlgItem(left.GetSafeHwnd(), RAZP_PLANNER_EDIT_ID)) << "the editor stays open";
    EXPECT_EQ(hwndEdit, ::GetFocus());
    EXPECT_EQ(nullptr, ::GetCapture());
    int nStart = -1, nEnd = -1;
    pEdit->GetSel(nStart, nEnd);
    EXPECT_EQ(1, nStart);
    EXPECT_EQ(1, nEnd);
    orvisk_test::TypeText("Z");
    orvisk_test::PumpInput(0);
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_EQ(strText, "AZ");
    EXPECT_EQ(pApp->GetDescription(), "A");
    EXPECT_EQ(0, host.Count("BEFORE_UPDATE"));
}

INSTANTIATE_TEST_SUITE_P(Paths, DragWithEditorOpenTest, ::testing::ValuesIn(orvisk_test::kInputPaths),
                         [](const ::testing::TestParamInfo<orvisk_test::InputPath>& info) {
                             return orvisk_test::InputPathName(info.param);
                         });

TEST_F(DragDropTest, CtrlDragCopiesWithinOneControl)
{
    CRAZPAppointment* pApp = Add(left, 10, "Copy me");
    const int hour = pApp->GetDrawRect(kDay).Height();
    POINT from = Middle(left, pApp), to = {from.x, from.y + 3 * hour};
    host.log.clear();
    // Ctrl goes down once the drag has arrived: the display server's own
    // pointer events carry its modifier state, which has no Ctrl, and Wine
    // takes the key state from them on every move.
    orvisk_test::DragOptions moves;
    moves.nSteps = 10;
    moves.dwStepMs = 60;
    moves.bRelease = false;
    // Ctrl stays down, repeating as a held key does, until the drag loop
    // has let the mouse go, however late a loaded machine runs it and its
    // moves' pointer events.
    const DWORD dwThisThread = ::GetCurrentThreadId();
    moves.dwInputThread = dwThisThread;
    RunInput([&] {
        orvisk_test::Drag(from, to, moves, ::Sleep);
        orvisk_test::RepeatKeyDown(VK_CONTROL, 400);
        orvisk_test::SendMouse(MOUSEEVENTF_LEFTUP);
        orvisk_test::WaitForNoCapture(dwThisThread, [] { orvisk_test::RepeatKeyDown(VK_CONTROL, 50); });
        orvisk_test::RepeatKeyDown(VK_CONTROL, 150);
        orvisk_test::SendKey(VK_CONTROL, false);
    });
    ASSERT_EQ(2, Queried(left)) << names;
    EXPECT_EQ(10, left.GetQueriedAppointments()[0]->GetStart().GetHour());
    EXPECT_EQ(13, left.GetQueriedAppointments()[1]->GetStart().GetHour());
    EXPECT_EQ(1, host.Count("ADD"));
    EXPECT_EQ(0, host.Count("REMOVE"));
}

// A selected appointment dragged away with the move effect is neither drawn
// in its old place nor counted there as hidden; an unselected one is counted.
TEST_F(DragDropTest, AppointmentMovedAwayIsNotCountedAsHiddenInItsOldPlace)
{
    ASSERT_TRUE(left.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH));
    CRAZPAppointment* pMoved = Add(left, 10, "Moved");
    CRAZPAppointment* pStays = Add(left, 12, "Stays");
    left.SelectAppointment(pMoved, TRUE);
    left.UpdateWindow();
    PumpMessages(60);
    const CRect rect = pMoved->GetDrawRect(kDay);
    ASSERT_FALSE(rect.IsRectEmpty());
    // To the next day's cell, in the same week.
    const POINT from = Middle(left, pMoved), to = {from.x + rect.Width() + 8, from.y};
    CRAZPPlannerView* pView = left.GetCurrentView();
    ASSERT_NE(nullptr, pView);
    // The hidden flags of the old day with the moved one, then both, marked hidden.
    std::vector<std::pair<int, int>> seen;
    g_onFeedback = [&](DROPEFFECT e) {
        if (!left.IsDragging() || (e & DROPEFFECT_MOVE) == 0 || (e & DROPEFFECT_COPY) != 0
            || pView->IsDragPointUnchanged())
            return;
        CClientDC dcWnd(&left);
        CDC dc;
        dc.CreateCompatibleDC(&dcWnd);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcWnd, 440, 520);
        CBitmap* pOld = dc.SelectObject(&bmp);
        pMoved->SetVisibleDraw(FALSE, kDay);
        const int nMovedHidden = pView->OnDrawAppointments(&dc, CRect(0, 0, 0, 0), kDay);
        pStays->SetVisibleDraw(FALSE, kDay);
        const int nBothHidden = pView->OnDrawAppointments(&dc, CRect(0, 0, 0, 0), kDay);
        pMoved->SetVisibleDraw(TRUE, kDay);
        pStays->SetVisibleDraw(TRUE, kDay);
        dc.SelectObject(pOld);
        seen.push_back({nMovedHidden, nBothHidden});
    };
    RealDrag(from, to);
    g_onFeedback = nullptr;
    ASSERT_FALSE(seen.empty()) << names;
    for (const auto& s : seen)
    {
        EXPECT_EQ(0, s.first);
        EXPECT_EQ(1, s.second);
    }
    int nOnNextDay = 0;
    for (INT_PTR i = 0; i < Queried(left); i++)
    {
        const CRAZPAppointment* pApp = left.GetQueriedAppointments()[i];
        if (pApp->GetDescription() == "Moved" && pApp->GetStart().GetDay() == 9)
            nOnNextDay++;
    }
    EXPECT_EQ(1, nOnNextDay) << names;
}

TEST_F(DragDropTest, MoveToTheOtherControlRemovesTheSource)
{
    CRAZPAppointment* pApp = Add(left, 10, "Travel");
    POINT from = Middle(left, pApp);
    POINT to = {from.x + 460, from.y};
    host.log.clear();
    RealDrag(from, to);
    EXPECT_EQ(0, Queried(left));
    ASSERT_EQ(1, Queried(right));
    EXPECT_STREQ("Travel", First(right)->GetDescription());
    EXPECT_EQ(10, First(right)->GetStart().GetHour());
    EXPECT_EQ(1, host.Count("ADD"));
    EXPECT_EQ(1, host.Count("REMOVE"));
    EXPECT_EQ(1, host.Count("DROP"));
}

TEST_F(DragDropTest, RefusedDropOnTheOtherControlLeaksNothingAndKeepsTheSource)
{
    CRAZPAppointment* pApp = Add(left, 10, "Stay");
    POINT from = Middle(left, pApp);
    POINT to = {from.x + 460, from.y};
    host.replies["ADD"] = -1;
    const LONG nLive = CRAZPLiveObject::GetCount();
    RealDrag(from, to);
    EXPECT_EQ(1, Queried(left));
    EXPECT_EQ(0, Queried(right));
    EXPECT_EQ(nLive, CRAZPLiveObject::GetCount());
    // The drop read appointments: the parent hears of it, and the drop ends
    // refused, so the source keeps its appointment.
    EXPECT_EQ(1, host.Count("DROP")) << names;
}

TEST_F(DragDropTest, ParentRefusingTheDragKeepsTheAppointmentWhereItWas)
{
    CRAZPAppointment* pApp = Add(left, 10, "Pinned");
    POINT from = Middle(left, pApp);
    POINT to = {from.x + 460, from.y};
    host.onMessage = [](const std::string& name, WPARAM wParam, LPARAM) -> LRESULT {
        return name == "BEGIN_CHANGE" && wParam == CRAZPPlannerManagerCtrl::RAZP_PLANNER_CHANGE_OPERATION_DRAG ? -1 : 0;
    };
    RealDrag(from, to);
    ASSERT_EQ(1, Queried(left)) << names;
    EXPECT_EQ(10, First(left)->GetStart().GetHour());
    EXPECT_EQ(0, Queried(right));
    EXPECT_EQ(0, host.Count("DRAG"));
    EXPECT_EQ(0, host.Count("DROP"));
    EXPECT_EQ(std::string::npos, names.find(" B1")) << names;  // no OLE drag began
}

TEST_F(DragDropTest, DropTargetTakesPlannerDataAndRefusesText)
{
    Add(left, 10, "Data");
    left.SelectAppointment(First(left), TRUE);
    CRAZPPlannerDropTarget* pTarget = right.GetDropTarget();
    ASSERT_NE(pTarget, nullptr);
    CPoint point(200, right.GetCurrentView()->GetDayRects()[0].top + 20);

    // Text from elsewhere: no effect, nothing reaches the control.
    {
        COleDataSource text;
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, 6);
        memcpy(::GlobalLock(h), "hello", 6);
        ::GlobalUnlock(h);
        text.CacheGlobalData(CF_TEXT, h);
        COleDataObject data;
        data.Attach(text.GetDataObject(), FALSE);
        EXPECT_EQ(DROPEFFECT_NONE, pTarget->OnDragEnter(&right, &data, MK_LBUTTON, point));
        EXPECT_EQ(DROPEFFECT_NONE, pTarget->OnDragOver(&right, &data, MK_LBUTTON, point));
        EXPECT_EQ(DROPEFFECT_NONE, pTarget->OnDropEx(&right, &data, DROPEFFECT_COPY, DROPEFFECT_COPY, point));
        pTarget->OnDragLeave(&right);
        EXPECT_EQ(0, Queried(right));
    }
    // The planner's own transfer data: copy and move effects, then the drop.
    {
        COleDataSource source;
        COleDataObject data;
        ASSERT_TRUE(OfferLeftSelection(source, data));
        EXPECT_EQ(DROPEFFECT_MOVE, pTarget->OnDragEnter(&right, &data, MK_LBUTTON, point));
        EXPECT_EQ(DROPEFFECT_COPY, pTarget->OnDragOver(&right, &data, MK_LBUTTON | MK_CONTROL, point));
        host.log.clear();
        EXPECT_EQ(DROPEFFECT_COPY, pTarget->OnDropEx(&right, &data, DROPEFFECT_COPY, DROPEFFECT_COPY, point));
        EXPECT_EQ(1, Queried(right));
        EXPECT_EQ(1, Queried(left));
        EXPECT_EQ(1, host.Count("ADD"));
    }
}

// A drop whose appointments the parent refuses one by one: the drop read them,
// so "drop appointments" is reported; nothing was taken, so the drop answers
// no effect and its change operation ends with FALSE.
TEST_F(DragDropTest, DropRefusedAppointmentByAppointmentIsReportedAndEndsRefused)
{
    Add(left, 10, "Data");
    left.SelectAppointment(First(left), TRUE);
    CRAZPPlannerDropTarget* pTarget = right.GetDropTarget();
    const CPoint point(200, right.GetCurrentView()->GetDayRects()[0].top + 20);
    COleDataSource source;
    COleDataObject data;
    ASSERT_TRUE(OfferLeftSelection(source, data));
    const LONG nLive = CRAZPLiveObject::GetCount();
    host.replies["ADD"] = -1;
    pTarget->OnDragEnter(&right, &data, MK_LBUTTON, point);
    host.log.clear();
    EXPECT_EQ(DROPEFFECT_NONE, pTarget->OnDropEx(&right, &data, DROPEFFECT_MOVE, DROPEFFECT_MOVE, point));
    PumpMessages(20);  // the end of the change operation is posted
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"BEGIN_CHANGE", "ADD", "DROP", "END_CHANGE"}));
    EXPECT_EQ(host.log.back().wParam, (WPARAM)CRAZPPlannerManagerCtrl::RAZP_PLANNER_CHANGE_OPERATION_DROP);
    EXPECT_EQ(host.log.back().lParam, (LPARAM)FALSE);
    EXPECT_EQ(0, Queried(right));
    EXPECT_EQ(nLive, CRAZPLiveObject::GetCount());
}

// A drop from elsewhere that the parent refuses to begin takes nothing and
// leaves no preview of the dragged appointments standing in the view.
TEST_F(DragDropTest, FaultsDropRefusedByTheParentLeavesNoPreviewBehind)
{
    Add(left, 10, "Data");
    left.SelectAppointment(First(left), TRUE);
    CRAZPPlannerDropTarget* pTarget = right.GetDropTarget();
    const CPoint point(200, right.GetCurrentView()->GetDayRects()[0].top + 20);
    COleDataSource source;
    COleDataObject data;
    ASSERT_TRUE(OfferLeftSelection(source, data));
    pTarget->OnDragEnter(&right, &data, MK_LBUTTON, point);
    ASSERT_GT(right.GetCurrentView()->GetDropPreview().GetSize(), 0);
    host.onMessage = [](const std::string& name, WPARAM, LPARAM) -> LRESULT { return name == "BEGIN_CHANGE" ? 1 : 0; };
    EXPECT_EQ(DROPEFFECT_NONE, pTarget->OnDropEx(&right, &data, DROPEFFECT_MOVE, DROPEFFECT_MOVE, point));
    EXPECT_EQ(0, Queried(right));
    EXPECT_EQ(0, right.GetCurrentView()->GetDropPreview().GetSize());
}

// Drag data naming one appointment twice ("A, then a reference back to A"),
// dragged over a control and dropped on it: nothing is taken, nothing freed
// twice, the source and the target's storage stay whole.
TEST_F(DragDropTest, FaultsDragDataReferringBackToAnAppointmentIsRefused)
{
    CRAZPAppointment* a = Add(left, 10, "Source");
    Add(right, 14, "Target");
    CRAZPPlannerDropTarget* pTarget = right.GetDropTarget();
    const CRect day = right.GetCurrentView()->GetDayRects()[0];
    const CPoint points[] = {CPoint(200, day.top + 20), CPoint(200, day.top + 120), CPoint(200, day.top + 60)};
    const LONG nLive = CRAZPLiveObject::GetCount();
    for (const auto& apps : std::vector<std::vector<CRAZPAppointment*>>{{a, a}, {a, a, a}})
    {
        const std::vector<BYTE> bytes = TransferBytes(apps);
        COleDataSource source;
        orvisk_test::CacheBytes(source, (CLIPFORMAT)CRAZPPlannerManagerCtrl::GetClipboardFormat(), bytes.data(),
                                 bytes.size());
        COleDataObject data;
        data.Attach(source.GetDataObject(), FALSE);
        pTarget->OnDragEnter(&right, &data, MK_LBUTTON, points[0]);
        for (const CPoint& pt : points)
        {
            pTarget->OnDragOver(&right, &data, MK_LBUTTON, pt);
            right.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        pTarget->OnDragLeave(&right);
        pTarget->OnDragEnter(&right, &data, MK_LBUTTON, points[1]);
        pTarget->OnDragOver(&right, &data, MK_LBUTTON, points[1]);
        host.log.clear();
        EXPECT_EQ(DROPEFFECT_NONE, pTarget->OnDropEx(&right, &data, DROPEFFECT_MOVE, DROPEFFECT_MOVE, points[1]));
        PumpMessages(20);  // the end of the change operation is posted
        EXPECT_EQ(0, host.Count("ADD"));
        EXPECT_EQ(0, host.Count("DROP"));
        EXPECT_EQ(1, host.Count("END_CHANGE"));
        // A drop on a date (from a calendar) reads the same way.
        EXPECT_FALSE(right.OnDropAtDate(&data, DROPEFFECT_COPY, CDateTime(2024, 5, 9)));
        PumpMessages(20);
        right.SetDate(kDay);
        ASSERT_EQ(1, Queried(right));
        EXPECT_STREQ("Target", First(right)->GetDescription());
        ASSERT_EQ(1, Queried(left));
        EXPECT_EQ(a, First(left));
        EXPECT_STREQ("Source", a->GetDescription());
        EXPECT_TRUE(static_cast<CRAZPAppointmentStorage*>(right.GetStorage())->IsSane());
        EXPECT_TRUE(static_cast<CRAZPAppointmentStorage*>(left.GetStorage())->IsSane());
        EXPECT_EQ(nLive, CRAZPLiveObject::GetCount());
    }
}

TEST_F(DragDropTest, RestingNearTheBottomScrollsTheDayViewAfterTheDelay)
{
    CRAZPPlannerDropTarget* pTarget = right.GetDropTarget();
    right.SetWindowPos(NULL, 0, 0, 440, 160, SWP_NOMOVE | SWP_NOZORDER);
    CRect rect = right.GetDragScrollRect();
    CPoint point(rect.CenterPoint().x, rect.bottom - 3);
    const int nBefore = right.GetView(0)->GetScrollPosition();
    const DWORD dwStart = ::GetTickCount();
    DROPEFFECT effect = pTarget->OnDragScroll(&right, MK_LBUTTON, point);
    EXPECT_EQ(DROPEFFECT_SCROLL | DROPEFFECT_MOVE, effect);
    EXPECT_EQ(nBefore, right.GetView(0)->GetScrollPosition());  // not before the delay
    orvisk_test::PumpUntil([&] {
        pTarget->OnDragScroll(&right, MK_LBUTTON | MK_CONTROL, point);
        return right.GetView(0)->GetScrollPosition() != nBefore;
    }, 5000);
    EXPECT_GT(right.GetView(0)->GetScrollPosition(), nBefore);
    EXPECT_GE(::GetTickCount() - dwStart, (DWORD)COleDropTarget::nScrollDelay);
    EXPECT_EQ(DROPEFFECT_SCROLL | DROPEFFECT_COPY, pTarget->OnDragScroll(&right, MK_LBUTTON | MK_CONTROL, point));
    // Out of the inset the scrolling stops.
    EXPECT_EQ(DROPEFFECT_NONE, pTarget->OnDragScroll(&right, MK_LBUTTON, rect.CenterPoint()));
    pTarget->OnDragLeave(&right);
}

// ---------------------------------------------------------------------------
// GDI objects over many paints and layouts

TEST_F(DragDropTest, NoGdiObjectsAreLostOverPaintsAndLayoutsOfEachView)
{
    Add(left, 10, "Paint");
    left.AddAppointment(MakeApp(CDateTime(2024, 5, 7), CDateTime(2024, 5, 9), "Long", TRUE));
    for (int type = 0; type < 4; type++)
    {
        left.SetType(type);
        for (int i = 0; i < 5; i++)  // settle caches (fonts, brushes of the visual manager, images)
        {
            left.AdjustLayout(TRUE);
            left.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        const int nBefore = orvisk_test::CountProcessGdiObjects();
        for (int i = 0; i < 200; i++)
        {
            left.AdjustLayout(FALSE);
            left.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        EXPECT_LE(orvisk_test::CountProcessGdiObjects(), nBefore + 2) << type;
    }
}

// ---------------------------------------------------------------------------
// Tooltips

TEST_F(DragDropTest, ToolTipsForCutTextsOrForEveryPiece)
{
    left.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY);
    left.GetView(0)->SetDateInterval(CDateTime(2024, 5, 6), CDateTime(2024, 5, 8));
    left.AddAppointment(MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Fits"));
    left.AddAppointment(MakeApp(CDateTime(2024, 5, 6), CDateTime(2024, 5, 8), "Three days", TRUE));
    left.SetShowToolTips(TRUE, FALSE);
    left.UpdateToolTips();
    EXPECT_EQ(0, left.GetToolTipCount());  // every text fits
    left.SetShowToolTips(TRUE, TRUE);
    left.UpdateToolTips();
    EXPECT_EQ(2, left.GetToolTipCount());  // one tool per piece: the long one spans one row piece
    // A notification from another tooltip is not answered.
    NMTTDISPINFO info = {};
    info.hdr.hwndFrom = host.GetSafeHwnd();
    info.hdr.code = TTN_NEEDTEXT;
    info.hdr.idFrom = 1;
    EXPECT_EQ(0, left.SendMessage(WM_NOTIFY, 1, (LPARAM)&info));
    EXPECT_EQ(nullptr, info.lpszText);
    // The planner's update message without the planner bit changes nothing.
    const UINT nUpdate = ::RegisterWindowMessage(_T("RAZM_UPDATETOOLTIPS"));
    CToolTipCtrl* pBefore = left.GetToolTip();
    left.SendMessage(nUpdate, 0x1, 0);
    EXPECT_EQ(pBefore, left.GetToolTip());
    EXPECT_EQ(2, left.GetToolTipCount());
}

TEST_F(DragDropTest, ToolTipTextIsThatOfTheAppointmentUnderTheCursorInTheControlsFont)
{
    left.SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY);
    CRAZPAppointment* pApp = MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Under the cursor");
    ASSERT_TRUE(left.AddAppointment(pApp));
    left.SetShowToolTips(TRUE, TRUE);
    left.UpdateToolTips();
    ASSERT_EQ(1, left.GetToolTipCount());
    ASSERT_NE(nullptr, left.GetToolTip());
    const CRect r = pApp->GetDrawRect(kDay);
    ASSERT_FALSE(r.IsRectEmpty());
    auto ask = [&]() {
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = left.GetToolTip()->GetSafeHwnd();
        info.hdr.code = TTN_NEEDTEXTA;
        info.hdr.idFrom = 1;
        left.SendMessage(WM_NOTIFY, 1, (LPARAM)&info);
        return info.lpszText != nullptr ? CString(info.lpszText) : CString("(none)");
    };
    // On the appointment: its tooltip text, in the control's font.
    left.GetToolTip()->SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(SYSTEM_FIXED_FONT), FALSE);
    MoveTo(left.GetSafeHwnd(), r.CenterPoint().x, r.CenterPoint().y);
    EXPECT_EQ(pApp->GetToolTipText(), ask());
    // The tooltip keeps a copy of the font it is given.
    LOGFONTA lfControl = {}, lfTip = {};
    ASSERT_NE(0, ::GetObjectA((HFONT)left.SendMessage(WM_GETFONT), sizeof(lfControl), &lfControl));
    ASSERT_NE(0, ::GetObjectA((HFONT)left.GetToolTip()->SendMessage(WM_GETFONT), sizeof(lfTip), &lfTip));
    EXPECT_STREQ(lfControl.lfFaceName, lfTip.lfFaceName);
    EXPECT_EQ(lfControl.lfHeight, lfTip.lfHeight);
    // Below it, on an empty slot: no tip.
    MoveTo(left.GetSafeHwnd(), r.CenterPoint().x, r.bottom + 2 * r.Height());
    EXPECT_EQ(CString("(none)"), ask());
}

}  // namespace
