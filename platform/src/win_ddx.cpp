// Dialog data exchange between dialog members and controls.
#include "afxwin.h"
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

// Moves values between a dialog's variables and its controls, in the direction set by
// m_bSaveAndValidate: TRUE reads controls into variables, FALSE writes them out. The DDX_
// functions find their control through PrepareCtrl or PrepareEditCtrl, which also record it as the
// last control. The DDV_ functions check a value already moved and rely on that record, so a DDV_
// call belongs directly after the DDX_ call for the same value. A rejected value shows a message
// and ends in Fail, which throws, so later exchanges do not run.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(NULL),
      m_bEditLastControl(FALSE)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == NULL)
        AfxThrowNotSupportedException();  // no such control: the exchange fails
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    // PrepareCtrl clears the edit flag, so it has to run before the flag is set.
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Leaves by exception when saving, so code after a call to it runs only when loading.
void CDataExchange::Fail()
{
    if (!m_bSaveAndValidate)
        return;  // loading never fails
    if (m_hWndLastControl != NULL)
    {
        ::SetFocus(m_hWndLastControl);
        // The range 0 to -1 selects the whole text, so that typing replaces the rejected entry.
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

static void SetWindowTextIfChanged(HWND hWnd, LPCTSTR lpszNew)
{
    int nNewLen = lstrlen(lpszNew);
    char szOld[256];
    // The buffer takes 255 characters and the terminator; a longer new text is written without
    // comparing.
    if (nNewLen > (int)sizeof(szOld) - 1 || ::GetWindowText(hWnd, szOld, sizeof(szOld)) != nNewLen ||
        lstrcmp(szOld, lpszNew) != 0)
        ::SetWindowText(hWnd, lpszNew);
}

static CString GetWindowTextString(HWND hWnd)
{
    CString str;
    // The length leaves out the terminator, so one more is passed for the copy: "abc" gives 3 and
    // a count of 4.
    int nLen = ::GetWindowTextLength(hWnd);
    ::GetWindowText(hWnd, str.GetBufferSetLength(nLen), nLen + 1);
    str.ReleaseBuffer();
    return str;
}

// Whole-text integer parse: optional blanks, a number, optional blanks.
static bool ParseLong(const CString& str, bool bSigned, long long& value)
{
    const char* p = str;
    while (*p == ' ' || *p == '\t')
        ++p;
    char* pEnd = NULL;
    // strtoll reports overflow through errno but never clears it, so an old error would reject a
    // good number.
    errno = 0;
    // An unsigned result above LLONG_MAX turns negative here, and the caller's minimum of 0 then
    // rejects it.
    long long v = bSigned ? strtoll(p, &pEnd, 10) : (long long)strtoull(p, &pEnd, 10);
    // pEnd stays at p when there are no digits, so an empty control is not a number.
    if (pEnd == p || errno != 0)
        return false;
    while (*pEnd == ' ' || *pEnd == '\t')
        ++pEnd;
    if (*pEnd != '\0')
        return false;
    // strtoull accepts a minus sign and wraps: "-18446744073709551615" would come out as 1.
    if (!bSigned && *p == '-')
        return false;
    value = v;
    return true;
}

// Shared body of the integer overloads, which widen their value, pass the limits of their own type
// and narrow the result. value changes only after the range check, so narrowing loses nothing.
static void DDX_Integer(CDataExchange* pDX, int nIDC, long long& value, long long minValue, long long maxValue, bool bSigned)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        long long v = 0;
        if (!ParseLong(GetWindowTextString(hWndCtrl), bSigned, v) || v < minValue || v > maxValue)
        {
            AfxMessageBox("Please enter an integer.", MB_ICONEXCLAMATION);
            // Saving is on in this branch, so Fail throws and the variable keeps its old value.
            pDX->Fail();
            return;
        }
        value = v;
    }
    else
    {
        char szT[32];
        snprintf(szT, sizeof(szT), "%lld", value);
        SetWindowTextIfChanged(hWndCtrl, szT);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    long long v = value;
    DDX_Integer(pDX, nIDC, v, INT_MIN, INT_MAX, true);
    value = (int)v;
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    long long v = value;
    // UINT_MAX fits in a long long, so 4294967295 passes and 4294967296 is refused.
    DDX_Integer(pDX, nIDC, v, 0, UINT_MAX, false);
    value = (UINT)v;
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    long long v = value;
    DDX_Integer(pDX, nIDC, v, LONG_MIN, LONG_MAX, true);
    value = (long)v;
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = GetWindowTextString(hWndCtrl);
    else
        SetWindowTextIfChanged(hWndCtrl, value);
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        value = (int)::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0);
    }
    else
    {
        // Button states run from 0 to 2, with 2 for indeterminate; any other value is reset in the
        // caller's variable too.
        if (value < 0 || value > 2)
            value = 0;
        ::SendMessage(hWndCtrl, BM_SETCHECK, (WPARAM)value, 0);
    }
}

// nIDC is the first button of a group, and value is the position among its radio buttons: with the
// second of three checked, saving gives 1. No checked button gives -1, and loading -1 clears them
// all.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int iButton = 0;
    do
    {
        // Other controls inside the group are stepped over without using up an index.
        if (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        {
            if (pDX->m_bSaveAndValidate)
            {
                if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != 0)
                    value = iButton;
            }
            else
            {
                ::SendMessage(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            }
            iButton++;
        }
        // The group test follows the step to the next sibling, so the first button's own WS_GROUP
        // does not end the loop.
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != NULL && !(::GetWindowLong(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0);
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        // A drop-down list has no edit part, so its text is taken from the selected list item. The
        // low two style bits hold the combo box type.
        if ((::GetWindowLong(hWndCtrl, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST)
        {
            int nIndex = (int)::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0);
            value.Empty();
            if (nIndex >= 0)
            {
                int nLen = (int)::SendMessage(hWndCtrl, CB_GETLBTEXTLEN, nIndex, 0);
                // CB_ERR is -1, so this test covers a failed query as well as an empty item.
                if (nLen > 0)
                {
                    ::SendMessage(hWndCtrl, CB_GETLBTEXT, nIndex, (LPARAM)value.GetBufferSetLength(nLen));
                    value.ReleaseBuffer();
                }
            }
        }
        else
        {
            value = GetWindowTextString(hWndCtrl);
        }
    }
    else
    {
        // The search ignores case and accepts a prefix: "Re" selects an item "Red". The text is
        // written directly when no item matches.
        if (::SendMessage(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value) == CB_ERR)
            SetWindowTextIfChanged(hWndCtrl, value);
    }
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0);
    else
        ::SendMessage(hWndCtrl, LB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        int nIndex = (int)::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0);
        // Emptied first, so that no selection reads as an empty string.
        value.Empty();
        if (nIndex >= 0)
        {
            int nLen = (int)::SendMessage(hWndCtrl, LB_GETTEXTLEN, nIndex, 0);
            if (nLen > 0)
            {
                ::SendMessage(hWndCtrl, LB_GETTEXT, nIndex, (LPARAM)value.GetBufferSetLength(nLen));
                value.ReleaseBuffer();
            }
        }
    }
    else
    {
        ::SendMessage(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
    }
}

void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ::GetScrollPos(hWndCtrl, SB_CTL);
    else
        ::SetScrollPos(hWndCtrl, SB_CTL, value, TRUE);
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Returning here also leaves the last control as it was, since PrepareCtrl is not reached.
    if (rControl.m_hWnd != NULL)
        return;  // already attached on an earlier exchange
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    // A text that fits goes to the else branch even when saving, so the typing limit is set in
    // both directions, provided the last control was prepared as an edit.
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars)
    {
        CString prompt;
        prompt.Format("Enter no more than %d characters.", nChars);
        AfxMessageBox(prompt, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    else if (pDX->m_hWndLastControl != NULL && pDX->m_bEditLastControl)
    {
        ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
    }
}

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Both bounds are allowed values: with 1 to 10, 10 passes and 11 fails.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString prompt;
    prompt.Format("Enter an integer between %d and %d.", minVal, maxVal);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}
