// Per-date drawing pieces of an appointment and the maps from date intervals to them.
#pragma once
#include <afxwin.h>
#include <afxtempl.h>
#include "RAZPDateTime.h"

class CRAZPAppointmentDrawStruct
{
public:
    enum { BORDER_START = 1, BORDER_FINISH = 2, BORDER_BOTH = 3 };

    CRAZPAppointmentDrawStruct() { Reset(); }
    virtual ~CRAZPAppointmentDrawStruct() {}
    virtual void Reset();

    void SetRect(const RECT& rect) { m_rect = rect; }
    const CRect& GetRect() const { return m_rect; }
    void SetBorder(int nBorder) { m_nBorder = nBorder; }
    int GetBorder() const { return m_nBorder; }
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
    BOOL IsVisible() const { return m_bVisible; }

protected:
    CRect m_rect;    // where the piece is drawn
    int m_nBorder;   // BORDER_START: holds the start; BORDER_FINISH: holds the finish
    BOOL m_bVisible; // set by the visibility passes
};

class CRAZPAppointmentDrawStructEx : public CRAZPAppointmentDrawStruct
{
public:
    CRAZPAppointmentDrawStructEx() { Reset(); }
    virtual void Reset();

    void SetTextTruncated(BOOL bTruncated) { m_bTextTruncated = bTruncated; }
    BOOL IsTextTruncated() const { return m_bTextTruncated; }
    void SetEditRect(const RECT& rect) { m_rectEdit = rect; }
    const CRect& GetEditRect() const { return m_rectEdit; }
    void SetTextRect(const RECT& rect) { m_rectText = rect; }
    const CRect& GetTextRect() const { return m_rectText; }

protected:
    BOOL m_bTextTruncated; // the last drawing cut the text or times
    CRect m_rectEdit;      // in-place edit area when started on this piece
    CRect m_rectText;      // text area (click-to-edit and tooltip)
};

class CRAZPAppointmentDSMap
{
public:
    struct XDateInterval
    {
        CDateTime m_dtStart;
        CDateTime m_dtFinish;
        CRAZPAppointmentDrawStruct* m_pDS;  // owned: deleted by the map's RemoveAll (and its end)
    };

    CRAZPAppointmentDSMap() {}
    virtual ~CRAZPAppointmentDSMap()
    {
        if (!IsEmpty())
            RemoveAll();
    }

    // Records the rectangle of a date (ascending order): replaces the piece
    // holding it, grows the last piece over the next day of the same row, or
    // starts a new piece.
    virtual void Add(const CDateTime& date, const RECT& rect);
    virtual CRAZPAppointmentDrawStruct* CreateDrawStruct() const { return new CRAZPAppointmentDrawStruct; }

    CRAZPAppointmentDrawStruct* Find(const CDateTime& date) const;
    CRAZPAppointmentDrawStruct* FindByPoint(const POINT& point) const;
    BOOL PtInDrawRect(const POINT& point) const { return FindByPoint(point) != NULL; }
    void RemoveAll();
    INT_PTR GetCount() const { return m_arIntervals.GetSize(); }
    BOOL IsEmpty() const { return m_arIntervals.GetSize() == 0; }
    const XDateInterval& GetAt(INT_PTR nIndex) const { return m_arIntervals[nIndex]; }

protected:
    CArray<XDateInterval, const XDateInterval&> m_arIntervals;

private:
    CRAZPAppointmentDSMap(const CRAZPAppointmentDSMap&) = delete;
    void operator=(const CRAZPAppointmentDSMap&) = delete;
};

class CRAZPAppointmentDSExMap : public CRAZPAppointmentDSMap
{
public:
    virtual CRAZPAppointmentDrawStruct* CreateDrawStruct() const { return new CRAZPAppointmentDrawStructEx; }
    BOOL PtInTextRect(const POINT& point) const;
};
