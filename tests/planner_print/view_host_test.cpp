// The planner view host in an SDI frame made from a document template: the
// notifications reach the view's overridables and are answered as they
// say, the edit commands and their update states, the control following
// the view's size, printing steps in the framework's order and print preview
// (the platform's, and the toolkit's in a toolkit frame).
#include <gtest/gtest.h>
#include <afxwin.h>
#include <afxext.h>
#include <afxole.h>
#include <algorithm>
#include <string>
#include <vector>
#include "input_helpers.h"
#include "planner_host.h"
#include "planner_print_tests_res.h"
#include "print_page.h"
#include "RAZPPlannerManagerView.h"
#include "RAZPPlannerPrintDay.h"
#include "RAZPPlannerPrintWeek.h"
#include "RAZPFrameWnd.h"
#include "RAZPPrintPreviewView.h"

namespace ORVISK_TEST_FILE {

using namespace planner_test;
using namespace planner_print_test;

// DoMessageBox is overridden so that a prompt never waits for a user: the text is kept in
// m_prompts and IDOK is answered at once. The printing test counts these prompts to see that the
// missing printer was reported.
class CHostApp : public CWinApp
{
public:
    CHostApp() : CWinApp("Planner view host test") {}
    std::vector<CString> m_prompts;
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override
    {
        m_prompts.push_back(lpszPrompt);
        return IDOK;
    }
};

// An empty document. The template creates it through its runtime class, so it needs nothing beyond
// dynamic creation.
class CPlannerDoc : public CDocument
{
    DECLARE_DYNCREATE(CPlannerDoc)
};
IMPLEMENT_DYNCREATE(CPlannerDoc, CDocument)

class CDerivedPlannerCtrl : public CRAZPPlannerManagerCtrl
{
    DECLARE_DYNCREATE(CDerivedPlannerCtrl)
};
IMPLEMENT_DYNCREATE(CDerivedPlannerCtrl, CRAZPPlannerManagerCtrl)

// Records every overridable call; answers as the test says.
class CRecordingView : public CRAZPPlannerManagerView
{
    DECLARE_DYNCREATE(CRecordingView)
public:
    // Picks the control's class for the next view. It is static because the framework creates the
    // view through its runtime class with the default constructor, which leaves no way to pass an
    // argument; it must be set before OnFileNew.
    static bool s_bDerivedControl;
    std::vector<std::string> calls;
    // The defaults let every operation go on: 0 and TRUE consent, and FALSE leaves an icon click
    // unhandled. A test changes them to -1, FALSE or TRUE to refuse or to handle.
    LRESULT beforeUpdateReply = 0;
    LRESULT removeReply = 0;
    BOOL beginChangeReply = TRUE;
    BOOL iconReply = FALSE;

    CRecordingView()
    {
        // Done in the constructor because the view object exists before its window does, so the
        // choice is in place by the time windows are created.
        if (s_bDerivedControl)
            SetManagerCtrlRTC(RUNTIME_CLASS(CDerivedPlannerCtrl));
    }
    // Writes the name and always three numbers, with 0 for those not given, so a call without
    // arguments reads "added 0 0 0". The tests compare whole strings, so a change of this format
    // has to be made in their expected texts too.
    void Record(const char* name, long a = 0, long b = 0, long c = 0)
    {
        char sz[96];
        snprintf(sz, sizeof(sz), "%s %ld %ld %ld", name, a, b, c);
        calls.push_back(sz);
    }
    void OnAppointmentAdded(CRAZPAppointment*) override { Record("added"); }
    void OnAppointmentUpdated(CRAZPAppointment*) override { Record("updated"); }
    LRESULT OnBeforeUpdateAppointment(CRAZPAppointment*) override
    {
        Record("before_update");
        return beforeUpdateReply;
    }
    LRESULT OnRemoveAppointment(CRAZPAppointment*) override
    {
        Record("remove");
        return removeReply;
    }
    void OnAllAppointmentsRemoved() override { Record("removed_all"); }
    void OnDropAppointments() override { Record("drop"); }
    void OnDragAppointments(DROPEFFECT effect) override { Record("drag", (long)effect); }
    // The reply is a BOOL here, but the sender of the message sees 0 for TRUE and -1 for FALSE;
    // the conversion happens between the message and this overridable.
    BOOL OnBeginChangeOperation(int n) override
    {
        Record("begin_change", n);
        return beginChangeReply;
    }
    void OnEndChangeOperation(int n, LPARAM l) override { Record("end_change", n, (long)l); }
    void OnPlannerLButtonDblClk(UINT f, UINT x, UINT y) override { Record("dblclk", f, x, y); }
    void OnPlannerKeyDown(UINT k, UINT r, UINT f) override { Record("keydown", k, r, f); }
    BOOL OnIconUpDownClick(BOOL bUp) override
    {
        Record("icon", bUp);
        return iconReply;
    }
    void OnTypeChanged(int o, int n) override { Record("type", o, n); }
    // Records the day of the start, then both ends as minutes since midnight: 8 May 10:00 to 11:30
    // gives "interval 8 600 690". The day of the finish is not recorded.
    void OnSelectTimeInterval(CDateTime dtStart, CDateTime dtFinish) override
    {
        Record("interval", dtStart.GetDay(), dtStart.GetHour() * 60 + dtStart.GetMinute(),
               dtFinish.GetHour() * 60 + dtFinish.GetMinute());
    }
    void OnDateChanged() override { Record("date"); }
    DECLARE_MESSAGE_MAP()
};
bool CRecordingView::s_bDerivedControl = false;
IMPLEMENT_DYNCREATE(CRecordingView, CRAZPPlannerManagerView)
BEGIN_MESSAGE_MAP(CRecordingView, CRAZPPlannerManagerView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

class CSdiPlannerFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CSdiPlannerFrame)
};
IMPLEMENT_DYNCREATE(CSdiPlannerFrame, CFrameWnd)

class CEnableRecorder : public CCmdUI
{
public:
    // -1 is neither TRUE nor FALSE and stays when no update handler calls Enable. Being nonzero,
    // it makes an EXPECT_FALSE on the state fail in that case.
    BOOL bEnabled = -1;
    void Enable(BOOL bOn) override { bEnabled = bOn; }
};

// Each test gets its own application, frame, document and view. The bool parameter says whether
// the view hosts the derived control class (true) or its default one (false).
class ViewHostTest : public ::testing::TestWithParam<bool>
{
protected:
    CHostApp app;
    CFrameWnd* frame = nullptr;
    CRecordingView* view = nullptr;

    // OLE before the control registers its drop target, as an application
    // starts it before its windows.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxOleInit()); }

    void SetUp() override
    {
        // A static setting of the control class, shared by all its instances, so it is set anew
        // for each test instead of relying on what ran before.
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
        // Has to come before OnFileNew, which constructs the view that reads it.
        CRecordingView::s_bDerivedControl = GetParam();
        // The application takes ownership of the template and deletes it. With just one template
        // registered, OnFileNew opens a document without asking for a type, and the new frame
        // becomes m_pMainWnd.
        app.AddDocTemplate(new CSingleDocTemplate(IDR_PLANNERTYPE, RUNTIME_CLASS(CPlannerDoc),
                                                  RUNTIME_CLASS(CSdiPlannerFrame), RUNTIME_CLASS(CRecordingView)));
        app.OnFileNew();
        frame = (CFrameWnd*)app.m_pMainWnd;
        ASSERT_NE(frame, nullptr);
        view = (CRecordingView*)frame->GetActiveView();
        ASSERT_NE(view, nullptr);
        frame->SetWindowPos(NULL, 20, 20, 760, 560, SWP_NOZORDER);
        frame->ShowWindow(SW_SHOW);
        orvisk_test::Activate(frame->m_hWnd);
        PumpMessages(60);
        // A fixed date, a Wednesday, on which the tests put their appointments, so that nothing
        // depends on the day they run.
        Ctrl().SetDate(CDateTime(2024, 5, 8));
        // Comes last: whatever was recorded while the window appeared and the date was set is
        // dropped, and the tests can compare the whole list of calls.
        view->calls.clear();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when there may be no frame.
        // Destroying the frame destroys the view with it, and the frame object deletes itself, so
        // neither pointer may be used afterwards.
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        PumpMessages(20);
        // The static flag outlives the fixture, so it is put back for views created by other
        // tests.
        CRecordingView::s_bDerivedControl = false;
    }
    CRAZPPlannerManagerCtrl& Ctrl() { return view->GetManagerCtrl(); }
    // Asks the view for a command's state as a menu or toolbar would. The FALSE keeps the
    // framework from disabling a command that has no handler, so the answer comes from an update
    // handler alone.
    BOOL UpdateState(UINT nID)
    {
        CEnableRecorder ui;
        ui.m_nID = nID;
        ui.DoUpdate(view, FALSE);
        return ui.bEnabled;
    }
    int Count() { return (int)Ctrl().GetQueriedAppointments().GetSize(); }
};

TEST_P(ViewHostTest, ControlFillsTheViewAndFollowsAResize)
{
    // Comparing with FALSE turns the BOOL into a bool, so it can be matched with the test's
    // parameter.
    EXPECT_EQ(GetParam(), Ctrl().IsKindOf(RUNTIME_CLASS(CDerivedPlannerCtrl)) != FALSE);
    EXPECT_EQ(::GetParent(Ctrl().m_hWnd), view->m_hWnd);
    CRect rectWindow, rectClient;
    view->GetWindowRect(&rectWindow);
    view->GetClientRect(&rectClient);
    // SetWindowPos takes the outer size, so the width and height of the borders (window minus
    // client) are added. The client area then becomes exactly 300 by 200, whatever borders the
    // view has.
    view->SetWindowPos(NULL, 0, 0, 300 + rectWindow.Width() - rectClient.Width(),
                       200 + rectWindow.Height() - rectClient.Height(), SWP_NOZORDER | SWP_NOMOVE);
    CRect rect;
    Ctrl().GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates; in the view's client coordinates a control that
    // fills the view starts at 0, 0.
    view->ScreenToClient(&rect);
    EXPECT_EQ(0, rect.left);
    EXPECT_EQ(0, rect.top);
    EXPECT_EQ(300, rect.right);
    EXPECT_EQ(200, rect.bottom);
    // The focus given to the view goes on to the control.
    view->SetFocus();
    EXPECT_EQ(Ctrl().m_hWnd, ::GetFocus());
    // The control starts at the view's origin, so the same point means the same place to both and
    // needs no conversion.
    EXPECT_EQ(Ctrl().HitTest(CPoint(150, 100)), view->HitTest(CPoint(150, 100)));
}

TEST_P(ViewHostTest, EveryNotificationReachesItsOverridableAndIsAnswered)
{
    const struct
    {
        // A pointer to the variable holding the message number, so the number is read when the
        // message is sent and not when the table is built.
        UINT* pMsg;
        WPARAM wParam;
        LPARAM lParam;
        const char* call;
        LRESULT reply;
    } cases[] = {
        {&RAZP_PLANNER_ADD_APPOINTMENT, 0, 0, "added 0 0 0", 0},
        {&RAZP_PLANNER_UPDATE_APPOINTMENT, 0, 0, "updated 0 0 0", 0},
        {&RAZP_PLANNER_REMOVE_ALL_APPOINTMENTS, 0, 0, "removed_all 0 0 0", 0},
        {&RAZP_PLANNER_TYPE_CHANGED, 0, 3, "type 0 3 0", 0},
        {&RAZP_PLANNER_DATE_CHANGED, 0, 0, "date 0 0 0", 0},
        {&RAZP_PLANNER_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40000, 70), "dblclk 1 40000 70", 0},
        {&RAZP_PLANNER_KEYDOWN, VK_DOWN, MAKELPARAM(2, 0x8050), "keydown 40 2 32848", 0},
        {&RAZP_PLANNER_ICONUPDOWN_CLICK, 6, 0, "icon 1 0 0", 0},
        {&RAZP_PLANNER_ICONUPDOWN_CLICK, 7, 0, "icon 0 0 0", 0},
        {&RAZP_PLANNER_DROP_APPOINTMENTS, 0, 0, "drop 0 0 0", 0},
        {&RAZP_PLANNER_DRAG_APPOINTMENTS, DROPEFFECT_COPY, 0, "drag 1 0 0", 0},
        {&RAZP_PLANNER_BEGIN_CHANGE_OPERATION, 2, 0, "begin_change 2 0 0", 0},
        {&RAZP_PLANNER_END_CHANGE_OPERATION, 2, 1, "end_change 2 1 0", 0},
        {&RAZP_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, 0, "before_update 0 0 0", 0},
        {&RAZP_PLANNER_REMOVE_APPOINTMENT, 0, 0, "remove 0 0 0", 0},
    };
    // Each row checks the unpacking as well as the routing. The double click's x of 40000 would
    // come out as -25536 if its word were read as signed; the key's lParam splits into the repeat
    // count 2 and the flags 0x8050, which is 32848. Icon codes 6 and 7 arrive as bUp 1 and 0.
    // Exactly one call per message shows that none reaches a second overridable.
    for (const auto& c : cases)
    {
        view->calls.clear();
        EXPECT_EQ(c.reply, view->SendMessage(*c.pMsg, c.wParam, c.lParam)) << c.call;
        ASSERT_EQ(1u, view->calls.size()) << c.call;
        EXPECT_EQ(c.call, view->calls[0]);
    }
    // Answers that refuse or handle.
    view->beforeUpdateReply = -1;
    view->removeReply = -1;
    view->beginChangeReply = FALSE;
    view->iconReply = TRUE;
    // The LRESULT replies come back unchanged, whereas the two BOOL ones are translated: a refused
    // change gives -1 and a handled icon click gives 1.
    EXPECT_EQ(-1, view->SendMessage(RAZP_PLANNER_BEFORE_UPDATE_APPOINTMENT, 0, 0));
    EXPECT_EQ(-1, view->SendMessage(RAZP_PLANNER_REMOVE_APPOINTMENT, 0, 0));
    EXPECT_EQ(-1, view->SendMessage(RAZP_PLANNER_BEGIN_CHANGE_OPERATION, 3, 0));
    EXPECT_EQ(1, view->SendMessage(RAZP_PLANNER_ICONUPDOWN_CLICK, 7, 0));
}

TEST_P(ViewHostTest, ControlOperationsGoThroughTheView)
{
    CRAZPAppointment* pApp = MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Talk");
    ASSERT_TRUE(Ctrl().AddAppointment(pApp));
    Ctrl().SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK);
    // The whole list is compared, so the order counts and an extra notification fails the test
    // too. The type goes from 0, the day, to 2, the week.
    std::vector<std::string> expected = {"added 0 0 0", "type 0 2 0"};
    EXPECT_EQ(expected, view->calls);

    // A refused update keeps the appointment unchanged.
    view->calls.clear();
    view->beforeUpdateReply = -1;
    // Taken before SetInterval, because the appointment itself then already says 12:00 while the
    // control still has it filed under 10:00; UpdateAppointment is given this old start.
    const CDateTime filed = pApp->GetStart();
    pApp->SetInterval(CDateTime(2024, 5, 8, 12, 0, 0), CDateTime(2024, 5, 8, 13, 0, 0));
    EXPECT_FALSE(Ctrl().UpdateAppointment(pApp, filed));
    // The question is the only call: no "updated" follows a refusal.
    EXPECT_EQ(std::vector<std::string>{"before_update 0 0 0"}, view->calls);
}

TEST_P(ViewHostTest, EditCommandsAndTheirUpdateStates)
{
    CRAZPAppointment* pApp = MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Talk");
    ASSERT_TRUE(Ctrl().AddAppointment(pApp));
    EXPECT_FALSE(UpdateState(ID_EDIT_COPY));
    EXPECT_FALSE(UpdateState(ID_EDIT_CUT));
    Ctrl().SelectAppointment(pApp, TRUE);
    EXPECT_TRUE(UpdateState(ID_EDIT_COPY));
    EXPECT_TRUE(UpdateState(ID_EDIT_CUT));
    Ctrl().SetReadOnly(TRUE);
    EXPECT_FALSE(UpdateState(ID_EDIT_CUT));  // greyed while read-only
    EXPECT_TRUE(UpdateState(ID_EDIT_COPY));
    Ctrl().SetReadOnly(FALSE);

    // Sent to the frame and not to the view, so the command takes the framework's route to the
    // active view, as one from a menu does.
    frame->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_TRUE(::IsClipboardFormatAvailable(CRAZPPlannerManagerCtrl::GetClipboardFormat()));
    EXPECT_TRUE(UpdateState(ID_EDIT_PASTE));
    frame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    // The copied appointment stays and the pasted one joins it, so there are two.
    EXPECT_EQ(2, Count());

    // A view refusing the change operation makes the control abandon the paste.
    view->beginChangeReply = FALSE;
    view->calls.clear();
    frame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(2, Count());
    ASSERT_FALSE(view->calls.empty());
    // The control asks before it does anything else, so the question is the first call recorded.
    EXPECT_EQ("begin_change 2 0 0", view->calls[0]);

    view->beginChangeReply = TRUE;
    // Clears whatever the paste left selected, so that the cut takes just the one appointment
    // selected next and the count goes from 2 to 1.
    Ctrl().ClearAppointmentSelection();
    Ctrl().SelectAppointment(Ctrl().GetQueriedAppointments()[0], TRUE);
    frame->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    EXPECT_EQ(1, Count());
}

TEST_P(ViewHostTest, AViewRefusingTheDragMakesTheControlAbandonIt)
{
    if (GetParam())
        GTEST_SKIP() << "one control class is enough";
    CRAZPAppointment* pApp = MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Drag");
    ASSERT_TRUE(Ctrl().AddAppointment(pApp));
    Ctrl().UpdateWindow();
    // Drags the appointment two hours down with the real mouse; the drag
    // loop holds this thread, so the input comes from a thread of its own.
    auto dragDown = [&] {
        // Looked up on every run, not taken from pApp, so the drag starts from the appointment the
        // control holds at that moment and from where it is drawn then.
        CRAZPAppointment* pNow = Ctrl().GetQueriedAppointments()[0];
        const CRect rect = pNow->GetDrawRect(CDateTime(2024, 5, 8));
        const POINT from = ToScreen(Ctrl().m_hWnd, rect.CenterPoint().x, rect.CenterPoint().y);
        // The appointment lasts one hour, so its height stands for an hour and twice that moves it
        // two hours down, from 10:00 to 12:00.
        const POINT to = {from.x, from.y + 2 * rect.Height()};
        orvisk_test::WhileInputThread(
            [&] {
                orvisk_test::DragOptions options;
                options.nSteps = 10;
                options.dwStepMs = 60;
                options.dwHoldMs = 300;
                options.dwInputThread = orvisk_test::PumpingThreadId();
                orvisk_test::Drag(from, to, options, ::Sleep);
            },
            [] { PumpMessages(0); });
        PumpMessages(100);
    };
    view->beginChangeReply = FALSE;
    dragDown();
    ASSERT_EQ(1, Count());
    EXPECT_EQ(10, Ctrl().GetQueriedAppointments()[0]->GetStart().GetHour());
    // Built from the control's own constant. The call is searched for in the whole list, because
    // other notifications may be recorded around it.
    const std::string refused = "begin_change " + std::to_string(CRAZPPlannerManagerCtrl::RAZP_PLANNER_CHANGE_OPERATION_DRAG) + " 0 0";
    EXPECT_NE(std::find(view->calls.begin(), view->calls.end(), refused), view->calls.end());
    // Allowed, the same drag moves it.
    view->beginChangeReply = TRUE;
    dragDown();
    ASSERT_EQ(1, Count());
    EXPECT_EQ(12, Ctrl().GetQueriedAppointments()[0]->GetStart().GetHour());
    ::SetCursorPos(0, 0);
}

TEST_P(ViewHostTest, PrintingStepsInTheFrameworksOrderWithoutAPrinter)
{
    CRAZPAppointment* pApp = MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Talk");
    ASSERT_TRUE(Ctrl().AddAppointment(pApp));
    CPrintInfo info;
    // The print object is made and the dialog limited before the missing printer fails the preparation.
    EXPECT_FALSE(view->OnPreparePrinting(&info));
    // The missing printer leads to one prompt, which CHostApp answers. The print object outlives
    // the failed preparation, and that lets the steps below go on with it.
    ASSERT_EQ(1u, app.m_prompts.size());
    ASSERT_NE(Ctrl().GetPrinter(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CRAZPPlannerPrintDay), Ctrl().GetPrinter()->GetRuntimeClass());
    EXPECT_EQ(1u, info.GetMinPage());
    EXPECT_EQ(1u, info.GetMaxPage());
    EXPECT_NE(0u, info.m_pPD->m_pd.Flags & PD_NOPAGENUMS);
    EXPECT_NE(0u, info.m_pPD->m_pd.Flags & PD_NOSELECTION);

    // A page in memory takes the printer's place. The drawing rectangle and the page number are
    // filled in by hand, since the framework's print loop, which normally sets them before
    // OnPrint, does not run here.
    PageDC page(kPageWidth, kPageHeight);
    info.m_rectDraw.SetRect(0, 0, kPageWidth, kPageHeight);
    info.m_nCurPage = 1;
    view->OnBeginPrinting(page.Cdc(), &info);
    view->OnPrint(page.Cdc(), &info);
    // Must be read between OnPrint, which lays the appointment out, and OnEndPrinting, after which
    // the rectangle is empty again.
    CRect rect = pApp->GetPrintRect(CDateTime(2024, 5, 8));
    EXPECT_FALSE(rect.IsRectEmpty());
    orvisk_test::Image image = page.Capture();
    // The appointment's box is framed in black and filled white.
    EXPECT_TRUE(Near(image.ColorAt(rect.right - 4, rect.CenterPoint().y), RGB(255, 255, 255), 2));
    // A rectangle's right edge is exclusive, so right - 1 is its last column, on the frame, and
    // right - 4 above lies inside it. The frame's colour is given more tolerance than the fill's.
    EXPECT_TRUE(Near(image.ColorAt(rect.right - 1, rect.CenterPoint().y), RGB(0, 0, 0), 40));
    view->OnEndPrinting(page.Cdc(), &info);
    // Ending the job removes the print object, and the checks after it show that no print layout
    // stays behind on the appointments.
    EXPECT_EQ(nullptr, Ctrl().GetPrinter());
    EXPECT_TRUE(pApp->GetPrintRect(CDateTime(2024, 5, 8)).IsRectEmpty());
}

TEST_P(ViewHostTest, PrintPreviewShowsOnePageOfTheCurrentViewType)
{
    if (GetParam())
        GTEST_SKIP() << "one preview is enough";
    Ctrl().AddAppointment(MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 30, 0), "Preview"));
    Ctrl().SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH);
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    PumpMessages(300);
    // The preview takes the planner view's place as the frame's active view, so asking the frame
    // is how the test gets hold of it.
    CView* pActive = frame->GetActiveView();
    ASSERT_NE(pActive, nullptr);
    ASSERT_TRUE(pActive->IsKindOf(RUNTIME_CLASS(CPreviewView)));
    orvisk_test::SaveWindowPng(frame->m_hWnd, "planner_print_preview");
    // The month layout is printing while the preview shows.
    ASSERT_NE(Ctrl().GetPrinter(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CRAZPPlannerPrintMonth), Ctrl().GetPrinter()->GetRuntimeClass());
    frame->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
    PumpMessages(100);
    // Closing the preview makes the same view object active again and ends the print job with it.
    EXPECT_EQ(view, frame->GetActiveView());
    EXPECT_EQ(nullptr, Ctrl().GetPrinter());
}

// The toolkit's frame and print preview: a view that starts the preview
// with the toolkit's preview view, as an application's view does.
class CToolkitPlannerFrame : public CRAZPFrameWnd
{
    DECLARE_DYNCREATE(CToolkitPlannerFrame)
};
IMPLEMENT_DYNCREATE(CToolkitPlannerFrame, CRAZPFrameWnd)

class CToolkitPreviewView : public CRAZPPlannerManagerView
{
    DECLARE_DYNCREATE(CToolkitPreviewView)
public:
    void OnFilePrintPreview()
    {
        // Allocated on the heap because the preview goes on after this function returns and needs
        // its state until it closes. Only when DoPrintPreview fails does the state still belong to
        // this function, which then deletes it.
        CPrintPreviewState* pState = new CPrintPreviewState;
        if (!DoPrintPreview(0, this, RUNTIME_CLASS(CRAZPPrintPreviewView), pState))
            delete pState;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CToolkitPreviewView, CRAZPPlannerManagerView)
BEGIN_MESSAGE_MAP(CToolkitPreviewView, CRAZPPlannerManagerView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

TEST(PlannerViewPreview, TheToolkitsPreviewShowsOnePageLaidOutForTheViewType)
{
    CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
    CHostApp app;
    app.AddDocTemplate(new CSingleDocTemplate(IDR_PLANNERTYPE, RUNTIME_CLASS(CPlannerDoc),
                                              RUNTIME_CLASS(CToolkitPlannerFrame), RUNTIME_CLASS(CToolkitPreviewView)));
    app.OnFileNew();
    CFrameWnd* frame = (CFrameWnd*)app.m_pMainWnd;
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CRAZPFrameWnd)));
    CToolkitPreviewView* view = (CToolkitPreviewView*)frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    frame->SetWindowPos(NULL, 20, 20, 760, 600, SWP_NOZORDER);
    frame->ShowWindow(SW_SHOW);
    orvisk_test::Activate(frame->m_hWnd);
    PumpMessages(60);
    CRAZPPlannerManagerCtrl& ctrl = view->GetManagerCtrl();
    const CDateTime day(2024, 5, 8);
    ctrl.SetDate(day);
    CRAZPAppointment* pApp = MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 30, 0), "Preview");
    ASSERT_TRUE(ctrl.AddAppointment(pApp));

    // The share of the page's width that the appointment takes: the day's
    // one column, one of the week's two, one of the month's six (the weekend
    // shares one).
    const struct
    {
        // Each case pairs a view type with the print class expected for it and the bounds of the
        // width share. A sixth of the page is about 0.17, within 0.1 to 0.2; half a page less its
        // margins falls within 0.3 to 0.5.
        int nType;
        CRuntimeClass* pClass;
        double dMinShare, dMaxShare;
        const char* shot;
    } cases[] = {
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_DAY, RUNTIME_CLASS(CRAZPPlannerPrintDay), 0.6, 1.0,
         "planner_toolkit_preview_day"},
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_WEEK, RUNTIME_CLASS(CRAZPPlannerPrintWeek), 0.3, 0.5,
         "planner_toolkit_preview_week"},
        {CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH, RUNTIME_CLASS(CRAZPPlannerPrintMonth), 0.1, 0.2,
         "planner_toolkit_preview_month"},
    };
    for (const auto& c : cases)
    {
        ctrl.SetType(c.nType);
        // Set again on each pass, so every type lays out the period around 8 May, the day on which
        // the appointment is looked up below.
        ctrl.SetDate(day);
        frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        PumpMessages(300);
        // Gives null when the active view is of another class, so the cast is also the check that
        // the toolkit's preview opened.
        CRAZPPrintPreviewView* pPreview = DYNAMIC_DOWNCAST(CRAZPPrintPreviewView, frame->GetActiveView());
        ASSERT_NE(pPreview, nullptr) << c.shot;
        EXPECT_EQ(1u, pPreview->m_nPages) << c.shot;
        ASSERT_NE(pPreview->m_pPreviewInfo, nullptr);
        EXPECT_EQ(1u, pPreview->m_pPreviewInfo->GetMaxPage()) << c.shot;
        ASSERT_NE(ctrl.GetPrinter(), nullptr) << c.shot;
        EXPECT_EQ(c.pClass, ctrl.GetPrinter()->GetRuntimeClass()) << c.shot;
        // Read while the preview is open, because the print rectangles belong to the running print
        // job.
        const CRect rect = pApp->GetPrintRect(day);
        // The cast comes before the division; dividing integers would make any share below a whole
        // page 0.
        const double dShare = (double)rect.Width() / pPreview->GetPageSize().cx;
        EXPECT_GE(dShare, c.dMinShare) << c.shot;
        EXPECT_LE(dShare, c.dMaxShare) << c.shot;
        CRect rectFrame;
        frame->GetWindowRect(rectFrame);
        orvisk_test::SaveScreenPng(rectFrame, c.shot);
        // The preview is closed on each pass, so the next command goes to the planner view again
        // and starts a new print object for its type.
        frame->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
        PumpMessages(100);
        EXPECT_EQ(view, frame->GetActiveView()) << c.shot;
        EXPECT_EQ(nullptr, ctrl.GetPrinter()) << c.shot;
    }
    // This test has no fixture, so it takes its window down itself, while the application object
    // it belongs to is still alive.
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    PumpMessages(20);
}

// A range dragged with the mouse in the control reaches the view's
// overridable.
TEST_P(ViewHostTest, ARangeDraggedWithTheMouseReachesTheView)
{
    Ctrl().SetType(0);
    Ctrl().SetTimeScale(1);
    CRAZPPlannerViewDay* pDay = static_cast<CRAZPPlannerViewDay*>(Ctrl().GetView(0));
    ASSERT_NE(pDay, nullptr);
    // Scrolls to row 16 so that the rows of 10:00 and 11:00 are in sight for the mouse.
    pDay->OnVScroll(SB_THUMBPOSITION, 16, NULL);
    PumpMessages(30);
    const int nDelta = GetTimeDeltaMinutes(Ctrl().GetTimeScale());
    // Finds a point in the row that starts at the given hour. With 30-minute rows and a scroll
    // position of 16, 10:00 is row 20 and thus 4 rows below the top, and 11:00 is 6 below. The
    // added 30 and 3 pixels keep the point inside the cell, off its edges.
    auto timePoint = [&](int nHour) {
        const int nRow = nHour * 60 / nDelta - pDay->GetScrollPosition();
        return CPoint(pDay->GetDayRects()[0].left + 30, pDay->GetDayRects()[0].top + nRow * pDay->GetRowHeight() + 3);
    };
    const CPoint from = timePoint(10), to = timePoint(11);
    view->calls.clear();
    MoveTo(Ctrl().m_hWnd, from.x, from.y);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    PumpMessages(30);
    // A stop halfway, so that the control sees the pointer travel with the button down before it
    // reaches the last row.
    MoveTo(Ctrl().m_hWnd, from.x, (from.y + to.y) / 2);
    MoveTo(Ctrl().m_hWnd, to.x, to.y);
    SendMouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(60);
    const std::vector<std::string>::const_iterator it =
        std::find_if(view->calls.begin(), view->calls.end(),
                     [](const std::string& call) { return call.compare(0, 9, "interval ") == 0; });
    ASSERT_NE(it, view->calls.end());
    EXPECT_EQ(*it, "interval 8 600 690");  // 10:00 to the end of the 11:00 slot
}

// Runs every ViewHostTest case twice, first with the view's default control and then with the
// derived one; a case that needs just one run skips itself when the parameter is true.
INSTANTIATE_TEST_SUITE_P(EmbeddedAndDerivedControl, ViewHostTest, ::testing::Values(false, true));

}  // namespace
