// CRAZPPlannerView: the common base of the planner's day, work-week, week and
// month views. A view is not a window: the manager control forwards its input
// to the current view, which keeps the date, range and selection, lays the
// queried appointments out and paints into the control's client area.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>
#include <ole2.h>
#include "RAZPAppointmentStorage.h"
#include "RAZPControlLink.h"
#include <vector>

class CRAZPPlannerManagerCtrl;
class COleDataObject;
typedef DWORD DROPEFFECT;  // as the framework's OLE header has it


// Hit codes of the views.
enum
{
    RAZP_PLANNER_HIT_NOWHERE = 0,
    RAZP_PLANNER_HIT_TIMEBAR = 1,
    RAZP_PLANNER_HIT_CAPTION = 2,
    RAZP_PLANNER_HIT_ALLDAY = 3,
    RAZP_PLANNER_HIT_CLIENT = 4,
    RAZP_PLANNER_HIT_DAY_CAPTION = 5,
    RAZP_PLANNER_HIT_ICON_UP = 6,
    RAZP_PLANNER_HIT_ICON_DOWN = 7,
    RAZP_PLANNER_HIT_APPOINTMENT = 8,
    RAZP_PLANNER_HIT_APPOINTMENT_LEAD = 9,
    RAZP_PLANNER_HIT_APPOINTMENT_TOP = 10,
    RAZP_PLANNER_HIT_APPOINTMENT_BOTTOM = 11,
    RAZP_PLANNER_HIT_APPOINTMENT_LEFT = 12,
    RAZP_PLANNER_HIT_APPOINTMENT_RIGHT = 13
};

const UINT_PTR RAZP_PLANNER_EDIT_TIMER = 2005;
const UINT RAZP_PLANNER_EDIT_ID = 2;

// Date helpers shared by the views and the control.
inline BOOL RAZPIsEmptyDate(const CDateTime& date) { return date == CDateTime(); }
inline CDateTime RAZPDayOf(const CDateTime& date)
{
    return date.GetStatus() == CDateTime::valid ? CDateTime(date.GetYear(), date.GetMonth(), date.GetDay()) : date;
}
inline CDateTimeSpan RAZPDays(LONGLONG nDays) { return CDateTimeSpan(nDays, 0, 0, 0); }
inline CDateTimeSpan RAZPDayRest() { return CDateTimeSpan(0, 23, 59, 59); }
// |a - b| in whole days and the direction, for ShiftAppointments.
CDateTimeSpan RAZPAbsSpan(const CDateTime& a, const CDateTime& b);
BOOL RAZPIsLongAppointment(const CRAZPAppointment* pApp);

class CRAZPPlannerView : public CObject
{
    DECLARE_DYNAMIC(CRAZPPlannerView)
    friend class CRAZPPlannerManagerCtrl;

public:
    virtual ~CRAZPPlannerView();

    virtual CDateTime CalculateDateStart(const CDateTime& date) const = 0;
    virtual BOOL IsDateInSelection(const CDateTime& date) const;
    virtual void SetSelection(const CDateTime& start, const CDateTime& end, BOOL bRedraw = TRUE);
    virtual CDateTime GetDateFromPoint(const CPoint& point) const;
    virtual CRAZPAppointment* GetAppointmentFromPoint(const CPoint& point);
    virtual void SetDate(const CDateTime& date);
    virtual void SetDateInterval(const CDateTime&, const CDateTime&) {}
    virtual void SetCompressWeekend(BOOL) {}
    virtual BOOL IsCompressWeekend() const { return FALSE; }
    virtual void SetDrawTimeFinish(BOOL) {}
    virtual BOOL IsDrawTimeFinish() const { return FALSE; }
    virtual void SetDrawTimeAsIcons(BOOL) {}
    virtual BOOL IsDrawTimeAsIcons() const { return FALSE; }
    virtual BOOL IsDrawShadow() const { return FALSE; }
    // Ends an open in-place edit first: FALSE when the parent's handler of
    // that, or a hook of the query, destroyed the control (and with it this
    // view).
    virtual BOOL QueryAppointments();
    virtual void GetCaptionFormat(CStringArray& arFormats) const = 0;
    virtual void AdjustLayout(BOOL bRedraw = TRUE);
    virtual void AdjustScrollSizes(CDC* pDC, const CRect& rectClient) = 0;
    virtual void AdjustRects() = 0;
    virtual void AdjustAppointments() = 0;
    virtual void AdjustCaptionFormat(CDC* pDC);
    virtual void AdjustScrollBar();
    virtual int HitTest(const CPoint& point) const;
    virtual int HitTestArea(const CPoint& point) const;
    virtual int HitTestAppointment(const CPoint& point) const;
    virtual DROPEFFECT HitTestDrag(DWORD dwKeyState, const CPoint& point) const;
    virtual void CheckVisibleAppointments(const CDateTime& date, const CRect& rectArea, BOOL bFull);
    virtual void ClearUpDownIcons();
    virtual void AdjustUpDownIcons(BOOL bBelowOnly);
    virtual void OnPaint(CDC* pDC, const CRect& rectClient) = 0;
    virtual void OnDrawClient(CDC* pDC, const CRect& rect) = 0;
    virtual BYTE OnDrawAppointments(CDC* pDC, const CRect& rect, const CDateTime& date);
    virtual void OnDrawUpDownIcons(CDC* pDC);
    virtual void OnDrawHeader(CDC* pDC, const CRect& rect, int nCellWidth);
    virtual void OnDrawCaption(CDC* pDC, CRect rect, const CString& strText, COLORREF clrText, int nAlign,
                               BOOL bHighlight);
    virtual void OnDrawCaptionDate(CDC* pDC, CRect rect, const CDateTime& date, COLORREF clrText, int nAlign,
                                   BOOL bHighlight);
    virtual void OnDrawAppointment(CDC* pDC, CRAZPAppointment* pApp, CRAZPAppointmentDrawStructEx* pDS);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    virtual BOOL OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual BOOL OnLButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnLButtonUp(UINT nFlags, CPoint point);
    virtual BOOL OnRButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnTimer(UINT_PTR nIDEvent);
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll);
    virtual CRect GetViewRect() const { return m_rectView; }
    virtual DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual HFONT SetFont(HFONT hFont);
    virtual void OnActivate(CRAZPPlannerManagerCtrl* pCtrl, const CRAZPPlannerView* pPrevView);
    virtual void OnDeactivate(CRAZPPlannerManagerCtrl* pCtrl);
    virtual BOOL CanDragAppointment() const;
    virtual BOOL IsResizeHit(int nHit) const { return nHit >= RAZP_PLANNER_HIT_APPOINTMENT_TOP && nHit <= RAZP_PLANNER_HIT_APPOINTMENT_RIGHT; }
    virtual CDateTimeSpan GetMinimumSpan() const { return RAZPDays(1); }
    virtual int BeginChangeOperation();
    // The same for a press at a client point (the cursor may have moved on since).
    virtual int BeginChangeOperation(const CPoint& point);
    virtual void EndChangeOperation();
    virtual void CancelChangeOperation();
    virtual BOOL IsDragPointUnchanged() const;
    virtual void StartEditAppointment(CRAZPAppointment* pApp);
    // Ends every open in-place edit, keeping its text; FALSE when the
    // parent's handlers of the update destroyed the control (and this view).
    virtual BOOL StopEditAppointment();
    virtual COLORREF GetSeparatorColor(BOOL bWorkingHours, BOOL bHour) const;
    virtual void OnFillTimeArea(CDC* pDC, CRect rect, BOOL bWorkTime);
    virtual COLORREF OnFillAppointment(CDC* pDC, CRect rect, BOOL bFirst, BOOL bSelected, BOOL bNoLine);
    virtual void AddUpDownIcon(BYTE, const CRect&) {}

    void StartEditTimer();
    void KillEditTimer();
    // Asks the control, once per new layout, to update its tips after the paint.
    void UpdateToolTips();
    void ClearDropPreview();
    HFONT SelectFont(CDC* pDC);
    CSize GetClockIconSize() const;
    void DrawClockIcon(CDC* pDC, const CPoint& point, const CDateTime& time) const;
    static BOOL IsAppointmentOnDate(const CRAZPAppointment* pApp, const CDateTime& date);

    // State read by the control and the tests.
    const CDateTime& GetDate() const { return m_Date; }
    const CDateTime& GetDateStart() const { return m_DateStart; }
    const CDateTime& GetDateEnd() const { return m_DateEnd; }
    const CDateTime& GetSelectionStart() const { return m_SelStart; }
    const CDateTime& GetSelectionEnd() const { return m_SelEnd; }
    const CDateTime& GetDragStartDate() const { return m_dtDragStart; }
    const CDateTime& GetDragDate() const { return m_dtDrag; }
    int GetViewDuration() const;
    int GetRowHeight() const { return m_nRowHeight; }
    int GetScrollPosition() const { return m_nScrollOffset; }
    int GetScrollMaximum() const { return m_nScrollTotal; }
    int GetScrollPage() const { return m_nScrollPage; }
    const CString& GetCurrentCaptionFormat() const { return m_strCaptionFormat; }
    const CArray<CRect, CRect&>& GetDayRects() const { return m_DayRects; }
    const CArray<CRect, CRect&>& GetUpRects() const { return m_UpRects; }
    const CArray<CRect, CRect&>& GetDownRects() const { return m_DownRects; }
    const XRAZPAppointmentArray& GetDropPreview() const { return m_arDragAppointments; }
    int GetPreviewChanged() const { return m_nPreviewChanged; }
    BOOL IsActive() const { return m_bActive; }
    HFONT GetFont() const { return (HFONT)m_Font.GetSafeHandle(); }
    CRAZPPlannerManagerCtrl* GetPlanner() const { return m_pPlanner; }
    CRAZPAppointment* GetChangeAppointment() const { return ChangeApp(); }

protected:
    CRAZPPlannerView();

    // One appointment piece being painted: what every drawing step reads,
    // the colours from the visual manager, and the rectangle each step
    // narrows for the next.
    struct AppointmentPaint
    {
        CDC* pDC;  // kept: a paint record (a local) for the one piece being painted
        CRAZPAppointment* pApp;  // kept: a paint record (a local) for the one piece being painted
        CRAZPAppointmentDrawStructEx* pDS;  // kept: a paint record (a local) for the one piece being painted
        DWORD dwStyle;
        BOOL bRounded;  // draw flag 2: rounded shapes
        BOOL bPlain;    // draw flag 4: plain selection
        BOOL bLong;
        BOOL bSelected;
        int nBorder;  // 1 first piece, 2 last piece, 3 both
        CRect rectPiece;
        CRect rect;
        COLORREF clrBack1, clrBack2, clrFrame1, clrFrame2, clrText;
    };
    // FALSE when there is nothing to paint with or on.
    BOOL BeginAppointmentPaint(CDC* pDC, CRAZPAppointment* pApp, CRAZPAppointmentDrawStructEx* pDS,
                               AppointmentPaint& ap);
    void GetAppointmentColors(AppointmentPaint& ap);
    // Clock icons of a long appointment's start (first piece) and finish
    // (last piece) when they are not at midnight; the rectangle narrows.
    void DrawLongAppointmentClocks(AppointmentPaint& ap) const;
    // Start and, with room and the finish shown, finish clock icons of a
    // timed appointment at the left of the rectangle.
    void DrawTimedAppointmentClocks(AppointmentPaint& ap) const;
    // The recurrence image and the appointment's images that fit from x on;
    // TRUE when some did not fit.
    static BOOL CollectAppointmentImages(const CRAZPAppointment* pApp, int& x, int nRight, CArray<int, int>& arImages);
    // Draws the images from a point onwards; returns the x after them.
    static int DrawAppointmentImages(CDC* pDC, CPoint point, const CArray<int, int>& arImages);
    // Top and bottom lines of a long appointment's piece, with the sides of
    // its first and last piece; and the lines of a selected one.
    static void DrawLongAppointmentEdges(CDC* pDC, const CRect& rect, int nBorder);
    static void DrawLongAppointmentSelection(CDC* pDC, const CRect& rect, int nBorder);

    // The control's state, read through the active control.
    HWND GetPlannerHwnd() const;
    // A key pressed while an appointment is moved or resized cancels the
    // change; TRUE when one was under way (the key is then used up).
    BOOL CancelChangeOnKey() const;
    BOOL IsReadOnly() const;
    XRAZPAppointmentArray* GetQueriedAppointments() const;
    // TRUE when the control's query holds the appointment.
    BOOL IsQueried(const CRAZPAppointment* pApp) const;
    BOOL IsDragging() const;
    DROPEFFECT GetDropEffect() const;
    BOOL IsCaptured() const;
    int GetTimeDelta() const;
    void RedrawPlanner() const;
    // Where the mouse was when the message being handled was made.
    CPoint GetMessageClientPos() const;
    // The drop preview takes part in layout and drawing.
    BOOL IsPreviewCounted() const;
    // A selected queried appointment that a move drag is carrying away.
    BOOL IsMovedAway(const CRAZPAppointment* pApp) const;
    // Drop data read for the preview into a temporary storage at the drag date;
    // *pbNoData tells a failure because the data holds no appointments at all.
    BOOL ReadDropAppointments(COleDataObject* pDataObject, XRAZPAppointmentArray& arApps, BOOL* pbNoData = NULL);
    void ResetDropStorage();
    // Shared by the week and month views: whole-day selection, week stepping
    // of the scroll bar and the down icon in a cell's lower right corner.
    void SetSelectionWholeDays(const CDateTime& start, const CDateTime& end, BOOL bRedraw);
    BOOL OnVScrollWeeks(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void AddCellDownIcon(BYTE nFlags, const CRect& rectDay);
    // Moves the end of a whole-day selection to c, scrolling a week when c leaves the range.
    BOOL MoveCellSelection(const CDateTime& c, BOOL bShift);
    // The scroll position a scroll-bar code asks for, unclamped.
    int NewScrollPosition(UINT nSBCode, UINT nPos) const;
    void FillDropStorage(XRAZPAppointmentArray& arApps);
    void DeletePreviewOccurrences();
    // For each day of the range, the appointments of the list on that day
    // (IsAppointmentOnDate) in the list's order; costs the days each spans.
    typedef std::vector<std::vector<CRAZPAppointment*>> XDayLists;
    void ListByDay(const XRAZPAppointmentArray* pList, XDayLists& days) const;
    // Marks the pieces of the date that lie in the area visible; with bBand,
    // those of long appointments in the band of nBandHeight above the area.
    void CheckVisibleOnDate(const CDateTime& date, const CRect& rectArea, BOOL bFull, BOOL bBand, int nBandHeight);
    // Marks an appointment's piece of the date visible when it lies in the area.
    static void CheckVisibleInArea(CRAZPAppointment* pApp, const CDateTime& date, const CRect& rectArea, BOOL bFull);

    CRect m_rectView;
    int m_nRowHeight;
    int m_nScrollOffset;
    int m_nScrollTotal;
    int m_nScrollPage;
    CDateTime m_Date;
    CDateTime m_DateStart;
    CDateTime m_DateEnd;
    CDateTime m_SelStart;
    CDateTime m_SelEnd;
    CArray<CRect, CRect&> m_DayRects;
    CArray<CRect, CRect&> m_UpRects;
    CArray<CRect, CRect&> m_DownRects;
    CDateTime m_dtDragStart;        // date under the cursor when a change operation began
    CDateTime m_dtDrag;             // date under the cursor now
    int m_nPreviewChanged;          // 0 nothing, 1 place again, 2 lay out again
    CRAZPPlannerManagerCtrl* m_pPlanner;  // the control while active; kept: set by OnActivate, cleared by OnDeactivate, which the control runs before it ends
    CString m_strCaptionFormat;
    CFont m_Font;
    BOOL m_bActive;
    CRAZPAppointmentBaseStorage* m_pDragAppointments;  // owned: deleted by ClearDropPreview (and ~CRAZPPlannerView)
    XRAZPAppointmentArray m_arDragAppointments;         // drop preview
    XRAZPAppointmentArray m_arPreviewOwned;             // occurrences the preview query made
    UINT_PTR m_nEditTimer;
    HCURSOR m_hHResizeCursor;
    HCURSOR m_hVResizeCursor;
    // The appointment a move or resize changes; NULL once it is deleted.
    CRAZPAppointment* ChangeApp() const { return m_changeApp.Get(); }
    void SetChangeApp(CRAZPAppointment* pApp) { m_changeApp.Set(pApp); }
    CRAZPControlLink<CRAZPAppointment> m_changeApp;
    int m_nChangeHit;
    CDateTime m_dtChangeFiled;
    BOOL m_bChanged;
    CRAZPAppointmentPropertyList m_ChangeTimes;
    int m_nStartHit;
    int m_nLastHit;
    int m_nPressHit;                // appointment hit code where the change operation began
    BOOL m_bInChange;               // between BeginChangeOperation and EndChangeOperation
    BOOL m_bNoEditOnRelease;        // the release ends a resize by an edge or a double-click: no edit
    BOOL m_bUpdateToolTips;

private:
    // The steps of painting a piece in a week or month cell.
    void ShapeCellAppointment(AppointmentPaint& ap, CRgn& rgn);
    void FillCellAppointment(AppointmentPaint& ap);
    void FrameCellAppointment(AppointmentPaint& ap, CRgn& rgn);
    // Start and finish times as icons or text; TRUE when they did not fit.
    BOOL DrawCellAppointmentTimes(AppointmentPaint& ap);
    void SetCellAppointmentRects(AppointmentPaint& ap);
    // Images and description; TRUE when something was left out.
    BOOL DrawCellAppointmentContent(AppointmentPaint& ap, BOOL bCut);
};

// An appointment's rectangle of a day in the view set or, with bPrintSet,
// the print set; and whether it has pieces there already.
CRect RAZPGetPieceRect(const CRAZPAppointment* pApp, const CDateTime& day, BOOL bPrintSet);
void RAZPSetPieceRect(CRAZPAppointment* pApp, const CRect& rect, const CDateTime& day, BOOL bPrintSet);
BOOL RAZPHasPieces(const CRAZPAppointment* pApp, BOOL bPrintSet);

// Places an appointment's piece of a week or month cell in row nRow of the
// cell's area (rows nPitch apart): a long appointment continuing along a
// line of cells keeps the row of the day before; a new piece (a timed one
// crossing midnight, a long one wrapping to the next line) is recorded once
// nOffset lower first. Returns the row the piece took.
int RAZPPlaceInCell(CRAZPAppointment* pApp, const CDateTime& date, const CRect& cell, const CRect& area, int nRow,
                    int nRowHeight, int nPitch, BOOL bContinuesLine, BOOL bLineBreaks, int nOffset, BOOL bPrintSet);

// An appointment dropped on a day view at a date: a long one dropped on the
// time grid becomes a timed one, a timed one dropped on the all-day area an
// all-day one, either starting and finishing at the date.
void RAZPFitToDropArea(CRAZPAppointment* pApp, BOOL bAllDayArea, const CDateTime& date);
