// Appointment draw structs and date maps.
#include "RAZPAppointmentDrawStruct.h"

void CRAZPAppointmentDrawStruct::Reset()
{
    m_rect.SetRectEmpty();
    m_nBorder = 0;
    m_bVisible = FALSE;
}

void CRAZPAppointmentDrawStructEx::Reset()
{
    // The base part is cleared as well, so a piece that is reset for reuse keeps no rectangle,
    // border or visibility from its last layout.
    CRAZPAppointmentDrawStruct::Reset();
    m_bTextTruncated = FALSE;
    m_rectEdit.SetRectEmpty();
    m_rectText.SetRectEmpty();
}

void CRAZPAppointmentDSMap::Add(const CDateTime& date, const RECT& rect)
{
    CRAZPAppointmentDrawStruct* pDS = Find(date);
    if (pDS != NULL)
    {
        // A date inside a piece that spans several days replaces the rectangle of the whole piece,
        // not just that day's share.
        pDS->SetRect(rect);
        return;
    }
    INT_PTR nCount = m_arIntervals.GetSize();
    if (nCount > 0)
    {
        XDateInterval& last = m_arIntervals[nCount - 1];
        if (date > last.m_dtFinish)
        {
            LONGLONG nDays = (date - last.m_dtFinish).GetTotalDays();
            const CRect& rectLast = last.m_pDS->GetRect();
            // Equal top and bottom mean the same row. A piece ending on the 3rd at top 10, bottom
            // 30 grows over the 4th at 10 to 30, but a 4th at 40 to 60 starts a new piece.
            if (nDays <= 1 && rectLast.top == rect.top && rectLast.bottom == rect.bottom)
            {
                CRect rectUnion;
                rectUnion.UnionRect(&rectLast, &rect);
                last.m_pDS->SetRect(rectUnion);
                last.m_pDS->SetBorder(last.m_pDS->GetBorder() | CRAZPAppointmentDrawStruct::BORDER_FINISH);
                last.m_dtFinish = date;
                return;
            }
        }
    }
    pDS = CreateDrawStruct();
    if (nCount == 0)
    {
        pDS->SetBorder(CRAZPAppointmentDrawStruct::BORDER_START);
    }
    else
    {
        CRAZPAppointmentDrawStruct* pLast = m_arIntervals[nCount - 1].m_pDS;
        // The finish mark moves on to the new piece. After three rows the borders are
        // BORDER_START, 0 and BORDER_FINISH.
        pLast->SetBorder(pLast->GetBorder() & ~CRAZPAppointmentDrawStruct::BORDER_FINISH);
        pDS->SetBorder(CRAZPAppointmentDrawStruct::BORDER_FINISH);
    }
    pDS->SetRect(rect);
    XDateInterval interval = {date, date, pDS};
    m_arIntervals.Add(interval);
}

CRAZPAppointmentDrawStruct* CRAZPAppointmentDSMap::Find(const CDateTime& date) const
{
    for (INT_PTR i = 0; i < m_arIntervals.GetSize(); i++)
    {
        const XDateInterval& interval = m_arIntervals[i];
        if (interval.m_dtStart <= date && date <= interval.m_dtFinish)
            return interval.m_pDS;
    }
    return NULL;
}

CRAZPAppointmentDrawStruct* CRAZPAppointmentDSMap::FindByPoint(const POINT& point) const
{
    for (INT_PTR i = 0; i < m_arIntervals.GetSize(); i++)
    {
        CRAZPAppointmentDrawStruct* pDS = m_arIntervals[i].m_pDS;
        // Pieces not marked visible can't be hit. PtInRect leaves out the right and bottom edges,
        // so a point on the line shared by two adjoining pieces hits just one of them.
        if (pDS->IsVisible() && pDS->GetRect().PtInRect(point))
            return pDS;
    }
    return NULL;
}

void CRAZPAppointmentDSMap::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arIntervals.GetSize(); i++)
        delete m_arIntervals[i].m_pDS;
    m_arIntervals.RemoveAll();
}

BOOL CRAZPAppointmentDSExMap::PtInTextRect(const POINT& point) const
{
    for (INT_PTR i = 0; i < m_arIntervals.GetSize(); i++)
    {
        // The cast holds because Add gets its pieces from CreateDrawStruct, which this class
        // overrides to make the Ex type.
        const CRAZPAppointmentDrawStructEx* pDS = static_cast<const CRAZPAppointmentDrawStructEx*>(m_arIntervals[i].m_pDS);
        if (pDS->IsVisible() && pDS->GetTextRect().PtInRect(point))
            return TRUE;
    }
    return FALSE;
}
