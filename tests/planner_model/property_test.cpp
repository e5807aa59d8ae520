// Appointment properties: typed readers, conversions, equality, copies and archives.
#include <gtest/gtest.h>
#include "RAZPAppointmentProperty.h"
#include "planner_test_util.h"
#include <algorithm>
#include <memory>

namespace ORVISK_TEST_FILE {

// Returns a new property that the caller must delete or hand to a list. The local CList is gone on
// return, so the property has to hold the ids itself, in the order given.
CRAZPAppointmentPropertyImages* Images(std::initializer_list<int> ids)
{
    CList<int, int> lst;
    for (int id : ids)
        lst.AddTail(id);
    return new CRAZPAppointmentPropertyImages(lst);
}

// Adds the same six id and value pairs forwards or backwards, so two lists can differ in insertion
// order alone. A successful Add passes ownership of the property to the list. ASSERT_TRUE needs a
// void function and leaves only this helper when it fails, not the calling test.
void FillSample(CRAZPAppointmentPropertyList& list, bool reversed)
{
    std::vector<std::pair<DWORD, CRAZPAppointmentBaseProperty*>> items = {
        {0, new CRAZPAppointmentProperty(COleDateTime(2024, 1, 2, 3, 4, 5))},
        {2, new CRAZPAppointmentProperty(CString("Meeting \xe4"))},
        {3, new CRAZPAppointmentProperty(0x123456)},
        {6, Images({4, 1, 9})},
        {7, CRAZPAppointmentProperty::FromBool(TRUE)},
        {101, new CRAZPAppointmentProperty(COleDateTimeSpan(0, 9, 30, 0))},
    };
    if (reversed)
        std::reverse(items.begin(), items.end());
    for (auto& item : items)
        ASSERT_TRUE(list.Add(item.first, item.second));
}

TEST(AppointmentProperty, TypedReadersAndConversions)
{
    // FromBool turns any nonzero value into VARIANT_TRUE, which is -1, so the 5 is lost and GetInt
    // gives -1.
    std::unique_ptr<CRAZPAppointmentProperty> b5(CRAZPAppointmentProperty::FromBool(5));
    EXPECT_EQ(VT_BOOL, b5->GetType());
    EXPECT_EQ(VARIANT_TRUE, b5->GetVariant().boolVal);
    EXPECT_TRUE(b5->GetBool());
    EXPECT_EQ(-1, b5->GetInt());

    CRAZPAppointmentProperty i42(42);
    EXPECT_TRUE(i42.GetBool());
    EXPECT_STREQ("42", i42.GetString());
    // A number read as a time span counts days, so 42 becomes 42 days.
    EXPECT_DOUBLE_EQ(42.0, i42.GetDateTimeSpan().m_span);

    CRAZPAppointmentProperty text(CString("17"));
    EXPECT_EQ(17, text.GetInt());
    EXPECT_STREQ("17", text.GetString());

    // The limit of 3615897 days is itself valid in both directions; a fraction of a day beyond it
    // makes the span read back invalid.
    const struct { double days; COleDateTimeSpan::DateTimeSpanStatus status; } spans[] = {
        {3615897.0, COleDateTimeSpan::valid},
        {3615897.5, COleDateTimeSpan::invalid},
        {-3615897.0, COleDateTimeSpan::valid},
        {-3615897.01, COleDateTimeSpan::invalid},
    };
    for (auto& c : spans)
        EXPECT_EQ(c.status, CRAZPAppointmentProperty(COleDateTimeSpan(c.days)).GetDateTimeSpan().GetStatus()) << c.days;

    // OLE dates end at 2958465, the last day of 9999. A date past that still comes back with its
    // value and valid status, unlike a span past its limit.
    COleDateTime dtFarOut(5000000.0);
    EXPECT_EQ(COleDateTime::valid, CRAZPAppointmentProperty(dtFarOut).GetDateTime().GetStatus());
    EXPECT_DOUBLE_EQ(5000000.0, CRAZPAppointmentProperty(dtFarOut).GetDateTime().m_dt);

    CRAZPAppointmentProperty empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(i42.IsValid());

    // A value that cannot be converted raises the conversion error with its HRESULT.
    CRAZPAppointmentProperty word(CString("not a number"));
    // Stays 0 if GetInt raises nothing, so a missing exception fails the comparison below as well.
    LONG sc = 0;
    try
    {
        word.GetInt();
    }
    catch (COleException* e)
    {
        sc = e->m_sc;
        // MFC exceptions are caught by pointer, and the handler that ends one must delete it.
        e->Delete();
    }
    EXPECT_EQ(DISP_E_TYPEMISMATCH, sc);
}

TEST(AppointmentProperty, EqualityAcrossTypesAndClasses)
{
    CRAZPAppointmentProperty i1(1), i1b(1), i2(2);
    CRAZPAppointmentProperty d1(COleDateTimeSpan(1.0));
    CRAZPAppointmentProperty s1(CString("abc")), s1b(CString("abc")), s2(CString("abd"));
    std::unique_ptr<CRAZPAppointmentPropertyImages> img(Images({1}));
    std::unique_ptr<CRAZPAppointmentPropertyImages> img2(Images({1}));
    std::unique_ptr<CRAZPAppointmentPropertyImages> img3(Images({1, 2}));
    CRAZPAppointmentBaseProperty base1, base2;
    // The type counts as well as the value: the integer 1 and a span of 1.0 days differ. Images
    // and plain properties are compared from both sides, so the result must not depend on which
    // operand comes first. Two plain base objects hold nothing to compare, and each equals only
    // itself.
    const struct { const CRAZPAppointmentBaseProperty* a; const CRAZPAppointmentBaseProperty* b; BOOL eq; } cases[] = {
        {&i1, &i1b, TRUE}, {&i1, &i2, FALSE}, {&i1, &d1, FALSE}, {&s1, &s1b, TRUE}, {&s1, &s2, FALSE},
        {&i1, img.get(), FALSE}, {img.get(), &i1, FALSE}, {img.get(), img2.get(), TRUE}, {img.get(), img3.get(), FALSE},
        {&base1, &base1, TRUE}, {&base1, &base2, FALSE},
    };
    for (auto& c : cases)
    {
        EXPECT_EQ(c.eq, *c.a == *c.b);
        EXPECT_EQ(!c.eq, *c.a != *c.b);
    }
}

TEST(AppointmentPropertyList, AddGetIndexAndEquality)
{
    CRAZPAppointmentPropertyList a, b;
    FillSample(a, false);
    FillSample(b, true);
    EXPECT_TRUE(a == b);

    CRAZPAppointmentProperty* refused = new CRAZPAppointmentProperty(1);
    // Id 3 is already in the list, so Add refuses, keeps the old value and leaves the new property
    // with the caller, who has to delete it.
    EXPECT_FALSE(a.Add(3, refused));
    delete refused;
    EXPECT_EQ(0x123456, static_cast<CRAZPAppointmentProperty*>(a.Get(3))->GetInt());
    EXPECT_EQ(NULL, a.Get(55));
    EXPECT_FALSE(a.Has(55));

    b.Add(200, new CRAZPAppointmentProperty(1));
    EXPECT_TRUE(a != b);
    int n = a.GetCount();
    // Reading an unknown id through the index operator inserts an entry with a NULL property, so
    // the count grows by one. Get and Has above look up id 55 without adding it.
    EXPECT_EQ(NULL, a[77]);
    EXPECT_EQ(n + 1, a.GetCount());
    // The operator returns a reference to the stored pointer, so this assignment fills the entry
    // made above and gives the property to the list.
    a[77] = new CRAZPAppointmentProperty(9);
    EXPECT_TRUE(a.Has(77));
}

TEST(AppointmentPropertyList, CopyIsIndependent)
{
    // The inner block destroys both lists before the count is read again. An equal count then
    // shows that their properties were freed, including number 999, which CopyFrom dropped.
    LONG before = CRAZPLiveObject::GetCount();
    {
        CRAZPAppointmentPropertyList src, copy;
        FillSample(src, false);
        copy.Add(999, new CRAZPAppointmentProperty(1));
        copy.CopyFrom(src);
        EXPECT_TRUE(copy == src);
        EXPECT_FALSE(copy.Has(999));
        // Different pointers show that the property itself was duplicated, and the class check
        // below that the duplicate is still an images property.
        ASSERT_NE(src.Get(6), copy.Get(6));
        EXPECT_TRUE(copy.Get(6)->IsKindOf(RUNTIME_CLASS(CRAZPAppointmentPropertyImages)));
        std::unique_ptr<CRAZPAppointmentPropertyImages> other(Images({7}));
        // Overwrites the copy's ids in place. The source must still hold 4, 1, 9, which it would
        // not if the two shared their data.
        copy.Get(6)->CopyFrom(*other);
        CList<int, int> ids;
        static_cast<CRAZPAppointmentPropertyImages*>(src.Get(6))->GetImages(ids);
        ASSERT_EQ(3, ids.GetCount());
        EXPECT_EQ(4, ids.GetHead());
        EXPECT_TRUE(copy != src);
    }
    EXPECT_EQ(before, CRAZPLiveObject::GetCount());
}

TEST(AppointmentPropertyList, ArchiveRoundTripAndReloadReplacesContents)
{
    LONG before = CRAZPLiveObject::GetCount();
    {
        CRAZPAppointmentPropertyList src, loaded;
        FillSample(src, false);
        // A property without a value must survive the round trip too.
        src.Add(8, new CRAZPAppointmentProperty());
        loaded.Add(1234, new CRAZPAppointmentProperty(5));
        std::vector<BYTE> bytes = planner_test::Store([&](CArchive& ar) { src.Serialize(ar); });
        // The same Serialize stores or loads depending on the archive's direction. Load returns
        // false when an exception was raised, which ends the test here before the comparison.
        ASSERT_TRUE(planner_test::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
        EXPECT_TRUE(src == loaded);
        EXPECT_FALSE(loaded.Has(1234));

        CRAZPAppointmentPropertyList empty, loaded2;
        loaded2.Add(5, new CRAZPAppointmentProperty(5));
        // Loading a record with no entries must still clear what the list held, so the count falls
        // from 1 to 0.
        ASSERT_TRUE(planner_test::Load(planner_test::Store([&](CArchive& ar) { empty.Serialize(ar); }),
                                       [&](CArchive& ar) { loaded2.Serialize(ar); }));
        EXPECT_EQ(0, loaded2.GetCount());
    }
    EXPECT_EQ(before, CRAZPLiveObject::GetCount());
}

// A list read back, and a copy of it, store the same bytes as the record
// they came from, however the ids fall into the hash buckets.
TEST(AppointmentPropertyList, ReadAndCopiedListsStoreTheRecordAsRead)
{
    CRAZPAppointmentPropertyList src;
    // Each value is three times its id, so a value that ended up under another id would change the
    // stored bytes.
    for (DWORD id : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 17u, 34u, 100u, 105u, 111u})
        src.Add(id, new CRAZPAppointmentProperty((int)id * 3));
    std::vector<BYTE> bytes = planner_test::Store([&](CArchive& ar) { src.Serialize(ar); });
    for (int round = 0; round < 2; round++)
    {
        CRAZPAppointmentPropertyList loaded, copy;
        ASSERT_TRUE(planner_test::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
        EXPECT_TRUE(planner_test::Store([&](CArchive& ar) { loaded.Serialize(ar); }) == bytes) << round;
        copy.CopyFrom(loaded);
        std::vector<BYTE> again = planner_test::Store([&](CArchive& ar) { copy.Serialize(ar); });
        EXPECT_TRUE(again == bytes) << round;
        // The second round loads what the copy stored, so an order that shifts a little with each
        // load or copy would show up there.
        bytes = again;
    }
}

}  // namespace
