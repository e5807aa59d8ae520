// CRAZPAppointmentStorage: filing by day, recurring masters, range queries.
#include "RAZPAppointmentStorage.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include "RAZPRecurrence.h"

// Files appointments by year and day of year, keeps recurring masters by id, and answers range
// queries in the planner order. Adding, updating and removing first split on whether the object is
// recurring: ordinary ones go to a day list, masters to the id map, and an occurrence becomes an
// exception of its master, or goes to a day list when that master is not held. The set of filed
// objects and the multi-day array must change in step with the lists and maps. A range query
// gathers occurrences, day lists and earlier multi-day appointments, then sorts them; the
// occurrences it returns belong to the caller.
IMPLEMENT_DYNAMIC(CRAZPAppointmentBaseStorage, CObject)
IMPLEMENT_DYNCREATE(CRAZPAppointmentStorage, CRAZPAppointmentBaseStorage)

namespace
{
// Minutes since midnight, so 09:30 gives 570. Seconds are dropped: two times within one minute
// count as equal when a day list is ordered.
int HourMinute(const CDateTime& date) { return date.GetHour() * 60 + date.GetMinute(); }
}  // namespace

// The 10 given to the maps is MFC's allocation block, the nodes obtained at a time, not a limit.
// The id counter starts at 0, so the first id handed out is 1 and 0 can mean "no id yet".
CRAZPAppointmentStorage::CRAZPAppointmentStorage()
    : m_bAutoDelete(TRUE), m_mapYears(10), m_dwLastRecurrenceID(0), m_mapRecurrences(10)
{
}

CRAZPAppointmentStorage::~CRAZPAppointmentStorage()
{
    // In a destructor this virtual call reaches this class's RemoveAll, not an override in a
    // derived class. With m_bAutoDelete off the appointments survive and are the caller's to free.
    RemoveAll();
}

// Returns the live list, which RemoveFromDay deletes with its last entry, so the pointer must not
// be kept across a removal.
const CRAZPAppointmentStorage::XDayList* CRAZPAppointmentStorage::GetDayList(const CDateTime& date) const
{
    XDayMap* pDays = NULL;
    XDayList* pList = NULL;
    if (!m_mapYears.Lookup(date.GetYear(), pDays) || !pDays->Lookup(date.GetDayOfYear(), pList))
        return NULL;
    return pList;
}

CRAZPAppointment* CRAZPAppointmentStorage::GetRecurrence(DWORD dwID) const
{
    CRAZPAppointment* pApp = NULL;
    return m_mapRecurrences.Lookup(dwID, pApp) ? pApp : NULL;
}

BOOL CRAZPAppointmentStorage::IsFiled(const CRAZPAppointment* pApp) const
{
    // Compares addresses only, so the answer holds even when the object's dates or id have changed
    // since it was filed.
    return m_setFiled.count(pApp) != 0;
}

// TRUE can mean that the object no longer exists: an occurrence whose master is held is stored as
// an exception and deleted in AddRecurrence, so the caller must not touch it afterwards.
BOOL CRAZPAppointmentStorage::Add(CRAZPAppointment* pApp)
{
    if (pApp == NULL || IsFiled(pApp))
        return FALSE;  // an object is filed once
    // An occurrence without a held master makes AddRecurrence fail and is filed below by its start
    // day.
    if (pApp->IsRecurrence() && AddRecurrence(pApp))
        return TRUE;

    const CDateTime& dtStart = pApp->GetStart();
    int nYear = dtStart.GetYear(), nDay = dtStart.GetDayOfYear();
    // operator[] creates a NULL entry for a missing key, and the reference is that slot, so
    // assigning through it stores the new map or list.
    XDayMap*& pDays = m_mapYears[nYear];
    if (pDays == NULL)
        pDays = new XDayMap(10);
    XDayList*& pList = (*pDays)[nDay];
    if (pList == NULL)
        pList = new XDayList(10);

    // An entry goes after the last one with the same start and finish minute, else before the
    // first that starts later, else at the end. With 09:00-10:00 and 09:00-11:00 listed, another
    // 09:00-10:00 lands between them, while 09:00-09:30 goes after both.
    int nStart = HourMinute(dtStart), nFinish = HourMinute(pApp->GetFinish());
    POSITION posAfter = NULL;
    for (POSITION pos = pList->GetTailPosition(); pos != NULL;)
    {
        POSITION posCur = pos;
        CRAZPAppointment* p = pList->GetPrev(pos);
        if (HourMinute(p->GetStart()) == nStart && HourMinute(p->GetFinish()) == nFinish)
        {
            posAfter = posCur;
            break;
        }
    }
    if (posAfter != NULL)
    {
        pList->InsertAfter(posAfter, pApp);
    }
    else
    {
        POSITION posBefore = NULL;
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        {
            POSITION posCur = pos;
            if (HourMinute(pList->GetNext(pos)->GetStart()) > nStart)
            {
                posBefore = posCur;
                break;
            }
        }
        if (posBefore != NULL)
            pList->InsertBefore(posBefore, pApp);
        else
            pList->AddTail(pApp);
    }

    if (!IsSameDay(dtStart, pApp->GetFinish()))
    {
        // Inserted after its equals: the array stays in the planner order
        // without sorting it all again.
        INT_PTR lo = 0, hi = m_arMultiDay.GetSize();
        // Finds the first entry that sorts after pApp, since a tie moves lo past mid. For A, B, B
        // and a new B, mid is 1, then 2, and lo ends at 3.
        while (lo < hi)
        {
            INT_PTR mid = (lo + hi) / 2;
            if (CRAZPAppointment::CompareAppointments(pApp, m_arMultiDay[mid]) < 0)
                hi = mid;
            else
                lo = mid + 1;
        }
        m_arMultiDay.InsertAt(lo, pApp);
    }
    m_setFiled.insert(pApp);
    return TRUE;
}

// The exception is keyed by the occurrence's recurrence date, not its start, which may have been
// moved. FALSE means nothing was recorded, and callers use it to fall back to the day lists. The
// object itself is left alive.
BOOL CRAZPAppointmentStorage::RecordOccurrence(CRAZPAppointment* pApp, BOOL bDeleted)
{
    CRAZPAppointment* pMaster = GetRecurrence(pApp->GetRecurrenceID());
    if (pMaster == NULL || pMaster->GetRecurrence() == NULL)
        return FALSE;
    CRAZPAppointmentPropertyList props;
    pApp->GetProperties(props);
    pMaster->GetRecurrence()->SetException(pApp->GetRecurrenceDate().GetAsOleDateTime(), props, bDeleted);
    return TRUE;
}

BOOL CRAZPAppointmentStorage::AddRecurrence(CRAZPAppointment* pApp)
{
    if (pApp == NULL)
        return FALSE;
    if (pApp->IsRecurrenceClone())
    {
        if (!RecordOccurrence(pApp, FALSE))
            return FALSE;
        // The master now holds the values, so the occurrence is freed whatever m_bAutoDelete says.
        delete pApp;
        return TRUE;
    }
    DWORD dwID = pApp->GetRecurrenceID();
    CRAZPAppointment* pStored = dwID != 0 ? GetRecurrence(dwID) : NULL;
    if (dwID == 0 || (pStored != NULL && pStored != pApp))
    {
        // A new master, or one whose id another stored master holds: a fresh id.
        dwID = ++m_dwLastRecurrenceID;
        pApp->SetRecurrenceID(dwID);
    }
    else if (dwID > m_dwLastRecurrenceID)
    {
        // Keeps the counter at the highest id seen: if it stands at 4 and a master arrives with id
        // 7, the next new master gets 8 and cannot clash.
        m_dwLastRecurrenceID = dwID;
    }
    m_mapRecurrences[dwID] = pApp;
    m_setFiled.insert(pApp);
    return TRUE;
}

// Moves an appointment by removing it from its old day and adding it to its new one. dtFiledStart
// is the start it was filed under; a default CDateTime makes the search use the current start.
BOOL CRAZPAppointmentStorage::Update(CRAZPAppointment* pApp, const CDateTime& dtFiledStart, BOOL bAddIfMissing)
{
    if (pApp == NULL)
        return FALSE;
    if (pApp->IsRecurrence())
        return UpdateRecurrence(pApp, dtFiledStart);

    // Remove would otherwise delete the object that is about to be added again.
    BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    CDateTime dtStart = pApp->GetStart(), dtFinish = pApp->GetFinish();
    // Remove finds the day list from the object's own start. For an appointment moved from 3 May
    // to 5 May, the 3 May start is put back for the lookup, then the real interval is restored
    // before Add files by it.
    if (dtFiledStart != CDateTime())
        pApp->SetInterval(dtFiledStart, dtFiledStart);
    BOOL bRemoved = Remove(pApp);
    pApp->SetInterval(dtStart, dtFinish);
    BOOL bResult = bRemoved;
    // With bAddIfMissing an object that was not filed is added; one still filed under some other
    // day is refused by Add.
    if (bRemoved || bAddIfMissing)
        bResult = Add(pApp);
    m_bAutoDelete = bAutoDelete;
    return bResult;
}

BOOL CRAZPAppointmentStorage::UpdateRecurrence(CRAZPAppointment* pApp, const CDateTime&)
{
    if (pApp == NULL)
        return FALSE;
    // A master is keyed by id and not by date, so a change of its dates needs no refiling.
    if (!pApp->IsRecurrenceClone())
        return TRUE;
    // Unlike in AddRecurrence, a recorded occurrence is not deleted here and stays with the
    // caller.
    if (!RecordOccurrence(pApp, FALSE) && IsFiled(pApp))
    {
        // An occurrence filed without its master is filed again like an ordinary appointment.
        Unfile(pApp);
        Add(pApp);
    }
    return TRUE;
}

// Each emptied container leaves its parent map as it is deleted, so no map keeps a dead pointer.
// IsEmpty looks only at m_mapYears, so an empty day map left behind would make an empty storage
// look filled.
void CRAZPAppointmentStorage::RemoveFromDay(int nYear, XDayMap* pDays, int nDay, XDayList* pList, POSITION pos)
{
    pList->RemoveAt(pos);
    if (!pList->IsEmpty())
        return;
    delete pList;
    pDays->RemoveKey(nDay);
    if (!pDays->IsEmpty())
        return;
    delete pDays;
    m_mapYears.RemoveKey(nYear);
}

void CRAZPAppointmentStorage::Forget(CRAZPAppointment* pApp)
{
    // Searched by address rather than by order, because Update may have given the object a
    // temporary interval that no longer matches its place in the array.
    for (INT_PTR i = 0; i < m_arMultiDay.GetSize(); i++)
    {
        if (m_arMultiDay[i] == pApp)
        {
            m_arMultiDay.RemoveAt(i);
            break;
        }
    }
    m_setFiled.erase(pApp);
}

// Searches every day list: the start may have changed since the object was filed.
BOOL CRAZPAppointmentStorage::Unfile(CRAZPAppointment* pApp)
{
    BOOL bFound = FALSE;
    ForEachDayList([&](int nYear, XDayMap* pDays, int nDay, XDayList* pList) {
        POSITION pos = pList->Find(pApp);
        if (pos == NULL)
            return FALSE;
        RemoveFromDay(nYear, pDays, nDay, pList, pos);  // the walk stops here, before the maps change under it
        bFound = TRUE;
        return TRUE;
    });
    Forget(pApp);
    return bFound;
}

// Looks only under the current start day: an object whose start changed since filing is not found
// and gives FALSE. After TRUE with m_bAutoDelete on, the pointer is dead.
BOOL CRAZPAppointmentStorage::Remove(CRAZPAppointment* pApp)
{
    if (pApp == NULL)
        return FALSE;
    if (pApp->IsRecurrence())
        return RemoveRecurrence(pApp);

    const CDateTime& dtStart = pApp->GetStart();
    int nYear = dtStart.GetYear(), nDay = dtStart.GetDayOfYear();
    XDayMap* pDays = NULL;
    XDayList* pList = NULL;
    if (!m_mapYears.Lookup(nYear, pDays) || !pDays->Lookup(nDay, pList))
        return FALSE;
    POSITION pos = pList->Find(pApp);
    if (pos == NULL)
        return FALSE;
    RemoveFromDay(nYear, pDays, nDay, pList, pos);
    Forget(pApp);
    if (m_bAutoDelete)
        delete pApp;
    return TRUE;
}

BOOL CRAZPAppointmentStorage::RemoveRecurrence(CRAZPAppointment* pApp)
{
    if (pApp == NULL)
        return FALSE;
    if (pApp->IsRecurrenceClone())
    {
        // An occurrence filed without its master leaves its lists before it goes.
        if (IsFiled(pApp))
            Unfile(pApp);
        // Must come before the delete, as the properties are read from the object. The result is
        // ignored: without a held master nothing is recorded, yet the occurrence is still freed.
        RecordOccurrence(pApp, TRUE);
        delete pApp;
        return TRUE;
    }
    DWORD dwID = pApp->GetRecurrenceID();
    CRAZPAppointment* pStored = GetRecurrence(dwID);
    // An id that is not held changes nothing, and the answer is still TRUE.
    if (pStored != NULL)
    {
        m_mapRecurrences.RemoveKey(dwID);
        m_setFiled.erase(pStored);
        if (m_bAutoDelete)
            delete pStored;
    }
    return TRUE;
}

// The map is emptied only after the walk, so the position stays valid while masters are deleted.
// m_dwLastRecurrenceID is not reset, so ids of removed masters are not handed out again.
BOOL CRAZPAppointmentStorage::RemoveAllRecurrences()
{
    for (POSITION pos = m_mapRecurrences.GetStartPosition(); pos != NULL;)
    {
        DWORD dwID;
        CRAZPAppointment* pApp;
        m_mapRecurrences.GetNextAssoc(pos, dwID, pApp);
        m_setFiled.erase(pApp);
        if (m_bAutoDelete)
            delete pApp;
    }
    m_mapRecurrences.RemoveAll();
    return TRUE;
}

BOOL CRAZPAppointmentStorage::RemoveAll()
{
    RemoveAllRecurrences();
    // The walk frees the lists but leaves the maps unchanged, because it is still iterating over
    // them; the day maps go in the loop below.
    ForEachDayList([this](int, XDayMap*, int, XDayList* pList) {
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        {
            CRAZPAppointment* pApp = pList->GetNext(pos);
            m_setFiled.erase(pApp);
            if (m_bAutoDelete)
                delete pApp;
        }
        delete pList;
        return FALSE;
    });
    for (POSITION posYear = m_mapYears.GetStartPosition(); posYear != NULL;)
    {
        int nYear;
        XDayMap* pDays;
        m_mapYears.GetNextAssoc(posYear, nYear, pDays);
        delete pDays;
    }
    m_mapYears.RemoveAll();
    m_arMultiDay.RemoveAll();
    return TRUE;
}

namespace
{
// 86,400 seconds of 10,000,000 ticks each, so a tick is 100 ns. A day number times this is that
// day's midnight.
const LONGLONG kTicksPerDay = 864000000000LL;
}  // namespace

// Overwrites arResult with a mix of filed objects, still held by the storage, and new occurrences
// for the caller to free. The working lists and the sorter are members reused by each call, so one
// query must finish before another starts on the same storage.
void CRAZPAppointmentStorage::Query(XRAZPAppointmentArray& arResult, const CDateTime& dtFrom, const CDateTime& dtTo)
{
    // What is found is gathered in a kept list and sorted into the result,
    // whose own buffer is kept when it is large enough.
    std::vector<CRAZPAppointment*>& found = m_vecFound;
    found.clear();
    m_vecPendingSeries.clear();
    m_vecPendingValues.clear();
    // Each key is taken as its appointment is found, while that is fresh in the cache.
    m_sorter.Begin();
    auto add = [this, &found](CRAZPAppointment* pApp) {
        found.push_back(pApp);
        m_sorter.Add(pApp);
    };
    // A series' occurrences of its own values are a run of days, made once
    // sorted: made in the order returned, the caller walks and frees them
    // in memory order.
    struct XDeferred : CRAZPRecurrence::XDeferredOccurrences
    {
        CRAZPAppointmentStorage& storage;
        explicit XDeferred(CRAZPAppointmentStorage& s) : storage(s) {}
        BOOL BeginSeries(const CRAZPAppointment* pMaster, const CRAZPAppointment* pValues, LONGLONG nStart,
                         ULONGLONG nLength) override
        {
            std::vector<XPendingSeries>& series = storage.m_vecPendingSeries;
            // With room made first, push_back cannot throw once BeginRun has opened the run. Run
            // number and series index therefore stay equal, which Defer and make rely on.
            series.reserve(series.size() + 1);  // room first
            // Its interval on day 0: its key on every day but for the day.
            if (storage.m_sorter.BeginRun(pValues, CDateTime::FromTicks(nStart),
                                          CDateTime::FromTicks((LONGLONG)((ULONGLONG)nStart + nLength))) < 0)
                return FALSE;
            series.push_back({pMaster, pValues, nStart, nLength, 0});
            return TRUE;
        }
        BOOL Defer(LONGLONG nDate) override
        {
            // The run is the series begun last, hence size minus 1. The division turns a date in
            // ticks into a day number: 4,320,000,000,000 becomes 5.
            return storage.m_sorter.AddRunDay((INT_PTR)storage.m_vecPendingSeries.size() - 1, nDate / kTicksPerDay);
        }
        void KeepValues(std::unique_ptr<CRAZPAppointment> pValues) override
        {
            // Held until the query ends, because the raw pValues pointers must outlive the last
            // occurrence made from them.
            storage.m_vecPendingValues.push_back(std::move(pValues));
        }
    } deferred(*this);
    // An occurrence of a run: its date, and its interval from the series' offsets.
    std::unique_ptr<CRAZPAppointment::XOccurrenceMaker> pMaker;
    auto make = [this, &pMaker](INT_PTR nRun, LONGLONG nDay) {
        XPendingSeries& series = m_vecPendingSeries[(size_t)nRun];
        // For a series starting at 09:00, nStart is 324,000,000,000 ticks, so on day 5 the
        // occurrence starts at 4,320,000,000,000 + 324,000,000,000 = 4,644,000,000,000. The length
        // is added unsigned, where overflow is defined.
        const LONGLONG nDate = nDay * kTicksPerDay, nStart = nDate + series.nStart;
        return pMaker->Make(series.pMaster, series.pValues, CDateTime::FromTicks(nDate), CDateTime::FromTicks(nStart),
                            CDateTime::FromTicks((LONGLONG)((ULONGLONG)nStart + series.nLength)), series.nTexts);
    };
    // Stays at SIZE_MAX until all masters are queried, so a throw before then treats everything
    // found as occurrences to delete. With 3 occurrences and 5 filed ones it becomes 3, and the
    // filed ones are spared.
    size_t nMadeFound = SIZE_MAX;         // the first ones found are the recurrences' occurrences
    std::vector<CRAZPAppointment*> madeEarly;  // made before the sort
    INT_PTR nWritten = 0;                 // of the result
    try
    {
        COleDateTime dtOleFrom = dtFrom.GetAsOleDateTime(), dtOleTo = dtTo.GetAsOleDateTime();
        XRAZPAppointmentArray arOccurrences;
        arOccurrences.SetSize(0, 64);
        for (POSITION pos = m_mapRecurrences.GetStartPosition(); pos != NULL;)
        {
            DWORD dwID;
            CRAZPAppointment* pMaster;
            m_mapRecurrences.GetNextAssoc(pos, dwID, pMaster);
            CRAZPRecurrence* pRecurrence = pMaster->GetRecurrence();
            if (pRecurrence == NULL)
                continue;
            // A class derived from it, with or without a class record of its
            // own, may override Query and CreateOccurrence: only the class
            // itself is queried directly.
            if (typeid(*pRecurrence) == typeid(CRAZPRecurrence) && pRecurrence->GetPattern() != NULL)
            {
                // Its own query, but with the plain occurrences left to make.
                const size_t nFirst = found.size();
                // Finished occurrences are appended to found and the plain ones go to deferred, so
                // only entries from nFirst on still need a key.
                pRecurrence->QueryInto(found, dtOleFrom, dtOleTo, &deferred);
                for (size_t i = nFirst; i < found.size(); i++)
                    m_sorter.Add(found[i]);
                continue;
            }
            pRecurrence->Query(arOccurrences, dtOleFrom, dtOleTo);
            for (INT_PTR i = 0; i < arOccurrences.GetSize(); i++)
                add(arOccurrences[i]);
        }
        nMadeFound = found.size();

        // The filed ones are listed first, then their keys taken.
        LONGLONG nDays = (dtTo - dtFrom).GetTotalDays() + 1;
        // Both end days count: 3 May 00:00 to 5 May 23:59 holds 2 whole days, so three day lists
        // are read.
        for (LONGLONG i = 0; i < nDays; i++)
        {
            const XDayList* pList = GetDayList(dtFrom + CDateTimeSpan(i, 0, 0, 0));
            if (pList == NULL)
                continue;
            for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
                found.push_back(pList->GetNext(pos));
        }
        m_sorter.Add(found.data() + nMadeFound, found.size() - nMadeFound);

        CDateTime dtFromMidnight;
        dtFromMidnight.SetDate(dtFrom.GetYear(), dtFrom.GetMonth(), dtFrom.GetDay());
        // Picks up appointments that began before the range and reach into it. For a range from 5
        // May 00:00, one from 3 May to 6 May is added, while one ending exactly at 5 May 00:00 is
        // dropped unless it is all-day. The break relies on the array being in start order.
        for (INT_PTR i = 0; i < m_arMultiDay.GetSize(); i++)
        {
            CRAZPAppointment* pApp = m_arMultiDay[i];
            if (!(pApp->GetStart() < dtFrom))
                break;
            if (pApp->GetFinish() < dtFrom)
                continue;
            if (!pApp->IsAllDay() && pApp->GetFinish() == dtFromMidnight)
                continue;  // ends where the range begins
            add(pApp);
        }

        pMaker.reset(new CRAZPAppointment::XOccurrenceMaker((size_t)m_sorter.GetRunDayCount()));
        // Done only now because the number of days in each run is final once all masters have been
        // queried.
        for (size_t r = 0; r < m_vecPendingSeries.size(); r++)
        {
            XPendingSeries& series = m_vecPendingSeries[r];
            series.nTexts = CRAZPAppointment::XOccurrenceMaker::TakeTexts(
                series.pValues, (size_t)m_sorter.GetRunDayCount((INT_PTR)r));
        }
        if (m_sorter.GetRunDayCount() != 0 && !m_sorter.AllPacked())
        {
            // Whole keys are compared, which needs the objects: every
            // occurrence is made before the sort.
            madeEarly.reserve((size_t)m_sorter.GetRunDayCount());
            // The reserved room keeps push_back from throwing, so an occurrence just made cannot
            // be lost before the error path knows of it.
            m_sorter.MakeRuns([&](INT_PTR nRun, LONGLONG nDay) {
                madeEarly.push_back(make(nRun, nDay));
                return madeEarly.back();
            });
        }
        arResult.SetSize((INT_PTR)(found.size() + madeEarly.size()) + m_sorter.GetRunDayCount());
        // nWritten tells the error path how many slots of the result hold real pointers if making
        // an occurrence throws midway.
        m_sorter.SortAddedWithRuns(arResult.GetData(), nWritten, make);  // equal ones in no defined order
    }
    catch (...)
    {
        pMaker.reset();
        GiveBackTexts();
        // What the query made is nobody's: the recurrences' occurrences, and
        // those of the runs made early or already in the result (the rest
        // of what it holds was found).
        for (size_t i = 0; i < found.size() && i < nMadeFound; i++)
            delete found[i];
        // Sorting by address, for the binary searches, must wait until the loop above has used the
        // original order, with the occurrences first. Pointers already freed stay in the list but
        // are only compared, which prevents a second delete.
        std::sort(found.begin(), found.end());
        std::sort(madeEarly.begin(), madeEarly.end());
        for (INT_PTR i = 0; i < nWritten; i++)
        {
            CRAZPAppointment* pApp = arResult[i];
            if (!std::binary_search(found.begin(), found.end(), pApp)
                && !std::binary_search(madeEarly.begin(), madeEarly.end(), pApp))
                delete pApp;
        }
        for (CRAZPAppointment* pApp : madeEarly)
            delete pApp;
        found.clear();
        m_vecPendingSeries.clear();
        m_vecPendingValues.clear();
        // Leaves the caller no pointers to freed objects before the exception goes on.
        arResult.RemoveAll();
        throw;
    }
    pMaker.reset();
    // Must precede the clearing of m_vecPendingValues, which may own the values whose texts are
    // given back.
    GiveBackTexts();
    found.clear();
    m_vecPendingSeries.clear();
    m_vecPendingValues.clear();
}

void CRAZPAppointmentStorage::GiveBackTexts()
{
    for (XPendingSeries& series : m_vecPendingSeries)
    {
        if (series.nTexts != 0)
            CRAZPAppointment::XOccurrenceMaker::GiveBackTexts(series.pValues, series.nTexts);
        // Zeroed so that a repeated call gives nothing back twice.
        series.nTexts = 0;
    }
}

// Appends without clearing arResult, in map order rather than planner order. Masters are returned
// themselves, not expanded into occurrences, and everything stays the storage's.
void CRAZPAppointmentStorage::QueryAll(XRAZPAppointmentArray& arResult)
{
    ForEachDayList([&arResult](int, XDayMap*, int, XDayList* pList) {
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
            arResult.Add(pList->GetNext(pos));
        return FALSE;
    });
    for (POSITION pos = m_mapRecurrences.GetStartPosition(); pos != NULL;)
    {
        DWORD dwID;
        CRAZPAppointment* pApp;
        m_mapRecurrences.GetNextAssoc(pos, dwID, pApp);
        arResult.Add(pApp);
    }
}

BOOL CRAZPAppointmentStorage::IsSane() const
{
    size_t nFiled = 0;
    BOOL bSane = TRUE;
    // Checked separately because ForEachDayList calls nothing for an empty day map and would
    // dereference a NULL one.
    for (POSITION posYear = m_mapYears.GetStartPosition(); posYear != NULL;)
    {
        int nYear;
        XDayMap* pDays;
        m_mapYears.GetNextAssoc(posYear, nYear, pDays);
        if (pDays == NULL || pDays->IsEmpty())
            return FALSE;
    }
    ForEachDayList([&](int nYear, XDayMap*, int nDay, XDayList* pList) {
        if (pList == NULL || pList->IsEmpty())
            bSane = FALSE;
        for (POSITION pos = pList != NULL ? pList->GetHeadPosition() : NULL; pos != NULL;)
        {
            const CRAZPAppointment* pApp = pList->GetNext(pos);
            // An occurrence may sit in a day list when its master was not held, but a master
            // belongs only in the id map.
            if (pApp->GetStart().GetYear() != nYear || pApp->GetStart().GetDayOfYear() != nDay || !IsFiled(pApp)
                || (pApp->IsRecurrence() && !pApp->IsRecurrenceClone()))
                bSane = FALSE;
            nFiled++;
        }
        return !bSane;
    });
    if (!bSane)
        return FALSE;
    for (POSITION pos = m_mapRecurrences.GetStartPosition(); pos != NULL;)
    {
        DWORD dwID;
        CRAZPAppointment* pApp;
        m_mapRecurrences.GetNextAssoc(pos, dwID, pApp);
        if (pApp->GetRecurrenceID() != dwID || dwID > m_dwLastRecurrenceID || !IsFiled(pApp))
            return FALSE;
        nFiled++;
    }
    // Catches an object filed twice or known only to the set: one object in two day lists counts 2
    // against a set size of 1.
    if (nFiled != m_setFiled.size())
        return FALSE;
    for (INT_PTR i = 0; i < m_arMultiDay.GetSize(); i++)
    {
        if (!IsFiled(m_arMultiDay[i]) || IsSameDay(m_arMultiDay[i]->GetStart(), m_arMultiDay[i]->GetFinish()))
            return FALSE;
        // Comparing neighbours is enough to prove the whole array ordered; equal entries are
        // allowed.
        if (i > 0 && CRAZPAppointment::CompareAppointments(m_arMultiDay[i - 1], m_arMultiDay[i]) > 0)
            return FALSE;
    }
    return TRUE;
}
