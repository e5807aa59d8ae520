// CRAZPAppointmentStorage: filing order, range queries, recurring masters,
// re-filing on update and the consistency of its lists.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "RAZPAppointmentStorage.h"
#include "RAZPRecurrence.h"
#include "planner_test_util.h"

namespace ORVISK_TEST_FILE {

using planner_test::T;

// The object comes from new without an owner. Once Add has accepted it, the storage deletes it, so
// a test must not free it as well.
CRAZPAppointment* NewApp(const CDateTime& start, const CDateTime& finish, const char* text, BOOL allDay = FALSE)
{
    CRAZPAppointment* app = new CRAZPAppointment;
    app->SetInterval(start, finish);
    app->SetAllDay(allDay);
    app->SetDescription(text);
    return app;
}

// A daily series 12:00-13:00 from start; its recurrence is pRecurrence
// (taken) when one is given.
CRAZPAppointment* Master(const char* text, const COleDateTime& start, DWORD id = 0,
                         CRAZPRecurrence* pRecurrence = NULL)
{
    // The series has no end set and repeats with the rule's own default interval, which the tests
    // rely on being one day.
    CRAZPRecurrenceRuleDaily rule;
    rule.SetDateStart(start);
    rule.SetTimeInterval(COleDateTimeSpan(0, 12, 0, 0), COleDateTimeSpan(0, 13, 0, 0));
    if (pRecurrence == NULL)
        pRecurrence = new CRAZPRecurrence;
    pRecurrence->SetRule(&rule);
    // Unlike SeriesMaster, no interval is set on the master itself; the occurrences get
    // 12:00-13:00 from the rule.
    CRAZPAppointment* app = new CRAZPAppointment;
    app->SetDescription(text);
    app->SetRecurrence(pRecurrence);
    // With 0 the storage chooses the id when the master is added; any other id is kept unless a
    // stored master already holds it. RecurrenceIds goes through both cases.
    app->SetRecurrenceID(id);
    return app;
}

// A daily series (every nInterval days from the date).
struct XSeriesRow
{
    const char* pszText;
    int nYear, nMonth, nDay;
    int nHour, nHourEnd;  // 0 to 24 for a whole day
    int nInterval;
    BOOL bAllDay;
};

// Builds a series from a table row, with hours and step free to choose where Master fixes
// 12:00-13:00. The caller owns the result until a storage accepts it, and the storage gives it its
// id because none is set here.
CRAZPAppointment* SeriesMaster(const XSeriesRow& row)
{
    CRAZPRecurrenceRuleDaily rule;
    rule.SetInterval(row.nInterval);
    rule.SetDateStart(COleDateTime(row.nYear, row.nMonth, row.nDay, 0, 0, 0));
    // An end hour of 24 is a span of one whole day, so a row with hours 0 to 24 finishes at
    // midnight of the next day and not at 00:00 of its own.
    rule.SetTimeInterval(COleDateTimeSpan(0, row.nHour, 0, 0), COleDateTimeSpan(0, row.nHourEnd, 0, 0));
    CRAZPRecurrence* pRecurrence = new CRAZPRecurrence;
    pRecurrence->SetRule(&rule);
    CRAZPAppointment* app = new CRAZPAppointment;
    const CDateTime day = T(row.nYear, row.nMonth, row.nDay);
    // The master's own interval is that of the first day, worked out from the same hours as the
    // rule. Both have to be changed together.
    app->SetInterval(day + CDateTimeSpan(0, row.nHour, 0, 0), day + CDateTimeSpan(0, row.nHourEnd, 0, 0));
    app->SetDescription(row.pszText);
    app->SetRecurrence(pRecurrence);
    app->SetAllDay(row.bAllDay);
    return app;
}

// Deletes the occurrences of a query's result (owned by the caller).
void DeleteOccurrences(XRAZPAppointmentArray& arr)
{
    // A query's result mixes two kinds of ownership: occurrences are made for the caller, while
    // the other entries are the stored objects themselves. Deleting one of those would free it a
    // second time when the storage goes. The array keeps its dangling pointers, so it must not be
    // read afterwards.
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
        if (arr[i]->IsRecurrenceClone())
            delete arr[i];
}

// Each text is followed by a space, also the last, so expected strings end in one and an empty
// array gives an empty string. It reads the objects, so it has to run before DeleteOccurrences.
std::string Texts(const XRAZPAppointmentArray& arr)
{
    std::string s;
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
        s += std::string(arr[i]->GetDescription()) + " ";
    return s;
}

// Gives each test a new storage and checks on the way out that its lists still agree and that no
// object was left over. A test must therefore free every occurrence it received and every
// appointment that the storage did not accept.
class StorageTest : public ::testing::Test
{
protected:
    LONG nLiveBefore = 0;
    std::unique_ptr<CRAZPAppointmentStorage> storage;

    void SetUp() override
    {
        // Counted before the storage exists, so that the comparison in TearDown covers whatever
        // has been made since.
        nLiveBefore = CRAZPLiveObject::GetCount();
        storage.reset(new CRAZPAppointmentStorage);
    }
    void TearDown() override
    {
        // The order matters: the check needs the living storage, and the count is right only after
        // the storage has deleted what it held. Local appointments of the test are gone by now,
        // since its body has returned.
        EXPECT_TRUE(storage->IsSane());
        storage.reset();
        EXPECT_EQ(nLiveBefore, CRAZPLiveObject::GetCount());  // everything filed was deleted once
    }

    // Texts of a query; occurrences (owned by the caller) are deleted.
    std::string Query(const CDateTime& from, const CDateTime& to)
    {
        // The texts are copied into the string first, because the occurrences they come from are
        // deleted before the return.
        XRAZPAppointmentArray arr;
        storage->Query(arr, from, to);
        std::string s = Texts(arr);
        DeleteOccurrences(arr);
        return s;
    }

    // Texts of the appointments filed under one day, in list order. A day without a list and a day
    // with an empty list both give an empty string; tests that need the list to be gone compare
    // GetDayList with NULL instead.
    std::string DayList(const CDateTime& day)
    {
        const CRAZPAppointmentStorage::XDayList* pList = storage->GetDayList(day);
        std::string s;
        for (POSITION pos = pList != NULL ? pList->GetHeadPosition() : NULL; pos != NULL;)
            s += std::string(pList->GetNext(pos)->GetDescription()) + " ";
        return s;
    }
};

TEST_F(StorageTest, DayListOrder)
{
    ASSERT_TRUE(storage->Add(NewApp(T(2024, 7, 1, 10), T(2024, 7, 1, 11), "A")));
    ASSERT_TRUE(storage->Add(NewApp(T(2024, 7, 1, 9), T(2024, 7, 1, 10), "B")));
    // C starts together with A but is shorter, so it comes after it, although B, added second,
    // moved to the front for its earlier start.
    ASSERT_TRUE(storage->Add(NewApp(T(2024, 7, 1, 10), T(2024, 7, 1, 10, 30), "C")));
    EXPECT_EQ("B A C ", DayList(T(2024, 7, 1)));
    // D starts 30 seconds after C and still comes before it, so the seconds of a start do not
    // separate two appointments. A, ending at 11:00, stays ahead of D.
    ASSERT_TRUE(storage->Add(NewApp(T(2024, 7, 1, 10, 0, 30), T(2024, 7, 1, 11, 0, 10), "D")));
    EXPECT_EQ("B A D C ", DayList(T(2024, 7, 1)));
    EXPECT_TRUE(storage->IsSane());
    EXPECT_FALSE(storage->Add(NULL));
}

TEST_F(StorageTest, MultiDayAndMidnightEnds)
{
    // Passing midnight puts an appointment into the multi-day array as well as into the list of
    // its first day. The second day's query must find it although that day has no entry of its
    // own.
    storage->Add(NewApp(T(2024, 7, 1, 23), T(2024, 7, 2, 1), "Late"));
    EXPECT_EQ(1, storage->GetMultiDayArray().GetSize());
    EXPECT_EQ("Late ", DayList(T(2024, 7, 1)));
    EXPECT_EQ("Late ", Query(T(2024, 7, 2), T(2024, 7, 2, 23, 59, 59)));
    EXPECT_EQ("", Query(T(2024, 7, 3), T(2024, 7, 3, 23, 59, 59)));

    // Both end at 0:00 on 2 August. The timed one does not reach into that day, but for an all-day
    // appointment the finish names a day that still belongs to it.
    storage->Add(NewApp(T(2024, 8, 1, 22), T(2024, 8, 2, 0), "Timed"));
    storage->Add(NewApp(T(2024, 8, 1), T(2024, 8, 2), "AllDay", TRUE));
    EXPECT_EQ("AllDay ", Query(T(2024, 8, 2), T(2024, 8, 2, 23, 59, 59)));
    EXPECT_EQ("AllDay Timed ", Query(T(2024, 8, 1), T(2024, 8, 1, 23, 59, 59)));

    // A range that ends a day before it starts scans no day lists.
    storage->Add(NewApp(T(2024, 8, 5, 9), T(2024, 8, 5, 10), "Plain"));
    EXPECT_EQ("", Query(T(2024, 8, 5), T(2024, 8, 4)));
    // AllDay covers both 1 and 2 August, so it is found even with the range reversed, where Plain,
    // which lies within one day, was not.
    EXPECT_EQ("AllDay ", Query(T(2024, 8, 2), T(2024, 8, 1)));
}

TEST_F(StorageTest, RemoveDeletesEmptyListsAndIsEmptyIgnoresMasters)
{
    CRAZPAppointment* only = NewApp(T(2024, 7, 1, 10), T(2024, 7, 1, 11), "Only");
    storage->Add(only);
    storage->Add(Master("M", COleDateTime(2024, 7, 1, 0, 0, 0)));
    EXPECT_FALSE(storage->IsEmpty());
    // Remove also deletes the object, so the pointer is dead from here on.
    EXPECT_TRUE(storage->Remove(only));
    EXPECT_EQ(NULL, storage->GetDayList(T(2024, 7, 1)));
    // The master is still stored at this point: IsEmpty looks at ordinary appointments and leaves
    // series out.
    EXPECT_TRUE(storage->IsEmpty());
    EXPECT_TRUE(storage->IsSane());
    // It has the interval of the one just removed but was never filed. Remove must refuse it and
    // leave it alone, since it lives on the stack and deleting it would be an error.
    CRAZPAppointment stranger;
    stranger.SetInterval(T(2024, 7, 1, 10), T(2024, 7, 1, 11));
    EXPECT_FALSE(storage->Remove(&stranger));
}

TEST_F(StorageTest, RecurrenceIds)
{
    CRAZPAppointment* m1 = Master("M1", COleDateTime(2024, 7, 1, 0, 0, 0));
    CRAZPAppointment* m2 = Master("M2", COleDateTime(2024, 7, 1, 0, 0, 0));
    CRAZPAppointment* m7 = Master("M7", COleDateTime(2024, 7, 1, 0, 0, 0), 7);
    CRAZPAppointment* m8 = Master("M8", COleDateTime(2024, 7, 1, 0, 0, 0));
    for (CRAZPAppointment* m : {m1, m2, m7, m8})
        ASSERT_TRUE(storage->Add(m));
    // Masters without an id get 1 and 2. M7 brings its own 7 and moves the counter up, so M8 gets
    // 8 and not 3.
    EXPECT_EQ(1u, m1->GetRecurrenceID());
    EXPECT_EQ(2u, m2->GetRecurrenceID());
    EXPECT_EQ(7u, m7->GetRecurrenceID());
    EXPECT_EQ(8u, m8->GetRecurrenceID());
    EXPECT_EQ(m7, storage->GetRecurrence(7));

    // An id that another stored master holds gets a fresh one; both stay.
    CRAZPAppointment* dup = Master("Dup", COleDateTime(2024, 7, 1, 0, 0, 0), 7);
    ASSERT_TRUE(storage->Add(dup));
    EXPECT_EQ(9u, dup->GetRecurrenceID());
    EXPECT_EQ(m7, storage->GetRecurrence(7));
    std::string day = Query(T(2024, 7, 3), T(2024, 7, 3, 23, 59));
    EXPECT_NE(std::string::npos, day.find("M7 "));
    EXPECT_NE(std::string::npos, day.find("Dup "));
    XRAZPAppointmentArray all;
    // The entry put in beforehand shows that QueryAll appends: 1 NULL and 5 masters make 6, with
    // the NULL still first.
    all.Add(NULL);
    storage->QueryAll(all);
    EXPECT_EQ(6, all.GetSize());
    EXPECT_EQ(NULL, all[0]);
}

TEST_F(StorageTest, OccurrencesBecomeExceptionsOfTheirMaster)
{
    CRAZPAppointment* master = Master("Lunch", COleDateTime(2024, 7, 1, 0, 0, 0));
    storage->Add(master);
    storage->Add(NewApp(T(2024, 7, 2, 8), T(2024, 7, 2, 9), "Breakfast"));
    XRAZPAppointmentArray arr;
    storage->Query(arr, T(2024, 7, 2), T(2024, 7, 3, 23, 59));
    ASSERT_EQ(3, arr.GetSize());
    EXPECT_EQ("Breakfast Lunch Lunch ", Texts(arr));
    // This occurrence of 2 July is kept for the changes below. The one of 3 July is not needed and
    // is freed by hand, as DeleteOccurrences is not used here.
    CRAZPAppointment* occ = arr[1];
    delete arr[2];
    occ->SetDescription("Long lunch");
    // The changed occurrence is recorded with its series, so the next query makes it with the new
    // text. The object itself survives the call and is handed to Remove afterwards.
    EXPECT_TRUE(storage->Update(occ, occ->GetStart(), FALSE));
    EXPECT_EQ("Breakfast Long lunch ", Query(T(2024, 7, 2), T(2024, 7, 2, 23, 59)));
    EXPECT_TRUE(storage->Remove(occ));  // records the deletion and deletes the object
    EXPECT_EQ("Breakfast ", Query(T(2024, 7, 2), T(2024, 7, 2, 23, 59)));
    // The other days of the series are untouched by the change and the deletion.
    EXPECT_EQ("Lunch ", Query(T(2024, 7, 3), T(2024, 7, 3, 23, 59)));
}

// Recurrences of derived classes without a class record of their own: one
// makes its occurrences itself, one answers queries itself.
class MarkingRecurrence : public CRAZPRecurrence
{
public:
    // Mutable because CreateOccurrence is const and still has to count.
    mutable int nMade = 0;
    CRAZPAppointment* CreateOccurrence(const COleDateTime& date) const override
    {
        // The qualified name is needed; a plain call would come back to this override without end.
        CRAZPAppointment* pApp = CRAZPRecurrence::CreateOccurrence(date);
        if (pApp != NULL)
        {
            nMade++;
            pApp->SetDescription("Marked");
        }
        return pApp;
    }
};

// Gives at most one occurrence for a query, a result that the storage could not arrive at by going
// through the rule itself, so the test can tell who answered.
class FirstOnlyRecurrence : public CRAZPRecurrence
{
public:
    mutable int nQueries = 0;
    void Query(CArray<CRAZPAppointment*, CRAZPAppointment*>& arApps, const COleDateTime& from,
               const COleDateTime& to) const override
    {
        nQueries++;
        CRAZPRecurrence::Query(arApps, from, to);
        // Frees what is cut off, since nobody else would get those pointers. It relies on the
        // array holding nothing but this series' occurrences after the base call.
        for (INT_PTR i = 1; i < arApps.GetSize(); i++)
            delete arApps[i];
        // Without the condition an empty result would grow to one NULL entry.
        if (arApps.GetSize() > 1)
            arApps.SetSize(1);
    }
};

TEST_F(StorageTest, ADerivedRecurrenceMakesEveryOccurrenceOfAWeek)
{
    // The pointer is kept to read the counter, but the master owns the object; it is valid only
    // while the storage holds that master.
    MarkingRecurrence* pRecurrence = new MarkingRecurrence;
    storage->Add(Master("Lunch", COleDateTime(2024, 7, 1, 0, 0, 0), 0, pRecurrence));
    // A changed occurrence is made through it too.
    std::unique_ptr<CRAZPAppointment> changed(pRecurrence->CRAZPRecurrence::CreateOccurrence(COleDateTime(2024, 7, 3, 0, 0, 0)));
    // The qualified call above went past the override, so nMade is still 0 and this occurrence
    // still has the text Lunch.
    ASSERT_TRUE(changed);
    changed->SetInterval(T(2024, 7, 3, 15), T(2024, 7, 3, 16));
    CRAZPAppointmentPropertyList props;
    changed->GetProperties(props);
    // FALSE stores a changed occurrence, where TRUE would delete the day. The stored text is
    // Lunch, yet the day must come out as Marked, because the override sets its text after the
    // base class has made the object.
    pRecurrence->SetException(COleDateTime(2024, 7, 3, 0, 0, 0), props, FALSE);

    // Through the storage's query and through the recurrence's own.
    EXPECT_EQ("Marked Marked Marked Marked Marked Marked Marked ", Query(T(2024, 7, 1), T(2024, 7, 7, 23, 59, 59)));
    // One call for each day from 1 to 7 July, the changed 3 July included. The recurrence's own
    // query then adds another 7, which makes 14.
    EXPECT_EQ(7, pRecurrence->nMade);
    CArray<CRAZPAppointment*, CRAZPAppointment*> arr;
    pRecurrence->Query(arr, COleDateTime(2024, 7, 1, 0, 0, 0), COleDateTime(2024, 7, 7, 23, 59, 59));
    EXPECT_EQ(7, arr.GetSize());
    EXPECT_EQ(14, pRecurrence->nMade);
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
        delete arr[i];
}

TEST_F(StorageTest, ARecurrenceThatAnswersQueriesItselfIsAsked)
{
    FirstOnlyRecurrence* pRecurrence = new FirstOnlyRecurrence;
    storage->Add(Master("Lunch", COleDateTime(2024, 7, 1, 0, 0, 0), 0, pRecurrence));
    storage->Add(NewApp(T(2024, 7, 2, 8), T(2024, 7, 2, 9), "Breakfast"));
    // The rule alone would give seven lunches. Lunch comes first because its one occurrence is on
    // 1 July, a day before the breakfast.
    EXPECT_EQ("Lunch Breakfast ", Query(T(2024, 7, 1), T(2024, 7, 7, 23, 59, 59)));
    EXPECT_EQ(1, pRecurrence->nQueries);
}

// A daily series from 1600, and an appointment of 1600: the queries of a
// day and of a week before 1601, across it and long after it hold one
// occurrence a day at the series' times. (The series ends on 1899-12-30, the
// date a rule answers for no further occurrence.)
TEST_F(StorageTest, ASeriesFrom1600HasOneOccurrenceADayBeforeAndAfter1601)
{
    storage->Add(SeriesMaster({"Early", 1600, 6, 1, 9, 10, 1, FALSE}));
    storage->Add(NewApp(T(1600, 6, 6, 14, 30), T(1600, 6, 6, 15), "Plain"));
    // The first day of the series, the week with the plain appointment, the turn of the year 1600
    // to 1601, a week shortly after it, and a week ending on 26 December 1899, still before the
    // series stops.
    const struct
    {
        CDateTime from;
        int nDays;
    } ranges[] = {
        {T(1600, 6, 1), 1}, {T(1600, 6, 5), 7}, {T(1600, 12, 28), 7}, {T(1601, 2, 5), 7}, {T(1899, 12, 20), 7},
    };
    for (const auto& range : ranges)
    {
        SCOPED_TRACE(testing::Message() << range.from.GetYear() << "-" << range.from.GetMonth() << "-"
                                        << range.from.GetDay());
        XRAZPAppointmentArray arr;
        storage->Query(arr, range.from, range.from + CDateTimeSpan(range.nDays - 1, 23, 59, 59));
        std::vector<CRAZPAppointment*> occurrences;
        for (INT_PTR i = 0; i < arr.GetSize(); i++)
            if (arr[i]->IsRecurrenceClone())
                occurrences.push_back(arr[i]);
        EXPECT_EQ((size_t)range.nDays, occurrences.size());
        // The second bound keeps a surplus of occurrences from being compared with days outside
        // the range; the count above has already reported it.
        for (size_t i = 0; i < occurrences.size() && i < (size_t)range.nDays; i++)
        {
            // Occurrence i belongs to day i of the range. For the range from 28 December 1600, i =
            // 4 must start on 1 January 1601 at 9:00.
            EXPECT_EQ(range.from + CDateTimeSpan((LONGLONG)i, 9, 0, 0), occurrences[i]->GetStart()) << i;
            EXPECT_EQ(range.from + CDateTimeSpan((LONGLONG)i, 10, 0, 0), occurrences[i]->GetFinish()) << i;
        }
        DeleteOccurrences(arr);
    }
    // Occurrences are made for a query and are not filed, so the day list holds the plain
    // appointment alone.
    EXPECT_EQ("Plain ", DayList(T(1600, 6, 6)));
    EXPECT_EQ("Early Plain ", Query(T(1600, 6, 6), T(1600, 6, 6, 23, 59, 59)));
}

TEST_F(StorageTest, UpdateRefilesUnderTheNewStart)
{
    CRAZPAppointment* app = NewApp(T(2024, 7, 1, 10), T(2024, 7, 1, 11), "Move");
    storage->Add(app);
    // The object changes while it is still filed under 1 July. The storage can no longer tell the
    // old day from the object, which is why Update is given the old start.
    app->SetInterval(T(2024, 7, 2, 10), T(2024, 7, 2, 11));
    EXPECT_TRUE(storage->Update(app, T(2024, 7, 1, 10), FALSE));
    EXPECT_EQ("", DayList(T(2024, 7, 1)));
    EXPECT_EQ("Move ", DayList(T(2024, 7, 2)));
    EXPECT_TRUE(storage->IsAutoDelete());

    CRAZPAppointment* loose = NewApp(T(2024, 7, 5, 10), T(2024, 7, 5, 11), "Loose");
    // The last argument decides about an appointment that is not filed: with FALSE it is refused
    // and stays with the caller, alive and unchanged; with TRUE it is added and then belongs to
    // the storage.
    EXPECT_FALSE(storage->Update(loose, T(2024, 7, 4, 10), FALSE));
    EXPECT_EQ(T(2024, 7, 5, 10), loose->GetStart());
    EXPECT_EQ(NULL, storage->GetDayList(T(2024, 7, 5)));
    EXPECT_TRUE(storage->Update(loose, T(2024, 7, 4, 10), TRUE));
    EXPECT_EQ("Loose ", DayList(T(2024, 7, 5)));
}

TEST_F(StorageTest, AnObjectIsFiledOnce)
{
    // Three days long, so that it is in a day list and in the multi-day array; a second Add must
    // leave both with one entry, or the object would be deleted twice.
    CRAZPAppointment* app = NewApp(T(2024, 7, 1, 10), T(2024, 7, 3, 11), "Twice");
    EXPECT_TRUE(storage->Add(app));
    EXPECT_FALSE(storage->Add(app));
    EXPECT_EQ("Twice ", DayList(T(2024, 7, 1)));
    EXPECT_EQ(1, storage->GetMultiDayArray().GetSize());
    CRAZPAppointment* master = Master("M", COleDateTime(2024, 7, 1, 0, 0, 0));
    EXPECT_TRUE(storage->Add(master));
    EXPECT_FALSE(storage->Add(master));
    EXPECT_TRUE(storage->IsSane());
}

TEST_F(StorageTest, OrphanOccurrenceLeavesItsListsWhenRemoved)
{
    CRAZPAppointment* master = Master("Gone", COleDateTime(2024, 7, 1, 0, 0, 0), 5);
    // Made while the master lives and then outliving it. The smart pointer holds it until release,
    // after which the storage is the owner.
    std::unique_ptr<CRAZPAppointment> occ(CRAZPAppointment::CreateOccurrence(master, T(2024, 7, 2)));
    delete master;
    ASSERT_TRUE(occ);
    CRAZPAppointment* orphan = occ.release();
    ASSERT_TRUE(storage->Add(orphan));  // no master: filed like an ordinary appointment
    EXPECT_EQ("Gone ", DayList(T(2024, 7, 2)));
    EXPECT_TRUE(storage->IsSane());
    // Without its master a changed orphan is filed again under its new start.
    orphan->SetInterval(T(2024, 7, 4, 12), T(2024, 7, 4, 13));
    EXPECT_TRUE(storage->Update(orphan, T(2024, 7, 2, 12), FALSE));
    EXPECT_EQ(NULL, storage->GetDayList(T(2024, 7, 2)));
    EXPECT_EQ("Gone ", DayList(T(2024, 7, 4)));
    EXPECT_TRUE(storage->IsSane());
    // There is no series to record a deletion in, so the object has to leave its list before it is
    // deleted, or the later queries would meet a dead pointer.
    EXPECT_TRUE(storage->Remove(orphan));
    EXPECT_EQ(NULL, storage->GetDayList(T(2024, 7, 4)));
    EXPECT_EQ(NULL, storage->GetDayList(T(2024, 7, 2)));
    EXPECT_EQ("", Query(T(2024, 7, 2), T(2024, 7, 2, 23, 59)));
    EXPECT_TRUE(storage->IsEmpty());
}

TEST_F(StorageTest, QueryIsSortedInPlannerOrder)
{
    storage->Add(NewApp(T(2024, 7, 2, 15), T(2024, 7, 2, 16), "c"));
    storage->Add(NewApp(T(2024, 7, 1, 20), T(2024, 7, 3, 8), "long"));
    storage->Add(NewApp(T(2024, 7, 2), T(2024, 7, 2), "allday", TRUE));
    storage->Add(NewApp(T(2024, 7, 2, 8), T(2024, 7, 2, 9), "a"));
    storage->Add(Master("rec", COleDateTime(2024, 6, 1, 0, 0, 0)));
    EXPECT_EQ("long allday a rec c ", Query(T(2024, 7, 2), T(2024, 7, 2, 23, 59)));
    EXPECT_TRUE(storage->RemoveAll());
    EXPECT_TRUE(storage->IsEmpty());
    EXPECT_EQ(NULL, storage->GetRecurrence(1));
    // The series had been given id 1. RemoveAll drops it but does not set the counter back.
    EXPECT_EQ(1u, storage->GetLastRecurrenceID());
}

// Two daily series (9:00 and 12:00, one with a deleted day) queried over a
// leap day: every occurrence comes once, in planner order, with its own date
// and times; also with an appointment from before 1601 in the result, which
// is ordered on its whole key.
TEST_F(StorageTest, OccurrencesOfSeveralSeriesComeOnceInPlannerOrderBesideAnyOtherAppointment)
{
    auto master = [](const char* text, int nHour) {
        return SeriesMaster({text, 2024, 2, 1, nHour, nHour + 1, 1, FALSE});
    };
    CRAZPAppointment* pNoon = master("noon", 12);
    storage->Add(pNoon);
    storage->Add(master("nine", 9));
    // The series is found by the id that Add gave it. An exception with an empty property list and
    // TRUE deletes 28 February.
    storage->GetRecurrence(pNoon->GetRecurrenceID())->GetRecurrence()->SetException(
        COleDateTime(2024, 2, 28, 0, 0, 0), CRAZPAppointmentPropertyList(), TRUE);
    const COleDateTime first(2024, 2, 27, 0, 0, 0);
    const int nDays = 4;
    // The second pass goes on with the same storage and only adds the old appointment, which
    // reaches from 1600 to 2 March 2024 and so overlaps the whole range.
    for (BOOL bOld : {FALSE, TRUE})
    {
        if (bOld)
            storage->Add(NewApp(T(1600, 12, 31), T(2024, 3, 2, 10), "old"));
        XRAZPAppointmentArray arr;
        // Four days, from 27 February 0:00 to 1 March 23:59, with the leap day as the third.
        storage->Query(arr, CDateTime(first), CDateTime(first + COleDateTimeSpan(nDays - 1, 23, 59, 0)));
        std::string strGot, strWant = bOld ? "old 1600-12-31 " : "";
        for (INT_PTR i = 0; i < arr.GetSize(); i++)
        {
            const CDateTime& s = arr[i]->GetStart();
            char sz[96];
            if (!arr[i]->IsRecurrenceClone())
                sprintf(sz, "%s %04d-%02d-%02d ", (const char*)arr[i]->GetDescription(), s.GetYear(), s.GetMonth(),
                        s.GetDay());
            else
                sprintf(sz, "%s %04d-%02d-%02d %02d-%02d @%02d ", (const char*)arr[i]->GetDescription(), s.GetYear(),
                        s.GetMonth(), s.GetDay(), s.GetHour(), arr[i]->GetFinish().GetHour(),
                        arr[i]->GetRecurrenceDate().GetDay());
            strGot += sz;
        }
        static const char* const kDays[nDays] = {"2024-02-27", "2024-02-28", "2024-02-29", "2024-03-01"};
        for (int d = 0; d < nDays; d++)
        {
            // Adding 8 skips the year and month: "2024-02-27" leaves "27", the day of the
            // occurrence's date. Day index 1 is the deleted 28 February, which gets no noon entry.
            strWant += std::string("nine ") + kDays[d] + " 09-10 @" + std::string(kDays[d] + 8) + " ";
            if (d != 1)
                strWant += std::string("noon ") + kDays[d] + " 12-13 @" + std::string(kDays[d] + 8) + " ";
        }
        EXPECT_EQ(strWant, strGot) << (bOld ? "with" : "without") << " the appointment from 1600";
        DeleteOccurrences(arr);
    }
}

namespace {

struct XSingleRow
{
    const char* pszText;
    CDateTime dtStart, dtFinish;
};

// One self-contained case: what to store, the range to query, and the exact listing expected from
// it.
struct XMergeCase
{
    const char* pszName;
    std::vector<XSeriesRow> series;
    std::vector<XSingleRow> singles;
    CDateTime dtFrom, dtTo;
    const char* pszWant;
};

// "text date start-finish", and "@day" of an occurrence's date.
std::string Listing(const XRAZPAppointmentArray& arr)
{
    std::string s;
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
    {
        const CDateTime& b = arr[i]->GetStart();
        const CDateTime& e = arr[i]->GetFinish();
        char sz[128];
        // The finish is written without its date, so the trip ending three days later reads
        // 20:00-08:00 and a whole day reads 00:00-00:00.
        sprintf(sz, "%s %04d-%02d-%02d %02d:%02d-%02d:%02d", (const char*)arr[i]->GetDescription(), b.GetYear(),
                b.GetMonth(), b.GetDay(), b.GetHour(), b.GetMinute(), e.GetHour(), e.GetMinute());
        s += sz;
        if (arr[i]->IsRecurrenceClone())
        {
            sprintf(sz, " @%02d", arr[i]->GetRecurrenceDate().GetDay());
            s += sz;
        }
        s += "\n";
    }
    return s;
}

}  // namespace

// Series whose occurrences share their time of day, length or text with
// each other and with single appointments: on every day all of them come in
// planner order (long ones first, then by start, the longer first, then by
// text), also when the series' days lie far apart.
TEST_F(StorageTest, SeriesOfTheSameTimeComeInPlannerOrderAmongAppointmentsOfThatTime)
{
    // At 9:00 on 4 March, z comes first because it lasts two hours. Among the one-hour ones a
    // precedes B, so case does not count at first, and B precedes both b entries, so it decides
    // between equal letters. In the second case a step of 1000 days gives five dates from
    // 2000-01-01 to 2010-12-14; the next, 2013-09-09, is past the range.
    const XMergeCase cases[] = {
        {"two days",
         {{"b", 2024, 3, 1, 9, 10, 1, FALSE},
          {"z", 2024, 3, 1, 9, 11, 1, FALSE},
          {"B", 2024, 3, 2, 9, 10, 1, FALSE},
          {"b", 2024, 2, 1, 9, 10, 1, FALSE},
          {"holiday", 2024, 3, 1, 0, 24, 1, TRUE}},
         {{"trip", T(2024, 3, 3, 20), T(2024, 3, 6, 8)},
          {"early", T(2024, 3, 4, 8), T(2024, 3, 4, 9)},
          {"a", T(2024, 3, 4, 9), T(2024, 3, 4, 10)},
          {"c", T(2024, 3, 5, 9), T(2024, 3, 5, 10)}},
         T(2024, 3, 4),
         T(2024, 3, 5, 23, 59),
         "holiday 2024-03-02 00:00-00:00 @02\n"  // all day to the range's first day
         "trip 2024-03-03 20:00-08:00\n"
         "holiday 2024-03-04 00:00-00:00 @04\n"
         "early 2024-03-04 08:00-09:00\n"
         "z 2024-03-04 09:00-11:00 @04\n"
         "a 2024-03-04 09:00-10:00\n"
         "B 2024-03-04 09:00-10:00 @04\n"
         "b 2024-03-04 09:00-10:00 @04\n"
         "b 2024-03-04 09:00-10:00 @04\n"
         "holiday 2024-03-05 00:00-00:00 @05\n"
         "z 2024-03-05 09:00-11:00 @05\n"
         "B 2024-03-05 09:00-10:00 @05\n"
         "b 2024-03-05 09:00-10:00 @05\n"
         "b 2024-03-05 09:00-10:00 @05\n"
         "c 2024-03-05 09:00-10:00\n"},
        {"days far apart",
         {{"b", 2000, 1, 1, 9, 10, 1000, FALSE}, {"a", 2000, 1, 1, 9, 11, 1000, FALSE}},
         {{"x", T(2005, 6, 23, 9), T(2005, 6, 23, 10)}},
         T(2000, 1, 1),
         T(2012, 12, 31, 23, 59),
         "a 2000-01-01 09:00-11:00 @01\n"
         "b 2000-01-01 09:00-10:00 @01\n"
         "a 2002-09-27 09:00-11:00 @27\n"
         "b 2002-09-27 09:00-10:00 @27\n"
         "a 2005-06-23 09:00-11:00 @23\n"
         "b 2005-06-23 09:00-10:00 @23\n"
         "x 2005-06-23 09:00-10:00\n"
         "a 2008-03-19 09:00-11:00 @19\n"
         "b 2008-03-19 09:00-10:00 @19\n"
         "a 2010-12-14 09:00-11:00 @14\n"
         "b 2010-12-14 09:00-10:00 @14\n"},
    };
    for (const XMergeCase& c : cases)
    {
        // Replacing the storage deletes the previous case's appointments, so the cases cannot mix.
        storage.reset(new CRAZPAppointmentStorage);
        for (const XSeriesRow& row : c.series)
            ASSERT_TRUE(storage->Add(SeriesMaster(row)));
        for (const XSingleRow& row : c.singles)
            ASSERT_TRUE(storage->Add(NewApp(row.dtStart, row.dtFinish, row.pszText)));
        // The first run's occurrences are freed before the second query, which must make them anew
        // and give the same listing.
        for (int nRun = 0; nRun < 2; nRun++)  // the second query as the first
        {
            XRAZPAppointmentArray arr;
            storage->Query(arr, c.dtFrom, c.dtTo);
            EXPECT_EQ(c.pszWant, Listing(arr)) << c.pszName << ", query " << nRun + 1;
            DeleteOccurrences(arr);
        }
    }
}

}  // namespace
