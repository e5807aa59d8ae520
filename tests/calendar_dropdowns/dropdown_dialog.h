// The test dialog of the drop-down tests: a calculator-mode edit subclassed
// from the template, a placeholder for a calendar bar control; records the
// commands, notifications and calendar messages it receives.
#pragma once
#include <afxwin.h>
#include <algorithm>
#include <utility>
#include <vector>
#include "RAZPCalendar.h"
#include "RAZPEdit.h"
#include "dropdown_dialog_res.h"

class CDropDownTestDialog : public CDialog
{
public:
    CDropDownTestDialog() : CDialog(IDD_DROPDOWN_TEST) {}
    CRAZPEdit m_edit;
    std::vector<std::pair<UINT, UINT>> m_commands;  // (id, notification code)
    // The calendars' registered notifications: (wParam, lParam).
    std::vector<std::pair<WPARAM, LPARAM>> m_selChanged, m_monthChanged;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (!m_edit.SubclassDlgItem(IDC_TEST_CALC_EDIT, this))
            return FALSE;
        m_edit.SetWindowText(_T("12"));
        m_edit.EnableCalculatorButton();
        return TRUE;
    }
    // The placeholder's rectangle in the dialog's client coordinates.
    CRect PlaceholderRect()
    {
        CRect rect;
        GetDlgItem(IDC_TEST_CALENDAR_FRAME)->GetWindowRect(rect);
        ScreenToClient(rect);
        return rect;
    }
    int Count(UINT nID, UINT nCode) const
    {
        return (int)std::count(m_commands.begin(), m_commands.end(), std::make_pair(nID, nCode));
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == RAZM_CALENDAR_ON_SELCHANGED)
            m_selChanged.push_back(std::make_pair(wParam, lParam));
        else if (message == RAZM_CALENDAR_ON_MONTHCHANGED)
            m_monthChanged.push_back(std::make_pair(wParam, lParam));
        return CDialog::WindowProc(message, wParam, lParam);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(std::make_pair((UINT)LOWORD(wParam), (UINT)HIWORD(wParam)));
        return CDialog::OnCommand(wParam, lParam);
    }
};
