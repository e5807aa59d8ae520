// Day print: one day as the day view shows it (hour labels, all-day band,
// 24 hour rows, timed appointments side by side with duration bars). Dual
// print: the day on the left half of the page, its week on the right.
#pragma once
#include "RAZPPlannerPrint.h"

class CRAZPPlannerPrintWeek;

class CRAZPPlannerPrintDay : public CRAZPPlannerPrint
{
    DECLARE_DYNCREATE(CRAZPPlannerPrintDay)

public:
    CRAZPPlannerPrintDay();

    virtual void CalculateDates(const CDateTime& date);
    virtual void GetCaptionFormatStrings(CStringArray& sa);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void AdjustPageRect(CDC* pDC, CRect& rectPage);
    virtual void AdjustRects();
    virtual void AdjustAppointments();
    virtual void UpdateAppointmentsVisibility(const CDateTime& date, const CRect& rect, BOOL bFull);
    virtual void OnDrawPageHeader(CDC* pDC);
    virtual void OnDrawClient(CDC* pDC);
    virtual void OnDrawAppointment(CDC* pDC, CRAZPAppointment* pApp, CRAZPAppointmentDrawStruct* pDS);

    virtual void OnDrawDayCaptions(CDC* pDC, const CRect& rect);
    virtual void OnDrawAllDayArea(CDC* pDC, const CRect& rect);
    virtual void OnDrawTimeBar(CDC* pDC, const CRect& rect);
    virtual void OnDrawDurationBars(CDC* pDC);

    const CRect& GetTimeBarRect() const { return m_rectTimeBar; }
    int GetAllDayHeight() const { return m_nAllDayHeight; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }

protected:
    CRect m_rectTimeBar;
    int m_nCaptionHeight;
    int m_nAllDayHeight;
};

class CRAZPPlannerPrintDual : public CRAZPPlannerPrint
{
    DECLARE_DYNCREATE(CRAZPPlannerPrintDual)

public:
    CRAZPPlannerPrintDual();
    virtual ~CRAZPPlannerPrintDual();

    virtual void SetDrawTimeFinish(BOOL bDraw);
    virtual BOOL IsDrawTimeFinish() const;
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CRAZPPlannerManagerCtrl* pPlanner);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void SetDrawPageHeader(BOOL bDraw);
    virtual void CalculateHeaderRect(CDC* pDC);

    CRAZPPlannerPrintDay* GetDayPrinter() const { return m_pDayPrinter; }
    CRAZPPlannerPrintWeek* GetWeekPrinter() const { return m_pWeekPrinter; }

protected:
    CRAZPPlannerPrintDay* m_pDayPrinter;  // owned; owned: deleted by ~CRAZPPlannerPrintDual
    CRAZPPlannerPrintWeek* m_pWeekPrinter;  // owned; owned: deleted by ~CRAZPPlannerPrintDual
};
