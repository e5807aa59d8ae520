// CRAZPCalendar: a month-calendar window showing one or more whole months,
// with single or multiple selection of days and weeks, marked and coloured
// days, scroll buttons, a month picker on the captions, an optional Today
// button, and a link to a planner control (keys and dropped appointments).
#pragma once
#include <afxwin.h>
#include <afxtempl.h>
#include <afxole.h>
#include "RAZPControlLink.h"
#include "RAZPDateTime.h"
#include "RAZPPlannerDropTarget.h"

class CRAZPPlannerManagerCtrl;
class CRAZPMonthPickerWnd;
class CRAZPDateTimeCtrl;

// Sent to the owner: wParam 0, lParam the calendar's window.
extern UINT RAZM_CALENDAR_ON_SELCHANGED;
// Sent to the owner: wParam (first year << 16) | first month, lParam the calendar's window.
extern UINT RAZM_CALENDAR_ON_MONTHCHANGED;

struct RAZP_CALENDAR_COLORS
{
    COLORREF clrCaption;
    COLORREF clrCaptionText;
    COLORREF clrSelected;
    COLORREF clrSelectedText;
    COLORREF clrTodayBorder;
};

// Switches the C runtime to the user's default locale for formatting month
// and day names, and back to the previous locale when it goes.
class CRAZPDefaultLocale
{
public:
    CRAZPDefaultLocale();
    ~CRAZPDefaultLocale();

    // "<language>_<country>" in English names of the user's default locale.
    static CString GetUserLocaleName();

private:
    CString m_strPrevLocale;  // a copy: the runtime reuses the buffer it returns
    BOOL m_bSwitched;

    CRAZPDefaultLocale(const CRAZPDefaultLocale&) = delete;
    CRAZPDefaultLocale& operator=(const CRAZPDefaultLocale&) = delete;
};

typedef CMap<CDateTime, const CDateTime&, int, int> XRAZPCalendarDateMap;
typedef CMap<CDateTime, const CDateTime&, COLORREF, COLORREF> XRAZPCalendarColorMap;

class CRAZPCalendar : public CWnd
{
    DECLARE_DYNAMIC(CRAZPCalendar)
    friend class CRAZPMonthPickerWnd;
    friend class CRAZPCalendarBar;

public:
    enum { nTodayButtonID = 101, nRepeatTimerID = 1, nRepeatFirstMs = 300, nRepeatNextMs = 100 };

    CRAZPCalendar();
    virtual ~CRAZPCalendar();

    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual void OnDrawMonth(CDC* pDC, CRect rect, int nMonthIndex);
    virtual void OnSelectionChanged();
    virtual void OnMonthChanged();

    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // The date-time control whose drop-down this calendar is; NULL otherwise.
    void SetDateTimeCtrl(CRAZPDateTimeCtrl* pCtrl);
    CRAZPDateTimeCtrl* GetDateTimeCtrl() const { return m_dateTimeCtrl.Get(); }

    // Options.
    void EnableMultipleSelection(BOOL bEnable = TRUE, int nMaxSelDates = -1);
    BOOL IsMultipleSelection() const { return m_bMultipleSelection; }
    int GetMaxSelection() const { return m_nMaxSelDates; }
    void EnableWeekNumbers(BOOL bEnable = TRUE);
    BOOL IsWeekNumbers() const { return m_bWeekNumbers; }
    void EnableTodayButton(BOOL bEnable = TRUE);
    BOOL IsTodayButton() const { return m_bShowTodayButton; }
    // 0 = Sunday .. 6 = Saturday in the first grid column; others are ignored.
    void SetFirstDayOfWeek(int nDay);
    int GetFirstDayOfWeek() const { return m_nFirstDayOfWeek; }
    void EnableGradientCaption(BOOL bEnable = TRUE);
    BOOL IsGradientCaption() const { return m_bGradientCaption; }
    // One month stretched over the client area.
    void SetSingleMonthMode(BOOL bSingle = TRUE);
    BOOL IsSingleMonthMode() const { return m_bSingleMonth; }
    void SetMargins(int nHorz, int nVert);
    int GetHorzMargin() const { return m_nHorzMargin; }
    int GetVertMargin() const { return m_nVertMargin; }
    // A day's own text colour; (COLORREF)-1 removes it.
    void SetDateColor(const CDateTime& date, COLORREF clr, BOOL bRedraw = TRUE);
    void ClearDateColors(BOOL bRedraw = TRUE);
    // Keys go to the planner and its dragged appointments may be dropped on
    // days; NULL unlinks. The drop target is registered while the window
    // exists. The link reads NULL once the planner's window has gone.
    void SetPlanner(CRAZPPlannerManagerCtrl* pPlanner);
    CRAZPPlannerManagerCtrl* GetPlanner() const { return m_planner.Get(); }
    // Cleared when the window goes: a planner following this calendar forgets it.
    const CRAZPLiveMark& LiveMark() const { return m_liveMark; }

    void RecalcLayout(BOOL bRedraw = TRUE);
    static int GetDaysInMonth(int nMonth, int nYear);
    // Cells before day 1 in a grid starting with nFirstDayOfWeek (0 = Sunday).
    static int GetFirstDayOffset(int nYear, int nMonth, int nFirstDayOfWeek);

    // Selection.
    void SetDate(const CDateTime& date);
    void SelectDate(const CDateTime& date, BOOL bAdd = FALSE, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    void SelectDates(const CList<CDateTime, const CDateTime&>& lstDates, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    void UnselectDate(const CDateTime& date, BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    BOOL ClearSelectedDates(BOOL bNotify = TRUE, BOOL bRedraw = TRUE);
    void GetSelectedDates(CList<CDateTime, const CDateTime&>& lstDates) const;
    CDateTime GetDate() const;
    BOOL IsDateSelected(const CDateTime& date) const;
    void OffsetSelection(const CDateTimeSpan& span);
    int GetSelectedCount() const { return (int)m_SelectedDates.GetCount(); }

    // Marks and colours.
    void SetMarkedDates(const CArray<CDateTime, const CDateTime&>& arDates, BOOL bRedraw = TRUE);
    BOOL IsDateMarked(int nYear, int nMonth, int nDay) const;
    int GetMarkedCount() const { return (int)m_MarkedDates.GetCount(); }
    COLORREF GetDateColor(const CDateTime& date) const;
    static CDateTime TruncateToDay(const CDateTime& date);

    // Geometry and hit tests, in client coordinates.
    int GetMonthIndex(int nYear, int nMonth) const;
    CDateTime GetMonthDate(int nIndex) const;
    BOOL GetMonthRect(int nIndex, RECT& rect) const;
    int GetMonthRectByDate(int nYear, int nMonth, RECT& rect) const;
    void GetDayRects(int nIndex, RECT rects[42], int& nFirstDayOffset, int& nPrevDays) const;
    BOOL GetDayRect(int nYear, int nMonth, int nDay, RECT& rect) const;
    CDateTime HitTestDate(CPoint point, int& nOutside, RECT* pRectCell = NULL) const;
    CDateTime HitTestDateInMonth(CPoint point) const;
    CDateTime HitTestWeek(CPoint point, BOOL bWeekColumnOnly) const;
    int HitTestCaption(CPoint point, RECT& rect) const;
    BOOL RedrawDate(const CDateTime& date);

    // The press that opened this calendar (a drop-down, a popup) is still
    // held: the calendar takes the mouse, and the release on one of its days
    // chooses that day as a click does; a release elsewhere leaves it open.
    void HoldMouseFromOpener();

    void ScrollPrevMonth();
    void ScrollNextMonth();

    // Layout results.
    int GetFirstMonth() const { return m_nFirstMonth; }
    int GetFirstYear() const { return m_nFirstYear; }
    int GetMonthCount() const { return m_nMonths; }
    int GetColumns() const { return m_nColumns; }
    CSize GetMonthSize() const { return CSize(m_nMonthWidth, m_nMonthHeight); }
    CSize GetCellSize() const { return CSize(m_nCellWidth, m_nRowHeight); }
    const CDateTime& GetFirstVisibleDate() const { return m_dtFirstVisible; }
    const CDateTime& GetLastVisibleDate() const { return m_dtLastVisible; }
    const CRect& GetPrevButtonRect() const { return m_rectPrev; }
    const CRect& GetNextButtonRect() const { return m_rectNext; }
    const CRect& GetDaysRect() const { return m_rectDays; }
    const CRect& GetDropRect() const { return m_rectDrop; }
    const CStringArray& GetDayNames() const { return m_arDayNames; }
    // Week number of the first grid row of a shown month (0 when week numbers are off).
    int GetWeekNumber(int nMonthIndex) const;
    // The number shown for a week number (54 reads as 1).
    static int GetDisplayedWeekNumber(int nWeek) { return nWeek == 54 ? 1 : nWeek; }
    CButton& GetTodayButton() { return m_btnToday; }
    BOOL IsMonthPickerOpen() const { return m_bMonthPickerOpen; }
    CRAZPMonthPickerWnd* GetMonthPicker() const { return m_pMonthPicker; }
    const RAZP_CALENDAR_COLORS& GetColors() const { return m_Colors; }

protected:
    virtual void PostNcDestroy();
    void SelectMonth(int nYear, int nMonth);  // first month and year, no layout
    void StepMonth(int& nYear, int& nMonth, int nDelta) const;
    // FALSE when a handler of its notices destroyed this calendar.
    BOOL ScrollMonth(int nDelta);
    // OffsetSelection without its notification.
    void MoveSelection(const CDateTimeSpan& span);
    // The notifications under a guard: FALSE when the handler destroyed this
    // calendar (a calendar without a window notifies nobody and stays).
    BOOL NotifySelectionChanged();
    BOOL NotifyMonthChanged();
    // A press of the mouse button: the second press of a double click counts as one.
    void Press(UINT nFlags, CPoint point);
    void OpenMonthPicker(int nMonthIndex, const CRect& rectCaption);
    // Closes an open picker without letting it write into this calendar.
    void CloseMonthPicker();
    void DrawDropFeedback(const CRect& rectNew, const CRect& rectOld);
    CWnd* GetNotifyWnd() const;

    void OnNcPaint();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnCancelMode();
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnKillFocus(CWnd* pNewWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnToday();
    DECLARE_MESSAGE_MAP()

    XRAZPCalendarDateMap m_SelectedDates;  // days selected, value 1
    XRAZPCalendarDateMap m_MarkedDates;    // days drawn bold
    XRAZPCalendarColorMap m_DateColors;    // text colours of single days
    BOOL m_bSingleMonth;
    BOOL m_bWeekNumbers;
    BOOL m_bGradientCaption;
    int m_nMonthWidth;
    int m_nMonthHeight;
    int m_nMonths;     // columns x rows
    int m_nColumns;
    int m_nCellWidth;
    int m_nRowHeight;
    int m_nFirstMonth;  // 1..12
    int m_nFirstYear;
    int m_nFirstDayOfWeek;  // 0 = Sunday
    CStringArray m_arDayNames;  // initials in grid column order
    CRect m_rectPrev;
    CRect m_rectNext;
    BOOL m_bRepeatFirstPhase;  // the scroll button still repeats at the slow rate
    int m_nRepeatCount;        // slow repetitions done
    BOOL m_bRepeatForward;     // the held button is the next-month one
    CRect m_rectRepeat;        // the held scroll button
    BOOL m_bShowTodayButton;
    CButton m_btnToday;
    CDateTime m_dtFirstVisible;  // day 1 of the first month, 00:00
    CDateTime m_dtLastVisible;   // last day of the last month, 23:59:59
    BOOL m_bMultipleSelection;
    int m_nMaxSelDates;  // stored, not enforced
    CRAZPControlLink<CRAZPPlannerManagerCtrl> m_planner;
    // Owned; on the heap: the system's drag loop may still hold it when a
    // handler of a drop on this calendar deletes the calendar.
    CRAZPPlannerDropTarget* m_pDropTarget;  // owned: handed to DeleteForOwner by ~CRAZPCalendar
    CRect m_rectDrop;  // cell outlined as drop feedback
    RAZP_CALENDAR_COLORS m_Colors;
    CDateTime m_dtDragCurrent;  // day under the mouse while the button is held
    CDateTime m_dtDragAnchor;   // day where the button went down; empty when idle
    BOOL m_bHeldFromOpener = FALSE;  // the mouse is held since the press that opened it
    BOOL m_bWeekDrag;
    BOOL m_bSelectionChanged;  // since the button went down
    int m_nVertMargin;
    int m_nHorzMargin;
    int m_nLeftColumnWidth;  // week numbers
    int m_nRightMargin;
    CArray<int, int> m_arWeekNumbers;  // of the first grid row of each shown month
    CRect m_rectDays;  // client area less the Today-button strip
    BOOL m_bMonthPickerOpen;
    BOOL m_bShiftSelection;  // a one-month scroll is recalculating the layout
    BOOL m_bDeleteOnDestroy;  // popup mode
    CRAZPControlLink<CRAZPDateTimeCtrl> m_dateTimeCtrl;  // NULL once the control's window goes
    CRAZPMonthPickerWnd* m_pMonthPicker;  // the open picker, closed with this window; kept: cleared by CloseMonthPicker and by the picker's destructor
    BOOL m_bDropTargetRegistered;
    CRAZPLiveMark m_liveMark;

private:
    // The steps of drawing one month.
    void DrawMonthCaption(CDC* pDC, const CRect& rect, const CDateTime& first);
    // One day cell: selection, colour, bold mark, today's frame.
    void DrawDayCell(CDC* pDC, const CRect& rectCell, const CDateTime& day, BOOL bThisMonth, BOOL bSelected,
                     UINT uiFormat);
    void DrawWeekNumbers(CDC* pDC, int nMonthIndex, int xLeft, int yBandBottom, int nRows, UINT uiFormat);
};
