// OLE drag and drop of appointments with the real mouse, within one control
// and between two: the drag runs in the system's modal drag loop on this
// thread, so the input comes from a thread of its own. The drop target is
// also driven directly with data objects of both kinds. Then GDI objects
// over many paints and layouts, and tooltips.
#include <gtest/gtest.h>
#include <afxole.h>
#include "gdi_probe.h"
#include "input_helpers.h"
#include "planner_host.h"
#include "RAZPAppointmentProperty.h"
#include "RAZPPlannerDropTarget.h"

using namespace planner_test;

namespace {

const CDateTime kDay(2024, 5, 8);

// The real-mouse drags below are disabled: under Wine 8 on Xvfb the drag
// starts (the parent sees the drag's change operation begin and end) but
// the system's drag loop ends without a drop, with the input sent from a
// thread of its own as well. The drop target's side is tested directly in
// DropTargetTakesPlannerDataAndRefusesText.
class DragDropTest : public ::testing::Test
{
protected:
    PlannerHost host;
    TestPlanner left, right;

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
    // Screen point in the middle of an appointment's box.
    POINT Middle(TestPlanner& p, CRAZPAppointment* pApp)
    {
        CRect rect = pApp->GetDrawRect(kDay);
        return ToScreen(p.GetSafeHwnd(), rect.CenterPoint().x, rect.CenterPoint().y);
    }
    // Drags with the real mouse from a thread of its own while this thread
    // pumps (and runs the modal drag loop when the drag starts).
    void RealDrag(POINT from, POINT to, WORD modifier = 0)
    {
        orvisk_test::DragOptions options;
        options.nSteps = 10;
        options.modifier = modifier;
        options.dwStepMs = 60;
        options.dwHoldMs = 300;
        orvisk_test::WhileInputThread([&] { orvisk_test::Drag(from, to, options, ::Sleep); },
                                      [] { PumpMessages(0); });
        PumpMessages(100);
        for (const auto& n : host.log)
            names += n.name + "(" + std::to_string(n.wParam) + ") ";
    }
    std::string names;  // the notifications of the last drag
    int Queried(TestPlanner& p) { return (int)p.GetQueryedAppointments().GetSize(); }
    CRAZPAppointment* First(TestPlanner& p) { return Queried(p) > 0 ? p.GetQueryedAppointments()[0] : nullptr; }
};

TEST_F(DragDropTest, DISABLED_MoveWithinOneControlSendsOnlyUpdates)
{
    CRAZPAppointment* pApp = Add(left, 10, "Move me");
    const int hour = pApp->GetDrawRect(kDay).Height();
    POINT from = Middle(left, pApp), to = {from.x, from.y + 2 * hour};
    host.log.clear();
    RealDrag(from, to);
    ASSERT_EQ(1, Queried(left));
    EXPECT_EQ(12, First(left)->GetStart().GetHour()) << names << " selected " << left.GetSelectedAppointmentsCount()
                                                    << " focus " << (::GetFocus() == left.GetSafeHwnd()) << " from " << from.x << "," << from.y;
    EXPECT_EQ(0, host.Count("ADD"));
    EXPECT_EQ(0, host.Count("REMOVE"));
    EXPECT_EQ(1, host.Count("BEFORE_UPDATE"));
    EXPECT_EQ(1, host.Count("UPDATE"));
    EXPECT_FALSE(left.IsDragging());
}

TEST_F(DragDropTest, DISABLED_CtrlDragCopiesWithinOneControl)
{
    CRAZPAppointment* pApp = Add(left, 10, "Copy me");
    const int hour = pApp->GetDrawRect(kDay).Height();
    POINT from = Middle(left, pApp), to = {from.x, from.y + 3 * hour};
    host.log.clear();
    RealDrag(from, to, VK_CONTROL);
    ASSERT_EQ(2, Queried(left));
    EXPECT_EQ(10, left.GetQueryedAppointments()[0]->GetStart().GetHour());
    EXPECT_EQ(13, left.GetQueryedAppointments()[1]->GetStart().GetHour());
    EXPECT_EQ(1, host.Count("ADD"));
    EXPECT_EQ(0, host.Count("REMOVE"));
}

TEST_F(DragDropTest, DISABLED_MoveToTheOtherControlRemovesTheSource)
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

TEST_F(DragDropTest, DISABLED_RefusedDropOnTheOtherControlLeaksNothingAndKeepsTheSource)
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
        CSharedFile file(GMEM_MOVEABLE, 4096);
        ASSERT_TRUE(left.CopySelectedToFile(&file));
        source.CacheGlobalData((CLIPFORMAT)CRAZPPlannerManagerCtrl::GetClipboardFormat(), file.Detach());
        COleDataObject data;
        data.Attach(source.GetDataObject(), FALSE);
        EXPECT_EQ(DROPEFFECT_MOVE, pTarget->OnDragEnter(&right, &data, MK_LBUTTON, point));
        EXPECT_EQ(DROPEFFECT_COPY, pTarget->OnDragOver(&right, &data, MK_LBUTTON | MK_CONTROL, point));
        host.log.clear();
        EXPECT_EQ(DROPEFFECT_COPY, pTarget->OnDropEx(&right, &data, DROPEFFECT_COPY, DROPEFFECT_COPY, point));
        EXPECT_EQ(1, Queried(right));
        EXPECT_EQ(1, Queried(left));
        EXPECT_EQ(1, host.Count("ADD"));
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

}  // namespace
