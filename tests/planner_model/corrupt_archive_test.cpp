// Damaged archive images of a master appointment with a rule, exceptions and
// images: every load either raises an archive exception or gives a sound
// object, and nothing is leaked.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include "RAZPAppointmentStorage.h"
#include "RAZPRecurrence.h"
#include "planner_test_util.h"

namespace ORVISK_TEST_FILE {

// What to damage in the hand-built image.
struct Damage
{
    const char* name;
    LONG exceptionCount = 2;
    LONG listCount = 3;           // entries written in the first exception's list
    LONG imagesCount = 2;         // count of the images property in that list
    // A WORD count of 2, then the ids 5 and 6 as four bytes each. The length 10 is given because
    // the bytes contain zeros, at which a plain string would end.
    std::string appImages = std::string("\x02\x00\x05\x00\x00\x00\x06\x00\x00\x00", 10);  // count and ids
    WORD variantTag = VT_BSTR;    // tag of the description property
    const char* ruleClass = NULL; // a class name written in place of the rule's
    bool duplicateIds = false;    // the first list holds id 2 twice
    bool backReference = false;   // the second exception's list refers to the first one's
};

// The archive tells stored objects apart by address, so each object of the image gets its own
// element here. The characters are not read as objects.
char g_keys[16];  // addresses used as object keys of the hand-built image

// Does what CArchive::WriteObject does before it calls Serialize: the class goes out first, then
// the object takes the next index. Keeping this order makes the indexes agree with those that the
// reader counts, on which later references depend.
void NewObject(CArchive& ar, const CRuntimeClass* pClass, const void* key)
{
    ar.WriteClass(pClass);
    ar.MapObject(static_cast<const CObject*>(key));
}

void ValueProperty(CArchive& ar, const void* key, WORD tag)
{
    NewObject(ar, RUNTIME_CLASS(CRAZPAppointmentProperty), key);
    ar << tag;
    switch (tag)
    {
    case VT_BSTR:
        // The text's length is in bytes, so two UTF-16 characters give 4, and no terminating zero
        // is written.
        ar << (DWORD)4;
        ar.Write(L"Hi", 4);
        break;
    case VT_I4:
        ar << (LONG)77;
        break;
    default:
        // Tags other than text and number get eight filler bytes, so the loader has to turn them
        // down by the tag and must not use the bytes as a pointer.
        ar << (ULONGLONG)0x4141414141414141ULL;  // what a pointer would look like
        break;
    }
}

// The image written from the record tables, with the requested damage.
std::vector<BYTE> BuildMaster(const Damage& d)
{
    return planner_test::Store([&](CArchive& ar) {
        char* keys = g_keys;
        NewObject(ar, RUNTIME_CLASS(CRAZPAppointment), keys + 0);
        ar << CDateTime(2024, 6, 3, 9) << CDateTime(2024, 6, 3, 10) << CString("Master") << (LONG)0;
        ar << (DWORD)CLR_DEFAULT << (DWORD)CLR_DEFAULT << (DWORD)CLR_DEFAULT << (LONG)1;
        // The stored id is 7, while the test of the undamaged image expects 0 after loading: the
        // id in the record is not taken over.
        ar << (DWORD)7 << CDateTime() << (LONG)0;
        NewObject(ar, RUNTIME_CLASS(CRAZPRecurrence), keys + 1);
        if (d.ruleClass != NULL)
        {
            // WriteClass needs a runtime class, which an invented name does not have, so the
            // new-class header is written by hand: tag 0xFFFF, a schema number, the name's length
            // and the name.
            WORD nLen = (WORD)strlen(d.ruleClass);
            ar << (WORD)0xFFFF << (WORD)2 << nLen;
            ar.Write(d.ruleClass, nLen);
        }
        else
        {
            NewObject(ar, RUNTIME_CLASS(CRAZPRecurrenceRuleDaily), keys + 2);
        }
        ar << COleDateTime(2024, 6, 3, 0, 0, 0) << COleDateTimeSpan(0, 9, 0, 0) << COleDateTimeSpan(0, 10, 0, 0);
        ar << (LONG)0 << COleDateTime() << (LONG)10 << (LONG)1 << (LONG)0 << (LONG)1;
        // Two exceptions follow whatever this count says. A negative or huge count has to be
        // caught by the loader, which cannot rely on the data to match it.
        ar << d.exceptionCount;
        // First exception: changed, with a list of description, colour and images.
        ar << COleDateTime(2024, 6, 4, 0, 0, 0) << COleDateTime(2024, 6, 4, 9, 0, 0) << COleDateTime(2024, 6, 4, 10, 0, 0)
           << (LONG)0;
        NewObject(ar, RUNTIME_CLASS(CRAZPAppointmentPropertyList), keys + 3);
        ar << d.listCount;
        ar << (DWORD)2;
        ValueProperty(ar, keys + 4, d.variantTag);
        // With duplicateIds the list holds the ids 2, 2 and 6 in place of 2, 3 and 6, the second 2
        // with a number where the first has a text.
        ar << (DWORD)(d.duplicateIds ? 2 : 3);
        ValueProperty(ar, keys + 5, VT_I4);
        ar << (DWORD)6;
        NewObject(ar, RUNTIME_CLASS(CRAZPAppointmentPropertyImages), keys + 6);
        ar << d.imagesCount << (LONG)1 << (LONG)2;
        // Second exception: changed, with its own (or a referenced) list.
        ar << COleDateTime(2024, 6, 6, 0, 0, 0) << COleDateTime(2024, 6, 6, 11, 0, 0) << COleDateTime(2024, 6, 6, 12, 0, 0)
           << (LONG)0;
        if (d.backReference)
        {
            // The address is already known to the archive from the first exception, so WriteObject
            // writes just its index and does not call into the object behind the pointer.
            ar.WriteObject(static_cast<const CObject*>(static_cast<const void*>(keys + 3)));
        }
        else
        {
            NewObject(ar, RUNTIME_CLASS(CRAZPAppointmentPropertyList), keys + 7);
            ar << (LONG)1 << (DWORD)2;
            ValueProperty(ar, keys + 8, VT_BSTR);
        }
        // Written as raw bytes and not through a list, so that the count may disagree with the ids
        // that follow.
        ar.Write(d.appImages.data(), (UINT)d.appImages.size());
    });
}

// Loads an appointment image; on success checks the object and deletes it.
// Returns "ok", "archive" or "other".
std::string LoadAndCheck(const std::vector<BYTE>& bytes)
{
    // There is a further result, "null", for an image that loads without error but holds no
    // object. The tests expect none of "null" and "other", so either one makes them fail.
    std::string result = "ok";
    CRAZPAppointment* pApp = NULL;
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), (UINT)bytes.size());
    file.SeekToBegin();
    try
    {
        // The archive lives inside the try block and is closed during unwinding, before the
        // handlers run. pApp is still NULL there, so freeing a half-read appointment is up to the
        // loading code; the callers check this by the live-object count.
        CArchive ar(&file, CArchive::load);
        ar >> pApp;
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        return "archive";
    }
    catch (CException* e)
    {
        e->Delete();
        return "other";
    }
    if (pApp == NULL)
        return "null";
    // A sound object: it answers queries, stores again and files in a storage.
    CRAZPAppointmentStorage storage;
    storage.Add(pApp);
    XRAZPAppointmentArray arr;
    storage.Query(arr, CDateTime(2024, 6, 1), CDateTime(2024, 6, 30));
    // The query creates the occurrences as new objects that the caller has to delete; an entry
    // that is not a clone still belongs to the storage.
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
        if (arr[i]->IsRecurrenceClone())
            delete arr[i];
    planner_test::Store([&](CArchive& ar) { ar.WriteObject(pApp); });
    EXPECT_TRUE(storage.IsSane());
    return result;
}

TEST(CorruptArchive, HandBuiltImageLoads)
{
    // Taken before anything is built and compared after the delete, so a property, rule or
    // exception left behind by the load shows up as a difference.
    LONG before = CRAZPLiveObject::GetCount();
    Damage none;
    std::vector<BYTE> bytes = BuildMaster(none);
    CRAZPAppointment* pApp = NULL;
    ASSERT_TRUE(planner_test::Load(bytes, [&](CArchive& ar) { ar >> pApp; }));
    ASSERT_TRUE(pApp != NULL);
    ASSERT_TRUE(pApp->GetRecurrence() != NULL);
    EXPECT_EQ(2, pApp->GetRecurrence()->GetExceptions().GetCount());
    // The exception is found by its day, June 4, and its three properties are the description, the
    // colour and the images.
    EXPECT_EQ(3, pApp->GetRecurrence()->GetException(COleDateTime(2024, 6, 4, 0, 0, 0))->m_Properties.GetCount());
    EXPECT_EQ(2, pApp->GetImageList().GetCount());
    EXPECT_EQ(0u, pApp->GetRecurrenceID());
    delete pApp;
    EXPECT_EQ(before, CRAZPLiveObject::GetCount());
}

TEST(CorruptArchive, DamagedImagesFailCleanlyOrLoadSoundly)
{
    std::vector<Damage> table;
    auto add = [&](const char* name, auto fn) {
        Damage d;
        d.name = name;
        fn(d);
        table.push_back(d);
    };
    add("exception count -1", [](Damage& d) { d.exceptionCount = -1; });
    add("exception count 0x7FFFFFFF", [](Damage& d) { d.exceptionCount = 0x7FFFFFFF; });
    // With a count of 0 the reader takes the first exception's bytes for the appointment's images.
    // A valid COleDateTime starts with a status of 0, which reads as no images, and the remaining
    // bytes are left unread, so this image loads.
    add("exception count 0", [](Damage& d) { d.exceptionCount = 0; });
    add("list count -1", [](Damage& d) { d.listCount = -1; });
    add("list count 0x7FFFFFFF", [](Damage& d) { d.listCount = 0x7FFFFFFF; });
    add("images count -1", [](Damage& d) { d.imagesCount = -1; });
    add("images count 0x7FFFFFFF", [](Damage& d) { d.imagesCount = 0x7FFFFFFF; });
    // A count that does not fit a WORD is stored as 0xFFFF followed by the larger number. This
    // image claims 0xFFFFFFFF ids and brings four bytes; the next one claims 0x7FFFFFFF and brings
    // none.
    add("appointment images 0xFFFFFFFF", [](Damage& d) { d.appImages = std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x01\x00\x00\x00", 10); });
    add("appointment images 0x7FFFFFFF", [](Damage& d) { d.appImages = std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6); });
    add("VT_UNKNOWN", [](Damage& d) { d.variantTag = VT_UNKNOWN; });
    add("VT_DISPATCH", [](Damage& d) { d.variantTag = VT_DISPATCH; });
    add("VT_ARRAY|VT_I4", [](Damage& d) { d.variantTag = VT_ARRAY | VT_I4; });
    add("VT_BYREF|VT_I4", [](Damage& d) { d.variantTag = VT_BYREF | VT_I4; });
    add("unknown class name", [](Damage& d) { d.ruleClass = "CRAZPNoSuchRule"; });
    // This class exists and can be created, but it is not a rule, so knowing the name is not
    // enough: the loader has to check the kind as well.
    add("class of another kind", [](Damage& d) { d.ruleClass = "CRAZPAppointmentPropertyList"; });
    add("duplicate property ids", [](Damage& d) { d.duplicateIds = true; });
    // Two exceptions would share one list object here; the load has to fail rather than give it
    // two owners.
    add("reference to an object read before", [](Damage& d) { d.backReference = true; });

    // Names only the cases that load; a case missing from this map is expected to raise an archive
    // exception.
    const std::map<std::string, std::string> expected = {
        {"exception count 0", "ok"}, {"duplicate property ids", "ok"},
    };
    LONG before = CRAZPLiveObject::GetCount();
    long windowsBefore = OrvGetLiveWindowObjectCount();
    for (const Damage& d : table)
    {
        auto it = expected.find(d.name);
        std::string want = it != expected.end() ? it->second : "archive";
        EXPECT_EQ(want, LoadAndCheck(BuildMaster(d))) << d.name;
        // Checked after each image and not once at the end, so a leak is reported with the damage
        // that caused it.
        EXPECT_EQ(before, CRAZPLiveObject::GetCount()) << d.name;
    }
    EXPECT_EQ(windowsBefore, OrvGetLiveWindowObjectCount());
}

TEST(CorruptArchive, DuplicatePropertyIdsKeepTheLaterProperty)
{
    Damage d;
    d.duplicateIds = true;
    CRAZPAppointment* pApp = NULL;
    ASSERT_TRUE(planner_test::Load(BuildMaster(d), [&](CArchive& ar) { ar >> pApp; }));
    std::unique_ptr<CRAZPAppointment> app(pApp);
    auto* e = app->GetRecurrence()->GetException(COleDateTime(2024, 6, 4, 0, 0, 0));
    ASSERT_TRUE(e);
    // Three entries were written, with the ids 2, 2 and 6. The second 2 replaces the first, which
    // leaves two, and the value under it is the 77 of the later entry.
    EXPECT_EQ(2, e->m_Properties.GetCount());
    EXPECT_EQ(77, static_cast<CRAZPAppointmentProperty*>(e->m_Properties.Get(2))->GetInt());
    // The foreign value under the description's id is skipped by the occurrence.
    std::unique_ptr<CRAZPAppointment> occ(app->GetRecurrence()->CreateOccurrence(COleDateTime(2024, 6, 4, 0, 0, 0)));
    ASSERT_TRUE(occ == NULL);  // the master has no id outside a storage
}

TEST(CorruptArchive, EveryCutOfARealImage)
{
    CRAZPAppointment master;
    CRAZPRecurrenceRuleWeekly rule;
    rule.SetDateStart(COleDateTime(2024, 6, 3, 0, 0, 0));
    // Chooses Mondays and Thursdays, so June 6 and June 10, the days of the two exceptions, both
    // belong to the series.
    rule.SetDays(1 | 8);
    rule.SetTimeInterval(COleDateTimeSpan(0, 8, 0, 0), COleDateTimeSpan(0, 9, 0, 0));
    CRAZPRecurrence* pRec = new CRAZPRecurrence;
    pRec->SetRule(&rule);
    master.SetDescription("Weekly");
    master.SetRecurrence(pRec);
    CList<int, int> ids;
    ids.AddTail(3);
    master.SetImageList(ids);
    // This exception has an empty list and the flag TRUE, the one of June 10 below has properties
    // and FALSE, so the image holds both forms and the cuts go through each.
    pRec->SetException(COleDateTime(2024, 6, 6, 0, 0, 0), CRAZPAppointmentPropertyList(), TRUE);
    {
        std::unique_ptr<CRAZPAppointment> occ(CRAZPAppointment::CreateOccurrence(&master, CDateTime(2024, 6, 10)));
        ASSERT_TRUE(occ == NULL);  // no id yet
        // Occurrences are made only for a master with an id, so it is set here before the second
        // attempt.
        master.SetRecurrenceID(1);
        occ.reset(CRAZPAppointment::CreateOccurrence(&master, CDateTime(2024, 6, 10)));
        occ->SetDescription("Changed");
        // Clearing the images makes the occurrence differ from the master, which has the image 3,
        // so the change has to be stored as an empty list.
        occ->SetImageList(CList<int, int>());
        CRAZPAppointmentPropertyList props;
        occ->GetProperties(props);
        pRec->SetException(COleDateTime(2024, 6, 10, 0, 0, 0), props, FALSE);
    }
    std::vector<BYTE> bytes = planner_test::Store([&](CArchive& ar) { ar.WriteObject(&master); });
    ASSERT_GT(bytes.size(), 200u);
    LONG before = CRAZPLiveObject::GetCount();
    // Runs from no bytes to all but the last one. The appointment's image ids end the record, so
    // even the longest cut lacks a byte that the loader has to read.
    for (size_t n = 0; n < bytes.size(); n++)
    {
        std::vector<BYTE> cut(bytes.begin(), bytes.begin() + n);
        ASSERT_EQ("archive", LoadAndCheck(cut)) << "cut at " << n;
        ASSERT_EQ(before, CRAZPLiveObject::GetCount()) << "cut at " << n;
    }
    // The full image loads, which shows that the failures above come from the cuts and not from
    // the data.
    EXPECT_EQ("ok", LoadAndCheck(bytes));
    EXPECT_EQ(before, CRAZPLiveObject::GetCount());
}

TEST(CorruptArchive, ClipboardImagesWithReferencesToEarlierObjects)
{
    // Two appointments in one archive, as the planner's clipboard data holds them.
    CRAZPAppointment first, second;
    first.SetDescription("First");
    second.SetDescription("Second");
    std::vector<BYTE> good = planner_test::Store([&](CArchive& ar) {
        ar << (LONG)2;
        ar.WriteObject(&first);
        ar.WriteObject(&second);
    });
    // The second entry refers to the first object instead (object tag 1).
    std::vector<BYTE> twice = planner_test::Store([&](CArchive& ar) {
        // Storing the same pointer a second time writes only a reference to the first object,
        // while the count still says 2.
        ar << (LONG)2;
        ar.WriteObject(&first);
        ar.WriteObject(&first);
    });
    LONG before = CRAZPLiveObject::GetCount();
    for (const auto* image : {&good, &twice})
    {
        std::vector<CRAZPAppointment*> loaded;
        bool ok = planner_test::Load(*image, [&](CArchive& ar) {
            LONG n;
            ar >> n;
            for (LONG i = 0; i < n; i++)
            {
                CRAZPAppointment* p = NULL;
                ar >> p;
                // Kept as soon as it is read, so the first appointment is still deleted below when
                // reading the second one throws. If the reference were accepted, the same pointer
                // would stand here twice and be deleted twice.
                loaded.push_back(p);
            }
        });
        // Only the image with two separate objects may load; the one with the reference has to be
        // refused.
        EXPECT_EQ(image == &good, ok);
        for (CRAZPAppointment* p : loaded)
            delete p;
    }
    EXPECT_EQ(before, CRAZPLiveObject::GetCount());
}

}  // namespace
