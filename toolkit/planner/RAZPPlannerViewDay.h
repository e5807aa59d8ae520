// CRAZPPlannerViewDay: one or more days side by side as columns of time
// slots, with a time bar, a caption band, an all-day area and the
// current-time marker. Base of the work-week view.
#pragma once
#include "RAZPPlannerView.h"

const UINT_PTR RAZP_PLANNER_TIME_TIMER = 1974;

class CRAZPPlannerViewDay : public CRAZPPlannerView
{
    DECLARE_DYNCREATE(CRAZPPlannerViewDay)
public:
    CRAZPPlannerViewDay();
    virtual ~CRAZPPlannerViewDay();

    virtual CDateTime CalculateDateStart(const CDateTime& date) const;
    virtual BOOL IsDateInSelection(const CDateTime& date) const;
    virtual void SetSelection(const CDateTime& start, const CDateTime& end, BOOL bRedraw = TRUE);
    virtual CDateTime GetDateFromPoint(const CPoint& point) const;
    virtual void SetDate(const CDateTime& date);
    // FALSE, view unchanged, for an end before the start.
    virtual void SetDateInterval(const CDateTime& start, const CDateTime& end);
    virtual BOOL IsDrawShadow() const { return TRUE; }
    virtual void GetCaptionFormat(CStringArray& arFormats) const;
    virtual void AdjustScrollSizes(CDC* pDC, const CRect& rectClient);
    virtual void AdjustRects();
    virtual void AdjustAppointments();
    virtual void AdjustScrollBar();
    virtual int HitTest(const CPoint& point) const;
    virtual int HitTestArea(const CPoint& point) const;
    virtual void CheckVisibleAppointments(const CDateTime& date, const CRect& rectClip, BOOL bFull);
    virtual void OnPaint(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawClient(CDC* pDC, const CRect& rect);
    virtual BYTE OnDrawAppointments(CDC* pDC, const CRect& rect, const CDateTime& date);
    virtual void OnDrawAppointment(CDC* pDC, CRAZPAppointment* pApp, CRAZPAppointmentDrawStructEx* pDS);
    virtual BOOL OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual BOOL OnLButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual BOOL OnTimer(UINT_PTR nIDEvent);
    virtual CRect GetViewRect() const;
    virtual DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnActivate(CRAZPPlannerManagerCtrl* pCtrl, const CRAZPPlannerView* pPrevView);
    virtual void OnDeactivate(CRAZPPlannerManagerCtrl* pCtrl);
    virtual CDateTimeSpan GetMinimumSpan() const;
    virtual void StartEditAppointment(CRAZPAppointment* pApp);
    virtual void AddUpDownIcon(BYTE nFlags, const CRect& rectDay);

    virtual void OnDrawDayCaptions(CDC* pDC, const CRect& rectBand);
    virtual void OnDrawAllDayArea(CDC* pDC, const CRect& rectArea);
    virtual void OnDrawTimeLine(CDC* pDC, const CRect& rectMarker);
    virtual void OnDrawTimeBar(CDC* pDC, const CRect& rectBar, BOOL bDrawCurrentTime);
    virtual void OnDrawDurationBars(CDC* pDC);
    virtual CDateTime GetNextDateStart() const;
    virtual CDateTime GetPrevDateStart() const;

    // With bRedraw, the time bar is drawn again at once (OnTimer).
    void StartTimer(BOOL bRedraw);
    void StopTimer(BOOL bRedraw);
    // The minute timer alone, nothing drawn.
    void RunTimeTimer();
    void EndTimeTimer();
    BOOL IsCurrentTimeVisible() const;
    BOOL IsTimerRunning() const { return m_nTimerID != 0; }
    const CRect& GetTimeBarRect() const { return m_rectTimeBar; }
    int GetCaptionHeight() const { return m_nHeaderHeight; }
    int GetAllDayHeight() const { return m_nHeaderAllDayHeight; }
    BOOL IsWholeDaySelected(int nDay) const
    {
        return nDay >= 0 && nDay < m_arWholeDays.GetSize() && m_arWholeDays[nDay] != 0;
    }

protected:
    // Rows per day, slot minutes, working rows.
    int GetRowsPerDay() const { return 1440 / GetTimeDelta(); }
    void GetWorkingRows(int& nStart, int& nEnd) const;
    // Places the day's timed appointments of one list into sub-columns.
    // Activation on a range of whole days with the first working slot selected.
    void ActivateRange(CRAZPPlannerManagerCtrl* pCtrl, const CDateTime& start, int nDays);
    void PlaceDayColumns(XRAZPAppointmentArray& arDay, const CRect& rectDay, const CDateTime& day);

    CRect m_rectTimeBar;
    int m_nHeaderHeight;
    int m_nHeaderAllDayHeight;
    CDateTime m_CurrentTime;
    UINT_PTR m_nTimerID;
    CArray<int, int> m_arWholeDays;

private:
    // The keyboard's selection moves.
    CDateTime GetLastSlotOfDay() const;
    void PageSelection(BOOL bUp, BOOL bShift, CDateTime A, CDateTime B);
    void SelectWorkingBound(BOOL bHome, BOOL bShift, CDateTime A, CDateTime B);
    void StepSelectionSlot(BOOL bUp, BOOL bShift, CDateTime& A, CDateTime& B) const;
    void StepSelectionDay(BOOL bLeft, BOOL bShift, CDateTime& A, CDateTime& B) const;
    void MoveSelection(BOOL bUp, const CDateTime& A, const CDateTime& B);

    // The steps of painting a piece in a day column or the all-day area.
    void ShapeDayAppointment(AppointmentPaint& ap, CRgn& rgn, CRect& rectClipSaved);
    void FillDayAppointment(AppointmentPaint& ap);
    // The duration bar at a timed piece's left; TRUE when its start or
    // finish lies between two slots.
    BOOL DrawDurationBar(AppointmentPaint& ap);
    // Clocks, images, times and description; TRUE when something was left out.
    BOOL DrawDayAppointmentContent(AppointmentPaint& ap, BOOL bUnaligned);
    // Start and finish as text, for a timed piece not aligned to the slots.
    void DrawUnalignedTimes(AppointmentPaint& ap);
    void SetDayAppointmentRects(AppointmentPaint& ap);
    void FrameDayAppointment(AppointmentPaint& ap, CRgn& rgn, const CRect& rectClipSaved);
};

// Spreads the timed appointments of one day over side-by-side columns: an
// appointment overlapping the last one kept in a column moves to the next
// column; each then reaches right to the first later column that holds
// something at the same time, less a gap. Works on the view rectangles or,
// with bPrintSet, on the print rectangles.
void RAZPSpreadOverColumns(XRAZPAppointmentArray& arDay, const CRect& rectDay, const CDateTime& day, int nGap,
                           BOOL bPrintSet);

// Lays long appointments out in rows of the all-day band: a piece of one
// row's height at yTop on each day they cover, then each moved down by
// nPitch until its first piece overlaps none of the earlier ones'. Works on
// the view rectangles or, with bPrintSet, on the print rectangles.
void RAZPPlaceAllDayRows(const XRAZPAppointmentArray& arLong, const CArray<CRect, CRect&>& arDayRects,
                         const CDateTime& dtFirstDay, int yTop, int nRowHeight, int nPitch, BOOL bPrintSet);

// A timed appointment's piece of a day in a column of rows of nRowMinutes
// from yTop, between xLeft and xRight: from the row of its start to the row
// its finish falls in, one row for a point in time; a piece of an
// appointment crossing midnight runs to the day's end or from its top.
CRect RAZPTimedPieceRect(const CRAZPAppointment* pApp, const CDateTime& day, int xLeft, int xRight, int yTop,
                         int nRowHeight, int nRowMinutes);
