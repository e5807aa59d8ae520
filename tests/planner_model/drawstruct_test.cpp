// Appointment draw structs and date maps: pieces per row, border flags,
// midnight ends and the single-rectangle fallback.
#include <gtest/gtest.h>
#include "RAZPAppointment.h"

namespace ORVISK_TEST_FILE {

CDateTime Day(int d) { return CDateTime(2024, 4, d); }  // April 2024: the 8th is a Monday

struct Layout
{
    CRAZPAppointment app;
    Layout(const CDateTime& start, const CDateTime& finish, BOOL allDay = FALSE)
    {
        app.SetInterval(start, finish);
        app.SetAllDay(allDay);
        app.ResetDraw();
    }
    // Day cell d of a row: 100 pixels wide, rows 40 pixels high.
    void Put(int d, int column, int row)
    {
        app.SetDrawRect(CRect(column * 100, row * 40, column * 100 + 100, row * 40 + 30), Day(d));
        app.SetPrintRect(CRect(column * 10, row * 4, column * 10 + 10, row * 4 + 3), Day(d));
    }
    const CRAZPAppointmentDSMap& Map() const { return app.GetDrawMap(); }
};

TEST(DrawStruct, OneRowMakesOnePieceWithBothEdges)
{
    Layout l(CDateTime(2024, 4, 8, 10), CDateTime(2024, 4, 10, 12));
    l.Put(8, 0, 0);
    l.Put(9, 1, 0);
    l.Put(10, 2, 0);
    ASSERT_EQ(1, l.Map().GetCount());
    EXPECT_EQ(3, l.Map().GetAt(0).m_pDS->GetBorder());
    EXPECT_EQ(CRect(0, 0, 300, 30), l.Map().GetAt(0).m_pDS->GetRect());
    EXPECT_EQ(Day(8), l.Map().GetAt(0).m_dtStart);
    EXPECT_EQ(Day(10), l.Map().GetAt(0).m_dtFinish);
    EXPECT_EQ(CRect(0, 0, 300, 30), l.app.GetDrawRect(Day(9)));
    ASSERT_EQ(1, l.app.GetPrintMap().GetCount());
    EXPECT_EQ(CRect(0, 0, 30, 3), l.app.GetPrintRect(Day(10)));
}

TEST(DrawStruct, TwoRowsMakeTwoPieces)
{
    Layout l(CDateTime(2024, 4, 8, 10), CDateTime(2024, 4, 10, 12));
    l.Put(8, 6, 0);
    l.Put(9, 0, 1);
    l.Put(10, 1, 1);
    ASSERT_EQ(2, l.Map().GetCount());
    EXPECT_EQ(1, l.Map().GetAt(0).m_pDS->GetBorder());
    EXPECT_EQ(2, l.Map().GetAt(1).m_pDS->GetBorder());
    EXPECT_EQ(CRect(0, 40, 200, 70), l.Map().GetAt(1).m_pDS->GetRect());

    // Three rows: the middle piece holds neither edge and never reports them.
    Layout three(CDateTime(2024, 4, 8), CDateTime(2024, 4, 10), TRUE);
    three.Put(8, 6, 0);
    three.Put(9, 0, 1);
    three.Put(10, 0, 2);
    ASSERT_EQ(3, three.Map().GetCount());
    EXPECT_EQ(0, three.Map().GetAt(1).m_pDS->GetBorder());
    for (int d = 8; d <= 10; d++)
        three.app.SetVisibleDraw(TRUE, Day(d));
    for (INT_PTR i = 0; i < three.Map().GetCount(); i++)
    {
        // The view's drawing gives each piece its edit and text areas.
        auto* pDS = static_cast<CRAZPAppointmentDrawStructEx*>(three.Map().GetAt(i).m_pDS);
        pDS->SetEditRect(pDS->GetRect());
        pDS->SetTextRect(pDS->GetRect());
    }
    EXPECT_EQ(1, three.app.HitTest(CPoint(2, 55)));
    EXPECT_EQ(1, three.app.HitTest(CPoint(98, 55)));
    EXPECT_EQ(5, three.app.HitTest(CPoint(602, 15)));
    EXPECT_EQ(6, three.app.HitTest(CPoint(98, 95)));
    EXPECT_TRUE(three.app.PtInDrawRect(CPoint(50, 55)));
    EXPECT_FALSE(three.app.PtInDrawRect(CPoint(150, 55)));
}

TEST(DrawStruct, StartedBeforeTheFirstShownDay)
{
    Layout l(CDateTime(2024, 4, 6, 10), CDateTime(2024, 4, 9, 12));
    l.Put(8, 0, 0);
    l.Put(9, 1, 0);
    ASSERT_EQ(1, l.Map().GetCount());
    EXPECT_EQ(2, l.Map().GetAt(0).m_pDS->GetBorder());
}

TEST(DrawStruct, TimedAppointmentEndingAtMidnight)
{
    Layout l(CDateTime(2024, 4, 8, 22), CDateTime(2024, 4, 10, 0));
    l.Put(8, 0, 0);
    l.Put(9, 1, 0);
    ASSERT_EQ(1, l.Map().GetCount());
    EXPECT_EQ(3, l.Map().GetAt(0).m_pDS->GetBorder());

    // Ending at the next midnight: the first piece grows over the finish day.
    Layout night(CDateTime(2024, 4, 8, 22), CDateTime(2024, 4, 9, 0));
    night.Put(8, 0, 0);
    ASSERT_EQ(1, night.Map().GetCount());
    EXPECT_EQ(3, night.Map().GetAt(0).m_pDS->GetBorder());
    EXPECT_EQ(Day(9), night.Map().GetAt(0).m_dtFinish);

    // A first call for the finish day itself has no piece of the day before to use.
    Layout first(CDateTime(2024, 4, 8, 22), CDateTime(2024, 4, 10, 0));
    first.Put(10, 2, 0);
    ASSERT_EQ(1, first.Map().GetCount());
    EXPECT_EQ(Day(10), first.Map().GetAt(0).m_dtStart);
    EXPECT_EQ(2, first.Map().GetAt(0).m_pDS->GetBorder());
}

TEST(DrawStruct, ReplaceFindAndFallbacks)
{
    Layout l(CDateTime(2024, 4, 8, 10), CDateTime(2024, 4, 12, 12));
    l.Put(8, 0, 0);
    l.Put(8, 3, 0);  // the same date again replaces the rectangle
    l.Put(10, 0, 1);
    ASSERT_EQ(2, l.Map().GetCount());
    EXPECT_EQ(CRect(300, 0, 400, 30), l.Map().GetAt(0).m_pDS->GetRect());
    EXPECT_EQ(NULL, l.Map().Find(Day(9)));
    l.app.SetDrawRect(CRect(1, 2, 3, 4), CDateTime());
    EXPECT_EQ(CRect(1, 2, 3, 4), l.app.GetDrawRect(Day(9)));
    EXPECT_EQ(CRect(0, 40, 100, 70), l.app.GetDrawRect(Day(10)));
    EXPECT_FALSE(l.app.IsVisibleDraw(Day(10)));
    l.app.SetVisibleDraw(TRUE, Day(10));
    EXPECT_TRUE(l.app.IsVisibleDraw(Day(10)));

    Layout single(CDateTime(2024, 4, 8, 10), CDateTime(2024, 4, 8, 12));
    single.Put(8, 2, 0);
    EXPECT_EQ(0, single.Map().GetCount());
    EXPECT_EQ(CRect(200, 0, 300, 30), single.app.GetDrawRect(Day(20)));
    EXPECT_EQ(CRect(200, 0, 300, 30), single.app.GetDrawRect(CDateTime()));

    l.app.ResetDraw();
    EXPECT_EQ(0, l.Map().GetCount());
    l.app.ResetPrint();
    EXPECT_EQ(0, l.app.GetPrintMap().GetCount());
    EXPECT_FALSE(l.app.IsVisiblePrint(CDateTime()));
}

}  // namespace
