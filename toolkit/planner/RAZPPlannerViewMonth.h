// CRAZPPlannerViewMonth: weeks as rows of day cells under a band of week-day
// names, with an optional shared column for Saturday and Sunday.
#pragma once
#include "RAZPPlannerView.h"

// Declares a planner view made of whole weeks, built as a set of overrides of CRAZPPlannerView, so
// it can be driven through a base class pointer. The overrides cover the steps of one cycle: dates
// and selection, layout of rectangles and appointments, painting, and mouse or key input. Its own
// state is small: a header height, a day count and three display switches. These fields are
// protected, so outside code reads them through the inline getters and changes the switches
// through their setters.
class CRAZPPlannerViewMonth : public CRAZPPlannerView
{
    // Creation through the runtime class needs the constructor without arguments to stay.
    DECLARE_DYNCREATE(CRAZPPlannerViewMonth)
public:
    CRAZPPlannerViewMonth();
    virtual ~CRAZPPlannerViewMonth() {}

    virtual CDateTime CalculateDateStart(const CDateTime& date) const;
    virtual void SetSelection(const CDateTime& start, const CDateTime& end, BOOL bRedraw = TRUE);
    virtual CDateTime GetDateFromPoint(const CPoint& point) const;
    virtual void SetDate(const CDateTime& date);
    virtual void SetDateInterval(const CDateTime& start, const CDateTime& end);
    virtual void SetCompressWeekend(BOOL bCompress);
    virtual BOOL IsCompressWeekend() const { return m_bCompressWeekend; }
    virtual void SetDrawTimeFinish(BOOL bDraw);
    virtual BOOL IsDrawTimeFinish() const { return m_bDrawTimeFinish; }
    virtual void SetDrawTimeAsIcons(BOOL bDraw);
    virtual BOOL IsDrawTimeAsIcons() const { return m_bDrawTimeAsIcons; }
    virtual void GetCaptionFormat(CStringArray& arFormats) const;
    virtual void AdjustScrollSizes(CDC* pDC, const CRect& rectClient);
    virtual void AdjustRects();
    virtual void AdjustAppointments();
    virtual void AdjustScrollBar();
    virtual int HitTestArea(const CPoint& point) const;
    virtual DROPEFFECT HitTestDrag(DWORD dwKeyState, const CPoint& point) const;
    virtual void OnPaint(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawClient(CDC* pDC, const CRect& rect);
    virtual void OnDrawHeader(CDC* pDC, const CRect& rect, int nCellWidth);
    virtual BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Does nothing and answers FALSE whatever the arguments.
    virtual BOOL OnScroll(UINT, UINT, BOOL) { return FALSE; }
    virtual void OnActivate(CRAZPPlannerManagerCtrl* pCtrl, const CRAZPPlannerView* pPrevView);
    // Only the left and right edges of an appointment count as resize handles; any other hit code
    // gives FALSE.
    virtual BOOL IsResizeHit(int nHit) const
    {
        return nHit == RAZP_PLANNER_HIT_APPOINTMENT_LEFT || nHit == RAZP_PLANNER_HIT_APPOINTMENT_RIGHT;
    }
    // Routes the icon request to AddCellDownIcon with the flags and the day's rectangle unchanged.
    virtual void AddUpDownIcon(BYTE nFlags, const CRect& rectDay) { AddCellDownIcon(nFlags, rectDay); }
    virtual void OnDrawWeekDayCaptions(CDC* pDC, const CRect& rectHeader);

    // The first day of the week that holds the date (nFirstDay 1 = Sunday);
    // with the compressed weekend weeks never start on a Sunday.
    CDateTime CalculateWeekStart(const CDateTime& date, int nFirstDay) const;
    int GetDayCount() const { return m_nDayCount; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }

protected:
    int FirstDayOfWeek() const;

    int m_nHeaderHeight;
    int m_nDayCount;
    BOOL m_bDrawTimeFinish;
    BOOL m_bDrawTimeAsIcons;
    BOOL m_bCompressWeekend;
};
