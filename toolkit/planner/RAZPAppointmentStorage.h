// Appointment storage: ordinary appointments filed by the day they start,
// multi-day ones also in a sorted array, recurring masters by recurrence id.
#pragma once
#include "RAZPAppointment.h"
#include <unordered_set>
#include <memory>
#include <vector>

typedef CArray<CRAZPAppointment*, CRAZPAppointment*> XRAZPAppointmentArray;

class CRAZPAppointmentBaseStorage : public CObject
{
    DECLARE_DYNAMIC(CRAZPAppointmentBaseStorage)
public:
    virtual ~CRAZPAppointmentBaseStorage() {}

    virtual BOOL Add(CRAZPAppointment* pApp) = 0;
    virtual BOOL Update(CRAZPAppointment* pApp, const CDateTime& dtFiledStart, BOOL bAddIfMissing) = 0;
    virtual BOOL Remove(CRAZPAppointment* pApp) = 0;
    virtual BOOL RemoveAll() = 0;
    // Filed appointments (owned here) and new occurrences (owned by the caller) in the planner order.
    virtual void Query(XRAZPAppointmentArray& arResult, const CDateTime& dtFrom, const CDateTime& dtTo) = 0;
    virtual void QueryAll(XRAZPAppointmentArray& arResult) = 0;
    virtual BOOL IsEmpty() const = 0;
    virtual CRAZPAppointment* GetRecurrence(DWORD dwID) const = 0;
    // TRUE when the storage holds the object (a storage that cannot tell
    // holds nothing that its Add refused).
    virtual BOOL IsFiled(const CRAZPAppointment*) const { return FALSE; }

protected:
    CRAZPAppointmentBaseStorage() {}
};

class CRAZPAppointmentStorage : public CRAZPAppointmentBaseStorage
{
    DECLARE_DYNCREATE(CRAZPAppointmentStorage)
public:
    typedef CList<CRAZPAppointment*, CRAZPAppointment*> XDayList;
    typedef CMap<int, int, XDayList*, XDayList*> XDayMap;
    typedef CMap<int, int, XDayMap*, XDayMap*> XYearMap;
    typedef CMap<DWORD, DWORD, CRAZPAppointment*, CRAZPAppointment*> XRecurrenceMap;

    CRAZPAppointmentStorage();
    virtual ~CRAZPAppointmentStorage();

    virtual BOOL Add(CRAZPAppointment* pApp);
    virtual BOOL Update(CRAZPAppointment* pApp, const CDateTime& dtFiledStart, BOOL bAddIfMissing);
    virtual BOOL Remove(CRAZPAppointment* pApp);
    virtual BOOL RemoveAll();
    virtual void Query(XRAZPAppointmentArray& arResult, const CDateTime& dtFrom, const CDateTime& dtTo);
    virtual void QueryAll(XRAZPAppointmentArray& arResult);
    virtual BOOL IsEmpty() const { return m_mapYears.IsEmpty(); }
    virtual CRAZPAppointment* GetRecurrence(DWORD dwID) const;
    // TRUE when the object is already filed (day lists or masters).
    virtual BOOL IsFiled(const CRAZPAppointment* pApp) const;

    virtual BOOL AddRecurrence(CRAZPAppointment* pApp);
    virtual BOOL UpdateRecurrence(CRAZPAppointment* pApp, const CDateTime& dtDate);
    virtual BOOL RemoveRecurrence(CRAZPAppointment* pApp);
    virtual BOOL RemoveAllRecurrences();

    BOOL IsAutoDelete() const { return m_bAutoDelete; }
    void SetAutoDelete(BOOL bAutoDelete) { m_bAutoDelete = bAutoDelete; }
    DWORD GetLastRecurrenceID() const { return m_dwLastRecurrenceID; }
    const XRAZPAppointmentArray& GetMultiDayArray() const { return m_arMultiDay; }
    // The day list of a date, or NULL.
    const XDayList* GetDayList(const CDateTime& date) const;
    // TRUE when the filing invariants hold (each appointment once, under its
    // start day; no empty lists or maps; the multi-day array sorted).
    BOOL IsSane() const;

protected:
    // Takes the object out of its day list and the multi-day array; TRUE when it was there.
    BOOL Unfile(CRAZPAppointment* pApp);
    // Calls fn(year, day map, day of year, day list) for every day list until it answers TRUE.
    template <class Fn> void ForEachDayList(Fn fn) const
    {
        for (POSITION posYear = m_mapYears.GetStartPosition(); posYear != NULL;)
        {
            int nYear;
            XDayMap* pDays;
            m_mapYears.GetNextAssoc(posYear, nYear, pDays);
            for (POSITION posDay = pDays->GetStartPosition(); posDay != NULL;)
            {
                int nDay;
                XDayList* pList;
                pDays->GetNextAssoc(posDay, nDay, pList);
                if (fn(nYear, pDays, nDay, pList))
                    return;
            }
        }
    }
    // Takes the entry at pos out of its day list; emptied lists and day maps go.
    void RemoveFromDay(int nYear, XDayMap* pDays, int nDay, XDayList* pList, POSITION pos);
    // Takes the object out of the multi-day array and the set of filed objects.
    void Forget(CRAZPAppointment* pApp);
    // Records an occurrence's values as an exception of its master.
    BOOL RecordOccurrence(CRAZPAppointment* pApp, BOOL bDeleted);

    BOOL m_bAutoDelete;                 // removing an appointment deletes it
    XYearMap m_mapYears;                // year -> day of year -> day list
    XRAZPAppointmentArray m_arMultiDay; // filed appointments over several days, planner order
    DWORD m_dwLastRecurrenceID;         // highest id handed out or seen
    XRecurrenceMap m_mapRecurrences;    // masters by recurrence id
    std::unordered_set<const CRAZPAppointment*> m_setFiled;  // every object filed, to refuse a second filing
    // Its key buffer is kept from one query to the next, as is the list of what a query found.
    CRAZPAppointmentSorter m_sorter;
    std::vector<CRAZPAppointment*> m_vecFound;
    // Occurrences a query makes after sorting, in the order it returns them
    // (so that they lie in memory in that order): the series they are of,
    // with the values they are made of and the interval they have on a day.
    struct XPendingSeries
    {
        const CRAZPAppointment* pMaster;  // kept: filled and read within one query (Query clears the list first)
        const CRAZPAppointment* pValues;  // kept: filled and read within one query (Query clears the list first)
        LONGLONG nStart;    // of each occurrence from its date's midnight
        ULONGLONG nLength;  // of each occurrence, in ticks
        LONG nTexts;        // references to the description taken for them and not used yet
    };
    // Gives back the references to descriptions taken and not used.
    void GiveBackTexts();
    std::vector<XPendingSeries> m_vecPendingSeries;
    std::vector<std::unique_ptr<CRAZPAppointment>> m_vecPendingValues;
};
