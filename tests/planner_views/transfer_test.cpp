// Clipboard, recurrence through the control and the mended faults: removal
// without re-query, an occurrence consumed by the storage, a control used
// after its window was destroyed, damaged transfer data.
#include <gtest/gtest.h>
#include <memory>
#include "dialog_catcher.h"
#include "poisoned_delete.h"
#include "planner_host.h"
#include "RAZPRecurrence.h"
#include "RAZPRecurrenceRule.h"

namespace ORVISK_TEST_FILE {

using namespace planner_test;

// Fixture for the transfer tests: a host with one planner showing 8 May 2024 and an empty message
// log, plus helpers that add a series, pick its occurrences out of the current query and read or
// write the system clipboard. The clipboard is shared by the whole desktop and is not restored
// afterwards.
class TransferTest : public PlannerFixture
{
protected:
    // The first day of the week is a static setting of the control class, so it outlives the test.
    // The log is cleared last, so that the messages of the set-up do not count in a test.
    void SetUp() override
    {
        CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
        PlannerFixture::SetUp();
        planner.SetDate(CDateTime(2024, 5, 8));
        host.log.clear();
    }
    // Files a daily 13:00-14:00 series under the given recurrence ID, by which a test can ask the
    // storage for it later. A failed ASSERT here leaves just this helper; the calling test goes
    // on.
    void AddSeries(DWORD dwID)
    {
        CRAZPAppointment* pMaster = MakeDailySeries("Daily");
        pMaster->SetRecurrenceID(dwID);
        ASSERT_TRUE(planner.AddAppointment(pMaster));
    }
    // Collects the occurrence copies in the present query. Null entries are skipped, because a
    // removal without re-query leaves them behind. Another query makes new copies, so call this
    // again after it instead of keeping the pointers.
    std::vector<CRAZPAppointment*> Occurrences()
    {
        std::vector<CRAZPAppointment*> v;
        for (INT_PTR i = 0; i < planner.GetQueriedAppointments().GetSize(); i++)
        {
            CRAZPAppointment* p = planner.GetQueriedAppointments()[i];
            if (p != nullptr && p->IsRecurrenceClone())
                v.push_back(p);
        }
        return v;
    }
    // Text on the clipboard: "<closed>" if the clipboard cannot be opened, "" if it holds no text,
    // so that a failed open is not taken for an empty copy. The handle belongs to the clipboard
    // and is not freed here; the text is copied while the memory is locked.
    std::string ClipboardText()
    {
        std::string str;
        if (!::OpenClipboard(Hwnd()))
            return "<closed>";
        HANDLE h = ::GetClipboardData(CF_TEXT);
        if (h != NULL)
        {
            const char* p = (const char*)::GlobalLock(h);
            if (p != NULL)
                str = p;
            ::GlobalUnlock(h);
        }
        ::CloseClipboard();
        return str;
    }
    // Places raw bytes on the clipboard under the control's own format, as if a copy had put them
    // there. The data must not be empty: a movable block of 0 bytes cannot be locked and the copy
    // would write to a null pointer.
    void PutOnClipboard(const std::vector<BYTE>& data)
    {
        // Emptying the clipboard makes the window its owner, which has to happen before data is
        // set. Once SetClipboardData succeeds the system owns the block, hence no GlobalFree.
        ASSERT_TRUE(::OpenClipboard(Hwnd()));
        ::EmptyClipboard();
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, data.size());
        memcpy(::GlobalLock(h), data.data(), data.size());
        ::GlobalUnlock(h);
        ::SetClipboardData(CRAZPPlannerManagerCtrl::GetClipboardFormat(), h);
        ::CloseClipboard();
    }
};

// Two appointments are copied, one with an empty description. The text must be exactly "First", so
// the empty one adds neither a line nor a separator, while the transfer format still becomes
// available.
TEST_F(TransferTest, CopyPutsTheDescriptionsWithoutABreakForAnEmptyOne)
{
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "First");
    CRAZPAppointment* b = Add(CDateTime(2024, 5, 8, 11, 0, 0), CDateTime(2024, 5, 8, 12, 0, 0), "");
    planner.SelectAppointment(a, TRUE);
    planner.SelectAppointment(b, TRUE);
    ASSERT_TRUE(planner.Copy());
    EXPECT_EQ(ClipboardText(), "First");
    EXPECT_TRUE(::IsClipboardFormatAvailable(CRAZPPlannerManagerCtrl::GetClipboardFormat()));
    EXPECT_TRUE(planner.IsPasteEnabled());
}

// The hour comes from the selection and the minutes from the copied appointment: 10:20-11:00
// pasted at a 14:00 selection gives 14:20-15:00, the length of 40 minutes kept.
TEST_F(TransferTest, PasteLandsAtTheSelectionKeepingTheMinutes)
{
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 10, 20, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Copied");
    planner.SelectAppointment(a, TRUE);
    ASSERT_TRUE(planner.Copy());
    planner.SetDate(CDateTime(2024, 5, 9));
    // Start and finish of the selection are the same slot; its start is what the paste is measured
    // against.
    DayView()->SetSelection(CDateTime(2024, 5, 9, 14, 0, 0), CDateTime(2024, 5, 9, 14, 0, 0), FALSE);
    host.log.clear();
    ASSERT_TRUE(planner.Paste());
    ASSERT_EQ(planner.GetQueriedAppointments().GetSize(), 1);
    CRAZPAppointment* pasted = planner.GetQueriedAppointments()[0];
    EXPECT_EQ(pasted->GetStart(), CDateTime(2024, 5, 9, 14, 20, 0));
    EXPECT_EQ(pasted->GetFinish(), CDateTime(2024, 5, 9, 15, 0, 0));
    // The begin and the add are sent during Paste, but the end is posted, so it is missing here
    // and arrives with the pumping below.
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"BEGIN_CHANGE", "ADD"}));
    PumpMessages(20);
    EXPECT_EQ(host.Count("END_CHANGE"), 1);
    // The end message repeats in wParam the code of the operation that began and tells in lParam
    // whether it succeeded.
    EXPECT_EQ(host.log.back().wParam, 2u);
    EXPECT_EQ(host.log.back().lParam, 1);

    // In this view the paste changes the date alone: the copied 10:20 stays 10:20 on the date set,
    // with no hour taken from a selection.
    planner.SetType(3);
    planner.SetDate(CDateTime(2024, 5, 22));
    ASSERT_TRUE(planner.Paste());
    BOOL bFound = FALSE;
    // The month shown also covers the days of the original and of the first paste, so the new
    // appointment is searched for by its start instead of by a fixed index.
    for (INT_PTR i = 0; i < planner.GetQueriedAppointments().GetSize(); i++)
        bFound |= planner.GetQueriedAppointments()[i]->GetStart() == CDateTime(2024, 5, 22, 10, 20, 0);
    EXPECT_TRUE(bFound);
}

// While read-only, Cut must fail before anything is sent to the parent. The same selection is cut
// once the flag is off, which shows that the flag alone stopped it.
TEST_F(TransferTest, CutIsRefusedWhileReadOnly)
{
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Keep");
    planner.SelectAppointment(a, TRUE);
    planner.SetReadOnly(TRUE);
    host.log.clear();
    EXPECT_FALSE(planner.IsCutEnabled());
    EXPECT_FALSE(planner.Cut());
    EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 1);
    EXPECT_TRUE(host.log.empty());
    planner.SetReadOnly(FALSE);
    EXPECT_TRUE(planner.Cut());
    EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 0);
    EXPECT_EQ(host.Count("REMOVE"), 1);
}

// When the parent answers ADD with -1 the appointment read from the clipboard has no owner but the
// control, which must delete it.
TEST_F(TransferTest, RefusedPasteLeaksNothing)
{
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Refused");
    planner.SelectAppointment(a, TRUE);
    ASSERT_TRUE(planner.Copy());
    // Counted after the copy, so that the number covers the original appointment and anything the
    // copy itself keeps alive.
    LONG nLive = CRAZPLiveObject::GetCount();
    host.replies["ADD"] = -1;
    planner.Paste();
    EXPECT_EQ(CRAZPLiveObject::GetCount(), nLive);
    EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 1);
}

// Damaged data must fail as a whole: Paste returns FALSE, nothing is listed and no half-read
// object stays alive. The change operation has begun by then, so its end must still reach the
// parent, once per attempt.
TEST_F(TransferTest, DamagedClipboardDataPastesNothingWithoutACrash)
{
    const std::vector<std::vector<BYTE>> cases = {
        {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3},          // a huge count
        {0x00, 0x00, 0x00, 0x80},                   // a negative count
        {0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00},  // a class reference that is not there
        {0x01},                                     // cut inside the count
    };
    LONG nLive = CRAZPLiveObject::GetCount();
    for (const auto& data : cases)
    {
        PutOnClipboard(data);
        host.log.clear();
        EXPECT_FALSE(planner.Paste());
        PumpMessages(10);
        EXPECT_EQ(host.Count("END_CHANGE"), 1);
        EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 0);
    }
    EXPECT_EQ(CRAZPLiveObject::GetCount(), nLive);
}

// A storage that fails to file while told to, as when memory runs out: it
// takes the appointment (and deletes it) and throws.
class ThrowingStorage : public CRAZPAppointmentStorage
{
    // The control makes its storage from a runtime class, so a storage class needs dynamic
    // creation to be given to CreateStorage.
    DECLARE_DYNCREATE(ThrowingStorage)
public:
    // Static, because the control creates the storage object itself and the test reaches the
    // switch without a pointer to it. It keeps its value between tests and has to be set back to
    // false.
    static bool s_bThrow;
    BOOL Add(CRAZPAppointment* pApp) override
    {
        if (!s_bThrow)
            return CRAZPAppointmentStorage::Add(pApp);
        // The storage owns the appointment from the moment it is handed over, so it deletes it
        // before throwing. The caller must not delete it a second time when it handles the
        // exception.
        delete pApp;
        AfxThrowMemoryException();
    }
};
IMPLEMENT_DYNCREATE(ThrowingStorage, CRAZPAppointmentStorage)
bool ThrowingStorage::s_bThrow = false;

// A paste whose filing throws reports the failure, leaves the clipboard's
// data unlocked and the appointments not yet filed deleted, and ends its
// change operation.
TEST_F(TransferTest, FaultsPasteThatThrowsUnlocksTheClipboardData)
{
    // The storage is replaced before anything is added, since a new storage drops what the old one
    // held.
    planner.CreateStorage(RUNTIME_CLASS(ThrowingStorage));
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "First");
    CRAZPAppointment* b = Add(CDateTime(2024, 5, 8, 11, 0, 0), CDateTime(2024, 5, 8, 12, 0, 0), "Second");
    planner.SelectAppointment(a, TRUE);
    planner.SelectAppointment(b, TRUE);
    ASSERT_TRUE(planner.Copy());
    // The baseline holds the two originals. The failed paste reads two more objects, and both must
    // be gone again at the check below.
    const LONG nLive = CRAZPLiveObject::GetCount();
    host.log.clear();
    ThrowingStorage::s_bThrow = true;
    {
        // The failure is reported in a dialog, and the catcher counts it. The inner block ends the
        // catching as soon as the paste has returned.
        orvisk_test::DialogCatcher catcher(NULL);
        EXPECT_FALSE(planner.Paste());
        EXPECT_EQ(catcher.Seen(), 1);
    }
    ThrowingStorage::s_bThrow = false;
    // The first pasted object was deleted by the storage as it threw, and the second, read but not
    // yet filed, had to be deleted by the control. A higher count means the second leaked.
    EXPECT_EQ(CRAZPLiveObject::GetCount(), nLive);
    PumpMessages(20);
    EXPECT_EQ(host.Count("END_CHANGE"), 1);
    ASSERT_TRUE(::OpenClipboard(Hwnd()));
    HANDLE hData = ::GetClipboardData(CRAZPPlannerManagerCtrl::GetClipboardFormat());
    // The flags are read while the clipboard is open, because its handle must not be used after
    // closing. The assertion on the handle waits until after the close, so that a failure does not
    // leave the clipboard open for the tests that follow.
    const UINT nFlags = hData != NULL ? ::GlobalFlags(hData) : GMEM_INVALID_HANDLE;
    ::CloseClipboard();
    ASSERT_NE(hData, (HANDLE)NULL);
    // The low bits of the flags hold the lock count of the block. It would stay at 1 if the
    // exception skipped the unlock.
    EXPECT_EQ(nFlags & GMEM_LOCKCOUNT, 0u);
    // The data pastes once the storage files again.
    EXPECT_TRUE(planner.Paste());
    // Two originals and two pasted copies.
    EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 4);
}

// Answering REMOVE with 1 deletes the whole series instead of one occurrence. That takes the other
// two selected occurrences along, so the control must neither ask about them nor touch them: one
// message for three selected copies.
TEST_F(TransferTest, ReplyOfOneRemovesTheSeriesOnceForThreeSelectedOccurrences)
{
    planner.SetType(2);
    AddSeries(7);
    std::vector<CRAZPAppointment*> occ = Occurrences();
    // Guards the indexes 0 to 2 used in the loop below.
    ASSERT_GE(occ.size(), 3u);
    for (int i = 0; i < 3; i++)
        planner.SelectAppointment(occ[i], TRUE);
    host.replies["REMOVE"] = 1;
    host.log.clear();
    planner.RemoveSelectedAppointments();
    EXPECT_EQ(host.Count("REMOVE"), 1);
    EXPECT_EQ(planner.GetStorage()->GetRecurrence(7), nullptr);
    EXPECT_TRUE(Occurrences().empty());
}

// An occurrence is a copy made by the query and not an appointment of its own in the storage.
// Changing its text must therefore file an exception for that day, which the next query returns in
// place of the plain occurrence.
TEST_F(TransferTest, OccurrenceEditedInPlaceBecomesAnException)
{
    AddSeries(8);
    planner.AdjustLayout();
    std::vector<CRAZPAppointment*> occ = Occurrences();
    ASSERT_EQ(occ.size(), 1u);
    planner.SelectAppointment(occ[0], TRUE);
    // The rectangle is given by hand, so the edit control has a place to open in whatever the
    // layout worked out.
    occ[0]->SetEditRect(CRect(100, 100, 300, 120));
    ASSERT_TRUE(occ[0]->StartEdit(&planner));
    // The edit is a child window of the planner and is found by its control ID.
    HWND hEdit = ::GetDlgItem(Hwnd(), 2);
    ASSERT_NE(hEdit, (HWND)NULL);
    ::SetWindowTextA(hEdit, "Moved to the lab");
    // Ending with FALSE takes the typed text over instead of dropping it.
    EXPECT_TRUE(occ[0]->EndEdit(FALSE));
    EXPECT_EQ(host.Count("UPDATE"), 1);
    // The query replaces the copies, so the old pointer in the list is stale and the occurrences
    // are fetched anew.
    planner.QueryAppointments();
    occ = Occurrences();
    ASSERT_EQ(occ.size(), 1u);
    EXPECT_TRUE(occ[0]->IsRecurrenceException());
    EXPECT_EQ(occ[0]->GetDescription(), CString("Moved to the lab"));
}

// ---------------------------------------------------------------------------
// Mended faults (also run under Wine's heap checking)

TEST_F(TransferTest, FaultsMovedOccurrenceConsumedByTheStorageIsNotTouchedAfterwards)
{
    AddSeries(9);
    std::vector<CRAZPAppointment*> occ = Occurrences();
    ASSERT_EQ(occ.size(), 1u);
    planner.SelectAppointment(occ[0], TRUE);
    CMemFile file;
    ASSERT_TRUE(planner.CopySelectedToFile(&file));
    // Writing leaves the position at the end of the file; reading has to start from the beginning.
    file.SeekToBegin();
    XRAZPAppointmentArray arRead;
    // With 0 and an empty date the times are read back as they were written: the copy starts at
    // 13:00, and moving it by two hours gives the 15:00 checked at the end.
    ASSERT_TRUE(CRAZPPlannerManagerCtrl::ReadAppointmentsFromFile(&file, arRead, 0, CDateTime()));
    ASSERT_EQ(arRead.GetSize(), 1);
    CRAZPAppointment* pCopy = arRead[0];
    ASSERT_TRUE(pCopy->IsRecurrenceClone());
    pCopy->SetInterval(pCopy->GetStart() + CDateTimeSpan(0, 2, 0, 0), pCopy->GetFinish() + CDateTimeSpan(0, 2, 0, 0));
    EXPECT_TRUE(planner.AddAppointment(pCopy));  // filed as an exception of the series
    occ = Occurrences();
    // Still one entry for the day: the exception replaces the ordinary 13:00 occurrence and does
    // not stand beside it.
    ASSERT_EQ(occ.size(), 1u);
    EXPECT_EQ(occ[0]->GetStart(), CDateTime(2024, 5, 8, 15, 0, 0));
}

// "A, then a reference back to A": one object must not be handed out twice.
TEST_F(TransferTest, FaultsPastedDataReferringBackToAnAppointmentTakesNothing)
{
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Kept");
    // This one is never filed in the storage, so the test keeps owning it and the smart pointer
    // frees it.
    std::unique_ptr<CRAZPAppointment> b(MakeApp(CDateTime(2024, 5, 8, 11, 0, 0), CDateTime(2024, 5, 8, 12, 0, 0), "Other"));
    // The repeated object comes directly after the first, after another one, and twice over in a
    // mixed order, so the check cannot rest on comparing neighbours alone.
    const std::vector<std::vector<CRAZPAppointment*>> cases = {{a, a}, {a, b.get(), a}, {b.get(), a, a, b.get()}};
    auto* pStorage = static_cast<CRAZPAppointmentStorage*>(planner.GetStorage());
    const LONG nLive = CRAZPLiveObject::GetCount();
    for (size_t i = 0; i < cases.size(); i++)
    {
        const std::vector<BYTE> bytes = TransferBytes(cases[i]);
        XRAZPAppointmentArray arRead;
        // The file works on the vector's own memory without owning it, so the bytes must outlive
        // it. The const_cast serves the constructor; the file is just read from.
        CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
        // Reading takes everything or nothing: objects read properly before the repeated reference
        // are deleted too, and the array comes back empty.
        EXPECT_FALSE(CRAZPPlannerManagerCtrl::ReadAppointmentsFromFile(&file, arRead, 0, CDateTime())) << i;
        EXPECT_EQ(arRead.GetSize(), 0) << i;

        PutOnClipboard(bytes);
        host.log.clear();
        // The same bytes through the clipboard: the refusal comes before the parent is asked about
        // any appointment, yet the operation that began is still ended.
        EXPECT_FALSE(planner.Paste()) << i;
        PumpMessages(10);
        EXPECT_EQ(host.Count("ADD"), 0) << i;
        EXPECT_EQ(host.Count("END_CHANGE"), 1) << i;
        ASSERT_EQ(planner.GetQueriedAppointments().GetSize(), 1) << i;
        // The entry left must be the very object added at the start, not a copy with the same
        // values.
        EXPECT_EQ(planner.GetQueriedAppointments()[0], a) << i;
        EXPECT_STREQ(a->GetDescription(), "Kept");
        EXPECT_TRUE(pStorage->IsSane()) << i;
        EXPECT_EQ(CRAZPLiveObject::GetCount(), nLive) << i;
    }
    // Two records of the same values are two appointments.
    std::unique_ptr<CRAZPAppointment> twin(MakeApp(a->GetStart(), a->GetFinish(), "Kept"));
    // Two objects with equal values are written as two full records, with no reference back, so
    // the check goes by identity and not by content. One original and two pasted ones make the 3
    // below.
    PutOnClipboard(TransferBytes({a, twin.get()}));
    DayView()->SetSelection(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 9, 0, 0), FALSE);
    EXPECT_TRUE(planner.Paste());
    EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 3);
    EXPECT_TRUE(pStorage->IsSane());
}

// The array read into holds the caller's own appointments: a read with no
// entries leaves them in it, any other read lets them go; none is deleted.
TEST(TransferData, FaultsReadingIntoAnArrayOfTheCallersAppointmentsDeletesNoneOfThem)
{
    std::unique_ptr<CRAZPAppointment> keep(MakeApp(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Kept"));
    std::unique_ptr<CRAZPAppointment> sent(MakeApp(CDateTime(2024, 5, 9, 9, 0, 0), CDateTime(2024, 5, 9, 10, 0, 0), "Sent"));
    const std::vector<BYTE> good = TransferBytes({sent.get()});
    // Two bytes are taken off the end, so the count and the start of the record are valid and the
    // failure comes in the middle of reading an object.
    std::vector<BYTE> cut(good.begin(), good.end() - 2);  // the record ends early
    const std::vector<BYTE> none = {0, 0, 0, 0};           // a count of 0
    struct Case
    {
        const char* name;
        const std::vector<BYTE>* bytes;
        BOOL bResult;
        INT_PTR nSize;  // entries of the array afterwards, the caller's one included
    } cases[] = {{"none", &none, FALSE, 1}, {"cut", &cut, FALSE, 0}, {"good", &good, TRUE, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const LONG nLive = CRAZPLiveObject::GetCount();
        // The array starts out with an appointment that the reader did not create and so must not
        // delete, whether the read succeeds or fails.
        XRAZPAppointmentArray arApps;
        arApps.Add(keep.get());
        CMemFile file(const_cast<BYTE*>(c.bytes->data()), (UINT)c.bytes->size());
        EXPECT_EQ(CRAZPPlannerManagerCtrl::ReadAppointmentsFromFile(&file, arApps, 0, CDateTime()), c.bResult);
        ASSERT_EQ(arApps.GetSize(), c.nSize);
        if (c.bResult)
        {
            // After a good read the array holds a new object in place of the caller's, and the
            // test owns it. Deleting it brings the live count back to the baseline taken at the
            // top of the loop.
            ASSERT_NE(arApps[0], keep.get());
            EXPECT_STREQ(arApps[0]->GetDescription(), "Sent");
            delete arApps[0];
        }
        else if (c.nSize == 1)
        {
            EXPECT_EQ(arApps[0], keep.get());
        }
        EXPECT_EQ(CRAZPLiveObject::GetCount(), nLive);  // the caller's appointment lives on
        EXPECT_STREQ(keep->GetDescription(), "Kept");
    }
}

// The storage refusing an object it already holds: the caller must not free it.
TEST_F(TransferTest, FaultsAnAppointmentTheStorageRefusesBecauseItHoldsItStaysAlive)
{
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Held");
    host.log.clear();
    // The result tells who refused, and with that who owns the object. Refused by the storage
    // because it is already filed there: the storage goes on owning it, and a caller that freed it
    // would leave the storage with a dangling pointer.
    EXPECT_EQ(planner.AddAppointmentEx(a, FALSE, FALSE), CRAZPPlannerManagerCtrl::RAZP_ADD_REFUSED_BY_STORAGE);
    host.replies["ADD"] = -1;
    std::unique_ptr<CRAZPAppointment> b(MakeApp(CDateTime(2024, 5, 8, 11, 0, 0), CDateTime(2024, 5, 8, 12, 0, 0), "New"));
    // Refused by the parent: the object was never filed and stays with the caller, here with the
    // smart pointer.
    EXPECT_EQ(planner.AddAppointmentEx(b.get(), FALSE, FALSE), CRAZPPlannerManagerCtrl::RAZP_ADD_REFUSED_BY_PARENT);
    EXPECT_TRUE(planner.GetStorage()->IsFiled(a));
    EXPECT_FALSE(planner.GetStorage()->IsFiled(b.get()));
    planner.QueryAppointments();
    ASSERT_EQ(planner.GetQueriedAppointments().GetSize(), 1);
    EXPECT_STREQ(planner.GetQueriedAppointments()[0]->GetDescription(), "Held");
}

TEST_F(TransferTest, FaultsRemovalWithoutRequeryLeavesNoDanglingEntries)
{
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "A");
    Add(CDateTime(2024, 5, 8, 11, 0, 0), CDateTime(2024, 5, 8, 12, 0, 0), "B");
    planner.SelectAppointment(a, TRUE);
    // The second FALSE, FALSE form removes without querying again. The list keeps its length of 2
    // and the removed entry becomes null, so indexes held elsewhere still fit.
    planner.RemoveSelectedAppointments(FALSE, FALSE);
    ASSERT_EQ(planner.GetQueriedAppointments().GetSize(), 2);
    EXPECT_EQ(planner.GetQueriedAppointments()[0], nullptr);
    // From here on the calls walk over the list with the null entry in it: layout, painting, hit
    // testing, keyboard, tool tips and each of the four view types. Getting to the end is the
    // test.
    planner.AdjustLayout();
    planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    planner.HitTest(CPoint(100, 100));
    planner.SendMessage(WM_KEYDOWN, VK_TAB, 0);
    planner.UpdateToolTips();
    for (int t = 0; t < 4; t++)
        planner.SetType(t);
    SUCCEED();
}

// The parent answers the change of the text by removing the appointment:
// the ending edit must not touch it afterwards (shown by the heap check).
TEST_F(TransferTest, FaultsAppointmentRemovedByTheParentWhileItsTypedTextIsTakenIsNotTouchedAfterwards)
{
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Old");
    Add(CDateTime(2024, 5, 8, 11, 0, 0), CDateTime(2024, 5, 8, 12, 0, 0), "Other");
    planner.SelectAppointment(pApp, TRUE);
    pApp->SetEditRect(CRect(100, 100, 300, 120));
    // The handler deletes the appointment whose edit is just being ended, so the code that sent
    // UPDATE returns into an object that no longer exists. The selection still holds it, which is
    // why removing the selection hits it.
    host.onMessage = [this](const std::string& name, WPARAM, LPARAM) -> LRESULT {
        if (name == "UPDATE")
            planner.RemoveSelectedAppointments(TRUE, TRUE);
        return 0;
    };
    ASSERT_TRUE(pApp->StartEdit(&planner));
    HWND hEdit = ::GetDlgItem(Hwnd(), 2);
    ASSERT_NE(hEdit, (HWND)NULL);
    ASSERT_EQ(::GetFocus(), hEdit);
    // Typed without waits: a letter, then Enter.
    KeyDown('N');
    KeyUp('N');
    KeyDown(VK_RETURN);
    KeyUp(VK_RETURN);
    // Waits for the edit window to vanish, for at most 5 seconds, dispatching with pre-translation
    // as the framework's loop does.
    EXPECT_TRUE(orvisk_test::PumpUntil([&] { return !::IsWindow(hEdit); }, 5000,
                                       [] { DispatchPendingWith([](MSG*) { return FALSE; }); }));
    host.onMessage = nullptr;
    EXPECT_EQ(host.Count("UPDATE"), 1);
    EXPECT_EQ(host.Count("REMOVE"), 1);
    ASSERT_EQ(planner.GetQueriedAppointments().GetSize(), 1);
    EXPECT_STREQ(planner.GetQueriedAppointments()[0]->GetDescription(), "Other");
    // The focus must go back to the planner after the edit is gone, even though its appointment
    // was deleted on the way.
    EXPECT_EQ(::GetFocus(), Hwnd());
}

// The object outlives its window: date, type and views can be read and changed without one.
// Creating the window again on the same object must then start from the state set in between.
TEST_F(TransferTest, FaultsControlUsedAfterItsWindowWasDestroyed)
{
    planner.DestroyWindow();
    EXPECT_EQ(planner.GetDate(), CDateTime(2024, 5, 8));
    EXPECT_TRUE(planner.SetType(3));
    planner.SetDate(CDateTime(2024, 6, 3));
    EXPECT_NE(planner.GetView(0), nullptr);
    ASSERT_TRUE(planner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &host, 100));
    PumpMessages(20);
    EXPECT_TRUE(planner.GetCurrentView()->IsActive());
    // 35 rectangles are five rows of seven days, so the type chosen while there was no window has
    // been laid out in the new one.
    EXPECT_EQ(planner.GetCurrentView()->GetDayRects().GetSize(), 35);
    EXPECT_TRUE(planner.AddAppointment(MakeApp(CDateTime(2024, 6, 3, 9, 0, 0), CDateTime(2024, 6, 3, 10, 0, 0), "Again")));
}

TEST_F(TransferTest, FaultsDurationBarOfAnAppointmentShorterThanAMinute)
{
    // 30 seconds come to 0 whole minutes, the case where a length in minutes vanishes.
    Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 9, 0, 30), "Seconds");
    CRAZPAppointment* back = MakeApp(CDateTime(2024, 5, 8, 10, 0, 0), CDateTime(2024, 5, 8, 11, 0, 0), "Backwards");
    ASSERT_TRUE(planner.AddAppointment(back));
    // Added with a proper interval and then turned round through the pointer, so that layout and
    // painting meet a finish 30 minutes before the start.
    back->SetInterval(CDateTime(2024, 5, 8, 11, 0, 0), CDateTime(2024, 5, 8, 10, 30, 0));
    planner.AdjustLayout();
    planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages(20);
    SUCCEED();
}

TEST_F(TransferTest, FaultsNarrowDayViewMapsPointsWithoutDividingByZero)
{
    // The day view is made to show three days, so its width is shared by three columns.
    planner.GetView(0)->SetDateInterval(CDateTime(2024, 5, 8), CDateTime(2024, 5, 10, 23, 59, 59));
    // The width leaves a single pixel beside the time bar and the scroll bar. Shared among three
    // days this is 1 / 3 = 0 in whole numbers, the column width that must not be divided by.
    planner.SetWindowPos(NULL, 0, 0, DayView()->GetTimeBarRect().Width() + ::GetSystemMetrics(SM_CXHSCROLL) + 1, 300,
                         SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages(20);
    // The first pixel right of the time bar still has to belong to the first of the three days.
    CDateTime d = planner.GetCurrentView()->GetDateFromPoint(CPoint(DayView()->GetTimeBarRect().right, 100));
    EXPECT_EQ(RAZPDayOf(d), CDateTime(2024, 5, 8));
    planner.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    planner.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    SUCCEED();
}

// A control that never had a window already has its views, but no rectangles to find a point in.
// The answer is then a default date and not an access to an empty layout.
TEST_F(TransferTest, FaultsDateFromPointBeforeTheFirstLayout)
{
    CRAZPPlannerManagerCtrl ctrl;
    CRAZPPlannerView* pMonth = ctrl.GetView(3);
    EXPECT_EQ(pMonth->GetDateFromPoint(CPoint(10, 10)), CDateTime());
    EXPECT_EQ(ctrl.GetView(0)->GetDateFromPoint(CPoint(10, 10)), CDateTime());
}

// Follows one pending operation from its begin to its end. At most one can be pending; its code is
// kept until the end, which hands it back to the parent.
TEST_F(TransferTest, OneChangeOperationAtATimeAndItsEndIsPosted)
{
    using C = CRAZPPlannerManagerCtrl;
    EXPECT_FALSE(planner.SendChangeOperation(C::RAZP_PLANNER_CHANGE_OPERATION_NONE));  // nothing pending
    EXPECT_TRUE(host.log.empty());
    ASSERT_TRUE(planner.SendChangeOperation(C::RAZP_PLANNER_CHANGE_OPERATION_DRAG));
    ASSERT_EQ(host.Names(), std::vector<std::string>({"BEGIN_CHANGE"}));
    EXPECT_EQ(host.log[0].wParam, (WPARAM)C::RAZP_PLANNER_CHANGE_OPERATION_DRAG);
    // A second begin, of the same or another code, is refused and the drag stays pending.
    for (int nOperation : {C::RAZP_PLANNER_CHANGE_OPERATION_DRAG, C::RAZP_PLANNER_CHANGE_OPERATION_DROP,
                           C::RAZP_PLANNER_CHANGE_OPERATION_CUT})
    {
        EXPECT_FALSE(planner.SendChangeOperation(nOperation)) << nOperation;
        EXPECT_EQ(planner.GetPendingChangeOperation(), C::RAZP_PLANNER_CHANGE_OPERATION_DRAG);
    }
    // Cut has to begin an operation of its own, and fails for as long as the drag is pending.
    EXPECT_FALSE(planner.Cut());
    EXPECT_EQ(host.Count("BEGIN_CHANGE"), 1);
    // The end is posted: the parent sees it only once the messages are pumped.
    EXPECT_FALSE(planner.SendChangeOperation(C::RAZP_PLANNER_CHANGE_OPERATION_NONE, TRUE));
    // The pending code is cleared at once, before the parent has seen the end. The call above
    // returns FALSE although it ended the drag, so its result is no sign of failure.
    EXPECT_EQ(planner.GetPendingChangeOperation(), C::RAZP_PLANNER_CHANGE_OPERATION_NONE);
    EXPECT_EQ(host.Count("END_CHANGE"), 0);
    PumpMessages(20);
    ASSERT_EQ(host.Count("END_CHANGE"), 1);
    EXPECT_EQ(host.log.back().wParam, (WPARAM)C::RAZP_PLANNER_CHANGE_OPERATION_DRAG);
    EXPECT_EQ(host.log.back().lParam, (LPARAM)TRUE);
    // A nonzero answer to the begin cancels it.
    host.replies["BEGIN_CHANGE"] = 1;
    EXPECT_FALSE(planner.SendChangeOperation(C::RAZP_PLANNER_CHANGE_OPERATION_PASTE));
    EXPECT_EQ(planner.GetPendingChangeOperation(), C::RAZP_PLANNER_CHANGE_OPERATION_NONE);
}

// With notification off, adding, updating and removing work without a message. Cut and Paste fail,
// as they depend on a begin the parent would have to see, while Copy changes nothing and works.
TEST_F(TransferTest, WithoutParentNotificationChangesAreSilentAndNoTransferBegins)
{
    planner.SetNotifyParent(FALSE);
    CRAZPAppointment* a = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Silent");
    a->SetInterval(CDateTime(2024, 5, 8, 11, 0, 0), CDateTime(2024, 5, 8, 12, 0, 0));
    // The interval is changed on the object first, and the update is told the old start, 9:00,
    // under which the storage had it.
    EXPECT_TRUE(planner.UpdateAppointment(a, CDateTime(2024, 5, 8, 9, 0, 0)));
    ASSERT_EQ(planner.GetQueriedAppointments().GetSize(), 1);
    planner.SelectAppointment(planner.GetQueriedAppointments()[0], TRUE);
    EXPECT_TRUE(planner.Copy());
    EXPECT_FALSE(planner.Cut());
    EXPECT_FALSE(planner.Paste());
    EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 1);
    planner.RemoveSelectedAppointments();
    EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 0);
    Add(CDateTime(2024, 5, 9, 9, 0, 0), CDateTime(2024, 5, 9, 10, 0, 0), "Gone");
    EXPECT_TRUE(planner.RemoveAllAppointments());
    // Pumps first, so that a message posted instead of sent would show up in the log as well.
    PumpMessages(20);
    // The text after << is evaluated only if the check fails, that is when the log has an entry,
    // so front() is not called on an empty log.
    EXPECT_TRUE(host.log.empty()) << host.log.front().name;
}

// Emptying an empty storage counts as success but gives the parent nothing to hear about: the
// count goes 0, 1 and stays at 1.
TEST_F(TransferTest, RemovingAllFromAnEmptyStorageSendsNothing)
{
    EXPECT_TRUE(planner.RemoveAllAppointments());
    EXPECT_EQ(host.Count("REMOVE_ALL"), 0);
    Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "One");
    EXPECT_TRUE(planner.RemoveAllAppointments());
    EXPECT_EQ(host.Count("REMOVE_ALL"), 1);
    EXPECT_TRUE(planner.RemoveAllAppointments());
    EXPECT_EQ(host.Count("REMOVE_ALL"), 1);
}

// An appointment that may not be copied writes nothing: Copy and Cut fail,
// the cut appointment stays, and no transfer data lands on the clipboard.
class LockedAppointment : public CRAZPAppointment
{
public:
    BOOL CanCopy() const override { return FALSE; }
};

TEST_F(TransferTest, FaultsCutOfAnAppointmentThatMayNotBeCopiedKeepsIt)
{
    CRAZPAppointment* pLocked = new LockedAppointment;
    pLocked->SetInterval(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0));
    pLocked->SetDescription("Locked");
    ASSERT_TRUE(planner.AddAppointment(pLocked));
    ASSERT_EQ(planner.GetQueriedAppointments().GetSize(), 1);
    planner.SelectAppointment(planner.GetQueriedAppointments()[0], TRUE);
    EXPECT_FALSE(planner.Copy());
    EXPECT_FALSE(::IsClipboardFormatAvailable(CRAZPPlannerManagerCtrl::GetClipboardFormat()));
    // Cut removes after a successful copy and not before. Otherwise an appointment that refuses to
    // be copied would be gone from both the planner and the clipboard.
    EXPECT_FALSE(planner.Cut());
    ASSERT_EQ(planner.GetQueriedAppointments().GetSize(), 1);
    EXPECT_STREQ(planner.GetQueriedAppointments()[0]->GetDescription(), "Locked");
    EXPECT_EQ(host.Count("REMOVE"), 0);
    EXPECT_FALSE(planner.IsPasteEnabled());
}

// A storage that refuses to be emptied keeps everything: the control shows it
// again and keeps no selected occurrence copy of the query it dropped.
class RefusingStorage : public CRAZPAppointmentStorage
{
    DECLARE_DYNCREATE(RefusingStorage)
public:
    // Reports failure and removes nothing, so the control has to restore what it had dropped from
    // its own lists.
    BOOL RemoveAll() override { return FALSE; }
};
IMPLEMENT_DYNCREATE(RefusingStorage, CRAZPAppointmentStorage)

TEST_F(TransferTest, FaultsStorageRefusingToBeEmptiedKeepsItsAppointmentsShown)
{
    planner.CreateStorage(RUNTIME_CLASS(RefusingStorage));
    AddSeries(7);
    Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Plain");
    const INT_PTR nQueried = planner.GetQueriedAppointments().GetSize();
    // One occurrence of the series on the day shown and the plain appointment.
    ASSERT_EQ(nQueried, 2);
    ASSERT_EQ(Occurrences().size(), 1u);
    planner.SelectAppointment(Occurrences()[0], TRUE);
    host.log.clear();
    EXPECT_FALSE(planner.RemoveAllAppointments());
    // The parent hears of the removal only when it took place.
    EXPECT_EQ(host.Count("REMOVE_ALL"), 0);
    ASSERT_EQ(planner.GetQueriedAppointments().GetSize(), nQueried);
    EXPECT_EQ(Occurrences().size(), 1u);
    // A selected pointer that is not in the query would be an occurrence copy already deleted. An
    // empty selection passes too.
    const auto& selected = planner.GetSelectedAppointments();
    for (POSITION pos = selected.GetHeadPosition(); pos != NULL;)
    {
        CRAZPAppointment* pApp = selected.GetNext(pos);
        BOOL bQueried = FALSE;
        for (INT_PTR i = 0; i < planner.GetQueriedAppointments().GetSize(); i++)
            bQueried |= planner.GetQueriedAppointments()[i] == pApp;
        EXPECT_TRUE(bQueried);
    }
    planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Switching the view type queries again: a selected appointment of the storage
// stays selected, a selected occurrence copy does not come back, not even
// when a new copy takes the place in memory of the old one.
TEST_F(TransferTest, FaultsSelectedOccurrenceDoesNotSurviveATypeChange)
{
    AddSeries(7);
    CRAZPAppointment* pPlain = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Plain");
    // Neighbouring types differ, so each step is a real switch, and the last goes back to a view
    // that was shown before.
    for (int nType : {1, 0, 2, 3, 0})
    {
        SCOPED_TRACE(nType);
        ASSERT_FALSE(Occurrences().empty());
        planner.SelectAppointment(pPlain, TRUE, FALSE);
        planner.SelectAppointment(Occurrences()[0], TRUE, FALSE);
        ASSERT_TRUE(planner.SetType(nType, FALSE));
        EXPECT_EQ(planner.GetSelectedAppointmentsCount(), 1);
        EXPECT_TRUE(planner.GetSelectedAppointments().Find(pPlain) != NULL);
        // Checked on the new copies themselves, since one of them may lie at the address of the
        // deleted copy and be mistaken for it by a selection that compares pointers.
        for (CRAZPAppointment* pOcc : Occurrences())
            EXPECT_FALSE(pOcc->IsSelected());
    }
}

// A storage made anew takes the old one's place: the control keeps nothing of
// what the old one held, neither in its query nor in its selection, and paints.
TEST_F(TransferTest, FaultsNewStorageLeavesNoAppointmentOfTheOldOneShown)
{
    CRAZPAppointment* pApp = Add(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Old");
    AddSeries(7);
    planner.SelectAppointment(pApp, TRUE);
    planner.SelectAppointment(Occurrences()[0], TRUE);
    ASSERT_EQ(planner.GetQueriedAppointments().GetSize(), 2);
    // Replacing the storage deletes the old appointments, so pApp and the occurrence dangle from
    // here on. Query and selection must both be empty before the repaint below.
    planner.CreateStorage(NULL);
    EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 0);
    EXPECT_EQ(planner.GetSelectedAppointmentsCount(), 0);
    planner.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    Add(CDateTime(2024, 5, 8, 11, 0, 0), CDateTime(2024, 5, 8, 12, 0, 0), "New");
    EXPECT_EQ(planner.GetQueriedAppointments().GetSize(), 1);
}

// Removing three selected appointments while the parent answers the first
// question its own way: every one still there is asked about and removed
// unless refused, and none is left selected, listed or not.
TEST_F(TransferTest, FaultsRemovalOfTheSelectionGoesOnPastWhatTheParentRemovedAndLeavesNothingSelected)
{
    struct Case
    {
        const char* name;
        const char* target;  // what the parent removes itself when asked about A ("" none)
        bool bRefuse;        // the parent refuses A
        // REMOVE messages expected, nested ones included. Refusing A: A, B, C = 3. The parent
        // removing A itself: A, A again from the nested call, B, C = 4. The parent removing B: A,
        // B from the nested call, C = 3.
        int nAsked;
        // Descriptions of the appointments still listed afterwards, strung together.
        const char* remaining;
    };
    const Case cases[] = {
        {"the parent refuses the first", "", true, 3, "A"},
        {"the parent removes the first itself", "A", false, 4, ""},
        {"the parent removes a later one itself", "B", false, 3, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The first case leaves A behind, so each case starts by emptying the storage.
        planner.RemoveAllAppointments();
        std::map<std::string, CRAZPAppointment*> apps;
        for (const char* name : {"A", "B", "C"})
        {
            // Two hours apart to keep them from overlapping: A at 9:00, B at 11:00, C at 13:00,
            // each an hour long.
            const int nHour = 9 + 2 * (name[0] - 'A');
            apps[name] = Add(CDateTime(2024, 5, 8, nHour, 0, 0), CDateTime(2024, 5, 8, nHour + 1, 0, 0), name);
        }
        for (const char* name : {"A", "B", "C"})
            planner.SelectAppointment(apps[name], TRUE, FALSE);
        CRAZPAppointment* pA = apps["A"];
        CRAZPAppointment* pTarget = c.target[0] != 0 ? apps[c.target] : nullptr;
        bool bAnswering = false;
        host.onMessage = [&](const std::string& name, WPARAM, LPARAM lParam) -> LRESULT {
            // Answers the first question about A alone. Without bAnswering the nested removal of A
            // would send REMOVE for A again and the handler would call itself without end. pA is
            // merely compared here, as the object may already be deleted.
            if (name != "REMOVE" || (CRAZPAppointment*)lParam != pA || bAnswering)
                return 0;
            if (c.bRefuse)
                return -1;
            if (pTarget != nullptr)
            {
                bAnswering = true;
                planner.SelectAppointment(pTarget, TRUE, FALSE);
                // A removal inside a removal: the outer call is still going through its
                // appointments and must notice that this one has gone.
                planner.RemoveSelectedAppointments(FALSE, FALSE);
                bAnswering = false;
            }
            return 0;
        };
        host.log.clear();
        planner.RemoveSelectedAppointments();
        host.onMessage = nullptr;
        EXPECT_EQ(host.Count("REMOVE"), c.nAsked);
        EXPECT_EQ(planner.GetSelectedAppointmentsCount(), 0);
        std::string remaining;
        for (INT_PTR i = 0; i < planner.GetQueriedAppointments().GetSize(); i++)
        {
            const CRAZPAppointment* pApp = planner.GetQueriedAppointments()[i];
            // Unlike the nested call, the outer one must leave no null entries in the list.
            ASSERT_NE(pApp, nullptr);
            remaining += (const char*)pApp->GetDescription();
            EXPECT_FALSE(pApp->IsSelected()) << (const char*)pApp->GetDescription();
        }
        EXPECT_EQ(remaining, c.remaining);
    }
}

// A program call that ends an open in-place edit, whose changed text the
// parent answers by destroying the control: the call stops there and says
// so (the control faults when touched after its deletion).
TEST(ProgramCallWithAnOpenEditTest, FaultsACallWhoseEndedEditHadTheControlDestroyedStopsAndSaysSo)
{
    struct Case
    {
        const char* name;
        // Takes the control as a plain pointer, since the call itself may end with the control
        // deleted.
        std::function<BOOL(CRAZPPlannerManagerCtrl*)> call;
    };
    const Case cases[] = {
        {"SetType", [](CRAZPPlannerManagerCtrl* p) { return p->SetType(CRAZPPlannerManagerCtrl::RAZP_PLANNER_TYPE_MONTH); }},
        {"SetDate", [](CRAZPPlannerManagerCtrl* p) { return p->SetDate(CDateTime(2024, 5, 20)); }},
        {"the view's QueryAppointments", [](CRAZPPlannerManagerCtrl* p) { return p->GetCurrentView()->QueryAppointments(); }},
    };
    CRAZPPlannerManagerCtrl::SetFirstDayOfWeek(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlannerHost host;
        ASSERT_TRUE(host.CreateHost(20, 20, 640, 480));
        // Created on the heap, unlike the fixture's planner, so that the parent's handler can
        // delete it in the middle of a call.
        CRAZPPlannerManagerCtrl* pPlanner = new orvisk_test::GuardedOnDelete<CRAZPPlannerManagerCtrl>;
        ASSERT_TRUE(pPlanner->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 480), &host, 100));
        pPlanner->SetDate(CDateTime(2024, 5, 8));
        CRAZPAppointment* pApp = MakeApp(CDateTime(2024, 5, 8, 9, 0, 0), CDateTime(2024, 5, 8, 10, 0, 0), "Old");
        ASSERT_TRUE(pPlanner->AddAppointment(pApp));
        pPlanner->SelectAppointment(pApp, TRUE);
        pApp->SetEditRect(CRect(100, 100, 300, 120));
        ASSERT_TRUE(pApp->StartEdit(pPlanner));
        ::SetWindowTextA(::GetDlgItem(pPlanner->GetSafeHwnd(), RAZP_PLANNER_EDIT_ID), "New");
        host.onMessage = [&](const std::string& name, WPARAM, LPARAM) -> LRESULT {
            // The pointer is cleared before the destruction starts, so a further BEFORE_UPDATE
            // sent meanwhile does not delete the control twice.
            if (name == "BEFORE_UPDATE" && pPlanner != nullptr)
            {
                CRAZPPlannerManagerCtrl* pGone = pPlanner;
                pPlanner = nullptr;
                pGone->DestroyWindow();
                delete pGone;
            }
            return 0;
        };
        // The handler changes pPlanner through its reference, so the call goes through a copy.
        // Once it has returned, the copy dangles and must not be used.
        CRAZPPlannerManagerCtrl* pCalled = pPlanner;
        EXPECT_FALSE(c.call(pCalled));
        // Proves that the handler ran and the control is really gone, so the FALSE above is not
        // the result of some other failure.
        EXPECT_EQ(pPlanner, nullptr);
        EXPECT_EQ(host.Count("BEFORE_UPDATE"), 1);
        host.onMessage = nullptr;
        // Reached with a live control only if the parent was never asked; it then has to be
        // cleaned up before the host goes.
        if (pPlanner != nullptr)
        {
            pPlanner->DestroyWindow();
            delete pPlanner;
        }
        host.DestroyWindow();
        PumpMessages(20);
    }
}

}  // namespace
