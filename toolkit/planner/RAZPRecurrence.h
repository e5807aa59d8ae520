// CRAZPRecurrence: the rule and the exceptions (deleted or changed
// occurrences) of a recurring appointment, and its occurrences in a range.
#pragma once
#include "RAZPAppointment.h"
#include "RAZPRecurrenceRule.h"
#include <memory>
#include <vector>

class CRAZPRecurrence : public CObject
{
    DECLARE_SERIAL(CRAZPRecurrence)
public:
    struct XRAZPRecurrenceException
    {
        XRAZPRecurrenceException() : m_bDeleted(FALSE) {}
        BOOL m_bDeleted;
        COleDateTime m_dtStart;
        COleDateTime m_dtFinish;
        CRAZPAppointmentPropertyList m_Properties;  // changed values only
    };
    typedef CMap<COleDateTime, const COleDateTime&, XRAZPRecurrenceException*, XRAZPRecurrenceException*> XExceptionMap;

    CRAZPRecurrence() : m_pPattern(NULL), m_pQueryValues(NULL), m_pRule(NULL), m_mapExceptions(10) {}
    virtual ~CRAZPRecurrence();

    virtual void Query(CArray<CRAZPAppointment*, CRAZPAppointment*>& arApps, const COleDateTime& dtFrom,
                       const COleDateTime& dtTo) const;
    virtual CRAZPAppointment* CreateOccurrence(const COleDateTime& dt) const;
    virtual void Serialize(CArchive& ar);

    // Keeps a clone of the rule (the caller keeps its own) and drops all exceptions.
    void SetRule(const CRAZPRecurrenceBaseRule* pRule);
    CRAZPRecurrenceBaseRule* GetRule() const { return m_pRule; }
    void SetPattern(CRAZPAppointment* pPattern) { m_pPattern = pPattern; }
    CRAZPAppointment* GetPattern() const { return m_pPattern; }

    void RemoveAllExceptions();
    BOOL HasException(const COleDateTime& dt) const;
    XRAZPRecurrenceException* GetException(const COleDateTime& dt) const;
    void SetException(const COleDateTime& dt, const CRAZPAppointmentPropertyList& props, BOOL bDeleted);
    const XExceptionMap& GetExceptions() const { return m_mapExceptions; }

    // Takes the occurrences of the pattern's own values (no exception) to be
    // made later, from the values it is handed: a series begun, then its
    // dates one by one.
    class XDeferredOccurrences
    {
    public:
        // The occurrences of pValues for pMaster, each from its date + nStart
        // to that + nLength (ticks, as GetOccurrenceOffsets gives them).
        // FALSE: they are made at once instead.
        virtual BOOL BeginSeries(const CRAZPAppointment* pMaster, const CRAZPAppointment* pValues, LONGLONG nStart,
                                 ULONGLONG nLength) = 0;
        // The occurrence of the date (the ticks of a midnight from 1601 to
        // 9999) of the series begun. FALSE: it is made at once instead.
        virtual BOOL Defer(LONGLONG nDate) = 0;
        // The values of a series begun, kept until its occurrences are made.
        virtual void KeepValues(std::unique_ptr<CRAZPAppointment> pValues) = 0;

    protected:
        ~XDeferredOccurrences() {}
    };

    // Appends the occurrences of the range to found (which owns them); with
    // pDeferred, those of the pattern's own values may go there instead.
    void QueryInto(std::vector<CRAZPAppointment*>& found, const COleDateTime& dtFrom, const COleDateTime& dtTo,
                   XDeferredOccurrences* pDeferred = NULL) const;

protected:

    CRAZPAppointment* m_pPattern;  // kept: the master owns this recurrence (deleted with it, SetPattern when it takes one)
    mutable const CRAZPAppointment* m_pQueryValues;  // kept: set by QueryInto for its own run, reset when it returns
    CRAZPRecurrenceBaseRule* m_pRule;  // owned: deleted by ~CRAZPRecurrence and when replaced
    XExceptionMap m_mapExceptions;     // owned exceptions by occurrence date

private:
    CRAZPLiveObject m_live;
};
