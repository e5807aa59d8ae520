// CRAZPPlannerViewWeek: one week as six cells in two columns, Saturday and
// Sunday sharing the split cell.
#pragma once
#include "RAZPPlannerView.h"

// Declares the view of one week, which plugs into the planner by overriding the date, layout,
// painting and input steps of CRAZPPlannerView. It adds just two display switches; their setters
// redo the layout when a value changes, so a derived class that writes the protected fields
// directly must do that itself. The cells are kept in the inherited list of day rectangles.
class CRAZPPlannerViewWeek : public CRAZPPlannerView
{
    DECLARE_DYNCREATE(CRAZPPlannerViewWeek)
public:
    CRAZPPlannerViewWeek();
    virtual ~CRAZPPlannerViewWeek() {}

    virtual CDateTime CalculateDateStart(const CDateTime& date) const;
    virtual void SetSelection(const CDateTime& start, const CDateTime& end, BOOL bRedraw = TRUE);
    virtual void SetDate(const CDateTime& date);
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
    virtual void OnPaint(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawClient(CDC* pDC, const CRect& rect);
    virtual BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Answers FALSE whatever the arguments; scrolling by weeks goes through OnVScroll.
    virtual BOOL OnScroll(UINT, UINT, BOOL) { return FALSE; }
    virtual void OnActivate(CRAZPPlannerManagerCtrl* pCtrl, const CRAZPPlannerView* pPrevView);
    // Rows have a fixed height that says nothing about time, so only the left and right edges can
    // resize an appointment.
    virtual BOOL IsResizeHit(int nHit) const
    {
        return nHit == RAZP_PLANNER_HIT_APPOINTMENT_LEFT || nHit == RAZP_PLANNER_HIT_APPOINTMENT_RIGHT;
    }
    virtual void AddUpDownIcon(BYTE nFlags, const CRect& rectDay) { AddCellDownIcon(nFlags, rectDay); }

protected:
    BOOL m_bDrawTimeFinish;
    BOOL m_bDrawTimeAsIcons;
};
