// CRAZPAppointment: one planner event with its times, text, colours, images,
// recurrence link, drawing geometry and in-place editor.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>
#include <vector>
#include "RAZPDateTime.h"
#include "RAZPAppointmentProperty.h"
#include "RAZPAppointmentDrawStruct.h"
#include "RAZPNotify.h"

class CRAZPAppointment;
class CRAZPRecurrence;
class CRAZPPlannerView;
class CRAZPPlannerPrint;

// Property ids of an appointment's values.
enum
{
    RAZP_APPOINTMENT_PROP_START = 0,
    RAZP_APPOINTMENT_PROP_FINISH = 1,
    RAZP_APPOINTMENT_PROP_DESCRIPTION = 2,
    RAZP_APPOINTMENT_PROP_BACK_COLOR = 3,
    RAZP_APPOINTMENT_PROP_DURATION_COLOR = 4,
    RAZP_APPOINTMENT_PROP_TEXT_COLOR = 5,
    RAZP_APPOINTMENT_PROP_IMAGES = 6,
    RAZP_APPOINTMENT_PROP_ALLDAY = 7
};

// The in-place text editor of an appointment. It is deleted only when none
// of its own messages is being handled.
class CRAZPAppointmentEdit : public CEdit
{
    DECLARE_DYNAMIC(CRAZPAppointmentEdit)
public:
    explicit CRAZPAppointmentEdit(CRAZPAppointment* pAppointment)
        : m_pAppointment(pAppointment), m_nBusy(0), m_bDeletePending(FALSE), m_bPressWaiting(FALSE),
          m_ptPress(0, 0), m_wPressFlags(0) {}
    virtual ~CRAZPAppointmentEdit() {}

    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Destroys the window and deletes the object now, or once its current message is handled.
    void Retire();
    CRAZPAppointment* GetAppointment() const { return m_pAppointment; }

protected:
    // Where a press in the edit goes: a press on the appointment's lead area
    // or a resizing edge belongs to the planner, which moves or resizes the
    // appointment as without the edit open; one on the appointment beside
    // the text waits: dragged, it goes to the planner, released in place,
    // it is the edit's click (the caret goes there); any other is the edit's.
    enum PressOwner { PressEdit, PressPlanner, PressWaits };
    PressOwner GetPressOwner(CPoint point) const;
    // Ends the edit, keeping its text, and gives the planner the press (and
    // the move that made it a drag).
    void HandPressToPlanner(WPARAM wFlags, CPoint ptPress, const CPoint* pptMove);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    void OnKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void Enter() { m_nBusy++; }
    // TRUE when the object was deleted.
    BOOL Leave();

    CRAZPAppointment* m_pAppointment;  // kept: cleared by Retire, which the appointment runs (DestroyEdit) before it ends
    int m_nBusy;                       // nesting depth of its own messages
    BOOL m_bDeletePending;
    BOOL m_bPressWaiting;  // a press beside the text, with the mouse captured
    CPoint m_ptPress;
    WPARAM m_wPressFlags;
};

class CRAZPAppointment : public CObject
{
    DECLARE_SERIAL(CRAZPAppointment)
public:
    CRAZPAppointment();
    virtual ~CRAZPAppointment();
    virtual void Serialize(CArchive& ar);

    // Objects come from the heap; occurrences, made by the thousand with
    // every query, from slots kept for the next ones (new (XOccurrenceSlot{})).
    struct XOccurrenceSlot
    {
    };
    static void* PASCAL operator new(size_t nSize);
    static void* PASCAL operator new(size_t nSize, const XOccurrenceSlot&);
    static void PASCAL operator delete(void* p);
    static void PASCAL operator delete(void* p, const XOccurrenceSlot&);
    // Makes the many occurrences of a query in slots taken at once (one
    // lock for all, in address order); the slots it does not use go back
    // when it goes.
    class XOccurrenceMaker
    {
    public:
        explicit XOccurrenceMaker(size_t nCount);
        ~XOccurrenceMaker();
        // Takes up to nCount references to the description of pValues at
        // once, for as many occurrences made of them; answers how many.
        static LONG TakeTexts(const CRAZPAppointment* pValues, size_t nCount);
        // Gives back nTaken references taken and not used.
        static void GiveBackTexts(const CRAZPAppointment* pValues, LONG nTaken);
        // What CreateOccurrence(pMaster, date, pValues) makes where
        // GetOccurrenceInterval gave dtStart and dtFinish for it; it uses one
        // of the nTaken references TakeTexts took, while there is one left.
        CRAZPAppointment* Make(const CRAZPAppointment* pMaster, const CRAZPAppointment* pValues,
                               const CDateTime& date, const CDateTime& dtStart, const CDateTime& dtFinish,
                               LONG& nTaken);

    private:
        XOccurrenceMaker(const XOccurrenceMaker&) = delete;
        void operator=(const XOccurrenceMaker&) = delete;
        friend class CRAZPAppointment;
        size_t m_nNext;  // the slots not used yet
        size_t m_nEnd;
    };
    static void* PASCAL operator new(size_t nSize, XOccurrenceMaker& maker);
    static void PASCAL operator delete(void* p, XOccurrenceMaker& maker);

    virtual CString GetDescription() const { return m_strDescription.Get(); }
    virtual CString GetToolTipText() const;
    virtual BOOL CanCopy() const { return TRUE; }
    virtual BOOL EndEdit(BOOL bCancel);
    virtual void GetProperties(CRAZPAppointmentPropertyList& props) const;
    virtual void SetProperties(const CRAZPAppointmentPropertyList& props);
    virtual int HitTest(const CPoint& point) const;
    // Painting goes through the planner view and print objects.
    virtual void OnDraw(CDC* pDC, CRAZPPlannerView* pView, const CDateTime& date);
    virtual void OnDrawAll(CDC* pDC, CRAZPPlannerView* pView);
    virtual void OnPrint(CDC* pDC, int, int, int, int);
    virtual BOOL StartEdit(CWnd* pWndParent);
    virtual CEdit* CreateEdit(CWnd* pWndParent);
    virtual void DestroyEdit();

    // Values
    const CDateTime& GetStart() const { return m_dtStart; }
    const CDateTime& GetFinish() const { return m_dtFinish; }
    void SetInterval(const CDateTime& dtStart, const CDateTime& dtFinish);
    BOOL IsAllDay() const { return m_bAllDay; }
    void SetAllDay(BOOL bAllDay);
    void SetDescription(const CString& strDescription);
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
    COLORREF GetDurationColor() const { return m_clrDuration; }
    void SetDurationColor(COLORREF clr) { m_clrDuration = clr; }
    COLORREF GetForegroundColor() const { return m_clrForeground; }
    void SetForegroundColor(COLORREF clr) { m_clrForeground = clr; }
    const CList<int, int>& GetImageList() const { return ReadImages(); }
    void SetImageList(const CList<int, int>& lstImages);
    BOOL IsSelected() const { return m_bSelected; }
    void SetSelected(BOOL bSelected) { m_bSelected = bSelected; }
    CDateTimeSpan GetDuration() const;
    BOOL IsMultiDay() const;
    // Time texts by the user locale, formatted when first asked for.
    const CString& GetStartText() const;
    const CString& GetFinishText() const;
    void UpdateTimeTexts();
    void Reset();
    CEdit* GetEdit() const { return m_pWndInPlace; }
    // Cleared when the appointment is deleted: code that notifies the
    // planner's parent about it watches it.
    const CRAZPLiveMark& LiveMark() const { return m_liveMark; }

    // Recurrence
    BOOL IsRecurrence() const { return m_bRecurrence; }
    DWORD GetRecurrenceID() const { return m_dwRecurrenceID; }
    void SetRecurrenceID(DWORD dwID) { m_dwRecurrenceID = dwID; }
    BOOL IsRecurrenceClone() const { return m_bRecurrenceClone; }
    const CDateTime& GetRecurrenceDate() const { return m_dtRecurrenceDate; }
    BOOL IsRecurrenceException() const { return m_bRecurrenceException; }
    void SetRecurrenceException(BOOL bException) { m_bRecurrenceException = bException; }
    CRAZPRecurrence* GetRecurrence() const { return m_pRecurrence; }
    void ClearRecurrence();
    void SetRecurrence(CRAZPRecurrence* pRecurrence);
    void UpdateFromRecurrence();
    // pValues: what CloneForOccurrences made of the master, for many occurrences.
    static CRAZPAppointment* CreateOccurrence(const CRAZPAppointment* pMaster, const CDateTime& date,
                                              const CRAZPAppointment* pValues = NULL);
    // The master's values as an occurrence takes them (a new object).
    static CRAZPAppointment* CloneForOccurrences(const CRAZPAppointment* pMaster);
    // The interval CreateOccurrence gives the occurrence of date made from
    // pValues; FALSE where it would make that occurrence otherwise (no
    // master, or values that are not a plain appointment).
    static BOOL GetOccurrenceInterval(const CRAZPAppointment* pMaster, const CDateTime& date,
                                      const CRAZPAppointment* pValues, CDateTime& dtStart, CDateTime& dtFinish);
    // TRUE where GetOccurrenceInterval gives every date at a midnight from
    // 1601 to 9999 the interval from date + nStart to that + nLength (ticks,
    // the sum wrapping like the span operators'; 0 <= nStart < a day).
    static BOOL GetOccurrenceOffsets(const CRAZPAppointment* pMaster, const CRAZPAppointment* pValues,
                                     LONGLONG& nStart, ULONGLONG& nLength);

    void SetPrinter(CRAZPPlannerPrint* pPrinter) { m_pPrinter = pPrinter; }
    void UpdateEditRect(const CPoint& point);
    void AdjustToolTipRect(CRect& rect, BOOL bDayLayout) const;

    // Geometry of the view set
    void SetDrawRect(const RECT& rect, const CDateTime& date);
    const CRect& GetDrawRect(const CDateTime& date) const;
    BOOL IsVisibleDraw(const CDateTime& date) const;
    void SetVisibleDraw(BOOL bVisible, const CDateTime& date);
    BOOL IsTextTruncated(const CDateTime& date) const;
    const CRect& GetEditRect(const CDateTime& date) const;
    const CRect& GetTextRect(const CDateTime& date) const;
    BOOL PtInDrawRect(const POINT& point) const;
    BOOL PtInTextRect(const POINT& point) const;
    void ResetDraw();
    void SetEditRect(const RECT& rect) { Layout().m_rectEdit = rect; }
    void SetTextRect(const RECT& rect) { Layout().m_rectText = rect; }
    void SetTextTruncated(BOOL bTruncated) { Layout().m_bTextTruncated = bTruncated; }
    const CRAZPAppointmentDSExMap& GetDrawMap() const { return ReadLayout().m_DSDraw; }

    // Geometry of the print set
    void SetPrintRect(const RECT& rect, const CDateTime& date);
    const CRect& GetPrintRect(const CDateTime& date) const;
    BOOL IsVisiblePrint(const CDateTime& date) const;
    void SetVisiblePrint(BOOL bVisible, const CDateTime& date);
    void ResetPrint();
    const CRAZPAppointmentDSMap& GetPrintMap() const { return ReadLayout().m_DSPrint; }

    // Planner order: negative, 0 or positive.
    static int CompareAppointments(const CRAZPAppointment* pApp1, const CRAZPAppointment* pApp2);

protected:
    // A text shared by copies until one of them is given another: the
    // occurrences of a query share their series' description.
    class XSharedText
    {
    public:
        XSharedText() : m_pText(NULL) {}
        XSharedText(const XSharedText& other) : m_pText(other.m_pText) { AddRef(m_pText); }
        // bTaken: a reference taken before for this copy (see AddRefs).
        XSharedText(const XSharedText& other, BOOL bTaken) : m_pText(other.m_pText)
        {
            if (!bTaken)
                AddRef(m_pText);
        }
        ~XSharedText() { Release(m_pText); }
        XSharedText& operator=(const XSharedText& other)
        {
            AddRef(other.m_pText);
            Release(m_pText);
            m_pText = other.m_pText;
            return *this;
        }
        XSharedText& operator=(const CString& str);
        const CString& Get() const;
        // Takes (nCount > 0) or gives back (nCount < 0) references at once.
        void AddRefs(LONG nCount) const;

    private:
        struct XText
        {
            LONG nRefs;
            CString str;
        };
        static void AddRef(XText* pText)
        {
            if (pText != NULL)
                ::InterlockedIncrement(&pText->nRefs);
        }
        static void Release(XText* pText)
        {
            if (pText != NULL && ::InterlockedDecrement(&pText->nRefs) == 0)
                delete pText;
        }
        XText* m_pText;  // NULL: empty
    };

    // The piece of a given date in per-date mode, else NULL.
    CRAZPAppointmentDrawStructEx* FindDrawPiece(const CDateTime& date) const;
    void SetPieceRect(CRAZPAppointmentDSMap& map, CRect& rectSingle, const RECT& rect, const CDateTime& date);

    // What the views and print layouts keep of the appointment, made when
    // first changed: the occurrences of a query that nobody draws never
    // touch it.
    struct XLayoutState
    {
        CRect m_rectDraw;
        CRect m_rectPrint;
        CRect m_rectEdit;
        CRect m_rectText;
        BOOL m_bVisibleDraw = TRUE;
        BOOL m_bVisiblePrint = TRUE;
        BOOL m_bTextTruncated = FALSE;
        CRAZPAppointmentDSExMap m_DSDraw;
        CRAZPAppointmentDSMap m_DSPrint;
        CString m_strStartText;
        CString m_strFinishText;
        BOOL m_bTimeTexts = FALSE;  // the texts above match the times
    };
    // The state to change (made when there is none yet).
    XLayoutState& Layout() const;
    // The state to read: the one made, else the state a new appointment has.
    const XLayoutState& ReadLayout() const;
    // Forgets the state: the appointment is drawn and printed as new again.
    void DropLayout();
    // The image ids, made when first changed: most appointments have none.
    CList<int, int>& Images();
    const CList<int, int>& ReadImages() const;

    CDateTime m_dtStart;
    CDateTime m_dtFinish;
    XSharedText m_strDescription;
    COLORREF m_clrBackground;
    COLORREF m_clrDuration;
    COLORREF m_clrForeground;
    BOOL m_bSelected;
    BOOL m_bAllDay;
    CRAZPAppointmentEdit* m_pWndInPlace;  // owned: retired by DestroyEdit (deleted once its own messages end)
    BOOL m_bEndingEdit;                   // EndEdit runs
    BOOL m_bRecurrence;
    DWORD m_dwRecurrenceID;
    BOOL m_bRecurrenceClone;
    CDateTime m_dtRecurrenceDate;
    BOOL m_bRecurrenceException;
    CRAZPRecurrence* m_pRecurrence;  // owned: deleted by ~CRAZPAppointment and when replaced
    CRAZPPlannerPrint* m_pPrinter;  // kept: set by the printer only around this appointment's OnPrint, cleared right after

private:
    // An occurrence of the values' series at the given times.
    CRAZPAppointment(const CRAZPAppointment& values, const CDateTime& dtStart, const CDateTime& dtFinish,
                     DWORD dwRecurrenceID, const CDateTime& dtRecurrenceDate, BOOL bTextTaken = FALSE);
    void FormatTimeTexts() const;
    void CopyValues(const CRAZPAppointment& source);
    static BOOL IsBeforeWholeDays(const CDateTime& date);
    // Whether the occurrences of pMaster's series with pValues's values are
    // made from the values alone (a series' master; values that are a plain
    // appointment).
    static BOOL MakesPlainOccurrences(const CRAZPAppointment* pMaster, const CRAZPAppointment* pValues);
    friend class CRAZPAppointmentSorter;

    CRAZPLiveObject m_live;
    CRAZPLiveMark m_liveMark;
    // Kept apart, made when first changed (NULL until then): an occurrence
    // that nobody draws stays small, and a query's many occurrences lie
    // close together in memory.
    mutable XLayoutState* m_pLayout;
    CList<int, int>* m_pImages;
};

// Sorts appointments in the planner order on keys taken once per
// appointment; the key buffer is kept from one sort to the next.
class CRAZPAppointmentSorter
{
public:
    struct XKey
    {
        CRAZPAppointment* pApp;  // kept: made and read within one sort of those appointments
        // Day, long-first flag and time of day in one number (bPacked), for
        // starts from 1601 on; the parts below decide otherwise.
        LONGLONG nOrder;
        BOOL bPacked;
        BOOL bLong;
        LONGLONG nDay;  // the start's calendar day; LLONG_MIN when the start is not valid
        LONGLONG nStart;
        LONGLONG nDuration;
        const CString* pDescription;
    };

    static XKey GetKey(const CRAZPAppointment* pApp);
    // Negative, 0 or positive.
    static int CompareKeys(const XKey& k1, const XKey& k2);
    // The last step of the order: the descriptions.
    static int CompareDescriptions(const CString* pDescription1, const CString* pDescription2);
    // Sorts the first nCount entries of ppApps.
    void Sort(CRAZPAppointment** ppApps, INT_PTR nCount);

    // The same in steps: the keys are taken as the appointments are added
    // (while they were just made or read), then sorted into ppApps, which
    // has room for every appointment added since Begin.
    void Begin();
    void Add(const CRAZPAppointment* pApp);
    // Add for each of nCount appointments; what the keys read of the ones
    // after is asked for ahead.
    void Add(CRAZPAppointment* const* ppApps, size_t nCount);
    INT_PTR GetCount() const { return (INT_PTR)m_entries.size(); }
    // bByDay: appointments that compare equal may end in another order than
    // the plain quicksort gives them; the sort is the same otherwise.
    void SortAdded(CRAZPAppointment** ppApps, BOOL bByDay = FALSE);
    // Runs: appointments still to be made, the occurrences of one values
    // object at one time of day, length and description on several days.
    // A run is ordered once against the others; its days come in the
    // order of the days. BeginRun: the run of pValues's values over the
    // interval on day 0 (the same on its other days but for the day), or -1
    // where its key would need the object.
    INT_PTR BeginRun(const CRAZPAppointment* pValues, const CDateTime& dtStart, const CDateTime& dtFinish);
    // Adds a day (in days from the tick origin) to the last run begun: its
    // occurrence on that day. FALSE, and nothing added, where the run's key
    // does not pack on that day.
    BOOL AddRunDay(INT_PTR nRun, LONGLONG nDay);
    // The days added to runs since Begin; to the run of that index.
    INT_PTR GetRunDayCount() const { return (INT_PTR)m_runDays.size(); }
    INT_PTR GetRunDayCount(INT_PTR nRun) const
    {
        return (INT_PTR)(m_runs[(size_t)nRun].nEnd - m_runs[(size_t)nRun].nFirst);
    }
    // Whether every entry added sorts on its short key (the runs are merged
    // only among such).
    BOOL AllPacked() const;
    // Each run day, run by run, is made by fn(run, day) (day: its start's day
    // in days from the tick origin) and added as an appointment; the runs
    // are then empty.
    template <class Fn> void MakeRuns(Fn fn)
    {
        for (size_t r = 0; r < m_runs.size(); r++)
        {
            for (size_t i = m_runs[r].nFirst; i < m_runs[r].nEnd; i++)
                Add(fn((INT_PTR)r, (LONGLONG)m_runDays[i]));
        }
        ClearRuns();
    }
    // SortAdded with the run days merged in: ppApps has room for both; each
    // run day is made by fn(run, day) where it comes in the order. nWritten
    // tells how much of ppApps was written, also when fn throws.
    template <class Fn> void SortAddedWithRuns(CRAZPAppointment** ppApps, INT_PTR& nWritten, Fn fn)
    {
        nWritten = 0;
        SortEntries(TRUE);
        OrderRunDays();
        const XEntry* entries = m_entries.data();
        const size_t nEntries = m_entries.size();
        size_t k = 0;
        INT_PTR nOut = 0;
        try
        {
            for (ULONGLONG nRunDay : m_runOrder)
            {
                const LONGLONG nDay = (LONGLONG)(nRunDay >> 32);
                const XRun& run = m_runs[(size_t)(nRunDay & 0xFFFFFFFFu)];
                XEntry entry = run.entry;
                entry.nOrder |= nDay << 41;
                while (k < nEntries && Less(entries[k], entry))
                    ppApps[nOut++] = entries[k++].pApp;
                ppApps[nOut] = fn((INT_PTR)(nRunDay & 0xFFFFFFFFu), nDay);
                nOut++;
            }
        }
        catch (...)
        {
            nWritten = nOut;
            throw;
        }
        while (k < nEntries)
            ppApps[nOut++] = entries[k++].pApp;
        nWritten = nOut;
    }

private:
    // The first steps of a key; the whole key is taken again where these do not decide.
    struct XEntry
    {
        LONGLONG nOrder;
        LONGLONG nDuration;
        const CString* pDescription;  // equal texts: the same place
        CRAZPAppointment* pApp;  // kept: made and read within one sort of those appointments
        ULONGLONG nTextKey;  // see TextKey
        BOOL bPacked;
        BOOL bTextKey;
    };
    // The descriptions' order within their first seven characters, for a text
    // whose first character is ASCII: its lower case, then the characters as
    // they are (0 for an empty text). FALSE for other texts.
    static BOOL TextKey(const CString& str, ULONGLONG& nKey);
    struct XRun
    {
        XEntry entry;  // the key on day 0
        size_t nFirst, nEnd;  // its days in m_runDays
    };
    // The packed entry of the values, or FALSE where they do not pack.
    BOOL PackEntry(XEntry& entry, CRAZPAppointment* pApp, const CDateTime& dtStart, const CDateTime& dtFinish,
                   BOOL bAllDay) const;
    // Sorts the entries added (bByDay as for SortAdded).
    void SortEntries(BOOL bByDay);
    // Lists the run days in the planner order in m_runOrder (day << 32 | run).
    void OrderRunDays();
    void ClearRuns();
    bool Less(const XEntry& e1, const XEntry& e2) const;
    void TakeText(const CString* pDescription);
    // Adds the packed entry of the values; FALSE where they do not pack.
    BOOL AddPacked(CRAZPAppointment* pApp, const CDateTime& dtStart, const CDateTime& dtFinish, BOOL bAllDay);
    void QuickSort(XEntry* entries, INT_PTR lo, INT_PTR hi) const;
    void InsertionSort(XEntry* entries, size_t nCount) const;

    // The first text added of the same content: equal texts are one place.
    const CString* Canonical(const CString* pText);

    std::vector<XEntry> m_entries;
    const CString* m_pLastText = NULL;  // the text of the last entry added, its first equal and key
    const CString* m_pLastCanonical = NULL;
    ULONGLONG m_nLastTextKey = 0;
    BOOL m_bLastTextKey = FALSE;
    struct XTextSlot
    {
        const CString* pText;
        UINT nHash;
        UINT nStamp;  // the slot is in use by the sort of this stamp
    };
    std::vector<XTextSlot> m_textSlots;  // open addressing, a power of two
    UINT m_nStamp = 0;
    size_t m_nTexts = 0;
    std::vector<XRun> m_runs;
    std::vector<int> m_runDays;           // the days of the runs, run after run
    int m_nRunDayMin = 0, m_nRunDayMax = 0;
    std::vector<ULONGLONG> m_runOrder;    // see OrderRunDays
    std::vector<size_t> m_runRanks;       // the runs in their order
    std::vector<XEntry> m_dealt;         // the entries dealt to their buckets
    std::vector<size_t> m_dayStarts;     // where each bucket's entries begin, and the end
    std::vector<size_t> m_dayNext;       // where the next entry of each bucket goes
};

// Sorts the first nCount entries in the planner order.
void SortAppointments(CArray<CRAZPAppointment*, CRAZPAppointment*>& arApps, int nCount);
// Time text by the user locale (every caller passes TIME_NOSECONDS, FALSE).
CString FormatTimeText(const CDateTime& time, DWORD dwFlags, BOOL bSystemFormat = FALSE);
// Clones an appointment through its property list (same run-time class).
CRAZPAppointment* RAZPCloneAppointment(const CRAZPAppointment* pSource);
