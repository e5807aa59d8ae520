// Week print: two columns of three day cells, Saturday over Sunday in the
// last. Month print: the month view's weeks as a grid under a row of weekday
// names, Saturday and Sunday sharing a column when the weekend is compressed.
#pragma once
#include "RAZPPlannerPrint.h"

class CRAZPPlannerPrintWeek : public CRAZPPlannerPrint
{
    DECLARE_DYNCREATE(CRAZPPlannerPrintWeek)

public:
    CRAZPPlannerPrintWeek() : m_bDrawTimeFinish(TRUE) {}

    virtual void SetDrawTimeFinish(BOOL bDraw) { m_bDrawTimeFinish = bDraw; }
    virtual BOOL IsDrawTimeFinish() const { return m_bDrawTimeFinish; }
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void CalculateDates(const CDateTime& date);
    virtual void GetCaptionFormatStrings(CStringArray& sa);
    virtual CString GetPageHeaderText() const;
    virtual void AdjustRects();
    virtual void AdjustAppointments();
    virtual void OnDrawClient(CDC* pDC);

protected:
    BOOL m_bDrawTimeFinish;
};

class CRAZPPlannerPrintMonth : public CRAZPPlannerPrint
{
    DECLARE_DYNCREATE(CRAZPPlannerPrintMonth)

public:
    CRAZPPlannerPrintMonth() : m_nCaptionRowHeight(0), m_bDrawTimeFinish(TRUE), m_bCompressWeekend(TRUE) {}

    virtual void SetCompressWeekend(BOOL bCompress) { m_bCompressWeekend = bCompress; }
    virtual BOOL IsCompressWeekend() const { return m_bCompressWeekend; }
    virtual void SetDrawTimeFinish(BOOL bDraw) { m_bDrawTimeFinish = bDraw; }
    virtual BOOL IsDrawTimeFinish() const { return m_bDrawTimeFinish; }
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void CalculateDates(const CDateTime& date);
    virtual void GetCaptionFormatStrings(CStringArray& sa);
    virtual CString GetPageHeaderText() const;
    virtual void AdjustPageRect(CDC* pDC, CRect& rectPage);
    virtual void AdjustRects();
    virtual void AdjustAppointments();
    virtual void OnDrawClient(CDC* pDC);

    virtual void OnDrawWeekDayCaptions(CDC* pDC, const CRect& rect);

    int GetCaptionRowHeight() const { return m_nCaptionRowHeight; }

protected:
    // First day (1 = Sunday) of the printed weeks.
    int GetFirstDay() const;

    int m_nCaptionRowHeight;
    BOOL m_bDrawTimeFinish;
    BOOL m_bCompressWeekend;
};
