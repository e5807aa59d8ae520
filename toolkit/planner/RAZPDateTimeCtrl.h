// The date-time control's drop-down side: a plain display of its date and a
// drop-down button that opens a calendar as its popup. Field editing and the
// check box's own input are not part of this control.
#pragma once
#include <afxwin.h>
#include "RAZPDateTime.h"

class CRAZPCalendar;

class CRAZPDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CRAZPDateTimeCtrl)

public:
    CRAZPDateTimeCtrl();
    virtual ~CRAZPDateTimeCtrl();

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual void OnDateChanged();

    CDateTime GetDate(BOOL bWithSeconds = FALSE) const;
    void SetDate(const CDateTime& date);
    // Closes the drop-down with a chosen date (the empty date: none). TRUE
    // when the day changed.
    BOOL CloseCalendar(const CDateTime& date);
    // Opens the drop-down calendar under the control, inside the monitor's
    // work area. FALSE when it is open already or could not be made.
    BOOL OpenCalendar();
    CRAZPCalendar* GetDropDownCalendar() const { return m_pPopup; }
    CRect GetDropDownButtonRect() const;
    // Where a drop-down of the size goes for a control at rectControl
    // (screen), kept inside the work area.
    static CRect PlaceDropDown(const CRect& rectControl, const CSize& size, const CRect& rectWork);

    BOOL m_bShowDate;
    BOOL m_bShowTime;
    BOOL m_bAutoEnableAux;   // the auxiliary window follows the check state
    CDateTime m_Date;
    BOOL m_bCheckBox;
    BOOL m_bChecked;         // FALSE: no date
    HWND m_hwndAux;
    CRAZPCalendar* m_pPopup;
    int m_nDateChanged;      // times OnDateChanged ran

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
