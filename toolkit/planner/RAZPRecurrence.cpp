// CRAZPRecurrence: occurrences of a range, exceptions and the archive record.
#include "RAZPRecurrence.h"
#include <algorithm>
#include <cstring>
#include <cmath>
#include <memory>
#include <typeinfo>
#include <vector>

// Turns a recurring series into appointments for a date range, keeps the exceptions to it and
// stores both in an archive. The pattern supplies the values, the rule supplies the dates, and a
// map keyed by date holds deleted or changed occurrences. A query first serves the changed
// occurrences, then walks the rule's dates and passes over those with an exception. SetException
// saves only what differs, and CreateOccurrence lays it over the pattern again. The rule and the
// exceptions are owned here and deleted with the object; the pattern is not.
IMPLEMENT_SERIAL(CRAZPRecurrence, CObject, VERSIONABLE_SCHEMA | 1)

namespace
{
// Ticks of 100 nanoseconds: 24 x 60 x 60 x 10,000,000.
const double dTicksPerDay = 864000000000.0;

// The ticks of a whole OLE date from 1601 to 9999 by plain arithmetic, the
// value the conversion through date parts gives; FALSE for other dates.
BOOL WholeDateTicks(const COleDateTime& dt, LONGLONG& nTicks)
{
    const double dFirst = -109205.0;  // 1601-01-01
    const double d = dt.m_dt;
    // Written as a negated range so that a NaN is refused too, since each comparison with it is
    // false. A date with a time part fails the floor test.
    if (dt.GetStatus() != COleDateTime::valid || !(d >= dFirst && d <= 2958465.0) || d != floor(d))
        return FALSE;
    // The product is exact in integers and fits: the last date is 3,067,670 days after the first,
    // about 2.65e18 ticks.
    nTicks = (LONGLONG)(d - dFirst) * 864000000000LL;
    return TRUE;
}

// The CDateTime of an OLE date.
CDateTime ToDateTime(const COleDateTime& dt)
{
    LONGLONG nTicks = 0;
    return WholeDateTicks(dt, nTicks) ? CDateTime::FromTicks(nTicks) : CDateTime(dt);
}

// dt <= dtLast; for dates from 1899-12-30 on their values compare as numbers.
bool IsOnOrBefore(const COleDateTime& dt, const COleDateTime& dtLast)
{
    // Before that day the plain numbers mislead, because the fraction of an OLE date counts
    // forward even when the day is negative: -1.25 is six hours later than -1.0. Such dates, and
    // invalid ones, go to the operators below.
    if (dt.GetStatus() == COleDateTime::valid && dtLast.GetStatus() == COleDateTime::valid && dt.m_dt >= 0 &&
        dtLast.m_dt >= 0)
        return dt.m_dt <= dtLast.m_dt;
    return dt < dtLast || dt == dtLast;
}

BOOL ReadDate(const CRAZPAppointmentPropertyList& props, DWORD dwID, COleDateTime& dt)
{
    return RAZPTryReadProperty(props, dwID, [&dt](const CRAZPAppointmentProperty& p) { dt = p.GetDateTime(); });
}
}  // namespace

CRAZPRecurrence::~CRAZPRecurrence()
{
    RemoveAllExceptions();
    delete m_pRule;
}

// Keeps a copy, so the caller still owns the rule it passed. A NULL rule or a failed clone leaves
// everything as it was.
void CRAZPRecurrence::SetRule(const CRAZPRecurrenceBaseRule* pRule)
{
    if (pRule == NULL)
        return;
    // Cloned first: the rule given may be the one held here.
    CRAZPRecurrenceBaseRule* pClone = pRule->Clone();
    if (pClone == NULL)
        return;
    delete m_pRule;
    m_pRule = pClone;
    // The exceptions are filed under dates of the old rule and would not fit the new one.
    RemoveAllExceptions();
}

void CRAZPRecurrence::RemoveAllExceptions()
{
    for (POSITION pos = m_mapExceptions.GetStartPosition(); pos != NULL;)
    {
        COleDateTime dt;
        XRAZPRecurrenceException* pException;
        // Moves pos on before the exception is deleted. The map holds bare pointers, so RemoveAll
        // alone would not free them.
        m_mapExceptions.GetNextAssoc(pos, dt, pException);
        delete pException;
    }
    m_mapExceptions.RemoveAll();
}

BOOL CRAZPRecurrence::HasException(const COleDateTime& dt) const
{
    return GetException(dt) != NULL;
}

CRAZPRecurrence::XRAZPRecurrenceException* CRAZPRecurrence::GetException(const COleDateTime& dt) const
{
    XRAZPRecurrenceException* pException = NULL;
    return m_mapExceptions.Lookup(dt, pException) ? pException : NULL;
}

// Returns a new appointment that the caller owns, or NULL if there is no pattern or the date is
// marked as deleted.
CRAZPAppointment* CRAZPRecurrence::CreateOccurrence(const COleDateTime& dt) const
{
    if (m_pPattern == NULL)
        return NULL;
    XRAZPRecurrenceException* pException = m_mapExceptions.IsEmpty() ? NULL : GetException(dt);
    if (pException != NULL && pException->m_bDeleted)
        return NULL;
    CRAZPAppointment* pOccurrence = CRAZPAppointment::CreateOccurrence(m_pPattern, ToDateTime(dt), m_pQueryValues);
    // The exception's values go on last and so win over those of the pattern.
    if (pOccurrence != NULL && pException != NULL)
        pOccurrence->SetProperties(pException->m_Properties);
    return pOccurrence;
}

void CRAZPRecurrence::Query(CArray<CRAZPAppointment*, CRAZPAppointment*>& arApps, const COleDateTime& dtFrom,
                            const COleDateTime& dtTo) const
{
    // Drops the pointers already in the array without deleting what they point to.
    arApps.RemoveAll();
    if (m_pPattern == NULL)
        return;
    // Gathered here and handed over in one piece; what a failure leaves is deleted.
    std::vector<CRAZPAppointment*> found;
    try
    {
        QueryInto(found, dtFrom, dtTo);
        // Sized inside the try block, as this may throw. After it only the copy is left, and
        // ownership passes to the caller with no step that can fail.
        arApps.SetSize((INT_PTR)found.size());
    }
    catch (...)
    {
        for (CRAZPAppointment* pApp : found)
            delete pApp;
        throw;
    }
    if (!found.empty())
        memcpy(arApps.GetData(), found.data(), found.size() * sizeof(CRAZPAppointment*));
}

// Needs a pattern and appends to found, whose entries belong to the caller even when this throws.
// m_pQueryValues is shared by the whole object for the length of the call, so two queries on one
// object must not overlap.
void CRAZPRecurrence::QueryInto(std::vector<CRAZPAppointment*>& found, const COleDateTime& dtFrom,
                                const COleDateTime& dtTo, XDeferredOccurrences* pDeferred) const
{
    // The pattern's values are taken once for all the occurrences of the range.
    struct XQueryValues
    {
        const CRAZPAppointment*& m_pSlot;
        std::unique_ptr<CRAZPAppointment> m_pValues;
        XQueryValues(const CRAZPAppointment*& pSlot, CRAZPAppointment* pValues) : m_pSlot(pSlot), m_pValues(pValues)
        {
            m_pSlot = pValues;
        }
        // Runs on every way out, exceptions included, and before the clone is freed, so the member
        // is not left pointing at a dead object.
        ~XQueryValues() { m_pSlot = NULL; }
    } values(m_pQueryValues, CRAZPAppointment::CloneForOccurrences(m_pPattern));

    // Changed occurrences that overlap the range.
    for (POSITION pos = m_mapExceptions.GetStartPosition(); pos != NULL;)
    {
        COleDateTime dtKey;
        XRAZPRecurrenceException* pException;
        m_mapExceptions.GetNextAssoc(pos, dtKey, pException);
        if (pException->m_bDeleted)
            continue;
        const COleDateTime& s = pException->m_dtStart;
        const COleDateTime& f = pException->m_dtFinish;
        // Overlap in three cases: the start lies in the range, the finish does, or the range lies
        // inside. For a range from day 10 to 12, an occurrence from 9 to 13 meets only the third.
        if ((dtFrom <= s && s <= dtTo) || (dtFrom <= f && f <= dtTo) || (s < dtFrom && dtTo < f))
        {
            found.push_back(NULL);  // room first: nothing made is left without an owner
            found.back() = CreateOccurrence(dtKey);
            if (found.back() == NULL)
                found.pop_back();
        }
    }

    if (m_pRule == NULL)
        return;
    COleDateTime dtCur = m_pRule->GetDateStart();
    // Chooses where the walk begins. A pattern within one day, or a series that doesn't begin
    // before the range, needs no look back; a series already running jumps ahead to the range
    // instead of stepping through all its earlier dates.
    if (IsSameDay(m_pPattern->GetStart(), m_pPattern->GetFinish()) || !(dtCur < dtFrom))
    {
        if (dtCur <= dtTo && dtCur <= dtFrom)
            dtCur = m_pRule->GetSiblingEventDay(dtFrom);
    }
    else
    {
        // Occurrences that begin before the range and still run into it.
        int nDays = (int)(m_pPattern->GetDuration().GetTicks() / dTicksPerDay + 0.5);
        COleDateTime dtEarlier = dtFrom - COleDateTimeSpan((double)nDays);
        if (dtEarlier > dtCur)
            dtCur = m_pRule->GetSiblingEventDay(dtEarlier);
    }

    // The dates with an exception (every one a changed occurrence served
    // above has, too), sorted: one search a date.
    const BOOL bExceptions = !m_mapExceptions.IsEmpty();
    std::vector<double> exceptionDates;
    if (bExceptions)
    {
        for (POSITION pos = m_mapExceptions.GetStartPosition(); pos != NULL;)
        {
            COleDateTime dtKey;
            XRAZPRecurrenceException* pException;
            m_mapExceptions.GetNextAssoc(pos, dtKey, pException);
            // A NaN is not equal to itself and is kept out, because it would upset the order that
            // sort and binary_search depend on.
            if (dtKey.GetStatus() == COleDateTime::valid && dtKey.m_dt == dtKey.m_dt)
                exceptionDates.push_back(dtKey.m_dt);
        }
        std::sort(exceptionDates.begin(), exceptionDates.end());
    }
    // Dates left out of the sorted list are looked up in the map itself.
    auto hasException = [&](const COleDateTime& dt) {
        if (dt.GetStatus() != COleDateTime::valid || dt.m_dt != dt.m_dt)
            return HasException(dt) != FALSE;
        return std::binary_search(exceptionDates.begin(), exceptionDates.end(), dt.m_dt);
    };

    // A derived class makes every occurrence through its CreateOccurrence;
    // this class itself makes those of the pattern as it is directly.
    const BOOL bOwnOccurrences = typeid(*this) == typeid(CRAZPRecurrence);

    // The occurrences of the pattern as it is may be left to make.
    LONGLONG nStart = 0;
    ULONGLONG nLength = 0;
    BOOL bDeferring = FALSE;
    // The order of the tests matters: GetOccurrenceOffsets fills nStart and nLength, which
    // BeginSeries then takes. If any test fails, each occurrence is made at once.
    if (pDeferred != NULL && bOwnOccurrences
        && CRAZPAppointment::GetOccurrenceOffsets(m_pPattern, m_pQueryValues, nStart, nLength)
        && pDeferred->BeginSeries(m_pPattern, m_pQueryValues, nStart, nLength))
    {
        bDeferring = TRUE;
        // The values move to pDeferred because they are needed after this call returns.
        // m_pQueryValues still points to them for the rest of the loop.
        pDeferred->KeepValues(std::move(values.m_pValues));
    }

    const CDateTime dtRangeStart(dtFrom);
    // A zero date from the rule means that the series has no further date.
    while (!CRAZPRecurrenceBaseRule::IsZeroDate(dtCur))
    {
        if (!IsOnOrBefore(dtCur, dtTo))
            break;
        if (!bExceptions || !hasException(dtCur))
        {
            // A date without an exception: the pattern as it is.
            LONGLONG nDate = 0;
            if (bDeferring && WholeDateTicks(dtCur, nDate))
            {
                // The interval as the offsets give it.
                const LONGLONG nFinish = (LONGLONG)((ULONGLONG)nDate + (ULONGLONG)nStart + nLength);
                // An occurrence from 22:00 to midnight does not belong to a range that begins at
                // that midnight.
                if (dtRangeStart.GetStatus() == CDateTime::valid && nFinish == dtRangeStart.GetTicks())
                {
                    // Ends exactly where the range begins.
                    dtCur = m_pRule->GetNextEventDay(dtCur);
                    continue;
                }
                // A refusal is no error: the occurrence is then made directly below.
                if (pDeferred->Defer(nDate))
                {
                    dtCur = m_pRule->GetNextEventDay(dtCur);
                    continue;
                }
            }
            found.push_back(NULL);
            CRAZPAppointment* pOccurrence = found.back() =
                bOwnOccurrences ? CRAZPAppointment::CreateOccurrence(m_pPattern, ToDateTime(dtCur), m_pQueryValues)
                                : CreateOccurrence(dtCur);
            if (pOccurrence == NULL || pOccurrence->GetFinish() == dtRangeStart)
            {
                // Taken out of the list before it is deleted, so the list holds no dead pointer.
                found.pop_back();
                delete pOccurrence;  // none, or one that ends exactly where the range begins
            }
        }
        dtCur = m_pRule->GetNextEventDay(dtCur);
    }
}

// Records a deleted or changed occurrence for the date dt, copying from props. Without a pattern
// nothing happens, and a change is also ignored if props lacks a start or finish or if nothing
// differs.
void CRAZPRecurrence::SetException(const COleDateTime& dt, const CRAZPAppointmentPropertyList& props, BOOL bDeleted)
{
    if (m_pPattern == NULL)
        return;
    CRAZPAppointmentPropertyList propsPattern;
    m_pPattern->GetProperties(propsPattern);
    XRAZPRecurrenceException* pException = GetException(dt);

    COleDateTime dtStart, dtFinish;
    CRAZPAppointmentPropertyList propsDiff;
    if (!bDeleted)
    {
        if (!ReadDate(props, RAZP_APPOINTMENT_PROP_START, dtStart) || !ReadDate(props, RAZP_APPOINTMENT_PROP_FINISH, dtFinish))
            return;
        COleDateTimeSpan spanStart, spanFinish;
        // The rule's times are offsets from dt; without a rule both stay zero. With 09:00 to
        // 10:00, a start at 11:00 counts as a changed time.
        if (m_pRule != NULL)
        {
            spanStart = m_pRule->GetTimeStart();
            spanFinish = m_pRule->GetTimeFinish();
        }
        BOOL bTimes = dtStart != dt + spanStart || dtFinish != dt + spanFinish;
        if (pException != NULL)
        {
            const CRAZPAppointmentPropertyList& propsOld = pException->m_Properties;
            // Times changed earlier must be written again even if they now match the rule, or the
            // old ones would stay in the exception.
            if (propsOld.Has(RAZP_APPOINTMENT_PROP_START) || propsOld.Has(RAZP_APPOINTMENT_PROP_FINISH))
                bTimes = TRUE;
            for (POSITION pos = propsOld.GetStartPosition(); pos != NULL;)
            {
                DWORD dwID;
                CRAZPAppointmentBaseProperty* p;
                propsOld.GetNextProperty(pos, dwID, p);
                if (dwID == RAZP_APPOINTMENT_PROP_START || dwID == RAZP_APPOINTMENT_PROP_FINISH || p == NULL)
                    continue;
                // Compares against the occurrence as it now stands. If the pattern says A, the
                // exception B, and the new value is A, a comparison with the pattern alone would
                // find no difference and leave B in force.
                CRAZPAppointmentBaseProperty* pPattern = propsPattern.Get(dwID);
                if (pPattern != NULL)
                    pPattern->CopyFrom(*p);
            }
        }
        for (POSITION pos = propsPattern.GetStartPosition(); pos != NULL;)
        {
            DWORD dwID;
            CRAZPAppointmentBaseProperty* p;
            propsPattern.GetNextProperty(pos, dwID, p);
            BOOL bTime = dwID == RAZP_APPOINTMENT_PROP_START || dwID == RAZP_APPOINTMENT_PROP_FINISH;
            // Times that follow the rule are not stored, so they keep coming from the pattern.
            if (bTime && !bTimes)
                continue;
            CRAZPAppointmentBaseProperty* q = props.Get(dwID);
            if (q == NULL)
                continue;
            // Once either time has changed, both are stored, even if one of them is the same as
            // before.
            if (bTime || (p != NULL && *p != *q))
            {
                CRAZPAppointmentBaseProperty* pCopy = RAZPCopyProperty(*q);
                if (pCopy != NULL)
                    propsDiff.Add(dwID, pCopy);
            }
        }
        if (propsDiff.GetCount() == 0)
            return;
    }

    // Created only after all the early returns, so refused input adds no empty entry to the map.
    if (pException == NULL)
    {
        pException = new XRAZPRecurrenceException;
        m_mapExceptions[dt] = pException;
    }
    if (bDeleted)
    {
        // A deleted date needs no values, only the mark that makes a query pass over it.
        pException->m_bDeleted = TRUE;
        pException->m_Properties.RemoveAll();
        return;
    }
    pException->m_dtStart = dtStart;
    pException->m_dtFinish = dtFinish;
    CRAZPAppointmentPropertyList& propsE = pException->m_Properties;
    for (POSITION pos = propsDiff.GetStartPosition(); pos != NULL;)
    {
        DWORD dwID;
        CRAZPAppointmentBaseProperty* q;
        propsDiff.GetNextProperty(pos, dwID, q);
        CRAZPAppointmentBaseProperty*& pSlot = propsE[dwID];
        // A value of the same class is copied in place; a missing one or one of another class is
        // replaced by a fresh copy.
        if (pSlot != NULL && pSlot->GetRuntimeClass() == q->GetRuntimeClass())
        {
            pSlot->CopyFrom(*q);
        }
        else
        {
            delete pSlot;
            pSlot = RAZPCopyProperty(*q);
        }
    }
}

// The record holds the rule, the number of exceptions, then for each its date, start, finish and
// deleted flag, followed by the property list only if it isn't deleted. Both branches must keep
// this order in step.
void CRAZPRecurrence::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteObject(m_pRule);
        ar << (LONG)m_mapExceptions.GetCount();
        for (POSITION pos = m_mapExceptions.GetStartPosition(); pos != NULL;)
        {
            COleDateTime dtKey;
            XRAZPRecurrenceException* pException;
            m_mapExceptions.GetNextAssoc(pos, dtKey, pException);
            ar << dtKey << pException->m_dtStart << pException->m_dtFinish << (LONG)(pException->m_bDeleted ? 1 : 0);
            if (!pException->m_bDeleted)
                ar.WriteObject(&pException->m_Properties);
        }
        return;
    }

    // Needed here as well as in SetRule, which is not called when the record has no rule.
    RemoveAllExceptions();
    CRAZPRecurrenceBaseRule* pRule =
        static_cast<CRAZPRecurrenceBaseRule*>(RAZPReadOwnedObject(ar, RUNTIME_CLASS(CRAZPRecurrenceBaseRule)));
    if (pRule != NULL)
    {
        try
        {
            // SetRule clones the rule, so the one read is deleted on both paths. It also clears
            // the exceptions and therefore has to come before they are filed.
            SetRule(pRule);
        }
        catch (...)
        {
            delete pRule;
            throw;
        }
        delete pRule;
    }
    // Read whole, then filed last to first: a key inserted later comes first
    // in its hash bucket, so the map iterates in the record's order and a
    // record read back is stored as it was read. A date stored twice keeps
    // the later exception.
    std::vector<std::pair<COleDateTime, XRAZPRecurrenceException*>> read;
    try
    {
        int nCount = RAZPReadCount(ar, INT_MAX);
        for (int i = 0; i < nCount; i++)
        {
            COleDateTime dtKey;
            ar >> dtKey;
            std::unique_ptr<XRAZPRecurrenceException> pException(new XRAZPRecurrenceException);
            LONG bDeleted;
            ar >> pException->m_dtStart >> pException->m_dtFinish >> bDeleted;
            pException->m_bDeleted = bDeleted != 0;
            if (!bDeleted)
            {
                std::unique_ptr<CRAZPAppointmentPropertyList> pList(static_cast<CRAZPAppointmentPropertyList*>(
                    RAZPReadOwnedObject(ar, RUNTIME_CLASS(CRAZPAppointmentPropertyList))));
                if (pList)
                    pException->m_Properties.CopyFrom(*pList);
            }
            // Released only once the vector holds the pointer; if push_back throws, the exception
            // is still freed.
            read.push_back(std::make_pair(dtKey, pException.get()));
            pException.release();
        }
    }
    catch (...)
    {
        // Nothing has reached the map yet, so a broken record leaves it without exceptions rather
        // than half filled.
        for (auto& entry : read)
            delete entry.second;
        throw;
    }
    // The test comes before the decrement, so an unsigned index ends cleanly: three entries give
    // 2, 1, 0, and an empty list gives none.
    for (size_t i = read.size(); i-- > 0;)
    {
        XRAZPRecurrenceException* pExisting = NULL;
        if (m_mapExceptions.Lookup(read[i].first, pExisting))
            delete read[i].second;
        else
            m_mapExceptions[read[i].first] = read[i].second;
    }
}
