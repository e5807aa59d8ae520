// The date-time control: an optional check box (unchecked: no date), the
// date's fields (year, month, day, and hour and minute with the time shown)
// edited with the keyboard, and a drop-down button that opens a calendar as
// its popup. Every change reaches the owner as WM_COMMAND with EN_CHANGE.
#pragma once
#include <afxwin.h>
#include <afxnotice.h>
#include "RAZPDateTime.h"

class CRAZPCalendar;

class CRAZPDateTimeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CRAZPDateTimeCtrl)

public:
    CRAZPDateTimeCtrl();
    virtual ~CRAZPDateTimeCtrl();
    // The run-time class record a drop-down calendar recognises its parent by.
    static CRuntimeClass* PASCAL GetThisClass() { return RUNTIME_CLASS(CRAZPDateTimeCtrl); }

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
    // The drop-down went without CloseCalendar (its window destroyed).
    void ForgetDropDown(const CRAZPCalendar* pCalendar)
    {
        if (m_pPopup == pCalendar)
            m_pPopup = NULL;
    }
    // Cleared when the window goes and when the control is deleted.
    const CLiveMark& LiveMark() const { return m_liveMark; }
    CRect GetDropDownButtonRect() const;
    CRect GetCheckBoxRect() const;
    // Fields: year, month, day (with the date shown), hour, minute (with the time shown).
    enum { FIELD_YEAR, FIELD_MONTH, FIELD_DAY, FIELD_HOUR, FIELD_MINUTE, FIELD_COUNT };
    int GetCurrentField() const { return m_nCurField; }
    BOOL SelectField(int nField);
    // The field's rectangle (client), empty when it is not shown.
    CRect GetFieldRect(int nField) const;
    BOOL IsFieldShown(int nField) const;
    // Checks or unchecks as the user does (notifying); FALSE without a check box.
    BOOL SetChecked(BOOL bChecked);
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
    CRAZPCalendar* m_pPopup;  // kept: cleared by CloseCalendar, and by the drop-down's OnDestroy when it goes another way

protected:
    // The field's value and its range.
    int GetFieldValue(int nField) const;
    void GetFieldRange(int nField, int& nMin, int& nMax) const;
    // Sets a field (the day kept inside its month) and reports the change.
    // These answer FALSE when the report's handler destroyed the control.
    BOOL SetFieldValue(int nField, int nValue);
    BOOL StepField(int nDelta);
    BOOL TypeDigit(int nDigit);
    // OnDateChanged under a guard: FALSE when its handler destroyed the control.
    BOOL NotifyDateChanged();
    // The text pieces and the fields they show, in drawing order.
    void GetPieces(CStringArray& arText, CUIntArray& arField) const;

    int m_nCurField;
    int m_nTyped;       // digits typed into the current field so far
    int m_nTypedValue;  // their value
    // The drop-down closed on its focus loss to a press on the drop-down
    // button: that press closes it and does not open another.
    BOOL m_bClosedByButtonPress;
    BOOL IsDropDownButtonPressed() const;
    CLiveMark m_liveMark;

    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
