// CRAZPMonthPickerWnd: the popup list of seven months that a calendar opens
// while the mouse button is held on a month caption; releasing on a row shows
// that month at the caption's place.
#pragma once
#include <afxwin.h>
#include <afxext.h>

class CRAZPCalendar;

class CRAZPMonthPickerWnd : public CMiniFrameWnd
{
public:
    enum { nRows = 7, nTimerID = 1, nScrollDelay = 200, nMinScrollDelay = 50 };

    CRAZPMonthPickerWnd(CRAZPCalendar* pCalendar, int nCaptionIndex);
    virtual ~CRAZPMonthPickerWnd();

    // Creates the list centred on a screen point.
    virtual BOOL Create(int x, int y);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    static void PrevMonth(int& nMonth, int& nYear);
    static void NextMonth(int& nMonth, int& nYear);
    // Timer interval while the cursor is nDistance pixels above or below the list.
    static int GetScrollInterval(int nRowHeight, int nDistance);

    int GetMonth() const { return m_nMonth; }
    int GetYear() const { return m_nYear; }
    int GetHotRow() const { return m_nHotRow; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetCaptionIndex() const { return m_nCaptionIndex; }
    UINT GetScrollDelay() const { return m_nCurrentDelay; }
    // The text of a row: month name and four-digit year.
    CString GetRowText(int nRow) const;
    // The calendar closes its open picker when it goes.
    void DetachCalendar() { m_pCalendar = NULL; }

protected:
    void Close();
    void StartTimer(UINT nElapse);
    void Redraw();

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnCancelMode();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    CRAZPCalendar* m_pCalendar;  // not owned; NULL once the calendar went; kept: cleared by DetachCalendar, which the calendar runs (CloseMonthPicker) when it ends
    int m_nMonth;  // of the top row
    int m_nYear;
    int m_nRowHeight;
    int m_nHotRow;  // -1 none
    int m_nCaptionIndex;
    CString m_strMonthNames[12];
    UINT m_nCurrentDelay;  // interval of the running timer
    BOOL m_bClosing;
};
