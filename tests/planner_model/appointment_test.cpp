// CRAZPAppointment: values, planner order, sorting, hit tests, occurrences,
// properties and the archive record.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include "RAZPRecurrence.h"
#include "planner_test_util.h"

namespace ORVISK_TEST_FILE {

using planner_test::Rng;
using planner_test::T;

// Builds an appointment that the returned pointer owns. The all-day flag is set after the interval
// because setting it cuts the times already in place to whole days: a start of 10:30 becomes
// midnight of the same day.
std::unique_ptr<CRAZPAppointment> App(const CDateTime& start, const CDateTime& finish, const char* text = "",
                                      BOOL allDay = FALSE)
{
    std::unique_ptr<CRAZPAppointment> app(new CRAZPAppointment);
    app->SetInterval(start, finish);
    app->SetAllDay(allDay);
    app->SetDescription(text);
    return app;
}

// The FILETIME ticks of a date, independent of CDateTime.
ULONGLONG FileTicks(int y, int m, int d, int h, int mi)
{
    // Zeroed first, so the seconds and milliseconds are 0; the conversion ignores the day of the
    // week.
    SYSTEMTIME st = {};
    st.wYear = (WORD)y;
    st.wMonth = (WORD)m;
    st.wDay = (WORD)d;
    st.wHour = (WORD)h;
    st.wMinute = (WORD)mi;
    FILETIME ft;
    ::SystemTimeToFileTime(&st, &ft);
    // The two halves join into one count of 100-nanosecond ticks since 1601-01-01, the high half
    // moved up by 32 bits.
    return ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
}

// Appends the four bytes with the lowest first, as the archive stores a LONG: 0x112233 becomes 33
// 22 11 00.
void PutLong(std::vector<BYTE>& v, DWORD x)
{
    for (int i = 0; i < 4; i++)
        v.push_back((BYTE)(x >> (8 * i)));
}

// A stored date takes 12 bytes: a zero LONG, then the high half of the ticks, then the low half.
// The high half comes first, so this is not the layout of a plain 64-bit integer.
void PutDate(std::vector<BYTE>& v, ULONGLONG ticks)
{
    PutLong(v, 0);
    PutLong(v, (DWORD)(ticks >> 32));
    PutLong(v, (DWORD)ticks);
}

// The finish hour counts from midnight of the occurrence's day and may pass 24: 22 and 25 give
// 22:00 to 1:00 of the next day. The caller passes the result to SetRecurrence, after which the
// appointment owns it.
CRAZPRecurrence* DailyRecurrence(const COleDateTime& start, int hourStart, int hourFinish)
{
    CRAZPRecurrenceRuleDaily rule;
    rule.SetDateStart(start);
    rule.SetTimeInterval(COleDateTimeSpan(0, hourStart, 0, 0), COleDateTimeSpan(0, hourFinish, 0, 0));
    CRAZPRecurrence* pRecurrence = new CRAZPRecurrence;
    // The rule is a local that ends with this function, so the recurrence has to hold a copy of it
    // and not the address.
    pRecurrence->SetRule(&rule);
    return pRecurrence;
}

TEST(Appointment, NewAppointmentDefaults)
{
    CRAZPAppointment app;
    EXPECT_EQ(CDateTime(), app.GetStart());
    EXPECT_EQ(CDateTime(), app.GetFinish());
    EXPECT_EQ(CLR_DEFAULT, app.GetBackgroundColor());
    EXPECT_EQ(CLR_DEFAULT, app.GetDurationColor());
    EXPECT_EQ(CLR_DEFAULT, app.GetForegroundColor());
    EXPECT_EQ(0, app.GetImageList().GetCount());
    // No visibility was set for this date, and a date without an entry counts as visible.
    EXPECT_TRUE(app.IsVisibleDraw(CDateTime()));
    EXPECT_TRUE(app.IsVisiblePrint(CDateTime()));
    EXPECT_FALSE(app.IsRecurrence());
    EXPECT_TRUE(app.CanCopy());
}

// Setting the all-day flag cuts the stored times themselves, and the finish day counts as
// included: start and finish are both midnight of April 10, yet the duration is one day.
TEST(Appointment, AllDayAndDuration)
{
    auto app = App(T(2024, 4, 10, 10, 30), T(2024, 4, 10, 12, 0));
    EXPECT_EQ(CDateTimeSpan(0, 1, 30, 0), app->GetDuration());
    app->SetAllDay(TRUE);
    EXPECT_EQ(T(2024, 4, 10), app->GetStart());
    EXPECT_EQ(T(2024, 4, 10), app->GetFinish());
    EXPECT_EQ(CDateTimeSpan(1, 0, 0, 0), app->GetDuration());
    // Clearing the flag does not bring 10:30 and 12:00 back; both ends stay at midnight.
    app->SetAllDay(FALSE);
    EXPECT_EQ(T(2024, 4, 10), app->GetStart());
    EXPECT_EQ(T(2024, 4, 10), app->GetFinish());
    EXPECT_FALSE(app->IsMultiDay());
    // Multi-day goes by length and not by crossing midnight: 8:00 to 8:00 of the next day is
    // exactly 24 hours and counts, while one minute less does not, though it also ends on the next
    // day.
    EXPECT_TRUE(App(T(2024, 4, 10, 8), T(2024, 4, 11, 8))->IsMultiDay());
    EXPECT_FALSE(App(T(2024, 4, 10, 8), T(2024, 4, 11, 7, 59))->IsMultiDay());
}

// A sign of -1 means that a comes before b, 1 that it comes after, and 0 that neither goes first.
// The pointers are borrowed; the test's own variables keep the appointments alive.
struct OrderCase
{
    const CRAZPAppointment* a;
    const CRAZPAppointment* b;
    int sign;
};

// Each pair compares to its sign, and the swapped pair to the opposite one.
template <size_t N> void ExpectOrder(const OrderCase (&cases)[N])
{
    for (const OrderCase& c : cases)
    {
        // The result is compared with the sign itself, so CompareAppointments has to return
        // exactly -1, 0 or 1 here, not just a negative or positive number.
        EXPECT_EQ(c.sign, CRAZPAppointment::CompareAppointments(c.a, c.b));
        EXPECT_EQ(-c.sign, CRAZPAppointment::CompareAppointments(c.b, c.a));
    }
}

TEST(Appointment, PlannerOrderExamples)
{
    auto allDayMonday = App(T(2024, 4, 8), T(2024, 4, 8), "", TRUE);
    auto monday8 = App(T(2024, 4, 8, 8), T(2024, 4, 8, 9));
    auto sunday22Long = App(T(2024, 4, 7, 22), T(2024, 4, 9, 1));
    auto sunday8 = App(T(2024, 4, 7, 8), T(2024, 4, 7, 9));
    auto monday1Long = App(T(2024, 4, 8, 1), T(2024, 4, 9, 1));
    auto nineToEleven = App(T(2024, 4, 8, 9), T(2024, 4, 8, 11));
    auto nineToTen = App(T(2024, 4, 8, 9), T(2024, 4, 8, 10));
    auto apple = App(T(2024, 4, 8, 9), T(2024, 4, 8, 10), "apple");
    auto Apple = App(T(2024, 4, 8, 9), T(2024, 4, 8, 10), "Apple");
    auto Banana = App(T(2024, 4, 8, 9), T(2024, 4, 8, 10), "Banana");
    // The pairs show the rules in turn. All-day comes first on its day. One of 24 hours or more
    // goes before a shorter one of the same start day, even when it starts later: Sunday 22:00
    // before Sunday 8:00. Across days the start decides, so the long one of Monday 1:00 follows
    // Sunday 8:00. With equal starts the longer goes first, then the text without regard to case
    // (apple before Banana), and case only breaks a tie (Apple before apple).
    const OrderCase cases[] = {
        {allDayMonday.get(), monday8.get(), -1},
        {sunday22Long.get(), sunday8.get(), -1},
        {monday1Long.get(), sunday8.get(), 1},
        {nineToEleven.get(), nineToTen.get(), -1},
        {Apple.get(), apple.get(), -1},
        {apple.get(), Banana.get(), -1},
        {apple.get(), apple.get(), 0},
    };
    ExpectOrder(cases);
}

// The order holds alike for starts in any century the type covers.
TEST(Appointment, PlannerOrderAcrossCenturies)
{
    // This one lasts 47 hours, which makes it long: it has to go before short1500 although it
    // starts two hours later on the same day.
    auto long1500 = App(T(1500, 6, 1, 10), T(1500, 6, 3, 9));
    auto short1500 = App(T(1500, 6, 1, 8), T(1500, 6, 1, 9));
    auto short1500Next = App(T(1500, 6, 2, 7), T(1500, 6, 2, 8));
    auto long1500Midnight = App(T(1500, 6, 2), T(1500, 6, 3, 12));
    auto short1601 = App(T(1601, 1, 2, 8), T(1601, 1, 2, 9));
    auto long1601 = App(T(1601, 1, 2, 23), T(1601, 1, 4, 1));
    auto short2024 = App(T(2024, 4, 8, 9), T(2024, 4, 8, 10));
    auto shorter2024 = App(T(2024, 4, 8, 9), T(2024, 4, 8, 9, 30));
    auto allDay2024 = App(T(2024, 4, 8), T(2024, 4, 8), "", TRUE);
    auto short9999 = App(T(9999, 12, 31, 8), T(9999, 12, 31, 9));
    // Exactly 24 hours, so it is long, but it starts on December 30; against short9999 of December
    // 31 the earlier day already decides.
    auto long9999 = App(T(9999, 12, 30, 23), T(9999, 12, 31, 23));
    const OrderCase cases[] = {
        {long1500.get(), short1500.get(), -1},        // long first on its day
        {short1500.get(), short1500Next.get(), -1},   // then by start
        {long1500.get(), short1500Next.get(), -1},
        {short1500.get(), long1500Midnight.get(), -1},  // the day before
        {long1500Midnight.get(), short1500Next.get(), -1},
        {short1500.get(), short1601.get(), -1},
        {long1601.get(), short1601.get(), -1},
        {long1500.get(), long1601.get(), -1},
        {short1601.get(), short2024.get(), -1},
        {short2024.get(), shorter2024.get(), -1},     // the longer first
        {allDay2024.get(), short2024.get(), -1},
        {long9999.get(), short9999.get(), -1},         // days differ: by start
        {short2024.get(), long9999.get(), -1},
    };
    ExpectOrder(cases);
    // Sorted from the reverse of the expected order.
    const CRAZPAppointment* expected[] = {long1500.get(), short1500.get(), short1500Next.get(), long1601.get(),
                                          short1601.get(), allDay2024.get(), short2024.get(), shorter2024.get(),
                                          long9999.get(), short9999.get()};
    CArray<CRAZPAppointment*, CRAZPAppointment*> arr;
    // Filled from the last entry to the first, so the sort has to move the entries and cannot pass
    // by leaving the array as it was. The cast only removes const for the array's element type.
    for (int i = 9; i >= 0; i--)
        arr.Add(const_cast<CRAZPAppointment*>(expected[i]));
    SortAppointments(arr, (int)arr.GetSize());
    // No two of these ten compare as equal, so the order is unique and the pointers themselves can
    // be compared.
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(expected[i], arr[i]) << i;
}

TEST(Appointment, SortAgreesWithReferenceSort)
{
    Rng rng(5);
    const char* texts[] = {"", "apple", "Apple", "Banana", "cherry"};
    for (int round = 0; round < 60; round++)
    {
        int n = rng.Range(0, 300);
        // Owns the appointments of the round, while arr and ref hold bare pointers to them; it has
        // to outlive both sorts and the comparison.
        std::vector<std::unique_ptr<CRAZPAppointment>> owned;
        CArray<CRAZPAppointment*, CRAZPAppointment*> arr;
        for (int i = 0; i < n; i++)
        {
            // Starts fall on quarter hours of a few days and texts come from five strings, which
            // makes equal starts, equal lengths and full ties likely, so the later rules of the
            // order are reached too.
            CDateTime start = T(2024, 5, rng.Range(1, 4), rng.Range(0, 23), rng.Range(0, 3) * 15);
            // Some lengths get one or two whole days added, which mixes long appointments with
            // short ones; a length of zero can also come up.
            CDateTimeSpan length(rng.Range(0, 2) == 0 ? rng.Range(1, 2) : 0, rng.Range(0, 5), 0, 0);
            owned.push_back(App(start, start + length, texts[rng.Range(0, 4)], rng.Range(0, 6) == 0));
            arr.Add(owned.back().get());
        }
        // Copied before SortAppointments runs, so both sorts start from the same arrangement. With
        // n of 0 the range is empty.
        std::vector<CRAZPAppointment*> ref(arr.GetData(), arr.GetData() + n);
        std::sort(ref.begin(), ref.end(), [](const CRAZPAppointment* a, const CRAZPAppointment* b) {
            return CRAZPAppointment::CompareAppointments(a, b) < 0;
        });
        SortAppointments(arr, n);
        // Entries are compared by order and not by pointer: std::sort is not stable, so
        // appointments that tie may stand in a different sequence in the two results.
        for (int i = 0; i < n; i++)
            ASSERT_EQ(0, CRAZPAppointment::CompareAppointments(arr[i], ref[i])) << "round " << round << " at " << i;
    }
    // Only the first count entries are sorted.
    auto late = App(T(2024, 1, 2), T(2024, 1, 2)), early = App(T(2024, 1, 1), T(2024, 1, 1));
    // The early appointment stands last, outside the count of 2. Had the sort taken in the third
    // entry, it would have moved to index 0 and a late one would be found at index 2.
    CArray<CRAZPAppointment*, CRAZPAppointment*> arr;
    arr.Add(late.get());
    arr.Add(late.get());
    arr.Add(early.get());
    SortAppointments(arr, 2);
    EXPECT_EQ(early.get(), arr[2]);
}

TEST(Appointment, HitTestTable)
{
    auto timed = App(T(2024, 4, 8, 9), T(2024, 4, 8, 10));
    auto allDay = App(T(2024, 4, 8), T(2024, 4, 8), "", TRUE);
    for (CRAZPAppointment* app : {timed.get(), allDay.get()})
    {
        // The three rectangles are nested from the left: drawing from x 10, edit from 30, text
        // from 40. That lets a point fall inside one and outside the next.
        app->SetDrawRect(CRect(10, 100, 200, 150), CDateTime());
        app->SetEditRect(CRect(30, 100, 200, 150));
        app->SetTextRect(CRect(40, 100, 200, 150));
    }
    // In this table 0 is a miss, 1 the text, 2 the rest of the appointment, 3 and 4 the top and
    // bottom edges of a timed one, 5 and 6 the left and right edges of an all-day one. An edge
    // reaches 4 pixels: y 104 is still top (100 + 4), 105 is text, and 146 is bottom (150 - 4). y
    // 150 misses, since a rectangle excludes its bottom line. The left edge is measured from the
    // edit rectangle: x 34 is edge (30 + 4), while 12 is not.
    const struct { CRAZPAppointment* app; int x, y, part; } cases[] = {
        {timed.get(), 50, 103, 3}, {timed.get(), 50, 104, 3}, {timed.get(), 50, 105, 1},
        {timed.get(), 50, 146, 4}, {timed.get(), 50, 149, 4}, {timed.get(), 20, 120, 2},
        {timed.get(), 5, 120, 0},  {timed.get(), 50, 150, 0},
        {allDay.get(), 30, 120, 5}, {allDay.get(), 34, 120, 5}, {allDay.get(), 35, 120, 2},
        {allDay.get(), 196, 120, 6}, {allDay.get(), 199, 120, 6}, {allDay.get(), 100, 120, 1},
        {allDay.get(), 12, 120, 2},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.part, c.app->HitTest(CPoint(c.x, c.y))) << c.x << "," << c.y;
    // The point is on the text and would give 1 while visible; hiding the appointment for the date
    // its rectangle was set with turns it into a miss.
    timed->SetVisibleDraw(FALSE, CDateTime());
    EXPECT_EQ(0, timed->HitTest(CPoint(50, 120)));
}

// Without per-date pieces the top (left) edge wins where a short (narrow)
// rectangle puts a point within 4 pixels of both edges.
TEST(Appointment, AShortRectangleWithoutPiecesReportsTheTopEdgeWhereBothEdgesAreNear)
{
    auto timed = App(T(2024, 4, 8, 9), T(2024, 4, 8, 10));
    auto allDay = App(T(2024, 4, 8), T(2024, 4, 8), "", TRUE);
    // With a height of 8, y 104 is 4 pixels from both 100 and 108, and the top wins; 105 is 5 from
    // the top and only 3 from the bottom, so the bottom is reported. With a height of 6, y 103 is
    // 3 from each and again top. The narrow all-day rectangles repeat this for left and right: x
    // 34 of 30 to 38 is left, 35 is right.
    const struct { CRAZPAppointment* app; CRect rect; int x, y, part; } cases[] = {
        {timed.get(), CRect(10, 100, 200, 108), 50, 100, 3}, {timed.get(), CRect(10, 100, 200, 108), 50, 104, 3},
        {timed.get(), CRect(10, 100, 200, 108), 50, 105, 4}, {timed.get(), CRect(10, 100, 200, 108), 50, 107, 4},
        {timed.get(), CRect(10, 100, 200, 106), 50, 102, 3}, {timed.get(), CRect(10, 100, 200, 106), 50, 103, 3},
        {timed.get(), CRect(10, 100, 200, 109), 50, 105, 4},
        {allDay.get(), CRect(30, 100, 38, 150), 34, 120, 5}, {allDay.get(), CRect(30, 100, 38, 150), 35, 120, 6},
        {allDay.get(), CRect(30, 100, 36, 150), 33, 120, 5},
    };
    for (auto& c : cases)
    {
        // The cases share two appointments, so the rectangles are set again for each one.
        c.app->SetDrawRect(c.rect, CDateTime());
        c.app->SetEditRect(c.rect);
        c.app->SetTextRect(c.rect);
        EXPECT_EQ(c.part, c.app->HitTest(CPoint(c.x, c.y))) << c.rect.Height() << " x " << c.rect.Width() << " at " << c.x << "," << c.y;
    }
}

TEST(Appointment, OccurrenceAcrossMidnightAndRecurrenceLink)
{
    CRAZPAppointment master;
    master.SetDescription("Night shift");
    // Hours 22 to 25 make an occurrence that ends at 1:00 on the following day. The master takes
    // its own start and finish from the rule's first date, as the next two checks show;
    // SetInterval is not called.
    master.SetRecurrence(DailyRecurrence(COleDateTime(2024, 6, 1, 0, 0, 0), 22, 25));
    EXPECT_EQ(T(2024, 6, 1, 22), master.GetStart());
    EXPECT_EQ(T(2024, 6, 2, 1), master.GetFinish());
    EXPECT_EQ(NULL, CRAZPAppointment::CreateOccurrence(&master, T(2024, 6, 5)));  // no id yet
    master.SetRecurrenceID(3);
    // CreateOccurrence returns a new object that the caller has to delete. It carries the master's
    // id and the date of its day, by which it can be traced back, but no recurrence of its own.
    std::unique_ptr<CRAZPAppointment> occ(CRAZPAppointment::CreateOccurrence(&master, T(2024, 6, 5)));
    ASSERT_TRUE(occ);
    EXPECT_EQ(T(2024, 6, 5, 22), occ->GetStart());
    EXPECT_EQ(T(2024, 6, 6, 1), occ->GetFinish());
    EXPECT_TRUE(occ->IsRecurrenceClone());
    EXPECT_EQ(3u, occ->GetRecurrenceID());
    EXPECT_EQ(T(2024, 6, 5), occ->GetRecurrenceDate());
    EXPECT_STREQ("Night shift", occ->GetDescription());
    EXPECT_EQ(NULL, occ->GetRecurrence());
    // An occurrence cannot serve as a master, even with a recurrence id.
    EXPECT_EQ(NULL, CRAZPAppointment::CreateOccurrence(occ.get(), T(2024, 6, 6)));

    // Setting the recurrence it already owns keeps it, its id and its rule.
    CRAZPRecurrence* pOwned = master.GetRecurrence();
    // Passing the pointer it already owns is the delicate case: freeing the old recurrence before
    // taking the new one would leave a dangling pointer. The checks below read the rule, the id
    // and the link back to the master to show that none was lost.
    master.SetRecurrence(pOwned);
    EXPECT_EQ(pOwned, master.GetRecurrence());
    EXPECT_EQ(3u, master.GetRecurrenceID());
    EXPECT_EQ(&master, pOwned->GetPattern());
    ASSERT_TRUE(pOwned->GetRule() != NULL);
    EXPECT_EQ(T(2024, 6, 1, 22), master.GetStart());

    // Removing the recurrence also resets the id to 0, so the appointment is a plain one again.
    master.SetRecurrence(NULL);
    EXPECT_FALSE(master.IsRecurrence());
    EXPECT_EQ(NULL, master.GetRecurrence());
    EXPECT_EQ(0u, master.GetRecurrenceID());
}

TEST(Appointment, PropertiesRoundTripAndForeignValuesAreSkipped)
{
    auto src = App(T(2024, 2, 29, 7, 15), T(2024, 3, 1, 8, 45), "Trip");
    src->SetBackgroundColor(RGB(1, 2, 3));
    src->SetForegroundColor(RGB(4, 5, 6));
    CList<int, int> ids;
    ids.AddTail(3);
    ids.AddTail(1);
    src->SetImageList(ids);
    std::unique_ptr<CRAZPAppointment> copy(RAZPCloneAppointment(src.get()));
    CRAZPAppointmentPropertyList a, b;
    src->GetProperties(a);
    copy->GetProperties(b);
    // The lists compare the values of their properties, so the clone has to match in dates, text,
    // colours and images although its property objects are different ones.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(src->GetStart(), copy->GetStart());
    EXPECT_EQ(2, copy->GetImageList().GetCount());

    // Three entries hold a value of the wrong kind for their id: images as the description, text
    // as a colour and text as a start. The last one, a number as the text colour, fits. Each entry
    // is judged alone, so 7 is applied while the other three leave the old values in place.
    CRAZPAppointmentPropertyList foreign;
    foreign.Add(RAZP_APPOINTMENT_PROP_DESCRIPTION, new CRAZPAppointmentPropertyImages(ids));
    foreign.Add(RAZP_APPOINTMENT_PROP_BACK_COLOR, new CRAZPAppointmentProperty(CString("red")));
    foreign.Add(RAZP_APPOINTMENT_PROP_START, new CRAZPAppointmentProperty(CString("soon")));
    foreign.Add(RAZP_APPOINTMENT_PROP_TEXT_COLOR, new CRAZPAppointmentProperty(7));
    EXPECT_NO_THROW(copy->SetProperties(foreign));
    EXPECT_STREQ("Trip", copy->GetDescription());
    EXPECT_EQ(RGB(1, 2, 3), copy->GetBackgroundColor());
    EXPECT_EQ(src->GetStart(), copy->GetStart());
    EXPECT_EQ((COLORREF)7, copy->GetForegroundColor());
}

TEST(Appointment, ArchiveBodyOfPlainAppointmentMatchesFixture)
{
    auto app = App(T(2024, 3, 1, 9, 0), T(2024, 3, 1, 10, 30), "Hi");
    app->SetBackgroundColor(0x112233);
    app->SetForegroundColor(0x445566);
    std::vector<BYTE> bytes = planner_test::Store([&](CArchive& ar) { ar.WriteObject(app.get()); });

    // The header that MFC writes for the first object of a class: the new-class tag 0xFFFF, the
    // schema number 1 and the name's length 16, each a WORD with the low byte first, then the name
    // without a terminating zero.
    std::vector<BYTE> expected = {0xFF, 0xFF, 0x01, 0x00, 16, 0x00};
    for (char c : std::string("CRAZPAppointment"))
        expected.push_back((BYTE)c);
    PutDate(expected, FileTicks(2024, 3, 1, 9, 0));
    PutDate(expected, FileTicks(2024, 3, 1, 10, 30));
    // A short CString is stored as one length byte followed by its characters.
    expected.insert(expected.end(), {2, 'H', 'i'});
    PutLong(expected, 0);           // all-day
    PutLong(expected, 0x112233);    // background
    PutLong(expected, 0xFF000000);  // duration: default
    PutLong(expected, 0x445566);    // foreground
    PutLong(expected, 0);           // not recurring
    // The image list is stored as a count, a WORD when small, and the ids; an empty list is just
    // the two zero bytes.
    expected.insert(expected.end(), {0, 0});  // no images
    EXPECT_EQ(expected, bytes);

    CObject* pLoaded = NULL;
    ASSERT_TRUE(planner_test::Load(bytes, [&](CArchive& ar) { pLoaded = ar.ReadObject(RUNTIME_CLASS(CRAZPAppointment)); }));
    std::unique_ptr<CRAZPAppointment> loaded(static_cast<CRAZPAppointment*>(pLoaded));
    CRAZPAppointmentPropertyList a, b;
    app->GetProperties(a);
    loaded->GetProperties(b);
    EXPECT_TRUE(a == b);
    // The record above holds no start text, so loading has to build it from the date.
    EXPECT_FALSE(loaded->GetStartText().IsEmpty());
}

// Records with a valid date before 1601-01-01 (negative ticks) are read, an
// all-day one on the whole days of its dates, and stored back as they were;
// an all-day one before 0000-01-02, whose whole days would move with every
// load, is refused.
TEST(Appointment, RecordsBefore1601AreReadAndStoredBackTheSame)
{
    // One record: the ticks and flag put into the image, whether the load takes it, and the dates
    // it has to give. For a refused record the dates are not looked at.
    struct Case
    {
        LONGLONG nStart, nFinish;
        LONG bAllDay;
        bool bAccepted;
        CDateTime start, finish;  // as read
    };
    // One day in ticks of 100 nanoseconds: 24 * 3600 * 10,000,000.
    const LONGLONG nDay = 864000000000LL;
    // A whole number of days, 4,918,137, before 1601-01-01. Adding 12345 ticks therefore gives a
    // time shortly after a midnight.
    const LONGLONG nLongBeforeYear0 = -4249270368000000000LL;
    // The first case shows the rounding. Three days before 1601-01-01 is December 29, 1600, and
    // 12345 ticks (1.2345 ms) earlier is December 28, 23:59:59.9987655. The whole day has to be
    // the 28th; dividing the negative ticks with rounding towards zero would give the 29th. The
    // third case has the same start without the all-day flag and keeps the time in full. The
    // second has its finish before its start, and that is kept as well.
    const Case cases[] = {
        {-3 * nDay - 12345, 2 * nDay, 1, true, CDateTime(1600, 12, 28), CDateTime(1601, 1, 3)},
        {2 * nDay, -nDay / 2, 1, true, CDateTime(1601, 1, 3), CDateTime(1600, 12, 31)},
        {-3 * nDay - 12345, 2 * nDay, 0, true, CDateTime(1600, 12, 28, 23, 59, 59, 998, 765, 500),
         CDateTime(1601, 1, 3)},
        {5 * nDay, 6 * nDay, 1, true, CDateTime(1601, 1, 6), CDateTime(1601, 1, 7)},
        {CDateTime(0, 1, 2, 6, 0, 0).GetTicks(), 0, 1, true, CDateTime(0, 1, 2), CDateTime(1601, 1, 1)},
        {nLongBeforeYear0 + 12345, 0, 1, false, CDateTime(), CDateTime()},
        {0, nLongBeforeYear0, 1, false, CDateTime(), CDateTime()},
        {nLongBeforeYear0 + 12345, 0, 0, true, CDateTime::FromTicks(nLongBeforeYear0 + 12345), CDateTime()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nStart << " " << c.nFinish << " " << c.bAllDay);
        CRAZPAppointment app;
        // Left without the all-day flag, since setting it would cut the times before they are
        // stored. The flag is written into the finished bytes instead, which gives an all-day
        // record whose dates are not at midnight.
        app.SetInterval(CDateTime::FromTicks(c.nStart), CDateTime::FromTicks(c.nFinish));
        app.SetDescription("Old");
        std::vector<BYTE> bytes = planner_test::Store([&](CArchive& ar) { ar.WriteObject(&app); });
        // The all-day flag is the first LONG after the description.
        const size_t nFlag = 6 + 16 + 12 + 12 + 4;
        ASSERT_GT(bytes.size(), nFlag + 4);
        memcpy(&bytes[nFlag], &c.bAllDay, 4);
        CObject* pLoaded = NULL;
        const bool bOk =
            planner_test::Load(bytes, [&](CArchive& ar) { pLoaded = ar.ReadObject(RUNTIME_CLASS(CRAZPAppointment)); });
        std::unique_ptr<CRAZPAppointment> loaded(static_cast<CRAZPAppointment*>(pLoaded));
        ASSERT_EQ(c.bAccepted, bOk);
        if (!bOk)
            continue;
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(loaded->GetStart() == c.start);
        EXPECT_TRUE(loaded->GetFinish() == c.finish);
        // The comparison below is with this second image and not with the patched bytes: reading
        // an all-day record cuts its dates to whole days, so the first load may change them, but a
        // further load and store must not.
        std::vector<BYTE> again = planner_test::Store([&](CArchive& ar) { ar.WriteObject(pLoaded); });
        CObject* pSecond = NULL;
        ASSERT_TRUE(
            planner_test::Load(again, [&](CArchive& ar) { pSecond = ar.ReadObject(RUNTIME_CLASS(CRAZPAppointment)); }));
        std::unique_ptr<CObject> second(pSecond);
        EXPECT_TRUE(planner_test::Store([&](CArchive& ar) { ar.WriteObject(pSecond); }) == again);
    }
}

TEST(Appointment, MasterStoredWithIdSevenLoadsWithIdZero)
{
    CRAZPAppointment master;
    master.SetRecurrence(DailyRecurrence(COleDateTime(2024, 6, 3, 0, 0, 0), 9, 10));
    master.SetRecurrenceID(7);
    CList<int, int> ids;
    ids.AddTail(42);
    master.SetImageList(ids);
    // The id 7 belongs to the place where the master was filed. The loaded one comes back as a
    // master without an id, so it gives no occurrences until it gets a new one.
    std::vector<BYTE> bytes = planner_test::Store([&](CArchive& ar) { ar.WriteObject(&master); });
    CObject* pLoaded = NULL;
    ASSERT_TRUE(planner_test::Load(bytes, [&](CArchive& ar) { pLoaded = ar.ReadObject(RUNTIME_CLASS(CRAZPAppointment)); }));
    std::unique_ptr<CRAZPAppointment> loaded(static_cast<CRAZPAppointment*>(pLoaded));
    EXPECT_TRUE(loaded->IsRecurrence());
    EXPECT_FALSE(loaded->IsRecurrenceClone());
    EXPECT_EQ(0u, loaded->GetRecurrenceID());
    EXPECT_EQ(CDateTime(), loaded->GetRecurrenceDate());
    ASSERT_TRUE(loaded->GetRecurrence() != NULL);
    // The recurrence's link to its master has to point to the loaded object.
    EXPECT_EQ(loaded.get(), loaded->GetRecurrence()->GetPattern());
    EXPECT_EQ(1, loaded->GetRecurrence()->GetRule()->GetID());  // a daily rule stored with id 0
    // The loaded rule has the id 1, so the original gets the same before the comparison; only the
    // pattern itself can then make the rules differ.
    master.GetRecurrence()->GetRule()->SetID(1);
    EXPECT_TRUE(*loaded->GetRecurrence()->GetRule() == *master.GetRecurrence()->GetRule());
    EXPECT_EQ(T(2024, 6, 3, 9), loaded->GetStart());
    EXPECT_EQ(42, loaded->GetImageList().GetHead());
}

}  // namespace
