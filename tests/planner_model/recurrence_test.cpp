// CRAZPRecurrence: occurrences of a range with deleted, changed and moved
// occurrences, recorded differences, and store and load.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include "RAZPRecurrence.h"
#include "planner_test_util.h"

namespace ORVISK_TEST_FILE {

COleDateTime O(int y, int m, int d, int h = 0, int mi = 0) { return COleDateTime(y, m, d, h, mi, 0); }

// A master with a daily rule from the start date, times in hours.
struct Series
{
    CRAZPAppointment master;
    Series(const COleDateTime& start, double hStart, double hFinish, int interval = 1)
    {
        CRAZPRecurrenceRuleDaily rule;
        rule.SetDateStart(start);
        rule.SetInterval(interval);
        rule.SetTimeInterval(COleDateTimeSpan(hStart / 24.0), COleDateTimeSpan(hFinish / 24.0));
        CRAZPRecurrence* pRecurrence = new CRAZPRecurrence;
        pRecurrence->SetRule(&rule);
        master.SetDescription("Stand-up");
        master.SetRecurrence(pRecurrence);
        master.SetRecurrenceID(1);
    }
    CRAZPRecurrence& R() { return *master.GetRecurrence(); }

    // "MM-DD HH:MM-MM-DD HH:MM text" of each occurrence, in result order; deletes them.
    std::string Query(const COleDateTime& from, const COleDateTime& to)
    {
        CArray<CRAZPAppointment*, CRAZPAppointment*> arr;
        R().Query(arr, from, to);
        std::string s;
        for (INT_PTR i = 0; i < arr.GetSize(); i++)
        {
            s += Describe(*arr[i]);
            delete arr[i];
        }
        return s;
    }

    static std::string Describe(const CRAZPAppointment& a)
    {
        return std::string(a.GetStart().Format("%m-%d %H:%M-")) + (LPCSTR)a.GetFinish().Format("%m-%d %H:%M ") +
               (LPCSTR)a.GetDescription() + ";";
    }

    // The occurrence of a date changed by fn and recorded as an exception.
    template <class Fn> void Change(const COleDateTime& date, Fn fn)
    {
        std::unique_ptr<CRAZPAppointment> occ(R().CreateOccurrence(date));
        ASSERT_TRUE(occ);
        fn(*occ);
        CRAZPAppointmentPropertyList props;
        occ->GetProperties(props);
        R().SetException(date, props, FALSE);
    }
};

void Move(CRAZPAppointment& a, const CDateTime& start, const CDateTime& finish) { a.SetInterval(start, finish); }

TEST(Recurrence, DeletedChangedAndMovedOccurrences)
{
    Series s(O(2024, 6, 3), 9, 10);
    std::string week = s.Query(O(2024, 6, 3), O(2024, 6, 9, 23, 59));
    EXPECT_EQ(7, std::count(week.begin(), week.end(), ';'));

    s.R().SetException(O(2024, 6, 5), CRAZPAppointmentPropertyList(), TRUE);
    EXPECT_EQ(NULL, s.R().CreateOccurrence(O(2024, 6, 5)));

    s.Change(O(2024, 6, 6), [](CRAZPAppointment& a) { Move(a, CDateTime(2024, 6, 8, 14, 0), CDateTime(2024, 6, 8, 15, 0)); });
    s.Change(O(2024, 6, 4), [](CRAZPAppointment& a) { Move(a, CDateTime(2024, 7, 1, 9, 0), CDateTime(2024, 7, 1, 10, 0)); });
    s.Change(O(2024, 6, 20), [](CRAZPAppointment& a) { Move(a, CDateTime(2024, 6, 7, 18, 0), CDateTime(2024, 6, 7, 19, 0)); });

    std::string result = s.Query(O(2024, 6, 3), O(2024, 6, 9, 23, 59));
    // Changed ones first (map order), then the rule's dates without exceptions.
    std::string rulePart = "06-03 09:00-06-03 10:00 Stand-up;06-07 09:00-06-07 10:00 Stand-up;"
                           "06-08 09:00-06-08 10:00 Stand-up;06-09 09:00-06-09 10:00 Stand-up;";
    ASSERT_GE(result.size(), rulePart.size());
    EXPECT_EQ(rulePart, result.substr(result.size() - rulePart.size()));
    std::string changed = result.substr(0, result.size() - rulePart.size());
    EXPECT_NE(std::string::npos, changed.find("06-08 14:00-06-08 15:00 Stand-up;"));
    EXPECT_NE(std::string::npos, changed.find("06-07 18:00-06-07 19:00 Stand-up;"));
    EXPECT_EQ(std::string::npos, changed.find("07-01"));
    EXPECT_EQ(2, std::count(changed.begin(), changed.end(), ';'));
    EXPECT_NE(std::string::npos, s.Query(O(2024, 7, 1), O(2024, 7, 1, 23, 59)).find("07-01 09:00-07-01 10:00"));
    EXPECT_EQ(std::string::npos, s.Query(O(2024, 6, 20), O(2024, 6, 20, 23, 59)).find("06-20"));

    // Deleting a changed occurrence makes it a deletion with an empty list.
    s.R().SetException(O(2024, 6, 6), CRAZPAppointmentPropertyList(), TRUE);
    auto* e = s.R().GetException(O(2024, 6, 6));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->m_bDeleted);
    EXPECT_EQ(0, e->m_Properties.GetCount());

    // A new rule drops all exceptions, also when it is the rule already held.
    s.R().SetRule(s.R().GetRule());
    EXPECT_EQ(0, s.R().GetExceptions().GetCount());
    EXPECT_EQ(10, s.R().GetRule()->GetLimitCount());
}

TEST(Recurrence, ChangedOccurrenceKeepsOnlyTheDifferences)
{
    Series s(O(2024, 6, 3), 9, 10);
    s.Change(O(2024, 6, 4), [](CRAZPAppointment&) {});
    EXPECT_FALSE(s.R().HasException(O(2024, 6, 4)));

    s.Change(O(2024, 6, 4), [](CRAZPAppointment& a) { a.SetDescription("Retro"); });
    auto* e = s.R().GetException(O(2024, 6, 4));
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->m_bDeleted);
    EXPECT_EQ(1, e->m_Properties.GetCount());
    EXPECT_TRUE(e->m_Properties.Has(RAZP_APPOINTMENT_PROP_DESCRIPTION));
    EXPECT_EQ(O(2024, 6, 4, 9), e->m_dtStart);
    EXPECT_EQ(O(2024, 6, 4, 10), e->m_dtFinish);
    std::unique_ptr<CRAZPAppointment> occ(s.R().CreateOccurrence(O(2024, 6, 4)));
    EXPECT_STREQ("Retro", occ->GetDescription());
    EXPECT_TRUE(occ->IsRecurrenceException());

    // A later change of the colour keeps the description and adds the colour.
    s.Change(O(2024, 6, 4), [](CRAZPAppointment& a) { a.SetBackgroundColor(RGB(9, 9, 9)); });
    EXPECT_EQ(2, e->m_Properties.GetCount());
    s.Change(O(2024, 6, 4), [](CRAZPAppointment& a) { a.SetInterval(CDateTime(2024, 6, 4, 11, 0), CDateTime(2024, 6, 4, 12, 0)); });
    EXPECT_TRUE(e->m_Properties.Has(RAZP_APPOINTMENT_PROP_START));
    EXPECT_TRUE(e->m_Properties.Has(RAZP_APPOINTMENT_PROP_FINISH));
    EXPECT_EQ(O(2024, 6, 4, 11), e->m_dtStart);
}

TEST(Recurrence, MultiDayPatternsAtTheRangeStart)
{
    // Two days from 00:00, every 4 days: the occurrence of June 1 ends at June 3 00:00.
    Series two(O(2024, 6, 1), 0, 48, 4);
    EXPECT_EQ("06-05 00:00-06-07 00:00 Stand-up;", two.Query(O(2024, 6, 3), O(2024, 6, 5, 23, 59)));

    // Three days from 08:00, every 7 days: a range from the second day holds that occurrence.
    Series three(O(2024, 6, 1), 8, 72 + 8, 7);
    EXPECT_EQ("06-01 08:00-06-04 08:00 Stand-up;", three.Query(O(2024, 6, 2), O(2024, 6, 3, 23, 59)));

    // A range before the start gives the occurrences from the start on.
    Series later(O(2024, 6, 10), 9, 10, 2);
    EXPECT_EQ("06-10 09:00-06-10 10:00 Stand-up;06-12 09:00-06-12 10:00 Stand-up;",
              later.Query(O(2024, 6, 1), O(2024, 6, 13)));
}

TEST(Recurrence, StandingRuleQueryReturns)
{
    Series s(O(2024, 6, 3), 9, 10, 0);
    EXPECT_EQ("06-03 09:00-06-03 10:00 Stand-up;", s.Query(O(2024, 6, 1), O(2024, 12, 31)));
    Series back(O(2024, 6, 3), 9, 10, -2);
    EXPECT_EQ("06-03 09:00-06-03 10:00 Stand-up;", back.Query(O(2024, 6, 1), O(2024, 12, 31)));

    CRAZPAppointment master;
    CRAZPRecurrenceRuleWeekly weekly;
    weekly.SetDateStart(O(2024, 6, 3));
    weekly.SetInterval(0);
    weekly.SetDays(1 | 4 | 16);
    CRAZPRecurrence* pRec = new CRAZPRecurrence;
    pRec->SetRule(&weekly);
    master.SetRecurrence(pRec);
    master.SetRecurrenceID(2);
    CArray<CRAZPAppointment*, CRAZPAppointment*> arr;
    pRec->Query(arr, O(2024, 6, 1), O(2025, 6, 1));
    EXPECT_EQ(3, arr.GetSize());
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
        delete arr[i];
}

// Occurrences of one query hold the description the series had then; a new
// text given to one of them, or to the master, changes that object alone
// (also when the old text was shared, and when the new one is empty).
TEST(Recurrence, OccurrenceDescriptionsAreTheirOwn)
{
    Series s(O(2024, 6, 3), 9, 10);
    CArray<CRAZPAppointment*, CRAZPAppointment*> arr;
    s.R().Query(arr, O(2024, 6, 3), O(2024, 6, 5, 23, 59));
    ASSERT_EQ(3, arr.GetSize());
    struct Step
    {
        int nTarget;  // -1: the master, else an occurrence
        const char* pszText;
        const char* pszExpected;  // master; occurrences 0, 1, 2
    } steps[] = {
        {1, "Review", "Stand-up|Stand-up|Review|Stand-up"},
        {-1, "Retro", "Retro|Stand-up|Review|Stand-up"},
        {0, "", "Retro||Review|Stand-up"},
        {1, "Review 2", "Retro||Review 2|Stand-up"},
        {2, "Stand-up", "Retro||Review 2|Stand-up"},
        {-1, "", "||Review 2|Stand-up"},
    };
    for (const Step& step : steps)
    {
        CRAZPAppointment* pTarget = step.nTarget < 0 ? &s.master : arr[step.nTarget];
        pTarget->SetDescription(step.pszText);
        std::string got = (LPCSTR)s.master.GetDescription();
        for (INT_PTR i = 0; i < arr.GetSize(); i++)
            got += "|" + std::string((LPCSTR)arr[i]->GetDescription());
        EXPECT_EQ(step.pszExpected, got) << "after giving \"" << step.pszText << "\"";
    }
    // A later query takes the master's text of that time.
    CArray<CRAZPAppointment*, CRAZPAppointment*> arrLater;
    s.master.SetDescription("Planning");
    s.R().Query(arrLater, O(2024, 6, 3), O(2024, 6, 3, 23, 59));
    ASSERT_EQ(1, arrLater.GetSize());
    EXPECT_STREQ("Planning", arrLater[0]->GetDescription());
    EXPECT_STREQ("Stand-up", arr[2]->GetDescription());
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
        delete arr[i];
    delete arrLater[0];
}

// A record read back and stored again reads back into the same record,
// however the exceptions and their property lists fall into the hash buckets.
TEST(Recurrence, LoadedRecordIsStoredTheSameEveryTime)
{
    Series s(O(2024, 6, 3), 9, 10, 1);
    for (int d = 0; d < 40; d += 2)
    {
        if (d % 6 == 0)
            s.R().SetException(O(2024, 6, 3) + COleDateTimeSpan(d, 0, 0, 0), CRAZPAppointmentPropertyList(), TRUE);
        else
            s.Change(O(2024, 6, 3) + COleDateTimeSpan(d, 0, 0, 0), [d](CRAZPAppointment& a) {
                a.SetDescription("Changed");
                a.SetBackgroundColor(RGB(d, 0, 0));
                a.SetForegroundColor(RGB(0, d, 0));
            });
    }
    std::vector<BYTE> bytes = planner_test::Store([&](CArchive& ar) { ar.WriteObject(&s.master); });
    std::vector<BYTE> previous;
    for (int round = 0; round < 3; round++)
    {
        CObject* pLoaded = NULL;
        ASSERT_TRUE(planner_test::Load(bytes, [&](CArchive& ar) { pLoaded = ar.ReadObject(RUNTIME_CLASS(CRAZPAppointment)); }));
        std::unique_ptr<CRAZPAppointment> loaded(static_cast<CRAZPAppointment*>(pLoaded));
        EXPECT_EQ(20, loaded->GetRecurrence()->GetExceptions().GetCount());
        std::vector<BYTE> again = planner_test::Store([&](CArchive& ar) { ar.WriteObject(loaded.get()); });
        if (round > 0)
        {
            EXPECT_TRUE(again == previous) << "round " << round;
        }
        previous = again;
        bytes = again;
    }
}

TEST(Recurrence, StoreAndLoadAnswersEveryQueryAsBefore)
{
    Series s(O(2024, 6, 3), 9, 10, 1);
    s.R().SetException(O(2024, 6, 5), CRAZPAppointmentPropertyList(), TRUE);
    s.Change(O(2024, 6, 6), [](CRAZPAppointment& a) { a.SetDescription("Demo"); });
    s.Change(O(2024, 6, 9), [](CRAZPAppointment& a) { Move(a, CDateTime(2024, 6, 12, 7, 0), CDateTime(2024, 6, 12, 8, 0)); });

    std::vector<BYTE> bytes = planner_test::Store([&](CArchive& ar) { ar.WriteObject(&s.master); });
    CObject* pLoaded = NULL;
    ASSERT_TRUE(planner_test::Load(bytes, [&](CArchive& ar) { pLoaded = ar.ReadObject(RUNTIME_CLASS(CRAZPAppointment)); }));
    std::unique_ptr<CRAZPAppointment> loaded(static_cast<CRAZPAppointment*>(pLoaded));
    loaded->SetRecurrenceID(1);
    CRAZPRecurrence& r2 = *loaded->GetRecurrence();
    EXPECT_EQ(3, r2.GetExceptions().GetCount());

    const COleDateTime ranges[][2] = {{O(2024, 6, 1), O(2024, 6, 30)},
                                      {O(2024, 6, 5), O(2024, 6, 5, 23, 59)},
                                      {O(2024, 6, 12), O(2024, 6, 12, 23, 59)},
                                      {O(2024, 5, 1), O(2024, 6, 4)}};
    for (const auto& range : ranges)
    {
        CArray<CRAZPAppointment*, CRAZPAppointment*> arr;
        r2.Query(arr, range[0], range[1]);
        std::string got;
        for (INT_PTR i = 0; i < arr.GetSize(); i++)
        {
            got += Series::Describe(*arr[i]);
            delete arr[i];
        }
        EXPECT_EQ(s.Query(range[0], range[1]), got);
    }
}

}  // namespace
