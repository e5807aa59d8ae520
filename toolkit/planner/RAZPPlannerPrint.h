// CRAZPPlannerPrint: one page of planner printing. It takes the date range and
// the appointments of the control's current view, scales the control's font
// and every distance from screen to printer, and draws a header band, the
// layout's content and a footer. The layouts (day, dual, week, month) fill in
// the range, the day rectangles, the grid and the captions.
#pragma once
#include <afxwin.h>
#include <afxext.h>
#include "RAZPAppointment.h"
#include "RAZPAppointmentStorage.h"

class CRAZPPlannerManagerCtrl;

// Printer pixels per screen pixel on one axis.
int RAZPPrintOnePointSize(int nPrinterDpi, int nScreenDpi);

// Transparent text in a font around the drawing of a page's content; the
// previous mode and font come back at the end of the scope.
class CRAZPPrintTextScope
{
public:
    CRAZPPrintTextScope(CDC* pDC, CFont* pFont)
        : m_pDC(pDC), m_nOldMode(pDC->SetBkMode(TRANSPARENT)), m_pOldFont(pDC->SelectObject(pFont))
    {
    }
    ~CRAZPPrintTextScope()
    {
        if (m_pOldFont != NULL)
            m_pDC->SelectObject(m_pOldFont);
        m_pDC->SetBkMode(m_nOldMode);
    }

private:
    CDC* m_pDC;  // kept: a scope (a local) on the DC its maker draws with
    int m_nOldMode;
    CFont* m_pOldFont;  // kept: the DC's font before the scope, put back at its end
};

class CRAZPPlannerPrint : public CObject
{
    DECLARE_DYNCREATE(CRAZPPlannerPrint)

public:
    CRAZPPlannerPrint();
    virtual ~CRAZPPlannerPrint();

    virtual void SetCompressWeekend(BOOL) {}
    virtual BOOL IsCompressWeekend() const { return FALSE; }
    virtual void SetDrawTimeFinish(BOOL) {}
    virtual BOOL IsDrawTimeFinish() const { return TRUE; }
    virtual void PreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CRAZPPlannerManagerCtrl* pPlanner);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void SetDrawPageHeader(BOOL bDraw) { m_bDrawPageHeader = bDraw; }
    virtual void SetDrawPageFooter(BOOL bDraw) { m_bDrawPageFooter = bDraw; }
    virtual void CalculateDates(const CDateTime&) {}
    virtual void GetCaptionFormatStrings(CStringArray&) {}
    virtual CString GetPageHeaderText() const { return CString(); }
    virtual void AdjustLayout(CDC* pDC, CPrintInfo* pInfo);
    virtual void AdjustPageRect(CDC*, CRect&) {}
    virtual void AdjustRects() {}
    virtual void AdjustAppointments() {}
    virtual void CalculateHeaderRect(CDC* pDC);
    virtual void CalculateFooterRect(CDC* pDC);
    virtual void AdjustCaptionFormat(CDC* pDC);
    virtual void UpdateAppointmentsVisibility(const CDateTime& date, const CRect& rect, BOOL bFull);
    virtual void OnDrawPageHeader(CDC* pDC);
    virtual void OnDrawPageFooter(CDC* pDC);
    virtual void OnDrawClient(CDC*) {}
    virtual BYTE OnDrawAppointments(CDC* pDC, const CRect& rect, const CDateTime& date);
    virtual void OnDrawHeader(CDC* pDC, const CRect& rect, int nWidth);
    virtual void OnDrawCaptionDate(CDC* pDC, const CRect& rect, const CDateTime& date, BOOL bCenter, BOOL bUnderline,
                                   CBrush* pBrush);
    virtual void OnDrawCaption(CDC* pDC, const CRect& rect, const CString& strText, BOOL bCenter, BOOL bUnderline,
                               CBrush* pBrush);
    virtual void OnDrawAppointment(CDC* pDC, CRAZPAppointment* pApp, CRAZPAppointmentDrawStruct* pDS);

    // State read by tests and the layouts.
    const XRAZPAppointmentArray& GetAppointments() const { return m_arApps; }
    const CRect& GetPageRect() const { return m_rectPage; }
    const CRect& GetHeaderRect() const { return m_rectHeader; }
    const CRect& GetFooterRect() const { return m_rectFooter; }
    const CArray<CRect, CRect&>& GetDayRects() const { return m_arDayRects; }
    const CSize& GetOnePointSize() const { return m_OnePoint; }
    int GetRowHeight() const { return m_nRowHeight; }
    const CDateTime& GetDateStart() const { return m_dtStart; }
    const CDateTime& GetDateEnd() const { return m_dtEnd; }
    const CString& GetCaptionFormat() const { return m_strCaptionFormat; }
    int GetPageNumber() const { return m_nPageNumber; }

    // GetDateFormat of the user locale with a picture ("" when it fails).
    static CString FormatDate(const CDateTime& date, LPCTSTR lpszPicture, int nMax = 260);

protected:
    // Empties the appointment array: occurrence copies deleted, the others' print state reset.
    void ReleaseAppointments();
    // Whole days of the printed range.
    int GetDayCount() const;
    void DrawBorderLines(CDC* pDC, const CRect& rect, int nBorder) const;
    // The visible flag of one appointment for a date against an area.
    static void UpdateVisibility(CRAZPAppointment* pApp, const CDateTime& date, const CRect& rect, BOOL bFull);
    // The header rectangle filled with the caption brush and outlined with the pen.
    void DrawHeaderBand(CDC* pDC);
    // 00:00 of the finish's day in lower case: where a piece of an appointment
    // crossing midnight ends or starts.
    static CString MidnightText(const CRAZPAppointment* pApp);
    // A frame with the pen around a rectangle inflated by one point.
    void DrawPageFrame(CDC* pDC, CRect rect);

    XRAZPAppointmentArray m_arApps;
    CRect m_rectPage;
    int m_nRowHeight;
    CDateTime m_Date;
    CDateTime m_dtStart;
    CDateTime m_dtEnd;
    CArray<CRect, CRect&> m_arDayRects;
    CBrush m_brushCaption;
    CBrush m_brushCaptionDimmed;
    CPen m_penBlack;
    COLORREF m_clrPen;
    COLORREF m_clrText;
    CSize m_OnePoint;
    CRect m_rectHeader;
    CRect m_rectFooter;
    BOOL m_bDrawPageHeader;
    BOOL m_bDrawPageFooter;
    CFont m_Font;
    CFont m_FontHeader;
    CFont m_FontFooter;
    CDateTime m_dtPrint;
    int m_nPageNumber;
    CString m_strCaptionFormat;
    BOOL m_bFirstPage;
};
